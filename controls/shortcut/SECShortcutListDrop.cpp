// SECShortcutListDrop.cpp - dropping items into a shortcut list: accepting only this
// process's drags, the insertion marker between items, and inserting the dropped item.
#include "SECShortcutListCtrl.h"

namespace {

// Handles the receiving side of a drag into the list. OnDragEnter reads the identifier into
// m_idDrag, and OnDragOver relies on it to accept the drag and show a marker in the gap under the
// pointer. OnDrop reads the block afresh, checks its identifier again and inserts the item after
// the one GapWalk finds. The rectangle in m_rcMarker links drawing and erasing: OnDragOver records
// it, and EraseMarker fills it with the background colour.
CPen* MarkerPen() {
  static CPen s_pen(PS_SOLID, 1, RGB(0, 0, 0));
  return &s_pen;
}

// Shared by all marker drawing for the life of the process, so callers must deselect it but never
// delete it.
CBrush* MarkerBrush() {
  static CBrush s_brush(RGB(0, 0, 0));
  return &s_brush;
}

// Reads the identifier at the head of a drag block; FALSE when the data has no block.
BOOL ReadDragId(COleDataObject* pData, GUID& id) {
  // GetGlobalData hands over a memory block that the caller must free, which happens below even
  // when the block is too small or cannot be locked.
  HGLOBAL h = pData->GetGlobalData(SECShortcutListCtrl::GetClipFormat());
  if (h == NULL) return FALSE;
  BOOL bOk = FALSE;
  if (::GlobalSize(h) >= sizeof(GUID)) {
    if (const void* p = ::GlobalLock(h)) {
      memcpy(&id, p, sizeof(GUID));
      ::GlobalUnlock(h);
      bOk = TRUE;
    }
  }
  ::GlobalFree(h);
  return bOk;
}

}  // namespace

DROPEFFECT SECShortcutListCtrl::ListDropTarget::OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint) {
  if (m_pList == NULL || !pData->IsDataAvailable(GetClipFormat())) return DROPEFFECT_NONE;
  if (!ReadDragId(pData, m_idDrag)) return DROPEFFECT_NONE;
  return IsEqualGUID(m_idDrag, GetProcessId()) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

void SECShortcutListCtrl::ListDropTarget::EraseMarker() {
  if (m_pList == NULL || m_rcMarker.IsRectEmpty()) return;
  CClientDC dc(m_pList);
  dc.FillSolidRect(&m_rcMarker, m_pList->GetBkColor());
}

DROPEFFECT SECShortcutListCtrl::ListDropTarget::OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint point) {
  if (m_pList == NULL || !IsEqualGUID(m_idDrag, GetProcessId())) return DROPEFFECT_NONE;
  // The old marker goes before the tests, so it also disappears when the pointer moves onto an
  // item or an arrow, where dropping is refused.
  EraseMarker();
  if (m_pList->HitTest(point.x, point.y) != -1 || !pData->IsDataAvailable(GetClipFormat())) return DROPEFFECT_NONE;
  CRect rcArea;
  m_pList->GetInsideRect(rcArea);
  const int o = m_pList->GetHOffset();
  CRect rect;
  int nPosition;
  if (m_pList->GetItemCount() == 0) {
    rect.SetRect(-o, rcArea.top, rcArea.right, rcArea.top + SEC_SCL_GAP);
    nPosition = MarkerTop;
  } else {
    const int nAfter = GetDropAfterIndex(point);
    const int nBefore = GetDropBeforeIndex(point);
    int top = rcArea.top;
    // Adds up the rows above the gap. With the area's top at 0, top index 0, rows 30 high and
    // nAfter = 1, the marker spans 84 to 96. For the gap above the top item nAfter lies below the
    // top index, so the loop does not run and the marker sits at the area's top.
    for (int i = m_pList->GetTopIndex(); i <= nAfter; ++i) top += SEC_SCL_GAP + m_pList->EnsureMeasured(i);
    rect.SetRect(-o, top, rcArea.right, top + SEC_SCL_GAP);
    nPosition = nBefore == 0 ? MarkerTop : nAfter == m_pList->GetItemCount() - 1 ? MarkerBottom : nBefore;
  }
  CClientDC dc(m_pList);
  m_pList->DrawDropMarker(&dc, rect, nPosition);
  m_rcMarker = rect;
  return DROPEFFECT_MOVE;
}

// The gaps from the top index on: bAfter answers the item above the gap holding the point,
// else the item below it; a point in no gap answers the last item.
int SECShortcutListCtrl::ListDropTarget::GapWalk(CPoint point, BOOL bAfter) {
  const int nTop = m_pList->GetTopIndex();
  const int nCount = m_pList->GetItemCount();
  // The gap above the top item has no row before it, so it is answered here. With top index 5 the
  // item above is 4 and the one below is 5; with top index 0 the item above is -1.
  if (point.y >= 0 && point.y <= SEC_SCL_GAP) return bAfter ? nTop - 1 : nTop;
  CRect rcArea;
  m_pList->GetInsideRect(rcArea);
  int y = rcArea.top;
  for (int i = nTop; i < nCount && y < rcArea.bottom; ++i) {
    y += SEC_SCL_GAP + m_pList->EnsureMeasured(i);  // the end of row i
    // With 30-pixel rows, the area's top at 0 and top index 0, row 0 ends at 42, so y from 42 to
    // 53 answers item 0 above and item 1 below.
    if (point.y >= y && point.y < y + SEC_SCL_GAP) return bAfter ? i : (i + 1 < nCount ? i + 1 : nCount - 1);
  }
  return nCount - 1;
}

int SECShortcutListCtrl::ListDropTarget::GetDropAfterIndex(CPoint point) { return GapWalk(point, TRUE); }

int SECShortcutListCtrl::ListDropTarget::GetDropBeforeIndex(CPoint point) { return GapWalk(point, FALSE); }

BOOL SECShortcutListCtrl::ListDropTarget::OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint point) {
  if (m_pList == NULL) return FALSE;
  CWaitCursor wait;
  UINT nFlags = 0;
  // Both tests are needed: -1 alone would also admit points outside the client area, which carry a
  // direction flag instead.
  if (m_pList->HitTest(point.x, point.y, &nFlags) != -1 || nFlags != LVHT_NOWHERE) return FALSE;
  if (!pData->IsDataAvailable(GetClipFormat())) return FALSE;
  HGLOBAL h = pData->GetGlobalData(GetClipFormat());
  if (h == NULL) return FALSE;
  BOOL bOk = FALSE;
  const SECShortcutDragData* pBlock =
      ::GlobalSize(h) >= sizeof(SECShortcutDragData) ? static_cast<const SECShortcutDragData*>(::GlobalLock(h)) : NULL;
  // Only a block of this process carries a text pointer that can be read here.
  if (pBlock != NULL && IsEqualGUID(pBlock->idProcess, GetProcessId())) {
    LVITEMA lvi = pBlock->item;
    // Only text, image and parameter travel with the item; other fields of the source item, such
    // as its state, are ignored.
    lvi.mask &= LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    const int nAfter = GetDropAfterIndex(point);
    CImageList* pImages = m_pList->GetImageList(m_pList->IsReportView() ? 1 : 0);
    // The index came from the source's image list: index 7 in a target list of 5 images becomes 0.
    if (pImages != NULL && pImages->GetSafeHandle() != NULL && lvi.iImage >= pImages->GetImageCount()) lvi.iImage = 0;
    m_pList->InsertItemAfter(m_pList->GetItemRecord(nAfter), &lvi);
    bOk = TRUE;
  }
  if (pBlock != NULL) ::GlobalUnlock(h);
  ::GlobalFree(h);
  if (!bOk) return FALSE;
  // The marker is forgotten before the repaint, so a later EraseMarker does not paint over the new
  // layout.
  m_rcMarker.SetRectEmpty();
  m_pList->RecalcAll();
  m_pList->Invalidate(TRUE);
  memset(&m_idDrag, 0, sizeof(m_idDrag));
  // The parent is told last, after the item is in and the layout has been recalculated. A refused
  // drop sends nothing.
  m_pList->NotifyParent(SEC_SCL_NM_DROPPED);
  return TRUE;
}

void SECShortcutListCtrl::ListDropTarget::OnDragLeave(CWnd*) { EraseMarker(); }

// ---- the insertion marker ------------------------------------------------------------------
POINT* SECShortcutListCtrl::GetLeftMarker(const CRect& r, int nPosition) {
  POINT* p = new POINT[3];
  const int m = (r.top + r.bottom) / 2;
  if (nPosition == MarkerTop) {
    p[0] = {r.left, r.bottom - 9};
    p[1] = {r.left + 8, r.bottom - 9};
    p[2] = {r.left, r.bottom - 1};
  } else if (nPosition == MarkerBottom) {
    p[0] = {r.left, r.top + 9};
    p[1] = {r.left + 8, r.top + 9};
    p[2] = {r.left, r.top + 1};
  } else {
    p[0] = {r.left, m + 4};
    p[1] = {r.left + 8, m};
    p[2] = {r.left, m - 4};
  }
  return p;
}

// Mirrors the left marker at the same heights: with a right edge of 200, the outer points are at
// 199 and the tip at 191.
POINT* SECShortcutListCtrl::GetRightMarker(const CRect& r, int nPosition) {
  POINT* p = new POINT[3];
  const int m = (r.top + r.bottom) / 2;
  if (nPosition == MarkerTop) {
    p[0] = {r.right - 1, r.bottom - 9};
    p[1] = {r.right - 9, r.bottom - 9};
    p[2] = {r.right - 1, r.bottom - 1};
  } else if (nPosition == MarkerBottom) {
    p[0] = {r.right - 1, r.top + 9};
    p[1] = {r.right - 9, r.top + 9};
    p[2] = {r.right - 1, r.top + 1};
  } else {
    p[0] = {r.right - 1, m + 4};
    p[1] = {r.right - 9, m};
    p[2] = {r.right - 1, m - 4};
  }
  return p;
}

void SECShortcutListCtrl::DrawDropMarker(CDC* pDC, const CRect& rect, int nPosition) {
  POINT* pLeft = GetLeftMarker(rect, nPosition);
  POINT* pRight = GetRightMarker(rect, nPosition);
  CPen* pOldPen = pDC->SelectObject(MarkerPen());
  CBrush* pOldBrush = pDC->SelectObject(MarkerBrush());
  pDC->Polygon(pLeft, 3);
  pDC->Polygon(pRight, 3);
  pDC->MoveTo(pLeft[1].x - 1, pLeft[1].y);
  // The line takes its height from the left tip at both ends, so overrides of the two marker
  // methods must agree on the tip's height.
  pDC->LineTo(pRight[1].x + 1, pLeft[1].y);
  // The shared pen and brush are deselected before the caller's DC goes away, since they outlive
  // it.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  delete[] pLeft;
  delete[] pRight;
}
