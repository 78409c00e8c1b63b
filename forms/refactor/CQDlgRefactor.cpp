// CQDlgRefactor.cpp - the code change dialog (see CQDlgRefactor.h).
#include "CQDlgRefactor.h"

#include "CQMapKeyM.h"
#include "QVDialogText.h"
#include "QVRefactorRes.h"

// m_pKeys stays NULL until the caller sets it; without it Refusal can only compare with the old
// code, not with the index.
CQDlgRefactor::CQDlgRefactor(int nKind, LPCSTR pszOldCode, CWnd* pParent)
    : CQCDialog(IDD_QV_REFACTOR, pParent),
      m_strNewCode(pszOldCode),
      m_strLabel(LabelOf(nKind)),
      m_nKind(nKind),
      m_strOldCode(pszOldCode),
      m_nCodeSize(CodeSizeOf(nKind)) {}

CString CQDlgRefactor::LabelOf(int nKind) {
  switch (nKind) {
    case KIND_LOT: return "ロットコード";
    case KIND_RESOURCE: return "資源コード";
    default: return "品目コード";
  }
}

int CQDlgRefactor::CodeSizeOf(int nKind) { return nKind == KIND_ITEM ? 33 : 17; }

void CQDlgRefactor::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RF_CODE, m_strNewCode);
  DDX_Text(pDX, IDC_RF_LABEL, m_strLabel);
}

BOOL CQDlgRefactor::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // The limit acts on typing only, so Refusal checks the length again. For a lot, 17 - 1 = 16
  // characters pass and 17 are refused.
  SendDlgItemMessage(IDC_RF_CODE, EM_LIMITTEXT, static_cast<WPARAM>(m_nCodeSize - 1), 0);
  return TRUE;
}

CString CQDlgRefactor::Refusal(const CString& strText) const {
  if (strText.GetLength() > m_nCodeSize - 1) return "文字数制限を超えています。";
  if (strText.IsEmpty()) return QVDlgLoadText(IDS_QV_RF_EMPTY, "コードを入力してください。");
  void* p = NULL;
  // A lot code is looked up among the orders, which are indexed by lot code.
  const int nType = m_nKind == KIND_ITEM ? QVM_ITEM : m_nKind == KIND_LOT ? QVM_ORDER : QVM_RESOURCE;
  if (strText == m_strOldCode || (m_pKeys != NULL && m_pKeys->Lookup(nType, strText, p))) return "既に存在します。";
  return CString();
}

// The base OnOK is not called, so no data exchange copies the text: m_strNewCode is set by hand,
// and only after Refusal has accepted it. A refused text leaves the old value.
void CQDlgRefactor::OnOK() {
  CString strText;
  GetDlgItemText(IDC_RF_CODE, strText);
  const CString strWhy = Refusal(strText);
  if (!strWhy.IsEmpty()) {
    AfxPromptMessageBox(m_hWnd, strWhy, "Quorvane", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_strNewCode = strText;
  EndDialog(IDOK);
}
