// Every assignment pass on the published job-shop instances: the plan is a valid schedule of
// the instance (checked without the engine) and every time line keeps its invariants.
#include "PassFixture.h"
#include "JobShopInstances.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched6_instances_test {

namespace {
struct InstanceCase {
  const char* name;
  const char* text;
  const char* pass;
};
struct PassOnInstance : PassFixture, ::testing::WithParamInterface<InstanceCase> {
  void RunPass(const std::string& pass) {
    if (pass == "process") host.SetParam("KP_PRISCDLKND", "2");
    if (pass == "dbr") host.SetParam("KP_PRISCDLKND", "3");
    Model(GetParam().text);
    // The drum-buffer-rope pass: the third process is the bottleneck.
    if (pass == "dbr") FH_SET(host.Rows<_process>()[2].PROCESSNECK, "Y");
    Create();
    if (pass == "level") {
      Stack();
      Index();
      plan.m_nRunMode = VELK_MODE_LEVELLING;
      plan.ResetWorkData();
      ASSERT_EQ(plan.MakeLevel(), 0);
      return;
    }
    PlanLots();
    if (pass != "reschedule") return;
    // The jobs of every second lot taken off and placed again, free to change machines.
    Index();
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.LoadResourcePlans();
    plan.LoadItemPlans();
    for (int i = 0; i < host.Count<_job>(); i++) {
      _job& j = host.Rows<_job>()[i];
      if (atoi(j.LOTCODE + 1) % 2 == 0) plan.RemoveJobFromPlan(&j);
    }
    ASSERT_EQ(plan.AssignReschedule("", 'F', 1), 0);
  }
};
}  // namespace

TEST_P(PassOnInstance, MakesAValidPlan) {
  RunPass(GetParam().pass);
  EXPECT_EQ(CheckPlan(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Published, PassOnInstance,
    ::testing::Values(InstanceCase{"Ft06Lot", kJsFt06, "lot"}, InstanceCase{"Ft06Process", kJsFt06, "process"},
                      InstanceCase{"Ft06Level", kJsFt06, "level"},
                      InstanceCase{"Ft06Reschedule", kJsFt06, "reschedule"}, InstanceCase{"Ft06Dbr", kJsFt06, "dbr"},
                      InstanceCase{"Ft10Lot", kJsFt10, "lot"}, InstanceCase{"Ft10Process", kJsFt10, "process"},
                      InstanceCase{"Ft10Level", kJsFt10, "level"},
                      InstanceCase{"Ft10Reschedule", kJsFt10, "reschedule"}, InstanceCase{"Ft10Dbr", kJsFt10, "dbr"}),
    [](const ::testing::TestParamInfo<InstanceCase>& i) { return std::string(i.param.name); });

}  // namespace sched6_instances_test
