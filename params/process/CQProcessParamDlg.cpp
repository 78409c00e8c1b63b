// CQProcessParamDlg.cpp - the code dialog of the Process Parameter View.
#include "CQProcessParamDlg.h"

#include <string.h>

#include "CQDBAccess.h"
#include "QVParamsRes.h"

namespace {

// Lets the user enter or confirm a process-parameter code and its name. OnInitDialog fills and
// adapts the controls from the mode and record that the caller set beforehand; OnOK normalizes the
// texts, passes them to CheckInput or asks before a delete, and writes m_rec only once that
// succeeds. Neither '$' nor ':' may occur in the texts, because '$' joins code and parameter name
// in a record key and ':' joins code and name in the list text.
BOOL HasCodeSeparator(const CString& s) { return s.Find('$') >= 0 || s.Find(':') >= 0; }

CString Text(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

}  // namespace

// Without a record from the caller, the dialog then opens with empty fields instead of random
// bytes.
CQProcessParamDlg::CQProcessParamDlg(CWnd* pParent) : CQCDialog(IDD_QVP_PROCESS_CODE, pParent) {
  memset(&m_rec, 0, sizeof(m_rec));
}

// Returns the first refusal found, so the order of the tests decides which message appears. It
// uses only its arguments and needs no open window.
QVProcessCodeRefusal CQProcessParamDlg::CheckInput(int nMode, LPCSTR pszCode, LPCSTR pszName,
                                                   const CQProcessParamName* pNames, LPCSTR pszOriginalCode,
                                                   LPCSTR pszOriginalName) {
  QVProcessCodeRefusal r;
  if (nMode == 2) return r;
  const CString strCode = pszCode != NULL ? pszCode : "";
  const CString strName = pszName != NULL ? pszName : "";
  auto refuse = [&](UINT nMessage, int nFocus) {
    r.nMessage = nMessage;
    r.nFocus = nFocus;
    return r;
  };
  if (strCode.IsEmpty()) return refuse(IDS_QVPP_NO_CODE, IDC_QVPP_CODE);
  if (HasCodeSeparator(strCode)) return refuse(IDS_QVPP_BAD_CHAR, IDC_QVPP_CODE);
  if (HasCodeSeparator(strName)) return refuse(IDS_QVPP_BAD_CHAR, IDC_QVPP_NAME);
  const BOOL bHeld = pNames != NULL && pNames->Contains(strCode);
  // An edited code is normally held by its own record, so being held counts only if the code
  // changed. From "A1", a new name alone passes, a held "B2" is refused, and no change at all is
  // refused too.
  if (nMode == 1) {
    const BOOL bCodeChanged = strCode != (pszOriginalCode != NULL ? pszOriginalCode : "");
    if (bCodeChanged && bHeld) return refuse(IDS_QVPP_CODE_HELD, IDC_QVPP_CODE);
    if (!bCodeChanged && strName == (pszOriginalName != NULL ? pszOriginalName : ""))
      return refuse(IDS_QVPP_UNCHANGED, IDC_QVPP_CODE);
    return r;
  }
  if (bHeld) return refuse(IDS_QVPP_CODE_HELD, IDC_QVPP_CODE);
  return r;
}

BOOL CQProcessParamDlg::OnInitDialog() {
  CQCDialog::OnInitDialog();
  m_strCode = CQProcessParamName::CodeOf(m_rec);
  m_strName = CQProcessParamName::NameOf(m_rec);
  SetDlgItemText(IDC_QVPP_CODE, m_strCode);
  SetDlgItemText(IDC_QVPP_NAME, m_strName);
  SendDlgItemMessage(IDC_QVPP_CODE, EM_LIMITTEXT, CODE_CHARS, 0);
  SendDlgItemMessage(IDC_QVPP_NAME, EM_LIMITTEXT, NAME_CHARS, 0);
  // The titles stand in the order of the mode numbers, and the range test below keeps any other
  // mode from reading past the array.
  static const UINT kTitles[4] = {IDS_QVPP_TITLE_ADD, IDS_QVPP_TITLE_EDIT, IDS_QVPP_TITLE_DELETE,
                                  IDS_QVPP_TITLE_COPY};
  if (m_nMode >= 0 && m_nMode <= 3) SetWindowText(Text(kTitles[m_nMode]));
  CWnd* pCopy = GetDlgItem(IDC_QVPP_COPY);
  if (pCopy != NULL) {
    // With no current code there is nothing to copy from, so the box is cleared as well as
    // disabled; OnOK would otherwise still turn the Add into a Copy.
    if (m_nMode == 0 && m_strCurrent.IsEmpty()) {
      m_bCopy = FALSE;
      pCopy->EnableWindow(FALSE);
    } else if (m_nMode == 1) {
      pCopy->ShowWindow(SW_HIDE);
    }
    CheckDlgButton(IDC_QVPP_COPY, m_bCopy ? BST_CHECKED : BST_UNCHECKED);
  }
  if (m_nMode == 2) {
    if (CWnd* p = GetDlgItem(IDC_QVPP_CODE)) p->EnableWindow(FALSE);
    if (CWnd* p = GetDlgItem(IDC_QVPP_NAME)) p->EnableWindow(FALSE);
  }
  if (CWnd* p = GetDlgItem(IDC_QVPP_CODE)) GotoDlgCtrl(p);
  // FALSE tells the framework that the focus has already been set, so it does not move it to the
  // first control.
  return FALSE;
}

BOOL CQProcessParamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_QVPP_COPY && HIWORD(wParam) == BN_CLICKED) {
    // OnOK reads m_bCopy and not the box itself, so each click must be recorded here.
    m_bCopy = IsDlgButtonChecked(IDC_QVPP_COPY) == BST_CHECKED;
    return TRUE;
  }
  return CQCDialog::OnCommand(wParam, lParam);
}

BOOL CQProcessParamDlg::PreTranslateMessage(MSG* pMsg) {
  EnterAsTab(pMsg);
  return CQCDialog::PreTranslateMessage(pMsg);
}

void CQProcessParamDlg::OnOK() {
  GetDlgItemText(IDC_QVPP_CODE, m_strCode);
  GetDlgItemText(IDC_QVPP_NAME, m_strName);
  m_strCode.Trim();
  m_strName.Trim();
  // The texts as the record will hold them (cut at a character boundary), so that the checks
  // see what is written.
  char szCode[sizeof(m_rec.PROCESSPARAMCODE)];
  char szName[sizeof(m_rec.PROCESSPARAMNAME)];
  QVCopyField(szCode, sizeof(szCode), m_strCode);
  QVCopyField(szName, sizeof(szName), m_strName);
  m_strCode = szCode;
  m_strName = szName;
  // After OK, m_nMode therefore tells the caller whether to add or to copy.
  if (m_nMode == 0 && m_bCopy) m_nMode = 3;
  if (m_nMode == 2) {
    CString strText;
    strText.Format(Text(IDS_QVPP_DELETE_ASK), (LPCSTR)m_strCode);
    if (AfxMessageBox(strText, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
      // Declining the question closes the dialog with m_rec unchanged, while a refused input below
      // keeps it open.
      EndDialog(IDCANCEL);
      return;
    }
  } else {
    // m_rec still holds the original code and name here, because it is overwritten only after the
    // checks.
    const QVProcessCodeRefusal r =
        CheckInput(m_nMode, m_strCode, m_strName, m_pNames, CQProcessParamName::CodeOf(m_rec),
                   CQProcessParamName::NameOf(m_rec));
    if (r.nMessage != 0) {
      // A refused Add stays an Add: the copy box decides again at the next OK.
      if (m_nMode == 3 && m_bCopy) m_nMode = 0;
      ShowWarning(Text(r.nMessage));
      if (CWnd* p = GetDlgItem(r.nFocus)) GotoDlgCtrl(p);
      return;
    }
  }
  // Clearing the full fields first leaves no tail of a longer former text behind the new one.
  memset(m_rec.PROCESSPARAMCODE, 0, sizeof(m_rec.PROCESSPARAMCODE));
  memset(m_rec.PROCESSPARAMNAME, 0, sizeof(m_rec.PROCESSPARAMNAME));
  memset(m_rec.RESERVE1, 0, sizeof(m_rec.RESERVE1));
  memset(m_rec.RESERVE2, 0, sizeof(m_rec.RESERVE2));
  QVCopyField(m_rec.PROCESSPARAMCODE, sizeof(m_rec.PROCESSPARAMCODE), m_strCode);
  QVCopyField(m_rec.PROCESSPARAMNAME, sizeof(m_rec.PROCESSPARAMNAME), m_strName);
  EndDialog(IDOK);
}
