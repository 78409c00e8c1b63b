// TreeCases.h - cases of the tree's items that run on every tree kind: the tree control
// and the tree view.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SECTreeCtrl.h"

namespace treetest {

template <class Tree>
std::string LabelOf(Tree& tree, HTREEITEM h) {
  return (LPCSTR)tree.GetItemText(h, 0);
}

// The labels of the rows, top to bottom.
template <class Tree>
std::vector<std::string> RowsOf(Tree& tree) {
  std::vector<std::string> v;
  for (int i = 0; i < tree.GetItemCount(); ++i) v.push_back(LabelOf(tree, tree.GetItemAt(i)));
  return v;
}

// Sorted insertion places items by label and refuses positions of another parent.
template <class Tree>
void SortedInsertCase(Tree& t) {
  auto Add = [&](LPCSTR text, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST) {
    return t.InsertTextItem(text, hParent, hAfter);
  };
  HTREEITEM hA = Add("A");
  Add("b", hA);
  Add("d", hA);
  Add("c", hA, TVI_SORT);
  Add("B", hA, TVI_SORT);  // equal to "b" without case: after it
  t.Expand(hA, TVE_EXPAND);
  EXPECT_EQ(RowsOf(t), (std::vector<std::string>{"A", "b", "B", "c", "d"}));
  HTREEITEM hZ = Add("Z");
  Add("d", hZ);
  Add("b", hZ);
  Add("c", hZ, SEC_TVI_SORTDESC);
  std::vector<std::string> v;
  for (HTREEITEM h = t.GetChildItem(hZ); h != NULL; h = t.GetNextSiblingItem(h)) v.push_back(LabelOf(t, h));
  EXPECT_EQ(v, (std::vector<std::string>{"d", "c", "b"}));
  // A position that is not a child of the parent: nothing is inserted.
  const int nBefore = t.GetCount();
  EXPECT_EQ(t.InsertTextItem("x", hZ, t.GetChildItem(hA)), (HTREEITEM)NULL);
  EXPECT_EQ(t.GetCount(), nBefore);
  EXPECT_EQ(t.GetNextItem(hA, 10), (HTREEITEM)NULL);
  EXPECT_EQ(t.GetParentItem(hA), (HTREEITEM)NULL);
  EXPECT_EQ(t.GetRootItem(t.GetChildItem(hA)), hA);
  // Navigation over rows and, for items without rows, over the shown items in pre-order.
  HTREEITEM hb = t.GetChildItem(hA);
  EXPECT_EQ(t.GetNextVisibleItem(hA), hb);
  EXPECT_EQ(t.GetPrevVisibleItem(hb), hA);
  EXPECT_EQ(t.GetPrevVisibleItem(hA), (HTREEITEM)NULL);
  EXPECT_EQ(t.GetNextVisibleItem(t.GetChildItem(hZ)), (HTREEITEM)NULL) << "after the last row";
  EXPECT_EQ(t.GetNextItem(t.GetChildItem(hZ), TVGN_PREVIOUSVISIBLE), hZ);
  EXPECT_EQ(t.CountItems(TVI_ROOT, FALSE, FALSE), 2);
  EXPECT_EQ(t.CountItems(NULL, TRUE, TRUE), 2 + 4) << "only the expanded branch";
  EXPECT_EQ(t.GetCount(), 2 + 4 + 3);
  EXPECT_TRUE(t.ItemHasChildren(hZ));
  EXPECT_FALSE(t.ItemHasChildren(hb));
}

// Expanding inserts the shown branch; collapsing removes and deselects it.
template <class Tree>
void ExpandCollapseCase(Tree& t) {
  auto Add = [&](LPCSTR text, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST) {
    return t.InsertTextItem(text, hParent, hAfter);
  };
  t.EnableMultiSelect(TRUE);
  HTREEITEM hP = Add("P");
  HTREEITEM c1 = Add("c1", hP);
  HTREEITEM c2 = Add("c2", hP);
  Add("c3", hP);
  HTREEITEM g1 = Add("g1", c2);
  Add("g2", c2);
  Add("Q");
  t.Expand(c2, TVE_EXPAND, FALSE);  // no row yet: its rows come with its parent's
  EXPECT_EQ(RowsOf(t), (std::vector<std::string>{"P", "Q"}));
  ASSERT_TRUE(t.Expand(hP, TVE_EXPAND));
  EXPECT_EQ(RowsOf(t), (std::vector<std::string>{"P", "c1", "c2", "g1", "g2", "c3", "Q"}));
  t.SetTreeItemState(c1, TVIS_SELECTED, TVIS_SELECTED);
  t.SetTreeItemState(g1, TVIS_SELECTED, TVIS_SELECTED);
  EXPECT_TRUE(t.IsSelected(g1));
  ASSERT_TRUE(t.Expand(hP, TVE_COLLAPSE));
  EXPECT_EQ(RowsOf(t), (std::vector<std::string>{"P", "Q"}));
  EXPECT_FALSE(t.IsSelected(c1));
  EXPECT_FALSE(t.IsSelected(g1));
  EXPECT_EQ(t.GetTreeItemState(g1, TVIS_SELECTED), 0u);
  EXPECT_EQ(t.GetSelectedCount(), t.IsSelected(hP) ? 1 : 0);
  // Toggling twice restores the first state.
  t.Expand(hP, TVE_TOGGLE);
  t.Expand(hP, TVE_TOGGLE);
  EXPECT_EQ(RowsOf(t), (std::vector<std::string>{"P", "Q"}));
  EXPECT_FALSE(t.IsItemExpanded(hP));
  EXPECT_EQ(t.RowFromItem(g1), -1);
}

}  // namespace treetest
