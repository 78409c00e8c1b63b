// SysCommandExTests.cpp - the extended system commands on an MDI child with the test double
// of the converting template: the extension button's click and hold, the state menu, the
// flags of EnableSysCommandEx, and a window without such a template changing nothing.
#include "FrameTestSupport.h"

using namespace nsSysCommandEx;

namespace {
// Opens one restored child with the extended commands switched on and the extension button's
// filter at hand. Each test then drives the child with window messages and reads the result from
// two recorders: CRecordingChild::s_seen for the requests the child received, and
// m_pTemplate->m_toggled for the conversions asked of the template. The tests compare exact counts
// and first entries, so nothing in the set-up may leave a request in s_seen.
class SysCommandEx : public MDIFrameFixture {
protected:
  BOOL WithTemplate() const override { return TRUE; }
  void SetUp() override {
    MDIFrameFixture::SetUp();
    m_pChild = OpenChild();
    ASSERT_NE(m_pChild, nullptr);
    // The button shows in the child's own caption only while the child is not maximised, and the
    // menu test expects the restored form to be checked.
    m_pChild->MDIRestore();
    m_pChild->SetWindowPos(NULL, 10, 10, 420, 260, SWP_NOZORDER);
    m_pChild->EnableSysCommandEx(1);
    m_pChild->SendMessage(WM_NCPAINT, 1, 0);  // the row lays itself out
    PumpAll();
    // The cast is unchecked: id 258 must stay the id of a ScxButtonMsgFilter. The fixture only
    // borrows the pointer and does not delete it.
    m_pButton = static_cast<ScxButtonMsgFilter*>(m_pChild->GetFilterRoot()->FindFilter(258, NULL, -1));
    ASSERT_NE(m_pButton, nullptr);
  }
  // The button's m_rect counts from the window's top left corner, not from the client area, so
  // adding the window origin gives screen coordinates. With the window at (100, 50), a left edge
  // of 300 becomes 400.
  CRect ButtonOnScreen() {
    CRect rectWindow;
    m_pChild->GetWindowRect(rectWindow);
    CRect rect = m_pButton->m_rect;
    rect.OffsetRect(rectWindow.TopLeft());
    return rect;
  }
  // Sends only the press, so the button stays in tracking until a test releases it or the hold
  // runs out. Non-client mouse messages carry screen coordinates, and the hit code is the plain
  // caption: the button has to be recognised from the point.
  void Press() {
    CPoint pt = ButtonOnScreen().CenterPoint();
    m_pChild->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
  }
  CRecordingChild* m_pChild = NULL;
  ScxButtonMsgFilter* m_pButton = NULL;
};

// The state menu as it opened: its place, then it is closed.
CRect g_rectMenu;
// Tick count at which the menu was first found visible; it has a meaning only once g_rectMenu is
// no longer empty.
DWORD g_dwMenuTick = 0;
// A timer callback without a window, run by whichever loop dispatches the thread's messages. That
// includes the menu's modal loop, so it can measure and close the menu while the code that opened
// it is still waiting.
void CALLBACK CloseMenuWhenOpen(HWND, UINT, UINT_PTR nID, DWORD) {
  HWND hMenu = ::FindWindowA("#32768", NULL);
  // Ticks before the menu is on the screen leave the timer running, and the next one looks again.
  if (hMenu == NULL || !::IsWindowVisible(hMenu)) return;
  ::GetWindowRect(hMenu, &g_rectMenu);
  g_dwMenuTick = ::GetTickCount();
  ::KillTimer(NULL, nID);
  ::EndMenu();
}
}  // namespace

TEST_F(SysCommandEx, TheExtensionButtonSitsLeftOfTheCaptionButtonsAndAClickTogglesThroughTheTemplate) {
  EXPECT_FALSE(m_pButton->m_rect.IsRectEmpty());
  EXPECT_EQ(m_pButton->m_nHoldDelay, 400);
  Press();
  EXPECT_TRUE(m_pButton->m_bTracking);
  // The release goes out as a client message, so the point is converted. The caption lies above
  // the client area and y is negative: -12 travels as 0xFFF4 in the upper half of lParam and must
  // be read back as a signed value.
  CPoint ptUp = ButtonOnScreen().CenterPoint();
  m_pChild->ScreenToClient(&ptUp);
  m_pChild->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
  ASSERT_EQ(CRecordingChild::s_seen.size(), 1u);
  EXPECT_EQ(CRecordingChild::s_seen[0].nCode, (UINT)SCX_CHANGE_STATE);
  // The target -1 asks for a toggle and names no form.
  EXPECT_EQ(CRecordingChild::s_seen[0].nTarget, -1);
  // An MDI child toggles to docked: the template is asked to convert it.
  ASSERT_EQ(m_pTemplate->m_toggled.size(), 1u);
  EXPECT_EQ(m_pTemplate->m_toggled[0], m_pChild);
}

TEST_F(SysCommandEx, HoldingTheButtonOpensTheStateMenuBelowIt) {
  g_rectMenu.SetRectEmpty();
  // Started before the press so that it is already ticking when the menu's loop takes over. With a
  // NULL window the system chooses the id, so the returned value is needed to kill the timer if no
  // menu ever appears.
  UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, &CloseMenuWhenOpen);
  DWORD dwPress = ::GetTickCount();
  Press();
  // The hold timer fires inside this loop; the menu's own loop runs until it is closed.
  for (DWORD dwStart = ::GetTickCount(); g_rectMenu.IsRectEmpty() && ::GetTickCount() - dwStart < 5000;) {
    // Dispatching the hold timer's message does not return until the menu is closed, and by then
    // g_rectMenu is filled. If nothing opens, the loop gives up after 5000 ms; the 50 ms wait lets
    // that limit be checked even when no message arrives.
    MSG msg;
    if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    else ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
  }
  ::KillTimer(NULL, nTimer);
  ASSERT_FALSE(g_rectMenu.IsRectEmpty());
  // The hold delay is 400 ms; 20 ms are allowed for the coarse steps of GetTickCount.
  EXPECT_GE(g_dwMenuTick - dwPress, 380u);
  CRect rectButton = ButtonOnScreen();
  EXPECT_EQ(g_rectMenu.TopLeft(), CPoint(rectButton.left, rectButton.bottom));
  // The requests: the hold (menu, repaint flag), the menu's build request.
  ASSERT_GE(CRecordingChild::s_seen.size(), 2u);
  EXPECT_EQ(CRecordingChild::s_seen[0].nCode, (UINT)SCX_SHOW_STATE_MENU);
  EXPECT_EQ(CRecordingChild::s_seen[0].nFlags & 1, 1);
  EXPECT_EQ(CRecordingChild::s_seen[1].nCode, (UINT)SCX_BUILD_STATE_MENU);
  // No release was sent, so the hold itself must have ended the tracking.
  EXPECT_FALSE(m_pButton->m_bTracking);
}

TEST_F(SysCommandEx, TheStateMenuChecksTheCurrentFormAndItsPlace) {
  ScxRequest request;
  memset(&request, 0, sizeof(request));
  request.hWnd = m_pChild->m_hWnd;
  ASSERT_NE(::SendMessageA(m_pChild->m_hWnd, SECGetSysCommandExMsg(), SCX_BUILD_STATE_MENU, (LPARAM)&request), 0);
  // The menu comes back in the request structure without being shown, and the test destroys it at
  // the end.
  HMENU hMenu = (HMENU)request.hMenu;
  ASSERT_NE(hMenu, nullptr);
  EXPECT_EQ(::GetMenuItemCount(hMenu), 6);
  EXPECT_TRUE(::GetMenuState(hMenu, 1, MF_BYCOMMAND) & MF_CHECKED);    // MDI child
  EXPECT_FALSE(::GetMenuState(hMenu, 5, MF_BYCOMMAND) & MF_CHECKED);   // docked
  EXPECT_TRUE(::GetMenuState(hMenu, 4, MF_BYCOMMAND) & MF_CHECKED);    // restored
  // Read by position here, not by command: position 4 is the fifth of the six entries, while
  // command 4 above is the restored entry.
  char sz[64];
  ::GetMenuStringA(hMenu, 4, sz, sizeof(sz), MF_BYPOSITION);
  EXPECT_STREQ(sz, "D&ocked to");
  ::DestroyMenu(hMenu);
}

// Bit 1 switches the whole extension on; bits 2, 4 and 8 each take one part away again. Flags 1 |
// 4 = 5 leave 257, 258 and 262 enabled and only 259 off, while 0 turns off all of them except 256.
TEST_F(SysCommandEx, TheFlagsSwitchOffTheButtonTheDoubleClickAndTheMenuAndTheButtonListStaysOn) {
  struct Case {
    int nFlags;
    bool b256, b258, b259, b262;
  } cases[] = {{1, true, true, true, true},
               {1 | 2, true, false, true, true},
               {1 | 4, true, true, false, true},
               {1 | 8, true, true, true, false},
               {0, true, false, false, false}};
  SECMsgFilter* pRoot = m_pChild->GetFilterRoot();
  // The cases share one child, so they also show that each call replaces the earlier flags: 258 is
  // off after 1 | 2 and must be on again after 1 | 4.
  for (const Case& c : cases) {
    m_pChild->EnableSysCommandEx(c.nFlags);
    EXPECT_EQ(pRoot->FindFilter(257, NULL, -1)->IsEnabled() != 0, (c.nFlags & 1) != 0) << c.nFlags;
    EXPECT_EQ(pRoot->FindFilter(256, NULL, -1)->IsEnabled() != 0, c.b256) << c.nFlags;
    EXPECT_EQ(pRoot->FindFilter(258, NULL, -1)->IsEnabled() != 0, c.b258) << c.nFlags;
    EXPECT_EQ(pRoot->FindFilter(259, NULL, -1)->IsEnabled() != 0, c.b259) << c.nFlags;
    EXPECT_EQ(pRoot->FindFilter(262, NULL, -1)->IsEnabled() != 0, c.b262) << c.nFlags;
  }
}

TEST_F(SysCommandEx, ACaptionRightDoubleClickToggles) {
  CRect rectWindow;
  m_pChild->GetWindowRect(rectWindow);
  m_pChild->SendMessage(WM_NCRBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rectWindow.left + 30, rectWindow.top + 8));
  ASSERT_EQ(CRecordingChild::s_seen.size(), 1u);
  EXPECT_EQ(CRecordingChild::s_seen[0].nCode, (UINT)SCX_CHANGE_STATE);
  EXPECT_EQ(CRecordingChild::s_seen[0].nTarget, -1);
  EXPECT_EQ(m_pTemplate->m_toggled.size(), 1u);
}

namespace {
// Keeps the base fixture's WithTemplate and opens no child, so the test can build one from a plain
// MFC template.
class SysCommandExPlain : public MDIFrameFixture {};
}  // namespace

TEST_F(SysCommandExPlain, WithoutALibraryTemplateARequestChangesNothing) {
  // A plain template's child: the handler finds no converting template.
  CMultiDocTemplate* pPlain = new CMultiDocTemplate(0, RUNTIME_CLASS(CFrameTestDoc), RUNTIME_CLASS(CRecordingChild),
                                                    RUNTIME_CLASS(CFrameTestView));
  // From here on the application's document manager owns the template and deletes it, so the test
  // must not.
  AfxAddDocTemplate(pPlain);
  CDocument* pDoc = pPlain->OpenDocumentFile(NULL);
  ASSERT_NE(pDoc, nullptr);
  PumpAll();
  POSITION pos = pDoc->GetFirstViewPosition();
  // The cast holds because the template above was given CRecordingChild as its frame class.
  CRecordingChild* pChild = static_cast<CRecordingChild*>(pDoc->GetNextView(pos)->GetParentFrame());
  pChild->EnableSysCommandEx(1);
  EXPECT_EQ(SendRequest(pChild->m_hWnd, SCX_CHANGE_STATE, -1), 0);
  EXPECT_EQ(SendRequest(pChild->m_hWnd, SCX_BUILD_STATE_MENU, -1), 0);
  EXPECT_TRUE(::IsWindow(pChild->m_hWnd));
  EXPECT_FALSE(pChild->IsZoomed());
  // A modified document would bring up the save question when it is closed, and the test run would
  // wait for an answer.
  pDoc->SetModifiedFlag(FALSE);
}

TEST_F(SysCommandEx, AMaximisedChildsButtonMovesToTheFramesMenuLineAndItsDoubleClickTogglesOnlyWithTheChildsFilter) {
  m_pChild->MDIMaximize();
  PumpAll();
  ASSERT_TRUE(m_pChild->IsZoomed());
  BOOL bDisabled = TRUE;
  EXPECT_FALSE(m_pButton->IsVisible(&bDisabled));
  EXPECT_EQ(m_pButton->Filter(WM_NCLBUTTONDOWN, HTCAPTION, 0, NULL), 0);
  SECMsgFilter* pRoot = m_pFrame->GetFilterRoot();
  auto* pFrameButton = static_cast<ScxButtonMDIMaxChildMsgFilter*>(pRoot->FindFilter(260, NULL, -1));
  ASSERT_NE(pFrameButton, nullptr);
  EXPECT_EQ(pFrameButton->GetMaxChild(), m_pChild);
  EXPECT_TRUE(pFrameButton->IsVisible(&bDisabled));
  m_pFrame->SendMessage(WM_NCPAINT, 1, 0);  // the frame's row lays itself out
  CRect rectCaption = static_cast<SECCaptionMsgFilter*>(pRoot->FindFilter(256, NULL, 0))->GetCaptionRect();
  // The button stands one caption height and 2 pixels below the caption's top, on the menu line.
  // With the caption top at 4 and a height of 19 that is 25.
  EXPECT_EQ(pFrameButton->m_rect.top, rectCaption.top + ::GetSystemMetrics(SM_CYCAPTION) + 2);

  CRect rectWindow;
  m_pFrame->GetWindowRect(rectWindow);
  LPARAM lPoint = MAKELPARAM(rectWindow.left + 60, rectWindow.top + 30);
  // The message goes to the frame, but the flags of the maximised child decide. The switched-off
  // case runs first, while s_seen is still empty, so the single request found later can only come
  // from the second double-click.
  m_pChild->EnableSysCommandEx(1 | 4);  // the child's double-click off: nothing happens
  m_pFrame->SendMessage(WM_NCRBUTTONDBLCLK, HTMENU, lPoint);
  EXPECT_TRUE(CRecordingChild::s_seen.empty());
  m_pChild->EnableSysCommandEx(1);
  m_pFrame->SendMessage(WM_NCRBUTTONDBLCLK, HTMENU, lPoint);
  ASSERT_EQ(CRecordingChild::s_seen.size(), 1u);
  EXPECT_EQ(CRecordingChild::s_seen[0].nCode, (UINT)SCX_CHANGE_STATE);
  EXPECT_EQ(CRecordingChild::s_seen[0].nTarget, -1);
}
