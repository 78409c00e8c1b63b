// Tests of CString: sharing and copy on write, code page 932 searches (trail bytes 0x5C
// and 0x7C), editing, trimming, formatting and buffer access.
#include <afx.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// "表" is 0x95 0x5C, "ソ" 0x83 0x5C, "ポ" 0x83 0x7C: their trail bytes are '\' and '|'.
const char kHyo[] = "表";
const char kSo[] = "ソ";
const char kPo[] = "ポ";

TEST(CoreString, LiteralsAreCodePage932) {
  ASSERT_EQ(2u, strlen(kHyo));
  EXPECT_EQ('\x95', kHyo[0]);
  EXPECT_EQ('\\', kHyo[1]);
  EXPECT_EQ('|', kPo[1]);
}

TEST(CoreString, CopiesShareUntilWritten) {
  CString a("abc");
  CString b = a;
  EXPECT_EQ((LPCSTR)a, (LPCSTR)b);  // one block
  b.SetAt(0, 'x');
  EXPECT_STREQ("abc", a);
  EXPECT_STREQ("xbc", b);
  CString c = a;
  c += "def";
  EXPECT_STREQ("abc", a);
  EXPECT_STREQ("abcdef", c);
  CString d = a;
  d.MakeUpper();
  EXPECT_STREQ("abc", a);
  EXPECT_STREQ("ABC", d);
}

TEST(CoreString, SharedCopiesAcrossThreadsKeepTheirText) {
  CString shared("共有される文字列");
  std::vector<std::thread> threads;
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&, t] {
      int good = 0;
      for (int i = 0; i < 20000; i++) {
        CString copy = shared;
        CString other(copy);
        if (other == shared) good++;
      }
      ok[t] = good;
    });
  for (auto& th : threads) th.join();
  for (int v : ok) EXPECT_EQ(20000, v);
  EXPECT_STREQ("共有される文字列", shared);
}

TEST(CoreString, SearchesSkipTrailBytes) {
  // Each row: text, single character, Find result, ReverseFind result.
  struct Case {
    const char* text;
    char ch;
    int find;
    int reverse;
  } cases[] = {
      {"表示", '\\', -1, -1},
      {"C:\\表\\ソ", '\\', 2, 5},      // the real separators at 2 and 5, not the trail bytes
      {"ソ\\", '\\', 2, 2},
      {"ポ|ポ", '|', 2, 2},
      {"ｱ\\", '\\', 1, 1},             // half-width katakana is one byte
      {"abc", 'c', 2, 2},
  };
  for (const Case& c : cases) {
    CString s(c.text);
    EXPECT_EQ(c.find, s.Find(c.ch)) << c.text;
    EXPECT_EQ(c.reverse, s.ReverseFind(c.ch)) << c.text;
  }
  CString path("D:\\予定表\\能力.csv");
  EXPECT_EQ(2, path.Find('\\'));
  EXPECT_EQ(9, path.ReverseFind('\\'));
  EXPECT_EQ(CString("能力.csv"), path.Mid(path.ReverseFind('\\') + 1));
  EXPECT_EQ(9, path.Find('\\', 3));
  // A start on a trail byte (表 is at 7 and 8, 定 at 5 and 6, both trail bytes in the lead
  // range) moves to the next character.
  EXPECT_EQ(9, path.Find('\\', 7));
  EXPECT_EQ(9, path.Find('\\', 8));
  EXPECT_EQ(-1, CString("表").Find('\\', 1));
  CString runs("ソソ\\");  // lead-range trail bytes: 83 5C 83 5C 5C 5C
  EXPECT_EQ(-1, CString("ソソ").Find('\\', 1));
  EXPECT_EQ(4, runs.Find('\\', 1));
  CString kana("ﾃｽﾄ\\");  // half-width kana are single bytes
  EXPECT_EQ(3, kana.Find('\\', 1));
}

TEST(CoreString, SubstringSearchMatchesOnlyAtCharacterBoundaries) {
  // "\\x" appears inside "表x" as bytes 0x5C 'x' but is not a character there.
  CString s("表x\\x");
  EXPECT_EQ(3, s.Find("\\x"));
  EXPECT_EQ(-1, CString("表x").Find("\\x"));
  EXPECT_EQ(0, s.Find(kHyo));
  EXPECT_EQ(4, s.Find("x", 3));
  EXPECT_EQ(-1, s.Find("x", 5));
  EXPECT_EQ(2, s.Find("x", 1));
  EXPECT_EQ(2, s.FindOneOf("x\\"));
  EXPECT_EQ(-1, CString("ソポ").FindOneOf("\\|"));
}

TEST(CoreString, ReplaceRemoveAndTrimLeaveTrailBytesAlone) {
  CString s("ソ\\表|");
  EXPECT_EQ(1, s.Replace('\\', '/'));
  EXPECT_STREQ("ソ/表|", s);
  EXPECT_EQ(1, s.Replace("|", "!"));
  EXPECT_STREQ("ソ/表!", s);

  CString r("表\\ソ\\");
  EXPECT_EQ(2, r.Remove('\\'));
  EXPECT_STREQ("表ソ", r);

  CString t("表ソ\\\\");
  t.TrimRight('\\');
  EXPECT_STREQ("表ソ", t);
  CString t2("ソ");
  t2.TrimRight('\\');  // the trail byte of ソ stays
  EXPECT_STREQ("ソ", t2);
  CString t3("\\\\表");
  t3.TrimLeft("\\");
  EXPECT_STREQ("表", t3);

  CString mb("表表表ソ");
  EXPECT_EQ(3, mb.Replace(kHyo, "x"));
  EXPECT_STREQ("xxxソ", mb);
}

TEST(CoreString, CaseChangesTouchAsciiLettersOnly) {
  CString s("abcＡｂｃ表zｱ");
  s.MakeUpper();
  EXPECT_STREQ("ABCＡｂｃ表Zｱ", s);
  s.MakeLower();
  EXPECT_STREQ("abcＡｂｃ表zｱ", s);
  CString rev("ab表ソ");
  rev.MakeReverse();
  EXPECT_STREQ("ソ表ba", rev);
}

TEST(CoreString, CompareOrdersByCharacters) {
  // A double-byte character orders after a single-byte one with a higher first byte.
  EXPECT_LT(CString("ｱ").Compare("あ"), 0);  // 0xB1 < 0x82A0 as characters
  EXPECT_EQ(0, CString("abc").Compare("abc"));
  EXPECT_LT(CString("ab").Compare("abc"), 0);
  EXPECT_GT(CString("b").Compare("abc"), 0);
  EXPECT_EQ(0, CString("AbC").CompareNoCase("aBc"));
  EXPECT_NE(0, CString("Ａ").CompareNoCase("ａ"));  // full-width letters keep their case
  EXPECT_TRUE(CString("abc") == "abc");
  EXPECT_TRUE("abd" > CString("abc"));
  EXPECT_TRUE(CString("x") != CString("y"));
}

TEST(CoreString, ExtractionClampsItsArguments) {
  CString s("0123456789");
  EXPECT_STREQ("345", s.Mid(3, 3));
  EXPECT_STREQ("789", s.Mid(7));
  EXPECT_STREQ("", s.Mid(20));
  EXPECT_STREQ("01", s.Mid(-5, 2));
  EXPECT_STREQ("0123456789", s.Left(99));
  EXPECT_STREQ("", s.Left(-1));
  EXPECT_STREQ("89", s.Right(2));
  EXPECT_STREQ("0123456789", s.Right(50));
  EXPECT_STREQ("012", s.SpanIncluding("012"));
  EXPECT_STREQ("0123", s.SpanExcluding("45"));
  EXPECT_STREQ("表", CString("表ソ").SpanIncluding(kHyo));
}

TEST(CoreString, EditingOperations) {
  CString s("abc");
  s.Insert(1, "XY");
  EXPECT_STREQ("aXYbc", s);
  s.Insert(99, '!');
  EXPECT_STREQ("aXYbc!", s);
  s.Delete(1, 2);
  EXPECT_STREQ("abc!", s);
  s.Delete(2, 99);
  EXPECT_STREQ("ab", s);
  CString w("  \t 表 ソ \r\n");
  w.Trim();
  EXPECT_STREQ("表 ソ", w);
  CString aa("aXaXa");
  EXPECT_EQ(2, aa.Replace("X", "long"));
  EXPECT_STREQ("alongalonga", aa);
  EXPECT_EQ(3, aa.Replace("a", ""));
  EXPECT_STREQ("longlong", aa);
  // Appending a string to itself reads the text before it grows.
  CString self("ab");
  self += self;
  self += self;
  EXPECT_STREQ("abababab", self);
}

TEST(CoreString, TokenizeWalksDelimitedFields) {
  CString s(",表,,ソ\\,x");
  int pos = 0;
  std::vector<CString> tokens;
  for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos)) tokens.push_back(t);
  ASSERT_EQ(3u, tokens.size());
  EXPECT_STREQ("表", tokens[0]);
  EXPECT_STREQ("ソ\\", tokens[1]);
  EXPECT_STREQ("x", tokens[2]);
}

TEST(CoreString, FormatUsesTheRuntimesConversions) {
  CString s;
  s.Format("%s:%d:%05.1f:%I64d:%lld:%x", "表", -3, 2.26, 1LL << 40, -(1LL << 33), 255);
  EXPECT_STREQ("表:-3:002.3:1099511627776:-8589934592:ff", s);
  CString big;
  big.Format("%s%s", (LPCSTR)CString('x', 3000), "end");
  EXPECT_EQ(3003, big.GetLength());
  s.AppendFormat("|%c", 'z');
  EXPECT_STREQ("表:-3:002.3:1099511627776:-8589934592:ff|z", s);
  CString m;
  m.FormatMessage("%2 と %1", "一", "二");
  EXPECT_STREQ("二 と 一", m);
}

TEST(CoreString, GetBufferAndReleaseBuffer) {
  CString s("shared");
  CString other = s;
  char* p = s.GetBuffer(20);
  strcpy(p, "written");
  s.ReleaseBuffer();
  EXPECT_STREQ("written", s);
  EXPECT_EQ(7, s.GetLength());
  EXPECT_STREQ("shared", other);  // the copy was not written through

  char* q = s.GetBuffer(3);
  q[3] = '\0';
  s.ReleaseBuffer(-1);
  EXPECT_STREQ("wri", s);

  CString e;
  char* r = e.GetBufferSetLength(4);
  memcpy(r, "abcd", 4);
  e.ReleaseBuffer(4);
  EXPECT_STREQ("abcd", e);
  EXPECT_THROW(e.ReleaseBuffer(9999), CInvalidArgException*);
}

TEST(CoreString, LockedBufferIsNotShared) {
  CString s("locked");
  char* p = s.LockBuffer();
  CString copy = s;  // must copy the text, not share the locked block
  p[0] = 'L';
  EXPECT_STREQ("Locked", s);
  EXPECT_STREQ("locked", copy);
  s.UnlockBuffer();
  CString share = s;
  EXPECT_EQ((LPCSTR)share, (LPCSTR)s);
}

TEST(CoreString, WideConversionUsesCodePage932) {
  CString s(L"表示\u30bd");  // 表示ソ
  EXPECT_STREQ("表示ソ", s);
  WCHAR buf[8] = {};
  int n = AfxStringToWide(s, -1, buf, 8);
  EXPECT_EQ(3, n);
  EXPECT_EQ(0x8868, buf[0]);
}

TEST(CoreString, OutOfRangeAccessRaises) {
  CString s("ab");
  EXPECT_THROW(s.GetAt(2), CInvalidArgException*);
  EXPECT_THROW(s.SetAt(-1, 'x'), CInvalidArgException*);
  try {
    s.GetAt(5);
  } catch (CException* e) {
    e->Delete();
  }
}

}  // namespace
