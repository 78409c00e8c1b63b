/*
 * Brings the window up to date after rows or columns were inserted, removed or resized, and
 * decides which headers are shown as marked. The six public update methods lead to Insert, Remove
 * and Resize, which work on a GXOpt_Axis so that one piece of code serves both directions. Each
 * first rules out the cases for a full redraw, then corrects the scrolled first index where
 * needed, and last scrolls or invalidates from the changed position on. They run after the grid
 * has changed: counts and sizes read from the core are the new ones, and old sizes come only
 * through the array argument. The header class either answers whether a header is marked or
 * invalidates it.
 */
#include "GXOptimizedUpdate.h"

#include <afxwin.h>

#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"

namespace {

// Rows or columns of a grid as one axis: positions along it, the scrolled first index, the
// area after a position.
struct GXOpt_Axis {
  CGXGridCore* g;
  BOOL bRows;

  // A reference into the grid core: assigning to Top() scrolls the grid's own first row or column
  // index.
  DWORD& Top() const { return bRows ? g->m_nTopRow : g->m_nLeftCol; }
  DWORD Frozen() const { return bRows ? g->GetFrozenRows() : g->GetFrozenCols(); }
  DWORD Headers() const { return bRows ? g->GetHeaderRows() : g->GetHeaderCols(); }
  DWORD Count() const { return bRows ? g->GetRowCount() : g->GetColCount(); }
  // Index 0 is a header and does not count as frozen.
  BOOL IsFrozen(DWORD n) const { return n >= 1 && n <= Frozen(); }
  int Size(DWORD n) const { return bRows ? g->GetRowHeight(n) : g->GetColWidth(n); }
  // The last visible index; bBeyond when the grid ends inside the window.
  DWORD LastVisible(BOOL& bBeyond) const {
    const DWORD n = bRows ? g->GetLastVisibleRow() : g->GetLastVisibleCol();
    bBeyond = bRows ? g->m_bLastVisibleRowBeyond : g->m_bLastVisibleColBeyond;
    return n;
  }
  // The start of visible index n in window coordinates.
  int Pos(DWORD n) const {
    return bRows ? g->CalcClientRowTop(g->GetClientRow(n)) : g->CalcClientColLeft(g->GetClientCol(n));
  }
  int End() const { return bRows ? g->GetGridRect().bottom : g->GetGridRect().right; }
  // A start before the grid rectangle is moved to its edge. A start past its end gives an empty
  // rectangle, which Invalidate ignores.
  CRect Area(int nFrom) const {
    CRect r = g->GetGridRect();
    (bRows ? r.top : r.left) = std::max(nFrom, (int)(bRows ? r.top : r.left));
    return r;
  }
  BOOL Numbered() const {
    CGXGridParam* p = g->GetParam();
    return bRows ? p->m_bNumberedRowHeaders : p->m_bNumberedColHeaders;
  }
  // The header strip (row headers for rows) from position nFrom to the end.
  CRect HeaderStrip(int nFrom) const {
    CRect r = Area(nFrom);
    const int nHeader = bRows ? g->CalcSumOfColWidths(0, g->GetHeaderCols()) : g->CalcSumOfRowHeights(0, g->GetHeaderRows());
    (bRows ? r.right : r.bottom) = (bRows ? r.left : r.top) + nHeader;
    return r;
  }
  HWND Wnd() const { return g->GridWnd() != NULL ? g->GridWnd()->m_hWnd : NULL; }
  void Invalidate(const CRect& r) const {
    if (!r.IsRectEmpty()) ::InvalidateRect(Wnd(), &r, FALSE);
  }
  // Moves the pixels of the area from nFrom by nDelta; what is uncovered gets invalidated.
  void Scroll(int nFrom, int nDelta) const {
    // The same rectangle serves as scroll area and clip, so pixels pushed past its edges are
    // dropped and nothing before nFrom or outside the grid changes.
    const CRect r = Area(nFrom);
    ::ScrollWindowEx(Wnd(), bRows ? 0 : nDelta, bRows ? nDelta : 0, &r, &r, NULL, NULL, SW_INVALIDATE);
  }
  // A negative nHeadersFrom means that the numbers did not change or that their area is already
  // invalid. UpdateWindow comes last so that one paint covers everything invalidated before.
  void Finish(UINT flags, int nHeadersFrom) const {
    if (Numbered() && nHeadersFrom >= 0) Invalidate(HeaderStrip(nHeadersFrom));
    if (flags & GX_UPDATENOW) ::UpdateWindow(Wnd());
  }
};

// The cases in which only a full redraw is right.
BOOL GXOpt_NeedsFullRedraw(CGXGridCore* pGrid, const GXOpt_Axis& a, DWORD nFirst, BOOL bSpans) {
  if (pGrid->GridWnd() == NULL || pGrid->GridWnd()->m_hWnd == NULL) return TRUE;
  if (pGrid->GetMergeCellsMode() != 0 || pGrid->GetFloatCellsMode() != 0 || a.IsFrozen(nFirst)) return TRUE;
  // One covered range anywhere in the grid is enough here, wherever it lies. Insert passes FALSE
  // and skips this test.
  return bSpans && !pGrid->GetParam()->m_CoveredCellsList.IsEmpty();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Insert, remove, resize along one axis

void CGXGridOptimizedUpdateImp::Insert(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nCount, UINT flags) {
  const GXOpt_Axis a{pGrid, bRows};
  if (GXOpt_NeedsFullRedraw(pGrid, a, nFirst, FALSE)) {
    pGrid->Redraw(flags, FALSE);
    return;
  }
  if (nFirst < a.Top()) {  // above the visible rows: they keep their place, only numbers change
    // With top row 50 and 3 rows inserted at row 10, the top row becomes 53 and the same data
    // stays in place.
    a.Top() += nCount;
    a.Finish(flags, a.Pos(a.Top()));
    return;
  }
  BOOL bBeyond;
  if (nFirst > a.LastVisible(bBeyond)) return;
  const int y = a.Pos(nFirst), nEnd = a.End();
  int d = 0;
  // The new rows are measured only as far as the window's end. Three rows of 20 pixels at y = 100
  // give d = 60: with the end at 400 the contents move down by 60, with the end at 150 nothing old
  // stays visible and the area is repainted.
  for (DWORD n = nFirst; n < nFirst + nCount && y + d < nEnd; ++n) d += a.Size(n);
  // When the new rows reach the grid's last row there is nothing after them to move. Without a
  // flag that allows scrolling the area is only invalidated.
  if ((flags & GX_INVALIDATE) || y + d >= nEnd || nFirst + nCount - 1 >= a.Count() || !(flags & (GX_UPDATENOW | GX_SMART))) {
    a.Invalidate(a.Area(y));
  } else {
    a.Scroll(y, d);
  }
  a.Finish(flags, y);
}

void CGXGridOptimizedUpdateImp::Remove(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, const int* anOld,
                                       UINT flags) {
  const GXOpt_Axis a{pGrid, bRows};
  if (flags == GX_INVALIDATE || GXOpt_NeedsFullRedraw(pGrid, a, nFirst, TRUE)) {
    pGrid->Redraw(flags, FALSE);
    return;
  }
  const DWORD nCount = a.Count(), nMinTop = a.Frozen() + 1;
  // The grid now ends before the top row. If rows 41..100 of 100 go while the top row is 60, the
  // top row becomes 40, but never less than the first row after the frozen ones.
  if (nCount == 0 || nCount < a.Top()) {
    a.Top() = std::max(std::max<DWORD>(nCount, 1), nMinTop);
    a.Invalidate(pGrid->GetGridRect());
    a.Finish(flags, -1);
    return;
  }
  const DWORD n = nLast - nFirst + 1;
  if (nLast < a.Top()) {  // wholly above the visible rows
    // With top row 50 and rows 10..12 removed, the top row becomes 47.
    a.Top() -= n;
    a.Finish(flags, a.Pos(a.Top()));
    return;
  }
  BOOL bBeyond;
  const DWORD nLastVisible = a.LastVisible(bBeyond);
  // When the grid ends inside the window, a removed tail may still be on screen, so only the other
  // case can stop here.
  if (nFirst > nLastVisible && !bBeyond) return;  // below the window
  if (nFirst > nCount) {  // the tail went: the space after the new last row
    const int y = a.Pos(nCount) + a.Size(nCount);
    a.Invalidate(a.Area(y));
    a.Finish(flags, -1);
    return;
  }
  if (nFirst < a.Top()) {  // began above the top row: the top row moves to the block's place
    a.Top() = std::max(nFirst, nMinTop);
    const int y = a.Pos(a.Top());
    a.Invalidate(a.Area(y));
    a.Finish(flags, y);
    return;
  }
  const int y = a.Pos(nFirst), nArea = a.End() - y;
  int nSum = 0;
  // The removed rows no longer exist in the core, so their sizes come from anOld, whose entry 0
  // belongs to nFirst. Heights 20, 20 and 30 pull the rest up by 70; a sum that fills the area
  // leaves nothing to move.
  for (DWORD i = 0; anOld != NULL && i < n && nSum <= nArea; ++i) nSum += anOld[i];
  if (anOld == NULL || (flags & GX_INVALIDATE) || nSum >= nArea || !(flags & (GX_UPDATENOW | GX_SMART)))
    a.Invalidate(a.Area(y));
  else
    a.Scroll(y, -nSum);
  a.Finish(flags, y);
}

void CGXGridOptimizedUpdateImp::Resize(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, const int* anOld,
                                       UINT flags) {
  const GXOpt_Axis a{pGrid, bRows};
  // A frozen first index is replaced by the largest DWORD, which is never frozen, so that here,
  // unlike for Insert and Remove, it does not force a full redraw.
  if (GXOpt_NeedsFullRedraw(pGrid, a, a.IsFrozen(nFirst) ? (DWORD)-1 : nFirst, TRUE)) {
    pGrid->Redraw(flags, FALSE);
    return;
  }
  BOOL bBeyond;
  if (!a.IsFrozen(nFirst) && nLast < a.Top()) return;  // not shown
  if (nFirst > a.LastVisible(bBeyond)) return;
  // Resized rows above the top row are skipped. For rows 5..8 with top row 7 the sums start at row
  // 7, which is entry 2 of anOld.
  const DWORD nVisFirst = a.IsFrozen(nFirst) ? nFirst : std::max(nFirst, a.Top());
  const int y = a.Pos(nVisFirst), nArea = a.End() - y;
  if ((flags & GX_INVALIDATE) || anOld == NULL || (a.IsFrozen(nFirst) && a.Top() > a.Frozen() + 1) ||
      !(flags & (GX_UPDATENOW | GX_SMART))) {
    a.Invalidate(a.Area(y));
    a.Finish(flags, -1);
    return;
  }
  int nOld = 0, nNew = 0;
  // The loop stops early only when both sums have left the area, since further sizes cannot change
  // the decision below.
  for (DWORD k = nVisFirst; k <= nLast && (nOld <= nArea || nNew <= nArea); ++k) {
    nOld += anOld[k - nFirst];
    nNew += a.Size(k);
  }
  if (nOld > nArea || nNew > nArea) {
    a.Invalidate(a.Area(y));
  } else {
    // The rest moves by the difference, then the resized rows themselves are repainted. A row at y
    // = 100 growing from 20 to 35 moves what follows down by 15 and invalidates 100..135.
    if (nNew != nOld) a.Scroll(y, nNew - nOld);
    CRect changed = a.Area(y);
    (bRows ? changed.bottom : changed.right) = y + nNew;
    a.Invalidate(changed);
  }
  a.Finish(flags, -1);
  if (flags & GX_UPDATENOW) pGrid->UpdateScrollbars();
}

void CGXGridOptimizedUpdateImp::UpdateInsertRows(CGXGridCore* g, DWORD& nRow, DWORD& nCount, UINT& flags) {
  Insert(g, TRUE, nRow, nCount, flags);
}
void CGXGridOptimizedUpdateImp::UpdateInsertCols(CGXGridCore* g, DWORD& nCol, DWORD& nCount, UINT& flags) {
  Insert(g, FALSE, nCol, nCount, flags);
}
void CGXGridOptimizedUpdateImp::UpdateRemoveRows(CGXGridCore* g, DWORD& nFrom, DWORD& nTo, int* an, UINT& flags) {
  Remove(g, TRUE, nFrom, nTo, an, flags);
}
void CGXGridOptimizedUpdateImp::UpdateRemoveCols(CGXGridCore* g, DWORD& nFrom, DWORD& nTo, int* an, UINT& flags) {
  Remove(g, FALSE, nFrom, nTo, an, flags);
}
void CGXGridOptimizedUpdateImp::UpdateChangedRowHeights(CGXGridCore* g, DWORD& nFrom, DWORD& nTo, int* an, UINT& flags) {
  Resize(g, TRUE, nFrom, nTo, an, flags);
}
void CGXGridOptimizedUpdateImp::UpdateChangedColWidths(CGXGridCore* g, DWORD& nFrom, DWORD& nTo, int* an, UINT& flags) {
  Resize(g, FALSE, nFrom, nTo, an, flags);
}

// ---------------------------------------------------------------------------------------
// Marked headers

BOOL CGXGridMarkEditHeaderImp::IsHeaderMarked(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) {
  CGXGridParam* pParam = pGrid->GetParam();
  CGXProperties* pProp = pParam != NULL ? pParam->GetProperties() : NULL;
  if (pProp == NULL) return FALSE;
  const DWORD nHeaderRows = pGrid->GetHeaderRows(), nHeaderCols = pGrid->GetHeaderCols();
  int nKind = 0;
  DWORD nIndex = 0;
  if (pGrid->GetTrackingState(&nKind, &nIndex)) {  // the header of a row or column being resized
    // Bit 16 of the tracking options turns this marking off. Header indices run from 0 up to and
    // including the header count, hence the <= tests.
    if (nKind == 2 && !(pParam->m_wAllowTrackColWidth & 16) && nRow <= nHeaderRows && nCol == nIndex) return TRUE;
    if (nKind == 1 && !(pParam->m_wAllowTrackRowHeight & 16) && nCol <= nHeaderCols && nRow == nIndex) return TRUE;
  }
  DWORD r, c;
  if (!pGrid->GetCurrentCell(r, c) || r <= nHeaderRows || c <= nHeaderCols) return FALSE;
  // The range starts as the header cell itself and is widened to its covered range, so a header
  // covering rows 3..5 is marked while the current cell is in row 4. List box mode suppresses only
  // the row header.
  CGXRange range(nRow, nCol, nRow, nCol);
  pGrid->GetCoveredCellsRowCol(nRow, nCol, range);
  if (nRow != 0 && nCol <= nHeaderCols && !pParam->IsListBoxMode() && pProp->m_bMarkRowHeader && r >= range.top &&
      r <= range.bottom)
    return TRUE;
  return nCol != 0 && nRow <= nHeaderRows && pProp->m_bMarkColHeader && c >= range.left && c <= range.right;
}

// Nothing is drawn marked here; the header areas are only invalidated, and only for a row or
// column that is frozen or within the visible range.
void CGXGridMarkEditHeaderImp::MarkEditHeader(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, UINT flags) {
  CGXGridParam* pParam = pGrid->GetParam();
  CWnd* pWnd = pGrid->GridWnd();
  if (pGrid->IsUpdateLocked() || pParam == NULL || pParam->GetProperties() == NULL || pWnd == NULL ||
      pWnd->m_hWnd == NULL)
    return;
  CGXProperties* pProp = pParam->GetProperties();
  auto invalidate = [&](const CRect& r) {
    if (r.Width() >= 2 && r.Height() >= 2) pWnd->InvalidateRect(r, TRUE);
  };
  if ((nKind == 0 || nKind == 2) && pProp->m_bMarkRowHeader &&
      (pGrid->IsFrozenRow(nRow) || (nRow >= pGrid->GetTopRow() && nRow <= pGrid->GetLastVisibleRow())))
    invalidate(pGrid->CalcRectFromRowCol(nRow, 0, nRow, pGrid->GetHeaderCols()));
  if ((nKind == 0 || nKind == 1) && pProp->m_bMarkColHeader &&
      (pGrid->IsFrozenCol(nCol) || (nCol >= pGrid->GetLeftCol() && nCol <= pGrid->GetLastVisibleCol())))
    invalidate(pGrid->CalcRectFromRowCol(0, nCol, pGrid->GetHeaderRows(), nCol));
  // Either flag paints at once here, while Finish does so for GX_UPDATENOW alone.
  if (flags & (GX_UPDATENOW | GX_SMART)) pWnd->UpdateWindow();
}

namespace {
CGXGridFeature* GXOpt_CreateUpdate() { return new CGXGridOptimizedUpdateImp; }
CGXGridFeature* GXOpt_CreateMark() { return new CGXGridMarkEditHeaderImp; }
}  // namespace

void AFXAPI GXRegisterOptimizedUpdate() {
  GXRegisterGridFeature(gxFeatureOptimizedUpdate, GXOpt_CreateUpdate);
  GXRegisterGridFeature(gxFeatureMarkEditHeader, GXOpt_CreateMark);
}
