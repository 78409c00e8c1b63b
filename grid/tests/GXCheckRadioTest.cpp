// Check boxes and radio buttons in a real grid window: values stored by clicks on the box
// and by the space bar (with and without a third state), a press released off the box, a
// read-only cell, radio groups with empty lines; and pictures of the box states, the radio
// glyphs and the printing strip.
#include "GXCheckBox.h"
#include "GXInPlaceTestSupport.h"
#include "GXInputControls.h"
#include "GXRadioButton.h"
#include "GXRenderSupport.h"
#include "WinPump.h"

namespace {

class CheckRadioTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    // Comes after the base SetUp and before a test makes its grid, so the cells can refer to the
    // check box and radio controls by id.
    GXRegisterInputControls();
  }
  CString Value(DWORD r, DWORD c) { return m_pGrid->GetValueRowCol(r, c); }
  // The middle of the box of a cell without a label (3 pixels in from the text rectangle).
  CPoint BoxPoint(DWORD r, DWORD c) {
    const CRect rc = m_pGrid->CalcRectFromRowCol(r, c);
    return CPoint(rc.left + 10, rc.top + 10);
  }
  // Posts the message and pumps until it has been handled, so a test can check the cell value or
  // the pressed state on the next line.
  void Mouse(UINT msg, CPoint pt, WPARAM flags) {
    PostMouseAtPointer(m_pGrid->m_hWnd, msg, flags, pt.x, pt.y);
    Pump();
  }
  void ClickAt(CPoint pt) {
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The flags are 0 because WM_LBUTTONUP reports the buttons still down after the release.
    Mouse(WM_LBUTTONUP, pt, 0);
  }
  // The control is looked up by its id, not by cell. The cast is unchecked, so nId has to be the
  // id of a check box control.
  CGXCheckBox* Box(WORD nId) { return static_cast<CGXCheckBox*>(m_pGrid->GetRegisteredControl(nId)); }
};

TEST_F(CheckRadioTest, ClicksCycleTheValuesWithAndWithoutTriState) {
  CEditGrid& g = MakeGrid();
  g.SetRowHeight(1, 4, 24);
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0"));
  g.SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetTriState(TRUE).SetValue("1"));
  // The two user attributes replace \"1\" and \"0\" as the stored texts, so this cell switches
  // between \"yes\" and \"no\".
  g.SetStyleRange(CGXRange(4, 2, 4, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("no")
                                      .SetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED, "yes")
                                      .SetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED, "no"));
  ClickAt(BoxPoint(2, 2));
  EXPECT_STREQ("1", Value(2, 2));
  ClickAt(BoxPoint(2, 2));
  EXPECT_STREQ("0", Value(2, 2));
  // Starting from \"1\", the clicks give unchecked, indeterminate (an empty value), checked, and
  // unchecked again; the fourth click shows that the cycle closes.
  const char* cycle[] = {"0", "", "1", "0"};
  for (const char* psz : cycle) {
    ClickAt(BoxPoint(3, 2));
    EXPECT_STREQ(psz, Value(3, 2));
  }
  ClickAt(BoxPoint(4, 2));
  EXPECT_STREQ("yes", Value(4, 2));
  Post(WM_CHAR, ' ');  // the space bar toggles the current cell
  EXPECT_STREQ("no", Value(4, 2));
}

TEST_F(CheckRadioTest, OtherValuesShowUncheckedUnlessTriState) {
  CEditGrid& g = MakeGrid();
  CGXCheckBox* pBox = Box(GX_IDS_CTRL_CHECKBOX);
  ASSERT_TRUE(pBox != NULL);
  CGXStyle plain;
  plain.SetValue("maybe");
  // The mask 12 keeps the two bits that tell checked from unchecked. With three states and an
  // unknown value both are clear, which means indeterminate.
  EXPECT_EQ((UINT)CGXCheckBox::stateUnchecked, pBox->GetCheckState(1, 1, plain) & 12);
  plain.SetTriState(TRUE);
  EXPECT_EQ(0u, pBox->GetCheckState(1, 1, plain) & 12);
  EXPECT_EQ(4, CGXCheckBox::BoxColumn(pBox->GetCheckState(1, 1, plain)));
  plain.SetValue("1").SetEnabled(FALSE);
  EXPECT_EQ(3, CGXCheckBox::BoxColumn(pBox->GetCheckState(1, 1, plain)));  // checked grey
  // Pasted text: with three states anything but the two texts becomes indeterminate.
  CString s = "YES";
  CGXStyle tri;
  tri.SetTriState(TRUE);
  pBox->ConvertTextToValue(s, 1, 1, &tri);
  EXPECT_STREQ("", s);
  s = "1";
  pBox->ConvertTextToValue(s, 1, 1, &tri);
  EXPECT_STREQ("1", s);
  (void)g;
}

TEST_F(CheckRadioTest, PressReleasedOffTheBoxDoesNotToggle) {
  CEditGrid& g = MakeGrid();
  g.SetRowHeight(2, 2, 24);
  // The column has to be wide enough for both points: the box point is 10 pixels in and the other
  // one 50, still inside the 80.
  g.SetColWidth(2, 2, 80);
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0"));
  CGXCheckBox* pBox = Box(GX_IDS_CTRL_CHECKBOX);
  const CPoint box = BoxPoint(2, 2);
  const CPoint off(box.x + 40, box.y);  // same cell, right of the box
  Mouse(WM_LBUTTONDOWN, box, MK_LBUTTON);
  EXPECT_TRUE(pBox->m_bPressed);
  Mouse(WM_MOUSEMOVE, off, MK_LBUTTON);
  // While the button is held, m_bPressed follows whether the pointer is over the box. The place of
  // the release decides whether the value changes.
  EXPECT_FALSE(pBox->m_bPressed);
  Mouse(WM_MOUSEMOVE, box, MK_LBUTTON);
  EXPECT_TRUE(pBox->m_bPressed);  // back over the box: pressed again
  Mouse(WM_MOUSEMOVE, off, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, off, 0);
  EXPECT_FALSE(pBox->m_bPressed);
  EXPECT_STREQ("0", Value(2, 2));
}

TEST_F(CheckRadioTest, ReadOnlyCellsKeepTheirValue) {
  CEditGrid& g = MakeGrid();
  g.SetRowHeight(2, 3, 24);
  // With the lock off, the styles and their start values can be written even though they make the
  // cells read-only. It goes back on before the clicks.
  g.GetParam()->m_bLockReadOnly = FALSE;
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0").SetReadOnly(TRUE));
  g.SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("a\nb").SetValue("0")
                                      .SetReadOnly(TRUE));
  g.GetParam()->m_bLockReadOnly = TRUE;
  // Makes sure the start value was stored; without this, an unchanged \"0\" below would prove
  // little.
  ASSERT_STREQ("0", Value(2, 2));
  ClickAt(BoxPoint(2, 2));
  Post(WM_CHAR, ' ');
  EXPECT_STREQ("0", Value(2, 2));
  // The space bar acts on the current cell, so the radio cell has to become current first.
  g.SetCurrentCell(3, 2);
  Pump();
  Post(WM_CHAR, ' ');
  EXPECT_STREQ("0", Value(3, 2));
}

TEST_F(CheckRadioTest, RadioGroupsCountOnlyNonEmptyLines) {
  CEditGrid& g = MakeGrid();
  g.SetRowHeight(2, 2, 60);
  g.SetColWidth(2, 2, 90);
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("one\n\ntwo\r\n\nthree")
                                      .SetValue("2"));
  g.SetCurrentCell(2, 2);
  g.RedrawWindow();
  Pump();
  CGXRadioButton* pRadio = static_cast<CGXRadioButton*>(g.GetRegisteredControl(GX_IDS_CTRL_RADIOBTN));
  // The list has five lines, two of them empty, so three buttons remain and the stored value is
  // the zero-based index among those: \"2\" is \"three\".
  EXPECT_EQ(3, pRadio->m_nCount);
  Post(WM_CHAR, ' ');
  EXPECT_STREQ("0", Value(2, 2));  // wraps from the last to the first
  Post(WM_CHAR, ' ');
  EXPECT_STREQ("1", Value(2, 2));
  // A click on the third line (index 2): the glyph column of that line.
  CClientDC dc(&g);
  // The cell's font is selected into the DC so that the metrics give its real line height. The old
  // font goes back before the DC is destroyed.
  CFont* pOld = g.LookupOrCreateFont(&dc, g.LookupStyleRowCol(2, 2), NULL);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  if (pOld) dc.SelectObject(pOld);
  // A line is as high as the text but at least 12 pixels. With L = 16 the middle of the third line
  // is 2 * 16 + 8 + 1 = 41 pixels down, and the click below the buttons is at 57, still inside the
  // 60 pixel row.
  const int L = tm.tmHeight + tm.tmExternalLeading > 12 ? tm.tmHeight + tm.tmExternalLeading : 12;
  const CRect rc = g.CalcRectFromRowCol(2, 2);
  ClickAt(CPoint(rc.left + 8, rc.top + 2 * L + L / 2 + 1));
  EXPECT_STREQ("2", Value(2, 2));
  ClickAt(CPoint(rc.left + 8, rc.top + 3 * L + L / 2 + 1));  // below the last button: no change
  EXPECT_STREQ("2", Value(2, 2));
}

TEST_F(CheckRadioTest, ExControlsWriteOnlyWhenStored) {
  CEditGrid& g = MakeGrid();
  g.SetRowHeight(2, 3, 24);
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX_EX).SetValue("0"));
  ClickAt(BoxPoint(2, 2));
  CGXControl* pEx = g.GetRegisteredControl(GX_IDS_CTRL_CHECKBOX_EX);
  // The click changes the control's own copy and marks it modified. The cell gets the value when
  // the current cell moves away.
  EXPECT_TRUE(pEx->GetModify());
  EXPECT_STREQ("0", Value(2, 2));  // still the copy only
  g.SetCurrentCell(5, 5);
  Pump();
  EXPECT_STREQ("1", Value(2, 2));
}

// ---- pictures

class CheckRadioRenderTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterInputControls();
  }
  ::testing::AssertionResult Matches(CRenderCanvas& canvas, const char* name) {
    return QvMatchesGolden(canvas.Image(), QvWindowsPath(DataPath((std::string("golden/") + name).c_str())), 8, 6);
  }
};

TEST_F(CheckRadioRenderTest, BoxStatesAndRadioGlyphs) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetColWidth(1, 4, 66, NULL, 0);
  grid.SetRowHeight(4, 4, 50, NULL, 0);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("0"));
  grid.SetStyleRange(CGXRange(1, 2, 1, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("1"));
  grid.SetStyleRange(CGXRange(1, 3, 1, 3), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("").SetTriState(TRUE));
  grid.SetStyleRange(CGXRange(1, 4, 1, 4), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("1").SetEnabled(FALSE));
  grid.SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("0"));
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("1"));
  grid.SetStyleRange(CGXRange(2, 3, 2, 4), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX).SetValue("1")
                                               .SetChoiceList("Label").SetHorizontalAlignment(DT_CENTER));
  grid.SetStyleRange(CGXRange(4, 1, 4, 2), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN).SetChoiceList("A\nB").SetValue("1"));
  // The empty line in the list makes no button, so this group has two, like the one beside it.
  grid.SetStyleRange(CGXRange(4, 3, 4, 4), CGXStyle().SetControl(GX_IDS_CTRL_RADIOBTN3D).SetChoiceList("A\n\nB").SetValue("0"));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "check_radio.bmp"));
}

TEST_F(CheckRadioRenderTest, PrintingUsesTheFlatStripWithWhite) {
  CRenderGrid grid(300, 60, 2, 3);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("1"));
  grid.SetStyleRange(CGXRange(1, 2, 1, 2), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX3D).SetValue("0"));
  CGXCheckBox* pBox = static_cast<CGXCheckBox*>(grid.GetRegisteredControl(GX_IDS_CTRL_CHECKBOX3D));
  EXPECT_EQ(20025u, pBox->m_nBitmapId);
  EXPECT_EQ(20026u, pBox->m_nPrintBitmapId);
  // Printing mode has to be on before the drawing, as it selects the strip and the colour mapping.
  grid.SetPrinting(TRUE, TRUE);
  // The magenta ground makes the white of the strip stand out in the picture; on a white canvas it
  // could not be seen.
  CRenderCanvas canvas(300, 60, RGB(255, 0, 255));
  // The draw call is made directly here and not through Paint, so the font is selected, and later
  // restored, by hand.
  CFont* pOld = grid.LookupOrCreateFont(canvas.DC(), grid.GetStandardStyle(), NULL);
  grid.OnDrawTopLeftBottomRight(0, 0, 2, 3, canvas.DC());
  if (pOld) canvas.DC()->SelectObject(pOld);
  grid.SetPrinting(FALSE);
  EXPECT_TRUE(Matches(canvas, "check_print.bmp"));
  // While printing, a colour such as red becomes white, and black stays black.
  EXPECT_EQ(RGB(255, 255, 255), pBox->MapBoxColor(RGB(255, 0, 0), TRUE));
  EXPECT_EQ(RGB(0, 0, 0), pBox->MapBoxColor(RGB(0, 0, 0), TRUE));
}

}  // namespace
