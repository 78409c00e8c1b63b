// The progress-bar cell (bar width, caption colours and centring by picture, clamped
// stores, caption formats from stored data) and the password edit (masked display, plain
// value, a password editor, Copy that leaves the clipboard alone).
#include "GXInPlaceTestSupport.h"
#include "GXInputControls.h"
#include "GXProgressCtrl.h"
#include "GXRenderSupport.h"

namespace {

// The text colour is what the bar is painted with and the interior is what stays visible beside
// it, so the pixel tests look for dark blue and white. Bounds and caption travel as user
// attributes, in text form like the value.
CGXStyle Progress(LPCSTR pszValue, LPCSTR pszLower = "0", LPCSTR pszUpper = "100", LPCSTR pszCaption = "%d%%") {
  CGXStyle s;
  s.SetControl(GX_IDS_CTRL_PROGRESS).SetValue(pszValue).SetTextColor(RGB(0, 0, 128)).SetInterior(RGB(255, 255, 255));
  s.SetUserAttribute(GX_IDS_UA_PROGRESS_LOWER, pszLower).SetUserAttribute(GX_IDS_UA_PROGRESS_UPPER, pszUpper);
  return s.SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTION, pszCaption);
}

class ProgressRenderTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterInputControls();
  }
};

TEST_F(ProgressRenderTest, BarCoversTheValueShareAndCaptionIsCentred) {
  CRenderGrid grid(300, 110, 4, 1);
  // With a width of 200 each percent is two pixels: the value 50 fills offsets 0 to 99, and offset
  // 100 is the first one left white.
  grid.SetColWidth(1, 1, 200, NULL, 0);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), Progress("50"));
  // A value under the lower bound gives a bar of no width, while the caption is still drawn.
  grid.SetStyleRange(CGXRange(2, 1, 2, 1), Progress("-5", "0", "100", "below"));
  grid.SetStyleRange(CGXRange(3, 1, 3, 1), Progress("7", "10", "10", "%d"));  // equal bounds: no bar
  grid.SetStyleRange(CGXRange(4, 1, 4, 1), Progress("100", "0", "100", "%s"));  // not a format: as it stands
  CRenderCanvas canvas(300, 110);
  grid.Paint(canvas);
  const CRect r1 = grid.Cell(1, 1);
  EXPECT_EQ(200, r1.Width());
  EXPECT_EQ(RGB(0, 0, 128), canvas.At(r1.left + 2, r1.top + 2));
  EXPECT_EQ(RGB(0, 0, 128), canvas.At(r1.left + 99, r1.top + 2));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(r1.left + 100, r1.top + 2));
  const CRect r2 = grid.Cell(2, 1), r3 = grid.Cell(3, 1);
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(r2.left + 1, r2.top + 2));
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(r3.left + 1, r3.top + 2));
  // The samples above see only the bars. The picture comparison covers the captions too, among
  // them the "%s" of row 4.
  EXPECT_TRUE(QvMatchesGolden(canvas.Image(), QvWindowsPath(DataPath("golden/progress.bmp")), 8, 6));
}

// Records what reaches the grid's store.
class CStoreSpyGrid : public CRenderGrid {
public:
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) override {
    // Noted before the call is passed on, so this is the value as the control hands it over. A
    // store without a style counts as empty text.
    sLast = pStyle != NULL ? pStyle->GetValue() : CString();
    nLastMt = mt;
    return CRenderGrid::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  }
  CString sLast;
  int nLastMt = -1;
};

TEST_F(ProgressRenderTest, StoringClampsExceptWhenRemoving) {
  CStoreSpyGrid grid;
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), Progress("50"));
  CGXControl* p = grid.GetRegisteredControl(GX_IDS_CTRL_PROGRESS);
  // The style stored below holds only a value. The bounds 0 and 100 come from this composed style,
  // which is why 150 is cut to 100.
  const CGXStyle composed = grid.LookupStyleRowCol(1, 1);
  CGXStyle style;
  style.SetValue("150");
  p->StoreStyle(1, 1, &style, gxOverride, 0, &composed);
  EXPECT_STREQ("100", grid.sLast);
  style.SetValue("999");
  // Clamping here would turn 999 into 100, so the different result shows that the mode decides.
  p->StoreStyle(1, 1, &style, gxRemove, 0, &composed);
  EXPECT_EQ(gxRemove, grid.nLastMt);
  EXPECT_STREQ("999", grid.sLast);  // passed through unchanged
}

TEST(ProgressCaptionTest, OnlyOneIntegerConversionIsAFormat) {
  // A caption comes from stored data and is used as a format only if its single conversion fits
  // the one long passed. "%s" would take the number for an address, "%n" would write through it,
  // and "%d of %d" or "%*d" would read arguments that were never passed. Such texts, the huge
  // width and the unfinished "50%" come back as they stand.
  struct {
    const char* pszFormat;
    long nValue;
    const char* pszExpected;
  } cases[] = {
      {"%d%%", 42, "42%"},
      {"%5ld of 100", 7, "    7 of 100"},
      {"%04x", 255, "00ff"},
      {"Done", 3, "Done"},
      {"%s", 3, "%s"},
      {"%n", 3, "%n"},
      {"%d of %d", 3, "%d of %d"},
      {"%*d", 3, "%*d"},
      {"%1000d", 3, "%1000d"},
      {"%f", 3, "%f"},
      {"50%", 3, "50%"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.pszExpected, GXFormatProgressCaption(c.pszFormat, c.nValue)) << c.pszFormat;
  // The arguments are value, lower bound, upper bound and full width. Equal bounds would mean a
  // division by zero and reversed ones a negative span, so both give no bar.
  EXPECT_EQ(0, CGXProgressCtrl::BarWidth(5, 10, 10, 200));
  EXPECT_EQ(0, CGXProgressCtrl::BarWidth(5, 10, 0, 200));
  EXPECT_EQ(200, CGXProgressCtrl::BarWidth(150, 0, 100, 200));
  EXPECT_EQ(100, CGXProgressCtrl::BarWidth(50, 0, 100, 200));
}

class ProgressPasswordTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterInputControls();
  }
};

TEST_F(ProgressPasswordTest, StoredValuesStayWithinTheBounds) {
  CEditGrid& g = MakeGrid();
  g.SetStyleRange(CGXRange(2, 2, 2, 2), Progress("50"));
  // Only a value is given here, so the limits are those already stored in the cell, 0 and 100.
  g.SetValueRange(CGXRange(2, 2, 2, 2), "150");
  EXPECT_STREQ("100", g.GetValueRowCol(2, 2));
  g.SetValueRange(CGXRange(2, 2, 2, 2), "-3");
  EXPECT_STREQ("0", g.GetValueRowCol(2, 2));
  g.SetValueRange(CGXRange(2, 2, 2, 2), "60");
  EXPECT_STREQ("60", g.GetValueRowCol(2, 2));
  // Bounds given with the stored style count over the cell's.
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetValue("500").SetUserAttribute(GX_IDS_UA_PROGRESS_UPPER, "200"));
  // The cell's own upper bound would have given 100.
  EXPECT_STREQ("200", g.GetValueRowCol(2, 2));
}

TEST_F(ProgressPasswordTest, PasswordCellsShowMaskingCharactersAndCopyNothing) {
  CEditGrid& g = MakeGrid();
  g.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(GX_IDS_CTRL_PASSWORD).SetValue("secret"));
  CGXControl* p = g.GetRegisteredControl(GX_IDS_CTRL_PASSWORD);
  // The static_cast further down relies on this check.
  ASSERT_TRUE(p->IsKindOfControlClass(&CGXPasswordControl::ctlCGXPasswordControl));
  CString s;
  ASSERT_TRUE(p->GetControlText(s, 2, 2, NULL, g.LookupStyleRowCol(2, 2)));
  // One asterisk stands for each of the six characters.
  EXPECT_STREQ("******", s);
  g.SetCurrentCell(2, 2);
  Pump();
  Type("X");  // typing starts editing; the editor is a password edit
  CGXPasswordControl* pw = static_cast<CGXPasswordControl*>(p);
  ASSERT_TRUE(pw->m_hWnd != NULL);
  const DWORD dwStyle = (DWORD)::GetWindowLongA(pw->m_hWnd, GWL_STYLE);
  EXPECT_TRUE(dwStyle & ES_PASSWORD);
  // Windows honours ES_PASSWORD only in single-line edits, so the multiline style must be absent.
  EXPECT_FALSE(dwStyle & ES_MULTILINE);
  EXPECT_EQ('*', (char)::SendMessageA(pw->m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
  // Copy answers TRUE and leaves what the clipboard held.
  ASSERT_TRUE(::OpenClipboard(g.m_hWnd));
  ::EmptyClipboard();
  // The clipboard takes only movable memory. The 6 bytes are the five characters and the
  // terminating null, and after SetClipboardData the block belongs to the system, so it is not
  // freed here.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 6);
  memcpy(::GlobalLock(h), "keep!", 6);
  ::GlobalUnlock(h);
  ::SetClipboardData(CF_TEXT, h);
  ::CloseClipboard();
  EXPECT_TRUE(p->Copy());
  // Cut must leave the editor's text as well, since the last check still expects the X.
  EXPECT_TRUE(p->Cut());
  ASSERT_TRUE(::OpenClipboard(g.m_hWnd));
  const char* pszClip = (const char*)::GlobalLock(::GetClipboardData(CF_TEXT));
  EXPECT_STREQ("keep!", pszClip);
  ::CloseClipboard();
  // Return ends editing and stores the text. The typed X has replaced "secret" and was not
  // appended to it.
  Press(VK_RETURN);
  EXPECT_STREQ("X", g.GetValueRowCol(2, 2));  // the value is the plain text
}

}  // namespace
