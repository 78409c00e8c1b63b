// AfxMDI.cpp - CMDIFrameWnd (the MDI client, window menu, menu switching, routing to the
// active child) and CMDIChildWnd (the template's shared menu and accelerators).
#include "afxext.h"

// Implements the frame and child halves of an MDI application around the system's MDICLIENT
// window, whose handle the frame keeps in m_hWndMDIClient. The frame sends that window WM_MDI
// messages to create, arrange and find children; a child gets back to its frame through its window
// parents. Commands reach the frame and are offered to the active child before the frame's own
// handlers. The one menu bar is shared: activation puts the child's document or template menu on
// it, and losing the last child restores m_hMenuDefault. LoadFrame must record that default menu
// before a child can replace it.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// ---- CMDIFrameWnd ------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MENUCHAR()
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
  ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
  ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL) {}

// Runs while the base LoadFrame is still creating the window, so m_hMenuDefault is normally NULL
// and the menu is read from the window itself.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  // Without a default menu yet, the window menu is the second-to-last popup of the
  // window's menu.
  CMenu* pMenu = NULL;
  if (m_hMenuDefault == NULL) {
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (hMenu != NULL) {
      int nCount = ::GetMenuItemCount(hMenu);
      // With File, Edit, View, Window and Help there are 5 items, so index 3, Window, is chosen. A
      // bar of fewer than two items gives no popup, and the client is then created without a
      // window list.
      HMENU hPopup = nCount >= 2 ? ::GetSubMenu(hMenu, nCount - 2) : NULL;
      if (hPopup != NULL) pMenu = CMenu::FromHandle(hPopup);
    }
  } else {
    HMENU hPopup = GetWindowMenuPopup(m_hMenuDefault);
    if (hPopup != NULL) pMenu = CMenu::FromHandle(hPopup);
  }
  return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu) {
  CLIENTCREATESTRUCT ccs;
  // GetSafeHmenu accepts a NULL object, so a missing window menu simply becomes a NULL handle
  // here.
  ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
  // The client numbers its children upwards from this ID. These are the IDs that OnCommand passes
  // on to the frame procedure.
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_BORDER | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES;
  // The client starts with zero size and gets its real rectangle from the frame's layout. The
  // AFX_IDW_PANE_FIRST ID makes that layout treat it as the main pane.
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL, dwStyle & ~WS_BORDER, 0, 0, 0, 0, m_hWnd,
                                      (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
  if (m_hWndMDIClient == NULL) return FALSE;
  ::BringWindowToTop(m_hWndMDIClient);
  return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // Taken after the base call, when the window has its menu, and before any child exists to swap
  // it. OnUpdateFrameMenu and OnDestroy rely on this handle to restore the frame's own menu.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  // The MDI client lists the children in the window menu of the default menu.
  if (m_hMenuDefault != NULL)
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)m_hMenuDefault, (LPARAM)GetWindowMenuPopup(m_hMenuDefault));
  return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  // The popup holding a window command, searched from the right.
  if (hMenuBar == NULL) return NULL;
  int nItems = ::GetMenuItemCount(hMenuBar);
  for (int iItem = nItems - 1; iItem >= 0; iItem--) {
    HMENU hMenuPop = ::GetSubMenu(hMenuBar, iItem);
    if (hMenuPop == NULL) continue;
    int nItems2 = ::GetMenuItemCount(hMenuPop);
    for (int iItem2 = 0; iItem2 < nItems2; iItem2++) {
      // Separators give 0 and items opening a submenu give (UINT)-1, so neither can match the
      // range. Only direct items of a popup are tested; nested popups are not searched.
      UINT nID = ::GetMenuItemID(hMenuPop, iItem2);
      if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST) return hMenuPop;
    }
  }
  return NULL;
}

// Asks the client each time instead of caching the child, so the answer follows every activation.
// Returns NULL before the client exists, with no child open, or when the active window has no
// permanent CMDIChildWnd object; callers must test for it.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  BOOL bMaximized = FALSE;
  HWND hWnd = m_hWndMDIClient != NULL ? (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized) : NULL;
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  CMDIChildWnd* pChild = pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(pWnd) : NULL;
  // The flag is written even when there is no child, as FALSE, so callers need not initialise it.
  if (pbMaximized != NULL) *pbMaximized = pChild != NULL && bMaximized;
  return pChild;
}

// Returns the menu that was on the frame before. The bar is not redrawn here, so a caller changing
// the visible menu has to call DrawMenuBar afterwards.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  return CMenu::FromHandle((HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrameMenu->GetSafeHmenu(),
                                                 (LPARAM)pWindowMenu->GetSafeHmenu()));
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
  CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
  // A class that creates something other than an MDI child is rejected and its object freed;
  // deleting NULL is harmless.
  if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
    delete pObject;
    return NULL;
  }
  CMDIChildWnd* pFrame = static_cast<CMDIChildWnd*>(pObject);
  // The handles go in before LoadFrame, because no creation context is passed below and LoadFrame
  // then has no template to take a menu and accelerators from.
  pFrame->SetHandles(hMenu, hAccel);
  // A failed creation can run PostNcDestroy, where a frame object normally deletes itself, so
  // pFrame is not touched again on this path.
  if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this)) return NULL;
  pFrame->InitialUpdateFrame(NULL, TRUE);
  return pFrame;
}

// Never returns NULL: without an active child the frame itself is the active frame.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* pActive = MDIGetActive();
  return pActive != NULL ? static_cast<CFrameWnd*>(pActive) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (m_hWnd == NULL || (GetStyle() & FWS_ADDTOTITLE) == 0) return;
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pActiveChild = MDIGetActive(&bMaximized);
  CDocument* pDocument = GetActiveDocument();
  // The frame's own active document is preferred, and the child's is the fallback. With neither,
  // the code below uses the child's window title.
  if (bAddToTitle && pActiveChild != NULL && !bMaximized &&
      (pDocument != NULL || (pDocument = pActiveChild->GetActiveDocument()) != NULL)) {
    UpdateFrameTitleForDocument(pDocument->GetTitle());
    return;
  }
  // A maximised child shows its own title through the MDI frame procedure.
  CString strTitle;
  if (pActiveChild != NULL && !bMaximized) strTitle = pActiveChild->GetTitle();
  UpdateFrameTitleForDocument(strTitle.IsEmpty() ? NULL : (LPCSTR)strTitle);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive != NULL) {
    // The child chooses between its document's menu and its shared one. If it has neither, the bar
    // keeps the menu it is showing.
    pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
  } else {
    if (hMenuAlt == NULL) hMenuAlt = m_hMenuDefault;
    if (hMenuAlt != NULL)
      ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
  }
  DrawMenuBar();
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
  // The active child's accelerators (its template's) come before the frame's.
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive != NULL && pActive->m_hAccelTable != NULL) return pActive->m_hAccelTable;
  return CFrameWnd::GetDefaultAccelerator();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CMDIChildWnd* pActive = MDIGetActive();
  // The first handler to return TRUE ends the routing, so a child, its view or its document can
  // override a command that the frame also handles.
  if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Routing offers the command to the active child first (OnCmdMsg).
  if (CFrameWnd::OnCommand(wParam, lParam)) return TRUE;
  // Commands of the window list (the MDI children) belong to the frame procedure.
  UINT nID = LOWORD(wParam);
  // A zero lParam means a menu or accelerator, not a control. The mask accepts 0xF000 to 0xFFFF:
  // 0xFF01 gives 0xF000 and passes, while 0xE130 gives 0xE000 and is left unhandled. System
  // commands such as SC_CLOSE (0xF060) from a maximised child's menu also fall in this range.
  if (lParam == 0 && (nID & 0xF000) == 0xF000) {
    DefWindowProc(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

// The base class sees the message first, so a key it consumes never reaches the MDI system keys.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  // The MDI system keys (Ctrl+F4, Ctrl+F6) of the active child.
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
    if (MDIGetActive() != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  }
  return FALSE;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // DefFrameProc takes the client handle as well, because it handles window list choices and
  // maximised children. Plain DefWindowProc would lose that behaviour. The constructor sets the
  // handle to NULL for messages that arrive before the client is created.
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnDestroy() {
  // The default menu goes back before the window (shared menus stay with templates).
  HMENU hMenuCurrent = ::GetMenu(m_hWnd);
  // Windows destroys the menu attached to a window along with the window. Leaving a template's
  // menu on the bar would destroy it while the template still holds the handle.
  if (hMenuCurrent != NULL && hMenuCurrent != m_hMenuDefault && m_hMenuDefault != NULL)
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)m_hMenuDefault, 0);
  CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
  // The frame lays out its bars and client; the MDI frame procedure must not size the
  // client to the whole frame.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Default leads to DefFrameProc, which opens the active child's system menu on Alt+minus.
LRESULT CMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) { return Default(); }

LRESULT CMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive != NULL && pActive->SendMessage(WM_COMMANDHELP, wParam, lParam)) return TRUE;
  return CFrameWnd::OnCommandHelp(wParam, lParam);
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  // A menu change of the active child shows on the menu bar.
  if (m_nIdleFlags & idleMenu) {
    // Cleared before the update, so a request raised during the update stays set for the next idle
    // pass.
    m_nIdleFlags &= ~idleMenu;
    OnUpdateFrameMenu(NULL);
  }
  return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != NULL); }

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  UINT msg;
  // Stays 0 for arrange and cascade; only the two tile commands need a direction.
  UINT wParam = 0;
  switch (nID) {
    case ID_WINDOW_ARRANGE: msg = WM_MDIICONARRANGE; break;
    case ID_WINDOW_CASCADE: msg = WM_MDICASCADE; break;
    case ID_WINDOW_TILE_HORZ: wParam = MDITILE_HORIZONTAL; msg = WM_MDITILE; break;
    case ID_WINDOW_TILE_VERT: wParam = MDITILE_VERTICAL; msg = WM_MDITILE; break;
    // FALSE tells the extended command map that the ID was not handled, so routing goes on to
    // other handlers.
    default: return FALSE;
  }
  ::SendMessageA(m_hWndMDIClient, msg, wParam, 0);
  return TRUE;
}

void CMDIFrameWnd::OnWindowNew() {
  // Another frame on the active document, from its template.
  CMDIChildWnd* pActiveChild = MDIGetActive();
  CDocument* pDocument = pActiveChild != NULL ? pActiveChild->GetActiveDocument() : NULL;
  if (pDocument == NULL) return;
  CDocTemplate* pTemplate = pDocument->GetDocTemplate();
  if (pTemplate == NULL) return;
  // The active child is passed as the frame to model the new one on. Creation and
  // InitialUpdateFrame are a pair: the new views get their first update only from the second call.
  CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
  if (pFrame == NULL) return;
  pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

void CMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // The MDI client stands for the pane; the children's menus stay with them.
  CFrameWnd::OnSetPreviewMode(bPreview, pState);
}

// ---- CMDIChildWnd ---------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_NCACTIVATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(NULL), m_bSharedAccel(FALSE) {}

// The child's direct parent is the MDI client, so the frame is two steps up. Gives NULL when that
// window is not a CMDIFrameWnd object, and callers have to check.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND hWndMDIClient = ::GetParent(m_hWnd);
  CWnd* pWnd = CWnd::FromHandlePermanent(::GetParent(hWndMDIClient));
  return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pWnd) : NULL;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (pParentWnd == NULL) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == NULL || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
    pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
  }
  CREATESTRUCTA cs;
  ZeroMemory(&cs, sizeof(cs));
  // The window is created hidden and unmaximised, whatever the caller asked for. The original
  // dwStyle is examined again at the end to show it.
  cs.style = (LONG)(dwStyle & ~(WS_MAXIMIZE | WS_VISIBLE));
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = pContext;
  // After PostNcDestroy the object may have deleted itself, so the function returns without
  // touching a member.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = lpszWindowName;
  MDICREATESTRUCTA mcs;
  mcs.szClass = cs.lpszClass;
  mcs.szTitle = cs.lpszName;
  mcs.hOwner = cs.hInstance;
  mcs.x = cs.x;
  mcs.y = cs.y;
  mcs.cx = cs.cx;
  mcs.cy = cs.cy;
  // Masked a second time because PreCreateWindow may have changed the style.
  mcs.style = (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
  // Travels through the client to OnCreate, which unpacks the context from this field.
  mcs.lParam = (LPARAM)cs.lpCreateParams;
  // The client creates the window inside the SendMessage below. The hook attaches this object to
  // the new handle in time for WM_CREATE to reach its handlers.
  AfxHookWindowCreate(this);
  HWND hWnd = (HWND)::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
  // A FALSE result means the hook never met a window, so no destroy message will come and the
  // cleanup has to be started here. If the hook did run but hWnd is NULL, creation was abandoned
  // later and the window's own destruction has done the cleanup.
  if (!AfxUnhookWindowCreate()) {
    PostNcDestroy();
    return FALSE;
  }
  if (hWnd == NULL) return FALSE;
  // Shown (maximised when asked) only now that it exists completely.
  if (dwStyle & WS_VISIBLE) {
    ::BringWindowToTop(hWnd);
    ShowWindow((dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // Activation follows showing, and the menu refresh comes last so that the window list includes
    // the now visible child.
    pParentWnd->MDIActivate(this);
    ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  // The template's shared menu and accelerators are the child's.
  if (pContext != NULL && pContext->m_pNewDocTemplate != NULL &&
      pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
    CMultiDocTemplate* pTemplate = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
    // Handles already set, for example by SetHandles, win over the template's.
    if (m_hMenuShared == NULL) m_hMenuShared = pTemplate->m_hMenuShared;
    if (m_hAccelTable == NULL) m_hAccelTable = pTemplate->m_hAccelTable;
    // Tells OnDestroy to drop the accelerator handle rather than leave it to the base class.
    m_bSharedAccel = TRUE;
  }
  CString strFull;
  if (strFull.LoadString(nIDResource)) {
    // The title is the part before the first newline: "Chart\nData" gives "Chart", and a string
    // starting with a newline gives an empty title.
    int nEnd = strFull.Find('\n');
    m_strTitle = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
  }
  LPCSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
  CMDIFrameWnd* pMDIFrame = NULL;
  if (pParentWnd != NULL && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
    pMDIFrame = static_cast<CMDIFrameWnd*>(pParentWnd);
  // A separate copy is needed because Create assigns its name argument to m_strTitle, and would
  // otherwise read from the string it is replacing.
  CString strTitle = m_strTitle;
  if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pMDIFrame, pContext)) return FALSE;
  // With a context, the caller that supplied it sends the initial update, as OnWindowNew does
  // through the template. Without one, the views are told here.
  if (pContext == NULL) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // The context comes inside the MDI creation record.
  MDICREATESTRUCTA* lpmcs = (MDICREATESTRUCTA*)lpcs->lpCreateParams;
  CCreateContext* pContext = lpmcs != NULL ? (CCreateContext*)lpmcs->lParam : NULL;
  return OnCreateHelper(lpcs, pContext);
}

void CMDIChildWnd::OnDestroy() {
  // The shared accelerators belong to the template.
  if (m_bSharedAccel) m_hAccelTable = NULL;
  CFrameWnd::OnDestroy();
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (m_hWnd == NULL) return FALSE;
  // An MDI child is destroyed through its client, which activates the next child.
  HWND hWndClient = GetMDIClient();
  if (hWndClient != NULL && ::IsWindow(hWndClient)) {
    // The object may be gone once this returns, so nothing after it uses a member.
    MDIDestroy();
    return TRUE;
  }
  return CWnd::DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  // Visibility and the active child are both read before the base call, which can change them.
  BOOL bVisibleThen = (GetStyle() & WS_VISIBLE) != 0;
  CMDIFrameWnd* pFrameWnd = GetMDIFrame();
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pActiveFrame = pFrameWnd != NULL ? pFrameWnd->MDIGetActive(&bMaximized) : NULL;
  // A new child of a maximised set opens maximised.
  if (nCmdShow == -1 && !bVisibleThen && bMaximized && pActiveFrame != NULL && pActiveFrame != this)
    nCmdShow = SW_SHOWMAXIMIZED;
  CFrameWnd::ActivateFrame(nCmdShow);
  if (pFrameWnd != NULL) {
    if (pActiveFrame != this) pFrameWnd->MDIActivate(this);
    // Only a child that was hidden before needs the window list rebuilt.
    if (!bVisibleThen) ::SendMessageA(pFrameWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  // The frame is updated first and regardless of this child's FWS_ADDTOTITLE style, which governs
  // only the child's own caption.
  if (pFrame != NULL) pFrame->OnUpdateFrameTitle(bAddToTitle);
  if (m_hWnd == NULL || (GetStyle() & FWS_ADDTOTITLE) == 0) return;
  CDocument* pDocument = GetActiveDocument();
  CString strText;
  if (bAddToTitle && pDocument != NULL) {
    strText = pDocument->GetTitle();
    // A document titled "Report" shown in window 2 becomes "Report:2". Zero leaves the bare title.
    if (m_nWindow > 0) {
      CString strNum;
      strNum.Format(":%d", m_nWindow);
      strText += strNum;
    }
  } else {
    strText = m_strTitle;
  }
  CString strOld;
  GetWindowText(strOld);
  // Setting the text only on a change avoids needless caption repaints.
  if (strOld != strText) SetWindowText(strText);
}

// Menu choice on activation runs from the explicit hMenuAlt, through the document's default menu,
// to m_hMenuShared. On deactivation in favour of another child nothing is sent, since that child
// installs its own menu. The bar is not redrawn here; OnMDIActivate and the frame's
// OnUpdateFrameMenu do that.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame == NULL) return;
  if (hMenuAlt == NULL && bActivate) {
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL) hMenuAlt = pDoc->GetDefaultMenu();
  }
  if (hMenuAlt == NULL) hMenuAlt = m_hMenuShared;
  if (hMenuAlt != NULL && bActivate) {
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)pFrame->GetWindowMenuPopup(hMenuAlt));
  } else if (!bActivate && pActivateWnd == NULL) {
    // The last child went: the frame's own menu again.
    HMENU hMenuDefault = pFrame->m_hMenuDefault;
    if (hMenuDefault != NULL)
      ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuDefault,
                     (LPARAM)pFrame->GetWindowMenuPopup(hMenuDefault));
  }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  // The default MDI child procedure runs first, so the activation is processed before views and
  // menus react to it.
  Default();
  CMDIFrameWnd* pFrame = GetMDIFrame();
  // The views learn about the change; the frame's menu and caption follow the child.
  CView* pView = GetActiveView();
  if (pView != NULL) {
    if (bActivate) pView->OnActivateView(TRUE, pView, pView);
    else pView->OnActivateView(FALSE, pView, pView);
  }
  // Moving from child A to child B sends this message to both. A skips the menu because
  // pActivateWnd is B, and B then sets it once.
  if (bActivate || pActivateWnd == NULL) OnUpdateFrameMenu(bActivate, pActivateWnd, NULL);
  if (pFrame != NULL) {
    pFrame->DrawMenuBar();
    pFrame->OnUpdateFrameTitle(TRUE);
  }
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = (int)Default();
  // A refusal to activate is respected, and the child is then not made active.
  if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
  // A click into an inactive child makes it the active one.
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame != NULL && pFrame->MDIGetActive() != this) MDIActivate();
  return nResult;
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) { Default(); }

BOOL CMDIChildWnd::OnNcActivate(BOOL bActive) { return (BOOL)Default(); }

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  // The child's accelerators act on the MDI frame (where commands are routed from).
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The resulting WM_COMMAND goes to the frame, whose OnCmdMsg offers it back to the active
    // child. Without a frame or a matching key the message continues normally.
    if (pFrame != NULL && ::TranslateAcceleratorA(pFrame->m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  }
  return FALSE;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // DefMDIChildProc handles the child side of maximising, activation and system keys, so unhandled
  // messages must end here rather than in DefWindowProc.
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

// A child borrows the message bar of its MDI frame, and gets NULL when it has no such frame.
CWnd* CMDIChildWnd::GetMessageBar() {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  return pFrame != NULL ? pFrame->GetMessageBar() : NULL;
}

BOOL CMDIChildWnd::UpdateClientEdge(LPRECT) { return FALSE; }
