// VelkFreeSlot.cpp - finding a gap on one resource's time line where a job's whole
// manufacturing fits between the jobs already there, in seconds or as an amount at the
// periods' rates, and keeping a new job after (before) the jobs already placed. A search only
// moves the candidate; set-ups, waits and the final span are the caller's.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include <limits.h>

namespace {

// Whether the entry at the candidate leaves no room to start there. bEndsToo: a sub-resource
// end with nothing left blocks as well (seconds search, forward only).
bool Blocks(const _resourceplan& r, bool bEndsToo) {
  char t = r.TYPE[0], s = r.STATUS[0];
  if (t == 'W' && s == 'E') return true;
  if (t == 'M' && (s == 'S' || s == 'R')) return true;
  if (t == 'M' && s == 'E' && r.TOTALQTY <= 0) return true;
  if ((t == 'L' || t == 'N') && s == 'S' && r.TOTALQTY < 0) return true;
  return bEndsToo && (t == 'L' || t == 'N') && s == 'E' && r.TOTALQTY <= 0;
}


// The search's view of the requirement: seconds, or an amount at the periods' rates.
struct CNeed {
  bool bRated;
  long long nSeconds;
  double dAmount;
};
}  // namespace

// Start of the requirement laid back to tEnd; false when it does not fit.
static bool LayBack(CVelkPlan& plan, const CTimeline& line, __time64_t tEnd, const CNeed& need, __time64_t* pStart) {
  std::vector<__time64_t> bounds(VELK_MAX_BOUNDS);
  int n;
  if (need.bRated) {
    std::vector<double> rates(VELK_MAX_BOUNDS);
    n = plan.SpanBackwardByQuantity(line, tEnd, &bounds[0], &rates[0], need.dAmount);
  } else {
    if (need.nSeconds > INT_MAX) return false;
    n = plan.SpanBackward(line, tEnd, &bounds[0], (int)need.nSeconds);
  }
  if (n < 2) return false;
  *pStart = bounds[0];
  return true;
}

static int SearchFreeSlot(CVelkPlan& plan, const CTimeline& line, __time64_t* pTime, const CNeed& need,
                          __time64_t tLower, __time64_t tUpper, const _lot* pLot, const _resource* pRes,
                          CFreeSlot* pSlot) {
  const bool bForward = pLot != NULL && pLot->LOTTYPE[0] == 'F';
  const int nNotFound = bForward ? -1 : -2;
  const int n = (int)line.size();
  const long long nLimit = 3LL * plan.Count<_job>() + 1024;
  const bool bStartRule = pRes != NULL && VelkFieldLength(pRes->RESSTARTTIME, sizeof pRes->RESSTARTTIME) > 0;
  __time64_t cand = *pTime;
  // The entry a forward step took its candidate from: on a line in time order the candidate
  // is then found from there (the last entry of that time) instead of by a search of the line.
  int nFrom = -1;
  CFreeSlot slot;
  for (long long step = 1;; step++) {
    if (step > nLimit) {
      std::string lot = pLot ? VelkFieldText(pLot->LOTCODE, sizeof pLot->LOTCODE) : "";
      std::string res = pRes ? VelkFieldText(pRes->RESCODE, sizeof pRes->RESCODE) : "";
      plan.WriteLog(need.bRated ? "SYSTEM ERROR(9000) [%s][%s]【%d】" : "SYSTEM ERROR(1021) [%s][%s]【%d】",
                    lot.c_str(), res.c_str(), (int)step);
      return need.bRated ? -2 : -1;
    }
    if (bStartRule) plan.SnapToStartTime(pRes, &cand, bForward ? 'F' : 'B');
    int pos = 0;
    int code = 0;
    if (nFrom >= 0 && !bStartRule && line.m_bTimeOrdered) {
      pos = nFrom;
      while (pos + 1 < n && TimelineRec(line, pos + 1).RESDATETIME == cand) pos++;
    } else {
      code = plan.LocateOnTimeline(line, cand, &pos);
    }
    nFrom = -1;
    if (bForward) {
      if (code == 2 || code < 0) return -1;
      if (code == 1) {
        cand = TimelineRec(line, 0).RESDATETIME;
        if (!need.bRated) continue;
        code = plan.LocateOnTimeline(line, cand, &pos);  // examined in the same step
      }
      if (Blocks(TimelineRec(line, pos), !need.bRated)) {
        if (pos == n - 1) return -1;
        cand = TimelineRec(line, pos + 1).RESDATETIME;
        nFrom = pos + 1;
        continue;
      }
      double dAfter = 0;
      long long nAfter = 0;
      int next = need.bRated ? plan.FreeCapacityForward(line, pos, cand, tUpper, &slot.tGapEnd, &dAfter)
                             : plan.FreeSecondsForward(line, pos, cand, tUpper, &slot.tGapEnd, &nAfter);
      bool bFits = need.bRated ? need.dAmount <= dAfter : nAfter >= need.nSeconds;
      if (!bFits) {
        if (next >= n || (!need.bRated && nAfter < 0)) return -1;
        cand = TimelineRec(line, next).RESDATETIME;
        nFrom = next;
        continue;
      }
      slot.dAfter = need.bRated ? dAfter : (double)nAfter;
      slot.nNextStart = next;
    } else {
      if (code == 1 || code < 0) return -2;
      if (code == 2) {
        if (!LayBack(plan, line, TimelineRec(line, n - 1).RESDATETIME, need, &cand)) return -2;
        continue;
      }
      const _resourceplan& e = TimelineRec(line, pos);
      if (RowIs(e, 'W', 'E')) {
        if (pos == 0) return -2;
        __time64_t start = 0;
        bool bOk = pos == n - 1 ? LayBack(plan, line, e.RESDATETIME, need, &start)
                                : LayBack(plan, line, cand, CNeed{false, 1, 0}, &start);
        if (!bOk || start < tLower) return -2;
        cand = start;
        continue;
      }
      if (Blocks(e, false)) {
        __time64_t start = 0;
        if (pos == 0 || !LayBack(plan, line, e.RESDATETIME, need, &start) || start < tLower) return -2;
        cand = start;
        continue;
      }
      double dAfter = 0;
      long long nAfter = 0;
      int next = need.bRated ? plan.FreeCapacityForward(line, pos, cand, tUpper, &slot.tGapEnd, &dAfter)
                             : plan.FreeSecondsForward(line, pos, cand, tUpper, &slot.tGapEnd, &nAfter);
      bool bTooSmall = need.bRated ? dAfter + 0.000005 < need.dAmount : nAfter < need.nSeconds;
      if (bTooSmall) {
        if (!LayBack(plan, line, slot.tGapEnd, need, &cand)) return -2;
        continue;
      }
      slot.dAfter = need.bRated ? dAfter : (double)nAfter;
      slot.nNextStart = next;
    }
    // The gap back to the previous job.
    double dBefore = 0;
    long long nBefore = 0;
    slot.nPrevEnd = need.bRated ? plan.FreeCapacityBackward(line, pos, cand, tLower, &slot.tGapStart, &dBefore)
                                : plan.FreeSecondsBackward(line, pos, cand, tLower, &slot.tGapStart, &nBefore);
    slot.dBefore = need.bRated ? dBefore : (double)nBefore;
    if (!bForward && (slot.dBefore < 0 || cand < tLower)) return nNotFound;
    // Stopped at the lower limit with a job before it: the whole gap back to that job.
    if (!need.bRated && slot.nPrevEnd < n && slot.tGapStart == tLower)
      plan.FreeSecondsBackward(line, pos, cand, LLONG_MIN, &slot.tWholeGapStart, &slot.nWholeGapSeconds);
    *pTime = cand;
    if (pSlot) *pSlot = slot;
    return 0;
  }
}

int CVelkPlan::FindFreeSlotBySeconds(const CTimeline& line, __time64_t* pTime, long long nSeconds, __time64_t tLower,
                                     __time64_t tUpper, const _lot* pLot, const _resource* pRes, CFreeSlot* pSlot) {
  if (pTime == NULL) return -1;
  return SearchFreeSlot(*this, line, pTime, CNeed{false, nSeconds, 0}, tLower, tUpper, pLot, pRes, pSlot);
}

int CVelkPlan::FindFreeSlotByQuantity(const CTimeline& line, __time64_t* pTime, double dAmount, __time64_t tLower,
                                      __time64_t tUpper, const _lot* pLot, const _resource* pRes, CFreeSlot* pSlot) {
  if (pTime == NULL) return -1;
  return SearchFreeSlot(*this, line, pTime, CNeed{true, 0, dAmount}, tLower, tUpper, pLot, pRes, pSlot);
}

// Whether a manufacturing job counts for keeping the new job after (before) the placed ones.
static bool PassesMode(const _job* pJob, int nMode, const char* pszItem) {
  bool bItem = pszItem != NULL && pszItem[0] != '\0';
  if (nMode == 1 || (!bItem && nMode >= 3 && nMode <= 5)) return true;
  if (pJob == NULL) return false;
  bool bFixed = CVelkPlan::IsTimeAndResourceFixed(pJob->FIXEDFLAG[0]) == 1;
  bool bSameItem = bItem && VELK_TEXT_CMP(pJob->ITEMCODE, pszItem) == 0;
  switch (nMode) {
    case 2: return !bFixed;
    case 3: return bFixed && bSameItem;
    case 4: return bSameItem;
    case 5: return !bFixed && bSameItem;
    default: return false;
  }
}

int CVelkPlan::BoundByExistingJobs(const CTimeline& line, __time64_t* pLimit, char cDirection, int nMode,
                                   const char* pszItem) const {
  if (pLimit == NULL) return 0;
  int n = (int)line.size();
  if (cDirection == 'F') {
    for (int i = n - 1; i >= 1; i--) {
      const CTimelineEntry* e = line[(size_t)i];
      if (!RowIs(e->rec, 'M', 'E') || !PassesMode(TimelineJob(e), nMode, pszItem)) continue;
      if (e->rec.RESDATETIME > *pLimit) *pLimit = e->rec.RESDATETIME;
      break;
    }
  } else {
    for (int i = 1; i < n; i++) {
      const CTimelineEntry* e = line[(size_t)i];
      if (!RowIs(e->rec, 'M', 'S') || !PassesMode(TimelineJob(e), nMode, pszItem)) continue;
      if (e->rec.RESDATETIME < *pLimit) *pLimit = e->rec.RESDATETIME;
      break;
    }
  }
  return 0;
}
