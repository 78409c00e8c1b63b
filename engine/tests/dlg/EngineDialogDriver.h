// EngineDialogDriver.h - drives the engine's dialogs from inside their modal loops in the
// dialog tests: steps run when a top-level window of the thread is shown and when a step asks
// for the next one, and small readers of controls.
#pragma once

#include <afxwin.h>
#include <functional>
#include <string>
#include <vector>

// Runs steps inside a dialog's modal loop: the first once the dialog is shown (the modal
// loop shows it when its queue first runs empty), each later one when the previous step calls
// Next (a posted message, so it runs after whatever the step posted before). No timer is
// involved.
class CDialogDriver {
public:
  typedef std::function<void(HWND)> Step;
  CDialogDriver() {
    s_pCurrent = this;
    m_hInit = ::SetWindowsHookExA(WH_CALLWNDPROCRET, ShowProc, NULL, ::GetCurrentThreadId());
    m_hMsg = ::SetWindowsHookExA(WH_GETMESSAGE, MsgProc, NULL, ::GetCurrentThreadId());
  }
  ~CDialogDriver() {
    ::UnhookWindowsHookEx(m_hInit);
    ::UnhookWindowsHookEx(m_hMsg);
    s_pCurrent = NULL;
  }
  void Add(Step step) { m_steps.push_back(step); }
  static void Next(HWND hDlg) { ::PostMessageA(hDlg, StepMessage(), 0, 0); }
  size_t StepsRun() const { return m_nNext; }

private:
  static UINT StepMessage() {
    static UINT n = ::RegisterWindowMessageA("QvEngineDialogTestStep");
    return n;
  }
  static LRESULT CALLBACK ShowProc(int nCode, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && p->message == WM_SHOWWINDOW && p->wParam && s_pCurrent != NULL &&
        !(::GetWindowLongA(p->hwnd, GWL_STYLE) & WS_CHILD))
      Next(p->hwnd);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  static LRESULT CALLBACK MsgProc(int nCode, WPARAM wParam, LPARAM lParam) {
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == StepMessage() && s_pCurrent != NULL) {
      pMsg->message = WM_NULL;
      CDialogDriver& d = *s_pCurrent;
      if (d.m_nNext < d.m_steps.size()) d.m_steps[d.m_nNext++](pMsg->hwnd);
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  static inline CDialogDriver* s_pCurrent = NULL;
  HHOOK m_hInit, m_hMsg;
  std::vector<Step> m_steps;
  size_t m_nNext = 0;
};

inline void Click(HWND hDlg, int nID) {
  ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}
inline bool Enabled(HWND hDlg, int nID) { return ::IsWindowEnabled(::GetDlgItem(hDlg, nID)) != FALSE; }
inline bool Checked(HWND hDlg, int nID) { return ::IsDlgButtonChecked(hDlg, nID) == BST_CHECKED; }
inline std::string Text(HWND hDlg) {
  char sz[256] = "";
  ::GetWindowTextA(hDlg, sz, sizeof sz);
  return sz;
}

