// WinAppDemo.cpp - a program started by the framework's own entry point (afx_winmain):
// its application object runs InitInstance, the message loop with idle processing, and
// ExitInstance, whose result is the exit code. The command tail picks the path:
//   "fail"       InitInstance fails (ExitInstance still runs): exit code 3
//   "modalquit"  a modal loop runs when a quit with exit code 23 arrives; the application's
//                loop ends with that code
//   other        a main window that closes itself once idle processing updated it: exit 7
#include <afxwin.h>

#include <string.h>

namespace {

class CDemoFrame : public CWnd {
public:
  int m_nIdleUpdates = 0;
  bool m_bModalQuit = false;
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    m_nIdleUpdates++;
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    if (m_bModalQuit) {
      KillTimer(nIDEvent);
      RunModalPopupThatSeesAQuit();
    } else if (m_nIdleUpdates > 0) {
      DestroyWindow();
    }
  }
  void RunModalPopupThatSeesAQuit() {
    CWnd popup;
    if (!popup.CreateEx(0, NULL, "modal", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, m_hWnd, NULL)) return;
    ::PostQuitMessage(23);
    popup.RunModalLoop();
    popup.DestroyWindow();
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoFrame, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CDemoApp : public CWinApp {
public:
  bool m_bFail = false;
  bool m_bModalQuit = false;
  bool m_bIdleSeen = false;
  BOOL InitInstance() override {
    m_bFail = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "fail") != NULL;
    m_bModalQuit = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "modalquit") != NULL;
    if (m_bFail) return FALSE;
    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->CreateEx(0, NULL, "demo", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL)) return FALSE;
    m_pMainWnd = pFrame;
    pFrame->m_bModalQuit = m_bModalQuit;
    pFrame->SetTimer(1, 20);
    return TRUE;
  }
  BOOL OnIdle(LONG lCount) override {
    if (lCount == 0 && m_pMainWnd != NULL) m_bIdleSeen = true;
    return CWinApp::OnIdle(lCount);
  }
  int ExitInstance() override {
    int nQuitCode = CWinApp::ExitInstance();
    if (m_bFail) return 3;
    if (m_bModalQuit) return nQuitCode;
    return m_bIdleSeen && m_pMainWnd == NULL ? 7 : 5;
  }
};

CDemoApp theApp;

}  // namespace
