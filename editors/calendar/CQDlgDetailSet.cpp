// CQDlgDetailSet.cpp - the detailed-calendar entry dialog (see CQDlgDetailSet.h).
#include "CQDlgDetailSet.h"

#include <afxdisp.h>
#include <float.h>
#include <stdlib.h>
#include <string.h>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVCalendarEntryParts.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Lets the user enter one calendar entry with exact start and end times, and builds the record
// from it. The times are either free or derived from a shift: OnSelchangeShift looks up the
// shift's start time, sets both pickers and locks them, while the empty shift unlocks them. OnOK
// builds a local record, refuses it at the first failed check, and then offers it to the optional
// m_commit callback. The result and the time texts are set once that callback has accepted the
// record.
const int kDetailPrecision = 15;
const char kDetailTextFormat[] = "%Y/%m/%d %H:%M:%S";

}  // namespace

BOOL QVParseDetailQuantity(const CString& strText, double& dValue) {
  CString s = strText;
  s.Trim();
  int nPoints = 0;
  // There is no case for a sign, so "-1" and "+1" are both refused as malformed, unlike in
  // QVParseBaseQuantity.
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] == '.') {
      if (++nPoints > 1) return FALSE;
    } else if (s[i] < '0' || s[i] > '9') {
      return FALSE;
    }
  }
  dValue = s.IsEmpty() ? 0.0 : strtod(s, NULL);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CQDlgDetailSet, CQCDialog)
  ON_WM_CTLCOLOR()
  ON_CBN_SELCHANGE(IDC_QV_DETAIL_SHIFT, OnSelchangeShift)
END_MESSAGE_MAP()

CQDlgDetailSet::CQDlgDetailSet(CWnd* pParent) : CQCDialog(IDD_QV_DETAILSET, pParent) {
  // Until an OK succeeds the caller sees an all-zero record.
  memset(&m_result, 0, sizeof(m_result));
}

CQDlgDetailSet::~CQDlgDetailSet() {}

void CQDlgDetailSet::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDC_QV_DETAIL_QTY, m_editQty);
  DDX_Control(pDX, IDC_QV_DETAIL_COMMENT, m_editComment);
  DDX_Text(pDX, IDC_QV_DETAIL_COMMENT, m_strComment);
  DDV_MaxChars(pDX, m_strComment, QV_DETAIL_COMMENT_MAX);
  DDX_Text(pDX, IDC_QV_DETAIL_QTY, m_strQty);
}

BOOL CQDlgDetailSet::OnInitDialog() {
  CQCDialog::OnInitDialog();
  SetWindowText(QVCalendarEntryCaption(IDS_QV_DETAIL_CAPTION_PREFIX, m_strLabel, m_strResCode,
                                       m_pRecord != NULL ? m_pRecord->RESCODE : NULL, sizeof(m_pRecord->RESCODE)));
  const COleDateTime tMin(1990, 1, 1, 0, 0, 0), tMax(3000, 12, 31, 23, 59, 59);
  QVPlaceEntryPickers(this, m_dtStart, m_dtEnd, IDC_QV_DETAIL_START, IDC_QV_DETAIL_END, "yyyy/MM/dd HH:mm:ss", tMin,
                      tMax);
  m_pShiftCombo = static_cast<CComboBox*>(GetDlgItem(IDC_QV_DETAIL_SHIFT));
  FillShifts();
  if (m_nMode == MODE_ADD || m_pRecord == NULL) {
    m_pShiftCombo->SetCurSel(-1);
    m_pShiftCombo->SetWindowText("");
    // A new entry starts with quantity 1; the comment keeps whatever the member holds, which is
    // empty by default.
    m_strQty = "1";
  } else {
    const CString strShift = QVFieldString<CString>(m_pRecord->SHIFTCODE);
    const int n = QVComboFindExact(m_pShiftCombo, strShift);
    if (n == CB_ERR) {
      m_pShiftCombo->InsertString(0, strShift);  // a code gone from SHIFTS: listed, not chosen
    } else {
      m_pShiftCombo->SetCurSel(n);
    }
    m_strComment = QVFieldString<CString>(m_pRecord->COMMENTS);
    m_strQty.Format("%.2f", m_pRecord->QTY);
  }
  COleDateTime t;
  // A text that does not parse leaves the picker at the value it already has.
  if (t.ParseDateTime(m_strStartText)) m_dtStart.SetDateTime(t);
  if (t.ParseDateTime(m_strEndText)) m_dtEnd.SetDateTime(t);
  // Selecting a combo item from code sends no CBN_SELCHANGE, so OnSelchangeShift has not run and
  // the times of an entry with a shift are locked here.
  if (m_nMode != MODE_ADD && m_pRecord != NULL && m_pRecord->SHIFTCODE[0] != '\0') {
    m_dtStart.EnableWindow(FALSE);
    m_dtEnd.EnableWindow(FALSE);
  }
  UpdateData(FALSE);
  if (!QVMasterWritable(m_pMaster)) m_btnOK.EnableWindow(FALSE);
  return TRUE;
}

void CQDlgDetailSet::FillShifts() {
  m_pShiftCombo->ResetContent();
  // The empty item lets the user go back to no shift, which frees the time pickers again.
  m_pShiftCombo->AddString("");
  if (m_pMaster == NULL) return;
  QVAddShiftCodes(m_pShiftCombo, *m_pMaster);
}

CString CQDlgDetailSet::ShiftStartTime(const CString& strCode) const {
  if (m_pMaster == NULL) return CString();
  const CQShmTable<_shifts>& t = m_pMaster->m_shifts;
  const _shifts* pShift = NULL;
  void* p = NULL;
  // The key index finds a shift by its own code. If that fails, the table is searched for a shift
  // group code, and the first shift of the group supplies the time.
  if (m_pKeys != NULL && m_pKeys->Lookup(QVM_SHIFTS, strCode, p)) pShift = static_cast<const _shifts*>(p);
  for (int i = 0; pShift == NULL && i < t.GetCount(); ++i) {
    CString s = QVFieldString<CString>(t.GetAt(i)->SHIFTGROUPCODE);
    // Trailing blanks are dropped so that a padded group code still matches the combo text.
    s.TrimRight();
    if (s == strCode) pShift = t.GetAt(i);
  }
  return pShift == NULL ? CString() : QVFieldString<CString>(pShift->SHIFTSTARTTIME);
}

void CQDlgDetailSet::OnSelchangeShift() {
  CString strCode;
  const int n = m_pShiftCombo->GetCurSel();
  if (n != CB_ERR) m_pShiftCombo->GetLBText(n, strCode);
  if (strCode.IsEmpty()) {
    m_dtStart.EnableWindow(TRUE);
    m_dtEnd.EnableWindow(TRUE);
    return;
  }
  const CString strTime = ShiftStartTime(strCode);
  // "08:30" gives hour 8 and minute 30; a missing or short text gives midnight. The remainders
  // below keep the values valid for COleDateTime, so "24:00" becomes 00:00 of the same day.
  const int nHour = strTime.GetLength() >= 2 ? atoi(strTime.Left(2)) : 0;
  const int nMinute = strTime.GetLength() >= 5 ? atoi(strTime.Mid(3, 2)) : 0;
  // The date comes from the start picker alone; the date in the end picker is replaced.
  const COleDateTime day = m_dtStart.GetDateTime();
  const COleDateTime start(day.GetYear(), day.GetMonth(), day.GetDay(), nHour % 24, nMinute % 60, 0);
  m_dtStart.SetDateTime(start);
  // The end is one second after the start, so 08:30:00 is paired with 08:30:01.
  m_dtEnd.SetDateTime(start + COleDateTimeSpan(0, 0, 0, 1));
  m_dtStart.EnableWindow(FALSE);
  m_dtEnd.EnableWindow(FALSE);
}

void CQDlgDetailSet::Refuse(UINT nMessage, UINT nFocus, const CString* pText) {
  QVRefuseEntry(this, IDS_QV_DETAIL_CAPTION, nMessage, nFocus, pText);
}

// The key is resource, shift, start and end, so two entries differing just in quantity or comment
// are duplicates. The whole table is scanned, and in change mode the record being edited is
// skipped by address, so m_pRecord must point into this table.
BOOL CQDlgDetailSet::IsDuplicate(const _optioncalendar& rec) const {
  if (m_pMaster == NULL) return FALSE;
  const CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _optioncalendar* p = t.GetAt(i);
    if (m_nMode != MODE_ADD && p == m_pRecord) continue;
    if (p->STARTDATETIME == rec.STARTDATETIME && p->ENDDATETIME == rec.ENDDATETIME &&
        strncmp(p->RESCODE, rec.RESCODE, sizeof(rec.RESCODE)) == 0 &&
        strncmp(p->SHIFTCODE, rec.SHIFTCODE, sizeof(rec.SHIFTCODE)) == 0)
      return TRUE;
  }
  return FALSE;
}

void CQDlgDetailSet::OnOK() {
  if (!UpdateData(TRUE)) return;
  _optioncalendar rec;
  memset(&rec, 0, sizeof(rec));
  // "*" stands for the caller's whole choice and is not a resource code, so the first code is
  // stored in its place.
  QVFieldPut(rec.RESCODE, m_strResCode == "*" ? m_strFirstResCode : m_strResCode);
  const int nShift = m_pShiftCombo->GetCurSel();
  // Without a selection SHIFTCODE stays empty from the memset, and the entry counts as one with
  // free times.
  if (nShift != CB_ERR) {
    CString strShift;
    m_pShiftCombo->GetLBText(nShift, strShift);
    QVFieldPut(rec.SHIFTCODE, strShift);
  }
  rec.STARTDATETIME = QVLocalTimeOf(m_dtStart.GetDateTime());
  rec.ENDDATETIME = QVLocalTimeOf(m_dtEnd.GetDateTime());
  // Equal times are refused too. With a shift the order is not checked, because the times follow
  // from the shift.
  if (rec.SHIFTCODE[0] == '\0' && rec.STARTDATETIME >= rec.ENDDATETIME) {
    Refuse(IDS_QV_DETAIL_TIMES, IDC_QV_DETAIL_START);
    return;
  }
  double dQty = 0;
  if (!QVParseDetailQuantity(m_strQty, dQty)) {
    Refuse(IDS_QV_DETAIL_QTY_INVALID, IDC_QV_DETAIL_QTY);
    return;
  }
  // Zero is allowed here, unlike in the base-calendar dialog. A digit string too long for a double
  // becomes infinite and is refused.
  if (!(dQty >= 0 && dQty <= DBL_MAX)) {
    CString strFormat, strText;
    strFormat.LoadString(IDS_QV_DETAIL_QTY_RANGE);
    strText.Format(strFormat, kDetailPrecision, 0.0, kDetailPrecision, DBL_MAX);
    Refuse(IDS_QV_DETAIL_QTY_RANGE, IDC_QV_DETAIL_QTY, &strText);
    return;
  }
  rec.QTY = dQty;
  QVFieldPut(rec.COMMENTS, m_strComment);
  // Must come after the resource, shift and times are filled in, since these are what it compares.
  if (IsDuplicate(rec)) {
    Refuse(IDS_QV_DETAIL_DUPLICATE, IDC_QV_DETAIL_SHIFT);
    return;
  }
  // Comes after every other check because the callback may write to the table. An empty callback
  // is skipped, and the caller then stores m_result itself.
  if (m_commit) {
    CString strError;
    if (!m_commit(rec, strError)) {
      // Message id 0 goes with the callback's own error text; no single input is at fault, so the
      // focus goes to OK.
      Refuse(0, IDOK, &strError);
      return;
    }
  }
  // Rebuilt from the record's times, so the caller gets them in the format it passed in.
  m_strStartText = QVTimeText(rec.STARTDATETIME, kDetailTextFormat);
  m_strEndText = QVTimeText(rec.ENDDATETIME, kDetailTextFormat);
  m_result = rec;
  EndDialog(IDOK);
}

BOOL CQDlgDetailSet::PreTranslateMessage(MSG* pMsg) {
  QVEnterAsTab(pMsg, m_btnOK, m_btnCancel);
  return CQCDialog::PreTranslateMessage(pMsg);
}

HBRUSH CQDlgDetailSet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return QVWhiteEditBrush(pDC, nCtlColor, CQCDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}
