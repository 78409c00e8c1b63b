// GXOldDrawing.h - the grid's older drawing path: backgrounds in large blocks first, then
// the cells one by one.
//
// Design note
//   CGXGridOldDrawingImp is the per-grid feature the core's block painting offers each pass
//   before its own cell loop. It takes the pass when the grid parameter asks for a
//   transparent background, and from then on for the life of the grid core
//   (CGXGridCore::m_bOldDrawingUsed), even when the parameter changes back.
//   Invariants:
//   1. With a transparent background nothing but the cells' own drawing paints: no
//      background, no area beyond the last row or column.
//   2. Otherwise the pass's rectangle is filled with the standard interior, the area right
//      of the grid's last column and below its last row with the "Background" colour (white
//      while printing), and every block of two or more adjacent cells with one interior
//      other than the standard one is filled once; its cells but the first then leave their
//      background to that fill.
//   3. Each row is drawn clipped to its band, except into a print preview's output or, with
//      the module's no-row-clipping setting, into any DC that has an output context.
#pragma once

#include "GXFeatures.h"

class CGXGridOldDrawingImp : public CGXAbstractGridOldDrawingImp {
public:
  BOOL DrawBlock(CGXGridCore* pGrid, CDC* pDC, CGXDrawState& ds) override;
  void DrawBackground(CGXGridCore* pGrid, CGXDrawState& ds) override;

private:
  static BOOL ClipsRows(CGXGridCore* pGrid, CDC* pDC);
  static CRect FillBeyondLastRowCol(CGXGridCore* pGrid, CGXDrawState& ds);
  static void FillInteriorBlocks(CGXGridCore* pGrid, CGXDrawState& ds);
};

void AFXAPI GXRegisterOldDrawing();
