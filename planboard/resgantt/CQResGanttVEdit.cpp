// CQResGanttVEdit.cpp - what the resource Gantt window prepares before it hands an
// actual-result edit to the engine: the result dialog with its preset values. A job edit's
// preparation is the model's (CQResGanttModelEdit.cpp).
#include "CQResGanttV.h"

#include <stdio.h>
#include <string.h>

#include "CQResResultEditDlg.h"
#include "QVJobEditPrep.h"
#include "QVPlanDialogRules.h"
#include "QVFieldText.h"

// Seeds the result dialog from the bar's job, the row's code and the values MakeResultPreset works
// out, runs it modally, and lets MakeResultRecord turn what was left in it into pOut. A missing
// row, bar, job or output pointer gives IDCANCEL before a dialog is built, so the caller need only
// test for IDOK.
INT_PTR CQResGanttV::PrepareResultEdit(CQResGanttObj* pRow, CQResourceLst* pBar, _result* pOut) {
  if (pRow == NULL || pBar == NULL || pBar->m_pJob == NULL || pOut == NULL) return IDCANCEL;
  const _job& job = *pBar->m_pJob;
  CQResResultEditDlg dlg(this);
  dlg.m_strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = pRow->GetCode();
  dlg.m_dPlan = job.QTY;
  const QVResultPreset preset = MakeResultPreset(job, pBar->m_pResult, m_nDefResult[0], m_nDefResult[1],
                                                 m_nDefResult[2], m_nDefResult[3], _time64(NULL));
  dlg.m_strStatus = CString(preset.chStatus);
  dlg.m_dResultQty = preset.dQty;
  dlg.m_strUpdate = TimeTo14(preset.tmUpdate);
  dlg.m_strStart = TimeTo14(preset.tmStart);
  dlg.m_strEnd = TimeTo14(preset.tmEnd);
  dlg.m_strComment = preset.strComment;
  const INT_PTR nResult = dlg.DoModal();
  // This stands ahead of the cancel test, so the drag mode is cleared whichever way the dialog
  // ends.
  m_nDragMode = 0;
  if (nResult != IDOK) return nResult;
  // An emptied status counts as 'N'; a longer one gives its first character.
  const char chStatus = dlg.m_strStatus.IsEmpty() ? 'N' : dlg.m_strStatus[0];
  if (!MakeResultRecord(dlg.m_strJob, pRow->GetCode(), chStatus, dlg.m_dResultQty, dlg.m_strUpdate, dlg.m_strStart,
                        dlg.m_strEnd, dlg.m_strComment, *pOut)) {
    // Refused input ends as IDCANCEL, which ChangeSelectedResult handles like a cancel by the
    // planner.
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  return nResult;
}

