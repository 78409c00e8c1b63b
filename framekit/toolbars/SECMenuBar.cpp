// SECMenuBar.cpp - the menu-bar toolbar and the frame feature that drives it: keys, the
// thread's hooks in menu mode and drop-down menus.
#include "SECMenuBar.h"

#include "SECFrameCommon.h"
#include "SECIcon.h"
#include "SECMenuBarButtons.h"
#include "SECStartup.h"

// Runs a frame's menu as a toolbar of title buttons and opens the popups those titles stand for.
// SECMenuBar builds the titles from a menu and adds the icon and caption buttons of a maximised
// MDI child; SECMenuBarFeature sits on the frame and turns keys, system commands and the bar's
// notifications into menu requests. Requests meet in ServeMenuRequest, which runs one popup at a
// time and holds back a request that arrives while another popup runs. The two share g_secMenuBar,
// through which the thread hooks find the active feature while titles are highlighted or a popup
// is open. Hooks go in before a popup is tracked and come out once it returns.
IMPLEMENT_DYNCREATE(SECMenuBar, SECCustomToolBar)
IMPLEMENT_DYNAMIC(SECMenuBarFeature, SECBmpMenuPlugIn)

namespace {
// The menu value of a request for the frame's system menu.
const int kSECMenuBarSystemMenu = -1;
// SC_MOUSEMENU with the system icon's hit-test code.
const UINT kSECMenuBarIconMouseMenu = 0xF093;

// One menu bar is active per process.
struct SECMenuBarState {
  // Receiver of the hook callbacks; set when menu mode starts or a menu is about to be tracked,
  // and cleared by that feature's destructor.
  SECMenuBarFeature* pActive = NULL;
  // Non-NULL while a popup runs, the frame's system menu included; IsTracking rests on this alone.
  SECCustomToolBar* pTracking = NULL;
  // Screen position of the last mouse message seen by the hooks, kept to tell real movement from a
  // repeated move at the same spot.
  CPoint ptLast = CPoint(0, 0);
  BOOL bFirstMove = TRUE;
  BOOL bSysMenu = FALSE;  // the frame's system menu is tracked
  // A request that came in while a menu was running; the three values below mean something only
  // while this is TRUE.
  BOOL bPending = FALSE;
  int nPendingIndex = -1, nPendingMenu = 0, nPendingPos = 0;
  // NULL means not installed, which lets the hook functions be called again without installing or
  // removing twice.
  HHOOK hMsgFilter = NULL, hKeyboard = NULL, hMouse = NULL;
} g_secMenuBar;

LRESULT CALLBACK SECMenuBarMsgFilterProc(int nCode, WPARAM wParam, LPARAM lParam) {
  try {
    // A result of 1 keeps the message from the menu's own loop. Exceptions stop here because they
    // must not unwind through the system code that called the hook.
    if (nCode == MSGF_MENU && g_secMenuBar.pActive != NULL &&
        g_secMenuBar.pActive->OnMenuFilter(reinterpret_cast<MSG*>(lParam)))
      return 1;
  } catch (...) {
  }
  return ::CallNextHookEx(g_secMenuBar.hMsgFilter, nCode, wParam, lParam);
}

LRESULT CALLBACK SECMenuBarKeyboardProc(int nCode, WPARAM wParam, LPARAM lParam) {
  try {
    if (nCode == HC_ACTION && g_secMenuBar.pActive != NULL && g_secMenuBar.pActive->OnKeyboardHook(wParam, lParam))
      return 1;
  } catch (...) {
  }
  return ::CallNextHookEx(g_secMenuBar.hKeyboard, nCode, wParam, lParam);
}

LRESULT CALLBACK SECMenuBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam) {
  try {
    SECMenuBarFeature* pActive = g_secMenuBar.pActive;
    if (nCode == HC_ACTION && pActive != NULL && lParam != 0) {
      const MOUSEHOOKSTRUCT* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
      // A click ends menu mode but is still passed on, so it also acts on whatever was clicked.
      if (wParam == WM_LBUTTONDOWN || wParam == WM_RBUTTONDOWN || wParam == WM_MBUTTONDOWN ||
          wParam == WM_NCLBUTTONDOWN || wParam == WM_NCRBUTTONDOWN)
        pActive->CancelMenuMode();
      else if ((wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE) && CPoint(pInfo->pt) != g_secMenuBar.ptLast) {
        g_secMenuBar.ptLast = pInfo->pt;
        pActive->TrackMouse(pInfo->pt);
      }
    }
  } catch (...) {
  }
  return ::CallNextHookEx(g_secMenuBar.hMouse, nCode, wParam, lParam);
}
}  // namespace

// ---- the toolbar -------------------------------------------------------------------------------------------
void SECMenuBar::LoadMenu(HMENU hMenu) {
  // Kept so that ResetBar can build the same titles again; the handle therefore has to stay valid
  // for as long as the bar uses it.
  m_hMenu = hMenu;
  RemoveAllButtons();
  // A NULL menu gives an empty bar. GetMenuItemCount returns -1 on failure, and the loop then
  // makes no titles.
  int nCount = hMenu != NULL ? ::GetMenuItemCount(hMenu) : 0;
  for (int i = 0; i < nCount; i++) {
    char szText[256] = "";
    ::GetMenuStringA(hMenu, (UINT)i, szText, sizeof szText, MF_BYPOSITION);
    // The item's position is stored with the title because the button's index can differ: with a
    // child's icon in front, menu item 0 is button 1.
    SECTBMenuBtnData data = {1, (UINT_PTR)i, szText, 0};
    SECTBMenuBtn* pBtn = new SECTBMenuBtn;
    pBtn->m_nID = 0;
    pBtn->Init(this, &data);
    m_btns.push_back(pBtn);
    pBtn->AdjustSize();
  }
  // One layout pass after the last title, not one for each. The rebuilt list no longer ends in
  // caption buttons, so the next RefreshMaxChildButtons puts them back if a child is still
  // maximised.
  RecalcAfterChange();
}

BOOL SECMenuBar::ResetBar() {
  LoadMenu(m_hMenu);
  Invalidate();
  return TRUE;
}

BOOL SECMenuBar::TrackHotTitle(CPoint point) {
  // Takes client coordinates. The highlight moves only in menu mode and only onto a different menu
  // title, so gaps and the current title leave it as it is.
  if (!IsInMenuMode()) return FALSE;
  int nIndex = HitTest(point.x, point.y);
  if (nIndex < 0 || nIndex == GetMenuIndex() || !IsMenuButton(nIndex)) return FALSE;
  EnterMenuMode(nIndex);
  return TRUE;
}

int SECMenuBar::FindMnemonic(UINT nChar) const {
  // CharUpperA treats a pointer whose high part is zero as a single character and returns its
  // upper-case form: 'f' (0x66) comes back as 'F' (0x46). The titles' m_chMnemonic has to be upper
  // case to match; the first visible match wins.
  int ch = (int)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)nChar);
  for (int i = 0; i < GetButtonCount(); i++) {
    SECStdBtn* pBtn = GetButton(i);
    if (pBtn->m_nType == SEC_BTN_MENU_TITLE && static_cast<SECTBMenuBtn*>(pBtn)->m_chMnemonic == ch &&
        !(pBtn->m_nStyle & SEC_TBBS_HIDDEN))
      return i;
  }
  return -1;
}

CWnd* SECMenuBar::MaximisedChild() const {
  CWnd* pFrame = GetTopLevelFrame();
  // A frame that is not an MDI frame has no maximised child, so its menu bar never gets the extra
  // buttons.
  if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return NULL;
  BOOL bMaximised = FALSE;
  CWnd* pChild = static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive(&bMaximised);
  return bMaximised ? pChild : NULL;
}

BOOL SECMenuBar::RefreshMaxChildButtons() {
  CWnd* pChild = MaximisedChild();
  // The caption button at the end serves as the record of whether the extra buttons are shown; no
  // separate flag is kept, so nothing may be appended after it.
  BOOL bShown = !m_btns.empty() && m_btns.back()->m_nType == SEC_BTN_CAPTION;
  // Nothing to do when the wanted and the shown state agree. This runs on every command update, so
  // the early return also spares a layout each time.
  if ((pChild != NULL) == bShown) return FALSE;
  if (pChild == NULL) {
    delete m_btns.back();
    m_btns.pop_back();
    if (!m_btns.empty() && m_btns.front()->m_nType == SEC_BTN_CAPTION_MENU) {
      delete m_btns.front();
      m_btns.erase(m_btns.begin());
    }
  } else {
    SECCapMenuBtn* pIcon = new SECCapMenuBtn;
    // Position -1 marks the child's system menu: ServeMenuRequest sends a request with a non-zero
    // menu and position -1 to TrackChildSystemMenu.
    SECTBMenuBtnData data = {1, (UINT_PTR)-1, "", 0};
    pIcon->Init(this, &data);
    // The window's own small icon comes first, then its class's, then the stock application icon,
    // so the button has something to draw for a child without an icon.
    pIcon->m_hIcon = (HICON)pChild->SendMessage(WM_GETICON, ICON_SMALL, 0);
    if (pIcon->m_hIcon == NULL) pIcon->m_hIcon = (HICON)::GetClassLongPtrA(pChild->m_hWnd, GCLP_HICONSM);
    if (pIcon->m_hIcon == NULL) pIcon->m_hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    pIcon->AdjustSize();
    m_btns.insert(m_btns.begin(), pIcon);
    SECBtnCaption* pCaption = new SECBtnCaption;
    pCaption->Init(this, NULL);
    pCaption->AdjustSize();
    m_btns.push_back(pCaption);
  }
  // Adding or removing the front icon shifts the titles' indexes by one, so a remembered index
  // would now point at the neighbouring title.
  m_nMenu = -1;
  RecalcAfterChange();
  return TRUE;
}

CSize SECMenuBar::CalcLayout(int nLength, DWORD dwMode) {
  CSize size = SECCustomToolBar::CalcLayout(nLength, dwMode);
  // Docked along the top or bottom, the menu bar takes the whole row, as the system's does.
  if ((dwMode & LM_HORZDOCK) && m_pDockBar != NULL && !IsFloating()) {
    CRect rcDock;
    m_pDockBar->GetClientRect(rcDock);
    size.cx = std::max((int)size.cx, rcDock.Width());
  }
  // The caption buttons sit at the right end of a horizontal bar.
  if (!m_btns.empty() && m_btns.back()->m_nType == SEC_BTN_CAPTION && (dwMode & LM_HORZ)) {
    SECStdBtn* pCaption = m_btns.back();
    // With a bar 800 wide and caption buttons 54 wide this gives 800 - 4 - 54 = 742. The buttons
    // are moved only to the right, so on a bar too narrow they stay behind the last title, where
    // the base layout put them. It has to follow the base call, which places all buttons.
    int xRight = (int)size.cx - 4 - pCaption->m_cx;
    if (xRight > pCaption->m_x) pCaption->SetPos(xRight, pCaption->m_y);
  }
  return size;
}

void SECMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // Polled from the framework's command update, which is how maximising or restoring a child is
  // noticed. The base version is not called.
  RefreshMaxChildButtons();
  // Title buttons have no command to update.
  (void)pTarget;
  (void)bDisableIfNoHndler;
}

// ---- the feature -------------------------------------------------------------------------------------------
SECMenuBarFeature::SECMenuBarFeature() : SECBmpMenuPlugIn(TRUE) {}

SECMenuBarFeature::~SECMenuBarFeature() {
  // The hook procedures call through pActive, so neither the hooks nor that pointer may outlive
  // the feature.
  HookKeyboardAndMouse(FALSE);
  HookMenuMessages(FALSE);
  if (g_secMenuBar.pActive == this) g_secMenuBar.pActive = NULL;
}

BOOL SECMenuBarFeature::IsTracking() const { return g_secMenuBar.pTracking != NULL; }

void SECMenuBarFeature::HookMenuMessages(BOOL bOn) {
  if (bOn && g_secMenuBar.hMsgFilter == NULL) {
    // Fresh values for each menu: the filter then drops the first mouse move, which can come
    // merely from a window appearing under a resting mouse.
    g_secMenuBar.ptLast = CPoint(0, 0);
    g_secMenuBar.bFirstMove = TRUE;
    g_secMenuBar.hMsgFilter = ::SetWindowsHookExA(WH_MSGFILTER, SECMenuBarMsgFilterProc, NULL, ::GetCurrentThreadId());
  } else if (!bOn && g_secMenuBar.hMsgFilter != NULL) {
    ::UnhookWindowsHookEx(g_secMenuBar.hMsgFilter);
    g_secMenuBar.hMsgFilter = NULL;
  }
}

void SECMenuBarFeature::HookKeyboardAndMouse(BOOL bOn) {
  if (bOn && g_secMenuBar.hKeyboard == NULL) {
    // The hooks cover the calling thread only, so this must run on the thread that owns the
    // frame's windows.
    g_secMenuBar.hKeyboard = ::SetWindowsHookExA(WH_KEYBOARD, SECMenuBarKeyboardProc, NULL, ::GetCurrentThreadId());
    g_secMenuBar.hMouse = ::SetWindowsHookExA(WH_MOUSE, SECMenuBarMouseProc, NULL, ::GetCurrentThreadId());
    if (g_secMenuBar.hKeyboard == NULL || g_secMenuBar.hMouse == NULL) HookKeyboardAndMouse(FALSE);  // both or none
  } else if (!bOn) {
    if (g_secMenuBar.hKeyboard != NULL) ::UnhookWindowsHookEx(g_secMenuBar.hKeyboard);
    if (g_secMenuBar.hMouse != NULL) ::UnhookWindowsHookEx(g_secMenuBar.hMouse);
    g_secMenuBar.hKeyboard = g_secMenuBar.hMouse = NULL;
  }
}

void SECMenuBarFeature::TrackMouse(CPoint ptScreen) {
  // While a popup is open the mouse is followed by OnMenuFilter instead.
  if (m_pMenuBar == NULL || m_pMenuBar->m_hWnd == NULL || IsTracking()) return;
  m_pMenuBar->ScreenToClient(&ptScreen);
  m_pMenuBar->TrackHotTitle(ptScreen);
}

void SECMenuBarFeature::MoveToAdjacentMenu(BOOL bRight) {
  // Cleared before posting. The running menu gets the arrow key first; if it uses it to open a
  // submenu or change the selection, WM_MENUSELECT sets the flag again and OnMenuProd does
  // nothing. A key the menu had no use for leaves the flag clear, and the neighbouring title is
  // taken.
  m_bMenuSelectSeen = FALSE;
  m_bRight = bRight;
  if (m_hWnd != NULL) ::PostMessage(m_hWnd, WM_SEC_MENUPROD, 0, 0);
}

void SECMenuBarFeature::CancelMenuMode() {
  // Two states are ended here: highlighted titles with no popup, and a running popup, which
  // WM_CANCELMODE closes.
  if (m_pMenuBar != NULL && m_pMenuBar->IsInMenuMode()) m_pMenuBar->ExitMenuMode();
  if (IsTracking() && m_hWnd != NULL) ::SendMessage(m_hWnd, WM_CANCELMODE, 0, 0);
}

void SECMenuBarFeature::SetTemplateMenu(UINT nID) {
  CFrameWnd* pFrame = static_cast<CFrameWnd*>(SECKindOf(CWnd::FromHandlePermanent(m_hWnd), RUNTIME_CLASS(CFrameWnd)));
  if (m_pMenuBar == NULL || pFrame == NULL) return;
  HMENU hMenu = SECFrameTemplateMenu(pFrame, nID);
  // When the main menu is asked for and not found under its usual id, the resource id of the main
  // window's frame is tried, and that id becomes the bar's menu id.
  if (hMenu == NULL && nID == SEC_MENUBAR_MAIN_MENU_ID) {
    SECDocTemplateUtils utils;
    CFrameWnd* pMain = static_cast<CFrameWnd*>(SECKindOf(AfxGetMainWnd(), RUNTIME_CLASS(CFrameWnd)));
    nID = utils.GetFrameResourceId(pMain != NULL ? pMain : pFrame);
    hMenu = SECFrameTemplateMenu(pFrame, nID);
  }
  // Stored before the window check, so a bar that has no window yet still knows its menu id
  // although no titles are loaded.
  m_pMenuBar->SetMenuID(nID);
  if (m_pMenuBar->m_hWnd == NULL) return;
  m_pMenuBar->LoadMenu(hMenu);
  // New titles change the bar's size, so the frame has to lay out its bars again.
  pFrame->RecalcLayout();
  m_pMenuBar->Invalidate();
}

void SECMenuBarFeature::OpenHotMenu() {
  if (m_pMenuBar == NULL || !m_pMenuBar->IsInMenuMode()) return;
  // Read before menu mode is left, so the choice does not depend on the index surviving the exit.
  // A negative index means no title is highlighted, and the system menu opens instead.
  int nHot = m_pMenuBar->GetMenuIndex();
  m_pMenuBar->ExitMenuMode();
  m_bKeyboardOpen = TRUE;
  if (nHot >= 0) m_pMenuBar->PressMenuButton(nHot);
  else ShowSystemMenu();
}

void SECMenuBarFeature::OnMenuProd() {
  // The menu itself used the arrow key, so the bar must not move as well.
  if (m_bMenuSelectSeen || m_pMenuBar == NULL) return;
  m_bKeyboardOpen = TRUE;
  // With no popup open, only the highlight moves. A negative next index means the end was reached,
  // and the search wraps: right from the last title goes to the first, left from the first to the
  // last.
  if (m_pMenuBar->IsInMenuMode()) {
    int nNext = m_pMenuBar->GetNextMenuButton(m_bRight);
    if (nNext < 0) nNext = m_bRight ? m_pMenuBar->GetFirstMenuButton() : m_pMenuBar->GetLastMenuButton();
    m_pMenuBar->EnterMenuMode(nNext);
    return;
  }
  int nNext = m_pMenuBar->GetNextMenuButton(m_bRight);
  if (nNext < 0) nNext = m_bRight ? m_pMenuBar->GetFirstMenuButton() : m_pMenuBar->GetLastMenuButton();
  // Pressing a title while a popup runs is expected to lead to a second request, which
  // ServeMenuRequest holds until the first popup has closed.
  if (nNext >= 0) m_pMenuBar->PressMenuButton(nNext);
  else ShowSystemMenu();
}

BOOL SECMenuBarFeature::ChildHasMnemonic(UINT nChar) const {
  CWnd* pFrame = CWnd::FromHandle(m_hWnd);
  if (pFrame == NULL || !pFrame->IsFrameWnd()) return FALSE;
  CFrameWnd* pActive = static_cast<CFrameWnd*>(pFrame)->GetActiveFrame();
  // In an MDI frame with an active child the child frame's direct children are searched, otherwise
  // those of the active view. Deeper windows are not looked at.
  CWnd* pParent = pActive != static_cast<CFrameWnd*>(pFrame) ? static_cast<CWnd*>(pActive)
                                                              : static_cast<CWnd*>(pActive->GetActiveView());
  if (pParent == NULL) return FALSE;
  UINT ch = (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)nChar);
  for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
    char szText[256] = "";
    ::GetWindowTextA(h, szText, sizeof szText);
    // Only the first ampersand counts: "&Name" claims N, and Alt+N is then left to the child.
    const char* pAmp = strchr(szText, '&');
    if (pAmp != NULL && pAmp[1] != 0 && (UINT)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)pAmp[1]) == ch) return TRUE;
  }
  return FALSE;
}

BOOL SECMenuBarFeature::HasF10Accelerator() const {
  CWnd* pFrame = CWnd::FromHandle(m_hWnd);
  if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
  HACCEL hAccel = static_cast<CFrameWnd*>(pFrame)->m_hAccelTable;
  if (hAccel == NULL) return FALSE;
  ACCEL accels[255];
  // Up to 255 entries are examined; a longer table is cut there.
  int n = ::CopyAcceleratorTableA(hAccel, accels, 255);
  // The modifiers must match exactly: an accelerator for plain F10 does not count while Shift is
  // held, nor one for Shift+F10 when it is not.
  BYTE fState = (BYTE)(((::GetKeyState(VK_SHIFT) < 0) ? FSHIFT : 0) | ((::GetKeyState(VK_CONTROL) < 0) ? FCONTROL : 0) |
                       ((::GetKeyState(VK_MENU) < 0) ? FALT : 0));
  for (int i = 0; i < n; i++)
    if ((accels[i].fVirt & FVIRTKEY) && accels[i].key == VK_F10 &&
        (accels[i].fVirt & (FSHIFT | FCONTROL | FALT)) == fState)
      return TRUE;
  return FALSE;
}

BOOL SECMenuBarFeature::PreTranslate(MSG* pMsg) {
  if (m_pMenuBar == NULL || m_pMenuBar->m_hWnd == NULL || pMsg == NULL) return FALSE;
  UINT nKey = (UINT)pMsg->wParam;
  BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
  BOOL bKeyMsg = pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_KEYDOWN;
  // Dialog-style mnemonics of the active child win over the menu bar.
  if (bAlt && bKeyMsg && (nKey <= 57 || (nKey >= 65 && nKey <= 122)) && ChildHasMnemonic(nKey)) return FALSE;
  BOOL bMenuKey = nKey == VK_MENU || nKey == VK_F10;
  // This press leaves menu mode. The flag tells the matching release to do nothing but clear it;
  // otherwise letting go of the key would enter menu mode again.
  if (pMsg->message == WM_SYSKEYDOWN && bMenuKey && m_pMenuBar->IsInMenuMode()) {
    m_pMenuBar->ExitMenuMode();
    m_bAltPressed = TRUE;
    return TRUE;
  }
  if (pMsg->message == WM_SYSKEYUP && bMenuKey) {
    // Menu mode starts on release, not on press, so that Alt can first be combined with a letter.
    // F10 does not start it when the frame has an accelerator for it, but the release is consumed
    // all the same.
    if (!m_bAltPressed) {
      if (m_pMenuBar->IsInMenuMode()) m_pMenuBar->ExitMenuMode();
      else if (!(nKey == VK_F10 && HasF10Accelerator())) m_pMenuBar->EnterMenuMode(m_pMenuBar->GetFirstTitleButton());
    }
    m_bAltPressed = FALSE;
    return TRUE;
  }
  // The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off
  // before comparing.
  BOOL bKeyMenu = pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_KEYMENU;
  if (bKeyMenu || (pMsg->message == WM_SYSKEYDOWN && bAlt && !bMenuKey)) {
    // SC_KEYMENU carries a character, a key message a virtual-key code. For letters, digits and
    // the space bar the code equals the upper-case character, so one search serves both.
    UINT nChar = bKeyMenu ? (UINT)pMsg->lParam : nKey;
    if (nChar == ' ' || nChar == '-') {
      if (m_pMenuBar->IsInMenuMode()) m_pMenuBar->ExitMenuMode();
      m_bKeyboardOpen = TRUE;
      ShowSystemMenu();
      return TRUE;
    }
    int nIndex = m_pMenuBar->FindMnemonic(nChar);
    if (nIndex >= 0) {
      m_bKeyboardOpen = TRUE;
      m_pMenuBar->PressMenuButton(nIndex);
      return TRUE;
    }
    // An unmatched SC_KEYMENU is consumed, which keeps the system from starting its own menu
    // handling; an unmatched Alt key goes on to the frame.
    return bKeyMenu;
  }
  return FALSE;
}

BOOL SECMenuBarFeature::OnKeyboardHook(WPARAM vk, LPARAM lParam) {
  if (m_pMenuBar == NULL || !m_pMenuBar->IsInMenuMode() || IsTracking()) return FALSE;
  // Bit 31 of the hook's lParam is set for a release. In menu mode releases are swallowed too,
  // except that of Alt, which PreTranslate has to see.
  BOOL bUp = (lParam & 0x80000000) != 0;
  if (bUp) return vk != VK_MENU;
  switch (vk) {
    case VK_RETURN:
    case VK_DOWN:
      OpenHotMenu();
      return TRUE;
    case VK_ESCAPE:
      CancelMenuMode();
      return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
      MoveToAdjacentMenu(vk == VK_RIGHT);
      return TRUE;
    case VK_MENU:
    case VK_F10:
      // Passed on so that PreTranslate gets the key as a message and leaves menu mode itself.
      return FALSE;
    default: {
      // Type 2 maps the key to its unshifted character. Sent as SC_KEYMENU, it makes PreTranslate
      // look for a title without Alt being held: F alone opens the menu whose mnemonic is F.
      // Matched or not, the key is swallowed, so typing does not reach the focus window.
      MSG msg = {m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)::MapVirtualKeyA((UINT)vk, 2)};
      PreTranslate(&msg);
      return TRUE;
    }
  }
}

BOOL SECMenuBarFeature::OnMenuFilter(MSG* pMsg) {
  if (pMsg == NULL) return FALSE;
  // Checked first, because the click that closes the system menu must not go on to the icon and
  // open it again.
  if (g_secMenuBar.bSysMenu && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                                pMsg->message == WM_NCLBUTTONDOWN || pMsg->message == WM_NCLBUTTONDBLCLK) &&
      OnSystemIconClick(pMsg))
    return TRUE;
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT)) {
    // Only posts a message, so the decision is made after the menu has handled this same key.
    MoveToAdjacentMenu(pMsg->wParam == VK_RIGHT);
    return FALSE;  // the menu sees the key too
  }
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_MENU) {
    OnAltDown();
    return FALSE;
  }
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN) {
    CPoint pt = pMsg->pt;
    // A move without real movement is dropped, so a menu opened by keyboard under a resting mouse
    // keeps its keyboard selection.
    if (pMsg->message == WM_MOUSEMOVE && (g_secMenuBar.bFirstMove || pt == g_secMenuBar.ptLast)) {
      g_secMenuBar.bFirstMove = FALSE;
      g_secMenuBar.ptLast = pt;
      return TRUE;
    }
    g_secMenuBar.ptLast = pt;
    SECCustomToolBar* pBar = g_secMenuBar.pTracking;
    if (pBar != NULL && pBar->m_hWnd != NULL) {
      CRect rect;
      pBar->GetWindowRect(rect);
      if (rect.PtInRect(pt)) {
        // While a menu runs, mouse messages go to its loop and not to the bar. The bar gets a copy
        // aimed at its own window and in its client coordinates, so it can react when the mouse
        // reaches another title.
        MSG msg = *pMsg;
        CPoint ptClient = pt;
        pBar->ScreenToClient(&ptClient);
        msg.hwnd = pBar->m_hWnd;
        msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
        pBar->OnMenuModeMouse(&msg);
      }
    }
  }
  return FALSE;
}

void SECMenuBarFeature::TrackDropDownMenu(SECCustomToolBar* pBar, HMENU hMenu, int nIndex) {
  CRect rect = pBar->GetButton(nIndex)->GetRect();
  pBar->ClientToScreen(rect);
  HookMenuMessages(TRUE);
  TPMPARAMS tpm;
  tpm.cbSize = sizeof tpm;
  // With TPM_VERTICAL, a menu that does not fit below the title is placed above it and does not
  // cover it. The call returns when the menu has closed, and the chosen command goes to the frame
  // as WM_COMMAND.
  tpm.rcExclude = rect;
  ::TrackPopupMenuEx(hMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_VERTICAL, rect.left, rect.bottom, m_hWnd, &tpm);
  HookMenuMessages(FALSE);
}

void SECMenuBarFeature::TrackSystemMenu(CWnd* pFrame, HMENU hMenu) {
  if (pFrame == NULL || hMenu == NULL) return;
  CRect rect;
  pFrame->GetWindowRect(rect);
  // Works out where the system icon lies. For a window at (100, 50), a frame of 4 and a menu size
  // of 18 each way, the icon is 104..122 by 54..72 and the menu opens at (104, 72).
  rect.OffsetRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
  rect.right = rect.left + ::GetSystemMetrics(SM_CXMENUSIZE);
  rect.bottom = rect.top + ::GetSystemMetrics(SM_CYMENUSIZE);
  HookMenuMessages(TRUE);
  // Lets OnMenuFilter watch for clicks on the icon, which matter only while this menu is open.
  g_secMenuBar.bSysMenu = TRUE;
  UINT nCmd = (UINT)::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, rect.left, rect.bottom, 0,
                                     pFrame->m_hWnd, NULL);
  g_secMenuBar.bSysMenu = FALSE;
  HookMenuMessages(FALSE);
  // TPM_RETURNCMD makes the choice the return value, with 0 for none. It is posted, so it runs
  // after tracking has ended and the hooks are out.
  if (nCmd != 0) pFrame->PostMessage(WM_SYSCOMMAND, nCmd, 0);
}

BOOL SECMenuBarFeature::OnSystemIconClick(const MSG* pMsg) {
  CWnd* pFrame = CWnd::FromHandle(m_hWnd);
  if (pMsg == NULL || pFrame == NULL) return FALSE;
  CRect rect;
  pFrame->GetWindowRect(rect);
  if (pFrame->GetStyle() & WS_THICKFRAME)
    rect.DeflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
  CRect rectIcon(rect.TopLeft(), CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE)));
  if (!rectIcon.PtInRect(pMsg->pt)) return FALSE;
  ::EndMenu();
  if (pMsg->message == WM_LBUTTONDBLCLK || pMsg->message == WM_NCLBUTTONDBLCLK) {
    // A double click on the icon runs the default item. ServeMenuRequest has made that SC_CLOSE if
    // the menu had none, so the window is then asked to close.
    UINT nDefault = ::GetMenuDefaultItem(::GetSystemMenu(m_hWnd, FALSE), FALSE, 0);
    if (nDefault != (UINT)-1) pFrame->PostMessage(WM_SYSCOMMAND, nDefault, 0);
  }
  return TRUE;
}

BOOL SECMenuBarFeature::OnSysCommand(UINT nID) {
  // The whole code is compared, low bits included, so other mouse-menu commands keep their normal
  // handling.
  if (nID != kSECMenuBarIconMouseMenu || m_pMenuBar == NULL || m_pMenuBar->m_hWnd == NULL) return FALSE;
  ShowSystemMenu();
  return TRUE;
}

void SECMenuBarFeature::ShowSystemMenu() { ServeMenuRequest(-1, kSECMenuBarSystemMenu, -1); }

void SECMenuBarFeature::ServeMenuRequest(int nIndex, int nMenu, int nPos) {
  for (;;) {
    HMENU hMenu = NULL;
    // Menu and position select the kind of request: (-1, -1) is the frame's system menu, another
    // non-zero menu with -1 the MDI child's, and a non-zero menu with position 0 or more a
    // drop-down. Anything else, such as the (0, -1) of a close notification, finds no menu and
    // just closes the running one.
    BOOL bSystem = nMenu == kSECMenuBarSystemMenu && nPos == -1;
    if (bSystem) {
      hMenu = ::GetSystemMenu(m_hWnd, FALSE);
      if (hMenu != NULL && ::GetMenuDefaultItem(hMenu, FALSE, 0) == (UINT)-1)
        ::SetMenuDefaultItem(hMenu, SC_CLOSE, FALSE);
    } else if (nPos == -1 && nMenu != 0) {
      TrackChildSystemMenu(nIndex);
      if (m_pMenuBar != NULL) m_pMenuBar->CancelMenuButton();
      return;
    }
    if (nMenu != 0 && nPos >= 0) {
      // The frame is asked first, so it can supply a popup of its own; the submenu at that
      // position in the bar's menu is the fallback.
      hMenu = (HMENU)::SendMessage(m_hWnd, WM_SECGETMENU, (WPARAM)nMenu, (LPARAM)nPos);
      if (hMenu == NULL && m_pMenuBar != NULL && m_pMenuBar->GetMenu() != NULL)
        hMenu = ::GetSubMenu(m_pMenuBar->GetMenu(), nPos);
    }
    if (hMenu == NULL) {
      if (IsTracking()) ::SendMessage(m_hWnd, WM_CANCELMODE, 0, 0);
      return;
    }
    if (IsTracking()) {
      // The running menu closes first; the request is served when it has returned.
      g_secMenuBar.bPending = TRUE;
      // Say title 0 is open and title 1 asks for its menu: this inner call stores index 1, cancels
      // the popup and returns. The outer call, still waiting in its tracking function, then comes
      // back and serves title 1 in its next pass, so popups never nest.
      g_secMenuBar.nPendingIndex = nIndex;
      g_secMenuBar.nPendingMenu = nMenu;
      g_secMenuBar.nPendingPos = nPos;
      ::SendMessage(m_hWnd, WM_CANCELMODE, 0, 0);
      return;
    }
    g_secMenuBar.pActive = this;
    g_secMenuBar.pTracking = m_pMenuBar;
    if (bSystem) TrackSystemMenu(CWnd::FromHandle(m_hWnd), hMenu);
    else TrackDropDownMenu(m_pMenuBar, hMenu, nIndex);
    g_secMenuBar.pTracking = NULL;
    if (!g_secMenuBar.bPending) {
      if (m_pMenuBar != NULL) m_pMenuBar->CancelMenuButton();
      return;
    }
    // Cleared before the next pass, or the loop would serve the same request again after that menu
    // closes.
    g_secMenuBar.bPending = FALSE;
    nIndex = g_secMenuBar.nPendingIndex;
    nMenu = g_secMenuBar.nPendingMenu;
    nPos = g_secMenuBar.nPendingPos;
    // The old title is released before the new one is marked pressed; the other way round, the
    // release could hit the new title.
    if (m_pMenuBar != NULL) m_pMenuBar->CancelMenuButton();
    if (m_pMenuBar != NULL && nIndex >= 0 && nIndex < m_pMenuBar->GetButtonCount()) {
      // The new title shows pressed while its menu runs, and is the bar's open title: a click
      // on it closes the menu, and the menu's end releases it.
      m_pMenuBar->GetButton(nIndex)->m_nStyle |= SEC_TBBS_PRESSED;
      m_pMenuBar->InvalidateButton(nIndex);
      m_pMenuBar->SetOpenMenuButton(nIndex);
    }
  }
}

void SECMenuBarFeature::TrackChildSystemMenu(int nIndex) {
  CWnd* pFrame = CWnd::FromHandle(m_hWnd);
  if (m_pMenuBar == NULL || pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return;
  CWnd* pChild = static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive();
  HMENU hSys = pChild != NULL ? ::GetSystemMenu(pChild->m_hWnd, FALSE) : NULL;
  if (hSys == NULL) return;
  // Makes Close the default when the child's menu has none.
  if (::GetMenuDefaultItem(hSys, FALSE, 0) == (UINT)-1) ::SetMenuDefaultItem(hSys, SC_CLOSE, FALSE);
  CRect rect = m_pMenuBar->GetButton(nIndex)->GetRect();
  m_pMenuBar->ClientToScreen(rect);
  g_secMenuBar.pActive = this;
  g_secMenuBar.pTracking = m_pMenuBar;
  HookMenuMessages(TRUE);
  UINT nCmd = (UINT)::TrackPopupMenu(hSys, TPM_LEFTALIGN | TPM_RETURNCMD, rect.left, rect.bottom, 0, m_hWnd, NULL);
  HookMenuMessages(FALSE);
  g_secMenuBar.pTracking = NULL;
  // Sent to the child, not to the frame that owned the popup, since the command concerns the child
  // window.
  if (nCmd != 0) pChild->PostMessage(WM_SYSCOMMAND, nCmd, 0);
}

BOOL SECMenuBarFeature::OnNotify(NMHDR* pHdr, LRESULT* pResult) {
  if (m_pMenuBar == NULL || pHdr == NULL || pHdr->hwndFrom != m_pMenuBar->m_hWnd) return FALSE;
  int nCode = (int)pHdr->code;
  if (nCode == SEC_TBN_EXITMENUMODE) {
    HookKeyboardAndMouse(FALSE);
  } else if (nCode == SEC_TBN_ENTERMENUMODE) {
    g_secMenuBar.pActive = this;
    HookKeyboardAndMouse(TRUE);
  } else if (nCode == SEC_TBN_OPENMENU || nCode == SEC_TBN_CLOSEMENU) {
    const NMTOOLBARA* pNM = reinterpret_cast<const NMTOOLBARA*>(pHdr);
    // The bar packs its request into rcButton: left is the button index, top the menu and right
    // the position. Closing is expressed as menu 0, which ServeMenuRequest resolves to no menu.
    if (nCode == SEC_TBN_CLOSEMENU) ServeMenuRequest(pNM->rcButton.left, 0, -1);
    else ServeMenuRequest(pNM->rcButton.left, pNM->rcButton.top, pNM->rcButton.right);
  } else {
    return FALSE;
  }
  if (pResult != NULL) *pResult = 0;
  return TRUE;
}

BOOL SECMenuBarFeature::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (!m_bAttached) return FALSE;
  try {
    if (message == WM_MENUSELECT) {
      // Tells OnMenuProd that the menu has acted on the last arrow key.
      m_bMenuSelectSeen = TRUE;
    } else if (message == WM_SEC_MENUPROD) {
      OnMenuProd();
      m_bHandled = TRUE;
      if (pResult != NULL) *pResult = 0;
      return TRUE;
    } else if (message == WM_INITMENUPOPUP && m_bKeyboardOpen) {
      // Works once per keyboard opening, so submenus opened later are not affected. The posted
      // Down key is read by the menu's loop and selects the first item, as keyboard users expect.
      m_bKeyboardOpen = FALSE;
      ::PostMessage(m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    } else if (message == WM_SYSCOMMAND) {
      if (OnSysCommand((UINT)wParam)) {
        m_bHandled = TRUE;
        if (pResult != NULL) *pResult = 0;
        return TRUE;
      }
    } else if (message == WM_NCACTIVATE && !wParam) {
      // The frame is losing activation, and a highlighted title or open popup must not stay
      // behind.
      CancelMenuMode();
    } else if (message == WM_NOTIFY) {
      m_bHandled = FALSE;
      if (OnNotify(reinterpret_cast<NMHDR*>(lParam), pResult)) {
        m_bHandled = TRUE;
        return TRUE;
      }
      // Notifications that OnNotify does not claim end here with FALSE and are not offered to the
      // base plug-in.
      return FALSE;
    }
  } catch (CException* e) {
    // MFC exceptions caught by pointer have to be deleted by the catcher. The message then still
    // goes to the base plug-in.
    e->Delete();
  } catch (...) {
  }
  return SECBmpMenuPlugIn::OnWndMsg(message, wParam, lParam, pResult);
}
