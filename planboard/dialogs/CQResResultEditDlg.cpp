// CQResResultEditDlg.cpp - the actual-result dialog (see CQResResultEditDlg.h).
#include "CQResResultEditDlg.h"

#include <stdio.h>

#include "QVPlanBoardRes.h"
#include "QVPlanDialogFields.h"
#include "QVPlanDialogRules.h"

namespace {
// The three date-time fields and the status list are handled by hand, while the other values pass
// through DoDataExchange. OnInitDialog builds and fills the fields, and OnOK reads them back by
// index, so this table, m_times and the list of texts must keep the same order. OnOK writes the
// status and time members only after its checks have passed, so a refusal leaves them as the
// caller set them.
const UINT kResultTimeIds[3] = {IDC_QPB_RE_UPDATE, IDC_QPB_RE_START, IDC_QPB_RE_END};
}  // namespace

CQResResultEditDlg::CQResResultEditDlg(CWnd* pParent) : CQCDialog(IDD_QPB_RESULT, pParent) {}

void CQResResultEditDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_RE_JOB, m_strJob);
  DDX_Text(pDX, IDC_QPB_RE_LOT, m_strLot);
  DDX_Text(pDX, IDC_QPB_RE_ITEM, m_strItem);
  // A DDV call checks the control of the DDX call just before it, so each pair must stay together.
  DDV_MaxChars(pDX, m_strItem, 32);
  DDX_Text(pDX, IDC_QPB_RE_PROCESS, m_strProcess);
  DDV_MaxChars(pDX, m_strProcess, 16);
  DDX_Text(pDX, IDC_QPB_RE_RESOURCE, m_strResource);
  DDV_MaxChars(pDX, m_strResource, 16);
  DDX_Text(pDX, IDC_QPB_RE_PLAN, m_dPlan);
  DDX_Text(pDX, IDC_QPB_RE_QTY, m_dResultQty);
  DDX_Text(pDX, IDC_QPB_RE_COMMENT, m_strComment);
  DDV_MaxChars(pDX, m_strComment, 32);
}

BOOL CQResResultEditDlg::OnInitDialog() {
  CQCDialog::OnInitDialog();
  const CString* texts[3] = {&m_strUpdate, &m_strStart, &m_strEnd};
  for (int i = 0; i < 3; ++i) {
    AttachPlanDateTimeField(m_times[i], this, kResultTimeIds[i], TRUE);
    COleDateTime value;
    // Each field falls back to the current time on its own when its text is empty or cannot be
    // read.
    if (!Parse14(*texts[i], value)) value = COleDateTime::GetCurrentTime();
    SetPlanDateTimeField(m_times[i], value);
  }
  CComboBox* pStatus = static_cast<CComboBox*>(GetDlgItem(IDC_QPB_RE_STATUS));
  const char codes[3] = {'N', 'C', 'E'};
  for (char c : codes) {
    CString str;
    str.LoadString(ResultStatusTextId(c));
    pStatus->AddString(str);
  }
  CString strShown;
  strShown.LoadString(ResultStatusTextId(m_strStatus.IsEmpty() ? 'N' : m_strStatus[0]));
  // The entry is found by its text and not by position, so the selection does not depend on the
  // order of the list. The search from -1 starts at the top and takes the first entry beginning
  // with the text.
  pStatus->SelectString(-1, strShown);
  GotoDlgCtrl(pStatus);
  UpdateData(FALSE);
  return FALSE;
}

void CQResResultEditDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Held in locals until the checks are done; the fields deliver dialog texts, not the 14-digit
  // form of the members.
  CString strUpdate = GetPlanDateTimeField(m_times[0]), strStart = GetPlanDateTimeField(m_times[1]),
          strEnd = GetPlanDateTimeField(m_times[2]);
  QVDialogRefusal r = CheckResultTimes(strUpdate, strStart, strEnd);
  if (!r.Accepted()) {
    RefusePlanDialog(this, r.nMessage, r.nFocus);
    return;
  }
  // Rounded before the sign test, so the value that is shown, tested and returned is the same one.
  m_dResultQty = RoundResultQty(m_dResultQty);
  if (m_dResultQty != 0) {
    CString str;
    str.Format("%.2f", m_dResultQty);
    SetDlgItemText(IDC_QPB_RE_QTY, str);
  }
  if (m_dResultQty < 0) {
    RefusePlanDialog(this, IDS_QPB_RE_NEGATIVE, IDC_QPB_RE_QTY);
    return;
  }
  CString strStatus;
  GetDlgItemText(IDC_QPB_RE_STATUS, strStatus);
  // The list holds display texts, so the choice is turned back into its code for the caller.
  m_strStatus = CString(ResultStatusFromText(strStatus));
  m_strUpdate = DateTimeTextTo14(strUpdate);
  m_strStart = DateTimeTextTo14(strStart);
  m_strEnd = DateTimeTextTo14(strEnd);
  EndDialog(IDOK);
}
