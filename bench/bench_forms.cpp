// Benchmark: the item form and a job list over 10,000 and 100,000 records: opening to the
// first paint (per record), and 50 Page Down keys (per screen: the median key, and the
// thread's processor time per key, which a loaded machine does not stretch). Every cell the
// grids paint is formatted from the working copy, so both should grow with the rows on
// screen, not with the table.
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

class CBenchItemF : public CQItemF {
  DECLARE_DYNCREATE(CBenchItemF)
public:
  int GetTableCount() override { return static_cast<int>(g_pItems->size()); }
  int GetTableCapacity() override { return static_cast<int>(g_pItems->size()); }
  const void* GetRecordArray() override { return g_pItems->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchItemF, CQItemF)

// The job list's shape: the item record read as thirty columns.
_formcolumn g_jobColumns[31];

class CBenchJobList : public CQBrowserForm {
  DECLARE_DYNCREATE(CBenchJobList)
public:
  CBenchJobList() { BindList(g_jobColumns, sizeof(_item), "LQPLANDATAV", QVLIST_JOBS, 0, 0, 32803, FALSE); }
  int GetTableCount() override { return static_cast<int>(g_pItems->size()); }
  int GetTableCapacity() override { return static_cast<int>(g_pItems->size()); }
  const void* GetRecordArray() override { return g_pItems->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchJobList, CQBrowserForm)

void MakeItems(std::vector<_item>& items, int n) {
  items.assign(static_cast<size_t>(n), _item{});
  for (int i = 0; i < n; ++i) {
    snprintf(items[i].ITEMCODE, sizeof(items[i].ITEMCODE), "ITEM%06d", i);
    snprintf(items[i].ITEMNAME, sizeof(items[i].ITEMNAME), "品目 %d", i);
    items[i].ITEMPRIORITY = i % 1000;
    items[i].COLOR = i * 37;
    items[i].COST = i / 3.0;
  }
}

void Run(const char* what, CRuntimeClass* pClass, int n) {
  std::vector<_item> items;
  MakeItems(items, n);
  g_pItems = &items;
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
  const double t0 = benchwin::Now();
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  CView* view = static_cast<CView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->RecalcLayout();
  view->OnInitialUpdate();
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  view->UpdateWindow();
  benchwin::Pump();
  const double tOpen = (benchwin::Now() - t0) * 1e6;
  CWnd* grid = pClass == RUNTIME_CLASS(CBenchItemF) ? static_cast<CWnd*>(static_cast<CBenchItemF*>(view)->GetGrid())
                                                     : static_cast<CWnd*>(static_cast<CBenchJobList*>(view)->GetGrid());
  grid->SetFocus();
  const double cpu0 = benchwin::ThreadCpuSeconds();
  const double tPage = benchwin::Median(50, [&](int) {
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    grid->SendMessage(WM_KEYUP, VK_NEXT, 0xC0000001);
    grid->UpdateWindow();
  });
  const double tPageCpu = (benchwin::ThreadCpuSeconds() - cpu0) * 1e6 / 50;
  printf("%-10s %7d rows: open to first paint %9.0f us (%.3f us per row), Page Down %8.0f us per screen "
         "(median; %8.0f us processor)\n",
         what, n, tOpen, tOpen / n, tPage, tPageCpu);
  frame->DestroyWindow();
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
    Run("item form", RUNTIME_CLASS(CBenchItemF), n);
    Run("job list", RUNTIME_CLASS(CBenchJobList), n);
  }
  return 0;
}
