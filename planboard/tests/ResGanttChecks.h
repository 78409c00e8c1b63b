// ResGanttChecks.h - the board's and the grid's invariants after every step a window test of
// the resource Gantt takes. A step that reaches the view as a message (a key, a command, a
// click, a paint) is checked when the outermost message has been handled: a test view's
// WindowProc goes through CheckedWindowProc. A step that calls the view or its model
// directly is followed by ExpectBoardInvariants.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include "CQResGanttV.h"

namespace rgtest {

// The model's invariants (rows, bars, selection lists, changed-resource list) and the grid's
// (selection ranges, current cell); the failure names the step.
inline void ExpectBoardInvariants(const CQResGanttV& v, const char* pszStep = "") {
  EXPECT_TRUE(v.Model().CheckInvariants()) << "the board's invariants after " << pszStep;
  EXPECT_TRUE(v.CheckInvariants()) << "the grid's invariants after " << pszStep;
}

// Handles one message through the view's own procedure, then, when it was not sent from inside
// another message of this thread's views, checks both sets of invariants. The window's last
// messages (its destruction) are not checked: the view is going.
template <class Handle>
LRESULT CheckedWindowProc(const CQResGanttV& v, UINT nMessage, Handle handle) {
  static thread_local int s_nDepth = 0;
  ++s_nDepth;
  const LRESULT r = handle();
  --s_nDepth;
  if (s_nDepth == 0 && nMessage != WM_DESTROY && nMessage != WM_NCDESTROY && v.GetSafeHwnd() != NULL) {
    char szStep[40];
    snprintf(szStep, sizeof szStep, "message 0x%04X", nMessage);
    ExpectBoardInvariants(v, szStep);
  }
  return r;
}

}  // namespace rgtest
