// Moving rows: the cells, the current cell, hidden rows and covered blocks go with the block,
// the rows between close up, undo moves everything back, and a move onto itself does nothing.
#include "GXCoveredCells.h"
#include "GXGridParam.h"
#include "GXGridTestSupport.h"
#include "GXHideCells.h"
#include "GXMergeCells.h"
#include "GXMoveRowsCols.h"
#include "GXSpannedCells.h"

namespace gxmove {

// Exercises row moves on a bare 20 x 3 grid, from a direct MoveRows call up to a mouse drag.
// Column 1 of each row holds its original number, so reading the text back after a move shows
// which row landed where. The drag fixture builds on the plain one and selects rows 5..7 as the
// block to grab. Cases share one grid within a test, so a case that moves rows either undoes the
// move or works on rows the move does not reach.
class MoveRowsTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterSpanAndFormatFeatures();
    GXRegisterMoveRowsCols();
    grid.reset(new CTestGrid);
    grid->Init(20, 3);
    for (DWORD r = 1; r <= 20; ++r) {
      CString s;
      s.Format("row %lu", r);
      grid->SetValueRange(CGXRange(r, 1, r, 1), s);
    }
    // Filling the rows went through the grid's normal value calls; emptying the list leaves Undo
    // with nothing but the test's own steps.
    grid->GetParam()->EmptyUndoList();
  }
  void TearDown() override {
    // The grid goes before the base fixture tears down what it was set up on.
    grid.reset();
    GridCoreTest::TearDown();
  }
  CString Get(DWORD r) { return grid->GetValueRowCol(r, 1); }
  // Gives 0 if GetCurrentCell leaves the row unwritten.
  DWORD CurrentRow() {
    DWORD r = 0, c = 0;
    grid->GetCurrentCell(r, c);
    return r;
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(MoveRowsTest, TheBlockTakesItsCellsCurrentCellAndHiddenRowsAlong) {
  ASSERT_NE(grid->GetFeature(gxFeatureMoveRowsCols), nullptr);
  grid->SetCurrentCell(4, 1, 0);
  grid->HideRows(3, 3, TRUE, NULL, 0, gxDo);
  // Drops the hide from the list, so the single Undo below takes back the move and row 3 must
  // still be hidden afterwards.
  grid->GetParam()->EmptyUndoList();
  ASSERT_TRUE(grid->MoveRows(3, 4, 10, GX_INVALIDATE, gxDo));
  // The third argument of MoveRows is the row where the block's first row ends up: 3 and 4 go to
  // 10 and 11, and 5..11 each drop by 2 to 3..9. Index 0 is a filler, as rows count from 1 here.
  const char* expected[] = {"", "row 1", "row 2", "row 5", "row 6", "row 7", "row 8", "row 9",
                            "row 10", "row 11", "row 3", "row 4", "row 12"};
  for (DWORD r = 1; r <= 12; ++r) EXPECT_STREQ(Get(r), expected[r]) << r;
  EXPECT_EQ(CurrentRow(), 11u);  // still on "row 4"
  EXPECT_TRUE(grid->IsRowHidden(10));
  EXPECT_FALSE(grid->IsRowHidden(3));
  ASSERT_TRUE(grid->Undo());
  for (DWORD r = 1; r <= 12; ++r) EXPECT_STREQ(Get(r), CString("row ") + std::to_string(r).c_str()) << r;
  EXPECT_TRUE(grid->IsRowHidden(3));
  EXPECT_FALSE(grid->MoveRows(5, 6, 5, GX_INVALIDATE, gxDo));  // onto itself
}

TEST_F(MoveRowsTest, UndoRestoresMovedCoveredBlocks) {
  // The covered block is smaller than the moved one: rows 5..6 shift by 4 to 9..10, while row 7
  // only travels along.
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(5, 1, 6, 2, GX_INVALIDATE, gxDo));
  grid->GetParam()->EmptyUndoList();
  ASSERT_TRUE(grid->MoveRows(5, 7, 9, GX_INVALIDATE, gxDo));  // rows 5..7 now at 9..11
  CGXRange range;
  ASSERT_NE(grid->GetCoveredCellsRowCol(9, 1, range), nullptr);
  EXPECT_TRUE(range == CGXRange(9, 1, 10, 2));
  EXPECT_EQ(grid->GetCoveredCellsRowCol(5, 1, range), nullptr);
  ASSERT_TRUE(grid->Undo());
  ASSERT_NE(grid->GetCoveredCellsRowCol(5, 1, range), nullptr);
  EXPECT_TRUE(range == CGXRange(5, 1, 6, 2));
  EXPECT_EQ(grid->GetCoveredCellsRowCol(9, 1, range), nullptr);
}

// Covers both directions. Moving 3..4 down to 10 lowers rows 5..11 by the block size, so 11
// becomes 9 and 12 stays. Moving 9..10 up to 2 raises rows 2..8 by 2, so 8 becomes 10 and 1 stays.
TEST(MovedIndex, RowsBetweenCloseUp) {
  const struct {
    DWORD n, f, l, d, expected;
  } cases[] = {{3, 3, 4, 10, 10}, {4, 3, 4, 10, 11}, {5, 3, 4, 10, 3}, {11, 3, 4, 10, 9}, {12, 3, 4, 10, 12},
               {9, 9, 10, 2, 2}, {2, 9, 10, 2, 4}, {8, 9, 10, 2, 10}, {1, 9, 10, 2, 1}};
  for (const auto& c : cases) EXPECT_EQ(GXMovedIndex(c.n, c.f, c.l, c.d), c.expected) << c.n;
}

}  // namespace gxmove

#include "GXDragSelect.h"

namespace gxmove {

class DragRowsTest : public MoveRowsTest {
protected:
  void SetUp() override {
    // Registered ahead of the base SetUp because that call creates the grid the feature is fetched
    // from.
    GXRegisterUserDragSelectRange();
    MoveRowsTest::SetUp();
    grid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(5, 7));
    m_pDrag = static_cast<CGXGridUserDragSelectRangeImp*>(grid->GetFeature(gxFeatureDragSelect));
  }
  CGXGridUserDragSelectRangeImp* m_pDrag = NULL;
};

TEST_F(DragRowsTest, DroppedAfterTheBlockItLandsBeforeTheDropRow) {
  ASSERT_NE(m_pDrag, nullptr);
  const struct {
    DWORD nDrop;
    BOOL bMoved;
    const char* pszRow5;
  } cases[] = {{12, TRUE, "row 8"}, {6, FALSE, "row 5"}, {8, FALSE, "row 5"}};
  // Dropping on 12 puts three rows in front of it, at 12 - 3 = 9. Row 6 lies inside the block and
  // 8 directly follows it (8 - 3 = 5, where it already starts), so neither moves anything.
  for (const auto& c : cases) {
    DWORD r = 6, col = 0;
    ASSERT_TRUE(m_pDrag->OnLButtonDown(grid.get(), CPoint(), 0, 0, r, col));
    EXPECT_EQ(m_pDrag->DropDragSelection(grid.get(), 0, 0, c.nDrop, 0), c.bMoved) << c.nDrop;
    EXPECT_STREQ(Get(5), c.pszRow5) << c.nDrop;
    if (c.bMoved) {
      EXPECT_STREQ(Get(9), "row 5");  // rows 5..7 now at 9..11
      EXPECT_STREQ(Get(11), "row 7");
      // The next case grabs row 6 again and expects the block back at 5..7.
      ASSERT_TRUE(grid->Undo());
    }
  }
}

TEST_F(DragRowsTest, ACtrlDragDoesNotStart) {
  DWORD r = 6, col = 0;
  // Row 6 is selected, so the control key alone makes the difference from a press that starts a
  // drag.
  EXPECT_FALSE(m_pDrag->OnLButtonDown(grid.get(), CPoint(), MK_CONTROL, 0, r, col));
  EXPECT_EQ(m_pDrag->m_nMode, 0);
  r = 9;  // a row that is not selected
  EXPECT_FALSE(m_pDrag->OnLButtonDown(grid.get(), CPoint(), 0, 0, r, col));
}

// While the block is dragged the grid evaluates no spans; dropping or cancelling gives the
// evaluation back.
TEST_F(DragRowsTest, SpansAreNotEvaluatedWhileTheBlockIsDragged) {
  grid->EnableMergeCells();
  auto* pMerge = dynamic_cast<CGXGridMergeCellsImp*>(grid->GetFeature(gxFeatureMergeCells));
  ASSERT_NE(pMerge, nullptr);
  pMerge->SetMergeCellsMode(grid.get(), 2, FALSE);
  struct Case {
    // Rows 15 and 16 lie beyond 5..11, the rows the drop shifts, so the index stays valid
    // afterwards; each case takes a fresh row because the first one leaves its span behind.
    DWORD nRow;  // the row whose equal cells would merge
    BOOL bDrop;  // the drag ends by a drop, else it is cancelled
  } cases[] = {{15, TRUE}, {16, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nRow);
    // The first case's drop moved the block and is not undone, so the selection is set again to
    // 5..7.
    grid->GetParam()->m_SelRects.DeleteAll();
    grid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(5, 7));
    DWORD r = 6, col = 0;
    ASSERT_TRUE(m_pDrag->OnLButtonDown(grid.get(), CPoint(), 0, 0, r, col));
    grid->SetStyleRange(CGXRange(c.nRow, 2, c.nRow, 3), CGXStyle().SetValue("same").SetMergeCell(1));
    // Two equal neighbours are waiting in columns 2 and 3, yet the call reports no change while
    // the drag is on.
    EXPECT_FALSE(pMerge->EvalMergeCells(grid.get(), CGXRange().SetTable(), FALSE, NULL, FALSE));
    CGXRange span;
    EXPECT_EQ(grid->GetMergeCellsRange(c.nRow, 2, span, -1), (CGXRange*)NULL);
    if (c.bDrop) EXPECT_TRUE(m_pDrag->DropDragSelection(grid.get(), 0, 0, 12, 0));
    else m_pDrag->CancelDragSelection(grid.get());
    EXPECT_FALSE(grid->m_bNoMergeEvaluation);
    EXPECT_FALSE(grid->m_bNoFloatEvaluation);
    // TRUE means a span changed, so the pair was still unmerged after the drop or cancel and is
    // found only by this evaluation.
    EXPECT_TRUE(pMerge->EvalMergeCells(grid.get(), CGXRange().SetTable(), FALSE, NULL, FALSE));
    ASSERT_NE(grid->GetMergeCellsRange(c.nRow, 2, span, -1), (CGXRange*)NULL);
    EXPECT_EQ(span.right, 3u);
  }
}

}  // namespace gxmove
