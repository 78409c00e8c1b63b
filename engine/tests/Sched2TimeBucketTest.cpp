// Time buckets and start times of a resource: cuts of a job by a boundary of the resource's
// own list and of the planning-wide list, the next and previous boundary, the start-time
// cycle texts and the snapping of a start to the allowed times of day.
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_time_bucket_test {

namespace {
__time64_t Local(int d, int h, int m, int s = 0) {
  struct tm t = {};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

struct BucketFixture : SchedFixture {
  _resource* res = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    AddResource("R");
    Index();
    res = plan.FindResource("R");
    ASSERT_NE(res, nullptr);
  }
  void Buckets(const char* text) { FH_SET(res->TIMEBUCKET, text); }
  void StartTimes(const char* text) { FH_SET(res->RESSTARTTIME, text); }
  void Wide(const char* text) {
    plan.m_pParam->m_nTimeBucketEnable = 1;
    plan.m_pParam->m_nTimeBucketPatternCount = ParseTimeBucketPatterns(text, plan.m_pParam->m_strTimeBucketPattern);
  }
};
}  // namespace

TEST_F(BucketFixture, JobCutByABoundaryStrictlyInside) {
  struct Case {
    const char* list;
    int h0, m0, h1, m1;  // job on day 10 from h0:m0 to h1:m1 (h1 past 24 is the next day)
    int result;
    int cutDay, cutH;
  } cases[] = {
      {"12:00:00;17:00:00", 10, 0, 13, 0, -1, 10, 12},
      {"12:00:00;17:00:00", 12, 0, 16, 0, 0, 0, 0},    // starts on a boundary: no cut
      {"12:00:00;17:00:00", 9, 0, 12, 0, 0, 0, 0},     // ends on a boundary: no cut
      {"12:00:00;17:00:00", 18, 0, 37, 0, -1, 11, 12},  // over midnight: the next day's first boundary
      {"12:00:00;17:00:00", 18, 0, 27, 0, 0, 0, 0},     // ends before the next day's boundary
      {"00:00:00", 22, 0, 26, 0, -1, 11, 0},            // midnight of the next day
      {"12:00:00;xx;17:00:00", 13, 0, 18, 0, -1, 10, 17},  // short items do not count
  };
  for (const Case& c : cases) {
    Buckets(c.list);
    __time64_t bounds[2] = {Local(10, c.h0, c.m0), Local(10, 0, 0) + c.h1 * 3600 + c.m1 * 60};
    __time64_t out = 0;
    int r = plan.FindTimeBucketCut(res, bounds, 2, &out);
    std::string tag = std::string(c.list) + " " + std::to_string(c.h0);
    EXPECT_EQ(r, c.result) << tag;
    if (c.result) {
      EXPECT_EQ(out, Local(c.cutDay, c.cutH, 0)) << tag;
    }
  }
}

TEST_F(BucketFixture, WideListAndForcedPlacementAndBadList) {
  __time64_t bounds[2] = {Local(10, 10, 0), Local(10, 14, 0)};
  __time64_t out = 0;
  EXPECT_EQ(plan.FindTimeBucketCut(res, bounds, 2, &out), 0);  // no list anywhere
  Wide("13:00:00");
  EXPECT_EQ(plan.FindTimeBucketCut(res, bounds, 2, &out), -1);
  EXPECT_EQ(out, Local(10, 13, 0));
  plan.m_pParam->m_nForcedPlacement = 1;
  EXPECT_EQ(plan.FindTimeBucketCut(res, bounds, 2, &out), 0);
  plan.m_pParam->m_nForcedPlacement = 0;
  Buckets("A2:00:00");  // own list overrides the wide one; unreadable: message and no rule
  EXPECT_EQ(plan.FindTimeBucketCut(res, bounds, 2, &out), 0);
  char expected[200];
  sprintf(expected, MessageText(IDS_VELK_BAD_TIME_BUCKET).c_str(), "A2:00:00", "R");
  EXPECT_TRUE(LogHas(expected));
}

TEST_F(BucketFixture, NextAndPreviousBoundary) {
  __time64_t out = 0;
  Buckets("08:00:00;20:00:00");
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 8, 0), 'F', &out), 1);  // own list: itself
  EXPECT_EQ(out, Local(10, 8, 0));
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 21, 0), 'F', &out), 1);
  EXPECT_EQ(out, Local(11, 8, 0));
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 20, 0), 'B', &out), 1);
  EXPECT_EQ(out, Local(10, 20, 0));
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 7, 0), 'B', &out), 1);
  EXPECT_EQ(out, Local(9, 20, 0));
  Buckets("");
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 8, 0), 'F', &out), 0);  // no list applies
  Wide("08:00:00;20:00:00");
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 8, 0), 'F', &out), 1);  // wide list: the next one
  EXPECT_EQ(out, Local(10, 20, 0));
  EXPECT_EQ(plan.NextTimeBucketBoundary(res, Local(10, 8, 0), 'B', &out), 1);
  EXPECT_EQ(out, Local(9, 20, 0));
}

TEST_F(BucketFixture, StartTimeCycles) {
  struct Case {
    const char* text;
    int count;
    const char* first;
    const char* last;
  } cases[] = {
      {"H2+M30", 12, "00:30:00", "22:30:00"}, {"M90", 16, "00:00:00", "22:30:00"},
      {"h1", 24, "00:00:00", "23:00:00"},     {"H25", 0, "", ""},
      {"M0", 0, "", ""},                      {"M30+H1", 0, "", ""},
      {"+M30", 0, "", ""},                    {"", 0, "", ""},
      {"X2", 0, "", ""},                      {"H12+Q5", 2, "00:00:00", "12:00:00"},
      {"H24+H24", 0, "", ""},  // an offset equal to the period steps past the day at once
  };
  for (const Case& c : cases) {
    CStringArray list;
    int n = plan.ExpandStartTimeCycle(c.text, list);
    EXPECT_EQ(n, c.count) << c.text;
    ASSERT_EQ(list.GetSize(), n) << c.text;
    if (n) {
      EXPECT_STREQ((LPCSTR)list[0], c.first) << c.text;
      EXPECT_STREQ((LPCSTR)list[n - 1], c.last) << c.text;
    }
  }
}

TEST_F(BucketFixture, SnapToStartTimes) {
  struct Case {
    const char* rule;
    int day, h, m;
    char dir;
    int result, outDay, outH, outM;
  } cases[] = {
      {"08:00:00;13:00:00", 10, 23, 50, 'F', 1, 11, 8, 0},
      {"08:00:00;13:00:00", 10, 7, 0, 'B', 1, 9, 13, 0},
      {"08:00:00;13:00:00", 10, 13, 0, 'F', 1, 10, 13, 0},  // at a start time: stays
      {"08:00:00;1300;13:00:00", 10, 9, 0, 'F', 1, 10, 13, 0},
      {"H2+M30", 10, 3, 0, 'F', 1, 10, 4, 30},
      {"H2+M30", 10, 3, 0, 'B', 1, 10, 2, 30},
      {"H25", 10, 3, 0, 'F', 0, 10, 3, 0},  // no start times: unchanged
      {"", 10, 3, 0, 'F', 0, 10, 3, 0},
  };
  for (const Case& c : cases) {
    StartTimes(c.rule);
    __time64_t t = Local(c.day, c.h, c.m);
    EXPECT_EQ(plan.SnapToStartTime(res, &t, c.dir), c.result) << c.rule << " " << c.h;
    EXPECT_EQ(t, Local(c.outDay, c.outH, c.outM)) << c.rule << " " << c.h;
  }
  StartTimes("08:00:00");
  plan.m_pParam->m_nForcedPlacement = 1;
  __time64_t t = Local(10, 9, 0);
  EXPECT_EQ(plan.SnapToStartTime(res, &t, 'F'), 0);
}

}  // namespace sched2_time_bucket_test
