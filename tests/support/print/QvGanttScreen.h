// QvGanttScreen.h - what a Gantt view shows on the screen, taken before and compared after
// something that must give the screen back as it was (a print, a preview).
//
// Design note
//   QvGanttLayout is the view's layout: the shown period, the count of time columns, every
//   column width and row height, the top-left cell. QvGanttScreen adds the upper scale's
//   cells (label and span), which a print may relabel at its page starts.
//   Invariants:
//   1. Two takes of a view that nothing changed in between compare equal.
//   2. The upper scale is read from the first time column on; a covered cell without a label
//      of its own stands inside the cell before it and is left out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "QVGanttTime.h"

class CQGanttView;

struct QvGanttLayout {
  QVGanttTime tmStart = 0, tmEnd = 0;
  int nCols = 0;
  std::vector<int> widths, heights;
  DWORD nTop = 0, nLeft = 0;
  bool operator==(const QvGanttLayout& o) const {
    return tmStart == o.tmStart && tmEnd == o.tmEnd && nCols == o.nCols && widths == o.widths &&
           heights == o.heights && nTop == o.nTop && nLeft == o.nLeft;
  }
};

struct QvGanttScreen {
  QvGanttLayout layout;
  std::string upper;  // "<grid column>:<label>;" for every cell of the upper scale
  bool operator==(const QvGanttScreen& o) const { return layout == o.layout && upper == o.upper; }
};

QvGanttLayout QvGanttLayoutOf(CQGanttView* v);
QvGanttScreen QvGanttScreenOf(CQGanttView* v);
