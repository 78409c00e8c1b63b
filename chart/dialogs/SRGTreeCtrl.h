// SRGTreeCtrl.h - the tree control of the chart editing dialog: it remembers the last mouse
// position (in screen coordinates) and the item under the last click, for the dialog to read.
#pragma once

#include <afxcmn.h>

class SRGTreeCtrl : public CTreeCtrl {
public:
  SRGTreeCtrl() = default;
  POINT GetLastMouse() const { return {m_nMouseX, m_nMouseY}; }
  HTREEITEM GetClickedItem() const { return m_hClicked; }

protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  int m_nMouseX = 0;
  int m_nMouseY = 0;
  HTREEITEM m_hClicked = NULL;
};
