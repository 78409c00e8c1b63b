// The cell-control base: validation against the minimum and maximum attributes, choice
// lists, stored texts cut to the maximum length, double-byte keys, binding state, paste
// refused when the grid pastes its own cells, and the current-cell frame.
#include "GXRenderSupport.h"

namespace {

// An active, modified control whose edited text the test sets.
class CEditingControl : public CGXControl {
public:
  CEditingControl(CGXGridCore* pGrid) : CGXControl(pGrid, 52512) {}
  BOOL IsActive() override { return m_bActive; }
  void SetActive(BOOL b) override { m_bActive = b; }
  BOOL GetModify() override { return m_bModified; }
  void SetModify(BOOL b) override { m_bModified = b; }
  void GetCurrentText(CString& s) override { s = m_sText; }
  // Accepts every text, so a failed validation in these tests comes from the range check. The
  // counter tells whether validation got as far as this call.
  BOOL IsTextAcceptable(const CString& s) override {
    m_sAccepted = s;
    ++m_nAcceptCalls;
    return TRUE;
  }
  BOOL OnGridChar(UINT, UINT, UINT) override { ++m_nChars; return TRUE; }
  // Text is appended and calls are counted, so a pair delivered twice, or one byte at a time,
  // would show.
  BOOL OnGridDoubleByteChar(const CString& s, UINT, UINT) override {
    m_sDouble += s;
    ++m_nDoubles;
    return TRUE;
  }
  void ReplaceSel(LPCSTR psz) override { m_sReplaced = psz; ++m_nReplaced; }

  // Both flags start FALSE, so a test decides for itself when the control counts as active and
  // modified.
  BOOL m_bActive = FALSE, m_bModified = FALSE;
  CString m_sText, m_sAccepted, m_sDouble, m_sReplaced;
  int m_nAcceptCalls = 0, m_nChars = 0, m_nDoubles = 0, m_nReplaced = 0;
};

class ControlBaseTest : public GridRenderTest {};

TEST_F(ControlBaseTest, ValidationChecksTheMinimumAndMaximumAttributes) {
  CRenderGrid grid;
  CGXStyle style;
  style.SetUserAttribute(GX_IDS_UA_VALID_MIN, "10").SetUserAttribute(GX_IDS_UA_VALID_MAX, "20");
  style.SetUserAttribute(GX_IDS_UA_VALID_MSG, "10 から 20 まで");
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), style);
  CEditingControl ctl(&grid);
  ctl.Init(1, 1);
  ctl.SetActive(TRUE);
  // Without the modified flag the range would not be checked at all, as the next test shows.
  ctl.SetModify(TRUE);
  // A text outside the range stops before IsTextAcceptable, hence the separate column for that
  // call. The comparison is numeric: 9.5 fails against 10, although "9" sorts after "1" as text.
  struct Case {
    const char* text;
    BOOL valid;
    BOOL reachesAcceptCheck;
  } cases[] = {{"15", TRUE, TRUE}, {"9.5", FALSE, FALSE}, {"21", FALSE, FALSE},
               {"abc", FALSE, FALSE},  // no number: reads as 0, below the minimum
               {"", TRUE, TRUE}};      // empty: the range is not checked
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The warning and the counter outlive a case. Without this reset the message left by "abc"
    // would still be there for the empty text, which expects none.
    grid.SetWarningText("");
    ctl.m_nAcceptCalls = 0;
    ctl.m_sText = c.text;
    EXPECT_EQ(ctl.OnValidate(), c.valid);
    EXPECT_EQ(ctl.m_nAcceptCalls, c.reachesAcceptCheck ? 1 : 0);
    EXPECT_STREQ(grid.GetWarningText(), c.valid ? "" : "10 から 20 まで");
  }
}

TEST_F(ControlBaseTest, ValidationOfAnUnmodifiedControlAsksOnlyTheGrid) {
  CRenderGrid grid;
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetUserAttribute(GX_IDS_UA_VALID_MAX, "1"));
  CEditingControl ctl(&grid);
  ctl.Init(1, 1);
  ctl.m_sText = "5";
  // 5 is above the maximum of 1 and still passes, because SetModify was never called.
  EXPECT_TRUE(ctl.OnValidate());
  EXPECT_EQ(ctl.m_nAcceptCalls, 0);
}

TEST_F(ControlBaseTest, FindChoiceListItemPrefersEqualEntriesOverEarlierPrefixes) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  // The three kinds of line break are mixed on purpose and give Apple 0, banana 1, Bandit 2 and
  // Band 3.
  const char* list = "Apple\nbanana\r\nBandit\rBand";
  // Case is ignored. "BAN" begins entries 1, 2 and 3, and the first of them wins. "band" begins
  // Bandit at 2 but equals Band at 3, so 3 wins. An exact search for "ban" finds no equal entry
  // and gives -1.
  struct Case {
    const char* text;
    BOOL exact;
    const char* match;
    int index;
  } cases[] = {{"BAN", FALSE, "banana", 1}, {"band", FALSE, "Band", 3}, {"ban", TRUE, "", -1},
               {"", FALSE, "unchanged", -1}, {"cherry", FALSE, "", -1}, {"apple", TRUE, "Apple", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The start value separates two kinds of -1: an empty search text leaves the string untouched,
    // while a search without a match clears it.
    CString s = "unchanged";
    EXPECT_EQ(ctl.FindChoiceListItem(s, c.text, list, c.exact), c.index);
    EXPECT_STREQ(s, c.match);
  }
}

TEST_F(ControlBaseTest, GetChoiceListItemStopsAtTheEndOfTheList) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  CString s = "x";
  EXPECT_TRUE(ctl.GetChoiceListItem(s, "first\r\nsecond", 1));
  EXPECT_STREQ(s, "second");
  s = "x";
  EXPECT_FALSE(ctl.GetChoiceListItem(s, "first\r\nsecond", 2));
  EXPECT_STREQ(s, "");
  s = "x";
  // A negative index behaves like one past the end: FALSE, and the old "x" is cleared.
  EXPECT_FALSE(ctl.GetChoiceListItem(s, "first\r\nsecond", -1));
  EXPECT_STREQ(s, "");
}

TEST_F(ControlBaseTest, SetControlTextKeepsTheMaximumLength) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetMaxLength(5));
  // Cutting the text is not a failure: the call returns TRUE and the first five characters are
  // stored.
  EXPECT_TRUE(ctl.SetControlText(1, 1, "abcdefgh", 0, NULL));
  EXPECT_STREQ(grid.GetValueRowCol(1, 1), "abcde");
  EXPECT_TRUE(ctl.SetControlText(1, 2, "abcdefgh", 0, NULL));  // no maximum length
  EXPECT_STREQ(grid.GetValueRowCol(1, 2), "abcdefgh");
}

TEST_F(ControlBaseTest, ADoubleByteCharacterReachesTheControlOnceWithBothBytes) {
  CRenderGrid grid;
  CEditingControl ctl(&grid);
  EXPECT_TRUE(ctl.KeyPressed(WM_CHAR, 0x82));  // lead byte of code page 932: kept
  EXPECT_EQ(ctl.m_nDoubles + ctl.m_nChars, 0);
  EXPECT_TRUE(ctl.KeyPressed(WM_CHAR, 0xA0));
  EXPECT_EQ(ctl.m_nDoubles, 1);
  EXPECT_EQ(ctl.m_sDouble, CString("\x82\xA0"));
  EXPECT_TRUE(ctl.KeyPressed(WM_CHAR, 'a'));
  // The kept lead byte is used up by now, so 'a' arrives as a plain character. A count of one also
  // shows that neither byte of the pair came through OnGridChar.
  EXPECT_EQ(ctl.m_nChars, 1);
  EXPECT_FALSE(ctl.KeyPressed(WM_MOUSEMOVE, 0));
}

TEST_F(ControlBaseTest, BindingStateAndTheLastCell) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  // Both coordinates hold 0xFFFFFFFF until the first Init, so an unbound control does not look
  // bound to cell 0, 0.
  EXPECT_EQ(ctl.m_nRow, 0xFFFFFFFFu);
  EXPECT_EQ(ctl.m_nCol, 0xFFFFFFFFu);
  EXPECT_FALSE(ctl.IsInit());
  ctl.Init(2, 3);
  EXPECT_TRUE(ctl.IsBoundTo(2, 3));
  ctl.Reset();
  EXPECT_FALSE(ctl.IsInit());
  // Reset ends the binding but keeps the coordinates, so the last cell can still be read; IsInit,
  // not the row and column, tells whether the control is bound.
  EXPECT_EQ(ctl.m_nRow, 2u);
  EXPECT_EQ(ctl.m_nCol, 3u);
  EXPECT_EQ(ctl.GetCellTipKind(2, 3, CGXStyle()), 0x7FFFFFFF);
  EXPECT_FALSE(ctl.NeedsCellTip(2, 3, CGXStyle()));
}

TEST_F(ControlBaseTest, GetChildOutsideTheListThrows) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  EXPECT_EQ(ctl.GetChildCount(), 0);
  // With no children even index 0 is out of range. MFC throws its exceptions by pointer, so the
  // expected type is a pointer too.
  EXPECT_THROW(ctl.GetChild(0), CInvalidArgException*);
}

TEST_F(ControlBaseTest, PasteLeavesTheGridsOwnCellsToTheGrid) {
  CRenderGrid grid;
  CEditingControl ctl(&grid);
  grid.SetCurrentCell(1, 1);
  ctl.Init(1, 1);
  ctl.SetActive(TRUE);
  // Opened with a real window: after EmptyClipboard with a NULL owner, SetClipboardData would
  // fail.
  ASSERT_TRUE(::OpenClipboard(grid.m_wnd.m_hWnd));
  ::EmptyClipboard();
  // Six bytes hold the five letters and the terminating null. Once SetClipboardData succeeds the
  // system owns the block, so the test must not free it.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 6);
  memcpy(::GlobalLock(h), "hello", 6);
  ::GlobalUnlock(h);
  ::SetClipboardData(CF_TEXT, h);
  HGLOBAL h2 = ::GlobalAlloc(GMEM_MOVEABLE, 4);
  ::SetClipboardData(GXGetAppData()->m_uiClipboardFormat, h2);
  ::CloseClipboard();

  // The clipboard now offers both text and the grid's own format. With a range selected, the
  // control refuses the paste and leaves it to the grid.
  grid.GetParam()->m_SelRects.AddTail(CGXRange(1, 1, 2, 2));
  EXPECT_FALSE(ctl.CanPaste());
  EXPECT_FALSE(ctl.Paste());
  EXPECT_EQ(ctl.m_nReplaced, 0);

  // Only the selection changes here, not the clipboard, so the same content is now pasted as text.
  grid.GetParam()->m_SelRects.DeleteAll();
  EXPECT_TRUE(ctl.CanPaste());
  EXPECT_TRUE(ctl.Paste());
  EXPECT_EQ(ctl.m_nReplaced, 1);
  EXPECT_STREQ(ctl.m_sReplaced, "hello");
  ::OpenClipboard(NULL);
  ::EmptyClipboard();
  ::CloseClipboard();
}

TEST_F(ControlBaseTest, AnInvertedCurrentCellFrameDrawnTwiceRestoresTheCell) {
  CRenderGrid grid;
  CGXControl ctl(&grid, 52513);
  CRenderCanvas canvas(40, 30, RGB(200, 30, 90));
  // A patch in a second colour lies inside the frame, so the comparison also covers pixels that
  // differ from the background.
  GXFillRect(canvas.DC(), 5, 5, 20, 10, RGB(10, 220, 40));
  const std::string before = canvas.Snapshot();
  const CRect rect(2, 3, 35, 25);
  for (const char* kind : {"Invert Thin.", "Invert Thick."}) {
    SCOPED_TRACE(kind);
    CGXProperties* pProp = grid.GetParam()->GetProperties();
    pProp->AddUserProperty(GX_IDS_UP_CURRENTCELL, CGXStyle().SetValue(kind));
    ctl.DrawCurrentCellFrame(canvas.DC(), rect);
    EXPECT_NE(canvas.Diff(before), 0);
    // The sample at x 2, y 8 lies on the left edge, outside the patch that starts at x 5. The
    // background 200, 30, 90 must therefore turn into 55, 225, 165.
    const COLORREF inverted = canvas.At(rect.left, rect.top + 5);
    EXPECT_EQ(inverted, RGB(255 - 200, 255 - 30, 255 - 90));
    // Inverting the same pixels again gives their first colours back, so a second call with the
    // same rectangle removes the frame. A different rectangle would leave traces.
    ctl.DrawCurrentCellFrame(canvas.DC(), rect);
    EXPECT_EQ(canvas.Diff(before), 0);
  }
}

}  // namespace
