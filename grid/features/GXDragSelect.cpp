// GXDragSelect.cpp - moving selected rows or columns by dragging their headers.
#include "GXDragSelect.h"

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {
// The selected range that holds the whole row (bRows) or column n.
const CGXRange* GXDrag_WholeRange(CGXGridCore* pGrid, BOOL bRows, DWORD n) {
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
  if (pGrid->GetParam() == NULL || (nRow != 0) == (nCol != 0)) return FALSE;
  // Ctrl or Shift extend the selection instead.
  if (nFlags & (MK_CONTROL | MK_SHIFT)) return FALSE;
  if (!StartDragSelection(pGrid, nRow, nCol)) return FALSE;
  if (CWnd* pWnd = pGrid->GridWnd())
    if (pWnd->GetSafeHwnd() != NULL) ::SetCapture(pWnd->GetSafeHwnd());
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::StartDragSelection(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) {
  const BOOL bRows = nCol == 0 && nRow != 0;
  const CGXRange* p = GXDrag_WholeRange(pGrid, bRows, bRows ? nRow : nCol);
  if (p == NULL) return FALSE;
  m_block = *p;
  m_nMode = bRows ? 2 : 1;
  m_nDropRow = std::max<DWORD>(nRow, 1);
  m_nDropCol = std::max<DWORD>(nCol, 1);
  return TRUE;
}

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

BOOL CGXGridUserDragSelectRangeImp::MoveDragSelection(CGXGridCore*, UINT, UINT, DWORD nRow, DWORD nCol) {
  if (m_nMode == 0) return FALSE;
  if (m_nMode == 2) m_nDropRow = nRow;
  else m_nDropCol = nCol;
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::OnLButtonUp(CGXGridCore* pGrid, CPoint pt, UINT) {
  if (m_nMode == 0) return FALSE;
  ::ReleaseCapture();
  const DWORD n = DropPosition(pGrid, pt);
  DropDragSelection(pGrid, 0, 0, m_nMode == 2 ? n : 0, m_nMode == 1 ? n : 0);
  return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::DropDragSelection(CGXGridCore* pGrid, UINT, UINT, DWORD nRow, DWORD nCol) {
  const int nMode = m_nMode;
  m_nMode = 0;
  const BOOL bRows = nMode == 2;
  const DWORD n = bRows ? nRow : nCol;
  if (nMode == 0 || n == 0) return FALSE;
  const DWORD nFirst = bRows ? m_block.top : m_block.left, nLast = bRows ? m_block.bottom : m_block.right;
  // On the block itself or directly after it: nothing moves.
  if ((n >= nFirst && n <= nLast) || (n - 1 >= nFirst && n - 1 <= nLast)) return FALSE;
  const DWORD nDest = n > nLast ? n + nFirst - nLast - 1 : n;
  return bRows ? pGrid->MoveRows(nFirst, nLast, nDest, GX_UPDATENOW, gxDo)
               : pGrid->MoveCols(nFirst, nLast, nDest, GX_UPDATENOW, gxDo);
}

void CGXGridUserDragSelectRangeImp::CancelDragSelection(CGXGridCore*) { m_nMode = 0; }

CGXGridFeature* GXDrag_Create() { return new CGXGridUserDragSelectRangeImp; }

void AFXAPI GXRegisterUserDragSelectRange() { GXRegisterGridFeature(gxFeatureDragSelect, GXDrag_Create); }
