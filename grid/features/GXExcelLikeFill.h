// GXExcelLikeFill.h - filling by the fill handle.
//
// Design note
//   CGXGridExcelLikeFillImp repeats a selected block into the area its fill handle was
//   stretched over, or clears the part of the block the handle was dragged back across. The
//   grid parameter's fill mode word decides what is copied: 1 values (through the target
//   cell's control), 2 whole composed styles; 0 means no fill handle.
//   Invariants:
//   1. A target below (above) the block takes the block's rows in turn from its top row (the
//      rows just above the block first take its top row); right and left likewise by columns.
//   2. A target with fewer rows (columns) than the block clears the block's rows (columns)
//      beyond it.
//   3. One fill is one undo step.
//   4. A drag starts only from a block of cells in the scrolling part (not whole rows, whole
//      columns or the table); the dotted feedback drawn is always erased before the fill.
#pragma once

#include "GXFeatures.h"

class CGXGridExcelLikeFillImp : public CGXAbstractGridExcelLikeFillImp {
public:
  BOOL FillRange(CGXGridCore* pGrid, const CGXRange& source, const CGXRange& target) override;
  void SelectFilledRange(CGXGridCore* pGrid, const CGXRange& range) override;
  // The fill drag: a press on the handle starts it, moves show the target as a dotted
  // feedback, the release fills.
  BOOL OnLButtonDown(CGXGridCore* pGrid, CPoint point, UINT nFlags, DWORD nRow, DWORD nCol) override;
  BOOL OnMouseMove(CGXGridCore* pGrid, CPoint point, UINT nFlags, DWORD nRow, DWORD nCol) override;
  BOOL OnLButtonUp(CGXGridCore* pGrid, CPoint point, UINT nFlags) override;
  virtual void DrawFillFeedback(CGXGridCore* pGrid, const CGXRange& target, BOOL bErase, BOOL bDraw);
  void EraseOutline(CGXGridCore* pGrid) override { DrawFillFeedback(pGrid, m_target, TRUE, FALSE); }

  // The drag's state (this object belongs to one grid).
  CGXRange m_source;
  CRect m_rectFeedback = CRect(0, 0, 0, 0);
  CGXRange m_target = CGXRange(0, 0, 0, 0);

protected:
  // Copies one cell as the fill mode word says.
  void CopyCell(CGXGridCore* pGrid, DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CGXStyle* pScratch);
  BOOL ClearPart(CGXGridCore* pGrid, const CGXRange& range);
};

// Registers the feature's creator for the fill slot.
void AFXAPI GXRegisterExcelLikeFill();
