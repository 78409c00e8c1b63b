// CQDlgBaseSet.cpp - the base-calendar entry dialog (see CQDlgBaseSet.h).
#include "CQDlgBaseSet.h"

#include <afxdisp.h>
#include <float.h>
#include <stdlib.h>
#include <string.h>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVProgram.h"
#include "QVAppOptions.h"
#include "QVCalendarEntryParts.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Lets the user enter one weekday-based calendar entry and builds the record from it, leaving the
// tables themselves untouched. Weekdays are day positions over two weeks, shown in the pickers as
// dates of August 1999, so that an entry can run past Saturday. OnInitDialog turns the caller's
// position texts into those dates. OnOK checks each input in turn and leaves through Refuse at the
// first failure; it sets the position texts and m_result just before closing.
const int kPrecision = 15;
const int kDays = 14;  // the weekday names twice: positions 0-13

// Copies a text into a record field, cut at a character boundary to fit.
template <size_t N>
void PutText(char (&field)[N], const CString& strText) {
  // The zero fill ends the text and clears the rest of the field. One byte is kept for the
  // terminator: in a 4-byte field, one single-byte and two double-byte characters are cut to 3
  // bytes, because the last character would need 5.
  memset(field, 0, N);
  int n = 0;
  while (n < strText.GetLength()) {
    const int nChar = IsDBCSLeadByte(static_cast<BYTE>(strText[n])) && n + 1 < strText.GetLength() ? 2 : 1;
    if (n + nChar > static_cast<int>(N) - 1) break;
    n += nChar;
  }
  memcpy(field, static_cast<LPCSTR>(strText), static_cast<size_t>(n));
}

}  // namespace

BOOL QVParseBaseQuantity(const CString& strText, double& dValue) {
  CString s = strText;
  s.Trim();
  int i = 0;
  // A sign is accepted here although OnOK takes no negative quantity, so "-5" is refused by the
  // range check and not as a malformed number.
  if (i < s.GetLength() && (s[i] == '+' || s[i] == '-')) ++i;
  int nPoints = 0;
  for (; i < s.GetLength(); ++i) {
    if (s[i] == '.') {
      if (++nPoints > 1) return FALSE;
    } else if (s[i] < '0' || s[i] > '9') {
      return FALSE;
    }
  }
  // A text without digits, such as an empty one or a lone sign, also gets here and gives 0, which
  // OnOK refuses by range.
  dValue = strtod(s, NULL);
  return TRUE;
}

CString QVBaseWeekdayCode(const CString& strPicker, BOOL bEnglish) {
  // "Mon" becomes "MO". In the other mode the last two bytes are taken, which hold one double-byte
  // character.
  if (bEnglish) {
    CString s = strPicker.Left(2);
    s.MakeUpper();
    return s;
  }
  return strPicker.GetLength() >= 2 ? strPicker.Right(2) : strPicker;
}

BEGIN_MESSAGE_MAP(CQDlgBaseSet, CQCDialog)
  ON_WM_CTLCOLOR()
  ON_CBN_DROPDOWN(IDC_QV_BASE_SHIFT, OnShiftDropDown)
END_MESSAGE_MAP()

CQDlgBaseSet::CQDlgBaseSet(CWnd* pParent) : CQCDialog(IDD_QV_BASESET, pParent) {
  memset(&m_result, 0, sizeof(m_result));
  m_bEnglish = QVIsEnglishUi();
}

CQDlgBaseSet::~CQDlgBaseSet() {}

void CQDlgBaseSet::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_QV_BASE_QTY, m_editQty);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Text(pDX, IDC_QV_BASE_COMMENT, m_strComment);
  // MFC needs the DDV call directly after the DDX call of the same control, so that a failed check
  // puts the focus there.
  DDV_MaxChars(pDX, m_strComment, 32);
  DDX_Text(pDX, IDC_QV_BASE_END, m_strEndText);
  DDX_Text(pDX, IDC_QV_BASE_START, m_strStartText);
  // The quantity is exchanged as text, so UpdateData does not judge it and OnOK can give its own
  // messages.
  DDX_Text(pDX, IDC_QV_BASE_QTY, m_strQty);
}

void CQDlgBaseSet::OnShiftDropDown() {}

BOOL CQDlgBaseSet::OnInitDialog() {
  CQCDialog::OnInitDialog();
  // sizeof does not evaluate its operand, so the size is valid even when m_pRecord is null.
  SetWindowText(QVCalendarEntryCaption(IDS_QV_BASE_CAPTION_PREFIX, m_strCaption, m_strResCode,
                                       m_pRecord != NULL ? m_pRecord->RESCODE : NULL, sizeof(m_pRecord->RESCODE)));
  const COleDateTime tMin(1999, 8, 1, 0, 0, 0), tMax(1999, 8, 14, 0, 0, 0);
  QVPlaceEntryPickers(this, m_dtStart, m_dtEnd, IDC_QV_BASE_START, IDC_QV_BASE_END, "ddd", tMin, tMax);
  m_pShiftCombo = static_cast<CComboBox*>(GetDlgItem(IDC_QV_BASE_SHIFT));
  FillShifts();
  if (m_pRecord == NULL) {
    m_pShiftCombo->SetCurSel(-1);
    m_pShiftCombo->SetWindowText("");
  } else {
    const CString strShift = QVFieldString<CString>(m_pRecord->SHIFTCODE);
    int n = QVComboFindExact(m_pShiftCombo, strShift);
    // Inserted and selected, so that OnOK finds a selection and the entry can keep its code.
    if (n == CB_ERR) n = m_pShiftCombo->InsertString(0, strShift);  // a code gone from SHIFTS
    m_pShiftCombo->SetCurSel(n);
    m_strComment = QVFieldString<CString>(m_pRecord->COMMENTS);
    m_strQty.Format("%.*g", kPrecision, m_pRecord->QTY);
  }
  // Characters 10 and 11 hold the day index: "19990101000200" gives 2. A text that is too short
  // falls back to the single day 0 to 1.
  const int s = m_strStartPos.GetLength() >= 12 ? atoi(m_strStartPos.Mid(10, 2)) : 0;
  const int e = m_strEndPos.GetLength() >= 12 ? atoi(m_strEndPos.Mid(10, 2)) : 1;
  // 1999-08-01 is a Sunday: day d shows the weekday of day index d - 1; the end is exclusive.
  m_dtStart.SetDateTime(COleDateTime(1999, 8, s + 1, 0, 0, 0));
  // With start 2 and exclusive end 9 the pickers show August 3, a Tuesday, and August 9, a Monday.
  // An end of 0 would give day 0 of the month, so it is raised to 1.
  m_dtEnd.SetDateTime(COleDateTime(1999, 8, e >= 1 ? e : 1, 0, 0, 0));
  UpdateData(FALSE);
  if (!QVMasterWritable(m_pMaster)) m_btnOK.EnableWindow(FALSE);
  return TRUE;
}

void CQDlgBaseSet::FillShifts() {
  m_pShiftCombo->ResetContent();
  if (m_pMaster == NULL) return;
  QVAddShiftCodes(m_pShiftCombo, *m_pMaster);
}

void CQDlgBaseSet::Refuse(UINT nMessage, UINT nFocus, const CString* pText) {
  QVRefuseEntry(this, IDS_QV_BASE_CAPTION, nMessage, nFocus, pText);
}

// Reads the weekday names that OnOK loads into slots 1 to 7 of m_strWork, so those must be filled
// first.
int CQDlgBaseSet::FindDay(const CString& strText, int nFrom) const {
  for (int i = nFrom; i < kDays; ++i)
    if (m_strWork[1 + i % 7] == strText) return i;
  return -1;
}

// Day indexes sit in the minutes place of the position texts, so one day counts as 60 seconds and
// seven days as 420. Start 2 and end 9 differ by exactly 420 and pass; a start of 7 or later does
// not.
BOOL CQDlgBaseSet::RangeAllowed() const {
  const __time64_t ts = QVPositionTime(m_strStartPos, TRUE), te = QVPositionTime(m_strEndPos, TRUE);
  const __time64_t tFirst = QVPositionTime("19990101000000", TRUE), tWeek2 = QVPositionTime("19990101000700", TRUE),
                   tLast = QVPositionTime("19990101001300", TRUE);
  return ts >= 0 && te >= 0 && ts <= te && ts >= tFirst && ts < tWeek2 && te <= tLast && te - ts <= 420;
}

void CQDlgBaseSet::OnOK() {
  // The seven string ids must be consecutive and begin with Sunday, because position 0 stands for
  // August 1, 1999.
  for (int d = 0; d < 7; ++d) m_strWork[1 + d].LoadString(IDS_QV_BASE_WEEKDAY_FIRST + d);
  if (!UpdateData(TRUE)) return;
  const int nShift = m_pShiftCombo->GetCurSel();
  if (nShift == CB_ERR) {
    Refuse(IDS_QV_BASE_NO_SHIFT, IDC_QV_BASE_SHIFT);
    return;
  }
  _basecalendar rec;
  memset(&rec, 0, sizeof(rec));
  if (!m_bNew && m_pRecord != NULL) {
    const CString strRecordRes = QVFieldString<CString>(m_pRecord->RESCODE);
    CString strUndefined;
    strUndefined.LoadString(IDS_QV_BASE_UNDEFINED_RES);
    // When changing an entry, "*" and the undefined-resource label are display values, so the
    // record's own code replaces them. A new entry keeps the code the caller gave.
    if (m_strResCode == "*" || m_strResCode == strUndefined) m_strResCode = strRecordRes;
  }
  PutText(rec.RESCODE, m_strResCode);
  CString strShift;
  m_pShiftCombo->GetLBText(nShift, strShift);
  PutText(rec.SHIFTCODE, strShift);
  PutText(rec.STARTDAYOFWEEK, QVBaseWeekdayCode(m_strStartText, m_bEnglish));
  PutText(rec.ENDDAYOFWEEK, QVBaseWeekdayCode(m_strEndText, m_bEnglish));
  double dQty = 0;
  if (!QVParseBaseQuantity(m_strQty, dQty)) {
    Refuse(IDS_QV_BASE_QTY_INVALID, IDC_QV_BASE_QTY);
    return;
  }
  // Zero, negative and infinite values all fail this test. Written as a negated range, it would
  // refuse a NaN as well.
  if (!(dQty >= DBL_MIN && dQty <= DBL_MAX)) {
    CString strFormat, strText;
    strFormat.LoadString(IDS_QV_BASE_QTY_RANGE);
    // The format string must take two pairs of precision and value, in this order.
    strText.Format(strFormat, kPrecision, DBL_MIN, kPrecision, DBL_MAX);
    Refuse(IDS_QV_BASE_QTY_RANGE, IDC_QV_BASE_QTY, &strText);
    return;
  }
  rec.QTY = dQty;
  PutText(rec.COMMENTS, m_strComment);
  if (m_pKeys != NULL) {
    CQKeyText key;
    CQMapKeyM::KeyOf(QVM_BASECALENDAR, &rec, key);
    void* p = NULL;
    // A changed entry may find its own key, recognised by its address, so m_pRecord must be the
    // record the index points at. For a new entry every hit is a duplicate.
    if (m_pKeys->Lookup(QVM_BASECALENDAR, key, p) && (m_bNew || p != m_pRecord)) {
      Refuse(IDS_QV_BASE_DUPLICATE, IDC_QV_BASE_SHIFT);
      return;
    }
  }
  // The positions of the picked days; a picker text that names no day of the list counts by
  // its date (day d of August 1999 is day index d - 1).
  int i = FindDay(m_strStartText, 0);
  if (i < 0) i = (m_dtStart.GetDateTime().GetDay() - 1) % 7;
  // The search begins at the start day, so the end falls on or after it. Tuesday to Monday gives i
  // = 2 and j = 8; the same weekday twice gives one day.
  int j = FindDay(m_strEndText, i);
  if (j < 0) {
    const int nEndDay = (m_dtEnd.GetDateTime().GetDay() - 1) % 7;
    // Steps forward from the start to the next such weekday: from i = 5 to end day 1 it adds (1 -
    // 5 + 7) % 7 = 3, giving 8.
    j = i + (nEndDay - i % 7 + 7) % 7;
  }
  // Tests the positions the dialog was opened with, so it must come before they are overwritten
  // below.
  if (!RangeAllowed()) {
    Refuse(IDS_QV_BASE_RANGE, IDC_QV_BASE_START);
    return;
  }
  m_strStartPos.Format("1999010100%02d00", i);
  // The stored end is exclusive: i = 2 and j = 8 give "19990101000200" and "19990101000900".
  m_strEndPos.Format("1999010100%02d00", j + 1);
  m_result = rec;
  EndDialog(IDOK);
}

BOOL CQDlgBaseSet::PreTranslateMessage(MSG* pMsg) {
  // Runs ahead of the base class, whose dialog key handling would otherwise take Enter as a press
  // of the default button.
  QVEnterAsTab(pMsg, m_btnOK, m_btnCancel);
  return CQCDialog::PreTranslateMessage(pMsg);
}

HBRUSH CQDlgBaseSet::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return QVWhiteEditBrush(pDC, nCtlColor, CQCDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}
