/*
 * Paints a span of cells as one cell, passing the work through the flag and style matrices of the
 * draw state. RecalcSpannedCellsInView lets the merging and floating features refresh their spans;
 * PrepareCellDraw then looks up the span at a matrix cell and marks its visible cells, and
 * DrawCell reads those marks back. DrawCell therefore depends on PrepareCellDraw having run on the
 * same draw state. The registration function at the end gathers the features of this folder for
 * start-up.
 */
#include "GXSpannedCells.h"

#include <algorithm>
#include <vector>

#include "GXCalcSize.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXCoveredCells.h"
#include "GXDateTime.h"
#include "GXDrawState.h"
#include "GXOldDrawing.h"
#include "GXFloatCells.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXHideCells.h"
#include "GXMergeCells.h"
#include "GXNumberFormat.h"
#include "GXResizeToFit.h"
#include "GXSpanPoolImp.h"
#include "GXStyle.h"

namespace {

// The side must be included in the style before its pen is read. A border set explicitly to
// PS_NULL counts as none, so the span's edge shows the grid line instead.
BOOL GXSpan_HasBorder(const CGXStyle& s, int nSide) {
  return s.GetIncludeBorders() && s.IsBorderIncluded(nSide) && s.GetBorders(nSide).GetStyle() != PS_NULL;
}

BOOL GXSpan_In(DWORD n, DWORD a, DWORD b) { return n >= a && n <= b; }

// Runs of matrix indexes whose grid rows (columns) lie in [a, b], split where the frozen
// part ends (the grid numbers jump there).
std::vector<std::pair<int, int>> GXSpan_Runs(const std::vector<DWORD>& an, const std::vector<int>& sizes, int n,
                                             DWORD a, DWORD b, DWORD nFrozen) {
  std::vector<std::pair<int, int>> runs;
  for (int k = 0; k < n; ++k) {
    if (sizes[(size_t)k] <= 0 || !GXSpan_In(an[(size_t)k], a, b)) continue;
    // A line of no size also ends a run, because the last index is then no longer k - 1. Example:
    // rows 0, 1, 5, 6, 7, all visible, with nFrozen 1 and the range 0 to 6 give the runs (0,1) and
    // (2,3); the jump from row 1 to row 5 splits them.
    const BOOL bJoin = !runs.empty() && runs.back().second == k - 1 &&
                       !(an[(size_t)k - 1] <= nFrozen && an[(size_t)k] > nFrozen);
    if (bJoin)
      runs.back().second = k;
    else
      runs.push_back(std::make_pair(k, k));
  }
  return runs;
}

}  // namespace

// Returns FALSE, with the matrices untouched, when the cell belongs to no span of two or more
// cells. Otherwise it marks the whole visible part of the span in one call, not just the cell (i,
// j), and returns TRUE.
BOOL CGXDrawSpannedCellsImp::PrepareCellDraw(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) {
  const DWORD nRow = ds.anRows[(size_t)i], nCol = ds.anCols[(size_t)j];
  CGXRange span;
  BOOL bCovered = FALSE;
  // The first lookup that succeeds fills span, so a covered block wins over a merged span and that
  // over a floated one.
  if (pGrid->GetCoveredCellsRowCol(nRow, nCol, span) != NULL) {
    bCovered = TRUE;
  } else if (pGrid->GetMergeCellsRange(nRow, nCol, span, -1) == NULL && pGrid->GetFloatCellsRange(nRow, nCol, span) == NULL) {
    return FALSE;
  } else if (pGrid->IsCurrentCell(nRow, nCol) && (nRow != span.top || nCol != span.left)) {
    // An active control inside a merged or floated span is drawn as its own cell.
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    // The span's origin never gets here, so an editor open at the origin still takes the whole
    // span.
    if (pControl != NULL && pControl->IsActive()) return FALSE;
  }
  if (span.top == span.bottom && span.left == span.right) return FALSE;
  // The matrix stores this address, not a copy, so the looked-up style must stay valid until
  // DrawCell has used it.
  const CGXStyle* pStyle = &pGrid->LookupStyleRowCol(span.top, span.left);
  const BOOL bRB = pGrid->GridLinesRightBottom();
  DWORD nLastRow = 0, nLastCol = 0;
  for (int k = 0; k < ds.rows; ++k) nLastRow = std::max(nLastRow, ds.anRows[(size_t)k]);
  for (int k = 0; k < ds.cols; ++k) nLastCol = std::max(nLastCol, ds.anCols[(size_t)k]);
  BOOL bFirst = TRUE;
  for (int ii = 0; ii < ds.rows; ++ii) {
    const DWORD r = ds.anRows[(size_t)ii];
    if (ds.anHeights[(size_t)ii] <= 0 || !GXSpan_In(r, span.top, span.bottom)) continue;
    for (int jj = 0; jj < ds.cols; ++jj) {
      const DWORD c = ds.anCols[(size_t)jj];
      if (ds.anWidths[(size_t)jj] <= 0 || !GXSpan_In(c, span.left, span.right)) continue;
      WORD f = GX_CF_SPANNED;
      if (bCovered) f |= GX_CF_COVERED;
      // The scan runs row by row, so the one cell without this flag is the top left visible cell
      // of the span; DrawCell paints from that cell alone.
      if (!bFirst) f |= GX_CF_SPANINNER;
      bFirst = FALSE;
      // A grid line belongs to one side only. With bRB set, a span without borders gets
      // GX_CF_VERTLINE at its right column and GX_CF_HORZLINE at its bottom row, and nothing at
      // the left or top; otherwise it is the reverse. A border of the style replaces the line on
      // its side.
      if (c == span.left) f |= GXSpan_HasBorder(*pStyle, gxBorderLeft) ? GX_CF_LEFT : (!bRB ? GX_CF_VERTLINE : 0);
      if (c == span.right) {
        f |= GXSpan_HasBorder(*pStyle, gxBorderRight) ? GX_CF_RIGHT : (bRB ? GX_CF_VERTLINE : 0);
        // The frozen mark needs a span that ends exactly at the last frozen column, and that
        // column must lie beyond the headers. With only header columns frozen it is not set.
        if (c > ds.nHeaderCols && c == ds.nFrozenCols && !GXSpan_HasBorder(*pStyle, gxBorderRight)) f |= GX_CF_FROZENCOL;
      }
      if (r == span.top) f |= GXSpan_HasBorder(*pStyle, gxBorderTop) ? GX_CF_TOP : (!bRB ? GX_CF_HORZLINE : 0);
      if (r == span.bottom) {
        f |= GXSpan_HasBorder(*pStyle, gxBorderBottom) ? GX_CF_BOTTOM : (bRB ? GX_CF_HORZLINE : 0);
        if (r > ds.nHeaderRows && r == ds.nFrozenRows && !GXSpan_HasBorder(*pStyle, gxBorderBottom)) f |= GX_CF_FROZENROW;
      }
      if (span.right == nLastCol && c == nLastCol && span.right > ds.nFrozenCols &&
          !GXSpan_HasBorder(*pStyle, gxBorderRight))
        f |= GX_CF_SPANCUTRIGHT;
      if (span.bottom == nLastRow && r == nLastRow && span.bottom > ds.nFrozenRows &&
          !GXSpan_HasBorder(*pStyle, gxBorderBottom))
        f |= GX_CF_SPANCUTBOTTOM;
      if (ds.bDrawSelection && pGrid->IsCellInRangeList(r, c)) f |= GX_CF_SELECTED;
      ds.Flags(ii, jj) = f;
      ds.Style(ii, jj) = pStyle;
    }
  }
  return !bFirst;
}

BOOL CGXDrawSpannedCellsImp::DrawCell(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) {
  const WORD f = ds.Flags(i, j);
  const CGXStyle* pStyle = ds.Style(i, j);
  if (!(f & GX_CF_SPANNED) || pStyle == NULL) return FALSE;
  if (f & GX_CF_SPANINNER) return TRUE;  // drawn by the span's first matrix cell
  CGXRange span;
  // The draw state carries flags and style but not the span's extent, so the range is looked up
  // again.
  if (pGrid->GetCellRangeRowCol(ds.anRows[(size_t)i], ds.anCols[(size_t)j], span) == NULL) return FALSE;
  const auto rowRuns = GXSpan_Runs(ds.anRows, ds.anHeights, ds.rows, span.top, span.bottom, ds.nFrozenRows);
  const auto colRuns = GXSpan_Runs(ds.anCols, ds.anWidths, ds.cols, span.left, span.right, ds.nFrozenCols);
  CDC* pDC = ds.pDC;
  CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
  // An active editor is one window: it is placed by the span's first pane (where its text
  // begins) and lies over the other panes, clipped to the span's visible cells.
  const BOOL bActiveEditor = pControl != NULL && pGrid->IsCurrentCell(span.top, span.left) && pControl->IsActive();
  BOOL bFirstArea = TRUE;
  for (const auto& rr : rowRuns) {
    for (const auto& cr : colRuns) {
      if (bActiveEditor && !bFirstArea) continue;
      const CRect area(ds.anLefts[(size_t)cr.first], ds.anTops[(size_t)rr.first],
                       ds.anLefts[(size_t)cr.second] + ds.anWidths[(size_t)cr.second],
                       ds.anTops[(size_t)rr.second] + ds.anHeights[(size_t)rr.second]);
      // The whole span's rectangle in this pane: the rows and columns outside the visible
      // part added on their side.
      CRect full = area;
      // Example: a span over columns 3 to 6, each 50 wide, whose first visible column here is 5,
      // gets full.left 100 to the left of area.left.
      for (DWORD c = span.left; c < ds.anCols[(size_t)cr.first]; ++c) full.left -= pGrid->GetColWidth(c);
      // The test for 0 ends the loop when c wraps past the largest DWORD, where c <= span.right
      // alone could hold forever.
      for (DWORD c = ds.anCols[(size_t)cr.second] + 1; c <= span.right && c != 0; ++c) full.right += pGrid->GetColWidth(c);
      for (DWORD r = span.top; r < ds.anRows[(size_t)rr.first]; ++r) full.top -= pGrid->GetRowHeight(r);
      for (DWORD r = ds.anRows[(size_t)rr.second] + 1; r <= span.bottom && r != 0; ++r) full.bottom += pGrid->GetRowHeight(r);
      CRect clip;
      // An area outside the clip is skipped without using up bFirstArea, so the first area is the
      // first one actually drawn. An active editor goes on even with an empty clip.
      if (!clip.IntersectRect(area, ds.rectClip) && !bActiveEditor) continue;
      const int nSaved = pDC->SaveDC();
      try {
        pDC->IntersectClipRect(clip);
        // The flag lives in the grid, not in the draw state, so it is lowered on the normal and
        // the exception path alike; left raised, it would carry over into later drawing.
        pGrid->m_bBackgroundPending = !pGrid->GetParam()->m_bTransparentBackground;
        ds.rectCell = full;
        pGrid->DrawCurrentCellControl(pDC, span.top, span.left, full, *pStyle);
        pGrid->m_bBackgroundPending = FALSE;
      } catch (...) {
        pGrid->m_bBackgroundPending = FALSE;
        pDC->RestoreDC(nSaved);
        throw;
      }
      pDC->RestoreDC(nSaved);
      // An inactive control of the current cell is only recorded here. Its rectangle is the full
      // span less the borders, cut to this area so that it does not reach past the visible part.
      if (bFirstArea && pControl != NULL && pGrid->IsCurrentCell(span.top, span.left) && !pControl->IsActive()) {
        ds.pCurrentCellControl = pControl;
        ds.rectCurrentCell = pGrid->SubtractBorders(full, *pStyle, TRUE);
        ds.rectCurrentCell.IntersectRect(ds.rectCurrentCell, area);
      }
      bFirstArea = FALSE;
    }
  }
  return TRUE;
}

BOOL CGXDrawSpannedCellsImp::RecalcSpannedCellsInView(CGXGridCore* pGrid, const CGXRange* pRange, DWORD nFrozenRows,
                                                      DWORD nFrozenCols, DWORD nTopRow, DWORD nLeftCol, DWORD nLastRow,
                                                      DWORD nLastCol, BOOL b1, BOOL, BOOL b3) {
  // A null or invalid range means the whole table.
  CGXRange range(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
  if (pRange != NULL && pRange->IsValid()) {
    range = *pRange;
    range.ExpandRange(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
  }
  const CGXRange areas[4] = {CGXRange(0, 0, nFrozenRows, nFrozenCols), CGXRange(0, nLeftCol, nFrozenRows, nLastCol),
                             CGXRange(nTopRow, 0, nLastRow, nFrozenCols), CGXRange(nTopRow, nLeftCol, nLastRow, nLastCol)};
  // A feature that is absent or does not implement CGXSpanEvaluator gives null and is passed over.
  CGXSpanEvaluator* evaluators[2] = {dynamic_cast<CGXSpanEvaluator*>(pGrid->GetFeature(gxFeatureMergeCells)),
                                     dynamic_cast<CGXSpanEvaluator*>(pGrid->GetFeature(gxFeatureFloatCells))};
  BOOL bChanged = FALSE;
  CGXRange changed;
  for (CGXSpanEvaluator* e : evaluators) {
    if (e == NULL) continue;
    for (const CGXRange& a : areas) {
      CGXRange part;
      // A pane can be empty, for instance when the frozen rows fill the view and nTopRow is
      // greater than nLastRow.
      if (a.bottom < a.top || a.right < a.left || !part.IntersectRange(a, range)) continue;
      // The operator does not short-circuit, so the remaining panes are still evaluated after a
      // change and can add to the changed range.
      bChanged |= e->EvalSpans(pGrid, part, b1, &changed, b3);
    }
  }
  // A span that changed may reach beyond what is being painted: that part is painted next.
  CWnd* pWnd = pGrid->GridWnd();
  if (bChanged && changed.IsValid() && pWnd != NULL && pWnd->m_hWnd != NULL && !pGrid->IsPrinting()) {
    const CRect r = pGrid->CalcRectFromRowCol(changed.top, changed.left, changed.bottom, changed.right);
    if (!r.IsRectEmpty()) ::InvalidateRect(pWnd->m_hWnd, &r, FALSE);
  }
  return bChanged;
}

namespace {
CGXGridFeature* GXSpan_Create() { return new CGXDrawSpannedCellsImp; }
}  // namespace

void AFXAPI GXRegisterDrawSpannedCells() { GXRegisterGridFeature(gxFeatureDrawSpannedCells, GXSpan_Create); }


void AFXAPI GXRegisterSpanAndFormatFeatures() {
  GXRegisterCoveredCells();
  GXRegisterMergeCells();
  GXRegisterFloatCells();
  GXRegisterDrawSpannedCells();
  GXRegisterCalcSize();
  GXRegisterHideCells();
  GXRegisterResizeToFit();
  GXRegisterSpanPoolServices();
  GXRegisterNumberFormatting();
  GXRegisterDateTime();
  GXRegisterOldDrawing();
}
