// GXStatic.h - the cell control for text that is shown and not edited in place.
//
// Design note
//   CGXStatic adds no data to the control base; it draws the display text of a cell with
//   the style's font, colours, alignment, word wrap and ellipsis inside a text margin, or
//   the pool bitmap its text names. It never activates, so the current cell shows the
//   current-cell frame over the text.
//   Text margin: m = SM_CXFRAME / 2 when that is above 2, else 2; the text rectangle is the
//   inner rectangle moved in by m on the left and by m / 2 on the right (m + 1 for
//   right-aligned text). The margins cost 2m + 1 in a size computation.
#pragma once

#include "GXControl.h"

class CGXStatic : public CGXControl {
  DECLARE_DYNAMIC(CGXStatic)
public:
  static const CGXControlClass ctlCGXStatic;

  CGXStatic(CGXGridCore* pGrid, WORD nId = GX_IDS_CTRL_STATIC) : CGXControl(pGrid, nId) {}

  const CGXControlClass* GetControlClass() const override { return &ctlCGXStatic; }
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  BOOL CanFloatCell(DWORD nRow, DWORD nCol, const CGXStyle& style, BOOL bFloat) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;

  // The text margin for a frame width (SM_CXFRAME).
  static int TextMargin(int cxFrame) { return cxFrame / 2 > 2 ? cxFrame / 2 : 2; }
  // The frame width the margin is computed from; tests replace it.
  static int (*s_pfnGetFrameWidth)();
};

// Registers the static control's creator with the control factory.
void AFXAPI GXRegisterStaticControl();
