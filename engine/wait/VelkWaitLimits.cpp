// VelkWaitLimits.cpp - where the job in hand may start at the earliest (forward lot) or
// at the latest (backward lot): the windows its relations give its start (window A) and its
// end (window B), the lot's own start and due date, the planning period, the stock limits and
// the set-ups of the related jobs. In infinite loading only the lot and the period count, and
// a lot that cannot run its way inside the period is turned round.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include <vector>

namespace {

__time64_t Later(__time64_t a, __time64_t b) { return b > a ? b : a; }
// The earlier of two latest starts; a time of 0 or less is no limit yet.
__time64_t Earlier(__time64_t a, __time64_t b) { return (a <= 0 || b < a) ? b : a; }

void ResetWindow(CWaitWindow& w, const CAssignParam& param) {
  w.bSet = 0;
  w.tLower = param.m_tPeriodStart;
  w.tUpper = param.m_tPeriodEnd;
}

void Narrow(CWaitWindow& w, __time64_t tLower, __time64_t tUpper) {
  if (!w.bSet || tLower > w.tLower) w.tLower = tLower;
  if (!w.bSet || tUpper < w.tUpper) w.tUpper = tUpper;
  w.bSet = 1;
}

// Every relation in force of the lot's direction narrows the window of the event it binds:
// relations to earlier jobs bind the job's end by their later side, relations to later jobs
// by their earlier side.
void NarrowByRelations(CWaitTime& wt, const std::vector<WaitLink>& links, bool bForward) {
  for (const WaitLink& l : links) {
    if (!WaitLinkInForce(l)) continue;
    bool bEnd = bForward ? l.bSecondEnd == 1 : l.bFirstEnd == 1;
    Narrow(bEnd ? wt.m_windowB : wt.m_windowA, l.tLower, l.tUpper);
  }
}

}  // namespace

// The time line that carries the job's span: the candidate's main resource; without one, the
// resource of the capability being evaluated (when it names a resource, not a group), else the
// job's own main resource.
static const CTimeline* SpanLine(CVelkPlan& plan) {
  const CWaitTime& wt = plan.m_waitTime;
  if (wt.m_pResource != NULL) return plan.FindTimeline(VelkFieldView(wt.m_pResource->RESCODE, sizeof wt.m_pResource->RESCODE));
  const CTimeline* line = NULL;
  if (wt.m_pAbility != NULL) line = plan.FindTimeline(VelkFieldView(wt.m_pAbility->RESCODE, sizeof wt.m_pAbility->RESCODE));
  if (line != NULL || wt.m_pJob == NULL) return line;
  const _assignresource* a = plan.GetAssignResource(wt.m_pJob, 0);
  return a != NULL ? plan.FindTimeline(VelkFieldView(a->RESCODE, sizeof a->RESCODE)) : NULL;
}

// The job's span laid back so that it ends at tEnd (its seconds, else its amount at the
// periods' rates): its first and last boundary. A job with neither is a point in time.
static bool LayJobBack(CVelkPlan& plan, const CTimeline* line, __time64_t tEnd, __time64_t* pStart,
                       __time64_t* pLast = NULL) {
  if (plan.m_nJobSpanSeconds <= 0 && !(plan.m_dJobSpanAmount > 0)) {
    *pStart = tEnd;
    if (pLast) *pLast = tEnd;
    return true;
  }
  if (line == NULL) return false;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  int n;
  if (plan.m_nJobSpanSeconds > 0) {
    n = plan.SpanBackward(*line, tEnd, &bounds[0], plan.m_nJobSpanSeconds);
  } else {
    std::vector<double> rates(VELK_MAX_BOUNDS);
    n = plan.SpanBackwardByQuantity(*line, tEnd, &bounds[0], &rates[0], plan.m_dJobSpanAmount);
  }
  if (n < 2) return false;
  *pStart = bounds[0];
  if (pLast) *pLast = bounds[(size_t)n - 1];
  return true;
}

// The first boundary of the job's span laid forward from t (t itself for a point).
static bool LayJobForward(CVelkPlan& plan, const CTimeline* line, __time64_t t, __time64_t* pFirst) {
  if (plan.m_nJobSpanSeconds <= 0 && !(plan.m_dJobSpanAmount > 0)) {
    *pFirst = t;
    return true;
  }
  if (line == NULL) return false;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  int n;
  if (plan.m_nJobSpanSeconds > 0) {
    n = plan.SpanForward(*line, t, &bounds[0], plan.m_nJobSpanSeconds);
  } else {
    std::vector<double> rates(VELK_MAX_BOUNDS);
    n = plan.SpanForwardByQuantity(*line, t, &bounds[0], &rates[0], plan.m_dJobSpanAmount);
  }
  if (n < 2) return false;
  *pFirst = bounds[0];
  return true;
}

// Infinite loading: the lot's start (forward) or its due date or the period end (backward),
// inside the period; a lot that cannot go its way turns round. LOTTYPE records the way taken.
// The anchor bounds every job of the lot, and the relations to the jobs already placed
// narrow it further: without capacity a job still follows the jobs that feed it (forward)
// and still ends before the jobs it feeds (backward), or the plan would make a part and the
// assembly it goes into at the same moment.
static int InfiniteSpan(CVelkPlan& plan, _lot* pLot, __time64_t* pStart, __time64_t* pOut) {
  const CAssignParam& param = *plan.m_pParam;
  bool bForward = IsForwardLot(pLot);
  __time64_t start = 0, end = param.m_tPeriodEnd;
  if (bForward) {
    start = Later(pLot->SST, param.m_tPeriodStart);
    if (start >= param.m_tPeriodEnd) bForward = false;  // backward from the period end
  } else if (param.m_nFwrdFcrblMd == 1) {
    if (pLot->EST <= param.m_tPeriodStart) {
      bForward = true;
      start = param.m_tPeriodStart;
    } else if (pLot->EST < param.m_tPeriodEnd) {
      end = pLot->EST;
    }
  }
  pLot->LOTTYPE[0] = bForward ? 'F' : 'B';
  pLot->LOTTYPE[1] = '\0';
  CWaitTime& wt = plan.m_waitTime;
  const CTimeline* line = SpanLine(plan);
  if (bForward) {
    if (plan.BuildForwardWaitWindows((int)wt.m_forward.size(), wt.m_forward.data(), line) != 0 ||
        plan.BuildForwardWaitWindows((int)wt.m_forwardLot.size(), wt.m_forwardLot.data(), line) != 0)
      return -1;
  } else if (plan.BuildBackwardWaitWindows((int)wt.m_backward.size(), wt.m_backward.data()) != 0 ||
             plan.BuildBackwardWaitWindows((int)wt.m_backwardLot.size(), wt.m_backwardLot.data()) != 0) {
    return -1;
  }
  ResetWindow(wt.m_windowA, param);
  ResetWindow(wt.m_windowB, param);
  if (bForward) Narrow(wt.m_windowA, start, param.m_tPeriodEnd);
  else Narrow(wt.m_windowB, param.m_tPeriodStart, end);
  NarrowByRelations(wt, bForward ? wt.m_forward : wt.m_backward, bForward);
  NarrowByRelations(wt, bForward ? wt.m_forwardLot : wt.m_backwardLot, bForward);
  if (bForward) {
    start = wt.m_windowA.tLower;
    __time64_t back, first;
    if (wt.m_windowB.bSet && LayJobBack(plan, line, wt.m_windowB.tLower, &back) &&
        LayJobForward(plan, line, back, &first))
      start = Later(start, first);
  } else {
    end = wt.m_windowB.tUpper;
    if (!LayJobBack(plan, line, end, &start)) return -1;
    if (wt.m_windowA.bSet && wt.m_windowA.tUpper < start) start = wt.m_windowA.tUpper;
  }
  *pStart = start;
  if (pOut) *pOut = bForward ? (wt.m_windowB.bSet ? wt.m_windowB.tLower : start) : end;
  return 0;
}

// The lot of the job in hand; looked up once by the job's lot code and number when the caller
// did not set it (the wait-time preparation does the same).
static _lot* CurrentLot(CVelkPlan& plan) {
  CWaitTime& wt = plan.m_waitTime;
  if (wt.m_pLot == NULL && wt.m_pJob != NULL) wt.m_pLot = plan.FindLot(WAIT_FIELD(wt.m_pJob->LOTCODE).c_str(), wt.m_pJob->LOTNUMBER);
  return wt.m_pLot;
}

int CVelkPlan::CalcJobSpanUnlimited(__time64_t* pLimit, __time64_t* pOut) {
  CWaitTime& wt = m_waitTime;
  _lot* pLot = CurrentLot(*this);
  if (pLimit == NULL || m_pParam == NULL || pLot == NULL || wt.m_pJob == NULL) return -1;
  if (m_nRunMode == VELK_MODE_INFINITE) return InfiniteSpan(*this, pLot, pLimit, pOut);
  bool bForward = IsForwardLot(pLot);
  const CTimeline* line = SpanLine(*this);
  if (bForward) {
    if (BuildForwardWaitWindows((int)wt.m_forward.size(), wt.m_forward.data(), line) != 0 ||
        BuildForwardWaitWindows((int)wt.m_forwardLot.size(), wt.m_forwardLot.data(), line) != 0)
      return -1;
  } else {
    if (BuildBackwardWaitWindows((int)wt.m_backward.size(), wt.m_backward.data()) != 0 ||
        BuildBackwardWaitWindows((int)wt.m_backwardLot.size(), wt.m_backwardLot.data()) != 0)
      return -1;
    // The windows of the feeding jobs too, for the checks that keep a backward lot to them.
    BuildForwardWaitWindows((int)wt.m_forward.size(), wt.m_forward.data(), line);
    BuildForwardWaitWindows((int)wt.m_forwardLot.size(), wt.m_forwardLot.data(), line);
  }
  ResetWindow(wt.m_windowA, *m_pParam);
  ResetWindow(wt.m_windowB, *m_pParam);
  if (bForward && wt.m_pJob->CHILDJOBCODE[0] == '\0') Narrow(wt.m_windowA, pLot->SST, m_pParam->m_tPeriodEnd);
  if (!bForward && wt.m_pJob->PARENTJOBCODE[0] == '\0') Narrow(wt.m_windowB, m_pParam->m_tPeriodStart, pLot->EST);
  NarrowByRelations(wt, bForward ? wt.m_forward : wt.m_backward, bForward);
  NarrowByRelations(wt, bForward ? wt.m_forwardLot : wt.m_backwardLot, bForward);
  __time64_t start;
  if (bForward) {
    start = wt.m_windowA.bSet ? wt.m_windowA.tLower : m_pParam->m_tPeriodStart;
    // Not ending before B's lower bound. Without room before that bound any start ends
    // after it, so a span that does not fit leaves the start alone.
    __time64_t back, first;
    if (wt.m_windowB.bSet && LayJobBack(*this, line, wt.m_windowB.tLower, &back) &&
        LayJobForward(*this, line, back, &first))
      start = Later(start, first);
  } else {
    start = wt.m_windowA.bSet ? wt.m_windowA.tUpper : m_pParam->m_tPeriodEnd;
    __time64_t back;
    if (wt.m_windowB.bSet) {
      if (!LayJobBack(*this, line, wt.m_windowB.tUpper, &back)) return -1;
      start = back < start ? back : start;
    }
    // The rope: material reaches a bottleneck no sooner than the buffer before it.
    if (m_pParam->m_nDbrPhase == 2 && VelkFeedsBottleneck(*this, wt.m_backward)) start -= m_pParam->m_nDbrBufSpan;
  }
  *pLimit = start;
  if (pOut) {
    __time64_t end = bForward ? wt.m_windowB.tLower : wt.m_windowB.tUpper;
    *pOut = wt.m_windowB.bSet ? end : start;
  }
  return 0;
}

// Forward lots: the latest of the period start, the lot's start, the material limit, the
// stock limits of the relations and the post set-ups of the related jobs.
static void RaiseStartLimit(CVelkPlan& plan, const _lot* pLot, __time64_t* pTime) {
  const CWaitTime& wt = plan.m_waitTime;
  __time64_t t = Later(Later(*pTime, plan.m_pParam->m_tPeriodStart), pLot->SST);
  if (plan.m_tMaterialReady != 0) t = Later(t, plan.m_tMaterialReady);
  const CTimeline* line = SpanLine(plan);
  for (const WaitLink& l : wt.m_forward) {
    __time64_t limit = WaitLinkLimit(l);
    if (limit == 0) continue;
    __time64_t start = limit, last = 0;
    // Ending by the limit: the span laid back from it, unless it cannot end there.
    if (!WaitLinkEndToStart(l) && !(LayJobBack(plan, line, limit, &start, &last) && last >= limit)) start = limit;
    t = Later(t, start);
  }
  for (const std::vector<WaitLink>* links : {&wt.m_forward, &wt.m_forwardLot})
    for (const WaitLink& l : *links)
      if (l.bActive && l.pJob != NULL && WaitLinkEndToStart(l) && l.pJob->INTBTIME > 0) t = Later(t, l.pJob->INTBEND);
  *pTime = t;
}

// Backward lots: the job must end by the period end, the lot's due date and the stock limit,
// and start before the pre set-ups of the related later jobs.
static int LowerStartLimit(CVelkPlan& plan, const _lot* pLot, __time64_t* pTime) {
  const CWaitTime& wt = plan.m_waitTime;
  const CTimeline* line = SpanLine(plan);
  __time64_t t = *pTime, start;
  if (!LayJobBack(plan, line, plan.m_pParam->m_tPeriodEnd, &start)) return -1;
  t = Earlier(t, start);
  if (!LayJobBack(plan, line, pLot->EST, &start)) return -1;
  t = Earlier(t, start);
  __time64_t limit = plan.m_itemParam.m_tInProcessStock;
  if (plan.m_pParam->m_nBckwrdIvTryCStrtMd == 1 && limit != 0) {
    if (wt.m_backward.empty() || WaitLinkEndToStart(wt.m_backward[0])) {
      if (!LayJobBack(plan, line, limit, &start)) return -1;
      t = Earlier(t, start);
    } else {
      t = Earlier(t, limit);
    }
  }
  for (const std::vector<WaitLink>* links : {&wt.m_backward, &wt.m_backwardLot})
    for (const WaitLink& l : *links)
      if (l.bActive && l.pJob != NULL && WaitLinkEndToStart(l) && l.pJob->INTTIME > 0) t = Earlier(t, l.pJob->INTSTART);
  *pTime = t;
  return 0;
}

int CVelkPlan::CalcStartLimit(__time64_t* pTime) {
  if (m_nRunMode == VELK_MODE_INFINITE) return 0;
  const _lot* pLot = CurrentLot(*this);
  if (pTime == NULL || m_pParam == NULL || pLot == NULL) return -1;
  if (!IsForwardLot(pLot)) return LowerStartLimit(*this, pLot, pTime);
  RaiseStartLimit(*this, pLot, pTime);
  return 0;
}
