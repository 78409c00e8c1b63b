// Placing one candidate on its main resource by the resource's type, end to end over time
// lines built from text: machines forward and at the step limit, rate-loaded resources whose
// job lengths follow the rates, shared resources of two capacities, unconstrained placement,
// placement at given pieces (a pile-up answers 1) and fixed jobs from their recorded times.
// Every test runs the time-line invariant checker over the lines after each placement.
#include <time.h>
#include <memory>
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "VelkResWeight.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched4_place_test {

namespace {
std::string Clock(__time64_t t) {
  long long s = t - TL_T0;
  char buf[32];
  sprintf(buf, s % 60 ? "%02lld:%02lld:%02lld" : "%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

// Pieces as "hh:mm-hh:mm,hh:mm-hh:mm".
std::string Pieces(const CBoundList& b) {
  std::string out;
  for (int i = 0; i + 1 < b.n; i += 2) out += (i ? "," : "") + Clock(b.t[i]) + "-" + Clock(b.t[i + 1]);
  return out;
}

struct Sched4Place : SchedFixture {
  _lot* lot = nullptr;
  std::vector<std::unique_ptr<CJobWork> > works;

  // One item "I" made on the resources given at 60 pieces an hour (a quantity is minutes),
  // lot L1 forward, jobs J1.. with the quantities given, the lines from text.
  void Build(const std::vector<std::pair<std::string, std::string> >& resources,
             const std::vector<std::pair<std::string, std::string> >& lines, const std::vector<double>& qtys) {
    AddItem("I");
    for (auto& r : resources) {
      AddResource(r.first.c_str(), r.second.c_str());
      _ability* a = AddAbility("I", r.first.c_str(), 100, "P/H", 60);
      a->REQUESTQTY = r.second == "E" || r.second == "P" || r.second == "R" ? 3 : 1;
    }
    _lot l = {};
    FH_SET(l.LOTCODE, "L1");
    l.LOTNUMBER = 1;
    l.QTY = 1;
    FH_SET(l.LOTTYPE, "F");
    FH_SET(l.ENABLEDLOT, "Y");
    l.EST = TL_T0 + 100000 * 3600LL;
    host.Add(l);
    for (size_t i = 0; i < qtys.size(); i++) AddJob(("J" + std::to_string(i + 1)).c_str(), "I", qtys[i]);
    for (auto& l2 : lines) TlAddToHost(host, l2.first.c_str(), l2.second.c_str());
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    lot = host.Rows<_lot>();
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
    plan.m_nRunMode = VELK_MODE_FINITE;
  }
  // A filled work area of a job on a resource, as a pass prepares it.
  CJobWork& Work(const char* job, const char* res) {
    works.emplace_back(new CJobWork);
    CJobWork& w = *works.back();
    w.m_pJob = plan.FindJob(job);
    w.m_pLot = lot;
    w.m_pResource = plan.FindResource(res);
    w.m_pAbility = plan.FindAbility("I", res, 100);
    w.m_nTolerance = plan.GetInterruptTolerance(w.m_pResource);
    _assignresource r = {};
    FH_SET(r.JOBCODE, job);
    FH_SET(r.RESCODE, res);
    FH_SET(r.RESTYPE, w.m_pResource->RESTYPE);
    FH_SET(r.CONSTRAINRESQTY, "Y");
    FH_SET(r.RESERVE1, "+100");
    char type = w.m_pResource->RESTYPE[0];
    r.RESQTY = type == 'F' ? 999999.9 : type == 'R' ? w.m_pAbility->REQUESTQTY * w.m_pJob->QTY : w.m_pAbility->REQUESTQTY;
    w.m_assign.push_back(r);
    w.m_nSubRes = 0;
    CWaitTime& wt = plan.m_waitTime;
    wt.m_pLot = lot;
    wt.m_pJob = w.m_pJob;
    wt.m_pResource = w.m_pResource;
    return w;
  }
  int Place(CJobWork& w) {
    switch (w.m_pResource->RESTYPE[0]) {
      case 'M': return plan.PlaceOnTypeM(nullptr, &w, lot);
      case 'F': return plan.PlaceOnTypeF(nullptr, &w, lot);
      default: return plan.PlaceOnTypeEPR(nullptr, &w, lot);
    }
  }
  std::string Check(const char* res, bool bConstrained = true) {
    const CTimeline* line = plan.FindTimeline(res);
    return line ? TlCheck(*line, bConstrained) : "no line";
  }
};

std::string LocalText(__time64_t t) {
  struct tm tmv = {};
  _localtime64_s(&tmv, &t);
  char buf[32];
  strftime(buf, sizeof buf, "%m/%d %H:%M:%S", &tmv);
  return buf;
}
}  // namespace

// ---- machines ------------------------------------------------------------------------------

TEST_F(Sched4Place, MachineTakesTheFirstGapThatHoldsTheJob) {
  Build({{"M1", "M"}}, {{"M1", "W 08:00-12:00; M X1 09:00-10:00; M X2 11:00-11:30"}}, {60, 61, 30, 300});
  CJobWork& w1 = Work("J1", "M1");
  ASSERT_EQ(Place(w1), 0);
  EXPECT_EQ(Pieces(w1.m_mfg), "08:00-09:00");
  EXPECT_EQ(w1.m_nProductTime, 3600);
  EXPECT_EQ(w1.m_pJob->PRODUCTTIME, 3600);
  // One minute longer than the gap: on to the gap after X1, which holds 60 minutes only, and
  // then past X2 where 30 minutes remain: nothing fits before the line ends.
  CJobWork& w2 = Work("J2", "M1");
  EXPECT_EQ(Place(w2), -1);
  CJobWork& w3 = Work("J3", "M1");
  ASSERT_EQ(Place(w3), 0);
  EXPECT_EQ(Pieces(w3.m_mfg), "08:00-08:30");
  // A job longer than the planning period is refused before any search.
  plan.m_pParam->m_tPeriodEnd = TlTime("04:00");
  CJobWork& w4 = Work("J4", "M1");
  EXPECT_EQ(Place(w4), -1);
  EXPECT_EQ(Check("M1"), "");
}

TEST_F(Sched4Place, MachineStepLimitTracesItsLastStepsAndReportsEveryRow) {
  // One-hour periods with one-hour breaks and a tolerance of one second: a two-hour job is
  // always interrupted too long, so every step moves it one period on.
  std::string text;
  for (int h = 0; h < 2 * 1100; h += 2) text += "W " + std::to_string(h) + ":00-" + std::to_string(h + 1) + ":00;";
  Build({{"M1", "M"}}, {{"M1", text}}, {120, 1});
  plan.m_pParam->m_tPeriodEnd = TlTime("3000:00");
  CJobWork& w = Work("J1", "M1");
  w.m_nTolerance = 1;
  EXPECT_EQ(Place(w), -1);
  // Two jobs: 2 x 3 + 1024 = 1030 steps; steps 1026 to 1030 leave their position.
  // Each line is the run's label, " : " and the text.
  std::vector<std::string> lines;
  for (const std::string& l : LogBodies()) lines.push_back(l.substr(l.find(" : ") + 3));
  std::vector<std::string> traces;
  for (const std::string& l : lines)
    if (l.find("Max") == 0) traces.push_back(l);
  ASSERT_EQ(traces.size(), 5u);
  for (int k = 0; k < 5; k++) {
    __time64_t S = TL_T0 + (long long)(1025 + k) * 2 * 3600;  // step n starts at period n - 1
    EXPECT_EQ(traces[(size_t)k], "Max近し [" + LocalText(S) + "]") << k;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "SYSTEM ERROR(1018) [J1][M1][1031]");
  EXPECT_EQ(lines.back(), "          [M1][100]");
  EXPECT_EQ(Check("M1"), "");
}

TEST_F(Sched4Place, MachineBackwardEndsAsLateAsTheGapsAllow) {
  Build({{"M1", "M"}}, {{"M1", "W 08:00-12:00; M X1 10:00-11:00"}}, {60, 90});
  FH_SET(lot->LOTTYPE, "B");
  CJobWork& a = Work("J1", "M1");
  ASSERT_EQ(Place(a), 0);
  EXPECT_EQ(Pieces(a.m_mfg), "11:00-12:00");
  // Too long for the gap after X1: it ends where X1 starts.
  CJobWork& b = Work("J2", "M1");
  ASSERT_EQ(Place(b), 0);
  EXPECT_EQ(Pieces(b.m_mfg), "08:30-10:00");
  // Before the lot's earliest start nothing is allowed.
  lot->SST = TlTime("09:00");
  CJobWork& c = Work("J2", "M1");
  EXPECT_EQ(Place(c), -2);
  EXPECT_EQ(Check("M1"), "");
}

// Item changes on M1 ask for a post set-up of 600 seconds and a pre set-up of 1,200.
struct Sched4PlaceSetup : Sched4Place {
  void Build(const char* line, double qty) {
    host.SetParam("KP_DANTIMEUNIT", "2");
    host.SetParam("KP_STFINDAN", "0");
    AddItem("I2");
    _dandori d = {};
    FH_SET(d.RESCODE, "M1");
    FH_SET(d.KIND, "I");
    FH_SET(d.PREVCODE, "*");
    FH_SET(d.NEXTCODE, "*");
    d.BTIME = 600;
    d.FTIME = 1200;
    FH_SET(d.DANDORICODE, "s");
    FH_SET(d.BDANDORICODE, "bs");
    host.Add(d);
    Sched4Place::Build({{"M1", "M"}}, {{"M1", line}}, {qty});
    _job* x1 = plan.FindJob("X1");
    FH_SET(x1->ITEMCODE, "I2");
    const CTimeline* l = plan.FindTimeline("M1");
    for (const CTimelineEntry* e : *l)
      if (std::string(e->rec.JOBCODE) == "X1" && e->rec.TYPE[0] == 'M') {
        if (e->rec.STATUS[0] == 'S') x1->JOBSTART = e->rec.RESDATETIME;
        if (e->rec.STATUS[0] == 'E') x1->JOBEND = e->rec.RESDATETIME;
      }
    AddAssign("X1", "M1", "M", "+100");
    AddAbility("I2", "M1", 100, "P/H", 60);
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    lot = host.Rows<_lot>();
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
  }
};

TEST_F(Sched4PlaceSetup, MissingPreSetupRoomShiftsTheJob) {
  // After X1 the gap starts at 09:00: X1's new post set-up and the job's own pre set-up need
  // 1,800 seconds before the job, so it moves on by them.
  Build("W 08:00-12:00; M X1 08:00-09:00", 60);
  CJobWork& w = Work("J1", "M1");
  ASSERT_EQ(Place(w), 0);
  EXPECT_EQ(Pieces(w.m_mfg), "09:30-10:30");
  EXPECT_EQ(w.m_pPrevJob, plan.FindJob("X1"));
  EXPECT_EQ(w.m_nPrevPostTime, 600);
  EXPECT_EQ(Pieces(w.m_prevPost), "09:00-09:10");
  EXPECT_EQ(w.m_nPreTime, 1200);
  EXPECT_EQ(Pieces(w.m_pre), "09:10-09:30");
  ASSERT_EQ(plan.CommitJobAssignment(&w, 0), 0);
  EXPECT_EQ(plan.FindJob("X1")->INTBTIME, 600);
  EXPECT_EQ(Check("M1"), "");
}

TEST_F(Sched4PlaceSetup, NextJobsNewPreSetupMustFitInTheGap) {
  struct Case {
    double qty;
    int result;
    const char* pieces;
  } cases[] = {
      {120, 0, "08:00-10:00"},  // 7,200 + 600 + 1,200 seconds fill the gap to X1 exactly
      {121, -1, ""},            // one minute more: X1's pre set-up no longer fits; nothing later does
  };
  Build("W 08:00-12:00; M X1 10:30-11:30", 0);
  for (const Case& c : cases) {
    CJobWork& w = Work("J1", "M1");
    w.m_pJob->QTY = c.qty;
    EXPECT_EQ(Place(w), c.result) << c.qty;
    if (c.result != 0) continue;
    EXPECT_EQ(Pieces(w.m_mfg), c.pieces);
    EXPECT_EQ(Pieces(w.m_post), "10:00-10:10");
    EXPECT_EQ(w.m_pNextJob, plan.FindJob("X1"));
    EXPECT_EQ(Pieces(w.m_nextPre), "10:10-10:30");
  }
  EXPECT_EQ(Check("M1"), "");
}

TEST_F(Sched4Place, EveryRoutineStopsAtItsStepLimitWithItsOwnLine) {
  // As above: every step finds the job interrupted too long and moves it one period on. One
  // job: 1 x 3 + 1024 steps constrained, 1 + 1024 unconstrained.
  std::string text, shared;
  for (int h = 0; h < 2 * 1100; h += 2) {
    std::string period = "W " + std::to_string(h) + ":00-" + std::to_string(h + 1) + ":00";
    text += period + ";";
    shared += period + " c5;";
  }
  Build({{"M1", "M"}, {"E1", "E"}, {"F1", "F"}}, {{"M1", text}, {"E1", shared}, {"F1", text}}, {120});
  plan.m_pParam->m_tPeriodEnd = TlTime("3000:00");
  struct Case {
    const char* res;
    int routine;  // 0 constrained by type, 1 unconstrained, 2 unconstrained rate-loaded
    const char* line;
  } cases[] = {
      {"M1", 0, "SYSTEM ERROR(1018) [J1][M1][1028]"},
      {"E1", 0, "SYSTEM ERROR(1016) [J1][E1]【1028】"},
      {"F1", 0, "SYSTEM ERROR(1013) [J1][F1]【1028】"},
      {"M1", 1, "SYSTEM ERROR(1024) [1026][J1][M1]"},
      {"F1", 2, "SYSTEM ERROR(1025) [1026][J1][F1]"},
  };
  for (const Case& c : cases) {
    CJobWork& w = Work("J1", c.res);
    w.m_nTolerance = 1;
    int r = c.routine == 0 ? Place(w)
            : c.routine == 1 ? plan.PlaceUnconstrained(nullptr, &w, lot)
                             : plan.PlaceUnconstrainedTypeF(nullptr, &w, lot);
    EXPECT_EQ(r, -1) << c.line;
    EXPECT_TRUE(LogHas(c.line)) << c.line;
    EXPECT_EQ(Check(c.res), "") << c.res;
  }
}

TEST_F(Sched4Place, CutDownJobRegainsWhatTheGapGivesBack) {
  // Cut to half first; the job then grows back by what fits before the next job, at most to
  // its full time.
  host.SetParam("KP_CUTDOWN", "1");
  host.SetParam("KP_CUTDOWNMAXTIMESPAN", "50");
  Build({{"M1", "M"}, {"M2", "M"}}, {{"M1", "W 08:00-12:00; M X1 08:45-12:00"}, {"M2", "W 08:00-12:00"}}, {60, 60});
  plan.FindJob("X1")->JOBSTART = TlTime("08:45");
  plan.FindJob("X1")->JOBEND = TlTime("12:00");
  CJobWork& shortened = Work("J1", "M1");
  ASSERT_EQ(Place(shortened), 0);
  EXPECT_EQ(shortened.m_nFullTime, 3600);
  EXPECT_EQ(Pieces(shortened.m_mfg), "08:00-08:45");
  EXPECT_EQ(shortened.m_nProductTime, 2700);
  CJobWork& full = Work("J2", "M2");
  ASSERT_EQ(Place(full), 0);
  EXPECT_EQ(Pieces(full.m_mfg), "08:00-09:00");
  EXPECT_EQ(full.m_nProductTime, 3600);
  // A resource whose RESERVE4 starts with "0" is never cut down.
  FH_SET(plan.FindResource("M1")->RESERVE4, "0");
  CJobWork& whole = Work("J1", "M1");
  EXPECT_EQ(Place(whole), -1);
  EXPECT_EQ(whole.m_nFullTime, 0);
  EXPECT_EQ(Check("M1"), "");
  EXPECT_EQ(Check("M2"), "");
}

// ---- rate-loaded resources ---------------------------------------------------------------

TEST_F(Sched4Place, RateLoadedJobLengthFollowsTheRates) {
  Build({{"F1", "F"}, {"F2", "F"}}, {{"F1", "W 08:00-09:00 c1; W 10:00-14:00 c0.5"}, {"F2", "W 08:00-14:00 c1"}},
        {90, 90});
  CJobWork& half = Work("J1", "F1");
  ASSERT_EQ(Place(half), 0);
  // 5,400 at rate 1 for an hour (3,600), the rest at half rate: another hour.
  EXPECT_EQ(Pieces(half.m_mfg), "08:00-09:00,10:00-11:00");
  EXPECT_EQ(half.m_nProductTime, 7200);
  EXPECT_DOUBLE_EQ(half.m_dAmount, 5400);
  CJobWork& full = Work("J2", "F2");
  ASSERT_EQ(Place(full), 0);
  EXPECT_EQ(Pieces(full.m_mfg), "08:00-09:30");
  EXPECT_EQ(full.m_nProductTime, 5400);
  EXPECT_EQ(Check("F1"), "");
  EXPECT_EQ(Check("F2"), "");
}

// ---- shared resources --------------------------------------------------------------------

TEST_F(Sched4Place, SharedResourceOverlapsOnlyWithinItsCapacity) {
  // Two jobs of quantity 3 (REQUESTQTY 3): capacity 5 puts the second after the first,
  // capacity 6 starts them together. E and P place alike.
  struct Case {
    const char* res;
    const char* type;
    const char* line;
    const char* second;
  } cases[] = {
      {"E5", "E", "W 08:00-12:00 c5", "09:00-10:00"},
      {"E6", "E", "W 08:00-12:00 c6", "08:00-09:00"},
      {"P5", "P", "W 08:00-12:00 c5", "09:00-10:00"},
      {"P6", "P", "W 08:00-12:00 c6", "08:00-09:00"},
  };
  std::vector<std::pair<std::string, std::string> > res, lines;
  for (const Case& c : cases) {
    res.push_back({c.res, c.type});
    lines.push_back({c.res, c.line});
  }
  Build(res, lines, {60, 60, 60, 60, 60, 60, 60, 60});
  int k = 1;
  for (const Case& c : cases) {
    CJobWork& a = Work(("J" + std::to_string(k++)).c_str(), c.res);
    ASSERT_EQ(Place(a), 0) << c.res;
    EXPECT_EQ(Pieces(a.m_mfg), "08:00-09:00") << c.res;
    ASSERT_EQ(plan.CommitJobAssignment(&a, 0), 0);
    EXPECT_EQ(Check(c.res), "") << c.res;
    CJobWork& b = Work(("J" + std::to_string(k++)).c_str(), c.res);
    ASSERT_EQ(Place(b), 0) << c.res;
    EXPECT_EQ(Pieces(b.m_mfg), c.second) << c.res;
    EXPECT_EQ(b.m_pPrevJob, nullptr) << c.res;  // no set-ups of neighbours on a shared resource
    ASSERT_EQ(plan.CommitJobAssignment(&b, 0), 0);
    EXPECT_EQ(Check(c.res), "") << c.res;
    if (std::string(c.second) == "08:00-09:00") {
      EXPECT_EQ(a.m_pJob->JOBSTART, b.m_pJob->JOBSTART) << c.res;
    }
  }
}

// ---- unconstrained -----------------------------------------------------------------------

TEST_F(Sched4Place, UnconstrainedJobsWithTheSameEarliestStartStartTogether) {
  Build({{"M1", "M"}}, {{"M1", "W 08:00-12:00"}}, {60, 30});
  plan.m_nRunMode = VELK_MODE_INFINITE;
  lot->SST = TlTime("09:00");
  CJobWork& a = Work("J1", "M1");
  ASSERT_EQ(plan.PlaceUnconstrained(nullptr, &a, lot), 0);
  EXPECT_EQ(Pieces(a.m_mfg), "09:00-10:00");
  ASSERT_EQ(plan.CommitJobAssignment(&a, 0), 0);
  EXPECT_EQ(Check("M1", false), "");
  CJobWork& b = Work("J2", "M1");
  ASSERT_EQ(plan.PlaceUnconstrained(nullptr, &b, lot), 0);
  EXPECT_EQ(Pieces(b.m_mfg), "09:00-09:30");
  EXPECT_EQ(b.m_pPrevJob, nullptr);
  ASSERT_EQ(plan.CommitJobAssignment(&b, 0), 0);
  EXPECT_EQ(Check("M1", false), "");
  // Backward, the job ends at the last working time before the period's end.
  FH_SET(lot->LOTTYPE, "B");
  CJobWork& c = Work("J2", "M1");
  ASSERT_EQ(plan.PlaceUnconstrained(nullptr, &c, lot), 0);
  EXPECT_EQ(Pieces(c.m_mfg), "11:30-12:00");
}

// ---- at given pieces ---------------------------------------------------------------------

TEST_F(Sched4Place, PlacementAtGivenPiecesPilesUpWhereTheMachineIsTaken) {
  Build({{"M1", "M"}}, {{"M1", "W 08:00-12:00; M X1 09:00-10:00"}}, {60, 60, 60});
  struct Case {
    const char* job;
    int mode;
    const char* from;
    const char* to;
    int result;
  } cases[] = {
      {"J1", 0, "09:30", "10:30", 1},  // over X1: placed, overloaded
      {"J2", 1, "10:30", "11:30", 1},  // the infinite-loading kind never tests capacity
      {"J3", 0, "12:30", "13:30", -1}, // outside working time
  };
  for (const Case& c : cases) {
    CJobWork& w = Work(c.job, "M1");
    w.m_mfg.t[0] = TlTime(c.from);
    w.m_mfg.t[1] = TlTime(c.to);
    w.m_mfg.n = 2;
    w.m_nProductTime = 3600;
    EXPECT_EQ(plan.PlaceJobAt(c.mode, &w, 0), c.result) << c.job;
    EXPECT_EQ(Check("M1", false), "") << c.job;
  }
  EXPECT_EQ(plan.FindJob("J1")->JOBSTART, TlTime("09:30"));
  // Testing only answers the outcome and leaves the lines alone.
  size_t before = plan.FindTimeline("M1")->size();
  CJobWork& t = Work("J3", "M1");
  t.m_mfg.t[0] = TlTime("09:00");
  t.m_mfg.t[1] = TlTime("09:10");
  t.m_mfg.n = 2;
  EXPECT_EQ(plan.PlaceJobAt(0, &t, 1), 1);
  EXPECT_EQ(plan.FindTimeline("M1")->size(), before);
}

// ---- fixed jobs ----------------------------------------------------------------------------

TEST_F(Sched4Place, FixedJobsAreLaidOnTheirRecordedTimes) {
  Build({{"M1", "M"}}, {{"M1", "W 08:00-12:00; W 13:00-17:00"}}, {60, 60, 60, 120});
  AddAssign("J1", "M1", "M", "+100");
  AddAssign("J2", "M1", "M", "+100");
  AddAssign("J3", "NOLINE", "M", "+100");
  AddAssign("J4", "M1", "M", "+100");
  _result r = {};
  FH_SET(r.JOBCODE, "J4");
  r.RESULTQTY = 60;  // half of 120 produced before the period starts
  host.Add(r);
  host.SetParam("KP_FAILFIXEDJOBMSG", "1");
  Index();
  plan.ClearResourcePlans();
  plan.LoadResourcePlans();
  plan.m_pParam->m_tPeriodStart = TlTime("09:00");
  plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
  struct Case {
    const char* job;
    const char* start;
    const char* end;
    int result;
    const char* pieces;
  } cases[] = {
      {"J1", "11:30", "13:30", 0, "11:30-12:00,13:00-13:30"},  // 3,600 working seconds exactly
      {"J2", "11:30", "12:30", -1, ""},                        // ends inside the break
      {"J3", "09:00", "10:00", -1, ""},                        // its resource has no time line
      {"J4", "08:00", "", 0, "08:00-10:00"},                   // half left from the period start
  };
  for (const Case& c : cases) {
    _job* j = plan.FindJob(c.job);
    ASSERT_NE(j, nullptr);
    FH_SET(j->FIXEDFLAG, "6");
    j->JOBSTART = TlTime(c.start);
    j->JOBEND = c.end[0] ? TlTime(c.end) : 0;
    EXPECT_EQ(plan.PlaceFixedJobs(j, 0), c.result) << c.job;
    if (c.result == 0) {
      EXPECT_EQ(Clock(j->JOBSTART) + "-" + Clock(j->JOBEND), std::string(c.pieces).substr(0, 5) + "-" +
          std::string(c.pieces).substr(std::string(c.pieces).size() - 5))
          << c.job;
    }
    EXPECT_EQ(Check("M1", false), "") << c.job;
  }
  // J1's entries on the line are its exact pieces: start, interruption, resumption, end.
  std::string entries;
  for (const CTimelineEntry* e : *plan.FindTimeline("M1"))
    if (std::string(e->rec.JOBCODE) == "J1" && e->rec.TYPE[0] == 'M')
      entries += std::string(e->rec.STATUS, 1) + Clock(e->rec.RESDATETIME) + " ";
  EXPECT_EQ(entries, "S11:30 U12:00 R13:00 E13:30 ");
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_FIXED_NOT_PLACED).substr(0, 8)));
  EXPECT_TRUE(LogHas("NOLINE"));
}

}  // namespace sched4_place_test
