// MDIFrameTests.cpp - the library MDI frame: floating kept on a monitor, re-floating a lone
// bar, floating in the main window, showing and hiding bars, the filters of the frame.
#include "FrameTestSupport.h"
#include "SECDockContext.h"
#include "SECFrameWnd.h"

using nsSysCommandEx::ScxMsgFilter;

namespace {
class MDIFrame : public MDIFrameFixture {};

// Answers NULL both for a bar with no dock bar and for one docked at a frame edge, because only a
// dock bar with m_bFloating set belongs to a floating frame. Tests can therefore assert non-NULL
// as proof that the float took place.
CFrameWnd* FloatingFrameOf(CControlBar* pBar) {
  return pBar->m_pDockBar != NULL && pBar->m_pDockBar->m_bFloating ? pBar->m_pDockBar->GetParentFrame() : NULL;
}
}  // namespace

TEST_F(MDIFrame, ABarFloatedFarOutsideKeepsTenPixelsOnTheNearestMonitor) {
  // The hook replaces the real work areas, so the expected corners below hold whatever display the
  // test runs on.
  g_pfnSECWorkArea = &TwoMonitorsWorkArea;
  struct Case {
    CPoint pt;
    bool bRightBottom;  // beyond the right and bottom edges of the second monitor
  } cases[] = {{CPoint(9000, 9000), true}, {CPoint(-9000, 400), false}};
  // Each case takes its own bar id, 301 then 302. The second case thus starts from a docked bar
  // and not from one that already has a floating frame.
  UINT nID = 301;
  for (const Case& c : cases) {
    CCountingBar* pBar = DockedBar(nID++);
    ASSERT_NE(pBar, nullptr);
    CRect rectBar;
    // Measured while the bar is still docked, since the left-hand case below is computed from this
    // width.
    pBar->GetWindowRect(rectBar);
    m_pFrame->FloatControlBar(pBar, c.pt, CBRS_ALIGN_TOP);
    PumpAll();
    CFrameWnd* pMini = FloatingFrameOf(pBar);
    ASSERT_NE(pMini, nullptr);
    CRect rectMini;
    pMini->GetWindowRect(rectMini);
    if (c.bRightBottom) {
      // Asked for (9000, 9000), the frame's top-left stops at (2550, 990), which leaves ten pixels
      // inside both the right and the bottom edge.
      EXPECT_EQ(rectMini.TopLeft(), CPoint(2560 - 10, 1000 - 10));
    } else {
      // On the left the limit depends on the width: a bar 100 pixels wide would end at -90, with
      // ten pixels still in view. The y of 400 already lies on the monitor and stays as asked.
      EXPECT_EQ(rectMini.left, 0 - rectBar.Width() + 10);
      EXPECT_EQ(rectMini.top, 400);
    }
  }
}

TEST_F(MDIFrame, RefloatingALoneFloatingBarOnlyMovesItsFrame) {
  CCountingBar* pBar = DockedBar(301);
  m_pFrame->FloatControlBar(pBar, CPoint(300, 200), CBRS_ALIGN_TOP);
  PumpAll();
  CFrameWnd* pMini = FloatingFrameOf(pBar);
  ASSERT_NE(pMini, nullptr);
  // The handle is kept besides the pointer because a destroyed frame could be replaced by a new
  // object at the same address. Only a window that is still alive shows the frame was reused.
  HWND hMini = pMini->m_hWnd;
  CRect before;
  pMini->GetWindowRect(before);
  m_pFrame->FloatControlBar(pBar, CPoint(350, 260), CBRS_ALIGN_TOP);
  PumpAll();
  EXPECT_EQ(FloatingFrameOf(pBar), pMini);
  EXPECT_TRUE(::IsWindow(hMini));
  CRect after;
  pMini->GetWindowRect(after);
  EXPECT_EQ(after.TopLeft(), CPoint(350, 260));
  // The first float sets the size and the second may change only the position.
  EXPECT_EQ(after.Size(), before.Size());
}

TEST_F(MDIFrame, BarsFloatedInTheMainWindowWithoutAPositionCascade) {
  // Each step adds 20 across and 23 down, so the third bar lands at 30 + 2 * 20 = 70 and 30 + 2 *
  // 23 = 76.
  const CPoint expected[] = {CPoint(30, 30), CPoint(50, 53), CPoint(70, 76)};
  for (int i = 0; i < 3; i++) {
    CCountingBar* pBar = DockedBar(301 + i, 0x10F31);
    // The point (-1, -1) stands for "no position given" and selects the cascade.
    m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
    PumpAll();
    ASSERT_TRUE(m_pFrame->IsFloatingAsMDIChild(pBar)) << i;
    EXPECT_EQ(InClient(pBar->m_pDockBar->GetParentFrame()), expected[i]) << i;
    // The child carries the bar's title.
    CString strTitle;
    pBar->m_pDockBar->GetParentFrame()->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Bar");
  }
}

TEST_F(MDIFrame, APositionOutsideTheMDIClientIsBroughtInside) {
  CCountingBar* pBar = DockedBar(301, 0x10F31);
  CRect rectClient;
  // The origin of the MDI client in screen coordinates. Positions are passed to the float call in
  // screen coordinates but checked relative to the client.
  CPoint ptAbove(0, 0);
  ::ClientToScreen(m_pFrame->m_hWndMDIClient, &ptAbove);
  // Above the client's top-left (still on screen): moved to 0.
  m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(ptAbove.x + 40, std::max<LONG>(0, ptAbove.y - 15)), CBRS_ALIGN_TOP);
  PumpAll();
  EXPECT_EQ(InClient(pBar->m_pDockBar->GetParentFrame()), CPoint(40, 0));
  // Docked before the client is measured again, because the strip it takes changes the height used
  // below.
  CCountingBar* pLow = DockedBar(302, 0x10F31);
  ::GetClientRect(m_pFrame->m_hWndMDIClient, rectClient);  // the docked bar took its strip
  m_pFrame->FloatControlBarInMDIChild(pLow, CPoint(ptAbove.x + 60, ptAbove.y + rectClient.Height() + 50), CBRS_ALIGN_TOP);
  PumpAll();
  // The request was 50 pixels below the client's bottom edge and the child is pulled up until 30
  // pixels show. With a client 400 high, y goes from 450 to 370, while x stays at 60.
  EXPECT_EQ(InClient(pLow->m_pDockBar->GetParentFrame()), CPoint(60, rectClient.Height() - 30));
}

TEST_F(MDIFrame, ClosingAnMDIFloatChildHidesItsBarAndKeepsTheChild) {
  CCountingBar* pBar = DockedBar(301, 0x10F31);
  m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
  PumpAll();
  // Fetched before the close, so the last check can tell that the bar still sits in this same
  // child and was not moved to another frame.
  CFrameWnd* pChild = pBar->m_pDockBar->GetParentFrame();
  ASSERT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(SECControlBarMDIChildWnd)));
  HWND hChild = pChild->m_hWnd;
  ASSERT_TRUE(pBar->IsWindowVisible());
  pChild->SendMessage(WM_CLOSE);
  PumpAll();
  EXPECT_TRUE(::IsWindow(hChild));
  EXPECT_FALSE(pBar->IsWindowVisible());
  EXPECT_EQ(pBar->m_pDockBar->GetParentFrame(), pChild);
}

TEST_F(MDIFrame, ShowingAVisibleBarDoesNothingAndHidingTheOnlyBarOfAFloatingFrameHidesTheFrame) {
  CCountingBar* pBar = DockedBar(301);
  // A layout can be run at once or left for idle time. The counter catches the first and the
  // idleLayout flag the second, so both are checked after the immediate and the delayed call.
  int nLayouts = m_pFrame->m_nLayouts;
  m_pFrame->ShowControlBar(pBar, TRUE, FALSE);
  m_pFrame->ShowControlBar(pBar, TRUE, TRUE);
  EXPECT_EQ(m_pFrame->m_nLayouts, nLayouts);
  EXPECT_EQ(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
  EXPECT_TRUE(pBar->IsWindowVisible());

  m_pFrame->FloatControlBar(pBar, CPoint(300, 200), CBRS_ALIGN_TOP);
  PumpAll();
  CFrameWnd* pMini = FloatingFrameOf(pBar);
  ASSERT_NE(pMini, nullptr);
  ASSERT_TRUE(pMini->IsWindowVisible());
  // The last argument asks for no delay, so visibility can be read straight away without pumping
  // messages.
  m_pFrame->ShowControlBar(pBar, FALSE, FALSE);
  EXPECT_FALSE(pMini->IsWindowVisible());
  m_pFrame->ShowControlBar(pBar, TRUE, FALSE);
  EXPECT_TRUE(pMini->IsWindowVisible());
  EXPECT_TRUE(pBar->IsWindowVisible());
}

TEST_F(MDIFrame, EnableDockingMakesTheFourDockBarsWithHiddenAutoHideBars) {
  for (UINT nID : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
    CControlBar* pDock = m_pFrame->GetControlBar(nID);
    ASSERT_NE(pDock, nullptr) << nID;
    EXPECT_TRUE(pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)));
    SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(m_pFrame, SECDockBarIDToSide(nID));
    ASSERT_NE(pAuto, nullptr) << nID;
    EXPECT_EQ(pAuto->m_pDockBar, pDock);
    EXPECT_FALSE(pAuto->IsWindowVisible());
  }
  EXPECT_EQ(m_pFrame->m_pMDIFloatFrameClass, RUNTIME_CLASS(SECControlBarMDIChildWnd));
  EXPECT_EQ(m_pFrame->m_pFloatingFrameClass, RUNTIME_CLASS(SECMiniDockFrameWnd));
}

TEST_F(MDIFrame, WithoutALibraryTemplateTheHandlerIsOffAndTheMaximisedChildFiltersAreOn) {
  // Judging by the lookups here, a last argument of -1 searches the whole filter tree and 0 only
  // the direct children. That is how 260 is found by one call and missed by the other.
  SECMsgFilter* pRoot = m_pFrame->GetFilterRoot();
  SECMsgFilter* pHandler = pRoot->FindFilter(257, NULL, -1);
  // A handler that is absent and one that is present but disabled both count as off.
  EXPECT_TRUE(pHandler == NULL || !pHandler->IsEnabled());
  for (int nID : {256, 260, 261}) {
    SECMsgFilter* pFilter = pRoot->FindFilter(nID, NULL, -1);
    ASSERT_NE(pFilter, nullptr) << nID;
    EXPECT_TRUE(pFilter->IsEnabled()) << nID;
  }
  EXPECT_TRUE(pRoot->FindFilter(256, NULL, 0)->IsKindOf(RUNTIME_CLASS(SECCapConLstMDIMaxChildMsgFilter)));
  EXPECT_EQ(pRoot->FindFilter(260, NULL, 0), nullptr);  // under 256
  // The five standard buttons of the row are off; the extension button is on.
  SECMsgFilter* pRow = pRoot->FindFilter(256, NULL, 0);
  for (int nButton = 0; nButton <= 4; nButton++) EXPECT_FALSE(pRow->FindFilter(nButton, NULL, 0)->IsEnabled());
}

namespace {
class MDIFrameWithTemplate : public MDIFrameFixture {
protected:
  BOOL WithTemplate() const override { return TRUE; }
};
}  // namespace

TEST_F(MDIFrameWithTemplate, ALibraryTemplateTurnsTheHandlerOn) {
  SECMsgFilter* pHandler = m_pFrame->GetFilterRoot()->FindFilter(257, NULL, -1);
  ASSERT_NE(pHandler, nullptr);
  EXPECT_TRUE(pHandler->IsEnabled());
  EXPECT_TRUE(pHandler->IsKindOf(RUNTIME_CLASS(ScxMsgFilter)));
}

TEST_F(MDIFrame, TheContextMenuOffersFloatInMainWindowAndGraysDockingForABarInAnMDIChild) {
  CCountingBar* pOffering = DockedBar(301, 0x10F31);
  CCountingBar* pPlain = DockedBar(302, 0x10F11);
  // Builds a fresh menu with two enabled items and lets the frame extend it through the message,
  // so any greying or checking read back is the frame's work. Item texts are joined with "|", and
  // a separator has no text, so it shows up as an empty entry.
  auto build = [this](CControlBar* pBar, CString& strItems, UINT& nAllowState, UINT& nFloatState) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_SEC_ALLOW_DOCKING, "Allow Docking");
    menu.AppendMenu(MF_STRING, ID_SEC_HIDE, "Hide");
    m_pFrame->SendMessage(WM_SEC_EXTENDCONTEXTMENU, (WPARAM)pBar, (LPARAM)&menu);
    strItems.Empty();
    for (int i = 0; i < ::GetMenuItemCount(menu.m_hMenu); i++) {
      char sz[64] = {0};
      ::GetMenuStringA(menu.m_hMenu, (UINT)i, sz, sizeof(sz), MF_BYPOSITION);
      strItems += sz;
      strItems += "|";
    }
    // GetMenuState returns all bits set when the command is not in the menu. For the plain bar
    // nFloat therefore means nothing, and only its item list is checked.
    nAllowState = ::GetMenuState(menu.m_hMenu, ID_SEC_ALLOW_DOCKING, MF_BYCOMMAND);
    nFloatState = ::GetMenuState(menu.m_hMenu, ID_SEC_FLOAT_IN_MAIN, MF_BYCOMMAND);
    menu.DestroyMenu();
  };
  CString strItems;
  UINT nAllow = 0, nFloat = 0;
  // The two bars' styles differ only in bit 0x20, and that bit decides whether the extra item is
  // offered.
  build(pPlain, strItems, nAllow, nFloat);
  EXPECT_STREQ(strItems, "Allow Docking|Hide|");
  build(pOffering, strItems, nAllow, nFloat);
  EXPECT_STREQ(strItems, "Allow Docking|Hide||Float In Main Window|");
  EXPECT_FALSE(nAllow & MF_GRAYED);
  EXPECT_FALSE(nFloat & MF_CHECKED);
  // The drag tracker's command floats the bar in an MDI child of this frame.
  static_cast<SECDockContext*>(pOffering->m_pDockContext)->ToggleFloatInMainWindow();
  PumpAll();
  ASSERT_TRUE(m_pFrame->IsFloatingAsMDIChild(pOffering));
  build(pOffering, strItems, nAllow, nFloat);
  EXPECT_TRUE(nAllow & MF_GRAYED);
  EXPECT_TRUE(nFloat & MF_CHECKED);
}

TEST_F(MDIFrame, ASavedBarFloatingInAnMDIChildComesBackInOne) {
  // Bar state is written to memory instead of the real profile. The store is a local, so the
  // previous one is put back at the end.
  CMemProfileStore store;
  CProfileStore* pOld = AfxSetProfileStore(&store);
  CCountingBar* pBar = DockedBar(301, 0x10F31);
  m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
  PumpAll();
  ASSERT_TRUE(m_pFrame->IsFloatingAsMDIChild(pBar));
  CPoint ptChild = InClient(pBar->m_pDockBar->GetParentFrame());
  m_pFrame->SaveBarState("QvBar7");
  // Docked again, then the saved layout is applied.
  m_pFrame->DockControlBarEx(pBar, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, 120);
  m_pFrame->RecalcLayout();
  PumpAll();
  // Without this check the test could pass on a bar that had never left its MDI child.
  ASSERT_FALSE(pBar->IsFloating());
  m_pFrame->LoadBarState("QvBar7");
  PumpAll();
  EXPECT_TRUE(m_pFrame->IsFloatingAsMDIChild(pBar));
  // The expectation above does not stop the test, so a bar that came back without a dock bar must
  // not be dereferenced here.
  if (pBar->m_pDockBar != NULL) {
    EXPECT_EQ(InClient(pBar->m_pDockBar->GetParentFrame()), ptChild);
  }
  AfxSetProfileStore(pOld);
}

TEST_F(MDIFrame, WhileTheManagerCustomisesTheFrameRefusesHitsAndTheCloseCommand) {
  CCmdTarget manager;  // stands for the toolbar manager
  m_pFrame->SetControlBarManager(&manager);
  CRect rect;
  m_pFrame->GetWindowRect(rect);
  // WM_NCHITTEST takes screen coordinates, hence the offsets from the window rectangle.
  LPARAM lPoint = MAKELPARAM(rect.left + 40, rect.top + 8);
  MSG close = {m_pFrame->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {0, 0}};
  // A manager alone changes nothing. The frame refuses only once the registered hook also answers
  // TRUE.
  EXPECT_NE(m_pFrame->SendMessage(WM_NCHITTEST, 0, lPoint), HTERROR);  // no customising test registered
  EXPECT_FALSE(m_pFrame->PreTranslateMessage(&close));
  g_pfnSECIsCustomizing = [](CObject*) -> BOOL { return TRUE; };
  EXPECT_EQ(m_pFrame->SendMessage(WM_NCHITTEST, 0, lPoint), HTERROR);
  EXPECT_TRUE(m_pFrame->PreTranslateMessage(&close));
  // Set by hand so that its removal by WM_ENABLE can be observed.
  m_pFrame->m_nFlags |= WF_STAYACTIVE;
  m_pFrame->SendMessage(WM_ENABLE, TRUE, 0);
  EXPECT_EQ(m_pFrame->m_nFlags & WF_STAYACTIVE, 0u);
  // The hook is global and would affect later tests, and the frame must not keep a pointer to the
  // local manager.
  g_pfnSECIsCustomizing = NULL;
  m_pFrame->SetControlBarManager(NULL);
}

namespace {
// A command plug-in that takes command 32900 and remembers how it was made.
class CTestCommandPlugIn : public SECCommandPlugIn {
  // The frame is given only the runtime class and creates the object itself, so the class has to
  // be dynamically creatable.
  DECLARE_DYNCREATE(CTestCommandPlugIn)
public:
  BOOL CreatePlugIn(int x, int y, DWORD dwStyle, int nParam) override {
    s_dwStyle = dwStyle;
    s_nParam = nParam;
    return x >= 0 && y >= 0;  // a negative point refuses
  }
  afx_msg void OnTaken() {
    s_nTaken++;
    m_bHandled = TRUE;
    AfxGetWinThreadState()->m_pRoutingFrame = NULL;  // as a plug-in routing elsewhere leaves it
    AfxGetWinThreadState()->m_pRoutingView = NULL;
  }
  // Static because the tests read them without holding the object, which the frame makes.
  static DWORD s_dwStyle;
  static int s_nParam, s_nTaken;
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestCommandPlugIn, SECCommandPlugIn)
BEGIN_MESSAGE_MAP(CTestCommandPlugIn, SECCommandPlugIn)
ON_COMMAND(32900, OnTaken)
END_MESSAGE_MAP()
DWORD CTestCommandPlugIn::s_dwStyle = 0;
int CTestCommandPlugIn::s_nParam = 0, CTestCommandPlugIn::s_nTaken = 0;
}  // namespace

TEST_F(MDIFrame, ACommandPlugInSeesTheFramesCommandsFirst) {
  // x is -1, so CreatePlugIn returns FALSE. The frame must then return NULL and keep no plug-in.
  EXPECT_EQ(m_pFrame->CreateCommandPlugIn(-1, 0, RUNTIME_CLASS(CTestCommandPlugIn), 7), nullptr);
  EXPECT_EQ(m_pFrame->m_pCommandPlugIn, nullptr);
  SECCommandPlugIn* pPlugIn = m_pFrame->CreateCommandPlugIn(0, 0, RUNTIME_CLASS(CTestCommandPlugIn), 7);
  ASSERT_NE(pPlugIn, nullptr);
  EXPECT_EQ(CTestCommandPlugIn::s_dwStyle, 0x80000001u);
  EXPECT_EQ(CTestCommandPlugIn::s_nParam, 7);
  EXPECT_TRUE(pPlugIn->IsAttached());
  CTestCommandPlugIn::s_nTaken = 0;
  // The thread's routing state is the same after the plug-in took the command.
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  CFrameWnd* pOuterFrame = pState->m_pRoutingFrame;
  // A known value is planted because OnTaken sets the routing frame to NULL. The frame has to
  // restore it after the plug-in returns.
  pState->m_pRoutingFrame = m_pFrame;
  EXPECT_TRUE(m_pFrame->OnCmdMsg(32900, CN_COMMAND, NULL, NULL));
  EXPECT_EQ(pState->m_pRoutingFrame, m_pFrame);
  pState->m_pRoutingFrame = pOuterFrame;
  m_pFrame->SendMessage(WM_COMMAND, 32900, 0);
  // One count comes from the direct OnCmdMsg call and one from WM_COMMAND, so both routes reach
  // the plug-in.
  EXPECT_EQ(CTestCommandPlugIn::s_nTaken, 2);
  EXPECT_FALSE(pPlugIn->m_bHandled);  // cleared for the next command
  // A command it does not take goes on to the frame (the workspace commands do nothing).
  EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_SEC_WORKSPACE_FIRST, CN_COMMAND, NULL, NULL));
}

TEST_F(MDIFrame, SizingAnMDIFloatChildSizesItsBar) {
  CCountingBar* pBar = DockedBar(301, 0x10F31);
  m_pFrame->FloatControlBarInMDIChild(pBar, CPoint(-1, -1), CBRS_ALIGN_TOP);
  PumpAll();
  CFrameWnd* pChild = pBar->m_pDockBar->GetParentFrame();
  // SWP_NOMOVE makes the two zeros irrelevant. 330 by 210 is the outer size, so the client area
  // has to be read back afterwards.
  pChild->SetWindowPos(NULL, 0, 0, 330, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpAll();
  CRect rectClient;
  pChild->GetClientRect(rectClient);
  // The library border is 2 pixels on each side.
  EXPECT_EQ(pBar->m_szFloat, CSize(rectClient.Width() + 4, rectClient.Height() + 4));
}
