// QVJobEditPrep.cpp - preparation of job and result edits (see QVJobEditPrep.h).
#include "QVJobEditPrep.h"

#include <string.h>

#include "QVFieldText.h"
#include "QVJobConfirm.h"
#include "QVPlanDialogRules.h"

namespace {
// Turns a drag or a dialog's entries into the records an edit works on. For a drag, the end of the
// feeding jobs bounds the start, ComputeJobEditTimes applies shifts and snapping, and
// MakeJobEditRecord puts the times into a copy of the job; after a dialog, the times come from its
// texts instead. ComputeJobEditTimes does not test for an excessive shift, so IsJobEditShiftTooFar
// has to be asked first. Nothing is kept between calls.
template <size_t N>
void JobEditPrepSet(char (&field)[N], LPCSTR psz) {
  // Clearing the whole field removes leftovers of a longer old text, and copying at most N - 1
  // bytes keeps the final null: a 17-byte field takes 16 characters. NULL leaves the field empty.
  memset(field, 0, N);
  if (psz != NULL) memcpy(field, psz, strnlen(psz, N - 1));
}

// Also handles a field filled to its last byte without a null. The lengths must agree, so "AB"
// does not match "ABC", and NULL matches nothing.
template <size_t N>
bool JobEditPrepIs(const char (&field)[N], LPCSTR psz) {
  return psz != NULL && strnlen(field, N) == strlen(psz) && strncmp(field, psz, N) == 0;
}

// Without a snap function the time passes through unchanged.
__time64_t JobEditPrepSnap(const QVJobEditDrag& drag, __time64_t t) { return drag.snap ? drag.snap(t) : t; }
}  // namespace

BOOL IsJobEditShiftTooFar(long long nStartShift) {
  // The limit itself is still accepted in both directions: 94608000 passes, 94608001 does not.
  return nStartShift > QV_JOBEDIT_MAX_SHIFT || nStartShift < -(long long)QV_JOBEDIT_MAX_SHIFT;
}

namespace {
// A placed job feeding the job (its parent named by the job's code) ends no earlier than tEnd.
inline void JobEditPrepFeedEnd(const _job* pFeed, const _job& job, __time64_t& tEnd) {
  if (pFeed == NULL || pFeed->ASSIGNFLAG[0] != '1') return;
  // The comparison runs to the null or the full field width, so parent "A10" is not taken for job
  // "A1".
  if (strncmp(pFeed->PARENTJOBCODE, job.JOBCODE, sizeof job.JOBCODE) != 0) return;
  if (pFeed->JOBEND > tEnd) tEnd = pFeed->JOBEND;
}
}  // namespace

__time64_t FeedingJobsEnd(CMapStringToPtr* pJobs, const _job& job) {
  __time64_t tEnd = 0;
  // An empty job code would match the placed jobs that have no parent, so it is answered with 0 at
  // once.
  if (pJobs == NULL || job.JOBCODE[0] == '\0') return 0;
  CString strKey;
  void* p = NULL;
  for (POSITION pos = pJobs->GetStartPosition(); pos != NULL;) {
    // The map gives its entries in no fixed order, which does not matter for a maximum.
    pJobs->GetNextAssoc(pos, strKey, p);
    JobEditPrepFeedEnd(static_cast<const _job*>(p), job, tEnd);
  }
  return tEnd;
}

__time64_t FeedingJobsEnd(const _job* pRows, int nCount, const _job& job) {
  __time64_t tEnd = 0;
  if (pRows == NULL || job.JOBCODE[0] == '\0') return 0;
  for (int i = 0; i < nCount; ++i) JobEditPrepFeedEnd(&pRows[i], job, tEnd);
  return tEnd;
}

__time64_t SnapStartWithinBound(__time64_t tmDragged, __time64_t tmSnapped, __time64_t tmBound) {
  // With a bound of 1000, a drag to 1010 snapped to 990 gives 1000; a drag to 980 snapped to 960
  // stays at 960, because the planner went before the bound himself.
  if (tmBound != 0 && tmSnapped < tmBound && tmDragged >= tmBound) return tmBound;
  return tmSnapped;
}

QVJobEditTimes ComputeJobEditTimes(const _job& job, const QVJobEditDrag& drag) {
  QVJobEditTimes t;
  t.nStartShift = drag.nStartShift;
  t.nEndShift = drag.nEndShift;
  t.tmNewStart = drag.tmStart + drag.nStartShift;
  if (drag.bSnap && drag.nStartShift != 0) {
    t.tmNewStart = SnapStartWithinBound(t.tmNewStart, JobEditPrepSnap(drag, t.tmNewStart), drag.tmBound);
    // The shift is taken again from the snapped start, since the end of a move and the front
    // set-up follow it. A start of 1000 dragged by 50 and snapped to 1060 has a shift of 60, so on
    // a move an end of 2000 becomes 2060.
    t.nStartShift = t.tmNewStart - drag.tmStart;
  }
  t.tmNewEnd = drag.tmEnd + drag.nEndShift;
  if (IsWholeBarMove(drag.nMode)) {
    // The placement keeps the job's length from its new start: the end follows the start.
    t.nEndShift = t.nStartShift;
    t.tmNewEnd = drag.tmEnd + t.nEndShift;
  } else if (drag.bSnap && drag.nEndShift != 0) {
    t.tmNewEnd = JobEditPrepSnap(drag, t.tmNewEnd);
    t.nEndShift = t.tmNewEnd - drag.tmEnd;
  }
  // Comes after snapping, which can itself pull the end back: a start of 500 with an end of 480
  // gives 501.
  if (drag.nMode == 2 && t.tmNewEnd <= t.tmNewStart) t.tmNewEnd = t.tmNewStart + 1;
  // Adding a shift to 0 would turn "no set-up" into a real time, so 0 is passed on as it is.
  t.tmIntStart = job.INTSTART != 0 ? job.INTSTART + t.nStartShift : 0;
  t.tmIntEnd = job.INTEND != 0 ? job.INTEND + t.nStartShift : 0;
  t.tmIntBStart = job.INTBSTART != 0 ? job.INTBSTART + t.nEndShift : 0;
  t.tmIntBEnd = job.INTBEND != 0 ? job.INTBEND + t.nEndShift : 0;
  return t;
}

int JobEditDialogKind(int nMode, int nBarSelect) {
  // The selection matters only for moves: values 2 to 4 give kind 4, others kind 1. A stretch
  // gives 3 whatever is selected.
  if (nMode == 1 || nMode == 3 || nMode == 4) return nBarSelect >= 2 && nBarSelect <= 4 ? 4 : 1;
  return nMode == 2 ? 3 : 0;
}

void MakeJobEditRecord(const _job& job, const QVJobEditTimes& times, BOOL bEditConfirms, _job& out) {
  // The full copy carries over the fields that the edit does not touch; only times and confirm
  // byte are then replaced.
  out = job;
  out.JOBSTART = times.tmNewStart;
  out.JOBEND = times.tmNewEnd;
  out.QTY = job.QTY;
  out.FIXEDFLAG[0] = ConfirmByteWithoutDialog(job.FIXEDFLAG[0], bEditConfirms);
  out.FIXEDFLAG[1] = '\0';
}

BOOL MakeJobEditRecordFromDialog(_job& job, char chByte, LPCSTR pszStart14, LPCSTR pszEnd14, double dQty,
                                 LPCSTR pszExtend, _job& out) {
  __time64_t tmStart = Time14ToTime(pszStart14), tmEnd = Time14ToTime(pszEnd14);
  // Tested before anything is written, so FALSE leaves both the work record and the job's
  // extension text as they were.
  if (tmStart == 0 || tmEnd == 0) return FALSE;
  out = job;
  out.FIXEDFLAG[0] = chByte;
  out.FIXEDFLAG[1] = '\0';
  out.JOBSTART = tmStart;
  out.JOBEND = tmEnd;
  out.QTY = dQty;
  JobEditPrepSet(out.EXTEND, pszExtend);
  JobEditPrepSet(job.EXTEND, pszExtend);
  return TRUE;
}

QVResultPreset MakeResultPreset(const _job& job, const _result* pResult, int nDefStatus, int nDefQty, int nDefStart,
                                int nDefEnd, __time64_t tmNow) {
  QVResultPreset p;
  if (pResult != NULL) {
    // A status other than 'C' or 'E' is shown as 'N'. An existing result is passed on with its own
    // times; the start correction further down applies only to defaults.
    p.chStatus = pResult->STATUS[0] == 'C' || pResult->STATUS[0] == 'E' ? pResult->STATUS[0] : 'N';
    p.dQty = pResult->RESULTQTY;
    p.tmUpdate = pResult->RESULTUPDATE;
    p.tmStart = pResult->RESULTSTART;
    p.tmEnd = pResult->RESULTEND;
    p.strComment = QVFieldString<CString>(pResult->COMMENTS);
    return p;
  }
  p.chStatus = nDefStatus == 1 ? 'C' : (nDefStatus == 2 ? 'E' : 'N');
  p.dQty = nDefQty == 1 ? job.QTY : 0;
  p.tmUpdate = tmNow;
  p.tmStart = nDefStart == 1 ? tmNow : job.JOBSTART;
  p.tmEnd = nDefEnd == 1 ? tmNow : job.JOBEND;
  // Keeps the preset start before the end, for instance when the start defaults to now and the
  // job's end has passed. An end of 4000 with a PRODUCTTIME of 900 gives a start of 3100; with a
  // PRODUCTTIME of 0, 60 s are used and the start is 3940.
  if (p.tmStart >= p.tmEnd) p.tmStart = p.tmEnd - (job.PRODUCTTIME >= 1 ? job.PRODUCTTIME : 60);
  return p;
}

BOOL MakeResultRecord(LPCSTR pszJob, LPCSTR pszResource, char chStatus, double dQty, LPCSTR pszUpdate14,
                      LPCSTR pszStart14, LPCSTR pszEnd14, LPCSTR pszComment, _result& out) {
  __time64_t tmUpdate = Time14ToTime(pszUpdate14), tmStart = Time14ToTime(pszStart14), tmEnd = Time14ToTime(pszEnd14);
  if (tmUpdate == 0 || tmStart == 0 || tmEnd == 0) return FALSE;
  // Fields not set below are left zero instead of holding what the caller's record contained.
  memset(&out, 0, sizeof out);
  JobEditPrepSet(out.JOBCODE, pszJob);
  JobEditPrepSet(out.RESOURCECODE, pszResource);
  out.STATUS[0] = chStatus == 'C' || chStatus == 'E' ? chStatus : 'N';
  out.RESULTQTY = dQty;
  out.RESULTUPDATE = tmUpdate;
  out.RESULTSTART = tmStart;
  out.RESULTEND = tmEnd;
  JobEditPrepSet(out.COMMENTS, pszComment);
  return TRUE;
}

std::vector<_ability> CollectAbilityCopies(const _ability* pRows, int nCount, LPCSTR pszItem, LPCSTR pszFrom,
                                           LPCSTR pszTo) {
  std::vector<_ability> copies;
  // NULL rows or a count of 0 give an empty list.
  for (int i = 0; pRows != NULL && i < nCount; ++i) {
    if (!JobEditPrepIs(pRows[i].ITEMCODE, pszItem) || !JobEditPrepIs(pRows[i].RESCODE, pszFrom)) continue;
    // Changed on a copy, so the source row keeps its resource and the new row keeps the other
    // values.
    _ability a = pRows[i];
    JobEditPrepSet(a.RESCODE, pszTo);
    copies.push_back(a);
  }
  return copies;
}
