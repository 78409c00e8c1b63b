// GXDragSelect.h - dragging selected whole rows or columns by their headers.
//
// Design note
//   CGXGridUserDragSelectRangeImp starts when a header of a wholly selected row (column) is
//   pressed without Ctrl or Shift, follows the drop position while the button is held and
//   moves the block with CGXGridCore::MoveRows (MoveCols) on release. The object belongs to
//   one grid and keeps the drag's state.
//   Invariants:
//   1. A block dropped on itself or directly after itself does not move.
//   2. A block dropped after itself lands so that it ends just before the drop position
//      (destination = position + first - last - 1); before itself at the position.
#pragma once

#include "GXFeatures.h"

class CGXGridUserDragSelectRangeImp : public CGXAbstractGridUserDragSelectRangeImp {
public:
  BOOL StartDragSelection(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) override;
  BOOL MoveDragSelection(CGXGridCore* pGrid, UINT, UINT, DWORD nRow, DWORD nCol) override;
  BOOL DropDragSelection(CGXGridCore* pGrid, UINT, UINT, DWORD nRow, DWORD nCol) override;
  void CancelDragSelection(CGXGridCore* pGrid) override;
  BOOL OnLButtonDown(CGXGridCore* pGrid, CPoint pt, UINT nFlags, int nHit, DWORD& nRow, DWORD& nCol) override;
  BOOL OnMouseMove(CGXGridCore* pGrid, CPoint pt, UINT nFlags) override;
  BOOL OnLButtonUp(CGXGridCore* pGrid, CPoint pt, UINT nFlags) override;

  int m_nMode = 0;  // 0 none, 1 columns, 2 rows
  DWORD m_nDropRow = 1, m_nDropCol = 1;
  CGXRange m_block;

protected:
  // The drop position under the pointer: the row (column), or the count + 1 beyond the last.
  DWORD DropPosition(CGXGridCore* pGrid, CPoint pt);
};

// Registers the feature's creator for the drag-select slot.
void AFXAPI GXRegisterUserDragSelectRange();
