// Benchmark: search, filter and sort of the item form and a job list over 10,000 and 100,000
// records: a three-key sort, the filter "%A%" on the code column, and a search from the top
// that reaches the last row, each as time per row. The sort reads each row's key texts once
// and the filter and search match each cell in one linear pass, so the time per row should
// stay about flat between the two sizes.
#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchWin.h"
#include "CQBrowseCtl.h"
#include "CQBrowserForm.h"
#include "CQGridCtl.h"
#include "CQItemF.h"
#include "QVGridStart.h"
#include "QVRecords.h"

namespace {

std::vector<_item>* g_pItems = NULL;

class CBenchRowsItemF : public CQItemF {
  DECLARE_DYNCREATE(CBenchRowsItemF)
public:
  int GetTableCount() override { return static_cast<int>(g_pItems->size()); }
  int GetTableCapacity() override { return static_cast<int>(g_pItems->size()); }
  const void* GetRecordArray() override { return g_pItems->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchRowsItemF, CQItemF)

_formcolumn g_jobColumns[31];

class CBenchRowsJobList : public CQBrowserForm {
  DECLARE_DYNCREATE(CBenchRowsJobList)
public:
  CBenchRowsJobList() { BindList(g_jobColumns, sizeof(_item), "LQPLANDATAV", QVLIST_JOBS, 0, 0, 32803, FALSE); }
  int GetTableCount() override { return static_cast<int>(g_pItems->size()); }
  int GetTableCapacity() override { return static_cast<int>(g_pItems->size()); }
  const void* GetRecordArray() override { return g_pItems->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchRowsJobList, CQBrowserForm)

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
void Run(const char* what, CRuntimeClass* pClass, int n, void (*sort)(F*, int)) {
  std::vector<_item> items;
  MakeItems(items, n);
  g_pItems = &items;
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  F* view = static_cast<F*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->RecalcLayout();
  view->OnInitialUpdate();
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  benchwin::Pump();
  // Group ascending, priority descending, code ascending.
  const double t0 = benchwin::Now();
  sort(view, 0);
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

template <class F>
void SortThree(F* view, int) {
  const int cols[3] = {2, 5, 1}, orders[3] = {0, 1, 0};
  view->TakeSort(cols, orders);
}

}  // namespace

int main() {
  QVStartGridComponent();
  const _formcolumn* item = CQItemF::ColumnTable();
  for (int i = 0; i < 30; ++i) {
    g_jobColumns[i] = item[i];
    snprintf(g_jobColumns[i].title, sizeof(g_jobColumns[i].title), "列%d", i + 1);
  }
  g_jobColumns[30] = item[CQItemF::COLUMNS];
  for (int n : {10000, 100000}) {
    Run<CBenchRowsItemF>("item form", RUNTIME_CLASS(CBenchRowsItemF), n, &SortThree<CBenchRowsItemF>);
    Run<CBenchRowsJobList>("job list", RUNTIME_CLASS(CBenchRowsJobList), n, &SortThree<CBenchRowsJobList>);
  }
  return 0;
}
