// The rectangle tracker: its modal loop is driven by mouse and key messages posted before
// Track is called; rubber bands, moves and resizes end with the right rectangles.
#include <gtest/gtest.h>

#include "CtlTestSupport.h"
#include "AfxTracker.h"

namespace {

void PostMouse(HWND hWnd, UINT msg, int x, int y)
{
    ::PostMessage(hWnd, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

// A tracker that snaps its left edge to multiples of 10 and records the hook calls, the
// way the planning board's trackers use the two hooks.
class CSnapTracker : public CRectTracker
{
public:
    std::vector<int> m_handles;
    int m_nChanged = 0;
    void AdjustRect(int nHandle, LPRECT lpRect) override
    {
        m_handles.push_back(nHandle);
        int w = lpRect->right - lpRect->left;
        lpRect->left = (lpRect->left + 5) / 10 * 10;
        if (nHandle == hitMiddle) lpRect->right = lpRect->left + w;
        CRectTracker::AdjustRect(nHandle, lpRect);
    }
    void OnChangedRect(const CRect& rectOld) override { ++m_nChanged; }
    UINT GetHandleMask() const override { return 0xA0; }   // left and right sides only
};

// Counts the application messages it receives while a drag runs.
class CPingHost : public ctltest::CHostWnd
{
public:
    int m_nPings = 0;
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { ++m_nPings; return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPingHost, ctltest::CHostWnd)
    ON_MESSAGE(WM_APP + 1, OnPing)
END_MESSAGE_MAP()

class RectTrackerTest : public ::testing::Test
{
protected:
    CPingHost host;
    void SetUp() override { ASSERT_TRUE(host.CreateHost()); }
    void TearDown() override { EXPECT_EQ(::GetCapture(), (HWND)NULL); }
};

TEST_F(RectTrackerTest, RubberBandReportsTheDraggedRectangle)
{
    struct Case { CPoint start; CPoint end; BOOL bInvert; CRect expected; BOOL bResult; };
    const Case cases[] = {
        { CPoint(10, 10), CPoint(60, 40), TRUE, CRect(10, 10, 60, 40), TRUE },
        { CPoint(50, 50), CPoint(20, 10), TRUE, CRect(50, 50, 20, 10), TRUE },    // inverted band
        { CPoint(50, 50), CPoint(20, 10), FALSE, CRect(50, 50, 58, 58), TRUE },   // minimum size
    };
    for (const Case& c : cases) {
        CRectTracker tracker;
        ASSERT_EQ(tracker.m_sizeMin, CSize(8, 8));
        PostMouse(host.m_hWnd, WM_MOUSEMOVE, (c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2);
        PostMouse(host.m_hWnd, WM_MOUSEMOVE, c.end.x, c.end.y);
        PostMouse(host.m_hWnd, WM_LBUTTONUP, c.end.x, c.end.y);
        EXPECT_EQ(tracker.TrackRubberBand(&host, c.start, c.bInvert), c.bResult);
        EXPECT_EQ(tracker.m_rect, c.expected) << "band to " << c.end.x << "," << c.end.y;
    }
}

TEST_F(RectTrackerTest, EscapeAndRightButtonCancelAndKeepTheRectangle)
{
    const UINT cancels[][2] = { { WM_KEYDOWN, VK_ESCAPE }, { WM_RBUTTONDOWN, 0 } };
    for (const auto& cancel : cancels) {
        CRectTracker tracker(CRect(50, 50, 150, 100), CRectTracker::solidLine | CRectTracker::resizeInside);
        PostMouse(host.m_hWnd, WM_MOUSEMOVE, 130, 95);
        ::PostMessage(host.m_hWnd, cancel[0], cancel[1], 0);
        EXPECT_FALSE(tracker.Track(&host, CPoint(100, 75)));
        EXPECT_EQ(tracker.m_rect, CRect(50, 50, 150, 100));
    }
    CRectTracker band;
    band.m_rect.SetRect(1, 2, 3, 4);
    ::PostMessage(host.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(band.TrackRubberBand(&host, CPoint(10, 10)));
    EXPECT_EQ(band.m_rect, CRect(1, 2, 3, 4));
}

TEST_F(RectTrackerTest, HitTestFindsHandlesMiddleAndNothing)
{
    CRectTracker tracker(CRect(50, 50, 150, 100), CRectTracker::solidLine | CRectTracker::resizeInside);
    ASSERT_EQ(tracker.m_nHandleSize, 4);
    // Inside handles of 4 pixels on the outline one pixel outside the rectangle.
    EXPECT_EQ(tracker.HitTest(CPoint(149, 75)), CRectTracker::hitRight);
    EXPECT_EQ(tracker.HitTest(CPoint(50, 75)), CRectTracker::hitLeft);
    EXPECT_EQ(tracker.HitTest(CPoint(50, 50)), CRectTracker::hitTopLeft);
    EXPECT_EQ(tracker.HitTest(CPoint(149, 99)), CRectTracker::hitBottomRight);
    EXPECT_EQ(tracker.HitTest(CPoint(100, 50)), CRectTracker::hitTop);
    EXPECT_EQ(tracker.HitTest(CPoint(100, 75)), CRectTracker::hitMiddle);
    EXPECT_EQ(tracker.HitTest(CPoint(10, 10)), CRectTracker::hitNothing);
    CRect rcTrue;
    tracker.GetTrueRect(&rcTrue);
    EXPECT_EQ(rcTrue, CRect(49, 49, 151, 101));

    // An inverted rectangle answers the handle the user sees.
    CRectTracker inverted(CRect(150, 50, 50, 100), CRectTracker::resizeInside);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitTopRight);
}

TEST_F(RectTrackerTest, TrackMovesAndResizesKeepingTheGrabOffset)
{
    CRectTracker move(CRect(50, 50, 150, 100), CRectTracker::solidLine | CRectTracker::resizeInside);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 110, 80);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 130, 95);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 130, 95);
    EXPECT_TRUE(move.Track(&host, CPoint(100, 75)));
    EXPECT_EQ(move.m_rect, CRect(80, 70, 180, 120));

    CRectTracker resize(CRect(50, 50, 150, 100), CRectTracker::solidLine | CRectTracker::resizeInside);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 200, 75);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 200, 75);
    EXPECT_TRUE(resize.Track(&host, CPoint(149, 75)));
    EXPECT_EQ(resize.m_rect, CRect(50, 50, 201, 100));   // grabbed 1 pixel inside the edge

    // Shrinking below the minimum size stops at it; without inversion it never flips.
    CRectTracker shrink(CRect(50, 50, 150, 100), CRectTracker::resizeInside);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 20, 75);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 20, 75);
    EXPECT_TRUE(shrink.Track(&host, CPoint(149, 75)));
    EXPECT_EQ(shrink.m_rect, CRect(50, 50, 58, 100));

    // A click without a move changes nothing.
    CRectTracker click(CRect(50, 50, 150, 100), CRectTracker::resizeInside);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 100, 75);
    EXPECT_FALSE(click.Track(&host, CPoint(100, 75)));
    EXPECT_EQ(click.m_rect, CRect(50, 50, 150, 100));
    // A point off the tracker does not track at all.
    EXPECT_FALSE(click.Track(&host, CPoint(5, 5)));
}

TEST_F(RectTrackerTest, DerivedHooksAdjustEveryStepAndHearEveryChange)
{
    CSnapTracker tracker;
    tracker.m_rect.SetRect(50, 50, 150, 100);
    tracker.m_nStyle = CRectTracker::resizeInside;
    // Top handles are masked away: the top edge is the middle.
    EXPECT_EQ(tracker.HitTest(CPoint(100, 50)), CRectTracker::hitMiddle);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 113, 75);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 127, 90);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 127, 90);
    EXPECT_TRUE(tracker.Track(&host, CPoint(100, 75)));
    EXPECT_EQ(tracker.m_rect, CRect(80, 65, 180, 115));
    ASSERT_EQ(tracker.m_handles.size(), 3u);
    for (int h : tracker.m_handles) EXPECT_EQ(h, CRectTracker::hitMiddle);
    EXPECT_EQ(tracker.m_nChanged, 2);
}

TEST_F(RectTrackerTest, OtherMessagesAreDispatchedDuringTheLoop)
{
    // A message that arrives during the drag reaches its handler.
    ::PostMessage(host.m_hWnd, WM_APP + 1, 0, 0);
    PostMouse(host.m_hWnd, WM_MOUSEMOVE, 60, 40);
    PostMouse(host.m_hWnd, WM_LBUTTONUP, 60, 40);
    CRectTracker band;
    EXPECT_TRUE(band.TrackRubberBand(&host, CPoint(10, 10)));
    EXPECT_EQ(host.m_nPings, 1);
}

TEST(RectTrackerDraw, OutlineAndHandlesLandOnTheExpectedPixels)
{
    HDC screen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 64, 64);
    ::ReleaseDC(NULL, screen);
    HGDIOBJ old = ::SelectObject(hdc, bmp);
    RECT all = { 0, 0, 64, 64 };
    ::FillRect(hdc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // A mapping set by the caller does not move the drawing: the rectangle is in pixels.
    ::SetViewportOrgEx(hdc, 7, 7, NULL);
    {
        CDC dc;
        dc.Attach(hdc);
        CRectTracker tracker(CRect(10, 10, 40, 40), CRectTracker::solidLine | CRectTracker::resizeInside);
        tracker.Draw(&dc);
        dc.Detach();
    }
    ::SetViewportOrgEx(hdc, 0, 0, NULL);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    EXPECT_EQ(::GetPixel(hdc, 9, 20), black);    // outline, one pixel outside
    EXPECT_EQ(::GetPixel(hdc, 40, 20), black);
    EXPECT_EQ(::GetPixel(hdc, 10, 10), black);   // top-left handle
    EXPECT_EQ(::GetPixel(hdc, 38, 38), black);   // bottom-right handle
    EXPECT_EQ(::GetPixel(hdc, 25, 25), white);   // the inside stays
    EXPECT_EQ(::GetPixel(hdc, 5, 5), white);
    ::SelectObject(hdc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(hdc);
}

}  // namespace
