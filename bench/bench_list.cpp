// The list control in report view with three columns and one-line labels, at 10,000,
// 100,000 and 1,000,000 items: append time per item, then the time of one full paint of
// the screen and of the keys Down, Page Down, End and Home (each followed by its paint),
// as medians.
// Measuring, paging and selection touch only rows near the screen, so the figures per
// operation should stay flat as the list grows; they are printed, never checked.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "BenchWin.h"
#include "SECListCtrl.h"

namespace {

using benchwin::Median;
using benchwin::Now;
using benchwin::PerCall;
using benchwin::Pump;

class CBenchApp : public CWinApp {
public:
  CBenchApp() : CWinApp("bench_list") {}
};
CBenchApp theApp;

void RunSize(CWnd& host, int nItems, int nColumns) {
  SECListCtrl list;
  if (!list.Create(WS_CHILD | WS_VISIBLE | SEC_LVS_REPORT | SEC_LVS_NOLABELWRAP, CRect(0, 0, 640, 480), &host, 1)) {
    printf("list not created\n");
    return;
  }
  list.AppendColumn("品目", LVCFMT_LEFT, 200);
  if (nColumns > 1) list.AppendColumn("数量", LVCFMT_RIGHT, 100);
  if (nColumns > 2) list.AppendColumn("備考", LVCFMT_LEFT, 200);
  char text[32];
  const double tAppend = PerCall(nItems, [&](int i) {
    sprintf(text, "品目%07d", i);
    const int n = list.InsertItem(i, text);
    if (nColumns < 3) return;
    sprintf(text, "%d", i % 1000);
    list.SetItemText(n, 1, text);
    list.SetItemText(n, 2, "在庫");
  });
  list.RecalcLayout();
  list.UpdateWindow();
  Pump();
  const int kReps = 50;
  const double tPaint = Median(kReps, [&](int) {
    list.Invalidate(FALSE);
    list.UpdateWindow();
  });
  auto key = [&](UINT vk) {
    return Median(kReps, [&](int) {
      list.SendMessage(WM_KEYDOWN, vk, 1);
      list.UpdateWindow();
    });
  };
  const double tDown = key(VK_DOWN);
  const double tPageDown = key(VK_NEXT);
  const double tEnd = key(VK_END);
  const double tHome = key(VK_HOME);
  // The same keys without their paint: the list's own work (selection, paging, layout),
  // apart from the drawing that the display's load makes noisy.
  auto keyOnly = [&](UINT vk) {
    return Median(kReps, [&](int) {
      list.SendMessage(WM_KEYDOWN, vk, 1);
      list.ValidateRect(NULL);
    });
  };
  const double oDown = keyOnly(VK_DOWN), oPageDown = keyOnly(VK_NEXT), oEnd = keyOnly(VK_END), oHome = keyOnly(VK_HOME);
  printf("%9d items, %d columns: append %7.2f us/item  paint %8.1f us  Down %7.1f us  PageDown %7.1f us  End %7.1f us  Home %7.1f us\n",
         nItems, nColumns, tAppend, tPaint, tDown, tPageDown, tEnd, tHome);
  printf("%9d items, keys without paint: Down %7.1f us  PageDown %7.1f us  End %7.1f us  Home %7.1f us\n", nItems,
         oDown, oPageDown, oEnd, oHome);
  fflush(stdout);
  list.DestroyWindow();
}

}  // namespace

int main() {
  CWnd host;
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
  if (!host.CreateEx(WS_EX_TOOLWINDOW, cls, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 660, 500, NULL, NULL)) {
    printf("no host window\n");
    return 1;
  }
  Pump();
  for (int n : {10000, 100000, 1000000}) RunSize(host, n, 3);
  // One column: the content width comes from the labels, which must not mean measuring all.
  for (int n : {10000, 1000000}) RunSize(host, n, 1);
  host.DestroyWindow();
  return 0;
}
