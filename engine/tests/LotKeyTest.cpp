// Lot ordering by every key kind, global and per process, over one small plan of three lots
// that differ on every figure the keys read.
#include <gtest/gtest.h>
#include <math.h>
#include <memory>
#include <string>
#include <vector>
#include "LotOrderFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace lot_key_test {

namespace {
struct KeyCase {
  int kind;
  const char* variants;  // "G" global keys, "P" process keys (rescheduling ordering)
  char mode;             // key mode of the process keys: 'F' or 'B'
  int order;             // 1 ascending, 2 descending
  bool time;             // value shown in hours from the plan start
  const char* expected;  // lots in sorted order with their level-1 key
};

// The three lots, in LOT table order LC, LA, LB (see LotOrderFixture.h for their data).
const KeyCase kCases[] = {
    {1, "GP", 'F', 1, false, "LC=1 LA=2 LB=3"},
    {2, "GP", 'F', 1, true, "LB=+120h LA=+240h LC=+480h"},
    {3, "GP", 'F', 1, true, "LA=+24h LC=+48h LB=+72h"},
    {4, "GP", 'F', 1, false, "LA=LA:001 LB=LB:002 LC=LC:003"},
    {4, "GP", 'F', 2, false, "LC=LC:003 LB=LB:002 LA=LA:001"},
    {5, "GP", 'F', 1, false, "LB=10 LC=20 LA=30"},
    {6, "GP", 'F', 1, false, "LB=10 LA=20 LC=30"},
    {7, "GP", 'F', 1, false, "LC=0 LB=5 LA=9"},  // customer CX is unknown: 0
    {8, "GP", 'F', 1, false, "LC=0 LB=30 LA=50"},
    {9, "GP", 'F', 1, false, "LC=0002 LB=0103 LA=0201"},  // LC is backward: pieces reversed
    {10, "GP", 'F', 1, false, "LB=00050028 LA=000A0014 LC=FFFF000F"},
    {10, "GP", 'F', 2, false, "LA=001E0014 LB=0005003C LC=00000019"},
    {11, "GP", 'F', 1, false, "LC=2 LA=2 LB=3"},
    {12, "GP", 'F', 1, false, "LA=600 LC=900 LB=2700"},
    {12, "GP", 'F', 2, false, "LB=3900 LA=1800 LC=1500"},
    {13, "GP", 'F', 1, false, "LC=022 LB=122 LA=202"},
    {14, "GP", 'F', 1, false, "LC=S1 LA=S2 LB=S3"},
    {15, "GP", 'F', 1, false, "LB=X LC= LA="},  // empty texts after the others ascending
    {15, "GP", 'F', 2, false, "LC= LA= LB=X"},  // and before them descending
    {16, "GP", 'F', 1, false, "LC= LA= LB="},
    {21, "GP", 'F', 1, false, "LC= LA= LB="},
    {22, "GP", 'F', 1, false, "LA=4 LC=7 LB=9"},  // LA and LB take their item's value
    {23, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {29, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {30, "G", 'F', 1, false, "LB=169050 LA=690600 LC=1382400"},
    {30, "P", 'F', 1, false, "LB=169050 LA=690600 LC=1382400"},  // rounding unit 0
    {31, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {34, "GP", 'F', 1, false, "LA=IA LB=IB LC=IC"},
    {35, "GP", 'F', 1, false, "LB=376 LC=606 LA=736"},
    {36, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {37, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {38, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {39, "GP", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {32, "P", 'F', 1, true, "LB=+73h LC=+94h LA=+240h"},
    {33, "P", 'F', 1, true, "LC=+48h LA=+48h LB=+73h"},
    {40, "P", 'F', 1, true, "LA=+24h LC=+48h LB=+74h"},
    {40, "P", 'B', 1, true, "LC=0 LA=0 LB=0"},
    {41, "P", 'F', 1, true, "LA=+24h LC=+48h LB=+75h"},
    {42, "P", 'B', 1, true, "LB=+120h LA=+144h LC=+480h"},
    {42, "P", 'F', 1, true, "LC=0 LA=0 LB=0"},
    {43, "P", 'B', 1, true, "LB=+120h LA=+144.167h LC=+480h"},
    {44, "P", 'F', 1, false, "LA=LA:001:P20:2:0000 LB=LB:002:P10:1:0000 LC=LC:003:P10:1:0000"},
    {45, "P", 'F', 1, false, "LB=10 LC=20 LA=60"},
    {46, "P", 'F', 1, false, "LB=10 LA=25 LC=30"},
    {47, "P", 'F', 1, false, "LC=0 LA=7 LB=30"},
    {48, "P", 'F', 1, false, "LA=1 LB=1 LC=2"},
    {49, "P", 'F', 1, false, "LB=300 LA=1200 LC=1500"},
    {50, "P", 'F', 1, false, "LC=1 LB=1 LA=2"},
    {50, "P", 'B', 1, false, "LA=1 LC=2 LB=2"},
    {51, "P", 'F', 1, false, "LB=300 LC=1500 LA=3000"},
    {51, "P", 'B', 1, false, "LA=1200 LC=1500 LB=3900"},
    {52, "P", 'F', 1, false, "LB=300 LC=1500 LA=3000"},
    {52, "P", 'B', 1, false, "LC=0 LA=0 LB=0"},
    {53, "P", 'B', 1, false, "LB=168900 LA=430800 LC=1553700"},
    {53, "P", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {54, "P", 'F', 1, false, "LC=0 LA=2 LB=2"},
    {55, "P", 'F', 1, false, "LA=S0 LC=S1 LB=S3"},  // LA's target job makes item PA
    {56, "P", 'F', 1, false, "LB=X LC= LA="},
    {56, "P", 'F', 2, false, "LC= LA= LB=X"},
    {62, "P", 'F', 1, false, "LC= LA= LB="},
    {63, "P", 'F', 1, false, "LC=7 LB=9 LA=max"},  // invalid everywhere: last ascending
    {63, "P", 'F', 2, false, "LB=9 LC=7 LA=min"},  // and after the positive ones descending
    {70, "P", 'F', 1, false, "LC=0 LA=0 LB=0"},
    {71, "P", 'F', 1, false, "LB=IB LC=IC LA=PA"},
    {72, "P", 'F', 1, false, "LC=6 LA=7 LB=7"},
    {73, "P", 'F', 1, false, "LC=0 LA=3 LB=3"},
};
}  // namespace

TEST_F(LotOrderFixture, EveryKeyKindOrdersTheLots) {
  for (const KeyCase& c : kCases) {
    for (const char* v = c.variants; *v; v++) {
      std::string got = *v == 'G' ? OrderGlobal(c.kind, c.order, c.time) : OrderProcess(c.kind, c.order, c.mode, c.time);
      EXPECT_EQ(got, c.expected) << "kind " << c.kind << " variant " << *v << " mode " << c.mode << " order "
                                 << c.order;
    }
  }
}

// Kinds that only the process keys know leave every lot equal in the global ordering.
TEST_F(LotOrderFixture, ProcessOnlyKindsCarryNoGlobalValue) {
  for (int kind = 32; kind <= 73; kind++) {
    if (kind == 34 || kind == 35 || kind == 36) continue;
    EXPECT_EQ(OrderGlobal(kind, 1, false), "LC=0 LA=0 LB=0") << "kind " << kind;
  }
}

TEST_F(LotOrderFixture, RepeatedSpecCodeKindComparesAllLotsAsEqual) {
  // Level 1 kind 14 descending decides; the repeat on level 2 must not take its binding.
  SetGlobalLevel(0, 14, 2);
  SetGlobalLevel(1, 14, 1);
  EXPECT_EQ(BuildGlobal(false), "LB=S3 LA=S2 LC=S1");
  EXPECT_EQ(m_entries[0].m_nOrder[1], 1);
  EXPECT_EQ(m_entries[0].m_dValue[1], 0.0);
}

TEST_F(LotOrderFixture, ALevelWithOrderZeroEndsTheComparison) {
  SetGlobalLevel(0, 36, 1);  // all equal
  SetGlobalLevel(1, 1, 0);   // not used: levels 3-5 no longer count
  SetGlobalLevel(2, 5, 1);
  EXPECT_EQ(BuildGlobal(false), "LC=0 LA=0 LB=0");
  SetGlobalLevel(1, 36, 1);
  EXPECT_EQ(BuildGlobal(false), "LB=0 LC=0 LA=0");  // level 3 (QTY 10, 20, 30) now decides
}

TEST_F(LotOrderFixture, BatchOwnerGoesFirstUnlessKind36IsUsed) {
  SetBatchOwner("LA", '2');
  SetBatchOwner("LB", '1');
  // All orders 0: LOT table order, except that the larger batch owner goes first.
  EXPECT_EQ(BuildGlobal(false), "LA=0 LB=0 LC=0");
  // Kind 36 bound on a level that is never reached still switches the implicit comparison
  // off: every lot is equal.
  SetGlobalLevel(2, 36, 1);
  EXPECT_EQ(OrderOf(BuildGlobalEntries()), "LC LA LB");
  // Kind 36 compared: ascending by the owner digit.
  SetGlobalLevel(0, 36, 1);
  EXPECT_EQ(OrderOf(BuildGlobalEntries()), "LC LB LA");
  // Descending QTY on level 1 with kind 36 later: QTY decides, batch owners do not.
  SetGlobalLevel(0, 5, 2);
  EXPECT_EQ(OrderOf(BuildGlobalEntries()), "LA LC LB");
  for (int i = 0; i < 3; i++) EXPECT_EQ(m_entries[i].m_bBatchKeyUsed, 1);
}

TEST_F(LotOrderFixture, LotWithoutOrderIsDisabledAndLeftOut) {
  AddLot("LE", 5, 1.0, 0, 0, "F", "0");  // no ORDER row
  SetGlobalLevel(0, 4, 1);
  ASSERT_EQ(plan.NewIndex(), 0);
  plan.m_nPlannedLots = 4;               // the pass counted it among the enabled lots
  std::unique_ptr<CLotIndex[]> entries(new CLotIndex[4]);
  ASSERT_EQ(plan.BuildLotIndex(entries.get(), 0), 0);
  EXPECT_EQ(plan.m_nPlannedLots, 3);
  EXPECT_EQ(OrderOf(entries.get()), "LA LB LC");
  EXPECT_STREQ(FindLotRow("LE")->ENABLEDLOT, "N");
  EXPECT_NE(LogText().find("SYSTEM ERROR(9001)[3][LE]"), std::string::npos) << LogText();
}

TEST_F(LotOrderFixture, ModeOneBuildsWithoutKeysAndModeTwoMarksTheNeck) {
  std::unique_ptr<CLotIndex[]> entries(new CLotIndex[3]);
  ASSERT_EQ(plan.BuildLotIndex(entries.get(), 1), 0);
  EXPECT_EQ(OrderOf(entries.get()), "LC LA LB");  // table order, unsorted
  EXPECT_EQ(entries[0].m_nNeckProcessOrder, 0);
  ASSERT_NE(entries[0].m_pFirstJob, nullptr);
  EXPECT_STREQ(entries[0].m_pFirstJob->JOBCODE, "LC:003:P10:1:0000");
  ASSERT_EQ(plan.BuildLotIndex(entries.get(), 2), 0);
  for (int i = 0; i < 3; i++) EXPECT_EQ(entries[i].m_nNeckProcessOrder, 1);
  ASSERT_NE(entries[0].FindNeckJob(LastJob()), nullptr);
  EXPECT_EQ(entries[0].FindNeckJob(LastJob())->PROCESSORDER, 1);
}

TEST_F(LotOrderFixture, FirstJobsThroughThePassJobByLotIndex) {
  // A pass sorts its job-by-lot index first; the lots' first jobs then come from position 0.
  plan.m_nJobByLotCount = host.Count<_job>();
  plan.m_pJobByLot = new CJobIndex[plan.m_nJobByLotCount];
  ASSERT_EQ(plan.SortJobsByLot(), 0);
  EXPECT_EQ(OrderGlobal(12, 1, false), "LA=600 LC=900 LB=2700");
  for (int i = 0; i < 3; i++) {
    ASSERT_NE(m_entries[i].m_pFirstJob, nullptr);
    EXPECT_EQ(m_entries[i].m_pFirstJob->PROCESSORDER, 1) << m_entries[i].m_pLot->LOTCODE;
  }
  _lot* pNone = AddLot("LZ", 1, 1, 0, 0, "F", "0");
  CLotIndex e;
  e.m_pLot = pNone;
  EXPECT_EQ(plan.AttachLotFirstJob(&e), nullptr);
  EXPECT_NE(LogText().find("計画【LZ(1)】が見つかりません。"), std::string::npos);
}

// Each attribute-code kind reads its own SPECCODE/NUMSPEC field: LA's order value, LB's
// order value, LC's item value (the order's item IC, which is also its target job's item).
TEST_F(LotOrderFixture, EverySpecCodeKindReadsItsOwnField) {
  _order* o = host.Rows<_order>();  // LA, LB, LC
  _item* ic = &host.Rows<_item>()[2];
  std::vector<_order> savedOrders(o, o + 3);
  _item savedItem = *ic;
  for (int s = 0; s < 8; s++) {
    auto spec = [s](_order& r) { return r.SPECCODE1 + s * 9; };
    double* num[3] = {&o[0].NUMSPEC1 + s, &o[1].NUMSPEC1 + s, &o[2].NUMSPEC1 + s};
    FhSetText(spec(o[0]), 9, "Q");
    FhSetText(spec(o[2]), 9, "");
    FhSetText(ic->SPECCODE1 + s * 9, 9, "P");
    *num[1] = 3;
    *num[2] = -1;  // no value in LC's order: IC's counts
    (&ic->NUMSPEC1)[s] = 8;
    // LB: SPECCODE1 from its item IB (S3), SPECCODE2 its order's X.
    std::string specs = std::string("LC=P LA=Q LB=") + (s == 0 ? "S3" : s == 1 ? "X" : "");
    EXPECT_EQ(OrderGlobal(14 + s, 1, false), specs) << "kind " << 14 + s;
    EXPECT_EQ(OrderProcess(55 + s, 1, 'F', false), specs) << "kind " << 55 + s;
    // LA: NUMSPEC1 -1 takes IA's 4 (global) or stays invalid with PA (target job).
    EXPECT_EQ(OrderGlobal(22 + s, 1, false), s == 0 ? "LB=3 LA=4 LC=8" : "LA=0 LB=3 LC=8") << "kind " << 22 + s;
    EXPECT_EQ(OrderProcess(63 + s, 1, 'F', false), s == 0 ? "LB=3 LC=8 LA=max" : "LA=0 LB=3 LC=8") << "kind " << 63 + s;
    std::copy(savedOrders.begin(), savedOrders.end(), o);
    *ic = savedItem;
  }
}

}  // namespace lot_key_test
