// VelkWindowMeasure.cpp - how much of a job fits into a window on its main resource, for the
// placements that shorten a job to what fits: the working seconds up to the next job's
// manufacturing (one job at a time), the working seconds regardless of other jobs (shared
// capacity), the quantity the window produces at the periods' rates, and the earliest (latest)
// time at which one of the job's sub-resources runs short.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include <algorithm>

namespace {


// The seconds walk of both seconds measures. Forward it goes from the entry after nPos on
// with x the running reference time; backward from nPos down over the entries before b. A
// period boundary that closes working time ("W" "E" forward, "W" "S" backward) counts the
// stretch behind it; one that opens working time moves the reference. With bStopAtMfg,
// entries other than period boundaries are passed over and the first "M" entry ends the walk.
long long WalkSeconds(const CTimeline& line, int nPos, __time64_t a, __time64_t b, long long n, bool bForward,
                      bool bStopAtMfg) {
  const int size = (int)line.size();
  long long r = n;
  __time64_t x = bForward ? a : b;
  bool bNoClose = true;  // no period has closed since the walk began
  const char cClose = bForward ? 'E' : 'S';
  for (int i = bForward ? nPos + 1 : nPos; bForward ? i < size : i >= 0; i += bForward ? 1 : -1) {
    const _resourceplan& e = TimelineRec(line, i);
    const __time64_t t = e.RESDATETIME;
    if (!bForward && t >= b) continue;
    // Seconds from the reference to this entry, cut at the window's far edge.
    long long span = bForward ? std::min(t, b) - x : x - std::max(t, a);
    bool bBeyond = bForward ? t >= b : t <= a;
    if (e.TYPE[0] == 'W') {
      if (e.STATUS[0] == cClose) {
        r -= span;
        if (r <= 0 || bBeyond) break;
        bNoClose = false;
      } else {
        x = t;
        if (bBeyond) break;
        if (bNoClose) r = n;
        bNoClose = true;
      }
      continue;
    }
    if (bStopAtMfg) {
      if (e.TYPE[0] != 'M') continue;
      r -= span;
      break;
    }
    r -= span;
    if (r <= 0 || bBeyond) break;
    x = t;
  }
  return r > 0 ? n - r : n;
}

int MeasureSeconds(CVelkPlan& plan, const CTimeline& line, __time64_t a, __time64_t b, int* pOut, int n, char d,
                   bool bStopAtMfg) {
  if (a == b) {
    if (pOut) *pOut = 0;
    return 0;
  }
  bool bForward = d == 'F';
  int pos = 0;
  int code = plan.LocateOnTimeline(line, bForward ? a : b, &pos);
  if (code == 1 || code == 2) return code;
  if (code < 0 || pos == (bForward ? (int)line.size() - 1 : 0)) {
    if (pOut) *pOut = 0;
    return -1;
  }
  long long s = WalkSeconds(line, pos, a, b, n, bForward, bStopAtMfg);
  if (pOut) *pOut = (int)s;
  return 0;
}
}  // namespace

int CVelkPlan::MeasureWorkingSeconds(const CTimeline& line, __time64_t tFrom, __time64_t tTo, int* pSeconds,
                                     int nRequested, char cDirection) {
  return MeasureSeconds(*this, line, tFrom, tTo, pSeconds, nRequested, cDirection, false);
}

int CVelkPlan::MeasureFreeSeconds(const CTimeline& line, __time64_t tFrom, __time64_t tTo, int* pSeconds,
                                  int nRequested, char cDirection) {
  return MeasureSeconds(*this, line, tFrom, tTo, pSeconds, nRequested, cDirection, true);
}

// The quantity walk: each stretch of working time counts at the rate of its period, up to the
// window's far edge or the first manufacturing entry.
int CVelkPlan::MeasureProducibleQuantity(const CTimeline& line, __time64_t tFrom, __time64_t tTo, double* pQty,
                                         double dRequested, char cDirection) {
  const int size = (int)line.size();
  if (size == 0) return 0;
  const bool bForward = cDirection == 'F';
  __time64_t a = tFrom, b = tTo;
  int pos = 0;
  int code = LocateOnTimeline(line, bForward ? a : b, &pos);
  double g = 0;
  if (bForward) {
    if (code == 2) return 0;
    if (code == 1) {
      if (!RowIs(TimelineRec(line, 0), 'W', 'S')) return 0;
      a = TimelineRec(line, 0).RESDATETIME;
      pos = 0;
    } else if (code < 0) {
      return 0;
    }
    for (int i = pos; i >= 0; i--)
      if (RowIs(TimelineRec(line, i), 'W', 'S')) {
        g = TimelineRec(line, i).RESQTY;
        break;
      }
    if (pos == size - 1) {
      if (pQty) *pQty = 0;
      return 0;
    }
  } else {
    if (code == 1 || code < 0) return 0;
    for (int i = pos; i < size; i++)
      if (RowIs(TimelineRec(line, i), 'W', 'E')) {
        g = -TimelineRec(line, i).RESQTY;
        break;
      }
    if (pos == 0) {
      if (pQty) *pQty = 0;
      return 0;
    }
  }
  double rest = dRequested;
  __time64_t x = bForward ? a : b;
  bool bNoClose = true;
  const char cClose = bForward ? 'E' : 'S';
  for (int i = bForward ? pos + 1 : pos; bForward ? i < size : i >= 0; i += bForward ? 1 : -1) {
    const _resourceplan& e = TimelineRec(line, i);
    const __time64_t t = e.RESDATETIME;
    if (!bForward && t >= b) continue;
    double span = (double)(bForward ? std::min(t, b) - x : x - std::max(t, a));
    bool bBeyond = bForward ? t >= b : t <= a;
    if (e.TYPE[0] == 'W') {
      if (e.STATUS[0] == cClose) {
        rest -= g * span;
        if (rest <= 0 || bBeyond) break;
        bNoClose = false;
      } else {
        if (bBeyond) break;
        g = bForward ? e.RESQTY : -e.RESQTY;
        x = t;
        if (bNoClose) rest = dRequested;
        bNoClose = true;
      }
    } else if (e.TYPE[0] == 'M') {
      rest -= g * span;
      break;
    }
  }
  if (pQty) *pQty = rest < 0 ? dRequested : dRequested - rest;
  return 0;
}

// Quantity a sub-resource row must find free over the span.
static double SubResourceNeed(const CVelkPlan& plan, const _assignresource& row) {
  const CAssignParam* p = plan.m_pParam;
  if (plan.m_nRunMode == VELK_MODE_INFINITE || (p != NULL && p->m_nForcedPlacement == 1) ||
      (p != NULL && p->m_nSResCndEnb == 1 && row.CONSTRAINRESQTY[0] == 'N'))
    return kNoLimit;
  return row.RESQTY;
}

int CVelkPlan::FindSubResourceLimit(CJobWork* pWork, const __time64_t* pBounds, int nCount, char cDirection,
                                    __time64_t* pLimit) {
  if (pWork == NULL || pBounds == NULL || nCount <= 0) return 0;
  const bool bForward = cDirection == 'F';
  __time64_t limit = bForward ? pBounds[nCount - 1] : pBounds[0];
  int result = 0;
  for (int k = 1; k <= pWork->m_nSubRes && k < (int)pWork->m_assign.size(); k++) {
    const _assignresource& row = pWork->m_assign[(size_t)k];
    if (VELK_TEXT_CMP(row.SUBRESKIND, "S") == 0) continue;  // set-ups only
    const CTimeline* line = FindTimeline(VelkFieldText(row.RESCODE, sizeof row.RESCODE).c_str());
    if (line == NULL) return -2;
    int conflict = 0;
    double need = SubResourceNeed(*this, row);
    result = bForward ? CheckCapacityForward(*line, need, pBounds, nCount, 'F', &conflict, k)
                      : CheckCapacityBackward(*line, need, pBounds, nCount, 'B', &conflict, k);
    if (result == -2) return -2;
    if (result == -1 && conflict >= 0 && conflict < (int)line->size()) {
      __time64_t t = TimelineRec(*line, conflict).RESDATETIME;
      if (bForward ? t < limit : t > limit) limit = t;
    }
  }
  if (pLimit) *pLimit = limit;
  return result;
}
