// CQCDialog.h - the program's modal dialog base: a dialog with eleven work texts, empty when
// constructed, which the derived dialogs fill from the string table, and the warning box
// by which the editor dialogs report a refused input.
#pragma once

#include <afxwin.h>

class CQCDialog : public CDialog {
public:
  enum { WORK_STRINGS = 11 };
  CQCDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}
  ~CQCDialog() override {}

  // The text in the application's box with the exclamation icon; returns once it is closed.
  static void ShowWarning(LPCSTR pszText) { AfxMessageBox(pszText, MB_OK | MB_ICONEXCLAMATION); }

  CString m_strWork[WORK_STRINGS];
};
