// Row and column metrics with injected font metrics (height 16: 62 units per pixel), the
// client mapping, sums and the hit test.
#include "GXGridTestSupport.h"

namespace {

class GridMetricsTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid(400, 300));
    grid->Init(100, 20);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(GridMetricsTest, SizeUnitsFollowTheCharacterHeight) {
  EXPECT_EQ(16, grid->GetFontHeight());
  EXPECT_EQ(19, grid->GetDefaultRowHeight());  // 1200 div 62
  EXPECT_EQ(19, grid->GetRowHeight(5));
  EXPECT_EQ(22, grid->GetRowHeight(0));        // 1400 div 62
  ASSERT_TRUE(grid->StoreRowHeight(5, 19));
  LONG units = 0;
  ASSERT_TRUE(grid->GetParam()->m_RowHeights.Lookup(5, units));
  EXPECT_EQ(1178, units);
  grid->StoreRowHeight(5, -1);
  EXPECT_FALSE(grid->GetParam()->m_RowHeights.Lookup(5, units));
  EXPECT_FALSE(grid->StoreDefaultRowHeight(0));
}

TEST_F(GridMetricsTest, CharacterMetricsAreClamped) {
  struct {
    int h;
    int factor;
  } cases[] = {{0, 1000}, {-5, 1000}, {16, 62}, {1000, 1}, {5000, 1}};
  for (auto& c : cases) {
    grid->m_nCharHeight = c.h;
    grid->UpdateFontMetrics();
    EXPECT_EQ(1200 / c.factor, grid->UnitsToRowHeight(1200)) << c.h;
    EXPECT_EQ(10 * c.factor, grid->RowHeightToUnits(10)) << c.h;
  }
}

TEST_F(GridMetricsTest, ClientMappingAcrossFrozenRows) {
  grid->SetFrozenRows(2, 0);
  grid->SetTopRow(10);
  ASSERT_EQ(10u, grid->GetTopRow());
  struct {
    DWORD row, client;
  } cases[] = {{1, 1}, {2, 2}, {5, 0}, {10, 3}, {12, 5}, {(DWORD)-1, (DWORD)-1}};
  for (auto& c : cases) EXPECT_EQ(c.client, grid->GetClientRow(c.row)) << c.row;
  EXPECT_EQ(10u, grid->GetRow(3));
  EXPECT_EQ(2u, grid->GetRow(2));
  grid->SetTopRow(3);
  EXPECT_EQ(7u, grid->GetClientRow(7));
  grid->SetTopRow(0);
  EXPECT_EQ(3u, grid->GetTopRow());  // never above the frozen rows
  grid->SetTopRow(5000);
  EXPECT_EQ(100u, grid->GetTopRow());
}

TEST_F(GridMetricsTest, SumsStopPastTheLimit) {
  grid->SetRowHeight(1, 100, 20);
  EXPECT_EQ(60, grid->CalcSumOfRowHeights(1, 100, 50));
  EXPECT_EQ(2000, grid->CalcSumOfRowHeights(1, 100));
  EXPECT_EQ(0, grid->CalcSumOfRowHeights(5, 4));
}

TEST_F(GridMetricsTest, CellRectanglesAndPoints) {
  // Row 0 is 22 px, rows 19 px; column 0 is 6000 div 125 = 48 px, columns 80 px (width 8).
  EXPECT_EQ(CRect(48, 22, 128, 41), grid->CalcRectFromRowCol(1, 1));
  EXPECT_EQ(CRect(128, 41, 288, 79), grid->CalcRectFromRowCol(3, 3, 2, 2));
  int top = 0;
  EXPECT_EQ(1u, grid->CalcClientRowFromPt(CPoint(5, 22), &top));  // a bottom edge belongs to the next row
  EXPECT_EQ(22, top);
  EXPECT_EQ(0u, grid->CalcClientRowFromPt(CPoint(5, 21)));
  grid->SetTopRow(90);
  EXPECT_EQ((DWORD)-1, grid->CalcClientRowFromPt(CPoint(5, 290)));  // below the last row
  EXPECT_EQ(CRect(0, 0, 0, 0), grid->CalcRectFromRowCol(5, 1));     // scrolled out
}

TEST_F(GridMetricsTest, HitKinds) {
  auto* pHide = new CTestHideCells;
  grid->EnableFeature(gxFeatureHideCells, pHide);
  pHide->cols.assign(4, 0);
  pHide->cols[2] = 1;  // column 2 is hidden; column 3 starts where column 1 ends (x 128)
  grid->SetRowCount(5);
  grid->GetParam()->m_dwFillHandle = 1;
  grid->StoreCurrentCell(TRUE, 3, 5);
  // x: col 0 0..48, col 1 48..128, col 3 128..208, col 4 208..288, col 5 288..368.
  // y: row 0 0..22, rows 19 px from there: row 3 60..79, row 5 98..117.
  struct {
    CPoint pt;
    int hit;
    DWORD row, col;
  } cases[] = {
      {CPoint(125, 10), GX_VERTLINE, 0, 1},          // near column 1's right border, header row
      {CPoint(125, 30), GX_CELLHIT, 1, 1},           // the same in a data row (tracking bit 4 is off)
      {CPoint(131, 10), GX_VERTLINE_HIDDEN, 0, 2},   // 3 px right of the border of a hidden column
      {CPoint(132, 10), GX_VERTLINE_HIDDEN, 0, 2},   // 4 px
      {CPoint(130, 10), GX_VERTLINE, 0, 1},          // 2 px: the nearest column with a width
      {CPoint(20, 40), GX_HORZLINE, 1, 0},           // near row 1's bottom border in the row header
      {CPoint(20, 50), GX_HEADERHIT, 2, 0},          // row header
      {CPoint(160, 50), GX_CELLHIT, 2, 3},
      {CPoint(290, 70), GX_SELEDGEHIT, 3, 5},        // left edge of the current cell's frame
      {CPoint(366, 77), GX_FILLHANDLEHIT, 3, 5},     // its bottom-right corner
      {CPoint(160, 200), GX_NOHIT, 6, 3},            // below the last row: row count + 1
      {CPoint(450, 50), GX_NOHIT, 99, 99},           // outside the grid: outs not written
  };
  for (auto& c : cases) {
    DWORD r = 99, col = 99;
    EXPECT_EQ(c.hit, grid->HitTest(c.pt, &r, &col)) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(c.row, r) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(c.col, col) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(GridMetricsTest, HiddenRowHasNoHeightAndNoPoint) {
  auto* pHide = new CTestHideCells;
  grid->EnableFeature(gxFeatureHideCells, pHide);
  grid->HideRows(2, 2, TRUE);
  EXPECT_EQ(0, grid->GetRowHeight(2));
  EXPECT_EQ(3u, grid->CalcClientRowFromPt(CPoint(5, 45)));  // y 41..60 is row 3 now
  // In the row header, just below the top border of row 3 (y 41): 3 or 4 px names the
  // hidden row 2, 1 or 2 px the nearest row above that has a height.
  struct {
    int y;
    int hit;
    DWORD row;
  } cases[] = {{44, GX_HORZLINE_HIDDEN, 2}, {45, GX_HORZLINE_HIDDEN, 2}, {43, GX_HORZLINE, 1}, {42, GX_HORZLINE, 1}};
  for (auto& c : cases) {
    DWORD r = 0, col = 9;
    EXPECT_EQ(c.hit, grid->HitTest(CPoint(20, c.y), &r, &col)) << c.y;
    EXPECT_EQ(c.row, r) << c.y;
    EXPECT_EQ(0u, col) << c.y;
  }
}

TEST_F(GridMetricsTest, SizesAndFrozenRowsUndo) {
  grid->SetRowHeight(2, 4, 30);
  EXPECT_EQ(30, grid->GetRowHeight(3));
  grid->SetFrozenRows(3, 1);
  EXPECT_EQ(4u, grid->GetTopRow());
  EXPECT_TRUE(grid->Undo());
  EXPECT_EQ(0u, grid->GetFrozenRows());
  EXPECT_TRUE(grid->Undo());
  EXPECT_EQ(19, grid->GetRowHeight(3));
  EXPECT_TRUE(grid->Redo());
  EXPECT_EQ(30, grid->GetRowHeight(3));
}

TEST_F(GridMetricsTest, LastVisibleRowIsCachedPerTopRow) {
  BOOL bBeyond = TRUE;
  const DWORD nLast = grid->GetLastVisibleRow(&bBeyond);
  EXPECT_EQ(15u, nLast);  // (300 - 22) / 19 = 14.6: row 15 is partly visible
  EXPECT_FALSE(bBeyond);
  grid->GetParam()->m_nDefaultHeight = 5000;  // measured again only when the top row moves
  EXPECT_EQ(15u, grid->GetLastVisibleRow());
  grid->SetTopRow(2);
  EXPECT_NE(15u, grid->GetLastVisibleRow());
}

}  // namespace

namespace {

class CTestResize : public CGXAbstractGridUserResizeCellsImp {
public:
  BOOL BeginResizeTracking(CGXGridCore*, DWORD, DWORD, int) override { return TRUE; }
  void MoveResizeTracking(CGXGridCore*, DWORD, DWORD, int, int) override {}
  void EndResizeTracking(CGXGridCore*, DWORD, DWORD, int, int) override {}
  void CancelResizeTracking(CGXGridCore*) override {}
};

// Cursor resources the program does not have fall back to the system cursors.
TEST_F(GridMetricsTest, CursorFollowsTheHitAndTheResizeFeature) {
  const HCURSOR hArrow = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32512));
  const HCURSOR hSizeWE = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32644));
  const HCURSOR hSizeNS = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32645));
  CPoint colLine(125, 10), rowLine(20, 40), cell(160, 50);
  grid->UpdateGridCursor(&colLine);
  EXPECT_EQ(hArrow, ::GetCursor());  // without the resize feature no column can be dragged
  grid->EnableFeature(gxFeatureUserResize, new CTestResize);
  grid->UpdateGridCursor(&colLine);
  EXPECT_EQ(hSizeWE, ::GetCursor());
  grid->UpdateGridCursor(&rowLine);
  EXPECT_EQ(hSizeNS, ::GetCursor());
  grid->UpdateGridCursor(&cell);
  EXPECT_EQ(hArrow, ::GetCursor());
  grid->SetGridCursor(20208);  // forced: a cursor the program lacks falls back to the arrow
  EXPECT_EQ(hArrow, ::GetCursor());
  grid->SetGridCursor(0);
}

}  // namespace
