// SECToolBarRectTracker.cpp - the button drag outline.
#include "SECToolBarRectTracker.h"

// Draws the drag outline in the clipping window's coordinates, each call erasing what the last one
// drew; TrackMove clears that memory first, so a new drag starts with nothing to erase.
void SECToolBarRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) {
  CRect rect = *lpRect;
  rect.NormalizeRect();
  if (pWndClipTo != NULL && pWnd != NULL) {
    pWnd->ClientToScreen(rect);
    pWndClipTo->ScreenToClient(rect);
  }
  int nThick = GetHandleSize() - 1;
  if (nThick < 1) nThick = 1;
  // Zero thickness adds no new outline, so this call only removes the old one.
  CSize size = m_bFinalErase ? CSize(0, 0) : CSize(nThick, nThick);
  pDC->DrawDragRect(rect, size, m_rectLast.IsRectNull() ? NULL : &m_rectLast, m_sizeLast);
  m_rectLast = rect;
  m_sizeLast = size;
}

BOOL SECToolBarRectTracker::TrackMove(CWnd* pWnd, CPoint point) {
  m_bAllowInvert = FALSE;
  m_rectLast.SetRectEmpty();
  m_sizeLast = CSize(0, 0);
  return TrackHandle(hitMiddle, pWnd, point, CWnd::GetDesktopWindow());
}
