// SRGTreeCtrl.cpp - the chart editing dialog's tree control.
#include "SRGTreeCtrl.h"

// Notes the mouse position and the pressed item, then passes each message on through Default. The
// item is stored first, so notifications sent during the press find it; a press beside the items
// stores NULL.
BEGIN_MESSAGE_MAP(SRGTreeCtrl, CTreeCtrl)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void SRGTreeCtrl::OnMouseMove(UINT, CPoint point) {
  POINT pt = point;
  ::ClientToScreen(m_hWnd, &pt);
  m_nMouseX = pt.x;
  m_nMouseY = pt.y;
  Default();
}

void SRGTreeCtrl::OnLButtonDown(UINT, CPoint point) {
  m_hClicked = HitTest(point);
  Default();
}

void SRGTreeCtrl::OnRButtonDown(UINT, CPoint point) {
  m_hClicked = HitTest(point);
  Default();
}
