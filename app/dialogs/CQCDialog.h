// CQCDialog.h - the program's modal dialog base: a dialog with eleven work texts.
#pragma once

#include <afxwin.h>

class CQCDialog : public CDialog {
public:
  CQCDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}
  ~CQCDialog() override {}
  CString m_strWork[11];
};
