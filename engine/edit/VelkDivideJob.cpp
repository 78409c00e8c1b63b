// VelkDivideJob.cpp - the division and undivision edits of the Gantt charts: the job (or the
// parts of a divided job) is taken off the plan, Divjob rewrites JOB and ASSIGNRESOURCE, and
// the resulting jobs are placed again from the old start without capacity checks.
// A refusal or failure answers -1 with every host table as before the call.
#include "VelkDivjob.h"
#include "VelkEditFrame.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <math.h>
#include <stdlib.h>

namespace {
// The host JOB and ASSIGNRESOURCE tables as they were before Divjob rewrote them; put back
// (and the engine's indexes over them rebuilt) when the edit fails afterwards.
struct CDivTables {
  CVelkPlan& plan;
  std::vector<_job> jobs;
  std::vector<_assignresource> rows;
  explicit CDivTables(CVelkPlan& p) : plan(p) {
    jobs.assign(p.Rows<_job>(), p.Rows<_job>() + p.Count<_job>());
    rows.assign(p.Rows<_assignresource>(), p.Rows<_assignresource>() + p.Count<_assignresource>());
  }
  template <class T> void PutBack(const std::vector<T>& v) {
    _velkslot* s = plan.Slot<T>();
    if (s == NULL || s->pRecords == NULL || s->nCapacity < (int)v.size()) return;
    if (!v.empty()) memcpy(s->pRecords, v.data(), v.size() * sizeof(T));
    s->nCount = (int)v.size();
  }
  int Fail(CEditFrame& ef) {
    PutBack(jobs);
    PutBack(rows);
    ef.RollBack(-1, false);
    Reindex(plan);
    return -1;
  }
  static void Reindex(CVelkPlan& plan) {
    plan.FreePlanIndexes();
    plan.BuildPlanIndexes();
    plan.RelinkTimelines();
  }
};

// The job of the lot and process with the job number, or null.
_job* LotJob(CVelkPlan& plan, const _job& like, int nJobNo) {
  CJobIndex* e = plan.FindLotJobEntry(EDIT_TEXT(like.LOTCODE).c_str(), like.LOTNUMBER, like.PROCESSORDER, nJobNo);
  return e != NULL ? e->m_pJob : NULL;
}

// Places one job from tStart as a placing run without capacity checks; its resources go to
// the frame. A job still marked assigned is left as it is unless bAlways (the merged job of an
// undivision, whose parts were all taken off). 0 placed, -1 not.
int PlaceFrom(CEditFrame& ef, _job* job, __time64_t tStart, bool bAlways) {
  CVelkPlan& plan = ef.plan;
  if (job->ASSIGNFLAG[0] == '1' && !bAlways) return 0;
  VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");
  _lot* lot = plan.FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  CJobWork w;
  if (lot == NULL || !ef.OwnWork(w, job, lot) || w.m_pAbility == NULL) return -1;
  const CTimeline* line = plan.FindTimeline(EDIT_TEXT(w.m_assign[0].RESCODE).c_str());
  if (line == NULL || line->empty()) return -1;
  const std::string code = EDIT_TEXT(job->JOBCODE);
  for (_assignresource& a : w.m_assign) VelkCopyText(a.JOBCODE, sizeof a.JOBCODE, code.c_str());
  if (LayIntervals(plan, w, *line, tStart, 0, true, w.m_pResource->RESTYPE[0] == 'F') < 2) return -1;
  plan.PlaceJobAt(VELK_MODE_EDIT, &w, 1);  // the trial finds the neighbours the placing run changes
  ef.GuardWork(w);
  const int r = plan.PlaceJobAt(VELK_MODE_EDIT, &w, 0);
  if (r < 0) return -1;
  ef.ChangedWork(&w);
  plan.RefreshLotTimes(lot);
  return 0;
}

// The checks before anything changes: job, lot, main row, resource and time line. Logged.
_job* CheckedJob(CVelkPlan& plan, const char* pszJob) {
  _job* job = pszJob != NULL ? plan.FindJob(pszJob) : NULL;
  if (job == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), pszJob != NULL ? pszJob : "");
    return NULL;
  }
  if (plan.FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER) == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    return NULL;
  }
  _assignresource* a0 = plan.GetAssignResource(job, 0);
  if (a0 == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_ASR_ERROR, 0), EDIT_TEXT(job->JOBCODE).c_str());
    return NULL;
  }
  const std::string res = EDIT_TEXT(a0->RESCODE);
  if (plan.FindResource(res.c_str()) == NULL || plan.FindTimeline(res.c_str()) == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), res.c_str());
    return NULL;
  }
  return job;
}

// The parts go back on the plan from the old start only when that start lies in the planning
// period (a job that was never placed has none); otherwise they stay unassigned.
bool Placeable(CVelkPlan& plan, const _job& old) {
  const CAssignParam& p = *plan.m_pParam;
  return old.JOBSTART >= p.m_tPeriodStart && old.JOBSTART <= p.m_tPeriodEnd;
}

// The commit of a division edit; the last placement answer decides the beep.
int Finish(CEditFrame& ef, CDivTables& saved, int nLastPlacement) {
  if (ef.Commit(std::set<_lot*>()) != 0) return saved.Fail(ef);
  ef.plan.Beep(nLastPlacement < 0 ? MB_ICONEXCLAMATION : 0);
  return 0;
}
}  // namespace

int CVelkPlan::DivideJob(const char* pszJob, const double* pQtys, int nCount, char* pChanged) {
  WriteLog("[%s]", pszJob != NULL ? pszJob : "");
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare(true, true, true) != 0) return -1;
  _job* job = CheckedJob(*this, pszJob);
  bool bQtys = nCount >= 2 && pQtys != NULL;
  for (int i = 0; bQtys && i < nCount; i++) bQtys = isfinite(pQtys[i]) && pQtys[i] > 0;
  if (job == NULL || !bQtys) {
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  const _job old = *job;
  const std::string code = EDIT_TEXT(job->JOBCODE);
  CDivTables saved(*this);
  ef.TakeOff(job);
  {
    Divjob div(*this);
    if (div.Divide(code.c_str(), pQtys, nCount) != 0) {
      Beep(MB_ICONEXCLAMATION);
      return saved.Fail(ef);
    }
  }
  CDivTables::Reindex(*this);
  int r = 0;
  for (int jn = 1; r >= 0 && Placeable(*this, old); jn++) {
    _job* part = LotJob(*this, old, jn);
    if (part == NULL) break;
    r = PlaceFrom(ef, part, old.JOBSTART, false);
  }
  return Finish(ef, saved, r);
}

int CVelkPlan::UnDivideJob(const char* pszJob, char* pChanged) {
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare(true, true, true) != 0) return -1;
  _job* job = CheckedJob(*this, pszJob);
  if (job == NULL) {
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  const _job old = *job;
  const std::string code = EDIT_TEXT(job->JOBCODE);
  CDivTables saved(*this);
  for (int jn = old.JOBNUMBER;; jn++) {
    _job* part = LotJob(*this, old, jn);
    if (part == NULL) break;
    ef.TakeOff(part);
  }
  {
    Divjob div(*this);
    if (div.UnDivide(code.c_str()) != 0) {
      Beep(MB_ICONEXCLAMATION);
      return saved.Fail(ef);
    }
  }
  CDivTables::Reindex(*this);
  _job* merged = LotJob(*this, old, old.JOBNUMBER == 1 ? 0 : old.JOBNUMBER);
  if (merged == NULL) return saved.Fail(ef);
  if (!Placeable(*this, old)) VelkCopyText(merged->ASSIGNFLAG, sizeof merged->ASSIGNFLAG, "0");
  const int r = Placeable(*this, old) ? PlaceFrom(ef, merged, old.JOBSTART, true) : 0;
  return Finish(ef, saved, r);
}
