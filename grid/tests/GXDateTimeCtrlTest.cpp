// The date-time cell control in a real grid window: the parameter pane's cells, date numbers
// and sort keys, format attributes, values that are no date, the keys, Alt+Down, Tab between
// fields, typing into an inactive cell, the clipboard, the field search, and the stored
// text of a pasted time (a time cell keeps its time of day; dates in December 1899 keep
// their date; 30 December 1899 00:00 is a date).
#include "GXBCalendar.h"
#include "GXDateTimeCtrl.h"
#include "GXInPlaceTestSupport.h"
#include "GXRenderSupport.h"
#include "GXTextControls.h"

namespace {

// Records the ranges copied to the clipboard instead of writing a clipboard form.
class CDateGrid : public CEditGrid {
public:
  // Keeps a copy of the first range only and reports success, so the control carries on as after a
  // real copy. The list must not be empty, because its head is dereferenced.
  BOOL CopyRangeListToClipboard(const CGXRangeList& list) override {
    m_nCopies++;
    m_copied = *list.GetHead();
    return TRUE;
  }
  int m_nCopies = 0;
  CGXRange m_copied;
};

// The usual course of a test is MakeDateGrid, then Put to store a style with its value, Current to
// move to the cell, and posted keys or direct calls on the control. Results are read from the
// stored cell value, from the control's own date, or through Shown. One control object serves all
// cells with its id, so its date, bounds and active state belong to the cell it was last loaded
// for.
class DateTimeCtrlTest : public InPlaceTest {
protected:
  // Both families are registered before any grid exists: the grid's standard style names the edit
  // control, and Ctrl looks up the date-time controls by id.
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterTextControls();
    GXRegisterDateTimeControls();
  }
  // The frame has to exist first because it is the grid's parent. Both windows are visible and the
  // grid takes the focus, so that keys reach it; call this before any other helper, since they all
  // go through m_pGrid.
  CDateGrid& MakeDateGrid() {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "date host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL);
    auto* p = new CDateGrid;
    m_pGrid = p;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 580, 380), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->GetParam()->GetData()->StoreRowCount(20);
    m_pGrid->GetParam()->GetData()->StoreColCount(8);
    m_pGrid->SetColWidth(1, 3, 200);
    // Cells without a style of their own become plain edit cells, so leaving a date cell with Tab
    // lands on an ordinary neighbour.
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    Pump();
    return *p;
  }
  // The parameter pane's date-time cell.
  static CGXStyle PaneStyle(LPCSTR pszValue, WORD nId = GX_IDS_CTRL_DATETIMENOCAL) {
    CGXStyle s;
    // The bounds matter to the tests that press End: the year field then jumps to 3000, the year
    // of the upper bound.
    s.SetControl(nId)
        .SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, "yyyy/MM/dd HH:mm:ss")
        .SetUserAttribute(GX_IDS_UA_DATEMIN, "1990/01/01 00:00:00")
        .SetUserAttribute(GX_IDS_UA_DATEMAX, "3000/12/31 23:59:59")
        .SetUserAttribute(GX_IDS_UA_DATEVALIDMODE, "3")
        .SetValue(pszValue);
    return s;
  }
  static CGXStyle Picture(LPCSTR pszPicture, LPCSTR pszValue) {
    CGXStyle s;
    s.SetControl(GX_IDS_CTRL_DATETIMENOCAL).SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, pszPicture).SetValue(pszValue);
    return s;
  }
  // A later call adds to what the cell already has. A second Put with only the read-only flag
  // keeps the control, picture and value of the first.
  void Put(DWORD nRow, DWORD nCol, const CGXStyle& style) {
    m_pGrid->SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), style);
  }
  CGXDateTimeCtrl* Ctrl(WORD nId = GX_IDS_CTRL_DATETIMENOCAL) {
    // The cast is unchecked, so the id must be one of the two date-time controls.
    return static_cast<CGXDateTimeCtrl*>(m_pGrid->GetRegisteredControl(nId));
  }
  // Gives the text a cell would display, using the style composed from all levels and not just the
  // cell's own. The style object is borrowed from the grid and must be handed back. The text
  // always comes from the control without calendar, whichever control the cell names.
  CString Shown(DWORD nRow, DWORD nCol) {
    CGXStyle* pStyle = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    CString s;
    Ctrl()->GetControlText(s, nRow, nCol, NULL, *pStyle);
    m_pGrid->RecycleStyle(pStyle);
    return s;
  }
  // The conversion replaces the text in place. The style is passed in directly, so nothing has to
  // be stored in cell (1, 1) first.
  CString Converted(const CGXStyle& style, LPCSTR pszText, BOOL* pOk = NULL) {
    CString s = pszText;
    const BOOL bOk = Ctrl()->ConvertTextToValue(s, 1, 1, &style);
    if (pOk != NULL) *pOk = bOk;
    return s;
  }
  void Current(DWORD nRow, DWORD nCol) {
    m_pGrid->SetCurrentCell(nRow, nCol);
    Pump();
  }
  // The selected text is the current field's number without padding: May reads "5" even where the
  // picture shows "05".
  CString Field(CGXDateTimeCtrl* p) {
    CString s;
    p->GetSelectedText(s);
    return s;
  }
  // The result of the parse is not returned, so use this only for text the user's locale can read.
  static COleDateTime Parse(LPCSTR psz) {
    COleDateTime d;
    d.ParseDateTime(psz, 0, LANG_USER_DEFAULT);
    return d;
  }
};

TEST_F(DateTimeCtrlTest, ParameterPaneCellShowsEditsAndStoresItsDate) {
  MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09"));
  EXPECT_EQ(Shown(2, 1), "2024/05/06 07:08:09");
  Current(2, 1);
  CGXDateTimeCtrl* p = Ctrl();
  EXPECT_EQ(p->m_dtMin.Format("%Y/%m/%d %H:%M:%S"), "1990/01/01 00:00:00");
  EXPECT_EQ(p->m_nValidMode, 3);
  Key(VK_HOME);  // activates with the first field current
  ASSERT_TRUE(p->IsActive());
  EXPECT_EQ(Field(p), "2024");
  // The year runs 2024, 2025 with Up, 3000 with End and 2999 with Down. The other fields keep
  // their values throughout, as the stored date shows.
  Key(VK_UP);
  EXPECT_TRUE(p->GetModify());
  Key(VK_END);  // Home and End inside the active editor go to the field
  EXPECT_EQ(p->GetDateTime().GetYear(), 3000);
  Key(VK_DOWN);
  Key(VK_TAB);  // leaves the cell: stored
  EXPECT_EQ(Col(), 2u);
  const CString sStored = m_pGrid->GetValueRowCol(2, 1);
  // The stored text is the locale's date and time text; the parameter pane reads it back
  // with the same locale parse.
  EXPECT_EQ(sStored, COleDateTime(2999, 5, 6, 7, 8, 9).Format(0, LANG_USER_DEFAULT));
  EXPECT_EQ(Parse(sStored), COleDateTime(2999, 5, 6, 7, 8, 9));
  EXPECT_EQ(Shown(2, 1), "2999/05/06 07:08:09");
}

TEST_F(DateTimeCtrlTest, EndOnAnInactiveCellMakesTheLastFieldCurrent) {
  MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09"));
  Current(2, 1);
  // The cell must still be inactive: in an active editor End changes the field's value instead of
  // choosing a field.
  ASSERT_FALSE(Ctrl()->IsActive());
  Key(VK_END);
  ASSERT_TRUE(Ctrl()->IsActive());
  EXPECT_EQ(Field(Ctrl()), "9");  // the second
}

TEST_F(DateTimeCtrlTest, DateNumbersSortKeysAndValuesThatAreNoDate) {
  MakeDateGrid();
  // Date numbers count days from 1899/12/30, so 45000 is 2023/03/15 and the half day is noon.
  Put(1, 1, Picture("yyyy/MM/dd HH:mm", "45000.5"));
  EXPECT_EQ(Shown(1, 1), "2023/03/15 12:00");
  // Zero is a real date and must not be taken for an empty cell.
  Put(1, 2, Picture("yyyy/MM/dd HH:mm", "0"));
  EXPECT_EQ(Shown(1, 2), "1899/12/30 00:00");
  CString sKey;
  // A date text is turned into its number with six decimals, and the time of day counts although
  // the picture does not show it.
  Ctrl()->GetSortKey(1, 1, NULL, Picture("yyyy/MM/dd", "2023/03/15 12:00:00"), sKey);
  EXPECT_EQ(sKey, "45000.500000");
  Ctrl()->GetSortKey(1, 1, NULL, Picture("yyyy/MM/dd", "45000.5"), sKey);
  EXPECT_EQ(sKey, "45000.5");  // a stored date number stays as it is
  Put(1, 3, Picture("yyyy/MM/dd", "abc"));
  EXPECT_EQ(Shown(1, 3), "");
}

TEST_F(DateTimeCtrlTest, ANonDateDrawsAndMeasuresAsAnEmptyCell) {
  MakeDateGrid();
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  CRenderCanvas canvas(200, 24);
  const CRect rect(0, 0, 200, 24);
  // The canvas is whitened before each drawing, or pixels of the previous value would remain.
  // Every value goes through the same cell, so only the value can change the picture.
  auto paint = [&](LPCSTR pszValue) {
    Put(5, 1, Picture("yyyy/MM/dd", pszValue));
    m_pGrid->ComposeStyleRowCol(5, 1, pStyle);
    canvas.Fill(RGB(255, 255, 255));
    Ctrl()->Draw(canvas.DC(), rect, 5, 1, *pStyle, NULL);
    return canvas.Snapshot();
  };
  const std::string sEmpty = paint("");
  EXPECT_EQ(paint("abc"), sEmpty);
  // Without this check a Draw that paints nothing at all would pass.
  EXPECT_NE(paint("2024/05/06"), sEmpty);
  auto size = [&](LPCSTR pszValue) {
    Put(5, 1, Picture("yyyy/MM/dd", pszValue));
    m_pGrid->ComposeStyleRowCol(5, 1, pStyle);
    return Ctrl()->CalcSize(canvas.DC(), 5, 1, *pStyle, NULL, FALSE);
  };
  EXPECT_EQ(size("abc"), size(""));
  EXPECT_GT(size("2024/05/06").cx, size("").cx);
  m_pGrid->RecycleStyle(pStyle);
}

TEST_F(DateTimeCtrlTest, FormatTypeCustomPictureAndPrecision) {
  MakeDateGrid();
  CGXDateTimeCtrl* p = Ctrl();
  struct Case {
    const char* kind;
    const char* picture;
    int expectedKind;
    BOOL dateShown;
  } cases[] = {
      {"7", "", CGXBDateTimeCtrl::DateTime, TRUE},
      {"", "", CGXBDateTimeCtrl::ShortDate, TRUE},
      {"", "HH:mm", CGXBDateTimeCtrl::Custom, FALSE},
      {"3", "", CGXBDateTimeCtrl::Custom, FALSE},
      {"0", "yyyy", CGXBDateTimeCtrl::Time, FALSE},
  };
  // An attribute is set only when the row names one, so the row with neither shows the default,
  // the short date. A format type wins over a picture: type 0 with "yyyy" is still a time. Type 3
  // needs a picture and without one has no fields.
  for (const auto& c : cases) {
    CGXStyle s;
    if (*c.kind) s.SetUserAttribute(GX_IDS_UA_DATEFORMATTYPE, c.kind);
    if (*c.picture) s.SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, c.picture);
    // The answer says whether the resulting format shows a date part, which is why "HH:mm" gives
    // FALSE.
    EXPECT_EQ(p->ApplyFormatAttributes(&p->m_wndMeasure, s), c.dateShown) << c.kind << "/" << c.picture;
    EXPECT_EQ(p->m_wndMeasure.m_nFormatKind, c.expectedKind) << c.kind << "/" << c.picture;
    if (strcmp(c.kind, "3") == 0) {
      EXPECT_EQ(p->m_wndMeasure.GetGadgetCount(), 1);  // the spin only
    }
  }
  struct Precision {
    const char* value;
    int expected;
  } precisions[] = {{"20", 15}, {"5", 13}, {"14", 14}, {NULL, 13}};
  DWORD nRow = 3;
  for (const auto& c : precisions) {
    CGXStyle s = Picture("yyyy/MM/dd", "2024/05/06");
    if (c.value) s.SetUserAttribute(GX_IDS_UA_DATEPRECISION, c.value);
    Put(nRow, 1, s);
    // The attribute is read when a cell becomes current, so each case gets a row of its own to
    // move to.
    Current(nRow++, 1);
    EXPECT_EQ(p->m_nPrecision, c.expected) << (c.value ? c.value : "none");
  }
}

TEST_F(DateTimeCtrlTest, EmptyOrUnreadableBoundsMeanTheWholeRange) {
  MakeDateGrid();
  CGXStyle s = Picture("yyyy/MM/dd", "2024/05/06");
  s.SetUserAttribute(GX_IDS_UA_DATEMIN, "").SetUserAttribute(GX_IDS_UA_DATEMAX, "later").SetUserAttribute(
      GX_IDS_UA_DATEVALIDMODE, "3");
  Put(2, 1, s);
  Current(2, 1);
  // These are the ends of the range an OLE date can hold, 0100/01/01 and 9999/12/31.
  EXPECT_EQ(Ctrl()->m_dtMin.m_dt, -657434.0);
  EXPECT_EQ(Ctrl()->m_dtMax.m_dt, 2958465.0);
}

TEST_F(DateTimeCtrlTest, StoredTextOfAPastedDateOrTime) {
  MakeDateGrid();
  struct Case {
    const char* picture;
    const char* text;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"HH:mm", "10:30", "0.4375", "10:30"},  // a time cell keeps the time of day only
      {"yyyy/MM/dd", "1899/12/15", "-15", "1899/12/15"},
      {"yyyy/MM/dd HH:mm:ss", "1899/12/30 00:00:00", "0", "1899/12/30 00:00:00"},
      {"yyyy/MM/dd HH:mm", "2023/03/15 12:00", "45000.5", "2023/03/15 12:00"},
      {"yyyy/MM/dd", "", "", ""},
  };
  // Each text is converted, stored and shown again. 10:30 is 10.5 of 24 hours, thus 0.4375 with no
  // day part; 1899/12/15 lies 15 days before day zero, thus -15.
  for (const auto& c : cases) {
    BOOL bOk = FALSE;
    EXPECT_EQ(Converted(Picture(c.picture, ""), c.text, &bOk), c.stored) << c.text;
    EXPECT_TRUE(bOk);
    Put(1, 1, Picture(c.picture, c.stored));
    EXPECT_EQ(Shown(1, 1), c.shown) << c.text;
  }
  // The value form FALSE writes the locale's text.
  Ctrl()->SetValueForm(FALSE);
  EXPECT_EQ(Converted(Picture("yyyy/MM/dd", ""), "2023/03/15"), COleDateTime(2023, 3, 15, 0, 0, 0).Format(0, LANG_USER_DEFAULT));
  // The setting stays with the control, and the last conversion below is read with atof, so the
  // number form must be back on.
  Ctrl()->SetValueForm(TRUE);
  // A text that is no date is read part by part into the fields of the cell's format.
  COleDateTime probe;
  // If the locale could read this text as a whole, the reading by parts would not be reached and
  // the test would prove nothing.
  ASSERT_FALSE(probe.ParseDateTime("2019 x 7", 0, LANG_USER_DEFAULT));
  const CString s = Converted(Picture("yyyy/MM/dd", ""), "2019 x 7");
  EXPECT_EQ(COleDateTime(atof(s)).GetYear(), 2019);
}

TEST_F(DateTimeCtrlTest, SplitDateTextParts) {
  MakeDateGrid();
  struct Case {
    const char* text;
    const char* parts;
  } cases[] = {
      {"a,b", "a|b"}, {",a", "|a"}, {"a  ,  b", "a|b"}, {"a,", "a"}, {"12 May 2024", "12|May|2024"},
  };
  // Commas and spaces both separate, and spaces around a comma belong to it. A leading comma
  // yields an empty first part, a trailing one adds no part.
  for (const auto& c : cases) {
    CStringArray parts;
    EXPECT_TRUE(Ctrl()->SplitDateText(c.text, NULL, parts));
    CString joined;
    // No bar precedes the first part, so "|a" can only mean an empty part followed by "a".
    for (int i = 0; i < parts.GetSize(); ++i) joined += (i ? "|" : "") + parts[i];
    EXPECT_EQ(joined, c.parts) << c.text;
  }
}

TEST_F(DateTimeCtrlTest, BackspaceDoesNothingDeleteClearsOnce) {
  MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09"));
  Current(2, 1);
  Key(VK_HOME);
  // The character is posted by itself, because it is the character message the editor has to
  // ignore.
  Post(WM_CHAR, VK_BACK);
  EXPECT_FALSE(Ctrl()->GetModify());
  EXPECT_EQ(Ctrl()->GetDateTime(), COleDateTime(2024, 5, 6, 7, 8, 9));
  // Delete does not just clear the field: it ends editing and empties the stored value at once,
  // without leaving the cell.
  Key(VK_DELETE);  // in the editor
  EXPECT_FALSE(Ctrl()->IsActive());
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "");
  // On an inactive cell the control clears and answers TRUE, so the grid clears no more.
  Put(3, 1, PaneStyle("2024/05/06 07:08:09"));
  Current(3, 1);
  ASSERT_FALSE(Ctrl()->IsActive());
  // Called directly and not through a posted key, because the return value is what matters here.
  EXPECT_TRUE(Ctrl()->OnGridKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 1), "");
}

TEST_F(DateTimeCtrlTest, CtrlCCopiesTheWholeCell) {
  CDateGrid& grid = MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09"));
  Current(2, 1);
  Key(VK_HOME);
  // Moves to the month, so that the copied range can show that the cell was taken and not the
  // selected field.
  Key(VK_RIGHT);
  ASSERT_EQ(Field(Ctrl()), "5");
  // Ctrl+C arrives as character code 3.
  Post(WM_CHAR, 3);
  EXPECT_EQ(grid.m_nCopies, 1);
  EXPECT_EQ(grid.m_copied, CGXRange(2, 1, 2, 1));
  EXPECT_FALSE(Ctrl()->GetModify());
}

TEST_F(DateTimeCtrlTest, AltDownDropsTheCalendarOnlyFor52543) {
  MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09", GX_IDS_CTRL_DATETIME));
  Put(3, 1, PaneStyle("2024/05/06 07:08:09", GX_IDS_CTRL_DATETIMENOCAL));
  Current(3, 1);
  // Without a calendar the key still activates the editor, but no popup is created.
  AltPress(VK_DOWN);
  EXPECT_TRUE(Ctrl()->IsActive());
  EXPECT_EQ(Ctrl()->m_pPopup, (CGXBCalendar*)NULL);
  Current(2, 1);
  AltPress(VK_DOWN);
  CGXDateTimeCtrl* p = Ctrl(GX_IDS_CTRL_DATETIME);
  EXPECT_TRUE(p->IsActive());
  ASSERT_NE(p->m_pPopup, (CGXBCalendar*)NULL);
  ::PostMessageA(p->m_pPopup->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);  // a week later
  ::PostMessageA(p->m_pPopup->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
  // Both keys were only queued for the calendar and run here. Down moves 6 May to 13 May, Return
  // takes the day and closes the popup. The time 07:08:09 survives because the calendar changes
  // only the date.
  Pump();
  EXPECT_EQ(p->m_pPopup, (CGXBCalendar*)NULL);
  EXPECT_EQ(p->GetDateTime(), COleDateTime(2024, 5, 13, 7, 8, 9));
  EXPECT_TRUE(p->GetModify());
}

TEST_F(DateTimeCtrlTest, TabMovesBetweenFieldsThenToTheNextCell) {
  MakeDateGrid();
  Put(2, 1, Picture("HH:mm", "07:08"));
  Current(2, 1);
  // With the flag on, Tab goes from hour to minute and leaves the cell only from the last field.
  Ctrl()->m_bTabBetweenFields = TRUE;
  Key(VK_HOME);
  EXPECT_EQ(Field(Ctrl()), "7");
  Key(VK_TAB);
  EXPECT_EQ(Field(Ctrl()), "8");
  EXPECT_EQ(Col(), 1u);
  Key(VK_TAB);
  EXPECT_EQ(Col(), 2u);
  Ctrl()->m_bTabBetweenFields = FALSE;
}

TEST_F(DateTimeCtrlTest, TypingIntoAnInactiveCellActivatesItReadOnlyIgnoresIt) {
  MakeDateGrid();
  Put(5, 1, Picture("HH:mm", "07:08"));
  Put(5, 1, CGXStyle().SetReadOnly(TRUE));
  Put(2, 1, Picture("HH:mm", "07:08"));
  Current(2, 1);
  // The first digit activates the editor and must not be lost: both digits together make hour 15.
  Type("15");
  ASSERT_TRUE(Ctrl()->IsActive());
  EXPECT_EQ(Ctrl()->GetDateTime().GetHour(), 15);
  EXPECT_TRUE(Ctrl()->GetModify());
  Key(VK_TAB);
  Current(5, 1);
  Type("15");
  EXPECT_FALSE(Ctrl()->IsActive());
  // The control now holds the date of row 5, so the hour is 7 and not the 15 typed in row 2.
  EXPECT_EQ(Ctrl()->GetDateTime().GetHour(), 7);
  EXPECT_EQ(m_pGrid->GetValueRowCol(5, 1), "07:08");
}

TEST_F(DateTimeCtrlTest, PasteIsRefusedWhileTheGridHasASelection) {
  MakeDateGrid();
  Put(2, 1, Picture("yyyy/MM/dd", "2024/05/06"));
  Current(2, 1);
  Key(VK_HOME);
  ASSERT_TRUE(::OpenClipboard(m_pGrid->m_hWnd));
  ::EmptyClipboard();
  // Sixteen bytes hold the ten characters and their terminator. The block is not freed here, since
  // the clipboard owns it once it has been set.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 16);
  strcpy((char*)::GlobalLock(h), "2030/01/02");
  ::GlobalUnlock(h);
  ::SetClipboardData(CF_TEXT, h);
  ::CloseClipboard();
  // The range is put straight into the grid's selection list, which leaves the current cell and
  // its active editor as they are.
  m_pGrid->GetParam()->m_SelRects.AddTail(CGXRange(5, 1, 6, 2));
  EXPECT_FALSE(Ctrl()->CanPaste());
  EXPECT_FALSE(Ctrl()->Paste());
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "2024/05/06");
  m_pGrid->GetParam()->m_SelRects.RemoveAll();
  EXPECT_TRUE(Ctrl()->CanPaste());
  EXPECT_TRUE(Ctrl()->Paste());
  // The paste is in the cell without leaving it, and as a date number, hence atof.
  EXPECT_EQ(COleDateTime(atof(m_pGrid->GetValueRowCol(2, 1))), COleDateTime(2030, 1, 2, 0, 0, 0));
}

TEST_F(DateTimeCtrlTest, FieldSearchAndReplace) {
  MakeDateGrid();
  Put(2, 1, Picture("yyyy/MM/dd", "2024/05/06"));
  Put(3, 1, Picture("yyyy/MM/dd", "2024/05/06"));
  // The current cell lies outside the two searched ones, so both are handled as inactive cells.
  Current(4, 1);
  CGXDateTimeCtrl* p = Ctrl();
  EXPECT_TRUE(p->FindInFields("5", FALSE, 2, 1, TRUE, FALSE));
  // Counted from zero the spin is 0, the year 1, the literal 2 and the month 3, so the next search
  // starts at 4.
  EXPECT_EQ(p->m_nFindNextField, 4);  // after the month: spin, year, literal, month
  EXPECT_FALSE(p->FindInFields("13", FALSE, 2, 1, TRUE, FALSE));
  EXPECT_FALSE(p->ReplaceInFields("05", "7", FALSE, 3, 1));  // an inactive cell needs the exact number
  // The search text is matched against one field, but the replacement is read as a whole date. The
  // replaced cell also becomes the current one.
  EXPECT_TRUE(p->ReplaceInFields("5", "2024/07/06", FALSE, 3, 1));
  DWORD r = 0, c = 0;
  m_pGrid->GetCurrentCell(r, c);
  EXPECT_EQ(r, 3u);
  EXPECT_EQ(COleDateTime(atof(m_pGrid->GetValueRowCol(3, 1))), COleDateTime(2024, 7, 6, 0, 0, 0));
}

}  // namespace

namespace {

// Cells drawn by the drawing editor: an empty value shows only the buttons, and only in the
// current cell; a read-only current cell shows no spin.
TEST_F(DateTimeCtrlTest, EmptyValueShowsOnlyTheButtonsOfTheCurrentCell) {
  MakeDateGrid();
  Put(2, 1, Picture("yyyy/MM/dd", "").SetControl(GX_IDS_CTRL_DATETIME));
  Put(3, 1, Picture("yyyy/MM/dd", "").SetControl(GX_IDS_CTRL_DATETIME).SetReadOnly(FALSE));
  Put(4, 1, Picture("yyyy/MM/dd", ""));
  Put(4, 1, CGXStyle().SetReadOnly(TRUE));
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  CRenderCanvas canvas(200, 24);
  const COLORREF clrFace = GXGetSysData()->GetSysColor(COLOR_BTNFACE);
  // Draws the cell on white and counts the pixels in button colour along one line at mid-height.
  // The count stands for the width of the visible buttons, and zero means none.
  auto faceColumns = [&](DWORD nRow, WORD nId) {
    m_pGrid->ComposeStyleRowCol(nRow, 1, pStyle);
    canvas.Fill(RGB(255, 255, 255));
    Ctrl(nId)->Draw(canvas.DC(), CRect(0, 0, 200, 24), nRow, 1, *pStyle, NULL);
    int n = 0;
    for (int x = 0; x < 200; ++x) n += canvas.At(x, 12) == clrFace ? 1 : 0;
    return n;
  };
  Current(5, 1);
  EXPECT_EQ(faceColumns(2, GX_IDS_CTRL_DATETIME), 0);  // not the current cell
  Current(2, 1);
  const int nBoth = faceColumns(2, GX_IDS_CTRL_DATETIME);
  EXPECT_GT(nBoth, 0);
  // This keeps the calendar button visible outside the current cell but not the spin, so the count
  // falls between zero and that of the current cell.
  Ctrl(GX_IDS_CTRL_DATETIME)->m_bAlwaysShowButton = TRUE;
  Current(5, 1);
  const int nButtonOnly = faceColumns(2, GX_IDS_CTRL_DATETIME);
  EXPECT_GT(nButtonOnly, 0);
  EXPECT_LT(nButtonOnly, nBoth);
  Ctrl(GX_IDS_CTRL_DATETIME)->m_bAlwaysShowButton = FALSE;
  Current(4, 1);
  EXPECT_EQ(faceColumns(4, GX_IDS_CTRL_DATETIMENOCAL), 0);  // read-only: no spin
  m_pGrid->RecycleStyle(pStyle);
}

TEST_F(DateTimeCtrlTest, CurrentCellLooksAsSeen) {
  MakeDateGrid();
  Put(2, 1, PaneStyle("2024/05/06 07:08:09", GX_IDS_CTRL_DATETIME));
  // The cell is made current before drawing because the buttons belong to the picture being
  // compared. A deliberate change of their look needs a new reference bitmap.
  Current(2, 1);
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(2, 1, pStyle);
  CRenderCanvas canvas(200, 22);
  Ctrl(GX_IDS_CTRL_DATETIME)->Draw(canvas.DC(), CRect(0, 0, 200, 22), 2, 1, *pStyle, NULL);
  m_pGrid->RecycleStyle(pStyle);
  EXPECT_TRUE(QvMatchesGolden(canvas.Image(), QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/datetime_cell.bmp"), 8, 6));
}

}  // namespace

namespace {

// A paste into another cell converts its text without touching the date the current cell's
// editor holds and will store.
TEST_F(DateTimeCtrlTest, ConvertingAnotherCellLeavesTheCurrentEditorAlone) {
  MakeDateGrid();
  Put(2, 1, Picture("yyyy/MM/dd", "2024/05/06"));
  Current(2, 1);
  Key(VK_HOME);
  // Leaves an unsaved change in the editor, which the conversion for row 3 could overwrite if both
  // used the same date.
  Key(VK_UP);  // 2025/05/06, modified
  ASSERT_TRUE(Ctrl()->GetModify());
  CString s = "2030/01/02";
  EXPECT_TRUE(Ctrl()->ConvertTextToValue(s, 3, 1, NULL));
  EXPECT_EQ(COleDateTime(atof(s)), COleDateTime(2030, 1, 2, 0, 0, 0));
  EXPECT_EQ(Ctrl()->GetDateTime(), COleDateTime(2025, 5, 6, 0, 0, 0));
  Key(VK_TAB);  // leaves the cell: stored
  // Leaving the cell stores the locale's text and not a number, so it is parsed here while the
  // converted text above goes through atof.
  EXPECT_EQ(Parse(m_pGrid->GetValueRowCol(2, 1)), COleDateTime(2025, 5, 6, 0, 0, 0));
}

}  // namespace

namespace {

// A click on a field of the current cell activates the editor with that field current.
TEST_F(DateTimeCtrlTest, AClickOnAFieldActivatesItThere) {
  MakeDateGrid();
  Put(2, 1, Picture("yyyy/MM/dd", "2024/05/06"));
  Current(2, 1);
  CGXDateTimeCtrl* p = Ctrl();
  ASSERT_FALSE(p->IsActive());
  const CRect cell = p->GetCellRect(2, 1);
  // The picture ends with the day, so its field is the last gadget; the next check confirms it
  // before its rectangle is used.
  CGXBDTGadget* pDay = p->GetGadget(p->GetGadgetCount() - 1);
  ASSERT_EQ(pDay->m_nFieldId, GXBDT_DAY);
  // Gadget rectangles are relative to the cell, so the cell's corner is added to get a point in
  // the grid.
  const CPoint pt(cell.left + pDay->m_rect.CenterPoint().x, cell.top + pDay->m_rect.CenterPoint().y);
  p->ActivateAtPoint(0, pt.x, pt.y, TRUE);  // answers what the editor answers to the click
  Pump();
  EXPECT_TRUE(p->IsActive());
  CString s;
  EXPECT_TRUE(p->GetSelectedText(s));
  EXPECT_EQ(s, "6");
  // Without force a click on an empty cell's field does not activate it.
  Put(3, 1, Picture("yyyy/MM/dd", ""));
  Current(3, 1);
  // The same point is moved down by the distance between the two rows, so it falls on the place of
  // the day field in row 3.
  EXPECT_FALSE(p->ActivateAtPoint(0, pt.x, pt.y + p->GetCellRect(3, 1).top - cell.top, FALSE));
  EXPECT_FALSE(p->IsActive());
}

}  // namespace
