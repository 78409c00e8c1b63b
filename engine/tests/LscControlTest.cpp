// Lot start constraints: the two look-ups over LOTSTARTCONSTRAIN rows and the waiting list
// of a pass with its chain rule.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "FakeHost.h"
#include "VelkLotIndex.h"
#include "VelkLsc.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace lsc_control_test {

namespace {
_lotstartconstrain Row(const char* lot, int no, const char* item, const char* prev, int prevNo, const char* note = "") {
  _lotstartconstrain r = {};
  FH_SET(r.LOTCODE, lot);
  r.LOTNUMBER = no;
  FH_SET(r.ITEMCODE, item);
  FH_SET(r.PREVLOTCODE, prev);
  r.PREVLOTNUMBER = prevNo;
  FH_SET(r.COMMENTS, note);
  return r;
}

std::string Notes(const CPtrArray* a) {
  if (a == NULL) return "none";
  std::string s;
  for (INT_PTR i = 0; i < a->GetSize(); i++) s += static_cast<_lotstartconstrain*>(a->GetAt(i))->COMMENTS;
  return s;
}

struct LscFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    host.Add(Row("A", 1, "I1", "B", 1, "a"));
    host.Add(Row("A", 1, "I1", "C", 0, "b"));  // same waiting key: table order kept
    host.Add(Row("A", 0, "I1", "B", 0, "c"));  // number 0: every number of A
    host.Add(Row("D", 2, "I2", "B", 1, "d"));
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    ASSERT_EQ(plan.NewIndex(), 0);
  }
};
}  // namespace

TEST_F(LscFixture, LookupsByWaitingLotAndByLotWaitedFor) {
  struct Case { const char* lot; int no; const char* item; const char* expected; };
  const Case waiting[] = {
      {"A", 1, "I1", "ab"}, {"A", 0, "I1", "c"}, {"A", 2, "I1", "none"},  // the caller retries with 0
      {"A", 1, "I2", "none"}, {"D", 2, "I2", "d"},
  };
  for (const Case& c : waiting) EXPECT_EQ(Notes(plan.m_lsc.Lookup(c.lot, c.no, c.item)), c.expected) << c.lot << c.no;
  const Case waitedFor[] = {{"B", 1, "", "ad"}, {"B", 0, "", "c"}, {"C", 0, "", "b"}, {"C", 3, "", "none"}};
  for (const Case& c : waitedFor) EXPECT_EQ(Notes(plan.m_lscb.Lookup(c.lot, c.no)), c.expected) << c.lot << c.no;
  // Freed with the master indexes.
  plan.DeleteIndex();
  EXPECT_EQ(plan.m_lsc.GetCount(), 0);
  EXPECT_EQ(plan.m_lscb.GetCount(), 0);
}

TEST_F(LscFixture, KeysOfAnyLengthStayApart) {
  // Lot codes of the full field width and numbers of any width never share a key.
  _lotstartconstrain rows[2] = {Row("ABCDEFGHIJKLMNOP", 1234567, "ITEM-WITH-A-LONG-CODE-0123456789", "Q", 1, "x"),
                                Row("ABCDEFGHIJKLMNOP", 123456, "ITEM-WITH-A-LONG-CODE-0123456789", "Q", -7, "y")};
  CLsc lsc;
  CLscb lscb;
  lsc.Build(2, rows);
  lscb.Build(2, rows);
  EXPECT_EQ(Notes(lsc.Lookup("ABCDEFGHIJKLMNOP", 1234567, "ITEM-WITH-A-LONG-CODE-0123456789")), "x");
  EXPECT_EQ(Notes(lsc.Lookup("ABCDEFGHIJKLMNOP", 123456, "ITEM-WITH-A-LONG-CODE-0123456789")), "y");
  EXPECT_EQ(Notes(lscb.Lookup("Q", -7)), "y");
  EXPECT_EQ(VelkLotKey("L", 7), "L:007");
  EXPECT_EQ(VelkLotItemKey("L", 1234567, "I"), "L:1234567:I");
  // The keys are the text printf's "%s:%03d" and "%s:%03d:%s" give, whatever the number.
  for (int n : {0, 1, 9, 10, 99, 100, 999, 1000, -1, -9, -10, -99, -100, 2147483647, -2147483647 - 1}) {
    CString want;
    want.Format("%s:%03d", "LOT-1", n);
    EXPECT_EQ(VelkLotKey("LOT-1", n), want) << n;
    want.Format("%s:%03d:%s", "製品", n, "");
    EXPECT_EQ(VelkLotItemKey("製品", n, ""), want) << n;
  }
  EXPECT_EQ(VelkLotKey(NULL, 5), ":005");
  EXPECT_EQ(VelkLotItemKey(NULL, 5, NULL), ":005:");
}

TEST(LscControl, ChainRuleAndResumePositions) {
  _lot lots[4] = {};
  const char* codes[4] = {"A", "B", "C", "D"};
  std::unique_ptr<CLotIndex[]> entries(new CLotIndex[4]);
  for (int i = 0; i < 4; i++) {
    FH_SET(lots[i].LOTCODE, codes[i]);
    lots[i].LOTNUMBER = 1;
    entries[i].m_pLot = &lots[i];
  }
  CLscControl ctl(4);
  // A (position 0) waits for B; then C (position 2) waits for B too: C goes behind A.
  ASSERT_EQ(ctl.Add("B", 1, 0, &entries[0]), 0);
  ASSERT_EQ(ctl.Add("B", 1, 2, &entries[2]), 0);
  EXPECT_EQ(ctl.GetCount(), 2);
  int pos = -1;
  CLotIndex* pEntry = NULL;
  ASSERT_EQ(ctl.Peek(&lots[0], 1, pos, pEntry), 0);  // filed under A
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(pEntry, &entries[2]);
  // B placed at position 1: the pass resumes at A (one step before it).
  pos = 1;
  pEntry = &entries[1];
  ASSERT_EQ(ctl.Lookup(&lots[1], 1, pos, pEntry), 0);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(pEntry + 1, &entries[0]);
  int rPos = 0;
  CLotIndex* rEntry = NULL;
  ctl.GetRemembered(rPos, rEntry);
  EXPECT_EQ(rPos, 1);
  EXPECT_EQ(rEntry, &entries[1]);
  ctl.Remove(&lots[1], 1);
  // A placed: C comes next.
  pos = 0;
  pEntry = &entries[0];
  ASSERT_EQ(ctl.Lookup(&lots[0], 1, pos, pEntry), 0);
  EXPECT_EQ(pos + 1, 2);
  EXPECT_EQ(pEntry + 1, &entries[2]);
  ctl.Remove(&lots[0], 1);
  EXPECT_EQ(ctl.GetCount(), 0);
  ctl.Remove(&lots[3], 1);  // nothing filed: nothing happens
  EXPECT_EQ(ctl.Lookup(&lots[3], 1, pos, pEntry), -1);
}

TEST(LscControl, NumberZeroFallbackAndJobs) {
  _job jobs[3] = {};
  FH_SET(jobs[0].LOTCODE, "W");
  jobs[0].LOTNUMBER = 4;
  _lot placed = {};
  FH_SET(placed.LOTCODE, "P");
  placed.LOTNUMBER = 3;
  CLscControl ctl(10);
  ASSERT_EQ(ctl.AddForJob("P", 0, 5, &jobs[1]), 0);  // waits for every number of P
  int pos = 9;
  _job* pJob = &jobs[0];
  ASSERT_EQ(ctl.LookupJob("P", 3, pos, pJob), 0);    // exact key missing: number 0
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(pJob, &jobs[0]);
  int rPos = 0;
  _job* rJob = NULL;
  ctl.GetRememberedJob(rPos, rJob);
  EXPECT_EQ(rPos, 9);
  ctl.Remove(&placed, 3);  // removes the number-0 record
  EXPECT_EQ(ctl.GetCount(), 0);
  // A lot of number 0 has no fallback of its own.
  ASSERT_EQ(ctl.AddForJob("P", 2, 5, &jobs[1]), 0);
  EXPECT_EQ(ctl.LookupJob("P", 0, pos, pJob), -1);
}

// A chain longer than its limit (or a circle of waiters) is reported, not lost silently.
TEST(LscControl, ChainBeyondItsLimitIsReported) {
  const int n = VELK_LSC_CHAIN_LIMIT + 2;
  std::vector<_lot> lots(n);
  std::unique_ptr<CLotIndex[]> entries(new CLotIndex[n]);
  CLscControl ctl(n);
  for (int i = 0; i < n; i++) {
    FH_SET(lots[i].LOTCODE, "L");
    lots[i].LOTNUMBER = i + 1;
    entries[i].m_pLot = &lots[i];
  }
  // Every lot waits for X: each new one is filed at the end of the growing chain.
  int nFailed = 0;
  for (int i = 0; i < n; i++)
    if (ctl.Add("X", 1, i, &entries[i]) != 0) nFailed++;
  EXPECT_EQ(nFailed, n - VELK_LSC_CHAIN_LIMIT);
  EXPECT_EQ(ctl.GetCount(), VELK_LSC_CHAIN_LIMIT);
  // A circle: P waits for Q and Q for P; a third waiter for P never finds the end.
  CLscControl circle(4);
  _lot pq[2] = {};
  FH_SET(pq[0].LOTCODE, "P");
  FH_SET(pq[1].LOTCODE, "Q");
  CLotIndex e[3];
  e[0].m_pLot = &pq[0];
  e[1].m_pLot = &pq[1];
  e[2].m_pLot = &pq[0];
  ASSERT_EQ(circle.Add("Q", 0, 0, &e[0]), 0);
  ASSERT_EQ(circle.Add("P", 0, 1, &e[1]), 0);
  EXPECT_EQ(circle.Add("P", 0, 2, &e[2]), -1);
  EXPECT_EQ(circle.GetCount(), 2);
}

}  // namespace lsc_control_test
