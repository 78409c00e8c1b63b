// The tree control with fully expanded three-level trees of about 10,000 and 100,000 items
// (level-2 items with 100 children each): collapsing and expanding again one level-2 item
// in the middle of the tree (with its redraw), one paint of the screen there, and the Down
// key with and without its paint, as medians; the expansion figures also per row affected.
// The rows of one expansion enter the row array as one block, and finding a row or marking
// rows for re-measuring never walks all rows, so the figures per row should stay close
// from 10,000 to 100,000 items; they are printed, never checked.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "BenchWin.h"
#include "SECTreeCtrl.h"

namespace {

using benchwin::Median;
using benchwin::Now;
using benchwin::PerCall;
using benchwin::Pump;

class CBenchApp : public CWinApp {
public:
  CBenchApp() : CWinApp("bench_tree") {}
};
CBenchApp theApp;

void RunSize(CWnd& host, int nLevel1, int nLevel2) {
  const int kLeaves = 100;
  SECTreeCtrl tree;
  if (!tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 640, 480),
                   &host, 1)) {
    printf("tree not created\n");
    return;
  }
  char text[32];
  HTREEITEM hMid = NULL;
  const double t0 = Now();
  for (int a = 0; a < nLevel1; ++a) {
    sprintf(text, "工程%03d", a);
    HTREEITEM h1 = tree.InsertTextItem(text);
    for (int b = 0; b < nLevel2; ++b) {
      sprintf(text, "設備%03d-%03d", a, b);
      HTREEITEM h2 = tree.InsertTextItem(text, h1);
      if (a == nLevel1 / 2 && b == nLevel2 / 2) hMid = h2;
      for (int c = 0; c < kLeaves; ++c) {
        sprintf(text, "品目%03d", c);
        tree.InsertTextItem(text, h2);
      }
    }
  }
  const double tInsert = (Now() - t0) * 1e6 / tree.GetCount();
  const double t1 = Now();
  tree.ExpandAll(TVI_ROOT, TRUE);
  const double tExpandAll = (Now() - t1) * 1e3;
  tree.ScrollItemToTop(hMid);
  tree.UpdateWindow();
  Pump();
  const int kReps = 21;
  std::vector<double> vCollapse, vExpand;
  for (int i = 0; i < kReps; ++i) {
    double t = Now();
    tree.Expand(hMid, TVE_COLLAPSE, TRUE);
    tree.UpdateWindow();
    vCollapse.push_back((Now() - t) * 1e6);
    t = Now();
    tree.Expand(hMid, TVE_EXPAND, TRUE);
    tree.UpdateWindow();
    vExpand.push_back((Now() - t) * 1e6);
  }
  std::sort(vCollapse.begin(), vCollapse.end());
  std::sort(vExpand.begin(), vExpand.end());
  const double tCollapse = vCollapse[kReps / 2], tExpand = vExpand[kReps / 2];
  // The tree's own work: the same without redraw and without paint.
  std::vector<double> vOwn;
  for (int i = 0; i < kReps; ++i) {
    const double t = Now();
    tree.Expand(hMid, TVE_COLLAPSE, FALSE);
    tree.Expand(hMid, TVE_EXPAND, FALSE);
    tree.ValidateRect(NULL);
    vOwn.push_back((Now() - t) * 1e6);
  }
  std::sort(vOwn.begin(), vOwn.end());
  const double tOwn = vOwn[kReps / 2];
  tree.ScrollItemToTop(hMid);
  const double tPaint = Median(kReps, [&](int) {
    tree.Invalidate(FALSE);
    tree.UpdateWindow();
  });
  const double tDown = Median(kReps, [&](int) {
    tree.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    tree.UpdateWindow();
  });
  const double oDown = Median(kReps, [&](int) {
    tree.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    tree.ValidateRect(NULL);
  });
  const int nRows = kLeaves + 1;
  printf(
      "%7d items (%d rows): insert %5.2f us/item  ExpandAll %7.1f ms  collapse %8.1f us (%5.2f us/row)  expand %8.1f "
      "us "
      "(%5.2f us/row)  both without redraw %7.1f us (%5.2f us/row)  paint %8.1f us  Down %7.1f us  Down without paint "
      "%6.1f us\n",
      tree.GetCount(), tree.GetItemCount(), tInsert, tExpandAll, tCollapse, tCollapse / nRows, tExpand, tExpand / nRows,
      tOwn, tOwn / (2 * nRows), tPaint, tDown, oDown);
  fflush(stdout);
  tree.DestroyWindow();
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
  RunSize(host, 9, 11);   // 10,008 items
  RunSize(host, 30, 33);  // 100,020 items
  host.DestroyWindow();
  return 0;
}
