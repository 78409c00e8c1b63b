// VelkWaitTolerance.cpp - how long a job on a resource may be interrupted by non-working time,
// and the window each relation to a placed job gives the job in hand (its start or end must
// lie in it). Relations to earlier jobs bound the job from below, relations to later jobs (a
// backward lot) from above; the kinds say whether the wait is a minimum, a maximum or exact,
// and whether it is counted in clock time or in the resource's working time.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace {

bool IsRelativeText(const char* p) { return p != NULL && p[0] != '\0' && p[0] != ' '; }

std::string ResCode(const _resource* r) {
  return std::string(r->RESCODE, (size_t)VelkFieldLength(r->RESCODE, sizeof r->RESCODE));
}
}  // namespace

int CVelkPlan::GetInterruptTolerance(const _resource* pRes) {
  if (pRes == NULL) return 0;
  char text[sizeof pRes->RESERVE3 + 1] = {};
  memcpy(text, pRes->RESERVE3, (size_t)VelkFieldLength(pRes->RESERVE3, sizeof pRes->RESERVE3));
  if (text[0] == '\0') return 0;
  long long unit = text[0] == 'D' ? 86400 : text[0] == 'H' ? 3600 : text[0] == 'M' ? 60 : text[0] == 'S' ? 1 : 0;
  if (unit == 0) {
    WriteLog(LoadMessage(IDS_VELK_BAD_INTERRUPT_TOLERANCE, 0), text, ResCode(pRes).c_str());
    return 0;
  }
  long long seconds = atoll(text + 1) * unit;  // 8 digits of days stay far inside 64 bits
  if (seconds > INT_MAX) return INT_MAX;
  if (seconds < INT_MIN) return INT_MIN;
  return (int)seconds;
}

// The boundary values are start, end, start, end ...; gap k lies between pValues[2k + 1] and
// pValues[2k + 2]. bFromEnd scans from the last gap and retries from the start of the interval
// after the gap; otherwise from the first gap and retries from the end of the one before.
static int ScanInterruptions(int nValues, const __time64_t* pValues, bool bFromEnd, int nTolerance,
                             __time64_t* pRetry) {
  if (nTolerance == 0 || nValues < 3 || pValues == NULL) return 0;
  long long tol = nTolerance < 0 ? 0 : nTolerance;
  int nGaps = (nValues - 1) / 2;
  for (int i = 0; i < nGaps; i++) {
    int k = bFromEnd ? nGaps - 1 - i : i;
    if (pValues[2 * k + 2] - pValues[2 * k + 1] > tol) {
      if (pRetry) *pRetry = bFromEnd ? pValues[2 * k + 2] : pValues[2 * k + 1];
      return -1;
    }
  }
  return 0;
}

int CVelkPlan::CheckInterruptions(int nValues, const __time64_t* pValues, char cDirection, int nTolerance,
                                  __time64_t* pRetry) {
  return ScanInterruptions(nValues, pValues, cDirection == 'F', nTolerance, pRetry);
}

int CVelkPlan::CheckInterruptionsReversed(int nValues, const __time64_t* pValues, char cDirection, int nTolerance,
                                          __time64_t* pRetry) {
  return ScanInterruptions(nValues, pValues, cDirection == 'B', nTolerance, pRetry);
}

// End of w + 1 working seconds laid forward from t (filler periods are not working time),
// minus 1 second: the wait counted in working time. False when it does not fit.
static bool WorkingForward(CVelkPlan& plan, const CTimeline* line, __time64_t t, long long w, __time64_t* pOut) {
  if (line == NULL || w + 1 > INT_MAX) return false;
  __time64_t bounds[VELK_MAX_BOUNDS];
  int n = plan.SpanForwardSkipMarked(*line, t, bounds, (int)(w + 1));
  if (n < 2) return false;
  *pOut = bounds[n - 1] - 1;
  return true;
}

// The mirror: start of w + 1 working seconds laid back to t, plus 1 second.
static bool WorkingBackward(CVelkPlan& plan, const CTimeline* line, __time64_t t, long long w, __time64_t* pOut) {
  if (line == NULL || w + 1 > INT_MAX) return false;
  __time64_t bounds[VELK_MAX_BOUNDS];
  int n = plan.SpanBackward(*line, t, bounds, (int)(w + 1));
  if (n < 2) return false;
  *pOut = bounds[0] + 1;
  return true;
}

int CVelkPlan::BuildForwardWaitWindows(int nCount, WaitLink* pLinks, const CTimeline* line) {
  if (pLinks == NULL || m_pParam == NULL) return 0;
  long long unit = m_pParam->m_nWaitTimeUnit > 0 ? m_pParam->m_nWaitTimeUnit : 60;
  for (int i = 0; i < nCount; i++) {
    WaitLink& l = pLinks[i];
    l.tLower = m_pParam->m_tPeriodStart;
    l.tUpper = m_pParam->m_tPeriodEnd;
    if (l.bIgnore == 1 || l.pJob == NULL) continue;
    char k = l.cWaitKind;
    __time64_t t = l.bFirstEnd == 1 ? l.pJob->JOBEND : l.pJob->JOBSTART;
    l.tLower = t;
    if (KindIn(k, "EGLN")) l.tUpper = t;
    if (IsRelativeText(l.szRelWait)) {
      bool bPieces = IsPieces(l.szRelWait);
      // Pieces forward are those of the earlier job, the linked one.
      if (KindIn(k, "EGMO")) {
        if (ApplyRelativeWaitForward(&l.tLower, line, l.szRelWait, l.pJob, l.bSecondEnd, l.bFirstEnd) != 0) return -1;
        if (!bPieces && l.bSecondEnd != 0) l.tLower += 1;
      }
      if (KindIn(k, "EGLN")) {
        if (ApplyRelativeWaitForward(&l.tUpper, line, l.szRelWait, l.pJob, l.bSecondEnd, l.bFirstEnd) != 0) return -1;
        if (!bPieces && l.bSecondEnd != 1) l.tUpper -= 1;
      }
    }
    long long w = (long long)l.nWaitTime * unit;
    if (KindIn(k, "ME")) l.tLower += w;
    if (KindIn(k, "LE")) l.tUpper += w;
    if (KindIn(k, "OG") && w > 0 && !WorkingForward(*this, line, l.tLower, w, &l.tLower)) return -1;
    if (KindIn(k, "NG") && !WorkingForward(*this, line, l.tUpper, w, &l.tUpper)) return -1;
  }
  return 0;
}

int CVelkPlan::BuildBackwardWaitWindows(int nCount, WaitLink* pLinks) {
  if (pLinks == NULL || m_pParam == NULL) return 0;
  long long unit = m_pParam->m_nWaitTimeUnit > 0 ? m_pParam->m_nWaitTimeUnit : 60;
  for (int i = 0; i < nCount; i++) {
    WaitLink& l = pLinks[i];
    l.tLower = m_pParam->m_tPeriodStart;
    l.tUpper = m_pParam->m_tPeriodEnd;
    if (l.bIgnore == 1 || l.pJob == NULL) continue;
    char k = l.cWaitKind;
    __time64_t t = l.bSecondEnd == 1 ? l.pJob->JOBEND : l.pJob->JOBSTART;
    l.tUpper = t;
    if (KindIn(k, "EGLN")) l.tLower = t;
    // Working time of the later job's own resource.
    const CTimeline* line = l.pResource != NULL ? FindTimeline(ResCode(l.pResource).c_str()) : NULL;
    long long w = (long long)l.nWaitTime * unit;
    if (KindIn(k, "ME")) l.tUpper -= w;
    if (KindIn(k, "LE")) l.tLower -= w;
    if (KindIn(k, "OG") && w > 0 && !WorkingBackward(*this, line, l.tUpper, w, &l.tUpper)) return -1;
    if (KindIn(k, "NG") && !WorkingBackward(*this, line, l.tLower, w, &l.tLower)) return -1;
    if (!IsRelativeText(l.szRelWait)) continue;
    bool bPieces = IsPieces(l.szRelWait);
    if (KindIn(k, "EGMO")) {
      if (CalcRelativeWaitTime('B', &l.tUpper, NULL, m_waitTime.m_pJob, l.szRelWait, l.pJob, l.bFirstEnd, 0,
                               l.bFirstEnd) != 0)
        return -1;
      if (!bPieces && l.bFirstEnd != 1) l.tUpper -= 1;
    }
    if (KindIn(k, "EGLN")) {
      if (CalcRelativeWaitTime('B', &l.tLower, NULL, m_waitTime.m_pJob, l.szRelWait, l.pJob, l.bFirstEnd, 0,
                               l.bFirstEnd) != 0)
        return -1;
      if (!bPieces && l.bFirstEnd != 0) l.tLower += 1;
    }
  }
  return 0;
}
