// Replace-all down a column and the page split of printing at growing sizes. Each figure is
// time per row; the figures are printed, never checked.
//   1. ReplaceAllText of "a" by "aa" down 10,000 and 100,000 rows of text cells.
//   2. OnGridBeginPrinting (row and column bands) of 10,000 and 100,000 rows into a memory DC.
#include <afxwin.h>
#include <afxext.h>

#include <stdio.h>

#include <memory>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXEdit.h"
#include "GXFindReplace.h"
#include "GXFindReplaceState.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXPrint.h"
#include "GXStylesMap.h"
#include "BenchGrid.h"
#include "BenchWin.h"

namespace {

using benchwin::Now;

std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows, DWORD nCols) { return benchgrid::MakeGrid(nRows, nCols, GX_IDS_CTRL_EDIT); }

void BenchReplaceAll(DWORD nRows) {
  auto grid = MakeGrid(nRows, 2);
  CGXStyle s;
  s.SetValue("banana split");
  grid->SetStyleRange(CGXRange(1, 1, nRows, 1), &s, gxOverride, 0, NULL, 0, gxDo);
  grid->StoreCurrentCell(TRUE, 1, 1);
  GXGetFindReplaceState()->m_bTransaction = FALSE;
  const double t0 = Now();
  grid->ReplaceAllText("a", "aa", FALSE);
  const double t = Now() - t0;
  printf("replace-all %8lu rows  %8.3f us per row (row 1 now \"%s\")\n", (unsigned long)nRows, t * 1e6 / nRows,
         (LPCSTR)grid->GetValueRowCol(1, 1));
}

void BenchBeginPrinting(DWORD nRows) {
  auto grid = MakeGrid(nRows, 20);
  CDC dc;
  dc.CreateCompatibleDC(NULL);
  CPrintInfo info;
  const double t0 = Now();
  grid->OnGridBeginPrinting(&dc, &info);
  const double t = Now() - t0;
  printf("begin-print %8lu rows  %8.3f us per row (%u pages)\n", (unsigned long)nRows, t * 1e6 / nRows,
         info.GetMaxPage());
  grid->OnGridEndPrinting(&dc, &info);
}

}  // namespace

int main() {
  GXInitGrid();
  GXRegisterEditControl();
  GXRegisterFindReplace();
  GXRegisterPrinting();
  for (DWORD n : {10000u, 100000u}) BenchReplaceAll(n);
  for (DWORD n : {10000u, 100000u}) BenchBeginPrinting(n);
  return 0;
}
