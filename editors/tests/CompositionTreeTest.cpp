// The product-structure tree in a real tree window: which rows the three-pass build shows for
// a composition code, rows without a parent and their top nodes, root rows, the copies of final
// items used as components (their marks, their order, final items that use each other, the
// refresh), the Page Up key, and the bound of the recursive rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQTreeCtlComposition.h"
#include "CompositionFixtures.h"
#include "QVCompositionRes.h"

namespace comptest {
namespace tree_cases {

std::vector<_item> TreeItems() {
  return {Item("A", "P", "製品A"), Item("B", "P"), Item("X", "I"), Item("Y", "I"),
          Item("W", "I"),          Item("Z", "I"), Item("M1", "M"), Item("M2", "M")};
}

// A tree window over a model, with distinct images for every kind of node.
class TreeHost {
public:
  explicit TreeHost(const std::vector<_composition>& rows, const std::vector<_item>& items = TreeItems()) {
    Load(model, rows, items);
    host.CreateEx(0, AfxRegisterWndClass(0), "structure tree", WS_POPUP | WS_VISIBLE, 40, 40, 320, 400, NULL, NULL);
    tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                CRect(0, 0, 320, 400), &host, 1127);
    tree.m_model = &model;
    tree.m_currentCode = &code;
    const char* own[] = {"P", "M", "I", "B", "T"};
    const int ownImage[] = {0, 1, 2, 6, 7};
    for (int i = 0; i < 5; ++i) tree.m_images.SetAt(own[i], ownImage[i]);
    tree.m_copyImages.SetAt("P", 3);
    tree.m_copyImages.SetAt("M", 4);
    tree.m_copyImages.SetAt("I", 5);
  }
  ~TreeHost() { host.DestroyWindow(); }

  HTREEITEM Top(const char* f) {
    HTREEITEM h = NULL;
    return tree.m_topNodes.Lookup(f, h) ? h : NULL;
  }
  std::vector<HTREEITEM> Children(HTREEITEM h) {
    std::vector<HTREEITEM> v;
    for (HTREEITEM c = tree.GetChildItem(h); c != NULL; c = tree.GetNextSiblingItem(c)) v.push_back(c);
    return v;
  }
  std::vector<std::string> Texts(HTREEITEM h) {
    std::vector<std::string> v;
    for (HTREEITEM c : Children(h)) v.push_back((LPCSTR)tree.GetItemText(c));
    return v;
  }
  HTREEITEM Child(HTREEITEM h, const char* text) {
    for (HTREEITEM c : Children(h))
      if (tree.GetItemText(c) == text) return c;
    return NULL;
  }
  int Image(HTREEITEM h) {
    int n = -1, s = -1;
    tree.GetItemImage(h, n, s);
    return n;
  }
  // Every node below h with its item data, image and button, children in braces (walking
  // puts every node into the window).
  std::string Dump(HTREEITEM h) {
    std::string out;
    for (HTREEITEM c : Children(h)) {
      out += (LPCSTR)tree.GetItemText(c);
      out += "[" + std::to_string(tree.GetItemData(c)) + "," + std::to_string(Image(c)) + "," +
             std::to_string(ButtonMark(c)) + "]";
      const std::string below = Dump(c);
      if (!below.empty()) out += "{" + below + "}";
      out += " ";
    }
    return out;
  }
  // The children the window holds now, without putting waiting ones in.
  int ChildrenInWindow(HTREEITEM h) {
    int n = 0;
    for (HTREEITEM c = tree.CQCTreeCtrl::GetChildItem(h); c != NULL; c = tree.GetNextSiblingItem(c)) ++n;
    return n;
  }
  int ButtonMark(HTREEITEM h) {
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = h;
    tree.GetItem(&item);
    return item.cChildren;
  }

  CQCompositionData model;
  CString code;
  CWnd host;
  CQTreeCtlComposition tree;
};

using Texts = std::vector<std::string>;

}  // namespace tree_cases
using namespace tree_cases;

TEST(CompositionTree, ShowsTheRowsOfTheCodeWithTheSharedCodes) {
  TreeHost t({Row("A", "A", "X"), Row("A", "A", "Y", "V1"), Row("A", "A", "Z", "*"), Row("A", "A", "W", "V2"),
              Row("A", "Y", "M1", "V1"), Row("A", "W", "M2", "V2")});
  struct {
    const char* code;
    Texts top;
  } cases[] = {
      {"V1", {"X()", "Y()V1", "Z()"}},
      {"V2", {"X()", "Z()", "W()V2"}},
      {"*", {"X()", "Z()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    t.tree.BuildTree(c.code);
    ASSERT_NE(nullptr, t.Top("A"));
    EXPECT_EQ(CString("A(製品A)"), t.tree.GetItemText(t.Top("A")));
    EXPECT_EQ(c.top, t.Texts(t.Top("A")));
    EXPECT_TRUE(t.tree.CheckInvariants());
    EXPECT_TRUE(t.model.CheckInvariants());
  }
  t.tree.BuildTree("V1");
  HTREEITEM y = t.Child(t.Top("A"), "Y()V1");
  ASSERT_NE(nullptr, y);
  EXPECT_EQ(Texts({"M1()V1"}), t.Texts(y));
  EXPECT_EQ(2, t.Image(y));
  EXPECT_EQ(1, t.Image(t.Child(y, "M1()V1")));
}

TEST(CompositionTree, RowsWithoutTheirParentAreLeftOutWithTheirTopNode) {
  // Q is made nowhere in A; B has no top row at all, only a component without parent.
  TreeHost t({Row("A", "A", "X"), Row("A", "Q", "M1"), Row("B", "Y", "M2"), Row("C", "C", ""),
              Row("D", "D", "", "V1"), Row("E", "E", "", "*")});
  t.tree.BuildTree("V1");
  EXPECT_EQ(Texts({"X()"}), t.Texts(t.Top("A")));
  EXPECT_EQ(nullptr, t.Top("B"));
  int nRow;
  EXPECT_FALSE(t.model.m_finalItems.Lookup("B", nRow)) << "B is no final item of the tree";
  EXPECT_EQ(Texts({"A(製品A)", "C", "D", "E"}), t.Texts(t.tree.m_root));
  // A root row is a node of its code alone (nothing for the empty code and the wildcard).
  EXPECT_EQ(Texts({""}), t.Texts(t.Top("C")));
  EXPECT_EQ(Texts({"V1"}), t.Texts(t.Top("D")));
  EXPECT_EQ(Texts({""}), t.Texts(t.Top("E")));
  EXPECT_EQ(6, t.model.GetRowCount());
  EXPECT_EQ(0, t.model.m_modified);
  EXPECT_TRUE(t.tree.CheckInvariants());
}

TEST(CompositionTree, AFinalItemUsedAsComponentShowsACopyRefreshedOnlyOnRequest) {
  TreeHost t({Row("A", "A", "X"), Row("A", "X", "B"), Row("B", "B", "M1"), Row("B", "B", "Y"), Row("B", "B", "M2"),
              Row("B", "Y", "Z")});
  t.tree.BuildTree("*");
  HTREEITEM b = t.Child(t.Child(t.Top("A"), "X()"), "B()");
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(1u, t.tree.GetItemData(b)) << "the component itself belongs to A";
  EXPECT_EQ(0, t.Image(b));
  const Texts own = t.Texts(t.Top("B"));
  ASSERT_EQ(3u, own.size());
  const Texts copy = t.Texts(b);
  EXPECT_EQ(Texts(own.rbegin(), own.rend()), copy) << "copied siblings come in reverse order";
  for (HTREEITEM c : t.Children(b)) {
    SCOPED_TRACE((LPCSTR)t.tree.GetItemText(c));
    EXPECT_EQ(0u, t.tree.GetItemData(c));
    const CString text = t.tree.GetItemText(c);
    EXPECT_EQ(text == "Y()" ? 5 : 4, t.Image(c)) << "copy images";
  }
  EXPECT_EQ(Texts({"Z()"}), t.Texts(t.Child(b, "Y()"))) << "the copy reaches down to B's materials";
  EXPECT_TRUE(t.tree.CheckInvariants());

  // B's own structure loses a component: the copy keeps it until it is refreshed.
  t.tree.RemoveNode(t.Child(t.Top("B"), "M1()"), TRUE);
  EXPECT_EQ(3u, t.Children(b).size());
  t.model.ClearRow(2);
  t.tree.RefreshFinalItem("B");
  EXPECT_EQ(Texts({"M2()", "Y()"}), t.Texts(b));
  EXPECT_TRUE(t.tree.CheckInvariants());
}

TEST(CompositionTree, FinalItemsThatUseEachOtherShowNoCopiesAndNoMessage) {
  CPromptScript prompts(IDOK);
  TreeHost t({Row("A", "A", "B"), Row("B", "B", "A"), Row("B", "B", "M1")});
  t.tree.BuildTree("*");
  EXPECT_EQ(0, prompts.GetCount());
  HTREEITEM b = t.Child(t.Top("A"), "B()");
  HTREEITEM a = t.Child(t.Top("B"), "A(製品A)");
  ASSERT_TRUE(b != NULL && a != NULL);
  EXPECT_TRUE(t.Children(a).empty());
  EXPECT_TRUE(t.Children(b).empty());
  EXPECT_TRUE(t.tree.CheckInvariants());
}

TEST(CompositionTree, PageUpCollapsesTheNearestExpandedAncestorAndSelectsIt) {
  TreeHost t({Row("A", "A", "X"), Row("A", "X", "Y"), Row("A", "Y", "M1")});
  t.tree.BuildTree("*");
  HTREEITEM x = t.Child(t.Top("A"), "X()");
  HTREEITEM y = t.Child(x, "Y()");
  t.tree.Expand(t.tree.m_root, TVE_EXPAND);
  t.tree.Expand(t.Top("A"), TVE_EXPAND);
  t.tree.Expand(x, TVE_EXPAND);
  t.tree.SelectItem(y);  // collapsed, with a child
  t.tree.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(x, t.tree.GetSelectedItem());
  EXPECT_EQ(0u, t.tree.GetItemState(x, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_NE(0u, t.tree.GetItemState(t.Top("A"), TVIS_EXPANDED) & TVIS_EXPANDED);
  t.tree.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(t.Top("A"), t.tree.GetSelectedItem());
  t.tree.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_NE(0u, t.tree.GetItemState(t.Top("A"), TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST(CompositionTree, RebuildStopsACycleAtItsBoundWithItsMessage) {
  CPromptScript prompts(IDOK);
  // X and Y make each other inside A.
  TreeHost t({Row("A", "A", "X"), Row("A", "X", "Y"), Row("A", "Y", "X"), Row("B", "B", "M1")});
  t.tree.RebuildTree();
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_EQ(Text(IDS_QCMP_TREE_LIMIT), prompts.GetText(0));
  EXPECT_EQ(Texts({"M1()"}), t.Texts(t.Top("B"))) << "the next final item is still shown";
  EXPECT_TRUE(t.tree.CheckInvariants());
  // The three-pass build places every row of the cycle once, without a message.
  prompts.Clear();
  t.tree.BuildTree("*");
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(Texts({"X()"}), t.Texts(t.Top("A")));
  EXPECT_TRUE(t.tree.CheckInvariants());
}

TEST(CompositionTree, KeysOfTheBuildNeverJoinCodesOfAnotherStructure) {
  // "AB" + "C" and "A" + "BC" would be the same plain key: A's component below BC, which A
  // makes nowhere, must not hang below AB's C.
  TreeHost t({Row("AB", "AB", "C"), Row("A", "A", "X"), Row("A", "BC", "M1")});
  t.tree.BuildTree("*");
  EXPECT_TRUE(t.Children(t.Child(t.Top("AB"), "C")).empty());
  EXPECT_EQ(Texts({"X()"}), t.Texts(t.Top("A")));
  EXPECT_TRUE(t.tree.CheckInvariants());
}

TEST(CompositionTree, CodesAboveAndBelowANode) {
  TreeHost t({Row("A", "A", "X", "V1"), Row("A", "X", "Y", "V1"), Row("A", "Y", "M1", "V2"), Row("A", "Y", "M2", "*"),
              Row("A", "X", "Z", "V3")});
  // M1 and Z are shown for V1 with the empty code; then an edit gives them other codes.
  t.model.m_rows[2].EDITIONCODE[0] = '\0';
  t.model.m_rows[4].EDITIONCODE[0] = '\0';
  t.tree.BuildTree("V1");
  QVCompSet(t.model.m_rows[2].EDITIONCODE, sizeof t.model.m_rows[2].EDITIONCODE, "V2");
  QVCompSet(t.model.m_rows[4].EDITIONCODE, sizeof t.model.m_rows[4].EDITIONCODE, "V3");
  HTREEITEM x = t.Child(t.Top("A"), "X()V1");
  HTREEITEM y = t.Child(x, "Y()V1");
  HTREEITEM m1 = t.Child(y, "M1()");
  ASSERT_TRUE(x && y && m1);
  struct {
    const char* name;
    HTREEITEM node;
    int way;  // 0 up, 1 below
    const char* code;
    int count;
  } cases[] = {
      {"up from a node with its own code", m1, 0, "V2", 2},
      {"up through one code", y, 0, "V1", 1},
      {"below with two codes under one branch", x, 1, "V1", 2},
      {"below a node whose children share nothing specific", m1, 1, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString code;
    int count = 0;
    if (c.way == 0) t.tree.CollectCodesUp(c.node, code, count);
    else t.tree.CollectCodesBelow(c.node, code, count);
    EXPECT_EQ(CString(c.code), code);
    EXPECT_LE(c.count, count);
    EXPECT_EQ(c.count > 1, count > 1);
  }
}

TEST(CompositionTree, RemovingAndUpdatingNodesKeepsTheirEntries) {
  TreeHost t({Row("A", "A", "X"), Row("A", "X", "Y"), Row("A", "Y", "M1"), Row("B", "B", "M2"), Row("C", "C", "")});
  t.tree.BuildTree("*");
  // A plain component goes and its children move up to its parent.
  HTREEITEM x = t.Child(t.Top("A"), "X()");
  t.tree.RemoveNode(x, FALSE);
  EXPECT_EQ(Texts({"Y()"}), t.Texts(t.Top("A")));
  EXPECT_EQ(Texts({"M1()"}), t.Texts(t.Child(t.Top("A"), "Y()")));
  EXPECT_EQ(2, t.tree.GetNodeRow(t.Child(t.Child(t.Top("A"), "Y()"), "M1()")));
  EXPECT_TRUE(t.tree.CheckInvariants());

  // A final item's node of the three-pass build takes with it the components that use the
  // final item, never the root rows of other final items.
  t.model.m_rows[2] = Row("A", "Y", "B");
  t.tree.BuildTree("*");
  t.tree.DeleteNodeOfRow(t.Top("B"), -1);
  EXPECT_EQ(nullptr, t.Top("B"));
  EXPECT_TRUE(t.Children(t.Child(t.Child(t.Top("A"), "X()"), "Y()")).empty()) << "the use of B went with it";
  EXPECT_EQ(Texts({""}), t.Texts(t.Top("C"))) << "C's root row stays";
  EXPECT_TRUE(t.tree.CheckInvariants());

  // An edit that keeps a final item as child shows its structure once.
  t.tree.BuildTree("*");
  HTREEITEM b = t.Child(t.Child(t.Child(t.Top("A"), "X()"), "Y()"), "B()");
  ASSERT_NE(nullptr, b);
  ASSERT_EQ(1u, t.Children(b).size());
  t.tree.SelectItem(b);
  t.model.m_rows[2].REQUIREDVALUE = 3;
  t.tree.UpdateNodeOfRow(2, "B", "");
  EXPECT_EQ(Texts({"M2()"}), t.Texts(b));
  // A child changed to a final item gets the copy.
  t.tree.SelectItem(t.Child(t.Top("A"), "X()"));
  t.model.m_rows[1] = Row("A", "X", "B");
  t.tree.UpdateNodeOfRow(1, "Y", "");
  HTREEITEM changed = t.Child(t.Top("A"), "X()");
  EXPECT_EQ(Texts({"B()"}), t.Texts(changed));
  EXPECT_EQ(Texts({"M2()"}), t.Texts(t.Child(changed, "B()")));
  EXPECT_TRUE(t.tree.CheckInvariants());
}

// A build puts only the root and the top nodes into the window; a node's children follow when
// it is first opened (by the user or by a walk), and every edit gives the tree it would give
// had every node been inserted at once.
TEST(CompositionTree, ChildrenGoIntoTheWindowWhenTheirNodeIsFirstOpened) {
  const std::vector<_composition> rows = {Row("A", "A", "X"), Row("A", "X", "Y"), Row("A", "Y", "M1"),
                                          Row("A", "X", "B"), Row("B", "B", "M1"), Row("B", "B", "M2")};
  {
    TreeHost t(rows);
    t.tree.BuildTree("*");
    EXPECT_EQ(3u, t.tree.GetCount()) << "the root and the two top nodes";
    HTREEITEM a = t.Top("A");
    EXPECT_EQ(0, t.ChildrenInWindow(a));
    EXPECT_EQ(1, t.ButtonMark(a)) << "the node shows its button";
    EXPECT_TRUE(t.tree.CheckInvariants());
    // The keyboard opens the node: its children come in, theirs still wait.
    t.tree.Expand(t.tree.m_root, TVE_EXPAND);
    t.tree.SelectItem(a);
    t.tree.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_NE(0u, t.tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(1, t.ChildrenInWindow(a));
    HTREEITEM x = t.tree.CQCTreeCtrl::GetChildItem(a);
    EXPECT_EQ(0, t.ChildrenInWindow(x));
    EXPECT_EQ(0u, t.tree.GetItemState(x, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(0, t.tree.GetNodeRow(x));
    EXPECT_TRUE(t.tree.CheckInvariants());
  }

  HTREEITEM (*const top)(TreeHost&, const char*) = [](TreeHost& t, const char* f) { return t.Top(f); };
  const struct {
    const char* name;
    std::function<void(TreeHost&)> edit;
  } cases[] = {
      {"a component goes and its waiting children move up",
       [&](TreeHost& t) { t.tree.RemoveNode(t.Child(top(t, "A"), "X()"), FALSE); }},
      {"a final item changes: its waiting copy keeps the old structure",
       [&](TreeHost& t) { t.tree.RemoveNode(t.Child(top(t, "B"), "M1()"), TRUE); }},
      {"a final item changes and is refreshed: the waiting copy follows",
       [&](TreeHost& t) {
         t.tree.RemoveNode(t.Child(top(t, "B"), "M1()"), TRUE);
         t.model.ClearRow(4);
         t.tree.RefreshFinalItem("B");
       }},
      {"a final item goes with its uses that were never opened",
       [&](TreeHost& t) { t.tree.DeleteNodeOfRow(top(t, "B"), -1); }},
      {"a branch goes with its waiting nodes", [&](TreeHost& t) { t.tree.RemoveNode(t.Child(top(t, "A"), "X()"), TRUE); }},
      {"a component never opened becomes a material: its children and its button go",
       [&](TreeHost& t) {
         t.tree.SelectItem(t.Child(top(t, "A"), "X()"));
         t.model.m_rows[0] = Row("A", "A", "M2");
         t.tree.UpdateNodeOfRow(0, "X", "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TreeHost lazy(rows), whole(rows);
    lazy.tree.BuildTree("*");
    whole.tree.BuildTree("*");
    whole.tree.ShowAllNodes();
    c.edit(lazy);
    c.edit(whole);
    EXPECT_TRUE(lazy.tree.CheckInvariants());
    EXPECT_EQ(whole.Dump(whole.tree.m_root), lazy.Dump(lazy.tree.m_root));
    EXPECT_TRUE(lazy.tree.CheckInvariants());
  }
}

// The uses of a final item go wherever they wait, and no waiting node comes into the window to
// be found: a node whose only children were uses loses its button, whether it is in the window
// or waits itself; the tree afterwards is the one a removal over the opened tree leaves.
TEST(CompositionTree, AFinalItemGoesWithItsUsesWithoutOpeningTheTree) {
  const std::vector<_composition> rows = {
      Row("A", "A", "X"), Row("A", "X", "B"),  Row("A", "A", "W"),  Row("A", "W", "Y"), Row("A", "Y", "B"),
      Row("A", "W", "Z"), Row("B", "B", "M1"), Row("B", "B", "M2"), Row("C", "C", "Z"), Row("C", "Z", "B")};
  {
    TreeHost t(rows);
    t.tree.BuildTree("*");
    const UINT nBefore = t.tree.GetCount();
    t.tree.DeleteNodeOfRow(t.Top("B"), -1);
    EXPECT_EQ(nBefore - 1, t.tree.GetCount()) << "only the final item's own node left the window";
    EXPECT_TRUE(t.tree.CheckInvariants());
    EXPECT_EQ(1, t.ButtonMark(t.Top("C")));
    EXPECT_EQ(0, t.ButtonMark(t.Child(t.Top("C"), "Z()"))) << "Z waited with B alone: it comes in without a button";
  }
  const struct {
    const char* name;
    std::function<void(TreeHost&)> open;
  } cases[] = {
      {"nothing opened", [](TreeHost&) {}},
      {"the using final item opened: X waits with B alone", [](TreeHost& t) { t.tree.Expand(t.Top("A"), TVE_EXPAND); }},
      {"a level below opened: Y waits with B alone",
       [](TreeHost& t) { t.tree.Expand(t.Child(t.Top("A"), "W()"), TVE_EXPAND); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TreeHost lazy(rows), whole(rows);
    lazy.tree.BuildTree("*");
    whole.tree.BuildTree("*");
    c.open(lazy);
    c.open(whole);
    whole.tree.ShowAllNodes();
    lazy.tree.DeleteNodeOfRow(lazy.Top("B"), -1);
    whole.tree.DeleteNodeOfRow(whole.Top("B"), -1);
    EXPECT_TRUE(lazy.tree.CheckInvariants());
    EXPECT_EQ(whole.Dump(whole.tree.m_root), lazy.Dump(lazy.tree.m_root));
    EXPECT_TRUE(lazy.tree.CheckInvariants());
  }
}

}  // namespace comptest
