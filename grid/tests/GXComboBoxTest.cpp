// The combo-box cells in a real grid window: what the six variants store and show, the
// choice-list line breaks, and the drop-down list opened, driven and closed by keys and the
// mouse.
#include "GXComboBox.h"
#include "GXGridCombo.h"
#include "GXInPlaceTestSupport.h"

namespace {

// Drives combo-box cells in a live grid with keys and mouse input, then compares the stored value,
// the text the control shows for it and the state of the drop-down window. Each test builds its
// own grid, and most give a cell its control id and choices through MakeCombo. One registered
// control object serves the cells that share its id, so Combo and ListOf look it up by id, not by
// cell. An edit stays in the control until the cell is left, so the tests move away with Tab or a
// click before they expect a new stored value.
class ComboTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterComboBoxes();
  }
  // A cell of control nId with the choice list sChoices.
  void MakeCombo(DWORD nRow, DWORD nCol, WORD nId, LPCSTR pszChoices, LPCSTR pszValue = NULL) {
    CGXStyle style;
    style.SetControl(nId).SetChoiceList(pszChoices);
    // NULL leaves the value out of the style, which is not the same as passing "" and setting an
    // empty value.
    if (pszValue != NULL) style.SetValue(pszValue);
    m_pGrid->SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), style);
  }
  // The cast is unchecked, so nId must be one of the combo ids registered in SetUp.
  CGXComboBox* Combo(WORD nId) { return static_cast<CGXComboBox*>(m_pGrid->GetRegisteredControl(nId)); }
  // Hands the cell's looked-up style to the control, so the result is the display text and not the
  // stored value: a zero-based cell that stores 1 gives "Mid".
  CString Shown(WORD nId, DWORD nRow, DWORD nCol) {
    CString s;
    Combo(nId)->GetControlText(s, nRow, nCol, NULL, m_pGrid->LookupStyleRowCol(nRow, nCol));
    return s;
  }
  // Gives NULL while the control has no popup or the popup has no list box.
  HWND ListOf(WORD nId) {
    CGXGridCombo* p = Combo(nId)->GetPopup();
    return p != NULL && p->m_pListBox != NULL ? p->m_pListBox->m_hWnd : NULL;
  }
};

struct VariantCase {
  WORD nId;
  const char* pszChoices;
  const char* pszTyped;
  const char* pszStored;
  const char* pszShown;
};

// "m" completes to Mid, the second entry, which the zero-based variant stores as 1; the one-based
// variant also stores 1, but for Low, the first entry. The text-fit variant stores the entry's own
// spelling, so "HI" becomes "high". The plain combo box keeps "free" although its list lacks it.
TEST_F(ComboTest, EachVariantStoresAndShowsItsOwnForm) {
  const VariantCase cases[] = {
      {GX_IDS_CTRL_ZEROBASED_EX, "Low\nMid\nHigh", "m", "1", "Mid"},
      {GX_IDS_CTRL_ONEBASED_EX, "Low\nMid\nHigh", "lo", "1", "Low"},
      {GX_IDS_CTRL_TEXTFIT, "high\nhill", "HI", "high", "high"},
      {GX_IDS_CTRL_TEXTFIT, "high\nhill\nhi", "HI", "hi", "hi"},  // an equal entry further down wins
      {GX_IDS_CTRL_COMBOBOX, "Low\nMid", "free", "free", "free"},
  };
  MakeGrid();
  DWORD nRow = 1;
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    MakeCombo(nRow, 1, c.nId, c.pszChoices);
    // The combo cell is entered by key from column 2, so no click lands in it before typing
    // starts. The Tab below leaves the cell and so stores the edit.
    Click(nRow, 2);
    Key(VK_LEFT);
    Type(c.pszTyped);
    Key(VK_TAB);
    EXPECT_EQ(m_pGrid->GetValueRowCol(nRow, 1), c.pszStored);
    EXPECT_EQ(Shown(c.nId, nRow, 1), c.pszShown);
    ++nRow;
  }
  // Stored indexes outside the list show nothing.
  MakeCombo(10, 1, GX_IDS_CTRL_ZEROBASED_EX, "Low\nMid\nHigh", "5");
  // Three entries give a one-based range of 1 to 3, so 0 lies just below it; the zero-based range
  // is 0 to 2.
  MakeCombo(11, 1, GX_IDS_CTRL_ONEBASED_EX, "Low\nMid\nHigh", "0");
  EXPECT_EQ(Shown(GX_IDS_CTRL_ZEROBASED_EX, 10, 1), "");
  EXPECT_EQ(Shown(GX_IDS_CTRL_ONEBASED_EX, 11, 1), "");
  // A text no entry begins with is refused while typing.
  MakeCombo(12, 1, GX_IDS_CTRL_TEXTFIT, "high\nhill");
  Click(12, 2);
  Key(VK_LEFT);
  Type("hx");
  // Both entries begin with "h" but neither with "hx", so the second key is dropped and the first
  // one stays.
  EXPECT_EQ(Text(), "h");
}

TEST_F(ComboTest, LineBreaksOfAnyKindGiveTheSameEntries) {
  MakeGrid();
  CGXComboBox* p = Combo(GX_IDS_CTRL_COMBOBOX);
  // "\r\n" has to count as one break. Taken as two, it would put an empty entry after "one" and
  // "two" and give five entries instead of three.
  for (const char* pszList : {"one\r\ntwo\r\nthree", "one\rtwo\rthree", "one\ntwo\nthree"}) {
    SCOPED_TRACE(pszList);
    std::vector<CString> entries;
    CString s;
    for (int i = 0; p->GetChoiceListItem(s, pszList, i); ++i) entries.push_back(s);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "one");
    EXPECT_EQ(entries[1], "two");
    EXPECT_EQ(entries[2], "three");
  }
}

TEST_F(ComboTest, AltDownOpensAListJustTallEnoughUnderTheCell) {
  MakeGrid();
  MakeCombo(2, 2, GX_IDS_CTRL_ZEROBASED_EX, "Low\nMid\nHigh", "2");
  Click(2, 1);
  Key(VK_RIGHT);
  AltPress(VK_DOWN);
  CGXComboBox* p = Combo(GX_IDS_CTRL_ZEROBASED_EX);
  ASSERT_TRUE(p->IsPopupShown());
  HWND hList = ListOf(GX_IDS_CTRL_ZEROBASED_EX);
  EXPECT_EQ(::GetFocus(), hList);
  char szClass[32] = {};
  ::GetClassNameA(hList, szClass, sizeof(szClass));
  EXPECT_STRCASEEQ(szClass, "ComboLBox");
  EXPECT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessageA(hList, LB_GETCURSEL, 0, 0), 2);  // the stored index is selected
  CRect host, cell = m_pGrid->CalcRectFromRowCol(2, 2);
  m_pGrid->ClientToScreen(&cell);
  ::GetWindowRect(p->GetPopup()->m_hWnd, &host);
  const int nItem = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
  // Three text lines plus half a list item, halved as an integer: with both heights at 16 pixels
  // this is 48 + 8 = 56.
  EXPECT_EQ(host.Height(), p->m_nTextHeight * 3 + nItem / 2);
  EXPECT_GE(host.top, cell.bottom - 2);
  // The release of the opening Alt+Down came to the list without its key-down: still open.
  EXPECT_TRUE(p->IsPopupShown());
  AltPress(VK_DOWN);  // Alt+Down inside the list closes it without taking
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_FALSE(p->GetModify());
  EXPECT_EQ(::GetFocus(), p->m_hWnd);
}

TEST_F(ComboTest, TheListOpensAboveACellNearTheBottomOfTheWorkArea) {
  MakeGrid();
  RECT work;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The frame's top goes 120 pixels above the bottom of the work area, which leaves too little
  // room for six entries below row 3. SWP_NOSIZE makes the two zero sizes count for nothing.
  m_frame.SetWindowPos(NULL, 0, work.bottom - 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
  MakeCombo(3, 1, GX_IDS_CTRL_COMBOBOX, "a\nb\nc\nd\ne\nf");
  Click(3, 1);
  AltPress(VK_DOWN);
  CGXComboBox* p = Combo(GX_IDS_CTRL_COMBOBOX);
  ASSERT_TRUE(p->IsPopupShown());
  CRect host, cell = m_pGrid->CalcRectFromRowCol(3, 1);
  m_pGrid->ClientToScreen(&cell);
  ::GetWindowRect(p->GetPopup()->m_hWnd, &host);
  // The list's bottom may overlap the cell's top edge by one pixel at most.
  EXPECT_LE(host.bottom, cell.top + 1);
  EXPECT_LE(host.bottom, work.bottom);
}

TEST_F(ComboTest, EscClosesEnterTakesAndTabTakesAndMovesOn) {
  MakeGrid();
  MakeCombo(4, 1, GX_IDS_CTRL_ZEROBASED_EX, "Low\nMid\nHigh", "0");
  CGXComboBox* p = Combo(GX_IDS_CTRL_ZEROBASED_EX);
  Click(4, 2);
  Key(VK_LEFT);
  AltPress(VK_DOWN);
  ASSERT_TRUE(p->IsPopupShown());
  EXPECT_TRUE(m_pGrid->m_bDropDownOpen);  // the grid knows a list is open
  Press(VK_ESCAPE);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_FALSE(m_pGrid->m_bDropDownOpen);
  EXPECT_EQ(m_pGrid->GetValueRowCol(4, 1), "0");

  AltPress(VK_DOWN);
  ASSERT_TRUE(p->IsPopupShown());
  Press(VK_DOWN);  // the selection moves: the cell follows without closing
  EXPECT_TRUE(p->IsPopupShown());
  EXPECT_EQ(Text(), "Mid");
  Press(VK_RETURN);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_FALSE(m_pGrid->m_bDropDownOpen);
  // The list uses up Enter, so the current cell stays in column 1 and the choice remains an
  // unsaved edit.
  EXPECT_EQ(Col(), 1u);
  EXPECT_EQ(Text(), "Mid");
  EXPECT_TRUE(p->GetModify());

  AltPress(VK_DOWN);
  // The list starts at Mid, so one step down selects High, whose zero-based index 2 is what Tab
  // stores.
  Press(VK_DOWN);
  Press(VK_TAB);
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(Col(), 2u);
  EXPECT_EQ(m_pGrid->GetValueRowCol(4, 1), "2");
}

TEST_F(ComboTest, ScrollingTheGridClosesTheList) {
  MakeGrid();
  MakeCombo(2, 1, GX_IDS_CTRL_COMBOBOX, "a\nb");
  Click(2, 1);
  AltPress(VK_DOWN);
  CGXComboBox* p = Combo(GX_IDS_CTRL_COMBOBOX);
  ASSERT_TRUE(p->IsPopupShown());
  ::PostMessageA(m_pGrid->m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
  // Closing the list does not swallow the scroll message: the grid still moves.
  EXPECT_EQ(m_pGrid->GetTopRow(), 2u);
}

TEST_F(ComboTest, AMouseChoiceIsStoredWhenTheCellIsLeft) {
  MakeGrid();
  MakeCombo(5, 1, GX_IDS_CTRL_ZEROBASED_EX, "Low\nMid\nHigh", "0");
  CGXComboBox* p = Combo(GX_IDS_CTRL_ZEROBASED_EX);
  Click(5, 1);
  // A press on the drop-down button opens the list.
  p->OnInitChildren(5, 1, p->GetCellRect(5, 1));
  // Read after OnInitChildren has been given this cell's rectangle, because the button's position
  // depends on the cell the shared control is laid out for.
  const CPoint button = p->m_pButton->GetRect().CenterPoint();
  ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
  ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
  Pump();
  ASSERT_TRUE(p->IsPopupShown());
  HWND hList = ListOf(GX_IDS_CTRL_ZEROBASED_EX);
  // LB_GETITEMRECT answers in the list's client coordinates, the same ones the posted mouse
  // messages carry, so no conversion is needed.
  RECT item;
  ::SendMessageA(hList, LB_GETITEMRECT, 2, (LPARAM)&item);
  ::PostMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 2, item.top + 2));
  ::PostMessageA(hList, WM_LBUTTONUP, 0, MAKELPARAM(item.left + 2, item.top + 2));
  Pump();
  EXPECT_FALSE(p->IsPopupShown());
  EXPECT_EQ(Text(), "High");
  EXPECT_EQ(m_pGrid->GetValueRowCol(5, 1), "0");  // not yet stored
  Click(6, 1);
  EXPECT_EQ(m_pGrid->GetValueRowCol(5, 1), "2");
}

}  // namespace
