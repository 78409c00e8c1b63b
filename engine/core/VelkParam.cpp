// VelkParam.cpp - CParam: look-ups over the host's SCHEDULEPARAM rows, the time texts, the
// planning period's offset rule and the time-bucket pattern lists.
#include "VelkParam.h"
#include "AfxDateText.h"
#include "VelkText.h"
#include <stdlib.h>
#include <limits.h>
#include <errno.h>
#include <time.h>

namespace {
// atoi without its undefined overflow: leading white space, sign, digits; clamped.
int TextToInt(const char* p) {
  // strtoll itself stops at the long long limits on overflow, so the two clamps below still give
  // the right end: "3000000000" becomes 2147483647. A text without digits gives 0.
  errno = 0;
  long long v = strtoll(p, NULL, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

// Decimal digits at [pos, pos + len) of the text; -1 when the text is shorter.
int DigitsAt(const char* p, int nLen, int pos, int len) {
  if (pos + len > nLen) return -1;
  int v = 0;
  for (int i = pos; i < pos + len; i++) {
    // Only a missing first digit makes the field invalid; a later non-digit ends the number, so "5
    // " reads as 5.
    if (p[i] < '0' || p[i] > '9') {
      if (i == pos) return -1;  // no digit at all
      break;
    }
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// Midnight of the local day of t. On failure it returns t and leaves *pOut as the caller set it.
__time64_t LocalMidnight(__time64_t t, struct tm* pOut) {
  struct tm tm = {};
  if (_localtime64_s(&tm, &t) != 0) return t;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  // With -1, _mktime64 itself decides whether daylight saving holds at midnight; the state at t
  // may differ on a change-over day.
  tm.tm_isdst = -1;
  __time64_t r = _mktime64(&tm);
  if (pOut) *pOut = tm;
  return r;
}

// A text of "0" is present and still matters to ApplyPeriodOffset: a month text "0" goes to the
// first of the month, a day text "0" to midnight.
bool IsPresent(const char* p) { return p != NULL && p[0] != '\0' && p[0] != ' '; }

// Days back to the Sunday on or before the day (tm_wday 0 is Sunday).
long long SundayBack(const struct tm& tm) {
  // A Wednesday has tm_wday 3, so w is 4 and the result is -3 days, -259200 seconds; a Sunday
  // gives 0.
  int w = tm.tm_wday + 1;  // 1 Sunday .. 7 Saturday
  return (w >= 2 && w <= 7) ? -(long long)(w - 1) * 86400 : 0;
}
}  // namespace

// ---- time texts ------------------------------------------------------------------------
BOOL ParseTimeText(const char* pszText, __time64_t* pTime) {
  *pTime = 0;
  if (pszText == NULL) return FALSE;
  int n = (int)strlen(pszText);
  // Fields are read at fixed positions and the separators between them are not checked. DigitsAt
  // answers -1 for a short or non-numeric field, which every range test below rejects.
  int y = DigitsAt(pszText, n, 0, 4), mo = DigitsAt(pszText, n, 5, 2), d = DigitsAt(pszText, n, 8, 2);
  int h = DigitsAt(pszText, n, 11, 2), mi = DigitsAt(pszText, n, 14, 2), s = DigitsAt(pszText, n, 17, 2);
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return FALSE;
  __time64_t t = AfxLocalTime64(y, mo, d, h, mi, s);
  if (t == (__time64_t)-1) return FALSE;
  *pTime = t;
  return TRUE;
}

// The largest unit present sets the starting point: months go to the first of the month, weeks to
// a Sunday, days to midnight, and hours alone keep the time of day. Smaller units are then added
// as fixed numbers of seconds.
__time64_t ApplyPeriodOffset(__time64_t tBase, const char* pszMonths, const char* pszWeeks, const char* pszDays,
                             const char* pszHours) {
  bool bMonths = IsPresent(pszMonths), bWeeks = IsPresent(pszWeeks);
  bool bDays = IsPresent(pszDays), bHours = IsPresent(pszHours);
  long long weeks = bWeeks ? TextToInt(pszWeeks) : 0;
  long long days = bDays ? TextToInt(pszDays) : 0;
  long long hours = bHours ? TextToInt(pszHours) : 0;
  if (bMonths) {
    struct tm tm = {};
    if (_localtime64_s(&tm, &tBase) != 0) return tBase;
    int m = tm.tm_mon + 1 + TextToInt(pszMonths);
    // Brings the month back into 1 to 12 and moves the year by the carry. November plus 3 is 14:
    // carry 1, February of the next year. March minus 3 is 0: carry -1, December of the year
    // before.
    int carry = 0;
    if (m > 12)
      carry = (m - 1) / 12;
    else if (m <= 0)
      carry = m / 12 - 1;
    m -= 12 * carry;
    struct tm first = {};
    first.tm_year = tm.tm_year + carry;
    first.tm_mon = m - 1;
    first.tm_mday = 1;
    first.tm_isdst = -1;
    // This call also fills first.tm_wday, which SundayBack reads below, so it must come before the
    // week step.
    __time64_t t = _mktime64(&first);
    long long d = 0;
    // Weeks count from the Sunday on or before the first, which may lie in the previous month. If
    // the first is a Wednesday, "1" gives -3 + 7 days, Sunday the 5th.
    if (bWeeks) d = SundayBack(first) + weeks * 604800;
    return t + d + days * 86400 + hours * 3600;
  }
  if (bWeeks) {
    struct tm tm = {};
    __time64_t t = LocalMidnight(tBase, &tm);
    return t + SundayBack(tm) + weeks * 604800 + days * 86400 + hours * 3600;
  }
  if (bDays) return LocalMidnight(tBase, NULL) + days * 86400 + hours * 3600;
  if (bHours) return tBase + hours * 3600;
  return tBase;
}

// ---- time-bucket patterns -------------------------------------------------------------
namespace {
// An empty text fails too, so both parsers answer -1 for it, while 0 means that no piece was
// counted.
bool IsPatternText(const char* p) { return p != NULL && (p[0] == '0' || p[0] == '1' || p[0] == '2'); }

// The pieces between ";" of the text (the last one only when it is not empty). The whole
// text is read: a fixed copy would cut a list of fifteen 8-character patterns short.
void SplitPieces(const char* pszText, CStringArray& arr) {
  const char* p = pszText;
  for (;;) {
    // Empty pieces between two separators are kept: "a;;b;" gives "a", "" and "b".
    const char* q = strchr(p, ';');
    if (q == NULL) {
      if (*p) arr.Add(CString(p));
      return;
    }
    arr.Add(CString(p, (int)(q - p)));
    p = q + 1;
  }
}
}  // namespace

int ParseTimeBucketPatterns(const char* pszText, CString* pPatterns) {
  if (!IsPatternText(pszText)) return -1;
  CStringArray pieces;
  SplitPieces(pszText, pieces);
  int nCount = 0;
  for (INT_PTR i = 0; i < pieces.GetSize() && nCount < 15; i++) {
    // The index advances only past an 8-character piece, so a piece of another length is
    // overwritten by the next one or by the closing empty text.
    pPatterns[nCount] = pieces[i];
    if (pieces[i].GetLength() == 8) nCount++;
  }
  // After 15 patterns this writes index 15, which is why the caller's array needs 16 elements.
  pPatterns[nCount] = "";
  return nCount;
}

// Unlike ParseTimeBucketPatterns, pieces of a wrong length stay in the array and end the count:
// "00000000;11;22222222" gives 1 here and 2 there. The array is not emptied first.
int ParseTimeBucketPatternList(const char* pszText, CStringArray& arr) {
  if (!IsPatternText(pszText)) return -1;
  CStringArray pieces;
  SplitPieces(pszText, pieces);
  int nCount = 0;
  bool bRun = true;
  for (INT_PTR i = 0; i < pieces.GetSize() && nCount < 15; i++) {
    arr.Add(pieces[i]);
    if (bRun && pieces[i].GetLength() == 8)
      nCount++;
    else
      bRun = false;
  }
  arr.Add(CString());
  return nCount;
}

// ---- CParam ------------------------------------------------------------------------------
CParam::CParam(_scheduleparam* pRows, int nCount)
    : m_pRows(pRows), m_nCount(pRows ? nCount : 0), m_tBuilt(_time64(NULL)) {}

CParam::~CParam() {}

_scheduleparam* CParam::FindRow(const char* pszKey) const {
  // The comparison never reads past NAME, even without a terminating zero. The length test refuses
  // keys as long as the field or longer, which could otherwise match on their first characters
  // alone.
  for (int i = 0; i < m_nCount; i++)
    if (strncmp(m_pRows[i].NAME, pszKey, sizeof m_pRows[i].NAME) == 0 &&
        strlen(pszKey) < sizeof m_pRows[i].NAME)
      return &m_pRows[i];
  return NULL;
}

namespace {
// DATA as a text even when a damaged row lacks its terminating zero.
CString DataText(const _scheduleparam* p) { return CString(p->DATA, VelkFieldLength(p->DATA, sizeof p->DATA)); }
}  // namespace

// A row whose DATA holds no number still counts as found and gives 0, so a value preset by the
// caller survives only a missing row.
int CParam::GetInt(const char* pszKey, int* pValue) const {
  _scheduleparam* p = FindRow(pszKey);
  if (p == NULL) return -1;
  *pValue = TextToInt(DataText(p));
  return 0;
}

int CParam::GetString(const char* pszKey, char* pszValue, int nSize) const {
  _scheduleparam* p = FindRow(pszKey);
  if (p == NULL) return -1;
  VelkCopyText(pszValue, nSize, DataText(p));
  return 0;
}

int CParam::GetString(const char* pszKey, CString& strValue) const {
  _scheduleparam* p = FindRow(pszKey);
  if (p == NULL) return -1;
  strValue = DataText(p);
  return 0;
}

int CParam::GetDouble(const char* pszKey, double* pValue) const {
  _scheduleparam* p = FindRow(pszKey);
  if (p == NULL) return -1;
  *pValue = strtod(DataText(p), NULL);
  return 0;
}

int CParam::SetIntValue(const char* pszKey, int nValue) {
  char buf[16];
  sprintf(buf, "%d", nValue);
  return SetValue(pszKey, buf);
}

// Changes the host's row in place but does not mark the table as modified;
// CVelkPlan::WriteParamValue does that after a successful call.
int CParam::SetValue(const char* pszKey, const char* pszValue) {
  _scheduleparam* p = FindRow(pszKey);
  if (p == NULL) return -1;
  VelkCopyText(p->DATA, sizeof p->DATA, pszValue);
  return 0;
}

int CParam::GetTimeValue(const char* pszKey, __time64_t* pTime) const {
  *pTime = 0;
  CString text;
  int r = GetString(pszKey, text);
  if (r != 0) text = "2000/01/01 00:00:00";
  // The parse result is not passed on: a malformed text gives time 0 with answer 0, a missing key
  // the year 2000 date with -1.
  ParseTimeText(text, pTime);
  return r;
}

__time64_t CParam::GetReferenceTime() const {
  int nSel = 0;
  GetInt("KP_KITENSEL", &nSel);
  __time64_t t = 0;
  if (nSel == 2) {
    GetTimeValue("KP_KITENABSDTM", &t);
    return t;
  }
  CString text;
  // Only a missing row falls back to the build time, which stays the same for every call on this
  // object; a malformed text gives 0.
  if (GetString("KP_KITENREADDTM", text) != 0) return m_tBuilt;
  ParseTimeText(text, &t);
  return t;
}

// The prefix includes "KP_": "KP_START" reads KP_STARTSEL. A missing selector stays 0 and takes
// the offset rule; missing offset rows stay empty, and with all four absent the result is tBase.
__time64_t CParam::GetSelectedTime(const char* pszPrefix, __time64_t tBase) const {
  CString key(pszPrefix);
  int nSel = 0;
  GetInt(key + "SEL", &nSel);
  if (nSel == 2) {
    __time64_t t = 0;
    GetTimeValue(key + "ABSDTM", &t);
    return t;
  }
  CString mm, ww, dd, hh;
  GetString(key + "OFSTMM", mm);
  GetString(key + "OFSTWW", ww);
  GetString(key + "OFSTDD", dd);
  GetString(key + "OFSTHH", hh);
  return ApplyPeriodOffset(tBase, mm, ww, dd, hh);
}

__time64_t CParam::GetPeriodStart() const { return GetSelectedTime("KP_START", GetReferenceTime()); }

// Offsets count from the computed start, not from the reference time: with a start of 2024/03/01
// 00:00, a month offset of "1" ends the period at 2024/04/01 00:00.
__time64_t CParam::GetPeriodEnd() const { return GetSelectedTime("KP_END", GetPeriodStart()); }

__time64_t CParam::GetConfirmTime() const { return GetSelectedTime("KP_CNFRM", GetPeriodStart()); }
