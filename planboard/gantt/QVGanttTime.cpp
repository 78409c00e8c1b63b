// QVGanttTime.cpp - the time axis of the Gantt views (see QVGanttTime.h).
#include "QVGanttTime.h"
#include <windows.h>
#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <time.h>

namespace {
// The module's only changeable state: set by QVGanttSetClock and read by QVGanttNow. While it is
// null the system time is used.
QVGanttClockFn g_pfnGanttClock = nullptr;

const long long kGanttDay = 86400;
const long long kGanttWeek = 604800;
// Month offsets beyond this many years are cut: no shown period reaches that far.
const long long kGanttMonthLimit = 12LL * 10000;

// False when the runtime cannot convert the time, a negative one for example. Most helpers below
// then return their input or a fixed fallback, so callers get no separate error.
bool GanttLocal(QVGanttTime t, struct tm& out) {
  __time64_t v = static_cast<__time64_t>(t);
  return _localtime64_s(&out, &v) == 0;
}

QVGanttTime GanttMake(struct tm& tmv) {
  // -1 lets the runtime find out whether daylight saving applies to the changed fields; the flag
  // left from the original time could put the result an hour off.
  tmv.tm_isdst = -1;
  // Also normalizes fields outside their range, such as day 0 or day 35, which the week and day
  // helpers rely on. A time that cannot be represented gives -1.
  __time64_t r = _mktime64(&tmv);
  return static_cast<QVGanttTime>(r);
}

// A decimal text as the offset rule reads it: not a number counts as 0; far values are cut.
long long GanttOffsetValue(const char* psz) {
  char* pEnd = nullptr;
  errno = 0;
  long long n = strtoll(psz, &pEnd, 10);
  // No digits were read, so the text counts as 0. Trailing text is ignored: "12abc" is 12.
  if (pEnd == psz) return 0;
  // Values too large for strtoll come back as its extreme results and are cut here too. At this
  // limit even the product with the seconds of a week stays far inside 64 bits.
  const long long kLimit = 1000000000LL;
  if (n > kLimit) n = kLimit;
  if (n < -kLimit) n = -kLimit;
  return n;
}

// An empty text differs from "0": QVGanttApplyOffset skips an unused part, while "0" still aligns
// the time to that unit.
bool GanttTextUsed(const char* psz) { return psz != nullptr && psz[0] != '\0'; }

long long GanttFloorDiv(long long a, long long b) {
  long long q = a / b;
  // C++ division rounds toward zero, which would put times just before the first column into it.
  // With the correction -1 / 3600 gives -1, not 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Goes through the local clock instead of cutting off t % 3600, because some zones are a fraction
// of an hour away from UTC.
QVGanttTime GanttStartOfHour(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  v.tm_min = 0;
  v.tm_sec = 0;
  return GanttMake(v);
}

QVGanttTime GanttStartOfMinute(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  v.tm_sec = 0;
  return GanttMake(v);
}

QVGanttTime GanttAddDays(QVGanttTime tMidnight, int nDays) {
  struct tm v;
  if (!GanttLocal(tMidnight, v)) return tMidnight + nDays * kGanttDay;
  // Adds days on the calendar, so midnight stays midnight even when a clock change makes a day 23
  // or 25 hours long. The fallback above has to use fixed days.
  v.tm_mday += nDays;
  return GanttMake(v);
}

int GanttMonthIndex(QVGanttTime t) {  // year x 12 + month (0-based)
  struct tm v;
  if (!GanttLocal(t, v)) return 0;
  // Differences of this index count months across years: December 2023 is 24287 and January 2024
  // is 24288.
  return (v.tm_year + 1900) * 12 + v.tm_mon;
}

// Aligns S down by the upper unit.
QVGanttTime GanttAlignStartUp(QVGanttTime s, int nUpUnit) {
  switch (nUpUnit) {
    case QVGANTT_UP_DAY: return QVGanttStartOfDay(s);
    case QVGANTT_UP_WEEK: return QVGanttStartOfWeek(s);
    case QVGANTT_UP_HOUR: return GanttStartOfHour(s);
    case QVGANTT_UP_MINUTE: return GanttStartOfMinute(s);
    default: return QVGanttStartOfMonth(s);
  }
}

QVGanttTime GanttNextSunday(QVGanttTime e) {
  QVGanttTime w = QVGanttStartOfWeek(e);
  // A time that is already Sunday midnight stays, so no empty week is added to the axis.
  return w == e ? e : GanttAddDays(w, 7);
}

// Aligns E up by the upper unit.
QVGanttTime GanttAlignEndUp(QVGanttTime e, int nUpUnit) {
  // In each case an end already on a boundary is kept and any other moves to the next one. Days
  // and months step on the calendar, hours and minutes by fixed seconds.
  QVGanttTime a;
  switch (nUpUnit) {
    case QVGANTT_UP_DAY:
      a = QVGanttStartOfDay(e);
      return a == e ? e : GanttAddDays(a, 1);
    case QVGANTT_UP_WEEK: return GanttNextSunday(e);
    case QVGANTT_UP_HOUR:
      a = GanttStartOfHour(e);
      return a == e ? e : a + 3600;
    case QVGANTT_UP_MINUTE:
      a = GanttStartOfMinute(e);
      return a == e ? e : a + 60;
    default:
      a = QVGanttStartOfMonth(e);
      return a == e ? e : QVGanttAddMonths(a, 1);
  }
}

// Makes E - S a whole number of cells of nInt units (seconds per unit, or months when 0).
QVGanttTime GanttWholeCells(QVGanttTime s, QVGanttTime e, long long nUnitSecs, int nInt) {
  // An interval below 1 would make the remainders below divide by zero.
  if (nInt < 1) nInt = 1;
  if (nUnitSecs > 0) {
    long long n = (e - s) / nUnitSecs;
    // Seven days with an interval of 3 leave a remainder of 1, so 2 days are added and the range
    // becomes 9. The outer remainder turns an exact fit into 0 instead of a whole extra cell.
    return e + ((nInt - n % nInt) % nInt) * nUnitSecs;
  }
  // Months have no fixed length, so they are counted on the calendar: January to May is 4, and an
  // interval of 3 adds 2.
  long long m = GanttMonthIndex(e) - GanttMonthIndex(s);
  long long add = (nInt - m % nInt) % nInt;
  return add == 0 ? e : QVGanttAddMonths(e, add);
}

// 0 tells the callers that the unit has no fixed length and must be handled on the calendar.
long long GanttUpperUnitSecs(int nUpUnit) {
  switch (nUpUnit) {
    case QVGANTT_UP_DAY: return kGanttDay;
    case QVGANTT_UP_WEEK: return kGanttWeek;
    case QVGANTT_UP_HOUR: return 3600;
    case QVGANTT_UP_MINUTE: return 60;
    default: return 0;
  }
}

long long GanttLowerUnitSecs(int nLowUnit, bool bAligned) {
  switch (nLowUnit) {
    case QVGANTT_LOW_DAY: return kGanttDay;
    case QVGANTT_LOW_HOUR: return 3600;
    case QVGANTT_LOW_MINUTE: return 60;
    case QVGANTT_LOW_WEEK: return kGanttWeek;
    // Only the month columns of an aligned axis are padded by months; otherwise the range is
    // filled up in weeks.
    default: return bAligned ? 0 : kGanttWeek;
  }
}

QVGanttTime GanttSide(const QVGanttPeriodSide& side, QVGanttTime tRel) {
  // Selection 1 takes the side relative to tRel. Any other uses the absolute time, and one that is
  // not set, 0 or less, means now.
  if (side.nSel == 1)
    return QVGanttApplyOffset(tRel, side.pszMonths, side.pszWeeks, side.pszDays, side.pszHours);
  return side.tmAbs > 0 ? side.tmAbs : QVGanttNow();
}

int GanttDaysInMonth(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return 30;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y = v.tm_year + 1900;
  // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
  bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return (v.tm_mon == 1 && bLeap) ? 29 : kDays[v.tm_mon];
}

long long GanttColumnStep(QVGanttTime tPrev, const QVGanttScale& scale) {
  long long i = scale.nLowInt;
  switch (scale.nLowUnit) {
    // Uses the length of the month the previous column starts in and ignores the interval: after 1
    // February 2024 the step is 29 days.
    case QVGANTT_LOW_MONTH: return GanttDaysInMonth(tPrev) * kGanttDay;
    case QVGANTT_LOW_DAY: return i * kGanttDay;
    case QVGANTT_LOW_WEEK: return i * kGanttWeek;
    case QVGANTT_LOW_HOUR: return i * 3600;
    case QVGANTT_LOW_MINUTE: return i * 60;
    default: return 3600;
  }
}

bool GanttNewGroup(QVGanttTime t, const QVGanttGroup& cur, const QVGanttScale& scale) {
  long long secs = GanttUpperUnitSecs(scale.nUpUnit);
  // Units of fixed length open a new group once nUpInt of them have passed since the group's
  // start. Months and years are told apart by their calendar fields further down.
  if (secs > 0) return t >= cur.tmStart + scale.nUpInt * secs;
  struct tm a, b;
  if (!GanttLocal(t, a) || !GanttLocal(cur.tmStart, b)) return false;
  if (scale.nUpUnit == QVGANTT_UP_MONTH) return a.tm_mon != b.tm_mon || a.tm_year != b.tm_year;
  return a.tm_year != b.tm_year;
}

// True when a working period's end falls on a column boundary.
bool GanttEndOnBoundary(QVGanttTime tEnd, QVGanttTime tStart, long long nStep, int nLowUnit) {
  // Day and week columns are judged by the local clock: after a clock change midnight is no longer
  // a multiple of the step away from the start, yet it still ends the day.
  if (nLowUnit == QVGANTT_LOW_DAY || nLowUnit == QVGANTT_LOW_WEEK) {
    struct tm v;
    return GanttLocal(tEnd, v) && v.tm_hour == 0 && v.tm_min == 0 && v.tm_sec == 0;
  }
  return (tEnd - tStart) % nStep == 0;
}

// Marks the columns from first up to, but not including, last. With hour columns from 08:00, a
// period from 09:00 to 11:30 gives 1 and 3, then 4 because it ends inside a column, so 1 to 3 are
// marked; ending at 11:00 it marks 1 and 2.
void GanttMarkPeriod(std::vector<QVGanttTimeCol>& cols, int nCount, QVGanttTime tFrom,
                     QVGanttTime tTo, QVGanttTime tStart, long long nStep, int nLowUnit, int nWidth) {
  long long first = GanttFloorDiv(tFrom - tStart, nStep);
  if (first < 0) first = 0;
  long long last = GanttFloorDiv(tTo - tStart, nStep);
  if (last > nCount) last = nCount;
  if (nLowUnit != QVGANTT_LOW_MONTH && !GanttEndOnBoundary(tTo, tStart, nStep, nLowUnit)) ++last;
  // Clamped a second time because the step above can push last past the table.
  if (last > nCount) last = nCount;
  for (long long k = first; k < last; ++k) {
    cols[static_cast<size_t>(k)].bHasWork = 1;
    cols[static_cast<size_t>(k)].nWidth = nWidth;
  }
}
}  // namespace

void QVGanttSetClock(QVGanttClockFn pfn) { g_pfnGanttClock = pfn; }

QVGanttTime QVGanttNow() {
  if (g_pfnGanttClock != nullptr) return g_pfnGanttClock();
  return static_cast<QVGanttTime>(_time64(nullptr));
}

// Takes the year in full and the month from 1. Values out of range carry over into the next larger
// field, and -1 comes back when the time cannot be represented.
QVGanttTime QVGanttMakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  struct tm v = {};
  v.tm_year = nYear - 1900;
  v.tm_mon = nMonth - 1;
  v.tm_mday = nDay;
  v.tm_hour = nHour;
  v.tm_min = nMin;
  v.tm_sec = nSec;
  return GanttMake(v);
}

QVGanttTime QVGanttStartOfDay(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  v.tm_hour = v.tm_min = v.tm_sec = 0;
  return GanttMake(v);
}

QVGanttTime QVGanttStartOfWeek(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  v.tm_hour = v.tm_min = v.tm_sec = 0;
  // tm_wday is 0 on Sunday, so this lands on the Sunday at or before t. On Wednesday the 3rd the
  // day becomes 0, which is normalized to the last day of the previous month.
  v.tm_mday -= v.tm_wday;
  return GanttMake(v);
}

QVGanttTime QVGanttStartOfMonth(QVGanttTime t) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  v.tm_hour = v.tm_min = v.tm_sec = 0;
  v.tm_mday = 1;
  return GanttMake(v);
}

// The result is the first of the month at midnight; day and time of t are dropped, so 15 March
// plus 1 is 1 April.
QVGanttTime QVGanttAddMonths(QVGanttTime t, long long nMonths) {
  struct tm v;
  if (!GanttLocal(t, v)) return t;
  if (nMonths > kGanttMonthLimit) nMonths = kGanttMonthLimit;
  if (nMonths < -kGanttMonthLimit) nMonths = -kGanttMonthLimit;
  long long m = v.tm_mon + 1 + nMonths;  // 1-based month, the year carries
  long long y = v.tm_year + 1900;
  if (m >= 13) {
    // November plus 3 gives m = 14, which becomes month 2 of the next year.
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
  } else if (m <= 0) {
    // January minus 2 gives m = -1, so the year drops by 1 and the month becomes 11. The extra 1
    // is needed because m / 12 rounds toward zero.
    y += m / 12 - 1;
    m = m % 12 + 12;
  }
  return QVGanttMakeLocal(static_cast<int>(y), static_cast<int>(m), 1, 0, 0, 0);
}

QVGanttTime QVGanttApplyOffset(QVGanttTime t, const char* pszMonths, const char* pszWeeks,
                              const char* pszDays, const char* pszHours) {
  // The parts run from coarse to fine, as each aligns the time down to its own unit before
  // stepping; the other way round a coarse part would wipe out a finer one. From 15 March, months
  // "1" and days "9" give 1 April, then 10 April.
  if (GanttTextUsed(pszMonths)) t = QVGanttAddMonths(t, GanttOffsetValue(pszMonths));
  if (GanttTextUsed(pszWeeks)) t = QVGanttStartOfWeek(t) + GanttOffsetValue(pszWeeks) * kGanttWeek;
  if (GanttTextUsed(pszDays)) t = QVGanttStartOfDay(t) + GanttOffsetValue(pszDays) * kGanttDay;
  if (GanttTextUsed(pszHours)) t = GanttStartOfHour(t) + GanttOffsetValue(pszHours) * 3600;
  return t;
}

QVGanttTime QVGanttBaseTime(const QVGanttPeriod& period) {
  // Selection 1 takes the application's base time as it is, even when it is 0; only an absolute
  // base that is not set falls back to now.
  if (period.nBaseSel == 1) return period.tmAppBase;
  return period.tmBaseAbs > 0 ? period.tmBaseAbs : QVGanttNow();
}

QVGanttTime QVGanttConfiguredStart(const QVGanttPeriod& period) {
  // The start as configured, before the swap, the aligning and the padding that
  // QVGanttCalcDisplayRange applies.
  return GanttSide(period.dspStart, QVGanttBaseTime(period));
}

void QVGanttCalcDisplayRange(const QVGanttPeriod& period, const QVGanttScale& scale, bool bAligned,
                             QVGanttTime& tmStart, QVGanttTime& tmEnd) {
  QVGanttTime b = QVGanttBaseTime(period);
  QVGanttTime s = GanttSide(period.dspStart, b);
  QVGanttTime p = GanttSide(period.planStart, b);
  // The end is relative to the plan start, not to the display start, so moving the display start
  // alone leaves it in place.
  QVGanttTime e = GanttSide(period.end, p);
  if (s > e) { QVGanttTime x = s; s = e; e = x; }
  // Gives an empty range some length; otherwise a start on a boundary would leave nothing to align
  // up.
  if (s == e) e = s + 60;
  s = GanttAlignStartUp(s, scale.nUpUnit);
  e = GanttAlignEndUp(e, scale.nUpUnit);
  // Padding has to follow the aligning, since it counts whole units from the aligned start.
  e = GanttWholeCells(s, e, GanttUpperUnitSecs(scale.nUpUnit), scale.nUpInt);
  // Week columns begin on Sunday, so a range aligned to days or months is widened at both ends
  // before it is padded to whole columns.
  if (scale.nLowUnit == QVGANTT_LOW_WEEK) {
    s = QVGanttStartOfWeek(s);
    e = GanttNextSunday(e);
  }
  e = GanttWholeCells(s, e, GanttLowerUnitSecs(scale.nLowUnit, bAligned), scale.nLowInt);
  tmStart = s;
  // From here on the end is the last second shown. QVGanttBuildColumns relies on it: one day is
  // 86399 seconds long, and 86399 / 86400 + 1 counts 1 day, where 86400 would count 2.
  tmEnd = e - 1;
  if (tmStart > tmEnd) { QVGanttTime x = tmStart; tmStart = tmEnd; tmEnd = x; }
  if (tmStart == tmEnd) tmEnd = tmStart + 60;
}

long long QVGanttColumnMinutes(int nLowUnit, int nLowInt) {
  long long d;
  switch (nLowUnit) {
    // A nominal month of 30 days, whatever the interval.
    case QVGANTT_LOW_MONTH: d = 43200; break;
    case QVGANTT_LOW_DAY: d = 1440LL * nLowInt; break;
    case QVGANTT_LOW_WEEK: d = 10080LL * nLowInt; break;
    case QVGANTT_LOW_HOUR: d = 60LL * nLowInt; break;
    case QVGANTT_LOW_MINUTE: d = nLowInt; break;
    default: d = 60; break;
  }
  // An interval of 0 or less falls back to 60 minutes, in line with the hour columns
  // QVGanttBuildColumns then lays out.
  return d < 1 ? 60 : d;
}

int QVGanttBuildColumns(QVGanttTime tmStart, QVGanttTime tmEnd, const QVGanttScale& scale,
                        std::vector<QVGanttTimeCol>& cols, std::vector<QVGanttGroup>& groups,
                        long long& nStep) {
  // The span is counted in whole days, so even a range of three hours gets 1440 minutes and thus
  // 24 hour columns.
  long long m = ((tmEnd - tmStart) / kGanttDay + 1) * 1440;
  long long d = QVGanttColumnMinutes(scale.nLowUnit, scale.nLowInt);
  // nStep is the nominal column length; for months it is 30 days, while the column starts below
  // follow the real month lengths.
  nStep = d * 60;
  // Rounds up so that the last part of the range gets a column: 7 days in 2-day columns are 10080
  // / 2880, hence 4.
  long long n = m / d + (m % d > 0 ? 1 : 0);
  if (n < 1) n = 1;
  // The grid refuses more than 32767 columns later; the table is kept within what it can index.
  const long long kTableLimit = 4000000;
  if (n > kTableLimit) n = kTableLimit;
  int nCount = static_cast<int>(n);
  QVGanttScale cellScale = scale;
  bool bValid = scale.nLowUnit == QVGANTT_LOW_MONTH ||
                (scale.nLowUnit >= QVGANTT_LOW_DAY && scale.nLowUnit <= QVGANTT_LOW_MINUTE && scale.nLowInt >= 1);
  if (!bValid) {  // no positive column size: 60-minute columns
    cellScale.nLowUnit = QVGANTT_LOW_HOUR;
    cellScale.nLowInt = 1;
  }
  // The spare entries behind the last column make index nCount valid for the copy at the end.
  cols.assign(static_cast<size_t>(nCount) + 10, QVGanttTimeCol{0, 0, 0, 0});
  groups.clear();
  // The first group opens with column 0, so groups.back() is valid from the first pass of the
  // loop.
  groups.push_back(QVGanttGroup{0, tmStart});
  cols[0].tmStart = tmStart;
  for (int k = 1; k < nCount; ++k) {
    // Each start builds on the one before it, because month columns differ in length.
    cols[k].tmStart = cols[k - 1].tmStart + GanttColumnStep(cols[k - 1].tmStart, cellScale);
    if (GanttNewGroup(cols[k].tmStart, groups.back(), scale))
      groups.push_back(QVGanttGroup{k, cols[k].tmStart});
  }
  cols[nCount] = cols[nCount - 1];
  return nCount;
}

void QVGanttMarkWorkingColumns(std::vector<QVGanttTimeCol>& cols, int nCount,
                               const std::vector<QVGanttPlanRow>& plan, QVGanttTime tmStart,
                               long long nStep, int nLowUnit, int nColWidth) {
  // Clears only the flags; widths stay as they are until a period is marked or
  // QVGanttLayoutColumns sets them.
  for (int k = 0; k < nCount; ++k) cols[k].bHasWork = 0;
  if (plan.empty() || nStep <= 0) return;
  QVGanttTime tOpen = 0;
  for (const QVGanttPlanRow& row : plan) {
    if (row.chType != 'W') continue;
    // Rows of type 'W' are read as pairs in list order, 'S' opening a period and 'E' closing it.
    // An 'S' without an 'E' marks nothing, and an 'E' before any 'S' marks from the first column,
    // since tOpen is still 0.
    if (row.chStatus == 'S') {
      tOpen = row.tm;
    } else if (row.chStatus == 'E') {
      GanttMarkPeriod(cols, nCount, tOpen, row.tm, tmStart, nStep, nLowUnit, nColWidth);
    }
  }
}

void QVGanttLayoutColumns(std::vector<QVGanttTimeCol>& cols, int nCount, int nColWidth, bool bHide,
                          std::vector<QVGanttHiddenRun>* pRuns) {
  if (pRuns != nullptr) pRuns->clear();
  int x = 0;
  for (int k = 0; k < nCount; ++k) {
    QVGanttTimeCol& c = cols[k];
    // Hidden columns keep a width of 2 and still take up room on the axis. bHasWork must be up to
    // date, so QVGanttMarkWorkingColumns has to run before hiding.
    c.nWidth = (bHide && !c.bHasWork) ? 2 : nColWidth;
    c.nX = x;
    x += c.nWidth;
    if (!bHide || c.bHasWork || pRuns == nullptr) continue;
    // Grid columns are table columns plus 7, so k + 6 is the grid column just before this one and
    // extends the current run. Idle columns 3, 4 and 5 form the single run 10 to 12.
    if (k > 0 && !cols[k - 1].bHasWork && !pRuns->empty() && pRuns->back().nLastGridCol == k + 6)
      pRuns->back().nLastGridCol = k + 7;
    else
      pRuns->push_back(QVGanttHiddenRun{k + 7, k + 7});
  }
  if (nCount > 0 && static_cast<size_t>(nCount) < cols.size()) cols[nCount] = cols[nCount - 1];
}

int GanttTimeToX(int nLeft, const QVGanttTimeCol* pCols, QVGanttTime t, int nBaseX, int nCount,
                 long long nStep) {
  if (pCols == nullptr || nCount <= 0 || nStep <= 0) return nBaseX;
  if (nLeft < 0) nLeft = 0;
  if (nLeft >= nCount) nLeft = nCount - 1;
  // Estimates the column from the nominal step instead of searching. Rounding down gives times
  // before the left column a smaller index.
  long long k = nLeft + GanttFloorDiv(t - pCols[nLeft].tmStart, nStep);
  if (k >= nCount) k = nCount - 1;
  // Times before the first column are all drawn at its left edge, which lies left of nBaseX when
  // the view is scrolled.
  if (k < 0) return nBaseX - pCols[nLeft].nX;
  const QVGanttTimeCol& c = pCols[k];
  // With 20-pixel columns of 3600 seconds, a time 90 minutes after the left column's start falls
  // into the next one: 1800 * 20 / 3600 is 10, so x is nBaseX + 30. Past the last column the same
  // formula runs on to its right.
  double frac = static_cast<double>(t - c.tmStart) * c.nWidth / static_cast<double>(nStep);
  double x = static_cast<double>(nBaseX) + (c.nX - pCols[nLeft].nX) + trunc(frac);
  // Cut before the cast, because converting a double outside the range of int is undefined.
  if (x > 2147483647.0) return 2147483647;
  if (x < -2147483647.0) return -2147483647;
  return static_cast<int>(x);
}

QVGanttTime GanttXToTime(int nLeft, int nCount, const QVGanttTimeCol* pCols, int x, int nBaseX) {
  if (pCols == nullptr || nCount <= 0) return 0;
  if (nLeft < 0) nLeft = 0;
  if (nLeft >= nCount) return 0;
  long long d = static_cast<long long>(x) - nBaseX;
  // The length of the first column is used for every column.
  long long s = pCols[1].tmStart - pCols[0].tmStart;
  int i = nLeft;
  QVGanttTime t = pCols[nLeft].tmStart;
  // A point left of the visible area is measured from column 0 instead, by adding the pixels
  // scrolled out of view.
  if (d < 0) {
    i = 0;
    d += pCols[nLeft].nX;
    t = pCols[0].tmStart;
  }
  // Walks the stored widths one by one, since hidden columns are narrower than the others. The
  // result 0 means there is no time at this point, for instance beyond the last column.
  while (i < nCount && d >= pCols[i].nWidth) {
    d -= pCols[i].nWidth;
    t += s;
    ++i;
  }
  // A column without width (a stored width of 0 or less) holds no point to take a time from.
  if (i >= nCount || pCols[i].nWidth <= 0) return 0;
  return t + (s * d) / pCols[i].nWidth;
}

// TRUE means the interval can stay. FALSE follows an attempt to change it: columns up to 20 wide
// get a coarser interval, columns above 80 a finer one.
int QVGanttAdjustInterval(int nWidth, int nLowUnit, int& nLowInt) {
  bool bHour = nLowUnit == QVGANTT_LOW_HOUR, bMinute = nLowUnit == QVGANTT_LOW_MINUTE;
  if (!bHour && !bMinute) return TRUE;
  int n = nLowInt;
  if (nWidth <= 20) {
    if (bHour) {
      if (n == 24) return TRUE;
      // Hours climb 1, 4, 12, 24 when the columns stay too narrow; an interval not listed goes
      // straight to 24.
      nLowInt = n == 1 ? 4 : n == 2 ? 8 : (n == 3 || n == 4) ? 12 : 24;
    } else {
      if (n == 60) return TRUE;
      nLowInt = n == 1 ? 5 : n == 2 ? 10 : n == 3 ? 15 : n == 4 ? 20 : n == 5 ? 30 : 60;
    }
    return FALSE;
  }
  if (nWidth <= 80) return TRUE;
  if (n == 1) return TRUE;
  if (bHour) {
    static const int kFrom[] = {2, 3, 4, 8, 12, 24}, kTo[] = {1, 2, 3, 3, 4, 8};
    // Compares with n, the value on entry, so a call makes one step at most: 24 gives 8, and only
    // the next call gives 3. An interval missing from the table stays as it is.
    for (int i = 0; i < 6; ++i) if (n == kFrom[i]) nLowInt = kTo[i];
  } else {
    static const int kFrom[] = {2, 3, 4, 5, 15, 30, 60}, kTo[] = {1, 2, 3, 4, 5, 15, 30};
    for (int i = 0; i < 7; ++i) if (n == kFrom[i]) nLowInt = kTo[i];
  }
  return FALSE;
}

// Widths below 10 are raised to 10, including 0 and negative ones.
int QVGanttStoredColumnWidth(int nWidth) { return nWidth < 10 ? 10 : nWidth; }
