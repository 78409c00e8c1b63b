// DockingTests.cpp - control bars in the MDI frame: docking on two sides and the layout
// around them, floating and hiding, the drag loop driven by posted mouse messages, and
// the docking layout saved to the profile and restored by another process.
#include "DocTestSupport.h"

#include "AfxCheck.h"

#include <string>

using Docking = CMdiAppFixture;

namespace {
CRect WindowRectIn(CWnd* pWnd, CWnd* pParent) {
  CRect rect;
  pWnd->GetWindowRect(rect);
  pParent->ScreenToClient(rect);
  return rect;
}

CDockBar* DockBar(CFrameWnd* pFrame, UINT nID) { return static_cast<CDockBar*>(pFrame->GetControlBar(nID)); }

// Drags a bar by posted mouse messages: down at ptFrom, move and release at ptTo (both
// in the bar's client coordinates); extra messages go between the move and the release.
void DragBar(CControlBar* pBar, CPoint ptFrom, CPoint ptTo, UINT nExtraKey = 0) {
  pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
  if (nExtraKey != 0) pBar->PostMessage(WM_KEYDOWN, nExtraKey, 0);
  pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
  PumpIdle();
}
}  // namespace

TEST_F(Docking, BarsDockOnTwoSidesAndTheClientTakesTheRest) {
  CDockBar* pTop = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_TOP);
  CDockBar* pLeft = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pLeft, nullptr);
  CControlBar* pOne = &m_pMainFrame->m_wndBarOne;
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  EXPECT_EQ(pOne->m_pDockBar, pTop);
  EXPECT_EQ(pTwo->m_pDockBar, pLeft);
  EXPECT_EQ(pOne->GetParent(), pTop);
  EXPECT_EQ(pOne->GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_TOP);
  EXPECT_EQ(pTwo->GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_LEFT);
  // Rows: [row end, bar, row end].
  ASSERT_EQ(pTop->m_arrBars.GetSize(), 3);
  EXPECT_EQ(pTop->m_arrBars[0], (void*)NULL);
  EXPECT_EQ(pTop->m_arrBars[1], pOne);
  EXPECT_EQ(pTop->m_arrBars[2], (void*)NULL);
  // The top dock bar spans the client; the left one lies below it; the status bar at the
  // bottom; the MDI client takes what is left.
  CRect rectClient;
  m_pMainFrame->GetClientRect(rectClient);
  CRect rectTop = WindowRectIn(pTop, m_pMainFrame);
  CRect rectLeft = WindowRectIn(pLeft, m_pMainFrame);
  CRect rectStatus = WindowRectIn(&m_pMainFrame->m_wndStatusBar, m_pMainFrame);
  CRect rectMDI = WindowRectIn(CWnd::FromHandle(m_pMainFrame->m_hWndMDIClient), m_pMainFrame);
  EXPECT_EQ(rectTop.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(rectTop.Width(), rectClient.Width());
  EXPECT_GT(rectTop.Height(), 0);
  EXPECT_EQ(rectLeft.top, rectTop.bottom);
  EXPECT_EQ(rectLeft.left, 0);
  EXPECT_GT(rectLeft.Width(), 0);
  EXPECT_EQ(rectStatus.bottom, rectClient.bottom);
  EXPECT_EQ(rectMDI, CRect(rectLeft.right, rectTop.bottom, rectClient.right, rectStatus.top));
  // The bars lie inside their dock bars.
  CRect rectOne = WindowRectIn(pOne, pTop);
  EXPECT_GE(rectOne.top, 0);
  EXPECT_LE(rectOne.bottom, rectTop.Height());
}

TEST_F(Docking, AFloatingBarLivesInAMiniFrameThatFollowsItsVisibility) {
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  CDockBar* pLeft = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_LEFT);
  m_pMainFrame->FloatControlBar(pTwo, CPoint(300, 260), CBRS_ALIGN_TOP);
  PumpIdle();
  ASSERT_TRUE(pTwo->IsFloating());
  CFrameWnd* pMini = pTwo->GetParentFrame();
  ASSERT_NE(pMini, nullptr);
  EXPECT_TRUE(pMini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
  EXPECT_TRUE(pMini->IsWindowVisible());
  CRect rectMini;
  pMini->GetWindowRect(rectMini);
  EXPECT_EQ(rectMini.TopLeft(), CPoint(300, 260));
  EXPECT_TRUE(pTwo->GetBarStyle() & CBRS_FLOATING);
  // The left dock bar keeps the bar's place and now takes no room.
  EXPECT_EQ(pLeft->GetDockedCount(), 0);
  EXPECT_GT(pLeft->FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)IDW_BAR_TWO)), 0);
  EXPECT_EQ(WindowRectIn(pLeft, m_pMainFrame).Width(), 0);
  // Hiding the only bar hides its frame; showing it shows the frame again.
  m_pMainFrame->ShowControlBar(pTwo, FALSE, FALSE);
  EXPECT_FALSE(pMini->IsWindowVisible());
  m_pMainFrame->ShowControlBar(pTwo, TRUE, TRUE);  // delayed: carried out at idle time
  EXPECT_TRUE(pTwo->IsVisible());
  PumpIdle();
  EXPECT_TRUE(pTwo->IsWindowVisible());
  EXPECT_TRUE(pMini->IsWindowVisible());
  // The View menu's bar command toggles the bar.
  EXPECT_TRUE(m_pMainFrame->OnBarCheck(IDW_BAR_TWO));
  EXPECT_FALSE(pTwo->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(m_pMainFrame->OnBarCheck(IDW_BAR_TWO));
  EXPECT_TRUE(pTwo->GetStyle() & WS_VISIBLE);
  // Docking back (double click) returns it to its place; the floating frame goes.
  HWND hWndMini = pMini->m_hWnd;
  pTwo->m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_FALSE(::IsWindow(hWndMini));
  EXPECT_EQ(pTwo->m_pDockBar, pLeft);
  EXPECT_EQ(pLeft->FindBar(reinterpret_cast<CControlBar*>((UINT_PTR)IDW_BAR_TWO)), -1);
  EXPECT_GT(WindowRectIn(pLeft, m_pMainFrame).Width(), 0);
}

TEST_F(Docking, TheDragLoopDocksABarOnAnotherSideAndEscCancels) {
  CControlBar* pOne = &m_pMainFrame->m_wndBarOne;
  CDockBar* pBottom = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_NE(pBottom, nullptr);
  CRect rectBar, rectBottom;
  pOne->GetWindowRect(rectBar);
  pBottom->GetWindowRect(rectBottom);
  // Grab the bar in its empty right part (not on its button).
  CPoint ptFrom(rectBar.Width() - 4, rectBar.Height() / 2);
  CPoint ptTo(ptFrom.x, ptFrom.y + (rectBottom.top - rectBar.top));
  // Esc: nothing changes.
  DragBar(pOne, ptFrom, ptTo, VK_ESCAPE);
  EXPECT_EQ(pOne->m_pDockBar, DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // Released over the bottom edge: docked there.
  DragBar(pOne, ptFrom, ptTo);
  EXPECT_EQ(pOne->m_pDockBar, pBottom);
  EXPECT_EQ(pOne->GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_BOTTOM);
  EXPECT_EQ(pOne->m_pDockContext->m_uMRUDockID, (UINT)AFX_IDW_DOCKBAR_BOTTOM);
  CRect rectClient;
  m_pMainFrame->GetClientRect(rectClient);
  CRect rectStatus = WindowRectIn(&m_pMainFrame->m_wndStatusBar, m_pMainFrame);
  EXPECT_EQ(WindowRectIn(pBottom, m_pMainFrame).bottom, rectStatus.top);
  // Released in the middle of the client: it floats there.
  CRect rectMDI;
  ::GetWindowRect(m_pMainFrame->m_hWndMDIClient, rectMDI);
  pOne->GetWindowRect(rectBar);
  CPoint ptMid = rectMDI.CenterPoint();
  DragBar(pOne, ptFrom, CPoint(ptFrom.x + ptMid.x - rectBar.left, ptFrom.y + ptMid.y - rectBar.top));
  EXPECT_TRUE(pOne->IsFloating());
}

namespace {
// A dock bar of its own kind that counts the steps the frame and the bars call on it.
class CCountingDockBar : public CDockBar {
public:
  CCountingDockBar() : CDockBar(TRUE) {}
  int m_nDocked = 0;
  static int s_nRemoved;  // the frame is gone when the bar leaves it
  void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL) override {
    m_nDocked++;
    CDockBar::DockControlBar(pBar, lpRect);
  }
  BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0) override {
    s_nRemoved++;
    return CDockBar::RemoveControlBar(pBar, nPosExclude, nAddPlaceHolder);
  }
};

class CCountingMiniFrame : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CCountingMiniFrame)
public:
  CCountingMiniFrame() : CMiniDockFrameWnd(m_wndCounting) {}
  CCountingDockBar m_wndCounting;
  static CCountingMiniFrame* s_pLast;
  BOOL Create(CWnd* pParent, DWORD dwBarStyle) override {
    s_pLast = this;
    return CMiniDockFrameWnd::Create(pParent, dwBarStyle);
  }
};
IMPLEMENT_DYNCREATE(CCountingMiniFrame, CMiniDockFrameWnd)
int CCountingDockBar::s_nRemoved = 0;
CCountingMiniFrame* CCountingMiniFrame::s_pLast = nullptr;
}  // namespace

TEST_F(Docking, AFloatingFrameOfItsOwnKindHostsTheBarInItsOwnDockBar) {
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  CRuntimeClass* pOldClass = m_pMainFrame->m_pFloatingFrameClass;
  m_pMainFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CCountingMiniFrame);
  m_pMainFrame->FloatControlBar(pTwo, CPoint(300, 260), CBRS_ALIGN_TOP);
  PumpIdle();
  m_pMainFrame->m_pFloatingFrameClass = pOldClass;
  CCountingMiniFrame* pMini = CCountingMiniFrame::s_pLast;
  ASSERT_NE(pMini, nullptr);
  EXPECT_EQ(pTwo->GetParentFrame(), pMini);
  // The docking step went through the derived dock bar, which now holds the bar.
  EXPECT_EQ(&pMini->m_wndDockBar, static_cast<CDockBar*>(&pMini->m_wndCounting));
  EXPECT_EQ(pMini->m_wndCounting.m_nDocked, 1);
  EXPECT_EQ(pTwo->m_pDockBar, &pMini->m_wndCounting);
  EXPECT_EQ(pTwo->GetParent(), &pMini->m_wndCounting);
  // Docking back takes the bar out through the derived removal.
  CCountingDockBar::s_nRemoved = 0;
  pTwo->m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_EQ(pTwo->m_pDockBar, DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(CCountingDockBar::s_nRemoved, 1);
}

namespace {
// A frame that places floating and docked bars itself counts what reaches it.
class CPlacingFrame : public CFrameWnd {
public:
  using CFrameWnd::DockControlBar;
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) override {
    m_nFloats++;
    CFrameWnd::FloatControlBar(pBar, point, dwStyle);
  }
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) override {
    m_nDocks++;
    CFrameWnd::DockControlBar(pBar, pDockBar, lpRect);
  }
  void ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) override {
    m_nReDocks++;
    CFrameWnd::ReDockControlBar(pBar, pDockBar, lpRect);
  }
  int m_nFloats = 0, m_nDocks = 0, m_nReDocks = 0;
};
}  // namespace

TEST(DockingRoutes, TheDockContextFloatsAndDocksThroughTheFramesOwnPlacement) {
  CPlacingFrame* pFrame = new CPlacingFrame;
  ASSERT_TRUE(pFrame->Create(NULL, "Placing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 340)));
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_BAR_TWO));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  EXPECT_EQ(pFrame->m_nDocks, 1);
  bar.m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_TRUE(bar.IsFloating());
  EXPECT_EQ(pFrame->m_nFloats, 1);
  bar.m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(pFrame->m_nReDocks, 1);
  pFrame->DestroyWindow();
  PumpIdle();
}

namespace {
// The layout check of the four edge dock bars and of the dock bar a bar floats in.
bool DockLayoutHolds(CFrameWnd* pFrame, CControlBar* pFloating) {
  bool bOk = true;
  for (UINT nID : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM})
    if (CDockBar* p = DockBar(pFrame, nID)) bOk &= p->CheckInvariants() != FALSE;
  if (pFloating != NULL && pFloating->m_pDockBar != NULL) bOk &= pFloating->m_pDockBar->CheckInvariants() != FALSE;
  return bOk;
}
}  // namespace

// The dock bars keep their layout through floating, hiding and docking back; a bar entered
// twice in one row, or one that names another dock bar, is caught by the check.
TEST_F(Docking, TheDockBarLayoutCheckHoldsThroughMovesAndCatchesABrokenRow) {
  CControlBar* pOne = &m_pMainFrame->m_wndBarOne;
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, NULL));
  m_pMainFrame->FloatControlBar(pTwo, CPoint(300, 260), CBRS_ALIGN_TOP);
  PumpIdle();
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, pTwo));
  m_pMainFrame->ShowControlBar(pTwo, FALSE, FALSE);
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, pTwo));
  m_pMainFrame->ShowControlBar(pTwo, TRUE, FALSE);
  pTwo->m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, pTwo));
  m_pMainFrame->DockControlBar(pOne, AFX_IDW_DOCKBAR_BOTTOM);
  PumpIdle();
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, pTwo));
  // Broken by hand: the bar twice in its row, then a bar that belongs to another dock bar.
  CDockBar* pBottom = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_EQ(pOne->m_pDockBar, pBottom);
  const int nAt = pBottom->FindBar(pOne);
  ASSERT_GT(nAt, 0);
  pBottom->m_arrBars.InsertAt(nAt, pOne);
  {
    CCheckRecorder checks;
    EXPECT_FALSE(pBottom->CheckInvariants());
    ASSERT_EQ(1, checks.GetCount()) << (LPCSTR)checks.GetText();
    EXPECT_STREQ("m_arrBars[j] != p", checks.GetFailure(0).strCondition);
  }
  pBottom->m_arrBars.RemoveAt(nAt);
  pOne->m_pDockBar = DockBar(m_pMainFrame, AFX_IDW_DOCKBAR_TOP);
  {
    CCheckRecorder checks;
    EXPECT_FALSE(pBottom->CheckInvariants());
    ASSERT_EQ(1, checks.GetCount()) << (LPCSTR)checks.GetText();
    EXPECT_STREQ("pBar->m_pDockBar == this", checks.GetFailure(0).strCondition);
  }
  pOne->m_pDockBar = pBottom;
  EXPECT_TRUE(DockLayoutHolds(m_pMainFrame, pTwo));
}
