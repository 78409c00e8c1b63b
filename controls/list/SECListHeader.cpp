// SECListHeader.cpp - the list's header interactions that span several messages: the modal
// divider drag, pushing a header item and dragging one to reorder the columns.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

#include <afxpriv.h>

namespace {
const COLORREF kDropMark = RGB(0, 0, 255);
const COLORREF kDragBack = RGB(110, 110, 110);
const int kMinLeft = 10;  // a dragged divider stays this far right of its column's left edge
const int kMinFitWidth = 5;
}  // namespace

// ---- divider drag ----------------------------------------------------------------------
int SECListBaseC::TrackColumnDivider(int x, int y, int nCol) {
  // Answers the width change in pixels; 0 means cancelled or unchanged. A drag does not start
  // while a window of this thread already holds the capture.
  if (::GetCapture() != NULL || GetColumnRecord(nCol) == NULL) return 0;
  SetCapture();
  UpdateWindow();
  // Keeps MFC's temporary handle objects alive while the loop below dispatches messages. The loop
  // is left only through its condition or a break, so AfxUnlockTempMaps is reached in each case; a
  // return inside it would leave the maps locked.
  AfxLockTempMaps();
  CRect rcArea;
  GetInsideRect(rcArea);
  CRect rcClient;
  // The virtual GetClientRect may answer a layout area such as a printer's page; the bar is drawn
  // on the real window, so the base version is called.
  CWnd::GetClientRect(&rcClient);
  // Column positions are unscrolled. With area left 0, offset 50, column left 120 and width 100,
  // the column starts at 70, the bar at 170, and the bar may go left as far as 80.
  const int xLeft = rcArea.left - m_nHOffset + GetColumnLeft(nCol);
  const int xMin = xLeft + kMinLeft;
  int xBar = xLeft + GetColumnWidth(nCol);
  const CSize szBar(1, 1);
  CRect rcBar(xBar, rcClient.top, xBar + 2, rcArea.bottom);
  CClientDC dc(this);
  dc.DrawDragRect(&rcBar, szBar, NULL, szBar);
  BOOL bCancel = FALSE, bDone = FALSE;
  int xEnd = x;
  MSG msg;
  while (!bDone && !bCancel) {
    // A dispatched message can make the list lose the capture; the button release might then never
    // arrive here, so the drag is cancelled.
    if (::GetCapture() != m_hWnd) {
      bCancel = TRUE;
      break;
    }
    // GetMessage has taken WM_QUIT out of the queue, so it is posted again for the outer message
    // loop to end on.
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      ::PostQuitMessage((int)msg.wParam);
      bCancel = TRUE;
      break;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) bCancel = TRUE;
        break;
      case WM_MOUSEMOVE: {
        int xNew = (short)LOWORD(msg.lParam);
        // Coordinates of a message for another window are relative to that window and would put
        // the bar in the wrong place.
        if (msg.hwnd != m_hWnd) break;
        if (xNew < xMin) xNew = xMin;
        CRect rcNew(xNew, rcClient.top, xNew + 2, rcArea.bottom);
        dc.DrawDragRect(&rcNew, szBar, &rcBar, szBar);
        rcBar = rcNew;
        break;
      }
      case WM_LBUTTONUP:
        xEnd = (short)LOWORD(msg.lParam);
        bDone = TRUE;
        break;
      case WM_RBUTTONDOWN:
        bCancel = TRUE;
        break;
      default:
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        break;
    }
  }
  dc.DrawDragRect(&rcBar, szBar, NULL, szBar);  // inverting again erases the bar
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  AfxUnlockTempMaps();
  if (bCancel) return 0;
  // Measured from the point where the divider was grabbed. With the numbers above, a grab at 170
  // and a release at 40 give 80 - 170 = -90, and the column shrinks from 100 to 10.
  return (xEnd > xMin ? xEnd : xMin) - x;
}

void SECListBaseC::ApplyDividerResult(int nCol, int dx) {
  SECListColumn* pCol = GetColumnRecord(nCol);
  if (pCol == NULL) return;
  pCol->m_cx += dx;
  if (pCol->m_cx < 0) pCol->m_cx = 0;
  if (HasListStyleEx(SEC_LVS_EX_FITCOLUMNS)) {
    SECListColumn* pNext = GetColumnRecord(nCol + 1);
    // When the columns are fitted to the area, the right neighbour pays for the change, so the sum
    // stays the same until a minimum is hit.
    if (pNext != NULL) pNext->m_cx -= dx;
    int sum = 0;
    for (int i = 0; i < GetColumnCount(); ++i) {
      SECListColumn* p = GetColumnRecord(i);
      if (p->m_cx < kMinFitWidth) p->m_cx = kMinFitWidth;
      sum += p->m_cx;
    }
    CRect rc;
    GetInsideRect(rc);
    // Raising narrow columns to the minimum can make the sum too large. Widths 100, 100, 100 in an
    // area of 300 with dx 150 on column 1 become 100, 250, 5; the excess of 55 leaves column 0
    // with 45.
    if (sum > rc.Width()) {
      SECListColumn* pFirst = GetColumnRecord(0);
      pFirst->m_cx -= sum - rc.Width();
      // The first column gives up the excess only down to the same minimum; what is left
      // is taken from the widened column, so no column goes under the minimum.
      if (pFirst->m_cx < kMinFitWidth) {
        // With dx 220 in the same example the widths are 100, 320, 5 and the excess is 125. Column
        // 0 would drop to -25, so it stays at 5 and the missing 30 come off column 1, which ends
        // at 290.
        const int over = kMinFitWidth - pFirst->m_cx;
        pFirst->m_cx = kMinFitWidth;
        if (pCol != pFirst) pCol->m_cx = pCol->m_cx - over < kMinFitWidth ? kMinFitWidth : pCol->m_cx - over;
      }
    }
  }
  // Wrapped labels change their height with the column width, so the heights must be marked stale
  // before the layout is computed again.
  if (HasLabelWrap()) InvalidateAllHeights();
  RecalcAll();
  Invalidate(FALSE);
}

// ---- header push -----------------------------------------------------------------------
void SECListBaseC::ReleasePressedHeader() {
  // The member is cleared before the capture goes and the item is drawn unpressed. Callers that
  // still need the column copy it first, as EndHeaderDrag and OnLButtonUp do.
  const int nCol = m_nPressedHeader;
  m_nPressedHeader = -1;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (nCol >= 0) {
    CClientDC dc(this);
    DrawHeaderItem(&dc, nCol, FALSE);
  }
}

void SECListBaseC::UpdateHeaderPush(CPoint point, UINT nFlags, UINT nHit, int nCol) {
  // Leaving the header gives up the push, so releasing the button later reports no column click.
  if (!(nHit & (SEC_LVHT_HEADER | SEC_LVHT_DIVIDER))) {
    ReleasePressedHeader();
    m_bPressed = FALSE;
  }
}

// ---- header drag and drop --------------------------------------------------------------
CImageList* SECListBaseC::CreateHeaderDragImage(int nCol) {
  // The caller owns the returned list; EndHeaderDrag deletes it. NULL for a column without width
  // or after a GDI failure is allowed: the drag then runs with the drop mark alone.
  SECListColumn* pCol = GetColumnRecord(nCol);
  if (pCol == NULL || pCol->m_cx <= 0) return NULL;
  CClientDC dcClient(this);
  CDC dc;
  if (!dc.CreateCompatibleDC(&dcClient)) return NULL;
  CBitmap bmp;
  if (!bmp.CreateCompatibleBitmap(&dcClient, pCol->m_cx, m_cyHeader + 1)) return NULL;
  CBitmap* pOld = dc.SelectObject(&bmp);
  CRect rcCell(0, 0, pCol->m_cx, m_cyHeader + 1);
  dc.FillSolidRect(&rcCell, kDragBack);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
  CFont* pOldFont = dc.SelectObject(GetHeaderFont());
  CRect rcText(6, 0, pCol->m_cx - 5, m_cyHeader);
  UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
  if ((pCol->m_nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) nFormat |= DT_RIGHT;
  else if ((pCol->m_nFormat & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) nFormat |= DT_CENTER;
  const CSize sz = dc.GetTextExtent(pCol->m_strText);
  if (m_pImageLists[3] != NULL && pCol->m_nImage >= 0 && pCol->m_cx > 22) DrawHeaderImage(&dc, nCol, rcText, sz.cx);
  if (sz.cx > rcText.Width()) nFormat |= DT_END_ELLIPSIS;
  ::DrawTextA(dc.m_hDC, pCol->m_strText, pCol->m_strText.GetLength(), &rcText, nFormat);
  dc.SelectObject(pOldFont);
  // The bitmap must be out of the device context before the image list can add it.
  dc.SelectObject(pOld);
  CImageList* pList = new CImageList;
  if (!pList->Create(pCol->m_cx, m_cyHeader + 1, ILC_COLOR24 | ILC_MASK, 1, 0) ||
      pList->Add(&bmp, ::GetSysColor(COLOR_BTNFACE)) < 0) {
    delete pList;
    return NULL;
  }
  return pList;
}

void SECListBaseC::TrackHeaderDrop(int x, int y, int nCol) {
  const int nCount = GetColumnCount();
  if (nCount < 2) return;
  // A drop position n means "in front of column n", and the column count means "behind the last".
  // A point beyond the columns counts as the last column, and column 0 is treated as 1 so that
  // nothing lands in front of the main column.
  if (nCol < 0) nCol = nCount - 1;
  if (nCol == 0) nCol = 1;
  CRect rcArea;
  GetInsideRect(rcArea);
  const int x0 = rcArea.left - m_nHOffset;
  const int left = x0 + GetColumnLeft(nCol), right = x0 + GetColumnRight(nCol);
  int xMark = -1, nPos = m_nHeaderDropPos;
  // With widths 100, 80, 60 and no scrolling, column 1 spans 100 to 180. At x 150 the position is
  // 2 with the mark at 180; at x 120 it is 1 with the mark at 100. At x 30, in the left half of
  // the main column, nothing is marked and the position stays as it was.
  if (x >= (left + right) / 2) {
    xMark = right;
    nPos = nCol + 1;
  } else if (x - x0 >= GetColumnWidth(0) / 2) {
    xMark = left;
    nPos = nCol;
  }
  if (xMark < 0) return;
  m_nHeaderDropPos = nPos;
  CClientDC dc(this);
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  dc.FillSolidRect(xMark - 1 > 0 ? xMark - 1 : 0, rcClient.top, 1, m_cyHeader, kDropMark);
}

void SECListBaseC::EraseHeaderDropMark(int nPos) {
  const int nCount = GetColumnCount();
  CClientDC dc(this);
  // The mark lies on the border between two header items, so both neighbours are repainted. Behind
  // the last column the empty rest of the header is redrawn too, with the scroll bar's strip
  // clipped out.
  if (nPos >= nCount) {
    CRect rcArea, rcClient;
    GetInsideRect(rcArea);
    CWnd::GetClientRect(&rcClient);
    const int x = rcArea.left - m_nHOffset + GetColumnRight(nCount - 1);
    CRect rc(x, rcClient.top, rcArea.right + 2, rcClient.top + m_cyHeader);
    if (IsVScrollShown()) dc.ExcludeClipRect(rcArea.right, rcClient.top, rcClient.right, rcClient.bottom);
    dc.DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawHeaderItem(&dc, nCount - 1, nCount - 1 == m_nPressedHeader);
  } else if (nPos >= 1) {
    DrawHeaderItem(&dc, nPos, nPos == m_nPressedHeader);
    DrawHeaderItem(&dc, nPos - 1, nPos - 1 == m_nPressedHeader);
  }
}

void SECListBaseC::UpdateHeaderDrag(CPoint point) {
  if (!m_bHeaderDrag) {
    // A shake of one pixel still counts as a click on the header; two pixels in either direction
    // start the drag.
    if (abs(point.x - m_ptMouseDown.x) <= 1 && abs(point.y - m_ptMouseDown.y) <= 1) return;
    m_bHeaderDrag = TRUE;
    m_bPressed = FALSE;
    // A drop place left over from an earlier drag must not move this column.
    m_nHeaderDropPos = -1;
    if (m_pDragImage == NULL) {
      m_pDragImage = CreateHeaderDragImage(m_nPressedHeader);
      if (m_pDragImage != NULL) {
        CImageList::DragShowNolock(TRUE);
        CRect rcArea;
        GetInsideRect(rcArea);
        const int left = rcArea.left - m_nHOffset + GetColumnLeft(m_nPressedHeader);
        // The hot spot is the grab point within the column, so the image keeps its place under the
        // pointer: a column starting at 70 and pressed at 95 gives 25.
        m_pDragImage->BeginDrag(0, CPoint(m_ptMouseDown.x - left, 0));
      }
    }
  }
  CRect rcArea, rcClient;
  GetInsideRect(rcArea);
  CWnd::GetClientRect(&rcClient);
  CRect rcBand(rcClient.left, rcClient.top, rcClient.left + rcArea.Width(), rcClient.top + m_cyHeader + 30);
  if (rcBand.PtInRect(point)) {
    if (m_pDragImage != NULL) {
      CImageList::DragEnter(this, CPoint(point.x, 0));
      CImageList::DragMove(CPoint(point.x, 0));
    }
    const int nOld = m_nHeaderDropPos;
    int nCol = -1;
    UINT nHit = 0;
    // Tested at the top of the header instead of at the pointer's height, because the band reaches
    // 30 pixels below the header and the column is still wanted there.
    HitTest(point.x, rcClient.top + 1, &nHit, &nCol);
    if (!(nHit & (SEC_LVHT_HEADER | SEC_LVHT_DIVIDER))) nCol = -1;
    TrackHeaderDrop(point.x, point.y, nCol);
    if (nOld != m_nHeaderDropPos) {
      // The drag image is taken off the window before the header is painted, or it would leave
      // traces. Erasing the old mark repaints whole header items and can cover the new mark, so
      // that one is drawn a second time before the image returns.
      if (m_pDragImage != NULL) CImageList::DragLeave(this);
      if (nOld >= 0) EraseHeaderDropMark(nOld);
      TrackHeaderDrop(point.x, point.y, nCol);
      if (m_pDragImage != NULL) CImageList::DragEnter(this, CPoint(point.x, 0));
    }
  } else if (m_pDragImage == NULL || CImageList::DragLeave(this)) {
    if (m_nHeaderDropPos >= 0) EraseHeaderDropMark(m_nHeaderDropPos);
  }
}

void SECListBaseC::EndHeaderDrag() {
  m_bHeaderDrag = FALSE;
  if (m_pDragImage != NULL) {
    CImageList::DragLeave(this);
    CImageList::EndDrag();
    delete m_pDragImage;
    m_pDragImage = NULL;
  }
  if (m_nHeaderDropPos >= 0) EraseHeaderDropMark(m_nHeaderDropPos);
  // Copied first, because ReleasePressedHeader resets the member to -1.
  const int nFrom = m_nPressedHeader;
  ReleasePressedHeader();
  const int nTo = m_nHeaderDropPos;
  // Positions nFrom and nFrom + 1 are the two sides of the dragged column itself: column 2 dropped
  // at 2 or 3 stays where it is, while 4 moves it. The tests against 0 keep the main column in
  // place.
  if (nFrom > 0 && nTo > 0 && nTo != nFrom && nTo != nFrom + 1) MoveColumn(nFrom, nTo, TRUE);
}
