// MenuBarTests.cpp - the menu bar on an MDI frame that turns it on: Alt alone entering and
// leaving menu mode, Alt+key going to a control of the active child, F10 with an F10
// accelerator, keys in menu mode, and Right in an open menu (a submenu opens, a plain item
// switches menus).
#include <algorithm>

#include "FrameKitTestUtil.h"
#include "FrameTestSupport.h"
#include "SECDrawStyle.h"
#include "SECFrameCommon.h"
#include "SECMenuBar.h"
#include "SECMenuBarButtons.h"
#include "SECToolBarManager.h"
#include "WinPump.h"

namespace {
// Holds a key down in the thread's key state for as long as it lives.
class HeldMenuKey {
public:
  explicit HeldMenuKey(BYTE vk) : m_vk(vk) { Set(0x80); }
  ~HeldMenuKey() { Set(0); }

private:
  void Set(BYTE b) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[m_vk] = b;
    ::SetKeyboardState(keys);
  }
  BYTE m_vk;
};

const UINT kFeedMessage = WM_APP + 41;

// Input the way a user makes it, one mouse move per timer tick: moves sent together may reach
// the menu's loop as one (the queue merges them), and the menu takes its first move for the
// pointer's place when it opened, not for a move onto another title.
std::vector<CPoint> g_pendingMoves;
UINT_PTR g_moveTimer = 0;
void CALLBACK SendNextMove(HWND, UINT, UINT_PTR, DWORD) {
  if (g_pendingMoves.empty()) {
    ::KillTimer(NULL, g_moveTimer);
    g_moveTimer = 0;
    return;
  }
  const CPoint pt = g_pendingMoves.front();
  g_pendingMoves.erase(g_pendingMoves.begin());
  const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = (pt.x * 65536 + cxScreen - 1) / cxScreen;
  in.mi.dy = (pt.y * 65536 + cyScreen - 1) / cyScreen;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &in, sizeof(INPUT));
}

// A menu or mode the script failed to close must fail the case, not hang the run: a thread
// timer (menu loops and the help-mode loop dispatch timers) closes whatever is still open.
bool g_safetyFired = false;
HWND g_safetyFrame = NULL;
void CALLBACK CloseWhatIsOpen(HWND, UINT, UINT_PTR, DWORD) {
  g_safetyFired = true;
  ::EndMenu();
  if (g_safetyFrame != NULL) ::PostMessage(g_safetyFrame, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The feature, noting the popups shown and playing keys into each as it opens.
class CScriptedFeature : public SECMenuBarFeature {
public:
  std::vector<HMENU> m_shown;
  std::vector<std::vector<UINT>> m_keys;  // keys posted into the n-th popup
  std::vector<CPoint> m_moveTo;           // mouse moves (screen) made while the first popup is open
  // Mouse messages (screen points) handed to the menu filter while the n-th popup is open,
  // as the menu's message hook hands them; Escape follows when they made no request.
  std::vector<std::vector<std::pair<UINT, CPoint>>> m_filterFeed;
  std::vector<int> m_notifies;  // the menu bar's notification codes
  BOOL OnNotify(NMHDR* pHdr, LRESULT* pResult) override {
    if (pHdr != NULL) m_notifies.push_back((int)pHdr->code);
    return SECMenuBarFeature::OnNotify(pHdr, pResult);
  }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == kFeedMessage) {
      const size_t nNotifies = m_notifies.size();
      for (const auto& m : m_filterFeed[wParam]) {
        MSG msg = {::WindowFromPoint(m.second), m.first, m.first == WM_LBUTTONDOWN ? (WPARAM)MK_LBUTTON : 0, 0};
        msg.pt = m.second;
        CPoint ptClient = m.second;
        ::ScreenToClient(msg.hwnd, &ptClient);
        msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
        OnMenuFilter(&msg);
      }
      // Nothing asked the menu bar to close or open a menu: the menu must not stay open.
      if (m_notifies.size() == nNotifies) ::PostMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
      return TRUE;
    }
    BOOL b = SECMenuBarFeature::OnWndMsg(message, wParam, lParam, pResult);
    if (message == WM_INITMENUPOPUP && !HIWORD(lParam)) {
      size_t n = m_shown.size();
      m_shown.push_back((HMENU)wParam);
      if (n < m_filterFeed.size()) {
        ::PostMessage(m_hWnd, kFeedMessage, n, 0);
      } else if (n == 0 && !m_moveTo.empty()) {
        // Input as the user makes it: the menu's own loop and the menu hook see it.
        g_pendingMoves = m_moveTo;
        g_moveTimer = ::SetTimer(NULL, 0, 30, &SendNextMove);
      } else if (n < m_keys.size()) {
        for (UINT vk : m_keys[n]) ::PostMessage(m_hWnd, WM_KEYDOWN, vk, 0);
      } else
        ::PostMessage(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);  // never left open
    }
    return b;
  }
};

class MenuBar : public MDIFrameFixture {
protected:
  BOOL WithTemplate() const override { return TRUE; }
  void SetUp() override {
    MDIFrameFixture::SetUp();
    m_hMenu = ::CreateMenu();
    m_hFile = ::CreatePopupMenu();
    ::AppendMenuA(m_hFile, MF_STRING, 33101, "&Open");
    ::AppendMenuA(m_hFile, MF_STRING, 33102, "&Close");
    m_hEdit = ::CreatePopupMenu();
    m_hFind = ::CreatePopupMenu();
    ::AppendMenuA(m_hFind, MF_STRING, 33211, "&Next");
    ::AppendMenuA(m_hEdit, MF_STRING, 33201, "&Copy");
    ::AppendMenuA(m_hEdit, MF_POPUP, (UINT_PTR)m_hFind, "&Find");
    m_hWindow = ::CreatePopupMenu();
    ::AppendMenuA(m_hWindow, MF_STRING, 33301, "&Tile");
    ::AppendMenuA(m_hMenu, MF_POPUP, (UINT_PTR)m_hFile, "&File");
    ::AppendMenuA(m_hMenu, MF_POPUP, (UINT_PTR)m_hEdit, "&Edit");
    ::AppendMenuA(m_hMenu, MF_POPUP, (UINT_PTR)m_hWindow, "&Window");
    m_pBar = new SECMenuBar;
    ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, SEC_MENUBAR_ID, "Menu bar"));
    m_pBar->m_bAutoDelete = TRUE;
    m_pBar->SetOwner(m_pFrame);
    m_pBar->LoadMenu(m_hMenu);
    m_pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(m_pBar, AFX_IDW_DOCKBAR_TOP);
    m_pFeature = new CScriptedFeature;
    m_pFeature->SetMenuBar(m_pBar);
    m_pFeature->PlugInTo(m_pFrame);
    m_pFrame->m_pFramePlugIn = m_pFeature;
    m_pFrame->RecalcLayout();
    PumpAll();
    g_safetyFired = false;
    g_safetyFrame = m_pFrame->m_hWnd;
    m_safetyTimer = ::SetTimer(NULL, 0, 20000, &CloseWhatIsOpen);
  }
  void TearDown() override {
    ::KillTimer(NULL, m_safetyTimer);
    if (g_moveTimer != 0) ::KillTimer(NULL, g_moveTimer);
    g_moveTimer = 0;
    g_pendingMoves.clear();
    g_safetyFrame = NULL;
    EXPECT_FALSE(g_safetyFired) << "a menu or mode was still open after 20 s";
    if (m_pFrame != NULL) {
      m_pFrame->m_pFramePlugIn = NULL;
      m_pFeature->UnPlug();
    }
    delete m_pFeature;
    MDIFrameFixture::TearDown();
    ::DestroyMenu(m_hMenu);
  }
  BOOL Key(UINT message, UINT vk) {
    MSG msg = {m_pFrame->m_hWnd, message, vk, message == WM_SYSKEYUP ? (LPARAM)0xC0000001 : (LPARAM)0x20000001};
    return m_pFrame->PreTranslateMessage(&msg);
  }
  HMENU m_hMenu = NULL, m_hFile = NULL, m_hEdit = NULL, m_hFind = NULL, m_hWindow = NULL;
  SECMenuBar* m_pBar = NULL;
  CScriptedFeature* m_pFeature = NULL;
  UINT_PTR m_safetyTimer = 0;
};
}  // namespace

TEST_F(MenuBar, AltAloneEntersMenuModeAndAltAgainLeavesIt) {
  ASSERT_EQ(m_pBar->GetButtonCount(), 3);
  {
    HeldMenuKey alt(VK_MENU);
    EXPECT_FALSE(Key(WM_SYSKEYDOWN, VK_MENU));
  }
  EXPECT_TRUE(Key(WM_SYSKEYUP, VK_MENU));
  EXPECT_TRUE(m_pBar->IsInMenuMode());
  EXPECT_EQ(m_pBar->GetMenuIndex(), 0);
  // Keys in menu mode: Right and Left move between titles, Escape leaves.
  EXPECT_TRUE(m_pFeature->OnKeyboardHook(VK_RIGHT, 0));
  PumpAll();
  EXPECT_EQ(m_pBar->GetMenuIndex(), 1);
  EXPECT_TRUE(m_pFeature->OnKeyboardHook(VK_LEFT, 0));
  EXPECT_TRUE(m_pFeature->OnKeyboardHook(VK_LEFT, 0));
  PumpAll();
  EXPECT_EQ(m_pBar->GetMenuIndex(), 2);  // round to the last
  EXPECT_FALSE(m_pFeature->OnKeyboardHook(VK_MENU, 0));
  // Alt again: down leaves menu mode, up does not enter it again.
  {
    HeldMenuKey alt(VK_MENU);
    EXPECT_TRUE(Key(WM_SYSKEYDOWN, VK_MENU));
  }
  EXPECT_FALSE(m_pBar->IsInMenuMode());
  EXPECT_TRUE(Key(WM_SYSKEYUP, VK_MENU));
  EXPECT_FALSE(m_pBar->IsInMenuMode());
  // Escape in menu mode leaves it too.
  Key(WM_SYSKEYUP, VK_F10);
  EXPECT_TRUE(m_pBar->IsInMenuMode());
  EXPECT_TRUE(m_pFeature->OnKeyboardHook(VK_ESCAPE, 0));
  EXPECT_FALSE(m_pBar->IsInMenuMode());
}

TEST_F(MenuBar, F10WithAnF10AcceleratorDoesNotEnterMenuMode) {
  ACCEL accel = {FVIRTKEY, VK_F10, 33999};
  HACCEL hOld = m_pFrame->m_hAccelTable;
  m_pFrame->m_hAccelTable = ::CreateAcceleratorTableA(&accel, 1);
  EXPECT_TRUE(Key(WM_SYSKEYUP, VK_F10));
  EXPECT_FALSE(m_pBar->IsInMenuMode());
  // Shift+F10 is another key.
  {
    HeldMenuKey shift(VK_SHIFT);
    Key(WM_SYSKEYUP, VK_F10);
  }
  EXPECT_TRUE(m_pBar->IsInMenuMode());
  m_pFeature->CancelMenuMode();
  ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
  m_pFrame->m_hAccelTable = hOld;
}

TEST_F(MenuBar, AltKeyGoesToAControlOfTheActiveChildWithThatMnemonic) {
  CWnd* pChild = OpenChild();
  ASSERT_NE(pChild, nullptr);
  CButton button;
  ASSERT_TRUE(button.Create("&Name", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), pChild, 100));
  HeldMenuKey alt(VK_MENU);
  EXPECT_FALSE(Key(WM_SYSKEYDOWN, 'N'));
  EXPECT_TRUE(m_pFeature->m_shown.empty());
  // A title's mnemonic opens its menu (closed again at once by the script).
  EXPECT_TRUE(Key(WM_SYSKEYDOWN, 'E'));
  ASSERT_FALSE(m_pFeature->m_shown.empty());
  EXPECT_EQ(m_pFeature->m_shown[0], m_hEdit);
  EXPECT_FALSE(m_pFeature->IsTracking());
  button.DestroyWindow();
}

TEST_F(MenuBar, RightOpensASubmenuOrSwitchesToTheNextMenu) {
  // In File: the first item is selected (opened from the keyboard), Right switches to Edit;
  // in Edit: Down to "Find", Right opens its submenu and stays in Edit.
  m_pFeature->m_keys = {{VK_RIGHT}, {VK_DOWN, VK_RIGHT}, {VK_ESCAPE, VK_ESCAPE}};
  HeldMenuKey alt(VK_MENU);
  EXPECT_TRUE(Key(WM_SYSKEYDOWN, 'F'));
  PumpAll();
  std::vector<HMENU> expected = {m_hFile, m_hEdit, m_hFind};
  EXPECT_EQ(m_pFeature->m_shown, expected);
  EXPECT_FALSE(m_pFeature->IsTracking());
  EXPECT_EQ(m_pBar->GetMenuIndex(), -1);
}

TEST_F(MenuBar, AMaximisedChildsCloseButtonWorksWithoutAMinimiseBox) {
  CWnd* pChild = OpenChild();
  ASSERT_NE(pChild, nullptr);
  HWND hChild = pChild->m_hWnd;
  pChild->ModifyStyle(WS_MINIMIZEBOX, 0);
  m_pFrame->MDIMaximize(pChild);
  PumpAll();
  m_pBar->RefreshMaxChildButtons();  // (the idle update may have done it already)
  m_pFrame->RecalcLayout();
  PumpAll();
  ASSERT_EQ(m_pBar->GetButtonCount(), 5);
  EXPECT_EQ(m_pBar->GetButton(0)->m_nType, SEC_BTN_CAPTION_MENU);
  SECBtnCaption* pCaption = static_cast<SECBtnCaption*>(m_pBar->GetButton(4));
  ASSERT_EQ(pCaption->m_nType, SEC_BTN_CAPTION);
  CRect rcBar;
  m_pBar->GetClientRect(rcBar);
  EXPECT_GT(pCaption->m_x, rcBar.Width() / 2);  // at the right end
  EXPECT_FALSE(pCaption->IsPartEnabled(0));
  EXPECT_TRUE(pCaption->IsPartEnabled(1));
  EXPECT_TRUE(pCaption->IsPartEnabled(2));
  CRect rect = pCaption->GetRect();
  int cxPart = (rect.Width() - 2) / 3;
  CPoint ptMin(rect.left + cxPart / 2, rect.CenterPoint().y), ptClose(rect.right - cxPart / 2, rect.CenterPoint().y);
  EXPECT_EQ(pCaption->HitCode(ptMin.x, ptMin.y), 0);
  EXPECT_EQ(pCaption->HitCode(ptClose.x, ptClose.y), HTCLOSE);
  // Minimise is refused; a release away from the pressed close button does nothing.
  m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptMin.x, ptMin.y));
  m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptMin.x, ptMin.y));
  m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClose.x, ptClose.y));
  m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptMin.x, ptMin.y));
  PumpAll();
  ASSERT_TRUE(::IsWindow(hChild));
  EXPECT_FALSE(::IsIconic(hChild));
  // A picture of the bar with the child's buttons.
  SetDrawStyle(1);
  m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_pBar->m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/menubar_maxchild.bmp"), 2));
  // Close.
  m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClose.x, ptClose.y));
  m_pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClose.x, ptClose.y));
  PumpAll();
  EXPECT_FALSE(::IsWindow(hChild));
  m_pBar->RefreshMaxChildButtons();
  EXPECT_EQ(m_pBar->GetButtonCount(), 3);
}

TEST_F(MenuBar, MovingOntoAnotherTitleWhileAMenuIsOpenOpensThatMenu) {
  CRect rcEdit = m_pBar->GetButton(1)->GetRect();
  m_pBar->ClientToScreen(rcEdit);
  CRect rcFile = m_pBar->GetButton(0)->GetRect();
  m_pBar->ClientToScreen(rcFile);
  ASSERT_TRUE(MoveCursorSettled(rcFile.CenterPoint().x, rcFile.CenterPoint().y));
  m_pFeature->m_moveTo = {rcEdit.CenterPoint() + CPoint(-2, 0), rcEdit.CenterPoint() + CPoint(2, 0),
                          rcEdit.CenterPoint() + CPoint(3, 1)};
  m_pBar->PressMenuButton(0);
  PumpAll();
  ASSERT_GE(m_pFeature->m_shown.size(), 2u);
  EXPECT_EQ(m_pFeature->m_shown[0], m_hFile);
  EXPECT_EQ(m_pFeature->m_shown[1], m_hEdit);
  EXPECT_FALSE(m_pFeature->IsTracking());
}

// A click while a menu is open, as the menu filter sees it: on the open title it closes that
// menu and opens none; after a move onto another title (which opens that title's menu) a
// click there closes the menu that had just opened. The bar is left with no title pressed.
TEST_F(MenuBar, AClickOnTheOpenTitleClosesItsMenuAndOpensNoOther) {
  CRect rcFile = m_pBar->GetButton(0)->GetRect(), rcEdit = m_pBar->GetButton(1)->GetRect();
  m_pBar->ClientToScreen(rcFile);
  m_pBar->ClientToScreen(rcEdit);
  const CPoint ptFile = rcFile.CenterPoint(), ptEdit = rcEdit.CenterPoint();
  ASSERT_TRUE(MoveCursorSettled(ptFile.x, ptFile.y));
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<UINT, CPoint>>> feed;
    std::vector<HMENU> shown;
  } cases[] = {
      {"click on File", {{{WM_LBUTTONDOWN, ptFile}}}, {m_hFile}},
      {"move to Edit, click on Edit",
       {{{WM_MOUSEMOVE, ptFile}, {WM_MOUSEMOVE, ptEdit}}, {{WM_LBUTTONDOWN, ptEdit}}},
       {m_hFile, m_hEdit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_pFeature->m_shown.clear();
    m_pFeature->m_notifies.clear();
    m_pFeature->m_filterFeed = c.feed;
    m_pBar->PressMenuButton(0);
    PumpAll();
    m_pFeature->m_filterFeed.clear();
    EXPECT_EQ(m_pFeature->m_shown, c.shown);
    // Each menu was closed by the click (the close request), not by the Escape that follows.
    EXPECT_EQ(std::count(m_pFeature->m_notifies.begin(), m_pFeature->m_notifies.end(), SEC_TBN_CLOSEMENU), 1);
    EXPECT_FALSE(m_pFeature->IsTracking());
    for (int i = 0; i < m_pBar->GetButtonCount(); i++) {
      EXPECT_FALSE(m_pBar->GetButton(i)->m_nStyle & SEC_TBBS_PRESSED) << i;
    }
    m_pBar->ExitMenuMode();
  }
}

// Context help on a frame with the menu bar on: the menu bar's answer for a click on the
// maximised child's caption buttons gives the help ids of minimise, restore and close; a
// title is the bar's own click and an empty part of the bar answers nothing, and neither ends
// the mode. Help mode itself: Escape ends it with no help, and a click outside the menu bar
// ends it with the frame's own context.
TEST_F(MenuBar, HelpModeGivesTheHelpIdOfTheMenuBarPartClicked) {
  m_pFrame->m_pMenuBar = m_pBar;
  CWnd* pChild = OpenChild();
  ASSERT_NE(pChild, nullptr);
  pChild->ModifyStyle(0, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  m_pFrame->MDIMaximize(pChild);
  PumpAll();
  m_pBar->RefreshMaxChildButtons();
  m_pFrame->RecalcLayout();
  PumpAll();
  ASSERT_EQ(m_pBar->GetButtonCount(), 5);
  SECBtnCaption* pCaption = static_cast<SECBtnCaption*>(m_pBar->GetButton(4));
  ASSERT_EQ(pCaption->m_nType, SEC_BTN_CAPTION);
  const CRect rect = pCaption->GetRect();
  const int cxPart = (rect.Width() - 2) / 3;
  const int y = rect.CenterPoint().y;
  const struct {
    const char* what;
    CPoint pt;
    int nCode;
    DWORD dwHelp;  // 0: the mode goes on
  } cases[] = {
      {"minimise", CPoint(rect.left + cxPart / 2, y), HTMINBUTTON, 0x1EF02},
      {"restore", CPoint(rect.left + cxPart + cxPart / 2, y), HTMAXBUTTON, 0x1EF12},
      {"close", CPoint(rect.right - cxPart / 2, y), HTCLOSE, 0x1EF06},
      {"title", m_pBar->GetButton(2)->GetRect().CenterPoint(), 0, 0},
      {"empty part of the bar", CPoint((m_pBar->GetButton(3)->GetRect().right + rect.left) / 2, y), -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int nCode = SECMenuBarHelpHitTest(m_pBar, c.pt);
    EXPECT_EQ(nCode, c.nCode);
    EXPECT_EQ(SECMenuBarHelpId(nCode), c.dwHelp);
  }
  EXPECT_EQ(SECMenuBarHelpId(HTSYSMENU), 0x40003u);  // any other answer c gives 0x40000 + c
  // Escape alone ends the mode with no help.
  m_pFrame->m_helpContexts.clear();
  m_pFrame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
  PumpAll();
  EXPECT_FALSE(m_pFrame->m_bHelpMode);
  EXPECT_TRUE(m_pFrame->m_helpContexts.empty());
  // Outside the menu bar: the frame's own context (its help id, or the default help).
  CRect rcMDI;
  ::GetWindowRect(m_pFrame->m_hWndMDIClient, rcMDI);
  CPoint ptFrame = rcMDI.BottomRight() - CSize(5, 5);
  m_pFrame->ScreenToClient(&ptFrame);
  m_pFrame->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrame.x, ptFrame.y));
  m_pFrame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
  PumpAll();
  EXPECT_FALSE(m_pFrame->m_bHelpMode);
  for (DWORD_PTR d : m_pFrame->m_helpContexts) EXPECT_TRUE(d < 0x1EF00 || d > 0x1EF12) << d;
  m_pFrame->m_pMenuBar = NULL;
}
