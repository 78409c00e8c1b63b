// VelkWaitApply.cpp - moving a proposed placement so that it keeps to the times the placed
// related jobs impose: not before the earliest start their relations allow, not after the
// latest end. Infinite loading places without these bounds.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include <limits.h>
#include <vector>

int CVelkPlan::ApplyEarliestStart(char cDirection, __time64_t tStart, int nSeconds, __time64_t* pEnd,
                                  const CTimeline* pLine) {
  if (m_nRunMode == VELK_MODE_INFINITE || pEnd == NULL) return 0;
  __time64_t q = 0;
  if (m_waitTime.GetEarliestStart(cDirection, &q) == 0 || q == 0) return 0;
  bool bForward = cDirection == 'F';
  if (bForward ? !(tStart < q) : !(tStart > q)) return 0;
  if (pLine == NULL) return -2;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  int n = SpanForward(*pLine, q, &bounds[0], nSeconds);
  if (n < 2) return -2;
  __time64_t spanEnd = bounds[(size_t)n - 1];
  if (bForward)
    *pEnd = spanEnd > *pEnd ? spanEnd : *pEnd + (q - tStart);
  else
    *pEnd = spanEnd < *pEnd ? spanEnd : *pEnd - (tStart - q);
  return 1;
}

int CVelkPlan::ApplyLatestEnd(char cDirection, __time64_t tFirst, int nSeconds, __time64_t* pSecond,
                              const CTimeline* pLine, int bFlag) {
  if (m_nRunMode == VELK_MODE_INFINITE || pSecond == NULL) return 0;
  __time64_t r = 0;
  if (m_waitTime.GetLatestEnd(cDirection, &r) == 0 || r == 0) return 0;
  bool bForward = cDirection == 'F';
  if (bForward ? !(tFirst < r) : !(tFirst > r)) return 0;
  if (pLine == NULL) return -2;
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  std::vector<double> rates(VELK_MAX_BOUNDS);
  __time64_t start = 0;
  if (m_nJobSpanSeconds > 0 || (!bForward && bFlag)) {
    long long total = (long long)nSeconds + (m_nJobSpanSeconds > 0 && !(!bForward && bFlag) ? m_nJobSpanSeconds : 0);
    if (total > INT_MAX) return -2;
    int n = SpanBackward(*pLine, r, &bounds[0], (int)total);
    if (n < 2) return -2;
    start = bounds[0];
  } else {
    // A job measured by amount: the given seconds, then its amount at the periods' rates.
    __time64_t t = r;
    if (nSeconds > 0) {
      int n = SpanBackward(*pLine, t, &bounds[0], nSeconds);
      if (n < 2) return -2;
      t = bounds[0];
    }
    int n = SpanBackwardByQuantity(*pLine, t, &bounds[0], &rates[0], m_dJobSpanAmount);
    if (n < 2) return -2;
    start = bounds[0];
  }
  if (bForward)
    *pSecond = start > *pSecond ? start : *pSecond + (r - tFirst);
  else
    *pSecond = start < *pSecond ? start : *pSecond - (tFirst - r);
  return 1;
}
