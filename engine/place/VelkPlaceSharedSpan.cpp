// VelkPlaceSharedSpan.cpp - the searches on a shared resource's time line (types E, P and R):
// the free run around a position where a quantity fits for a number of working seconds, the
// free working seconds on either side, and the stacking rule of type R (overlapping jobs
// start together and agree on the attribute codes the resource's stacking rule selects).
#include "VelkPlaceFrame.h"
#include "VelkRes.h"
#include <vector>

namespace {


// Measures free capacity on a time line and judges which jobs may run together.
// FindSharedCapacitySpan moves a time until its entry is open, has room for the quantity and is
// followed by enough free seconds, using MeasureFreeAfter and MeasureFreeBefore to walk the
// entries outward. CheckStackingSpec works on pieces already laid: it finds an overlapped job,
// compares attribute codes and start times, and reports a time to move to. The walks rely on
// entries in time order, with TOTALQTY as the capacity free from an entry onward.
const char* SpecField(const _order* o, const _item* it, int n, bool bOrder) {
  // The tables turn a position from 1 to 8 into a field, read at n - 1. CompareSpecCode refuses
  // other numbers before they get here.
  static const size_t kOrder[] = {offsetof(_order, SPECCODE1), offsetof(_order, SPECCODE2), offsetof(_order, SPECCODE3),
                                  offsetof(_order, SPECCODE4), offsetof(_order, SPECCODE5), offsetof(_order, SPECCODE6),
                                  offsetof(_order, SPECCODE7), offsetof(_order, SPECCODE8)};
  static const size_t kItem[] = {offsetof(_item, SPECCODE1), offsetof(_item, SPECCODE2), offsetof(_item, SPECCODE3),
                                 offsetof(_item, SPECCODE4), offsetof(_item, SPECCODE5), offsetof(_item, SPECCODE6),
                                 offsetof(_item, SPECCODE7), offsetof(_item, SPECCODE8)};
  if (bOrder) return o != NULL ? reinterpret_cast<const char*>(o) + kOrder[n - 1] : NULL;
  return it != NULL ? reinterpret_cast<const char*>(it) + kItem[n - 1] : NULL;
}

// The n-th attribute code of one side: the order's when it has one, else the item's.
std::string SpecCode(const _order* o, const _item* it, int n) {
  const char* p = SpecField(o, it, n, true);
  std::string code = p != NULL ? PlaceText(p, sizeof o->SPECCODE1) : "";
  if (code.empty() && (p = SpecField(o, it, n, false)) != NULL) code = PlaceText(p, sizeof it->SPECCODE1);
  return code;
}
}  // namespace

// Answers 1 for a real difference and 0 otherwise. An empty code or "*" on either side agrees with
// anything, and a position out of range is logged and counts as agreement.
int CVelkPlan::CompareSpecCode(int n, const _order* pOrderA, const _item* pItemA, const _order* pOrderB,
                               const _item* pItemB) {
  if (n < 1 || n > 8) {
    WriteLog("SYSTEM ERROR(1023)");
    return 0;
  }
  std::string a = SpecCode(pOrderA, pItemA, n), b = SpecCode(pOrderB, pItemB, n);
  if (a.empty() || b.empty() || a == "*" || b == "*") return 0;
  return a == b ? 0 : 1;
}

// Walks from the entry after nPos, adding the open seconds until the capacity falls below the need
// or the limit is reached. From 100, with work ending at 160, resuming at 200 and capacity short
// from 260, it finds 60 + 60 = 120 seconds and a run end of 260. The result is the index of the
// stopping entry, or the line's size if there was none.
int CVelkPlan::MeasureFreeAfter(const CTimeline& line, int nPos, __time64_t t, __time64_t tLimit, double dQty,
                                __time64_t* pRunEnd, long long* pFree, int* pJobPos) {
  const int n = (int)line.size();
  // The tolerance keeps a rounding difference in the quantities from rejecting an exact fit.
  const double need = dQty - kTolerance;
  long long free = 0;
  int jobPos = n;
  bool bOpen = nPos >= 0 && nPos < n && !RowIs(TimelineRec(line, nPos), 'W', 'E');
  __time64_t x = t, runEnd = tLimit;
  int i = nPos + 1;
  for (; i < n; i++) {
    const _resourceplan& e = TimelineRec(line, i);
    __time64_t te = e.RESDATETIME < tLimit ? e.RESDATETIME : tLimit;
    if (bOpen && te > x) free += te - x;
    if (e.RESDATETIME >= tLimit) break;
    x = e.RESDATETIME;
    // A break stops the counting but not the run, and its capacity is not tested: the job may
    // continue when work resumes.
    if (RowIs(e, 'W', 'E')) {
      bOpen = false;
      continue;
    }
    if (RowIs(e, 'W', 'S')) {
      if (e.TOTALQTY < need) {
        runEnd = e.RESDATETIME;
        break;
      }
      bOpen = true;
      continue;
    }
    // Noted before the capacity test, so a job that blocks the run is still reported as the
    // neighbour.
    if (RowIs(e, 'M', 'S') && jobPos == n) jobPos = i;
    if (e.TOTALQTY < need) {
      runEnd = e.RESDATETIME;
      break;
    }
  }
  // The line ran out before the limit, so the run ends at its last entry.
  if (i >= n && n > 0 && TimelineRec(line, n - 1).RESDATETIME < tLimit) runEnd = TimelineRec(line, n - 1).RESDATETIME;
  if (pRunEnd) *pRunEnd = runEnd;
  if (pFree) *pFree = free;
  if (pJobPos) *pJobPos = jobPos;
  return i;
}

// The mirror of MeasureFreeAfter, starting with the entry at nPos itself. Going backward, a
// period's end opens the counting and its start closes it.
int CVelkPlan::MeasureFreeBefore(const CTimeline& line, int nPos, __time64_t t, __time64_t tLimit, double dQty,
                                 __time64_t* pRunStart, long long* pFree, int* pJobPos) {
  const int n = (int)line.size();
  const double need = dQty - kTolerance;
  long long free = 0;
  int jobPos = -1;
  if (nPos >= n) nPos = n - 1;
  bool bOpen = nPos >= 0 && !RowIs(TimelineRec(line, nPos), 'W', 'E');
  __time64_t x = t, runStart = tLimit;
  int i = nPos;
  for (; i >= 0; i--) {
    const _resourceplan& e = TimelineRec(line, i);
    __time64_t te = e.RESDATETIME > tLimit ? e.RESDATETIME : tLimit;
    if (bOpen && x > te) free += x - te;
    if (e.RESDATETIME <= tLimit) {
      runStart = tLimit > e.RESDATETIME ? tLimit : e.RESDATETIME;
      break;
    }
    x = e.RESDATETIME;
    if (RowIs(e, 'W', 'S')) {
      bOpen = false;
      continue;
    }
    if (RowIs(e, 'M', 'E') && jobPos < 0) jobPos = i;
    // Crossing the entry backward: the capacity before it.
    if (e.TOTALQTY - e.RESQTY < need && !RowIs(e, 'W', 'E')) {
      runStart = e.RESDATETIME;
      break;
    }
    if (RowIs(e, 'W', 'E')) {
      if (e.TOTALQTY - e.RESQTY < need) {
        runStart = e.RESDATETIME;
        break;
      }
      bOpen = true;
    }
  }
  if (i < 0 && n > 0) runStart = TimelineRec(line, 0).RESDATETIME;
  if (pRunStart) *pRunStart = runStart;
  if (pFree) *pFree = free;
  if (pJobPos) *pJobPos = jobPos;
  return i;
}

// Start of the span of nSeconds ending at tEnd; false when none fits.
static bool SpanBackStart(CVelkPlan& plan, const CTimeline& line, __time64_t tEnd, long long nSeconds,
                          __time64_t* pStart) {
  // SpanBackward takes an int, so a longer duration is refused rather than cut off by the cast.
  if (nSeconds <= 0 || nSeconds > 0x7fffffffLL) return false;
  std::vector<__time64_t> b(VELK_MAX_BOUNDS);
  int n = plan.SpanBackward(line, tEnd, &b[0], (int)nSeconds);
  if (n < 2) return false;
  *pStart = b[0];
  return true;
}

// Answers 0 with S and the measurements, -1 when a forward search finds nothing and -2 when a
// backward one does; a null time or an empty line also gives -1. The caller's time and outputs are
// written only on success. Without a lot the search runs forward.
int CVelkPlan::FindSharedCapacitySpan(const CTimeline& line, __time64_t* pTime, long long nSeconds, double dQty,
                                      __time64_t tPeriodStart, __time64_t tPeriodEnd, const _lot* pLot,
                                      const _resource* pRes, __time64_t* pRunStart, __time64_t* pRunEnd,
                                      long long* pFreeBefore, long long* pFreeAfter, int* pPrevPos, int* pNextPos) {
  if (pTime == NULL || line.empty()) return -1;
  const bool bForward = pLot == NULL || pLot->LOTTYPE[0] == 'F';
  const double need = dQty - kTolerance;
  const int n = (int)line.size();
  // Bounds the loop by the number of jobs: 100 jobs allow 1324 steps.
  const long long nLimit = 3LL * Count<_job>() + 1024;
  const bool bStartRule = pRes != NULL && pRes->RESSTARTTIME[0] != '\0';
  __time64_t S = *pTime;
  for (long long step = 1; step <= nLimit; step++) {
    // Repeated in every step, because each move below can take S off a permitted start time.
    if (bStartRule) SnapToStartTime(pRes, &S, bForward ? 'F' : 'B');
    int pos = 0;
    int code = LocateOnTimeline(line, S, &pos);
    if (code < 0) return -1;
    if (bForward) {
      if (code == 2) return -1;
      // S lies before the first entry. A forward search can begin at that entry, while a backward
      // one has nowhere left to go.
      if (code == 1) {
        S = TimelineRec(line, 0).RESDATETIME;
        LocateOnTimeline(line, S, &pos);
      }
      // The job cannot start in a break or where the quantity does not fit, so the next entry is
      // tried; behind the last one there is nothing.
      if (RowIs(TimelineRec(line, pos), 'W', 'E') || TimelineRec(line, pos).TOTALQTY < need) {
        if (pos >= n - 1) return -1;
        S = TimelineRec(line, pos + 1).RESDATETIME;
        continue;
      }
    } else {
      if (code == 1) return -2;
      if (code == 2) {
        if (!SpanBackStart(*this, line, TimelineRec(line, n - 1).RESDATETIME, nSeconds, &S) || S < tPeriodStart) return -2;
        continue;
      }
      const _resourceplan& e = TimelineRec(line, pos);
      if (RowIs(e, 'W', 'E') || e.TOTALQTY < need) {
        if (pos == 0) return -2;
        // In a break it is enough to step one working second back. Where capacity is short the
        // whole job must end by that entry: 900 seconds before an entry at 5000 give 4100 in
        // unbroken working time.
        bool bOk = (RowIs(e, 'W', 'E') && pos < n - 1) ? SpanBackStart(*this, line, S, 1, &S)
                                                      : SpanBackStart(*this, line, e.RESDATETIME, nSeconds, &S);
        if (!bOk || S < tPeriodStart) return -2;
        continue;
      }
    }
    __time64_t runEnd = 0, runStart = 0;
    long long after = 0, before = 0;
    int nextJob = n, prevJob = -1;
    int blk = MeasureFreeAfter(line, pos, S, tPeriodEnd, dQty, &runEnd, &after, &nextJob);
    // Too few seconds follow S. Forward resumes at the entry that stopped the run, unless the line
    // or the period ended there; backward places the job so that it ends with the run.
    if (after < nSeconds) {
      if (bForward) {
        if (blk >= n || runEnd >= tPeriodEnd) return -1;
        S = TimelineRec(line, blk).RESDATETIME;
      } else if (!SpanBackStart(*this, line, runEnd, nSeconds, &S) || S < tPeriodStart) {
        return -2;
      }
      continue;
    }
    MeasureFreeBefore(line, pos, S, tPeriodStart, dQty, &runStart, &before, &prevJob);
    if (!bForward && before < 0) return -2;
    *pTime = S;
    if (pRunStart) *pRunStart = runStart;
    if (pRunEnd) *pRunEnd = runEnd;
    if (pFreeBefore) *pFreeBefore = before;
    if (pFreeAfter) *pFreeAfter = after;
    if (pPrevPos) *pPrevPos = prevJob;
    if (pNextPos) *pNextPos = nextJob;
    return 0;
  }
  WriteLog("SYSTEM ERROR(1022) [%s][%c][%s]【%d】", pLot ? PLACE_TEXT(pLot->LOTCODE).c_str() : "",
           pLot && pLot->LOTTYPE[0] ? pLot->LOTTYPE[0] : ' ', pRes ? PLACE_TEXT(pRes->RESCODE).c_str() : "",
           (int)(nLimit + 1));
  return -1;
}

// ---- stacking rule of type R ---------------------------------------------------------------

// The job that the pieces starting at the located position overlap, or null.
static _job* OverlappedJob(CVelkPlan& plan, const CTimeline& line, int pos, const __time64_t* pTimes, int nCount) {
  const int n = (int)line.size();
  const __time64_t start = pTimes[0], end = pTimes[nCount - 1];
  // An entry exactly at the start needs its own rule. A start entry there belongs to an overlapped
  // job; an end entry points to the next entry's job only if capacity is still taken after it,
  // which means other work goes on.
  if (pos >= 0 && pos < n && TimelineRec(line, pos).RESDATETIME == start && TimelineRec(line, pos).TYPE[0] == 'M') {
    const _resourceplan& e = TimelineRec(line, pos);
    if (e.STATUS[0] == 'S' || e.STATUS[0] == 'R') return plan.TimelineJob(line[(size_t)pos]);
    if (e.STATUS[0] == 'E' && e.TOTALQTY + kTolerance < plan.PeriodCapacityBefore(line, pos) && pos + 1 < n)
      return plan.TimelineJob(line[(size_t)pos + 1]);
  }
  for (int i = pos < 0 ? 0 : pos; i < n && TimelineRec(line, i).RESDATETIME < end; i++) {
    // A job that ended at or before the start does not overlap.
    if (TimelineRec(line, i).STATUS[0] == 'E' && TimelineRec(line, i).RESDATETIME <= start) continue;
    _job* j = plan.TimelineJob(line[(size_t)i]);
    if (j != NULL) return j;
  }
  return NULL;
}

// Answers 0 when the job may run here, -1 with a new start to try, or -2 with a time the job must
// end by. Callers rely on this difference when they turn the time into S.
int CVelkPlan::CheckStackingSpec(const CTimeline& line, const _resource* pRes, const _order* pOrder, const _lot* pLot,
                                 const _item* pItem, const _job* pJob, const __time64_t* pTimes, int nCount,
                                 __time64_t* pTime) {
  if (pTimes == NULL || nCount < 2 || pRes == NULL) return 0;
  const bool bForward = pLot == NULL || pLot->LOTTYPE[0] == 'F';
  const __time64_t start = pTimes[0], end = pTimes[nCount - 1];
  int pos = 0;
  // If the start cannot be located, the rule raises no objection.
  if (LocateOnTimeline(line, start, &pos) < 0) return 0;
  _job* ov = OverlappedJob(*this, line, pos, pTimes, nCount);
  if (ov == NULL || ov == pJob) return 0;
  // Avoids the other job altogether: forward resumes at its end, backward has to finish by its
  // start.
  auto disagree = [&](const _job* j) {
    if (pTime) *pTime = bForward ? j->JOBEND : j->JOBSTART;
    return bForward ? -1 : -2;
  };
  // Each character of the stacking rule names an attribute code position that must agree.
  std::string sel = PLACE_TEXT(pRes->POTSPECSEL);
  const _order* ovOrder = FindOrder(PLACE_TEXT(ov->LOTCODE).c_str());
  const _item* ovItem = FindItem(PLACE_TEXT(ov->ITEMCODE).c_str());
  for (size_t k = 0; k < sel.size() && k < 8; k++) {
    char c = sel[k];
    // A rule of "13" compares codes 1 and 3. A character outside 1 to 8 is logged and ends the
    // comparison, but the codes before it have already counted.
    if (c < '1' || c > '8') {
      WriteLog(LoadMessage(IDS_VELK_BAD_STACK_SPEC, 0), PLACE_TEXT(pRes->RESCODE).c_str(), sel.c_str());
      break;
    }
    if (CompareSpecCode(c - '0', pOrder, pItem, ovOrder, ovItem) != 0) return disagree(ov);
  }
  if (ov->JOBSTART != start) {
    if (bForward) {
      // For a start at 1000, an overlapped job from 800 to 1500 has to be waited out, giving 1500,
      // while one from 1200 to 1800 can be joined at 1200.
      if (pTime) *pTime = ov->JOBSTART <= start ? ov->JOBEND : ov->JOBSTART;
      return -1;
    }
    if (pTime) *pTime = ov->JOBSTART;
    // Backward, a job that starts at 1200 forces an end by 1200 when this start is 1000; one that
    // started at 800 can be joined there, so 800 is the new start.
    return start <= ov->JOBSTART ? -2 : -1;
  }
  // Jobs starting together: no other job may start inside the pieces.
  for (int i = pos; i < (int)line.size() && TimelineRec(line, i).RESDATETIME < end; i++) {
    const _resourceplan& e = TimelineRec(line, i);
    // Jobs starting at or before the start were dealt with above; what matters here is another one
    // that begins later, inside the pieces.
    if (!RowIs(e, 'M', 'S') || e.RESDATETIME <= start) continue;
    _job* other = TimelineJob(line[(size_t)i]);
    if (other != NULL && other != pJob) return disagree(other);
  }
  return 0;
}

