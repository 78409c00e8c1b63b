// AfxDateText.h - the one reading of the system's date-time text "YYYY/MM/DD hh:mm:ss" (local
// time) into a time value, for every place that reads it by the same rules: the store's load,
// the planning driver's text import, the start-up's and the engine's parameter texts.
//
// Invariants:
//   D1. Only the fixed form is read: four digits, "/", two, "/", two, " ", two, ":", two and,
//       unless the rules make them optional, ":" and two; nothing before or after.
//   D2. Fields out of range (month 1-12, day 1-31, hour 0-23, minute and second 0-59, year
//       within the rules) are refused, never carried into the next unit.
//   D3. A day the month does not have (the 30th of February) is refused unless the rules
//       carry it into the next month, as the store's load always has.
//   D4. The empty text is its own answer (AFX_DATE_EMPTY), distinct from a refusal.
//   D5. A local time of 1970 before the count's start (east of Greenwich) reads as 0.
#pragma once

#include <afx.h>

struct AFX_DATE_TEXT_RULES {
  int nMinYear;
  int nMaxYear;
  BOOL bSecondsOptional;  // "YYYY/MM/DD hh:mm" reads as second 0
  BOOL bCarryDay;         // D3
};

enum AfxDateTextResult { AFX_DATE_OK = 0, AFX_DATE_EMPTY = 1, AFX_DATE_BAD = 2 };

// The text (leading and trailing blanks ignored) into t by the rules; t is 0 unless the
// answer is AFX_DATE_OK.
AfxDateTextResult AfxParseDateText(LPCSTR pszText, const AFX_DATE_TEXT_RULES& rules, __time64_t& t);

// The local time of the calendar fields, daylight saving decided by the system; fields out of
// range carry into the next unit as the C runtime does. -1 when the time cannot be counted.
__time64_t AfxLocalTime64(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0);
