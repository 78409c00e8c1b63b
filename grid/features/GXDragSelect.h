// GXDragSelect.h - dragging selected whole rows or columns by their headers.
//
// Design note
//   CGXGridUserDragSelectRangeImp starts when a header of a wholly selected row (column) is
//   pressed without Ctrl or Shift while the table is not selected and the parameter lets the
//   user move rows (columns); it follows the drop position while the button is held, showing
//   a drop line window between the rows (columns) where the block would land and the drag
//   cursor (20194), or the refused cursor (20208) where the grid's hook refuses, and moves
//   the block with CGXGridCore::MoveRows (MoveCols) on release. The object belongs to one
//   grid and keeps the drag's state.
//   States: idle -> dragging (press accepted, CGXGridCore::CanDragSelectedRows/Cols agreed)
//   -> idle at the release, at a refused start (the grid gets WM_CANCELMODE) or at a cancel.
//   Invariants:
//   1. A block dropped on itself or directly after itself does not move.
//   2. A block dropped after itself lands so that it ends just before the drop position
//      (destination = position + first - last - 1); before itself at the position.
//   3. Leaving the dragging state always destroys the drop line and gives the grid its own
//      cursor back.
#pragma once

#include <memory>

#include "GXDragLineWnd.h"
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
  // The core's span-evaluation switches as they were when the drag began (it turns them off).
  BOOL m_bOldNoFloat = FALSE, m_bOldNoMerge = FALSE;
  std::unique_ptr<CGXDragLineWnd> m_pDropLine;  // while a drop position is shown

protected:
  void ShowDropLine(CGXGridCore* pGrid);
  void EndDrag(CGXGridCore* pGrid);
  // The drop position under the pointer: the row (column), or the count + 1 beyond the last.
  DWORD DropPosition(CGXGridCore* pGrid, CPoint pt);
};

// Registers the feature's creator for the drag-select slot.
void AFXAPI GXRegisterUserDragSelectRange();
