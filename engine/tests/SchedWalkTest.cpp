// The time-line walkers as tables of cases: locating a time, laying seconds forward and
// backward (with and without filler periods), consuming an amount at the periods' rates,
// free gaps, loaded seconds, neighbour and paired entries, the enclosing job and the movable
// jobs; and the resume that loads the lines so that a save gives RESOURCEPLAN back unchanged.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched_walk_test {

namespace {
struct WalkFixture : SchedFixture {
  // Builds the lines (resource, text) and loads them as a run does.
  const CTimeline& Build(const char* text, const char* res = "R") {
    TlAddToHost(host, res, text);
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    const CTimeline* line = plan.FindTimeline(res);
    EXPECT_NE(line, nullptr);
    EXPECT_EQ(TlCheck(*line, true), "");
    return *line;
  }
  _job* Job(const char* code) { return plan.FindJob(code); }
  int Pos(const CTimeline& line, const char* type, const char* job, const char* status, const char* at) {
    for (size_t i = 0; i < line.size(); i++) {
      const _resourceplan& r = line[i]->rec;
      if (r.TYPE[0] == type[0] && r.STATUS[0] == status[0] && strcmp(r.JOBCODE, job) == 0 && r.RESDATETIME == TlTime(at))
        return (int)i;
    }
    ADD_FAILURE() << "no entry " << type << job << status << at;
    return -1;
  }
};

// Boundary values as "hh:mm[:ss]" texts from the base time, or "0" for a failed walk.
std::string Texts(const __time64_t* t, int n) {
  if (n == 0) return "0";
  std::string out;
  for (int i = 0; i < n; i++) {
    long long s = t[i] - TL_T0;
    char buf[32];
    if (s % 60)
      sprintf(buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
      sprintf(buf, "%02lld:%02lld", s / 3600, s / 60 % 60);
    out += (i ? " " : "") + std::string(buf);
  }
  return out;
}
}  // namespace

TEST_F(WalkFixture, LocateATime) {
  const CTimeline& line = Build("W 08:00-12:00; M J1 09:00-10:00; W 12:00-14:00");
  struct Case { const char* at; int code; int pos; };
  const Case cases[] = {
      {"07:00", 1, 0}, {"15:00", 2, 5}, {"08:00", 0, 0}, {"08:30", 0, 0},
      {"09:00", 0, 1}, {"12:00", 0, 4},  // after every entry of the instant
      {"13:00", 0, 4}, {"14:00", 0, 5},
  };
  for (const Case& c : cases) {
    int pos = -9;
    EXPECT_EQ(plan.LocateOnTimeline(line, TlTime(c.at), &pos), c.code) << c.at;
    EXPECT_EQ(pos, c.pos) << c.at;
  }
  CTimeline empty;
  int pos;
  EXPECT_EQ(plan.LocateOnTimeline(empty, TL_T0, &pos), -1);
  EXPECT_EQ(CVelkPlan::CompareTime(2, 1), 1);
  EXPECT_EQ(CVelkPlan::CompareTime(1, 2), -1);
  EXPECT_EQ(CVelkPlan::CompareTime(2, 2), 0);
}

TEST_F(WalkFixture, SecondsForwardAndBackward) {
  const CTimeline& line =
      Build("W 08:00-12:00; W 13:00-17:00; W 17:00-18:00; F 18:00-19:00; W 19:00-20:00; M J1 09:00-10:00");
  struct Case { char kind; const char* at; int seconds; const char* expected; };
  const Case cases[] = {
      // forward
      {'F', "08:00", 3600, "08:00 09:00"},               // at a period start: begins there
      {'F', "12:00", 3600, "13:00 14:00"},               // at a period end: the next start
      {'F', "12:30", 3600, "13:00 14:00"},               // in a gap: the next start
      {'F', "08:30", 3600, "08:30 09:30"},               // job entries are passed over
      {'F', "11:00", 7200, "11:00 12:00 13:00 14:00"},
      {'F', "10:00", 0, "10:00 10:00"},
      {'F', "12:30", 0, "13:00 13:00"},
      {'F', "16:00", 3600, "16:00 17:00"},               // ends exactly at a period end
      {'F', "16:30", 3600, "16:30 17:00 17:00 17:30"},   // joined periods: consecutive pieces
      {'F', "07:00", 1800, "08:00 08:30"},               // before the line: from its first start
      {'F', "21:00", 60, "0"},                           // after the line
      {'F', "19:30", 3600, "0"},                         // more than the line holds
      {'F', "10:00", -5, "0"},
      {'K', "18:30", 600, "19:00 19:10"},                // from inside a filler: the next real period
      {'F', "18:30", 600, "18:30 18:40"},                // the plain walk begins at once
      {'K', "17:30", 3600, "17:30 18:00 19:00 19:30"},   // a filler gives no time
      {'F', "17:30", 3600, "17:30 18:00 18:00 18:30"},
      // backward
      {'B', "14:00", 3600, "13:00 14:00"},
      {'B', "14:00", 7200, "11:00 12:00 13:00 14:00"},
      {'B', "13:00", 3600, "11:00 12:00"},               // at a period start
      {'B', "12:30", 3600, "11:00 12:00"},               // in a gap: from the period end
      {'B', "09:00", 3600, "08:00 09:00"},
      {'B', "09:00", 3601, "0"},
      {'B', "07:00", 60, "0"},                           // before the line
      {'B', "21:00", 3600, "19:00 20:00"},               // after the line: from its last end
      {'B', "10:00", 0, "10:00 10:00"},
      {'B', "17:30", 3600, "16:30 17:00 17:00 17:30"},
  };
  for (const Case& c : cases) {
    __time64_t out[VELK_MAX_BOUNDS];
    int n = c.kind == 'F'   ? plan.SpanForward(line, TlTime(c.at), out, c.seconds)
            : c.kind == 'K' ? plan.SpanForwardSkipMarked(line, TlTime(c.at), out, c.seconds)
                            : plan.SpanBackward(line, TlTime(c.at), out, c.seconds);
    EXPECT_EQ(Texts(out, n), c.expected) << c.kind << " " << c.at << " " << c.seconds;
  }
  EXPECT_FALSE(LogHas("SYSTEM ERROR"));
}

TEST_F(WalkFixture, SpansUpTo320Pieces) {
  std::string text;
  for (int h = 0; h < 330; h++) text += "W " + std::to_string(h) + ":00-" + std::to_string(h) + ":30;";
  const CTimeline& line = Build(text.c_str());
  __time64_t out[VELK_MAX_BOUNDS];
  EXPECT_EQ(plan.SpanForward(line, TL_T0, out, 320 * 1800), 640);
  EXPECT_EQ(out[639], TlTime("319:30"));
  EXPECT_FALSE(LogHas("SYSTEM ERROR(3001)"));
  EXPECT_EQ(plan.SpanForward(line, TL_T0, out, 320 * 1800 + 1), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3001)"));
  EXPECT_EQ(plan.SpanBackward(line, TlTime("329:30"), out, 320 * 1800), 640);
  EXPECT_EQ(out[0], TlTime("10:00"));
  EXPECT_EQ(plan.SpanBackward(line, TlTime("329:30"), out, 320 * 1800 + 1), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3002)"));
  EXPECT_EQ(plan.SpanForwardByQuantity(line, TL_T0, out, NULL, 320 * 1800 + 1), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3003)"));
  EXPECT_EQ(plan.SpanBackwardByQuantity(line, TlTime("329:30"), out, NULL, 320 * 1800 + 1), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3004)"));
}

TEST_F(WalkFixture, AmountAtThePeriodsRates) {
  const CTimeline& line = Build("W 08:00-12:00 c2; W 13:00-17:00 c4");
  struct Case { char kind; const char* at; double amount; const char* expected; const char* rates; };
  const Case cases[] = {
      {'F', "08:00", 7200, "08:00 09:00", "2 2"},
      {'F', "11:00", 14400, "11:00 12:00 13:00 13:30", "2 2 4 4"},
      {'F', "13:00", 7200, "13:00 13:30", "4 4"},             // 3600 s x 2 at rate 4: 1800 s
      {'F', "08:00", 1, "08:00 08:00:01", "2 2"},             // below a second: one second
      {'F', "16:00", 14400, "16:00 17:00", "4 4"},            // exactly the rest of the period
      {'F', "12:30", 4, "13:00 13:00:01", "4 4"},
      {'F', "16:00", 14401, "0", ""},
      {'B', "14:00", 7200, "13:30 14:00", "4 4"},
      {'B', "13:30", 10000, "11:36:40 12:00 13:00 13:30", "2 2 4 4"},
      {'B', "14:00", 5, "13:59:58 14:00", "4 4"},             // rounded up to whole seconds
      {'B', "13:00:01", 4, "13:00 13:00:01", "4 4"},          // exactly the period start
      {'B', "13:00:01", 3, "13:00 13:00:01", "4 4"},          // never before it
      {'B', "07:00", 1, "0", ""},
      {'B', "09:00", 7201, "0", ""},
  };
  for (const Case& c : cases) {
    __time64_t out[VELK_MAX_BOUNDS];
    double rates[VELK_MAX_BOUNDS];
    int n = c.kind == 'F' ? plan.SpanForwardByQuantity(line, TlTime(c.at), out, rates, c.amount)
                          : plan.SpanBackwardByQuantity(line, TlTime(c.at), out, rates, c.amount);
    EXPECT_EQ(Texts(out, n), c.expected) << c.kind << " " << c.at << " " << c.amount;
    std::string r;
    for (int i = 0; i < n; i++) r += (i ? " " : "") + std::to_string((int)rates[i]);
    EXPECT_EQ(r, c.rates) << c.kind << " " << c.at << " " << c.amount;
  }
}

TEST_F(WalkFixture, ALineWithoutCalendarBeforeItsFirstJob) {
  // Not made by the calendar builder; the walks refuse rather than guess.
  std::vector<std::string> jobs;
  for (const _resourceplan& r : TlRows("R", "M J1 08:00-09:00; W 10:00-12:00", &jobs)) host.Add(r);
  TlAddToHost(host, "X", "W 00:00-01:00");
  Index();
  plan.LoadResourcePlans();
  const CTimeline& line = *plan.FindTimeline("R");
  __time64_t out[VELK_MAX_BOUNDS];
  EXPECT_EQ(plan.SpanForward(line, TlTime("07:00"), out, 60), 0);
  EXPECT_EQ(plan.SpanForwardByQuantity(line, TlTime("08:30"), out, NULL, 60), 0);
}

TEST_F(WalkFixture, FreeGapsAndLoadedSeconds) {
  const CTimeline& line =
      Build("W 08:00-12:00 c2; W 13:00-17:00 c4; M J1 09:00-10:00; L J2 13:30-14:00; M J2 14:00-15:00");
  __time64_t t = 0;
  long long s = 0;
  double a = 0;
  int fromJ1 = Pos(line, "M", "J1", "E", "10:00");
  // Forward from J1's end: a pre set-up does not end the gap, J2's manufacturing start does.
  EXPECT_EQ(plan.FreeSecondsForward(line, fromJ1, TlTime("10:00"), TlTime("23:00"), &t, &s), Pos(line, "M", "J2", "S", "14:00"));
  EXPECT_EQ(t, TlTime("14:00"));
  EXPECT_EQ(s, 7200 + 3600);
  EXPECT_EQ(plan.FreeSecondsForward(line, fromJ1, TlTime("10:00"), TlTime("13:15"), &t, &s), (int)line.size());
  EXPECT_EQ(t, TlTime("13:15"));
  EXPECT_EQ(s, 7200 + 900);
  EXPECT_EQ(plan.FreeCapacityForward(line, fromJ1, TlTime("10:00"), TlTime("23:00"), &t, &a), Pos(line, "M", "J2", "S", "14:00"));
  EXPECT_EQ(a, 7200 * 2 + 3600 * 4);
  int last = (int)line.size() - 1;
  EXPECT_EQ(plan.FreeSecondsForward(line, last, TlTime("17:00"), TlTime("23:00"), &t, &s), (int)line.size());
  EXPECT_EQ(t, TlTime("17:00"));
  EXPECT_EQ(s, 0);
  // Backward from J2's pre set-up start to J1's end.
  int fromL = Pos(line, "L", "J2", "S", "13:30");
  EXPECT_EQ(plan.FreeSecondsBackward(line, fromL, TlTime("13:30"), TlTime("06:00"), &t, &s), fromJ1);
  EXPECT_EQ(t, TlTime("10:00"));
  EXPECT_EQ(s, 1800 + 7200);
  EXPECT_EQ(plan.FreeCapacityBackward(line, fromL, TlTime("13:30"), TlTime("06:00"), &t, &a), fromJ1);
  EXPECT_EQ(a, 1800 * 4 + 7200 * 2);
  // A limit inside the gap: the gap begins there, and the nearest manufacturing end before
  // it is the answer.
  EXPECT_EQ(plan.FreeSecondsBackward(line, fromL, TlTime("13:30"), TlTime("11:00"), &t, &s), fromJ1);
  EXPECT_EQ(t, TlTime("11:00"));
  EXPECT_EQ(s, 1800 + 3600);
  EXPECT_EQ(plan.LoadedSeconds("R"), 3600 + 1800 + 3600);
  EXPECT_EQ(plan.LoadedSeconds("NONE"), 0);
}

TEST_F(WalkFixture, EntriesNeighboursPairsAndMovableJobs) {
  const CTimeline& line = Build(
      "W 08:00-12:00; W 13:00-18:00; M J1 09:00-10:00; L J2 13:30-14:00; M J2 14:00-15:00; M J3 15:00-16:00;"
      "M J4 16:00-17:00; M J5 08:00-08:30,13:00-13:30");
  FH_SET(Job("J2")->FIXEDFLAG, "4");  // time fixed: never movable
  // A job's entry.
  EXPECT_EQ(plan.FindTimelineEntry("R", Job("J2"), TlTime("14:00"), 'M', 'S'), Pos(line, "M", "J2", "S", "14:00"));
  EXPECT_EQ(plan.FindTimelineEntry("R", Job("J2"), TlTime("14:00"), 'M', 'E'), (int)line.size());
  EXPECT_EQ(plan.FindTimelineEntry("NONE", Job("J2"), TlTime("14:00"), 'M', 'S'), -1);
  // Neighbours.
  struct Case { char kind; const char* at; const char* own; const char* expected; };
  const Case cases[] = {
      {'P', "14:00", "J2", "J5"},   // J2's own entries and the starts at 14:00 are passed over
      {'P', "09:30", "J1", "J5"},
      {'P', "07:00", "J1", ""},     // off the line
      {'N', "10:00", "J1", "J5"},   // J5 resumes at 13:00
      {'N', "13:45", "J5", "J2"},
      {'N', "16:00", "J9", "J4"},   // the located entry is J4's start
      {'A', "16:00", "J9", "J3"},   // every entry of the instant: J3's end first
      {'N', "17:30", "J4", ""},
  };
  for (const Case& c : cases) {
    _job* own = Job(c.own);
    _job* r = c.kind == 'P'   ? plan.FindPrevJob("R", TlTime(c.at), own)
              : c.kind == 'N' ? plan.FindNextJob("R", TlTime(c.at), own)
                              : plan.FindNextJobAtOrAfter("R", TlTime(c.at), own);
    EXPECT_EQ(std::string(r ? r->JOBCODE : ""), c.expected) << c.kind << " " << c.at;
  }
  // Pairs of the interrupted job J5 (S, U, R, E).
  int s5 = Pos(line, "M", "J5", "S", "08:00"), u5 = Pos(line, "M", "J5", "U", "08:30");
  int r5 = Pos(line, "M", "J5", "R", "13:00"), e5 = Pos(line, "M", "J5", "E", "13:30");
  EXPECT_EQ(plan.FindPairedEntry(line, s5), e5);
  EXPECT_EQ(plan.FindPairedEntry(line, e5), s5);
  EXPECT_EQ(plan.FindPairedEntry(line, u5), s5);
  EXPECT_EQ(plan.FindPairedEntry(line, r5), e5);
  EXPECT_EQ(plan.FindPairedEntry(line, 0), (int)line.size());
  // The job running at a position.
  EXPECT_EQ(plan.FindEnclosingJobEnd(line, Pos(line, "W", "", "E", "12:00")), e5);
  EXPECT_EQ(plan.FindEnclosingJobEnd(line, Pos(line, "L", "J2", "E", "14:00")), (int)line.size());
  EXPECT_EQ(plan.FindEnclosingJobEnd(line, Pos(line, "M", "J3", "E", "16:00")), (int)line.size());
  // Movable jobs.
  std::vector<CTimelineEntry*> out;
  std::set<const _job*> excluded = {Job("J4")};
  EXPECT_EQ(plan.CollectMovableJobs("R", TlTime("13:00"), 'F', &excluded, out), 1);  // J2 fixed, J4 excluded
  ASSERT_EQ(out.size(), 1u);
  EXPECT_STREQ(out[0]->rec.JOBCODE, "J3");
  out.clear();
  EXPECT_EQ(plan.CollectMovableJobs("R", TlTime("16:00"), 'B', NULL, out), 3);
  std::string order;
  for (CTimelineEntry* e : out) order += std::string(e->rec.JOBCODE) + " ";
  EXPECT_EQ(order, "J3 J5 J1 ");  // latest end first; J2 is time fixed
}

TEST_F(WalkFixture, ResumeThenSaveGivesTheTableBack) {
  TlAddToHost(host, "A", "W 08:00-12:00 c2; M J1 09:00-10:00 q1; M J2 09:00-11:00,13:00-13:30 q1; W 13:00-17:00 c2");
  TlAddToHost(host, "B", "W 00:00-08:00; F 08:00-09:00; W 09:00-17:00; S J1 09:00-10:00");
  CTableSnapshot before(host);
  ASSERT_EQ(plan.Resume(), 0);
  ASSERT_EQ(plan.Resume(), 0);  // twice is once
  EXPECT_EQ(plan.m_waitTime.m_pParam, plan.m_pParam);  // the wait-time object has the new parameters
  for (const char* res : {"A", "B"}) EXPECT_EQ(TlCheck(*plan.FindTimeline(res), true), "") << res;
  ASSERT_EQ(plan.SaveResourcePlans(), 0);
  host.Slot<_resourceplan>().nModified = 0;
  EXPECT_TRUE(before == CTableSnapshot(host)) << before.Diff(CTableSnapshot(host));
  // After a reset the next load reads the table, not the lines held before.
  plan.FindTimeline("A")->back()->rec.RESQTY = 99;
  plan.ResetWorkData();
  plan.LoadResourcePlans();
  EXPECT_EQ(plan.FindTimeline("A")->back()->rec.RESQTY, -2.0);
}

}  // namespace sched_walk_test
