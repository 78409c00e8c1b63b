// QVHooks.h - the places where the shell calls into parts of the program that other folders
// register: the docking parameter panes, the calendar settings sheet, the deletion of related
// masters and the linkage export.
// The panes and dialogs are found in the tables of QVShell.h (QVRegisterPane,
// QVRegisterDialog) under the ids below, filled at the program's start; an id without an
// entry says "<what> : not available" to the user and the day log (QVNotAvailable) and never
// answers success.
#pragma once

#include <afx.h>

// Dialog ids of the shell's table (QVRegisterDialog) and what their openers receive.
enum QVShellDialogId : UINT {
  QVDLG_CALENDAR_SHEET = 32782,  // QVCalendarSheetArgs
  QVDLG_REMOVE_MASTERS = 33209,  // QVRemoveMastersArgs
  QVDLG_EXPORT_LINK = 33201,     // no arguments (NULL)
  QVDLG_DUP_ORDER = 211,         // QVDupOrderArgs
};
// Pane ids of the pane table (QVRegisterPane): the view-kind commands of the two panes.
enum QVShellPaneId : UINT { QVPANE_PARAMS = 32784, QVPANE_PROCESS_PARAMS = 32770 };

// What the deletion of related masters reports to its opener.
struct QVRemoveMastersArgs {
  BOOL bDeleted = FALSE;      // at least one item went with its related masters
  BOOL bLotsRemoved = FALSE;  // lots went with them: the plan needs a new run
};

struct QVCalendarSheetArgs {
  LPCSTR pszTitle;
};
// The made-to-order walk's question for one order without a known item: the opener answers
// IDOK with the source item, IDCANCEL (skip the order) or QVDUP_STOP (stop the planning
// run), and whether the walk asks no more.
enum { QVDUP_STOP = 3 };
struct QVDupOrderArgs {
  const struct _order* pOrder;
  int nResult;
  BOOL bNoMoreAsk;
  CString strSource;
};

BOOL QVHookReloadParamView();
BOOL QVHookReloadProcessParamView();
// The show/hide toggle of a docking parameter pane; the view kind of the active child window
// chooses what a pane shows (-1 none).
BOOL QVHookTogglePane(UINT nPaneId, LPCSTR pszMenuText, int nViewKind = -1);
// The parameter panes' question whether their grids hold unsaved input (none while absent).
BOOL QVHookParamViewModified();
// The pane of an id is shown (FALSE without the pane).
BOOL QVHookPaneShown(UINT nPaneId);
BOOL QVHookProcessParamViewModified();
// The calendar settings sheet (shift patterns, base and detailed calendar pages).
BOOL QVHookCalendarSheet(LPCSTR pszTitle);
// The dialog of the deletion of related masters; what it did in pArgs (may be NULL).
BOOL QVHookRemoveMasters(QVRemoveMastersArgs* pArgs = NULL);
// Commands whose work other parts bring (the linkage export): the dialog id and its text.
BOOL QVHookOtherPart(UINT nDialogId, LPCSTR pszWhat);
