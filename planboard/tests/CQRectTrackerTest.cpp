// The bar tracker on a grid: anchoring to whole columns, keeping the rectangle when the bar
// would start in a frozen column, and the width limits of a drag.
#include "CQRectTracker.h"
#include "GXGridWnd.h"
#include "QVGridStart.h"

#include <gtest/gtest.h>

namespace {
class RectTrackerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 200, NULL, NULL);
    ASSERT_TRUE(m_grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 580, 180), &m_host, 100));
    m_grid.Initialize();
    m_grid.SetRowCount(5);
    m_grid.SetColCount(30);
    m_grid.SetColWidth(0, 30, 20);
    m_grid.SetFrozenCols(6, 0);
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  CWnd m_host;
  CGXGridWnd m_grid;
};
}  // namespace

TEST_F(RectTrackerTest, AnchorsToColumnsAndKeepsItsRectangleInFrozenColumns) {
  CQRectTracker t;
  CRect cell = m_grid.CalcRectFromRowCol(2, 12);
  CRect bar(cell.left + 3, cell.top + 5, cell.left + 3 + 45, cell.bottom - 5);
  t.AttachToGrid(bar, &m_grid, &m_grid);
  EXPECT_EQ(t.m_nRightCol, 12u);
  EXPECT_EQ(t.m_nLeftCol, 10u);  // 45 px over 20 px columns: two whole columns before
  EXPECT_EQ(t.m_rect.Width(), 45);
  // Re-anchored so that it would start in a frozen column: the rectangle stays.
  CRect before = t.m_rect;
  t.MoveToColumn(7, FALSE);
  EXPECT_EQ(t.m_rect, before);
  EXPECT_EQ(t.m_nRightCol, 12u);
  // Re-anchored further right: the whole bar moves with its offsets.
  t.MoveToColumn(15, FALSE);
  EXPECT_EQ(t.m_nRightCol, 15u);
  EXPECT_EQ(t.m_rect.Width(), 45);
  EXPECT_EQ(t.GetHandleMask(), 160u);
}

TEST_F(RectTrackerTest, DragLimits) {
  CQRectTracker t;
  t.m_rcLastOk = CRect(100, 10, 150, 30);
  CRect r(100, 0, 300, 50);  // right edge dragged far, and vertically
  t.AdjustRect(CRectTracker::hitRight, &r);
  EXPECT_EQ(r, CRect(100, 10, 300, 30));  // no limits: any width; top and bottom kept
  t.m_nMaxWidth = 80;
  r = CRect(100, 0, 300, 50);
  t.AdjustRect(CRectTracker::hitRight, &r);
  EXPECT_EQ(r, CRect(100, 10, 180, 30));
  r = CRect(145, 10, 150, 30);  // left edge dragged to 5 px: the minimum width 10
  t.AdjustRect(CRectTracker::hitLeft, &r);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.right, 150);
}
