// QvGanttScreen.cpp - a Gantt view's layout and upper scale as the screen shows them.
#include "QvGanttScreen.h"

#include "CQGanttView.h"
#include "GXRange.h"

// Reads a Gantt view's layout and upper scale into plain values that can be compared later,
// without changing the view. Both loops include index 0 and the last index, so header sizes count
// too.
QvGanttLayout QvGanttLayoutOf(CQGanttView* v) {
  QvGanttLayout s;
  s.tmStart = v->DisplayStart();
  s.tmEnd = v->DisplayEnd();
  s.nCols = v->TimeColumnCount();
  for (DWORD c = 0; c <= v->GetColCount(); ++c) s.widths.push_back(v->GetColWidth(c));
  for (DWORD r = 0; r <= v->GetRowCount(); ++r) s.heights.push_back(v->GetRowHeight(r));
  s.nTop = v->GetTopRow();
  s.nLeft = v->GetLeftCol();
  return s;
}

QvGanttScreen QvGanttScreenOf(CQGanttView* v) {
  QvGanttScreen s;
  s.layout = QvGanttLayoutOf(v);
  for (DWORD c = QVGANTT_FIRST_TIME_COL; c <= v->GetColCount(); ++c) {
    CGXRange covered;
    const std::string label(v->GetValueRowCol(0, c));
    // An empty cell that is not covered is still recorded, as in "7:;".
    if (label.empty() && v->GetCoveredCellsRowCol(0, c, covered) != NULL) continue;
    s.upper += std::to_string(c) + ":" + label + ";";
  }
  return s;
}
