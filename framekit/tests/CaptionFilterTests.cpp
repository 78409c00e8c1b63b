// CaptionFilterTests.cpp - caption buttons: an added button's place beside the system
// buttons in the three window states and on a tool window, presses that post nothing, and
// the hold timer that a negative delay never makes.
#include <gtest/gtest.h>

#include "DockingTestFrame.h"
#include "SECCaptionFilter.h"

namespace {
// An added button, shown always (as the extension buttons are).
class CAddedButton : public SECCaptionControlMsgFilter {
public:
  CAddedButton(CWnd* pWnd, int nID) : SECCaptionControlMsgFilter(pWnd, nID) {}
  BOOL IsVisible(BOOL* pbDisabled) const override {
    if (pbDisabled != NULL) *pbDisabled = FALSE;
    return TRUE;
  }
};

class CaptionButtons : public ::testing::Test {
protected:
  void Make(DWORD dwExStyle = 0) {
    ASSERT_TRUE(m_wnd.CreateEx(dwExStyle, NULL, "Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420, 300, NULL,
                               NULL));
    m_pList = new SECCaptionControlListMsgFilter(&m_wnd, 256);
    m_pList->EnableStandardButtons(FALSE);
    m_pAdded = new CAddedButton(&m_wnd, 100);
    m_pList->AddChild(m_pAdded);
    PumpAll();
  }
  void TearDown() override {
    if (::GetCapture() != NULL) ::ReleaseCapture();
    delete m_pList;
    if (m_wnd.m_hWnd != NULL) m_wnd.DestroyWindow();
    MSG msg;
    while (::PeekMessageA(&msg, NULL, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
    }
  }
  SECCaptionControlMsgFilter* Button(int nID) {
    return static_cast<SECCaptionControlMsgFilter*>(m_pList->FindFilter(nID, NULL, 0));
  }
  // The screen point at the middle of a button.
  CPoint Middle(SECCaptionControlMsgFilter* pButton) {
    CRect rectWindow;
    m_wnd.GetWindowRect(rectWindow);
    return pButton->m_rect.CenterPoint() + CSize(rectWindow.left, rectWindow.top);
  }
  int Posted() {
    MSG msg;
    int n = 0;
    while (::PeekMessageA(&msg, m_wnd.m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) n++;
    return n;
  }
  CWnd m_wnd;
  SECCaptionControlListMsgFilter* m_pList = NULL;
  SECCaptionControlMsgFilter* m_pAdded = NULL;
};
}  // namespace

TEST_F(CaptionButtons, AnAddedButtonSitsTwoPixelsLeftOfTheLastSystemButtonInEveryWindowState) {
  Make();
  struct Case {
    int nShow;
    int nNeighbour;  // the system button the added one sits beside
  } cases[] = {{SW_SHOWNORMAL, 1}, {SW_MAXIMIZE, 1}, {SW_MINIMIZE, 3}};
  int nMaximizeOffset = 0;  // from close to maximize on the normal window
  for (const Case& c : cases) {
    m_wnd.ShowWindow(c.nShow);
    PumpAll();
    m_pList->LayoutButtons();
    CRect rectNeighbour = Button(c.nNeighbour)->m_rect;
    ASSERT_FALSE(rectNeighbour.IsRectEmpty()) << c.nShow;
    EXPECT_EQ(m_pAdded->m_rect.right, rectNeighbour.left - 2) << c.nShow;
    EXPECT_EQ(m_pAdded->m_rect.Size(), rectNeighbour.Size());
    if (c.nShow == SW_SHOWNORMAL) {
      nMaximizeOffset = Button(0)->m_rect.left - Button(2)->m_rect.left;
      EXPECT_TRUE(Button(3)->m_rect.IsRectEmpty());
    }
    if (c.nShow == SW_MAXIMIZE) {
      EXPECT_TRUE(Button(2)->m_rect.IsRectEmpty());
      EXPECT_EQ(Button(0)->m_rect.left - Button(3)->m_rect.left, nMaximizeOffset);  // restore in maximize's place
    }
    if (c.nShow == SW_MINIMIZE) {
      EXPECT_TRUE(Button(1)->m_rect.IsRectEmpty());
    }
  }
}

TEST_F(CaptionButtons, AToolWindowShowsOnlyCloseAndAddedButtonsAtTheSmallSize) {
  Make(WS_EX_TOOLWINDOW);
  m_pList->LayoutButtons();
  const CSize small(::GetSystemMetrics(SM_CXSMSIZE) - 2, ::GetSystemMetrics(SM_CYSMSIZE) - 4);
  EXPECT_EQ(Button(0)->m_rect.Size(), small);
  for (int nID : {1, 2, 3, 4}) EXPECT_TRUE(Button(nID)->m_rect.IsRectEmpty()) << nID;
  EXPECT_EQ(m_pAdded->m_rect.Size(), small);
  EXPECT_EQ(m_pAdded->m_rect.right, Button(0)->m_rect.left - 2);
}

TEST_F(CaptionButtons, ARightPressAndAReleaseOutsidePostNothingAndAReleaseInsidePostsTheCommand) {
  Make();
  m_pList->EnableStandardButtons(TRUE);
  m_pList->LayoutButtons();
  SECCaptionControlMsgFilter* pMinimize = Button(1);
  CPoint pt = Middle(pMinimize);
  EXPECT_EQ(m_pList->Filter(WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL), 7);
  EXPECT_EQ(Posted(), 0);

  // Left press, then release outside: the press is cancelled.
  EXPECT_EQ(m_pList->Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL) & 1, 1);
  EXPECT_TRUE(pMinimize->m_bTracking);
  EXPECT_TRUE(pMinimize->IsPushed());
  EXPECT_EQ(::GetCapture(), m_wnd.m_hWnd);
  CPoint ptOut(10, 120);  // client coordinates, far from the caption
  m_pList->Filter(WM_MOUSEMOVE, 0, MAKELPARAM(ptOut.x, ptOut.y), NULL);
  EXPECT_FALSE(pMinimize->IsPushed());
  m_pList->Filter(WM_LBUTTONUP, 0, MAKELPARAM(ptOut.x, ptOut.y), NULL);
  EXPECT_FALSE(pMinimize->m_bTracking);
  EXPECT_NE(::GetCapture(), m_wnd.m_hWnd);
  EXPECT_EQ(Posted(), 0);

  // A release on the button posts its system command.
  m_pList->Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL);
  CPoint ptIn = pt;
  m_wnd.ScreenToClient(&ptIn);
  m_pList->Filter(WM_LBUTTONUP, 0, MAKELPARAM(ptIn.x, ptIn.y), NULL);
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, m_wnd.m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, (WPARAM)SC_MINIMIZE);
}

TEST_F(CaptionButtons, TheDefaultHoldDelayMakesNoTimerWindow) {
  Make();
  m_pList->LayoutButtons();
  m_pAdded->Enable(TRUE);
  ASSERT_EQ(m_pAdded->m_nHoldDelay, -1);
  int nBefore = SECCaptionControlMsgFilterTimer::s_nLiving;
  CPoint pt = Middle(m_pAdded);
  m_pList->Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL);
  EXPECT_TRUE(m_pAdded->m_bTracking);
  EXPECT_EQ(m_pAdded->m_pHoldTimer, nullptr);
  EXPECT_EQ(SECCaptionControlMsgFilterTimer::s_nLiving, nBefore);
  // A positive delay makes one, and the release takes it away.
  m_pAdded->EndTrack(TRUE, FALSE);
  m_pAdded->m_nHoldDelay = 5000;
  m_pList->Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL);
  EXPECT_NE(m_pAdded->m_pHoldTimer, nullptr);
  EXPECT_EQ(SECCaptionControlMsgFilterTimer::s_nLiving, nBefore + 1);
  m_pAdded->EndTrack(TRUE, FALSE);
  PumpAll();
  EXPECT_EQ(SECCaptionControlMsgFilterTimer::s_nLiving, nBefore);
}

TEST_F(CaptionButtons, AWindowDestroyedDuringAHoldLeavesTheButtonWithoutItsTimer) {
  Make();
  m_pList->LayoutButtons();
  m_pAdded->m_nHoldDelay = 5000;
  int nBefore = SECCaptionControlMsgFilterTimer::s_nLiving;
  CPoint pt = Middle(m_pAdded);
  m_pList->Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y), NULL);
  ASSERT_NE(m_pAdded->m_pHoldTimer, nullptr);
  m_wnd.DestroyWindow();  // the timer window goes with it
  EXPECT_EQ(m_pAdded->m_pHoldTimer, nullptr);
  EXPECT_EQ(SECCaptionControlMsgFilterTimer::s_nLiving, nBefore);
  delete m_pList;  // the button's end does not touch the gone timer
  m_pList = NULL;
}
