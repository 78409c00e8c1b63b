// VelkWaitLinked.cpp - when a placement broke the window of a relation, the related job is
// placed again; these limits say where it must start so that the relation holds with the job
// in hand where it now is. The limit always moves the related job (a later one earlier, an
// earlier one later) by at least one second, so that repeated re-placements make progress.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {
bool HasRelativeText(const char* p) { return p[0] != '\0' && p[0] != ' '; }
}  // namespace

// What the limits need of the linked job: its main resource, that resource's time line and
// the time line the waits are counted on (the work area's resource, else the same).
struct CLinkedJobPlace {
  std::string res;
  const _resource* pRes = NULL;
  const CTimeline* line = NULL;
  const CTimeline* waitLine = NULL;
  int nCombi = 0;
};

static bool FindLinkedPlace(CVelkPlan& plan, const _job* pLinked, const CTimeline* pWorkLine, CLinkedJobPlace* p) {
  const _assignresource* a = plan.GetAssignResource(pLinked, 0);
  if (a == NULL) return false;
  p->res = WAIT_FIELD(a->RESCODE);
  p->pRes = plan.FindResource(p->res.c_str());
  p->line = plan.FindTimeline(p->res.c_str());
  p->waitLine = pWorkLine != NULL ? pWorkLine : p->line;
  std::string combi = WAIT_FIELD(a->RESERVE1);
  p->nCombi = combi.size() > 1 ? atoi(combi.c_str() + 1) : 0;
  return p->waitLine != NULL;
}

// The linked job's manufacturing span laid from t on its main resource (by amount on a
// type F resource), backward to end at t or forward to start there; the span's far end.
// Its own capability on that resource measures it; the one handed in only when that is missing.
static bool LayLinkedSpan(CVelkPlan& plan, _job* pLinked, _ability* pAbility, const CLinkedJobPlace& place,
                          __time64_t t, bool bBackward, __time64_t* pOut) {
  if (place.line == NULL) return false;
  _ability* own = plan.FindAbility(WAIT_FIELD(pLinked->ITEMCODE).c_str(), place.res.c_str(), place.nCombi);
  if (own != NULL) pAbility = own;
  bool bRated = place.pRes != NULL && place.pRes->RESTYPE[0] == 'F';
  int nSeconds = plan.CalcJobTime(pLinked, place.res.c_str(), pAbility, bRated ? 'F' : '\0');
  if (nSeconds < 0) return false;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  std::vector<double> rates(VELK_MAX_BOUNDS);
  double dAmount = (double)nSeconds * pAbility->REQUESTQTY;
  int n;
  if (bBackward)
    n = bRated ? plan.SpanBackwardByQuantity(*place.line, t, &bounds[0], &rates[0], dAmount)
               : plan.SpanBackward(*place.line, t, &bounds[0], nSeconds);
  else
    n = bRated ? plan.SpanForwardByQuantity(*place.line, t, &bounds[0], &rates[0], dAmount)
               : plan.SpanForward(*place.line, t, &bounds[0], nSeconds);
  if (n < 2) return false;
  *pOut = bBackward ? bounds[0] : bounds[(size_t)n - 1];
  return true;
}

// w + 1 working seconds from t: forward the end minus 1 second, backward the start plus 1.
static bool WorkingWait(CVelkPlan& plan, const CTimeline& line, __time64_t t, long long w, bool bBackward,
                        __time64_t* pOut) {
  if (w < 0 || w + 1 > 0x7FFFFFFF) return false;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  int n = bBackward ? plan.SpanBackward(line, t, &bounds[0], (int)(w + 1))
                    : plan.SpanForwardSkipMarked(line, t, &bounds[0], (int)(w + 1));
  if (n < 2) return false;
  *pOut = bBackward ? bounds[0] + 1 : bounds[(size_t)n - 1] - 1;
  return true;
}

static long long WaitSeconds(const CVelkPlan& plan, const WaitLink& l) {
  long long unit = plan.m_pParam != NULL && plan.m_pParam->m_nWaitTimeUnit > 0 ? plan.m_pParam->m_nWaitTimeUnit : 60;
  return (long long)l.nWaitTime * unit;
}

__time64_t CVelkPlan::LimitForLaterJob(__time64_t tStart, __time64_t tEnd, _ability* pAbility, _job* pLinked,
                                       const WaitLink* pLink, CJobWork* pWork) {
  CLinkedJobPlace place;
  if (pLink == NULL || pLinked == NULL || pAbility == NULL || !FindLinkedPlace(*this, pLinked, WorkTimeline(pWork), &place))
    return 0;
  const WaitLink& l = *pLink;
  const _job* pCurrent = pWork != NULL && pWork->m_pJob != NULL ? pWork->m_pJob : m_waitTime.m_pJob;
  __time64_t t0 = (l.bFirstEnd == 1 || l.bSecondEnd == 1) ? tEnd : tStart;
  __time64_t t = t0;
  long long w = WaitSeconds(*this, l);
  if (HasRelativeText(l.szRelWait)) {
    if (ApplyRelativeWaitForward(&t, place.waitLine, l.szRelWait, pCurrent, l.bSecondEnd, l.bFirstEnd) != 0) return 0;
    if (!IsPieces(l.szRelWait) && l.bSecondEnd != 1 && l.nWaitTime == 0) t -= 1;
  } else if (KindIn(l.cWaitKind, "EL")) {
    t = t0 + w;
  } else if (KindIn(l.cWaitKind, "GN") && !WorkingWait(*this, *place.waitLine, t0, w, false, &t)) {
    return 0;
  }
  if (l.bSecondEnd == 1 && !LayLinkedSpan(*this, pLinked, pAbility, place, t, true, &t)) return 0;
  return t < pLinked->JOBSTART ? t : pLinked->JOBSTART - 1;
}

__time64_t CVelkPlan::LimitForEarlierJob(__time64_t tStart, __time64_t tEnd, _ability* pAbility, _job* pLinked,
                                         const WaitLink* pLink, CJobWork* pWork) {
  CLinkedJobPlace place;
  if (pLink == NULL || pLinked == NULL || pAbility == NULL || !FindLinkedPlace(*this, pLinked, WorkTimeline(pWork), &place))
    return 0;
  const WaitLink& l = *pLink;
  __time64_t t0 = l.bSecondEnd == 1 ? tEnd : tStart;
  __time64_t t = t0;
  long long w = WaitSeconds(*this, l);
  if (KindIn(l.cWaitKind, "EL"))
    t = t0 - w;
  else if (KindIn(l.cWaitKind, "GN") && !WorkingWait(*this, *place.waitLine, t0, w, true, &t))
    return 0;
  if (HasRelativeText(l.szRelWait)) {
    // Pieces backward are those of the earlier job: the linked one.
    if (ApplyRelativeWaitBackward(&t, place.waitLine, l.szRelWait, pLinked, l.bSecondEnd, l.bFirstEnd) != 0) return 0;
    bool bEndMethod = l.pComposition != NULL ? l.pComposition->OVERLAPMETHOD[0] == 'E' : l.bFirstEnd == 1;
    if (!IsPieces(l.szRelWait) && (l.bSecondEnd == 1 || bEndMethod)) t += 1;
  }
  if (l.bFirstEnd == 1 && !LayLinkedSpan(*this, pLinked, pAbility, place, t, false, &t)) return 0;
  return t > pLinked->JOBSTART ? t : pLinked->JOBSTART + 1;
}
