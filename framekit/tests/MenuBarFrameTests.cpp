// MenuBarFrameTests.cpp - frames that turn the menu bar or bitmap menus on: the frame makes
// its plug-in when created, the toolbar manager creates the menu bar ahead of the default
// toolbars and again from a saved layout, and the menu bar shows the frame's menu in place
// of the window's.
#include <algorithm>

#include "FrameKitTestUtil.h"
#include "SECDockBar.h"
#include "SECDrawStyle.h"
#include "SECFrameCommon.h"
#include "SECFrameWnd.h"
#include "SECMDIFrameWnd.h"
#include "SECMenuBar.h"
#include "SECToolBarManager.h"
#include "WinPump.h"

namespace {
const UINT kMenuBarFrameMenu = 4300;
const UINT kMenuBarFrameTb[] = {33400, 33401, 33402};

// An MDI frame as an application with a menu bar makes it: the menu bar set before
// creation, one default toolbar, the saved layout and the settings.
class CMenuBarMDIFrame : public SECMDIFrameWnd {
public:
  CMenuBarMDIFrame() {
    m_pManager = new SECToolBarManager(this);
    SetControlBarManager(m_pManager);
    m_pMenuBar = &m_menuBar;
  }
  ~CMenuBarMDIFrame() override { delete m_pManager; }
  int OnCreateFrame() {
    EnableDocking(CBRS_ALIGN_ANY);
    m_pManager->LoadToolBarResource(MAKEINTRESOURCEA(59400), MAKEINTRESOURCEA(315));
    m_pManager->DefineDefaultToolBar(59400, "Bar 5", 3, kMenuBarFrameTb);
    LoadBarState("QvBar7");
    m_pManager->LoadState("QvBar7");
    return 0;
  }
  void Close() {
    SaveBarState("QvBar7");
    m_pManager->SaveState("QvBar7");
    DestroyWindow();
  }
  SECMenuBar m_menuBar;
  SECToolBarManager* m_pManager = NULL;

  std::vector<HMENU> m_shown;           // popups opened, in order
  std::vector<UINT> m_keys;             // keys played into the first popup (else Escape)
  std::vector<UINT> m_sysCommands;      // system commands that reached the frame

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND && wParam != 0xF093) {
      m_sysCommands.push_back((UINT)wParam & 0xFFF0);  // the frame stays as it is
      return 0;
    }
    if (message == WM_INITMENUPOPUP) {
      m_shown.push_back((HMENU)wParam);
      std::vector<UINT> keys = m_shown.size() == 1 && !m_keys.empty() ? m_keys : std::vector<UINT>{VK_ESCAPE};
      for (UINT vk : keys) ::PostMessage(m_hWnd, WM_KEYDOWN, vk, 0);
    }
    LRESULT lResult = SECMDIFrameWnd::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && lResult == 0) lResult = OnCreateFrame();
    return lResult;
  }
};

// An SDI frame with bitmap menus and a toolbar manager.
class CBitmapMenuFrame : public SECFrameWnd {
public:
  explicit CBitmapMenuFrame(BOOL bBackground) {
    m_pManager = new SECToolBarManager(this);
    SetControlBarManager(m_pManager);
    m_bBitmapMenus = TRUE;
    if (bBackground) SetMenuBackground(RGB(10, 20, 30), 1);
  }
  ~CBitmapMenuFrame() override { delete m_pManager; }
  SECToolBarManager* m_pManager = NULL;
};

class MenuBarFrame : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    m_pOld = AfxSetProfileStore(&m_store);
  }
  void TearDown() override {
    for (CFrameWnd* p : m_frames)
      if (::IsWindow(p->m_hWnd)) p->DestroyWindow();
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    AfxSetProfileStore(m_pOld);
  }
  CMenuBarMDIFrame* NewFrame() {
    CMenuBarMDIFrame* p = new CMenuBarMDIFrame;
    m_frames.push_back(p);
    EXPECT_TRUE(p->LoadFrame(kMenuBarFrameMenu, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    AfxGetApp()->m_pMainWnd = p;
    p->RecalcLayout();
    PumpAll();
    return p;
  }
  // The control ids of the top dock bar's row that holds the bar, in order.
  static std::vector<UINT> TopRowOf(CFrameWnd* pFrame, UINT nID) {
    std::vector<UINT> ids;
    CDockBar* pTop = static_cast<CDockBar*>(pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    if (pTop == NULL) return ids;
    for (INT_PTR i = 1; i < pTop->m_arrBars.GetSize(); i++) {
      CControlBar* pBar = static_cast<CControlBar*>(pTop->m_arrBars[i]);
      if (pBar == NULL) {
        if (std::find(ids.begin(), ids.end(), nID) != ids.end()) break;
        ids.clear();
      } else if ((UINT_PTR)pBar > 0xFFFF) {
        ids.push_back((UINT)pBar->GetDlgCtrlID());
      }
    }
    return ids;
  }
  CMemProfileStore m_store;
  CProfileStore* m_pOld = NULL;
  std::vector<CFrameWnd*> m_frames;
};
}  // namespace

// A close the frame refuses keeps the plug-in: the menu bar still works afterwards.
TEST_F(MenuBarFrame, ARefusedCloseKeepsThePlugIn) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  CObject* pPlugIn = pFrame->m_pFramePlugIn;
  ASSERT_NE(pPlugIn, nullptr);
  pFrame->m_lpfnCloseProc = [](CFrameWnd*) -> BOOL { return FALSE; };
  pFrame->SendMessage(WM_CLOSE);
  pFrame->m_lpfnCloseProc = NULL;
  EXPECT_TRUE(::IsWindow(pFrame->m_hWnd));
  EXPECT_EQ(pPlugIn, pFrame->m_pFramePlugIn);
}

TEST_F(MenuBarFrame, TheFrameBindsItsMenuBarAndTheManagerCreatesItFirst) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  // The feature is the frame's plug-in, bound to the menu bar the frame was given.
  SECMenuBarFeature* pFeature =
      static_cast<SECMenuBarFeature*>(SECKindOf(pFrame->m_pFramePlugIn, RUNTIME_CLASS(SECMenuBarFeature)));
  ASSERT_NE(pFeature, nullptr);
  EXPECT_EQ(pFeature->GetMenuBar(), &pFrame->m_menuBar);
  // The window shows no menu of its own; the menu bar shows the frame's.
  EXPECT_EQ(::GetMenu(pFrame->m_hWnd), (HMENU)NULL);
  SECMenuBar& bar = pFrame->m_menuBar;
  ASSERT_TRUE(::IsWindow(bar.m_hWnd));
  EXPECT_EQ(bar.GetDlgCtrlID(), SEC_MENUBAR_ID);
  CString strTitle;
  bar.GetWindowText(strTitle);
  EXPECT_STREQ(strTitle, "Menu bar");
  EXPECT_EQ(bar.GetStyle() & 0x50000000u, 0x50000000u);
  EXPECT_EQ(bar.GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC | CBRS_FLYBY | CBRS_TOOLTIPS),
            (DWORD)(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC | CBRS_FLYBY | CBRS_TOOLTIPS));
  EXPECT_EQ(bar.GetManager(), pFrame->m_pManager);
  EXPECT_EQ(bar.GetMenuID(), kMenuBarFrameMenu);
  EXPECT_EQ(bar.GetButtonCount(), 3);
  // Alone in the first row of the top dock bar; the default toolbar (which follows no bar)
  // in a row below it.
  EXPECT_EQ(TopRowOf(pFrame, SEC_MENUBAR_ID), (std::vector<UINT>{SEC_MENUBAR_ID}));
  EXPECT_EQ(TopRowOf(pFrame, 59400), (std::vector<UINT>{59400}));
  CRect rcMenuBar, rcToolBar;
  bar.GetWindowRect(rcMenuBar);
  pFrame->m_pManager->ToolBarFromID(59400)->GetWindowRect(rcToolBar);
  EXPECT_LT(rcMenuBar.top, rcToolBar.top);
  EXPECT_EQ(pFrame->m_pManager->GetBarTypeID(&bar), (DWORD)SEC_BARTYPE_MENUBAR_ID);
  EXPECT_EQ(pFrame->m_pManager->GetBarTypeID(pFrame->m_pManager->ToolBarFromID(59400)), (DWORD)SEC_BARTYPE_TOOLBAR_ID);
  // Alt alone, through the frame's own pre-translation, enters menu mode on the first title.
  MSG msg = {pFrame->m_hWnd, WM_SYSKEYUP, VK_MENU, (LPARAM)0xC0000001};
  EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
  EXPECT_TRUE(bar.IsInMenuMode());
  EXPECT_EQ(bar.GetMenuIndex(), 0);
  pFeature->CancelMenuMode();
  EXPECT_FALSE(bar.IsInMenuMode());
  // Reset (as the customisation sheet asks it) brings a removed title back.
  bar.RemoveButton(1);
  ASSERT_EQ(bar.GetButtonCount(), 2);
  EXPECT_TRUE(bar.ResetBar());
  EXPECT_EQ(bar.GetButtonCount(), 3);
}

TEST_F(MenuBarFrame, ASavedLayoutMakesTheMenuBarFromTheFramesObject) {
  CMenuBarMDIFrame* pFirst = NewFrame();
  pFirst->Close();
  PumpAll();
  CMenuBarMDIFrame* pSecond = NewFrame();
  SECMenuBar& bar = pSecond->m_menuBar;
  ASSERT_TRUE(::IsWindow(bar.m_hWnd));
  EXPECT_EQ(bar.GetDlgCtrlID(), SEC_MENUBAR_ID);
  EXPECT_EQ(bar.GetManager(), pSecond->m_pManager);
  EXPECT_EQ(bar.GetButtonCount(), 3);
  EXPECT_EQ(bar.GetMenuID(), kMenuBarFrameMenu);
  ASSERT_NE(pSecond->m_pManager->ToolBarFromID(59400), nullptr);
  EXPECT_EQ(pSecond->m_pManager->ToolBarFromID(59400)->GetButtonCount(), 3);
}

TEST_F(MenuBarFrame, BitmapMenusShareTheToolbarImagesAndTakeTheMenuBackground) {
  for (BOOL bBackground : {FALSE, TRUE}) {
    CBitmapMenuFrame* pFrame = new CBitmapMenuFrame(bBackground);
    m_frames.push_back(pFrame);
    ASSERT_TRUE(pFrame->Create(NULL, "Bitmap menus", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    SECBmpMenuPlugIn* pPlugIn =
        static_cast<SECBmpMenuPlugIn*>(SECKindOf(pFrame->m_pFramePlugIn, RUNTIME_CLASS(SECBmpMenuPlugIn)));
    ASSERT_NE(pPlugIn, nullptr) << bBackground;
    EXPECT_FALSE(pPlugIn->IsKindOf(RUNTIME_CLASS(SECMenuBarFeature)));
    EXPECT_EQ(pPlugIn->GetBmpMgr(), pFrame->m_pManager->GetBmpMgr());
    EXPECT_EQ(pPlugIn->GetMaskColor(), bBackground ? RGB(10, 20, 30) : RGB(192, 192, 192));
    pFrame->DestroyWindow();
  }
  // Neither a menu bar nor bitmap menus: no plug-in.
  SECFrameWnd* pPlain = new SECFrameWnd;
  m_frames.push_back(pPlain);
  ASSERT_TRUE(pPlain->Create(NULL, "Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  EXPECT_EQ(pPlain->m_pFramePlugIn, nullptr);
}

TEST_F(MenuBarFrame, TheSystemIconsMouseMenuShowsTheSystemMenuAndItsCommandGoesToTheFrame) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  HMENU hSys = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
  ASSERT_NE(hSys, (HMENU)NULL);
  // Up from nothing selected reaches the last item.
  UINT nLast = ::GetMenuItemID(hSys, ::GetMenuItemCount(hSys) - 1);
  pFrame->m_keys = {VK_UP, VK_RETURN};
  pFrame->SendMessage(WM_SYSCOMMAND, 0xF093, 0);
  PumpAll();
  ASSERT_EQ(pFrame->m_shown.size(), 1u);
  EXPECT_EQ(pFrame->m_shown[0], hSys);
  EXPECT_EQ(::GetMenuDefaultItem(hSys, FALSE, 0), (UINT)SC_CLOSE);
  EXPECT_EQ(pFrame->m_sysCommands, (std::vector<UINT>{nLast & 0xFFF0}));
  EXPECT_FALSE(pFrame->m_menuBar.IsInMenuMode());
}

TEST_F(MenuBarFrame, AltSpaceAndAnOpenRequestWithNoTitleShowTheSystemMenu) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  HMENU hSys = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
  SECMenuBarFeature* pFeature = static_cast<SECMenuBarFeature*>(pFrame->m_pFramePlugIn);
  {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_MENU] = 0x80;
    ::SetKeyboardState(keys);
    MSG msg = {pFrame->m_hWnd, WM_SYSKEYDOWN, VK_SPACE, (LPARAM)0x20000001};
    EXPECT_TRUE(pFrame->PreTranslateMessage(&msg));
    keys[VK_MENU] = 0;
    ::SetKeyboardState(keys);
  }
  PumpAll();
  ASSERT_EQ(pFrame->m_shown.size(), 1u);
  EXPECT_EQ(pFrame->m_shown[0], hSys);
  EXPECT_TRUE(pFrame->m_sysCommands.empty());
  // Menu mode with no title hot: opening the hot menu shows the system menu.
  pFrame->m_shown.clear();
  pFrame->m_menuBar.EnterMenuMode(-1);
  pFeature->OpenHotMenu();
  PumpAll();
  ASSERT_EQ(pFrame->m_shown.size(), 1u);
  EXPECT_EQ(pFrame->m_shown[0], hSys);
}

TEST_F(MenuBarFrame, AClickOnTheFramesIconWhileTheSystemMenuIsOpen) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  SECMenuBarFeature* pFeature = static_cast<SECMenuBarFeature*>(pFrame->m_pFramePlugIn);
  ::SetMenuDefaultItem(::GetSystemMenu(pFrame->m_hWnd, FALSE), SC_CLOSE, FALSE);
  CRect rect;
  pFrame->GetWindowRect(rect);
  CPoint ptIcon(rect.left + ::GetSystemMetrics(SM_CXFRAME) + 2, rect.top + ::GetSystemMetrics(SM_CYFRAME) + 2);
  struct Case {
    UINT message;
    CPoint pt;
    BOOL bHandled;
    std::vector<UINT> commands;
  } const cases[] = {
      {WM_LBUTTONDOWN, ptIcon, TRUE, {}},
      {WM_LBUTTONDBLCLK, ptIcon, TRUE, {SC_CLOSE}},
      {WM_LBUTTONDOWN, CPoint(rect.left + 200, rect.top + 4), FALSE, {}},
  };
  for (const Case& c : cases) {
    pFrame->m_sysCommands.clear();
    MSG msg = {pFrame->m_hWnd, c.message, 0, 0};
    msg.pt = c.pt;
    EXPECT_EQ(pFeature->OnSystemIconClick(&msg), c.bHandled) << c.message << " " << c.pt.x;
    PumpAll();
    EXPECT_EQ(pFrame->m_sysCommands, c.commands) << c.message << " " << c.pt.x;
  }
}

TEST_F(MenuBarFrame, InMenuModeThePointerMakesTheTitleUnderItHot) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  SECMenuBar& bar = pFrame->m_menuBar;
  pFrame->SetForegroundWindow();
  // The pointer goes back where it was: a later test's window may open under it.
  CPoint ptWas;
  ::GetCursorPos(&ptWas);
  MSG msg = {pFrame->m_hWnd, WM_SYSKEYUP, VK_MENU, (LPARAM)0xC0000001};
  ASSERT_TRUE(pFrame->PreTranslateMessage(&msg));
  ASSERT_EQ(bar.GetMenuIndex(), 0);
  // Two moves as the user makes them, the second onto the third title.
  CRect rect = bar.GetButton(2)->GetRect();
  bar.ClientToScreen(rect);
  int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[2] = {};
  CPoint pts[2] = {CPoint(rect.left - 40, rect.bottom + 60), rect.CenterPoint()};
  for (int i = 0; i < 2; i++) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dx = (pts[i].x * 65536 + cxScreen - 1) / cxScreen;
    inputs[i].mi.dy = (pts[i].y * 65536 + cyScreen - 1) / cyScreen;
    inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  }
  ::SendInput(2, inputs, sizeof(INPUT));
  // The display reports the moves a while later: a pump right away may find none yet.
  PumpUntil([&] { return bar.GetMenuIndex() == 2; }, 3000);
  EXPECT_TRUE(bar.IsInMenuMode());
  EXPECT_EQ(bar.GetMenuIndex(), 2);
  // Off the titles nothing changes.
  static_cast<SECMenuBarFeature*>(pFrame->m_pFramePlugIn)->TrackMouse(CPoint(rect.right + 300, rect.bottom + 200));
  EXPECT_EQ(bar.GetMenuIndex(), 2);
  static_cast<SECMenuBarFeature*>(pFrame->m_pFramePlugIn)->CancelMenuMode();
  ::SetCursorPos(ptWas.x, ptWas.y);
}

TEST_F(MenuBarFrame, TheMDIClientListsItsChildrenInTheWindowMenuOfTheMenuShown) {
  CMenuBarMDIFrame* pFrame = NewFrame();
  HMENU hMenu = ::CreateMenu();
  HMENU hPlan = ::CreatePopupMenu();
  ::AppendMenuA(hPlan, MF_STRING, 33401, "&Schedule");
  HMENU hWindow = ::CreatePopupMenu();
  ::AppendMenuA(hWindow, MF_STRING, 0xE130, "&Cascade");
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hPlan, "&Plan");
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hWindow, "&Window");
  pFrame->m_mapTemplateMenus.SetAt(4301, hMenu);  // the frame owns it
  pFrame->SwitchMenuBarMenu(4301);
  EXPECT_EQ(pFrame->m_menuBar.GetMenuID(), 4301u);
  EXPECT_EQ(pFrame->m_menuBar.GetButtonCount(), 2);
  CMDIChildWnd* pChild = new CMDIChildWnd;
  ASSERT_TRUE(pChild->Create(NULL, "Plan 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, pFrame));
  PumpAll();
  // The child's entry follows the window commands.
  EXPECT_GT(::GetMenuItemCount(hWindow), 1);
  // Maximised, the child's icon and caption buttons join the titles; restored, they go.
  pChild->ShowWindow(SW_MAXIMIZE);
  PumpAll();
  EXPECT_EQ(pFrame->m_menuBar.GetButtonCount(), 4);
  pChild->ShowWindow(SW_RESTORE);
  PumpAll();
  EXPECT_EQ(pFrame->m_menuBar.GetButtonCount(), 2);
  // Back to the frame's own menu.
  pFrame->SwitchMenuBarMenu((UINT)-1);
  EXPECT_EQ(pFrame->m_menuBar.GetMenuID(), kMenuBarFrameMenu);
  EXPECT_EQ(pFrame->m_menuBar.GetButtonCount(), 3);
}
