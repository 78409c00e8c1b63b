// AfxFrameWnd.cpp - CFrameWnd: creation, views, titles and menus, command routing,
// layout, status line and activation. Closing and help mode are in AfxFrameClose.cpp,
// docking in AfxFrameDock.cpp.
#include "afxext.h"

// Carries a frame window from creation through layout, command routing and activation. LoadFrame
// collects what one resource id offers and creates the window; during WM_CREATE the creation
// context yields the view, and InitialUpdateFrame later activates, initialises and shows it. Bars
// and view share the client area through one deferred positioning pass. Layout, title, menu and
// show requests can wait in m_nIdleFlags and m_nShowDelay until the idle pass. Activation and
// modal state are handed on to the floating windows that the top-level frame owns.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Pairs each dock bar's child id with its style. The order of the rows is also the order in which
// the docking code tries the sides.
const DWORD CFrameWnd::dwDockBarMap[4][2] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

// OnBarCheck uses an EX entry because its return value decides whether routing goes on. Both tool
// tip notifications share one handler, which tells them apart by their code.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_NCACTIVATE()
  ON_WM_ENABLE()
  ON_WM_INITMENU()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ENTERIDLE()
  ON_WM_SYSCOMMAND()
  ON_WM_QUERYENDSESSION()
  ON_WM_ENDSESSION()
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELPPROMPTADDR, OnHelpPromptAddr)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_ACTIVATETOPLEVEL, OnActivateTopLevel)
  ON_MESSAGE(WM_EXITHELPMODE, OnExitHelpModeMsg)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
  ON_UPDATE_COMMAND_UI(ID_CONTEXT_HELP, OnUpdateContextHelp)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_EXT, ID_INDICATOR_KANA, OnUpdateKeyIndicator)
  ON_COMMAND_EX_RANGE(AFX_ID_VIEW_BARS_FIRST, AFX_ID_VIEW_BARS_LAST, OnBarCheck)
  ON_UPDATE_COMMAND_UI_RANGE(AFX_ID_VIEW_BARS_FIRST, AFX_ID_VIEW_BARS_LAST, OnUpdateControlBarMenu)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_nWindow(-1), m_hMenuDefault(NULL), m_hAccelTable(NULL), m_dwPromptContext(0),
      m_bHelpMode(FALSE), m_pNextFrameWnd(NULL), m_rectBorder(0, 0, 0, 0), m_nShowDelay(-1), m_nIDHelp(0),
      m_nIDTracking(0), m_nIDLastMessage(0), m_pViewActive(NULL), m_lpfnCloseProc(NULL), m_cModalStack(0),
      m_hMenuAlt(NULL), m_bInRecalcLayout(FALSE), m_pFloatingFrameClass(NULL), m_nIdleFlags(0),
      m_phWndDisable(NULL) {}

CFrameWnd::~CFrameWnd() {
  // Bars outlive nothing of the frame: they only forget their dock site (invariant 1).
  while (!m_listControlBars.IsEmpty()) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.RemoveHead());
    pBar->m_pDockSite = NULL;
  }
  if (m_hAccelTable != NULL) ::DestroyAcceleratorTable(m_hAccelTable);
  // Still set when the frame goes away inside a modal state; otherwise NULL, for which delete[]
  // does nothing.
  delete[] m_phWndDisable;
}

// No member may be touched once this has run, so a caller must treat the frame as gone after
// DestroyWindow.
void CFrameWnd::PostNcDestroy() {
  // Frames are always on the heap and go with their window.
  delete this;
}

// ---- creation ---------------------------------------------------------------------------------
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!AfxDefaultWndClass(cs, "AfxFrameOrView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, (HBRUSH)(COLOR_WINDOW + 1))) return FALSE;
  // The document name comes first in the caption of a top-level frame.
  if ((cs.style & FWS_ADDTOTITLE) && !(cs.style & WS_CHILD)) cs.style |= FWS_PREFIXTITLE;
  return TRUE;
}

// Finds or registers a window class that carries the icon of this resource id. NULL means that
// there is no icon, the table is full or registration failed; LoadFrame passes it on as the class
// name, so the frame is still created, without its own icon class.
LPCSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource) {
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_GROUP_ICON);
  HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
  if (hIcon == NULL) return NULL;
  // One class per icon; the name stays valid for the module's life.
  static char s_szNames[32][40];
  // The id at index i belongs to the name at index i. The count grows only after a successful
  // registration, so a failed id leaves no entry and is tried again next time.
  static UINT s_nIDs[32];
  static int s_nCount = 0;
  for (int i = 0; i < s_nCount; i++)
    if (s_nIDs[i] == nIDResource) return s_szNames[i];
  // With 32 ids recorded, a further new id gets NULL, while the known ones are still found by the
  // loop above.
  if (s_nCount == 32) return NULL;
  char* pszName = s_szNames[s_nCount];
  // The longest result is 15 characters of prefix and 10 digits plus the terminator, 26 bytes of
  // the 40.
  wsprintfA(pszName, "AfxFrameOrView:%u", nIDResource);
  WNDCLASSA wndcls;
  ZeroMemory(&wndcls, sizeof(wndcls));
  wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wndcls.lpfnWndProc = ::DefWindowProcA;
  wndcls.hInstance = AfxGetInstanceHandle();
  wndcls.hIcon = hIcon;
  wndcls.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  // Windows reads a small brush value as a system colour plus 1; without the 1, colour 0 would
  // look like no brush at all.
  wndcls.hbrBackground = (dwDefaultStyle & WS_CHILD) ? (HBRUSH)(COLOR_WINDOW + 1) : (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wndcls.lpszClassName = pszName;
  if (!AfxRegisterClass(&wndcls)) return NULL;
  s_nIDs[s_nCount++] = nIDResource;
  return pszName;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = NULL;
  if (lpszMenuName != NULL) {
    HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, (LPCSTR)RT_MENU);
    hMenu = ::LoadMenuA(hInst, lpszMenuName);
  }
  m_strTitle = lpszWindowName;
  // With rectDefault the width is 0 minus CW_USEDEFAULT, which in 32 bits wraps round to
  // CW_USEDEFAULT (0x80000000) again. The height does the same, so position and size are both left
  // to the system.
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext)) {
    // Only the local menu handle is used after a failure, because the frame may already have
    // deleted itself in PostNcDestroy.
    if (hMenu != NULL) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

// Uses one id for the help context, title string, icon class, menu and accelerators. When it
// returns FALSE the frame may be deleted already, so the caller must not use or delete it.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString strFull;
  if (strFull.LoadString(nIDResource)) {
    // The title is the first field: "Editor\nSheet\nText" gives "Editor", and a string without a
    // line break is taken whole.
    int nEnd = strFull.Find('\n');
    m_strTitle = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
  }
  LPCSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
  // The menu of the same id when there is one (a frame without one is allowed).
  LPCSTR lpszMenu = NULL;
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_MENU);
  if (::FindResourceA(hInst, MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_MENU) != NULL)
    lpszMenu = MAKEINTRESOURCEA(nIDResource);
  // Create assigns its window name to m_strTitle, so it gets a copy and not a pointer into that
  // same string.
  CString strTitle = m_strTitle;
  if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0L, pContext)) return FALSE;
  // Remembered as the menu to return to when no document supplies its own (OnUpdateFrameMenu).
  m_hMenuDefault = ::GetMenu(m_hWnd);
  if (m_hAccelTable == NULL) m_hAccelTable = AfxLoadAccelTable(nIDResource);
  // With a context the initial update is left to InitialUpdateFrame, so that the views do not
  // start before their document is ready.
  if (pContext == NULL) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams);
}

// The client has to exist before the first layout, which gives it its size. A result of -1 makes
// the system abandon the window. The idle prompt is posted, so it arrives after creation has
// finished.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (Default() == -1) return -1;
  if (!OnCreateClient(lpcs, pContext)) return -1;
  // The idle prompt once the frame is up; the first layout now.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext != NULL && pContext->m_pNewViewClass != NULL) {
    // This id marks the view as the window that gets the space left by the bars, and
    // InitialUpdateFrame finds the view by it.
    if (CreateView(pContext, AFX_IDW_PANE_FIRST) == NULL) return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  // Needs a context with a view class. The class may be any window class, not just a view, and the
  // context is passed on so that the new window can join its document.
  if (pContext == NULL || pContext->m_pNewViewClass == NULL) return NULL;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
    delete pObject;
    return NULL;
  }
  CWnd* pView = static_cast<CWnd*>(pObject);
  // A view that fails to create deletes itself (PostNcDestroy).
  if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return NULL;
  return pView;
}

// ---- views and documents ------------------------------------------------------------------------
CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView != NULL ? pView->GetDocument() : NULL;
}

// No view is active while the old one is told that it loses activation, and the new one is stored
// before it is told, so a callback that asks the frame sees a matching state. Setting the same
// view again notifies nobody.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = NULL;
  if (bNotify && pViewOld != NULL) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  m_pViewActive = pViewNew;
  if (bNotify && pViewNew != NULL) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 lets the frame choose: hidden gives a normal show, minimised gives a restore. A frame that
  // is already visible keeps -1 and is neither shown nor raised.
  if (nCmdShow == -1) {
    if (!IsWindowVisible()) nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic()) nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) BringWindowToTop();
  }
}

// Finishes a frame once its document is ready. pView is set only when no view was active before,
// so an existing active view gets no second round of activation calls.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = NULL;
  if (GetActiveView() == NULL) {
    CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      // Made active without notice; OnActivateView follows below, after the frame has been shown.
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    // Comes before the frame is shown, so the views are initialised when they first paint.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (pView != NULL) pView->OnActivateFrame(WA_INACTIVE, this);
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
      // The show state the program was started with applies to the first main frame; afterwards -1
      // lets ActivateFrame decide.
      nCmdShow = pApp->m_nCmdShow;
      pApp->m_nCmdShow = -1;  // only the first time
    }
    ActivateFrame(nCmdShow);
    if (pView != NULL) pView->OnActivateView(TRUE, pView, pView);
  }
  // Window numbers must be settled before the title is built, because the caption contains them.
  if (pDoc != NULL) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (m_hWnd == NULL || (GetStyle() & FWS_ADDTOTITLE) == 0) return;
  CDocument* pDoc = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && pDoc != NULL ? (LPCSTR)pDoc->GetTitle() : NULL);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
  CString strText;
  CString strDoc;
  if (lpszDocName != NULL) {
    strDoc = lpszDocName;
    // Neither the initial -1 nor 0, the number of a sole frame, is shown. For document "Sheet1",
    // window 2 and title "Editor" the caption is "Sheet1:2 - Editor" with the prefix style and
    // "Editor - Sheet1:2" without it.
    if (m_nWindow > 0) {
      CString strNum;
      strNum.Format(":%d", m_nWindow);
      strDoc += strNum;
    }
  }
  if (lpszDocName == NULL) strText = m_strTitle;
  else if (m_strTitle.IsEmpty()) strText = strDoc;
  else if (GetStyle() & FWS_PREFIXTITLE) strText = strDoc + " - " + m_strTitle;
  else strText = m_strTitle + " - " + strDoc;
  // Unchanged text is not set again (no caption flicker).
  CString strOld;
  GetWindowText(strOld);
  if (strOld != strText) SetWindowText(strText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  // The order of choice is the caller's menu, the document's, then the frame's default. SetMenu
  // does not destroy the menu it replaces, so shared menus survive the switch.
  if (hMenuAlt == NULL) {
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != NULL) hMenuAlt = pDoc->GetDefaultMenu();
    if (hMenuAlt == NULL) hMenuAlt = m_hMenuDefault;
  }
  if (::GetMenu(m_hWnd) != hMenuAlt && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, hMenuAlt);
}

HACCEL CFrameWnd::GetDefaultAccelerator() {
  HACCEL hAccel = m_hAccelTable;
  CDocument* pDoc = GetActiveDocument();
  if (pDoc != NULL) {
    // The document's table replaces the frame's table and is not added to it: keys found only in
    // the frame's table do nothing while it is in use.
    HACCEL hDocAccel = pDoc->GetDefaultAccelerator();
    if (hDocAccel != NULL) hAccel = hDocAccel;
  }
  return hAccel;
}

// ---- command routing ------------------------------------------------------------------------------
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // Routing can nest, so the previous frame is kept and put back on both ways out; after an
  // exception the thread would otherwise go on pointing to this frame.
  CFrameWnd* pOldRoutingFrame = pState->m_pRoutingFrame;
  pState->m_pRoutingFrame = this;
  BOOL bHandled = FALSE;
  try {
    CView* pView = GetActiveView();
    // The first taker wins: active view, this frame, the application, then the document manager. A
    // view can therefore override a command that the frame also handles.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) bHandled = TRUE;
    else if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) bHandled = TRUE;
    else if (CWinApp* pApp = AfxGetApp(); pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      bHandled = TRUE;
    else if (AfxGetDocManager()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
      bHandled = TRUE;
  } catch (...) {
    pState->m_pRoutingFrame = pOldRoutingFrame;
    throw;
  }
  pState->m_pRoutingFrame = pOldRoutingFrame;
  return bHandled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND hWndCtrl = (HWND)lParam;
  UINT nID = LOWORD(wParam);
  // In help mode a command asks for its help instead of running.
  if (m_bHelpMode && hWndCtrl == NULL && nID != ID_CONTEXT_HELP && nID != ID_HELP && nID != ID_DEFAULT_HELP) {
    // Command 100 becomes help context 0x10064. The help commands are exempt above; without that,
    // the ID_DEFAULT_HELP sent here would come straight back to this branch.
    if (!SendMessage(WM_COMMANDHELP, 0, 0x10000 + nID)) SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Esc leaves help mode; accelerators of the frame (or its document) come next.
    if (m_bHelpMode && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
      ExitHelpMode();
      return TRUE;
    }
    HACCEL hAccel = GetDefaultAccelerator();
    if (hAccel != NULL && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg)) return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- layout ----------------------------------------------------------------------------------------
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
  HWND hWndParent = ::GetParent(hWnd);
  CRect rectOld;
  ::GetWindowRect(hWnd, rectOld);
  ::MapWindowPoints(NULL, hWndParent, (LPPOINT)(LPRECT)rectOld, 2);
  // Both rectangles are in the parent's client coordinates here, so an equal one means there is
  // nothing to move or repaint.
  if (rectOld == *lpRect) return;
  if (lpLayout != NULL && lpLayout->hDWP != NULL)
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, NULL, lpRect->left, lpRect->top,
                                      lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                      SWP_NOACTIVATE | SWP_NOZORDER);
  else
    ::SetWindowPos(hWnd, NULL, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   SWP_NOACTIVATE | SWP_NOZORDER);
}

// The layout rectangle starts as the client area and each bar cuts its strip from it through
// WM_SIZEPARENT. In a 400 by 300 area, a bar taking 28 at the top and one taking 20 at the bottom
// leave 0,28 to 400,280 for the left-over window.
void AFXAPI AfxRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag,
                              LPRECT lpRectParam, LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout;
  layout.bStretch = bStretch;
  layout.sizeTotal.cx = layout.sizeTotal.cy = 0;
  if (lpRectClient != NULL) layout.rect = *lpRectClient;
  else pParent->GetClientRect(&layout.rect);
  // A query has no deferral handle, since it is to measure and not to move.
  layout.hDWP = nFlag != AFX_REPOS_QUERY ? ::BeginDeferWindowPos(8) : NULL;
  HWND hWndLeftOver = NULL;
  // Children in z-order: the first bar takes its strip first.
  for (HWND hWndChild = ::GetTopWindow(pParent->m_hWnd); hWndChild != NULL;
       hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
    if (nIDC == nIDLeftOver) {
      hWndLeftOver = hWndChild;
    } else if (nIDC >= nIDFirst && nIDC <= nIDLast && CWnd::FromHandlePermanent(hWndChild) != NULL) {
      ::SendMessageA(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
  }
  if (nFlag == AFX_REPOS_QUERY) {
    if (lpRectParam != NULL) {
      // Stretched bars report the rectangle that is left; unstretched ones report the total size
      // they need, starting at 0,0.
      if (bStretch) *lpRectParam = layout.rect;
      else ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
    }
    return;
  }
  if (nIDLeftOver != 0 && hWndLeftOver != NULL) {
    // Here the parameter holds four border widths, not a rectangle: a left of 5 moves the left
    // edge in by 5, and a right of 5 does the same on the other side.
    if (nFlag == AFX_REPOS_EXTRA && lpRectParam != NULL) {
      layout.rect.left += lpRectParam->left;
      layout.rect.top += lpRectParam->top;
      layout.rect.right -= lpRectParam->right;
      layout.rect.bottom -= lpRectParam->bottom;
    }
    // Bars and borders can use up more than there is. The left-over window then shrinks to zero
    // size, never to a negative one.
    if (layout.rect.right < layout.rect.left) layout.rect.right = layout.rect.left;
    if (layout.rect.bottom < layout.rect.top) layout.rect.bottom = layout.rect.top;
    AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
  }
  // The collected moves take effect together, so the bars and the view do not visibly overlap on
  // the way.
  if (layout.hDWP != NULL) ::EndDeferWindowPos(layout.hDWP);
}

void CFrameWnd::RecalcLayout(BOOL bNotify) {
  // Positioning can send WM_SIZE to this frame, and OnSize calls back here; the nested call has to
  // return at once.
  if (m_bInRecalcLayout || m_hWnd == NULL) return;  // invariant 2
  m_bInRecalcLayout = TRUE;
  try {
    if (GetStyle() & FWS_SNAPTOBARS) {
      // A floating frame takes the size its bars ask for.
      CRect rect(0, 0, 32767, 32767);
      // The first pass measures in a practically unlimited area and returns 0,0 to the needed
      // size; the second places the bars within that size. CalcWindowRect then adds caption and
      // borders to get the outer size.
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rect, &rect, FALSE);
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_EXTRA, &m_rectBorder, &rect, TRUE);
      CalcWindowRect(&rect);
      SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    } else {
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_EXTRA, &m_rectBorder);
    }
  } catch (...) {
    // Left set, the flag would make every later layout return at once.
    m_bInRecalcLayout = FALSE;
    throw;
  }
  m_bInRecalcLayout = FALSE;
  // The layout just done also settles a queued one. A queued notification is dropped only if this
  // call asked for it.
  m_nIdleFlags &= ~(idleLayout | (bNotify ? idleNotify : 0));
}

// Only sets bits, so any number of requests before the next idle pass lead to one layout.
void CFrameWnd::DelayRecalcLayout(BOOL bNotify) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }

// Reserves space for a border around the view. For borderSet the result tells whether the space
// changed, and the caller has to lay out again: the same rectangle set twice gives TRUE, then
// FALSE. NULL gives the space back.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  CRect border, request;
  switch (nBorderCmd) {
    case borderGet:
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, lpRectBorder);
      return TRUE;
    case borderRequest:
      return TRUE;
    case borderSet:
      if (lpRectBorder == NULL) {
        if (!m_rectBorder.IsRectNull()) {
          m_rectBorder.SetRectEmpty();
          return TRUE;
        }
        return FALSE;
      }
      if (!::EqualRect(m_rectBorder, lpRectBorder)) {
        m_rectBorder.CopyRect(lpRectBorder);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised frame has no useful client area, and a layout would squeeze its bars and view.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // A view fills the client area: nothing to erase beneath it.
  if (m_pViewActive != NULL) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL) m_pViewActive->SetFocus();
  else Default();
}

// ---- idle processing -------------------------------------------------------------------------------
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (m_nIdleFlags & (idleLayout | idleNotify)) {
    if (m_nIdleFlags & idleLayout) RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleNotify) NotifyFloatingWindows(FS_SYNCACTIVE);
    UpdateWindow();
  }
  if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
  if (m_nIdleFlags & idleMenu) OnUpdateFrameMenu(NULL);
  m_nIdleFlags = 0;
  if (m_nShowDelay >= 0) {
    int nShow = m_nShowDelay;
    // Reset before the call, so that code run by ShowWindow sees no request pending.
    m_nShowDelay = -1;
    ShowWindow(nShow);
  }
  // The floating frames of this frame's bars are popups, outside the descendants that
  // idle processing reaches: they get their idle update (and delayed show) from here.
  if (!(GetStyle() & WS_CHILD)) {
    // The frames are collected first, because the updates sent below can change the list of bars.
    CPtrArray frames;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      if (pBar->m_hWnd == NULL || !pBar->IsDockBar() || !static_cast<CDockBar*>(pBar)->m_bFloating) continue;
      CFrameWnd* pFrame = pBar->GetParentFrame();
      if (pFrame != NULL && pFrame != this) frames.Add(pFrame);
    }
    for (INT_PTR i = 0; i < frames.GetSize(); i++) {
      CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames[i]);
      if (pFrame->m_nShowDelay == SW_HIDE) pFrame->ShowWindow(SW_HIDE);
      // A hidden frame with a request pending is included, so its layout and its show happen in
      // this pass. One that is hidden with nothing pending is skipped.
      if (pFrame->IsWindowVisible() || pFrame->m_nShowDelay >= 0) {
        AfxCallWndProc(pFrame, pFrame->m_hWnd, WM_IDLEUPDATECMDUI, wParam, 0);
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, TRUE, TRUE);
      }
      if (pFrame->m_nShowDelay > SW_HIDE) pFrame->ShowWindow(pFrame->m_nShowDelay);
      pFrame->m_nShowDelay = -1;
    }
  }
  return 0;
}

// ---- status line -----------------------------------------------------------------------------------
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  // The prompt is the text up to the first '\n' (the rest is the tool tip).
  CString strFull = AfxLoadFrameworkString(nID);
  // "Opens a file\nOpen" gives the prompt "Opens a file"; OnToolTipText takes "Open" from the same
  // string.
  int nEnd = strFull.Find('\n');
  rMessage = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

// Text in lParam goes before a string id in wParam; with neither, the line is cleared. The
// previous id is returned so that a sender can restore it.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  UINT nIDLast = m_nIDLastMessage;
  // A new message ends the hold that OnMenuSelect puts on WM_POPMESSAGESTRING.
  m_nFlags &= ~WF_NOPOPMSG;
  CWnd* pMessageBar = GetMessageBar();
  UINT nID = (UINT)wParam;
  if (pMessageBar != NULL) {
    CString strMessage;
    LPCSTR lpsz = NULL;
    if (lParam != 0) {
      lpsz = (LPCSTR)lParam;
    } else if (nID != 0) {
      // In help mode the idle prompt is the help-mode prompt.
      if (nID == AFX_IDS_IDLEMESSAGE && m_bHelpMode) nID = AFX_IDS_HELPMODEMESSAGE;
      GetMessageString(nID, strMessage);
      lpsz = strMessage;
    }
    pMessageBar->SetWindowText(lpsz != NULL ? lpsz : "");
    CFrameWnd* pBarFrame = pMessageBar->GetParentFrame();
    // The status bar may sit in another frame, whose ids must then match what its bar now shows.
    if (pBarFrame != NULL && pBarFrame != this) {
      pBarFrame->m_nIDLastMessage = nID;
      pBarFrame->m_nIDTracking = nID;
    }
  }
  m_nIDLastMessage = nID;
  m_nIDTracking = nID;
  return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  if (m_nFlags & WF_NOPOPMSG) return 0;
  return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

// Gives out the address of the member, not its value, so the pointer is good only as long as the
// frame.
LRESULT CFrameWnd::OnHelpPromptAddr(WPARAM, LPARAM) { return (LRESULT)&m_dwPromptContext; }

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  // The prompt of the item follows when the menu loop goes idle (OnEnterIdle).
  if (nFlags == 0xFFFF && hSysMenu == NULL) {
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return;
  }
  // 0 stands for no prompt: separators, submenus and the list of child windows clear the line.
  if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK)))
    m_nIDTracking = 0;
  else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    m_nIDTracking = 0;
  else
    m_nIDTracking = nItemID;
  m_nFlags |= WF_NOPOPMSG;
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  Default();
  // Idle messages repeat while a menu is open; the comparison sets each prompt once.
  if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage) return;
  SetMessageText(m_nIDTracking);
}

void CFrameWnd::OnInitMenu(CMenu* pMenu) { Default(); }

void CFrameWnd::OnInitMenuPopup(CMenu* pPopup, UINT nIndex, BOOL bSysMenu) {
  if (bSysMenu) return;
  AfxUpdateMenuCmdUI(pPopup, this, m_bAutoMenuEnable);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  UINT nVK;
  switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVK = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVK = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVK = VK_SCROLL; break;
    case ID_INDICATOR_KANA: nVK = VK_KANA; break;
    default:
      pCmdUI->ContinueRouting();
      return;
  }
  // The low bit is the on or off state of a toggle key. Whether the key is held down is in the
  // high bit, which the mask removes.
  pCmdUI->Enable(::GetKeyState((int)nVK) & 1);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  // The tool tip is the text after the first '\n' of the command's string.
  UINT_PTR nID = pNMHDR->idFrom;
  TOOLTIPTEXTA* pTTTA = (TOOLTIPTEXTA*)pNMHDR;
  TOOLTIPTEXTW* pTTTW = (TOOLTIPTEXTW*)pNMHDR;
  BOOL bIdIsWnd = pNMHDR->code == TTN_NEEDTEXTA ? (pTTTA->uFlags & TTF_IDISHWND) : (pTTTW->uFlags & TTF_IDISHWND);
  // With this flag idFrom is a window handle, and the string has to be looked up by that control's
  // id.
  if (bIdIsWnd) nID = (UINT_PTR)::GetDlgCtrlID((HWND)nID);
  CString strTip;
  if (nID != 0) {
    CString strFull = AfxLoadFrameworkString((UINT)nID);
    int nNewLine = strFull.Find('\n');
    // A string without a line break is used whole, so here the prompt also serves as the tip.
    strTip = nNewLine >= 0 ? strFull.Mid(nNewLine + 1) : strFull;
  }
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    lstrcpynA(pTTTA->szText, strTip, _countof(pTTTA->szText));
  } else {
    ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, pTTTW->szText, _countof(pTTTW->szText));
    // The conversion leaves no terminator when the text does not fit, so the last place is always
    // set to 0.
    pTTTW->szText[_countof(pTTTW->szText) - 1] = 0;
  }
  *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
  return TRUE;
}

// ---- activation --------------------------------------------------------------------------------------
namespace {
// hWndChild is hWndParent or lies below it through parents and owners.
BOOL IsDescendantOrOwned(HWND hWndParent, HWND hWndChild) {
  for (HWND hWnd = hWndChild; hWnd != NULL;) {
    if (hWnd == hWndParent) return TRUE;
    // The parent is followed for child windows and the owner for others, because a floating window
    // hangs on its frame by ownership. The frame itself also counts as a match, so callers exclude
    // it.
    HWND hWndNext = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
    hWnd = hWndNext;
  }
  return FALSE;
}
}  // namespace

// On deactivation the window taking over is examined, otherwise the frame itself. The result is
// kept in WF_STAYACTIVE, which OnNcActivate reads when the caption is drawn.
BOOL CFrameWnd::SyncActivation(UINT nState, CWnd* pWndOther) {
  CFrameWnd* pTopLevel = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
  if (pTopLevel == NULL) pTopLevel = this;
  // The frame stays drawn active while one of its synchronised floating windows is active.
  HWND hWndActive = nState == WA_INACTIVE ? pWndOther->GetSafeHwnd() : m_hWnd;
  BOOL bStayActive = hWndActive == pTopLevel->m_hWnd;
  if (!bStayActive && hWndActive != NULL && hWndActive != pTopLevel->m_hWnd) {
    CWnd* pActive = CWnd::FromHandle(hWndActive);
    CFrameWnd* pActiveTop = pActive->GetTopLevelFrame();
    // Another window keeps the frame looking active only if it belongs to the same top-level frame
    // and answers the query with a nonzero value.
    bStayActive = pActiveTop == pTopLevel && ::SendMessageA(hWndActive, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
  }
  pTopLevel->m_nFlags &= ~WF_STAYACTIVE;
  if (bStayActive) pTopLevel->m_nFlags |= WF_STAYACTIVE;
  NotifyFloatingWindows(bStayActive ? FS_ACTIVATE : FS_DEACTIVATE);
  return bStayActive;
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  Default();
  SyncActivation(nState, pWndOther);
  CView* pActiveView = GetActiveView();
  // The frame may have no view of its own while its active child frame has one.
  if (pActiveView == NULL && GetActiveFrame() != NULL) pActiveView = GetActiveFrame()->GetActiveView();
  if (pActiveView != NULL) {
    if (nState != WA_INACTIVE && !bMinimized) pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    pActiveView->OnActivateFrame(nState, this);
  }
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive) {
  // The order matters: a disabled frame is drawn inactive even when a floating window would keep
  // it active.
  if (m_nFlags & WF_STAYACTIVE) bActive = TRUE;
  if (!IsWindowEnabled()) bActive = FALSE;
  // Default would pass on the original message values, without the change made to bActive here.
  return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0L);
}

void CFrameWnd::OnEnable(BOOL bEnable) {
  Default();
  // A disabled frame (a modal dialog above it) keeps its floating windows disabled too.
  if (!(GetStyle() & WS_CHILD)) NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == WA_INACTIVE && m_bHelpMode) ExitHelpMode();
  return 0;
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
  CFrameWnd* pParent = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
  if (pParent == NULL) pParent = this;
  if (dwFlags & (FS_DEACTIVATE | FS_ACTIVATE)) {
    BOOL bActivate = !(dwFlags & FS_DEACTIVATE);
    BOOL bEnabled = pParent->IsWindowEnabled();
    if (bActivate && bEnabled && pParent != this) {
      // The flag is held just for the duration of the message to the parent frame.
      m_nFlags |= WF_KEEPMINIACTIVE;
      pParent->SendMessage(WM_NCACTIVATE, TRUE);
      m_nFlags &= ~WF_KEEPMINIACTIVE;
    } else if (!bActivate || !bEnabled) {
      pParent->SendMessage(WM_NCACTIVATE, FALSE);
    }
  }
  // Every top-level window owned by the frame hears about it.
  for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    // Enable and disable notices skip the caption part above and come straight here. The frame is
    // left out, although it matches itself.
    if (hWnd != pParent->m_hWnd && IsDescendantOrOwned(pParent->m_hWnd, hWnd))
      ::SendMessageA(hWnd, WM_FLOATSTATUS, dwFlags, 0);
  }
}

void CFrameWnd::BeginModalState() {
  // Calls nest, and only the outermost one disables anything.
  if (m_cModalStack++ != 0) return;
  // Disable the enabled floating windows of this frame, remembering them.
  CPtrArray arr;
  for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    // Only windows that are enabled now are recorded, so EndModalState cannot enable one that was
    // disabled before. A nonzero answer to WM_DISABLEMODAL keeps a window usable.
    if (hWnd != m_hWnd && ::IsWindowEnabled(hWnd) && IsDescendantOrOwned(m_hWnd, hWnd) &&
        ::SendMessageA(hWnd, WM_DISABLEMODAL, 0, 0) == 0)
      arr.Add(hWnd);
  }
  delete[] m_phWndDisable;
  // One more slot holds the NULL that ends the list: two windows need three.
  m_phWndDisable = new HWND[arr.GetSize() + 1];
  for (INT_PTR i = 0; i < arr.GetSize(); i++) {
    m_phWndDisable[i] = (HWND)arr[i];
    ::EnableWindow(m_phWndDisable[i], FALSE);
  }
  m_phWndDisable[arr.GetSize()] = NULL;
  EnableWindow(FALSE);
}

void CFrameWnd::EndModalState() {
  // A call without a matching begin is ignored. After two begins the first end only lowers the
  // count from 2 to 1; the second restores the windows.
  if (m_cModalStack == 0 || --m_cModalStack != 0) return;
  if (m_phWndDisable != NULL) {
    for (HWND* p = m_phWndDisable; *p != NULL; p++)
      if (::IsWindow(*p)) ::EnableWindow(*p, TRUE);
    delete[] m_phWndDisable;
    m_phWndDisable = NULL;
  }
  EnableWindow(TRUE);
}

void CFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // In help mode a system command asks for its help instead.
  if (m_bHelpMode) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // comparing.
    switch (nID & 0xFFF0) {
      case SC_SIZE: case SC_MOVE: case SC_MINIMIZE: case SC_MAXIMIZE: case SC_NEXTWINDOW: case SC_PREVWINDOW:
      case SC_CLOSE: case SC_RESTORE: case SC_TASKLIST:
        // The commands lie 16 apart from 0xF000, so SC_CLOSE, 0xF060, gives 6 and help context
        // 0x20006.
        if (!SendMessage(WM_COMMANDHELP, 0, 0x20000 + ((nID & 0xFFF0) - 0xF000) / 16))
          SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return;
    }
  }
  Default();
}
