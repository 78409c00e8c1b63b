// SECFrameCommon.cpp - floating, docking, bar-state and tear-down steps of the frames.
#include "SECFrameCommon.h"

#include "SECControlBarManager.h"

#include "SECAutoHideBar.h"
#include "SECDockState.h"
#include "SECFrameWnd.h"
#include "SECMDIFrameWnd.h"

// Floats the bar with pt as the frame's top left corner in screen coordinates. A bar already alone
// in a suitable floating frame is only moved, without NotifyFloating and OnFloated; otherwise a
// new frame is made and these two calls enclose the work. A missing frame, bar or bar window makes
// it a no-op.
void SECFloatControlBar(CFrameWnd* pFrame, CControlBar* pBar, CPoint pt, DWORD dwStyle, SECFloatHooks* pHooks) {
  if (pFrame == NULL || pBar == NULL || pBar->m_hWnd == NULL) return;
  CRect rectBar;
  pBar->GetWindowRect(rectBar);
  SECKeepOnMonitor(pt, rectBar.Size());
  SECControlBar* pLib = SECLibraryBar(pBar);

  // Alone in a floating frame that takes this alignment: only the frame moves.
  CDockBar* pOld = pBar->m_pDockBar;
  // The frame is reused only if this is its one docked bar, as others would be dragged along, and
  // if its dock bar shares an alignment with dwStyle.
  if (pOld != NULL && pOld->m_bFloating && pOld->GetDockedCount() == 1 &&
      (pOld->m_dwStyle & dwStyle & CBRS_ALIGN_ANY) != 0) {
    CFrameWnd* pMini = pOld->GetParentFrame();
    if (pMini != NULL && pMini->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd))) {
      pMini->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      static_cast<SECMiniDockFrameWnd*>(pMini)->RecalcLayoutAt(pt.x, pt.y);
      pMini->UpdateWindow();
      if (pHooks != NULL) pHooks->OnFrameShown(pBar);
      return;
    }
  }

  if (pLib != NULL) pLib->NotifyFloating();
  if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
    dwStyle |= CBRS_SIZE_DYNAMIC;
    // A dynamic bar asked for at the left or right side gets a floating frame with top alignment,
    // so it is laid out horizontally.
    if (dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) dwStyle = (dwStyle & ~0xD004) | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP;
  }
  CMiniDockFrameWnd* pMini = pFrame->CreateFloatingFrame(dwStyle);
  if (pMini->m_hWndOwner == NULL) pMini->m_hWndOwner = pBar->m_hWnd;
  pMini->m_wndDockBar.DockControlBar(pBar);
  // The hook runs when the bar is inside but before the frame gets its place and layout.
  if (pHooks != NULL) pHooks->OnBarInserted(pBar);
  // A share bar floats in a frame that can be sized on every side.
  if (pLib != NULL && !(pLib->GetExBarStyle() & BARX_TOOLBAR_SIZING))
    pMini->ModifyStyle(MFS_4THICKFRAME, WS_THICKFRAME | MFS_THICKFRAME, 0);
  pMini->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (pMini->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd))) {
    static_cast<SECMiniDockFrameWnd*>(pMini)->RecalcLayoutAt(pt.x, pt.y);
    pMini->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  } else {
    pMini->RecalcLayout(TRUE);
  }
  // A hidden bar floats in a frame that stays hidden, and OnFrameShown is not called. SW_SHOWNA
  // shows the frame without taking the activation.
  if (pBar->GetStyle() & WS_VISIBLE) {
    pMini->ShowWindow(SW_SHOWNA);
    pMini->UpdateWindow();
    if (pHooks != NULL) pHooks->OnFrameShown(pBar);
  }
  if (pLib != NULL) pLib->OnFloated();
}

// Looks for the id first. An id of 0, an unknown one or one that is no dock bar falls back to the
// frame's dock bar with exactly the bar's alignment; NULL if there is none.
CDockBar* SECFindDockBar(CFrameWnd* pFrame, CControlBar* pBar, UINT nDockBarID) {
  CControlBar* pFound = nDockBarID != 0 ? pFrame->GetControlBar(nDockBarID) : NULL;
  if (pFound != NULL && pFound->IsDockBar()) return static_cast<CDockBar*>(pFound);
  for (int i = 0; i < 4; i++) {
    // Each row of the map holds a dock bar id and its alignment style.
    if ((CFrameWnd::dwDockBarMap[i][1] & CBRS_ALIGN_ANY) != (pBar->m_dwStyle & CBRS_ALIGN_ANY)) continue;
    CControlBar* pDock = pFrame->GetControlBar(CFrameWnd::dwDockBarMap[i][0]);
    if (pDock != NULL && pDock->IsDockBar()) return static_cast<CDockBar*>(pDock);
  }
  return NULL;
}

// Docks the bar at a given position. The width share is set and the layout committed before the
// bar goes in, so the dock bar works with the bar's new size.
void SECDockControlBarAt(CFrameWnd* pFrame, CControlBar* pBar, UINT nDockBarID, const SECDockPos& pos, float fPct,
                         int nLength, DWORD dwMode) {
  if (pFrame == NULL || pBar == NULL) return;
  SECControlBar* pLib = SECLibraryBar(pBar);
  if (pLib != NULL) pLib->NotifyDocking();
  CDockBar* pDock = SECFindDockBar(pFrame, pBar, nDockBarID);
  if (pLib != NULL) pLib->m_fPctWidth = fPct;
  pBar->CalcDynamicLayout(nLength, dwMode | LM_COMMIT);
  // Only a SECDockBar understands pos; a plain CDockBar takes the bar without a position.
  if (pDock != NULL && pDock->IsKindOf(RUNTIME_CLASS(SECDockBar))) static_cast<SECDockBar*>(pDock)->DockBarAt(pBar, pos);
  else if (pDock != NULL) pDock->DockControlBar(pBar);
  if (pLib != NULL) pLib->OnDocked();
}

// The target is pDockBar if given, else the dock bar with the id, else one found from the bar
// itself. Unlike in SECFindDockBar, an id other than 0 that leads to no dock bar ends the call,
// before the bar is notified.
void SECDockControlBarRect(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, UINT nDockBarID, LPCRECT lpRect) {
  if (pFrame == NULL || pBar == NULL) return;
  if (pDockBar == NULL) {
    if (nDockBarID != 0) {
      CControlBar* pFound = pFrame->GetControlBar(nDockBarID);
      if (pFound != NULL && pFound->IsDockBar()) pDockBar = static_cast<CDockBar*>(pFound);
    } else {
      // The dock bar that already holds a bar of this id, else the one of its alignment.
      UINT_PTR nID = (UINT_PTR)pBar->GetDlgCtrlID();
      for (int i = 0; i < 4 && pDockBar == NULL; i++) {
        CControlBar* pDock = pFrame->GetControlBar(CFrameWnd::dwDockBarMap[i][0]);
        // A CDockBar keeps the control id of a bar that has left, in the slot where the pointer
        // was. Searching for the id cast to a pointer thus finds the bar's former place. Ids lie
        // below 0x10000, which tells them from pointers, and slot 0 holds a row mark, so a hit is
        // above 0.
        if (pDock != NULL && pDock->IsDockBar() && nID != 0 && nID < 0x10000 &&
            static_cast<CDockBar*>(pDock)->FindBar(reinterpret_cast<CControlBar*>(nID)) > 0)
          pDockBar = static_cast<CDockBar*>(pDock);
      }
      if (pDockBar == NULL) pDockBar = SECFindDockBar(pFrame, pBar, 0);
    }
  }
  if (pDockBar == NULL) return;
  SECControlBar* pLib = SECLibraryBar(pBar);
  if (pLib != NULL) pLib->NotifyDocking();
  pDockBar->DockControlBar(pBar, lpRect);
  if (pLib != NULL) pLib->OnDocked();
}

// Loads the state stored under the profile name and applies it to the frame; the result is that of
// SetState.
BOOL SECLoadBarState(CFrameWnd* pFrame, LPCSTR lpszProfileName, CPtrList* pCreated, CObject* pManager) {
  SECDockState state(SECGetBarFactory(pManager));
  state.m_pCreatedBars = pCreated;
  state.LoadState(lpszProfileName);
  CWinApp* pApp = AfxGetApp();
  // While the frame is still being created the application may have no main window yet. The frame
  // is entered before SetState runs and stays entered afterwards.
  if (pApp != NULL && pApp->m_pMainWnd == NULL) pApp->m_pMainWnd = pFrame;
  return state.SetState(pFrame);
}

void SECSaveBarState(CFrameWnd* pFrame, LPCSTR lpszProfileName, CObject* pManager) {
  SECDockState state(SECGetBarFactory(pManager));
  state.GetState(pFrame);
  state.SaveState(lpszProfileName);
}

// Windows sends WM_SYSCOLORCHANGE to top-level windows only, so the frame has to pass it on to its
// bars. Dock bars are left out.
void SECNotifyBarsColorChange(CFrameWnd* pFrame) {
  // Handles first: a bar's handler may change the list.
  CArray<HWND, HWND> hBars;
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd != NULL && !pBar->IsDockBar()) hBars.Add(pBar->m_hWnd);
  }
  for (INT_PTR i = 0; i < hBars.GetSize(); i++)
    if (::IsWindow(hBars[i])) ::SendMessageA(hBars[i], WM_SYSCOLORCHANGE, 0, 0);
}

// Destroys dock bars first, then the bars that are left. A docked bar is a child of its dock bar
// and goes with it, so its handle then fails the IsWindow test. Once the first window is
// destroyed, the pointers in docks and bars must not be used.
void SECDestroyFrameBars(CFrameWnd* pFrame) {
  CPtrArray docks, bars;
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    (pBar->IsDockBar() ? docks : bars).Add(pBar);
  }
  // Handles, not objects: destroying one window may delete other bar objects.
  CArray<HWND, HWND> hDocks, hBars;
  for (INT_PTR i = 0; i < docks.GetSize(); i++) {
    CDockBar* pDock = static_cast<CDockBar*>(docks[i]);
    // A floating dock bar goes through its mini frame; destroying only the dock bar would leave an
    // empty frame behind.
    CWnd* pTarget = pDock->m_bFloating ? static_cast<CWnd*>(pDock->GetParentFrame()) : static_cast<CWnd*>(pDock);
    if (pTarget != NULL && pTarget->m_hWnd != NULL) hDocks.Add(pTarget->m_hWnd);
  }
  for (INT_PTR i = 0; i < bars.GetSize(); i++)
    if (static_cast<CControlBar*>(bars[i])->m_hWnd != NULL) hBars.Add(static_cast<CControlBar*>(bars[i])->m_hWnd);
  for (INT_PTR i = 0; i < hDocks.GetSize(); i++)
    if (::IsWindow(hDocks[i])) {
      // Only a window with a permanent object is destroyed here, through the object, so that its
      // own DestroyWindow runs.
      if (CWnd* pWnd = CWnd::FromHandlePermanent(hDocks[i])) pWnd->DestroyWindow();
    }
  for (INT_PTR i = 0; i < hBars.GetSize(); i++)
    if (::IsWindow(hBars[i])) {
      if (CWnd* pWnd = CWnd::FromHandlePermanent(hBars[i])) pWnd->DestroyWindow();
    }
}

// rectLayout carries state from call to call: empty on entry means the first layout and redraws
// everything, later calls only flush the repaints that the dock bars put off. The caller must keep
// it between calls.
void SECAfterRecalcLayout(CFrameWnd* pFrame, CRect& rectLayout) {
  if (rectLayout.IsRectEmpty()) {
    pFrame->RedrawWindow(NULL, NULL, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  } else {
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
      CWnd* pObject = CWnd::FromHandlePermanent(pChild->m_hWnd);
      if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(SECDockBar)))
        static_cast<SECDockBar*>(pObject)->FlushPendingRepaints();
    }
  }
  pFrame->GetClientRect(rectLayout);
  // AFX_REPOS_QUERY only computes and moves no window. With a client area of 800 by 600, a bar of
  // 30 at the top and one of 20 at the bottom, rectLayout becomes (0, 30, 800, 580).
  pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rectLayout, &rectLayout, TRUE);
}

PFNSECISCUSTOMIZING g_pfnSECIsCustomizing = NULL;
PFNSECDECORATEPOPUP g_pfnSECDecoratePopup = NULL;

// While customizing, HTERROR makes the pointer count as on no part of the frame. Otherwise the
// parameters of the current message go on, so this may be called only while WM_NCHITTEST is being
// handled.
LRESULT SECCustomizingHitTest(CFrameWnd* pFrame, CObject* pManager) {
  if (SECIsCustomizing(pManager)) return HTERROR;
  const MSG* pMsg = CWnd::GetCurrentMessage();
  return pFrame->DefWindowProc(WM_NCHITTEST, pMsg->wParam, pMsg->lParam);
}

BOOL SECCustomizingSwallows(CObject* pManager, const MSG* pMsg) {
  // The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off:
  // 0xF063 still counts as SC_CLOSE, 0xF060.
  return pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_CLOSE && SECIsCustomizing(pManager);
}

// A modal dialog runs its own message loop, in which the frame's idle layout would wait. If one is
// pending during customizing, it is done here at once.
void SECCustomizingIdle(CFrameWnd* pFrame, CObject* pManager, UINT nWhy) {
  if (nWhy != MSGF_DIALOGBOX || !(pFrame->m_nIdleFlags & CFrameWnd::idleLayout) || !SECIsCustomizing(pManager)) return;
  pFrame->RecalcLayout(CFrameWnd::idleNotify);
  pFrame->UpdateWindow();
}

using talvoro::foundation::SECWndPlugIn;
IMPLEMENT_DYNAMIC(SECCommandPlugIn, SECWndPlugIn)

SECCommandPlugIn* SECCreateCommandPlugIn(CFrameWnd* pFrame, int x, int y, CRuntimeClass* pClass, int nParam) {
  // The caller gets either a plug-in attached to pFrame or NULL: an object of the wrong class, or
  // one that can't be created or plugged in, is deleted here.
  CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
  if (pObject == NULL) return NULL;
  if (!pObject->IsKindOf(RUNTIME_CLASS(SECCommandPlugIn))) {
    delete pObject;
    return NULL;
  }
  SECCommandPlugIn* pPlugIn = static_cast<SECCommandPlugIn*>(pObject);
  if (!pPlugIn->CreatePlugIn(x, y, 0x80000001, nParam) || !pPlugIn->PlugInTo(pFrame)) {
    delete pPlugIn;
    return NULL;
  }
  return pPlugIn;
}

namespace {
// The thread's command-routing frame and view, put back when the scope ends (also when the
// plug-in's handler throws): a plug-in routing into other windows leaves them as they were.
class CRoutingStateKeeper {
public:
  CRoutingStateKeeper() : m_pState(AfxGetWinThreadState()), m_pFrame(m_pState->m_pRoutingFrame),
                          m_pView(m_pState->m_pRoutingView) {}
  ~CRoutingStateKeeper() {
    m_pState->m_pRoutingFrame = m_pFrame;
    m_pState->m_pRoutingView = m_pView;
  }
private:
  // Must stay the first member: members are initialized in the order of declaration, and the other
  // two are read through it.
  AFX_WIN_THREAD_STATE* m_pState;
  CFrameWnd* m_pFrame;
  CView* m_pView;
};
}  // namespace

// The return value tells whether the plug-in took the command, bResult what its OnCmdMsg returned.
// bResult counts only when TRUE is returned.
BOOL SECRouteCommandToPlugIn(SECCommandPlugIn* pPlugIn, UINT nID, int nCode, void* pExtra,
                             AFX_CMDHANDLERINFO* pHandlerInfo, BOOL& bResult) {
  if (pPlugIn == NULL || !pPlugIn->IsAttached()) return FALSE;
  {
    CRoutingStateKeeper keep;
    bResult = pPlugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  if (!pPlugIn->m_bHandled) return FALSE;
  // The flag is cleared once read, or the next command would look handled as well.
  pPlugIn->m_bHandled = FALSE;
  return TRUE;
}

// A NULL pointer or an object of another class gives FALSE and leaves lResult as it was, so the
// frame goes on with its own handling.
BOOL SECDispatchToFramePlugIn(CObject* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  if (pPlugIn == NULL || !pPlugIn->IsKindOf(RUNTIME_CLASS(SECWndPlugIn))) return FALSE;
  return SECWndPlugIn::HostDispatch(static_cast<SECWndPlugIn*>(pPlugIn), message, wParam, lParam, lResult);
}

BOOL SECFramePlugInPreTranslate(CObject* pPlugIn, MSG* pMsg) {
  if (pPlugIn == NULL || !pPlugIn->IsKindOf(RUNTIME_CLASS(SECWndPlugIn))) return FALSE;
  SECWndPlugIn* p = static_cast<SECWndPlugIn*>(pPlugIn);
  return p->IsAttached() && p->PreTranslateMessage(pMsg);
}

// ---- the menu bar and the menus a library frame keeps
CWnd* SECFrameMenuBar(CFrameWnd* pFrame) {
  if (pFrame == NULL) return NULL;
  if (pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return static_cast<SECMDIFrameWnd*>(pFrame)->m_pMenuBar;
  if (pFrame->IsKindOf(RUNTIME_CLASS(SECFrameWnd))) return static_cast<SECFrameWnd*>(pFrame)->m_pMenuBar;
  return NULL;
}

HMENU SECFrameTemplateMenu(CFrameWnd* pFrame, UINT nID) {
  if (pFrame == NULL) return NULL;
  // The two frame classes are told apart at run time, as in SECFrameMenuBar; any other frame gives
  // NULL.
  if (pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return static_cast<SECMDIFrameWnd*>(pFrame)->GetTemplateMenu(nID);
  if (pFrame->IsKindOf(RUNTIME_CLASS(SECFrameWnd))) return static_cast<SECFrameWnd*>(pFrame)->GetTemplateMenu(nID);
  return NULL;
}

// ---- context help ---------------------------------------------------------------------------------------
DWORD SECMenuBarHelpId(int nCode) {
  switch (nCode) {
    case HTMINBUTTON: return 0x1EF02;
    case HTMAXBUTTON: return 0x1EF12;
    case HTCLOSE: return 0x1EF06;
    case 0:
    case -1: return 0;
    default: return 0x40000 + (DWORD)nCode;
  }
}

// Runs help mode in a message loop of its own until a click picks a target, Escape or
// WM_EXITHELPMODE comes, the capture is lost or the program quits. hitContext maps a screen point
// to a help context. Help opens only after the mode and the capture have been given up.
void SECRunContextHelp(CFrameWnd* pFrame, CWnd* pMenuBar, const std::function<DWORD(CPoint)>& hitContext) {
  MSG msg;
  // A pending exit request ends help mode before it starts.
  if (::PeekMessageA(&msg, pFrame->m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_REMOVE | PM_NOYIELD)) return;
  pFrame->m_bHelpMode = TRUE;
  pFrame->SetMessageText(AFX_IDS_HELPMODEMESSAGE);
  ::SetCapture(pFrame->m_hWnd);
  ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_HELP));
  DWORD dwContext = 0;
  LONG lIdle = 0;
  CWinThread* pThread = AfxGetThread();
  const HWND hMenuBar = pMenuBar != NULL ? pMenuBar->GetSafeHwnd() : NULL;
  while (pFrame->m_bHelpMode) {
    // The message is left in the queue, so idle work can run while it is empty. WaitMessage is
    // called only when OnIdle has nothing more to do.
    if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      BOOL bMore = pThread != NULL && pThread->OnIdle(lIdle++);
      if (!bMore) ::WaitMessage();
      continue;
    }
    lIdle = 0;
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      // GetMessage has taken WM_QUIT out of the queue. It is posted again so that the outer loop
      // ends too.
      AfxPostQuitMessage((int)msg.wParam);
      break;
    }
    if (msg.message == WM_EXITHELPMODE && msg.hwnd == pFrame->m_hWnd) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
      CPoint pt(msg.lParam);
      // A client click carries client coordinates, a non-client click already screen ones.
      if (msg.message == WM_LBUTTONDOWN) ::ClientToScreen(msg.hwnd, &pt);
      HWND hWndHit = ::WindowFromPoint(pt);
      if (msg.message == WM_LBUTTONDOWN && hMenuBar != NULL && hWndHit == hMenuBar &&
          ::SendMessageA(hMenuBar, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTCLIENT) {
        CPoint ptBar = pt;
        ::ScreenToClient(hMenuBar, &ptBar);
        const int nCode = SECMenuBarHelpHitTest(pMenuBar, ptBar);
        if (nCode == 0) {
          // The bar's own click (a title opens its menu); help mode keeps the mouse.
          ::SendMessageA(hMenuBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
          // The bar's handler may have taken the mouse; without the capture the test further down
          // would end help mode.
          if (::GetCapture() != pFrame->m_hWnd) ::SetCapture(pFrame->m_hWnd);
        }
        dwContext = SECMenuBarHelpId(nCode);
        // A hit without a context doesn't end the mode; the loop waits for the next click.
        if (dwContext != 0) break;
        continue;
      }
      dwContext = hitContext(pt);
      break;
    }
    // Another window has taken the mouse, so clicks no longer arrive here and the mode ends.
    if (::GetCapture() != pFrame->m_hWnd) break;
    // Input other than the ending click is eaten; everything else goes on.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  pFrame->m_bHelpMode = FALSE;
  // Released only if still ours, so a window that took the capture keeps it.
  if (::GetCapture() == pFrame->m_hWnd) ::ReleaseCapture();
  pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  if (dwContext != 0) {
    // A context of -1 asks for the default help, sent as a command; 0 opens nothing.
    if (dwContext == (DWORD)-1) pFrame->SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
    else pFrame->WinHelp(dwContext, HELP_CONTEXT);
  }
  // Wakes the message loop, so idle updates follow the change of mode.
  pFrame->PostMessage(WM_KICKIDLE);
}
