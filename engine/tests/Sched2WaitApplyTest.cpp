// A proposed placement kept to the earliest start and the latest end the placed related
// jobs allow: moved by the span from the related time or shifted by the difference, by lot
// direction, in seconds or by amount; nothing in infinite loading or without a bound.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_wait_apply_test {

namespace {
struct ApplyFixture : SchedFixture {
  const CTimeline* line = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    AddResource("R");
    TlAddToHost(host, "R", "W 08:00-12:00; W 13:00-17:00");
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    line = plan.FindTimeline("R");
    plan.m_nRunMode = VELK_MODE_FINITE;
    plan.m_waitTime.m_bNoBounds = 0;
  }
};
}  // namespace

TEST_F(ApplyFixture, EarliestStart) {
  struct Case {
    char dir;
    const char* q;
    const char* start;
    int seconds;
    const char* end;
    int result;
    const char* endAfter;
  } cases[] = {
      {'F', "10:00", "09:00", 3600, "10:00", 1, "11:00"},  // the span from the bound ends later
      {'F', "10:00", "09:00", 3600, "16:00", 1, "17:00"},  // else shifted by the difference
      {'F', "11:30", "11:00", 3600, "12:00", 1, "13:30"},  // over the break
      {'F', "10:00", "10:30", 3600, "11:30", 0, "11:30"},  // already after the bound
      {'B', "10:00", "11:00", 1800, "11:30", 1, "10:30"},
      {'B', "10:00", "11:00", 1800, "10:20", 1, "09:20"},
      {'B', "10:00", "09:00", 1800, "09:30", 0, "09:30"},
      {'F', "10:00", "09:00", 100000, "10:00", -2, "10:00"},  // does not fit
  };
  for (const Case& c : cases) {
    plan.m_waitTime.m_tStartBound = TlTime(c.q);
    __time64_t end = TlTime(c.end);
    EXPECT_EQ(plan.ApplyEarliestStart(c.dir, TlTime(c.start), c.seconds, &end, line), c.result) << c.dir << c.start;
    EXPECT_EQ(end, TlTime(c.endAfter)) << c.dir << c.start << c.end;
  }
  __time64_t end = TlTime("10:00");
  plan.m_nRunMode = VELK_MODE_INFINITE;
  EXPECT_EQ(plan.ApplyEarliestStart('F', TlTime("09:00"), 3600, &end, line), 0);
  plan.m_nRunMode = VELK_MODE_FINITE;
  plan.m_waitTime.m_bNoBounds = 1;
  EXPECT_EQ(plan.ApplyEarliestStart('F', TlTime("09:00"), 3600, &end, line), 0);
  EXPECT_EQ(end, TlTime("10:00"));
}

TEST_F(ApplyFixture, LatestEnd) {
  struct Case {
    char dir;
    const char* first;
    int seconds;
    int jobSeconds;
    double jobAmount;
    int flag;
    const char* second;
    int result;
    const char* secondAfter;
  } cases[] = {
      {'F', "14:00", 600, 3600, 0, 0, "13:00", 1, "13:50"},  // 4,200 s back from 15:00
      {'F', "14:00", 600, 3600, 0, 0, "14:30", 1, "15:30"},  // shifted by 15:00 - 14:00
      {'F', "16:00", 600, 3600, 0, 0, "13:00", 0, "13:00"},
      {'B', "16:00", 0, 3600, 0, 0, "15:30", 1, "14:00"},
      {'B', "16:00", 600, 3600, 0, 1, "15:30", 1, "14:50"},  // the flag: the given seconds only
      {'F', "14:00", 600, 0, 1800, 0, "13:00", 1, "14:20"},  // by amount after the given seconds
      {'F', "14:00", 100000, 3600, 0, 0, "13:00", -2, "13:00"},
  };
  for (const Case& c : cases) {
    plan.m_waitTime.m_tEndBound = TlTime("15:00");
    plan.m_nJobSpanSeconds = c.jobSeconds;
    plan.m_dJobSpanAmount = c.jobAmount;
    __time64_t second = TlTime(c.second);
    EXPECT_EQ(plan.ApplyLatestEnd(c.dir, TlTime(c.first), c.seconds, &second, line, c.flag), c.result)
        << c.dir << c.first << c.second;
    EXPECT_EQ(second, TlTime(c.secondAfter)) << c.dir << c.first << c.second;
  }
}

}  // namespace sched2_wait_apply_test
