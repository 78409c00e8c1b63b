// QVGanttTime.h - the time axis shared by every view that shows data against time: the
// period offset rule, the display range, the table of time columns that maps times to pixels
// and back, the marking and hiding of columns without working time, and the interval change
// on a column resize. The functions here hold no window; CQGanttView keeps the settings and the
// table and calls them in the order of a build.
//
// Unit codes: the upper scale row counts 1 year, 2 month, 3 day, 4 week, 5 hour, 6 minute;
// the lower row (one time column per step) 1 month, 2 day, 3 week, 4 hour, 5 minute.
// All calendar arithmetic is in local time; every difference of two times is taken in 64 bits.
#pragma once
#include <vector>

typedef long long QVGanttTime;  // seconds since 1970-01-01 00:00:00 UTC

enum {
  QVGANTT_UP_YEAR = 1, QVGANTT_UP_MONTH = 2, QVGANTT_UP_DAY = 3, QVGANTT_UP_WEEK = 4,
  QVGANTT_UP_HOUR = 5, QVGANTT_UP_MINUTE = 6
};
enum {
  QVGANTT_LOW_MONTH = 1, QVGANTT_LOW_DAY = 2, QVGANTT_LOW_WEEK = 3, QVGANTT_LOW_HOUR = 4,
  QVGANTT_LOW_MINUTE = 5
};
// The largest interval of either row the time-scale editor takes.
enum { QVGANTT_MAX_INTERVAL = 99 };
// The widest time column a stored width may give: far wider than any window a resize drags it
// across, and narrow enough that a column's pixel arithmetic never nears an int's range.
enum { QVGANTT_MAX_COLUMN_WIDTH = 32767 };

// One time column.
struct QVGanttTimeCol {
  QVGanttTime tmStart;  // first second of the column
  int nWidth;           // pixels
  int nX;               // pixels from the left edge of time column 0
  int bHasWork;         // 1 when a working period of some resource overlaps the column
};

// "Now" of the time axis. Tests fix it; null restores the system clock.
typedef QVGanttTime (*QVGanttClockFn)();
void QVGanttSetClock(QVGanttClockFn pfn);
QVGanttTime QVGanttNow();

// Local calendar helpers (a time the runtime cannot convert is returned unchanged).
QVGanttTime QVGanttMakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
QVGanttTime QVGanttStartOfDay(QVGanttTime t);
QVGanttTime QVGanttStartOfWeek(QVGanttTime t);  // Sunday on or before, 00:00:00
QVGanttTime QVGanttStartOfMonth(QVGanttTime t);
QVGanttTime QVGanttAddMonths(QVGanttTime t, long long nMonths);  // day 1 of that month, 00:00:00

// The period offset rule of the views: months, weeks, days and hours texts (null or empty = not
// used, not a number = 0), applied in that order, each step truncating first (an hours text
// alone also starts from the start of the hour, unlike the engine's ApplyPeriodOffset).
QVGanttTime QVGanttApplyOffset(QVGanttTime t, const char* pszMonths, const char* pszWeeks,
                              const char* pszDays, const char* pszHours);

// One side of the period settings: selection 1 = relative to the base point.
struct QVGanttPeriodSide {
  int nSel = 1;
  QVGanttTime tmAbs = 0;
  const char* pszMonths = "";
  const char* pszWeeks = "";
  const char* pszDays = "";
  const char* pszHours = "";
};

struct QVGanttPeriod {
  int nBaseSel = 1;               // KP_KITENSEL: 1 = the application's base time
  QVGanttTime tmBaseAbs = 0;      // KP_KITENABSDTM
  QVGanttTime tmAppBase = 0;      // the application's base time
  QVGanttPeriodSide dspStart;     // KP_DSPSTART*
  QVGanttPeriodSide planStart;    // KP_START*
  QVGanttPeriodSide end;          // KP_END*
};

struct QVGanttScale {
  int nUpUnit = QVGANTT_UP_DAY;
  int nUpInt = 1;
  int nLowUnit = QVGANTT_LOW_HOUR;
  int nLowInt = 1;
};

// Base time and configured display start (the first two steps of the display range).
QVGanttTime QVGanttBaseTime(const QVGanttPeriod& period);
QVGanttTime QVGanttConfiguredStart(const QVGanttPeriod& period);

// The display range: bAligned TRUE for the aligned rule (resource, lot Gantt, stock views),
// FALSE for the plain one (item Gantt, load, stock flow, subcontract), which counts every lower
// unit but day, hour and minute as weeks. tmEnd is the last second shown.
void QVGanttCalcDisplayRange(const QVGanttPeriod& period, const QVGanttScale& scale, bool bAligned,
                             QVGanttTime& tmStart, QVGanttTime& tmEnd);

// Minutes of one time column for a lower unit and interval (60 when none results).
long long QVGanttColumnMinutes(int nLowUnit, int nLowInt);

// An upper-row group: the first time column of an upper cell and its start time.
struct QVGanttGroup {
  int nFirstCol;
  QVGanttTime tmStart;
};

// Fills the time-column table for a display range (count + 10 entries, entry [count] a copy of
// entry [count - 1]), the upper-row groups and the step in seconds. Returns the column count.
int QVGanttBuildColumns(QVGanttTime tmStart, QVGanttTime tmEnd, const QVGanttScale& scale,
                        std::vector<QVGanttTimeCol>& cols, std::vector<QVGanttGroup>& groups,
                        long long& nStep);

// One row of the resource plan as the working-time marking reads it.
struct QVGanttPlanRow {
  char chType;    // 'W' = working period
  char chStatus;  // 'S' start, 'E' end
  QVGanttTime tm;
};

// Clears every has-work flag, then marks the columns that some working period overlaps
// (their width becomes nColWidth).
void QVGanttMarkWorkingColumns(std::vector<QVGanttTimeCol>& cols, int nCount,
                               const std::vector<QVGanttPlanRow>& plan, QVGanttTime tmStart,
                               long long nStep, int nLowUnit, int nColWidth);

// A run of time columns without work, as grid columns (first and last inclusive).
struct QVGanttHiddenRun {
  int nFirstGridCol;
  int nLastGridCol;
};

// Sets width and x of every time column; with bHide the columns without work are 2 pixels
// and each run of them is reported once.
void QVGanttLayoutColumns(std::vector<QVGanttTimeCol>& cols, int nCount, int nColWidth, bool bHide,
                          std::vector<QVGanttHiddenRun>* pRuns);

// Time to client x and back over the table. nLeft: first visible time column; nBaseX: client x
// of its left edge. GanttXToTime answers 0 right of the last column and on a column without
// width.
int GanttTimeToX(int nLeft, const QVGanttTimeCol* pCols, QVGanttTime t, int nBaseX, int nCount,
                 long long nStep);
QVGanttTime GanttXToTime(int nLeft, int nCount, const QVGanttTimeCol* pCols, int x, int nBaseX);

// The interval change on a time-column resize: TRUE when nothing needs rebuilding, FALSE when
// the lower interval (hour or minute) changed or must be looked at again.
int QVGanttAdjustInterval(int nWidth, int nLowUnit, int& nLowInt);

// Width stored for a resized time column (at least 10 pixels).
int QVGanttStoredColumnWidth(int nWidth);
