// GXAutoScroll.h - automatic scrolling while a mouse button is held outside the cells.
//
// Design note
//   A press that starts tracking asks for automatic scrolling (CGXGridCore::StartAutoScroll):
//   the grid window gets timer 992 and one WM_TIMER at once. The plug-in takes the request on
//   that first tick (the directions allowed and the scroll area: the grid rectangle less the
//   header and frozen rows and columns) and, on later ticks, scrolls towards the pointer
//   while it lies outside the area, faster the longer and the farther it stays there. After
//   each scroll it sends the grid a mouse move, so the tracked cell follows the new rows.
//   States: idle -> requested (StartAutoScroll) -> running (first tick) -> idle (stopped:
//   the core's stop flag, a button release, a key, cancel mode, or losing the focus to a
//   window other than the grid's own; the timer is killed).
//   Invariants:
//   1. The plug-in ends the timer messages 992 it handles; every other message goes on to
//      the grid (stopping never swallows the release or the key that caused it).
//   2. The interval between scrolls stays within 0..80 ms and the step within 1..80; a
//      scroll moves max(step / 10, 1) rows or columns.
#pragma once

#include "GXPlugin.h"

class CGXGridCore;

class CGXAutoScrollPlugin : public CGXPluginComponent {
  DECLARE_DYNAMIC(CGXAutoScrollPlugin)
public:
  explicit CGXAutoScrollPlugin(CGXGridCore* pGrid);
  BOOL IsRunning() const { return m_bRunning; }

protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnStopMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  void Start();
  void Tick();
  void Stop();
  void ResetSpeed();
  DECLARE_MESSAGE_MAP()

  CGXGridCore* m_pGrid;
  BOOL m_bRunning = FALSE;
  BOOL m_bRows = FALSE, m_bCols = FALSE;
  CRect m_rcArea;
  int m_nStep = 1, m_nInterval = 80, m_nLastDistance = 0;
  DWORD m_dwLastScroll = 0;
};
