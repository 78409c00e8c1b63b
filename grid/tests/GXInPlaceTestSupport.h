// Test support for the in-place cell controls: a real grid window in a visible top-level
// window on the private display; keys and characters are posted to the window that has the
// focus (the grid, the in-place edit window or a drop-down list), as the keyboard delivers
// them, and everything that follows is dispatched before the test goes on.
#pragma once

#include "GXEdit.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXRes.h"
#include "GXTestDoubles.h"
#include "WinPump.h"

#include <string>
#include <utility>
#include <vector>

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

// Fits a row to its text by giving it three lines (or nHeight pixels); counts the requests.
class CTestResizeToFit : public CGXAbstractGridResizeToFitImp {
public:
  BOOL ResizeRowHeightsToFit(CGXGridCore* pGrid, CGXRange range, BOOL, UINT) override {
    ++nRowFits;
    return pGrid->SetRowHeight(range.top, range.bottom, nHeight);
  }
  BOOL ResizeColWidthsToFit(CGXGridCore*, CGXRange, BOOL, UINT) override { return FALSE; }
  int nRowFits = 0;
  int nHeight = 60;
};

class CEditGrid : public CGXGridWnd {
public:
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) override {
    return !m_bRefuseStores && CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  }
  BOOL m_bRefuseStores = FALSE;
  BOOL SpareFeatureC1(DWORD nRow, DWORD nCol) override {
    m_clicksInSelection.push_back({nRow, nCol});
    return FALSE;
  }
  std::vector<std::pair<DWORD, DWORD>> m_clicksInSelection;  // clicks inside an editor's selection
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
};

class InPlaceTest : public GridCoreTest {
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
  // The current cell's control when it is an edit control, else the registered edit control.
  CGXEditControl* Edit() {
    DWORD r, c;
    if (m_pGrid->GetCurrentCell(r, c))
      if (CGXControl* p = m_pGrid->GetCurrentCellControl())
        if (p->IsKindOfControlClass(&CGXEditControl::ctlCGXEditControl)) return static_cast<CGXEditControl*>(p);
    return static_cast<CGXEditControl*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_EDIT));
  }
  void Pump() { PumpUntilOnlyTimersWait(); }
  // Posts to the window with the focus, as the keyboard does, and dispatches what follows.
  void Post(UINT msg, WPARAM w, LPARAM l = 1) {
    HWND h = ::GetFocus();
    ::PostMessageA(h != NULL ? h : m_pGrid->m_hWnd, msg, w, l);
    Pump();
  }
  void Key(UINT vk) { Post(WM_KEYDOWN, vk); }
  // A key pressed and released.
  void Press(UINT vk) {
    Post(WM_KEYDOWN, vk);
    Post(WM_KEYUP, vk, 0xC0000001);
  }
  // Alt with a key, pressed and released.
  void AltPress(UINT vk) {
    HoldKeys({VK_MENU});
    Post(WM_SYSKEYDOWN, vk, 0x20000001);
    Post(WM_SYSKEYUP, vk, 0xE0000001);
    HoldKeys({});
  }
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

