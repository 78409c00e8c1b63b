// GXOptimizedUpdate.h - redrawing after rows or columns were inserted, removed or resized by
// scrolling the window contents, and marking the headers of the current cell.
//
// Design note
//   CGXGridOptimizedUpdateImp is the per-grid feature behind the core's UpdateInsertRows,
//   UpdateRemoveRows, UpdateChangedRowHeights and their column forms. Instead of redrawing
//   the whole grid it moves what is still valid (ScrollWindowEx inside the grid rectangle)
//   and invalidates only the uncovered strips, the changed rows and the numbered headers
//   whose numbers changed. Flags: 1 plain invalidation, 2 and 4 allow scrolling, 2 paints at
//   once.
//   CGXGridMarkEditHeaderImp draws the row and column headers of the current cell marked
//   (the grid properties' m_bMarkRowHeader / m_bMarkColHeader), and the header of a row or
//   column being resized.
//   Invariants:
//   1. After any update the window shows the same pixels as a full redraw would.
//   2. Merge-cell or floating-cell mode, a frozen first row (column) and covered cells in the
//      changed area make the update a full redraw.
//   3. Changes wholly above the top row (left of the left column) move the top row (left
//      column) with them and repaint nothing but numbered headers.
#pragma once

#include "GXFeatures.h"

class CGXGridOptimizedUpdateImp : public CGXAbstractGridOptimizedUpdateImp {
public:
  void UpdateInsertRows(CGXGridCore* pGrid, DWORD& nRow, DWORD& nCount, UINT& flags) override;
  void UpdateInsertCols(CGXGridCore* pGrid, DWORD& nCol, DWORD& nCount, UINT& flags) override;
  void UpdateRemoveRows(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldHeights, UINT& flags) override;
  void UpdateRemoveCols(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldWidths, UINT& flags) override;
  void UpdateChangedRowHeights(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldHeights, UINT& flags) override;
  void UpdateChangedColWidths(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldWidths, UINT& flags) override;

private:
  void Insert(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nCount, UINT flags);
  void Remove(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, const int* anOld, UINT flags);
  void Resize(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, const int* anOld, UINT flags);
};

class CGXGridMarkEditHeaderImp : public CGXAbstractGridMarkEditHeaderImp {
public:
  // Invalidates the headers of (nRow, nCol): nKind 0 both, 1 the column header, 2 the row one.
  void MarkEditHeader(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, UINT flags) override;
  BOOL IsHeaderMarked(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) override;
};

void AFXAPI GXRegisterOptimizedUpdate();
