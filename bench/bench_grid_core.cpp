// The grid core at growing sizes: style composition, storing ranges with and without undo,
// inserting and removing a row, and reading cell values. Each figure is time per unit (per
// composition, per cell, per row of the grid); the figures are printed, never checked.
//   1. ComposeStyleRowCol of a cell with cell, row, column and table styles, a chain of three
//      base styles and two user attributes, in grids of 1,000 and 1,000,000 rows.
//   2. SetStyleRange over 1,000 x 10 and 30,000 x 10 cells, undo on and off.
//   3. InsertRows(1, 1) and RemoveRows(1, 1) with custom heights (every 10th row), hidden rows
//      and a selection on 10,000, 100,000 and 1,000,000 rows (time divided by the row count),
//      the renumbering of the row-height map alone, and reading every row's height.
//   4. GetValueRowCol over 10,000 x 20 and 100,000 x 20 stored cells.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXFeatures.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStylesMap.h"
#include "BenchGrid.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

// Hidden flags per row, as the hide-cells feature keeps them.
class CBenchHideCells : public CGXAbstractGridHideCellsImp {
public:
  std::vector<BYTE> rows, cols;
  BOOL HideRows(CGXGridCore*, DWORD, DWORD, BOOL, CByteArray*, UINT, int) override { return FALSE; }
  BOOL HideCols(CGXGridCore*, DWORD, DWORD, BOOL, CByteArray*, UINT, int) override { return FALSE; }
  BOOL IsRowHidden(CGXGridCore*, DWORD r) override { return r < rows.size() && rows[r]; }
  BOOL IsColHidden(CGXGridCore*, DWORD c) override { return c < cols.size() && cols[c]; }
  BOOL StoreHideRow(CGXGridCore*, DWORD r, BOOL b) override {
    if (r >= rows.size()) rows.resize(r + 1);
    rows[r] = (BYTE)b;
    return TRUE;
  }
  BOOL StoreHideCol(CGXGridCore*, DWORD, BOOL) override { return FALSE; }
  void StoreInsertRows(CGXGridCore*, DWORD n, DWORD c) override {
    if (n < rows.size()) rows.insert(rows.begin() + n, c, 0);
  }
  void StoreInsertCols(CGXGridCore*, DWORD, DWORD) override {}
  void StoreRemoveRows(CGXGridCore*, DWORD f, DWORD l) override {
    if (f < rows.size()) rows.erase(rows.begin() + f, rows.begin() + std::min<size_t>(rows.size(), (size_t)l + 1));
  }
  void StoreRemoveCols(CGXGridCore*, DWORD, DWORD) override {}
  void StoreMoveRows(CGXGridCore*, DWORD, DWORD, DWORD) override {}
  void StoreMoveCols(CGXGridCore*, DWORD, DWORD, DWORD) override {}
};

// A grid without a window: the engine alone.
std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows, DWORD nCols) { return benchgrid::MakeGrid(nRows, nCols, 0, TRUE); }

void BenchCompose(DWORD nRows) {
  auto grid = MakeGrid(nRows, 10);
  CGXStylesMap* map = grid->GetParam()->GetStylesMap();
  CGXStyle a, b, c;
  c.SetFont(CGXFont().SetBold(TRUE));
  WORD idC = map->RegisterStyle("C", c);
  b.SetInterior(RGB(200, 200, 255)).SetBaseStyle(idC);
  WORD idB = map->RegisterStyle("B", b);
  a.SetHorizontalAlignment(DT_RIGHT).SetBaseStyle(idB);
  WORD idA = map->RegisterStyle("A", a);
  CGXStyle table, column, row, cell;
  table.SetTextColor(RGB(0, 0, 128));
  column.SetMaxLength(20);
  row.SetWrapText(TRUE);
  cell.SetValue("123").SetBaseStyle(idA).SetUserAttribute(51011, "1").SetUserAttribute(51012, "999");
  grid->StoreStyleRowCol(0, 0, &table, gxOverride, gxRowColStyles);
  grid->StoreStyleRowCol(0, 3, &column, gxOverride, gxRowColStyles);
  const DWORD nSample = 10000, nStep = nRows / nSample > 0 ? nRows / nSample : 1;
  for (DWORD r = 1; r <= nRows; r += nStep) {
    grid->StoreStyleRowCol(r, 0, &row, gxOverride, gxRowColStyles);
    grid->StoreStyleRowCol(r, 3, &cell, gxOverride, 1);
  }
  CGXStyle* pStyle = grid->CreateStyle();
  double best = 1e30;
  DWORD nDone = 0;
  for (int run = 0; run < 3; ++run) {
    nDone = 0;
    double t0 = Now();
    for (DWORD r = 1; r <= nRows; r += nStep, ++nDone) {
      pStyle->Free();
      grid->ComposeStyleRowCol(r, 3, pStyle, TRUE);
    }
    best = std::min(best, Now() - t0);
  }
  grid->RecycleStyle(pStyle);
  printf("compose  %8lu rows  %7.3f us per composition (%lu cells)\n", (unsigned long)nRows, best * 1e6 / nDone,
         (unsigned long)nDone);
}

void BenchSetStyleRange(DWORD nRows, BOOL bUndo) {
  auto grid = MakeGrid(nRows, 10);
  grid->GetParam()->SetUndoEnabled(bUndo);
  CGXStyle s;
  s.SetValue("v").SetInterior(RGB(255, 255, 0));
  double t0 = Now();
  grid->SetStyleRange(CGXRange(1, 1, nRows, 10), &s, gxOverride, 0, NULL, GX_INVALIDATE, gxDo);
  s.SetValue("w");
  grid->SetStyleRange(CGXRange(1, 1, nRows, 10), &s, gxOverride, 0, NULL, GX_INVALIDATE, gxDo);  // over stored cells
  double t = Now() - t0;
  printf("setrange %8lu x 10, undo %-3s  %7.3f us per cell\n", (unsigned long)nRows, bUndo ? "on" : "off",
         t * 1e6 / (2.0 * nRows * 10));
}

void BenchInsertRemove(DWORD nRows) {
  auto grid = MakeGrid(nRows, 5);
  auto* pHide = new CBenchHideCells;
  grid->EnableFeature(gxFeatureHideCells, pHide);
  for (DWORD r = 10; r <= nRows; r += 10) grid->StoreRowHeight(r, 25);
  for (DWORD r = 7; r <= nRows; r += 50) pHide->StoreHideRow(grid.get(), r, TRUE);
  grid->GetParam()->m_SelRects.AddTail(CGXRange(nRows / 2, 1, nRows / 2 + 10, 3));
  const int nOps = 20;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    double t0 = Now();
    for (int i = 0; i < nOps; ++i) {
      grid->InsertRows(1, 1);
      grid->RemoveRows(1, 1);
    }
    best = std::min(best, Now() - t0);
  }
  printf("insert+remove %8lu rows  %8.4f ns per grid row per insert and remove  (%.3f ms each pair)\n",
         (unsigned long)nRows, best * 1e9 / nOps / nRows, best * 1e3 / nOps);

  CGXMapDWordToLong& heights = grid->GetParam()->m_RowHeights;
  best = 1e30;
  for (int run = 0; run < 3; ++run) {
    double t0 = Now();
    for (int i = 0; i < nOps; ++i) {
      heights.InsertKeys(1, 1);
      heights.RemoveKeys(1, 1);
    }
    best = std::min(best, Now() - t0);
  }
  printf("  height map  %8lu rows  %8.4f ns per grid row per renumbering pair (%ld heights)\n", (unsigned long)nRows,
         best * 1e9 / nOps / nRows, (long)heights.GetCount());

  best = 1e30;
  long nSum = 0;
  for (int run = 0; run < 3; ++run) {
    double t0 = Now();
    nSum = 0;
    for (DWORD r = 1; r <= nRows; ++r) nSum += grid->GetRowHeight(r);
    best = std::min(best, Now() - t0);
  }
  printf("  heights     %8lu rows  %8.4f ns per GetRowHeight (sum %ld px)\n", (unsigned long)nRows, best * 1e9 / nRows,
         nSum);
}

void BenchValues(DWORD nRows) {
  const DWORD nCols = 20;
  auto grid = MakeGrid(nRows, nCols);
  CGXData* data = grid->GetParam()->GetData();
  CGXStyle s;
  char sz[16];
  for (DWORD r = 1; r <= nRows; ++r)
    for (DWORD c = 1; c <= nCols; ++c) {
      sprintf(sz, "%lu", (unsigned long)(r * 31 + c));
      s.SetValue(sz);
      data->StoreStyleRowCol(r, c, &s, gxOverride, 1);
    }
  double best = 1e30;
  size_t nChars = 0;
  for (int run = 0; run < 3; ++run) {
    double t0 = Now();
    nChars = 0;
    for (DWORD r = 1; r <= nRows; ++r)
      for (DWORD c = 1; c <= nCols; ++c) nChars += grid->GetValueRowCol(r, c).GetLength();
    best = std::min(best, Now() - t0);
  }
  printf("values   %8lu x %lu  %7.3f us per cell (%lu characters)\n", (unsigned long)nRows, (unsigned long)nCols,
         best * 1e6 / ((double)nRows * nCols), (unsigned long)nChars);
}

}  // namespace

int main() {
  GXInitGrid();
  for (DWORD n : {1000u, 1000000u}) BenchCompose(n);
  for (BOOL bUndo : {TRUE, FALSE})
    for (DWORD n : {1000u, 30000u}) BenchSetStyleRange(n, bUndo);
  for (DWORD n : {10000u, 100000u, 1000000u}) BenchInsertRemove(n);
  for (DWORD n : {10000u, 100000u}) BenchValues(n);
  return 0;
}
