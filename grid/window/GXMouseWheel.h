// GXMouseWheel.h - the mouse wheel of a grid: a plug-in that turns wheel notches into the
// scroll bar's own line and page messages, and Ctrl+wheel into zoom steps.
//
// Design note
//   The plug-in ends every wheel message (m_bHandled), so the grid never handles the wheel
//   itself. Scrolling goes through WM_VSCROLL / WM_HSCROLL, the same path as the bar's
//   arrows; in a splitter the shared bar's parent receives them so all panes follow.
//   Invariants:
//   1. Zoom stays within 41..209 percent: forward steps down by 10 while above 50,
//      backward up by 10 while below 200.
//   2. A wheel message with a mouse button or Ctrl+Shift held does nothing.
#pragma once

#include "GXPlugin.h"

class CGXGridCore;

// Lines per wheel notch (-1: a page per notch); read once unless forced.
int AFXAPI GXGetMouseScrollLines(BOOL bForce);

class CGXMouseWheelPlugin : public CGXPluginComponent {
  DECLARE_DYNAMIC(CGXMouseWheelPlugin)
public:
  virtual int GetZoom();
  virtual void SetZoom(int nPercent);
  virtual void SendVScroll(UINT nCode, UINT nCount);
  virtual void SendHScroll(UINT nCode, UINT nCount);

protected:
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg LRESULT OnWinIniChange(WPARAM wParam, LPARAM lParam);
  void SendScroll(UINT nMsg, int nBar, UINT nCode, UINT nCount);
  DECLARE_MESSAGE_MAP()
};

class CGXGridMouseWheelPlugin : public CGXMouseWheelPlugin {
  DECLARE_DYNAMIC(CGXGridMouseWheelPlugin)
public:
  explicit CGXGridMouseWheelPlugin(CGXGridCore* pGrid) : m_pGrid(pGrid) {}
  int GetZoom() override;
  void SetZoom(int nPercent) override;

protected:
  CGXGridCore* m_pGrid;
};
