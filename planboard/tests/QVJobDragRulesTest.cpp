// The decisions of a drag of job bars: the permission of a selection (narrowed for several
// bars), the drag a press starts (only a lone bar wider than 10 px stretches from its last
// 5 px), the cursor over a bar by its confirm letter, the segments that move, the 160 ms
// click limit, and the engine edit a drop becomes.
#include "QVJobDragRules.h"

#include <string.h>

#include <gtest/gtest.h>

namespace {
QVConfirmCounts DragCounts(const char* letters) {
  QVConfirmCounts n;
  for (const char* p = letters; *p; ++p) {
    _job j;
    memset(&j, 0, sizeof j);
    j.FIXEDFLAG[0] = *p;
    CountJobConfirm(n, &j);
  }
  return n;
}
}  // namespace

TEST(JobDragRulesTest, PermissionOfASelection) {
  struct Case {
    const char* letters;
    BOOL different, pressedSelected, mixesSub;
    int permission;
  } cases[] = {
      {"U", FALSE, TRUE, FALSE, 1},  {"A", FALSE, TRUE, FALSE, 2}, {"C", FALSE, TRUE, FALSE, 3},
      {"E", FALSE, TRUE, FALSE, 0},  {"F", FALSE, TRUE, FALSE, 0}, {"5", FALSE, TRUE, FALSE, 0},
      {"UU", TRUE, TRUE, FALSE, 2},                                 // two resources: in time only
      {"UA", TRUE, TRUE, FALSE, 2},  {"CC", TRUE, TRUE, FALSE, 0},  // resource change only, but on two resources: none
      {"UU", TRUE, FALSE, FALSE, 1},                                // the pressed bar is not in the selection
      {"UU", FALSE, TRUE, TRUE, 0},                                 // sub-resource rows mixed with others
      {"U", TRUE, TRUE, TRUE, 1},                                   // one bar is never narrowed
  };
  for (const Case& c : cases)
    EXPECT_EQ(DragPermission(DragCounts(c.letters), c.different, c.pressedSelected, c.mixesSub), c.permission)
        << c.letters << c.different << c.pressedSelected << c.mixesSub;
}

TEST(JobDragRulesTest, TheDragAPressStarts) {
  struct Case {
    int kind, permission, left, right, x, selected, state;
  } cases[] = {
      {1, 1, 0, 10, 9, 1, QV_DRAG_FREE},  // 10 px: never stretched
      {1, 1, 0, 11, 6, 1, QV_DRAG_END},   // 11 px: its last 5 px stretch
      {1, 1, 0, 11, 10, 1, QV_DRAG_END},
      {1, 1, 0, 11, 5, 1, QV_DRAG_FREE},
      {1, 1, 0, 11, 8, 2, QV_DRAG_FREE},  // only when alone
      {1, 2, 0, 40, 10, 1, QV_DRAG_TIME},
      {1, 3, 0, 40, 10, 1, QV_DRAG_RESOURCE},
      {1, 0, 0, 40, 38, 1, QV_DRAG_NONE},
      {2, 2, 0, 40, 10, 1, QV_DRAG_NONE},  // sub-resource bars move only between resources
      {4, 1, 0, 40, 10, 1, QV_DRAG_RESOURCE},
      {5, 3, 0, 40, 38, 1, QV_DRAG_RESOURCE},
      {0, 1, 0, 40, 10, 1, QV_DRAG_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DragStateFor(c.kind, c.permission, c.left, c.right, c.x, c.selected), c.state)
        << c.kind << " P" << c.permission << " w" << (c.right - c.left) << " x" << c.x << " n" << c.selected;
}

TEST(JobDragRulesTest, CursorOverABar) {
  struct Case {
    int kind;
    BOOL subRow;
    int right, x, selected;
    char letter;
    int cursor, resource;
  } cases[] = {
      {1, FALSE, 40, 10, 1, 'U', QV_CURSOR_MOVE, 193},
      {1, FALSE, 40, 38, 1, 'U', QV_CURSOR_SIZE, 0},
      {1, FALSE, 40, 38, 1, 'C', QV_CURSOR_KEEP, 0},    // a time-confirmed end stays
      {1, FALSE, 40, 10, 1, 'A', QV_CURSOR_TIME, 191},  // resource confirmed: in time only
      {1, FALSE, 40, 10, 1, 'C', QV_CURSOR_RESOURCE, 192},
      {1, FALSE, 40, 10, 1, 'E', QV_CURSOR_KEEP, 0},
      {1, FALSE, 40, 10, 1, 'F', QV_CURSOR_KEEP, 0},
      {1, FALSE, 10, 9, 1, 'U', QV_CURSOR_MOVE, 193},   // narrow bar: no size cursor
      {1, FALSE, 40, 38, 2, 'U', QV_CURSOR_MOVE, 193},  // several selected: no size cursor
      {0, TRUE, 40, 10, 1, 'U', QV_CURSOR_RESOURCE, 192},
      {3, FALSE, 40, 10, 1, 'B', QV_CURSOR_KEEP, 0},
      {3, FALSE, 40, 10, 1, 'D', QV_CURSOR_RESOURCE, 192},
  };
  for (const Case& c : cases) {
    int n = HoverCursor(c.kind, c.subRow, 0, c.right, c.x, c.selected, c.letter);
    EXPECT_EQ(n, c.cursor) << c.kind << c.letter << " x" << c.x;
    EXPECT_EQ(HoverCursorResource(n), c.resource) << c.kind << c.letter;
  }
}

TEST(JobDragRulesTest, SegmentsReleaseAndEngineEdit) {
  struct Seg {
    int kind;
    const char* moving;
  } segs[] = {{1, "MFSfsr"}, {2, "MFSfsr"}, {3, "fr"}, {4, "s"}, {5, "ABMFSfsr"}, {0, ""}};
  for (const Seg& s : segs)
    for (char c : std::string("ABMFSfsr"))
      EXPECT_EQ(IsDragSegment(s.kind, c) != 0, strchr(s.moving, c) != NULL) << s.kind << c;

  EXPECT_FALSE(IsDragRelease(1000, 1159));
  EXPECT_TRUE(IsDragRelease(1000, 1160));
  EXPECT_TRUE(IsDragRelease(0xFFFFFF00u, 0x00000060u)) << "across the tick count's wrap";

  struct Edit {
    int state, kind, bars;
    QVDragEdit edit;
  } edits[] = {
      {QV_DRAG_FREE, 1, 1, QV_EDIT_MOVE_JOB},
      {QV_DRAG_TIME, 1, 3, QV_EDIT_MOVE_MULTI},
      {QV_DRAG_RESOURCE, 2, 1, QV_EDIT_MOVE_SUB},
      {QV_DRAG_RESOURCE, 4, 2, QV_EDIT_MOVE_MULTI_SUB},
      {QV_DRAG_RESOURCE, 5, 1, QV_EDIT_MOVE_MULTI_SUB},
      {QV_DRAG_END, 1, 1, QV_EDIT_TIME_SPAN},
      {QV_DRAG_FREE, 0, 1, QV_EDIT_NONE},
      {QV_DRAG_NONE, 1, 1, QV_EDIT_NONE},
      {QV_DRAG_FREE, 1, 0, QV_EDIT_NONE},
  };
  for (const Edit& e : edits) EXPECT_EQ(ChooseDragEdit(e.state, e.kind, e.bars), e.edit) << e.state << e.kind << e.bars;
  EXPECT_EQ(InsertSideForMoveResult(-3), 1);
  EXPECT_EQ(InsertSideForMoveResult(-2), 2);
  EXPECT_EQ(InsertSideForMoveResult(-1), 0);
  EXPECT_EQ(InsertSideForMoveResult(0), 0);
  EXPECT_EQ(SubJobKindLetter(2), 'F');
  EXPECT_EQ(SubJobKindLetter(3), 'S');
  EXPECT_EQ(SubJobKindLetter(4), ' ');
  EXPECT_STREQ(SubJobKindText(3), "S");
  EXPECT_STREQ(SubJobKindText(4), "");
}
