// The reschedule pass: the jobs an edit took off the plan are placed again while every other
// job keeps its place; without the resource choice a job stays on its recorded resources,
// with it the job may move to another capable resource unless its resource is fixed.
#include "PassFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched6_reschedule_test {

namespace {
// J01 runs 3 on M01, then 1 on M02; J02 2 on M01, then 1 on M02.
const char kTwoByTwo[] = "2 2\n0 3 1 1\n0 2 1 1\n";

struct Reschedule : PassFixture {
  void SetUp() override {
    PassFixture::SetUp();
    Build(kTwoByTwo);
    // Lead time counts: an earlier finish is the better candidate.
    host.SetParam("KP_PRISCDWGTLT", "1");
  }
  // From now on the first operation of J02 can also be made on M02.
  void AllowSecondMachine() {
    _ability extra = *host.Rows<_ability>();
    FH_SET(extra.ITEMCODE, JsItemCode(1, 0).c_str());
    FH_SET(extra.RESCODE, JsMachineCode(1).c_str());
    extra.CAPACITY = 2;
    host.Add(extra);
  }
  // As the plan editor prepares a reschedule: the indexes built, the time lines and item plans
  // loaded and the jobs taken off the plan; then the pass.
  int Run(const std::vector<_job*>& jobs, const char* pszSortCode, int nChoice) {
    Index();
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.LoadResourcePlans();
    plan.LoadItemPlans();
    for (_job* j : jobs) plan.RemoveJobFromPlan(plan.FindJob(j->JOBCODE));
    return plan.AssignReschedule(pszSortCode, 'F', nChoice);
  }
  std::string MainResource(const _job* j) { return MainResources()[j->JOBCODE]; }
};
}  // namespace

// With the resource choice off the job returns to the machine it had, at the earliest time
// that machine and its predecessor allow; the other jobs do not move.
TEST_F(Reschedule, WithoutChoiceTheJobKeepsItsMachine) {
  // M01 first takes J02's first operation; J01's waits behind it.
  for (int i = 0; i < host.Count<_order>(); i++) host.Rows<_order>()[i].LOTPRIORITY = 2 - i;
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  AllowSecondMachine();
  _job* moved = Operation(1, 0);
  ASSERT_EQ(MainResource(moved), "M01");
  std::string before((const char*)host.Rows<_job>(), sizeof(_job) * (size_t)host.Count<_job>());
  ASSERT_EQ(Run({moved}, "", 0), 0);
  EXPECT_EQ(CheckPlan(), "");
  moved = Operation(1, 0);
  EXPECT_EQ(MainResource(moved), "M01");
  EXPECT_EQ(moved->ASSIGNFLAG[0], '1');
  // Its old place was free again: the same plan results.
  EXPECT_TRUE(before == std::string((const char*)host.Rows<_job>(), sizeof(_job) * (size_t)host.Count<_job>()));
}

// With the choice on, the job moves to the other machine where it ends earlier; with its
// resource fixed it stays.
TEST_F(Reschedule, WithChoiceTheJobMayMove) {
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  AllowSecondMachine();
  _job* moved = Operation(1, 0);
  ASSERT_EQ(MainResource(moved), "M01");
  ASSERT_EQ(moved->JOBSTART, tStart + 3 * JS_UNIT_SECONDS);
  FH_SET(moved->FIXEDFLAG, "2");  // the resource is fixed
  ASSERT_EQ(Run({moved}, "", 1), 0);
  EXPECT_EQ(MainResource(Operation(1, 0)), "M01");

  moved = Operation(1, 0);
  FH_SET(moved->FIXEDFLAG, "U");
  ASSERT_EQ(Run({moved}, "", 1), 0);
  moved = Operation(1, 0);
  EXPECT_EQ(MainResource(moved), "M02");
  EXPECT_EQ(moved->JOBSTART, tStart);
  EXPECT_EQ(moved->ASSIGNFLAG[0], '1');
  EXPECT_EQ(Operation(0, 0)->JOBSTART, tStart) << "the other jobs keep their places";
  EXPECT_EQ(MainResource(Operation(0, 0)), "M01");
}

// A job of quantity 0 is not placed again; a parameter set that does not exist is reported
// and the lots keep their built order.
TEST_F(Reschedule, ZeroQuantityAndMissingParameterSet) {
  PlanLots();
  _job* a = Operation(0, 1);
  _job* b = Operation(1, 1);
  b->QTY = 0;
  ASSERT_EQ(Run({a, b}, "NOSUCHSET", 0), 0);
  EXPECT_EQ(Operation(0, 1)->ASSIGNFLAG[0], '1');
  EXPECT_EQ(Operation(1, 1)->ASSIGNFLAG[0], '0');
  EXPECT_TRUE(LogHas("NOSUCHSET")) << "message 2001";
  EXPECT_TRUE(LogHas("ReSchedule"));
}

// A write-back the host refuses leaves JOB and LOT as the caller handed them to the pass.
TEST_F(Reschedule, RefusedWriteBackLeavesTheTables) {
  host.SetParam("KP_STOCKCALENB", "0");
  PlanLots();
  host.SetParam("KP_STOCKCALENB", "1");
  host.Slot<_itemplan>().nCapacity = host.Count<_itemplan>();
  Index();
  plan.m_nRunMode = VELK_MODE_EDIT;
  plan.LoadResourcePlans();
  plan.LoadItemPlans();
  plan.RemoveJobFromPlan(Operation(1, 0));
  host.m_bRefuseGrowth = true;
  CTableSnapshot before(host);
  EXPECT_EQ(plan.AssignReschedule("", 'F', 0), -1);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
}

}  // namespace sched6_reschedule_test
