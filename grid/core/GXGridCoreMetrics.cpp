// GXGridCoreMetrics.cpp - row heights and column widths in size units and pixels, zoom,
// frozen and header rows and columns, the scroll position and the client mapping, sums
// and rectangles, the row or column under a point, the hit test and the cursor.
#include "GXGridCore.h"

#include <afxext.h>

#include <algorithm>
#include <cstdlib>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

namespace {
// Character metrics outside 1..1000 would make the unit factor 1000 div H zero (invariant 4).
int ClampMetric(int n) { return n < 1 ? 1 : (n > 1000 ? 1000 : n); }
}  // namespace

// ---------------------------------------------------------------------------------------
// Units

int CGXGridCore::RowHeightToUnits(int nHeight) { return nHeight * (1000 / ClampMetric(GetFontHeight())); }
// Units are pixels times the whole-number quotient 1000 / metric. At font width 7 the factor is
// 142, so 70 pixels are stored as 9940 units. The stored size follows the font: read back at width
// 14, factor 71, it gives 140 pixels.
int CGXGridCore::ColWidthToUnits(int nWidth) { return nWidth * (1000 / ClampMetric(GetFontWidth())); }
// At an unchanged metric this restores the pixels exactly, because the product is divided by the
// same factor. After a change the division truncates: 20 pixels stored at height 16 are 1240
// units, which give 24 at height 20.
int CGXGridCore::UnitsToRowHeight(int nUnits) { return nUnits / (1000 / ClampMetric(GetFontHeight())); }
int CGXGridCore::UnitsToColWidth(int nUnits) { return nUnits / (1000 / ClampMetric(GetFontWidth())); }

// While printing, the print metrics replace the screen ones, so the same stored units convert to
// other pixel sizes without being rewritten.
int CGXGridCore::GetFontHeight() { return ClampMetric(m_bPrinting ? m_dyPrintHeight : m_dyHeight); }
int CGXGridCore::GetFontWidth() { return ClampMetric(m_bPrinting ? m_dxPrintWidth : m_dxWidth); }

void CGXGridCore::GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight) {
  TEXTMETRICA tm;
  // If the call below fails, the zeros remain and both results are clamped to 1.
  memset(&tm, 0, sizeof(tm));
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  nHeight = ClampMetric(tm.tmHeight + tm.tmExternalLeading);
  // The TMPF_FIXED_PITCH bit is set for variable-pitch fonts.
  nWidth = ClampMetric(((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) | 2) * tm.tmAveCharWidth / 2);
}

void CGXGridCore::MeasureStandardFont(int& nWidth, int& nHeight) {
  // The base styles may not have been looked up yet. If there is still no standard style, both
  // arguments keep the values the caller put in.
  if (m_pStyleStandard == NULL) LookupBaseStyles();
  if (m_pStyleStandard == NULL) return;
  // Without a font in the standard style there is nothing to measure; these fixed sizes do not
  // follow the zoom.
  if (!m_pStyleStandard->GetIncludeFont()) {
    nWidth = 10;
    nHeight = 15;
    return;
  }
  CGXFont font(*m_pStyleStandard->GetFontPtr());
  LOGFONTA lf;
  // The zoom enters the metrics here. Because units convert through them, stored row heights and
  // column widths grow with the zoom and need no change themselves.
  font.GetLogFontScaled(lf, GetZoom());
  HWND hWnd = m_pGridWnd != NULL ? m_pGridWnd->m_hWnd : NULL;
  HDC hDC = ::GetDC(hWnd);
  HFONT hFont = ::CreateFontIndirectA(&lf);
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  CDC dc;
  dc.Attach(hDC);
  GetFontMetrics(&dc, nWidth, nHeight);
  // The CDC has to let go of the handle: its destructor would delete the DC, which came from GetDC
  // and must go back through ReleaseDC.
  dc.Detach();
  ::SelectObject(hDC, hOld);
  ::DeleteObject(hFont);
  ::ReleaseDC(hWnd, hDC);
}

void CGXGridCore::UpdateFontMetrics() {
  // Starting from the current metrics keeps them when MeasureStandardFont returns without a
  // result.
  int w = m_dxWidth, h = m_dyHeight;
  MeasureStandardFont(w, h);
  m_dxWidth = ClampMetric(w);
  m_dyHeight = ClampMetric(h);
}

// ---------------------------------------------------------------------------------------
// Sizes

int CGXGridCore::GetRowHeight(DWORD nRow) {
  if (IsRowHidden(nRow) || m_pParam == NULL) return 0;
  LONG nUnits;
  // A row without an entry of its own takes the default, so the map holds just the rows that
  // differ by an explicit size.
  int h = m_pParam->m_RowHeights.Lookup(nRow, nUnits) ? UnitsToRowHeight(nUnits) : GetDefaultRowHeight();
  // The limit applies to scrollable rows of a visible window. Leaving out the frozen rows also
  // ends the recursion: the sum below calls GetRowHeight for rows 0 to the last frozen one, and
  // those skip this block.
  if (m_bLimitRowHeights && !m_bPrinting && m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL &&
      ::IsWindowVisible(m_pGridWnd->m_hWnd) && nRow > GetFrozenRows()) {
    // A row may fill what the frozen rows leave free: a grid 300 high with 40 of frozen rows
    // limits a row to 260.
    int nLimit = GetGridRect().Height() - CalcSumOfRowHeights(0, GetFrozenRows());
    if (nLimit < 0) nLimit = 0;
    if (h >= nLimit) h = nLimit;
  }
  return h;
}

int CGXGridCore::GetColWidth(DWORD nCol) {
  if (IsColHidden(nCol) || m_pParam == NULL) return 0;
  LONG nUnits;
  int w = m_pParam->m_ColWidths.Lookup(nCol, nUnits) ? UnitsToColWidth(nUnits) : GetDefaultColWidth();
  // Same rule as for rows: frozen columns are exempt, which keeps the sum of their widths from
  // calling back into this block.
  if (m_bLimitColWidths && !m_bPrinting && m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL &&
      ::IsWindowVisible(m_pGridWnd->m_hWnd) && nCol > GetFrozenCols()) {
    int nLimit = GetGridRect().Width() - CalcSumOfColWidths(0, GetFrozenCols());
    if (nLimit < 0) nLimit = 0;
    if (w >= nLimit) w = nLimit;
  }
  return w;
}

int CGXGridCore::GetDefaultRowHeight() { return m_pParam != NULL ? UnitsToRowHeight(m_pParam->m_nDefaultHeight) : 0; }
int CGXGridCore::GetDefaultColWidth() { return m_pParam != NULL ? UnitsToColWidth(m_pParam->m_nDefaultWidth) : 0; }

BOOL CGXGridCore::StoreRowHeight(DWORD nRow, int nHeight) {
  if (m_pParam == NULL) return FALSE;
  // A negative height removes the entry, so the row returns to the default. Zero is a stored size
  // of its own and leaves the row without height.
  if (nHeight < 0)
    m_pParam->m_RowHeights.RemoveKey(nRow);
  else
    m_pParam->m_RowHeights.SetAt(nRow, RowHeightToUnits(nHeight));
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreColWidth(DWORD nCol, int nWidth) {
  if (m_pParam == NULL) return FALSE;
  if (nWidth < 0)
    m_pParam->m_ColWidths.RemoveKey(nCol);
  else
    m_pParam->m_ColWidths.SetAt(nCol, ColWidthToUnits(nWidth));
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreDefaultRowHeight(int nHeight) {
  // Unlike the size of one row, a default has to be positive; zero is refused as well as a
  // negative value.
  if (nHeight <= 0 || m_pParam == NULL) return FALSE;
  m_pParam->m_nDefaultHeight = RowHeightToUnits(nHeight);
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreDefaultColWidth(int nWidth) {
  if (nWidth <= 0 || m_pParam == NULL) return FALSE;
  m_pParam->m_nDefaultWidth = ColWidthToUnits(nWidth);
  SetModifiedFlag(TRUE);
  return TRUE;
}

int CGXGridCore::GetRowHeights(DWORD nFrom, DWORD nTo, int* anHeights) {
  int h = 0;
  // The array needs room for nTo - nFrom + 1 values. If nTo is below nFrom one row is still read,
  // and the return value is the height of the last row read.
  for (DWORD r = nFrom, i = 0; r <= (nTo > nFrom ? nTo : nFrom); ++r, ++i) {
    anHeights[i] = h = GetRowHeight(r);
    // The largest row number has to end the loop here, since ++r would wrap to 0 and the condition
    // would hold again.
    if (r == 0xFFFFFFFF) break;
  }
  return h;
}

int CGXGridCore::GetColWidths(DWORD nFrom, DWORD nTo, int* anWidths) {
  int w = 0;
  for (DWORD c = nFrom, i = 0; c <= (nTo > nFrom ? nTo : nFrom); ++c, ++i) {
    anWidths[i] = w = GetColWidth(c);
    if (c == 0xFFFFFFFF) break;
  }
  return w;
}

BOOL CGXGridCore::SetRowHeight(DWORD nFrom, DWORD nTo, int nHeight, int* anHeights, UINT flags, int ctCmd) {
  // An nTo of 0 stands for the single row nFrom.
  if (nTo == 0) nTo = nFrom;
  if (nTo < nFrom) return FALSE;
  CGXLongOperation op;
  // The old heights are read before the first store, because both the update and the undo command
  // need them. Rows 3 to 5 take three elements.
  int* anOld = new int[nTo - nFrom + 1];
  GetRowHeights(nFrom, nTo, anOld);
  for (DWORD r = nFrom;; ++r) {
    // anHeights is indexed from nFrom, not by row number; when it is given, nHeight is not used.
    StoreRowHeight(r, anHeights != NULL ? anHeights[r - nFrom] : nHeight);
    if (op.IsDisplayDue()) op.NeedMessages();
    // Testing after the step instead of in the loop head lets nTo be the largest DWORD without
    // wrapping.
    if (r == nTo) break;
  }
  CGXRange rows;
  DelayFloatCells(rows.SetRows(nFrom, nTo));
  UpdateChangedRowHeights(nFrom, nTo, anOld, flags, TRUE);
  // When undo is recorded the array goes to the command and must not be freed here; otherwise this
  // method still owns it. The update above runs first, while the array is certainly still valid.
  if (IsUndoRecording(ctCmd)) {
    AddCommand(GetCommandFactory()->CreateSetRowHeightCmd(nFrom, nTo, anOld), ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo) PositionCurrentCellForUndo(nFrom, GetLeftCol(), FALSE);
  } else {
    delete[] anOld;
  }
  return TRUE;
}

BOOL CGXGridCore::SetColWidth(DWORD nFrom, DWORD nTo, int nWidth, int* anWidths, UINT flags, int ctCmd) {
  if (nTo == 0) nTo = nFrom;
  if (nTo < nFrom) return FALSE;
  CGXLongOperation op;
  int* anOld = new int[nTo - nFrom + 1];
  GetColWidths(nFrom, nTo, anOld);
  for (DWORD c = nFrom;; ++c) {
    StoreColWidth(c, anWidths != NULL ? anWidths[c - nFrom] : nWidth);
    if (op.IsDisplayDue()) op.NeedMessages();
    if (c == nTo) break;
  }
  CGXRange cols;
  // The delayed range reaches one column further than the change: columns 3 to 5 delay 3 to 6. The
  // largest column number is left alone, as adding 1 would wrap it to 0.
  DelayFloatCells(cols.SetCols(nFrom, nTo == 0xFFFFFFFF ? nTo : nTo + 1));
  UpdateChangedColWidths(nFrom, nTo, anOld, flags, TRUE);
  if (IsUndoRecording(ctCmd)) {
    AddCommand(GetCommandFactory()->CreateSetColWidthCmd(nFrom, nTo, anOld), ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo) PositionCurrentCellForUndo(GetTopRow(), nFrom, FALSE);
  } else {
    delete[] anOld;
  }
  return TRUE;
}

BOOL CGXGridCore::SetDefaultRowHeight(int nHeight, UINT flags, int ctCmd) {
  // The old default has to be read before the store overwrites it; the undo command carries it in
  // pixels.
  const int nOld = GetDefaultRowHeight();
  if (!StoreDefaultRowHeight(nHeight)) return FALSE;
  CGXRange table;
  table.SetTable();
  DelayMergeCells(table);
  DelayFloatCells(table);
  // A new default can touch rows throughout the table, so rows 1 to the last are reported and NULL
  // stands in for the old heights. The code receiving them has to accept that.
  UpdateChangedRowHeights(1, GetRowCount(), NULL, flags, TRUE);
  if (IsUndoRecording(ctCmd)) AddCommand(GetCommandFactory()->CreateSetDefaultRowHeightCmd(nOld), ctCmd);
  return TRUE;
}

BOOL CGXGridCore::SetDefaultColWidth(int nWidth, UINT flags, int ctCmd) {
  const int nOld = GetDefaultColWidth();
  if (!StoreDefaultColWidth(nWidth)) return FALSE;
  CGXRange table;
  table.SetTable();
  DelayMergeCells(table);
  DelayFloatCells(table);
  UpdateChangedColWidths(1, GetColCount(), NULL, flags, TRUE);
  if (IsUndoRecording(ctCmd)) AddCommand(GetCommandFactory()->CreateSetDefaultColWidthCmd(nOld), ctCmd);
  return TRUE;
}

void CGXGridCore::UpdateChangedRowHeights(DWORD nFrom, DWORD nTo, int* anOldHeights, UINT flags, BOOL bCreateHint) {
  // Other heights change which row is last in the window, so the cached answer is dropped before
  // anything can ask for it.
  m_nLastVisibleRow = (DWORD)-1;
  DWORD r, c;
  // The current cell is refreshed when it lies in the changed range and the first row of that
  // range now has no height; the other rows are not tested.
  if (GetRowHeight(nFrom) == 0 && GetCurrentCell(r, c) && r >= nFrom && r <= nTo) RefreshCurrentCell(TRUE);
  if (!IsUpdateLocked()) {
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateChangedRowHeights(this, nFrom, nTo, anOldHeights, flags);
    else
      Redraw(flags, TRUE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  // The hint is sent even while updates are locked, since the lock above covers just this grid's
  // drawing. A caller passing FALSE for bCreateHint suppresses it.
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateChangedRowHeights(this, nFrom, nTo, flags);
}

void CGXGridCore::UpdateChangedColWidths(DWORD nFrom, DWORD nTo, int* anOldWidths, UINT flags, BOOL bCreateHint) {
  m_nLastVisibleCol = (DWORD)-1;
  DWORD r, c;
  if (GetColWidth(nFrom) == 0 && GetCurrentCell(r, c) && c >= nFrom && c <= nTo) RefreshCurrentCell(TRUE);
  if (!IsUpdateLocked()) {
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateChangedColWidths(this, nFrom, nTo, anOldWidths, flags);
    else
      Redraw(flags, TRUE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateChangedColWidths(this, nFrom, nTo, flags);
}

// ---------------------------------------------------------------------------------------
// Zoom

int CGXGridCore::GetZoom() {
  // Printing and printer layout work at 100 whatever m_nZoom holds, so the stored zoom is back in
  // force when they end.
  if (m_bPrinting || m_pParam == NULL || m_pParam->m_bPrinterLayout) return 100;
  return m_nZoom;
}

BOOL CGXGridCore::SetZoom(int nZoom, UINT flags) {
  // The effective zoom is taken before the store, because UpdateZoom compares it with the new one
  // to decide about drawing.
  const int nOld = GetZoom();
  if (!StoreZoom(nZoom, TRUE)) return FALSE;
  UpdateZoom(nOld, flags, TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreZoom(int nZoom, BOOL bCreateHint) {
  m_nZoom = nZoom;
  // The value is kept in the properties object too, so both copies have to change together.
  if (m_pParam != NULL && m_pParam->GetProperties() != NULL) m_pParam->GetProperties()->m_nZoom = nZoom;
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintStoreZoom(this, nZoom);
  return TRUE;
}

void CGXGridCore::UpdateZoom(int nOldZoom, UINT flags, BOOL bCreateHint) {
  // The order matters: cached objects go first, then the standard font is measured at the new
  // zoom, and the redraw comes last because sizes convert through those metrics.
  FreeObjectCache();
  UpdateFontMetrics();
  CGXRange table;
  DelayFloatCells(table.SetTable());
  // In printer layout GetZoom gives 100 before and after, so a changed m_nZoom causes no redraw
  // there.
  if (!IsUpdateLocked() && GetZoom() != nOldZoom) Redraw(flags, FALSE);
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateZoom(this, nOldZoom, flags);
}

// ---------------------------------------------------------------------------------------
// Frozen and header rows and columns

DWORD CGXGridCore::GetFrozenRows() {
  if (m_pParam == NULL) return 0;
  // Printing without m_bPrintRange uses the stored count directly. In the other cases a pane whose
  // splitter row is not 0 reports no frozen rows, so its scrolling starts at row 1.
  if (m_bPrinting && !m_bPrintRange) return m_pParam->m_nFrozenRows;
  return m_nSplitterRow != 0 ? 0 : m_pParam->m_nFrozenRows;
}

DWORD CGXGridCore::GetFrozenCols() {
  if (m_pParam == NULL) return 0;
  if (m_bPrinting && !m_bPrintRange) return m_pParam->m_nFrozenCols;
  return m_nSplitterCol != 0 ? 0 : m_pParam->m_nFrozenCols;
}

DWORD CGXGridCore::GetHeaderRows() { return m_pParam != NULL ? m_pParam->m_nHeaderRows : 0; }
DWORD CGXGridCore::GetHeaderCols() { return m_pParam != NULL ? m_pParam->m_nHeaderCols : 0; }

BOOL CGXGridCore::StoreFrozenRows(DWORD nFrozenRows, DWORD nHeaderRows) {
  // The setters rely on this refusal: with FALSE they return before any update or undo command.
  if (m_pParam == NULL || IsLockReadOnly()) return FALSE;
  m_pParam->m_nFrozenRows = nFrozenRows;
  m_pParam->m_nHeaderRows = nHeaderRows;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreFrozenCols(DWORD nFrozenCols, DWORD nHeaderCols) {
  if (m_pParam == NULL || IsLockReadOnly()) return FALSE;
  m_pParam->m_nFrozenCols = nFrozenCols;
  m_pParam->m_nHeaderCols = nHeaderCols;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::SetFrozenRows(DWORD nFrozenRows, DWORD nHeaderRows, UINT flags, int ctCmd) {
  const DWORD nOldFrozen = GetFrozenRows(), nOldHeader = GetHeaderRows();
  if (!StoreFrozenRows(nFrozenRows, nHeaderRows)) return FALSE;
  UpdateFrozenRows(nOldFrozen, nOldHeader, flags, TRUE);
  if (IsUndoRecording(ctCmd)) AddCommand(GetCommandFactory()->CreateSetFrozenRowsCmd(nOldFrozen, nOldHeader), ctCmd);
  return TRUE;
}

BOOL CGXGridCore::SetFrozenCols(DWORD nFrozenCols, DWORD nHeaderCols, UINT flags, int ctCmd) {
  const DWORD nOldFrozen = GetFrozenCols(), nOldHeader = GetHeaderCols();
  if (!StoreFrozenCols(nFrozenCols, nHeaderCols)) return FALSE;
  UpdateFrozenCols(nOldFrozen, nOldHeader, flags, TRUE);
  if (IsUndoRecording(ctCmd)) AddCommand(GetCommandFactory()->CreateSetFrozenColsCmd(nOldFrozen, nOldHeader), ctCmd);
  return TRUE;
}

void CGXGridCore::UpdateFrozenRows(DWORD nOldFrozenRows, DWORD nOldHeaderRows, UINT flags, BOOL bCreateHint) {
  const DWORD nFrozen = GetFrozenRows();
  // The first scrollable row has to lie below the frozen ones: with top row 3, freezing 5 rows
  // moves it to 6.
  if (m_nTopRow < nFrozen + 1) m_nTopRow = nFrozen + 1;
  ClearLastVisible();
  ResetCurrentCell(TRUE);
  CGXRange rows;
  // Merged cells are delayed for the rows whose state changed, plus the next one: going from 2 to
  // 5 frozen rows, or back, covers rows 2 to 6.
  DelayMergeCells(rows.SetRows(nFrozen < nOldFrozenRows ? nFrozen : nOldFrozenRows,
                               (nFrozen > nOldFrozenRows ? nFrozen : nOldFrozenRows) + 1));
  if (!IsUpdateLocked()) Redraw(flags, FALSE);
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateFrozenRows(this, nOldFrozenRows, nOldHeaderRows, flags);
}

void CGXGridCore::UpdateFrozenCols(DWORD nOldFrozenCols, DWORD nOldHeaderCols, UINT flags, BOOL bCreateHint) {
  const DWORD nFrozen = GetFrozenCols();
  if (m_nLeftCol < nFrozen + 1) m_nLeftCol = nFrozen + 1;
  ClearLastVisible();
  ResetCurrentCell(TRUE);
  CGXRange cols;
  // Built by lower and higher count, so freezing and unfreezing give the same range: from 4 to 1
  // frozen columns it is 1 to 5. Floating cells are delayed along with merged ones here.
  cols.SetCols(nFrozen < nOldFrozenCols ? nFrozen : nOldFrozenCols,
               (nFrozen > nOldFrozenCols ? nFrozen : nOldFrozenCols) + 1);
  DelayMergeCells(cols);
  DelayFloatCells(cols);
  if (!IsUpdateLocked()) Redraw(flags, FALSE);
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateFrozenCols(this, nOldFrozenCols, nOldHeaderCols, flags);
}

// ---------------------------------------------------------------------------------------
// Scroll position and client mapping

BOOL CGXGridCore::DoScroll(int direction, DWORD nCell) {
  // Moves the first scrollable row or column: never above the frozen ones, never down past
  // the point where the last row (column) reaches the bottom (right) edge.
  ClearLastVisible();
  // Directions 1 and 3 move rows up and down, 2 and 4 move columns left and right; 1 and 2 go back
  // towards the frozen part.
  const BOOL bRows = direction == 1 || direction == 3;
  if (direction < 1 || direction > 4) return FALSE;
  const DWORD T = bRows ? m_nTopRow : m_nLeftCol;
  const DWORD F = bRows ? GetFrozenRows() : GetFrozenCols();
  DWORD nNew;
  if (direction == 1 || direction == 2) {
    // Testing T > nCell first keeps the unsigned difference from wrapping. With T = 10 and F = 2,
    // a distance of 5 leads to 5, while 8 or 20 stops at 3.
    nNew = T > nCell && T - nCell > F + 1 ? T - nCell : F + 1;
  } else {
    if (bRows) OnTestRowColAvailable(GetRowCount(), 0); else OnTestRowColAvailable(0, GetColCount());
    const DWORD nMax = bRows ? CalcMaxTopRow() : CalcMaxLeftCol();
    if (nMax <= T) return FALSE;
    // Comparing distances avoids an overflow in T + nCell; nMax is above T here. With T = 10 and
    // nMax = 14, a distance of 3 gives 13 and 6 gives 14.
    nNew = nCell > nMax - T ? nMax : T + nCell;
  }
  if (nNew == T) return FALSE;
  // The veto comes before any state changes, so a refused scroll leaves position and window as
  // they were.
  if (!(bRows ? CanChangeTopRow(nNew) : CanChangeLeftCol(nNew))) return FALSE;
  const BOOL bBack = direction == 1 || direction == 2;
  // The plan and the rectangle of the current cell have to be taken at the old position; once the
  // member below changes, the same calls would describe the new one.
  GXScrollPlan plan = PlanScroll(bRows, bBack, T, nNew);
  const CRect rectCurrent = m_bCurrentCell ? CalcRectFromRowCol(m_nCurrentRow, m_nCurrentCol) : CRect(0, 0, 0, 0);
  (bRows ? m_nTopRow : m_nLeftCol) = nNew;
  // Cleared a second time because the calculations above may have filled the cached last row and
  // column again for the old position.
  ClearLastVisible();
  HideEditorOnScroll(plan, m_nCurrentRow, m_nCurrentCol, rectCurrent);
  ScrollPixels(plan);
  SetScrollPos(bRows ? SB_VERT : SB_HORZ, nNew, TRUE);
  // Arriving back at the first scrollable row or column is the one case in which the scroll bars
  // are updated from here, and it depends on bit 2 of the scroll bar mode.
  if (bBack && (GetScrollBarMode(bRows ? SB_VERT : SB_HORZ) & 2) && nNew == F + 1) UpdateScrollbars(TRUE, FALSE);
  bRows ? OnTopRowChanged() : OnLeftColChanged();
  if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]))
    if (m_bIsViewContext) pHint->HintScroll(this, direction);
  FinishScroll(plan);
  FreeObjectCache();
  return TRUE;
}

// Shared by SetTopRow and SetLeftCol: rMember and rPrint refer to the grid's own position members,
// so DoScroll changes rMember while this function is running.
static BOOL SetFirstScrollable(CGXGridCore* pGrid, BOOL bRows, DWORD n, UINT flags, DWORD& rMember, DWORD& rPrint) {
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  // The upper bound is applied first, so an empty grid with a count of 0 still ends at 1.
  if (n > nCount) n = nCount;
  if (n < 1) n = 1;
  // Printing has a position of its own; the screen position, the veto calls and the notifications
  // are left out.
  if (pGrid->IsPrinting()) {
    rPrint = n;
    return TRUE;
  }
  const DWORD nFrozen = bRows ? pGrid->GetFrozenRows() : pGrid->GetFrozenCols();
  // With updates locked the position is stored and announced, but nothing is scrolled or drawn.
  if (pGrid->IsUpdateLocked()) {
    if (!(bRows ? pGrid->CanChangeTopRow(n) : pGrid->CanChangeLeftCol(n))) return FALSE;
    rMember = n < nFrozen + 1 ? nFrozen + 1 : n;
    bRows ? pGrid->OnTopRowChanged() : pGrid->OnLeftColChanged();
    return TRUE;
  }
  if (n < nFrozen + 1) n = nFrozen + 1;
  // DoScroll takes a distance, so the difference is formed on the side where it is positive: from
  // 10 to 4 it is direction 1 or 2 by 6. Equal positions need no scroll.
  if (flags & (GX_UPDATENOW | GX_SMART)) {
    if (n < rMember) pGrid->DoScroll(bRows ? 1 : 2, rMember - n);
    else if (n > rMember) pGrid->DoScroll(bRows ? 3 : 4, n - rMember);
    if ((flags & GX_UPDATENOW) && pGrid->GridWnd() != NULL && pGrid->GridWnd()->m_hWnd != NULL)
      ::UpdateWindow(pGrid->GridWnd()->m_hWnd);
    return TRUE;
  }
  // On this path the position is set without moving pixels; the window is repainted as a whole,
  // and just when GX_INVALIDATE asks for it.
  if (!(bRows ? pGrid->CanChangeTopRow(n) : pGrid->CanChangeLeftCol(n))) return FALSE;
  rMember = n;
  if (flags & GX_INVALIDATE) {
    pGrid->UpdateScrollbars(FALSE, FALSE);
    if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->m_hWnd != NULL) ::InvalidateRect(pGrid->GridWnd()->m_hWnd, NULL, FALSE);
  }
  bRows ? pGrid->OnTopRowChanged() : pGrid->OnLeftColChanged();
  return TRUE;
}

BOOL CGXGridCore::SetTopRow(DWORD nRow, UINT flags, BOOL bCreateHint) {
  ClearLastVisible();
  if (!SetFirstScrollable(this, TRUE, nRow, flags, m_nTopRow, m_nPrintTopRow)) return FALSE;
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  // The hint carries the position actually reached, which can differ from nRow after clamping or a
  // scroll that stopped early.
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintSetTopRow(this, m_nTopRow, flags);
  return TRUE;
}

BOOL CGXGridCore::SetLeftCol(DWORD nCol, UINT flags, BOOL bCreateHint) {
  ClearLastVisible();
  if (!SetFirstScrollable(this, FALSE, nCol, flags, m_nLeftCol, m_nPrintLeftCol)) return FALSE;
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintSetLeftCol(this, m_nLeftCol, flags);
  return TRUE;
}

DWORD CGXGridCore::ClientFromRow(DWORD r, DWORD f, DWORD t) const {
  // Client numbers leave out the rows scrolled away behind the frozen ones. With f = 2 and t = 10,
  // rows 0 to 2 keep their numbers, 10 becomes 3 and 12 becomes 5; rows 3 to 9 give 0, the same as
  // row 0.
  if (r > f && r < t) return 0;
  if (r == (DWORD)-1 || r <= f || t == f || t == f + 1) return r;
  return r + f - t + 1;
}

DWORD CGXGridCore::RowFromClient(DWORD i, DWORD f, DWORD t) const {
  if (i == (DWORD)-1 || i <= f || t == f || t == f + 1) return i;
  // The reverse of ClientFromRow for visible rows: with f = 2 and t = 10, client row 3 gives 3 +
  // 10 - 2 - 1 = 10. The value -1 passes through both.
  return i + t - f - 1;
}

DWORD CGXGridCore::GetClientRow(DWORD nRow) { return ClientFromRow(nRow, GetFrozenRows(), GetTopRow()); }
DWORD CGXGridCore::GetClientCol(DWORD nCol) { return ClientFromRow(nCol, GetFrozenCols(), GetLeftCol()); }
DWORD CGXGridCore::GetRow(DWORD nClientRow) { return RowFromClient(nClientRow, GetFrozenRows(), GetTopRow()); }
DWORD CGXGridCore::GetCol(DWORD nClientCol) { return RowFromClient(nClientCol, GetFrozenCols(), GetLeftCol()); }

DWORD CGXGridCore::GetLastVisibleRow(BOOL* pbBeyond) {
  // The result is cached until it is reset to -1 or the top row differs from the one it was
  // computed for; changed row heights therefore have to reset it, as UpdateChangedRowHeights does.
  if (m_nLastVisibleRow == (DWORD)-1 || m_nLastVisibleTopRow != GetTopRow()) {
    m_nLastVisibleRow = CalcRowFromPointEx(GetGridRect(), m_bLastVisibleRowBeyond);
    m_nLastVisibleTopRow = GetTopRow();
    if (pbBeyond != NULL) *pbBeyond = m_bLastVisibleRowBeyond;
  }
  return m_nLastVisibleRow;
}

DWORD CGXGridCore::GetLastVisibleCol(BOOL* pbBeyond) {
  if (m_nLastVisibleCol == (DWORD)-1 || m_nLastVisibleLeftCol != GetLeftCol()) {
    m_nLastVisibleCol = CalcColFromPointEx(GetGridRect(), m_bLastVisibleColBeyond);
    m_nLastVisibleLeftCol = GetLeftCol();
    if (pbBeyond != NULL) *pbBeyond = m_bLastVisibleColBeyond;
  }
  return m_nLastVisibleCol;
}

// ---------------------------------------------------------------------------------------
// Sums and rectangles

int CGXGridCore::CalcSumOfRowHeights(DWORD nFrom, DWORD nTo, int nMax) {
  int nSum = 0;
  for (DWORD r = nFrom; r <= nTo; ++r) {
    // nMax stops the walk and does not cap the sum: with rows of 20 and nMax 50 the result is 60.
    // Zero means no limit.
    if (nMax != 0 && nSum > nMax) break;
    nSum += GetRowHeight(r);
    if (r == 0xFFFFFFFF) break;
  }
  return nSum;
}

int CGXGridCore::CalcSumOfColWidths(DWORD nFrom, DWORD nTo, int nMax) {
  int nSum = 0;
  for (DWORD c = nFrom; c <= nTo; ++c) {
    if (nMax != 0 && nSum > nMax) break;
    nSum += GetColWidth(c);
    if (c == 0xFFFFFFFF) break;
  }
  return nSum;
}

int CGXGridCore::CalcSumOfClientRowHeights(DWORD nFrom, DWORD nTo, int nMax) {
  int nSum = 0;
  for (DWORD i = nFrom; i <= nTo; ++i) {
    if (nMax != 0 && nSum > nMax) break;
    // Counting by client rows skips those scrolled away: with 1 frozen row and top row 5, client
    // rows 0 to 3 add up rows 0, 1, 5 and 6.
    nSum += GetRowHeight(GetRow(i));
    if (i == 0xFFFFFFFF) break;
  }
  return nSum;
}

int CGXGridCore::CalcSumOfClientColWidths(DWORD nFrom, DWORD nTo, int nMax) {
  int nSum = 0;
  for (DWORD i = nFrom; i <= nTo; ++i) {
    if (nMax != 0 && nSum > nMax) break;
    nSum += GetColWidth(GetCol(i));
    if (i == 0xFFFFFFFF) break;
  }
  return nSum;
}

int CGXGridCore::CalcClientColLeft(DWORD nClientCol) {
  // Column 0 is handled apart because nClientCol - 1 would wrap to the largest DWORD and sum far
  // too much.
  return GetGridRect().left + (nClientCol == 0 ? 0 : CalcSumOfClientColWidths(0, nClientCol - 1));
}

int CGXGridCore::CalcClientRowTop(DWORD nClientRow) {
  return GetGridRect().top + (nClientRow == 0 ? 0 : CalcSumOfClientRowHeights(0, nClientRow - 1));
}

CRect CGXGridCore::CalcRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bNoLimit) {
  DWORD r0 = std::min(nTop, nBottom), r1 = std::max(nTop, nBottom), c0 = std::min(nLeft, nRight),
        c1 = std::max(nLeft, nRight);
  const DWORD F = GetFrozenRows(), G = GetFrozenCols();
  const CRect grid = GetGridRect();
  CRect rect(0, 0, 0, 0);
  // A range lying wholly among the rows or columns scrolled away gives an empty rectangle.
  if ((c0 > G && c1 < GetLeftCol()) || (r0 > F && r1 < GetTopRow())) return rect;
  // A start inside the part scrolled away moves to the first visible scrollable column. From here
  // on c0 and r0 are client numbers, while c1 and r1 are converted further down.
  if (c0 != 0) c0 = (c0 > G && c0 < GetLeftCol()) ? GetClientCol(GetLeftCol()) : GetClientCol(c0);
  if (r0 != 0) r0 = (r0 > F && r0 < GetTopRow()) ? GetClientRow(GetTopRow()) : GetClientRow(r0);
  // The early way out for ranges past the window uses the last visible row and column just when
  // both are already cached; they are not computed for it.
  if (!m_bPrinting && m_nLastVisibleRow != (DWORD)-1 && m_nLastVisibleCol != (DWORD)-1 &&
      (r0 > GetClientRow(m_nLastVisibleRow) || c0 > GetClientCol(m_nLastVisibleCol)))
    return rect;
  if (c1 > G) {
    DWORD i = GetClientCol(c1);
    // An end that is scrolled away converts to client column 0 and is raised to the last frozen
    // one: with G = 2 and left column 10, columns 1 to 5 become 1 to 2.
    c1 = i < G ? G : i;
  }
  if (r1 > F) {
    DWORD i = GetClientRow(r1);
    r1 = i < F ? F : i;
  }
  // Unless bNoLimit is set the sums stop once past twice the right or bottom edge, so a range of
  // very many rows stays cheap. Such a rectangle does not give the true far edge.
  const LONG xLimit = 2 * grid.right, yLimit = 2 * grid.bottom;
  LONG x = grid.left;
  for (DWORD i = 0; i < c0 && (bNoLimit || x <= xLimit); ++i) x += GetColWidth(GetCol(i));
  rect.left = x;
  for (DWORD i = c0; i <= c1 && (bNoLimit || x <= xLimit); ++i) x += GetColWidth(GetCol(i));
  rect.right = x;
  LONG y = grid.top;
  for (DWORD i = 0; i < r0 && (bNoLimit || y <= yLimit); ++i) y += GetRowHeight(GetRow(i));
  rect.top = y;
  for (DWORD i = r0; i <= r1 && (bNoLimit || y <= yLimit); ++i) y += GetRowHeight(GetRow(i));
  rect.bottom = y;
  return rect;
}

CRect CGXGridCore::CalcCoveredRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
  CGXRange range(nTop, nLeft, nBottom, nRight);
  WidenRangeByCoveredCells(range);
  return CalcRectFromRowCol(range.top, range.left, range.bottom, range.right, FALSE);
}

CRect CGXGridCore::CalcSpannedRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
  CGXRange range(nTop, nLeft, nBottom, nRight);
  // The range grows by merged cells, then by floating ones, and the call below adds covered cells,
  // so each step sees the result of the one before.
  WidenRangeByMergedCells(range);
  WidenRangeByFloatCells(range);
  return CalcCoveredRectFromRowCol(range.top, range.left, range.bottom, range.right);
}

CRect CGXGridCore::CalcColumnRect(DWORD nCol) {
  CRect rect = GetGridRect();
  // The rectangle starts at the right edge of nCol and runs to the end of the grid, so it holds
  // what follows the column and not the column itself.
  rect.left = nCol == 0 ? rect.left + GetColWidth(0) : CalcClientColLeft(GetClientCol(nCol)) + GetColWidth(nCol);
  return rect;
}

CRect CGXGridCore::CalcRowRect(DWORD nRow) {
  CRect rect = GetGridRect();
  rect.top = nRow == 0 ? rect.top + GetRowHeight(0) : CalcClientRowTop(GetClientRow(nRow)) + GetRowHeight(nRow);
  return rect;
}

// ---------------------------------------------------------------------------------------
// Points

DWORD CGXGridCore::CalcClientRowFromPt(CPoint pt, int* pyTop) {
  const CRect grid = GetGridRect();
  int y = grid.top, yTop = y;
  const DWORD nCount = GetRowCount();
  DWORD i = 0;
  // The loop passes the row under the point before it stops, so i ends one too high. With top 0
  // and rows of 20, y = 45 runs to 60 with i = 3: client row 2, whose top is 40.
  while (y <= pt.y && GetRow(i) <= nCount) {
    yTop = y;
    y += GetRowHeight(GetRow(i));
    ++i;
  }
  if (pyTop != NULL) *pyTop = yTop;
  // The loop did not start: the point lies above the grid and counts as row 0.
  if (y == grid.top && GetRow(i) <= nCount) return 0;
  // Running out of rows above the point gives -1. A point exactly on the bottom edge of the last
  // row still belongs to that row.
  return y < pt.y ? (DWORD)-1 : i - 1;
}

DWORD CGXGridCore::CalcClientColFromPt(CPoint pt, int* pxLeft) {
  const CRect grid = GetGridRect();
  int x = grid.left, xLeft = x;
  const DWORD nCount = GetColCount();
  DWORD i = 0;
  while (x <= pt.x && GetCol(i) <= nCount) {
    xLeft = x;
    x += GetColWidth(GetCol(i));
    ++i;
  }
  if (pxLeft != NULL) *pxLeft = xLeft;
  if (x == grid.left && GetCol(i) <= nCount) return 0;
  return x < pt.x ? (DWORD)-1 : i - 1;
}

BOOL CGXGridCore::CalcClientRowColFromPt(CPoint pt, DWORD* pRow, DWORD* pCol, CRect* pRect) {
  *pRow = *pCol = 0;
  if (pt.x < 0 || pt.y < 0) return FALSE;
  int yTop, xLeft;
  DWORD i = CalcClientRowFromPt(pt, &yTop), j = CalcClientColFromPt(pt, &xLeft);
  *pRow = i;
  *pCol = j;
  // On this FALSE the outputs have been written and one of them is -1, whereas negative
  // coordinates leave both at 0. The rectangle is filled just on success.
  if (i == (DWORD)-1 || j == (DWORD)-1) return FALSE;
  if (pRect != NULL) pRect->SetRect(xLeft, yTop, xLeft + GetColWidth(GetCol(j)), yTop + GetRowHeight(GetRow(i)));
  return TRUE;
}

DWORD CGXGridCore::CalcRowFromPointEx(const CRect& rect, BOOL& bBeyond) {
  // The bottom right corner decides. If the rows end above it, bBeyond is set and the last row of
  // the grid is the answer.
  DWORD i = CalcClientRowFromPt(CPoint(rect.right, rect.bottom));
  bBeyond = i == (DWORD)-1;
  return bBeyond ? GetRowCount() : GetRow(i);
}

DWORD CGXGridCore::CalcColFromPointEx(const CRect& rect, BOOL& bBeyond) {
  DWORD j = CalcClientColFromPt(CPoint(rect.right, rect.bottom));
  bBeyond = j == (DWORD)-1;
  return bBeyond ? GetColCount() : GetCol(j);
}

// ---------------------------------------------------------------------------------------
// Hit test

// The size line of a column (bCols) or row under q near R: 1/2 for a line, 7/8 for the
// line of a hidden neighbour, 0 for none. bNear tells whether q lay within the tolerance of
// an edge (then the other direction is not tested).
int CGXGridCore::HitTestLine(BOOL bCols, CPoint q, DWORD& j, CRect& R, BOOL& bNear) {
  // An edge is caught within half the tolerance on either side: with 8 that is 4 pixels, and the
  // quarter used for hidden neighbours is 2.
  const int t2 = m_nHitTolerance / 2, t4 = m_nHitTolerance / 4;
  const WORD wTrack = bCols ? m_pParam->m_wAllowTrackColWidth : m_pParam->m_wAllowTrackRowHeight;
  const DWORD nHeader = bCols ? GetHeaderCols() : GetHeaderRows();
  const LONG far_ = bCols ? R.right : R.bottom, near_ = bCols ? R.left : R.top, qv = bCols ? q.x : q.y;
  bNear = FALSE;
  if (labs(far_ - qv) <= t2) {
    bNear = TRUE;
    // Bit 8 blocks the lines of header columns or rows. bNear is already set, so the caller does
    // not go on to test the other direction.
    if (j <= nHeader && (wTrack & 8)) return 0;
    return bCols ? GX_VERTLINE : GX_HORZLINE;
  }
  if (labs(near_ - qv) <= t2 && j > 0) {
    bNear = TRUE;
    // The near edge is the line of the previous column, hence nHeader + 1: column 1 beside header
    // column 0 would move the header's line.
    if (j <= nHeader + 1 && (wTrack & 8)) return 0;
    auto size = [&](DWORD k) { return bCols ? GetColWidth(GetCol(k)) : GetRowHeight(GetRow(k)); };
    // A hidden neighbour answers in the outer part of the tolerance, 3 or 4 pixels inside the edge
    // when it is 8. Closer to the edge the line belongs to the nearest column before it that has a
    // size.
    if (qv - near_ > t4 && size(j - 1) == 0) {
      --j;
      return bCols ? GX_VERTLINE_HIDDEN : GX_HORZLINE_HIDDEN;
    }
    // Columns without width have no line to grab, so the search goes back to one that has, or ends
    // at 0.
    do {
      --j;
    } while (j > 0 && size(j) == 0);
    const int s = size(j);
    // j now names another column, so R moves along: a left edge at 100 and a width of 30 give 70
    // to 100. The old near edge has to be copied before it is reduced.
    if (bCols) R.right = R.left, R.left -= s;
    else R.bottom = R.top, R.top -= s;
    return bCols ? GX_VERTLINE : GX_HORZLINE;
  }
  return 0;
}

int CGXGridCore::HitTest(CPoint pt, DWORD* pnRow, DWORD* pnCol, CRect* pRectHit) {
  CPoint q(pt.x < 0 ? 0 : pt.x, pt.y < 0 ? 0 : pt.y);
  int yTop = 0, xLeft = 0;
  DWORD i = CalcClientRowFromPt(q, &yTop), j = CalcClientColFromPt(q, &xLeft);
  const CRect grid = GetGridRect();
  // The original point is tested too, so clamping negative coordinates does not turn them into a
  // hit. The output arguments are not written on this return, and callers should set them
  // beforehand.
  if (!grid.PtInRect(q) || !grid.PtInRect(pt) || m_pParam == NULL) return GX_NOHIT;
  const BOOL bCell = i != (DWORD)-1 && j != (DWORD)-1;
  CRect R(0, 0, 0, 0);
  if (bCell) R.SetRect(xLeft, yTop, xLeft + GetColWidth(GetCol(j)), yTop + GetRowHeight(GetRow(i)));
  // One of the low two bits has to be set for column lines to answer at all; below the header rows
  // bit 4 is needed as well.
  const BOOL bColLines = (m_pParam->m_wAllowTrackColWidth & 3) && (i <= GetHeaderRows() || (m_pParam->m_wAllowTrackColWidth & 4));
  const BOOL bRowLines = (m_pParam->m_wAllowTrackRowHeight & 3) && (j <= GetHeaderCols() || (m_pParam->m_wAllowTrackRowHeight & 4));
  int nHit = GX_NOHIT;
  BOOL bNear = FALSE;
  if (bCell && bColLines) nHit = HitTestLine(TRUE, q, j, R, bNear);
  // Column lines go first. Near a column edge the row test is skipped even if that edge gave no
  // hit, so a blocked line does not turn into a row line at the corner.
  if (bCell && !bNear && bRowLines) nHit = HitTestLine(FALSE, q, i, R, bNear);
  if (bCell && nHit == GX_NOHIT) {
    nHit = HitTestSelectionFrame(GetRow(i), GetCol(j), q, R);
    if (nHit == GX_NOHIT) nHit = (i > GetHeaderRows() && j > GetHeaderCols()) ? GX_CELLHIT : GX_HEADERHIT;
  }
  const int t2 = m_nHitTolerance / 2;
  // Below the last row the answer is the row count plus 1. Otherwise i may have been moved by
  // HitTestLine, so the row returned is the one that owns the line.
  if (pnRow != NULL) *pnRow = (i == (DWORD)-1 && q.y > t2 + 1) ? GetRowCount() + 1 : GetRow(i);
  if (pnCol != NULL) *pnCol = (j == (DWORD)-1 && q.x > t2 + 1) ? GetColCount() + 1 : GetCol(j);
  if (pRectHit != NULL) *pRectHit = R;
  return nHit;
}

int CGXGridCore::HitTestSelectionFrame(DWORD nRow, DWORD nCol, CPoint q, const CRect& R) {
  if (m_pParam == NULL || (!m_bSelectionFrame && m_pParam->m_dwFillHandle == 0)) return GX_NOHIT;
  const int t2 = m_nHitTolerance / 2;
  CGXRangeList& sel = m_pParam->m_SelRects;
  // When the selection contains cell 0, 0, just that corner cell reacts, at its left and top
  // edges.
  if (sel.FindRange(0, 0) != NULL) {
    if (nRow != 0 || nCol != 0) return GX_NOHIT;
    return (q.x - R.left <= t2 || q.y - R.top <= t2) ? GX_SELEDGEHIT : GX_NOHIT;
  }
  CGXRange S;
  // Without a selection the current cell takes its place, widened to its covered range, so the
  // frame runs around the whole covered block.
  if (sel.IsEmpty()) {
    DWORD r, c;
    if (!GetCurrentCell(r, c)) return GX_NOHIT;
    S.SetCells(r, c);
    if (CGXRange* p = GetCoveredCellsRowCol(r, c, S)) S = *p;
    if (!S.IsCellInRange(nRow, nCol)) return GX_NOHIT;
  } else {
    POSITION pos = sel.FindRange(nRow, nCol);
    if (pos == NULL) return GX_NOHIT;
    S = *sel.GetAt(pos);
  }
  // An edge counts when the cell under the point lies on that border of S. Whole rows have no left
  // or right border and whole columns no top or bottom one.
  const BOOL bLeft = q.x - R.left <= t2 && !S.IsRows() && S.left == nCol;
  const BOOL bRight = R.right - q.x <= t2 && !S.IsRows() && S.right == nCol;
  const BOOL bTop = q.y - R.top <= t2 && !S.IsCols() && S.top == nRow;
  const BOOL bBottom = R.bottom - q.y <= t2 && !S.IsCols() && S.bottom == nRow;
  if (!(bLeft || bRight || bTop || bBottom)) return GX_NOHIT;
  // The corner lies on the edges as well, so the fill handle has to be tested before the edge
  // result is returned.
  if (m_pParam->m_dwFillHandle != 0 && R.right - q.x <= t2 && R.bottom - q.y <= t2) return GX_FILLHANDLEHIT;
  return GX_SELEDGEHIT;
}

// ---------------------------------------------------------------------------------------
// Cursor

namespace {
// One cursor is remembered per thread and shared by the grids running on it. CThreadLocal requires
// the CNoTrackObject base.
struct GX_CURSOR_STATE : public CNoTrackObject {
  UINT m_nLastId = 0;
  HCURSOR m_hcurLast = NULL;
  BOOL m_bLoaded = FALSE;  // loaded from the module (a system cursor is shared: never destroyed)
};
CThreadLocal<GX_CURSOR_STATE> _gxCursorState;
}  // namespace

void CGXGridCore::SetGridCursorResource(UINT nIDCursor, LPCSTR pszSysCursor) {
  if (nIDCursor == 0) {
    ::SetCursor(m_hcurDefault);
    return;
  }
  GX_CURSOR_STATE* s = _gxCursorState.GetData();
  // This runs on mouse moves, so a cursor is loaded again just when its number differs from the
  // last one.
  if (s->m_nLastId != nIDCursor || s->m_hcurLast == NULL) {
    HCURSOR hOld = s->m_hcurLast;
    const BOOL bOldLoaded = s->m_bLoaded;
    HCURSOR hNew = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDCursor));
    // The flag has to be set before the fallback: it marks a cursor of the module, and a system
    // cursor taken instead must not be destroyed later.
    s->m_bLoaded = hNew != NULL;
    if (hNew == NULL) hNew = ::LoadCursorA(NULL, pszSysCursor);
    s->m_hcurLast = hNew;
    s->m_nLastId = nIDCursor;
    ::SetCursor(hNew);
    // The old cursor is destroyed after the new one is set, because a cursor still in use must not
    // be destroyed.
    if (bOldLoaded && hOld != NULL && hOld != hNew) ::DestroyCursor(hOld);
    return;
  }
  ::SetCursor(s->m_hcurLast);
}

void CGXGridCore::SetGridCursor(UINT nIDCursor) {
  // The forced cursor stays until 0 is passed. The update with NULL then shows the default one, as
  // no point is known.
  m_nForceCursor = nIDCursor;
  UpdateGridCursor(NULL);
}

// A view that shows its special cursors only while it is the active view (the parameter
// object's view-activation flag) shows the default one otherwise.
BOOL CGXGridCore::IsCursorActive() {
  CView* pView = dynamic_cast<CView*>(m_pGridWnd);
  // The flag is read without a test for NULL, so m_pParam has to be checked before the call. A
  // grid window that is not a view counts as active.
  if (!m_pParam->m_bViewActivation || pView == NULL) return TRUE;
  HWND hFocus = ::GetFocus();
  if (hFocus == NULL) return FALSE;
  CWnd* pFocus = CWnd::FromHandle(hFocus);
  // Focus in another frame, or nowhere in this thread, counts as inactive even if the view is the
  // active one of its own frame.
  if (pFocus->GetParentFrame() != pView->GetParentFrame()) return FALSE;
  return GXGetActiveView() == pView;
}

void CGXGridCore::UpdateGridCursor(const CPoint* pPt) {
  const LPCSTR kArrow = MAKEINTRESOURCEA(32512);
  if (m_nForceCursor != 0) {
    SetGridCursorResource(m_nForceCursor, kArrow);
    return;
  }
  // The order of the tests matters: IsCursorActive reads m_pParam and may run just after the NULL
  // test.
  if (pPt == NULL || m_pParam == NULL || !IsCursorActive()) {
    SetGridCursorResource(0, kArrow);
    return;
  }
  // Set beforehand because HitTest leaves both unchanged when the point is outside the grid.
  DWORD r = 0, c = 0;
  UINT nId = 0;
  LPCSTR pszSys = kArrow;
  switch (HitTest(*pPt, &r, &c, NULL)) {
    case GX_HORZLINE_HIDDEN: nId = 20193; break;
    case GX_VERTLINE_HIDDEN: nId = 20192; break;
    case GX_FILLHANDLEHIT: nId = 20209; break;
    case GX_SELEDGEHIT: nId = 20194; break;
    case GX_HORZLINE:
      // A line that may not be tracked keeps nId at 0 and so shows the default cursor;
      // CanTrackRowHeight decides for the row that HitTest named.
      if ((m_pParam->m_wAllowTrackRowHeight & 3) && CanTrackRowHeight(r)) nId = 20191, pszSys = MAKEINTRESOURCEA(32645);
      break;
    case GX_VERTLINE:
      if ((m_pParam->m_wAllowTrackColWidth & 3) && CanTrackColWidth(c)) nId = 20190, pszSys = MAKEINTRESOURCEA(32644);
      break;
    case GX_HEADERHIT:
      // A header shows its selection cursor if selecting is allowed. A column already selected
      // that the user may move is left out and gets the default one; rows below follow the same
      // rule with their own bit.
      if (r == 0 && c > 0 && (m_pParam->m_wAllowSelection & 2) &&
          !(m_pParam->m_SelRects.IsColInList(c) && m_pParam->m_bUserMoveCols))
        nId = 20195;
      else if (c == 0 && r > 0 && (m_pParam->m_wAllowSelection & 1) &&
               !(m_pParam->m_SelRects.IsRowInList(r) && m_pParam->m_bUserMoveRows))
        nId = 20196;
      break;
    default: break;
  }
  SetGridCursorResource(nId, pszSys);
}
