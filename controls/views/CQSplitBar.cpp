// CQSplitBar.cpp - the draggable splitter button (see CQSplitBar.h).
#include "CQSplitBar.h"

// Tracks a horizontal drag with the mouse captured, drawing an outline in the parent's client area
// while the bar itself stays put. The press records the start point and the bar's rectangle, moves
// redraw the outline, and the release erases it and sends the parent the signed distance.
BEGIN_MESSAGE_MAP(CQSplitBar, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CQSplitBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CButton::OnLButtonDown(nFlags, point);
  m_ptStart = m_ptLast = point;
  m_bDragging = TRUE;
  m_pParent = GetParent();
  GetWindowRect(&m_rcBar);
  if (m_pParent != NULL) m_pParent->ScreenToClient(&m_rcBar);
  SetCapture();
  ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
}

// Draws the ghost shifted by dx with the invert operation (drawing it twice erases it).
void CQSplitBar::DrawGhost(int dx) {
  if (m_pParent == NULL) return;
  CClientDC dc(m_pParent);
  dc.SetBkMode(TRANSPARENT);
  int nOldRop = dc.SetROP2(R2_NOT);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
  CRect rc = m_rcBar;
  rc.OffsetRect(dx, 0);
  dc.Rectangle(rc);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
  dc.SetROP2(nOldRop);
}

void CQSplitBar::OnMouseMove(UINT nFlags, CPoint point) {
  ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
  if (GetCapture() != this || !m_bDragging) return;
  // Erasing must repeat the offset last drawn: pressed at x = 3 and moved to 10, the next move
  // first inverts at 7 again.
  if (m_bGhost) DrawGhost(m_ptLast.x - m_ptStart.x);
  DrawGhost(point.x - m_ptStart.x);
  m_bGhost = TRUE;
  m_ptLast = point;
}

void CQSplitBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (GetCapture() == this) ReleaseCapture();
  // A click without a move leaves no ghost, so the parent gets no message.
  if (m_bGhost) {
    DrawGhost(m_ptLast.x - m_ptStart.x);
    m_bGhost = FALSE;
    if (m_pParent != NULL)
      m_pParent->SendMessage(QV_WM_SPLITBAR_MOVED, GetDlgCtrlID(), m_ptLast.x - m_ptStart.x);
  }
  m_bDragging = FALSE;
}
