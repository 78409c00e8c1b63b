// CQListComputedViews.cpp - the lists of rows computed from the plan: unassigned jobs, late
// lots, reversed job pairs and the totals per process, with their CSV command.
#include "CQListViews.h"

#include <string.h>

#include "CQHint.h"

namespace {

// Copies the rows into the array the grid shows, sized by the rows found.
template <class Row>
void QVListCopyRows(const std::vector<Row>& rows, std::vector<unsigned char>& array, int& nCount) {
  // The rows are copied byte for byte, so Row must be a plain record without pointers it owns. For
  // an empty vector both pointers are equal, which leaves the array empty and the count 0.
  array.assign(reinterpret_cast<const unsigned char*>(rows.data()),
               reinterpret_cast<const unsigned char*>(rows.data() + rows.size()));
  nCount = static_cast<int>(rows.size());
}

// Serves one record out of the copied rows. The index is checked against the count before any
// address is formed, and it is widened before the multiplication so that a large list does not
// overflow int. With records of 40 bytes, index 2 copies bytes 80 to 119.
BOOL QVListCopyRecord(const std::vector<unsigned char>& array, int nCount, int nIndex, int nSize, void* pTo) {
  if (nIndex < 0 || nIndex >= nCount) return FALSE;
  memcpy(pTo, array.data() + static_cast<size_t>(nIndex) * nSize, static_cast<size_t>(nSize));
  return TRUE;
}

// One folder key serves the four computed lists, so a folder stored by one of them is the starting
// folder of the others; the file title has a key per view.
const char* const kListCsvFolderKey = "GT_LDCSVDNAME";

}  // namespace

// Reads the last file title and folder, hands them to the form's export and stores what the two
// strings hold afterwards, so the next export starts from there.
void CQComputedList::ExportRows(CQBrowserForm* pForm, LPCSTR pszFileKey) {
  IQVListHost* pHost = QVListHost();
  CDocument* pDoc = pForm->GetDocument();
  CString strFile = pHost->ReadText(pDoc, pszFileKey, "");
  CString strFolder = pHost->ReadText(pDoc, kListCsvFolderKey, "");
  pForm->ExportCsv(strFile, strFolder);
  pHost->WriteText(pDoc, kListCsvFolderKey, strFolder);
  pHost->WriteText(pDoc, pszFileKey, strFile);
}

// ---- unassigned jobs -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQPlanUncrackV, CQPlanDataV)

BEGIN_MESSAGE_MAP(CQPlanUncrackV, CQPlanDataV)
  ON_COMMAND(QVCMD_LIST_CSV, OnCsv)
END_MESSAGE_MAP()

CQPlanUncrackV::CQPlanUncrackV() : CQPlanDataV(QVLIST_JOB, "LQPLANDATAV", QVKIND_UNASSIGNED) {}

// The build yields pointers to jobs, while the grid needs one contiguous block of records. The
// jobs are therefore copied by value first, and the grid's array then no longer depends on where
// the job table lies.
void CQPlanUncrackV::BuildRows() {
  QVListSource src;
  if (QVListHost()->GetSource(src, GetDocument())) m_rows.Build(src);
  std::vector<_job> jobs;
  jobs.reserve(m_rows.Rows().size());
  for (const _job* p : m_rows.Rows()) jobs.push_back(*p);
  QVListCopyRows(jobs, m_array, m_nCount);
}

// Rebuilds on every call, so a load always shows the current plan. The returned pointer holds only
// until the next BuildRows, which may reallocate the array.
const void* CQPlanUncrackV::GetRecordArray() {
  BuildRows();
  return m_array.data();
}

// Reads the copied rows and not the job table: nIndex counts unassigned jobs, so it is no index
// into JOB.
BOOL CQPlanUncrackV::GetTableRecord(int nIndex) {
  return QVListCopyRecord(m_array, m_nCount, nIndex, m_nRecordSize, m_record.GetData());
}

// Only an edit made in the job list reloads here directly; other hints, and updates without one,
// go on to the form.
void CQPlanUncrackV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  IQVListHost* pHost = QVListHost();
  pHost->Trace("CQPlanUncrackV::OnUpdate 1");
  // Another view's grid hint changes nothing of the plan.
  if (!QVIsGridHint(pHint)) {
    // The hint may be absent, so p is tested before its fields are read.
    CQHint* p = QVHintOf(lHint, pHint);
    if (p && p->kind == HINT_DATA_EDITED && p->viewId == static_cast<int>(QVKIND_PLANDATA)) {
      LoadData(-1, -1);
      pHost->Trace("CQPlanUncrackV::OnUpdate End0");
      return;
    }
    CQBrowserForm::OnUpdate(pSender, lHint, pHint);
  }
  pHost->Trace("CQPlanUncrackV::OnUpdate End1");
}

void CQPlanUncrackV::OnCsv() { ExportRows(this, "GR_ULCSVFNAME"); }

BOOL CQPlanUncrackV::CheckInvariants() {
  BOOL bOk = CQBrowserForm::CheckInvariants();
  QVListSource src;
  // The rows are compared with the source only once the form has loaded; before that no build need
  // have run and the comparison would mean nothing.
  if (QVListHost()->GetSource(src, GetDocument()) && m_bLoaded) bOk &= m_rows.CheckInvariants(src);
  bOk &= QV_CHECK(m_array.size() == static_cast<size_t>(m_nCount) * sizeof(_job));  // LV1
  return bOk;
}

// ---- late lots -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQDelayLotV, CQBrowserForm)

BEGIN_MESSAGE_MAP(CQDelayLotV, CQBrowserForm)
  ON_COMMAND(QVCMD_LIST_CSV, OnCsv)
END_MESSAGE_MAP()

CQDelayLotV::CQDelayLotV() {
  SetupRecord(QVListColumns(QVLIST_LATELOT), QVListRecordSize(QVLIST_LATELOT), "LQDELAYLOTV", QVKIND_LATELOTS);
}

// Without a source the earlier rows stay and are copied again. Setting m_bBuilt makes later loads
// reuse this array, so whoever wants fresh rows has to call this before loading.
void CQDelayLotV::BuildRows() {
  QVListSource src;
  if (QVListHost()->GetSource(src, GetDocument())) m_rows.Build(src);
  QVListCopyRows(m_rows.Rows(), m_array, m_nCount);
  m_bBuilt = TRUE;
}

const void* CQDelayLotV::GetRecordArray() {
  // The list is built when the view opens and on the refreshes, not on every load.
  if (!m_bBuilt) BuildRows();
  return m_array.data();
}

BOOL CQDelayLotV::GetTableRecord(int nIndex) {
  return QVListCopyRecord(m_array, m_nCount, nIndex, m_nRecordSize, m_record.GetData());
}

void CQDelayLotV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  IQVListHost* pHost = QVListHost();
  pHost->Trace("CQDelayLotV::OnUpdate 1");
  // Another view's grid hint changes nothing of the plan.
  if (!QVIsGridHint(pHint)) {
    CQHint* p = QVHintOf(lHint, pHint);
    // Late lots depend on lots, orders and jobs, so an edit in any of these three views makes the
    // rows out of date.
    const BOOL bEdited =
        p && p->kind == HINT_DATA_EDITED &&
        (p->viewId == static_cast<int>(QVKIND_LOTDATA) || p->viewId == static_cast<int>(QVKIND_ORDERFORM) ||
         p->viewId == static_cast<int>(QVKIND_PLANDATA));
    // An update without a hint counts as a change of the plan only when another view sent it. The
    // framework's initial update has no sender and goes to the form instead.
    if (bEdited || (!p && pSender != NULL && pSender != this)) {
      // The rows must be built before LoadData: GetRecordArray does not build again once m_bBuilt
      // is set, and the grid would be filled with the old rows.
      BuildRows();
      LoadData(-1, -1);
      pHost->Trace("CQDelayLotV::OnUpdate End0");
      return;
    }
    // Here only the rows are renewed; the reload itself is left to the form, which gets the same
    // hint next.
    if (p && p->kind == HINT_RELOAD) BuildRows();
    CQBrowserForm::OnUpdate(pSender, lHint, pHint);
  }
  pHost->Trace("CQDelayLotV::OnUpdate End");
}

void CQDelayLotV::OnCsv() { ExportRows(this, "GR_DLCSVFNAME"); }

BOOL CQDelayLotV::CheckInvariants() {
  BOOL bOk = CQBrowserForm::CheckInvariants() && m_rows.CheckInvariants();
  bOk &= QV_CHECK(m_array.size() == static_cast<size_t>(m_nCount) * sizeof(QVLateLotRow));  // LV1
  return bOk;
}

// ---- reversed pairs ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQInConsistencyV, CQPlanDataV)

BEGIN_MESSAGE_MAP(CQInConsistencyV, CQPlanDataV)
  ON_COMMAND(QVCMD_LIST_CSV, OnCsv)
END_MESSAGE_MAP()

CQInConsistencyV::CQInConsistencyV() : CQPlanDataV(QVLIST_REVERSED, "LQINCONSISTENCYV", QVKIND_INCONSISTENCY) {}

// The pairs are held by value, so they go straight into the array without the intermediate copy
// that the unassigned jobs need.
void CQInConsistencyV::BuildRows() {
  QVListSource src;
  if (QVListHost()->GetSource(src, GetDocument())) m_rows.Build(src);
  QVListCopyRows(m_rows.Rows(), m_array, m_nCount);
}

const void* CQInConsistencyV::GetRecordArray() {
  BuildRows();
  return m_array.data();
}

BOOL CQInConsistencyV::GetTableRecord(int nIndex) {
  return QVListCopyRecord(m_array, m_nCount, nIndex, m_nRecordSize, m_record.GetData());
}

void CQInConsistencyV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  IQVListHost* pHost = QVListHost();
  pHost->Trace("CQInConsistencyV::OnUpdate 1");
  // Another view's grid hint changes nothing of the plan.
  if (!QVIsGridHint(pHint)) {
    CQHint* p = QVHintOf(lHint, pHint);
    // An edit in the job list takes the plain load, whereas an update without a hint from another
    // view takes the one that restores the filter.
    if (p && p->kind == HINT_DATA_EDITED && p->viewId == static_cast<int>(QVKIND_PLANDATA)) {
      LoadData(-1, -1);
      pHost->Trace("CQInConsistencyV::OnUpdate End0");
      return;
    }
    if (!p && pSender != NULL && pSender != this) {
      ReloadKeepingFilter();
      pHost->Trace("CQInConsistencyV::OnUpdate End1");
      return;
    }
    CQBrowserForm::OnUpdate(pSender, lHint, pHint);
  }
  pHost->Trace("CQInConsistencyV::OnUpdate End2");
}

// The pairs come back in table order, and an active filter hides again exactly the new rows
// that do not match it (the rows it hid before are shown first). The reload empties the
// grid's undo list (its steps name the old rows), so putting the filter back is the one step
// the refresh leaves, the grid transaction "Sort".
void CQInConsistencyV::ReloadKeepingFilter() {
  // Column 0 means that no filter is active. The state is noted before the reload, as it decides
  // afterwards whether the filter is applied again.
  const BOOL bFilter = m_model.FilterColumn() != 0;
  const DWORD nShown = m_pGrid->GetRowCount();
  // Grid row 0 is the header, so the data rows run from 1 to nShown; with no rows there is no
  // range to show.
  if (bFilter && nShown > 0) m_pGrid->HideRows(1, nShown, FALSE, NULL, GX_INVALIDATE, gxRollback);
  // The row order belongs to the old rows and has to go before the load, or the new pairs would be
  // arranged by it.
  m_model.DropRowOrder();
  LoadData(-1, -1);
  // Without a filter the refresh ends here and opens no transaction, so it adds no undo step.
  if (!bFilter) return;
  m_pGrid->BeginTrans("Sort");
  ApplyFilter(FALSE);
  m_pGrid->CommitTrans();
}

void CQInConsistencyV::OnCsv() { ExportRows(this, "GR_ICCSVFNAME"); }

BOOL CQInConsistencyV::CheckInvariants() {
  BOOL bOk = CQBrowserForm::CheckInvariants() && m_rows.CheckInvariants();
  bOk &= QV_CHECK(m_array.size() == static_cast<size_t>(m_nCount) * sizeof(QVReversedPairRow));  // LV1
  return bOk;
}

// ---- process totals ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQProcessAmountV, CQBrowserForm)

BEGIN_MESSAGE_MAP(CQProcessAmountV, CQBrowserForm)
  ON_COMMAND(QVCMD_LIST_CSV, OnCsv)
END_MESSAGE_MAP()

CQProcessAmountV::CQProcessAmountV() {
  SetupRecord(QVListColumns(QVLIST_PROCESS), QVListRecordSize(QVLIST_PROCESS), "LQPROCESSAMOUNTV",
              QVKIND_PROCESSAMOUNT);
}

// Collects the parameters and turns them into m_period. It builds no rows: callers that want rows
// for the new period call BuildRows after it.
void CQProcessAmountV::ReadParams() {
  IQVListHost* h = QVListHost();
  CDocument* d = GetDocument();
  // These suffixes complete the offset keys, and their order fixes the slots of the offset arrays:
  // i = 2 reads "GR_PASTARTOFSTDD" into strStartOfs[2].
  static const char* const kUnits[4] = {"MM", "WW", "DD", "HH"};
  QVProcessParams p;
  p.nDateUnit = h->ReadInt(d, "GR_PADATEUNIT", 0);
  p.nStartSel = h->ReadInt(d, "GR_PASTARTSEL", 0);
  p.tStartAbs = h->ReadTime(d, "GR_PASTARTABSDTM");
  p.nEndSel = h->ReadInt(d, "GR_PAENDSEL", 0);
  p.tEndAbs = h->ReadTime(d, "GR_PAENDABSDTM");
  p.nBaseSel = h->ReadInt(d, "KP_KITENSEL", 1);
  p.tBaseAbs = h->ReadTime(d, "KP_KITENABSDTM");
  p.nPlanStartSel = h->ReadInt(d, "KP_STARTSEL", 1);
  p.tPlanStartAbs = h->ReadTime(d, "KP_STARTABSDTM");
  for (int i = 0; i < 4; ++i) {
    p.strStartOfs[i] = h->ReadText(d, CString("GR_PASTARTOFST") + kUnits[i], "");
    p.strEndOfs[i] = h->ReadText(d, CString("GR_PAENDOFST") + kUnits[i], "");
    p.strPlanStartOfs[i] = h->ReadText(d, CString("KP_STARTOFST") + kUnits[i], "");
  }
  // The current time is an input, so reading the same parameters later can give another period.
  m_period = QVComputeProcessPeriod(p, h->OpenTime(d), _time64(NULL));
  m_bRead = TRUE;
}

// Uses m_period as it stands, so ReadParams must have run before. The array now matches the rows,
// hence nothing is pending any more.
void CQProcessAmountV::BuildRows() {
  QVListSource src;
  if (QVListHost()->GetSource(src, GetDocument())) m_rows.Build(src, m_period);
  QVListCopyRows(m_rows.Rows(), m_array, m_nCount);
  m_bPending = FALSE;
}

// The first load reads the parameters and builds. Later loads return the array as it is, unless
// rows are pending.
const void* CQProcessAmountV::GetRecordArray() {
  if (!m_bRead) {
    ReadParams();
    BuildRows();
  } else if (m_bPending) {
    // The pending rows were already built in TakeUpdate, so copying them is enough.
    QVListCopyRows(m_rows.Rows(), m_array, m_nCount);
  }
  m_bPending = FALSE;
  return m_array.data();
}

BOOL CQProcessAmountV::GetTableRecord(int nIndex) {
  return QVListCopyRecord(m_array, m_nCount, nIndex, m_nRecordSize, m_record.GetData());
}

void CQProcessAmountV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  IQVListHost* pHost = QVListHost();
  pHost->Trace("CQProcessAmountV::OnUpdate 1");
  TakeUpdate(pSender, lHint, pHint);
  pHost->Trace("CQProcessAmountV::OnUpdate End");
}

// A reload or changed parameters renew period and rows at once; an edit in the process form renews
// only the rows and keeps the period.
void CQProcessAmountV::TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (QVIsGridHint(pHint)) return;  // another view's grid: no change of the plan
  CQHint* p = QVHintOf(lHint, pHint);
  if (p && p->kind == HINT_RELOAD) {
    ReadParams();
    BuildRows();
  } else if (p && p->kind == HINT_PARAMS_CHANGED) {
    ReadParams();
    BuildRows();
    // Loads directly and returns, so the form does not handle this hint as well.
    LoadData(-1, -1);
    return;
  } else if (p && p->kind == HINT_DATA_EDITED && p->viewId == static_cast<int>(QVKIND_PROCESSFORM)) {
    // The new rows show at the next reload, as the form does not reload for another view;
    // until then the grid keeps the rows it shows.
    QVListSource src;
    // Builds into m_rows but leaves m_array and m_nCount alone, so GetTableRecord still answers
    // for the rows on screen.
    if (QVListHost()->GetSource(src, GetDocument())) m_rows.Build(src, m_period);
    m_bPending = TRUE;
  }
  CQBrowserForm::OnUpdate(pSender, lHint, pHint);
}

void CQProcessAmountV::OnCsv() {
  ReadParams();
  ExportRows(this, "GR_PACSVFNAME");
}

BOOL CQProcessAmountV::CheckInvariants() {
  BOOL bOk = CQBrowserForm::CheckInvariants() && m_rows.CheckInvariants();
  bOk &= QV_CHECK(m_array.size() == static_cast<size_t>(m_nCount) * sizeof(QVProcessAmountRow));  // LV1
  // While rows are pending the two counts may differ, for instance 12 rows built and 10 still
  // shown, so they are compared only when nothing is pending.
  bOk &= QV_CHECK(m_bPending || m_rows.Rows().size() == static_cast<size_t>(m_nCount));           // LV1
  return bOk;
}
