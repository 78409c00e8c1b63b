// Row and column counts, insertion and removal with undo, and the store step's adjustments.
#include "GXGridTestSupport.h"

#include <afxext.h>

#include <functional>

#include "GXPools.h"

namespace {

class CTestDoc : public CDocument {};

// Rows 1 to 10 and columns 1 to 3 exist at the start of each test. The grid is made after the base
// set-up and destroyed before the base tear-down, so it lives wholly inside the base fixture.
class GridRowsTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid);
    grid->Init(10, 3);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  // Writes straight through the store step. With gxRowColStyles the text goes to the style of the
  // whole row or column, so "head4" and "row4" can both be stored at (4, 0) without overwriting
  // each other.
  void Put(DWORD r, DWORD c, LPCSTR psz, int nType = 0) {
    CGXStyle s;
    s.SetValue(psz);
    grid->StoreStyleRowCol(r, c, &s, gxOverride, nType);
  }
  CString RowStyleValue(DWORD r) {
    CGXStyle s;
    grid->GetStyleRowCol(r, 0, s, gxCopy, gxRowColStyles);
    return s.GetValue();
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(GridRowsTest, RemoveThenUndoRestoresRows) {
  Put(4, 0, "head4");
  Put(4, 2, "c42");
  Put(5, 3, "c53");
  Put(4, 0, "row4", gxRowColStyles);
  grid->StoreRowHeight(5, 33);
  Put(6, 1, "c61");
  // Both ends are included: 10 rows become 8 and the old row 6 moves up to row 4. Row 5 is then
  // the old row 7, so it shows the default height 19 instead of the stored 33.
  ASSERT_TRUE(grid->RemoveRows(4, 5));
  EXPECT_EQ(8u, grid->GetRowCount());
  EXPECT_STREQ("c61", grid->GetStoredValueRowCol(4, 1));
  EXPECT_EQ(19, grid->GetRowHeight(5));
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(10u, grid->GetRowCount());
  EXPECT_STREQ("head4", grid->GetStoredValueRowCol(4, 0));
  EXPECT_STREQ("c42", grid->GetStoredValueRowCol(4, 2));
  EXPECT_STREQ("c53", grid->GetStoredValueRowCol(5, 3));
  EXPECT_STREQ("row4", RowStyleValue(4));
  EXPECT_EQ(33, grid->GetRowHeight(5));
  EXPECT_STREQ("c61", grid->GetStoredValueRowCol(6, 1));
  ASSERT_TRUE(grid->Redo());
  EXPECT_EQ(8u, grid->GetRowCount());
}

TEST_F(GridRowsTest, RemoveColumnsThenUndoRestoresThem) {
  Put(2, 2, "c22");
  Put(0, 2, "col2", gxRowColStyles);
  grid->StoreColWidth(2, 40);
  ASSERT_TRUE(grid->RemoveCols(2, 2));
  EXPECT_EQ(2u, grid->GetColCount());
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(3u, grid->GetColCount());
  EXPECT_STREQ("c22", grid->GetStoredValueRowCol(2, 2));
  EXPECT_EQ(40, grid->GetColWidth(2));
  CGXStyle s;
  grid->GetStyleRowCol(0, 2, s, gxCopy, gxRowColStyles);
  EXPECT_STREQ("col2", s.GetValue());
}

TEST_F(GridRowsTest, RollbackRecordsNothing) {
  Put(3, 1, "keep");
  grid->BeginTrans("t");
  ASSERT_TRUE(grid->RemoveRows(2, 4));
  // The count goes from 10 to 7 and then to 9. Rolling back has to reverse both steps, which
  // brings the removed "keep" back to row 3.
  ASSERT_TRUE(grid->InsertRows(1, 2));
  grid->Rollback();
  EXPECT_EQ(10u, grid->GetRowCount());
  EXPECT_STREQ("keep", grid->GetStoredValueRowCol(3, 1));
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  EXPECT_TRUE(grid->GetParam()->GetRedoList().IsEmpty());
}

TEST_F(GridRowsTest, CurrentCellFollowsInsertAndRemove) {
  grid->StoreCurrentCell(TRUE, 5, 2);
  // Inserting at the current row itself pushes that row down, from 5 to 7.
  grid->InsertRows(5, 2);
  DWORD r, c;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(7u, r);
  grid->InsertRows(9, 1);  // below the current cell
  grid->GetCurrentCell(r, c);
  EXPECT_EQ(7u, r);
  // Two rows go from above the current cell, so 7 becomes 5. The next removal, 4 to 6, takes row 5
  // itself and leaves no current cell.
  grid->RemoveRows(1, 2);
  grid->GetCurrentCell(r, c);
  EXPECT_EQ(5u, r);
  grid->RemoveRows(4, 6);
  EXPECT_FALSE(grid->GetCurrentCell(r, c));
}

TEST_F(GridRowsTest, SetRowCount) {
  EXPECT_TRUE(grid->SetRowCount(10));
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  EXPECT_TRUE(grid->SetRowCount(15));
  EXPECT_EQ(15u, grid->GetRowCount());
  EXPECT_TRUE(grid->SetRowCount(0));
  EXPECT_EQ(0u, grid->GetRowCount());
}

TEST_F(GridRowsTest, FailedStoreIsReportedAndRecordsNothing) {
  grid->SetReadOnly(TRUE);  // the lock-read-only flag is on by default
  // Emptied first so that the check at the end speaks only for the two refused calls.
  grid->GetParam()->EmptyUndoList();
  EXPECT_FALSE(grid->RemoveRows(2, 3));
  EXPECT_FALSE(grid->InsertRows(2, 3));
  EXPECT_EQ(10u, grid->GetRowCount());
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
}

TEST_F(GridRowsTest, EveryStoreStepMarksTheDocumentModified) {
  CTestDoc doc;
  grid->SetGridWnd(&grid->m_wnd, &doc, TRUE);
  // Inserts take a position and a count, removals a first and a last index, so each removal takes
  // out what its insert added.
  struct {
    const char* what;
    std::function<BOOL()> step;
  } cases[] = {{"insert rows", [&] { return grid->StoreInsertRows(2, 1); }},
               {"insert columns", [&] { return grid->StoreInsertCols(2, 1); }},
               {"remove rows", [&] { return grid->StoreRemoveRows(2, 2); }},
               {"remove columns", [&] { return grid->StoreRemoveCols(2, 2); }}};
  for (auto& c : cases) {
    // Cleared before each step, so no step can pass on the flag set by an earlier one.
    doc.SetModifiedFlag(FALSE);
    EXPECT_TRUE(c.step()) << c.what;
    EXPECT_TRUE(doc.IsModified()) << c.what;
  }
  // The document is a local of this test while the grid lives until TearDown, so the grid is
  // attached again without it.
  grid->SetGridWnd(&grid->m_wnd);
}

TEST_F(GridRowsTest, StoreStepShiftsSizesHiddenFlagsSelectionAndPools) {
  auto* pHide = new CTestHideCells;
  grid->EnableFeature(gxFeatureHideCells, pHide);
  CGXGridParam* p = grid->GetParam();
  grid->StoreRowHeight(6, 40);
  grid->HideRows(7, 7);
  p->m_SelRects.AddTail(CGXRange(5, 1, 8, 2));
  p->m_wMergeCellsMode = 1;
  p->m_pHorzMergeCellsPool = new CGXSpanCellPool;
  // The pool is indexed by row number; the entry at index 6 marks row 6.
  p->m_pHorzMergeCellsPool->m_apRows.SetSize(10);
  p->m_pHorzMergeCellsPool->m_apRows.SetAt(6, new CDWordArray);
  // Whatever sits at row 2 or below moves by 3: height 6 to 9, hidden row 7 to 10, selection 5-8
  // to 8-11, pool entry 6 to 9.
  grid->InsertRows(2, 3);
  EXPECT_EQ(40, grid->GetRowHeight(9));
  EXPECT_TRUE(grid->IsRowHidden(10));
  EXPECT_FALSE(grid->IsRowHidden(7));
  EXPECT_EQ(CGXRange(8, 1, 11, 2), *p->m_SelRects.GetHead());
  EXPECT_NE(nullptr, p->m_pHorzMergeCellsPool->m_apRows.GetAt(9));
  // Takes out exactly the three inserted rows, so each item returns to its old index and the pool
  // to 10 entries.
  grid->RemoveRows(2, 4);
  EXPECT_EQ(40, grid->GetRowHeight(6));
  EXPECT_TRUE(grid->IsRowHidden(7));
  EXPECT_NE(nullptr, p->m_pHorzMergeCellsPool->m_apRows.GetAt(6));
  EXPECT_EQ(10, p->m_pHorzMergeCellsPool->m_apRows.GetSize());
}

TEST_F(GridRowsTest, ChangedRowCountErasesBelowTheNewLastRow) {
  ::ShowWindow(grid->m_wnd.m_hWnd, SW_SHOWNA);
  ::UpdateWindow(grid->m_wnd.m_hWnd);
  // Changes only the stored count; the update call is then told the old count, 10.
  grid->GetParam()->GetData()->StoreRowCount(3);
  grid->UpdateChangedRowCount(10, GX_INVALIDATE, FALSE);
  RECT rc;
  ASSERT_TRUE(::GetUpdateRect(grid->m_wnd.m_hWnd, &rc, FALSE));
  // Row 0 is 22 pixels high and rows 1 to 3 are 19 each, so the invalid area starts at 79.
  EXPECT_EQ(22 + 3 * 19, rc.top);  // below row 3
  EXPECT_EQ(300, rc.bottom);
  ::ValidateRect(grid->m_wnd.m_hWnd, NULL);
  ::ShowWindow(grid->m_wnd.m_hWnd, SW_HIDE);
}

}  // namespace
