// Job collection: jobs of a batch-made item from several lots grouped by period (or attribute
// code) up to the item's batch quantity, the group total moved onto its first member and
// logged, groups of one dissolved, fixed jobs never collected, and a planned representative
// handed out to its members so that the last one ends where the representative ended.
#include "VelkJobWork.h"
#include "MrpFixture.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_collect_test {

namespace {
struct Collect : SchedFixture {
  const __time64_t tDay = 86400;
  _item* batchItem = NULL;
  void SetUp() override {
    SchedFixture::SetUp();
    host.SetParam("KP_BATCHKIKANSEL", "1");
    host.SetParam("KP_BATCHMODE", "1");
    batchItem = AddItem("BI");
    FH_SET(batchItem->BATCH, "1");
  }
  // Lot code, its due date (days after T0) and the quantity of its one job of item BI.
  _job* Member(const char* lot, double qty, __time64_t due, const char* fixed = "U") {
    _lot l = {};
    FH_SET(l.LOTCODE, lot);
    l.LOTNUMBER = 1;
    FH_SET(l.LOTTYPE, "F");
    FH_SET(l.ENABLEDLOT, "Y");
    l.SST = TL_T0;
    l.EST = due;
    host.Add(l);
    AddOrder(lot, "BI");
    _job* j = AddJob((std::string(lot) + ":001:P:1:0000").c_str(), "BI", qty, lot);
    FH_SET(j->FIXEDFLAG, fixed);
    return j;
  }
  double Qty(const char* lot) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].LOTCODE, lot) == 0) return host.Rows<_job>()[i].QTY;
    return -1;
  }
  std::string Owner(const char* lot) {
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(host.Rows<_lot>()[i].LOTCODE, lot) == 0) return host.Rows<_lot>()[i].BATCHOWNER;
    return "?";
  }
  void CollectAndSum() {
    Index();
    plan.CollectJobs();
    plan.SumCollectedQuantities(1);
  }
  int Lines(const std::string& part) {
    int n = 0;
    for (const std::string& line : LogBodies()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};
}  // namespace

// With BATCHQTY 100 the members 60, 50 and 30 of one period form {60} (dissolved) and
// {50, 30}: the second lot's job carries 80, the third 0, the first keeps its own 60.
TEST_F(Collect, BatchQuantityLimitsAGroup) {
  batchItem->BATCHQTY = 100;
  Member("A", 60, TL_T0 + tDay);
  Member("B", 50, TL_T0 + 2 * tDay);
  Member("C", 30, TL_T0 + 3 * tDay);
  FH_SET(host.Rows<_lot>()[0].BATCHOWNER, "");
  CollectAndSum();
  EXPECT_DOUBLE_EQ(Qty("A"), 60);
  EXPECT_DOUBLE_EQ(Qty("B"), 80);
  EXPECT_DOUBLE_EQ(Qty("C"), 0);
  EXPECT_EQ(Owner("A"), "");
  EXPECT_EQ(Owner("B"), "1");
  EXPECT_EQ(Owner("C"), "0");
  EXPECT_TRUE(LogHas("品目[BI]をまとめました。ジョブ[B:001:P:1:0000] 合計数量[80.00]"));
  EXPECT_EQ(Lines("品目[BI]をまとめました。"), 1);
  EXPECT_EQ(Lines("内訳 ジョブ[B:001:P:1:0000] 数量[50.00]"), 1);
  EXPECT_EQ(Lines("内訳 ジョブ[C:001:P:1:0000] 数量[30.00]"), 1);
  EXPECT_EQ(Lines("内訳 ジョブ[A:"), 0);
  EXPECT_EQ(plan.FindCollectedJob("BI", &host.Rows<_job>()[2]), &host.Rows<_job>()[1]);
  EXPECT_EQ(plan.FindCollectedJob("BI", &host.Rows<_job>()[0]), nullptr);
  // The distribution without a placement gives every member its own quantity back.
  plan.DistributeCollectedJobs();
  EXPECT_DOUBLE_EQ(Qty("B"), 50);
  EXPECT_DOUBLE_EQ(Qty("C"), 30);
  plan.FreeCollection();
  EXPECT_EQ(plan.FindCollectedJob("BI", &host.Rows<_job>()[2]), nullptr);
}

// Mode 2: a window runs from the first member's due date for BATCHSPAN days less a second.
TEST_F(Collect, DueDateWindowBoundary) {
  host.SetParam("KP_BATCHKIKANSEL", "2");
  batchItem->BATCHSPAN = 2;
  struct Case {
    __time64_t offset;
    bool grouped;
  } cases[] = {{2 * 86400 - 1, true}, {2 * 86400, false}};
  for (const Case& c : cases) {
    host.Slot<_job>().nCount = 0;
    host.Slot<_lot>().nCount = 0;
    host.Slot<_order>().nCount = 0;
    plan.FreeCollection();
    Member("A", 10, TL_T0);
    Member("B", 10, TL_T0 + c.offset);
    CollectAndSum();
    EXPECT_DOUBLE_EQ(Qty("A"), c.grouped ? 20 : 10) << c.offset;
    EXPECT_DOUBLE_EQ(Qty("B"), c.grouped ? 0 : 10) << c.offset;
  }
}

// No collection: a mode above the attribute codes, a fixed job, an order marked NOBATCH.
TEST_F(Collect, JobsLeftAlone) {
  struct Case {
    const char* mode;
    const char* fixedB;
    const char* noBatchC;
  } cases[] = {{"11", "U", ""}, {"1", "1", "Y"}, {"1", "2", "Y"}, {"1", "4", "Y"}};
  for (const Case& c : cases) {
    host.Slot<_job>().nCount = 0;
    host.Slot<_lot>().nCount = 0;
    host.Slot<_order>().nCount = 0;
    plan.FreeCollection();
    host.SetParam("KP_BATCHKIKANSEL", c.mode);
    Member("A", 10, TL_T0);
    Member("B", 10, TL_T0, c.fixedB);
    Member("C", 10, TL_T0);
    FH_SET(host.Rows<_order>()[2].NOBATCH, c.noBatchC);
    CollectAndSum();
    EXPECT_DOUBLE_EQ(Qty("A"), 10) << c.mode << c.fixedB;
    EXPECT_DOUBLE_EQ(Qty("B"), 10) << c.mode << c.fixedB;
    EXPECT_DOUBLE_EQ(Qty("C"), 10) << c.mode << c.fixedB;
  }
}

// A planned representative of three members whose shares do not divide its time evenly:
// the members follow one another from its start and the third ends exactly at its end.
TEST_F(Collect, DistributionEndsAtTheRepresentativesEnd) {
  AddResource("R1");
  AddAbility("BI", "R1", 100, "P/H", 60);
  Member("A", 10, TL_T0 + tDay);
  Member("B", 10, TL_T0 + tDay);
  Member("C", 10, TL_T0 + tDay);
  for (int i = 0; i < 3; i++) AddAssign(host.Rows<_job>()[i].JOBCODE, "R1", "M", "+100");
  TlAddToHost(host, "R1", "W 08:00-18:00");
  CollectAndSum();
  plan.BuildPlanIndexes();
  plan.LoadResourcePlans();
  plan.LoadItemPlans();
  _job* rep = &host.Rows<_job>()[0];
  ASSERT_DOUBLE_EQ(rep->QTY, 30);
  CJobWork w;
  w.m_pJob = rep;
  w.m_pResource = plan.FindResource("R1");
  w.m_pAbility = plan.FindAbility("BI", "R1", 100);
  w.m_assign.push_back(*plan.GetAssignResource(rep, 0));
  w.m_mfg.n = 2;
  w.m_mfg.t[0] = TlTime("09:00");
  w.m_mfg.t[1] = TlTime("09:00") + 1000;
  w.m_nProductTime = 1000;
  ASSERT_EQ(plan.PlaceJobAt(0, &w, 0), 0);
  ASSERT_STREQ(rep->ASSIGNFLAG, "1");
  ASSERT_EQ(rep->PRODUCTTIME, 1000);
  plan.DistributeCollectedJobs();
  const __time64_t t0 = TlTime("09:00");
  struct Expect {
    const char* lot;
    __time64_t start, end;
  } expect[] = {{"A", t0, t0 + 333}, {"B", t0 + 333, t0 + 666}, {"C", t0 + 666, t0 + 1000}};
  for (const Expect& e : expect) {
    const _job* j = NULL;
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].LOTCODE, e.lot) == 0) j = &host.Rows<_job>()[i];
    ASSERT_NE(j, nullptr);
    EXPECT_STREQ(j->ASSIGNFLAG, "1") << e.lot;
    EXPECT_DOUBLE_EQ(j->QTY, 10) << e.lot;
    EXPECT_EQ(j->JOBSTART, e.start) << e.lot;
    EXPECT_EQ(j->JOBEND, e.end) << e.lot;
  }
  EXPECT_EQ(TlCheck(*plan.FindTimeline("R1"), true), "");
}

}  // namespace sched5_collect_test
