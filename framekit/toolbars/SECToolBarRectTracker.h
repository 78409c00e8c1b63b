// SECToolBarRectTracker.h - the outline that follows the mouse while a toolbar button is
// dragged during customisation: a drag rectangle one pixel thinner than the handles (at least
// one), drawn in the clipping window's coordinates, and a drag that moves the whole rectangle.
//
// Design note
//   Invariants:
//   1. The outline is never inflated, whatever the tracker style; the final erase draws with
//      thickness 0.
//   2. Each drawing erases the one drawn before (the last rectangle and thickness are kept).
#pragma once

#include <afxext.h>

#include "AfxTracker.h"

class SECToolBarRectTracker : public CRectTracker {
public:
  explicit SECToolBarRectTracker(const CRect& rect) : CRectTracker(rect, 4) {}
  void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
  // Moves the whole rectangle with the mouse, clipped to the desktop; FALSE when cancelled.
  BOOL TrackMove(CWnd* pWnd, CPoint point);
  const CRect& GetLastRect() const { return m_rectLast; }
  CSize GetLastThickness() const { return m_sizeLast; }
};
