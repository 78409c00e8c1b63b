// QVJobDragRules.h - the decisions of a drag of job bars on the resource Gantt, apart from
// the view: how the selection may move, which drag a press starts, which cursor shows over a
// bar, whether a release is a click, and which engine edit a drop becomes.
//
// Design note
//   Permission (of the selection): 0 no move, 1 free, 2 in time only, 3 to another resource
//   only. Drag states: 0 none, 1 free move, 2 end time by the right edge, 3 to another
//   resource with the times kept, 4 in time on the same resource. A bar's kind is its
//   selection state (1 main resource, 2 fixed sub-resource, 3 'f'/'r', 4 's', 5 both).
//   Invariants:
//   1. A job confirmed outside the views, or fully confirmed, never moves.
//   2. Only a lone bar wider than 10 pixels, pressed in its last 5 pixels, is stretched.
//   3. A release less than 160 ms after the press is a click and edits nothing.
#pragma once

#include "QVJobConfirm.h"

enum { QV_DRAG_NONE = 0, QV_DRAG_FREE = 1, QV_DRAG_END = 2, QV_DRAG_RESOURCE = 3, QV_DRAG_TIME = 4 };
// Cursors over a bar: 0 leave it, 1 horizontal size, 2 free move, 3 resource move, 4 time move.
enum { QV_CURSOR_KEEP = 0, QV_CURSOR_SIZE = 1, QV_CURSOR_MOVE = 2, QV_CURSOR_RESOURCE = 3, QV_CURSOR_TIME = 4 };
// Resource ids of the move cursors.
enum { QV_IDC_MOVE_TIME = 191, QV_IDC_MOVE_RESOURCE = 192, QV_IDC_MOVE_FREE = 193 };
enum { QV_DRAG_CLICK_MS = 160, QV_DRAG_EDGE_PX = 5, QV_DRAG_NARROW_PX = 10, QV_DRAG_MAX_BARS = 512 };

// What the selection allows when a bar is pressed: the allowed move of the counters, narrowed
// when several bars are selected: bars on different resources move in time only (and not at
// all when only a resource change was allowed), a selection mixing sub-resource rows with
// other rows does not move.
int DragPermission(const QVConfirmCounts& counts, BOOL bDifferentResources, BOOL bPressedSelected,
                   BOOL bMixesSubResourceRows);
// The drag a press starts on a bar of the kind, nX pixels into a bar spanning [nLeft, nRight).
int DragStateFor(int nBarKind, int nPermission, int nLeft, int nRight, int nX, int nSelected);
// The cursor over a bar (left button up).
int HoverCursor(int nBarKind, BOOL bSubResourceRow, int nLeft, int nRight, int nX, int nSelected, char chLetter);
// Resource id of a move cursor (0 for the system's size cursor and for none).
int HoverCursorResource(int nCursor);
// The segment kinds a drag of a bar of the kind moves: kinds 1 and 2 all but the set-ups
// ('A', 'B'); 3 'f' and 'r'; 4 's'; 5 every segment. Kinds 3 and 4 take only the segments
// under the press time; the caller checks the time.
BOOL IsDragSegment(int nBarKind, char chSegmentKind);
// TRUE when the release ends a drag (at least 160 ms after the press).
BOOL IsDragRelease(DWORD dwPressTick, DWORD dwReleaseTick);

// The engine edit of a drop.
enum QVDragEdit {
  QV_EDIT_NONE = 0,
  QV_EDIT_MOVE_JOB,
  QV_EDIT_MOVE_MULTI,
  QV_EDIT_MOVE_SUB,
  QV_EDIT_MOVE_MULTI_SUB,
  QV_EDIT_TIME_SPAN
};
QVDragEdit ChooseDragEdit(int nDragState, int nBarKind, int nBars);
// After a move answered -2 or -3 (no free capacity, insert left or right): the insert side
// (2 left, 1 right); 0 for any other answer.
int InsertSideForMoveResult(int nResult);
// The kind letter of a sub-resource bar in a multi move ('F', 'S' or blank) and the kind
// text of a single move ("F", "S" or empty).
char SubJobKindLetter(int nBarKind);
const char* SubJobKindText(int nBarKind);
