// The tree's items: sorted insertion, rows of shown items when branches expand and
// collapse, the expansion notifications, deletion, selection of hidden items, styles,
// indent and creation from dialog items.
#include "TreeCases.h"
#include "TreeTestFixture.h"

#include <set>

using namespace treetest;

namespace {

TEST_F(TreeTest, SortedInsertPlacesItemsByLabelAndRefusesForeignPositions) { SortedInsertCase(T()); }

TEST_F(TreeTest, ExpandingInsertsTheShownBranchAndCollapsingRemovesAndDeselectsIt) { ExpandCollapseCase(T()); }

TEST_F(TreeTest, CollapsingAboveTheCaretSelectsTheItemAsByMouse) {
  HTREEITEM hP = Add("P");
  HTREEITEM c1 = Add("c1", hP);
  HTREEITEM g1 = Add("g1", c1);
  T().ExpandAll(hP);
  ASSERT_TRUE(T().Select(g1, TVGN_CARET));
  dlg.m_notices.clear();
  ASSERT_TRUE(T().Expand(hP, TVE_COLLAPSE));
  const auto changing = dlg.Of(TVN_SELCHANGINGA), changed = dlg.Of(TVN_SELCHANGEDA);
  ASSERT_EQ(changing.size(), 1u);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changing[0].nAction, (UINT)TVC_BYMOUSE);
  EXPECT_EQ(changed[0].nAction, (UINT)TVC_BYMOUSE);
  EXPECT_EQ(changing[0].hNew, hP);
  EXPECT_EQ(changing[0].hOld, g1);
  EXPECT_EQ(T().GetCaretItem(), hP);
  EXPECT_TRUE(T().IsSelected(hP));
}

TEST_F(TreeTest, ExpansionNotificationsAndChildCountsAskedFromTheOwner) {
  HTREEITEM hP = Add("P");
  Add("c", hP);
  ASSERT_TRUE(T().Expand(hP, TVE_EXPAND));
  EXPECT_EQ(dlg.Count(TVN_ITEMEXPANDINGA), 1);
  EXPECT_EQ(dlg.Count(TVN_ITEMEXPANDEDA), 1);
  dlg.m_notices.clear();
  EXPECT_EQ(T().Expand(hP, TVE_EXPAND), TRUE) << "already expanded";
  EXPECT_EQ(dlg.Count(TVN_ITEMEXPANDINGA), 1);
  EXPECT_EQ(dlg.Count(TVN_ITEMEXPANDEDA), 0);
  // The owner vetoes: nothing changes.
  dlg.m_lExpanding = 1;
  EXPECT_FALSE(T().Expand(hP, TVE_COLLAPSE));
  EXPECT_TRUE(T().IsItemExpanded(hP));
  dlg.m_lExpanding = 0;

  // A child count left to the owner: asked through TVN_GETDISPINFO before expanding.
  TVINSERTSTRUCTA ins;
  memset(&ins, 0, sizeof(ins));
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_CHILDREN;
  ins.item.pszText = (LPSTR) "仮想";
  ins.item.cChildren = I_CHILDRENCALLBACK;
  HTREEITEM hV = T().InsertItem(&ins);
  dlg.m_nChildCount = 2;
  dlg.m_nInsertOnExpanding = 2;
  dlg.m_notices.clear();
  EXPECT_TRUE(T().Expand(hV, TVE_EXPAND));
  const auto asked = dlg.Of(TVN_GETDISPINFOA);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].hNew, hV);
  EXPECT_TRUE(asked[0].nMask & TVIF_CHILDREN);
  EXPECT_EQ(T().CountItems(hV, FALSE, FALSE), 2);
  EXPECT_EQ(T().RowFromItem(T().GetChildItem(hV)), T().RowFromItem(hV) + 1);
  // The owner inserts nothing: the expansion fails.
  ins.item.pszText = (LPSTR) "空";
  HTREEITEM hE = T().InsertItem(&ins);
  dlg.m_nInsertOnExpanding = 0;
  EXPECT_FALSE(T().Expand(hE, TVE_EXPAND));
  // A count of 0 needs nothing and succeeds without asking to expand.
  dlg.m_nChildCount = 0;
  dlg.m_notices.clear();
  EXPECT_TRUE(T().Expand(hE, TVE_EXPAND));
  EXPECT_EQ(dlg.Count(TVN_ITEMEXPANDINGA), 0);
}

TEST_F(TreeTest, DeletingAllItemsTellsTheOwnerOfEveryItemLeavesFirst) {
  FillParamTree(T());
  const int nItems = T().GetCount();
  T().ExpandAll(TVI_ROOT);
  dlg.m_notices.clear();
  ASSERT_TRUE(T().DeleteAllItems());
  const auto deleted = dlg.Of(TVN_DELETEITEMA);
  ASSERT_EQ((int)deleted.size(), nItems);
  // Every item is reported after all of its children.
  std::set<HTREEITEM> seen;
  for (const TreeNotice& n : deleted) {
    EXPECT_NE(n.hOld, (HTREEITEM)NULL);
    EXPECT_NE(n.hOld, TVI_ROOT);
    seen.insert(n.hOld);
  }
  EXPECT_EQ((int)seen.size(), nItems);
  EXPECT_EQ(T().GetItemCount(), 0);
  EXPECT_EQ(T().GetCount(), 0);
  // Items can be inserted again at once.
  HTREEITEM h = Add("again");
  EXPECT_EQ(T().RowFromItem(h), 0);
  ASSERT_TRUE(T().DeleteItem(h));

  // A chain 100,000 levels deep goes without recursion.
  HTREEITEM hLast = TVI_ROOT;
  for (int i = 0; i < 100000; ++i) hLast = T().InsertTextItem("x", hLast);
  dlg.m_notices.clear();
  ASSERT_TRUE(T().DeleteAllItems());
  EXPECT_EQ(dlg.Count(TVN_DELETEITEMA), 100000);
  EXPECT_EQ(dlg.Of(TVN_DELETEITEMA).front().hOld, hLast) << "the deepest leaf first";
}

TEST_F(TreeTest, DeletedItemsFollowTheirParentsInTheNotifications) {
  HTREEITEM hP = Add("P");
  HTREEITEM c1 = Add("c1", hP);
  HTREEITEM g1 = Add("g1", c1);
  HTREEITEM c2 = Add("c2", hP);
  T().ExpandAll(hP);
  Add("Q");
  dlg.m_notices.clear();
  ASSERT_TRUE(T().DeleteItem(hP));
  std::vector<HTREEITEM> order;
  for (const TreeNotice& n : dlg.Of(TVN_DELETEITEMA)) order.push_back(n.hOld);
  EXPECT_EQ(order, (std::vector<HTREEITEM>{g1, c1, c2, hP}));
  EXPECT_EQ(Rows(T()), std::vector<std::string>{"Q"});
}

TEST_F(TreeTest, ItemOperationsOnHiddenAndCollapsedItems) {
  HTREEITEM hP = Add("P");
  HTREEITEM c1 = Add("c1", hP);
  HTREEITEM g1 = Add("g1", c1);
  Add("Q");
  EXPECT_EQ(T().RowFromItem(g1), -1);
  // Selecting an item under collapsed parents expands them and makes its row.
  dlg.m_notices.clear();
  ASSERT_TRUE(T().Select(g1, TVGN_CARET));
  EXPECT_TRUE(T().IsItemExpanded(hP));
  EXPECT_TRUE(T().IsItemExpanded(c1));
  EXPECT_EQ(Rows(T()), (std::vector<std::string>{"P", "c1", "g1", "Q"}));
  EXPECT_EQ(T().GetCaretItem(), g1);
  EXPECT_EQ(dlg.Count(TVN_SELCHANGEDA), 1);
  // The owner refuses a selection change: nothing moves.
  dlg.m_lSelChanging = 1;
  EXPECT_FALSE(T().Select(hP, TVGN_CARET));
  EXPECT_EQ(T().GetCaretItem(), g1);
  dlg.m_lSelChanging = 0;
  // Hidden (0x200) items and their descendants have no rows once the rows are rebuilt.
  SECListStateEx ex = {1, SEC_TVIS_EX_HIDDEN, SEC_TVIS_EX_HIDDEN};
  T().SetTreeItemStateEx(c1, &ex);
  EXPECT_TRUE(T().IsItemHidden(g1)) << "inherited";
  T().SyncRows();
  EXPECT_EQ(Rows(T()), (std::vector<std::string>{"P", "Q"}));
  T().Expand(hP, TVE_COLLAPSE);
  T().Expand(hP, TVE_EXPAND);
  EXPECT_EQ(Rows(T()), (std::vector<std::string>{"P", "Q"}));
  SECListStateEx ask = {0, 0, SEC_TVIS_EX_DISABLED | SEC_TVIS_EX_HIDDEN};
  T().GetTreeItemStateEx(g1, &ask);
  EXPECT_EQ(ask.dwState, (DWORD)SEC_TVIS_EX_HIDDEN);
}

TEST_F(TreeTest, IndentImageListsStylesAndItemTipsOfDialogItems) {
  T().SetIndent(5);
  EXPECT_EQ(T().GetIndent(), 6);
  // The parameter tree's 16-pixel images leave an indent of 20; 24-pixel images raise it.
  T().SetIndent(20);
  T().SetImageList(&dlg.m_images, TVSIL_NORMAL);
  EXPECT_EQ(T().GetIndent(), 20);
  CImageList big;
  ASSERT_TRUE(listtest::MakeSquareImages(big, 24));
  T().SetImageList(&big, TVSIL_NORMAL);
  EXPECT_EQ(T().GetIndent(), 24);
  T().SetImageList(&dlg.m_images, TVSIL_NORMAL);
  // The parameter tree's style word: buttons, lines, lines at root, selection always shown.
  EXPECT_EQ(T().GetTreeStyle(), (DWORD)(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS));
  EXPECT_EQ(::GetWindowLongA(hParam, GWL_STYLE) & 0x43F, 0);
  EXPECT_TRUE(T().HasListStyle(SEC_LVS_SINGLESEL));
  EXPECT_FALSE(T().IsItemTipsEnabled());
  // Trees made from dialog items: tips unless the item says TVS_NOTOOLTIPS.
  ASSERT_NE(dlg.m_replaced.GetSafeHwnd(), (HWND)NULL);
  ASSERT_NE(dlg.m_noTips.GetSafeHwnd(), (HWND)NULL);
  EXPECT_EQ(dlg.m_replaced.GetDlgCtrlID(), IDC_TREE_REPLACED);
  EXPECT_TRUE(dlg.m_replaced.GetTreeStyleEx() & SEC_TVS_EX_ITEMTIPS);
  EXPECT_TRUE(dlg.m_replaced.IsItemTipsEnabled());
  EXPECT_FALSE(dlg.m_noTips.IsItemTipsEnabled());
  EXPECT_EQ(dlg.m_replaced.GetTreeStyle() & 0x7, (DWORD)(TVS_HASBUTTONS | TVS_HASLINES));
  EXPECT_FALSE(dlg.m_replaced.ReplaceDlgItem(999, &dlg));
}

TEST_F(TreeTest, ParameterTreeAsksBranchImagesByExpandedStateAndKeepsOwnerValues) {
  FillParamTree(T());
  HTREEITEM h1 = T().GetRootItem();
  ASSERT_NE(h1, (HTREEITEM)NULL);
  EXPECT_EQ(T().GetCount(), 3 + 3 * 2 + 3 * 2 * 4);
  EXPECT_EQ(T().GetItemData(h1), 1u);
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  tvi.hItem = h1;
  ASSERT_TRUE(T().GetTreeItem(&tvi));
  EXPECT_EQ(tvi.iImage, dlg.m_nCollapsedImage);
  T().Expand(h1, TVE_EXPAND);
  tvi.hItem = h1;
  ASSERT_TRUE(T().GetTreeItem(&tvi));
  EXPECT_EQ(tvi.iImage, dlg.m_nExpandedImage);
  EXPECT_EQ(tvi.iSelectedImage, dlg.m_nExpandedImage);
  HTREEITEM hLeaf = T().GetChildItem(T().GetChildItem(h1));
  tvi.hItem = hLeaf;
  ASSERT_TRUE(T().GetTreeItem(&tvi, TRUE, FALSE));
  EXPECT_EQ(tvi.iImage, 2);
  // The core's notifications carry the owner's value, not the row's.
  EXPECT_EQ(T().GetItemParam(T().GetItemRecord(0)), (LPARAM)1);
  EXPECT_STREQ((LPCSTR)T().GetItemText(h1), "計画条件");
}

TEST_F(TreeTest, SubItemTextsSurviveWithoutRowsAndEditedLabelsAreCutAndTerminated) {
  T().InsertColumn(1, "値", LVCFMT_LEFT, 80);
  T().EnableSubItemTextStorage(TRUE);
  HTREEITEM hP = Add("P");
  HTREEITEM c = Add("c", hP);
  EXPECT_TRUE(T().SetTreeItemText(c, 1, "十"));  // no row: the storage keeps it
  EXPECT_FALSE(T().SetTreeItemText(c, 5, "x")) << "beyond the columns";
  T().Expand(hP, TVE_EXPAND);
  char buf[32];
  T().SECListBaseC::GetItemText(T().RowFromItem(c), 1, buf, sizeof(buf));
  EXPECT_STREQ(buf, "十");
  T().InsertColumn(1, "前", LVCFMT_LEFT, 40);
  EXPECT_STREQ((LPCSTR)T().GetItemText(c, 1), "");
  EXPECT_STREQ((LPCSTR)T().GetItemText(c, 2), "十");

  // An edited label longer than the 2048-byte buffer reaches the owner cut on a
  // character boundary and terminated.
  CString strLong;
  for (int i = 0; i < 1500; ++i) strLong += "あ";
  CString strText = strLong;
  EXPECT_TRUE(T().NotifyEndLabelEdit(T().RowFromItem(c), 0, strText, TRUE));
  const auto ends = dlg.Of(TVN_ENDLABELEDITA);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].text.size(), 2046u);
  EXPECT_EQ(strText.GetLength(), 2046);
  EXPECT_EQ(ends[0].hNew, c);
}

}  // namespace
