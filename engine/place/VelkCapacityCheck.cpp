// VelkCapacityCheck.cpp - whether a job's intervals find the capacity they need on a time
// line (sub-resources and shared resources), and where the next run of enough capacity and
// working time begins. A filler period never conflicts; a working-period end inside an
// interval always does.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include <math.h>
#include <algorithm>

namespace {
const double kFillerTotal = 0.015625;

inline bool IsInterruption(const _resourceplan& r) { return r.STATUS[0] == 'U' || r.STATUS[0] == 'R'; }
inline bool IsFiller(const _resourceplan& r) { return fabs(r.TOTALQTY - kFillerTotal) < 1e-12; }
inline double NotBelowZero(double d) { return d < 0 ? 0 : d; }
}  // namespace

double CVelkPlan::SumInterruptionQtyForward(const CTimeline& line, int nPos) {
  double sum = 0;
  for (int i = 0; i < nPos && i < (int)line.size(); i++)
    if (IsInterruption(TimelineRec(line, i))) sum += TimelineRec(line, i).RESQTY;
  return sum;
}

double CVelkPlan::SumInterruptionQtyBackward(const CTimeline& line, int nPos) {
  double sum = 0;
  for (int i = nPos + 1; i < (int)line.size(); i++)
    if (i >= 0 && IsInterruption(TimelineRec(line, i))) sum += TimelineRec(line, i).RESQTY;
  return -sum;
}

int CVelkPlan::CheckCapacityForward(const CTimeline& line, double dRequired, const __time64_t* pTimes, int nCount,
                                    char cDirection, int* pConflict, int bWithInterruptions) {
  const double need = dRequired - kTolerance;
  const int n = (int)line.size();
  auto conflict = [&](int pos) {
    if (pConflict) *pConflict = pos;
    return -1;
  };
  // Locates a time; 0 with the position, else the answer for a time outside the line.
  auto locate = [&](__time64_t t, int* pPos) {
    int code = LocateOnTimeline(line, t, pPos);
    if (code < 0) return -2;
    if (code == 1) return cDirection == 'F' ? conflict(*pPos) : -2;
    if (code == 2) return cDirection == 'B' ? conflict(*pPos) : -2;
    return 0;
  };
  for (int k = 0; k + 1 < nCount; k += 2) {
    int sPos = 0, ePos = 0;
    int r = locate(pTimes[k], &sPos);
    if (r != 0) return r;
    const _resourceplan& first = TimelineRec(line, sPos);
    double adj = 0;
    if (bWithInterruptions)
      adj = NotBelowZero(SumInterruptionQtyForward(line, sPos) + (IsInterruption(first) ? first.RESQTY : 0));
    if (!IsFiller(first) && first.TOTALQTY - adj < need) return conflict(sPos);
    if ((r = locate(pTimes[k + 1], &ePos)) != 0) return r;
    for (int i = sPos + 1; i < n && i <= ePos && TimelineRec(line, i).RESDATETIME < pTimes[k + 1]; i++) {
      const _resourceplan& e = TimelineRec(line, i);
      if (bWithInterruptions && IsInterruption(e)) adj = NotBelowZero(adj + e.RESQTY);
      if (IsPeriodEnd(e) || (!IsFiller(e) && e.TOTALQTY - adj < need)) return conflict(i);
    }
    // Between this piece and the next, the capacity an interrupted job holds must stay free.
    if (bWithInterruptions && k + 3 < nCount) {
      adj = NotBelowZero(SumInterruptionQtyForward(line, ePos + 1));
      for (int i = ePos + 1; i < n && TimelineRec(line, i).RESDATETIME < pTimes[k + 2]; i++) {
        const _resourceplan& e = TimelineRec(line, i);
        if (IsInterruption(e)) adj = NotBelowZero(adj + e.RESQTY);
        if (e.TYPE[0] == 'W') continue;
        if (!IsFiller(e) && e.TOTALQTY - adj < need) return conflict(i);
      }
    }
  }
  return 0;
}

int CVelkPlan::FindFreeTimeForward(const CTimeline& line, double dRequired, long long nSeconds, int nPos,
                                   __time64_t* pTime, _job** ppJob, int bWithInterruptions) {
  const int n = (int)line.size();
  if (nPos < 0) nPos = 0;
  long long remaining = nSeconds;
  bool bOpen = false;
  __time64_t runStart = 0;
  int cand = nPos;
  double adj = bWithInterruptions ? SumInterruptionQtyForward(line, nPos) : 0;
  for (int i = nPos; i < n; i++) {
    const _resourceplan& e = TimelineRec(line, i);
    if (bWithInterruptions && IsInterruption(e)) adj += e.RESQTY;
    bool bFound = false;
    if (IsPeriodEnd(e)) {
      if (bOpen) {
        remaining -= e.RESDATETIME - runStart;
        bFound = remaining <= 0;
        bOpen = false;  // the job may go on in the next working period
      }
    } else if (e.TOTALQTY - adj >= dRequired - kTolerance) {
      if (!bOpen) {
        bOpen = true;
        runStart = e.RESDATETIME;
        if (remaining == nSeconds) cand = i;
      }
    } else if (bOpen) {
      remaining -= e.RESDATETIME - runStart;
      bFound = remaining <= 0;
      remaining = nSeconds;  // a shortage restarts the search
      bOpen = false;
    }
    if (bFound) {
      if (pTime) *pTime = TimelineRec(line, cand).RESDATETIME;
      if (ppJob) *ppJob = TimelineJob(line[(size_t)cand]);
      return 0;
    }
  }
  return -1;
}

int CVelkPlan::FindFreeTimeBackward(const CTimeline& line, double dRequired, long long nSeconds, int nPos,
                                    __time64_t* pTime, _job** ppJob, int bWithInterruptions) {
  const int n = (int)line.size();
  if (nPos >= n) nPos = n - 1;
  long long remaining = nSeconds;
  bool bOpen = false;
  __time64_t runEnd = 0;
  int cand = nPos;
  double adj = bWithInterruptions ? SumInterruptionQtyBackward(line, nPos) : 0;
  for (int i = nPos; i >= 0; i--) {
    const _resourceplan& e = TimelineRec(line, i);
    if (bWithInterruptions && IsInterruption(e)) adj -= e.RESQTY;
    bool bFound = false;
    bool bPeriodStart = e.TYPE[0] == 'W' && e.STATUS[0] == 'S';
    if (bPeriodStart || e.TOTALQTY - e.RESQTY - adj < dRequired - kTolerance) {
      if (bOpen) {
        remaining -= runEnd - e.RESDATETIME;
        bFound = remaining <= 0;
        if (!bFound && !bPeriodStart) remaining = nSeconds;  // a shortage restarts the search
        bOpen = false;
      }
    } else if (!bOpen) {
      bOpen = true;
      runEnd = e.RESDATETIME;
      if (remaining == nSeconds) cand = i;
    }
    if (bFound) {
      // The accumulation passed the needed seconds inside this run: the job starts that much later.
      if (pTime) *pTime = e.RESDATETIME - remaining;
      if (ppJob) *ppJob = TimelineJob(line[(size_t)cand]);
      return 0;
    }
  }
  return -1;
}

// The mirror of the forward check: pairs from the last to the first, each walked from its end
// back to its start. The capacity over the stretch that begins at an entry is that entry's
// TOTALQTY; the stretch just before the end is read from the last entry before the end.
int CVelkPlan::CheckCapacityBackward(const CTimeline& line, double dRequired, const __time64_t* pTimes, int nCount,
                                     char cDirection, int* pConflict, int bWithInterruptions) {
  const double need = dRequired - kTolerance;
  const int n = (int)line.size();
  auto conflict = [&](int pos) {
    if (pConflict) *pConflict = pos;
    return -1;
  };
  // A time before the line is a conflict forward (the job may move later), outside the line
  // otherwise; a time after the line the other way round.
  auto outside = [&](bool bBefore, int pos) {
    if (bBefore) return cDirection == 'F' ? conflict(pos) : -2;
    return cDirection == 'B' ? conflict(pos) : -2;
  };
  if (n == 0) return nCount >= 2 ? -2 : 0;
  // Running sum of the interruption quantities up to and including entry i (kept exact while
  // walking back; clamped at 0 only where it is used).
  auto rawAdjustment = [&](int i) { return bWithInterruptions ? SumInterruptionQtyForward(line, i + 1) : 0.0; };
  auto stepBack = [&](double raw, const _resourceplan& e) {
    return bWithInterruptions && IsInterruption(e) ? raw - e.RESQTY : raw;
  };
  for (int k = (nCount & ~1) - 2; k >= 0; k -= 2) {
    const __time64_t tStart = pTimes[k], tEnd = pTimes[k + 1];
    if (tEnd > TimelineRec(line, n - 1).RESDATETIME) return outside(false, n - 1);
    if (tStart < TimelineRec(line, 0).RESDATETIME) return outside(true, 0);
    // Last entry strictly before the end.
    int i = (int)(std::lower_bound(line.begin(), line.end(), tEnd,
                                   [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
                  line.begin()) - 1;
    if (i < 0) return outside(true, 0);
    double raw = rawAdjustment(i);
    for (; i >= 0; i--) {
      const _resourceplan& e = TimelineRec(line, i);
      if (IsPeriodEnd(e) && e.RESDATETIME > tStart) return conflict(i);
      if (!IsFiller(e) && e.TOTALQTY - NotBelowZero(raw) < need) return conflict(i);
      raw = stepBack(raw, e);
      if (e.RESDATETIME <= tStart) break;
    }
    // Between the previous piece and this one, the capacity an interrupted job holds must stay free.
    if (!bWithInterruptions || k < 2) continue;
    for (i--; i >= 0 && TimelineRec(line, i).RESDATETIME >= pTimes[k - 1]; i--) {
      const _resourceplan& e = TimelineRec(line, i);
      if (e.TYPE[0] != 'W' && !IsFiller(e) && e.TOTALQTY - NotBelowZero(raw) < need) return conflict(i);
      raw = stepBack(raw, e);
    }
  }
  return 0;
}
