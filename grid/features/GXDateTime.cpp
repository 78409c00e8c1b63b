/*
 * Reads dates and times from text and writes them back, either with an own parser driven by locale
 * settings or through COleDateTime. In the own reader GXDT_Parse splits the text and passes the
 * parts to GXDT_ParseTime and GXDT_ParseDate; the automation reader goes through GXDT_OleParse.
 * Both fill the same GXDT_Fields, which GXDT_ToRecord or GXDT_ToTm converts only after success, so
 * a refused text leaves the caller's output as it was. One object serves the module: the creator
 * that runs first fills the slot.
 */
#include "GXDateTime.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include <afxdisp.h>

#include "GXControlFactory.h"

namespace {

// The fields one parse yields; bDate tells whether the text had a date part.
struct GXDT_Fields {
  // nYear is the full year, such as 1999. The date numbers count only when bDate is set, since the
  // automation reader fills them for a time alone as well.
  int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
  BOOL bDate = FALSE;
};

// Only blanks are trimmed, not tabs. Text of nothing but blanks needs its own case, because substr
// throws when it starts at npos.
std::string GXDT_TrimLeft(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

std::string GXDT_TrimRight(const std::string& s) {
  size_t i = s.find_last_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(0, i + 1);
}

// The length test comes first, so an index at or past the end gives FALSE instead of a read
// outside the text.
BOOL GXDT_TwoDigits(const std::string& s, size_t i, int& n) {
  if (i + 2 > s.size() || !isdigit((unsigned char)s[i]) || !isdigit((unsigned char)s[i + 1])) return FALSE;
  n = (s[i] - '0') * 10 + (s[i + 1] - '0');
  return TRUE;
}

// Accepts h:mm or hh:mm with optional seconds and an optional AM/PM mark, using the locale's
// separator. The fields may be partly filled on FALSE, so the caller must drop them then.
BOOL GXDT_ParseTime(std::string t, char cSep, GXDT_Fields& f) {
  t = GXDT_TrimRight(t);
  std::string up = t;
  for (char& c : up) c = (char)toupper((unsigned char)c);
  int nHalf = 0;  // 1 AM, 2 PM
  // Matches are sought in the upper-case copy while t is cut. The copy is never shortened, so
  // nHalf has to stop further cuts after the first hit. "3:05 pm" leaves "3:05" and nHalf 2.
  auto strip = [&](const char* pszSuffix, int nKind) {
    const size_t n = std::strlen(pszSuffix);
    if (nHalf == 0 && up.size() >= n && up.compare(up.size() - n, n, pszSuffix) == 0) {
      t = GXDT_TrimRight(t.substr(0, t.size() - n));
      nHalf = nKind;
    }
  };
  strip("PM", 2);
  strip("P", 2);
  strip("AM", 1);
  strip("A", 1);
  size_t i = 0;
  int nHour = 0;
  while (i < t.size() && isdigit((unsigned char)t[i]) && i < 2) nHour = nHour * 10 + (t[i++] - '0');
  // At most two hour digits are taken, so "123:00" stops at the 3 and is refused here.
  if (i == 0 || i >= t.size() || t[i] != cSep) return FALSE;
  if (!GXDT_TwoDigits(t, i + 1, f.nMinute) || f.nMinute > 59) return FALSE;
  // Steps over the separator and two digits. In "9:05:30" i goes from 1 to 4 after the minutes and
  // to 7, the end, after the seconds.
  i += 3;
  if (i < t.size()) {
    if (t[i] != cSep || !GXDT_TwoDigits(t, i + 1, f.nSecond) || f.nSecond > 59) return FALSE;
    i += 3;
  }
  if (i != t.size()) return FALSE;
  // 3 PM becomes 15, and 12 PM becomes 24 and then 12 again. 13 PM becomes 25, which the limit
  // below refuses.
  if (nHalf == 2) {
    nHour += 12;
    if (nHour == 24) nHour = 12;
  } else if (nHalf == 1) {
    if (nHour > 12) return FALSE;
    if (nHour == 12) nHour = 0;
  }
  if (nHour > 24) return FALSE;
  f.nHour = nHour;
  return TRUE;
}

// nMonth indexes the table, so callers must have checked it for 1..12. 2000 is a leap year, 1900
// is not.
int GXDT_DaysInMonth(int nYear, int nMonth) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const BOOL bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  return nMonth == 2 && bLeap ? 29 : kDays[nMonth - 1];
}

// Years since 1900 as the reader counts them (two-digit years 1..99 came in as 1901..1999).
int GXDT_TmYear(int nYear) {
  if (nYear >= 1900) return nYear - 1900;
  // Two-digit years 1..99 arrive with 1900 added, so this branch sees 0 and small years typed with
  // more digits: "37" is 1937, but "0037" is 2037.
  if (nYear <= 37) return nYear + 100;
  return nYear;
}

// nOrder picks a row of kFields and must be 0..2, which GXDT_Parse ensures.
BOOL GXDT_ParseDate(std::string d, int nOrder, GXDT_Fields& f) {
  d = GXDT_TrimRight(d);
  if (d.find_first_not_of("0123456789/-. ") != std::string::npos) return FALSE;
  // Six digits without separators are cut into pairs and then read in the given order: "311299"
  // becomes "31/12/99".
  if (d.size() == 6 && d.find_first_not_of("0123456789") == std::string::npos)
    d = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
  static const int kFields[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};  // 0 day, 1 month, 2 year
  int anValue[3] = {0, 0, 0};
  int nYearDigits = 0;
  size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    const int nField = kFields[nOrder][k];
    // Exactly one separator is skipped, whichever of the allowed ones it is, so "1/2-99" passes
    // and "1//2/99" fails for want of digits.
    if (k > 0 && i < d.size() && !isdigit((unsigned char)d[i])) ++i;
    const size_t nMax = nField == 2 ? 4 : 2;
    size_t n = 0;
    int v = 0;
    while (i < d.size() && isdigit((unsigned char)d[i]) && n < nMax) v = v * 10 + (d[i++] - '0'), ++n;
    // A digit left over means the field is too long. This also makes a separator necessary between
    // fields, as no field may run straight into the next.
    if (n == 0 || (i < d.size() && isdigit((unsigned char)d[i]))) return FALSE;
    anValue[nField] = v;
    if (nField == 2) nYearDigits = (int)n;
  }
  if (i != d.size()) return FALSE;
  int nYear = anValue[2];
  if (nYearDigits <= 2 && nYear >= 1 && nYear <= 99) nYear += 1900;
  const int nMonth = anValue[1], nDay = anValue[0];
  if (nMonth < 1 || nMonth > 12 || nDay < 1) return FALSE;
  f.nYear = GXDT_TmYear(nYear) + 1900;
  // The month's length is taken from the final year: "29/02/00" is tested against 2000 and passes.
  if (nDay > GXDT_DaysInMonth(f.nYear, nMonth)) return FALSE;
  f.nMonth = nMonth, f.nDay = nDay, f.bDate = TRUE;
  return TRUE;
}

BOOL GXDT_Parse(LPCSTR pszText, int nOrder, char cTimeSep, GXDT_Fields& f) {
  if (pszText == NULL || nOrder < 0 || nOrder > 2) return FALSE;
  const std::string s = GXDT_TrimLeft(pszText);
  if (s.empty()) return FALSE;
  const size_t ts = s.find(cTimeSep), sp = s.find(' ');
  std::string sDate, sTime;
  // A blank before the first time separator divides date from time: "24.12.99 10:30" splits at the
  // blank. In "10:30 PM" the separator comes first, so the whole text is a time.
  if (sp != std::string::npos && (ts == std::string::npos || sp < ts)) {
    sDate = s.substr(0, sp);
    sTime = GXDT_TrimLeft(s.substr(sp + 1));
  } else if (ts != std::string::npos) {
    sTime = s;
  } else {
    sDate = s;
  }
  // The time may be empty although a blank was found: "24.12.99 " ends in a blank and is read as a
  // date alone.
  if (!sTime.empty() && !GXDT_ParseTime(sTime, cTimeSep, f)) return FALSE;
  if (!sDate.empty()) return GXDT_ParseDate(sDate, nOrder, f);
  return !sTime.empty();
}

void GXDT_ToTm(const GXDT_Fields& f, struct tm& t) {
  std::memset(&t, 0, sizeof(t));
  t.tm_sec = f.nSecond, t.tm_min = f.nMinute, t.tm_hour = f.nHour;
  if (f.bDate) {
    t.tm_mday = f.nDay, t.tm_mon = f.nMonth - 1, t.tm_year = f.nYear - 1900;
  } else {
    t.tm_mday = 1, t.tm_mon = 0, t.tm_year = 70;  // a time alone lies on 1970-01-01
  }
  // A negative value leaves it to the C library to find out whether daylight saving time applies.
  t.tm_isdst = -1;
}

void GXDT_ToRecord(const GXDT_Fields& f, GXDateTimeRecord& rec) {
  rec.wYear = (WORD)(f.bDate ? f.nYear : 0);
  rec.wMonth = (WORD)(f.bDate ? f.nMonth : 0);
  rec.wDay = (WORD)(f.bDate ? f.nDay : 0);
  rec.wHour = (WORD)f.nHour, rec.wMinute = (WORD)f.nMinute, rec.wSecond = (WORD)f.nSecond;
}

}  // namespace

// ---- shared ----------------------------------------------------------------------------

int CGXDateTimeImp::GetShortDateOrder(int, int& nFirst, int& nSecond) {
  BOOL bFour = FALSE;
  char cSep = 0;
  // Orders 0 and 1 trade places on the way out: day-month-year is 0 here but 1 for the core. No
  // refresh is asked for, so settings already read are used.
  const int nOrder = GetDateOrder(FALSE, bFour, cSep);
  // The core counts as the locale's LOCALE_IDATE does (0 month-day-year, 1 day-month-year).
  switch (nOrder) {
    case 0: nFirst = 0, nSecond = 1; return 1;
    case 1: nFirst = 1, nSecond = 0; return 0;
    case 2: nFirst = 2, nSecond = 1; return 2;
    default: return 3;  // the platform decides: the outs stay open
  }
}

CString& CGXDateTimeImp::FormatTimeT(CString& s, time_t t) {
  s.Empty();
  struct tm* p = localtime(&t);
  // localtime gives NULL for a time it cannot represent; the result is then the empty string.
  if (p == NULL) return s;
  const char* pszFormat = "%c";
  // Midnight is tested first, so the very start of 1970-01-01 prints as a date, not as a time.
  if (p->tm_hour == 0 && p->tm_min == 0 && p->tm_sec == 0)
    pszFormat = "%x";
  else if (p->tm_year == 70 && p->tm_mon == 0 && p->tm_mday == 1)
    pszFormat = "%X";
  char buf[128];
  // strftime returns 0 when the text does not fit, and the buffer is then not usable, so s stays
  // empty.
  if (strftime(buf, sizeof(buf), pszFormat, p) > 0) s = buf;
  return s;
}

// ---- own reader ------------------------------------------------------------------------

void CGXNoOleDateTimeImp::ReadLocale() {
  char pattern[80] = {0};
  // The returned length includes the closing null, so 1 means an empty pattern. The fallback
  // yields month-day-year with a dot and a two-digit year.
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, sizeof(pattern)) <= 1)
    std::strcpy(pattern, "MM.dd.yy");
  m_nOrder = 0;
  // The first day, month or year letter settles the order: "dd.MM.yyyy" gives 0, "M/d/yyyy" 1 and
  // "yyyy-MM-dd" 2.
  for (const char* p = pattern; *p; ++p) {
    const char c = (char)toupper((unsigned char)*p);
    if (c == 'D' || c == 'M' || c == 'Y') {
      m_nOrder = c == 'D' ? 0 : c == 'M' ? 1 : 2;
      break;
    }
  }
  std::string up(pattern);
  for (char& c : up) c = (char)toupper((unsigned char)c);
  m_bFourDigits = up.find("YYYY") != std::string::npos;
  m_cDateSep = ' ';
  for (const char* p = pattern; *p; ++p)
    if (!isalpha((unsigned char)*p)) {
      m_cDateSep = *p;
      break;
    }
  char stime[8] = {0};
  // Only the first character of the locale's time separator is kept, as the reader compares single
  // characters.
  m_cTimeSep = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, stime, sizeof(stime)) > 1 && stime[0] ? stime[0] : ':';
  m_bRead = TRUE;
}

void CGXNoOleDateTimeImp::RefreshLocaleSettings() { ReadLocale(); }

char CGXNoOleDateTimeImp::GetTimeSeparator(int) {
  if (!m_bRead) ReadLocale();
  return m_cTimeSep;
}

int CGXNoOleDateTimeImp::GetDateOrder(BOOL bRefresh, BOOL& bFourDigits, char& cSeparator) {
  if (bRefresh || !m_bRead) ReadLocale();
  bFourDigits = m_bFourDigits;
  cSeparator = m_cDateSep;
  return m_nOrder;
}

BOOL CGXNoOleDateTimeImp::ParseDateTime(GXDateTimeRecord& rec, LPCSTR pszText, int nOrder) {
  if (!m_bRead) ReadLocale();
  GXDT_Fields f;
  // Order 3 is replaced by the locale's order; other values outside 0..2 are refused by
  // GXDT_Parse.
  if (!GXDT_Parse(pszText, nOrder == 3 ? m_nOrder : nOrder, m_cTimeSep, f)) return FALSE;
  GXDT_ToRecord(f, rec);
  return TRUE;
}

BOOL CGXNoOleDateTimeImp::ParseDateTimeTm(struct tm& t, LPCSTR pszText, int nOrder) {
  if (!m_bRead) ReadLocale();
  GXDT_Fields f;
  if (!GXDT_Parse(pszText, nOrder == 3 ? m_nOrder : nOrder, m_cTimeSep, f)) return FALSE;
  GXDT_ToTm(f, t);
  return TRUE;
}

CString& CGXNoOleDateTimeImp::FormatDateTime(CString& s, const GXDateTimeRecord& r) {
  if (!m_bRead) ReadLocale();
  s.Empty();
  const char c = m_cDateSep;
  if (r.wMonth != 0) {
    const int y = m_bFourDigits ? r.wYear : r.wYear % 100;
    const char* f = m_bFourDigits ? "%02d%c%02d%c%04d" : "%02d%c%02d%c%02d";
    if (m_nOrder == 0)
      s.Format(f, r.wDay, c, r.wMonth, c, y);
    else if (m_nOrder == 1)
      s.Format(f, r.wMonth, c, r.wDay, c, y);
    else
      s.Format(m_bFourDigits ? "%04d%c%02d%c%02d" : "%02d%c%02d%c%02d", y, c, r.wMonth, c, r.wDay);
  }
  // A time of exactly midnight is left out, so a record with neither date nor time gives an empty
  // string.
  if (r.wHour != 0 || r.wMinute != 0 || r.wSecond != 0) {
    CString t;
    t.Format("%02d%c%02d%c%02d", r.wHour, m_cTimeSep, r.wMinute, m_cTimeSep, r.wSecond);
    s = s.IsEmpty() ? t : s + " " + t;
  }
  return s;
}

// ---- automation date -------------------------------------------------------------------

int CGXOleDateTimeImp::GetDateOrder(BOOL, BOOL& bFourDigits, char& cSeparator) {
  bFourDigits = FALSE;
  cSeparator = 0;
  return 3;
}

namespace {
BOOL GXDT_OleParse(LPCSTR pszText, GXDT_Fields& f) {
  if (pszText == NULL) return FALSE;
  COleDateTime dt;
  if (!dt.ParseDateTime(pszText) || dt.GetStatus() != COleDateTime::valid) return FALSE;
  SYSTEMTIME st;
  if (!dt.GetAsSystemTime(st)) return FALSE;
  // An automation date counts days in its whole part and holds the time in its fraction. A time
  // alone has day number 0, so "10:30" is 0.4375 and gets no date part.
  f.bDate = std::floor((double)dt.m_dt) != 0;
  f.nYear = st.wYear, f.nMonth = st.wMonth, f.nDay = st.wDay;
  f.nHour = st.wHour, f.nMinute = st.wMinute, f.nSecond = st.wSecond;
  return TRUE;
}
}  // namespace

BOOL CGXOleDateTimeImp::ParseDateTime(GXDateTimeRecord& rec, LPCSTR pszText, int) {
  GXDT_Fields f;
  if (!GXDT_OleParse(pszText, f)) return FALSE;
  GXDT_ToRecord(f, rec);
  return TRUE;
}

BOOL CGXOleDateTimeImp::ParseDateTimeTm(struct tm& t, LPCSTR pszText, int) {
  GXDT_Fields f;
  if (!GXDT_OleParse(pszText, f)) return FALSE;
  GXDT_ToTm(f, t);
  return TRUE;
}

CString& CGXOleDateTimeImp::FormatDateTime(CString& s, const GXDateTimeRecord& r) {
  COleDateTime dt;
  if (r.wMonth != 0)
    dt.SetDateTime(r.wYear, r.wMonth, r.wDay, r.wHour, r.wMinute, r.wSecond);
  else
    dt.SetTime(r.wHour, r.wMinute, r.wSecond);
  DWORD dwFlags = 0;
  if (r.wHour == 0 && r.wMinute == 0 && r.wSecond == 0) dwFlags = VAR_DATEVALUEONLY;
  // This test comes last and overrides the one above: midnight without a date is still written as
  // a time, where the own writer gives an empty string.
  if (r.wMonth == 0) dwFlags = VAR_TIMEVALUEONLY;
  // A record that makes no valid date, such as February 30, gives an empty string.
  s = dt.GetStatus() == COleDateTime::valid ? dt.Format(dwFlags) : CString();
  return s;
}

// ---- registration ----------------------------------------------------------------------

CGXDateTimeImp* AFXAPI GXGetDateTimeImp() { return dynamic_cast<CGXDateTimeImp*>(GXGetAppData()->m_pDateTimeImp); }

namespace {
void GXDT_EnableOle() {
  CGXAppData* a = GXGetAppData();
  // An object already in the slot is kept, so calling a creator again neither replaces nor leaks
  // it.
  if (a->m_pDateTimeImp == NULL) a->m_pDateTimeImp = new CGXOleDateTimeImp;
}
void GXDT_EnableNoOle() {
  CGXAppData* a = GXGetAppData();
  if (a->m_pDateTimeImp == NULL) a->m_pDateTimeImp = new CGXNoOleDateTimeImp;
}
}  // namespace

void AFXAPI GXRegisterDateTime() {
  // Only the creators are registered here; an object is made when one of them runs.
  GXRegisterAppFeature(gxAppOleDateTime, GXDT_EnableOle);
  GXRegisterAppFeature(gxAppNoOleDateTime, GXDT_EnableNoOle);
}
