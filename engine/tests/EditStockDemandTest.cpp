// Demand orders that bring an item's projected stock up to its safety stock: the order of a
// plain shortfall, the deficit and top-up orders of a negative stock, the lot codes, the
// weekly due dates, and the refusals that add no order at all.
#include "EditFixture.h"

namespace {
struct EditStockDemand : EditFixture {
  _item* item = NULL;
  void SetUp() override {
    EditFixture::SetUp();
    Model(kPassShop);
    // Order codes without trailing digits, so that the demand codes start afresh.
    for (int i = 0; i < host.Count<_order>(); i++) {
      std::string c = std::string("ORD") + (char)('A' + i);
      FH_SET(host.Rows<_order>()[i].LOTCODE, c.c_str());
    }
    for (int i = 0; i < host.Count<_item>() && item == NULL; i++)
      if (host.Rows<_item>()[i].ITEMTYPE[0] != 'M') item = &host.Rows<_item>()[i];
    ASSERT_NE(item, nullptr);
    FH_SET(item->RESERVE4, "Y0");
    item->SAFTYSTOCK = 100;
    item->ROUNDQTY = 30;
    host.SetParam("KP_DEMANDSTARTDATE", "2027/01/04 00:00:00");
    host.SetParam("KP_DEMANDDAYSPAN", "7");
    host.SetParam("KP_DEMANDPRIOFFSET", "3");
    Index();
  }
  std::vector<_order> Demands() {
    std::vector<_order> out;
    for (int i = 0; i < host.Count<_order>(); i++)
      if (strcmp(host.Rows<_order>()[i].COMMENTS, "Demand") == 0) out.push_back(host.Rows<_order>()[i]);
    return out;
  }
  void Plan(__time64_t t, double total) {
    _itemplan r = {};
    FH_SET(r.ITEMCODE, item->ITEMCODE);
    FH_SET(r.TYPE, "S");
    r.ITEMDATETIME = t;
    r.TOTALQTY = total;
    host.Add(r);
  }
};
}  // namespace

// No item plans, safety stock 100, rounding 30: one order of 120 at the first due date.
TEST_F(EditStockDemand, ShortfallOrder) {
  ASSERT_EQ(plan.CreateStockDemand(), 0);
  std::vector<_order> d = Demands();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_STREQ(d[0].LOTCODE, "ZDemand0001");
  EXPECT_STREQ(d[0].ITEMCODE, item->ITEMCODE);
  EXPECT_EQ(d[0].QTY, 120);
  EXPECT_STREQ(d[0].LOTTYPE, "B");
  EXPECT_EQ(d[0].LOTPRIORITY, 503);
  EXPECT_STREQ(d[0].ENABLEDLOT, "Y");
  EXPECT_STREQ(d[0].RESERVE1, "*");
  EXPECT_EQ(d[0].SST, tStart);
  EXPECT_EQ(d[0].EST, tStart);
  EXPECT_EQ(host.Master()->slot[VelkRecordTraits<_order>::nSlot].nModified, 1);
  EXPECT_TRUE(LogHas("在庫需要を作成しました。[ZDemand0001] [" + std::string(item->ITEMCODE) + "] 数量[  120.0]"));
  // A stock at the safety stock needs nothing more.
  Plan(tStart, 100);
  const int n = host.Count<_order>();
  host.Rows<_order>()[n - 1].COMMENTS[0] = 'X';  // the earlier demand has no lot: not a pending one here
  Index();
  ASSERT_EQ(plan.CreateStockDemand(), 0);
  EXPECT_EQ(host.Count<_order>(), n);
}

// A projected stock of -40 at the first due date: a deficit order of 40 (forward, priority
// 50 - offset) and a top-up of 100 at the same date.
TEST_F(EditStockDemand, DeficitAndTopUp) {
  item->ROUNDQTY = 0;
  Plan(tStart - 3600, 50);
  Plan(tStart + 86400, -40);
  Index();
  ASSERT_EQ(plan.CreateStockDemand(), 0);
  std::vector<_order> d = Demands();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].QTY, 40);
  EXPECT_STREQ(d[0].LOTTYPE, "F");
  EXPECT_EQ(d[0].LOTPRIORITY, 47);
  EXPECT_EQ(d[1].QTY, 100);
  EXPECT_STREQ(d[1].LOTTYPE, "B");
  EXPECT_EQ(d[0].EST, d[1].EST);
  EXPECT_STREQ(d[1].LOTCODE, "ZDemand0002");
}

// Lot codes follow the greatest code's trailing digits; a weekly kind on a Monday start gives
// the next Monday.
TEST_F(EditStockDemand, CodesAndWeeklyDates) {
  FH_SET(host.Rows<_order>()[0].LOTCODE, "A0010");
  FH_SET(host.Rows<_order>()[1].LOTCODE, "ZDemand0007");
  FH_SET(item->RESERVE4, "Y2");
  Index();
  ASSERT_EQ(plan.CreateStockDemand(), 0);
  std::vector<_order> d = Demands();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_STREQ(d[0].LOTCODE, "ZDemand0008");
  EXPECT_EQ(d[0].EST, tStart + 7 * 86400);
}

// Refusals add no order: a demand order of an earlier run without lots, and ORDER that cannot
// grow.
TEST_F(EditStockDemand, RefusalsAddNothing) {
  {
    _order o = host.Rows<_order>()[0];
    FH_SET(o.LOTCODE, "ZDemand0100");
    FH_SET(o.COMMENTS, "Demand");
    host.Add(o);
    Index();
    CTableSnapshot before(host);
    EXPECT_EQ(plan.CreateStockDemand(), -1);
    EXPECT_TRUE(CTableSnapshot(host) == before);
    EXPECT_TRUE(LogHas("Unscheduled orders exist.[ZDemand0100]"));
    host.Slot<_order>().nCount--;
  }
  Index();
  _velkslot& s = host.Slot<_order>();
  s.nCapacity = s.nCount;
  host.m_strRefuseTable = "ORDER";
  CTableSnapshot before(host);
  EXPECT_EQ(plan.CreateStockDemand(), -1);
  EXPECT_TRUE(CTableSnapshot(host) == before);
  host.m_strRefuseTable.clear();
}
