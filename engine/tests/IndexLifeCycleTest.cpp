// When the engine object builds, keeps and frees its indexes, its services on job rows,
// the changed-resource buffer and the growth requests to the host.
#include <gtest/gtest.h>
#include <atomic>
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace index_life_cycle_test {

namespace {
_job* AddJob(CFakeHost& h, const char* code, const char* lot, int lotNo, int order, int jobNo) {
  _job j = {};
  FH_SET(j.JOBCODE, code);
  FH_SET(j.LOTCODE, lot);
  j.LOTNUMBER = lotNo;
  j.PROCESSORDER = order;
  j.JOBNUMBER = jobNo;
  FH_SET(j.ITEMCODE, "I");
  return h.Add(j);
}

struct LifeFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  void Attach() {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
  }
  void SetUp() override {
    _item it = {};
    FH_SET(it.ITEMCODE, "I");
    FH_SET(it.BATCH, " ");
    host.Add(it);
    AddJob(host, "L1:001:P:2:0000", "L1", 1, 2, 0);
    AddJob(host, "L1:001:P:1:0000", "L1", 1, 1, 0);
    Attach();
  }
};
}  // namespace

TEST_F(LifeFixture, MasterIndexesFollowBitZero) {
  host.SetFlags(0);
  Attach();
  ASSERT_EQ(plan.NewIndex(), 0);  // the first build builds, bit 0 or not
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);
  EXPECT_EQ(plan.m_nItemCount, 1);
  EXPECT_EQ(plan.m_bBatchItemsExist, 0);  // a blank BATCH is no batch item
  _item it = {};
  FH_SET(it.ITEMCODE, "B");
  FH_SET(it.BATCH, "1");
  host.Add(it);
  plan.NewIndex();
  EXPECT_EQ(plan.m_nItemCount, 1);  // stale until the host says so
  host.SetFlags(1);
  Attach();
  plan.NewIndex();
  EXPECT_EQ(plan.m_nItemCount, 2);
  EXPECT_EQ(plan.m_nFlags & 1, 0);
  EXPECT_EQ(plan.m_bBatchItemsExist, 1);
  EXPECT_NE(plan.FindItem("B"), nullptr);
}

TEST_F(LifeFixture, PlanIndexesIgnoreBitZero) {
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);
  EXPECT_EQ(plan.m_pResultIndex, nullptr);  // RESULT has no rows
  AddJob(host, "L2:001:P:1:0000", "L2", 1, 1, 0);
  _result r = {};
  FH_SET(r.JOBCODE, "L2:001:P:1:0000");
  host.Add(r);
  host.SetFlags(1);
  Attach();
  plan.NewIndex();
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);  // bit 0 does not rebuild the plan indexes
  EXPECT_NE(plan.m_pResultIndex, nullptr);
  plan.DeleteIndex();
  EXPECT_EQ(plan.m_bMasterIndexesBuilt + plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_pResultIndex, nullptr);
  plan.NewIndex();
  EXPECT_EQ(plan.m_nJobByCodeCount, 3);
  EXPECT_NE(plan.FindJob("L2:001:P:1:0000"), nullptr);
  EXPECT_EQ(plan.FindJob("L2:001:P:1:000"), nullptr);
  // The lot-and-process order puts process order 1 before 2.
  EXPECT_EQ(plan.m_pJobByLotProc[0].GetProcessOrder(), 1);
  ASSERT_NE(plan.FindLotJobEntry("L1", 1, 2, 0), nullptr);
  EXPECT_STREQ(plan.FindLotJobEntry("L1", 1, 2, 0)->m_pJob->JOBCODE, "L1:001:P:2:0000");
  EXPECT_EQ(plan.FindLotJobEntry("L1", 2, 1, 0), nullptr);
  EXPECT_EQ(plan.m_mapJobPrefix["L1:001:P:2"].size(), 1u);
  EXPECT_EQ(plan.m_mapItemJobs["I"].size(), 3u);
  // A work-data reset frees the plan indexes only.
  plan.ResetWorkData();
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);
}

TEST_F(LifeFixture, JobCodePrefixIsMultiByteAware) {
  EXPECT_STREQ(plan.JobCodePrefix("L1:001:P:1:0000"), "L1:001:P:1");
  EXPECT_STREQ(plan.JobCodePrefix("NOSEP"), "");
  host.SetParam("KP_JOBSEPSTR", "\\");
  plan.RenewParam();
  // The trail byte of "ソ" is a backslash and must not count as the separator.
  EXPECT_STREQ(plan.JobCodePrefix("Lソ\\001\\ソ"), "Lソ\\001");
}

TEST_F(LifeFixture, JobServices) {
  _job* j = host.Rows<_job>();
  j->JOBSTART = 100;
  j->JOBEND = 200;
  j->INTTIME = 5;
  FH_SET(j->ASSIGNFLAG, "1");
  FH_SET(j->FIXEDFLAG, "4");
  plan.ClearJobResult(j);
  EXPECT_EQ(j->JOBSTART, 100);  // time-fixed
  EXPECT_EQ(j->JOBEND, 0);
  EXPECT_EQ(j->INTTIME, 0);
  EXPECT_STREQ(j->ASSIGNFLAG, "0");
  j->JOBSTART = 100;
  FH_SET(j->FIXEDFLAG, "2");
  plan.ClearJobResult(j);
  EXPECT_EQ(j->JOBSTART, 0);
  _assignresource rows[3] = {};
  for (auto& r : rows) {
    FH_SET(r.RESCODE, "R");
    FH_SET(r.RESTYPE, "M");
    r.RESQTY = 2;
  }
  plan.ResetAssignedResources(rows, 3);
  EXPECT_STREQ(rows[2].RESCODE, "~2");
  EXPECT_STREQ(rows[0].RESTYPE, "");
  EXPECT_EQ(rows[1].RESQTY, 0.0);
  plan.SetProgress("進行中", 3, 40);
  EXPECT_STREQ(host.Master()->status.szProgress, "進行中");
  EXPECT_EQ(host.Master()->status.nProgressPercent, 40);
}

TEST_F(LifeFixture, ChangedResourceBuffer) {
  std::vector<char> buf(0x4400 + 32, 0);
  std::fill(buf.begin() + 0x4400, buf.end(), (char)0xCC);
  _assignresource a = {};
  FH_SET(a.JOBCODE, "L1:001:P:1:0000");
  FH_SET(a.RESCODE, "MAIN");
  FH_SET(a.RESTYPE, "M");
  host.Add(a);
  FH_SET(a.RESCODE, "SUB");
  FH_SET(a.RESTYPE, "S");
  host.Add(a);
  plan.NewIndex();
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>() + 1), 2);
  EXPECT_STREQ(plan.GetAssignResource(host.Rows<_job>() + 1, 1)->RESCODE, "SUB");
  EXPECT_EQ(plan.GetAssignResource(host.Rows<_job>() + 1, 2), nullptr);
  CVelkPlan::AddChangedResource(buf.data(), "SUB");
  plan.AddChangedResourcesOfJob(buf.data(), "L1:001:P:1:0000");
  EXPECT_STREQ(&buf[0], "SUB");
  EXPECT_STREQ(&buf[17], "MAIN");
  EXPECT_EQ(buf[34], 0);
  for (int i = 2; i < 1024; i++) CVelkPlan::AddChangedResource(buf.data(), ("X" + std::to_string(i)).c_str());
  CVelkPlan::AddChangedResource(buf.data(), "ONEMORE");
  CVelkPlan::AddChangedResource(buf.data(), "A-CODE-LONGER-THAN-16");
  EXPECT_STREQ(&buf[1023 * 17], "X1023");
  for (size_t i = 0x4400; i < buf.size(); i++) ASSERT_EQ(buf[i], (char)0xCC) << i;
}

// The optimiser's workers build the plan indexes at the start of every scheduling; on a large
// plan that takes seconds. A scheduling abandoned by then (the dialog's close button) must not
// finish the build first: with the flag up the build touches no row and leaves nothing built,
// so the engine is as it was before, and a build after the flag went down is complete.
TEST_F(LifeFixture, AnAbandonedPlanIndexBuildStopsBeforeItsNextRow) {
  _assignresource a = {};
  FH_SET(a.JOBCODE, "L1:001:P:1:0000");
  FH_SET(a.RESCODE, "MAIN");
  FH_SET(a.RESTYPE, "M");
  host.Add(a);
  FH_SET(a.JOBCODE, "L1:001:P:2:0000");
  host.Add(a);
  std::atomic<bool> abandon{true};
  plan.m_pAbandon = &abandon;
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);  // the master indexes take no flag
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_bAssignResIndexed, 0);
  EXPECT_EQ(plan.m_nJobByCodeCount + plan.m_nJobByLotProcCount, 0);
  EXPECT_TRUE(plan.m_mapItemJobs.empty());
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 0);
  // No row was visited: the build completes an empty combination number in the host rows.
  for (int i = 0; i < host.Count<_assignresource>(); i++) EXPECT_STREQ(host.Rows<_assignresource>()[i].RESERVE1, "");
  abandon = false;
  plan.BuildPlanIndexes();
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 1);
  EXPECT_EQ(plan.m_bAssignResIndexed, 1);
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);
  EXPECT_EQ(plan.m_nJobByLotProcCount, 2);
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 1);
  EXPECT_STREQ(host.Rows<_assignresource>()[0].RESERVE1 + 1, "100");
  plan.m_pAbandon = NULL;
}

TEST_F(LifeFixture, GrowthRequestsGoToTheHost) {
  int capacity = host.Slot<_job>().nCapacity;
  EXPECT_EQ(plan.RequestTableGrowth("JOB", capacity + 10), 0);
  EXPECT_GE(host.Slot<_job>().nCapacity, capacity + 10);
  EXPECT_STREQ(plan.Rows<_job>()->JOBCODE, "L1:001:P:2:0000");  // re-read from the slot
  EXPECT_EQ(plan.RequestMasterTableGrowth("LOT", 50), 0);
  EXPECT_GE(host.Slot<_lot>().nCapacity, 50);
  host.m_bRefuseGrowth = true;
  void* before = host.Slot<_order>().pRecords;
  EXPECT_NE(plan.RequestMasterTableGrowth("ORDER", 500), 0);
  EXPECT_EQ(host.Slot<_order>().pRecords, before);
  ASSERT_EQ(host.m_growLog.size(), 3u);
  EXPECT_EQ(host.m_growLog[2], "ORDER:500");
}

// The data-creation step logs its elapsed time under the MRP label and restores the
// operation code of the call.
TEST_F(LifeFixture, CreateJobDataLogsElapsedTime) {
  plan.m_nLogCategory = 0;
  plan.m_nOperation = 1;
  EXPECT_EQ(plan.CreateJobData(0), -1);  // no MRP driver here yet
  EXPECT_EQ(plan.m_nOperation, 1);
  std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
  EXPECT_NE(log.find(" : 優先順位割 : [ ＭＲＰ ] 終了【"), std::string::npos) << log;
}

}  // namespace index_life_cycle_test
