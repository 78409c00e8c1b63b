// VelkWaitRules.cpp - relative wait rules (D days, H hours, P pieces, S slots of n hours from
// the date separator) and the steps over a resource's working periods they may take.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
enum { MAX_RELATIVE_STEPS = 100000 };

// Local calendar arithmetic: days move by the calendar, so a daylight-saving change keeps the
// time of day.
__time64_t AddDays(__time64_t t, long long nDays) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t + nDays * 86400;
  tmv.tm_mday += (int)nDays;
  tmv.tm_isdst = -1;
  __time64_t r = _mktime64(&tmv);
  return r == -1 ? t + nDays * 86400 : r;
}

__time64_t AtTimeOfDay(__time64_t t, int h, int m, int s) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t;
  tmv.tm_hour = h;
  tmv.tm_min = m;
  tmv.tm_sec = s;
  tmv.tm_isdst = -1;
  __time64_t r = _mktime64(&tmv);
  return r == -1 ? t : r;
}

__time64_t HourOf(__time64_t t) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t - t % 3600;
  return t - tmv.tm_min * 60 - tmv.tm_sec;
}
}  // namespace

const CTimeline* CVelkPlan::WorkTimeline(const CJobWork* pWork) const {
  if (pWork == NULL) return NULL;
  if (pWork->m_pResource != NULL)
    return FindTimeline(std::string(pWork->m_pResource->RESCODE,
                                    (size_t)VelkFieldLength(pWork->m_pResource->RESCODE, sizeof pWork->m_pResource->RESCODE))
                            .c_str());
  if (pWork->m_assign.empty()) return NULL;
  const _assignresource& a = pWork->m_assign[0];
  return FindTimeline(std::string(a.RESCODE, (size_t)VelkFieldLength(a.RESCODE, sizeof a.RESCODE)).c_str());
}

namespace {
// The wait rules walk one resource's time line with the time-line walkers: at least one
// second, and t moves to the end (forward) or the start (backward) of the working time found.
int WaitSpanSeconds(long long nSeconds) { return nSeconds < 1 ? 1 : nSeconds > INT_MAX ? INT_MAX : (int)nSeconds; }

int WalkForward(CVelkPlan& plan, const CTimeline* line, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  if (line == NULL) return 0;
  int n = plan.SpanForwardSkipMarked(*line, *pTime, pBounds, WaitSpanSeconds(nSeconds));
  if (n >= 2) *pTime = pBounds[n - 1];
  return n;
}

int WalkBackward(CVelkPlan& plan, const CTimeline* line, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  if (line == NULL) return 0;
  int n = plan.SpanBackward(*line, *pTime, pBounds, WaitSpanSeconds(nSeconds));
  if (n >= 2) *pTime = pBounds[0];
  return n;
}

// Steps of whole units over the working periods of the line (see StepWorkingUnits).
int StepOnLine(CVelkPlan& plan, char cDirection, const CTimeline* line, __time64_t t, int nCount, long long nUnit,
               __time64_t* pOut) {
  if (nCount < 0) {
    *pOut = t;
    return 0;
  }
  bool bFwd = cDirection == 'F';
  __time64_t bounds[VELK_MAX_BOUNDS];
  for (int i = 0; i <= nCount; i++) {
    __time64_t tt = t;
    int n = bFwd ? WalkForward(plan, line, &tt, bounds, 1) : WalkBackward(plan, line, &tt, bounds, 1);
    if (n < 2) return -1;
    if (bFwd)
      t += (bounds[0] - t) / nUnit * nUnit;
    else
      t -= (t - bounds[n - 1]) / nUnit * nUnit;
    if (i != nCount) t += bFwd ? nUnit : -nUnit;
  }
  *pOut = t;
  return 0;
}

// One relative wait rule (see CalcRelativeWaitTime); working time is that of the line.
int RelativeWaitOnLine(CVelkPlan& plan, char cDirection, __time64_t* pTime, const CTimeline* line, const _job* pJob,
                       const char* pszText, const _job* pRelated, int bEndBound, int bWorkingTime, int bFirstEnd) {
  __time64_t t = *pTime;
  if (t <= 0) return 0;
  char text[9] = {};
  VelkCopyText(text, sizeof text, pszText ? pszText : "");
  char unit = text[0];
  double n = text[0] ? strtod(text + 1, NULL) : 0.0;
  bool bSlot = unit == 'S' || unit == 's';
  bool bKnown = strchr("DdHhPpSs", unit) != NULL && unit != '\0';
  // Days or hours beyond any planning period are no wait rule either: each one is a step
  // over the working periods, and the count must stay an int.
  bool bHuge = strchr("DdHh", unit) != NULL && n > MAX_RELATIVE_STEPS;
  if (!bKnown || bHuge || (bSlot && (n > 12 || n == 5 || n == 7 || n == 9 || n == 10 || n == 11))) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_BAD_RELATIVE_WAIT, 0), text);
    return -1;
  }
  if (!bSlot && bEndBound == 1) n += 1;
  bool bFwd = cDirection == 'F';
  int sh = 0, sm = 0, ss = 0;
  if (plan.m_pParam != NULL) sscanf(plan.m_pParam->m_szTimeBucketDateSep, "%d:%d:%d", &sh, &sm, &ss);
  __time64_t sep = AtTimeOfDay(t, sh, sm, ss);
  switch (unit) {
    case 'D':
    case 'd': {
      long long days = (long long)n;
      if (days < 0) return -1;
      if (bFwd) {
        if (t < sep || (t == sep && bFirstEnd == 1)) sep = AddDays(sep, -1);
        if (bWorkingTime) return StepOnLine(plan, 'F', line, sep, (int)days, 86400, pTime);
        *pTime = AddDays(sep, days);
      } else {
        if (sep < t || (sep == t && bFirstEnd == 0)) sep = AddDays(sep, 1);
        if (bWorkingTime) return StepOnLine(plan, 'B', line, sep, (int)days, 86400, pTime);
        *pTime = AddDays(sep, -days);
      }
      return 0;
    }
    case 'H':
    case 'h': {
      long long hours = (long long)n;
      if (hours < 0) return -1;
      __time64_t h = HourOf(t);
      if (bFwd) {
        if (t == h && bFirstEnd == 1) h -= 3600;
        if (bWorkingTime) return StepOnLine(plan, 'F', line, h, (int)hours, 3600, pTime);
        *pTime = h + hours * 3600;
      } else {
        if (h < t || (h == t && bFirstEnd == 0)) h += 3600;
        if (bWorkingTime) return StepOnLine(plan, 'B', line, h, (int)hours, 3600, pTime);
        *pTime = h - hours * 3600;
      }
      return 0;
    }
    case 'P':
    case 'p': {
      const _job* basis = bFwd ? pRelated : pJob;
      // A job without quantity has no time per piece: the wait adds nothing.
      long long s = (basis != NULL && basis->QTY > 0) ? (long long)(n * basis->PRODUCTTIME / basis->QTY + 0.5) : 0;
      if (!bWorkingTime) {
        *pTime = bFwd ? t + s : t - s;
        return 0;
      }
      if (s <= 0) return 0;
      __time64_t bounds[VELK_MAX_BOUNDS];
      __time64_t tt = t;
      int nb = bFwd ? WalkForward(plan, line, &tt, bounds, s) : WalkBackward(plan, line, &tt, bounds, s);
      if (nb < 2) return -1;
      *pTime = tt;
      return 0;
    }
    default: {  // slots of n hours from the date separator
      long long hours = (long long)n;
      if (hours < 1) return -1;
      long long slot = hours * 3600;
      if (t < sep) sep = AddDays(sep, -1);
      if (t - sep >= slot) sep += (t - sep) / slot * slot;
      if (t == sep && bFirstEnd == 1) sep -= slot;
      if (!bWorkingTime) {
        *pTime = bFwd ? sep + slot * (bEndBound == 1 ? 2 : 1) : sep - (bEndBound == 1 ? slot : 0);
        return 0;
      }
      return StepOnLine(plan, bFwd ? 'F' : 'B', line, bFwd ? sep + slot : sep, bEndBound == 1 ? 1 : 0, slot, pTime);
    }
  }
}
}  // namespace

int CVelkPlan::SpanForwardSkipMarked(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  return WalkForward(*this, WorkTimeline(pWork), pTime, pBounds, nSeconds);
}

int CVelkPlan::SpanBackward(CJobWork* pWork, __time64_t* pTime, __time64_t* pBounds, long long nSeconds) {
  return WalkBackward(*this, WorkTimeline(pWork), pTime, pBounds, nSeconds);
}

int CVelkPlan::StepWorkingSeconds(char cDirection, CJobWork* pWork, __time64_t t, int nCount, long long nUnit,
                                  __time64_t* pOut) {
  return StepOnLine(*this, cDirection, WorkTimeline(pWork), t, nCount, nUnit, pOut);
}

int CVelkPlan::StepWorkingUnits(char cDirection, CJobWork* pWork, __time64_t tTime, int nCount, char cUnit,
                                __time64_t* pOut) {
  return StepWorkingSeconds(cDirection, pWork, tTime, nCount, cUnit == 'D' ? 86400 : 3600, pOut);
}

int CVelkPlan::CalcRelativeWaitTime(char cDirection, __time64_t* pTime, CJobWork* pWork, const _job* pJob,
                                    const char* pszText, const _job* pRelated, int bEndBound, int bWorkingTime,
                                    int bFirstEnd) {
  return RelativeWaitOnLine(*this, cDirection, pTime, WorkTimeline(pWork), pJob, pszText, pRelated, bEndBound,
                            bWorkingTime, bFirstEnd);
}

// The same rules for the limits of linked jobs: the pieces are those of the one job given,
// and a time line, when given, makes every step count working time.
int CVelkPlan::ApplyRelativeWaitForward(__time64_t* pTime, const CTimeline* pLine, const char* pszText,
                                        const _job* pJob, int bEndBound, int bFirstEnd) {
  if (pTime == NULL) return -1;
  return RelativeWaitOnLine(*this, 'F', pTime, pLine, pJob, pszText, pJob, bEndBound, pLine != NULL, bFirstEnd);
}

int CVelkPlan::ApplyRelativeWaitBackward(__time64_t* pTime, const CTimeline* pLine, const char* pszText,
                                         const _job* pJob, int bEndBound, int bFirstEnd) {
  if (pTime == NULL) return -1;
  return RelativeWaitOnLine(*this, 'B', pTime, pLine, pJob, pszText, pJob, bEndBound, pLine != NULL, bFirstEnd);
}
