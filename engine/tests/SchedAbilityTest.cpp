// Job flags, manufacturing times by capability unit, the selection-rule match, the candidate
// listing with its customer variant, and the process index.
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched_ability_test {

TEST(FixedFlag, HexDigitBits) {
  struct Case { char c; int qty, res, time, both; };
  const Case cases[] = {
      {'6', 0, 1, 1, 1}, {'4', 0, 0, 1, 0}, {'2', 0, 1, 0, 0}, {'1', 1, 0, 0, 0}, {'7', 1, 1, 1, 1},
      {'9', 1, 0, 0, 0}, {'A', 0, 1, 0, 0}, {'E', 0, 1, 1, 1}, {'F', 1, 1, 1, 1}, {'0', 0, 0, 0, 0},
      {'U', 0, 0, 0, 0}, {'f', 0, 0, 0, 0}, {'e', 0, 0, 0, 0}, {'\0', 0, 0, 0, 0}, {' ', 0, 0, 0, 0},
      {'/', 0, 0, 0, 0}, {':', 0, 0, 0, 0}, {'@', 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CVelkPlan::IsQuantityFixed(c.c) ? 1 : 0, c.qty) << c.c;
    EXPECT_EQ(CVelkPlan::IsResourceFixed(c.c) ? 1 : 0, c.res) << c.c;
    EXPECT_EQ(CVelkPlan::IsTimeFixed(c.c) ? 1 : 0, c.time) << c.c;
    EXPECT_EQ(CVelkPlan::IsTimeAndResourceFixed(c.c), c.both) << c.c;
  }
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('f'), 0);
}

namespace {
struct CapabilityFixture : SchedFixture {
  _job* job = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    AddItem("I");
  }
};
}  // namespace

TEST_F(CapabilityFixture, ManufacturingTimeByUnit) {
  struct Case {
    const char* unit; double capacity, factor, qty; const char* minimum; char mode; const char* rate;
    int expected; int message;  // message 0: none expected
  };
  const Case cases[] = {
      {"P/H", 60, 100, 30, "", 0, NULL, 1800, 0},        // 60 s a piece
      {"P/H", 60, 100, 30, "M10", 0, NULL, 2400, 0},     // plus the minimum time
      {"p/h", 60, 100, 30, "m10", 0, NULL, 2400, 0},     // read in upper case
      {"P/H", 60, 100, 30, "H1", 0, NULL, 5400, 0},
      {"P/H", 60, 50, 30, "", 0, NULL, 3600, 0},         // half efficiency: twice the time
      {"P/H", 60, 100, 30, "", 0, "200", 900, 0},        // KP_PRODUCTIONRATE 200
      {"P/H", 60, 100, 30, "", 0, "0", 1800, 0},         // an impossible rate counts as 100
      {"H", 2, 100, 30, "", 0, NULL, 7200, 0},           // fixed for any quantity
      {"H", 2, 100, 1, "", 0, NULL, 7200, 0},
      {"H", 2, 100, 30, "", 'F', NULL, -1, 1025},        // no fixed time on a rate-loaded resource
      {"H/", 2, 100, 3, "", 'F', NULL, 21600, 0},
      {"P/H", 60, 100, 30, "M10", 'F', NULL, 1800, 1027},  // minimum ignored there
      {"D/", 1, 100, 2, "", 0, NULL, 172800, 0},
      {"M/", 2, 100, 3, "", 0, NULL, 360, 0},
      {"S/", 0.3, 100, 1, "", 0, NULL, 1, 0},            // 0.3 s: at least one second
      {"P/S", 10, 100, 3, "", 0, NULL, 1, 0},
      {"P/M", 2, 100, 4, "", 0, NULL, 120, 0},
      {"P/D", 4, 100, 1, "", 0, NULL, 21600, 0},
      {"PXD", 4, 100, 9, "", 0, NULL, 21600, 0},         // second character not "/": fixed
      {"P/X", 4, 100, 1, "", 0, NULL, -1, 1024},
      {"P/", 4, 100, 1, "", 0, NULL, -1, 1024},
      {"X/", 4, 100, 1, "", 0, NULL, -1, 1024},
      {"", 4, 100, 1, "", 0, NULL, -1, 1024},
      {"P/H", 0, 100, 1, "", 0, NULL, -1, 1021},
      {"P/H", 60, 0, 1, "", 0, NULL, -1, 1023},
      {"P/H", 60, 100, 30, "X5", 0, NULL, 1800, 1026},   // bad minimum: logged, not added
      {"P/H", 60, 100, 30, "M", 0, NULL, 1800, 1026},
      {"D/", 1e6, 100, 1e6, "", 0, NULL, 2147483647, 0}, // capped
      {"S/", 1, 100, -5, "", 0, NULL, 1, 0},
  };
  for (const Case& c : cases) {
    host.SetParam("KP_PRODUCTIONRATE", c.rate ? c.rate : "100");
    ASSERT_EQ(plan.RenewParam(), 0);
    _ability a = {};
    FH_SET(a.ITEMCODE, "I");
    FH_SET(a.RESCODE, "R1");
    FH_SET(a.UNIT, c.unit);
    FH_SET(a.MINIMUMCAPACITY, c.minimum);
    a.CAPACITY = c.capacity;
    a.REQUESTQTY = 1;
    a.PRODUCTIONFACTOR = c.factor;
    _job j = {};
    FH_SET(j.ITEMCODE, "I");
    j.QTY = c.qty;
    plan.m_strMessage[0] = "";
    std::string tag = std::string(c.unit) + " " + c.minimum + " " + std::to_string(c.qty);
    EXPECT_EQ(plan.CalcCapabilityTime(&j, c.qty, "R1", &a, c.mode), c.expected) << tag;
    EXPECT_EQ(plan.CalcJobTime(&j, "R1", &a, c.mode), c.expected) << tag;
    EXPECT_EQ(std::string(plan.m_strMessage[0]), c.message ? MessageText(c.message) : "") << tag;
  }
  _job j = {};
  FH_SET(j.ITEMCODE, "I");
  // A double-byte unit is upper-cased character by character: the full-width P (0x82 0x6F)
  // ends in the byte of a lower-case 'o', which stays as it is.
  _ability wide = {};
  FH_SET(wide.UNIT, "\x82\x6F/h");
  wide.CAPACITY = 60;
  wide.REQUESTQTY = 1;
  wide.PRODUCTIONFACTOR = 100;
  EXPECT_EQ(plan.CalcJobTime(&j, "R1", &wide, 0), -1);
  EXPECT_TRUE(LogHas("【\x82\x6F/H】"));
  EXPECT_EQ(plan.CalcJobTime(&j, "R9", nullptr, 0), -1);
  EXPECT_TRUE(LogHas("品目資源能力が見つかりません。[I][R9]"));
  EXPECT_TRUE(LogHas("複数主資源に固定能力【H】は設定できません。品目資源能力[I][R1]"));
}

TEST_F(CapabilityFixture, AmountOnARateLoadedResource) {
  _ability a = {};
  FH_SET(a.UNIT, "H/");
  a.CAPACITY = 1;
  a.REQUESTQTY = 2;
  a.PRODUCTIONFACTOR = 100;
  _job j = {};
  FH_SET(j.ITEMCODE, "I");
  j.QTY = 1;
  ASSERT_EQ(plan.RenewParam(), 0);
  EXPECT_EQ(plan.CalcJobAmount(&j, "F1", &a), 7200.0);  // 3600 s x REQUESTQTY 2
  FH_SET(a.UNIT, "H");
  EXPECT_EQ(plan.CalcJobAmount(&j, "F1", &a), -1.0);    // a fixed unit is refused there
}

namespace {
struct SpecFixture : SchedFixture {
  _item* Item() { return plan.FindItem("I"); }
  // Item I (attribute code RED, number 2 = 15), item J, and the selection rule SG: code 1 RED,
  // number 2 within 10..20, number 3 with equal bounds.
  void Build(const char* marker) {
    _item* it = AddItem("I");
    FH_SET(it->SPECCODE1, "RED");
    it->NUMSPEC2 = 15;
    AddItem("J");
    _selectspec s = {};
    FH_SET(s.RESSPECGROUPCODE, "SG");
    FH_SET(s.SPECCODE1, "RED");
    s.NUMSPEC2MIN = 10;
    s.NUMSPEC2MAX = 20;
    s.NUMSPEC3MIN = s.NUMSPEC3MAX = 5;  // equal bounds: never checked
    host.Add(s);
    if (marker) host.SetParam("KP_NUMSPECINVVALUE", marker);
    Index();
  }
};
}  // namespace

TEST_F(SpecFixture, SelectionSpecMatch) {
  Build("-1");
  struct Case { const char* orderCode; double orderNum; const char* itemCode; double itemNum; double min, max; int expected; };
  const Case cases[] = {
      {"RED", 12, "RED", 15, 10, 20, 0},
      {"BLUE", 12, "RED", 15, 10, 20, -1},  // the order's code decides
      {"", 12, "BLUE", 15, 10, 20, -1},     // no order code: the item's
      {"", 12, "", 15, 10, 20, 0},          // neither has one
      {"RED", 25, "RED", 15, 10, 20, -1},
      {"RED", 5, "RED", 15, 10, 20, -1},
      {"RED", 20, "RED", 15, 10, 20, 0},    // bounds are inclusive
      {"RED", -1, "RED", 25, 10, 20, -1},   // the order has no value: the item's is checked
      {"RED", -1, "RED", 15, 10, 20, 0},
      {"RED", -1, "RED", -1, 10, 20, 0},    // neither has one: no check
      {"RED", 5, "RED", 15, -1, 20, 0},     // a lower bound at the marker is none
      {"RED", 500, "RED", 15, 10, -1, 0},   // an upper bound at the marker is none
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const Case& c = cases[i];
    _item* it = Item();
    FH_SET(it->SPECCODE1, c.itemCode);
    it->NUMSPEC2 = c.itemNum;
    _selectspec* s = plan.LookupSelectSpec("SG");
    s->NUMSPEC2MIN = c.min;
    s->NUMSPEC2MAX = c.max;
    _order o = {};
    FH_SET(o.SPECCODE1, c.orderCode);
    o.NUMSPEC2 = c.orderNum;
    o.NUMSPEC3 = 99;  // range 5..5 is never checked
    EXPECT_EQ(plan.MatchSelectionSpec(&o, "I", "SG"), c.expected) << i;
  }
  // Without an order the item's values are used throughout.
  _item* it = Item();
  FH_SET(it->SPECCODE1, "RED");
  it->NUMSPEC2 = 30;
  plan.LookupSelectSpec("SG")->NUMSPEC2MIN = 10;
  plan.LookupSelectSpec("SG")->NUMSPEC2MAX = 20;
  EXPECT_EQ(plan.MatchSelectionSpec(nullptr, "I", "SG"), -1);
  it->NUMSPEC2 = 11;
  EXPECT_EQ(plan.MatchSelectionSpec(nullptr, "I", "SG"), 0);
  // No selection rule, or no item: accepted.
  EXPECT_EQ(plan.MatchSelectionSpec(nullptr, "I", "NONE"), 0);
  EXPECT_EQ(plan.MatchSelectionSpec(nullptr, "NOITEM", "SG"), 0);
}

TEST_F(SpecFixture, WithoutAMarkerTheOrdersValueAlwaysCounts) {
  Build(NULL);
  _order o = {};
  o.NUMSPEC2 = -1;  // no marker defined: -1 is a value like any other
  EXPECT_EQ(plan.MatchSelectionSpec(&o, "I", "SG"), -1);
  o.NUMSPEC2 = 12;
  EXPECT_EQ(plan.MatchSelectionSpec(&o, "I", "SG"), 0);
}

namespace {
struct ListFixture : SchedFixture {
  _resource* res[16];
  _ability* abi[16];
  std::string List(const char* only = NULL, CMapStringToPtr* next = NULL, int nNext = 0, int limit = 16) {
    int n = plan.ListAbilities(host.Rows<_job>(), res, abi, limit, next, nNext, only);
    return Names(n);
  }
  std::string Custom(const char* c1, const char* c2) {
    int n = plan.ListAbilitiesCustom(host.Rows<_job>(), res, abi, 16, c1, c2, NULL, 0, NULL);
    return Names(n);
  }
  std::string Names(int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += std::string(res[i]->RESCODE) + "/" + std::to_string(abi[i]->RESCOMBI) + " ";
    return out;
  }
  void SetUp() override {
    SchedFixture::SetUp();
    AddItem("I", "GI");
    AddResource("M1");
    AddResource("A", "M", "RG");
    AddResource("S1", "S");
    AddResource("B", "P", "RG");
    _resource* c = AddResource("C", "M", "RG");
    c->QTYMIN = 100;
    c->QTYMAX = 200;  // job quantity 10 lies outside
    AddResource("SPEC", "M");
    FH_SET(host.Rows<_resource>()[5].RESSPECGROUPCODE, "SG");
    _selectspec s = {};
    FH_SET(s.RESSPECGROUPCODE, "SG");
    FH_SET(s.SPECCODE1, "BLUE");
    host.Add(s);
    AddAbility("I", "M1", 100);
    AddAbility("I", "RG", 200);
    AddAbility("I", "S1", 201);
    AddAbility("I", "SPEC", 300);
    AddAbility("GI", "M1", 100);  // through the item group: M1 is listed again
    AddAbility("OTHER", "M1", 100);
    AddJob("L1:001:P:1:0000", "I", 10);
    FH_SET(host.Rows<_item>()[0].SPECCODE1, "RED");
    Index();
  }
};
}  // namespace

TEST_F(ListFixture, CandidatesFromItemAndGroup) {
  EXPECT_EQ(List(), "M1/100 A/200 B/200 M1/100 ");
  EXPECT_EQ(List("B"), "B/200 ");
  EXPECT_EQ(List(NULL, NULL, 0, 2), "M1/100 A/200 ");  // the limit stops inside the group
  CMapStringToPtr next;
  next.SetAt("A", NULL);
  EXPECT_EQ(List(NULL, &next, 1), "A/200 ");
  next.SetAt("RG", NULL);  // a group code admits its members
  EXPECT_EQ(List(NULL, &next, 2), "A/200 B/200 ");
  EXPECT_EQ(List(NULL, &next, 0), "M1/100 A/200 B/200 M1/100 ");  // count 0: no constraint
  host.SetParam("KP_ENABLENEXTRES", "0");
  ASSERT_EQ(plan.RenewParam(), 0);
  EXPECT_EQ(List(NULL, &next, 2), "M1/100 A/200 B/200 M1/100 ");
  // The selection rule admits SPEC once the item's code matches.
  FH_SET(host.Rows<_item>()[0].SPECCODE1, "BLUE");
  EXPECT_EQ(List(), "M1/100 A/200 B/200 SPEC/300 M1/100 ");
}

TEST_F(ListFixture, CustomerVariantMatchesTheOrderCodes) {
  _ability* rows = host.Rows<_ability>();
  FH_SET(rows[1].RESERVE1, "C3");  // I on RG
  FH_SET(rows[1].RESERVE2, "C4");
  EXPECT_EQ(Custom("C3", "C4"), "A/200 B/200 ");
  EXPECT_EQ(Custom("C3", ""), "");
  EXPECT_EQ(Custom("", ""), "M1/100 M1/100 ");
  // Through ListAbilities with CUSTOM 1: the order's SPECCODE3/4 first, then empty codes.
  host.SetParam("CUSTOM", "1");
  _order* o = AddOrder("L1", "I");
  FH_SET(o->SPECCODE3, "C3");
  FH_SET(o->SPECCODE4, "C4");
  Index();
  EXPECT_EQ(List(), "A/200 B/200 ");
  FH_SET(host.Rows<_order>()[0].SPECCODE3, "ZZ");
  EXPECT_EQ(List(), "M1/100 M1/100 ");
}

TEST_F(ListFixture, CustomerVariantSkipsTheRangeForOffline) {
  AddItem("OFFLINE");
  AddAbility("OFFLINE", "C", 100);
  FH_SET(host.Rows<_job>()[0].ITEMCODE, "OFFLINE");
  Index();
  EXPECT_EQ(Custom("", ""), "C/100 ");
  EXPECT_EQ(List(), "");  // the normal listing checks the quantity range
}

TEST_F(SchedFixture, ProcessIndexBySequenceNumber) {
  const char* rows[][2] = {{"P1", "300"}, {"P2", "120ab"}, {"P3", ""}, {"P4", "120"}, {"P5", " 50"}, {"P6", "99999999999"}};
  for (auto& r : rows) {
    _process p = {};
    FH_SET(p.PROCESSCODE, r[0]);
    FH_SET(p.RESERVE1, r[1]);
    host.Add(p);
  }
  Index();
  ASSERT_EQ(plan.m_nProcessCount, 6);
  const char* order[] = {"P3", "P5", "P2", "P4", "P1", "P6"};  // equal numbers keep table order
  const int seq[] = {0, 0, 120, 120, 300, 2147483647};
  for (int i = 0; i < 6; i++) {
    EXPECT_STREQ(plan.m_pProcessIndex[i].m_pProcess->PROCESSCODE, order[i]) << i;
    EXPECT_EQ(plan.m_pProcessIndex[i].m_nSequence, seq[i]) << i;
  }
}

}  // namespace sched_ability_test
