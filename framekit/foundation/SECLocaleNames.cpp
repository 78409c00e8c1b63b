// SECLocaleNames.cpp - weekday and month names from the locale information.
#include "SECLocaleNames.h"

#include "SECStartup.h"

namespace {
// Turns a weekday or month number into a locale constant and has the system look up its name in
// the locale cached at start-up. The string is assigned only after a successful look-up, so a
// failure leaves it alone.
BOOL SECLocaleNames_ReadName(CString& strName, LCTYPE type) {
  char sz[256] = "";
  if (::GetLocaleInfoA(SECGetLibraryLocale(), type, sz, sizeof(sz)) == 0) return FALSE;
  strName = sz;
  return TRUE;
}
}  // namespace

LCID SECGetLibraryLocale() { return SECGetStartupValues().lcidDate; }

BOOL GetLocaleDayName(CString& strName, int nWeekday, BOOL bFull) {
  if (nWeekday < 1 || nWeekday > 7) return FALSE;
  // Sunday is the seventh day of the locale's week.
  static const LCTYPE kFull[7] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2, LOCALE_SDAYNAME3,
                                  LOCALE_SDAYNAME4, LOCALE_SDAYNAME5, LOCALE_SDAYNAME6};
  static const LCTYPE kAbbrev[7] = {LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1, LOCALE_SABBREVDAYNAME2,
                                    LOCALE_SABBREVDAYNAME3, LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5,
                                    LOCALE_SABBREVDAYNAME6};
  // Weekday 1 picks entry 0, the locale's seventh day.
  return SECLocaleNames_ReadName(strName, (bFull ? kFull : kAbbrev)[nWeekday - 1]);
}

BOOL GetLocaleMonthName(CString& strName, int nMonth, BOOL bFull) {
  if (nMonth < 1 || nMonth > 12) return FALSE;
  // Relies on the twelve month constants being consecutive in each set: month 3 adds 2 to the
  // first.
  return SECLocaleNames_ReadName(strName, (bFull ? LOCALE_SMONTHNAME1 : LOCALE_SABBREVMONTHNAME1) + (nMonth - 1));
}
