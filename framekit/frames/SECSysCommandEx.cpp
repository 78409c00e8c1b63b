// SECSysCommandEx.cpp - the extended system commands: the handler, the state menu, the
// caption button and the caption gestures.
#include "SECSysCommandEx.h"

#include <algorithm>

#include "SECDockableFrame.h"
#include "SECFramesRes.h"
#include "SECMDIChildWnd.h"
#include "SECMDIFrameWnd.h"

// Handles requests that move a document window between MDI child, docked and floating form, and
// turns mouse input on captions and buttons into those requests. The button and gesture filters
// fill a ScxRequest and send the registered message to the target window, where ScxMsgFilter
// receives it. That handler finds the document's template, reads the current state from the frame
// and runs the setter for the target's class. The menu path ends in the same change request,
// because the chosen command number is itself the target state. A conversion can destroy the
// window that is handling the message, so callers touch nothing of that window or its filters
// after sending.
IMPLEMENT_DYNAMIC(SECMultiDocTemplate, CMultiDocTemplate)

namespace nsSysCommandEx {
// Dynamic creation needs constructors that can be called without arguments. The defaults pWnd =
// NULL and nID = -1 in the class declarations provide them.
IMPLEMENT_DYNCREATE(ScxMsgFilter, SECMsgFilter)
IMPLEMENT_DYNCREATE(ScxButtonMsgFilter, SECCaptionControlMsgFilter)
IMPLEMENT_DYNCREATE(ScxButtonMDIChildMsgFilter, ScxButtonMsgFilter)
IMPLEMENT_DYNCREATE(ScxButtonMDIMaxChildMsgFilter, ScxButtonMsgFilter)
IMPLEMENT_DYNCREATE(ScxCaptionNCRDBLClkFilter, SECNcMsgFilter)
IMPLEMENT_DYNCREATE(ScxNCRDBLClkMDIMaxChildMsgFilter, SECNcMsgFilter)
IMPLEMENT_DYNCREATE(ScxContextMenuFilter, SECNcMsgFilter)

namespace {
const int kHandled = 15;

// The built-in English text stands in when the string resource is absent, so a menu item is not
// left blank in a program without these resources.
CString MenuText(UINT nID, LPCSTR lpszDefault) {
  CString str;
  if (!str.LoadString(nID)) str = lpszDefault;
  return str;
}

void AppendItem(HMENU hMenu, UINT nID, UINT nTextID, LPCSTR lpszDefault, BOOL bChecked) {
  ::AppendMenuA(hMenu, MF_STRING | (bChecked ? MF_CHECKED : MF_UNCHECKED), nID, MenuText(nTextID, lpszDefault));
}

// Returns the active MDI child only while it is maximised. NULL covers a null window, a window
// that is not an MDI frame, no active child and a child that is not maximised.
CMDIChildWnd* MaximizedChild(CWnd* pWnd) {
  if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return NULL;
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pWnd)->MDIGetActive(&bMaximized);
  return bMaximized ? pChild : NULL;
}

// The filter nID of a maximised library child is there and on.
BOOL MaxChildFilterOn(CWnd* pFrame, int nID) {
  CMDIChildWnd* pChild = MaximizedChild(pFrame);
  if (pChild == NULL || !pChild->IsKindOf(RUNTIME_CLASS(SECMDIChildWnd))) return FALSE;
  SECMsgFilter* pFilter = static_cast<SECMDIChildWnd*>(pChild)->GetFilterRoot()->FindFilter(nID, NULL, -1);
  return pFilter != NULL && pFilter->IsEnabled();
}
}  // namespace

// Maps a state to the first number of its class: 3 gives 1, 7 gives 5, 10 gives 10. A number
// outside 1 to 10 gives 0, which the callers treat as unknown.
int StateClass(int nState) {
  if (nState >= 1 && nState <= 4) return 1;
  if (nState >= 5 && nState <= 9) return 5;
  return nState == 10 ? 10 : 0;
}

LRESULT SendRequest(HWND hWnd, UINT nCode, int nTarget, int nFlags, int x, int y) {
  ScxRequest request;
  // Zero in hMenu, pPos and pSize tells the handler that these were not supplied, so the whole
  // record has to be cleared before the known fields are set.
  memset(&request, 0, sizeof(request));
  request.hWnd = hWnd;
  request.nFlags = nFlags;
  request.x = x;
  request.y = y;
  request.nTargetState = nTarget;
  // The record is on this stack. That works because SendMessage returns only after the request is
  // handled; a posted message would leave a dangling pointer.
  return ::SendMessageA(hWnd, SECGetSysCommandExMsg(), nCode, (LPARAM)&request);
}

// ---- the handler -----------------------------------------------------------------------------------------
void ScxMsgFilter::CopyFrom(const SECMsgFilter& src) {
  SECMsgFilter::CopyFrom(src);
  // The busy mark is part of the copied state. The cast requires src to be a ScxMsgFilter.
  m_bBusy = static_cast<const ScxMsgFilter&>(src).m_bBusy;
}

// Looks the handle up in the permanent map, so a window without a lasting MFC object yields NULL
// instead of a temporary wrapper. The cast is made only after IsFrameWnd has confirmed the type.
CFrameWnd* ScxMsgFilter::FrameOf(ScxRequest* pRequest) const {
  CWnd* pWnd = pRequest != NULL ? CWnd::FromHandlePermanent(pRequest->hWnd) : NULL;
  return pWnd != NULL && pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : NULL;
}

int ScxMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != SECGetSysCommandExMsg()) return 0;
  // The low four bits are dropped before comparing, so 0xC012 is handled as 0xC010.
  UINT nCode = (UINT)(wParam & 0xFFF0);
  ScxRequest* pRequest = reinterpret_cast<ScxRequest*>(lParam);
  // Building a menu changes no window and runs directly on this filter. The other two codes go to
  // a clone, whose busy mark stops it from cloning itself again.
  if (!m_bBusy && IsRequestOnCopy(nCode)) {
    // The change may destroy the window and this filter with it: a clone carries it out.
    SECMsgFilter* pClone = Clone();
    if (pClone == NULL) return 0;
    static_cast<ScxMsgFilter*>(pClone)->m_bBusy = TRUE;
    // After this call this filter may already be deleted. The lines below therefore use only
    // locals and read no member.
    int nResult = pClone->OnFilter(message, wParam, lParam, pResult);
    delete pClone;
    // STOP is added to a consumed result so that the walk over the filter tree ends here, since
    // the tree may have gone with the window.
    if (nResult & SEC_FILTER_CONSUMED) nResult |= SEC_FILTER_STOP;
    return nResult;
  }
  if (pRequest == NULL || CWnd::FromHandlePermanent(pRequest->hWnd) == NULL) return 0;
  // The handle to repaint is taken before the request runs, while the window certainly exists.
  HWND hRepaint = NULL;
  if (pRequest->nFlags & 1) {
    hRepaint = pRequest->hWnd;
    CWnd* pWnd = CWnd::FromHandlePermanent(hRepaint);
    // A maximised child shows its caption button in the MDI frame's menu line. Its parent is the
    // MDI client and the parent of that is the frame, so two steps up give the window to repaint.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && pWnd->IsZoomed()) hRepaint = ::GetParent(::GetParent(hRepaint));
  }
  LRESULT lDummy = 0;
  // Lets the three handlers write *pResult without checking it for null.
  if (pResult == NULL) pResult = &lDummy;
  int nResult = 0;
  switch (nCode) {
    case SCX_CHANGE_STATE: nResult = OnChangeState(pRequest, pResult); break;
    case SCX_BUILD_STATE_MENU: nResult = OnBuildStateMenu(pRequest, pResult); break;
    case SCX_SHOW_STATE_MENU: nResult = OnShowStateMenu(pRequest, pResult); break;
  }
  // The window may have been destroyed by the change, hence the IsWindow test. A wParam of 1 asks
  // for the whole non-client area to be redrawn.
  if (hRepaint != NULL && ::IsWindow(hRepaint)) ::SendMessageA(hRepaint, WM_NCPAINT, 1, 0);
  return nResult;
}

int ScxMsgFilter::OnShowStateMenu(ScxRequest* pRequest, LRESULT* pResult) {
  // The menu is destroyed here after the choice is applied, whether it was built for this call or
  // came in through pRequest->hMenu. A sender that supplies its own menu gives up ownership of it.
  HMENU hMenu = GetStateMenu(pRequest);
  if (hMenu != NULL) {
    UINT nCommand = TrackStateMenu(hMenu, pRequest);
    ApplyState(nCommand, pRequest);
    ::DestroyMenu(hMenu);
  }
  *pResult = 0;
  return kHandled;
}

int ScxMsgFilter::OnBuildStateMenu(ScxRequest* pRequest, LRESULT* pResult) {
  HMENU hMenu = BuildMenuFor(pRequest);
  // The handle goes back through the record, and the message result only says whether there is
  // one. Whoever asked for the menu has to destroy it.
  pRequest->hMenu = (INT_PTR)hMenu;
  *pResult = hMenu != NULL;
  return kHandled;
}

int ScxMsgFilter::OnChangeState(ScxRequest* pRequest, LRESULT* pResult) {
  // Asking for the class here is what makes the static_cast below valid. With no such template or
  // no frame the request is left unhandled and *pResult keeps its value.
  CDocTemplate* pFound = FindTemplate(pRequest, RUNTIME_CLASS(SECMultiDocTemplate));
  CFrameWnd* pFrame = FrameOf(pRequest);
  if (pFound == NULL || pFrame == NULL) return 0;
  SECMultiDocTemplate* pTemplate = static_cast<SECMultiDocTemplate*>(pFound);
  int nCurrent = GetState(pFrame, pTemplate, pRequest);
  // A target of -1 toggles. For a maximised child (3) NextState gives 5, so the child is docked;
  // for a frame docked at the top (7) it gives 1, so it becomes an MDI child.
  int nTarget = pRequest->nTargetState == -1 ? NextState(pFrame, nCurrent) : pRequest->nTargetState;
  CFrameWnd* pNew = NULL;
  // A target of unknown class runs no setter. The message still counts as handled, with result 0.
  switch (StateClass(nTarget)) {
    case 1: pNew = SetMDIState(pTemplate, pFrame, nCurrent, nTarget, pRequest); break;
    case 5: pNew = SetDockedState(pFrame, nCurrent, nTarget, pRequest, pTemplate); break;
    case 10: pNew = SetFloatingState(pFrame, nCurrent, nTarget, pRequest, pTemplate); break;
  }
  *pResult = pNew != NULL;
  return kHandled;
}

HMENU ScxMsgFilter::GetStateMenu(ScxRequest* pRequest) {
  if (pRequest->hMenu != 0) return (HMENU)pRequest->hMenu;
  // The menu is requested from the window by message rather than by a direct call, so it passes
  // through the window's own handling. The copy receives the handle and leaves the caller's record
  // unchanged.
  ScxRequest copy = *pRequest;
  // Bit 1 would make the nested request repaint the frame as well; the outer request already does
  // that once.
  copy.nFlags &= ~1;
  if (::SendMessageA(pRequest->hWnd, SECGetSysCommandExMsg(), SCX_BUILD_STATE_MENU, (LPARAM)&copy) == 0) return NULL;
  return (HMENU)copy.hMenu;
}

UINT ScxMsgFilter::TrackStateMenu(HMENU hMenu, ScxRequest* pRequest) {
  CPoint pt(pRequest->x, pRequest->y);
  if (pt.x < 0) {
    CRect rect;
    ::GetClientRect(pRequest->hWnd, rect);
    pt = rect.CenterPoint();
    ::ClientToScreen(pRequest->hWnd, &pt);
  }
  // TPM_RETURNCMD makes the call return the chosen item's number instead of sending WM_COMMAND. It
  // returns 0 when the menu is dismissed.
  return (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, pt.x, pt.y, 0, pRequest->hWnd,
                                NULL);
}

BOOL ScxMsgFilter::ApplyState(UINT nCommand, ScxRequest* pRequest) {
  // Zero means that nothing was chosen, so no change is sent.
  if (nCommand == 0) return FALSE;
  // The change is sent as a new request to the window. The filter found there is not the busy
  // clone that showed the menu, so the change gets a clone of its own.
  ScxRequest copy = *pRequest;
  copy.nFlags &= ~1;
  copy.nTargetState = (int)nCommand;
  ::SendMessageA(pRequest->hWnd, SECGetSysCommandExMsg(), SCX_CHANGE_STATE, (LPARAM)&copy);
  return TRUE;
}

// Item numbers are the state numbers, which is why ApplyState can use the command directly as
// target. The top items are checked by class and the submenu items by exact state: for state 7
// both Docked and Top are checked. State 0 checks nothing.
HMENU ScxMsgFilter::BuildStateMenu(CFrameWnd*, int nState) {
  int nClass = StateClass(nState);
  HMENU hMenu = ::CreatePopupMenu();
  AppendItem(hMenu, 5, IDS_SCX_DOCKED, "&Docked", nClass == 5);
  AppendItem(hMenu, 10, IDS_SCX_FLOATING, "&Floating", nClass == 10);
  AppendItem(hMenu, 1, IDS_SCX_MDICHILD, "&MDI Child", nClass == 1);
  ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
  // A submenu attached with MF_POPUP belongs to its parent, so the single DestroyMenu on the top
  // menu frees all three.
  HMENU hDocked = ::CreatePopupMenu();
  AppendItem(hDocked, 7, IDS_SCX_TOP, "&Top", nState == 7);
  AppendItem(hDocked, 6, IDS_SCX_LEFT, "&Left", nState == 6);
  AppendItem(hDocked, 9, IDS_SCX_BOTTOM, "&Bottom", nState == 9);
  AppendItem(hDocked, 8, IDS_SCX_RIGHT, "&Right", nState == 8);
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hDocked, MenuText(IDS_SCX_DOCKED_TO, "D&ocked to"));
  HMENU hChild = ::CreatePopupMenu();
  AppendItem(hChild, 2, IDS_SCX_MINIMIZED, "Mi&nimized", nState == 2);
  AppendItem(hChild, 3, IDS_SCX_MAXIMIZED, "Ma&ximized", nState == 3);
  AppendItem(hChild, 4, IDS_SCX_RESTORED, "&Restored", nState == 4);
  ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hChild, MenuText(IDS_SCX_MDICHILD_AS, "MD&I Child as"));
  return hMenu;
}

HMENU ScxMsgFilter::BuildMenuFor(ScxRequest* pRequest) {
  CDocTemplate* pTemplate = FindTemplate(pRequest, RUNTIME_CLASS(SECMultiDocTemplate));
  CFrameWnd* pFrame = FrameOf(pRequest);
  if (pTemplate == NULL || pFrame == NULL) return NULL;
  return BuildStateMenu(pFrame, GetState(pFrame, static_cast<SECMultiDocTemplate*>(pTemplate), pRequest));
}

CFrameWnd* ScxMsgFilter::SetMDIState(SECMultiDocTemplate* pTemplate, CFrameWnd* pFrame, int nCurrent, int nTarget,
                                     ScxRequest* pRequest) {
  if (pFrame == NULL || pFrame->GetActiveView() == NULL) return NULL;
  // The view is remembered because a conversion can move it to another frame. At the end it is
  // asked which frame holds it now.
  CView* pView = pFrame->GetActiveView();
  // Target 0 means any MDI child form: an MDI child is returned as it is, and a docked or floating
  // frame is converted by the template.
  if (nTarget == 0) {
    switch (StateClass(nCurrent)) {
      case 1: return pFrame;
      case 5:
      case 10: return ToggleTemplateForm(pFrame, pTemplate, pRequest);
      default: return NULL;
    }
  }
  // Calls itself with target 0 to get the MDI child form first. That inner call returns from the
  // switch above, so the recursion is one level deep.
  CFrameWnd* pChild = SetMDIState(pTemplate, pFrame, nCurrent, 0, pRequest);
  if (pChild == NULL || StateClass(GetState(pChild, pTemplate, pRequest)) != 1) return NULL;
  // nCurrent is the state before the conversion. A frame that was docked or floating has a number
  // from 5 to 10, which never equals a target from 1 to 4, so its new child is always shown in the
  // requested form. Target 1 is shown like 4, as a normal window.
  if (nTarget != nCurrent) {
    int nShow = nTarget == 2 ? SW_SHOWMINIMIZED : nTarget == 3 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    pChild->ShowWindow(nShow);
  }
  // A maximised target ignores the given rectangle. For the others each missing part is masked
  // out: with only bit 2 set, SWP_NOMOVE keeps the position and cx, cy set the size.
  if (nTarget != 3 && (pRequest->nFlags & 3)) {
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!(pRequest->nFlags & 1)) nFlags |= SWP_NOMOVE;
    if (!(pRequest->nFlags & 2)) nFlags |= SWP_NOSIZE;
    pChild->SetWindowPos(NULL, pRequest->x, pRequest->y, pRequest->cx, pRequest->cy, nFlags);
  }
  // The MDI client is sent a size of zero and then its real size, so the second message is a
  // change and the maximised child is laid out again. Both are posted and run only after the
  // current request has returned.
  if (pChild->IsZoomed()) {
    HWND hClient = ::GetParent(pChild->m_hWnd);
    CRect rect;
    ::GetClientRect(hClient, rect);
    ::PostMessageA(hClient, WM_SIZE, 0, 0);
    ::PostMessageA(hClient, WM_SIZE, 0, MAKELPARAM(rect.Width(), rect.Height()));
  }
  return pView->GetParentFrame();
}

CFrameWnd* ScxMsgFilter::SetDockedState(CFrameWnd* pFrame, int nCurrent, int nTarget, ScxRequest* pRequest,
                                        SECMultiDocTemplate* pTemplate) {
  if (pFrame == NULL || pFrame->GetActiveView() == NULL) return NULL;
  // A flag bit alone is not enough; the pointer must be there too. Bit 1 is also set by the button
  // just to get a repaint, and without pPos it does not count as a dock position here.
  BOOL bGiven = (pRequest->nFlags & 1) && pRequest->pPos != NULL;
  BOOL bSized = (pRequest->nFlags & 2) && pRequest->pSize != NULL;
  int nClass = StateClass(nCurrent);
  // With no side, position or size asked for, a plain toggle is enough. A frame that is already
  // docked is returned unchanged.
  if ((nTarget == 0 || nTarget == 5) && !bGiven && !bSized) {
    if (nClass == 1) return ToggleTemplateForm(pFrame, pTemplate, pRequest);
    if (nClass == 10) return ToggleFloating(pFrame, pRequest, pTemplate);
    return nClass == 5 ? pFrame : NULL;
  }
  static const UINT kSides[] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM};
  // The table follows the state order 6 left, 7 top, 8 right, 9 bottom, so target 8 reads index 2,
  // the right dock bar. Any other target gives 0, no particular side. kAlign below must keep the
  // same order.
  UINT nSide = nTarget >= 6 && nTarget <= 9 ? kSides[nTarget - 6] : 0;
  const SECDockPos* pPos = bGiven ? pRequest->pPos : NULL;
  const SECDockSize* pSize = bSized ? pRequest->pSize : NULL;
  // An MDI child has no control bar around it yet, so the template has to create the docked form.
  // The code below only moves an existing bar.
  if (nClass == 1) return DockAtSide(pFrame, nSide, pPos, pSize, pTemplate);
  CWnd* pMain = AfxGetMainWnd();
  // In docked and floating form the frame is a direct child of its control bar. The bar is what
  // gets docked, while the frame and its view stay inside it.
  CControlBar* pBar = pFrame->GetParent() != NULL && pFrame->GetParent()->IsKindOf(RUNTIME_CLASS(CControlBar))
                          ? static_cast<CControlBar*>(pFrame->GetParent())
                          : NULL;
  if ((nClass != 5 && nClass != 10) || pMain == NULL || !pMain->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)) || pBar == NULL)
    return NULL;
  BOOL bTopLeft = nSide == AFX_IDW_DOCKBAR_TOP || nSide == AFX_IDW_DOCKBAR_LEFT;
  SECDockPos pos = pPos != NULL ? *pPos : (bTopLeft ? SECDockPos{1, 0, 3} : SECDockPos{0, 0, 4});
  SECDockSize size = pSize != NULL ? *pSize : SECDockSize{1.0f, 150, 0};
  static const DWORD kAlign[] = {CBRS_LEFT, CBRS_TOP, CBRS_RIGHT, CBRS_BOTTOM};
  // The old alignment and border bits are cleared before the new side is set. Otherwise the bits
  // of two sides would be combined, such as left and top after a move from one to the other.
  if (nTarget >= 6 && nTarget <= 9) pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY & ~CBRS_BORDER_ANY) | kAlign[nTarget - 6];
  SECMDIFrameWnd* pMDI = static_cast<SECMDIFrameWnd*>(pMain);
  pMDI->DockControlBarEx(pBar, pos, nSide, size);
  pMDI->RecalcLayout();
  return pFrame;
}

CFrameWnd* ScxMsgFilter::SetFloatingState(CFrameWnd* pFrame, int nCurrent, int nTarget, ScxRequest* pRequest,
                                          SECMultiDocTemplate* pTemplate) {
  if (nTarget != 0 && StateClass(nTarget) != 10) return NULL;
  if (pFrame == NULL || pFrame->GetActiveView() == NULL) return NULL;
  CView* pView = pFrame->GetActiveView();
  switch (StateClass(nCurrent)) {
    case 1: {
      if (pFrame->IsIconic()) pFrame->ShowWindow(SW_RESTORE);
      CRect rect;
      pFrame->GetWindowRect(rect);
      // An MDI child cannot float directly, because ToggleFloating works on a control bar. It is
      // docked first, and the result is checked to be of class 5 before going on.
      CFrameWnd* pDocked = SetDockedState(pFrame, nCurrent, 0, pRequest, pTemplate);
      if (pDocked == NULL || StateClass(GetState(pDocked, pTemplate, pRequest)) != 5) return NULL;
      if (!(pRequest->nFlags & 3)) {
        pRequest->x = rect.left;
        pRequest->y = rect.top;
        pRequest->cx = rect.Width();
        pRequest->cy = rect.Height();
      }
      // The state is read again from the new frame. It is now of class 5, so this call takes the
      // next case and does not recurse further.
      return SetFloatingState(pDocked, GetState(pDocked, pTemplate, pRequest), nTarget, pRequest, pTemplate);
    }
    case 5: return ToggleFloating(pFrame, pRequest, pTemplate);
    case 10:
      if (pRequest->nFlags & 3) {
        // The frame above the floating frame is the small window that carries it, and that is the
        // one to move or resize.
        CFrameWnd* pMini = pFrame->GetParentFrame();
        if (pMini != NULL) {
          UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
          if (!(pRequest->nFlags & 1)) nFlags |= SWP_NOMOVE;
          if (!(pRequest->nFlags & 2)) nFlags |= SWP_NOSIZE;
          pMini->SetWindowPos(NULL, pRequest->x, pRequest->y, pRequest->cx, pRequest->cy, nFlags);
        }
      }
      break;
  }
  return pView->GetParentFrame();
}

CFrameWnd* ScxMsgFilter::ToggleTemplateForm(CFrameWnd* pFrame, SECMultiDocTemplate* pTemplate, ScxRequest*) {
  return pTemplate != NULL ? pTemplate->ToggleDockedForm(pFrame) : NULL;
}

// Switches the bar between docked and floating, whichever it is not. Callers must check the state
// first, since a second call undoes the first. The frame stays in the same bar, so the same
// pointer is returned.
CFrameWnd* ScxMsgFilter::ToggleFloating(CFrameWnd* pFrame, ScxRequest* pRequest, SECMultiDocTemplate*) {
  CWnd* pParent = pFrame->GetParent();
  if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(SECControlBar))) return NULL;
  SECControlBar* pBar = static_cast<SECControlBar*>(pParent);
  if (pBar->m_pDockContext == NULL) return NULL;
  // ToggleDocking floats a bar at its remembered position. The requested point is put there just
  // for this call and the old one is restored afterwards; a requested size stays in m_szFloat.
  CPoint ptSaved = pBar->m_pDockContext->m_ptMRUFloatPos;
  if (pRequest->nFlags & 1) pBar->m_pDockContext->m_ptMRUFloatPos = CPoint(pRequest->x, pRequest->y);
  if (pRequest->nFlags & 2) pBar->m_szFloat = CSize(pRequest->cx, pRequest->cy);
  pBar->m_pDockContext->ToggleDocking();
  pBar->m_pDockContext->m_ptMRUFloatPos = ptSaved;
  return pFrame;
}

CFrameWnd* ScxMsgFilter::DockAtSide(CFrameWnd* pFrame, UINT nSide, const SECDockPos* pPos, const ScxSize* pSize,
                                    SECMultiDocTemplate* pTemplate) {
  return pTemplate != NULL ? pTemplate->DockMDIChild(pFrame, nSide, pPos, pSize) : NULL;
}

// Any state outside the MDI class, including unknown 0, leads to 1.
int ScxMsgFilter::NextState(CFrameWnd*, int nCurrent) { return StateClass(nCurrent) == 1 ? 5 : 1; }

// Reads the state from the window itself and stores nothing, so it stays right after changes made
// by other means. An MDI child gives 2, 3 or 4, never the general 1.
int ScxMsgFilter::GetState(CFrameWnd* pFrame, SECMultiDocTemplate* pTemplate, ScxRequest*) {
  if (pFrame == NULL) return 0;
  if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return pFrame->IsZoomed() ? 3 : pFrame->IsIconic() ? 2 : 4;
  if (pFrame->IsKindOf(RUNTIME_CLASS(SECDockableFrame)) && pTemplate != NULL) {
    // Translates the template's side numbers to states: 0 top gives 7, 1 left 6, 2 bottom 9, 3
    // right 8, 4 floating 10. The template's -1 for unknown gives 0.
    static const int kStates[] = {7, 6, 9, 8, 10};
    int nSide = pTemplate->GetDockingSide(pFrame);
    return nSide >= 0 && nSide <= 4 ? kStates[nSide] : 0;
  }
  return 0;
}

// Finds the template through the document of the frame's active view, searching the open documents
// of every registered template. A frame without an active view or a document gives NULL. A null
// pClass accepts any template class.
CDocTemplate* ScxMsgFilter::FindTemplate(ScxRequest* pRequest, CRuntimeClass* pClass) {
  CFrameWnd* pFrame = FrameOf(pRequest);
  CView* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
  CDocument* pDocument = pView != NULL ? pView->GetDocument() : NULL;
  CDocManager* pManager = AfxGetDocManager();
  if (pDocument == NULL || pManager == NULL) return NULL;
  for (POSITION posT = pManager->GetFirstDocTemplatePosition(); posT != NULL;) {
    CDocTemplate* pTemplate = pManager->GetNextDocTemplate(posT);
    for (POSITION posD = pTemplate->GetFirstDocPosition(); posD != NULL;) {
      if (pTemplate->GetNextDoc(posD) != pDocument) continue;
      if (pClass == NULL || pTemplate->IsKindOf(pClass)) return pTemplate;
    }
  }
  return NULL;
}

// ---- the caption button ----------------------------------------------------------------------------------
ScxButtonMsgFilter::ScxButtonMsgFilter(CWnd* pWnd, int nID) : SECCaptionControlMsgFilter(pWnd, nID, 2, 3) {
  m_nHoldDelay = 400;
  memset(&m_request, 0, sizeof(m_request));
}

BOOL ScxButtonMsgFilter::IsVisible(BOOL* pbDisabled) const {
  if (pbDisabled != NULL) *pbDisabled = FALSE;
  return TRUE;
}

int ScxButtonMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  int nResult = SECCaptionControlMsgFilter::OnFilter(message, wParam, lParam, pResult);
  // These messages can run a command that destroys the window and this button, so the rest of the
  // filter tree must not be visited after one is consumed.
  if ((nResult & SEC_FILTER_CONSUMED) &&
      (message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_LBUTTONUP))
    nResult |= SEC_FILTER_STOP;
  return nResult;
}

// Fills m_request and returns its address in lParam, so the record is valid only as long as this
// button and until the next call. Action 0 toggles the state; the other actions open the menu.
BOOL ScxButtonMsgFilter::GetCommand(int nAction, int x, int y, HWND& hWnd, UINT& message, WPARAM& wParam,
                                    LPARAM& lParam) {
  CWnd* pTarget = GetTargetWnd();
  CWnd* pWnd = GetWnd();
  if (pTarget == NULL || pWnd == NULL || pWnd->m_hWnd == NULL) return FALSE;
  memset(&m_request, 0, sizeof(m_request));
  m_request.hWnd = pTarget->m_hWnd;
  CRect rectWindow;
  pWnd->GetWindowRect(rectWindow);
  CRect rectButton = m_rect;
  // m_rect is relative to the window's top left corner, while menus need screen coordinates. With
  // the window at (100, 50), a button with left 20 and bottom 22 opens its menu at (120, 72).
  rectButton.OffsetRect(rectWindow.TopLeft());
  m_request.rectButton = rectButton;
  if (nAction == 0) {
    wParam = SCX_CHANGE_STATE;
    m_request.x = x;
    m_request.y = y;
  } else {
    wParam = SCX_SHOW_STATE_MENU;
    m_request.x = rectButton.left;
    m_request.y = rectButton.bottom;
    // Bit 1 makes the handler repaint the non-client area once the menu has closed.
    if (nAction == 2) m_request.nFlags |= 1;
  }
  m_request.nTargetState = -1;
  hWnd = pTarget->m_hWnd;
  message = SECGetSysCommandExMsg();
  lParam = (LPARAM)&m_request;
  return TRUE;
}

void ScxButtonMsgFilter::SendCommand(int nAction, int x, int y) {
  HWND hWnd = NULL;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  if (!GetCommand(nAction, x, y, hWnd, message, wParam, lParam)) return;
  // The record lives on this stack: a state change may destroy the window and this button
  // with it while the message is being handled. Nothing of the button is used afterwards.
  ScxRequest request = *reinterpret_cast<const ScxRequest*>(lParam);
  ::SendMessageA(hWnd, message, wParam, (LPARAM)&request);
}

void ScxButtonMsgFilter::Draw() {
  CWnd* pWnd = GetWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL || m_rect.IsRectEmpty()) return;
  // The button lies outside the client area, so drawing needs the window DC, whose origin is the
  // window's corner and matches m_rect.
  HDC hDC = ::GetWindowDC(pWnd->m_hWnd);
  if (hDC == NULL) return;
  const CRect& r = m_rect;
  BOOL bPressed = IsPushed();
  BOOL bDockable = pWnd->IsKindOf(RUNTIME_CLASS(SECDockableFrame));
  auto fill = [hDC](int x, int y, int cx, int cy, int nColor) {
    RECT rc = {x, y, x + cx, y + cy};
    ::FillRect(hDC, &rc, ::GetSysColorBrush(nColor));
  };
  // Two edges and the face.
  int W = r.Width(), H = r.Height();
  // Pressing swaps light and dark edges, which makes the button look sunken.
  int nOuterTL = bPressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT, nOuterBR = bPressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
  int nInnerTL = bPressed ? COLOR_BTNSHADOW : COLOR_3DLIGHT, nInnerBR = bPressed ? COLOR_BTNFACE : COLOR_BTNSHADOW;
  fill(r.left, r.top, W, H, COLOR_BTNFACE);
  fill(r.left, r.top, W, 1, nOuterTL);
  fill(r.left, r.top, 1, H, nOuterTL);
  fill(r.left, r.bottom - 1, W, 1, nOuterBR);
  fill(r.right - 1, r.top, 1, H, nOuterBR);
  fill(r.left + 1, r.top + 1, W - 2, 1, nInnerTL);
  fill(r.left + 1, r.top + 1, 1, H - 2, nInnerTL);
  fill(r.left + 1, r.bottom - 2, W - 2, 1, nInnerBR);
  fill(r.right - 2, r.top + 1, 1, H - 2, nInnerBR);
  // The diamond of two chevrons.
  int tx = std::max(2, 9 * W / 98), ty = std::max(1, 9 * H / 96);
  int s = (int)(0.6 * H);
  // s - ty has to be odd so that n divides evenly and the two chevrons mirror each other. For H =
  // 16, s is 9 and ty is 1; the difference 8 is even, so s becomes 10 and n is 5.
  if ((s - ty) % 2 == 0) s++;
  int n = (s - ty + 1) / 2;
  int cxGlyph = tx + 2 * n - 2;
  int x0 = r.left + (W - cxGlyph) / 2, y0 = r.top + (H - s) / 2;
  if (ty == 1) x0--, y0--;
  // The glyph moves one pixel right and down with the sunken face.
  if (bPressed) x0++, y0++;
  int xBar = x0 + n - 1;
  int yTop = y0 + (bDockable ? 1 : 0), yBottom = y0 + s - ty + 1;
  fill(xBar, yTop, tx + 1, ty, COLOR_BTNTEXT);
  fill(xBar, yBottom, tx + 1, ty, COLOR_BTNTEXT);
  // Each step goes one pixel outwards and one towards the middle, drawing both arms of the upper
  // and the lower chevron together.
  for (int k = 0; k < n - 1; k++) {
    fill(xBar - 1 - k, yTop + 1 + k, tx, ty, COLOR_BTNTEXT);
    fill(xBar + 2 + k, yTop + 1 + k, tx, ty, COLOR_BTNTEXT);
    fill(xBar - 1 - k, yBottom - 1 - k, tx, ty, COLOR_BTNTEXT);
    fill(xBar + 2 + k, yBottom - 1 - k, tx, ty, COLOR_BTNTEXT);
  }
  // A window that is not a SECDockableFrame also gets a mark at each side at half height.
  if (!bDockable && n > 1) {
    int yMid = (yTop + yBottom) / 2;
    fill(xBar - n, yMid, tx - 1, ty, COLOR_BTNTEXT);
    fill(xBar + n + 1, yMid, tx - 1, ty, COLOR_BTNTEXT);
  }
  ::ReleaseDC(pWnd->m_hWnd, hDC);
}

// ---- the button on an MDI child and on the MDI frame's menu line -----------------------------------------
BOOL ScxButtonMDIChildMsgFilter::IsVisible(BOOL* pbDisabled) const {
  if (pbDisabled != NULL) *pbDisabled = FALSE;
  return GetWnd() != NULL && GetWnd()->m_hWnd != NULL && !GetWnd()->IsZoomed();
}

int ScxButtonMDIChildMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // While the child is maximised its button must not react, because the one in the MDI frame's
  // menu line takes over.
  if (GetWnd() == NULL || GetWnd()->m_hWnd == NULL || GetWnd()->IsZoomed()) return 0;
  return ScxButtonMsgFilter::OnFilter(message, wParam, lParam, pResult);
}

CMDIChildWnd* ScxButtonMDIMaxChildMsgFilter::GetMaxChild() const { return MaximizedChild(GetWnd()); }

// The button sits on the MDI frame, but its commands must reach the maximised child. With no such
// child this is NULL and GetCommand refuses.
CWnd* ScxButtonMDIMaxChildMsgFilter::GetTargetWnd() const { return GetMaxChild(); }

BOOL ScxButtonMDIMaxChildMsgFilter::ChildFilterOn(int nID) const { return MaxChildFilterOn(GetWnd(), nID); }

BOOL ScxButtonMDIMaxChildMsgFilter::IsVisible(BOOL* pbDisabled) const {
  if (pbDisabled != NULL) *pbDisabled = FALSE;
  return GetMaxChild() != NULL;
}

int ScxButtonMDIMaxChildMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The frame's button follows the child: if the maximised child's own filter 258 is missing or
  // disabled, the button here does nothing.
  if (!ChildFilterOn(258)) return 0;
  if (message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN) {
    // On the menu line a press arrives with the hit code HTMENU, not as a caption hit, so button
    // presses are handled here with that code instead of going through the base class.
    int nResult = HandleMouse(message, wParam, lParam, HTMENU);
    return nResult > 0 ? nResult | SEC_FILTER_STOP : 0;
  }
  return ScxButtonMsgFilter::OnFilter(message, wParam, lParam, pResult);
}

// ---- caption gestures ------------------------------------------------------------------------------------
int ScxCaptionNCRDBLClkFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NCRBUTTONDBLCLK && wParam == HTCAPTION && GetWnd() != NULL) {
    // The toggle may destroy this filter together with its window, so a constant is returned at
    // once without touching a member.
    SendRequest(GetWnd()->m_hWnd, SCX_CHANGE_STATE, -1);
    return kHandled;
  }
  return FilterChildren(message, wParam, lParam, pResult);
}

int ScxNCRDBLClkMDIMaxChildMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NCRBUTTONDBLCLK && MaxChildFilterOn(GetWnd(), 259)) {
    if (wParam == HTMENU) {
      // MaxChildFilterOn has just found a maximised child, so the result can be used here without
      // a null test.
      SendRequest(MaximizedChild(GetWnd())->m_hWnd, SCX_CHANGE_STATE, -1);
      return kHandled;
    }
    return FilterChildren(message, wParam, lParam, pResult);
  }
  // Without an active filter 259 on a maximised child, the double-click is not passed to the
  // children either; every other message is.
  return message == WM_NCRBUTTONDBLCLK ? 0 : FilterChildren(message, wParam, lParam, pResult);
}

int ScxContextMenuFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NCRBUTTONUP && wParam == HTCAPTION && GetWnd() != NULL) {
    // lParam holds screen coordinates, which can be negative with several monitors. The casts to
    // short keep the sign: a y of -20 would otherwise be read as 65516.
    SendRequest(GetWnd()->m_hWnd, SCX_SHOW_STATE_MENU, -1, 0, (short)LOWORD(lParam), (short)HIWORD(lParam));
    return kHandled;
  }
  return FilterChildren(message, wParam, lParam, pResult);
}

}  // namespace nsSysCommandEx

LRESULT SECFilterSysCommandEx(SECMsgFilter* pRoot, WPARAM wParam, LPARAM lParam) {
  // The result stays 0 when there is no root or no filter answers. GetStateMenu relies on this and
  // takes 0 to mean that there is no menu.
  LRESULT lResult = 0;
  if (pRoot != NULL) pRoot->Filter(SECGetSysCommandExMsg(), wParam, lParam, &lResult);
  return lResult;
}
