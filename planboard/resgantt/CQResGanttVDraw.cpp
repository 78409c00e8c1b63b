// CQResGanttVDraw.cpp - the planning picture of the resource Gantt chart, painted over the
// grid's cells: the working periods of every resource, the job bars with their segments,
// texts, result and confirmation marks, then the overlay lines (CQResGanttVOverlay.cpp).
//
// The paint follows what is visible: working periods and bars are laid out and drawn for the
// rows in view and the segments inside the visible period only; the GDI calls are made only
// for rows and bars that meet the clip box. The rectangles stored in bars and segments (the
// hit tests read them) are those of every visible row whatever the clip. Rows out of view get
// their geometry when a line or the keyboard asks for it (EnsureRowGeometry), with the same
// formulas, so the picture is the one an all-rows layout would give.
#include "CQResGanttV.h"

#include <string.h>

#include <algorithm>

#include "CData2Str.h"
#include "QVProgram.h"
#include "QVGanttScaleText.h"
#include "QVResGanttPaint.h"
#include "QVFieldText.h"

namespace {

// Used for the outer ring of a selected bar's frame and for the strip above a band that marks
// segments cut off by the capacity limit.
const COLORREF kResGanttDrawRed = RGB(255, 0, 0);
const COLORREF kResGanttDrawHiddenFill = RGB(0x96, 0x96, 0x96);

// Trace lines go to the application's second log (never enabled in a normal run).
void ResGanttDrawTrace(LPCSTR pszText) { QVTraceLine(pszText); }

// nTenths is in tenths of a point, as CreatePointFontIndirect expects, so a 9 point font is passed
// as 90. Style 2 is bold, 3 italic, 4 both; other values give the regular face. lstrcpynA cuts a
// face name that is too long and still terminates it.
BOOL ResGanttDrawPointFont(CFont& font, LPCSTR pszFace, int nTenths, int nStyle, CDC* pDC) {
  LOGFONTA lf = {};
  lf.lfHeight = nTenths;
  lf.lfWeight = nStyle == 2 || nStyle == 4 ? 700 : 400;
  lf.lfItalic = nStyle == 3 || nStyle == 4;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
  return font.CreatePointFontIndirect(&lf, pDC);
}

// Both comparisons are strict, so a period that only touches the edge is out. With a visible
// period from 8:00 to 10:00, a segment ending at exactly 8:00 or starting at 10:00 is skipped, and
// one from 7:00 to 8:01 is kept.
bool ResGanttDrawOverlaps(__time64_t tmStart, __time64_t tmEnd, const QVResGanttBand& band) {
  return tmStart < band.tmVisEnd && tmEnd > band.tmVisStart;
}

// Segments of these kinds get the result area and the confirmation marks in
// ResGanttDrawProductionSegment. The comparison is case-sensitive: 'S' and 's' both count, 'm'
// does not.
bool ResGanttDrawIsResultKind(char c) { return c == 'M' || c == 'S' || c == 's'; }

// Rows for which this is true add no links of their own and no bars to the lot index. A row
// without a resource counts as an ordinary one.
bool ResGanttDrawIsSubResource(const CQResGanttObj* pRow) {
  return pRow != NULL && pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S';
}

// Everything one paint shares: pens, brushes and the records the converter reads.
struct ResGanttDrawTools {
  CPen penBlack;
  CPen penGrey;
  CPen penDelay;
  // The first index is the position in m_set.crConfirm, the second is 1 for the pale shade.
  // DrawConfirmMarks creates a brush the first time it needs it, so unused slots hold no GDI
  // object.
  CBrush abrConfirm[5][2];  // [mark kind][pale]
  // Holds usable pointers only when bSource is TRUE; test that before reading src.
  QVResGanttSource src;
  BOOL bSource = FALSE;
};

// Per-build parts of the cache: grid rows of the row objects, the link table, lot index.
bool ResGanttDrawCacheCurrent(CQResGanttV& v, const QVResPaintCache& c) {
  // nCellsGen is compared with the value copied when the cache was made, so raising it forces a
  // rebuild even if the rows and bar blocks still have the same addresses.
  if (!c.bMade || c.nMadeGen != c.nCellsGen) return false;
  const INT_PTR n = v.Model().Rows().GetSize();
  // Key layout: slot 0 is the grid row count, then three slots for each row object: its address,
  // its bar block and its bar count. Two rows therefore need 7 keys. ResGanttDrawMakeCache must
  // write the same layout.
  if (c.aKeys.size() != static_cast<size_t>(n) * 3 + 1) return false;
  if (c.aKeys[0] != reinterpret_cast<const void*>(static_cast<uintptr_t>(v.GetRowCount()))) return false;
  for (INT_PTR i = 0; i < n; ++i) {
    const CQResGanttObj* pRow = v.Model().Rows()[i];
    const size_t k = static_cast<size_t>(i) * 3 + 1;
    // Only addresses and counts are compared. A change inside a bar that leaves block and count
    // alone goes unnoticed here and has to show through nCellsGen.
    if (c.aKeys[k] != pRow || c.aKeys[k + 1] != pRow->m_pBars ||
        c.aKeys[k + 2] != reinterpret_cast<const void*>(static_cast<uintptr_t>(pRow->m_nBars)))
      return false;
  }
  return true;
}

// Grid row of a bar, found by the bar block it lies in.
struct ResGanttDrawBlock {
  // The block is half-open: pEnd points one past the last bar.
  const CQResourceLst* pFirst;
  const CQResourceLst* pEnd;
  int nRow;
};
// Needs blocks sorted by pFirst and not overlapping. upper_bound gives the first block starting
// after pBar, so the one before it is the only candidate, and the pEnd test then rejects a pointer
// lying in a gap. Returns 0, which is no data row, when no block holds the bar. std::less is used
// because the built-in < gives no guaranteed order for pointers into different arrays.
int ResGanttDrawRowOfBar(const std::vector<ResGanttDrawBlock>& blocks, const CQResourceLst* pBar) {
  auto it = std::upper_bound(blocks.begin(), blocks.end(), pBar,
                             [](const CQResourceLst* p, const ResGanttDrawBlock& b) { return std::less<const CQResourceLst*>()(p, b.pFirst); });
  if (it == blocks.begin()) return 0;
  --it;
  return std::less<const CQResourceLst*>()(pBar, it->pEnd) ? it->nRow : 0;
}

// Orders the links by time so that a paint visits only those near the visible period.
void ResGanttDrawIndexLinks(QVResPaintCache& c) {
  // aLinksByLow is a list of indexes; aLinks itself keeps its build order. The stable sort leaves
  // links with the same tmLow in that order too.
  c.aLinksByLow.resize(c.aLinks.size());
  for (size_t i = 0; i < c.aLinks.size(); ++i) c.aLinksByLow[i] = static_cast<int>(i);
  std::stable_sort(c.aLinksByLow.begin(), c.aLinksByLow.end(),
                   [&c](int a, int b) { return c.aLinks[static_cast<size_t>(a)].tmLow < c.aLinks[static_cast<size_t>(b)].tmLow; });
  // One entry per run of kLinkBlock sorted links, holding the latest end among them. If a block's
  // links end at 5, 9 and 7, its entry is 9, so the whole block can be passed over once the
  // visible period starts at 9 or later.
  c.aBlockHigh.clear();
  for (size_t i = 0; i < c.aLinksByLow.size(); i += QVResPaintCache::kLinkBlock) {
    __time64_t tmHigh = c.aLinks[static_cast<size_t>(c.aLinksByLow[i])].tmHigh;
    for (size_t k = i; k < c.aLinksByLow.size() && k < i + QVResPaintCache::kLinkBlock; ++k)
      tmHigh = std::max(tmHigh, c.aLinks[static_cast<size_t>(c.aLinksByLow[k])].tmHigh);
    c.aBlockHigh.push_back(tmHigh);
  }
}

// The steps depend on each other: the row maps come first, the bar blocks need aRowOfObj, the
// links need both the maps and the sorted blocks, and the time index needs the finished links.
// Anything added here that looks up a bar's row must come after the sort.
void ResGanttDrawMakeCache(CQResGanttV& v, QVResPaintCache& c) {
  const INT_PTR n = v.Model().Rows().GetSize();
  const DWORD nRows = v.GetRowCount();
  c.aKeys.clear();
  c.aKeys.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(nRows)));
  for (INT_PTR i = 0; i < n; ++i) {
    const CQResGanttObj* pRow = v.Model().Rows()[i];
    c.aKeys.push_back(pRow);
    c.aKeys.push_back(pRow->m_pBars);
    c.aKeys.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(pRow->m_nBars)));
  }
  // In aRowOfObj 0 means the object has no grid row; in aObjOfRow -1 means the row has no object.
  // aObjOfRow gets one extra slot because it is indexed directly by grid row number, up to and
  // including nRows.
  c.aRowOfObj.assign(static_cast<size_t>(n), 0);
  c.aObjOfRow.assign(static_cast<size_t>(nRows) + 1, -1);
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    // The grid cell holds the object's index as text; this is the only tie between grid rows and
    // row objects. Empty cells must be skipped before atoi, which would turn them into 0, a valid
    // index.
    const CString& s = v.GetValueRowCol(r, QVGANTT_FROZEN_COLS);
    if (s.IsEmpty()) continue;
    const int nObj = atoi(s);
    // If two grid rows name the same object, the first keeps it and the later one stays at -1, so
    // the two maps remain inverse to each other.
    if (nObj < 0 || nObj >= n || c.aRowOfObj[nObj] != 0) continue;
    c.aObjOfRow[r] = nObj;
    c.aRowOfObj[nObj] = static_cast<int>(r);
  }
  std::vector<ResGanttDrawBlock> blocks;
  for (INT_PTR i = 0; i < n; ++i) {
    const CQResGanttObj* pRow = v.Model().Rows()[i];
    // Objects without a grid row get no block, so a link to one of their bars finds row 0 below
    // and is dropped.
    if (pRow->m_pBars != NULL && pRow->m_nBars > 0 && c.aRowOfObj[i] != 0)
      blocks.push_back({pRow->m_pBars, pRow->m_pBars + pRow->m_nBars, c.aRowOfObj[i]});
  }
  // ResGanttDrawRowOfBar does a binary search and relies on this order.
  std::sort(blocks.begin(), blocks.end(), [](const ResGanttDrawBlock& a, const ResGanttDrawBlock& b) {
    return std::less<const CQResourceLst*>()(a.pFirst, b.pFirst);
  });
  c.aLinks.clear();
  c.mapLotBars.clear();
  c.bLotBarsMade = false;  // made when a lot start constraint line first needs them
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    if (c.aObjOfRow[r] < 0) continue;
    CQResGanttObj* pRow = v.Model().Rows()[c.aObjOfRow[r]];
    // Skips only the links starting from such a row. Its block is still in the list, so a bar on
    // another row can link to one of its bars.
    if (ResGanttDrawIsSubResource(pRow)) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_pChild == NULL && pBar->m_pParent == NULL) continue;
      // Slot 0 is the child and slot 1 the parent; bPreceding below is set from this position. Two
      // bars that point at each other, both on ordinary rows, produce two entries, one seen from
      // each end.
      CQResourceLst* apOther[2] = {pBar->m_pChild, pBar->m_pParent};
      for (int k = 0; k < 2; ++k) {
        CQResourceLst* pOther = apOther[k];
        if (pOther == NULL) continue;
        const int nOtherRow = ResGanttDrawRowOfBar(blocks, pOther);
        if (nOtherRow == 0) continue;
        QVResLinkRef ref;
        ref.pBar = pBar;
        ref.pOther = pOther;
        ref.nRow = static_cast<int>(r);
        ref.nOtherRow = nOtherRow;
        // The span covers both bars and the gap between them. A bar from 8 to 10 linked to one
        // from 12 to 15 gets 8 and 15, so the link still counts as near a view from 10 to 12 in
        // which neither bar is visible.
        ref.tmLow = std::min(pBar->m_tmStart, pOther->m_tmStart);
        ref.tmHigh = std::max(pBar->m_tmEnd, pOther->m_tmEnd);
        ref.bPreceding = k == 0;
        c.aLinks.push_back(ref);
      }
    }
  }
  ResGanttDrawIndexLinks(c);
  // 0 stands for "not laid out"; the paint counter skips that value for this reason.
  c.aGeomDone.assign(static_cast<size_t>(n), 0);
  c.aDrawn.clear();  // bars of an older build are never touched again
  c.nMadeGen = c.nCellsGen;
  c.bMade = true;
}

// Clears the drawn flag of the bars the last paint drew (all others are clear already).
void ResGanttDrawClearDrawn(CQResGanttV& v, QVResPaintCache& c) {
  // The check must come before the loop: a rebuild empties aDrawn, so the loop below follows only
  // pointers that belong to the current bar blocks.
  if (!ResGanttDrawCacheCurrent(v, c)) ResGanttDrawMakeCache(v, c);
  for (CQResourceLst* pBar : c.aDrawn) pBar->m_bDrawn = 0;
  c.aDrawn.clear();
}

void ResGanttDrawMarkDrawn(QVResPaintCache& c, CQResourceLst* pBar) {
  // The flag keeps the list free of duplicates: a bar with three visible segments is entered once.
  if (pBar->m_bDrawn) return;
  pBar->m_bDrawn = 1;
  c.aDrawn.push_back(pBar);
}

// The band of a grid row in the current paint.
QVResGanttBand ResGanttDrawBandOf(const CQResGanttV& v, int nRow, const CQResGanttObj* pRow) {
  const QVResPaintCache& c = v.PaintCache();
  QVResGanttBand band = c.base;
  // The band leaves 5 pixels free above and below. A row at 100 with height 40 gives a band from
  // 105 to 135. EnsureRowGeometry uses the same two numbers, and the overflow strip is drawn in
  // the upper margin; change them together.
  band.nTop = c.aRowTop[nRow] + 5;
  band.nHeight = c.aRowHeight[nRow] - 10;
  band.bHideAbove = v.IsHideAbove();
  // With the upper part hidden, the band height stands for the row's capacity and higher segments
  // are cut off; otherwise it stands for the full stack height, so the whole stack fits.
  band.dScale = v.IsHideAbove() ? pRow->m_dCapacity : pRow->m_dStackHeight;
  return band;
}

void ResGanttDrawTextIn(CDC* pDC, const CString& str, CRect rc, UINT nFormat, COLORREF cr) {
  if (str.IsEmpty()) return;
  const COLORREF crOld = pDC->SetTextColor(cr);
  pDC->DrawText(str, &rc, nFormat);
  pDC->SetTextColor(crOld);
}

}  // namespace

COLORREF CQResGanttV::ContrastColor(COLORREF crFill, int nFlag) { return GetContrastTextColor(crFill, nFlag); }

COLORREF CQResGanttV::PaleColor(const CQResourceLst* pBar, COLORREF cr) const {
  bool bSameItem = false;
  // The item is compared only when exactly one bar is selected; with several selected, bSameItem
  // stays false. strncmp is bounded by the field size because a full fixed-length field may lack a
  // terminator.
  if (m_model.SelCount() == 1 && m_model.SelBars().GetSize() > 0 && pBar != NULL && pBar->m_pJob != NULL) {
    const CQResourceLst* pSel = m_model.SelBars()[0];
    bSameItem = pSel != NULL && pSel->m_pJob != NULL &&
                strncmp(pSel->m_pJob->ITEMCODE, pBar->m_pJob->ITEMCODE, sizeof(pBar->m_pJob->ITEMCODE)) == 0;
  }
  return QVResApplyPale(cr, QVResPaleRuleOf(false, m_model.SelCount(), bSameItem));
}

// Built on first use after a cache rebuild, then returned as it is until the next one. The bars of
// a lot are listed in grid row order and, within a row, in bar order.
const std::unordered_map<std::string, std::vector<QVResLotBar>>& CQResGanttV::PaintLotBars() {
  QVResPaintCache& c = m_paint;
  if (c.bLotBarsMade) return c.mapLotBars;
  c.mapLotBars.clear();
  // Requires that ResGanttDrawMakeCache has run: the row count is taken from the size of
  // aObjOfRow, which holds one slot more than there are rows.
  const DWORD nRows = static_cast<DWORD>(c.aObjOfRow.size()) - 1;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    if (c.aObjOfRow[r] < 0) continue;
    CQResGanttObj* pRow = m_model.Rows()[c.aObjOfRow[r]];
    if (ResGanttDrawIsSubResource(pRow)) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_pJob != NULL)
        c.mapLotBars[std::string(QVFieldString<CString>(pBar->m_pJob->LOTCODE, sizeof(pBar->m_pJob->LOTCODE)))]
            .push_back({pBar, static_cast<int>(r), b});
    }
  }
  c.bLotBarsMade = true;
  return c.mapLotBars;
}

void CQResGanttV::LayoutRowGeometry(CQResGanttObj* pRow, int nBandTop, int nBandHeight, const QVResGanttBand& base) {
  if (pRow == NULL) return;
  // The filter runs before the scale and the bars are read below, so the layout works on the
  // filtered state. Without a source the row is simply marked as filtered, which keeps later calls
  // from trying again.
  if (!pRow->m_bFiltered) {
    QVResGanttSource src;
    if (GetSource(src))
      pRow->ApplyFilter(src.plan, m_strAllFindLot, m_strAllFindItem, &m_model.LotSelection(), m_bHideAbove);
    else
      pRow->m_bFiltered = 1;
  }
  QVResGanttBand band = base;
  band.nTop = nBandTop;
  band.nHeight = nBandHeight;
  band.bHideAbove = m_bHideAbove ? TRUE : FALSE;
  band.dScale = m_bHideAbove ? pRow->m_dCapacity : pRow->m_dStackHeight;
  for (int b = 0; b < pRow->m_nBars; ++b) pRow->m_pBars[b].Layout(band);
}

BOOL CQResGanttV::EnsureRowGeometry(int nObj) {
  QVResPaintCache& c = m_paint;
  // Outside a paint the stored positions count only if a paint has taken place and the rows are
  // still those of the cache. During a paint the check is skipped, as OnDrawTopLeftBottomRight has
  // already brought the cache up to date.
  if (!c.bPainting && (c.nPaint == 0 || !ResGanttDrawCacheCurrent(*this, m_paint)))
    return FALSE;  // rows of another build
  if (nObj < 0 || nObj >= static_cast<int>(c.aRowOfObj.size()) || nObj >= m_model.Rows().GetSize()) return FALSE;
  const int nRow = c.aRowOfObj[nObj];
  if (nRow == 0 || nRow >= static_cast<int>(c.aRowTop.size())) return FALSE;
  // The stamp is the number of the paint, so a row is laid out at most once per paint, however
  // many lines ask for it, and the next paint makes the old stamps stale without clearing them.
  if (c.aGeomDone[nObj] == c.nPaint) return TRUE;
  c.aGeomDone[nObj] = c.nPaint;
  // Row position and margins are those of ResGanttDrawBandOf, so a row laid out here matches the
  // band its bars are drawn in.
  LayoutRowGeometry(m_model.Rows()[nObj], c.aRowTop[nRow] + 5, c.aRowHeight[nRow] - 10, c.base);
  return TRUE;
}

// Lays out one bar instead of its whole row. It does not stamp aGeomDone, because the other bars
// of the row are still stale; a later EnsureRowGeometry must therefore do the full work.
BOOL CQResGanttV::EnsureBarGeometry(CQResourceLst* pBar, int nObj) {
  QVResPaintCache& c = m_paint;
  if (!c.bPainting && (c.nPaint == 0 || !ResGanttDrawCacheCurrent(*this, m_paint)))
    return FALSE;  // rows of another build
  if (pBar == NULL || nObj < 0 || nObj >= static_cast<int>(c.aRowOfObj.size()) || nObj >= m_model.Rows().GetSize())
    return FALSE;
  if (c.nPaint != 0 && c.aGeomDone[nObj] == c.nPaint) return TRUE;  // the whole row is laid out
  const int nRow = c.aRowOfObj[nObj];
  if (nRow == 0 || nRow >= static_cast<int>(c.aRowTop.size())) return FALSE;
  CQResGanttObj* pRow = m_model.Rows()[nObj];
  // This path does not go through LayoutRowGeometry, so the same filter step is needed here before
  // the bar is placed.
  if (!pRow->m_bFiltered) {
    QVResGanttSource src;
    if (GetSource(src))
      pRow->ApplyFilter(src.plan, m_strAllFindLot, m_strAllFindItem, &m_model.LotSelection(), m_bHideAbove);
    else
      pRow->m_bFiltered = 1;
  }
  pBar->Layout(ResGanttDrawBandOf(*this, nRow, pRow));
  return TRUE;
}

// ---- working periods -------------------------------------------------------------------
void CQResGanttV::DrawWorkPeriods(CDC* pDC, CQResGanttObj* pRow, const QVResGanttBand& band) {
  // Width 0 gives a pen one pixel wide under every mapping.
  CPen penGrey(PS_SOLID, 0, RGB(128, 128, 128));
  // Rows whose resource type starts with 'R' get no capacity lines; a row without a resource does
  // get them.
  const bool bLines = pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'R';
  std::vector<int> ys;
  for (INT_PTR i = 0; i < pRow->m_opes.GetSize(); ++i) {
    const CQResourceOpeLst* pOpe = pRow->m_opes[i];
    if (!ResGanttDrawOverlaps(pOpe->m_tmStart, pOpe->m_tmEnd, band)) continue;
    const CRect rc = pOpe->Layout(band);
    // Periods with capacity are filled. Those with zero capacity only get a sunken edge and let
    // the grid cell show through.
    if (pOpe->m_dCapacity > 0) {
      pDC->FillSolidRect(&rc, m_set.crWork);
    } else {
      CRect rcEdge = rc;
      pDC->DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT);
    }
    if (pOpe->m_pPattern != NULL && !pOpe->m_pPattern->IsEmpty()) {
      CRect rcText = rc;
      pDC->DrawText(*pOpe->m_pPattern, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // A capacity of 1 or less has nothing to divide. ys is declared outside the loop so that its
    // buffer is reused from period to period.
    if (pOpe->m_dCapacity > 1 && bLines) {
      CPen* pOld = pDC->SelectObject(&penGrey);
      QVResCapacityLines(rc.top, rc.bottom, pOpe->m_dCapacity, ys);
      for (int y : ys) {
        pDC->MoveTo(rc.left, y);
        pDC->LineTo(rc.right, y);
      }
      // Put back inside the loop, so penGrey is not selected when it is destroyed at the end of
      // the method.
      pDC->SelectObject(pOld);
    }
  }
}

// ---- marks -------------------------------------------------------------------------------
void CQResGanttV::DrawSelectedFrame(CDC* pDC, CRect& rc) {
  // rc is changed for the caller: it comes back 4 pixels smaller on each side, and the bar is
  // drawn in what is left. A rectangle of 0,0 to 100,40 gets a red ring of 2 pixels, then white
  // with black right and lower edges, and returns as 4,4 to 96,36.
  pDC->FillSolidRect(&rc, kResGanttDrawRed);
  rc.DeflateRect(2, 2);
  pDC->FillSolidRect(&rc, RGB(255, 255, 255));
  pDC->FillSolidRect(rc.right - 2, rc.top, 2, rc.Height(), RGB(0, 0, 0));
  pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 2, RGB(0, 0, 0));
  rc.DeflateRect(2, 2);
}

void CQResGanttV::DrawResultMark(CDC* pDC, const CQResourceLst* pBar, CRect rcArea, BOOL bProgress, BOOL bFramed,
                                 COLORREF crArea) {
  // As soon as something is selected, the marks of bars outside the selection are drawn pale.
  const bool bPale = !bFramed && m_model.SelCount() > 0;
  auto shade = [bPale](COLORREF cr) { return bPale ? QVResApplyPale(cr, QVRP_PALE) : cr; };
  const char chStatus = pBar->m_pResult != NULL ? pBar->m_pResult->STATUS[0] : 0;
  const QVResResultStatus status = QVResResultStatusOf(chStatus);
  const CString& strStatus = m_strMarks[status.nText];
  // The square is as wide as the status text plus 4 pixels, but no larger than the area in either
  // direction.
  const int nSide = std::min(std::min(static_cast<int>(pDC->GetTextExtent(strStatus).cx) + 4, rcArea.Width()), rcArea.Height());
  double dRatio = 0;
  if (bProgress) {
    // A missing job or a quantity of zero or less counts as 1, which avoids a division by zero.
    const double dQty = pBar->m_pJob != NULL && pBar->m_pJob->QTY > 0 ? pBar->m_pJob->QTY : 1;
    dRatio = pBar->m_pResult != NULL ? pBar->m_pResult->RESULTQTY / dQty : 0;
    // Only NaN differs from itself; it would otherwise pass through the width and percentage
    // calculations.
    if (!(dRatio == dRatio)) dRatio = 0;
    // The fill stays inside the result area even when more than planned was made.
    const double dWidth = rcArea.Width() * std::min(std::max(dRatio, 0.0), 1.0);
    // Example: 150 made of 200 planned in an area 80 pixels wide gives a ratio of 0.75 and a fill
    // of 60 pixels. Fills of 3 pixels or less are left out.
    const int nWidth = static_cast<int>(dWidth);
    if (nWidth > 3) {
      CBrush br(shade(m_set.crBarRslt));
      CRect rc(rcArea.left, rcArea.top, rcArea.left + nWidth, rcArea.bottom);
      pDC->FillRect(&rc, &br);
    }
  }
  if (nSide <= 0) return;
  // Lower left corner of the area, drawn after the progress fill and so on top of it.
  CRect rcSquare(rcArea.left, rcArea.bottom - nSide, rcArea.left + nSide, rcArea.bottom);
  CBrush brStatus(shade(status.cr));
  pDC->FillRect(&rcSquare, &brStatus);
  if (rcSquare.Height() > 4 && rcSquare.Width() > 4) {
    ResGanttDrawTextIn(pDC, strStatus, rcSquare, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(255, 255, 255));
    // The figure needs at least 16 pixels of area beyond the square; in narrower areas only the
    // status shows.
    if (bProgress && rcSquare.Width() + 15 < rcArea.Width()) {
      // The limit keeps the conversion to int in range. Unlike the fill, the figure is not held at
      // 100: 300 made of 200 shows 150% over a full bar.
      const double dPercent = std::min(std::max(dRatio * 100, -1e9), 1e9);
      CString str;
      str.Format("%d%%", static_cast<int>(dPercent));
      // The figure stands in the middle: on the progress fill when it reaches there, else on
      // the area's own (possibly pale) colour.
      const COLORREF crUnder = dRatio >= 0.5 ? shade(m_set.crBarRslt) : crArea;
      ResGanttDrawTextIn(pDC, str, rcArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetContrastTextColor(crUnder, 0));
    }
  }
}

void CQResGanttV::DrawConfirmMarks(CDC* pDC, const CQResourceLst* pBar, CRect rcBody, BOOL bFramed) {
  if (pBar->m_pJob == NULL) return;
  // One flag character can stand for several marks; QVResConfirmMarks writes their kinds here and
  // returns how many there are.
  int anMarks[4];
  const int nMarks = QVResConfirmMarks(pBar->m_pJob->FIXEDFLAG[0], anMarks);
  if (nMarks == 0) return;
  // Mark kind -> text among the view's mark texts and colour among E T R Q C.
  static const int kText[QVRM_COUNT] = {3, 4, 5, 6, 7};
  // Both tables are indexed by mark kind. Kind 1, for example, takes text m_strMarks[4] and colour
  // m_set.crConfirm[4], while kind 4 takes text 7 and colour 1.
  static const int kColour[QVRM_COUNT] = {0, 4, 3, 2, 1};
  // The side is measured on one fixed text so that all marks of a bar have the same size. It is
  // held to the body's width and a third of its height.
  const int nSide = std::min(std::min(static_cast<int>(pDC->GetTextExtent(m_strMarks[4]).cx) + 4, rcBody.Width()),
                             rcBody.Height() / 3);
  if (nSide <= 0) return;
  const bool bPale = !bFramed && m_model.SelCount() > 0;
  // The mark brushes live for one paint and are shared by all marks.
  ResGanttDrawTools* pTools = static_cast<ResGanttDrawTools*>(m_paint.pTools);
  CBrush brLocal;
  CBrush* pOldBrush = NULL;
  for (int i = 0; i < nMarks; ++i) {
    // Marks run from right to left along the bottom edge. With the body's right edge at 200 and a
    // side of 12, they start at 188, 176 and 164; the first one that would pass the left edge ends
    // the row.
    const int nLeft = rcBody.right - nSide * (i + 1);
    if (nLeft < rcBody.left) break;
    CRect rc(nLeft, rcBody.bottom - nSide, nLeft + nSide, rcBody.bottom);
    const int nColour = kColour[anMarks[i]];
    COLORREF cr = m_set.crConfirm[nColour];
    if (bPale) cr = QVResApplyPale(cr, QVRP_PALE);
    CBrush* pBrush = &brLocal;
    if (pTools != NULL) {
      pBrush = &pTools->abrConfirm[nColour][bPale ? 1 : 0];
      // The pale and the full colour have separate slots, so a brush made for one bar fits the
      // next bar with the same index pair.
      if (pBrush->GetSafeHandle() == NULL) pBrush->CreateSolidBrush(cr);
    } else {
      // Deleting works because the original brush is selected again at the end of each round, so
      // brLocal is not in use by the device context here.
      brLocal.DeleteObject();
      brLocal.CreateSolidBrush(cr);
    }
    CBrush* pPrev = pDC->SelectObject(pBrush);
    // Remembered in the first round only; this is the brush the caller had selected.
    if (pOldBrush == NULL) pOldBrush = pPrev;
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldBrush);
    if (rc.Height() > 10 && rc.Width() > 10)
      ResGanttDrawTextIn(pDC, m_strMarks[kText[anMarks[i]]], rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(255, 255, 255));
  }
}

// ---- bars ----------------------------------------------------------------------------------
namespace {

// Set-up ('A', 'B') and change ('F', 'f', 'R', 'r') segments: outlined box, word-wrapped
// text inside, optional result and confirmation marks.
void ResGanttDrawSetupSegment(CQResGanttV& v, CDC* pDC, CQResourceLst* pBar, const QVResSegment& seg,
                              const ResGanttDrawTools& tools, bool bPaint) {
  const char k = seg.chKind;
  const bool bSetup = k == 'A' || k == 'B';
  // 'B', 'F' and 'f' are treated as lying before the production part, 'A', 'R' and 'r' as lying
  // after it. This chooses the colour and is passed on to the text converter.
  const bool bFront = k == 'B' || k == 'F' || k == 'f';
  CRect rc(seg.nLeft, seg.nTop, seg.nRight, seg.nBottom);
  if (bSetup) {
    // Set-up boxes are lower than the bar: a height of 40 loses 5 pixels above and below and
    // becomes 30.
    const int d = rc.Height() / 8;
    rc.top += d;
    rc.bottom -= d;
  }
  // How m_nSelect maps to frames: set-up segments are framed for any non-zero value, change
  // segments for 2, 3 and 5, production segments for 1, 2, 4 and 5. So 3 frames the change
  // segments but not the production ones, and 1 does the reverse.
  const bool bFramed = bSetup ? pBar->m_nSelect != 0
                              : pBar->m_nSelect == 2 || pBar->m_nSelect == 3 || pBar->m_nSelect == 5;
  COLORREF cr;
  // Set-up segments take the configured before or after colour. Change segments do so only when
  // nDanColorSel is set, and otherwise take the bar's own colour.
  if (bSetup) cr = k == 'B' ? v.ViewSettings().crBfDan : v.ViewSettings().crAfDan;
  else if (v.ViewSettings().nDanColorSel != 0) cr = bFront ? v.ViewSettings().crBfDan : v.ViewSettings().crAfDan;
  else cr = pBar->m_crColor;
  if (!bFramed) cr = v.PaleColor(pBar, cr);
  if (!bPaint) return;
  CString strText;
  if (!v.ViewSettings().strDBarFmt.IsEmpty()) {
    CData2Str conv;
    const _item* pItem = NULL;
    if (tools.bSource && tools.src.pItems != NULL && pBar->m_pJob != NULL) {
      void* p = NULL;
      // pItem stays NULL when the item code is not found, and the converter is then called without
      // an item record.
      if (tools.src.pItems->Lookup(QVFieldString<CString>(pBar->m_pJob->ITEMCODE, sizeof(pBar->m_pJob->ITEMCODE)), p))
        pItem = static_cast<const _item*>(p);
    }
    conv.ConvertFieldText(strText, NULL, v.ViewSettings().strDBarFmt, v.MasterKeys(), pBar->m_pResource, pBar->m_pJob,
                          pBar->m_pOrder, pBar->m_pResult, pBar->m_pLot, pBar->m_pAssign, bFront ? TRUE : FALSE,
                          v.ViewSettings().strBfDanStr, v.ViewSettings().strAfDanStr, pItem);
  }
  // Set-up segments fall back to the fixed before or after text when the format gives nothing;
  // change segments stay blank.
  if (strText.IsEmpty() && bSetup) strText = k == 'B' ? v.ViewSettings().strBfDanStr : v.ViewSettings().strAfDanStr;
  // Shrinks rc, so the box, the text and the marks below all end up inside the frame.
  if (bFramed) v.DrawSelectedFrame(pDC, rc);
  CBrush br(cr);
  CBrush* pOldBrush = pDC->SelectObject(&br);
  CPen* pOldPen = pDC->SelectObject(const_cast<CPen*>(&tools.penBlack));
  pDC->Rectangle(&rc);
  pDC->SelectObject(pOldBrush);
  rc.DeflateRect(1, 1);
  ResGanttDrawTextIn(pDC, strText, rc, DT_WORDBREAK, CQResGanttV::ContrastColor(cr, 0));
  // Needs both settings. Progress is passed as FALSE, so only the status square appears in the
  // lower third, without fill or percentage.
  if (v.ViewSettings().nDanResultDisp == 1 && v.ViewSettings().nBarRsltDsp == 1) {
    CRect rcResult = rc;
    rcResult.top = rc.bottom - rc.Height() / 3;
    v.DrawResultMark(pDC, pBar, rcResult, FALSE, bFramed ? TRUE : FALSE, cr);
  }
  if (v.ViewSettings().nDanConfirmDisp == 1) v.DrawConfirmMarks(pDC, pBar, rc, bFramed ? TRUE : FALSE);
  // The black pen stays selected until here because DrawConfirmMarks outlines its boxes with
  // whatever pen is current.
  pDC->SelectObject(pOldPen);
}

// A lot without an end limit (EST of 0) is not late, and one that ends exactly at EST is still on
// time.
bool ResGanttDrawIsLate(const CQResourceLst* pBar) {
  return pBar->m_pLot != NULL && pBar->m_pLot->EST > 0 && pBar->m_pLot->LOTENDDATETIME > pBar->m_pLot->EST;
}

// Production segments (and every other kind): body, result area, text, marks.
void ResGanttDrawProductionSegment(CQResGanttV& v, CDC* pDC, CQResourceLst* pBar, const QVResSegment& seg,
                                   const ResGanttDrawTools& tools, CRect& rcFirstText, bool bPaint) {
  const int s = pBar->m_nSelect;
  const bool bFramed = s == 1 || s == 2 || s == 4 || s == 5;
  COLORREF crFill = bFramed ? pBar->m_crColor : v.PaleColor(pBar, pBar->m_crColor);
  const bool bLate = ResGanttDrawIsLate(pBar);
  CRect rc(seg.nLeft, seg.nTop, seg.nRight, seg.nBottom);
  if (!bPaint) {
    // Out of the clip box: only the text rectangle the later pieces of the bar may use.
    if (v.ViewSettings().nBarDspMethod == 1 && rcFirstText.IsRectNull()) {
      CRect rcBody = rc;
      // These steps repeat the drawing path below: 4 pixels is what DrawSelectedFrame takes off
      // each side, and the third is the result area. Change both places together, or the text
      // rectangle will depend on the clip box.
      if (bFramed) rcBody.DeflateRect(4, 4);
      if (v.ViewSettings().nBarRsltDsp != 0 && ResGanttDrawIsResultKind(seg.chKind) &&
          v.ViewSettings().nBarRsltBarDsp == 0)
        rcBody.bottom -= rcBody.Height() / 3;
      rcFirstText = rcBody;
    }
    return;
  }
  // The pen outlines the body and the result area alike, so a late lot shows the delay line around
  // both.
  CPen* pOldPen = pDC->SelectObject(bLate ? const_cast<CPen*>(&tools.penDelay) : const_cast<CPen*>(&tools.penBlack));
  CBrush br(crFill);
  CBrush* pOldBrush = pDC->SelectObject(&br);
  if (bFramed) {
    v.DrawSelectedFrame(pDC, rc);
    pDC->Rectangle(&rc);
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcInner, pBar->m_crColor);
  } else {
    pDC->Rectangle(&rc);
  }
  CRect rcBody = rc;
  CRect rcResult;
  const bool bResultKind = ResGanttDrawIsResultKind(seg.chKind);
  const bool bResultArea = v.ViewSettings().nBarRsltDsp != 0 && bResultKind;
  if (bResultArea) {
    rcResult = rc;
    rcResult.top = rc.bottom - rc.Height() / 3;
    // With this setting at 0 the result area is a box of its own and the body ends above it: a
    // height of 30 splits into 20 for the body and 10 for the result. Otherwise the mark is laid
    // over the body, which keeps its full height.
    if (v.ViewSettings().nBarRsltBarDsp == 0) {
      pDC->Rectangle(&rcResult);
      rcBody.bottom = rcResult.top;
    }
  }
  // Text rectangle: this segment's body, or the first drawn segment's with the one-text rule.
  CRect rcText = rcBody;
  bool bText = true;
  if (v.ViewSettings().nBarDspMethod == 1) {
    // An all-zero rectangle means that no segment of this bar has claimed the text yet.
    // DrawRowBars resets it for each bar, so the first segment to arrive writes the text and the
    // later ones do not.
    if (rcFirstText.IsRectNull()) rcFirstText = rcBody;
    else bText = false;
    rcText = rcFirstText;
  }
  rcText.DeflateRect(2, 2);
  // Widened to the right for short segments, so the text may run past the end of the bar.
  if (rcText.Width() < v.ViewSettings().nBarMinWidth) rcText.right = rcText.left + v.ViewSettings().nBarMinWidth;
  if (bText && rcText.Height() > 6 && rcText.Width() > 5 && !pBar->m_strText.IsEmpty()) {
    const COLORREF crContrast = CQResGanttV::ContrastColor(crFill, v.ViewSettings().nForeColorFlag);
    if (!bLate) {
      ResGanttDrawTextIn(pDC, pBar->m_strText, rcText, DT_WORDBREAK, crContrast);
    } else {
      // nDelayFontHighlight 0 draws both texts, 1 only the coloured one, 2 only the contrast one
      // moved by a pixel. The moved text goes first so that the coloured one lies on top and the
      // other looks like a shadow.
      CRect rcShift = rcText;
      rcShift.OffsetRect(1, 1);
      if (v.ViewSettings().nDelayFontHighlight == 0 || v.ViewSettings().nDelayFontHighlight == 2)
        ResGanttDrawTextIn(pDC, pBar->m_strText, rcShift, DT_WORDBREAK, crContrast);
      if (v.ViewSettings().nDelayFontHighlight == 0 || v.ViewSettings().nDelayFontHighlight == 1)
        ResGanttDrawTextIn(pDC, pBar->m_strText, rcText, DT_WORDBREAK, v.ViewSettings().crDelayFont);
    }
  }
  if (bResultArea && rcResult.Height() > 2 && rcResult.Width() > 2)
    v.DrawResultMark(pDC, pBar, rcResult, v.ViewSettings().nBarRsltBarDsp == 0 ? TRUE : FALSE, bFramed ? TRUE : FALSE,
                     crFill);
  if (rcBody.Height() > 10 && bResultKind) v.DrawConfirmMarks(pDC, pBar, rcBody, bFramed ? TRUE : FALSE);
  if (pBar->m_pJob != NULL && pBar->m_pJob->EXTEND[0] != '\0' && rcBody.Width() > 5 && rcBody.Height() > 5) {
    // Leg of the corner triangle, at most 6 pixels and less than the body in both directions. A
    // body 6 wide and 20 high gives 5; one 30 wide and 6 high gives 5 as well.
    int n = rcBody.Width() > 6 ? 6 : rcBody.Width() - 1;
    n = std::min(n, rcBody.Height() - 1);
    POINT apt[3] = {{rcBody.right - n - 1, rcBody.top}, {rcBody.right - 1, rcBody.top}, {rcBody.right - 1, rcBody.top + n}};
    // The triangle follows the text colour: light where the fill calls for white text, blue where
    // it calls for dark text, so it stands out from the bar.
    const bool bWhiteText = CQResGanttV::ContrastColor(crFill, v.ViewSettings().nForeColorFlag) == RGB(255, 255, 255);
    CBrush brMark(bWhiteText ? RGB(0x80, 0xFF, 0xFF) : RGB(0, 0, 255));
    pDC->SelectObject(&brMark);
    pDC->SelectObject(const_cast<CPen*>(&tools.penBlack));
    pDC->Polygon(apt, 3);
  }
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

}  // namespace

void CQResGanttV::DrawRowBars(CDC* pDC, CQResGanttObj* pRow, const QVResGanttBand& band) {
  // The tools of the running paint (OnDrawTopLeftBottomRight sets them up).
  if (m_paint.pTools == nullptr) return;
  const ResGanttDrawTools& tools = *static_cast<const ResGanttDrawTools*>(m_paint.pTools);
  const CRect& rcClip = m_paint.rcClip;
  // The 3 pixels above the band belong to the test because the overflow strip is drawn there.
  const bool bRowPaint = band.nTop - 3 < rcClip.bottom && band.nTop + band.nHeight >= rcClip.top;
  const double dScale = band.dScale;
  const int nBandTop = band.nTop;
  // First sweep: overflow strips and the connectors between a job's pieces.
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst* pBar = &pRow->m_pBars[b];
    if (!ResGanttDrawOverlaps(pBar->m_tmStart, pBar->m_tmEnd, band)) continue;
    // Reads the bar's stored left and right edges, so EnsureRowGeometry must have run for this row
    // first. Bars outside the clip box still go through the loop: their segment rectangles and
    // drawn flags are updated without any drawing.
    const bool bPaint = bRowPaint && pBar->m_nLeft <= rcClip.right && pBar->m_nRight >= rcClip.left;
    CPen pen;
    CPen* pOldPen = NULL;
    if (bPaint) {
      pen.CreatePen(PS_SOLID, 2, pBar->m_crColor);
      pOldPen = pDC->SelectObject(&pen);
    }
    const QVResSegment* pPrev = NULL;
    for (int i = 0; i < pBar->GetSegmentCount(); ++i) {
      QVResSegment& seg = *pBar->GetSegment(i);
      if (!ResGanttDrawOverlaps(seg.tmStart, seg.tmEnd, band)) continue;
      CQResourceLst::LayoutSegment(seg, band);
      // Cut off when the segment starts at or above the capacity, or when its top passes it by
      // more than a small tolerance for rounding. With a capacity of 1, level 0 and height 1 stay
      // visible; level 0.5 and height 1 reach 1.5 and get the strip.
      if (m_bHideAbove && (!(seg.dDispLevel < dScale) || dScale + 0.000005 < seg.dDispLevel + seg.dHeight)) {
        if (bPaint) pDC->FillSolidRect(seg.nLeft, nBandTop - 3, seg.nRight - seg.nLeft, 3, kResGanttDrawRed);
        // The stored rectangle is pulled down to the band's top edge, so it does not reach into
        // the row above.
        if (seg.nBottom < nBandTop) seg.nBottom = nBandTop;
        seg.nTop = nBandTop;
        continue;
      }
      ResGanttDrawMarkDrawn(m_paint, pBar);
      // Joins the last piece that was not cut off to this one, a third of the height up from the
      // bottom: a piece from 100 to 130 is met at 120. Cut-off pieces leave pPrev alone and are
      // bridged by the line.
      if (pPrev != NULL && bPaint) {
        pDC->MoveTo(pPrev->nRight, pPrev->nBottom - (pPrev->nBottom - pPrev->nTop) / 3);
        pDC->LineTo(seg.nLeft, seg.nBottom - (seg.nBottom - seg.nTop) / 3);
      }
      pPrev = &seg;
    }
    if (pOldPen != NULL) pDC->SelectObject(pOldPen);
  }
  // Second sweep: the bodies.
  for (int b = 0; b < pRow->m_nBars; ++b) {
    // Separate from the first sweep so that the bodies of the whole row are painted over the
    // connectors, including those of neighbouring bars.
    CQResourceLst* pBar = &pRow->m_pBars[b];
    if (!ResGanttDrawOverlaps(pBar->m_tmStart, pBar->m_tmEnd, band)) continue;
    const bool bPaint = bRowPaint && pBar->m_nLeft <= rcClip.right && pBar->m_nRight >= rcClip.left;
    CRect rcFirstText(0, 0, 0, 0);
    for (int i = 0; i < pBar->GetSegmentCount(); ++i) {
      QVResSegment& seg = *pBar->GetSegment(i);
      if (!ResGanttDrawOverlaps(seg.tmStart, seg.tmEnd, band)) continue;
      CQResourceLst::LayoutSegment(seg, band);
      if (m_bHideAbove && (dScale < seg.dDispLevel + seg.dHeight || !(dScale > seg.dDispLevel))) {
        if (seg.nBottom < nBandTop) seg.nBottom = nBandTop;
        seg.nTop = nBandTop;
        continue;
      }
      // Hidden bars keep their place as a flat grey block without outline, text or marks.
      if (pBar->m_bHidden) {
        if (bPaint) pDC->FillSolidRect(seg.nLeft, seg.nTop, seg.nRight - seg.nLeft, seg.nBottom - seg.nTop, kResGanttDrawHiddenFill);
        continue;
      }
      switch (seg.chKind) {
        case 'A': case 'B': case 'F': case 'f': case 'R': case 'r':
          ResGanttDrawSetupSegment(*this, pDC, pBar, seg, tools, bPaint);
          break;
        default:
          ResGanttDrawProductionSegment(*this, pDC, pBar, seg, tools, rcFirstText, bPaint);
          break;
      }
    }
  }
}

// ---- the paint -----------------------------------------------------------------------------
void CQResGanttV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CString strTrace;
  strTrace.Format("CQResGanttV::OnDrawTopLeftBottomRight T%u L%u B%u R%u", static_cast<unsigned>(nFromRow),
                  static_cast<unsigned>(nFromCol), static_cast<unsigned>(nToRow), static_cast<unsigned>(nToCol));
  ResGanttDrawTrace(strTrace);
  // The base class paints the cells first; everything below goes on top of them.
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  if (pDC == NULL || GetRowCount() < 2 || m_pPopup != NULL) return;
  // Done before the early returns that follow, so when the view has no rows or time columns to
  // show, no bar keeps a drawn flag from the previous paint.
  ResGanttDrawClearDrawn(*this, m_paint);
  QVResPaintCache& c = m_paint;

  // Visible area: rows, time columns, period, drawing rectangle.
  const DWORD nRowCount = GetRowCount();
  const DWORD nTop = GetTopRow();
  const DWORD nLast = std::min(GetLastVisibleRow(), nRowCount);
  if (nTop <= 1 || nLast <= 1 || nLast < nTop) return;
  const DWORD nLeftCol = GetLeftCol();
  const DWORD nRightCol = std::min(GetLastVisibleCol(), GetColCount());
  if (nRightCol <= QVGANTT_FROZEN_COLS || nLeftCol < QVGANTT_FIRST_TIME_COL || m_nColCount <= 0) return;
  // Turns a grid column into an index into m_cols: the first column after the frozen ones becomes
  // 0.
  const int nLeftTime = static_cast<int>(nLeftCol) - QVGANTT_FROZEN_COLS - 1;
  const int nRightTime = std::min(static_cast<int>(nRightCol) - QVGANTT_FROZEN_COLS - 1, m_nColCount - 1);
  if (nRightTime < nLeftTime) return;
  const QVGanttTime tmVisStart = m_cols[nLeftTime].tmStart;
  // m_cols holds start times, so the end of the period is the last visible column's start plus one
  // step.
  const QVGanttTime tmVisEnd = m_cols[nRightTime].tmStart + m_nStep;
  if (tmVisEnd <= tmVisStart) return;
  const CRect rcCells = CalcRectFromRowCol(nTop, nLeftCol, nLast, nRightCol);
  // The width comes from the number of time columns, so the area ends with the last of them even
  // if the grid has further columns. Columns 3 to 7 at 20 pixels give 100.
  CRect rcDraw(rcCells.left, rcCells.top, rcCells.left + (nRightTime - nLeftTime + 1) * m_scale.nTimeColWidth, rcCells.bottom);

  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcDraw);
  // Read after the intersection, so the clip box lies within the drawing rectangle and the row and
  // bar tests can rely on it alone.
  pDC->GetClipBox(&c.rcClip);
  c.rcDraw = rcDraw;
  c.base = QVResGanttBand();
  c.base.nLeftCol = nLeftTime;
  c.base.nBaseX = rcDraw.left;
  c.base.nColCount = m_nColCount;
  // A plain pointer into m_cols. c.base is kept after the paint for EnsureRowGeometry and
  // EnsureBarGeometry, so m_cols must not be reallocated while they can still use it.
  c.base.pCols = m_cols.data();
  c.base.nStep = m_nStep;
  c.base.tmVisStart = tmVisStart;
  c.base.tmVisEnd = tmVisEnd;
  c.tmChartStart = m_cols[0].tmStart;
  c.tmChartEnd = m_cols[m_nColCount - 1].tmStart + m_nStep;
  c.nTopRow = nTop;
  c.nLastRow = nLast;
  // Row positions of every grid row: rows above the view lie above the drawing rectangle.
  c.aRowTop.assign(static_cast<size_t>(nRowCount) + 1, 0);
  c.aRowHeight.assign(static_cast<size_t>(nRowCount) + 1, 0);
  int y = rcDraw.top;
  for (DWORD r = nTop; r <= nRowCount; ++r) {
    c.aRowTop[r] = y;
    c.aRowHeight[r] = GetRowHeight(r);
    y += c.aRowHeight[r];
  }
  y = rcDraw.top;
  // The test compares before it decrements, so the body runs from nTop - 1 down to the first data
  // row and the unsigned counter cannot wrap. With the view starting at y 50 and rows 20 high, the
  // row just above gets 30 and the next one 10.
  for (DWORD r = nTop; r-- > QVGANTT_FIRST_DATA_ROW;) {
    c.aRowHeight[r] = GetRowHeight(r);
    y -= c.aRowHeight[r];
    c.aRowTop[r] = y;
  }
  ++c.nPaint;
  // When the counter wraps, 0 is skipped: it marks rows that were not laid out and, in the Ensure
  // methods, a view that was not painted yet.
  if (c.nPaint == 0) c.nPaint = 1;
  // Set only after the row positions and the base band are complete, since from here on the Ensure
  // methods use them without checking the cache.
  c.bPainting = true;

  // Tools of this paint.
  ResGanttDrawTools tools;
  tools.penBlack.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  tools.penGrey.CreatePen(PS_SOLID, 0, RGB(128, 128, 128));
  // Width 1 matters: GDI draws dashed and dotted pen styles only at a width of one pixel or less.
  tools.penDelay.CreatePen(m_nDelayLineStyle, 1, m_crDelayLine);
  tools.bSource = GetSource(tools.src);
  // Points to a local object, so it is cleared again before this method returns. DrawRowBars does
  // nothing without it, and DrawConfirmMarks falls back to a local brush.
  c.pTools = &tools;

  CreateBarFont();
  CFont* pOldFont = m_pBarFont != NULL ? pDC->SelectObject(m_pBarFont) : NULL;
  const int nOldFill = pDC->SetPolyFillMode(ALTERNATE);
  CPen* pOldPen = pDC->SelectObject(&tools.penGrey);
  const int nOldBk = pDC->SetBkMode(TRANSPARENT);
  CFont fontWork;
  ResGanttDrawPointFont(fontWork, m_strWorkFontName, m_nWorkFontSize * 10, m_nWorkFontStyle, pDC);
  CFont* pBarFontSel = pDC->SelectObject(&fontWork);
  const COLORREF crOldText = pDC->SetTextColor(m_crWorkFont);

  // Working periods of the visible rows, bucket lines, date lines.
  for (DWORD r = nTop; r <= nLast; ++r) {
    const int nObj = c.aObjOfRow[r];
    if (nObj < 0) break;
    CQResGanttObj* pRow = m_model.Rows()[nObj];
    const QVResGanttBand band = ResGanttDrawBandOf(*this, static_cast<int>(r), pRow);
    // Tests the full row height, not just the band, because the bucket lines run from the top of
    // the row to its bottom.
    if (band.nTop - 5 < c.rcClip.bottom && band.nTop - 5 + c.aRowHeight[r] > c.rcClip.top) {
      DrawWorkPeriods(pDC, pRow, band);
      if (m_nTimeBktEnb != 0 && m_nTmscBktTm != 0) {
        CString strBuckets;
        if (pRow->m_pResource != NULL)
          strBuckets = QVFieldString<CString>(pRow->m_pResource->TIMEBUCKET, sizeof(pRow->m_pResource->TIMEBUCKET));
        // Rows whose resource has no time buckets of its own use the common pattern.
        if (strBuckets.IsEmpty()) strBuckets = m_strPatternSep;
        DrawTimeLines(pDC, rcDraw.left, c.aRowTop[r], c.aRowTop[r] + c.aRowHeight[r], RGB(0, 0, 255), strBuckets,
                      tmVisStart, tmVisEnd);
      }
    }
  }
  // Drawn over the working periods but before the bars, so the bars cover the date lines.
  if (m_set.nTmscSprtTm == 1)
    DrawTimeLines(pDC, rcDraw.left, rcDraw.top, rcDraw.bottom, RGB(255, 0, 0), m_strDateSep, tmVisStart, tmVisEnd);
  pDC->SetTextColor(crOldText);
  // Brings back the font that was selected before the work font, so the bar texts and the mark
  // sizes measured from them use the right one.
  pDC->SelectObject(pBarFontSel);
  pDC->SelectObject(&tools.penBlack);

  // Geometry and bars of the visible rows.
  for (DWORD r = nTop; r <= nLast; ++r) {
    const int nObj = c.aObjOfRow[r];
    if (nObj < 0) continue;
    // Must come before DrawRowBars, which decides from the bars' stored edges whether they meet
    // the clip box.
    EnsureRowGeometry(nObj);
    CQResGanttObj* pRow = m_model.Rows()[nObj];
    DrawRowBars(pDC, pRow, ResGanttDrawBandOf(*this, static_cast<int>(r), pRow));
  }

  // Last, so the lines lie over the bars of every visible row. bPainting is still set, which lets
  // the overlay code ask for the geometry of rows out of view.
  DrawOverlays(pDC, rcDraw);

  pDC->SetBkMode(nOldBk);
  pDC->SetPolyFillMode(nOldFill);
  // Takes the pens in tools out of the device context before tools is destroyed at the end of the
  // method.
  pDC->SelectObject(pOldPen);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  // Also removes the clip rectangle set at the start, so later drawing on this device context is
  // not confined to the chart area.
  pDC->RestoreDC(nSaved);
  c.pTools = nullptr;
  c.bPainting = false;
  ResGanttDrawTrace("CQResGanttV::OnDrawTopLeftBottomRight End");
}
