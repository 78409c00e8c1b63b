// The older drawing path: when it takes a pass (a transparent background, and every pass
// after that), backgrounds filled in blocks before the cells, and rows clipped to their bands.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "GXAppData.h"
#include "GXOldDrawing.h"
#include "GXRenderSupport.h"

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// Notes whether each cell was asked to paint its own background.
class COldDrawGrid : public CRenderGrid {
public:
  COldDrawGrid() : CRenderGrid(300, 160, 6, 4) { EnableOldDrawing(); }
  BOOL DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect, const CGXStyle& style) override {
    ownBackground[{nRow, nCol}] = m_bBackgroundPending;
    return CRenderGrid::DrawCurrentCellControl(pDC, nRow, nCol, rect, style);
  }
  std::map<std::pair<DWORD, DWORD>, BOOL> ownBackground;
};

// A control that paints 4 pixels beyond its cell on every side.
class COverflowControl : public CGXControl {
public:
  explicit COverflowControl(CGXGridCore* pGrid) : CGXControl(pGrid, 52900) {}
  void Draw(CDC* pDC, CRect rect, DWORD, DWORD, const CGXStyle&, const CGXStyle*) override {
    rect.InflateRect(4, 4);
    GXFillSolidRect(pDC, rect, RGB(0, 0, 255));
  }
};

class OldDrawingTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterOldDrawing();
  }
  void TearDown() override {
    GXGetAppData()->m_bNoRowClipping = FALSE;
    GridRenderTest::TearDown();
  }
};

TEST_F(OldDrawingTest, TakesPassesFromTheFirstTransparentOneOn) {
  COldDrawGrid grid;
  ASSERT_NE(grid.GetFeature(gxFeatureOldDrawing), nullptr);
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetValue("abc"));
  CRenderCanvas first(300, 160, kMagenta);
  grid.Paint(first);
  EXPECT_FALSE(grid.m_bOldDrawingUsed);
  // Transparent: nothing but the cells' own drawing paints.
  grid.GetParam()->m_bTransparentBackground = TRUE;
  CRenderCanvas transparent(300, 160, kMagenta);
  grid.Paint(transparent);
  EXPECT_TRUE(grid.m_bOldDrawingUsed);
  const CPoint plain = grid.Cell(3, 3).CenterPoint();
  EXPECT_EQ(transparent.At(plain.x, plain.y), kMagenta);
  EXPECT_EQ(transparent.At(290, 150), kMagenta);  // beyond the last row and column
  // Back to opaque: the old path stays and fills the backgrounds itself.
  grid.GetParam()->m_bTransparentBackground = FALSE;
  CRenderCanvas opaque(300, 160, kMagenta);
  grid.Paint(opaque);
  EXPECT_EQ(opaque.At(plain.x, plain.y), RGB(255, 255, 255));
  EXPECT_EQ(opaque.At(290, 150), grid.GetPropertyColor(4));
  // The text of the cell is there in both pictures.
  const CRect r = grid.Cell(2, 2);
  int nInk = 0;
  for (int x = r.left + 2; x < r.right - 2; ++x)
    for (int y = r.top + 2; y < r.bottom - 2; ++y) nInk += opaque.At(x, y) == RGB(0, 0, 0);
  EXPECT_GT(nInk, 5);
}

// A 2 x 2 red block is filled once and its cells but the first leave their background to
// that fill; a lone red cell and a red pair in another shade paint their own.
TEST_F(OldDrawingTest, InteriorBlocksAreFilledOnce) {
  COldDrawGrid grid;
  grid.m_bOldDrawingUsed = TRUE;
  const COLORREF red = RGB(255, 0, 0), dark = RGB(128, 0, 0);
  grid.SetStyleRange(CGXRange(1, 1, 2, 2), CGXStyle().SetInterior(red));
  grid.SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetInterior(red));
  grid.SetStyleRange(CGXRange(4, 2, 4, 2), CGXStyle().SetInterior(dark));
  CRenderCanvas canvas(300, 160, kMagenta);
  grid.Paint(canvas);
  struct Case {
    DWORD nRow, nCol;
    BOOL bOwn;
    COLORREF cr;
  } cases[] = {{1, 1, TRUE, red},  {1, 2, FALSE, red},  {2, 1, FALSE, red},
               {2, 2, FALSE, red}, {4, 1, TRUE, red},   {4, 2, TRUE, dark}, {3, 3, FALSE, RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.nRow << "," << c.nCol);
    EXPECT_EQ(grid.ownBackground[std::make_pair(c.nRow, c.nCol)], c.bOwn);
    const CPoint pt = grid.Cell(c.nRow, c.nCol).CenterPoint();
    EXPECT_EQ(canvas.At(pt.x, pt.y), c.cr);
  }
}

// Each row is clipped to its band unless the module's no-row-clipping setting is on.
TEST_F(OldDrawingTest, RowsAreClippedUnlessTheSettingSaysOtherwise) {
  for (BOOL bNoClip : {FALSE, TRUE}) {
    SCOPED_TRACE(bNoClip);
    GXGetAppData()->m_bNoRowClipping = bNoClip;
    COldDrawGrid grid;
    grid.m_bOldDrawingUsed = TRUE;
    grid.GetParam()->m_bTransparentBackground = TRUE;
    grid.RegisterControl(52900, new COverflowControl(&grid), FALSE, FALSE);
    grid.SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(52900));
    CRenderCanvas canvas(300, 160, kMagenta);
    grid.Paint(canvas);
    const CRect r = grid.Cell(2, 2);
    EXPECT_EQ(canvas.At(r.CenterPoint().x, r.top - 2) == RGB(0, 0, 255), bNoClip);
    EXPECT_EQ(canvas.At(r.CenterPoint().x, r.bottom + 2) == RGB(0, 0, 255), bNoClip);
  }
}

}  // namespace
