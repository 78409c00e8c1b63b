// CQResPlanSplitDlg.cpp - the plan split dialog (see CQResPlanSplitDlg.h).
#include "CQResPlanSplitDlg.h"

#include <stdio.h>
#include <stdlib.h>

#include "QVPlanBoardRes.h"
#include "QVPlanDialogFields.h"

namespace {
// Parts 1 to 10 by their controls (the order of the labels).
const UINT kSplitPartIds[QV_SPLIT_PARTS] = {IDC_QPB_SP_PART1, 1055, 1054, 1056, 1058, 1060, 1062, 1064, 1066, 1068};

CString SplitDlgNumber(double d) {
  CString str;
  str.Format("%.3f", d);
  return str;
}
}  // namespace

CQResPlanSplitDlg::CQResPlanSplitDlg(CWnd* pParent) : CQCDialog(IDD_QPB_SPLIT, pParent) {}

// A part index outside the table gives 0, which RefusePlanDialog takes as "leave the focus alone".
UINT CQResPlanSplitDlg::PartControl(int nPart) {
  return nPart >= 0 && nPart < QV_SPLIT_PARTS ? kSplitPartIds[nPart] : 0;
}

void CQResPlanSplitDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_SP_JOB, m_strJob);
  DDX_Text(pDX, IDC_QPB_SP_LOT, m_strLot);
  DDX_Text(pDX, IDC_QPB_SP_ITEM, m_strItem);
  DDV_MaxChars(pDX, m_strItem, 32);
  DDX_Text(pDX, IDC_QPB_SP_PROCESS, m_strProcess);
  DDV_MaxChars(pDX, m_strProcess, 16);
  DDX_Text(pDX, IDC_QPB_SP_RESOURCE, m_strResource);
  DDV_MaxChars(pDX, m_strResource, 16);
  DDX_Text(pDX, IDC_QPB_SP_PLAN, m_dPlan);
  for (int i = 0; i < QV_SPLIT_PARTS; ++i) {
    DDX_Text(pDX, (int)kSplitPartIds[i], m_dParts[i]);
    // MFC enforces the range only when reading from the controls; when writing to them, a value
    // outside it does not stop the exchange.
    DDV_MinMaxDouble(pDX, m_dParts[i], 0, 99999999999.0);
  }
}

BOOL CQResPlanSplitDlg::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // Part 1 is computed, so typing starts at part 2; returning FALSE keeps the focus set here.
  GotoDlgCtrl(GetDlgItem(kSplitPartIds[1]));
  return FALSE;
}

// Works on the texts alone and leaves m_dParts untouched. With a plan of 100 and parts of 30 and
// 20, part 1 shows "50.000"; an empty field counts as 0, and parts above the plan show a negative
// remainder.
void CQResPlanSplitDlg::ShowRemainder() {
  double dSum = 0;
  for (int i = 1; i < QV_SPLIT_PARTS; ++i) {
    CString strText;
    GetDlgItemText(kSplitPartIds[i], strText);
    dSum += atof(strText);
  }
  SetDlgItemText(kSplitPartIds[0], SplitDlgNumber(m_dPlan - dSum));
}

BOOL CQResPlanSplitDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word of wParam is the notification code and the low word the control, so one test
  // serves the fields of parts 2 to 10.
  if (HIWORD(wParam) == EN_KILLFOCUS) {
    for (int i = 1; i < QV_SPLIT_PARTS; ++i)
      if (LOWORD(wParam) == kSplitPartIds[i]) ShowRemainder();
  }
  return CQCDialog::OnCommand(wParam, lParam);
}

void CQResPlanSplitDlg::OnOK() {
  // The remainder on show may be negative and would fail the range check in DoDataExchange; a
  // neutral value lets UpdateData read the other parts first.
  SetDlgItemText(kSplitPartIds[0], "0.0");
  if (!UpdateData(TRUE)) return;
  for (int i = 1; i < QV_SPLIT_PARTS; ++i) m_dParts[i] = RoundSplitPart(m_dParts[i]);
  // Taken after the other parts are rounded, so part 1 absorbs the rounding: a plan of 10 with
  // 3.3333 entered becomes 3.333 and 6.667.
  m_dParts[0] = SplitRemainder(m_dPlan, m_dParts);
  UpdateData(FALSE);
  // UpdateData has just written the numbers in MFC's own format; the non-zero ones are shown again
  // with three decimals.
  for (int i = 0; i < QV_SPLIT_PARTS; ++i)
    if (m_dParts[i] != 0) SetDlgItemText(kSplitPartIds[i], SplitDlgNumber(m_dParts[i]));
  int nFocusPart = -1;
  // nFocusPart stays -1 unless the check names a part, and PartControl then gives no control to
  // focus.
  QVDialogRefusal r = CheckSplitParts(m_dPlan, m_dParts, &nFocusPart);
  if (!r.Accepted()) {
    RefusePlanDialog(this, r.nMessage, PartControl(nFocusPart));
    return;
  }
  EndDialog(IDOK);
}
