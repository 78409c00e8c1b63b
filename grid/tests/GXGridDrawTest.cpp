// Grid painting by pixels: patterned borders, the area beyond the last column and row,
// background runs, closing grid lines, the update lock, selection inversion, static cells,
// black-and-white printing, and thin lines on a page scaled down.
#include <map>

#include "GXDrawState.h"
#include "GXRenderSupport.h"

namespace {

// Records, per drawn cell, whether its control was left to paint its background.
class CRecordingGrid : public CRenderGrid {
public:
  using CRenderGrid::CRenderGrid;
  BOOL DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect, const CGXStyle& style) override {
    m_pending[{nRow, nCol}] = m_bBackgroundPending;
    return CRenderGrid::DrawCurrentCellControl(pDC, nRow, nCol, rect, style);
  }
  std::map<std::pair<DWORD, DWORD>, BOOL> m_pending;
};

class GridDrawTest : public GridRenderTest {};

const COLORREF kYellow = RGB(255, 255, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

TEST_F(GridDrawTest, ADottedLeftBorderOverYellowIsPattern38InThePenColour) {
  CRenderGrid grid;
  CGXStyle style;
  style.SetInterior(kYellow).SetBorders(gxBorderLeft, CGXBorderPen(PS_DOT, 1, kBlue));
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), style);
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  const CRect cell = grid.Cell(2, 2);
  // Pattern 38 rows: 00 FF 00 FF ...: even rows in the pen colour, odd rows the interior.
  for (int y = cell.top + 1; y < cell.bottom; ++y) {
    SCOPED_TRACE(y - cell.top);
    EXPECT_EQ(canvas.At(cell.left, y), ((y - cell.top) % 2 == 0) ? kBlue : kYellow);
  }
  EXPECT_EQ(canvas.At(cell.left + 1, cell.top + 5), kYellow);
}

TEST_F(GridDrawTest, ADashedTopBorderUsesPattern33) {
  CRenderGrid grid;
  CGXStyle style;
  style.SetInterior(kYellow).SetBorders(gxBorderTop, CGXBorderPen(PS_DASH, 1, kRed));
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), style);
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  const CRect cell = grid.Cell(2, 2);
  // Pattern 33 rows are 0x11: bits 3 and 7 (from the left) show the interior.
  for (int x = cell.left + 1; x < cell.right - 1; ++x) {
    SCOPED_TRACE(x - cell.left);
    const int k = (x - cell.left) % 8;
    EXPECT_EQ(canvas.At(x, cell.top), (k == 3 || k == 7) ? kYellow : kRed);
  }
}

TEST_F(GridDrawTest, TheAreaBeyondTheLastColumnAndRowTakesTheBackgroundColour) {
  CRenderGrid grid(300, 160, 4, 3);
  CRenderCanvas canvas(300, 160, RGB(1, 2, 3));
  grid.Paint(canvas);
  const COLORREF back = grid.GetPropertyColor(4);
  const CRect last = grid.Cell(4, 3);
  EXPECT_EQ(canvas.At(last.right + 3, 10), back);
  EXPECT_EQ(canvas.At(last.right + 3, 150), back);
  EXPECT_EQ(canvas.At(50, last.bottom + 3), back);
  // Closing grid lines after the last column and the last row.
  const COLORREF line = grid.GetPropertyColor(0);
  EXPECT_EQ(canvas.At(last.right, last.top + 5), line);
  EXPECT_EQ(canvas.At(last.left + 5, last.bottom), line);
  EXPECT_NE(canvas.At(last.right + 1, last.top + 5), line);
}

TEST_F(GridDrawTest, TheAreaRightOfTheLastColumnReachesFivePixelsBelowTheGrid) {
  CRenderGrid grid(300, 160, 20, 3);
  grid.SetGridRect(TRUE, CRect(0, 0, 300, 100));
  CRenderCanvas canvas(300, 160, RGB(1, 2, 3));
  CFont* pOld = grid.LookupOrCreateFont(canvas.DC(), grid.GetStandardStyle(), NULL);
  grid.OnDrawTopLeftBottomRight(0, 0, 4, 3, canvas.DC());  // a block pass draws unclipped
  if (pOld) canvas.DC()->SelectObject(pOld);
  const int x = grid.Cell(1, 3).right + 10;
  const COLORREF back = grid.GetPropertyColor(4);
  EXPECT_EQ(canvas.At(x, 99), back);
  EXPECT_EQ(canvas.At(x, 104), back);
  EXPECT_EQ(canvas.At(x, 105), RGB(1, 2, 3));
}

TEST_F(GridDrawTest, EqualNeighbouringInteriorsAreFilledAsOneRun) {
  CRecordingGrid grid;
  grid.SetStyleRange(CGXRange(1, 1, 1, 2), CGXStyle().SetInterior(kRed));
  grid.SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetInterior(kRed));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_FALSE((grid.m_pending[std::make_pair(1u, 1u)]));  // both filled by the run
  EXPECT_FALSE((grid.m_pending[std::make_pair(1u, 2u)]));
  EXPECT_TRUE((grid.m_pending[std::make_pair(3u, 2u)]));   // a single red cell: its control fills it
  const CRect a = grid.Cell(1, 1), b = grid.Cell(1, 2), c = grid.Cell(3, 2);
  EXPECT_EQ(canvas.At(a.left + 5, a.top + 5), kRed);
  EXPECT_EQ(canvas.At(b.right - 3, b.bottom - 3), kRed);
  EXPECT_EQ(canvas.At(c.left + 5, c.top + 5), kRed);
}

TEST_F(GridDrawTest, AnExceptionFromACellPopsThePassAndPassesOn) {
  class CThrowingControl : public CGXControl {
  public:
    using CGXControl::CGXControl;
    void Draw(CDC*, CRect, DWORD nRow, DWORD nCol, const CGXStyle&, const CGXStyle*) override {
      if (nRow == 2 && nCol == 2) AfxThrowUserException();
    }
  };
  CRenderGrid grid;
  grid.RegisterControl(60001, new CThrowingControl(&grid, 60001), FALSE, FALSE);
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(60001));
  CRenderCanvas canvas(300, 160);
  HGDIOBJ hFontBefore = ::GetCurrentObject(canvas.DC()->m_hDC, OBJ_FONT);
  bool bThrown = false;
  try {
    grid.Paint(canvas);
  } catch (CUserException* e) {
    e->Delete();
    bThrown = true;
  }
  EXPECT_TRUE(bThrown);
  EXPECT_EQ(grid.m_nDrawDepth, 0);
  EXPECT_EQ(grid.m_pDrawState, nullptr);
  EXPECT_EQ(::GetCurrentObject(canvas.DC()->m_hDC, OBJ_FONT), hFontBefore);
}

TEST_F(GridDrawTest, VisibleRangeGivesTheCellAtClientIndexes) {
  CRenderGrid grid;
  grid.SetColWidth(2, 2, 90, NULL, 0);
  EXPECT_EQ(grid.CalcVisibleRange(2, 1), grid.Cell(2, 1));
  EXPECT_EQ(grid.CalcVisibleRangeFrom(3, 2), grid.Cell(3, 2));  // continues the sums
  EXPECT_EQ(grid.CalcVisibleRangeFrom(1, 1), grid.Cell(1, 1));  // moved back: starts again
  EXPECT_EQ(grid.CalcVisibleRange(0, 0), grid.Cell(0, 0));
}

TEST_F(GridDrawTest, TheUpdateLockPaintsNothing) {
  CRenderGrid grid;
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetInterior(kRed));
  CRenderCanvas canvas(300, 160, RGB(7, 8, 9));
  const std::string before = canvas.Snapshot();
  grid.GetParam()->m_bLockUpdate = TRUE;
  grid.Paint(canvas);
  EXPECT_EQ(canvas.Diff(before), 0);
  grid.GetParam()->m_bLockUpdate = FALSE;
  grid.Paint(canvas);
  EXPECT_NE(canvas.Diff(before), 0);
}

TEST_F(GridDrawTest, DoubleBufferingPaintsTheSamePicture) {
  CRenderGrid grid;
  grid.SetStyleRange(CGXRange(1, 1, 2, 2), CGXStyle().SetInterior(kYellow).SetValue("abc"));
  // Headers as static cells too, so that every pixel of the grid is painted.
  grid.ChangeRowHeaderStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
  grid.ChangeColHeaderStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
  CRenderCanvas direct(300, 160), buffered(300, 160);
  grid.Paint(direct);
  grid.SetDoubleBuffering(1);
  grid.Paint(buffered);
  CPoint first(0, 0);
  EXPECT_EQ(buffered.Diff(direct.Snapshot(), &first), 0) << first.x << "," << first.y;
}

TEST_F(GridDrawTest, SelectionHighlightLeavesTheCurrentCellInModeTwo) {
  CRenderGrid grid;
  grid.SetCurrentCell(2, 2);
  grid.GetParam()->m_SelRects.AddTail(CGXRange(1, 1, 3, 3));
  grid.GetParam()->GetProperties()->AddUserProperty(GX_IDS_UP_CURRENTCELL, CGXStyle().SetValue("No Border."));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  const CRect cur = grid.Cell(2, 2), other = grid.Cell(1, 1);
  EXPECT_EQ(canvas.At(other.left + 3, other.top + 3), RGB(0, 0, 0));  // white inverted
  EXPECT_EQ(canvas.At(cur.left + 3, cur.top + 3), RGB(255, 255, 255));
  grid.m_wSelectionHighlight = 1;
  grid.Paint(canvas);
  EXPECT_EQ(canvas.At(cur.left + 3, cur.top + 3), RGB(0, 0, 0));
}

TEST_F(GridDrawTest, AOnePixelStaticCellDrawsItsBackgroundOnly) {
  CRenderGrid grid;
  CGXStatic ctl(&grid);
  CGXStyle style;
  style.SetInterior(kYellow).SetValue("WWWW").SetTextColor(kRed);
  CRenderCanvas canvas(40, 30);
  grid.m_bBackgroundPending = TRUE;
  ctl.Draw(canvas.DC(), CRect(5, 5, 6, 25), 1, 1, style, &grid.GetStandardStyle());
  EXPECT_EQ(canvas.At(5, 10), kYellow);
  EXPECT_EQ(canvas.At(6, 10), RGB(255, 255, 255));
  ctl.Draw(canvas.DC(), CRect(5, 5, 35, 25), 1, 1, style, &grid.GetStandardStyle());
  int nRed = 0;
  for (int y = 5; y < 25; ++y)
    for (int x = 5; x < 35; ++x) nRed += canvas.At(x, y) == kRed;
  EXPECT_GT(nRed, 0);
}

TEST_F(GridDrawTest, BlackAndWhitePrintingIsBlackOnWhite) {
  CRenderGrid grid;
  CGXStatic ctl(&grid);
  CGXStyle style;
  style.SetInterior(kYellow).SetValue("WWWW").SetTextColor(kRed);
  CGXProperties* pProp = grid.GetParam()->GetProperties();
  pProp->m_bBlackWhite = TRUE;
  pProp->m_bPrinting = TRUE;
  grid.SetPrinting(TRUE, TRUE);
  CRenderCanvas canvas(40, 30, RGB(9, 9, 9));
  grid.m_bBackgroundPending = TRUE;
  ctl.Draw(canvas.DC(), CRect(0, 0, 40, 30), 1, 1, style, &grid.GetStandardStyle());
  int nBlack = 0, nOther = 0;
  for (int y = 1; y < 30; ++y)
    for (int x = 1; x < 40; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (c == RGB(0, 0, 0)) ++nBlack;
      else if (c != RGB(255, 255, 255)) ++nOther;
    }
  EXPECT_GT(nBlack, 0);
  EXPECT_EQ(nOther, 0);
  grid.SetPrinting(FALSE);
  pProp->m_bPrinting = FALSE;
}

// A page scaled down (the print preview draws the printer's page a quarter or a third of its
// size): grid lines one unit thin keep one device pixel, so that no row or column line is
// lost; wider fills keep their scaled size.
TEST_F(GridDrawTest, ThinLinesKeepOnePixelWhenThePageIsScaledDown) {
  const struct {
    int nWindow, nViewport;  // logical units per nViewport device pixels
  } scales[] = {{4, 1}, {3, 1}, {5, 2}};
  for (const auto& s : scales) {
    SCOPED_TRACE(s.nWindow);
    CRenderGrid grid;
    CRenderCanvas canvas(300, 160);
    CDC* pDC = canvas.DC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(s.nWindow, s.nWindow);
    pDC->SetViewportExt(s.nViewport, s.nViewport);
    grid.Paint(canvas);
    // Down the middle of column 1 and across the middle of row 1: a line between every two
    // rows (columns) drawn.
    const COLORREF line = grid.GetPropertyColor(0);
    auto countLines = [&](bool bDown, int nAt, int nEnd) {
      int n = 0;
      bool bIn = false;
      for (int i = 0; i < nEnd; ++i) {
        const bool bLine = (bDown ? canvas.At(nAt, i) : canvas.At(i, nAt)) == line;
        n += bLine && !bIn ? 1 : 0;
        bIn = bLine;
      }
      return n;
    };
    const int nDeviceRows = 160 * s.nViewport / s.nWindow, nDeviceCols = 300 * s.nViewport / s.nWindow;
    EXPECT_LE(7, countLines(true, (30 + 30) * s.nViewport / s.nWindow, nDeviceRows)) << "rows of 20 in 160";
    EXPECT_LE(3, countLines(false, 30 * s.nViewport / s.nWindow, nDeviceCols)) << "three columns";
  }
  // Fills keep their scaled extent, and one to one nothing changes.
  const struct {
    int nMode, nWindow, nViewport;
    CRect rect;
    int nPixels;  // pixels filled
  } fills[] = {
      {MM_ANISOTROPIC, 4, 1, CRect(0, 0, 40, 1), 10},  {MM_ANISOTROPIC, 4, 1, CRect(0, 0, 1, 40), 10},
      {MM_ANISOTROPIC, 4, 1, CRect(0, 0, 40, 40), 100}, {MM_ANISOTROPIC, 4, 1, CRect(0, 0, 0, 40), 0},
      {MM_ANISOTROPIC, 1, 2, CRect(0, 0, 3, 1), 12},    {MM_TEXT, 1, 1, CRect(0, 0, 7, 1), 7},
  };
  for (const auto& f : fills) {
    CRenderCanvas canvas(40, 40);
    CDC* pDC = canvas.DC();
    pDC->SetMapMode(f.nMode);
    if (f.nMode == MM_ANISOTROPIC) {
      pDC->SetWindowExt(f.nWindow, f.nWindow);
      pDC->SetViewportExt(f.nViewport, f.nViewport);
    }
    GXFillSolidRect(pDC, f.rect, kRed);
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) n += canvas.At(x, y) == kRed ? 1 : 0;
    EXPECT_EQ(f.nPixels, n) << f.rect.Width() << "x" << f.rect.Height() << " at " << f.nWindow << ":" << f.nViewport;
  }
}

}  // namespace
