// QVFormHooks.h - the places where the grid forms call into work other parts of the program
// bring: the code changes and the deletions with related records.
// Each says "<text> : not available" to the user and the day log through the shell (QVShell)
// and never answers success, unless the program registered the command's work
// (QVRegisterFormCommand): then that runs instead.
#pragma once

#include <afxwin.h>

// A form command whose work another folder brings (33195, 33204-33206, 33208): the
// registered handler's answer, else "not available".
BOOL QVFormHookCommand(CView* pForm, UINT nId);
// The work of a form command; NULL removes the entry.
typedef BOOL (*QVFormCommandHandler)(CView* pForm, UINT nId);
void QVRegisterFormCommand(UINT nId, QVFormCommandHandler pfnHandler);
BOOL QVHasFormCommand(UINT nId);
// The text a hook says for a command ("" for a command without a hook).
CString QVFormHookText(UINT nId);
