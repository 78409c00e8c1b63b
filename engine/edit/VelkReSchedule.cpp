// VelkReSchedule.cpp - reschedule, unassign and renumber: the selected jobs are taken off the
// plan and either placed again by the reschedule pass (with the planner's options, or those
// of one order's rescheduling), or left unassigned; the level renumbering only rewrites
// PROCESSLEVEL along the product structure of a lot.
#include "VelkEditFrame.h"
#include "VelkPassSteps.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <map>

namespace {
const char kOrderMade[] = "ORDERMADE";

// The engine log switched off for the call (modes 1 to 3), put back on every return.
struct CLogSwitch {
  CVelkPlan& plan;
  int nSaved;
  bool bActive;
  CLogSwitch(CVelkPlan& p, bool bOff) : plan(p), nSaved(p.m_bLog), bActive(bOff) {
    if (bActive) plan.m_bLog = 0;
  }
  ~CLogSwitch() {
    if (bActive) plan.m_bLog = nSaved;
  }
};

// After JOB was rewritten in lot order: the job index, the groups and the time-line links.
void RebuildAfterRelocation(CVelkPlan& plan) {
  plan.SortJobsByCode();
  plan.BuildJobGroups(0);
  plan.RelinkTimelines();
  plan.FreeAssignResourceIndex();
  plan.IndexAssignResources();
}

// Writes the remembered lot letters back; true when any was written.
bool PutLettersBack(std::map<_lot*, char>& letters) {
  for (auto& kv : letters) kv.first->LOTTYPE[0] = kv.second;
  return !letters.empty();
}
}  // namespace

void CVelkPlan::RenumberJobLevel(const char* pszJob, int nDepth) {
  _job* job = pszJob != NULL ? FindJob(pszJob) : NULL;
  if (job == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), pszJob != NULL ? pszJob : "");
    return;
  }
  // Walked with a list rather than recursion: a structure that loops back is renumbered once
  // per job, never endlessly.
  std::vector<std::pair<_job*, int> > work{{job, nDepth == 0 ? 1 : nDepth}};
  std::set<_job*> seen{job};
  for (size_t i = 0; i < work.size(); i++) {
    _job* j = work[i].first;
    j->PROCESSLEVEL = work[i].second;
    if (j->CHILDJOBCODE[0] == '\0') continue;
    int n = CountChildJobs(j);
    if (n <= 0) continue;
    std::vector<_job*> children((size_t)n);
    if (GetChildJobs(j, children.data(), n) != 0) continue;
    for (_job* c : children)
      if (c != NULL && seen.insert(c).second) work.push_back(std::make_pair(c, work[i].second + 1));
  }
}

int CVelkPlan::ReSchedule(const char* pJobs, int nCount, int nMode, char* pChanged) {
  (void)pChanged;  // this edit reports no changed resources
  CEditFrame ef(*this, NULL);
  if (ef.Prepare(true, true, true) != 0) return -1;
  CLogSwitch logSwitch(*this, nMode >= 1 && nMode <= 3);
  if (nCount <= 0 || pJobs == NULL) return -1;
  std::string strCode;
  int bBackward = 0, bPileUp = 0, bReselect = 1;
  if (nMode == 1 || nMode == 3) {
    _job* first = FindJob(EditText(pJobs, 47).c_str());
    if (first == NULL) return -1;
    std::string lotCode = EDIT_TEXT(first->LOTCODE);
    CJobIndex* e = FindLotFirstJobEntry(lotCode.c_str(), first->LOTNUMBER);
    if (e == NULL) return -1;
    for (CJobIndex* end = m_pJobByCode + m_nJobByCodeCount;
         e < end && e->m_pJob->LOTNUMBER == first->LOTNUMBER && EDIT_TEXT(e->m_pJob->LOTCODE) == lotCode; e++)
      if (e->m_pJob->PROCESSORDER == 1) {
        RenumberJobLevel(EDIT_TEXT(e->m_pJob->JOBCODE).c_str(), 1);
        break;
      }
    if (nMode == 3) return 0;
  }
  if (nMode == 0) {
    CDlgSelectProcParam dlg;
    dlg.m_pRows = Rows<_processparamname>();
    dlg.m_nRows = Count<_processparamname>();
    if (dlg.DoModal() != IDOK) return -1;
    strCode = (LPCSTR)dlg.m_strCode;
    bBackward = dlg.m_nDirection == 1;
    bPileUp = dlg.m_nPileUp != 0;
    bReselect = dlg.m_nReselect != 0;
  }
  // Mode 1 takes the "ORDERMADE" set, else the first one with a hint; without any set
  // nothing is rescheduled, and no job is taken off the plan (it would stay off it while its
  // time-line entries were kept).
  bool bHint = false;
  if (nMode == 1) {
    const _processparamname* rows = Rows<_processparamname>();
    const int n = Count<_processparamname>();
    if (n == 0) return 0;
    strCode = EDIT_TEXT(rows[0].PROCESSPARAMCODE);
    bHint = true;
    for (int i = 0; i < n; i++)
      if (EDIT_TEXT(rows[i].PROCESSPARAMCODE) == kOrderMade) {
        strCode = kOrderMade;
        bHint = false;
        break;
      }
  }
  const DWORD dwStart = GetTickCount();
  const _assignresource* asr = Rows<_assignresource>();
  const std::vector<_assignresource> savedAssign(asr, asr + Count<_assignresource>());
  const char cLetter = bBackward ? 'B' : 'F';
  const int nSavedRunMode = m_nRunMode;

  std::vector<_job*> jobs;
  for (int i = 0; i < nCount; i++) {
    std::string code = EditText(pJobs + (size_t)i * 47, 47);
    _job* j = FindJob(code.c_str());
    if (j == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_JOB_ERROR, 0), code.c_str());
      return -1;
    }
    jobs.push_back(j);
  }
  // A failure after the jobs were taken off: JOB, LOT and ASSIGNRESOURCE (which a relocation
  // rewrites) as before the call, and the indexes over them again.
  auto fail = [&]() {
    m_nRunMode = nSavedRunMode;
    ef.RollBack(-1);
    if ((int)savedAssign.size() == Count<_assignresource>() && !savedAssign.empty())
      memcpy(Rows<_assignresource>(), savedAssign.data(), savedAssign.size() * sizeof(_assignresource));
    RebuildAfterRelocation(*this);
    return -1;
  };
  std::map<_lot*, char> letters;
  for (_job* j : jobs) {
    _lot* lot = FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
    if (lot == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
      PutLettersBack(letters);
      return -1;
    }
    if (lot->LOTTYPE[0] != cLetter && letters.count(lot) == 0) letters[lot] = lot->LOTTYPE[0];
  }
  for (auto& kv : letters) kv.first->LOTTYPE[0] = cLetter;
  m_nRunMode = bPileUp ? VELK_MODE_INFINITE : VELK_MODE_FINITE;

  // Off the plan, in the given order; the codes are kept since a relocation moves the rows.
  std::vector<std::string> codes;
  for (_job* j : jobs) {
    const bool bFixed = IsTimeAndResourceFixed(j->FIXEDFLAG[0]) != 0;
    if (nMode == 0 && bFixed) continue;
    if (j->ASSIGNFLAG[0] == '1') RemoveJobFromTimelines(j, static_cast<CRemovedNeighbours*>(NULL));
    RemoveJobItemPlans(j, FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER));
    if (bFixed)
      VelkCopyText(j->ASSIGNFLAG, sizeof j->ASSIGNFLAG, "0");
    else
      ClearJobResult(j);
    codes.push_back(EDIT_TEXT(j->JOBCODE));
  }
  if (!letters.empty()) {
    RelocateJobsByLot();
    RebuildAfterRelocation(*this);
  }

  int nResult = 0;
  if (nMode == 2) {
    // The unassigned jobs' lots keep the letters they had (the rows of the selection only
    // lose their results).
    if (PutLettersBack(letters)) {
      RelocateJobsByLot();
      RebuildAfterRelocation(*this);
    }
    UpdateLotTimes(1);
    RenumberAllLevels();
    if (!VelkReserveWriteBack(*this) || SaveResourcePlans() != 0 || SaveItemPlans() != 0 || SaveAssignResources(0) != 0)
      return fail();
    ComputeItemStock();
  } else {
    CAssignParam& p = *m_pParam;
    const int nSavedEnd = p.m_nAssgPrdctEnd;
    p.m_nAssgPrdctEnd = 0;
    VelkCopyText(p.m_szProcParamCode, sizeof p.m_szProcParamCode, strCode.c_str());
    const int nPass = AssignReschedule(strCode.c_str(), cLetter, bReselect);
    p.m_szProcParamCode[0] = '\0';
    p.m_nAssgPrdctEnd = nSavedEnd;
    // The pass wrote nothing back: the jobs taken off would stay off while their entries
    // stay in RESOURCEPLAN. The plan goes back to what it was.
    if (nPass != 0) return fail();
    if (PutLettersBack(letters)) {
      RelocateJobsByLot();
      RebuildAfterRelocation(*this);
    }
    if (bHint) {
      m_bLog = logSwitch.nSaved;
      WriteLog("Set the \"ORDERMADE\" parameter in the process parameter.");
      m_bLog = 0;
    }
  }
  m_nRunMode = nSavedRunMode;
  WriteLog(LoadMessage(IDS_VELK_PASS_END, 0), (double)(DWORD)(GetTickCount() - dwStart) / 1000.0, (unsigned)nCount);
  Beep(0);
  return nResult;
}
