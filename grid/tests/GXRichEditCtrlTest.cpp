// The rich edit cell in a real grid window: typed plain text stored as an escaped RTF group,
// fonts given to a cell becoming formatting inside its RTF, the row following the text of an
// AutoSize cell, keys that leave the editor for the grid, and read-only cells.
#include "GXFindReplaceState.h"
#include "GXHeader.h"
#include "GXInPlaceTestSupport.h"
#include "GXSpannedCells.h"
#include "GXRes.h"
#include "GXRichEditCtrl.h"

namespace {

// Runs one rich edit control, the one the grid registers under GX_IDS_CTRL_RICHEDIT, against a
// real grid window. A test calls MakeRichGrid first, because the other helpers need m_pGrid. Enter
// then makes a cell current without opening its editor, and keys or direct calls work on it from
// there. Text is looked at in two places: RichText reads the live editor, Value the RTF stored in
// the grid. Edits reach the stored value when the current cell moves away, so tests press VK_DOWN
// before they check what was stored.
class RichEditCtrlTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    // Registered before a test makes its grid, so that the id given to the cells leads to a
    // control when Rich() asks for it.
    GXRegisterRichEditControl();
  }
  // The control id is set after the copy of extra, so it wins over a control named there. Only
  // rows 1 to 10 of columns 1 to 4 become rich cells; headers and cells outside keep their own
  // control.
  void MakeRichGrid(const CGXStyle& extra = CGXStyle()) {
    MakeGrid();
    CGXStyle s(extra);
    s.SetControl(GX_IDS_CTRL_RICHEDIT);
    m_pGrid->SetStyleRange(CGXRange(1, 1, 10, 4), s);
  }
  // The cast is unchecked: it holds only for a grid that registers this control type under the id,
  // which the factory test below verifies.
  CGXRichEditCtrl* Rich() {
    return static_cast<CGXRichEditCtrl*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_RICHEDIT));
  }
  // Gives plain text without RTF: for a cell storing "{\rtf1 keep}" this is "keep".
  CString RichText() {
    CString s;
    Rich()->GetCurrentText(s);
    return s;
  }
  CString Value(DWORD r, DWORD c) { return m_pGrid->GetValueRowCol(r, c); }
  // Painting and queued messages are finished before returning, so that keys posted next meet a
  // settled cell.
  void Enter(DWORD r, DWORD c) {
    m_pGrid->SetCurrentCell(r, c);
    m_pGrid->UpdateWindow();
    Pump();
  }
  DWORD Row() {
    DWORD r = 0, c = 0;
    m_pGrid->GetCurrentCell(r, c);
    return r;
  }
};

TEST_F(RichEditCtrlTest, PlainTextIsStoredAsAnEscapedRtfGroupCutToTheMaximumLength) {
  MakeRichGrid();
  // The limit counts characters of the text, not of the RTF around it: "abc" is cut to "ab" first
  // and then stored as "{\rtf1 ab}".
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetMaxLength(2));
  const struct {
    DWORD nRow;
    const char* pszText;
    const char* pszStored;
    const char* pszShown;
  } cases[] = {{2, "abc", "{\\rtf1 abc}", "abc"},
               {3, "abc", "{\\rtf1 ab}", "ab"},
               {4, "a{b}\\c", "{\\rtf1 a\\{b\\}\\\\c}", "a{b}\\c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    EXPECT_TRUE(Rich()->SetControlText(c.nRow, 1, c.pszText));
    EXPECT_STREQ(Value(c.nRow, 1), c.pszStored);
    CGXStyle style;
    // GetControlText reads the value from the style it is given, so the stored RTF is composed
    // into one first. In row 4 the three backslashes added as escapes must vanish again, leaving
    // the six characters that went in.
    m_pGrid->ComposeStyleRowCol(c.nRow, 1, &style);
    CString shown;
    EXPECT_TRUE(Rich()->GetControlText(shown, c.nRow, 1, NULL, style));
    EXPECT_STREQ(shown, c.pszShown);
  }
}

TEST_F(RichEditCtrlTest, LockedReadOnlyCellsRefuseTextAndTypingIsSwallowed) {
  MakeRichGrid();
  // The text goes in before the cell becomes read-only and the lock is switched on; after that the
  // cell refuses new text.
  m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "{\\rtf1 keep}");
  m_pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetReadOnly(TRUE));
  m_pGrid->GetParam()->m_bLockReadOnly = TRUE;
  EXPECT_FALSE(Rich()->SetControlText(2, 2, "new"));
  Enter(2, 2);
  Type("xy");  // into the inactive cell
  EXPECT_FALSE(Rich()->IsActive());
  Key(VK_END);  // the editor opens on the read-only text
  ASSERT_TRUE(Rich()->IsActive());
  ASSERT_EQ(::GetFocus(), Rich()->m_hWnd);
  Type("xy");  // into the editor: neither inserted nor passed to the grid
  EXPECT_STREQ(RichText(), "keep");
  // An unchanged column shows that the typed characters did not move the current cell either.
  EXPECT_EQ(Col(), 2u);
  // Leaving the cell would store a modified text, so the stored value is compared only after this.
  Key(VK_DOWN);
  EXPECT_STREQ(Value(2, 2), "{\\rtf1 keep}");
  m_pGrid->GetParam()->m_bLockReadOnly = FALSE;
}

// The modifier decides: gxOverride moves the font into the RTF and leaves the stored style without
// one, while gxCopy stores the style as given, font included.
TEST_F(RichEditCtrlTest, AFontGivenToACellBecomesFormattingInsideItsRtfUnlessCopied) {
  MakeRichGrid();
  m_pGrid->SetValueRange(CGXRange(2, 1, 2, 2), "{\\rtf1 abc}");
  CGXStyle bold;
  bold.SetFont(CGXFont().SetBold(TRUE));
  ASSERT_TRUE(m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), bold, gxOverride));
  // A style taken from the grid with CreateStyle goes back with RecycleStyle once its value has
  // been read.
  CGXStyle* pStored = m_pGrid->CreateStyle();
  m_pGrid->GetStyleRowCol(2, 1, *pStored, gxCopy, 0);
  EXPECT_FALSE(pStored->GetIncludeFont());
  const CString rtf = pStored->GetValue();
  EXPECT_GE(rtf.Find("\\b"), 0) << (LPCSTR)rtf;
  // A search for "\b" also matches "\b0", the end of bold. Its absence shows that bold is not
  // switched off within the text.
  EXPECT_LT(rtf.Find("\\b0"), 0) << (LPCSTR)rtf;
  // The formats read back from the value say bold.
  CGXStyle read;
  // This style holds nothing but the value, so a bold font found afterwards can only come from the
  // RTF.
  read.SetValue(rtf);
  EXPECT_TRUE(Rich()->ApplyCurrentValue(5, 1, read));
  EXPECT_TRUE(read.GetFont().GetBold());
  m_pGrid->RecycleStyle(pStored);

  ASSERT_TRUE(m_pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), bold, gxCopy));
  CGXStyle copied;
  m_pGrid->GetStyleRowCol(2, 2, copied, gxCopy, 0);
  EXPECT_TRUE(copied.GetIncludeFont());
  EXPECT_TRUE(copied.GetFont().GetBold());
}

TEST_F(RichEditCtrlTest, UpOnTheFirstAndDownOnTheLastLineGoToTheGridCtrlEnterToTheEditor) {
  MakeRichGrid();
  m_pGrid->SetStyleRange(CGXRange(1, 1, 10, 4), CGXStyle().SetAutoSize(TRUE));
  m_pGrid->SetValueRange(CGXRange(5, 2, 5, 2), "{\\rtf1 one}");
  Enter(5, 2);
  Key(VK_END);
  ASSERT_TRUE(Rich()->IsActive());
  ASSERT_EQ(::GetFocus(), Rich()->m_hWnd);
  // A posted key message does not change the keyboard state, so Ctrl is held around it and let go
  // before the next characters are typed.
  HoldKeys({VK_CONTROL});
  Post(WM_KEYDOWN, VK_RETURN);
  HoldKeys({});
  EXPECT_EQ(Row(), 5u);
  Type("two");
  EXPECT_EQ(Rich()->GetLineCount(), 2);
  Key(VK_DOWN);  // on the last line
  EXPECT_EQ(Row(), 6u);
  Enter(5, 2);
  Key(VK_END);
  // The text is "one" over "two" with the caret on the second line, so the first Up stays in the
  // editor and only the second one reaches the grid.
  Key(VK_UP);  // from the second line to the first: stays
  EXPECT_EQ(Row(), 5u);
  Key(VK_UP);
  EXPECT_EQ(Row(), 4u);
}

TEST_F(RichEditCtrlTest, AnAutoSizeRowGrowsWithASecondLineAndShrinksBackToItsHeightAtBinding) {
  MakeRichGrid();
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetAutoSize(TRUE));
  Enter(3, 1);
  // Taken with the cell current but nothing typed: this is the height the row has to return to.
  const int nInitial = m_pGrid->GetRowHeight(3);
  Type("a");
  HoldKeys({VK_CONTROL});
  Post(WM_KEYDOWN, VK_RETURN);
  HoldKeys({});
  Type("b");
  const int nGrown = m_pGrid->GetRowHeight(3);
  EXPECT_GT(nGrown, nInitial);
  // The first Backspace removes "b", the second the line break. One line with "a" is left, which
  // needs no more than the initial height.
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(m_pGrid->GetRowHeight(3), nInitial);
  // Without AutoSize the row keeps its height.
  Enter(4, 1);
  const int nPlain = m_pGrid->GetRowHeight(4);
  Type("a");
  HoldKeys({VK_CONTROL});
  Post(WM_KEYDOWN, VK_RETURN);
  HoldKeys({});
  Type("b");
  EXPECT_EQ(m_pGrid->GetRowHeight(4), nPlain);
}

TEST_F(RichEditCtrlTest, ARowNeverGrowsBeyondTheVisibleGrid) {
  MakeRichGrid();
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetAutoSize(TRUE));
  Enter(3, 1);
  for (int i = 0; i < 40; ++i) {
    Type("x");
    HoldKeys({VK_CONTROL});
    Post(WM_KEYDOWN, VK_RETURN);
    HoldKeys({});
  }
  EXPECT_LT(m_pGrid->GetRowHeight(3), m_pGrid->GetGridRect().Height());
  // The lower bound proves that the row did grow; a row that kept its height would pass the check
  // above as well.
  EXPECT_GT(m_pGrid->GetRowHeight(3), 100);
}

TEST_F(RichEditCtrlTest, TypingIntoAnInactiveCellStoresTheTextAsRtf) {
  MakeRichGrid();
  Enter(2, 3);
  // No key opens the editor first: the typed characters have to do that themselves and must not
  // lose the "h".
  Type("hi");
  Key(VK_DOWN);
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(2, 3, &style);
  CString shown;
  Rich()->GetControlText(shown, 2, 3, NULL, style);
  EXPECT_STREQ(shown, "hi");
  // Only the six characters of the RTF opening are compared, since the edit control writes more
  // than the bare text into the group.
  EXPECT_EQ(Value(2, 3).Left(6), CString("{\\rtf1"));
}

TEST_F(RichEditCtrlTest, AOnePixelCellDrawsOnlyItsBackground) {
  MakeRichGrid();
  CGXStyle style;
  style.SetControl(GX_IDS_CTRL_RICHEDIT).SetValue("{\\rtf1 WWWW}").SetInterior(RGB(0, 200, 0));
  CClientDC wdc(m_pGrid);
  CDC dc;
  dc.CreateCompatibleDC(&wdc);
  CBitmap bmp;
  // The bitmap is made from the window DC, because a new memory DC holds a monochrome bitmap and
  // would give a bitmap without colours.
  bmp.CreateCompatibleBitmap(&wdc, 40, 20);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
  // Draw is called directly here, outside the grid's own painting, so this flag is set by hand.
  m_pGrid->m_bBackgroundPending = TRUE;
  Rich()->Draw(&dc, CRect(5, 0, 6, 20), 7, 1, style, NULL);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y) {
      const COLORREF cr = dc.GetPixel(x, y);
      // The cell covers x from 5 up to but not including 6, so only column 5 may be green. Any
      // other colour there, or a change beside it, means that text or background left the cell.
      const COLORREF want = x == 5 ? RGB(0, 200, 0) : RGB(255, 255, 255);
      ASSERT_EQ(cr, want) << x << "," << y;
    }
  // The same cell wide enough shows its text.
  dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
  Rich()->Draw(&dc, CRect(0, 0, 40, 20), 7, 1, style, NULL);
  int nDark = 0;
  // The background has a green part of 200 and the white fill 255, so only pixels of the dark text
  // fall below 100.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y)
      if (GetGValue(dc.GetPixel(x, y)) < 100) ++nDark;
  EXPECT_GT(nDark, 5);
  // The bitmap is destroyed before the DC, being declared after it, and GDI does not delete a
  // bitmap that is still selected.
  dc.SelectObject(pOld);
}

}  // namespace

namespace {

// Formatted cells as they are shown: bold, italic, coloured and right-aligned text drawn by the
// hidden drawing editor, and the current cell in its editor.
TEST_F(RichEditCtrlTest, FormattedCellsAndTheActiveEditorMatchTheGolden) {
  GXRegisterDrawnControls();  // the headers
  MakeRichGrid();
  ::SetWindowPos(m_frame.m_hWnd, NULL, 0, 0, 320, 110, SWP_NOZORDER | SWP_NOMOVE);
  ::SetWindowPos(m_pGrid->m_hWnd, NULL, 0, 0, 310, 100, SWP_NOZORDER | SWP_NOMOVE);
  m_pGrid->SetColWidth(1, 2, 110);
  // \fs16 counts half points, so this text is 8 points high.
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "{\\rtf1\\fs16 {\\b Bold} and {\\i italic}}");
  m_pGrid->SetValueRange(CGXRange(1, 2, 1, 2), "{\\rtf1 plain text}");
  m_pGrid->SetStyleRange(CGXRange(1, 2, 1, 2), CGXStyle().SetTextColor(RGB(200, 0, 0)), gxOverride);
  m_pGrid->SetValueRange(CGXRange(2, 1, 2, 1), "{\\rtf1\\fs16 {\\ul under}}");
  m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "{\\rtf1 right}");
  m_pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride);
  m_pGrid->SetValueRange(CGXRange(3, 1, 3, 1), "{\\rtf1 editing}");
  Enter(3, 1);
  Key(VK_END);
  // The picture needs the open editor in row 3. Its caret is hidden next, since a blinking caret
  // would make the picture differ from run to run.
  ASSERT_TRUE(Rich()->IsActive());
  ::HideCaret(Rich()->m_hWnd);
  m_pGrid->RedrawWindow();
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(m_pGrid->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/richedit_cells.bmp"), 8, 6));
}

}  // namespace

namespace {

TEST_F(RichEditCtrlTest, ReplaceAllInAnInactiveCellKeepsTheFormattingAroundTheReplacement) {
  MakeRichGrid();
  m_pGrid->SetValueRange(CGXRange(2, 1, 2, 1), "{\\rtf1\\fs16 {\\b one} two one}");
  GX_FR_STATE state;
  state.m_strFind = "one";
  state.m_strReplace = "oneone";  // contains the find text: the search goes on behind it
  // The cell was never entered, so the replacement goes straight into the stored value, which is
  // composed anew below.
  EXPECT_TRUE(Rich()->ReplaceAll(&state, 2, 1));
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(2, 1, &style);
  CString shown;
  Rich()->GetControlText(shown, 2, 1, NULL, style);
  EXPECT_STREQ(shown, "oneone two oneone");
  EXPECT_GE(style.GetValue().Find("\\b"), 0);
  // Without a match the result is FALSE.
  state.m_strFind = "absent";
  EXPECT_FALSE(Rich()->ReplaceAll(&state, 2, 1));
  state.m_strFind = "";
  EXPECT_FALSE(Rich()->ReplaceAll(&state, 2, 1));
}

TEST_F(RichEditCtrlTest, FindTextMakesTheCellCurrentAndSelectsTheMatch) {
  MakeRichGrid();
  m_pGrid->SetValueRange(CGXRange(4, 2, 4, 2), "{\\rtf1 alpha Beta beta}");
  GX_FR_STATE state;
  state.m_strFind = "beta";
  state.m_bCase = TRUE;
  ASSERT_TRUE(Rich()->FindText(&state, 4, 2, TRUE, TRUE));
  EXPECT_EQ(Row(), 4u);
  EXPECT_EQ(Col(), 2u);
  ASSERT_TRUE(Rich()->IsActive());
  long s = 0, e = 0;
  Rich()->GetSel(s, e);
  // In "alpha Beta beta" the capital word starts at 6 and the small one at 11. With case respected
  // the first is passed over, and the selection runs from 11 to 15.
  EXPECT_EQ(s, 11);
  EXPECT_EQ(e, 15);
  // From the match on, without it: none further.
  EXPECT_FALSE(Rich()->FindText(&state, 4, 2, FALSE, TRUE));
  state.m_bCase = FALSE;
  // The search starts from the selection, so it is put back to the beginning; with case ignored
  // "Beta" at 6 is now met first.
  Rich()->SetSel(0, 0);
  ASSERT_TRUE(Rich()->FindText(&state, 4, 2, TRUE, TRUE));
  Rich()->GetSel(s, e);
  EXPECT_EQ(s, 6);
}

TEST_F(RichEditCtrlTest, AFontChangeOnTheActiveCellAppliesToTheSelectionAndMarksItModified) {
  MakeRichGrid();
  m_pGrid->SetValueRange(CGXRange(2, 1, 2, 1), "{\\rtf1 abc def}");
  Enter(2, 1);
  Key(VK_END);
  ASSERT_TRUE(Rich()->IsActive());
  // Characters 0 to 3 are "abc". The later check of 5 to 7 falls inside "def", which was not
  // selected and must stay plain.
  Rich()->SetSel(0, 3);
  CGXStyle bold;
  bold.SetFont(CGXFont().SetBold(TRUE));
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), bold, gxOverride);
  EXPECT_TRUE(Rich()->GetModify());
  CHARFORMAT cf = {};
  // The size tells the edit control which version of the structure it is to fill, so it is set
  // before the query.
  cf.cbSize = sizeof(cf);
  Rich()->SetSel(0, 3);
  Rich()->GetSelectionCharFormat(cf);
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
  Rich()->SetSel(5, 7);
  Rich()->GetSelectionCharFormat(cf);
  EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
  Key(VK_DOWN);
  EXPECT_EQ(Row(), 3u);
  CGXStyle stored;
  m_pGrid->GetStyleRowCol(2, 1, stored, gxCopy, 0);
  // The font went into the RTF of the selection, so the cell's style must not carry one that would
  // apply to the whole text.
  EXPECT_FALSE(stored.GetIncludeFont());
  CGXStyle read;
  read.SetValue(stored.GetValue());
  CString shown;
  Rich()->GetControlText(shown, 2, 1, NULL, read);
  EXPECT_STREQ(shown, "abc def");
}

TEST_F(RichEditCtrlTest, EnterGoesToTheGridUnlessTheCellAllowsIt) {
  MakeRichGrid();
  m_pGrid->SetStyleRange(CGXRange(6, 1, 6, 1), CGXStyle().SetAllowEnter(TRUE));
  // Both rows get the same text, so the Enter setting of row 6 alone accounts for the different
  // outcome.
  m_pGrid->SetValueRange(CGXRange(5, 1, 6, 1), "{\\rtf1 x}");
  Enter(5, 1);
  Key(VK_END);
  Key(VK_RETURN);
  EXPECT_EQ(Col(), 2u);  // the grid moved on (the Enter key action)
  Enter(6, 1);
  Key(VK_END);
  Key(VK_RETURN);
  EXPECT_EQ(Row(), 6u);
  EXPECT_EQ(Col(), 1u);
  EXPECT_EQ(Rich()->GetLineCount(), 2);
}

TEST_F(RichEditCtrlTest, CalcSizeAnswersTheSameSizeForEitherHeightFlag) {
  MakeRichGrid();
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(2, 1, &style);
  // The value is set only in this local style, so CalcSize has to measure what it is passed and
  // not what the grid stores.
  style.SetValue("{\\rtf1 one\\par two}");
  CClientDC dc(m_pGrid);
  const CSize a = Rich()->CalcSize(&dc, 2, 1, style, NULL, TRUE);
  const CSize b = Rich()->CalcSize(&dc, 2, 1, style, NULL, FALSE);
  EXPECT_EQ(a, b);
  style.SetValue("{\\rtf1 one}");
  const CSize c = Rich()->CalcSize(&dc, 2, 1, style, NULL, TRUE);
  EXPECT_GT(a.cy, c.cy);  // two lines are higher than one
}

}  // namespace

namespace {

TEST_F(RichEditCtrlTest, TheFactoryMakesTheControlWithItsRichEditWindows) {
  MakeRichGrid();
  CGXControl* p = m_pGrid->GetRegisteredControl(GX_IDS_CTRL_RICHEDIT);
  ASSERT_NE(p, nullptr);
  // The class is checked before the cast, which would not notice a wrong control.
  ASSERT_TRUE(p->IsKindOfControlClass(&CGXRichEditCtrl::ctlCGXRichEditCtrl));
  CGXRichEditCtrl* pRich = static_cast<CGXRichEditCtrl*>(p);
  char szClass[64] = "";
  ASSERT_NE(pRich->m_hWnd, (HWND)NULL);
  ::GetClassNameA(pRich->m_hWnd, szClass, sizeof(szClass));
  EXPECT_STREQ(szClass, "RichEdit20A");
  EXPECT_EQ(::GetParent(pRich->m_hWnd), m_pGrid->m_hWnd);
  // The editor window exists from the start but stays hidden until a cell is edited.
  EXPECT_FALSE(::IsWindowVisible(pRich->m_hWnd));
  // The four helper windows are children of the editor, so Windows destroys them together with it.
  for (CRichEditCtrl* pHidden : {&pRich->m_wndDraw, &pRich->m_wndConvert, &pRich->m_wndMeasure, &pRich->m_wndFormat})
    EXPECT_EQ(::GetParent(pHidden->m_hWnd), pRich->m_hWnd);
}

}  // namespace

namespace {

TEST_F(RichEditCtrlTest, PastingRtfActivatesTheCellAndKeepsTheFormatting) {
  MakeRichGrid();
  Enter(2, 1);
  const char szRtf[] = "{\\rtf1\\fs16 {\\b pasted}}";
  ASSERT_TRUE(::OpenClipboard(m_pGrid->m_hWnd));
  ::EmptyClipboard();
  // SetClipboardData needs movable memory and then owns the block, which is why it is not freed
  // here. The size includes the terminating zero.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(szRtf));
  memcpy(::GlobalLock(h), szRtf, sizeof(szRtf));
  ::GlobalUnlock(h);
  ::SetClipboardData(CGXRichEditCtrl::RtfClipboardFormat(), h);
  ::CloseClipboard();
  // The clipboard has been closed by now; while it is held open, another window cannot open it to
  // paste.
  EXPECT_TRUE(Rich()->CanPaste());
  ASSERT_TRUE(Rich()->Paste());
  EXPECT_TRUE(Rich()->IsActive());
  EXPECT_STREQ(RichText(), "pasted");
  Key(VK_DOWN);
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(2, 1, &style);
  EXPECT_GE(style.GetValue().Find("\\b"), 0) << (LPCSTR)style.GetValue();
  // The clipboard outlives the test, so the RTF is taken out again.
  ASSERT_TRUE(::OpenClipboard(m_pGrid->m_hWnd));
  ::EmptyClipboard();
  ::CloseClipboard();
}

// The active editor of a covered cell scrolled partly under the frozen rows paints only
// the scrolling part: the window is clipped there, so typing never draws over frozen cells.
TEST_F(RichEditCtrlTest, AnEditorUnderTheFrozenRowsIsClippedToTheScrollingPart) {
  GXRegisterSpanAndFormatFeatures();
  MakeRichGrid();
  m_pGrid->EnableCoveredCells();
  m_pGrid->SetFrozenRows(2);
  m_pGrid->SetCoveredCellsRowCol(3, 2, 6, 2);
  // Rows 1 and 2 are frozen and the block covers rows 3 to 6. With row 5 on top, rows 3 and 4 are
  // scrolled away and only rows 5 and 6 of the block show.
  m_pGrid->SetTopRow(5);
  Pump();
  const CRect rFrozen = m_pGrid->CalcRectFromRowCol(0, 0, 2, 0);
  m_pGrid->SetCurrentCell(3, 2, GX_UPDATENOW);
  Rich()->SetActive(TRUE);
  m_pGrid->RedrawRowCol(CGXRange(3, 2, 6, 2));
  m_pGrid->UpdateWindow();
  Pump();
  // Making the cell current must not have scrolled it into view, or nothing would be left to clip.
  ASSERT_EQ(m_pGrid->GetTopRow(), 5u);
  ASSERT_TRUE(::IsWindowVisible(Rich()->m_hWnd));
  CRect rWnd, rBox;
  ::GetWindowRect(Rich()->m_hWnd, &rWnd);
  ::MapWindowPoints(NULL, m_pGrid->m_hWnd, (LPPOINT)&rWnd, 2);
  EXPECT_LT(rWnd.top, rFrozen.bottom);  // the window reaches under the frozen rows
  // The call answers ERROR for a window without a region. The box is relative to the window's
  // corner, so it is moved by that corner before it is compared in grid coordinates.
  ASSERT_NE(::GetWindowRgnBox(Rich()->m_hWnd, &rBox), ERROR);
  rBox.OffsetRect(rWnd.left, rWnd.top);
  EXPECT_EQ(rBox.top, rFrozen.bottom);
  EXPECT_EQ(rBox.bottom, rWnd.bottom);
  // Back in full view the region goes.
  m_pGrid->SetTopRow(3);
  m_pGrid->UpdateWindow();
  Pump();
  // ERROR here means that the region has been removed, not that the call went wrong: with row 3 on
  // top the whole block shows.
  EXPECT_EQ(::GetWindowRgnBox(Rich()->m_hWnd, &rBox), ERROR);
}

}  // namespace
