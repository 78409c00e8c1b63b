// CMainFrameShowIn.cpp - showing a resource at a time in the resource Gantt chart: the kind is
// opened or activated, its grid scrolled to the resource's row and the time's column.
#include "CMainFrame.h"

#include "GXGridCore.h"
#include "QVTimeScaleView.h"

namespace {
// Seconds of one step of a lower scale unit; 0 for units without a fixed length.
long long CMainFrameShowInSpan(int nUnit, int nStep) {
  switch (nUnit) {
    case 5: return 60LL * nStep;
    case 4: return 3600LL * nStep;
    case 2: return 86400LL * nStep;
    case 3: return 604800LL * nStep;
    default: return 0;
  }
}
}  // namespace

DWORD CMainFrame::TimeToShownColumn(CGXGridCore& grid, CQTimeScaleView* pScale, __time64_t t) {
  __time64_t tStart = 0, tEnd = 0;
  int nUnit = 0, nStep = 0;
  if (pScale == NULL || !pScale->GetShownPeriod(tStart, tEnd, nUnit, nStep)) return 0;
  if (t < tStart) return 0;
  if (t > tEnd) return grid.GetColCount();
  const long long nSpan = CMainFrameShowInSpan(nUnit, nStep);
  if (nSpan <= 0) return 0;
  const long long d = t - tStart;
  long long nCol = grid.GetFrozenCols() + d / nSpan;
  if (d % nSpan == 0) --nCol;
  return nCol < 0 ? 0 : static_cast<DWORD>(nCol);
}

void CMainFrame::ShowInTimeView(UINT nKind, LPCSTR pszResCode, __time64_t t) {
  OnViewChildWnds(nKind);
  // The view of the kind's frame, which the call above made the active one.
  _viewkind* pKind = GetViewInf(nKind);
  CView* pView = pKind != NULL && pKind->frame != NULL ? pKind->frame->GetActiveView() : NULL;
  CGXGridCore* pGrid = dynamic_cast<CGXGridCore*>(pView);
  if (pGrid == NULL) return;
  DWORD nRow = 2;
  const DWORD nCount = pGrid->GetRowCount();
  for (DWORD r = 2; r <= nCount; ++r) {
    if (pGrid->GetValueRowCol(r, 1) == (pszResCode != NULL ? pszResCode : "")) {
      nRow = r;
      break;
    }
  }
  const DWORD nCol = TimeToShownColumn(*pGrid, dynamic_cast<CQTimeScaleView*>(pView), t);
  pGrid->SetTopRow(nRow, GX_UPDATENOW, TRUE);
  pGrid->SetLeftCol(nCol, GX_UPDATENOW, TRUE);
}

void CMainFrame::ShowInResGantt(LPCSTR pszResCode, __time64_t t) { ShowInTimeView(32800, pszResCode, t); }
