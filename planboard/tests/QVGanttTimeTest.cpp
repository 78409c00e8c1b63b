// The time axis of the Gantt views: display range, time columns, working-time marking and
// hiding, time/x mapping and the interval change on a column resize. "Now" is fixed by the
// clock seam; the pinned time zone is Asia/Tokyo.
#include "QVGanttTime.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {
// Checks the calculations behind the time axis, mostly with tables of inputs and expected local
// times. They form a chain: a period becomes a display range, the range becomes a table of columns
// and upper groups, plan rows mark the columns with work, and the layout gives each column its
// width and x position. The mapping between time and x then reads that table, so it needs a table
// already laid out. The remaining tests cover the calendar offsets and the interval change on
// their own.
QVGanttTime FixedNow() { return QVGanttMakeLocal(2024, 5, 15, 10, 30, 0); }

// The clock is a global hook, so it is reset after each test; otherwise the fixed time would stay
// in force for the tests that follow.
struct ClockFixture : ::testing::Test {
  void SetUp() override { QVGanttSetClock(FixedNow); }
  void TearDown() override { QVGanttSetClock(nullptr); }
};

QVGanttTime T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QVGanttMakeLocal(y, mo, d, h, mi, s);
}

std::string Show(QVGanttTime t) {
  __time64_t v = t;
  struct tm tmv;
  if (_localtime64_s(&tmv, &v) != 0) return "?";
  char buf[40];
  strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tmv);
  return buf;
}

// nSel 0 makes both ends use tmAbs. The plan start keeps its default.
QVGanttPeriod Absolute(QVGanttTime s, QVGanttTime e) {
  QVGanttPeriod p;
  p.dspStart.nSel = 0;
  p.dspStart.tmAbs = s;
  p.end.nSel = 0;
  p.end.tmAbs = e;
  return p;
}
}  // namespace

using GanttRangeTest = ClockFixture;

TEST_F(GanttRangeTest, AbsoluteAndRelativeCases) {
  struct Case {
    const char* name;
    QVGanttPeriod period;
    QVGanttScale scale;
    const char* start;
    const char* end;
  };
  QVGanttScale dayHour;  // upper day, lower hour, intervals 1
  QVGanttScale weekHour;
  weekHour.nUpUnit = QVGANTT_UP_WEEK;

  // nSel keeps its default here, which means relative. The end counts from the plan start: 15 May
  // plus 1 day is 16 May 00:00, and as the end is exclusive the display stops at 15 May 23:59:59.
  QVGanttPeriod relDay;  // relative start, days "0": midnight of the base day
  relDay.tmAppBase = T(2024, 5, 15, 10, 30);
  relDay.dspStart.pszDays = "0";
  relDay.planStart.pszDays = "0";
  relDay.end.pszDays = "1";

  // One month after 10 December is the first of the next month, 1 January 2025, so the display
  // ends on 31 December at 23:59:59. The month count has to carry into the next year.
  QVGanttPeriod decPlan;  // plan start in December, end one month later
  decPlan.tmAppBase = T(2024, 12, 10, 8, 0);
  decPlan.dspStart.pszDays = "0";
  decPlan.planStart.pszDays = "0";
  decPlan.end.pszMonths = "1";

  // The range grows outwards to whole upper units, and its end is the last second shown. 15 May
  // 2024 is a Wednesday, so an upper week spans Sunday 12 to Saturday 18 May.
  Case cases[] = {
      {"absolute day over hour", Absolute(T(2024, 5, 15, 10, 30), T(2024, 5, 17, 9, 0)), dayHour,
       "2024-05-15 00:00:00", "2024-05-17 23:59:59"},
      {"equal start and end gain 60 s", Absolute(T(2024, 5, 15, 10, 30), T(2024, 5, 15, 10, 30)),
       dayHour, "2024-05-15 00:00:00", "2024-05-15 23:59:59"},
      {"reversed pair swapped", Absolute(T(2024, 5, 17, 9, 0), T(2024, 5, 15, 10, 30)), dayHour,
       "2024-05-15 00:00:00", "2024-05-17 23:59:59"},
      {"upper week starts on Sunday", Absolute(T(2024, 5, 15, 10, 30), T(2024, 5, 17, 9, 0)),
       weekHour, "2024-05-12 00:00:00", "2024-05-18 23:59:59"},
      {"relative days 0", relDay, dayHour, "2024-05-15 00:00:00", "2024-05-15 23:59:59"},
      {"end one month after a December plan start", decPlan, dayHour, "2024-12-10 00:00:00",
       "2024-12-31 23:59:59"},
      {"non-positive absolute times mean now", Absolute(0, -5), dayHour, "2024-05-15 00:00:00",
       "2024-05-15 23:59:59"},
  };
  for (const Case& c : cases) {
    QVGanttTime s = 0, e = 0;
    QVGanttCalcDisplayRange(c.period, c.scale, true, s, e);
    EXPECT_EQ(Show(s), c.start) << c.name;
    EXPECT_EQ(Show(e), c.end) << c.name;
  }
}

TEST_F(GanttRangeTest, BuildGivesSeventyTwoHoursInThreeDays) {
  QVGanttTime s, e;
  QVGanttCalcDisplayRange(Absolute(T(2024, 5, 15, 10, 30), T(2024, 5, 17, 9, 0)), QVGanttScale(),
                          true, s, e);
  std::vector<QVGanttTimeCol> cols;
  std::vector<QVGanttGroup> groups;
  long long step = 0;
  int n = QVGanttBuildColumns(s, e, QVGanttScale(), cols, groups, step);
  EXPECT_EQ(n, 72);
  EXPECT_EQ(step, 3600);
  // The table is longer than the returned count, at least 10 entries beyond the 72 columns, and
  // the first spare entry repeats the last start. Loops must therefore run to n, not to
  // cols.size().
  EXPECT_GE(cols.size(), size_t(82));
  EXPECT_EQ(cols[72].tmStart, cols[71].tmStart);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[1].nFirstCol, 24);
  EXPECT_EQ(Show(groups[2].tmStart), "2024-05-17 00:00:00");
}

TEST_F(GanttRangeTest, MonthColumnsFollowTheCalendar) {
  QVGanttScale sc;
  sc.nUpUnit = QVGANTT_UP_YEAR;
  sc.nLowUnit = QVGANTT_LOW_MONTH;
  std::vector<QVGanttTimeCol> cols;
  std::vector<QVGanttGroup> groups;
  long long step = 0;
  int n = QVGanttBuildColumns(T(2023, 12, 1), T(2024, 12, 31, 23, 59, 59), sc, cols, groups, step);
  ASSERT_GE(n, 4);
  // Column 0 is December 2023. Steps of a fixed 30 days would put column 3 on 29 February instead
  // of 1 March.
  EXPECT_EQ(Show(cols[1].tmStart), "2024-01-01 00:00:00");
  EXPECT_EQ(Show(cols[3].tmStart), "2024-03-01 00:00:00");  // February of a leap year: 29 days
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups[1].nFirstCol, 1);  // a new year starts a new upper cell
}

TEST_F(GanttRangeTest, BadLowerIntervalFallsBackToHours) {
  QVGanttScale sc;
  // An interval of 0 would give a step that never advances; one hour is used instead.
  sc.nLowInt = 0;
  std::vector<QVGanttTimeCol> cols;
  std::vector<QVGanttGroup> groups;
  long long step = 0;
  int n = QVGanttBuildColumns(T(2024, 5, 15), T(2024, 5, 15, 23, 59, 59), sc, cols, groups, step);
  EXPECT_EQ(step, 3600);
  EXPECT_EQ(n, 24);
  EXPECT_EQ(cols[1].tmStart - cols[0].tmStart, 3600);
}

TEST(GanttOffsetTest, Rules) {
  // Each unit also snaps the result to its own start: months to the 1st, weeks to Sunday, days to
  // midnight, hours to the full hour. So 09:40 plus 2 hours is 11:00, and 0 weeks from Wednesday
  // 15 May is Sunday 12 May. With null for all four the time stays unchanged.
  struct Case {
    QVGanttTime from;
    const char *mm, *ww, *dd, *hh;
    const char* want;
  } cases[] = {
      {T(2024, 1, 20, 9), "-13", "", "", "", "2022-12-01 00:00:00"},
      {T(2024, 12, 20, 9), "1", "", "", "", "2025-01-01 00:00:00"},
      {T(2024, 5, 15, 9), "0", "", "", "", "2024-05-01 00:00:00"},
      {T(2024, 5, 15, 9), "24", "", "", "", "2026-05-01 00:00:00"},
      {T(2024, 5, 15, 9), "", "0", "", "", "2024-05-12 00:00:00"},
      {T(2024, 5, 15, 9), "", "1", "", "", "2024-05-19 00:00:00"},
      {T(2024, 5, 15, 9, 40), "", "", "0", "", "2024-05-15 00:00:00"},
      {T(2024, 5, 15, 9, 40), "", "", "", "2", "2024-05-15 11:00:00"},
      {T(2024, 5, 15, 9, 40), "", "", "x", "", "2024-05-15 00:00:00"},  // not a number: 0
      {T(2024, 5, 15, 9, 40), nullptr, nullptr, nullptr, nullptr, "2024-05-15 09:40:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Show(QVGanttApplyOffset(c.from, c.mm, c.ww, c.dd, c.hh)), c.want) << Show(c.from);
}

TEST(GanttWorkTest, MarkAndHideColumns) {
  QVGanttTime s = T(2024, 5, 15);
  std::vector<QVGanttTimeCol> cols;
  std::vector<QVGanttGroup> groups;
  long long step = 0;
  int n = QVGanttBuildColumns(s, s + 86400 - 1, QVGanttScale(), cols, groups, step);
  ASSERT_EQ(n, 24);
  // Two resources: 08:00-12:00 and 10:30-17:00 (the end not on a boundary adds its column).
  std::vector<QVGanttPlanRow> plan = {{'W', 'S', s + 8 * 3600}, {'W', 'E', s + 12 * 3600},
                                      {'X', 'S', s},            {'W', 'S', s + 10 * 3600 + 1800},
                                      {'W', 'E', s + 16 * 3600 + 60}};
  // The two spans overlap and join to columns 8 to 16: the end at 16:01 reaches into column 16 and
  // marks it too. The row of type X at 00:00 marks nothing.
  QVGanttMarkWorkingColumns(cols, n, plan, s, step, QVGANTT_LOW_HOUR, 60);
  std::vector<QVGanttHiddenRun> runs;
  QVGanttLayoutColumns(cols, n, 60, true, &runs);
  for (int k = 0; k < n; ++k) EXPECT_EQ(cols[k].bHasWork, (k >= 8 && k <= 16) ? 1 : 0) << k;
  ASSERT_EQ(runs.size(), 2u);
  // Grid columns are table columns plus 7, so the run 0 to 7 appears as 7 to 14 and 17 to 23 as 24
  // to 30. Columns in a run stay in the table with a width of 2 pixels.
  EXPECT_EQ(runs[0].nFirstGridCol, 7);
  EXPECT_EQ(runs[0].nLastGridCol, 14);
  EXPECT_EQ(runs[1].nFirstGridCol, 24);
  EXPECT_EQ(runs[1].nLastGridCol, 30);
  EXPECT_EQ(cols[9].nX, 8 * 2 + 60);

  // No plan rows at all: every column 2 pixels.
  QVGanttMarkWorkingColumns(cols, n, {}, s, step, QVGANTT_LOW_HOUR, 60);
  QVGanttLayoutColumns(cols, n, 60, true, &runs);
  for (int k = 0; k < n; ++k) EXPECT_EQ(cols[k].nWidth, 2);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].nLastGridCol, n + 6);
}

TEST(GanttMapTest, RoundTripOnRandomCompressedTables) {
  std::mt19937 rng(7);
  for (int rep = 0; rep < 40; ++rep) {
    int n = 5 + rng() % 200;
    long long step = (rng() % 2) ? 3600 : 900;
    std::vector<QVGanttTimeCol> cols(n + 10, QVGanttTimeCol{0, 0, 0, 0});
    QVGanttTime t0 = T(2024, 5, 15);
    for (int k = 0; k < n; ++k) {
      cols[k].tmStart = t0 + k * step;
      cols[k].bHasWork = rng() % 3 != 0;
    }
    QVGanttLayoutColumns(cols, n, 20 + rng() % 80, true, nullptr);
    int left = rng() % n, base = 300;
    for (int i = 0; i < 50; ++i) {
      int k = left + rng() % (n - left);
      int x = GanttTimeToX(left, cols.data(), cols[k].tmStart, base, n, step);
      EXPECT_EQ(x, base + cols[k].nX - cols[left].nX);
      EXPECT_EQ(GanttXToTime(left, n, cols.data(), x, base), cols[k].tmStart);
      QVGanttTime t = cols[k].tmStart + rng() % step;
      QVGanttTime back = GanttXToTime(left, n, cols.data(), GanttTimeToX(left, cols.data(), t, base, n, step), base);
      EXPECT_LE(back, t);
      // A pixel stands for a span of time, so the way back may lose up to one pixel's worth: in a
      // 2-pixel column of 3600 s that is 1800 s. The extra 1 covers the integer division.
      EXPECT_GE(back + step / cols[k].nWidth + 1, t);
    }
    // The first x past the last column belongs to no column and gives 0, the value for no time.
    int right = base + cols[n - 1].nX + cols[n - 1].nWidth - cols[left].nX;
    EXPECT_EQ(GanttXToTime(left, n, cols.data(), right, base), 0);
    // A time before the table is held at the first column, which lies left of base when the view
    // is scrolled.
    EXPECT_EQ(GanttTimeToX(left, cols.data(), t0 - 5 * step, base, n, step), base - cols[left].nX);
  }
}

// A stored column width of 0 or below lays columns without width: a point anywhere, left of
// the time area too (where the search stops on a column of width 0 and divided by it), gives
// no time.
TEST(GanttMapTest, ColumnsWithoutWidthGiveNoTime) {
  const int n = 24;
  std::vector<QVGanttTimeCol> cols(n + 1, QVGanttTimeCol{0, 0, 0, 0});
  for (int k = 0; k < n; ++k) cols[k].tmStart = T(2024, 5, 15) + k * 3600;
  for (int nWidth : {0, -60}) {
    // Hiding is off, so no column gets the 2 pixels of a hidden one and all are without width.
    QVGanttLayoutColumns(cols, n, nWidth, false, nullptr);
    for (int left : {0, 5})
      for (int x : {100, 299, 300, 301, 5000}) EXPECT_EQ(0, GanttXToTime(left, n, cols.data(), x, 300)) << nWidth << " " << x;
  }
}

TEST(GanttWidthTest, IntervalChangeTable) {
  struct Case {
    // Narrow columns move to a coarser interval, wide ones to a finer one, and 50 pixels change
    // nothing. The return value is 1 where no further step exists, as for 24 hours at 10 pixels. A
    // 0 does not prove a change: 6 hours at 100 pixels stay 6 and still return 0.
    int width, unit, from, want, ret;
  } cases[] = {
      {15, QVGANTT_LOW_HOUR, 1, 4, 0},    {20, QVGANTT_LOW_HOUR, 2, 8, 0},
      {10, QVGANTT_LOW_HOUR, 3, 12, 0},   {10, QVGANTT_LOW_HOUR, 4, 12, 0},
      {10, QVGANTT_LOW_HOUR, 12, 24, 0},  {10, QVGANTT_LOW_HOUR, 24, 24, 1},
      {10, QVGANTT_LOW_MINUTE, 1, 5, 0},  {10, QVGANTT_LOW_MINUTE, 5, 30, 0},
      {10, QVGANTT_LOW_MINUTE, 30, 60, 0}, {10, QVGANTT_LOW_MINUTE, 60, 60, 1},
      {10, QVGANTT_LOW_DAY, 1, 1, 1},     {50, QVGANTT_LOW_HOUR, 4, 4, 1},
      {100, QVGANTT_LOW_HOUR, 4, 3, 0},   {100, QVGANTT_LOW_HOUR, 1, 1, 1},
      {100, QVGANTT_LOW_HOUR, 8, 3, 0},   {100, QVGANTT_LOW_HOUR, 24, 8, 0},
      {100, QVGANTT_LOW_HOUR, 6, 6, 0},   {100, QVGANTT_LOW_MINUTE, 60, 30, 0},
      {100, QVGANTT_LOW_MINUTE, 15, 5, 0}, {100, QVGANTT_LOW_WEEK, 2, 2, 1},
  };
  for (const Case& c : cases) {
    int n = c.from;
    EXPECT_EQ(QVGanttAdjustInterval(c.width, c.unit, n), c.ret) << c.width << " " << c.from;
    EXPECT_EQ(n, c.want) << c.width << " " << c.from;
  }
  // Stored widths have a lower bound of 10 pixels.
  EXPECT_EQ(QVGanttStoredColumnWidth(4), 10);
  EXPECT_EQ(QVGanttStoredColumnWidth(37), 37);
}
