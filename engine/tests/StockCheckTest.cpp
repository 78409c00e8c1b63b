// Stock checks before a placement: material and product reservation with the rounding to
// ROUNDQTY, backward lots fed by their own child jobs, the in-process check, the hand-over
// of product times to the wait links, rack limits and taking related jobs off the plan->
#include <gtest/gtest.h>
#include <memory>
#include "VelkJobWork.h"
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace stock_check_test {

namespace {
const __time64_t MIN = 60;
const __time64_t T0 = 1700000000;
__time64_t At(int m) { return T0 + m * MIN; }

struct StockFixture : ::testing::Test {
  std::unique_ptr<CFakeHost> host;
  std::unique_ptr<CVelkPlan> plan;
  std::unique_ptr<CJobWork> w{new CJobWork};

  void SetUp() override { Fresh(); }
  // A new host and engine object, for each case of a table.
  void Fresh() {
    plan.reset();
    host.reset();
    host.reset(new CFakeHost);
    plan.reset(new CVelkPlan);
    w.reset(new CJobWork);
    plan->AttachMasterHeader(host->Master());
    plan->AttachPlanHeader(host->Plan());
    plan->m_bLog = 0;
    host->SetParam("KP_JOBSEPSTR", "-");
    host->SetParam("KP_STOCKCALENB", "1");
    host->SetParam("KP_STOCKMTRCNDENB", "1");
    host->SetParam("KP_STOCKCNDENB", "1");
  }
  void AddItem(const char* code, const char* type, double round, const char* stock = "Y", const char* rack = "",
               const char* cap = "", const char* r4 = "") {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, type);
    FH_SET(it.STOCKFLAG, stock);
    it.ROUNDQTY = round;
    FH_SET(it.RESERVE1, rack);
    FH_SET(it.RESERVE3, cap);
    FH_SET(it.RESERVE4, r4);
    host->Add(it);
  }
  void AddUse(const char* out, const char* in, double req) {
    _composition c = {};
    FH_SET(c.FINALITEMCODE, "P");
    FH_SET(c.OUTITEMCODE, out);
    FH_SET(c.INITEMCODE, in);
    c.REQUIREDVALUE = req;
    host->Add(c);
  }
  void AddLot(const char* type, __time64_t est = 0) {
    _lot l = {};
    FH_SET(l.LOTCODE, "L");
    l.LOTNUMBER = 1;
    FH_SET(l.LOTTYPE, type);
    l.EST = est;
    host->Add(l);
  }
  _job* AddJob(const char* code, const char* item, double qty, const char* parent = "", const char* child = "",
               const char* assigned = "0", __time64_t start = 0, const char* fixed = "0") {
    _job j = {};
    FH_SET(j.JOBCODE, code);
    FH_SET(j.LOTCODE, "L");
    j.LOTNUMBER = 1;
    FH_SET(j.ITEMCODE, item);
    j.QTY = qty;
    FH_SET(j.PARENTJOBCODE, parent);
    FH_SET(j.CHILDJOBCODE, child);
    FH_SET(j.ASSIGNFLAG, assigned);
    FH_SET(j.FIXEDFLAG, fixed);
    j.JOBSTART = start;
    j.JOBEND = start ? start + 30 * MIN : 0;
    return host->Add(j);
  }
  // A stored stock level (or rack level) of an item from a time on.
  void Level(const char* item, int m, double total, const char* type = "T", const char* job = "") {
    _itemplan e = {};
    FH_SET(e.TYPE, type);
    FH_SET(e.STATUS, "T");
    FH_SET(e.ITEMCODE, item);
    FH_SET(e.JOBCODE, job);
    e.ITEMDATETIME = At(m);
    e.RESQTY = total;
    e.TOTALQTY = total;
    host->Add(e);
  }
  _job* JobRow(const char* code) { return plan->FindJob(code); }
  int Allocate(const char* job, char* item = NULL, double* qty = NULL) {
    return plan->AllocateMaterialStock(NULL, JobRow(job), true, item, qty);
  }
  int Minutes(__time64_t t) { return t == 0 ? -1 : (int)((t - T0) / MIN); }
  int PlanSize(const char* item) {
    CItemPlan* p = NULL;
    return plan->FindItemPlans(item, &p) == 0 ? (int)p->size() : 0;
  }
};
}  // namespace

// P uses the material M1 (ROUNDQTY 2.5; stock 5 from 0, 7.4 from 60, 8 from 120) and the
// material M2 that is not stock-controlled.
TEST_F(StockFixture, MaterialReservationRoundsToRoundQty) {
  struct Case {
    double qty;
    const char* roundMode;
    int result;
    int readyMinute;  // -1: not reserved
  } cases[] = {
      {7.3, "0", 0, 120},  // 7.3 rounds to 7.5
      {5.0, "0", 0, 0},    // exactly two round lots: no step up
      {7.3, "1", 0, 60},   // no rounding
      {8.5, "1", -1, -1},  // even the final stock falls short
  };
  for (const Case& c : cases) {
    Fresh();
    host->SetParam("KP_ASSGRDUPMD", c.roundMode);
    AddItem("P", "P", 0);
    AddItem("M1", "M", 2.5);
    AddItem("M2", "M", 0, "N");
    AddUse("P", "M1", 1);
    AddUse("P", "M2", 3);
    AddLot("F");
    AddJob("A-1", "P", c.qty);
    Level("M1", 0, 5);
    Level("M1", 60, 7.4);
    Level("M1", 120, 8);
    ASSERT_EQ(plan->Resume(), 0);
    char item[40] = "unchanged";
    double qty = -1;
    EXPECT_EQ(Allocate("A-1", item, &qty), c.result) << c.qty << c.roundMode;
    EXPECT_STREQ(item, "unchanged");  // a material failure leaves the outputs alone
    const CComponentList& mat = plan->m_itemParam.m_material;
    ASSERT_EQ(mat.nCount, 2);
    EXPECT_EQ(mat.pTimes[1], 0);  // M2 collected, never reserved
    if (c.result != 0) continue;
    EXPECT_EQ(Minutes(mat.pTimes[0]), c.readyMinute) << c.qty << c.roundMode;
    plan->GetLatestMaterialTime();
    EXPECT_EQ(Minutes(plan->m_tMaterialReady), c.readyMinute);
  }
}

TEST_F(StockFixture, StockCalculationOffChecksNothing) {
  host->SetParam("KP_STOCKCALENB", "0");
  AddItem("P", "P", 0);
  AddItem("M1", "M", 0);
  AddUse("P", "M1", 1);
  AddLot("F");
  AddJob("A-1", "P", 99);
  ASSERT_EQ(plan->Resume(), 0);
  EXPECT_EQ(Allocate("A-1"), 0);
  EXPECT_EQ(plan->m_itemParam.m_material.nCount, 0);
  EXPECT_EQ(plan->m_itemParam.m_component.nCount, 0);
  EXPECT_EQ(plan->GetLatestMaterialTime(), 0);
  EXPECT_EQ(plan->m_tMaterialReady, 0);
}

// P uses 2 of the intermediate C1 per piece; C1's stock is 3 from minute 10. The child jobs
// B-1 and B-2 make C1 for A-1.
TEST_F(StockFixture, ProductReservationForwardAndBackward) {
  struct Case {
    const char* lotType;
    const char* reserve4;
    double childQty;
    int result;
    double shortQty;
    int readyMinute;
  } cases[] = {
      {"F", "", 5, -99, 4, -1},  // forward: the whole need of 4 from stock, 3 there
      {"B", "", 1, 0, 0, 10},    // backward: children make 2 of the 4, 2 from stock
      {"B", "", 2.5, 0, 0, 10},  // children make more than the need: nothing reserved
      {"B", "Y", 0, 0, 0, 10},   // the item is made to order: nothing from stock
      {"B", "", 0.25, -99, 3.5, -1},  // children make 0.5: 3.5 from stock, 3 there
  };
  for (const Case& c : cases) {
    Fresh();
    AddItem("P", "P", 0);
    AddItem("C1", "P", 0, "Y", "", "", c.reserve4);
    AddUse("P", "C1", 2);
    AddLot(c.lotType);
    AddJob("A-1", "P", 2);
    AddJob("B-1", "C1", c.childQty, "A-1");
    AddJob("B-2", "C1", c.childQty, "A-1");
    Level("C1", 10, 3);
    ASSERT_EQ(plan->Resume(), 0);
    char item[40] = "";
    double qty = 0;
    EXPECT_EQ(Allocate("A-1", item, &qty), c.result) << c.lotType << c.childQty;
    if (c.result != 0) {
      EXPECT_STREQ(item, "C1");
      EXPECT_DOUBLE_EQ(qty, c.shortQty);
      continue;
    }
    const CComponentList& prd = plan->m_itemParam.m_component;
    ASSERT_EQ(prd.nCount, 1);
    EXPECT_EQ(prd.pItems[0], plan->FindItem("C1"));
    // A need of 0 is always covered; the look-up then names its earliest time.
    if (c.childQty * 2 < 4 && c.reserve4[0] != 'Y') {
      EXPECT_EQ(Minutes(prd.pTimes[0]), c.readyMinute);
    }
  }
}

// A backward lot with the in-process check: the job's own item against the lot due date
// instead of the products, and the due bound handed on to the wait-time stage.
TEST_F(StockFixture, BackwardInProcessCheck) {
  host->SetParam("KP_BCKWRDIVTRYCSTRTMD", "1");
  AddItem("P", "P", 0);
  AddItem("C1", "P", 0);
  AddItem("Q", "P", 0);
  AddUse("P", "C1", 1);
  AddLot("B", At(500));
  AddJob("A-1", "P", 2, "Z-1");   // has a parent: checked, and P has no plan at all
  AddJob("D-1", "Q", 2);          // no parent, Q not stocked to order: not checked
  Level("C1", 0, 100);
  ASSERT_EQ(plan->Resume(), 0);
  char item[40] = "";
  double qty = 0;
  EXPECT_EQ(Allocate("A-1", item, &qty), -99);
  EXPECT_STREQ(item, "P");
  EXPECT_DOUBLE_EQ(qty, 2);
  // C1 is collected but nothing is reserved for it.
  ASSERT_EQ(plan->m_itemParam.m_component.nCount, 1);
  EXPECT_EQ(plan->m_itemParam.m_component.pTimes[0], 0);
  EXPECT_EQ(Allocate("D-1"), 0);
  EXPECT_EQ(plan->m_tLotDueBound, At(500));
  plan->ApplyInProcessStockTimes('B');
  EXPECT_EQ(plan->m_itemParam.m_tInProcessStock, At(500));
}

TEST_F(StockFixture, ProductTimesReachTheForwardLinks) {
  AddItem("P", "P", 0);
  AddItem("C1", "P", 0);
  AddItem("C2", "P", 0, "N");
  AddUse("P", "C1", 1);
  AddUse("P", "C2", 1);
  AddLot("F");
  AddJob("A-1", "P", 4);
  Level("C1", 0, 1);
  Level("C1", 30, 6);
  ASSERT_EQ(plan->Resume(), 0);
  ASSERT_EQ(Allocate("A-1"), 0);
  WaitLink l1 = {}, l2 = {}, l3 = {};
  l1.pItem = plan->FindItem("C1");
  l2.pItem = plan->FindItem("C2");
  l3.pItem = plan->FindItem("C1");
  plan->m_waitTime.m_forward = {l1, l2};
  plan->m_waitTime.m_forwardLot = {l3};
  plan->ApplyInProcessStockTimes('F');
  EXPECT_EQ(plan->m_waitTime.m_forward[0].tStock, At(30));
  EXPECT_EQ(plan->m_waitTime.m_forward[1].tStock, 0);  // not stock-controlled
  EXPECT_EQ(plan->m_waitTime.m_forwardLot[0].tStock, At(30));
}

// Forward: the product C1 is kept in rack RK (capacity 100); B-1 (placed at 0) fills it.
TEST_F(StockFixture, RackLimitForward) {
  struct Case {
    std::initializer_list<std::pair<int, double>> levels;
    int result;
    int freeMinute;  // -1: no limit
  } cases[] = {
      {{{0, 50}, {60, 120}, {180, 40}}, 0, 180},  // over full from 60, room again at 180
      {{{0, 50}, {60, 120}}, -2, -1},             // never room again
      {{{0, 50}, {60, 90}}, 0, -1},               // never over full
  };
  for (const Case& c : cases) {
    Fresh();
    AddItem("P", "P", 0);
    AddItem("C1", "P", 0, "N", "RK", "100");  // no stock control: only the rack counts
    AddUse("P", "C1", 1);
    AddLot("F");
    AddJob("A-1", "P", 1, "", "B-1");
    AddJob("B-1", "C1", 1, "A-1", "", "1", At(0));
    for (auto& lv : c.levels) Level("RK", lv.first, lv.second, "I");
    ASSERT_EQ(plan->Resume(), 0);
    ASSERT_EQ(Allocate("A-1"), 0);
    w->m_pJob = JobRow("A-1");
    w->m_tStart = At(120);
    w->m_bRackLimit = 0;
    EXPECT_EQ(plan->CheckRackLimit(w.get()), c.result);
    EXPECT_EQ(Minutes(w->m_tRackFree), c.freeMinute);
    EXPECT_EQ(w->m_bRackLimit, c.freeMinute >= 0 ? 1 : 0);
    if (c.freeMinute >= 0) {
      EXPECT_EQ(w->m_pRackItem, plan->FindItem("C1"));
    }
  }
}

// Backward: the job's own item P sits in rack RKP of capacity 200; QTY 20 needs 10 percent.
TEST_F(StockFixture, RackLimitBackwardAndFreeTime) {
  AddItem("P", "P", 0, "Y", "RKP", "200");
  AddItem("Q", "P", 0);
  AddLot("B");
  AddJob("A-1", "P", 20, "Z-1");
  AddJob("Z-1", "Q", 1, "", "", "1", At(300));
  AddJob("X-1", "NOITEM", 1);
  AddJob("D-1", "Q", 1);
  Level("RKP", 0, 50, "I");
  Level("RKP", 100, 95, "I");
  Level("RKP", 200, 20, "I");
  ASSERT_EQ(plan->Resume(), 0);
  w->m_pJob = JobRow("A-1");
  w->m_tStart = At(50);
  EXPECT_EQ(plan->CheckRackLimit(w.get()), 0);
  EXPECT_EQ(w->m_bRackLimit, 1);
  EXPECT_EQ(Minutes(w->m_tRackFree), 100);  // over the 90 percent left for it from 100
  w->m_pJob = JobRow("X-1");
  EXPECT_EQ(plan->CheckRackLimit(w.get()), -2);

  struct Case {
    const char* job;
    int from;
    char lotType;
    int result;
    int outMinute;  // -1: untouched
  } cases[] = {
      {"D-1", 0, 'F', 0, -1},     // not a rack item
      {"X-1", 0, 'F', -2, -1},    // unknown item
      {"A-1", 150, 'F', -1, 200},  // 95 percent at 150: room from 200 on
      {"A-1", 250, 'F', 0, -1},    // room at once
      {"A-1", 250, 'B', 0, -1},
      {"A-1", 150, 'B', -2, -1},   // backward lots never get a later time
  };
  for (const Case& c : cases) {
    __time64_t t = 0;
    EXPECT_EQ(plan->GetRackFreeTime(JobRow(c.job), At(c.from), c.lotType, &t), c.result) << c.job << c.from << c.lotType;
    EXPECT_EQ(Minutes(t), c.outMinute) << c.job << c.from << c.lotType;
  }
}

// Forward: the placed children that fill the rack come off the plan, unless fixed in time
// and resource; backward: the placed parents.
TEST_F(StockFixture, UnassignRelatedJobs) {
  AddItem("P", "P", 0);
  AddItem("C1", "P", 0, "Y", "RK", "100");
  AddUse("P", "C1", 1);
  AddLot("F");
  AddJob("A-1", "P", 1, "", "B-1");
  AddJob("B-1", "C1", 1, "A-1", "", "1", At(0));
  AddJob("B-2", "C1", 1, "A-1", "", "1", At(10), "6");
  AddJob("B-3", "C1", 1, "A-1", "", "0");
  Level("C1", 30, 1, "P", "B-1");
  Level("C1", 40, 2, "P", "B-2");
  ASSERT_EQ(plan->Resume(), 0);
  ASSERT_EQ(Allocate("A-1"), 0);
  w->m_pJob = JobRow("A-1");
  EXPECT_EQ(plan->UnassignRelatedJobs(w.get()), 0);
  EXPECT_STREQ(JobRow("B-1")->ASSIGNFLAG, "0");
  EXPECT_EQ(JobRow("B-1")->JOBSTART, 0);
  EXPECT_STREQ(JobRow("B-2")->ASSIGNFLAG, "1");
  EXPECT_EQ(JobRow("B-2")->JOBSTART, At(10));
  int pos = 0;
  EXPECT_NE(plan->FindItemPlanEntryOfJob("C1", JobRow("B-1"), &pos), 0);
  EXPECT_EQ(plan->FindItemPlanEntryOfJob("C1", JobRow("B-2"), &pos), 0);
}

TEST_F(StockFixture, UnassignParentsOfBackwardRackJob) {
  AddItem("P", "P", 0, "Y", "RKP", "100");
  AddItem("Q", "P", 0);
  AddLot("B");
  AddJob("A-1", "P", 1, "Z-1");
  AddJob("Z-1", "Q", 1, "", "", "1", At(60));
  AddJob("X-1", "NOITEM", 1);
  ASSERT_EQ(plan->Resume(), 0);
  w->m_pJob = JobRow("A-1");
  EXPECT_EQ(plan->UnassignRelatedJobs(w.get()), 0);
  EXPECT_STREQ(JobRow("Z-1")->ASSIGNFLAG, "0");
  w->m_pJob = JobRow("X-1");
  EXPECT_EQ(plan->UnassignRelatedJobs(w.get()), -2);
}

// A check that stops at a material leaves no products of the job checked before it for the
// rack checks to find.
TEST_F(StockFixture, MaterialFailureLeavesNoEarlierProducts) {
  AddItem("P", "P", 0);
  AddItem("E", "P", 0);
  AddItem("C1", "P", 0, "N", "RK", "100");
  AddItem("M1", "M", 0);
  AddUse("P", "C1", 1);
  AddUse("E", "M1", 1);
  AddUse("E", "C1", 1);
  AddLot("F");
  AddJob("A-1", "P", 1);
  AddJob("E-1", "E", 1);
  ASSERT_EQ(plan->Resume(), 0);
  ASSERT_EQ(Allocate("A-1"), 0);
  ASSERT_EQ(plan->m_itemParam.m_component.nCount, 1);
  EXPECT_EQ(Allocate("E-1"), -2);  // M1 has no plan
  EXPECT_EQ(plan->m_itemParam.m_component.nCount, 0);
  EXPECT_EQ(plan->m_itemParam.m_component.pItems, nullptr);
}

}  // namespace stock_check_test
