// Grid drawing: the paint entry, block painting through a draw state, background runs,
// cells drawn by their controls, borders and grid lines merged into strokes, the area beyond
// the last row and column, selection inversion; borders inside a cell.
#include <algorithm>

#include "GXControl.h"
#include "GXDrawState.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "SECMemDC.h"

using talvoro::foundation::SECMemDC;

// ---- settings

BOOL CGXGridCore::GridLinesRightBottom() const { return m_pParam != NULL && m_pParam->m_nGridLineStyle != 0; }

// Black-and-white output needs both a running print and the property, so drawing in the window
// keeps its colours whatever the property says.
BOOL CGXGridCore::IsBlackWhite() const {
  return m_bPrinting && m_pParam != NULL && m_pParam->GetProperties() != NULL &&
         m_pParam->GetProperties()->IsBlackWhitePrinting();
}

// Without a properties object the answer is black, so callers need no NULL test of their own.
COLORREF CGXGridCore::GetPropertyColor(int nIndex) {
  CGXProperties* p = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
  return GXResolveColor(p != NULL ? p->GetColor(nIndex) : RGB(0, 0, 0));
}

BOOL CGXGridCore::IsCellInRangeList(DWORD nRow, DWORD nCol) const {
  return m_pParam != NULL && m_pParam->m_SelRects.IsCellInList(nRow, nCol);
}

// Writes through SetValueRange on a range of one cell, with gxOverride and the grid's default
// store type.
BOOL CGXGridCore::SetExpressionRowCol(DWORD nRow, DWORD nCol, const CString& s, UINT flags) {
  return SetValueRange(CGXRange(nRow, nCol, nRow, nCol), s, gxOverride, m_nDefaultStoreType, flags);
}

// ---- borders inside a cell

CRect CGXGridCore::SubtractBorders(const CRect& rect, const CGXStyle& style, BOOL bGridLines) {
  // Works inwards in two steps: first the 3-D frame, then each side by its own border or grid
  // line. For a 50 wide cell with a left border of width 3 and grid lines on the right, the result
  // runs from 3 to 49.
  CRect r = rect;
  if (bGridLines && style.GetIncludeDraw3dFrame() && (style.GetDraw3dFrame() == 1 || style.GetDraw3dFrame() == 2))
    r.DeflateRect(1, 1);
  CGXProperties* pProp = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
  const BOOL bRB = GridLinesRightBottom();
  const BOOL bVert = pProp != NULL && pProp->GetDisplayVertLines();
  const BOOL bHorz = pProp != NULL && pProp->GetDisplayHorzLines();
  const BOOL bBorders = style.GetIncludeBorders();
  // A side's own border takes precedence over the grid line, so the two are never added together.
  // A border of width 0 still takes one pixel, which matches the minimum stroke that
  // DrawBorderSide paints.
  auto inset = [&](int nSide, BOOL bLineHere) {
    CGXBorderPen pen;
    if (bBorders && style.IsBorderIncluded(nSide) && (pen = style.GetBorders(nSide)).GetStyle() != PS_NULL)
      return std::max(1, pen.GetWidth());
    return bGridLines && bLineHere ? 1 : 0;
  };
  // Grid lines lie either on the right and bottom or on the left and top, so at most one side of
  // each axis gives up a pixel for them.
  r.left += inset(gxBorderLeft, bVert && !bRB);
  r.right -= inset(gxBorderRight, bVert && bRB);
  r.top += inset(gxBorderTop, bHorz && !bRB);
  r.bottom -= inset(gxBorderBottom, bHorz && bRB);
  return r;
}

// The inverse of SubtractBorders: it shrinks an empty rectangle and reads the space taken from how
// far the edges have crossed. With a left inset of 3 and a right inset of 1 the edges become 3 and
// -1, so cx grows by 4.
CSize CGXGridCore::AddBorders(CSize size, const CGXStyle& style) {
  if (style.GetIncludeDraw3dFrame() && (style.GetDraw3dFrame() == 1 || style.GetDraw3dFrame() == 2)) size += CSize(2, 2);
  CRect r(0, 0, 0, 0);
  CRect in = SubtractBorders(r, style, TRUE);
  // SubtractBorders with grid lines also takes the 3-D frame; count only the sides here.
  if (style.GetIncludeDraw3dFrame() && (style.GetDraw3dFrame() == 1 || style.GetDraw3dFrame() == 2)) in.InflateRect(1, 1);
  size.cx += in.left - in.right;
  size.cy += in.top - in.bottom;
  return size;
}

// ---- visible range

CRect CGXGridCore::CalcVisibleRange(DWORD nClientRow, DWORD nClientCol) {
  // Drops the running sums first, because scrolling or a changed row height or column width would
  // make them stale. Callers that go through CalcVisibleRangeFrom directly keep them.
  m_visibleSums.bValid = FALSE;
  return CalcVisibleRangeFrom(nClientRow, nClientCol);
}

CRect CGXGridCore::CalcVisibleRangeFrom(DWORD nClientRow, DWORD nClientCol) {
  const CRect g = GetGridRect();
  // The sums can only be extended forwards. With a stored row index of 5, a request for row 8 adds
  // just rows 5, 6 and 7, while a request for row 3 starts both axes again from the grid's corner.
  if (!m_visibleSums.bValid || nClientRow < m_visibleSums.i || nClientCol < m_visibleSums.j) {
    m_visibleSums.i = m_visibleSums.j = 0;
    m_visibleSums.y = g.top;
    m_visibleSums.x = g.left;
    m_visibleSums.bValid = TRUE;
  }
  // Each walk stops once it passes twice the grid's extent.
  while (m_visibleSums.i < nClientRow && m_visibleSums.y <= 2 * g.bottom)
    m_visibleSums.y += GetRowHeight(GetRow(m_visibleSums.i++));
  while (m_visibleSums.j < nClientCol && m_visibleSums.x <= 2 * g.right)
    m_visibleSums.x += GetColWidth(GetCol(m_visibleSums.j++));
  const int x = m_visibleSums.x, y = m_visibleSums.y;
  return CRect(x, y, x + GetColWidth(GetCol(nClientCol)), y + GetRowHeight(GetRow(nClientRow)));
}

// ---- paint entry

static DWORD ClampClient(DWORD nClient, DWORD nLastClient) { return nClient == (DWORD)-1 ? nLastClient : nClient; }

// Paints the part of the grid inside the clip box, directly or through a memory DC. PaintArea may
// leave rectangles in m_RedrawList for cells it did not draw; they are used here and then deleted,
// as this list owns them.
void CGXGridCore::OnGridDraw(CDC* pDC) {
  if (m_pParam == NULL || m_pParam->m_bLockUpdate) return;
  CRect rectClip;
  if (pDC->GetClipBox(&rectClip) == NULLREGION || rectClip.IsRectEmpty()) return;
  if (m_bPrinting) return;  // the print feature paints pages
  UpdateScrollbars(TRUE, TRUE);
  CRect rectGrid = GetGridRect();
  CRect rectArea;
  if (!rectArea.IntersectRect(&rectClip, &rectGrid)) return;
  // The frame lies one pixel outside the grid rectangle, so it has to be drawn here: PaintArea
  // clips to the grid rectangle and could not reach it.
  if (m_bDrawFrame) {
    GXFillRect(pDC, rectGrid.left - 1, rectGrid.top - 1, 1, rectGrid.Height() + 1, RGB(0, 0, 0));
    GXFillRect(pDC, rectGrid.right, rectGrid.top - 1, 1, rectGrid.Height() + 1, RGB(0, 0, 0));
    GXFillRect(pDC, rectGrid.left - 1, rectGrid.top - 1, rectGrid.Width() + 1, 1, RGB(0, 0, 0));
    GXFillRect(pDC, rectGrid.left - 1, rectGrid.bottom, rectGrid.Width() + 2, 1, RGB(0, 0, 0));
  }
  if (m_nDoubleBuffering == 1) {
    SECMemDC memDC(pDC, rectArea);
    PaintArea(&memDC, rectArea);
    for (POSITION pos = m_RedrawList.GetHeadPosition(); pos != NULL;) {
      const CRect* pr = static_cast<const CRect*>(m_RedrawList.GetNext(pos));
      // Cells that were not painted hold no valid picture in the memory DC. They are cut out of
      // the window's clipping before the copy happens, so the window keeps what it shows there.
      pDC->ExcludeClipRect(pr);
    }
    // The memory DC copies its picture to pDC when it goes out of scope.
  } else {
    PaintArea(pDC, rectArea);
  }
  while (!m_RedrawList.IsEmpty()) delete static_cast<CRect*>(m_RedrawList.RemoveHead());
}

void CGXGridCore::PaintArea(CDC* pDC, const CRect& rectArea) {
  LookupBaseStyles();
  FreeObjectCache();
  // The DC gets its font and clipping back also when a control's drawing throws.
  struct Restore {
    CDC* pDC;
    int nSaved;
    CFont* pOldFont;
    ~Restore() {
      // The order matters: the state was saved with the grid's font already selected, so RestoreDC
      // brings that font back, and only then can the earlier one be selected for good.
      pDC->RestoreDC(nSaved);
      if (pOldFont != NULL) pDC->SelectObject(pOldFont);
    }
  };
  CFont* pOldFont = LookupOrCreateFont(pDC, GetStandardStyle(), NULL);
  Restore restore{pDC, pDC->SaveDC(), pOldFont};
  CRect rectGrid = GetGridRect();
  pDC->IntersectClipRect(&rectGrid);
  const DWORD nLastRowClient = LastClientRow(), nLastColClient = LastClientCol();
  // A point beyond the last row or column gives (DWORD)-1, which ClampClient turns into the last
  // client index. Without this the block would reach over a huge index range.
  const DWORD i0 = ClampClient(CalcClientRowFromPt(CPoint(rectArea.left, rectArea.top)), nLastRowClient);
  const DWORD j0 = ClampClient(CalcClientColFromPt(CPoint(rectArea.left, rectArea.top)), nLastColClient);
  // The right and bottom edges of a rectangle are exclusive, so the last pixel inside it is one
  // less on both axes.
  const DWORD i1 = ClampClient(CalcClientRowFromPt(CPoint(rectArea.right - 1, rectArea.bottom - 1)), nLastRowClient);
  const DWORD j1 = ClampClient(CalcClientColFromPt(CPoint(rectArea.right - 1, rectArea.bottom - 1)), nLastColClient);
  // A recalculation pass repaints only some rows: the frame goes first and comes back after.
  if (m_bRecalcRedraw) UpdateSelectionFrame(pDC, TRUE, NULL);
  const BOOL bFrame = m_bRecalcRedraw || m_bSelectionFrame;
  // The maximum keeps the block at least one row and one column large; OnDrawTopLeftBottomRight
  // returns at once when an end lies before its start.
  OnDrawTopLeftBottomRight(i0, j0, std::max(i0, i1), std::max(j0, j1), pDC);
  if (bFrame) UpdateSelectionFrame(pDC, FALSE, m_pParam->m_SelRects.IsEmpty() ? NULL : m_pParam->m_SelRects.GetTail());
}

// The last client row index that names a row of the grid.
DWORD CGXGridCore::LastClientRow() {
  const DWORD nCount = GetRowCount();
  DWORD i = 0;
  // The walk ends at the last row or once the heights fill the grid. With rows of 20 and a grid
  // height of 50 the sum goes 20, 40, 60 and the result is 3, so it can lie one past the last row
  // that shows.
  const int nMax = GetGridRect().Height();
  int y = 0;
  while (GetRow(i + 1) <= nCount && y < nMax) y += GetRowHeight(GetRow(i++));
  return i;
}

DWORD CGXGridCore::LastClientCol() {
  const DWORD nCount = GetColCount();
  DWORD j = 0;
  // The same walk as in LastClientRow, with column widths against the grid's width.
  const int nMax = GetGridRect().Width();
  int x = 0;
  while (GetCol(j + 1) <= nCount && x < nMax) x += GetColWidth(GetCol(j++));
  return j;
}

// ---- block painting

void CGXGridCore::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  // Paints a block of client rows and columns in fixed stages: collect positions, prepare each
  // cell's style and flags, then backgrounds, cells and row borders row by row, then the outer
  // area, the column borders and last the selection. The later stages rely on the flags set while
  // preparing.
  if (m_pParam == NULL || pDC == NULL || nToRow < nFromRow || nToCol < nFromCol) return;
  CGXDrawState ds;
  ds.rows = (int)(nToRow - nFromRow + 1);
  ds.cols = (int)(nToCol - nFromCol + 1);
  ds.nFirstRow = nFromRow, ds.nFirstCol = nFromCol, ds.nLastRow = nToRow, ds.nLastCol = nToCol;
  ds.pDC = pDC;
  pDC->GetClipBox(&ds.rectClip);
  ds.nTopRow = GetTopRow(), ds.nLeftCol = GetLeftCol();
  ds.nFrozenRows = GetFrozenRows(), ds.nFrozenCols = GetFrozenCols();
  ds.nHeaderRows = GetHeaderRows(), ds.nHeaderCols = GetHeaderCols();
  // The selection is a matter of the window only; while printing no cell gets the selected flag.
  ds.bDrawSelection = !pDC->IsPrinting() && !m_bPrinting && !m_pParam->m_SelRects.IsEmpty();
  ds.bColor = !IsBlackWhite();
  ds.crBackground = ds.bColor ? GXResolveColor(GetStandardStyle().GetInterior().GetColor()) : RGB(255, 255, 255);
  const CRect origin = CalcVisibleRange(nFromRow, nFromCol);
  ds.x0 = origin.left;
  ds.y0 = origin.top;
  const DWORD nRowCount = GetRowCount(), nColCount = GetColCount();
  // The loop runs one step past the block, so anRows has rows + 1 entries while anTops and
  // anHeights have rows. The extra entry tells DrawBeyondLastRowCol whether another row follows.
  for (int i = 0, y = ds.y0; i <= ds.rows; ++i) {
    const DWORD nRow = GetRow(nFromRow + i);
    // Zero stands both for row 0 and for an index beyond the last row. Inside the block the height
    // tells them apart, since a row beyond the end gets height 0 and its cells are then skipped.
    ds.anRows.push_back(nRow <= nRowCount ? nRow : 0);
    if (i == ds.rows) break;
    ds.anTops.push_back(y);
    ds.anHeights.push_back(nRow <= nRowCount ? GetRowHeight(nRow) : 0);
    y += ds.anHeights.back();
  }
  // Columns are collected like the rows, again with one extra entry in anCols.
  for (int j = 0, x = ds.x0; j <= ds.cols; ++j) {
    const DWORD nCol = GetCol(nFromCol + j);
    ds.anCols.push_back(nCol <= nColCount ? nCol : 0);
    if (j == ds.cols) break;
    ds.anLefts.push_back(x);
    ds.anWidths.push_back(nCol <= nColCount ? GetColWidth(nCol) : 0);
    x += ds.anWidths.back();
  }
  ds.apStyles.assign((size_t)ds.rows * ds.cols, NULL);
  ds.awFlags.assign((size_t)ds.rows * ds.cols, 0);
  DWORD nCurRow, nCurCol;
  const BOOL bCurrent = GetCurrentCell(nCurRow, nCurCol);
  // The current cell's stored style is dropped so that this paint looks it up afresh, unless the
  // grid was told to keep it.
  if (bCurrent && !m_bKeepCurrentCellStyle) EmptyCurrentCellStyle();

  // Draw states form a chain through pPrevious, so a nested paint can run and give the outer state
  // back. The state lives on the stack, and Pop takes it off the chain on every way out, an
  // exception included.
  ds.pPrevious = m_pDrawState;
  m_pDrawState = &ds;
  ++m_nDrawDepth;
  struct Pop {
    CGXGridCore* g;
    CGXDrawState* prev;
    ~Pop() { g->m_pDrawState = prev; --g->m_nDrawDepth; }
  } pop{this, ds.pPrevious};

  if (auto* pSpans = static_cast<CGXAbstractDrawSpannedCellsImp*>(m_apFeatures[gxFeatureDrawSpannedCells])) {
    // The spans of what is about to be drawn are brought up to date first.
    DWORD nLastRow = 0, nLastCol = 0;
    for (int i = 0; i < ds.rows; ++i) nLastRow = std::max(nLastRow, ds.anRows[i]);
    for (int j = 0; j < ds.cols; ++j) nLastCol = std::max(nLastCol, ds.anCols[j]);
    pSpans->RecalcSpannedCellsInView(this, NULL, ds.nFrozenRows, ds.nFrozenCols, ds.nTopRow, ds.nLeftCol, nLastRow,
                                     nLastCol, FALSE, FALSE, FALSE);
  }
  // This must come before PrepareBlock, which already looks up styles and lets the spans take
  // part.
  DelayPendingFloatCells(ds);
  std::vector<int> anFirstPending;
  PrepareBlock(ds, anFirstPending);
  auto* pOld = static_cast<CGXAbstractGridOldDrawingImp*>(m_apFeatures[gxFeatureOldDrawing]);
  // The old drawing feature may take over the whole block; when it reports TRUE none of the stages
  // below run.
  if (pOld != NULL && pOld->DrawBlock(this, pDC, ds)) return;
  for (int i = 0; i < ds.rows; ++i) {
    if (m_bRecalcRedraw) {
      // The first pending column equals ds.cols when the row has nothing to recalculate. Its cells
      // are on the redraw list then, and nothing of the row may be painted.
      if (anFirstPending[i] >= ds.cols) continue;
      DrawRecalculatedRow(ds, i);
    } else {
      DrawRowBackgrounds(ds, i);
      for (int j = 0; j < ds.cols; ++j) {
        DrawCell(ds, i, j);
        // A painted cell no longer waits for recalculation. Row 0 and column 0 are left out, as is
        // everything beyond the last row or column, since those entries are 0 too.
        if (ds.anRows[i] != 0 && ds.anCols[j] != 0) SetRecalcPending(ds.anRows[i], ds.anCols[j], FALSE);
      }
    }
    // The frame is drawn after the whole row, so that a neighbouring cell's background cannot
    // cover it, and bFrameDrawn keeps it to once a block.
    if (ds.pCurrentCellControl != NULL && !ds.rectCurrentCell.IsRectEmpty() && !ds.bFrameDrawn) {
      ds.pCurrentCellControl->DrawCurrentCellFrame(pDC, ds.rectCurrentCell);
      ds.bFrameDrawn = TRUE;
    }
    DrawRowBorders(ds, i);
  }
  DrawBeyondLastRowCol(ds);
  // Column borders wait until all rows are painted, because one stroke may run through several
  // rows and a later row's background would paint over it.
  for (int j = 0; j < ds.cols; ++j) DrawColBorders(ds, j);
  // Inversion works on the pixels already there, so it has to come last, after the borders and
  // grid lines.
  if (ds.bDrawSelection) DrawInvertCells(ds);
}

// Cells waiting for recalculation may float differently once they have their new values.
void CGXGridCore::DelayPendingFloatCells(CGXDrawState& ds) {
  if (m_apFeatures[gxFeatureFloatCells] == NULL) return;
  for (int i = 0; i < ds.rows; ++i)
    for (int j = 0; j < ds.cols; ++j) {
      const DWORD r = ds.anRows[i], c = ds.anCols[j];
      if (r != 0 && c != 0 && IsRecalcPending(r, c)) DelayFloatCells(CGXRange(r, c, r, c), (DWORD)-1);
    }
}

// Prepares the block's cells. In a recalculation pass the cells of a row before its first
// pending cell keep what the window shows: they go to the redraw list instead (a row without
// pending cells entirely). anFirstPending gets each row's first pending matrix column.
void CGXGridCore::PrepareBlock(CGXDrawState& ds, std::vector<int>& anFirstPending) {
  anFirstPending.assign((size_t)ds.rows, 0);
  for (int i = 0; i < ds.rows; ++i) {
    int j = 0;
    if (m_bRecalcRedraw) {
      // The walk halts at the first pending cell, leaving j there for the loop below. Entries of 0
      // never count as pending.
      while (j < ds.cols && !(ds.anRows[i] != 0 && ds.anCols[j] != 0 && IsRecalcPending(ds.anRows[i], ds.anCols[j]))) {
        const CRect r = ds.CellRect(i, j++);
        if (!r.IsRectEmpty()) m_RedrawList.AddTail(new CRect(r));
      }
      // With pending cells only in matrix columns 2 and 4 this is 2: columns 0 and 1 keep their
      // picture, and all from 2 on are prepared, since a new value may change how the cells after
      // it are drawn.
      anFirstPending[i] = j;
    }
    for (; j < ds.cols; ++j) PrepareCellDraw(ds, i, j);
  }
}

// One row of a recalculation pass, clipped to its band; its cells are noted so that Recalc
// clears their pending marks once the pass is over.
void CGXGridCore::DrawRecalculatedRow(CGXDrawState& ds, int i) {
  DWORD nFirstCol = 0, nLastCol = 0;
  for (int j = 0; j < ds.cols; ++j)
    if (ds.anCols[j] != 0) {
      // Zero means that no column has been found yet, which works because entries of 0 were passed
      // over. Minimum and maximum are taken so that the range is right even if column numbers do
      // not ascend.
      if (nFirstCol == 0) nFirstCol = ds.anCols[j];
      nFirstCol = std::min(nFirstCol, ds.anCols[j]), nLastCol = std::max(nLastCol, ds.anCols[j]);
    }
  if (ds.anRows[i] != 0 && nLastCol != 0) m_pParam->m_RecalcRanges.AddTail(CGXRange(ds.anRows[i], nFirstCol, ds.anRows[i], nLastCol));
  DrawRowBackgrounds(ds, i);
  const int nSaved = ds.pDC->SaveDC();
  // The rows above and below may not be redrawn in this pass, so a control that draws past its
  // cell must not reach them.
  ds.pDC->IntersectClipRect(ds.rectClip.left, ds.anTops[i], ds.rectClip.right, ds.anTops[i] + ds.anHeights[i]);
  for (int j = 0; j < ds.cols; ++j) DrawCell(ds, i, j);
  ds.pDC->RestoreDC(nSaved);
}

// The area right of the last column and below the last row.
void CGXGridCore::DrawBeyondLastRowCol(CGXDrawState& ds) {
  CDC* pDC = ds.pDC;
  const DWORD nRowCount = GetRowCount(), nColCount = GetColCount();
  if (!m_pParam->m_bTransparentBackground) {
    // Paper stays white outside the cells, whatever background colour is set for the window.
    const COLORREF crBack = m_bPrinting ? RGB(255, 255, 255) : GetPropertyColor(4);
    CGXProperties* pProp = m_pParam->GetProperties();
    const BOOL bLeftTop = !GridLinesRightBottom();
    // The extra entry is 0 when no column follows the block, so the empty area begins within reach
    // of this paint.
    if (ds.anCols[ds.cols] == 0) {
      CRect r = CalcColumnRect(nColCount);
      r.bottom += 5;
      if (r.Width() > 0) GXFillSolidRect(pDC, r, crBack);
      // With lines on the left side of cells, the last column's right edge has no cell to draw it.
      // The closing line is therefore drawn at the index after the block; with lines on the right
      // the last column draws it itself.
      if (pProp != NULL && pProp->GetDisplayVertLines() && bLeftTop) DrawGridLineAt(pDC, 1, (int)ds.nLastCol + 1, 0);
    }
    if (ds.anRows[ds.rows] == 0) {
      CRect r = CalcRowRect(nRowCount);
      if (r.Height() > 0) GXFillSolidRect(pDC, r, crBack);
      if (pProp != NULL && pProp->GetDisplayHorzLines() && bLeftTop) DrawGridLineAt(pDC, 2, (int)ds.nLastRow + 1, 0);
    }
  }
}

// Fills in a cell's style pointer and flags for the later stages. A cell that leaves early without
// a style is passed over by DrawCell and both border passes, which is how cells of zero size drop
// out.
void CGXGridCore::PrepareCellDraw(CGXDrawState& ds, int i, int j) {
  WORD& f = ds.Flags(i, j);
  if (f & GX_CF_SPANNED) return;
  const DWORD nRow = ds.anRows[i], nCol = ds.anCols[j];
  if (ds.anHeights[i] <= 0 || ds.anWidths[j] <= 0) return;
  // The spanned-cells feature gets the first chance, and a TRUE from it means the cell is settled.
  if (auto* pSpans = static_cast<CGXAbstractDrawSpannedCellsImp*>(m_apFeatures[gxFeatureDrawSpannedCells]))
    if (pSpans->PrepareCellDraw(this, ds, i, j)) return;
  // A style that is already set is kept. Only a pointer is stored, so the style that the lookup
  // refers to must stay alive and unmoved until the block is finished.
  if (ds.Style(i, j) == NULL) ds.Style(i, j) = &LookupStyleRowCol(nRow, nCol);
  const CGXStyle& s = *ds.Style(i, j);
  if (s.GetInterior() != GetStandardStyle().GetInterior()) f |= GX_CF_BACKGROUND;
  const BOOL bB = s.GetIncludeBorders();
  auto has = [&](int nSide) { return bB && s.IsBorderIncluded(nSide) && s.GetBorders(nSide).GetStyle() != PS_NULL; };
  if (has(gxBorderLeft)) f |= GX_CF_LEFT;
  if (has(gxBorderRight)) f |= GX_CF_RIGHT;
  if (has(gxBorderTop)) f |= GX_CF_TOP;
  if (has(gxBorderBottom)) f |= GX_CF_BOTTOM;
  const BOOL bRB = GridLinesRightBottom();
  // The grid-line flag is set only if the side carrying grid lines has no border of its own;
  // otherwise both would be drawn on the same pixels.
  if (!has(bRB ? gxBorderRight : gxBorderLeft)) {
    f |= GX_CF_VERTLINE;
    // Marks the last frozen column, provided it is not a header. With 1 header column and 3 frozen
    // ones it is column 3; with 1 and 1 no column qualifies.
    if (nCol > ds.nHeaderCols && nCol == ds.nFrozenCols) f |= GX_CF_FROZENCOL;
  }
  if (!has(bRB ? gxBorderBottom : gxBorderTop)) {
    f |= GX_CF_HORZLINE;
    if (nRow > ds.nHeaderRows && nRow == ds.nFrozenRows) f |= GX_CF_FROZENROW;
  }
  if (ds.bDrawSelection && IsCellInRangeList(nRow, nCol)) f |= GX_CF_SELECTED;
}

void CGXGridCore::DrawCell(CGXDrawState& ds, int i, int j) {
  if (auto* pSpans = static_cast<CGXAbstractDrawSpannedCellsImp*>(m_apFeatures[gxFeatureDrawSpannedCells]))
    if (pSpans->DrawCell(this, ds, i, j)) return;
  const CGXStyle* pStyle = ds.Style(i, j);
  const CRect rect = ds.CellRect(i, j);
  if (pStyle == NULL || rect.IsRectEmpty()) return;
  const DWORD nRow = ds.anRows[i], nCol = ds.anCols[j];
  // Tells the control's drawing whether the background is still to be painted. The flag is gone if
  // DrawRowBackgrounds has already filled the cell as part of a strip, and the member is reset
  // after the call.
  m_bBackgroundPending = (ds.Flags(i, j) & GX_CF_BACKGROUND) != 0;
  ds.rectCell = rect;
  DrawCurrentCellControl(ds.pDC, nRow, nCol, rect, *pStyle);
  m_bBackgroundPending = FALSE;
  // The frame is only noted here and drawn by the block loop once the row is complete. A control
  // that is active gets no such frame.
  if (IsCurrentCell(nRow, nCol)) {
    CGXControl* pControl = GetRegisteredControl(pStyle->GetControl());
    if (pControl != NULL && !pControl->IsActive()) {
      ds.pCurrentCellControl = pControl;
      ds.rectCurrentCell = SubtractBorders(rect, *pStyle, TRUE);
    }
  }
}

// Serves any cell, not just the current one. Controls are shared by the cells that name them, so
// for the current cell the control is first bound to that row and column if it stands elsewhere.
BOOL CGXGridCore::DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect, const CGXStyle& style) {
  CGXControl* pControl = GetRegisteredControl(style.GetControl());
  if (pControl == NULL) return FALSE;
  if (nRow != 0 && nCol != 0 && IsCurrentCell(nRow, nCol) && !pControl->IsBoundTo(nRow, nCol)) pControl->Init(nRow, nCol);
  pControl->Draw(pDC, rect, nRow, nCol, style, &GetStandardStyle());
  return TRUE;
}

// ---- backgrounds

void CGXGridCore::DrawRowBackgrounds(CGXDrawState& ds, int i) {
  if (m_pParam->m_bTransparentBackground) return;
  // Each cell starts out as needing a background, which overrides the comparison with the standard
  // style made in PrepareCellDraw. With a transparent background this line is not reached and that
  // comparison stands.
  for (int j = 0; j < ds.cols; ++j) ds.Flags(i, j) |= GX_CF_BACKGROUND;
  for (int j = 0; j < ds.cols;) {
    const WORD f = ds.Flags(i, j);
    if ((f & GX_CF_SPANNED) || ds.Style(i, j) == NULL || !(f & GX_CF_BACKGROUND)) {
      ++j;
      continue;
    }
    const CGXBrush& br = ds.Style(i, j)->GetInterior();
    int k = j + 1;
    // A run goes on over neighbours with the same interior, and over cells without a style, which
    // would otherwise cut it.
    while (k < ds.cols && !(ds.Flags(i, k) & GX_CF_SPANNED) &&
           (ds.Style(i, k) == NULL || ((ds.Flags(i, k) & GX_CF_BACKGROUND) && ds.Style(i, k)->GetInterior() == br))) {
      ds.Flags(i, k) &= ~GX_CF_BACKGROUND;
      ++k;
    }
    // Strips are filled for two or more cells only. With interiors A, A, A, B the first three are
    // filled in one go and lose their flag, while B keeps it and its background is left to the
    // control.
    if (k - j >= 2) {
      ds.Flags(i, j) &= ~GX_CF_BACKGROUND;
      CRect r(ds.anLefts[j], ds.anTops[i], ds.anLefts[k - 1] + ds.anWidths[k - 1], ds.anTops[i] + ds.anHeights[i]);
      if (ds.bColor) {
        FillRectWithBrush(ds.pDC, r, br);
      } else {
        CGXBrush bw = br;
        // In black and white a pattern keeps its shape in black on white, and every other fill
        // turns into plain white.
        if (br.GetStyle() == GX_BRUSH_PATTERN) bw.SetColor(RGB(0, 0, 0)).SetBkColor(RGB(255, 255, 255));
        else bw = CGXBrush(GX_BRUSH_SOLID, RGB(255, 255, 255), 0);
        FillRectWithBrush(ds.pDC, r, bw);
      }
    }
    j = k;
  }
}

void CGXGridCore::FillRectWithBrush(CDC* pDC, const CRect& rect, const CGXBrush& brush) {
  // A hollow brush is painted in its background colour, as there is no GDI brush to look up for
  // it.
  if (brush.GetStyle() == GX_BRUSH_HOLLOW) {
    GXFillSolidRect(pDC, rect, brush.GetBkColor());
    return;
  }
  CBrush* pBrush = LookupOrCreateBrush(brush);
  if (pBrush == NULL) return;
  ::SetBkColor(pDC->m_hDC, GXResolveColor(brush.GetBkColor()));
  ::SetTextColor(pDC->m_hDC, GXResolveColor(brush.GetColor()));
  ::SetBkMode(pDC->m_hDC, OPAQUE);
  if (brush.GetStyle() == GX_BRUSH_PATTERN) {
    // Pattern brushes start at the strip's own origin, as on paper.
    ::SetBrushOrgEx(pDC->m_hDC, rect.left & 7, rect.top & 7, NULL);
  }
  RECT r = rect;
  ::FillRect(pDC->m_hDC, &r, (HBRUSH)pBrush->m_hObject);
}

// ---- borders and grid lines

namespace {

// One side of the column/row border passes.
struct GXSidePass {
  int nSide;         // gxBorderLeft ...
  WORD wFlag;        // GX_CF_LEFT ...
  BOOL bGridSide;    // the grid lines lie on this side
};

}  // namespace

// Draws a column's vertical borders, first the left sides and then the right. Neighbouring rows
// with the same pen are joined into one stroke, so patterned lines run on without starting again
// at each cell.
void CGXGridCore::DrawColBorders(CGXDrawState& ds, int j) {
  CGXProperties* pProp = m_pParam->GetProperties();
  const BOOL bLines = pProp != NULL && pProp->GetDisplayVertLines();
  const BOOL bRB = GridLinesRightBottom();
  const DWORD nCol = ds.anCols[j];
  const BOOL bFrozenCol = nCol > ds.nHeaderCols && nCol == ds.nFrozenCols;
  CGXBorderPen gridPen(m_pParam->m_wGridLinePenStyle & 7, 1, GetPropertyColor(0));
  const GXSidePass passes[2] = {{gxBorderLeft, GX_CF_LEFT, !bRB}, {gxBorderRight, GX_CF_RIGHT, bRB}};
  for (const GXSidePass& pass : passes) {
    // The line after the frozen columns always belongs to the right side, even when the grid lines
    // lie on the left.
    const BOOL bFrozenPass = bFrozenCol && pass.nSide == gxBorderRight;
    WORD wLineFlag = 0;  // the grid-line flag that made the last cell qualify
    auto qualifies = [&](int i, CGXBorderPen& pen, BOOL& bStyle) {
      const WORD f = ds.Flags(i, j);
      // The cell's own border is tried first. A TRUE result leaves the pen in the output argument,
      // and for lines it also leaves the kind in wLineFlag.
      if (f & pass.wFlag) {
        pen = ds.Style(i, j)->GetBorders(pass.nSide);
        bStyle = TRUE;
        return TRUE;
      }
      bStyle = FALSE;
      if (bLines && (f & GX_CF_VERTLINE) && pass.bGridSide) { pen = gridPen; wLineFlag = GX_CF_VERTLINE; return TRUE; }
      if (bFrozenPass && (f & GX_CF_FROZENCOL)) {
        pen = gridPen;
        pen.SetColor(GetPropertyColor(1));
        wLineFlag = GX_CF_FROZENCOL;
        return TRUE;
      }
      return FALSE;
    };
    for (int i = 0; i < ds.rows; ++i) {
      CGXBorderPen pen;
      BOOL bStyle;
      if (ds.Style(i, j) == NULL || !qualifies(i, pen, bStyle)) continue;
      // The kind is saved now, because testing the cells that follow may overwrite wLineFlag.
      const WORD wKind = wLineFlag;
      int k = i + 1;
      for (; k < ds.rows; ++k) {
        CGXBorderPen pen2;
        BOOL bStyle2;
        if (ds.Style(k, j) == NULL || !qualifies(k, pen2, bStyle2) || pen2 != pen || bStyle2 != bStyle) break;
        if (bStyle && ds.Style(k, j)->GetInterior() != ds.Style(i, j)->GetInterior() && pen.GetStyle() >= 1 &&
            pen.GetStyle() <= 4)
          break;  // a patterned stroke takes the first cell's interior
        // Cells taken into the stroke lose the flag that brought them in, so nothing draws the
        // same side a second time.
        ds.Flags(k, j) &= (WORD)~(bStyle ? pass.wFlag : wLineFlag);
      }
      CRect r(ds.anLefts[j], ds.anTops[i], ds.anLefts[j] + ds.anWidths[j], ds.anTops[k - 1] + ds.anHeights[k - 1]);
      const UINT st = pen.GetStyle();
      if (bStyle || (st >= 1 && st <= 4))
        DrawBorderSide(pen, r, pass.nSide, ds.pDC, &ds.Style(i, j)->GetInterior());
      else
        // A frozen line lies on the side of its pass; grid lines on their grid-line side.
        DrawGridLineColored(ds.pDC, (bRB || wKind == GX_CF_FROZENCOL) ? r.right - 1 : r.left, r.top, 1, r.Height(),
                            pen.GetColor());
      // The loop's own increment then moves on to row k, the first one not covered. For rows 0 to
      // 2 in one stroke k is 3, i becomes 2 and the next turn starts at 3.
      i = k - 1;
    }
  }
}

// The counterpart of DrawColBorders for one row: tops first, then bottoms, with equal pens joined
// across columns. For columns of 30, 40 and 50 with the same pen a single stroke of 120 is drawn.
void CGXGridCore::DrawRowBorders(CGXDrawState& ds, int i) {
  CGXProperties* pProp = m_pParam->GetProperties();
  const BOOL bLines = pProp != NULL && pProp->GetDisplayHorzLines();
  const BOOL bRB = GridLinesRightBottom();
  const DWORD nRow = ds.anRows[i];
  const BOOL bFrozenRow = nRow > ds.nHeaderRows && nRow == ds.nFrozenRows;
  CGXBorderPen gridPen(m_pParam->m_wGridLinePenStyle & 7, 1, GetPropertyColor(0));
  const GXSidePass passes[2] = {{gxBorderTop, GX_CF_TOP, !bRB}, {gxBorderBottom, GX_CF_BOTTOM, bRB}};
  for (const GXSidePass& pass : passes) {
    const BOOL bFrozenPass = bFrozenRow && pass.nSide == gxBorderBottom;
    WORD wLineFlag = 0;  // the grid-line flag that made the last cell qualify
    auto qualifies = [&](int j, CGXBorderPen& pen, BOOL& bStyle) {
      const WORD f = ds.Flags(i, j);
      if (f & pass.wFlag) {
        pen = ds.Style(i, j)->GetBorders(pass.nSide);
        bStyle = TRUE;
        return TRUE;
      }
      bStyle = FALSE;
      if (bLines && (f & GX_CF_HORZLINE) && pass.bGridSide) { pen = gridPen; wLineFlag = GX_CF_HORZLINE; return TRUE; }
      if (bFrozenPass && (f & GX_CF_FROZENROW)) {
        pen = gridPen;
        pen.SetColor(GetPropertyColor(1));
        wLineFlag = GX_CF_FROZENROW;
        return TRUE;
      }
      return FALSE;
    };
    for (int j = 0; j < ds.cols; ++j) {
      CGXBorderPen pen;
      BOOL bStyle;
      if (ds.Style(i, j) == NULL || !qualifies(j, pen, bStyle)) continue;
      // Saved for the same reason as in DrawColBorders: the search for the end of the stroke can
      // change wLineFlag.
      const WORD wKind = wLineFlag;
      int k = j + 1;
      for (; k < ds.cols; ++k) {
        CGXBorderPen pen2;
        BOOL bStyle2;
        if (ds.Style(i, k) == NULL || !qualifies(k, pen2, bStyle2) || pen2 != pen || bStyle2 != bStyle) break;
        // The gaps of a dashed or dotted stroke are filled from cell j's interior, so a cell with
        // another interior has to begin its own stroke.
        if (bStyle && ds.Style(i, k)->GetInterior() != ds.Style(i, j)->GetInterior() && pen.GetStyle() >= 1 &&
            pen.GetStyle() <= 4)
          break;
        ds.Flags(i, k) &= (WORD)~(bStyle ? pass.wFlag : wLineFlag);
      }
      CRect r(ds.anLefts[j], ds.anTops[i], ds.anLefts[k - 1] + ds.anWidths[k - 1], ds.anTops[i] + ds.anHeights[i]);
      const UINT st = pen.GetStyle();
      if (bStyle || (st >= 1 && st <= 4))
        DrawBorderSide(pen, r, pass.nSide, ds.pDC, &ds.Style(i, j)->GetInterior());
      else
        DrawGridLineColored(ds.pDC, r.left, (bRB || wKind == GX_CF_FROZENROW) ? r.bottom - 1 : r.top, r.Width(), 1,
                            pen.GetColor());
      j = k - 1;
    }
  }
}

// A solid grid-line stroke in a given colour (grid lines, fixed lines).
void CGXGridCore::DrawGridLineColored(CDC* pDC, int x, int y, int dx, int dy, COLORREF cr) {
  GXFillRect(pDC, x, y, dx, dy, IsBlackWhite() ? RGB(0, 0, 0) : cr);
}

void CGXGridCore::DrawBorderSide(const CGXBorderPen& pen, const CRect& rect, int nSide, CDC* pDC,
                                 const CGXBrush* pInterior) {
  // Paints one side of a rectangle inside its edge, so a neighbouring cell is not touched. The
  // method depends on pen and device: a pattern brush for dashed styles, a filled strip for solid
  // ones, and a pen for the rest.
  const UINT st = pen.GetStyle();
  if (st == PS_NULL) return;
  const int w = std::max(1, pen.GetWidth());
  const BOOL bBW = IsBlackWhite();
  const COLORREF crPen = bBW ? RGB(0, 0, 0) : GXResolveColor(pen.GetColor());
  // The strip is w wide and measured inwards: for a right side at 50 with w 2 it covers 48 and 49.
  CRect strip = rect;
  switch (nSide) {
  case gxBorderLeft: strip.right = strip.left + w; break;
  case gxBorderRight: strip.left = strip.right - w; break;
  case gxBorderTop: strip.bottom = strip.top + w; break;
  default: strip.top = strip.bottom - w; break;
  }
  if (!pDC->IsPrinting() || w > 1 || st != PS_SOLID) {
    if (pInterior != NULL && st >= 1 && st <= 4) {
      const BOOL bHorz = nSide == gxBorderTop || nSide == gxBorderBottom;
      CGXBrush br;
      br.SetStyle(GX_BRUSH_PATTERN);
      // The four broken pen styles map to consecutive patterns, 33 to 36 for horizontal sides and
      // 37 to 40 for vertical ones. Style 2 on a left side gives 38.
      br.SetPattern((bHorz ? 33 : 37) + (int)st - 1);
      br.SetColor(crPen);
      // The gaps take the colour that the cell itself shows: a hollow interior is painted in its
      // background colour, as in FillRectWithBrush.
      br.SetBkColor(bBW ? RGB(255, 255, 255) : GXResolveColor(pInterior->GetStyle() == GX_BRUSH_HOLLOW ? pInterior->GetBkColor() : pInterior->GetColor()));
      FillRectWithBrush(pDC, strip, br);
    } else if (w != 1 || st == PS_SOLID) {
      GXFillSolidRect(pDC, strip, crPen);
    } else {
      CPen* pPen = LookupOrCreatePen(pen);
      CPen* pOld = pPen != NULL ? pDC->SelectObject(pPen) : NULL;
      const CPoint a = nSide == gxBorderRight ? CPoint(rect.right - 1, rect.top)
                     : nSide == gxBorderBottom ? CPoint(rect.left, rect.bottom - 1) : rect.TopLeft();
      const CPoint b = (nSide == gxBorderLeft || nSide == gxBorderRight) ? CPoint(a.x, rect.bottom - 1)
                                                                          : CPoint(rect.right - 1, a.y);
      pDC->MoveTo(a);
      pDC->LineTo(b);
      if (pOld != NULL) pDC->SelectObject(pOld);
    }
    return;
  }
  CPen cosmetic;
  // Only a solid line of width 1 on a printer gets here.
  cosmetic.CreatePen((int)st, 1, crPen);
  CPen* pOld = pDC->SelectObject(&cosmetic);
  const CPoint a = nSide == gxBorderRight ? CPoint(rect.right - 1, rect.top)
                 : nSide == gxBorderBottom ? CPoint(rect.left, rect.bottom - 1) : rect.TopLeft();
  // LineTo leaves out its end point, so the line is taken to the exclusive edge in order to cover
  // the full side.
  const CPoint b = (nSide == gxBorderLeft || nSide == gxBorderRight) ? CPoint(a.x, rect.bottom) : CPoint(rect.right, a.y);
  pDC->MoveTo(a);
  pDC->LineTo(b);
  // The local pen must be out of the DC before its destructor deletes it.
  pDC->SelectObject(pOld);
}

void CGXGridCore::DrawStyleBorders(CDC* pDC, const CRect& rect, const CGXStyle& style) {
  if (!style.GetIncludeBorders()) return;
  // The left and right sides come last and so cover the top and bottom strokes at the corners.
  for (int nSide : {gxBorderTop, gxBorderBottom, gxBorderLeft, gxBorderRight})
    if (style.IsBorderIncluded(nSide)) DrawBorderSide(style.GetBorders(nSide), rect, nSide, pDC, &style.GetInterior());
}

void CGXGridCore::DrawGridLine(CDC* pDC, int x, int y, int dx, int dy, int nKind, int, UINT flags) {
  CRect r(x, y, x + dx, y + dy);
  const BOOL bBW = IsBlackWhite();
  // Bit 8 inverts in any case, bit 4 only when neither 1 nor 2 is set. Inverting the same
  // rectangle twice brings the old pixels back. Of the other bits 2 goes before 1, so flags 3
  // draws the dragged line.
  if ((flags & 8) || ((flags & 4) && !(flags & 3))) {
    pDC->InvertRect(&r);
  } else if (flags & 2) {
    // The grid colour is laid down first and the pen drawn over it; nKind 1 makes the line
    // vertical, anything else horizontal.
    GXFillSolidRect(pDC, r, bBW ? RGB(0, 0, 0) : GetPropertyColor(0));
    CPen pen;
    pen.CreatePen(m_nDraggingPenStyle, 1, GetPropertyColor(3));
    CPen* pOld = pDC->SelectObject(&pen);
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    pDC->MoveTo(x, y);
    pDC->LineTo(nKind == 1 ? x : x + dx, nKind == 1 ? y + dy : y);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
  } else if (flags & 1) {
    GXFillSolidRect(pDC, r, bBW ? RGB(0, 0, 0) : GetPropertyColor(2));
  } else {
    GXFillSolidRect(pDC, r, bBW ? RGB(0, 0, 0) : GetPropertyColor(0));
  }
}

// Gives the one pixel thick rectangle of the line in front of client index nClient, horizontal for
// nKind 2 and vertical otherwise. The length ends at the last row or column or at the grid's edge,
// whichever comes first.
CRect CGXGridCore::CalcGridLineRect(int nKind, int nClient) {
  const CRect g = GetGridRect();
  const BOOL bRB = GridLinesRightBottom();
  const DWORD nLastRow = LastClientRow(), nLastCol = LastClientCol();
  if (nKind == 2) {
    // With three rows of 20 in front, the line lies at 60 from the top, or at 59 when lines belong
    // to the bottom of the row before. Index 0 is handled apart, as subtracting 1 would wrap
    // around in a DWORD.
    const int y = g.top + (nClient > 0 ? CalcSumOfClientRowHeights(0, (DWORD)nClient - 1) : 0) - (bRB ? 1 : 0);
    const int cx = std::min(CalcSumOfClientColWidths(0, nLastCol), g.Width()) + (bRB ? 0 : 1);
    return CRect(g.left, y, g.left + cx, y + 1);
  }
  const int x = g.left + (nClient > 0 ? CalcSumOfClientColWidths(0, (DWORD)nClient - 1) : 0) - (bRB ? 1 : 0);
  const int cy = std::min(CalcSumOfClientRowHeights(0, nLastRow), g.Height()) + (bRB ? 0 : 1);
  return CRect(x, g.top, x + 1, g.top + cy);
}

void CGXGridCore::DrawGridLineAt(CDC* pDC, int nKind, int nClient, UINT flags) {
  CRect r = CalcGridLineRect(nKind, nClient);
  DrawGridLine(pDC, r.left, r.top, r.Width(), r.Height(), nKind, nClient, flags);
}

// ---- selection

void CGXGridCore::DrawInvertCells(CGXDrawState& ds) {
  for (int i = 0; i < ds.rows; ++i)
    for (int j = 0; j < ds.cols; ++j)
      if (ds.Flags(i, j) & GX_CF_SELECTED) DrawInvertCell(ds.pDC, ds.anRows[i], ds.anCols[j], ds.CellRect(i, j));
}

void CGXGridCore::DrawInvertCell(CDC* pDC, DWORD nRow, DWORD nCol, CRect rect) {
  const BOOL bCurrent = IsCurrentCell(nRow, nCol);
  CGXRange covered;
  BOOL bCoveredByCurrent = FALSE;
  // A cell lying under a covered range whose top left cell is the current one is treated like the
  // current cell and not inverted.
  if (GetCoveredCellsRowCol(nRow, nCol, covered) != NULL && IsCurrentCell(covered.top, covered.left))
    bCoveredByCurrent = TRUE;
  // The current cell normally stays as it is so that it stands out in the selection; the highlight
  // setting 1 or the one-time flag inverts it too.
  if ((!bCurrent || m_wSelectionHighlight == 1 || m_bInvertCurrentCellOnce) && !bCoveredByCurrent)
    pDC->InvertRect(&rect);
  if (bCurrent && m_bCurrentCellThickFrame) {
    CRect r = rect;
    // The thick frame goes around the whole covered range, not just the single cell passed in.
    if (GetCoveredCellsRowCol(nRow, nCol, covered) != NULL)
      r = CalcRectFromRowCol(covered.top, covered.left, covered.bottom, covered.right);
    // The four bands must not overlap, since pixels inverted twice would look untouched; that is
    // why each one starts or stops where another begins. The sides with grid lines get 3 pixels
    // and the other two get 2.
    CRect bands[4];
    if (GridLinesRightBottom()) {
      bands[0] = CRect(r.left, r.top, r.right, r.top + 2);
      bands[1] = CRect(r.left, r.top + 2, r.left + 2, r.bottom);
      bands[2] = CRect(r.right - 3, r.top + 2, r.right, r.bottom - 3);
      bands[3] = CRect(r.left + 2, r.bottom - 3, r.right, r.bottom);
    } else {
      bands[0] = CRect(r.left, r.top, r.right - 2, r.top + 3);
      bands[1] = CRect(r.left, r.top + 3, r.left + 3, r.bottom - 2);
      bands[2] = CRect(r.left, r.bottom - 2, r.right - 2, r.bottom);
      bands[3] = CRect(r.right - 2, r.top, r.right, r.bottom);
    }
    for (const CRect& b : bands) pDC->InvertRect(&b);
  }
  m_bInvertCurrentCellOnce = FALSE;
}
