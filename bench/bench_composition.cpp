// The product-structure editor's model and tree over generated structures of about 10,000 and
// 50,000 rows: final items of five levels (two components per item, materials at the bottom)
// whose intermediate items are shared by many final items. Loading the rows and building the
// tree in a window (the window takes the top nodes; the others wait until their node is first
// opened), opening every node, one insertion with its cycle test over the uses of every
// structure, one removal from a chain, one rename of a shared intermediate item, and the
// removal command on a final item used as a component elsewhere (on a tree fresh from its
// build, most nodes still waiting), each as time per row.
// Every one of these walks the rows a fixed number of times (the cycle test walks an adjacency
// built once, the tree's level walk and insertion use hash maps), so the figures per row should
// stay close from 10,000 to 50,000 rows; they are printed, never checked.
#include <afxwin.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "BenchWin.h"
#include "CQTreeCtlComposition.h"

namespace {

using benchwin::Now;
using benchwin::Pump;

class CBenchApp : public CWinApp {
public:
  CBenchApp() : CWinApp("bench_composition") {}
};
CBenchApp theApp;

enum { kLevels = 5, kPool = 300 };

_composition BenchRow(const char* f, const char* i, const char* c) {
  _composition r;
  memset(&r, 0, sizeof(r));
  QVCompSet(r.FINALITEMCODE, sizeof r.FINALITEMCODE, f);
  QVCompSet(r.OUTITEMCODE, sizeof r.OUTITEMCODE, i);
  QVCompSet(r.INITEMCODE, sizeof r.INITEMCODE, c);
  QVCompSet(r.OVERLAPMETHOD, sizeof r.OVERLAPMETHOD, "ES");
  r.PROCESSORDER = 1;
  r.REQUIREDVALUE = 1.0;
  return r;
}

_item BenchItem(const char* code, const char* type) {
  _item it;
  memset(&it, 0, sizeof(it));
  QVCompSet(it.ITEMCODE, sizeof it.ITEMCODE, code);
  QVCompSet(it.ITEMTYPE, sizeof it.ITEMTYPE, type);
  QVCompSet(it.ITEMNAME, sizeof it.ITEMNAME, code);
  return it;
}

// The code of component j at level l of final item k: drawn from a pool per level, so that many
// final items share an intermediate item, and distinct inside one structure.
void Code(char* buf, size_t cb, int k, int level, int j) {
  if (level == kLevels) snprintf(buf, cb, "M%02d-%03d", level, (k + j) % kPool);
  else snprintf(buf, cb, "I%02d-%03d", level, (k * 7 + j) % kPool);
}

struct Structure {
  std::vector<_composition> rows;
  std::vector<_item> items;
};

Structure Generate(int nFinals) {
  Structure s;
  char f[32], parent[32], child[32];
  for (int k = 0; k < nFinals; ++k) {
    snprintf(f, sizeof f, "F%05d", k);
    s.items.push_back(BenchItem(f, "P"));
    for (int level = 1; level <= kLevels; ++level) {
      const int nAtLevel = 1 << level;
      for (int j = 0; j < nAtLevel; ++j) {
        if (level == 1) snprintf(parent, sizeof parent, "%s", f);
        else Code(parent, sizeof parent, k, level - 1, j / 2);
        Code(child, sizeof child, k, level, j);
        s.rows.push_back(BenchRow(f, parent, child));
      }
    }
  }
  for (int level = 1; level <= kLevels; ++level)
    for (int p = 0; p < kPool; ++p) {
      Code(child, sizeof child, p, level, 0);
      s.items.push_back(BenchItem(child, level == kLevels ? "M" : "I"));
    }
  return s;
}

// The same insertions into a bare tree control, each node below its parent: the part of the
// build that the window control itself takes. bLevels inserts the nodes level by level over the
// whole tree (as the build does), otherwise in the order a walk meets them (each parent just
// before its children): a control that finds a parent's handle by a search through the nodes
// inserted before it pays for how late the parents come.
double ControlInserts(CWnd& host, CTreeCtrl& built, bool bLevels) {
  struct Node {
    int parent, depth;
  };
  std::vector<Node> nodes;  // index of each node's parent in this list, -1 for the top level
  std::vector<std::pair<HTREEITEM, Node>> stack;
  for (HTREEITEM h = built.GetRootItem(); h != NULL; h = built.GetNextSiblingItem(h)) stack.push_back({h, {-1, 0}});
  while (!stack.empty()) {
    const std::pair<HTREEITEM, Node> it = stack.back();
    stack.pop_back();
    const int nIndex = (int)nodes.size();
    nodes.push_back(it.second);
    for (HTREEITEM c = built.GetChildItem(it.first); c != NULL; c = built.GetNextSiblingItem(c))
      stack.push_back({c, {nIndex, it.second.depth + 1}});
  }
  std::vector<int> order(nodes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = (int)i;
  if (bLevels)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return nodes[(size_t)a].depth < nodes[(size_t)b].depth; });
  CTreeCtrl bare;
  bare.Create(WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 400, 480), &host, 1);
  bare.SetRedraw(FALSE);
  std::vector<HTREEITEM> handles(nodes.size());
  const double t = Now();
  for (const int i : order) {
    const int p = nodes[(size_t)i].parent;
    handles[(size_t)i] = bare.InsertItem("node", p < 0 ? TVI_ROOT : handles[(size_t)p]);
  }
  const double tInserts = Now() - t;
  bare.DestroyWindow();
  return tInserts;
}

void RunSize(CWnd& host, int nFinals) {
  const Structure s = Generate(nFinals);
  const int nRows = (int)s.rows.size();
  CQCompositionData model;
  CQTreeCtlComposition tree;
  CString code("*");
  tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 400, 480), &host,
              1127);
  tree.m_model = &model;
  tree.m_currentCode = &code;

  double t = Now();
  model.Load(s.items.data(), (int)s.items.size(), NULL, 0, s.rows.data(), nRows);
  const double tLoad = Now() - t;
  t = Now();
  tree.BuildTree("*");
  const double tBuild = Now() - t;
  Pump();
  // The build puts only the top nodes into the window; opening every node puts in the rest.
  const UINT nBuilt = tree.GetCount();
  t = Now();
  tree.ShowAllNodes();
  const double tShowAll = Now() - t;
  const double tControl = ControlInserts(host, tree, true);
  const double tControlWalk = ControlInserts(host, tree, false);

  // A final item taken in as a component of another: the cycle test follows every use.
  t = Now();
  const int nNew = model.InsertComposition(BenchRow("F00000", "F00000", "F00001"), 1, FALSE, -1);
  const double tInsert = Now() - t;
  // A level-2 component taken out of its chain (its components move up to its parent).
  t = Now();
  model.RemoveComposition(nRows / 2 + 3);
  const double tRemove = Now() - t;
  char shared[32];
  Code(shared, sizeof shared, 0, 3, 1);
  t = Now();
  const BOOL bRenamed = model.RenameItemCode(shared, "RENAMED-INTERMEDIATE");
  const double tRename = Now() - t;

  // The removal command on a final item that another final item takes in: its node and every
  // use of it go, on a tree as the build left it.
  tree.BuildTree("*");
  Pump();
  HTREEITEM hUsed = NULL;
  tree.m_topNodes.Lookup("F00001", hUsed);
  t = Now();
  tree.DeleteNodeOfRow(hUsed, -1);
  model.RemoveItemFromStructure("F00001", 1, code);
  const double tRemoveFinal = Now() - t;
  const bool bTreeOk = tree.CheckInvariants() && model.CheckInvariants();

  const double us = 1e6 / nRows;
  printf(
      "%6d rows, %5u nodes (%u in the window after the build): load %6.3f us/row  load+BuildTree %6.3f us/row "
      "(%7.1f ms)  opening every node %8.3f us/row (the tree control's own inserts of the whole tree %6.3f us/row "
      "level by level, %6.3f in walk order)  insert %6.3f us/row%s  remove %6.3f us/row  rename %6.3f "
      "us/row%s  removal command %6.3f us/row%s\n",
      nRows, tree.GetCount(), nBuilt, tLoad * us, (tLoad + tBuild) * us, (tLoad + tBuild) * 1e3, tShowAll * us,
      tControl * us, tControlWalk * us, tInsert * us, nNew >= 0 ? "" : " (refused)", tRemove * us, tRename * us,
      bRenamed ? "" : " (refused)", tRemoveFinal * us, hUsed != NULL && bTreeOk ? "" : " (not done)");
  fflush(stdout);
  tree.DestroyWindow();
}

}  // namespace

int main() {
  CWnd host;
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
  if (!host.CreateEx(WS_EX_TOOLWINDOW, cls, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 420, 500, NULL, NULL)) {
    printf("no host window\n");
    return 1;
  }
  Pump();
  RunSize(host, 162);  // 10,044 rows
  RunSize(host, 807);  // 50,034 rows
  host.DestroyWindow();
  return 0;
}
