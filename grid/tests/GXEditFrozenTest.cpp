// The in-place edit window of a cell that lies partly under the frozen rows or columns is
// clipped to the scrolling part of the grid, so it never paints over the frozen cells.
#include "GXInPlaceTestSupport.h"

namespace {

typedef InPlaceTest EditFrozenTest;

TEST_F(EditFrozenTest, TheEditWindowIsClippedUnderFrozenRowsAndColumns) {
  MakeGrid();
  m_pGrid->SetFrozenRows(2);
  m_pGrid->SetFrozenCols(1);
  m_pGrid->SetCoveredCellsRowCol(3, 2, 6, 4);
  m_pGrid->SetValueRange(CGXRange(3, 2, 3, 2), "covered");
  m_pGrid->SetTopRow(5);
  m_pGrid->SetLeftCol(3);
  Pump();
  const CRect rFrozen = m_pGrid->CalcRectFromRowCol(0, 0, 2, 1);
  struct Case {
    DWORD nRow, nCol;
    BOOL bUnderFrozen;  // a covered cell reaching under the frozen rows and columns
  } cases[] = {{3, 2, TRUE}, {8, 5, FALSE}, {3, 2, TRUE}};
  for (const Case& c : cases) {
    m_pGrid->SetCurrentCell(c.nRow, c.nCol, GX_UPDATENOW);
    Type("x");  // the first key makes the edit window active
    ASSERT_TRUE(Edit()->IsActive()) << c.nRow;
    HWND hEdit = Edit()->m_hWnd;
    CRect rWnd;
    ::GetWindowRect(hEdit, &rWnd);
    ::MapWindowPoints(NULL, m_pGrid->m_hWnd, (LPPOINT)&rWnd, 2);
    CRect rBox;
    const int nKind = ::GetWindowRgnBox(hEdit, &rBox);
    if (!c.bUnderFrozen) {
      EXPECT_EQ(nKind, ERROR) << c.nRow;  // a cell of the scrolling part: no clipping
    } else {
      // The painted part of the window stays inside the scrolling part.
      if (nKind != ERROR) rBox.OffsetRect(rWnd.left, rWnd.top);
      else rBox = rWnd;
      EXPECT_GE(rBox.top, rFrozen.bottom);
      EXPECT_GE(rBox.left, rFrozen.right);
      EXPECT_GT(rBox.Height(), 0);
    }
    Key(VK_ESCAPE);
  }
}

}  // namespace
