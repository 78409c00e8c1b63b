// The working-period edits of a time line: cutting a window out of the working time, joining
// periods that touch with equal rates, adding a shift's period and the weekday names.
#include <sstream>
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "MrpFixture.h"

namespace {
struct EditPeriods : SchedFixture {
  CTimeline* Line(const char* text) {
    AddResource("R1");
    TlAddToHost(host, "R1", text);
    Index();
    plan.LoadResourcePlans();
    return plan.FindTimeline("R1");
  }
  // The working periods as "hh:mm-hh:mm cN" items, and the line's invariants.
  static std::string Periods(const CTimeline& line) {
    std::ostringstream out;
    for (const CTimelineEntry* e : line) {
      if (e->rec.TYPE[0] != 'W') continue;
      long long m = (e->rec.RESDATETIME - TL_T0) / 60;
      char t[16];
      snprintf(t, sizeof t, "%02lld:%02lld", m / 60, m % 60);
      if (e->rec.STATUS[0] == 'S')
        out << t << "-";
      else
        out << t << " c" << -e->rec.RESQTY << ";";
    }
    std::string err = TlCheck(line, false);
    return out.str() + (err.empty() ? "" : " !" + err);
  }
};
}  // namespace

TEST_F(EditPeriods, Cut) {
  struct Case {
    const char* what;
    const char* line;
    const char* from;
    const char* to;
    const char* after;
  } cases[] = {
      {"inside one period", "W 08:00-17:00 c2", "10:00", "12:00", "08:00-10:00 c2;12:00-17:00 c2;"},
      {"over whole periods and the crossing ones", "W 06:00-08:00;W 09:00-10:00;W 11:00-12:00 c3;W 13:00-15:00",
       "07:00", "14:00", "06:00-07:00 c1;14:00-15:00 c1;"},
      {"in non-working time", "W 08:00-10:00;W 12:00-14:00", "10:00", "12:00", "08:00-10:00 c1;12:00-14:00 c1;"},
      {"up to a period's end", "W 08:00-10:00;W 12:00-14:00", "09:00", "10:00", "08:00-09:00 c1;12:00-14:00 c1;"},
      {"from a period's start", "W 08:00-10:00;W 12:00-14:00", "12:00", "13:00", "08:00-10:00 c1;13:00-14:00 c1;"},
  };
  for (const Case& c : cases) {
    host.Slot<_resourceplan>().nCount = 0;
    CTimeline* line = Line(c.line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(plan.CutWorkingPeriods(line, TlTime(c.from), TlTime(c.to), "R1"), 0);
    EXPECT_EQ(Periods(*line), c.after) << c.what;
    plan.ClearResourcePlans();
  }
}

// Cutting and adding the same period back, then merging, leaves one period again.
TEST_F(EditPeriods, CutAddBackAndMerge) {
  CTimeline* line = Line("W 08:00-17:00 c2");
  plan.CutWorkingPeriods(line, TlTime("10:00"), TlTime("12:00"), "R1");
  plan.AddWorkingPeriod(TlTime("10:00"), TlTime("12:00"), "R1", 2);
  EXPECT_EQ(Periods(*line), "08:00-10:00 c2;10:00-12:00 c2;12:00-17:00 c2;");
  plan.MergeWorkingPeriods(line, TlTime("12:00"));
  EXPECT_EQ(Periods(*line), "08:00-17:00 c2;");
  // Different rates stay apart.
  plan.CutWorkingPeriods(line, TlTime("10:00"), TlTime("12:00"), "R1");
  plan.AddWorkingPeriod(TlTime("10:00"), TlTime("12:00"), "R1", 1);
  plan.MergeWorkingPeriods(line, TlTime("17:00"));
  EXPECT_EQ(Periods(*line), "08:00-10:00 c2;10:00-12:00 c1;12:00-17:00 c2;");
}

TEST_F(EditPeriods, ShiftPeriods) {
  CTimeline* line = Line("W 00:00-01:00");
  const __time64_t day = LocalTime(2027, 1, 4);
  struct Case {
    const char* what;
    const char* start;
    const char* end;
    long long dayChange, windowEndHours;
    long long fromHours, toHours;  // the period added, from the day's midnight; 0 0 none
  } cases[] = {
      {"a day shift", "08:00", "17:00", 0, 48, 8, 17},
      {"over midnight", "22:00", "06:00", 0, 48, 22, 30},
      {"before the day change: the next day", "02:00", "04:00", 3 * 3600, 48, 26, 28},
      {"ends after the window", "20:00", "23:00", 0, 22, 0, 0},
  };
  for (const Case& c : cases) {
    _shifts s = {};
    FH_SET(s.SHIFTSTARTTIME, c.start);
    FH_SET(s.SHIFTENDTIME, c.end);
    const bool bAdded = c.toHours != 0;
    EXPECT_EQ(plan.AddShiftPeriod(&s, day, "R1", day, day + c.windowEndHours * 3600, c.dayChange, 1.5), bAdded ? 1 : 0)
        << c.what;
    if (!bAdded) continue;
    int found = 0;
    for (const CTimelineEntry* e : *line)
      if (e->rec.TYPE[0] == 'W' &&
          ((e->rec.STATUS[0] == 'S' && e->rec.RESDATETIME == day + c.fromHours * 3600 && e->rec.RESQTY == 1.5) ||
           (e->rec.STATUS[0] == 'E' && e->rec.RESDATETIME == day + c.toHours * 3600 && e->rec.RESQTY == -1.5)))
        found++;
    EXPECT_EQ(found, 2) << c.what;
  }
  EXPECT_EQ(plan.WeekdayNumber(MessageText(IDS_VELK_WEEKDAY_SUN).c_str()), 1);
  EXPECT_EQ(plan.WeekdayNumber(MessageText(IDS_VELK_WEEKDAY_SAT).c_str()), 7);
  EXPECT_EQ(plan.WeekdayNumber("x"), 0);
}
