// The independent plan check trusted on the sample factory's own plan: the plan of the lot
// pass passes it, and each way of spoiling that plan, or the data it was made from, is found
// and named by exactly the rule it breaks.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanSampleFixture.h"

namespace {

// N is deduced from the array itself, so the bound follows the field's own size. A text of N
// characters or more is cut to N - 1 and still ends in a null. A plain char pointer does not
// compile here.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  snprintf(field, N, "%s", text);
}

// The first job of an item in the plan.
_job* JobOf(PlanCheckInput& in, const char* item) {
  // The pointer leads into in.jobs, so adding or erasing jobs would invalidate it. The cases below
  // use it without a null test, so each item they name must have a job in the sample plan.
  for (_job& j : in.jobs)
    if (strcmp(j.ITEMCODE, item) == 0) return &j;
  return nullptr;
}

// Rows are taken in stored order: the first one with the job's code counts as its main resource,
// and later ones, such as a jig, are passed over.
_assignresource* MainRow(PlanCheckInput& in, const _job& j) {
  for (_assignresource& a : in.assigned)
    if (strcmp(a.JOBCODE, j.JOBCODE) == 0) return &a;
  return nullptr;
}

// A lot is identified by code and number together, since the code alone does not tell apart lots
// that differ only in number.
_lot* LotOf(PlanCheckInput& in, const _job& j) {
  for (_lot& l : in.lots)
    if (strcmp(l.LOTCODE, j.LOTCODE) == 0 && l.LOTNUMBER == j.LOTNUMBER) return &l;
  return nullptr;
}

const _resource* Resource(const PlanCheckInput& in, const char* code) {
  for (const _resource& r : in.resources)
    if (strcmp(r.RESCODE, code) == 0) return &r;
  return nullptr;
}

// Two jobs whose manufacturing overlaps on two machines of the same working pattern (both
// shifts on weekdays: the lathes, the machining centres, the press and the assembly cells);
// false when the plan has none.
bool OverlapOnTwoMachines(PlanCheckInput& in, _job** ppA, _job** ppB) {
  // A job without a main row or with an unknown resource answers false, which is what lets the
  // loop below dereference MainRow.
  auto weekdayShifts = [&](const _job& j) {
    const _assignresource* row = MainRow(in, j);
    const _resource* r = row ? Resource(in, row->RESCODE) : nullptr;
    if (r == nullptr || r->RESTYPE[0] != 'M') return false;
    for (const char* g : {"LATHE", "MC", "PRESS", "ASSY"})
      if (strcmp(r->RESGROUPCODE, g) == 0) return true;
    return false;
  };
  // The order of the conditions matters: weekdayShifts has to pass for both jobs before their rows
  // are dereferenced. The time comparison is strict, so a job ending at 10:00 and another starting
  // at 10:00 do not overlap.
  for (_job& a : in.jobs)
    for (_job& b : in.jobs)
      if (&a != &b && weekdayShifts(a) && weekdayShifts(b) && strcmp(MainRow(in, a)->RESCODE, MainRow(in, b)->RESCODE) != 0 &&
          a.JOBSTART < b.JOBEND && b.JOBSTART < a.JOBEND) {
        *ppA = &a, *ppB = &b;
        return true;
      }
  return false;
}

// Runs the planner with saving off, so the data source keeps its rows. A failed run is only
// recorded here, because a gtest ASSERT cannot be used in a function that returns a value; the
// caller stops on an empty job list.
PlanCheckInput LotPassPlan(const std::string& dsn) {
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bSave = false;
  QvPlanReport r;
  EXPECT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  return CheckInput(store);
}

}  // namespace

TEST(PlanCheck, EachSpoilingNamesItsRule) {
  REQUIRE_SAMPLE(dsn);
  const PlanCheckInput good = LotPassPlan(dsn);
  ASSERT_GT(good.jobs.size(), 0u);
  // The unspoilt plan must give no problem at all, or its own faults would turn up in every case's
  // rule list.
  ASSERT_EQ(PlanCheckText(PlanCheck(good)), "");

  struct Case {
    const char* name;
    std::function<void(PlanCheckInput&)> spoil;
    const char* rules;  // what the check must name, and nothing else
    const char* text;   // a piece of the report
  };
  // The time lines and the jobs must agree.
  const Case lines[] = {
      {"a job's time-line entries an hour after the job",
       [](PlanCheckInput& in) {
         // All entries of the job move by the same 3600 s while JOBSTART and JOBEND stay, so the
         // line disagrees with the job and not with itself.
         const _job* j = JobOf(in, "PT-SHAFT");
         for (_resourceplan& e : in.timelines)
           if (strcmp(e.JOBCODE, j->JOBCODE) == 0) e.RESDATETIME += 3600;
       },
       "timeline", "outside ["},
      {"an entry of the jig named for a job that does not hold it",
       [](PlanCheckInput& in) {
         // Only the first matching entry is renamed.
         for (_resourceplan& e : in.timelines)
           if (strcmp(e.RESCODE, "JIG1") == 0 && e.TYPE[0] != 'W') {
             snprintf(e.JOBCODE, sizeof e.JOBCODE, "%s", JobOf(in, "SA-GEAR")->JOBCODE);
             return;
           }
       },
       "timeline", "which does not hold [JIG1]"},
  };
  for (const Case& c : lines) {
    PlanCheckInput in = good;
    c.spoil(in);
    const std::vector<PlanProblem> problems = PlanCheck(in);
    // Compared for equality, so a second broken rule fails the case just as a missing one does.
    EXPECT_EQ(PlanCheckRules(problems), c.rules) << c.name << "\n" << PlanCheckText(problems);
    EXPECT_NE(PlanCheckText(problems).find(c.text), std::string::npos) << c.name << "\n" << PlanCheckText(problems);
  }

  const Case cases[] = {
      {"a job left unplaced",
       [](PlanCheckInput& in) { Put(JobOf(in, "PT-GEAR")->ASSIGNFLAG, "0"); }, "assigned", "is not placed"},
      {"an assembly without its jig",
       [](PlanCheckInput& in) {
         for (size_t i = 0; i < in.assigned.size(); i++)
           if (strcmp(in.assigned[i].RESCODE, "JIG1") == 0) {
             // Returns straight after the erase, so one assembly loses its jig and the loop does
             // not go on over shifted rows.
             in.assigned.erase(in.assigned.begin() + static_cast<long>(i));
             return;
           }
       },
       "resource", "sub-resources of combination 101, it needs one"},
      {"gears milled on the press",
       [](PlanCheckInput& in) { Put(MainRow(in, *JobOf(in, "PT-GEAR"))->RESCODE, "PR1"); }, "resource",
       "[PR1] cannot make [PT-GEAR]"},
      {"a manufacturing time that is not the capability's",
       [](PlanCheckInput& in) { JobOf(in, "PT-SHAFT")->PRODUCTTIME += 60; }, "duration", "the capability gives"},
      {"a holiday on the lathes the plan did not know of",
       [](PlanCheckInput& in) {
         _optioncalendar o = {};
         // LATHE is a resource group, the same code OverlapOnTwoMachines compares with
         // RESGROUPCODE, so one row closes the lathes for the day.
         Put(o.RESCODE, "LATHE");
         o.STARTDATETIME = PlanCheckTime("2027/01/04 00:00:00");
         o.ENDDATETIME = PlanCheckTime("2027/01/05 00:00:00");
         in.optionCalendar.push_back(o);
       },
       "calendar", "outside working time"},
      {"a planning period ending before the last job",
       [](PlanCheckInput& in) { in.tPlanEnd = PlanCheckTime("2027/01/20 00:00:00"); }, "period",
       "lies outside the planning period"},
      {"a machine able to make a second item, given it while it makes another",
       [](PlanCheckInput& in) {
         // Job b moves onto a's machine while a runs. Because both machines share a working
         // pattern and the target is given b's capability first, the calendar, resource and
         // duration rules still hold and only capacity breaks.
         _job *a = nullptr, *b = nullptr;
         ASSERT_TRUE(OverlapOnTwoMachines(in, &a, &b)) << "the sample plan runs two such machines at once somewhere";
         const char* target = MainRow(in, *a)->RESCODE;
         // Loops over a copy, because push_back on in.abilities may reallocate it and invalidate
         // the iteration.
         for (const _ability& ab : std::vector<_ability>(in.abilities))
           if (strcmp(ab.ITEMCODE, b->ITEMCODE) == 0 && ab.RESCOMBI == 100) {
             _ability same = ab;  // the same rate: the job's time stays what it is
             Put(same.RESCODE, target);
             in.abilities.push_back(same);
           }
         Put(MainRow(in, *b)->RESCODE, target);
       },
       "capacity", "overlap on"},
      {"a ten-hour wait after pressing that painting does not keep",
       [](PlanCheckInput& in) {
         // The plan stays as made and only the structure changes: 10 hours x 3600 = 36000 s, the
         // wait the report must quote.
         for (_composition& c : in.compositions)
           if (strcmp(c.OUTITEMCODE, "PT-CASE-P") == 0 && strcmp(c.INITEMCODE, "PT-CASE-S") == 0) {
             Put(c.OVERLAPMODE, "E");
             c.OVERLAPTIME = 10;  // hours (KP_WAITTIMEUNIT 0)
           }
       },
       "order", "wait 36000 s"},
      {"a job feeding a job that is not there",
       [](PlanCheckInput& in) { Put(JobOf(in, "PT-SHAFT")->PARENTJOBCODE, "SO-0101:000:NOSUCH:9:0000"); }, "order",
       "which is no job"},
      {"a lot quantity its jobs do not make",
       [](PlanCheckInput& in) { LotOf(in, *JobOf(in, "FG-A"))->QTY += 1; }, "quantity", "the lot needs 21"},
      {"a structure needing three gears a gear set, planned with two",
       [](PlanCheckInput& in) {
         for (_composition& c : in.compositions)
           if (strcmp(c.OUTITEMCODE, "SA-GEAR") == 0 && strcmp(c.INITEMCODE, "PT-GEAR") == 0) c.REQUIREDVALUE = 3;
       },
       "quantity", "(PT-GEAR) make"},
      {"a lot end that is not its last job's",
       [](PlanCheckInput& in) { LotOf(in, *JobOf(in, "FG-C"))->LOTENDDATETIME += 60; }, "lot", "its jobs span"},
      {"a forward lot starting before its earliest start",
       [](PlanCheckInput& in) {
         for (_lot& l : in.lots)
           if (l.LOTTYPE[0] == 'F') {
             // Moves the bound instead of the jobs: the lot now starts 3600 s before its SST,
             // while its times still span its jobs.
             l.SST = l.LOTSTARTDATETIME + 3600;
             return;
           }
       },
       "lot", "before its earliest start"},
  };
  for (const Case& c : cases) {
    // The time lines left out: a spoilt job row would break their agreement as well.
    PlanCheckInput in = good;
    in.timelines.clear();
    // Each case spoils its own fresh copy, so cases neither add up nor depend on their order.
    c.spoil(in);
    const std::vector<PlanProblem> problems = PlanCheck(in);
    EXPECT_EQ(PlanCheckRules(problems), c.rules) << c.name << "\n" << PlanCheckText(problems);
    EXPECT_NE(PlanCheckText(problems).find(c.text), std::string::npos) << c.name << "\n" << PlanCheckText(problems);
  }
}
