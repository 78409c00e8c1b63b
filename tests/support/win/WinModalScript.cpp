/*
 * Runs a callback on a modal dialog from inside the dialog's own message loop, using a 30 ms
 * thread timer that finds the window by class and caption. A timer procedure gets no user pointer,
 * so the state sits on the runner's stack and is reached through a global, saved and restored so
 * that runs can nest.
 */
#include "WinModalScript.h"

namespace {
struct ModalScriptState {
  const char* pszCaption = nullptr;
  const std::function<void(HWND)>* pScript = nullptr;
  DWORD dwStart = 0, dwTimeout = 0;
  bool bDone = false;
};
ModalScriptState* g_pModalScript = nullptr;

void CALLBACK ModalScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  ModalScriptState* p = g_pModalScript;
  if (p == nullptr) return;
  HWND hDlg = ::FindWindowA("#32770", p->pszCaption);
  if (!p->bDone) {
    if (hDlg == NULL || !::IsWindowVisible(hDlg)) return;
    // Set before the script runs: a script that pumps messages lets the timer tick again, which
    // would otherwise start it twice.
    p->bDone = true;
    ::UpdateWindow(hDlg);
    (*p->pScript)(hDlg);
    return;
  }
  if (hDlg != NULL && ::GetTickCount() - p->dwStart > p->dwTimeout) ::EndDialog(hDlg, IDABORT);
}
}  // namespace

INT_PTR RunModalScript(const char* pszCaption, const std::function<INT_PTR()>& doModal,
                       const std::function<void(HWND)>& script, DWORD nTimeoutMs) {
  ModalScriptState state;
  state.pszCaption = pszCaption;
  state.pScript = &script;
  state.dwStart = ::GetTickCount();
  state.dwTimeout = nTimeoutMs;
  ModalScriptState* pPrev = g_pModalScript;
  g_pModalScript = &state;
  const UINT_PTR timer = ::SetTimer(NULL, 0, 30, &ModalScriptTick);
  const INT_PTR n = doModal();
  ::KillTimer(NULL, timer);
  g_pModalScript = pPrev;
  return n;
}

void ClickDialogButton(HWND hDlg, int nId) { ::SendMessageA(::GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }

void FocusDialogControl(HWND hDlg, int nId) {
  ::SendMessageA(hDlg, WM_NEXTDLGCTL, (WPARAM)::GetDlgItem(hDlg, nId), TRUE);
}

std::string DialogItemText(HWND hDlg, int nId) {
  char sz[1024] = "";
  ::GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
  return sz;
}
