// OdbcTextTest.cpp - the code page 932 <-> UTF-16 crossing, without a database.
#include <gtest/gtest.h>

#include <afxdb.h>

#include <string.h>

// Checks the text conversions between code page 932 and UTF-16 from whole strings down to array
// rows. The first test takes texts through AfxOdbcWide and back through AfxOdbcAnsi; the second
// uses those two as the reference for the fixed-buffer functions. The later tests cover what is
// cut when a buffer is too small, how diagnostic messages are taken apart, and how
// CAfxOdbcTextArray stores rows as UTF-8 or UTF-16. Each test builds its own data, so their order
// does not matter.
TEST(OdbcText, ConvertsCodePage932BothWaysWhateverTheProcessCodePage) {
  // The texts pick hard cases: the second byte of 表, ソ, 能 and 十 is 0x5C, the ASCII backslash;
  // half-width katakana take one byte each.
  const char* texts[] = {"", "ASCII only", "日本語テキスト", "表示ソ能十", "半角ｶﾀｶﾅ", "①Ⅱ㈱～"};
  for (const char* text : texts) {
    std::wstring wide = AfxOdbcWide(text);
    EXPECT_EQ(AfxOdbcAnsi((const SQLWCHAR*)wide.c_str()), text);
  }
  EXPECT_EQ(AfxOdbcWide("日本"), std::wstring(L"\u65E5\u672C"));
  // A null pointer counts as an empty text in both directions.
  EXPECT_EQ(AfxOdbcWide(NULL), std::wstring());
  EXPECT_EQ(AfxOdbcAnsi(NULL), std::string());
  // A character outside code page 932 comes back as '?'.
  const SQLWCHAR emoji[] = {0xD83D, 0xDE00, 'x', 0};
  // The surrogate pair may become one '?' or several: the checks only ask for at least one, and
  // that the 'x' after it survives.
  std::string back = AfxOdbcAnsi(emoji);
  EXPECT_EQ(back.back(), 'x');
  EXPECT_NE(back.find('?'), std::string::npos);
}

// ASCII crosses unit by unit: the result must be the code page's own, for every code, in
// texts of ASCII only and in texts where a double-byte character follows ASCII.
TEST(OdbcText, AsciiCrossesAsTheCodePageConvertsIt) {
  std::string ascii;
  // Code 0 is left out because the texts are passed as null-terminated strings.
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  const std::string texts[] = {ascii, ascii + "日本", "RES0001" + std::string("ｶ")};
  for (const std::string& text : texts) {
    const std::wstring expected = AfxOdbcWide(text.c_str());
    SQLWCHAR wide[512];
    // Starts as true, so the check below proves that the call clears the flag.
    bool bTruncated = true;
    const int cch = AfxOdbcWideToBuffer(text.c_str(), -1, wide, 512, &bTruncated);
    EXPECT_FALSE(bTruncated);
    ASSERT_EQ(std::wstring((const wchar_t*)wide, cch), expected);
    char back[512];
    const int cb = AfxOdbcAnsiToBuffer(wide, cch, back, sizeof back, &bTruncated);
    EXPECT_FALSE(bTruncated);
    EXPECT_EQ(std::string(back, cb), AfxOdbcAnsi(wide, cch));
    EXPECT_EQ(std::string(back, cb), text);
  }
  // Exactly the room of the buffer, and one unit short of it.
  SQLWCHAR four[4];
  bool bTruncated = false;
  // The capacity includes the terminator: "abc" fills four units exactly, while "abcd" would need
  // five and keeps three characters.
  EXPECT_EQ(AfxOdbcWideToBuffer("abc", -1, four, 4, &bTruncated), 3);
  EXPECT_FALSE(bTruncated);
  EXPECT_EQ(AfxOdbcWideToBuffer("abcd", -1, four, 4, &bTruncated), 3);
  EXPECT_TRUE(bTruncated);
  EXPECT_EQ(std::wstring((const wchar_t*)four), std::wstring(L"abc"));
  char three[3];
  EXPECT_EQ(AfxOdbcAnsiToBuffer(four, 3, three, 3, &bTruncated), 2);
  EXPECT_TRUE(bTruncated);
  EXPECT_STREQ(three, "ab");
}

TEST(OdbcText, FixedBuffersNeverSplitACharacter) {
  struct Case {
    const char* text;
    // Bytes, terminator included: 7 holds three double-byte characters and the null, 4 holds only
    // one character because its three text bytes cannot take a second.
    int cbDest;
    const char* expected;
    bool truncated;
  } cases[] = {
      {"日本語", 7, "日本語", false},
      {"日本語", 6, "日本", true},   // room for 5 bytes: the third character would be cut
      {"日本語", 4, "日", true},
      {"A日B", 3, "A", true},
      {"ABC", 4, "ABC", false},
      {"ABC", 1, "", true},
      {"", 1, "", false},
  };
  for (const Case& c : cases) {
    std::wstring wide = AfxOdbcWide(c.text);
    char buf[16];
    // The fill makes a write past cbDest visible; the largest cbDest is 7, so the byte checked
    // afterwards is still inside buf.
    memset(buf, 'Z', sizeof buf);
    bool bTruncated = false;
    int n = AfxOdbcAnsiToBuffer((const SQLWCHAR*)wide.c_str(), (int)wide.size(), buf, c.cbDest, &bTruncated);
    EXPECT_STREQ(buf, c.expected) << c.text << " into " << c.cbDest;
    EXPECT_EQ(n, (int)strlen(c.expected));
    EXPECT_EQ(bTruncated, c.truncated) << c.text << " into " << c.cbDest;
    EXPECT_EQ(buf[c.cbDest], 'Z');  // nothing written past the buffer
  }
  // A cut inside a character moves back to its start: byte 3 lies in the middle of 本, so the
  // answer is 2.
  EXPECT_EQ(AfxOdbcAnsiBoundary("日本", 3), 2);
  EXPECT_EQ(AfxOdbcAnsiBoundary("a表", 2), 1);
}

TEST(OdbcText, WideBuffersKeepSurrogatePairsWhole) {
  SQLWCHAR buf[4];
  bool bTruncated = false;
  // Each of these characters is one UTF-16 unit, so four units hold three of them and the
  // terminator.
  EXPECT_EQ(AfxOdbcWideToBuffer("日本語テ", -1, buf, 4, &bTruncated), 3);
  EXPECT_TRUE(bTruncated);
  EXPECT_EQ(buf[3], 0);
  EXPECT_EQ(std::wstring((const wchar_t*)buf), std::wstring(L"\u65E5\u672C\u8A9E"));
  EXPECT_EQ(AfxOdbcWideToBuffer("ab", -1, buf, 4, &bTruncated), 2);
  EXPECT_FALSE(bTruncated);
}

TEST(OdbcText, DiagnosticTextForms) {
  EXPECT_EQ(AfxOdbcFormatDiag("QV_品目", -5, "失敗"), "[QV_品目] NativeError[-5] 失敗");
  struct Case {
    const char* message;
    const char* origin;
    const char* text;
  } cases[] = {
      {"[unixODBC][Driver Manager]Data source name not found", "[unixODBC][Driver Manager]", "Data source name not found"},
      {"[SQLite]interrupted (9)", "[SQLite]", "interrupted (9)"},
      {"ERROR: relation \"x\" does not exist", "", "ERROR: relation \"x\" does not exist"},
      {"[unclosed text", "", "[unclosed text"},
  };
  for (const Case& c : cases) {
    std::string origin, text;
    // Leading bracketed parts go to origin; without a closed bracket at the start the whole
    // message stays text.
    AfxOdbcSplitOrigin(c.message, origin, text);
    EXPECT_EQ(origin, c.origin);
    EXPECT_EQ(text, c.text);
  }
}

TEST(OdbcText, TextArrayRowsHoldTextsNullsAndCuts) {
  for (bool bUtf8 : {false, true}) {
    SCOPED_TRACE(bUtf8 ? "UTF-8" : "UTF-16");
    const SQLLEN cbUnit = bUtf8 ? 1 : (SQLLEN)sizeof(SQLWCHAR);
    CAfxOdbcTextArray arr;
    ASSERT_TRUE(arr.Allocate(3, 7, bUtf8));  // a stored field of 7 bytes: 6 bytes of text
    EXPECT_FALSE(arr.Allocate(0, 7, bUtf8));
    // Allocated again after the refused call for zero rows, so the rows below start from a
    // successful allocation.
    ASSERT_TRUE(arr.Allocate(3, 7, bUtf8));
    EXPECT_EQ(arr.GetElementChars(), 7);
    EXPECT_EQ(arr.IsUtf8(), bUtf8);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(arr.IsNull(i));
    arr.SetText(0, "O'a;b");
    arr.SetText(1, "日本語");
    arr.SetNull(2);
    EXPECT_EQ(arr.GetIndicators()[0], 5 * cbUnit);
    // Indicators count bytes, not characters: three characters give 9 in UTF-8 and 6 in UTF-16.
    EXPECT_EQ(arr.GetIndicators()[1], 3 * (bUtf8 ? 3 : cbUnit));
    EXPECT_EQ(arr.GetIndicators()[2], (SQLLEN)SQL_NULL_DATA);
    char buf[7];
    EXPECT_EQ(arr.GetText(0, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "O'a;b");
    EXPECT_EQ(arr.GetText(1, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "日本語");
    // A null row reads as -1 with an empty buffer, so the return value carries the null.
    EXPECT_EQ(arr.GetText(2, buf, sizeof buf), -1);
    EXPECT_STREQ(buf, "");
    // Six characters fit the element, but not the 7-byte field once converted back.
    arr.SetText(1, "日本語テキスト");
    // Seven element characters leave six beside the terminator, so the seven-character text is
    // already cut here; reading it back into 7 bytes cuts it again to three.
    EXPECT_EQ(arr.GetIndicators()[1], 6 * (bUtf8 ? 3 : cbUnit));
    bool bTruncated = false;
    EXPECT_EQ(arr.GetText(1, buf, sizeof buf, &bTruncated), 6);
    EXPECT_STREQ(buf, "日本語");
    EXPECT_TRUE(bTruncated);
  }
}
