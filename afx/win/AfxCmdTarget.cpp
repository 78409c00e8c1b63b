// AfxCmdTarget.cpp - message-map lookup, command dispatch and command UI updates.
#include "AfxWinImpl.h"

// Routes commands, notifications and user-interface updates through message maps. OnCmdMsg
// searches the maps from the most derived class to the root and hands the first match to
// DispatchCmdMsg, which casts the handler by its signature code and calls it. CCmdUI travels the
// same route as the extra argument, so that an update handler can change a menu item or control
// through it. AfxUpdateMenuCmdUI applies this to a popup item by item, and the wait-cursor methods
// pass to the application's nested count.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  // The root of the map chain: one end entry and no base map, so a search that reaches it stops.
  static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL}};
  static const AFX_MSGMAP messageMap = {NULL, &_messageEntries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Expects a table closed by AfxSig_end. The id range is inclusive at both ends and the first match
// wins, so a single-id entry must stand before a range that covers it.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID) {
  // Notification codes of WM_NOTIFY are negative numbers kept in 16 bits by OnCmdMsg.
  bool bNotify = nMsg == WM_NOTIFY || nMsg == WM_REFLECT_BASE + WM_NOTIFY;
  for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
    if (lpEntry->nMessage != nMsg) continue;
    // NM_CLICK, for instance, is 0xFFFFFFFE in the map but arrives as 0xFFFE; comparing low words
    // makes them equal.
    bool bCodeMatch = bNotify ? LOWORD(lpEntry->nCode) == LOWORD(nCode) : lpEntry->nCode == nCode;
    if (bCodeMatch && nID >= lpEntry->nID && nID <= lpEntry->nLastID) return lpEntry;
  }
  return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg;
  UINT nCodeMatch;
  // Tested first because this code is a marker and not a packed value; splitting it into words
  // would give a meaningless message number.
  if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
    nMsg = WM_COMMAND;
    nCodeMatch = CN_UPDATE_COMMAND_UI;
  } else {
    // The high word is the message and the low word the notification code: 0x004EFFFE is WM_NOTIFY
    // with code 0xFFFE. A high word of 0 stands for WM_COMMAND, so plain control codes need no
    // packing.
    nMsg = HIWORD((UINT)nCode);
    nCodeMatch = LOWORD((UINT)nCode);
    if (nMsg == 0) nMsg = WM_COMMAND;
  }
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
       pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
    const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nCodeMatch, nID);
    if (lpEntry == NULL) continue;
    // With pHandlerInfo the handler is only recorded, not called. DoUpdate uses this to ask
    // whether a command has a handler without running it.
    if (pHandlerInfo != NULL) {
      pHandlerInfo->pTarget = this;
      pHandlerInfo->pmf = lpEntry->pfn;
      return TRUE;
    }
    // The first match decides. If its handler returns FALSE, that result goes back to the caller
    // and the base class maps are not tried.
    return DispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig, NULL);
  }
  return FALSE;
}

// nSig must describe the real type of pfn, since the cast relies on it alone. Handlers without a
// result count as having handled the command; for those with one, FALSE means not handled.
BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                        UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (pHandlerInfo != NULL) {
    pHandlerInfo->pTarget = pTarget;
    pHandlerInfo->pmf = pfn;
    return TRUE;
  }
  AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
  switch (nSig) {
    case AfxSig_vv:
      (pTarget->*_AfxPmsgTo<_AFX_PFN_vv>(pfn))();
      return TRUE;
    case AfxSig_bv:
      return (pTarget->*_AfxPmsgTo<_AFX_PFN_bv>(pfn))();
    case AfxSig_vw:
      (pTarget->*_AfxPmsgTo<_AFX_PFN_vw>(pfn))(nID);
      return TRUE;
    case AfxSig_bw:
      return (pTarget->*_AfxPmsgTo<_AFX_PFN_bw>(pfn))(nID);
    case AfxSig_cmdui: {
      CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
      if (pCmdUI == NULL) return FALSE;
      // Cleared before the call, so an update handler ends the routing unless it sets the flag
      // itself; then FALSE is returned and the caller can try another target.
      pCmdUI->m_bContinueRouting = FALSE;
      (pTarget->*_AfxPmsgTo<_AFX_PFN_cmdui>(pfn))(pCmdUI);
      return !pCmdUI->m_bContinueRouting;
    }
    case AfxSig_vNMHDRpl:
      if (pNotify == NULL) return FALSE;
      (pTarget->*_AfxPmsgTo<_AFX_PFN_vNMHDRpl>(pfn))(pNotify->pNMHDR, pNotify->pResult);
      return TRUE;
    case AfxSig_bNMHDRpl:
      if (pNotify == NULL) return FALSE;
      return (pTarget->*_AfxPmsgTo<_AFX_PFN_bNMHDRpl>(pfn))(pNotify->pNMHDR, pNotify->pResult);
    case AfxSig_vwNMHDRpl:
      if (pNotify == NULL) return FALSE;
      (pTarget->*_AfxPmsgTo<_AFX_PFN_vwNMHDRpl>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
      return TRUE;
    case AfxSig_bwNMHDRpl:
      if (pNotify == NULL) return FALSE;
      return (pTarget->*_AfxPmsgTo<_AFX_PFN_bwNMHDRpl>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
    default:
      return FALSE;
  }
}

void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(1);
  else ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
}

// Without an application there is no count and no saved cursor, so the first End shows the arrow
// even inside nested Begins.
void CCmdTarget::EndWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(-1);
  else ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* pApp = AfxGetApp()) pApp->DoWaitCursor(0);
}

// ---- CCmdUI ----------------------------------------------------------------------------
CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pParentMenu(NULL), m_pOther(NULL), m_nIndexMax(0),
      m_bEnableChanged(FALSE), m_bContinueRouting(FALSE) {}

// Also records that the state was decided, which stops DoUpdate from applying its own default. A
// popup returns before that point.
void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu != NULL) {
    if (m_pSubMenu != NULL) return;  // popups keep their state
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther != NULL) {
    // A control that loses its enabled state must not keep the focus.
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      HWND hWndParent = ::GetParent(m_pOther->m_hWnd);
      if (hWndParent != NULL) ::SendMessageA(hWndParent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

// A menu item knows only checked or not, so 2 shows as checked there, while a button receives the
// value unchanged and can show a third state. Controls that do not report themselves as buttons
// are left alone.
void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu != NULL) {
    if (m_pSubMenu != NULL) return;
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther != NULL) {
    if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  if (m_pMenu != NULL) {
    if (m_pSubMenu != NULL) return;
    MENUITEMINFOA mii;
    ZeroMemory(&mii, sizeof(mii));
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    // The current type and state are read first, so that setting or clearing bits below keeps the
    // others, such as greyed.
    if (!m_pMenu->GetMenuItemInfo(m_nIndex, &mii, TRUE)) return;
    if (bOn) {
      mii.fType |= MFT_RADIOCHECK;
      mii.fState |= MFS_CHECKED;
    } else {
      mii.fState &= ~MFS_CHECKED;
    }
    m_pMenu->SetMenuItemInfo(m_nIndex, &mii, TRUE);
  } else {
    SetCheck(bOn ? 1 : 0);
  }
}

void CCmdUI::SetText(LPCSTR lpszText) {
  if (lpszText == NULL) lpszText = "";
  if (m_pMenu != NULL) {
    if (m_pSubMenu != NULL) return;
    // Only the text changes; check and enable states stay as they are.
    MENUITEMINFOA mii;
    ZeroMemory(&mii, sizeof(mii));
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = const_cast<LPSTR>(lpszText);
    m_pMenu->SetMenuItemInfo(m_nIndex, &mii, TRUE);
  } else if (m_pOther != NULL) {
    CString strOld;
    m_pOther->GetWindowText(strOld);
    // Updates run again at idle time; writing only changed text avoids needless repainting.
    if (strOld != lpszText) m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // separators and popups
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, NULL);
  // No handler called Enable, so the state follows from whether a command handler exists. A
  // command with a handler but no update handler is enabled, and one with neither is greyed. An
  // update handler that only sets a check mark also ends up here.
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info = {NULL, NULL};
    BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    Enable(bHandler);
  }
  return bResult;
}

namespace {
// Position of nID nearest to nIndex in the menu, -1 when the item is gone.
int FindItemNear(CMenu* pMenu, int nCount, int nIndex, UINT nID) {
  for (int k = 0; k < nCount; k++) {
    if (nIndex - k >= 0 && nIndex - k < nCount && pMenu->GetMenuItemID(nIndex - k) == nID) return nIndex - k;
    if (nIndex + k < nCount && pMenu->GetMenuItemID(nIndex + k) == nID) return nIndex + k;
  }
  return -1;
}
}  // namespace

void AFXAPI AfxUpdateMenuCmdUI(CMenu* pPopupMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (pPopupMenu == NULL || pTarget == NULL) return;
  // One object serves the whole menu. Its position, count and id must be set again before each
  // DoUpdate, because Enable, SetCheck and the others address the item by position.
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  int nCount = (int)pPopupMenu->GetMenuItemCount();
  for (int nIndex = 0; nIndex < nCount; nIndex++) {
    UINT nID = pPopupMenu->GetMenuItemID(nIndex);
    if (nID == 0 || nID == (UINT)-1) continue;  // separator or popup
    state.m_nIndex = (UINT)nIndex;
    state.m_nIndexMax = (UINT)nCount;
    state.m_nID = nID;
    state.m_pSubMenu = NULL;
    // System commands are the system's; they are never disabled for lack of a handler.
    state.DoUpdate(pTarget, bDisableIfNoHndler && nID < 0xF000);
    // Counted again after each update, since a handler may insert or delete items, as one that
    // fills in a list of recent files does.
    int nNewCount = (int)pPopupMenu->GetMenuItemCount();
    if (nNewCount != nCount) {
      // The handler changed the menu (invariant 4): go on after the item it ran for;
      // when the item itself went away, after the place it left (re-updating an
      // item already done is harmless, skipping one is not).
      int nPos = FindItemNear(pPopupMenu, nNewCount, nIndex, nID);
      // If three items were inserted before the item at 4, it is now at 7, and the loop goes on at
      // 8.
      if (nPos >= 0) nIndex = nPos;
      else nIndex = (nNewCount < nCount ? nIndex - (nCount - nNewCount) : nIndex);
      // Removing several items near the top can give less than -1; from -1 the increment starts
      // again at position 0.
      if (nIndex < -1) nIndex = -1;
      nCount = nNewCount;
    }
  }
}
