// Benchmark: the item form and a job list over 10,000 and 100,000 records: opening to the
// first paint (per record), and 50 Page Down keys (per screen: the median key, and the
// thread's processor time per key, which a loaded machine does not stretch). Every cell the
// grids paint is formatted from the working copy, so both should grow with the rows on
// screen, not with the table.
#include <stdio.h>

#include <vector>

#include "BenchForms.h"
#include "CQGridCtl.h"
#include "QVGridStart.h"
#include "QVRecords.h"

namespace {

using benchforms::CBenchItemF;
using benchforms::CBenchJobList;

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

template <class V>
void Run(const char* what, CRuntimeClass* pClass, int n) {
  std::vector<_item> items;
  MakeItems(items, n);
  benchforms::Items() = &items;
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* frame = NULL;
  const double t0 = benchwin::Now();
  V* view = benchforms::OpenView<V>(doc, frame, pClass);
  view->UpdateWindow();
  benchwin::Pump();
  const double tOpen = (benchwin::Now() - t0) * 1e6;
  CWnd* grid = view->GetGrid();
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
  for (int n : {10000, 100000}) {
    Run<CBenchItemF>("item form", RUNTIME_CLASS(CBenchItemF), n);
    Run<CBenchJobList>("job list", RUNTIME_CLASS(CBenchJobList), n);
  }
  return 0;
}
