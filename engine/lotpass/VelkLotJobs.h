// VelkLotJobs.h - helpers the lot ordering shares between its files: the jobs of a lot in
// JOB table order, the feeding and consuming jobs of a job, the extreme times among them,
// and a reusable list of capability candidates.
#pragma once

#include <vector>
#include "VelkPlan.h"
#include "VelkText.h"

// Byte comparison of a fixed field with the same field of another record: -1, 0 or 1, a text
// before any longer text it begins (VelkFieldCompare, eight bytes at a time).
inline int VelkLotFieldCmp(const char* a, int na, const char* b, int nb) { return VelkFieldCompare(a, (size_t)na, b, (size_t)nb); }
#define VELK_LOT_CMP(x, y) VelkLotFieldCmp((x), (int)sizeof(x), (y), (int)sizeof(y))
#define VELK_LOT_TEXT_CMP(x, t) VelkLotFieldCmp((x), (int)sizeof(x), (t), (int)strlen(t) + 1)
inline CString VelkLotField(const char* p, int n) { return CString(p, VelkFieldLength(p, n)); }
#define VELK_LOT_FIELD(rec, f) VelkLotField((rec).f, (int)sizeof((rec).f))

inline bool VelkJobInLot(const _job* p, const char* pszLot, int nLotNo) {
  return p->LOTNUMBER == nLotNo && VELK_LOT_TEXT_CMP(p->LOTCODE, pszLot) == 0;
}

// The jobs of a lot: from its first job (position 0 of the job-by-lot index) on, while the
// JOB rows belong to the lot.
class CVelkLotJobs {
public:
  CVelkLotJobs(const CVelkPlan& plan, const char* pszLot, int nLotNo);
  CVelkLotJobs(const CVelkPlan& plan, _job* pFirst, const char* pszLot, int nLotNo);
  _job* First() const { return m_pFirst; }
  // Next job of the lot after p, or null.
  _job* Next(const _job* p) const;

private:
  _job* m_pFirst;
  _job* m_pEnd;
  CString m_strLot;
  int m_nLotNo;
};

// First job of a lot in JOB table order; null when the lot has none.
_job* VelkFindLotFirstJob(const CVelkPlan& plan, const char* pszLot, int nLotNo);

// Feeding (child) and consuming (parent) jobs of a job: false when the job has no such
// group; the group keeps JOB table order.
bool VelkChildJobs(const CVelkPlan& plan, const _job* pJob, std::vector<_job*>& jobs);
bool VelkParentJobs(const CVelkPlan& plan, const _job* pJob, std::vector<_job*>& jobs);

// Extreme times among the related jobs: 0 with the time, -1 when no related job counts,
// -2 when there is no group or an unplaced related job holds it up.
int VelkLatestChildStart(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime);
int VelkLatestChildEnd(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime);
int VelkEarliestParentStart(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime);
int VelkLatestParentEnd(const CVelkPlan& plan, const _job* pJob, __time64_t* pTime);

// Capability candidates of one job (at most 4096), listed without a next-resource map.
class CVelkCandidates {
public:
  enum { LIMIT = 4096 };
  CVelkCandidates() : m_pRes(new _resource*[LIMIT]), m_pAbi(new _ability*[LIMIT]), m_nCount(0) {}
  ~CVelkCandidates() {
    delete[] m_pRes;
    delete[] m_pAbi;
  }
  int List(CVelkPlan& plan, _job* pJob) {
    m_nCount = plan.ListAbilities(pJob, m_pRes, m_pAbi, LIMIT, NULL, 0, NULL);
    if (m_nCount < 0) m_nCount = 0;
    return m_nCount;
  }
  // Manufacturing time of the job on candidate i; with bType the resource's type decides
  // the computation; -1 when the capability is unusable.
  int Time(CVelkPlan& plan, _job* pJob, int i, bool bType) const;
  _resource* Resource(int i) const { return m_pRes[i]; }
  int Count() const { return m_nCount; }

private:
  CVelkCandidates(const CVelkCandidates&) = delete;
  CVelkCandidates& operator=(const CVelkCandidates&) = delete;
  _resource** m_pRes;
  _ability** m_pAbi;
  int m_nCount;
};
