// The in-place edit window of a cell that lies partly under the frozen rows or columns is
// clipped to the scrolling part of the grid, so it never paints over the frozen cells; it is
// clipped again when it grows (auto-size) and moved when the text changes the cell's
// floating span.
#include "GXCalcSize.h"
#include "GXCoveredCells.h"
#include "GXFloatCells.h"
#include "GXInPlaceTestSupport.h"
#include "GXMergeCells.h"
#include "GXSpannedCells.h"

namespace {

class EditFrozenTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterCoveredCells();
    GXRegisterFloatCells();
    GXRegisterDrawSpannedCells();
    GXRegisterCalcSize();
    GXRegisterMergeCells();
  }
  // A grid with 2 frozen rows and 1 frozen column, scrolled to row 5 and column 3, and a
  // covered block reaching under both frozen parts (by default (3,2)-(6,4), cut off above
  // and on the left by the scrolled-out rows and columns).
  void MakeFrozenGrid(const CGXRange& block = CGXRange(3, 2, 6, 4)) {
    MakeGrid();
    m_pGrid->EnableCoveredCells();
    m_pGrid->SetFrozenRows(2);
    m_pGrid->SetFrozenCols(1);
    ASSERT_TRUE(m_pGrid->SetCoveredCellsRowCol(block.top, block.left, block.bottom, block.right));
    m_pGrid->SetValueRange(CGXRange(block.top, block.left, block.top, block.left), "covered");
    m_pGrid->SetTopRow(5);
    m_pGrid->SetLeftCol(3);
    Pump();
  }
  // The edit window's rectangle in grid client coordinates and the part of it that paints.
  void EditRects(CRect& rWnd, CRect& rShown, int& nKind) {
    HWND hEdit = Edit()->m_hWnd;
    ::GetWindowRect(hEdit, &rWnd);
    ::MapWindowPoints(NULL, m_pGrid->m_hWnd, (LPPOINT)&rWnd, 2);
    nKind = ::GetWindowRgnBox(hEdit, &rShown);
    if (nKind != ERROR) rShown.OffsetRect(rWnd.left, rWnd.top);
    else rShown = rWnd;
  }
  // Makes (nRow, nCol) current where it is, without scrolling, and activates its editor as
  // the first key would.
  void ActivateInPlace(DWORD nRow, DWORD nCol) {
    m_pGrid->SetCurrentCell(nRow, nCol, GX_UPDATENOW);
    Edit()->SetActive(TRUE);
    Edit()->Refresh();
    ::UpdateWindow(m_pGrid->m_hWnd);
    Pump();
  }
};

TEST_F(EditFrozenTest, TheEditWindowIsShownAndClippedUnderFrozenRowsAndColumns) {
  MakeFrozenGrid();
  const CRect rFrozen = m_pGrid->CalcRectFromRowCol(0, 0, 2, 1);
  struct Case {
    DWORD nRow, nCol;
    int nHow;           // 0 activated in place, 1 by a typed key (which may scroll), 2 in place
                        // before the grid scrolls the block under the frozen parts
    BOOL bUnderFrozen;  // the cell reaches under the frozen rows and columns
  } cases[] = {{3, 2, 0, TRUE}, {5, 3, 0, TRUE}, {8, 5, 1, FALSE}, {3, 2, 1, TRUE}, {4, 3, 2, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.nRow << "," << c.nCol << " activation " << c.nHow);
    m_pGrid->SetTopRow(c.nHow == 2 ? 3 : 5);
    m_pGrid->SetLeftCol(c.nHow == 2 ? 2 : 3);
    Pump();
    if (c.nHow == 1) {
      m_pGrid->SetCurrentCell(c.nRow, c.nCol, GX_UPDATENOW);
      Type("x");
    } else {
      ActivateInPlace(c.nRow, c.nCol);
    }
    if (c.nHow == 2) {
      m_pGrid->SetTopRow(5);
      m_pGrid->SetLeftCol(3);
      ::UpdateWindow(m_pGrid->m_hWnd);
      Pump();
    }
    ASSERT_TRUE(Edit()->IsActive());
    EXPECT_TRUE(::IsWindowVisible(Edit()->m_hWnd));
    CRect rWnd, rShown;
    int nKind = ERROR;
    EditRects(rWnd, rShown, nKind);
    const BOOL bCut = m_pGrid->GetTopRow() > 3 || m_pGrid->GetLeftCol() > 2;
    if (!c.bUnderFrozen || !bCut) {
      EXPECT_EQ(nKind, ERROR);  // wholly in the scrolling part: no clipping
    } else {
      EXPECT_NE(nKind, ERROR);
      EXPECT_GE(rShown.top, rFrozen.bottom);
      EXPECT_GE(rShown.left, rFrozen.right);
      // What shows is the block's part in the scrolling area, not an empty region.
      const CRect rBlock = m_pGrid->CalcRectFromRowCol(m_pGrid->GetTopRow(), m_pGrid->GetLeftCol(), 6, 4);
      EXPECT_GT(rShown.Height(), 0);
      EXPECT_GT(rShown.Width(), 0);
      EXPECT_LE(rShown.top, rBlock.top + 4);
      EXPECT_LE(rShown.left, rBlock.left + 4);
    }
    Key(VK_ESCAPE);
  }
}

// Blocks that begin inside the frozen rows or columns are drawn in several panes; the editor
// shows over the block's visible part in the scrolling pane and never above or left of the
// panes the block starts in.
TEST_F(EditFrozenTest, BlocksStartingInFrozenPanesKeepTheirEditorShown) {
  const CGXRange blocks[] = {CGXRange(2, 1, 6, 4), CGXRange(1, 2, 6, 4), CGXRange(3, 1, 6, 4)};
  for (const CGXRange& b : blocks) {
    SCOPED_TRACE(testing::Message() << "block " << b.top << "," << b.left << "-" << b.bottom << "," << b.right);
    MakeFrozenGrid(b);
    ActivateInPlace(b.top, b.left);
    ASSERT_TRUE(Edit()->IsActive());
    EXPECT_TRUE(::IsWindowVisible(Edit()->m_hWnd));
    CRect rWnd, rShown;
    int nKind = ERROR;
    EditRects(rWnd, rShown, nKind);
    // The painted part is the block's visible cells (less the cell margins), never the
    // headers or the neighbours beside and below.
    const CRect rCells = m_pGrid->CalcRectFromRowCol(b.top, b.left, b.bottom, b.right);
    EXPECT_TRUE(rShown.left >= rCells.left && rShown.top >= rCells.top && rShown.right <= rCells.right &&
                rShown.bottom <= rCells.bottom);
    EXPECT_LE(rShown.left, rCells.left + 4);
    EXPECT_LE(rShown.top, rCells.top + 4);
    EXPECT_GE(rShown.right, rCells.right - 4);
    EXPECT_GE(rShown.bottom, rCells.bottom - 4);
    Key(VK_ESCAPE);
    TearDown();
    SetUp();
  }
}

// A merged run of equal cells: the current cell inside it (not the run's first cell) is
// edited as its own cell, and the editor shows over that cell only; the first cell's editor
// lies over the whole run.
TEST_F(EditFrozenTest, AnActiveCellInsideAMergedRunShowsItsEditorOverItself) {
  MakeGrid();
  m_pGrid->EnableMergeCells();
  dynamic_cast<CGXGridMergeCellsImp*>(m_pGrid->GetFeature(gxFeatureMergeCells))->SetMergeCellsMode(m_pGrid, 1, FALSE);
  m_pGrid->SetStyleRange(CGXRange(4, 2, 4, 4), CGXStyle().SetValue("same").SetMergeCell(1));
  Pump();
  CGXRange run;
  ASSERT_NE(m_pGrid->GetMergeCellsRange(4, 3, run, -1), (CGXRange*)NULL);
  ASSERT_EQ(run.left, 2u);
  for (DWORD nCol : {3u, 4u, 2u}) {
    SCOPED_TRACE(nCol);
    ActivateInPlace(4, nCol);
    ASSERT_TRUE(Edit()->IsActive());
    EXPECT_TRUE(::IsWindowVisible(Edit()->m_hWnd));
    CRect rWnd, rShown;
    int nKind = ERROR;
    EditRects(rWnd, rShown, nKind);
    const CRect rCell = nCol == run.left ? m_pGrid->CalcRectFromRowCol(4, run.left, 4, run.right)
                                         : m_pGrid->CalcRectFromRowCol(4, nCol);
    EXPECT_GE(rShown.left, rCell.left);
    EXPECT_LE(rShown.right, rCell.right + 1);
    EXPECT_GT(rShown.Width(), rCell.Width() / 2);
    Key(VK_ESCAPE);
  }
}

// A block beginning in the frozen corner, rows 3 and 4 scrolled out: typing grows its rows
// (auto-size), and the editor is clipped again to the block's grown visible cells.
TEST_F(EditFrozenTest, AGrowingEditWindowIsClippedAgain) {
  const CGXRange block(2, 1, 6, 4);
  MakeFrozenGrid(block);
  auto* pFit = new CTestResizeToFit;
  m_pGrid->EnableFeature(gxFeatureResizeToFit, pFit);
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetWrapText(TRUE).SetAutoSize(TRUE));
  m_pGrid->SetCurrentCell(2, 1, GX_UPDATENOW);
  CRect rWnd0, rShown0;
  int nKind = ERROR;
  Type("g");
  ASSERT_TRUE(Edit()->IsActive());
  ASSERT_EQ(m_pGrid->GetTopRow(), 5u);  // the origin is in view: typing scrolled nothing
  const int nFits = pFit->nRowFits;
  ASSERT_GE(nFits, 1);
  const CRect rCells = m_pGrid->CalcRectFromRowCol(block.top, block.left, block.bottom, block.right);
  EditRects(rWnd0, rShown0, nKind);
  ASSERT_NE(nKind, ERROR);
  EXPECT_GE(rShown0.bottom, rCells.bottom - 4);
  EXPECT_LE(rShown0.bottom, rCells.bottom);
  // The test's fitting makes the block's rows higher once more at the next change.
  pFit->nHeight = 80;
  Type("r");
  ASSERT_GT(pFit->nRowFits, nFits);
  const CRect rGrown = m_pGrid->CalcRectFromRowCol(block.top, block.left, block.bottom, block.right);
  ASSERT_GT(rGrown.Height(), rCells.Height());
  CRect rWnd, rShown;
  EditRects(rWnd, rShown, nKind);
  EXPECT_TRUE(::IsWindowVisible(Edit()->m_hWnd));
  EXPECT_GT(rWnd.Height(), rWnd0.Height());
  ASSERT_NE(nKind, ERROR);
  EXPECT_GE(rShown.bottom, rGrown.bottom - 4);
  EXPECT_LE(rShown.bottom, rGrown.bottom);
  EXPECT_LE(rShown.top, rGrown.top + 4);
  EXPECT_GE(rShown.top, rGrown.top);
}

TEST_F(EditFrozenTest, TypingThatChangesTheFloatingSpanMovesTheWindowOverIt) {
  MakeGrid();
  m_pGrid->EnableFloatCells();
  dynamic_cast<CGXGridFloatCellsImp*>(m_pGrid->GetFeature(gxFeatureFloatCells))->SetFloatCellsMode(m_pGrid, 1, FALSE);
  m_pGrid->SetFrozenCols(1);
  m_pGrid->SetStyleRange(CGXRange(4, 2, 4, 6), CGXStyle().SetFloatCell(TRUE).SetFloodCell(TRUE));
  m_pGrid->SetValueRange(CGXRange(4, 2, 4, 2), "ab");
  const int nColWidth = m_pGrid->GetColWidth(2);
  ActivateInPlace(4, 2);
  ASSERT_TRUE(Edit()->IsActive());
  CRect rWnd0, rShown0;
  int nKind = ERROR;
  EditRects(rWnd0, rShown0, nKind);
  EXPECT_LE(rWnd0.Width(), nColWidth);
  // Enough characters to flood two more columns, typed one at a time; the window follows the
  // span while the character is handled, before any later paint.
  const int nChars = 2 * nColWidth / 8 + 4;
  for (int i = 0; i < nChars; ++i) ::SendMessageA(Edit()->m_hWnd, WM_CHAR, 'w', 1);
  CGXRange span;
  ASSERT_NE(m_pGrid->GetFloatCellsRange(4, 2, span), (CGXRange*)NULL);
  EXPECT_GE(span.right, 4u);
  CRect rWnd;
  EditRects(rWnd, rShown0, nKind);
  EXPECT_TRUE(::IsWindowVisible(Edit()->m_hWnd));
  const CRect rSpan = m_pGrid->CalcRectFromRowCol(4, span.left, 4, span.right);
  EXPECT_GT(rWnd.Width(), nColWidth);
  EXPECT_GE(rWnd.right, rSpan.right - 4);
  EXPECT_EQ(nKind, ERROR);  // wholly in view: no clipping region left
  Pump();
  CRect rAfterPaint;
  EditRects(rAfterPaint, rShown0, nKind);
  EXPECT_EQ(rAfterPaint, rWnd);
  // Cancelling gives the stored text's span back.
  Key(VK_ESCAPE);
  EXPECT_EQ(m_pGrid->GetFloatCellsRange(4, 2, span), (CGXRange*)NULL);
}

}  // namespace
