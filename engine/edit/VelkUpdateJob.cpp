// VelkUpdateJob.cpp - moving, updating and re-timing one job on the Gantt chart: the job is
// taken off the plan, its new assignment and intervals are worked out, the placement at
// given pieces tries them, and the edit commits or rolls back. Without free capacity the
// planner chooses between stacking and inserting (the insert is the caller's next call).
#include "VelkEditFrame.h"
#include "VelkJobWork.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <stdlib.h>
#include <vector>

namespace {

CString SpanTimeText(__time64_t t) { return CTime(t).Format("%m/%d %H:%M:%S"); }

// The question boxes of the combination choice (task-modal, through the prompt seam).
int Ask(const char* pszText, const char* pszCaption, UINT nType) {
  return AfxPromptMessageBox(NULL, pszText, pszCaption, nType | MB_TASKMODAL);
}

// New sub-resources chosen by the planner among the candidates; -1 cancelled.
int ChooseCandidate(CEditFrame& ef, int nCount, int nCombi) {
  CVelkPlan& plan = ef.plan;
  CString caption = plan.LoadMessage(IDS_VELK_EDIT_CONFIRM, 1);
  if (Ask(plan.LoadMessage(IDS_VELK_EDIT_NO_COMBINATION, 0), caption, MB_YESNO) != IDYES) return -1;
  int passes = 0;
  for (int k = 0;; k = (k + 1) % nCount) {
    if (k == 0 && ++passes > 6) return -1;
    CJobWork& w = *ef.works[(size_t)k];
    if (nCombi != 0 && (w.m_pAbility == NULL || w.m_pAbility->RESCOMBI != nCombi)) {
      if (passes > 5) return -1;
      continue;
    }
    CString title;
    title.Format(plan.LoadMessage(IDS_VELK_EDIT_CHOOSE_COMBINATION, 1), k + 1, nCount);
    CString text;
    for (int i = 0; i <= w.m_nSubRes && i < (int)w.m_assign.size(); i++)
      text += ("[" + EDIT_TEXT(w.m_assign[(size_t)i].RESCODE) + "]\n").c_str();
    text += plan.LoadMessage(IDS_VELK_EDIT_COMBINATION_OK, 0);
    int answer = Ask(text, title, MB_YESNOCANCEL);
    if (answer == IDYES) return w.m_pAbility != NULL ? k : -1;
    if (answer != IDNO) return -1;
  }
}

// The assignment to use: the job's own rows on its present resource and combination, else
// the candidate on the target that keeps its sub-resources, else one the planner chooses.
// Null (logged) when there is none; the caller rolls back.
CJobWork* ChooseAssignment(CEditFrame& ef, CJobWork& own, _job* job, _lot* lot, const std::string& target, int nCombi,
                           bool bSameAssign) {
  CVelkPlan& plan = ef.plan;
  if (bSameAssign) {
    if (ef.OwnWork(own, job, lot)) return &own;
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_DATA_ERROR, 0));
    return NULL;
  }
  int n = ef.TargetWorks(job, lot, target.c_str());
  if (n <= 0) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NOT_CAPABLE, 0), target.c_str());
    return NULL;
  }
  int k = ef.KeepingCandidate(job, n, nCombi);
  if (k >= 0) {
    CJobWork& w = *ef.works[(size_t)k];
    *plan.GetAssignResource(job, 0) = w.m_assign[0];
    if (!ef.OwnWork(own, job, lot)) return NULL;
    own.m_pAbility = w.m_pAbility;
    return &own;
  }
  k = ChooseCandidate(ef, n, nCombi);
  if (k < 0) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_CANCEL_JOB, 0), EDIT_TEXT(job->JOBCODE).c_str());
    return NULL;
  }
  ef.TakeCandidate(*ef.works[(size_t)k]);
  return ef.works[(size_t)k].get();
}

}  // namespace

// The manufacturing intervals of the work area on the target's time line from S: by the
// manufacturing time (bNewTime: computed from the capability, else the job's), or up to the
// given end; a rate-loaded resource by quantity. The number of bounds, 0 when none.
int LayIntervals(CVelkPlan& plan, CJobWork& w, const CTimeline& line, __time64_t S, __time64_t tEnd, bool bNewTime,
                 bool bByQuantity) {
  _job* job = w.m_pJob;
  const std::string res = EDIT_TEXT(w.m_pResource->RESCODE);
  const bool bF = w.m_pResource->RESTYPE[0] == 'F';
  std::vector<double> rates(VELK_MAX_BOUNDS);
  int n = 0;
  if (bByQuantity) {
    int t = plan.CalcJobTime(job, res.c_str(), w.m_pAbility, 'F');
    n = t < 0 ? 0 : plan.SpanForwardByQuantity(line, S, w.m_mfg.t, rates.data(), t * w.m_pAbility->REQUESTQTY);
    w.m_assign[0].RESQTY = kRateLoadedQty;
  } else if (tEnd == 0) {
    int t = bNewTime ? plan.CalcJobTime(job, res.c_str(), w.m_pAbility, '\0') : job->PRODUCTTIME;
    n = t < 0 ? 0 : plan.SpanForward(line, S, w.m_mfg.t, t);
  } else {
    int pos = 0;
    if (S < line[0]->rec.RESDATETIME || S > line.back()->rec.RESDATETIME || plan.LocateOnTimeline(line, S, &pos) < 0)
      return 0;
    __time64_t from = S, to = tEnd;
    if (bF) {
      double cap = 0;
      SumWorkingCapacity(line, pos, &from, &to, &cap);
      w.m_assign[0].RESQTY = kRateLoadedQty;
      n = plan.SpanForwardByQuantity(line, S, w.m_mfg.t, rates.data(), cap);
    } else {
      long long secs = 0;
      CountWorkingSeconds(line, pos, &from, &to, &secs);
      n = secs > 0 && secs < INT_MAX ? plan.SpanForward(line, S, w.m_mfg.t, (int)secs) : 0;
    }
  }
  if (n < 2 || !(w.m_mfg.t[0] < w.m_mfg.t[n - 1])) return 0;
  w.m_mfg.n = n;
  long long total = 0;
  for (int i = 0; i + 1 < n; i += 2) {
    total += w.m_mfg.t[i + 1] - w.m_mfg.t[i];
    w.m_dRates[i] = w.m_dRates[i + 1] = rates[(size_t)i];
  }
  w.m_nProductTime = (int)total;
  return n;
}

int CVelkPlan::UpdateJob(const char* pszJob, const char* pszRes, int nCombi, __time64_t tStart, __time64_t tEnd,
                         double dQty, char* pChanged) {
  if (tStart != 0 && tEnd != 0 && tEnd <= tStart) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_BAD_TIME, 0));
    return -1;
  }
  if (pszJob == NULL) return -1;
  CEditFrame ef(*this, pChanged);
  ef.SetGivenTime(1, 0, 0);
  if (ef.Prepare() != 0) return -1;
  const CAssignParam& p = *m_pParam;
  auto outside = [&](__time64_t t) { return t != 0 && (t < p.m_tPeriodStart || t > p.m_tPeriodEnd); };
  if (outside(tStart) || outside(tEnd)) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_OUT_OF_PERIOD, 0));
    return -1;
  }
  if (tStart != 0 && tEnd != 0 && tEnd - tStart > kLongSpan && !m_dlgConfirm.m_nDontShow &&
      m_dlgConfirm.DoModal() != IDOK)
    return -1;
  _job* job = FindJob(pszJob);
  if (job == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), pszJob);
    return -1;
  }
  const std::string code = EDIT_TEXT(job->JOBCODE);
  _lot* lot = FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (lot == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    return -1;
  }
  _assignresource* a0 = GetAssignResource(job, 0);
  if (a0 == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_ASR_ERROR, 0), code.c_str());
    return -1;
  }
  // A re-time keeps the start: a job without a start in the period (taken off the plan) has
  // nothing to stretch.
  if (tStart == 0 && (job->JOBSTART == 0 || outside(job->JOBSTART))) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_OUT_OF_PERIOD, 0));
    return -1;
  }
  ef.ChangedJob(job);
  const std::string present = EDIT_TEXT(a0->RESCODE);
  const std::string target = pszRes != NULL && pszRes[0] != '\0' ? EditText(pszRes, VELK_CHANGED_ENTRY_BYTES) : present;
  _resource* pRes = FindResource(target.c_str());
  if (pRes == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), target.c_str());
    return -1;
  }
  const int nPresentCombi = atoi(a0->RESERVE1 + 1);
  const bool bQtyChanged = dQty != job->QTY;
  const bool bSameAssign = target == present && (nCombi == 0 || nCombi == nPresentCombi);
  if (job->JOBSTART == tStart && job->JOBEND == tEnd && bSameAssign) {
    if (!bQtyChanged) return 0;
    tEnd = 0;
  }

  ef.TakeOff(job);
  std::set<_lot*> lots{lot};
  if (dQty <= 0) {
    job->QTY = 0;
    ClearJobResult(job);
    if (ef.Commit(lots) != 0) return -1;
    WriteLog("[%s][%s]", code.c_str(), target.c_str());
    Beep(0);
    return 0;
  }
  job->QTY = dQty;
  CJobWork own;
  CJobWork* pWork = ChooseAssignment(ef, own, job, lot, target, nCombi, bSameAssign);
  if (pWork == NULL) return ef.RollBack(-1);
  CJobWork& w = *pWork;
  // A job taken off the plan earlier lost its manufacturing time: it comes from the capability.
  const bool bNewTime = !bSameAssign || bQtyChanged || job->PRODUCTTIME <= 0;
  const bool bF = pRes->RESTYPE[0] == 'F';
  if (w.m_pAbility == NULL && (bNewTime || bF)) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_DATA_ERROR, 0));
    return ef.RollBack(-1);
  }
  const CTimeline* line = FindTimeline(target.c_str());
  if (line == NULL || line->empty()) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), target.c_str());
    return ef.RollBack(-1);
  }
  const bool bCombiChanged = nCombi != 0 && nCombi != nPresentCombi;
  const __time64_t S = tStart != 0 ? tStart : job->JOBSTART;
  const int nBounds = LayIntervals(*this, w, *line, S, tEnd, bNewTime, bF && (tEnd == 0 || bCombiChanged));
  if (nBounds < 2) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_DATA_ERROR, 0));
    return ef.RollBack(-1);
  }
  job->JOBSTART = w.m_mfg.t[0];
  job->JOBEND = w.m_mfg.t[nBounds - 1];
  if (bQtyChanged && pRes->RESTYPE[0] == 'R') w.m_assign[0].RESQTY = w.m_pAbility->REQUESTQTY * job->QTY;
  VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");

  // The trial (which finds the neighbours the placing run will change), the planner's choice
  // without free capacity, and the placing run.
  int trial = PlaceJobAt(VELK_MODE_EDIT, &w, 1);
  if (trial < 0) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_TIME_NOT_PLACEABLE, 0), (LPCSTR)SpanTimeText(job->JOBSTART),
             (LPCSTR)SpanTimeText(job->JOBEND));
    return ef.RollBack(-1);
  }
  if (trial == 1) {
    int flags = (bQtyChanged || tEnd != 0) ? VELK_SELECT_NO_LEVEL | VELK_SELECT_NO_LEFT | VELK_SELECT_NO_RIGHT
                                           : VELK_SELECT_NO_LEVEL | VELK_SELECT_NO_LEFT;
    int answer = AskNoCapacity(flags);
    if (answer == -1) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_CANCEL, 0));
      return ef.RollBack(-1);
    }
    if (answer != 0) return ef.RollBack(answer);
  }
  ef.GuardWork(w);
  if (PlaceJobAt(VELK_MODE_EDIT, &w, 0) < 0) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_DATA_ERROR, 0));
    return ef.RollBack(-1);
  }
  ef.ChangedJob(job);
  ef.ChangedWork(&w);
  if (ef.Commit(lots) != 0) return -1;
  WriteLog("[%s][%s]", code.c_str(), target.c_str());
  Beep(0);
  return 0;
}
