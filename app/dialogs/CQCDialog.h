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
  // The editor dialogs' keyboard rule, for their PreTranslateMessage: Enter moves on as Tab
  // does unless the focus is on OK or Cancel.
  static void EnterAsTab(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN) return;
    const int nId = ::GetDlgCtrlID(::GetFocus());
    if (nId != IDOK && nId != IDCANCEL) pMsg->wParam = VK_TAB;
  }

  CString m_strWork[WORK_STRINGS];
};
