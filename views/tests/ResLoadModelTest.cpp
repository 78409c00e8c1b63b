// The load graph's model without a window: buckets, working capacity and loads per bucket,
// grouping, the bars' ratios and colours, the value texts, the page fitting and the CSV text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQResLoadModel.h"
#include "ItemLoadFixture.h"

using itemload::At;
using itemload::Plan;

namespace {

// One 24-hour bucket on 2024-05-15.
QVResLoadSettings OneDay() {
  QVResLoadSettings s;
  s.tmDispStart = At(2024, 5, 15);
  // The end is the last second shown, so one day ends at 23:59:59. The tests that need a second
  // bucket move it to the 17th less one second.
  s.tmDispEnd = At(2024, 5, 16) - 1;
  // Size code 7 means 24 hours; the bucket test below also uses 1 for an hour, 5 for 8 hours, 8
  // for a week and 9 for a month.
  s.nIntTime = 7;
  return s;
}

// R1 works 08:00-16:00 at quantity 1; J1 occupies it 09:00-13:00 (production).
void EightHoursFourLoaded(Plan& p) {
  p.Res("R1");
  p.Job("J1", "L1", "I1", 1, 14400);
  // Kind "W" is working time and names no job; kind "M" is production and names the job that
  // occupies the resource.
  p.Span("W", "R1", "", At(2024, 5, 15, 8), At(2024, 5, 15, 16));
  p.Span("M", "R1", "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 13));
}

}  // namespace

// MakeBuckets needs settings but no plan. Sizes up to a day count from the separator time, so a
// display from 10:30 with an empty separator still starts its hours at 00:00. Weeks and months
// begin on the display's own day with a shortened first bucket: Wednesday the 15th runs to Monday
// the 20th.
TEST(ResLoadModel, BucketsBySizeFromTheTimeOfDay) {
  struct Case {
    const char* what;
    QVGanttTime tmStart;
    int nSize, nWeek;
    const char* sep;
    // The leading bucket starts, not the whole list: the display runs to March 2025 and yields
    // many more.
    std::vector<QVGanttTime> starts;
  };
  const Case cases[] = {
      {"1 hour", At(2024, 5, 15, 10, 30), 1, 0, "", {At(2024, 5, 15), At(2024, 5, 15, 1)}},
      {"8 hours from 06:00, the display starting after it", At(2024, 5, 15, 10), 5, 0, "060000",
       {At(2024, 5, 15, 6), At(2024, 5, 15, 14)}},
      {"24 hours from 06:00, the display starting before it: a day earlier", At(2024, 5, 15, 5), 7, 0, "060000",
       {At(2024, 5, 14, 6), At(2024, 5, 15, 6)}},
      {"week from Monday", At(2024, 5, 15), 8, 1, "", {At(2024, 5, 15), At(2024, 5, 20), At(2024, 5, 27)}},
      {"month", At(2024, 12, 10), 9, 0, "", {At(2024, 12, 10), At(2025, 1, 1), At(2025, 2, 1)}},
      {"other sizes count as 1 hour", At(2024, 5, 15), 42, 0, "", {At(2024, 5, 15), At(2024, 5, 15, 1)}},
  };
  for (const Case& c : cases) {
    QVResLoadSettings s;
    s.tmDispStart = c.tmStart;
    s.tmDispEnd = At(2025, 3, 1);
    s.nIntTime = c.nSize;
    s.nWeekStart = c.nWeek;
    s.strDateSep = c.sep;
    std::vector<QVGanttTime> b;
    CQResLoadModel::MakeBuckets(s, b);
    // Stops the test before the loop could index past a list that came out too short.
    ASSERT_GE(b.size(), c.starts.size()) << c.what;
    for (size_t i = 0; i < c.starts.size(); ++i) EXPECT_EQ(b[i], c.starts[i]) << c.what << " " << i;
  }
}

TEST(ResLoadModel, CapacityAndLoadOfABucket) {
  Plan p;
  EightHoursFourLoaded(p);
  CQResLoadModel m;
  m.Build(p.Src(), OneDay());
  ASSERT_TRUE(m.CheckInvariants());
  // The row and bucket counts are asserted because the lines after them index row 0 and bucket 0.
  ASSERT_EQ(m.Rows().size(), 1u);
  ASSERT_EQ(m.BucketCount(), 1);
  const QVLoadBucket& b = m.Rows()[0]->b[0];
  // nWork is plain seconds, while dWork is seconds times quantity. They agree here because the
  // quantity is 1; the walk test below separates them.
  EXPECT_EQ(b.nWork, 8 * 3600);
  EXPECT_DOUBLE_EQ(b.dWork, 8 * 3600.0);
  EXPECT_DOUBLE_EQ(b.dFull, 24 * 3600.0);
  EXPECT_DOUBLE_EQ(b.dProd, 4 * 3600.0);
  // The total is set-up plus production. This plan has no set-up, so it equals the production
  // figure.
  EXPECT_DOUBLE_EQ(b.dTotal, 4 * 3600.0);

  // Bars: capacity 8/24 by the full bucket, production 4/24, load half of the capacity.
  struct Case {
    const char* what;
    int nThU, nThL;
    COLORREF crProd;
  };
  const QVLoadDrawSettings d0;
  // The thresholds are compared with load over working capacity, 4 of 8 hours or 50 per cent, not
  // with the 4/24 that gives the bar its height. So 50 lies between 40 and 100 for the middle
  // colour, and above 30 for the upper one.
  const Case cases[] = {
      {"both thresholds 100: below the lower one", 100, 100, d0.crL},
      {"lower threshold 40: the production colour", 100, 40, d0.crM},
      {"upper threshold 30: above it", 30, 10, d0.crH},
      {"a lower threshold below 0 is 0", 100, -20, d0.crM},
      {"an upper threshold of 0 or less is 100 per cent", 0, 40, d0.crM},
      {"an upper threshold of 0 or less is 100 per cent, below the lower one", -5, 60, d0.crL},
  };
  for (const Case& c : cases) {
    QVLoadDrawSettings d;
    d.nThresholdU = c.nThU;
    d.nThresholdL = c.nThL;
    // Thresholds, colours and scale act here and not in Build, so one built model serves all these
    // cases.
    const QVLoadBars bars = CQResLoadModel::BucketBars(*m.Rows()[0], b, d);
    EXPECT_TRUE(bars.bShow) << c.what;
    EXPECT_DOUBLE_EQ(bars.c, 8.0 / 24) << c.what;
    EXPECT_DOUBLE_EQ(bars.p, 4.0 / 24) << c.what;
    EXPECT_DOUBLE_EQ(bars.t, 4.0 / 24) << c.what;
    EXPECT_EQ(bars.crProd, c.crProd) << c.what;
  }
  // Scaled by the working capacity the capacity bar is full.
  QVLoadDrawSettings dw;
  // Scale 0 divides by the 8 working hours instead of the 24 of the bucket: 8/8 = 1 for capacity
  // and 4/8 = 0.5 for production.
  dw.nVScale = 0;
  EXPECT_DOUBLE_EQ(CQResLoadModel::BucketBars(*m.Rows()[0], b, dw).c, 1.0);
  EXPECT_DOUBLE_EQ(CQResLoadModel::BucketBars(*m.Rows()[0], b, dw).p, 0.5);
}

TEST(ResLoadModel, ABucketWithoutWorkingTimeShowsNothing) {
  Plan p;
  EightHoursFourLoaded(p);
  QVResLoadSettings s = OneDay();
  s.tmDispEnd = At(2024, 5, 17) - 1;  // the 16th has no working time
  CQResLoadModel m;
  m.Build(p.Src(), s);
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(m.BucketCount(), 2);
  // The idle day keeps its place in the row's bucket list, so indexes stay in step with the
  // buckets. With zero capacity there is no load rate to colour, and bShow tells the caller to
  // draw nothing.
  EXPECT_FALSE(CQResLoadModel::BucketBars(*m.Rows()[0], m.Rows()[0]->b[1], QVLoadDrawSettings()).bShow);
  EXPECT_TRUE(CQResLoadModel::BucketBars(*m.Rows()[0], m.Rows()[0]->b[0], QVLoadDrawSettings()).bShow);
}

TEST(ResLoadModel, SetUpCountsInTheTotalOnlyUnlessAsked) {
  Plan p;
  p.Res("R1");
  p.Job("J1", "L1", "I1", 1, 3600);
  p.Span("W", "R1", "", At(2024, 5, 15, 8), At(2024, 5, 15, 16));
  p.Span("T", "R1", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9));  // set-up
  // The trailing 2 is the quantity: two hours count as 2 * 7200 = 14400 in the weighted sums but
  // as 7200 in the plain seconds.
  p.Span("M", "R1", "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 11), 2);
  for (int nDant : {0, 1}) {
    QVResLoadSettings s = OneDay();
    // This setting takes effect in Build, so the model is built anew for both values.
    s.nDantMin = nDant;
    CQResLoadModel m;
    m.Build(p.Src(), s);
    ASSERT_TRUE(m.CheckInvariants());
    const QVLoadBucket& b = m.Rows()[0]->b[0];
    EXPECT_DOUBLE_EQ(b.dTotal, 3600.0 + 2 * 7200.0) << nDant;
    // The total is 3600 + 14400 = 18000 either way; the setting decides whether the 3600 of set-up
    // also enter production, giving 18000 or 14400.
    EXPECT_DOUBLE_EQ(b.dProd, nDant == 1 ? 3600.0 + 2 * 7200.0 : 2 * 7200.0) << nDant;
    EXPECT_EQ(b.nProd, nDant == 1 ? 3 * 3600 : 2 * 3600) << nDant;
  }
}

TEST(ResLoadModel, WalksCountFromStartsToEndsAndInterruptions) {
  Plan p;
  p.Res("R1");
  p.Job("J1", "L1", "I1", 1, 3600);
  // Working time: 08-10 at 1, 10-12 at 2 (interruption record), a start below 0.02 ignored.
  p.Rec("W", "S", "R1", "", At(2024, 5, 15, 8), 1);
  // An interruption record closes the running interval and opens the next one at the same moment,
  // here with a new quantity.
  p.Rec("W", "U", "R1", "", At(2024, 5, 15, 10), 2);
  p.Rec("W", "E", "R1", "", At(2024, 5, 15, 12), 2);
  p.Rec("W", "S", "R1", "", At(2024, 5, 15, 13), 1, 0.01);
  // This end follows a start that was ignored, so 13:00 to 15:00 adds nothing to the four hours
  // expected below.
  p.Rec("W", "E", "R1", "", At(2024, 5, 15, 15), 1);
  // A job split by an interruption, and a start without an end.
  p.Rec("M", "S", "R1", "J1", At(2024, 5, 15, 8));
  p.Rec("M", "U", "R1", "J1", At(2024, 5, 15, 9));
  p.Rec("M", "E", "R1", "J1", At(2024, 5, 15, 10));
  p.Rec("M", "S", "R1", "J2", At(2024, 5, 15, 11));
  CQResLoadModel m;
  m.Build(p.Src(), OneDay());
  ASSERT_TRUE(m.CheckInvariants());
  const QVLoadBucket& b = m.Rows()[0]->b[0];
  EXPECT_EQ(b.nWork, 4 * 3600);
  // Two hours at quantity 1 and two at quantity 2: 7200 + 14400 = 21600, against 14400 plain
  // seconds in nWork.
  EXPECT_DOUBLE_EQ(b.dWork, 2 * 3600.0 + 2 * 7200.0);
  EXPECT_DOUBLE_EQ(b.dFull, 2 * 86400.0);  // the last interval's quantity
  // J1 gives 08-09 and 09-10, two hours together. The start of J2 has no end and contributes
  // nothing, rather than running to the end of the bucket.
  EXPECT_EQ(b.nTotal, 2 * 3600);
}

TEST(ResLoadModel, RowsGroupByResourceGroupOrLoadGroup) {
  Plan p;
  p.Res("R1", "M", "G1", "LD1");
  p.Res("R2", "M", "G1", "LD1");
  p.Res("R3", "M", "G2", "");
  p.Job("J1", "L1", "I1", 1, 3600);
  for (const char* r : {"R1", "R2", "R3"}) {
    p.Span("W", r, "", At(2024, 5, 15, 8), At(2024, 5, 15, 16));
    p.Span("M", r, "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 10));
  }
  // Without a master record R4 belongs to no group, so it is missing from both group cases
  // although they also admit resources without jobs.
  p.Span("W", "R4", "", At(2024, 5, 15, 8), At(2024, 5, 15, 9));  // no job, no master
  struct Case {
    const char* what;
    int nKey, nNoAsr;
    std::vector<std::pair<std::string, double>> rows;  // key, working capacity
  };
  const Case cases[] = {
      {"resources", 1, 1, {{"R1", 28800}, {"R2", 28800}, {"R3", 28800}, {"R4", 3600}}},
      {"resources with jobs only", 1, 0, {{"R1", 28800}, {"R2", 28800}, {"R3", 28800}}},
      {"resource groups", 2, 1, {{"G1", 57600}, {"G2", 28800}}},
      {"load group summed into one row; no group, no row", 3, 1, {{"LD1", 57600}}},
  };
  for (const Case& c : cases) {
    QVResLoadSettings s = OneDay();
    s.nKey1 = c.nKey;
    s.nNoAsrDsp = c.nNoAsr;
    CQResLoadModel m;
    m.Build(p.Src(), s);
    EXPECT_TRUE(m.CheckInvariants()) << c.what;
    ASSERT_EQ(m.Rows().size(), c.rows.size()) << c.what;
    // Rows are compared by position, so their order is part of what is checked.
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(std::string(m.Rows()[i]->strKey), c.rows[i].first) << c.what;
      EXPECT_DOUBLE_EQ(m.Rows()[i]->b[0].dWork, c.rows[i].second) << c.what;
      // With a single bucket the row's maximum equals that bucket's capacity, which for a group is
      // the sum of its members: 2 * 28800 = 57600 for G1.
      EXPECT_DOUBLE_EQ(m.Rows()[i]->dMaxWork, c.rows[i].second) << c.what;
    }
  }
}

TEST(ResLoadModel, ValueLinesUnitsAndDecimals) {
  Plan p;
  EightHoursFourLoaded(p);
  CQResLoadModel m;
  m.Build(p.Src(), OneDay());
  const QVLoadBucket& b = m.Rows()[0]->b[0];
  struct Case {
    const char* what;
    int nVScale, nCnt, nDant, nLow;
    const char* unit;
    // The lines come in the order full, working, total, production, and a line that does not apply
    // is left out rather than set to zero.
    std::vector<double> values;
  };
  const Case cases[] = {
      {"times on a day scale in hours: full, working, total, production", 1, 1, 0, QVGANTT_LOW_DAY, "H",
       {24, 8, 4, 4}},
      {"per cent of the full bucket", 1, 2, 0, QVGANTT_LOW_HOUR, "%", {100.0 * 8 / 24, 100.0 * 4 / 24, 100.0 * 4 / 24}},
      {"per cent of the working capacity: no working line", 0, 2, 0, QVGANTT_LOW_HOUR, "%", {50, 50}},
      {"set-up as production: no total line; minutes on an hour scale", 0, 1, 1, QVGANTT_LOW_HOUR, "M", {480, 240}},
      {"days on a week scale", 1, 1, 1, QVGANTT_LOW_WEEK, "D", {1, 8.0 / 24, 4.0 / 24}},
  };
  for (const Case& c : cases) {
    QVLoadDrawSettings d;
    d.nVScale = c.nVScale;
    d.nCntDsp = c.nCnt;
    d.nDantMin = c.nDant;
    d.nLowUnit = c.nLow;
    std::vector<double> v;
    CString unit;
    CQResLoadModel::BucketValues(b, d, v, unit);
    EXPECT_EQ(std::string(unit), c.unit) << c.what;
    ASSERT_EQ(v.size(), c.values.size()) << c.what;
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.values[i], 1e-9) << c.what << " " << i;
  }
  // 7 pixels a character: "33.33%" needs 42 + 8, "33.3%" 35 + 8, "33%" 21 + 8.
  auto measure = [](const CString& t) { return 7 * t.GetLength(); };
  struct Dec {
    int nWidth, nDecimals;
  };
  // The widths sit on both sides of each limit: 50 = 42 + 8 still takes two decimals, 49 does not,
  // and 43 = 35 + 8 is the last width for one. At 10 even "33%" does not fit, yet the answer stays
  // 0.
  for (const Dec& c : {Dec{60, 2}, Dec{50, 2}, Dec{49, 1}, Dec{43, 1}, Dec{42, 0}, Dec{10, 0}})
    EXPECT_EQ(CQResLoadModel::ChooseDecimals(100.0 / 3, "%", c.nWidth, measure), c.nDecimals) << c.nWidth;
}

TEST(ResLoadModel, ScaleTopAndBarHeights) {
  Plan p;
  EightHoursFourLoaded(p);
  CQResLoadModel m;
  m.Build(p.Src(), OneDay());
  const CQResLoadObj& row = *m.Rows()[0];
  QVLoadDrawSettings d;
  EXPECT_DOUBLE_EQ(CQResLoadModel::ScaleTop(row, d), 1.0);
  d.nVScaleMax = 150;
  EXPECT_DOUBLE_EQ(CQResLoadModel::ScaleTop(row, d), 1.5);
  d.nVScaleMax = 50;  // at least 1
  EXPECT_DOUBLE_EQ(CQResLoadModel::ScaleTop(row, d), 1.0);
  d.nVScaleMax = 0;  // automatic: total over working, at least 1
  // Total over working is 4/8 = 0.5, which is raised to the minimum of 1.
  EXPECT_DOUBLE_EQ(CQResLoadModel::ScaleTop(row, d), 1.0);
  // Of the 105 pixels passed in, 100 are usable for a bar, so half of the scale gives 50.
  EXPECT_EQ(CQResLoadModel::BarHeight(0.5, 1.0, 105), 50);
  EXPECT_EQ(CQResLoadModel::BarHeight(3.0, 1.5, 105), 100);  // clipped at the scale top
  EXPECT_EQ(CQResLoadModel::BarHeight(0, 1.0, 105), 0);
}

TEST(ResLoadModel, PageFitting) {
  struct Case {
    const char* what;
    QVLoadFitIn in;
    // bChanged is set when a fitting mode handled the input, even if the sizes stay as they were;
    // bRefresh needs a new width, a new height or page breaks.
    bool bChanged, bRefresh;
    int nColWidth, nRowHeight, nSpare;
    std::vector<int> colBreaks, rowBreaks;
  };
  // Fixed page figures for the cases: 1000 - 345 - 1 = 654 pixels are left for bucket columns, and
  // 700 - 32 - 1 = 667 for data rows.
  auto In = [](int mode, int P, int Q, int C, int R, int k, int n, int rows) {
    QVLoadFitIn i;
    i.nMode = mode;
    i.nPagesHor = P;
    i.nPagesVer = Q;
    i.nPageCols = C;
    i.nPageRows = R;
    i.nPageW = 1000;
    i.nPageH = 700;
    i.nTextW = 345;
    i.nHeaderH = 32;
    i.nNarrowCols = k;
    i.nOtherCols = n;
    i.nDataRows = rows;
    // Six columns stand before the buckets and one header row before the data, which fixes where
    // the page breaks fall.
    i.nGridCols = 6 + k + n;
    i.nGridRows = 1 + rows;
    i.nColWidth = 60;
    i.nRowHeight = 110;
    return i;
  };
  // Mode 1 fits to a number of pages and may enlarge, as with 133 over 110. Mode 2 takes columns
  // or rows per page and only shrinks: 667 / 5 = 133 leaves 110, while 667 / 7 = 95 replaces it.
  const Case cases[] = {
      {"no fitting", In(0, 1, 0, 7, 0, 0, 24, 10), false, false, 60, 110, 0, {}, {}},
      {"one page across, 24 columns: W = 654, 654 * 1 / 24 = 27, spare 6", In(1, 1, 0, 7, 0, 0, 24, 10), true, true,
       27, 110, 6, {}, {}},
      {"two pages across, 25 columns: 1308 / 25 = 52, but 654 / 13 = 50", In(1, 2, 0, 7, 0, 0, 25, 10), true, true, 50,
       110, 0, {}, {}},
      {"narrow columns: (654 - 2 * 4) / 20 = 32, no spare", In(1, 1, 0, 7, 0, 4, 20, 10), true, true, 32, 110, 0, {},
       {}},
      {"few columns: at most W", In(1, 1, 0, 7, 0, 0, 1, 10), true, true, 654, 110, 0, {}, {}},
      {"all columns narrow: the width stays (no division)", In(1, 1, 0, 7, 0, 5, 0, 10), true, false, 60, 110, 0, {},
       {}},
      {"two pages down for 10 rows: 667 / 5 = 133 (higher than now)", In(1, 0, 2, 7, 0, 0, 24, 10), true, true, 60,
       133, 0, {}, {}},
      {"no data rows: the height stays", In(1, 0, 2, 7, 0, 0, 24, 0), true, false, 60, 110, 0, {}, {}},
      {"7 columns a page over 24: breaks 14, 21, 28, then 31", In(2, 1, 0, 7, 0, 0, 24, 10), true, true, 60, 110, 0,
       {14, 21, 28, 31}, {}},
      {"4 rows a page over 10: breaks 6, 10, then 12; height 667 / 5", In(2, 1, 0, 0, 4, 0, 24, 10), true, true, 60,
       133 < 110 ? 133 : 110, 0, {}, {6, 10, 12}},
      {"20 columns a page: width lowered to 655 / 21 = 31", In(2, 1, 0, 20, 0, 0, 24, 10), true, true, 31, 110, 0,
       {27, 31}, {}},
      {"6 rows a page: height lowered to 667 / 7 = 95", In(2, 1, 0, 0, 6, 0, 24, 10), true, true, 60, 95, 0, {},
       {8, 12}},
  };
  for (const Case& c : cases) {
    const QVLoadFitOut out = CQResLoadModel::FitPages(c.in);
    EXPECT_EQ(out.bChanged, c.bChanged) << c.what;
    EXPECT_EQ(out.bRefresh, c.bRefresh) << c.what;
    EXPECT_EQ(out.nColWidth, c.nColWidth) << c.what;
    EXPECT_EQ(out.nRowHeight, c.nRowHeight) << c.what;
    // The spare is what whole-pixel division leaves over: 654 - 24 * 27 = 6. It stays 0 in the
    // cases with narrow columns or with two pages across.
    EXPECT_EQ(out.nSpare, c.nSpare) << c.what;
    // Breaks count from 1 and name the first column of the next page: buckets start at column 7,
    // so 7 a page gives 14, 21 and 28. The last entry is one past the grid, 30 + 1 = 31.
    EXPECT_EQ(out.colBreaks, c.colBreaks) << c.what;
    EXPECT_EQ(out.rowBreaks, c.rowBreaks) << c.what;
  }
}

TEST(ResLoadModel, CsvLinesPerRowAndBucket) {
  Plan p;
  EightHoursFourLoaded(p);
  QVResLoadSettings s = OneDay();
  s.tmDispEnd = At(2024, 5, 17) - 1;
  CQResLoadModel m;
  m.Build(p.Src(), s);
  QVResLoadColumns cols;
  cols.nSel[1] = cols.nSel[2] = cols.nSel[3] = 0;
  // The texts go into rows that Build has made, so this follows Build and comes before CsvText.
  m.FillTexts(p.Src(), cols);
  const CString titles[5] = {"資源ｺｰﾄﾞ", "", "", "", ""};
  const int sel[5] = {1, 0, 0, 0, 0};
  const CString labels[6] = {"種別", "計算期間", "稼働", "段取＋製造", "製造", "時間"};
  QVLoadDrawSettings d;
  d.nCntDsp = 1;
  d.nLowUnit = QVGANTT_LOW_DAY;
  // A line's name joins its label with the last one, the word for time. The second day has no
  // working time and gives an empty field, hence the comma that ends the data lines.
  EXPECT_EQ(std::string(m.CsvText("資源負荷グラフ", titles, sel, d, labels)),
            "資源負荷グラフ\r\n資源ｺｰﾄﾞ,種別,2024/05/15 00:00,2024/05/16 00:00\r\n"
            "R1,計算期間時間,24.00H  ,\r\n"
            "R1,稼働時間,8.00H  ,\r\n"
            "R1,段取＋製造時間,4.00H  ,\r\n"
            "R1,製造時間,4.00H  ,\r\n");
  // A code holding a comma is one quoted field on every line of its row.
  Plan q;
  q.Res("R,1");
  q.Job("J1", "L1", "I1", 1, 14400);
  q.Span("W", "R,1", "", At(2024, 5, 15, 8), At(2024, 5, 15, 16));
  q.Span("M", "R,1", "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 13));
  CQResLoadModel mq;
  mq.Build(q.Src(), s);
  mq.FillTexts(q.Src(), cols);
  const std::string strQ = std::string(mq.CsvText("資源負荷グラフ", titles, sel, d, labels));
  EXPECT_NE(std::string::npos, strQ.find("\r\n\"R,1\",稼働時間,8.00H  ,\r\n")) << strQ;
  // The first search finds one quoted line; this one makes sure that no line starts with the bare
  // code, which would shift its fields by one.
  EXPECT_EQ(std::string::npos, strQ.find("\nR,1,")) << strQ;
}
