// VelkSubResCheck.cpp - whether a candidate placement laid on its main resource holds as a
// whole: every sub-resource row has the capacity the job needs over its manufacturing, the
// serial sub-resources stay with their chains, and the set-ups around the job fit: the post
// set-up of the previous job, the job's own set-ups, the pre set-up of the next job and the
// set-ups recorded for other neighbours. The answer is 0 (holds), -1 (try again from the
// candidate time it writes back) or -2 (not in this attempt). The neighbours' set-up entries
// are taken off for the check and every line is left as it was found.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSetup.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {
const int kStepLimit = 1024;
const int kGoOn = 1;  // a step that decided nothing: the next step follows

#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))

// Bounds of an interval list; 0 for an empty list.
bool IsKindS(const _assignresource& a) { return VELK_TEXT_CMP(a.SUBRESKIND, "S") == 0; }
// Rows that take part in set-ups: the main resource and the sub-resources with a kind.
bool TakesSetups(const _assignresource& a, int nRow) { return nRow == 0 || a.SUBRESKIND[0] != '\0'; }

// One run of the check over a work area.
class CSubResCheck {
public:
  CSubResCheck(CVelkPlan& plan, CJobWork* w, __time64_t t, char d, __time64_t tStart, __time64_t tEnd,
               __time64_t tLimit, bool bQty)
      : p(plan), w(w), tCand(t), d(d), tPeriodStart(tStart), tPeriodEnd(tEnd), tLimit(tLimit), bQty(bQty) {}
  int Run(__time64_t* pRetry);

private:
  CVelkPlan& p;
  CJobWork* w;
  const __time64_t tCand;
  const char d;
  const __time64_t tPeriodStart, tPeriodEnd, tLimit;
  const bool bQty;
  __time64_t tRetry = 0;
  __time64_t tAtEntry = 0;  // first manufacturing bound when the check began
  int nSteps = 0;

  int Manufacturing();
  int CheckRow(int k, bool* pRelay, bool* pRestart);
  int NeighbourBounds();
  int PrevPostSetup();
  int OwnPreSetup();
  int OwnPostSetup();
  int NextPreSetup();
  int NeighbourJobSetup(bool bPrev);

  int Retry(__time64_t t) {
    tRetry = t;
    return -1;
  }
  bool StepLimitReached();
  const _assignresource& Row(int k) const { return w->m_assign[(size_t)k]; }
  int MfgSeconds() const { return w->m_nProductTime; }
  double Need(const _assignresource& row, bool bMain) const;
  bool Unlimited(const _assignresource& row, bool bMain) const { return Need(row, bMain) == kNoLimit; }
  const CTimeline* LineOf(const _assignresource& row) const { return p.FindTimeline(FIELD_TEXT(row.RESCODE).c_str()); }
  const CTimeline* MainLine() const { return LineOf(Row(0)); }
  const CTimeline* JobMainLine(_job* j) const {
    _assignresource* a = p.GetAssignResource(j, 0);
    return a != NULL ? LineOf(*a) : NULL;
  }
  // Lays seconds (or, for the manufacturing by quantity, the amount) over a line.
  int SpanF(const CTimeline* line, __time64_t t, CBoundList& out, int nSeconds);
  int SpanB(const CTimeline* line, __time64_t t, CBoundList& out, int nSeconds);
  int LayMfg(__time64_t t, char cDir, CBoundList& out);
  int Check(const CTimeline& line, double need, const CBoundList& b, char cDir, int nRow, int* pConflict);
  void LogNoRoom(int nMsg, char cSide, const _job* pOther);
};

double CSubResCheck::Need(const _assignresource& row, bool bMain) const {
  const CAssignParam* prm = p.m_pParam;
  int nSwitch = prm == NULL ? 0 : bMain ? prm->m_nResCndEnb : prm->m_nSResCndEnb;
  if (p.m_nRunMode == VELK_MODE_INFINITE || (prm != NULL && prm->m_nForcedPlacement == 1) ||
      (row.CONSTRAINRESQTY[0] == 'N' && nSwitch == 1))
    return kNoLimit;
  return bQty && bMain ? 0.001 : row.RESQTY;
}

bool CSubResCheck::StepLimitReached() {
  if (++nSteps <= kStepLimit) return false;
  if (bQty)
    p.WriteLog("SYSTEM ERROR(1011) [%s][%s]", FIELD_TEXT(w->m_pJob->JOBCODE).c_str(), FIELD_TEXT(Row(0).RESCODE).c_str());
  else
    p.WriteLog("SYSTEM ERROR(1017) [%s]", FIELD_TEXT(w->m_pJob->JOBCODE).c_str());
  return true;
}

int CSubResCheck::SpanF(const CTimeline* line, __time64_t t, CBoundList& out, int nSeconds) {
  out.n = line == NULL ? 0 : p.SpanForward(*line, t, out.t, nSeconds);
  return out.n;
}

int CSubResCheck::SpanB(const CTimeline* line, __time64_t t, CBoundList& out, int nSeconds) {
  out.n = line == NULL ? 0 : p.SpanBackward(*line, t, out.t, nSeconds);
  return out.n;
}

int CSubResCheck::LayMfg(__time64_t t, char cDir, CBoundList& out) {
  const CTimeline* line = MainLine();
  if (line == NULL) return out.n = 0;
  if (bQty)
    out.n = cDir == 'F' ? p.SpanForwardByQuantity(*line, t, out.t, w->m_dRates, w->m_dAmount)
                        : p.SpanBackwardByQuantity(*line, t, out.t, w->m_dRates, w->m_dAmount);
  else
    out.n = cDir == 'F' ? p.SpanForward(*line, t, out.t, MfgSeconds()) : p.SpanBackward(*line, t, out.t, MfgSeconds());
  return out.n;
}

int CSubResCheck::Check(const CTimeline& line, double need, const CBoundList& b, char cDir, int nRow, int* pConflict) {
  return p.CheckCapacityForward(line, need, b.t, b.n, cDir, pConflict, nRow);
}

void CSubResCheck::LogNoRoom(int nMsg, char cSide, const _job* pOther) {
  std::string job = FIELD_TEXT(w->m_pJob->JOBCODE), other = FIELD_TEXT(pOther->JOBCODE);
  if (nMsg == IDS_VELK_SETUP_NO_ROOM) {
    p.WriteLog(p.LoadMessage(IDS_VELK_SETUP_NO_ROOM, 1), cSide, other.c_str(), job.c_str(), bQty ? "... ." : ". .");
    return;
  }
  std::string list;
  for (int k = 0; k <= w->m_nSubRes && k < (int)w->m_assign.size(); k++) list += FIELD_TEXT(Row(k).RESCODE) + ", ";
  p.WriteLog(p.LoadMessage(IDS_VELK_SETUP_NO_ROOM_ON, 1), cSide, other.c_str(), job.c_str(), list.c_str(), bQty ? "..." : ".");
}

// ---- Steps 1 to 3: the manufacturing on every row --------------------------------------------
// One row of the manufacturing loop: kGoOn when it fits (serial rules included), a result, or
// with *pRestart the rows start again from the main resource (the job was laid again).
int CSubResCheck::CheckRow(int k, bool* pRelay, bool* pRestart) {
  const _assignresource& row = Row(k);
  const CTimeline* line = LineOf(row);
  if (line == NULL) return -2;
  const double need = Need(row, k == 0);
  int e = 0, r = 0;
  if (bQty && k == 0) {
    // The main resource by rate: every interval on its own, without the interruption correction.
    for (int i = 0; i + 1 < w->m_mfg.n && r == 0; i += 2) r = p.CheckCapacityForward(*line, need, &w->m_mfg.t[i], 2, d, &e, 0);
  } else {
    r = Check(*line, need, w->m_mfg, d, k, &e);
  }
  if (r == -2) return -2;
  if (r == 0) {
    if (k == 0 || !p.m_bAbilityReserveExists) return kGoOn;
    int s = p.CheckSerialOccupancy(w, k, d, bQty ? 1 : 0);
    if (s == 1) *pRestart = true;
    return s == -2 ? -2 : kGoOn;
  }
  // A conflict: the next time from which the row has what it needs.
  __time64_t tStar = 0;
  if (bQty) {
    int pos = p.FindEnoughCapacity(*line, e, need, (*line)[(size_t)e]->rec.RESDATETIME, d, k);
    if (pos >= (int)line->size()) return -2;
    tStar = (*line)[(size_t)pos]->rec.RESDATETIME;
  } else if (p.FindFreeTime(*line, need, MfgSeconds(), e, d, &tStar, NULL, k) != 0) {
    return -2;
  }
  const _assignresource& main = Row(0);
  const char cType = w->m_pResource != NULL ? w->m_pResource->RESTYPE[0] : main.RESTYPE[0];
  bool bShared = cType == 'E' || cType == 'P' || cType == 'R';
  if (!Unlimited(main, true) && (bQty || !bShared)) {
    std::string res = FIELD_TEXT(main.RESCODE);
    if (d == 'F') {
      _job* prev = p.FindPrevJob(res.c_str(), tStar, w->m_pJob);
      if (prev != NULL && prev != w->m_pPrevJob && prev->JOBEND < tStar) {
        tStar = prev->JOBEND;
        *pRelay = true;
      }
    } else {
      _job* next = p.FindNextJob(res.c_str(), tStar, w->m_pJob);
      if (next != NULL && next != w->m_pNextJob && next->JOBSTART > tStar) {
        tStar = next->JOBSTART;
        *pRelay = true;
      }
    }
  }
  const __time64_t te = (*line)[(size_t)e]->rec.RESDATETIME;
  if (d == 'F' || bQty || *pRelay) {
    if (LayMfg(tStar, d, w->m_mfg) < 1) return -2;
  } else if (tAtEntry <= tStar) {
    // Backward from a slot that starts at or after the job: end the job at the conflict.
    if (LayMfg(te, 'B', w->m_mfg) < 1) return -2;
    *pRelay = true;
  } else {
    // The slot lies before the job: laid forward from it, the job must not run into the
    // conflict; otherwise it ends at the conflict.
    CBoundList trial;
    if (LayMfg(tStar, 'F', trial) < 1) return -2;
    if (LastBound(trial) > te) {
      if (LayMfg(te, 'B', w->m_mfg) < 1) return -2;
      *pRelay = true;
    } else {
      w->m_mfg = trial;
    }
  }
  if (!*pRelay) *pRestart = true;
  return kGoOn;
}

int CSubResCheck::Manufacturing() {
  tAtEntry = FirstBound(w->m_mfg);
  bool bRelay = false;
  for (int k = 1; k <= w->m_nSubRes && k < (int)w->m_assign.size() && !bRelay;) {
    if (StepLimitReached()) return -2;
    if (k > 0 && IsKindS(Row(k))) {
      k++;
      continue;
    }
    bool bRestart = false;
    int r = CheckRow(k, &bRelay, &bRestart);
    if (r != kGoOn) return r;
    k = bRestart ? 0 : k + 1;
  }
  if (FirstBound(w->m_mfg) == tAtEntry && !bRelay) return kGoOn;
  __time64_t tNew = FirstBound(w->m_mfg);
  if (d == 'F') return tNew > tAtEntry ? Retry(tNew) : -2;
  return tNew < tAtEntry ? Retry(tNew) : -2;
}

// ---- Step 4: set-ups recorded for other neighbours bound the manufacturing --------------------
int CSubResCheck::NeighbourBounds() {
  CSubResDandori* q = NULL;
  for (auto& kv : w->m_mapPreSubDan)
    if (kv.second->m_nBounds > 0 && (q == NULL || kv.second->GetFirstBound() < q->GetFirstBound())) q = kv.second;
  CBoundList scratch;
  CBoundList& target = bQty ? w->m_mfg : scratch;
  if (q != NULL && q->GetFirstBound() < LastBound(w->m_mfg)) {
    if (d == 'F') return Retry(q->m_pJob->JOBSTART);
    if (LayMfg(q->GetFirstBound(), 'B', target) < 2) return -2;
    return Retry(FirstBound(target));
  }
  q = NULL;
  for (auto& kv : w->m_mapPostSubDan)
    if (kv.second->m_nBounds > 0 && (q == NULL || kv.second->GetLastBound() > q->GetLastBound())) q = kv.second;
  if (q != NULL && q->GetLastBound() > 0 && q->GetLastBound() > FirstBound(w->m_mfg)) {
    if (d == 'F') return Retry(q->GetLastBound());
    // By quantity the job ends at the neighbour's set-up end, in seconds at its job's start.
    if (LayMfg(bQty ? q->GetLastBound() : q->m_pJob->JOBSTART, 'B', target) < 2) return -2;
    return Retry(FirstBound(target));
  }
  return kGoOn;
}

// ---- the check ---------------------------------------------------------------------------------
int CSubResCheck::Run(__time64_t* pRetry) {
  int r = kGoOn;
  if (w->m_mfg.n >= 1) {
    r = Manufacturing();
    if (r == kGoOn) r = NeighbourBounds();
  }
  if (r == kGoOn) r = PrevPostSetup();
  if (r == kGoOn) r = OwnPreSetup();
  if (r == kGoOn) r = OwnPostSetup();
  if (r == kGoOn) r = NextPreSetup();
  if (r == kGoOn) r = 0;
  *pRetry = tRetry;
  return r;
}
}  // namespace

// ---- Steps 5 to 8: the set-ups around the job ------------------------------------------------
namespace {
// The previous job's post set-up (bPrev) or the next job's pre set-up, on every row of that
// job that takes part in set-ups. A conflict moves the set-up to the next slot of the row in
// conflict, unless the set-up must not move (the switch against split set-ups, or a bound of
// the set-up computation), when the job itself moves to the nearest job boundary.
int CSubResCheck::NeighbourJobSetup(bool bPrev) {
  _job* job = bPrev ? w->m_pPrevJob : w->m_pNextJob;
  CBoundList& list = bPrev ? w->m_prevPost : w->m_nextPre;
  if (job == NULL || list.n == 0) return kGoOn;
  const int nSeconds = bPrev ? w->m_nPrevPostTime : w->m_nNextPreTime;
  const __time64_t tBound = bPrev ? w->m_tSetupBoundBefore : w->m_tSetupBoundAfter;
  const char cCheck = bPrev ? 'F' : 'B', cSide = bPrev ? 'P' : 'N';
  const bool bNoSplit = p.m_pParam != NULL && p.m_pParam->m_nD2pSuspendDisable == 1;
  // The job's own start (pre set-up first) and end (post set-up last).
  const __time64_t tS0 = w->m_pre.n > 0 ? FirstBound(w->m_pre) : FirstBound(w->m_mfg);
  const __time64_t tE = w->m_post.n > 0 ? LastBound(w->m_post) : LastBound(w->m_mfg);
  for (;;) {
    if (StepLimitReached()) return -2;
    int e = -1, nRow = 0;
    const CTimeline* line = NULL;
    for (int r = 0;; r++) {
      _assignresource* a = p.GetAssignResource(job, r);
      if (a == NULL) break;
      if (!TakesSetups(*a, r)) continue;
      line = LineOf(*a);
      if (line == NULL) return -2;
      int res = Check(*line, Need(*a, r == 0), list, cCheck, r, &e);
      if (res == -2) return -2;
      if (res == -1) {
        nRow = r;
        break;
      }
      e = -1;
    }
    if (e < 0) break;  // every row fits
    const CTimelineEntry* entry = (*line)[(size_t)e];
    const __time64_t te = entry->rec.RESDATETIME;
    if (bNoSplit || (tBound != 0 && (bPrev ? te >= tBound : te <= tBound))) {
      __time64_t t = te;
      if (p.FindNearestJobBoundary(w, te, p.TimelineJob(entry), d, &t) == 0) {
        if (p.m_nEditFlag != 0) LogNoRoom(IDS_VELK_SETUP_NO_ROOM, cSide, job);
        return Retry(t);
      }
      LogNoRoom(IDS_VELK_SETUP_NO_ROOM_ON, cSide, job);
      return -2;
    }
    _assignresource* a = p.GetAssignResource(job, nRow);
    __time64_t slot = 0;
    if (p.FindFreeTime(*line, Need(*a, nRow == 0), nSeconds, e, cCheck, &slot, NULL, nRow) != 0) {
      if (bPrev) return -2;
      if (d == 'F') return tCand < tPeriodEnd ? Retry(tPeriodEnd) : -2;
      return tCand > FirstBound(w->m_mfg) ? Retry(FirstBound(w->m_mfg)) : -2;
    }
    if (SpanF(JobMainLine(job), slot, list, nSeconds) == 0) return -2;
    if (bPrev) {
      if (tBound != 0 && LastBound(list) >= tBound) return -2;
      if (LastBound(list) >= tPeriodEnd || (d == 'B' && LastBound(list) > tS0)) break;
    } else {
      if (LastBound(list) > te && SpanB(line, te, list, nSeconds) == 0) return -2;
      if (FirstBound(list) <= tPeriodStart || (d == 'F' && FirstBound(list) < tE)) break;
    }
  }
  if (bPrev) {
    const __time64_t x = LastBound(list);
    if (x >= tPeriodEnd) return Retry(d == 'F' ? tPeriodEnd : tPeriodStart - MfgSeconds());
    if (x <= tS0) return kGoOn;
    if (d != 'F') return Retry(tPeriodStart - MfgSeconds());
    // The previous job's post set-up would run into the job: behind it, with room for the
    // job's pre set-up on both main resources.
    if (tCand < x) return Retry(x);
    if (tCand < x + w->m_nPreTime) return Retry(x + w->m_nPreTime);
    __time64_t t = tCand + 1;
    CBoundList pre;
    if (SpanF(JobMainLine(job), x, pre, w->m_nPreTime) > 0 && LastBound(pre) > t) t = LastBound(pre);
    if (SpanF(MainLine(), x, pre, w->m_nPreTime) > 0 && LastBound(pre) > t) t = LastBound(pre);
    return Retry(t);
  }
  const __time64_t q = FirstBound(list);
  if (q <= tPeriodStart) {
    if (d == 'F') return Retry(tPeriodEnd);
    if (SpanB(MainLine(), tPeriodStart, w->m_mfg, MfgSeconds()) < 2) return -2;
    return Retry(FirstBound(w->m_mfg));
  }
  if (q >= tE) return kGoOn;
  if (d == 'F') return Retry(tPeriodEnd);
  if (SpanB(MainLine(), q, w->m_mfg, MfgSeconds() + w->m_nPostTime) < 2) return -2;
  __time64_t t = FirstBound(w->m_mfg);
  return Retry(tCand <= t ? tCand - (tE - q) : t);
}

int CSubResCheck::PrevPostSetup() { return NeighbourJobSetup(true); }
int CSubResCheck::NextPreSetup() { return NeighbourJobSetup(false); }

// Quantity a row of the work area must find free (the main row of a rate-loaded resource a
// token amount).
double RowNeed(CVelkPlan& p, const CJobWork* w, int k, bool bQty) {
  const _assignresource& row = w->m_assign[(size_t)k];
  const CAssignParam* prm = p.m_pParam;
  int nSwitch = prm == NULL ? 0 : k == 0 ? prm->m_nResCndEnb : prm->m_nSResCndEnb;
  if (p.m_nRunMode == VELK_MODE_INFINITE || (prm != NULL && prm->m_nForcedPlacement == 1) ||
      (row.CONSTRAINRESQTY[0] == 'N' && nSwitch == 1))
    return kNoLimit;
  return bQty && k == 0 ? 0.001 : row.RESQTY;
}

// Tests the job's own set-up (pre or post) on the rows that take part in set-ups: the main
// resource only once the set-up was laid again (bWithMain). -1 all fit, else the row in conflict
// with its line and entry; -2 for a row without a line or a check that gave -2.
int TestSetupRows(CVelkPlan& p, CJobWork* w, const CBoundList& b, char cDir, bool bWithMain, bool bQty,
                         const CTimeline** ppLine, int* pEntry) {
  for (int k = bWithMain ? 0 : 1; k <= w->m_nSubRes && k < (int)w->m_assign.size(); k++) {
    const _assignresource& row = w->m_assign[(size_t)k];
    if (!TakesSetups(row, k)) continue;
    const CTimeline* line = p.FindTimeline(FIELD_TEXT(row.RESCODE).c_str());
    if (line == NULL) return -2;
    double need = RowNeed(p, w, k, bQty);
    int r = p.CheckCapacityForward(*line, need, b.t, b.n, cDir, pEntry, k);
    if (r == -2) return -2;
    if (r == -1) {
      *ppLine = line;
      return k;
    }
  }
  return -1;
}

int CSubResCheck::OwnPreSetup() {
  if (w->m_pre.n <= 0) return kGoOn;
  const bool bNoSplit = p.m_pParam != NULL && p.m_pParam->m_nD2pSuspendDisable == 1;
  // Lower limit: the previous job's post set-up, the neighbours' post set-ups (laid, or their
  // jobs' ends) and, forward, the caller's limit.
  __time64_t L = w->m_prevPost.n > 0 ? LastBound(w->m_prevPost) : tPeriodStart;
  for (auto& kv : w->m_mapPostSubDan) {
    const CSubResDandori* r = kv.second;
    __time64_t t = r->m_nBounds > 0 ? r->GetLastBound() : (r->m_pJob != NULL ? r->m_pJob->JOBEND : 0);
    if (t > L) L = t;
  }
  if (d == 'F' && tLimit != 0 && tLimit > L) L = tLimit;
  char s = 'B';
  bool bWithMain = false;
  if (FirstBound(w->m_pre) < L && d == 'F') {
    if (SpanF(MainLine(), L, w->m_pre, w->m_nPreTime) == 0) return -2;
    s = 'F';
    bWithMain = true;
  }
  for (;;) {
    if (StepLimitReached()) return -2;
    const CTimeline* line = NULL;
    int e = 0;
    int k = TestSetupRows(p, w, w->m_pre, s, bWithMain, bQty, &line, &e);
    if (k == -2) return -2;
    if (k < 0) break;
    const __time64_t te = (*line)[(size_t)e]->rec.RESDATETIME;
    if (bNoSplit) s = d;
    if (p.m_pDandoriIndex != NULL && p.m_pDandoriIndex->m_bResAny && d == 'F' && tCand <= te) {
      if (LastBound(w->m_mfg) >= te) return Retry(te);
      if (MfgSeconds() >= 10) return Retry(LastBound(w->m_mfg));
      if (w->m_pNextJob != NULL && w->m_pNextJob->JOBEND < te) return Retry(w->m_pNextJob->JOBEND);
      return Retry(te);
    }
    __time64_t slot = 0;
    if (p.FindFreeTime(*line, RowNeed(p, w, k, bQty), w->m_nPreTime, e, s, &slot, NULL, k) != 0) {
      if (d == 'F' && s == 'B') {
        s = 'F';
        bWithMain = true;
        continue;
      }
      return -2;
    }
    if (SpanF(MainLine(), slot, w->m_pre, w->m_nPreTime) == 0) return -2;
    bWithMain = true;
    if (bNoSplit && d == 'B') return Retry(LastBound(w->m_pre));
    if (s == 'B' && te < LastBound(w->m_pre) && SpanB(MainLine(), te, w->m_pre, w->m_nPreTime) == 0) return -2;
    if (d == 'B' && FirstBound(w->m_pre) < L) break;
    if (s == 'B' && FirstBound(w->m_pre) < L) {
      if (SpanF(MainLine(), L, w->m_pre, w->m_nPreTime) == 0) return -2;
      s = 'F';
      continue;
    }
    if (LastBound(w->m_pre) >= tPeriodEnd) break;
  }
  const __time64_t x = LastBound(w->m_pre);
  if (d == 'F') {
    if (x >= tPeriodEnd) return Retry(tPeriodEnd);
    if (x > FirstBound(w->m_mfg)) return Retry(x);
    return kGoOn;
  }
  if (FirstBound(w->m_pre) >= L) return kGoOn;
  if (L - MfgSeconds() < tCand) return Retry(L - MfgSeconds());
  if (FirstBound(w->m_pre) - MfgSeconds() < tCand) return Retry(FirstBound(w->m_pre) - MfgSeconds());
  return Retry(tCand - 1);
}

int CSubResCheck::OwnPostSetup() {
  if (w->m_post.n <= 0) return kGoOn;
  const bool bNoSplit = p.m_pParam != NULL && p.m_pParam->m_nD2pSuspendDisable == 1;
  // Upper limit: the next job's pre set-up, the neighbours' pre set-ups (laid, or their jobs'
  // starts) and, backward, the caller's limit.
  __time64_t U = w->m_nextPre.n > 0 ? FirstBound(w->m_nextPre) : tPeriodEnd;
  for (auto& kv : w->m_mapPreSubDan) {
    const CSubResDandori* r = kv.second;
    __time64_t t = r->m_nBounds > 0 ? r->GetFirstBound() : (r->m_pJob != NULL ? r->m_pJob->JOBSTART : U);
    if (t < U) U = t;
  }
  if (d == 'B' && tLimit != 0 && tLimit < U) U = tLimit;
  char s = 'F';
  bool bWithMain = false;
  if (LastBound(w->m_post) > U && d == 'B') {
    if (SpanB(MainLine(), U, w->m_post, w->m_nPostTime) == 0) return -2;
    s = 'B';
    bWithMain = true;
  }
  for (;;) {
    if (StepLimitReached()) return -2;
    const CTimeline* line = NULL;
    int e = 0;
    int k = TestSetupRows(p, w, w->m_post, s, bWithMain, bQty, &line, &e);
    if (k == -2) return -2;
    if (k < 0) break;
    const __time64_t te = (*line)[(size_t)e]->rec.RESDATETIME;
    if (bNoSplit) s = d;
    __time64_t slot = 0;
    if (p.FindFreeTime(*line, RowNeed(p, w, k, bQty), w->m_nPostTime, e, s, &slot, NULL, k) != 0) return -2;
    if (SpanF(MainLine(), slot, w->m_post, w->m_nPostTime) == 0) return -2;
    bWithMain = true;
    if (bNoSplit && d == 'F') {
      // The set-up must stay in one piece behind the job: the job moves to end where it starts.
      CBoundList scratch;
      if (SpanB(MainLine(), FirstBound(w->m_post), scratch, MfgSeconds()) == 0) return -2;
      return Retry(FirstBound(scratch));
    }
    if (s == 'B' && te < LastBound(w->m_post) && SpanB(MainLine(), te, w->m_post, w->m_nPostTime) == 0) return -2;
    if (d == 'F' && LastBound(w->m_post) > U) break;
    if (s == 'F' && LastBound(w->m_post) > U) {
      if (SpanB(MainLine(), U, w->m_post, w->m_nPostTime) == 0) return -2;
      s = 'B';
      continue;
    }
    if (FirstBound(w->m_post) < LastBound(w->m_mfg)) break;
  }
  const __time64_t pStart = FirstBound(w->m_post), x = LastBound(w->m_post);
  if (d == 'F') {
    if (x > tPeriodEnd) return Retry(tPeriodEnd);
    if (x <= U) return kGoOn;
    if (tCand < pStart - MfgSeconds()) return Retry(pStart - MfgSeconds());
    if (tCand < U) return Retry(U);
    if (tCand < x) return Retry(x);
    return Retry(tCand + 1);
  }
  __time64_t tEnd = pStart < tPeriodStart ? tPeriodStart : pStart < LastBound(w->m_mfg) ? pStart : 0;
  if (tEnd == 0) return kGoOn;
  if (SpanB(MainLine(), tEnd, w->m_mfg, MfgSeconds()) < 2) return -2;
  return Retry(FirstBound(w->m_mfg));
}
}  // namespace

namespace {
int RunCheck(CVelkPlan& plan, CJobWork* w, __time64_t* pTime, char d, __time64_t tStart, __time64_t tEnd,
             __time64_t tLimit, bool bQty) {
  if (w == NULL || pTime == NULL || w->m_pJob == NULL || w->m_assign.empty()) return -2;
  // The neighbours' present set-ups come off, their recorded new ones go in for the check.
  std::vector<std::vector<CTimelineEntry*> > slots, lists;
  int nSlots = plan.TakeOutNeighbourSetups(w, slots);
  int nRows = plan.DetachNeighbourSetups(w, lists);
  plan.RecreateNeighbourSetups(w);
  __time64_t tRetry = 0;
  int r = CSubResCheck(plan, w, *pTime, d, tStart, tEnd, tLimit, bQty).Run(&tRetry);
  plan.RemoveNeighbourSetups(w);
  plan.ReattachNeighbourSetups(w, lists, nRows);
  plan.PutBackNeighbourSetups(w, slots, nSlots);
  if (r == -1) {
    if (d == 'F')
      *pTime = tRetry > *pTime ? tRetry : *pTime + 1;
    else
      *pTime = tRetry < *pTime ? tRetry : *pTime - 1;
  }
  return r;
}
}  // namespace

int CVelkPlan::CheckSubResources(CJobWork* pWork, __time64_t* pTime, char cDirection, __time64_t tPeriodStart,
                                 __time64_t tPeriodEnd, __time64_t tLimit) {
  return RunCheck(*this, pWork, pTime, cDirection, tPeriodStart, tPeriodEnd, tLimit, false);
}

int CVelkPlan::CheckSubResourcesByQuantity(CJobWork* pWork, __time64_t* pTime, char cDirection,
                                           __time64_t tPeriodStart, __time64_t tPeriodEnd, __time64_t tLimit) {
  return RunCheck(*this, pWork, pTime, cDirection, tPeriodStart, tPeriodEnd, tLimit, true);
}

// Forward from p, the first instant from which the line has q free (all entries of one time
// taken together); backward the mirror. With the flag, the capacity an interrupted job left
// between its pieces does not count as free. The end of the line when there is none.
int CVelkPlan::FindEnoughCapacity(const CTimeline& line, int nPos, double dRequired, __time64_t, char cDirection,
                                  int bCorrect) {
  const int n = (int)line.size();
  if (nPos < 0 || nPos >= n) return n;
  auto interruption = [&](int i) {
    char s = line[(size_t)i]->rec.STATUS[0];
    return bCorrect && (s == 'U' || s == 'R') ? line[(size_t)i]->rec.RESQTY : 0.0;
  };
  double c = bCorrect ? SumInterruptionQtyForward(line, nPos) : 0.0;
  int cand = -1;
  if (cDirection == 'F') {
    for (int i = nPos; i < n; i++) {
      const _resourceplan& r = line[(size_t)i]->rec;
      c += interruption(i);
      if (!(r.TYPE[0] == 'W' && r.STATUS[0] == 'E')) {
        if (r.TOTALQTY - c >= dRequired - kTolerance)
          cand = cand >= 0 && line[(size_t)cand]->rec.RESDATETIME == r.RESDATETIME ? cand : i;
        else if (cand >= 0 && line[(size_t)cand]->rec.RESDATETIME == r.RESDATETIME)
          cand = -1;
      }
      if (cand >= 0 && (i + 1 == n || line[(size_t)(i + 1)]->rec.RESDATETIME > line[(size_t)cand]->rec.RESDATETIME))
        return cand;
    }
    return n;
  }
  c += interruption(nPos);
  for (int i = nPos; i >= 0; i--) {
    const _resourceplan& r = line[(size_t)i]->rec;
    if (!(r.TYPE[0] == 'W' && r.STATUS[0] == 'S')) {
      if (r.TOTALQTY - c >= dRequired - kTolerance)
        cand = cand >= 0 && line[(size_t)cand]->rec.RESDATETIME == r.RESDATETIME ? cand : i;
      else if (cand >= 0 && line[(size_t)cand]->rec.RESDATETIME == r.RESDATETIME)
        cand = -1;
    }
    if (cand >= 0 && (i == 0 || line[(size_t)(i - 1)]->rec.RESDATETIME < line[(size_t)cand]->rec.RESDATETIME))
      return cand;
    c -= interruption(i);
  }
  return n;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
