// CQResGanttDocHost.cpp - the resource Gantt board's host over the document's data sets and
// the engine library (see CQResGanttDocHost.h).
#include "CQResGanttDocHost.h"

#include <string.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQHint.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQPlanEditDlg.h"
#include "CQPlanQtyEditDlg.h"
#include "CQResResultUpdateDlg.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVJobEditPrep.h"
#include "QVResGanttCmdRules.h"
#include "QVServiceTables.h"
#include "Velk7.h"

namespace {

// Fills a fixed code field (zero padded, always ended).
void DocHostSetField(char* pField, size_t nSize, LPCSTR psz) {
  // Clearing the whole field and copying at most nSize - 1 characters leaves a zero at the end.
  // With size 2, "FX" is stored as "F"; NULL gives an empty field.
  memset(pField, 0, nSize);
  if (psz != NULL) memcpy(pField, psz, strnlen(psz, nSize - 1));
}

// Splits a time into the two 32-bit halves the engine takes.
int DocHostLow(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) & 0xFFFFFFFFu); }
// Shifted as an unsigned value so that no sign bits come in from the left. The time 4294967301
// splits into high 1 and low 5.
int DocHostHigh(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) >> 32); }

// Both set headers, or FALSE when the engine cannot be called.
BOOL DocHostHeaders(const QVResGanttSets& s, _velkmheader*& m, _velkdheader*& d) {
  // Both outputs are set in every case, to NULL where a set is missing, so a caller needs to test
  // only the result.
  m = s.pMaster != NULL ? s.pMaster->GetHeader() : NULL;
  d = s.pPlan != NULL ? s.pPlan->GetHeader() : NULL;
  return m != NULL && d != NULL;
}

// Describes a table as first row and count. The pointer leads into the table itself and is good
// only until the rows are moved; an empty table gives NULL, as it has no row 0 to ask for.
template <class T>
QVIndexedRows<T> DocHostRows(CQShmTable<T>& table) {
  QVIndexedRows<T> rows;
  rows.nCount = table.GetCount();
  rows.pRows = rows.nCount > 0 ? table.GetAt(0) : NULL;
  return rows;
}
}  // namespace

CQResGanttDocHost::CQResGanttDocHost(CVELKDoc* pDoc, CQResGanttModel* pModel) : m_pDoc(pDoc), m_pModel(pModel) {}

CQResGanttDocHost::~CQResGanttDocHost() = default;

// Collects the pointers anew at each call and owns none of them. Without a document nothing is
// filled in, which is why the callers test the pointers they use.
QVResGanttSets CQResGanttDocHost::Sets() const {
  QVResGanttSets s;
  if (m_pDoc != NULL) {
    s.pMaster = &m_pDoc->m_master;
    s.pPlan = &m_pDoc->m_plan;
    s.pMasterKeys = &m_pDoc->m_masterKeys;
    s.pPlanKeys = &m_pDoc->m_planKeys;
    s.pDoc = m_pDoc;
  }
  return s;
}

// ---- source ----------------------------------------------------------------------------------
BOOL CQResGanttDocHost::GetSource(QVResGanttSource& src) {
  const QVResGanttSets s = Sets();
  // All four sets are needed; if one is missing, src is left untouched.
  if (s.pMaster == NULL || s.pPlan == NULL || s.pMasterKeys == NULL || s.pPlanKeys == NULL) return FALSE;
  FillSourceFromSets(src, *s.pMaster, *s.pPlan, *s.pMasterKeys, *s.pPlanKeys);
  return TRUE;
}

// Fills src with pointers and counts and copies no rows. It has to be filled again after a table
// was moved or its number of rows changed, or the counts and pointers no longer fit.
void CQResGanttDocHost::FillSourceFromSets(QVResGanttSource& src, CQVelkm& master, CQVelkd& plan, CQMapKeyM& keys,
                                     CQMapKeyD& planKeys) {
  CQShmTable<_resourceplan>& entries = plan.m_resourceplan;
  src.plan.nCount = entries.GetCount();
  // The first row is asked for only when there is one; the tables below are treated the same way.
  src.plan.pRows = src.plan.nCount > 0 ? entries.GetAt(0) : NULL;
  CQShmTable<_optioncalendar>& cal = master.m_optioncalendar;
  src.nOptCal = cal.GetCount();
  src.pOptCal = src.nOptCal > 0 ? cal.GetAt(0) : NULL;
  src.pJobs = &planKeys.m_mapJob;
  src.pJobRes = &planKeys.m_mapJobRes;
  src.pPlanKeys = &planKeys;
  src.pResources = keys.GetIndex(QVM_RESOURCE);
  src.pProcesses = keys.GetIndex(QVM_PROCESS);
  src.pOrders = keys.GetIndex(QVM_ORDER);
  src.pLots = keys.GetIndex(QVM_LOT);
  src.pResults = keys.GetIndex(QVM_RESULT);
  src.pItems = keys.GetIndex(QVM_ITEM);
  src.pSpecs = keys.GetIndex(QVM_SPEC);
  src.pCustomers = keys.GetIndex(QVM_CUSTOMER);
  src.pMasterKeys = &keys;
  // The rows the key indexes were made from (a kept pointer is checked in place against them).
  src.jobRows = DocHostRows(plan.m_job);
  src.jobResRows = DocHostRows(plan.m_assignresource);
  src.orderRows = DocHostRows(master.m_order);
  src.lotRows = DocHostRows(master.m_lot);
  src.resultRows = DocHostRows(master.m_result);
  // These are the addresses of the change flags and not their values, so the holder of src can see
  // a change made after this call.
  src.pOrderModified = master.m_order.m_pModified;
  src.pCustomerModified = master.m_customer.m_pModified;
  src.pItemModified = master.m_item.m_pModified;
  src.pSpecModified = master.m_spec.m_pModified;
  src.pResourceModified = master.m_resource.m_pModified;
  src.pParamModified = master.m_scheduleparam.m_pModified;
  src.nJobCount = plan.m_job.GetCount();
  // What the overlay lines read: the composition index and the lot start constraint rows.
  src.pCompositions = keys.GetIndex(QVM_COMPOSITION);
  CQShmTable<_lotstartconstrain>& cons = master.m_lotstartconstrain;
  src.nLotConstraints = cons.GetCount();
  src.pLotConstraints = src.nLotConstraints > 0 ? cons.GetAt(0) : NULL;
}

// ---- log and boxes ---------------------------------------------------------------------------
void CQResGanttDocHost::WritePlanLog(LPCSTR pszText) { QVAppLog(pszText); }

// Belongs to the dialog owner as long as that has a live window, otherwise to the application's
// prompt owner. A NULL caption is replaced by a fixed one.
int CQResGanttDocHost::ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) {
  const CString strCaption = pszCaption != NULL ? CString(pszCaption) : CString("Quorvane");
  CWnd* pOwner = DialogOwner();
  // The handle is tested as well as the pointer, because a CWnd object can exist without a window.
  return AfxPromptMessageBox(pOwner != NULL && pOwner->m_hWnd != NULL ? pOwner->m_hWnd : AfxGetPromptOwner(), pszText,
                             strCaption, nType);
}

BOOL CQResGanttDocHost::IsPlanWritable() {
  const QVResGanttSets s = Sets();
  // Only the value 1 counts as write access; a missing master set or header means that the plan
  // can't be written.
  return s.pMaster != NULL && s.pMaster->GetHeader() != NULL && s.pMaster->GetHeader()->session.nWriteAccess == 1;
}

// ---- the engine --------------------------------------------------------------------------------
int CQResGanttDocHost::CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  // The same -1 is returned for missing headers and for an unknown call, so the caller can't tell
  // the two apart.
  if (!DocHostHeaders(Sets(), m, d)) return -1;
  // An empty resource is passed as NULL to the calls that use pszRes. The two sub-resource calls
  // below pass the string itself, even when it is empty.
  LPCSTR pszRes = e.strResource.IsEmpty() ? NULL : static_cast<LPCSTR>(e.strResource);
  // nCall decides which other fields of e are read, so whoever fills e needs to set only those its
  // call uses.
  switch (e.nCall) {
    case QV_CALL_MOVE_JOB:
      return VelkMoveJobEx2(m, d, e.strJob, pszRes, e.nComb, DocHostLow(e.tm), DocHostHigh(e.tm), e.dQty, pChanged);
    case QV_CALL_INSERT_JOB:
      return VelkInsertJob(m, d, e.strJob, pszRes, e.nComb, DocHostLow(e.tm), DocHostHigh(e.tm), e.nSide, pChanged);
    // jobs is handed over as a bare buffer, so nCount must not exceed the codes it holds. The
    // shift is narrowed to an int for the engine.
    case QV_CALL_MOVE_MULTI:
      return VelkMoveMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nDirection,
                              pChanged);
    case QV_CALL_INSERT_MULTI:
      return VelkInsertMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nSide, pChanged);
    // The kind is cut to one character and an ending zero. This call and the next take no list of
    // changed resources, so pChanged stays as the caller prepared it.
    case QV_CALL_MOVE_SUB: {
      char szKind[2] = {};
      DocHostSetField(szKind, sizeof szKind, e.strKind);
      return VelkMoveSubJob(m, d, e.strJob, e.strFrom, szKind, e.strResource);
    }
    // jobs and kinds are read side by side, so both must have entries for nCount jobs.
    case QV_CALL_MOVE_MULTI_SUB:
      return VelkMoveMultiSubJob(m, d, e.jobs.data(), e.kinds.data(), e.nCount, e.strFrom, e.strResource);
    case QV_CALL_TIME_SPAN:
      return VelkUpdateJobTimeSpanEx(m, d, e.strJob, DocHostLow(e.tm), DocHostHigh(e.tm), e.dQty, pChanged);
    // The one case that sends an end time as well, split into halves like the start.
    case QV_CALL_UPDATE_JOB:
      return VelkUpdateJobEx2(m, d, e.strJob, pszRes, e.nComb, DocHostLow(e.tm), DocHostHigh(e.tm),
                              DocHostLow(e.tmEnd), DocHostHigh(e.tmEnd), e.dQty, pChanged);
    // Whatever the engine writes into the copy is dropped on return; e.result keeps its values.
    case QV_CALL_UPDATE_RESULT: {
      _result rec = e.result;  // the export takes a record it may write
      return VelkUpdateResultEx(m, d, &rec, pChanged);
    }
    default: return -1;
  }
}

// Returns 0 when there is no job, no header or an engine error, so 0 can also mean that the
// question failed.
double CQResGanttDocHost::QueryJobQtyCapacity(const _job* pJob) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (pJob == NULL || !DocHostHeaders(Sets(), m, d)) return 0;
  double dQty = 0;
  // Copied out with the field's width as limit, because the engine takes a plain string and the
  // field could be full to its last byte.
  const CString strJob = QVFieldString<CString>(pJob->JOBCODE, sizeof pJob->JOBCODE);
  if (VelkGetJobQtyCapacity(m, d, strJob, &dQty) != 0) return 0;
  return dQty;
}

namespace {

// Whatever the engine wrote, the list ends inside the buffer.
void DocHostTerminateCandidates(QVResCandidates& out) {
  // An empty last slot ends the list for a reader that stops at the first empty code, so at most
  // QVRESGANTT_BUFFER_SLOTS - 1 candidates remain.
  out.codes[QVRESGANTT_BUFFER_SLOTS - 1][0] = '\0';
  for (int i = 0; i < QVRESGANTT_BUFFER_SLOTS; ++i) {
    // Each code and text gets an end of its own; a text is cut after 32 characters.
    out.codes[i][QVRESGANTT_CODE_LEN - 1] = '\0';
    out.texts[i][32] = '\0';
  }
}

}  // namespace

// Asks for the resources that can take the job, with their capacities and texts. TRUE says that
// the engine was asked, not that it found any, so the caller still has to look for an empty first
// code.
BOOL CQResGanttDocHost::QueryEnableResources(LPCSTR pszJob, QVResCandidates& out) {
  // Cleared before the tests, so a return of FALSE leaves an empty list and nothing from an
  // earlier question.
  memset(&out, 0, sizeof out);
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (pszJob == NULL || !DocHostHeaders(Sets(), m, d)) return FALSE;
  VelkGetEnableResourceEx2(m, d, pszJob, &out.codes[0][0], out.caps, &out.texts[0][0]);
  DocHostTerminateCandidates(out);
  return TRUE;
}

// Chooses the question by the bar's selection state: 1 asks for the job's main resource, the other
// states for a sub-resource of the given row.
BOOL CQResGanttDocHost::QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) {
  memset(&out, 0, sizeof out);
  if (pBar == NULL || pBar->m_pJob == NULL) return FALSE;
  const std::string strJob = QVFieldString(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
  // Only this path fills the capacities and texts; the sub-resource question below returns codes
  // alone and leaves those two zeroed.
  if (pBar->m_nSelect == 1) return QueryEnableResources(strJob.c_str(), out);
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return FALSE;
  // State 5 (both sub-resource kinds) asks as a fixed occupation does.
  const char* pszKind = (pBar->m_nSelect == 2 || pBar->m_nSelect == 5) ? "F" : (pBar->m_nSelect == 3 ? "S" : "");
  // States 2 and 5 ask with "F", state 3 with "S" and the rest with an empty kind. Without a row
  // the resource code is empty too.
  VelkGetEnableSubResource(m, d, strJob.c_str(), pRow != NULL ? pRow->GetCode() : "", pszKind, &out.codes[0][0]);
  DocHostTerminateCandidates(out);
  return TRUE;
}

// Moves one job to the right or left as bRight says and returns the engine's own code, or -1 if
// the headers are missing.
int CQResGanttDocHost::EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return -1;
  return bRight ? VelkMoveRightJobEx(m, d, pszJob, pChanged) : VelkMoveLeftJobEx(m, d, pszJob, pChanged);
}

// pQtys must hold at least nCount quantities; the engine gets the bare pointer and no other
// length.
int CQResGanttDocHost::EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return -1;
  return VelkDivideJobEx(m, d, pszJob, pQtys, nCount, pChanged);
}

int CQResGanttDocHost::EngineUnDivide(LPCSTR pszJob, char* pChanged) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return -1;
  return VelkUnDivideJobEx(m, d, pszJob, pChanged);
}

// pCodes is passed on without being checked, so it must hold nCount codes in the layout the engine
// expects.
int CQResGanttDocHost::EngineReSchedule(const char* pCodes, int nCount, char* pChanged) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return -1;
  return VelkReSchedule(m, d, pCodes, nCount, pChanged);
}

BOOL CQResGanttDocHost::HasProcessParamNames() {
  const QVResGanttSets s = Sets();
  return s.pMaster != NULL && s.pMaster->m_processparamname.GetCount() > 0;
}

// The capacity figure is thrown away; the engine is called here without reporting either a value
// or an error to the caller.
void CQResGanttDocHost::ReflectJobCapacity(LPCSTR pszJob) {
  _velkmheader* m = NULL;
  _velkdheader* d = NULL;
  if (!DocHostHeaders(Sets(), m, d)) return;
  double dIgnored = 0;
  VelkGetJobCapacity(m, d, pszJob, &dIgnored);
}

// ---- the tables an edit touches ----------------------------------------------------------------
void CQResGanttDocHost::RebuildEditKeyMaps() {
  // Only an index whose table the edit changed is made again; an edit that moved jobs in time
  // leaves every one as it was.
  const QVResGanttSets s = Sets();
  // During an edit's aftermath the plan indexes look only at the rows of the resources the
  // engine reported.
  CQResGanttModel* pServed = ServedModel();
  // NULL when no model is served or no resources were reported, and then the plan indexes are
  // checked as a whole.
  const char* pReported = pServed != NULL ? pServed->EditReportedResources() : NULL;
  if (s.pPlanKeys != NULL) {
    // The reported list is a fixed block, so its number of slots and the width of a code go along
    // with it.
    if (pReported != NULL) s.pPlanKeys->RebuildChangedOf(pReported, QVRESGANTT_BUFFER_SLOTS, QVRESGANTT_CODE_LEN);
    else s.pPlanKeys->RebuildChanged(-1);
  }
  // These four master indexes are checked whichever resources were reported, as the report narrows
  // only the plan's side.
  if (s.pMasterKeys != NULL)
    for (int nType : {QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_STOREHOUSE}) s.pMasterKeys->RebuildChanged(nType);
  // The model is told that the keys are checked only if both sets were there; with one missing,
  // that part was skipped above.
  if (pServed != NULL) pServed->NoteKeysChecked(s.pPlanKeys != NULL && s.pMasterKeys != NULL);
}

// Marks the four plan tables that carry jobs and their occupation, and the lots of the master.
// Orders and results have their own methods below.
void CQResGanttDocHost::MarkEditTablesModified() {
  const QVResGanttSets s = Sets();
  if (s.pPlan != NULL) {
    QVMarkModified(s.pPlan->m_job);
    QVMarkModified(s.pPlan->m_assignresource);
    QVMarkModified(s.pPlan->m_resourceplan);
    QVMarkModified(s.pPlan->m_itemplan);
  }
  if (s.pMaster != NULL) QVMarkModified(s.pMaster->m_lot);
}

void CQResGanttDocHost::MarkJobModified() {
  const QVResGanttSets s = Sets();
  // The flag's address can be missing, so it is tested before being written through.
  if (s.pPlan != NULL && s.pPlan->m_job.m_pModified != NULL) *s.pPlan->m_job.m_pModified = 1;
}

// The caller says which of the two tables it really changed; the other one keeps its flag.
void CQResGanttDocHost::MarkOrderLotModified(BOOL bOrders, BOOL bLots) {
  const QVResGanttSets s = Sets();
  if (s.pMaster == NULL) return;
  if (bOrders) QVMarkModified(s.pMaster->m_order);
  if (bLots) QVMarkModified(s.pMaster->m_lot);
}

void CQResGanttDocHost::MarkResultModified() {
  const QVResGanttSets s = Sets();
  if (s.pMaster != NULL) QVMarkModified(s.pMaster->m_result);
}

// Counts the rows of the table where it has data. Otherwise the size of the result index is taken,
// and 0 if there is none either.
int CQResGanttDocHost::GetResultRowCount() {
  const QVResGanttSets s = Sets();
  if (s.pMaster != NULL && s.pMaster->m_result.GetData() != NULL) return s.pMaster->m_result.GetCount();
  QVResGanttSource src;
  return GetSource(src) && src.pResults != NULL ? static_cast<int>(src.pResults->GetCount()) : 0;
}

// Copies the item's abilities from pszFrom to pszTo and returns how many rows were added. 0 covers
// nothing to copy as well as a failed growth.
int CQResGanttDocHost::CopyAbilities(LPCSTR pszItem, LPCSTR pszFrom, LPCSTR pszTo) {
  CQVelkm* pMaster = Sets().pMaster;
  if (pMaster == NULL || pMaster->m_ability.GetData() == NULL) return 0;
  CQShmTable<_ability>& table = pMaster->m_ability;
  // The copies are gathered in a vector of their own first, because growing the table may move its
  // rows and adding must not disturb the scan.
  const std::vector<_ability> copies = CollectAbilityCopies(table.GetData(), table.GetCount(), pszItem, pszFrom, pszTo);
  if (copies.empty()) return 0;
  const int nCount = table.GetCount(), nCopies = static_cast<int>(copies.size());
  // Growth is asked for while 100 rows are still spare. With 900 rows, 20 copies and a capacity of
  // 1000, the sum 1020 triggers it although 920 would fit.
  if (nCount + nCopies + 100 >= table.GetCapacity()) {
    CString strError;
    if (pMaster->GrowTable("ABILITY", nCount + nCopies, strError) != 0 || table.GetCapacity() < nCount + nCopies) {
      if (!strError.IsEmpty()) WritePlanLog(strError);
      return 0;
    }
  }
  int nAdded = 0;
  // A row counts only if Add returns more than the rows known so far: starting from 900, the first
  // copy needs a result of at least 901.
  for (const _ability& a : copies)
    if (table.Add(a) > nCount + nAdded) ++nAdded;
  if (_velkcontrol* pControl = pMaster->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  return nAdded;
}

// ---- the other views ---------------------------------------------------------------------------
void CQResGanttDocHost::PublishEdit(const CStringArray* pLots, BOOL bReloadHint) {
  CVELKDoc* pDoc = Sets().pDoc;
  if (pDoc == NULL) return;
  if (pLots != NULL)
    for (INT_PTR i = 0; i < pLots->GetSize(); ++i) pDoc->AddChangedLotKey(pLots->GetAt(i));
  if (bReloadHint) {
    // The hint lives on the stack, which is enough because UpdateAllViews calls the views before
    // it returns. A view must not keep the pointer.
    CQHint hint;
    hint.kind = HINT_RELOAD;
    pDoc->UpdateAllViews(EditSender(), QV_HINT_NUMBER, &hint);
  } else {
    // Sends no hint, so a view can't narrow down what it has to refresh. In both branches the view
    // given as sender is left out.
    pDoc->UpdateAllViews(EditSender(), 0, NULL);
  }
  // Emptied after the update, or the next edit would report these lots again.
  pDoc->changedLots.RemoveAll();
}

// ---- the planner's answers ---------------------------------------------------------------------
INT_PTR CQResGanttDocHost::RunPlanEditDialog(CQPlanEditDlg& dlg, int nKind, char* pchConfirm, double dQty,
                                             LPCSTR pszTarget, CString* pEntry, BOOL bReadOnly) {
  // A parent the caller has already set is kept.
  if (dlg.m_pParentWnd == NULL) dlg.m_pParentWnd = DialogOwner();
  return dlg.DoModalForJob(nKind, pchConfirm, dQty, pszTarget, pEntry, bReadOnly);
}

// Shows the job's data with its quantity and capacity and asks for a new quantity. dQty and bFixed
// are written only after OK, so a cancelled dialog leaves the caller's values alone.
BOOL CQResGanttDocHost::AskJobQuantity(const _job& job, LPCSTR pszEntry, double dCapacity, double& dQty,
                                       BOOL& bFixed) {
  CQPlanQtyEditDlg dlg(DialogOwner());
  // Quantity and capacity lose their fractions for display: 12.7 is shown as 12.
  dlg.SetUp(QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE),
            QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE),
            QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE),
            QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE), pszEntry, job.JOBSTART, job.JOBEND,
            job.PRODUCTTIME, static_cast<long long>(job.QTY), static_cast<long long>(dCapacity));
  if (dlg.DoModal() != IDOK) return FALSE;
  dQty = dlg.GetQuantity();
  bFixed = dlg.IsQtyFixed();
  return TRUE;
}

// ---- the wait notice ----------------------------------------------------------------------------
void CQResGanttDocHost::BeginWait(LPCSTR pszCaption, LPCSTR pszText) {
  // The old notice is removed first. With the assignment alone the new window would be made while
  // the old one still stood.
  m_pWait.reset();
  m_pWait = std::make_unique<CQWaitWindow>(pszCaption, pszText);
}

// Does nothing when no notice is open, so it may be called on every way out of a command.
void CQResGanttDocHost::EndWait() { m_pWait.reset(); }
