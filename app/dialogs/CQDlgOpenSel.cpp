// CQDlgOpenSel.cpp - the question before a database read.
#include "CQDlgOpenSel.h"

#include "AppDialogsRes.h"

// Asks before a database read and reports in readAll whether the box was ticked; only OnOK reads
// the box, so after Cancel the value is still 0.
CQDlgOpenSel::CQDlgOpenSel(CWnd* pParent) : CDialog(IDD_QV_OPEN_SEL, pParent), readAll(0) {}

BOOL CQDlgOpenSel::OnInitDialog() {
  CDialog::OnInitDialog();
  readAll = 0;
  ::CheckDlgButton(m_hWnd, IDC_OPENSEL_READALL, BST_UNCHECKED);
  return TRUE;
}

void CQDlgOpenSel::OnOK() {
  readAll = ::IsDlgButtonChecked(m_hWnd, IDC_OPENSEL_READALL) == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
