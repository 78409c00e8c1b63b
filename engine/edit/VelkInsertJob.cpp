// VelkInsertJob.cpp - moving several jobs by one time difference and inserting jobs on a
// resource so that the jobs already there give way (to the right, later, or to the left,
// earlier). All of them place each job with the placement routine of its main resource's
// type, starting from (or ending at) the time the edit asks for.
#include "VelkEditFrame.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <algorithm>
#include <stdlib.h>

namespace {

bool LotOf(CVelkPlan& plan, _job* job, _lot** ppLot) {
  *ppLot = plan.FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (*ppLot != NULL) return true;
  plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  return false;
}

// The movable jobs of a resource from a time on (side 1, in time order) or up to it (side 2,
// latest first) that are not in the list yet.
void CollectMovable(CVelkPlan& plan, const std::string& res, __time64_t t, int nSide, std::vector<_job*>& list,
                    std::set<const _job*>& seen) {
  std::vector<CTimelineEntry*> entries;
  plan.CollectMovableJobs(res.c_str(), t, nSide == 1 ? 'F' : 'B', &seen, entries);
  for (CTimelineEntry* e : entries) {
    _job* j = plan.TimelineJob(e);
    if (j != NULL && seen.insert(j).second) list.push_back(j);
  }
}

// Places the listed jobs in list order; requested[i] is the start (side 1) or end (side 2)
// of job i. 0, or -1 after the roll-back.
int PlaceList(CEditFrame& ef, const std::vector<_job*>& list, const std::vector<__time64_t>& requested,
              const std::string& target, int nSide, std::set<_lot*>& lots) {
  CVelkPlan& plan = ef.plan;
  for (_job* job : list) {
    _lot* lot = NULL;
    if (!LotOf(plan, job, &lot)) return -1;
    lots.insert(lot);
  }
  for (_job* job : list) ef.TakeOff(job);
  for (size_t i = 0; i < list.size(); i++) {
    _job* job = list[i];
    const std::string code = EDIT_TEXT(job->JOBCODE);
    _assignresource* a0 = plan.GetAssignResource(job, 0);
    if (a0 == NULL) {
      plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_ASR_ERROR, 0), code.c_str());
      return ef.RollBack(-1);
    }
    const std::string res = target.empty() ? EDIT_TEXT(a0->RESCODE) : target;
    if (plan.FindResource(res.c_str()) == NULL) {
      plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
      return ef.RollBack(-1);
    }
    _lot* lot = plan.FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    CJobWork own;
    bool bSwitched = false;
    CJobWork* w = ef.AssignOnto(own, job, lot, res, true, &bSwitched);
    if (w == NULL) return ef.RollBack(-1);
    VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");
    lot->LOTTYPE[0] = nSide == 1 ? 'F' : 'B';
    int err = 0;
    bool bTableB = ef.UseTableB(*w);
    int r = ef.PlaceByType(*w, bTableB, requested[i], nSide == 2, &err);
    if (r == -1 && !bTableB) r = ef.PlaceByType(*w, true, requested[i], nSide == 2, &err);
    if (r == -3) {
      CString text;
      text.Format("%s(%d)", code.c_str(), err);
      plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), (LPCSTR)text);
      return ef.RollBack(-1);
    }
    if (r == -1) plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_JOB_NOT_PLACEABLE, 0), code.c_str());
    if (r != 0) return ef.RollBack(-1);
    ef.ChangedWork(w);
  }
  return ef.Commit(lots);
}

void PrepareMany(CEditFrame& ef) {
  CAssignParam& p = *ef.plan.m_pParam;
  ef.Override(p.m_nFwrdAllctJbDlyDdt, 1);
  ef.Override(p.m_nAssgPrdctEnd, 0);
  ef.SerialOff();
}
}  // namespace

int CVelkPlan::InsertJob(const char* pszJob, const char* pszRes, int nUnused, __time64_t tTime, int nSide,
                         char* pChanged) {
  (void)nUnused;
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare() != 0) return -1;
  PrepareMany(ef);
  if (nSide != 2) nSide = 1;
  _job* job = pszJob != NULL ? FindJob(pszJob) : NULL;
  if (job == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), pszJob != NULL ? pszJob : "");
    return -1;
  }
  if (tTime < m_pParam->m_tPeriodStart || tTime > m_pParam->m_tPeriodEnd) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_OUT_OF_PERIOD, 0));
    return -1;
  }
  _assignresource* a0 = GetAssignResource(job, 0);
  std::string target = pszRes != NULL && pszRes[0] != '\0' ? EditText(pszRes, VELK_CHANGED_ENTRY_BYTES)
                       : a0 != NULL                     ? EDIT_TEXT(a0->RESCODE)
                                                        : std::string();
  std::vector<_job*> list{job};
  std::set<const _job*> seen{job};
  CollectMovable(*this, target, tTime, nSide, list, seen);
  std::vector<__time64_t> requested;
  for (_job* j : list) requested.push_back(j == job ? tTime : nSide == 1 ? j->JOBSTART : j->JOBEND);
  // The inserted job is laid from the given time (its old times no longer count).
  std::set<_lot*> lots;
  const std::string code = EDIT_TEXT(job->JOBCODE);
  if (PlaceList(ef, list, requested, target, nSide, lots) != 0) return -1;
  WriteLog("[%s]", code.c_str());
  Beep(0);
  return 0;
}

int CVelkPlan::InsertMultiJob(const char* pJobs, int nCount, int nShift, const char* pszRes, int nSide,
                              char* pChanged) {
  if (nCount <= 0 || pJobs == NULL) return -1;
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare() != 0) return -1;
  PrepareMany(ef);
  ef.Override(m_pParam->m_nScdBwToFwEnb, 0);
  if (nSide != 2) nSide = 1;
  std::vector<_job*> selected;
  for (int i = 0; i < nCount; i++) {
    std::string code = EditText(pJobs + (size_t)i * 47, 47);
    _job* j = FindJob(code.c_str());
    if (j == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), code.c_str());
      return -1;
    }
    // A job off the plan has no times to shift; a shifted time must stay in the period.
    for (__time64_t t : {j->JOBSTART + nShift, j->JOBEND + nShift})
      if (j->JOBSTART == 0 || t < m_pParam->m_tPeriodStart || t > m_pParam->m_tPeriodEnd) {
        WriteLog(LoadMessage(IDS_VELK_EDIT_SHIFT_OUT_OF_PERIOD, 0), code.c_str());
        return -1;
      }
    selected.push_back(j);
  }
  if (nSide == 1)
    std::stable_sort(selected.begin(), selected.end(), [](const _job* a, const _job* b) { return a->JOBSTART < b->JOBSTART; });
  else
    std::stable_sort(selected.begin(), selected.end(), [](const _job* a, const _job* b) { return a->JOBEND > b->JOBEND; });
  const std::string target = pszRes != NULL && pszRes[0] != '\0' ? EditText(pszRes, VELK_CHANGED_ENTRY_BYTES) : "";
  // Insertion points: one on the target, or one per main resource at its first selected job.
  std::vector<std::pair<std::string, _job*> > points;
  std::set<std::string> resSeen;
  for (_job* j : selected) {
    _assignresource* a0 = GetAssignResource(j, 0);
    if (a0 == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_ASR_ERROR, 0), EDIT_TEXT(j->JOBCODE).c_str());
      return -1;
    }
    std::string res = target.empty() ? EDIT_TEXT(a0->RESCODE) : target;
    if (resSeen.insert(res).second) points.push_back(std::make_pair(res, j));
  }
  std::vector<_job*> list(selected);
  std::set<const _job*> seen(selected.begin(), selected.end());
  int nPoint = 0;
  for (auto& pt : points) {
    WriteLog("[%d] %s [%s]", ++nPoint, pt.first.c_str(), EDIT_TEXT(pt.second->JOBCODE).c_str());
    __time64_t t = (nSide == 1 ? pt.second->JOBSTART : pt.second->JOBEND) + nShift;
    CollectMovable(*this, pt.first, t, nSide, list, seen);
  }
  std::vector<__time64_t> requested;
  for (size_t i = 0; i < list.size(); i++) {
    _job* j = list[i];
    if (i < selected.size()) {
      j->JOBSTART += nShift;
      j->JOBEND += nShift;
    }
    requested.push_back(nSide == 1 ? j->JOBSTART : j->JOBEND);
  }
  // The shifted times are the requests; the rows get them back on a failure with the rest.
  std::set<_lot*> lots;
  for (size_t i = 0; i < selected.size(); i++) {
    selected[i]->JOBSTART -= nShift;
    selected[i]->JOBEND -= nShift;
  }
  int r = PlaceList(ef, list, requested, target, nSide, lots);
  if (r != 0) return r;
  WriteLog("[%s]... [%d]     [%d]", EDIT_TEXT(selected[0]->JOBCODE).c_str(), nCount, nShift);
  Beep(0);
  return 0;
}
