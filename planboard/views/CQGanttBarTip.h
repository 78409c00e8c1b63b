// CQGanttBarTip.h - the tool tip of a Gantt chart's bars. The whole chart window is one tool;
// its text is the text of the bar under the pointer, set by the chart's hover step, and the tip
// shows after the system's delay while the pointer rests there.
//
// Invariants:
//   T1. The tool is active only while its text is a bar's (not empty): over no bar no tip shows.
//   T2. After Hide (a drop, a rebuild, the context menu, a jump) no tip shows, and the next Show
//       sets the text afresh even when it equals the one shown before: the bar it described
//       may lie elsewhere now, and a tip of the bar as it was never comes back.
//   T3. Without a window (before Create, or when it failed) every call does nothing.
#pragma once

#include <afxcmn.h>

class CQGanttBarTip {
public:
  CQGanttBarTip() = default;
  ~CQGanttBarTip();
  CQGanttBarTip(const CQGanttBarTip&) = delete;
  CQGanttBarTip& operator=(const CQGanttBarTip&) = delete;

  // Makes the tip over the chart window; nShape 1 gives the balloon shape.
  BOOL Create(CWnd* pChart, int nShape);
  // The text of the bar under the pointer (empty: no bar). Lines are separated by "\n".
  void Show(const CString& strTip);
  // The shown tip goes; the next Show sets its text again (T2).
  void Hide();
  // The text the tool holds (as Show was given it) and whether its next Show sets it again.
  const CString& Text() const { return m_strText; }
  BOOL IsStale() const { return m_bStale; }
  HWND GetSafeHwnd() const { return m_tip.GetSafeHwnd(); }
  // T1 and T3 against the window's state.
  bool CheckInvariants() const;

private:
  void SetToolText(const CString& strShown);
  void PointerLeft();

  CWnd* m_pChart = NULL;
  CToolTipCtrl m_tip;
  CString m_strText;
  BOOL m_bStale = FALSE;
};
