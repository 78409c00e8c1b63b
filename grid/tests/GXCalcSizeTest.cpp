// The size calculation of text cells: wrapped texts measured by their wrapped lines when
// they fit and by their line breaks when they do not, a bitmap text sized to its bitmap,
// an empty text as one wide character.
#include "GXRenderSupport.h"

#include "GXCalcSize.h"
#include "GXDIBPool.h"

namespace {

class CalcSizeTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterCalcSize();
    grid.reset(new CRenderGrid(400, 300, 10, 4));
    grid->EnableCalcSize();
  }
  void TearDown() override {
    grid.reset();
    GridRenderTest::TearDown();
  }
  CSize Size(DWORD r, DWORD c, BOOL bHeight) {
    const CGXStyle& s = grid->LookupStyleRowCol(r, c);
    CGXControl* pControl = grid->GetRegisteredControl(s.GetControl());
    CClientDC dc(grid->GridWnd());
    grid->OnGridPrepareDC(&dc);
    return pControl->CalcSize(&dc, r, c, s, &grid->GetStandardStyle(), bHeight);
  }
  // The text extent of a line in the standard font, framed as the static cell frames it.
  int Framed(LPCSTR psz, DWORD r, DWORD c) {
    CClientDC dc(grid->GridWnd());
    grid->OnGridPrepareDC(&dc);
    const CGXStyle& s = grid->LookupStyleRowCol(r, c);
    CGXControl* pControl = grid->GetRegisteredControl(s.GetControl());
    CFont* pOld = pControl->LookupOrCreateFont(&dc, s, &grid->GetStandardStyle());
    const int cx = dc.GetTextExtent(CString(psz)).cx;
    if (pOld != NULL) dc.SelectObject(pOld);
    return pControl->AddBorders(CSize(cx, 0), s).cx;
  }
  std::unique_ptr<CRenderGrid> grid;
};

TEST_F(CalcSizeTest, WrappedTextIsMeasuredByItsLineBreaksWhenItDoesNotFit) {
  const char* text = "short\nthe much longer second line";
  grid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetValue(text).SetWrapText(TRUE));
  // Row 2 is one line high: the wrapped lines do not fit, the line breaks count.
  EXPECT_EQ(Framed("the much longer second line", 2, 1), Size(2, 1, FALSE).cx);
  // Tall enough for every wrapped line: the widest wrapped line counts, narrower than the
  // long line, which wraps in a 60-pixel column.
  grid->SetRowHeight(2, 2, 250, NULL, 0);
  const int cx = Size(2, 1, FALSE).cx;
  EXPECT_LT(cx, Framed("the much longer second line", 2, 1));
  EXPECT_GE(cx, Framed("short", 2, 1));
  // Without wrapping the height is one line.
  grid->SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetValue(text).SetWrapText(FALSE));
  grid->SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetValue("x").SetWrapText(FALSE));
  EXPECT_EQ(Size(4, 1, TRUE).cy, Size(3, 1, TRUE).cy);
  EXPECT_GT(Size(2, 1, TRUE).cy, Size(3, 1, TRUE).cy);
}

TEST_F(CalcSizeTest, BitmapTextSizesToItsBitmapAndEmptyTextToOneCharacter) {
  grid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetValue("#BMP(130)"));
  HGLOBAL h = GXGetDIBPool()->LookupBitmap("#BMP(130)");
  ASSERT_TRUE(h != NULL);
  const BITMAPINFOHEADER* pbi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(h));
  const CSize bmp(pbi->biWidth, std::abs(pbi->biHeight));
  ::GlobalUnlock(h);
  const CSize expected = grid->AddBorders(bmp, grid->LookupStyleRowCol(1, 1));
  EXPECT_EQ(expected, Size(1, 1, FALSE));
  EXPECT_EQ(expected, Size(1, 1, TRUE));
  // An empty cell: one of the font's widest characters, one line high.
  const CSize empty = Size(5, 2, FALSE);
  EXPECT_GT(empty.cx, 0);
  EXPECT_EQ(Size(4, 2, TRUE).cy, empty.cy);
}

}  // namespace
