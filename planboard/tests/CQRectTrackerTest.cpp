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

// Hovering: over the bar the tracker shows its solid frame with inside handles, elsewhere
// nothing; only a change of state repaints the bar (its rectangle and one pixel around).
TEST_F(RectTrackerTest, HoverChangesStyleAndRepaintsOnlyOnAChange) {
  CQRectTracker t;
  CRect cell = m_grid.CalcRectFromRowCol(2, 12);
  t.AttachToGrid(CRect(cell.left + 3, cell.top + 5, cell.left + 48, cell.bottom - 5), &m_grid, &m_grid);
  CRect rcRepaint = t.m_rect;
  rcRepaint.InflateRect(1, 1);
  const CPoint ptIn = t.m_rect.CenterPoint(), ptOut(t.m_rect.right + 30, t.m_rect.top);
  const struct {
    CPoint pt;
    BOOL bHover;
    UINT nStyle;
    bool bRepaint;
  } steps[] = {{ptOut, FALSE, 0, false},
               {ptIn, TRUE, CRectTracker::solidLine | CRectTracker::resizeInside, true},
               {ptIn, TRUE, CRectTracker::solidLine | CRectTracker::resizeInside, false},
               {ptOut, FALSE, 0, true},
               {ptOut, FALSE, 0, false}};
  int i = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(i++);
    m_grid.UpdateWindow();
    m_grid.ValidateRect(NULL);
    EXPECT_EQ(t.UpdateHover(&m_grid, s.pt), s.bHover);
    EXPECT_EQ(t.m_nStyle, s.nStyle);
    CRect rcUpdate;
    EXPECT_EQ(m_grid.GetUpdateRect(rcUpdate, FALSE) != FALSE, s.bRepaint);
    if (s.bRepaint) {
      EXPECT_EQ(rcUpdate, rcRepaint);
    }
  }
}

// A drag in the grid: a press beside the bar does nothing; a move by whole columns takes
// the bar along; a move into the frozen columns is undone.
TEST_F(RectTrackerTest, TrackInGridMovesTheBarAndUndoesADragIntoFrozenColumns) {
  CQRectTracker t;
  CRect cell = m_grid.CalcRectFromRowCol(2, 12);
  t.AttachToGrid(CRect(cell.left + 3, cell.top + 5, cell.left + 48, cell.bottom - 5), &m_grid, &m_grid);
  const CRect rcStart = t.m_rect;
  EXPECT_FALSE(t.TrackInGrid(&m_grid, CPoint(rcStart.right + 40, rcStart.top + 2)));
  EXPECT_EQ(t.m_rect, rcStart);
  // The drag is the mouse messages the tracker's loop reads.
  auto drag = [&](int dx) {
    const CPoint pt = t.m_rect.CenterPoint();
    m_grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + dx, pt.y));
    m_grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + dx, pt.y));
    return t.TrackInGrid(&m_grid, pt);
  };
  EXPECT_TRUE(drag(40));  // two columns of 20 pixels
  EXPECT_EQ(t.m_rect, CRect(rcStart.left + 40, rcStart.top, rcStart.right + 40, rcStart.bottom));
  const CRect rcMoved = t.m_rect;
  EXPECT_TRUE(drag(-200));  // its left edge would lie in column 4, a frozen one
  EXPECT_EQ(t.m_rect, rcMoved);
}
