// CQLotGanttDocHost.cpp - the lot Gantt's host over the document (see CQLotGanttDocHost.h).
#include "CQLotGanttDocHost.h"

#include "CQHint.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQOrderEditDlg.h"
#include "CQPlanEditDlg.h"
#include "CQResResultEditDlg.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVJobEditPrep.h"
#include "QVPlanDialogRules.h"
#include "QVPlanEditPreset.h"

// The base class gets NULL for its second argument; the lot model is kept in m_pLotModel, and the
// methods that need it ask ServedLotModel() and test the answer for NULL.
CQLotGanttDocHost::CQLotGanttDocHost(CVELKDoc* pDoc, CQLotGanttModel* pModel)
    : CQResGanttDocHost(pDoc, NULL), m_pLotModel(pModel) {}

// Takes the text from the string table; pszDefault fills in when LoadString finds no text under
// nId, so a caption is not left blank by a missing resource.
CString CQLotGanttDocHost::LoadText(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

// ---- the engine --------------------------------------------------------------------------------
int CQLotGanttDocHost::CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
  // Only the result update gets its wait window here; other calls go to the base as they are. The
  // window object lives until the base call has returned, because the return value is computed
  // before locals are destroyed.
  if (e.nCall != QV_CALL_UPDATE_RESULT) return CQResGanttDocHost::CallEngineEdit(e, pChanged);
  CQWaitWindow wait(LoadText(5153, "実績ﾃﾞｰﾀ変更"), LoadText(5154, "実績ﾃﾞｰﾀを変更しています。"));
  return CQResGanttDocHost::CallEngineEdit(e, pChanged);
}

int CQLotGanttDocHost::EngineUnDivide(LPCSTR pszJob, char* pChanged) {
  const QVResGanttSets s = Sets();
  // Both record sets and their headers must be present before the wait window opens; otherwise the
  // caller gets -1 and the engine is not called.
  if (s.pMaster == NULL || s.pPlan == NULL || s.pMaster->GetHeader() == NULL || s.pPlan->GetHeader() == NULL) return -1;
  CQWaitWindow wait(LoadText(6565, "分割戻し"), LoadText(6566, "分割された計画ﾃﾞｰﾀを戻しています。"));
  return CQResGanttDocHost::EngineUnDivide(pszJob, pChanged);
}

// The base rebuilds first and Sets() is read after it, so the pointers tested are those the
// rebuild left. The model is told TRUE only when the plan and the master key maps both exist; one
// of them missing gives FALSE.
void CQLotGanttDocHost::RebuildEditKeyMaps() {
  CQResGanttDocHost::RebuildEditKeyMaps();
  const QVResGanttSets s = Sets();
  if (CQLotGanttModel* pModel = ServedLotModel()) pModel->NoteKeysChecked(s.pPlanKeys != NULL && s.pMasterKeys != NULL);
}

// ---- the planner's answers ---------------------------------------------------------------------
BOOL CQLotGanttDocHost::QueryJobCandidates(const _job& job, QVResCandidates& out) {
  return QueryEnableResources(QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE), out);
}

// The plan edit dialog preset from the job, the preparation's times and the resources offered
// (as the resource Gantt presets it); after OK the work record takes the dialog's times,
// quantity, confirm byte and extension text, and the resource chosen becomes the edit's.
INT_PTR CQLotGanttDocHost::RunPlanEdit(QVLotPlanEdit& edit) {
  const _job& job = *edit.pBar->m_pJob;
  CQPlanEditDlg dlg(DialogOwner());
  PresetPlanEditJob(dlg, job);
  // A resource already named in the edit wins over the one of the bar's row, so an edit that
  // proposes another resource opens showing that one.
  const CString strRes = edit.strResource.IsEmpty() ? CString(edit.pBar->ResCode()) : edit.strResource;
  QVResGanttSource src;
  dlg.m_strResource = PlanEditResourceText(GetSource(src) ? src.pJobRes : NULL, dlg.m_strJobCode, strRes);
  PresetPlanEditTimes(dlg, edit.work.JOBSTART, edit.work.JOBEND, edit.work.INTSTART, edit.work.INTEND,
                      edit.work.INTBSTART, edit.work.INTBEND);
  // A row of type 'S' turns off the last argument of the candidate call; a bar without a resource
  // counts as not 'S'.
  const BOOL bSubRow = edit.pBar->m_pResource != NULL && edit.pBar->m_pResource->RESTYPE[0] == 'S';
  if (edit.pCandidates != NULL)
    dlg.SetResourceCandidates(&edit.pCandidates->codes[0][0], edit.pCandidates->caps, &edit.pCandidates->texts[0][0],
                              QVRESGANTT_BUFFER_SLOTS, !bSubRow);
  // The edit's direction and the dialog's choice are numbered differently: 0 becomes -1, 1 becomes
  // 0, anything else becomes 1. The way back after OK must mirror this: direction 2 opens as 1 and
  // returns as 2.
  dlg.m_nAllocation = edit.nDirection != 0 ? (edit.nDirection == 1 ? 0 : 1) : -1;
  dlg.SetSubJobMode(edit.nSubJobMode);
  dlg.SetResourceChangeable(edit.bResourceChangeable);
  if (edit.pBar->m_pResource != NULL && edit.pBar->m_pResource->RESTYPE[0] == 'R') dlg.m_strPlannable = "***";
  else dlg.m_strPlannable.Format("%g", QueryJobQtyCapacity(&job));
  // With the lock option an internal job opens with every box checked.
  char chConfirm = job.FIXEDFLAG[0];
  // Works on a local copy of the byte, so the job's FIXEDFLAG stays as it is. Flags of 7 or less
  // keep their own byte even with the lock option.
  if (edit.nLock && ConfirmFlagsFromChar(chConfirm) > 7) chConfirm = 'F';
  CString strEntry;
  if (dlg.DoModalForJob(edit.nKind, &chConfirm, job.QTY, NULL, &strEntry, edit.bReadOnly) != IDOK) return IDCANCEL;
  // The record is built apart and copied to edit.work only when the dialog's texts convert. On a
  // bad date the edit keeps its former work record and the caller sees a cancel.
  _job work = {};
  if (!MakeJobEditRecordFromDialog(*edit.pBar->m_pJob, chConfirm, dlg.m_strStart, dlg.m_strEnd, dlg.m_dQty,
                                   dlg.m_strExtend, work)) {
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  edit.work = work;
  // Text returned through strEntry takes precedence; the dialog's resource field counts only when
  // strEntry is empty.
  const CString strChosen = strEntry.IsEmpty() ? dlg.m_strResource : strEntry;
  // In a sub-job mode the chosen text is passed on whole, and nComb and strExtend are left
  // untouched. Otherwise the entry is split into the resource and nComb.
  if (edit.nSubJobMode != 0) {
    edit.strResourceOut = strChosen;
  } else {
    SplitResourceEntry(strChosen, edit.strResourceOut, edit.nComb);
    edit.strExtend = dlg.m_strExtend;
  }
  if (edit.nDirection != 0) edit.nDirectionOut = dlg.m_nAllocation == 1 ? 2 : 1;
  return IDOK;
}

// The order/lot dialog on the row's order and lot with the mark's time preset (and the
// order's matching time for a lot numbered 0).
INT_PTR CQLotGanttDocHost::RunMarkEdit(QVLotMarkEdit& edit) {
  CQLotGanttObj* pRow = edit.pRow;
  CQOrderEditDlg dlg(pRow->m_pOrder, pRow->m_pLot, DialogOwner());
  const BOOL bDue = edit.nMark == QVLOT_MARK_DUE;
  // Date slots go in pairs: a due mark sets slot 1, another mark slot 0. For lot number 0 the
  // matching slot two higher is set as well, so a due mark there fills 1 and 3.
  dlg.SetDateValue(bDue ? 1 : 0, edit.tm);
  if (pRow->m_pLot != NULL && pRow->m_pLot->LOTNUMBER == 0) dlg.SetDateValue(bDue ? 3 : 2, edit.tm);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  // The changed flags are written only after OK; on cancel they keep what the caller put in, so
  // the return value has to be tested first.
  edit.bLotChanged = dlg.m_bLotsChanged;
  edit.bOrderChanged = dlg.m_bOrdersChanged;
  return IDOK;
}

// The result dialog preset from the bar's result, or empty with the bar's span.
INT_PTR CQLotGanttDocHost::RunResultEdit(const CQResourceBarList& bar, _result& rec, int& nStatus) {
  const _job& job = *bar.m_pJob;
  CQResResultEditDlg dlg(DialogOwner());
  dlg.m_strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = bar.ResCode();
  dlg.m_dPlan = job.QTY;
  const _result* pRes = bar.m_pResult;
  // Without a result the dialog starts from status "N", quantity 0, the current time as update
  // time and the bar's own start and end.
  dlg.m_strStatus = pRes != NULL ? QVFieldString<CString>(pRes->STATUS, sizeof pRes->STATUS) : CString("N");
  dlg.m_dResultQty = pRes != NULL ? pRes->RESULTQTY : 0;
  dlg.m_strUpdate = TimeTo14(pRes != NULL ? pRes->RESULTUPDATE : _time64(NULL));
  dlg.m_strStart = TimeTo14(pRes != NULL ? pRes->RESULTSTART : bar.m_tmStart);
  dlg.m_strEnd = TimeTo14(pRes != NULL ? pRes->RESULTEND : bar.m_tmEnd);
  if (pRes != NULL) dlg.m_strComment = QVFieldString<CString>(pRes->COMMENTS, sizeof pRes->COMMENTS);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  // Only the first character of the status counts, and an empty text is read as 'N'. 'N' gives 0,
  // 'C' gives 1 and any other character 2.
  const char chStatus = dlg.m_strStatus.IsEmpty() ? 'N' : dlg.m_strStatus[0];
  nStatus = chStatus == 'N' ? 0 : chStatus == 'C' ? 1 : 2;
  // The record takes its resource from the bar, not from the dialog's text. nStatus is already set
  // when a date fails to convert, so it means something only together with IDOK.
  if (!MakeResultRecord(dlg.m_strJob, bar.ResCode(), chStatus, dlg.m_dResultQty, dlg.m_strUpdate, dlg.m_strStart,
                        dlg.m_strEnd, dlg.m_strComment, rec)) {
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  return IDOK;
}

// ---- the document and the other views ----------------------------------------------------------
void CQLotGanttDocHost::AddChangedLots(const CStringArray& keys) {
  if (CVELKDoc* pDoc = Sets().pDoc)
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) pDoc->AddChangedLotKey(keys[i]);
}

// RefreshView reads this same list, so clearing it before the refresh would make Build run without
// the changed lots.
void CQLotGanttDocHost::ClearChangedLots() {
  if (CVELKDoc* pDoc = Sets().pDoc) pDoc->changedLots.RemoveAll();
}

// Copies the document's changed lots into a local array that lives only for the Build call. With
// no document the array stays empty and Build still runs; the document's list is not cleared here.
void CQLotGanttDocHost::RefreshView() {
  CQLotGanttModel* pModel = ServedLotModel();
  if (pModel == NULL) return;
  CStringArray lots;
  if (CVELKDoc* pDoc = Sets().pDoc)
    for (POSITION pos = pDoc->changedLots.GetHeadPosition(); pos != NULL;) lots.Add(pDoc->changedLots.GetNext(pos));
  pModel->Build(&lots);
}

// The engine's resource codes are put in the document before the views are updated and removed
// afterwards, so they are there to read only during the update. UpdateAllViews calls each view
// before it returns, which is why the hint can live on the stack; it skips the view passed as
// sender.
void CQLotGanttDocHost::NotifyViews(const char* pChangedRes, int nHintKind) {
  CVELKDoc* pDoc = Sets().pDoc;
  if (pDoc == NULL) return;
  // pChangedRes must be a buffer of QVRESGANTT_BUFFER_SLOTS slots, since that count is passed on
  // with no length from the caller.
  if (pChangedRes != NULL) pDoc->AddEngineResultCodes(pChangedRes, QVRESGANTT_BUFFER_SLOTS);
  if (nHintKind != 0) {
    CQHint hint;
    hint.kind = nHintKind;
    pDoc->UpdateAllViews(EditSender(), QV_HINT_NUMBER, &hint);
  } else {
    pDoc->UpdateAllViews(EditSender(), 0, NULL);
  }
  // Empties the whole list, including codes that were in it before this call; with pChangedRes
  // NULL the list is left alone.
  if (pChangedRes != NULL) pDoc->engineResultCodes.RemoveAll();
}
