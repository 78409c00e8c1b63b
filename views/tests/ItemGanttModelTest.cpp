// The item Gantt chart's model without a window: buckets, rows by two keys, the proportional
// split of a job's quantity, the weighting on resources of kind 'F', the lot conditions, the
// carried rounding of the shown texts and the CSV text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQBucketGanttView.h"
#include "CQItemGanttModel.h"
#include "ItemLoadFixture.h"
#include "QVViewTime.h"

using itemload::At;
using itemload::Plan;

namespace {

// Hour buckets over 2024-05-15 (a Wednesday).
QVItemGanttSettings HourDay() {
  // The end is one second before the next midnight, so the period stays inside the 24 hours of the
  // 15th. The CSV test moves the end the same way, to one second before 04:00, and gets exactly
  // the four columns 00:00 to 03:00. The two keys give rows by resource and job unless a test sets
  // others.
  QVItemGanttSettings s;
  s.tmDispStart = At(2024, 5, 15);
  s.tmDispEnd = At(2024, 5, 16) - 1;
  s.nLowUnit = QVGANTT_LOW_HOUR;
  s.nKey1 = QVITEM_KEY_RESOURCE;
  s.nKey2 = QVITEM_KEY_JOB;
  return s;
}

// Quantity of the only row in the bucket starting at hour h of the 15th.
double QtyAt(const CQItemGanttModel& m, size_t nRow, int h) {
  // The bounds hold one entry more than there are buckets, because the last one only closes the
  // last bucket. The loop therefore stops at k + 1 < size, and k can be passed on as a bucket
  // number.
  const std::vector<QVGanttTime>& b = m.Bounds();
  for (size_t k = 0; k + 1 < b.size(); ++k)
    if (b[k] == At(2024, 5, 15, h)) return m.Rows()[nRow]->Qty(static_cast<int>(k));
  // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
  // and the test goes on. The -1 matches none of the expected quantities.
  ADD_FAILURE() << "no bucket at " << h;
  return -1;
}

}  // namespace

TEST(ItemGanttModel, BucketStartsFollowUnitIntervalAndTimeOfDay) {
  struct Case {
    const char* what;
    QVGanttTime tmStart;
    int nUnit, nInt, nWeek;
    const char* pszSep;
    std::vector<QVGanttTime> starts;  // the first few
  };
  // The time of day moves every start. In the Monday case the period begins on Wednesday the 15th
  // at 10:00, so the first bucket opens that same day at 06:00, the next one five days later on
  // Monday the 20th, and from there the step is seven days. The time of day is read with ':' or
  // ';' between its parts or with nothing between them. In "250000" the hour 25 is out of range
  // and becomes 0, which gives midnight.
  const Case cases[] = {
      {"hour: the day's start plus minutes and seconds, not the hours", At(2024, 5, 15, 10, 30), QVGANTT_LOW_HOUR, 1, 0,
       "08:30:00", {At(2024, 5, 15, 0, 30), At(2024, 5, 15, 1, 30)}},
      {"day by two from the time of day", At(2024, 5, 15, 10), QVGANTT_LOW_DAY, 2, 0, "083000",
       {At(2024, 5, 15, 8, 30), At(2024, 5, 17, 8, 30), At(2024, 5, 19, 8, 30)}},
      {"week from Monday: the first bucket on the start's day", At(2024, 5, 15, 10), QVGANTT_LOW_WEEK, 1, 1, "06;00;00",
       {At(2024, 5, 15, 6), At(2024, 5, 20, 6), At(2024, 5, 27, 6)}},
      {"week from Sunday", At(2024, 5, 19), QVGANTT_LOW_WEEK, 1, 0, "", {At(2024, 5, 19), At(2024, 5, 26)}},
      {"month over the year's end", At(2024, 11, 15), QVGANTT_LOW_MONTH, 1, 0, "",
       {At(2024, 11, 15), At(2024, 12, 1), At(2025, 1, 1)}},
      {"minutes by 15; hours out of range count as 0", At(2024, 5, 15, 10), QVGANTT_LOW_MINUTE, 15, 0, "250000",
       {At(2024, 5, 15), At(2024, 5, 15, 0, 15)}},
      {"too short a time of day is midnight", At(2024, 5, 15, 10), QVGANTT_LOW_DAY, 1, 0, "0830", {At(2024, 5, 15)}},
  };
  for (const Case& c : cases) {
    QVItemGanttSettings s;
    s.tmDispStart = c.tmStart;
    // One far end serves every case: the month case needs it to get past the new year, and the
    // finer units just produce more buckets than are compared.
    s.tmDispEnd = At(2025, 2, 1);
    s.nLowUnit = c.nUnit;
    s.nLowInt = c.nInt;
    s.nWeekStart = c.nWeek;
    s.strDateSep = c.pszSep;
    std::vector<QVGanttTime> b;
    CQItemGanttModel::MakeBuckets(s, b);
    // Only the first starts are compared, so more buckets are fine. Fewer must stop the test here,
    // because the loop below indexes b by the expected list.
    ASSERT_GE(b.size(), c.starts.size()) << c.what;
    for (size_t i = 0; i < c.starts.size(); ++i) EXPECT_EQ(b[i], c.starts[i]) << c.what << " bucket " << i;
  }
}

TEST(ItemGanttModel, WeeklyBucketsAfterTheFirstStartOnMondays) {
  QVItemGanttSettings s;
  s.tmDispStart = At(2024, 5, 15, 10);
  s.tmDispEnd = At(2024, 8, 1);
  s.nLowUnit = QVGANTT_LOW_WEEK;
  s.nWeekStart = 1;
  s.strDateSep = "073000";
  std::vector<QVGanttTime> b;
  CQItemGanttModel::MakeBuckets(s, b);
  // Without this check an empty or very short list would let the loop below pass without testing
  // anything.
  ASSERT_GT(b.size(), 5u);
  // Index 0 is left out because the first bucket opens on the period's own day, a Wednesday. Every
  // later entry is checked, the last one included, so none may be cut off at the period's end on 1
  // August, a Thursday.
  for (size_t i = 1; i < b.size(); ++i) {
    struct tm v;
    __time64_t t = b[i];
    ASSERT_EQ(_localtime64_s(&v, &t), 0);
    EXPECT_EQ(v.tm_wday, 1) << i;
    EXPECT_EQ(v.tm_hour * 60 + v.tm_min, 7 * 60 + 30) << i;
  }
}

TEST(ItemGanttModel, SharesOfAJobFollowItsOverlapWithEachBucket) {
  struct Case {
    const char* what;
    int nProduct;
    QVGanttTime t0, t1;
    std::vector<std::pair<int, double>> expect;  // hour -> quantity
  };
  // With a job time the share is quantity × overlap / job time. For 10 pieces in 3600 s, 30
  // minutes in each of two hours give 5 and 5. The sum is not capped at the job's quantity: 1800 s
  // of job time spread over 90 minutes gives 20 + 10 = 30. With time 0 the interval's own length
  // divides instead, so 1800 of 7200 s give 2.5. An interval without length at 09:00 belongs to
  // the bucket that starts there, not to the one that ends there.
  const Case cases[] = {
      {"half in one bucket, half in the next", 3600, At(2024, 5, 15, 8, 30), At(2024, 5, 15, 9, 30), {{8, 5}, {9, 5}}},
      {"the whole time inside one bucket adds exactly the quantity", 1800, At(2024, 5, 15, 8, 10),
       At(2024, 5, 15, 8, 40), {{8, 10}, {9, 0}}},
      {"a longer interval than the job's time adds by its time", 1800, At(2024, 5, 15, 8), At(2024, 5, 15, 9, 30),
       {{8, 20}, {9, 10}}},
      {"time 0 over two hours: shares by the interval's own length", 0, At(2024, 5, 15, 8, 30),
       At(2024, 5, 15, 10, 30), {{8, 2.5}, {9, 5}, {10, 2.5}}},
      {"time 0 and no length: the quantity once, in the bucket holding it", 0, At(2024, 5, 15, 9),
       At(2024, 5, 15, 9), {{8, 0}, {9, 10}, {10, 0}}},
      {"an interval outside the period adds nothing", 3600, At(2024, 5, 14, 8), At(2024, 5, 14, 9), {}},
  };
  for (const Case& c : cases) {
    Plan p;
    p.Res("R1");
    // The last two arguments are the job's quantity, always 10 here, and its production time in
    // seconds.
    p.Job("J1", "L1", "I1", 10, c.nProduct);
    p.Span("M", "R1", "J1", c.t0, c.t1);
    CQItemGanttModel m;
    m.Build(p.Src(), HourDay());
    EXPECT_TRUE(m.CheckInvariants()) << c.what;
    // A job that meets no bucket must not leave an empty row behind, so an empty expectation means
    // no row at all.
    if (c.expect.empty()) {
      EXPECT_TRUE(m.Rows().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(m.Rows().size(), 1u) << c.what;
    for (const auto& e : c.expect) EXPECT_NEAR(QtyAt(m, 0, e.first), e.second, 1e-9) << c.what << " hour " << e.first;
    // The row keeps the buckets the job meets, none of the day's others.
    size_t nMet = 0;
    // Hours expected at 0 are buckets the job does not meet. For {8, 10} and {9, 0} the row must
    // hold one cell, while QtyAt still reads 0 for hour 9, where there is no cell.
    for (const auto& e : c.expect) nMet += e.second != 0 ? 1 : 0;
    EXPECT_EQ(m.Rows()[0]->cells.size(), nMet) << c.what;
  }
}

TEST(ItemGanttModel, PairsCountOnlyFromAStartToAnEndOrInterruption) {
  Plan p;
  p.Res("R1");
  // 12 pieces in 10800 s are 4 per hour. The three hours worked, 08-09 and 10-12, therefore add up
  // to the whole quantity again.
  p.Job("J1", "L1", "I1", 12, 10800);
  // Start, interruption, resume, end: two pairs (08-09 and 10-12); the 09-10 gap adds nothing.
  p.Rec("M", "S", "R1", "J1", At(2024, 5, 15, 8));
  // The second argument is the kind of record: S starts, U interrupts, R resumes and E ends. Both
  // S and R open an interval, and both U and E close one.
  p.Rec("M", "U", "R1", "J1", At(2024, 5, 15, 9));
  p.Rec("M", "R", "R1", "J1", At(2024, 5, 15, 10));
  p.Rec("M", "E", "R1", "J1", At(2024, 5, 15, 12));
  // A start followed by another start counts nothing; a job not in the index is skipped.
  p.Job("J2", "L1", "I1", 5, 3600);
  p.Rec("M", "S", "R1", "J2", At(2024, 5, 15, 8));
  p.Rec("M", "S", "R1", "J2", At(2024, 5, 15, 9));
  p.Rec("M", "S", "R1", "NOJOB", At(2024, 5, 15, 8));
  p.Rec("M", "E", "R1", "NOJOB", At(2024, 5, 15, 9));
  CQItemGanttModel m;
  m.Build(p.Src(), HourDay());
  ASSERT_TRUE(m.CheckInvariants());
  // The second key is the job, so J2 or NOJOB would show up as a row of its own if any of their
  // records counted.
  ASSERT_EQ(m.Rows().size(), 1u);
  EXPECT_NEAR(QtyAt(m, 0, 8), 4, 1e-9);
  EXPECT_NEAR(QtyAt(m, 0, 9), 0, 1e-9);
  EXPECT_NEAR(QtyAt(m, 0, 10), 4, 1e-9);
  EXPECT_NEAR(QtyAt(m, 0, 11), 4, 1e-9);
  EXPECT_NEAR(m.Rows()[0]->dTotal, 12, 1e-9);
}

TEST(ItemGanttModel, AnFResourceSplitsByItsWeighting) {
  Plan p;
  p.Res("FA", "F");
  p.Res("FB", "F");
  // By plain time each of the two hours would get 12 × 3600 / 7200 = 6. The expected 8 and 4 can
  // only come from the weighting.
  p.Job("J1", "L1", "I1", 12, 7200);
  // 1 hour at 2 units on FA, then 1 hour at 1 unit on FB: weights 2/3 and 1/3.
  p.Span("M", "FA", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9), 2);
  p.Span("M", "FB", "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 10), 1);
  CQItemGanttModel m;
  m.Build(p.Src(), HourDay());
  ASSERT_TRUE(m.CheckInvariants());
  // The sum is seconds × units over the job's intervals, held as a negative number: -(3600 × 2 +
  // 3600 × 1) = -10800. The shares are then 12 × 7200 / 10800 = 8 and 12 × 3600 / 10800 = 4.
  EXPECT_DOUBLE_EQ(m.WeightSum("J1"), -10800.0);
  // Although the first key is the resource, the hour on FB goes into the row of FA. A job is not
  // split over several rows.
  ASSERT_EQ(m.Rows().size(), 1u);
  EXPECT_EQ(m.Rows()[0]->strRes, "FA");  // the job's first record makes its row
  EXPECT_NEAR(QtyAt(m, 0, 8), 8, 1e-9);
  EXPECT_NEAR(QtyAt(m, 0, 9), 4, 1e-9);

  // A weighting sum of 0 (no resource quantity) counts as none: the job's time shares.
  Plan z;
  z.Res("FZ", "F");
  z.Job("J1", "L1", "I1", 12, 7200);
  // 3600 s × 0 units weighs 0, which cannot serve as a divisor. The split by job time gives 12 ×
  // 3600 / 7200 = 6.
  z.Span("M", "FZ", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9), 0);
  CQItemGanttModel mz;
  mz.Build(z.Src(), HourDay());
  ASSERT_TRUE(mz.CheckInvariants());
  ASSERT_EQ(mz.Rows().size(), 1u);
  EXPECT_NEAR(QtyAt(mz, 0, 8), 6, 1e-9);
}

TEST(ItemGanttModel, KeysGroupRowsAndAnEmptyFirstKeyLeavesNone) {
  Plan p;
  p.Res("R1", "M", "G1");
  p.Res("R2", "M", "G1");
  p.Item("IA", "GA");
  p.Item("IB", "GA");
  p.Lot("LA", "IA");
  p.Lot("LB", "IB");
  p.Job("J1", "LA", "IA", 10, 3600);
  p.Job("J2", "LA", "IA", 20, 3600);
  p.Job("J3", "LB", "IB", 30, 3600);
  p.Span("M", "R1", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  p.Span("M", "R2", "J2", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  p.Span("M", "R2", "J3", At(2024, 5, 15, 10), At(2024, 5, 15, 11));
  struct Case {
    const char* what;
    int k1, k2;
    std::vector<std::pair<std::string, double>> rows;  // key 1 and total, in order
  };
  // The keys are given as numbers: 1 resource, 2 resource group, 3 item, 4 item group, 5 lot, 6
  // lot number, 7 job. Jobs share a row only if both keys are equal. With resource and item, J2
  // and J3 both run on R2 but make different items, so R2 appears twice, with 20 and 30. With item
  // and item, J1 and J2 merge into IA with 10 + 20 = 30.
  const Case cases[] = {
      {"item and item: one row per item", 3, 3, {{"IA", 30}, {"IB", 30}}},
      {"resource and item", 1, 3, {{"R1", 10}, {"R2", 20}, {"R2", 30}}},
      {"resource group and item group: all in one", 2, 4, {{"G1", 60}}},
      {"lot and lot number", 5, 6, {{"LA", 30}, {"LB", 30}}},
      {"job", 7, 7, {{"J1", 10}, {"J2", 20}, {"J3", 30}}},
      {"column 1 at 0: no row", 0, 3, {}},
      {"column 1 above 7: no row", 8, 3, {}},
  };
  for (const Case& c : cases) {
    QVItemGanttSettings s = HourDay();
    s.nKey1 = c.k1;
    s.nKey2 = c.k2;
    CQItemGanttModel m;
    m.Build(p.Src(), s);
    EXPECT_TRUE(m.CheckInvariants()) << c.what;
    // This must be fatal, because the loop below reads the rows by the index of the expected list.
    ASSERT_EQ(m.Rows().size(), c.rows.size()) << c.what;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(std::string(m.Rows()[i]->strKey1), c.rows[i].first) << c.what;
      EXPECT_NEAR(m.Rows()[i]->dTotal, c.rows[i].second, 1e-9) << c.what;
    }
  }
  QVItemGanttSettings s = HourDay();
  s.nKey1 = 5;
  s.nKey2 = 6;
  CQItemGanttModel m;
  m.Build(p.Src(), s);
  ASSERT_EQ(m.Rows().size(), 2u);
  // The lot number key is a text of its own, the lot code followed by a colon and a number, so it
  // differs from the lot key beside it.
  EXPECT_EQ(m.Rows()[0]->strKey2, "LA:001");
}

TEST(ItemGanttModel, LotConditionsFilterTheJobs) {
  Plan p;
  p.Res("R1");
  p.Lot("LA1", "IA", At(2024, 5, 20));
  p.Lot("LA2", "IA", At(2024, 6, 20));
  p.Lot("LB1", "IB", At(2024, 5, 20));
  p.Lot("LN1", "IA", At(2024, 5, 20), true);   // no order
  p.Lot("LD1", "IA", At(2024, 5, 20), false, "N");  // not enabled
  // The order of this list fixes the job names used in the cases: J1 is LA1, J2 is LA2, J3 is LB1,
  // J4 is LN1 and J5 is LD1.
  const char* lots[] = {"LA1", "LA2", "LB1", "LN1", "LD1"};
  int n = 0;
  for (const char* l : lots) {
    CString job;
    job.Format("J%d", ++n);
    // Every job is given item IA, even the one of lot LB1, whose order is for IB. The item filter
    // must drop J3 all the same, which shows that it looks at the order's item and not at the
    // job's.
    p.Job(job, l, "IA", 1, 3600);
    p.Span("M", "R1", job, At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  }
  struct Case {
    const char* what;
    BOOL bRange;
    const char* item;
    const char* lot;
    std::vector<std::string> jobs;
  };
  // The conditions differ in what they demand of a lot. J5, whose lot is not enabled, passes only
  // when no condition is set. J4, whose lot has no order, passes the due date range but not the
  // item filter. In a pattern % may also stand for nothing, so "I%A" matches IA.
  const Case cases[] = {
      {"no condition: every job", FALSE, "", "", {"J1", "J2", "J3", "J4", "J5"}},
      {"lot filter alone", FALSE, "", "LA%", {"J1", "J2"}},
      {"item filter: enabled lots whose order's item matches; a lot without an order fails", FALSE, "I%A", "",
       {"J1", "J2"}},
      {"item range on the due date", TRUE, "", "", {"J1", "J3", "J4"}},
      {"range and item", TRUE, "IA", "", {"J1"}},
  };
  for (const Case& c : cases) {
    QVItemGanttSettings s = HourDay();
    // With the job as both keys each job gets its own row, and the first key of the rows lists
    // exactly the jobs that passed, in order.
    s.nKey1 = s.nKey2 = QVITEM_KEY_JOB;
    s.bItemRange = c.bRange;
    // The range is filled in for every case, but only bItemRange switches it on. J2, due on 20
    // June, must still appear where the flag is FALSE.
    s.tmRangeStart = At(2024, 5, 1);
    s.tmRangeEnd = At(2024, 5, 31);
    s.strItemFilter = c.item;
    s.strLotFilter = c.lot;
    CQItemGanttModel m;
    m.Build(p.Src(), s);
    EXPECT_TRUE(m.CheckInvariants()) << c.what;
    std::vector<std::string> got;
    for (const auto& r : m.Rows()) got.push_back(std::string(r->strKey1));
    EXPECT_EQ(got, c.jobs) << c.what;
  }
}

TEST(ItemGanttModel, CarriedRoundingKeepsTheRowSum) {
  struct Case {
    const char* what;
    std::vector<double> q;
    int nFact;
    bool bSkip;
    std::vector<std::string> texts;
  };
  // Each value is rounded together with what the earlier roundings left over. For 0.34, 0.33,
  // 0.33: 0.34 shows 0 and carries 0.34; 0.67 shows 1 and carries -0.33; the last comes to 0 and
  // shows 0. The texts add up to 1, as the values do, where rounding each alone would show 0 three
  // times. A zero that is passed over gets an empty text and leaves the carry as it is.
  const Case cases[] = {
      {"0.34, 0.33, 0.33 without decimals", {0.34, 0.33, 0.33}, 0, false, {"0", "1", "0"}},
      {"0.6 three times", {0.6, 0.6, 0.6}, 0, false, {"1", "0", "1"}},
      {"one decimal", {0.25, 0.25, 0.25, 0.25}, 1, false, {"0.3", "0.2", "0.3", "0.2"}},
      {"zeros passed over keep the carry", {0.34, 0, 0.33, 0.33}, 0, true, {"0", "", "1", "0"}},
      {"zeros not passed over", {0.34, 0, 0.33}, 0, false, {"0", "0", "1"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> t;
    CQItemGanttModel::CarryTexts(c.q.data(), static_cast<int>(c.q.size()), c.nFact, c.bSkip, t);
    ASSERT_EQ(t.size(), c.texts.size()) << c.what;
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(std::string(t[i]), c.texts[i]) << c.what << " " << i;
  }
}

TEST(ItemGanttModel, DrawnTextNarrowCellsAndHiddenZeros) {
  struct Case {
    const char* what;
    const char* text;
    int nTextW, nCellW, nHashW;
    bool bHideZero;
    const char* expect;
  };
  // The number of # leaves a few pixels of the cell free: 40 pixels take five of 7 pixels, but 30
  // take only three, although four would need 28, and 8 take none. The width is decided before the
  // zero is hidden, so a zero that is too wide appears as # even with bHideZero set.
  const Case cases[] = {
      {"fits", "12.5", 28, 40, 7, false, "12.5"},
      {"too wide: as many # as fit", "12345.5", 49, 40, 7, false, "#####"},
      {"nothing fits", "12345.5", 49, 8, 7, false, ""},
      {"a zero hidden", "0.0", 21, 40, 7, true, ""},
      {"a zero shown", "0.0", 21, 40, 7, false, "0.0"},
      {"a hidden zero too wide still shows #", "0.000000", 56, 30, 7, true, "###"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(CQItemGanttModel::DrawnText(c.text, c.nTextW, c.nCellW, c.nHashW, c.bHideZero)), c.expect)
        << c.what;
}

TEST(ItemGanttModel, PrintWidthDividesByAtLeastOneColumn) {
  struct Case {
    const char* what;
    int nPageW, nTextW, nTimeW, nNarrow, nOthers, nWidth, expect;
  };
  // The width changes only if the texts and the time columns together exceed the page. The second
  // case gives 654 / 20 = 32 in whole pixels. In the last one 54 / 100 would be 0, so the lower
  // limit of 2 applies. With no other columns there is nothing to share among, and the width must
  // come back before the division.
  const Case cases[] = {
      {"fits: unchanged", 1000, 300, 600, 0, 10, 60, 60},
      {"shared among the other columns", 1000, 300, 1200, 0, 20, 60, (1000 - 45 - 300 - 1) / 20},
      {"narrow columns keep 2 pixels each", 1000, 300, 1210, 5, 20, 60, (1000 - 10 - 45 - 300 - 1) / 20},
      {"every column narrow: unchanged, no division by 0", 100, 300, 40, 20, 0, 60, 60},
      {"at least 2", 400, 300, 2000, 0, 100, 60, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQBucketGanttView::FitPrintColumnWidth(c.nPageW, c.nTextW, c.nTimeW, c.nNarrow, c.nOthers, c.nWidth),
              c.expect)
        << c.what;
}

TEST(ItemGanttModel, TextsColoursFilterAndSort) {
  Plan p;
  p.Res("R1", "M", "G1", "", RGB(1, 2, 3));
  p.Res("R2", "M", "G2", "", 0);
  // The resource, the item and the order each get a different colour, so that the checks below can
  // tell which one a row took its colour from.
  p.Item("IA", "GA", RGB(9, 9, 9));
  p.Lot("LA", "IA", 0, false, "Y", RGB(7, 7, 7));
  p.Job("J1", "LA", "IA", 10, 3600);
  p.Job("J2", "LA", "IA", 2.5, 3600);
  p.Span("M", "R1", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  p.Span("M", "R2", "J2", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  QVItemGanttSettings s = HourDay();
  s.nKey1 = QVITEM_KEY_RESOURCE;
  s.nKey2 = QVITEM_KEY_ITEM;
  CQItemGanttModel m;
  m.Build(p.Src(), s);
  QVItemGanttColumns cols;
  cols.nSel[0] = 1;
  cols.nSel[1] = 3;
  // Selection 71 shows the row's total quantity, written with nFact decimals: 2.5 becomes "2.50".
  cols.nSel[2] = 71;
  cols.nFact = 2;
  m.FillTexts(p.Src(), cols);
  ASSERT_EQ(m.Rows().size(), 2u);
  EXPECT_EQ(m.Rows()[0]->strText[2], "10.00");
  EXPECT_EQ(m.Rows()[1]->strText[2], "2.50");
  // Above 71 the column's own format goes through the field conversion.
  cols.nSel[3] = 72;
  cols.strFormat[3] = "[%RCD]";
  m.FillTexts(p.Src(), cols);
  EXPECT_EQ(m.Rows()[0]->strText[3], "[R1]");
  cols.nSel[3] = 0;
  EXPECT_EQ(m.Rows()[0]->crColor, RGB(1, 2, 3));
  EXPECT_EQ(m.Rows()[1]->crColor, 0u);  // a resource without a colour
  // The 2 in the third place sorts by the third column's text from high to low. The texts are
  // compared character by character, so '2' ranks above '1' and R2 comes first.
  const int desc[5] = {0, 0, 2, 0, 0};
  m.Sort(desc);
  EXPECT_EQ(m.Rows()[0]->strRes, "R2");  // "2.50" > "10.00" as text
  // A search text does not act until FillTexts runs again. It then marks the rows through
  // bVisible, so whoever draws or counts rows has to look at that flag.
  cols.strFind[0] = "R1";
  m.FillTexts(p.Src(), cols);
  int nVisible = 0;
  for (const auto& r : m.Rows()) nVisible += r->bVisible ? 1 : 0;
  EXPECT_EQ(nVisible, 1);
  EXPECT_TRUE(m.CheckInvariants());
  // Colour by the item for item keys, by the order for lot keys.
  cols.strFind[0].Empty();
  // The colour follows the first selected column, not the key the rows were built with: the keys
  // are still resource and item here. After the sort the first row is that of R2, but both rows
  // share item IA and lot LA, so the expected colours do not depend on the order.
  cols.nSel[0] = 3;
  m.FillTexts(p.Src(), cols);
  EXPECT_EQ(m.Rows()[0]->crColor, RGB(9, 9, 9));
  cols.nSel[0] = 5;
  m.FillTexts(p.Src(), cols);
  EXPECT_EQ(m.Rows()[0]->crColor, RGB(7, 7, 7));
}

TEST(ItemGanttModel, CsvTextCarriesTheRoundingAndEndsLinesWithCrLf) {
  Plan p;
  p.Res("R1");
  p.Job("J1", "L1", "I1", 0.34, 3600);
  p.Job("J2", "L1", "I1", 0.33, 3600);
  p.Job("J3", "L1", "I1", 0.33, 3600);
  p.Span("M", "R1", "J1", At(2024, 5, 15, 0), At(2024, 5, 15, 1));
  p.Span("M", "R1", "J2", At(2024, 5, 15, 1), At(2024, 5, 15, 2));
  p.Span("M", "R1", "J3", At(2024, 5, 15, 2), At(2024, 5, 15, 3));
  QVItemGanttSettings s = HourDay();
  s.tmDispEnd = At(2024, 5, 15, 4) - 1;
  // With the item as second key the three jobs fall into one row. This is needed for the test,
  // since the rounding is carried along a row from bucket to bucket.
  s.nKey2 = QVITEM_KEY_ITEM;
  CQItemGanttModel m;
  m.Build(p.Src(), s);
  QVItemGanttColumns cols;
  cols.nFact = 0;
  m.FillTexts(p.Src(), cols);
  const CString titles[5] = {"資源ｺｰﾄﾞ", "品目ｺｰﾄﾞ", "", "", ""};
  const int sel[5] = {1, 3, 0, 0, 0};
  // Columns whose selection is 0 are left out of both the heading and the rows. The fourth hour
  // holds nothing, and with ' ' as the last argument its field stays empty. The comma before it is
  // still written, so that the row has as many fields as the heading.
  EXPECT_EQ(std::string(m.CsvText("製造数量集計データ", titles, sel, 0, ' ')),
            "製造数量集計データ\r\n資源ｺｰﾄﾞ,品目ｺｰﾄﾞ,2024/05/15 00:00,2024/05/15 01:00,2024/05/15 02:00,"
            "2024/05/15 03:00\r\nR1,I1,0,1,0,\r\n");
  // With '1' as the last argument the empty hour is written as 0 instead of an empty field.
  const std::string strAll = std::string(m.CsvText("t", titles, sel, 0, '1'));
  EXPECT_EQ(strAll.substr(strAll.rfind("\r\nR1") + 2), "R1,I1,0,1,0,0\r\n");
}

// A code or title holding a comma or a double quote is one quoted field, so that the file
// reads back as the columns it was written with; the others stand as they are.
TEST(ItemGanttModel, CsvTextQuotesOnlyWhatNeedsIt) {
  Plan p;
  // The code holds both a comma and double quotes. In the file the whole field is quoted and each
  // inner quote doubled, so R,"1" becomes "R,""1""". The same code must be used in the record
  // below, or the job would not find its resource.
  p.Res("R,\"1\"");
  p.Job("J1", "L1", "I1", 2, 3600);
  p.Span("M", "R,\"1\"", "J1", At(2024, 5, 15, 0), At(2024, 5, 15, 1));
  QVItemGanttSettings s = HourDay();
  s.tmDispEnd = At(2024, 5, 15, 1) - 1;
  s.nKey2 = QVITEM_KEY_ITEM;
  CQItemGanttModel m;
  m.Build(p.Src(), s);
  QVItemGanttColumns cols;
  cols.nFact = 0;
  m.FillTexts(p.Src(), cols);
  const CString titles[5] = {"資源,ｺｰﾄﾞ", "品目ｺｰﾄﾞ", "", "", ""};
  const int sel[5] = {1, 3, 0, 0, 0};
  EXPECT_EQ(std::string(m.CsvText("製造, 数量", titles, sel, 0, ' ')),
            "\"製造, 数量\"\r\n\"資源,ｺｰﾄﾞ\",品目ｺｰﾄﾞ,2024/05/15 00:00\r\n\"R,\"\"1\"\"\",I1,2\r\n");
}

TEST(ViewTime, StepsAndGroupCodes) {
  // The step goes to the first of the next month and keeps the time of day. From 31 December 23:30
  // it is one day, 86400 s, and crosses the year's end.
  EXPECT_EQ(QVSecondsToNextMonth(At(2024, 12, 31, 23, 30)), At(2025, 1, 1, 23, 30) - At(2024, 12, 31, 23, 30));
  EXPECT_EQ(QVSecondsToNextMonth(At(2024, 1, 31, 8)), At(2024, 2, 1, 8) - At(2024, 1, 31, 8));
  struct Case {
    QVGanttTime t;
    int nStart, nDays;
  };
  // 2024-05-19 is a Sunday.
  const Case cases[] = {{At(2024, 5, 19), 0, 7}, {At(2024, 5, 19), 1, 1}, {At(2024, 5, 20), 1, 7},
                        {At(2024, 5, 25), 0, 1}, {At(2024, 5, 19), 6, 6}, {At(2024, 5, 22), 3, 7}};
  for (const Case& c : cases) EXPECT_EQ(QVDaysToNextWeekStart(c.t, c.nStart), c.nDays) << c.nStart;
  Plan p;
  p.Item("IA", "GA");
  EXPECT_EQ(QVGetItemGroupCode(&p.mItems, "IA"), "GA");
  // An unknown item and a missing table both give an empty code, so a caller cannot tell the two
  // apart by the result.
  EXPECT_EQ(QVGetItemGroupCode(&p.mItems, "IX"), "");
  EXPECT_EQ(QVGetItemGroupCode(NULL, "IA"), "");
}
