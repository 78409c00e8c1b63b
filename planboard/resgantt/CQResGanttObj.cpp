// CQResGanttObj.cpp - rows, bars, segments and working periods of the resource Gantt chart,
// and the lot/item filter that re-stacks the bars of a row.
#include "CQResGanttObj.h"

#include <float.h>
#include <string.h>

#include <new>
#include <vector>

#include "CData2Str.h"

// Holds the contents of one chart row and turns them into pixels. Allocate sizes two fixed pools,
// NewBar and NewSegment hand out their elements, and bars refer to segments through plain pointers
// into the row's pool. ApplyFilter then fills the display levels, either from the stored levels or
// by walking the row's plan entries in Restack. The bar and segment layout reads those display
// levels, so it has to run after ApplyFilter. FreeAll drops both pools together with the job map,
// because each points into the others.
IMPLEMENT_DYNAMIC(CQResourceLst, CObject)
IMPLEMENT_DYNAMIC(CQResGanttObj, CObject)

namespace {
// A pixel value from a computed double, truncated toward zero and kept inside int.
int ResGanttObjPixel(double d) {
  // Only NaN differs from itself. It and the out-of-range values are caught first because casting
  // them to int is undefined behaviour.
  if (!(d == d)) return 0;
  if (d > 1e9) return 1000000000;
  if (d < -1e9) return -1000000000;
  return static_cast<int>(d);
}

// Level ranges [a, a + ha) and [b, b + hb) overlap: the first starts inside the second,
// ends inside it, or covers it.
bool ResGanttObjOverlap(double a, double ha, double b, double hb) {
  // Ranges of non-zero height that only touch do not overlap: [0, 1) and [1, 3) fail all three
  // tests, so one segment can rest exactly on another.
  double ta = a + ha, tb = b + hb;
  return (a >= b && a < tb) || (ta > b && ta <= tb) || (a <= b && ta >= tb);
}

// The job code of an entry as a terminated text (a stored field may fill its width).
CString ResGanttObjJob(const _resourceplan& e) {
  return CString(e.JOBCODE, static_cast<int>(strnlen(e.JOBCODE, sizeof(e.JOBCODE))));
}
}  // namespace

char QVResSegmentKind(const char* pszType, const char* pszReserve1) {
  // Upper case marks the fixed variant, and the result letter is not the type letter: type R gives
  // F or f, while type T gives R or r. A NULL pszReserve1 counts as not fixed, but pszType must
  // point to text.
  bool bFixed = pszReserve1 != NULL && pszReserve1[0] == 'F';
  switch (pszType[0]) {
    case 'L':
    case 'P': return 'B';
    case 'N': return 'A';
    case 'R': return bFixed ? 'F' : 'f';
    case 'S': return bFixed ? 'S' : 's';
    case 'T': return bFixed ? 'R' : 'r';
    default: return 'M';
  }
}

bool QVResIsProductionKind(char chKind) {
  // Case matters here: S counts fixed or not, whereas of the kinds made from types R and T only
  // the unfixed f and r count.
  return chKind == 'M' || chKind == 'S' || chKind == 's' || chKind == 'f' || chKind == 'r';
}

COLORREF FadeColor(COLORREF cr, int nAdd, int nDivisor) {
  if (nDivisor == 0) nDivisor = 1;
  int r = nAdd + GetRValue(cr) / nDivisor, g = nAdd + GetGValue(cr) / nDivisor, b = nAdd + GetBValue(cr) / nDivisor;
  // The mask keeps the low byte and does not saturate, so nAdd + 255 / nDivisor should stay within
  // 255: 128 with divisor 2 takes a full channel to 128 + 127 = 255.
  return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

int QVResGanttBand::X(QVGanttTime t) const {
  // Without columns every time maps to the base position, so callers need no check of their own.
  if (pCols == NULL || nColCount <= 0) return nBaseX;
  return GanttTimeToX(nLeftCol, pCols, t, nBaseX, nColCount, nStep);
}

// ---- working period -------------------------------------------------------------------
CQResourceOpeLst::~CQResourceOpeLst() { delete m_pPattern; }

void CQResourceOpeLst::SetPattern(LPCSTR pszText) {
  // The text is allocated on first use, so a period without a pattern carries only a NULL pointer;
  // the destructor frees it.
  if (m_pPattern == NULL) m_pPattern = new CString;
  *m_pPattern = pszText;
}

void CQResourceOpeLst::Copy(const CQResourceOpeLst& other) {
  m_dCapacity = other.m_dCapacity;
  m_tmEnd = other.m_tmEnd;
  m_tmStart = other.m_tmStart;
  // The text is copied, not the pointer, since each period deletes its own pattern.
  if (other.m_pPattern != NULL) SetPattern(*other.m_pPattern);
}

CRect CQResourceOpeLst::Layout(const QVResGanttBand& band) const {
  CRect rc;
  rc.left = band.X(m_tmStart > band.tmVisStart ? m_tmStart : band.tmVisStart);
  rc.right = band.X(m_tmEnd < band.tmVisEnd ? m_tmEnd : band.tmVisEnd);
  // A period shorter than a pixel, or clipped away entirely, still gets a width of one.
  if (rc.right <= rc.left) rc.right = rc.left + 1;
  rc.bottom = band.nTop + band.nHeight;
  // The capacity is drawn upward from the band's bottom: height 40, scale 4 and capacity 3 give 30
  // pixels. Without a capacity or scale the period fills the band.
  rc.top = m_dCapacity > 0 && band.dScale > 0
               ? rc.bottom - ResGanttObjPixel(band.nHeight * m_dCapacity / band.dScale)
               : band.nTop;
  return rc;
}

// ---- bar --------------------------------------------------------------------------------
CQResourceLst::CQResourceLst() {}

CQResourceLst::~CQResourceLst() {
  // Only the pointer array can belong to the bar; the segments themselves belong to the row's
  // pool.
  if (m_ppSegs != m_inlineSegs) delete[] m_ppSegs;
}

void CQResourceLst::AddSegment(QVResSegment* pSeg) {
  if (m_nSegsAlloc == 0) {
    // Most bars have one or two segments: those stay in the bar.
    m_ppSegs = m_inlineSegs;
    m_nSegsAlloc = kInlineSegs;
  }
  if (m_nSegs == m_nSegsAlloc) {
    QVResSegment** pp = new (std::nothrow) QVResSegment*[m_nSegsAlloc + 4];
    // On failure the old list stays intact and the new segment is left out of the bar.
    if (pp == NULL) return;
    if (m_nSegs > 0) memcpy(pp, m_ppSegs, sizeof(QVResSegment*) * m_nSegs);
    if (m_ppSegs != m_inlineSegs) delete[] m_ppSegs;
    m_ppSegs = pp;
    m_nSegsAlloc += 4;
  }
  m_ppSegs[m_nSegs++] = pSeg;
}

void CQResourceLst::ResetDisplayLevels() {
  m_dDispLow = m_dLevel;
  m_dDispHigh = m_dLevel + m_dHeight;
  for (int i = 0; i < m_nSegs; ++i) {
    QVResSegment* s = m_ppSegs[i];
    s->dDispLevel = s->dLevel;
    // A segment may reach above the bar's own height, so the top of the range follows the highest
    // segment; the low end stays at the bar's level.
    if (s->dLevel + s->dHeight > m_dDispHigh) m_dDispHigh = s->dLevel + s->dHeight;
  }
}

void CQResourceLst::ClearDisplayLevels() {
  m_dDispLow = -1.0;
  m_dDispHigh = -1.0;
  // Restacking lifts segments from where they stand, so all of them start at the floor.
  for (int i = 0; i < m_nSegs; ++i) m_ppSegs[i]->dDispLevel = 0;
}

void CQResourceLst::RecomputeDisplayRange() {
  double lo = DBL_MAX, hi = -DBL_MAX;
  for (int i = 0; i < m_nSegs; ++i) {
    const QVResSegment* s = m_ppSegs[i];
    if (s->dDispLevel < lo) lo = s->dDispLevel;
    if (s->dDispLevel + s->dHeight > hi) hi = s->dDispLevel + s->dHeight;
  }
  // Without segments lo and hi still hold their extreme start values, so the previous range is
  // kept.
  if (m_nSegs == 0) return;
  m_dDispLow = lo;
  m_dDispHigh = hi;
}

int CQResourceLst::HitTest(CPoint point, QVResSegment** ppSeg) const {
  for (int i = 0; i < m_nSegs; ++i) {
    QVResSegment* s = m_ppSegs[i];
    // Left and top are inclusive, right and bottom exclusive, so a point on a shared edge hits one
    // neighbour only. If segments overlap, the first in the list wins; on a miss *ppSeg is not
    // touched.
    if (point.x >= s->nLeft && point.x < s->nRight && point.y >= s->nTop && point.y < s->nBottom) {
      if (ppSeg != NULL) *ppSeg = s;
      return 1;
    }
  }
  return 0;
}

void CQResourceLst::Layout(const QVResGanttBand& band) {
  double scale = band.dScale;
  double s = m_dDispLow, u = m_dHeight;
  m_nLeft = band.X(m_tmStart > band.tmVisStart ? m_tmStart : band.tmVisStart);
  m_nRight = band.X(m_tmEnd < band.tmVisEnd ? m_tmEnd : band.tmVisEnd);
  // Unlike the bar's edges, the production times are not clipped to the visible span.
  m_nProdStartX = band.X(m_tmProdStart);
  m_nProdEndX = band.X(m_tmProdEnd);
  if (scale <= 0) {  // no scale: the bar fills the band
    m_nTop = band.nTop;
    m_nBottom = band.nTop + band.nHeight;
    return;
  }
  // Levels grow upward while pixels grow downward. With nTop 0, height 40, scale 4, low level 1
  // and bar height 2, the top is 40 * (4 - 3) / 4 = 10 and the bottom 40 - 10 = 30.
  m_nTop = band.nTop + ResGanttObjPixel(band.nHeight * (scale - (s + u)) / scale);
  m_nBottom = band.nTop + band.nHeight - ResGanttObjPixel(band.nHeight * s / scale);
  // A bar reaching above the scale is cut at the band's top; one lying wholly above it gets both
  // edges there and so has no height.
  if (band.bHideAbove) {
    if (scale < m_dDispHigh) m_nTop = band.nTop;
    if (scale < s) m_nBottom = band.nTop;
  }
}

void CQResourceLst::LayoutSegment(QVResSegment& seg, const QVResGanttBand& band) {
  seg.nLeft = band.X(seg.tmStart > band.tmVisStart ? seg.tmStart : band.tmVisStart);
  seg.nRight = band.X(seg.tmEnd < band.tmVisEnd ? seg.tmEnd : band.tmVisEnd);
  if (band.dScale <= 0) {
    seg.nTop = band.nTop;
    seg.nBottom = band.nTop + band.nHeight;
    return;
  }
  int nBottom = band.nTop + band.nHeight;
  // Both edges are measured from the band's bottom with the same formula, so a segment stacked on
  // another's upper level shares its pixel edge, with no gap from truncation.
  seg.nBottom = nBottom - ResGanttObjPixel(band.nHeight * seg.dDispLevel / band.dScale);
  seg.nTop = nBottom - ResGanttObjPixel(band.nHeight * (seg.dDispLevel + seg.dHeight) / band.dScale);
}

// ---- row ----------------------------------------------------------------------------------
CQResGanttObj::CQResGanttObj() : m_mapJob(10) {}

CQResGanttObj::~CQResGanttObj() { FreeAll(); }

void CQResGanttObj::FreeAll() {
  delete[] m_pBars;
  m_pBars = NULL;
  m_nBars = m_nBarsAlloc = 0;
  delete[] m_pSegs;
  m_pSegs = NULL;
  m_nSegs = m_nSegsAlloc = 0;
  for (INT_PTR i = 0; i < m_opes.GetSize(); ++i) delete m_opes[i];
  m_opes.RemoveAll();
  m_mapJob.RemoveAll();
  m_bFiltered = 0;
  m_nGeomStamp = 0;
}

void CQResGanttObj::Reset() { FreeAll(); }

BOOL CQResGanttObj::Allocate(int nRowsAfterFirst) {
  FreeAll();
  if (nRowsAfterFirst < 0) nRowsAfterFirst = 0;
  // The pools get one element per two rows plus one: 5 rows after the first give 3 bars and 3
  // segments. They never grow, which keeps the pointers held by the map and the bars valid; when
  // one is full, NewBar or NewSegment returns NULL.
  int n = nRowsAfterFirst / 2 + 1;
  m_pBars = new (std::nothrow) CQResourceLst[n];
  m_pSegs = new (std::nothrow) QVResSegment[n];
  if (m_pBars == NULL || m_pSegs == NULL) {
    FreeAll();
    return FALSE;
  }
  memset(m_pSegs, 0, sizeof(QVResSegment) * n);
  m_nBarsAlloc = m_nSegsAlloc = n;
  // The table gets about six slots per five rows: 5 gives 15 / 5 * 6 = 18. The sum is widened so
  // that a large count cannot overflow int. FreeAll has emptied the map, as InitHashTable
  // requires.
  m_mapJob.InitHashTable(static_cast<UINT>((static_cast<long long>(nRowsAfterFirst) + 10) / 5 * 6));
  return TRUE;
}

CQResourceLst* CQResGanttObj::NewBar() { return m_nBars < m_nBarsAlloc ? &m_pBars[m_nBars++] : NULL; }

QVResSegment* CQResGanttObj::NewSegment() { return m_nSegs < m_nSegsAlloc ? &m_pSegs[m_nSegs++] : NULL; }

CQResourceLst* CQResGanttObj::FindBar(LPCSTR pszJobCode) const {
  if (pszJobCode == NULL || *pszJobCode == '\0') return NULL;
  void* p = NULL;
  return m_mapJob.Lookup(pszJobCode, p) ? static_cast<CQResourceLst*>(p) : NULL;
}

QVResSegment* CQResGanttObj::FindSegment(const CQResourceLst* pBar, const _resourceplan* pEntry) const {
  if (pBar == NULL || pEntry == NULL) return NULL;
  // The entry and its segment are tied by exact start time alone, so a segment's tmStart must stay
  // equal to its entry's RESDATETIME.
  for (int i = 0; i < pBar->m_nSegs; ++i)
    if (pBar->m_ppSegs[i]->tmStart == pEntry->RESDATETIME) return pBar->m_ppSegs[i];
  return NULL;
}

void CQResGanttObj::SetResource(_resource* pResource) {
  m_pResource = pResource;
  memset(m_szResCode, 0, sizeof(m_szResCode));
  // The stored field may fill its width without a terminator; the bounded copy into a zeroed
  // buffer always ends in one, which the strcmp calls on it rely on.
  if (pResource != NULL) memcpy(m_szResCode, pResource->RESCODE, strnlen(pResource->RESCODE, sizeof(m_szResCode) - 1));
}

void CQResGanttObj::ResetCursors() {
  // The indexes stay as hints: a cursor is only taken again after its entry was checked.
  m_pFirstEntry = NULL;
  m_pLastEntry = NULL;
}

const _resourceplan* CQResGanttObj::GetFirstEntry(const QVResPlanSpan& plan, int* pIndex) {
  // A cached pointer is returned without looking at the plan, so ResetCursors must run before a
  // plan whose rows have moved or changed is passed in.
  if (m_pFirstEntry == NULL) {
    int i = m_nFirstEntry;
    // The old index is taken only if it still holds this resource and the entry before it does
    // not, that is, if it starts the resource's run; otherwise the plan is searched from the top.
    bool bHint = i >= 0 && i < plan.nCount && strcmp(plan.pRows[i].RESCODE, m_szResCode) == 0 &&
                 (i == 0 || strcmp(plan.pRows[i - 1].RESCODE, m_szResCode) != 0);
    if (!bHint) {
      for (i = 0; i < plan.nCount && strcmp(plan.pRows[i].RESCODE, m_szResCode) != 0; ++i) {
      }
    }
    if (i < plan.nCount) {
      m_pFirstEntry = &plan.pRows[i];
      m_nFirstEntry = i;
    } else {
      m_nFirstEntry = -1;
    }
  }
  if (pIndex != NULL) *pIndex = m_nFirstEntry;
  return m_pFirstEntry;
}

const _resourceplan* CQResGanttObj::GetLastEntry(const QVResPlanSpan& plan, int* pIndex) {
  if (m_pLastEntry == NULL) {
    int nFirst = -1;
    m_nLastEntry = -1;
    if (GetFirstEntry(plan, &nFirst) != NULL) {
      // This relies on a resource's entries being adjacent: for codes A A B B B C, resource B runs
      // from index 2 to 4.
      int i = nFirst;
      while (i + 1 < plan.nCount && strcmp(plan.pRows[i + 1].RESCODE, m_szResCode) == 0) ++i;
      m_pLastEntry = &plan.pRows[i];
      m_nLastEntry = i;
    }
  }
  if (pIndex != NULL) *pIndex = m_nLastEntry;
  return m_pLastEntry;
}

void CQResGanttObj::ApplyFilter(const QVResPlanSpan& plan, LPCSTR pszLot, LPCSTR pszItem,
                                const CMapStringToPtr* pLotSel, BOOL bHideAbove) {
  // The work is done once; later calls return at once, even with other criteria, until FreeAll
  // clears the flag.
  if (m_bFiltered) return;
  m_bFiltered = 1;
  bool bLot = pszLot != NULL && *pszLot, bItem = pszItem != NULL && *pszItem;
  bool bSel = pLotSel != NULL && !pLotSel->IsEmpty();
  // Restacking is only for a band that hides what lies above it and only with some criterion set;
  // otherwise the stored levels are shown and no bar is marked.
  if (!bHideAbove || (!bLot && !bItem && !bSel)) {
    for (int i = 0; i < m_nBars; ++i) {
      m_pBars[i].ResetDisplayLevels();
      m_pBars[i].m_bMatch = 0;
    }
    return;
  }
  bool bAbove = false;
  for (int i = 0; i < m_nBars; ++i) {
    CQResourceLst& b = m_pBars[i];
    const char* pszLotCode = b.m_pJob != NULL ? b.m_pJob->LOTCODE : "";
    // The criteria are combined with AND, and one that is not given passes every bar. A bar
    // without a job or order is matched as empty text.
    bool bMatch = (!bLot || MatchWildcard(pszLot, pszLotCode)) &&
                  (!bItem || MatchWildcard(pszItem, b.m_pOrder != NULL ? b.m_pOrder->ITEMCODE : ""));
    if (bMatch && bSel) {
      CString strKey;
      // The selection is keyed by lot code and number, so lot A12 with number 3 is looked up as
      // A12@3.
      strKey.Format("%s@%d", pszLotCode, b.m_pJob != NULL ? b.m_pJob->LOTNUMBER : 0);
      void* p = NULL;
      bMatch = pLotSel->Lookup(strKey, p) != FALSE;
    }
    b.m_bMatch = bMatch ? 1 : 0;
    for (int k = 0; bMatch && k < b.m_nSegs; ++k)
      if (b.m_ppSegs[k]->dLevel + b.m_ppSegs[k]->dHeight > m_dCapacity) bAbove = true;
  }
  // If every matching segment already fits within the capacity, nothing needs to move and the
  // stored levels stay.
  if (!bAbove) {
    for (int i = 0; i < m_nBars; ++i) {
      m_pBars[i].ResetDisplayLevels();
      m_pBars[i].m_bMatch = 0;
    }
    return;
  }
  for (int i = 0; i < m_nBars; ++i) m_pBars[i].ClearDisplayLevels();
  ResetCursors();
  Restack(plan);
}

// Places a start or resume entry's segment among the open entries (ordered by display
// level): lifted over every open segment its range meets, inserted before the first one it
// does not meet. FALSE when the open list is full.
bool CQResGanttObj::PlaceEntry(CPtrArray& open, const _resourceplan* pEntry, QVResSegment* pSeg) {
  INT_PTR k = 0;
  for (; k < open.GetSize(); k += 2) {
    // Entries and segments alternate in the list. With [0, 1) and [3, 4) open, a segment of height
    // 2 starting at 0 is lifted to 1 and goes between them; one of height 3 would still meet the
    // second and be lifted to 4.
    const QVResSegment* o = static_cast<const QVResSegment*>(open[k + 1]);
    if (!ResGanttObjOverlap(pSeg->dDispLevel, pSeg->dHeight, o->dDispLevel, o->dHeight)) break;
    pSeg->dDispLevel = o->dDispLevel + o->dHeight;
  }
  open.InsertAt(k, const_cast<_resourceplan*>(pEntry));
  open.InsertAt(k + 1, pSeg);
  return true;
}

void CQResGanttObj::Restack(const QVResPlanSpan& plan) {
  int nFirst = -1, nLast = -1;
  if (GetFirstEntry(plan, &nFirst) == NULL || GetLastEntry(plan, &nLast) == NULL) return;
  // A bound on open pairs and starts: 4 bars allow fewer than 12. Reaching it in either pass
  // abandons the restacking and puts every bar back on its stored levels.
  const INT_PTR nRoom = 3 * static_cast<INT_PTR>(m_nBars);
  CPtrArray open;   // pairs: entry, segment
  std::vector<const _resourceplan*> starts;
  auto closeEntry = [&](const _resourceplan& e) {
    for (INT_PTR k = 0; k < open.GetSize(); k += 2) {
      const _resourceplan* o = static_cast<const _resourceplan*>(open[k]);
      // The compare is bounded because a job code may fill its field without a terminator.
      if (strncmp(o->JOBCODE, e.JOBCODE, sizeof(e.JOBCODE)) == 0) {
        open.RemoveAt(k, 2);
        // PlaceEntry moves only the segment, so the bar's range is brought up to date here. With
        // several segments the last close counts, as those not yet placed still stand at 0.
        if (CQResourceLst* pBar = FindBar(ResGanttObjJob(*o))) pBar->RecomputeDisplayRange();
        return;
      }
    }
  };
  // The walk covers every entry of the resource, its last two included (they normally only
  // close open segments, which is what leaves the bars' display ranges complete).
  for (int i = nFirst; i <= nLast; ++i) {
    const _resourceplan& e = plan.pRows[i];
    if (e.TYPE[0] == 'W') continue;
    CQResourceLst* pBar = FindBar(ResGanttObjJob(e));
    if (pBar == NULL || !pBar->m_bMatch) continue;
    char st = e.STATUS[0];
    if (st == 'E' || st == 'U') {
      closeEntry(e);
    } else if (st == 'S' || st == 'R') {
      if (st == 'S') starts.push_back(&e);
      if (QVResSegment* pSeg = FindSegment(pBar, &e)) PlaceEntry(open, &e, pSeg);
    }
    if (open.GetSize() / 2 >= nRoom || static_cast<INT_PTR>(starts.size()) >= nRoom) {
      starts.clear();
      break;
    }
  }
  // Either no matching job starts here or the bound was reached; the cleared levels must not
  // remain, so the stored ones come back.
  if (starts.empty()) {
    for (int i = 0; i < m_nBars; ++i) m_pBars[i].ResetDisplayLevels();
    return;
  }
  // Pass 2: the bars that do not match go above the matching ones.
  open.RemoveAll();
  // This needs the first pass complete, since it reads the final levels of the matching segments.
  for (int i = nFirst; i <= nLast; ++i) {
    const _resourceplan& e = plan.pRows[i];
    if (e.TYPE[0] == 'W') continue;
    CQResourceLst* pBar = FindBar(ResGanttObjJob(e));
    if (pBar == NULL || pBar->m_bMatch) continue;
    char st = e.STATUS[0];
    if (st == 'E' || st == 'U') {
      closeEntry(e);
      continue;
    }
    if (st != 'S' && st != 'R') continue;
    QVResSegment* pSeg = FindSegment(pBar, &e);
    if (pSeg == NULL) continue;
    for (const _resourceplan* s : starts) {
      const CQResourceLst* pM = FindBar(ResGanttObjJob(*s));
      // Only matching bars that share time with the segment push it up; one that ends just as the
      // other starts does not.
      if (pM == NULL || pM->m_tmStart >= pSeg->tmEnd || pM->m_tmEnd <= pSeg->tmStart) continue;
      for (int k = 0; k < pM->m_nSegs; ++k) {
        const QVResSegment* m = pM->m_ppSegs[k];
        if (ResGanttObjOverlap(pSeg->dDispLevel, pSeg->dHeight, m->dDispLevel, m->dHeight)) {
          // The segment is set on top of the matching one, and the next comparison uses the raised
          // level, so it climbs a stack step by step.
          pSeg->dDispLevel = m->dDispLevel + m->dHeight;
          pBar->RecomputeDisplayRange();
        }
      }
    }
    // After clearing the matching bars, the segment is also lifted over the other non-matching
    // ones still open.
    PlaceEntry(open, &e, pSeg);
    if (open.GetSize() / 2 >= nRoom) {
      for (int b = 0; b < m_nBars; ++b) m_pBars[b].ResetDisplayLevels();
      return;
    }
  }
}
