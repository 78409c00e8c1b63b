// CSaveTemp_Dlg.h - dialog 189: chooses the name of a temporary to create or restore among
// the sub-folders of the data folder, shows its creation time, and deletes one.
#pragma once

#include <afxwin.h>

class CSaveTemp_Dlg : public CDialog {
public:
  explicit CSaveTemp_Dlg(CWnd* pParent = NULL);

  // A name the user may give: not empty, none of the characters . < > : " / \ | * ?
  static BOOL IsValidName(const CString& strName);

  CComboBox nameCombo;
  CString parentFolder;
  CString tempName;
  CString scratch;
  CString createdText;
  BYTE createMode;  // 1 create, 0 restore
  BYTE overwrite;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

private:
  void ShowCreated(const CString& strName);
  BOOL Ask(UINT nType, LPCSTR pszText);
};
