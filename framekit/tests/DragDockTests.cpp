// DragDockTests.cpp - the drag tracker driven by posted mouse and key messages: the dead
// zone of floating bars, Ctrl and Shift, cancelling drags and resizes, the limits of a
// floating bar's size, and loops that always give back what they hold.
#include <stdexcept>

#include "DockingTestFrame.h"

namespace {
class DragDock : public DockingFixture {
protected:
  // Drags pBar by posted messages from ptFrom to ptTo (the bar's client coordinates);
  // nKey, when given, is pressed before the move, nEnd ends the drag.
  void Drag(CControlBar* pBar, CPoint ptFrom, CPoint ptTo, UINT nKey = 0, UINT nEnd = WM_LBUTTONUP) {
    if (nKey != 0) pBar->PostMessage(WM_KEYDOWN, nKey, 0);
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    if (nEnd == WM_KEYDOWN) pBar->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    else pBar->PostMessage(nEnd, 0, MAKELPARAM(ptTo.x, ptTo.y));
    CPoint pt = ptFrom;
    pBar->ClientToScreen(&pt);
    pBar->m_pDockContext->StartDrag(pt);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    PumpAll();
  }
  CCountingBar* FloatingBar(UINT nID, CPoint ptScreen) {
    CCountingBar* pBar = MakeBar(m_pFrame, nID, "Floating", 0);
    if (pBar == NULL) return NULL;
    m_pFrame->FloatControlBar(pBar, ptScreen);
    PumpAll();
    return pBar;
  }
};

// A tracker whose feedback fails on the nth drawing, as a broken display driver would.
class CFailingContext : public SECDockContext {
public:
  explicit CFailingContext(CControlBar* pBar) : SECDockContext(pBar) {}
  int m_nFailAt = 0;
  int m_nDrawn = 0;
  void DrawDragFeedback(BOOL bRemove) override {
    if (!bRemove && ++m_nDrawn == m_nFailAt) throw std::runtime_error("feedback");
    SECDockContext::DrawDragFeedback(bRemove);
  }
};
}  // namespace

TEST_F(DragDock, AFloatingBarMovedFourPixelsOrLessNeverDocks) {
  ASSERT_NE(Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f), nullptr);
  Layout();
  CRect rcTop;
  Top()->GetWindowRect(rcTop);
  CCountingBar* pBar = FloatingBar(102, CPoint(rcTop.left + 40, rcTop.top + 40));
  ASSERT_NE(pBar, nullptr);
  ASSERT_TRUE(pBar->IsFloating());
  // Over the top dock bar, but within the dead zone: it stays a floating bar.
  for (CPoint ptTo : {CPoint(12, 12), CPoint(10, 14), CPoint(14, 10)}) {
    Drag(pBar, CPoint(10, 10), ptTo);
    EXPECT_TRUE(pBar->IsFloating()) << ptTo.x << "," << ptTo.y;
  }
  // One pixel more and it docks.
  Drag(pBar, CPoint(10, 10), CPoint(13, 12));
  EXPECT_FALSE(pBar->IsFloating());
  EXPECT_EQ(pBar->m_pDockBar, Top());
}

TEST_F(DragDock, CtrlAlwaysFloatsAndShiftFlipsTheOrientation) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f);
  CCountingBar* pB = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f);
  CCountingBar* pFixed = Docked(103, AFX_IDW_DOCKBAR_TOP, 1, 0, 1.0f, BARX_TOOLBAR_SIZING, 0);
  ASSERT_TRUE(pA && pB && pFixed);
  // Small enough to be dropped in the open, away from every dock bar.
  pFixed->m_szHorz = CSize(100, 40);
  pFixed->m_szVert = CSize(40, 100);
  Layout();
  // Moved within the top dock bar: it stays docked, unless Ctrl is held.
  Drag(pB, CPoint(20, 20), CPoint(20, 40));
  EXPECT_EQ(pB->m_pDockBar, Top());
  Drag(pB, CPoint(20, 20), CPoint(20, 40), VK_CONTROL);
  EXPECT_TRUE(pB->IsFloating());
  // A bar of fixed orientation dropped in the open floats as it lay, or turned with Shift.
  struct Case {
    UINT nKey;
    DWORD dwAlign;
  } cases[] = {{0, CBRS_ALIGN_TOP}, {VK_SHIFT, CBRS_ALIGN_LEFT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKey);
    m_pFrame->DockControlBar(pFixed, Top());
    Layout();
    ASSERT_FALSE(pFixed->IsFloating());
    CPoint ptTo(200, 20);
    pFixed->MapWindowPoints(m_pFrame, &ptTo, 1);
    CPoint ptDrop(200, 300);  // frame client coordinates, away from every edge
    Drag(pFixed, CPoint(200, 20), CPoint(200 + ptDrop.x - ptTo.x, 20 + ptDrop.y - ptTo.y), c.nKey);
    ASSERT_TRUE(pFixed->IsFloating());
    EXPECT_EQ(pFixed->GetBarStyle() & CBRS_ALIGN_ANY, c.dwAlign);
  }
}

TEST_F(DragDock, EscOrTheRightButtonCancelADragOrAResize) {
  CCountingBar* pA = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  ASSERT_NE(pA, nullptr);
  Layout();
  CRect rcBefore = RectIn(pA, Top());
  for (UINT nEnd : {(UINT)WM_KEYDOWN, (UINT)WM_RBUTTONDOWN}) {
    Drag(pA, CPoint(30, 30), CPoint(200, 400), 0, nEnd);
    EXPECT_EQ(pA->m_pDockBar, Top());
    EXPECT_EQ(RectIn(pA, Top()), rcBefore);
  }
  // A resize of a floating bar cancelled the same way keeps its size.
  m_pFrame->FloatControlBar(pA, CPoint(100, 300));
  PumpAll();
  ASSERT_TRUE(pA->IsFloating());
  CSize sizeBefore = pA->m_szFloat;
  CRect rcBar;
  pA->GetWindowRect(rcBar);
  for (UINT nEnd : {(UINT)WM_KEYDOWN, (UINT)WM_RBUTTONDOWN}) {
    pA->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcBar.Width() - 60, 10));
    if (nEnd == WM_KEYDOWN) pA->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    else pA->PostMessage(WM_RBUTTONDOWN, 0, 0);
    pA->m_pDockContext->StartResize(HTRIGHT, CPoint(rcBar.right, rcBar.top + 10));
    PumpAll();
    EXPECT_EQ(pA->m_szFloat, sizeBefore);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
  }
}

TEST_F(DragDock, AFloatingBarStaysBetweenItsMinimumAndTheScreenWidth) {
  CCountingBar* pBar = MakeBar(m_pFrame, 101, "Floating", 0);
  ASSERT_NE(pBar, nullptr);
  m_pFrame->FloatControlBar(pBar, CPoint(100, 300));
  PumpAll();
  SECDockContext* pContext = static_cast<SECDockContext*>(pBar->m_pDockContext);
  const int nMin = 2 * (::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXBORDER)) +
                   ::GetSystemMetrics(SM_CXMENUSIZE);
  EXPECT_EQ(pContext->m_sizeMinFloat.cx, nMin);
  EXPECT_EQ(pContext->m_sizeMaxFloat.cx, ::GetSystemMetrics(SM_CXFULLSCREEN));
  auto resizeRightEdgeTo = [&](int xClient) {
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xClient, 10));
    pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(xClient, 10));
    pContext->StartResize(HTRIGHT, CPoint(rcBar.right, rcBar.top + 10));
    PumpAll();
  };
  int nWidth = pBar->m_szFloat.cx;
  resizeRightEdgeTo(nWidth - 100);  // a width the frame allows
  EXPECT_EQ(pBar->m_szFloat.cx, nWidth - 100);
  nWidth = pBar->m_szFloat.cx;
  resizeRightEdgeTo(2);  // narrower than the minimum: refused
  EXPECT_EQ(pBar->m_szFloat.cx, nWidth);
  resizeRightEdgeTo(::GetSystemMetrics(SM_CXFULLSCREEN) + 100);  // wider than the screen
  EXPECT_EQ(pBar->m_szFloat.cx, nWidth);
  CRect rcMini;
  pBar->GetParentFrame()->GetWindowRect(rcMini);
  EXPECT_GE(rcMini.Width(), nMin);
  EXPECT_LE(rcMini.Width(), ::GetSystemMetrics(SM_CXFULLSCREEN));
}

namespace {
class CFailingBar : public CCountingBar {
public:
  CDockContext* CreateDockContext() override { return new CFailingContext(this); }
};
}  // namespace

TEST_F(DragDock, ALoopThatFailsGivesBackTheCaptureTheLockAndTheDesktopDC) {
  CFailingBar* pBar = new CFailingBar;
  pBar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(pBar->Create(m_pFrame, "Failing", WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0, 101));
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  m_pFrame->DockControlBar(pBar, Top());
  Layout();
  CFailingContext* pContext = static_cast<CFailingContext*>(pBar->m_pDockContext);
  CRect rcBefore = RectIn(pBar, Top());
  for (int nFailAt : {1, 2}) {  // the first drawing (before the loop) or one inside it
    SCOPED_TRACE(nFailAt);
    pContext->m_nFailAt = nFailAt;
    pContext->m_nDrawn = 0;
    Drag(pBar, CPoint(20, 20), CPoint(200, 400));
    EXPECT_EQ(pContext->m_pDC, nullptr);
    EXPECT_FALSE(pContext->m_bDragging);
    // Window updates are unlocked: another window can lock them now.
    EXPECT_TRUE(::LockWindowUpdate(m_pFrame->m_hWnd));
    ::LockWindowUpdate(NULL);
    EXPECT_EQ(pBar->m_pDockBar, Top());
    EXPECT_EQ(RectIn(pBar, Top()), rcBefore);
  }
}

TEST_F(DragDock, TheFloatingFrameDocksOnACaptionDoubleClickAndHidesOnClose) {
  CCountingBar* pBar = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f);
  ASSERT_NE(pBar, nullptr);
  Layout();
  pBar->m_pDockContext->ToggleDocking();
  PumpAll();
  ASSERT_TRUE(pBar->IsFloating());
  CFrameWnd* pMini = pBar->GetParentFrame();
  ASSERT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)));
  // Without the toolbar-sizing bit the floating frame has a full sizing frame.
  pBar->SetExBarStyle(BARX_TOOLBAR_SIZING, FALSE);
  EXPECT_TRUE(pMini->GetStyle() & MFS_4THICKFRAME);
  pBar->SetExBarStyle(0, FALSE);
  EXPECT_FALSE(pMini->GetStyle() & MFS_4THICKFRAME);
  EXPECT_TRUE(pMini->GetStyle() & WS_THICKFRAME);
  // Closing hides the bar and its frame; the bar stays in it.
  pMini->SendMessage(WM_CLOSE);
  PumpAll();
  EXPECT_FALSE(pBar->IsWindowVisible());
  EXPECT_FALSE(pMini->IsWindowVisible());
  EXPECT_TRUE(pBar->IsFloating());
  // Shown again (delayed, as the View menu does) and docked by a caption double click.
  EXPECT_TRUE(pBar->ToggleBarVisible() == FALSE);
  PumpAll();
  EXPECT_TRUE(pBar->IsWindowVisible());
  pMini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  PumpAll();
  EXPECT_EQ(pBar->m_pDockBar, Top());
  EXPECT_TRUE(pBar->IsWindowVisible());
  // Hidden through the same toggle.
  EXPECT_TRUE(pBar->ToggleBarVisible());
  PumpAll();
  EXPECT_FALSE(pBar->IsWindowVisible());
}
