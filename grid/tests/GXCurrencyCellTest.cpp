// The currency cell in a real grid window: display texts from the cell's currency attributes,
// conversion of typed and pasted texts, typing and leaving the cell, Space for the sign,
// Left and Right at the ends of the text, the calculator button from the attributes, the
// digit limit that refuses instead of cutting, and replacement in long texts.
#include "GXCurrencyCell.h"
#include "GXFindReplaceState.h"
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

TEST_F(CurrencyCellTest, SortKeysAreTheStoredNumbersWithTheCellsFractionDigits) {
  MakeCurrencyGrid(Dollars());
  const struct {
    const char* pszSeparators;
    const char* pszValue;
    const char* pszKey;
  } cases[] = {{",.", "1234.5", "1234.50"}, {".,", "1234.5", "1234.50"}, {",.", "-7", "-7.00"},
               {",.", "abc", "abc"},        {",.", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszValue);
    CGXStyle style = Dollars();
    style.SetUserAttribute(GX_IDS_UA_CURRENCY_SEPARATORS, c.pszSeparators).SetValue(c.pszValue);
    CString key;
    EXPECT_TRUE(Currency()->GetSortKey(1, 1, NULL, style, key));
    EXPECT_STREQ(key, c.pszKey);
  }
}

TEST_F(CurrencyCellTest, NewCurrencyAttributesOfTheCurrentCellReachItsEditor) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "1234.5");
  m_pGrid->SetCurrentCell(1, 1);
  Pump();
  EXPECT_STREQ(Currency()->GetText(), "$1,234.50");
  m_pGrid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_CURRENCY_FRACDIGITS, "3"));
  Pump();
  EXPECT_EQ(Currency()->m_pFormat->m_nFracDigits, 3);
  // A new value of an unmodified current cell rebinds the control to it.
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "5");
  Pump();
  EXPECT_STREQ(Currency()->GetText(), "$5.000");
}

TEST_F(CurrencyCellTest, ReplaceAllStoresTheNumberTheReplacedDisplayTextReads) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetValueRange(CGXRange(3, 1, 3, 1), "1234.5");
  m_pGrid->SetValueRange(CGXRange(3, 2, 3, 2), "12");
  GX_FR_STATE state;
  state.m_strFind = "1,2";  // "$1,234.50" -> "$9,934.50"
  state.m_strReplace = "9,9";
  EXPECT_TRUE(Currency()->ReplaceAll(&state, 3, 1));
  EXPECT_STREQ(m_pGrid->GetValueRowCol(3, 1), "9934.50");
  state.m_strFind = "$";  // "$12.00" -> "(12.00": an open parenthesis alone does not read
  state.m_strReplace = "(";
  EXPECT_FALSE(Currency()->ReplaceAll(&state, 3, 2));
  EXPECT_STREQ(m_pGrid->GetValueRowCol(3, 2), "12");
  state.m_strFind = "";
  EXPECT_FALSE(Currency()->ReplaceAll(&state, 3, 2));
}

TEST_F(CurrencyCellTest, FindTextSearchesTheDisplayTextAndSelectsTheMatchInTheEditor) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetValueRange(CGXRange(4, 2, 4, 2), "1234.5");
  GX_FR_STATE state;
  state.m_strFind = "234";
  ASSERT_TRUE(Currency()->FindText(&state, 4, 2, TRUE, TRUE));
  DWORD r = 0, c = 0;
  m_pGrid->GetCurrentCell(r, c);
  EXPECT_EQ(r, 4u);
  EXPECT_EQ(c, 2u);
  ASSERT_TRUE(Currency()->IsActive());
  EXPECT_TRUE(Currency()->HasSelection());
  EXPECT_EQ(Currency()->GetCaret(), 6);  // "$1,234.50": the match ends before "."
  // In the active cell the symbol is no part of the search; from one behind the match start
  // the "2" is not found again, from the start it is.
  state.m_strFind = "$2";
  EXPECT_FALSE(Currency()->FindText(&state, 4, 2, FALSE, TRUE));
  EXPECT_TRUE(Currency()->FindText(&state, 4, 2, TRUE, TRUE));
  EXPECT_EQ(Currency()->GetCaret(), 4);
  state.m_strFind = "9";
  EXPECT_FALSE(Currency()->FindText(&state, 4, 2, TRUE, TRUE));
  EXPECT_FALSE(Currency()->FindText(&state, 3, 3, TRUE, FALSE));
}

// A click on the current cell puts the editor's caret under the mouse; beside the text it
// activates only when the grid's activation flags say any click does, and then selects all.
TEST_F(CurrencyCellTest, AClickPutsTheCaretUnderTheMouse) {
  struct Case {
    WORD wActivate;
    BOOL bOnText;
    BOOL bActive;
    BOOL bAll;
  } cases[] = {{1, TRUE, TRUE, FALSE}, {1, FALSE, FALSE, FALSE}, {2, FALSE, TRUE, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.wActivate << " on text " << c.bOnText);
    MakeCurrencyGrid(Dollars());
    m_pGrid->SetColWidth(2, 2, 200);
    m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "1234.5");
    m_pGrid->GetParam()->m_wActivateCell = c.wActivate;
    m_pGrid->SetCurrentCell(2, 2);
    Pump();
    ASSERT_FALSE(Currency()->IsActive());
    const CRect r = m_pGrid->CalcRectFromRowCol(2, 2);
    const CPoint pt(c.bOnText ? r.left + 14 : r.right - 10, r.CenterPoint().y);
    const int p = Currency()->CharFromPoint(pt);
    EXPECT_EQ(p != -1, c.bOnText);
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    Pump();
    EXPECT_EQ(Currency()->IsActive(), c.bActive);
    if (c.bActive && !c.bAll) {
      EXPECT_GT(p, 0);
      EXPECT_EQ(Currency()->GetCaret(), p);
      EXPECT_FALSE(Currency()->HasSelection());
    }
    if (c.bAll) {
      EXPECT_TRUE(Currency()->HasSelection());
    }
    TearDown();
    SetUp();
  }
}

TEST_F(CurrencyCellTest, ADoubleClickActivatesWhenTheFlagsSaySo) {
  for (WORD w : {0, 8}) {
    SCOPED_TRACE(w);
    MakeCurrencyGrid(Dollars());
    m_pGrid->GetParam()->m_wActivateCell = w;
    m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "7");
    m_pGrid->SetCurrentCell(2, 2);
    Pump();
    const CRect r = m_pGrid->CalcRectFromRowCol(2, 2);
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    Pump();
    EXPECT_EQ(Currency()->IsActive(), w == 8);
    TearDown();
    SetUp();
  }
}

// A press inside the editor's selection hands the selection to the grid's hook (a drag of
// the selected text would start there), then the caret goes where the press was; a press
// without a selection does not reach the hook.
TEST_F(CurrencyCellTest, APressInsideTheSelectionReachesTheGridsHook) {
  MakeCurrencyGrid(Dollars());
  m_pGrid->SetColWidth(2, 2, 200);
  m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "1234.5");
  m_pGrid->SetCurrentCell(2, 2);
  Pump();
  Key(VK_HOME);
  ASSERT_TRUE(Currency()->IsActive());
  HWND hEditor = Currency()->GetSafeHwnd();
  CRect rc;
  ::GetClientRect(hEditor, &rc);
  const LPARAM at = MAKELPARAM(rc.left + 14, rc.CenterPoint().y);
  Currency()->SetSel(-1, 0);
  ::SendMessageA(hEditor, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(hEditor, WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(m_pGrid->m_clicksInSelection.empty());
  const int nCaret = Currency()->GetCaret();
  Currency()->SetSel(0, -1);
  ::SendMessageA(hEditor, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(hEditor, WM_LBUTTONUP, 0, at);
  ASSERT_EQ(m_pGrid->m_clicksInSelection.size(), 1u);
  EXPECT_EQ(m_pGrid->m_clicksInSelection[0], std::make_pair(DWORD(2), DWORD(2)));
  EXPECT_EQ(Currency()->GetCaret(), nCaret);
  EXPECT_FALSE(Currency()->HasSelection());
}

}  // namespace
