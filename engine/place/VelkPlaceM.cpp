// VelkPlaceM.cpp - placing a job on a machine (type M) under finite capacity: the job's
// working seconds, its own set-ups and the new set-ups of the jobs before and after it must
// share one free gap of the machine's time line; the search moves through the gaps in the
// lot's direction until one holds them all and every check agrees.
#include "VelkPlaceFrame.h"
#include <vector>

namespace {

// The search of one type M placement; the state a step leaves for the next.
struct CMachineSearch {
  explicit CMachineSearch(CPlaceFrame& frame) : f(frame) {}
  CPlaceFrame& f;
  // The gap found by the latest Step. The later checks use its borders to leave it, and
  // PlaceOnTypeM passes them to ExtendCutDown after the search.
  CFreeSlot slot;
  int Step(__time64_t* pS, int* pAnswer);
  int Take(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int Checks(__time64_t* pS, int* pAnswer);
  int BucketCheck(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int NeighbourBuckets(__time64_t* pS);
  void LogLimit(long long nStep);
};

void CMachineSearch::LogLimit(long long nStep) {
  CJobWork& w = f.w;
  f.plan.WriteLog("SYSTEM ERROR(1018) [%s][%s][%d]", PLACE_TEXT(w.m_pJob->JOBCODE).c_str(),
                  PLACE_TEXT(w.m_pResource->RESCODE).c_str(), (int)nStep);
  // Row 0 is logged along with the sub-resources, hence the inclusive bound; the second condition
  // guards against fewer rows than m_nSubRes announces.
  for (int i = 0; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++) {
    const _assignresource& r = w.m_assign[(size_t)i];
    std::string combi = PLACE_TEXT(r.RESERVE1);
    f.plan.WriteLog("          [%s][%s]", PLACE_TEXT(r.RESCODE).c_str(), combi.empty() ? "" : combi.c_str() + 1);
  }
}

// One round: find a gap near S, compute the set-ups this gap would need, let TypeMGapMove judge
// the seconds, and only then lay pieces. The set-ups depend on the neighbours, so they cannot be
// known before the gap is.
int CMachineSearch::Step(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  const int n = (int)line.size();
  __time64_t S = *pS;
  int r = plan.FindFreeSlotBySeconds(line, &S, f.t, f.tPeriodStart, f.tPeriodEnd, f.pLot, w.m_pResource, &slot);
  if (r != 0) {
    *pAnswer = r;
    return STEP_TAKEN;
  }
  _job* prev = slot.nPrevEnd >= 0 && slot.nPrevEnd < n ? plan.TimelineJob(line[(size_t)slot.nPrevEnd]) : NULL;
  _job* next = slot.nNextStart >= 0 && slot.nNextStart < n ? plan.TimelineJob(line[(size_t)slot.nNextStart]) : NULL;
  // Non-zero when the gap begins at the period's start although a job precedes it. TypeMGapMove
  // then charges that job's new set-up to these seconds first: with 500 here, a set-up of 200
  // costs the job no room and one of 700 costs it 200.
  long long frontFree = (slot.tGapStart == f.tPeriodStart && prev != NULL) ? slot.nWholeGapSeconds : 0;
  // The set-ups between the neighbours, computed as if the job started at S.
  w.m_pPrevJob = prev;
  w.m_pNextJob = next;
  __time64_t saved = w.m_pJob->JOBSTART;
  w.m_pJob->JOBSTART = S;
  r = plan.ComputeWorkSetups(&w);
  // Put back before r is judged, so that a failed computation does not leave the trial start in
  // the job.
  w.m_pJob->JOBSTART = saved;
  if (r != 0) {
    *pAnswer = -1;
    return STEP_TAKEN;
  }
  CGapSetups s = {w.m_nPrevPostTime, w.m_nPreTime, w.m_nPostTime, w.m_nNextPreTime};
  long long shift = 0;
  // With this flag a forward position that is short of room in front is taken without a shift,
  // provided the shortage would fit behind; the set-up checks that follow then decide.
  bool bUnshifted = HasResourceSetupRows(plan) && w.m_nSubRes > 0;
  // Forward example: 100 seconds free before S, 2000 after, 60 for the previous job's set-up, 120
  // for the own one and 900 to make. The front needs 180, so 80 are missing, and S moves 80
  // seconds later when a shift is allowed.
  switch (TypeMGapMove(f.bForward, (long long)slot.dBefore, (long long)slot.dAfter, frontFree, s, f.t, bUnshifted,
                       &shift)) {
    case VELK_GAP_NEXT:
      *pS = PlaceMoveTo(f, S, f.bForward ? slot.tGapEnd : slot.tGapStart);
      return STEP_AGAIN;
    case VELK_GAP_SHIFT:
      *pS = f.bForward ? S + shift : S - shift;
      return STEP_AGAIN;
    // Arises in a backward search only. The start goes a full f.t before the gap in plain clock
    // seconds, and the next round's gap search works from there.
    case VELK_GAP_BEFORE:
      *pS = slot.tGapStart - f.t;
      return STEP_AGAIN;
    default:
      break;
  }
  *pS = S;
  return Take(pS, s, pAnswer);
}

// Lays the manufacturing first and judges it alone, then the set-ups around it. The limits and
// wait windows end the search when they fail, whereas an interruption or a set-up conflict can
// move S.
int CMachineSearch::Take(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  const __time64_t S = *pS;
  int n = plan.SpanForward(line, S, w.m_mfg.t, f.t);
  w.m_mfg.n = n < 2 ? 0 : n;
  if (n < 2) {
    *pAnswer = -2;
    return STEP_TAKEN;
  }
  if (!f.bForward && plan.m_pParam->m_nScdBwToFwEnb && plan.CheckWaitWindows(w.m_mfg.t[0], w.m_mfg.t[n - 1]) != 0) {
    *pAnswer = -2;
    return STEP_TAKEN;
  }
  int r = plan.CheckPlanningLimits(w.m_mfg.t[0], w.m_mfg.t[n - 1]);
  if (r != 0) {
    *pAnswer = r;
    return STEP_TAKEN;
  }
  __time64_t retry = 0;
  if (n > 2 && w.m_nTolerance > 0 && CVelkPlan::CheckInterruptions(n, w.m_mfg.t, f.cDir, w.m_nTolerance, &retry) != 0) {
    if (f.bForward) {
      *pS = retry > S ? retry : S + 1;
    } else {
      // The new start is worked back from the time the check gave and forced below S, because a
      // start at or after S would repeat positions already tried.
      __time64_t start = 0;
      if (!PlaceSpanBackStart(f, retry, f.t, 0, &start)) {
        *pAnswer = -2;
        return STEP_TAKEN;
      }
      *pS = start < S ? start : S - 1;
    }
    return STEP_AGAIN;
  }
  w.m_nProductTime = f.t;
  r = LaySetupPieces(f, pS, s.pre, s.post, s.pp, s.np);
  if (r == 1) return STEP_AGAIN;
  if (r != 0) {
    *pAnswer = -2;
    return STEP_TAKEN;
  }
  return Checks(pS, pAnswer);
}

// Needs the pieces Take has laid. The bucket comes last because its span can include the set-ups.
int CMachineSearch::Checks(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CAssignParam& p = *plan.m_pParam;
  const __time64_t S = *pS;
  const int n = w.m_mfg.n;
  // Rack room for the item this job makes.
  if (p.m_nShedCndEnb == 1 && w.m_pJob->PARENTJOBCODE[0] == '\0') {
    __time64_t t = 0;
    int r = plan.GetRackFreeTime(w.m_pJob, w.m_mfg.t[0], f.cDir, &t);
    if (r == -2) {
      *pAnswer = -2;
      return STEP_TAKEN;
    }
    if (r == -1) {
      if (f.bForward) {
        *pS = t;
      } else if (!PlaceSpanBackStart(f, t, f.t, 0, pS)) {
        *pAnswer = -2;
        return STEP_TAKEN;
      }
      return STEP_AGAIN;
    }
  }
  if (HasResourceSetupRows(plan) && w.m_nSubRes > 0) {
    __time64_t t = 0;
    int r = plan.CheckNeighbourSetups(&w, &t);
    if (r == 0 && p.m_nTimeBktDanContinue == 2) {
      if (NeighbourBuckets(pS)) return STEP_AGAIN;
    } else if (r == -1) {
      // A time behind S, seen in the search direction, would lead back to positions already left,
      // so the search ends with -1 instead. A time equal to S still counts as ahead.
      bool bAhead = f.bForward ? t >= S : t <= S;
      if (!bAhead) {
        *pAnswer = -1;
        return STEP_TAKEN;
      }
      *pS = PlaceMoveTo(f, S, t);
      return STEP_AGAIN;
    } else if (r != 0) {
      *pAnswer = r;
      return STEP_TAKEN;
    }
  }
  w.m_bSerialRetry = 0;
  if (w.m_nSubRes > 0) {
    __time64_t bound = 0;
    if (f.bForward)
      plan.m_waitTime.GetEarliestStart('F', &bound);
    else
      plan.m_waitTime.GetLatestEnd('B', &bound);
    // Checked on a copy, so that S changes only when the answer is -1. The limits passed are the
    // gap's borders, not the period's.
    __time64_t t = S;
    int r = plan.CheckSubResources(&w, &t, f.cDir, slot.tGapStart, slot.tGapEnd, bound);
    if (r == -1) {
      *pS = t;
      return STEP_AGAIN;
    }
    if (r != 0) {
      *pAnswer = r;
      return STEP_TAKEN;
    }
  }
  (void)n;
  // Built again from w, so that the bucket is judged with the set-up times as they stand after the
  // checks above.
  CGapSetups s = {w.m_nPrevPostTime, w.m_nPreTime, w.m_nPostTime, w.m_nNextPreTime};
  return BucketCheck(pS, s, pAnswer);
}

// With buckets that include set-ups: the neighbours' sub-resource set-up pieces must lie in
// their resources' buckets. Answers 1 when S moved.
int CMachineSearch::NeighbourBuckets(__time64_t* pS) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  // Side 0 covers set-ups that follow their job, side 1 those that precede it. The first piece
  // that is cut decides the move; the others are looked at again in the next round.
  for (int side = 0; side < 2; side++) {
    CMapJobCodeToSubDan& map = side == 0 ? w.m_mapPostSubDan : w.m_mapPreSubDan;
    for (auto& kv : map) {
      const CSubResDandori* d = kv.second;
      if (d == NULL || d->m_pJob == NULL || d->m_nBounds < 2) continue;
      const _assignresource* row = plan.GetAssignResource(d->m_pJob, 0);
      const _resource* res = row != NULL ? plan.FindResource(PLACE_TEXT(row->RESCODE).c_str()) : NULL;
      if (res == NULL) continue;
      // A copy, because one end is replaced below for the test and the stored bounds must stay as
      // they are.
      std::vector<__time64_t> b(d->m_tBounds, d->m_tBounds + d->m_nBounds);
      // The bucket is judged with the neighbour's own manufacturing on the set-up's side.
      bool bFixed = CVelkPlan::IsTimeFixed(d->m_pJob->FIXEDFLAG[0]);
      // A closing set-up from 1000 to 1100 after manufacturing that began at 400 is judged as 400
      // to 1100. A job with fixed times is judged with the set-up's own bound instead.
      if (side == 0)
        b.front() = bFixed ? d->GetFirstBound() : d->m_pJob->JOBSTART;
      else
        b.back() = bFixed ? d->GetLastBound() : d->m_pJob->JOBEND;
      __time64_t cut = 0;
      if (plan.FindTimeBucketCut(res, &b[0], (int)b.size(), &cut) == 0) continue;
      if (side == 0)
        *pS = f.bForward ? slot.tGapEnd : d->m_pJob->JOBSTART - f.t;
      else
        *pS = f.bForward ? d->m_pJob->JOBEND : slot.tGapStart - f.t;
      return 1;
    }
  }
  return 0;
}

int CMachineSearch::BucketCheck(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CAssignParam& p = *plan.m_pParam;
  const __time64_t S = *pS;
  const bool bSetups = p.m_nTimeBktDanContinue == 2;
  __time64_t cut = 0;
  if (bSetups) {
    // The neighbours' new set-ups stay inside the bucket as well.
    bool bBad = (w.m_prevPost.n >= 2 && plan.FindTimeBucketCut(w.m_pResource, w.m_prevPost.t, w.m_prevPost.n, &cut) != 0) ||
                (w.m_nextPre.n >= 2 && plan.FindTimeBucketCut(w.m_pResource, w.m_nextPre.t, w.m_nextPre.n, &cut) != 0);
    // No position next to these neighbours helps, so the search leaves the gap altogether.
    if (bBad) {
      *pS = f.bForward ? slot.tGapEnd : slot.tGapStart - f.t;
      return STEP_AGAIN;
    }
  }
  __time64_t span[2] = {(bSetups && w.m_pre.n >= 2) ? w.m_pre.t[0] : w.m_mfg.t[0],
                        (bSetups && w.m_post.n >= 2) ? w.m_post.t[w.m_post.n - 1] : w.m_mfg.t[w.m_mfg.n - 1]};
  cut = 0;
  if (plan.FindTimeBucketCut(w.m_pResource, span, 2, &cut) == 0) {
    *pAnswer = 0;
    return STEP_TAKEN;
  }
  // S must pass the cut and, when buckets include set-ups, the own set-up too: a cut at 7200 and
  // 600 seconds give 7800 in unbroken working time. If that does not move S forward, it advances
  // by the set-up's length or one second, so the search cannot stand still.
  if (f.bForward) {
    __time64_t to = cut;
    if (bSetups && s.pre > 0) {
      std::vector<__time64_t> b(VELK_MAX_BOUNDS);
      int n = plan.SpanForward(*f.pLine, cut, &b[0], s.pre);
      if (n >= 2) to = b[(size_t)n - 1];
    }
    *pS = to > S ? to : S + (s.pre > 0 ? s.pre : 1);
  } else {
    __time64_t start = 0;
    // Manufacturing and closing set-up must both end at the cut: 7200 with 900 + 300 seconds gives
    // a start of 6000 in unbroken working time.
    long long secs = (long long)f.t + (bSetups ? s.post : 0);
    bool bOk = PlaceSpanBackStart(f, cut, secs, 0, &start);
    *pS = (bOk && start < S) ? start : S - (s.post > 0 ? s.post : 1);
  }
  return STEP_AGAIN;
}
}  // namespace

int CVelkPlan::PlaceOnTypeM(CResWeight* pWeight, CJobWork* pWork, _lot* pLot) {
  if (pWork == NULL) return -1;
  CPlaceFrame f(*this, *pWork, pLot != NULL ? pLot : pWork->m_pLot);
  int r = PreparePlacement(f, false, true);
  if (r != 0) return r;
  CMachineSearch search(f);
  // Each round searches afresh from its own start position. Another one follows only after a
  // success, when the job has a full time set and ExtendCutDown agrees.
  do {
    __time64_t S = 0;
    if ((r = StartSearch(f, &S, true)) != 0) return r;
    int answer = -1;
    for (long long step = 1;; step++) {
      if (step > f.nLimit) {
        search.LogLimit(step);
        return -1;
      }
      // Logs the last five steps before the limit; with a limit of 1000 these are steps 996 to
      // 1000.
      if (step > f.nLimit - 5) WriteLog("Max近し [%s]", PlaceTimeText(S).c_str());
      if (search.Step(&S, &answer) == STEP_TAKEN) break;
    }
    if (answer != 0) return answer;
  } while (pWork->m_nFullTime > 0 && ExtendCutDown(f, search.slot.tGapStart, search.slot.tGapEnd));
  return CompletePlacement(f, pWeight, false);
}
