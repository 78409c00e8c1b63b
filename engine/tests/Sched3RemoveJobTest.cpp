// Taking a placed job off the plan: its own entries on every resource, and new set-ups for the
// jobs that become neighbours on its main resource.
#include <gtest/gtest.h>
#include <string>
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_remove_job_test {

namespace {
// "TYPE STATUS JOB @minute" of every job entry of a line.
std::string JobEntries(const CTimeline& line) {
  std::string out;
  for (CTimelineEntry* e : line) {
    const _resourceplan& r = e->rec;
    if (r.TYPE[0] == 'W') continue;
    char buf[64];
    snprintf(buf, sizeof buf, "%s%s %s@%lld ", r.TYPE, r.STATUS, r.JOBCODE, (long long)(r.RESDATETIME - TL_T0) / 60);
    out += buf;
  }
  return out;
}

struct JobRemoval : SchedFixture {
  // Items A, B, C on M1 (one job at a time); the change A -> C asks for a post set-up of 10
  // and a pre set-up of 20 minutes, A -> B 5 and 10, B -> C 5 and 10.
  void World(const char* resType, const char* line, const char* subLine = NULL) {
    AddResource("M1", resType);
    AddResource("SUB", "S");
    for (const char* item : {"A", "B", "C"}) {
      AddItem(item);
      AddAbility(item, "M1");
    }
    AddDandori("A", "C", 10, 20, "AC");
    AddDandori("A", "B", 5, 10, "AB");
    AddDandori("B", "C", 5, 10, "BC");
    AddJob("J1", "A");
    AddJob("J2", "B");
    AddJob("J3", "C");
    for (const char* j : {"J1", "J2", "J3"}) AddAssign(j, "M1", resType, "+100");
    // Optionally all three share SUB during set-ups and manufacturing.
    if (subLine != NULL) {
      for (const char* j : {"J1", "J2", "J3"}) FH_SET(AddAssign(j, "SUB", "S", "+")->SUBRESKIND, "B");
      TlAddToHost(host, "SUB", subLine);
    }
    TlAddToHost(host, "M1", line);
    Index();
    plan.LoadResourcePlans();
    plan.m_nRunMode = VELK_MODE_FINITE;
    ASSERT_NE(plan.m_pParam, nullptr);
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("23:00");
    // The jobs' own fields from their entries.
    for (CTimelineEntry* e : *plan.FindTimeline("M1")) {
      _job* j = plan.TimelineJob(e);
      if (j == NULL) continue;
      bool bStart = e->rec.STATUS[0] == 'S';
      __time64_t t = e->rec.RESDATETIME;
      switch (e->rec.TYPE[0]) {
        case 'M': (bStart ? j->JOBSTART : j->JOBEND) = t; break;
        case 'L': (bStart ? j->INTSTART : j->INTEND) = t; break;
        case 'N': (bStart ? j->INTBSTART : j->INTBEND) = t; break;
      }
    }
    for (const char* code : {"J1", "J2", "J3"}) {
      _job* j = plan.FindJob(code);
      if (j->INTEND > j->INTSTART) j->INTTIME = (int)(j->INTEND - j->INTSTART);
      if (j->INTBEND > j->INTBSTART) j->INTBTIME = (int)(j->INTBEND - j->INTBSTART);
      FH_SET(j->ASSIGNFLAG, "1");
    }
  }
  void AddDandori(const char* prev, const char* next, int b, int f, const char* code) {
    _dandori r = {};
    FH_SET(r.RESCODE, "M1");
    FH_SET(r.KIND, "I");
    FH_SET(r.PREVCODE, prev);
    FH_SET(r.NEXTCODE, next);
    r.BTIME = b;
    r.FTIME = f;
    FH_SET(r.DANDORICODE, code);
    FH_SET(r.BDANDORICODE, (std::string("b") + code).c_str());
    host.Add(r);
  }
  _job* Job(const char* code) { return plan.FindJob(code); }
};

// J1 (A), J2 (B), J3 (C) one after another with the set-ups their changes ask for.
const char* kThreeJobs =
    "W 08:00-17:00 c1; M J1 08:00-09:00; N J1 09:00-09:05; L J2 09:05-09:15; M J2 09:15-10:15; N J2 10:15-10:20; "
    "L J3 10:50-11:00; M J3 11:00-12:00";
}  // namespace

TEST_F(JobRemoval, MiddleJobLeavesItsNeighboursTheSetupsOfTheirChange) {
  World("M", kThreeJobs);
  _job* j1 = Job("J1");
  _job* j3 = Job("J3");
  CVelkPlan::CRemovedNeighbours out;
  ASSERT_EQ(plan.RemoveJobFromTimelines(Job("J2"), &out), 0);
  const CTimeline& line = *plan.FindTimeline("M1");
  EXPECT_EQ(JobEntries(line), "MS J1@480 ME J1@540 NS J1@540 NE J1@550 LS J3@640 LE J3@660 MS J3@660 ME J3@720 ");
  EXPECT_EQ(TlCheck(line, true), "");
  // A -> C: post set-up of 10 minutes after J1, pre set-up of 20 minutes before J3.
  EXPECT_EQ(j1->INTBSTART, TlTime("09:00"));
  EXPECT_EQ(j1->INTBEND, TlTime("09:10"));
  EXPECT_EQ(j1->INTBTIME, 600);
  EXPECT_STREQ(j1->INTBCODE, "bAC");
  EXPECT_EQ(j3->INTSTART, TlTime("10:40"));
  EXPECT_EQ(j3->INTEND, TlTime("11:00"));
  EXPECT_EQ(j3->INTTIME, 1200);
  EXPECT_STREQ(j3->INTCODE, "AC");
  // The rows as they were, for an undo.
  EXPECT_EQ(out.pPrev, j1);
  EXPECT_EQ(out.prevBefore.INTBTIME, 300);
  EXPECT_EQ(out.prevBefore.INTBEND, TlTime("09:05"));
  EXPECT_EQ(out.pNext, j3);
  EXPECT_EQ(out.nextBefore.INTTIME, 600);
  EXPECT_TRUE(out.others.empty());
}

// The new set-ups of the jobs that become neighbours also occupy their sub-resources that take
// part in set-ups: "T" after the previous job and "R" before the next one on the shared SUB,
// in place of the old ones, and the removed job leaves nothing there.
TEST_F(JobRemoval, MiddleJobLeavesTheNewSetupsOnTheSubResourcesToo) {
  World("M", kThreeJobs,
        "W 08:00-17:00 c1; S J1 08:00-09:00; T J1 09:00-09:05; R J2 09:05-09:15; S J2 09:15-10:15; "
        "T J2 10:15-10:20; R J3 10:50-11:00; S J3 11:00-12:00");
  ASSERT_EQ(plan.RemoveJobFromTimelines(Job("J2"), NULL), 0);
  const CTimeline& sub = *plan.FindTimeline("SUB");
  EXPECT_EQ(JobEntries(sub), "SS J1@480 SE J1@540 TS J1@540 TE J1@550 RS J3@640 RE J3@660 SS J3@660 SE J3@720 ");
  EXPECT_EQ(TlCheck(sub, true), "");
  EXPECT_EQ(JobEntries(*plan.FindTimeline("M1")),
            "MS J1@480 ME J1@540 NS J1@540 NE J1@550 LS J3@640 LE J3@660 MS J3@660 ME J3@720 ");
}

// The pre set-up of the next job cannot reach back over the previous job's new post set-up:
// message 3501 and the next job keeps no pre set-up.
TEST_F(JobRemoval, SetupWithoutRoomIsDropped) {
  World("M",
        "W 08:00-17:00 c1; M J1 08:00-09:00; N J1 09:00-09:05; L J2 09:05-09:15; M J2 09:15-09:20; "
        "L J3 09:20-09:25; M J3 09:25-12:00");
  _job* j3 = Job("J3");
  ASSERT_EQ(plan.RemoveJobFromTimelines(Job("J2"), NULL), 0);
  const CTimeline& line = *plan.FindTimeline("M1");
  EXPECT_EQ(JobEntries(line), "MS J1@480 ME J1@540 NS J1@540 NE J1@550 MS J3@565 ME J3@720 ");
  EXPECT_EQ(TlCheck(line, true), "");
  EXPECT_EQ(j3->INTTIME, 0);
  EXPECT_EQ(j3->INTSTART, 0);
  EXPECT_STREQ(j3->INTCODE, "");
  char text[128];
  snprintf(text, sizeof text, MessageText(IDS_VELK_NO_PRE_SETUP_ROOM).c_str(), "J3");
  EXPECT_TRUE(LogHas(text));
}

// Edge cases: the only job, the first and the last job, and a shared-capacity resource, where
// only the job's own entries go.
TEST_F(JobRemoval, EdgesOfTheLine) {
  struct Case {
    const char* name;
    const char* type;
    const char* line;
    const char* job;
    const char* left;
  };
  const Case cases[] = {
      {"only job", "M", "W 08:00-17:00 c1; L J2 09:05-09:15; M J2 09:15-10:15; N J2 10:15-10:20", "J2", ""},
      // A first (last) job keeps the pre (post) set-up its own code asks for whatever comes
      // before (after) it.
      {"first job: the next one becomes the first", "M", kThreeJobs, "J1",
       "LS J2@545 LE J2@555 MS J2@555 ME J2@615 NS J2@615 NE J2@620 LS J3@650 LE J3@660 MS J3@660 ME J3@720 "},
      {"last job: the previous one becomes the last", "M", kThreeJobs, "J3",
       "MS J1@480 ME J1@540 NS J1@540 NE J1@545 LS J2@545 LE J2@555 MS J2@555 ME J2@615 NS J2@615 NE J2@620 "},
      {"shared capacity", "E", kThreeJobs, "J2",
       "MS J1@480 ME J1@540 NS J1@540 NE J1@545 LS J3@650 LE J3@660 MS J3@660 ME J3@720 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Slot<_resourceplan>().nCount = 0;
    host.Slot<_job>().nCount = 0;
    host.Slot<_assignresource>().nCount = 0;
    host.Slot<_resource>().nCount = 0;
    host.Slot<_item>().nCount = 0;
    host.Slot<_ability>().nCount = 0;
    host.Slot<_dandori>().nCount = 0;
    plan.ClearResourcePlans();
    World(c.type, c.line);
    ASSERT_EQ(plan.RemoveJobFromTimelines(Job(c.job), NULL), 0);
    EXPECT_EQ(JobEntries(*plan.FindTimeline("M1")), c.left);
    EXPECT_EQ(TlCheck(*plan.FindTimeline("M1"), true), "");
  }
}

}  // namespace sched3_remove_job_test
