// Where the job in hand may start: the windows A and B its relations, its lot and the period
// give it, the span laid back from an end bound, the buffer before a bottleneck, infinite
// loading that turns a lot round, and the start limit from the lot, the period, the stock
// limits and the related jobs' set-ups.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_wait_limit_test {

namespace {
struct LimitFixture : SchedFixture {
  _resource* res = nullptr;
  _lot* lot = nullptr;
  _job* linked = nullptr;
  _job* current = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    res = AddResource("R");
    AddJob("J1");
    AddJob("J2");
    AddJob("J3");
    _lot l = {};
    FH_SET(l.LOTCODE, "L1");
    l.LOTNUMBER = 1;
    l.QTY = 1;
    FH_SET(l.ENABLEDLOT, "Y");
    host.Add(l);
    _process p = {};
    FH_SET(p.PROCESSCODE, "NECK");
    FH_SET(p.PROCESSNECK, "Y");
    host.Add(p);
    TlAddToHost(host, "R", "W 08:00-12:00; W 13:00-17:00; W 32:00-36:00; W 37:00-41:00");
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    res = plan.FindResource("R");
    lot = host.Rows<_lot>();
    linked = plan.FindJob("J1");
    current = plan.FindJob("J2");
    ASSERT_TRUE(res && lot && linked && current);
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
    plan.m_pParam->m_nWaitTimeUnit = 60;
    plan.m_nRunMode = VELK_MODE_FINITE;
    plan.m_nJobSpanSeconds = 3600;
    CWaitTime& wt = plan.m_waitTime;
    wt.m_pLot = lot;
    wt.m_pJob = current;
    wt.m_pResource = res;
    FH_SET(current->CHILDJOBCODE, "J1");
    FH_SET(current->PARENTJOBCODE, "J3");
  }
  void Direction(const char* type) { FH_SET(lot->LOTTYPE, type); }
  // A relation to the linked job: to an earlier job (its end or start at "at"), or to a later one.
  WaitLink Link(char kind, int minutes, int firstEnd, int secondEnd, const char* at, int active = 1) {
    WaitLink l;
    memset(&l, 0, sizeof l);
    l.pJob = linked;
    l.cWaitKind = kind;
    l.nWaitTime = minutes;
    l.bFirstEnd = firstEnd;
    l.bSecondEnd = secondEnd;
    l.bActive = active;
    l.pResource = res;
    linked->JOBSTART = linked->JOBEND = TlTime(at);
    return l;
  }
};
}  // namespace

TEST_F(LimitFixture, StartLimitFromTheWindows) {
  struct Case {
    const char* name;
    const char* dir;
    bool endOfChain;  // forward: no feeding job; backward: feeds no job
    char kind;
    int minutes, firstEnd, secondEnd, active;
    const char* at;
    int result;
    const char* start;
    const char* out;
  } cases[] = {
      {"first job from the lot start", "F", true, 0, 0, 0, 0, 0, "", 0, "09:00", "09:00"},
      {"no relation: the period start", "F", false, 0, 0, 0, 0, 0, "", 0, "00:00", "00:00"},
      {"end to start with a wait", "F", false, 'M', 30, 1, 0, 1, "11:45", 0, "12:15", "12:15"},
      {"relation not in force", "F", false, 'M', 30, 1, 0, 0, "11:45", 0, "00:00", "00:00"},
      {"end bound: ends not before it", "F", false, 'M', 0, 1, 1, 1, "14:00", 0, "13:00", "14:00"},
      {"end bound in the break", "F", false, 'M', 0, 1, 1, 1, "12:30", 0, "11:00", "12:30"},
      {"end bound before any work", "F", false, 'M', 0, 1, 1, 1, "08:30", 0, "00:00", "08:30"},
      {"last job ends by the due date", "B", true, 0, 0, 0, 0, 0, "", 0, "15:00", "16:00"},
      {"no relation: the period end", "B", false, 0, 0, 0, 0, 0, "", 0, "48:00", "48:00"},
      {"later job's start, 30 minutes before", "B", false, 'M', 30, 1, 0, 1, "13:15", 0, "11:00", "12:45"},
      {"start-bound to a later job", "B", false, 'M', 30, 0, 0, 1, "13:15", 0, "12:45", "12:45"},
      {"end bound with no room before it", "B", false, 'M', 0, 1, 0, 1, "08:30", -1, "", ""},
  };
  for (const Case& c : cases) {
    Direction(c.dir);
    lot->SST = TlTime("09:00");
    lot->EST = TlTime("16:00");
    FH_SET(current->CHILDJOBCODE, c.endOfChain && c.dir[0] == 'F' ? "" : "J1");
    FH_SET(current->PARENTJOBCODE, c.endOfChain && c.dir[0] == 'B' ? "" : "J3");
    CWaitTime& wt = plan.m_waitTime;
    wt.m_forward.clear();
    wt.m_backward.clear();
    if (c.kind) (c.dir[0] == 'F' ? wt.m_forward : wt.m_backward).push_back(Link(c.kind, c.minutes, c.firstEnd, c.secondEnd, c.at, c.active));
    __time64_t start = 0, out = 0;
    ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, &out), c.result) << c.name;
    if (c.result != 0) continue;
    EXPECT_EQ(start, TlTime(c.start)) << c.name;
    EXPECT_EQ(out, TlTime(c.out)) << c.name;
  }
}

TEST_F(LimitFixture, WindowsNarrowedByEveryRelation) {
  Direction("F");
  lot->SST = TlTime("09:00");
  FH_SET(current->CHILDJOBCODE, "");
  CWaitTime& wt = plan.m_waitTime;
  _job* other = plan.FindJob("J3");
  wt.m_forward.push_back(Link('L', 60, 1, 0, "10:00"));  // start 10:00 - 11:00
  WaitLink lotLink = Link('M', 0, 0, 0, "10:30");        // start from 10:30 (the earlier lot's start)
  lotLink.pJob = other;
  other->JOBSTART = TlTime("10:30");
  wt.m_forwardLot.push_back(lotLink);
  linked->JOBSTART = linked->JOBEND = TlTime("10:00");
  __time64_t start = 0;
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0);
  EXPECT_EQ(start, TlTime("10:30"));
  EXPECT_TRUE(wt.m_windowA.bSet);
  EXPECT_EQ(wt.m_windowA.tLower, TlTime("10:30"));
  EXPECT_EQ(wt.m_windowA.tUpper, TlTime("11:00"));
  EXPECT_FALSE(wt.m_windowB.bSet);
  // The lot found by the job's own lot code and number when the caller did not give it.
  wt.m_pLot = nullptr;
  start = 0;
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0);
  EXPECT_EQ(wt.m_pLot, lot);
  EXPECT_EQ(start, TlTime("10:30"));
  // A relative wait that is no rule fails the limit.
  strcpy(wt.m_forward[0].szRelWait, "Q1");
  EXPECT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), -1);
}

TEST_F(LimitFixture, BackwardStartFromBothWindows) {
  Direction("B");
  CWaitTime& wt = plan.m_waitTime;
  _job* other = plan.FindJob("J3");
  wt.m_backward.push_back(Link('M', 0, 1, 0, "16:00"));  // the job ends by 16:00
  WaitLink startBound = Link('M', 0, 0, 0, "10:00");     // and starts by 10:00
  startBound.pJob = other;
  other->JOBSTART = TlTime("10:00");
  wt.m_backward.push_back(startBound);
  linked->JOBSTART = TlTime("16:00");
  __time64_t start = 0, out = 0;
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, &out), 0);
  EXPECT_EQ(start, TlTime("10:00"));  // the earlier of the two
  EXPECT_EQ(out, TlTime("16:00"));
  other->JOBSTART = TlTime("17:00");
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, &out), 0);
  EXPECT_EQ(start, TlTime("15:00"));
}

TEST_F(LimitFixture, BufferBeforeABottleneckInTheRopePhase) {
  Direction("B");
  lot->EST = TlTime("16:00");
  CWaitTime& wt = plan.m_waitTime;
  wt.m_backward.push_back(Link('M', 0, 1, 0, "15:00"));
  plan.m_pParam->m_nDbrBufSpan = 3600;
  struct Case {
    int phase;
    const char* process;
    const char* start;
  } cases[] = {{2, "NECK", "13:00"}, {1, "NECK", "14:00"}, {2, "PLAIN", "14:00"}};
  for (const Case& c : cases) {
    plan.m_pParam->m_nDbrPhase = c.phase;
    FH_SET(linked->PROCESSCODE, c.process);
    __time64_t start = 0;
    ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0);
    EXPECT_EQ(start, TlTime(c.start)) << c.phase << c.process;
  }
}

TEST_F(LimitFixture, InfiniteLoadingTurnsALotRound) {
  plan.m_nRunMode = VELK_MODE_INFINITE;
  struct Case {
    const char* dir;
    const char* sst;
    const char* est;
    int fromDueDate;
    const char* start;
    const char* type;
  } cases[] = {
      {"F", "10:00", "20:00", 0, "10:00", "F"},
      {"F", "-05:00", "20:00", 0, "00:00", "F"},  // not before the period start
      {"F", "48:00", "60:00", 0, "40:00", "B"},   // starts at the period end: backward from it
      {"B", "00:00", "16:00", 1, "15:00", "B"},   // from the due date
      {"B", "00:00", "60:00", 1, "40:00", "B"},   // due date capped at the period end
      {"B", "00:00", "00:00", 1, "00:00", "F"},   // due at the period start: forward from it
      {"B", "00:00", "16:00", 0, "40:00", "B"},   // without the setting: the period end
  };
  for (const Case& c : cases) {
    Direction(c.dir);
    lot->SST = c.sst[0] == '-' ? TlTime("00:00") - 5 * 3600 : TlTime(c.sst);
    lot->EST = TlTime(c.est);
    plan.m_pParam->m_nFwrdFcrblMd = c.fromDueDate;
    __time64_t start = 0;
    ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0) << c.dir << c.sst << c.est;
    EXPECT_EQ(start, TlTime(c.start)) << c.dir << c.sst << c.est;
    EXPECT_STREQ(lot->LOTTYPE, c.type) << c.dir << c.sst << c.est;
  }
  // Backward without a time line to lay the job on; the capability being evaluated names one.
  Direction("B");
  plan.m_waitTime.m_pResource = nullptr;
  __time64_t start = 0;
  EXPECT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), -1);
  _ability ability = {};
  FH_SET(ability.RESCODE, "R");
  plan.m_waitTime.m_pAbility = &ability;
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0);
  EXPECT_EQ(start, TlTime("40:00"));
  plan.m_waitTime.m_pAbility = nullptr;
}

// Without capacity the jobs of a lot still follow each other: the anchor of the lot is only the
// earliest start (forward) or the latest end (backward), and a placed feeding job or fed job
// moves the job past it.
TEST_F(LimitFixture, InfiniteLoadingKeepsTheJobsOfALotInOrder) {
  plan.m_nRunMode = VELK_MODE_INFINITE;
  plan.m_pParam->m_nFwrdFcrblMd = 1;
  lot->SST = TlTime("09:00");
  lot->EST = TlTime("40:00");
  struct Case {
    const char* dir;
    int firstEnd, secondEnd;  // the relation's two sides (end-to-start: 1, 0)
    const char* at;           // the linked job's start and end
    const char* start;        // the job's start limit
    const char* out;          // its end bound
  } cases[] = {
      {"F", 1, 0, "14:00", "14:00", "14:00"},  // starts when the feeding job ends, not at the lot's start
      {"F", 1, 0, "08:30", "09:00", "09:00"},  // the lot's start holds when the feeding job ends before it
      {"B", 1, 0, "14:00", "13:00", "14:00"},  // ends when the fed job starts, not at the due date
      {"B", 1, 0, "41:00", "39:00", "40:00"},  // the due date holds when the fed job starts after it
  };
  for (const Case& c : cases) {
    Direction(c.dir);
    CWaitTime& wt = plan.m_waitTime;
    wt.m_forward.clear();
    wt.m_backward.clear();
    (c.dir[0] == 'F' ? wt.m_forward : wt.m_backward).push_back(Link('M', 0, c.firstEnd, c.secondEnd, c.at));
    __time64_t start = 0, out = 0;
    ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, &out), 0) << c.dir << c.at;
    EXPECT_EQ(start, TlTime(c.start)) << c.dir << c.at;
    EXPECT_EQ(out, TlTime(c.out)) << c.dir << c.at;
    EXPECT_STREQ(lot->LOTTYPE, c.dir);
  }
  // A linked job not placed yet binds nothing.
  Direction("F");
  plan.m_waitTime.m_forward.clear();
  WaitLink l = Link('M', 0, 1, 0, "14:00");
  l.bNotPlaced = 1;
  plan.m_waitTime.m_forward.push_back(l);
  __time64_t start = 0;
  ASSERT_EQ(plan.CalcJobSpanUnlimited(&start, nullptr), 0);
  EXPECT_EQ(start, TlTime("09:00"));
}

TEST_F(LimitFixture, ForwardStartLimit) {
  Direction("F");
  lot->SST = TlTime("09:00");
  struct Case {
    const char* name;
    const char* period;  // period start
    const char* material;
    const char* stock;   // limit of a relation to an earlier job
    int firstEnd, secondEnd;
    const char* postSetupEnd;  // of the related job (end-to-start, active)
    const char* want;
  } cases[] = {
      {"the lot's start", "00:00", "", "", 1, 0, "", "09:00"},
      {"the period start", "10:00", "", "", 1, 0, "", "10:00"},
      {"material ready", "00:00", "11:00", "", 1, 0, "", "11:00"},
      {"stock end to start", "00:00", "", "12:30", 1, 0, "", "12:30"},
      {"stock other relation: ends by it", "00:00", "", "14:00", 0, 0, "", "13:00"},
      {"stock in a break: the limit itself", "00:00", "", "12:30", 0, 0, "", "12:30"},
      {"the related job's post set-up", "00:00", "", "", 1, 0, "15:00", "15:00"},
  };
  for (const Case& c : cases) {
    plan.m_pParam->m_tPeriodStart = TlTime(c.period);
    plan.m_tMaterialReady = c.material[0] ? TlTime(c.material) : 0;
    CWaitTime& wt = plan.m_waitTime;
    wt.m_forward.clear();
    wt.m_forward.push_back(Link('M', 0, c.firstEnd, c.secondEnd, "08:00"));
    wt.m_forward[0].tStock = c.stock[0] ? TlTime(c.stock) : 0;
    linked->INTBTIME = c.postSetupEnd[0] ? 600 : 0;
    linked->INTBEND = c.postSetupEnd[0] ? TlTime(c.postSetupEnd) : 0;
    __time64_t t = TlTime("08:00");
    ASSERT_EQ(plan.CalcStartLimit(&t), 0) << c.name;
    EXPECT_EQ(t, TlTime(c.want)) << c.name;
  }
  // A set-up of an inactive relation does not count; infinite loading changes nothing.
  plan.m_pParam->m_tPeriodStart = TlTime("00:00");
  plan.m_tMaterialReady = 0;
  plan.m_waitTime.m_forward[0].bActive = 0;
  __time64_t t = TlTime("08:00");
  ASSERT_EQ(plan.CalcStartLimit(&t), 0);
  EXPECT_EQ(t, TlTime("09:00"));
  plan.m_nRunMode = VELK_MODE_INFINITE;
  t = TlTime("08:00");
  ASSERT_EQ(plan.CalcStartLimit(&t), 0);
  EXPECT_EQ(t, TlTime("08:00"));
}

TEST_F(LimitFixture, BackwardStartLimit) {
  Direction("B");
  struct Case {
    const char* name;
    const char* est;
    int retryMode;
    const char* limit;  // in-process stock bound
    bool endToStart;    // the first relation to a later job
    const char* preSetupStart;
    int result;
    const char* want;
  } cases[] = {
      {"ends by the due date", "16:00", 0, "", true, "", 0, "15:00"},
      {"due date after the period: the period end", "60:00", 0, "", true, "", 0, "40:00"},
      {"stock bound, end to start: ends by it", "16:00", 1, "14:30", true, "", 0, "13:30"},
      {"stock bound, other relation: the bound", "16:00", 1, "14:30", false, "", 0, "14:30"},
      {"stock bound without the setting", "16:00", 0, "14:30", true, "", 0, "15:00"},
      {"the later job's pre set-up", "16:00", 0, "", true, "13:10", 0, "13:10"},
      {"no room before the due date", "08:30", 0, "", true, "", -1, ""},
  };
  for (const Case& c : cases) {
    lot->EST = TlTime(c.est);
    plan.m_pParam->m_nBckwrdIvTryCStrtMd = c.retryMode;
    plan.m_itemParam.m_tInProcessStock = c.limit[0] ? TlTime(c.limit) : 0;
    CWaitTime& wt = plan.m_waitTime;
    wt.m_backward.clear();
    wt.m_backward.push_back(Link('M', 0, 1, c.endToStart ? 0 : 1, "20:00"));
    linked->INTTIME = c.preSetupStart[0] ? 600 : 0;
    linked->INTSTART = c.preSetupStart[0] ? TlTime(c.preSetupStart) : 0;
    __time64_t t = TlTime("48:00");
    ASSERT_EQ(plan.CalcStartLimit(&t), c.result) << c.name;
    if (c.result == 0) {
      EXPECT_EQ(t, TlTime(c.want)) << c.name;
    }
  }
}

}  // namespace sched2_wait_limit_test
