// AfxFrameClose.cpp - CFrameWnd: the standard close sequence, destruction, session end
// and the context-help mode.
#include "afxext.h"

// ---- closing ----------------------------------------------------------------------------------
void CFrameWnd::OnClose() {
  // Print preview in this frame closes the preview only.
  if (m_lpfnCloseProc != NULL && !(*m_lpfnCloseProc)(this)) return;

  // The active document may refuse (its changes not saved).
  CDocument* pDocument = GetActiveDocument();
  if (pDocument != NULL && !pDocument->CanCloseFrame(this)) return;

  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL && pApp->m_pMainWnd == this) {
    // The main window: every document is asked, then everything closes.
    if (pDocument == NULL && !AfxGetDocManager()->SaveAllModified()) return;
    // Hide the application before its windows go one by one.
    ShowOwnedPopups(FALSE);
    ShowWindow(SW_HIDE);
    AfxGetDocManager()->CloseAllDocuments(FALSE);
    // Closing the documents may have destroyed this window already.
    if (pApp->m_pMainWnd == NULL) {
      AfxPostQuitMessage(0);
      return;
    }
  }

  // The last frame of an auto-delete document closes the document (and with it this
  // frame) instead.
  if (pDocument != NULL && pDocument->m_bAutoDelete) {
    BOOL bOtherFrame = FALSE;
    for (POSITION pos = pDocument->GetFirstViewPosition(); pos != NULL;) {
      CView* pView = pDocument->GetNextView(pos);
      if (pView->GetParentFrame() != this) {
        bOtherFrame = TRUE;
        break;
      }
    }
    if (!bOtherFrame) {
      pDocument->OnCloseDocument();
      return;
    }
    pDocument->PreCloseFrame(this);
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // A shared menu (of a document or template) must not go with this window.
  HMENU hMenuCurrent = ::GetMenu(m_hWnd);
  if (hMenuCurrent != NULL && hMenuCurrent != m_hMenuDefault && !(GetStyle() & WS_CHILD))
    ::SetMenu(m_hWnd, m_hMenuDefault);
  if (m_bHelpMode) ExitHelpMode();
  m_pViewActive = NULL;
  CWnd::OnDestroy();
}

BOOL CFrameWnd::OnQueryEndSession() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL && pApp->m_pMainWnd == this) return AfxGetDocManager()->SaveAllModified();
  return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
  if (!bEnding) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL && pApp->m_pMainWnd == this) {
    AfxGetDocManager()->CloseAllDocuments(TRUE);
    pApp->ExitInstance();
  }
}

// ---- context help ------------------------------------------------------------------------------
BOOL CFrameWnd::CanEnterHelpMode() {
  // Only one frame of the thread is in help mode (invariant 4).
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != NULL && pMain != this && pMain->IsFrameWnd() && reinterpret_cast<CFrameWnd*>(pMain)->m_bHelpMode)
    return FALSE;
  return IsWindowEnabled();
}

DWORD CFrameWnd::GetHelpHitContext(CPoint point, HWND& hWndHit) {
  // The deepest window under the point answers WM_HELPHITTEST; a control without an
  // answer gives its id as a control help context.
  hWndHit = ::WindowFromPoint(point);
  for (HWND hWnd = hWndHit; hWnd != NULL && hWnd != m_hWnd; hWnd = ::GetParent(hWnd)) {
    POINT pt = point;
    ::ScreenToClient(hWnd, &pt);
    DWORD dwContext = (DWORD)::SendMessageA(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (dwContext != 0) return dwContext;
    if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) {
      int nID = ::GetDlgCtrlID(hWnd);
      if (nID != 0 && nID != -1 && CWnd::FromHandlePermanent(hWnd) == NULL) return 0x50000 + (DWORD)nID;
    }
  }
  return m_nIDHelp != 0 ? 0x20000 + m_nIDHelp : (DWORD)-1;
}

void CFrameWnd::OnContextHelp() {
  if (m_bHelpMode || !CanEnterHelpMode()) return;
  MSG msg;
  // A pending exit request ends help mode before it starts.
  if (::PeekMessageA(&msg, m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_REMOVE | PM_NOYIELD)) return;
  m_bHelpMode = TRUE;
  SetMessageText(AFX_IDS_HELPMODEMESSAGE);
  ::SetCapture(m_hWnd);
  ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_HELP));
  DWORD dwContext = 0;
  LONG lIdle = 0;
  CWinThread* pThread = AfxGetThread();
  while (m_bHelpMode) {
    if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
      BOOL bMore = pThread != NULL && pThread->OnIdle(lIdle++);
      if (!bMore) ::WaitMessage();
      continue;
    }
    lIdle = 0;
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      AfxPostQuitMessage((int)msg.wParam);
      break;
    }
    if (msg.message == WM_EXITHELPMODE && msg.hwnd == m_hWnd) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
      CPoint pt = msg.message == WM_LBUTTONDOWN ? CPoint(msg.lParam) : CPoint(msg.lParam);
      if (msg.message == WM_LBUTTONDOWN) ::ClientToScreen(msg.hwnd, &pt);
      HWND hWndHit = NULL;
      dwContext = GetHelpHitContext(pt, hWndHit);
      break;
    }
    if (::GetCapture() != m_hWnd) break;
    // Input other than the ending click is eaten; everything else goes on.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  m_bHelpMode = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  SetMessageText(AFX_IDS_IDLEMESSAGE);
  if (dwContext != 0) {
    if (dwContext == (DWORD)-1) SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
    else WinHelp(dwContext, HELP_CONTEXT);
  }
  PostMessage(WM_KICKIDLE);
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CanEnterHelpMode());
  pCmdUI->SetCheck(m_bHelpMode);
}

void CFrameWnd::ExitHelpMode() {
  if (!m_bHelpMode) return;
  m_bHelpMode = FALSE;
  PostMessage(WM_EXITHELPMODE);
}

LRESULT CFrameWnd::OnExitHelpModeMsg(WPARAM, LPARAM) {
  m_bHelpMode = FALSE;
  return 0;
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam) {
  // The active view, then this frame's help id, else the caller's context.
  CView* pView = GetActiveView();
  if (pView != NULL && pView->SendMessage(WM_COMMANDHELP, 0, lParam)) return TRUE;
  if (lParam == 0 && m_nIDHelp != 0) lParam = 0x20000 + m_nIDHelp;
  if (lParam != 0) {
    WinHelp((DWORD_PTR)lParam, HELP_CONTEXT);
    return TRUE;
  }
  return FALSE;
}
