// The searches the placements run on one time line: what a machine's free gap gives a job
// with its set-ups, the free run of a shared resource where a quantity fits, the stacking
// rule of type R with its attribute codes, and the working time between two recorded times.
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "VelkPlaceFrame.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched4_search_test {

namespace {
std::string Clock(__time64_t t) {
  long long s = t - TL_T0;
  char buf[32];
  sprintf(buf, s % 60 ? "%02lld:%02lld:%02lld" : "%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

struct Sched4Line : SchedFixture {
  _lot lot = {};
  _resource* res = nullptr;
  const CTimeline* Load(const char* code, const char* type, const char* text) {
    AddResource(code, type);
    TlAddToHost(host, code, text);
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    res = plan.FindResource(code);
    FH_SET(lot.LOTCODE, "L1");
    FH_SET(lot.LOTTYPE, "F");
    return plan.FindTimeline(code);
  }
};
}  // namespace

// ---- a machine's gap -----------------------------------------------------------------------

TEST(Sched4MachineGap, GapArithmetic) {
  struct Case {
    const char* name;
    bool fwd;
    long long before, after, front;
    CGapSetups s;
    long long t;
    bool unshifted;
    int move;
    long long shift;
  } cases[] = {
      // A gap of exactly pp + pre + post + np + t is taken.
      {"exact fit", true, 300, 700, 0, {100, 200, 150, 50, }, 500, false, VELK_GAP_TAKE, 0},
      {"exact fit backward", false, 300, 700, 0, {100, 200, 150, 50}, 500, false, VELK_GAP_TAKE, 0},
      {"one second short", true, 300, 699, 0, {100, 200, 150, 50}, 500, false, VELK_GAP_NEXT, 0},
      // The job fits but the next job's new pre set-up does not: passed over.
      {"next pre set-up", true, 1000, 600, 0, {0, 0, 0, 101}, 500, false, VELK_GAP_NEXT, 0},
      // Less room than the pre set-up before S: shifted later by the missing seconds.
      {"missing pre set-up", true, 100, 2000, 0, {50, 200, 0, 0}, 500, false, VELK_GAP_SHIFT, 150},
      {"missing pre set-up, gap too short after", true, 100, 600, 0, {50, 200, 0, 0}, 500, false, VELK_GAP_NEXT, 0},
      {"missing pre set-up with resource set-ups", true, 100, 2000, 0, {50, 200, 0, 0}, 500, true, VELK_GAP_TAKE, 0},
      // Gap cut at the period start: the previous job's post set-up may use the seconds in
      // front of it.
      {"front seconds hold pp", true, 200, 500, 400, {300, 200, 0, 0}, 500, false, VELK_GAP_TAKE, 0},
      {"front seconds short of pp", true, 200, 600, 250, {300, 200, 0, 0}, 500, false, VELK_GAP_SHIFT, 50},
      {"front seconds short of pp, no slack after", true, 200, 500, 250, {300, 200, 0, 0}, 500, false, VELK_GAP_NEXT, 0},
      {"front seconds, short after", true, 5000, 499, 400, {0, 0, 0, 0}, 500, false, VELK_GAP_NEXT, 0},
      // Backward: no room before S goes before the gap; too little after S moves earlier.
      {"backward no room before", false, 100, 2000, 0, {50, 200, 0, 0}, 500, false, VELK_GAP_BEFORE, 0},
      {"backward short after", false, 1000, 400, 0, {0, 0, 0, 0}, 500, false, VELK_GAP_SHIFT, 100},
      {"backward short after, room below the shortage", false, 1100, 400, 10, {20, 1000, 0, 0}, 500, false, VELK_GAP_BEFORE, 0},
      {"backward set-ups do not fit", false, 1050, 400, 0, {0, 1000, 0, 0}, 500, false, VELK_GAP_NEXT, 0},
      {"backward gap too small", false, 100, 100, 0, {0, 0, 0, 0}, 500, false, VELK_GAP_NEXT, 0},
  };
  for (const Case& c : cases) {
    long long shift = 0;
    EXPECT_EQ(TypeMGapMove(c.fwd, c.before, c.after, c.front, c.s, c.t, c.unshifted, &shift), c.move) << c.name;
    if (c.move == VELK_GAP_SHIFT) {
      EXPECT_EQ(shift, c.shift) << c.name;
    }
  }
}

// ---- shared capacity -----------------------------------------------------------------------

TEST_F(Sched4Line, SharedSpanForwardAndBackward) {
  // Capacity 5; J1 holds 3 from 09:00 to 10:00.
  const CTimeline* line = Load("E1", "E", "W 08:00-12:00 c5; M J1 09:00-10:00 q3");
  ASSERT_NE(line, nullptr);
  struct Case {
    const char* dir;
    const char* from;
    long long secs;
    double q;
    int result;
    const char* at;
    long long before, after;
  } cases[] = {
      {"F", "08:00", 1800, 3, 0, "08:00", 0, 3600},      // up to J1's start
      {"F", "08:30", 3600, 3, 0, "10:00", 0, 7200},      // J1 blocks: on to its end
      {"F", "09:00", 3600, 2, 0, "09:00", 3600, 10800},  // 2 more fit beside J1
      {"F", "07:00", 600, 5, 0, "08:00", 0, 3600},
      {"F", "10:00", 8000, 1, -1, "", 0, 0},              // never enough before the period end
      {"B", "11:00", 3600, 3, 0, "11:00", 3600, 3600},
      {"B", "09:30", 1800, 3, 0, "08:30", 1800, 1800},   // laid back to end where J1 starts
      {"B", "07:00", 600, 1, -2, "", 0, 0},
  };
  for (const Case& c : cases) {
    FH_SET(lot.LOTTYPE, c.dir);
    __time64_t t = TlTime(c.from), runStart = 0, runEnd = 0;
    long long before = -1, after = -1;
    int prevPos = 0, nextPos = 0;
    int r = plan.FindSharedCapacitySpan(*line, &t, c.secs, c.q, TlTime("00:00"), TlTime("24:00"), &lot, res, &runStart,
                                        &runEnd, &before, &after, &prevPos, &nextPos);
    std::string tag = std::string(c.dir) + c.from + " q" + std::to_string(c.q);
    ASSERT_EQ(r, c.result) << tag;
    if (r != 0) continue;
    EXPECT_EQ(Clock(t), c.at) << tag;
    EXPECT_EQ(before, c.before) << tag;
    EXPECT_EQ(after, c.after) << tag;
  }
  EXPECT_EQ(TlCheck(*line, true), "");
}

TEST_F(Sched4Line, SharedSpanOfTwoJobsOfThreeByCapacity) {
  // A job of quantity 3 after another of quantity 3: capacity 5 sends it after the first,
  // capacity 6 lets it start with it.
  for (int cap : {5, 6}) {
    std::string text = "W 08:00-12:00 c" + std::to_string(cap) + "; M J1 08:00-09:00 q3";
    std::string code = "E" + std::to_string(cap);
    const CTimeline* line = Load(code.c_str(), "E", text.c_str());
    ASSERT_NE(line, nullptr);
    __time64_t t = TlTime("08:00");
    long long before = 0, after = 0;
    ASSERT_EQ(plan.FindSharedCapacitySpan(*line, &t, 3600, 3, TlTime("00:00"), TlTime("24:00"), &lot, res, nullptr,
                                          nullptr, &before, &after, nullptr, nullptr),
              0);
    EXPECT_EQ(Clock(t), cap == 5 ? "09:00" : "08:00") << cap;
  }
}

TEST_F(Sched4Line, SharedSpanOnAFullLine) {
  // Every working second is taken: no run forward.
  const CTimeline* line = Load("E1", "E", "W 08:00-12:00 c1; M J1 08:00-12:00 q1");
  ASSERT_NE(line, nullptr);
  __time64_t t = TlTime("07:00");
  int r = plan.FindSharedCapacitySpan(*line, &t, 60, 1, TlTime("00:00"), TlTime("24:00"), &lot, res, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(TlCheck(*line, true), "");
}

// ---- stacking rule -------------------------------------------------------------------------

TEST_F(Sched4Line, StackingRuleOfTypeR) {
  // J1 (order of lot L9: attribute codes A and X) runs 09:00 to 10:00; the stacking rule "13"
  // compares attribute codes 1 and 3.
  _order* other = AddOrder("L9", "I");
  FH_SET(other->SPECCODE1, "A");
  FH_SET(other->SPECCODE3, "X");
  const CTimeline* line = Load("R1", "R", "W 08:00-12:00 c10; M J1 09:00-10:00 q2");
  ASSERT_NE(line, nullptr);
  FH_SET(res->POTSPECSEL, "13");
  _job* j1 = plan.FindJob("J1");
  ASSERT_NE(j1, nullptr);
  FH_SET(j1->LOTCODE, "L9");
  j1->JOBSTART = TlTime("09:00");
  j1->JOBEND = TlTime("10:00");
  ASSERT_NE(plan.FindOrder("L9"), nullptr);
  ASSERT_STREQ(plan.FindOrder("L9")->SPECCODE3, "X");
  _item it = {};
  struct Case {
    const char* name;
    const char* dir;
    const char* from;
    const char* to;
    const char* spec3;
    int result;
    const char* at;
  } cases[] = {
      {"same start, agreeing", "F", "09:00", "09:30", "X", 0, ""},
      {"same start, star agrees", "F", "09:00", "09:30", "*", 0, ""},
      {"same start, disagreeing", "F", "09:00", "09:30", "Y", -1, "10:00"},
      {"one second later", "F", "09:00:01", "09:30", "X", -1, "10:00"},
      {"earlier start", "F", "08:30", "09:30", "X", -1, "09:00"},
      {"backward disagreeing", "B", "09:00", "09:30", "Y", -2, "09:00"},
      {"backward earlier start", "B", "08:30", "09:30", "X", -2, "09:00"},
      {"backward later start", "B", "09:30", "09:45", "X", -1, "09:00"},
      {"after its end", "F", "10:00", "11:00", "Y", 0, ""},
  };
  for (const Case& c : cases) {
    FH_SET(lot.LOTTYPE, c.dir);
    _order own = {};
    FH_SET(own.SPECCODE1, "A");
    FH_SET(own.SPECCODE3, c.spec3);
    __time64_t times[2] = {TlTime(c.from), TlTime(c.to)};
    __time64_t at = 0;
    int r = plan.CheckStackingSpec(*line, res, &own, &lot, &it, nullptr, times, 2, &at);
    EXPECT_EQ(r, c.result) << c.name;
    if (r != 0) {
      EXPECT_EQ(Clock(at), c.at) << c.name;
    }
  }
}

TEST_F(Sched4Line, SpecCodesAndInvalidStackingSpec) {
  _order a = {}, b = {};
  _item ia = {}, ib = {};
  FH_SET(ia.SPECCODE2, "P");  // an order without the code falls back to its item's
  FH_SET(b.SPECCODE2, "P");
  FH_SET(a.SPECCODE4, "Q");
  FH_SET(b.SPECCODE4, "R");
  FH_SET(ib.SPECCODE5, "*");
  FH_SET(a.SPECCODE5, "Z");
  EXPECT_EQ(plan.CompareSpecCode(2, &a, &ia, &b, &ib), 0);
  EXPECT_NE(plan.CompareSpecCode(4, &a, &ia, &b, &ib), 0);
  EXPECT_EQ(plan.CompareSpecCode(5, &a, &ia, &b, &ib), 0);
  EXPECT_EQ(plan.CompareSpecCode(6, &a, &ia, &b, &ib), 0);  // empty on both sides
  EXPECT_EQ(plan.CompareSpecCode(9, &a, &ia, &b, &ib), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(1023)"));
  // A character outside 1 to 8 ends the comparison with message 3200; the positions before
  // it decide.
  const CTimeline* line = Load("R1", "R", "W 08:00-12:00 c10; M J1 09:00-10:00 q2");
  ASSERT_NE(line, nullptr);
  _job* j1 = plan.FindJob("J1");
  j1->JOBSTART = TlTime("09:00");
  j1->JOBEND = TlTime("10:00");
  FH_SET(res->POTSPECSEL, "4x");
  __time64_t times[2] = {TlTime("09:00"), TlTime("09:30")};
  __time64_t at = 0;
  EXPECT_EQ(plan.CheckStackingSpec(*line, res, &a, &lot, &ia, nullptr, times, 2, &at), 0);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_BAD_STACK_SPEC).substr(0, 10)));
}

// ---- working time between two times ---------------------------------------------------------

TEST_F(Sched4Line, WorkingSecondsAndCapacityBetweenTimes) {
  const CTimeline* line = Load("F1", "F", "W 08:00-12:00 c1; W 13:00-17:00 c0.5");
  ASSERT_NE(line, nullptr);
  struct Case {
    const char* from;
    const char* to;
    int result;
    long long secs;
    double cap;
  } cases[] = {
      {"09:00", "10:00", 0, 3600, 3600},
      {"11:00", "14:00", 0, 7200, 3600 + 1800},  // across the break, the second period at half rate
      {"08:00", "17:00", 0, 28800, 14400 + 7200},
      {"12:00", "13:00", 0, 0, 0},                // inside the break
      {"12:30", "13:30", 0, 1800, 900},
      {"17:00", "18:00", -1, 0, 0},               // at the last entry
  };
  for (const Case& c : cases) {
    __time64_t from = TlTime(c.from), to = TlTime(c.to);
    int pos = 0;
    plan.LocateOnTimeline(*line, from, &pos);
    long long secs = -1;
    double cap = -1;
    EXPECT_EQ(CountWorkingSeconds(*line, pos, &from, &to, &secs), c.result) << c.from;
    EXPECT_EQ(SumWorkingCapacity(*line, pos, &from, &to, &cap), c.result) << c.from;
    EXPECT_EQ(secs, c.secs) << c.from << "-" << c.to;
    EXPECT_DOUBLE_EQ(cap, c.cap) << c.from << "-" << c.to;
  }
}

}  // namespace sched4_search_test
