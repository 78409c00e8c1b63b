// CQDlgMemChange.cpp - the question of the automatic update.
#include "CQDlgMemChange.h"

#include "AppDialogsRes.h"

// Asks a yes/no question with a "do not ask again" check box, using the template's texts or, once
// m_bOwnTexts is set, the caller's. OnOK and OnCancel both pass through StoreCheck, so m_bNoAsk is
// kept with either answer.
CQDlgMemChange::CQDlgMemChange(CWnd* pParent) : CDialog(IDD_QV_MEM_CHANGE, pParent), m_bNoAsk(0), m_bOwnTexts(FALSE) {}

CQDlgMemChange::CQDlgMemChange(LPCSTR pszCaption, LPCSTR pszMessage, CWnd* pParent)
    : CDialog(IDD_QV_MEM_CHANGE, pParent),
      m_bNoAsk(0),
      m_strCaption(pszCaption),
      m_strMessage(pszMessage),
      m_bOwnTexts(TRUE) {}

BOOL CQDlgMemChange::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bOwnTexts) {
    // After SetMessage alone there may be no caption, and the template's title then stays.
    if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
    ::SetDlgItemTextA(m_hWnd, IDC_MEMCHANGE_TEXT, m_strMessage);
  }
  ::CheckDlgButton(m_hWnd, IDC_MEMCHANGE_NOASK, m_bNoAsk ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CQDlgMemChange::StoreCheck() {
  if (m_hWnd) m_bNoAsk = ::IsDlgButtonChecked(m_hWnd, IDC_MEMCHANGE_NOASK) == BST_CHECKED ? 1 : 0;
}

void CQDlgMemChange::OnOK() {
  StoreCheck();
  CDialog::OnOK();
}

void CQDlgMemChange::OnCancel() {
  StoreCheck();
  CDialog::OnCancel();
}
