// Taking a job off the plan again, as the re-placements of the lot pass and the switch of a
// lot's direction do: its entries leave every line, its result is cleared, and the jobs that
// become neighbours on its main resource get the set-ups of their new change.
#include <gtest/gtest.h>
#include <string>
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_take_off_test {

namespace {
struct TakeOff : SchedFixture {
  // Items A, B, C on M1; the change A -> C asks for a post set-up of 10 and a pre set-up of
  // 20 minutes, A -> B 5 and 10, B -> C 5 and 10. J1 (A), J2 (B), J3 (C) stand one after
  // another with the set-ups their changes ask for.
  void SetUp() override {
    SchedFixture::SetUp();
    AddResource("M1", "M");
    for (const char* item : {"A", "B", "C"}) {
      AddItem(item);
      AddAbility(item, "M1");
    }
    AddDandori("A", "C", 10, 20, "AC");
    AddDandori("A", "B", 5, 10, "AB");
    AddDandori("B", "C", 5, 10, "BC");
    const char* items[] = {"A", "B", "C"};
    const char* codes[] = {"J1", "J2", "J3"};
    for (int i = 0; i < 3; i++) {
      AddJob(codes[i], items[i]);
      AddAssign(codes[i], "M1", "M", "+100");
    }
    TlAddToHost(host, "M1",
                "W 08:00-17:00 c1; M J1 08:00-09:00; N J1 09:00-09:05; L J2 09:05-09:15; M J2 09:15-10:15; "
                "N J2 10:15-10:20; L J3 10:50-11:00; M J3 11:00-12:00");
    Index();
    plan.LoadResourcePlans();
    plan.m_nRunMode = VELK_MODE_FINITE;
    ASSERT_NE(plan.m_pParam, nullptr);
    plan.m_pParam->m_tPeriodStart = TlTime("00:00");
    plan.m_pParam->m_tPeriodEnd = TlTime("23:00");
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
    for (const char* code : codes) {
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
};
}  // namespace

// J2 taken off: J1 and J3 become neighbours and carry the set-ups of the change A -> C, on
// the line and in their rows; J2 is left without result and without entries.
TEST_F(TakeOff, NeighboursGetTheSetupsOfTheirNewChange) {
  _job* j1 = plan.FindJob("J1");
  _job* j2 = plan.FindJob("J2");
  _job* j3 = plan.FindJob("J3");
  plan.RemoveJobFromPlan(j2, false);
  const CTimeline& line = *plan.FindTimeline("M1");
  EXPECT_EQ(TlCheck(line, true), "");
  for (CTimelineEntry* e : line) EXPECT_NE(plan.TimelineJob(e), j2);
  EXPECT_STREQ(j2->ASSIGNFLAG, "0");
  EXPECT_EQ(j2->JOBEND, 0);
  EXPECT_EQ(j2->INTTIME, 0);
  EXPECT_EQ(j2->INTBTIME, 0);
  struct Expect {
    const _job* job;
    __time64_t start, end;
    int seconds;
    const char* code;
  } setups[] = {
      {j1, j1->INTBSTART, j1->INTBEND, j1->INTBTIME, j1->INTBCODE},
      {j3, j3->INTSTART, j3->INTEND, j3->INTTIME, j3->INTCODE},
  };
  const __time64_t want[2][2] = {{TlTime("09:00"), TlTime("09:10")}, {TlTime("10:40"), TlTime("11:00")}};
  const int seconds[2] = {600, 1200};
  const char* code[2] = {"bAC", "AC"};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(setups[i].job->JOBCODE);
    EXPECT_EQ(setups[i].start, want[i][0]);
    EXPECT_EQ(setups[i].end, want[i][1]);
    EXPECT_EQ(setups[i].seconds, seconds[i]);
    EXPECT_STREQ(setups[i].code, code[i]);
  }
  // The line carries the new set-ups themselves, not those of the old changes.
  std::string entries;
  for (CTimelineEntry* e : line)
    if (e->rec.TYPE[0] == 'N' || e->rec.TYPE[0] == 'L')
      entries += std::string(e->rec.TYPE) + e->rec.STATUS + "@" + std::to_string((e->rec.RESDATETIME - TL_T0) / 60) + " ";
  EXPECT_EQ(entries, "NS@540 NE@550 LS@640 LE@660 ");
}

}  // namespace sched5_take_off_test
