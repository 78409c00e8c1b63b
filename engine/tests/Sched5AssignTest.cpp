// The assignment driver on a plan without jobs: nothing to plan is no failure, the log says
// so, and neither the parameter table nor the run parameters are touched.
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_assign_test {

TEST_F(SchedFixture, AssignWithoutJobsLogsAndKeepsTheParameters) {
  host.SetParam("KP_PRISCDLKND", "1");
  host.SetParam("KP_DEBUGLOTCOUNT", "3");
  Index();
  const CAssignParam* before = plan.m_pParam;
  CTableSnapshot tables(host);
  EXPECT_EQ(plan.Assign(1, 1), 0);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_NOTHING_TO_PLAN)));
  EXPECT_EQ(plan.m_pParam, before);
  CTableSnapshot after(host);
  EXPECT_TRUE(tables == after) << tables.Diff(after);
}

}  // namespace sched5_assign_test
