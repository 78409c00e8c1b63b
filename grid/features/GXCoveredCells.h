// GXCoveredCells.h - covered cells: blocks that the application joins into one cell.
//
// Design note
//   CGXGridCoveredCellsImp is the per-grid feature behind the core's covered-cell entry
//   points. The blocks are the parameter object's covered-cells list (cell ranges); its
//   covered-cell pool finds the block of a cell. A block's top-left cell (its origin) is
//   the cell that is drawn, edited and current; the other cells are drawn by it.
//   Invariants:
//   1. The list and the pool always agree: a block is written to both or to neither.
//   2. Covering fails (FALSE, nothing changed) when the origin lies inside another block,
//      when the same block exists, when a row or column is 2147483647 or more, or when the
//      grid is read-only (the parameter's read-only protection on and the grid or the
//      standard style read-only). Uncovering needs the block's origin.
//   3. A cover or uncover records the old block for undo (unless rolling back), marks the
//      union of old and new extent for floating and merged cells to evaluate again, and
//      moves the current cell out of a block's inner cells to its origin.
//   4. Before rows (columns) are removed: a block reaching into them from above is cut
//      to end above them, a block starting in them is uncovered, a block spanning all of
//      them is left for the core's removal to shorten.
#pragma once

#include "GXFeatures.h"

class CGXGridCoveredCellsImp : public CGXAbstractGridCoveredCellsImp {
public:
  BOOL SetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags,
                             int ctCmd) override;
  CGXRange* GetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) override;
  // Stores (bSet) or removes the block whose origin is (nTop, nLeft).
  BOOL SetCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                            BOOL bSet) override;
  void UpdateCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags,
                               BOOL bCreateHint) override;
  void WidenRangeByCoveredCells(CGXGridCore* pGrid, CGXRange& range) override;
  BOOL RemoveRowsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) override;
  BOOL RemoveColsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) override;

private:
  BOOL RemoveAdjust(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd);
};

void AFXAPI GXRegisterCoveredCells();
