// The grid window on the private display: the class procedure behind dialog templates,
// scroll-bar modes from the style, the private messages, focus and activation, and the
// keyboard and mouse driving the current cell (messages posted to the real window).
#include "GXFixedMetricsGridWnd.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXRes.h"
#include "WinPump.h"

#include <afxext.h>

#include <vector>

namespace {

// A cell control that edits like an edit control without a window of its own: a printable
// character makes it active and modified and appends to its text; Store writes the text.
class CTypingControl : public CGXControl {
public:
  CTypingControl(CGXGridCore* pGrid) : CGXControl(pGrid, GX_IDS_CTRL_EDIT) {}
  BOOL IsActive() override { return m_bActive; }
  void SetActive(BOOL b) override { m_bActive = b; }
  BOOL GetModify() override { return m_bModified; }
  void SetModify(BOOL b) override { m_bModified = b; }
  void Init(DWORD nRow, DWORD nCol) override {
    CGXControl::Init(nRow, nCol);
    m_sText = m_pGrid->GetValueRowCol(nRow, nCol);
  }
  void GetCurrentText(CString& s) override { s = m_sText; }
  void ReplaceText(LPCSTR psz) override { m_sText = psz; }
  BOOL OnGridChar(UINT nChar, UINT, UINT) override {
    if (nChar < 32) return FALSE;
    if (!m_bActive) m_sText.Empty();
    m_bActive = m_bModified = TRUE;
    m_sText += (char)nChar;
    ++m_nChars;
    return TRUE;
  }
  BOOL Store() override {
    CGXStyle style;
    style.SetValue(m_sText);
    if (!StoreStyle(m_nRow, m_nCol, &style, gxOverride, 0, NULL)) return FALSE;
    m_bModified = FALSE;
    return TRUE;
  }
  BOOL m_bActive = FALSE, m_bModified = FALSE;
  CString m_sText;
  int m_nChars = 0;
};

// Covered ranges kept in a list, as the covered-cells feature keeps them in its pool.
class CTestCoveredCells : public CGXAbstractGridCoveredCellsImp {
public:
  std::vector<CGXRange> ranges;
  BOOL SetCoveredCellsRowCol(CGXGridCore*, DWORD t, DWORD l, DWORD b, DWORD r, UINT, int) override {
    ranges.push_back(CGXRange(t, l, b, r));
    return TRUE;
  }
  CGXRange* GetCoveredCellsRowCol(CGXGridCore*, DWORD nRow, DWORD nCol, CGXRange& range) override {
    for (const CGXRange& r : ranges)
      if (nRow >= r.top && nRow <= r.bottom && nCol >= r.left && nCol <= r.right) {
        range = r;
        return &range;
      }
    return NULL;
  }
  BOOL SetCoveredCellsRange(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, BOOL) override { return FALSE; }
  void UpdateCoveredCellsRange(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT, BOOL) override {}
  void WidenRangeByCoveredCells(CGXGridCore*, CGXRange&) override {}
  BOOL RemoveRowsAdjust(CGXGridCore*, DWORD, DWORD, UINT&, int) override { return TRUE; }
  BOOL RemoveColsAdjust(CGXGridCore*, DWORD, DWORD, UINT&, int) override { return TRUE; }
};

using CWndGrid = CFixedMetricsGridWnd;

// A visible top-level window holding a grid of 20 x 10 cells with typing controls, and a
// second control beside it that can take the focus.
class GridWndTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
      m_pGrid = NULL;
    }
    m_other.DestroyWindow();
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  CWndGrid& MakeGrid(DWORD nRows = 20, DWORD nCols = 10, DWORD dwStyle = WS_VISIBLE) {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "grid host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_other.CreateEx(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 420, 10, 70, 24, m_frame.m_hWnd,
                     (HMENU)2);
    m_pGrid = new CWndGrid;
    m_pGrid->CreateGridWnd(dwStyle, CRect(0, 0, 400, 300), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(nRows);
    m_pGrid->GetParam()->GetData()->StoreColCount(nCols);
    m_pControl = new CTypingControl(m_pGrid);
    m_pGrid->RegisterControl(GX_IDS_CTRL_EDIT, m_pControl);
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    return *m_pGrid;
  }
  // Posts a message to the grid window and dispatches until the queue is empty.
  void Post(UINT msg, WPARAM w, LPARAM l = 0) {
    ::PostMessageA(m_pGrid->m_hWnd, msg, w, l);
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
  }
  void Key(UINT vk, UINT nRepeat = 1) { Post(WM_KEYDOWN, vk, nRepeat); }
  void Type(const char* psz) {
    for (; *psz; ++psz) Post(WM_CHAR, (BYTE)*psz, 1);
  }
  void Click(DWORD nRow, DWORD nCol, UINT nFlags = 0) {
    CRect r = m_pGrid->CalcRectFromRowCol(nRow, nCol);
    Post(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    Post(WM_LBUTTONUP, nFlags, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  }
  // Holds modifier keys down for the thread's GetKeyState.
  void HoldKeys(std::vector<int> keys) {
    BYTE state[256];
    ::GetKeyboardState(state);
    for (int k : {VK_CONTROL, VK_SHIFT, VK_MENU}) state[k] = 0;
    for (int k : keys) state[k] = 0x80;
    ::SetKeyboardState(state);
  }
  DWORD Row() { DWORD r = 0, c = 0; m_pGrid->GetCurrentCell(r, c); return r; }
  DWORD Col() { DWORD r = 0, c = 0; m_pGrid->GetCurrentCell(r, c); return c; }

  CWnd m_frame, m_other;
  CWndGrid* m_pGrid = NULL;
  CTypingControl* m_pControl = NULL;
};

// An in-memory dialog template with one custom control of the class "CGXGridWnd".
std::vector<WORD> GridDialogTemplate(DWORD dwItemStyle) {
  std::vector<WORD> t(sizeof(DLGTEMPLATE) / 2, 0);
  auto* dlg = reinterpret_cast<DLGTEMPLATE*>(t.data());
  dlg->style = WS_POPUP | DS_SETFONT * 0;
  dlg->cdit = 1;
  dlg->cx = 200;
  dlg->cy = 150;
  t.insert(t.end(), {0, 0, 0});  // no menu, default class, no title
  while (t.size() % 2) t.push_back(0);
  size_t at = t.size();
  t.resize(at + sizeof(DLGITEMTEMPLATE) / 2);
  auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(t.data() + at);
  item->style = WS_CHILD | WS_VISIBLE | dwItemStyle;
  item->cx = 180;
  item->cy = 120;
  item->id = 100;
  for (const char* p = "CGXGridWnd"; *p; ++p) t.push_back((WORD)*p);
  t.insert(t.end(), {0, 0, 0});  // class end, no title, no creation data
  return t;
}

INT_PTR CALLBACK PlainDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(GridWndTest, DialogTemplateNamingTheClassYieldsAGridDeletedWithItsWindow) {
  struct Case {
    DWORD dwStyle;
    int nVert, nHorz;
  } cases[] = {{WS_VSCROLL, 10, 0}, {0, 0, 0}, {WS_VSCROLL | WS_HSCROLL, 10, 10}};
  for (const Case& c : cases) {
    std::vector<WORD> t = GridDialogTemplate(c.dwStyle);
    HWND hDlg = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()),
                                             NULL, PlainDlgProc, 0);
    ASSERT_NE(hDlg, (HWND)NULL);
    auto* pGrid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(hDlg, 100)));
    ASSERT_NE(pGrid, (CGXGridWnd*)NULL);
    EXPECT_TRUE(pGrid->IsAutoDelete());
    EXPECT_EQ(CGXGridWnd::GetAutoWindowCount(), 1u);
    pGrid->Initialize();
    EXPECT_EQ(pGrid->m_nVScrollMode, c.nVert) << c.dwStyle;
    EXPECT_EQ(pGrid->m_nHScrollMode, c.nHorz) << c.dwStyle;
    EXPECT_EQ(::SendMessageA(pGrid->m_hWnd, WM_GETDLGCODE, 0, 0) & 0x83, 0x83);
    ::DestroyWindow(hDlg);
    EXPECT_EQ(CGXGridWnd::GetAutoWindowCount(), 0u);
  }
}

TEST_F(GridWndTest, AMemberGridWindowSurvivesItsWindow) {
  MakeGrid();
  EXPECT_FALSE(m_pGrid->IsAutoDelete());
  m_pGrid->DestroyWindow();
  EXPECT_EQ(m_pGrid->m_hWnd, (HWND)NULL);  // the object is still ours to delete

}

// A grid shown before Initialize used to throw out of WM_PAINT and leave the region
// invalid, so the paint message came back for ever. It is now painted empty and validated.
TEST_F(GridWndTest, PaintBeforeInitializeValidatesTheWindowOnce) {
  m_frame.CreateEx(0, AfxRegisterWndClass(0), "grid host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
  class CPaintCounter : public CWndGrid {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_PAINT) ++m_nPaints;
      return CWndGrid::WindowProc(message, wParam, lParam);
    }
    int m_nPaints = 0;
  } grid;
  ASSERT_TRUE(grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 300, 200), &m_frame, 7));
  ::InvalidateRect(grid.m_hWnd, NULL, TRUE);
  MSG m;
  // The queue runs dry: a paint that kept the region invalid would come back at once.
  EXPECT_TRUE(PumpUntil([&] { return !::PeekMessageA(&m, grid.m_hWnd, WM_PAINT, WM_PAINT, PM_NOREMOVE); }, 2000));
  EXPECT_EQ(grid.m_nPaints, 1);
  EXPECT_FALSE(::GetUpdateRect(grid.m_hWnd, NULL, FALSE));
  EXPECT_FALSE(grid.IsInitialized());
  // Initialize afterwards makes a working grid that paints itself.
  grid.Initialize();
  grid.GetParam()->GetData()->StoreRowCount(5);
  ::InvalidateRect(grid.m_hWnd, NULL, FALSE);
  ::UpdateWindow(grid.m_hWnd);
  EXPECT_EQ(grid.m_nPaints, 2);
  EXPECT_FALSE(::GetUpdateRect(grid.m_hWnd, NULL, FALSE));
  grid.DestroyWindow();
}

TEST_F(GridWndTest, NavigateMessageBeyondTheLastRowMakesTheLastRowCurrent) {
  MakeGrid(20, 10);
  Post(WM_GX_NAVIGATE, 4, 500);
  EXPECT_EQ(Row(), 20u);
  EXPECT_EQ(Col(), 1u);
  Post(WM_GX_NAVIGATE, 0, 0);
  EXPECT_EQ(Row(), 1u);
  Post(WM_GX_NAVIGATE, 2, 0);
  EXPECT_EQ(Row(), 2u);
  Post(WM_GX_NAVIGATE, 3, 0);
  EXPECT_EQ(Row(), 20u);
  EXPECT_EQ(::GetFocus(), m_pGrid->m_hWnd);
}

TEST_F(GridWndTest, ResizeLockThenUnlockInvalidatesOnce) {
  MakeGrid();
  ::UpdateWindow(m_pGrid->m_hWnd);
  ::ValidateRect(m_pGrid->m_hWnd, NULL);
  ::SendMessageA(m_pGrid->m_hWnd, WM_GX_LOCKRESIZE, 1, 0);
  EXPECT_TRUE(m_pGrid->m_bSizeLock);
  ::MoveWindow(m_pGrid->m_hWnd, 0, 0, 380, 280, FALSE);
  ::ValidateRect(m_pGrid->m_hWnd, NULL);
  EXPECT_FALSE(::GetUpdateRect(m_pGrid->m_hWnd, NULL, FALSE));
  ::SendMessageA(m_pGrid->m_hWnd, WM_GX_LOCKRESIZE, 0, 0);
  EXPECT_FALSE(m_pGrid->m_bSizeLock);
  CRect r;
  EXPECT_TRUE(::GetUpdateRect(m_pGrid->m_hWnd, &r, FALSE));
  EXPECT_EQ(r, CRect(0, 0, 380, 280));
}

TEST_F(GridWndTest, FocusToTheCellEditorKeepsTheGridActiveAndToAnotherControlDeactivates) {
  MakeGrid();
  ASSERT_EQ(::GetFocus(), m_pGrid->m_hWnd);
  EXPECT_TRUE(m_pGrid->IsActiveFrame());
  HWND hEditor = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 16, m_pGrid->m_hWnd, NULL, NULL, NULL);
  ::SetFocus(hEditor);
  EXPECT_TRUE(m_pGrid->IsActiveFrame());
  ::SetFocus(m_pGrid->m_hWnd);
  EXPECT_TRUE(m_pGrid->IsActiveFrame());
  ::SetFocus(m_other.m_hWnd);
  EXPECT_FALSE(m_pGrid->IsActiveFrame());
  ::SetFocus(m_pGrid->m_hWnd);
  EXPECT_TRUE(m_pGrid->IsActiveFrame());
  ::DestroyWindow(hEditor);
}

TEST_F(GridWndTest, ClickTypeEnterAndTabStoreTheValue) {
  MakeGrid();
  Click(3, 2);
  EXPECT_EQ(Row(), 3u);
  EXPECT_EQ(Col(), 2u);
  Type("42");
  EXPECT_TRUE(m_pControl->IsActive());
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 2), "");  // not stored while editing
  Key(VK_RETURN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 2), "42");
  EXPECT_EQ(Col(), 3u);  // Enter moves right by default
  Type("7");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 3), "7");
  EXPECT_EQ(Col(), 4u);
}

TEST_F(GridWndTest, RefusedValueKeepsTheCellAndShowsTheWarning) {
  MakeGrid();
  CGXStyle style;
  style.SetUserAttribute(GX_IDS_UA_VALID_MAX, "100").SetUserAttribute(GX_IDS_UA_VALID_MSG, "Too large");
  m_pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), style);
  CPromptScript prompts;
  prompts.Answer(IDOK);
  Click(2, 2);
  Type("500");
  Key(VK_RETURN);
  ASSERT_EQ(prompts.GetCount(), 1);
  EXPECT_EQ(prompts.GetText(0), "Too large");
  EXPECT_EQ(Row(), 2u);
  EXPECT_EQ(Col(), 2u);
  EXPECT_TRUE(m_pControl->IsActive());
  EXPECT_EQ(m_pControl->m_sText, "500");
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 2), "");
  // A click elsewhere is refused the same way.
  prompts.Answer(IDOK);
  Click(5, 3);
  EXPECT_EQ(prompts.GetCount(), 2);
  EXPECT_EQ(Row(), 2u);
}

TEST_F(GridWndTest, EscCancelsTheEditAndEnterDirectionZeroStoresWithoutMoving) {
  MakeGrid();
  Click(4, 2);
  Type("abc");
  Key(VK_ESCAPE);
  EXPECT_FALSE(m_pControl->GetModify());
  EXPECT_EQ(m_pControl->m_sText, "");
  Key(VK_RETURN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(4, 2), "");

  m_pGrid->GetParam()->m_wEnterKeyAction = 0;
  Click(6, 2);
  Type("x");
  Key(VK_RETURN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(6, 2), "x");
  EXPECT_EQ(Row(), 6u);
  EXPECT_EQ(Col(), 2u);
}

TEST_F(GridWndTest, TabAtTheLastColumnStaysAndStores) {
  MakeGrid(20, 4);
  Click(2, 4);
  Type("end");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 4), "end");
  EXPECT_EQ(Row(), 2u);
  EXPECT_EQ(Col(), 4u);
}

TEST_F(GridWndTest, CtrlHomeAndCtrlEndGoToTheFirstAndLastEnabledCells) {
  MakeGrid(20, 10);
  m_pGrid->SetStyleRange(CGXRange(20, 10, 20, 10), CGXStyle().SetEnabled(FALSE));
  Click(5, 2);
  HoldKeys({VK_CONTROL});
  Key(VK_END);
  EXPECT_EQ(Row(), 20u);
  EXPECT_EQ(Col(), 9u);
  Key(VK_HOME);
  EXPECT_EQ(Row(), 1u);
  EXPECT_EQ(Col(), 1u);
  HoldKeys({});
}

TEST_F(GridWndTest, ALoneLeadByteProducesNothingUntilItsTrailByte) {
  MakeGrid();
  Click(3, 3);
  const int nBefore = m_pControl->m_nChars;
  Post(WM_CHAR, 0x82, 1);  // a lead byte of code page 932
  EXPECT_EQ(m_pControl->m_nChars, nBefore);
  EXPECT_FALSE(m_pControl->IsActive());
  // The trail byte completes the character. Without it the thread's message conversion keeps
  // the lead byte and joins it with the next character posted, in whatever window.
  Post(WM_CHAR, 0xA0, 1);
}

// Moves of the current cell by direction, without the window's keys in between.
struct MoveCase {
  const char* name;
  DWORD nFromRow, nFromCol;
  int nDirection;
  UINT nCount;
  DWORD nRow, nCol;
};

TEST_F(GridWndTest, MovesSkipHiddenAndDisabledCellsAndCrossCoveredRanges) {
  MakeGrid(30, 10);
  m_pGrid->SetRowHeight(6, 6, 0);                                               // hidden row
  m_pGrid->SetStyleRange(CGXRange(8, 1, 8, 10), CGXStyle().SetEnabled(FALSE));  // disabled row
  m_pGrid->EnableFeature(gxFeatureCoveredCells, new CTestCoveredCells);
  m_pGrid->SetCoveredCellsRowCol(10, 2, 12, 3);                                 // covered range
  const MoveCase cases[] = {
      {"down over a hidden row", 5, 1, GX_DOWN, 1, 7, 1},
      {"down over a disabled row", 7, 1, GX_DOWN, 1, 9, 1},
      {"up over both", 9, 1, GX_UP, 2, 5, 1},
      {"down across a covered range", 10, 2, GX_DOWN, 1, 13, 2},
      {"right across a covered range", 10, 2, GX_RIGHT, 1, 10, 4},
      {"a walk passes the inner cells of a covered range", 11, 1, GX_RIGHT, 1, 11, 4},
      {"left stops at the first column", 4, 1, GX_LEFT, 3, 4, 1},
      {"right stops at the last column", 4, 10, GX_RIGHT, 1, 4, 10},
  };
  for (const MoveCase& c : cases) {
    ASSERT_TRUE(m_pGrid->SetCurrentCell(c.nFromRow, c.nFromCol)) << c.name;
    m_pGrid->MoveCurrentCell(c.nDirection, c.nCount);
    EXPECT_EQ(Row(), c.nRow) << c.name;
    EXPECT_EQ(Col(), c.nCol) << c.name;
  }
  // Making any cell of a covered range current makes its top-left cell current.
  EXPECT_TRUE(m_pGrid->SetCurrentCell(12, 3));
  EXPECT_EQ(Row(), 10u);
  EXPECT_EQ(Col(), 2u);
}

TEST_F(GridWndTest, UpAndDownAcrossFrozenRowsBothWays) {
  MakeGrid(100, 5);
  m_pGrid->SetFrozenRows(3);
  m_pGrid->SetTopRow(20);
  ASSERT_EQ(m_pGrid->GetTopRow(), 20u);
  // Down from the last frozen row goes to the first visible scrollable row.
  m_pGrid->SetCurrentCell(3, 1, GX_INVALIDATE);
  m_pGrid->MoveCurrentCell(GX_DOWN, 1);
  EXPECT_EQ(Row(), 20u);
  // Up from it, with scrolling at the boundary on (the default): the row above, scrolled in.
  m_pGrid->MoveCurrentCell(GX_UP, 1);
  EXPECT_EQ(Row(), 19u);
  EXPECT_EQ(m_pGrid->GetTopRow(), 19u);
  // With it off the cell jumps into the last frozen row.
  m_pGrid->GetParam()->m_bScrollLikeExcel = FALSE;
  m_pGrid->MoveCurrentCell(GX_UP, 1);
  EXPECT_EQ(Row(), 3u);
}

TEST_F(GridWndTest, PageDownIgnoresTheRepeatCount) {
  MakeGrid(1000, 5);
  Click(1, 1);
  Key(VK_NEXT, 1);
  const DWORD nOnePage = Row();
  ASSERT_GT(nOnePage, 2u);
  m_pGrid->SetTopRow(1);
  m_pGrid->SetCurrentCell(1, 1);
  Key(VK_NEXT, 5);
  EXPECT_EQ(Row(), nOnePage);
  // Page up at the first scrollable row goes to the first data row.
  m_pGrid->SetTopRow(1);
  m_pGrid->SetCurrentCell(4, 1);
  Key(VK_PRIOR, 1);
  EXPECT_EQ(Row(), 1u);
}

}  // namespace

namespace {

bool HasVScroll(HWND h) { return (::GetWindowLongA(h, GWL_STYLE) & WS_VSCROLL) != 0; }

TEST_F(GridWndTest, TheAutomaticBarHidesWhileAllRowsFitAndShowsWhenTheWindowShrinks) {
  MakeGrid(10, 3, WS_VISIBLE | WS_VSCROLL);
  m_pGrid->UpdateScrollbars(FALSE, FALSE);
  EXPECT_FALSE(HasVScroll(m_pGrid->m_hWnd));  // 10 rows fit into 300 pixels
  ::MoveWindow(m_pGrid->m_hWnd, 0, 0, 400, 80, TRUE);
  m_pGrid->UpdateScrollbars(FALSE, FALSE);
  EXPECT_TRUE(HasVScroll(m_pGrid->m_hWnd));
  // Fill: scrolled to the end and grown again, the grid scrolls back so no space is left.
  m_pGrid->SetTopRow(8);
  ::MoveWindow(m_pGrid->m_hWnd, 0, 0, 400, 300, TRUE);
  m_pGrid->UpdateScrollbars(FALSE, FALSE);
  EXPECT_EQ(m_pGrid->GetTopRow(), 1u);
  EXPECT_FALSE(HasVScroll(m_pGrid->m_hWnd));
}

TEST_F(GridWndTest, ScrollUnitsKeepTheBarBelow32768Steps) {
  MakeGrid(100000, 3, WS_VISIBLE | WS_VSCROLL);
  m_pGrid->UpdateScrollbars(FALSE, FALSE);
  const DWORD Tx = m_pGrid->CalcMaxTopRow();
  ASSERT_GT(Tx, 32767u);
  EXPECT_EQ(m_pGrid->m_nVScrollUnit, (int)(Tx / 32767 + 1));
  SCROLLINFO si = {sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_pGrid->m_hWnd, SB_VERT, &si);
  EXPECT_LT(si.nMax, 32768);
  // A thumb position maps back to rows by the unit.
  Post(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000));
  EXPECT_EQ(m_pGrid->GetTopRow(), 1u + 999u * (DWORD)m_pGrid->m_nVScrollUnit);
}

TEST_F(GridWndTest, LineAndPageScrollingStopAtTheEnds) {
  MakeGrid(100, 3, WS_VISIBLE | WS_VSCROLL);
  m_pGrid->SetFrozenRows(2);
  Post(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(m_pGrid->GetTopRow(), 3u);  // never above the frozen rows
  Post(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(m_pGrid->GetTopRow(), 4u);
  const DWORD nBottom = m_pGrid->CalcRowFromPoint(CRect(m_pGrid->GetGridRect().BottomRight(), m_pGrid->GetGridRect().BottomRight()));
  Post(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(m_pGrid->GetTopRow(), nBottom);  // the partly visible bottom row becomes the top row
  Post(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(m_pGrid->GetTopRow(), m_pGrid->CalcMaxTopRow());
  Post(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(m_pGrid->GetTopRow(), m_pGrid->CalcMaxTopRow());
  Post(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(m_pGrid->GetTopRow(), 3u);
}

}  // namespace

namespace {

// Records the flags of every current-cell change.
class CFlagsGrid : public CWndGrid {
public:
  BOOL SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags) override {
    m_flags.push_back(flags);
    return CWndGrid::SetCurrentCell(nRow, nCol, flags);
  }
  std::vector<UINT> m_flags;
};

TEST_F(GridWndTest, ClicksSetTheCurrentCellWithTheirFlagsAndRightPressOrEscEndsADrag) {
  MakeGrid();
  CFlagsGrid grid;
  grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame, 5);
  grid.Initialize();
  grid.GetParam()->GetData()->StoreRowCount(20);
  grid.GetParam()->GetData()->StoreColCount(5);
  auto at = [&](DWORD r, DWORD c) {
    CPoint p = grid.CalcRectFromRowCol(r, c).CenterPoint();
    return MAKELPARAM(p.x, p.y);
  };
  auto post = [&](UINT msg, WPARAM w, LPARAM l) {
    ::PostMessageA(grid.m_hWnd, msg, w, l);
    PumpUntilOnlyTimersWait(grid.m_hWnd);
  };
  post(WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
  ASSERT_FALSE(grid.m_flags.empty());
  EXPECT_EQ(grid.m_flags.back(), 4u);
  EXPECT_EQ(::GetCapture(), grid.m_hWnd);  // a left drag is under way
  post(WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, at(2, 2));
  EXPECT_NE(::GetCapture(), grid.m_hWnd);
  EXPECT_EQ(grid.m_nMouseState, 0);

  post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at(3, 3));
  EXPECT_EQ(grid.m_flags.back(), 0x84u);
  post(WM_KEYDOWN, VK_ESCAPE, 1);  // Esc during the drag ends only the drag
  EXPECT_NE(::GetCapture(), grid.m_hWnd);
  post(WM_LBUTTONUP, 0, at(3, 3));

  post(WM_LBUTTONDBLCLK, MK_LBUTTON, at(4, 4));
  EXPECT_EQ(grid.m_flags.back(), 10u);
  DWORD r, c;
  ASSERT_TRUE(grid.GetCurrentCell(r, c));
  EXPECT_EQ(r, 4u);
  EXPECT_EQ(c, 4u);
  grid.DestroyWindow();
}

}  // namespace

#include "GXMouseWheel.h"

namespace {

// Records the scroll codes the grid receives.
class CScrollLogGrid : public CWndGrid {
public:
  BOOL OnGridVScroll(UINT nCode, UINT nPos, HWND h) override {
    m_codes.push_back(nCode);
    return CWndGrid::OnGridVScroll(nCode, nPos, h);
  }
  std::vector<UINT> m_codes;
};

// A plug-in that counts the messages it sees and can keep them from later plug-ins.
class CCountingPlugin : public CGXPluginComponent {
public:
  explicit CCountingPlugin(BOOL bSkip) : m_bSkip(bSkip) {}
  BOOL OnWndMsg(UINT message, WPARAM, LPARAM, LRESULT*) override {
    if (message == WM_USER + 7) {
      ++m_nSeen;
      m_bSkipOthers = m_bSkip;
    }
    return FALSE;
  }
  BOOL m_bSkip;
  int m_nSeen = 0;
};

class WheelTest : public GridWndTest {
protected:
  void TearDown() override {
    ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, m_nOldLines, NULL, 0);
    GXGetMouseScrollLines(TRUE);
    if (m_pLog != NULL) {
      m_pLog->DestroyWindow();
      delete m_pLog;
    }
    GridWndTest::TearDown();
  }
  CScrollLogGrid& MakeLogGrid() {
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &m_nOldLines, 0);
    MakeGrid();
    m_pLog = new CScrollLogGrid;
    m_pLog->CreateGridWnd(WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 400, 300), &m_frame, 6);
    m_pLog->Initialize();
    m_pLog->GetParam()->GetData()->StoreRowCount(200);
    m_pLog->GetParam()->GetData()->StoreColCount(5);
    m_pLog->EnableMouseWheel();
    return *m_pLog;
  }
  void Wheel(UINT nKeys, short nDelta) {
    ::SendMessageA(m_pLog->m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(nKeys, (WORD)nDelta), MAKELPARAM(50, 50));
  }
  void SetLines(UINT n) {
    ::SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, n, NULL, 0);
    GXGetMouseScrollLines(TRUE);
  }
  CScrollLogGrid* m_pLog = NULL;
  UINT m_nOldLines = 3;
};

TEST_F(WheelTest, NotchesBecomeLineOrPageMessagesFollowedByEndScroll) {
  CScrollLogGrid& g = MakeLogGrid();
  SetLines(3);
  Wheel(0, -120);
  EXPECT_EQ(g.m_codes, (std::vector<UINT>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(g.GetTopRow(), 4u);
  g.m_codes.clear();
  SetLines(WHEEL_PAGESCROLL);
  ASSERT_EQ(GXGetMouseScrollLines(FALSE), -1);
  Wheel(0, -120);
  EXPECT_EQ(g.m_codes, (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
  g.m_codes.clear();
  SetLines(3);
  Wheel(MK_LBUTTON, -120);  // a button held: nothing
  EXPECT_TRUE(g.m_codes.empty());
}

TEST_F(WheelTest, CtrlWheelZoomsInStepsOfTenWithinItsLimits) {
  CScrollLogGrid& g = MakeLogGrid();
  struct Case {
    int nFrom;
    short nDelta;
    int nTo;
  } cases[] = {{100, 120, 90}, {50, 120, 50}, {195, -120, 205}, {200, -120, 200}};
  for (const Case& c : cases) {
    g.SetZoom(c.nFrom, 0);
    Wheel(MK_CONTROL, c.nDelta);
    EXPECT_EQ(g.GetZoom(), c.nTo) << c.nFrom << " " << c.nDelta;
  }
  g.SetZoom(100, 0);
  Wheel(MK_CONTROL | MK_SHIFT, 120);
  EXPECT_EQ(g.GetZoom(), 100);
}

TEST_F(WheelTest, APluginsSkipFlagHidesTheMessageFromLaterPluginsOnly) {
  CScrollLogGrid& g = MakeLogGrid();
  auto* first = new CCountingPlugin(TRUE);
  auto* second = new CCountingPlugin(FALSE);
  g.AddPlugin(first);
  g.AddPlugin(second);
  ::SendMessageA(g.m_hWnd, WM_USER + 7, 0, 0);
  EXPECT_EQ(first->m_nSeen, 1);
  EXPECT_EQ(second->m_nSeen, 0);
  first->m_bSkip = FALSE;
  ::SendMessageA(g.m_hWnd, WM_USER + 7, 0, 0);
  EXPECT_EQ(second->m_nSeen, 1);
}

}  // namespace

namespace {

TEST_F(GridWndTest, ChildColoursFollowTheCurrentCellsStyle) {
  MakeGrid();
  HWND hEditor = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 5, 5, 40, 16, m_pGrid->m_hWnd, NULL, NULL, NULL);
  HDC hDC = ::GetDC(hEditor);
  ::SendMessageA(m_pGrid->m_hWnd, WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)hEditor);  // no current cell: the default
  EXPECT_NE(::GetBkColor(hDC), RGB(255, 0, 0));
  m_pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetInterior(RGB(255, 0, 0)).SetTextColor(RGB(0, 0, 255)));
  m_pGrid->SetCurrentCell(2, 2);
  EXPECT_NE(::SendMessageA(m_pGrid->m_hWnd, WM_CTLCOLOREDIT, (WPARAM)hDC, (LPARAM)hEditor), 0);
  EXPECT_EQ(::GetBkColor(hDC), RGB(255, 0, 0));
  EXPECT_EQ(::GetTextColor(hDC), RGB(0, 0, 255));
  ::ReleaseDC(hEditor, hDC);
  ::DestroyWindow(hEditor);
}

}  // namespace

#include "GXAutoScroll.h"

namespace {

// One report to a hit operation: which button, the pressed cell, the cell and the bits.
struct HitReport {
  int nButton;
  DWORD hr, hc, r, c;
  WORD w;
};

// Records every hit report, every click hook and the current-cell flags; can throw from a
// move report to show that the operation is cancelled.
class CTrackGrid : public CWndGrid {
public:
  BOOL OnLButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT f, WORD w) override {
    m_hits.push_back({0, hr, hc, r, c, w});
    if (m_bThrowOnMove && (w & 0x0008)) AfxThrowNotSupportedException();
    return CWndGrid::OnLButtonHitRowCol(hr, hc, r, c, pt, f, w);
  }
  BOOL OnMButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT f, WORD w) override {
    m_hits.push_back({1, hr, hc, r, c, w});
    return CWndGrid::OnMButtonHitRowCol(hr, hc, r, c, pt, f, w);
  }
  BOOL OnRButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT f, WORD w) override {
    m_hits.push_back({2, hr, hc, r, c, w});
    return CWndGrid::OnRButtonHitRowCol(hr, hc, r, c, pt, f, w);
  }
  BOOL SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags) override {
    m_flags.push_back(flags);
    return CWndGrid::SetCurrentCell(nRow, nCol, flags);
  }
  std::vector<HitReport> m_hits;
  std::vector<UINT> m_flags;
  BOOL m_bThrowOnMove = FALSE;
};

// A cell control that records the button presses and releases it is given.
class CButtonLogControl : public CTypingControl {
public:
  using CTypingControl::CTypingControl;
  BOOL MButtonDown(UINT, CPoint, UINT) override { m_log += "Md "; return TRUE; }
  BOOL MButtonUp(UINT, CPoint, UINT) override { m_log += "Mu "; return TRUE; }
  BOOL RButtonDown(UINT, CPoint, UINT) override { m_log += "Rd "; return TRUE; }
  BOOL RButtonUp(UINT, CPoint, UINT) override { m_log += "Ru "; return TRUE; }
  BOOL LButtonDown(UINT, CPoint, UINT) override { m_log += "Ld "; return TRUE; }
  BOOL LButtonUp(UINT, CPoint, UINT) override { m_log += "Lu "; return TRUE; }
  std::string m_log;
};

class MouseTest : public GridWndTest {
protected:
  // A grid of nRows x nCols in the fixture's frame, with a logging control in every cell.
  CTrackGrid& MakeTrackGrid(DWORD nRows, DWORD nCols) {
    MakeGrid();
    m_track.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame, 9);
    m_track.Initialize();
    m_track.GetParam()->GetData()->StoreRowCount(nRows);
    m_track.GetParam()->GetData()->StoreColCount(nCols);
    m_pLog = new CButtonLogControl(&m_track);
    m_track.RegisterControl(GX_IDS_CTRL_EDIT, m_pLog);
    m_track.ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
    ::ShowWindow(m_pGrid->m_hWnd, SW_HIDE);
    ::SetFocus(m_track.m_hWnd);
    return m_track;
  }
  void TearDown() override {
    if (m_track.m_hWnd != NULL) m_track.DestroyWindow();
    GridWndTest::TearDown();
  }
  LPARAM At(DWORD r, DWORD c) {
    CPoint p = m_track.CalcRectFromRowCol(r, c).CenterPoint();
    return MAKELPARAM(p.x, p.y);
  }
  // Sent, not posted: while the capture is held, a move the display reports at the real
  // cursor (a window appearing under it) would otherwise land between the test's own.
  void Send(UINT msg, WPARAM w, LPARAM l) { ::SendMessageA(m_track.m_hWnd, msg, w, l); }
  DWORD Row(CGXGridCore& g) {
    DWORD r = 0, c = 0;
    g.GetCurrentCell(r, c);
    return r;
  }
  CTrackGrid m_track;
  CButtonLogControl* m_pLog = NULL;
};

TEST_F(MouseTest, PressMovesAndReleaseAreReportedWithTheTrackingBits) {
  CTrackGrid& g = MakeTrackGrid(30, 6);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(3, 2));  // leaves the pressed cell
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(4, 3));
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(2, 2));  // back on it
  Send(WM_LBUTTONUP, 0, At(2, 2));
  const std::vector<HitReport> want = {
      {0, 2, 2, 2, 2, 0x0045},  // tracked | press | on the pressed cell
      {0, 2, 2, 3, 2, 0x0029},  // move, just left the pressed cell
      {0, 2, 2, 4, 3, 0x0009},  // move elsewhere
      {0, 2, 2, 2, 2, 0x0049},  // move back onto it
      {0, 2, 2, 2, 2, 0x0051},  // release on the pressed cell
  };
  ASSERT_EQ(g.m_hits.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.m_hits[i].nButton, want[i].nButton);
    EXPECT_EQ(g.m_hits[i].r, want[i].r);
    EXPECT_EQ(g.m_hits[i].c, want[i].c);
    EXPECT_EQ(g.m_hits[i].w, want[i].w);
  }
  EXPECT_EQ(g.m_flags.front(), 4u);  // the press made (2, 2) current with flags 4
  EXPECT_EQ(g.m_nMouseState, 0);
  EXPECT_NE(::GetCapture(), g.m_hWnd);
}

TEST_F(MouseTest, DragsOutsideTheGridClampToTheLastRowAndColumn) {
  CTrackGrid& g = MakeTrackGrid(5, 3);  // everything fits: beyond the cells is empty space
  const CRect rc = g.GetGridRect();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
  struct { int x, y; DWORD r, c; } cases[] = {
      {rc.right + 300, rc.CenterPoint().y / 4, 0, 3},  // far right: last column
      {50, rc.bottom + 500, 5, 0},                     // far below: last row
      {rc.right + 40, rc.bottom + 40, 5, 3},           // both
      {-200, -200, 1, 1},                              // above and left: the first cells shown
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.x);
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(k.x, k.y));
    ASSERT_FALSE(g.m_hits.empty());
    if (k.r != 0) {
      EXPECT_EQ(g.m_hits.back().r, k.r);
    }
    if (k.c != 0) {
      EXPECT_EQ(g.m_hits.back().c, k.c);
    }
  }
  Send(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 40, rc.bottom + 40));
  EXPECT_EQ(g.m_hits.back().w & 0x0010, 0x0010);
  EXPECT_EQ(g.m_hits.back().r, 5u);
  EXPECT_EQ(g.m_hits.back().c, 3u);
}

TEST_F(MouseTest, MiddleAndRightClicksMakeTheCellCurrentAndReachItsControl) {
  CTrackGrid& g = MakeTrackGrid(10, 5);
  struct { UINT down, up, mk; int nButton; const char* log; } cases[] = {
      {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 1, "Md Mu "},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 2, "Rd Ru "},
  };
  DWORD nRow = 3;
  for (auto& k : cases) {
    SCOPED_TRACE(k.log);
    m_pLog->m_log.clear();
    g.m_flags.clear();
    Send(k.down, k.mk, At(nRow, 2));
    EXPECT_EQ(::GetCapture(), g.m_hWnd);
    Send(k.up, 0, At(nRow, 2));
    EXPECT_EQ(Row(g), nRow);
    ASSERT_FALSE(g.m_flags.empty());
    EXPECT_EQ(g.m_flags.front(), 4u);
    EXPECT_EQ(m_pLog->m_log, k.log);
    EXPECT_EQ(g.m_hits.back().nButton, k.nButton);
    EXPECT_NE(::GetCapture(), g.m_hWnd);
    ++nRow;
  }
  // A press of another button during a right drag cancels it.
  Send(WM_RBUTTONDOWN, MK_RBUTTON, At(2, 2));
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(2, 2));
  EXPECT_EQ(g.m_nMouseState, 0);
  EXPECT_NE(::GetCapture(), g.m_hWnd);
}

TEST_F(MouseTest, AnExceptionDuringADragCancelsTheOperation) {
  CTrackGrid& g = MakeTrackGrid(10, 5);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
  ASSERT_EQ(::GetCapture(), g.m_hWnd);
  g.m_bThrowOnMove = TRUE;
  Send(WM_MOUSEMOVE, MK_LBUTTON, At(3, 3));
  EXPECT_EQ(g.m_nMouseState, 0);
  EXPECT_NE(::GetCapture(), g.m_hWnd);
  EXPECT_TRUE(::IsWindow(g.m_hWnd));
}

// The auto-scroll plug-in reads the real pointer: with the cursor below the grid a left
// drag scrolls down, with the cursor over the header row it scrolls up, until the release.
// (The cursor is placed before each press: while the timer runs, input never goes quiet.)
TEST_F(MouseTest, HoldingThePointerOutsideTheCellsScrollsUntilTheRelease) {
  CTrackGrid& g = MakeTrackGrid(300, 4);
  g.EnableAutoScroll();
  ::SetWindowPos(m_frame.m_hWnd, NULL, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CPoint below(100, 360), above(100, 5);
  ::ClientToScreen(g.m_hWnd, &below);
  ::ClientToScreen(g.m_hWnd, &above);
  MSG m;
  auto timerPending = [&] { return ::PeekMessageA(&m, g.m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE) && m.wParam == 992; };

  ASSERT_TRUE(MoveCursorSettled(below.x, below.y));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
  ASSERT_EQ(::GetCapture(), g.m_hWnd);
  EXPECT_NE(g.m_nAutoScrollTimer, 0u);
  ASSERT_TRUE(PumpUntil([&] { return g.GetTopRow() > 5; }, 5000));
  EXPECT_GT(g.m_nLastTrackRow, 10u);  // the tracked cell followed the rows that scrolled in
  Send(WM_LBUTTONUP, 0, MAKELPARAM(100, 290));
  EXPECT_EQ(g.m_nAutoScrollTimer, 0u);
  EXPECT_FALSE(static_cast<CGXAutoScrollPlugin*>(g.m_pAutoScrollPlugin)->IsRunning());
  EXPECT_FALSE(timerPending());

  const DWORD nTop = g.GetTopRow();
  ASSERT_TRUE(MoveCursorSettled(above.x, above.y));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, At(nTop + 2, 2));
  ASSERT_TRUE(PumpUntil([&] { return g.GetTopRow() < nTop; }, 5000));
  Send(WM_KEYDOWN, VK_ESCAPE, 1);  // a key stops it too
  EXPECT_EQ(g.m_nAutoScrollTimer, 0u);
  EXPECT_FALSE(timerPending());
}

}  // namespace

#include "GXCellTip.h"

namespace {

// Cell tips over a grid whose cells carry the standard cell-tip object; the plug-in's timer
// reads the real pointer, so the cursor is put on the cell.
class CellTipTest : public MouseTest {
protected:
  // With a cell given, the pointer is put on it first: while the tip timer runs, input
  // never goes quiet for the cursor to settle.
  CTrackGrid& MakeTipGrid(DWORD nRestRow = 0, DWORD nRestCol = 0) {
    CTrackGrid& g = MakeTrackGrid(10, 4);
    if (nRestRow != 0) {
      const CPoint p = ScreenCenter(nRestRow, nRestCol);
      EXPECT_TRUE(MoveCursorSettled(p.x, p.y));
    }
    m_pLog->AttachStaticCellTip();
    g.ChangeStandardStyle(CGXStyle().SetWrapText(FALSE).SetFont(CGXFont().SetFaceName("Arial").SetSize(9)), gxOverride, 0);
    g.EnableCellTips(NULL, FALSE, FALSE, 50);
    m_pTips = static_cast<CGXCellTipPlugin*>(g.m_pCellTipPlugin);
    return g;
  }
  CPoint ScreenCenter(DWORD r, DWORD c) {
    CPoint p = m_track.CalcRectFromRowCol(r, c).CenterPoint();
    ::ClientToScreen(m_track.m_hWnd, &p);
    return p;
  }
  // The pointer rests on the cell (placed by MakeTipGrid): a move there, then the tip after
  // the delay (false when none comes).
  bool RestOn(DWORD r, DWORD c) {
    Send(WM_MOUSEMOVE, 0, At(r, c));
    return PumpUntil([&] { return m_pTips->GetShownKind() != GX_CELLTIP_NONE; }, 3000);
  }
  // Asks for the stored cell's tip at once, as the timer does after the delay.
  int TipKindAt(DWORD r, DWORD c) {
    Send(WM_MOUSEMOVE, 0, At(r, c));
    m_pTips->ShowTip();
    return m_pTips->GetShownKind();
  }
  CRect TipRect() {
    CRect rc;
    ::GetWindowRect(m_pTips->GetTipWnd(GX_CELLTIP_TEXT)->m_hWnd, &rc);
    return rc;
  }
  CGXCellTipPlugin* m_pTips = NULL;
};

const char kLongText[] = "a text far too long to fit into one narrow cell of the grid";

TEST_F(CellTipTest, CutOffLeftAlignedTextGetsATipExactlyOverItAfterTheDelay) {
  CTrackGrid& g = MakeTipGrid(2, 1);
  g.SetValueRange(CGXRange(2, 1, 2, 1), kLongText);
  ASSERT_TRUE(RestOn(2, 1));
  CGXCellTipWnd* pTip = m_pTips->GetTipWnd(GX_CELLTIP_TEXT);
  ASSERT_NE(pTip, nullptr);
  EXPECT_TRUE(::IsWindowVisible(pTip->m_hWnd));
  CString s;
  pTip->GetWindowText(s);
  EXPECT_STREQ(s, kLongText);
  // The tip starts at the cell, is at least as wide, and its text starts where the cell's does.
  CRect cell = g.CalcRectFromRowCol(2, 1), text = m_pLog->GetCellRect(2, 1, &cell, &g.LookupStyleRowCol(2, 1));
  ::MapWindowPoints(g.m_hWnd, NULL, (POINT*)&cell, 2);
  ::MapWindowPoints(g.m_hWnd, NULL, (POINT*)&text, 2);
  const CRect tip = TipRect();
  EXPECT_EQ(tip.left, cell.left);
  EXPECT_EQ(tip.top, cell.top);
  EXPECT_GE(tip.Width(), cell.Width());
  EXPECT_EQ(tip.left + static_cast<CGXTextCellTipWnd*>(pTip)->GetTextRect().left, text.left);
  EXPECT_EQ(tip.top + static_cast<CGXTextCellTipWnd*>(pTip)->GetTextRect().top, text.top);
  // The tip never takes the activation from the grid's window.
  EXPECT_NE(::GetActiveWindow(), pTip->m_hWnd);
}

struct NoTipCase {
  const char* name;
  CGXStyle style;
  const char* text;
};

TEST_F(CellTipTest, FittingWrappedOrRotatedTextGetsNoTip) {
  CTrackGrid& g = MakeTipGrid();
  const NoTipCase cases[] = {
      {"fits", CGXStyle(), "ab"},
      {"wrapped", CGXStyle().SetWrapText(TRUE), kLongText},
      {"rotated", CGXStyle().SetFont(CGXFont().SetOrientation(900)), kLongText},
  };
  DWORD r = 2;
  for (const NoTipCase& k : cases) {
    SCOPED_TRACE(k.name);
    g.SetStyleRange(CGXRange(r, 1, r, 1), CGXStyle(k.style).SetValue(k.text));
    EXPECT_EQ(TipKindAt(r, 1), GX_CELLTIP_NONE);
    ++r;
  }
  // The same text, cut and left alone, does get one: the cases are not empty of tips by chance.
  g.SetValueRange(CGXRange(r, 1, r, 1), kLongText);
  EXPECT_EQ(TipKindAt(r, 1), GX_CELLTIP_TEXT);
}

TEST_F(CellTipTest, MovingToAnotherCutCellSwitchesAtOnceAndHeadersGetNone) {
  CTrackGrid& g = MakeTipGrid(2, 1);
  g.SetValueRange(CGXRange(2, 1, 2, 1), kLongText);
  g.SetValueRange(CGXRange(4, 1, 4, 1), kLongText);
  g.SetStyleRange(CGXRange(0, 1, 0, 1), CGXStyle().SetValue(kLongText));
  ASSERT_TRUE(RestOn(2, 1));
  const CRect first = TipRect();
  // The moves are sent and looked at before anything else is dispatched: the real pointer
  // still rests on (2, 1), and the display reports it again when a window under it changes.
  ::SendMessageA(g.m_hWnd, WM_MOUSEMOVE, 0, At(4, 1));  // no delay: the tip moves with the pointer
  EXPECT_EQ(m_pTips->GetShownKind(), GX_CELLTIP_TEXT);
  EXPECT_EQ(TipRect().top - first.top, g.CalcRectFromRowCol(4, 1).top - g.CalcRectFromRowCol(2, 1).top);
  ::SendMessageA(g.m_hWnd, WM_MOUSEMOVE, 0, At(0, 1));  // header tips are off
  EXPECT_EQ(m_pTips->GetShownKind(), GX_CELLTIP_NONE);
  EXPECT_EQ(m_pTips->m_nTimer, 0u);
}

TEST_F(CellTipTest, AClickOrAKeyHidesTheTipAndStopsTheTimer) {
  CTrackGrid& g = MakeTipGrid();
  g.SetValueRange(CGXRange(2, 1, 2, 1), kLongText);
  for (UINT msg : {WM_LBUTTONDOWN, WM_CHAR}) {
    SCOPED_TRACE(msg);
    EXPECT_EQ(TipKindAt(2, 1), GX_CELLTIP_TEXT);
    EXPECT_TRUE(::IsWindowVisible(m_pTips->GetTipWnd(GX_CELLTIP_TEXT)->m_hWnd));
    Send(msg, msg == WM_CHAR ? 'x' : MK_LBUTTON, msg == WM_CHAR ? 1 : At(2, 1));
    EXPECT_EQ(m_pTips->GetShownKind(), GX_CELLTIP_NONE);
    EXPECT_FALSE(::IsWindowVisible(m_pTips->GetTipWnd(GX_CELLTIP_TEXT)->m_hWnd));
    EXPECT_EQ(m_pTips->m_nTimer, 0u);
    Send(WM_LBUTTONUP, 0, At(2, 1));
    Send(WM_KEYDOWN, VK_ESCAPE, 1);
    Send(WM_MOUSEMOVE, 0, At(5, 3));  // forget the cell, so the next move stores it again
  }
}

TEST_F(CellTipTest, ATipAtTheScreensRightEdgeStaysOnTheVirtualScreen) {
  CTrackGrid& g = MakeTipGrid();
  const int VW = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
  ::SetWindowPos(m_frame.m_hWnd, NULL, VW - 120, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  g.SetValueRange(CGXRange(2, 1, 2, 1), kLongText);
  ASSERT_EQ(TipKindAt(2, 1), GX_CELLTIP_TEXT);
  const CRect tip = TipRect();
  EXPECT_LE(tip.right, VW);
  EXPECT_GE(tip.left, 0);
  EXPECT_GT(tip.Width(), 120);  // the whole text, not only the part on the screen
}

}  // namespace

namespace {

// Records the clip box of every paint.
class CClipGrid : public CWndGrid {
public:
  void OnGridDraw(CDC* pDC) override {
    CRect rc;
    ::GetClipBox(pDC->GetSafeHdc(), &rc);
    m_clips.push_back(rc);
    CWndGrid::OnGridDraw(pDC);
  }
  std::vector<CRect> m_clips;
};

// A grid in a frame that grows: only the strips it uncovered repaint, from the column and
// the row the old edges cut; a move or a resize lock repaints as before.
TEST_F(GridWndTest, AGrownWindowRepaintsOnlyTheStripsItUncovered) {
  CFrameWnd* pFrame = new CFrameWnd;
  ASSERT_TRUE(pFrame->Create(NULL, "grid frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 600)));
  CClipGrid grid;
  ASSERT_TRUE(grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 300, 200), pFrame, 3));
  grid.Initialize();
  grid.GetParam()->GetData()->StoreRowCount(100);
  grid.GetParam()->GetData()->StoreColCount(40);
  grid.MoveWindow(0, 0, 310, 210, TRUE);  // the first resize remembers the size
  ::UpdateWindow(grid.m_hWnd);
  const int w = grid.m_nLastClientWidth, h = grid.m_nLastClientHeight;
  ASSERT_GT(w, 0);
  int X = 0, Y = 0;
  grid.CalcClientColFromPt(CPoint(w, h), &X);
  grid.CalcClientRowFromPt(CPoint(w, h), &Y);
  grid.m_clips.clear();
  grid.SetWindowPos(NULL, 0, 0, 400, 210, SWP_NOZORDER | SWP_NOMOVE);  // wider only
  ::UpdateWindow(grid.m_hWnd);
  ASSERT_FALSE(grid.m_clips.empty());
  EXPECT_EQ(grid.m_clips.front(), CRect(X, 0, 400, std::min(h, Y)));
  grid.m_clips.clear();
  grid.SetWindowPos(NULL, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);  // taller only
  ::UpdateWindow(grid.m_hWnd);
  ASSERT_FALSE(grid.m_clips.empty());
  grid.CalcClientRowFromPt(CPoint(400 - ::GetSystemMetrics(SM_CXVSCROLL), 210 - ::GetSystemMetrics(SM_CYHSCROLL)), &Y);
  // The strip below the row the old bottom edge cut, over the full width (the column cut
  // at the remembered width, which leaves room for a bar, repaints as well).
  EXPECT_EQ(grid.m_clips.back(), CRect(0, Y, 400, 300));
  for (const CRect& rc : grid.m_clips) EXPECT_TRUE(rc.top >= Y || rc.left > 300) << rc.left << "," << rc.top;
  grid.DestroyWindow();
  pFrame->DestroyWindow();
}

}  // namespace

#include <afxdlgs.h>

#include "GXFindReplaceState.h"

namespace {

TEST_F(GridWndTest, TheFindStateFollowsTheActiveGridAndForgetsADestroyedOne) {
  MakeGrid();
  GX_FR_STATE* pState = GXGetFindReplaceState();
  m_pGrid->ActivateGrid(TRUE);
  EXPECT_EQ(pState->m_pActiveGrid, m_pGrid);
  CWndGrid other;
  ASSERT_TRUE(other.CreateGridWnd(WS_VISIBLE, CRect(0, 310, 200, 390), &m_frame, 4));
  other.Initialize();
  other.ActivateGrid(TRUE);
  EXPECT_EQ(pState->m_pActiveGrid, &other);
  // A find dialog the other grid opened closes with that grid's window.
  auto* pDlg = new CFindReplaceDialog;
  ASSERT_TRUE(pDlg->Create(TRUE, "abc", NULL, FR_DOWN, &other));
  const HWND hDlg = pDlg->m_hWnd;
  pState->m_pFindReplaceDlg = pDlg;
  pState->m_hWndOwner = other.m_hWnd;
  other.DestroyWindow();
  EXPECT_FALSE(::IsWindow(hDlg));
  EXPECT_EQ(pState->m_pFindReplaceDlg, nullptr);
  EXPECT_EQ(pState->m_pActiveGrid, nullptr);  // never a dead grid
  pState->m_strFind = "Abc";
  pState->m_bCase = FALSE;
  pState->PrepareSearchText();
  EXPECT_STREQ(pState->m_strSearch, "ABC");
}

}  // namespace

#include "GXLongOperation.h"

namespace {

TEST_F(GridWndTest, TheGridDcLastsUntilReleasedAndThroughALongOperation) {
  MakeGrid();
  CDC* pDC = m_pGrid->GetGridDC();
  ASSERT_NE(pDC, nullptr);
  EXPECT_EQ(m_pGrid->GetGridDC(), pDC);  // made once, reused
  // The standard font, zoomed, is selected.
  LOGFONTA lf{};
  ::GetObjectA(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof(lf), &lf);
  LOGFONTA want{};
  CGXFont font = m_pGrid->GetStandardStyle().GetFont();
  m_pGrid->LookupOrCreateGdiFont(font)->GetLogFont(&want);
  EXPECT_STREQ(lf.lfFaceName, want.lfFaceName);
  {
    CGXLongOperation op;  // redraws inside a long operation keep the DC
    m_pGrid->ReleaseGridDC();
    EXPECT_EQ(m_pGrid->m_pGridDC, pDC);
  }
  m_pGrid->ReleaseGridDC();
  EXPECT_EQ(m_pGrid->m_pGridDC, nullptr);
  m_pGrid->GetGridDC();
  m_pGrid->FreeObjectCache();  // a cache flush releases it too
  EXPECT_EQ(m_pGrid->m_pGridDC, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The sunken frame a grid window with GX_WS_3DFRAME draws into its parent when its
// non-client area is painted.
#include "QvTestImage.h"

namespace {

TEST_F(GridWndTest, ThreeDFrameIsDrawnAroundTheWindowInItsParent) {
  m_frame.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "grid host",
                   WS_POPUP | WS_VISIBLE, 0, 0, 240, 160, NULL, NULL);
  ::UpdateWindow(m_frame.m_hWnd);
  m_pGrid = new CWndGrid;
  ASSERT_TRUE(m_pGrid->CreateGridWnd(WS_VISIBLE | GX_WS_3DFRAME, CRect(20, 20, 200, 120), &m_frame, 1));
  m_pGrid->Initialize();
  m_pGrid->GetParam()->GetData()->StoreRowCount(3);
  m_pGrid->GetParam()->GetData()->StoreColCount(2);
  ::RedrawWindow(m_pGrid->m_hWnd, NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  QvImage img;
  HDC hDC = ::GetDC(m_frame.m_hWnd);
  ASSERT_TRUE(QvCaptureDC(hDC, 0, 0, 240, 160, img));
  ::ReleaseDC(m_frame.m_hWnd, hDC);
  // Just outside the window the flat edge, then the sunken one; the parent's background
  // further out.
  EXPECT_NE(img.ColorAt(18, 60), RGB(255, 255, 255));
  EXPECT_EQ(img.ColorAt(10, 60), RGB(255, 255, 255));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/grid_3d_frame.bmp"), 8, 6));
}

}  // namespace
