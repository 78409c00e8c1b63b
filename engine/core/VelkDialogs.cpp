// VelkDialogs.cpp - the engine's dialogs (VelkDialogs.h).
#include "VelkDialogs.h"
#include "VelkRes.h"
#include "VelkText.h"

// ---- confirmation of a long span ---------------------------------------------------------
CDlgConfirm::CDlgConfirm(CWnd* pParent) : CDialog(IDD_VELK_CONFIRM, pParent), m_nDontShow(0) {}

void CDlgConfirm::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_VELK_DONT_SHOW, m_nDontShow);
}

// ---- no free capacity --------------------------------------------------------------------
CSelectDlg::CSelectDlg(int nDisabled, int nDefault, CWnd* pParent)
    : CDialog(IDD_VELK_SELECT, pParent), m_nChoice(nDefault), m_nDisabled(nDisabled) {}

// The order of the tests matters: with left and right both disabled, a left choice moves to right
// and then to pile-up. Other choices pass through unchanged, even when disabled.
int CSelectDlg::OpeningChoice(int nDisabled, int nChoice) {
  if ((nDisabled & VELK_SELECT_NO_LEFT) && nChoice == VELK_CHOICE_LEFT) nChoice = VELK_CHOICE_RIGHT;
  if ((nDisabled & VELK_SELECT_NO_RIGHT) && nChoice == VELK_CHOICE_RIGHT) nChoice = VELK_CHOICE_PILEUP;
  return nChoice;
}

INT_PTR CSelectDlg::DoModal() {
  m_nChoice = OpeningChoice(m_nDisabled, m_nChoice);
  return CDialog::DoModal();
}

BOOL CSelectDlg::OnInitDialog() {
  static const struct {
    int nFlag, nID;
  } kChoices[] = {{VELK_SELECT_NO_PILEUP, IDC_VELK_PILEUP},
                  {VELK_SELECT_NO_LEVEL, IDC_VELK_LEVEL},
                  {VELK_SELECT_NO_LEFT, IDC_VELK_INSERT_LEFT},
                  {VELK_SELECT_NO_RIGHT, IDC_VELK_INSERT_RIGHT}};
  for (const auto& c : kChoices)
    if (m_nDisabled & c.nFlag) ::EnableWindow(::GetDlgItem(m_hWnd, c.nID), FALSE);
  // Must precede the base call, which transfers m_nChoice to the buttons. Repeating the step after
  // DoModal is harmless, as a settled choice maps to itself.
  m_nChoice = OpeningChoice(m_nDisabled, m_nChoice);
  // OK is disabled only when every bit of VELK_SELECT_NONE is set.
  if ((m_nDisabled & VELK_SELECT_NONE) == VELK_SELECT_NONE) ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
  return CDialog::OnInitDialog();  // puts the choice into the radio group
}

void CSelectDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Radio stores the button's zero-based place in its group, so the choice values depend on
  // the order of the radio buttons in the dialog template.
  DDX_Radio(pDX, IDC_VELK_PILEUP, m_nChoice);
}

// ---- reschedule options ------------------------------------------------------------------
CDlgSelectProcParam::CDlgSelectProcParam(CWnd* pParent)
    : CDialog(IDD_VELK_PROCPARAM, pParent), m_pRows(NULL), m_nRows(0), m_nReselect(0), m_nDirection(0), m_nPileUp(0) {}

void CDlgSelectProcParam::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_VELK_PROCPARAM_LIST, m_list);
  DDX_Check(pDX, IDC_VELK_RESELECT, m_nReselect);
  DDX_Radio(pDX, IDC_VELK_FORWARD, m_nDirection);
  DDX_Check(pDX, IDC_VELK_PILEUP, m_nPileUp);
}

BOOL CDlgSelectProcParam::OnInitDialog() {
  // Runs first because its data exchange attaches m_btnOK and m_list, which the lines below use.
  BOOL bResult = CDialog::OnInitDialog();
  if (m_nRows <= 0 || m_pRows == NULL) {
    m_btnOK.EnableWindow(FALSE);
    return bResult;
  }
  for (int i = 0; i < m_nRows; i++) {
    const _processparamname& row = m_pRows[i];
    CString text = CString(row.PROCESSPARAMCODE, VelkFieldLength(row.PROCESSPARAMCODE, sizeof row.PROCESSPARAMCODE)) +
                   " :" +
                   CString(row.PROCESSPARAMNAME, VelkFieldLength(row.PROCESSPARAMNAME, sizeof row.PROCESSPARAMNAME));
    int n = m_list.AddString(text);
    // The item data points into the caller's rows, so that array must outlive the dialog. The
    // index returned by AddString is used because a sorted list may not append.
    if (n >= 0) m_list.SetItemData(n, (DWORD_PTR)&m_pRows[i]);
  }
  m_list.SetCurSel(0);
  return bResult;
}

void CDlgSelectProcParam::OnOK() {
  int nSel = m_list.GetCurSel();
  // Without a selection the dialog stays open and m_strCode is left unchanged.
  if (nSel == LB_ERR) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const _processparamname* pRow = (const _processparamname*)m_list.GetItemData(nSel);
  // GetItemData reports failure as LB_ERR, which must be ruled out before the value is used as a
  // pointer.
  if (pRow == NULL || pRow == (const _processparamname*)(DWORD_PTR)LB_ERR) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // Copies the code, so the result no longer depends on the row array; the base OnOK then reads
  // the option controls and closes the dialog.
  m_strCode = CString(pRow->PROCESSPARAMCODE, VelkFieldLength(pRow->PROCESSPARAMCODE, sizeof pRow->PROCESSPARAMCODE));
  CDialog::OnOK();
}
