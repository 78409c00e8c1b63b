// The working time the independent plan check rebuilds from the calendars, on the calendar
// rules' own examples: one job on one machine, judged in or out of working time.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>

#include "PlanCheck.h"

namespace {

// The array size is deduced from the field, so a long text is cut to fit with its terminating
// null, and passing a plain pointer does not compile.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  snprintf(field, N, "%s", text);
}

__time64_t At(const char* text) { return PlanCheckTime(text); }

// Machine M1 (type M, or F) making item I at one minute a piece in lot L, its calendar empty
// but for the two shifts DAY 08:00-17:00 and NIGHT 22:00-06:00 and whatever a case adds; the
// job's times and quantity are the case's.
PlanCheckInput OneJob(const char* start, const char* end, double qty, char type = 'M') {
  // Lot, job and assignment are made to agree with each other, so that the calendar a case adds
  // decides whether the plan check finds a problem.
  PlanCheckInput in;
  _resource r = {};
  Put(r.RESCODE, "M1");
  r.RESTYPE[0] = type;
  Put(r.CONSTRAINRESQTY, "Y");
  in.resources.push_back(r);
  _ability a = {};
  Put(a.ITEMCODE, "I");
  Put(a.RESCODE, "M1");
  // This combination number comes back as "+100" in RESERVE1 of the assigned row below, which ties
  // the assignment to this capability.
  a.RESCOMBI = 100;
  a.CAPACITY = 1;
  Put(a.UNIT, "M/");
  a.REQUESTQTY = 1;
  a.PRODUCTIONFACTOR = 100;
  in.abilities.push_back(a);
  // NIGHT ends at an earlier clock time than it starts, which means that it runs into the next
  // day.
  for (const char* s : {"DAY,08:00,17:00", "NIGHT,22:00,06:00"}) {
    _shifts sh = {};
    char code[16], from[8], to[8];
    // The widths are one less than the buffers, leaving room for the terminating null.
    sscanf(s, "%15[^,],%7[^,],%7s", code, from, to);
    Put(sh.SHIFTCODE, code);
    Put(sh.SHIFTSTARTTIME, from);
    Put(sh.SHIFTENDTIME, to);
    in.shifts.push_back(sh);
  }
  _lot l = {};
  Put(l.LOTCODE, "L");
  Put(l.ENABLEDLOT, "Y");
  Put(l.LOTTYPE, "F");
  l.QTY = qty;
  l.LOTSTARTDATETIME = At(start);
  l.LOTENDDATETIME = At(end);
  in.lots.push_back(l);
  _job j = {};
  Put(j.JOBCODE, "L:000:P:1:0000");
  Put(j.LOTCODE, "L");
  Put(j.ITEMCODE, "I");
  Put(j.ASSIGNFLAG, "1");
  j.QTY = qty;
  j.JOBSTART = At(start);
  j.JOBEND = At(end);
  // The time is in seconds: 120 pieces of one minute give 7200.
  j.PRODUCTTIME = static_cast<int>(qty * 60);
  in.jobs.push_back(j);
  _assignresource ar = {};
  Put(ar.JOBCODE, j.JOBCODE);
  Put(ar.RESCODE, "M1");
  ar.RESTYPE[0] = type;
  ar.RESQTY = 1;
  Put(ar.RESERVE1, "+100");
  in.assigned.push_back(ar);
  in.tPlanStart = At("2027/01/04 00:00:00");
  in.tPlanEnd = At("2027/01/31 00:00:00");
  return in;
}

// The weekday range may wrap round the weekend: from 金 to 月 covers Friday to Monday. The quantity
// is the rate of the period, which matters for type F.
void Weekly(PlanCheckInput& in, const char* shift, const char* from, const char* to, double qty = 1) {
  _basecalendar b = {};
  Put(b.RESCODE, "M1");
  Put(b.SHIFTCODE, shift);
  Put(b.STARTDAYOFWEEK, from);
  Put(b.ENDDAYOFWEEK, to);
  b.QTY = qty;
  in.baseCalendar.push_back(b);
}

// These rows are for resource "*" instead of M1, and the cases expect them to change M1's working
// time all the same. An empty shift with quantity 0 takes time away; a named shift with quantity 1
// gives it.
void Dated(PlanCheckInput& in, const char* start, const char* end, const char* shift, double qty) {
  _optioncalendar o = {};
  Put(o.RESCODE, "*");
  o.STARTDATETIME = At(start);
  o.ENDDATETIME = At(end);
  Put(o.SHIFTCODE, shift);
  o.QTY = qty;
  in.optionCalendar.push_back(o);
}

}  // namespace

TEST(PlanCheckCalendar, WorkingTimeFollowsTheCalendarRules) {
  // The pieces are also the working minutes needed between start and end. In the case across the
  // night, 16:00 to 17:00 gives 60 minutes and 08:00 to 09:00 the next morning another 60, which
  // makes the 120; the closed hours between do not count.
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    double qty;  // pieces of one minute
    std::function<void(PlanCheckInput&)> calendar;
    bool fits;
  };
  // 2027/01/04 is a Monday.
  const Case cases[] = {
      {"a day shift", "2027/01/04 09:00:00", "2027/01/04 11:00:00", 120, [](PlanCheckInput& in) { Weekly(in, "DAY", "月", "金"); },
       true},
      {"on a Saturday outside the pattern", "2027/01/09 09:00:00", "2027/01/09 11:00:00", 120,
       [](PlanCheckInput& in) { Weekly(in, "DAY", "月", "金"); }, false},
      {"across the night into the next day's shift", "2027/01/04 16:00:00", "2027/01/05 09:00:00", 120,
       [](PlanCheckInput& in) { Weekly(in, "DAY", "月", "金"); }, true},
      {"a night shift over midnight", "2027/01/04 23:00:00", "2027/01/05 01:00:00", 120,
       [](PlanCheckInput& in) { Weekly(in, "NIGHT", "月", "月"); }, true},
      {"a pattern from Friday to Monday covers Sunday", "2027/01/10 09:00:00", "2027/01/10 10:00:00", 60,
       [](PlanCheckInput& in) { Weekly(in, "DAY", "金", "月"); }, true},
      {"... but not Tuesday", "2027/01/05 09:00:00", "2027/01/05 10:00:00", 60,
       [](PlanCheckInput& in) { Weekly(in, "DAY", "金", "月"); }, false},
      {"a day separator moves an early shift to the next day", "2027/01/05 23:00:00", "2027/01/06 01:00:00", 120,
       [](PlanCheckInput& in) {
         Weekly(in, "NIGHT", "月", "月");
         // Monday's night shift starts at 22:00, before the separator, so it is laid on the
         // following calendar day: Tuesday 22:00 to Wednesday 06:00. That is why a job starting
         // Tuesday at 23:00 fits.
         in.params["KP_TIMEBKTDATESEP"] = "23:00:00";
       },
       true},
      {"a holiday without shift takes the day away", "2027/01/05 09:00:00", "2027/01/05 10:00:00", 60,
       [](PlanCheckInput& in) {
         Weekly(in, "DAY", "月", "金");
         Dated(in, "2027/01/05 00:00:00", "2027/01/06 00:00:00", "", 0);
       },
       false},
      {"a free afternoon takes only the afternoon", "2027/01/05 09:00:00", "2027/01/05 11:00:00", 120,
       [](PlanCheckInput& in) {
         Weekly(in, "DAY", "月", "金");
         Dated(in, "2027/01/05 12:00:00", "2027/01/05 17:00:00", "", 0);
       },
       true},
      {"a Saturday of overtime on the day shift", "2027/01/09 09:00:00", "2027/01/09 11:00:00", 120,
       [](PlanCheckInput& in) {
         Weekly(in, "DAY", "月", "金");
         // 9 January is outside the Monday to Friday pattern, so the working time on it comes from
         // this row alone.
         Dated(in, "2027/01/09 00:00:00", "2027/01/09 23:59:59", "DAY", 1);
       },
       true},
      {"a dated night shift replaces the day's pattern (mode 0)", "2027/01/05 09:00:00", "2027/01/05 10:00:00", 60,
       [](PlanCheckInput& in) {
         Weekly(in, "DAY", "月", "金");
         Dated(in, "2027/01/05 00:00:00", "2027/01/05 23:59:59", "NIGHT", 1);
       },
       false},
      {"... only its own shift in mode 1", "2027/01/05 09:00:00", "2027/01/05 10:00:00", 60,
       [](PlanCheckInput& in) {
         Weekly(in, "DAY", "月", "金");
         Dated(in, "2027/01/05 00:00:00", "2027/01/05 23:59:59", "NIGHT", 1);
         // The calendar is the same as in the case before. In mode 1 the dated NIGHT leaves the
         // weekly DAY standing, so the same job now fits.
         in.params["KP_OPTIONCALMODE"] = "1";
       },
       true},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh input, so calendar rows and parameters do not leak into the
    // next one.
    PlanCheckInput in = OneJob(c.start, c.end, c.qty);
    c.calendar(in);
    const std::string problems = PlanCheckText(PlanCheck(in));
    EXPECT_EQ(problems.empty(), c.fits) << c.name << "\n" << problems;
    if (!c.fits) {
      // A refused case must break the calendar rule and no other, or it would pass for the wrong
      // reason.
      EXPECT_EQ(PlanCheckRules(PlanCheck(in)), "calendar") << c.name;
    }
  }
}

// A machine of type F takes its job's amount (seconds x REQUESTQTY) at each working
// period's rate: an hour's job needing 2 in a period of rate 4 lasts half an hour.
TEST(PlanCheckCalendar, TypeFLaysTheAmountAtThePeriodsRate) {
  // 60 pieces are 3600 seconds, times 2 is an amount of 7200, and at rate 4 that takes 1800
  // seconds, so 09:30 is right. The end at 10:00 lies within the shift too but must be reported,
  // because the job's length no longer matches its amount.
  for (const char* end : {"2027/01/04 09:30:00", "2027/01/04 10:00:00"}) {
    PlanCheckInput in = OneJob("2027/01/04 09:00:00", end, 60, 'F');
    in.abilities[0].REQUESTQTY = 2;
    Weekly(in, "DAY", "月", "金", 4);
    const std::string problems = PlanCheckText(PlanCheck(in));
    EXPECT_EQ(problems.empty(), strcmp(end, "2027/01/04 09:30:00") == 0) << end << "\n" << problems;
  }
}
