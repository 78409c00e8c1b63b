// The look-ups over the index arrays and the MRP's code maps, and the shared helpers.
#include <gtest/gtest.h>
#include "FakeHost.h"
#include "MrpFixture.h"
#include "VelkMrp.h"
#include "VelkText.h"

#include <string.h>
#include <string>
#include <vector>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace lookup_test {

namespace {
void AddItem(CFakeHost& h, const char* code, const char* group) {
  _item r = {};
  FH_SET(r.ITEMCODE, code);
  FH_SET(r.ITEMGROUPCODE, group);
  h.Add(r);
}
_ability* AddAbility(CFakeHost& h, const char* item, const char* res, int combi, double qty = 1.0) {
  _ability r = {};
  FH_SET(r.ITEMCODE, item);
  FH_SET(r.RESCODE, res);
  r.RESCOMBI = combi;
  r.REQUESTQTY = qty;
  return h.Add(r);
}

struct LookupFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    AddItem(host, "I", "IG");
    AddItem(host, "IG", "IG");
    AddItem(host, "J", "K");  // J and K name each other as item group
    AddItem(host, "K", "J");
    AddItem(host, "NOGRP", "");
    AddResource(host, "R1", "G");
    AddResource(host, "R2", "");
    AddResource(host, "R3", "G");
    AddAbility(host, "I", "R1", 2);
    AddAbility(host, "I", "R2", 1);
    AddAbility(host, "I", "R1", 1);
    AddAbility(host, "I", "G", 3);
    AddAbility(host, "IG", "R9", 1);
    AddAbility(host, "K", "R7", 1);
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    ASSERT_EQ(plan.NewIndex(), 0);
  }
  // "item/res/combi" of a found row, or "none".
  std::string Found(_ability* a) {
    return a ? std::string(a->ITEMCODE) + "/" + a->RESCODE + "/" + std::to_string(a->RESCOMBI) : "none";
  }
};
}  // namespace

TEST_F(LookupFixture, CapabilityFallBack) {
  ASSERT_NE(plan.FindFirstAbility("I"), nullptr);
  EXPECT_EQ(Found(plan.FindFirstAbility("I")->m_pAbility), "I/R1/1");
  EXPECT_EQ(plan.FindFirstAbility("X"), nullptr);
  struct Case { const char* item; const char* res; int combi; const char* expected; };
  const Case cases[] = {
      {"I", "R2", 1, "I/R2/1"},    // the row itself
      {"I", "R1", 2, "I/R1/2"},
      {"I", "R3", 3, "I/G/3"},     // through the resource's group
      {"I", "R9", 1, "IG/R9/1"},   // through the item's group
      {"I", "R2", 9, "none"},      // the group item names itself: the walk ends
      {"NOGRP", "R1", 1, "none"},  // no item group
      {"UNKNOWN", "R1", 1, "none"},
      {"J", "R7", 1, "K/R7/1"},    // one step up a circle of groups
      {"J", "R8", 1, "none"},      // the circle is walked once, not for ever
  };
  for (const Case& c : cases)
    EXPECT_EQ(Found(plan.FindAbility(c.item, c.res, c.combi)), c.expected) << c.item << " " << c.res << " " << c.combi;
}

// A capability found from its item's first entry is the one a binary search over every entry
// meets, for items of one entry and of many, several combinations, keys absent between and
// beyond the entries, and keys that several rows hold (where the search's path decides).
TEST(CapabilityLookUp, AnswersAsTheSearchOverEveryEntry) {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  for (const char* res : {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"}) AddResource(host, res, "");
  AddAbility(host, "A", "R5", 1);
  for (int i = 0; i < 10; i++)
    for (int combi : {1, 2, 5}) AddAbility(host, "MANY", ("R" + std::to_string(9 - i)).c_str(), combi);
  for (int k = 0; k < 3; k++) AddAbility(host, "DUP", "R1", 1, 1.0 + k);  // one key, three rows
  AddAbility(host, "DUP", "R2", 1);
  for (int k = 0; k < 2; k++) AddAbility(host, "MANY", "R4", 2, 9.0 + k);
  AddAbility(host, "Z", "R0", 1);
  CVelkPlan plan;
  plan.AttachMasterHeader(host.Master());
  plan.AttachPlanHeader(host.Plan());
  ASSERT_EQ(plan.NewIndex(), 0);
  // The search as it runs over the whole index: the first entry its halving meets.
  auto searched = [&](const char* item, const char* res, int combi) -> const _ability* {
    int lo = 0, hi = plan.m_nAbilityCount - 1;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      const _ability* a = plan.m_pAbilityIndex[mid].m_pAbility;
      int r = strcmp(a->ITEMCODE, item);
      if (r == 0) r = a->RESCOMBI != combi ? (a->RESCOMBI < combi ? -1 : 1) : strcmp(a->RESCODE, res);
      if (r == 0) return a;
      if (r < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return NULL;
  };
  int nFound = 0;
  for (const char* item : {"A", "MANY", "DUP", "Z", "B", "0", "ZZ"})
    for (int combi : {0, 1, 2, 3, 5, 6})
      for (const char* res : {"R0", "R1", "R2", "R4", "R5", "R9", "R", "S"}) {
        const _ability* a = plan.FindAbility(item, res, combi);
        EXPECT_EQ(a, searched(item, res, combi)) << item << " " << res << " " << combi;
        if (a != NULL) nFound++;
      }
  EXPECT_EQ(nFound, 1 + 6 * 3 + 2 + 1);  // A; MANY on six of the resources asked, three combinations; DUP; Z
}

// A group chain longer than the look-up keeps at hand: twelve items, each the group of the one
// before and the last naming the first. The capability ten steps up is found; a resource none
// of them can work on ends after one round of the circle.
TEST(CapabilityChain, LongChainsAndCirclesEnd) {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  const int kItems = 12;
  for (int i = 0; i < kItems; i++)
    AddItem(host, ("C" + std::to_string(i)).c_str(), ("C" + std::to_string((i + 1) % kItems)).c_str());
  _resource r = {};
  FH_SET(r.RESCODE, "R");
  host.Add(r);
  AddAbility(host, "C10", "R", 1);
  CVelkPlan plan;
  plan.AttachMasterHeader(host.Master());
  plan.AttachPlanHeader(host.Plan());
  ASSERT_EQ(plan.NewIndex(), 0);
  const _ability* a = plan.FindAbility("C0", "R", 1);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->ITEMCODE, "C10");
  a = plan.FindAbility("C11", "R", 1);  // C11 -> C0 -> ... -> C10: eleven steps
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->ITEMCODE, "C10");
  EXPECT_EQ(plan.FindAbility("C3", "R", 2), nullptr);  // no combination 2: the whole circle, once
  EXPECT_EQ(plan.FindAbility("C3", "S", 1), nullptr);   // an unknown resource
}

// An item's first capability through the code hash is the one the binary search finds: for
// codes several rows hold, one row holds, a prefix of another, none, and one that fills its
// field without a zero.
TEST_F(LookupFixture, FirstCapabilityThroughTheHashIsTheSearchs) {
  _ability full = {};
  memset(full.ITEMCODE, 'W', sizeof full.ITEMCODE);
  FH_SET(full.RESCODE, "R2");
  full.RESCOMBI = 1;
  full.REQUESTQTY = 1;
  host.Add(full);
  AddAbility(host, "IGX", "R1", 1);
  AddAbility(host, "IG", "R8", 1);
  plan.BuildAbilityIndex();
  const std::string wide(sizeof full.ITEMCODE, 'W'), shorter(sizeof full.ITEMCODE - 1, 'W');
  const std::string probes[] = {"I", "IG", "IGX", "K", "J", "X", "", "I ", wide, shorter, wide + "W"};
  auto firstOf = [&](const std::string& code) {
    const CAbilityIndex* e = plan.FindFirstAbility(code.c_str());
    return e == nullptr ? -1 : (int)(e - plan.m_pAbilityIndex);
  };
  std::vector<int> hashed;
  for (const std::string& code : probes) hashed.push_back(firstOf(code));
  plan.m_abilityCodes.CheckInvariants(plan.m_nAbilityCount);
  EXPECT_EQ(Found(plan.m_pAbilityIndex[hashed[0]].m_pAbility), "I/R1/1");
  EXPECT_EQ(Found(plan.m_pAbilityIndex[hashed[1]].m_pAbility), "IG/R8/1");
  EXPECT_EQ(hashed[5], -1);
  plan.m_abilityCodes.Refuse();  // every look-up goes to the search
  for (size_t i = 0; i < hashed.size(); i++) EXPECT_EQ(hashed[i], firstOf(probes[i])) << "[" << probes[i] << "]";
  plan.BuildAbilityIndex();  // a new index is hashed again
  EXPECT_EQ(firstOf("IG"), hashed[1]);
}

// The first composition of an item through the views' code hashes is the one the binary
// search finds, by parent and by child: codes several rows hold, one row holds, a prefix of
// another, none, and one that fills its field without a zero.
TEST(CompositionViews, FirstEntryThroughTheHashIsTheSearchs) {
  const char* pairs[][2] = {{"P", "C1"}, {"PX", "C1"}, {"P", "C2"}, {"Q", "C2"}, {"P", "C0"}, {"", "C3"}};
  std::vector<_composition> rows(sizeof pairs / sizeof pairs[0] + 1);
  for (size_t i = 0; i + 1 < rows.size(); i++) {
    FH_SET(rows[i].OUTITEMCODE, pairs[i][0]);
    FH_SET(rows[i].INITEMCODE, pairs[i][1]);
  }
  _composition& full = rows.back();
  memset(full.OUTITEMCODE, 'W', sizeof full.OUTITEMCODE);
  memset(full.INITEMCODE, 'W', sizeof full.INITEMCODE);
  CItemParam param;
  ASSERT_EQ(param.Build(rows.data(), (int)rows.size()), 0);
  const std::string wide(sizeof full.OUTITEMCODE, 'W'), shorter(sizeof full.OUTITEMCODE - 1, 'W');
  const std::string probes[] = {"P", "PX", "Q", "C1", "C2", "C0", "C", "", "P ", wide, shorter, wide + "W"};
  auto answers = [&]() {
    std::vector<std::pair<int, int> > v;
    for (const std::string& code : probes) {
      const CCompositionIndex* p = param.FindFirstByParent(code.c_str());
      const CCompositionIndex* c = param.FindFirstByChild(code.c_str());
      v.emplace_back(p ? (int)(p - param.m_pParentView) : -1, c ? (int)(c - param.m_pChildView) : -1);
    }
    return v;
  };
  const std::vector<std::pair<int, int> > hashed = answers();
  param.m_parentCodes.CheckInvariants((int)rows.size());
  param.m_childCodes.CheckInvariants((int)rows.size());
  EXPECT_EQ(hashed[0].first, 1);   // "" sorts first, then the three rows of "P"
  EXPECT_EQ(hashed[3].second, 1);  // "C0" first, then the two rows of "C1"
  EXPECT_EQ(hashed[9], std::make_pair((int)rows.size() - 1, (int)rows.size() - 1));
  EXPECT_EQ(hashed[6], std::make_pair(-1, -1));
  param.m_parentCodes.Refuse();  // every look-up goes to the search
  param.m_childCodes.Refuse();
  const std::vector<std::pair<int, int> > searched = answers();
  for (size_t i = 0; i < hashed.size(); i++) EXPECT_EQ(hashed[i], searched[i]) << "[" << probes[i] << "]";
}

TEST_F(LookupFixture, CapabilityIndexFlagsAndBadQuantities) {
  EXPECT_EQ(plan.m_bSetupDataExists, 0);
  EXPECT_EQ(plan.m_bAbilityReserveExists, 0);
  _ability* bad = AddAbility(host, "Z", "R1", 4, 0.0);
  bad->BFCHANGETIME = 60;
  FH_SET(bad->RESERVE4, "-");
  plan.BuildAbilityIndex();
  EXPECT_EQ(plan.m_bSetupDataExists, 1);
  EXPECT_EQ(plan.m_bAbilityReserveExists, 1);
  std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
  EXPECT_NE(log.find("必要資源量【0.000000】が不正です。[Z][R1][4]"), std::string::npos) << log;
}

TEST_F(LookupFixture, TableSearches) {
  _order o = {};
  FH_SET(o.LOTCODE, "O2");
  host.Add(o);
  FH_SET(o.LOTCODE, "O1");
  host.Add(o);
  _result r = {};
  FH_SET(r.JOBCODE, "J:1");
  host.Add(r);
  _process p = {};
  FH_SET(p.PROCESSCODE, "P2");
  FH_SET(p.RESERVE1, "200");
  FH_SET(p.PROCESSNECK, "Y");
  host.Add(p);
  FH_SET(p.PROCESSCODE, "P1");
  FH_SET(p.RESERVE1, "100");
  FH_SET(p.PROCESSNECK, "N");
  host.Add(p);
  host.SetFlags(1);
  plan.AttachMasterHeader(host.Master());
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_STREQ(plan.FindItem("K")->ITEMCODE, "K");
  EXPECT_EQ(plan.FindItem("KK"), nullptr);
  EXPECT_STREQ(plan.FindOrder("O2")->LOTCODE, "O2");
  EXPECT_EQ(plan.FindOrder("O2", 1), nullptr);  // only the first entry (O1) is searched
  EXPECT_STREQ(plan.FindResult("J:1")->JOBCODE, "J:1");
  EXPECT_EQ(plan.FindResult("J:2"), nullptr);
  ASSERT_EQ(plan.m_nProcessCount, 2);
  EXPECT_STREQ(plan.m_pProcessIndex[0].m_pProcess->PROCESSCODE, "P1");  // by sequence number
  EXPECT_EQ(plan.m_pProcessIndex[1].m_nSequence, 200);
  EXPECT_TRUE(plan.IsBottleneckProcess("P2"));
  EXPECT_FALSE(plan.IsBottleneckProcess("P1"));
  EXPECT_EQ(plan.GetProcessRank("P2"), 200);
  EXPECT_EQ(plan.GetProcessRank("P9"), 0);
  EXPECT_STREQ(plan.FindResource("R3")->RESGROUPCODE, "G");
}

// A lot by code and number: the first LOT row in table order, whatever happened to the table
// since the last search (a growth that moved it, rows rewritten in place), and in time that
// grows with the searches, not with searches times lots.
TEST_F(LookupFixture, LotByCodeAndNumber) {
  auto addLot = [&](const char* code, int number) {
    _lot l = {};
    FH_SET(l.LOTCODE, code);
    l.LOTNUMBER = number;
    return host.Add(l) - host.Rows<_lot>();
  };
  addLot("L1", 1);
  addLot("L1", 2);
  addLot("L2", 1);
  addLot("L1", 1);  // a second row with the same keys: the first one is found
  auto row = [&](const char* code, int number) -> long long {
    _lot* p = plan.FindLot(code, number);
    return p == NULL ? -1 : p - host.Rows<_lot>();
  };
  EXPECT_EQ(row("L1", 1), 0);
  EXPECT_EQ(row("L1", 2), 1);
  EXPECT_EQ(row("L2", 1), 2);
  EXPECT_EQ(row("L2", 2), -1);
  EXPECT_EQ(row("L", 1), -1);
  EXPECT_EQ(plan.FindLot(NULL, 1), nullptr);
  std::string tooLong(sizeof(((_lot*)0)->LOTCODE) + 4, 'L');
  EXPECT_EQ(row(tooLong.c_str(), 1), -1);
  // The host grows the table (the rows move) and adds lots.
  _lot* before = host.Rows<_lot>();
  for (int i = 0; i < 40; i++) addLot(("G" + std::to_string(i)).c_str(), i);
  ASSERT_NE(host.Rows<_lot>(), before);
  EXPECT_EQ(row("L1", 2), 1);
  EXPECT_EQ(row("G39", 39), 43);
  // Rows rewritten in place, as the data creation does: same table, same count.
  FH_SET(host.Rows<_lot>()[2].LOTCODE, "L9");
  EXPECT_EQ(row("L9", 1), 2);
  EXPECT_EQ(row("L2", 1), -1);
  host.Rows<_lot>()[0].LOTNUMBER = 7;
  EXPECT_EQ(row("L1", 1), 3);
  EXPECT_EQ(row("L1", 7), 0);
}

TEST_F(LookupFixture, LotSearchesScaleWithTheirNumber) {
  const int nLots = 80000;
  for (int i = 0; i < nLots; i++) {
    _lot l = {};
    FH_SET(l.LOTCODE, ("LOT" + std::to_string(i)).c_str());
    l.LOTNUMBER = 1;
    ASSERT_NE(host.Add(l), nullptr);
  }
  // One search per lot, as the passes do per job: a scan of the table per search would take
  // minutes here, the index well under a second.
  ULONGLONG t0 = GetTickCount64();
  int found = 0;
  for (int i = nLots - 1; i >= 0; i--) found += plan.FindLot(("LOT" + std::to_string(i)).c_str(), 1) != NULL;
  ULONGLONG elapsed = GetTickCount64() - t0;
  EXPECT_EQ(found, nLots);
  EXPECT_LT(elapsed, 5000u);
}

TEST_F(LookupFixture, MrpCodeMapsAndLinkKeys) {
  _shifts s = {};
  FH_SET(s.SHIFTCODE, "A");
  FH_SET(s.SHIFTGROUPCODE, "DAY");
  host.Add(s);
  FH_SET(s.SHIFTCODE, "DAY");  // a code that is also a group code
  FH_SET(s.SHIFTGROUPCODE, "");
  host.Add(s);
  FH_SET(s.SHIFTCODE, "B");
  FH_SET(s.SHIFTGROUPCODE, "NIGHT");
  host.Add(s);
  FH_SET(s.SHIFTCODE, "C");
  host.Add(s);
  host.SetParam("KP_JOBSEPSTR", "-#");
  CVelkMrp mrp(host.Master(), host.Plan());
  std::vector<_shifts*> rows;
  EXPECT_TRUE(mrp.FindShiftRows("DAY", rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_STREQ(rows[0]->SHIFTCODE, "DAY");
  rows.clear();
  EXPECT_TRUE(mrp.FindShiftRows("NIGHT", rows));
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_FALSE(mrp.FindShiftRows("NONE", rows));
  ASSERT_NE(mrp.FindResourceRows("G"), nullptr);
  EXPECT_EQ(mrp.FindResourceRows("G")->size(), 2u);
  EXPECT_EQ(mrp.FindResourceRows("R2")->size(), 1u);
  EXPECT_EQ(mrp.FindItemRows("IG")->size(), 1u);  // the item itself before its group
  EXPECT_EQ(mrp.FindItemRows("Q"), nullptr);
  struct Case { const char* code; const char* lot; int lotNo; const char* proc; int order; long job; };
  const Case cases[] = {
      {"ORD1-001#P10-1#0003", "ORD1", 1, "P10", 1, 3},
      {"ORD1#002#P表10#12#0000", "ORD1", 2, "P表10", 12, 0},
      {"ORD1-001", "ORD1", 1, "", 0, 0},
      {"", "", 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    CString lot = "x", proc = "x";
    int lotNo = -1, order = -1;
    long job = -1;
    mrp.ParseLinkKey(c.code, lot, &lotNo, proc, &order, &job);
    EXPECT_STREQ(lot, c.lot) << c.code;
    EXPECT_EQ(lotNo, c.lotNo) << c.code;
    EXPECT_STREQ(proc, c.proc) << c.code;
    EXPECT_EQ(order, c.order) << c.code;
    EXPECT_EQ(job, c.job) << c.code;
  }
}

TEST_F(LookupFixture, AssignResourceRows) {
  CVelkMrp mrp(host.Master(), host.Plan());
  _ability a = {};
  a.REQUESTQTY = 2.5;
  a.RESCOMBI = 3;
  FH_SET(a.RESERVE4, "-");
  _resource sub = {}, main = {};
  FH_SET(sub.RESCODE, "S1");
  FH_SET(sub.RESTYPE, "S");
  FH_SET(main.RESCODE, "M1");
  FH_SET(main.RESTYPE, "M");
  _assignresource row;
  memset(&row, 0x55, sizeof row);
  mrp.MakeAssignResourceRow(&row, "L:001:P:1:0000", &a, &sub);
  EXPECT_STREQ(row.RESERVE1, "-003");
  EXPECT_STREQ(row.RESTYPE, "S");
  EXPECT_DOUBLE_EQ(row.RESQTY, 2.5);
  EXPECT_EQ(row.SUBRESKIND[0], '\0');
  mrp.MakeAssignResourceRow(&row, "L:001:P:1:0000", &a, &main);
  EXPECT_STREQ(row.RESERVE1, "+003");
  EXPECT_EQ(mrp.GetWeekdayNumber("水"), 4);
  EXPECT_EQ(mrp.GetWeekdayNumber("x"), 0);
}

// The word-at-a-time field length, comparison and equality against the plain byte-wise rule, on fields
// with and without their zero, around the eight-byte steps, and with double-byte (high) bytes.
TEST(FieldText, LengthAndComparisonFollowTheByteRule) {
  auto plainLength = [](const char* p, int n) {
    const void* z = memchr(p, 0, (size_t)n);
    return z ? (int)((const char*)z - p) : n;
  };
  auto plainCompare = [&](const char* a, int na, const char* b, int nb) {
    const int la = plainLength(a, na), lb = plainLength(b, nb);
    const int r = memcmp(a, b, (size_t)(la < lb ? la : lb));
    return r != 0 ? (r < 0 ? -1 : 1) : la < lb ? -1 : la > lb ? 1 : 0;
  };
  const std::string texts[] = {"", "A", "ABCDEFG", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHIJKLMNOP",
                               "ABCDEFGHIJKLMNOPQ", "ABCDEFGH\x82\xa0", "ABCDEFGH\x7f", "ABCDEFGX",
                               "\x88\x9f\x88\x9f\x88\x9f\x88\x9f\x88", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"};
  const int widths[] = {1, 7, 8, 9, 16, 17, 32};
  for (const std::string& x : texts)
    for (int wa : widths) {
      char a[40];
      memset(a, 'Z', sizeof a);  // bytes past the width that a wrong read would see
      memcpy(a, x.data(), std::min<size_t>(x.size() + 1, (size_t)wa));
      ASSERT_EQ(plainLength(a, wa), VelkFieldLength(a, wa)) << x << " in " << wa;
      for (const std::string& y : texts)
        for (int wb : widths) {
          char b[40];
          memset(b, 'Z', sizeof b);
          memcpy(b, y.data(), std::min<size_t>(y.size() + 1, (size_t)wb));
          ASSERT_EQ(plainCompare(a, wa, b, wb), VelkFieldCompare(a, (size_t)wa, b, (size_t)wb))
              << x << " in " << wa << " against " << y << " in " << wb;
          if (wa == wb) {
            ASSERT_EQ(memcmp(a, b, (size_t)wa) == 0, VelkBytesEqual(a, b, (size_t)wa))
                << x << " against " << y << " in " << wa;
          }
        }
    }
  // The stack text of a field: up to its zero, or all of a field that has none.
  char full[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};
  char shortField[9] = "AB";
  EXPECT_STREQ(VelkFieldZ(full).c_str(), "ABCDEFGHI");
  EXPECT_STREQ(VelkFieldZ(shortField), "AB");
}

TEST(MrpHelpers, NumbersAndTimes) {
  EXPECT_DOUBLE_EQ(CVelkPlan::QtyRemainder(10, 3), 1.0);
  EXPECT_DOUBLE_EQ(CVelkPlan::QtyRemainder(9, 3), 0.0);
  EXPECT_DOUBLE_EQ(CVelkPlan::QtyRemainder(10.0000005, 1), 0.0);  // within the tolerance
  EXPECT_DOUBLE_EQ(CVelkPlan::QtyRemainder(5, 0), 0.0);
  int h = -1, m = -1;
  ParseHourMinute("08:30", &h, &m);
  EXPECT_EQ(h * 100 + m, 830);
  ParseHourMinute("7", &h, &m);
  EXPECT_EQ(h * 100 + m, 700);
  ParseHourMinute("1234:5678", &h, &m);
  EXPECT_EQ(h * 1000 + m, 123567);
  __time64_t s = 5, e = 50;
  EXPECT_EQ(ClipPeriodToWindow(10, 100, &s, &e), 0);
  EXPECT_EQ(s, 10);
  EXPECT_EQ(e, 50);
  s = 101, e = 200;
  EXPECT_EQ(ClipPeriodToWindow(10, 100, &s, &e), -1);
  s = 60, e = 50;
  EXPECT_EQ(ClipPeriodToWindow(10, 100, &s, &e), -1);
  EXPECT_EQ(GreatestCommonDivisor(40, 60), 20);
  EXPECT_EQ(GreatestCommonDivisor(0, 60), 0);
  EXPECT_EQ(HexDigitValue('C'), 12);
  EXPECT_EQ(HexDigitValue('c'), 0);
  EXPECT_EQ(HexDigitValue('U'), 0);
  EXPECT_TRUE(CVelkPlan::IsTimeFixed('6'));
  EXPECT_FALSE(CVelkPlan::IsTimeFixed('3'));
  EXPECT_EQ(CVelkPlan::IsTimeAndResourceFixed('E'), 1);
  EXPECT_EQ(CVelkPlan::IsTimeAndResourceFixed('4'), 0);
}

}  // namespace lookup_test
