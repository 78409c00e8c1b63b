// GXSpannedCells.h - drawing covered, merged and floating spans as one cell each.
//
// Design note
//   CGXDrawSpannedCellsImp is the per-grid feature the core's block painting asks for each
//   matrix cell: PrepareCellDraw marks every visible cell of the span that holds the cell
//   (the covered block, else the merged span, else the floated span) and gives them the
//   span's origin style; DrawCell draws the span once, from the first of its matrix cells.
//   Before painting, RecalcSpannedCellsInView evaluates merged and then floating spans of
//   the four panes (frozen corner, frozen rows, frozen columns, scrolled area), so that a
//   merged cell is never taken for a floodable one.
//   Invariants:
//   1. A span is drawn once per pane it reaches, each time into the rectangle the whole
//      span would have in that pane, clipped to the visible part: the text stays where it
//      would be if the span were wholly visible.
//   2. Inside a span no grid line and no border is drawn; its edges carry the origin
//      style's borders, or the grid line where the style has none.
//   3. A covered block's other cells are never drawn by themselves; neither are a merged or
//      floated span's, unless the current cell's control is active there.
//   4. Cells of a span cut by the last drawn column (row) that lack a right (bottom) border
//      carry GX_CF_SPANCUTRIGHT (GX_CF_SPANCUTBOTTOM).
#pragma once

#include "GXFeatures.h"

// What the merged-cells and floating-cells features offer the span evaluation.
class CGXSpanEvaluator {
public:
  virtual ~CGXSpanEvaluator() {}
  // Evaluates the spans of a range; the changed range (may be null) grows by every span
  // that changed. TRUE when any did.
  virtual BOOL EvalSpans(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                         BOOL bUseLookup) = 0;
};

class CGXDrawSpannedCellsImp : public CGXAbstractDrawSpannedCellsImp {
public:
  BOOL PrepareCellDraw(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) override;
  BOOL DrawCell(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) override;
  // b1 keeps the update lock, b3 looks styles up instead of composing them; b2 is unused.
  BOOL RecalcSpannedCellsInView(CGXGridCore* pGrid, const CGXRange* pRange, DWORD nFrozenRows, DWORD nFrozenCols,
                                DWORD nTopRow, DWORD nLeftCol, DWORD nLastRow, DWORD nLastCol, BOOL b1, BOOL b2,
                                BOOL b3) override;
};

void AFXAPI GXRegisterDrawSpannedCells();

// Registers every feature of spans, hidden cells, sizes and formats that this folder
// builds (covered, merged and floating cells, their drawing, the size calculation, hidden
// rows and columns, resize to fit, the pool services, number formatting, date-time and the
// older drawing path),
// for a program's start-up.
void AFXAPI GXRegisterSpanAndFormatFeatures();
