// VelkPassSteps.cpp - steps shared by the assignment passes (VelkPassSteps.h).
#include "VelkPassSteps.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"

namespace {
#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

void VelkLogPassStart(CVelkPlan& plan) {
  const CAssignParam& params = *plan.m_pParam;
  CString yes = plan.LoadMessage(IDS_VELK_YES, 1), no = plan.LoadMessage(IDS_VELK_NO, 2);
  plan.WriteLog(plan.LoadMessage(IDS_VELK_PASS_START, 0), (LPCSTR)TimeText(params.m_tPeriodStart),
                (LPCSTR)TimeText(params.m_tPeriodEnd), plan.Count<_job>(),
                (LPCSTR)(params.m_nStockCalEnb == 1 ? yes : no), (LPCSTR)(params.m_nStockMtrCndEnb == 1 ? yes : no),
                (LPCSTR)(params.m_nStockCndEnb == 1 ? yes : no));
}

void VelkResetJob(CVelkPlan& plan, _job* j) {
  VelkCopyText(j->ASSIGNFLAG, sizeof j->ASSIGNFLAG, "0");
  char f = j->FIXEDFLAG[0];
  if (CVelkPlan::IsTimeAndResourceFixed(f)) {
    plan.PlaceFixedJobs(j, plan.m_pParam->m_nStockCalEnb);
  } else if (!CVelkPlan::IsTimeFixed(f)) {
    j->JOBSTART = j->JOBEND = j->INTSTART = j->INTEND = j->INTBSTART = j->INTBEND = 0;
    j->PRODUCTTIME = 0;
  }
}

void VelkResetAllJobs(CVelkPlan& plan) {
  _job* rows = plan.Rows<_job>();
  for (int i = 0, n = plan.Count<_job>(); i < n; i++) VelkResetJob(plan, &rows[i]);
}

void VelkReportCutDown(CVelkPlan& plan, const CJobWork& w) {
  const _job* j = w.m_pJob;
  if (j == NULL) return;
  // The day is formatted only for a line written: this runs for every job placed.
  auto day = [j] { return CTime(j->JOBSTART).Format("%m/%d"); };
  if (w.m_nFullTime != 0 && w.m_nFullTime != w.m_nProductTime)
    plan.WriteLog("[%s] on [%s] was reduced by [%d] minutes.", FIELD(j->JOBCODE).c_str(), (LPCSTR)day(),
                  (w.m_nFullTime - w.m_nProductTime) / 60);
  else if (w.m_dFullAmount != 0 && w.m_dFullAmount != w.m_dAmount)
    plan.WriteLog("[%s] on [%s] was reduced by [%.2f] %%.", FIELD(j->JOBCODE).c_str(), (LPCSTR)day(),
                  (w.m_dFullAmount - w.m_dAmount) * 100 / w.m_dFullAmount);
}

void VelkRemapResume(CVelkPlan& plan, CVelkPlan::CResumeMap& resume, int nFirst, int nLast) {
  if (resume.empty()) return;
  _job* rows = plan.Rows<_job>();
  CVelkPlan::CResumeMap moved;
  for (auto& kv : resume) {
    long p = (long)(kv.first - rows);
    moved[p >= nFirst && p <= nLast ? rows + (nFirst + nLast - p) : kv.first] = kv.second;
  }
  resume.swap(moved);
}

namespace {
// Room for n rows in a plan table before anything is written: a growth the host refuses
// leaves the table as it was and is logged.
bool ReserveRows(CVelkPlan& plan, const char* pszTable, _velkslot* s, size_t n) {
  if (s == NULL || n > 0x7FFFFFFF) return false;
  if ((int)n <= s->nCapacity) return true;
  if (plan.RequestTableGrowth(pszTable, (int)n) == 0 && s->pRecords != NULL && s->nCapacity >= (int)n) return true;
  plan.WriteLog("%s could not be enlarged.[%d][%d]", pszTable, (int)n, s->nCapacity);
  return false;
}
}  // namespace

bool VelkReserveWriteBack(CVelkPlan& plan) {
  size_t nResPlans = 0, nItemPlans = 0;
  for (auto& kv : plan.m_mapTimeline) nResPlans += kv.second->size();
  for (auto& kv : plan.m_mapItemPlan) nItemPlans += kv.second->size();
  return ReserveRows(plan, "RESOURCEPLAN", plan.Slot<_resourceplan>(), nResPlans) &&
         ReserveRows(plan, "ITEMPLAN", plan.Slot<_itemplan>(), nItemPlans) &&
         ReserveRows(plan, "ASSIGNRESOURCE", plan.Slot<_assignresource>(), (size_t)plan.m_assignRes.GetTotal());
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
