// The text cell control in a real grid window on the private display: keys and characters
// are posted to the window that has the focus (the grid, then the in-place edit window), as
// the keyboard would deliver them, and the stored values are read back from the grid. Also
// the factory rows of the text and list controls.
#include "GXComboBoxWnd.h"
#include "GXInPlaceTestSupport.h"
#include "GXListBox.h"
#include "GXSpinEdit.h"
#include "GXTabbedComboBox.h"
#include "GXTextControls.h"

namespace {

typedef InPlaceTest EditTest;

TEST_F(EditTest, NumbersAreStoredWithAPointAndShownWithTheUsersSeparator) {
  CFeatureGuard<CCommaNumbers, CGXAbstractNumberFormattingImp> numbers(GXGetAppData()->m_pNumberFormattingImp);
  GXGetAppData()->m_cDecimalSeparator[0] = ',';
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(1, 1, 1, 2), CGXStyle().SetFormat(2));
  Click(1, 1);
  Type("1234,5");
  EXPECT_EQ(Text(), "1234,5");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(1, 1), "1234.5");
  EXPECT_EQ(Col(), 2u);
  Type("abc");  // not a number: stored as typed
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(1, 2), "abc");
  // Back on the number, the window shows the user's separator again.
  Click(1, 1);
  Key(VK_END);
  EXPECT_TRUE(Edit()->IsActive());
  EXPECT_EQ(Text(), "1234,5");
}

TEST_F(EditTest, TheFirstKeyReplacesTheTextAndLeftLeavesOnlyFromTheStart) {
  MakeGrid();
  m_pGrid->SetValueRange(CGXRange(2, 3, 2, 3), "hello");
  Click(2, 2);
  Key(VK_RIGHT);
  EXPECT_EQ(Col(), 3u);
  EXPECT_FALSE(Edit()->IsActive());
  Type("x");
  EXPECT_TRUE(Edit()->IsActive());
  EXPECT_EQ(Text(), "x");
  EXPECT_EQ(Caret(), 1u);
  EXPECT_EQ(::GetFocus(), Edit()->m_hWnd);
  Type("y");
  EXPECT_EQ(Text(), "xy");
  ::SendMessageA(Edit()->m_hWnd, EM_SETSEL, 1, 1);
  Key(VK_LEFT);  // caret 1: the caret moves
  EXPECT_EQ(Col(), 3u);
  EXPECT_EQ(Caret(), 0u);
  Key(VK_LEFT);  // caret 0: the previous cell, the text stored
  EXPECT_EQ(Col(), 2u);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 3), "xy");
}

TEST_F(EditTest, EnterLeavesTheCellUnlessTheCellAllowsEnter) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetAllowEnter(TRUE).SetWrapText(TRUE));
  m_pGrid->SetRowHeight(3, 3, 60);
  Click(3, 2);
  Type("a");
  Key(VK_RETURN);  // the message loop makes the character of the key
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 2), "a");
  EXPECT_NE(Col(), 2u);

  Click(3, 1);
  Type("a");
  EXPECT_NE(EditStyle() & ES_WANTRETURN, 0u);
  Key(VK_RETURN);
  Type("b");
  EXPECT_EQ(Col(), 1u);
  EXPECT_EQ(Text(), "a\r\nb");
}

TEST_F(EditTest, CtrlCWithoutASelectionCopiesTheWholeText) {
  MakeGrid();
  Click(4, 2);
  Type("whole");
  ::SendMessageA(Edit()->m_hWnd, EM_SETSEL, 2, 2);
  HoldKeys({VK_CONTROL});
  Post(WM_CHAR, 3);
  HoldKeys({});
  ASSERT_TRUE(::OpenClipboard(NULL));
  HANDLE h = ::GetClipboardData(CF_TEXT);
  CString s = h != NULL ? CString(static_cast<const char*>(::GlobalLock(h))) : CString();
  if (h != NULL) ::GlobalUnlock(h);
  ::CloseClipboard();
  EXPECT_EQ(s, "whole");
  EXPECT_EQ(Text(), "whole");  // nothing typed into the cell
}

TEST_F(EditTest, ALowWrappedCellEditsOnOneLineUntilItGrows) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(5, 1, 5, 1), CGXStyle().SetWrapText(TRUE));
  Click(5, 1);
  Type("some words");
  EXPECT_NE(EditStyle() & ES_AUTOHSCROLL, 0u);
  m_pGrid->SetRowHeight(5, 5, 64);
  Pump();
  EXPECT_EQ(EditStyle() & ES_AUTOHSCROLL, 0u);
  EXPECT_EQ(Text(), "some words");  // the re-created window keeps the text
  EXPECT_TRUE(Edit()->GetModify());
  EXPECT_EQ(::GetFocus(), Edit()->m_hWnd);
}

TEST_F(EditTest, AutoSizeWithWrapAsksTheRowToFitAtEveryChange) {
  MakeGrid();
  auto* pFit = new CTestResizeToFit;
  m_pGrid->EnableFeature(gxFeatureResizeToFit, pFit);
  m_pGrid->SetStyleRange(CGXRange(6, 1, 6, 1), CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
  const int nBefore = m_pGrid->GetRowHeight(6);
  Click(6, 1);
  Type("grows");
  EXPECT_GE(pFit->nRowFits, 5);
  EXPECT_GT(m_pGrid->GetRowHeight(6), nBefore);
  EXPECT_EQ(Text(), "grows");
}

TEST_F(EditTest, MaximumLengthAndReadOnlyRefuseCharacters) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(7, 1, 7, 1), CGXStyle().SetMaxLength(3));
  m_pGrid->SetStyleRange(CGXRange(7, 2, 7, 2), CGXStyle().SetReadOnly(TRUE).SetValue("fixed"));
  m_pGrid->GetParam()->m_bLockReadOnly = TRUE;
  Click(7, 1);
  Type("abcd");
  EXPECT_EQ(Text(), "abc");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(7, 1), "abc");
  Type("zz");
  EXPECT_FALSE(Edit()->IsActive());
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(7, 2), "fixed");
}

// Selection positions count UTF-16 units of the window's text; the control turns them into
// byte offsets of the multibyte text.
TEST_F(EditTest, ADoubleByteCharacterSentAsTwoBytesIsOneCharacter) {
  MakeGrid();
  Click(8, 1);
  Post(WM_CHAR, 0x82);  // "あ" in code page 932, lead byte
  Post(WM_CHAR, 0xA0);  // trail byte
  Post(WM_CHAR, 0x82);
  Post(WM_CHAR, 0xA2);  // "い"
  Type("u");
  EXPECT_EQ(Text(), "\x82\xA0\x82\xA2u");
  wchar_t w[16] = {};
  EXPECT_EQ(::GetWindowTextW(Edit()->m_hWnd, w, 16), 3);
  EXPECT_EQ(Caret(), 3u);
  ::SendMessageA(Edit()->m_hWnd, EM_SETSEL, 1, 2);
  CString sSel;
  EXPECT_TRUE(Edit()->GetSelectedText(sSel));
  EXPECT_EQ(sSel, "\x82\xA2");
  Type("x");  // replaces "い"
  EXPECT_EQ(Text(), "\x82\xA0xu");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(8, 1), "\x82\xA0xu");
}

// A grid that activates the current cell at once does so from the very first binding, when
// the edit window is made.
TEST_F(EditTest, ImmediateActivationWorksFromTheFirstBinding) {
  MakeGrid();
  m_pGrid->GetParam()->m_wActivateCell |= 4;
  m_pGrid->SetValueRange(CGXRange(11, 1, 11, 1), "now");
  ASSERT_EQ(Edit()->m_hWnd, (HWND)NULL);
  m_pGrid->SetCurrentCell(11, 1);
  Pump();
  EXPECT_TRUE(Edit()->IsActive());
  EXPECT_EQ(Text(), "now");
}

// A refused store reports itself and leaves the current cell's text alone.
TEST_F(EditTest, ARefusedSetControlTextLeavesTheCurrentCellAlone) {
  MakeGrid();
  Click(9, 1);
  Type("keep");
  m_pGrid->m_bRefuseStores = TRUE;
  EXPECT_FALSE(Edit()->SetControlText(9, 2, "new"));
  EXPECT_EQ(Text(), "keep");
  EXPECT_EQ(m_pGrid->GetValueRowCol(9, 2), "");
}

}  // namespace

namespace {

typedef InPlaceTest EditStyleTest;

// The user's switch of the window's alignment or reading order is kept by the cell.
TEST_F(EditStyleTest, AlignmentAndReadingOrderChangedInTheWindowAreStored) {
  MakeGrid();
  Click(10, 1);
  Type("abc");
  HWND h = Edit()->m_hWnd;
  ::SetWindowLongA(h, GWL_STYLE, (::GetWindowLongA(h, GWL_STYLE) & ~(ES_CENTER | ES_RIGHT)) | ES_RIGHT);
  Pump();
  const CGXStyle& style = m_pGrid->LookupStyleRowCol(10, 1);
  EXPECT_TRUE(style.GetIncludeHorizontalAlignment());
  EXPECT_EQ(style.GetHorizontalAlignment(), (DWORD)DT_RIGHT);
  h = Edit()->m_hWnd;
  ::SetWindowLongA(h, GWL_EXSTYLE, ::GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_RTLREADING);
  Pump();
  EXPECT_STREQ(m_pGrid->LookupStyleRowCol(10, 1).GetUserAttribute(GX_IDS_UA_RTLREADING).GetValueText(), "1");
}

}  // namespace


namespace {

typedef InPlaceTest TextFactoryTest;

TEST_F(TextFactoryTest, EveryTextAndListIdMakesItsControlAndUnknownIdsMakeEdits) {
  GXRegisterTextControls();
  MakeGrid();
  struct Row {
    UINT nId;
    const CGXControlClass* pClass;
  };
  const Row rows[] = {
      {GX_IDS_CTRL_EDIT, &CGXEditControl::ctlCGXEditControl},
      {GX_IDS_CTRL_HOTSPOT, &CGXHotSpotEdit::ctlCGXHotSpotEdit},
      {GX_IDS_CTRL_SPINEDIT, &CGXSpinEdit::ctlCGXSpinEdit},
      {GX_IDS_CTRL_SCROLLEDIT, &CGXVScrollEdit::ctlCGXVScrollEdit},
      {GX_IDS_CTRL_LISTBOX, &CGXListBox::ctlCGXListBox},
      {GX_IDS_CTRL_COMBOBOX, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_ZEROBASED, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_ONEBASED, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_TEXTFIT, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_ONEBASED_EX, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_ZEROBASED_EX, &CGXComboBox::ctlCGXComboBox},
      {GX_IDS_CTRL_TABBED_COMBOBOX, &CGXTabbedComboBox::ctlCGXTabbedComboBox},
      {GX_IDS_CTRL_CBS_DROPDOWN, &CGXComboBoxWnd::ctlCGXComboBoxWnd},
      {GX_IDS_CTRL_CBS_DROPDOWNLIST, &CGXComboBoxWnd::ctlCGXComboBoxWnd},
      {60000, &CGXEditControl::ctlCGXEditControl},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nId);
    CGXControl* p = m_pGrid->GetRegisteredControl((WORD)r.nId);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetControlClass()->m_pszName, r.pClass->m_pszName);
  }
  EXPECT_EQ(static_cast<CGXComboBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_ZEROBASED_EX))->m_nVariant, 20u);
  EXPECT_EQ(static_cast<CGXComboBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_ONEBASED_EX))->m_nVariant, 24u);
}

}  // namespace
