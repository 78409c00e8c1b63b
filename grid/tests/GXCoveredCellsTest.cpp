// Covered cells through the grid core: covering and uncovering with the refusals, undo,
// the current cell moved to a block's origin, and blocks kept right when rows are removed.
#include "GXGridTestSupport.h"

#include "GXCoveredCellPool.h"
#include "GXCoveredCells.h"

namespace {

class CoveredCellsTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterCoveredCells();
    grid.reset(new CTestGrid);
    grid->Init(30, 10);
    grid->EnableCoveredCells();
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  std::string Block(DWORD nRow, DWORD nCol) {
    CGXRange r;
    if (grid->GetCoveredCellsRowCol(nRow, nCol, r) == NULL) return "-";
    char buf[64];
    sprintf(buf, "%lu,%lu,%lu,%lu", (unsigned long)r.top, (unsigned long)r.left, (unsigned long)r.bottom,
            (unsigned long)r.right);
    return buf;
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(CoveredCellsTest, CoveringAndUncoveringWithTheirRefusals) {
  ASSERT_TRUE(grid->GetParam()->m_pCoveredCellPool != NULL);
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(2, 2, 4, 3));
  EXPECT_EQ("2,2,4,3", Block(4, 3));
  EXPECT_EQ("-", Block(5, 3));
  struct Case {
    const char* what;
    DWORD t, l, b, r;
  } refused[] = {
      {"a block whose origin lies inside another", 3, 3, 6, 6},
      {"the same block again", 2, 2, 4, 3},
      {"uncovering from a cell that is not the origin", 3, 3, 3, 3},
      {"uncovering where nothing is covered", 8, 8, 8, 8},
      {"a block reaching row 2147483647", 9, 1, 2147483647, 1},
      {"a block whose first cell in a lower row is another block's", 1, 2, 3, 4},
  };
  for (const Case& k : refused) {
    EXPECT_FALSE(grid->SetCoveredCellsRowCol(k.t, k.l, k.b, k.r)) << k.what;
    EXPECT_EQ("2,2,4,3", Block(3, 2)) << k.what;
    EXPECT_EQ(1, grid->GetParam()->m_CoveredCellsList.GetCount()) << k.what;
  }
  EXPECT_EQ("-", Block(1, 2));  // the refused block left nothing in the pool
  // The block grows at its origin, and undo gives the old extent back.
  grid->GetParam()->EmptyUndoList();
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(2, 2, 6, 5));
  EXPECT_EQ("2,2,6,5", Block(6, 5));
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ("2,2,4,3", Block(2, 2));
  EXPECT_EQ("-", Block(6, 5));
  // Uncovering at the origin.
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(2, 2, 2, 2));
  EXPECT_EQ("-", Block(3, 3));
  EXPECT_TRUE(grid->GetParam()->m_CoveredCellsList.IsEmpty());
  // A read-only grid keeps its blocks.
  grid->GetStandardStyle().SetReadOnly(TRUE);
  EXPECT_FALSE(grid->SetCoveredCellsRowCol(2, 2, 3, 3));
}

TEST_F(CoveredCellsTest, CurrentCellInsideABlockMovesToItsOrigin) {
  grid->SetCurrentCell(5, 5);
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(4, 4, 6, 6));
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(4u, r);
  EXPECT_EQ(4u, c);
  CGXRange range(5, 5, 5, 5);
  grid->WidenRangeByCoveredCells(range);
  EXPECT_EQ(CGXRange(4, 4, 6, 6), range);
}

TEST_F(CoveredCellsTest, RemovingRowsKeepsBlocksRight) {
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(2, 1, 6, 1));   // its lower part is removed
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(5, 3, 7, 3));   // starts in the removed rows
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(3, 5, 9, 6));   // spans them all
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(10, 2, 11, 3));  // below them
  ASSERT_TRUE(grid->RemoveRows(5, 6));
  EXPECT_EQ("2,1,4,1", Block(2, 1));
  EXPECT_EQ("-", Block(5, 3));
  EXPECT_EQ("3,5,7,6", Block(3, 5));
  EXPECT_EQ("8,2,9,3", Block(9, 3));
  EXPECT_EQ("-", Block(10, 2));
  EXPECT_EQ(3, grid->GetParam()->m_CoveredCellsList.GetCount());
}

}  // namespace
