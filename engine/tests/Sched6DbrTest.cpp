// The drum-buffer-rope pass: the lots with a bottleneck job are placed forward, then the jobs
// that feed the bottleneck more than the buffer early are taken off and placed again backward
// against it; the plan stays a valid schedule.
#include "PassFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched6_dbr_test {

namespace {
// The third operation of both jobs runs on the bottleneck M03: J01 keeps it busy from 60 to
// 210 minutes, so J02's feeder (its second operation, 60-90 on M02) ends 2 hours before J02's
// bottleneck operation starts at 210.
const char kTwoChains[] = "2 3\n0 30 1 30 2 150\n0 30 1 30 2 60\n";

struct Dbr : PassFixture {
  void Run(const char* pszBuffer, const char* pszUnit) {
    Model(kTwoChains);
    for (int i = 0; i < host.Count<_process>(); i++)
      FH_SET(host.Rows<_process>()[i].PROCESSNECK, strcmp(host.Rows<_process>()[i].PROCESSCODE, "P3") == 0 ? "Y" : "N");
    host.SetParam("KP_PRISCDLKND", "3");
    host.SetParam("KP_DBRBUFSPAN", pszBuffer);
    host.SetParam("KP_DBRBUFSPANUNIT", pszUnit);
    Create();
    PlanLots();
  }
  long long Minutes(__time64_t t) { return (long long)(t - tStart) / 60; }
  _item* Item(const std::string& code) {
    for (int i = 0; i < host.Count<_item>(); i++)
      if (code == host.Rows<_item>()[i].ITEMCODE) return &host.Rows<_item>()[i];
    return NULL;
  }
  _composition* Composition(const std::string& out) {
    for (int i = 0; i < host.Count<_composition>(); i++)
      if (out == host.Rows<_composition>()[i].OUTITEMCODE) return &host.Rows<_composition>()[i];
    return NULL;
  }
  _job* ItemJob(const std::string& item) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (item == host.Rows<_job>()[i].ITEMCODE) return &host.Rows<_job>()[i];
    return NULL;
  }
};

struct BufferCase {
  const char* name;
  const char* buffer;
  long long feederEnd;  // minutes after the start
  long long firstEnd;   // J02's first operation
};
struct DbrBuffer : Dbr, ::testing::WithParamInterface<BufferCase> {};
}  // namespace

TEST_P(DbrBuffer, FeedersTooEarlyArePlacedAgainstTheDrum) {
  const BufferCase& c = GetParam();
  Run(c.buffer, "2");
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Minutes(Operation(1, 2)->JOBSTART), 210) << "the drum job keeps its place";
  EXPECT_EQ(Minutes(Operation(1, 1)->JOBEND), c.feederEnd);
  EXPECT_EQ(Minutes(Operation(1, 0)->JOBEND), c.firstEnd);
  EXPECT_EQ(Minutes(Operation(0, 2)->JOBSTART), 60);
  for (int i = 0; i < host.Count<_lot>(); i++) EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "B");
}

INSTANTIATE_TEST_SUITE_P(Buffers, DbrBuffer,
                         ::testing::Values(
                             // 2 hours early against a buffer of 1 hour: the feeder and the job
                             // before it are placed again, backward, the feeder ending the
                             // buffer before the drum job.
                             BufferCase{"OneHour", "1", 150, 120},
                             // Within a buffer of 3 hours the feeder stays; only the job before
                             // it is placed again (where it was, against the feeder).
                             BufferCase{"ThreeHours", "3", 90, 60}),
                         [](const ::testing::TestParamInfo<BufferCase>& i) { return std::string(i.param.name); });

// A lot without a bottleneck job is placed in the last phase; the trace of the phase limit.
TEST_F(Dbr, LotsWithoutBottleneckAndPhaseLimit) {
  Model(kTwoChains);
  host.SetParam("KP_PRISCDLKND", "3");
  host.SetParam("KP_DEBUGDBRPHASENO", "1");
  FH_SET(host.Rows<_process>()[2].PROCESSNECK, "Y");
  Create();
  PlanLots();
  EXPECT_TRUE(LogHas("***** Developer Tool * DBR Phese 1 *****"));
  // Only the drum phase ran: both lots have the bottleneck and are placed forward.
  EXPECT_EQ(CheckPlan(), "");

  for (int i = 0; i < host.Count<_process>(); i++) FH_SET(host.Rows<_process>()[i].PROCESSNECK, "N");
  host.SetParam("KP_DEBUGDBRPHASENO", "0");
  // A new run, as the export makes it: the data creation first, then the pass.
  Create();
  PlanLots();
  EXPECT_EQ(CheckPlan(), "") << "without a bottleneck every lot is placed in the last phase";
  for (int i = 0; i < host.Count<_lot>(); i++) EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "F");
}

// A branch joining the lot after the drum: J01 makes J01_O01 (30 min on M01), the drum job
// J01_O02 (60 min on M02, process P2 the bottleneck) and J01_O03 (30 min on M03) from both
// J01_O02 and a side part J01_SIDE (20 min on M04, process P4). Placed forward, the side part
// is made at the start of the period, 70 minutes before the job it joins; the join check
// takes it off and the lot's backward visit places it to end when J01_O03 starts.
TEST_F(Dbr, BranchJoiningAfterTheDrumIsPlacedAgainstTheJoin) {
  Model("1 3\n0 30 1 60 2 30\n");
  for (int i = 0; i < host.Count<_process>(); i++)
    FH_SET(host.Rows<_process>()[i].PROCESSNECK, strcmp(host.Rows<_process>()[i].PROCESSCODE, "P2") == 0 ? "Y" : "N");
  _process side = *host.Rows<_process>();
  FH_SET(side.PROCESSCODE, "P4");
  FH_SET(side.PROCESSNECK, "N");
  FH_SET(side.RESERVE1, "400");
  host.Add(side);
  AddResource("M04")->RESERVE4[0] = '0';
  _item part = *Item(JsItemCode(0, 1));
  FH_SET(part.ITEMCODE, "J01_SIDE");
  host.Add(part);
  _composition c = *Composition(JsItemCode(0, 1));  // J01_O02 <- J01_O01, order 2
  FH_SET(c.PROCESSCODE, "P4");
  FH_SET(c.INITEMCODE, "J01_RAW");
  FH_SET(c.OUTITEMCODE, "J01_SIDE");
  host.Add(c);
  c = *Composition(JsItemCode(0, 2));  // J01_O03 <- J01_O02, order 3
  FH_SET(c.INITEMCODE, "J01_SIDE");
  host.Add(c);
  _ability a = *host.Rows<_ability>();
  FH_SET(a.ITEMCODE, "J01_SIDE");
  FH_SET(a.RESCODE, "M04");
  a.CAPACITY = 20;
  host.Add(a);
  host.SetParam("KP_PRISCDLKND", "3");
  host.SetParam("KP_DBRBUFSPAN", "1");
  host.SetParam("KP_DBRBUFSPANUNIT", "2");
  Index();
  plan.ResetWorkData();
  ASSERT_EQ(plan.CreateJobData(0), 0);
  ASSERT_EQ(host.Count<_job>(), 4);
  PlanLots();
  _job* pSide = ItemJob("J01_SIDE");
  ASSERT_NE(pSide, nullptr);
  for (int i = 0; i < host.Count<_job>(); i++) EXPECT_EQ(host.Rows<_job>()[i].ASSIGNFLAG[0], '1') << i;
  EXPECT_EQ(Minutes(Operation(0, 0)->JOBSTART), 0);
  EXPECT_EQ(Minutes(Operation(0, 1)->JOBSTART), 30) << "the drum job keeps its place";
  EXPECT_EQ(Minutes(Operation(0, 2)->JOBSTART), 90);
  EXPECT_EQ(Minutes(pSide->JOBSTART), 70);
  EXPECT_EQ(Minutes(pSide->JOBEND), 90);
  EXPECT_STREQ(host.Rows<_lot>()[0].LOTTYPE, "B");
  CVelkPlan check;
  check.AttachMasterHeader(host.Master());
  check.AttachPlanHeader(host.Plan());
  check.NewIndex();
  check.LoadResourcePlans();
  for (auto& kv : check.m_mapTimeline) EXPECT_EQ(TlCheck(*kv.second, true), "") << kv.first;
}

}  // namespace sched6_dbr_test
