// The currency number format: patterns, grouping, digit limits and fill, leading zero,
// parsing with either separator convention, and the refusal of integer parts that do not fit
// the digit limit (they are never cut). Runs under the pinned Japanese environment; the
// examples use the format's own defaults, not the locale.
#include <gtest/gtest.h>

#include "GXCurrencyEdit.h"

namespace {

// The tests drive the format object directly, with no edit window: they set its members, then call
// FormatValue or ParseValue. The sign travels apart from the number. FormatValue takes a magnitude
// and a negative flag, and ParseValue hands back the same pair, so no case here passes a value
// below zero.
typedef CGXBCurrencyEdit::Format CurrencyFormat;

// One row of settings with the text it must give. A digit limit of -1 means no limit, while 0
// leaves no place for an integer digit, so 0.25 becomes "$.25" even with the leading zero on.
struct FormatCase {
  const char* pszWhat;
  double dValue;
  BOOL bNegative;
  int nMaxIntDigits;
  int nFracDigits;
  char cFill;
  BOOL bPadBeforeGrouping;
  BOOL bLeadingZero;
  int nNegativePattern;
  const char* pszGrouping;
  const char* pszExpected;
};

TEST(CurrencyFormatTest, FormatsByPatternGroupingDigitLimitAndFill) {
  const FormatCase cases[] = {
      {"defaults", 1234.5, FALSE, -1, 2, ' ', FALSE, TRUE, 0, "3;0", "$1,234.50"},
      {"negative pattern 0", 1234.5, TRUE, -1, 2, ' ', FALSE, TRUE, 0, "3;0", "($1,234.50)"},
      {"below one", 0.5, FALSE, -1, 2, ' ', FALSE, TRUE, 0, "3;0", "$0.50"},
      {"leading zero off", 0.5, FALSE, -1, 2, ' ', FALSE, FALSE, 0, "3;0", "$.50"},
      {"negative pattern 8", 7, TRUE, -1, 2, ' ', FALSE, TRUE, 8, "3;0", "-7.00 $"},
      {"pad before grouping", 12.5, FALSE, 5, 2, '0', TRUE, TRUE, 0, "3;0", "$00,012.50"},
      {"pad after grouping", 12.5, FALSE, 5, 2, '0', FALSE, TRUE, 0, "3;0", "$00012.50"},
      {"pure fraction", 0.25, FALSE, 0, 2, ' ', FALSE, TRUE, 0, "3;0", "$.25"},
      {"3;2;0", 123456789, FALSE, -1, 0, ' ', FALSE, TRUE, 0, "3;2;0", "$12,34,56,789"},
      {"grouping by three throughout", 1234567890123.0, FALSE, -1, 0, ' ', FALSE, TRUE, 0, "3;0", "$1,234,567,890,123"},
      {"one group only", 1234567, FALSE, -1, 0, ' ', FALSE, TRUE, 0, "3", "$1234,567"},
      {"longer than the pattern", 1e25, FALSE, -1, 0, ' ', FALSE, TRUE, 0, "3;0", "$10000,000,000,000,000,905,969,664"},
      {"no fraction digits", 2.0, FALSE, -1, 0, ' ', FALSE, TRUE, 0, "3;0", "$2"},
      // The digit limit never cuts significant digits.
      {"over the limit stays whole", 12345.67, FALSE, 3, 2, ' ', FALSE, TRUE, 0, "3;0", "$12,345.67"},
  };
  // The order of fill and grouping shows with 12.5, limit 5 and fill '0'. Padding first makes
  // 00012, which groups to 00,012; grouping first leaves 12 without a separator, and the fill then
  // gives 00012. The 1e25 row prints the exact digits of the nearest double, and the grouping
  // pattern has a finite length, so the leading 10000 stays ungrouped.
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CurrencyFormat f(FALSE);
    f.m_nMaxIntDigits = c.nMaxIntDigits;
    f.m_nFracDigits = c.nFracDigits;
    // SetFillChar can refuse a character, as it does for '5' further down, so a refusal stops the
    // test here instead of showing up as a wrong text.
    ASSERT_TRUE(f.SetFillChar(c.cFill));
    f.m_bPadBeforeGrouping = c.bPadBeforeGrouping;
    f.m_bLeadingZero = c.bLeadingZero;
    f.SetNegativeFormat(c.nNegativePattern);
    // Sizes count leftwards from the decimal separator. A closing 0 repeats the last size: "3;2;0"
    // turns 123456789 into 12,34,56,789. Without it grouping stops after the listed sizes, so "3"
    // gives 1234,567.
    f.m_strGrouping = c.pszGrouping;
    CString s;
    f.FormatValue(c.dValue, s, c.bNegative);
    EXPECT_STREQ(s, c.pszExpected);
  }
}

TEST(CurrencyFormatTest, EveryPatternPlacesSymbolAndSignAndOutOfRangeIndexesAreClamped) {
  const char* positive[] = {"$1.10", "1.10$", "$ 1.10", "1.10 $"};
  const char* negative[] = {"($1.10)", "-$1.10",  "$-1.10",  "$1.10-",  "(1.10$)", "-1.10$",  "1.10-$",   "1.10$-",
                            "-1.10 $", "-$ 1.10", "1.10 $-", "$ 1.10-", "$ -1.10", "1.10- $", "($ 1.10)", "(1.10 $)"};
  CurrencyFormat f;
  CString s;
  // The array position is the pattern index, so the order of the expected texts must not change.
  for (int i = 0; i < 4; ++i) {
    f.SetPositiveFormat(i);
    f.FormatValue(1.1, s, FALSE);
    EXPECT_STREQ(s, positive[i]) << i;
  }
  for (int i = 0; i < 16; ++i) {
    f.SetNegativeFormat(i);
    f.FormatValue(1.1, s, TRUE);
    EXPECT_STREQ(s, negative[i]) << i;
  }
  // The choice list offers four positive patterns; index 4 (or a hostile stored 99) is clamped.
  f.SetPositiveFormat(4);
  EXPECT_EQ(f.GetPositiveFormat(), 3);
  // Writing the members goes round the clamp in the setters, so FormatValue has to limit the index
  // itself: 99 acts as 3 and -5 as 0.
  f.m_nPositivePattern = 99;
  f.m_nNegativePattern = -5;
  f.FormatValue(1.1, s, FALSE);
  EXPECT_STREQ(s, "1.10 $");
  f.FormatValue(1.1, s, TRUE);
  EXPECT_STREQ(s, "($1.10)");
}

struct ParseCase {
  const char* pszText;
  BOOL bOk;
  double dMagnitude;
  BOOL bNegative;
};

TEST(CurrencyFormatTest, ParsesEitherConventionAndRefusesMalformedText) {
  CurrencyFormat f;
  // The two separators are swapped against the defaults, so "1.234,50" reads as 1234.5.
  f.m_cThousandSep = '.';
  f.m_cDecimalSep = ',';
  const ParseCase cases[] = {
      {"1.234,50", TRUE, 1234.5, FALSE},
      {"($12)", TRUE, 12, TRUE},
      {"12-", TRUE, 12, TRUE},
      {"-$ 3", TRUE, 3, TRUE},
      {"(12", FALSE, 0, FALSE},
      {"12)", FALSE, 0, FALSE},
      {"", TRUE, 0, FALSE},
      {"   ", TRUE, 0, FALSE},
      {"$", FALSE, 0, FALSE},
      {",", FALSE, 0, FALSE},
      {",5", TRUE, 0.5, FALSE},
      {"1,2,3", TRUE, 2.3, FALSE},
      {"1x2", TRUE, 2, FALSE},
      {")12(", FALSE, 0, FALSE},
      {"  $ 7,25 ", TRUE, 7.25, FALSE},
  };
  // Blank text is accepted as zero, but a symbol or separator without any digit is refused, and so
  // is an unpaired bracket. A second decimal separator or a foreign character drops the digits
  // read before it: "1,2,3" gives 2.3 and "1x2" gives 2.
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.pszText);
    // Neither -1 nor 2 is an expected result, so a successful parse that forgets to write one of
    // its outputs is noticed.
    double d = -1;
    BOOL bNeg = 2;
    EXPECT_EQ(f.ParseValue(c.pszText, &d, &bNeg), c.bOk);
    // The outputs are compared only after a success; nothing is promised about them when the text
    // is refused.
    if (c.bOk) {
      EXPECT_DOUBLE_EQ(d, c.dMagnitude);
      EXPECT_EQ(bNeg, c.bNegative);
    }
  }
}

TEST(CurrencyFormatTest, IntegerPartsBeyondTheDigitLimitAreRefusedNotCut) {
  CurrencyFormat f;
  f.m_nMaxIntDigits = 3;
  double d = 0;
  BOOL bNeg = FALSE;
  EXPECT_FALSE(f.ParseValue("12345.67", &d, &bNeg));  // never stored as 123.67
  EXPECT_TRUE(f.ParseValue("$123.67", &d, &bNeg));
  EXPECT_DOUBLE_EQ(d, 123.67);
  EXPECT_TRUE(f.ParseValue("00123.5", &d, &bNeg));  // leading zeros of a fill do not count
  // Only integer digits count against the limit of 3: 12345.67 has five and does not fit, while
  // 999.99 has three and does.
  EXPECT_FALSE(f.FitsIntegerDigits(12345.67));
  EXPECT_TRUE(f.FitsIntegerDigits(999.99));
  // Even with this flag on, formatting a number over the limit keeps all its digits.
  f.m_bKeepTrailingDigits = TRUE;
  CString s;
  f.FormatValue(12345.67, s, FALSE);
  EXPECT_STREQ(s, "$12,345.67");
}

TEST(CurrencyFormatTest, FormattedTextParsesBackToItsValue) {
  CurrencyFormat f;
  // The values have at most two decimals, so the default of two fraction digits loses nothing and
  // the round trip can be exact. Zero is also written as negative: the sign must come back from
  // the text alone, since the magnitude cannot carry it.
  for (int neg = 0; neg < 16; ++neg) {
    f.SetNegativeFormat(neg);
    for (double v : {0.0, 0.05, 1.5, 1234.5, 987654321.25}) {
      CString s;
      f.FormatValue(v, s, TRUE);
      double d = -1;
      BOOL bNeg = FALSE;
      ASSERT_TRUE(f.ParseValue(s, &d, &bNeg)) << (LPCSTR)s;
      EXPECT_DOUBLE_EQ(d, v) << (LPCSTR)s;
      EXPECT_TRUE(bNeg) << (LPCSTR)s;
    }
  }
}

TEST(CurrencyFormatTest, SettingsCompareCopyAndKeepColoursBehindTheirFlags) {
  CurrencyFormat a, b;
  EXPECT_TRUE(a == b);
  // GetNegativeColor answers FALSE until a colour has been set, so the return value must be
  // checked before the colour is used.
  COLORREF cr = 7;
  EXPECT_FALSE(a.GetNegativeColor(cr));
  a.SetNegativeColor(RGB(255, 0, 0));
  EXPECT_TRUE(a.GetNegativeColor(cr));
  EXPECT_EQ(cr, RGB(255, 0, 0));
  EXPECT_TRUE(a != b);
  b = a;
  EXPECT_TRUE(a == b);
  // After the copy the symbol is the only difference, which proves that the comparison includes
  // it.
  b.m_strSymbol = "\\";
  EXPECT_TRUE(a != b);
  // A refused fill character leaves the former one in place. Digits are not all alike here: '0' is
  // accepted in the formatting cases, '5' is not.
  EXPECT_FALSE(a.SetFillChar('5'));
  EXPECT_EQ(a.GetFillChar(), ' ');
  EXPECT_TRUE(a.SetFillChar('*'));
  // The locale gives the Japanese currency conventions here: no fractional digits.
  CurrencyFormat loc(TRUE);
  EXPECT_EQ(loc.m_nFracDigits, 0);
  EXPECT_EQ(loc.m_nMaxIntDigits, -1);
}

TEST(CurrencyFormatTest, SharedDigitHelpers) {
  EXPECT_EQ(GXBCountDigits("$1,234.50"), 6);
  EXPECT_EQ(GXBFindDigit("$1,234.50", 0), 1);
  // The digit number counts from zero and the answer is a character position: digit 5 is the final
  // 0 at position 8. Asking for digit 6 of six digits gives -1.
  EXPECT_EQ(GXBFindDigit("$1,234.50", 5), 8);
  EXPECT_EQ(GXBFindDigit("$1,234.50", 6), -1);
  EXPECT_TRUE(GXBIsAllDigits("0123"));
  EXPECT_FALSE(GXBIsAllDigits("01.23"));
  EXPECT_STREQ(GXBStripNonDigits("($1,2)"), "12");
  // The second argument is a character position, not a digit number: the first four characters
  // "$1,2" hold two digits.
  EXPECT_EQ(GXBCountDigitsBefore("$1,234", 4), 2);
  EXPECT_EQ(GXBCountDigitsBefore("$1,234", 0), 0);
  // The repeating size fills a pattern longer than this, so only its left end is compared; the
  // group of three stands at the right end.
  EXPECT_STREQ(GXBMakeGroupingPattern("3;2;0").Left(9), ",##,##,##");
  // The fraction is left out of the grouping: 1234567 is split from the decimal separator
  // leftwards and ".5" is appended unchanged.
  EXPECT_STREQ(GXBApplyGrouping("1234567.5", GXBMakeGroupingPattern("3;0"), ',', '.'), "1,234,567.5");
  EXPECT_STREQ(GXBApplyGrouping("1", GXBMakeGroupingPattern("3;0"), ',', '.'), "1");
  EXPECT_STREQ(GXBApplyGrouping("123456", GXBMakeGroupingPattern(""), ',', '.'), "123456");
}

}  // namespace
