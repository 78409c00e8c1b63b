// The masked edit in a real grid window: the inactive and active forms of a value, typing
// from the grid and into the edit window, Backspace, Home and End, Left and Right leaving
// the cell, an invalid entry that keeps the current cell, and copying to and pasting from
// the "GX_MASKDATA" clipboard format between two mask cells.
#include "GXInPlaceTestSupport.h"
#include "GXInputControls.h"
#include "GXMaskControl.h"

namespace {

class MaskControlTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterInputControls();
  }
  CGXMaskControl* Mask() { return static_cast<CGXMaskControl*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_MASKEDIT)); }
  CString WindowText() {
    char buf[256] = "";
    ::GetWindowTextA(Mask()->m_hWnd, buf, sizeof buf);
    return buf;
  }
  DWORD CaretPos() {
    DWORD s = 0, e = 0;
    ::SendMessageA(Mask()->m_hWnd, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    return e;
  }
  void MaskCell(DWORD r, DWORD c, LPCSTR pszMask, LPCSTR pszValue) {
    m_pGrid->SetStyleRange(CGXRange(r, c, r, c), CGXStyle().SetControl(GX_IDS_CTRL_MASKEDIT).SetValue(pszValue)
                                                   .SetUserAttribute(GX_IDS_UA_INPUTMASK, pszMask));
  }
};

TEST_F(MaskControlTest, ValueShowsInTheMaskAndTypingFillsInputPositions) {
  CEditGrid& g = MakeGrid();
  g.SetColWidth(2, 2, 140);
  MaskCell(2, 2, "(###) ###-####", "5551234");
  MaskCell(3, 2, "(###) ###-####", "");
  CString s;
  ASSERT_TRUE(Mask()->GetControlText(s, 2, 2, NULL, g.LookupStyleRowCol(2, 2)));
  EXPECT_STREQ("(555) 123-4___", s);
  ASSERT_TRUE(Mask()->GetControlText(s, 3, 2, NULL, g.LookupStyleRowCol(3, 2)));
  EXPECT_STREQ("", s);  // an empty value: an empty inactive cell
  g.SetCurrentCell(3, 2);
  Pump();
  Type("5551");
  EXPECT_STREQ("(555) 1__-____", WindowText());
  EXPECT_EQ(7u, CaretPos());
  Key(VK_BACK);
  EXPECT_STREQ("(555) ___-____", WindowText());
  EXPECT_EQ(6u, CaretPos());
  Type("1");
  Key(VK_HOME);
  EXPECT_EQ(1u, CaretPos());
  Key(VK_END);
  EXPECT_EQ(7u, CaretPos());
  Press(VK_RETURN);
  EXPECT_STREQ("5551", g.GetValueRowCol(3, 2));
}

TEST_F(MaskControlTest, LettersInDigitPositionsAreRefusedAndArrowsLeaveAtTheEnds) {
  CEditGrid& g = MakeGrid();
  MaskCell(2, 2, "##-##", "123");
  g.SetCurrentCell(2, 2);
  Pump();
  Key(VK_HOME);
  ASSERT_TRUE(Mask()->IsActive());
  Type("x");
  EXPECT_STREQ("12-3_", WindowText());
  Type("9");  // insert mode
  EXPECT_STREQ("91-23", WindowText());
  Key(VK_HOME);
  Key(VK_LEFT);  // at position 0: the grid moves the current cell
  EXPECT_EQ(1u, Col());
  EXPECT_STREQ("9123", g.GetValueRowCol(2, 2));
}

TEST_F(MaskControlTest, InvalidEntryKeepsTheCurrentCell) {
  CEditGrid& g = MakeGrid();
  MaskCell(2, 2, "&#", "a");
  g.SetCurrentCell(2, 2);
  Pump();
  Key(VK_HOME);
  Type("x");  // 'a' moves into the digit position
  EXPECT_STREQ("xa", WindowText());
  EXPECT_FALSE(Mask()->OnValidate());
  Press(VK_TAB);
  EXPECT_EQ(2u, Col());
  Key(VK_END);
  Key(VK_BACK);
  Type("5");
  EXPECT_TRUE(Mask()->OnValidate());
  Press(VK_TAB);
  EXPECT_EQ(3u, Col());
  EXPECT_STREQ("x5", g.GetValueRowCol(2, 2));
}

TEST_F(MaskControlTest, CopyPutsInputCharactersUnderTheMaskFormatAndPasteSkipsLiterals) {
  CEditGrid& g = MakeGrid();
  g.SetColWidth(2, 3, 140);
  MaskCell(2, 2, "(###) ###-####", "5551234");
  MaskCell(2, 3, "###.###.#", "");
  g.SetCurrentCell(2, 2);
  Pump();
  Key(VK_HOME);
  ::SendMessageA(Mask()->m_hWnd, EM_SETSEL, 0, -1);
  ASSERT_TRUE(::OpenClipboard(g.m_hWnd));
  ::EmptyClipboard();
  ::CloseClipboard();
  EXPECT_TRUE(Mask()->Copy());
  ASSERT_TRUE(::OpenClipboard(g.m_hWnd));
  HANDLE hMask = ::GetClipboardData(CGXMaskControl::MaskClipboardFormat());
  HANDLE hText = ::GetClipboardData(CF_TEXT);
  ASSERT_TRUE(hMask != NULL);
  ASSERT_TRUE(hText != NULL);
  EXPECT_STREQ("5551234", (const char*)::GlobalLock(hMask));
  EXPECT_STREQ("(555) 123-4___", (const char*)::GlobalLock(hText));
  ::GlobalUnlock(hMask);
  ::GlobalUnlock(hText);
  ::CloseClipboard();
  Press(VK_TAB);
  ASSERT_EQ(3u, Col());
  Key(VK_HOME);
  ASSERT_TRUE(Mask()->IsActive());
  EXPECT_TRUE(Mask()->CanPaste());
  EXPECT_TRUE(Mask()->Paste());
  EXPECT_STREQ("555.123.4", WindowText());
  Press(VK_RETURN);
  EXPECT_STREQ("5551234", g.GetValueRowCol(2, 3));
}

TEST_F(MaskControlTest, PastedDisplayTextIsStoredAsInputCharacters) {
  CEditGrid& g = MakeGrid();
  g.SetColWidth(2, 2, 140);
  MaskCell(2, 2, "(###) ###-####", "");
  CString s = "(555) 123-4___";
  EXPECT_TRUE(Mask()->ConvertTextToValue(s, 2, 2, NULL));
  EXPECT_STREQ("5551234", s);
  s = "5559";
  EXPECT_TRUE(Mask()->ConvertTextToValue(s, 2, 2, NULL));
  EXPECT_STREQ("5559", s);
  s = "abc";  // fits neither way: nothing placed, nothing kept
  Mask()->ConvertTextToValue(s, 2, 2, NULL);
  EXPECT_STREQ("", s);
  (void)g;
}

}  // namespace
