// AfxTime.cpp - CTime and CTimeSpan over the C runtime's 64-bit time functions.
#include "afx.h"

namespace {
// Shared by the local and UTC Format methods. A null format raises an exception, while an empty
// one returns at once, because strftime would give 0 for it at any buffer size.
CString FormatTm(LPCSTR pFormat, const struct tm* ptm) {
  if (pFormat == NULL || ptm == NULL) AfxThrowInvalidArgException();
  if (*pFormat == '\0') return CString();
  // strftime reports 0 both for "too small" and for an empty result; grow until it fits.
  for (size_t nSize = 128; nSize <= 65536; nSize *= 4) {
    CString s;
    char* p = s.GetBuffer((int)nSize);
    size_t n = strftime(p, nSize, pFormat, ptm);
    if (n > 0 || nSize >= 65536) {
      // n leaves out the terminating null, so it is the exact length to give the string.
      s.ReleaseBuffer((int)n);
      return s;
    }
    // After a 0 return the buffer contents are unspecified, so the string is closed with length 0
    // before the next, larger try.
    s.ReleaseBuffer(0);
  }
  // Reached once 128, 512, 2048, 8192 and 32768 bytes have each given 0. A format that expands to
  // nothing therefore ends here as an empty string, not as an exception.
  return CString();
}

// A missing format resource raises an exception, so callers never format with a blank string by
// accident.
CString LoadFormat(UINT nID) {
  CString s;
  if (!s.LoadString(nID)) AfxThrowInvalidArgException();
  return s;
}
}  // namespace

// ---- CTimeSpan ------------------------------------------------------------------------
CString CTimeSpan::Format(LPCSTR pFormat) const {
  // Each code prints the remainder left by the larger units, whether or not those appear in the
  // format. A span of 93784 seconds with "%D %H:%M:%S" gives "1 02:03:04"; with "%H" alone it
  // gives "02", not 26.
  if (pFormat == NULL) AfxThrowInvalidArgException();
  CString result;
  char buf[32];
  for (LPCSTR p = pFormat; *p;) {
    int n = CString::CharLen(p);
    // A '%' that ends the format fails the p[1] test and is copied as plain text, which also keeps
    // p += 2 from stepping past the terminator.
    if (n == 1 && *p == '%' && p[1] != '\0') {
      switch (p[1]) {
        case 'D': sprintf(buf, "%lld", (long long)GetDays()); result += buf; break;
        case 'H': sprintf(buf, "%02ld", (long)GetHours()); result += buf; break;
        case 'M': sprintf(buf, "%02ld", (long)GetMinutes()); result += buf; break;
        case 'S': sprintf(buf, "%02ld", (long)GetSeconds()); result += buf; break;
        case '%': result += '%'; break;
        // Unknown codes are kept, percent sign included, so "%x" stays "%x".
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

CString CTimeSpan::Format(UINT nFormatID) const { return Format(LoadFormat(nFormatID)); }

// ---- CTime ----------------------------------------------------------------------------
CTime AFXAPI CTime::GetCurrentTime() { return CTime(_time64(NULL)); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  // Each field is checked on its own, before _mktime64, which would otherwise carry an excess such
  // as month 13 into the next year.
  if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMin < 0 ||
      nMin > 59 || nSec < 0 || nSec > 59)
    AfxThrowInvalidArgException();
  struct tm atm = {};
  atm.tm_sec = nSec;
  atm.tm_min = nMin;
  atm.tm_hour = nHour;
  atm.tm_mday = nDay;
  // struct tm counts months from 0 and years from 1900, so March 2024 is stored as 2 and 124.
  atm.tm_mon = nMonth - 1;
  atm.tm_year = nYear - 1900;
  atm.tm_isdst = nDST;
  m_time = _mktime64(&atm);
  // _mktime64 reports failure as -1, so the instant one second before 1970 cannot be built from
  // fields.
  if (m_time == -1) AfxThrowInvalidArgException();
}

// Unpacks the packed DOS fields: 7 bits of years since 1980, 4 of month, 5 of day; then 5 of hour,
// 6 of minute, 5 of two-second units. Date 0x5862 with time 0x6A2F is 2024-03-02 13:17:30. A zero
// date has month 0 and raises the exception.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
            (wDosTime & 0x1F) * 2, nDST) {}

// The fields are read as local time. wMilliseconds and wDayOfWeek are ignored.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

// A FILETIME is UTC, but the field constructor expects local time, so the value is converted to
// local first and _mktime64 turns it back to UTC.
CTime::CTime(const FILETIME& ft, int nDST) {
  FILETIME localTime;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&ft, &localTime) || !FileTimeToSystemTime(&localTime, &st))
    AfxThrowInvalidArgException();
  *this = CTime(st, nDST);
}

// Runs the same two conversions as the FILETIME constructor, but answers FALSE where that one
// throws.
BOOL AFXAPI CTime::IsValidFILETIME(const FILETIME& ft) {
  FILETIME localTime;
  SYSTEMTIME st;
  return FileTimeToLocalFileTime(&ft, &localTime) && FileTimeToSystemTime(&localTime, &st) && st.wYear >= 1900;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (ptm == NULL) AfxThrowInvalidArgException();
  // The runtime returns its own buffer, which later time calls overwrite, so the result is copied
  // to the caller. On failure *ptm is left untouched.
  struct tm* p = _gmtime64(&m_time);
  if (p == NULL) return NULL;
  *ptm = *p;
  return ptm;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (ptm == NULL) AfxThrowInvalidArgException();
  struct tm* p = _localtime64(&m_time);
  if (p == NULL) return NULL;
  *ptm = *p;
  return ptm;
}

// Gives local time, not UTC. st is not written when the conversion fails.
BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm ttm;
  if (GetLocalTm(&ttm) == NULL) return FALSE;
  st.wYear = (WORD)(1900 + ttm.tm_year);
  st.wMonth = (WORD)(1 + ttm.tm_mon);
  // Both structures count Sunday as 0, so no shift is needed here, unlike GetDayOfWeek.
  st.wDayOfWeek = (WORD)ttm.tm_wday;
  st.wDay = (WORD)ttm.tm_mday;
  st.wHour = (WORD)ttm.tm_hour;
  st.wMinute = (WORD)ttm.tm_min;
  st.wSecond = (WORD)ttm.tm_sec;
  st.wMilliseconds = 0;
  return TRUE;
}

namespace {
// Throwing counterpart of GetLocalTm for methods that have no way to report failure. It returns a
// copy, so no caller holds the runtime's buffer.
struct tm LocalOrThrow(__time64_t t) {
  struct tm* p = _localtime64(&t);
  if (p == NULL) AfxThrowInvalidArgException();
  return *p;
}
}  // namespace

// Each getter converts the time afresh; code that needs several fields does less work with one
// GetLocalTm call.
int CTime::GetYear() const { return LocalOrThrow(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalOrThrow(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalOrThrow(m_time).tm_mday; }
int CTime::GetHour() const { return LocalOrThrow(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalOrThrow(m_time).tm_min; }
int CTime::GetSecond() const { return LocalOrThrow(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalOrThrow(m_time).tm_wday + 1; }

CString CTime::Format(LPCSTR pFormat) const {
  struct tm ttm = LocalOrThrow(m_time);
  return FormatTm(pFormat, &ttm);
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
  struct tm ttm;
  if (GetGmtTm(&ttm) == NULL) AfxThrowInvalidArgException();
  return FormatTm(pFormat, &ttm);
}

// The loaded CString converts to LPCSTR, which selects the other overload; the temporary lives
// until that call returns.
CString CTime::Format(UINT nFormatID) const { return Format(LoadFormat(nFormatID)); }
CString CTime::FormatGmt(UINT nFormatID) const { return FormatGmt(LoadFormat(nFormatID)); }
