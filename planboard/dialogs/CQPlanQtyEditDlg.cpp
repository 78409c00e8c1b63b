// CQPlanQtyEditDlg.cpp - the plan quantity dialog (see CQPlanQtyEditDlg.h).
#include "CQPlanQtyEditDlg.h"

#include <stdlib.h>
#include <time.h>

#include "AfxPrompt.h"
#include "QVPlanBoardRes.h"
#include "QVPlanDialogRules.h"

namespace {
// SetUp turns a job's data into texts, DoDataExchange carries them to the controls, and the
// quantity typed there is tested when the field loses the focus and again on OK. A refused entry
// falls back to m_strAccepted, while m_strFirstQty keeps the opening text for comparison. SetUp
// has to run before the dialog opens, because OnInitDialog takes its first fallback from m_strQty.
CString PlanQtyTimeText(__time64_t t) {
  struct tm tmLocal;
  // A negative time, or one the C runtime cannot convert, gives an empty text and so a blank
  // field.
  if (t < 0 || _localtime64_s(&tmLocal, &t) != 0) return CString();
  char sz[32];
  strftime(sz, sizeof sz, "%Y/%m/%d %H:%M:%S", &tmLocal);
  return sz;
}
}  // namespace

BEGIN_MESSAGE_MAP(CQPlanQtyEditDlg, CQCDialog)
  ON_BN_CLICKED(IDC_QPB_PQ_TAKEOVER, OnTakeOver)
  ON_EN_KILLFOCUS(IDC_QPB_PQ_QTY, OnQtyKillFocus)
END_MESSAGE_MAP()

CQPlanQtyEditDlg::CQPlanQtyEditDlg(CWnd* pParent) : CQCDialog(IDD_QPB_PLANQTY, pParent) {}

void CQPlanQtyEditDlg::SetUp(LPCSTR pszJob, LPCSTR pszLot, LPCSTR pszItem, LPCSTR pszProcess, LPCSTR pszResource,
                             __time64_t tmStart, __time64_t tmEnd, int nProductSeconds, long long nQty,
                             long long nPlannable) {
  m_strJob = pszJob;
  m_strLot = pszLot;
  m_strItem = pszItem;
  m_strProcess = pszProcess;
  m_strResource = pszResource;
  m_strStart = PlanQtyTimeText(tmStart);
  m_strEnd = PlanQtyTimeText(tmEnd);
  // Hours are not folded into days: a long job shows "49:00:00".
  int nSeconds = nProductSeconds < 0 ? 0 : nProductSeconds;
  // 3725 s gives "01:02:05"; a negative duration was set to 0 above and shows "00:00:00".
  m_strProductTime.Format("%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
  m_strQty.Format("%lld", nQty);
  // IsQtyFixed compares texts, not numbers: "100" retyped as "100.0" counts as changed.
  m_strFirstQty = m_strQty;
  m_strPlannable.Format("%lld", nPlannable);
  m_bTakenOver = FALSE;
}

double CQPlanQtyEditDlg::GetQuantity() const { return atof(m_strQty); }

void CQPlanQtyEditDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_PQ_JOB, m_strJob);
  DDX_Text(pDX, IDC_QPB_PQ_LOT, m_strLot);
  DDX_Text(pDX, IDC_QPB_PQ_ITEM, m_strItem);
  DDX_Text(pDX, IDC_QPB_PQ_PROCESS, m_strProcess);
  DDX_Text(pDX, IDC_QPB_PQ_RESOURCE, m_strResource);
  DDX_Text(pDX, IDC_QPB_PQ_START, m_strStart);
  DDX_Text(pDX, IDC_QPB_PQ_END, m_strEnd);
  DDX_Text(pDX, IDC_QPB_PQ_PRODTIME, m_strProductTime);
  DDX_Text(pDX, IDC_QPB_PQ_QTY, m_strQty);
  DDX_Text(pDX, IDC_QPB_PQ_PLANNABLE, m_strPlannable);
}

BOOL CQPlanQtyEditDlg::OnInitDialog() {
  // Seeded before the controls are used, so that a first refusal restores the quantity from SetUp
  // and not an empty text.
  m_strAccepted = m_strQty;
  return CQCDialog::OnInitDialog();
}

// Reads the control itself, not m_strQty, so the entry is judged before any data exchange. On
// FALSE the message has been shown and the old text is back; the caller only has to stop.
BOOL CQPlanQtyEditDlg::CheckQuantityText() {
  CString strText;
  GetDlgItemText(IDC_QPB_PQ_QTY, strText);
  if (IsPlanQtyText(strText)) {
    m_strAccepted = strText;
    return TRUE;
  }
  // The box takes the focus away from the field; the refusal must not repeat itself.
  m_bChecking = TRUE;
  CString strMessage, strCaption;
  strMessage.LoadString(IDS_QPB_PQ_RANGE);
  GetWindowText(strCaption);
  AfxPromptMessageBox(m_hWnd, strMessage, strCaption, MB_OK | MB_ICONEXCLAMATION);
  SetDlgItemText(IDC_QPB_PQ_QTY, m_strAccepted);
  // Cleared only after the text is restored, so the next focus loss is checked again.
  m_bChecking = FALSE;
  return FALSE;
}

void CQPlanQtyEditDlg::OnQtyKillFocus() {
  if (!m_bChecking) CheckQuantityText();
}

void CQPlanQtyEditDlg::OnTakeOver() {
  // Must come before the assignment below: read afterwards, the typed text would overwrite the
  // quantity taken over.
  if (!UpdateData(TRUE)) return;
  m_strQty = m_strPlannable;
  m_strAccepted = m_strQty;
  // Stays set until the next SetUp, so IsQtyFixed remains TRUE even if the planner types the first
  // quantity again.
  m_bTakenOver = TRUE;
  UpdateData(FALSE);
}

void CQPlanQtyEditDlg::OnOK() {
  // Enter in the field ends the dialog without a focus change: the rule applies here too.
  if (!CheckQuantityText()) return;
  // Brings the checked text into m_strQty, which GetQuantity and IsQtyFixed read once the window
  // is gone.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
