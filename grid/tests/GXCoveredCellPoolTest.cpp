// The covered-cell pool: entering and clearing blocks, rebuilding from the covered-cells list,
// and the parameter object keeping it in step when rows and columns are inserted or removed.
#include "GXGridTestSupport.h"

#include "GXCoveredCellPool.h"

namespace {

POSITION Tag(int n) { return reinterpret_cast<POSITION>(static_cast<INT_PTR>(n)); }

// The pool's entries of rows 0..nRows-1 and columns 0..nCols-1 as tag numbers, row by row.
std::vector<int> Cells(const CGXCoveredCellPool& pool, DWORD nRows, DWORD nCols) {
  std::vector<int> v;
  for (DWORD r = 0; r < nRows; ++r)
    for (DWORD c = 0; c < nCols; ++c) v.push_back((int)reinterpret_cast<INT_PTR>(pool.LookupCoveredCell(r, c)));
  return v;
}

TEST(CoveredCellPool, EnteringAndClearingBlocks) {
  struct Step {
    DWORD t, l, b, r;
    int tag;  // 0 clears
    BOOL result;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> cells;  // 3 x 4
  } cases[] = {
      {"a one-cell block is refused", {{1, 1, 1, 1, 1, FALSE}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a block fills its cells", {{0, 1, 1, 2, 1, TRUE}}, {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
      {"a narrower block cuts the tail of the wider one it replaces",
       {{0, 0, 0, 3, 1, TRUE}, {0, 0, 0, 1, 1, TRUE}},
       {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"another block's first cell in any row refuses the block; nothing of it is written",
       {{1, 0, 1, 1, 1, TRUE}, {0, 0, 2, 2, 2, FALSE}},
       {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"clearing removes the run that starts at the left cell",
       {{0, 0, 1, 2, 1, TRUE}, {0, 0, 1, 0, 0, TRUE}},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"clearing where nothing is covered changes nothing",
       {{0, 2, 0, 3, 1, TRUE}, {0, 0, 2, 0, 0, FALSE}, {5, 5, 9, 9, 0, FALSE}},
       {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    CGXCoveredCellPool pool;
    for (const Step& s : k.steps)
      EXPECT_EQ(s.result, pool.SetCoveredCellRange(s.t, s.l, s.b, s.r, s.tag ? Tag(s.tag) : NULL)) << k.what;
    EXPECT_EQ(k.cells, Cells(pool, 3, 4)) << k.what;
  }
}

TEST(CoveredCellPool, RebuildEntersEveryCellBlockOfTheList) {
  CGXRangeList list;
  const POSITION a = list.AddTail(CGXRange(1, 1, 2, 2));
  list.AddTail(CGXRange(3, 3, 3, 3));  // one cell: covers nothing
  CGXRange rows;
  list.AddTail(rows.SetRows(0, 1));  // not a block of cells
  const POSITION b = list.AddTail(CGXRange(0, 3, 1, 3));
  CGXCoveredCellPoolImp imp;
  std::unique_ptr<CGXCoveredCellPool> pool(imp.CreatePool());
  pool->SetCoveredCellRange(3, 0, 3, 1, Tag(7));  // left over from before: goes
  EXPECT_TRUE(imp.RebuildPool(pool.get(), list));
  const int A = (int)reinterpret_cast<INT_PTR>(a), B = (int)reinterpret_cast<INT_PTR>(b);
  EXPECT_EQ((std::vector<int>{0, 0, 0, B, 0, A, A, B, 0, A, A, 0, 0, 0, 0, 0}), Cells(*pool, 4, 4));
  EXPECT_FALSE(imp.RebuildPool(NULL, list));
}

// A damaged layout may name blocks of billions of cells: they are refused and the others
// entered, within the pool's size limit.
TEST(CoveredCellPool, HugeAndOverlappingBlocksAreRefusedAndTheOthersEntered) {
  CGXRangeList list;
  list.AddTail(CGXRange(0, 0, 0xFFFFFFF0, 0xFFFFFFF0));
  list.AddTail(CGXRange(5, 0x7FFFFFF0, 6, 0x7FFFFFF1));
  const POSITION ok = list.AddTail(CGXRange(2, 2, 3, 3));
  list.AddTail(CGXRange(3, 3, 4, 4));  // its first cell belongs to the block before
  CGXCoveredCellPoolImp imp;
  CGXCoveredCellPool pool;
  EXPECT_FALSE(imp.RebuildPool(&pool, list));
  EXPECT_LE(pool.GetEntryCount(), GX_MAX_COVERED_POOL_ENTRIES);
  EXPECT_EQ(ok, pool.LookupCoveredCell(3, 3));
  EXPECT_EQ(NULL, pool.LookupCoveredCell(4, 4));
}

// ---- the parameter object and the grid ------------------------------------------------

TEST(CoveredCellPool, WithoutTheServiceThereIsNoPoolAndNoRebuild) {
  CGXAppData* app = GXGetAppData();
  CGXAbstractCoveredCellPoolImp* pKept = app->m_pCoveredCellPoolImp;
  app->m_pCoveredCellPoolImp = NULL;
  CGXGridParam p;
  EXPECT_EQ(NULL, p.m_pCoveredCellPool);
  p.m_CoveredCellsList.AddTail(CGXRange(1, 1, 2, 2));
  EXPECT_FALSE(p.ApplyDelayedRanges());
  // A parameter object made before the service was installed gets its pool at the rebuild.
  GXEnableCoveredCellPool();
  EXPECT_TRUE(p.ApplyDelayedRanges());
  ASSERT_TRUE(p.m_pCoveredCellPool != NULL);
  EXPECT_EQ(p.m_CoveredCellsList.GetHeadPosition(), p.m_pCoveredCellPool->LookupCoveredCell(2, 2));
  delete app->m_pCoveredCellPoolImp;
  app->m_pCoveredCellPoolImp = pKept;
}

class GridCoveredPoolTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid);
    grid->Init(10, 6);
    CGXGridParam* p = grid->GetParam();
    ASSERT_TRUE(p->m_pCoveredCellPool != NULL);  // made with the parameter object
    p->m_CoveredCellsList.AddTail(CGXRange(3, 2, 4, 3));
    ASSERT_TRUE(p->ApplyDelayedRanges());
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  // The cells that the pool says are covered, as (row, column) pairs.
  std::vector<std::pair<DWORD, DWORD>> Covered() {
    CGXGridParam* p = grid->GetParam();
    std::vector<std::pair<DWORD, DWORD>> v;
    for (DWORD r = 0; r <= 12; ++r)
      for (DWORD c = 0; c <= 8; ++c)
        if (POSITION pos = p->m_pCoveredCellPool->LookupCoveredCell(r, c)) {
          EXPECT_EQ(p->m_CoveredCellsList.GetHeadPosition(), pos);
          v.push_back(std::make_pair(r, c));
        }
    return v;
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(GridCoveredPoolTest, InsertAndRemoveKeepThePoolWithTheList) {
  typedef std::vector<std::pair<DWORD, DWORD>> Cells;
  EXPECT_EQ((Cells{{3, 2}, {3, 3}, {4, 2}, {4, 3}}), Covered());
  ASSERT_TRUE(grid->InsertRows(2, 2));
  EXPECT_EQ((Cells{{5, 2}, {5, 3}, {6, 2}, {6, 3}}), Covered());
  ASSERT_TRUE(grid->InsertCols(1, 1));
  EXPECT_EQ((Cells{{5, 3}, {5, 4}, {6, 3}, {6, 4}}), Covered());
  ASSERT_TRUE(grid->RemoveCols(1, 1));
  ASSERT_TRUE(grid->RemoveRows(1, 2));
  EXPECT_EQ((Cells{{3, 2}, {3, 3}, {4, 2}, {4, 3}}), Covered());
  ASSERT_TRUE(grid->Undo());  // the rows come back, and the block moves down again
  EXPECT_EQ((Cells{{5, 2}, {5, 3}, {6, 2}, {6, 3}}), Covered());
}

}  // namespace
