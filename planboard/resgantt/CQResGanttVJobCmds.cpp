// CQResGanttVJobCmds.cpp - the job edits of the resource Gantt that the engine carries out
// from commands: the change of a job through the plan edit dialog (also a double click on a
// bar), the move of the selection through that dialog, the change of an actual result, left
// and right alignment of the selected jobs, division of a job, undoing a division (part or all
// of the set) and rescheduling. Every edit ends in AfterEngineEdit, the path a drop of the
// mouse editing ends in too: the key maps are rebuilt and, only when the engine accepted the
// edit, the tables marked, the other views told and the reported rows rebuilt (a refused edit
// marks nothing: the tables stay as the engine left them).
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
#include "QVJobDragRules.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKDoc.h"
#include "QVResGanttRes.h"
#include "QVServiceTables.h"
#include "Velk7.h"
#include "QVFieldText.h"

namespace {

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
  j.strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  j.strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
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
BOOL CQResGanttV::QVProgramHost::AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow,
                                               std::vector<double>& parts) {
  parts.clear();
  if (pBar == NULL || pBar->m_pJob == NULL) return FALSE;
  const _job& job = *pBar->m_pJob;
  CQResPlanSplitDlg dlg(&m_view);
  dlg.m_strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = pRow != NULL ? CString(pRow->GetCode()) : CString();
  dlg.m_dPlan = job.QTY;
  dlg.m_dParts[0] = job.QTY;
  if (dlg.DoModal() != IDOK) return FALSE;
  parts = dlg.GetEngineParts();
  return TRUE;
}

// ---- the aftermath ------------------------------------------------------------------------------
// ---- alignment ----------------------------------------------------------------------------------
BOOL CQResGanttV::AlignSelection(BOOL bRight) {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_model.SelBars().GetSize() == 0) return FALSE;
  CQWaitWindow wait(bRight ? JobCmdText(IDS_QRG_RIGHT_CAPTION, "計画右寄せ") : JobCmdText(IDS_QRG_LEFT_CAPTION, "計画左寄せ"),
                    bRight ? JobCmdText(IDS_QRG_RIGHT_WAIT, "計画ﾃﾞｰﾀを右寄せしています。")
                           : JobCmdText(IDS_QRG_LEFT_WAIT, "計画ﾃﾞｰﾀを左寄せしています。"));
  // Left alignment runs from the earliest start, right alignment from the latest, so that
  // each job moves into the room the previous one left; each job once.
  m_model.OrderSelectionByStart(bRight);
  std::vector<JobCmdJob> jobs;
  std::unordered_set<std::string> seen;
  for (INT_PTR i = 0; i < m_model.SelByStart().GetSize(); ++i) {
    const _job* pJob = m_model.SelByStart()[i]->m_pJob;
    if (pJob == NULL) continue;
    JobCmdJob j = JobCmdCopy(*pJob);
    if (seen.insert(static_cast<LPCSTR>(j.strJob)).second) jobs.push_back(j);
  }
  CStringArray reselect;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i)
    if (m_model.SelBars()[i]->m_pJob != NULL)
      reselect.Add(QVFieldString<CString>(m_model.SelBars()[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE)));
  CVELKDoc* pDoc = GetVelkDoc();
  int nAccepted = 0;
  for (const JobCmdJob& j : jobs) {
    ++m_nEditCalls;
    // The engine appends to the buffer; a refused job does not stop the others.
    if (EngineMoveSide(j.strJob, bRight, m_model.EngineChangedBuffer()) != 0) continue;
    ++nAccepted;
    if (pDoc != NULL) pDoc->AddChangedLot(j.strLot, j.nLotNumber);
  }
  wait.Close();
  QVEditAftermath after;
  after.pReselect = &reselect;
  AfterEngineEdit(nAccepted > 0, after);
  return nAccepted > 0;
}

// ---- division -----------------------------------------------------------------------------------
BOOL CQResGanttV::SplitFirstJob() {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0]->m_pJob == NULL) return FALSE;
  std::vector<double> parts;
  // Fewer than two parts is no division.
  if (!AskSplitParts(m_model.SelBars()[0], m_model.SelRows()[0], parts) || parts.size() < 2) return FALSE;
  const JobCmdJob j = JobCmdCopy(*m_model.SelBars()[0]->m_pJob);
  CQWaitWindow wait(JobCmdText(IDS_QRG_SPLIT_CAPTION, "分割"), JobCmdText(IDS_QRG_SPLIT_WAIT, "計画ﾃﾞｰﾀを分割しています。"));
  ++m_nEditCalls;
  const BOOL bOk =
      EngineDivide(j.strJob, parts.data(), static_cast<int>(parts.size()), m_model.EngineChangedBuffer()) == 0;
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
  CStringArray lots;
  lots.Add(JobCmdLotKey(j));
  AfterEngineEdit(bOk, QVEditAftermath::Reloading(lots));
  return bOk;
}

BOOL CQResGanttV::UnsplitFirstJob(BOOL bAll) {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0]->m_pJob == NULL) return FALSE;
  const JobCmdJob j = JobCmdCopy(*m_model.SelBars()[0]->m_pJob);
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
  const BOOL bOk = EngineUnDivide(strTarget, m_model.EngineChangedBuffer()) == 0;
  wait.Close();
  CStringArray lots;
  lots.Add(JobCmdLotKey(j));
  AfterEngineEdit(bOk, QVEditAftermath::Reloading(lots));
  return bOk;
}

// ---- reschedule ---------------------------------------------------------------------------------
BOOL CQResGanttV::RescheduleSelection() {
  m_nDragMode = 0;
  m_nEditCalls = 0;
  if (m_model.SelBars().GetSize() == 0) return FALSE;
  if (!HasProcessParamNames()) {
    ShowBox(JobCmdText(IDS_QRG_NO_PROCESS_PARAMS, "工程パラメータがありません。"), "Quorvane", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Each job once, however many of its bars are selected.
  std::unordered_set<std::string> seen;
  seen.reserve(static_cast<size_t>(m_model.SelBars().GetSize() * 1.2) + 1);
  std::string packed;
  int nCount = 0;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const _job* pJob = m_model.SelBars()[i]->m_pJob;
    if (pJob == NULL) continue;
    std::string strCode(pJob->JOBCODE, strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE));
    if (!seen.insert(strCode).second) continue;
    strCode.resize(sizeof pJob->JOBCODE, '\0');
    packed += strCode;
    ++nCount;
  }
  if (nCount == 0) return FALSE;
  ++m_nEditCalls;
  const BOOL bOk = EngineReSchedule(packed.data(), nCount, m_model.EngineChangedBuffer()) == 0;
  AfterEngineEdit(bOk, QVEditAftermath());
  return bOk;
}

// ---- change, move and result change through their dialogs -------------------------------------
int CQResGanttV::ChangeJobByDialog(CQResourceLst* pBar, CQResGanttObj* pRow, BOOL bSubMode) {
  m_nDragMode = QV_DRAG_NONE;
  if (pBar == NULL || pRow == NULL || pBar->m_pJob == NULL) return -1;
  const int nKind = pBar->m_nSelect;
  const JobCmdJob j = JobCmdCopy(*pBar->m_pJob);
  const CString strFrom = pRow->GetCode();
  QueryDragCandidates(pBar, pRow);
  _job work = {};
  CString strTarget = strFrom;
  int nComb = 0;
  const int nMode = bSubMode && nKind >= 2 ? QV_DRAG_RESOURCE : QV_DRAG_NONE;
  SyncEditSettings();
  if (m_model.PrepareJobEdit(pBar, pBar->m_pJob->JOBSTART, pBar->m_pJob->JOBEND, &work, m_set.nBarCnfrm, &strTarget,
                             &nComb, 0, 0, nMode, NULL, NULL, 0, 0, 1) != 1 ||
      !IsPlanWritable()) {
    // Cancelled, or only looked at: without write access the dialog opens read-only.
    m_model.NoteEditResult(2);
    return 2;
  }
  QVEngineEdit e;
  e.strJob = j.strJob;
  e.strFrom = strFrom;
  e.strResource = strTarget;
  e.nComb = nComb;
  e.tm = work.JOBSTART;
  e.tmEnd = work.JOBEND;
  e.dQty = work.QTY;
  e.strKind = SubJobKindText(nKind);
  if (nKind == 1) {
    e.nCall = QV_CALL_UPDATE_JOB;
  } else if (nKind >= 2 && nKind <= 4) {
    e.nCall = QV_CALL_MOVE_SUB;
  } else {
    return -1;  // the 'f'/'r' and 's' occupations together are no one edit
  }
  char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  memset(changed, 0, sizeof changed);
  const int nResult = m_model.CallEngine(e, &changed[0][0]);
  if (nResult == 0 && e.nCall == QV_CALL_MOVE_SUB && !strTarget.IsEmpty())
    CQResGanttModel::NoteSubMoveRows(&changed[0][0], strFrom, strTarget);
  m_model.NoteEditResult(nResult);
  CStringArray jobs, lots;
  jobs.Add(j.strJob);
  lots.Add(JobCmdLotKey(j));
  AfterEngineEdit(nResult == 0, QVEditAftermath::OfJobs(static_cast<BYTE>(work.FIXEDFLAG[0]), jobs, lots, &changed[0][0]));
  if (m_hWnd != NULL) Invalidate(FALSE);
  return nResult;
}

int CQResGanttV::MoveSelectionByDialog() {
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0]->m_pJob == NULL) return -1;
  // The drop of a free move onto the first selected bar's own resource with no shift; the
  // dialog is shown whatever GT_RSCBARMOVEMESENB says.
  m_nDragMode = QV_DRAG_FREE;
  m_pHoverBar = m_model.SelBars()[0];
  m_pHoverRow = m_model.SelRows()[0];
  m_pHoverSeg = NULL;
  QueryDragCandidates(m_pHoverBar, m_pHoverRow);
  MarkCandidateRows();
  __time64_t tmStart = 0, tmEnd = 0;
  m_model.GetSelectionSpan(tmStart, tmEnd);
  const int nResult = EditByDrag(m_pHoverRow, tmStart, tmEnd, 0, 0, TRUE);
  m_nDragMode = QV_DRAG_NONE;
  if (m_hWnd != NULL) Invalidate(FALSE);
  return nResult;
}

int CQResGanttV::ChangeSelectedResult() {
  m_nDragMode = QV_DRAG_NONE;
  if (m_model.SelBars().GetSize() != 1 || m_model.SelBars()[0]->m_pJob == NULL) return -1;
  CQResourceLst* pBar = m_model.SelBars()[0];
  CQResGanttObj* pRow = m_model.SelRows()[0];
  if (pBar->m_nSelect == 5) return -1;
  if (pBar->m_nSelect != 1) {
    // A sub-resource occupation: the result belongs to the job's main bar.
    const CString strJob = QVFieldString<CString>(pBar->m_pJob->JOBCODE, sizeof(_job::JOBCODE));
    if (FindJobBar(strJob, &pRow, &pBar) != 0) return -1;
  }
  _result rec = {};
  if (PrepareResultEdit(pRow, pBar, &rec) != IDOK) {
    m_model.NoteEditResult(2);
    return 2;
  }
  const JobCmdJob j = JobCmdCopy(*pBar->m_pJob);
  const int nBefore = GetResultRowCount();
  CQWaitWindow wait(JobCmdText(IDS_QRG_RESULT_CAPTION, "実績ﾃﾞｰﾀ変更"),
                    JobCmdText(IDS_QRG_RESULT_WAIT, "実績ﾃﾞｰﾀを変更しています。"));
  QVEngineEdit e;
  e.nCall = QV_CALL_UPDATE_RESULT;
  e.strJob = j.strJob;
  e.result = rec;
  const int nResult = m_model.CallEngine(e, m_model.EngineChangedBuffer());
  // A new result row moved the table: the next build is a full one.
  if (GetResultRowCount() > nBefore) m_model.ClearChangedResources();
  wait.Close();
  m_model.NoteEditResult(nResult);
  CStringArray lots;
  lots.Add(JobCmdLotKey(j));
  QVEditAftermath after = QVEditAftermath::Reloading(lots);
  after.bResultTable = TRUE;
  AfterEngineEdit(nResult == 0, after);
  return nResult;
}

BOOL CQResGanttV::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  HoverAt(point);
  CQResourceLst* pBar = m_pHoverBar;
  CQResGanttObj* pRow = m_pHoverRow;
  if (pBar == NULL || pRow == NULL || pBar->m_pJob == NULL) return CQGanttView::OnGridLButtonDblClk(nFlags, point);
  m_nDragMode = QV_DRAG_NONE;
  if (m_model.SelCount() > 1 || pBar->m_nSelect == 0) {
    // Only the bar under the cursor stays selected, in the state it had.
    const int nState = pBar->m_nSelect != 0 ? pBar->m_nSelect : 1;
    m_model.ClearSelection();
    pBar->m_nSelect = nState;
    m_model.RecountSelection();
    QueryDragCandidates(pBar, pRow);
    MarkCandidateRows();
    if (m_hWnd != NULL) Invalidate(FALSE);
  }
  ChangeJobByDialog(pBar, pRow, FALSE);
  return TRUE;
}

// ---- command handlers ---------------------------------------------------------------------------
void CQResGanttV::OnAlignCommand(UINT nId) { AlignSelection(nId == QVRG_RIGHT || nId == QVRG_RIGHT_TB); }
void CQResGanttV::OnSplitCommand() { SplitFirstJob(); }
void CQResGanttV::OnUnsplitCommand(UINT nId) { UnsplitFirstJob(nId == QVRG_UNSPLIT_ALL); }
void CQResGanttV::OnRescheduleCommand() { RescheduleSelection(); }
void CQResGanttV::OnChangeCommand() {
  if (m_model.SelBars().GetSize() > 0) ChangeJobByDialog(m_model.SelBars()[0], m_model.SelRows()[0], TRUE);
}
void CQResGanttV::OnMoveCommand() { MoveSelectionByDialog(); }
void CQResGanttV::OnResultCommand() { ChangeSelectedResult(); }
