// VelkWaitCheck.cpp - a proposed placement held against the job's wait windows and the
// planning limits, and a finished placement that broke its windows: the relations it broke are
// marked so that the pass places their jobs again, and the job's retry counter says how often
// that happened in a row. A wait that can never hold would otherwise send the pass round for
// ever; past nine broken placements the job is given up and left unassigned.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include <vector>

namespace {
enum { RETRY_CHAR = 15, MAX_WAIT_RETRIES = 9 };


// Does the relation bind the job's end? The job is the later one of a relation to an earlier
// job (its later side says), the earlier one of a relation to a later job.
bool BindsEnd(const WaitLink& l, bool bToEarlier) { return bToEarlier ? l.bSecondEnd == 1 : l.bFirstEnd == 1; }

// Outside the relation's window; an upper bound of 0 is a window never built (W5).
bool Outside(const WaitLink& l, __time64_t t) { return t < l.tLower || (l.tUpper != 0 && t > l.tUpper); }

bool OutsideWindow(const CWaitWindow& w, __time64_t t) { return w.bSet && (t < w.tLower || t > w.tUpper); }

// The checks of a proposed placement keep a lot to the relations of the other direction:
// a backward lot to the jobs that feed it, a forward lot to the jobs it feeds.
struct CheckedLists {
  const std::vector<WaitLink>* jobs;
  const std::vector<WaitLink>* lots;
  bool bToEarlier;
};
CheckedLists ListsToCheck(const CWaitTime& wt, bool bForwardLot) {
  if (bForwardLot) return {&wt.m_backward, &wt.m_backwardLot, false};
  return {&wt.m_forward, &wt.m_forwardLot, true};
}

bool SameLot(const _job* a, const _job* b) {
  return a->LOTNUMBER == b->LOTNUMBER && WAIT_FIELD(a->LOTCODE) == WAIT_FIELD(b->LOTCODE);
}

int RetryCount(const _job* pJob) {
  char c = pJob->RESERVE1[RETRY_CHAR];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}
}  // namespace

int CVelkPlan::RaiseToWaitWindows(__time64_t* pStart, __time64_t* pEnd) {
  CheckedLists lists = ListsToCheck(m_waitTime, IsForwardLot(m_waitTime.m_pLot));
  for (const std::vector<WaitLink>* links : {lists.jobs, lists.lots})
    for (const WaitLink& l : *links) {
      if (!WaitLinkInForce(l)) continue;
      __time64_t* p = BindsEnd(l, lists.bToEarlier) ? pEnd : pStart;
      if (p != NULL && l.tLower > *p) *p = l.tLower;
    }
  return 0;
}

int CVelkPlan::CheckWaitWindows(__time64_t tStart, __time64_t tEnd) {
  if (m_nRunMode == VELK_MODE_INFINITE) return 0;
  CheckedLists lists = ListsToCheck(m_waitTime, IsForwardLot(m_waitTime.m_pLot));
  for (const std::vector<WaitLink>* links : {lists.jobs, lists.lots})
    for (const WaitLink& l : *links) {
      if (!WaitLinkInForce(l)) continue;
      bool bEnd = BindsEnd(l, lists.bToEarlier);
      if (bEnd && tEnd == 0) continue;  // only the start was proposed
      if (Outside(l, bEnd ? tEnd : tStart)) return -1;
    }
  return 0;
}

int CVelkPlan::CheckPlanningLimits(__time64_t tStart, __time64_t tEnd) {
  const _lot* pLot = m_waitTime.m_pLot;
  if (m_pParam == NULL || pLot == NULL) return 0;
  bool bInfinite = m_nRunMode == VELK_MODE_INFINITE;
  if (!IsForwardLot(pLot)) {
    if (tStart < m_pParam->m_tPeriodStart) return -2;
    if (!bInfinite && !m_waitTime.m_bSubJobMove && tStart < pLot->SST) return -2;
    if (m_tMaterialReady != 0 && tStart < m_tMaterialReady) return -2;
    for (const WaitLink& l : m_waitTime.m_forward) {
      __time64_t limit = WaitLinkLimit(l);
      if (limit != 0 && tStart < limit) return -2;
    }
    return 0;
  }
  if (tStart > m_pParam->m_tPeriodEnd || tEnd > m_pParam->m_tPeriodEnd) return -1;
  // The due date less the lead of the jobs after this one; a lot without a due date has
  // nothing to be late for.
  if (!bInfinite && m_pParam->m_nFwrdAllctJbDlyDdt == 0 && pLot->EST > 0) {
    __time64_t due = pLot->EST + m_waitTime.m_nLeadOffset;
    if ((tEnd > tStart ? tEnd : tStart) > due) return -1;
  }
  return 0;
}

// The relations of the lot's direction to jobs of the same lot whose windows the placement
// broke get their violated mark; true when any did.
static bool MarkBrokenRelations(std::vector<WaitLink>& links, bool bToEarlier, const _job* pJob, __time64_t tStart,
                                __time64_t tEnd) {
  bool bAny = false;
  for (WaitLink& l : links) {
    if (!WaitLinkInForce(l) || !SameLot(l.pJob, pJob)) continue;
    if (!Outside(l, BindsEnd(l, bToEarlier) ? tEnd : tStart)) continue;
    l.bViolated = 1;
    bAny = true;
  }
  return bAny;
}

int CVelkPlan::MarkWaitViolations(CJobWork* pWork) {
  if (pWork == NULL || pWork->m_pJob == NULL) return 0;
  CWaitTime& wt = m_waitTime;
  _job* pJob = pWork->m_pJob;
  pWork->m_bWaitRetry = 0;
  if (wt.m_pWaitGivenUp != pJob) wt.m_pWaitGivenUp = NULL;  // another job: a fresh start
  if (m_nRunMode == VELK_MODE_INFINITE || wt.m_bSubJobMove || m_pParam == NULL) return 0;
  const _lot* pLot = pWork->m_pLot != NULL ? pWork->m_pLot : wt.m_pLot;
  bool bForward = IsForwardLot(pLot);
  if (m_pParam->m_nResultAfterWaitTime == 1 && HasRelatedResult(bForward ? 'F' : 'B')) return 0;
  if (m_pParam->m_nDbrPhase == 2 && !bForward && VelkFeedsBottleneck(*this, wt.m_backward)) return 0;
  if (pWork->m_mfg.n < 2) return 0;
  __time64_t tStart = pWork->m_mfg.t[0], tEnd = pWork->m_mfg.t[pWork->m_mfg.n - 1];
  if (!OutsideWindow(wt.m_windowA, tStart) && !OutsideWindow(wt.m_windowB, tEnd)) {
    pJob->RESERVE1[RETRY_CHAR] = '0';
    wt.m_pWaitGivenUp = NULL;
    return 0;
  }
  if (wt.m_pWaitGivenUp == pJob) return -1;
  int nRetries = RetryCount(pJob);
  if (nRetries >= MAX_WAIT_RETRIES) {
    WriteLog("Check the wait time setting. [%s]", WAIT_FIELD(pJob->JOBCODE).c_str());
    pJob->RESERVE1[RETRY_CHAR] = '0';
    wt.m_pWaitGivenUp = pJob;
    return -1;
  }
  pJob->RESERVE1[RETRY_CHAR] = (char)('0' + nRetries + 1);
  if (MarkBrokenRelations(bForward ? wt.m_forward : wt.m_backward, bForward, pJob, tStart, tEnd))
    pWork->m_bWaitRetry = 1;
  return 0;
}

bool VelkFeedsBottleneck(const CVelkPlan& plan, const std::vector<WaitLink>& later) {
  for (const WaitLink& l : later)
    if (l.pJob != NULL && plan.IsBottleneckProcess(WAIT_FIELD(l.pJob->PROCESSCODE).c_str())) return true;
  return false;
}
