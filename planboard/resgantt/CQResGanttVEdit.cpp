// CQResGanttVEdit.cpp - what the resource Gantt prepares before it hands a job edit or an
// actual-result edit to the engine: the new times of a drag with snapping and the set-up
// times that move along, the plan edit dialog (or the confirm byte without it), the result
// dialog, and the copies of capability rows an edit onto a new resource needs. The busy
// flag (QVBusyScope) is held while a preparation runs.
#include "CQResGanttV.h"

#include <stdio.h>
#include <string.h>

#include "CQPlanEditDlg.h"
#include "CQResResultEditDlg.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "QVJobEditPrep.h"
#include "QVPlanDialogRules.h"
#include "QVShell.h"
#include "Velk7.h"
#include "QVFieldText.h"

namespace {

// A dialog text of a time, empty for no time.
CString ResGanttEditTimeText(__time64_t t) { return t == 0 ? CString() : Text14ToDateTimeText(TimeTo14(t)); }
}  // namespace

BOOL CQResGanttV::QVProgramHost::IsPlanWritable() {
  return m_view.m_pMasterSet != NULL && m_view.m_pMasterSet->GetHeader() != NULL &&
         m_view.m_pMasterSet->GetHeader()->session.nWriteAccess == 1;
}

double CQResGanttV::QVProgramHost::QueryJobQtyCapacity(const _job* pJob) {
  if (pJob == NULL || m_view.m_pMasterSet == NULL || m_view.m_pPlanSet == NULL ||
      m_view.m_pMasterSet->GetHeader() == NULL || m_view.m_pPlanSet->GetHeader() == NULL)
    return 0;
  double d = 0;
  const CString strJob = QVFieldString<CString>(pJob->JOBCODE, sizeof pJob->JOBCODE);
  if (VelkGetJobQtyCapacity(m_view.m_pMasterSet->GetHeader(), m_view.m_pPlanSet->GetHeader(), strJob, &d) != 0)
    return 0;
  return d;
}

INT_PTR CQResGanttV::QVProgramHost::RunPlanEditDialog(CQPlanEditDlg& dlg, int nKind, char* pchConfirm, double dQty,
                                                      LPCSTR pszTarget, CString* pEntry, BOOL bReadOnly) {
  return dlg.DoModalForJob(nKind, pchConfirm, dQty, pszTarget, pEntry, bReadOnly);
}

int CQResGanttV::PrepareJobEdit(CQResourceLst* pBar, __time64_t tmStart, __time64_t tmEnd, _job* pOut, int nConfirm,
                                CString* pResText, int* pComb, long long nStartShift, long long nEndShift, int nMode,
                                int* pOption, const QVResCandidates* pCandidates, int nSnap, int nResTextOption,
                                int nDialogOption) {
  if (IsJobEditShiftTooFar(nStartShift)) {
    WritePlanLog("The datetime is incorrect.");
    return 2;
  }
  if (QVBusyScope::IsBusy()) return 2;
  if (pBar == NULL || pBar->m_pJob == NULL || pOut == NULL) return 2;
  QVBusyScope busy;
  _job& job = *pBar->m_pJob;
  QVJobEditDrag drag;
  drag.tmStart = tmStart;
  drag.tmEnd = tmEnd;
  drag.nStartShift = nStartShift;
  drag.nEndShift = nEndShift;
  drag.nMode = nMode;
  drag.bSnap = nSnap == 1;
  drag.snap = [this](__time64_t t) { return RoundNewEntryTime(t, m_nLowUnit, m_nLowInt, m_nTimeColWidth); };
  const QVJobEditTimes times = ComputeJobEditTimes(job, drag);
  const int nKind = JobEditDialogKind(nMode, pBar->m_nSelect);
  if (nMode != 0 && m_nBarMoveMes == 0 && nDialogOption == 0) {
    MakeJobEditRecord(job, times, nConfirm != 0, *pOut);
    return 1;
  }

  CQPlanEditDlg dlg(this);
  dlg.m_strJobCode = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLotCode = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItemCode = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcessCode = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strExtend = QVFieldString<CString>(job.EXTEND, sizeof job.EXTEND);
  const int nSec = job.PRODUCTTIME < 0 ? 0 : job.PRODUCTTIME;
  dlg.m_strProductTime.Format("%02d:%02d:%02d", nSec / 3600, nSec / 60 % 60, nSec % 60);
  dlg.m_nAllocation = pOption != NULL ? *pOption - 1 : -1;
  // The resource: the given text, else the bar's resource; a main-resource bar shows its
  // combination number beside it.
  const CString strRowCode =
      pBar->m_pResource != NULL ? QVFieldString<CString>(pBar->m_pResource->RESCODE, 17) : CString();
  CString strRes = pResText != NULL && !pResText->IsEmpty() ? *pResText : strRowCode;
  if (pBar->m_nSelect == 1) {
    QVResGanttSource src;
    void* p = NULL;
    int nNumber = 0;
    if (GetSource(src) && src.pJobRes != NULL && src.pJobRes->Lookup(dlg.m_strJobCode + "$" + strRes, p) && p != NULL)
      nNumber = atoi(static_cast<const _assignresource*>(p)->RESERVE1 + 1);
    CString strShown;
    strShown.Format("%s | %d", static_cast<LPCSTR>(strRes), nNumber);
    strRes = strShown;
  }
  dlg.m_strResource = strRes;
  dlg.m_strStart = ResGanttEditTimeText(times.tmNewStart);
  dlg.m_strEnd = ResGanttEditTimeText(times.tmNewEnd);
  dlg.m_strFrontStart = ResGanttEditTimeText(times.tmIntStart);
  dlg.m_strFrontEnd = ResGanttEditTimeText(times.tmIntEnd);
  dlg.m_strBackStart = ResGanttEditTimeText(times.tmIntBStart);
  dlg.m_strBackEnd = ResGanttEditTimeText(times.tmIntBEnd);
  const QVResCandidates* pList = pCandidates != NULL ? pCandidates : m_dragCandidates.get();
  const BOOL bSubRow = pBar->m_pResource != NULL && pBar->m_pResource->RESTYPE[0] == 'S';
  if (pList != NULL)
    dlg.SetResourceCandidates(&pList->codes[0][0], pList->caps, &pList->texts[0][0], QVRESGANTT_BUFFER_SLOTS,
                              !bSubRow && pBar->m_nSelect == 1);
  dlg.SetSubJobMode(pBar->m_nSelect >= 2);
  dlg.SetResourceChangeable(nMode == 0 || nMode == 1 || nMode == 3 || nMode == 4);
  if (pBar->m_pResource != NULL && pBar->m_pResource->RESTYPE[0] == 'R') {
    dlg.m_strPlannable = "***";
  } else {
    dlg.m_strPlannable.Format("%g", QueryJobQtyCapacity(&job));
  }
  char chConfirm = job.FIXEDFLAG[0];
  // The boxes open from the job's own letter (no target resource is named to the dialog).
  CString strEntry;
  if (RunPlanEditDialog(dlg, nKind, &chConfirm, job.QTY, NULL, &strEntry, !IsPlanWritable()) != IDOK) return 2;
  m_strLastEntry = strEntry.IsEmpty() ? dlg.m_strResource : strEntry;
  // After OK the dialog holds its times as 14-digit texts.
  if (!MakeJobEditRecordFromDialog(job, chConfirm, dlg.m_strStart, dlg.m_strEnd, dlg.m_dQty, dlg.m_strExtend, *pOut)) {
    WritePlanLog("The datetime is incorrect.");
    return 2;
  }
  if (pResText != NULL) {
    if (nResTextOption == 1) {
      *pResText = m_strLastEntry;
    } else {
      CString strCode;
      int nComb = 0;
      SplitResourceEntry(m_strLastEntry, strCode, nComb);
      *pResText = strCode;
      if (pComb != NULL) *pComb = nComb;
    }
  }
  if (pOption != NULL) *pOption = dlg.m_nAllocation + 1;
  return 1;
}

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
  m_nDragMode = 0;
  if (nResult != IDOK) return nResult;
  const char chStatus = dlg.m_strStatus.IsEmpty() ? 'N' : dlg.m_strStatus[0];
  if (!MakeResultRecord(dlg.m_strJob, pRow->GetCode(), chStatus, dlg.m_dResultQty, dlg.m_strUpdate, dlg.m_strStart,
                        dlg.m_strEnd, dlg.m_strComment, *pOut)) {
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  return nResult;
}

int CQResGanttV::CopyAbilities(LPCSTR pszItem, LPCSTR pszFrom, LPCSTR pszTo) {
  if (m_pMasterSet == NULL || m_pMasterSet->m_ability.GetData() == NULL) return 0;
  CQShmTable<_ability>& table = m_pMasterSet->m_ability;
  const std::vector<_ability> copies =
      CollectAbilityCopies(table.GetData(), table.GetCount(), pszItem, pszFrom, pszTo);
  if (copies.empty()) return 0;
  const int nCount = table.GetCount(), nCopies = static_cast<int>(copies.size());
  if (nCount + nCopies + 100 >= table.GetCapacity()) {
    CString strError;
    if (m_pMasterSet->GrowTable("ABILITY", nCount + nCopies, strError) != 0 ||
        table.GetCapacity() < nCount + nCopies) {
      if (!strError.IsEmpty()) WritePlanLog(strError);
      return 0;
    }
  }
  int nAdded = 0;
  for (const _ability& a : copies)
    if (table.Add(a) > nCount + nAdded) ++nAdded;
  if (_velkcontrol* pControl = m_pMasterSet->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  return nAdded;
}
