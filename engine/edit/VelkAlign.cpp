// VelkAlign.cpp - left and right alignment: one job pulled as early (or pushed as late) as
// its resource, its lot, the planning period, the day boundary (Ctrl held) and its wait-time
// relations allow. The job keeps its resources; the lot's direction letter and due date are
// changed for the call only.
#include "VelkEditFrame.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <windows.h>

namespace {
// The lot fields an alignment changes for the call, put back on every return.
struct CLotFields {
  // Null means nothing to put back. Align sets it once the lot is found, and clears it again after
  // it has restored the lot itself, so the destructor then does nothing.
  _lot* pLot = NULL;
  char cType = 0;
  bool bEst = false;
  __time64_t tEst = 0;
  ~CLotFields() {
    if (pLot == NULL) return;
    pLot->LOTTYPE[0] = cType;
    if (bEst) pLot->EST = tEst;
  }
};

// For these types the free stretch is measured with the job's RESQTY, because several jobs may
// overlap; for the others it is measured in time alone.
bool IsShared(char cType) { return cType == 'E' || cType == 'P' || cType == 'R'; }

// Runs in two phases. Up to TakeOff it measures and checks, so a refusal just returns -1; after
// TakeOff the job is off the plan, so each refusal before the commit goes through RollBack. The
// target time is narrowed step by step in found, then set against the wait-time bound to give the
// requested start (left) or end (right).
int Align(CVelkPlan& plan, const char* pszJob, char* pChanged, bool bLeft) {
  CEditFrame ef(plan, pChanged);
  if (ef.Prepare() != 0) return -1;
  CAssignParam& p = *plan.m_pParam;
  ef.Override(p.m_nAssgPrdctEnd, 0);
  ef.Override(p.m_nScdBwToFwEnb, 0);
  ef.SerialOff();
  _job* job = pszJob != NULL ? plan.FindJob(pszJob) : NULL;
  if (job == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_JOB_DATA, 0));
    return -1;
  }
  const std::string code = EDIT_TEXT(job->JOBCODE);
  _assignresource* a0 = plan.GetAssignResource(job, 0);
  if (a0 == NULL) {
    plan.WriteLog(plan.LoadMessage(bLeft ? IDS_VELK_EDIT_NO_ORDER : IDS_VELK_EDIT_NO_ASR, 0), EDIT_TEXT(job->LOTCODE).c_str());
    return -1;
  }
  _lot* lot = plan.FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (lot == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_LOT_DATA, 0));
    return -1;
  }
  CLotFields saved;
  saved.pLot = lot;
  saved.cType = lot->LOTTYPE[0];
  // The letter must be set before the wait times are prepared and the stock times applied, since
  // the latter is given this letter directly.
  lot->LOTTYPE[0] = bLeft ? 'F' : 'B';
  if ((bLeft ? p.m_nRscNoUseDueDateML : p.m_nRscNoUseDueDateMR) == 1) {
    saved.bEst = true;
    saved.tEst = lot->EST;
    // With the due date switched off for this direction, EST becomes the period end. As found is
    // already cut to that end, the EST limit further down then has no effect on a right alignment.
    lot->EST = p.m_tPeriodEnd;
  }
  plan.m_waitTime.m_pLot = lot;
  plan.m_waitTime.m_pJob = job;
  ef.SetGivenTime(2, 0, 0);
  _lotstartconstrain* pRow = NULL;
  int err = plan.PrepareWaitTimes(job, lot, &pRow);
  if (err != 0) {
    CString text;
    text.Format("%s(%d)", code.c_str(), err);
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), (LPCSTR)text);
    return -1;
  }
  const std::string res = EDIT_TEXT(a0->RESCODE);
  const CTimeline* line = plan.FindTimeline(res.c_str());
  if (line == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), res.c_str());
    return -1;
  }
  // A left alignment measures from the job's start and a right one from its end; the timeline
  // lookup uses the matching 'S' or 'E'.
  const __time64_t current = bLeft ? job->JOBSTART : job->JOBEND;
  int pos = plan.FindTimelineEntry(res.c_str(), job, current, 'M', bLeft ? 'S' : 'E');
  if (pos < 0 || job->ASSIGNFLAG[0] != '1') {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_PLAN_DATA, 0));
    return -1;
  }
  // The free stretch before (after) the job.
  __time64_t found = 0;
  long long free = 0;
  const __time64_t limit = bLeft ? p.m_tPeriodStart : p.m_tPeriodEnd;
  if (IsShared(a0->RESTYPE[0])) {
    int jobPos = 0;
    if (bLeft)
      plan.MeasureFreeBefore(*line, pos, current, limit, a0->RESQTY, &found, &free, &jobPos);
    else
      plan.MeasureFreeAfter(*line, pos, current, limit, a0->RESQTY, &found, &free, &jobPos);
  } else if (bLeft) {
    plan.FreeSecondsBackward(*line, pos, current, limit, &found, &free);
  } else {
    plan.FreeSecondsForward(*line, pos, current, limit, &found, &free);
  }
  if (bLeft ? found < limit : found > limit) found = limit;
  // Tested before the day and lot limits narrow the stretch; from here on found alone carries the
  // target.
  if (free <= 0) {
    plan.WriteLog(plan.LoadMessage(bLeft ? IDS_VELK_EDIT_NO_LEFT_ROOM : IDS_VELK_EDIT_NO_RIGHT_ROOM, 0), code.c_str());
    return -1;
  }
  // GetKeyState is negative while the key is down. Pulling left with found at 20:00 yesterday and
  // the day boundary at 00:00 today, Ctrl raises found to 00:00.
  if (::GetKeyState(VK_CONTROL) < 0) {
    __time64_t day = bLeft ? plan.PrevDateSeparator(current) : plan.NextDateSeparator(current);
    if (bLeft ? found < day : found > day) found = day;
  }
  // SST limits the move only when the job starts after it now. With current 100, SST 60 and found
  // 40, found becomes 60; with SST 120 it stays 40, because raising it to 120 would push a left
  // alignment to the right.
  if (bLeft && lot->SST < current && found < lot->SST) found = lot->SST;
  if (!bLeft && lot->EST > current && found > lot->EST) found = lot->EST;

  // Kept because the placement rewrites JOBEND, and a right alignment must not end earlier than
  // before.
  const __time64_t oldEnd = job->JOBEND;
  ef.TakeOff(job);
  CJobWork own;
  if (plan.FindResource(res.c_str()) == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
    return ef.RollBack(-1, false);
  }
  if (!ef.OwnWork(own, job, lot) || own.m_pAbility == NULL) return ef.RollBack(-1, false);
  if (ef.PrepareRelations(own, &err) != 0) return ef.RollBack(-1, false);
  if (p.IsMaterialStockCheck()) plan.GetLatestMaterialTime();
  if (p.IsStockCheck()) plan.ApplyInProcessStockTimes(lot->LOTTYPE[0]);
  plan.m_waitTime.m_pResource = own.m_pResource;
  plan.m_waitTime.m_pAbility = own.m_pAbility;
  plan.m_waitTime.RefreshJobLinks();
  plan.m_waitTime.RefreshLotLinks();
  __time64_t bound = 0, latest = 0;
  // The relations give one bound: the earliest start for a left alignment, the latest start for a
  // right one.
  if (plan.CalcJobSpanUnlimited(&bound, &latest) != 0) return ef.RollBack(-1, false);
  const UINT nRefused = bLeft ? IDS_VELK_EDIT_LEFT_REFUSED : IDS_VELK_EDIT_RIGHT_REFUSED;
  __time64_t requested = 0;
  if (bLeft) {
    // The job already starts before its earliest allowed start, so pulling it left cannot help.
    if (current < bound) {
      plan.WriteLog(plan.LoadMessage(nRefused, 0));
      return ef.RollBack(-1, false);
    }
    // The later of the two limits wins: found 40 with bound 60 requests 60.
    requested = found > bound ? found : bound;
  } else {
    // The latest end: the manufacturing time spanned forward from the latest start.
    std::vector<__time64_t> span(VELK_MAX_BOUNDS);
    std::vector<double> rates(VELK_MAX_BOUNDS);
    int n = 0;
    // For type F the time is per unit and multiplied by REQUESTQTY, and zero is accepted; for the
    // other types a time of zero is refused as well as a negative one.
    if (own.m_pResource->RESTYPE[0] == 'F') {
      int t = plan.CalcJobTime(job, res.c_str(), own.m_pAbility, 'F');
      n = t < 0 ? 0 : plan.SpanForwardByQuantity(*line, bound, span.data(), rates.data(), t * own.m_pAbility->REQUESTQTY);
    } else {
      int t = plan.CalcJobTime(job, res.c_str(), own.m_pAbility, '\0');
      n = t <= 0 ? 0 : plan.SpanForward(*line, bound, span.data(), t);
    }
    // A usable span has at least a start and an end, and its last entry is the end. If that latest
    // end lies before the current end, there is no room to the right.
    if (n < 2 || span[(size_t)n - 1] < current) {
      plan.WriteLog(plan.LoadMessage(nRefused, 0));
      return ef.RollBack(-1, false);
    }
    requested = found < span[(size_t)n - 1] ? found : span[(size_t)n - 1];
  }
  // The material is booked once, above, for both directions.
  int r = ef.RunPlacement(own, ef.UseTableB(own), requested, bLeft ? 0 : 1, 2);
  if (r == -2) {
    plan.WriteLog(plan.LoadMessage(bLeft ? IDS_VELK_EDIT_DATA_ERROR : IDS_VELK_EDIT_COMMIT_ERROR, 0));
    return ef.RollBack(-1, false);
  }
  if (r != 0 || (!bLeft && job->JOBEND < oldEnd)) {
    plan.WriteLog(plan.LoadMessage(nRefused, 0));
    return ef.RollBack(-1, false);
  }
  std::set<_lot*> lots{lot};
  // Read now for the message after the commit, which warns that a wait time was not kept; only a
  // left alignment reports it.
  const bool bWaitBroken = own.m_bWaitRetry != 0;
  saved.pLot = NULL;  // the lot's own letter goes back before its times are refreshed
  lot->LOTTYPE[0] = saved.cType;
  if (saved.bEst) lot->EST = saved.tEst;
  ef.ChangedJob(job);
  ef.ChangedWork(&own);
  if (ef.Commit(lots) != 0) return -1;
  if (bLeft && bWaitBroken)
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_WAIT_NOT_KEPT, 0), code.c_str());
  else
    plan.WriteLog("[%s]", code.c_str());
  plan.Beep(0);
  return 0;
}
}  // namespace

int CVelkPlan::MoveLeftJob(const char* pszJob, char* pChanged) { return Align(*this, pszJob, pChanged, true); }

int CVelkPlan::MoveRightJob(const char* pszJob, char* pChanged) { return Align(*this, pszJob, pChanged, false); }
