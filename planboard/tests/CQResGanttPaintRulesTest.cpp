// The resource Gantt's window-free paint rules: confirmation marks per FIXEDFLAG, pale
// colours, link line points and direction, the dash pattern, the row height factor and the
// selection summary text.
#include "QVResGanttPaint.h"

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

TEST(ResGanttPaintRules, ConfirmationMarksFollowTheFlagLetter) {
  struct Case {
    char flag;
    std::vector<int> marks;
  } cases[] = {
      {'7', {QVRM_EXTERNAL, QVRM_CONFIRMED}},
      {'F', {QVRM_CONFIRMED}},
      {'3', {QVRM_EXTERNAL, QVRM_QUANTITY, QVRM_RESOURCE}},
      {'B', {QVRM_QUANTITY, QVRM_RESOURCE}},
      {'4', {QVRM_EXTERNAL, QVRM_TIME}},
      {'E', {QVRM_RESOURCE, QVRM_TIME}},
      {'9', {QVRM_QUANTITY}},
      {'8', {}},
      {'U', {}},
      {'0', {}},
      {'C', {QVRM_TIME}},
      {'\0', {}},
  };
  for (const Case& c : cases) {
    int an[4] = {-1, -1, -1, -1};
    const int n = QVResConfirmMarks(c.flag, an);
    EXPECT_EQ(std::vector<int>(an, an + n), c.marks) << "flag " << c.flag;
  }
}

TEST(ResGanttPaintRules, PaleColoursDependOnSelectionAndItem) {
  EXPECT_EQ(QVResPaleRuleOf(true, 2, false), QVRP_NONE);
  EXPECT_EQ(QVResPaleRuleOf(false, 0, true), QVRP_NONE);
  EXPECT_EQ(QVResPaleRuleOf(false, 1, true), QVRP_NEAR_WHITE);
  EXPECT_EQ(QVResPaleRuleOf(false, 1, false), QVRP_PALE);
  EXPECT_EQ(QVResPaleRuleOf(false, 2, true), QVRP_PALE);  // two selected: all unselected pale
  EXPECT_EQ(QVResApplyPale(RGB(230, 200, 255), QVRP_PALE), RGB(150 + 28, 150 + 25, 150 + 31));
  EXPECT_EQ(QVResApplyPale(RGB(255, 0, 254), QVRP_NEAR_WHITE), RGB(255, 254, 254));
  EXPECT_EQ(QVResApplyPale(RGB(1, 2, 3), QVRP_NONE), RGB(1, 2, 3));
}

TEST(ResGanttPaintRules, ResultStatusByLetter) {
  EXPECT_EQ(QVResResultStatusOf('C').nText, 1);
  EXPECT_EQ(QVResResultStatusOf('C').cr, RGB(0, 255, 0));
  EXPECT_EQ(QVResResultStatusOf('E').nText, 2);
  EXPECT_EQ(QVResResultStatusOf('E').cr, RGB(0, 0, 255));
  EXPECT_EQ(QVResResultStatusOf('N').nText, 0);
  EXPECT_EQ(QVResResultStatusOf(0).cr, RGB(255, 0, 0));
}

// Drawn from either bar, a link is the same segment; the kind picks the x positions and a
// later side left of the earlier side is backward.
TEST(ResGanttPaintRules, LinkPointsByKindAndPlace) {
  struct Case {
    const char* what;
    QVResBarEnds later, earlier;
    const char* kind;
    POINT ptLater, ptEarlier;
    bool backward;
  } cases[] = {
      {"same band, same height, ES", {10, 50, 200, 300}, {10, 50, 100, 180}, "ES", {200, 10}, {180, 50}, false},
      {"later row below", {120, 160, 200, 300}, {10, 50, 100, 180}, "ES", {200, 120}, {180, 50}, false},
      {"later row above", {10, 50, 200, 300}, {120, 160, 100, 180}, "ES", {200, 50}, {180, 120}, false},
      {"EE uses both ends", {120, 160, 200, 300}, {10, 50, 100, 180}, "EE", {300, 120}, {180, 50}, false},
      {"SS uses both starts", {120, 160, 200, 300}, {10, 50, 100, 180}, "SS", {200, 120}, {100, 50}, false},
      {"backward ES", {120, 160, 150, 300}, {10, 50, 100, 180}, "ES", {150, 120}, {180, 50}, true},
  };
  for (const Case& c : cases) {
    const QVResLinkSegment s = QVResLinkBetween(c.later, c.earlier, c.kind);
    EXPECT_EQ(s.ptLater.x, c.ptLater.x) << c.what;
    EXPECT_EQ(s.ptLater.y, c.ptLater.y) << c.what;
    EXPECT_EQ(s.ptEarlier.x, c.ptEarlier.x) << c.what;
    EXPECT_EQ(s.ptEarlier.y, c.ptEarlier.y) << c.what;
    EXPECT_EQ(s.bBackward, c.backward) << c.what;
  }
}

TEST(ResGanttPaintRules, DashesAreFifteenWithGapsOfNine) {
  std::vector<QVResDash> d;
  QVResDashes(0, 5, 60, 5, d);  // 60 positions: 0..59
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].from.x, 0);
  EXPECT_EQ(d[0].to.x, 15);
  EXPECT_EQ(d[1].from.x, 24);
  EXPECT_EQ(d[1].to.x, 39);
  // The third dash starts at 48 and is closed at the end point.
  EXPECT_EQ(d[2].from.x, 48);
  EXPECT_EQ(d[2].to.x, 60);
  for (const QVResDash& x : d) EXPECT_EQ(x.from.y, 5);
  // Ending inside a gap leaves the gap open; a line backwards walks the same way.
  QVResDashes(40, 0, 0, 0, d);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].from.x, 40);
  EXPECT_EQ(d[0].to.x, 25);
  EXPECT_EQ(d[1].from.x, 16);
  EXPECT_EQ(d[1].to.x, 1);
  QVResDashes(3, 3, 3, 3, d);
  EXPECT_TRUE(d.empty());
}

TEST(ResGanttPaintRules, FactorGivesRowHeightReadWithinTheField) {
  struct Case {
    const char* field;
    size_t n;
    int def, height;
  } cases[] = {
      {"0.5", 5, 40, 20},
      {"0.001", 5, 40, 1},
      {"2.00", 5, 110, 220},
      {"", 5, 110, 0},
      {"abc", 5, 110, 0},
      {"-1", 5, 110, 0},
      {"0.5xyz99", 5, 40, 20},      // only the field's five bytes count ("0.5xy")
      {"99999", 5, 110, 32767},     // a huge factor is bounded, never overflows
  };
  for (const Case& c : cases)
    EXPECT_EQ(QVResFactorRowHeight(c.field, c.n, c.def), c.height) << c.field;
  const char unterminated[5] = {'1', '.', '5', '0', '0'};
  EXPECT_EQ(QVResFactorRowHeight(unterminated, sizeof(unterminated), 100), 150);
}

TEST(ResGanttPaintRules, SelectionSummaryTotalsAndInterval) {
  const long long h8 = 8 * 3600;
  auto job = [](double q, long long t, long long from, long long to) {
    return QVResSummaryJob{false, true, q, t, from, to};
  };
  // Three jobs: totals, no interval.
  std::vector<QVResSummaryJob> three = {job(1.5, 3600, 0, 10), job(2, 1800, 20, 30), job(0.25, 60, 40, 50)};
  EXPECT_EQ(QVResSelectionSummary(three),
            "3 Jobs were selected. [Total Qty 3.75] [Total ProducionTime 01:31:00] [SubResource Jobs 0]");
  // Two jobs 08:00-10:00 and 11:30-12:00, in either order: the interval is 01:30:00.
  std::vector<QVResSummaryJob> two = {job(1, 7200, h8, h8 + 7200), job(1, 1800, h8 + 12600, h8 + 14400)};
  const std::string tail = " [Interval 01:30:00]";
  std::string s = QVResSelectionSummary(two);
  ASSERT_GE(s.size(), tail.size());
  EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
  std::swap(two[0], two[1]);
  s = QVResSelectionSummary(two);
  EXPECT_EQ(s.substr(s.size() - tail.size()), tail);
  // Overlapping jobs: no interval.
  std::vector<QVResSummaryJob> overlap = {job(1, 1, 0, 100), job(1, 1, 50, 150)};
  EXPECT_EQ(QVResSelectionSummary(overlap).find("Interval"), std::string::npos);
  // One job: empty; one job and one sub-resource job: empty; two sub-resource jobs: a text.
  EXPECT_EQ(QVResSelectionSummary({job(1, 1, 0, 1)}), "");
  QVResSummaryJob sub = {true, true, 5, 5, 0, 1};
  EXPECT_EQ(QVResSelectionSummary({job(1, 1, 0, 1), sub}), "");
  EXPECT_EQ(QVResSelectionSummary({sub, sub}),
            "0 Jobs were selected. [Total Qty 0.00] [Total ProducionTime 00:00:00] [SubResource Jobs 2]");
}

// Capacity lines: one per unit below the capacity; a capacity beyond the height in pixels
// covers each pixel row once instead of looping per unit.
TEST(ResGanttPaintRules, CapacityLinesAreBoundedByTheHeight) {
  struct Case {
    double cap;
    std::vector<int> ys;
  } cases[] = {
      {3, {40, 20}},  // bottom 60, height 60
      {2.5, {36, 12}},
      {1, {}},
      {0, {}},
      {-5, {}},
  };
  std::vector<int> ys;
  for (const Case& c : cases) {
    QVResCapacityLines(0, 60, c.cap, ys);
    EXPECT_EQ(ys, c.ys) << c.cap;
  }
  for (double cap : {1e9, 1e300, HUGE_VAL}) {
    QVResCapacityLines(10, 70, cap, ys);
    EXPECT_EQ(ys.size(), 60u) << cap;
    EXPECT_EQ(ys.front(), 70);
    EXPECT_EQ(ys.back(), 11);
  }
  QVResCapacityLines(10, 70, NAN, ys);
  EXPECT_TRUE(ys.empty());
}
