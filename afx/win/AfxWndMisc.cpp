// AfxWndMisc.cpp - CWnd helpers: relations, descendants, text, geometry, scrolling,
// menus, data exchange entry and control updates.
#include "AfxWinImpl.h"

#include <shellapi.h>
#include <vector>

namespace {
// The parent of a child window, the owner of a top-level one.
HWND ParentOwner(HWND hWnd) {
  // GetParent answers the owner only for WS_POPUP windows, so an owned overlapped window has to be
  // climbed from with GW_OWNER. The style bit chooses the one relation that applies.
  if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) return ::GetParent(hWnd);
  return ::GetWindow(hWnd, GW_OWNER);
}
}  // namespace

// An owner stored in m_hWndOwner wins over the real window tree; GetParent is only the fallback.
CWnd* CWnd::GetOwner() const { return m_hWndOwner != NULL ? FromHandle(m_hWndOwner) : GetParent(); }

// The first window up the parent chain that is not a child (the window itself when it is
// top level).
CWnd* CWnd::GetParentOwner() const {
  if (m_hWnd == NULL) return NULL;
  HWND hWnd = m_hWnd;
  // WS_CHILD is tested before each step up, so the walk stops on the first non-child and does not
  // cross to its owner. If a child has no parent, hWnd still holds the last valid handle.
  for (HWND hWndT; (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && (hWndT = ::GetParent(hWnd)) != NULL;) hWnd = hWndT;
  return FromHandle(hWnd);
}

// Climbs parents and owners alike through ParentOwner. For a button in a dialog owned by the main
// window the path is button, dialog, main window, whereas GetParentOwner would stop at the dialog.
CWnd* CWnd::GetTopLevelParent() const {
  if (m_hWnd == NULL) return NULL;
  HWND hWnd = m_hWnd;
  for (HWND hWndT; (hWndT = ParentOwner(hWnd)) != NULL;) hWnd = hWndT;
  return FromHandle(hWnd);
}

// Follows owner links only. A child window has no owner, so calling this on a child gives the
// child itself, not the top of its tree.
CWnd* CWnd::GetTopLevelOwner() const {
  if (m_hWnd == NULL) return NULL;
  HWND hWnd = m_hWnd;
  for (HWND hWndT; (hWndT = ::GetWindow(hWnd, GW_OWNER)) != NULL;) hWnd = hWndT;
  return FromHandle(hWnd);
}

CFrameWnd* CWnd::GetParentFrame() const {
  if (m_hWnd == NULL) return NULL;
  // The search starts at the parent, so a frame never finds itself here; GetTopLevelFrame depends
  // on that to move up. FromHandlePermanent keeps it from creating wrappers for windows that have
  // no object of their own, which are simply passed over.
  for (HWND hWnd = ::GetParent(m_hWnd); hWnd != NULL; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    // IsFrameWnd is what justifies the cast. reinterpret_cast adjusts no pointer, so it also
    // relies on the CWnd part lying at the very start of a CFrameWnd.
    if (pWnd != NULL && pWnd->IsFrameWnd()) return reinterpret_cast<CFrameWnd*>(pWnd);
  }
  return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (m_hWnd == NULL) return NULL;
  // Begins with this window if it is a frame, else with the nearest frame above, then climbs until
  // a frame has no parent frame. With no frame at all pFrame is NULL, the loop is skipped and NULL
  // is returned.
  const CWnd* pFrame = IsFrameWnd() ? this : reinterpret_cast<const CWnd*>(GetParentFrame());
  while (pFrame != NULL) {
    const CWnd* pNext = reinterpret_cast<const CWnd*>(pFrame->GetParentFrame());
    if (pNext == NULL) break;
    pFrame = pNext;
  }
  return reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(pFrame));
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return GetDescendantWindow(m_hWnd, nID, bOnlyPerm); }

// Searches depth first: the direct child with the id, preceded by anything matching below it, then
// the subtrees of all children in Z order. With bOnlyPerm a match that has no permanent object
// counts as not found and the search goes on.
CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm) {
  HWND hWndChild = ::GetDlgItem(hWnd, nID);
  if (hWndChild != NULL) {
    if (::GetTopWindow(hWndChild) != NULL) {
      // A direct child with that id may itself hold a deeper match (a view in a pane).
      CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
      if (pWnd != NULL) return pWnd;
    }
    CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
    if (pWnd != NULL) return pWnd;
  }
  // GetDlgItem looks at direct children only, so deeper levels are reached by this recursion.
  for (hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm);
    if (pWnd != NULL) return pWnd;
  }
  return NULL;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm) {
  // Children may come and go while they handle the message: walk a snapshot.
  std::vector<HWND> children;
  for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    children.push_back(hWndChild);
  for (HWND hWndChild : children) {
    // An earlier receiver may have destroyed this window since the snapshot was taken.
    if (!::IsWindow(hWndChild)) continue;
    if (bOnlyPerm) {
      // In this mode windows without a permanent object get no message, yet the bDeep step below
      // still visits their children.
      CWnd* pWnd = FromHandlePermanent(hWndChild);
      if (pWnd != NULL) AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
    } else {
      ::SendMessageA(hWndChild, message, wParam, lParam);
    }
    // The handler may have destroyed the child just served, so it is checked again before going
    // down. Each level takes its own snapshot.
    if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild) != NULL)
      SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

// ---- text ---------------------------------------------------------------------------------
void CWnd::GetWindowText(CString& rString) const {
  // A length of 0 means no text or a failed call; both leave rString empty. Otherwise the copy
  // gets nLen + 1 characters, the extra one for the terminator. The reported length can exceed the
  // text really copied, so ReleaseBuffer is left to find the end itself.
  int nLen = ::GetWindowTextLengthA(m_hWnd);
  if (nLen <= 0) {
    rString.Empty();
    return;
  }
  ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
  rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND hWnd = ::GetDlgItem(m_hWnd, nID);
  // Emptied before the handle test, so a missing control yields an empty string along with the 0.
  rString.Empty();
  if (hWnd == NULL) return 0;
  int nLen = ::GetWindowTextLengthA(hWnd);
  if (nLen > 0) {
    ::GetWindowTextA(hWnd, rString.GetBuffer(nLen), nLen + 1);
    rString.ReleaseBuffer();
  }
  return rString.GetLength();
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  // Both ends of the range are included and the lowest checked id wins. The ids must be
  // consecutive in the dialog's resource, since each value between the two is asked for.
  for (int nID = nIDFirstButton; nID <= nIDLastButton; nID++)
    if (::IsDlgButtonChecked(m_hWnd, nID)) return nID;
  return 0;
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  // A missing caption falls back to the application name, and if that is missing too, to an empty
  // string, so NULL is never passed on as the caption.
  if (lpszCaption == NULL) lpszCaption = AfxGetAppName();
  return AfxPromptMessageBox(m_hWnd, lpszText, lpszCaption != NULL ? lpszCaption : "", nType);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  CWinApp* pApp = AfxGetApp();
  // Without an application object or a help file path the request is dropped silently.
  if (pApp != NULL && pApp->m_pszHelpFilePath != NULL) ::WinHelpA(m_hWnd, pApp->m_pszHelpFilePath, nCmd, dwData);
}

// ---- style and geometry -------------------------------------------------------------------
namespace {
// Removal comes before addition, so a bit named in both masks ends up set. For example 0x50010000
// with 0x00010000 removed and 0x00020000 added becomes 0x50020000. FALSE means that nothing had to
// change, not that the call failed.
BOOL ModifyLong(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nStyleOffset);
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLongA(hWnd, nStyleOffset, (LONG)dwNewStyle);
  // Windows caches frame data, so a changed border or caption style shows only after SetWindowPos
  // with SWP_FRAMECHANGED. A caller passing 0 gets the new style bits and no such refresh.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// A RECT has the layout of two POINTs, so its left/top and right/bottom corners are converted one
// after the other. ScreenToClient below does the same in reverse.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
  ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
  ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  DWORD dwStyle = GetStyle();
  HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
  if (pAlternateOwner == NULL)
    hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  CRect rcDlg;
  GetWindowRect(&rcDlg);
  CRect rcArea;
  CRect rcCenter;
  if (!(dwStyle & WS_CHILD)) {
    // Top level: centre over the owner when it shows, else over the work area.
    HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter != NULL ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoA(hMonitor, &mi);
    rcArea = mi.rcWork;
    // A hidden or minimized owner has no useful position on the screen, so the work area of the
    // monitor takes its place.
    if (hWndCenter == NULL || !::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)) rcCenter = rcArea;
    else ::GetWindowRect(hWndCenter, &rcCenter);
  } else {
    // SetWindowPos places a child in its parent's client coordinates, so both rcArea and rcCenter
    // are brought into that system. MapWindowPoints is needed when the window to centre on is not
    // the parent itself.
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    if (hWndCenter == NULL) hWndCenter = hWndParent;
    ::GetClientRect(hWndCenter, &rcCenter);
    ::MapWindowPoints(hWndCenter, hWndParent, (LPPOINT)(LPRECT)rcCenter, 2);
  }
  // The middle of rcCenter minus half the window's size: a centre area from 100 to 500 and a width
  // of 200 give 300 - 100 = 200.
  int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
  int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
  // The far edge is corrected before the near one, so a window larger than the area keeps its top
  // left corner visible. With an area of 0 to 800 and a width of 1000, xLeft becomes -200 here and
  // then 0.
  if (xLeft + rcDlg.Width() > rcArea.right) xLeft = rcArea.right - rcDlg.Width();
  if (xLeft < rcArea.left) xLeft = rcArea.left;
  if (yTop + rcDlg.Height() > rcArea.bottom) yTop = rcArea.bottom - rcDlg.Height();
  if (yTop < rcArea.top) yTop = rcArea.top;
  ::SetWindowPos(m_hWnd, NULL, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

// ---- scrolling ----------------------------------------------------------------------------
namespace {
// The window and bar code that really carry a scroll bar: a sibling control standing in
// for the window's own bar, or the window itself.
HWND ScrollTarget(const CWnd* pWnd, int& nBar) {
  // nBar is a reference because a separate bar control must be addressed as SB_CTL. Callers have
  // to resolve the target first and then pass the changed code together with the returned handle.
  if (nBar == SB_HORZ || nBar == SB_VERT) {
    if (CScrollBar* pBar = pWnd->GetScrollBarCtrl(nBar)) {
      nBar = SB_CTL;
      return reinterpret_cast<CWnd*>(pBar)->m_hWnd;
    }
  }
  return pWnd->m_hWnd;
}
}  // namespace

int CWnd::GetScrollPos(int nBar) const {
  HWND hWnd = ScrollTarget(this, nBar);
  return ::GetScrollPos(hWnd, nBar);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  HWND hWnd = ScrollTarget(this, nBar);
  ::GetScrollRange(hWnd, nBar, lpMinPos, lpMaxPos);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  HWND hWnd = ScrollTarget(this, nBar);
  return ::SetScrollPos(hWnd, nBar, nPos, bRedraw);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  HWND hWnd = ScrollTarget(this, nBar);
  ::SetScrollRange(hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
  // Each direction may be carried differently, one by a control and the other by the window
  // itself, so they are handled separately. A control is enabled or disabled, while the window's
  // own bar is shown or hidden.
  if (nBar == SB_BOTH) {
    EnableScrollBarCtrl(SB_HORZ, bEnable);
    EnableScrollBarCtrl(SB_VERT, bEnable);
    return;
  }
  if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) ::EnableWindow(reinterpret_cast<CWnd*>(pBar)->m_hWnd, bEnable);
  else ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  HWND hWnd = ScrollTarget(this, nBar);
  // Size and mask are filled in here, so the caller's structure may arrive uninitialized.
  // SetScrollInfo sets only the size and leaves fMask to the caller.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  HWND hWnd = ScrollTarget(this, nBar);
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(hWnd, nBar, lpScrollInfo, bRedraw);
  // The Win32 call answers the scroll position, where 0 is a valid result, so it is not used as a
  // success flag.
  return TRUE;
}

int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO info;
  if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE)) return 0;
  int nMax = info.nMax;
  // The thumb covers a whole page, so the last reachable position lies nPage - 1 below the
  // maximum: a maximum of 99 with a page of 10 gives 90. A page of 0 or 1 leaves the maximum as it
  // is.
  if (info.nPage > 1) nMax -= (int)info.nPage - 1;
  return nMax;
}

// ---- menus --------------------------------------------------------------------------------
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

BOOL CWnd::HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite) {
  return ::HiliteMenuItem(m_hWnd, pMenu->GetSafeHmenu(), nIDHiliteItem, nHilite);
}

// ---- data exchange and control updates ----------------------------------------------------
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // The former handle is kept and put back after the exchange, so an UpdateData call nested in
  // another one restores the outer window's lockout.
  HWND hWndOldLockout = pState->m_hLockoutNotifyWindow;
  pState->m_hLockoutNotifyWindow = m_hWnd;
  BOOL bOK = FALSE;
  try {
    DoDataExchange(&dx);
    bOK = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the field was refused; its message has been shown
  } catch (CException* e) {
    // CUserException is caught first because it derives from CException; in this branch its
    // message would be shown a second time. Both branches go on to restore the lockout and return
    // FALSE.
    e->ReportError(MB_ICONEXCLAMATION | MB_OK);
    e->Delete();
  }
  pState->m_hLockoutNotifyWindow = hWndOldLockout;
  return bOK;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  std::vector<HWND> children;
  for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
    children.push_back(hWndChild);
  for (HWND hWndChild : children) {
    if (!::IsWindow(hWndChild)) continue;
    UINT nID = (UINT)::GetDlgCtrlID(hWndChild);
    // Id 0 and the id of static controls (-1, whose low word is 0xFFFF) name no command, so there
    // is nothing to update.
    if (nID == 0 || LOWORD(nID) == 0xFFFF) continue;
    state.m_nID = nID;
    // The object is reused for all controls, so id and window are set anew before each round.
    // FromHandle lets controls without an object of their own take part.
    state.m_pOther = FromHandle(hWndChild);
    // The dialog's own update handlers come first.
    if (CWnd::OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL)) continue;
    // Automatic buttons work without a command handler; they are not disabled for lack
    // of one.
    BOOL bDisable = bDisableIfNoHndler;
    if (::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
      // The low four bits of a button's style hold its type as a number, not as flags, hence the
      // comparison for equality.
      UINT nStyle = (UINT)(::GetWindowLongA(hWndChild, GWL_STYLE) & 0x0F);
      if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX || nStyle == BS_AUTORADIOBUTTON)
        bDisable = FALSE;
    }
    state.DoUpdate(pTarget, bDisable);
  }
}
