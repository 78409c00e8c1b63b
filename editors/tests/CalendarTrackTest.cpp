// The time-range bar of the calendar grids on a real grid window: rectangles from position
// texts and back (part-columns, 10-minute snapping), rows scrolled out of view, the limits
// of a move and the least width of a bar.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CQDateTimeTrack.h"
#include "GXGridWnd.h"
#include "QVGridStart.h"

// Rectangles in failure messages.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

const char kOrigin[] = "19990101000000";

class CalendarTrack : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "track", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 260, NULL, NULL));
    ASSERT_TRUE(m_grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 1180, 240), &m_host, 100));
    m_grid.Initialize();
    m_grid.SetRowCount(8);
    m_grid.SetColCount(48);
    m_grid.SetFrozenRows(1, 1);
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  void Columns(int nWidth) {
    m_grid.SetColWidth(1, 48, nWidth);
    m_nWidth = nWidth;
  }
  // The left edge of a data column at the current scroll position (also beyond the window).
  int ColLeft(DWORD nCol) {
    const DWORD nLeft = m_grid.GetLeftCol();
    return m_grid.CalcRectFromRowCol(2, nLeft).left + (static_cast<int>(nCol) - static_cast<int>(nLeft)) * m_nWidth;
  }

  int m_nWidth = 0;

  CWnd m_host;
  CGXGridWnd m_grid;
};

// Rectangles to texts: whole minutes of a part-column, snapping of the start down and of the
// end to the next multiple of 10 strictly above.
TEST_F(CalendarTrack, RectanglesGiveTimesOfWholeMinutesSnappedToTenMinutes) {
  const struct {
    int nMinutes, nWidth;
    BOOL bSnap;
    DWORD nStartCol;
    int nStartPx;
    DWORD nEndCol;
    int nEndPx;
    const char* pszStart;
    const char* pszEnd;
  } cases[] = {
      // 60 minutes per column, 20 px: 15 px is 45 minutes (start 40); 5 px is 15 (end 20);
      // 10 px is 30, already a multiple of 10 (end 40).
      {60, 20, TRUE, 9, 15, 18, 5, "19990101084000", "19990101172000"},
      {60, 20, TRUE, 9, 15, 18, 10, "19990101084000", "19990101174000"},
      {60, 20, FALSE, 9, 15, 18, 10, "19990101084500", "19990101173000"},
      // An overnight range: 22:00 of day 1 to 06:00 of day 2.
      {60, 20, FALSE, 23, 0, 31, 0, "19990101220000", "19990102060000"},
      // 1 minute per column, 40 px: 30 px into a column count as nothing on either edge.
      {1, 40, FALSE, 3, 30, 6, 30, "19990101000200", "19990101000500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pszStart) + " " + c.pszEnd);
    Columns(c.nWidth);
    CQDateTimeTrack bar(2, c.nMinutes, 1, 48, kOrigin, kOrigin, kOrigin, &m_grid, &m_grid);
    bar.m_bSnap = c.bSnap;
    const CRect cell = m_grid.CalcRectFromRowCol(2, 1);
    CRect rc(ColLeft(c.nStartCol) + c.nStartPx, cell.top + 5, ColLeft(c.nEndCol) + c.nEndPx, cell.bottom - 5);
    CString strStart, strEnd;
    ASSERT_TRUE(bar.RectToTime(rc, strStart, strEnd));
    EXPECT_STREQ(c.pszStart, strStart);
    EXPECT_STREQ(c.pszEnd, strEnd);
    EXPECT_EQ(bar.m_strStart, strStart);
    EXPECT_EQ(bar.m_strEnd, strEnd);
    // And back: an unsnapped range lies on the same pixels as far as whole minutes reach.
    if (!c.bSnap && c.nMinutes == 60) {
      CRect back(0, 0, 0, 0);
      bar.TimeToRect(back);
      EXPECT_EQ(rc.left, back.left);
      EXPECT_EQ(rc.right, back.right);
      EXPECT_EQ(rc.top, back.top);
    }
  }
}

TEST_F(CalendarTrack, TextsGiveTheRectangleOfTheirColumnsAtTheScrollPosition) {
  Columns(20);
  CQDateTimeTrack bar(3, 60, 1, 48, kOrigin, "19990101220000", "19990102060000", &m_grid, &m_grid);
  ASSERT_TRUE(bar.UpdatePosition());
  const CRect cell = m_grid.CalcRectFromRowCol(3, 23);
  EXPECT_EQ(CRect(cell.left, cell.top + 5, ColLeft(31), cell.bottom - 5), bar.m_rect);
  EXPECT_EQ(31u, bar.m_nEndCol) << "the column of the right edge";
  // Scrolled four columns to the right: the bar moves with its columns.
  m_grid.SetLeftCol(5);
  ASSERT_TRUE(bar.UpdatePosition());
  EXPECT_EQ(m_grid.CalcRectFromRowCol(3, 23).left, bar.m_rect.left);
  EXPECT_EQ(ColLeft(31), bar.m_rect.right);
  // A bar that is not set up keeps the rectangle it is given.
  CQDateTimeTrack empty(3, 60, 1, 48, kOrigin, "", "19990102060000", &m_grid, &m_grid);
  CRect rc(1, 2, 3, 4);
  empty.TimeToRect(rc);
  EXPECT_EQ(CRect(1, 2, 3, 4), rc);
  CString s, e;
  EXPECT_FALSE(empty.RectToTime(CRect(ColLeft(6), cell.top, ColLeft(8), cell.bottom), s, e));
}

// A bar on a row scrolled out of view is not visible (so neither hit nor drawn); a reversed
// bar is widened to 5 pixels.
TEST_F(CalendarTrack, HiddenRowsAndReversedBars) {
  Columns(20);
  CQDateTimeTrack bar(2, 60, 1, 48, kOrigin, "19990101080000", "19990101170000", &m_grid, &m_grid);
  ASSERT_TRUE(bar.UpdatePosition());
  EXPECT_NE(CRectTracker::hitNothing, bar.HitTest(bar.m_rect.CenterPoint()));
  m_grid.SetTopRow(4);
  EXPECT_FALSE(bar.UpdatePosition());
  EXPECT_FALSE(bar.ClipToRows(m_grid.GetTopRow(), m_grid.GetLastVisibleRow(), m_grid.GetGridRect()));
  m_grid.SetTopRow(2);

  CQDateTimeTrack reversed(2, 60, 1, 48, kOrigin, "19990101170000", "19990101080000", &m_grid, &m_grid);
  ASSERT_TRUE(reversed.UpdatePosition());
  EXPECT_EQ(ColLeft(18), reversed.m_rect.left);
  EXPECT_EQ(5, reversed.m_rect.Width());
}

// Moving the whole bar out of the visible cells keeps it 2 pixels inside its last accepted
// place, on either side; resizing is not limited this way.
TEST_F(CalendarTrack, AMovedBarStopsInsideTheVisibleCells) {
  Columns(20);
  CQDateTimeTrack bar(2, 60, 1, 48, kOrigin, "19990101080000", "19990101100000", &m_grid, &m_grid);
  ASSERT_TRUE(bar.UpdatePosition());
  const CRect start = bar.m_rect;
  bar.m_rcLastOk = start;
  bar.m_rcLastAccepted = start;
  CRect r = start;
  r.OffsetRect(-60, 0);  // still inside: accepted and remembered
  bar.AdjustRect(CRectTracker::hitMiddle, &r);
  EXPECT_EQ(start.left - 60, r.left);
  const CRect accepted = r;
  EXPECT_EQ(accepted, bar.m_rcLastAccepted);
  const int xLeft = ColLeft(1);
  r = CRect(xLeft - 100, start.top, xLeft - 60, start.bottom);  // wholly left of the cells
  bar.AdjustRect(CRectTracker::hitMiddle, &r);
  EXPECT_EQ(CRect(accepted.left + 2, accepted.top, accepted.right + 2, accepted.bottom), r);
  CRect rcGrid;
  m_grid.GetClientRect(rcGrid);
  r = CRect(rcGrid.right + 10, start.top, rcGrid.right + 50, start.bottom);  // beyond the right
  bar.AdjustRect(CRectTracker::hitMiddle, &r);
  EXPECT_EQ(CRect(accepted.left - 2, accepted.top, accepted.right - 2, accepted.bottom), r);
  r = CRect(xLeft - 100, start.top, start.right, start.bottom);  // a resize is not held back
  bar.AdjustRect(CRectTracker::hitLeft, &r);
  EXPECT_EQ(xLeft - 100, r.left);
}

// A drag with the mouse: the bar follows, and its texts come from where it was left.
TEST_F(CalendarTrack, ADragChangesTheTexts) {
  Columns(20);
  CQDateTimeTrack bar(2, 60, 1, 48, kOrigin, "19990101080000", "19990101170000", &m_grid, &m_grid);
  ASSERT_TRUE(bar.UpdatePosition());
  bar.m_bSnap = TRUE;
  const CPoint pt = bar.m_rect.CenterPoint();
  m_grid.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 40, pt.y));
  m_grid.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 40, pt.y));
  ASSERT_TRUE(bar.TrackInGrid(&m_grid, pt));
  EXPECT_STREQ("19990101100000", bar.m_strStart);
  EXPECT_STREQ("19990101191000", bar.m_strEnd) << "the end snaps to the next 10 minutes";
  // A press beside the bar tracks nothing.
  EXPECT_FALSE(bar.TrackInGrid(&m_grid, CPoint(ColLeft(30) + 3, pt.y)));
}

}  // namespace
