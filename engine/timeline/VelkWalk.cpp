// VelkWalk.cpp - laying a duration over a resource's time line: locating a time among the
// entries, and the four span walkers (seconds forward, with or without the filler periods,
// seconds backward, and an amount consumed at the periods' rates in either direction). The
// walkers read the line only and write boundary times (start and end of each working piece)
// into the caller's array of VELK_MAX_BOUNDS values.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include <math.h>
#include <algorithm>

namespace {
const double FILLER_RATE = 0.015625;  // capacity of a filler period (1/64)

inline bool IsPeriodStart(const _resourceplan& r) { return r.TYPE[0] == 'W' && r.STATUS[0] == 'S'; }

// RESQTY of the nearest working-period start at or before nPos; false when there is none.
bool RateAt(const CTimeline& line, int nPos, double* pRate) {
  for (int i = nPos; i >= 0; i--)
    if (IsPeriodStart(TimelineRec(line, i))) {
      *pRate = TimelineRec(line, i).RESQTY;
      return true;
    }
  return false;
}

void Reverse(__time64_t* pTimes, double* pRates, int n) {
  std::reverse(pTimes, pTimes + n);
  if (pRates) std::reverse(pRates, pRates + n);
}
}  // namespace

int CVelkPlan::CompareTime(__time64_t a, __time64_t b) { return a > b ? 1 : a < b ? -1 : 0; }

int CVelkPlan::LocateOnTimeline(const CTimeline& line, __time64_t t, int* pPos) const {
  int n = (int)line.size();
  *pPos = 0;
  if (n == 0) return -1;
  if (t < TimelineRec(line, 0).RESDATETIME) return 1;
  if (t > TimelineRec(line, n - 1).RESDATETIME) {
    *pPos = n - 1;
    return 2;
  }
  // The first entry whose time is not before t (a search by time only).
  int i = (int)(std::lower_bound(line.begin(), line.end(), t,
                                 [](const CTimelineEntry* e, __time64_t v) { return e->rec.RESDATETIME < v; }) -
                line.begin());
  if (i < n && TimelineRec(line, i).RESDATETIME <= t) {
    while (i + 1 < n && TimelineRec(line, i + 1).RESDATETIME <= t) i++;
    *pPos = i;
    return 0;
  }
  if (i == 0) return -1;
  *pPos = i - 1;
  return 0;
}

// Where a forward walk begins: the located position, and the start (the first entry's time
// when the start lies before the line, which must then open with a period start).
static bool ForwardBegin(const CVelkPlan& plan, const CTimeline& line, __time64_t tStart, int* pPos, __time64_t* pBegin) {
  int code = plan.LocateOnTimeline(line, tStart, pPos);
  if (code == 2 || code < 0) return false;
  if (code == 1) {
    if (!IsPeriodStart(TimelineRec(line, 0))) return false;
    *pBegin = TimelineRec(line, 0).RESDATETIME;
  } else {
    *pBegin = tStart;
  }
  return true;
}

int CVelkPlan::SpanForwardWalk(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds, bool bSkipMarked) {
  int pos;
  __time64_t begin;
  if (pOut == NULL || nSeconds < 0 || !ForwardBegin(*this, line, tStart, &pos, &begin)) return 0;
  int count = 1;
  pOut[0] = begin;
  bool bOpen = true;  // the last value is a start not yet confirmed by working time
  __time64_t intervalStart = begin;
  long long rest = nSeconds;
  for (int i = pos + 1; i < (int)line.size(); i++) {
    const _resourceplan& e = TimelineRec(line, i);
    if (!IsWorkRow(e)) continue;
    if (IsPeriodEnd(e)) {
      if (bSkipMarked && e.RESQTY == -FILLER_RATE) {
        bOpen = true;  // a filler period gives no time: the next period start replaces its start
        continue;
      }
      count++;
      if (intervalStart + rest <= e.RESDATETIME) {
        pOut[count - 1] = intervalStart + rest;
        return count;
      }
      pOut[count - 1] = e.RESDATETIME;
      rest -= e.RESDATETIME - intervalStart;
      bOpen = false;
    } else {
      if (bOpen) count--;
      pOut[count++] = e.RESDATETIME;
      intervalStart = e.RESDATETIME;
      bOpen = true;
    }
    if (count >= VELK_MAX_BOUNDS) {
      WriteLog("SYSTEM ERROR(3001)");
      return 0;
    }
  }
  return (rest == 0 && count % 2 == 0) ? count : 0;
}

int CVelkPlan::SpanForward(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds) {
  return SpanForwardWalk(line, tStart, pOut, nSeconds, false);
}

int CVelkPlan::SpanForwardSkipMarked(const CTimeline& line, __time64_t tStart, __time64_t* pOut, int nSeconds) {
  return SpanForwardWalk(line, tStart, pOut, nSeconds, true);
}

int CVelkPlan::SpanBackward(const CTimeline& line, __time64_t tEnd, __time64_t* pOut, int nSeconds) {
  int pos;
  if (pOut == NULL || nSeconds < 0) return 0;
  int code = LocateOnTimeline(line, tEnd, &pos);
  if (code == 1 || code < 0) return 0;
  int count = 1;
  pOut[0] = tEnd;
  bool bOpen = true;  // the last value is an end not yet confirmed by working time
  __time64_t intervalEnd = tEnd;
  long long rest = nSeconds;
  for (int i = pos; i >= 0; i--) {
    const _resourceplan& e = TimelineRec(line, i);
    if (IsWorkRow(e)) {
      if (IsPeriodStart(e)) {
        if (e.RESDATETIME <= intervalEnd - rest) {
          pOut[count++] = intervalEnd - rest;
          rest = 0;
          break;
        }
        if (e.RESDATETIME == intervalEnd) {
          bOpen = true;  // an empty interval
        } else {
          pOut[count++] = e.RESDATETIME;
          rest -= intervalEnd - e.RESDATETIME;
          bOpen = false;
        }
      } else {
        if (bOpen) count--;
        pOut[count++] = e.RESDATETIME;
        intervalEnd = e.RESDATETIME;
        bOpen = true;
      }
    }
    if (i > 0 && count >= VELK_MAX_BOUNDS) {
      WriteLog("SYSTEM ERROR(3002)");
      return 0;
    }
  }
  if (rest != 0 || count % 2 != 0) return 0;
  Reverse(pOut, NULL, count);
  return count;
}

int CVelkPlan::SpanForwardByQuantity(const CTimeline& line, __time64_t tStart, __time64_t* pOut, double* pRates,
                                     double dAmount) {
  int pos;
  __time64_t begin;
  double d;
  if (pOut == NULL || !(dAmount >= 0.0) || !ForwardBegin(*this, line, tStart, &pos, &begin) || !RateAt(line, pos, &d))
    return 0;
  auto put = [&](int k, __time64_t t, double rate) {
    pOut[k] = t;
    if (pRates) pRates[k] = rate;
  };
  int count = 1;
  put(0, begin, d);
  bool bOpen = true;
  __time64_t g = begin;
  double rest = dAmount;
  for (int i = pos + 1; i < (int)line.size(); i++) {
    const _resourceplan& e = TimelineRec(line, i);
    if (!IsWorkRow(e)) continue;
    if (IsPeriodEnd(e)) {
      double m = d * (double)(e.RESDATETIME - g);
      count++;
      if (rest <= m) {
        __time64_t end = e.RESDATETIME;
        if (rest != m) {
          double secs = floor(rest / d);
          if (secs < 1.0) secs = 1.0;
          if (secs < (double)(e.RESDATETIME - g)) end = g + (__time64_t)secs;
        }
        put(count - 1, end, d);
        return count % 2 == 0 ? count : 0;
      }
      put(count - 1, e.RESDATETIME, d);
      rest -= m;
      bOpen = false;
    } else {
      if (bOpen) count--;
      g = e.RESDATETIME;
      d = e.RESQTY;
      put(count++, g, d);
      bOpen = true;
    }
    if (count >= VELK_MAX_BOUNDS) {
      WriteLog("SYSTEM ERROR(3003)");
      return 0;
    }
  }
  return (rest <= 0.0 && count % 2 == 0) ? count : 0;
}

int CVelkPlan::SpanBackwardByQuantity(const CTimeline& line, __time64_t tEnd, __time64_t* pOut, double* pRates,
                                      double dAmount) {
  int pos;
  double f;
  if (pOut == NULL || !(dAmount >= 0.0)) return 0;
  int code = LocateOnTimeline(line, tEnd, &pos);
  if (code == 1 || code < 0 || !RateAt(line, pos, &f)) return 0;
  auto put = [&](int k, __time64_t t, double rate) {
    pOut[k] = t;
    if (pRates) pRates[k] = rate;
  };
  int count = 1;
  put(0, tEnd, f);
  bool bOpen = true;
  __time64_t b = tEnd;
  double rest = dAmount;
  for (int i = pos; i >= 0; i--) {
    const _resourceplan& e = TimelineRec(line, i);
    if (IsWorkRow(e)) {
      if (IsPeriodStart(e)) {
        double g = f * (double)(b - e.RESDATETIME);
        if (rest <= g) {
          __time64_t start = e.RESDATETIME;
          if (rest != g) {
            double secs = ceil(rest / f);  // rest < g, so f > 0 here
            if (secs < (double)(b - e.RESDATETIME)) start = b - (__time64_t)secs;
          }
          put(count++, start, f);
          rest = 0.0;
          break;
        }
        if (g > 0.0) {
          put(count++, e.RESDATETIME, e.RESQTY);
          rest -= g;
          bOpen = false;
        } else {
          bOpen = true;  // an empty interval
        }
      } else {
        if (bOpen) count--;
        b = e.RESDATETIME;
        f = -e.RESQTY;
        put(count++, b, f);
        bOpen = true;
      }
    }
    if (i > 0 && count >= VELK_MAX_BOUNDS) {
      WriteLog("SYSTEM ERROR(3004)");
      return 0;
    }
  }
  if (rest > 0.0 || count % 2 != 0) return 0;
  Reverse(pOut, pRates, count);
  return count;
}
