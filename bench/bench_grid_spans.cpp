// Spans, hidden rows and resize to fit at growing sizes. Each figure is time per unit; the
// figures are printed, never checked.
//   1. ResizeRowHeightsToFit over 1,000 x 20 and 10,000 x 20 text cells (per cell).
//   2. Merge and float evaluation in draw-time mode (2) of one view (40 x 20 cells) in the
//      middle of grids of 10,000 and 100,000 rows (per cell): the cost must not grow with
//      the grid.
//   3. InsertRows(1, 1) and RemoveRows(1, 1) at the top of 10,000, 100,000 and 1,000,000 rows with
//      floated and merged spans, covered blocks and hidden rows (per operation).
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <memory>

#include "GXAppData.h"
#include "GXCalcSize.h"
#include "GXControlFactory.h"
#include "GXCoveredCells.h"
#include "GXData.h"
#include "GXFloatCells.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXHideCells.h"
#include "GXMergeCells.h"
#include "GXPools.h"
#include "GXResizeToFit.h"
#include "GXSpannedCells.h"
#include "GXStatic.h"
#include "GXStylesMap.h"
#include "BenchGrid.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows, DWORD nCols) { return benchgrid::MakeGrid(nRows, nCols, GX_IDS_CTRL_STATIC); }

// Only the resize call lies between the two clock readings, so filling the cells is not part of
// the figure. The row 1 height in the output shows whether the resize had an effect.
void BenchResize(DWORD nRows) {
  auto grid = MakeGrid(nRows, 20);
  grid->EnableResizeToFit();
  CGXStyle s;
  s.SetValue("text\nin two lines").SetWrapText(TRUE);
  grid->SetStyleRange(CGXRange(1, 1, nRows, 20), &s, gxOverride, 0, NULL, 0, gxDo);
  const double t0 = Now();
  grid->ResizeRowHeightsToFit(CGXRange().SetRows(1, nRows), TRUE, 0);
  const double t = Now() - t0;
  // The divisor is the cell count: 1,000 rows make 20,000 cells, so 0.1 s prints as 5 us per cell.
  printf("resize   %8lu x 20  %8.3f us per cell (row 1 now %d)\n", (unsigned long)nRows, t * 1e6 / (nRows * 20.0),
         grid->GetRowHeight(1));
}

// Every third row gets the long text in column 2 and the others an empty string. Columns 7 and 8
// get equal values in runs of four rows, so neighbours match both down and across: rows 5000 to
// 5003 hold N, rows 5004 to 5007 hold M.
void FillSpans(CGXGridCore* grid, DWORD nFrom, DWORD nTo) {
  for (DWORD r = nFrom; r <= nTo; ++r) {
    CGXStyle text, merged;
    text.SetValue(r % 3 == 0 ? "a long text that floats over its neighbours" : "");
    merged.SetValue((r / 4) % 2 ? "M" : "N").SetMergeCell(2 | 4);
    grid->StoreStyleRowCol(r, 2, &text, gxOverride, 1);
    grid->StoreStyleRowCol(r, 7, &merged, gxOverride, 1);
    grid->StoreStyleRowCol(r, 8, &merged, gxOverride, 1);
  }
}

void BenchEvaluate(DWORD nRows) {
  auto grid = MakeGrid(nRows, 20);
  grid->EnableMergeCells();
  grid->EnableFloatCells();
  auto* pMerge = dynamic_cast<CGXGridMergeCellsImp*>(grid->GetFeature(gxFeatureMergeCells));
  auto* pFloat = dynamic_cast<CGXGridFloatCellsImp*>(grid->GetFeature(gxFeatureFloatCells));
  pMerge->SetMergeCellsMode(grid.get(), 2, FALSE);
  pFloat->SetFloatCellsMode(grid.get(), 2, FALSE);
  // Both ends count, so 39 more rows give the 40 of the view: rows 5000 to 5039 in a grid of
  // 10,000.
  const DWORD nTop = nRows / 2, nBottom = nTop + 39;
  FillSpans(grid.get(), nTop, nBottom);
  const CGXRange view(nTop, 1, nBottom, 20);
  double best = 1e30;
  for (int run = 0; run < 5; ++run) {
    const double t0 = Now();
    pMerge->EvalMergeCells(grid.get(), view, FALSE, NULL, FALSE);
    pFloat->EvalFloatCells(grid.get(), view, FALSE, NULL, FALSE);
    best = std::min(best, Now() - t0);
    // The time is already taken here, so this call stays out of the figure.
    grid->FreeObjectCache();
  }
  CGXRange span;
  // The probed row must be one that FillSpans gave the long text, a multiple of 3. Both sizes meet
  // this, with rows 5001 and 50001; check it again when the sizes change.
  printf("evaluate %8lu rows, view 40 x 20  %8.3f us per cell (floated: %s)\n", (unsigned long)nRows,
         best * 1e6 / (40.0 * 20), grid->GetFloatCellsRange(nTop + 1, 2, span) ? "yes" : "no");
}

void BenchInsertRemove(DWORD nRows) {
  auto grid = MakeGrid(nRows, 20);
  grid->EnableHideCells();
  grid->EnableCoveredCells();
  grid->EnableMergeCells();
  grid->EnableFloatCells();
  dynamic_cast<CGXGridMergeCellsImp*>(grid->GetFeature(gxFeatureMergeCells))->SetMergeCellsMode(grid.get(), 1, FALSE);
  dynamic_cast<CGXGridFloatCellsImp*>(grid->GetFeature(gxFeatureFloatCells))->SetFloatCellsMode(grid.get(), 1, FALSE);
  CGXGridParam* p = grid->GetParam();
  // The first round floats row 5 over columns 2 to 4, merges rows 5 to 8 of column 7 and hides row
  // 15. The condition tests r alone; r + 10 stays inside the grid because the sizes are multiples
  // of 50, which makes the last r 9,955 of 10,000.
  for (DWORD r = 5; r <= nRows; r += 50) {
    p->m_pFloatCellsPool->SetSpanCellsRowCol(r, 2, r, 4, TRUE);
    p->m_pVertMergeCellsPool->SetSpanCellsRowCol(r, 7, r + 3, 7, TRUE);
    grid->StoreHideRow(r + 10, TRUE);
  }
  // Blocks of 3 x 3 cells from row 20 on, in columns that the floated and merged spans leave free.
  for (DWORD r = 20; r + 2 <= nRows; r += 1000) grid->SetCoveredCellsRowCol(r, 10, r + 2, 12, 0);
  const int nOps = 10;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const double t0 = Now();
    // Each removal undoes the insertion before it, so every run starts from the same row count.
    // All the spans start below row 1, so both operations affect the position of every one.
    for (int i = 0; i < nOps; ++i) {
      grid->InsertRows(1, 1);
      grid->RemoveRows(1, 1, 0);
    }
    best = std::min(best, Now() - t0);
  }
  // Each round is two operations, so a run of 10 rounds is divided by 20.
  printf("ins/rem  %8lu rows with spans and hidden rows  %9.1f us per operation\n", (unsigned long)nRows,
         best * 1e6 / (2.0 * nOps));
}

}  // namespace

int main() {
  GXInitGrid();
  GXRegisterStaticControl();
  GXRegisterCalcSize();
  GXRegisterResizeToFit();
  GXRegisterDrawSpannedCells();
  GXRegisterFloatCells();
  GXRegisterMergeCells();
  GXRegisterCoveredCells();
  GXRegisterHideCells();
  for (DWORD n : {1000u, 10000u}) BenchResize(n);
  for (DWORD n : {10000u, 100000u}) BenchEvaluate(n);
  // The largest size sets up 20,000 spans of each kind, 20,000 hidden rows and 1,000 covered
  // blocks before its timing starts.
  for (DWORD n : {10000u, 100000u, 1000000u}) BenchInsertRemove(n);
  return 0;
}
