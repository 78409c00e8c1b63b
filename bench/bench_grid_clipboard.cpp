// Clipboard work of the grid at growing sizes: copying cells in the text form and in the
// cell form, pasting text and clearing values, each over 10,000 and 100,000 cells (rows of
// 10 cells), as time per cell; the figures are printed, never checked. The time per cell
// stays about the same from one size to the next when nothing is quadratic.
// Then one row inserted and removed at the top of a grid of 10,000 and 100,000 rows x 50
// columns in a visible window (values in the first 200 rows, the rest of the cells empty),
// with a full redraw and with the optimized update, as time per insert plus remove.
#include <afxwin.h>

#include <stdio.h>

#include <memory>
#include <string>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridClipboard.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXHeader.h"
#include "GXOptimizedUpdate.h"
#include "GXRes.h"
#include "BenchGrid.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

const DWORD kCols = 10;

std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows) {
  std::unique_ptr<CGXGridCore> grid = benchgrid::MakeGrid(nRows, kCols, GX_IDS_CTRL_STATIC);
  CGXStyle s;
  for (DWORD r = 1; r <= nRows; ++r)
    for (DWORD c = 1; c <= kCols; ++c) {
      s.SetValue((long)(r * 100 + c));
      grid->GetParam()->GetData()->StoreStyleRowCol(r, c, &s, gxOverride, gxCellStyles);
    }
  return grid;
}

void Report(const char* pszWhat, DWORD nCells, double dSeconds) {
  printf("%-28s %7lu cells  %8.3f ms  %8.3f us/cell\n", pszWhat, (unsigned long)nCells, dSeconds * 1000,
         dSeconds * 1e6 / nCells);
}

void BenchSize(DWORD nRows) {
  const DWORD nCells = nRows * kCols;
  auto grid = MakeGrid(nRows);
  CGXRangeList list;
  list.AddTail(CGXRange(1, 1, nRows, kCols));
  grid->m_nClipboardFlags = 8;
  double t = Now();
  grid->CopyRangeListToClipboard(list);
  Report("copy, text form", nCells, Now() - t);
  grid->m_nClipboardFlags = 16;
  t = Now();
  grid->CopyRangeListToClipboard(list);
  Report("copy, cell form", nCells, Now() - t);
  // The text to paste: the same block as the copy wrote it.
  CString sText;
  grid->GetCopyTextRange(sText, CGXRange(1, 1, nRows, kCols));
  auto target = MakeGrid(1);
  target->m_nClipboardFlags = 56;
  t = Now();
  target->PasteTextFromBuffer(sText, (DWORD)sText.GetLength(), CGXRange(1, 1, 1, 1));
  Report("paste text (adds rows)", nCells, Now() - t);
  t = Now();
  grid->ClearCellsInList(list, FALSE);
  Report("clear values", nCells, Now() - t);
}

// A grid core drawn in a visible popup window.
class CBenchWndGrid : public CGXGridCore {
public:
  CBenchWndGrid() {
    m_wnd.CreateEx(0, "GXWND", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, NULL, NULL);
    SetGridWnd(&m_wnd);
  }
  ~CBenchWndGrid() override { m_wnd.DestroyWindow(); }
  CWnd m_wnd;
};

void BenchInsertRemove(DWORD nRows, BOOL bOptimized) {
  GXResetRegistrations();
  GXRegisterDrawnControls();
  if (bOptimized) GXRegisterOptimizedUpdate();
  CBenchWndGrid grid;
  grid.OnGridInitialUpdate();
  grid.GetParam()->SetUndoEnabled(FALSE);
  grid.GetParam()->GetData()->StoreRowCount(nRows);
  grid.GetParam()->GetData()->StoreColCount(50);
  grid.ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
  CGXStyle s;
  for (DWORD r = 1; r <= 200; ++r)
    for (DWORD c = 1; c <= 50; ++c) {
      s.SetValue((long)(r * 100 + c));
      grid.GetParam()->GetData()->StoreStyleRowCol(r, c, &s, gxOverride, gxCellStyles);
    }
  grid.Redraw(GX_UPDATENOW, FALSE);
  const int nRepeat = 20;
  const double t = Now();
  for (int i = 0; i < nRepeat; ++i) {
    grid.InsertRows(1, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
    ::UpdateWindow(grid.m_wnd.m_hWnd);
    grid.RemoveRows(1, 1, GX_UPDATENOW);
    ::UpdateWindow(grid.m_wnd.m_hWnd);
  }
  printf("insert+remove row 1, %-9s %7lu rows   %8.3f ms each\n", bOptimized ? "optimized" : "full", (unsigned long)nRows,
         (Now() - t) * 1000 / nRepeat);
}

}  // namespace

int main() {
  GXInitGrid();
  GXRegisterDrawnControls();
  GXRegisterGridClipboard();
  for (DWORD nRows : {1000u, 10000u}) BenchSize(nRows);
  for (DWORD nRows : {10000u, 100000u})
    for (BOOL bOptimized : {FALSE, TRUE}) BenchInsertRemove(nRows, bOptimized);
  return 0;
}
