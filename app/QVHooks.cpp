// QVHooks.cpp - shell places whose parts other folders register (QVShell.h tables).
#include "QVHooks.h"

#include "QVShell.h"
#include "QVShellHooks.h"

namespace {
IQVPane* QVHooksPane(UINT nId) { return QVPaneOf(nId, NULL); }

// Answers FALSE itself, so the caller's result does not depend on what the two reporting calls
// return.
BOOL QVHooksSay(LPCSTR pszWhat) {
  QVNotAvailable(pszWhat);
  QVShowNotAvailable();
  return FALSE;
}
}  // namespace

// A missing pane is reported through QVNotAvailable alone; only the toggle goes through
// QVHooksSay, which also calls QVShowNotAvailable.
BOOL QVHookReloadParamView() {
  IQVPane* p = QVHooksPane(QVPANE_PARAMS);
  return p != NULL ? p->Reload() : QVNotAvailable("parameter view reload");
}

BOOL QVHookReloadProcessParamView() {
  IQVPane* p = QVHooksPane(QVPANE_PROCESS_PARAMS);
  return p != NULL ? p->Reload() : QVNotAvailable("process parameter view reload");
}

BOOL QVHookTogglePane(UINT nPaneId, LPCSTR pszMenuText, int nViewKind) {
  IQVPane* p = QVHooksPane(nPaneId);
  return p != NULL ? p->Toggle(nViewKind) : QVHooksSay(pszMenuText);
}

BOOL QVHookPaneShown(UINT nPaneId) {
  IQVPane* p = QVHooksPane(nPaneId);
  return p != NULL && p->IsShown();
}

// Without the panes there is no input that could be lost.
BOOL QVHookParamViewModified() {
  IQVPane* p = QVHooksPane(QVPANE_PARAMS);
  return p != NULL && p->IsModified();
}

BOOL QVHookProcessParamViewModified() {
  IQVPane* p = QVHooksPane(QVPANE_PROCESS_PARAMS);
  return p != NULL && p->IsModified();
}

BOOL QVHookCalendarSheet(LPCSTR pszTitle) {
  // The block lives on the stack, so the dialog may use its address only until QVOpenDialog
  // returns.
  QVCalendarSheetArgs args = {pszTitle};
  return QVOpenDialog(QVDLG_CALENDAR_SHEET, &args, pszTitle);
}

// With NULL from the caller, the dialog still gets a block to write its two flags into; they are
// then dropped with the local.
BOOL QVHookRemoveMasters(QVRemoveMastersArgs* pArgs) {
  QVRemoveMastersArgs local;
  return QVOpenDialog(QVDLG_REMOVE_MASTERS, pArgs != NULL ? pArgs : &local, "関連マスタ削除");
}

// Passes NULL as arguments, so it suits only dialogs that need none, such as QVDLG_EXPORT_LINK.
BOOL QVHookOtherPart(UINT nDialogId, LPCSTR pszWhat) { return QVOpenDialog(nDialogId, NULL, pszWhat); }
