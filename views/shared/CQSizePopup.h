// CQSizePopup.h - the popup that shows the width or height of a grid border while it is
// dragged ("%d" beside the pointer); made on the first size shown, removed when the drag ends.
//
// Invariants:
//   S1. IsShown() exactly while a popup window exists; Remove() leaves none.
#pragma once

#include <afxwin.h>

class CPopupText;

class CQSizePopup {
public:
  ~CQSizePopup() { Remove(); }
  void Show(CWnd* pOwner, int nSize);
  void Remove();
  BOOL IsShown() const { return m_pPopup != NULL; }
  // The text the popup shows ("" when none).
  CString Text() const;

private:
  CPopupText* m_pPopup = NULL;
  int m_nShown = -1;
};
