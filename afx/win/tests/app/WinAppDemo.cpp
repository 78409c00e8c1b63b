// WinAppDemo.cpp - a program started by the framework's own entry point (afx_winmain):
// its application object runs InitInstance, the message loop with idle processing, and
// ExitInstance, whose result is the exit code. The command tail picks the path:
//   "fail"  InitInstance fails (ExitInstance still runs): exit code 3
//   other   a main window that closes itself once idle processing updated it: exit 7
#include <afxwin.h>

#include <string.h>

namespace {

class CDemoFrame : public CWnd {
public:
  int m_nIdleUpdates = 0;
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    m_nIdleUpdates++;
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR) {
    if (m_nIdleUpdates > 0) DestroyWindow();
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
  bool m_bIdleSeen = false;
  BOOL InitInstance() override {
    m_bFail = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "fail") != NULL;
    if (m_bFail) return FALSE;
    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->CreateEx(0, NULL, "demo", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL)) return FALSE;
    m_pMainWnd = pFrame;
    pFrame->SetTimer(1, 20);
    return TRUE;
  }
  BOOL OnIdle(LONG lCount) override {
    if (lCount == 0 && m_pMainWnd != NULL) m_bIdleSeen = true;
    return CWinApp::OnIdle(lCount);
  }
  int ExitInstance() override {
    CWinApp::ExitInstance();
    if (m_bFail) return 3;
    return m_bIdleSeen && m_pMainWnd == NULL ? 7 : 5;
  }
};

CDemoApp theApp;

}  // namespace
