/*
 * Lays out, measures and draws cells whose text is only shown. GetCellRect and AddBorders apply
 * the text margin in opposite directions, drawing goes to the shared drawing object, and measuring
 * and floating go to optional grid features that are looked up at each call.
 */
#include "GXStatic.h"

#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXStatic, CGXControl)

const CGXControlClass CGXStatic::ctlCGXStatic = {"CGXStatic", &CGXControl::ctlCGXControl};

static int SystemFrameWidth() { return ::GetSystemMetrics(SM_CXFRAME); }
int (*CGXStatic::s_pfnGetFrameWidth)() = SystemFrameWidth;

CRect CGXStatic::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  // The alignment decides the right margin, so the cell's style is looked up when the caller
  // passes none.
  const CGXStyle& style = pStyle != NULL ? *pStyle : m_pGrid->LookupStyleRowCol(nRow, nCol);
  CRect r = CGXControl::GetCellRect(nRow, nCol, rectItem, &style);
  const int m = TextMargin(s_pfnGetFrameWidth());
  const BOOL bRight = style.GetIncludeHorizontalAlignment() && style.GetHorizontalAlignment() == DT_RIGHT;
  r.left += m;
  // A frame width of 8 gives m = 4: the left side loses 4 pixels and the right side 2, or 5 for
  // right-aligned text.
  r.right -= bRight ? m + 1 : m / 2;
  return r;
}

CSize CGXStatic::AddBorders(CSize size, const CGXStyle& style) {
  const int m = TextMargin(s_pfnGetFrameWidth());
  // Covers the widest case: with m = 4 it adds 9, the 4 and 5 of right-aligned text. Other
  // alignments use 6 and have 3 to spare.
  return m_pGrid->AddBorders(CSize(size.cx + 2 * m + 1, size.cy), style);
}

CSize CGXStatic::CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                          BOOL bHeight) {
  // The calc-size feature measures text cells; without it there is no size.
  auto* p = static_cast<CGXAbstractCalcSizeImp*>(m_pGrid->GetFeature(gxFeatureCalcSize));
  return p != NULL ? p->CalcSize(this, pDC, nRow, nCol, style, pStandardStyle, bHeight) : CSize(0, 0);
}

BOOL CGXStatic::CanFloatCell(DWORD nRow, DWORD nCol, const CGXStyle& style, BOOL bFloat) {
  // The floating-cells feature decides; without it cells do not float.
  auto* p = static_cast<CGXAbstractGridFloatCellsImp*>(m_pGrid->GetFeature(gxFeatureFloatCells));
  return p != NULL && p->CanFloatCellDefault(m_pGrid, this, nRow, nCol, style, bFloat);
}

void CGXStatic::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                     const CGXStyle* pStandardStyle) {
  GXGetDrawingAndFormatting()->DrawStaticCell(this, pDC, rect.left, rect.top, rect.right, rect.bottom, nRow, nCol,
                                              style, pStandardStyle);
}

static CGXControl* CreateStatic(CGXGridCore* pGrid, WORD nId) { return new CGXStatic(pGrid, nId); }

void AFXAPI GXRegisterStaticControl() { GXRegisterControlCreator(GX_IDS_CTRL_STATIC, CreateStatic); }
