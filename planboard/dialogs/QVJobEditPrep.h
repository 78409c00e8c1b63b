// QVJobEditPrep.h - what the resource Gantt prepares before an engine edit of a job or of its
// actual result, apart from the view: the new times of a drag (with snapping and the set-up
// times that move along), the kind of plan edit dialog to show, the work record handed to the
// engine with or without the dialog, the presets of the result dialog and the result record
// made from it, and the capability rows an edit onto a new resource copies.
//
// Design note
//   Invariants:
//   1. A drag that moves the start by more than three years (94608000 s) is refused before
//      anything is computed.
//   2. A stretch never makes a job end at or before its start: the end is at least one
//      second after the start.
//   3. A set-up time that is 0 (no set-up) stays 0.
//   4. The job record itself is never changed here, except for the extension text the
//      dialog edits.
//   5. Snapping never takes the start before the job's bound (the end of the jobs that feed
//      it) when the dragged time itself was not before it, and a drag that did not move the
//      start (a bar taken straight to another resource) is not snapped at all.
//   6. A move keeps the bar's length: the end moves by the start's applied shift, so the
//      end the dialog shows is the one the placement keeps, not a second snap of its own.
#pragma once

#include <afx.h>

#include <functional>
#include <vector>

#include "QVRecords.h"

enum { QV_JOBEDIT_MAX_SHIFT = 94608000 };

// The drag: the bar's times before the edit, the seconds its start and end moved, the view's
// drag mode (1 move, 2 stretch, 3 and 4 further moves, 0 an edit without drag), whether to
// snap, and the time rounding of a new entry.
struct QVJobEditDrag {
  __time64_t tmStart = 0, tmEnd = 0;
  long long nStartShift = 0, nEndShift = 0;
  int nMode = 0;
  BOOL bSnap = FALSE;
  std::function<__time64_t(__time64_t)> snap;
  __time64_t tmBound = 0;  // the job's earliest start by the jobs feeding it; 0 none
};

struct QVJobEditTimes {
  __time64_t tmNewStart = 0, tmNewEnd = 0;
  long long nStartShift = 0, nEndShift = 0;   // after snapping
  __time64_t tmIntStart = 0, tmIntEnd = 0;    // front set-up, moved with the start
  __time64_t tmIntBStart = 0, tmIntBEnd = 0;  // back set-up, moved with the end
};

// The latest end of the placed jobs that feed the job (those whose PARENTJOBCODE is its code),
// out of the plan's job map (JOBCODE -> _job); 0 when none is placed.
__time64_t FeedingJobsEnd(CMapStringToPtr* pJobs, const _job& job);
// The same over the rows of a JOB table whose every row the job map holds (the map's records
// read in table order: no key copied and no map walked per job).
__time64_t FeedingJobsEnd(const _job* pRows, int nCount, const _job& job);
// A start snapped by the grid, kept at the bound when the snap alone would take it before.
__time64_t SnapStartWithinBound(__time64_t tmDragged, __time64_t tmSnapped, __time64_t tmBound);
// TRUE for the drag modes that move a whole bar (1 move, 3 and 4 further moves).
inline BOOL IsWholeBarMove(int nMode) { return nMode == 1 || nMode == 3 || nMode == 4; }

// TRUE when the start moved by more than three years (the edit is refused).
BOOL IsJobEditShiftTooFar(long long nStartShift);
QVJobEditTimes ComputeJobEditTimes(const _job& job, const QVJobEditDrag& drag);
// Dialog kind by drag mode and the bar's selection state: 1 (4 for a sub-resource bar) for
// moves, 3 for a stretch, 0 otherwise.
int JobEditDialogKind(int nMode, int nBarSelect);

// The work record without the dialog: the job with the new times and its own quantity, and
// in FIXEDFLAG the keep/set byte ('w' when edits confirm, the job's own letter for a job
// confirmed outside the views; 0 when edits do not confirm).
void MakeJobEditRecord(const _job& job, const QVJobEditTimes& times, BOOL bEditConfirms, _job& out);
// The work record after the dialog's OK: the byte that replaced the letter, start and end
// from the dialog's 14-digit texts, the dialog's quantity; the dialog's extension text goes
// into the work record and the job. FALSE when a time text is malformed.
BOOL MakeJobEditRecordFromDialog(_job& job, char chByte, LPCSTR pszStart14, LPCSTR pszEnd14, double dQty,
                                 LPCSTR pszExtend, _job& out);

// The result dialog's presets for a job without a result record (defaults: status 0 "N",
// 1 "C", 2 "E"; quantity 1 the job's; start 1 now; end 1 now) or from its result record.
struct QVResultPreset {
  char chStatus = 'N';
  double dQty = 0;
  __time64_t tmUpdate = 0, tmStart = 0, tmEnd = 0;
  CString strComment;
};
QVResultPreset MakeResultPreset(const _job& job, const _result* pResult, int nDefStatus, int nDefQty, int nDefStart,
                                int nDefEnd, __time64_t tmNow);
// The result record from the dialog's entries. FALSE when a time text is malformed.
BOOL MakeResultRecord(LPCSTR pszJob, LPCSTR pszResource, char chStatus, double dQty, LPCSTR pszUpdate14,
                      LPCSTR pszStart14, LPCSTR pszEnd14, LPCSTR pszComment, _result& out);

// Copies of the capability rows of an item on one resource, made for another resource.
std::vector<_ability> CollectAbilityCopies(const _ability* pRows, int nCount, LPCSTR pszItem, LPCSTR pszFrom,
                                           LPCSTR pszTo);
