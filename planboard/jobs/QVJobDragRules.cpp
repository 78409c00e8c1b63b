// QVJobDragRules.cpp - decisions of a drag of job bars (see QVJobDragRules.h).
#include "QVJobDragRules.h"

namespace {
// The right bound is exclusive: with nRight 100, x from 95 to 99 is in the edge.
BOOL DragRulesInEdge(int nRight, int nX) { return nX >= nRight - QV_DRAG_EDGE_PX && nX < nRight; }
}  // namespace

int DragPermission(const QVConfirmCounts& counts, BOOL bDifferentResources, BOOL bPressedSelected,
                   BOOL bMixesSubResourceRows) {
  int nPermission = AllowedMoveKind(counts);
  // The narrowing below concerns several bars, so a single one keeps the permission its letter
  // gives.
  if (counts.nSelected <= 1 || nPermission == 0) return nPermission;
  // Bars on different resources leave only a move in time, which permission 3 excludes, so 3
  // becomes 0 while 1 and 2 become 2.
  if (bDifferentResources && bPressedSelected) nPermission = nPermission == 3 ? 0 : 2;
  if (bMixesSubResourceRows) nPermission = 0;
  return nPermission;
}

int DragStateFor(int nBarKind, int nPermission, int nLeft, int nRight, int nX, int nSelected) {
  if (nPermission == 0) return QV_DRAG_NONE;
  if (nBarKind == 1) {
    // A bar at [100, 111) is 11 pixels wide and is stretched from x 106 to 110; a bar of 10 pixels
    // or less can only be moved, wherever it is pressed.
    if (nRight - nLeft > QV_DRAG_NARROW_PX && DragRulesInEdge(nRight, nX) && nSelected <= 1) return QV_DRAG_END;
    if (nPermission == 3) return QV_DRAG_RESOURCE;
    return nPermission == 2 ? QV_DRAG_TIME : QV_DRAG_FREE;
  }
  // Bars of these kinds only change resource, so a time-only permission leaves them no drag.
  if (nBarKind >= 2 && nBarKind <= 5) return nPermission == 2 ? QV_DRAG_NONE : QV_DRAG_RESOURCE;
  return QV_DRAG_NONE;
}

int HoverCursor(int nBarKind, BOOL bSubResourceRow, int nLeft, int nRight, int nX, int nSelected, char chLetter) {
  int nCursor;
  // The bar's kind, width and pointer position choose a cursor first; the switch on the letter
  // then narrows it to what the confirmations still permit.
  if ((nBarKind >= 2 && nBarKind <= 5) || bSubResourceRow) {
    nCursor = QV_CURSOR_RESOURCE;
  } else if (nRight - nLeft <= QV_DRAG_NARROW_PX || nSelected > 1) {
    nCursor = QV_CURSOR_MOVE;
  } else {
    nCursor = DragRulesInEdge(nRight, nX) ? QV_CURSOR_SIZE : QV_CURSOR_MOVE;
  }
  // These letters have bit 4 in their value (12 to 15); those of the next line have bit 2 (10, 11,
  // 14 and 15).
  const BOOL bTime = chLetter >= 'C' && chLetter <= 'F';
  const BOOL bRes = chLetter == 'A' || chLetter == 'B' || chLetter == 'E' || chLetter == 'F';
  switch (nCursor) {
    case QV_CURSOR_SIZE: return bTime ? QV_CURSOR_KEEP : nCursor;
    case QV_CURSOR_MOVE:
      if (chLetter == 'A' || chLetter == 'B') return QV_CURSOR_TIME;
      if (chLetter == 'C' || chLetter == 'D') return QV_CURSOR_RESOURCE;
      return chLetter == 'E' || chLetter == 'F' ? QV_CURSOR_KEEP : nCursor;
    // Only the resource cursor arrives here, and a resource-confirmed job cannot change its
    // resource.
    default: return bRes ? QV_CURSOR_KEEP : nCursor;
  }
}

int HoverCursorResource(int nCursor) {
  switch (nCursor) {
    case QV_CURSOR_MOVE: return QV_IDC_MOVE_FREE;
    case QV_CURSOR_RESOURCE: return QV_IDC_MOVE_RESOURCE;
    case QV_CURSOR_TIME: return QV_IDC_MOVE_TIME;
    default: return 0;
  }
}

BOOL IsDragSegment(int nBarKind, char chSegmentKind) {
  switch (nBarKind) {
    case 1:
    case 2: return chSegmentKind != 'A' && chSegmentKind != 'B';
    case 3: return chSegmentKind == 'f' || chSegmentKind == 'r';
    case 4: return chSegmentKind == 's';
    case 5: return TRUE;
    default: return FALSE;
  }
}

BOOL IsDragRelease(DWORD dwPressTick, DWORD dwReleaseTick) {
  // Unsigned subtraction stays right when the tick counter wraps: a press at 0xFFFFFFF0 and a
  // release at 0x90 are 160 ms apart, which is a drag.
  return dwReleaseTick - dwPressTick >= (DWORD)QV_DRAG_CLICK_MS;
}

QVDragEdit ChooseDragEdit(int nDragState, int nBarKind, int nBars) {
  if (nBars < 1) return QV_EDIT_NONE;
  // Stretching is decided before the bar kind is looked at, so it gives a time-span edit for every
  // kind.
  if (nDragState == QV_DRAG_END) return QV_EDIT_TIME_SPAN;
  if (nDragState != QV_DRAG_FREE && nDragState != QV_DRAG_RESOURCE && nDragState != QV_DRAG_TIME) return QV_EDIT_NONE;
  switch (nBarKind) {
    case 1: return nBars > 1 ? QV_EDIT_MOVE_MULTI : QV_EDIT_MOVE_JOB;
    case 2:
    case 3:
    case 4: return nBars > 1 ? QV_EDIT_MOVE_MULTI_SUB : QV_EDIT_MOVE_SUB;
    // Kind 5 takes the multi-bar edit even for one bar.
    case 5: return QV_EDIT_MOVE_MULTI_SUB;
    default: return QV_EDIT_NONE;
  }
}

// Adding 4 maps -2 to 2 (left) and -3 to 1 (right).
int InsertSideForMoveResult(int nResult) { return nResult == -2 || nResult == -3 ? nResult + 4 : 0; }

char SubJobKindLetter(int nBarKind) { return nBarKind == 2 ? 'F' : (nBarKind == 3 ? 'S' : ' '); }

// The result points to a string literal, so the caller must neither change nor free it. Kinds
// other than 2 and 3 give an empty text, where SubJobKindLetter gives a blank.
const char* SubJobKindText(int nBarKind) { return nBarKind == 2 ? "F" : (nBarKind == 3 ? "S" : ""); }
