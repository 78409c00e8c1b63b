// CQDlgMemChange.h - the question of the automatic update (dialog 154 "更新確認"): other
// users changed the database; "はい" (OK) reads their changes, "いいえ" (Cancel) does not.
// Both buttons store the check box "以降、確認しない。" first. The data forms ask with the
// same dialog and texts of their own.
#pragma once

#include <afxwin.h>

class CQDlgMemChange : public CDialog {
public:
  explicit CQDlgMemChange(CWnd* pParent = NULL);
  CQDlgMemChange(LPCSTR pszCaption, LPCSTR pszMessage, CWnd* pParent = NULL);

  void SetMessage(LPCSTR pszMessage) {
    m_strMessage = pszMessage;
    m_bOwnTexts = TRUE;
  }
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  int m_bNoAsk;  // check box 1165

private:
  CString m_strCaption;
  CString m_strMessage;
  BOOL m_bOwnTexts;
  void StoreCheck();
};
