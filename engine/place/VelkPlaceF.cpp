// VelkPlaceF.cpp - placing a job on a rate-loaded resource (type F) under finite capacity:
// the job needs an amount that each working period consumes at its own rate, so its length
// depends on where it lies. The previous job's new post set-up, the job's own set-ups and the
// next job's new pre set-up are chained through one free gap of the time line.
#include "VelkPlaceFrame.h"
#include <vector>

namespace {

// RunSearchRound calls Step repeatedly. Step finds the gap at S and hands on to Forward or
// Backward, then Accept, then Buckets. A step that moves *pS returns STEP_AGAIN, so gap,
// neighbours and set-ups are derived afresh. The slot is a member because PlaceOnTypeF still needs
// its gap limits after the search.
struct CRatedSearch {
  explicit CRatedSearch(CPlaceFrame& frame) : f(frame) {}
  CPlaceFrame& f;
  CFreeSlot slot;
  int Step(__time64_t* pS, int* pAnswer);
  int Forward(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int Backward(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int Accept(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int Buckets(__time64_t* pS, const CGapSetups& s, int* pAnswer);
  int End(int* pAnswer, int answer) {
    *pAnswer = answer;
    return STEP_TAKEN;
  }
  // Seconds laid from (back to) a time; the end (start) of the span, false when none fits.
  bool Lay(__time64_t from, int nSeconds, bool bForward, __time64_t* pOut) {
    std::vector<__time64_t> b(VELK_MAX_BOUNDS);
    int n = bForward ? f.plan.SpanForward(*f.pLine, from, &b[0], nSeconds)
                     : f.plan.SpanBackward(*f.pLine, from, &b[0], nSeconds);
    // Bounds come in start and end pairs, so fewer than two mean no span; *pOut then keeps its old
    // value, which Buckets relies on.
    if (n < 2) return false;
    *pOut = bForward ? b[(size_t)n - 1] : b[0];
    return true;
  }
  // The next gap forward: with a next job S moves to the gap end, without one nothing fits.
  int NextGap(__time64_t* pS, __time64_t S, int* pAnswer) {
    if (f.w.m_pNextJob == NULL) return End(pAnswer, -1);
    *pS = PlaceMoveTo(f, S, slot.tGapEnd);
    return STEP_AGAIN;
  }
  // Backward to the gap start: nothing before the gap start without a previous job.
  int GapStart(__time64_t* pS, __time64_t S, int* pAnswer) {
    if (f.w.m_pPrevJob == NULL && slot.dBefore <= 0) return End(pAnswer, -2);
    *pS = PlaceMoveTo(f, S, slot.tGapStart);
    return STEP_AGAIN;
  }
};

int CRatedSearch::Step(__time64_t* pS, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CTimeline& line = *f.pLine;
  const int n = (int)line.size();
  __time64_t S = *pS;
  int r = plan.FindFreeSlotByQuantity(line, &S, f.a, f.tPeriodStart, f.tPeriodEnd, f.pLot, w.m_pResource, &slot);
  if (r != 0) return End(pAnswer, r);
  w.m_pPrevJob = slot.nPrevEnd >= 0 && slot.nPrevEnd < n ? plan.TimelineJob(line[(size_t)slot.nPrevEnd]) : NULL;
  w.m_pNextJob = slot.nNextStart >= 0 && slot.nNextStart < n ? plan.TimelineJob(line[(size_t)slot.nNextStart]) : NULL;
  // JOBSTART holds the trial position only while the set-ups are computed, and is put back before
  // the result is tested, so a failure leaves it unchanged too.
  __time64_t saved = w.m_pJob->JOBSTART;
  w.m_pJob->JOBSTART = S;
  r = plan.ComputeWorkSetups(&w);
  w.m_pJob->JOBSTART = saved;
  if (r != 0) return End(pAnswer, -1);
  CGapSetups s = {w.m_pPrevJob ? w.m_nPrevPostTime : 0, w.m_nPreTime, w.m_nPostTime,
                  w.m_pNextJob ? w.m_nNextPreTime : 0};
  *pS = S;
  return f.bForward ? Forward(pS, s, pAnswer) : Backward(pS, s, pAnswer);
}

// Finds the earliest start the set-ups in front allow. In unbroken working time, a previous job
// ending at 1000 with pp 300 and pre 200 gives a chain of 1500, so S = 1200 moves to 1500 and is
// searched again; S = 1600 goes on to the checks behind the job.
int CRatedSearch::Forward(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const __time64_t S = *pS;
  __time64_t chain = slot.tGapStart;
  if (s.pp > 0) {
    if (!Lay(w.m_pPrevJob->JOBEND, s.pp, true, &chain)) return NextGap(pS, S, pAnswer);
    if (chain < f.tPeriodStart) chain = f.tPeriodStart;
  }
  if (s.pre > 0 && !Lay(chain, s.pre, true, &chain)) return NextGap(pS, S, pAnswer);
  if (chain > S) {
    if (chain > slot.tGapEnd) return NextGap(pS, S, pAnswer);
    *pS = chain;
    return STEP_AGAIN;
  }
  std::vector<__time64_t> b(VELK_MAX_BOUNDS);
  std::vector<double> rates(VELK_MAX_BOUNDS);
  int n = plan.SpanForwardByQuantity(*f.pLine, S, &b[0], &rates[0], f.a);
  if (n < 2 || b[(size_t)n - 1] > slot.tGapEnd) return NextGap(pS, S, pAnswer);
  __time64_t end = b[(size_t)n - 1];
  if (s.post > 0 && (!Lay(end, s.post, true, &end) || end > slot.tGapEnd)) return NextGap(pS, S, pAnswer);
  if (s.np > 0 && (!Lay(end, s.np, true, &end) || end > slot.tGapEnd)) return NextGap(pS, S, pAnswer);
  return Accept(pS, s, pAnswer);
}

// Works from the gap end towards the front. With the gap end at 10000 and np + post 600 in
// unbroken working time, manufacturing must end by 9400; if the amount takes 3000 seconds there,
// it starts at 6400. A later S moves to 6400, an S at or before it is kept.
int CRatedSearch::Backward(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CVelkPlan& plan = f.plan;
  const __time64_t S = *pS;
  __time64_t chain = slot.tGapEnd;
  if (s.np + s.post > 0) {
    if (!Lay(slot.tGapEnd, s.np + s.post, false, &chain)) return End(pAnswer, -2);
    if (chain < slot.tGapStart) return GapStart(pS, S, pAnswer);
  }
  std::vector<__time64_t> b(VELK_MAX_BOUNDS);
  std::vector<double> rates(VELK_MAX_BOUNDS);
  int n = plan.SpanBackwardByQuantity(*f.pLine, chain, &b[0], &rates[0], f.a);
  if (n < 2) return End(pAnswer, -2);
  if (b[0] < S) {
    *pS = b[0];
    return STEP_AGAIN;
  }
  if (s.pre + s.pp > 0) {
    __time64_t start = 0;
    // Both set-ups are laid back from S as one stretch; if that reaches past the gap start, the
    // room in front of S is too short.
    if (!Lay(S, s.pre + s.pp, false, &start)) return End(pAnswer, -2);
    if (start < slot.tGapStart) return GapStart(pS, S, pAnswer);
  }
  if (f.pLot != NULL && S < f.pLot->SST) return End(pAnswer, -2);
  return Accept(pS, s, pAnswer);
}

int CRatedSearch::Accept(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  const CAssignParam& p = *plan.m_pParam;
  const __time64_t S = *pS;
  int n = plan.SpanForwardByQuantity(*f.pLine, S, w.m_mfg.t, w.m_dRates, f.a);
  w.m_mfg.n = n < 2 ? 0 : n;
  if (n < 2) return End(pAnswer, -2);
  if (!f.bForward && p.m_nScdBwToFwEnb && plan.CheckWaitWindows(w.m_mfg.t[0], w.m_mfg.t[n - 1]) != 0)
    return End(pAnswer, -2);
  int r = plan.CheckPlanningLimits(w.m_mfg.t[0], w.m_mfg.t[n - 1]);
  if (r != 0) return End(pAnswer, r);
  __time64_t tm = 0;
  // Two bounds are one unbroken piece, so only n above 2 has an interruption to test. The retry
  // time serves as a start forward but as an end backward, from which the amount is laid back. The
  // one-second fallbacks keep S moving.
  if (n > 2 && w.m_nTolerance > 0 && CVelkPlan::CheckInterruptions(n, w.m_mfg.t, f.cDir, w.m_nTolerance, &tm) != 0) {
    if (f.bForward) {
      *pS = tm > S ? tm : S + 1;
    } else {
      __time64_t start = 0;
      if (!PlaceSpanBackStart(f, tm, 0, f.a, &start)) return End(pAnswer, -2);
      *pS = start < S ? start : S - 1;
    }
    return STEP_AGAIN;
  }
  long long sum = 0;
  // Adds the pieces without the breaks between them: bounds 0, 600, 900, 1500 give 1200 seconds,
  // not 1500. The cap keeps the sum within int.
  for (int i = 0; i + 1 < n; i += 2) sum += w.m_mfg.t[i + 1] - w.m_mfg.t[i];
  w.m_nProductTime = sum > 0x7fffffffLL ? 0x7fffffff : (int)sum;
  w.m_pJob->PRODUCTTIME = w.m_nProductTime;
  r = LaySetupPieces(f, pS, s.pre, s.post, s.pp, s.np);
  if (r == 1) return STEP_AGAIN;
  if (r != 0) return End(pAnswer, -2);
  // Only a job without a parent job code is checked against the rack; -1 brings a time to try,
  // used as a start forward and as an end backward.
  if (p.m_nShedCndEnb == 1 && w.m_pJob->PARENTJOBCODE[0] == '\0') {
    r = plan.GetRackFreeTime(w.m_pJob, w.m_mfg.t[0], f.cDir, &tm);
    if (r == -2) return End(pAnswer, -2);
    if (r == -1) {
      if (f.bForward) {
        *pS = tm;
      } else if (!PlaceSpanBackStart(f, tm, 0, f.a, pS)) {
        return End(pAnswer, -2);
      }
      return STEP_AGAIN;
    }
  }
  if (HasResourceSetupRows(plan) && w.m_nSubRes > 0) {
    r = plan.CheckNeighbourSetups(&w, &tm);
    if (r == -1) {
      *pS = PlaceMoveTo(f, S, tm);
      return STEP_AGAIN;
    }
    if (r != 0) return End(pAnswer, r);
  }
  w.m_dAmount = f.a;
  w.m_bSerialRetry = 0;
  bool bNeighbourRows = (w.m_pPrevJob != NULL && plan.GetAssignResourceCount(w.m_pPrevJob) > 1) ||
                        (w.m_pNextJob != NULL && plan.GetAssignResourceCount(w.m_pNextJob) > 1);
  if (w.m_nSubRes > 0 || bNeighbourRows) {
    __time64_t bound = 0;
    if (f.bForward)
      plan.m_waitTime.GetEarliestStart('F', &bound);
    else
      plan.m_waitTime.GetLatestEnd('B', &bound);
    r = plan.CheckSubResourcesByQuantity(&w, pS, f.cDir, slot.tGapStart, slot.tGapEnd, bound);
    if (r == -1) return STEP_AGAIN;
    if (r != 0) return End(pAnswer, r);
  }
  return Buckets(pS, s, pAnswer);
}

int CRatedSearch::Buckets(__time64_t* pS, const CGapSetups& s, int* pAnswer) {
  CJobWork& w = f.w;
  CVelkPlan& plan = f.plan;
  // With the value 2 the set-ups must stay on one side of a bucket cut together with the job;
  // otherwise only manufacturing is tested.
  const bool bSetups = plan.m_pParam->m_nTimeBktDanContinue == 2;
  const __time64_t S = *pS;
  __time64_t cut = 0;
  // The neighbours' new set-ups hang on the neighbours' own times, so a small shift of this job
  // would not free them from a cut; S goes to the gap's far side instead.
  if (bSetups && ((w.m_prevPost.n >= 2 && plan.FindTimeBucketCut(w.m_pResource, w.m_prevPost.t, w.m_prevPost.n, &cut)) ||
                  (w.m_nextPre.n >= 2 && plan.FindTimeBucketCut(w.m_pResource, w.m_nextPre.t, w.m_nextPre.n, &cut)))) {
    *pS = f.bForward ? slot.tGapEnd : slot.tGapStart - f.t;
    return STEP_AGAIN;
  }
  __time64_t span[2] = {(bSetups && w.m_pre.n >= 2) ? w.m_pre.t[0] : w.m_mfg.t[0],
                        (bSetups && w.m_post.n >= 2) ? w.m_post.t[w.m_post.n - 1] : w.m_mfg.t[w.m_mfg.n - 1]};
  // The one exit with answer 0: no bucket cut lies in the span, and the earlier checks have
  // passed.
  if (plan.FindTimeBucketCut(w.m_pResource, span, 2, &cut) == 0) return End(pAnswer, 0);
  // Forward, the pre set-up starts at the cut: a cut at 5000 and pre 300 in unbroken working time
  // give S = 5300. Backward, the post set-up ends at the cut and the amount is laid back from its
  // start.
  if (f.bForward) {
    __time64_t to = cut;
    if (bSetups && s.pre > 0) Lay(cut, s.pre, true, &to);
    *pS = to > S ? to : S + 1;
  } else {
    __time64_t end = cut;
    if (bSetups && s.post > 0) Lay(cut, s.post, false, &end);
    __time64_t start = 0;
    if (!PlaceSpanBackStart(f, end, 0, f.a, &start)) return End(pAnswer, -2);
    *pS = start < S ? start : S - 1;
  }
  return STEP_AGAIN;
}
}  // namespace

int CVelkPlan::PlaceOnTypeF(CResWeight* pWeight, CJobWork* pWork, _lot* pLot) {
  if (pWork == NULL) return -1;
  CPlaceFrame f(*this, *pWork, pLot != NULL ? pLot : pWork->m_pLot);
  int r = PreparePlacement(f, true, true);
  if (r != 0) return r;
  CRatedSearch search(f);
  // Each round places the current amount from a new start; ExtendCutDown then adds what the window
  // gives back and asks for another round. Without a cut-down m_dFullAmount is 0 and one round is
  // enough.
  do {
    if ((r = RunSearchRound(f, search, 1013)) != 0) return r;
  } while (pWork->m_dFullAmount > 0 && ExtendCutDown(f, search.slot.tGapStart, search.slot.tGapEnd));
  return CompletePlacement(f, pWeight, false);
}
