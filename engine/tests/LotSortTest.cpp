// Process-lot, bottleneck and rescheduling orderings, the alternate and final-code sorts,
// rounding into buckets, the shared look-ups, the long fixed-flag text and the dump.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "LotOrderFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace lot_sort_test {

namespace {
_process* FindProcessRow(CFakeHost& host, const char* code) {
  _process* p = host.Rows<_process>();
  for (int i = 0; i < host.Count<_process>(); i++)
    if (strcmp(p[i].PROCESSCODE, code) == 0) return &p[i];
  return nullptr;
}
}  // namespace

TEST_F(LotOrderFixture, ProcessLotOrderingTakesTheLotsOfItsDirection) {
  SetProcParam("PPA", "PP_PRISCDLOTSEL", 1, "44");
  SetProcParam("PPA", "PP_PRISCDLOTSELORDER", 1, "1");
  ASSERT_EQ(plan.NewIndex(), 0);
  m_entries.reset(new CLotIndex[3]);
  ASSERT_EQ(plan.BuildLotIndex(m_entries.get(), 0), 0);
  // Forward pass at P10 (stage 1): LA and LB take part, each with its P10 job; LC has none.
  ASSERT_EQ(plan.SortLots(m_entries.get(), FindProcessRow(host, "P10"), 'F', NULL), 0);
  EXPECT_EQ(Format(m_entries.get(), false), "LA=LA:001:P10:1:0000 LB=LB:002:P10:1:0000 LC=~~~");
  EXPECT_STREQ(plan.m_szOrderingCode, "PPA");
  // Backward pass at P20: only LC; its parameter set PPB has no keys: message 2001, unsorted.
  ASSERT_EQ(plan.SortLots(m_entries.get(), FindProcessRow(host, "P20"), 'B', NULL), 0);
  EXPECT_EQ(OrderOf(m_entries.get()), "LA LB LC");
  ASSERT_NE(m_entries[2].m_pTargetJob, nullptr);
  EXPECT_STREQ(m_entries[2].m_pTargetJob->JOBCODE, "LC:003:P20:2:0000");
  EXPECT_STREQ(plan.m_szOrderingCode, "PPB");
  EXPECT_NE(LogText().find("工程パラメータコード【PPB】が見つかりません。[P20]"), std::string::npos);
  // No backward lot at all: -1. A null process: nothing to do.
  FindLotRow("LC")->LOTTYPE[0] = 'F';
  EXPECT_EQ(plan.SortLots(m_entries.get(), FindProcessRow(host, "P20"), 'B', NULL), -1);
  EXPECT_EQ(plan.SortLots(m_entries.get(), NULL, 'F', NULL), 0);
}

TEST_F(LotOrderFixture, BottleneckAndRescheduleOrderings) {
  SetProcParam("PPA", "PP_PRISCDLOTSEL", 1, "44");
  SetProcParam("PPA", "PP_PRISCDLOTSELORDER", 1, "2");
  host.SetParam("KP_DBRSORTPARAM", "PPA");
  ASSERT_EQ(plan.NewIndex(), 0);
  m_entries.reset(new CLotIndex[3]);
  ASSERT_EQ(plan.BuildLotIndex(m_entries.get(), 2), 0);
  // DBR: the target is the bottleneck job (P10), keys in mode F.
  ASSERT_EQ(plan.SortLots(m_entries.get(), NULL, 'T', NULL), 0);
  EXPECT_EQ(Format(m_entries.get(), false), "LC=LC:003:P10:1:0000 LB=LB:002:P10:1:0000 LA=LA:001:P10:1:0000");
  // Rescheduling with an empty parameter code does not sort.
  ASSERT_EQ(plan.SortLots(m_entries.get(), NULL, 'G', ""), 0);
  EXPECT_EQ(OrderOf(m_entries.get()), "LC LB LA");
  EXPECT_EQ(m_entries[0].m_nOrder[0], 0);  // the keys were cleared all the same
  // By bottleneck start, latest first (the DBR pass passes 2).
  ASSERT_EQ(plan.SortLotsByNeckStart(m_entries.get(), 2), 0);
  EXPECT_EQ(Format(m_entries.get(), true), "LA=+144h LC=+94h LB=+73h");
}

TEST_F(LotOrderFixture, RemainingTimeInclusionAndResetAtFixedJobs) {
  ASSERT_EQ(plan.NewIndex(), 0);
  _job* jobs = host.Rows<_job>();  // F_C P_C F_A P_A F_B P_B
  struct Case { int job; char dir; int incl; int reset; long long expected; };
  const Case cases[] = {
      {4, 'B', 0, 0, 3900}, {4, 'B', 1, 0, 3600}, {4, 'B', 2, 0, 0},
      {4, 'B', 0, 1, 0},     // F_B is time-fixed: the path sum starts again there
      {3, 'F', 0, 0, 3000}, {3, 'F', 0, 1, 1800},  // P_A fixed: only F_A counts
      {0, 'B', 0, 0, 1500},  // P_C has no candidates
  };
  for (const Case& c : cases)
    EXPECT_EQ(plan.GetRemainingTime(&jobs[c.job], c.dir, c.incl, c.reset), c.expected)
        << jobs[c.job].JOBCODE << " " << c.dir << c.incl << c.reset;
  EXPECT_EQ(plan.GetRemainingTime(NULL, 'F', 0, 0), 0);
}

TEST_F(LotOrderFixture, RoundingIntoBuckets) {
  host.SetParam("KP_TIMEBKTDATESEP", "08:00:00");
  ASSERT_EQ(plan.NewIndex(), 0);
  struct Case { long long time; int unit; int size; int result; long long expected; };
  const Case dates[] = {
      {T0 + 13 * H, 0, 2, 0, T0 + 13 * H},                // unit 0: unchanged
      {0, 1, 2, 0, 0},                                    // time 0: unchanged
      {100, 1, 2, 0, 100},                                // before the date separator
      {T0 + 7 * H, 1, 2, 0, T0 - 2 * D + 8 * H},          // day D-1 after the separator
      {T0 + 9 * H, 1, 2, 0, T0 + 8 * H},                  // day D
      {T0 + D + 10 * H, 1, 2, 0, T0 + 8 * H},             // day D+1 joins the bucket of D
      {T0 + 2 * D + 9 * H, 1, 2, 0, T0 + 2 * D + 8 * H},  // day D+2 starts the next bucket
      {T0 - 3 * D + 9 * H, 1, 2, 0, T0 - 4 * D + 8 * H},  // day D-3: bucket -2
      {T0 + 9 * H, 1, 0, -1, T0 + 9 * H},                 // no bucket size
      {T0 + 21 * H + 1800, 2, 6, 0, T0 + 20 * H},         // 13:30 after the separator -> 12h
      {T0 + 21 * H + 1800, 2, 23, -1, T0 + 21 * H + 1800},  // hours above 22: invalid
  };
  for (const Case& c : dates) {
    __time64_t t = c.time;
    EXPECT_EQ(plan.RoundDateTime(&t, c.unit, c.size), c.result) << c.time - T0 << " " << c.unit << "/" << c.size;
    EXPECT_EQ(t, c.expected) << "from T0" << (c.time - T0) << "s by " << c.unit << "/" << c.size << " got T0"
                             << (t - T0);
  }
  const Case spans[] = {
      {3 * D + 5 * H, 0, 2, 0, 3 * D + 5 * H}, {3 * D + 5 * H, 1, 0, -1, 3 * D + 5 * H},
      {3 * D + 5 * H, 1, 2, 0, 2 * D},          {-5 * H, 2, 4, 0, -8 * H},
      {5 * H + 59, 2, 1, 0, 5 * H},
  };
  for (const Case& c : spans) {
    __time64_t t = c.time;
    EXPECT_EQ(plan.RoundDuration(&t, c.unit, c.size), c.result);
    EXPECT_EQ(t, c.expected) << c.time << " " << c.unit << "/" << c.size;
  }
  // Past 2038 the date keys keep their value.
  __time64_t late = Local(2040, 6, 1, 10);
  ASSERT_EQ(plan.RoundDateTime(&late, 2, 4), 0);
  EXPECT_EQ(late, Local(2040, 6, 1, 8));
}

TEST_F(LotOrderFixture, RoundedProcessKeys) {
  // Kind 2 by whole days (bucket of 3 days from the plan start), kind 30 by 1-day spans.
  SetProcParam("PPA", "PP_PRISCDDTTMRNDUNT", 1, "1");
  SetProcParam("PPA", "PP_PRISCDDTTMRNDVLU", 1, "3");
  EXPECT_EQ(OrderProcess(2, 1, 'F', true), "LB=+72h LA=+216h LC=+432h");
  SetProcParam("PPA", "PP_PRISCDDTTMRNDVLU", 1, "1");
  EXPECT_EQ(OrderProcess(30, 1, 'F', false), "LB=86400 LA=604800 LC=1382400");
  SetProcParam("PPA", "PP_PRISCDDTTMRNDVLU", 1, "0");  // invalid bucket: unrounded
  EXPECT_EQ(OrderProcess(30, 1, 'F', false), "LB=169050 LA=690600 LC=1382400");
}

TEST_F(LotOrderFixture, StockAtATimeAndItemPlanSearch) {
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_EQ(plan.FindFirstItemPlan("IA"), &host.Rows<_itemplan>()[0]);
  EXPECT_EQ(plan.FindFirstItemPlan("PA"), &host.Rows<_itemplan>()[3]);
  EXPECT_EQ(plan.FindFirstItemPlan("ZZ"), nullptr);
  EXPECT_EQ(plan.GetItemStockAt("IA", T0), 50);          // between the rows: the earlier
  EXPECT_EQ(plan.GetItemStockAt("IA", T0 + D), 80);      // at a row: that row
  EXPECT_EQ(plan.GetItemStockAt("IA", T0 - 5 * D), 50);  // before all: the first row
  EXPECT_EQ(plan.GetItemStockAt("IC", T0), 0);           // no rows
  EXPECT_EQ(plan.FindCustomer("CB")->CUSTOMERPRIORTY, 9);
  EXPECT_EQ(plan.FindCustomer("CX"), nullptr);
}

TEST_F(LotOrderFixture, FixedFlagTextOfALotWithManyJobs) {
  // More jobs than a 1024-byte text holds: every digit is kept.
  AddLot("LL", 1, 1, 0, 0, "F", "0");
  AddOrder("LL", "IA", 0, "CA", "", "", 0);
  for (int i = 0; i < 1500; i++) AddJob("LL", 1, "P10", 1, 1, "IA", "", "", 1, "0", i % 2 ? "4" : "0", i);
  plan.DeleteIndex();
  ASSERT_EQ(plan.NewIndex(), 0);
  std::unique_ptr<CString> text(plan.BuildFixedFlagText("LL", 1, 'F'));
  ASSERT_EQ(text->GetLength(), 1501);
  EXPECT_EQ(std::string(*text).substr(0, 4), "7373");
  EXPECT_EQ(std::string(*text).substr(1497), "3736");
  std::unique_ptr<CString> back(plan.BuildFixedFlagText("LL", 1, 'B'));
  EXPECT_EQ(std::string(*back).substr(0, 4), "3737");
  std::unique_ptr<CString> none(plan.BuildFixedFlagText("NONE", 1, 'F'));
  EXPECT_EQ(std::string(*none), "3");
  std::unique_ptr<CString> count(plan.BuildCandidateCountText("LL", 1, 'F'));
  EXPECT_EQ(std::string(*count), "0202");  // only job numbers 0 and 1 count
}

TEST_F(LotOrderFixture, FinishOfALotWithoutFirstProcessJob) {
  ASSERT_EQ(plan.NewIndex(), 0);
  _lot* lot = AddLot("LX", 9, 1, 0, 0, "F", "0");
  __time64_t t = 12345;
  EXPECT_EQ(plan.EstimateLotFinish(lot, &t), 0);
  EXPECT_EQ(t, 0);
  EXPECT_NE(LogText().find("SYSTEM ERROR(3010)[LX][9]"), std::string::npos);
}

TEST_F(LotOrderFixture, DumpOfTheSortedList) {
  host.SetParam("KP_PRISCDLSORTMSG", "1");
  SetGlobalLevel(0, 4, 1);
  SetGlobalLevel(1, 9, 1);
  SetGlobalLevel(2, 5, 1);
  BuildGlobalEntries();
  std::string log = LogText();
  EXPECT_NE(log.find("No.    LotCode:Num [Key1][Key2][Key3][Key4][Key5]  [Batch][Neck]"), std::string::npos);
  EXPECT_NE(log.find("    1. LA:001 [LA:001][0201][30.00][ ][ ]  [0][0]"), std::string::npos) << log;
  EXPECT_NE(log.find("    3. LC:003 [LC:003][0002][20.00][ ][ ]  [0][0]"), std::string::npos) << log;
}

TEST_F(LotOrderFixture, CopiedEntryLeavesTheTextsWithTheOriginal) {
  ASSERT_EQ(plan.NewIndex(), 0);
  std::unique_ptr<CLotIndex> a(new CLotIndex), b(new CLotIndex);
  a->m_pLot = FindLotRow("LA");
  a->SetKeyText9(0, new CString("0201"), 1);
  a->SetOrderSpecText(1, 3, new CString("S"), 2);
  b->CopyFrom(*a);
  EXPECT_EQ(b->m_pLot, a->m_pLot);
  EXPECT_EQ(b->m_pText9, nullptr);
  EXPECT_EQ(b->m_pOrderSpecText[1], nullptr);
  EXPECT_STREQ(a->LevelText(1), "S");
  EXPECT_EQ(&b->CopyFrom(*b), b.get());
  a->ClearKeys();
  EXPECT_EQ(a->m_pText9, nullptr);
  EXPECT_EQ(a->m_nKind9Level, -1);
  EXPECT_EQ(a->m_pLot, FindLotRow("LA"));
  EXPECT_STREQ(a->GetTargetJobCode(), "~~~");
}

// ---- alternate and final-code sorts over six lots ----------------------------------------
namespace {
struct LotAltFixture : LotOrderFixture {
  void SetUp() override {
    LotOrderFixture::SetUp();
    // Six more lots whose order items (level 1) and SPECCODE1 (level 2) form runs.
    const char* rows[][3] = {{"L1", "IB", "S3"}, {"L2", "IA", "S3"}, {"L3", "IC", "S3"},
                             {"L4", "IB", "S1"}, {"L5", "IA", "S1"}, {"L6", "IB", "S2"}};
    for (auto& r : rows) {
      AddLot(r[0], 1, 1, 0, 0, "F", "0");
      AddOrder(r[0], r[1], 0, "CA", r[2], "", 0);
    }
    for (const char* lot : {"LA", "LB", "LC"}) FindLotRow(lot)->ENABLEDLOT[0] = 'N';
    SetProcParam("PPA", "PP_PRISCDLOTSEL", 1, "34");
    SetProcParam("PPA", "PP_PRISCDLOTSELORDER", 1, "1");
    SetProcParam("PPA", "PP_PRISCDLOTSEL", 2, "14");
    SetProcParam("PPA", "PP_PRISCDLOTSELORDER", 2, "1");
    plan.DeleteIndex();
    ASSERT_EQ(plan.NewIndex(), 0);
    ASSERT_EQ(plan.m_nPlannedLots, 6);
  }
  std::string Sorted() {
    EXPECT_EQ(plan.NewIndex(), 0);
    m_entries.reset(new CLotIndex[6]);
    EXPECT_EQ(plan.BuildLotIndex(m_entries.get(), 0), 0);
    EXPECT_EQ(plan.SortLots(m_entries.get(), NULL, 'G', "PPA"), 0);
    return OrderOf(m_entries.get());
  }
};
}  // namespace

TEST_F(LotAltFixture, AlternateAndFinalCodeSorts) {
  struct Case { const char* alt2; const char* final2; const char* expected; };
  const Case cases[] = {
      {"0", "0", "L5 L2 L4 L6 L1 L3"},  // IA: S1 S3 | IB: S1 S2 S3 | IC: S3
      {"1", "0", "L5 L2 L1 L6 L4 L3"},  // runs ascending, descending, ascending
      {"0", "1", "L5 L2 L1 L4 L6 L3"},  // IB's lot with IA's last code S3 goes first
      {"1", "1", "L5 L2 L1 L6 L4 L3"},
  };
  for (const Case& c : cases) {
    SetProcParam("PPA", "PP_SORTALTERNATE", 2, c.alt2);
    SetProcParam("PPA", "PP_SORTFINALCODEPRIORITY", 2, c.final2);
    EXPECT_EQ(Sorted(), c.expected) << "alternate " << c.alt2 << " final code " << c.final2;
  }
  // A level 2 without order stops both sorts.
  SetProcParam("PPA", "PP_SORTALTERNATE", 2, "1");
  SetProcParam("PPA", "PP_PRISCDLOTSELORDER", 2, "0");
  EXPECT_EQ(Sorted(), "L2 L5 L1 L4 L6 L3");  // level 1 only, LOT table order within it
}

TEST_F(LotOrderFixture, DateKeysBeyond2038KeepTheirOrder) {
  FindLotRow("LA")->EST = Local(2037, 12, 31, 12);
  FindLotRow("LB")->EST = Local(2040, 1, 2, 12);
  OrderGlobal(2, 1, false);
  EXPECT_EQ(OrderOf(m_entries.get()), "LC LA LB");
  EXPECT_EQ(m_entries[2].m_dValue[0], (double)Local(2040, 1, 2, 12));
  // The process keys round by days (bucket 1) and keep 64-bit times too.
  SetProcParam("PPA", "PP_PRISCDDTTMRNDUNT", 1, "1");
  SetProcParam("PPA", "PP_PRISCDDTTMRNDVLU", 1, "1");
  OrderProcess(2, 1, 'F', false);
  EXPECT_EQ(OrderOf(m_entries.get()), "LC LA LB");
  EXPECT_EQ(m_entries[2].m_dValue[0], (double)Local(2040, 1, 2));
}

}  // namespace lot_sort_test
