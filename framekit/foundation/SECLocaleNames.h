// SECLocaleNames.h - the weekday and month names of the locale for dates (the user's locale
// read once at program start), shared by the date-time controls and calendars of the
// control library and of the grid.
//
// Design note
//   Invariants:
//   1. Weekday 1 is Sunday, 7 Saturday; months run 1 to 12.
//   2. A failed look-up (a number out of range included) answers FALSE and leaves the
//      string as it was.
#pragma once

#include <afxwin.h>

// The locale the names come from.
LCID SECGetLibraryLocale();
BOOL GetLocaleDayName(CString& strName, int nWeekday, BOOL bFull);
BOOL GetLocaleMonthName(CString& strName, int nMonth, BOOL bFull);
