// Sorting rows at growing sizes. Each figure is time per row of SortRows over the whole
// table with key detection (every key of the detect kind): the key read through the cells'
// styles, the detection, the conversion, the sort and the reorder. The grid holds its key
// texts in arrays and answers the cells' values from them, as a grid over an outside source
// does; the reorder permutes the arrays. The figures are printed, never checked; the goal is a
// time per row at 1,000,000 rows within 1.5 times that at 10,000 (the n log n growth).
#include <afxwin.h>

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXEdit.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXSortImp.h"
#include "GXStyle.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (double)t.QuadPart / (double)s_freq.QuadPart;
}

// Columns 1..3: a number, a date and time, a text; each row's texts are fixed by its seed.
class CSortBenchGrid : public CGXGridCore {
public:
  explicit CSortBenchGrid(DWORD nRows) : m_nRows(nRows) {
    for (auto& col : m_cols) col.resize(nRows);
    unsigned long x = 12345;
    for (DWORD i = 0; i < nRows; ++i) {
      x = x * 1103515245UL + 12345UL;
      const unsigned long v = (x >> 8) % 1000000UL;
      char sz[64];
      snprintf(sz, sizeof sz, "%lu,%03lu.%lu", v / 1000, v % 1000, (x >> 4) % 10);
      m_cols[0][i] = sz;
      snprintf(sz, sizeof sz, "20%02lu/%02lu/%02lu %02lu:%02lu", 10 + v % 15, 1 + v % 12, 1 + (v / 12) % 28,
               (v / 7) % 24, (v / 3) % 60);
      m_cols[1][i] = sz;
      snprintf(sz, sizeof sz, "Item %c%c%lu", 'A' + (char)(v % 26), 'a' + (char)((v / 26) % 26), v % 9973);
      m_cols[2][i] = sz;
    }
  }
  DWORD GetRowCount() override { return m_nRows; }
  DWORD GetColCount() override { return 3; }
  BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override {
    if (nType >= 0 && nRow >= 1 && nRow <= m_nRows && nCol >= 1 && nCol <= 3) {
      style.SetValue(m_cols[nCol - 1][nRow - 1].c_str());
      return TRUE;
    }
    return CGXGridCore::GetStyleRowCol(nRow, nCol, style, mt, nType);
  }
  BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) override {
    for (auto& col : m_cols) {
      std::vector<std::string> moved((size_t)order.GetSize());
      for (INT_PTR i = 0; i < order.GetSize(); ++i) moved[(size_t)i].swap(col[range.top - 1 + order[i]]);
      for (INT_PTR i = 0; i < order.GetSize(); ++i) col[range.top - 1 + (size_t)i].swap(moved[(size_t)i]);
    }
    return TRUE;
  }

  DWORD m_nRows;
  std::vector<std::string> m_cols[3];
};

void BenchSort(DWORD nRows, const char* pszWhat, std::initializer_list<DWORD> keyCols) {
  CSortBenchGrid grid(nRows);
  grid.OnGridInitialUpdate();
  grid.ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
  grid.GetParam()->SetUndoEnabled(FALSE);
  CGXSortInfoArray keys;
  for (DWORD c : keyCols) keys.Add(c, gxSortDetect);
  const double t0 = Now();
  const BOOL bSorted = grid.SortRows(CGXRange().SetTable(), keys, 0);
  const double t = Now() - t0;
  printf("sort %-14s %8lu rows  %8.3f us per row (%s; first %s)\n", pszWhat, (unsigned long)nRows, t * 1e6 / nRows,
         bSorted ? "sorted" : "NOT SORTED", grid.m_cols[keyCols.begin()[0] - 1][0].c_str());
}

}  // namespace

int main() {
  GXInitGrid();
  GXRegisterEditControl();
  GXRegisterSort();
  for (DWORD n : {10000u, 100000u, 1000000u}) {
    BenchSort(n, "numeric", {1});
    BenchSort(n, "date", {2});
    BenchSort(n, "text", {3});
    BenchSort(n, "3 keys", {3, 2, 1});
  }
  return 0;
}
