// CJobSelect.cpp - the plan select and confirm dialog (see CJobSelect.h).
#include "CJobSelect.h"
#include "AfxDateText.h"

#include <afxcmn.h>
#include <commctrl.h>

#include <afxext.h>
#include "QVDialogRes.h"

namespace {

// Local time of the fields; -1 when they make no time.
__time64_t JobSelectLocal(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
  return AfxLocalTime64(nYear, nMonth, nDay, nHour, nMinute, nSecond);
}

__time64_t JobSelectBound(const SYSTEMTIME& date, const SYSTEMTIME& time) {
  const __time64_t tDate = JobSelectLocal(date.wYear, date.wMonth, date.wDay, date.wHour, date.wMinute, date.wSecond);
  // Adds the time picker's time of day as seconds: 08:30:00 adds 30600. The date's own time part
  // is already in tDate, so it must be 00:00 for the sum to be the time shown.
  return tDate + time.wHour * 3600 + time.wMinute * 60 + time.wSecond;
}

const struct {
  UINT nId;
  int nAction;
} kJobSelectActions[] = {
    {IDC_QJS_SELECT, 1},     {IDC_QJS_DESELECT, 0},     {IDC_QJS_CONFIRM, 'F'}, {IDC_QJS_UNCONFIRM, 'U'},
    {IDC_QJS_CONFIRM_TIME, 'T'}, {IDC_QJS_CONFIRM_RES, 'R'}, {IDC_QJS_CONFIRM_QTY, 'Q'},
};

}  // namespace

CJobSelect::CJobSelect(CWnd* pParent) : CQCDialog(IDD_QJS_JOBSELECT, pParent) {
  // The template holds date-time pickers, whose class must be registered before it is made.
  AfxInitCommonControls(ICC_DATE_CLASSES);
}

CJobSelect::~CJobSelect() { delete m_pList; }

// The codes must be stored before DoModal, because OnInitDialog builds the list from them. A null
// text gives an empty list.
BOOL CJobSelect::Select(LPCSTR pszCodes) {
  m_strCodes = pszCodes ? pszCodes : "";
  return DoModal() == IDOK;
}

// Copes with a missing last "\n" and drops empty pieces. "A\n\nB" gives A from 0 to 1, nothing at
// 2, then B from 3 to the text's end at 4.
void CJobSelect::SplitCodes(LPCSTR pszText, CStringArray& codes) {
  codes.RemoveAll();
  const CString str(pszText ? pszText : "");
  int nStart = 0;
  while (nStart < str.GetLength()) {
    int nEnd = str.Find('\n', nStart);
    if (nEnd < 0) nEnd = str.GetLength();
    if (nEnd > nStart) codes.Add(str.Mid(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
}

QVJobSelectPeriod CJobSelect::MakePeriod(BOOL bFrom, const SYSTEMTIME& fromDate, const SYSTEMTIME& fromTime, BOOL bTo,
                                         const SYSTEMTIME& toDate, const SYSTEMTIME& toTime) {
  QVJobSelectPeriod period;
  if (bFrom) period.tStart = JobSelectBound(fromDate, fromTime);
  if (bTo) period.tEnd = JobSelectBound(toDate, toTime);
  return period;
}

void CJobSelect::TickedCodes(const CStringArray& codes, const std::vector<int>& checks, CStringArray& ticked) {
  ticked.RemoveAll();
  // A check state and its code share an index; the shorter of the two arrays ends the loop.
  for (INT_PTR i = 0; i < static_cast<INT_PTR>(checks.size()) && i < codes.GetSize(); ++i)
    if (checks[i]) ticked.Add(codes[i]);
}

BOOL CJobSelect::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // A second Select on the same object comes through here again, so the previous run's list object
  // is freed first.
  delete m_pList;
  m_pList = new CCheckListBox;
  m_pList->SubclassDlgItem(IDC_QJS_LIST, this);
  m_pList->SetCheckStyle(BS_AUTOCHECKBOX);
  // Both dates today at 00:00, both times 00:00.
  SYSTEMTIME st;
  GetLocalTime(&st);
  // The date pickers keep this 00:00 as their time part, which lets JobSelectBound add the time
  // picker's hours without counting any twice.
  st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
  st.wDayOfWeek = 0;
  for (UINT nId : {IDC_QJS_FROM_DATE, IDC_QJS_FROM_TIME, IDC_QJS_TO_DATE, IDC_QJS_TO_TIME})
    ::SendDlgItemMessageA(m_hWnd, nId, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  SplitCodes(m_strCodes, m_arrCodes);
  // Line i of the list must stay code i of m_arrCodes, since RunAction matches them by index; a
  // sorting list box would break this.
  for (INT_PTR i = 0; i < m_arrCodes.GetSize(); ++i) m_pList->AddString(m_arrCodes[i]);
  CheckDlgButton(IDC_QJS_FROM_CHECK, BST_UNCHECKED);
  CheckDlgButton(IDC_QJS_TO_CHECK, BST_UNCHECKED);
  return TRUE;
}

void CJobSelect::CheckAll(int nCheck) {
  if (!m_pList) return;
  for (int i = 0, n = m_pList->GetCount(); i < n; ++i) m_pList->SetCheck(i, nCheck);
}

SYSTEMTIME CJobSelect::PickerTime(UINT nId) const {
  SYSTEMTIME st = {};
  ::SendDlgItemMessageA(m_hWnd, nId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  return st;
}

// Reads ticks and pickers afresh at each press, so the planner can change them between actions.
// Without a ticked line it returns before the pickers are read.
BOOL CJobSelect::RunAction(int nAction) {
  if (!m_pList) return FALSE;
  std::vector<int> checks;
  // Only state 1 counts as ticked; an indeterminate box counts as unticked.
  for (int i = 0, n = m_pList->GetCount(); i < n; ++i) checks.push_back(m_pList->GetCheck(i) == 1 ? 1 : 0);
  CStringArray ticked;
  TickedCodes(m_arrCodes, checks, ticked);
  if (ticked.GetSize() == 0) return FALSE;
  // All four pickers are read in any case; MakePeriod ignores those whose check box is off and
  // leaves that side unlimited.
  const QVJobSelectPeriod period =
      MakePeriod(IsDlgButtonChecked(IDC_QJS_FROM_CHECK) == BST_CHECKED, PickerTime(IDC_QJS_FROM_DATE),
                 PickerTime(IDC_QJS_FROM_TIME), IsDlgButtonChecked(IDC_QJS_TO_CHECK) == BST_CHECKED,
                 PickerTime(IDC_QJS_TO_DATE), PickerTime(IDC_QJS_TO_TIME));
  Apply(nAction, ticked, period);
  return TRUE;
}

// The codes and the period belong to RunAction's stack frame, so a view that needs them after the
// call must copy them.
void CJobSelect::Apply(int nAction, const CStringArray& codes, const QVJobSelectPeriod& period) {
  if (m_pOwnerView != NULL) m_pOwnerView->ApplyJobSelect(nAction, codes, period.tStart, period.tEnd);
}

BOOL CJobSelect::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const UINT nId = LOWORD(wParam);
    if (nId == IDC_QJS_CHECK_ALL || nId == IDC_QJS_UNCHECK_ALL) {
      CheckAll(nId == IDC_QJS_CHECK_ALL ? 1 : 0);
      return TRUE;
    }
    // Looks the button up in kJobSelectActions, so a new action button needs a table row and no
    // message map entry. A press counts as handled even when RunAction applied nothing; ids not
    // found go on to the base class.
    for (const auto& a : kJobSelectActions)
      if (a.nId == nId) {
        RunAction(a.nAction);
        return TRUE;
      }
  }
  return CQCDialog::OnCommand(wParam, lParam);
}
