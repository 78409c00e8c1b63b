// GXFindReplaceState.h - the thread's find and replace settings, shared by every grid of the
// thread: the open dialog and the grid that owns it, the texts and options, and the grid
// that was activated last (the target of searches and of the repeat command).
//
// Design note
//   Invariants:
//   1. The active grid and the owner are forgotten when that grid's window is destroyed, so
//      the state never points at a dead grid.
//   2. The search text is the find text, upper-cased when the search ignores case.
#pragma once

#include <afxwin.h>

class CGXGridCore;
class CGXStyle;
class CFindReplaceDialog;

struct GX_FR_STATE {
  CFindReplaceDialog* m_pFindReplaceDlg = NULL;  // null while closed
  BOOL m_bFindOnly = FALSE;
  CString m_strFind, m_strSearch, m_strReplace;
  BOOL m_bCase = FALSE;
  BOOL m_bNext = TRUE;          // search down
  BOOL m_bTransaction = TRUE;   // replace-all is one undoable step
  CGXGridCore* m_pActiveGrid = NULL;
  HWND m_hWndOwner = NULL;      // the grid window that opened the dialog
  const CGXStyle* m_pStyle = NULL;  // set only during a search step

  void PrepareSearchText();
  // Forgets a grid that goes away; closes the dialog when that grid's window owns it.
  void ForgetGrid(CGXGridCore* pGrid, HWND hWndGrid);
};

// The calling thread's state, made on first use.
GX_FR_STATE* AFXAPI GXGetFindReplaceState();
