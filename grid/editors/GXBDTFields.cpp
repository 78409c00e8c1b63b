// The date-time editor's value rules: splitting a value, the field handlers, the range check
// with adjust levels, the two-digit year's century, and parsing the date picture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GXBDateTimeCtrl.h"
#include "SECLocaleNames.h"

namespace {
// OLE day numbers count from 30 December 1899, so dates before that day are negative. DecodeDate
// refuses values beyond these two limits.
const double GXBDTFields_kMinDate = -657434.0;  // 0100-01-01
const double GXBDTFields_kMaxDate = 2958465.0;  // 9999-12-31

// The conversion serves purely as a calendar test, leap years included, and its result is dropped:
// 29 February passes for 2024 and fails for 2023.
BOOL GXBDTFields_DateExists(int y, int m, int d) {
  DATE dt;
  return COleDateTime::DateFromFields(y, m, d, 0, 0, 0, dt);
}

// A day that does not exist in its month is lowered, not below 28; FALSE when none exists.
BOOL GXBDTFields_FitDay(GXBDateParts& p) {
  while (!GXBDTFields_DateExists(p.nYear, p.nMonth, p.nDay)) {
    // Each month has a day 28, so a miss at 28 or below comes from the year, the month or a day
    // under 1, and lowering further would not help. For 31 February 2023 the loop tries 31, 30 and
    // 29 and stops at 28.
    if (p.nDay <= 28) return FALSE;
    --p.nDay;
  }
  return TRUE;
}

// Joins the six calendar and clock fields; the day of week and day of year in p are ignored. value
// keeps its old content when the fields form no date.
BOOL GXBDTFields_Build(const GXBDateParts& p, COleDateTime& value) {
  DATE dt;
  if (!COleDateTime::DateFromFields(p.nYear, p.nMonth, p.nDay, p.nHour, p.nMinute, p.nSecond, dt)) return FALSE;
  value = COleDateTime(dt);
  return TRUE;
}

// Passing one end lands exactly on the other end, with no remainder carried: in 0 to 59, both 58 +
// 2 and 59 + 2 give 0, and 1 - 2 gives 59.
int GXBDTFields_Wrap(int n, int nLow, int nHigh) { return n > nHigh ? nLow : (n < nLow ? nHigh : n); }

// The step of an up or down event: 1 for keys, the spin's value limited to 2.
int GXBDTFields_Step(int nEvent, int nValue) {
  if (nEvent == GXBDT_EV_SPINUP || nEvent == GXBDT_EV_SPINDOWN) return nValue > 2 ? 2 : nValue;
  return 1;
}

BOOL GXBDTFields_IsUp(int e) { return e == GXBDT_EV_UP || e == GXBDT_EV_SPINUP; }
BOOL GXBDTFields_IsDown(int e) { return e == GXBDT_EV_DOWN || e == GXBDT_EV_SPINDOWN; }
// A test and a set take the same path through the handlers, so both compute the same candidate;
// FinishFieldEvent then stops the test before anything is stored.
BOOL GXBDTFields_IsSet(int e) { return e == GXBDT_EV_TEST || e == GXBDT_EV_SET; }
BOOL GXBDTFields_IsEnd(int e) { return e == GXBDT_EV_FIRST || e == GXBDT_EV_LAST; }

// The form of a value that the range check compares for a validation mode.
BOOL GXBDTFields_Compared(const COleDateTime& value, int nMode, COleDateTime& out) {
  GXBDateParts p;
  if (!CGXBDateTimeCtrl::DecodeDate(value, p)) return FALSE;
  if (nMode == 1) {
    // This date is day zero of the OLE calendar, so the rebuilt number holds nothing but the time
    // of day, from 0 up to but not including 1.
    p.nYear = 1899, p.nMonth = 12, p.nDay = 30;
  } else if (nMode == 2) {
    p.nHour = p.nMinute = p.nSecond = 0;
  }
  // Mode 3 reaches this point with date and time intact. Rebuilding from fields still matters
  // there, because it brings the value to whole seconds.
  return GXBDTFields_Build(p, out);
}

// Field values of parts by adjust-level index: 0 second, 1 minute, 2 hour, 3 day, 4 month, 5 year.
int* GXBDTFields_FieldRef(GXBDateParts& p, int i) {
  // The order is a contract with ValidateValue, whose level counts fields from the second upwards.
  // Reordering the pointers would change which fields an adjustment may overwrite.
  int* refs[6] = {&p.nSecond, &p.nMinute, &p.nHour, &p.nDay, &p.nMonth, &p.nYear};
  return refs[i];
}

CString GXBDTFields_LocaleText(LCID lcid, LCTYPE type) {
  char sz[256] = "";
  // A failed call, which includes a text too long for the buffer, gives an empty string.
  if (::GetLocaleInfoA(lcid, type, sz, sizeof sz) <= 0) sz[0] = 0;
  return sz;
}
}  // namespace

// Names follow the library's locale, while the date pictures and the AM/PM texts below are read
// from the user's locale.
LCID AFXAPI CGXBDateTimeCtrl::GetNamesLocale() { return SECGetLibraryLocale(); }

// Splits a value into fields rounded to the nearest second; the other methods here work on these
// parts. A null, invalid or out-of-limits value gives FALSE and leaves p as it was.
BOOL CGXBDateTimeCtrl::DecodeDate(const COleDateTime& value, GXBDateParts& p) {
  if (value.GetStatus() != COleDateTime::valid) return FALSE;
  const double dt = value.m_dt;
  if (dt > GXBDTFields_kMaxDate || dt < GXBDTFields_kMinDate) return FALSE;
  // 1/172800 day is half a second, so the truncation below rounds to the nearest second. It is
  // added away from zero because in a negative OLE date the fraction still counts forward from
  // midnight: -1.25 is 06:00 on day -1.
  const double d = dt + (dt >= 0 ? 1.0 / 172800 : -1.0 / 172800);
  // The day number is cut towards zero for the same reason. 2.25 gives day 2 and 21600 seconds,
  // which is 06:00.
  const double fDays = d >= 0 ? std::floor(d) : std::ceil(d);
  int nSecs = (int)(std::fabs(d - fDays) * 86400.0);
  // Keeps the hour at 23 or lower if floating-point error brings the fraction up to a full day.
  if (nSecs >= 86400) nSecs = 86399;
  SYSTEMTIME st;
  if (!COleDateTime::FieldsFromDate(fDays, st)) return FALSE;
  p.nYear = st.wYear, p.nMonth = st.wMonth, p.nDay = st.wDay;
  p.nHour = nSecs / 3600, p.nMinute = nSecs / 60 % 60, p.nSecond = nSecs % 60;
  // SYSTEMTIME counts Sunday as 0; the parts count it as 1. List gadgets go back to a zero-based
  // index.
  p.nDayOfWeek = st.wDayOfWeek + 1;
  COleDateTime jan1(p.nYear, 1, 1, 0, 0, 0);
  p.nDayOfYear = (int)(fDays - jan1.m_dt) + 1;
  return TRUE;
}

// ---- range

BOOL CGXBDateTimeCtrl::IsInRange(const COleDateTime& value) const {
  // Mode 0 accepts any value that can be decoded, mode 1 compares the time of day, mode 2 the date
  // and mode 3 both. Other modes accept nothing.
  if (value.GetStatus() != COleDateTime::valid) return FALSE;
  GXBDateParts p;
  if (!DecodeDate(value, p)) return FALSE;
  if (m_nValidMode == 0) return TRUE;
  if (m_nValidMode < 0 || m_nValidMode > 3) return FALSE;
  COleDateTime c;
  if (!GXBDTFields_Compared(value, m_nValidMode, c)) return FALSE;
  if (c.m_dt >= m_dtMin.m_dt && c.m_dt <= m_dtMax.m_dt) return TRUE;
  const double fBound = c.m_dt < m_dtMin.m_dt ? m_dtMin.m_dt : m_dtMax.m_dt;
  // A value that rounds to zero seconds from the nearer bound counts as equal to it, so binary
  // fractions of a day cannot push a time that matches the bound outside the range. A gap of 0.4
  // seconds passes, one of 0.6 does not.
  return std::floor(std::fabs(c.m_dt - fBound) * 86400.0 + 0.5) == 0;
}

// Accepts a value in range as it is, or tries to move it to the bound it crossed. nLevel is the
// number of fields, from the second upwards, that may be replaced: 0 allows none and a negative
// level allows all six. value is written on success alone.
BOOL CGXBDateTimeCtrl::ValidateValue(COleDateTime& value, int nLevel) {
  if (IsInRange(value)) return TRUE;
  GXBDateParts p, b;
  COleDateTime c;
  if (m_nValidMode < 1 || m_nValidMode > 3 || !DecodeDate(value, p) || !GXBDTFields_Compared(value, m_nValidMode, c))
    return FALSE;
  if (nLevel == 0) return FALSE;
  const COleDateTime& bound = c.m_dt < m_dtMin.m_dt ? m_dtMin : m_dtMax;
  if (!DecodeDate(bound, b)) return FALSE;
  const int nCopy = nLevel < 0 ? 6 : nLevel;
  // The fields that may not change must already match the bound, so a successful adjustment yields
  // the bound itself. With minimum 2020-05-10 08:30:00 and level 3, 2020-05-10 07:45:10 becomes
  // 08:30:00 that day, while 2020-05-09 fails on the day.
  for (int i = 5; i >= nCopy; --i)
    if (*GXBDTFields_FieldRef(p, i) != *GXBDTFields_FieldRef(b, i)) return FALSE;
  for (int i = 0; i < nCopy && i < 6; ++i) *GXBDTFields_FieldRef(p, i) = *GXBDTFields_FieldRef(b, i);
  COleDateTime rebuilt;
  if (!GXBDTFields_Build(p, rebuilt) || !IsInRange(rebuilt)) return FALSE;
  value = rebuilt;
  return TRUE;
}

// Replaces the limits and then brings the current value inside them. Unusable or reversed bounds
// are refused before any member changes.
BOOL CGXBDateTimeCtrl::SetMinMax(const COleDateTime& dtMin, const COleDateTime& dtMax, int nMode) {
  GXBDateParts pMin, pMax;
  if (dtMin.GetStatus() != COleDateTime::valid || dtMax.GetStatus() != COleDateTime::valid ||
      dtMin.m_dt > dtMax.m_dt || !DecodeDate(dtMin, pMin) || !DecodeDate(dtMax, pMax))
    return FALSE;
  COleDateTime newMin = dtMin, newMax = dtMax;
  // The bounds are stored in the same reduced form that IsInRange gives to a value in these modes;
  // otherwise a leftover date or time would take part in the comparison.
  if ((nMode == 1 || nMode == 2) &&
      (!GXBDTFields_Compared(dtMin, nMode, newMin) || !GXBDTFields_Compared(dtMax, nMode, newMax)))
    return FALSE;
  m_dtMin = newMin;
  m_dtMax = newMax;
  m_nValidMode = nMode;
  COleDateTime copy = m_value;
  // Level -1 lets all fields move to the bound. The new limits and mode are already stored here,
  // so FALSE at this point concerns the current value and does not restore the former limits.
  if (!ValidateValue(copy, -1)) return FALSE;
  if (m_hWnd != NULL) ApplyValue(copy);
  else m_value = copy;
  return TRUE;
}

// Finds the century by letting the system read a short year: a known date is formatted in the
// user's format, its year is replaced by the two digits and the text is parsed again. If 45 is
// read as 1945, the result is 1900.
int CGXBDateTimeCtrl::GetCentury(int nTwoDigitYear) {
  CString s = COleDateTime(1999, 1, 1, 0, 0, 0).Format(0, LANG_USER_DEFAULT);
  CString sYear;
  sYear.Format("%d", nTwoDigitYear);
  // The long form is searched first, since "99" would also match inside "1999" and leave the 19 in
  // front of the new digits.
  int nPos = s.Find("1999");
  int nLen = 4;
  if (nPos < 0) {
    nPos = s.Find("99");
    nLen = 2;
  }
  if (nPos >= 0) s = s.Left(nPos) + sYear + s.Mid(nPos + nLen);
  COleDateTime parsed;
  // Without a recognisable year or a successful parse, a fixed split applies: 29 gives 2000 and 30
  // gives 1900.
  if (nPos < 0 || !parsed.ParseDateTime(s, 0, LANG_USER_DEFAULT)) return nTwoDigitYear < 30 ? 2000 : 1900;
  return parsed.GetYear() - nTwoDigitYear;
}

// ---- value and fields

void CGXBDateTimeCtrl::UpdateFields(int nMask) {
  // Copies the parts of m_value into the gadgets whose field id shares a bit with nMask and marks
  // them for repainting. It reads m_value, so the value must be stored before the call.
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return;
  for (int i = 0; i < m_gadgets.GetSize(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    // The sign test has to come first: a gadget without a field has id -1, which shares bits with
    // any nonzero mask.
    if (g->m_nFieldId <= 0 || (g->m_nFieldId & nMask) == 0) continue;
    switch (g->m_nFieldId) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case GXBDT_HOUR12: g->m_nValue = p.nHour % 12 == 0 ? 12 : p.nHour % 12; break;
    case GXBDT_HOUR24: g->m_nValue = p.nHour; break;
    case GXBDT_MINUTE: g->m_nValue = p.nMinute; break;
    case GXBDT_SECOND: g->m_nValue = p.nSecond; break;
    // m_bPM is refreshed with the gadget because OnHourEvent needs it to place a 12-hour entry in
    // the right half of the day.
    case GXBDT_AMPM: m_bPM = p.nHour >= 12; g->m_nValue = m_bPM ? 1 : 0; break;
    case GXBDT_DAY: g->m_nValue = p.nDay; break;
    // The value is an index into the name list, so Sunday is 0; month names below are shifted in
    // the same way.
    case GXBDT_WEEKDAY: g->m_nValue = p.nDayOfWeek - 1; break;
    case GXBDT_MONTH: g->m_nValue = p.nMonth; break;
    case GXBDT_MONTHNAME: g->m_nValue = p.nMonth - 1; break;
    case GXBDT_YEAR2: g->m_nValue = p.nYear % 100; break;
    case GXBDT_YEAR4: g->m_nValue = p.nYear; break;
    default: continue;
    }
    if (m_hWnd != NULL) InvalidateGadget(g, FALSE);
  }
}

void CGXBDateTimeCtrl::ApplyValue(const COleDateTime& value) {
  GXBDateParts n, o;
  // Both values must decode, or nothing is stored; SetDateTime therefore bypasses this method when
  // the old value is unusable.
  if (!DecodeDate(value, n) || !DecodeDate(m_value, o)) return;
  int nMask = 0;
  // The bits are matched against field ids in UpdateFields. Hour, month and year masks have
  // several bits because one part can be shown by more than one kind of field, as number or name,
  // or with two or four digits.
  if (n.nHour != o.nHour) nMask |= 0x13;
  if (n.nMinute != o.nMinute) nMask |= 0x4;
  if (n.nSecond != o.nSecond) nMask |= 0x8;
  if (n.nDayOfWeek != o.nDayOfWeek) nMask |= 0x40;
  if (n.nDay != o.nDay) nMask |= 0x20;
  if (n.nMonth != o.nMonth) nMask |= 0x180;
  if (n.nYear != o.nYear) nMask |= 0x600;
  m_value = value;
  UpdateFields(nMask);
}

BOOL CGXBDateTimeCtrl::SetDateTime(const COleDateTime& value) {
  if (value.GetStatus() != COleDateTime::valid) return FALSE;
  GXBDateParts p;
  // p is just scratch space here; the calls test whether both values can be compared. Otherwise
  // the value is stored directly and all fields are refreshed. The range and OnChanging are not
  // consulted on either path.
  if (m_hWnd != NULL && DecodeDate(value, p) && DecodeDate(m_value, p)) ApplyValue(value);
  else {
    m_value = value;
    UpdateFields(0xFFFF);
  }
  return TRUE;
}

// ---- events

BOOL CGXBDateTimeCtrl::OnGadgetEvent(int nEvent, int nFieldId, int nValue) {
  // Typing and completion concern the control as a whole, so they are handled before the choice by
  // field. Bit 0x4 of m_dwState is set while digits are pending.
  if (nEvent == GXBDT_EV_TYPING) {
    m_dwState = nValue != 0 ? (m_dwState | 0x4) : (m_dwState & ~0x4u);
    return TRUE;
  }
  if (nEvent == GXBDT_EV_COMPLETE) {
    if (IsAutoAdvance()) {
      // NextField may leave the current index where it was, so the flag records an actual move and
      // not the mere attempt.
      const int nBefore = m_nCurrent;
      NextField();
      m_bAdvancedByDigit = m_nCurrent != nBefore;
    }
    return TRUE;
  }
  switch (nFieldId) {
  case GXBDT_HOUR12: case GXBDT_HOUR24: return OnHourEvent(nEvent, nFieldId, nValue);
  case GXBDT_MINUTE: return OnMinuteEvent(nEvent, nFieldId, nValue);
  case GXBDT_SECOND: return OnSecondEvent(nEvent, nFieldId, nValue);
  case GXBDT_AMPM: return OnAmPmEvent(nEvent, nFieldId, nValue);
  case GXBDT_DAY: case GXBDT_WEEKDAY: return OnDayEvent(nEvent, nFieldId, nValue);
  case GXBDT_MONTH: case GXBDT_MONTHNAME: return OnMonthEvent(nEvent, nFieldId, nValue);
  case GXBDT_YEAR2: case GXBDT_YEAR4: return OnYearEvent(nEvent, nFieldId, nValue);
  case GXBDT_BUTTON: return ShowPopupCalendar();
  case GXBDT_SPIN: return OnSpinEvent(nEvent, nValue);
  default: return FALSE;
  }
}

// Common end of the field handlers. The order matters: the candidate is validated and possibly
// moved to a bound, a test ends there without side effects, OnChanging can still refuse, and
// OnChanged runs once the value is stored.
BOOL CGXBDateTimeCtrl::FinishFieldEvent(int nEvent, GXBDateParts& p, int nLevel) {
  COleDateTime candidate;
  if (!GXBDTFields_Build(p, candidate) || !ValidateValue(candidate, nLevel)) return FALSE;
  if (nEvent == GXBDT_EV_TEST) return TRUE;
  if (!OnChanging(candidate)) return FALSE;
  ApplyValue(candidate);
  m_dwState |= 0x1;
  OnChanged();
  if (m_hWnd != NULL) UpdateWindow();
  return TRUE;
}

// Hours wrap inside the same day, so 23 plus one is 0 and the date stays.
BOOL CGXBDateTimeCtrl::OnHourEvent(int nEvent, int nFieldId, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  const int n = GXBDTFields_Step(nEvent, nValue);
  if (GXBDTFields_IsUp(nEvent)) p.nHour = GXBDTFields_Wrap(p.nHour + n, 0, 23);
  else if (GXBDTFields_IsDown(nEvent)) p.nHour = GXBDTFields_Wrap(p.nHour - n, 0, 23);
  else if (nEvent == GXBDT_EV_FIRST) p.nHour = 0;
  else if (nEvent == GXBDT_EV_LAST) p.nHour = 23;
  else if (GXBDTFields_IsSet(nEvent)) {
    // 12 maps to 0 before the half day is added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    if (nFieldId == GXBDT_HOUR12 && nValue >= 1 && nValue <= 12) p.nHour = nValue % 12 + (m_bPM ? 12 : 0);
    else if (nFieldId == GXBDT_HOUR24 && nValue >= 0 && nValue <= 23) p.nHour = nValue;
    else return FALSE;
  }
  // Normally minutes and seconds may be adjusted; Home and End also release the hour. With minimum
  // 08:30 on the same day in mode 3, entering 8 at 09:15 gives 08:30, entering 7 is refused, and
  // Home tries 0 and lands on 08:30.
  return FinishFieldEvent(nEvent, p, GXBDTFields_IsEnd(nEvent) ? 3 : 2);
}

BOOL CGXBDateTimeCtrl::OnMinuteEvent(int nEvent, int, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  const int n = GXBDTFields_Step(nEvent, nValue);
  if (GXBDTFields_IsUp(nEvent)) p.nMinute = GXBDTFields_Wrap(p.nMinute + n, 0, 59);
  else if (GXBDTFields_IsDown(nEvent)) p.nMinute = GXBDTFields_Wrap(p.nMinute - n, 0, 59);
  else if (nEvent == GXBDT_EV_FIRST) p.nMinute = 0;
  else if (nEvent == GXBDT_EV_LAST) p.nMinute = 59;
  else if (GXBDTFields_IsSet(nEvent)) {
    if (nValue < 0 || nValue > 59) return FALSE;
    p.nMinute = nValue;
  }
  // The level is one lower than for hours. With maximum 17:45:30 that day in mode 3, End at 17:10
  // tries minute 59 and ends at 17:45:30.
  return FinishFieldEvent(nEvent, p, GXBDTFields_IsEnd(nEvent) ? 2 : 1);
}

BOOL CGXBDateTimeCtrl::OnSecondEvent(int nEvent, int, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  const int n = GXBDTFields_Step(nEvent, nValue);
  if (GXBDTFields_IsUp(nEvent)) p.nSecond = GXBDTFields_Wrap(p.nSecond + n, 0, 59);
  else if (GXBDTFields_IsDown(nEvent)) p.nSecond = GXBDTFields_Wrap(p.nSecond - n, 0, 59);
  else if (nEvent == GXBDT_EV_FIRST) p.nSecond = 0;
  else if (nEvent == GXBDT_EV_LAST) p.nSecond = 59;
  else if (GXBDTFields_IsSet(nEvent)) {
    if (nValue < 0 || nValue > 59) return FALSE;
    p.nSecond = nValue;
  }
  // Level 0 gives an ordinary step no room for adjustment; Home and End may take the second of the
  // bound.
  return FinishFieldEvent(nEvent, p, GXBDTFields_IsEnd(nEvent) ? 1 : 0);
}

BOOL CGXBDateTimeCtrl::OnAmPmEvent(int nEvent, int, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  const BOOL bPM = p.nHour >= 12;
  // The shift by twelve goes towards the other half, so the hour stays within 0 to 23: 9 becomes
  // 21 and 21 becomes 9.
  if (GXBDTFields_IsUp(nEvent) || GXBDTFields_IsDown(nEvent)) p.nHour += bPM ? -12 : 12;
  else if (nEvent == GXBDT_EV_FIRST) {
    // Already in the wanted half: the event succeeds without a change notice.
    if (!bPM) return TRUE;
    p.nHour -= 12;
  } else if (nEvent == GXBDT_EV_LAST) {
    if (bPM) return TRUE;
    p.nHour += 12;
  } else if (GXBDTFields_IsSet(nEvent)) {
    if (nValue == 1 && !bPM) p.nHour += 12;
    else if (nValue == 0 && bPM) p.nHour -= 12;
  }
  const BOOL bOk = FinishFieldEvent(nEvent, p, 2);
  if (bOk && nEvent != GXBDT_EV_TEST) {
    GXBDateParts now;
    // The flag is read back from the stored value, which the range check may have adjusted.
    if (DecodeDate(m_value, now)) m_bPM = now.nHour >= 12;
  }
  return bOk;
}

BOOL CGXBDateTimeCtrl::OnDayEvent(int nEvent, int nFieldId, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  const int n = GXBDTFields_Step(nEvent, nValue);
  const int nLevel = GXBDTFields_IsEnd(nEvent) ? 4 : 3;
  // Choosing a weekday moves within the current Sunday-to-Saturday week. Up and down on a weekday
  // fall through to the day-of-month stepping below.
  if (nFieldId == GXBDT_WEEKDAY && (GXBDTFields_IsEnd(nEvent) || GXBDTFields_IsSet(nEvent))) {
    int nDelta = 0;
    // The parts count Sunday as 1. From Wednesday, 4, Home moves by -3 and End by +3; list index 0
    // also gives -3.
    if (nEvent == GXBDT_EV_FIRST) nDelta = 1 - p.nDayOfWeek;
    else if (nEvent == GXBDT_EV_LAST) nDelta = 7 - p.nDayOfWeek;
    else if (nValue >= 0 && nValue <= 6) nDelta = nValue + 1 - p.nDayOfWeek;
    else return FALSE;
    COleDateTime moved = m_value + COleDateTimeSpan((double)nDelta);
    // The move can cross a month or year end, so all parts are decoded again from the shifted
    // value.
    if (!DecodeDate(moved, p)) return FALSE;
    return FinishFieldEvent(nEvent, p, nLevel);
  }
  if (GXBDTFields_IsUp(nEvent)) {
    p.nDay += n;
    // Stepping up past the month's end restarts at 1, whatever the overshoot: 30 April plus one
    // gives 1 April.
    if (!GXBDTFields_DateExists(p.nYear, p.nMonth, p.nDay)) p.nDay = 1;
  } else if (GXBDTFields_IsDown(nEvent)) {
    p.nDay -= n;
    // 31 is a provisional last day which FitDay lowers to the real one, such as 29 in February
    // 2024. End uses the same approach.
    if (p.nDay < 1) p.nDay = 31;
  } else if (nEvent == GXBDT_EV_FIRST) {
    p.nDay = 1;
  } else if (nEvent == GXBDT_EV_LAST) {
    p.nDay = 31;
  } else if (GXBDTFields_IsSet(nEvent)) {
    if (!GXBDTFields_DateExists(p.nYear, p.nMonth, nValue)) return FALSE;
    p.nDay = nValue;
  }
  if (!GXBDTFields_FitDay(p)) return FALSE;
  return FinishFieldEvent(nEvent, p, nLevel);
}

BOOL CGXBDateTimeCtrl::OnMonthEvent(int nEvent, int nFieldId, int nValue) {
  GXBDateParts p;
  if (!DecodeDate(m_value, p)) return FALSE;
  // Months move one at a time even for a fast spin, and December wraps to January of the same
  // year.
  if (GXBDTFields_IsUp(nEvent)) p.nMonth = GXBDTFields_Wrap(p.nMonth + 1, 1, 12);
  else if (GXBDTFields_IsDown(nEvent)) p.nMonth = GXBDTFields_Wrap(p.nMonth - 1, 1, 12);
  else if (nEvent == GXBDT_EV_FIRST) p.nMonth = 1;
  else if (nEvent == GXBDT_EV_LAST) p.nMonth = 12;
  else if (GXBDTFields_IsSet(nEvent)) {
    const int nMonth = nFieldId == GXBDT_MONTHNAME ? nValue + 1 : nValue;
    if (nMonth < 1 || nMonth > 12) return FALSE;
    p.nMonth = nMonth;
  }
  // The day may not exist in the new month: 31 March stepped up becomes 30 April.
  if (!GXBDTFields_FitDay(p)) return FALSE;
  return FinishFieldEvent(nEvent, p, GXBDTFields_IsEnd(nEvent) ? 5 : 4);
}

BOOL CGXBDateTimeCtrl::OnYearEvent(int nEvent, int nFieldId, int nValue) {
  GXBDateParts p, b;
  if (!DecodeDate(m_value, p)) return FALSE;
  // The spin's value is used without the limit of 2 that applies to other fields, and the year
  // stops at 100 or 9999 instead of wrapping.
  const int n = (nEvent == GXBDT_EV_SPINUP || nEvent == GXBDT_EV_SPINDOWN) ? nValue : 1;
  if (GXBDTFields_IsUp(nEvent)) p.nYear = std::min(p.nYear + n, 9999);
  else if (GXBDTFields_IsDown(nEvent)) p.nYear = std::max(p.nYear - n, 100);
  else if (GXBDTFields_IsEnd(nEvent)) {
    if (!DecodeDate(nEvent == GXBDT_EV_FIRST ? m_dtMin : m_dtMax, b)) return FALSE;
    // Home and End take the year of a bound, and level 5 then lets the rest follow. With minimum
    // 2020-05-10 in mode 3, Home on 2023-03-01 tries 2020-03-01 and arrives at 2020-05-10.
    p.nYear = b.nYear;
  } else if (GXBDTFields_IsSet(nEvent)) {
    if (nFieldId == GXBDT_YEAR2) {
      // With the style set, a short year stays in the century of the current value: 30 entered in
      // 2024 gives 2030. Otherwise the system's reading decides.
      const int nCentury = (GetStyle() & GXBDT_STYLE_CURCENTURY) ? p.nYear / 100 * 100 : GetCentury(nValue);
      p.nYear = nValue + nCentury;
    } else {
      p.nYear = nValue;
    }
  }
  // Turns 29 February into 28 February when the new year is not a leap year.
  if (!GXBDTFields_FitDay(p)) return FALSE;
  return FinishFieldEvent(nEvent, p, 5);
}

BOOL CGXBDateTimeCtrl::OnSpinEvent(int nEvent, int nValue) {
  // Indexes below m_nButtons are skipped, so the spin works on a field behind them.
  if (m_nCurrent < m_nButtons) m_nCurrent = m_nButtons;
  CGXBDTGadget* g = CurrentGadget();
  if (g == NULL) return FALSE;
  // Setting the focus commits digits still being typed in a numeric field, so the step starts from
  // the entered number.
  g->SetFocus(TRUE);
  return OnGadgetEvent(nEvent, g->m_nFieldId, nValue);
}

// ---- picture

CString CGXBDateTimeCtrl::GetFormatPicture() const {
  switch (m_nFormatKind) {
  case Custom: return m_strCustomPicture;
  case Time: return GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT);
  case ShortDate: return GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE);
  case LongDate: return GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE);
  case DateTime:
    return GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE) + " " +
           GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT);
  default: return CString();
  }
}

void CGXBDateTimeCtrl::AddGadget(CGXBDTGadget* pGadget, int nFixedBit) {
  // Without the editable flag the base SetFocus refuses the gadget. One bit can cover several
  // gadgets: 0x8 is passed for hours and for AM/PM.
  if (nFixedBit != 0 && (m_nFixedFields & nFixedBit) != 0) pGadget->m_nStyle &= ~GXBDT_EDITABLE;
  m_gadgets.Add(pGadget);
}

// Turns the picture into gadgets from left to right: "dd.MM.yyyy" gives three numeric fields with
// two "." texts between them. New gadgets are appended; those already in m_gadgets stay.
void CGXBDateTimeCtrl::ParseFormat() {
  m_dwPictureContent = 0;
  // The local copy must live through the whole loop, as p and pLiteral point into it.
  const CString sPicture = GetFormatPicture();
  LPCSTR pszPicture = sPicture;
  LPCSTR pLiteral = pszPicture;
  LPCSTR p = pszPicture;
  auto flushLiteral = [&](LPCSTR pEnd) {
    if (pEnd <= pLiteral) return;
    auto* g = new CGXBDTStaticGadget;
    g->Initialise(this, CString(pLiteral, (int)(pEnd - pLiteral)));
    m_gadgets.Add(g);
  };
  while (*p != 0) {
    if (strchr("hHmstdMyg'\"", *p) == NULL) {
      // CharNextA steps over a double-byte character as a whole, so a trail byte equal to a token
      // letter is not taken for one.
      p = ::CharNextA(p);
      continue;
    }
    flushLiteral(p);
    ParseToken(p, pszPicture);
    pLiteral = p;
  }
  flushLiteral(p);
  // The gadgets start with placeholder values; this fills them from m_value.
  UpdateFields(0xFFFF);
}

// Handles the token at p and moves p behind it.
int CGXBDateTimeCtrl::ParseToken(LPCSTR& p, LPCSTR) {
  const char ch = *p;
  if (ch == '\'' || ch == '"') {
    LPCSTR pStart = p + 1;
    LPCSTR pEnd = pStart;
    while (*pEnd != 0 && *pEnd != ch) pEnd = ::CharNextA(pEnd);
    // Empty quotes add no gadget. Without a closing quote the text runs to the end, and p then
    // stays on the terminator so the caller's loop ends.
    if (pEnd > pStart) {
      auto* g = new CGXBDTStaticGadget;
      g->Initialise(this, CString(pStart, (int)(pEnd - pStart)));
      m_gadgets.Add(g);
    }
    p = *pEnd != 0 ? pEnd + 1 : pEnd;
    return 0;
  }
  // A longer run is split into several tokens: "hhh" becomes "hh" and then "h".
  const int nMaxRun = (ch == 'd' || ch == 'M' || ch == 'y') ? 4 : 2;
  int nRun = 1;
  while (nRun < nMaxRun && p[nRun] == ch) ++nRun;  // token letters are single-byte
  p += nRun;
  switch (ch) {
  case 'h': case 'H': case 'm': case 's': {
    auto* g = new CGXBDTNumericGadget;
    const int nId = ch == 'h' ? GXBDT_HOUR12 : ch == 'H' ? GXBDT_HOUR24 : ch == 'm' ? GXBDT_MINUTE : GXBDT_SECOND;
    // The range also sets the number of digits, two in each of these cases. A doubled letter asks
    // for leading zeros.
    g->Initialise(this, ch == 'h' ? 1 : 0, ch == 'h' ? 12 : ch == 'H' ? 23 : 59, 0, nRun == 2, nId);
    AddGadget(g, ch == 'h' || ch == 'H' ? 0x8 : ch == 'm' ? 0x10 : 0x20);
    break;
  }
  case 't': {
    CStringArray items;
    // AM comes first, since UpdateFields uses 0 for AM and 1 for PM as the index.
    for (LCTYPE t : {LOCALE_S1159, LOCALE_S2359}) {
      CString s = GXBDTFields_LocaleText(LOCALE_USER_DEFAULT, t);
      // A single t shows the first character alone; CharNextA keeps a double-byte character whole.
      if (nRun == 1 && !s.IsEmpty()) s = s.Left((int)(::CharNextA(s) - (LPCSTR)s));
      items.Add(s);
    }
    auto* g = new CGXBDTListGadget;
    g->Initialise(this, items, 0, GXBDT_AMPM);
    AddGadget(g, 0x8);
    break;
  }
  case 'd':
    m_dwPictureContent |= 1;
    // One or two letters show the day as a number, three or four as a weekday name. Both are
    // locked by the same fixed-field bit.
    if (nRun <= 2) {
      auto* g = new CGXBDTNumericGadget;
      g->Initialise(this, 1, 31, 1, nRun == 2, GXBDT_DAY);
      AddGadget(g, 0x4);
    } else {
      CStringArray items;
      for (int nDay = 1; nDay <= 7; ++nDay) {  // Sunday first; an unknown name stays empty
        CString s;
        GetLocaleDayName(s, nDay, nRun == 4);
        items.Add(s);
      }
      auto* g = new CGXBDTListGadget;
      g->Initialise(this, items, 0, GXBDT_WEEKDAY);
      AddGadget(g, 0x4);
    }
    break;
  case 'M':
    m_dwPictureContent |= 1;
    if (nRun <= 2) {
      auto* g = new CGXBDTNumericGadget;
      g->Initialise(this, 1, 12, 1, nRun == 2, GXBDT_MONTH);
      AddGadget(g, 0x2);
    } else {
      CStringArray items;
      for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        CString s;
        GetLocaleMonthName(s, nMonth, nRun == 4);
        items.Add(s);
      }
      auto* g = new CGXBDTListGadget;
      g->Initialise(this, items, 0, GXBDT_MONTHNAME);
      AddGadget(g, 0x2);
    }
    break;
  case 'y': {
    m_dwPictureContent |= 1;
    auto* g = new CGXBDTNumericGadget;
    if (nRun <= 2) g->Initialise(this, 0, 99, 0, nRun == 2, GXBDT_YEAR2);
    else g->Initialise(this, 0, 9999, 0, FALSE, GXBDT_YEAR4);
    AddGadget(g, 0x1);
    break;
  }
  case 'g': m_dwPictureContent |= 1; break;  // the era is dropped
  default: break;
  }
  return nRun;
}
