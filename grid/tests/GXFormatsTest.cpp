// Number formats and the reading of typed numbers, dates and times: the format codes on
// fixed values, the number reader's accepted and refused texts, and both date-time readers
// under the pinned Japanese locale.
#include "GXGridTestSupport.h"

#include <cstring>

#include "GXDateTime.h"
#include "GXNumberFormat.h"
#include "GXStyle.h"

namespace {

// Runs tables of texts and values through the number formatter and the two date-time readers,
// which report refusal through their return value. Number reading also yields a format code and a
// count of places, the same pair that formatting takes to produce text. Dates pass through a
// GXDateTimeRecord, which DateText prints so that one string comparison covers its six fields.
// Results that depend on the locale expect year-first dates.
class FormatsTest : public GridCoreTest {};

TEST_F(FormatsTest, NumbersAreReadOnlyWhenTheWholeTextIsOne) {
  CGXNumberFormattingImp f;
  // The format follows from the notation: 5 for thousands commas or brackets, 4 for a dollar sign
  // even with commas, 1 for an exponent, 2 for plain decimals. Places count the typed decimals up
  // to 15, so 17 digits report 15, and 1.5e3 reports 1.
  struct Case {
    const char* text;
    BOOL ok;
    double value;
    unsigned format, places;
  } cases[] = {
      {"1,234.50", TRUE, 1234.5, 5, 2},
      {"1,23.5", FALSE, 0, 0, 0},
      {"(12)", TRUE, -12, 5, 0},
      {"(-12)", FALSE, 0, 0, 0},
      {"-(12)", FALSE, 0, 0, 0},
      {"  -3.25  ", TRUE, -3.25, 2, 2},
      {"$1,000", TRUE, 1000, 4, 0},
      {"12,345,678", TRUE, 12345678, 5, 0},
      {"12,34,567", FALSE, 0, 0, 0},
      {"1.5e3", TRUE, 1500, 1, 1},
      {"1e999", FALSE, 0, 0, 0},
      {"1 2", FALSE, 0, 0, 0},
      {"12)", FALSE, 0, 0, 0},
      {"(12", FALSE, 0, 0, 0},
      {"0x10", FALSE, 0, 0, 0},
      {"inf", FALSE, 0, 0, 0},
      {"", FALSE, 0, 0, 0},
      {"1.2.3", FALSE, 0, 0, 0},
      {"0.12345678901234567", TRUE, 0.12345678901234567, 2, 15},
  };
  for (const Case& k : cases) {
    double d = 0;
    unsigned nFormat = 99, nPlaces = 99;
    EXPECT_EQ(k.ok, f.ParseNumber(k.text, d, &nFormat, &nPlaces)) << k.text;
    if (!k.ok) continue;
    EXPECT_DOUBLE_EQ(k.value, d) << k.text;
    EXPECT_EQ(k.format, nFormat) << k.text;
    EXPECT_EQ(k.places, nPlaces) << k.text;
  }
  // 300 ones would still fit a double at about 1.1e299, so it is the length that gets this text
  // refused.
  std::string longText(300, '1');
  double d;
  EXPECT_FALSE(f.ParseNumber(longText.c_str(), d));
}

TEST_F(FormatsTest, FormatCodesShowValues) {
  CGXNumberFormattingImp f;
  // Day number 36526.75 is 1 January 2000 plus three quarters of a day, thus 18:00. Hexadecimal
  // drops the fraction, 255.9 giving 0xFF, and refuses 1e12, which exceeds 32 bits. Codes 29 and
  // 31 succeed with an error text, while 0 and 15 return FALSE.
  struct Case {
    double v;
    unsigned format, places;
    const char* text;  // null: the code leaves the value text
  } cases[] = {
      {1.5, 24, 2, " 1 1/2"},
      {-0.75, 24, 2, "- 3/4"},
      {0.3, 24, 1, "  3/10"},
      {0.5, 7, 0, "0"},
      {1.2, 7, 0, "1"},
      {2, 7, 0, "?"},
      {-0.1, 7, 0, "?"},
      {1.7976931348623156e306, 14, 2, " Percent! "},
      {0.125, 14, 1, "12.5%"},
      {3, 29, 0, " Format? "},
      {3, 31, 0, " Format? "},
      {1234567.891, 5, 2, "1,234,567.89 "},
      {-1234.5, 5, 1, "(1,234.5)"},
      {1234.5, 4, 2, "$1,234.50 "},
      {-12, 4, 0, "($12)"},
      {12, 23, 0, " 12 "},
      {255.9, 6, 0, "0xFF"},
      {1e12, 6, 0, NULL},
      {2.5, 2, 3, "2.500"},
      {1500, 1, 2, "1.50e+03"},
      {7, 12, 0, ""},
      {36526.75, 17, 0, "2000-01-01"},
      {36526.75, 16, 0, "01.01.2000"},
      {36526.75, 27, 0, "18:00"},
      {1e9, 17, 0, NULL},
      {5, 0, 0, NULL},
      {5, 15, 0, NULL},
  };
  for (const Case& k : cases) {
    CString s = "unchanged";
    const BOOL b = f.FormatValue(s, k.v, k.format, k.places);
    if (k.text == NULL) {
      EXPECT_FALSE(b) << k.format << " " << k.v;
    } else {
      EXPECT_TRUE(b) << k.format << " " << k.v;
      EXPECT_STREQ(k.text, s) << k.format << " " << k.v;
    }
  }
  // Through a style: only numeric values with a format are formatted.
  CGXStyle style;
  style.SetValue("1.5");
  style.SetFormat(24).SetPlaces(2);
  CString s;
  // The style has no value type yet, and the numeric type in the last argument does not make up
  // for it.
  EXPECT_STREQ("1.5", f.FormatNumber(s, &style, NULL, GX_VT_NUMERIC));
  style.SetValueType(GX_VT_NUMERIC);
  EXPECT_STREQ(" 1 1/2", f.FormatNumber(s, &style, NULL, GX_VT_STRING));
  // A passed text replaces the style's value; this one is no number, so it comes back as it is.
  EXPECT_STREQ("abc", f.FormatNumber(s, &style, "abc", GX_VT_NUMERIC));
  CGXStyle plain;
  plain.SetValue("2").SetValueType(GX_VT_NUMERIC);
  EXPECT_STREQ("2", f.FormatNumber(s, &plain, NULL, GX_VT_NUMERIC));
}

// A text with only a time shows as date 0000-00-00.
std::string DateText(const GXDateTimeRecord& r) {
  char buf[64];
  sprintf(buf, "%04d-%02d-%02d %02d:%02d:%02d", r.wYear, r.wMonth, r.wDay, r.wHour, r.wMinute, r.wSecond);
  return buf;
}

TEST_F(FormatsTest, OwnDateReaderInMonthDayYearOrder) {
  CGXNoOleDateTimeImp dt;
  // Two-digit years fall in the 1900s except 00, which is 2000: 05 gives 1905. 12 AM is hour 0,
  // while 12 pm stays 12. The century rule applies to leap days, so 1900 has none but 2400 does.
  struct Case {
    const char* text;
    const char* expected;  // null: refused
  } cases[] = {
      {"2/30/2000", NULL},
      {"2/29/2000", "2000-02-29 00:00:00"},
      {"2/29/1900", NULL},
      {"2/29/2400", "2400-02-29 00:00:00"},
      {"07:30 PM", "0000-00-00 19:30:00"},
      {"12:00 AM", "0000-00-00 00:00:00"},
      {"12:15 pm", "0000-00-00 12:15:00"},
      {"13:00 AM", NULL},
      {"23:59:59", "0000-00-00 23:59:59"},
      {"10:60", NULL},
      {"10:5", NULL},
      {"12/31/99 08:05", "1999-12-31 08:05:00"},
      {"1/2/05", "1905-01-02 00:00:00"},
      {"1/2/00", "2000-01-02 00:00:00"},
      {"010203", "1903-01-02 00:00:00"},
      {"13/1/2000", NULL},
      {"1/2/2000x", NULL},
      {"1/2", NULL},
      {"", NULL},
      {"   ", NULL},
      {"1-2-2000", "2000-01-02 00:00:00"},
      {"123/4/2000", NULL},
  };
  for (const Case& k : cases) {
    GXDateTimeRecord r;
    std::memset(&r, 0, sizeof(r));
    const BOOL b = dt.ParseDateTime(r, k.text, 1);
    EXPECT_EQ(k.expected != NULL, b) << k.text;
    if (b && k.expected != NULL) {
      EXPECT_EQ(k.expected, DateText(r)) << k.text;
    }
  }
  // A tm counts years from 1900 and months from 0: a lone time gets a date in 1970, stored as 70,
  // and February is 1.
  struct tm t;
  ASSERT_TRUE(dt.ParseDateTimeTm(t, "07:30 PM", 1));
  EXPECT_EQ(19, t.tm_hour);
  EXPECT_EQ(30, t.tm_min);
  EXPECT_EQ(70, t.tm_year);
  EXPECT_EQ(1, t.tm_mday);
  ASSERT_TRUE(dt.ParseDateTimeTm(t, "2/29/2000", 1));
  EXPECT_EQ(100, t.tm_year);
  EXPECT_EQ(1, t.tm_mon);
}

TEST_F(FormatsTest, OwnDateReaderFollowsTheJapaneseLocale) {
  CGXNoOleDateTimeImp dt;
  BOOL bFour = FALSE;
  char cSep = 0;
  EXPECT_EQ(2, dt.GetDateOrder(TRUE, bFour, cSep));  // yyyy/MM/dd
  EXPECT_TRUE(bFour);
  EXPECT_EQ('/', cSep);
  EXPECT_EQ(':', dt.GetTimeSeparator(0));
  GXDateTimeRecord r;
  ASSERT_TRUE(dt.ParseDateTime(r, "2024/02/29 08:15", 3));
  EXPECT_EQ("2024-02-29 08:15:00", DateText(r));
  CString s;
  EXPECT_STREQ("2024/02/29 08:15:00", dt.FormatDateTime(s, r));
  // With hour, minute and second all zero the time part is left out, so midnight reads the same as
  // a date alone.
  r.wHour = r.wMinute = 0;
  EXPECT_STREQ("2024/02/29", dt.FormatDateTime(s, r));
  int nFirst = -1, nSecond = -1;
  EXPECT_EQ(2, dt.GetShortDateOrder(0, nFirst, nSecond));
  EXPECT_EQ(2, nFirst);
}

TEST_F(FormatsTest, AutomationDateReaderAndWriter) {
  CGXOleDateTimeImp dt;
  GXDateTimeRecord r;
  ASSERT_TRUE(dt.ParseDateTime(r, "2024/02/29 19:30", 0));
  EXPECT_EQ("2024-02-29 19:30:00", DateText(r));
  EXPECT_FALSE(dt.ParseDateTime(r, "2023/02/29", 0));
  ASSERT_TRUE(dt.ParseDateTime(r, "7:05", 0));
  EXPECT_EQ(0, r.wMonth);
  EXPECT_EQ(7, r.wHour);
  CString s;
  r = GXDateTimeRecord{2024, 2, 29, 0, 0, 0};
  dt.FormatDateTime(s, r);
  ASSERT_TRUE(dt.ParseDateTime(r, s, 0)) << (LPCSTR)s;
  EXPECT_EQ("2024-02-29 00:00:00", DateText(r));
  int nFirst = -1, nSecond = -1;
  // The same call on the own reader gives 2 in this locale, so the order codes of the two classes
  // are not interchangeable.
  EXPECT_EQ(3, dt.GetShortDateOrder(0, nFirst, nSecond));
}

}  // namespace
