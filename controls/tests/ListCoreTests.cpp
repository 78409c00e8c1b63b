// The list's items and columns: creation defaults, focus and selection kept through
// insertions and deletions, columns inserted and moved with their texts, texts asked from
// the owner, and texts copied into callers' buffers.
#include "ListTestFixture.h"

using namespace listtest;

namespace {

std::string Text(SECListBaseC& list, int nItem, int nSub) {
  char buf[256];
  list.GetItemText(nItem, nSub, buf, sizeof(buf));
  return buf;
}

// The texts of one row as the header shows them, column by column.
std::vector<std::string> Row(SECListBaseC& list, int nItem) {
  std::vector<std::string> v;
  for (int c = 0; c < list.GetColumnCount(); ++c) v.push_back(Text(list, nItem, list.GetColumnSubItem(c)));
  return v;
}

TEST_F(ListTest, NewListHasOneNarrowColumnOutsideReportViewAndNoneInReportView) {
  EXPECT_EQ(dlg.m_icon.GetColumnCount(), 1);
  EXPECT_EQ(dlg.m_icon.m_nFirstFitWidth, 20);
  // Sizing fits a lone column to the item area.
  CRect rc;
  dlg.m_icon.GetInsideRect(rc);
  EXPECT_EQ(dlg.m_icon.GetColumnWidth(0), rc.Width());
  EXPECT_STREQ((LPCSTR)dlg.m_icon.GetColumnText(0), "");
  EXPECT_FALSE(dlg.m_icon.HasHeader());
  EXPECT_EQ(R().GetColumnCount(), 0);
  EXPECT_TRUE(R().HasHeader());
  // The list styles left the window style word.
  EXPECT_EQ(::GetWindowLongA(hReport, GWL_STYLE) & SEC_LVS_MASK, 0);
  EXPECT_EQ(R().GetListStyle() & (SEC_LVS_REPORT | SEC_LVS_EDITLABELS), (DWORD)(SEC_LVS_REPORT | SEC_LVS_EDITLABELS));
}

TEST_F(ListTest, FirstItemBecomesFocusAndSelected) {
  FillReport(R(), 0);
  EXPECT_EQ(R().GetFocusItem(), -1);
  R().InsertItem(0, "最初");
  EXPECT_EQ(R().GetFocusItem(), 0);
  EXPECT_TRUE(R().IsItemSelected(0));
  // Inserting before the focus item moves focus and selection with their item.
  R().InsertItem(0, "前");
  EXPECT_EQ(R().GetFocusItem(), 1);
  EXPECT_TRUE(R().IsItemSelected(1));
  EXPECT_FALSE(R().IsItemSelected(0));
}

TEST_F(ListTest, DeletingTheOnlySelectedItemReselectsTheFocusItem) {
  struct Case { int nFocus; int nFirst; int nCount; int nFocusAfter; };
  const Case cases[] = {
      {2, 2, 1, 2},  // the focus item goes: the next item takes its index
      {4, 4, 1, 3},  // the last item goes: the one before it
      {3, 1, 2, 1},  // a run before the focus item: the focus moves down
  };
  FillReport(R(), 0);
  for (const Case& c : cases) {
    R().DeleteAllItems();
    for (int i = 0; i < 5; ++i) R().InsertItem(i, "x");
    R().SetFocusItem(c.nFocus, TRUE);
    R().DeselectAllExcept(c.nFocus);
    ASSERT_EQ(R().GetSelectedCount(), 1);
    if (c.nFirst != c.nFocus) R().Select(c.nFirst, FALSE);
    EXPECT_TRUE(R().DeleteItems(c.nFirst, c.nCount));
    EXPECT_EQ(R().GetFocusItem(), c.nFocusAfter) << c.nFocus << " " << c.nFirst;
    EXPECT_TRUE(R().IsItemSelected(c.nFocusAfter)) << c.nFocus << " " << c.nFirst;
    EXPECT_EQ(R().GetSelectedCount(), 1);
  }
  EXPECT_EQ(dlg.Count(LVN_DELETEITEM), 3);
  EXPECT_FALSE(R().DeleteItems(99, 1));
}

TEST_F(ListTest, InsertedColumnsKeepEveryTextUnderItsHeader) {
  FillReport(R(), 3, 2);
  const std::vector<std::string> before = Row(R(), 1);
  ASSERT_EQ(before, (std::vector<std::string>{"品目001", "1-1"}));
  EXPECT_EQ(R().InsertColumn(0, "新規", LVCFMT_LEFT, 50), 0);
  EXPECT_EQ(Row(R(), 1), (std::vector<std::string>{"", "品目001", "1-1"}));
  EXPECT_EQ(R().InsertColumn(2, "間", LVCFMT_LEFT, 50), 2);
  // A new sub-item asks the owner until a text is set.
  EXPECT_EQ(Row(R(), 1), (std::vector<std::string>{"", "品目001", "owner1.2", "1-1"}));
  for (int c = 0; c < R().GetColumnCount(); ++c) EXPECT_EQ(R().GetColumnSubItem(c), c);
  EXPECT_STREQ((LPCSTR)R().GetColumnText(1), "品目");
  // A deleted column takes its texts with it; column 0 stays while others exist.
  EXPECT_FALSE(R().DeleteColumn(0));
  R().SetItemText(1, 2, "中");
  EXPECT_EQ(Text(R(), 1, 2), "中");
  EXPECT_TRUE(R().DeleteColumn(2));
  EXPECT_EQ(Row(R(), 1), (std::vector<std::string>{"", "品目001", "1-1"}));
}

TEST_F(ListTest, MoveColumnRefusesColumnZeroAndClampsPastTheEnd) {
  FillReport(R(), 2, 4);
  struct Case { int nFrom, nTo; BOOL bResult; std::vector<std::string> titles; };
  const Case cases[] = {
      {0, 2, FALSE, {"品目", "数量", "備考", "工程"}},
      {2, 0, FALSE, {"品目", "数量", "備考", "工程"}},
      {1, 99, TRUE, {"品目", "備考", "工程", "数量"}},
      {3, 1, TRUE, {"品目", "数量", "備考", "工程"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R().MoveColumn(c.nFrom, c.nTo), c.bResult) << c.nFrom << "->" << c.nTo;
    std::vector<std::string> titles;
    for (int i = 0; i < R().GetColumnCount(); ++i) titles.push_back((LPCSTR)R().GetColumnText(i));
    EXPECT_EQ(titles, c.titles) << c.nFrom << "->" << c.nTo;
  }
  R().MoveColumn(1, 99);
  // Texts travel with their column.
  EXPECT_EQ(Row(R(), 1), (std::vector<std::string>{"品目001", "1-2", "1-3", "1-1"}));
}

TEST_F(ListTest, CallbackTextIsAskedAtEveryPaintAndKeepsItsMarkerWithoutSetItemFlag) {
  FillReport(R(), 3, 1);
  R().SetItemText(1, 0, LPSTR_TEXTCALLBACKA);
  for (int round = 0; round < 2; ++round) {
    const int n = dlg.m_nGetDispInfo;
    R().Invalidate(FALSE);
    R().UpdateWindow();
    EXPECT_GT(dlg.m_nGetDispInfo, n) << round;
  }
  for (const Notice& n : dlg.Of(LVN_GETDISPINFOA)) EXPECT_EQ(n.nItem, 1);
  EXPECT_EQ(Text(R(), 1, 0), "owner1.0");
  R().SetItemText(1, 0, "実名");
  EXPECT_EQ(Text(R(), 1, 0), "owner1.0");
  ASSERT_EQ(dlg.m_report.m_setDispInfo.size(), 1u);
  EXPECT_EQ(dlg.m_report.m_setDispInfo[0], "実名");
  LVITEMA lvi = {};
  lvi.mask = LVIF_TEXT | LVIF_DI_SETITEM;
  lvi.iItem = 1;
  lvi.pszText = (LPSTR) "保存";
  EXPECT_TRUE(R().SetItem(&lvi));
  EXPECT_EQ(Text(R(), 1, 0), "保存");
}

TEST_F(ListTest, GetNextItemWalksByDirectionAndState) {
  EXPECT_EQ(R().GetNextItem(-1, LVNI_BELOW), -1);
  FillReport(R(), 6, 1);
  EXPECT_EQ(R().GetNextItem(-1, LVNI_BELOW), 0);
  EXPECT_EQ(R().GetNextItem(-1, 0), 0);
  EXPECT_EQ(R().GetNextItem(5, LVNI_BELOW), -1);
  EXPECT_EQ(R().GetNextItem(3, LVNI_ABOVE), 2);
  EXPECT_EQ(R().GetNextItem(0, LVNI_ABOVE), -1);
  R().SetFocusItem(4, TRUE);
  R().Select(2, TRUE);
  EXPECT_EQ(R().GetNextItem(-1, LVNI_SELECTED), 0);  // item 0 kept its selection
  EXPECT_EQ(R().GetNextItem(0, LVNI_SELECTED), 2);
  EXPECT_EQ(R().GetNextItem(2, LVNI_SELECTED), 4);
  EXPECT_EQ(R().GetNextItem(-1, LVNI_FOCUSED), 4);
  EXPECT_EQ(R().GetNextItem(5, LVNI_ABOVE | LVNI_SELECTED), 4);
}

TEST_F(ListTest, TextsCopiedIntoBuffersAreCutOnCharacterBoundariesAndTerminated) {
  FillReport(R(), 1, 1);
  R().SetItemText(0, 0, "品目AB");  // two double-byte characters, then two single bytes
  struct Case { int cb; const char* expect; };
  const Case cases[] = {{1, ""}, {2, ""}, {3, "品"}, {4, "品"}, {5, "品目"}, {6, "品目A"}, {64, "品目AB"}};
  for (const Case& c : cases) {
    char buf[64];
    memset(buf, 'X', sizeof(buf));
    const int n = R().GetItemText(0, 0, buf, c.cb);
    EXPECT_STREQ(buf, c.expect) << c.cb;
    EXPECT_EQ(n, (int)strlen(c.expect));
    if (c.cb < 64) {
      EXPECT_EQ(buf[c.cb], 'X') << "wrote past the buffer at " << c.cb;
    }
    LVITEMA lvi = {};
    lvi.mask = LVIF_TEXT;
    lvi.pszText = buf;
    lvi.cchTextMax = c.cb;
    ASSERT_TRUE(R().GetItem(&lvi));
    EXPECT_STREQ(buf, c.expect) << c.cb;
  }
  char none[2] = "Z";
  EXPECT_EQ(R().GetItemText(0, 0, none, 0), 0);
  EXPECT_STREQ(none, "Z");
}

}  // namespace
