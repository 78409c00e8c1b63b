// SECDockableFrame.cpp - the document frame inside a control bar.
#include "SECDockableFrame.h"

#include "SECDrawStyle.h"

using namespace nsSysCommandEx;

// Makes a document frame inside a control bar behave like an MDI child. Clicks and activation are
// reported to the MDI main frame, which keeps track of the active docked frame; drags and double
// clicks on the caption go to the bar or its floating frame. Messages also pass through a filter
// tree owned by the frame: mouse messages before the normal handling, painting messages after it.
// When the active frame is destroyed, the free functions at the end look for another visible one
// to take its place.
IMPLEMENT_DYNCREATE(SECDockableFrame, SECFrameWnd)

void SECApplyChildSysCommandEx(SECMsgFilter* pRoot, const SECMsgFilter::DescriptorTable& table, int nFlags);

BEGIN_MESSAGE_MAP(SECDockableFrame, SECFrameWnd)
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_PARENTNOTIFY()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_NCACTIVATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SECDockableFrame::SECDockableFrame() : m_hMenuShared(NULL) {
  m_pFilterRoot = new SECMsgFilter(this, -1);
  m_pDescriptors = new SECMsgFilter::DescriptorTable;
  // The table only records which filters can exist; EnableSysCommandEx later applies it to the
  // root with the caller's flags.
  m_pDescriptors->AddDescriptor(257, RUNTIME_CLASS(ScxMsgFilter));
  m_pDescriptors->AddDescriptor(256, RUNTIME_CLASS(SECCaptionControlListMsgFilter), -1, SEC_FILTER_KEEP_ENABLED);
  m_pDescriptors->AddDescriptor(258, RUNTIME_CLASS(ScxButtonMsgFilter), 256);
  m_pDescriptors->AddDescriptor(259, RUNTIME_CLASS(ScxCaptionNCRDBLClkFilter));
  m_pDescriptors->AddDescriptor(262, RUNTIME_CLASS(ScxContextMenuFilter));
}

SECDockableFrame::~SECDockableFrame() {
  delete m_pFilterRoot;
  delete m_pDescriptors;
}

SECMDIFrameWnd* SECDockableFrame::GetMDIFrame() const {
  // The parent frame of a floating bar is its mini frame, not the MDI frame, hence the second try
  // with the main window. Callers must expect NULL.
  CFrameWnd* pParent = GetParentFrame();
  if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return static_cast<SECMDIFrameWnd*>(pParent);
  CWnd* pMain = AfxGetMainWnd();
  return pMain != NULL && pMain->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)) ? static_cast<SECMDIFrameWnd*>(pMain) : NULL;
}

CControlBar* SECDockableFrame::GetParentBar() const {
  // The permanent map yields only objects the program itself created, so the class test never runs
  // on a temporary wrapper. Before creation there is no handle, and the answer is NULL.
  CWnd* pParent = m_hWnd != NULL ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : NULL;
  return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(pParent) : NULL;
}

BOOL SECDockableFrame::IsFloating() const {
  CControlBar* pBar = GetParentBar();
  return pBar != NULL && pBar->IsFloating();
}

void SECDockableFrame::EnableSysCommandEx(int nFlags) { SECApplyChildSysCommandEx(m_pFilterRoot, *m_pDescriptors, nFlags); }

BOOL SECDockableFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!SECFrameWnd::PreCreateWindow(cs)) return FALSE;
  // The tool window style gives the small caption, and it makes the caption filters use the small
  // button size and hide all standard buttons but close.
  if (GetAuxData().bWin4) cs.dwExStyle |= WS_EX_TOOLWINDOW;
  cs.style &= ~FWS_PREFIXTITLE;
  return TRUE;
}

BOOL SECDockableFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (pContext != NULL && pContext->m_pNewDocTemplate != NULL &&
      pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
    CMultiDocTemplate* pTemplate = static_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate);
    // Borrowed from the template, which owns the menu and the accelerator table; the frame must
    // not free them. OnUpdateFrameMenu falls back on this menu.
    m_hMenuShared = pTemplate->m_hMenuShared;
    if (m_hAccelTable == NULL) m_hAccelTable = pTemplate->m_hAccelTable;
  }
  return SECFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL SECDockableFrame::DestroyWindow() {
  // The bar goes, and the frame with it.
  CControlBar* pBar = GetParentBar();
  // No recursion follows: the system destroys the bar's child windows itself, without calling this
  // method again.
  if (m_hWnd != NULL && pBar != NULL) return pBar->DestroyWindow();
  return SECFrameWnd::DestroyWindow();
}

BOOL SECDockableFrame::PreTranslateMessage(MSG* pMsg) {
  if (SECCustomizingSwallows(m_pControlBarManager, pMsg)) return TRUE;
  // Calls CWnd directly and so passes over the frame classes' own accelerator handling. Keys are
  // translated below against the main window, so that their commands start there.
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && ::TranslateAcceleratorA(pMain->m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  }
  return FALSE;
}

LRESULT SECDockableFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message number comes from a function at run time, so it cannot be a case label in
  // WindowProc.
  if (message == SECGetSysCommandExMsg()) return SECFilterSysCommandEx(m_pFilterRoot, wParam, lParam);
  return SECFrameWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT SECDockableFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
      // Filters go first here: a button that is tracking must get moves and the release before the
      // frame does. WM_NCLBUTTONDOWN is missing from the list because OnNcLButtonDown filters it
      // after activating the frame.
      if (m_pFilterRoot->Filter(message, wParam, lParam, NULL) & SEC_FILTER_CONSUMED) return 0;
      break;
    case WM_NCPAINT:
    case WM_SETTEXT: {
      // The reverse order: the normal handling paints the caption, then the filters draw their
      // buttons on top. Filtering first would lose the buttons under the new caption.
      LRESULT lResult = SECFrameWnd::WindowProc(message, wParam, lParam);
      // The handling may have destroyed the window.
      if (m_hWnd != NULL) m_pFilterRoot->Filter(message, wParam, lParam, NULL);
      return lResult;
    }
  }
  return SECFrameWnd::WindowProc(message, wParam, lParam);
}

// ---- activation ------------------------------------------------------------------------------------------
void SECDockableFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  SECFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState != WA_INACTIVE)
    if (SECMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->ActivateDockedFrame(this, FALSE);
}

int SECDockableFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = (int)Default();
  if (SECMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->ActivateDockedFrame(this, FALSE);
  return nResult;
}

void SECDockableFrame::OnParentNotify(UINT message, LPARAM lParam) {
  SECFrameWnd::OnParentNotify(message, lParam);
  // A press in a child window, such as the view, never reaches this frame as a mouse message; the
  // parent notification, with the event in the low word, is how it learns of it.
  UINT nEvent = LOWORD(message);
  if (nEvent == WM_LBUTTONDOWN || nEvent == WM_RBUTTONDOWN)
    if (SECMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->ActivateDockedFrame(this, FALSE);
}

BOOL SECDockableFrame::OnNcActivate(BOOL bActive) {
  // Goes straight to default processing, not through the base class handler, and before the
  // filters, so that the buttons land on the freshly painted caption.
  BOOL bResult = (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
  m_pFilterRoot->Filter(WM_NCACTIVATE, bActive, 0, NULL);
  return bResult;
}

void SECDockableFrame::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  if (SECMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->ActivateDockedFrame(this, FALSE);
  // The filters get the original packed parameters, in screen coordinates as HandleMouse expects
  // them.
  const MSG* pMsg = GetCurrentMessage();
  if (m_pFilterRoot->Filter(WM_NCLBUTTONDOWN, pMsg->wParam, pMsg->lParam, NULL) & SEC_FILTER_CONSUMED) return;
  CControlBar* pBar = GetParentBar();
  if (pBar != NULL && pBar->IsFloating()) {
    CFrameWnd* pMini = pBar->GetParentFrame();
    // While floating, the mini frame is the window that moves, so it gets the press. A press on
    // close is kept here, so that default processing handles it for this frame.
    if (nHitTest != HTCLOSE && pMini != NULL) {
      pMini->SendMessage(WM_NCLBUTTONDOWN, nHitTest, MAKELPARAM(point.x, point.y));
      return;
    }
  } else if (pBar != NULL && pBar->m_pDockContext != NULL &&
             (nHitTest == HTCAPTION || (nHitTest >= HTSIZEFIRST && nHitTest <= HTBORDER))) {
    // A docked frame is not sized by its own edges, so they drag the bar as the caption does:
    // HTSIZEFIRST (10) to HTBORDER (18) covers the eight sizing codes and the plain border.
    pBar->m_pDockContext->StartDrag(point);
    return;
  }
  Default();
}

void SECDockableFrame::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* pBar = GetParentBar();
  if (nHitTest != HTCAPTION || pBar == NULL) {
    Default();
    return;
  }
  if (pBar->IsFloating()) {
    CFrameWnd* pMini = pBar->GetParentFrame();
    if (pMini != NULL) pMini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(point.x, point.y));
  } else {
    // The bar treats a double click that hits no tool as a request to switch between docked and
    // floating. The point (-1, -1) lies outside its client area and so hits none.
    pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(-1, -1));
  }
}

void SECDockableFrame::OnDestroy() {
  SECMDIFrameWnd* pFrame = GetMDIFrame();
  // The main frame must not keep a pointer to a dying frame. With an MDI child visible the entry
  // is simply cleared; otherwise another dockable frame is tried, and the entry is cleared only if
  // none is found, since a successful try has already replaced it.
  if (pFrame != NULL && pFrame->GetDockedActiveFrame() == this &&
      (IsOtherMDIChildVisible(NULL) || !ActivateOtherDockableFrame(this)))
    pFrame->ActivateDockedFrame(NULL, FALSE);
  SECFrameWnd::OnDestroy();
}

// ---- title and menu --------------------------------------------------------------------------------------
CString SECDockableFrame::MakeTitle(LPCSTR lpszDocTitle, int nWindow) {
  CString strTitle = lpszDocTitle != NULL ? lpszDocTitle : "";
  // Window 2 of "Report" becomes "Report:2"; with 0 or less the title has no number.
  if (nWindow > 0) {
    CString strNumber;
    strNumber.Format(":%d", nWindow);
    strTitle += strNumber;
  }
  return strTitle;
}

void SECDockableFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (SECMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(bAddToTitle);
  if (!(GetStyle() & FWS_ADDTOTITLE) || !bAddToTitle) return;
  CDocument* pDocument = GetActiveDocument();
  if (pDocument == NULL) return;
  // A growable string: a long document title is shown whole.
  CString strTitle = MakeTitle(pDocument->GetTitle(), m_nWindow);
  // Set only when it differs, because each WM_SETTEXT repaints the caption and runs the filters
  // again.
  CString strNow;
  GetWindowText(strNow);
  if (strNow != strTitle) SetWindowText(strTitle);
}

void SECDockableFrame::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  SECMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame == NULL || pFrame->m_hWndMDIClient == NULL) return;
  if (hMenuAlt == NULL) {
    if (bActivate) {
      CDocument* pDocument = GetActiveDocument();
      if (pDocument != NULL) hMenuAlt = pDocument->GetDefaultMenu();
      // An activated document without a menu of its own, while the menu bar is on: the plain menu
      // is taken off the frame and nothing is sent to the MDI client.
      if (hMenuAlt == NULL && pFrame->IsMenuBarOn() != NULL) {
        ::SetMenu(pFrame->m_hWnd, NULL);
        pFrame->DrawMenuBar();
        pFrame->RefreshWindowMenu();
        return;
      }
    }
    // Last choice, after the caller's menu and the document's default one.
    if (hMenuAlt == NULL) hMenuAlt = m_hMenuShared;
    if (hMenuAlt == NULL) {
      ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
      return;
    }
  }
  // Activation installs the menu. On deactivation the frame's default menu returns only if no
  // other window becomes active; otherwise that window brings its own, and a refresh is enough.
  if (bActivate)
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)pFrame->GetWindowMenuPopup(hMenuAlt));
  else if (pActivateWnd == NULL)
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrame->m_hMenuDefault,
                   (LPARAM)pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault));
  else
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

// ---- next-frame activation -------------------------------------------------------------------------------
BOOL IsOtherMDIChildVisible(CWnd* pExclude) {
  CWnd* pMain = AfxGetMainWnd();
  if (pMain == NULL || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
  HWND hClient = static_cast<CMDIFrameWnd*>(pMain)->m_hWndMDIClient;
  if (hClient == NULL || !::IsWindow(hClient)) return FALSE;
  for (HWND hChild = ::GetWindow(hClient, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    if (pExclude != NULL && hChild == pExclude->m_hWnd) continue;
    CWnd* pChild = CWnd::FromHandlePermanent(hChild);
    // Tests the child's own style bit, so a child counts as visible even while the main frame is
    // hidden.
    if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && (pChild->GetStyle() & WS_VISIBLE))
      return TRUE;
  }
  return FALSE;
}

BOOL IsWindowChainVisible(CWnd* pWnd) {
  for (HWND hWnd = pWnd != NULL ? pWnd->m_hWnd : NULL; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
    CWnd* pObject = CWnd::FromHandlePermanent(hWnd);
    // A control bar is asked itself, because MFC can delay showing or hiding it and the style bit
    // then lags behind. One hidden window anywhere up the chain makes the answer FALSE; a null
    // window gives TRUE, as the loop never runs.
    BOOL bVisible = pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CControlBar))
                        ? static_cast<CControlBar*>(pObject)->IsVisible()
                        : (::GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (!bVisible) return FALSE;
  }
  return TRUE;
}

BOOL ActivateOtherDockableFrame(SECDockableFrame* pExclude) {
  CWnd* pMain = AfxGetMainWnd();
  if (pMain == NULL || !pMain->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return FALSE;
  SECMDIFrameWnd* pFrame = static_cast<SECMDIFrameWnd*>(pMain);
  // The frame that is already active is preferred; the search through the documents runs only if
  // it is excluded, hidden or not dockable.
  CFrameWnd* pActive = pFrame->GetActiveFrame();
  if (pActive != NULL && pActive->IsKindOf(RUNTIME_CLASS(SECDockableFrame)) && pActive != pExclude &&
      IsWindowChainVisible(pActive)) {
    pFrame->ActivateDockedFrame(static_cast<SECDockableFrame*>(pActive), TRUE);
    return TRUE;
  }
  CDocManager* pManager = AfxGetDocManager();
  // Walks templates, their documents and the documents' views, and takes the first dockable frame
  // that is visible up to the top. A frame without a view in one of these documents is not found.
  for (POSITION posT = pManager != NULL ? pManager->GetFirstDocTemplatePosition() : NULL; posT != NULL;) {
    CDocTemplate* pTemplate = pManager->GetNextDocTemplate(posT);
    for (POSITION posD = pTemplate->GetFirstDocPosition(); posD != NULL;) {
      CDocument* pDocument = pTemplate->GetNextDoc(posD);
      for (POSITION posV = pDocument->GetFirstViewPosition(); posV != NULL;) {
        CView* pView = pDocument->GetNextView(posV);
        CFrameWnd* pViewFrame = pView->GetParentFrame();
        if (pViewFrame != NULL && pViewFrame->IsKindOf(RUNTIME_CLASS(SECDockableFrame)) && pViewFrame != pExclude &&
            IsWindowChainVisible(pViewFrame)) {
          pFrame->ActivateDockedFrame(static_cast<SECDockableFrame*>(pViewFrame), FALSE);
          return TRUE;
        }
      }
    }
  }
  return FALSE;
}
