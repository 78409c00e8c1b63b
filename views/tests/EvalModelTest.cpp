// The evaluation histograms and the subcontract counts without a window: the bucket rule at
// its edges, the scale labels of hour buckets under day labels, the bar heights, the interval
// stepping of a bucket-column drag, the rows, statistics, filters and total row over small
// plans with a fake engine, the lead-time values, and the subcontract counting at the period
// edges with its colours.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CQEvalTimeViews.h"
#include "EvalFixture.h"

namespace evalmodeltest {

using evalfix::At;
using evalfix::FakeEngine;
using evalfix::Plan;

namespace {

const long long kHour = 3600;

// Builds the histogram of a plan with the fake engine's lateness, hour buckets of interval 1.
void BuildLate(CQDelivEvalModel& m, Plan& p, FakeEngine& e, const QVEvalColumns& cols = QVEvalColumns(),
               int nUnit = CQDelivEvalModel::UNIT_HOUR, int nInterval = 1) {
  const QVEvalSource src = p.Src();
  m.Build(src, nUnit, nInterval,
          [&e](const _lot& lot, long long& v, long long& s) {
            long long late = 0;
            const int r = e.LotLateTime(lot.LOTCODE, lot.LOTNUMBER, &late);
            if (r == 0) v = s = late;
            return r;
          },
          [&e]() { e.NewIndex(); });
  m.BuildTexts(src, cols, evalfix::Texts(), nUnit);
}

std::vector<int> BucketIndexes(const CQDelivEvalObj& row) {
  std::vector<int> v;
  for (const auto& b : row.buckets) v.push_back(b->nIndex);
  return v;
}

}  // namespace

TEST(EvalModel, BucketRuleAtTheEdges) {
  const long long w = kHour;
  const struct {
    long long v;
    int b;
  } cases[] = {
      {0, -1},          {-1, -1},          {-w + 1, -1},     {-w, -2},   {-2 * w, -3}, {1, 0},
      {w - 1, 0},       {w, 1},            {w + 1, 1},       {3 * w + w / 2, 3},
      {-3 * w - 1, -4}, {-9223372036854775807LL - 1, -536870912}, {9223372036854775807LL, 536870911},
  };
  for (const auto& c : cases) EXPECT_EQ(c.b, CQDelivEvalModel::BucketOf(c.v, w)) << c.v;
  // A width below one unit (a zero interval) never divides by zero.
  EXPECT_EQ(3600, CQDelivEvalModel::BucketWidth(CQDelivEvalModel::UNIT_HOUR, 0));
  EXPECT_EQ(2 * 86400, CQDelivEvalModel::BucketWidth(CQDelivEvalModel::UNIT_DAY, 2));
  EXPECT_EQ(604800, CQDelivEvalModel::BucketWidth(1, 1));
}

TEST(EvalModel, HourBucketsUnderDayLabels) {
  const CString names[3] = {"日", "時間", "週"};
  std::vector<QVEvalUpperCell> upper;
  std::vector<CString> lower;
  // Buckets -26 .. 23: hour buckets of interval 1, the upper scale in days of interval 1.
  CQDelivEvalModel::ScaleLabels(-26, 50, CQDelivEvalModel::UNIT_DAY, 1, CQDelivEvalModel::UNIT_HOUR, 1, names, upper,
                                lower);
  ASSERT_EQ(3u, upper.size());
  EXPECT_EQ(std::string("-1日"), std::string(upper[0].strText));  // buckets -26, -25
  EXPECT_EQ(0, upper[0].nFirst);
  EXPECT_EQ(1, upper[0].nLast);
  EXPECT_EQ(std::string("-0日"), std::string(upper[1].strText));  // buckets -24 .. -1
  EXPECT_EQ(2, upper[1].nFirst);
  EXPECT_EQ(25, upper[1].nLast);
  EXPECT_EQ(std::string("0日"), std::string(upper[2].strText));   // buckets 0 .. 23
  EXPECT_EQ(26, upper[2].nFirst);
  EXPECT_EQ(49, upper[2].nLast);
  const struct {
    int bucket;
    const char* text;
  } lows[] = {{-26, "-1時間"}, {-25, "-0時間"}, {-24, "-23時間"}, {-2, "-1時間"}, {-1, "-0時間"},
              {0, "0時間"},    {1, "1時間"},    {23, "23時間"}};
  for (const auto& l : lows) EXPECT_EQ(std::string(l.text), std::string(lower[static_cast<size_t>(l.bucket + 26)])) << l.bucket;
  // With no lot on either side the single bucket -1 reads -0日 over -0時間.
  CQDelivEvalModel::ScaleLabels(-1, 1, CQDelivEvalModel::UNIT_DAY, 1, CQDelivEvalModel::UNIT_HOUR, 1, names, upper, lower);
  ASSERT_EQ(1u, upper.size());
  EXPECT_EQ(std::string("-0日"), std::string(upper[0].strText));
  EXPECT_EQ(std::string("-0時間"), std::string(lower[0]));
}

TEST(EvalModel, BarHeightsAreShareOfTheFullestBucket) {
  // Cell height 110: 105 pixels for the fullest bucket; integer division would give 0 for 1/3.
  EXPECT_EQ(35, CQDelivEvalModel::BarHeight(1, 3, 110));
  EXPECT_EQ(70, CQDelivEvalModel::BarHeight(2, 3, 110));
  EXPECT_EQ(105, CQDelivEvalModel::BarHeight(3, 3, 110));
  EXPECT_EQ(0, CQDelivEvalModel::BarHeight(0, 3, 110));
  EXPECT_EQ(0, CQDelivEvalModel::BarHeight(1, 0, 110));
  EXPECT_EQ(0, CQDelivEvalModel::BarHeight(1, 1, 4));
}

TEST(EvalModel, BucketColumnDragStepsTheInterval) {
  const int H = CQDelivEvalModel::UNIT_HOUR, D = CQDelivEvalModel::UNIT_DAY;
  const struct {
    int width, unit, from;
    BOOL rebuild;
    int to;
  } cases[] = {
      {20, H, 1, TRUE, 4},    {20, H, 2, TRUE, 8},    {15, H, 3, TRUE, 12},  {20, H, 4, TRUE, 12},
      {20, H, 5, TRUE, 24},   {20, H, 24, FALSE, 24}, {21, H, 1, FALSE, 1},  {80, H, 2, FALSE, 2},
      {81, H, 1, FALSE, 1},   {100, H, 2, TRUE, 1},   {100, H, 3, TRUE, 2},  {100, H, 4, TRUE, 3},
      {100, H, 8, TRUE, 3},   {100, H, 12, TRUE, 4},  {100, H, 24, TRUE, 8}, {100, H, 5, TRUE, 5},
      {100, D, 1, TRUE, 1},   {50, D, 1, FALSE, 1},   {10, D, 2, FALSE, 2},
  };
  for (const auto& c : cases) {
    int n = c.from;
    EXPECT_EQ(c.rebuild, CQDelivEvalModel::StepInterval(c.width, c.unit, n)) << c.width << " " << c.unit << " " << c.from;
    EXPECT_EQ(c.to, n) << c.width << " " << c.unit << " " << c.from;
  }
}

TEST(EvalModel, SigmaOfEqualValuesIsZeroNotNaN) {
  // Rounding makes the variance of equal values slightly negative.
  const double v = 123456789.123;
  const double dSum = 3 * v, dSquares = v * v * 3 * (1 - 1e-15);
  EXPECT_EQ(0.0, CQDelivEvalModel::Sigma(dSum, dSquares, 3));
  EXPECT_EQ(0.0, CQDelivEvalModel::Sigma(0, 0, 0));
  EXPECT_DOUBLE_EQ(1.0, CQDelivEvalModel::Sigma(1 + 3, 1 + 9, 2));  // values 1 and 3
}

// Where lots of known lateness land (hour buckets of interval 1).
TEST(EvalModel, LatenessBucketsAndColumns) {
  const struct {
    const char* name;
    std::vector<long long> late;
    int lowest, highest;
    std::vector<int> buckets;
  } cases[] = {
      {"all on time", {0, 0, -1}, -1, -1, {-1}},
      {"late by one bucket", {kHour}, 0, 1, {1}},
      {"early by one bucket", {-kHour}, -2, -1, {-2}},
      {"late by 3.5 buckets", {3 * kHour + kHour / 2}, 0, 3, {3}},
      {"both sides", {-kHour - 1, 2 * kHour}, -2, 2, {-2, 2}},
  };
  for (const auto& c : cases) {
    Plan p;
    FakeEngine e;
    for (size_t i = 0; i < c.late.size(); ++i) {
      const std::string lot = "L" + std::to_string(i);
      p.Lot(lot.c_str(), "A");
      e.Set(lot.c_str(), c.late[i]);
    }
    CQDelivEvalModel m;
    BuildLate(m, p, e);
    ASSERT_TRUE(m.CheckInvariants()) << c.name;
    EXPECT_EQ(c.lowest, m.Lowest()) << c.name;
    EXPECT_EQ(c.highest, m.Highest()) << c.name;
    ASSERT_EQ(2u, m.Rows().size()) << c.name;
    EXPECT_EQ(c.buckets, BucketIndexes(*m.Rows()[0])) << c.name;
    EXPECT_EQ(1, e.nNewIndex) << c.name;
  }
}

TEST(EvalModel, WhichLotsCount) {
  Plan p;
  FakeEngine e;
  p.Lot("OK", "A");
  p.Lot("OFF", "A", At(2024, 5, 15), "N");           // not enabled
  p.Lot("NOEND", "A", 0);                             // no end time
  p.Lot("NOORDER", "A", At(2024, 5, 15), "Y", false);  // no order
  p.Lot("NOITEM", "");                                 // order without an item code
  p.Lot("REFUSED", "B");                               // the engine refuses it
  for (const char* lot : {"OK", "OFF", "NOEND", "NOORDER", "NOITEM"}) e.Set(lot, kHour);
  e.Set("REFUSED", kHour, 0, 5);
  CQDelivEvalModel m;
  BuildLate(m, p, e);
  ASSERT_TRUE(m.CheckInvariants());
  // A's row and B's (its one lot refused: no counted lot, no statistics), then the total.
  ASSERT_EQ(3u, m.Rows().size());
  EXPECT_EQ(1, m.Find("A")->nLots);
  const CQDelivEvalObj* pB = m.Find("B");
  ASSERT_NE(nullptr, pB);
  EXPECT_EQ(0, pB->nLots);
  EXPECT_EQ(std::string(""), std::string(pB->strText[2])) << "an average of nothing is left empty";
  EXPECT_EQ(1, m.Total()->nLots);
  EXPECT_EQ(2, e.nCalls) << "only lots with an order and an item code are asked";
}

TEST(EvalModel, NoCountedLotGivesTheTotalRowAlone) {
  Plan p;
  FakeEngine e;
  p.Lot("L1", "A", 0);
  CQDelivEvalModel m;
  BuildLate(m, p, e);
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(1u, m.Rows().size());
  EXPECT_EQ(0, m.BucketColumns());
  const CQDelivEvalObj& t = *m.Total();
  EXPECT_EQ(std::string("全体"), std::string(t.strText[0]));
  for (int c = 1; c < 5; ++c) EXPECT_EQ(std::string(""), std::string(t.strText[c])) << c;
}

TEST(EvalModel, TextsStatisticsFiltersAndTotal) {
  Plan p;
  FakeEngine e;
  p.Item("A", RGB(10, 20, 30));
  // Item A: lateness 1 h and 3 h (average 2.00, deviation 1.00); item B: 6 h early (-6.00).
  p.Lot("A1", "A");
  p.Lot("B1", "B");
  p.Lot("A2", "A");
  e.Set("A1", kHour);
  e.Set("A2", 3 * kHour);
  e.Set("B1", -6 * kHour);
  CQDelivEvalModel m;
  BuildLate(m, p, e);
  ASSERT_TRUE(m.CheckInvariants());
  EXPECT_EQ(std::string("平均値(時間)"), std::string(m.Heading(2)));
  EXPECT_EQ(std::string("σ(時間)"), std::string(m.Heading(3)));
  EXPECT_EQ(3, m.Alignment(2));
  const CQDelivEvalObj& a = *m.Rows()[0];
  EXPECT_EQ(std::string("A"), std::string(a.strText[0]));
  EXPECT_EQ(std::string("2.00"), std::string(a.strText[2]));
  EXPECT_EQ(std::string("1.00"), std::string(a.strText[3]));
  EXPECT_EQ(RGB(10, 20, 30), a.crChart);
  EXPECT_EQ(std::string("-6.00"), std::string(m.Rows()[1]->strText[2]));
  EXPECT_EQ(0u, m.Rows()[1]->crChart) << "no item master: no chart colour";
  const CQDelivEvalObj& t = *m.Total();
  EXPECT_EQ(std::string("全体"), std::string(t.strText[0]));
  EXPECT_EQ(std::string("-0.67"), std::string(t.strText[2]));  // (1 + 3 - 6) / 3
  EXPECT_EQ(3, t.nLots);
  EXPECT_EQ(0u, t.crChart);
  // Day statistics: the same seconds in days, the heading with the day unit.
  BuildLate(m, p, e, QVEvalColumns(), CQDelivEvalModel::UNIT_DAY);
  EXPECT_EQ(std::string("平均値(日)"), std::string(m.Heading(2)));
  EXPECT_EQ(std::string("0.08"), std::string(m.Rows()[0]->strText[2]));
  // A filter on column 1 matches the item code whatever column 1 shows; the total row sums the
  // visible rows only and is never filtered; a set heading replaces the selection's.
  QVEvalColumns cols;
  cols.nSel[0] = 3;
  cols.strFind[0] = "B%";
  cols.strTitle[1] = "名前";
  BuildLate(m, p, e, cols);
  ASSERT_TRUE(m.CheckInvariants());
  EXPECT_FALSE(m.Rows()[0]->bVisible);
  EXPECT_TRUE(m.Rows()[1]->bVisible);
  EXPECT_TRUE(m.Total()->bVisible);
  EXPECT_EQ(1, m.Total()->nLots);
  EXPECT_EQ(std::string("-6.00"), std::string(m.Total()->strText[2]));
  EXPECT_EQ(std::string("名前"), std::string(m.Heading(1)));
  EXPECT_EQ(std::string("平均値(時間)"), std::string(m.Heading(0)));
}

TEST(EvalModel, LeadTimeValues) {
  _lot lot;
  memset(&lot, 0, sizeof lot);
  lot.LOTSTARTDATETIME = At(2024, 5, 15, 10);
  lot.EST = At(2024, 5, 15, 8);  // due two hours before the start
  const long long std_ = 5 * kHour, act = 7 * kHour;
  const struct {
    int result, endSel, kind;
    long long bucket, spread;
  } cases[] = {
      {0, 1, 1, -2 * kHour, -2 * kHour},            // due date before the start: negative
      {0, 0, 0, act, act - std_},                   // lead time, and its excess in the deviation
      {0, 0, 1, act, act},
      {0, 0, 2, act - std_, act - std_},
      {0, 1, 0, -2 * kHour, -2 * kHour - std_},
      {3, 1, 1, act, act},                          // a refusal never reads the due date
  };
  for (const auto& c : cases) {
    long long b = 0, s = 0;
    CQLeadTimeV::LeadValues(lot, c.result, std_, act, c.endSel, c.kind, b, s);
    EXPECT_EQ(c.bucket, b) << c.endSel << " " << c.kind;
    EXPECT_EQ(c.spread, s) << c.endSel << " " << c.kind;
  }
  EXPECT_EQ(-3, CQDelivEvalModel::BucketOf(-2 * kHour, kHour));
}

// ---- subcontract --------------------------------------------------------------------------

TEST(EvalSubconModel, CountsPerLotAndTimeColumnWithinThePeriod) {
  Plan p;
  const QVGanttTime t0 = At(2024, 5, 15), t1 = At(2024, 5, 16);
  p.Resource("S1", "E");
  p.Resource("M1", "M");
  p.Customer("C1", RGB(1, 2, 3));
  p.Order("L1", "I1", 0, "C1");
  p.Order("L2", "I2", RGB(9, 9, 9), "C1");
  p.Lot("L3", "I3");
  p.Assign("L1:1", "L1", 1, t0 + 2 * kHour + 60, "S1");   // two jobs of lot L1 in the 02:00 column
  p.Assign("L1:2", "L1", 1, t0 + 2 * kHour + 1800, "S1");
  p.Assign("L1:3", "L1", 1, t0 + 5 * kHour, "M1", "M");   // not subcontracted
  p.Assign("L2:1", "L2", 1, t0, "S1");                    // at the period start: counted
  p.Assign("L2:2", "L2", 1, t1, "S1");                    // at the period end: not counted
  p.Assign("L3:1", "L3", 1, t0 + 3 * kHour, "S1");
  p.Assign("L9:1", "L9", 2, 0, "S1");                     // no start time
  CQSubconEvalModel m;
  const QVSubconSource src = p.SubconSrc();
  m.Build(src, t0, t1, kHour, ":");
  QVSubconColumns cols;
  QVSubconTexts texts;
  const char* const heads[5] = {"", "ロットコード\r\nロット通番", "品目コード", "品目名", "合計回数"};
  for (int i = 0; i < 5; ++i) texts.strHeading[i] = heads[i];
  texts.strTotal = "総合計";
  m.BuildTexts(src, cols, texts);
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(4u, m.RowCount());
  const CQSubconEvalObj* pL1 = m.Find("L1$00001");
  ASSERT_NE(nullptr, pL1);
  EXPECT_EQ(std::string("L1:1"), std::string(pL1->pszCode));
  ASSERT_EQ(1u, pL1->cols.size());
  EXPECT_EQ(t0 + 2 * kHour, pL1->cols[0].tmStart);
  EXPECT_EQ(2, pL1->cols[0].nCount);
  EXPECT_EQ(std::string("2"), std::string(pL1->pszText[3]));
  EXPECT_EQ(3, m.Alignment(3));
  const CQSubconEvalObj* pL2 = m.Find("L2$00001");
  ASSERT_NE(nullptr, pL2);
  EXPECT_EQ(1, pL2->nCount);
  EXPECT_EQ(t0, pL2->cols[0].tmStart);
  // Colours: the order's, else the customer's, else none (the view's alternating rows).
  EXPECT_EQ(RGB(1, 2, 3), pL1->crChart);
  EXPECT_EQ(RGB(9, 9, 9), pL2->crChart);
  EXPECT_EQ(0u, m.Find("L3$00001")->crChart);
  const CQSubconEvalObj& t = *m.Total();
  EXPECT_EQ(std::string("総合計"), std::string(t.pszText[0]));
  EXPECT_EQ(4, t.nCount);
  EXPECT_EQ(std::string("4"), std::string(t.pszText[3]));
  EXPECT_EQ(std::string("ロットコード\r\nロット通番"), std::string(m.Heading(0)));
  // A set heading replaces the selection's; a filter hides rows and their counts from the total.
  cols.strTitle[3] = "回数";
  cols.strFind[0] = "L1%";
  m.Build(src, t0, t1, kHour, ":");
  m.BuildTexts(src, cols, texts);
  ASSERT_TRUE(m.CheckInvariants());
  EXPECT_EQ(std::string("回数"), std::string(m.Heading(3)));
  EXPECT_EQ(2, m.Total()->nCount);
}

// A lot whose jobs fall in many columns (and the total row, which gathers every column): the
// entries counted before and after the row has many stay one per column with their counts.
TEST(EvalSubconModel, ARowOfManyColumnsKeepsOneEntryPerColumn) {
  Plan p;
  const QVGanttTime t0 = At(2024, 5, 15), t1 = At(2024, 5, 17);
  p.Resource("S1", "E");
  // Column k (0 .. 39) gets k % 3 + 1 jobs, the later ones after every column has its first.
  char szJob[32];
  int nJobs = 0;
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 40; ++k) {
      if (k % 3 < pass) continue;
      snprintf(szJob, sizeof szJob, "L1:%d", ++nJobs);
      p.Assign(szJob, "L1", 1, t0 + k * kHour + pass * 60, "S1");
    }
  CQSubconEvalModel m;
  const QVSubconSource src = p.SubconSrc();
  m.Build(src, t0, t1, kHour, ":");
  m.BuildTexts(src, QVSubconColumns(), QVSubconTexts());
  ASSERT_TRUE(m.CheckInvariants());
  const CQSubconEvalObj* pL1 = m.Find("L1$00001");
  ASSERT_NE(nullptr, pL1);
  EXPECT_EQ(40u, pL1->cols.size());
  EXPECT_EQ(nJobs, pL1->nCount);
  EXPECT_EQ(3, pL1->nMaxCount);
  for (int k = 0; k < 40; ++k) {
    const CQSubconEvalLst* pCol = pL1->Column(t0 + k * kHour);
    ASSERT_NE(nullptr, pCol) << k;
    EXPECT_EQ(k % 3 + 1, pCol->nCount) << k;
    EXPECT_EQ(k % 3 + 1, m.Total()->Column(t0 + k * kHour)->nCount) << k;
  }
  EXPECT_EQ(nullptr, pL1->Column(t0 + 40 * kHour));
  EXPECT_EQ(nullptr, pL1->Column(t0 + kHour + 60)) << "only column starts are found";
}

// Many lots whose jobs come in turns (so the last row is seldom the one asked) and whose codes
// start one another (L1, L10, L100) or differ only in the lot number: every job lands in its
// own lot's row after the row table has grown several times, and a lot's second job keeps
// adding to the row its first made.
TEST(EvalSubconModel, ManyLotsInTurnsKeepOneRowEach) {
  Plan p;
  const QVGanttTime t0 = At(2024, 5, 15), t1 = At(2024, 5, 16);
  p.Resource("S1", "E");
  const int kLots = 300;
  char szJob[32], szLot[16];
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i <= kLots; ++i) {
      snprintf(szLot, sizeof szLot, "L%d", i);
      snprintf(szJob, sizeof szJob, "L%d:%d:%d", i, i % 2 + 1, pass);
      p.Assign(szJob, szLot, i % 2 + 1, t0 + ((i + pass) % 24) * kHour, "S1");
    }
  CQSubconEvalModel m;
  const QVSubconSource src = p.SubconSrc();
  m.Build(src, t0, t1, kHour, ":");
  m.BuildTexts(src, QVSubconColumns(), QVSubconTexts());
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(static_cast<size_t>(kLots) + 1, m.RowCount());
  for (int i = 1; i <= kLots; ++i) {
    char szKey[32];
    snprintf(szKey, sizeof szKey, "L%d$%05d", i, i % 2 + 1);
    const CQSubconEvalObj* pRow = m.Find(szKey);
    ASSERT_NE(nullptr, pRow) << szKey;
    EXPECT_EQ(2, pRow->nCount) << szKey;
    EXPECT_EQ(2u, pRow->cols.size()) << szKey;
    snprintf(szKey, sizeof szKey, "L%d$%05d", i, 2 - i % 2);
    EXPECT_EQ(nullptr, m.Find(szKey)) << "no row under the other lot number";
  }
  EXPECT_EQ(2 * kLots, m.Total()->nCount);
  // A second build over the same plan finds the same rows in the emptied table.
  m.Build(src, t0, t1, kHour, ":");
  ASSERT_TRUE(m.CheckInvariants());
  EXPECT_EQ(static_cast<size_t>(kLots) + 1, m.RowCount());
}

// Row keys pad the lot number to five digits, display codes write it as it is, whatever its
// size or sign and however long the job separator.
TEST(EvalSubconModel, KeysAndCodesOfEveryLotNumber) {
  const QVGanttTime t0 = At(2024, 5, 15), t1 = At(2024, 5, 16);
  const std::string strLongSep(150, '-');
  const struct {
    int nLot;
    const char* sep;
    const char* key;
    std::string code;
  } cases[] = {
      {0, ":", "L$00000", "L:0"},
      {7, ":", "L$00007", "L:7"},
      {99999, "", "L$99999", "L99999"},
      {100000, ":", "L$100000", "L:100000"},
      {-1, ":", "L$-0001", "L:-1"},
      {2147483647, ":", "L$2147483647", "L:2147483647"},
      {-2147483647 - 1, ":", "L$-2147483648", "L:-2147483648"},
      {12, strLongSep.c_str(), "L$00012", "L" + strLongSep + "12"},
  };
  for (const auto& c : cases) {
    Plan p;
    p.Resource("S1", "E");
    p.Assign("L:1", "L", c.nLot, t0, "S1");
    CQSubconEvalModel m;
    const QVSubconSource src = p.SubconSrc();
    m.Build(src, t0, t1, kHour, c.sep);
    m.BuildTexts(src, QVSubconColumns(), QVSubconTexts());
    ASSERT_TRUE(m.CheckInvariants()) << c.nLot;
    const CQSubconEvalObj* pRow = m.Find(c.key);
    ASSERT_NE(nullptr, pRow) << c.nLot;
    EXPECT_EQ(c.code, std::string(pRow->pszCode)) << c.nLot;
    EXPECT_EQ(c.code, std::string(pRow->pszText[0])) << c.nLot;
    EXPECT_STREQ("1", pRow->pszText[3]) << c.nLot;
  }
}

namespace {

// The rows of two subcontract models alike: keys, codes, texts, counts and columns in order.
void ExpectSameRows(const CQSubconEvalModel& want, const CQSubconEvalModel& got, const char* pszCase) {
  ASSERT_EQ(want.RowCount(), got.RowCount()) << pszCase;
  for (size_t i = 0; i < want.RowCount(); ++i) {
    const CQSubconEvalObj& w = want.Row(i);
    const CQSubconEvalObj& g = got.Row(i);
    SCOPED_TRACE(std::string(pszCase) + " row " + std::to_string(i) + " " + w.pszKey);
    EXPECT_STREQ(w.pszKey, g.pszKey);
    EXPECT_STREQ(w.pszCode, g.pszCode);
    for (int c = 0; c < 5; ++c) EXPECT_STREQ(w.pszText[c], g.pszText[c]) << c;
    EXPECT_EQ(w.nCount, g.nCount);
    EXPECT_EQ(w.nMaxCount, g.nMaxCount);
    EXPECT_EQ(w.bVisible, g.bVisible);
    ASSERT_EQ(w.pJob == NULL, g.pJob == NULL);
    if (w.pJob != NULL) {
      EXPECT_STREQ(w.pJob->JOBCODE, g.pJob->JOBCODE);
    }
    ASSERT_EQ(w.cols.size(), g.cols.size());
    for (size_t k = 0; k < w.cols.size(); ++k) {
      EXPECT_EQ(w.cols[k].tmStart, g.cols[k].tmStart) << k;
      EXPECT_EQ(w.cols[k].nCount, g.cols[k].nCount) << k;
    }
  }
}

// Lots of three jobs each in the 48 hours from t0: every job on the subcontractor S1, the
// second also on a machine, the third on a second subcontractor (it counts twice).
void SubconLots(Plan& p, int nLots, QVGanttTime t0) {
  p.Resource("S1", "E");
  p.Resource("S2", "E");
  p.Resource("M1", "M");
  char szJob[48], szLot[16];
  for (int i = 1; i <= nLots; ++i) {
    snprintf(szLot, sizeof szLot, "L%d", i);
    for (int j = 1; j <= 3; ++j) {
      snprintf(szJob, sizeof szJob, "L%d:%d", i, j);
      p.Assign(szJob, szLot, 1, t0 + ((i * 7 + j * 5) % 48) * kHour + j * 60, "S1");
      if (j == 2) p.AssignAlso(szJob, "M1", "M");
      if (j == 3) p.AssignAlso(szJob, "S2");
    }
  }
}

}  // namespace

// The JOB table walked beside ASSIGNRESOURCE gives the rows the job index alone gives, whether
// the two tables keep one order (a job's assignments after each other), part in places (an
// edited plan) or not at all, with an assignment of an unknown job among them; a rebuild over a
// smaller plan in the same model leaves nothing of the larger one, and texts built twice are
// the texts built once.
TEST(EvalSubconModel, JobTableWalkGivesTheRowsOfTheIndex) {
  const QVGanttTime t0 = At(2024, 5, 15), t1 = At(2024, 5, 17);
  QVSubconColumns cols;
  cols.nSel[1] = 0;  // the code, the count
  QVSubconTexts texts;
  texts.strTotal = "総合計";
  const struct {
    const char* name;
    int order;  // 0 as made, 1 every 97th assignment moved to the end, 2 reversed
  } cases[] = {{"one order", 0}, {"parted in places", 1}, {"reversed", 2}};
  for (const auto& c : cases) {
    Plan p;
    SubconLots(p, 2500, t0);  // texts of more than one text block
    p.AssignAlso("X:1", "S1");
    if (c.order == 1) {
      std::vector<_assignresource> moved, kept;
      for (size_t i = 0; i < p.assign.size(); ++i) (i % 97 == 0 ? moved : kept).push_back(p.assign[i]);
      kept.insert(kept.end(), moved.begin(), moved.end());
      p.assign = kept;
    } else if (c.order == 2) {
      std::reverse(p.assign.begin(), p.assign.end());
    }
    CQSubconEvalModel want, got;
    const QVSubconSource index = p.SubconSrc();
    want.Build(index, t0, t1, kHour, ":");
    want.BuildTexts(index, cols, texts);
    const QVSubconSource table = p.SubconSrcWithJobTable();
    got.Build(table, t0, t1, kHour, ":");
    got.BuildTexts(table, cols, texts);
    ASSERT_TRUE(got.CheckInvariants()) << c.name;
    EXPECT_EQ(2500u + 1, got.RowCount()) << c.name;
    EXPECT_EQ(4 * 2500, got.Total()->nCount) << c.name;
    ExpectSameRows(want, got, c.name);
    got.BuildTexts(table, cols, texts);
    ASSERT_TRUE(got.CheckInvariants()) << c.name;
    ExpectSameRows(want, got, c.name);

    Plan small;
    SubconLots(small, 10, t0);
    CQSubconEvalModel fresh;
    const QVSubconSource s = small.SubconSrcWithJobTable();
    fresh.Build(s, t0, t1, kHour, "-");
    fresh.BuildTexts(s, cols, texts);
    got.Build(s, t0, t1, kHour, "-");
    got.BuildTexts(s, cols, texts);
    ASSERT_TRUE(got.CheckInvariants()) << c.name;
    ExpectSameRows(fresh, got, c.name);
    EXPECT_EQ(nullptr, got.Find("L11$00001")) << c.name;
  }
}

}  // namespace evalmodeltest
