// AutoHideTests.cpp - auto-hide bars in a real frame, driven by posted messages with
// positions: unpinning through the pin, tabs and their titles, hovering a tab to slide its
// bar out, the tab timer (sent by the test, never a real one) sliding it back, pinning an
// expanded bar back, and the auto-hide bar refusing drags; golden pictures of tabs on two
// edges and of a slid-out bar.
#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECAutoHideBar.h"
#include "SECDrawStyle.h"
#include "WinPump.h"

namespace {
const DWORD kPinBar = BARX_GRIP_STRIP | BARX_TITLE_CAPTION | BARX_FLAT_BORDERS | BARX_CLOSE_BUTTON;

class AutoHide : public DockingFixture {
protected:
  void SetUp() override {
    DockingFixture::SetUp();
    ASSERT_TRUE(SECAutoHideBar::CreateFrameBars(m_pFrame));
    m_pFrame->SetActiveWindow();
    // Out of the way, and settled: a late report of this move must not land in a tick.
    ASSERT_TRUE(MoveCursorSettled(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1));
  }
  // A bar that allows auto-hiding, docked in its own row of a dock bar.
  SECControlBar* PinBar(UINT nID, UINT nDockID, LPCSTR lpszTitle, int nPos = 0, float fPct = 1.0f,
                        DWORD dwEx = kPinBar) {
    SECControlBar* pBar = Docked(nID, nDockID, 1, nPos, fPct, dwEx);
    pBar->SetWindowText(lpszTitle);
    pBar->m_bAutoHideAllowed = TRUE;
    pBar->AttachAutoHideBars();
    Layout();
    pBar->UpdateWindow();  // the strip is drawn, so the pin has its place
    return pBar;
  }
  // A click on the pin, as the mouse gives it.
  void ClickPin(SECControlBar* pBar) {
    Layout();
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);  // the pin where it is now
    ASSERT_FALSE(pBar->m_rcPinBtn.IsRectEmpty());
    CPoint pt = pBar->m_rcPinBtn.CenterPoint();
    pBar->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpAll();
  }
  SECAutoHideBar* Side(DWORD dwSide) { return SECAutoHideBar::ForSide(m_pFrame, dwSide); }
  // The mouse rests on a tab: the move is posted with its position. The cursor itself is
  // never put on a tab: the display reports a moved cursor late, and a late move onto the
  // tab would count as hovering again. The tab's real timer is stopped; the test sends its
  // ticks itself.
  void Hover(SECAutoHideBarBtn* pTab) {
    CRect rect;
    pTab->GetClientRect(rect);
    CPoint pt = rect.CenterPoint();
    pTab->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    PumpAll();
    pTab->KillTimer(1);
  }
  // One tick of the tab timer with the cursor at a screen point (never on a tab).
  void Tick(SECAutoHideBarBtn* pTab, CPoint ptScreen) {
    // The tick reads the real cursor: wait until the display has reported the move.
    ASSERT_TRUE(MoveCursorSettled(ptScreen.x, ptScreen.y));
    pTab->PostMessage(WM_TIMER, 1, 0);
    PumpAll();
    pTab->KillTimer(1);
  }
  CRect MiniRect(SECControlBar* pBar) {
    CRect rect;
    pBar->GetParentFrame()->GetWindowRect(rect);
    return rect;
  }
};
}  // namespace

TEST_F(AutoHide, UnpinningMakesATabAndALoneTabAlwaysShowsItsTitle) {
  SECControlBar* pOne = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  SECControlBar* pTwo = PinBar(102, AFX_IDW_DOCKBAR_LEFT, "Parameters");
  ClickPin(pOne);
  EXPECT_FALSE(pOne->m_bPinned);
  EXPECT_EQ(pOne->m_dwLastSide, (DWORD)CBRS_ALIGN_LEFT);
  EXPECT_TRUE(pOne->IsFloating());
  EXPECT_FALSE(pOne->IsWindowVisible());
  EXPECT_FALSE(pOne->GetParentFrame()->GetStyle() & WS_CAPTION);
  SECAutoHideBar* pLeft = Side(CBRS_ALIGN_LEFT);
  ASSERT_NE(pLeft, nullptr);
  EXPECT_TRUE(pLeft->IsWindowVisible());  // it holds a tab now
  ASSERT_NE(pLeft->FindTab(pOne), nullptr);
  EXPECT_TRUE(pLeft->FindTab(pOne)->m_bWide);
  pTwo->UpdateWindow();
  ClickPin(pTwo);
  ASSERT_EQ(pLeft->GetTabCount(), 2);
  SECAutoHideBarBtn* pTabTwo = pLeft->FindTab(pTwo);
  ASSERT_NE(pTabTwo, nullptr);
  pLeft->SetWideTab(pLeft->FindTab(pOne));
  EXPECT_FALSE(pTabTwo->m_bWide);
  // Pinning the first back leaves the second alone, and so with its title.
  pOne->TogglePinned();
  PumpAll();
  EXPECT_TRUE(pOne->m_bPinned);
  EXPECT_FALSE(pOne->IsFloating());
  EXPECT_EQ(pLeft->GetTabCount(), 1);
  EXPECT_TRUE(pTabTwo->m_bWide);
  pTwo->TogglePinned();
  PumpAll();
  EXPECT_EQ(pLeft->GetTabCount(), 0);
  EXPECT_FALSE(pLeft->IsWindowVisible());
}

TEST_F(AutoHide, ABarSlidesOutBesideItsAutoHideBarOnTheLeftAndOnTheRight) {
  struct Case {
    UINT nDockID;
    DWORD dwSide;
  } cases[] = {{AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT}, {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};
  UINT nID = 101;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwSide);
    SECControlBar* pBar = PinBar(nID++, c.nDockID, "Panes");
    ClickPin(pBar);
    SECAutoHideBar* pAuto = Side(c.dwSide);
    SECAutoHideBarBtn* pTab = pAuto->FindTab(pBar);
    ASSERT_NE(pTab, nullptr);
    Hover(pTab);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(pTab->m_bSlidOut);
    CRect rcAuto;
    pAuto->GetWindowRect(rcAuto);
    CRect rcMini = MiniRect(pBar);
    if (c.dwSide == CBRS_ALIGN_LEFT) EXPECT_EQ(rcMini.left, rcAuto.left + 30);
    else EXPECT_EQ(rcMini.right, rcAuto.right - 29);
    // Away from tab and bar: the next tick slides it in.
    Tick(pTab, CPoint(rcMini.left + rcMini.Width() / 2, rcMini.bottom + 40));
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(pTab->m_bSlidOut);
  }
}

TEST_F(AutoHide, MovingFromTheTabOntoTheBarKeepsItOutAndElsewhereSlidesItIn) {
  SECControlBar* pBar = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  ClickPin(pBar);
  SECAutoHideBarBtn* pTab = Side(CBRS_ALIGN_LEFT)->FindTab(pBar);
  ASSERT_NE(pTab, nullptr);
  Hover(pTab);
  ASSERT_TRUE(pBar->IsWindowVisible());
  CRect rcBar;
  pBar->GetWindowRect(rcBar);
  Tick(pTab, rcBar.CenterPoint());
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_TRUE(pTab->m_bSlidOut);
  // Elsewhere in the frame: in at this tick.
  Tick(pTab, CPoint(rcBar.right + 20, rcBar.bottom - 5));
  EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(AutoHide, HoveringASecondTabHidesTheFirstBarFirst) {
  SECControlBar* pOne = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  SECControlBar* pTwo = PinBar(102, AFX_IDW_DOCKBAR_RIGHT, "Parameters");
  ClickPin(pOne);
  ClickPin(pTwo);
  SECAutoHideBarBtn* pTabOne = Side(CBRS_ALIGN_LEFT)->FindTab(pOne);
  SECAutoHideBarBtn* pTabTwo = Side(CBRS_ALIGN_RIGHT)->FindTab(pTwo);
  ASSERT_TRUE(pTabOne && pTabTwo);
  Hover(pTabOne);
  ASSERT_TRUE(pOne->IsWindowVisible());
  Hover(pTabTwo);
  EXPECT_FALSE(pOne->IsWindowVisible());
  EXPECT_TRUE(pTwo->IsWindowVisible());
  // The first tab's tick sees another bar out and leaves it so.
  CRect rcTwo;
  pTwo->GetWindowRect(rcTwo);
  Tick(pTabOne, rcTwo.CenterPoint());
  EXPECT_TRUE(pTwo->IsWindowVisible());
  EXPECT_FALSE(pTabOne->m_bSlidOut);
}

TEST_F(AutoHide, ABarExpandedInItsRowComesBackExpandedWhenPinned) {
  const DWORD kExpand = kPinBar | BARX_EXPAND_BUTTON;
  SECControlBar* pOne = PinBar(101, AFX_IDW_DOCKBAR_TOP, "Panes", 0, 0.5f, kExpand);
  Docked(102, AFX_IDW_DOCKBAR_TOP, 1, 1, 0.5f, kPinBar);
  Layout();
  pOne->UpdateWindow();
  ASSERT_FALSE(pOne->m_rcExpandBtn.IsRectEmpty());
  CPoint pt = pOne->m_rcExpandBtn.CenterPoint();
  pOne->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pOne->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  PumpAll();
  SECDockBar* pTop = Top();
  ASSERT_TRUE(pTop->IsBarExpanded(pOne));
  pOne->UpdateWindow();
  ClickPin(pOne);
  ASSERT_FALSE(pOne->m_bPinned);
  pOne->TogglePinned();
  Layout();
  EXPECT_TRUE(pOne->m_bPinned);
  EXPECT_EQ(pOne->m_pDockBar, pTop);
  EXPECT_TRUE(pTop->IsBarExpanded(pOne));
}

TEST_F(AutoHide, DoubleClicksAndDragsOnAnAutoHideBarDoNothing) {
  SECControlBar* pBar = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  ClickPin(pBar);
  SECAutoHideBar* pLeft = Side(CBRS_ALIGN_LEFT);
  CRect before;
  pLeft->GetWindowRect(before);
  CControlBar* pDockBefore = pLeft->m_pDockBar;
  CPoint pt(5, 5);
  pLeft->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pLeft->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pLeft->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 150, pt.y + 150));
  pLeft->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 150, pt.y + 150));
  PumpAll();
  CRect after;
  pLeft->GetWindowRect(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(pLeft->m_pDockBar, pDockBefore);
  EXPECT_FALSE(pLeft->IsFloating());
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // The dock context drags nothing either.
  ASSERT_NE(pLeft->m_pDockContext, nullptr);
  pLeft->m_pDockContext->StartDrag(CPoint(before.left + 2, before.top + 2));
  EXPECT_FALSE(pLeft->IsFloating());
}

TEST_F(AutoHide, PictureOfTabsOnTwoEdges) {
  SetDrawStyle(1);
  SECControlBar* pOne = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  SECControlBar* pTwo = PinBar(102, AFX_IDW_DOCKBAR_LEFT, "Parameters");
  SECControlBar* pThree = PinBar(103, AFX_IDW_DOCKBAR_BOTTOM, "Messages");
  ClickPin(pOne);
  pTwo->UpdateWindow();
  ClickPin(pTwo);
  ClickPin(pThree);
  Layout();
  m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_pFrame->m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/autohide_tabs.bmp"), 2));
}

TEST_F(AutoHide, PictureOfASlidOutBar) {
  SetDrawStyle(1);
  SECControlBar* pBar = PinBar(101, AFX_IDW_DOCKBAR_LEFT, "Panes");
  pBar->m_nSlideTime = 0;
  ClickPin(pBar);
  Hover(Side(CBRS_ALIGN_LEFT)->FindTab(pBar));
  ASSERT_TRUE(pBar->IsWindowVisible());
  // The bar in its caption-less frame beside the auto-hide bar.
  CFrameWnd* pMini = pBar->GetParentFrame();
  pMini->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(pMini->m_hWnd, image, false));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/autohide_slid_out.bmp"), 2));
}
