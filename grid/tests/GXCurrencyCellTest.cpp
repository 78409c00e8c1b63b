// The currency cell in a real grid window: display texts from the cell's currency attributes,
// conversion of typed and pasted texts, typing and leaving the cell, Space for the sign,
// Left and Right at the ends of the text, the calculator button from the attributes, the
// digit limit that refuses instead of cutting, and replacement in long texts.
#include "GXCurrencyCell.h"
#include "GXInPlaceTestSupport.h"
#include "GXRes.h"

namespace {

class CurrencyCellTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterCurrencyControl();
  }
  CGXCurrencyEdit* Currency() {
    return static_cast<CGXCurrencyEdit*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_CURRENCY));
  }
  // A style with the default symbol, patterns and two fraction digits.
  static CGXStyle Dollars() {
    CGXStyle s;
    s.SetControl(GX_IDS_CTRL_CURRENCY)
        .SetUserAttribute(GX_IDS_UA_CURRENCY_SYMBOL, "$")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_POSITIVE, "0")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_NEGATIVE, "0")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_FRACDIGITS, "2")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_SEPARATORS, ",.");
    return s;
  }
  void MakeCurrencyGrid(const CGXStyle& style) {
    MakeGrid();
    m_pGrid->SetStyleRange(CGXRange(1, 1, 5, 3), style);
  }
};

struct DisplayCase {
  WORD nAttr;
  const char* pszAttr;
  WORD nAttr2;
  const char* pszAttr2;
  const char* pszValue;
  const char* pszExpected;
};

TEST_F(CurrencyCellTest, CellsShowTheirValueFormattedByTheirOwnAttributes) {
  MakeCurrencyGrid(Dollars());
  const DisplayCase cases[] = {
      {GX_IDS_UA_CURRENCY_SEPARATORS, ".,", 0, NULL, "1234.5", "$1.234,50"},
      {GX_IDS_UA_CURRENCY_SEPARATORS, "0.", 0, NULL, "1234.5", "$1234.50"},
      {GX_IDS_UA_CURRENCY_SEPARATORS, "x", 0, NULL, "1234.5", "$1,234.50"},  // not 2 long: ",."
      {GX_IDS_UA_CURRENCY_SYMBOL, "0", 0, NULL, "1234.5", "1,234.50"},
      {GX_IDS_UA_CURRENCY_NEGATIVE, "8", 0, NULL, "-7", "-7.00 $"},
      {GX_IDS_UA_CURRENCY_ATTRIBUTES, "1100", GX_IDS_UA_CURRENCY_INTDIGITS, "6", "1234.5", "$001,234.50"},
      {GX_IDS_UA_CURRENCY_ATTRIBUTES, "0000", 0, NULL, "0.5", "$.50"},
      {GX_IDS_UA_CURRENCY_ATTRIBUTES, "11 1", GX_IDS_UA_CURRENCY_INTDIGITS, "6", "12", "$    12.00"},
      // Over the digit limit a stored value is shown whole, never cut.
      {GX_IDS_UA_CURRENCY_INTDIGITS, "3", 0, NULL, "12345.67", "$12,345.67"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.pszExpected);
    CGXStyle style = Dollars();
    style.SetUserAttribute(c.nAttr, c.pszAttr);
    if (c.nAttr2) style.SetUserAttribute(c.nAttr2, c.pszAttr2);
    style.SetValue(c.pszValue);
    CString s;
    EXPECT_TRUE(Currency()->GetControlText(s, 2, 2, NULL, style));
    EXPECT_STREQ(s, c.pszExpected);
  }
}

TEST_F(CurrencyCellTest, TypedAndPastedTextsConvertToTheStoredNumberOrAreRefused) {
  MakeCurrencyGrid(Dollars());
  struct Case {
    const char* pszText;
    BOOL bOk;
    const char* pszStored;
  } cases[] = {{"($12)", TRUE, "-12.00"}, {"$1,234.5", TRUE, "1234.50"},
               {"12-", TRUE, "-12.00"},   {"(12", FALSE, ""},
               {"abc", FALSE, ""},        {"", TRUE, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    CString s = c.pszText;
    EXPECT_EQ(Currency()->ConvertTextToValue(s, 1, 1, NULL), c.bOk);
    if (c.bOk) {
      EXPECT_STREQ(s, c.pszStored);
    }
  }
  // A digit limit refuses an integer part that is too long instead of cutting it.
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_CURRENCY_INTDIGITS, "3"));
  CString s = "12345.67";
  EXPECT_FALSE(Currency()->ConvertTextToValue(s, 3, 1, NULL));
  s = "123.67";
  EXPECT_TRUE(Currency()->ConvertTextToValue(s, 3, 1, NULL));
  EXPECT_STREQ(s, "123.67");
}

TEST_F(CurrencyCellTest, TypingTheSignAndLeavingStoresTheNumber) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetCurrentCell(1, 1);
  Pump();
  Type("12");
  Type("-");
  EXPECT_STREQ(Currency()->GetText(), "($12.00)");
  Press(VK_RETURN);
  EXPECT_STREQ(m_pGrid->GetValueRowCol(1, 1), "-12.00");

  // A digit limit of 3: the fourth digit is refused, nothing is cut.
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_CURRENCY_INTDIGITS, "3"));
  m_pGrid->SetCurrentCell(2, 1);
  Pump();
  Type("12345");
  EXPECT_STREQ(Currency()->GetText(), "$123.00");
  Press(VK_RETURN);
  EXPECT_STREQ(m_pGrid->GetValueRowCol(2, 1), "123.00");
}

TEST_F(CurrencyCellTest, SpaceFlipsTheSignUnlessReadOnly) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "5");
  m_pGrid->SetCurrentCell(1, 1);
  Pump();
  Key(VK_END);  // activates the editor
  ASSERT_EQ(::GetFocus(), Currency()->GetSafeHwnd());
  Key(VK_SPACE);
  EXPECT_STREQ(Currency()->GetText(), "($5.00)");
  Key(VK_SPACE);
  EXPECT_STREQ(Currency()->GetText(), "$5.00");

  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetReadOnly(TRUE).SetValue("5"));
  m_pGrid->SetCurrentCell(2, 1);
  Pump();
  Key(VK_SPACE);
  Key(VK_END);
  Key(VK_SPACE);
  CString s;
  Currency()->GetCurrentText(s);
  EXPECT_STREQ(s, "$5.00");
}

TEST_F(CurrencyCellTest, LeftAtTheFirstAndRightAtTheLastCharacterMoveToTheNeighbour) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetValueRange(CGXRange(1, 2, 1, 2), "5");
  m_pGrid->SetCurrentCell(1, 2);
  Pump();
  Key(VK_HOME);
  ASSERT_EQ(::GetFocus(), Currency()->GetSafeHwnd());
  Currency()->SetSel(-1, 0);
  Currency()->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  Key(VK_RIGHT);  // inside the text: the editor moves its caret
  DWORD r = 0, c = 0;
  ASSERT_TRUE(m_pGrid->GetCurrentCell(r, c));
  EXPECT_EQ(c, 2u);
  Key(VK_LEFT);
  Key(VK_LEFT);  // at the first character: the grid
  ASSERT_TRUE(m_pGrid->GetCurrentCell(r, c));
  EXPECT_EQ(c, 1u);

  m_pGrid->SetCurrentCell(1, 2);
  Pump();
  Key(VK_END);
  Key(VK_RIGHT);  // at the end: the grid
  ASSERT_TRUE(m_pGrid->GetCurrentCell(r, c));
  EXPECT_EQ(c, 3u);
}

TEST_F(CurrencyCellTest, TheAttributesDecideTheCalculatorButtonAndItsResultReachesTheCell) {
  const struct {
    const char* pszAttr;
    bool bButton;
  } cases[] = {{"11 1", true}, {"1100", false}, {"1", false}, {"", false}};
  MakeCurrencyGrid(Dollars());
  for (auto& c : cases) {
    SCOPED_TRACE(c.pszAttr);
    m_pGrid->SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_CURRENCY_ATTRIBUTES, c.pszAttr),
                           gxOverride);
    m_pGrid->SetCurrentCell(4, 1);
    Pump();
    Key(VK_END);
    Pump();
    EXPECT_EQ(Currency()->GetBitmap() != NULL, c.bButton);
    m_pGrid->SetCurrentCell(5, 1);
    Pump();
  }
  // The calculator's result message sets the value and marks the cell modified.
  m_pGrid->SetCurrentCell(4, 2);
  Pump();
  Key(VK_END);
  Currency()->SendMessage(GX_WM_CALCRESULT, 0, (LPARAM) "42.");
  EXPECT_STREQ(Currency()->GetText(), "$42.00");
  EXPECT_TRUE(Currency()->GetModify());
}

TEST_F(CurrencyCellTest, ReplacingInLongTextsGrowsTheResult) {
  CString strLong;
  for (int i = 0; i < 3000; ++i) strLong += "12";
  int n = 0;
  const CString s = CGXCurrencyEdit::ReplaceInText(strLong, "2", "345", '.', FALSE, &n);
  EXPECT_EQ(n, 3000);
  EXPECT_EQ(s.GetLength(), 3000 * 4);
  EXPECT_STREQ(s.Left(8), "13451345");
  // A decimal separator in the search text and not in the replacement appends ".".
  EXPECT_STREQ(CGXCurrencyEdit::ReplaceInText("1.5", "1.", "2", '.', FALSE, NULL), "2.5");
  EXPECT_STREQ(CGXCurrencyEdit::ReplaceInText("Abc", "a", "x", 0, FALSE, NULL), "xbc");
  EXPECT_STREQ(CGXCurrencyEdit::ReplaceInText("Abc", "a", "x", 0, TRUE, NULL), "Abc");
}

}  // namespace

namespace {

TEST_F(CurrencyCellTest, TheEditorOfACellShowsItsOwnValueEvenBeyondTheLimitOrUnreadable) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetStyleRange(CGXRange(1, 1, 2, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_CURRENCY_INTDIGITS, "3"));
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "77");
  m_pGrid->SetValueRange(CGXRange(2, 1, 2, 1), "12345.5");
  m_pGrid->SetValueRange(CGXRange(3, 1, 3, 1), "garbage");
  m_pGrid->SetCurrentCell(1, 1);
  Pump();
  EXPECT_STREQ(Currency()->GetText(), "$ 77.00");  // padded with the fill character to 3 digits
  m_pGrid->SetCurrentCell(2, 1);
  Pump();
  EXPECT_STREQ(Currency()->GetText(), "$12,345.50");
  m_pGrid->SetCurrentCell(3, 1);
  Pump();
  EXPECT_STREQ(Currency()->GetText(), "$0.00");
  EXPECT_FALSE(Currency()->GetModify());
}

}  // namespace
