// Window measures for shortening a job: working seconds up to the next manufacturing, working
// seconds regardless of other jobs, the quantity a window produces at the periods' rates, and
// where a sub-resource of the job runs short inside a span.
#include <gtest/gtest.h>
#include <string>
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_window_test {

namespace {
const int kUnchanged = -7;  // an out value the measure must not touch

struct SecondsCase {
  const char* name;
  bool bFree;  // MeasureFreeSeconds, else MeasureWorkingSeconds
  char cDirection;
  const char* from;
  const char* to;
  int nRequested;
  int result;
  int out;  // seconds, or kUnchanged
};

// Line of a one-job-at-a-time resource: a morning and an afternoon, J1 in the afternoon.
const char* kLine = "W 08:00-12:00 c1; W 13:00-17:00 c1; M J1 14:00-15:00 q1";
const SecondsCase kSeconds[] = {
    {"free: up to the next job's start", true, 'F', "09:00", "16:00", 999999, 0, 4 * 3600},
    {"working: other jobs do not count", false, 'F', "09:00", "16:00", 999999, 0, 6 * 3600},
    {"free: more than requested gives the request", true, 'F', "09:00", "16:00", 3600, 0, 3600},
    {"working: more than requested gives the request", false, 'F', "09:00", "16:00", 5000, 0, 5000},
    {"window inside the break", true, 'F', "12:15", "12:45", 999999, 0, 0},
    {"working window inside the break", false, 'B', "12:15", "12:45", 999999, 0, 0},
    {"empty window", false, 'F', "10:00", "10:00", 999999, 0, 0},
    {"free backward: back to the job's end", true, 'B', "09:00", "16:00", 999999, 0, 3600},
    {"working backward", false, 'B', "09:00", "16:00", 999999, 0, 6 * 3600},
    {"backward, more than requested", false, 'B', "09:00", "16:00", 600, 0, 600},
    {"free forward through the morning into the afternoon", true, 'F', "11:00", "13:30", 999999, 0, 3600 + 1800},
    {"start before the line", false, 'F', "07:00", "10:00", 999999, 1, kUnchanged},
    {"start after the line", false, 'F', "18:00", "19:00", 999999, 2, kUnchanged},
    {"start on the last entry", false, 'F', "17:00", "19:00", 999999, -1, 0},
    {"end on the first entry, backward", true, 'B', "07:00", "08:00", 999999, -1, 0},
};

struct QuantityCase {
  const char* name;
  char cDirection;
  const char* from;
  const char* to;
  double dRequested;
  double out;  // or kUnchanged
};

// Rate 2 in the morning, 0.5 in the afternoon, a job from 15:00.
const char* kRatedLine = "W 08:00-12:00 c2; W 13:00-17:00 c0.5; M J1 15:00-16:00 q1";
const QuantityCase kQuantities[] = {
    {"two rates up to the job", 'F', "10:00", "16:00", 1e9, 2 * 3600 * 2 + 2 * 3600 * 0.5},
    {"window end inside the morning", 'F', "10:00", "11:00", 1e9, 3600 * 2},
    {"request met", 'F', "10:00", "16:00", 5000, 5000},
    {"start before the line moves to its first period", 'F', "07:00", "12:30", 1e9, 4 * 3600 * 2},
    {"start after the line", 'F', "18:00", "19:00", 1, kUnchanged},
    {"start on the last entry", 'F', "17:00", "19:00", 1, 0},
    {"backward: back to the job's end", 'B', "10:00", "16:30", 1e9, 1800 * 0.5},
    {"backward across the break", 'B', "11:00", "14:00", 1e9, 3600 * 0.5 + 3600 * 2},
    {"backward, end before the line", 'B', "06:00", "07:00", 1, kUnchanged},
};
}  // namespace

struct WindowMeasures : SchedFixture {
  CTimeline& Load(const char* res, const char* text) {
    TlAddToHost(host, res, text);
    Index();
    plan.LoadResourcePlans();
    return *plan.FindTimeline(res);
  }
};

TEST_F(WindowMeasures, Seconds) {
  CTimeline& line = Load("R", kLine);
  for (const SecondsCase& c : kSeconds) {
    SCOPED_TRACE(c.name);
    int out = kUnchanged;
    int r = c.bFree ? plan.MeasureFreeSeconds(line, TlTime(c.from), TlTime(c.to), &out, c.nRequested, c.cDirection)
                    : plan.MeasureWorkingSeconds(line, TlTime(c.from), TlTime(c.to), &out, c.nRequested, c.cDirection);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(out, c.out);
  }
  EXPECT_EQ(TlCheck(line, true), "");
}

TEST_F(WindowMeasures, ProducibleQuantity) {
  CTimeline& line = Load("F", kRatedLine);
  for (const QuantityCase& c : kQuantities) {
    SCOPED_TRACE(c.name);
    double out = kUnchanged;
    EXPECT_EQ(plan.MeasureProducibleQuantity(line, TlTime(c.from), TlTime(c.to), &out, c.dRequested, c.cDirection), 0);
    EXPECT_DOUBLE_EQ(out, c.out);
  }
}

// Sub-resources: SA (manufacturing only) is busy 10:00-11:00, SB (set-ups only) is full all
// day, SC is free. The limit is the earliest (forward) or latest (backward) shortage; the
// result is that of the last row tested.
TEST_F(WindowMeasures, SubResourceLimit) {
  TlAddToHost(host, "SA", "W 08:00-17:00 c1; S X1 10:00-11:00 q1");
  TlAddToHost(host, "SB", "W 08:00-17:00 c1; T X2 08:00-17:00 q1");
  TlAddToHost(host, "SC", "W 08:00-17:00 c1; S X3 13:00-14:00 q1");
  Index();
  plan.LoadResourcePlans();
  plan.m_nRunMode = VELK_MODE_FINITE;  // a priority run: capacities count
  auto row = [](const char* res, const char* kind) {
    _assignresource a = {};
    FH_SET(a.RESCODE, res);
    FH_SET(a.SUBRESKIND, kind);
    a.RESQTY = 1;
    return a;
  };
  CJobWork w;
  w.m_assign = {row("M", ""), row("SB", "S"), row("SA", ""), row("SC", "B")};
  w.m_nSubRes = 3;
  __time64_t span[2] = {TlTime("09:00"), TlTime("12:00")};
  __time64_t limit = 0;
  // SA lowers the limit; SC, tested last, fits.
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'F', &limit), 0);
  EXPECT_EQ(limit, TlTime("10:00"));
  limit = 0;
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'B', &limit), 0);
  EXPECT_EQ(limit, TlTime("10:00"));
  // Over 09:00-15:00 SC conflicts too and is the last row: -1, and the earlier shortage stays.
  span[1] = TlTime("15:00");
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'F', &limit), -1);
  EXPECT_EQ(limit, TlTime("10:00"));
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'B', &limit), -1);
  EXPECT_EQ(limit, TlTime("13:00"));
  // Without limits (infinite loading) nothing runs short; the limit is the span's far end.
  plan.m_nRunMode = VELK_MODE_INFINITE;
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'F', &limit), 0);
  EXPECT_EQ(limit, TlTime("15:00"));
  plan.m_nRunMode = VELK_MODE_FINITE;
  // No bounds: nothing to check, the limit untouched.
  limit = 1;
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 0, 'F', &limit), 0);
  EXPECT_EQ(limit, 1);
  // A row without a time line.
  w.m_assign.push_back(row("NONE", ""));
  w.m_nSubRes = 4;
  EXPECT_EQ(plan.FindSubResourceLimit(&w, span, 2, 'F', &limit), -2);
}

}  // namespace sched3_window_test
