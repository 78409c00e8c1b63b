// What the plan edit dialogs decide from the entries, apart from their windows: the confirm
// value a letter opens with, the date-time texts (malformed ones refused), the refusals of
// OK, the quantity text rule, the resource entry, the split parts and the result rounding.
#include "QVPlanDialogRules.h"
#include "QVPlanBoardRes.h"

#include <gtest/gtest.h>

// The letters 'U', '0' and '8' all open as 8, although ConfirmFlagsFromChar reads '0' as 0; 'C'
// and 'F' open as their hex values 12 and 15. With the second argument TRUE, 'U' and '9' open
// fully confirmed at 15, while the external '5' keeps its value.
TEST(PlanDialogRulesTest, ConfirmValueALetterOpensWith) {
  struct Case {
    char letter;
    BOOL target;
    int value;
  } cases[] = {{'U', FALSE, 8}, {'0', FALSE, 8}, {'8', FALSE, 8}, {'C', FALSE, 12}, {'F', FALSE, 15},
               {'5', FALSE, 5}, {'U', TRUE, 15}, {'9', TRUE, 15}, {'5', TRUE, 5}};
  for (const Case& c : cases) EXPECT_EQ(PlanEditConfirmValue(c.letter, c.target), c.value) << c.letter << c.target;
}

TEST(PlanDialogRulesTest, DateTimeTexts) {
  EXPECT_EQ(DateTimeTextTo14("2026/12/01 08:30:05"), "20261201083005");
  EXPECT_EQ(Text14ToDateTimeText("20261201083005"), "2026/12/01 08:30:05");
  // The cases fail in turn by being empty, lacking the time, using other separators, ending in a
  // non-digit and running one character too long, so both length and shape count.
  for (const char* bad : {"", "2026/12/01", "2026-12-01 08:30:05", "2026/12/01 08:30:0x", "2026/12/01 08:30:055"})
    EXPECT_EQ(DateTimeTextTo14(bad), "") << bad;
  // Thirteen digits, fifteen digits and a letter in the fourteenth place are refused, each with an
  // empty text as the answer.
  for (const char* bad : {"", "2026120108300", "202612010830051", "2026120108300x"})
    EXPECT_EQ(Text14ToDateTimeText(bad), "") << bad;
  COleDateTime v;
  EXPECT_TRUE(Parse14("20240229235959", v));
  EXPECT_EQ(v.GetDay(), 29);
  EXPECT_FALSE(Parse14("20230229000000", v)) << "no 29 February in 2023";
  // Both texts have the right shape, so month 13 and hour 24 must be refused by their range.
  EXPECT_FALSE(ParseDateTimeText("2023/13/01 00:00:00", v));
  EXPECT_FALSE(ParseDateTimeText("2023/01/01 24:00:00", v));
  // The local time round trip of the records' 64-bit times.
  __time64_t t = Time14ToTime("20261201083005");
  // Zero is the answer for unreadable text, so this rules out a failed conversion before the round
  // trip is compared.
  EXPECT_GT(t, 0);
  EXPECT_EQ(TimeTo14(t), "20261201083005");
  EXPECT_EQ(Time14ToTime("garbage"), 0);
}

TEST(PlanDialogRulesTest, RefusalsOfThePlanEditOk) {
  const char* kA = "2026/12/01 08:00:00";
  const char* kB = "2026/12/01 10:00:00";
  struct Case {
    BOOL comboOn;
    const char *combo, *start, *end;
    int mode;
    BOOL endOn;
    UINT message, focus;
  } cases[] = {
      {TRUE, "", kA, kB, 0, TRUE, 6100, IDC_QPB_PE_RESOURCE},
      {FALSE, "", kA, kB, 0, TRUE, 0, 0},  // a locked combo is not asked for
      {TRUE, "R01", "", kB, 0, TRUE, 6101, IDC_QPB_PE_START},
      {TRUE, "R01", kA, "", 0, TRUE, 6102, IDC_QPB_PE_END},
      {TRUE, "R01", kA, kA, 0, TRUE, 6103, IDC_QPB_PE_END},  // start equal to end
      {TRUE, "R01", kB, kA, 3, TRUE, 6103, IDC_QPB_PE_END},
      {TRUE, "R01", kA, kA, 1, TRUE, 0, 0},   // a move keeps its length
      {TRUE, "R01", kA, kA, 0, FALSE, 0, 0},  // the end is not the planner's
      {TRUE, "R01", kA, kB, 0, TRUE, 0, 0},
  };
  // Message 0 with focus 0 means OK is accepted. Equal times are refused in mode 0 but pass in
  // mode 1 or when the end is disabled.
  for (const Case& c : cases) {
    QVDialogRefusal r = CheckPlanEditOk(c.comboOn, c.combo, c.start, c.end, c.mode, c.endOn);
    EXPECT_EQ(r.nMessage, c.message) << c.combo << "|" << c.start << "|" << c.end << "|" << c.mode;
    EXPECT_EQ(r.nFocus, c.focus) << c.mode;
  }
}

TEST(PlanDialogRulesTest, QuantityTextAndResourceEntry) {
  struct Qty {
    const char* text;
    BOOL ok;
  } qtys[] = {{"1.5", TRUE}, {"150", TRUE}, {"", TRUE}, {"-1", FALSE}, {"+1", FALSE}, {"1.2.3", FALSE}, {"1e3", FALSE}};
  // An empty text passes this check, so a caller that needs a number must deal with it separately.
  // Signs, a second point and an exponent are refused.
  for (const Qty& q : qtys) EXPECT_EQ(IsPlanQtyText(q.text), q.ok) << q.text;

  struct Entry {
    const char* text;
    const char* code;
    int combination;
  } entries[] = {{"R01 | 3 | Press", "R01", 3}, {"R01", "R01", 0}, {"R01 | 3", "R01", 0}, {"", "", 0}};
  for (const Entry& e : entries) {
    CString strCode;
    // Starting at -1 shows that the function itself writes 0 when the entry holds no combination.
    // "R01 | 3" also gives 0, since the number counts only when a third part follows.
    int n = -1;
    SplitResourceEntry(e.text, strCode, n);
    EXPECT_EQ(strCode, e.code) << e.text;
    EXPECT_EQ(n, e.combination) << e.text;
  }
}

TEST(PlanDialogRulesTest, SplitParts) {
  double parts[QV_SPLIT_PARTS] = {0, 30, 30};
  // The first part is derived from the others: 100 - 30 - 30 = 40. The array's remaining places
  // are zero and do not reach the engine's list.
  parts[0] = SplitRemainder(100, parts);
  EXPECT_DOUBLE_EQ(parts[0], 40);
  int nFocus = -2;
  EXPECT_TRUE(CheckSplitParts(100, parts, &nFocus).Accepted());
  EXPECT_EQ(SplitPartsForEngine(parts), (std::vector<double>{40, 30, 30}));

  EXPECT_DOUBLE_EQ(RoundSplitPart(33.3333), 33.333);
  EXPECT_DOUBLE_EQ(RoundSplitPart(33.3336), 33.334);
  // Thirds of a hundred add up although their binary sum is not exactly 100.
  double thirds[QV_SPLIT_PARTS] = {0, 33.333, 33.333};
  // The remainder absorbs the rounding: 100 - 33.333 - 33.333 = 33.334.
  thirds[0] = SplitRemainder(100, thirds);
  EXPECT_TRUE(CheckSplitParts(100, thirds, &nFocus).Accepted());

  double over[QV_SPLIT_PARTS] = {0, 70, 40};
  // The remainder becomes 100 - 70 - 40 = -10. The parts still add up to 100, so only the sign
  // check can refuse them, and the focus index names part 0.
  over[0] = SplitRemainder(100, over);
  QVDialogRefusal r = CheckSplitParts(100, over, &nFocus);
  EXPECT_EQ(r.nMessage, (UINT)IDS_QPB_SP_NEGATIVE);
  EXPECT_EQ(nFocus, 0);
  double negative[QV_SPLIT_PARTS] = {110, 0, 0, -10};
  EXPECT_EQ(CheckSplitParts(100, negative, &nFocus).nMessage, (UINT)IDS_QPB_SP_NEGATIVE);
  EXPECT_EQ(nFocus, 3);
  // No part is negative here, but 50 + 30 = 80 misses the total of 100.
  double mismatch[QV_SPLIT_PARTS] = {50, 30};
  EXPECT_EQ(CheckSplitParts(100, mismatch, &nFocus).nMessage, (UINT)IDS_QPB_SP_MISMATCH);
  double one[QV_SPLIT_PARTS] = {100};
  EXPECT_EQ(SplitPartsForEngine(one).size(), 1u) << "one part is no split";
}

TEST(PlanDialogRulesTest, ResultTimesAndQuantity) {
  const char* kA = "2026/12/01 08:00:00";
  const char* kB = "2026/12/01 08:00:01";
  struct Case {
    const char *update, *start, *end;
    UINT message, focus;
  } cases[] = {
      {"", kA, kB, 6803, IDC_QPB_RE_UPDATE},
      {kA, "", kB, 6804, IDC_QPB_RE_START},
      {kA, kA, "", 6805, IDC_QPB_RE_END},
      {kA, kB, kA, 6806, IDC_QPB_RE_START},
      {kA, kA, kA, 0, 0},
      {kA, kA, kB, 0, 0},
  };
  // Unlike the plan edit, a result may start and end at the same second. A start after the end
  // puts the focus on the start field, not the end.
  for (const Case& c : cases) {
    QVDialogRefusal r = CheckResultTimes(c.update, c.start, c.end);
    EXPECT_EQ(r.nMessage, c.message) << c.update << "|" << c.start << "|" << c.end;
    EXPECT_EQ(r.nFocus, c.focus);
  }
  EXPECT_DOUBLE_EQ(RoundResultQty(1.234), 1.23);
  EXPECT_DOUBLE_EQ(RoundResultQty(1.236), 1.24);
  // The comparison treats -0.0 and 0 as equal, so the sign of a rounded zero is not checked.
  EXPECT_DOUBLE_EQ(RoundResultQty(-0.001), 0);
  // The status goes through its string resource and back, which works only while the three texts
  // differ from each other.
  for (char c : {'N', 'C', 'E'}) {
    CString str;
    str.LoadString(ResultStatusTextId(c));
    EXPECT_EQ(ResultStatusFromText(str), c);
  }
  // An unknown status letter falls back to the text of 'N'.
  EXPECT_EQ(ResultStatusTextId('x'), (UINT)IDS_QPB_RE_STATUS_N);
}
