// VelkMoveMultiJob.cpp - moving a selection of jobs by one time difference, optionally onto
// another resource, each placed forward from its new start or backward to its new end. When
// a job finds no free capacity the planner's choice (asked once per call) decides for it and
// every later one.
#include "VelkEditFrame.h"
#include "VelkJobWork.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <stdlib.h>

namespace {

// The choice of a move without free capacity: 0 pile up, 1 level, 2 insert left, 3 insert
// right, anything else cancel.
int MoveChoice(CVelkPlan& plan, int nDirection) {
  const CAssignParam& p = *plan.m_pParam;
  if (p.m_nSelectDlgShow == 1) {
    CSelectDlg dlg(nDirection == 1 ? VELK_SELECT_NO_LEFT : VELK_SELECT_NO_RIGHT, p.m_nSelectDlgDef);
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : -1;
  }
  return nDirection == 1 && p.m_nSelectDlgDef == 2 ? 3 : p.m_nSelectDlgDef;
}

// The job's intervals on the target's time line from its new start (direction 1) or to its
// new end (direction 2); the number of bounds.
int MoveIntervals(CVelkPlan& plan, CJobWork& w, const CTimeline& line, bool bSwitched, __time64_t tStart,
                  __time64_t tEnd, int nDirection) {
  _job* job = w.m_pJob;
  const std::string res = EDIT_TEXT(w.m_pResource->RESCODE);
  int n = 0;
  if (w.m_pResource->RESTYPE[0] == 'F') {
    if (w.m_pAbility == NULL) return 0;
    int t = plan.CalcJobTime(job, res.c_str(), w.m_pAbility, 'F');
    if (t < 0) return 0;
    double amount = t * w.m_pAbility->REQUESTQTY;
    n = nDirection == 1 ? plan.SpanForwardByQuantity(line, tStart, w.m_mfg.t, w.m_dRates, amount)
                        : plan.SpanBackwardByQuantity(line, tEnd, w.m_mfg.t, w.m_dRates, amount);
    w.m_assign[0].RESQTY = kRateLoadedQty;
  } else {
    // A job taken off the plan earlier lost its manufacturing time: it comes from the capability.
    int t = (bSwitched || job->PRODUCTTIME <= 0) && w.m_pAbility != NULL ? plan.CalcJobTime(job, res.c_str(), w.m_pAbility, '\0')
                                                                            : job->PRODUCTTIME;
    if (t <= 0) return 0;
    n = nDirection == 1 ? plan.SpanForward(line, tStart, w.m_mfg.t, t) : plan.SpanBackward(line, tEnd, w.m_mfg.t, t);
  }
  w.m_mfg.n = n < 2 || !(w.m_mfg.t[0] < w.m_mfg.t[n - 1]) ? 0 : n;
  long long total = 0;
  for (int i = 0; i + 1 < w.m_mfg.n; i += 2) total += w.m_mfg.t[i + 1] - w.m_mfg.t[i];
  w.m_nProductTime = (int)total;
  return w.m_mfg.n;
}
}  // namespace

int CVelkPlan::MoveMultiJob(const char* pJobs, int nCount, int nShift, const char* pszRes, int nDirection,
                            char* pChanged, int nFlag) {
  if (nCount <= 0 || pJobs == NULL) return -1;
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare() != 0) return -1;
  CAssignParam& p = *m_pParam;
  ef.Override(p.m_nFwrdAllctJbDlyDdt, 1);
  ef.Override(p.m_nAssgPrdctEnd, 0);
  ef.SerialOff();
  if (nDirection != 2) nDirection = 1;
  std::vector<_job*> jobs;
  std::vector<std::pair<__time64_t, __time64_t> > times;
  for (int i = 0; i < nCount; i++) {
    std::string code = EditText(pJobs + (size_t)i * 47, 47);
    _job* j = FindJob(code.c_str());
    if (j == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), code.c_str());
      return -1;
    }
    __time64_t s = j->JOBSTART + nShift, e = j->JOBEND + nShift;
    if (s < p.m_tPeriodStart || s > p.m_tPeriodEnd || e < p.m_tPeriodStart || e > p.m_tPeriodEnd) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_SHIFT_OUT_OF_PERIOD, 0), code.c_str());
      return -1;
    }
    jobs.push_back(j);
    times.push_back(std::make_pair(s, e));
  }
  std::set<_lot*> lots;
  for (_job* j : jobs) {
    _lot* lot = FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
    if (lot == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
      return -1;
    }
    lots.insert(lot);
  }
  for (_job* j : jobs) ef.TakeOff(j);

  int nChoice = -99;  // not asked yet
  bool bLevelTableB = false;
  const std::string target = pszRes != NULL && pszRes[0] != '\0' ? EditText(pszRes, VELK_CHANGED_ENTRY_BYTES) : "";
  for (size_t i = 0; i < jobs.size(); i++) {
    _job* job = jobs[i];
    const std::string code = EDIT_TEXT(job->JOBCODE);
    _assignresource* a0 = GetAssignResource(job, 0);
    if (a0 == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_ASR_ERROR, 0), code.c_str());
      return ef.RollBack(-1);
    }
    const std::string res = target.empty() ? EDIT_TEXT(a0->RESCODE) : target;
    if (FindResource(res.c_str()) == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
      return ef.RollBack(-1);
    }
    ef.ChangedJob(job);
    _lot* lot = FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    CJobWork own;
    bool bSwitched = false;
    CJobWork* w = ef.AssignOnto(own, job, lot, res, false, &bSwitched);
    if (w == NULL) return ef.RollBack(-1);
    const CTimeline* line = FindTimeline(res.c_str());
    if (line == NULL || line->empty()) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), res.c_str());
      return ef.RollBack(-1);
    }
    if (MoveIntervals(*this, *w, *line, bSwitched, times[i].first, times[i].second, nDirection) < 2) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_DATA_ERROR, 0));
      return ef.RollBack(-1);
    }
    // Laid on the working time the job may leave the planning period (a backward lot at the
    // period start, working time cut away): refused as a shift out of the period.
    auto outside = [&](__time64_t a, __time64_t b) { return a < p.m_tPeriodStart || b > p.m_tPeriodEnd; };
    if (outside(w->m_mfg.t[0], w->m_mfg.t[w->m_mfg.n - 1])) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_SHIFT_OUT_OF_PERIOD, 0), code.c_str());
      return ef.RollBack(-1);
    }
    job->JOBSTART = w->m_mfg.t[0];
    job->JOBEND = w->m_mfg.t[w->m_mfg.n - 1];
    VelkCopyText(job->ASSIGNFLAG, sizeof job->ASSIGNFLAG, "0");
    int trial = PlaceJobAt(VELK_MODE_EDIT, w, 1);
    int choice = 0;
    if (trial < 0) {
      if (nFlag != 1) {
        WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_NOT_PLACEABLE, 0), code.c_str());
        return ef.RollBack(-1);
      }
      nChoice = 1;
      bLevelTableB = true;
      choice = 1;
    } else if (trial == 1) {
      if (nChoice == -99) nChoice = MoveChoice(*this, nDirection);
      choice = nChoice;
    }
    if (trial >= 0 && (trial == 0 || choice == 0)) {
      ef.GuardWork(*w);
      if (PlaceJobAt(VELK_MODE_EDIT, w, 0) < 0) {
        WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_NOT_PLACEABLE, 0), code.c_str());
        return ef.RollBack(-1);
      }
    } else if (choice == 1) {
      lot->LOTTYPE[0] = nDirection == 1 ? 'F' : 'B';
      int err = 0;
      __time64_t t = nDirection == 1 ? times[i].first : times[i].second;
      if (ef.PlaceByType(*w, bLevelTableB || ef.UseTableB(*w), t, nDirection == 2, &err) != 0 ||
          outside(job->JOBSTART, job->JOBEND)) {
        WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_NOT_PLACEABLE, 0), code.c_str());
        return ef.RollBack(-1);
      }
    } else if (choice == 2 || choice == 3) {
      return ef.RollBack(-choice);
    } else {
      WriteLog(LoadMessage(IDS_VELK_EDIT_CANCEL_JOB, 0), code.c_str());
      return ef.RollBack(-1);
    }
    ef.ChangedWork(w);
  }
  if (ef.Commit(lots) != 0) return -1;
  WriteLog("[%s]... [%d]", EDIT_TEXT(jobs[0]->JOBCODE).c_str(), nCount);
  Beep(0);
  return 0;
}
