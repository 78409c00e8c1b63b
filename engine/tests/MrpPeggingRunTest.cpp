// The intermediate stock allocation inside a data-creation run on the plant: the dummy issue
// per lot, the provisional assignment, stock of an intermediate item taken into the plan with
// the change carried down the structure, the links written to STOCKSUBINF, a second run on
// the saved plan, a refused growth that leaves the tables as the run found them, and batch
// extraction pegging the whole plan.
#include "MrpPlantFixture.h"
#include "VelkRes.h"

using namespace plant;

namespace {
struct PegRun : MrpHostFixture {
  void SetUp() override {
    BuildPlant(host);
    host.SetParam("KP_PEGGING", "1");
    host.SetParam("KP_STOCKCALENB", "1");  // the assignment books the jobs' stock entries
    // 60 SUB in stock before the period: the first lot's SUB job needs to make less.
    AddStore(host, "SUB", "T", LocalTime(2024, 1, 7), 60);
    // Capacities, so that the provisional assignment can place the jobs.
    for (int i = 0; i < host.Count<_ability>(); i++) {
      _ability& a = host.Rows<_ability>()[i];
      a.CAPACITY = 1;  // a minute per piece
      FH_SET(a.UNIT, "M");
      a.PRODUCTIONFACTOR = 100;
    }
  }
  int Run() {
    CVelkMrp mrp(host.Master(), host.Plan());
    return mrp.RunMrp(1);
  }
  std::map<std::string, double> JobQty() {
    std::map<std::string, double> out;
    for (const JobLine& j : JobLines(host)) out[j.code] = j.qty;
    return out;
  }
  std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (int i = 0; i < host.Count<_stocksubinf>(); i++) {
      const _stocksubinf& r = host.Rows<_stocksubinf>()[i];
      char line[160];
      snprintf(line, sizeof line, "%s %s:%03d:%d %s %g -> %g", r.ITEMCODE, r.LOTCODE, r.LOTNUMBER, r.PROCESSORDER,
               r.SUBKIND, r.SUBQTY, r.AFTERQTY);
      out.push_back(line);
    }
    return out;
  }
  // Every plan table and the lots, byte for byte.
  std::string Tables() {
    std::string out;
    auto add = [&](_velkslot& s, size_t size) {
      out += std::to_string(s.nCount) + ":";
      if (s.nCount > 0) out.append(static_cast<const char*>(s.pRecords), (size_t)s.nCount * size);
    };
    add(host.Slot<_lot>(), sizeof(_lot));
    add(host.Slot<_job>(), sizeof(_job));
    add(host.Slot<_assignresource>(), sizeof(_assignresource));
    add(host.Slot<_stocksubinf>(), sizeof(_stocksubinf));
    add(host.Slot<_storehouse>(), sizeof(_storehouse));
    add(host.Slot<_itemplan>(), sizeof(_itemplan));
    add(host.Slot<_resourceplan>(), sizeof(_resourceplan));
    return out;
  }
};
}  // namespace

// With pegging on, the stock preparation gives every enabled lot of an order a dummy issue of
// its quantity 31,536,000 seconds after its due date.
TEST_F(PegRun, DummyIssuePerLot) {
  CVelkMrp mrp(host.Master(), host.Plan());
  ASSERT_TRUE(mrp.m_bPegging);
  ASSERT_EQ(mrp.BuildWorkingTime(), 0);
  ASSERT_EQ(mrp.CreateLots(), 0);
  ASSERT_EQ(mrp.SaveLots(), 0);
  ASSERT_EQ(mrp.CollectStoreRows(0), 0);
  ASSERT_EQ(mrp.AddDummyIssues(), 0);
  int dummies = 0;
  for (int i = 0; i < host.Count<_lot>(); i++) {
    const _lot& lot = host.Rows<_lot>()[i];
    const _itemplan* found = NULL;
    for (int k = 0; k < host.Count<_itemplan>(); k++) {
      const _itemplan& p = host.Rows<_itemplan>()[k];
      if (strcmp(p.JOBCODE, "JTE_DUMMY_OUT") == 0 && p.ITEMDATETIME == lot.EST + 31536000 && p.RESQTY == -lot.QTY)
        found = &p;
    }
    EXPECT_NE(found, nullptr) << lot.LOTCODE << lot.LOTNUMBER;
    dummies += found != NULL;
  }
  EXPECT_EQ(dummies, 5);
}

// The stock of SUB replaces part of the first lot's SUB job, and PART below it makes as much
// less; the links say why, the lots and the other jobs keep their quantities.
TEST_F(PegRun, StockOfAnIntermediateItemLowersTheJobsThatMakeIt) {
  ASSERT_EQ(Run(), 0) << LogText();
  std::map<std::string, double> qty = JobQty();
  EXPECT_NEAR(qty["ORD1:001:P20:2:0000"], 50, 1e-9) << ::testing::PrintToString(JobLines(host));
  EXPECT_NEAR(qty["ORD1:001:P30:3:0000"], 50, 1e-9);
  EXPECT_NEAR(qty["ORD1:001:P10:1:0000"], 110, 1e-9);
  EXPECT_NEAR(qty["ORD1:002:P20:2:0000"], 110, 1e-9);
  EXPECT_EQ(Links(), (std::vector<std::string>{"PART ORD1:001:3 P -60 -> 50", "SUB ORD1:001:2 I -60 -> 50"}));
  EXPECT_EQ(host.Slot<_stocksubinf>().nModified, 1);
  // The jobs carry the times of the provisional assignment.
  for (int i = 0; i < host.Count<_job>(); i++) EXPECT_GT(host.Rows<_job>()[i].JOBEND, 0) << host.Rows<_job>()[i].JOBCODE;
  // Working time and stock entries are written again after the pegging.
  for (int i = 0; i < host.Count<_resourceplan>(); i++) EXPECT_EQ(host.Rows<_resourceplan>()[i].TYPE[0], 'W');
  for (int i = 0; i < host.Count<_itemplan>(); i++) EXPECT_STREQ(host.Rows<_itemplan>()[i].STATUS, "T");
}

// The saved plan run again gives the same tables.
TEST_F(PegRun, SecondRunOnTheSavedPlanGivesTheSameTables) {
  ASSERT_EQ(Run(), 0) << LogText();
  std::string first = Tables();
  ASSERT_EQ(Run(), 0) << LogText();
  EXPECT_TRUE(first == Tables());
}

// STOCKSUBINF cannot grow: the run answers -1 with its messages, and the plan tables and lots
// are as the run found them before the pegging wrote anything.
TEST_F(PegRun, RefusedLinkTableLeavesTheTablesAsTheyWere) {
  // FIN in stock too: the pegging would lower a final job and with it its lot.
  AddStore(host, "FIN", "T", LocalTime(2024, 1, 7), 20);
  host.Slot<_stocksubinf>().nCapacity = 0;
  host.m_strRefuseTable = "STOCKSUBINF";
  ASSERT_EQ(Run(), -1);
  std::string log = LogText();
  EXPECT_NE(log.find(Msg(IDS_VELK_STOCK_INFO_COPY_FAILED)), std::string::npos) << log;
  EXPECT_NE(log.find(Msg(IDS_VELK_MRP_STOCK_FAILED)), std::string::npos);
  EXPECT_EQ(host.Count<_stocksubinf>(), 0);
  // The jobs as the provisional assignment left them: the first lot's SUB job unchanged.
  std::map<std::string, double> qty = JobQty();
  EXPECT_NEAR(qty["ORD1:001:P20:2:0000"], 110, 1e-9);
  EXPECT_NEAR(qty["ORD1:001:P30:3:0000"], 110, 1e-9);
  auto lotQty = [&](int no) {
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(host.Rows<_lot>()[i].LOTCODE, "ORD1") == 0 && host.Rows<_lot>()[i].LOTNUMBER == no)
        return host.Rows<_lot>()[i].QTY;
    return -1.0;
  };
  EXPECT_NEAR(lotQty(1), 110, 1e-9);
  // With room the same run lowers the first lot's final job and the lot with it.
  host.m_strRefuseTable.clear();
  ASSERT_EQ(Run(), 0) << LogText();
  EXPECT_NEAR(lotQty(1), 90, 1e-9);
  EXPECT_GT(host.Count<_stocksubinf>(), 0);
}

// Batch extraction trims the surplus of the whole plan: every lot's SUB jobs make what its
// FIN job consumes, so the 60 SUB in stock are surplus from the stock-taking on; the forward
// pass gives them up at the first consumption, lowering the first lot's SUB job by 60, and the
// next pass finds that job's PART consumption 60 short of what its PART job makes and lowers
// that too. A third pass finds nothing more, and a second run on the saved plan gives the
// same tables.
TEST_F(PegRun, BatchExtractionPegsTheWholePlan) {
  host.SetParam("KP_BATCHEXTRACTENB", "1");
  auto run = [&](int* pPasses) {
    CVelkMrp mrp(host.Master(), host.Plan());
    int r = mrp.RunMrp(1);
    *pPasses = mrp.m_nPegPasses;
    return r;
  };
  int passes = 0;
  ASSERT_EQ(run(&passes), 0) << LogText();
  EXPECT_EQ(passes, 3);
  std::map<std::string, double> qty = JobQty();
  const std::pair<const char*, double> expected[] = {
      {"ORD1:001:P20:2:0000", 50},  {"ORD1:001:P30:3:0000", 50},  {"ORD1:002:P20:2:0000", 110},
      {"ORD1:002:P30:3:0000", 110}, {"ORD1:003:P20:2:0000", 55},  {"ORD1:003:P30:3:0000", 55},
      {"ORD1:003:P10:1:0000", 55},  {"ORD2:000:P40:1:0003", 20},  {"ORD3:000:P50:1:0003", 40},
  };
  for (const auto& e : expected) EXPECT_NEAR(qty[e.first], e.second, 1e-9) << e.first;
  EXPECT_EQ(Links(), (std::vector<std::string>{"PART ORD1:001:3 I -60 -> 50", "SUB ORD1:001:2 I -60 -> 50"}));
  std::string log = LogText();
  EXPECT_EQ(log.find("not available"), std::string::npos) << log;
  EXPECT_EQ(log.find("Pegging failed due to unallocated jobs."), std::string::npos);
  std::string first = Tables();
  ASSERT_EQ(run(&passes), 0) << LogText();
  EXPECT_TRUE(first == Tables());
}
