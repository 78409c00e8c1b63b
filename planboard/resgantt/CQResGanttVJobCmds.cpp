// CQResGanttVJobCmds.cpp - the job edits of the resource Gantt that the engine carries out
// from commands: left and right alignment of the selected jobs, division of a job, undoing a
// division (part or all of the set) and rescheduling. Each engine call fills the view's
// changed-resource buffer; the common aftermath rebuilds the key maps and, only when the
// engine accepted the edit, marks the plan tables, tells the other views and rebuilds the
// reported rows (a refused edit marks nothing: the tables stay as the engine left them).
//
// Record pointers are not kept across an engine call (a call may grow and move a table): what
// a command needs afterwards is copied out first.
#include "CQResGanttV.h"

#include <string.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "CQHint.h"
#include "CQResPlanSplitDlg.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKDoc.h"
#include "QVResGanttRes.h"
#include "QVServiceTables.h"
#include "Velk7.h"

namespace {

CString JobCmdField(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

CString JobCmdText(UINT nId, LPCSTR pszFallback) {
  CString str;
  if (!str.LoadString(nId)) str = pszFallback;
  return str;
}

// What a command needs of a selected job after the engine ran.
struct JobCmdJob {
  CString strJob, strLot;
  int nLotNumber = 0, nJobNumber = 0;
};

JobCmdJob JobCmdCopy(const _job& job) {
  JobCmdJob j;
  j.strJob = JobCmdField(job.JOBCODE, sizeof job.JOBCODE);
  j.strLot = JobCmdField(job.LOTCODE, sizeof job.LOTCODE);
  j.nLotNumber = job.LOTNUMBER;
  j.nJobNumber = job.JOBNUMBER;
  return j;
}

CString JobCmdLotKey(const JobCmdJob& j) {
  CString str;
  str.Format("%s$%d", (LPCSTR)j.strLot, j.nLotNumber);
  return str;
}

}  // namespace

// ---- the engine (the program's calls; tests replace them) --------------------------------------
int CQResGanttV::EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) {
  if (m_pMasterSet == NULL || m_pPlanSet == NULL || !m_pMasterSet->GetHeader() || !m_pPlanSet->GetHeader()) return -1;
  return bRight ? VelkMoveRightJobEx(m_pMasterSet->GetHeader(), m_pPlanSet->GetHeader(), pszJob, pChanged)
                : VelkMoveLeftJobEx(m_pMasterSet->GetHeader(), m_pPlanSet->GetHeader(), pszJob, pChanged);
}

int CQResGanttV::EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) {
  if (m_pMasterSet == NULL || m_pPlanSet == NULL || !m_pMasterSet->GetHeader() || !m_pPlanSet->GetHeader()) return -1;
  return VelkDivideJobEx(m_pMasterSet->GetHeader(), m_pPlanSet->GetHeader(), pszJob, pQtys, nCount, pChanged);
}

int CQResGanttV::EngineUnDivide(LPCSTR pszJob, char* pChanged) {
  if (m_pMasterSet == NULL || m_pPlanSet == NULL || !m_pMasterSet->GetHeader() || !m_pPlanSet->GetHeader()) return -1;
  return VelkUnDivideJobEx(m_pMasterSet->GetHeader(), m_pPlanSet->GetHeader(), pszJob, pChanged);
}

int CQResGanttV::EngineReSchedule(const char* pCodes, int nCount, char* pChanged) {
  if (m_pMasterSet == NULL || m_pPlanSet == NULL || !m_pMasterSet->GetHeader() || !m_pPlanSet->GetHeader()) return -1;
  return VelkReSchedule(m_pMasterSet->GetHeader(), m_pPlanSet->GetHeader(), pCodes, nCount, pChanged);
}

BOOL CQResGanttV::HasProcessParamNames() {
  return m_pMasterSet != NULL && m_pMasterSet->m_processparamname.GetCount() > 0;
}

void CQResGanttV::WritePlanLog(LPCSTR pszText) { QVAppLog(pszText); }

BOOL CQResGanttV::AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow, std::vector<double>& parts) {
  parts.clear();
  if (pBar == NULL || pBar->m_pJob == NULL) return FALSE;
  const _job& job = *pBar->m_pJob;
  CQResPlanSplitDlg dlg(this);
  dlg.m_strJob = JobCmdField(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLot = JobCmdField(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = JobCmdField(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = JobCmdField(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = pRow != NULL ? CString(pRow->GetCode()) : CString();
  dlg.m_dPlan = job.QTY;
  dlg.m_dParts[0] = job.QTY;
  if (dlg.DoModal() != IDOK) return FALSE;
  parts = dlg.GetEngineParts();
  return TRUE;
}

// ---- the aftermath ------------------------------------------------------------------------------
void CQResGanttV::RebuildEditKeyMaps() {
  if (m_pPlanKeys != NULL) m_pPlanKeys->Rebuild(-1);
  if (m_pMasterKeys != NULL)
    for (int nType : {QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_STOREHOUSE}) m_pMasterKeys->Rebuild(nType);
}

void CQResGanttV::MarkEditTablesModified() {
  if (m_pPlanSet != NULL) {
    QVMarkModified(m_pPlanSet->m_job);
    QVMarkModified(m_pPlanSet->m_assignresource);
    QVMarkModified(m_pPlanSet->m_resourceplan);
    QVMarkModified(m_pPlanSet->m_itemplan);
  }
  if (m_pMasterSet != NULL) QVMarkModified(m_pMasterSet->m_lot);
}

void CQResGanttV::FinishEngineEdit(BOOL bOk, BOOL bReloadHint) {
  RebuildEditKeyMaps();
  if (!bOk) {
    // A refused edit changes no table the view knows of: nothing is marked or redrawn.
    ClearChangedResources();
    return;
  }
  MarkEditTablesModified();
  if (m_pDocument != NULL) {
    if (bReloadHint) {
      CQHint hint;
      hint.kind = HINT_RELOAD;
      m_pDocument->UpdateAllViews(this, QV_HINT_NUMBER, &hint);
    } else {
      m_pDocument->UpdateAllViews(this, 0, NULL);
    }
  }
  if (CVELKDoc* pDoc = GetVelkDoc()) pDoc->changedLots.RemoveAll();
  DataGetAndGridMake(FALSE);
}

// ---- alignment ----------------------------------------------------------------------------------
BOOL CQResGanttV::AlignSelection(BOOL bRight) {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_selBars.GetSize() == 0) return FALSE;
  CQWaitWindow wait(bRight ? JobCmdText(IDS_QRG_RIGHT_CAPTION, "計画右寄せ") : JobCmdText(IDS_QRG_LEFT_CAPTION, "計画左寄せ"),
                    bRight ? JobCmdText(IDS_QRG_RIGHT_WAIT, "計画ﾃﾞｰﾀを右寄せしています。")
                           : JobCmdText(IDS_QRG_LEFT_WAIT, "計画ﾃﾞｰﾀを左寄せしています。"));
  // Left alignment runs from the earliest start, right alignment from the latest, so that
  // each job moves into the room the previous one left; each job once.
  OrderSelectionByStart(bRight);
  std::vector<JobCmdJob> jobs;
  std::unordered_set<std::string> seen;
  for (INT_PTR i = 0; i < m_selByStart.GetSize(); ++i) {
    const _job* pJob = m_selByStart[i]->m_pJob;
    if (pJob == NULL) continue;
    JobCmdJob j = JobCmdCopy(*pJob);
    if (seen.insert(static_cast<LPCSTR>(j.strJob)).second) jobs.push_back(j);
  }
  CStringArray reselect;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i)
    if (m_selBars[i]->m_pJob != NULL) reselect.Add(JobCmdField(m_selBars[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE)));
  CVELKDoc* pDoc = GetVelkDoc();
  int nAccepted = 0;
  for (const JobCmdJob& j : jobs) {
    ++m_nEditCalls;
    // The engine appends to the buffer; a refused job does not stop the others.
    if (EngineMoveSide(j.strJob, bRight, &m_changedRes[0][0]) != 0) continue;
    ++nAccepted;
    if (pDoc != NULL) pDoc->AddChangedLot(j.strLot, j.nLotNumber);
  }
  wait.Close();
  FinishEngineEdit(nAccepted > 0, FALSE);
  if (nAccepted > 0) ReselectJobs(reselect, static_cast<int>(reselect.GetSize()));
  return nAccepted > 0;
}

// ---- division -----------------------------------------------------------------------------------
BOOL CQResGanttV::SplitFirstJob() {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_selBars.GetSize() == 0 || m_selBars[0]->m_pJob == NULL) return FALSE;
  std::vector<double> parts;
  // Fewer than two parts is no division.
  if (!AskSplitParts(m_selBars[0], m_selRows[0], parts) || parts.size() < 2) return FALSE;
  const JobCmdJob j = JobCmdCopy(*m_selBars[0]->m_pJob);
  CQWaitWindow wait(JobCmdText(IDS_QRG_SPLIT_CAPTION, "分割"), JobCmdText(IDS_QRG_SPLIT_WAIT, "計画ﾃﾞｰﾀを分割しています。"));
  ++m_nEditCalls;
  const BOOL bOk = EngineDivide(j.strJob, parts.data(), static_cast<int>(parts.size()), &m_changedRes[0][0]) == 0;
  if (bOk && j.nJobNumber == 0) {
    // The undivided job's result follows the first split job, whose number the engine made 1.
    QVResGanttSource src;
    void* p = NULL;
    if (GetSource(src) && src.pResults != NULL && src.pResults->Lookup(j.strJob, p) && p != NULL) {
      _result* pResult = static_cast<_result*>(p);
      const size_t nLen = strnlen(pResult->JOBCODE, sizeof pResult->JOBCODE);
      if (nLen > 0) pResult->JOBCODE[nLen - 1] = '1';
      if (m_pMasterSet != NULL) QVMarkModified(m_pMasterSet->m_result);
    }
  }
  wait.Close();
  if (bOk) {
    if (CVELKDoc* pDoc = GetVelkDoc()) pDoc->AddChangedLotKey(JobCmdLotKey(j));
  }
  FinishEngineEdit(bOk, TRUE);
  return bOk;
}

BOOL CQResGanttV::UnsplitFirstJob(BOOL bAll) {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_selBars.GetSize() == 0 || m_selBars[0]->m_pJob == NULL) return FALSE;
  const JobCmdJob j = JobCmdCopy(*m_selBars[0]->m_pJob);
  CString strTarget = j.strJob;
  if (bAll && j.nJobNumber != 1) {
    // The set is undone from its first split job.
    strTarget = ResGanttSplitJobCode(j.strJob, 1);
    QVResGanttSource src;
    void* p = NULL;
    if (strTarget.IsEmpty() || !GetSource(src) || src.pJobs == NULL || !src.pJobs->Lookup(strTarget, p) || p == NULL) {
      WritePlanLog("JobNo.0001 not found.");
      return FALSE;
    }
  }
  CQWaitWindow wait(JobCmdText(IDS_QRG_UNSPLIT_CAPTION, "分割戻し"),
                    JobCmdText(IDS_QRG_UNSPLIT_WAIT, "分割された計画ﾃﾞｰﾀを戻しています。"));
  ++m_nEditCalls;
  const BOOL bOk = EngineUnDivide(strTarget, &m_changedRes[0][0]) == 0;
  wait.Close();
  if (bOk) {
    if (CVELKDoc* pDoc = GetVelkDoc()) pDoc->AddChangedLotKey(JobCmdLotKey(j));
  }
  FinishEngineEdit(bOk, TRUE);
  return bOk;
}

// ---- reschedule ---------------------------------------------------------------------------------
BOOL CQResGanttV::RescheduleSelection() {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_selBars.GetSize() == 0) return FALSE;
  if (!HasProcessParamNames()) {
    ShowBox(JobCmdText(IDS_QRG_NO_PROCESS_PARAMS, "工程パラメータがありません。"), "Quorvane", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Each job once, however many of its bars are selected.
  std::unordered_set<std::string> seen;
  seen.reserve(static_cast<size_t>(m_selBars.GetSize() * 1.2) + 1);
  std::string packed;
  int nCount = 0;
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const _job* pJob = m_selBars[i]->m_pJob;
    if (pJob == NULL) continue;
    std::string strCode(pJob->JOBCODE, strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE));
    if (!seen.insert(strCode).second) continue;
    strCode.resize(sizeof pJob->JOBCODE, '\0');
    packed += strCode;
    ++nCount;
  }
  if (nCount == 0) return FALSE;
  ++m_nEditCalls;
  const BOOL bOk = EngineReSchedule(packed.data(), nCount, &m_changedRes[0][0]) == 0;
  FinishEngineEdit(bOk, FALSE);
  return bOk;
}

// ---- command handlers ---------------------------------------------------------------------------
void CQResGanttV::OnAlignCommand(UINT nId) { AlignSelection(nId == QVRG_RIGHT || nId == QVRG_RIGHT_TB); }
void CQResGanttV::OnSplitCommand() { SplitFirstJob(); }
void CQResGanttV::OnUnsplitCommand(UINT nId) { UnsplitFirstJob(nId == QVRG_UNSPLIT_ALL); }
void CQResGanttV::OnRescheduleCommand() { RescheduleSelection(); }
