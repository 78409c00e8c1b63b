// Working calendars: base patterns by weekday, the date separator, detailed entries and their
// modes, overrides, normalisation into a step profile, marker periods before the planning
// start, and calendar days across a daylight-saving change.
#include "MrpFixture.h"
#include <stdlib.h>
#include <set>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_calendar_test {

namespace {
// Monday 2024/01/08 .. Sunday 2024/01/21 (two weeks); the planning starts on the first Monday.
struct CalendarFixture : MrpHostFixture {
  void SetUp() override {
    SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    AddShift(host, "D", "08:00", "17:00");
  }
  // Builds the calendars as a run's first step does and answers its result.
  int Build() {
    CVelkMrp mrp(host.Master(), host.Plan());
    return mrp.PrepareCalendars();
  }
};

std::set<int> StartWeekdays(const std::vector<Period>& periods) {
  std::set<int> days;
  for (const Period& p : periods) days.insert(WeekdayOf(p.s));
  return days;
}
}  // namespace

TEST_F(CalendarFixture, BaseWeekdayRanges) {
  struct Case {
    const char* from;
    const char* to;
    std::set<int> weekdays;
  };
  const Case cases[] = {
      {"金", "月", {6, 7, 1, 2}},  // Friday to Monday wraps over the week end
      {"月", "金", {2, 3, 4, 5, 6}},
      {"水", "水", {4}},
      {"x", "月", {1, 2}},  // no weekday name: weekday 0, never used
  };
  for (const Case& c : cases) {
    CFakeHost h;
    SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    AddShift(h, "D", "08:00", "17:00");
    AddResource(h, "R1");
    AddBaseCal(h, "R1", "D", c.from, c.to);
    {
      CVelkMrp mrp(h.Master(), h.Plan());
      ASSERT_EQ(mrp.PrepareCalendars(), 0) << c.from << c.to;
    }
    std::vector<Period> periods = WorkingPeriods(PlanEntries(h, "R1"));
    EXPECT_EQ(StartWeekdays(periods), c.weekdays) << c.from << "-" << c.to;
    for (const Period& p : periods) EXPECT_EQ(p.e - p.s, 9 * 3600) << TimeText(p.s);
    EXPECT_EQ(periods.size(), 2 * c.weekdays.size()) << "two weeks";
  }
}

TEST_F(CalendarFixture, ShiftTimesAndTheDateSeparator) {
  // Shifts of the Monday pattern; expected start and end as hours from Monday 00:00.
  struct Case {
    const char* start;
    const char* end;
    const char* dateSep;  // null: no KP_TIMEBKTDATESEP row
    int fromHour, toHour;
  };
  const Case cases[] = {
      {"02:00", "06:00", "08:00:00", 24 + 2, 24 + 6},  // before the separator: Tuesday
      {"02:00", "06:00", nullptr, 2, 6},
      {"22:00", "06:00", nullptr, 22, 24 + 6},  // ends on the next day
      {"08:00", "08:00", nullptr, 8, 24 + 8},   // a whole day
      {"07:00", "09:00", "08:00:00", 24 + 7, 24 + 9},
  };
  for (const Case& c : cases) {
    CFakeHost h;
    SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/14 00:00:00");
    if (c.dateSep) h.SetParam("KP_TIMEBKTDATESEP", c.dateSep);
    AddShift(h, "S", c.start, c.end);
    AddResource(h, "R1");
    AddBaseCal(h, "R1", "S", "月", "月");
    {
      CVelkMrp mrp(h.Master(), h.Plan());
      ASSERT_EQ(mrp.PrepareCalendars(), 0);
    }
    std::vector<Period> periods = WorkingPeriods(PlanEntries(h, "R1"));
    ASSERT_EQ(periods.size(), 1u) << c.start << "-" << c.end;
    __time64_t monday = LocalTime(2024, 1, 8);
    EXPECT_EQ(periods[0].s, monday + c.fromHour * 3600) << c.start << " " << TimeText(periods[0].s);
    EXPECT_EQ(periods[0].e, monday + c.toHour * 3600) << c.end << " " << TimeText(periods[0].e);
  }
}

TEST_F(CalendarFixture, MarkerPeriodsBeforeThePlanningStart) {
  // The calendar starts at the display start (Monday); the planning starts on Wednesday 10:00.
  host.SetParam("KP_STARTABSDTM", "2024/01/10 10:00:00");
  host.SetParam("KP_ENDABSDTM", "2024/01/10 23:59:59");
  AddResource(host, "R1");
  AddBaseCal(host, "R1", "D", "月", "土");
  AddResource(host, "LATE");  // works only after the planning start
  AddShift(host, "N", "20:00", "22:00");
  AddBaseCal(host, "LATE", "N", "水", "水");
  ASSERT_EQ(Build(), 0);
  const double m = 0.015625;
  auto at = [](int day, int h) { return LocalTime(2024, 1, day, h); };
  std::vector<WorkEntry> expected = {
      {0, 'S', m, m},           {at(8, 8), 'E', -m, 0},  {at(8, 8), 'S', 1, 1},  {at(8, 17), 'E', -1, 0},
      {at(8, 17), 'S', m, m},   {at(9, 8), 'E', -m, 0},  {at(9, 8), 'S', 1, 1},  {at(9, 17), 'E', -1, 0},
      {at(9, 17), 'S', m, m},   {at(10, 8), 'E', -m, 0}, {at(10, 8), 'S', 1, 1}, {at(10, 17), 'E', -1, 0},
  };
  EXPECT_EQ(PlanEntries(host, "R1"), expected);
  std::vector<WorkEntry> late = {
      {0, 'S', m, m}, {at(10, 10), 'E', -m, 0}, {at(10, 20), 'S', 1, 1}, {at(10, 22), 'E', -1, 0}};
  EXPECT_EQ(PlanEntries(host, "LATE"), late);
  _resourceplan* rows = host.Rows<_resourceplan>();
  for (int i = 0; i < host.Count<_resourceplan>(); i++) {
    EXPECT_STREQ(rows[i].TYPE, "W");
    if (rows[i].STATUS[0] == 'E') {
      EXPECT_STREQ(rows[i].JOBCODE, "");  // texts stay on starts only
    }
  }
  EXPECT_EQ(host.Slot<_resourceplan>().nModified, 1);
}

TEST_F(CalendarFixture, GroupsAllResourcesAndOperatingPeriods) {
  AddResource(host, "R1", "G");
  AddResource(host, "R2", "G");
  AddResource(host, "R3");
  // R1 operates from Tuesday noon to Wednesday noon; R3's end before its start limits nothing.
  _resource* r1 = host.Rows<_resource>();
  r1->RESSTARTDATETIME = LocalTime(2024, 1, 9, 12);
  r1->RESENDDATETIME = LocalTime(2024, 1, 10, 12);
  _resource* r3 = host.Rows<_resource>() + 2;
  r3->RESSTARTDATETIME = LocalTime(2024, 1, 12);
  r3->RESENDDATETIME = LocalTime(2024, 1, 9);
  AddBaseCal(host, "G", "D", "月", "金");
  AddBaseCal(host, "*", "D", "土", "土", 2);
  AddBaseCal(host, "NOSUCH", "D", "月", "金");  // logged and skipped
  AddBaseCal(host, "R3", "NOSHIFT", "月", "金");
  ASSERT_EQ(Build(), 0);
  std::vector<Period> p1 = WorkingPeriods(PlanEntries(host, "R1"));
  ASSERT_EQ(p1.size(), 2u);
  EXPECT_EQ(p1[0].s, LocalTime(2024, 1, 9, 12));
  EXPECT_EQ(p1[0].e, LocalTime(2024, 1, 9, 17));
  EXPECT_EQ(p1[1].s, LocalTime(2024, 1, 10, 8));
  EXPECT_EQ(p1[1].e, LocalTime(2024, 1, 10, 12));
  EXPECT_EQ(WorkingPeriods(PlanEntries(host, "R2")).size(), 12u);  // 10 weekdays + 2 Saturdays
  std::vector<Period> p3 = WorkingPeriods(PlanEntries(host, "R3"));
  ASSERT_EQ(p3.size(), 2u);
  EXPECT_EQ(p3[0].q, 2);
  std::string log = LogText();
  EXPECT_NE(log.find("資源[NOSUCH]"), std::string::npos);
  EXPECT_NE(log.find("勤務パターン[NOSHIFT]"), std::string::npos);
}

TEST_F(CalendarFixture, DetailedEntriesAndModes) {
  // Tuesday: a detailed shift "N" 18:00-20:00 for the resource, and an afternoon without
  // capacity on Thursday. Base pattern: "D" 08:00-17:00 and "N" 18:00-20:00 every weekday.
  AddShift(host, "N", "18:00", "20:00");
  AddResource(host, "R1");
  AddBaseCal(host, "R1", "D", "月", "金");
  AddBaseCal(host, "R1", "N", "月", "金");
  AddOptCal(host, "R1", LocalTime(2024, 1, 9), LocalTime(2024, 1, 9), "N", 3);
  AddOptCal(host, "R1", LocalTime(2024, 1, 11, 13), LocalTime(2024, 1, 11, 15), "", 0);
  struct Case {
    const char* mode;
    std::vector<std::pair<int, int>> tuesday;  // (start hour, capacity) of Tuesday's periods
  };
  const Case cases[] = {
      {"0", {{18, 3}}},           // the detailed shift replaces the whole base day
      {"1", {{8, 1}, {18, 3}}},   // only the base shift of the same code is left out
      {"2", {{8, 1}, {18, 4}}},   // both: the capacities add up
  };
  for (const Case& c : cases) {
    host.SetParam("KP_OPTIONCALMODE", c.mode);
    ASSERT_EQ(Build(), 0);
    std::vector<Period> all = WorkingPeriods(PlanEntries(host, "R1"));
    std::vector<std::pair<int, int>> tuesday;
    for (const Period& p : all) {
      struct tm tm = {};
      _localtime64_s(&tm, &p.s);
      if (tm.tm_mday == 9) tuesday.push_back({tm.tm_hour, (int)p.q});
      if (tm.tm_mday == 11 && tm.tm_hour < 17) {
        // Thursday's day shift loses 13:00 - 15:00 only.
        EXPECT_TRUE((p.s == LocalTime(2024, 1, 11, 8) && p.e == LocalTime(2024, 1, 11, 13)) ||
                    (p.s == LocalTime(2024, 1, 11, 15) && p.e == LocalTime(2024, 1, 11, 17)))
            << TimeText(p.s) << " - " << TimeText(p.e);
      }
    }
    EXPECT_EQ(tuesday, c.tuesday) << "mode " << c.mode;
  }
}

TEST(MrpWorkingPeriods, NormaliseIntoAStepProfile) {
  CFakeHost h;
  CVelkMrp mrp(h.Master(), h.Plan());
  // Two overlapping shifts of capacities 1 and 2, and two that meet end to start.
  mrp.AddWorkingPeriod(800, 1600, "R", 1, "a");
  mrp.AddWorkingPeriod(1200, 2000, "R", 2, "b");
  mrp.AddWorkingPeriod(3000, 3500, "Q", 1, "c");
  mrp.AddWorkingPeriod(3500, 4000, "Q", 1, "d");
  mrp.AddWorkingPeriod(5000, 6000, "Q", 1, "e");
  mrp.AddWorkingPeriod(5000, 5500, "Q", 1, "f");
  mrp.NormalizeWorkingPeriods();
  auto entries = [&](const char* res) {
    std::vector<WorkEntry> out;
    for (const _resourceplan& r : mrp.m_mapResPlan[res]) out.push_back({r.RESDATETIME, r.STATUS[0], r.RESQTY, r.TOTALQTY});
    return out;
  };
  std::vector<WorkEntry> r = {{800, 'S', 1, 1},  {1200, 'E', -1, 0},  {1200, 'S', 3, 3},
                              {1600, 'E', -3, 0}, {1600, 'S', 2, 2},  {2000, 'E', -2, 0}};
  EXPECT_EQ(entries("R"), r);
  std::vector<WorkEntry> q = {{3000, 'S', 1, 1}, {4000, 'E', -1, 0}, {5000, 'S', 2, 2},
                              {5500, 'E', -2, 0}, {5500, 'S', 1, 1}, {6000, 'E', -1, 0}};
  EXPECT_EQ(entries("Q"), q);
}

TEST(MrpWorkingPeriods, Overrides) {
  // The normalised day 800 - 1700 of capacity 1, overridden over [s, e] by q.
  struct Case {
    __time64_t s, e;
    double q;
    std::vector<WorkEntry> result;
  };
  const Case cases[] = {
      {1300, 1500, 0, {{800, 'S', 1, 1}, {1300, 'E', -1, 0}, {1500, 'S', 1, 1}, {1700, 'E', -1, 0}}},
      {1300, 1700, 0, {{800, 'S', 1, 1}, {1300, 'E', -1, 0}}},
      {800, 1200, 0, {{1200, 'S', 1, 1}, {1700, 'E', -1, 0}}},
      {100, 2000, 0, {}},
      {1300, 1500, 2, {{800, 'S', 1, 1}, {1300, 'E', -1, 0}, {1300, 'S', 2, 2}, {1500, 'E', -2, 0},
                       {1500, 'S', 1, 1}, {1700, 'E', -1, 0}}},
      {1300, 1500, 1, {{800, 'S', 1, 1}, {1700, 'E', -1, 0}}},  // the same capacity changes nothing
      {1500, 2000, 2, {{800, 'S', 1, 1}, {1500, 'E', -1, 0}, {1500, 'S', 2, 2}, {2000, 'E', -2, 0}}},
      {1700, 1900, 1, {{800, 'S', 1, 1}, {1900, 'E', -1, 0}}},  // continues the day
      {600, 700, 3, {{600, 'S', 3, 3}, {700, 'E', -3, 0}, {800, 'S', 1, 1}, {1700, 'E', -1, 0}}},
      {800, 1700, 2, {{800, 'S', 2, 2}, {1700, 'E', -2, 0}}},
  };
  for (const Case& c : cases) {
    CFakeHost h;
    CVelkMrp mrp(h.Master(), h.Plan());
    mrp.AddWorkingPeriod(800, 1700, "R", 1, "t");
    mrp.NormalizeWorkingPeriods();
    mrp.OverrideWorkingPeriod(c.s, c.e, "R", c.q, "o");
    std::vector<WorkEntry> out;
    for (const _resourceplan& r : mrp.m_mapResPlan["R"]) out.push_back({r.RESDATETIME, r.STATUS[0], r.RESQTY, r.TOTALQTY});
    EXPECT_EQ(out, c.result) << c.s << "-" << c.e << " q " << c.q;
  }
  CFakeHost h;
  CVelkMrp mrp(h.Master(), h.Plan());
  mrp.OverrideWorkingPeriod(100, 200, "EMPTY", 2, "o");
  mrp.OverrideWorkingPeriod(100, 200, "NONE", 0, "o");
  EXPECT_EQ(mrp.m_mapResPlan["EMPTY"].size(), 2u);
  EXPECT_TRUE(mrp.m_mapResPlan["NONE"].empty());
}

// Calendar days across a daylight-saving change: every date is entered once and a shift
// lasts its clock hours. Run with TZ set to a zone with daylight saving (QV_EXPECT_DST=1
// makes a zone without it a failure instead of a skip).
TEST(MrpCalendarDst, WorkingPeriodsAcrossTheChange) {
  struct tm jan = {}, jul = {};
  __time64_t tJan = LocalTime(2024, 1, 15, 12), tJul = LocalTime(2024, 7, 15, 12);
  _localtime64_s(&jan, &tJan);
  _localtime64_s(&jul, &tJul);
  bool bDst = jan.tm_isdst != jul.tm_isdst;
  const char* expect = getenv("QV_EXPECT_DST");
  if (!bDst) {
    if (expect && *expect == '1') FAIL() << "the time zone of this run has no daylight saving";
    GTEST_SKIP() << "needs a time zone with daylight saving";
  }
  CTempFolder root;
  CAppPathsScope appPaths(root.Path());
  // The Saturday of each change (2024/03/09 and 2024/11/02 in North America) and the next
  // night; in the southern half of the world the same weeks merely test ordinary days.
  struct Case {
    const char* start;
    const char* end;
    int saturday;  // day of month
    int month;
  };
  const Case cases[] = {{"2024/03/04 00:00:00", "2024/03/13 23:00:00", 9, 3},
                        {"2024/10/28 00:00:00", "2024/11/06 23:00:00", 2, 11}};
  for (const Case& c : cases) {
    CFakeHost h;
    SetMrpParams(h, c.start, c.start, c.end);
    AddShift(h, "D", "08:00", "17:00");
    AddShift(h, "W", "08:00", "08:00");
    AddShift(h, "N", "22:00", "06:00");
    AddResource(h, "DAY");
    AddResource(h, "WHOLE");
    AddResource(h, "NIGHT");
    AddBaseCal(h, "DAY", "D", "日", "土");
    AddBaseCal(h, "WHOLE", "W", "土", "土");
    AddBaseCal(h, "NIGHT", "N", "土", "土");
    {
      CVelkMrp mrp(h.Master(), h.Plan());
      ASSERT_EQ(mrp.PrepareCalendars(), 0);
    }
    std::vector<Period> day = WorkingPeriods(PlanEntries(h, "DAY"));
    EXPECT_EQ(day.size(), 10u) << "one period per date";
    for (const Period& p : day) {
      EXPECT_EQ(p.q, 1) << TimeText(p.s);
      EXPECT_EQ(p.e - p.s, 9 * 3600) << TimeText(p.s);
      struct tm tm = {};
      _localtime64_s(&tm, &p.s);
      EXPECT_EQ(tm.tm_hour, 8) << TimeText(p.s);
    }
    __time64_t sat8 = LocalTime(2024, c.month, c.saturday, 8);
    __time64_t sun8 = LocalTime(2024, c.month, c.saturday + 1, 8);
    std::vector<Period> whole = WorkingPeriods(PlanEntries(h, "WHOLE"));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].s, sat8);
    EXPECT_EQ(whole[0].e, sun8);  // 23 or 25 hours of clock time
    std::vector<Period> night = WorkingPeriods(PlanEntries(h, "NIGHT"));
    ASSERT_EQ(night.size(), 1u);
    EXPECT_EQ(night[0].s, LocalTime(2024, c.month, c.saturday, 22));
    EXPECT_EQ(night[0].e, LocalTime(2024, c.month, c.saturday + 1, 6));
    if (c.month == 3 && jan.tm_isdst == 0) {
      // Northern zones: the spring day is short, the autumn day long.
      EXPECT_EQ(whole[0].e - whole[0].s, 23 * 3600);
      EXPECT_EQ(night[0].e - night[0].s, 7 * 3600);
    } else if (jan.tm_isdst == 0) {
      EXPECT_EQ(whole[0].e - whole[0].s, 25 * 3600);
      EXPECT_EQ(night[0].e - night[0].s, 9 * 3600);
    }
  }
}

}  // namespace mrp_calendar_test
