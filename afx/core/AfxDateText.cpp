// AfxDateText.cpp - the date-time text "YYYY/MM/DD hh:mm:ss" into a time value.
#include "AfxDateText.h"

#include <string.h>
#include <time.h>

namespace {

// Accepts exactly nCount digits, so a sign or blank inside a field fails. The caller must know
// that nCount characters are there. "08" gives 8, and after a failure nValue may hold the digits
// read so far.
bool Digits(const char* p, int nCount, int& nValue) {
  nValue = 0;
  for (int i = 0; i < nCount; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    nValue = nValue * 10 + (p[i] - '0');
  }
  return true;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// The fields counted as local time; tmValue receives them carried into range.
__time64_t MakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, struct tm& tmValue) {
  tmValue = {};
  tmValue.tm_year = nYear - 1900;
  tmValue.tm_mon = nMonth - 1;
  tmValue.tm_mday = nDay;
  tmValue.tm_hour = nHour;
  tmValue.tm_min = nMinute;
  tmValue.tm_sec = nSecond;
  // A negative value makes the runtime decide whether daylight saving applies; 0 would read summer
  // times as standard time.
  tmValue.tm_isdst = -1;
  return _mktime64(&tmValue);
}

}  // namespace

__time64_t AfxLocalTime64(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond) {
  struct tm tmValue;
  return MakeLocal(nYear, nMonth, nDay, nHour, nMinute, nSecond, tmValue);
}

AfxDateTextResult AfxParseDateText(LPCSTR pszText, const AFX_DATE_TEXT_RULES& rules, __time64_t& t) {
  t = 0;
  const char* p = pszText ? pszText : "";
  while (IsBlank(*p)) ++p;
  size_t n = strlen(p);
  while (n > 0 && IsBlank(p[n - 1])) --n;
  if (n == 0) return AFX_DATE_EMPTY;
  const bool bSeconds = n == 19;
  // The length is settled first because the tests below index fixed positions up to p[18].
  if (!bSeconds && !(n == 16 && rules.bSecondsOptional)) return AFX_DATE_BAD;
  if (p[4] != '/' || p[7] != '/' || p[10] != ' ' || p[13] != ':' || (bSeconds && p[16] != ':')) return AFX_DATE_BAD;
  int y, mo, d, h, mi, s = 0;
  if (!Digits(p, 4, y) || !Digits(p + 5, 2, mo) || !Digits(p + 8, 2, d) || !Digits(p + 11, 2, h) ||
      !Digits(p + 14, 2, mi) || (bSeconds && !Digits(p + 17, 2, s)))
    return AFX_DATE_BAD;
  // No lower bound is needed for hour, minute and second, since Digits never yields a negative
  // number.
  if (y < rules.nMinYear || y > rules.nMaxYear || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    return AFX_DATE_BAD;
  struct tm tmValue;
  const __time64_t tValue = MakeLocal(y, mo, d, h, mi, s, tmValue);
  if (tValue == -1) {
    // The first hours of 1970 in a zone east of Greenwich come before the count's start.
    if (y != 1970) return AFX_DATE_BAD;
    return AFX_DATE_OK;
  }
  // _mktime64 has normalized tmValue, so an impossible day shows as a changed date: 2023/02/30
  // comes back as March 2, and 2 differs from 30.
  if (!rules.bCarryDay && (tmValue.tm_mday != d || tmValue.tm_mon != mo - 1)) return AFX_DATE_BAD;
  t = tValue;
  return AFX_DATE_OK;
}
