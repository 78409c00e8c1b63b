// CQSplitBar.h - a button used as a draggable vertical splitter: while dragged it shows an
// inverted red ghost of itself, and on release it tells its parent how far it moved. The board
// and the structure editor both use it, so it lives in the control library.
#pragma once

#include <afxwin.h>

// Sent to the parent on release: wParam = the control id, lParam = the horizontal distance.
#define QV_WM_SPLITBAR_MOVED (WM_APP + 0x5B1)

class CQSplitBar : public CButton {
public:
  CPoint m_ptStart, m_ptLast;
  BOOL m_bGhost = FALSE;
  CRect m_rcBar;           // in the parent's client coordinates
  CWnd* m_pParent = NULL;
  BOOL m_bDragging = FALSE;

protected:
  void DrawGhost(int dx);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
