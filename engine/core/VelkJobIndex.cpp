// VelkJobIndex.cpp - the job indexes the plan-index build makes: job by code, job by lot and
// process, and the job-group maps (job-code prefix, parent-code prefix, item).
#include "VelkPlan.h"
#include "VelkText.h"
#include <algorithm>

namespace {
int CompareBytes(const char* a, const char* b) { return strcmp(a, b); }

bool LotProcLess(const CJobIndex& x, const CJobIndex& y) {
  const _job* a = x.m_pJob;
  const _job* b = y.m_pJob;
  int r = CompareBytes(a->LOTCODE, b->LOTCODE);
  if (r != 0) return r < 0;
  if (a->LOTNUMBER != b->LOTNUMBER) return a->LOTNUMBER < b->LOTNUMBER;
  if (a->PROCESSORDER != b->PROCESSORDER) return a->PROCESSORDER < b->PROCESSORDER;
  return a->JOBNUMBER < b->JOBNUMBER;
}

char JobSeparatorOf(const CVelkPlan& plan) {
  if (plan.m_pParam != NULL) return plan.m_pParam->m_cJobSep;
  CParam param(plan.Rows<_scheduleparam>(), plan.Count<_scheduleparam>());
  CString sep;
  if (param.GetString("KP_JOBSEPSTR", sep) != 0) return ':';
  return sep.IsEmpty() ? '\0' : sep[0];
}
}  // namespace

CString CVelkPlan::JobCodePrefix(const char* pszCode) const {
  char sep = JobSeparatorOf(*this);
  int n = sep ? VelkLastSeparator(pszCode, sep) : -1;
  return n > 0 ? CString(pszCode, n) : CString();
}

int CVelkPlan::SortJobsByCode() {
  delete[] m_pJobByCode;
  int n = Count<_job>();
  _job* pRows = Rows<_job>();
  m_pJobByCode = new CJobIndex[n + 2];
  for (int i = 0; i < n; i++) m_pJobByCode[i].m_pJob = &pRows[i];
  std::sort(m_pJobByCode, m_pJobByCode + n,
            [](const CJobIndex& x, const CJobIndex& y) { return CompareBytes(x.m_pJob->JOBCODE, y.m_pJob->JOBCODE) < 0; });
  m_nJobByCodeCount = n;
  return 0;
}

int CVelkPlan::BuildJobGroups(int nKeepPrefixMaps) {
  delete[] m_pJobByLotProc;
  int n = Count<_job>();
  _job* pRows = Rows<_job>();
  m_pJobByLotProc = new CJobIndex[n + 2];
  for (int i = 0; i < n; i++) m_pJobByLotProc[i].m_pJob = &pRows[i];
  if (nKeepPrefixMaps == 0) {
    m_mapJobPrefix.clear();
    m_mapParentPrefix.clear();
  }
  m_mapItemJobs.clear();
  for (int i = 0; i < n; i++) {
    _job* p = &pRows[i];
    if (nKeepPrefixMaps == 0) {
      m_mapJobPrefix[std::string(JobCodePrefix(p->JOBCODE))].push_back(p);
      if (p->PARENTJOBCODE[0] != '\0') m_mapParentPrefix[std::string(JobCodePrefix(p->PARENTJOBCODE))].push_back(p);
    }
    m_mapItemJobs[std::string(p->ITEMCODE, strnlen(p->ITEMCODE, sizeof p->ITEMCODE))].push_back(p);
  }
  std::sort(m_pJobByLotProc, m_pJobByLotProc + n, LotProcLess);
  m_nJobByLotProcCount = n;
  return 0;
}

_job* CVelkPlan::FindJob(const char* pszJob) const {
  if (m_pJobByCode == NULL || pszJob == NULL) return NULL;
  int lo = 0, hi = m_nJobByCodeCount - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = CompareBytes(m_pJobByCode[mid].m_pJob->JOBCODE, pszJob);
    if (r == 0) return m_pJobByCode[mid].m_pJob;
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

CJobIndex* CVelkPlan::FindLotJobEntry(const char* pszLot, int nLotNo, int nProcessOrder, int nJobNo) const {
  if (m_pJobByLotProc == NULL || pszLot == NULL) return NULL;
  _job key = {};
  VelkCopyText(key.LOTCODE, sizeof key.LOTCODE, pszLot);
  key.LOTNUMBER = nLotNo;
  key.PROCESSORDER = nProcessOrder;
  key.JOBNUMBER = nJobNo;
  CJobIndex k;
  k.m_pJob = &key;
  CJobIndex* p = std::lower_bound(m_pJobByLotProc, m_pJobByLotProc + m_nJobByLotProcCount, k, LotProcLess);
  if (p == m_pJobByLotProc + m_nJobByLotProcCount || LotProcLess(k, *p)) return NULL;
  return p;
}
