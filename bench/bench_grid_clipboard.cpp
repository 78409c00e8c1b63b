// Clipboard work of the grid at growing sizes: copying cells in the text form and in the
// cell form, pasting text and clearing values, each over 10,000 and 100,000 cells (rows of
// 10 cells), as time per cell; the figures are printed, never checked. The time per cell
// stays about the same from one size to the next when nothing is quadratic.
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
#include "GXRes.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)s_freq.QuadPart;
}

const DWORD kCols = 10;

std::unique_ptr<CGXGridCore> MakeGrid(DWORD nRows) {
  std::unique_ptr<CGXGridCore> grid(new CGXGridCore);
  grid->OnGridInitialUpdate();
  grid->GetParam()->SetUndoEnabled(FALSE);
  grid->GetParam()->GetData()->StoreRowCount(nRows);
  grid->GetParam()->GetData()->StoreColCount(kCols);
  grid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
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

}  // namespace

int main() {
  GXInitGrid();
  GXRegisterDrawnControls();
  GXRegisterGridClipboard();
  for (DWORD nRows : {1000u, 10000u}) BenchSize(nRows);
  return 0;
}
