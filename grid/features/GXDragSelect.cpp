// GXDragSelect.cpp - moving selected rows or columns by dragging their headers.
#include "GXDragSelect.h"

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRes.h"

namespace {
// The selected range that holds the whole row (bRows) or column n.
const CGXRange* GXDrag_WholeRange(CGXGridCore* pGrid, BOOL bRows, DWORD n) {
  // The list is walked from its head and ends at the first table range, so a table selection
  // yields NULL unless a matching row or column range stands before it. The result points into the
  // selection list; StartDragSelection copies it before the drag goes on.
  CGXRangeList& list = pGrid->GetParam()->m_SelRects;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CGXRange* p = static_cast<const CGXRange*>(list.GetNext(pos));
    if (p->IsTable()) return NULL;
    if (bRows && p->IsRows() && n >= p->top && n <= p->bottom) return p;
    if (!bRows && p->IsCols() && n >= p->left && n <= p->right) return p;
  }
  return NULL;
}
}  // namespace

BOOL CGXGridUserDragSelectRangeImp::OnLButtonDown(CGXGridCore* pGrid, CPoint, UINT nFlags, int, DWORD& nRow,
                                                  DWORD& nCol) {
  CGXGridParam* p = pGrid->GetParam();
  // Exactly one index must be nonzero: a row header gives nCol 0, a column header nRow 0. The
  // corner (both 0) and ordinary cells (both nonzero) are turned away here.
  if (p == NULL || (nRow != 0) == (nCol != 0)) return FALSE;
  const BOOL bRows = nCol == 0;
  // Ctrl or Shift extend the selection instead; a table selection moves nothing.
  if (nFlags & (MK_CONTROL | MK_SHIFT)) return FALSE;
  if (!(bRows ? p->m_bUserMoveRows : p->m_bUserMoveCols)) return FALSE;
  if (GXDrag_WholeRange(pGrid, bRows, bRows ? nRow : nCol) == NULL) return FALSE;
  if (!pGrid->StartDragSelection(bRows ? nRow : 0, bRows ? 0 : nCol)) {
    // The mode is reset before the message is sent: SendMessage returns only after the window has
    // handled it, and whatever it sets off finds this object idle.
    m_nMode = 0;
    if (CWnd* pWnd = pGrid->GridWnd())
      if (pWnd->GetSafeHwnd() != NULL) ::SendMessageA(pWnd->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
    return FALSE;
  }
  // With the capture, moves and the release still arrive when the pointer leaves the grid window;
  // without it a release outside would leave the drag running.
  if (CWnd* pWnd = pGrid->GridWnd())
    if (pWnd->GetSafeHwnd() != NULL) ::SetCapture(pWnd->GetSafeHwnd());
  if (pGrid->m_bAutoScrollOnDrag) pGrid->StartAutoScroll(FALSE, bRows, !bRows);
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::StartDragSelection(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) {
  const BOOL bRows = nCol == 0 && nRow != 0;
  if (!bRows && nCol == 0) return FALSE;
  // The block is the whole selected range around the pressed header, not just the pressed row or
  // column. With rows 3 to 5 selected, a press on header 4 drags all three.
  const CGXRange* p = GXDrag_WholeRange(pGrid, bRows, bRows ? nRow : nCol);
  if (p == NULL) return FALSE;
  const BOOL bAllowed = bRows ? pGrid->CanDragSelectedRows(p->top, p->bottom) : pGrid->CanDragSelectedCols(p->left, p->right);
  if (!bAllowed) return FALSE;
  m_block = *p;
  // Spans are not evaluated again while the block is dragged: the drop moves them with it.
  if (m_nMode == 0) m_bOldNoFloat = pGrid->m_bNoFloatEvaluation, m_bOldNoMerge = pGrid->m_bNoMergeEvaluation;
  // The old switches are saved only when the mode is 0. A second start during a drag would
  // otherwise save the TRUE set here, and EndDrag would then leave span evaluation off.
  pGrid->m_bNoFloatEvaluation = pGrid->m_bNoMergeEvaluation = TRUE;
  m_nMode = bRows ? 2 : 1;
  // The index of the other axis is 0 here and is raised to 1. The pressed row or column is the
  // first drop position, yet the first move still draws, because MoveDragSelection also wants a
  // visible line before it returns early.
  m_nDropRow = std::max<DWORD>(nRow, 1);
  m_nDropCol = std::max<DWORD>(nCol, 1);
  pGrid->m_nForceCursor = GX_IDC_SELDRAG;
  pGrid->SetGridCursorResource(GX_IDC_SELDRAG, MAKEINTRESOURCEA(32512));
  return TRUE;
}

// Turns a point into the index the block would be put in front of. With 20 rows and row 20 in
// view, a point at or below its bottom edge gives 21; if row 15 is the last in view, the hit row
// counts instead. A hit on the header (0) becomes 1, so the result is never 0.
DWORD CGXGridUserDragSelectRangeImp::DropPosition(CGXGridCore* pGrid, CPoint pt) {
  DWORD nRow = 0, nCol = 0;
  pGrid->HitTest(pt, &nRow, &nCol, NULL);
  const BOOL bRows = m_nMode == 2;
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  const CRect last = pGrid->CalcRectFromRowCol(bRows ? pGrid->GetLastVisibleRow() : 1,
                                               bRows ? 1 : pGrid->GetLastVisibleCol());
  if ((bRows ? pt.y >= last.bottom : pt.x >= last.right) && (bRows ? pGrid->GetLastVisibleRow() : pGrid->GetLastVisibleCol()) >= nCount)
    return nCount + 1;
  return std::max<DWORD>(bRows ? nRow : nCol, 1);
}

BOOL CGXGridUserDragSelectRangeImp::OnMouseMove(CGXGridCore* pGrid, CPoint pt, UINT) {
  if (m_nMode == 0) return FALSE;
  const DWORD n = DropPosition(pGrid, pt);
  MoveDragSelection(pGrid, 0, 0, m_nMode == 2 ? n : 0, m_nMode == 1 ? n : 0);
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::MoveDragSelection(CGXGridCore* pGrid, UINT, UINT, DWORD nRow, DWORD nCol) {
  if (m_nMode == 0) return FALSE;
  const BOOL bRows = m_nMode == 2;
  DWORD& nDrop = bRows ? m_nDropRow : m_nDropCol;
  const DWORD n = bRows ? nRow : nCol;
  // The early return needs a visible line. Over a refused position the line stays hidden, so the
  // grid's hook is asked again at each mouse move.
  if (n == nDrop && m_pDropLine != NULL && m_pDropLine->IsWindowVisible()) return TRUE;
  // Hiding comes before the hook is asked, so a refusal leaves no line at the old position.
  if (m_pDropLine != NULL && m_pDropLine->m_hWnd != NULL) m_pDropLine->ShowWindow(SW_HIDE);
  nDrop = n;
  const BOOL bAllowed = bRows ? pGrid->OnDraggingRows(m_block.top, m_block.bottom, n)
                              : pGrid->OnDraggingCols(m_block.left, m_block.right, n);
  const UINT nCursor = bAllowed ? GX_IDC_SELDRAG : GX_IDC_NODROP;
  pGrid->m_nForceCursor = nCursor;
  pGrid->SetGridCursorResource(nCursor, MAKEINTRESOURCEA(32512));
  if (bAllowed) ShowDropLine(pGrid);
  return TRUE;
}

void CGXGridUserDragSelectRangeImp::ShowDropLine(CGXGridCore* pGrid) {
  CWnd* pWnd = pGrid->GridWnd();
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL) return;
  // Cells uncovered by hiding the line are repainted now, before the line window appears at its
  // new place.
  pWnd->UpdateWindow();
  if (m_pDropLine == NULL) {
    // The member is set only after the window exists. If creation fails, the local pointer deletes
    // the object and the next allowed move tries again.
    std::unique_ptr<CGXDragLineWnd> pLine(new CGXDragLineWnd(pGrid));
    if (CGXProperties* pProp = pGrid->GetParam()->GetProperties()) pLine->m_logPen.lopnColor = pProp->GetColor(gxDraggingLineColor);
    if (!pLine->CreateDragLine(pWnd)) return;
    m_pDropLine = std::move(pLine);
  }
  const BOOL bRows = m_nMode == 2;
  m_pDropLine->PlaceAt(GXDragLineRect(pGrid, bRows, bRows ? m_nDropRow : m_nDropCol));
}

// Common end of drop and cancel. It may be called when idle: the switches are put back only if a
// drag was running, since otherwise the saved values are stale and would overwrite the grid's
// current ones.
void CGXGridUserDragSelectRangeImp::EndDrag(CGXGridCore* pGrid) {
  if (m_nMode != 0) pGrid->m_bNoFloatEvaluation = m_bOldNoFloat, pGrid->m_bNoMergeEvaluation = m_bOldNoMerge;
  m_nMode = 0;
  if (m_pDropLine != NULL) {
    if (m_pDropLine->m_hWnd != NULL) m_pDropLine->DestroyWindow();
    m_pDropLine.reset();
  }
  pGrid->m_nForceCursor = 0;
  pGrid->SetGridCursorResource(0, MAKEINTRESOURCEA(32512));
}

BOOL CGXGridUserDragSelectRangeImp::OnLButtonUp(CGXGridCore* pGrid, CPoint pt, UINT) {
  if (m_nMode == 0) return FALSE;
  ::ReleaseCapture();
  // DropPosition reads m_nMode to choose the axis, so it has to run before DropDragSelection,
  // whose call to EndDrag sets the mode to 0.
  const DWORD n = DropPosition(pGrid, pt);
  DropDragSelection(pGrid, 0, 0, m_nMode == 2 ? n : 0, m_nMode == 1 ? n : 0);
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::DropDragSelection(CGXGridCore* pGrid, UINT, UINT, DWORD nRow, DWORD nCol) {
  // The mode is kept in a local because EndDrag clears it. m_block survives EndDrag and still
  // names the rows or columns to move.
  const int nMode = m_nMode;
  EndDrag(pGrid);
  const BOOL bRows = nMode == 2;
  const DWORD n = bRows ? nRow : nCol;
  if (nMode == 0 || n == 0) return FALSE;
  const DWORD nFirst = bRows ? m_block.top : m_block.left, nLast = bRows ? m_block.bottom : m_block.right;
  // The drop hook is asked only if the dragging hook agrees for this final position, which may
  // differ from the last one seen by a mouse move.
  const BOOL bAllowed = bRows ? pGrid->OnDraggingRows(nFirst, nLast, n) && pGrid->OnDropRows(nFirst, nLast, n)
                              : pGrid->OnDraggingCols(nFirst, nLast, n) && pGrid->OnDropCols(nFirst, nLast, n);
  if (!bAllowed) return FALSE;
  (bRows ? m_nDropRow : m_nDropCol) = n;
  // On the block itself or directly after it: nothing moves.
  if ((n >= nFirst && n <= nLast) || (n - 1 >= nFirst && n - 1 <= nLast)) return FALSE;
  // Destinations count as if the block were already taken out. Rows 3 to 5 dropped in front of row
  // 9 give 9 + 3 - 5 - 1 = 6, so they end up as rows 6 to 8, just before the old row 9. A drop in
  // front of row 2 stays 2.
  const DWORD nDest = n > nLast ? n + nFirst - nLast - 1 : n;
  return bRows ? pGrid->MoveRows(nFirst, nLast, nDest, GX_UPDATENOW, gxDo)
               : pGrid->MoveCols(nFirst, nLast, nDest, GX_UPDATENOW, gxDo);
}

void CGXGridUserDragSelectRangeImp::CancelDragSelection(CGXGridCore* pGrid) { EndDrag(pGrid); }

CGXGridFeature* GXDrag_Create() { return new CGXGridUserDragSelectRangeImp; }

void AFXAPI GXRegisterUserDragSelectRange() { GXRegisterGridFeature(gxFeatureDragSelect, GXDrag_Create); }
