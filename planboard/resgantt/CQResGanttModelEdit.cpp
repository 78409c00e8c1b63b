// CQResGanttModelEdit.cpp - the edit of a drop without a window: the preparation of a job
// edit (the new times with snapping, the plan edit dialog through the host or the confirm
// byte without it), the made-to-order candidate of a drop onto a resource without capacity,
// the jobs of the selection handed to the engine, the quantity dialog after an end-time
// change, and what follows every engine edit (key maps, modified words, confirm letters, the
// other views, the partial build, the reselection).
#include "CQResGanttModel.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "CQMapKeyD.h"
#include "CQPlanEditDlg.h"
#include "QVFieldText.h"
#include "QVGanttTime.h"
#include "QVJobDragRules.h"
#include "QVJobEditPrep.h"
#include "QVPlanDialogRules.h"
#include "QVPlanEditPreset.h"
#include "QVShell.h"

namespace {

// A dialog text of a time, empty for no time.
// Copies a code into a zero-padded field of n bytes (at most n - 1 characters).
void ModelEditSetField(char* pField, size_t n, LPCSTR psz) {
  memset(pField, 0, n);
  if (psz != NULL) memcpy(pField, psz, strnlen(psz, n - 1));
}
}  // namespace

// ---- time rounding -------------------------------------------------------------------------
__time64_t CQResGanttModel::RoundNewEntryTime(__time64_t t, int nUnit, int nInterval, int nColWidth) {
  struct tm tmv;
  __time64_t v = t;
  if (_localtime64_s(&tmv, &v) != 0 || nInterval <= 0 || nColWidth <= 0) return t;
  QVGanttTime tMidnight = QVGanttMakeLocal(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, 0, 0, 0);
  long long h = tmv.tm_hour, m = tmv.tm_min, s = tmv.tm_sec;
  // Width in pixels of one step when a column of `total` units is cut into steps.
  auto stepPx = [nColWidth](long long total, long long step) {
    long long n = step > 0 ? total / step : 0;
    return n > 0 ? nColWidth / n : nColWidth;
  };
  if (nUnit == QVGANTT_LOW_MINUTE) {
    if (nInterval < 5) return t;
    long long step = nInterval;
    while (stepPx(nInterval, step) > 10) {
      if (step <= 5) {
        step = 1;
        break;
      }
      step = (step / 2 + 4) / 5 * 5;
      if (step <= 1) break;
    }
    if (step <= 1) return tMidnight + h * 3600 + (m + (s >= 30 ? 1 : 0)) * 60;
    return tMidnight + h * 3600 + (step / 2 + m) / step * step * 60;
  }
  if (nUnit == QVGANTT_LOW_HOUR) {
    long long total = static_cast<long long>(nInterval) * 60, step = total;
    while (stepPx(total, step) >= 15) {
      step = (step / 2 + 4) / 5 * 5;
      if (step <= 5) break;
    }
    if (step <= 0) step = 1;
    return tMidnight + h * 3600 + (step / 2 + m) / step * step * 60;
  }
  if (nUnit == QVGANTT_LOW_DAY || nUnit == QVGANTT_LOW_WEEK) {
    long long total = static_cast<long long>(nInterval) * 24 * (nUnit == QVGANTT_LOW_WEEK ? 7 : 1), step = total;
    while (step > 1 && stepPx(total, step) >= 15) step /= 2;
    if (step < 1) step = 1;
    return tMidnight + (h + step - 1) / step * step * 3600;
  }
  return t;
}

// ---- candidates of the pressed bar ---------------------------------------------------------
void CQResGanttModel::QueryDragCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow) {
  if (!m_dragCandidates) m_dragCandidates.reset(new QVResCandidates);
  memset(m_dragCandidates.get(), 0, sizeof(QVResCandidates));
  if (m_selBars.GetSize() > 0 && pBar != NULL && m_pHost != NULL)
    m_pHost->QueryCandidates(pBar, pRow, *m_dragCandidates);
}

// ---- the edit of a drop --------------------------------------------------------------------
int CQResGanttModel::EditByDrag(const QVResGanttDrop& drop) {
  const int nState = drop.nState;
  OrderSelectionByStart(FALSE);
  const int nBars = static_cast<int>(m_selByStart.GetSize());
  if (nBars == 0 || m_pHost == NULL) return -1;
  CQResourceLst* pBar = drop.pPressed != NULL && drop.pPressed->m_nSelect != 0 ? drop.pPressed : m_selByStart[0];
  CQResGanttObj* pBarRow = drop.pPressed == pBar ? drop.pPressedRow : NULL;
  for (INT_PTR i = 0; pBarRow == NULL && i < m_selBars.GetSize(); ++i)
    if (m_selBars[i] == pBar) pBarRow = m_selRows[i];
  if (pBar->m_pJob == NULL || pBarRow == NULL) return -1;
  BOOL bSameResource = TRUE;
  for (INT_PTR i = 1; i < m_selRows.GetSize(); ++i)
    if (strcmp(m_selRows[i]->GetCode(), m_selRows[0]->GetCode()) != 0) bSameResource = FALSE;
  CString strTarget = drop.pTarget != NULL ? CString(drop.pTarget->GetCode()) : CString();
  if (nBars > 1 && !bSameResource) strTarget.Empty();
  const BOOL bCopyCapacities =
      nBars == 1 && nState != QV_DRAG_END && NoteNoCapacityResource(pBar, drop.pTarget, strTarget);
  // Several bars: the resources common to all of them, and the direction of the first lot.
  std::unique_ptr<QVResCandidates> pCommon;
  int nDirection = 1;
  if (nBars > 1) {
    pCommon.reset(new QVResCandidates);
    CommonCandidates(*pCommon);
    if (m_selByStart[0]->m_pOrder != NULL && m_selByStart[0]->m_pOrder->LOTTYPE[0] == 'B') nDirection = 2;
  }

  // The preparation (dialog or confirm byte).
  _job work = {};
  CString strResText = strTarget;
  int nComb = 0, nOption = nDirection;
  if (PrepareJobEdit(pBar, drop.tmStart, drop.tmEnd, &work, m_edit.nBarCnfrm, &strResText, &nComb, drop.nStartShift,
                     drop.nEndShift, nState, &nOption, pCommon.get(), 1, 0, drop.bAlwaysDialog ? 1 : 0) == 2) {
    m_nLastEditResult = 2;
    return 2;
  }
  if (nOption == 1 || nOption == 2) nDirection = nOption;
  if (strResText.IsEmpty() && nBars == 1) strResText = strTarget;
  if (nBars > 1 && (!bSameResource || strTarget.IsEmpty())) strResText.Empty();

  // The selection in the engine's order; the work record's times were prepared from the
  // selection's span: the shift of its leading job (the earliest start forward, the latest
  // end backward).
  OrderSelectionByStart(nDirection == 2);
  QVEngineEdit e;
  CStringArray jobs, lots;
  CollectDropJobs(e, jobs, lots);
  e.strJob = QVFieldString<CString>(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
  e.strFrom = pBarRow->GetCode();
  e.strResource = strResText;
  e.strKind = SubJobKindText(pBar->m_nSelect);
  e.nComb = nComb;
  e.tm = nState == QV_DRAG_END ? work.JOBEND : work.JOBSTART;
  e.dQty = work.QTY;
  e.nShift = nDirection == 2 ? work.JOBEND - drop.tmEnd : work.JOBSTART - drop.tmStart;
  e.nDirection = nDirection;
  const QVDragEdit edit = ChooseDragEdit(nState, pBar->m_nSelect, e.nCount);
  if (bCopyCapacities && (edit == QV_EDIT_MOVE_JOB || edit == QV_EDIT_MOVE_MULTI))
    m_pHost->CopyAbilities(QVFieldString<CString>(pBar->m_pJob->ITEMCODE, sizeof pBar->m_pJob->ITEMCODE),
                           pBarRow->GetCode(), strResText);
  std::vector<char> changed(static_cast<size_t>(QVRESGANTT_BUFFER_SLOTS) * QVRESGANTT_CODE_LEN, '\0');
  const int nResult =
      CallDropEngine(e, edit, changed.data(), m_edit.nOrderMadeMode == 1 && m_edit.nReflectionCapaVal == 1);
  if (nResult == 0 && (edit == QV_EDIT_MOVE_SUB || edit == QV_EDIT_MOVE_MULTI_SUB) && !strResText.IsEmpty())
    NoteSubMoveRows(changed.data(), pBarRow->GetCode(), strResText);
  if (nResult == 0 && edit == QV_EDIT_TIME_SPAN) AskQuantityAfterSpan(pBar, pBarRow, work);
  m_nLastEditResult = nResult;
  AfterEngineEdit(nResult == 0, QVEditAftermath::OfJobs(static_cast<BYTE>(work.FIXEDFLAG[0]), jobs, lots, changed.data()));
  return nResult;
}

BOOL CQResGanttModel::NoteNoCapacityResource(const CQResourceLst* pBar, const CQResGanttObj* pTarget,
                                             const CString& strTarget) {
  // Made-to-order: a drop of one bar onto a resource of its type adds it as a candidate (its
  // capacities are copied before the engine is called).
  if (m_edit.nOrderMadeMode != 1 || m_edit.nMoveNoCapaRes != 1 || pTarget == NULL || pTarget->m_pResource == NULL ||
      pBar->m_pResource == NULL || strTarget.IsEmpty() ||
      pTarget->m_pResource->RESTYPE[0] != pBar->m_pResource->RESTYPE[0])
    return FALSE;
  for (const QVAddedResource& a : m_addedResources)
    if (strTarget == a.szCode) return FALSE;
  if (m_addedResources.size() >= QVRESGANTT_BUFFER_SLOTS) return FALSE;
  QVAddedResource a = {};
  ModelEditSetField(a.szCode, sizeof a.szCode, strTarget);
  a.nNumber = pBar->m_pAssign != NULL ? atoi(pBar->m_pAssign->RESERVE1 + 1) : 0;
  ModelEditSetField(a.szText, sizeof a.szText, "Add");
  m_addedResources.push_back(a);
  return TRUE;
}

void CQResGanttModel::AskQuantityAfterSpan(CQResourceLst* pBar, CQResGanttObj* pBarRow, _job& work) {
  if (m_edit.nQtyEdit == 0 || pBarRow->m_pResource == NULL || pBarRow->m_pResource->RESTYPE[0] == 'R') return;
  _job& job = *pBar->m_pJob;
  double dQty = job.QTY;
  BOOL bFixed = FALSE;
  if (!m_pHost->AskJobQuantity(job, m_strLastEntry, m_pHost->QueryJobQtyCapacity(&job), dQty, bFixed)) return;
  job.QTY = dQty;
  // A fixed quantity: its bit is kept and set with the others of the edit.
  if (bFixed) work.FIXEDFLAG[0] = static_cast<char>(static_cast<BYTE>(work.FIXEDFLAG[0]) | 0x11);
}

// ---- preparation of a job edit -------------------------------------------------------------
// The latest end of the placed jobs feeding a job. The plan's key index holds each of its
// records once; when it holds as many as the JOB table has rows (no code twice), its records
// are the table's rows, and those are read in order instead of walking the index and copying
// every job's key.
__time64_t QVFeedingJobsEnd(const QVResGanttSource& src, const _job& job) {
  const CQMapKeyD* pKeys = src.pPlanKeys;
  const CQVelkd* pPlan = pKeys != NULL ? pKeys->GetPlanSet() : NULL;
  if (pPlan != NULL && src.pJobs == &pKeys->m_mapJob && pPlan->m_job.GetData() != NULL &&
      pKeys->m_mapJob.GetCount() == pPlan->m_job.GetCount())
    return FeedingJobsEnd(pPlan->m_job.GetData(), pPlan->m_job.GetCount(), job);
  return FeedingJobsEnd(src.pJobs, job);
}

int CQResGanttModel::PrepareJobEdit(CQResourceLst* pBar, __time64_t tmStart, __time64_t tmEnd, _job* pOut,
                                    int nConfirm, CString* pResText, int* pComb, long long nStartShift,
                                    long long nEndShift, int nMode, int* pOption, const QVResCandidates* pCandidates,
                                    int nSnap, int nResTextOption, int nDialogOption) {
  if (m_pHost == NULL) return 2;
  if (IsJobEditShiftTooFar(nStartShift)) {
    m_pHost->WritePlanLog("The datetime is incorrect.");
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
  const QVResGanttEditSettings set = m_edit;
  drag.snap = [set](__time64_t t) { return RoundNewEntryTime(t, set.nLowUnit, set.nLowInt, set.nTimeColWidth); };
  QVResGanttSource src;
  if (job.JOBSTART == tmStart && m_pHost->GetSource(src)) drag.tmBound = QVFeedingJobsEnd(src, job);
  const QVJobEditTimes times = ComputeJobEditTimes(job, drag);
  const int nKind = JobEditDialogKind(nMode, pBar->m_nSelect);
  if (nMode != 0 && m_edit.nBarMoveMes == 0 && nDialogOption == 0) {
    MakeJobEditRecord(job, times, nConfirm != 0, *pOut);
    return 1;
  }

  CQPlanEditDlg dlg;
  PresetPlanEditJob(dlg, job);
  dlg.m_nAllocation = pOption != NULL ? *pOption - 1 : -1;
  // The resource: the given text, else the bar's resource; a main-resource bar shows its
  // combination number beside it.
  const CString strRowCode =
      pBar->m_pResource != NULL ? QVFieldString<CString>(pBar->m_pResource->RESCODE, 17) : CString();
  CString strRes = pResText != NULL && !pResText->IsEmpty() ? *pResText : strRowCode;
  if (pBar->m_nSelect == 1) {
    QVResGanttSource src;
    strRes = PlanEditResourceText(m_pHost->GetSource(src) ? src.pJobRes : NULL, dlg.m_strJobCode, strRes);
  }
  dlg.m_strResource = strRes;
  PresetPlanEditTimes(dlg, times.tmNewStart, times.tmNewEnd, times.tmIntStart, times.tmIntEnd, times.tmIntBStart,
                      times.tmIntBEnd);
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
    dlg.m_strPlannable.Format("%g", m_pHost->QueryJobQtyCapacity(&job));
  }
  char chConfirm = job.FIXEDFLAG[0];
  // The boxes open from the job's own letter (no target resource is named to the dialog).
  CString strEntry;
  if (m_pHost->RunPlanEditDialog(dlg, nKind, &chConfirm, job.QTY, NULL, &strEntry, !m_pHost->IsPlanWritable()) != IDOK)
    return 2;
  m_strLastEntry = strEntry.IsEmpty() ? dlg.m_strResource : strEntry;
  // After OK the dialog holds its times as 14-digit texts.
  if (!MakeJobEditRecordFromDialog(job, chConfirm, dlg.m_strStart, dlg.m_strEnd, dlg.m_dQty, dlg.m_strExtend, *pOut)) {
    m_pHost->WritePlanLog("The datetime is incorrect.");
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

// ---- what follows an engine edit -----------------------------------------------------------
void CQResGanttModel::AfterEngineEdit(BOOL bOk, const QVEditAftermath& a) {
  if (m_pHost == NULL) return;
  // The key maps follow whatever the engine left in the tables (a refused edit may have grown
  // one); nothing is marked changed unless the edit succeeded. A successful edit's check may
  // keep to the rows of the resources it reported.
  m_pEditReported = bOk ? (a.pChanged != NULL ? a.pChanged : EngineChangedBuffer()) : NULL;
  m_pHost->RebuildEditKeyMaps();
  m_pEditReported = NULL;
  if (!bOk) {
    ClearChangedResources();
    NoteKeysChecked(FALSE);  // the check holds only for the build that follows it
    return;
  }
  if (a.bResultTable) {
    m_pHost->MarkResultModified();
  } else {
    m_pHost->MarkEditTablesModified();
  }
  // The confirm letters of the edited jobs, found again by code (the engine may have moved
  // the records).
  QVResGanttSource src;
  if (a.nConfirmByte >= 0 && a.pJobs != NULL && m_pHost->GetSource(src) && src.pJobs != NULL)
    for (INT_PTR i = 0; i < a.pJobs->GetSize(); ++i) {
      void* p = NULL;
      if (src.pJobs->Lookup(a.pJobs->GetAt(i), p) && p != NULL) {
        _job* pJob = static_cast<_job*>(p);
        SetJobConfirm(pJob, ApplyConfirmByte(pJob->FIXEDFLAG[0], static_cast<BYTE>(a.nConfirmByte)));
      }
    }
  m_pHost->PublishEdit(a.pLots, a.bReloadHint);
  // The partial build over the rows the engine reported (none reported, or a full buffer:
  // every row).
  TakeReportedResources(a.pChanged);
  m_lastReported.RemoveAll();
  for (int i = 0; i < GetChangedResourceCount(); ++i)
    m_lastReported.Add(QVFieldString<CString>(ChangedResource(i), QVRESGANTT_CODE_LEN - 1));
  RebuildAfterEdit();
  if (a.pReselect == NULL) return;
  if (a.bReselectOnly) {
    // The build left the lists on the marked bars: clearing those clears the selection.
    ClearSelByStart();
    ClearListedSelection();
  }
  ReselectJobs(*a.pReselect, static_cast<int>(a.pReselect->GetSize()));
  RefreshCandidates();
  // The lists are current (carried over by the build, then added to): only the listed bars
  // are counted again.
  RecountListedSelection();
}

void CQResGanttModel::RebuildAfterEdit() {
  if (m_pBoardView != NULL) {
    m_pBoardView->RebuildBoard();
    return;
  }
  SetAnchor(NULL, NULL);
  Build();
  ClearChangedResources();
}

void CQResGanttModel::RefreshCandidates() {
  if (m_pBoardView != NULL) {
    m_pBoardView->ShowCandidates();
    return;
  }
  CollectCandidates();
}

int CQResGanttModel::ReselectJobs(const CStringArray& codes, int nCount) {
  SetAnchor(NULL, NULL);
  nCount = std::min(nCount, static_cast<int>(codes.GetSize()));
  QVResGanttSource src;
  const BOOL bSource = m_pHost != NULL && m_pHost->GetSource(src) && src.pJobRes != NULL;
  int nSelected = 0;
  std::vector<std::pair<CQResourceLst*, CQResGanttObj*>> added;
  std::vector<LPCSTR> onRow;
  for (INT_PTR i = 0; bSource && i < m_rows.GetSize() && nSelected < nCount; ++i) {
    CQResGanttObj* pRow = m_rows[i];
    onRow.clear();
    for (int k = 0; k < nCount; ++k) {
      void* p = NULL;
      if (src.pJobRes->Lookup(CQKeyText().Text(codes[k]).Sep().Text(pRow->GetCode()), p) && p != NULL)
        onRow.push_back(codes[k]);
    }
    if (onRow.empty()) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_nSelect != 0 || pBar->m_pJob == NULL) continue;
      if (pBar->m_pAssign != NULL && pBar->m_pAssign->RESTYPE[0] == 'S') continue;
      const _job* pJob = pBar->m_pJob;
      if (std::none_of(onRow.begin(), onRow.end(), [pJob](LPCSTR c) { return QVFieldEquals(pJob->JOBCODE, c); }))
        continue;
      pBar->m_nSelect = 1;
      ++nSelected;
      added.emplace_back(pBar, pRow);
    }
  }
  if (nSelected > 0) AddToSelectionLists(added);
  return nSelected;
}
