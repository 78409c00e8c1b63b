// The grid window at growing sizes. Each figure is time per unit; printed, never checked.
//   1. One screen of cells (60 x 20 visible) painted into a memory DC, the grid scrolled to
//      its middle, with 1,000 and 1,000,000 rows: time per paint.
//   2. 100 x SB_LINEDOWN and 20 x SB_PAGEDOWN sent to the grid window with 10,000 and
//      1,000,000 rows: time per step.
//   3. MoveCurrentCell down by one row and by a page, same sizes: time per move.
// Hidden rows (the second half of figure 2) wait for the hide-cells feature.
#include <afxwin.h>

#include <stdio.h>

#include "BenchWin.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXGridWnd.h"

namespace {

class CBenchGrid : public CGXGridWnd {
public:
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
};

struct Host {
  CWnd frame;
  CBenchGrid grid;
  explicit Host(DWORD nRows, int cx = 1300, int cy = 420) {
    frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, cx, cy, NULL, NULL);
    grid.CreateGridWnd(WS_VSCROLL | WS_HSCROLL, CRect(0, 0, cx, cy), &frame, 1);
    grid.Initialize();
    grid.GetParam()->GetData()->StoreRowCount(nRows);
    grid.GetParam()->GetData()->StoreColCount(100);
    grid.SetDefaultColWidth(20, 0);
    grid.UpdateScrollbars(TRUE, FALSE);
  }
  ~Host() {
    grid.DestroyWindow();
    frame.DestroyWindow();
  }
};

void BenchPaint(DWORD nRows) {
  Host h(nRows);
  h.grid.SetTopRow(nRows / 2, 0);
  CClientDC screen(&h.grid);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 1300, 420);
  CBitmap* pOld = mem.SelectObject(&bmp);
  const double us = benchwin::Median(30, [&](int) { h.grid.OnGridDraw(&mem); });
  mem.SelectObject(pOld);
  printf("paint one screen (%lu x %lu cells) of %lu rows at the middle: %.1f us per paint\n",
         h.grid.GetLastVisibleCol() - h.grid.GetLeftCol() + 1, h.grid.GetLastVisibleRow() - h.grid.GetTopRow() + 1,
         (unsigned long)nRows, us);
}

void BenchScroll(DWORD nRows) {
  Host h(nRows);
  h.grid.SetTopRow(nRows / 2, 0);
  const double line = benchwin::PerCall(100, [&](int) { ::SendMessageA(h.grid.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0); });
  const double page = benchwin::PerCall(20, [&](int) { ::SendMessageA(h.grid.m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0); });
  printf("scroll %lu rows: %.1f us per SB_LINEDOWN, %.1f us per SB_PAGEDOWN\n", (unsigned long)nRows, line, page);
}

void BenchMove(DWORD nRows) {
  Host h(nRows);
  h.grid.SetCurrentCell(nRows / 2, 1, 0);
  const double down = benchwin::PerCall(100, [&](int) { h.grid.MoveCurrentCell(GX_DOWN, 1); });
  const double page = benchwin::PerCall(20, [&](int) { h.grid.MoveCurrentCell(GX_PGDOWN, 1); });
  printf("move the current cell in %lu rows: %.1f us per row down, %.1f us per page down\n", (unsigned long)nRows,
         down, page);
}

}  // namespace

int main() {
  CGXGridWnd::EnableClass();
  GXInitGrid();
  for (DWORD n : {1000u, 1000000u}) BenchPaint(n);
  for (DWORD n : {10000u, 1000000u}) BenchScroll(n);
  for (DWORD n : {10000u, 1000000u}) BenchMove(n);
  return 0;
}
