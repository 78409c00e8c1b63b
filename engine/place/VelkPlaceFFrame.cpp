// VelkPlaceFFrame.cpp - the shared frame of the placements by resource type: preparing the
// job's time and its cut-down, the search position, the pieces of the set-ups around a
// placement, the window that gives a cut-down job its time back, and the completion.
#include "VelkPlaceFrame.h"
#include "VelkSetup.h"
#include "VelkSubResMap.h"
#include <limits.h>
#include <time.h>
#include <vector>

// A placement without a lot runs forward. The period stays 0 when the plan has no parameters;
// PreparePlacement refuses that case before the period is used.
CPlaceFrame::CPlaceFrame(CVelkPlan& p, CJobWork& work, _lot* lot)
    : plan(p), w(work), pLot(lot), pLine(NULL), bForward(lot == NULL || lot->LOTTYPE[0] == 'F'),
      cDir(bForward ? 'F' : 'B'), bRated(false), t(0), a(0), tPeriodStart(0), tPeriodEnd(0),
      nLimit(3LL * p.Count<_job>() + 1024) {
  if (p.m_pParam != NULL) {
    tPeriodStart = p.m_pParam->m_tPeriodStart;
    tPeriodEnd = p.m_pParam->m_tPeriodEnd;
  }
}

bool HasResourceSetupRows(const CVelkPlan& plan) {
  return plan.m_pDandoriIndex != NULL && plan.m_pDandoriIndex->m_bResAny;
}

std::string PlaceTimeText(__time64_t t) {
  struct tm tmv = {};
  char buf[32] = "";
  if (_localtime64_s(&tmv, &t) == 0) strftime(buf, sizeof buf, "%m/%d %H:%M:%S", &tmv);
  return buf;
}

__time64_t PlaceMoveTo(const CPlaceFrame& f, __time64_t S, __time64_t target) {
  // Without the extra second a step could repeat itself at the same S until the limit: 500 with
  // target 500 becomes 501 forward, 499 backward.
  if (target == S) return f.bForward ? S + 1 : S - 1;
  return target;
}

bool PlaceSpanBackStart(CPlaceFrame& f, __time64_t tEnd, long long nSeconds, double dAmount, __time64_t* pStart) {
  std::vector<__time64_t> b(VELK_MAX_BOUNDS);
  int n;
  // The frame decides which measure counts: for a rated job nSeconds is ignored, otherwise
  // dAmount.
  if (f.bRated) {
    std::vector<double> rates(VELK_MAX_BOUNDS);
    n = f.plan.SpanBackwardByQuantity(*f.pLine, tEnd, &b[0], &rates[0], dAmount);
  } else {
    if (nSeconds > INT_MAX || nSeconds < 0) return false;
    n = f.plan.SpanBackward(*f.pLine, tEnd, &b[0], (int)nSeconds);
  }
  if (n < 2) return false;
  *pStart = b[0];
  return true;
}

__time64_t PlaceDueBound(const CPlaceFrame& f) {
  return f.pLot != NULL ? f.pLot->EST + f.plan.m_waitTime.m_nLeadOffset : LLONG_MAX;
}

int PreparePlacement(CPlaceFrame& f, bool bRated, bool bCutDown) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  if (w.m_pJob == NULL || w.m_pResource == NULL || plan.m_pParam == NULL) return -1;
  std::string res = PLACE_TEXT(w.m_pResource->RESCODE);
  f.pLine = plan.FindTimeline(res.c_str());
  if (f.pLine == NULL) return -1;
  f.bRated = bRated;
  f.t = plan.CalcJobTime(w.m_pJob, res.c_str(), w.m_pAbility, bRated ? 'F' : '\0');
  if (f.t < 1) return -1;
  // The length is compared before any cut-down, so a job longer than the period is refused even if
  // its shortened form would fit. Only a rated job without cut-down skips the test.
  if (!(bRated && !bCutDown) && (long long)f.t > f.tPeriodEnd - f.tPeriodStart) return -1;
  double req = w.m_pAbility != NULL ? w.m_pAbility->REQUESTQTY : 1.0;
  if (bRated) f.a = f.t * req;
  w.m_dFullAmount = 0;
  w.m_nFullTime = 0;
  const CAssignParam& p = *plan.m_pParam;
  // A handed-in start or resume position places the job at full length. Both flags are read here
  // before StartSearch clears them, so preparation has to come first.
  if (bCutDown && !w.m_bMinStart && !w.m_bResume && w.m_pResource->RESERVE4[0] != '0' && p.m_nCutDown == 1 &&
      p.m_nCutDownSpanKind != 0) {
    if (bRated)
      w.m_dFullAmount = f.a;
    else
      w.m_nFullTime = f.t;
    // Kind 1 takes a percentage of the time, other kinds plain seconds. With 3600 seconds and a
    // span of 25, kind 1 gives -900 and so 2700 seconds. The limit at -2e9 keeps a large cut
    // within the range of the conversion, and at least one second remains.
    double cut = p.m_nCutDownSpanKind == 1 ? -p.m_dCutDownSpan * f.t / 100.0 : -p.m_dCutDownSpan;
    double reduced = f.t + (cut < -2e9 ? -2e9 : (double)(long long)cut);
    f.t = reduced < 1 ? 1 : (int)reduced;
    if (bRated) f.a = f.t * req;
  }
  // ExtendCutDown writes these three again whenever it grows the job; they must match the frame's
  // time and amount.
  w.m_pJob->PRODUCTTIME = f.t;
  plan.m_nJobSpanSeconds = f.t;
  plan.m_dJobSpanAmount = f.a;
  return 0;
}

// The serial occupancy times of the work area's sub-resources move the search position.
static void ApplySerialTimes(CPlaceFrame& f, __time64_t* pS) {
  CJobWork& w = f.w;
  if (!f.plan.m_bAbilityReserveExists || w.m_pSerialTimes == NULL) return;
  const _job& job = *w.m_pJob;
  // Times recorded for another lot or job are ignored, and m_bSerialWait is then left as it is.
  if (!w.m_pSerialTimes->IsContext(PLACE_TEXT(job.LOTCODE).c_str(), job.LOTNUMBER, job.JOBNUMBER)) return;
  // Row 0 is the main resource, so the sub-resources start at 1. The latest time wins forward, the
  // earliest backward.
  for (int i = 1; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++) {
    __time64_t t = 0;
    if (!w.m_pSerialTimes->GetTime(PLACE_TEXT(w.m_assign[(size_t)i].RESCODE).c_str(), &t)) continue;
    if (f.bForward ? t > *pS : t < *pS) *pS = t;
  }
  w.m_bSerialWait = 0;
}

int StartSearch(CPlaceFrame& f, __time64_t* pS, bool bSerialAndBound) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  if (plan.CalcJobSpanUnlimited(&w.m_tBound, &w.m_tLatest) != 0) return -2;
  __time64_t S = w.m_tBound;
  // The sources of the start exclude each other in this order. A minimum start can only tighten
  // the bound, a resume position or a given time replaces it, and a fixed job's recorded start
  // again only tightens it.
  if (w.m_bMinStart) {
    if (f.bForward ? w.m_tMinStart > S : w.m_tMinStart < S) S = w.m_tMinStart;
    w.m_bMinStart = 0;
  } else if (w.m_bResume) {
    S = w.m_tResume;
    w.m_bResume = 0;
  } else if (plan.m_nGivenTimeMode != 0) {
    S = plan.m_tGivenTime;
    // A given end is turned into a start by laying the current length back from it.
    if (plan.m_bGivenTimeIsEnd && !PlaceSpanBackStart(f, S, f.t, f.a, &S)) return -2;
    if (plan.m_nGivenTimeMode == 2 && plan.CalcStartLimit(&S) != 0) return -2;
  } else {
    if (CVelkPlan::IsTimeFixed(w.m_pJob->FIXEDFLAG[0])) {
      __time64_t js = w.m_pJob->JOBSTART;
      if (f.bForward ? js > S : js < S) S = js;
    }
    if (plan.CalcStartLimit(&S) != 0) return -2;
  }
  // A single moment stands for both start and end here; the check is repeated below because serial
  // times and existing jobs may have moved S.
  int r = plan.CheckPlanningLimits(S, S);
  if (r != 0) return r;
  if (bSerialAndBound) {
    ApplySerialTimes(f, &S);
    if (plan.m_pParam->m_nAssgPrdctEnd != 0)
      plan.BoundByExistingJobs(*f.pLine, &S, f.cDir, plan.m_pParam->m_nAssgPrdctEnd,
                               PLACE_TEXT(w.m_pJob->ITEMCODE).c_str());
    if ((r = plan.CheckPlanningLimits(S, S)) != 0) return r;
    if (!f.bForward && plan.m_pParam->m_nScdBwToFwEnb && plan.CheckWaitWindows(S, S) != 0) return -2;
  }
  *pS = S;
  return 0;
}

int CompletePlacement(CPlaceFrame& f, CResWeight* pWeight, bool bRackFirst) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  bool bRack = plan.m_pParam->m_nShedCndEnb == 1;
  // bRackFirst decides which refusal wins. Rack first answers -2 before any wait violation is
  // marked; otherwise the violations are marked first and may answer -1. Either way the rack limit
  // is tested at most once.
  if (bRackFirst && bRack && plan.CheckRackLimit(&w) == -2) {
    w.m_bRackFull = 1;
    return -2;
  }
  // A job whose placements keep breaking its wait windows is given up: nothing to commit.
  if (plan.MarkWaitViolations(&w) < 0) return -1;
  if (!bRackFirst && bRack && plan.CheckRackLimit(&w) == -2) {
    w.m_bRackFull = 1;
    return -2;
  }
  if (pWeight != NULL) plan.FillResWeight(pWeight, f.pLot, &w);
  return 0;
}

// The time line of a job's main resource (its assigned row 0).
static const CTimeline* MainLineOf(CVelkPlan& plan, const _job* pJob) {
  const _assignresource* row = plan.GetAssignResource(pJob, 0);
  return row != NULL ? plan.FindTimeline(PLACE_TEXT(row->RESCODE).c_str()) : NULL;
}

static void LayRecords(CVelkPlan& plan, CMapJobCodeToSubDan& map, bool bPost) {
  for (auto& kv : map) {
    CSubResDandori* d = kv.second;
    if (d == NULL || d->m_pJob == NULL || d->GetSeconds() <= 0) continue;
    // Each set-up is laid on the time line of its own job's main resource, which need not be the
    // one this placement searches.
    const CTimeline* line = MainLineOf(plan, d->m_pJob);
    int n = 0;
    if (line != NULL)
      n = bPost ? plan.SpanForward(*line, d->m_pJob->JOBEND, d->m_tBounds, d->GetSeconds())
                : plan.SpanBackward(*line, d->m_pJob->JOBSTART, d->m_tBounds, d->GetSeconds());
    d->m_nBounds = n >= 2 ? n : 0;
    if (n < 2) d->m_nTime = 0;  // switched off: the neighbour keeps its set-up
  }
}

void LayNeighbourRecords(CVelkPlan& plan, CJobWork& w) {
  LayRecords(plan, w.m_mapPostSubDan, true);
  LayRecords(plan, w.m_mapPreSubDan, false);
}

// m_mfg must be laid first, since the own set-ups hang on its outer bounds. A return of 1 or -2
// can leave the later lists as an earlier step filled them, so they count only after a return of
// 0.
int LaySetupPieces(CPlaceFrame& f, __time64_t* pS, int pre, int post, int pp, int np) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  const __time64_t mfgStart = w.m_mfg.t[0], mfgEnd = w.m_mfg.t[w.m_mfg.n - 1];
  w.m_nPreTime = pre;
  w.m_pre.n = 0;
  if (pre > 0) {
    int n = plan.SpanBackward(line, mfgStart, w.m_pre.t, pre);
    // An own set-up for which no span exists is dropped to zero seconds instead of failing the
    // placement.
    if (n < 2) {
      w.m_nPreTime = 0;
    } else {
      w.m_pre.n = n;
      int r = plan.ApplyEarliestStart(f.cDir, w.m_pre.t[0], pre, pS, &line);
      if (r == 1) return 1;
      if (r != 0) return -2;
    }
  }
  w.m_nPostTime = post;
  w.m_post.n = 0;
  if (post > 0) {
    int n = plan.SpanForward(line, mfgEnd, w.m_post.t, post);
    if (n < 2) {
      w.m_nPostTime = 0;
    } else {
      w.m_post.n = n;
      int r = plan.ApplyLatestEnd(f.cDir, w.m_post.t[n - 1], post, pS, &line, 0);
      if (r == 1) return 1;
      if (r != 0) return -2;
    }
  }
  // A missing neighbour forces zero seconds, which also keeps the JOBEND and JOBSTART accesses
  // below away from a null job.
  w.m_nPrevPostTime = w.m_pPrevJob != NULL ? pp : 0;
  w.m_prevPost.n = 0;
  if (w.m_nPrevPostTime > 0) {
    int n = plan.SpanForward(line, w.m_pPrevJob->JOBEND, w.m_prevPost.t, pp);
    if (n < 2) w.m_nPrevPostTime = 0;
    w.m_prevPost.n = n < 2 ? 0 : n;
  }
  w.m_nNextPreTime = w.m_pNextJob != NULL ? np : 0;
  w.m_nextPre.n = 0;
  if (w.m_nNextPreTime > 0) {
    int n = plan.SpanBackward(line, w.m_pNextJob->JOBSTART, w.m_nextPre.t, np);
    if (n < 2) w.m_nNextPreTime = 0;
    w.m_nextPre.n = n < 2 ? 0 : n;
  }
  LayNeighbourRecords(plan, w);
  return 0;
}

// ---- giving a cut-down job its time back -----------------------------------------------

// Narrows the window's far end to a limit; a limit that would cross the job leaves the far
// end one day beyond the job.
static void NarrowWindow(const CPlaceFrame& f, __time64_t* pLo, __time64_t* pHi, __time64_t limit) {
  const CJobWork& w = f.w;
  __time64_t mfgStart = w.m_mfg.t[0], mfgEnd = w.m_mfg.t[w.m_mfg.n - 1];
  if (f.bForward) {
    // With the job ending at 5000, a limit of 7000 lowers a far end of 9000 to 7000, while a limit
    // of 4000 is first changed to 91400 and then lowers only a far end beyond that.
    if (limit < mfgEnd) limit = mfgEnd + 86400;
    if (limit < *pHi) *pHi = limit;
  } else {
    if (limit > mfgStart) limit = mfgStart - 86400;
    if (limit > *pLo) *pLo = limit;
  }
}

// The window beside the placed job into which it may grow.
static void CutDownWindow(CPlaceFrame& f, __time64_t tGapStart, __time64_t tGapEnd, __time64_t* pLo,
                          __time64_t* pHi) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CAssignParam& p = *plan.m_pParam;
  const bool bBucket = w.m_pResource->TIMEBUCKET[0] != '\0' || p.m_nTimeBucketEnable != 0;
  const bool bWithSetups = bBucket && p.m_nTimeBktDanContinue == 2;
  if (f.bForward) {
    *pLo = (bWithSetups && w.m_post.n >= 2) ? w.m_post.t[w.m_post.n - 1] : w.m_mfg.t[w.m_mfg.n - 1];
    __time64_t hi = tGapEnd;
    // The next job's new pre set-up takes room in front of it, so the window ends where that
    // set-up begins; the job's own start counts only when no pieces were laid. Neighbours on the
    // sub-resources narrow the window the same way.
    if (w.m_pNextJob != NULL) hi = w.m_nextPre.n >= 2 ? w.m_nextPre.t[0] : w.m_pNextJob->JOBSTART;
    for (auto& kv : w.m_mapPreSubDan) {
      const CSubResDandori* d = kv.second;
      if (d == NULL || d->m_pJob == NULL) continue;
      __time64_t lim = d->m_nBounds >= 2 ? d->GetFirstTime() : d->m_pJob->JOBSTART;
      if (lim < hi) hi = lim;
    }
    if (!p.m_nFwrdAllctJbDlyDdt) {
      __time64_t due = PlaceDueBound(f);
      if (due < hi) hi = due;
    }
    *pHi = hi;
  } else {
    __time64_t lo = tGapStart;
    if (w.m_pPrevJob != NULL) lo = w.m_prevPost.n >= 2 ? w.m_prevPost.t[w.m_prevPost.n - 1] : w.m_pPrevJob->JOBEND;
    for (auto& kv : w.m_mapPostSubDan) {
      const CSubResDandori* d = kv.second;
      if (d == NULL || d->m_pJob == NULL) continue;
      __time64_t lim = d->m_nBounds >= 2 ? d->GetLastTime() : d->m_pJob->JOBEND;
      if (lim > lo) lo = lim;
    }
    // Growing backward must not pull the start before the lot's SST, the same floor that the type
    // F backward step applies.
    if (f.pLot != NULL && f.pLot->SST > lo) lo = f.pLot->SST;
    if (p.m_nScdBwToFwEnb) plan.RaiseToWaitWindows(&lo, NULL);
    *pLo = lo;
    *pHi = (bWithSetups && w.m_pre.n >= 2) ? w.m_pre.t[0] : w.m_mfg.t[0];
  }
  if (bBucket) {
    __time64_t b = 0;
    if (plan.NextTimeBucketBoundary(w.m_pResource, w.m_mfg.t[0], f.cDir, &b) == 1)
      NarrowWindow(f, pLo, pHi, b);
  }
  // The full length is laid here, not the shortened one, to learn where growth would break the
  // interruption tolerance; the window is narrowed to that time.
  if (w.m_nTolerance > 0) {
    std::vector<__time64_t> b(VELK_MAX_BOUNDS);
    std::vector<double> rates(VELK_MAX_BOUNDS);
    int n = f.bRated ? plan.SpanForwardByQuantity(*f.pLine, w.m_mfg.t[0], &b[0], &rates[0], w.m_dFullAmount)
                     : plan.SpanForward(*f.pLine, w.m_mfg.t[0], &b[0], w.m_nFullTime);
    __time64_t retry = 0;
    if (n > 2 && CVelkPlan::CheckInterruptionsReversed(n, &b[0], f.cDir, w.m_nTolerance, &retry) == -1)
      NarrowWindow(f, pLo, pHi, retry);
  }
}

// How much of the cut the window gives back: seconds (or an amount for type F).
static double MeasureExtra(CPlaceFrame& f, __time64_t lo, __time64_t hi, double dWanted) {
  CVelkPlan& plan = f.plan;
  char type = f.w.m_pResource->RESTYPE[0];
  if (hi <= lo || dWanted <= 0) return 0;
  if (f.bRated) {
    double q = 0;
    plan.MeasureProducibleQuantity(*f.pLine, lo, hi, &q, dWanted, f.cDir);
    return q < 0 ? 0 : q > dWanted ? dWanted : q;
  }
  int s = 0;
  int nWanted = dWanted > INT_MAX ? INT_MAX : (int)dWanted;
  if (type == 'M')
    plan.MeasureFreeSeconds(*f.pLine, lo, hi, &s, nWanted, f.cDir);
  else
    plan.MeasureWorkingSeconds(*f.pLine, lo, hi, &s, nWanted, f.cDir);
  // The result stays between 0 and the wish: 900 wanted with 600 found gives 600, with 1200 found
  // gives 900.
  return s < 0 ? 0 : s > nWanted ? nWanted : s;
}

int ExtendCutDown(CPlaceFrame& f, __time64_t tGapStart, __time64_t tGapEnd) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  // With 3600 seconds cut to 2700 the wish is 900. A window giving 600 makes the job 3300 and asks
  // for a new round, whose wish is 300; the rounds stop once nothing is gained.
  double wanted = f.bRated ? w.m_dFullAmount - f.a : (double)w.m_nFullTime - f.t;
  if (wanted <= (f.bRated ? 5e-7 : 0) || w.m_mfg.n < 2) return 0;
  __time64_t lo = 0, hi = 0;
  CutDownWindow(f, tGapStart, tGapEnd, &lo, &hi);
  double extra = MeasureExtra(f, lo, hi, wanted);
  if (extra > 0 && w.m_nSubRes > 0) {
    // The lengthened pieces must find room on the sub-resources too.
    std::vector<__time64_t> b(VELK_MAX_BOUNDS);
    std::vector<double> rates(VELK_MAX_BOUNDS);
    // The longer job is laid from its present start as a trial. If the sub-resources set a limit,
    // the window is narrowed to it and measured once more.
    int n = f.bRated ? plan.SpanForwardByQuantity(*f.pLine, w.m_mfg.t[0], &b[0], &rates[0], f.a + extra)
                     : plan.SpanForward(*f.pLine, w.m_mfg.t[0], &b[0], f.t + (int)extra);
    __time64_t limit = 0;
    if (n >= 2 && plan.FindSubResourceLimit(&w, &b[0], n, f.cDir, &limit) == -1) {
      NarrowWindow(f, &lo, &hi, limit);
      extra = MeasureExtra(f, lo, hi, wanted);
    }
  }
  // A rate-loaded job could otherwise grow by ever smaller amounts, round after round.
  if (extra <= (f.bRated ? 5e-7 : 0)) return 0;
  // For a rated job only the amount grows and f.t keeps the shortened seconds; the next accepted
  // type F step sets PRODUCTTIME from the summed pieces.
  if (f.bRated) {
    f.a += extra;
  } else {
    f.t += (int)extra;
  }
  w.m_pJob->PRODUCTTIME = f.t;
  plan.m_nJobSpanSeconds = f.t;
  plan.m_dJobSpanAmount = f.a;
  return 1;
}
