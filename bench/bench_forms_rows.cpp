// Benchmark: search, filter and sort of the item form and a job list over 10,000 and 100,000
// records: a three-key sort, the filter "%A%" on the code column, and a search from the top
// that reaches the last row, each as time per row. The sort reads each row's key texts once
// and the filter and search match each cell in one linear pass, so the time per row should
// stay about flat between the two sizes.
#include <stdio.h>

#include <vector>

#include "BenchForms.h"
#include "CQGridCtl.h"
#include "QVGridStart.h"
#include "QVRecords.h"

namespace {

using benchforms::CBenchItemF;
using benchforms::CBenchJobList;

// Unique codes in a shuffled order, every tenth holding an "A"; groups and priorities that
// repeat, so that all three keys decide.
void MakeItems(std::vector<_item>& items, int n) {
  items.assign(static_cast<size_t>(n), _item{});
  unsigned x = 12345;
  for (int i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    const unsigned k = (x >> 8) % 1000000u;
    snprintf(items[i].ITEMCODE, sizeof(items[i].ITEMCODE), i % 10 == 0 ? "IT%06u%06dA" : "IT%06u%06d", k, i);
    snprintf(items[i].ITEMGROUPCODE, sizeof(items[i].ITEMGROUPCODE), "G%02d", static_cast<int>(k % 37));
    snprintf(items[i].ITEMNAME, sizeof(items[i].ITEMNAME), "品目 %d", i);
    items[i].ITEMPRIORITY = static_cast<int>(k % 200) - 100;
  }
}

template <class F>
void SortThree(F* view) {
  const int cols[3] = {2, 5, 1}, orders[3] = {0, 1, 0};
  view->TakeSort(cols, orders);
}

template <class F>
void Run(const char* what, CRuntimeClass* pClass, int n) {
  std::vector<_item> items;
  MakeItems(items, n);
  benchforms::Items() = &items;
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* frame = NULL;
  F* view = benchforms::OpenView<F>(doc, frame, pClass);
  // Group ascending, priority descending, code ascending.
  const double t0 = benchwin::Now();
  SortThree(view);
  const double tSort = (benchwin::Now() - t0) * 1e9 / n;
  const double t1 = benchwin::Now();
  view->TakeFilter(1, "%A%", FALSE);
  const double tFilter = (benchwin::Now() - t1) * 1e9 / n;
  DWORD nShown = 0;
  for (DWORD r = 1; r <= view->GetGrid()->GetRowCount(); ++r) nShown += view->GetGrid()->IsRowHidden(r) ? 0 : 1;
  view->TakeFilter(0, "", FALSE);
  // The code of the last row (codes are unique), searched from the top.
  const CString strLast = view->GetGrid()->GetValueRowCol(view->GetGrid()->GetRowCount(), 1);
  const double t2 = benchwin::Now();
  const long nFound = view->FindRow(-1, 1, 1, strLast);
  const double tSearch = (benchwin::Now() - t2) * 1e9 / n;
  printf("%-10s %7d rows: three-key sort %7.0f ns per row, filter %%A%% %6.0f ns per row (%lu shown), "
         "search to row %ld %6.0f ns per row\n",
         what, n, tSort, tFilter, static_cast<unsigned long>(nShown), nFound, tSearch);
  frame->DestroyWindow();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {10000, 100000}) {
    Run<CBenchItemF>("item form", RUNTIME_CLASS(CBenchItemF), n);
    Run<CBenchJobList>("job list", RUNTIME_CLASS(CBenchJobList), n);
  }
  return 0;
}
