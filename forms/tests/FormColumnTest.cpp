// Cell texts of record fields and their reading back: the conversion table of every column
// type, the field-width cut, decimal integers, date-times across daylight saving, work-pattern
// times, key texts and sort keys.
#include "QVFormColumn.h"

#include <gtest/gtest.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

#pragma pack(push, 1)
// Packing to one byte leaves no gaps, so next begins at offset 33, right behind the 33 bytes of
// code (32 characters and the terminator). A text that overruns code therefore damages next, and
// the cut test can see it.
struct FcRecord {
  char code[33];
  char next[9];
  int color;
  unsigned short small;
  int number;
  double value;
  __time64_t when;
  char shift[9];
};
#pragma pack(pop)

// Each text column gives a width one less than its array, which keeps a byte for the terminator.
// The row titled "@" ends the table and must stay last.
const _formcolumn kFcColumns[] = {
    {"code", QVKEY_START, 0, QVCOL_TEXT, 1, offsetof(FcRecord, code), 32, QVDEF_NONE, 0, ""},
    {"next", QVKEY_NONE, 0, QVCOL_TEXT, 0, offsetof(FcRecord, next), 8, QVDEF_TEXT, 0, "Y"},
    {"color", QVKEY_NONE, 0, QVCOL_COLOR, 0, offsetof(FcRecord, color), 4, QVDEF_NONE, 0, ""},
    {"small", QVKEY_NONE, 0, QVCOL_INT16, 0, offsetof(FcRecord, small), 4, QVDEF_NONE, 0, ""},
    {"number", QVKEY_APPEND, 0, QVCOL_INT32, 0, offsetof(FcRecord, number), 4, QVDEF_NUMBER, 100, ""},
    {"value", QVKEY_NONE, 0, QVCOL_DOUBLE, 0, offsetof(FcRecord, value), 2, QVDEF_NONE, 0, ""},
    {"when", QVKEY_NONE, 0, QVCOL_DATETIME, 0, offsetof(FcRecord, when), 19, QVDEF_NONE, 0, ""},
    {"shift", QVKEY_NONE, 0, QVCOL_TEXT, 0, offsetof(FcRecord, shift), 8, QVDEF_NONE, 0, ""},
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};
// These values index kFcColumns, so both must keep the same order. The end marker sits at index 8
// and has no name here.
enum { FC_CODE, FC_NEXT, FC_COLOR, FC_SMALL, FC_NUMBER, FC_VALUE, FC_WHEN, FC_SHIFT };

// The zone Wine took from the environment's TZ (the Windows process does not see TZ itself):
// standard bias in minutes, -540 in Tokyo, -60 in Berlin.
long ZoneBias() {
  TIME_ZONE_INFORMATION tzi;
  ::GetTimeZoneInformation(&tzi);
  // Bias counts minutes from local time to UTC and leaves out the separate DaylightBias, so Berlin
  // gives -60 in summer as well.
  return tzi.Bias;
}
bool InTokyo() { return ZoneBias() == -540; }

// For text columns stored is not compared, so their rows carry 0 there; only shown counts for
// them.
struct FcCase {
  int column;
  const char* typed;
  bool shiftTime;
  const char* shown;  // text the cell shows after the store
  long long stored;   // the field's value after the store (numbers and times)
};

// Typed text in, field and shown text out, in Tokyo.
TEST(FormColumn, ConversionTable) {
  if (!InTokyo()) GTEST_SKIP() << "the table's times are those of Tokyo";
  // 08:30 on 2009/04/01 in Tokyo is 23:30 UTC the day before, which gives 1238542200. A plain
  // number typed into a date-time is a day serial: 45000 is midnight of 2023/03/15. Noon of
  // 1969/12/31 lies before time 0, so the field becomes 0 and the cell shows empty. For the shift
  // column 0.5 is half a day, 12:00. "010" is read as decimal 10, not octal 8.
  const FcCase cases[] = {
      {FC_COLOR, "0x00ff00", false, "0x00ff00", 65280},
      {FC_COLOR, "0xffffff", false, "0xffffff", 0xFFFFFF},
      {FC_COLOR, "255", false, "0x0000ff", 255},
      {FC_SMALL, "-1", false, "65535", 65535},
      {FC_NUMBER, "010", false, "10", 10},
      {FC_NUMBER, "-1", false, "-1", -1},
      {FC_NUMBER, "0x10", false, "0", 0},
      {FC_NUMBER, "abc", false, "0", 0},
      {FC_WHEN, "2009/04/01 08:30:00", false, "2009/04/01 08:30:00", 1238542200},
      {FC_WHEN, "45000", false, "2023/03/15 00:00:00", 1678806000},
      {FC_WHEN, "1969/12/31 12:00:00", false, "", 0},
      {FC_WHEN, "", false, "", 0},
      {FC_WHEN, "abc", false, "", 0},
      {FC_SHIFT, "8:05", true, "08:05", 0},
      {FC_SHIFT, "abc", true, "00:00", 0},
      {FC_SHIFT, "0.5", true, "12:00", 0},
      {FC_SHIFT, "8:05", false, "8:05", 0},
  };
  for (const FcCase& c : cases) {
    SCOPED_TRACE(std::string(kFcColumns[c.column].title) + " <- \"" + c.typed + "\"");
    FcRecord rec;
    // The filler bytes make sure that an expected 0 or a text's terminator was written by the
    // store and was not there before.
    memset(&rec, 0x5A, sizeof(rec));
    const _formcolumn& col = kFcColumns[c.column];
    ASSERT_EQ(QVSTORE_DONE, QVStoreField(col, &rec, c.typed, c.shiftTime));
    QVCellLook look;
    ASSERT_TRUE(QVFormatField(col, &rec, look));
    EXPECT_STREQ(c.shown, look.text);
    switch (col.type) {
      case QVCOL_COLOR:
      // Both types fill a four-byte int, so one read at the column's offset serves color (offset
      // 42) and number (offset 48).
      case QVCOL_INT32: EXPECT_EQ(c.stored, *reinterpret_cast<int*>(reinterpret_cast<char*>(&rec) + col.offset)); break;
      case QVCOL_INT16: EXPECT_EQ(c.stored, rec.small); break;
      case QVCOL_DATETIME: EXPECT_EQ(c.stored, rec.when); break;
      default: break;
    }
  }
}

TEST(FormColumn, ColourCellsPickTheirTextColour) {
  struct {
    unsigned value;
    COLORREF text;
  } const cases[] = {
      {0x00FF00, RGB(255, 255, 255)},  // 255: white text
      {0xFFFFFF, RGB(0, 0, 0)},        // 765: black
      {0x808080, RGB(0, 0, 0)},        // grey 128: 384 is not below 384
      {0x7F7F7F, RGB(255, 255, 255)},  // grey 127: 381
  };
  for (const auto& c : cases) {
    FcRecord rec = {};
    rec.color = static_cast<int>(c.value);
    QVCellLook look;
    ASSERT_TRUE(QVFormatField(kFcColumns[FC_COLOR], &rec, look));
    EXPECT_TRUE(look.bColors);
    // The field's number is used unchanged as a COLORREF, whose lowest byte is red. The order of
    // the bytes does not matter for the text colour, which depends on their sum.
    EXPECT_EQ(c.value, look.crInterior);
    EXPECT_EQ(c.text, look.crText) << std::hex << c.value;
  }
}

TEST(FormColumn, DoublesShowFifteenDigitsInFormsAndThirteenInLists) {
  FcRecord rec = {};
  rec.value = 1.0 / 3.0;
  QVCellLook look;
  ASSERT_TRUE(QVFormatField(kFcColumns[FC_VALUE], &rec, look));
  EXPECT_STREQ("0.333333333333333", look.text);
  ASSERT_TRUE(QVFormatField(kFcColumns[FC_VALUE], &rec, look, QVCELL_BROWSE));
  EXPECT_STREQ("0.3333333333333", look.text);
  EXPECT_TRUE(look.bRightAlign);
  // The same record is reused, so a text without a usable number must overwrite the previous value
  // with 0. "1e999" overflows and "nan" is no number, so both give 0; "0x1p3" must not be read as
  // a hexadecimal 8. "-2.5e3xyz" keeps its leading number, -2500.
  for (const char* t : {"0.1", "abc", "1e999", "0x1p3", "nan", "-2.5e3xyz"}) {
    ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_VALUE], &rec, t));
    ASSERT_TRUE(QVFormatField(kFcColumns[FC_VALUE], &rec, look));
    const char* want = strcmp(t, "0.1") == 0 ? "0.1" : strcmp(t, "0x1p3") == 0 ? "0" : strcmp(t, "-2.5e3xyz") == 0 ? "-2500" : "0";
    EXPECT_STREQ(want, look.text) << t;
  }
}

// Both fields hold only one-bits, yet the int reads as -1 and the unsigned short as 65535, the
// same as in a form cell.
TEST(FormColumn, ListsShowInt32Signed) {
  FcRecord rec = {};
  rec.number = -1;
  rec.small = 0xFFFF;
  QVCellLook look;
  ASSERT_TRUE(QVFormatField(kFcColumns[FC_NUMBER], &rec, look, QVCELL_BROWSE));
  EXPECT_STREQ("-1", look.text);
  ASSERT_TRUE(QVFormatField(kFcColumns[FC_SMALL], &rec, look, QVCELL_BROWSE));
  EXPECT_STREQ("65535", look.text);
}

// A long paste into a 32-character field: 32 bytes stored, the next field untouched, and a
// double-byte character that would straddle the end dropped.
TEST(FormColumn, TextIsCutToTheFieldOnACharacterBoundary) {
  FcRecord rec = {};
  strcpy(rec.next, "NEXT");
  const std::string ascii(40, 'A');
  // Copied uncut, the 40 characters and their terminator would reach next[0] to next[7].
  ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_CODE], &rec, ascii.c_str()));
  EXPECT_EQ(32u, strlen(rec.code));
  EXPECT_STREQ("NEXT", rec.next);
  // 31 single bytes then "品" (two bytes): the character would need bytes 32 and 33.
  const std::string split = std::string(31, 'B') + "品目";
  // The field still holds 32 letters A from the store before, so the match also shows that a new
  // terminator follows the 31 letters B.
  ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_CODE], &rec, split.c_str()));
  EXPECT_EQ(std::string(31, 'B'), rec.code);
  EXPECT_STREQ("NEXT", rec.next);
  const std::string kanji = "品目品目品目品目品目品目品目品目品目";  // 36 bytes
  // 32 is even, so 16 whole double-byte characters fill the field and nothing is lost at the cut.
  ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_CODE], &rec, kanji.c_str()));
  EXPECT_EQ(kanji.substr(0, 32), rec.code);
  // A lone lead byte at the end is no character.
  EXPECT_EQ(2, QVFitCp932("AB\x95", 8));
}

// Unlike a store, which turns "0x10" into 0, this reading refuses a text with anything left over
// after the number. Blanks around the number are allowed and an empty text is 0. The limits come
// from the caller: 2147483648 is one above the upper limit and fails, while the lower limit itself
// passes.
TEST(FormColumn, StrictDecimalReadingOfTheCellCheck) {
  struct {
    const char* text;
    bool ok;
    long long value;
  } const cases[] = {
      {"10", true, 10},     {"010", true, 10},     {" -7 ", true, -7}, {"", true, 0},
      {"0x10", false, 0},   {"abc", false, 0},     {"1.5", false, 0},  {"+", false, 0},
      {"2147483648", false, 0}, {"-2147483648", true, -2147483648LL},
  };
  for (const auto& c : cases) {
    long long n = -99;
    EXPECT_EQ(c.ok, QVParseDecimalStrict(c.text, -2147483648LL, 2147483647LL, n) != FALSE) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.value, n) << c.text;
    }
  }
}

// A number is read before it becomes key text, so "007" and "7" give the same key. A text is
// brought to the column's width of 8: "  A1 " becomes A1 and six blanks, or keeps its two leading
// blanks and gets four behind when the last argument is FALSE. Ten characters are cut to eight.
TEST(FormColumn, KeyTextsAndRowKeys) {
  EXPECT_STREQ(":7:", QVColumnKeyText(kFcColumns[FC_NUMBER], "007", TRUE));
  EXPECT_STREQ(":7:", QVColumnKeyText(kFcColumns[FC_NUMBER], "7", TRUE));
  CString k = QVColumnKeyText(kFcColumns[FC_NEXT], "  A1 ", TRUE);
  EXPECT_STREQ("A1      ", k);
  k = QVColumnKeyText(kFcColumns[FC_NEXT], "  A1 ", FALSE);
  EXPECT_STREQ("  A1    ", k);
  k = QVColumnKeyText(kFcColumns[FC_NEXT], "ABCDEFGHIJ", TRUE);
  EXPECT_STREQ("ABCDEFGH", k);
}

// A key that reads as a number stays as it is, including its minus sign and grouping comma. In
// other keys "-" becomes "*" and a blank becomes "!"; a lone "-" is no number, and an empty key
// becomes "!".
TEST(FormColumn, SortKeysKeepTheSignOfNumbers) {
  struct {
    const char* key;
    const char* adjusted;
  } const cases[] = {
      {"", "!"}, {"-5", "-5"}, {"1,000.5", "1,000.5"}, {"A-1", "A*1"}, {"A B", "A!B"}, {"-", "*"},
  };
  for (const auto& c : cases) {
    CString s(c.key);
    QVAdjustSortKey(s);
    EXPECT_STREQ(c.adjusted, s) << c.key;
  }
}

TEST(FormColumn, EndMarkerAndDefaults) {
  EXPECT_EQ(8, QVFormColumnCount(kFcColumns));
  CString s;
  EXPECT_TRUE(QVColumnDefault(kFcColumns[FC_NUMBER], s));
  EXPECT_STREQ("100", s);
  EXPECT_TRUE(QVColumnDefault(kFcColumns[FC_NEXT], s));
  EXPECT_STREQ("Y", s);
  EXPECT_FALSE(QVColumnDefault(kFcColumns[FC_CODE], s));
  // The marker at index 8 closes a shorter table, which shows that the count stops at "@" and
  // leaves it out.
  const _formcolumn three[] = {kFcColumns[0], kFcColumns[1], kFcColumns[2], kFcColumns[8]};
  EXPECT_EQ(3, QVFormColumnCount(three));
}

// Daylight saving: a summer time typed in Berlin is stored as that local time and shown
// again unchanged (ctest runs this case again with TZ=Europe/Berlin).
TEST(FormColumnZone, SummerTimeReadsBack) {
  if (ZoneBias() != -60) {
    // With QV_EXPECT_DST set, a wrong zone fails the test, where a skip would hide that the summer
    // case never ran.
    ASSERT_EQ(NULL, getenv("QV_EXPECT_DST")) << "the Berlin run must see the Berlin zone";
    GTEST_SKIP() << "runs under TZ=Europe/Berlin";
  }
  FcRecord rec = {};
  ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_WHEN], &rec, "2009/07/01 08:30:00"));
  // Berlin is two hours ahead of UTC in July, so 08:30 is 06:30 UTC. Using the standard bias alone
  // would store a value 3600 higher.
  EXPECT_EQ(1246429800, rec.when);
  EXPECT_STREQ("2009/07/01 08:30:00", QVTimeToText(rec.when));
  // The January date has only one hour's offset, so a summer hour added to every date would show
  // up here.
  ASSERT_EQ(QVSTORE_DONE, QVStoreField(kFcColumns[FC_WHEN], &rec, "2009/01/15 08:30:00"));
  EXPECT_STREQ("2009/01/15 08:30:00", QVTimeToText(rec.when));
}

}  // namespace
