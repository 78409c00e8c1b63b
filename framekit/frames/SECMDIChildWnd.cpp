// SECMDIChildWnd.cpp - the library's MDI child frames.
#include "SECMDIChildWnd.h"

#include "SECDockableFrame.h"
#include "SECDrawStyle.h"

using namespace nsSysCommandEx;

// Adds a tree of message filters to MFC's MDI child frame, and derives from it a child that
// carries a floated control bar inside the MDI client. The constructor builds the filter root and
// the descriptor table, EnableSysCommandEx turns the descriptors on or off, and WindowProc then
// offers certain messages to the tree, before MFC or after it depending on the message. Activation
// by mouse first drops the docked active frame kept by the MDI frame, and then brings view,
// caption and menu to the child. The bar-holding child keeps its title, size and float position in
// step with the bar in its dock bar.
IMPLEMENT_DYNCREATE(SECMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(SECControlBarMDIChildWnd, SECMDIChildWnd)

// The descriptor rules of a child's (and a dockable frame's) caption extensions.
void SECApplyChildSysCommandEx(SECMsgFilter* pRoot, const SECMsgFilter::DescriptorTable& table, int nFlags) {
  // Bit 1 is the master switch and bits 2, 4 and 8 each take one part away. Example: nFlags 5 (1 +
  // 4) asks for 257, 256, 258 and 262 and leaves 259 off, while nFlags 4 turns everything down
  // because bOn is FALSE. An id without a case below stays disabled.
  BOOL bOn = (nFlags & 1) != 0;
  for (INT_PTR i = 0; i < table.GetSize(); i++) {
    const SECMsgFilter::Descriptor* pDescriptor = table.GetDescriptor(i);
    if (pDescriptor == NULL) continue;
    BOOL bEnable = FALSE;
    switch (pDescriptor->m_nID) {
      case 257: bEnable = bOn; break;
      case 256:
      case 258: bEnable = bOn && !(nFlags & 2); break;
      case 259: bEnable = bOn && !(nFlags & 4); break;
      case 262: bEnable = bOn && !(nFlags & 8); break;
    }
    pRoot->ApplyDescriptor(pDescriptor, bEnable);
  }
  // The list may not exist yet or may be of another class, hence the two tests before the cast.
  // This comes after the loop because ApplyDescriptor may only just have made the filter.
  SECMsgFilter* pList = pRoot->FindFilter(256, NULL, -1);
  if (pList != NULL && pList->IsKindOf(RUNTIME_CLASS(SECCaptionControlListMsgFilter)))
    static_cast<SECCaptionControlListMsgFilter*>(pList)->EnableStandardButtons(FALSE);
}

BEGIN_MESSAGE_MAP(SECMDIChildWnd, CMDIChildWnd)
ON_WM_MOUSEACTIVATE()
ON_WM_PARENTNOTIFY()
ON_WM_CHILDACTIVATE()
ON_WM_NCACTIVATE()
ON_WM_MDIACTIVATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SECMDIChildWnd::SECMDIChildWnd() : m_nMenuID(0), m_bHasMenuID(FALSE), m_hMenuAltLast(NULL) {
  m_pFilterRoot = new SECMsgFilter(this, -1);
  m_pDescriptors = new SECMsgFilter::DescriptorTable;
  m_pDescriptors->AddDescriptor(257, RUNTIME_CLASS(ScxMsgFilter));
  m_pDescriptors->AddDescriptor(256, RUNTIME_CLASS(SECCaptionControlListMsgFilter), -1, SEC_FILTER_KEEP_ENABLED);
  m_pDescriptors->AddDescriptor(258, RUNTIME_CLASS(ScxButtonMDIChildMsgFilter), 256);
  m_pDescriptors->AddDescriptor(259, RUNTIME_CLASS(ScxCaptionNCRDBLClkFilter));
  m_pDescriptors->AddDescriptor(262, RUNTIME_CLASS(ScxContextMenuFilter));
}

SECMDIChildWnd::~SECMDIChildWnd() {
  delete m_pFilterRoot;
  delete m_pDescriptors;
}

SECMDIFrameWnd* SECMDIChildWnd::GetSECMDIFrame() const {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)) ? static_cast<SECMDIFrameWnd*>(pFrame)
                                                                           : NULL;
}

void SECMDIChildWnd::EnableSysCommandEx(int nFlags) { SECApplyChildSysCommandEx(m_pFilterRoot, *m_pDescriptors, nFlags); }

void SECMDIChildWnd::RefreshFrameMenu(CWnd* pActivateWnd) { OnUpdateFrameMenu(TRUE, pActivateWnd, m_hMenuAltLast); }

void SECMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
  // Stored on deactivation too, and also when it is NULL, so RefreshFrameMenu replays whatever the
  // latest update passed. With NULL, MFC looks for the document's menu or the child's shared one.
  m_hMenuAltLast = hMenuAlt;
  CMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
}

BOOL SECMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // The layer's child takes the shared menu and accelerators (a menu bar reaches the
  // template's menu through the MDI frame).
  return CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pParentWnd, pContext);
}

LRESULT SECMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered in the default procedure, so a message-map handler of a derived class can still take
  // the message first.
  if (message == SECGetSysCommandExMsg()) return SECFilterSysCommandEx(m_pFilterRoot, wParam, lParam);
  return CMDIChildWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT SECMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
      if (m_pFilterRoot->Filter(message, wParam, lParam, NULL) & SEC_FILTER_CONSUMED) return 0;
      break;
    case WM_NCPAINT:
    case WM_SETTEXT: {
      // The frame handles the message first, so that what the filters draw is not painted over by
      // the standard caption. The handle is tested afterwards because the handling may have ended
      // the window.
      LRESULT lResult = CMDIChildWnd::WindowProc(message, wParam, lParam);
      if (m_hWnd != NULL) m_pFilterRoot->Filter(message, wParam, lParam, NULL);
      return lResult;
    }
    case WM_SETCURSOR: {
      LRESULT lResult = CMDIChildWnd::WindowProc(message, wParam, lParam);
      UINT nHit = LOWORD(lParam);
      // For WM_SETCURSOR the low word of lParam is the hit code. HTLEFT (10) to HTBOTTOMRIGHT (17)
      // are the sizing borders, so a hit on the caption (2) does not reach the filters.
      if (m_hWnd != NULL && nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT) m_pFilterRoot->Filter(message, wParam, lParam, NULL);
      return lResult;
    }
  }
  return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// ---- activation ------------------------------------------------------------------------------------------
void SECMDIChildWnd::ActivateByMouse(BOOL) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame != NULL && pFrame->MDIGetActive() != this) MDIActivate();
  CView* pView = GetActiveView();
  HWND hFocus = ::GetFocus();
  // When the focus is already in the view or in a control inside it, activating the view would
  // pull the focus away from that control.
  if (pView != NULL && pView->m_hWnd != NULL && hFocus != pView->m_hWnd && !::IsChild(pView->m_hWnd, hFocus))
    pView->OnActivateView(TRUE, pView, pView);
  // Sent explicitly, because MDIActivate is skipped when this child was already the active one.
  // Both callers drop the docked active frame first; otherwise OnNcActivate would turn this TRUE
  // into FALSE.
  SendMessage(WM_NCACTIVATE, TRUE, 0);
  OnUpdateFrameTitle(TRUE);
  RefreshFrameMenu(this);
  if (pFrame != NULL) pFrame->DrawMenuBar();
}

int SECMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  if (SECMDIFrameWnd* pFrame = GetSECMDIFrame()) pFrame->DeactivateDockedFrame(FALSE);
  int nResult = CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (nResult != MA_NOACTIVATE && nResult != MA_NOACTIVATEANDEAT) ActivateByMouse(TRUE);
  return nResult;
}

void SECMDIChildWnd::OnParentNotify(UINT message, LPARAM lParam) {
  UINT nEvent = LOWORD(message);
  CView* pView = GetActiveView();
  HWND hFocus = ::GetFocus();
  // Worked out once, before the base call, so the steps on both sides of that call act on the same
  // answer even if the focus moves in between.
  BOOL bClick = (nEvent == WM_LBUTTONDOWN || nEvent == WM_RBUTTONDOWN) && pView != NULL && pView->m_hWnd != NULL &&
                hFocus != pView->m_hWnd && !::IsChild(pView->m_hWnd, hFocus);
  if (bClick)
    if (SECMDIFrameWnd* pFrame = GetSECMDIFrame()) pFrame->DeactivateDockedFrame(FALSE);
  CMDIChildWnd::OnParentNotify(message, lParam);
  if (bClick) ActivateByMouse(FALSE);
}

void SECMDIChildWnd::OnChildActivate() {
  SECMDIFrameWnd* pFrame = GetSECMDIFrame();
  if (pFrame != NULL) pFrame->DeactivateDockedFrame(FALSE);
  // The message has to reach the system's MDI child procedure before the caption is drawn active
  // and the frames below the main window are repainted.
  Default();
  SendMessage(WM_NCACTIVATE, TRUE, 0);
  if (pFrame != NULL) pFrame->SendMessageToDescendants(WM_NCPAINT, 1, 0, TRUE, TRUE);
}

BOOL SECMDIChildWnd::OnNcActivate(BOOL bActive) {
  SECMDIFrameWnd* pFrame = GetSECMDIFrame();
  if (bActive && pFrame != NULL && pFrame->GetDockedActiveFrame() != NULL) bActive = FALSE;
  BOOL bResult = (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
  // WindowProc does not pass WM_NCACTIVATE to the filters. They get it here with the corrected
  // bActive, so they match the caption just drawn even when a docked frame turned TRUE into FALSE.
  m_pFilterRoot->Filter(WM_NCACTIVATE, bActive, 0, NULL);
  return bResult;
}

void SECMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  SECMDIFrameWnd* pFrame = GetSECMDIFrame();
  // CView takes the focus on activation only if its top-level window is active, so the main frame
  // has to be active before the base class activates the view.
  if (bActivate && pFrame != NULL && ::GetActiveWindow() != pFrame->m_hWnd) pFrame->SetFocus();
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  if (bActivate || pActivateWnd != NULL || pFrame == NULL) return;
  // No other child takes over: a visible child keeps the activity with the MDI client,
  // else a docked frame gets it, else the frame's own menu returns.
  if (IsOtherMDIChildVisible(this)) return;
  if (!ActivateOtherDockableFrame(NULL)) pFrame->SwitchMenuBarMenu((UINT)-1);
}

void SECMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  SECMDIFrameWnd* pFrame = GetSECMDIFrame();
  if (pFrame != NULL && pFrame->IsMenuBarOn() != NULL &&
      (nType == SIZE_RESTORED || nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED))
    pFrame->RefreshMenuBarButtons();
  CMDIChildWnd::OnSize(nType, cx, cy);
}

void SECMDIChildWnd::OnDestroy() {
  // A maximised child leaves: the main window computes its frame (the menu line) again.
  if (IsZoomed()) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != NULL && pMain->m_hWnd != NULL)
      pMain->SetWindowPos(NULL, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  }
  SECDestroyFrameBars(this);
  CMDIChildWnd::OnDestroy();
}

// ---- the MDI child that holds a floated bar --------------------------------------------------------------
BEGIN_MESSAGE_MAP(SECControlBarMDIChildWnd, SECMDIChildWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

SECControlBarMDIChildWnd::SECControlBarMDIChildWnd() : m_wndDockBar(TRUE, TRUE), m_bLayoutSuspended(FALSE) {}

BOOL SECControlBarMDIChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!SECMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL SECControlBarMDIChildWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  // Made in the main frame (the bars' dock site), then moved into this child.
  CWnd* pSite = GetMDIFrame();
  if (pSite == NULL) pSite = this;
  // SECMDIFloatDockBar finds this dock bar by AFX_IDW_DOCKBAR_FLOAT. Under another id,
  // CreateMDIFloatFrame would destroy the new child and return NULL.
  if (!m_wndDockBar.Create(pSite, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_FLOAT)) return FALSE;
  m_wndDockBar.SetParent(this);
  return TRUE;
}

CControlBar* SECControlBarMDIChildWnd::GetHeldBar() const {
  // A dock bar's array also holds NULL entries that separate rows, so the loop goes on to the
  // first slot with a real bar.
  for (int i = 0; i < (int)m_wndDockBar.m_arrBars.GetSize(); i++)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(i)) return pBar;
  return NULL;
}

void SECControlBarMDIChildWnd::RecalcLayout(BOOL bNotify) {
  if (m_bLayoutSuspended) return;
  SECMDIChildWnd::RecalcLayout(bNotify);
  // The child carries the title of the bar it holds.
  if (CControlBar* pBar = GetHeldBar()) {
    CString strTitle;
    pBar->GetWindowText(strTitle);
    CString strNow;
    GetWindowText(strNow);
    if (strNow != strTitle) SetWindowText(strTitle);
  }
}

void SECControlBarMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CString strText;
  GetWindowText(strText);
  SECMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  // The base class would put a document-style title here; writing the old text back keeps the
  // bar's title that RecalcLayout set.
  SetWindowText(strText);
}

void SECControlBarMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar != NULL && pBar->IsVisible()) {
    // The bar is measured with the border on both sides: with a border of 2, a client of 200 by 80
    // gives lengths of 204 and 84. The width is committed first, then the height through
    // LM_LENGTHY.
    int nBorder = GetAuxData().bWin4 ? 2 : 1;
    pBar->CalcDynamicLayout(cx + 2 * nBorder, LM_MRUWIDTH | LM_COMMIT);
    pBar->CalcDynamicLayout(cy + 2 * nBorder, LM_LENGTHY | LM_MRUWIDTH | LM_COMMIT);
  }
  SECMDIChildWnd::OnSize(nType, cx, cy);
}

void SECControlBarMDIChildWnd::OnClose() {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar == NULL) {
    SECMDIChildWnd::OnClose();
    return;
  }
  // The child stays for the bar; closing hides the bar.
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDINext();
  MDIRestore();
  CFrameWnd* pSite = pBar->m_pDockSite != NULL ? pBar->m_pDockSite : GetMDIFrame();
  // The qualified name selects MFC's own ShowControlBar whatever the class of the dock site.
  if (pSite != NULL) pSite->CFrameWnd::ShowControlBar(pBar, FALSE, FALSE);
}

void SECControlBarMDIChildWnd::OnWindowPosChanged(WINDOWPOS* lpWndPos) {
  CControlBar* pBar = IsMultiFloat() ? NULL : GetHeldBar();
  if (pBar != NULL && pBar->m_pDockContext != NULL) {
    CRect rect;
    GetWindowRect(rect);
    // Kept in screen coordinates, which is what FloatControlBarInMDIChild expects before it
    // converts a given point to the MDI client.
    pBar->m_pDockContext->m_ptMRUFloatPos = rect.TopLeft();
  }
  SECMDIChildWnd::OnWindowPosChanged(lpWndPos);
}

void SECControlBarMDIChildWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  Default();
  if (!bShow) return;
  MDIActivate();
  // Posted, so the MDI client rebuilds its window list after the show has run to its end.
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) ::PostMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}
