// CQDlgPtnSet.cpp - the shift-pattern dialog (see CQDlgPtnSet.h).
#include "CQDlgPtnSet.h"

#include <afxdisp.h>
#include <string.h>

#include "CQDBAccess.h"
#include "CQVelkm.h"
#include "QVCalendarEntryParts.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Collects the data of one shift pattern in a modal dialog, checks it and writes it to the SHIFTS
// table of the master set. OnInitDialog fills the controls from the record and from the position
// texts the caller set; OnOK reads them back through UpdateData, then tests the code, the code's
// uniqueness and the times in that order. QVPlacePatternTimes turns the two clock times into
// positions on the two days, and WriteRecord stores the finished record. The position members
// change only after the write has succeeded, so the caller should read them only when DoModal
// returns IDOK.
const char kDay1[] = "19990101";
const char kDay2[] = "19990102";

// "HH:MM" without its colon.
CString WithoutColon(LPCSTR psz) {
  CString s(psz);
  s.Remove(':');
  return s;
}

// The local time of a date (8 characters) and a time "HHMM".
__time64_t DayTime(const CString& strDate, const CString& strHHMM) {
  return QVPositionTime(strDate.Left(8) + strHHMM.Left(4));
}

// Exactly four digits with an hour below 24 and a minute below 60: "0930" passes, "930" and "2400"
// do not. The digit test comes first because atoi would also accept a blank or a sign.
bool IsClock(const CString& s) {
  if (s.GetLength() != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return atoi(s.Left(2)) < 24 && atoi(s.Mid(2)) < 60;
}

// The trimming of a code or group text: leading blanks only with TrimLeft 1.
CString Trimmed(CString s, int nTrimLeft) {
  if (nTrimLeft == 1) s.TrimLeft();
  s.TrimRight();
  return s;
}

}  // namespace

// The start's day is never moved, only the end's. With both texts on 19990101, 22:00 to 06:00
// moves the end to 19990102, giving 199901012200 to 199901020600, 8 hours. The two references are
// written only after the last test, so a refusal leaves the caller's texts as they were.
UINT QVPlacePatternTimes(LPCSTR pszStart, LPCSTR pszEnd, CString& strStartPos, CString& strEndPos) {
  const CString sh = WithoutColon(pszStart), eh = WithoutColon(pszEnd);
  if (!IsClock(sh) || !IsClock(eh) || strStartPos.GetLength() < 8 || strEndPos.GetLength() < 8) return IDS_QV_PTN_TIMES;
  CString x = strStartPos.Left(8), y = strEndPos.Left(8);
  // Comparing as text is enough here, since IsClock has proved both to be four digits.
  if (sh > eh) {
    // The pattern ends on the next day.
    if (y == kDay1) y = kDay2;
  } else {
    __time64_t t1 = DayTime(x, sh), t2 = DayTime(y, eh);
    if (t1 == t2 && y == kDay1) y = kDay2;                // equal start and end: 24 hours
    // t1 and t2 still hold the times from before the line above, so an end just moved to day 2 has
    // difference 0 here and stays there. For 08:00 to 17:00 with the end on day 2 the difference
    // is 33 hours, and the end returns to day 1, leaving 9 hours.
    if (t2 - t1 > 86400 && y == kDay2) y = kDay1;         // back to the first day
    // Computed again because y may have changed.
    t1 = DayTime(x, sh);
    t2 = DayTime(y, eh);
    if (t2 - t1 < 60) return IDS_QV_PTN_TIMES;
  }
  const CString strX = x + sh, strY = y + eh;
  if (strX >= strY) return IDS_QV_PTN_TIMES;
  const __time64_t ts = QVPositionTime(strX), te = QVPositionTime(strY);
  const __time64_t tDay1 = QVPositionTime("199901010000"), tDay2 = QVPositionTime("199901020000"),
                   tLast = QVPositionTime("199901022359");
  if (ts < 0 || te < 0 || ts > te || ts < tDay1 || ts >= tDay2 || te > tLast || te - ts < 60 || te - ts > 86400)
    return IDS_QV_PTN_TIMES;
  // The seconds bring the 12 characters back to the 14 of a position text.
  strStartPos = strX + "00";
  strEndPos = strY + "00";
  return 0;
}

BEGIN_MESSAGE_MAP(CQDlgPtnSet, CQCDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CQDlgPtnSet::CQDlgPtnSet(CWnd* pParent) : CQCDialog(IDD_QV_PTNSET, pParent) {}

CQDlgPtnSet::~CQDlgPtnSet() {}

// Each DDV call must directly follow the DDX call of its control, because it acts on the control
// exchanged last. A text that is too long makes UpdateData return FALSE, which ends OnOK before
// anything is checked or written.
void CQDlgPtnSet::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_QV_PTN_COMMENT, m_strComment);
  DDV_MaxChars(pDX, m_strComment, 32);
  DDX_CBString(pDX, IDC_QV_PTN_GROUP, m_strGroup);
  DDV_MaxChars(pDX, m_strGroup, 16);
  DDX_Text(pDX, IDC_QV_PTN_CODE, m_strCode);
  DDV_MaxChars(pDX, m_strCode, 16);
  // The time controls are read as their texts ("HH:mm").
  if (pDX->m_bSaveAndValidate) {
    // Without a window the text member keeps its former value; an empty one is refused later by
    // the time check.
    if (m_dtStart.m_hWnd != NULL) m_dtStart.GetWindowText(m_strStartText);
    if (m_dtEnd.m_hWnd != NULL) m_dtEnd.GetWindowText(m_strEndText);
  }
}

BOOL CQDlgPtnSet::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // 1899-12-30 is day zero of COleDateTime, so these values are pure times of day. The same date
  // is used below when the clocks are set.
  const COleDateTime tMin(1899, 12, 30, 0, 0, 0), tMax(1899, 12, 30, 23, 59, 59);
  for (SECDateTimeCtrl* p : {&m_dtStart, &m_dtEnd}) {
    p->SetFormat("HH:mm");
    p->ReplaceDlgItem(p == &m_dtStart ? IDC_QV_PTN_START : IDC_QV_PTN_END, this, SEC_DTS_UPDOWN,
                      WS_CHILD | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE);
    p->SetMinMax(tMin, tMax, 1);
  }
  // Without a master set, or with an index outside the table, no record is read and the text
  // fields start as for a new pattern.
  const bool bEdit = !m_bNew && m_pMaster != NULL && m_nIndex >= 0 && m_nIndex < m_pMaster->m_shifts.GetCount();
  const _shifts* pRecord = bEdit ? m_pMaster->m_shifts.GetAt(m_nIndex) : NULL;
  FillGroups(pRecord);
  if (pRecord != NULL) {
    m_strCode = QVFieldString<CString>(pRecord->SHIFTCODE);
    m_strGroup = QVFieldString<CString>(pRecord->SHIFTGROUPCODE);
    m_strComment = QVFieldString<CString>(pRecord->COMMENTS);
  }
  // Takes hour and minute from characters 8 to 11: "19990101223000" sets 22:30. A text shorter
  // than 12 characters leaves the control as it is.
  auto clock = [](const CString& strPos, SECDateTimeCtrl& dt) {
    if (strPos.GetLength() < 12) return;
    dt.SetDateTime(COleDateTime(1899, 12, 30, atoi(strPos.Mid(8, 2)), atoi(strPos.Mid(10, 2)), 0));
  };
  clock(m_strStartPos, m_dtStart);
  clock(m_strEndPos, m_dtEnd);
  UpdateData(FALSE);
  if (pRecord == NULL) {
    // A new pattern has no group chosen.
    CComboBox* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_QV_PTN_GROUP));
    // Has to come after UpdateData(FALSE), since DDX_CBString looks its text up in the list and
    // can leave an item chosen.
    pGroups->SetCurSel(-1);
    pGroups->SetWindowText("");
  }
  if (!QVMasterWritable(m_pMaster)) GetDlgItem(IDOK)->EnableWindow(FALSE);
  return TRUE;
}

void CQDlgPtnSet::FillGroups(const _shifts* pRecord) {
  CComboBox* pGroups = static_cast<CComboBox*>(GetDlgItem(IDC_QV_PTN_GROUP));
  pGroups->ResetContent();
  if (m_pMaster != NULL) {
    const CQShmTable<_shifts>& t = m_pMaster->m_shifts;
    for (int i = 0; i < t.GetCount(); ++i) {
      // The list holds trimmed groups, each once; blank ones are left out.
      CString s = QVFieldString<CString>(t.GetAt(i)->SHIFTGROUPCODE);
      s.Trim();
      if (!s.IsEmpty() && QVComboFindExact(pGroups, s) == CB_ERR) pGroups->AddString(s);
    }
  }
  if (pRecord == NULL) return;
  const CString strGroup = QVFieldString<CString>(pRecord->SHIFTGROUPCODE);
  int n = QVComboFindExact(pGroups, strGroup);
  // The record's group is looked up untrimmed, so a blank or padded one may be missing from the
  // list. It is then put at the top, and the stored text can be shown as it is.
  if (n == CB_ERR) n = pGroups->InsertString(0, strGroup);
  pGroups->SetCurSel(n);
}

void CQDlgPtnSet::Refuse(UINT nMessage, UINT nFocus) {
  CString strText, strCaption;
  strText.LoadString(nMessage);
  strCaption.LoadString(IDS_QV_PTN_CAPTION);
  MessageBox(strText, strCaption, MB_OK | MB_ICONEXCLAMATION);
  // The focus moves only after the message box has closed. The dialog stays open, so the caller
  // has to return without writing.
  CWnd* pFocus = GetDlgItem(nFocus);
  if (pFocus != NULL) GotoDlgCtrl(pFocus);
}

BOOL CQDlgPtnSet::IsCodeUsed(const CString& strCode) const {
  if (m_pMaster == NULL) return FALSE;
  const CQShmTable<_shifts>& t = m_pMaster->m_shifts;
  for (int i = 0; i < t.GetCount(); ++i) {
    // The record being changed is passed over, or keeping its own code would count as a duplicate.
    if (!m_bNew && i == m_nIndex) continue;
    if (QVFieldEquals(t.GetAt(i)->SHIFTCODE, strCode)) return TRUE;
  }
  return FALSE;
}

void CQDlgPtnSet::OnOK() {
  const int nTrimLeft = CQOdbcSettings::ReadValue("TrimLeft", 1);
  if (!UpdateData(TRUE)) return;
  // Duplicates are tested on the trimmed text: with TrimLeft 1, " A1 " is compared and stored as
  // "A1".
  const CString strCode = Trimmed(m_strCode, nTrimLeft);
  if (strCode.IsEmpty()) {
    Refuse(IDS_QV_PTN_REQUIRED, IDC_QV_PTN_CODE);
    return;
  }
  const CString strGroup = Trimmed(m_strGroup, nTrimLeft);
  if (IsCodeUsed(strCode)) {
    Refuse(IDS_QV_PTN_DUPLICATE, IDC_QV_PTN_CODE);
    CEdit* pCode = static_cast<CEdit*>(GetDlgItem(IDC_QV_PTN_CODE));
    pCode->SetSel(0, -1);
    return;
  }
  _shifts rec;
  // Bytes not assigned below reach the table as zeros, since the record is written as a whole.
  memset(&rec, 0, sizeof(rec));
  // The cut to one less than the field size leaves room for the terminating zero.
  QVFieldAssign(rec.SHIFTCODE, strCode.Left(sizeof(rec.SHIFTCODE) - 1));
  QVFieldAssign(rec.SHIFTGROUPCODE, strGroup.Left(sizeof(rec.SHIFTGROUPCODE) - 1));
  QVFieldAssign(rec.COMMENTS, m_strComment.Left(sizeof(rec.COMMENTS) - 1));
  // Works on copies, because the write below can still fail and the members must then keep the old
  // positions.
  CString strStart = m_strStartPos, strEnd = m_strEndPos;
  if (QVPlacePatternTimes(m_strStartText, m_strEndText, strStart, strEnd) != 0) {
    Refuse(IDS_QV_PTN_TIMES, IDC_QV_PTN_START);
    return;
  }
  QVFieldAssign(rec.SHIFTSTARTTIME, m_strStartText.Left(5));
  QVFieldAssign(rec.SHIFTENDTIME, m_strEndText.Left(5));
  if (!WriteRecord(rec)) return;
  m_strStartPos = strStart;
  m_strEndPos = strEnd;
  EndDialog(IDOK);
}

BOOL CQDlgPtnSet::WriteRecord(const _shifts& rec) {
  if (m_pMaster == NULL) return FALSE;
  CQShmTable<_shifts>& t = m_pMaster->m_shifts;
  if (!m_bNew) {
    if (m_nIndex < 0 || m_nIndex >= t.GetCount()) return FALSE;
    t.SetAt(m_nIndex, rec);
    return TRUE;
  }
  // The table grows while one slot is still free: with 10 records 11 are wanted, and a capacity of
  // 11 already triggers the growth.
  const int nWanted = m_nCount + 1;
  if (t.GetCapacity() <= nWanted) {
    CString strError;
    if (m_pMaster->GrowTable(t.m_szKey, nWanted, strError) != 0 || t.GetCapacity() <= t.GetCount()) {
      // The store's own text says which file or mapping failed; nothing was written.
      CString strCaption;
      strCaption.LoadString(IDS_QV_PTN_CAPTION);
      MessageBox(strError, strCaption, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  }
  const int nBefore = t.GetCount();
  // Add counts as successful when it returns one more than the count read before it, so 6 for a
  // table of five.
  return t.Add(rec) == nBefore + 1;
}

BOOL CQDlgPtnSet::PreTranslateMessage(MSG* pMsg) {
  // Comes before the base class, whose dialog handling would otherwise take Enter as a press of
  // the default button.
  EnterAsTab(pMsg);
  return CQCDialog::PreTranslateMessage(pMsg);
}

HBRUSH CQDlgPtnSet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The base class runs first, and its brush is handed on for QVWhiteEditBrush to choose from.
  return QVWhiteEditBrush(pDC, nCtlColor, CQCDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}
