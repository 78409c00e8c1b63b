// QVHooks.cpp - the shell's hooks into parts the program does not contain.
#include "QVHooks.h"

#include "QVShellHooks.h"

BOOL QVHookReloadParamView() { return QVNotAvailable("parameter view reload"); }
BOOL QVHookReloadProcessParamView() { return QVNotAvailable("process parameter view reload"); }

BOOL QVHookOpenView(LPCSTR pszMenuText) {
  QVNotAvailable(pszMenuText);
  QVShowNotAvailable();
  return FALSE;
}

BOOL QVHookTogglePane(LPCSTR pszMenuText) {
  QVNotAvailable(pszMenuText);
  QVShowNotAvailable();
  return FALSE;
}

// Without the panes there is no input that could be lost.
BOOL QVHookParamViewModified() { return FALSE; }
BOOL QVHookProcessParamViewModified() { return FALSE; }

namespace {
CString g_strQVHooksLastJump;
}  // namespace

CString QVHookJumpKey(CView* /*pView*/) { return CString(); }

BOOL QVHookJumpSearch(CView* /*pView*/, LPCSTR pszColumn, LPCSTR pszKey) {
  g_strQVHooksLastJump.Format("%s=%s", pszColumn, pszKey);
  QVNotAvailable(CString(pszColumn) + " search");
  QVShowNotAvailable();
  return FALSE;
}

CString QVHookLastJumpSearch() { return g_strQVHooksLastJump; }

BOOL QVHookCalendarSheet(LPCSTR pszTitle) {
  QVNotAvailable(pszTitle);
  QVShowNotAvailable();
  return FALSE;
}

BOOL QVHookRemoveMasters() {
  QVNotAvailable("関連マスタ削除");
  QVShowNotAvailable();
  return FALSE;
}

BOOL QVHookOtherPart(LPCSTR pszWhat) {
  QVNotAvailable(pszWhat);
  QVShowNotAvailable();
  return FALSE;
}
