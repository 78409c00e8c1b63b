// Lot creation and selection: orders split into lots of the unit quantity, lots kept where
// results or quantity-fixed jobs exist, the selection by due-date window, priority, lot type
// and customer, orders with results forced in, and the LOT table kept on refused growth.
#include "MrpFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_lots_test {

namespace {
struct LotRow {
  std::string code;
  int no;
  double qty;
  std::string enabled;
  bool operator==(const LotRow& o) const { return code == o.code && no == o.no && qty == o.qty && enabled == o.enabled; }
};
std::ostream& operator<<(std::ostream& os, const LotRow& r) {
  return os << "{" << r.code << " " << r.no << " " << r.qty << " " << r.enabled << "}";
}

std::vector<LotRow> LotRows(CFakeHost& h) {
  std::vector<LotRow> out;
  _lot* p = h.Rows<_lot>();
  for (int i = 0; i < h.Count<_lot>(); i++) out.push_back({p[i].LOTCODE, p[i].LOTNUMBER, p[i].QTY, p[i].ENABLEDLOT});
  return out;
}

struct LotFixture : MrpHostFixture {
  void SetUp() override { SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00"); }
  int Run() {
    CVelkMrp mrp(host.Master(), host.Plan());
    if (mrp.CreateLots() != 0) return -1;
    return mrp.SaveLots();
  }
  void AddResult(const char* job, const char* res, const char* status = "E") {
    _result r = {};
    FH_SET(r.JOBCODE, job);
    FH_SET(r.RESOURCECODE, res);
    FH_SET(r.STATUS, status);
    host.Add(r);
  }
  void AddLot(const char* code, int no, double qty, const char* batchOwner = "") {
    _lot l = {};
    FH_SET(l.LOTCODE, code);
    l.LOTNUMBER = no;
    l.QTY = qty;
    FH_SET(l.BATCHOWNER, batchOwner);
    FH_SET(l.ENABLEDLOT, "Y");
    host.Add(l);
  }
};
}  // namespace

TEST_F(LotFixture, SplitByUnitQuantity) {
  struct Case {
    double qty, unit;
    std::vector<std::pair<int, double>> lots;
  };
  const Case cases[] = {
      {250, 100, {{1, 100}, {2, 100}, {3, 50}}},
      {200, 100, {{1, 100}, {2, 100}}},
      {100, 100, {{0, 100}}},
      {80, 100, {{0, 80}}},
      {250, 0, {{0, 250}}},
      {100.0000004, 100, {{0, 100.0000004}}},  // a remainder within the tolerance is none
  };
  for (const Case& c : cases) {
    CTempFolder root;
    CAppPathsScope scope(root.Path());
    CFakeHost h;
    SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    AddItem(h, "P", c.unit);
    _order* o = AddOrder(h, "ORD1", "P", c.qty, 5000);
    o->SST = -10;
    FH_SET(o->RESERVE1, "ED1");
    {
      CVelkMrp mrp(h.Master(), h.Plan());
      ASSERT_EQ(mrp.CreateLots(), 0);
      ASSERT_EQ(mrp.SaveLots(), 0);
      EXPECT_EQ(mrp.m_mapNewLot.size(), c.lots.size());
      EXPECT_NE(mrp.m_mapNewLot.count("ORD1$001") + mrp.m_mapNewLot.count("ORD1$000"), 0u);
    }
    ASSERT_EQ(h.Count<_lot>(), (int)c.lots.size()) << c.qty << "/" << c.unit;
    for (size_t i = 0; i < c.lots.size(); i++) {
      const _lot& l = h.Rows<_lot>()[i];
      EXPECT_EQ(l.LOTNUMBER, c.lots[i].first) << c.qty << "/" << c.unit;
      EXPECT_DOUBLE_EQ(l.QTY, c.lots[i].second);
      EXPECT_STREQ(l.ENABLEDLOT, "Y");
      EXPECT_STREQ(l.BATCHOWNER, "0");
      EXPECT_STREQ(l.LOTTYPE, "F");
      EXPECT_STREQ(l.RESERVE1, "ED1");
      EXPECT_EQ(l.EST, 5000);
    }
    EXPECT_EQ(h.Slot<_lot>().nModified, 1);
  }
}

TEST_F(LotFixture, KeptDroppedAndMissing) {
  AddItem(host, "P", 100);
  AddResource(host, "M1");
  AddResource(host, "S1", "", "S");
  _order* a = AddOrder(host, "A", "P", 250, 7000);
  a->SST = 6000;
  FH_SET(a->LOTTYPE, "B");
  AddOrder(host, "B", "P", 100);
  AddOrder(host, "C", "NOITEM", 100);
  AddOrder(host, "D", "P", 150);
  // A has a result on a main resource: its lots stay as they are. B's result is on a
  // sub-resource and D's is not started: both are split anew. "GONE" has no order any more.
  AddLot("A", 1, 120);
  AddLot("A", 2, 130, "3");
  AddLot("B", 0, 999);
  AddLot("D", 0, 999);
  AddLot("GONE", 0, 5);
  AddResult("A:001:P1:1:0000", "M1");
  AddResult("B:000:P1:1:0000", "S1");
  AddResult("D:000:P1:1:0000", "M1", "N");
  ASSERT_EQ(Run(), 0);
  std::vector<LotRow> expected = {{"A", 1, 120, "Y"}, {"A", 2, 130, "Y"}, {"B", 0, 100, "Y"},
                                  {"D", 1, 100, "Y"}, {"D", 2, 50, "Y"}};
  EXPECT_EQ(LotRows(host), expected);
  const _lot* kept = host.Rows<_lot>();
  EXPECT_EQ(kept[0].SST, 6000);  // refreshed from the order
  EXPECT_EQ(kept[0].EST, 7000);
  EXPECT_STREQ(kept[0].LOTTYPE, "B");
  EXPECT_STREQ(kept[0].BATCHOWNER, "0");  // an empty one becomes "0"
  EXPECT_STREQ(kept[1].BATCHOWNER, "3");
  EXPECT_NE(LogText().find("受注[C] 品目[NOITEM]"), std::string::npos);
}

TEST_F(LotFixture, Selection) {
  struct Order {
    const char* code;
    __time64_t due;
    int priority;
    const char* type;
    const char* customer;
  };
  const Order orders[] = {{"O1", LocalTime(2024, 1, 10), 50, "F", "C1"},
                          {"O2", LocalTime(2024, 1, 15), 150, "B", "C2"},
                          {"O3", LocalTime(2024, 1, 20), 450, "F", ""}};
  struct Case {
    std::vector<std::pair<const char*, const char*>> params;
    const char* enabled;  // ENABLEDLOT of O1, O2, O3
    bool bOpenEnd;        // the window end set to 0 after the parameters were read
  };
  // The window counts from the base point 2024/01/08 00:00: start on the 13th, end on the 17th.
  const std::vector<std::pair<const char*, const char*>> window = {
      {"KP_OBJSELLSTENB", "1"}, {"KP_OBJSELLSTOFSTDD_S", "5"}, {"KP_OBJSELLSTOFSTDD_E", "4"}};
  const Case cases[] = {
      {{}, "YYY", false},
      {window, "NYN", false},
      {window, "NYY", true},  // an end of 0 leaves the window open
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "1"}, {"KP_OBJSELPRILOTS", "100"}, {"KP_OBJSELPRILOTE", "400"}},
       "NYN", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "1"}, {"KP_OBJSELPRILOTS", "0"}, {"KP_OBJSELPRILOTE", "100"}},
       "YNN", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "1"}, {"KP_OBJSELPRILOTS", "10"}, {"KP_OBJSELPRILOTE", "5"}},
       "YYY", false},  // a high bound below the low one filters nothing
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "2"}, {"KP_OBJSELPRIMTH", "1"}}, "YNY", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "2"}, {"KP_OBJSELPRIMTH", "2"}}, "NYN", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "3"}, {"KP_OBJSELPRIKND", "1"}}, "NNY", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "3"}, {"KP_OBJSELPRIKND", "2"}}, "NYN", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "3"}, {"KP_OBJSELPRIKND", "3"}}, "YNN", false},
      {{{"KP_OBJSELPRIENB", "1"}, {"KP_OBJSELPRISEL", "4"}}, "YYY", false},
      {{{"KP_OBJSELCSTENB", "1"}, {"KP_OBJSELCSTCODE", "C2:C9"}}, "NYN", false},
      {{{"KP_OBJSELCSTENB", "1"}, {"KP_OBJSELCSTCODE", ""}}, "NNN", false},
      {{{"KP_OBJSELCSTENB", "1"}, {"KP_OBJSELCSTCODE", "C1:"}}, "YNY", false},  // the trailing empty code
  };
  for (const Case& c : cases) {
    CTempFolder root;
    CAppPathsScope scope(root.Path());
    CFakeHost h;
    SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    for (auto& p : c.params) h.SetParam(p.first, p.second);
    AddItem(h, "P", 0);
    for (const Order& o : orders) {
      _order* row = AddOrder(h, o.code, "P", 10, o.due);
      row->LOTPRIORITY = o.priority;
      FH_SET(row->LOTTYPE, o.type);
      FH_SET(row->CUSTOMERCODE, o.customer);
    }
    {
      CVelkMrp mrp(h.Master(), h.Plan());
      if (c.bOpenEnd) mrp.m_tmObjSelEnd = 0;
      ASSERT_EQ(mrp.CreateLots(), 0);
      ASSERT_EQ(mrp.SaveLots(), 0);
    }
    std::string enabled;
    for (const LotRow& r : LotRows(h)) enabled += r.enabled;
    EXPECT_EQ(enabled, c.enabled) << (c.params.empty() ? "" : c.params.back().second) << c.bOpenEnd;
  }
}

TEST_F(LotFixture, OrdersWithResultsAreForcedIn) {
  AddItem(host, "P", 100);
  AddResource(host, "M1");
  _order* o = AddOrder(host, "A", "P", 200);
  FH_SET(o->ENABLEDLOT, "N");
  _order* b = AddOrder(host, "B", "P", 100);
  FH_SET(b->ENABLEDLOT, "N");  // no results: stays out
  host.SetParam("KP_OBJSELCSTENB", "1");  // deselects every order
  AddLot("A", 1, 100);
  AddLot("A", 2, 100);
  AddResult("A:002:P1:1:0000", "M1");
  host.Slot<_order>().nModified = 0;
  ASSERT_EQ(Run(), 0);
  std::vector<LotRow> expected = {{"A", 1, 100, "Y"}, {"A", 2, 100, "Y"}, {"B", 0, 100, "N"}};
  EXPECT_EQ(LotRows(host), expected);
  EXPECT_STREQ(host.Rows<_order>()[0].ENABLEDLOT, "Y");
  EXPECT_STREQ(host.Rows<_order>()[1].ENABLEDLOT, "N");
  EXPECT_EQ(host.Slot<_order>().nModified, 1);  // the host saves the changed order
  EXPECT_NE(LogText().find("Lot[A]"), std::string::npos);
}

TEST_F(LotFixture, RefusedGrowthKeepsTheLotTable) {
  AddItem(host, "P", 10);
  AddOrder(host, "A", "P", 100);  // ten lots: more than the table holds
  AddLot("OLD", 0, 1);
  host.Slot<_lot>().nModified = 0;
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(Run(), -1);
  std::vector<LotRow> expected = {{"OLD", 0, 1, "Y"}};
  EXPECT_EQ(LotRows(host), expected);
  EXPECT_EQ(host.Slot<_lot>().nModified, 0);
  ASSERT_FALSE(host.m_growLog.empty());
  EXPECT_EQ(host.m_growLog.back(), "LOT:10");
}

}  // namespace mrp_lots_test
