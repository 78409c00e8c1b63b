// QVHooks.h - the places where the shell calls into parts that this program does not contain:
// the docking parameter panes and the views of the view-kind table. Each such hook says
// "<what> : not available" to the user and the day log (QVNotAvailable) and never answers
// success.
#pragma once

#include <afx.h>

BOOL QVHookReloadParamView();
BOOL QVHookReloadProcessParamView();
// A view kind whose view is not in the program; the menu text names it.
BOOL QVHookOpenView(LPCSTR pszMenuText);
// The show/hide toggle of a docking parameter pane.
BOOL QVHookTogglePane(LPCSTR pszMenuText);
// The parameter panes' question whether their grids hold unsaved input (none while absent).
BOOL QVHookParamViewModified();
BOOL QVHookProcessParamViewModified();
// The jump router's form branches: the key of the active form's current cell ("" while no
// form is in the program), and the search of the target view's column for the key, which
// says "<column> : not available" and remembers what was asked (QVHookLastJumpSearch).
CString QVHookJumpKey(class CView* pView);
BOOL QVHookJumpSearch(class CView* pView, LPCSTR pszColumn, LPCSTR pszKey);
CString QVHookLastJumpSearch();
// The calendar settings sheet (shift patterns, base and detailed calendar pages).
BOOL QVHookCalendarSheet(LPCSTR pszTitle);
// The deletion of related masters (its dialog and the replanning question after it).
BOOL QVHookRemoveMasters();
// Commands whose work lies outside the shell: toolbar customisation, temporary save and
// restore, the linkage export, the help.
BOOL QVHookOtherPart(LPCSTR pszWhat);
