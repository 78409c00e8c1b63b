// ODBCSET.cpp - the ODBC settings dialog.
#include "ODBCSET.h"

#include <afxcmn.h>

void CODBCSET::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  // Without the registry's values the controls stay as the resource made them.
  if (!pDX->m_bSaveAndValidate && !m_bValuesRead) return;
  DDX_CBIndex(pDX, IDC_READ_MODE, m_nReadMode);
  DDX_Text(pDX, IDC_READ_SIZE, m_nReadSize);
  DDX_CBIndex(pDX, IDC_WRITE_MODE, m_nWriteMode);
  DDX_Text(pDX, IDC_WRITE_SIZE, m_nWriteSize);
  DDX_Check(pDX, IDC_TRUNCATE, m_nTruncate);
  DDX_Check(pDX, IDC_TRIM_LEFT, m_nTrimLeft);
}

void CODBCSET::FillModeList(int nID, LPCSTR lpszFirst, LPCSTR lpszSecond) {
  CComboBox* pList = static_cast<CComboBox*>(GetDlgItem(nID));
  if (pList == NULL) return;
  pList->ResetContent();
  pList->AddString(lpszFirst);
  pList->AddString(lpszSecond);
}

BOOL CODBCSET::OnInitDialog() {
  FillModeList(IDC_READ_MODE, "0: １行読込", "1: 配列読込");
  FillModeList(IDC_WRITE_MODE, "0: １行書込", "1: 配列書込");
  m_bValuesRead = FALSE;
  if (m_reg.Open(HKEY_CURRENT_USER, LS_ODBC_KEY, 1)) {
    // Each value is created with its default the first time it is read.
    m_reg.ReadDword("ReadArrayMode", m_nReadMode, 1, 1);
    m_reg.ReadDword("ReadArraySize", m_nReadSize, 1, 1000);
    m_reg.ReadDword("WriteArrayMode", m_nWriteMode, 1, 1);
    m_reg.ReadDword("WriteArraySize", m_nWriteSize, 1, 100);
    m_reg.ReadDword("TruncateExec", m_nTruncate, 1, 0);
    m_reg.ReadDword("TrimLeft", m_nTrimLeft, 1, 1);
    m_reg.Close();
    m_nTruncate = m_nTruncate != 0;
    m_nTrimLeft = m_nTrimLeft != 0;
    m_bValuesRead = TRUE;
  } else {
    AfxMessageBox(m_text.LoadMessageText(IDS_REGISTRY_OPEN_FAILED), MB_OK);
  }
  return CQCDialog::OnInitDialog();
}

// Nothing is written while a value is refused: the dialog stays open with the framework's
// message, and Cancel still leaves the registry as it was.
void CODBCSET::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_reg.Open(HKEY_CURRENT_USER, LS_ODBC_KEY, 1)) {
    m_reg.WriteDword("ReadArrayMode", m_nReadMode);
    m_reg.WriteDword("ReadArraySize", m_nReadSize);
    m_reg.WriteDword("WriteArrayMode", m_nWriteMode);
    m_reg.WriteDword("WriteArraySize", m_nWriteSize);
    m_reg.WriteDword("TruncateExec", m_nTruncate ? 1 : 0);
    m_reg.WriteDword("TrimLeft", m_nTrimLeft ? 1 : 0);
    m_reg.Close();
  } else {
    AfxMessageBox(m_text.LoadMessageText(IDS_REGISTRY_OPEN_FAILED), MB_OK);
  }
  EndDialog(IDOK);
}
