// CQLotGanttModel.cpp - rows, the selection with its lists and counters, navigation by code
// and lot, the confirm commands and the invariant check of the lot Gantt's model.
#include "CQLotGanttModel.h"

#include <string.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "CData2Str.h"
#include "QVFieldText.h"

// Keeps the lot board's selection and confirm letters, with each bar's m_bSelected flag as the
// source from which the bar list, the row list and the counters are rebuilt. The selection methods
// write flags first and then rebuild, mostly through RecountSelection; SelectJobsByCode can
// rebuild from the affected rows alone. The confirm commands write letters into the job records
// behind the bars, tell the host, and recount because the counters depend on those letters. Rows
// are reached through the key map, so a job's lot code and number lead straight to its row.
// CheckInvariants derives the same facts again from rows, bars and piece index and logs what
// disagrees.
CQLotGanttModel::CQLotGanttModel() { memset(m_changed, 0, sizeof m_changed); }

CQLotGanttModel::~CQLotGanttModel() { DestroyRows(); }

// A NULL key gives NULL without touching the map, so callers may pass an unchecked key.
CQLotGanttObj* CQLotGanttModel::FindRow(LPCSTR pszKey) const {
  void* p = NULL;
  return pszKey != NULL && m_rowByKey.Lookup(pszKey, p) ? static_cast<CQLotGanttObj*>(p) : NULL;
}

// The row's own note of its place is trusted only when the list holds that very row there; a row
// whose note is out of step gives -1 instead of a neighbour's index. The pointer is read, so the
// row must still exist.
int CQLotGanttModel::RowIndex(const CQLotGanttObj* pRow) const {
  if (pRow == NULL || pRow->m_nRowAt < 0 || pRow->m_nRowAt >= m_rows.GetSize() || m_rows[pRow->m_nRowAt] != pRow)
    return -1;
  return pRow->m_nRowAt;
}

// The lot of the bar's job gives the key, so this costs one map lookup instead of a walk over the
// rows. The IndexOf test then rejects a bar whose job names a lot but which that lot's row does
// not hold.
CQLotGanttObj* CQLotGanttModel::RowOfBar(const CQResourceBarList* pBar) const {
  if (pBar == NULL || pBar->m_pJob == NULL) return NULL;
  CQLotGanttObj* pRow = FindRow(CQLotGanttObj::MakeKey(
      QVFieldString<CString>(pBar->m_pJob->LOTCODE, sizeof pBar->m_pJob->LOTCODE), pBar->m_pJob->LOTNUMBER));
  return pRow != NULL && pRow->IndexOf(pBar) >= 0 ? pRow : NULL;
}

// ---- selection -------------------------------------------------------------------------------
void CQLotGanttModel::RecountSelection() {
  // Everything is emptied first because ListSelectedBarsOf only appends and adds to the counters;
  // a second pass without this would count each bar twice.
  m_selBars.Empty();
  m_selRows.Empty();
  m_counts.Reset();
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) ListSelectedBarsOf(m_rows[i]);
  // Only the bar list is sorted, here by ascending end time. Afterwards m_selBars[i] and
  // m_selRows[i] need not belong together: take a listed bar's row from RowOfBar, not from the
  // same index.
  SortSelection(FALSE);
}

// The row is added once per selected bar, so a row with three selected bars stands three times in
// m_selRows and the two lists stay equally long.
void CQLotGanttModel::ListSelectedBarsOf(CQLotGanttObj* pRow) {
  for (int b = 0; b < pRow->BarCount(); ++b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    if (!pBar->m_bSelected) continue;
    m_selBars.Add(pBar);
    m_selRows.Add(pRow);
    CountJobConfirm(m_counts, pBar->m_pJob);
  }
}

// A stable insertion sort of the selected bars (the row list stays in walk order).
void CQLotGanttModel::SortSelection(BOOL bByStartDescending) {
  const INT_PTR n = m_selBars.GetSize();
  for (INT_PTR i = 1; i < n; ++i) {
    CQResourceBarList* p = m_selBars[i];
    INT_PTR j = i;
    // Both comparisons are strict, so bars with equal times keep their order. Ends 30, 10, 20
    // sorted ascending: 10 moves before 30, then 20 passes 30 and stops behind 10, giving 10, 20,
    // 30.
    while (j > 0 &&
           (bByStartDescending ? m_selBars[j - 1]->m_tmStart < p->m_tmStart : m_selBars[j - 1]->m_tmEnd > p->m_tmEnd)) {
      m_selBars[j] = m_selBars[j - 1];
      --j;
    }
    m_selBars[j] = p;
  }
}

void CQLotGanttModel::DeselectAll() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
  RecountSelection();
}

// Going from last to first lets the later bar of the row win where two overlap. The rectangle is
// the quick test; PieceHolds then decides, since a bar's rectangle may also span the gaps between
// its pieces.
CQResourceBarList* CQLotGanttModel::HitBar(CQLotGanttObj* pRow, CPoint pt) const {
  if (pRow == NULL) return NULL;
  for (int b = pRow->BarCount() - 1; b >= 0; --b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    if (pBar->m_bDrawn && ::PtInRect(&pBar->m_rc, pt) && pBar->PieceHolds(pt)) return pBar;
  }
  return NULL;
}

// Where both marks cover the point the due mark wins, as it is tested first. With mark dragging
// off no mark is ever hit, so PressSelect treats a press there as one on empty ground.
int CQLotGanttModel::HitMark(const CQLotGanttObj* pRow, CPoint pt) const {
  if (pRow == NULL || m_set.nMarkDrag != 1) return QVLOT_MARK_NONE;
  if (::PtInRect(&pRow->m_rcDueMark, pt)) return QVLOT_MARK_DUE;
  if (::PtInRect(&pRow->m_rcEstMark, pt)) return QVLOT_MARK_EST;
  return QVLOT_MARK_NONE;
}

// Ctrl flips the hovered bar alone, and Ctrl on empty ground changes nothing and starts no band. A
// plain press on a bar that is already selected leaves the whole selection standing, so several
// bars can be dragged together; on an unselected bar it selects just that one.
BOOL CQLotGanttModel::PressSelect(CQResourceBarList* pHover, int nHoverMark, BOOL bCtrl) {
  BOOL bBand = FALSE;
  if (bCtrl) {
    if (pHover != NULL) pHover->m_bSelected = pHover->m_bSelected ? 0 : 1;
  } else if (pHover != NULL) {
    if (!pHover->m_bSelected) {
      for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
        for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
      pHover->m_bSelected = 1;
    }
  } else {
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
      for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
    // A press on a mark still clears the bars but must not start a rubber band, since it may begin
    // a mark drag.
    bBand = nHoverMark == QVLOT_MARK_NONE;
  }
  RecountSelection();
  return bBand;
}

// Flags are only set here, never cleared, so the band adds to what is selected already. The
// returned number counts the bars the band met, including those selected before.
int CQLotGanttModel::RubberBandSelect(const CRect& rcBand) {
  int nSelected = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQLotGanttObj* pRow = m_rows[i];
    if (!pRow->m_bShown) continue;
    for (int b = 0; b < pRow->BarCount(); ++b) {
      CQResourceBarList* pBar = pRow->Bar(b);
      if (!pBar->m_bDrawn) continue;
      CRect r(pBar->m_rc);
      // IntersectRect reports nothing for an empty rectangle, so a bar of no width could not be
      // caught. One more pixel helps: left and right both at 50 become 50 to 51.
      r.right += 1;
      r.top -= 1;
      CRect x;
      if (x.IntersectRect(&r, &rcBand) && pBar->PieceMeets(rcBand, 1)) {
        pBar->m_bSelected = 1;
        ++nSelected;
      }
    }
  }
  RecountSelection();
  return nSelected;
}

// NULL is allowed and leaves nothing selected.
void CQLotGanttModel::SelectOnly(CQResourceBarList* pBar) {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
  if (pBar != NULL) pBar->m_bSelected = 1;
  RecountSelection();
}

// The walk does not stop at the match, because the remaining bars still have to be cleared. When
// no bar has the code, or the code is NULL, the selection ends up empty and *ppRow is set to NULL.
CQResourceBarList* CQLotGanttModel::SelectJob(LPCSTR pszJob, CQLotGanttObj** ppRow) {
  CQResourceBarList* pFound = NULL;
  CQLotGanttObj* pFoundRow = NULL;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) {
      CQResourceBarList* pBar = m_rows[i]->Bar(b);
      pBar->m_bSelected = 0;
      if (pFound == NULL && pszJob != NULL && pBar->m_strJob == pszJob) {
        pFound = pBar;
        pFoundRow = m_rows[i];
      }
    }
  if (pFound != NULL) pFound->m_bSelected = 1;
  RecountSelection();
  if (ppRow != NULL) *ppRow = pFoundRow;
  return pFound;
}

// Several rows may share a lot code with different lot numbers; the first in row order is taken.
// *ppRow is set even when that row has no bar, so a NULL result does not mean that the lot was not
// found.
CQResourceBarList* CQLotGanttModel::LocateLot(LPCSTR pszLotCode, CQLotGanttObj** ppRow) {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
  CQLotGanttObj* pRow = NULL;
  for (INT_PTR i = 0; i < m_rows.GetSize() && pRow == NULL; ++i)
    if (pszLotCode != NULL && m_rows[i]->m_strLotCode == pszLotCode) pRow = m_rows[i];
  CQResourceBarList* pBest = NULL;
  // The strict comparison keeps the first of several bars that start at the same time.
  if (pRow != NULL)
    for (int b = 0; b < pRow->BarCount(); ++b)
      if (pBest == NULL || pRow->Bar(b)->m_tmStart < pBest->m_tmStart) pBest = pRow->Bar(b);
  if (pBest != NULL) pBest->m_bSelected = 1;
  RecountSelection();
  if (ppRow != NULL) *ppRow = pRow;
  return pBest;
}

// Nothing is selected here, so the caller has to do that with the bar returned. The order of the
// rows passed in decides which of several matching lots comes first.
CQResourceBarList* CQLotGanttModel::FindLotBar(LPCSTR pszPattern,
                                               const std::vector<CQLotGanttObj*>& rowsInGridOrder) const {
  for (CQLotGanttObj* pRow : rowsInGridOrder)
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const _job* pJob = pRow->Bar(b)->m_pJob;
      // A job with a child job code is not the last of its lot and is passed over even if its lot
      // matches.
      if (pJob->CHILDJOBCODE[0] != 0) continue;
      if (MatchWildcard(pszPattern, QVFieldString<CString>(pJob->LOTCODE, sizeof pJob->LOTCODE))) return pRow->Bar(b);
    }
  return NULL;
}

void CQLotGanttModel::SelectLotsOfSelection() {
  std::set<std::string> keys;
  // The keys are collected before any flag changes, and the set reduces the row list's repeated
  // entries to one per lot.
  for (INT_PTR i = 0; i < m_selRows.GetSize(); ++i) keys.insert(std::string(m_selRows[i]->Key()));
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    // Hidden rows gain no selected bars, but bars selected there earlier keep their flags.
    if (!m_rows[i]->m_bShown || keys.count(std::string(m_rows[i]->Key())) == 0) continue;
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 1;
  }
  RecountSelection();
}

// The bar of each code is found through its job's lot row: under L3 no other row holds it.
// The listed bars are the only selected ones (L4), so only they are cleared. A code whose bar
// is not found that way, or a long list, takes the walk over every bar.
void CQLotGanttModel::SelectJobsByCode(const CStringArray& codes) {
  // The mark target goes too, so MarkRow() gives NULL and MarkKind() gives 0 after this call.
  m_pMarkRow = NULL;
  m_nMark = 0;
  std::vector<CQResourceBarList*> found;
  QVResGanttSource src;
  // No flag has been touched while this lookup runs, so it can be given up at any code and the
  // full walk starts from an unchanged selection. An empty list with a source at hand passes and
  // simply clears the selection.
  bool bFound = codes.GetSize() <= 64 && m_pHost != NULL && m_pHost->GetSource(src) && src.pJobs != NULL;
  for (INT_PTR c = 0; bFound && c < codes.GetSize(); ++c) {
    void* pv = NULL;
    const _job* pJob = src.pJobs->Lookup(codes[c], pv) ? static_cast<const _job*>(pv) : NULL;
    const CQLotGanttObj* pRow =
        pJob != NULL
            ? FindRow(CQLotGanttObj::MakeKey(QVFieldString<CString>(pJob->LOTCODE, sizeof pJob->LOTCODE), pJob->LOTNUMBER))
            : NULL;
    CQResourceBarList* pBar = pRow != NULL ? pRow->FindBar(codes[c]) : NULL;
    // The bar must point at the very record the source holds now. If the pointers differ, the walk
    // below goes by the code kept in the bar instead.
    bFound = pBar != NULL && pBar->m_pJob == pJob;
    if (bFound) found.push_back(pBar);
  }
  if (!bFound) {
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
      for (int b = 0; b < m_rows[i]->BarCount(); ++b) m_rows[i]->Bar(b)->m_bSelected = 0;
    std::set<std::string> wanted;
    for (INT_PTR c = 0; c < codes.GetSize(); ++c) wanted.insert(std::string(codes[c]));
    // Counting down lets the walk stop once the codes are used up. An unknown or repeated code
    // never uses up its share, so the walk then just runs to the last bar.
    INT_PTR nLeft = codes.GetSize();
    for (INT_PTR i = 0; i < m_rows.GetSize() && nLeft > 0; ++i)
      for (int b = 0; b < m_rows[i]->BarCount() && nLeft > 0; ++b) {
        CQResourceBarList* pBar = m_rows[i]->Bar(b);
        if (wanted.count(std::string(pBar->m_strJob)) != 0) {
          pBar->m_bSelected = 1;
          --nLeft;
        }
      }
    RecountSelection();
    return;
  }
  // This must come before the lists are emptied, as they are the only record here of which flags
  // to clear.
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) m_selBars[i]->m_bSelected = 0;
  m_selBars.Empty();
  m_selRows.Empty();
  m_counts.Reset();
  // The rows of the bars in row order, each walked as the recount walks it.
  std::vector<std::pair<int, CQLotGanttObj*>> rows;
  for (CQResourceBarList* pBar : found) {
    pBar->m_bSelected = 1;
    CQLotGanttObj* pRow = RowOfBar(pBar);
    bool bListed = false;
    // A row must be listed once only, or ListSelectedBarsOf would enter its bars again for each
    // code of the same lot.
    for (const auto& r : rows) bListed = bListed || r.second == pRow;
    if (!bListed) rows.push_back(std::make_pair(RowIndex(pRow), pRow));
  }
  // Sorting by row index restores the walk order that m_selRows has to keep; the codes may arrive
  // in another order.
  std::sort(rows.begin(), rows.end());
  for (const auto& r : rows) ListSelectedBarsOf(r.second);
  SortSelection(FALSE);
}

// Overlap is judged on whole bar rectangles, so a bar lying in the gap between two pieces of
// another counts as well. Bars not drawn are left out.
void CQLotGanttModel::OverlappingBars(const CQResourceBarList* pBar, std::vector<CQResourceBarList*>& out) const {
  out.clear();
  CQLotGanttObj* pRow = RowOfBar(pBar);
  if (pRow == NULL) return;
  for (int b = 0; b < pRow->BarCount(); ++b) {
    CQResourceBarList* p = pRow->Bar(b);
    CRect x;
    // The bar itself is let in by identity, since an empty rectangle does not even intersect
    // itself.
    if (p->m_bDrawn && (p == pBar || x.IntersectRect(&p->m_rc, &pBar->m_rc))) out.push_back(p);
  }
  std::stable_sort(out.begin(), out.end(), [](const CQResourceBarList* a, const CQResourceBarList* b) {
    return a->m_pJob->JOBSTART < b->m_pJob->JOBSTART;
  });
}

BOOL CQLotGanttModel::BarOverlapsAnother(const CQResourceBarList* pBar) const {
  std::vector<CQResourceBarList*> v;
  OverlappingBars(pBar, v);
  // The list includes the asked bar, so a second entry is needed for an overlap.
  return v.size() > 1;
}

// ---- keyboard -------------------------------------------------------------------------------
namespace {

// A bar the keyboard may reach: laid out with a height.
bool LgReachable(const CQResourceBarList* p) { return p->m_rc.bottom > p->m_rc.top; }

}  // namespace

CQResourceBarList* CQLotGanttModel::NavigateKey(UINT nKey, BOOL bShift, const std::vector<CQLotGanttObj*>& rows) {
  // The selected rows in grid order and the top row's selected index range.
  int nTop = -1, nBottom = -1, nFirst = -1, nLast = -1;
  for (size_t r = 0; r < rows.size(); ++r)
    for (int b = 0; b < rows[r]->BarCount(); ++b)
      if (rows[r]->Bar(b)->m_bSelected) {
        // With bars 1 and 3 of row 2 and bar 0 of row 4 selected, this gives nTop 2, nBottom 4,
        // nFirst 1, nLast 3. The index range comes from the top row alone.
        if (nTop < 0) nTop = static_cast<int>(r);
        nBottom = static_cast<int>(r);
        if (nTop == static_cast<int>(r)) {
          if (nFirst < 0) nFirst = b;
          nLast = b;
        }
      }
  CQResourceBarList* pReached = NULL;
  // Bars of these rows outside the index range are deselected, and a range such as 1 to 0 clears a
  // row. Only flags are written, so a recount must follow.
  auto selectRange = [&](int r0, int r1, int b0, int b1) {
    for (int r = r0; r <= r1; ++r)
      for (int b = 0; b < rows[static_cast<size_t>(r)]->BarCount(); ++b)
        rows[static_cast<size_t>(r)]->Bar(b)->m_bSelected = b >= b0 && b <= b1 ? 1 : 0;
  };
  const bool bHorizontal = nKey == VK_LEFT || nKey == VK_RIGHT;
  // Without a selection Left and Right pick the first bar of the first row that has one, while Up
  // and Down do nothing.
  if (nTop < 0) {
    if (!bHorizontal) return NULL;
    for (CQLotGanttObj* pRow : rows)
      if (pRow->BarCount() > 0) {
        pReached = pRow->Bar(0);
        SelectOnly(pReached);
        return pReached;
      }
    return NULL;
  }
  CQLotGanttObj* pTopRow = rows[static_cast<size_t>(nTop)];
  if (bHorizontal && !bShift) {
    const int d = nKey == VK_RIGHT ? 1 : -1;
    // Right starts behind the last selected bar and Left before the first; bars laid out without
    // height are skipped. At the row's end the selection stays as it is.
    for (int b = (d > 0 ? nLast : nFirst) + d; b >= 0 && b < pTopRow->BarCount(); b += d)
      if (LgReachable(pTopRow->Bar(b))) {
        pReached = pTopRow->Bar(b);
        SelectOnly(pReached);
        return pReached;
      }
    return NULL;
  }
  if (bHorizontal) {
    // The left end is fixed and only nLast moves: 1 to 3 becomes 1 to 4 with Right and 1 to 2 with
    // Left. A range of one bar does not shrink further.
    if (nKey == VK_RIGHT && nLast + 1 < pTopRow->BarCount()) ++nLast;
    else if (nKey == VK_LEFT && nLast > nFirst) --nLast;
    else return NULL;
    selectRange(nTop, nBottom, nFirst, nLast);
    RecountSelection();
    pReached = pTopRow->Bar(nLast);
    return pReached;
  }
  if (!bShift) {
    const int d = nKey == VK_DOWN ? 1 : -1;
    for (int r = (d > 0 ? nBottom : nTop) + d; r >= 0 && r < static_cast<int>(rows.size()); r += d) {
      CQLotGanttObj* pRow = rows[static_cast<size_t>(r)];
      if (pRow->BarCount() == 0) continue;
      // The column position is kept by bar index, not by time; a row with too few bars gives its
      // first one.
      pReached = pRow->Bar(nFirst < pRow->BarCount() ? nFirst : 0);
      SelectOnly(pReached);
      return pReached;
    }
    return NULL;
  }
  // Shift with Up takes the lowest selected row out but never the last one left. It returns NULL
  // although the selection changed, as there is no new bar to scroll to.
  if (nKey == VK_UP) {
    if (nBottom == nTop) return NULL;
    selectRange(nBottom, nBottom, 1, 0);
    RecountSelection();
    return NULL;
  }
  for (int r = nBottom + 1; r < static_cast<int>(rows.size()); ++r) {
    CQLotGanttObj* pRow = rows[static_cast<size_t>(r)];
    if (pRow->BarCount() == 0) continue;
    // The next row that has bars takes over the top row's index range, while the rows above keep
    // their flags.
    selectRange(r, r, nFirst, nLast);
    RecountSelection();
    return pRow->Bar(nFirst < pRow->BarCount() ? nFirst : 0);
  }
  return NULL;
}

// ---- confirm commands ------------------------------------------------------------------------
BOOL CQLotGanttModel::ConfirmSelection(BOOL bConfirm) {
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    _job* pJob = m_selBars[i]->m_pJob;
    // The |= always evaluates the call, so every job gets its letter; a short-circuiting || would
    // stop after the first change.
    bChanged |= SetJobConfirm(pJob, ConfirmSelectionChar(pJob->FIXEDFLAG[0], bConfirm));
  }
  if (bChanged && m_pHost != NULL) m_pHost->MarkJobModified();
  // The views are told even when no letter changed, whereas ConfirmAllKinds tells them only after
  // a change.
  if (m_pHost != NULL) m_pHost->NotifyViews(NULL, QVLOT_HINT_NONE);
  // The same bars stay selected, but the counters are taken from the letters just written.
  RecountSelection();
  return bChanged;
}

BOOL CQLotGanttModel::ConfirmAllKinds(BOOL bConfirm) {
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    _job* pJob = m_selBars[i]->m_pJob;
    bChanged |= SetJobConfirm(pJob, ConfirmAllKindsChar(pJob->FIXEDFLAG[0], bConfirm));
  }
  if (bChanged && m_pHost != NULL) {
    m_pHost->MarkJobModified();
    m_pHost->NotifyViews(NULL, QVLOT_HINT_NONE);
  }
  RecountSelection();
  return bChanged;
}

BOOL CQLotGanttModel::ToggleConfirmKind(int nBit) {
  const int nCounter = nBit == QV_CONFIRM_TIME  ? m_counts.nTimeFixed
                       : nBit == QV_CONFIRM_RES ? m_counts.nResourceFixed
                       : nBit == QV_CONFIRM_QTY ? m_counts.nQuantityFixed
                                                : m_counts.nExternal;
  // The toggle is made once, from the counter as it stood before the loop, so all selected jobs
  // are handled alike even when their letters differ. The counters must therefore be current on
  // entry.
  const QVConfirmToggle toggle = MakeConfirmToggle(nBit, nCounter);
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    _job* pJob = m_selBars[i]->m_pJob;
    bChanged |= SetJobConfirm(pJob, ToggleConfirmChar(pJob->FIXEDFLAG[0], toggle, m_set.nExtConfirm != 0));
  }
  if (bChanged && m_pHost != NULL) {
    m_pHost->MarkJobModified();
    m_pHost->NotifyViews(NULL, QVLOT_HINT_NONE);
  }
  RecountSelection();
  return bChanged;
}

// Works on the bars of the shown rows whether selected or not; jobs in rows that are filtered out
// keep their letters.
BOOL CQLotGanttModel::ConfirmAllPlans(BOOL bConfirm) {
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    if (!m_rows[i]->m_bShown) continue;
    for (int b = 0; b < m_rows[i]->BarCount(); ++b) {
      _job* pJob = m_rows[i]->Bar(b)->m_pJob;
      bChanged |= SetJobConfirm(pJob, ConfirmAllPlansChar(pJob->FIXEDFLAG[0], pJob->ASSIGNFLAG[0], bConfirm));
    }
  }
  RecountSelection();
  if (bChanged && m_pHost != NULL) m_pHost->MarkJobModified();
  if (m_pHost != NULL) m_pHost->NotifyViews(NULL, QVLOT_HINT_NONE);
  return bChanged;
}

void CQLotGanttModel::SetJobConfirmState(char chMode, const CStringArray& codes, __time64_t tmFrom, __time64_t tmTo) {
  BOOL bChanged = FALSE;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    if (!m_rows[i]->m_bShown) continue;
    for (INT_PTR c = 0; c < codes.GetSize(); ++c)
      for (int b = 0; b < m_rows[i]->BarCount(); ++b) {
        CQResourceBarList* pBar = m_rows[i]->Bar(b);
        if (strcmp(pBar->m_szRes, codes[c]) != 0) continue;
        // The period is half open: a job starting exactly at tmTo is left out, so adjoining
        // periods do not both take it.
        if (pBar->m_pJob->JOBSTART < tmFrom || pBar->m_pJob->JOBSTART >= tmTo) continue;
        // The mode is compared with the numbers 1 and 0, not with digits: the character '1' has
        // the value 49 and would go to the confirm letter.
        if (chMode == 1) pBar->m_bSelected = 1;
        else if (chMode == 0) pBar->m_bSelected = 0;
        else bChanged |= SetJobConfirm(pBar->m_pJob, ConfirmByModeChar(pBar->m_pJob->FIXEDFLAG[0], chMode));
      }
  }
  // Only a real change of a letter marks the JOB table (a selection alone changes no data).
  if (bChanged && m_pHost != NULL) m_pHost->MarkJobModified();
  RecountSelection();
}

// ---- checks ----------------------------------------------------------------------------------
bool CQLotGanttModel::ReportBroken(LPCSTR pszWhat) const {
  CString strLine;
  strLine.Format("lot Gantt model: invariant %s broken", pszWhat);
  if (m_pHost != NULL) m_pHost->WritePlanLog(strLine);
  // The constant false lets the check macro report and clear its result in one assignment.
  return false;
}

bool CQLotGanttModel::CheckInvariants() const {
  // Only a failed check assigns this, so one failure settles the answer while the remaining checks
  // still run and log theirs.
  bool bOk = true;
#define QVLG_INVARIANT(cond, what) \
  do {                             \
    if (!QV_CHECK(cond)) {         \
      bOk = ReportBroken(what);    \
    }                              \
  } while (0)
  std::set<const CQLotGanttObj*> rows;
  std::set<std::string> keys;
  std::set<const CQResourceBarList*> selected;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const CQLotGanttObj* pRow = m_rows[i];
    QVLG_INVARIANT(pRow != NULL, "L1");
    if (pRow == NULL) continue;
    // insert().second is false for a value already present, which is how a repeated row or key
    // shows up.
    QVLG_INVARIANT(rows.insert(pRow).second && keys.insert(std::string(pRow->Key())).second, "L1");
    // Equal counts alone would not do; together with the FindBar test on each bar below they show
    // that map and list hold the same bars.
    QVLG_INVARIANT(pRow->m_mapBars.GetCount() == pRow->BarCount(), "L2");
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const CQResourceBarList* pBar = pRow->Bar(b);
      QVLG_INVARIANT(pBar != NULL && pBar->m_pJob != NULL && pBar->PieceCount() > 0, "L2");
      if (pBar == NULL || pBar->m_pJob == NULL || pBar->PieceCount() == 0) continue;
      QVLG_INVARIANT(pRow->FindBar(pBar->m_strJob) == pBar, "L2");
      QVLG_INVARIANT(QVFieldEquals(pBar->m_pJob->JOBCODE, pBar->m_strJob), "L2");
      QVLG_INVARIANT(
          pBar->m_tmStart == pBar->Piece(0)->m_tmStart && pBar->m_tmEnd == pBar->Piece(pBar->PieceCount() - 1)->m_tmEnd,
          "L2");
      const CString strKey = CQLotGanttObj::MakeKey(
          QVFieldString<CString>(pBar->m_pJob->LOTCODE, sizeof pBar->m_pJob->LOTCODE), pBar->m_pJob->LOTNUMBER);
      QVLG_INVARIANT(strKey == pRow->m_strKey, "L3");
      if (pBar->m_bSelected) selected.insert(pBar);
      // The small allowances absorb floating point rounding: offset 2 and height 1 accept a stack
      // of 2.9999995.
      QVLG_INVARIANT(pRow->m_dStack + 1e-9 >= pBar->m_fOffset + pBar->m_pJob->LOTGANTTHEIGHT - 1e-6, "L5");
    }
  }
  QVLG_INVARIANT(m_selBars.GetSize() == m_selRows.GetSize(), "L4");
  QVLG_INVARIANT(static_cast<size_t>(m_selBars.GetSize()) == selected.size(), "L4");
  QVLG_INVARIANT(m_counts.nSelected == m_selBars.GetSize(), "L4");
  // The bar list is sorted, the row list stays in walk order: every listed bar's row is listed.
  std::set<const CQLotGanttObj*> selRows;
  for (INT_PTR i = 0; i < m_selRows.GetSize(); ++i) {
    QVLG_INVARIANT(rows.count(m_selRows[i]) != 0, "L4");
    selRows.insert(m_selRows[i]);
  }
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    QVLG_INVARIANT(selected.count(m_selBars[i]) != 0, "L4");
    // Rows are compared as a set because the sorted bar list no longer runs parallel to the row
    // list.
    QVLG_INVARIANT(selRows.count(RowOfBar(m_selBars[i])) != 0, "L4");
  }
  QVLG_INVARIANT(m_rowByKey.GetCount() == m_rows.GetSize(), "L7");
  size_t nChained = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const CQLotGanttObj* pRow = m_rows[i];
    if (pRow == NULL) continue;
    QVLG_INVARIANT(FindRow(pRow->m_strKey) == pRow && pRow->m_nRowAt == i, "L7");
    std::map<const CQResourceBarList*, int> seen;  // pieces met per bar
    int nLast = -1;
    for (int e = pRow->m_nFirstAt; e >= 0 && static_cast<size_t>(e) < m_pieceAt.size();
         e = m_pieceAt[static_cast<size_t>(e)].nNext) {
      const QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(e)];
      ++nChained;
      nLast = e;
      QVLG_INVARIANT(a.pBar != NULL && a.pRow == pRow && pRow->FindBar(a.pBar->m_strJob) == a.pBar, "L7");
      QVLG_INVARIANT(a.nLine >= 0 && static_cast<size_t>(a.nLine) < m_lineCodes.size(), "L7");
      // The entry's bar is not this row's, so its pieces must not be counted under the row.
      if (a.pBar == NULL || pRow->FindBar(a.pBar->m_strJob) != a.pBar) continue;
      // The count so far is the piece number expected next: the third entry met for a bar has to
      // be its piece 2.
      const int k = seen[a.pBar]++;
      QVLG_INVARIANT(k < a.pBar->PieceCount() && a.pBar->Piece(k) == a.pPiece, "L7");
      // The total runs over all rows, so it can exceed the number of entries only if some entry
      // was met twice. Without this a looped chain would never end.
      if (nChained > m_pieceAt.size()) break;  // a cycle
    }
    // For a row without entries nLast is still -1, so its last-entry note must be -1 too.
    QVLG_INVARIANT(nLast == pRow->m_nLastAt, "L7");
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const auto it = seen.find(pRow->Bar(b));
      // The loop above rules out surplus or misplaced pieces; this finds bars whose chain is too
      // short or absent.
      QVLG_INVARIANT(it != seen.end() && it->second == pRow->Bar(b)->PieceCount(), "L7");
    }
  }
  // Each entry is either chained to a row or counted as dead: of 10 entries with 2 dead, 8 must
  // have been met.
  QVLG_INVARIANT(nChained + static_cast<size_t>(m_nDeadPieces) == m_pieceAt.size(), "L7");
  // Every live entry once in its line's array (dead ones may wait there to be dropped), and
  // while the lines lie one block each, the live ones in block order at distinct places.
  size_t nOnLines = 0;
  std::vector<char> met(m_pieceAt.size(), 0);
  for (size_t l = 0; l < m_lineAt.size(); ++l) {
    int nPlace = -1;
    for (const int e : m_lineAt[l]) {
      QVLG_INVARIANT(e >= 0 && static_cast<size_t>(e) < m_pieceAt.size(), "L7");
      if (e < 0 || static_cast<size_t>(e) >= m_pieceAt.size()) continue;
      const QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(e)];
      QVLG_INVARIANT(static_cast<size_t>(a.nLine) == l && !met[static_cast<size_t>(e)], "L7");
      met[static_cast<size_t>(e)] = 1;
      // A dead entry is marked as met but has no part in the order test or the live total.
      if (a.pBar == NULL) continue;
      ++nOnLines;
      if (m_bLinesInOrder) QVLG_INVARIANT(a.nStart - a.nLineStart > nPlace, "L7");
      // Places are measured from the line's block start, so moving a whole block does not matter:
      // starts 103 and 107 in a block from 100 are places 3 and 7, which must rise strictly.
      nPlace = a.nStart - a.nLineStart;
    }
  }
  // No entry is counted twice on the lines, so equal totals mean that no live entry is absent from
  // its line's array.
  QVLG_INVARIANT(nOnLines == nChained, "L7");
  QVLG_INVARIANT(m_lineAt.size() == m_lineCodes.size() && m_lineLen.size() == m_lineCodes.size(), "L7");
  // The buffer's codes end at the first empty slot, so a zero first byte means that it holds none.
  QVLG_INVARIANT(m_changed[0][0] == 0, "L6");
  QVLG_INVARIANT(m_nDragMode == 0 || m_nDragMode == 1 || m_nDragMode == 5, "L6");
#undef QVLG_INVARIANT
  return bOk;
}
