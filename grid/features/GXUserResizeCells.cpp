/*
 * Runs one mouse drag of a row or column border, from the press to the release or cancel, and
 * handles the double click on a border. Rows and columns share one path: a bRows flag or m_nType
 * picks the matching core call. BeginResizeTracking checks the permission word and the core's
 * hooks, then records the start position, old size and drawing modes that the later steps read.
 * MoveResizeTracking moves m_nLinePos, from which EndResizeTracking takes the final size for
 * ApplySize. CancelResizeTracking takes the drawing away and puts the stored size back instead.
 */
#include "GXUserResizeCells.h"

#include <afxwin.h>

#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"

namespace {
// A missing parameter object reads as 0. BeginResizeTracking and OnLButtonDblClk then stop at
// their test of bits 1 and 2, which is why their later GetParam() calls are not checked again.
WORD GXResize_Word(CGXGridCore* pGrid, BOOL bRows) {
  CGXGridParam* p = pGrid->GetParam();
  return p == NULL ? 0 : bRows ? p->m_wAllowTrackRowHeight : p->m_wAllowTrackColWidth;
}
int GXResize_Min(CGXGridCore* pGrid, BOOL bRows) {
  CGXGridParam* p = pGrid->GetParam();
  return p == NULL ? 0 : bRows ? p->m_nMinTrackRowHeight : p->m_nMinTrackColWidth;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Helpers over rows or columns

BOOL CGXGridUserResizeCellsImp::IsHidden(CGXGridCore* pGrid, BOOL bRows, DWORD n) {
  return bRows ? pGrid->IsRowHidden(n) : pGrid->IsColHidden(n);
}
BOOL CGXGridUserResizeCellsImp::CanTrack(CGXGridCore* pGrid, BOOL bRows, DWORD n) {
  return bRows ? pGrid->CanTrackRowHeight(n) : pGrid->CanTrackColWidth(n);
}
BOOL CGXGridUserResizeCellsImp::Hide(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, BOOL bHide) {
  return bRows ? pGrid->HideRows(nFrom, nTo, bHide, NULL, GX_UPDATENOW, gxDo)
               : pGrid->HideCols(nFrom, nTo, bHide, NULL, GX_UPDATENOW, gxDo);
}
BOOL CGXGridUserResizeCellsImp::SetSize(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, int nSize) {
  return bRows ? pGrid->SetRowHeight(nFrom, nTo, nSize, NULL, GX_UPDATENOW, gxDo)
               : pGrid->SetColWidth(nFrom, nTo, nSize, NULL, GX_UPDATENOW, gxDo);
}

// Whether the row (column) n lies in a selected interval of whole rows (columns); the
// intervals are returned.
BOOL CGXGridUserResizeCellsImp::IsWholeSelected(CGXGridCore* pGrid, BOOL bRows, DWORD n, CDWordArray& awFirst,
                                                CDWordArray& awLast) {
  // awFirst[i] and awLast[i] form one inclusive interval. With the intervals 2-4 and 8-8, n = 3 is
  // found and n = 5 is not. ApplySize and OnLButtonDblClk go on to use the arrays when the answer
  // is TRUE.
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return FALSE;
  const BOOL bAny = bRows ? p->m_SelRects.GetRowArray(pGrid->GetRowCount(), awFirst, awLast, TRUE)
                          : p->m_SelRects.GetColArray(pGrid->GetColCount(), awFirst, awLast, TRUE);
  for (INT_PTR i = 0; bAny && i < awFirst.GetSize(); ++i)
    if (n >= awFirst[i] && n <= awLast[i]) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------------------------------
// Tracking

BOOL CGXGridUserResizeCellsImp::BeginResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind) {
  const BOOL bRows = nKind == GX_HORZLINE || nKind == GX_HORZLINE_HIDDEN;
  if (!bRows && nKind != GX_VERTLINE && nKind != GX_VERTLINE_HIDDEN) return FALSE;
  const WORD w = GXResize_Word(pGrid, bRows);
  if (!(w & 3)) return FALSE;
  const DWORD n = bRows ? nRow : nCol;
  // Bit 8 locks everything up to the last header index: with one header row, rows 0 and 1 are
  // refused and row 2 can be dragged.
  if ((w & 8) && n <= (bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols())) return FALSE;
  if (bRows ? !pGrid->CanTrackRowHeight(n) || !pGrid->OnStartTrackRowHeight(n)
            : !pGrid->CanTrackColWidth(n) || !pGrid->OnStartTrackColWidth(n))
    return FALSE;
  // No member is written before this point, so a refused start leaves the earlier state and
  // m_nLastTracked as they were.
  m_nType = bRows ? 1 : 2;
  m_nRow = bRows ? nRow : 0;
  m_nCol = bRows ? 0 : nCol;
  CRect rect = pGrid->CalcRectFromRowCol(bRows ? nRow : 0, bRows ? 0 : nCol);
  // Bit 256 redraws the real grid and therefore switches the four other drawing modes off. The
  // default 178 is 128 + 32 + 16 + 2: the live header and the inverted line are on, while repaint
  // and drop line are off.
  m_bLiveGrid = (w & 256) != 0;
  m_bLiveHeader = !m_bLiveGrid && (w & 128) != 0;
  m_bInvertLine = !m_bLiveGrid && !(w & 64);
  m_bRepaint = !m_bLiveGrid && !(w & 16);
  CGXProperties* pProp = pGrid->GetParam()->GetProperties();
  m_bDropLine = !m_bLiveGrid && !(w & 32) && pProp != NULL &&
                (bRows ? pProp->GetDisplayHorzLines() : pProp->GetDisplayVertLines());
  m_nOldSize = bRows ? pGrid->GetRowHeight(n) : pGrid->GetColWidth(n);
  LONG nUnits;
  // Whether the size had its own entry is kept apart from its value. Otherwise restoring a row
  // that used the default height would leave it with a fixed height of the same number.
  m_bOwnSize = bRows ? pGrid->GetParam()->m_RowHeights.Lookup(n, nUnits) : pGrid->GetParam()->m_ColWidths.Lookup(n, nUnits);
  m_nStartPos = bRows ? rect.top : rect.left;
  m_nFarPos = bRows ? rect.bottom : rect.right;
  m_nLinePos = m_nFarPos;
  m_bMoved = FALSE;
  m_bTracking = TRUE;
  m_nLastTracked = n;
  if (m_bInvertLine) InvertLine(pGrid, m_nLinePos);
  if (m_bDropLine) ShowDropLine(pGrid);
  if (m_bRepaint && pGrid->GridWnd() != NULL) pGrid->GridWnd()->InvalidateRect(rect, FALSE);
  return TRUE;
}

// The drop line on the far border of the row or column as it was when the drag started.
void CGXGridUserResizeCellsImp::ShowDropLine(CGXGridCore* pGrid) {
  CWnd* pWnd = pGrid->GridWnd();
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL) return;
  // The window is stored in m_pDropLine only after it was created. If creation fails, the drag
  // goes on without a drop line and the local pointer frees the object.
  if (m_pDropLine == NULL) {
    std::unique_ptr<CGXDragLineWnd> pLine(new CGXDragLineWnd(pGrid));
    if (CGXProperties* pProp = pGrid->GetParam()->GetProperties()) pLine->m_logPen.lopnColor = pProp->GetColor(gxTrackingLineColor);
    if (!pLine->CreateDragLine(pWnd)) return;
    m_pDropLine = std::move(pLine);
  }
  m_pDropLine->PlaceAt(GXDragLineRect(pGrid, Rows(), Index() + 1));
}

void CGXGridUserResizeCellsImp::DestroyDropLine() {
  if (m_pDropLine == NULL) return;
  if (m_pDropLine->m_hWnd != NULL) m_pDropLine->DestroyWindow();
  m_pDropLine.reset();
}

// nPos is a window coordinate, not a length. With the start at 100 and a minimum of 10, position
// 160 gives 60, and position 95 gives 10 instead of -5.
int CGXGridUserResizeCellsImp::NewSize(CGXGridCore* pGrid, int nPos) const {
  return std::max(nPos - m_nStartPos, GXResize_Min(pGrid, Rows()));
}

// An inverted one-pixel line across the grid at nPos (a second call takes it away).
void CGXGridUserResizeCellsImp::InvertLine(CGXGridCore* pGrid, int nPos) {
  CWnd* pWnd = pGrid->GridWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL || pGrid->IsUpdateLocked()) return;
  const CRect grid = pGrid->GetGridRect();
  HDC hDC = ::GetDC(pWnd->m_hWnd);
  if (Rows())
    ::PatBlt(hDC, grid.left, nPos, grid.Width(), 1, DSTINVERT);
  else
    ::PatBlt(hDC, nPos, grid.top, 1, grid.Height(), DSTINVERT);
  ::ReleaseDC(pWnd->m_hWnd, hDC);
}

void CGXGridUserResizeCellsImp::StoreSize(CGXGridCore* pGrid, int nSize) {
  if (Rows())
    pGrid->StoreRowHeight(m_nRow, nSize);
  else
    pGrid->StoreColWidth(m_nCol, nSize);
}

// The size and its stored-or-default state of before the drag.
void CGXGridUserResizeCellsImp::RestoreSize(CGXGridCore* pGrid) { StoreSize(pGrid, m_bOwnSize ? m_nOldSize : -1); }

// The header strip drawn with the new size for a moment.
void CGXGridUserResizeCellsImp::DrawLiveHeader(CGXGridCore* pGrid, int nSize) {
  CWnd* pWnd = pGrid->GridWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL || pGrid->IsUpdateLocked()) return;
  // The new size is stored just for this paint. UpdateWindow paints at once, so the header is
  // drawn before RestoreSize puts the old size back; a paint left pending would show the old size.
  StoreSize(pGrid, nSize);
  const CRect grid = pGrid->GetGridRect();
  CRect strip = Rows() ? pGrid->CalcRectFromRowCol(m_nRow, 0, m_nRow, pGrid->GetHeaderCols(), TRUE)
                       : pGrid->CalcRectFromRowCol(0, m_nCol, pGrid->GetHeaderRows(), m_nCol, TRUE);
  if (Rows()) {
    // The strip runs on to the grid's edge, because every row or column behind the dragged one
    // shifts with the new size.
    strip.bottom = grid.bottom;
  } else {
    strip.right = grid.right;
  }
  if (m_bInvertLine) InvertLine(pGrid, m_nLinePos);  // the repaint must not leave half a line
  pWnd->InvalidateRect(strip, FALSE);
  pWnd->UpdateWindow();
  if (m_bInvertLine) InvertLine(pGrid, m_nLinePos);
  RestoreSize(pGrid);
}

// nDistance is the pointer position along the drag axis, despite its name. With the start at 40,
// position 100 gives size 60 and a line at 100. The move counts in m_bMoved even when the hook
// then refuses the size.
void CGXGridUserResizeCellsImp::MoveResizeTracking(CGXGridCore* pGrid, DWORD, DWORD, int, int nDistance) {
  if (!m_bTracking) return;
  m_bMoved = TRUE;
  const int nSize = NewSize(pGrid, nDistance);
  if (Rows() ? !pGrid->OnTrackRowHeight(m_nRow, nSize) : !pGrid->OnTrackColWidth(m_nCol, nSize)) return;
  const CRect grid = pGrid->GetGridRect();
  const int nLimit = (Rows() ? grid.bottom - ::GetSystemMetrics(SM_CYFRAME) : grid.right - ::GetSystemMetrics(SM_CXFRAME)) - 1;
  const int nLine = m_nStartPos + nSize;
  // Positions too near the grid's far edge are dropped, not clamped, so the line stays at its last
  // accepted place. An unchanged position returns too, which avoids needless redrawing.
  if (nLine > nLimit || nLine == m_nLinePos) return;
  if (m_bInvertLine) {
    // The first call removes the old line by inverting it again, so it has to use m_nLinePos
    // before that is updated.
    InvertLine(pGrid, m_nLinePos);
    InvertLine(pGrid, nLine);
  }
  m_nLinePos = nLine;
  if (m_bLiveGrid) {
    if (IsHidden(pGrid, Rows(), Index()) && nSize > 0) Hide(pGrid, Rows(), Index(), Index(), FALSE);
    StoreSize(pGrid, nSize);
    if (Rows())
      pGrid->UpdateChangedRowHeights(m_nRow, m_nRow, NULL, GX_UPDATENOW, FALSE);
    else
      pGrid->UpdateChangedColWidths(m_nCol, m_nCol, NULL, GX_UPDATENOW, FALSE);
  } else if (m_bLiveHeader) {
    DrawLiveHeader(pGrid, nSize);
  }
}

void CGXGridUserResizeCellsImp::EndResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, int nDistance) {
  if (!m_bTracking) return;
  // The release position goes through the same checks as a move. The size is then read from
  // m_nLinePos, so a refused or too distant release ends with the last accepted size.
  if (m_bMoved) MoveResizeTracking(pGrid, nRow, nCol, nKind, nDistance);
  const int nSize = NewSize(pGrid, m_nLinePos);
  // The drag is marked as over before the end hooks and size commands run, so GetTrackingState
  // answers FALSE if it is asked from inside them.
  m_bTracking = FALSE;
  DestroyDropLine();
  if (m_bInvertLine) InvertLine(pGrid, m_nLinePos);
  if (m_bLiveGrid) RestoreSize(pGrid);  // the command below records undo from the old size
  const BOOL bHook = Rows() ? pGrid->OnTrackRowHeightEnd(m_nRow, nSize) : pGrid->OnTrackColWidthEnd(m_nCol, nSize);
  // ApplySize is reached only when the hook agrees and the pointer has moved far enough. With the
  // far border at 120, a release at 121 changes nothing and one at 122 sets the size.
  const BOOL bChanged = bHook && m_bMoved && abs(nDistance - m_nFarPos) > 1 && ApplySize(pGrid, nSize);
  if (!bChanged) {
    const CGXRange range = Rows() ? CGXRange().SetRows(m_nRow) : CGXRange().SetCols(m_nCol);
    pGrid->RedrawRowCol(range, GX_INVALIDATE, FALSE);
  }
  if (CWnd* pWnd = pGrid->GridWnd()) pWnd->UpdateWindow();
  pGrid->UpdateScrollbars();
  if (CGXControl* pControl = pGrid->GetCurrentCellControl())
    if (pGrid->GridWnd() != NULL && ::GetFocus() == pGrid->GridWnd()->m_hWnd) pControl->Refresh();
}

// Sets the new size of the dragged row or column, or of every selected whole one.
BOOL CGXGridUserResizeCellsImp::ApplySize(CGXGridCore* pGrid, int nSize) {
  const BOOL bRows = Rows();
  const DWORD n = Index();
  // Bit 1 comes before any selection: the size becomes the default for all rows or columns. Index
  // 0 is left out and is sized on its own further down.
  if ((GXResize_Word(pGrid, bRows) & 1) && n > 0)
    return bRows ? pGrid->SetDefaultRowHeight(nSize, GX_UPDATENOW, gxDo) : pGrid->SetDefaultColWidth(nSize, GX_UPDATENOW, gxDo);
  CDWordArray awFirst, awLast;
  if (!IsWholeSelected(pGrid, bRows, n, awFirst, awLast)) {
    // NewSize has already raised the size to the minimum, so a size below 1 gets here only when
    // that minimum is itself below 1. Dragging the border back to its start then hides the row or
    // column.
    if (nSize < 1) return Hide(pGrid, bRows, n, n, TRUE);
    if (IsHidden(pGrid, bRows, n)) Hide(pGrid, bRows, n, n, FALSE);
    return SetSize(pGrid, bRows, n, n, nSize);
  }
  CGXGridParam* pParam = pGrid->GetParam();
  // Only the first range is looked at for the whole table; in that case one default size replaces
  // the interval loop.
  if (!pParam->m_SelRects.IsEmpty() && pParam->m_SelRects.GetHead()->IsTable())
    return bRows ? pGrid->SetDefaultRowHeight(nSize, GX_UPDATENOW, gxDo) : pGrid->SetDefaultColWidth(nSize, GX_UPDATENOW, gxDo);
  CWaitCursor wait;
  for (INT_PTR i = awFirst.GetSize() - 1; i >= 0; --i) {
    if (nSize < 1)
      Hide(pGrid, bRows, awFirst[i], awLast[i], TRUE);
    else
      SetSize(pGrid, bRows, awFirst[i], awLast[i], nSize);
  }
  return TRUE;
}

void CGXGridUserResizeCellsImp::CancelResizeTracking(CGXGridCore* pGrid) {
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  DestroyDropLine();
  if (m_bInvertLine) InvertLine(pGrid, m_nLinePos);
  // Both live modes may have drawn other sizes than the stored one, so the old size is put back
  // first and the area redrawn from it. No hook is asked on a cancel.
  if (m_bLiveGrid || m_bLiveHeader) {
    RestoreSize(pGrid);
    if (Rows())
      pGrid->UpdateChangedRowHeights(m_nRow, m_nRow, NULL, GX_INVALIDATE, FALSE);
    else
      pGrid->UpdateChangedColWidths(m_nCol, m_nCol, NULL, GX_INVALIDATE, FALSE);
  }
  if (m_bRepaint) pGrid->RedrawRowCol(Rows() ? CGXRange().SetRows(m_nRow) : CGXRange().SetCols(m_nCol), GX_INVALIDATE, FALSE);
}

BOOL CGXGridUserResizeCellsImp::GetTrackingState(CGXGridCore*, int& nKind, DWORD& nRow, DWORD& nCol) {
  if (!m_bTracking) return FALSE;
  // The kind given back is 1 for a row and 2 for a column. It is not the hit kind that
  // BeginResizeTracking took, where 1 is a column border and 2 a row border.
  nKind = m_nType;
  nRow = m_nRow;
  nCol = m_nCol;
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Double click: show hidden neighbours or reset the size

BOOL CGXGridUserResizeCellsImp::OnLButtonDblClk(CGXGridCore* pGrid, CPoint, UINT, int nHit, DWORD nRow, DWORD nCol) {
  const BOOL bRows = nHit == GX_HORZLINE || nHit == GX_HORZLINE_HIDDEN;
  if (!bRows && nHit != GX_VERTLINE && nHit != GX_VERTLINE_HIDDEN) return FALSE;
  const WORD w = GXResize_Word(pGrid, bRows);
  const DWORD n = bRows ? nRow : nCol;
  if (!(w & 3) || !CanTrack(pGrid, bRows, n)) return FALSE;
  // TRUE tells the caller that the double click is used up, although nothing was changed.
  if (w & 1) return TRUE;
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  const BOOL bNextHidden = n < nCount && IsHidden(pGrid, bRows, n + 1) && CanTrack(pGrid, bRows, n + 1);
  if (IsHidden(pGrid, bRows, n) || bNextHidden) {
    // The interval starts out empty and grows both ways over hidden neighbours that may be
    // tracked. With n = 4 and rows 3, 4 and 5 hidden it becomes 3-5; with only 5 and 6 hidden it
    // becomes 5-6. Stopping at 1 keeps index 0 out and the unsigned counter from wrapping.
    DWORD nFirst = n + 1, nLast = n;
    for (DWORD k = n; k >= 1 && IsHidden(pGrid, bRows, k) && CanTrack(pGrid, bRows, k); --k) nFirst = k;
    for (DWORD k = n + 1; k <= nCount && IsHidden(pGrid, bRows, k) && CanTrack(pGrid, bRows, k); ++k) nLast = k;
    if (nFirst > n) nFirst = n + 1;
    if (nLast >= nFirst) Hide(pGrid, bRows, nFirst, nLast, FALSE);
    return TRUE;
  }
  CDWordArray awFirst, awLast;
  if (!IsWholeSelected(pGrid, bRows, n, awFirst, awLast)) {
    const DWORD nReset = m_nLastTracked != 0 ? m_nLastTracked : n;
    SetSize(pGrid, bRows, nReset, nReset, -1);
    return TRUE;
  }
  CGXGridParam* pParam = pGrid->GetParam();
  if (!pParam->m_SelRects.IsEmpty() && pParam->m_SelRects.GetHead()->IsTable()) return TRUE;
  CWaitCursor wait;
  for (INT_PTR i = awFirst.GetSize() - 1; i >= 0; --i) {
    // An interval is judged by its first row or column alone: if that is hidden the whole interval
    // is shown with its sizes kept, otherwise its sizes go back to the default.
    if (IsHidden(pGrid, bRows, awFirst[i]))
      Hide(pGrid, bRows, awFirst[i], awLast[i], FALSE);
    else
      SetSize(pGrid, bRows, awFirst[i], awLast[i], -1);
  }
  return TRUE;
}

namespace {
// Every call makes a new object, because the members hold the state of one drag and must not be
// shared between grids.
CGXGridFeature* GXResize_Create() { return new CGXGridUserResizeCellsImp; }
}  // namespace

void AFXAPI GXRegisterUserResizeCells() { GXRegisterGridFeature(gxFeatureUserResize, GXResize_Create); }
