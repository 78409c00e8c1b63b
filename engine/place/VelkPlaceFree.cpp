// VelkPlaceFree.cpp - placing a job without a capacity constraint: it starts at its search
// position (forward) or ends there (backward) and may overlap any other job. Working time,
// the planning period, the job's bounds, its own set-ups, the stacking rule, the rack, the
// sub-resources, the interruption tolerance, the start times and the time bucket still apply
// and may move it; the neighbours' set-ups are never changed.
#include "VelkPlaceFrame.h"
#include <vector>

namespace {

// Searches step by step for a place for one job that may overlap others. PlaceFree prepares the
// frame, computes the job's set-ups without neighbours and repeats Forward or Backward until a
// step reports STEP_TAKEN. A step lays the set-ups and the manufacturing into f.w and then runs
// Checks on them; on a conflict S moves and another round lays the pieces again. An answer of 0
// leads on to CompletePlacement, while any other answer goes back to the caller as it is.
struct CFreeSearch {
  explicit CFreeSearch(CPlaceFrame& frame) : f(frame) {}
  CPlaceFrame& f;
  int Forward(__time64_t* pS, int* pAnswer);
  int Backward(__time64_t* pS, int* pAnswer);
  int Checks(__time64_t* pS, int* pAnswer);
  int SpanMfg(__time64_t from, bool bForwardSpan);
  bool OneSecondBack(__time64_t* pS);
  // STEP_TAKEN means that the search is over, not that it succeeded: the caller has to read the
  // answer, where 0 is success.
  int End(int* pAnswer, int answer) {
    *pAnswer = answer;
    return STEP_TAKEN;
  }
};

// Lays the manufacturing into the work area from (or back to) a time: seconds, or the amount
// at the periods' rates; answers the number of values.
int CFreeSearch::SpanMfg(__time64_t from, bool bForwardSpan) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  int n;
  // The span's direction is independent of the search's direction: Backward also lays forward from
  // S to learn where the job would end.
  if (f.bRated)
    n = bForwardSpan ? plan.SpanForwardByQuantity(*f.pLine, from, w.m_mfg.t, w.m_dRates, f.a)
                     : plan.SpanBackwardByQuantity(*f.pLine, from, w.m_mfg.t, w.m_dRates, f.a);
  else
    n = bForwardSpan ? plan.SpanForward(*f.pLine, from, w.m_mfg.t, f.t) : plan.SpanBackward(*f.pLine, from, w.m_mfg.t, f.t);
  // Fewer than two bounds make no piece, so the count becomes 0. Callers must test for 0 before
  // they read the first or last bound.
  w.m_mfg.n = n < 2 ? 0 : n;
  return n < 2 ? 0 : n;
}

// Moves the time to the start of a one-second working span that ends there, so a break is jumped
// in one go. On false the time is unchanged.
bool CFreeSearch::OneSecondBack(__time64_t* pS) {
  __time64_t b[2];
  if (f.plan.SpanBackward(*f.pLine, *pS, b, 1) < 2) return false;
  *pS = b[0];
  return true;
}

// Lays set-up, manufacturing and closing set-up in that order, because each piece begins where the
// one before it ended. S is the wanted start of the manufacturing, not of the set-up.
int CFreeSearch::Forward(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  __time64_t S = *pS;
  bool bMoved = false;
  if (w.m_pResource->RESSTARTTIME[0] != '\0') {
    __time64_t before = S;
    plan.SnapToStartTime(w.m_pResource, &S, 'F');
    bMoved = S != before;
  }
  w.m_pre.n = 0;
  if (w.m_nPreTime > 0) {
    int n = plan.SpanBackward(line, S, w.m_pre.t, w.m_nPreTime);
    // A set-up that does not fit between the period's start and S is laid from the period's start
    // instead. With the period starting at 1000, S at 1030 and 60 seconds of set-up in unbroken
    // working time, it takes 1000 to 1060 and S becomes 1060 below.
    if (n < 2 || w.m_pre.t[0] < f.tPeriodStart) n = plan.SpanForward(line, f.tPeriodStart, w.m_pre.t, w.m_nPreTime);
    if (n < 2 || w.m_pre.t[n - 1] > f.tPeriodEnd) return End(pAnswer, -1);
    w.m_pre.n = n;
    int r = plan.ApplyEarliestStart(f.cDir, w.m_pre.t[0], w.m_nPreTime, &S, &line);
    if (r == 1) {
      *pS = S;
      return STEP_AGAIN;
    }
    if (r != 0) return End(pAnswer, -2);
    S = w.m_pre.t[n - 1];
  }
  int n = SpanMfg(S, true);
  if (n == 0 || w.m_mfg.t[n - 1] > f.tPeriodEnd) return End(pAnswer, -1);
  // After a snap the manufacturing has to begin exactly at S. If it begins elsewhere, the search
  // resumes from that time so that the start-time rule is applied to it again.
  if (bMoved && w.m_mfg.t[0] != S) {
    *pS = w.m_mfg.t[0];
    return STEP_AGAIN;
  }
  S = w.m_mfg.t[0];
  *pS = S;
  int r = plan.CheckPlanningLimits(w.m_mfg.t[0], w.m_mfg.t[n - 1]);
  if (r != 0) return End(pAnswer, r);
  w.m_post.n = 0;
  if (w.m_nPostTime > 0) {
    int m = plan.SpanForward(line, w.m_mfg.t[n - 1], w.m_post.t, w.m_nPostTime);
    if (m < 2 || w.m_post.t[m - 1] > f.tPeriodEnd) return End(pAnswer, -1);
    w.m_post.n = m;
    r = plan.ApplyLatestEnd(f.cDir, w.m_post.t[m - 1], w.m_nPostTime, pS, &line, 0);
    if (r == 1) return STEP_AGAIN;
    if (r != 0) return End(pAnswer, -2);
  }
  return Checks(pS, pAnswer);
}

// S is a candidate start here too. The step lays forward from S to find the end, fits the closing
// set-up behind it, lays the manufacturing back from there and accepts the result if it starts no
// later than S.
int CFreeSearch::Backward(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  __time64_t S = *pS;
  bool bMoved = false;
  if (w.m_pResource->RESSTARTTIME[0] != '\0') {
    __time64_t before = S;
    plan.SnapToStartTime(w.m_pResource, &S, 'B');
    bMoved = S != before;
  }
  int n = SpanMfg(S, true);
  if (n == 0) {
    // No working time after S: the job ends at the period's end, which must bring it earlier.
    n = SpanMfg(f.tPeriodEnd, false);
    if (n == 0 || w.m_mfg.t[0] >= S) return End(pAnswer, -2);
    *pS = w.m_mfg.t[0];
    return STEP_AGAIN;
  }
  // S lies outside working time when the span begins elsewhere, so the search goes back one
  // working second and tries again.
  if (w.m_mfg.t[0] != S) {
    if (!OneSecondBack(&S)) return End(pAnswer, -2);
    *pS = S;
    return STEP_AGAIN;
  }
  __time64_t end = w.m_mfg.t[n - 1];
  w.m_post.n = 0;
  if (w.m_nPostTime > 0) {
    int m = plan.SpanForward(line, end, w.m_post.t, w.m_nPostTime);
    // A set-up that would pass the period's end is laid back from that end and pulls the
    // manufacturing with it. With the period ending at 10000, the job at 9900 and 300 seconds of
    // set-up in unbroken working time, the manufacturing must end at 9700.
    if (m < 2 || w.m_post.t[m - 1] > f.tPeriodEnd) m = plan.SpanBackward(line, f.tPeriodEnd, w.m_post.t, w.m_nPostTime);
    if (m < 2 || w.m_post.t[0] < f.tPeriodStart) return End(pAnswer, -2);
    w.m_post.n = m;
    int r = plan.ApplyLatestEnd(f.cDir, w.m_post.t[m - 1], w.m_nPostTime, pS, &line, 0);
    if (r == 1) return STEP_AGAIN;
    if (r != 0) return End(pAnswer, -2);
    end = w.m_post.t[0];
  }
  n = SpanMfg(end, false);
  if (n == 0 || w.m_mfg.t[0] < f.tPeriodStart) return End(pAnswer, -2);
  const __time64_t start = w.m_mfg.t[0];
  if (start > S || (bMoved && start != S)) {
    // A plain second back is enough after a snap because the next round snaps S again; without a
    // snap the step has to land in working time.
    if (bMoved) {
      *pS = S - 1;
    } else {
      if (!OneSecondBack(&S)) return End(pAnswer, -2);
      *pS = S;
    }
    return STEP_AGAIN;
  }
  *pS = start;
  if (plan.m_pParam->m_nScdBwToFwEnb && plan.CheckWaitWindows(start, w.m_mfg.t[n - 1]) != 0) return End(pAnswer, -2);
  int r = plan.CheckPlanningLimits(start, w.m_mfg.t[n - 1]);
  if (r != 0) return End(pAnswer, r);
  w.m_pre.n = 0;
  if (w.m_nPreTime > 0) {
    int m = plan.SpanBackward(line, start, w.m_pre.t, w.m_nPreTime);
    if (m < 2 || w.m_pre.t[0] < f.tPeriodStart) return End(pAnswer, -2);
    w.m_pre.n = m;
    r = plan.ApplyEarliestStart(f.cDir, w.m_pre.t[0], w.m_nPreTime, pS, &line);
    if (r == 1) return STEP_AGAIN;
    if (r != 0) return End(pAnswer, -2);
  }
  return Checks(pS, pAnswer);
}

// Expects the manufacturing in w.m_mfg with at least two bounds and the set-ups already laid. The
// checks run in a fixed order, and the first conflict ends the pass, since a moved S makes the
// remaining results meaningless.
int CFreeSearch::Checks(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CAssignParam& p = *plan.m_pParam;
  const int n = w.m_mfg.n;
  const __time64_t S = *pS;
  __time64_t tm = 0;
  // Two bounds are one unbroken piece, so there is an interruption to judge only from the third
  // bound on.
  if (n > 2 && w.m_nTolerance > 0 && CVelkPlan::CheckInterruptions(n, w.m_mfg.t, f.cDir, w.m_nTolerance, &tm) != 0) {
    if (f.bForward) {
      *pS = tm > S ? tm : S + 1;
      return STEP_AGAIN;
    }
    int m = SpanMfg(tm, false);
    if (m == 0) return End(pAnswer, -2);
    if (f.bRated) {
      // At varying rates the seconds depend on where the amount falls, so they are added up from
      // the pieces: bounds 100, 160, 200, 230 give 60 + 30 = 90.
      long long sum = 0;
      for (int i = 0; i + 1 < m; i += 2) sum += w.m_mfg.t[i + 1] - w.m_mfg.t[i];
      w.m_nProductTime = (int)sum;
    }
    *pS = w.m_mfg.t[0];
    return STEP_AGAIN;
  }
  if (!f.bRated && w.m_pResource->RESTYPE[0] == 'R') {
    const _job* job = w.m_pJob;
    int r = plan.CheckStackingSpec(*f.pLine, w.m_pResource, plan.FindOrder(PLACE_TEXT(job->LOTCODE).c_str()), f.pLot,
                                   plan.FindItem(PLACE_TEXT(job->ITEMCODE).c_str()), job, w.m_mfg.t, n, &tm);
    // With -2 the time is an end, and the start has to be worked back from it; with -1 it is the
    // new start itself.
    if (r == -2) {
      if (!PlaceSpanBackStart(f, tm, f.t, 0, pS)) return End(pAnswer, -2);
      return STEP_AGAIN;
    }
    if (r == -1) {
      *pS = tm;
      return STEP_AGAIN;
    }
  }
  if (p.m_nShedCndEnb == 1 && w.m_pJob->PARENTJOBCODE[0] == '\0') {
    int r = plan.GetRackFreeTime(w.m_pJob, w.m_mfg.t[0], f.cDir, &tm);
    if (r == -2) return End(pAnswer, -2);
    if (r == -1) {
      if (f.bForward) {
        *pS = tm;
      } else if (!PlaceSpanBackStart(f, tm, f.t, f.a, pS)) {
        return End(pAnswer, -2);
      }
      return STEP_AGAIN;
    }
  }
  w.m_bSerialRetry = 0;
  if (w.m_nSubRes > 0) {
    __time64_t bound = 0;
    if (f.bForward)
      plan.m_waitTime.GetEarliestStart('F', &bound);
    else
      plan.m_waitTime.GetLatestEnd('B', &bound);
    // The serial occupancy is not followed while a job is placed without constraint.
    int saved = plan.m_bAbilityReserveExists;
    plan.m_bAbilityReserveExists = 0;
    int r = f.bRated ? plan.CheckSubResourcesByQuantity(&w, pS, f.cDir, f.tPeriodStart, f.tPeriodEnd, bound)
                     : plan.CheckSubResources(&w, pS, f.cDir, f.tPeriodStart, f.tPeriodEnd, bound);
    // Put back before r is judged, so that every exit below leaves the plan's flag as it was
    // found.
    plan.m_bAbilityReserveExists = saved;
    if (r == -1) return STEP_AGAIN;
    if (r != 0) return End(pAnswer, r);
  }
  const bool bSetups = p.m_nTimeBktDanContinue == 2;
  __time64_t span[2] = {(bSetups && w.m_pre.n >= 2) ? w.m_pre.t[0] : w.m_mfg.t[0],
                        (bSetups && w.m_post.n >= 2) ? w.m_post.t[w.m_post.n - 1] : w.m_mfg.t[n - 1]};
  // The one exit with answer 0, for both directions.
  if (plan.FindTimeBucketCut(w.m_pResource, span, 2, &tm) == 0) return End(pAnswer, 0);
  if (f.bForward) {
    __time64_t to = tm;
    // The set-up must also lie behind the cut, so S becomes its end: a cut at 5000 and 300 seconds
    // of set-up give 5300 in unbroken working time.
    if (w.m_nPreTime > 0) {
      std::vector<__time64_t> b(VELK_MAX_BOUNDS);
      int m = plan.SpanForward(*f.pLine, tm, &b[0], w.m_nPreTime);
      if (m >= 2) to = b[(size_t)m - 1];
    }
    *pS = to;
    return STEP_AGAIN;
  }
  __time64_t end = tm;
  if (w.m_nPostTime > 0 && !PlaceSpanBackStart(f, end, w.m_nPostTime, 0, &end)) return End(pAnswer, -2);
  if (SpanMfg(end, false) == 0) return End(pAnswer, -2);
  *pS = w.m_mfg.t[0];
  return STEP_AGAIN;
}

int PlaceFree(CVelkPlan& plan, CResWeight* pWeight, CJobWork* pWork, _lot* pLot, bool bRated) {
  if (pWork == NULL) return -1;
  CPlaceFrame f(plan, *pWork, pLot != NULL ? pLot : pWork->m_pLot);
  // The step limit grows with the plan: 500 jobs allow 1524 steps.
  f.nLimit = (long long)plan.Count<_job>() + 1024;
  int r = PreparePlacement(f, bRated, false);
  if (r != 0) return r;
  CJobWork& w = *pWork;
  w.m_nProductTime = f.t;
  w.m_dAmount = f.a;
  __time64_t S = 0;
  if ((r = StartSearch(f, &S, false)) != 0) return r;
  // An unconstrained job keeps its neighbours' set-ups as they are.
  w.m_pPrevJob = w.m_pNextJob = NULL;
  w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  w.m_prevPost.n = w.m_nextPre.n = 0;
  // The set-ups are computed with the job's start at 0, and the stored start is put back before
  // the result is judged, so a failure leaves it unchanged.
  __time64_t saved = w.m_pJob->JOBSTART;
  w.m_pJob->JOBSTART = 0;
  r = plan.ComputeWorkSetups(&w);
  w.m_pJob->JOBSTART = saved;
  // Cleared a second time, so that nothing the computation put here reaches the search or the
  // commit.
  w.m_pPrevJob = w.m_pNextJob = NULL;
  w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  if (r != 0) return -1;
  char type = w.m_pResource->RESTYPE[0];
  if (type != 'M' && type != 'F') w.m_nPreTime = w.m_nPostTime = 0;
  if (!bRated && (r = plan.CheckPlanningLimits(S, S)) != 0) return r;
  CFreeSearch search(f);
  int answer = -1;
  long long step = 1;
  for (; step <= f.nLimit; step++) {
    int k = f.bForward ? search.Forward(&S, &answer) : search.Backward(&S, &answer);
    if (k == STEP_TAKEN) break;
  }
  // The counter passes the limit only when no step ended the search, since a break leaves it at or
  // below the limit.
  if (step > f.nLimit) {
    plan.WriteLog(bRated ? "SYSTEM ERROR(1025) [%d][%s][%s]" : "SYSTEM ERROR(1024) [%d][%s][%s]", (int)step,
                  PLACE_TEXT(w.m_pJob->JOBCODE).c_str(), PLACE_TEXT(w.m_pResource->RESCODE).c_str());
    return -1;
  }
  if (answer != 0) return answer;
  if (!bRated) w.m_nProductTime = f.t;
  return CompletePlacement(f, pWeight, true);
}
}  // namespace

int CVelkPlan::PlaceUnconstrained(CResWeight* pWeight, CJobWork* pWork, _lot* pLot) {
  return PlaceFree(*this, pWeight, pWork, pLot, false);
}

// Measures the manufacturing by amount at the periods' rates. The stacking rule and the early
// limit check on S are skipped in this mode.
int CVelkPlan::PlaceUnconstrainedTypeF(CResWeight* pWeight, CJobWork* pWork, _lot* pLot) {
  return PlaceFree(*this, pWeight, pWork, pLot, true);
}
