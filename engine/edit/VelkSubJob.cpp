// VelkSubJob.cpp - moving the bar of a job on one of its sub-resources to another resource of
// the same kind: the job keeps its main resource and its times; only the sub-resource row
// changes, provided the new sub-resource offers working time exactly where the job uses it.
#include "VelkEditFrame.h"
#include "VelkJobWork.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <stdlib.h>

namespace {

// The row (1 or later) of the old sub-resource and kind; -1 none.
int SubRow(CVelkPlan& plan, const _job* job, const std::string& sub, const std::string& kind) {
  // Row 0 is the main resource, which KeepTimes reads back as m_assign[0], so the search starts at
  // 1. A job with nothing but its main row gives -1.
  for (int i = 1, n = plan.GetAssignResourceCount(job); i < n; i++) {
    const _assignresource* a = plan.GetAssignResource(job, i);
    // Code and kind must both match, so the same resource assigned under another kind is passed
    // over. With duplicate rows the first one wins.
    if (EDIT_TEXT(a->RESCODE) == sub && EDIT_TEXT(a->SUBRESKIND) == kind) return i;
  }
  return -1;
}

// Working time on the line from tStart for nSeconds that begins at tStart and ends at tEnd
// (no break inside the stretch the job uses).
bool Covers(CVelkPlan& plan, const CTimeline& line, __time64_t tStart, __time64_t tEnd, int nSeconds) {
  // A stretch that needs no working time fits any calendar, whatever its two end points are.
  if (nSeconds <= 0) return true;
  __time64_t b[VELK_MAX_BOUNDS];
  int n = plan.SpanForward(line, tStart, b, nSeconds);
  // The seconds are laid from tStart, and both outer bounds must come out where the job has them.
  // For a job from 08:00 to 12:00 with 14400 seconds, a break from 10:00 to 10:30 on this line
  // moves the last bound to 12:30 and the line is refused. A start inside a break fails on b[0].
  return n >= 2 && b[0] == tStart && b[n - 1] == tEnd;
}

// Which stretches are tested depends on the kind in the ability. Without a kind only the whole job
// span counts, with "S" only the INT and INTB stretches, and with another kind all three. A
// stretch with zero time is not tested.
bool CalendarFits(CVelkPlan& plan, const CTimeline& line, const _job* job, const _ability* ab) {
  if (ab->SUBRESKIND[0] != '\0') {
    if (job->INTTIME > 0 && !Covers(plan, line, job->INTSTART, job->INTEND, job->INTTIME)) return false;
    if (job->INTBTIME > 0 && !Covers(plan, line, job->INTBSTART, job->INTBEND, job->INTBTIME)) return false;
  }
  if (EDIT_TEXT(ab->SUBRESKIND) != "S" && !Covers(plan, line, job->JOBSTART, job->JOBEND, job->PRODUCTTIME)) return false;
  return true;
}

// The work area that keeps the job's times on its main resource; false ("Error") when the
// intervals cannot be laid.
bool KeepTimes(CEditFrame& ef, CJobWork& w, _job* job, _lot* lot) {
  CVelkPlan& plan = ef.plan;
  // The callers have already written the new sub-resource into the job's row, so the work area
  // built from the job's own rows includes it.
  if (!ef.OwnWork(w, job, lot)) return false;
  const CTimeline* line = plan.FindTimeline(EDIT_TEXT(w.m_assign[0].RESCODE).c_str());
  int pos = 0;
  // JOBSTART must lie between the first and last entry of the main resource's line before a
  // position on it is looked up. An empty line is refused first because the range test reads its
  // front and back entries.
  if (line == NULL || line->empty() || job->JOBSTART < (*line)[0]->rec.RESDATETIME ||
      job->JOBSTART > line->back()->rec.RESDATETIME || plan.LocateOnTimeline(*line, job->JOBSTART, &pos) < 0)
    return false;
  // These are copies because the counting calls below take their addresses. The job's own fields
  // stay untouched, and the bounds are laid from the value left in "from".
  __time64_t from = job->JOBSTART, to = job->JOBEND;
  int n = 0;
  if (w.m_pResource->RESTYPE[0] == 'F') {
    double cap = 0;
    // A type F resource is measured by capacity instead of seconds: the capacity between start and
    // end is summed, then laid out again as a quantity.
    SumWorkingCapacity(*line, pos, &from, &to, &cap);
    n = cap > 0 ? plan.SpanForwardByQuantity(*line, from, w.m_mfg.t, w.m_dRates, cap) : 0;
    // Going through a floating-point quantity can land slightly beside the old end, so the last
    // bound is pinned to JOBEND to keep the job's times.
    if (n >= 2) w.m_mfg.t[n - 1] = job->JOBEND;
    w.m_assign[0].RESQTY = kRateLoadedQty;
  } else {
    long long secs = 0;
    CountWorkingSeconds(*line, pos, &from, &to, &secs);
    // SpanForward takes an int, so the 64-bit count is range-checked before the cast. No working
    // seconds leaves n at 0, which fails below.
    n = secs > 0 && secs < INT_MAX ? plan.SpanForward(*line, from, w.m_mfg.t, (int)secs) : 0;
  }
  if (n < 2) return false;
  w.m_mfg.n = n;
  long long total = 0;
  // Bounds come in start and end pairs, and the gaps between pairs are breaks. 08:00-10:00 and
  // 10:30-12:30 add up to 7200 + 7200 = 14400 seconds.
  for (int i = 0; i + 1 < n; i += 2) total += w.m_mfg.t[i + 1] - w.m_mfg.t[i];
  w.m_nProductTime = (int)total;
  return true;
}

// The wait checks are off while a sub-resource move places the job again.
struct CSubMoveFlag {
  CVelkPlan& plan;
  // Tied to the scope so that each early return clears the flag again. The destructor writes 0 and
  // not the earlier value, so two of these must not be nested.
  explicit CSubMoveFlag(CVelkPlan& p) : plan(p) { plan.m_waitTime.m_bSubJobMove = 1; }
  ~CSubMoveFlag() { plan.m_waitTime.m_bSubJobMove = 0; }
};
}  // namespace

// Returns 0 when the job was moved or both codes are equal, otherwise -1. Up to TakeOff a failure
// simply returns, since no row has been altered here; after it, failures before Commit must go
// through RollBack.
int CVelkPlan::MoveSubJob(const char* pszJob, const char* pszCur, char* pszKind, const char* pszNew) {
  if (pszJob == NULL || pszCur == NULL || pszNew == NULL) return -1;
  if (strcmp(pszCur, pszNew) == 0) return 0;
  CEditFrame ef(*this, NULL);
  ef.SetGivenTime(1, 0, 0);
  if (ef.Prepare() != 0) return -1;
  CSubMoveFlag subMove(*this);
  _job* job = FindJob(pszJob);
  if (job == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), pszJob);
    return -1;
  }
  const std::string code = EDIT_TEXT(job->JOBCODE);
  _lot* lot = FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (lot == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    return -1;
  }
  const std::string oldSub = EditText(pszCur, VELK_CHANGED_ENTRY_BYTES), newSub = EditText(pszNew, VELK_CHANGED_ENTRY_BYTES);
  // A null kind becomes the empty string and then matches only rows whose SUBRESKIND is empty.
  const std::string kind = pszKind != NULL ? std::string(pszKind) : std::string();
  const int row = SubRow(*this, job, oldSub, kind);
  if (row < 0) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_SUB_ASR_ERROR, 0), code.c_str(), oldSub.c_str());
    return -1;
  }
  _resource* pNew = FindResource(newSub.c_str());
  if (pNew == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TARGET_RESOURCE, 0), newSub.c_str());
    return -1;
  }
  // The number in RESERVE1 starts at its second character, so "A12" gives 12. UpdateJob reads the
  // present combination the same way, so the new sub-resource must have an ability for the job's
  // item under that same number.
  _ability* ab = FindAbility(EDIT_TEXT(job->ITEMCODE).c_str(), newSub.c_str(), atoi(GetAssignResource(job, row)->RESERVE1 + 1));
  if (ab == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_SUB_NOT_PLACEABLE, 0), newSub.c_str());
    return -1;
  }
  // The job's own load has to leave the plan before it is placed again, or it would compete with
  // itself for capacity.
  ef.TakeOff(job);
  const CTimeline* line = FindTimeline(newSub.c_str());
  if (line == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), newSub.c_str());
    return ef.RollBack(-1);
  }
  if (!CalendarFits(*this, *line, job, ab)) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_SUB_CALENDAR, 0), newSub.c_str());
    return ef.RollBack(-1);
  }
  VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");
  _assignresource* a = GetAssignResource(job, row);
  // Only what depends on the resource is replaced: its code, the quantity the ability requests and
  // the constraint quantity. Kind and RESERVE1 stay, so the row keeps its role in the combination.
  VelkCopyText(a->RESCODE, sizeof a->RESCODE, newSub.c_str());
  a->RESQTY = ab->REQUESTQTY;
  VelkCopyText(a->CONSTRAINRESQTY, sizeof a->CONSTRAINRESQTY, EDIT_TEXT(pNew->CONSTRAINRESQTY).c_str());
  CJobWork w;
  if (!KeepTimes(ef, w, job, lot)) {
    WriteLog("Error");
    return ef.RollBack(-1);
  }
  PlaceJobAt(VELK_MODE_EDIT, &w, 1);  // the trial finds the neighbours the placing run changes
  // Must stand between the two runs: the trial has found the neighbours by now, and the placing
  // run has not changed them yet.
  ef.GuardWork(w);
  int r = PlaceJobAt(VELK_MODE_EDIT, &w, 0);
  if (r < 0) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_POSITION_NOT_PLACEABLE, 0));
    return ef.RollBack(-1);
  }
  // A result of 1 means placed without free capacity. The question comes after the placement, so
  // Cancel has to undo it through RollBack.
  if (r == 1 && AfxPromptMessageBox(NULL, LoadMessage(IDS_VELK_EDIT_PILE_UP_QUESTION, 0), LoadMessage(IDS_VELK_EDIT_CONFIRM, 1),
                                    MB_OKCANCEL | MB_TASKMODAL) != IDOK) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_CANCEL, 0));
    return ef.RollBack(-1);
  }
  // Both resources are reported, because the old one loses the load and the new one gains it.
  ef.Changed(oldSub.c_str());
  ef.Changed(newSub.c_str());
  ef.ChangedWork(&w);
  if (ef.Commit(std::set<_lot*>()) != 0) return -1;
  WriteLog("[%s]", code.c_str());
  Beep(0);
  return 0;
}

// Moves all the jobs or none: one job that fails rolls back those placed before it. Each job goes
// through the same steps as in MoveSubJob.
int CVelkPlan::MoveMultiSubJob(const char* pJobs, const char* pszKind, int nCount, const char* pszCur, const char* pszNew) {
  if (pszCur == NULL || pszNew == NULL) return -1;
  if (strcmp(pszCur, pszNew) == 0) return 0;
  if (nCount <= 0 || pJobs == NULL) return -1;
  CEditFrame ef(*this, NULL);
  if (ef.Prepare() != 0) return -1;
  CSubMoveFlag subMove(*this);
  const std::string oldSub = EditText(pszCur, VELK_CHANGED_ENTRY_BYTES), newSub = EditText(pszNew, VELK_CHANGED_ENTRY_BYTES);
  const std::string kind = pszKind != NULL ? std::string(pszKind) : std::string();
  _resource* pNew = FindResource(newSub.c_str());
  if (pNew == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TARGET_RESOURCE, 0), newSub.c_str());
    return -1;
  }
  const CTimeline* line = FindTimeline(newSub.c_str());
  if (line == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), newSub.c_str());
    return -1;
  }
  // All jobs and lots are looked up before the first is taken off, so an unknown code ends the
  // call with nothing to roll back.
  std::vector<_job*> jobs;
  for (int i = 0; i < nCount; i++) {
    // The codes lie in fixed slots of 47 bytes without separators; the third job starts at byte
    // 94.
    std::string c = EditText(pJobs + (size_t)i * 47, 47);
    _job* j = FindJob(c.c_str());
    if (j == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), c.c_str());
      return -1;
    }
    jobs.push_back(j);
  }
  for (_job* j : jobs)
    if (FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER) == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
      return -1;
    }
  // All jobs come off before any is placed, so none is blocked by the old position of another one
  // in the list.
  for (_job* j : jobs) ef.TakeOff(j);
  // The stacking question is asked once for the whole list; an OK also covers later jobs without
  // free capacity.
  bool bAsked = false;
  for (_job* job : jobs) {
    const std::string code = EDIT_TEXT(job->JOBCODE);
    _lot* lot = FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    const int row = SubRow(*this, job, oldSub, kind);
    if (row < 0) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_SUB_ASR_ERROR, 0), code.c_str(), oldSub.c_str());
      return ef.RollBack(-1);
    }
    _assignresource* a = GetAssignResource(job, row);
    _ability* ab = FindAbility(EDIT_TEXT(job->ITEMCODE).c_str(), newSub.c_str(), atoi(a->RESERVE1 + 1));
    if (ab == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_SUBS_NOT_PLACEABLE, 0), newSub.c_str(), EDIT_TEXT(a->RESERVE1).c_str(), code.c_str());
      return ef.RollBack(-1);
    }
    if (!CalendarFits(*this, *line, job, ab)) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_SUBS_CALENDAR, 0), newSub.c_str(), code.c_str());
      return ef.RollBack(-1);
    }
    VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");
    VelkCopyText(a->RESCODE, sizeof a->RESCODE, newSub.c_str());
    a->RESQTY = ab->REQUESTQTY;
    VelkCopyText(a->CONSTRAINRESQTY, sizeof a->CONSTRAINRESQTY, EDIT_TEXT(pNew->CONSTRAINRESQTY).c_str());
    CJobWork w;
    if (!KeepTimes(ef, w, job, lot)) {
      WriteLog("Error");
      return ef.RollBack(-1);
    }
    PlaceJobAt(VELK_MODE_EDIT, &w, 1);  // the trial finds the neighbours the placing run changes
    ef.GuardWork(w);
    int r = PlaceJobAt(VELK_MODE_EDIT, &w, 0);
    if (r < 0) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_NOT_PLACEABLE, 0), code.c_str());
      return ef.RollBack(-1);
    }
    if (r == 1 && !bAsked) {
      bAsked = true;
      if (AfxPromptMessageBox(NULL, LoadMessage(IDS_VELK_EDIT_PILE_UP_QUESTION, 0), LoadMessage(IDS_VELK_EDIT_CONFIRM, 1),
                              MB_OKCANCEL | MB_TASKMODAL) != IDOK) {
        WriteLog(LoadMessage(IDS_VELK_EDIT_CANCEL_JOB, 0), code.c_str());
        return ef.RollBack(-1);
      }
    }
    // Reported inside the loop because the work area ends with this round.
    ef.ChangedWork(&w);
  }
  ef.Changed(oldSub.c_str());
  ef.Changed(newSub.c_str());
  if (ef.Commit(std::set<_lot*>()) != 0) return -1;
  WriteLog("[%s]... [%d]", EDIT_TEXT(jobs[0]->JOBCODE).c_str(), nCount);
  Beep(0);
  return 0;
}
