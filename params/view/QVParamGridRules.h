// QVParamGridRules.h - two decisions of the parameter value grid that need no window: whether
// a pasted text fits the editor of the cell it lands in, and the counting of edits from the
// grid's commands (layout commands are no edits).
//
// Design note
//   Invariants:
//   E1. The edit count is never below 0.
//   E2. The last command state is 0 after an undo and 1 after a redo.
#pragma once

#include <afx.h>

// Whether the text may be pasted into a cell with the control (bHasControl FALSE: a style
// without a control takes any text): edits, statics and the drop-down lists take any text; a
// spin edit a text that reads as a non-zero number or begins with '0'; the date-time control
// a text that parses as a date and time; every other control nothing.
BOOL QVParamPasteFits(BOOL bHasControl, UINT nControl, LPCSTR pszText);

class CQParamEditCounter {
public:
  // A grid command by name and type (0 new, 2 undo, 3 redo).
  void OnCommand(LPCSTR pszName, int nType);
  int Count() const { return m_nCount; }
  int LastState() const { return m_nLastState; }
  void Clear() { m_nCount = 0; }
  // Names of the layout commands that are not counted.
  static BOOL IsLayoutCommand(LPCSTR pszName);

private:
  int m_nCount = 0;
  int m_nLastState = 0;
};
