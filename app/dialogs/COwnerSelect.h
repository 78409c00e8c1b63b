// COwnerSelect.h - the owner choice (dialog 166 "オーナ選択"): a drop-down list of the owner
// lines the caller filled and a "選択" button. However the dialog is closed, the line then
// selected (its index and text) is stored back in the object; when no window was shown the
// preset index stays.
#pragma once

#include <afxwin.h>

class COwnerSelect : public CDialog {
public:
  explicit COwnerSelect(CWnd* pParent = NULL);

  BOOL OnInitDialog() override;

  CStringArray m_owners;     // list lines, in order (filled by the caller)
  int m_nSelectedIndex;      // preset by the caller, read back after the dialog
  CString m_strSelectedOwner;

protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// The owner chooser the application installs for the database start-up
// (QVSetOwnerChooser): runs the dialog over the lines and returns the selected index.
int QVAppChooseOwner(const CStringArray& lines, int nSelected);
