// Tabbed combo-box cells painted: one screen of cells (20 rows x 10 columns) whose choice
// lists have 100 and 1,000 lines, each cell showing the text of its key. With a unique
// choice-list id the key is looked up in the shared map; without one the list is walked.
// Time per cell; printed, never checked.
#include <afxwin.h>

#include <stdio.h>

#include "BenchWin.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXGridWnd.h"
#include "GXRes.h"
#include "GXTextControls.h"

namespace {

class CBenchGrid : public CGXGridWnd {
public:
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
};

void BenchPaint(int nLines, BOOL bUniqueId) {
  const int cx = 1000, cy = 440, nRows = 20, nCols = 10;
  CWnd frame;
  frame.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, 0, 0, cx, cy, NULL, NULL);
  CBenchGrid grid;
  grid.CreateGridWnd(0, CRect(0, 0, cx, cy), &frame, 1);
  grid.Initialize();
  grid.GetParam()->GetData()->StoreRowCount(nRows);
  grid.GetParam()->GetData()->StoreColCount(nCols);
  grid.SetDefaultColWidth(90, 0);
  CString sList;
  for (int i = 0; i < nLines; ++i) sList.AppendFormat("K%05d\tItem number %d\n", i, i);
  CGXStyle style;
  style.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX).SetChoiceList(sList);
  style.SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1");
  if (bUniqueId) style.SetUserAttribute(GX_IDS_UA_TABLIST_UNIQUEID, "3");
  grid.SetStyleRange(CGXRange(1, 1, nRows, nCols), style);
  for (int r = 1; r <= nRows; ++r)
    for (int c = 1; c <= nCols; ++c) {
      CString v;
      v.Format("K%05d", (r * 37 + c * 101) % nLines);  // spread over the list
      grid.SetValueRange(CGXRange(r, c, r, c), v);
    }
  CClientDC screen(&grid);
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, cx, cy);
  CBitmap* pOld = mem.SelectObject(&bmp);
  grid.OnGridDraw(&mem);  // builds the maps once
  const double us = benchwin::Median(15, [&](int) { grid.OnGridDraw(&mem); });
  mem.SelectObject(pOld);
  printf("paint %d tabbed cells, choice list of %d lines, %s: %.2f us per cell\n", nRows * nCols, nLines,
         bUniqueId ? "unique id" : "no id", us / (nRows * nCols));
  grid.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace

int main() {
  CGXGridWnd::EnableClass();
  GXInitGrid();
  GXRegisterTextControls();
  for (BOOL bId : {TRUE, FALSE})
    for (int n : {100, 1000}) BenchPaint(n, bId);
  return 0;
}
