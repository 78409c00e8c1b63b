// Spans drawn as one cell: a covered block partly scrolled out and across the frozen panes
// (golden picture), the cell marks of a span cut by the last drawn column, and covered
// cells never drawn by themselves.
#include "GXRenderSupport.h"

#include "GXCoveredCells.h"
#include "GXDrawState.h"
#include "GXSpannedCells.h"

#include <map>

namespace {

// Keeps the cell flags of the last painting pass, after every cell was prepared.
class CSpanRenderGrid : public CRenderGrid {
public:
  using CRenderGrid::CRenderGrid;
  void PrepareCellDraw(CGXDrawState& ds, int i, int j) override {
    CRenderGrid::PrepareCellDraw(ds, i, j);
    if (i == ds.rows - 1 && j == ds.cols - 1) {
      m_flags.clear();
      for (int a = 0; a < ds.rows; ++a)
        for (int b = 0; b < ds.cols; ++b) m_flags[std::make_pair(ds.anRows[a], ds.anCols[b])] = ds.Flags(a, b);
    }
  }
  WORD FlagsOf(DWORD r, DWORD c) { return m_flags[std::make_pair(r, c)]; }
  std::map<std::pair<DWORD, DWORD>, WORD> m_flags;
};

class SpannedDrawTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterCoveredCells();
    GXRegisterDrawSpannedCells();
  }
  ::testing::AssertionResult Matches(CRenderCanvas& canvas, const char* name) {
    return QvMatchesGolden(canvas.Image(), QvWindowsPath(DataPath((std::string("golden/") + name).c_str())), 8, 6);
  }
};

TEST_F(SpannedDrawTest, CoveredBlockAcrossFrozenPanesAndScrolledOutDrawsLikeOneCell) {
  CSpanRenderGrid grid(300, 160, 20, 6);
  grid.EnableCoveredCells();
  grid.SetFrozenRows(1, 0, 0);
  grid.SetFrozenCols(1, 0, 0);
  CGXStyle s;
  s.SetValue("Block text").SetInterior(RGB(200, 230, 255));
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), s);
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(1, 1, 4, 3, 0));
  grid.SetStyleRange(CGXRange(6, 4, 6, 4), CGXStyle().SetValue("Whole").SetInterior(RGB(255, 230, 180)));
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(6, 4, 7, 5, 0));
  grid.SetTopRow(3, 0);
  grid.SetLeftCol(3, 0);
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "covered_frozen_scrolled.bmp"));
  // No grid line inside the block: the pixel where the line between rows 3 and 4 would be
  // has the block's colour, in the scrolled part and in the frozen column.
  const CRect r3 = grid.Cell(3, 3);
  EXPECT_EQ(RGB(200, 230, 255), canvas.At(r3.left + 5, r3.bottom - 1));
  const CRect f3 = grid.Cell(3, 1);
  EXPECT_EQ(RGB(200, 230, 255), canvas.At(f3.left + 5, f3.bottom - 1));
  // Inner cells are marked as drawn by the block's first cell.
  EXPECT_EQ(GX_CF_SPANNED | GX_CF_COVERED, grid.FlagsOf(1, 1) & (GX_CF_SPANNED | GX_CF_COVERED | GX_CF_SPANINNER));
  EXPECT_TRUE(grid.FlagsOf(4, 3) & GX_CF_SPANINNER);
}

TEST_F(SpannedDrawTest, SpanEndingAtTheLastDrawnColumnMarksOnlyCellsWithoutRightBorder) {
  CSpanRenderGrid grid(300, 160, 10, 4);
  grid.EnableCoveredCells();
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(2, 3, 3, 4, 0));
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(5, 3, 6, 4, 0));
  grid.SetStyleRange(CGXRange(5, 3, 5, 3), CGXStyle().SetBorders(gxBorderRight, CGXBorderPen(PS_SOLID, 1, RGB(0, 0, 0))));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(grid.FlagsOf(2, 4) & GX_CF_SPANCUTRIGHT);
  EXPECT_TRUE(grid.FlagsOf(3, 4) & GX_CF_SPANCUTRIGHT);
  EXPECT_FALSE(grid.FlagsOf(2, 3) & GX_CF_SPANCUTRIGHT);
  EXPECT_FALSE(grid.FlagsOf(5, 4) & GX_CF_SPANCUTRIGHT);  // the block's style has a right border
  EXPECT_TRUE(grid.FlagsOf(5, 4) & GX_CF_RIGHT);
  EXPECT_FALSE(grid.FlagsOf(5, 3) & GX_CF_RIGHT);  // no border inside the block
}

TEST_F(SpannedDrawTest, CoveredInnerCellsAreNeverDrawnByThemselves) {
  CSpanRenderGrid grid(300, 160, 10, 4);
  grid.EnableCoveredCells();
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetInterior(RGB(0, 160, 0)));
  grid.SetStyleRange(CGXRange(3, 3, 3, 3), CGXStyle().SetValue("hidden").SetInterior(RGB(255, 0, 0)));
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(2, 2, 3, 3, 0));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  const CRect inner = grid.Cell(3, 3);
  EXPECT_EQ(RGB(0, 160, 0), canvas.At(inner.CenterPoint().x, inner.CenterPoint().y));
  // Without the drawing feature the same cell shows its own colour.
  CRenderGrid plain(300, 160, 10, 4);
  plain.SetStyleRange(CGXRange(3, 3, 3, 3), CGXStyle().SetInterior(RGB(255, 0, 0)));
  CRenderCanvas canvas2(300, 160);
  plain.Paint(canvas2);
  EXPECT_EQ(RGB(255, 0, 0), canvas2.At(inner.CenterPoint().x, inner.CenterPoint().y));
}

}  // namespace
