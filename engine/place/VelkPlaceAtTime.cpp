// VelkPlaceAtTime.cpp - working time between two times of a resource's time line: the
// seconds of its working periods, or their capacity (period rate times seconds). A fixed
// job's recorded times are turned into pieces with these.
#include "VelkPlan.h"

namespace {

// Walks the working periods between the two times; each period's seconds are weighted by
// the capacity of its start entry when bRated.
int WalkWorking(const CTimeline& line, int nPos, __time64_t from, __time64_t to, bool bRated, double* pSum) {
  const int n = (int)line.size();
  *pSum = 0;
  if (nPos >= n - 1 || n == 0) return -1;
  // The period in force at the first time: a position inside a period counts from there.
  bool bOpen = nPos >= 0 && !RowIs(TimelineRec(line, nPos), 'W', 'E');
  double rate = 0;
  if (bOpen && bRated) {
    for (int i = nPos; i >= 0; i--)
      if (RowIs(TimelineRec(line, i), 'W', 'S')) {
        rate = TimelineRec(line, i).TOTALQTY;
        break;
      }
  }
  __time64_t open = from;
  double sum = 0;
  for (int i = nPos + 1; i < n && TimelineRec(line, i).RESDATETIME < to; i++) {
    const _resourceplan& e = TimelineRec(line, i);
    if (RowIs(e, 'W', 'S') && e.RESDATETIME >= from) {
      bOpen = true;
      open = e.RESDATETIME;
      rate = e.TOTALQTY;
    } else if (RowIs(e, 'W', 'E')) {
      if (bOpen && e.RESDATETIME > open) sum += (double)(e.RESDATETIME - open) * (bRated ? rate : 1.0);
      bOpen = false;
    }
  }
  if (bOpen && to > open) sum += (double)(to - open) * (bRated ? rate : 1.0);
  *pSum = sum;
  return 0;
}
}  // namespace

int CountWorkingSeconds(const CTimeline& line, int nPos, const __time64_t* pFrom, const __time64_t* pTo,
                        long long* pSeconds) {
  double sum = 0;
  int r = (pFrom && pTo) ? WalkWorking(line, nPos, *pFrom, *pTo, false, &sum) : -1;
  if (pSeconds) *pSeconds = (long long)sum;
  return r;
}

int SumWorkingCapacity(const CTimeline& line, int nPos, const __time64_t* pFrom, const __time64_t* pTo,
                       double* pCapacity) {
  double sum = 0;
  int r = (pFrom && pTo) ? WalkWorking(line, nPos, *pFrom, *pTo, true, &sum) : -1;
  if (pCapacity) *pCapacity = sum;
  return r;
}
