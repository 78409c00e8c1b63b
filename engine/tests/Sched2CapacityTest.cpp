// Capacity of a shared sub-resource for a job's intervals, and the next run of enough
// capacity and working time: conflicts, times outside the line by direction, filler periods,
// the capacity an interrupted job holds between its pieces.
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_capacity_test {

namespace {
struct CapacityFixture : SchedFixture {
  const CTimeline* Load(const char* text) {
    AddResource("R", "S");
    TlAddToHost(host, "R", text);
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    const CTimeline* line = plan.FindTimeline("R");
    EXPECT_NE(line, nullptr);
    return line;
  }
  std::string At(const CTimeline& line, int pos) {
    const _resourceplan& r = line[(size_t)pos]->rec;
    long long s = r.RESDATETIME - TL_T0;
    char buf[64];
    sprintf(buf, "%s%s%s@%02lld:%02lld", r.TYPE, r.STATUS, r.JOBCODE, s / 3600, s / 60 % 60);
    return buf;
  }
};
}  // namespace

TEST_F(CapacityFixture, IntervalsAgainstCapacity) {
  const CTimeline* line =
      Load("W 08:00-12:00 c2; F 12:00-13:00; W 13:00-17:00 c1; S J1 09:00-10:00 q1; S J2 09:30-11:00 q1; "
           "S J3 13:00-14:00,15:00-16:00 q1");
  ASSERT_EQ(TlCheck(*line, true), "");
  struct Case {
    const char* from;
    const char* to;
    double need;
    char dir;
    int interruptions;
    int result;
    const char* at;
  } cases[] = {
      {"08:00", "09:00", 1, 'F', 0, 0, ""},
      {"09:00", "10:00", 1, 'F', 0, -1, "SSJ2@09:30"},
      {"10:00", "11:30", 1, 'F', 0, 0, ""},
      {"10:00", "10:30", 2, 'F', 0, -1, "SEJ1@10:00"},
      {"11:30", "12:30", 1, 'F', 0, -1, "WE@12:00"},  // a period end inside the interval
      {"12:00", "12:30", 1, 'F', 0, 0, ""},           // a filler period is no conflict
      {"07:00", "08:30", 1, 'F', 0, -1, "WS@08:00"},  // before the line, forward
      {"07:00", "08:30", 1, 'B', 0, -2, ""},
      {"18:00", "19:00", 1, 'F', 0, -2, ""},
      {"18:00", "19:00", 1, 'B', 0, -1, "WE@17:00"},
      {"14:00", "14:30", 1, 'F', 0, 0, ""},           // between J3's pieces the line looks free...
      {"14:00", "14:30", 1, 'F', 1, -1, "SUJ3@14:00"},  // ...but J3 holds it
  };
  for (const Case& c : cases) {
    __time64_t t[2] = {TlTime(c.from), TlTime(c.to)};
    int pos = -1;
    int r = plan.CheckCapacityForward(*line, c.need, t, 2, c.dir, &pos, c.interruptions);
    std::string tag = std::string(c.from) + "-" + c.to + " " + c.dir + std::to_string(c.interruptions);
    EXPECT_EQ(r, c.result) << tag;
    if (r == -1) {
      EXPECT_EQ(At(*line, pos), c.at) << tag;
    }
    // The backward twin, walking each piece from its end, finds the same.
    int posBack = -1;
    EXPECT_EQ(plan.CheckCapacityBackward(*line, c.need, t, 2, c.dir, &posBack, c.interruptions), c.result)
        << "backward " << tag;
    if (r == -1) {
      EXPECT_EQ(At(*line, posBack), c.at) << "backward " << tag;
    }
  }
  // Two pieces: each is checked, and with interruptions the stretch between them too.
  __time64_t pieces[4] = {TlTime("08:00"), TlTime("09:00"), TlTime("10:00"), TlTime("11:00")};
  int pos = -1;
  EXPECT_EQ(plan.CheckCapacityForward(*line, 1, pieces, 4, 'F', &pos, 0), 0);
  EXPECT_EQ(plan.CheckCapacityForward(*line, 1, pieces, 4, 'F', &pos, 1), -1);  // 09:30 has nothing left
  EXPECT_EQ(At(*line, pos), "SSJ2@09:30");
  EXPECT_EQ(plan.CheckCapacityBackward(*line, 1, pieces, 4, 'F', &pos, 0), 0);
  EXPECT_EQ(plan.CheckCapacityBackward(*line, 1, pieces, 4, 'F', &pos, 1), -1);
  EXPECT_EQ(At(*line, pos), "SSJ2@09:30");
  EXPECT_EQ(CVelkPlan::SumInterruptionQtyForward(*line, (int)line->size()), 0);  // U and R cancel out
}

TEST_F(CapacityFixture, NextRunOfCapacity) {
  const CTimeline* line = Load("W 08:00-12:00 c2; W 13:00-17:00 c2; S J1 09:00-10:00 q1; S J2 09:30-11:00 q1");
  struct Case {
    long long seconds;
    int result;
    const char* at;
    const char* job;
  } cases[] = {
      {3600, 0, "08:00", ""},
      {5400, 0, "08:00", ""},   // exactly up to the shortage at 09:30
      {5401, 0, "10:00", "J1"},  // the shortage restarts the count at J1's end
      {7200, 0, "10:00", "J1"},
      {9000, 0, "10:00", "J1"},  // on into the next working period
      {100000, -1, "", ""},
  };
  for (const Case& c : cases) {
    __time64_t t = 0;
    _job* job = nullptr;
    int r = plan.FindFreeTime(*line, 1, c.seconds, 0, 'F', &t, &job, 0);
    EXPECT_EQ(r, c.result) << c.seconds;
    if (r != 0) continue;
    EXPECT_EQ(t, TlTime(c.at)) << c.seconds;
    EXPECT_STREQ(job ? job->JOBCODE : "", c.job) << c.seconds;
  }
}

TEST_F(CapacityFixture, PreviousRunOfCapacity) {
  const CTimeline* line = Load("W 08:00-12:00 c2; W 13:00-17:00 c2; S J1 09:00-10:00 q1; S J2 09:30-11:00 q1");
  int last = (int)line->size() - 1;
  struct Case {
    long long seconds;
    int result;
    const char* start;
  } cases[] = {
      {3600, 0, "16:00"},
      {18000, 0, "11:00"},  // 11:00-12:00 and 13:00-17:00; the shortage lies before 10:00
      {21600, 0, "10:00"},  // exactly back to the shortage at 10:00
      {25200, -1, ""},
  };
  for (const Case& c : cases) {
    __time64_t t = 0;
    int r = plan.FindFreeTime(*line, 1, c.seconds, last, 'B', &t, nullptr, 0);
    EXPECT_EQ(r, c.result) << c.seconds;
    if (r == 0) {
      EXPECT_EQ(t, TlTime(c.start)) << c.seconds;
    }
  }
}

}  // namespace sched2_capacity_test
