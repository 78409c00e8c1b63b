// CQResGanttVSelect.cpp - the window's side of the selection (the states, lists and counters
// are the model's): selecting or confirming by resources and period, the rows the selected
// jobs could move to, the bars a key can reach, the drag outlines, grid rows and scrolling.
#include "CQResGanttV.h"

#include <string.h>

#include <memory>
#include <unordered_set>

#include "CQVelkd.h"
#include "CQVelkm.h"
#include "GXRange.h"
#include "QVJobDragRules.h"
#include "Velk7.h"
#include "QVFieldText.h"

// The model does the work and reports whether the plan changed; the repaint does not depend on
// that answer, because a pure selection changes how the bars look too.
void CQResGanttV::SelectByResourcesAndPeriod(char chMode, const CStringArray& codes, __time64_t tmFrom,
                                             __time64_t tmTo) {
  // Only a changed letter is a change of the plan: a pure selection marks nothing.
  if (m_model.SelectByResourcesAndPeriod(chMode, codes, tmFrom, tmTo)) MarkJobModified();
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// The model collects the candidate codes even without a window or grid; only the marking of grid
// rows is skipped then. The old grid selection is cleared first, so rows marked for an earlier
// selection do not stay marked.
void CQResGanttV::MarkCandidateRows() {
  BOOL bGrid = m_hWnd != NULL && GetParam() != NULL && GetRowCount() >= 2;
  if (bGrid) SelectRange(CGXRange().SetRows(2, GetRowCount()), FALSE, FALSE);
  m_model.CollectCandidates();
  std::unordered_set<std::string> marked;
  for (INT_PTR i = 0; i < m_model.CandidateCodes().GetSize(); ++i) marked.insert((LPCSTR)m_model.CandidateCodes()[i]);
  if (bGrid) {
    for (DWORD r = 2; r <= GetRowCount(); ++r) {
      // Grid order follows the text column sort, so the row number says nothing about the model's
      // row. FillCells writes each row object's index into this column.
      long nIndex = atol(GetValueRowCol(r, QVGANTT_FROZEN_COLS));
      if (nIndex >= 0 && nIndex < m_model.Rows().GetSize() && marked.count(m_model.Rows()[nIndex]->GetCode()) != 0)
        SelectRange(CGXRange().SetRows(r), TRUE, FALSE);
    }
  }
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// Clears the marked grid rows and leaves the query to the model. Unlike MarkCandidateRows, it
// marks no rows from the result.
void CQResGanttV::QueryDragCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow) {
  if (m_hWnd != NULL && GetParam() != NULL && GetRowCount() >= 2)
    SelectRange(CGXRange().SetRows(2, GetRowCount()), FALSE, FALSE);
  m_model.QueryDragCandidates(pBar, pRow);
}

// A bar needs a laid out rectangle with some width and height, and a production start inside the
// shown period, both ends included. A bar that starts before the period and runs into it is
// therefore not reachable.
BOOL CQResGanttV::IsBarReachable(const CQResourceLst* pBar) const {
  if (pBar == NULL || pBar->m_bHidden || pBar->m_nSegs == 0) return FALSE;
  if (pBar->m_nRight <= pBar->m_nLeft || pBar->m_nBottom <= pBar->m_nTop) return FALSE;
  return pBar->m_tmProdStart >= m_tmDispStart && pBar->m_tmProdStart <= m_tmDispEnd;
}

CQResourceLst* CQResGanttV::FirstReachableBar(CQResGanttObj* pRow) const {
  if (pRow == NULL) return NULL;
  for (int b = 0; b < pRow->m_nBars; ++b)
    if (IsBarReachable(&pRow->m_pBars[b])) return &pRow->m_pBars[b];
  return NULL;
}

// Only the sign of nStep counts: 3 moves to the next reachable bar just as 1 does. The search does
// not wrap, so NULL means there is no reachable bar left in that direction.
CQResourceLst* CQResGanttV::StepReachableBar(CQResGanttObj* pRow, const CQResourceLst* pBar, int nStep) const {
  if (pRow == NULL || pBar == NULL || nStep == 0) return NULL;
  int b = (int)(pBar - pRow->m_pBars);
  if (b < 0 || b >= pRow->m_nBars) return NULL;  // not a bar of this row
  for (b += nStep > 0 ? 1 : -1; b >= 0 && b<pRow->m_nBars; b += nStep> 0 ? 1 : -1)
    if (IsBarReachable(&pRow->m_pBars[b])) return &pRow->m_pBars[b];
  return NULL;
}

// Picks the bar whose job ends latest but not after pJob starts. With a start of 100 and bars
// ending at 80, 100 and 120, the one ending at 100 wins. On equal ends the first bar in the row's
// order stays.
CQResourceLst* CQResGanttV::NearestEarlierBar(CQResGanttObj* pRow, const _job* pJob) const {
  if (pRow == NULL || pJob == NULL) return NULL;
  CQResourceLst* pBest = NULL;
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst* p = &pRow->m_pBars[b];
    if (p->m_pJob == NULL || p->m_pJob == pJob || !IsBarReachable(p) || p->m_pJob->JOBEND > pJob->JOBSTART) continue;
    if (pBest == NULL || p->m_pJob->JOBEND > pBest->m_pJob->JOBEND) pBest = p;
  }
  return pBest;
}

// Returns 1 if something was selected, not a count. Bars before the first reachable one keep their
// state; from there on each bar is reset to 0 first, even one that is then skipped, so ToggleBar
// starts from an unselected bar.
int CQResGanttV::SelectBarsInWindow(CQResGanttObj* pRow, __time64_t tmS, __time64_t tmE) {
  CQResourceLst* pFirst = FirstReachableBar(pRow);
  if (pFirst == NULL) return 0;
  int nAny = 0;
  for (int b = (int)(pFirst - pRow->m_pBars); b < pRow->m_nBars; ++b) {
    CQResourceLst* p = &pRow->m_pBars[b];
    p->m_nSelect = 0;
    if (p->m_bHidden || p->m_nBottom == p->m_nTop || p->m_nSegs == 0) continue;
    // Touching the window is not enough. For a window of 100 to 200, a bar of 50 to 100 and one of
    // 200 to 250 stay out, while 50 to 250 meets neither of the first two tests and is caught by
    // bCovers.
    BOOL bEndIn = p->m_tmEnd > tmS && p->m_tmEnd <= tmE;
    BOOL bStartIn = p->m_tmStart >= tmS && p->m_tmStart < tmE;
    BOOL bCovers = p->m_tmStart <= tmS && p->m_tmEnd >= tmE;
    if (bEndIn || bStartIn || bCovers) {
      m_model.ToggleBar(p, p->GetSegment(0));
      nAny = 1;
    }
  }
  return nAny;
}

// ---- drag outlines ------------------------------------------------------------------------
void CQResGanttV::PrepareDragOutlines(CDC* pDC, const CRect& rcClient) {
  // The outlines and their reaches are filled in step, one pair for each outline kept. Selected
  // bars without an outline are skipped, so an index here is not an index into SelBars.
  m_outlines.clear();
  m_outlineReach.clear();
  // The segments were laid out over the band of the last paint, those in its visible period
  // only (cut at its edges); the columns are the view's own (the paint's pointer may be older
  // than a rebuild). Where a bar goes on beyond the window, its reach comes from its times.
  QVResGanttBand band = m_paint.base;
  const bool bBand = band.pCols != NULL && m_nColCount > 0 && (int)m_cols.size() >= m_nColCount;
  band.pCols = m_cols.data();
  band.nColCount = m_nColCount;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const CQResourceLst* pBar = m_model.SelBars()[i];
    const int nState = pBar->m_nSelect;
    // A bar selected for both sub-resource kinds moves as the pressed bar does.
    const CQResourceLst* pFrom = nState == 5 && m_model.AnchorBar() != NULL ? m_model.AnchorBar() : pBar;
    CRect rcUnion;
    int nReachLeft = 0, nReachRight = 0;
    bool bAny = false, bReach = false;
    for (int s = 0; s < pFrom->m_nSegs; ++s) {
      const QVResSegment* pSeg = pFrom->GetSegment(s);
      if (!IsDragSegment(nState, pSeg->chKind)) continue;
      if (pSeg->tmEnd < m_tmDispStart || pSeg->tmStart > m_tmDispEnd) continue;
      if (bBand) {
        // The reach is measured from the times before the layout test below, so a segment the last
        // paint did not lay out still widens the reach, though it adds nothing to the rectangle.
        const int nFullLeft = band.X(pSeg->tmStart), nFullRight = band.X(pSeg->tmEnd);
        nReachLeft = !bReach || nFullLeft < nReachLeft ? nFullLeft : nReachLeft;
        nReachRight = !bReach || nFullRight > nReachRight ? nFullRight : nReachRight;
        bReach = true;
        if (pSeg->tmEnd <= band.tmVisStart || pSeg->tmStart >= band.tmVisEnd) continue;  // not laid out
      }
      CRect rc(pSeg->nLeft, pSeg->nTop, pSeg->nRight, pSeg->nBottom);
      if (bAny) {
        rcUnion.left = rc.left < rcUnion.left ? rc.left : rcUnion.left;
        rcUnion.top = rc.top < rcUnion.top ? rc.top : rcUnion.top;
        rcUnion.right = rc.right > rcUnion.right ? rc.right : rcUnion.right;
        rcUnion.bottom = rc.bottom > rcUnion.bottom ? rc.bottom : rcUnion.bottom;
      } else {
        rcUnion = rc;
        bAny = true;
      }
    }
    if (!bAny) continue;
    // A bar squeezed to no width still gets one pixel, otherwise it could not show as an outline.
    if (rcUnion.right - rcUnion.left < 1) rcUnion.right = rcUnion.left + 1;
    if (rcUnion.left >= rcClient.right || rcUnion.right <= rcClient.left || rcUnion.top >= rcClient.bottom ||
        rcUnion.bottom <= rcClient.top)
      continue;
    m_outlines.push_back(rcUnion);
    // The reach is kept as offsets from the outline's own edges, so it stays valid when the
    // outline is moved. An outline starting at 10 whose bar really starts at -30 stores -40.
    m_outlineReach.emplace_back(bReach && nReachLeft < rcUnion.left ? nReachLeft - rcUnion.left : 0,
                                bReach && nReachRight > rcUnion.right ? nReachRight - rcUnion.right : 0);
  }
  DrawDragOutlines(pDC);
}

// R2_NOT inverts the pixels, so drawing the same outlines a second time takes them off again.
// Erase them before m_outlines changes, or the old frames stay on the screen.
void CQResGanttV::DrawDragOutlines(CDC* pDC) {
  if (pDC == NULL || m_outlines.empty()) return;
  int nOldRop = pDC->SetROP2(R2_NOT);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  for (const CRect& rc : m_outlines) pDC->Rectangle(rc);
  if (pOldBrush != NULL) pDC->SelectObject(pOldBrush);
  pDC->SetROP2(nOldRop);
}

// Gives the times at the outermost edges of all outlines, reach included. nBaseX is the x where
// the leftmost visible time column begins. A time of 0 counts as no time and makes the result
// FALSE.
BOOL CQResGanttV::GetDraggedSpan(int nBaseX, __time64_t& tmLeft, __time64_t& tmRight) const {
  if (m_outlines.empty() || m_nColCount <= 0 || (int)m_cols.size() < m_nColCount) return FALSE;
  int nLeftX = 0, nRightX = 0;
  for (size_t i = 0; i < m_outlines.size(); ++i) {
    const CRect& rc = m_outlines[i];
    const int nLeft = rc.left + (i < m_outlineReach.size() ? m_outlineReach[i].first : 0);
    const int nRight = rc.right + (i < m_outlineReach.size() ? m_outlineReach[i].second : 0);
    nLeftX = i == 0 || nLeft < nLeftX ? nLeft : nLeftX;
    nRightX = i == 0 || nRight > nRightX ? nRight : nRightX;
  }
  long long nFirst = (long long)GetLeftCol() - QVGANTT_FIRST_TIME_COL;
  int nLeftCol = nFirst < 0 ? 0 : (nFirst >= m_nColCount ? m_nColCount - 1 : (int)nFirst);
  // Past the last time column (a bar running on beyond the shown period) the time goes on at
  // the last column's rate.
  auto timeAt = [&](int x) -> __time64_t {
    const __time64_t t = GanttXToTime(nLeftCol, m_nColCount, m_cols.data(), x, nBaseX);
    const QVGanttTimeCol& last = m_cols[m_nColCount - 1];
    const long long nEndX = (long long)nBaseX + last.nX + last.nWidth - m_cols[nLeftCol].nX;
    if (t != 0 || x < nEndX || last.nWidth <= 0) return t;
    // With a last column 40 pixels wide and a step of 3600, a point 10 pixels past its end gives
    // the column's end plus 900.
    return last.tmStart + m_nStep + (x - nEndX) * m_nStep / last.nWidth;
  };
  tmLeft = timeAt(nLeftX);
  tmRight = timeAt(nRightX);
  return tmLeft != 0 && tmRight != 0;
}

// ---- grid rows and scrolling ---------------------------------------------------------------
CQResGanttObj* CQResGanttV::RowAtGridRow(DWORD nRow) {
  if (GetParam() == NULL || nRow < QVGANTT_FIRST_DATA_ROW || nRow > GetRowCount()) return NULL;
  long nIndex = atol(GetValueRowCol(nRow, QVGANTT_FROZEN_COLS));
  return nIndex >= 0 && nIndex < m_model.Rows().GetSize() ? m_model.Rows()[nIndex] : NULL;
}

// Walks the grid rows and compares object pointers, so pRow must come from the model's current
// rows. Returns -1 when no grid row shows it.
long CQResGanttV::GridRowOf(const CQResGanttObj* pRow) {
  if (pRow == NULL || GetParam() == NULL) return -1;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
    if (RowAtGridRow(r) == pRow) return (long)r;
  return -1;
}

// Gives the lowest and highest grid row of the selection; rows between them need not be selected.
// Both outputs stay untouched when the result is FALSE.
BOOL CQResGanttV::GetSelectionGridRows(DWORD& nFirst, DWORD& nLast) {
  BOOL bAny = FALSE;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i) {
    long r = GridRowOf(m_model.SelRows()[i]);
    if (r < 0) continue;
    if (!bAny || (DWORD)r < nFirst) nFirst = (DWORD)r;
    if (!bAny || (DWORD)r > nLast) nLast = (DWORD)r;
    bAny = TRUE;
  }
  return bAny;
}

void CQResGanttV::MakeGridRowVisible(DWORD nRow) {
  if (GetParam() == NULL || nRow < QVGANTT_FIRST_DATA_ROW || nRow > GetRowCount()) return;
  DWORD nTop = GetTopRow(), nBottom = GetLastVisibleRow();
  if (nRow < nTop) {
    SetTopRow(nRow);
  } else if (nRow >= nBottom && nBottom >= nTop) {
    // The last visible row counts as not fully in view, hence the extra 1. With rows 10 to 20
    // visible, asking for row 23 makes 14 the top row.
    SetTopRow(nTop + (nRow - nBottom + 1));
  }
}

void CQResGanttV::MakeTimeRangeVisible(__time64_t tmA, __time64_t tmB) {
  if (GetParam() == NULL || m_nColCount <= 0 || m_cols.empty() || m_nStep <= 0) return;
  // Columns outside the time columns are brought back inside: a time before the first
  // column must not scroll to a frozen or an unsigned-wrapped column.
  const long long nFirst = QVGANTT_FIRST_TIME_COL, nLast = QVGANTT_FIRST_TIME_COL + m_nColCount - 1;
  auto colOf = [&](__time64_t t) {
    long long c = (t - m_cols[0].tmStart) / m_nStep + nFirst;
    return c < nFirst ? nFirst : (c > nLast ? nLast : c);
  };
  // The range's end is exclusive: a bar ending exactly where a column begins does not ask for that
  // column.
  long long cA = colOf(tmA), cB = colOf(tmB - 1);
  long long nLeft = GetLeftCol(), nRight = GetLastVisibleCol();
  if (cA < nLeft) {
    SetLeftCol((DWORD)cA);
  } else if (cA >= nRight && m_scale.bHideNonWork == 1) {
    // With non-working time hidden the columns differ in width, so a shift counted in columns
    // would not tell where the range lands; its start goes to the left edge instead.
    SetLeftCol((DWORD)cA);
  } else if (cB >= nRight - 1) {
    // With columns 10 to 30 visible and the range ending in column 35, the left column becomes 16.
    long long nNew = nLeft + (cB - nRight + 1);
    SetLeftCol((DWORD)(nNew > nLast ? nLast : nNew));
  }
}

// Scrolls sideways only; the bar's row is brought into view by MakeGridRowVisible.
void CQResGanttV::MakeBarVisible(const CQResourceLst* pBar) {
  if (pBar != NULL) MakeTimeRangeVisible(pBar->m_tmStart, pBar->m_tmProdEnd);
}

BOOL CQResGanttV::ScrollToWorkingColumn(int nStep) {
  if (GetParam() == NULL || m_nColCount <= 0 || (int)m_cols.size() < m_nColCount || nStep == 0) return FALSE;
  if (nStep < -3) nStep = -3;
  if (nStep > 3) nStep = 3;
  // The step is also the stride over non-working columns: from index 6 with step 3 it tries 9,
  // then 12. Index 0 is accepted even without work. Running off either end returns FALSE and
  // leaves the view where it was.
  long long nCol = (long long)GetLeftCol() - QVGANTT_FIRST_TIME_COL + nStep;
  while (nCol > 0 && nCol < m_nColCount && m_cols[(size_t)nCol].bHasWork != 1) nCol += nStep;
  if (nCol < 0 || nCol >= m_nColCount) return FALSE;
  SetLeftCol((DWORD)(nCol + QVGANTT_FIRST_TIME_COL));
  if (m_hWnd != NULL) Invalidate(FALSE);
  return TRUE;
}

// Returns 0 when found and -1 otherwise, with the outputs written only on success. Rows are tried
// in grid order, so for a job on several main resources the topmost row wins.
int CQResGanttV::FindJobBar(LPCSTR pszJobCode, CQResGanttObj** ppRow, CQResourceLst** ppBar) {
  QVResGanttSource src;
  if (pszJobCode == NULL || *pszJobCode == '\0' || GetParam() == NULL || !GetSource(src) || src.pJobRes == NULL)
    return -1;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) {
    CQResGanttObj* pRow = RowAtGridRow(r);
    if (pRow == NULL || (pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S')) continue;
    void* p = NULL;
    // The assignment map is keyed by job code, "$" and resource code, which rules out rows without
    // the job before their bars are searched.
    if (!src.pJobRes->Lookup(CString(pszJobCode) + "$" + pRow->GetCode(), p)) continue;
    CQResourceLst* pBar = pRow->FindBar(pszJobCode);
    if (pBar == NULL) continue;
    if (ppRow != NULL) *ppRow = pRow;
    if (ppBar != NULL) *ppBar = pBar;
    return 0;
  }
  return -1;
}
