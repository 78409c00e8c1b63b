// QVViewTime.h - the calendar steps and small lookups that the item, load and stock views
// share: seconds to the same time of day on day 1 of the next month, days to the next week
// start, the time of day of the plan's buckets and an item's group code.
//
// Invariants:
//   T1. Every step function answers a positive count for a time the runtime can convert, so
//       a walk of buckets always moves forward; a time it cannot convert answers 0 and the
//       caller stops walking.
//   T2. The time-of-day reading never reads past the text and answers 0 for a part out of
//       its range (hours 0-23, minutes and seconds 0-59).
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "QVGanttTime.h"

// Seconds from t to the same time of day on day 1 of the next month (December goes to January
// of the next year); 0 when t cannot be converted.
long long QVSecondsToNextMonth(QVGanttTime t);
// Days from t to the next week start (nWeekStart 0 Sunday .. 6 Saturday): 8 - d with
// d = weekday + 1 - nWeekStart, plus 7 when d is 0 or less; 1 .. 7, or 0 when t cannot be
// converted.
int QVDaysToNextWeekStart(QVGanttTime t, int nWeekStart);

// The time of day at which the plan's buckets start: the first six characters of the text
// after trimming and removing ';' and ':' as HHMMSS; fewer than six characters is 00:00:00.
struct QVDayTime {
  int nHour = 0, nMin = 0, nSec = 0;
};
QVDayTime QVParseBucketTimeOfDay(LPCSTR pszDateSep);

// ITEMGROUPCODE of the item (ITEMCODE -> _item index), empty when the item has no record.
CString QVGetItemGroupCode(CMapStringToPtr* pItems, LPCSTR pszItem);
