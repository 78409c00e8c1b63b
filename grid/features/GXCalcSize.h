// GXCalcSize.h - the size a text cell's content needs.
//
// Design note
//   CGXCalcSizeImp is the per-grid feature behind CGXControl::CalcSize of the text cells
//   (static, edit, header and their kin): resize-to-fit and floating cells measure with it.
//   Invariants:
//   1. The text measured is the control's display text (the stored value when the grid
//      parameter's display option bit 2 is set); a text naming a bitmap of the bitmap pool
//      (except in edit windows) measures as the bitmap plus the cell's borders.
//   2. Wanted height: the text rectangle's width and the line height (font height plus
//      external leading) times the wrapped line count (at most 32) plus 1, or one line
//      plus 1 without wrapping. Wanted width: the widest wrapped line when all wrapped lines
//      fit the cell's height, else the widest line between line breaks.
//   3. An empty text measures as one of the font's widest characters, one line high.
//   4. The control adds its borders and margins to what was measured.
#pragma once

#include "GXFeatures.h"

class CGXCalcSizeImp : public CGXAbstractCalcSizeImp {
public:
  CSize CalcSize(CGXControl* pControl, CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style,
                 const CGXStyle* pStandardStyle, BOOL bHeight) override;
};

void AFXAPI GXRegisterCalcSize();
