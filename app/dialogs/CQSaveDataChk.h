// CQSaveDataChk.h - the question of the data forms before edits would be lost (dialog 164
// "警告"): "<name> が変更されています 適用しますか？" with four answers, returned by DoModal as
// 0 "すべてはい", 1 "はい", 2 "いいえ", 3 "すべていいえ" (closing the box answers "いいえ").
#pragma once

#include <afxwin.h>

class CQSaveDataChk : public CDialog {
public:
  enum { ALL_YES = 0, YES = 1, NO = 2, ALL_NO = 3, NAME_MAX = 256 };

  explicit CQSaveDataChk(LPCSTR pszName, CWnd* pParent = NULL);
  BOOL OnInitDialog() override;
  void OnCancel() override;

  CString name;  // at most 256 characters

protected:
  afx_msg void OnAllYes();
  afx_msg void OnYes();
  afx_msg void OnNo();
  afx_msg void OnAllNo();
  DECLARE_MESSAGE_MAP()
};
