// A proposed placement held against the relation windows and the planning limits, and a
// finished placement that broke the job's windows: the relations of the same lot it broke are
// marked for re-placement, the retry counter in the job row counts the broken placements in a
// row, and past nine the job is given up with a log line instead of sending the pass round
// for ever.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_wait_check_test {

namespace {
struct CheckFixture : SchedFixture {
  _lot* lot = nullptr;
  _job* current = nullptr;
  _job* sameLot = nullptr;
  _job* otherLot = nullptr;
  CJobWork work;
  void SetUp() override {
    SchedFixture::SetUp();
    AddJob("J1");
    AddJob("J2");
    AddJob("K1", "I", 1, "L2");
    _lot l = {};
    FH_SET(l.LOTCODE, "L1");
    l.LOTNUMBER = 1;
    l.SST = TlTime("09:00");
    l.EST = TlTime("20:00");
    host.Add(l);
    _process p = {};
    FH_SET(p.PROCESSCODE, "NECK");
    FH_SET(p.PROCESSNECK, "Y");
    host.Add(p);
    _result r = {};
    FH_SET(r.JOBCODE, "J1");
    FH_SET(r.STATUS, "C");
    host.Add(r);
    Index();
    lot = host.Rows<_lot>();
    current = plan.FindJob("J2");
    sameLot = plan.FindJob("J1");
    otherLot = plan.FindJob("K1");
    ASSERT_TRUE(lot && current && sameLot && otherLot);
    FH_SET(current->RESERVE1, "*               ");
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
    plan.m_nRunMode = VELK_MODE_FINITE;
    CWaitTime& wt = plan.m_waitTime;
    wt.m_pLot = lot;
    wt.m_pJob = current;
    work.m_pJob = current;
    work.m_pLot = lot;
  }
  void Direction(const char* type) { FH_SET(lot->LOTTYPE, type); }
  static WaitLink Window(_job* job, int firstEnd, int secondEnd, const char* lower, const char* upper) {
    WaitLink l;
    memset(&l, 0, sizeof l);
    l.pJob = job;
    l.bActive = 1;
    l.bFirstEnd = firstEnd;
    l.bSecondEnd = secondEnd;
    l.tLower = TlTime(lower);
    l.tUpper = upper[0] ? TlTime(upper) : 0;
    return l;
  }
  void Place(const char* start, const char* end) {
    work.m_mfg.n = 2;
    work.m_mfg.t[0] = TlTime(start);
    work.m_mfg.t[1] = TlTime(end);
  }
  char Counter() const { return current->RESERVE1[15]; }
};
}  // namespace

TEST_F(CheckFixture, RaiseToTheWindowsOfTheOtherDirection) {
  CWaitTime& wt = plan.m_waitTime;
  // A backward lot is kept to the jobs that feed it: the later side binds its start or end.
  Direction("B");
  wt.m_forward.push_back(Window(sameLot, 1, 0, "10:00", ""));
  wt.m_forward.push_back(Window(sameLot, 1, 1, "12:00", ""));
  wt.m_forward.push_back(Window(sameLot, 1, 0, "20:00", ""));
  wt.m_forward.back().bActive = 0;
  wt.m_forwardLot.push_back(Window(otherLot, 0, 0, "10:30", ""));
  __time64_t start = TlTime("09:00"), end = TlTime("11:00");
  EXPECT_EQ(plan.RaiseToWaitWindows(&start, &end), 0);
  EXPECT_EQ(start, TlTime("10:30"));
  EXPECT_EQ(end, TlTime("12:00"));
  start = TlTime("11:00");
  EXPECT_EQ(plan.RaiseToWaitWindows(&start, nullptr), 0);  // a later start stays; no end given
  EXPECT_EQ(start, TlTime("11:00"));
  // A forward lot is kept to the jobs it feeds: their earlier side binds.
  Direction("F");
  wt.m_backward.push_back(Window(sameLot, 1, 0, "14:00", ""));
  wt.m_backward.push_back(Window(sameLot, 0, 1, "13:00", ""));
  start = TlTime("09:00"), end = TlTime("11:00");
  EXPECT_EQ(plan.RaiseToWaitWindows(&start, &end), 0);
  EXPECT_EQ(start, TlTime("13:00"));
  EXPECT_EQ(end, TlTime("14:00"));
}

TEST_F(CheckFixture, ProposedPlacementAgainstTheWindows) {
  Direction("B");
  CWaitTime& wt = plan.m_waitTime;
  wt.m_forward.push_back(Window(sameLot, 1, 0, "10:00", "11:00"));  // binds the start
  wt.m_forwardLot.push_back(Window(otherLot, 1, 1, "12:00", ""));   // binds the end, no upper bound
  struct Case {
    const char* start;
    const char* end;
    int result;
  } cases[] = {
      {"10:00", "12:00", 0},  {"11:00", "30:00", 0}, {"09:59", "12:00", -1},
      {"11:01", "12:00", -1}, {"10:30", "11:59", -1}, {"10:30", "", 0},  // only a start proposed
  };
  for (const Case& c : cases)
    EXPECT_EQ(plan.CheckWaitWindows(TlTime(c.start), c.end[0] ? TlTime(c.end) : 0), c.result) << c.start << c.end;
  wt.m_forward[0].bIgnore = 1;
  EXPECT_EQ(plan.CheckWaitWindows(TlTime("09:00"), TlTime("12:00")), 0);
  wt.m_forward[0].bIgnore = 0;
  plan.m_nRunMode = VELK_MODE_INFINITE;
  EXPECT_EQ(plan.CheckWaitWindows(TlTime("09:00"), TlTime("12:00")), 0);
}

TEST_F(CheckFixture, PlanningLimits) {
  struct Case {
    const char* name;
    const char* dir;
    const char* start;
    const char* end;
    int mode;       // run mode
    int subMove;    // a sub-resource move
    int anyDelay;   // KP_FWRDALLCTJBDLYDDT
    const char* material;
    const char* stock;
    int result;
  } cases[] = {
      {"backward inside", "B", "09:00", "10:00", VELK_MODE_FINITE, 0, 0, "", "", 0},
      {"backward before the period", "B", "-01:00", "10:00", VELK_MODE_FINITE, 0, 0, "", "", -2},
      {"backward before the lot's start", "B", "08:59", "10:00", VELK_MODE_FINITE, 0, 0, "", "", -2},
      {"lot's start in a sub-resource move", "B", "08:59", "10:00", VELK_MODE_FINITE, 1, 0, "", "", 0},
      {"lot's start in infinite loading", "B", "08:59", "10:00", VELK_MODE_INFINITE, 0, 0, "", "", 0},
      {"backward before the material", "B", "09:30", "10:00", VELK_MODE_FINITE, 0, 0, "10:00", "", -2},
      {"backward before a relation's limit", "B", "09:30", "10:00", VELK_MODE_FINITE, 0, 0, "", "09:31", -2},
      {"forward by the due date", "F", "18:00", "19:00", VELK_MODE_FINITE, 0, 0, "", "", 0},
      {"forward past the due date", "F", "18:00", "19:00:01", VELK_MODE_FINITE, 0, 0, "", "", -1},
      {"forward, only a start past it", "F", "19:30", "", VELK_MODE_FINITE, 0, 0, "", "", -1},
      {"late allowed", "F", "18:00", "19:30", VELK_MODE_FINITE, 0, 1, "", "", 0},
      {"late in infinite loading", "F", "18:00", "19:30", VELK_MODE_INFINITE, 0, 0, "", "", 0},
      {"end past the period", "F", "18:00", "48:00:01", VELK_MODE_INFINITE, 0, 1, "", "", -1},
      {"start past the period", "F", "48:00:01", "49:00", VELK_MODE_INFINITE, 0, 1, "", "", -1},
  };
  plan.m_waitTime.m_nLeadOffset = -3600;  // the jobs after this one need an hour: due at 19:00
  for (const Case& c : cases) {
    Direction(c.dir);
    plan.m_nRunMode = c.mode;
    plan.m_waitTime.m_bSubJobMove = c.subMove;
    plan.m_pParam->m_nFwrdAllctJbDlyDdt = c.anyDelay;
    plan.m_tMaterialReady = c.material[0] ? TlTime(c.material) : 0;
    plan.m_waitTime.m_forward.clear();
    if (c.stock[0]) {
      plan.m_waitTime.m_forward.push_back(Window(sameLot, 1, 0, "00:00", ""));
      plan.m_waitTime.m_forward.back().tStock = TlTime(c.stock);
    }
    __time64_t start = c.start[0] == '-' ? TlTime("00:00") - 3600 : TlTime(c.start);
    EXPECT_EQ(plan.CheckPlanningLimits(start, c.end[0] ? TlTime(c.end) : 0), c.result) << c.name;
  }
  // A lot without a due date is never late.
  Direction("F");
  plan.m_nRunMode = VELK_MODE_FINITE;
  plan.m_pParam->m_nFwrdAllctJbDlyDdt = 0;
  lot->EST = 0;
  EXPECT_EQ(plan.CheckPlanningLimits(TlTime("30:00"), TlTime("31:00")), 0);
}

TEST_F(CheckFixture, BrokenWindowsMarkTheRelationsOfTheSameLot) {
  Direction("F");
  CWaitTime& wt = plan.m_waitTime;
  wt.m_windowA = {1, TlTime("10:00"), TlTime("11:00")};
  wt.m_windowB = {0, TlTime("00:00"), TlTime("48:00")};
  wt.m_forward.push_back(Window(sameLot, 1, 0, "10:00", "11:00"));   // broken by a start at 09:00
  wt.m_forward.push_back(Window(sameLot, 1, 0, "08:00", ""));        // holds
  wt.m_forward.push_back(Window(otherLot, 1, 0, "10:00", "11:00"));  // another lot: left alone
  wt.m_forward.push_back(Window(sameLot, 1, 1, "12:00", ""));        // end-bound, broken by 11:30
  // Inside the windows: nothing marked, the counter back at "0".
  current->RESERVE1[15] = '3';
  Place("10:30", "11:30");
  EXPECT_EQ(plan.MarkWaitViolations(&work), 0);
  EXPECT_EQ(Counter(), '0');
  EXPECT_EQ(work.m_bWaitRetry, 0);
  EXPECT_EQ(wt.m_forward[3].bViolated, 0);  // its window is not the job's: windows A and B decide
  // Outside window A: the counter advances and the same lot's broken relations are marked.
  Place("09:00", "11:30");
  EXPECT_EQ(plan.MarkWaitViolations(&work), 0);
  EXPECT_EQ(Counter(), '1');
  EXPECT_EQ(work.m_bWaitRetry, 1);
  const int marks[] = {1, 0, 0, 1};
  for (int i = 0; i < 4; i++) EXPECT_EQ(wt.m_forward[(size_t)i].bViolated, marks[i]) << i;
  // Window B is checked with the end; a counter that is no digit counts as none.
  wt.m_windowB = {1, TlTime("12:00"), TlTime("13:00")};
  current->RESERVE1[15] = ' ';
  Place("10:30", "11:30");
  EXPECT_EQ(plan.MarkWaitViolations(&work), 0);
  EXPECT_EQ(Counter(), '1');
}

TEST_F(CheckFixture, RetriesAreCappedAndTheJobGivenUp) {
  Direction("B");
  CWaitTime& wt = plan.m_waitTime;
  wt.m_windowA = {1, TlTime("10:00"), TlTime("11:00")};
  wt.m_backward.push_back(Window(sameLot, 0, 0, "10:00", "11:00"));
  const std::string line = "Check the wait time setting. [J2]";
  Place("12:00", "13:00");
  for (char expected = '1'; expected <= '9'; expected++) {
    ASSERT_EQ(plan.MarkWaitViolations(&work), 0);
    ASSERT_EQ(Counter(), expected);
    ASSERT_EQ(work.m_bWaitRetry, 1);
  }
  EXPECT_FALSE(LogHas(line));
  // The tenth broken placement in a row: the job is given up, and its other candidates too.
  EXPECT_EQ(plan.MarkWaitViolations(&work), -1);
  EXPECT_EQ(Counter(), '0');
  EXPECT_EQ(work.m_bWaitRetry, 0);
  EXPECT_TRUE(LogHas(line));
  EXPECT_EQ(plan.MarkWaitViolations(&work), -1);
  EXPECT_EQ(Counter(), '0');
  size_t lines = 0;
  for (const std::string& l : LogBodies()) lines += l.find(line) != std::string::npos;
  EXPECT_EQ(lines, 1u);
  // Another job checked in between: the next broken placement counts from the start again.
  CJobWork other;
  other.m_pJob = sameLot;
  other.m_pLot = lot;
  plan.MarkWaitViolations(&other);
  EXPECT_EQ(plan.MarkWaitViolations(&work), 0);
  EXPECT_EQ(Counter(), '1');
}

TEST_F(CheckFixture, PlacementsThatAreNotMarked) {
  CWaitTime& wt = plan.m_waitTime;
  wt.m_windowA = {1, TlTime("10:00"), TlTime("11:00")};
  struct Case {
    const char* name;
    const char* dir;
    int mode, subMove, resultAfterWait, phase;
    const char* process;  // of the related later job
  } cases[] = {
      {"infinite loading", "F", VELK_MODE_INFINITE, 0, 0, 0, ""},
      {"sub-resource move", "F", VELK_MODE_FINITE, 1, 0, 0, ""},
      {"related job has a result", "F", VELK_MODE_FINITE, 0, 1, 0, ""},
      {"rope phase, feeds a bottleneck", "B", VELK_MODE_FINITE, 0, 0, 2, "NECK"},
  };
  for (const Case& c : cases) {
    Direction(c.dir);
    plan.m_nRunMode = c.mode;
    wt.m_bSubJobMove = c.subMove;
    plan.m_pParam->m_nResultAfterWaitTime = c.resultAfterWait;
    plan.m_pParam->m_nDbrPhase = c.phase;
    FH_SET(sameLot->PROCESSCODE, c.process);
    wt.m_forward.assign(1, Window(sameLot, 1, 0, "10:00", "11:00"));
    wt.m_backward.assign(1, Window(sameLot, 1, 0, "10:00", "11:00"));
    current->RESERVE1[15] = '4';
    Place("12:00", "13:00");
    EXPECT_EQ(plan.MarkWaitViolations(&work), 0) << c.name;
    EXPECT_EQ(Counter(), '4') << c.name;
    EXPECT_EQ(work.m_bWaitRetry, 0) << c.name;
    EXPECT_EQ(wt.m_forward[0].bViolated + wt.m_backward[0].bViolated, 0) << c.name;
  }
  // The same placement outside those cases is marked.
  Direction("B");
  plan.m_pParam->m_nDbrPhase = 1;
  EXPECT_EQ(plan.MarkWaitViolations(&work), 0);
  EXPECT_EQ(Counter(), '5');
  EXPECT_EQ(work.m_bWaitRetry, 1);
}

}  // namespace sched2_wait_check_test
