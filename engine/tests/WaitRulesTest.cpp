// Job relations and wait times: relative wait rules, relation links and the bounds they give,
// child and parent groups with their extreme times, lead offsets and lot times.
#include <gtest/gtest.h>
#include <memory>
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace wait_rules_test {

namespace {
// Local time of 2023-03-01 (the tests run with TZ pinned).
__time64_t At(int h, int m, int day = 1) {
  struct tm t = {};
  t.tm_year = 123;
  t.tm_mon = 2;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

struct WaitFixture : ::testing::Test {
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    plan.m_bLog = 0;
    host.SetParam("KP_TIMEBKTDATESEP", "08:00:00");
  }
  _job* AddJob(const char* code, const char* item, const char* parent, bool bAssigned, __time64_t s, __time64_t e,
               double qty = 1) {
    _job j = {};
    FH_SET(j.JOBCODE, code);
    FH_SET(j.LOTCODE, "L1");
    j.LOTNUMBER = 1;
    FH_SET(j.ITEMCODE, item);
    FH_SET(j.PARENTJOBCODE, parent);
    FH_SET(j.ASSIGNFLAG, bAssigned ? "1" : "0");
    FH_SET(j.FIXEDFLAG, "0");
    j.JOBSTART = s;
    j.JOBEND = e;
    j.QTY = qty;
    return host.Add(j);
  }
  void AddItem(const char* code, const char* lead = "") {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, "P");
    FH_SET(it.RESERVE5, lead);
    host.Add(it);
  }
  // A structure row of the final item TOP's tree: out made from in, its overlap active.
  _composition* AddComposition(const char* out, const char* in, const char* overlap) {
    _composition c = {};
    FH_SET(c.FINALITEMCODE, "TOP");
    FH_SET(c.OUTITEMCODE, out);
    FH_SET(c.INITEMCODE, in);
    FH_SET(c.OVERLAPMETHOD, overlap);
    FH_SET(c.RESERVE1, "1");
    return host.Add(c);
  }
  _lot* AddLot(const char* type, __time64_t sst, __time64_t est) {
    _lot l = {};
    FH_SET(l.LOTCODE, "L1");
    l.LOTNUMBER = 1;
    l.QTY = 1;
    FH_SET(l.ENABLEDLOT, "Y");
    FH_SET(l.LOTTYPE, type);
    l.SST = sst;
    l.EST = est;
    return host.Add(l);
  }
};
}  // namespace

TEST_F(WaitFixture, RelativeWaitRules) {
  plan.RenewParam();
  _job job = {};
  job.QTY = 100;
  job.PRODUCTTIME = 3600;
  struct Case {
    const char* text;
    char dir;
    __time64_t t;
    int endBound, firstEnd;
    int result;
    __time64_t want;
  } cases[] = {
      {"S3", 'F', At(14, 10), 0, 0, 0, At(17, 0)},  // slot 14:00-17:00 ends at 17:00
      {"S3", 'F', At(14, 10), 1, 0, 0, At(20, 0)},  // end bound: one slot more
      {"S3", 'B', At(14, 10), 0, 0, 0, At(14, 0)},
      {"S3", 'F', At(14, 0), 0, 1, 0, At(14, 0)},   // on a slot start, first end: the slot before
      {"S3", 'F', At(7, 0), 0, 0, 0, At(8, 0)},     // before the separator: the day before's slots
      {"S5", 'F', At(14, 10), 0, 0, -1, At(14, 10)},
      {"S12", 'F', At(14, 10), 0, 0, 0, At(20, 0)},
      {"S0", 'F', At(14, 10), 0, 0, -1, At(14, 10)},
      {"H2", 'F', At(9, 30), 0, 0, 0, At(11, 0)},
      {"H2", 'F', At(9, 0), 0, 1, 0, At(10, 0)},
      {"H2", 'F', At(9, 30), 1, 0, 0, At(12, 0)},
      {"H2", 'B', At(9, 30), 0, 0, 0, At(8, 0)},
      {"P10", 'B', At(12, 0), 0, 0, 0, At(12, 0) - 360},  // 360.5 truncated
      {"P10", 'B', At(12, 0), 1, 0, 0, At(12, 0) - 396},  // eleven pieces for the end bound
      {"D1", 'F', At(10, 0), 0, 0, 0, At(8, 0, 2)},
      {"D1", 'F', At(7, 0), 0, 0, 0, At(8, 0)},
      {"D1", 'B', At(10, 0), 0, 0, 0, At(8, 0, 1)},
      {"X3", 'F', At(10, 0), 0, 0, -1, At(10, 0)},
      {"H2", 'F', 0, 0, 0, 0, 0},  // no time: nothing to do
  };
  for (const Case& c : cases) {
    __time64_t t = c.t;
    EXPECT_EQ(plan.CalcRelativeWaitTime(c.dir, &t, NULL, &job, c.text, &job, c.endBound, 0, c.firstEnd), c.result)
        << c.text << c.dir;
    EXPECT_EQ(t, c.want) << c.text << c.dir << " end " << c.endBound << " first " << c.firstEnd;
  }
}

TEST_F(WaitFixture, LinksAndBounds) {
  AddItem("TOP");
  AddItem("MID");
  _composition* pc = AddComposition("TOP", "MID", "SE");
  FH_SET(pc->OVERLAPTIME2, "S3");
  AddJob("L1:001:MID:1:0000", "MID", "L1:001:TOP:2:0000", true, At(9, 0), At(11, 0));
  _job* top = AddJob("L1:001:TOP:2:0000", "TOP", "", false, 0, 0);
  _lot* lot = AddLot("F", At(6, 0), At(20, 0));
  plan.NewIndex();
  top = plan.FindJob("L1:001:TOP:2:0000");
  EXPECT_EQ(plan.CountChildJobs(top), 1);
  EXPECT_EQ(plan.CountParentJobs(top), 0);
  _lotstartconstrain* out = NULL;
  ASSERT_EQ(plan.PrepareWaitTimes(top, lot, &out), 0);
  CWaitTime& wt = plan.m_waitTime;
  ASSERT_EQ(wt.m_forward.size(), 2u);  // SE: an SS link and an EE link
  wt.RefreshJobLinks();
  EXPECT_EQ(wt.m_forward[0].cWaitKind, 'M');  // blank mode becomes M
  EXPECT_STREQ(wt.m_forward[0].szRelWait, "S3");
  __time64_t t = 0;
  EXPECT_EQ(wt.GetEarliestStart('F', &t), At(9, 0));  // only the SS link bounds the start
  EXPECT_EQ(wt.GetLatestEnd('F', &t), At(11, 0));     // only the EE link bounds the end
  // A link whose source is not active bounds nothing.
  FH_SET(pc->RESERVE1, "0");
  plan.PrepareWaitTimes(top, lot, &out);
  wt.RefreshJobLinks();
  EXPECT_EQ(wt.GetEarliestStart('F', &t), 0);
  EXPECT_EQ(wt.GetLatestEnd('F', &t), 0);
  // The child not placed yet: the job must wait.
  FH_SET(pc->RESERVE1, "1");
  FH_SET(plan.FindJob("L1:001:MID:1:0000")->ASSIGNFLAG, "0");
  EXPECT_EQ(plan.PrepareWaitTimes(top, lot, &out), -1);
  __time64_t tt;
  EXPECT_EQ(plan.GetLatestChildEnd(top, &tt), -2);
  EXPECT_EQ(plan.GetLatestChildEnd(plan.FindJob("L1:001:MID:1:0000"), &tt), -2);  // no group
}

// A job whose item has no structure of its own still links to the parents it goes into, by
// its own compositions, whatever job was prepared before it: the one before leaves either no
// entry for the parent item (the link would be missing) or the entry of its own composition
// (the link would take the other composition's overlap).
TEST_F(WaitFixture, ALeafLinksToItsParentsByItsOwnCompositions) {
  AddItem("TOP");
  AddItem("MID");
  AddItem("SIB");
  AddComposition("TOP", "MID", "SE");
  AddComposition("TOP", "SIB", "ES");
  AddComposition("SIB", "MID", "SE");  // SIB has a structure of its own, MID has none
  AddJob("L1:001:MID:1:0000", "MID", "L1:001:TOP:3:0000", false, 0, 0);
  AddJob("L1:001:SIB:2:0000", "SIB", "L1:001:TOP:3:0000", false, 0, 0);
  AddJob("L1:001:TOP:3:0000", "TOP", "", true, At(9, 0), At(11, 0));
  _assignresource a = {};
  FH_SET(a.JOBCODE, "L1:001:TOP:3:0000");
  FH_SET(a.RESCODE, "R1");
  FH_SET(a.RESTYPE, "M");
  host.Add(a);
  _lot* lot = AddLot("F", At(6, 0), At(20, 0));
  plan.NewIndex();
  _job* mid = plan.FindJob("L1:001:MID:1:0000");
  _job* top = plan.FindJob("L1:001:TOP:3:0000");
  const _composition* pMidInTop = host.Rows<_composition>();
  for (const char* before : {"", "L1:001:TOP:3:0000", "L1:001:SIB:2:0000"}) {
    _lotstartconstrain* out = NULL;
    if (before[0] != '\0') plan.PrepareWaitTimes(plan.FindJob(before), lot, &out);
    ASSERT_EQ(plan.PrepareWaitTimes(mid, lot, &out), 0) << "after " << before;
    const std::vector<WaitLink>& back = plan.m_waitTime.m_backward;
    ASSERT_EQ(back.size(), 2u) << "after " << before;  // SE: an SS link and an EE link
    for (const WaitLink& l : back) {
      EXPECT_EQ(l.pJob, top) << "after " << before;
      EXPECT_EQ(l.pComposition, pMidInTop) << "after " << before;
    }
    EXPECT_TRUE(plan.m_waitTime.m_forward.empty()) << "after " << before;
  }
}

TEST_F(WaitFixture, OverlapSetupBoundsFromTheLot) {
  host.SetParam("KP_OVERLAPDAN_SE", "1");
  AddItem("ALONE");
  _job* j = AddJob("L1:001:ALONE:1:0000", "ALONE", "", false, 0, 0);
  _lot* lot = AddLot("F", At(6, 0), At(20, 0));
  plan.NewIndex();
  j = plan.FindJob("L1:001:ALONE:1:0000");
  ASSERT_EQ(plan.PrepareWaitTimes(j, lot, NULL), 0);
  plan.m_waitTime.RefreshJobLinks();
  EXPECT_EQ(plan.m_waitTime.GetEarliestStart('F', NULL), At(6, 0));
  EXPECT_EQ(plan.m_waitTime.GetLatestEnd('B', NULL), At(20, 0));
  plan.m_waitTime.m_bNoBounds = 1;
  EXPECT_EQ(plan.m_waitTime.GetEarliestStart('F', NULL), 0);
}

TEST_F(WaitFixture, LeadOffsetsAndLotTimes) {
  AddItem("A", "D2");
  AddItem("B", "H1");
  AddItem("C", "30");
  AddJob("L1:001:A:1:0000", "A", "L1:001:B:2:0000", true, At(8, 0), At(9, 0));
  AddJob("L1:001:B:2:0000", "B", "L1:001:C:3:0000", true, At(9, 0), At(12, 0));
  AddJob("L1:001:C:3:0000", "C", "", true, At(12, 0), At(13, 0));
  AddLot("F", 0, At(12, 30));
  plan.NewIndex();
  EXPECT_EQ(plan.SumLeadOffsets(host.Rows<_job>(), 'F'), -(2 * 86400 + 3600 + 30 * 60));
  EXPECT_EQ(plan.SumLeadOffsets(host.Rows<_job>() + 2, 'B'), -30 * 60);
  ASSERT_EQ(plan.UpdateLotTimes(1), 0);
  _lot* lot = host.Rows<_lot>();
  EXPECT_EQ(lot->LOTSTARTDATETIME, At(8, 0));
  EXPECT_EQ(lot->LOTENDDATETIME, At(13, 0));
  // An unplaced job with quantity leaves the lot without times (and not late).
  FH_SET(host.Rows<_job>()[1].ASSIGNFLAG, "0");
  plan.UpdateLotTimes(1);
  EXPECT_EQ(lot->LOTSTARTDATETIME, 0);
  EXPECT_EQ(lot->LOTENDDATETIME, 0);
}

// The walk follows parent codes through the rows of the job's lot only, in the lot's
// direction, past rows that are not on the chain; a code that fills its field is compared to
// its last byte.
TEST_F(WaitFixture, LeadOffsetWalkFollowsParentsWithinTheLot) {
  AddItem("A", "M1");
  AddItem("B", "M10");
  AddItem("C", "M100");
  AddItem("X", "D1");
  const std::string longCode(sizeof(((_job*)0)->JOBCODE), 'P');  // no zero in the field
  std::string longTwin = longCode;
  longTwin.back() = 'Q';  // differs in the last byte only
  _job* a = AddJob("L1:001:A:1:0000", "A", "", true, At(8, 0), At(9, 0));
  memcpy(a->PARENTJOBCODE, longCode.data(), sizeof a->PARENTJOBCODE);
  _job* twin = AddJob("", "X", "", true, At(8, 0), At(9, 0));  // not on the chain
  memcpy(twin->JOBCODE, longTwin.data(), sizeof twin->JOBCODE);
  _job* b = AddJob("", "B", "L1:001:C:3:0000", true, At(9, 0), At(10, 0));
  memcpy(b->JOBCODE, longCode.data(), sizeof b->JOBCODE);
  AddJob("L1:001:X:9:0000", "X", "", true, At(9, 0), At(10, 0));  // not on the chain
  AddJob("L1:001:C:3:0000", "C", "", true, At(10, 0), At(11, 0));
  _job* other = AddJob("L1:001:C:3:0000", "X", "", true, At(10, 0), At(11, 0));
  FH_SET(other->LOTCODE, "L2");  // the same code in the next lot: the walk has ended before it
  AddLot("F", 0, At(12, 30));
  plan.NewIndex();
  const _job* rows = host.Rows<_job>();
  EXPECT_EQ(plan.SumLeadOffsets(rows, 'F'), -(1 + 10 + 100) * 60);
  EXPECT_EQ(plan.SumLeadOffsets(rows + 2, 'F'), -(10 + 100) * 60);
  EXPECT_EQ(plan.SumLeadOffsets(rows + 4, 'F'), -100 * 60);
  EXPECT_EQ(plan.SumLeadOffsets(rows + 4, 'B'), -100 * 60);  // its parents lie the other way
  EXPECT_EQ(plan.SumLeadOffsets(rows + 1, 'F'), -86400);
  // The other lot's row starts a walk of its own lot.
  EXPECT_EQ(plan.SumLeadOffsets(rows + 5, 'B'), -86400);
}

// Each item's lead text alone: its unit letter, the minutes without one, nothing for text that
// is no number, numbers in the forms strtod reads, and a text that fills its field without a
// zero.
TEST_F(WaitFixture, LeadOffsetTexts) {
  struct Case {
    const char* lead;
    int seconds;
  } cases[] = {{"", 0}, {"D", 0}, {"d1", 86400}, {"h2", 7200}, {"M1.5", 90}, {"45", 2700}, {"x5", 0},
               // Whole numbers are read in place; anything else as strtod reads it.
               {"0123", 7380}, {" 5", 300}, {"12e1", 7200}, {"-3", -180}, {"H2.", 7200}, {NULL, 7200}};
  for (const Case& c : cases) {
    host.Slot<_item>().nCount = 0;
    host.Slot<_job>().nCount = 0;
    AddItem("A", c.lead != NULL ? c.lead : "");
    if (c.lead == NULL) {
      _item* it = host.Rows<_item>();
      memset(it->RESERVE5, '0', sizeof it->RESERVE5);
      it->RESERVE5[0] = 'H';
      it->RESERVE5[sizeof it->RESERVE5 - 1] = '2';
    }
    AddJob("L1:001:A:1:0000", "A", "", true, At(8, 0), At(9, 0));
    plan.NewIndex();
    EXPECT_EQ(plan.SumLeadOffsets(host.Rows<_job>(), 'F'), -c.seconds) << (c.lead ? c.lead : "(full field)");
  }
}

// The per-job composition map: std::string's order (bytes unsigned, a prefix first), the last
// Set of a code wins, and a code as long as the field keeps all its bytes.
TEST(ItemCompositionMap, OrdersLikeStringsAndKeepsTheLastSet) {
  CCompositionIndex idx[6] = {};
  const std::string full(sizeof(((_composition*)0)->INITEMCODE), 'Z');
  CItemCompositionMap map;
  map.Set("B", &idx[0]);
  map.Set("\x88\x9f", &idx[1]);
  map.Set("A", &idx[2]);
  map.Set(full, &idx[3]);
  map.Set("AB", &idx[4]);
  map.Set("A", &idx[5]);
  std::vector<std::string> codes;
  for (const CItemCompositionMap::CEntry& e : map) codes.push_back(std::string(e.Code()));
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "AB", "B", full, "\x88\x9f"}));
  ASSERT_NE(map.find("A"), map.end());
  EXPECT_EQ(map.find("A")->pIndex, &idx[5]);
  EXPECT_EQ(map.find(full)->pIndex, &idx[3]);
  for (const char* missing : {"", "AA", "A ", "\x88"}) EXPECT_EQ(map.find(missing), map.end()) << missing;
  map.clear();
  EXPECT_TRUE(map.empty());
}

}  // namespace wait_rules_test
