// QVFormHooks.h - the places where the grid forms call into work other parts of the program
// bring: the code changes and the deletions with related records.
// Each says "<text> : not available" to the user and the day log through the shell (QVShell)
// and never answers success.
#pragma once

#include <afxwin.h>

// A form command whose work is not in the program (33195, 33204-33206, 33208).
BOOL QVFormHookCommand(CView* pForm, UINT nId);
// The text a hook says for a command ("" for a command without a hook).
CString QVFormHookText(UINT nId);
