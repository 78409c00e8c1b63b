// Child buttons, the push-button cell and header cells: click rules of a dragged press,
// the spin arrows' timer-driven repeat, glyph rows, one-pixel headers and printed header
// lines.
#include <vector>

#include "GXGridCombo.h"
#include "GXStylesMap.h"
#include "GXHeader.h"
#include "GXRenderSupport.h"

namespace {

// A push-button cell that counts the clicks its button reports and the grid's click hook.
class CClickGrid : public CRenderGrid {
public:
  using CRenderGrid::CRenderGrid;
  void OnClickedButtonRowCol(DWORD nRow, DWORD nCol) override { clicks.push_back({nRow, nCol}); }
  BOOL OnLButtonClickedRowCol(DWORD, DWORD, UINT, CPoint) override { ++cellClicks; return TRUE; }
  // Row and column of each reported button click, in order, so a test can check which cell was
  // clicked as well as how often.
  std::vector<std::pair<DWORD, DWORD>> clicks;
  // Counted apart from clicks because the button's report and the grid's cell hook are two
  // separate calls; the drag test expects neither after a release outside.
  int cellClicks = 0;
};

class ButtonsTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterDrawnControls();
  }
};

TEST_F(ButtonsTest, ADraggedPressClicksOnlyWhenReleasedInside) {
  CClickGrid grid;
  // The choice list supplies the button's caption: the same text is read back from child 0 further
  // down.
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("実行"));
  CGXControl* ctl = grid.GetRegisteredControl(GX_IDS_CTRL_PUSHBTN);
  ASSERT_TRUE(ctl->IsKindOfControlClass(&CGXPushbutton::ctlCGXPushbutton));
  grid.SetCurrentCell(2, 2);
  ctl->Init(2, 2);
  const CRect cell = grid.Cell(2, 2);
  // The second point lies 20 pixels beyond the right and bottom edges, so it is clearly outside
  // the cell and the button in it.
  const CPoint in = cell.CenterPoint(), out(cell.right + 20, cell.bottom + 20);

  EXPECT_TRUE(ctl->LButtonDown(MK_LBUTTON, in, 0));
  EXPECT_TRUE(ctl->MouseMove(MK_LBUTTON, out, 0));
  ctl->LButtonUp(0, out, 0);
  EXPECT_TRUE(grid.clicks.empty());
  EXPECT_EQ(grid.cellClicks, 0);  // released outside the cell: no click hook either

  // This press also leaves the cell but comes back before the release. Where the mouse is released
  // decides, so leaving in between must not cancel the click.
  ctl->LButtonDown(MK_LBUTTON, in, 0);
  ctl->MouseMove(MK_LBUTTON, out, 0);
  ctl->MouseMove(MK_LBUTTON, in, 0);
  ctl->LButtonUp(0, in, 0);
  ASSERT_EQ(grid.clicks.size(), 1u);
  EXPECT_EQ(grid.clicks[0].first, 2u);
  EXPECT_EQ(grid.clicks[0].second, 2u);
  EXPECT_EQ(grid.cellClicks, 1);
  EXPECT_STREQ(ctl->GetChild(0)->GetText(), "実行");

  // The space bar on the last clicked button: one click at the release.
  EXPECT_TRUE(ctl->KeyPressed(WM_KEYDOWN, VK_SPACE));
  // The repeated key-down acts like a held key's auto-repeat: it is handled but adds no click. The
  // first key-up clicks, and the second finds no press to end and returns FALSE. With the earlier
  // mouse click that makes two.
  EXPECT_TRUE(ctl->KeyPressed(WM_KEYDOWN, VK_SPACE));
  EXPECT_TRUE(ctl->KeyPressed(WM_KEYUP, VK_SPACE));
  EXPECT_FALSE(ctl->KeyPressed(WM_KEYUP, VK_SPACE));
  EXPECT_EQ(grid.clicks.size(), 2u);
}

// A control with one up arrow that counts the steps.
class CSpinControl : public CGXControl {
public:
  CSpinControl(CGXGridCore* pGrid) : CGXControl(pGrid, 52519) {
    m_pUp = new CGXUpArrowButton(this);
    AddChild(m_pUp);
  }
  // Puts the arrow in the rightmost 14 pixels of the upper half of the cell. The tests call Init
  // before they read the arrow's rectangle, since the rectangle is set here.
  void OnInitChildren(DWORD, DWORD, const CRect& rect) override {
    m_pUp->SetRect(CRect(rect.right - 14, rect.top, rect.right, rect.top + rect.Height() / 2));
  }
  // The child is not examined because the control has just the one button.
  void OnClickedButton(CGXChild*) override { ++m_nSteps; }
  CGXUpArrowButton* m_pUp;
  int m_nSteps = 0;
};

// Global because the schedule hook is a plain function pointer and has no object to record into.
// The test clears it before its first press.
std::vector<UINT> g_delays;
// Takes the place of the real scheduling: it notes the requested delay and starts no timer, so the
// test itself decides when OnRepeatTimer runs.
void RecordDelay(CGXArrowButton*, UINT nDelay) { g_delays.push_back(nDelay); }

TEST_F(ButtonsTest, SpinArrowRepeatsOnItsTimerAlsoWithTheMouseHeldStill) {
  CRenderGrid grid;
  CSpinControl ctl(&grid);
  ctl.Init(2, 2);
  // The hook is a static member shared by the arrow buttons, so the old pointer is kept and put
  // back at the end. The next test depends on the real timer.
  auto* pOld = CGXArrowButton::s_pfnSchedule;
  CGXArrowButton::s_pfnSchedule = RecordDelay;
  g_delays.clear();
  const CRect r = ctl.m_pUp->GetRect();
  ctl.LButtonDown(MK_LBUTTON, r.CenterPoint(), 0);
  EXPECT_EQ(ctl.m_nSteps, 1);  // a step at the press
  ASSERT_EQ(g_delays, std::vector<UINT>{500});
  for (int i = 0; i < 25; ++i) ctl.m_pUp->OnRepeatTimer();  // no mouse moves at all
  EXPECT_EQ(ctl.m_nSteps, 26);
  // One delay from the press and one from each of the 25 timer calls, 26 in all. After the first
  // 500 the delay starts at 150 and shrinks by 5 until it reaches 50 (150 - 20 * 5), where it
  // stays.
  const std::vector<UINT> expected = {500, 150, 145, 140, 135, 130, 125, 120, 115, 110, 105, 100, 95,
                                      90,  85,  80,  75,  70,  65,  60,  55,  50,  50,  50,  50,  50};
  EXPECT_EQ(g_delays, expected);
  // Dragged off the arrow: the timer fires without steps; back on, it steps again.
  ctl.MouseMove(MK_LBUTTON, CPoint(r.left - 30, r.top), 0);
  ctl.m_pUp->OnRepeatTimer();
  EXPECT_EQ(ctl.m_nSteps, 26);
  ctl.MouseMove(MK_LBUTTON, r.CenterPoint(), 0);
  ctl.m_pUp->OnRepeatTimer();
  EXPECT_EQ(ctl.m_nSteps, 27);
  ctl.LButtonUp(0, r.CenterPoint(), 0);
  EXPECT_EQ(g_delays.back(), 0u);  // the release stops the timer and reports no step
  EXPECT_EQ(ctl.m_nSteps, 27);
  CGXArrowButton::s_pfnSchedule = pOld;
}

// Unlike the test before, this one leaves the schedule hook alone, so a real timer must deliver
// the steps through the message loop.
TEST_F(ButtonsTest, SpinArrowTimerStepsWithoutMouseMessages) {
  CRenderGrid grid;
  CSpinControl ctl(&grid);
  ctl.Init(2, 2);
  const CRect r = ctl.m_pUp->GetRect();
  ctl.LButtonDown(MK_LBUTTON, r.CenterPoint(), 0);
  // Await the timer's steps by pumping the thread's messages, with a deadline.
  const DWORD dwStart = ::GetTickCount();
  // The unsigned subtraction gives the right elapsed time even when the tick count wraps to zero.
  // Each wait lasts at most 100 ms, so the five-second deadline is checked again even if no
  // message arrives.
  while (ctl.m_nSteps < 3 && ::GetTickCount() - dwStart < 5000) {
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
    // With a NULL window PeekMessage fetches messages for any window of this thread as well as
    // thread messages, so the timer's message is found whichever way the timer was set up.
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  }
  EXPECT_GE(ctl.m_nSteps, 3);
  // The press gives step one, the timer steps two and three after about 500 and 650 ms. The limit
  // of 600 leaves room for coarse clock ticks yet fails if the first long delay is skipped.
  EXPECT_GE(::GetTickCount() - dwStart, 600u);  // 500 ms, then 150 ms
  ctl.LButtonUp(0, r.CenterPoint(), 0);
  EXPECT_EQ(ctl.m_pUp->m_nTimer, 0u);
}

TEST_F(ButtonsTest, SpinArrowGlyphRows) {
  // Four entries are enough: the tallest glyph asked for here has four rows.
  GXGlyphRow rows[4];
  // The return value is the number of rows filled. The up arrow widens downwards by two pixels a
  // row: 1, 3, 5.
  EXPECT_EQ(GXSpinArrowGlyph(CRect(0, 0, 14, 6), TRUE, FALSE, rows), 3);
  EXPECT_EQ(rows[0].cx, 1);
  EXPECT_EQ(rows[2].cx, 5);
  // Four pixels of height leave no room for a glyph, so no row is reported.
  EXPECT_EQ(GXSpinArrowGlyph(CRect(0, 0, 14, 4), TRUE, FALSE, rows), 0);
  // The down arrow starts with its widest row, 7 pixels, and is centred in the rectangle both
  // ways.
  EXPECT_EQ(GXSpinArrowGlyph(CRect(0, 0, 14, 10), FALSE, FALSE, rows), 4);
  EXPECT_EQ(rows[0].cx, 7);
  EXPECT_EQ(rows[0].x, 3);  // (14 - 7) / 2
  EXPECT_EQ(rows[0].y, 3);  // (10 - 4) / 2
  // A pressed arrow shifts its glyph one pixel right and down, so the first row moves from (3, 3)
  // to (4, 4).
  GXGlyphRow pressed[4];
  GXSpinArrowGlyph(CRect(0, 0, 14, 10), FALSE, TRUE, pressed);
  EXPECT_EQ(pressed[0].x, 4);
  EXPECT_EQ(pressed[0].y, 4);

  // Drawn: a 6-pixel arrow shows black glyph rows on the face, a 4-pixel one the face only.
  CRenderGrid grid;
  CSpinControl ctl(&grid);
  ctl.SetActiveChild(ctl.m_pUp);
  for (int h : {6, 4}) {
    SCOPED_TRACE(h);
    CRenderCanvas canvas(20, 12);
    ctl.m_pUp->SetRect(CRect(2, 2, 16, 2 + h));
    ctl.m_pUp->Draw(canvas.DC(), TRUE);
    int nBlackRows = 0;
    // The scan leaves out the outermost pixel rows and two columns at either side, so dark edge
    // pixels are not taken for the glyph. For a height of 6 it covers y = 3 to 6, for 4 it covers
    // y = 3 and 4.
    for (int y = 3; y < 1 + h; ++y) {
      bool black = false;
      for (int x = 4; x < 14; ++x) black |= canvas.At(x, y) == RGB(0, 0, 0);
      nBlackRows += black;
    }
    EXPECT_EQ(nBlackRows, h == 6 ? 3 : 0);
  }
}

TEST_F(ButtonsTest, AOnePixelHeaderDrawsNothingAndPrintedHeadersGetBlackLines) {
  CRenderGrid grid;
  CGXHeader header(&grid);
  const CGXStyle& style = grid.GetColHeaderStyle();
  CRenderCanvas canvas(80, 30, RGB(9, 9, 9));
  const std::string before = canvas.Snapshot();
  grid.m_bBackgroundPending = TRUE;
  // The rectangle runs from y = 5 to 6, one pixel high. Even with the pending flag set, the canvas
  // must stay as it was.
  header.Draw(canvas.DC(), CRect(5, 5, 60, 6), 0, 1, style, &grid.GetStandardStyle());
  EXPECT_EQ(canvas.Diff(before), 0);

  CGXProperties* pProp = grid.GetParam()->GetProperties();
  pProp->m_bPrinting = TRUE;
  grid.SetPrinting(TRUE, TRUE);
  const CRect cell(5, 5, 60, 25);
  header.Draw(canvas.DC(), cell, 0, 1, style, &grid.GetStandardStyle());
  const CRect P = grid.SubtractBorders(cell, style, TRUE);
  // The right and bottom of a CRect are exclusive, so the minus one picks the last row and column
  // inside the borders, where the printed lines are expected.
  EXPECT_EQ(canvas.At(P.left + 10, P.bottom - 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(P.right - 1, P.top + 5), RGB(0, 0, 0));
  grid.SetPrinting(FALSE);
  pProp->m_bPrinting = FALSE;
}

TEST_F(ButtonsTest, DropDownButtonDrawsTheArrowBitmapAndItsDisabledLook) {
  CRenderGrid grid;
  CGXControl owner(&grid, 52517);
  CGXComboBoxButton button(&owner);
  button.SetRect(CRect(2, 2, 17, 20));
  // Counts the pixels of exactly one colour over the whole 20 by 22 canvas, the button's edge
  // included.
  auto count = [](CRenderCanvas& c, COLORREF cr) {
    int n = 0;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 20; ++x) n += c.At(x, y) == cr;
    return n;
  };
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  CRenderCanvas active(20, 22, RGB(1, 2, 3));
  button.Draw(active.DC(), TRUE, CGXStyle());
  EXPECT_GE(count(active, text), 16);  // the triangle rows 7, 5, 3 and 1 (the edge may add dark pixels)

  CRenderCanvas inactive(20, 22, RGB(1, 2, 3));
  const std::string before = inactive.Snapshot();
  button.Draw(inactive.DC(), FALSE, CGXStyle());
  EXPECT_EQ(inactive.Diff(before), 0);  // only in the current cell unless shown in every cell

  // Shown in every cell, the button also draws when it is not in the current one. The disabled and
  // the normal picture below are both made that way, so they differ by the style alone.
  button.m_bShowAlways = TRUE;
  CGXStyle disabled;
  disabled.SetEnabled(FALSE);
  CRenderCanvas grey(20, 22, RGB(1, 2, 3));
  button.Draw(grey.DC(), FALSE, disabled);
  CRenderCanvas normal(20, 22, RGB(1, 2, 3));
  button.Draw(normal.DC(), FALSE, CGXStyle());
  EXPECT_GT(count(grey, shadow), count(normal, shadow));  // the grey triangle of 20211
  EXPECT_LT(count(grey, text), count(normal, text));
}

TEST_F(ButtonsTest, WindowComboButtonIsNotDrawnOverTheActiveComboWindow) {
  class CActiveControl : public CGXControl {
  public:
    using CGXControl::CGXControl;
    // Lets the test switch the answer the button gets from its owner without opening a real combo
    // window.
    BOOL IsActive() override { return m_bActive; }
    BOOL m_bActive = TRUE;
  };
  CRenderGrid grid;
  CActiveControl owner(&grid, 52528);
  CGXComboBoxWndButton button(&owner);
  button.SetRect(CRect(2, 2, 17, 20));
  CRenderCanvas canvas(20, 22, RGB(1, 2, 3));
  const std::string before = canvas.Snapshot();
  button.Draw(canvas.DC(), TRUE, CGXStyle());
  EXPECT_EQ(canvas.Diff(before), 0);
  // The first draw left the canvas unchanged, so the same snapshot still serves as the reference
  // for this one.
  owner.m_bActive = FALSE;
  button.Draw(canvas.DC(), TRUE, CGXStyle());
  EXPECT_GT(canvas.Diff(before), 0);
}

TEST_F(ButtonsTest, DropDownHostIsAToolPopupThatIgnoresSystemCommands) {
  CRenderGrid grid;
  CGXControl owner(&grid, 52517);
  {
    CGXGridCombo host(&owner, &grid.m_wnd, CRect(100, 50, 180, 150));
    ASSERT_NE(host.m_hWnd, (HWND)NULL);
    EXPECT_FALSE(GXGetDropDownTransition());
    EXPECT_TRUE(::GetWindowLongA(host.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // Compared with the full mask because a plain non-zero test would pass with just one of the
    // two bits set.
    EXPECT_EQ((DWORD)::GetWindowLongA(host.m_hWnd, GWL_STYLE) & (WS_POPUP | WS_VISIBLE), (DWORD)(WS_POPUP | WS_VISIBLE));
    CRect r;
    ::GetWindowRect(host.m_hWnd, &r);
    // The window starts one pixel further left than the rectangle passed in: 99 instead of 100.
    // The other three edges are kept.
    EXPECT_EQ(r, CRect(99, 50, 180, 150));
    ::SendMessage(host.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(::IsWindow(host.m_hWnd));
    HDC hdc = ::GetDC(host.m_hWnd);
    ASSERT_TRUE(host.SetColors(RGB(1, 2, 3), RGB(200, 210, 220)));
    // The host answers for its list box: it returns its own background brush and sets the text
    // colour in the device context passed as wParam.
    EXPECT_EQ((HBRUSH)::SendMessage(host.m_hWnd, WM_CTLCOLORLISTBOX, (WPARAM)hdc, 0), (HBRUSH)host.m_brBack.m_hObject);
    EXPECT_EQ(::GetTextColor(hdc), RGB(1, 2, 3));
    ::ReleaseDC(host.m_hWnd, hdc);
  }
}

TEST_F(ButtonsTest, TheControlBaseRegistersItsAttributesWithTheirEditingStyles) {
  CGXStylesMap map;
  GXGetAppData()->m_pControlFactory->RegisterAllUserAttributes(&map);
  const CGXStylesMapUserAttributeEntry* pMin = map.GetUserAttributeInfo(GX_IDS_UA_VALID_MIN);
  ASSERT_NE(pMin, nullptr);
  EXPECT_STREQ(pMin->strName, "Valid: Min. Value");
  ASSERT_NE(pMin->pStyle, nullptr);
  // The attached style names the control in which the attribute itself is edited, here a spin edit
  // for a number.
  EXPECT_EQ(pMin->pStyle->GetControl(), GX_IDS_CTRL_SPINEDIT);
  const CGXStylesMapUserAttributeEntry* pMsg = map.GetUserAttributeInfo(GX_IDS_UA_VALID_MSG);
  ASSERT_TRUE(pMsg != nullptr && pMsg->pStyle != nullptr);
  EXPECT_TRUE(pMsg->pStyle->GetWrapText() && pMsg->pStyle->GetAutoSize());
  const CGXStylesMapUserAttributeEntry* pRtl = map.GetUserAttributeInfo(GX_IDS_UA_RTLREADING);
  ASSERT_TRUE(pRtl != nullptr && pRtl->pStyle != nullptr);
  EXPECT_STREQ(pRtl->strName, "RTL Reading Value");
  EXPECT_EQ(pRtl->pStyle->GetControl(), GX_IDS_CTRL_CHECKBOX3D);
}

TEST_F(ButtonsTest, TheGridsCursorsLoad) {
  // LoadCursor returns NULL for an id that is not in the resource module, so a cursor left out of
  // the resources shows up here with its number.
  for (UINT id : {20190u, 20191u, 20192u, 20193u, 20194u, 20195u, 20196u, 20208u, 20209u}) {
    SCOPED_TRACE(id);
    HCURSOR h = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    EXPECT_NE(h, (HCURSOR)NULL);
  }
}

}  // namespace
