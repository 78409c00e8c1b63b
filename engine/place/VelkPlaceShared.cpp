// VelkPlaceShared.cpp - placing a job on a shared resource (types E, P and R) under finite
// capacity: several jobs may run at once as long as the free capacity on the time line
// leaves room for the job's quantity at every moment of its manufacturing; type R adds the
// stacking rule. The searches it uses are in VelkPlaceSharedSpan.cpp.
#include "VelkPlaceFrame.h"
#include <vector>

// ---- the placement --------------------------------------------------------------------

namespace {

// Searches for a start at which the resource keeps enough free capacity for the job's whole
// manufacturing. Step asks FindSharedCapacitySpan for the free run around S and moves on if the
// run is too short; otherwise Take lays the pieces and puts them through the remaining checks. A
// conflict writes a new S for the next round. The run's borders and the neighbours' positions stay
// in the object after the search, because PlaceOnTypeEPR needs them to extend a cut-down job and
// to weight the result.
struct CSharedSearch {
  explicit CSharedSearch(CPlaceFrame& frame) : f(frame) {}
  CPlaceFrame& f;
  __time64_t runStart = 0, runEnd = 0;
  int prevPos = -1, nextPos = -1;
  int Step(__time64_t* pS, int* pAnswer);
  int Take(__time64_t* pS, int* pAnswer);
  bool BackStart(__time64_t tEnd, __time64_t* pS) { return PlaceSpanBackStart(f, tEnd, f.t, 0, pS); }
};

int CSharedSearch::Step(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  const long long t = f.t;
  __time64_t S = *pS;
  long long before = 0, after = 0;
  // The quantity comes from the first assignment row; a job without rows is searched with 0.
  double q = w.m_assign.empty() ? 0 : w.m_assign[0].RESQTY;
  int r = f.plan.FindSharedCapacitySpan(*f.pLine, &S, t, q, f.tPeriodStart, f.tPeriodEnd, f.pLot, w.m_pResource,
                                        &runStart, &runEnd, &before, &after, &prevPos, &nextPos);
  if (r != 0) {
    *pAnswer = r;
    return STEP_TAKEN;
  }
  // The run as a whole holds fewer working seconds than the job needs, so no start inside it can
  // work and the search leaves it in its own direction.
  if (before + after < t) {
    *pS = PlaceMoveTo(f, S, f.bForward ? runEnd : runStart);
    return STEP_AGAIN;
  }
  const long long surplus = after - t;
  if (f.bForward) {
    if (surplus >= 0 && before >= 0) {
      *pS = S;
      return Take(pS, pAnswer);
    }
    *pS = (surplus >= 0 && surplus >= -before) ? S - before : PlaceMoveTo(f, S, runEnd);
    return STEP_AGAIN;
  }
  if (before >= 0 && surplus >= 0) {
    // In a backward search S only gets earlier, so once it lies before the lot's SST there is
    // nothing left to try.
    if (f.pLot != NULL && S < f.pLot->SST) {
      *pAnswer = -2;
      return STEP_TAKEN;
    }
    *pS = S;
    return Take(pS, pAnswer);
  }
  *pS = (before >= 0 && before >= -surplus) ? S + surplus : runStart - t;
  return STEP_AGAIN;
}

// Runs the checks that end the search on failure first, then those that can move S. A backward
// move turns the reported time into a start f.t working seconds earlier; a forward move uses the
// time directly.
int CSharedSearch::Take(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  const CAssignParam& p = *plan.m_pParam;
  const __time64_t S = *pS;
  auto end = [&](int answer) {
    *pAnswer = answer;
    return STEP_TAKEN;
  };
  int n = plan.SpanForward(line, S, w.m_mfg.t, f.t);
  w.m_mfg.n = n < 2 ? 0 : n;
  if (n < 2) return end(-2);
  const __time64_t start = w.m_mfg.t[0], last = w.m_mfg.t[n - 1];
  if (!f.bForward && p.m_nScdBwToFwEnb && plan.CheckWaitWindows(start, last) != 0) return end(-2);
  int r = plan.CheckPlanningLimits(start, last);
  if (r != 0) return end(r);
  __time64_t tm = 0;
  // Two bounds form a single piece without a break, so the tolerance matters from three on.
  if (n >= 3 && w.m_nTolerance > 0 && CVelkPlan::CheckInterruptions(n, w.m_mfg.t, f.cDir, w.m_nTolerance, &tm) != 0) {
    if (f.bForward) {
      *pS = tm > S ? tm : S + 1;
    } else if (!BackStart(tm, pS)) {
      return end(-2);
    }
    return STEP_AGAIN;
  }
  if (w.m_pResource->RESTYPE[0] == 'R') {
    const _job* job = w.m_pJob;
    r = plan.CheckStackingSpec(line, w.m_pResource, plan.FindOrder(PLACE_TEXT(job->LOTCODE).c_str()), f.pLot,
                               plan.FindItem(PLACE_TEXT(job->ITEMCODE).c_str()), job, w.m_mfg.t, n, &tm);
    // The two answers differ in meaning: -2 gives a time the job must end by, -1 a time to start
    // at.
    if (r == -2) {
      if (!BackStart(tm, pS)) return end(-2);
      return STEP_AGAIN;
    }
    if (r == -1) {
      *pS = tm;
      return STEP_AGAIN;
    }
  }
  if (plan.FindTimeBucketCut(w.m_pResource, w.m_mfg.t, n, &tm) != 0) {
    if (f.bForward) {
      *pS = tm;
    } else if (!BackStart(tm, pS)) {
      return end(-2);
    }
    return STEP_AGAIN;
  }
  w.m_nProductTime = f.t;
  // No set-ups are planned here, so values left in w by an earlier placement are cleared before
  // the sub-resources are checked and the result is committed.
  w.m_nPreTime = w.m_nPostTime = w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  w.m_pre.n = w.m_post.n = w.m_prevPost.n = w.m_nextPre.n = 0;
  w.m_pPrevJob = w.m_pNextJob = NULL;
  if (p.m_nShedCndEnb == 1 && w.m_pJob->PARENTJOBCODE[0] == '\0') {
    r = plan.GetRackFreeTime(w.m_pJob, start, f.cDir, &tm);
    if (r == -2) return end(-2);
    if (r == -1) {
      if (f.bForward) {
        *pS = tm;
      } else if (!BackStart(tm, pS)) {
        return end(-2);
      }
      return STEP_AGAIN;
    }
  }
  w.m_bSerialRetry = 0;
  if (w.m_nSubRes > 0) {
    // The sub-resources may move S, but the limits passed are those of the current free run. A new
    // S goes through Step again, which measures its run anew.
    r = plan.CheckSubResources(&w, pS, f.cDir, runStart, runEnd, 0);
    if (r == -1) return STEP_AGAIN;
    if (r != 0) return end(r);
  }
  return end(0);
}
}  // namespace

int CVelkPlan::PlaceOnTypeEPR(CResWeight* pWeight, CJobWork* pWork, _lot* pLot) {
  if (pWork == NULL) return -1;
  CPlaceFrame f(*this, *pWork, pLot != NULL ? pLot : pWork->m_pLot);
  int r = PreparePlacement(f, false, true);
  if (r != 0) return r;
  CSharedSearch search(f);
  do {
    if ((r = RunSearchRound(f, search, 1016)) != 0) return r;
  } while (pWork->m_nFullTime > 0 && ExtendCutDown(f, search.runStart, search.runEnd));
  // The search marks a missing neighbour with -1 in front and with the line's size behind. Both
  // fall outside the range test and become null.
  if (pWeight != NULL) {
    const int n = (int)f.pLine->size();
    pWork->m_pPrevJob = search.prevPos >= 0 && search.prevPos < n ? TimelineJob((*f.pLine)[(size_t)search.prevPos]) : NULL;
    pWork->m_pNextJob = search.nextPos >= 0 && search.nextPos < n ? TimelineJob((*f.pLine)[(size_t)search.nextPos]) : NULL;
  }
  r = CompletePlacement(f, pWeight, false);
  // The neighbours served the weighting only: a shared resource changes no set-up of theirs,
  // so the commit must not see them.
  pWork->m_pPrevJob = pWork->m_pNextJob = NULL;
  return r;
}
