// QVGanttScaleText.h - the texts of the time scale: labels of the scale cells made from a
// stored display format, the ';'-separated format lists of the time-scale dialog, the
// time-of-day lists of the time lines, the unit pairings the dialogs accept, and the text
// colour on a coloured bar.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "QVGanttTime.h"

// The label of a scale cell: t formatted with the display format. Only the conversions the
// time formatter documents are handed to it; a format with any other conversion (or a
// dangling '%') is shown as its own text. A time the runtime cannot convert gives "".
std::string QVGanttFormatLabel(const char* pszFormat, QVGanttTime t);
// TRUE when every '%' of the format starts a known conversion.
BOOL QVGanttIsSafeFormat(const char* pszFormat);

// The unit a scale row's cells start on: a lower column starts on a whole unit of the lower
// row (days at midnight, weeks on Sunday, months on the 1st), an upper cell on one of the upper
// row (the year code counts months there, as the upper cells do).
enum QVGanttGrain {
  QVGANTT_GRAIN_MINUTE, QVGANTT_GRAIN_HOUR, QVGANTT_GRAIN_DAY, QVGANTT_GRAIN_WEEK, QVGANTT_GRAIN_MONTH
};
int QVGanttUpperGrain(int nUpUnit);
int QVGanttLowerGrain(int nLowUnit);
// TRUE when the format has conversions and every one of them reads the same for every cell
// starting on a whole unit of the grain: the hour of a day, the weekday of a week, the day of
// a month. Such a format prints one text ("00") in every cell of the row.
BOOL QVGanttFormatIsConstant(const char* pszFormat, int nGrain);
// The format a row is labelled with: the display format, unless it prints one text in every
// cell of the grain; then the first entry of the row's format list that tells the cells
// apart, else the grain's short format ("%d" for days, "%H" for hours, ...). Plain text and the
// empty format are the user's and stay.
std::string QVGanttRowFormat(const char* pszFormat, const char* pszList, int nGrain);

// The non-empty entries of a ';'-separated format list, in order.
std::vector<std::string> QVGanttSplitFormatList(const char* pszList);
// Appends a format to a list as the dialog's OK does: only when it is not in the list (exact
// comparison) and list length + format length + 1 stays below 129 characters; a ';' is added
// first when the list is not empty and does not end with one, and one after the format.
// Returns TRUE when the list changed.
BOOL QVGanttAppendFormat(std::string& strList, const std::string& strFormat);
// Removes an entry (exact comparison); the list is rebuilt with a ';' after every remaining
// entry. Returns TRUE when the entry was found.
BOOL QVGanttRemoveFormat(std::string& strList, const std::string& strFormat);

// One time of day of a time-line list.
struct QVGanttTimeOfDay {
  int nHour, nMin, nSec;
};
// Parses a list like "08:00:00;17:00:00": trimmed, every ';' and ':' removed, read in groups
// of six digits; a group with hours above 23, minutes or seconds above 59 (or a non-digit) is
// skipped.
std::vector<QVGanttTimeOfDay> QVGanttParseTimeList(const char* pszList);
// The times at which the lines of one time of day are drawn between start and end: the
// start's day at that time, then every 86400 seconds while before the end.
std::vector<QVGanttTime> QVGanttTimeLineTimes(const QVGanttTimeOfDay& tod, QVGanttTime tmStart,
                                              QVGanttTime tmEnd);

// Text colour on a bar: mode 1 black, mode 2 white, otherwise by the colour's brightness.
COLORREF GetContrastTextColor(COLORREF cr, int nMode);

// Unit pairings of the time-scale dialog (upper codes 2 month .. 6 minute, lower 2 day ..
// 5 minute) and of its short form (both rows 1 week, 2 day, 3 hour). 0 when accepted, else
// the message number to show.
UINT QVGanttCheckScaleUnits(int nUpUnit, int nUpInt, int nLowUnit, int nLowInt);
UINT QVGanttCheckShortScaleUnits(int nUpUnit, int nUpInt, int nLowUnit, int nLowInt);
