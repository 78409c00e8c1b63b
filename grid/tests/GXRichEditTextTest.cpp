// Rich text values: plain text made into RTF with its specials escaped (a typed backslash or
// brace stays text, a double-byte character stays whole) and streaming through a real
// "RichEdit20A" window of riched20.dll.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "GXRichEditText.h"

#include <string>

namespace {

class RichEditTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(GXLoadRichEditLibrary());
    m_hWnd = ::CreateWindowExA(0, "RichEdit20A", "", ES_MULTILINE, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(m_hWnd, (HWND)NULL);
  }
  void TearDown() override { ::DestroyWindow(m_hWnd); }
  CString PlainText() {
    char sz[4096] = "";
    ::GetWindowTextA(m_hWnd, sz, sizeof(sz));
    return sz;
  }
  HWND m_hWnd = NULL;
};

TEST_F(RichEditTextTest, PlainTextBecomesAnEscapedRtfGroupThatReadsBackAsTheSameText) {
  const struct {
    const char* pszPlain;
    int nMax;
    const char* pszRtf;
    const char* pszShown;
  } cases[] = {
      {"abc", 0, "{\\rtf1 abc}", "abc"},
      {"abc", 2, "{\\rtf1 ab}", "ab"},
      {"a{b}\\c", 0, "{\\rtf1 a\\{b\\}\\\\c}", "a{b}\\c"},
      {"\\par x", 0, "{\\rtf1 \\\\par x}", "\\par x"},
      {"ソ表{", 0, "{\\rtf1 \\u12477?\\u-30616?\\{}", "ソ表{"},  // second bytes 0x5C; RTF numbers are signed 16-bit
      {"表a", 1, "{\\rtf1 }", ""},                               // never half a character
      {"", 0, "{\\rtf1 }", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszPlain);
    const CString strRtf = GXRichTextFromPlain(c.pszPlain, c.nMax);
    EXPECT_STREQ(strRtf, c.pszRtf);
    ASSERT_TRUE(GXStreamInRTF(m_hWnd, strRtf));
    EXPECT_STREQ(PlainText(), c.pszShown);
  }
}

TEST_F(RichEditTextTest, StreamedOutRtfStreamsBackInToTheSameTextAndLongTextsPassWhole) {
  CString strLong;
  for (int i = 0; i < 2000; ++i) strLong += "x{}";
  ASSERT_TRUE(GXStreamInRTF(m_hWnd, GXRichTextFromPlain(strLong)));
  EXPECT_EQ(PlainText().GetLength(), strLong.GetLength() > 4095 ? 4095 : strLong.GetLength());
  CString strOut;
  ASSERT_TRUE(GXStreamOutRTF(strOut, m_hWnd));
  EXPECT_GT(strOut.GetLength(), strLong.GetLength());
  ASSERT_TRUE(GXStreamInRTF(m_hWnd, "{\\rtf1 {\\b bold} text}"));
  ASSERT_TRUE(GXStreamOutRTF(strOut, m_hWnd));
  ASSERT_TRUE(GXStreamInRTF(m_hWnd, strOut));
  EXPECT_STREQ(PlainText(), "bold text");
}

// Groups nested deeper than the limit never reach the window (the system's control does not
// survive hostile nesting): the window is emptied and the call answers FALSE. Escaped braces
// are text; braces in the data of \binN count, since the control nests them too.
TEST_F(RichEditTextTest, NestingDeeperThanTheLimitIsRefusedBeforeStreamingIn) {
  auto nested = [](int nDepth, const char* pszInner) {
    CString s = "{\\rtf1 ";
    for (int i = 1; i < nDepth; ++i) s += "{";
    s += pszInner;
    for (int i = 1; i < nDepth; ++i) s += "}";
    return s + "}";
  };
  CString strEscaped = "{\\rtf1 ";
  for (int i = 0; i < 100; ++i) strEscaped += "\\{";
  strEscaped += "}";
  CString strBin = "{\\rtf1 \\bin60 ";
  for (int i = 0; i < 60; ++i) strBin += "{";
  strBin += "x}";
  const struct {
    CString strRtf;
    bool bAccepted;
    CString strShown;  // empty: not compared
  } cases[] = {
      {nested(GX_RTF_MAX_DEPTH, "deep"), true, "deep"},
      {nested(GX_RTF_MAX_DEPTH + 1, "deeper"), false, ""},
      {nested(200, "x"), false, ""},
      {"{\\rtf1 " + CString('{', 20) + CString('}', 20) + CString('{', 20) + "again" + CString('}', 21), true,
       "again"},
      {strEscaped, true, std::string(100, '{').c_str()},
      {strBin, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((LPCSTR)c.strRtf);
    EXPECT_EQ(c.bAccepted, GXRtfNestingWithin(c.strRtf, c.strRtf.GetLength(), GX_RTF_MAX_DEPTH) != FALSE);
    ASSERT_TRUE(GXStreamInRTF(m_hWnd, "{\\rtf1 old}"));
    EXPECT_EQ(c.bAccepted, GXStreamInRTF(m_hWnd, c.strRtf) != FALSE);
    if (!c.bAccepted) {
      EXPECT_STREQ(PlainText(), "") << "the window is emptied";
    }
    if (!c.strShown.IsEmpty()) {
      EXPECT_STREQ(PlainText(), c.strShown);
    }
  }
}

}  // namespace
