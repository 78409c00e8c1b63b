// The text cell control in a real grid window on the private display: keys and characters
// are posted to the window that has the focus (the grid, then the in-place edit window), as
// the keyboard would deliver them, and the stored values are read back from the grid.
#include "GXEdit.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXRes.h"
#include "GXTestDoubles.h"
#include "WinPump.h"

#include <string>
#include <vector>

namespace {

// Reads numbers written with a decimal comma, as a user with such settings types them.
class CCommaNumbers : public CGXAbstractNumberFormattingImp {
public:
  CString& FormatNumber(CString& strRet, const CGXStyle*, LPCSTR pszValue, unsigned) override {
    strRet = pszValue ? pszValue : "";
    return strRet;
  }
  BOOL ParseNumber(LPCSTR psz, double& d, unsigned*, unsigned*) override {
    CString s = psz;
    s.Replace(',', '.');
    char* end = NULL;
    d = strtod(s, &end);
    return end != (LPCSTR)s && *end == 0;
  }
};

// Fits a row to its text by giving it three lines; counts the requests.
class CTestResizeToFit : public CGXAbstractGridResizeToFitImp {
public:
  BOOL ResizeRowHeightsToFit(CGXGridCore* pGrid, CGXRange range, BOOL, UINT) override {
    ++nRowFits;
    return pGrid->SetRowHeight(range.top, range.bottom, 60);
  }
  BOOL ResizeColWidthsToFit(CGXGridCore*, CGXRange, BOOL, UINT) override { return FALSE; }
  int nRowFits = 0;
};

class CEditGrid : public CGXGridWnd {
public:
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) override {
    return !m_bRefuseStores && CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  }
  BOOL m_bRefuseStores = FALSE;
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
};

class EditTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    GXRegisterEditControl();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
      m_pGrid = NULL;
    }
    m_frame.DestroyWindow();
    GXGetAppData()->m_cDecimalSeparator[0] = '.';
    GridCoreTest::TearDown();
  }
  CEditGrid& MakeGrid() {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "edit host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid = new CEditGrid;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 380), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(20);
    m_pGrid->GetParam()->GetData()->StoreColCount(8);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    Pump();
    return *m_pGrid;
  }
  CGXEditControl* Edit() {
    return static_cast<CGXEditControl*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_EDIT));
  }
  void Pump() {
    MSG m;
    PumpUntil([&] { return !::PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE); }, 2000);
  }
  // Posts to the window with the focus, as the keyboard does, and dispatches what follows.
  void Post(UINT msg, WPARAM w, LPARAM l = 1) {
    HWND h = ::GetFocus();
    ::PostMessageA(h != NULL ? h : m_pGrid->m_hWnd, msg, w, l);
    Pump();
  }
  void Key(UINT vk) { Post(WM_KEYDOWN, vk); }
  void Type(const char* psz) {
    for (; *psz; ++psz) Post(WM_CHAR, (BYTE)*psz);
  }
  void Click(DWORD nRow, DWORD nCol) {
    CRect r = m_pGrid->CalcRectFromRowCol(nRow, nCol);
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    Pump();
  }
  void HoldKeys(std::vector<int> keys) {
    BYTE state[256];
    ::GetKeyboardState(state);
    for (int k : {VK_CONTROL, VK_SHIFT, VK_MENU}) state[k] = 0;
    for (int k : keys) state[k] = 0x80;
    ::SetKeyboardState(state);
  }
  CString Text() {
    CString s;
    Edit()->GetCurrentText(s);
    return s;
  }
  DWORD Caret() {
    DWORD s = 0, e = 0;
    ::SendMessageA(Edit()->m_hWnd, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    return e;
  }
  DWORD EditStyle() { return (DWORD)::GetWindowLongA(Edit()->m_hWnd, GWL_STYLE); }
  DWORD Col() {
    DWORD r = 0, c = 0;
    m_pGrid->GetCurrentCell(r, c);
    return c;
  }

  CWnd m_frame;
  CEditGrid* m_pGrid = NULL;
};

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
