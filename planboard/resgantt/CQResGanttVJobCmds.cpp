// CQResGanttVJobCmds.cpp - the resource Gantt's job edit commands as the planner gives them:
// the change of a job through the plan edit dialog (also a double click on a bar), the move of
// the selection through that dialog, the change of an actual result, left and right alignment
// of the selected jobs, division of a job, undoing a division (part or all of the set) and
// rescheduling. The window reads the planner's input (the split dialog, the result dialog, the
// bar under a double click) and repaints; what each edit changes in the plan and the
// selection, and what refuses it, is the model's (CQResGanttModelCmds.cpp), ending in the
// aftermath a drop ends in too.
#include "CQResGanttV.h"

#include <vector>

#include "CQResPlanSplitDlg.h"
#include "QVFieldText.h"
#include "QVJobDragRules.h"
#include "QVResGanttRes.h"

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

// ---- the commands: the planner's input read here, the edit the model's ---------------------------
BOOL CQResGanttV::AlignSelection(BOOL bRight) {
  m_nDragMode = QV_DRAG_NONE;
  return m_model.AlignSelection(bRight);
}

BOOL CQResGanttV::SplitFirstJob() {
  m_nDragMode = QV_DRAG_NONE;
  // A cancel is no parts, which the model refuses as it refuses one.
  std::vector<double> parts;
  if (m_model.SelBars().GetSize() > 0 && m_model.SelBars()[0]->m_pJob != NULL &&
      !m_pHost->AskSplitParts(m_model.SelBars()[0], m_model.SelRows()[0], parts))
    parts.clear();
  return m_model.SplitFirstJob(parts);
}

BOOL CQResGanttV::UnsplitFirstJob(BOOL bAll) {
  m_nDragMode = QV_DRAG_NONE;
  return m_model.UnsplitFirstJob(bAll);
}

BOOL CQResGanttV::RescheduleSelection() {
  m_nDragMode = QV_DRAG_NONE;
  return m_model.RescheduleSelection();
}

int CQResGanttV::ChangeJobByDialog(CQResourceLst* pBar, CQResGanttObj* pRow, BOOL bSubMode) {
  m_nDragMode = QV_DRAG_NONE;
  if (pBar == NULL || pRow == NULL || pBar->m_pJob == NULL) return -1;
  QueryDragCandidates(pBar, pRow);
  SyncEditSettings();
  const int nCalls = m_model.EngineCalls();
  const int nResult = m_model.ChangeJob(pBar, pRow, bSubMode);
  if (m_model.EngineCalls() != nCalls && m_hWnd != NULL) Invalidate(FALSE);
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
  return m_model.ChangeResult(pBar, rec);
}

BOOL CQResGanttV::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  HoverAt(point);
  CQResourceLst* pBar = m_pHoverBar;
  CQResGanttObj* pRow = m_pHoverRow;
  if (pBar == NULL || pRow == NULL || pBar->m_pJob == NULL) return CQGanttView::OnGridLButtonDblClk(nFlags, point);
  m_nDragMode = QV_DRAG_NONE;
  if (m_model.SelectBarAlone(pBar)) {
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
