// CQSaveDataChk.cpp - the apply question of the data forms.
#include "CQSaveDataChk.h"

#include "AppDialogsRes.h"

// Asks whether changed data should be applied and returns one of four answers through DoModal.
// Each button ends the dialog with its own enum value, and closing the box counts as NO.
BEGIN_MESSAGE_MAP(CQSaveDataChk, CDialog)
  ON_BN_CLICKED(IDC_SAVECHK_ALLYES, OnAllYes)
  ON_BN_CLICKED(IDC_SAVECHK_YES, OnYes)
  ON_BN_CLICKED(IDC_SAVECHK_NO, OnNo)
  ON_BN_CLICKED(IDC_SAVECHK_ALLNO, OnAllNo)
END_MESSAGE_MAP()

CQSaveDataChk::CQSaveDataChk(LPCSTR pszName, CWnd* pParent) : CDialog(IDD_QV_SAVEDATACHK, pParent) {
  name = pszName ? pszName : "";
  if (name.GetLength() > NAME_MAX) {
    // Cut at a character boundary.
    int n = 0;
    // Counts whole characters of code page 932 while they fit. If 255 bytes are used and a
    // two-byte character follows, 257 would exceed 256, so the cut falls at 255.
    for (LPCSTR p = name; *p && n + (IsDBCSLeadByteEx(932, static_cast<BYTE>(*p)) ? 2 : 1) <= NAME_MAX;)
      n += IsDBCSLeadByteEx(932, static_cast<BYTE>(*p)) && p[1] ? (p += 2, 2) : (p += 1, 1);
    name = name.Left(n);
  }
}

BOOL CQSaveDataChk::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_SAVECHK_NAME, name);
  return TRUE;
}

void CQSaveDataChk::OnAllYes() { EndDialog(ALL_YES); }
void CQSaveDataChk::OnYes() { EndDialog(YES); }
void CQSaveDataChk::OnNo() { EndDialog(NO); }
void CQSaveDataChk::OnAllNo() { EndDialog(ALL_NO); }
void CQSaveDataChk::OnCancel() { EndDialog(NO); }
