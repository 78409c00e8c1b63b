// The grid window at growing sizes. Each figure is time per unit; printed, never checked.
//   1. One screen of cells (60 x 20 visible) painted into a memory DC, the grid scrolled to
//      its middle, with 1,000 and 1,000,000 rows: time per paint.
//   2. 100 x SB_LINEDOWN and 20 x SB_PAGEDOWN sent to the grid window with 10,000 and
//      1,000,000 rows, without and with every second row hidden: time per step, the median
//      of every step over five rounds (each step repaints the window), and the ratio of the
//      large grid to the small one.
//   3. MoveCurrentCell down by one row and by a page, same sizes: time per move.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "BenchWin.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXGridWnd.h"
#include "GXHideCells.h"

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

struct ScrollFigures {
  double line, page;
  DWORD nMoved;  // rows the top row moved in one round
};

// Every step of five rounds of 100 line steps and 20 page steps from the middle of the grid.
ScrollFigures ScrollSteps(DWORD nRows, BOOL bHalfHidden) {
  Host h(nRows);
  if (bHalfHidden) {
    h.grid.EnableHideCells();
    for (DWORD r = 2; r <= nRows; r += 2) h.grid.StoreHideRow(r, TRUE);
    h.grid.UpdateScrollbars(TRUE, FALSE);
  }
  std::vector<double> line, page;
  DWORD nMoved = 0;
  for (int round = 0; round < 5; ++round) {
    h.grid.SetTopRow(nRows / 2 + 1, 0);
    ::UpdateWindow(h.grid.m_hWnd);
    for (int i = 0; i < 100; ++i)
      line.push_back(benchwin::Median(1, [&](int) { ::SendMessageA(h.grid.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0); }));
    for (int i = 0; i < 20; ++i)
      page.push_back(benchwin::Median(1, [&](int) { ::SendMessageA(h.grid.m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0); }));
    nMoved = h.grid.GetTopRow() - (nRows / 2 + 1);
    benchwin::Pump();
  }
  std::sort(line.begin(), line.end());
  std::sort(page.begin(), page.end());
  return {line[line.size() / 2], page[page.size() / 2], nMoved};
}

void BenchScroll(BOOL bHalfHidden) {
  const DWORD sizes[2] = {10000u, 1000000u};
  ScrollFigures f[2];
  for (int k = 0; k < 2; ++k) {
    f[k] = ScrollSteps(sizes[k], bHalfHidden);
    printf("scroll %7lu rows%s: %.1f us per SB_LINEDOWN, %.1f us per SB_PAGEDOWN (medians; %lu rows passed)\n",
           (unsigned long)sizes[k], bHalfHidden ? ", every second hidden" : "", f[k].line, f[k].page,
           (unsigned long)f[k].nMoved);
  }
  printf("  1,000,000 / 10,000 rows%s: %.2fx per line step, %.2fx per page step\n",
         bHalfHidden ? " (half hidden)" : "", f[1].line / f[0].line, f[1].page / f[0].page);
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
  GXRegisterHideCells();
  for (DWORD n : {1000u, 1000000u}) BenchPaint(n);
  BenchScroll(FALSE);
  BenchScroll(TRUE);
  for (DWORD n : {10000u, 1000000u}) BenchMove(n);
  return 0;
}
