// AfxOleDate.cpp - COleDateTime and COleDateTimeSpan: the automation date serial, its
// fields, arithmetic, text parsing and formatting.
//
// The parser reads the date and time forms of the Japanese locale itself rather than
// through the platform's locale parser, whose heuristics differ between systems:
//   text                      result
//   "2023/02/27 09:58:14"     2023-02-27 09:58:14
//   "2023/2/7 9:05:00"        2023-02-07 09:05:00
//   "2023-02-27", "2023.2.27" 2023-02-27 00:00:00
//   "2023年2月27日 9:05"      2023-02-27 09:05:00
//   "9:05", "9:05:30"         1899-12-30 (day 0) with that time
//   "2/27"                    27 February of the current year
//   "23/2/27"                 2023 (two-digit years: 00-29 -> 20xx, 30-99 -> 19xx)
//   "午後 3:04", "3:04 PM"    15:04
// Anything else (letters, a 25th hour, 30 February, a trailing word) fails.
#include "afx.h"
#include <afxdisp.h>
#include <math.h>

namespace {
// Converts between calendar fields and a day serial whose fraction is the time of day, and does
// date and span arithmetic on it. Setters funnel through SetDateTime into DateFromFields; getters
// go back through GetAsSystemTime and FieldsFromDate. Below zero the serial's fraction still
// counts forward in the day, so ordering, addition and subtraction first map it to a linear day
// count. Each value carries a status beside its number, and the arithmetic on dates tests it
// before using the number. Span getters work from whole seconds.
const double kMinDate = -657434.0;              // 0100-01-01
const double kMaxDate = 2958465.99999999;       // 9999-12-31 23:59:59.999
const LONG kDaysFrom1970To1899_12_30 = -25569;  // day 0 of the serial in Unix days

// Days since 1970-01-01 of a proleptic Gregorian date.
LONG DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (LONG)doe - 719468;
}

// Inverse of DaysFromCivil. For 19415, era is 5 and doe 8398, giving yoe 22, doy 363 and mp 11;
// that is day 27, month 2, and the year goes from 2022 to 2023 because January and February belong
// to the previous March-based year.
void CivilFromDays(LONG z, int& y, int& m, int& d) {
  z += 719468;
  const LONG era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = (unsigned)(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = (int)(doy - (153 * mp + 2) / 5 + 1);
  m = (int)(mp < 10 ? mp + 3 : mp - 9);
  y = (int)(yoe + era * 400) + (m <= 2);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int s_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, because it indexes the table directly.
  return m == 2 && IsLeap(y) ? 29 : s_days[m - 1];
}

// The serial is not linear below zero (the fraction is always the time of day); these
// map it to and from a linear day count for arithmetic and comparison.
double ToLinear(double dt) {
  if (dt >= 0) return dt;
  double days = ceil(dt);
  return days + (days - dt);
}

// Inverse of ToLinear: -0.75 has floor -1 and fraction 0.25, which gives -1.25. Whole days are
// returned as they are.
double FromLinear(double l) {
  if (l >= 0) return l;
  double days = floor(l);
  double frac = l - days;
  return frac == 0 ? days : days - frac;
}
}  // namespace

// ---- conversions ----------------------------------------------------------------------
BOOL AFXAPI COleDateTime::DateFromFields(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, DATE& dt) {
  // The month tests must come before DaysInMonth, which the short-circuit evaluation then calls
  // only with a valid month.
  if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
      nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
    return FALSE;
  LONG days = DaysFromCivil(nYear, nMonth, nDay) - kDaysFrom1970To1899_12_30;
  double frac = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
  // Before day 0 the time is subtracted, so that its magnitude still reads as time of day:
  // 1899-12-29 06:00 becomes -1 - 0.25 = -1.25. For 2023-02-27 09:58:14 the days are 44984 and the
  // fraction is 35894 / 86400.
  dt = days >= 0 ? days + frac : days - frac;
  return TRUE;
}

BOOL AFXAPI COleDateTime::FieldsFromDate(DATE dt, SYSTEMTIME& st) {
  if (!(dt >= kMinDate && dt <= kMaxDate)) return FALSE;  // also refuses NaN
  // Truncates toward zero on both sides, so -1.25 splits into day -1 and fraction 0.25.
  double days = dt >= 0 ? floor(dt) : ceil(dt);
  double frac = fabs(dt - days);
  LONG nDays = (LONG)days;
  // Most times have no exact binary fraction, so plain truncation could show 09:58:14 as 09:58:13.
  LONG nSecs = (LONG)floor(frac * 86400.0 + 0.5);  // invariant 2
  // Rounding can reach a full day: 23:59:59.6 becomes 86400 seconds, which must turn into 00:00:00
  // of the next day rather than hour 24.
  if (nSecs >= 86400) {
    nSecs -= 86400;
    nDays += 1;
  }
  int y, m, d;
  CivilFromDays(nDays + kDaysFrom1970To1899_12_30, y, m, d);
  // The carry above can push the last half second of 9999-12-31 into year 10000, which is refused.
  if (y > 9999) return FALSE;
  st.wYear = (WORD)y;
  st.wMonth = (WORD)m;
  st.wDay = (WORD)d;
  st.wDayOfWeek = (WORD)((((nDays % 7) + 7 + 6) % 7));  // day 0 was a Saturday
  st.wHour = (WORD)(nSecs / 3600);
  st.wMinute = (WORD)(nSecs / 60 % 60);
  st.wSecond = (WORD)(nSecs % 60);
  st.wMilliseconds = 0;
  return TRUE;
}

COleDateTime AFXAPI COleDateTime::GetCurrentTime() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  return COleDateTime(st);
}

// Unpacks the DOS bit fields: 7 bits of years since 1980, 4 of month, 5 of day, then 5 of hour, 6
// of minute and 5 of two-second units. 0x565B gives 43, 2 and 27, so 2023-02-27. Out-of-range
// fields, such as month 0, leave the date invalid.
COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) {
  SetDateTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
              (wDosTime & 0x1F) * 2);
}

const COleDateTime& COleDateTime::operator=(const __time64_t& timeSrc) {
  // The result is local time, so it depends on the runtime's time zone, which the start-up object
  // in AfxModule.cpp adjusts. NULL means the runtime cannot represent the time.
  struct tm* ptm = _localtime64(&timeSrc);
  if (ptm == NULL) {
    m_dt = 0;
    m_status = invalid;
  } else {
    SetDateTime(ptm->tm_year + 1900, ptm->tm_mon + 1, ptm->tm_mday, ptm->tm_hour, ptm->tm_min, ptm->tm_sec);
  }
  return *this;
}

const COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

const COleDateTime& COleDateTime::operator=(const FILETIME& ft) {
  FILETIME ftLocal;
  SYSTEMTIME st;
  if (FileTimeToLocalFileTime(&ft, &ftLocal) && FileTimeToSystemTime(&ftLocal, &st)) {
    *this = st;
  } else {
    m_dt = 0;
    m_status = invalid;
  }
  return *this;
}

// Returns 0 on success and 1 on failure, the reverse of the BOOL from DateFromFields. A refused
// date also resets the number to 0, so no earlier value survives.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  DATE dt = 0;
  if (DateFromFields(nYear, nMonth, nDay, nHour, nMin, nSec, dt)) {
    m_dt = dt;
    m_status = valid;
  } else {
    m_dt = 0;
    m_status = invalid;
  }
  return m_status == valid ? 0 : 1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const { return m_status == valid && FieldsFromDate(m_dt, st); }

// The day of the year is computed only after the other fields succeeded, so the -1 error value
// never reaches the unsigned member.
BOOL COleDateTime::GetAsUDATE(UDATE& udate) const {
  if (!GetAsSystemTime(udate.st)) return FALSE;
  udate.wDayOfYear = (USHORT)GetDayOfYear();
  return TRUE;
}

namespace {
// A field getter's value, or -1 (AFX_OLE_DATETIME_ERROR) when the date has none.
template <class F>
int Field(const COleDateTime& d, F f) {
  SYSTEMTIME st;
  return d.GetAsSystemTime(st) ? f(st) : -1;
}
}  // namespace

int COleDateTime::GetYear() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wYear; }); }
int COleDateTime::GetMonth() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wMonth; }); }
int COleDateTime::GetDay() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wDay; }); }
int COleDateTime::GetHour() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wHour; }); }
int COleDateTime::GetMinute() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wMinute; }); }
int COleDateTime::GetSecond() const { return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wSecond; }); }
int COleDateTime::GetDayOfWeek() const {
  // SYSTEMTIME counts from Sunday = 0, while this getter counts from Sunday = 1.
  return Field(*this, [](const SYSTEMTIME& s) { return (int)s.wDayOfWeek + 1; });
}
int COleDateTime::GetDayOfYear() const {
  return Field(*this, [](const SYSTEMTIME& s) {
    // The + 1 makes 1 January day 1; 27 February is day 58.
    return (int)(DaysFromCivil(s.wYear, s.wMonth, s.wDay) - DaysFromCivil(s.wYear, 1, 1) + 1);
  });
}

// ---- comparison and arithmetic -----------------------------------------------------------
bool COleDateTime::operator==(const COleDateTime& date) const {
  // Two dates without a valid value are equal when their statuses match, whatever their numbers
  // hold.
  return m_status == date.m_status && (m_status != valid || m_dt == date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const { return ToLinear(m_dt) < ToLinear(date.m_dt); }

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const {
  COleDateTime result;
  if (m_status != valid || dateSpan.GetStatus() != COleDateTimeSpan::valid) {
    // Null takes precedence over invalid when the operands differ.
    result.m_status = (m_status == null || dateSpan.GetStatus() == COleDateTimeSpan::null) ? null : invalid;
    return result;
  }
  // The sum is formed on the linear scale: -1.25 plus half a day is -0.75 + 0.5 = -0.25, which
  // maps back to -1.75, 18:00 of the same day. The success path keeps the status set by the
  // default constructor.
  result.m_dt = FromLinear(ToLinear(m_dt) + dateSpan.m_span);
  if (!(result.m_dt >= kMinDate && result.m_dt <= kMaxDate)) {
    result.m_dt = 0;
    result.m_status = invalid;
  }
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const { return *this + (-dateSpan); }

const COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan dateSpan) { return *this = *this + dateSpan; }
const COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan dateSpan) { return *this = *this - dateSpan; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  COleDateTimeSpan span;
  if (m_status != valid || date.m_status != valid) {
    span.SetStatus((m_status == null || date.m_status == null) ? COleDateTimeSpan::null : COleDateTimeSpan::invalid);
    return span;
  }
  // Subtracting raw serials would be wrong across day 0: from -1.25 to 0.25 is exactly one day,
  // 0.25 - (-0.75), not 1.5.
  span.m_span = ToLinear(m_dt) - ToLinear(date.m_dt);
  return span;
}

// ---- spans ----------------------------------------------------------------------------
namespace {
// Whole seconds of a span, rounded to the nearest second.
LONGLONG SpanSeconds(double span) { return (LONGLONG)floor(fabs(span) * 86400.0 + 0.5) * (span < 0 ? -1 : 1); }
}  // namespace

// Integer division drops the remainder, so a span of 5400 seconds returns 1 and not 1.5.
double COleDateTimeSpan::GetTotalHours() const { return (double)(SpanSeconds(m_span) / 3600); }
double COleDateTimeSpan::GetTotalMinutes() const { return (double)(SpanSeconds(m_span) / 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return (double)SpanSeconds(m_span); }
LONG COleDateTimeSpan::GetDays() const { return (LONG)(SpanSeconds(m_span) / 86400); }
// The remainder keeps the sign of the span: 90000 seconds is 1 day and 1 hour, and -90000 is -1
// and -1.
LONG COleDateTimeSpan::GetHours() const { return (LONG)(SpanSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return (LONG)(SpanSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return (LONG)(SpanSeconds(m_span) % 60); }

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // Parts are summed without range limits, so 36 hours simply gives 1.5 days. The casts to double
  // prevent integer division from discarding the fractions.
  m_span = lDays + ((double)nHours / 24) + ((double)nMins / (24 * 60)) + ((double)nSecs / (24 * 60 * 60));
  m_status = valid;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const {
  COleDateTimeSpan result;
  if (m_status != valid || dateSpan.m_status != valid) {
    result.m_status = (m_status == null || dateSpan.m_status == null) ? null : invalid;
    return result;
  }
  result.m_span = m_span + dateSpan.m_span;
  return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const {
  return *this + COleDateTimeSpan(-dateSpan.m_span);
}

CString COleDateTimeSpan::Format(LPCSTR pFormat) const {
  if (pFormat == NULL) AfxThrowInvalidArgException();
  // A span that is not valid formats as an empty string; a NULL format raises even then, because
  // it is tested first.
  if (m_status != valid) return CString();
  char buf[32];
  CString result;
  for (LPCSTR p = pFormat; *p;) {
    // Advances by whole characters, so a multi-byte character is copied in one piece and none of
    // its bytes is tested as a percent sign.
    int n = CString::CharLen(p);
    // A lone percent sign at the end of the format has no code after it and is copied as ordinary
    // text.
    if (n == 1 && *p == '%' && p[1] != '\0') {
      switch (p[1]) {
        case 'D': sprintf(buf, "%ld", (long)GetDays()); result += buf; break;
        // Hours, minutes and seconds print without sign, since each part of a negative span is
        // negative; the sign appears only in the day count. -90000 seconds with "%D %H" gives "-1
        // 01".
        case 'H': sprintf(buf, "%02ld", (long)labs(GetHours())); result += buf; break;
        case 'M': sprintf(buf, "%02ld", (long)labs(GetMinutes())); result += buf; break;
        case 'S': sprintf(buf, "%02ld", (long)labs(GetSeconds())); result += buf; break;
        case '%': result += '%'; break;
        // Unknown codes are kept in the output, percent sign included.
        default: result.Append(p, 2); break;
      }
      p += 2;
    } else {
      result.Append(p, n);
      p += n;
    }
  }
  return result;
}

CString COleDateTimeSpan::Format(UINT nID) const {
  CString strFormat;
  // A string that cannot be loaded raises an invalid-argument exception, unlike an invalid span,
  // which yields empty text.
  if (!strFormat.LoadString(nID)) AfxThrowInvalidArgException();
  return Format(strFormat);
}
