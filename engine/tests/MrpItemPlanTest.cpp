// Item plans from storehouse movements: stock entries with running totals, the order of
// movements at one moment, dummy issues per lot, the pegging's dummy rows, and the ITEMPLAN
// table kept when the host refuses to grow it.
#include "MrpFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_item_plan_test {

namespace {
_storehouse* AddStore(CFakeHost& h, const char* item, const char* type, __time64_t t, double qty,
                      const char* comments = "", __time64_t scheduled = 0) {
  _storehouse s = {};
  FH_SET(s.ITEMCODE, item);
  FH_SET(s.TYPE, type);
  s.RESULTDATETIME = t;
  s.SCHEDULEDATETIME = scheduled;
  s.QTY = qty;
  FH_SET(s.COMMENTS, comments);
  return h.Add(s);
}

struct PlanRow {
  std::string item, type, job;
  __time64_t t;
  double qty, total;
  bool operator==(const PlanRow& o) const {
    return item == o.item && type == o.type && job == o.job && t == o.t && qty == o.qty && total == o.total;
  }
};
std::ostream& operator<<(std::ostream& os, const PlanRow& r) {
  return os << "{" << r.item << " " << r.type << " " << r.job << " " << r.t << " " << r.qty << " " << r.total << "}";
}

std::vector<PlanRow> ItemPlanRows(CFakeHost& h) {
  std::vector<PlanRow> out;
  _itemplan* p = h.Rows<_itemplan>();
  for (int i = 0; i < h.Count<_itemplan>(); i++) {
    EXPECT_STREQ(p[i].STATUS, "T");
    out.push_back({p[i].ITEMCODE, p[i].TYPE, p[i].JOBCODE, p[i].ITEMDATETIME, p[i].RESQTY, p[i].TOTALQTY});
  }
  return out;
}

struct ItemPlanFixture : MrpHostFixture {
  void SetUp() override { SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00"); }
  int Build() {
    CVelkMrp mrp(host.Master(), host.Plan());
    return mrp.BuildStockItemPlans();
  }
};
}  // namespace

TEST_F(ItemPlanFixture, ReceiptThenIssue) {
  AddStore(host, "A", "O", 2000, 30);
  AddStore(host, "A", "I", 1000, 100);
  ASSERT_EQ(Build(), 0);
  std::vector<PlanRow> expected = {{"A", "I", "", 1000, 100, 100}, {"A", "O", "", 2000, -30, 70}};
  EXPECT_EQ(ItemPlanRows(host), expected);
  EXPECT_EQ(host.Slot<_itemplan>().nModified, 1);
  EXPECT_EQ(host.Count<_storehouse>(), 2);  // the table itself is not changed
  EXPECT_EQ(host.Rows<_storehouse>()[0].RESULTDATETIME, 2000);
}

TEST_F(ItemPlanFixture, OrderOfMovementsAndTheirEntries) {
  // One moment: "C" before "I" before "O" before "T"; a level sets the total anew.
  AddStore(host, "B", "T", 500, 40);
  AddStore(host, "B", "O", 500, 5);
  AddStore(host, "B", "I", 500, 10);
  AddStore(host, "B", "C", 500, 7);
  AddStore(host, "B", "I", 600, 1);
  // No result time: placed and dated at the scheduled time.
  AddStore(host, "A", "O", 0, 3, "", 50);
  // Any other type gives an empty type and total 0; an issue after it counts on from 0.
  AddStore(host, "C", "X", 10, 9);
  AddStore(host, "C", "O", 20, 2);
  // Dummy markers fill JOBCODE only in their own direction.
  AddStore(host, "D", "I", 10, 1, "JTE_DUMMY_IN");
  AddStore(host, "D", "I", 20, 1, "JTE_DUMMY_OUT");
  AddStore(host, "D", "O", 30, 1, "JTE_DUMMY_OUT");
  ASSERT_EQ(Build(), 0);
  std::vector<PlanRow> expected = {
      {"A", "O", "", 50, -3, -3},
      {"B", "T", "", 500, 7, 7},     {"B", "I", "", 500, 10, 17}, {"B", "O", "", 500, -5, 12},
      {"B", "T", "", 500, 40, 40},   {"B", "I", "", 600, 1, 41},
      {"C", "", "", 10, 9, 0},       {"C", "O", "", 20, -2, -2},
      {"D", "I", "JTE_DUMMY_IN", 10, 1, 1}, {"D", "I", "", 20, 1, 2}, {"D", "O", "JTE_DUMMY_OUT", 30, -1, 1},
  };
  EXPECT_EQ(ItemPlanRows(host), expected);
}

TEST_F(ItemPlanFixture, EmptyStorehouseAndRefusedGrowth) {
  _itemplan old = {};
  FH_SET(old.ITEMCODE, "OLD");
  host.Add(old);
  ASSERT_EQ(Build(), 0);
  EXPECT_EQ(host.Count<_itemplan>(), 0);  // written empty
  EXPECT_EQ(host.Slot<_itemplan>().nModified, 1);

  host.Add(old);
  host.Slot<_itemplan>().nModified = 0;
  for (int i = 0; i < 6; i++) AddStore(host, "A", "I", 100 + i, 1);
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(Build(), -1);
  EXPECT_EQ(host.Count<_itemplan>(), 1);  // the table keeps its rows
  EXPECT_STREQ(host.Rows<_itemplan>()[0].ITEMCODE, "OLD");
  EXPECT_EQ(host.Slot<_itemplan>().nModified, 0);
  EXPECT_NE(LogText().find(Msg(IDS_VELK_ITEMPLAN_COPY_FAILED)), std::string::npos);
}

TEST_F(ItemPlanFixture, DummyIssuesAndPeggingRows) {
  AddItem(host, "P");
  AddOrder(host, "L1", "P", 10);
  AddOrder(host, "L2", "P", 10);
  _lot lot = {};
  FH_SET(lot.LOTCODE, "L1");
  lot.LOTNUMBER = 1;
  lot.QTY = 25;
  lot.EST = LocalTime(2024, 2, 28, 12);  // a leap day lies between
  FH_SET(lot.ENABLEDLOT, "Y");
  host.Add(lot);
  lot.LOTNUMBER = 2;
  FH_SET(lot.ENABLEDLOT, "N");  // disabled: no dummy issue
  host.Add(lot);
  FH_SET(lot.LOTCODE, "NOORDER");
  FH_SET(lot.ENABLEDLOT, "Y");
  host.Add(lot);
  AddStore(host, "P", "I", 100, 50);
  AddStore(host, "P", "O", 200, 5, "JTE_DUMMY_OUT");  // a dummy row of an earlier run
  CVelkMrp mrp(host.Master(), host.Plan());
  mrp.CollectStoreRows(0);
  ASSERT_EQ(mrp.AddDummyIssues(), 0);
  std::vector<PlanRow> expected = {{"P", "I", "", 100, 50, 50},
                                   {"P", "O", "JTE_DUMMY_OUT", lot.EST + 31536000, -25, 25}};
  EXPECT_EQ(ItemPlanRows(host), expected);
  EXPECT_TRUE(mrp.m_mapStockItemPlan.empty());

  // The pegging's dummy rows are merged and STOREHOUSE is written without the old ones.
  _storehouse dummy = {};
  FH_SET(dummy.ITEMCODE, "P");
  FH_SET(dummy.TYPE, "I");
  dummy.RESULTDATETIME = 150;
  dummy.QTY = 8;
  FH_SET(dummy.COMMENTS, "JTE_DUMMY_IN");
  mrp.m_lstDummyStock.push_back(dummy);
  mrp.ClearStoreRows();
  mrp.CollectStoreRows(0);
  ASSERT_EQ(mrp.MergeDummyStockRows(), 0);
  ASSERT_EQ(host.Count<_storehouse>(), 2);
  EXPECT_EQ(host.Rows<_storehouse>()[0].RESULTDATETIME, 100);
  EXPECT_STREQ(host.Rows<_storehouse>()[1].COMMENTS, "JTE_DUMMY_IN");
  EXPECT_EQ(host.Slot<_storehouse>().nModified, 1);
  std::vector<PlanRow> merged = {{"P", "I", "", 100, 50, 50}, {"P", "I", "JTE_DUMMY_IN", 150, 8, 58}};
  EXPECT_EQ(ItemPlanRows(host), merged);
}

}  // namespace mrp_item_plan_test
