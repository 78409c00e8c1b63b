/*
 * Paints one pass of grid cells on top of a few large background fills. DrawBlock decides whether
 * to take the pass, has the wide areas filled, then draws the cells row by row, the borders, the
 * current cell's frame and the inverted selection. The steps share one CGXDrawState, whose arrays
 * give the place and size of the drawn rows and columns. The block filling also clears background
 * flags in that state, so it has to run before the cell loop. Each later step may paint over an
 * earlier one, which fixes their order.
 */
#include "GXOldDrawing.h"

#include <afxext.h>

#include <algorithm>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXDrawState.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"

BOOL CGXGridOldDrawingImp::DrawBlock(CGXGridCore* pGrid, CDC* pDC, CGXDrawState& ds) {
  CGXGridParam* pParam = pGrid->GetParam();
  // FALSE leaves the pass undrawn and the state untouched, so the caller can still draw it another
  // way; TRUE means the whole pass was painted here.
  if (pParam == NULL || (!pParam->m_bTransparentBackground && !pGrid->m_bOldDrawingUsed)) return FALSE;
  pGrid->m_bOldDrawingUsed = TRUE;
  const BOOL bClip = ClipsRows(pGrid, pDC);
  DrawBackground(pGrid, ds);
  const int nLeft = ds.cols > 0 ? ds.anLefts[0] : ds.x0;
  const int nRight = ds.cols > 0 ? ds.anLefts[ds.cols - 1] + ds.anWidths[ds.cols - 1] : ds.x0;
  for (int i = 0; i < ds.rows; ++i) {
    // The clip is set on a saved DC state and dropped after the row; without the restore the row
    // bands would intersect and the second row would already have an empty clip.
    const int nSaved = bClip ? pDC->SaveDC() : 0;
    if (bClip) pDC->IntersectClipRect(nLeft, ds.anTops[i], nRight, ds.anTops[i] + ds.anHeights[i]);
    for (int j = 0; j < ds.cols; ++j) pGrid->DrawCell(ds, i, j);
    if (bClip) pDC->RestoreDC(nSaved);
  }
  // Borders wait until all rows are drawn and the row clips are gone, so no later cell can cover
  // them and they are not cut at a row's band.
  for (int j = 0; j < ds.cols; ++j) pGrid->DrawColBorders(ds, j);
  for (int i = 0; i < ds.rows; ++i) pGrid->DrawRowBorders(ds, i);
  if (ds.pCurrentCellControl != NULL && !ds.rectCurrentCell.IsRectEmpty() && !ds.bFrameDrawn) {
    ds.pCurrentCellControl->DrawCurrentCellFrame(pDC, ds.rectCurrentCell);
    ds.bFrameDrawn = TRUE;
  }
  if (ds.bDrawSelection) pGrid->DrawInvertCells(ds);
  return TRUE;
}

// A preview draws through its own scaling; row clips there would be set in the wrong units.
BOOL CGXGridOldDrawingImp::ClipsRows(CGXGridCore*, CDC* pDC) {
  // Without an output context neither exception applies, and the rows are clipped.
  const BOOL bOutput = pDC->m_hDC != NULL;
  if (bOutput && pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC))) return FALSE;
  return !(bOutput && GXGetAppData()->m_bNoRowClipping);
}

void CGXGridOldDrawingImp::DrawBackground(CGXGridCore* pGrid, CGXDrawState& ds) {
  CGXGridParam* pParam = pGrid->GetParam();
  // An empty pass has to leave here, because the next steps read the first and last entries of the
  // position arrays.
  if (pParam == NULL || pParam->m_bTransparentBackground || ds.rows == 0 || ds.cols == 0) return;
  // On screen a hollow standard interior shows as plain white.
  CGXBrush brush = pGrid->GetStandardStyle().GetInterior();
  if (!pGrid->IsPrinting() && brush.GetStyle() == GX_BRUSH_HOLLOW) brush = CGXBrush(GX_BRUSH_SOLID, RGB(255, 255, 255), 0);
  // The standard interior goes down before the blocks, which are painted over it.
  const CRect rect = FillBeyondLastRowCol(pGrid, ds);
  if (!rect.IsRectEmpty()) pGrid->FillRectWithBrush(ds.pDC, rect, brush);
  FillInteriorBlocks(pGrid, ds);
}

// Fills right of the grid's last column and below its last row when the pass reaches them;
// returns the pass's rectangle without those areas.
CRect CGXGridOldDrawingImp::FillBeyondLastRowCol(CGXGridCore* pGrid, CGXDrawState& ds) {
  CRect rect(ds.anLefts[0], ds.anTops[0], ds.anLefts[ds.cols - 1] + ds.anWidths[ds.cols - 1],
             ds.anTops[ds.rows - 1] + ds.anHeights[ds.rows - 1]);
  // Printing leaves with the full rectangle, before any fill or grid line beyond the grid.
  if (pGrid->IsPrinting()) return rect;
  CGXProperties* pProp = pGrid->GetParam()->GetProperties();
  const COLORREF crBack = pGrid->GetPropertyColor(4);
  // The entry one past the drawn columns is read, so anCols needs cols + 1 entries; 0 there says
  // that no column follows. The rows below use the same rule.
  if (ds.anCols[ds.cols] == 0) {
    CRect r = pGrid->CalcColumnRect(pGrid->GetColCount());
    if (r.Width() > 0) GXFillSolidRect(ds.pDC, r, crBack);
    if (pProp != NULL && pProp->GetDisplayVertLines()) pGrid->DrawGridLineAt(ds.pDC, 1, (int)ds.nLastCol + 1, 0);
    if (r.Width() > 0) rect.right = std::min(rect.right, r.left);
  }
  if (ds.anRows[ds.rows] == 0) {
    CRect r = pGrid->CalcRowRect(pGrid->GetRowCount());
    if (r.Height() > 0) GXFillSolidRect(ds.pDC, r, crBack);
    if (pProp != NULL && pProp->GetDisplayHorzLines()) pGrid->DrawGridLineAt(ds.pDC, 2, (int)ds.nLastRow + 1, 0);
    if (r.Height() > 0) rect.bottom = std::min(rect.bottom, r.top);
  }
  return rect;
}

// Joins marked cells with one interior into blocks, row part first, then following rows
// while the same columns all match; each block of two or more cells is filled once.
void CGXGridOldDrawingImp::FillInteriorBlocks(CGXGridCore* pGrid, CGXDrawState& ds) {
  auto joins = [&](int i, int j, const CGXBrush& br) {
    const WORD f = ds.Flags(i, j);
    // A cell without a style joins a block of any interior, but it cannot start one.
    if (!(f & GX_CF_BACKGROUND) || (f & GX_CF_SPANNED)) return false;
    return ds.Style(i, j) == NULL || ds.Style(i, j)->GetInterior() == br;
  };
  for (int i = 0; i < ds.rows; ++i)
    for (int j = 0; j < ds.cols; ++j) {
      const WORD f = ds.Flags(i, j);
      if (!(f & GX_CF_BACKGROUND) || (f & GX_CF_SPANNED) || ds.Style(i, j) == NULL) continue;
      const CGXBrush br = ds.Style(i, j)->GetInterior();
      int j1 = j + 1;
      while (j1 < ds.cols && joins(i, j1, br)) ++j1;
      int i1 = i + 1;
      // A row joins only as a whole. With one interior in columns 2..4 of rows 0 and 1 but only in
      // 2..3 of row 2, the block is rows 0..1 by columns 2..4: one fill, five flags cleared. Row 2
      // then starts a block of its own.
      for (; i1 < ds.rows; ++i1) {
        int k = j;
        while (k < j1 && joins(i1, k, br)) ++k;
        if (k < j1) break;
      }
      if (j1 - j == 1 && i1 - i == 1) continue;  // a lone cell paints its own background
      // Clearing the flags also keeps these cells from starting or joining another block later in
      // the scan. The first cell keeps its flag, and no later block can reach back to it.
      for (int a = i; a < i1; ++a)
        for (int b = j; b < j1; ++b)
          if (a != i || b != j) ds.Flags(a, b) &= (WORD)~GX_CF_BACKGROUND;
      const CRect r(ds.anLefts[j], ds.anTops[i], ds.anLefts[j1 - 1] + ds.anWidths[j1 - 1],
                    ds.anTops[i1 - 1] + ds.anHeights[i1 - 1]);
      pGrid->FillRectWithBrush(ds.pDC, r, br);
    }
}

namespace {
CGXGridFeature* GXOldDrawing_Create() { return new CGXGridOldDrawingImp; }
}  // namespace

void AFXAPI GXRegisterOldDrawing() { GXRegisterGridFeature(gxFeatureOldDrawing, GXOldDrawing_Create); }
