// GXResizeToFit.h - row heights and column widths set to what the cells' contents need.
//
// Design note
//   CGXGridResizeToFitImp is the per-grid feature behind the core's ResizeRowHeightsToFit
//   and ResizeColWidthsToFit. Each cell is measured by its control's size calculation (the
//   calc-size feature) with its composed style; merged and floating spans of the range are
//   evaluated first. The whole operation is one undo transaction under a long operation
//   that the user can cancel.
//   Invariants:
//   1. Update flag 8: a row (column) only grows, never shrinks.
//   2. A span counts only with the include-spans switch, only at its left column and last
//      row (top row and last column for widths), only when it lies wholly in the range, and
//      adds only what exceeds its other rows' (columns') sizes.
//   3. No row becomes taller than the visible area below the frozen rows (a frozen row
//      than the area below the rows above it); widths alike while the core limits column
//      widths.
//   4. A cancel rolls every size already changed back and answers FALSE.
//   5. Styles are composed per cell and handed back at once: measuring a large range keeps
//      no style per cell.
#pragma once

#include "GXFeatures.h"

class CGXGridResizeToFitImp : public CGXAbstractGridResizeToFitImp {
public:
  BOOL ResizeRowHeightsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) override;
  BOOL ResizeColWidthsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) override;

private:
  BOOL Resize(CGXGridCore* pGrid, BOOL bRows, CGXRange range, BOOL bSpans, UINT nFlags);
};

void AFXAPI GXRegisterResizeToFit();
