// CQResGanttModel.cpp - the resource Gantt's board without a window: rows, the text of the
// text columns, the changed-resource list, the lot narrowing, the selection with its lists and
// counters, and the check of the invariants (see CQResGanttModel.h).
#include "CQResGanttModel.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "QVFieldText.h"

namespace {
// The index is the column kind. Slot 0 is NULL, so kind 0 yields no token and GetColumnText falls
// back to the column's own format. KindToken's upper bound of 42 must follow the table's length.
const char* const kResGanttKindTokens[43] = {NULL,   "%RCD", "%PCD", "%RNM", "%PNM", "%RKI", "%RS1", "%RS2", "%RS3",
                                             "%RS4", "%RS5", "%RS6", "%RS7", "%RS8", "%RN1", "%RN2", "%RN3", "%RN4",
                                             "%RN5", "%RN6", "%RN7", "%RN8", "%RI1", "%RA1", "%RI2", "%RA2", "%RI3",
                                             "%RA3", "%RI4", "%RA4", "%RI5", "%RA5", "%RI6", "%RA6", "%RI7", "%RA7",
                                             "%RI8", "%RA8", "%RCM", "%RGC", "%RQI", "%RQA", "%RNO"};

// Column of the toggle table for a segment kind.
int ResGanttSelectColumn(char chKind) {
  // The result is the second index into kTable of NextSelectState. Case matters: 'F' and 'R' share
  // a column with 'S', while 'f' and 'r' share one that excludes 's'.
  switch (chKind) {
    case 'A':
    case 'B':
    case 'M': return 0;
    case 'F':
    case 'R':
    case 'S': return 1;
    case 'f':
    case 'r': return 2;
    case 's': return 3;
    default: return 4;
  }
}

// All four comparisons are strict, so rectangles that only share an edge do not meet: a.right 100
// against nLeft 100 is false. The rectangle must be normalised (left <= right, top <= bottom), or
// a covered segment can be missed.
bool ResGanttSelectMeets(const CRect& a, int nLeft, int nTop, int nRight, int nBottom) {
  return a.left < nRight && nLeft < a.right && a.top < nBottom && nTop < a.bottom;
}

bool ResGanttBarOfRow(const CQResGanttObj* pRow, const CQResourceLst* pBar) {
  return pRow != NULL && pBar >= pRow->m_pBars && pBar < pRow->m_pBars + pRow->m_nBars;
}
}  // namespace

// An empty first byte ends the changed-resource list, so the slots must be zero before the first
// count or look-up.
CQResGanttModel::CQResGanttModel() { memset(m_changedRes, 0, sizeof(m_changedRes)); }

// The model owns its rows, including those handed over through AdoptRow.
CQResGanttModel::~CQResGanttModel() { DestroyRows(); }

// ---- rows ------------------------------------------------------------------------------------
CQResGanttObj* CQResGanttModel::FindRow(LPCSTR pszCode) const {
  if (pszCode == NULL) return NULL;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    if (strcmp(m_rows[i]->GetCode(), pszCode) == 0) return m_rows[i];
  return NULL;
}

LPCSTR CQResGanttModel::KindToken(int nKind) { return nKind >= 1 && nKind <= 42 ? kResGanttKindTokens[nKind] : NULL; }

// Although const, this writes into the row: m_strColText keeps the text behind a type letter,
// while strText comes back without it. An invalid row or column also answers FALSE, just like a
// text that misses the pattern.
BOOL CQResGanttModel::GetColumnText(CQResGanttObj* pRow, int nCol, CString& strText) const {
  strText.Empty();
  if (pRow == NULL || nCol < 1 || nCol > 5) return FALSE;
  LPCSTR pszToken = KindToken(m_settings.nClmnSel[nCol - 1]);
  // With the default kinds {1, 3, 2, 4, 0}, column 2 has kind 3 and takes "%RNM", while column 5
  // has kind 0 and takes strClmFmt[4].
  CString strFormat = pszToken != NULL ? CString(pszToken) : m_settings.strClmFmt[nCol - 1];
  int nKind = QVTK_NONE;
  CData2Str conv;
  conv.ConvertFieldText(strText, &nKind, strFormat, m_settings.pMasterKeys, pRow->m_pResource, pRow->m_pFirstJob, NULL,
                        NULL, NULL, NULL, FALSE, NULL, NULL, NULL);
  char chType = nKind == QVTK_INTEGER ? 'L' : nKind == QVTK_NUMBER ? 'D' : nKind == QVTK_DATETIME ? 'T' : 'C';
  pRow->m_strColText[nCol - 1] = CString(chType) + strText;
  return MatchWildcard(m_settings.strClmFind[nCol - 1], strText) ? TRUE : FALSE;
}

// ---- changed-resource list -------------------------------------------------------------------
void CQResGanttModel::ClearChangedResources() {
  // Zeroing every slot, not just the first, matters because AddChangedResource copies codes
  // without their terminator.
  memset(m_changedRes, 0, sizeof(m_changedRes));
  m_bBufferOverflow = FALSE;
}

BOOL CQResGanttModel::AddChangedResource(LPCSTR pszCode) {
  // Nothing to add counts as success, and the duplicate test comes before the room test: a code
  // already listed in a full list does not raise the overflow.
  if (pszCode == NULL || *pszCode == '\0' || IsChangedResource(pszCode)) return TRUE;
  int n = GetChangedResourceCount();
  if (n >= QVRESGANTT_BUFFER_SLOTS) {
    // More codes than slots: the next build is a full one.
    m_bBufferOverflow = TRUE;
    return FALSE;
  }
  // At most 16 bytes are copied; the terminator is the zero already in the slot.
  memcpy(m_changedRes[n], pszCode, strnlen(pszCode, QVRESGANTT_CODE_LEN - 1));
  return TRUE;
}

int CQResGanttModel::GetChangedResourceCount() const {
  int n = 0;
  while (n < QVRESGANTT_BUFFER_SLOTS && m_changedRes[n][0] != '\0') ++n;
  return n;
}

BOOL CQResGanttModel::IsChangedResource(LPCSTR pszCode) const {
  // The scan stops at the first empty slot, so the list must have no gaps. pszCode must not be
  // NULL here; AddChangedResource tests that before it calls.
  for (int i = 0; i < QVRESGANTT_BUFFER_SLOTS && m_changedRes[i][0] != '\0'; ++i)
    if (strncmp(m_changedRes[i], pszCode, QVRESGANTT_CODE_LEN) == 0) return TRUE;
  return FALSE;
}

BOOL CQResGanttModel::TakeEngineResultCodes(const CStringList& codes, unsigned nStamp) {
  // The old list goes even when the stamp is unchanged, so a second call with the same stamp
  // leaves it empty and answers FALSE. The stamp is compared for difference only, and since the
  // stored one starts at 0, a first call with stamp 0 also counts as nothing new.
  ClearChangedResources();
  const BOOL bNew = nStamp != m_nResultStampRead;
  m_nResultStampRead = nStamp;
  if (!bNew) return FALSE;
  POSITION pos = codes.GetHeadPosition();
  while (pos != NULL) AddChangedResource(codes.GetNext(pos));
  return GetChangedResourceCount() > 0;
}

// ---- lot selection ---------------------------------------------------------------------------
BOOL CQResGanttModel::ToggleLotSelection() {
  if (!m_mapLotSel.IsEmpty()) {
    m_mapLotSel.RemoveAll();
    return TRUE;
  }
  if (m_selBars.GetSize() == 0) return FALSE;
  // MFC allows the table size to be set only while the map is empty, which the branch above
  // guarantees. Ten selected bars give 21 buckets.
  m_mapLotSel.InitHashTable(static_cast<UINT>(2 * m_selBars.GetSize()) + 1);
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const _job* pJob = m_selBars[i]->m_pJob;
    if (pJob == NULL) continue;
    CString strKey;
    // The map serves as a set: the value is NULL and only the key counts, so several bars of one
    // lot leave one entry. Any look-up must build its key in this same form.
    strKey.Format("%s@%d", (LPCSTR)QVFieldString<CString>(pJob->LOTCODE, 17), pJob->LOTNUMBER);
    m_mapLotSel.SetAt(strKey, NULL);
  }
  return TRUE;
}

// ---- selection -------------------------------------------------------------------------------
int CQResGanttModel::NextSelectState(int nState, char chKind) {
  // Rows are the present state, columns come from ResGanttSelectColumn. State 3 with an 's'
  // segment gives 5 (both kinds); an 'f' segment then gives 4, since only the 'f' part is switched
  // off. States 1 and 2 go back to 0 on any segment, and states 3 to 5 ignore segments of columns
  // 0, 1 and 4.
  static const int kTable[6][5] = {
      {1, 2, 3, 4, 0},  // 0
      {0, 0, 0, 0, 0},  // 1
      {0, 0, 0, 0, 0},  // 2
      {3, 3, 0, 5, 3},  // 3
      {4, 4, 5, 0, 4},  // 4
      {5, 5, 4, 3, 5},  // 5
  };
  if (nState < 0 || nState > 5) return 0;
  return kTable[nState][ResGanttSelectColumn(chKind)];
}

int CQResGanttModel::SelectStateOfKind(char chKind) { return NextSelectState(0, chKind); }

void CQResGanttModel::ToggleBar(CQResourceLst* pBar, const QVResSegment* pSeg) {
  if (pBar == NULL) return;
  // Without a segment the kind is '\0', which falls into the last column: it clears states 1 and 2
  // and keeps the others. Only the mark changes, so the caller has to bring the lists and counters
  // up to date.
  pBar->m_nSelect = NextSelectState(pBar->m_nSelect, pSeg != NULL ? pSeg->chKind : '\0');
}

// Visiting rows and then each row's bar block gives the order M3 asks for. The stamp changes on
// every call, even when the same bars are found again.
void CQResGanttModel::CollectSelection(BOOL bNormalise) {
  // The lists keep their room when emptied: they grow only past the largest selection yet.
  EmptySelectionLists();
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_nSelect == 0) continue;
      m_selBars.Add(pBar);
      m_selRows.Add(pRow);
      if (bNormalise) CountJobConfirm(m_selCounts, pBar->m_pJob);
      else CountConfirmOf(m_selCounts, pBar->m_pJob);
    }
  }
  m_nSelCount = m_selCounts.nSelected;
}

// Marks are not looked at, so a bar marked since the last collection is not counted. The listed
// pointers must still be valid.
void CQResGanttModel::RecountListedSelection() {
  m_selCounts.Reset();
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) CountJobConfirm(m_selCounts, m_selBars[i]->m_pJob);
  m_nSelCount = m_selCounts.nSelected;
  ++m_nSelStamp;
}

// The caller passes bars in row and bar order, none of them listed yet; a bar passed twice would
// be listed and counted twice.
void CQResGanttModel::AddToSelectionLists(const std::vector<std::pair<CQResourceLst*, CQResGanttObj*>>& added) {
  if (added.empty()) return;
  // Both runs are in row and bar order: merged row by row, bars of a row by their place in
  // its block.
  const INT_PTR nOld = m_selBars.GetSize();
  std::vector<std::pair<CQResourceLst*, CQResGanttObj*>> merged;
  merged.reserve(static_cast<size_t>(nOld) + added.size());
  INT_PTR k = 0;
  size_t a = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize() && (k < nOld || a < added.size()); ++i) {
    const CQResGanttObj* pRow = m_rows[i];
    for (;;) {
      const bool bOld = k < nOld && m_selRows[k] == pRow;
      const bool bNew = a < added.size() && added[a].second == pRow;
      if (!bOld && !bNew) break;
      // Bars of one row lie in one block, so comparing addresses compares their places. With bars
      // 1 and 4 listed and bar 2 added, the row comes out as 1, 2, 4.
      if (bOld && (!bNew || m_selBars[k] < added[a].first)) {
        merged.emplace_back(m_selBars[k], m_selRows[k]);
        ++k;
      } else {
        merged.push_back(added[a++]);
      }
    }
  }
  // Entries of no row (none while the lists are current) keep their place at the end.
  for (; k < nOld; ++k) merged.emplace_back(m_selBars[k], m_selRows[k]);
  for (; a < added.size(); ++a) merged.push_back(added[a]);
  m_selBars.Empty();
  m_selRows.Empty();
  for (const auto& entry : merged) {
    m_selBars.Add(entry.first);
    m_selRows.Add(entry.second);
  }
  // The listed bars are already in the counters, so only the added ones are counted.
  for (const auto& entry : added) CountConfirmOf(m_selCounts, entry.first->m_pJob);
  m_nSelCount = m_selCounts.nSelected;
  ++m_nSelStamp;
}

void CQResGanttModel::CountConfirmOf(QVConfirmCounts& c, const _job* pJob) {
  // Only the letter is handed to the count, which leaves the job record as it is; a bar without a
  // job has no letter to rewrite.
  if (pJob != NULL) CountConfirmLetter(c, pJob->FIXEDFLAG[0]);
  else CountJobConfirm(c, NULL);
}

QVConfirmCounts CQResGanttModel::CountConfirmsOf(const CBars& bars) {
  QVConfirmCounts c;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) CountConfirmOf(c, bars[i]->m_pJob);
  return c;
}

void CQResGanttModel::UnmarkAllBars() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->m_nBars; ++b) m_rows[i]->m_pBars[b].m_nSelect = 0;
}

void CQResGanttModel::ClearSelection() {
  UnmarkAllBars();
  EmptySelectionLists();
}

void CQResGanttModel::ClearListedSelection() {
  // Only listed bars are unmarked. A bar marked but not listed would stay marked while the lists
  // become empty, which breaks M3.
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) m_selBars[i]->m_nSelect = 0;
  EmptySelectionLists();
}

void CQResGanttModel::EmptySelectionLists() {
  m_selBars.Empty();
  m_selRows.Empty();
  m_selCounts.Reset();
  m_nSelCount = 0;
  // The stamp must move here too, or a summary kept under the old stamp would still pass as
  // current.
  ++m_nSelStamp;
}

int CQResGanttModel::GetAllowedMoveKind() const { return AllowedMoveKind(m_selCounts); }

// Only the marks change; the caller recounts the selection afterwards. The answer counts toggles,
// so bars that were switched off are included.
int CQResGanttModel::RubberBandSelect(const CRect& rc) {
  int nToggled = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_bHidden || pBar->m_nSegs == 0) continue;
      // The bar's outer rectangle is a cheap first test that spares the walk over its segments.
      if (!ResGanttSelectMeets(rc, pBar->m_nLeft, pBar->m_nTop, pBar->m_nRight, pBar->m_nBottom)) continue;
      for (int s = 0; s < pBar->m_nSegs; ++s) {
        const QVResSegment* pSeg = pBar->GetSegment(s);
        if (ResGanttSelectMeets(rc, pSeg->nLeft, pSeg->nTop, pSeg->nRight, pSeg->nBottom)) {
          ToggleBar(pBar, pSeg);
          ++nToggled;
          // One toggle per bar: with two 'M' segments inside the rectangle, a second toggle would
          // take the bar from 0 to 1 and back to 0.
          break;
        }
      }
    }
  }
  return nToggled;
}

void CQResGanttModel::OrderSelectionByStart(BOOL bDescending) {
  m_selByStart.RemoveAll();
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    CQResourceLst* pBar = m_selBars[i];
    // A bar without a job sorts as time 0, so it comes first in ascending order and last in
    // descending order when the other starts are positive.
    __time64_t t = pBar->m_pJob != NULL ? pBar->m_pJob->JOBSTART : 0;
    INT_PTR nAt = 0;
    for (; nAt < m_selByStart.GetSize(); ++nAt) {
      const _job* pOther = m_selByStart[nAt]->m_pJob;
      __time64_t u = pOther != NULL ? pOther->JOBSTART : 0;
      // The comparison is strict, so bars with equal starts keep their order from the selection
      // list. Starts 30, 10, 20 ascending grow as 30, then 10 30, then 10 20 30.
      if (bDescending ? u < t : u > t) break;
    }
    m_selByStart.InsertAt(nAt, pBar);
  }
}

BOOL CQResGanttModel::GetSelectionSpan(__time64_t& tmStart, __time64_t& tmEnd) const {
  BOOL bAny = FALSE;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const _job* pJob = m_selBars[i]->m_pJob;
    if (pJob == NULL) continue;
    // Start and end are taken independently and may come from different jobs: 8 to 12 and 9 to 17
    // give 8 to 17. Bars without a job are skipped, and when no job is found both outputs stay
    // untouched.
    if (!bAny || pJob->JOBSTART < tmStart) tmStart = pJob->JOBSTART;
    if (!bAny || pJob->JOBEND > tmEnd) tmEnd = pJob->JOBEND;
    bAny = TRUE;
  }
  return bAny;
}

BOOL CQResGanttModel::SelectByResourcesAndPeriod(char chMode, const CStringArray& codes, __time64_t tmFrom,
                                                 __time64_t tmTo) {
  std::unordered_set<std::string> wanted;
  for (INT_PTR i = 0; i < codes.GetSize(); ++i) wanted.insert((LPCSTR)codes[i]);
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    if (wanted.count(pRow->GetCode()) == 0) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      _job* pJob = pBar->m_pJob;
      // Only the job's start decides, and tmTo itself is excluded. A job that starts before tmFrom
      // and runs into the period is left out.
      if (pBar->m_bHidden || pJob == NULL || pJob->JOBSTART < tmFrom || pJob->JOBSTART >= tmTo) continue;
      // The mode may arrive as a number or as a digit character, so both forms are tested.
      if (chMode == 1 || chMode == '1') {
        for (int s = 0; s < pBar->m_nSegs; ++s) {
          // The state is taken as if from an unselected bar, so a bar already selected is not
          // switched off. Segments of an unknown kind give 0 and are passed over.
          int nState = SelectStateOfKind(pBar->GetSegment(s)->chKind);
          if (nState != 0) pBar->m_nSelect = nState;
        }
      } else if (chMode == 0 || chMode == '0') {
        pBar->m_nSelect = 0;
      } else {
        // The |= makes the call for every job; a short-circuiting || would stop setting letters
        // after the first change.
        bChanged |= SetJobConfirm(pJob, ConfirmByModeChar(pJob->FIXEDFLAG[0], chMode));
      }
    }
  }
  // The loop wrote the marks directly, so the lists and counters have to be collected anew.
  RecountSelection();
  return bChanged;
}

// ---- checks ----------------------------------------------------------------------------------
bool CQResGanttModel::ReportBroken(LPCSTR pszWhat) const {
  CString strLine;
  strLine.Format("resource Gantt model: invariant %s broken", pszWhat);
  if (m_pHost != NULL) m_pHost->WritePlanLog(strLine);
  // The constant false lets the macro in CheckInvariants store the result straight into bOk.
  // Without a host the line is simply not written.
  return false;
}

bool CQResGanttModel::CheckInvariants() const {
  // A broken rule does not end the check: bOk turns false and the walk goes on, so one call can
  // report several.
  bool bOk = true;
#define QVRG_INVARIANT(cond, what) \
  do {                             \
    if (!(cond)) {                 \
      QV_CHECK(cond);              \
      bOk = ReportBroken(what);    \
    }                              \
  } while (0)
  // M1, M2: distinct rows; counts inside their blocks; every bar's segments in its row's pool.
  std::unordered_map<const CQResGanttObj*, INT_PTR> rowIndex;
  std::vector<std::pair<UINT_PTR, UINT_PTR>> blocks;
  size_t nMarked = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const CQResGanttObj* pRow = m_rows[i];
    // The index also records each row's position, which the order check of the selection lists
    // needs further down.
    QVRG_INVARIANT(pRow != NULL && rowIndex.emplace(pRow, i).second, "M1 (a null or repeated row)");
    if (pRow == NULL) continue;
    QVRG_INVARIANT(pRow->m_nBars >= 0 && pRow->m_nBars <= pRow->m_nBarsAlloc && pRow->m_nSegs >= 0 &&
                       pRow->m_nSegs <= pRow->m_nSegsAlloc,
                   "M2 (a count outside its block)");
    // The range covers the bars in use, not the allocated ones, so a link into the unused tail of
    // a block is found as well.
    blocks.emplace_back(reinterpret_cast<UINT_PTR>(pRow->m_pBars),
                        reinterpret_cast<UINT_PTR>(pRow->m_pBars + pRow->m_nBars));
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      QVRG_INVARIANT(bar.m_nSegs >= 1, "M2 (a bar without a segment)");
      for (int s = 0; s < bar.m_nSegs; ++s) {
        const QVResSegment* pSeg = bar.GetSegment(s);
        QVRG_INVARIANT(pSeg >= pRow->m_pSegs && pSeg < pRow->m_pSegs + pRow->m_nSegs,
                       "M2 (a segment outside its row's pool)");
      }
      if (bar.m_nSelect != 0) ++nMarked;
    }
  }
  // M3: the selection lists.
  QVRG_INVARIANT(m_selBars.GetSize() == m_selRows.GetSize(), "M3 (bar and row lists of different lengths)");
  QVRG_INVARIANT(static_cast<size_t>(m_selBars.GetSize()) == nMarked, "M3 (marked bars not as listed)");
  QVRG_INVARIANT(m_nSelCount == m_selBars.GetSize() && m_selCounts.nSelected == m_nSelCount,
                 "M3 (the selection count is not the list's length)");
  const CQResourceLst* pLast = NULL;
  INT_PTR nLastRow = -1;
  for (INT_PTR i = 0; i < m_selBars.GetSize() && i < m_selRows.GetSize(); ++i) {
    const CQResourceLst* pBar = m_selBars[i];
    QVRG_INVARIANT(ResGanttBarOfRow(m_selRows[i], pBar), "M3 (a listed bar not of its listed row)");
    QVRG_INVARIANT(pBar != NULL && pBar->m_nSelect >= 1 && pBar->m_nSelect <= 5, "M3 (a listed bar not selected)");
    auto it = rowIndex.find(m_selRows[i]);
    const INT_PTR nRow = it != rowIndex.end() ? it->second : -1;
    // The row position must rise, or stay equal while the bar address rises. As both tests are
    // strict, a bar listed twice in a row fails too.
    QVRG_INVARIANT(nRow > nLastRow || (nRow == nLastRow && pBar > pLast), "M3 (the lists out of row and bar order)");
    nLastRow = nRow;
    pLast = pBar;
  }
  // M4: the anchor.
  QVRG_INVARIANT(m_pAnchorBar == NULL || ResGanttBarOfRow(m_pAnchorRow, m_pAnchorBar),
                 "M4 (the anchor bar not of the anchor row)");
  // M5: links into the rows' bars.
  std::sort(blocks.begin(), blocks.end());
  auto inBars = [&](const CQResourceLst* p) {
    const UINT_PTR u = reinterpret_cast<UINT_PTR>(p);
    // The largest second value makes the search land on the first block that starts after u, so
    // the block before it is the only candidate. With blocks 100 to 200 and 300 to 400, address
    // 150 lies below the end 200 and is inside, while 250 is not.
    auto it = std::upper_bound(blocks.begin(), blocks.end(), std::make_pair(u, ~static_cast<UINT_PTR>(0)));
    return it != blocks.begin() && u < (it - 1)->second;
  };
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const CQResGanttObj* pRow = m_rows[i];
    for (int b = 0; pRow != NULL && b < pRow->m_nBars; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      // Links are compared as addresses and not followed, so one into a freed block can be
      // reported without reading it.
      QVRG_INVARIANT((bar.m_pParent == NULL || inBars(bar.m_pParent)) && (bar.m_pChild == NULL || inBars(bar.m_pChild)),
                     "M5 (a link to no bar of the rows)");
    }
  }
  // M8: a bar's key text is its own entry of its row's job index.
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const CQResGanttObj* pRow = m_rows[i];
    for (int b = 0; pRow != NULL && b < pRow->m_nBars; ++b) {
      const LPCSTR pszKey = pRow->m_pBars[b].m_pszJobKey;
      LPCSTR pszHeld = NULL;
      // The second comparison is of pointers, not of text: the bar must refer to the very string
      // the row's map holds, and an equal copy elsewhere fails.
      QVRG_INVARIANT(pszKey == NULL || (pRow->m_mapJob.LookupKey(pszKey, pszHeld) && pszHeld == pszKey),
                     "M8 (a bar's key text not its row's own)");
    }
  }
  // M6: the changed-resource list.
  std::unordered_set<std::string> codes;
  for (int i = 0; i < QVRESGANTT_BUFFER_SLOTS && m_changedRes[i][0] != '\0'; ++i) {
    // A length of 17 means that no terminator was found in the slot. The engine can write this
    // buffer directly through EngineChangedBuffer, bypassing the limits of AddChangedResource.
    const size_t n = strnlen(m_changedRes[i], QVRESGANTT_CODE_LEN);
    QVRG_INVARIANT(n < QVRESGANTT_CODE_LEN, "M6 (a listed code not ended in its slot)");
    QVRG_INVARIANT(codes.insert(std::string(m_changedRes[i], n)).second, "M6 (a code listed twice)");
  }
#undef QVRG_INVARIANT
  return bOk;
}
