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
//      scroll moves max(step / 10, 1) rows or columns. Each step at distance d outside the
//      area shortens the interval by d / 5 / 2 (rows) or d / 10 / 2 (columns); at 0 the step
//      grows by 2. A smaller distance than the last one starts slow again.
//   3. While the pointer stays inside the area nothing scrolls, but the grid is still fed
//      mouse moves: when the pointer moved more than 5 pixels, or the mouse-check interval
//      has passed.
//   4. With a fixed direction (the core's m_nAutoScrollDirection not -1) the grid scrolls that
//      way once the interval is below 40 ms, the interval falling 1 ms a step; in key mode the
//      repeated key is sent to the grid instead (repeat count factor / 5, at least 1), the
//      interval falling 4 ms a step. Neither feeds mouse moves. Key mode ends with the key's
//      release, Esc or another key.
#pragma once

#include "GXPlugin.h"

class CGXGridCore;

class CGXAutoScrollPlugin : public CGXPluginComponent {
  DECLARE_DYNAMIC(CGXAutoScrollPlugin)
public:
  explicit CGXAutoScrollPlugin(CGXGridCore* pGrid);
  BOOL IsRunning() const { return m_bRunning; }
  // One timer step (the handler of timer 992 once running).
  void Tick();

  // The clock and the pointer (client coordinates); tests give fakes.
  virtual DWORD Now() { return ::GetTickCount(); }
  virtual CPoint CursorPos();
  // The mouse move the grid is fed so that a selection or drag follows.
  virtual void SendMouseMove(CPoint pt);

  int m_nInterval = 80;       // milliseconds between steps
  int m_nMouseCheck = 80;     // milliseconds after which a still pointer is fed again
  int m_nStep = 1;            // count factor: a step scrolls max(factor / 10, 1) cells
  int m_nLastDistance = 0;

protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnStopMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
  // One step without the pointer (key mode or fixed direction); the step's distance.
  int StepWithoutPointer();
  virtual void SendKey(UINT nKey, LPARAM lKeyData);
  void Start();
  void Stop();
  void ResetSpeed();
  void Accelerate(int nDistance, int nDivisor);
  DECLARE_MESSAGE_MAP()

  CGXGridCore* m_pGrid;
  BOOL m_bRunning = FALSE;
  BOOL m_bRows = FALSE, m_bCols = FALSE;
  int m_nDirection = -1;  // fixed direction, -1 following the pointer
  BOOL m_bKeyMode = FALSE;
  UINT m_nKey = 0;
  LPARAM m_lKeyData = 0;
  CRect m_rcArea;
  DWORD m_dwLastScroll = 0;
  CPoint m_ptStart;
};
