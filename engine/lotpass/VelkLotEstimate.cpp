// VelkLotEstimate.cpp - estimates over a lot's job chains for the lot keys: the finish of a
// lot from its unplaced and fixed jobs, the latest start downstream of a job, the earliest
// start upstream of it, and the remaining manufacturing time before or after it.
#include "VelkLotJobs.h"
#include "VelkLotIndex.h"
#include <algorithm>
#include <set>
#include <stdlib.h>

namespace {
const long long kNoCandidate = 2147483647;

// A walk along related jobs ends on corrupt data (a circle of codes) after this many steps.
int StepLimit(const CVelkPlan& plan) { return plan.Count<_job>() + 2; }

// The parent a chain walk goes on with: the first parent job, or the last parent that is
// time-fixed with the given time above 0; null when the job has no parent group.
_job* NextParent(const CVelkPlan& plan, const _job* p, bool bByEnd) {
  std::vector<_job*> parents;
  if (!VelkParentJobs(plan, p, parents)) return NULL;
  _job* next = parents[0];
  for (_job* q : parents)
    if (VelkJobTimeFixed(q) && (bByEnd ? q->JOBEND : q->JOBSTART) > 0) next = q;
  return next;
}

// The jobs without feeding jobs reached from the job by following feeding jobs; each once.
std::vector<_job*> UpstreamLeaves(const CVelkPlan& plan, _job* pJob) {
  std::vector<_job*> leaves, stack(1, pJob), children;
  std::set<const _job*> seen;
  seen.insert(pJob);
  while (!stack.empty()) {
    _job* p = stack.back();
    stack.pop_back();
    if (!VelkChildJobs(plan, p, children)) {
      leaves.push_back(p);
      continue;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (seen.insert(*it).second) stack.push_back(*it);
  }
  return leaves;
}

__time64_t EarliestLotStart(const CVelkPlan& plan, const _lot& lot) {
  __time64_t t = plan.m_pParam ? plan.m_pParam->m_tPeriodStart : 0;
  return std::max(t, lot.SST);
}
}  // namespace

// ---- finish estimate -----------------------------------------------------------------------
namespace {
struct CChain {
  long long base = 0, d = 0, l = 0;
};

// One unplaced job of a chain: the best candidate's duration and lag (smallest total).
void StepUnplaced(CVelkPlan& plan, _job* p, CChain& c, CVelkCandidates& cand) {
  long long w = p->CHILDJOBCODE[0] != '\0' ? (long long)p->OVERLAPTIME * (plan.m_pParam ? plan.m_pParam->m_nWaitTimeUnit : 1) : 0;
  long long best = kNoCandidate, bestLag = c.l, d = c.d;
  for (int i = 0, n = cand.List(plan, p); i < n; i++) {
    long long m = cand.Time(plan, p, i, true);
    if (m < 0) continue;
    long long total, lag;
    if (p->OVERLAPMETHOD[0] == 'S') {
      total = m + c.l + w;
      lag = c.l + w;
    } else if (p->OVERLAPMETHOD[0] != '\0' && p->OVERLAPMETHOD[1] == 'S') {
      total = m + w + d;
      lag = w + d;
    } else {
      if (d == 0) d = m;
      total = d + w;
      lag = w - m + d;
    }
    if (total < best) {
      best = total;
      bestLag = lag;
    }
  }
  c.d = best;
  c.l = bestLag;
}

// A started, time-fixed job: the rest of its quantity on its assigned resource.
bool StepStarted(CVelkPlan& plan, _job* p, const _result& r, CChain& c) {
  c.base = std::max<long long>(c.base, r.RESULTSTART);
  _assignresource* ar = plan.GetAssignResource(p, 0);
  if (ar == NULL) return false;
  CString res = VELK_LOT_FIELD(*ar, RESCODE);
  int nCombi = atoi(VELK_LOT_FIELD(*ar, RESERVE1).Mid(1));
  _ability* a = plan.FindAbility(VELK_LOT_FIELD(*p, ITEMCODE), res, nCombi);
  if (a == NULL) return false;
  _resource* pRes = plan.FindResource(res);
  long long m = plan.CalcJobTime(p, res, a, (pRes && pRes->RESTYPE[0] == 'F') ? 'F' : '\0');
  if (m < 0) return false;
  double rest = p->QTY - r.RESULTQTY;
  c.d = (rest > 0.0 && p->QTY > 0.0) ? (long long)(rest * (double)m / p->QTY) : 0;
  c.l = 0;
  return true;
}

// Walks from a leaf job towards the lot's final job; false when the estimate fails.
bool ChainFinish(CVelkPlan& plan, const _lot& lot, int nLeaf, int nLotStart, __time64_t* pFinish) {
  CJobIndex* idx = plan.m_pJobByLotProc;
  CChain c;
  CVelkCandidates cand;
  for (int i = nLeaf;;) {
    _job* p = idx[i].m_pJob;
    _result* r = plan.FindResult(VELK_LOT_FIELD(*p, JOBCODE));
    char s = r ? r->STATUS[0] : 0;
    if (VelkJobTimeFixed(p) && r == NULL) {
      c.base = std::max<long long>(c.base, p->JOBEND);
      c.d = c.l = 0;
    } else if (VelkJobTimeFixed(p) && s == 'E') {
      c.base = std::max<long long>(c.base, r->RESULTEND);
      c.d = c.l = 0;
    } else if (VelkJobTimeFixed(p) && s == 'C') {
      if (!StepStarted(plan, p, *r, c)) return false;
    } else {
      StepUnplaced(plan, p, c, cand);
    }
    if (p->PARENTJOBCODE[0] == '\0') break;
    // The parent stands at a lower process order: search backwards within the lot.
    int k = i - 1;
    while (k >= nLotStart && VELK_LOT_CMP(idx[k].m_pJob->JOBCODE, p->PARENTJOBCODE) != 0) k--;
    if (k < nLotStart) break;
    i = k;
  }
  *pFinish = std::max<long long>(c.base, EarliestLotStart(plan, lot)) + c.d;
  return true;
}
}  // namespace

int CVelkPlan::EstimateLotFinish(const _lot* pLot, __time64_t* pFinish) {
  if (pFinish) *pFinish = 0;
  if (pLot == NULL) return 0;
  CString code = VELK_LOT_FIELD(*pLot, LOTCODE);
  CJobIndex* e = FindLotJobEntry(code, pLot->LOTNUMBER, 1, 0);
  if (e == NULL) e = FindLotJobEntry(code, pLot->LOTNUMBER, 1, 1);
  if (e == NULL) {
    WriteLog("SYSTEM ERROR(3010)[%s][%d]", (LPCSTR)code, pLot->LOTNUMBER);
    return 0;
  }
  int nStart = (int)(e - m_pJobByLotProc);
  int nLotStart = nStart;
  while (nLotStart > 0 && VelkJobInLot(m_pJobByLotProc[nLotStart - 1].m_pJob, code, pLot->LOTNUMBER)) nLotStart--;
  __time64_t latest = 0;
  for (int i = nStart; i < m_nJobByLotProcCount && VelkJobInLot(m_pJobByLotProc[i].m_pJob, code, pLot->LOTNUMBER); i++) {
    if (m_pJobByLotProc[i].m_pJob->CHILDJOBCODE[0] != '\0') continue;
    __time64_t t = 0;
    if (ChainFinish(*this, *pLot, i, nLotStart, &t)) latest = std::max(latest, t);
  }
  if (pFinish) *pFinish = latest;
  return 0;
}

// ---- starts downstream and upstream --------------------------------------------------------
int CVelkPlan::GetLatestStartDownstream(const CLotIndex* pEntry, __time64_t* pTime, _job* pJob) {
  if (pTime == NULL || pJob == NULL || pEntry == NULL || pEntry->m_pLot == NULL) return -1;
  long long a = 0;
  _job* p = pJob;
  for (int n = StepLimit(*this); n > 0; n--) {
    if (VelkJobTimeFixed(p)) {
      *pTime = p->JOBSTART - a;
      return 0;
    }
    if (p != pJob) a += GetMaxCandidateTime(p);
    if (p->PARENTJOBCODE[0] == '\0') break;
    _job* next = NextParent(*this, p, false);
    if (next == NULL) break;
    p = next;
  }
  *pTime = pEntry->m_pLot->EST - a;
  return 0;
}

int CVelkPlan::GetEarliestStartUpstream(const CLotIndex* pEntry, __time64_t* pTime, _job* pJob) {
  if (pTime == NULL || pJob == NULL || pEntry == NULL || pEntry->m_pLot == NULL) return -1;
  __time64_t start = EarliestLotStart(*this, *pEntry->m_pLot);
  long long result = 0;
  for (_job* leaf : UpstreamLeaves(*this, pJob)) {
    long long acc = start;
    _job* s = leaf;
    for (int n = StepLimit(*this); n > 0 && s != NULL; n--) {
      if (s != pJob) acc = VelkJobTimeFixed(s) ? std::max<long long>(acc, s->JOBEND) : acc + GetMaxCandidateTime(s);
      if (s == pJob || s->PARENTJOBCODE[0] == '\0') {
        result = std::max(result, acc);
        break;
      }
      s = NextParent(*this, s, true);
    }
  }
  *pTime = result;
  return 0;
}

// ---- remaining time ------------------------------------------------------------------------
long long CVelkPlan::GetRemainingTime(_job* pJob, char cDirection, int nInclusion, int nResetAtFixed) {
  if (pJob == NULL) return 0;
  if (cDirection == 'F') {
    long long sum = 0;
    _job* p = pJob;
    for (int n = StepLimit(*this); n > 0 && p != NULL; n--) {
      if (nResetAtFixed == 1 && VelkJobTimeFixed(p))
        sum = 0;
      else
        sum += GetMaxCandidateTime(p);
      if (p->PARENTJOBCODE[0] == '\0') break;
      p = FindJob(VELK_LOT_FIELD(*p, PARENTJOBCODE));
    }
    return sum;
  }
  // The longest path from a leaf upstream of the job up to the job.
  long long longest = 0;
  for (_job* leaf : UpstreamLeaves(*this, pJob)) {
    long long sum = 0;
    _job* s = leaf;
    for (int n = StepLimit(*this); n > 0 && s != NULL; n--) {
      bool bCounted = nInclusion == 0 || (nInclusion == 1 && s != pJob);
      if (nResetAtFixed == 1 && VelkJobTimeFixed(s))
        sum = 0;
      else if (bCounted)
        sum += GetMaxCandidateTime(s);
      if (s == pJob) {
        longest = std::max(longest, sum);
        break;
      }
      if (s->PARENTJOBCODE[0] == '\0') break;  // never reached the job: not counted
      s = FindJob(VELK_LOT_FIELD(*s, PARENTJOBCODE));
    }
  }
  return longest;
}
