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
#pragma once

#include "GXFeatures.h"

class CGXGridExcelLikeFillImp : public CGXAbstractGridExcelLikeFillImp {
public:
  BOOL FillRange(CGXGridCore* pGrid, const CGXRange& source, const CGXRange& target) override;
  void SelectFilledRange(CGXGridCore* pGrid, const CGXRange& range) override;

protected:
  // Copies one cell as the fill mode word says.
  void CopyCell(CGXGridCore* pGrid, DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CGXStyle* pScratch);
  BOOL ClearPart(CGXGridCore* pGrid, const CGXRange& range);
};

// Registers the feature's creator for the fill slot.
void AFXAPI GXRegisterExcelLikeFill();
