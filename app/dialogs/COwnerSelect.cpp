// COwnerSelect.cpp - owner choice dialog.
#include "COwnerSelect.h"

#include "AppDialogsRes.h"

// Lets the user pick one owner line. QVAppChooseOwner copies in the lines and the preset index,
// OnInitDialog fills the combo box, and OnDestroy stores the choice back in the object.
BEGIN_MESSAGE_MAP(COwnerSelect, CDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

COwnerSelect::COwnerSelect(CWnd* pParent) : CDialog(IDD_OWNER_SELECT, pParent), m_nSelectedIndex(0) {}

BOOL COwnerSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND hCombo = ::GetDlgItem(m_hWnd, IDC_OWNER_COMBO);
  for (int i = 0; i < m_owners.GetSize(); ++i)
    ::SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_owners[i])));
  ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(m_nSelectedIndex), 0);
  return TRUE;
}

// Runs however the window is closed, and reads the combo box before the base handler, while the
// control still exists. With nothing selected the index becomes -1 and the text stays empty.
void COwnerSelect::OnDestroy() {
  HWND hCombo = ::GetDlgItem(m_hWnd, IDC_OWNER_COMBO);
  int nIndex = static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
  m_nSelectedIndex = nIndex;
  m_strSelectedOwner.Empty();
  if (nIndex >= 0) {
    int cch = static_cast<int>(::SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0));
    if (cch > 0) {
      LPSTR psz = m_strSelectedOwner.GetBuffer(cch + 1);
      ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(psz));
      m_strSelectedOwner.ReleaseBuffer();
    }
  }
  CDialog::OnDestroy();
}

int QVAppChooseOwner(const CStringArray& lines, int nSelected) {
  COwnerSelect dlg(NULL);
  dlg.m_owners.Copy(lines);
  dlg.m_nSelectedIndex = nSelected;
  // The result of DoModal is not needed: OnDestroy has stored the index for OK and Cancel alike.
  dlg.DoModal();
  return dlg.m_nSelectedIndex;
}
