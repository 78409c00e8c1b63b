// QVHooks.cpp - shell places whose parts are not here yet.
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
