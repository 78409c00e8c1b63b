// CQPlanEditDlg.cpp - the plan edit dialog (see CQPlanEditDlg.h).
#include "CQPlanEditDlg.h"

#include <string.h>

#include "QVJobConfirm.h"
#include "QVPlanBoardRes.h"
#include "QVPlanDialogFields.h"
#include "QVPlanDialogRules.h"
#include "QVFieldText.h"

namespace {
// The order matches m_times and the text lists in InitDateTimes and OnOK. The first two are the
// job's start and end, which can be edited; the code treats indexes from 2 on as display fields.
const UINT kPlanEditTimeIds[6] = {IDC_QPB_PE_START,    IDC_QPB_PE_END,       IDC_QPB_PE_FRONTSTART,
                                  IDC_QPB_PE_FRONTEND, IDC_QPB_PE_BACKSTART, IDC_QPB_PE_BACKEND};
// The order matches the bits in InitConfirmBoxes: time, resource, quantity.
const UINT kPlanEditBoxIds[3] = {IDC_QPB_PE_TIMEFIX, IDC_QPB_PE_RESFIX, IDC_QPB_PE_QTYFIX};
}  // namespace

BEGIN_MESSAGE_MAP(CQPlanEditDlg, CQCDialog)
  ON_BN_CLICKED(IDC_QPB_PE_TIMEFIX, OnTimeBox)
  ON_BN_CLICKED(IDC_QPB_PE_RESFIX, OnResourceBox)
  ON_BN_CLICKED(IDC_QPB_PE_QTYFIX, OnQuantityBox)
  ON_BN_CLICKED(IDC_QPB_PE_FORWARD, OnForward)
  ON_BN_CLICKED(IDC_QPB_PE_BACKWARD, OnBackward)
END_MESSAGE_MAP()

CQPlanEditDlg::CQPlanEditDlg(CWnd* pParent) : CQCDialog(IDD_QPB_PLANEDIT, pParent) {}

// Unpacks fixed-width tables in which slot i starts at i * CodeSize for the code and i * NameSize
// for the name. The first empty code ends the list, even before nSlots. Counts and names may be
// null, giving 0 and an empty name. The list must be set before the dialog opens, as FillResources
// reads it then.
void CQPlanEditDlg::SetResourceCandidates(const char* pCodes, const int* pCounts, const char* pNames, int nSlots,
                                          BOOL bMainRow) {
  m_candidates.clear();
  m_bMainRow = bMainRow;
  for (int i = 0; pCodes != NULL && i < nSlots; ++i) {
    const char* pCode = pCodes + (size_t)i * CodeSize;
    if (*pCode == '\0') break;
    Candidate c;
    c.strCode = QVFieldString<CString>(pCode, CodeSize);
    c.nCount = pCounts != NULL ? pCounts[i] : 0;
    if (pNames != NULL) c.strName = QVFieldString<CString>(pNames + (size_t)i * NameSize, NameSize);
    m_candidates.push_back(c);
  }
}

// Sets up the state that OnInitDialog depends on, runs the dialog and hands the new confirmation
// back through pchConfirm on OK alone. Without pchConfirm the letter counts as 'U', which
// ApplyLetterLocks ignores.
INT_PTR CQPlanEditDlg::DoModalForJob(int nMode, char* pchConfirm, double dQty, LPCSTR pszTarget, CString* pEntryText,
                                     BOOL bReadOnly) {
  m_nMode = nMode;
  m_chLetter = pchConfirm != NULL ? *pchConfirm : 'U';
  m_strTarget = pszTarget != NULL ? pszTarget : "";
  m_nConfirm = PlanEditConfirmValue(m_chLetter, !m_strTarget.IsEmpty());
  m_dQty = dQty;
  // The pointer is kept and written both when the dialog opens and on OK, so the string must live
  // until this call returns and can change even if the planner cancels.
  m_pEntryText = pEntryText;
  m_bReadOnly = bReadOnly;
  INT_PTR nResult = DoModal();
  if (nResult == IDOK && pchConfirm != NULL) *pchConfirm = (char)m_byConfirm;
  return nResult;
}

// Covers the plain text fields and the quantity. The times, the resource and the confirmation
// boxes are not exchanged here; the Init functions show them and OnOK reads them.
void CQPlanEditDlg::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QPB_PE_JOB, m_strJobCode);
  DDX_Text(pDX, IDC_QPB_PE_LOT, m_strLotCode);
  DDX_Text(pDX, IDC_QPB_PE_ITEM, m_strItemCode);
  // DDV_MaxChars works on the control exchanged last, so it has to stand directly after its
  // DDX_Text.
  DDV_MaxChars(pDX, m_strItemCode, 32);
  DDX_Text(pDX, IDC_QPB_PE_PROCESS, m_strProcessCode);
  DDV_MaxChars(pDX, m_strProcessCode, 16);
  DDX_Text(pDX, IDC_QPB_PE_QTY, m_dQty);
  DDX_Text(pDX, IDC_QPB_PE_PRODTIME, m_strProductTime);
  DDX_Text(pDX, IDC_QPB_PE_PLANNABLE, m_strPlannable);
  DDX_Text(pDX, IDC_QPB_PE_EXTEND, m_strExtend);
  DDV_MaxChars(pDX, m_strExtend, 32);
}

void CQPlanEditDlg::EnableItem(UINT nId, BOOL bEnable) {
  CWnd* pItem = GetDlgItem(nId);
  if (pItem != NULL) pItem->EnableWindow(bEnable);
}

void CQPlanEditDlg::SetQtyReadOnly(BOOL bReadOnly) {
  CWnd* pQty = GetDlgItem(IDC_QPB_PE_QTY);
  // Sent as a message because the pointer is a plain CWnd. A read-only field still takes the focus
  // and lets its text be copied, unlike one disabled through EnableItem.
  if (pQty != NULL) pQty->SendMessage(EM_SETREADONLY, bReadOnly);
}

void CQPlanEditDlg::InitDateTimes() {
  const CString* texts[6] = {&m_strStart, &m_strEnd, &m_strFrontStart, &m_strFrontEnd, &m_strBackStart, &m_strBackEnd};
  for (int i = 0; i < 6; ++i) {
    AttachPlanDateTimeField(m_times[i], this, kPlanEditTimeIds[i], i < 2);
    SetPlanDateTimeField(m_times[i], *texts[i]);
    if (i >= 2) m_times[i].EnableWindow(FALSE);  // the set-up times are shown only
  }
  if (m_nMode == ModeEndTime) m_times[0].EnableWindow(FALSE);
  if (IsMoveForm() && m_nMode != ModeEndTime) m_times[1].EnableWindow(FALSE);
}

// Fills the list, picks the entry to show and stores the shown text back. The item data links an
// entry to its candidate, so the link holds even if the combo sorts its entries.
void CQPlanEditDlg::FillResources() {
  CComboBox* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_QPB_PE_RESOURCE));
  if (pBox == NULL) return;
  pBox->ResetContent();
  BOOL bEntries = m_bMainRow && !m_bSubJob;
  int nCount = (int)m_candidates.size() < MaxCandidates ? (int)m_candidates.size() : MaxCandidates;
  for (int i = 0; i < nCount; ++i) {
    const Candidate& c = m_candidates[i];
    CString strEntry = c.strCode;
    // For a main row the entry carries code, count and name, such as "M01 | 3 | Press"; otherwise
    // it is the bare code.
    if (bEntries) strEntry.Format("%s | %d | %s", (LPCSTR)c.strCode, c.nCount, (LPCSTR)c.strName);
    int nIndex = pBox->AddString(strEntry);
    if (nIndex >= 0) pBox->SetItemData(nIndex, (DWORD_PTR)i);
  }
  // The entry to show: the target of a move, else the job's resource (the code part of the
  // resource text). A resource missing from the candidates is still shown as the job's own.
  CString strKey;
  int nCombination = 0;
  // Takes the code out of the entry text, because the comparison below is made with the
  // candidates' codes, not with the displayed lines.
  SplitResourceEntry(m_strTarget.IsEmpty() ? m_strResource : m_strTarget, strKey, nCombination);
  int nSel = -1;
  for (int i = 0; i < pBox->GetCount() && nSel < 0 && !strKey.IsEmpty(); ++i) {
    int nCandidate = (int)pBox->GetItemData(i);
    // The range check keeps an entry without a valid candidate index from reading outside
    // m_candidates.
    if (nCandidate >= 0 && nCandidate < nCount && m_candidates[nCandidate].strCode == strKey) nSel = i;
  }
  // A move target that is not among the candidates ends here as well, and the job's own resource
  // is shown instead. The item data -1 marks an entry without a candidate.
  if (nSel < 0 && !m_strResource.IsEmpty()) {
    nSel = pBox->AddString(m_strResource);
    if (nSel >= 0) pBox->SetItemData(nSel, (DWORD_PTR)-1);
  }
  pBox->SetCurSel(nSel);
  // From here on m_strResource holds the text as displayed, which may be a whole entry and not
  // just the code.
  pBox->GetWindowText(m_strResource);
  if (m_pEntryText != NULL) *m_pEntryText = m_strResource;
}

// Adds the locks of the mode to those InitDateTimes has set; it does not enable anything. Modes
// without a case keep their fields as they are.
void CQPlanEditDlg::ApplyModeLocks() {
  switch (m_nMode) {
    case ModeMove: m_times[1].EnableWindow(FALSE); break;
    case ModeLocked:
      m_times[0].EnableWindow(FALSE);
      m_times[1].EnableWindow(FALSE);
      break;
    case ModeEndTime:
      m_times[0].EnableWindow(FALSE);
      EnableItem(IDC_QPB_PE_RESOURCE, FALSE);
      break;
    case ModeSubMove:
      EnableItem(IDC_QPB_PE_QTY, FALSE);
      m_times[0].EnableWindow(FALSE);
      m_times[1].EnableWindow(FALSE);
      break;
    default: break;
  }
}

void CQPlanEditDlg::InitConfirmBoxes() {
  const int bits[3] = {QV_CONFIRM_TIME, QV_CONFIRM_RES, QV_CONFIRM_QTY};
  for (int i = 0; i < 3; ++i) {
    int nState = (m_nConfirm & bits[i]) ? BST_CHECKED : BST_UNCHECKED;
    // A sub job shows its three boxes as indeterminate, whatever m_nConfirm says.
    CheckDlgButton(kPlanEditBoxIds[i], m_bSubJob ? BST_INDETERMINATE : nState);
  }
  if (m_bSubJob) {
    CheckRadioButton(IDC_QPB_PE_FORWARD, IDC_QPB_PE_BACKWARD,
                     m_nAllocation == 1 ? IDC_QPB_PE_BACKWARD : IDC_QPB_PE_FORWARD);
    // The radios steer the pickers of a change; the locks of the other modes stand.
    if (m_nMode == ModeChange && m_nAllocation == 1) OnBackward();
    // CheckRadioButton sends no click message, so the handler is called by hand to bring the
    // pickers in line with the radio.
    if (m_nMode == ModeChange && m_nAllocation != 1) OnForward();
    if (!m_bChangeable) EnableItem(IDC_QPB_PE_RESOURCE, FALSE);
  } else {
    // Neither radio is checked for a job that is not a sub job, which OnOK stores as an allocation
    // of -1.
    GetDlgItem(IDC_QPB_PE_FORWARD)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_QPB_PE_BACKWARD)->ShowWindow(SW_HIDE);
  }
}

// The set-up pickers are missing here because InitDateTimes has already disabled them. With OK
// disabled too, the planner can just look and cancel.
void CQPlanEditDlg::LockEverything() {
  for (UINT nId : kPlanEditBoxIds) EnableItem(nId, FALSE);
  m_times[0].EnableWindow(FALSE);
  m_times[1].EnableWindow(FALSE);
  EnableItem(IDC_QPB_PE_QTY, FALSE);
  EnableItem(IDC_QPB_PE_RESOURCE, FALSE);
  EnableItem(IDOK, FALSE);
}

void CQPlanEditDlg::ApplyLetterLocks() {
  // Only the planner's own confirmations ('9' to 'F') lock single fields.
  if (!(m_chLetter == '9' || (m_chLetter >= 'A' && m_chLetter <= 'F'))) return;
  int nValue = ConfirmFlagsFromChar(m_chLetter);
  if (nValue & QV_CONFIRM_TIME) {
    m_times[0].EnableWindow(FALSE);
    m_times[1].EnableWindow(FALSE);
  }
  if (nValue & QV_CONFIRM_QTY) SetQtyReadOnly(TRUE);
  if (nValue & QV_CONFIRM_RES) EnableItem(IDC_QPB_PE_RESOURCE, FALSE);
}

// A disabled control cannot hold the focus, so the first enabled one is taken, in order of
// importance. After LockEverything none of the five is left and Cancel gets it.
void CQPlanEditDlg::FocusFirstEnabled() {
  const UINT order[5] = {IDC_QPB_PE_RESOURCE, IDC_QPB_PE_START, IDC_QPB_PE_END, IDC_QPB_PE_QTY, IDOK};
  for (UINT nId : order) {
    CWnd* pItem = GetDlgItem(nId);
    if (pItem != NULL && pItem->IsWindowEnabled()) {
      GotoDlgCtrl(pItem);
      return;
    }
  }
  if (GetDlgItem(IDCANCEL) != NULL) GotoDlgCtrl(GetDlgItem(IDCANCEL));
}

// The order of the steps matters. InitConfirmBoxes can enable a picker again through OnForward or
// OnBackward, so the stricter locks come after it, and the focus is chosen last, when it is
// settled which controls are enabled.
BOOL CQPlanEditDlg::OnInitDialog() {
  CQCDialog::OnInitDialog();
  if (IsMoveForm()) {
    CString strCaption;
    strCaption.LoadString(IDS_QPB_PE_MOVE_CAPTION);
    SetWindowText(strCaption);
  }
  InitDateTimes();
  FillResources();
  ApplyModeLocks();
  InitConfirmBoxes();
  if (m_nConfirm < 8) LockEverything();
  ApplyLetterLocks();
  if (m_strPlannable.IsEmpty()) {
    GetDlgItem(IDC_QPB_PE_PLANNABLE_LABEL)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_QPB_PE_PLANNABLE)->ShowWindow(SW_HIDE);
  }
  if (m_bReadOnly) {
    LockEverything();
  }
  FocusFirstEnabled();
  // FALSE tells Windows that the focus is already set; TRUE would move it to the first control in
  // tab order.
  return FALSE;
}

void CQPlanEditDlg::OnTimeBox() {
  BOOL bFree = !IsChecked(IDC_QPB_PE_TIMEFIX);
  if (IsMoveForm()) {
    m_times[1].EnableWindow(FALSE);
    m_times[0].EnableWindow(bFree);
    return;
  }
  switch (m_nMode) {
    // A main job gets both pickers back when the box is cleared; a sub job gets just the one its
    // radio points to. Clearing the box with Forward chosen enables the start and leaves the end
    // disabled.
    case ModeChange: {
      BOOL bForward = IsChecked(IDC_QPB_PE_FORWARD), bBackward = IsChecked(IDC_QPB_PE_BACKWARD);
      m_times[1].EnableWindow(bFree && (bBackward || !m_bSubJob));
      m_times[0].EnableWindow(bFree && (bForward || !m_bSubJob));
      break;
    }
    case ModeEndTime:
      m_times[0].EnableWindow(FALSE);
      m_times[1].EnableWindow(bFree);
      break;
    default:
      m_times[0].EnableWindow(FALSE);
      m_times[1].EnableWindow(FALSE);
      break;
  }
}

void CQPlanEditDlg::OnResourceBox() {
  // The box may free the resource only if the job allows a change, so the lock from
  // InitConfirmBoxes is not undone by a click.
  if (m_bChangeable) EnableItem(IDC_QPB_PE_RESOURCE, !IsChecked(IDC_QPB_PE_RESFIX));
}

void CQPlanEditDlg::OnQuantityBox() {
  // In ModeSubMove the quantity stays read-only whatever the box says, and a sub job's quantity is
  // not touched here.
  if (!m_bSubJob) SetQtyReadOnly(m_nMode == ModeSubMove || IsChecked(IDC_QPB_PE_QTYFIX));
}

void CQPlanEditDlg::OnForward() {
  // A fixed time, or a confirmation below 8 that locked the dialog, outranks the radio. Otherwise
  // forward planning starts from the start time, so the end is disabled; OnBackward is the mirror
  // image.
  if (m_nConfirm < 8 || IsChecked(IDC_QPB_PE_TIMEFIX)) return;
  m_times[0].EnableWindow(TRUE);
  m_times[1].EnableWindow(FALSE);
}

void CQPlanEditDlg::OnBackward() {
  if (m_nConfirm < 8 || IsChecked(IDC_QPB_PE_TIMEFIX)) return;
  m_times[0].EnableWindow(FALSE);
  m_times[1].EnableWindow(TRUE);
}

// Checks first and stores afterwards: the times, the resource, the confirmation and the allocation
// change only once CheckPlanEditOk accepts. After a refusal the dialog stays open with the message
// and the field to go to taken from the result.
void CQPlanEditDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CWnd* pCombo = GetDlgItem(IDC_QPB_PE_RESOURCE);
  CString strCombo;
  if (pCombo != NULL) pCombo->GetWindowText(strCombo);
  CString strStart = GetPlanDateTimeField(m_times[0]), strEnd = GetPlanDateTimeField(m_times[1]);
  // The enabled states are passed along with the texts, so the rules can tell a field the planner
  // could edit from a locked one.
  QVDialogRefusal r = CheckPlanEditOk(pCombo != NULL && pCombo->IsWindowEnabled(), strCombo, strStart, strEnd, m_nMode,
                                      m_times[1].IsWindowEnabled());
  if (!r.Accepted()) {
    RefusePlanDialog(this, r.nMessage, r.nFocus);
    return;
  }
  // Must list the members in the order of m_times; a swap would store one time under another's
  // name.
  CString* texts[6] = {&m_strStart, &m_strEnd, &m_strFrontStart, &m_strFrontEnd, &m_strBackStart, &m_strBackEnd};
  for (int i = 0; i < 6; ++i) *texts[i] = DateTimeTextTo14(GetPlanDateTimeField(m_times[i]));
  // The raw button states are passed, so the indeterminate boxes of a sub job arrive as 2, not as
  // 0 or 1. The result is what DoModalForJob copies to its caller.
  m_byConfirm = ConfirmByteFromBoxes(IsDlgButtonChecked(IDC_QPB_PE_TIMEFIX), IsDlgButtonChecked(IDC_QPB_PE_RESFIX),
                                     IsDlgButtonChecked(IDC_QPB_PE_QTYFIX));
  m_strResource = strCombo;
  if (m_pEntryText != NULL) *m_pEntryText = strCombo;
  // 0 is forward, 1 backward, and -1 means that neither radio is checked.
  m_nAllocation = IsChecked(IDC_QPB_PE_FORWARD) ? 0 : (IsChecked(IDC_QPB_PE_BACKWARD) ? 1 : -1);
  EndDialog(IDOK);
}
