// AfxOleDateText.cpp - COleDateTime::ParseDateTime and Format (the forms are listed at
// the top of AfxOleDate.cpp and in afxdisp.h, invariants 4 and 5).
#include "afx.h"
#include <afxdisp.h>

namespace {
// Kanji and markers of the Japanese forms, in code page 932.
const char kYear[] = "年";
const char kMonth[] = "月";
const char kDay[] = "日";
const char kAm[] = "午前";
const char kPm[] = "午後";

// A cursor over text it neither owns nor changes. A failed Take or TakeNoCase leaves the position
// alone, but a failed Number may have passed digits already, so a parser that wants another try
// uses Save and Restore.
class CDateScanner {
public:
  explicit CDateScanner(LPCSTR p) : m_p(p) {}

  void SkipSpaces() {
    for (;;) {
      if (*m_p == ' ' || *m_p == '\t') {
        m_p++;
      } else if ((unsigned char)m_p[0] == 0x81 && (unsigned char)m_p[1] == 0x40) {
        m_p += 2;  // full-width space
      } else {
        break;
      }
    }
  }
  bool AtEnd() { return *m_p == '\0'; }
  bool Take(LPCSTR s) {
    size_t n = strlen(s);
    if (strncmp(m_p, s, n) != 0) return false;
    m_p += n;
    return true;
  }
  bool TakeNoCase(LPCSTR s) {
    size_t n = strlen(s);
    if (_strnicmp(m_p, s, n) != 0) return false;
    m_p += n;
    return true;
  }
  // A run of 1..9 ASCII digits; nDigits receives its length.
  bool Number(int& nValue, int& nDigits) {
    nValue = 0;
    nDigits = 0;
    while (*m_p >= '0' && *m_p <= '9') {
      // Nine digits top out at 999999999, which fits an int; a tenth makes the call fail instead
      // of ending the run.
      if (nDigits == 9) return false;
      nValue = nValue * 10 + (*m_p++ - '0');
      nDigits++;
    }
    return nDigits > 0;
  }
  bool PeekDigit() const { return *m_p >= '0' && *m_p <= '9'; }
  LPCSTR Save() const { return m_p; }
  void Restore(LPCSTR p) { m_p = p; }

private:
  LPCSTR m_p;
};

// 0: none, 1: morning, 2: afternoon.
int TakeMeridiem(CDateScanner& sc) {
  if (sc.Take(kAm) || sc.TakeNoCase("AM") || sc.TakeNoCase("A.M.")) return 1;
  if (sc.Take(kPm) || sc.TakeNoCase("PM") || sc.TakeNoCase("P.M.")) return 2;
  return 0;
}

// The time fields are written while a time is still being tried, so they mean something only once
// bHasTime is set.
struct ParsedDate {
  bool bHasDate = false, bHasTime = false;
  int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMin = 0, nSec = 0;
};

int FullYear(int nValue, int nDigits) {
  // One or two digits fall in 1930 to 2029: 29 gives 2029, 30 gives 1930. Longer numbers stand as
  // written, so 099 is year 99.
  if (nDigits <= 2) return nValue < 30 ? 2000 + nValue : 1900 + nValue;
  return nValue;
}

// Date part: up to three numbers separated by '/', '-', '.', or kanji year/month/day.
bool ParseDatePart(CDateScanner& sc, ParsedDate& pd) {
  LPCSTR pStart = sc.Save();
  int v[3], d[3], n = 0;
  bool bKanji = false;
  if (!sc.Number(v[0], d[0])) return false;
  n = 1;
  while (n < 3) {
    LPCSTR pSep = sc.Save();
    bool bSep = false;
    if (sc.Take("/") || sc.Take("-") || sc.Take(".")) {
      bSep = true;
    } else if (sc.Take(kYear) || sc.Take(kMonth)) {
      bSep = bKanji = true;
    }
    if (!bSep) break;
    sc.SkipSpaces();
    if (!sc.Number(v[n], d[n])) {
      sc.Restore(pSep);
      break;
    }
    n++;
  }
  // 5月3日 reads 5 and 3 in the loop and its closing mark here; the mark is optional.
  if (bKanji) sc.Take(kDay);
  if (n == 1) {  // a lone number is not a date (it may be an hour)
    // For "10:30" the 10 is read and given back here, so that ParseTimePart can take it as the
    // hour.
    sc.Restore(pStart);
    return false;
  }
  // Three numbers run year, month, day. With two, the first decides: 2024/5 is 1 May 2024, 13/5 is
  // 1 May 2013, and 12/5 is 5 December of this year. Month and day are not checked here; the
  // result of DateFromFields decides in ParseDateTime.
  if (n == 3) {
    pd.nYear = FullYear(v[0], d[0]);
    pd.nMonth = v[1];
    pd.nDay = v[2];
  } else if (d[0] >= 3 || v[0] > 12) {  // year and month
    pd.nYear = FullYear(v[0], d[0]);
    pd.nMonth = v[1];
    pd.nDay = 1;
  } else {  // month and day of the current year
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    pd.nYear = st.wYear;
    pd.nMonth = v[0];
    pd.nDay = v[1];
  }
  pd.bHasDate = true;
  return true;
}

// Time part: [meridiem] H:MM[:SS] [meridiem].
bool ParseTimePart(CDateScanner& sc, ParsedDate& pd) {
  LPCSTR pStart = sc.Save();
  int nMeridiem = TakeMeridiem(sc);
  sc.SkipSpaces();
  int d;
  // Hour and minutes are both required, at one or two digits each. A leading meridiem may have
  // been taken by now, so failure goes back to the start.
  if (!sc.Number(pd.nHour, d) || d > 2 || !sc.Take(":") || !sc.Number(pd.nMin, d) || d > 2) {
    sc.Restore(pStart);
    return false;
  }
  if (sc.Take(":")) {
    if (!sc.Number(pd.nSec, d) || d > 2) return false;
  }
  // A meridiem after the time is looked for only when none came before it, so in "AM 3:00 PM" the
  // PM is left over and ParseText rejects the text.
  if (nMeridiem == 0) {
    LPCSTR pBefore = sc.Save();
    sc.SkipSpaces();
    nMeridiem = TakeMeridiem(sc);
    if (nMeridiem == 0) sc.Restore(pBefore);
  }
  if (nMeridiem != 0) {
    // With a meridiem the hour must be 1 to 12. The remainder turns 12 into 0 first, so 12 AM is
    // 0, 12 PM is 12 and 3 PM is 15.
    if (pd.nHour < 1 || pd.nHour > 12) return false;
    pd.nHour = pd.nHour % 12 + (nMeridiem == 2 ? 12 : 0);
  }
  pd.bHasTime = true;
  return true;
}

bool ParseText(LPCSTR lpsz, ParsedDate& pd) {
  CDateScanner sc(lpsz);
  sc.SkipSpaces();
  if (ParseDatePart(sc, pd)) {
    LPCSTR pAfterDate = sc.Save();
    // A "T" must follow the date directly, as in "2024-05-03T10:30".
    if (!sc.Take("T")) sc.SkipSpaces();
    // If the time fails, its text is put back, and the AtEnd test below then rejects the whole
    // string.
    if (!sc.AtEnd() && !ParseTimePart(sc, pd)) sc.Restore(pAfterDate);
  } else if (!ParseTimePart(sc, pd)) {
    return false;
  }
  sc.SkipSpaces();
  return sc.AtEnd() && (pd.bHasDate || pd.bHasTime);
}

// strftime for one conversion, on a tm whose year strftime accepts.
CString StrftimeOne(LPCSTR pCode, struct tm tmValue) {
  if (tmValue.tm_year < 0) tmValue.tm_year = 0;
  char buf[256];
  size_t n = strftime(buf, sizeof(buf), pCode, &tmValue);
  return CString(buf, (int)n);
}
}  // namespace

bool COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID lcid) {
  if (lpszDate == NULL) AfxThrowInvalidArgException();
  ParsedDate pd;
  DATE dt = 0;
  bool bOk = ParseText(lpszDate, pd);
  if (bOk) {
    // The flags drop a part after the whole text has parsed, so text with a bad time still fails
    // under VAR_DATEVALUEONLY.
    if (dwFlags & VAR_TIMEVALUEONLY) pd.bHasDate = false;
    if (dwFlags & VAR_DATEVALUEONLY) pd.bHasTime = false;
    // 1899-12-30 is day 0 of the OLE date count, so a time alone becomes a pure fraction: 10:30 is
    // 0.4375.
    if (!pd.bHasDate) {
      pd.nYear = 1899;
      pd.nMonth = 12;
      pd.nDay = 30;
    }
    if (!pd.bHasTime) pd.nHour = pd.nMin = pd.nSec = 0;
    bOk = DateFromFields(pd.nYear, pd.nMonth, pd.nDay, pd.nHour, pd.nMin, pd.nSec, dt) != FALSE;
  }
  if (!bOk) {
    m_status = invalid;  // the value itself stays as it was
    return false;
  }
  m_dt = dt;
  m_status = valid;
  return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const {
  if (m_status == null) return CString();
  SYSTEMTIME st;
  if (!GetAsSystemTime(st)) return CString("Invalid DateTime");
  // Day 0 stands for no date and midnight for no time, so each is left out, unless
  // VAR_TIMEVALUEONLY asks for the time: midnight then prints as 0:00:00 in the fixed form.
  bool bDate = !(dwFlags & VAR_TIMEVALUEONLY) && !(st.wYear == 1899 && st.wMonth == 12 && st.wDay == 30);
  bool bTime = !(dwFlags & VAR_DATEVALUEONLY) && (st.wHour | st.wMinute | st.wSecond) != 0;
  if (dwFlags & VAR_TIMEVALUEONLY) bTime = true;
  if (!bDate && !bTime) bDate = true;  // midnight of day 0 shows the date
  // The Japanese forms are fixed ("yyyy/MM/dd", "H:mm:ss") so that the text does not
  // depend on a system's locale tables; other locales use their own short forms.
  LCID lcidResolved = lcid == LANG_USER_DEFAULT ? GetUserDefaultLCID() : lcid;
  bool bJapanese = PRIMARYLANGID(LANGIDFROMLCID(lcidResolved)) == LANG_JAPANESE;
  DWORD dwLocale = (dwFlags & LOCALE_NOUSEROVERRIDE) ? LOCALE_NOUSEROVERRIDE : 0;
  CString result;
  char buf[128];
  if (bDate) {
    // GetDateFormatA takes no year before 1601, so older dates use the fixed form, as does a call
    // that fails.
    if (!bJapanese && st.wYear >= 1601 &&
        GetDateFormatA(lcidResolved, dwLocale | DATE_SHORTDATE, &st, NULL, buf, sizeof(buf)) > 0)
      result = buf;
    else
      result.Format("%d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
  }
  if (bTime) {
    SYSTEMTIME stTime = st;
    if (stTime.wYear < 1601) stTime.wYear = 2000;  // the time format ignores the date
    if (!result.IsEmpty()) result += ' ';
    if (!bJapanese && GetTimeFormatA(lcidResolved, dwLocale, &stTime, NULL, buf, sizeof(buf)) > 0)
      result += buf;
    else
      result.AppendFormat("%d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
  }
  return result;
}

CString COleDateTime::Format(LPCSTR pFormat) const {
  if (pFormat == NULL) AfxThrowInvalidArgException();
  if (m_status == null) return CString();
  SYSTEMTIME st;
  if (!GetAsSystemTime(st)) return CString("Invalid DateTime");
  struct tm t = {};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  t.tm_wday = st.wDayOfWeek;
  t.tm_yday = GetDayOfYear() - 1;
  t.tm_isdst = -1;
  // Numbers are written here so that every year from 100 to 9999 formats; names and the
  // locale's composite forms come from strftime.
  CString result;
  for (LPCSTR p = pFormat; *p;) {
    int n = CString::CharLen(p);
    if (n == 2 || *p != '%' || p[1] == '\0') {
      result.Append(p, n);
      p += n;
      continue;
    }
    bool bNoPad = p[1] == '#';
    char code = bNoPad ? p[2] : p[1];
    LPCSTR pNext = p + (bNoPad ? 3 : 2);
    // A pattern ending in "%#" stops here, since pNext already points beyond the terminator.
    if (code == '\0') break;
    // The month May is "05" for %m and "5" for %#m.
    const char* pad = bNoPad ? "%d" : "%02d";
    switch (code) {
      case 'Y': result.AppendFormat("%d", st.wYear); break;
      case 'y': result.AppendFormat(pad, st.wYear % 100); break;
      case 'm': result.AppendFormat(pad, st.wMonth); break;
      case 'd': result.AppendFormat(pad, st.wDay); break;
      case 'H': result.AppendFormat(pad, st.wHour); break;
      // Hours 0 and 12 both print as 12, and 13 prints as 01 or 1.
      case 'I': result.AppendFormat(pad, st.wHour % 12 == 0 ? 12 : st.wHour % 12); break;
      case 'M': result.AppendFormat(pad, st.wMinute); break;
      case 'S': result.AppendFormat(pad, st.wSecond); break;
      case 'j': result.AppendFormat(bNoPad ? "%d" : "%03d", GetDayOfYear()); break;
      case 'w': result.AppendFormat("%d", st.wDayOfWeek); break;
      case '%': result += '%'; break;
      default: {
        // Rebuilds the conversion as its own string: %B gives '%', 'B' and %#x gives '%', '#',
        // 'x', with the spare places zero.
        char code3[4] = {'%', bNoPad ? '#' : code, bNoPad ? code : '\0', '\0'};
        result += StrftimeOne(code3, t);
        break;
      }
    }
    p = pNext;
  }
  return result;
}

CString COleDateTime::Format(UINT nFormatID) const {
  CString strFormat;
  if (!strFormat.LoadString(nFormatID)) AfxThrowInvalidArgException();
  return Format(strFormat);
}
