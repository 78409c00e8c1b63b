// SECDTValueRules.cpp - how the date-time control changes its value: the gadget actions
// with the step, wrap and limit of every field, the range check with clamping to the
// crossed bound, the century of two-digit years, the completion of a null entry and the
// acceptance of a date picked in the popup calendar.
#include "SECDateTimeCtrl.h"

#include "SECCalendar.h"

#include <afxwin.h>

namespace {
// Each kind groups the gadget ids that edit the same part of the value, so the 12-hour and 24-hour
// fields, or both year fields, share one set of rules. The id is tested again only where the typed
// number means something different.
enum FieldKind { kHour, kMinute, kSecond, kAmPm, kDay, kDayOfWeek, kMonth, kYear, kNone };

FieldKind KindOf(int nId) {
  switch (nId) {
    case SEC_DTID_12HOUR:
    case SEC_DTID_24HOUR: return kHour;
    case SEC_DTID_MINUTE: return kMinute;
    case SEC_DTID_SECOND: return kSecond;
    case SEC_DTID_AMPM: return kAmPm;
    case SEC_DTID_DAYNO: return kDay;
    case SEC_DTID_DAYNAME: return kDayOfWeek;
    case SEC_DTID_MONTHNO:
    case SEC_DTID_MONTHNAME: return kMonth;
    case SEC_DTID_YEAR2:
    case SEC_DTID_YEAR4: return kYear;
    default: return kNone;
  }
}

// The finest field a change touched, as Validate's adjust level (Home and End one coarser).
int AdjustOf(FieldKind kind, int nAction) {
  // The level tells Validate which finer fields it may take from a bound. A stepped or typed field
  // has to stay as the user set it, so only fields below it may move. Home and End ask for an
  // extreme, so the field itself may move too: End on the hour gives 3, which lets a maximum of
  // 18:00 turn hour 23 into 18.
  const BOOL bEnds = nAction == SECDateTimeCtrl::First || nAction == SECDateTimeCtrl::Last;
  switch (kind) {
    case kHour: return bEnds ? 3 : 2;
    case kMinute: return bEnds ? 2 : 1;
    case kSecond: return bEnds ? 1 : 0;
    case kAmPm: return 2;
    case kDay:
    case kDayOfWeek: return bEnds ? 4 : 3;
    case kMonth: return bEnds ? 5 : 4;
    default: return 5;
  }
}

// Gadgets to refresh after a field of the null-entry record changed.
int RefreshMaskOf(FieldKind kind) {
  // The hour and AM/PM share a mask because a change of either can alter what the other shows. The
  // day, weekday, month and year masks together make 0x07E0, the mask OnCalendarAccepted uses
  // after a pick.
  switch (kind) {
    case kHour:
    case kAmPm: return 0x0013;
    case kMinute: return 0x0004;
    case kSecond: return 0x0008;
    case kDay: return 0x0020;
    case kDayOfWeek: return 0x0040;
    case kMonth: return 0x0180;
    default: return 0x0600;
  }
}

// The conversion serves purely as a calendar test, leap years included, and its result is dropped:
// 29 February passes for 2024 and fails for 2023.
BOOL DateExists(int y, int m, int d) {
  DATE dt;
  return COleDateTime::DateFromFields(y, m, d, 0, 0, 0, dt);
}

// Overshoot goes to the opposite end and is not carried over as in modulo arithmetic: hour 23 plus
// 2 gives 0, not 1, and minute 1 minus 2 gives 59.
int Wrap(int n, int nLow, int nHigh) { return n > nHigh ? nLow : (n < nLow ? nHigh : n); }
int Clamp(int n, int nLow, int nHigh) { return n > nHigh ? nHigh : (n < nLow ? nLow : n); }
// The spin repeat can ask for steps of 5, which is too coarse for hours, minutes, seconds and
// days, so they move by 2 at most. Years use the full step and months ignore it.
int SpinStep(int nValue) { return nValue > 2 ? 2 : nValue; }

// The value a Validate or IsInRange compares against the bounds.
BOOL ComparedValue(const COleDateTime& value, int nMode, COleDateTime& compared) {
  SYSTEMTIME st;
  if (!SECDateTimeCtrl::SplitValue(value, st)) return FALSE;
  // Mode 1 compares the time of day alone, so the date is pinned to 30 December 1899, day zero of
  // the DATE type. Mode 2 drops the time, and mode 3 compares the value whole. Another mode fails,
  // so callers deal with mode 0 before they get here.
  switch (nMode) {
    case 1: compared.SetDateTime(1899, 12, 30, st.wHour, st.wMinute, st.wSecond); break;
    case 2: compared.SetDate(st.wYear, st.wMonth, st.wDay); break;
    case 3: compared = value; break;
    default: return FALSE;
  }
  return compared.GetStatus() == COleDateTime::valid;
}
}  // namespace

// ---- range ----------------------------------------------------------------------------------
BOOL SECDateTimeCtrl::IsInRange(const COleDateTime& value) const {
  SYSTEMTIME st;
  if (!SplitValue(value, st)) return FALSE;
  if (m_nRangeMode == 0) return TRUE;
  COleDateTime compared;
  if (!ComparedValue(value, m_nRangeMode, compared)) return FALSE;
  // Both bounds are inclusive: a value equal to the minimum or the maximum is in range.
  return !(compared < m_minimum) && !(compared > m_maximum);
}

// Changes value only when it returns TRUE with a clamped result; on FALSE the caller's value is
// untouched. A value already in range passes through as it is.
BOOL SECDateTimeCtrl::Validate(COleDateTime& value, int nAdjust) {
  SYSTEMTIME v;
  if (!SplitValue(value, v)) return FALSE;
  if (m_nRangeMode == 0) return TRUE;
  COleDateTime compared;
  if (!ComparedValue(value, m_nRangeMode, compared)) return FALSE;
  const COleDateTime* pBound = compared < m_minimum ? &m_minimum : (compared > m_maximum ? &m_maximum : NULL);
  if (pBound == NULL) return TRUE;
  SYSTEMTIME b, c;
  // Level 0 means the seconds were stepped or typed; nothing finer is left to adjust, so an
  // out-of-range value is refused.
  if (nAdjust == 0 || !SplitValue(*pBound, b) || !SplitValue(compared, c)) return FALSE;
  // How much of the bound may be copied: the fields coarser than the one the user changed
  // must already equal the bound's.
  const BOOL bYear = c.wYear == b.wYear;
  // Each flag includes the coarser ones, so bHour means that year, month, day and hour all equal
  // the bound's. Without this chain, an equal hour on a different day would wrongly allow the
  // minutes to be copied.
  const BOOL bMonth = bYear && c.wMonth == b.wMonth;
  const BOOL bDay = bMonth && c.wDay == b.wDay;
  const BOOL bHour = bDay && c.wHour == b.wHour;
  const BOOL bMinute = bHour && c.wMinute == b.wMinute;
  int nFrom;  // first field copied: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second
  // Example with a time-of-day maximum of 10:30:00: stepping the hour from 9:45 gives 10:45 at
  // level 2. The hour equals the bound's, so copying starts at the minute and the result is
  // 10:30:00. Stepping on to 11 finds a different hour and is refused. Level -1 copies from the
  // year on without any match.
  switch (nAdjust) {
    case -1: nFrom = 0; break;
    case 1: nFrom = bMinute ? 5 : -1; break;
    case 2: nFrom = bHour ? 4 : -1; break;
    case 3: nFrom = bDay ? 3 : -1; break;
    case 4: nFrom = bMonth ? 2 : -1; break;
    case 5: nFrom = bYear ? 1 : -1; break;
    default: nFrom = -1; break;
  }
  if (nFrom < 0) return FALSE;
  // A time-of-day range copies only time fields, a date range only date fields.
  const int nFirst = m_nRangeMode == 1 ? std::max(nFrom, 3) : nFrom;
  // In a date range, a start at the hour or later copies nothing, because the loop ends at the
  // day; the check after it then decides.
  const int nLast = m_nRangeMode == 2 ? 2 : 5;
  WORD* pValue[6] = {&v.wYear, &v.wMonth, &v.wDay, &v.wHour, &v.wMinute, &v.wSecond};
  const WORD fromBound[6] = {b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute, b.wSecond};
  for (int i = nFirst; i <= nLast; ++i) *pValue[i] = fromBound[i];
  COleDateTime clamped(v.wYear, v.wMonth, v.wDay, v.wHour, v.wMinute, v.wSecond);
  // The mix of own and copied fields is a new value, so it has to exist and pass the range test
  // itself before it replaces the caller's.
  if (clamped.GetStatus() != COleDateTime::valid || !IsInRange(clamped)) return FALSE;
  value = clamped;
  return TRUE;
}

// The last say on a new value, asked after the range check and before the value is stored, so the
// argument may already be clamped. FALSE keeps the old value. This implementation accepts
// everything.
BOOL SECDateTimeCtrl::OnValidateChange(const COleDateTime&) { return TRUE; }

// ---- two-digit years ------------------------------------------------------------------------
int SECDateTimeCtrl::GetTwoDigitYearBase(int nYear) {
  // The century is left to the system's own reading of short dates: a sample date in the user's
  // format gets its year replaced by the typed number and is parsed back. Day and month are both
  // 1, so their order in the format makes no difference.
  const CString strSample = COleDateTime(1999, 1, 1, 0, 0, 0).Format(0, LANG_USER_DEFAULT);
  CString strNumber;
  strNumber.Format("%d", nYear);
  CString strText = strSample;
  // The four-digit form has to be looked for first, since a search for 99 would also hit the end
  // of 1999 and leave a stray 19 in front of the new year.
  int nAt = strText.Find("1999");
  int nLen = 4;
  if (nAt < 0) {
    nAt = strText.Find("99");
    nLen = 2;
  }
  if (nAt >= 0) strText = strText.Left(nAt) + strNumber + strText.Mid(nAt + nLen);
  COleDateTime parsed;
  // On failure the base is chosen so that base plus nYear is -1, which is no valid year; both
  // field handlers then refuse the entry. On success, 25 read as 2025 gives the base 2000.
  if (!parsed.ParseDateTime(strText, 0, LANG_USER_DEFAULT) || parsed.GetStatus() != COleDateTime::valid)
    return -1 - nYear;
  return parsed.GetYear() - nYear;
}

int SECDateTimeCtrl::TwoDigitYear(int nId, int nTyped, int nShownYear) {
  if (nId == SEC_DTID_YEAR4 && nTyped >= 100) return nTyped;
  // With this style the typed digits stay in the century on display: 5 typed over 1998 gives 1905.
  // Without it the system's two-digit rule decides.
  if (GetStyle() & SEC_DTS_Y2K_CENTURY) {
    int nBase = nShownYear;
    // A negative shown year comes from a null entry whose year is still unset; the current century
    // is used then.
    if (nBase < 0) {
      SYSTEMTIME now;
      ::GetSystemTime(&now);
      nBase = now.wYear;
    }
    return nBase / 100 * 100 + nTyped;
  }
  return GetTwoDigitYearBase(nTyped) + nTyped;
}

// ---- actions --------------------------------------------------------------------------------
BOOL SECDateTimeCtrl::OnGadgetAction(int nAction, int nId, int nValue) {
  // Typing only reports that digit entry began or ended. It is handled before any look at the id
  // and leaves the value alone.
  if (nAction == Typing) {
    m_nUserChanges = nValue ? (m_nUserChanges | Editing) : (m_nUserChanges & ~Editing);
    return TRUE;
  }
  if (nAction == Complete && m_bAdvanceWhenComplete) {
    NextField();
    return TRUE;
  }
  if (nId == SEC_DTID_BUTTON) return ShowPopupCalendar();
  if (nId == SEC_DTID_SPINNER) {
    // The spin buttons have no value of their own; their action is sent again under the id of the
    // current field.
    if (m_nCurGadget >= GetGadgetCount()) return FALSE;
    SECDTGadget* pCurrent = GetGadget(m_nCurGadget);
    // The order matters: if 12 is stored and 5 has been typed, stepping before the commit would
    // count from 12 instead of 5.
    pCurrent->OnCancelMode();  // typed digits are committed first
    if (!IsFieldGadget(m_nCurGadget)) return FALSE;
    return OnGadgetAction(nAction, pCurrent->GetId(), nValue);
  }
  if (KindOf(nId) == kNone) return FALSE;
  // While a null entry is active the fields live in m_null, because some may have no value yet and
  // m_datetime cannot hold a partial date.
  return m_null.bActive ? HandleNullField(nAction, nId, nValue) : HandleField(nAction, nId, nValue);
}

// All work is done on local copies of the fields, so any early return FALSE leaves the stored
// value, the flags and m_bPM as they were.
BOOL SECDateTimeCtrl::HandleField(int nAction, int nId, int nValue) {
  SYSTEMTIME st;
  if (!SplitValue(m_datetime, st)) return FALSE;
  const FieldKind kind = KindOf(nId);
  int y = st.wYear, mo = st.wMonth, d = st.wDay, h = st.wHour, mi = st.wMinute, s = st.wSecond;
  // Weekdays count from 1 for Sunday here, while the list gadget's index and SYSTEMTIME count from
  // 0; hence the + 1 in the conversions.
  const int dow = st.wDayOfWeek + 1;
  const BOOL bUp = nAction == StepUp || nAction == SpinUp;
  // This test relies on the four step and spin actions having adjacent values, from StepUp to
  // SpinDown.
  const BOOL bStep = nAction >= StepUp && nAction <= SpinDown;
  const int nStep = (nAction == SpinUp || nAction == SpinDown) ? nValue : 1;
  const BOOL bTyped = nAction == Check || nAction == Apply;
  int nDayShift = 0;  // weekday moves: days added to the date

  switch (kind) {
    case kHour:
      // The hour wraps within the day and never carries into the date. The range is 0 to 23 for
      // the 12-hour field as well, so stepping from 11 to 12 also moves it from AM to PM.
      if (bStep) h = Wrap(h + (bUp ? 1 : -1) * SpinStep(nStep), 0, 23);
      if (bTyped) {
        if (nId == SEC_DTID_12HOUR) {
          if (nValue < 1 || nValue > 12) return FALSE;
          h = (nValue % 12) + (m_bPM ? 12 : 0);  // 12 shows as midnight with AM, noon with PM
        } else {
          if (nValue < 0 || nValue > 23) return FALSE;
          h = nValue;
        }
      }
      if (nAction == First) h = 0;
      if (nAction == Last) h = 23;
      break;
    case kMinute:
    case kSecond: {
      int& n = kind == kMinute ? mi : s;
      if (bStep) n = Wrap(n + (bUp ? 1 : -1) * SpinStep(nStep), 0, 59);
      if (bTyped) {
        if (nValue < 0 || nValue > 59) return FALSE;
        n = nValue;
      }
      if (nAction == First) n = 0;
      if (nAction == Last) n = 59;
      break;
    }
    case kAmPm:
      // There are only two halves, so direction and step size play no part: 14 becomes 2, and 2
      // becomes 14.
      if (bStep) h = h >= 12 ? h - 12 : h + 12;
      if (bTyped) {
        if (nValue != 0 && nValue != 1) return FALSE;
        if (nValue == 0 && h >= 12) h -= 12;
        if (nValue == 1 && h < 12) h += 12;
      }
      if (nAction == First) {
        if (h < 12) return FALSE;
        h -= 12;
      }
      if (nAction == Last) {
        if (h >= 12) return FALSE;
        h += 12;
      }
      break;
    case kDay:
    case kDayOfWeek:
      if (bStep) {
        // The day stays within its month. Going up past the end starts again at 1. Going down from
        // 1 sets 31, which the loop below pulls back to the real last day, 30 in April.
        d += (bUp ? 1 : -1) * SpinStep(nStep);
        if (bUp && !DateExists(y, mo, d)) d = 1;
        if (!bUp && d <= 0) d = 31;
      }
      if (bTyped && kind == kDay) {
        if (!DateExists(y, mo, nValue)) return FALSE;
        d = nValue;
      }
      if (bTyped && kind == kDayOfWeek) {
        if (nValue < 0 || nValue > 6) return FALSE;
        // The date moves to the chosen weekday of the same Sunday-to-Saturday week: from Wednesday
        // (4), picking Friday (index 5) gives 5 + 1 - 4, two days ahead.
        nDayShift = nValue + 1 - dow;
      }
      if (kind == kDay && nAction == First) d = 1;
      if (kind == kDay && nAction == Last) d = 31;
      if (kind == kDayOfWeek && nAction == First) nDayShift = 1 - dow;
      if (kind == kDayOfWeek && nAction == Last) nDayShift = 7 - dow;
      break;
    case kMonth:
      if (bStep) mo = bUp ? (mo == 12 ? 1 : mo + 1) : (mo == 1 ? 12 : mo - 1);
      if (bTyped) {
        const int n = nId == SEC_DTID_MONTHNAME ? nValue + 1 : nValue;
        if (n < 1 || n > 12) return FALSE;
        mo = n;
      }
      if (nAction == First) mo = 1;
      if (nAction == Last) mo = 12;
      break;
    case kYear:
      // Years stop at the limits instead of wrapping; 100 and 9999 are the first and last years
      // COleDateTime can hold.
      if (bStep) y = Clamp(y + (bUp ? 1 : -1) * nStep, 100, 9999);
      if (bTyped) {
        if (nValue < 0) return FALSE;
        y = (nId == SEC_DTID_YEAR2 || nValue < 100) ? TwoDigitYear(nId, nValue, st.wYear) : nValue;
        // Typing 24 while 2024 is stored leads to the same year; the year fields are refreshed so
        // that they show the full number and not the typed digits.
        if (nId == SEC_DTID_YEAR4 && nValue < 100 && y == st.wYear) RefreshGadgets(0x0600);
      }
      // Home takes the year of the minimum whatever the range mode, whereas End takes the current
      // year and not that of the maximum.
      if (nAction == First) {
        SYSTEMTIME lo;
        if (!SplitValue(m_minimum, lo)) return FALSE;
        y = lo.wYear;
      }
      if (nAction == Last) {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        y = now.wYear;
      }
      break;
    default: return FALSE;
  }

  const BOOL bDateField = kind == kDay || kind == kDayOfWeek || kind == kMonth || kind == kYear;
  COleDateTime joined(y, mo, d, h, mi, s);
  // Stepping from 31 January to February tries 31, 30 and 29 until a day exists. The loop ends at
  // 28, which every month has; if the value is still invalid then, another field is at fault.
  if (bDateField) {
    // A day beyond the month's end is pulled back to the month's last day.
    while (joined.GetStatus() != COleDateTime::valid && d > 28) joined.SetDateTime(y, mo, --d, h, mi, s);
  }
  if (joined.GetStatus() != COleDateTime::valid) return FALSE;
  if (nDayShift != 0) {
    joined = COleDateTime(joined.m_dt + nDayShift);
    if (!SplitValue(joined, st)) return FALSE;
    // Only the date is taken from the shifted number. The time comes from the separate fields, so
    // the move cannot disturb it.
    joined.SetDateTime(st.wYear, st.wMonth, st.wDay, h, mi, s);
    if (joined.GetStatus() != COleDateTime::valid) return FALSE;
  }
  // Check runs the same range test as a real change, clamping included, but returns before
  // OnValidateChange and before anything is stored.
  if (!Validate(joined, AdjustOf(kind, nAction))) return FALSE;
  if (nAction == Check) return TRUE;
  if (!OnValidateChange(joined)) return FALSE;
  SetValueAndRefresh(joined);
  // The half of the day is remembered because a number typed in the 12-hour field does not carry
  // it: with m_bPM set, 7 means 19.
  if (kind == kHour || kind == kAmPm) m_bPM = joined.GetHour() >= 12;
  m_nUserChanges |= bDateField ? DateChanged : TimeChanged;
  OnChanged();
  UpdateWindow();
  return TRUE;
}

// Edits a copy of the null-entry record, which replaces m_null only at the end, so a refused entry
// changes nothing. Fields are checked singly here; whether they form a real date is left to
// CommitNullEntry, as are OnValidateChange and OnChanged.
BOOL SECDateTimeCtrl::HandleNullField(int nAction, int nId, int nValue) {
  const FieldKind kind = KindOf(nId);
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  NullEntry r = m_null;
  const BOOL bUp = nAction == StepUp || nAction == SpinUp;
  const BOOL bStep = nAction >= StepUp && nAction <= SpinDown;
  const int nStep = (nAction == SpinUp || nAction == SpinDown) ? nValue : 1;
  const BOOL bTyped = nAction == Check || nAction == Apply;
  // A field without value starts from the clock's value at its first step.
  auto stepFrom = [&](WORD wBit, int nCurrent, int nNow, int nDelta, int nLow, int nHigh) {
    // The first step only brings in the clock's value and ignores the delta: at 14 o'clock, the
    // first step up shows 14 and the second 15.
    return r.IsUnset(wBit) ? nNow : Wrap(nCurrent + nDelta, nLow, nHigh);
  };
  WORD wBit = 0;
  switch (kind) {
    case kHour:
      wBit = NullHour;
      if (bStep) r.nHour = stepFrom(wBit, r.nHour, now.wHour, (bUp ? 1 : -1) * SpinStep(nStep), 0, 23);
      if (bTyped) {
        if (nId == SEC_DTID_12HOUR) {
          if (nValue < 1 || nValue > 12) return FALSE;
          r.nHour = (nValue % 12) + (m_bPM ? 12 : 0);
        } else {
          if (nValue < 0 || nValue > 23) return FALSE;
          r.nHour = nValue;
        }
      }
      if (nAction == First) r.nHour = 0;
      if (nAction == Last) r.nHour = 23;
      break;
    case kMinute:
    case kSecond: {
      wBit = kind == kMinute ? NullMinute : NullSecond;
      int& n = kind == kMinute ? r.nMinute : r.nSecond;
      const int nNow = kind == kMinute ? now.wMinute : now.wSecond;
      if (bStep) n = stepFrom(wBit, n, nNow, (bUp ? 1 : -1) * SpinStep(nStep), 0, 59);
      if (bTyped) {
        if (nValue < 0 || nValue > 59) return FALSE;
        n = nValue;
      }
      if (nAction == First) n = 0;
      if (nAction == Last) n = 59;
      break;
    }
    case kAmPm: {
      // AM/PM has no missing bit of its own; it is part of the hour, so setting it also gives the
      // hour a value: PM typed on an empty hour makes it 12.
      wBit = NullHour;
      const BOOL bUnset = r.IsUnset(NullHour);
      if (bStep) r.nHour = bUnset ? 0 : (r.nHour >= 12 ? r.nHour - 12 : r.nHour + 12);
      if (bTyped) {
        if (nValue != 0 && nValue != 1) return FALSE;
        if (bUnset) r.nHour = nValue == 0 ? 0 : 12;
        else if (nValue == 0 && r.nHour >= 12) r.nHour -= 12;
        else if (nValue == 1 && r.nHour < 12) r.nHour += 12;
      }
      // Home on a morning hour is accepted here and keeps the hour, where HandleField refuses it.
      if (nAction == First) r.nHour = bUnset ? 0 : (r.nHour >= 12 ? r.nHour - 12 : r.nHour);
      if (nAction == Last) r.nHour = bUnset ? 23 : (r.nHour < 12 ? r.nHour + 12 : r.nHour);
      break;
    }
    case kDay:
      wBit = NullDay;
      // The month may still be unknown, so up to 31 is allowed for any month.
      if (bStep) r.nDay = stepFrom(wBit, r.nDay, now.wDay, (bUp ? 1 : -1) * SpinStep(nStep), 1, 31);
      if (bTyped) {
        if (nValue < 1 || nValue > 31) return FALSE;
        r.nDay = nValue;
      }
      if (nAction == First) r.nDay = 1;
      if (nAction == Last) r.nDay = 31;
      break;
    case kDayOfWeek:
      wBit = NullDayOfWeek;
      // The weekday is kept apart from the date: changing it does not move the day, and
      // CommitNullEntry does not use it.
      if (bStep) r.nDayOfWeek = stepFrom(wBit, r.nDayOfWeek, now.wDayOfWeek + 1, (bUp ? 1 : -1) * SpinStep(nStep), 1, 7);
      if (bTyped) {
        if (nValue < 0 || nValue > 6) return FALSE;
        r.nDayOfWeek = nValue + 1;
      }
      if (nAction == First) r.nDayOfWeek = 1;
      if (nAction == Last) r.nDayOfWeek = 7;
      break;
    case kMonth:
      wBit = NullMonth;
      if (bStep) r.nMonth = stepFrom(wBit, r.nMonth, now.wMonth, bUp ? 1 : -1, 1, 12);
      if (bTyped) {
        const int n = nId == SEC_DTID_MONTHNAME ? nValue + 1 : nValue;
        if (n < 1 || n > 12) return FALSE;
        r.nMonth = n;
      }
      if (nAction == First) r.nMonth = 1;
      if (nAction == Last) r.nMonth = 12;
      break;
    case kYear: {
      wBit = NullYear;
      const int nShown = r.IsUnset(NullYear) ? -1 : r.nYear;
      if (bStep) r.nYear = r.IsUnset(wBit) ? now.wYear : Clamp(r.nYear + (bUp ? 1 : -1) * nStep, 100, 9999);
      if (bTyped) {
        if (nValue < 0) return FALSE;
        r.nYear = (nId == SEC_DTID_YEAR2 || nValue < 100) ? TwoDigitYear(nId, nValue, nShown) : nValue;
      }
      if (nAction == First) {
        SYSTEMTIME lo;
        if (!SplitValue(m_minimum, lo)) return FALSE;
        r.nYear = lo.wYear;
      }
      if (nAction == Last) r.nYear = now.wYear;
      SYSTEMTIME lo, hi;
      // The year is the one field held to the bounds at once, whatever the range mode. The test
      // also catches the -1 that a failed two-digit conversion yields.
      if (!SplitValue(m_minimum, lo) || !SplitValue(m_maximum, hi)) return FALSE;
      if (r.nYear < lo.wYear || r.nYear > hi.wYear) return FALSE;
      break;
    }
    default: return FALSE;
  }
  // Clearing the bit marks the field as filled in; once no shown field but the weekday has its bit
  // set, CommitNullEntry can build a value.
  r.wMissing &= ~wBit;
  m_null = r;
  if (kind == kHour || kind == kAmPm) m_bPM = r.nHour >= 12;
  RefreshGadgets(RefreshMaskOf(kind));
  m_nUserChanges |= (kind == kDay || kind == kDayOfWeek || kind == kMonth || kind == kYear) ? DateChanged : TimeChanged;
  UpdateWindow();
  return TRUE;
}

// ---- null entry -----------------------------------------------------------------------------
void SECDateTimeCtrl::CommitNullEntry(BOOL bNotify) {
  if (!m_null.bActive) return;
  // The weekday does not count, because the value is built from year, month and day alone. Fields
  // that are not shown do not hold up the commit either.
  if (m_null.wPresent & m_null.wMissing & ~NullDayOfWeek) return;  // a shown field is still unset
  COleDateTime value(m_null.nYear, m_null.nMonth, m_null.nDay, m_null.nHour, m_null.nMinute, m_null.nSecond);
  // Fields that were each fine can still clash, as with 31 February. The control's value is marked
  // invalid and the user is told; the record stays active, so the entry can be corrected.
  if (value.GetStatus() != COleDateTime::valid) {
    m_datetime.SetStatus(COleDateTime::invalid);
    CString strText;
    if (!strText.LoadString(IDS_SEC_DT_INVALID_VALUE)) strText = "You left an invalid date/time value!";
    AfxPromptMessageBox(m_hWnd, strText, AfxGetAppName(), MB_OK);
    return;
  }
  if (!IsInRange(value)) {
    m_datetime.SetStatus(COleDateTime::invalid);
    return;
  }
  // A refusal here leaves both the record and m_datetime as they are. With bNotify FALSE the value
  // is stored without asking, without OnChanged and without a refresh.
  if (bNotify && !OnValidateChange(value)) return;
  m_datetime = value;
  if (!m_null.bKeepActive) m_null.bActive = FALSE;
  if (bNotify) {
    OnChanged();
    RefreshGadgets(0xFFFF);
  }
}

// ---- a date picked in the popup calendar ------------------------------------------------------
LRESULT SECDateTimeCtrl::OnCalendarAccepted(WPARAM, LPARAM) {
  const int nReadOnlyDate = ReadOnlyYear | ReadOnlyMonth | ReadOnlyDay;
  // With year, month and day all read-only the pick is ignored, but the popup is still removed
  // below.
  if (m_pPopupCalendar != NULL && (m_nReadOnlyFields & nReadOnlyDate) != nReadOnlyDate) {
    const COleDateTime picked = m_pPopupCalendar->GetSelectedDate();
    SYSTEMTIME p;
    if (SplitValue(picked, p)) {
      if (!m_null.bActive) {
        SYSTEMTIME v;
        if (SplitValue(m_datetime, v)) {
          // Read-only parts and the time of day stay as they are. The mix may not exist, for
          // example day 31 with a read-only February; the pick then has no effect.
          COleDateTime value((m_nReadOnlyFields & ReadOnlyYear) ? v.wYear : p.wYear,
                             (m_nReadOnlyFields & ReadOnlyMonth) ? v.wMonth : p.wMonth,
                             (m_nReadOnlyFields & ReadOnlyDay) ? v.wDay : p.wDay, v.wHour, v.wMinute, v.wSecond);
          if (value.GetStatus() == COleDateTime::valid && value != m_datetime && IsInRange(value) &&
              OnValidateChange(value)) {
            m_nUserChanges |= DateChanged;
            SetValueAndRefresh(value);
            OnChanged();
          }
        }
      } else if (IsInRange(picked) && OnValidateChange(picked)) {
        m_null.nYear = p.wYear;
        m_null.nMonth = p.wMonth;
        m_null.nDay = p.wDay;
        // The pick fills all three date parts at once. The commit that follows still does nothing
        // if a shown time field is unset, and the null entry goes on with the date in place.
        m_null.wMissing &= ~(NullYear | NullMonth | NullDay);
        RefreshGadgets(0x07E0);
        m_nUserChanges |= DateChanged;
        CommitNullEntry(TRUE);
        OnChanged();
      }
    }
  }
  if (m_pPopupCalendar != NULL) {
    SECPopupCalendar* pCalendar = m_pPopupCalendar;
    // The member is cleared before the delete, so code that runs while the calendar is being
    // destroyed finds no popup instead of a dying one.
    m_pPopupCalendar = NULL;
    delete pCalendar;
  }
  return 0;
}
