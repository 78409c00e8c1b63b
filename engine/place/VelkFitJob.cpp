// VelkFitJob.cpp - moving a job's intervals (manufacturing or a set-up) until the main
// resource and every sub-resource that takes part have room for them, and telling the caller
// whether the result stayed inside the windows it allows.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include <string.h>

namespace {
const double kAlwaysFits = -9999999999.9;

#define FIELD(r, f) VelkFieldText((r).f, sizeof((r).f))

// 2 outside window 1, 1 outside window 2 only, 0 inside both.
int EvaluateWindows(const __time64_t* pTimes, int nCount, __time64_t lo1, __time64_t hi1, __time64_t lo2,
                    __time64_t hi2) {
  if (nCount <= 0) return 0;
  __time64_t first = pTimes[0], last = pTimes[nCount - 1];
  if (last > hi1 || first < lo1) return 2;
  if (last > hi2 || first < lo2) return 1;
  return 0;
}
}  // namespace

// Quantity a row must find free: nothing in infinite loading, with forced placement or for an
// unconstrained resource under its switch; a token amount on the main resource (occupied or
// not); the row's own quantity on a sub-resource, except before the planning period.
static double RequiredQuantity(const CVelkPlan& plan, const _assignresource& row, bool bMain, __time64_t tFirst) {
  const CAssignParam* p = plan.m_pParam;
  int nSwitch = p == NULL ? 0 : bMain ? p->m_nResCndEnb : p->m_nSResCndEnb;
  if (plan.m_nRunMode == VELK_MODE_INFINITE || (p != NULL && p->m_nForcedPlacement) ||
      (nSwitch == 1 && row.CONSTRAINRESQTY[0] == 'N'))
    return kAlwaysFits;
  if (bMain) return 0.01;
  return (p != NULL && tFirst < p->m_tPeriodStart) ? 0.01 : row.RESQTY;
}

int CVelkPlan::FitJobOnResources(_job* pJob, __time64_t* pLo1, __time64_t* pHi1, __time64_t* pLo2, __time64_t* pHi2,
                                 __time64_t* pTimes, int* pCount, int nSeconds, char cDirection, int nWindowKind,
                                 CJobWork* pWork) {
  if (pJob == NULL || pTimes == NULL || pCount == NULL || pLo1 == NULL || pHi1 == NULL || pLo2 == NULL ||
      pHi2 == NULL || *pCount < 0 || *pCount > VELK_MAX_BOUNDS || nSeconds <= 0)
    return -2;
  std::vector<const _assignresource*> rows;
  if (pWork != NULL) {
    for (int r = 0; r <= pWork->m_nSubRes && r < (int)pWork->m_assign.size(); r++) rows.push_back(&pWork->m_assign[(size_t)r]);
  } else {
    for (int r = 0; r < GetAssignResourceCount(pJob); r++) rows.push_back(GetAssignResource(pJob, r));
  }
  // The job is laid again on its main resource in the plan; a job placed for the first time
  // has no plan row yet, and then the work area's main resource is the one it is laid on.
  const _assignresource* planMain = GetAssignResource(pJob, 0);
  const CTimeline* mainLine = planMain != NULL ? FindTimeline(FIELD(*planMain, RESCODE).c_str()) : NULL;
  if (mainLine == NULL && pWork != NULL && !pWork->m_assign.empty())
    mainLine = FindTimeline(FIELD(pWork->m_assign[0], RESCODE).c_str());
  const long long nStepLimit = 3LL * Count<_job>() + 1024;
  std::vector<__time64_t> buf(VELK_MAX_BOUNDS);
  for (long long step = 0;; step++) {
    if (step > nStepLimit) return -2;
    int nMovedAt = -1;  // row that moved the job in this round
    for (size_t r = 0; r < rows.size(); r++) {
      const _assignresource* row = rows[r];
      if (row == NULL) return -2;
      if (r > 0 && row->SUBRESKIND[0] == '\0') continue;
      const CTimeline* line = FindTimeline(FIELD(*row, RESCODE).c_str());
      if (line == NULL) return -2;
      double required = RequiredQuantity(*this, *row, r == 0, *pCount > 0 ? pTimes[0] : 0);
      int bInterruptions = r > 0 ? 1 : 0;
      int pos = 0;
      int check = CheckCapacityForward(*line, required, pTimes, *pCount, cDirection, &pos, bInterruptions);
      if (check == -2) return -2;
      if (check == 0) continue;
      if (m_pParam != NULL && m_pParam->m_nD2pSuspendDisable == 1) return -2;
      __time64_t slot = 0;
      if (FindFreeTime(*line, required, nSeconds, pos, 'F', &slot, NULL, bInterruptions) != 0 || mainLine == NULL)
        return -2;
      int n = SpanForward(*mainLine, slot, buf.data(), nSeconds);
      __time64_t tConflict = (*line)[(size_t)pos]->rec.RESDATETIME;
      if (cDirection == 'B' && n > 0 && tConflict < buf[(size_t)n - 1])
        n = SpanBackward(*mainLine, tConflict, buf.data(), nSeconds);
      if (n <= 0) return -2;
      // The same intervals again would only repeat the same conflict.
      if (n == *pCount && memcmp(buf.data(), pTimes, sizeof(__time64_t) * (size_t)n) == 0) return -2;
      memcpy(pTimes, buf.data(), sizeof(__time64_t) * (size_t)n);
      *pCount = n;
      nMovedAt = (int)r;
      break;
    }
    if (nMovedAt < 0) break;
    bool bLeft = (nWindowKind == 1 && (pTimes[*pCount - 1] > *pHi1 || pTimes[0] < *pLo1)) ||
                 (nWindowKind == 2 && (pTimes[*pCount - 1] > *pHi2 || pTimes[0] < *pLo2));
    if (bLeft) break;
  }
  return EvaluateWindows(pTimes, *pCount, *pLo1, *pHi1, *pLo2, *pHi2);
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
