// VelkJobIndex.cpp - the job indexes the plan-index build makes: job by code, job by lot and
// process, and the job-group maps (job-code prefix, parent-code prefix, item).
#include "VelkPlan.h"
#include "VelkText.h"
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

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
  // The codes copied next to their rows: the sort then compares within one array instead of
  // reaching into a job row per comparison; the same comparisons give the same order.
  struct CCodeKey {
    char code[sizeof(((_job*)0)->JOBCODE)];
    _job* pJob;
  };
  std::vector<CCodeKey> keys((size_t)n);
  bool bSorted = true;
  for (int i = 0; i < n; i++) {
    memcpy(keys[(size_t)i].code, pRows[i].JOBCODE, sizeof keys[(size_t)i].code);
    keys[(size_t)i].pJob = &pRows[i];
    if (i > 0 && CompareBytes(keys[(size_t)i - 1].code, keys[(size_t)i].code) >= 0) bSorted = false;
  }
  if (!bSorted)
    std::sort(keys.begin(), keys.end(),
              [](const CCodeKey& x, const CCodeKey& y) { return CompareBytes(x.code, y.code) < 0; });
  for (int i = 0; i < n; i++) m_pJobByCode[i].m_pJob = keys[(size_t)i].pJob;
  m_nJobByCodeCount = n;
  return 0;
}

namespace {
// Length of the job-group prefix of a code field (the text before its last separator, 0 when
// it has none before its end): JobCodePrefix's answer without a string made for it.
size_t PrefixLength(const char* p, size_t nSize, char sep) {
  if (sep == '\0') return 0;
  const size_t n = strnlen(p, nSize);
  size_t nLast = 0;
  for (size_t i = 0; i < n; i += (size_t)CString::CharLen(p + i))
    if (p[i] == sep) nLast = i;
  return nLast;
}

// Adds jobs to one group map; jobs of one lot follow each other in the table and share their
// groups, so the map is searched only when the key changes, and the key's buffer is reused.
class CGroupFiller {
public:
  explicit CGroupFiller(CVelkPlan::CJobGroupMap& map) : m_map(map) {}
  void Add(const char* pKey, size_t nKey, _job* pJob) {
    if (m_pLast == NULL || m_key.size() != nKey || memcmp(m_key.data(), pKey, nKey) != 0) {
      m_key.assign(pKey, nKey);
      m_pLast = &m_map[m_key];
    }
    m_pLast->push_back(pJob);
  }

private:
  CVelkPlan::CJobGroupMap& m_map;
  std::string m_key;
  std::vector<_job*>* m_pLast = NULL;
};

// A job's lot-and-process key copied next to it, so the sort compares within one array instead
// of chasing every pointer into the job table.
struct CLotProcKey {
  char lot[sizeof(((_job*)0)->LOTCODE)];
  int nLot, nProcess, nJob;
  _job* pJob;
};

bool KeyLess(const CLotProcKey& a, const CLotProcKey& b) {
  int r = CompareBytes(a.lot, b.lot);
  if (r != 0) return r < 0;
  if (a.nLot != b.nLot) return a.nLot < b.nLot;
  if (a.nProcess != b.nProcess) return a.nProcess < b.nProcess;
  return a.nJob < b.nJob;
}
}  // namespace

int CVelkPlan::BuildJobGroups(int nKeepPrefixMaps) {
  delete[] m_pJobByLotProc;
  int n = Count<_job>();
  _job* pRows = Rows<_job>();
  m_pJobByLotProc = new CJobIndex[n + 2];
  if (nKeepPrefixMaps == 0) {
    m_mapJobPrefix.clear();
    m_mapParentPrefix.clear();
  }
  m_mapItemJobs.clear();
  const char sep = JobSeparatorOf(*this);
  CGroupFiller codes(m_mapJobPrefix), parents(m_mapParentPrefix), items(m_mapItemJobs);
  std::vector<CLotProcKey> keys((size_t)n);
  bool bSorted = true;
  m_nJobByLotProcCount = 0;
  for (int i = 0; i < n; i++) {
    if (Abandoned()) return -1;  // the caller drops what was grouped so far
    _job* p = &pRows[i];
    if (nKeepPrefixMaps == 0) {
      codes.Add(p->JOBCODE, PrefixLength(p->JOBCODE, sizeof p->JOBCODE, sep), p);
      if (p->PARENTJOBCODE[0] != '\0')
        parents.Add(p->PARENTJOBCODE, PrefixLength(p->PARENTJOBCODE, sizeof p->PARENTJOBCODE, sep), p);
    }
    items.Add(p->ITEMCODE, strnlen(p->ITEMCODE, sizeof p->ITEMCODE), p);
    CLotProcKey& k = keys[(size_t)i];
    memcpy(k.lot, p->LOTCODE, sizeof k.lot);
    k.nLot = p->LOTNUMBER;
    k.nProcess = p->PROCESSORDER;
    k.nJob = p->JOBNUMBER;
    k.pJob = p;
    if (i > 0 && !KeyLess(keys[(size_t)i - 1], k)) bSorted = false;
  }
  // The same comparisons give std::sort the same permutation as sorting the pointers did; a
  // table already in strict key order has only that one.
  if (!bSorted) std::sort(keys.begin(), keys.end(), KeyLess);
  for (int i = 0; i < n; i++) m_pJobByLotProc[i].m_pJob = keys[(size_t)i].pJob;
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
