// The rack and serial re-placements of the lot pass: the related jobs they take off the plan
// again, where they put the cursor, and a fixed job that refuses the request.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include <algorithm>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_replace_test {

namespace {
// J0 stands alone; J1 feeds J2, J2 feeds J3, each relation named in both rows. Every job is
// placed on M1 and uses the sub-resource SUB with the marker given.
struct Case {
  const char* type;
  const char* markers;       // of J1, J2, J3
  const char* fixed;
  const char* from;          // the job in hand
  int answer;
  const char* cursorBefore;  // the row the cursor stands one row before ("" unchanged)
  const char* placed;
};
struct Replace : SchedFixture, ::testing::WithParamInterface<Case> {
  _lot lot = {};
  CJobWork w;
  void World(const char* type, const char* markers, const char* fixed = "") {
    AddResource("M1", "M");
    AddResource("SUB", "S");
    AddJob("J0");
    const char* codes[] = {"J1", "J2", "J3"};
    const char* child[] = {"", "J1", "J2"};
    const char* parent[] = {"J2", "J3", ""};
    const char* flags[] = {"00000000000002", "00000000000003", "00000000000001"};
    const char* items[] = {"RACK", "I", "I"};
    for (int i = 0; i < 3; i++) {
      _job* j = AddJob(codes[i], items[i]);
      FH_SET(j->CHILDJOBCODE, child[i]);
      FH_SET(j->PARENTJOBCODE, parent[i]);
      FH_SET(j->RESERVE1, flags[i]);
      FH_SET(j->ASSIGNFLAG, "1");
      if (strcmp(codes[i], fixed) == 0) FH_SET(j->FIXEDFLAG, "F");
      AddAssign(codes[i], "M1", "M", "+100");
      std::string marker = std::string(1, markers[i]) + "100";
      AddAssign(codes[i], "SUB", "S", marker.c_str());
    }
    TlAddToHost(host, "M1", "W 08:00-17:00 c1; M J1 08:00-09:00; M J2 09:00-10:00; M J3 10:00-11:00");
    Index();
    plan.LoadResourcePlans();
    for (int i = 0; i < 3; i++) {
      _job* j = plan.FindJob(codes[i]);
      j->JOBSTART = TlTime("08:00") + 3600 * i;
      j->JOBEND = j->JOBSTART + 3600;
      j->PRODUCTTIME = 3600;
    }
    FH_SET(lot.LOTCODE, "L1");
    lot.LOTNUMBER = 1;
    FH_SET(lot.LOTTYPE, type);
    w.m_pLot = &lot;
    FH_SET(w.m_szPassText, "SUB");
  }
  int Row(const char* code) { return (int)(plan.FindJob(code) - plan.Rows<_job>()); }
  // The jobs still placed, in JOB order, and whether each still has its entries on M1.
  std::string Placed() {
    std::string s;
    const CTimeline& line = *plan.FindTimeline("M1");
    for (const char* code : {"J1", "J2", "J3"}) {
      _job* j = plan.FindJob(code);
      bool bOnLine = std::any_of(line.begin(), line.end(), [&](CTimelineEntry* e) { return plan.TimelineJob(e) == j; });
      if (j->ASSIGNFLAG[0] == '1' && bOnLine) s += std::string(s.empty() ? "" : " ") + code;
      else if (j->ASSIGNFLAG[0] == '1' || bOnLine) s += " (half " + std::string(code) + ")";
    }
    return s;
  }
};
}  // namespace

// The chain of serial occupation is followed from the job in hand through the jobs related in
// the lot's direction while their marker continues it; the cursor goes one row before the
// last job examined. A fixed job in the chain refuses the request and leaves the cursor.
TEST_P(Replace, SerialChain) {
  const Case& c = GetParam();
  World(c.type, c.markers, c.fixed);
  w.m_pJob = plan.FindJob(c.from);
  int cursor = Row(c.from);
  ASSERT_EQ(plan.ReplaceForSerialOccupation(&w, &cursor), c.answer);
  EXPECT_EQ(cursor, c.cursorBefore[0] ? Row(c.cursorBefore) - 1 : Row(c.from));
  EXPECT_EQ(Placed(), c.placed);
  EXPECT_EQ(plan.FindJob(c.from)->PRODUCTTIME, 0);
  EXPECT_EQ(TlCheck(*plan.FindTimeline("M1"), true), "");
  const std::vector<std::string> log = LogBodies();
  bool bRefused = std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("【J1】は確定計画のため、副資源連続占有による再割付ができません。") != std::string::npos;
  });
  EXPECT_EQ(bRefused, c.fixed[0] != '\0');
}

INSTANTIATE_TEST_SUITE_P(ChainsAndRefusal, Replace, ::testing::Values(
    Case{"F", "SME", "", "J3", 0, "J1", "J3"},            // M continues, S ends: both taken off
    Case{"F", "+ME", "", "J3", 0, "J1", "J1 J3"},         // J1's "+" ends the chain without it
    Case{"F", "SSE", "", "J3", 0, "J2", "J1 J3"},         // S on J2 already ends it
    Case{"F", "SME", "J1", "J3", -1, "", "J1 J3"},        // fixed J1: refused after J2 went
    Case{"B", "+ME", "", "J1", 0, "J3", "J1"}));          // backward: parents, M then E

// The rack limit: forward, the jobs feeding the job in hand that make the rack item are taken
// off; backward, the jobs it feeds. A fixed one refuses the request and leaves the cursor.
struct Rack : Replace {};
TEST_P(Rack, RelatedJobsTakenOff) {
  const Case& c = GetParam();
  AddItem("RACK");
  World(c.type, "+++", c.fixed);
  w.m_pJob = plan.FindJob(c.from);
  w.m_pRackItem = plan.FindItem("RACK");
  ASSERT_NE(w.m_pRackItem, nullptr);
  int cursor = Row(c.from);
  ASSERT_EQ(plan.ReplaceForRackLimit(&w, &cursor), c.answer);
  EXPECT_EQ(cursor, c.cursorBefore[0] ? Row(c.cursorBefore) - 1 : Row(c.from));
  EXPECT_EQ(Placed(), c.placed);
  EXPECT_EQ(TlCheck(*plan.FindTimeline("M1"), true), "");
  const std::vector<std::string> log = LogBodies();
  bool bRefused = std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("は確定計画のため、ラック上限制約による再割付ができません。") != std::string::npos;
  });
  EXPECT_EQ(bRefused, c.fixed[0] != '\0');
}

INSTANTIATE_TEST_SUITE_P(Directions, Rack, ::testing::Values(
    Case{"F", "", "", "J2", 0, "J1", "J2 J3"},    // J1 makes the rack item
    Case{"F", "", "", "J3", -1, "", "J1 J2 J3"},  // J2 does not: nothing to place again
    Case{"F", "", "J1", "J2", -1, "", "J1 J2 J3"},
    Case{"B", "", "", "J1", 0, "J2", "J1 J3"}));  // backward: the job it feeds

}  // namespace sched5_replace_test
