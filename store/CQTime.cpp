// CQTime.cpp - date and time text parsing.
#include "CQTime.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

// The number at the start of the text as a decimal integer (0 when it is not one), held
// within a range that cannot overflow; the caller's round-trip check rejects big values.
int LeadingNumber(const CString& str) {
  LPCSTR p = str;
  while (*p == ' ' || *p == '\t') ++p;
  bool bNegative = false;
  if (*p == '+' || *p == '-') bNegative = *p++ == '-';
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (n < 100000000) n = n * 10 + (*p - '0');
  return static_cast<int>(bNegative ? -n : n);
}

// Splits "a<sep>b<sep>c" into three numbers: the first separator not at the start, the
// second at least one character after it, and something after the second.
bool SplitThree(LPCSTR pszText, char cSep, int nPart[3]) {
  CString str = pszText ? pszText : "";
  str.TrimLeft();
  str.TrimRight();
  if (str.IsEmpty()) return false;
  int p1 = str.Find(cSep);
  if (p1 <= 0) return false;
  int p2 = str.Find(cSep, p1 + 1);
  if (p2 < 0 || p2 == p1 + 1 || p2 >= str.GetLength() - 1) return false;
  nPart[0] = LeadingNumber(str.Left(p1));
  nPart[1] = LeadingNumber(str.Mid(p1 + 1, p2 - p1 - 1));
  nPart[2] = LeadingNumber(str.Mid(p2 + 1));
  return true;
}

bool LocalTm(__time64_t t, struct tm& tmOut) { return _localtime64_s(&tmOut, &t) == 0; }

__time64_t MakeLocal(struct tm& tmIn) {
  tmIn.tm_isdst = -1;  // the system decides daylight saving
  return _mktime64(&tmIn);
}

bool SameText(LPCSTR pszFormat, const struct tm& tmValue, const int nPart[3], LPCSTR pszExpected) {
  char szGot[64], szWant[64];
  if (strftime(szGot, sizeof(szGot), pszFormat, &tmValue) == 0) return false;
  snprintf(szWant, sizeof(szWant), pszExpected, nPart[0], nPart[1], nPart[2]);
  return strcmp(szGot, szWant) == 0;
}

}  // namespace

__time64_t CQTime::ParseTimeText(LPCSTR pszText) const {
  int n[3];
  if (!SplitThree(pszText, ':', n)) return -1;
  struct tm tmValue;
  if (!LocalTm(86400, tmValue)) return -1;
  tmValue.tm_hour = n[0];
  tmValue.tm_min = n[1];
  tmValue.tm_sec = n[2];
  __time64_t t = MakeLocal(tmValue);
  if (t == -1 || !LocalTm(t, tmValue)) return -1;
  return SameText("%H:%M:%S", tmValue, n, "%02d:%02d:%02d") ? t : -1;
}

__time64_t CQTime::ParseDateText(LPCSTR pszText) const {
  int n[3];
  if (!SplitThree(pszText, '/', n)) return -1;
  struct tm tmValue;
  if (!LocalTm(0, tmValue)) return -1;
  tmValue.tm_year = n[0] - 1900;
  tmValue.tm_mon = n[1] - 1;
  tmValue.tm_mday = n[2];
  __time64_t t = MakeLocal(tmValue);
  if (t == -1 || !LocalTm(t, tmValue)) return -1;
  return SameText("%Y/%m/%d", tmValue, n, "%04d/%02d/%02d") ? t : -1;
}

__time64_t CQTime::ParseText(LPCSTR pszText) const {
  CString str = pszText ? pszText : "";
  str.TrimLeft();
  str.TrimRight();
  int nBlank = str.Find(' ');
  if (nBlank < 0) return -1;
  __time64_t tDate = ParseDateText(str.Left(nBlank));
  __time64_t tTime = ParseTimeText(str.Mid(nBlank + 1));
  if (tDate == -1 || tTime == -1) return -1;
  struct tm tmDate, tmTime;
  if (!LocalTm(tDate, tmDate) || !LocalTm(tTime, tmTime)) return -1;
  tmDate.tm_hour = tmTime.tm_hour;
  tmDate.tm_min = tmTime.tm_min;
  tmDate.tm_sec = tmTime.tm_sec;
  return MakeLocal(tmDate);
}
