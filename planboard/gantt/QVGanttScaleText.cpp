// QVGanttScaleText.cpp - texts of the time scale (see QVGanttScaleText.h).
#include "QVGanttScaleText.h"
#include <string.h>
#include <time.h>

namespace {
// Conversions the runtime's time formatter documents (with the optional '#' flag).
const char kGanttScaleConversions[] = "aAbBcdHIjmMpSUwWxXyYzZ%";
const size_t kGanttScaleListLimit = 129;

// The caller must make sure that six characters exist from at on; the loop in QVGanttParseTimeList
// does so.
bool GanttScaleDigits(const std::string& s, size_t at) {
  for (size_t i = at; i < at + 6; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int GanttScaleTwo(const std::string& s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }
}  // namespace

BOOL QVGanttIsSafeFormat(const char* pszFormat) {
  if (pszFormat == nullptr) return FALSE;
  for (const char* p = pszFormat; *p; ++p) {
    if (*p != '%') continue;
    // Stepping over the conversion character here keeps the second '%' of "%%" from being taken as
    // the start of a new conversion.
    ++p;
    if (*p == '#') ++p;
    // The end of the text needs its own test, because strchr also finds the terminating NUL of the
    // list and would accept a dangling '%'.
    if (*p == '\0' || strchr(kGanttScaleConversions, *p) == nullptr) return FALSE;
  }
  return TRUE;
}

std::string QVGanttFormatLabel(const char* pszFormat, QVGanttTime t) {
  if (pszFormat == nullptr) return std::string();
  // This has to come before strftime, since the Microsoft runtime treats an unknown conversion as
  // an invalid parameter instead of printing it.
  if (!QVGanttIsSafeFormat(pszFormat)) return pszFormat;
  __time64_t v = static_cast<__time64_t>(t);
  struct tm tmv;
  if (_localtime64_s(&tmv, &v) != 0) return std::string();
  char buf[512];
  size_t n = strftime(buf, sizeof buf, pszFormat, &tmv);
  // strftime returns 0 when the text does not fit the buffer, but also for an empty format; the
  // second test lets the latter stay an empty label.
  if (n == 0 && pszFormat[0] != '\0') return pszFormat;  // longer than a label can be
  return std::string(buf, n);
}

int QVGanttUpperGrain(int nUpUnit) {
  switch (nUpUnit) {
    case QVGANTT_UP_DAY: return QVGANTT_GRAIN_DAY;
    case QVGANTT_UP_WEEK: return QVGANTT_GRAIN_WEEK;
    case QVGANTT_UP_HOUR: return QVGANTT_GRAIN_HOUR;
    case QVGANTT_UP_MINUTE: return QVGANTT_GRAIN_MINUTE;
    default: return QVGANTT_GRAIN_MONTH;  // month, year and unknown codes start on the 1st
  }
}

int QVGanttLowerGrain(int nLowUnit) {
  switch (nLowUnit) {
    case QVGANTT_LOW_MONTH: return QVGANTT_GRAIN_MONTH;
    case QVGANTT_LOW_DAY: return QVGANTT_GRAIN_DAY;
    case QVGANTT_LOW_WEEK: return QVGANTT_GRAIN_WEEK;
    case QVGANTT_LOW_MINUTE: return QVGANTT_GRAIN_MINUTE;
    default: return QVGANTT_GRAIN_HOUR;  // hours, and the hour columns of an unknown code
  }
}

BOOL QVGanttFormatIsConstant(const char* pszFormat, int nGrain) {
  // Conversions that do not change from one whole unit of the grain to the next (the zone
  // never does; %X is the time of day).
  static const char* const kConstant[] = {"zZS", "zZSM", "zZSMHIpX", "zZSMHIpXaAw", "zZSMHIpXd"};
  // The grain is an index into kConstant, whose strings follow the order of QVGanttGrain, so it is
  // range-checked before use.
  if (pszFormat == nullptr || nGrain < QVGANTT_GRAIN_MINUTE || nGrain > QVGANTT_GRAIN_MONTH) return FALSE;
  if (!QVGanttIsSafeFormat(pszFormat)) return FALSE;  // shown as its own text
  int nConversions = 0;
  for (const char* p = pszFormat; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '#') ++p;
    // "%%" prints a plain percent sign and does not count as a conversion.
    if (*p == '%') continue;
    // One changing conversion settles it. For days "%H:%M" passes, as both letters are in the day
    // string, while "%d %H" fails at 'd'.
    if (strchr(kConstant[nGrain], *p) == nullptr) return FALSE;
    ++nConversions;
  }
  // A text without conversions gives FALSE, which is how QVGanttRowFormat comes to leave plain
  // text alone.
  return nConversions > 0;
}

std::string QVGanttRowFormat(const char* pszFormat, const char* pszList, int nGrain) {
  // Formats that are not constant leave here, and so does any grain out of range, so nGrain is a
  // valid index into kShort below.
  if (!QVGanttFormatIsConstant(pszFormat, nGrain)) return pszFormat != nullptr ? pszFormat : "";
  // On a day row, "%H:%M" with the list "%H;%m/%d" skips "%H" and returns "%m/%d"; with an empty
  // list it falls through to "%d".
  for (const std::string& e : QVGanttSplitFormatList(pszList))
    if (QVGanttIsSafeFormat(e.c_str()) && !QVGanttFormatIsConstant(e.c_str(), nGrain)) return e;
  static const char* const kShort[] = {"%M", "%H", "%d", "%m/%d", "%m"};
  return kShort[nGrain];
}

std::vector<std::string> QVGanttSplitFormatList(const char* pszList) {
  std::vector<std::string> out;
  if (pszList == nullptr) return out;
  std::string cur;
  for (const char* p = pszList;; ++p) {
    // The end of the text closes an entry just as ';' does, so a last entry without ';' is kept.
    // Empty entries, as in "a;;b", are dropped.
    if (*p == ';' || *p == '\0') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (*p == '\0') break;
    } else {
      cur += *p;
    }
  }
  return out;
}

BOOL QVGanttAppendFormat(std::string& strList, const std::string& strFormat) {
  if (strFormat.empty()) return FALSE;
  for (const std::string& e : QVGanttSplitFormatList(strList.c_str()))
    if (e == strFormat) return FALSE;
  // Tested before anything is added, so a refused format leaves the list untouched.
  if (strList.size() + strFormat.size() + 1 >= kGanttScaleListLimit) return FALSE;
  // Supplies the separator an older entry may lack: "%d" plus "%H" becomes "%d;%H;".
  if (!strList.empty() && strList.back() != ';') strList += ';';
  strList += strFormat;
  strList += ';';
  return TRUE;
}

BOOL QVGanttRemoveFormat(std::string& strList, const std::string& strFormat) {
  std::vector<std::string> entries = QVGanttSplitFormatList(strList.c_str());
  BOOL bFound = FALSE;
  std::string rebuilt;
  for (const std::string& e : entries) {
    // Only the first match is dropped; a later duplicate stays, so removing "a" from "a;b;a"
    // leaves "b;a;".
    if (!bFound && e == strFormat) {
      bFound = TRUE;
      continue;
    }
    rebuilt += e + ";";
  }
  // Without a match the list keeps its exact text, including empty entries the rebuilt one would
  // lose.
  if (bFound) strList = rebuilt;
  return bFound;
}

std::vector<QVGanttTimeOfDay> QVGanttParseTimeList(const char* pszList) {
  std::vector<QVGanttTimeOfDay> out;
  if (pszList == nullptr) return out;
  std::string s;
  for (const char* p = pszList; *p; ++p)
    if (*p != ';' && *p != ':') s += *p;
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return out;
  s = s.substr(b, e - b + 1);
  // Moves on six characters even after a skipped group; a rest shorter than six is ignored.
  for (size_t at = 0; at + 6 <= s.size(); at += 6) {
    if (!GanttScaleDigits(s, at)) continue;
    QVGanttTimeOfDay t{GanttScaleTwo(s, at), GanttScaleTwo(s, at + 2), GanttScaleTwo(s, at + 4)};
    if (t.nHour > 23 || t.nMin > 59 || t.nSec > 59) continue;
    out.push_back(t);
  }
  return out;
}

std::vector<QVGanttTime> QVGanttTimeLineTimes(const QVGanttTimeOfDay& tod, QVGanttTime tmStart,
                                              QVGanttTime tmEnd) {
  std::vector<QVGanttTime> out;
  // Counted from the midnight of the start's day, so the first time can lie before tmStart: with a
  // start at 10:00 and a line at 08:00 it is two hours earlier.
  QVGanttTime t = QVGanttStartOfDay(tmStart) + tod.nHour * 3600 + tod.nMin * 60 + tod.nSec;
  for (; t < tmEnd; t += 86400) out.push_back(t);
  return out;
}

COLORREF GetContrastTextColor(COLORREF cr, int nMode) {
  if (nMode == 1) return RGB(0, 0, 0);
  if (nMode == 2) return RGB(255, 255, 255);
  // The weights add up to about 1, so y runs from 0 to 255 and 128 is its middle. Pure red gives
  // about 76 and white text, pure green about 150 and black text.
  double y = 0.298912 * GetRValue(cr) + 0.586611 * GetGValue(cr) + 0.114478 * GetBValue(cr);
  return y < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

UINT QVGanttCheckScaleUnits(int nUpUnit, int nUpInt, int nLowUnit, int nLowInt) {
  bool bOk;
  switch (nUpUnit) {
    case QVGANTT_UP_DAY: bOk = nLowUnit == QVGANTT_LOW_DAY || nLowUnit == QVGANTT_LOW_HOUR || nLowUnit == QVGANTT_LOW_MINUTE; break;
    case QVGANTT_UP_HOUR: bOk = nLowUnit == QVGANTT_LOW_HOUR || nLowUnit == QVGANTT_LOW_MINUTE; break;
    case QVGANTT_UP_MINUTE: bOk = nLowUnit == QVGANTT_LOW_MINUTE; break;
    case QVGANTT_UP_WEEK: bOk = true; break;
    default: bOk = nUpUnit <= QVGANTT_UP_MONTH; break;  // month, or nothing selected
  }
  // The pairing is checked before the intervals, as these can be compared only when the units fit
  // together.
  if (!bOk) return 4013;
  // Lower codes run one behind the upper ones (minute is 5 below and 6 above), so this catches
  // minute over minute. An upper cell must not be shorter than a column: 10 over 15 minutes gives
  // 4014.
  if (nLowUnit + 1 == nUpUnit && nUpInt < nLowInt) return 4014;
  return 0;
}

UINT QVGanttCheckShortScaleUnits(int nUpUnit, int nUpInt, int nLowUnit, int nLowInt) {
  // Short-form codes: 1 week, 2 day, 3 hour; a coarser row has the smaller code.
  bool bOk = nUpUnit >= 1 && nUpUnit <= 3 && nLowUnit >= 1 && nLowUnit <= 3 && nLowUnit >= nUpUnit;
  if (!bOk) return 4107;
  // Both rows share one set of codes here, so equal codes mean equal units without the shift by
  // one used above.
  if (nUpUnit == nLowUnit && nUpInt < nLowInt) return 4108;
  return 0;
}
