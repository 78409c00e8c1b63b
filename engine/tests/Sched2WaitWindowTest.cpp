// Interruption tolerance of a resource and the windows that relations to placed jobs give the
// job in hand: the six wait kinds to earlier jobs and to later jobs, clock and working time,
// relative waits inside the windows and ignored relations.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_wait_window_test {

namespace {
struct WindowFixture : SchedFixture {
  _resource* res = nullptr;
  _job* linked = nullptr;
  _job* current = nullptr;
  const CTimeline* line = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    AddResource("R");
    AddJob("J1");
    AddJob("J2");
    TlAddToHost(host, "R", "W 08:00-12:00; W 13:00-17:00; W 32:00-36:00; W 37:00-41:00");
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    res = plan.FindResource("R");
    linked = plan.FindJob("J1");
    current = plan.FindJob("J2");
    ASSERT_TRUE(res && linked && current);
    linked->QTY = 4;
    linked->PRODUCTTIME = 3600;
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("48:00");
    plan.m_pParam->m_nWaitTimeUnit = 60;
    plan.m_waitTime.m_pJob = current;
    line = plan.FindTimeline("R");
  }
  WaitLink Link(char kind, int wait, int firstEnd, int secondEnd, const char* rel = "") {
    WaitLink l;
    memset(&l, 0, sizeof l);
    l.pJob = linked;
    l.cWaitKind = kind;
    l.nWaitTime = wait;
    l.bFirstEnd = firstEnd;
    l.bSecondEnd = secondEnd;
    l.pResource = res;
    strcpy(l.szRelWait, rel);
    return l;
  }
  std::string Window(const WaitLink& l) {
    const __time64_t b[2] = {l.tLower, l.tUpper};
    auto text = [](__time64_t t) {
      if (t == TlTime("00:00")) return std::string("PS");
      if (t == TlTime("48:00")) return std::string("PE");
      long long s = t - TL_T0;
      char buf[32];
      sprintf(buf, s % 60 ? "%02lld:%02lld:%02lld" : "%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
      return std::string(buf);
    };
    return text(b[0]) + "-" + text(b[1]);
  }
};
}  // namespace

TEST_F(WindowFixture, InterruptToleranceFromTheResource) {
  struct Case {
    const char* text;
    int seconds;
    bool message;
  } cases[] = {{"H2", 7200, false}, {"D1", 86400, false}, {"M5", 300, false}, {"S7", 7, false},
               {"", 0, false},      {"h2", 0, true},      {"X9", 0, true}};
  for (const Case& c : cases) {
    FH_SET(res->RESERVE3, c.text);
    EXPECT_EQ(plan.GetInterruptTolerance(res), c.seconds) << c.text;
    char expected[200];
    sprintf(expected, MessageText(IDS_VELK_BAD_INTERRUPT_TOLERANCE).c_str(), c.text, "R");
    EXPECT_EQ(LogHas(expected), c.message) << c.text;
  }
  EXPECT_EQ(plan.GetInterruptTolerance(nullptr), 0);
}

TEST_F(WindowFixture, InterruptionsAgainstTheTolerance) {
  // Intervals 0-100, then a gap, then 3 intervals; gaps of 7200 and 7201 seconds.
  const __time64_t allowed[] = {0, 100, 7300, 8000};
  const __time64_t broken[] = {0, 100, 7301, 8000, 15202, 16000};  // two gaps of 7201 and 7202
  struct Case {
    const __time64_t* v;
    int n;
    char dir;
    int tol;
    bool reversed;
    int result;
    __time64_t retry;
  } cases[] = {
      {allowed, 4, 'F', 7200, false, 0, -1},     {allowed, 4, 'B', 7200, false, 0, -1},
      {broken, 6, 'F', 7200, false, -1, 15202},  // last gap first, start of the interval after it
      {broken, 6, 'B', 7200, false, -1, 100},    // first gap first, end of the interval before it
      {broken, 6, 'B', 7200, true, -1, 15202},   {broken, 6, 'F', 7200, true, -1, 100},
      {broken, 6, 'F', 0, false, 0, -1},         // no tolerance: no check
      {allowed, 4, 'F', -5, false, -1, 7300},    // negative counts as 0 seconds
      {broken, 2, 'F', 1, false, 0, -1},         // fewer than 3 values
      {broken, 6, 'F', 7202, false, 0, -1},
  };
  for (const Case& c : cases) {
    __time64_t retry = -1;
    int r = c.reversed ? CVelkPlan::CheckInterruptionsReversed(c.n, c.v, c.dir, c.tol, &retry)
                       : CVelkPlan::CheckInterruptions(c.n, c.v, c.dir, c.tol, &retry);
    EXPECT_EQ(r, c.result) << c.dir << c.tol << c.reversed;
    EXPECT_EQ(retry, c.retry) << c.dir << c.tol << c.reversed;
  }
}

TEST_F(WindowFixture, TwoHoursOfInterruptionAllowedNotASecondMore) {
  FH_SET(res->RESERVE3, "H2");
  int tolerance = plan.GetInterruptTolerance(res);
  struct Case {
    long long gap;
    int result;
  } cases[] = {{7200, 0}, {7201, -1}};
  for (const Case& c : cases) {
    const __time64_t span[] = {TlTime("08:00"), TlTime("09:00"), TlTime("09:00") + c.gap, TlTime("12:00") + c.gap};
    for (char dir : {'F', 'B'}) {
      __time64_t retry = 0;
      EXPECT_EQ(CVelkPlan::CheckInterruptions(4, span, dir, tolerance, &retry), c.result) << c.gap << dir;
      if (c.result != 0) {
        EXPECT_EQ(retry, dir == 'F' ? span[2] : span[1]) << c.gap << dir;
      }
    }
  }
}

TEST_F(WindowFixture, WindowsOfRelationsToEarlierJobs) {
  struct Case {
    char kind;
    int wait;
    const char* at;  // end of the earlier job
    int secondEnd;
    const char* rel;
    const char* window;
  } cases[] = {
      {'M', 30, "11:45", 0, "", "12:15-PE"},      {'O', 30, "11:45", 0, "", "13:15-PE"},
      {'L', 30, "11:45", 0, "", "11:45-12:15"},   {'N', 30, "11:45", 0, "", "11:45-13:15"},
      {'E', 30, "11:45", 0, "", "12:15-12:15"},   {'G', 30, "11:45", 0, "", "13:15-13:15"},
      {'O', 0, "11:45", 0, "", "11:45-PE"},       // no wait: the lower bound stays at T
      {'N', 0, "12:00", 0, "", "12:00-13:00"},    // at a period end: the next period start
      {'E', 0, "10:00", 0, "P2", "10:30-10:30"},  // 2 pieces of 15 minutes, no second added
      {'L', 0, "10:20", 0, "H1", "10:20-10:59:59"},
      {'L', 0, "10:20", 1, "H1", "10:20-13:00"},  // end-bound: one hour more, over the break
      {'M', 0, "10:20", 1, "H1", "13:00:01-PE"},
  };
  for (const Case& c : cases) {
    linked->JOBEND = TlTime(c.at);
    WaitLink l = Link(c.kind, c.wait, 1, c.secondEnd, c.rel);
    ASSERT_EQ(plan.BuildForwardWaitWindows(1, &l, line), 0) << c.kind << c.wait << c.rel;
    EXPECT_EQ(Window(l), c.window) << c.kind << c.wait << " " << c.at << c.rel << c.secondEnd;
  }
}

TEST_F(WindowFixture, WindowsOfRelationsToLaterJobs) {
  struct Case {
    char kind;
    int wait;
    const char* window;
  } cases[] = {
      {'M', 30, "PS-12:45"},    {'O', 30, "PS-11:45"},    {'L', 30, "12:45-13:15"},
      {'N', 30, "11:45-13:15"}, {'E', 30, "12:45-12:45"}, {'G', 30, "11:45-11:45"},
      {'O', 0, "PS-13:15"},     {'N', 0, "13:15-13:15"},
  };
  for (const Case& c : cases) {
    linked->JOBSTART = TlTime("13:15");  // start of the later job
    WaitLink l = Link(c.kind, c.wait, 1, 0);
    ASSERT_EQ(plan.BuildBackwardWaitWindows(1, &l), 0) << c.kind << c.wait;
    EXPECT_EQ(Window(l), c.window) << c.kind << c.wait;
  }
}

TEST_F(WindowFixture, IgnoredMissingAndFailingRelations) {
  linked->JOBEND = TlTime("11:45");
  WaitLink links[3] = {Link('E', 30, 1, 0), Link('E', 30, 1, 0), Link('M', 0, 1, 0, "X1")};
  links[0].bIgnore = 1;
  links[1].pJob = nullptr;
  EXPECT_EQ(plan.BuildForwardWaitWindows(2, links, line), 0);
  EXPECT_EQ(Window(links[0]), "PS-PE");
  EXPECT_EQ(Window(links[1]), "PS-PE");
  EXPECT_EQ(plan.BuildForwardWaitWindows(3, links, line), -1);  // unknown relative letter
  char expected[200];
  sprintf(expected, MessageText(IDS_VELK_BAD_RELATIVE_WAIT).c_str(), "X1");
  EXPECT_TRUE(LogHas(expected));
  // A working-time wait that does not fit in the periods fails the windows.
  WaitLink g = Link('G', 24 * 60, 1, 0);
  EXPECT_EQ(plan.BuildForwardWaitWindows(1, &g, line), -1);
  linked->JOBSTART = TlTime("13:15");
  EXPECT_EQ(plan.BuildBackwardWaitWindows(1, &g), -1);
}

TEST_F(WindowFixture, RelativeWaitsInsideTheWindows) {
  // Days begin at T0's time of day, so day boundaries fall on 00:00, 24:00, 48:00 here.
  strcpy(plan.m_pParam->m_szTimeBucketDateSep, "09:00:00");
  current->QTY = 4;
  current->PRODUCTTIME = 7200;  // 30 minutes a piece of the job in hand
  struct Case {
    char dir;        // F: relation to an earlier job (its end at "at"), B: to a later one (its start)
    char kind;
    int firstEnd, secondEnd;
    const char* at;
    const char* rel;
    const char* window;
  } cases[] = {
      // Forward: working time of the job's resource.
      {'F', 'M', 1, 0, "10:20", "D1", "24:00-PE"},     // the next day boundary
      {'F', 'M', 1, 0, "16:20", "S3", "30:00-PE"},     // slot 15-18 ends in the night: the slot of 32:00
      {'F', 'M', 1, 0, "10:20", "S3", "12:00-PE"},
      {'F', 'M', 1, 1, "10:20", "S3", "15:00:01-PE"},  // end-bound: one slot more, and a second
      {'F', 'L', 1, 0, "11:20", "H1", "11:20-12:59:59"},  // hours skip the break
      {'F', 'E', 1, 0, "11:45", "p1", "12:00-12:00"},  // one piece of the earlier job (15 minutes)
      // Backward: clock time; pieces of the job in hand.
      {'B', 'M', 0, 0, "37:30", "D1", "PS-23:59:59"},  // the day boundary before the later job's day
      {'B', 'M', 0, 0, "13:15", "H2", "PS-11:59:59"},
      {'B', 'M', 0, 0, "16:30", "S3", "PS-14:59:59"},
      {'B', 'M', 0, 0, "13:15", "P2", "PS-12:15"},     // two pieces, no second taken off
      {'B', 'L', 1, 0, "13:15", "H1", "12:00:01-13:15"},  // end-bound: two hours back, a second on
  };
  for (const Case& c : cases) {
    WaitLink l = Link(c.kind, 0, c.firstEnd, c.secondEnd, c.rel);
    linked->JOBEND = linked->JOBSTART = TlTime(c.at);
    int r = c.dir == 'F' ? plan.BuildForwardWaitWindows(1, &l, line) : plan.BuildBackwardWaitWindows(1, &l);
    ASSERT_EQ(r, 0) << c.dir << c.rel << " " << c.at;
    EXPECT_EQ(Window(l), c.window) << c.dir << c.kind << " " << c.rel << " " << c.at;
  }
}

}  // namespace sched2_wait_window_test
