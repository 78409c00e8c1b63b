// Set-up look-ups over DANDORI: which row a change from one code to another takes (the
// precedence of codes, "*", groups and "#", the pairs that never apply, the largest total),
// the one-sided rows of a first or last job, attribute codes of orders and items, and sums.
#include "Sched3SetupWorld.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_setup_lookup_test {

namespace {

struct SetupLookupFixture : SchedFixture {
  SetupWorld w;
  void SetUp() override {
    w.Resource("M1", "G1");
    w.Resource("S1", "SG");
    w.Resource("S2", "SG");
    w.Item("A", "GA");
    w.Item("B", "GA");
    w.Item("C", "GC");
    w.Item("D");
  }
  // A fresh table of rows and parameters for one case.
  void Use(const char* rows, const char* params) {
    w.host.Slot<_dandori>().nCount = 0;
    w.Params("KP_DANSAMECODEENB=0");
    w.Params(params);
    w.Rows(rows);
    w.Build();
  }
  std::string Code(const _dandori* r) { return r ? std::string(r->DANDORICODE) : std::string("-"); }
};

// The change prev -> next of a kind on M1: the pre set-up code of the row taken, "-" for none.
struct PairCase {
  const char* name;
  const char* rows;
  const char* params;
  const char* kind;
  const char* prev;
  const char* next;
  const char* expect;
};

TEST_F(SetupLookupFixture, PairPrecedenceAndSkippedPairs) {
  const PairCase cases[] = {
      {"exact pair", "M1 I A B 1 2 ab", "", "I", "A", "B", "ab"},
      {"larger total wins", "M1 I A B 1 2 ab;M1 I * * 5 5 ss", "", "I", "A", "B", "ss"},
      {"equal totals: code before *", "M1 I * * 15 15 ss;M1 I A B 10 20 ab", "", "I", "A", "B", "ab"},
      {"equal totals: next code before *", "M1 I A * 15 15 as;M1 I A B 10 20 ab", "", "I", "A", "B", "ab"},
      {"equal totals: resource code before * resource", "* I A B 10 20 star;M1 I * * 10 20 own", "", "I", "A", "B",
       "own"},
      {"resource group last", "G1 I A B 10 20 grp;* I A B 10 20 star", "", "I", "A", "B", "star"},
      {"resource group alone", "G1 I A B 1 1 grp", "", "I", "A", "B", "grp"},
      {"item groups", "M1 I GA GC 1 1 g", "", "I", "A", "C", "g"},
      {"group before * on equal totals", "M1 I * GC 1 1 sg;M1 I GA GC 1 1 gg", "", "I", "A", "C", "sg"},
      {"row of total 0 never taken", "M1 I A B 0 0 zero", "", "I", "A", "B", "-"},
      {"other resource's row", "M2 I A B 5 5 m2", "", "I", "A", "B", "-"},
      {"same item: wildcards give nothing", "M1 I * * 10 10 ss;M1 I A * 3 3 as;M1 I * A 3 3 sa", "", "I", "A", "A",
       "-"},
      {"same item: the exact pair does", "M1 I * * 10 10 ss;M1 I A A 1 1 aa", "", "I", "A", "A", "aa"},
      {"same item with same-code set-ups on", "M1 I * * 10 10 ss;M1 I A A 1 1 aa", "KP_DANSAMECODEENB=1", "I", "A",
       "A", "ss"},
      {"same group: * and group never pair", "M1 I * GA 5 5 sg;M1 I GA * 5 5 gs", "", "I", "A", "B", "-"},
      {"same group: group to group does", "M1 I * GA 5 5 sg;M1 I GA GA 1 1 gg", "", "I", "A", "B", "gg"},
      {"same group with same-code set-ups on", "M1 I GA * 5 5 gs;M1 I * GA 5 5 sg", "KP_DANSAMECODEENB=1", "I", "A",
       "B", "sg"},
      {"kind beginning with I counts as item", "M1 IX A B 1 1 ix", "", "IX", "A", "B", "ix"},
      {"spec: # to # on equal codes", "M1 S1 # # 1 1 hh", "", "S1", "X", "X", "hh"},
      {"spec: # to # not on different codes", "M1 S1 # # 1 1 hh", "", "S1", "X", "Y", "-"},
      {"spec: # never pairs with a code", "M1 S1 # Y 1 1 hy;M1 S1 X # 1 1 xh", "", "S1", "X", "Y", "-"},
      {"spec: # never pairs with *", "M1 S1 # * 1 1 hs;M1 S1 * # 1 1 sh", "", "S1", "X", "X", "-"},
      {"spec: * to * on different codes", "M1 S1 * * 1 1 ss", "", "S1", "X", "Y", "ss"},
      {"spec: * to * not on equal codes", "M1 S1 * * 1 1 ss", "", "S1", "X", "X", "-"},
      {"sub-resource change with groups", "M1 R SG S2 1 1 r", "", "R", "S1", "S2", "r"},
      {"sub-resources of one group", "M1 R * SG 5 5 sg;M1 R SG SG 1 1 gg", "", "R", "S1", "S2", "gg"},
      {"resource-lot rows only as given", "M1 RL * * 1 1 rl;M1 RL A * 9 9 x", "", "RL", "*", "*", "rl"},
      {"no rows of the kind", "M1 I A B 1 1 ab", "", "S1", "A", "B", "-"},
      {"empty code", "M1 I * * 1 1 ss", "", "I", "", "B", "-"},
  };
  for (const PairCase& c : cases) {
    Use(c.rows, c.params);
    EXPECT_EQ(Code(w.plan.FindDandoriAt("M1", c.kind, c.prev, c.next)), c.expect) << c.name;
  }
}

TEST_F(SetupLookupFixture, OneSidedRowsOfFirstAndLastJobs) {
  struct Case {
    const char* name;
    const char* rows;
    const char* kind;
    const char* code;
    int side;
    const char* expect;
  } cases[] = {
      {"pre set-up: largest FTIME over code and *", "M1 I X A 0 7 a7;M1 I Y * 0 9 s9;M1 I Z A 50 1 a1", "I", "A", 0,
       "s9"},
      {"pre set-up: the item group counts", "M1 I X GA 0 4 g4;M1 I X A 0 3 a3", "I", "A", 0, "g4"},
      {"pre set-up: equal FTIME keeps the first met", "M1 I X * 0 5 s5;M1 I X A 0 5 a5", "I", "A", 0, "a5"},
      {"post set-up: largest BTIME of the code as previous", "M1 I A X 4 0 b4;M1 I * X 6 0 s6", "I", "A", 1, "s6"},
      {"post set-up: rows of the code as next do not count", "M1 I X A 9 9 x", "I", "A", 1, "-"},
      {"spec codes have no group alternative", "M1 S1 X # 0 9 h;M1 S1 Z X 0 2 x", "S1", "X", 0, "x"},
      {"zero times are never taken", "M1 I X A 5 0 z", "I", "A", 0, "-"},
  };
  for (const Case& c : cases) {
    Use(c.rows, "");
    EXPECT_EQ(Code(w.plan.FindDandoriOneSided(w.plan.FindResource("M1"), c.kind, c.code, c.side)), c.expect)
        << c.name;
  }
}

TEST_F(SetupLookupFixture, SumsAddEveryMatchedRowAndSayWhetherOneMatched) {
  Use("M1 I A B 1 2 ab;M1 I * * 10 20 ss;M1 I GA * 100 200 gs;* I A * 1000 2000 star;M1 I A A 7 7 aa;"
      "M1 I X B 0 5 f1;M1 I Y B 3 6 f2;M1 I A Q 4 0 q",
      "");
  const _resource* m1 = w.plan.FindResource("M1");
  int s[2] = {-1, -1};
  EXPECT_EQ(w.plan.SumDandori(m1, "I", "A", "C", s), 0);
  EXPECT_EQ(s[0], 10 + 100 + 1000);  // "*", group to "*", resource "*"
  EXPECT_EQ(s[1], 20 + 200 + 2000);
  EXPECT_EQ(w.plan.SumDandori(m1, "I", "A", "A", s), 0);  // equal codes: only the exact pair
  EXPECT_EQ(s[0], 7);
  EXPECT_EQ(w.plan.SumDandori(m1, "S1", "A", "B", s), -1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 0);
  // One-sided sums take every row of each key (code, "*", group on the resource, "*" and its
  // group), whatever the other code.
  EXPECT_EQ(w.plan.SumDandoriOneSided(m1, "I", "B", 0, s), 0);
  EXPECT_EQ(s[1], (2 + 5 + 6) + (20 + 200) + 2000);
  EXPECT_EQ(w.plan.SumDandoriOneSided(m1, "I", "A", 1, s), 0);
  EXPECT_EQ(s[0], (1 + 7 + 4) + 10 + 100 + 1000);
  EXPECT_EQ(w.plan.SumDandoriOneSided(m1, "I", "Z", 1, s), 0);  // "*" rows still match an unknown item
  EXPECT_EQ(s[0], 10);
}

TEST_F(SetupLookupFixture, SpecCodesComeFromTheOrderBeforeTheItem) {
  w.Item("P", "", "X", "K");
  w.Item("Q", "", "Y", "K");
  _order* o1 = w.Order("L1", "Y");
  _order* o2 = w.Order("L2", "");
  Use("M1 S1 # # 3 3 same;M1 S1 X Y 1 1 xy;M1 S2 # # 1 1 s2", "");
  o1 = w.plan.FindOrder("L1");
  o2 = w.plan.FindOrder("L2");
  const _resource* m1 = w.plan.FindResource("M1");
  const _item* p = w.plan.FindItem("P");
  const _item* q = w.plan.FindItem("Q");
  // The order's attribute code Y replaces the item's X: Y to Y is a repetition ("#").
  EXPECT_EQ(Code(w.plan.FindSpecDandori(m1, p, o1, q, o2)), "same");
  // Without the order's code the item's X counts: X to Y.
  // Equal totals over the attribute kinds: S1 is met first.
  EXPECT_EQ(Code(w.plan.FindSpecDandori(m1, p, o2, q, o2)), "xy");
  int s[2];
  EXPECT_EQ(w.plan.SumSpecDandori(m1, p, o2, q, o2, s), 0);
  EXPECT_EQ(s[0] + s[1], 2 + 2);
}

TEST_F(SetupLookupFixture, CapabilitySetupsAndTheirCustomTexts) {
  struct Case {
    int pre, post;
    const char *r5, *r1, *r2;
    int expectPre, expectPost;
  } cases[] = {
      {30, 40, "", "15", "16", 30, 40},   // RESERVE5 empty: the capability's fields
      {30, 40, "0", "15", "16", 30, 40},  // "0" counts as unset
      {30, 40, "1", "15", "16", 15, 16},  // the texts replace them
      {30, 40, "Y", "12min", "", 12, 0},  // leading digits, 0 without any
  };
  for (const Case& c : cases) {
    _ability a = {};
    a.BFCHANGETIME = c.pre;
    a.AFCHANGETIME = c.post;
    FH_SET(a.RESERVE5, c.r5);
    FH_SET(a.RESERVE1, c.r1);
    FH_SET(a.RESERVE2, c.r2);
    EXPECT_EQ(CVelkPlan::GetFrontChangeTime(&a), c.expectPre) << c.r5;
    EXPECT_EQ(CVelkPlan::GetBackChangeTime(&a), c.expectPost) << c.r5;
  }
}

}  // namespace

}  // namespace sched3_setup_lookup_test
