// The list's layout: row heights of wrapping labels, the vertical bar and the top item,
// the wheel, EnsureVisible, fitted columns and the header dividers.
#include "ListTestFixture.h"

using namespace listtest;

namespace {

class ListLayoutTest : public ListTest {};

TEST_F(ListLayoutTest, NarrowingAColumnRemeasuresWrappingRows) {
  ASSERT_TRUE(R().HasLabelWrap());
  R().AppendColumn("品目", LVCFMT_LEFT, 280);
  for (int i = 0; i < 12; ++i) R().InsertItem(i, "ボルト ナット ワッシャー スプリング ピン");
  R().RecalcLayout();
  CRect rcWide;
  ASSERT_TRUE(R().GetItemRect(0, rcWide, 0));
  const int nPageWide = R().GetCountPerPage();
  R().SetColumnWidth(0, 90);
  R().RecalcLayout();
  CRect rcNarrow;
  ASSERT_TRUE(R().GetItemRect(0, rcNarrow, 0));
  EXPECT_GT(rcNarrow.Height(), rcWide.Height());
  EXPECT_LT(R().GetCountPerPage(), nPageWide);
  // One-line labels measure one line whatever the width.
  R().ModifyListStyle(0, SEC_LVS_NOLABELWRAP);
  ASSERT_TRUE(R().GetItemRect(0, rcNarrow, 0));
  EXPECT_EQ(rcNarrow.Height(), rcWide.Height());
}

TEST_F(ListLayoutTest, TopItemFollowsTheItemCount) {
  FillReport(R(), 60);
  EXPECT_TRUE(R().IsVScrollShown());
  Key(hReport, VK_END);
  const int nTop = R().GetTopIndex();
  EXPECT_GT(nTop, 0);
  EXPECT_EQ(R().GetLastFullyVisibleIndex(), 59);
  // Deleting at the end pulls the top back so that the last page is full.
  R().DeleteItems(55, 5);
  EXPECT_EQ(R().GetTopIndex(), nTop - 5);
  EXPECT_EQ(R().GetLastFullyVisibleIndex(), 54);
  EXPECT_EQ(R().GetTopIndex(), R().GetLastPageTopIndex());
  // When all items fit the bar goes and the list shows item 0 at the top.
  R().DeleteItems(3, 52);
  EXPECT_FALSE(R().IsVScrollShown());
  EXPECT_EQ(R().GetTopIndex(), 0);
}

TEST_F(ListLayoutTest, WheelDeltasUnderOneNotchAddUp) {
  FillReport(R(), 60);
  CPoint pt(50, 50);
  R().ClientToScreen(&pt);
  const LPARAM lp = MAKELPARAM(pt.x, pt.y);
  Post(hReport, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-60), lp);
  EXPECT_EQ(R().GetTopIndex(), 0);
  Post(hReport, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-70), lp);
  EXPECT_EQ(R().GetTopIndex(), 1);  // one notch; the 10 left over are dropped
  Post(hReport, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-110), lp);
  EXPECT_EQ(R().GetTopIndex(), 1);
  Post(hReport, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)360), lp);
  EXPECT_EQ(R().GetTopIndex(), 0);
}

TEST_F(ListLayoutTest, EnsureVisibleOnTheTopItemShowsOneItemAbove) {
  FillReport(R(), 60);
  R().SetTopIndex(10);
  ASSERT_EQ(R().GetTopIndex(), 10);
  R().EnsureVisible(10);
  EXPECT_EQ(R().GetTopIndex(), 9);
  R().EnsureVisible(0);
  EXPECT_EQ(R().GetTopIndex(), 0);
  R().EnsureVisible(0);
  EXPECT_EQ(R().GetTopIndex(), 0);
  // An item below the page scrolls it into view.
  R().EnsureVisible(40);
  EXPECT_LE(R().GetTopIndex(), 40);
  EXPECT_GE(R().GetLastFullyVisibleIndex(), 40);
}

TEST_F(ListLayoutTest, FitToWidthKeepsTheMainColumnTwentyPixelsOnANarrowClient) {
  FillReport(R(), 3, 3);
  R().GetColumnRecord(1)->m_cx = 120;
  R().GetColumnRecord(2)->m_cx = 60;
  R().ModifyListStyleEx(0, SEC_LVS_EX_FITCOLUMNS);
  R().MoveWindow(4, 4, 100, 200);
  Pump();
  CRect rc;
  R().GetInsideRect(rc);
  const int cxArea = rc.Width();
  ASSERT_LT(cxArea, 180);
  EXPECT_EQ(R().GetColumnWidth(0), 20);
  EXPECT_EQ(R().GetColumnWidth(1), (int)(120.0 / 180.0 * (cxArea - 20)));
  EXPECT_EQ(R().GetColumnWidth(0) + R().GetColumnWidth(1) + R().GetColumnWidth(2), cxArea);
  // A wide client gives the main column the rest.
  R().MoveWindow(4, 4, 320, 200);
  Pump();
  R().GetInsideRect(rc);
  EXPECT_EQ(R().GetColumnWidth(0) + R().GetColumnWidth(1) + R().GetColumnWidth(2), rc.Width());
}

TEST_F(ListLayoutTest, HitsWithinFourPixelsOfADividerAreTheDivider) {
  FillReport(R(), 3, 3);
  const int xRight = R().GetColumnRight(0);  // 90
  struct Case { int dx; UINT nFlags; int nCol; };
  const Case cases[] = {{-6, SEC_LVHT_HEADER, 0}, {-4, SEC_LVHT_DIVIDER, 0}, {0, SEC_LVHT_DIVIDER, 0},
                        {4, SEC_LVHT_DIVIDER, 0}, {6, SEC_LVHT_HEADER, 1}};
  for (const Case& c : cases) {
    UINT nFlags = 0;
    int nCol = -1;
    EXPECT_EQ(R().HitTest(xRight + c.dx, 5, &nFlags, &nCol), -1);
    EXPECT_EQ(nFlags, c.nFlags) << c.dx;
    EXPECT_EQ(nCol, c.nCol) << c.dx;
  }
  // Rows: label, right of the label, another column's cell.
  UINT nFlags = 0;
  int nCol = -1;
  const CPoint pt = LabelPoint(R(), 1);
  EXPECT_EQ(R().HitTest(pt.x, pt.y, &nFlags, &nCol), 1);
  EXPECT_EQ(nFlags, (UINT)(SEC_LVHT_ONROW | LVHT_ONITEMLABEL));
  EXPECT_EQ(R().HitTest(xRight + 20, pt.y, &nFlags, &nCol), 1);
  EXPECT_EQ(nFlags, (UINT)SEC_LVHT_ONROW);
  EXPECT_EQ(nCol, 1);
  EXPECT_EQ(R().HitTest(-1, pt.y, &nFlags, &nCol), -1);
  EXPECT_EQ(nFlags, (UINT)LVHT_TOLEFT);
}

}  // namespace
