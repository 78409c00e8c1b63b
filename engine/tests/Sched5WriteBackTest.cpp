// The write-back at the end of the lot pass: the resource plans, the item plans and the
// assigned resources go back to the host together or not at all. When the host refuses to
// grow one of those tables, the run logs it and answers -1, and every host table is as it
// was before the run, so the tables never disagree with one another.
#include "MrpFixture.h"
#include "SchedFixture.h"
#include "VelkLotIndex.h"
#include "JobShopModel.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_write_back_test {

namespace {
// Three jobs on two machines, each operation waiting for the one before it.
const char kShop[] =
    "3 2\n"
    "0 2 1 3\n"
    "1 4 0 1\n"
    "0 1 1 1\n";

struct WriteBack : SchedFixture {
  JsInstance inst;
  void SetUp() override {
    SchedFixture::SetUp();
    std::string err;
    ASSERT_TRUE(JsParse(kShop, inst, err)) << err;
    JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", LocalTime(2027, 1, 4),
                 LocalTime(2027, 2, 3));
    // Stock calculation on: every placed job books item plans.
    host.SetParam("KP_STOCKCALENB", "1");
    Index();
    plan.ResetWorkData();
    ASSERT_EQ(plan.CreateJobData(0), 0);
    ASSERT_EQ(host.Count<_job>(), 6);
    Index();
    // The resource plans and the assigned resources have room; the item plans have none.
    ASSERT_EQ(host.Grow("RESOURCEPLAN", host.Count<_resourceplan>() * 4 + 100), 0);
    ASSERT_EQ(host.Grow("ASSIGNRESOURCE", host.Count<_assignresource>() * 4 + 100), 0);
    host.Slot<_itemplan>().nCapacity = host.Count<_itemplan>();
    host.m_growLog.clear();
  }
  bool GrowthAsked(const char* key) {
    for (const std::string& g : host.m_growLog)
      if (g.compare(0, strlen(key) + 1, std::string(key) + ":") == 0) return true;
    return false;
  }
};
}  // namespace

TEST_F(WriteBack, RefusedGrowthLeavesEveryTableAsItWas) {
  CTableSnapshot before(host);
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(plan.AssignLots(1, 1), -1);
  EXPECT_TRUE(GrowthAsked("ITEMPLAN"));
  CTableSnapshot after(host);
  EXPECT_TRUE(after == before) << "changed: " << after.Diff(before);
  EXPECT_TRUE(LogHas("ITEMPLAN could not be enlarged."));
}

TEST_F(WriteBack, GrantedGrowthWritesThePlan) {
  int nItemPlans = host.Count<_itemplan>();
  EXPECT_EQ(plan.AssignLots(1, 1), 0);
  EXPECT_TRUE(GrowthAsked("ITEMPLAN"));
  EXPECT_GT(host.Count<_itemplan>(), nItemPlans);
  for (int i = 0; i < host.Count<_job>(); i++) EXPECT_STREQ(host.Rows<_job>()[i].ASSIGNFLAG, "1") << i;
}

// A pass copies JOB, LOT and ASSIGNRESOURCE before it changes them, into room the engine kept
// from the pass before (on a large plan, tens of megabytes that need no fresh pages); a
// write-back refused after such a pass still puts back the rows this pass found.
TEST_F(WriteBack, APassCopiesIntoTheRoomOfTheLastAndPutsBackItsOwnRows) {
  ASSERT_EQ(plan.AssignLots(1, 1), 0);
  const _job* pRoom = plan.m_passJobRoom.data();
  ASSERT_NE(pRoom, nullptr);
  EXPECT_GE(plan.m_passJobRoom.capacity(), (size_t)host.Count<_job>());
  // The item plans must grow again, and the host refuses.
  host.Slot<_itemplan>().nCount = host.Slot<_itemplan>().nCapacity = 0;
  CTableSnapshot before(host);
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(plan.AssignLots(1, 1), -1);
  CTableSnapshot after(host);
  EXPECT_TRUE(after == before) << "changed: " << after.Diff(before);
  EXPECT_EQ(plan.m_passJobRoom.data(), pRoom);
}

// The lot order of the last pass stays with the engine for the optimiser. Its lots are found
// again by their keys after the host moved the LOT table, never through the old rows.
TEST_F(WriteBack, KeptLotOrderFollowsTheLotTableAcrossAGrowth) {
  ASSERT_EQ(plan.AssignLots(1, 1), 0);
  ASSERT_EQ(plan.m_nKeptLotCount, 3);
  std::vector<std::string> codes;
  for (int i = 0; i < plan.m_nKeptLotCount; i++) codes.push_back(plan.m_pKeptLotIndex.get()[i].m_pLot->LOTCODE);
  _lot* old = host.Rows<_lot>();
  ASSERT_EQ(host.Grow("LOT", host.Count<_lot>() * 8 + 10), 0);
  ASSERT_NE(host.Rows<_lot>(), old);
  host.SetFlags(host.Flags() | QV_FLAG_DATACHANGED);
  Attach();
  for (int i = 0; i < plan.m_nKeptLotCount; i++) {
    const _lot* p = plan.m_pKeptLotIndex.get()[i].m_pLot;
    ASSERT_TRUE(p >= host.Rows<_lot>() && p < host.Rows<_lot>() + host.Count<_lot>()) << i;
    EXPECT_EQ(codes[(size_t)i], p->LOTCODE) << i;
  }
}

}  // namespace sched5_write_back_test
