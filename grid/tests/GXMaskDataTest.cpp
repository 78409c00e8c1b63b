// The input mask without a window: the mask language, stored and shown forms, and the
// editing rules (typing in insert and overwrite mode, Backspace, Delete, Home, End, the
// arrows at the ends, placing a text), with the double-byte code page switched on where a
// case needs it.
#include <gtest/gtest.h>

#include <afx.h>
#include <mbctype.h>

#include "GXMaskData.h"

namespace {

CString Display(CGXMaskData& m) {
  CString s;
  m.GetDisplayText(s);
  return s;
}

CString Data(CGXMaskData& m) {
  CString s;
  m.GetData(s);
  return s;
}

// A mask holding a value, with an editor whose caret is at nCaret.
struct MaskFixture {
  MaskFixture(const char* pszMask, const char* pszDisplay, int nCaret) : ed(&m) {
    m.SetMask(pszMask);
    if (m.SetDisplayText(pszDisplay, -1, FALSE) < 0) m.ResetValues();
    ed.SetSel(nCaret, nCaret);
  }
  void Type(const char* psz) {
    for (; *psz; ++psz) ed.Char(CString(*psz, 1));
  }
  CGXMaskData m;
  CGXMaskEditor ed;
};

TEST(MaskDataTest, StoredValueFillsTheInputPositionsAndComesBackWithoutLiterals) {
  struct {
    const char* pszMask;
    const char* pszValue;
    const char* pszDisplay;
    const char* pszStored;
  } cases[] = {
      {"(###) ###-####", "5551234", "(555) 123-4___", "5551234"},
      {"(###) ###-####", "", "(___) ___-____", ""},
      {"##-##", "1 3", "1_-3_", "1 3"},         // a space is an empty position
      {"\\##", "5", "#5", "5"},                  // an escaped mask character is a literal
      {"LLL", "ABC", "abc", "abc"},
      {"UUU", "abc", "ABC", "ABC"},
      {"##", "1x2", "1_", "1"},                  // cut at the first character refused
      {"a#u", "7", "a7u", "7"},                  // lower-case letters are literals
      {"##\\", "12", "12", "12"},                // a trailing backslash is dropped
  };
  for (const auto& c : cases) {
    CGXMaskData m;
    m.SetMask(c.pszMask);
    EXPECT_GE(m.SetData(c.pszValue, -1, FALSE), 0) << c.pszMask;
    EXPECT_STREQ(c.pszDisplay, Display(m)) << c.pszMask;
    EXPECT_STREQ(c.pszStored, Data(m)) << c.pszMask;
  }
}

TEST(MaskDataTest, DisplayTextMustMatchLiteralsAndClasses) {
  CGXMaskData m;
  m.SetMask("##-##");
  EXPECT_EQ(5, m.SetDisplayText("12-34", -1, FALSE));
  EXPECT_EQ(-1, m.SetDisplayText("12/34", -1, FALSE));
  EXPECT_EQ(-1, m.SetDisplayText("1a-34", -1, FALSE));
  EXPECT_EQ(-1, m.SetData("12", 9, FALSE));  // a start outside the positions
  CGXMaskData none;
  none.SetMask("--");
  EXPECT_EQ(-1, none.SetData("1", -1, FALSE));  // no input position at all
}

TEST(MaskDataTest, TypingFillsInputPositionsAndSkipsLiterals) {
  MaskFixture f("(###) ###-####", "", 1);
  f.Type("5551");
  EXPECT_STREQ("(555) 1__-____", Display(f.m));
  EXPECT_EQ(7, f.ed.m_nSelStart);
  EXPECT_STREQ("5551", Data(f.m));
  EXPECT_EQ(CGXMaskEditor::maskChanged, f.ed.Backspace());
  EXPECT_STREQ("(555) ___-____", Display(f.m));
  EXPECT_EQ(6, f.ed.m_nSelStart);  // on the input position after the literal space
}

TEST(MaskDataTest, InsertShiftsRightUntilTheMaskIsFullOverwriteReplaces) {
  MaskFixture ins("##-##", "12-3_", 0);
  EXPECT_EQ(CGXMaskEditor::maskChanged, ins.ed.Char("9"));
  EXPECT_STREQ("91-23", Display(ins.m));
  EXPECT_EQ(1, ins.ed.m_nSelStart);
  EXPECT_EQ(CGXMaskEditor::maskNothing, ins.ed.Char("8"));  // dropped silently
  EXPECT_STREQ("91-23", Display(ins.m));

  MaskFixture ovr("##-##", "12-3_", 0);
  ovr.ed.m_bInsertMode = FALSE;
  ovr.ed.Char("9");
  EXPECT_STREQ("92-3_", Display(ovr.m));
  EXPECT_EQ(1, ovr.ed.m_nSelStart);

  MaskFixture del("##-##", "12-34", 1);
  EXPECT_EQ(CGXMaskEditor::maskChanged, del.ed.Delete());
  EXPECT_STREQ("13-4_", Display(del.m));
  EXPECT_EQ(1, del.ed.m_nSelStart);
}

TEST(MaskDataTest, RefusedCharactersChangeNothingAndSpaceEmpties) {
  MaskFixture f("##-##", "12-34", 0);
  EXPECT_EQ(CGXMaskEditor::maskInvalid, f.ed.Char("x"));
  EXPECT_STREQ("12-34", Display(f.m));
  f.ed.m_bInsertMode = FALSE;
  f.ed.Char(" ");
  EXPECT_STREQ("_2-34", Display(f.m));
  EXPECT_STREQ(" 234", Data(f.m));
  MaskFixture full("##", "12", 2);
  EXPECT_EQ(CGXMaskEditor::maskBeep, full.ed.Char("3"));  // no input position at or after the caret
  MaskFixture esc("\\##", "", 0);
  EXPECT_EQ(CGXMaskEditor::maskChanged, esc.ed.Char("4"));
  EXPECT_STREQ("#4", Display(esc.m));
}

TEST(MaskDataTest, HomeEndAndArrowsAtTheEnds) {
  MaskFixture f("(###) ###-####", "(555) 1__-____", 9);
  f.ed.Home(FALSE);
  EXPECT_EQ(1, f.ed.m_nSelStart);
  f.ed.End(FALSE);
  EXPECT_EQ(7, f.ed.m_nSelStart);
  f.ed.SetSel(0, 0);
  EXPECT_EQ(CGXMaskEditor::maskToGrid, f.ed.Left());
  f.ed.SetSel(14, 14);
  EXPECT_EQ(CGXMaskEditor::maskToGrid, f.ed.Right());
  f.ed.SetSel(3, 3);
  f.ed.Right();
  EXPECT_EQ(6, f.ed.m_nSelStart);  // over the literals
  f.ed.Left();
  EXPECT_EQ(3, f.ed.m_nSelStart);
}

TEST(MaskDataTest, EmptyMaskIsFreeTextUpToTheMaximumLength) {
  MaskFixture f("", "", 0);
  f.m.SetMaxLength(4);
  f.Type("abcdef");
  EXPECT_STREQ("abcd", Display(f.m));
  f.ed.SetSel(1, 1);
  f.ed.m_bInsertMode = FALSE;
  f.ed.Char("X");
  EXPECT_STREQ("aXcd", Display(f.m));  // overwriting keeps the rest of the text
  f.ed.Delete();
  EXPECT_STREQ("aXd", Display(f.m));
}

TEST(MaskDataTest, InsertingCanLeaveDataInvalidUntilCorrected) {
  MaskFixture f("&#", "a_", 0);
  EXPECT_TRUE(f.m.IsValid());
  EXPECT_EQ(CGXMaskEditor::maskChanged, f.ed.Char("x"));
  EXPECT_STREQ("xa", Display(f.m));
  EXPECT_FALSE(f.m.IsValid());
  f.ed.SetSel(1, 1);
  f.ed.m_bInsertMode = FALSE;
  f.ed.Char("1");
  EXPECT_TRUE(f.m.IsValid());
}

TEST(MaskDataTest, PlacedTextSkipsLiteralsAsInputOrMatchesThemAsDisplay) {
  MaskFixture a("(###) ###-####", "", 1);
  EXPECT_EQ(CGXMaskEditor::maskChanged, a.ed.ReplaceSel("5551234", TRUE));
  EXPECT_STREQ("(555) 123-4___", Display(a.m));
  MaskFixture b("##-##", "", 0);
  b.ed.ReplaceSel("12-34", FALSE);  // a copied display text
  EXPECT_STREQ("12-34", Display(b.m));
  MaskFixture c("##-##", "", 0);
  c.ed.ReplaceSel("1234", FALSE);  // not a display text: read as input characters
  EXPECT_STREQ("12-34", Display(c.m));
  MaskFixture d("##-##", "1_-__", 0);
  d.ed.ReplaceSel("xy", FALSE);  // fits neither way: nothing placed
  EXPECT_STREQ("1_-__", Display(d.m));
}

TEST(MaskDataTest, PromptCharacterRules) {
  CGXMaskData m;
  m.SetMask("##");
  m.ResetValues();
  EXPECT_FALSE(m.SetPromptChar("ab", TRUE));  // two ordinary characters: ignored
  EXPECT_STREQ("__", Display(m));
  EXPECT_TRUE(m.SetPromptChar("*", TRUE));
  EXPECT_STREQ("**", Display(m));
  EXPECT_TRUE(m.SetPromptChar("", FALSE));
  EXPECT_STREQ("_", m.GetPromptChar());
}

TEST(MaskDataTest, DoubleByteCharactersAreOnePosition) {
  const int nOld = _getmbcp();
  ASSERT_EQ(0, _setmbcp(932));
  {
    CGXMaskData m;
    m.SetMask("\x88\x9f&#");  // a double-byte literal, then two input positions
    ASSERT_EQ(3, (int)m.m_astrMask.GetSize());
    EXPECT_TRUE(m.IsLiteral(0));
    EXPECT_EQ(3, m.SetData("\x88\xa0" "5", -1, FALSE));
    EXPECT_STREQ("\x88\x9f\x88\xa0" "5", Display(m));
    EXPECT_EQ(4, m.PosToOffset(2));
    EXPECT_EQ(2, m.OffsetToPos(4));
    EXPECT_EQ(1, m.OffsetToPos(2));
  }
  _setmbcp(nOld);
}

}  // namespace
