// CQDlgTmScSet.cpp - the time-scale settings dialogs (see CQDlgTmScSet.h).
#include "CQDlgTmScSet.h"

#include <string>

#include "QVGanttScaleText.h"
#include "QVPlanBoardRes.h"

namespace {
CString TmScSetText(UINT nId) {
  CString str;
  str.LoadString(nId);
  return str;
}

// Needs nCount consecutive string ids from nFirstText. The list position stands for the code, so
// the combo box must not sort. A selection outside the list shows as none.
void TmScSetFillList(CWnd* pDlg, UINT nCombo, UINT nFirstText, int nCount, int nSel) {
  CComboBox* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nCombo));
  if (pBox == NULL) return;
  pBox->ResetContent();
  for (int i = 0; i < nCount; ++i) pBox->AddString(TmScSetText(nFirstText + i));
  pBox->SetCurSel(nSel >= 0 && nSel < nCount ? nSel : -1);
}

// Gives -1 for a missing box or no selection. The callers' offsets turn that into one below the
// first code: 1 for the long form's units, 0 for the alignments and the short form's units.
int TmScSetSel(CWnd* pDlg, UINT nCombo) {
  CComboBox* pBox = static_cast<CComboBox*>(pDlg->GetDlgItem(nCombo));
  return pBox != NULL ? pBox->GetCurSel() : -1;
}

// Appends to the caption the window has now, so it may run only once per opening.
void TmScSetCaption(CWnd* pDlg, const CString& strTitle) {
  CString str;
  pDlg->GetWindowText(str);
  pDlg->SetWindowText(str + " (" + strTitle + ")");
}

void TmScSetRefuse(CWnd* pDlg, UINT nMsg, UINT nCaption) {
  AfxPromptMessageBox(pDlg->m_hWnd, TmScSetText(nMsg), TmScSetText(nCaption), MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

BEGIN_MESSAGE_MAP(CQDlgTmScSet, CQCDialog)
  ON_BN_CLICKED(IDC_QPB_UP_DELETE, OnDeleteUpFormat)
  ON_BN_CLICKED(IDC_QPB_LOW_DELETE, OnDeleteLowFormat)
END_MESSAGE_MAP()

CQDlgTmScSet::CQDlgTmScSet(CWnd* pParent) : CQCDialog(IDD_QPB_TMSCSET, pParent) {}

// Compares with the texts of the string resources, so the caller must set m_strTitle from the same
// resources; any other wording gives the full form.
BOOL CQDlgTmScSet::IsReducedTitle() const {
  return m_strTitle == TmScSetText(IDS_QPB_TITLE_PRODUCTION) || m_strTitle == TmScSetText(IDS_QPB_TITLE_STOCK);
}

void CQDlgTmScSet::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_UP_INT, m_nUpInt);
  // An interval such as 0 or 100 makes UpdateData return FALSE in OnOK, which keeps the dialog
  // open. DDX_Text has stored the number by then, so the interval members count only after IDOK.
  DDV_MinMaxInt(pDX, m_nUpInt, 1, 99);
  DDX_Text(pDX, IDC_QPB_LOW_INT, m_nLowInt);
  DDV_MinMaxInt(pDX, m_nLowInt, 1, 99);
}

void CQDlgTmScSet::FillFormats(UINT nCombo, const CString& strFormat, const CString& strList) {
  CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(nCombo));
  if (pBox == NULL) return;
  pBox->ResetContent();
  for (const std::string& e : QVGanttSplitFormatList(strList)) pBox->AddString(e.c_str());
  // Set last, because ResetContent also clears the edit field. The current format therefore shows
  // even when it is not in the list.
  pBox->SetWindowText(strFormat);
}

BOOL CQDlgTmScSet::OnInitDialog() {
  CQCDialog::OnInitDialog();
  TmScSetCaption(this, m_strTitle);
  BOOL bReduced = IsReducedTitle();
  // Unit codes start at 2: code 3 selects index 1. The reduced list ends at code 5, so code 6
  // gives index 4 of 4 entries and nothing is selected.
  TmScSetFillList(this, IDC_QPB_UP_UNIT, IDS_QPB_UNIT_FIRST, bReduced ? 4 : 5, m_nUpUnit - 2);
  // The lower unit texts follow the five upper ones in the string table; the offset stays 5 even
  // when the reduced upper list shows only four.
  TmScSetFillList(this, IDC_QPB_LOW_UNIT, IDS_QPB_UNIT_FIRST + 5, bReduced ? 3 : 4, m_nLowUnit - 2);
  CWnd* pCheck = GetDlgItem(IDC_QPB_HIDE_NONWORK);
  // Clears the caller's flag on opening, not on OK, so it stays 0 after a Cancel too.
  if (bReduced && m_pHideNonWork != NULL) *m_pHideNonWork = 0;
  if (pCheck != NULL) {
    pCheck->ShowWindow(!bReduced && m_pHideNonWork != NULL ? SW_SHOW : SW_HIDE);
    CheckDlgButton(IDC_QPB_HIDE_NONWORK, m_pHideNonWork != NULL && *m_pHideNonWork ? BST_CHECKED : BST_UNCHECKED);
  }
  FillFormats(IDC_QPB_UP_FORMAT, m_strUpFormat, m_strUpFormatList);
  FillFormats(IDC_QPB_LOW_FORMAT, m_strLowFormat, m_strLowFormatList);
  TmScSetFillList(this, IDC_QPB_UP_ALIGN, IDS_QPB_ALIGN_FIRST, 3, m_nUpAlign - 1);
  TmScSetFillList(this, IDC_QPB_LOW_ALIGN, IDS_QPB_ALIGN_FIRST, 3, m_nLowAlign - 1);
  return TRUE;
}

// Works in the order read, check, store: the units are held in locals until the check passes, so a
// refusal leaves the unit, format and alignment members as they were.
void CQDlgTmScSet::OnOK() {
  if (!UpdateData(TRUE)) return;
  int nUp = TmScSetSel(this, IDC_QPB_UP_UNIT) + 2, nLow = TmScSetSel(this, IDC_QPB_LOW_UNIT) + 2;
  // The result is 0 for an accepted pair, otherwise the string id of the message to show.
  UINT nRefusal = QVGanttCheckScaleUnits(nUp, m_nUpInt, nLow, m_nLowInt);
  if (nRefusal != 0) {
    TmScSetRefuse(this, nRefusal, IDS_QPB_SCALE_CAPTION);
    return;
  }
  m_nUpUnit = nUp;
  m_nLowUnit = nLow;
  GetDlgItemText(IDC_QPB_UP_FORMAT, m_strUpFormat);
  GetDlgItemText(IDC_QPB_LOW_FORMAT, m_strLowFormat);
  std::string up = (LPCSTR)m_strUpFormatList, low = (LPCSTR)m_strLowFormatList;
  // The helper changes the std::string copy; the member list takes it over only when the helper
  // reports a change. The upper and lower lists are kept apart.
  if (QVGanttAppendFormat(up, (LPCSTR)m_strUpFormat)) m_strUpFormatList = up.c_str();
  if (QVGanttAppendFormat(low, (LPCSTR)m_strLowFormat)) m_strLowFormatList = low.c_str();
  m_nUpAlign = TmScSetSel(this, IDC_QPB_UP_ALIGN) + 1;
  m_nLowAlign = TmScSetSel(this, IDC_QPB_LOW_ALIGN) + 1;
  // Same condition as for showing the check box in OnInitDialog; a hidden box must not write to
  // the caller's flag.
  if (m_pHideNonWork != NULL && !IsReducedTitle())
    *m_pHideNonWork = IsDlgButtonChecked(IDC_QPB_HIDE_NONWORK) == BST_CHECKED ? 1 : 0;
  // Closes directly instead of through the base class's OnOK, as the data exchange has already
  // been done above.
  EndDialog(IDOK);
}

// Deletes the format standing in the edit field. strList is the member itself, so the removal
// takes effect at once and does not wait for OK. A text the helper does not remove leaves list and
// box untouched.
void CQDlgTmScSet::DeleteFormat(UINT nCombo, CString& strList) {
  CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(nCombo));
  if (pBox == NULL) return;
  CString strText;
  pBox->GetWindowText(strText);
  std::string list = (LPCSTR)strList;
  if (!QVGanttRemoveFormat(list, (LPCSTR)strText)) return;
  strList = list.c_str();
  int nIndex = pBox->FindStringExact(-1, strText);
  if (nIndex >= 0) pBox->DeleteString(nIndex);
  // Puts the text back whatever the deletion did to the edit field, so the format in use stays
  // visible.
  pBox->SetWindowText(strText);
}

void CQDlgTmScSet::OnDeleteUpFormat() { DeleteFormat(IDC_QPB_UP_FORMAT, m_strUpFormatList); }
void CQDlgTmScSet::OnDeleteLowFormat() { DeleteFormat(IDC_QPB_LOW_FORMAT, m_strLowFormatList); }

CQDlgTmScSet2::CQDlgTmScSet2(CWnd* pParent) : CQCDialog(IDD_QPB_TMSCSET2, pParent) {}

// The intervals take the long form's range: the evaluation views count an interval below 1
// as one unit in their buckets, and their scale labels would count the number typed.
void CQDlgTmScSet2::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_UP_INT, m_nUpInt);
  DDV_MinMaxInt(pDX, m_nUpInt, 1, 99);
  DDX_Text(pDX, IDC_QPB_LOW_INT, m_nLowInt);
  DDV_MinMaxInt(pDX, m_nLowInt, 1, 99);
}

BOOL CQDlgTmScSet2::OnInitDialog() {
  CQCDialog::OnInitDialog();
  TmScSetCaption(this, m_strTitle);
  // Codes start at 1 here, not 2: code 2 selects index 1. Upper and lower lists share the same
  // three texts.
  TmScSetFillList(this, IDC_QPB_UP_UNIT, IDS_QPB_UNIT2_FIRST, 3, m_nUpUnit - 1);
  TmScSetFillList(this, IDC_QPB_LOW_UNIT, IDS_QPB_UNIT2_FIRST, 3, m_nLowUnit - 1);
  TmScSetFillList(this, IDC_QPB_UP_ALIGN, IDS_QPB_ALIGN2_FIRST, 3, m_nUpAlign - 1);
  TmScSetFillList(this, IDC_QPB_LOW_ALIGN, IDS_QPB_ALIGN2_FIRST, 3, m_nLowAlign - 1);
  return TRUE;
}

void CQDlgTmScSet2::OnOK() {
  if (!UpdateData(TRUE)) return;
  int nUp = TmScSetSel(this, IDC_QPB_UP_UNIT) + 1, nLow = TmScSetSel(this, IDC_QPB_LOW_UNIT) + 1;
  // The short form needs its own check because its codes differ: upper unit 2 is a day here but a
  // month in the long form. The members are stored only after it returns 0.
  UINT nRefusal = QVGanttCheckShortScaleUnits(nUp, m_nUpInt, nLow, m_nLowInt);
  if (nRefusal != 0) {
    TmScSetRefuse(this, nRefusal, IDS_QPB_SCALE2_CAPTION);
    return;
  }
  m_nUpUnit = nUp;
  m_nLowUnit = nLow;
  m_nUpAlign = TmScSetSel(this, IDC_QPB_UP_ALIGN) + 1;
  m_nLowAlign = TmScSetSel(this, IDC_QPB_LOW_ALIGN) + 1;
  EndDialog(IDOK);
}
