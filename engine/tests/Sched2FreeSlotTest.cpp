// Gap searches on one time line: forward and backward, in seconds and as an amount, the exact
// fit, blocking entries, the start-time rule, the step limit with its log line, and keeping a
// new job after (before) the jobs already placed by the five modes.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_free_slot_test {

namespace {
const char* kLine = "W 08:00-12:00; W 13:00-17:00; M J1 09:00-10:00; M J2 11:00-11:30";

struct SlotFixture : SchedFixture {
  _lot lot = {};
  _resource* res = nullptr;
  const CTimeline* Load(const char* text, bool bWithJobs = true) {
    res = AddResource("R");
    if (bWithJobs) {
      TlAddToHost(host, "R", text);
    } else {
      for (const _resourceplan& r : TlRows("R", text, nullptr)) host.Add(r);
    }
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    res = plan.FindResource("R");
    FH_SET(lot.LOTCODE, "L1");
    return plan.FindTimeline("R");
  }
  std::string Text(__time64_t t) {
    long long s = t - TL_T0;
    char buf[32];
    sprintf(buf, s % 60 ? "%02lld:%02lld:%02lld" : "%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
  }
};

struct Case {
  const char* dir;
  const char* from;
  double need;
  int result;
  const char* at;  // the candidate after the search
};
}  // namespace

TEST_F(SlotFixture, SecondsSearch) {
  const CTimeline* line = Load(kLine);
  ASSERT_NE(line, nullptr);
  const Case cases[] = {
      {"F", "10:00", 3600, 0, "10:00"},  // a gap exactly as long as the job
      {"F", "10:00", 3601, 0, "11:30"},  // too short: on to J2's start, then past it
      {"F", "09:30", 1800, 0, "10:00"},  // inside J1: on to the entry after its start
      {"F", "09:00", 1800, 0, "10:00"},  // on a manufacturing start
      {"F", "12:30", 600, 0, "13:00"},   // outside working time
      {"F", "07:00", 3600, 0, "08:00"},  // before the first entry
      {"F", "18:00", 60, -1, "18:00"},   // after the last entry
      {"F", "10:00", 18000, -1, "11:30"},
      {"B", "10:00", 3600, 0, "10:00"},
      {"B", "10:30", 3600, 0, "10:00"},  // laid back from the end of the short gap
      {"B", "10:30", 5400, -2, "10:30"},
      {"B", "18:00", 3600, 0, "16:00"},  // after the last entry: laid back from it
      {"B", "12:30", 600, 0, "11:59:59"},
      {"B", "07:00", 60, -2, "07:00"},
  };
  for (const Case& c : cases) {
    FH_SET(lot.LOTTYPE, c.dir);
    __time64_t t = TlTime(c.from);
    CFreeSlot slot;
    int r = plan.FindFreeSlotBySeconds(*line, &t, (long long)c.need, TlTime("00:00"), TlTime("48:00"), &lot, res,
                                       &slot);
    std::string tag = std::string(c.dir) + c.from + " " + std::to_string(c.need);
    EXPECT_EQ(r, c.result) << tag;
    if (r == 0) {
      EXPECT_EQ(Text(t), c.at) << tag;
      EXPECT_GE((long long)slot.dAfter, (long long)c.need) << tag;
    }
  }
  // The exact fit names both neighbours: J1's end before, J2's start after.
  FH_SET(lot.LOTTYPE, "F");
  __time64_t t = TlTime("10:00");
  CFreeSlot slot;
  ASSERT_EQ(plan.FindFreeSlotBySeconds(*line, &t, 3600, TlTime("00:00"), TlTime("48:00"), &lot, res, &slot), 0);
  EXPECT_EQ(slot.dAfter, 3600);
  EXPECT_EQ(Text(slot.tGapEnd), "11:00");
  EXPECT_STREQ((*line)[(size_t)slot.nNextStart]->rec.JOBCODE, "J2");
  EXPECT_STREQ((*line)[(size_t)slot.nPrevEnd]->rec.JOBCODE, "J1");
  // The lower limit cuts the gap before the candidate; the whole gap is measured as well.
  t = TlTime("11:30");
  ASSERT_EQ(plan.FindFreeSlotBySeconds(*line, &t, 600, TlTime("11:45"), TlTime("48:00"), &lot, res, &slot), 0);
  EXPECT_EQ(Text(slot.tWholeGapStart), "11:30");
}

TEST_F(SlotFixture, QuantitySearch) {
  const CTimeline* line = Load(kLine);
  const Case cases[] = {
      {"F", "10:00", 3600, 0, "10:00"},
      {"F", "10:00", 3600.5, 0, "11:30"},
      {"F", "07:00", 3600, 0, "08:00"},
      {"F", "10:00", 30000, -1, "11:30"},
      {"B", "10:00", 3600.000004, 0, "10:00"},  // within the tolerance of the backward test
      {"B", "10:30", 3600, 0, "10:00"},
      {"B", "07:00", 60, -2, "07:00"},
  };
  for (const Case& c : cases) {
    FH_SET(lot.LOTTYPE, c.dir);
    __time64_t t = TlTime(c.from);
    int r = plan.FindFreeSlotByQuantity(*line, &t, c.need, TlTime("00:00"), TlTime("48:00"), &lot, res, nullptr);
    std::string tag = std::string(c.dir) + c.from + " " + std::to_string(c.need);
    EXPECT_EQ(r, c.result) << tag;
    if (r == 0) {
      EXPECT_EQ(Text(t), c.at) << tag;
    }
  }
}

TEST_F(SlotFixture, StartTimeRuleMovesTheCandidate) {
  const CTimeline* line = Load(kLine);
  FH_SET(res->RESSTARTTIME, "H1+M15");  // starts at a quarter past every hour
  FH_SET(lot.LOTTYPE, "F");
  __time64_t t = TlTime("10:00");
  EXPECT_EQ(plan.FindFreeSlotBySeconds(*line, &t, 600, TlTime("00:00"), TlTime("48:00"), &lot, res, nullptr), 0);
  EXPECT_EQ((t - TL_T0) % 3600, 15 * 60);
  EXPECT_EQ(Text(t), "10:15");
}

TEST_F(SlotFixture, StepLimit) {
  // 600 one-minute jobs one minute apart, none of them in JOB: the limit is 1,024 steps.
  std::string text = "W 08:00-30:00";
  for (int k = 0; k < 600; k++) {
    char item[64];
    int m = 8 * 60 + 2 * k;
    sprintf(item, "; M X%d %02d:%02d-%02d:%02d", k, m / 60, m % 60, (m + 1) / 60, (m + 1) % 60);
    text += item;
  }
  const CTimeline* line = Load(text.c_str(), false);
  ASSERT_EQ(plan.Count<_job>(), 0);
  FH_SET(lot.LOTTYPE, "F");
  __time64_t t = TlTime("08:00");
  EXPECT_EQ(plan.FindFreeSlotBySeconds(*line, &t, 120, TlTime("00:00"), TlTime("48:00"), &lot, res, nullptr), -1);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(1021) [L1][R]【1025】"));
  t = TlTime("08:00");
  EXPECT_EQ(plan.FindFreeSlotByQuantity(*line, &t, 120, TlTime("00:00"), TlTime("48:00"), &lot, res, nullptr), -2);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(9000) [L1][R]【1025】"));
  // Below the limit the same line gives the gap after the last job.
  t = TlTime("27:00");
  EXPECT_EQ(plan.FindFreeSlotBySeconds(*line, &t, 120, TlTime("00:00"), TlTime("48:00"), &lot, res, nullptr), 0);
  EXPECT_EQ(Text(t), "27:59");
}

TEST_F(SlotFixture, KeepAfterExistingJobs) {
  AddJob("J2", "K");
  host.Rows<_job>()[0].FIXEDFLAG[0] = '6';
  const CTimeline* line = Load(kLine);
  struct Bound {
    char dir;
    int mode;
    const char* item;
    const char* from;
    const char* to;
  } cases[] = {
      {'F', 1, "I", "08:00", "11:30"}, {'F', 2, "I", "08:00", "10:00"}, {'F', 3, "K", "08:00", "11:30"},
      {'F', 4, "I", "08:00", "10:00"}, {'F', 4, "Z", "08:00", "08:00"}, {'F', 5, "K", "08:00", "08:00"},
      {'F', 3, "", "08:00", "11:30"},  {'F', 1, "I", "12:00", "12:00"}, {'B', 1, "I", "17:00", "09:00"},
      {'B', 3, "K", "17:00", "11:00"}, {'B', 2, "", "08:30", "08:30"},
  };
  for (const Bound& c : cases) {
    __time64_t t = TlTime(c.from);
    EXPECT_EQ(plan.BoundByExistingJobs(*line, &t, c.dir, c.mode, c.item), 0);
    EXPECT_EQ(Text(t), c.to) << c.dir << c.mode << c.item;
  }
}

}  // namespace sched2_free_slot_test
