// CQListViews.cpp - the table lists, the program's host of the lists and their registration.
#include "CQListViews.h"

#include <string.h>

#include "CQShmTable.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVParamAccess.h"
#include "QVServiceTables.h"

namespace {

// The program's side: the view's document.
class CQListDocHost : public IQVListHost {
public:
  // Gives NULL for a missing document as well as for one of another class, so the methods below
  // need a single test for both.
  static CVELKDoc* Doc(CDocument* pDoc) { return dynamic_cast<CVELKDoc*>(pDoc); }
  // Answers with the document's own table, not a copy. The computed kinds have no table and get
  // NULL.
  CQShmTableBase* Table(QVListKind kind, CDocument* pDocument) override {
    CVELKDoc* pDoc = Doc(pDocument);
    if (!pDoc) return NULL;
    switch (kind) {
      case QVLIST_LOT: return &pDoc->m_master.m_lot;
      case QVLIST_JOB: return &pDoc->m_plan.m_job;
      case QVLIST_ASSIGN: return &pDoc->m_plan.m_assignresource;
      case QVLIST_ITEMPLAN: return &pDoc->m_plan.m_itemplan;
      case QVLIST_STOCKSUB: return &pDoc->m_plan.m_stocksubinf;
      case QVLIST_RESPLAN: return &pDoc->m_plan.m_resourceplan;
      default: return NULL;
    }
  }
  // Fills src with pointers into the document's tables and indexes. They are good for a build that
  // runs at once and must not be kept, as a table may be re-sized later.
  BOOL GetSource(QVListSource& src, CDocument* pDocument) override {
    CVELKDoc* pDoc = Doc(pDocument);
    if (!pDoc) return FALSE;
    src.pJobs = pDoc->m_plan.m_job.GetData();
    src.nJobs = pDoc->m_plan.m_job.GetCount();
    src.pLots = pDoc->m_master.m_lot.GetData();
    src.nLots = pDoc->m_master.m_lot.GetCount();
    src.pOrders = pDoc->m_master.m_order.GetData();
    src.nOrders = pDoc->m_master.m_order.GetCount();
    src.pProcesses = pDoc->m_master.m_process.GetData();
    src.nProcesses = pDoc->m_master.m_process.GetCount();
    src.pAssign = pDoc->m_plan.m_assignresource.GetData();
    src.nAssign = pDoc->m_plan.m_assignresource.GetCount();
    src.pJobIndex = &pDoc->m_planKeys.m_mapJob;
    src.pLotIndex = pDoc->m_masterKeys.GetIndex(QVM_LOT);
    src.log = [](LPCSTR psz) { QVAppLog(psz); };
    return TRUE;
  }
  CString ReadText(CDocument* pDoc, LPCSTR pszKey, LPCSTR pszDefault) override {
    CString str;
    ReadKpString(FALSE, Doc(pDoc), QVKpStringDesc{pszKey, &str, pszDefault}, NULL);
    return str;
  }
  int ReadInt(CDocument* pDoc, LPCSTR pszKey, int nDefault) override {
    // Starts from the default, so a read that leaves n untouched still answers with it.
    int n = nDefault;
    ReadKpValue(FALSE, Doc(pDoc), QVKpValueDesc{pszKey, &n, nDefault, QV_KP_INT}, NULL);
    return n;
  }
  __time64_t ReadTime(CDocument* pDoc, LPCSTR pszKey) override {
    __time64_t t = 0;
    ReadKpValue(FALSE, Doc(pDoc), QVKpValueDesc{pszKey, &t, 0, QV_KP_DATETIME}, NULL);
    return t;
  }
  void WriteText(CDocument* pDoc, LPCSTR pszKey, LPCSTR pszValue) override {
    // Without a program document there is no store to write to, and the call does nothing.
    if (CVELKDoc* p = Doc(pDoc)) WriteKpValue(p, pszKey, pszValue, NULL);
  }
  __time64_t OpenTime(CDocument* pDoc) override {
    CVELKDoc* p = Doc(pDoc);
    return p ? p->m_openTime : 0;
  }
  BOOL ListEditMode() override { return QVListEditMode(); }
};

// The fallback host keeps no state of its own: each call finds its data through the document
// passed in, so one object serves all documents.
CQListDocHost g_listDocHost;
IQVListHost* g_pListHost = NULL;

}  // namespace

// Has a body here although the class is otherwise mostly abstract, so a host installed by a test
// need not supply its own trace.
void IQVListHost::Trace(LPCSTR pszText) { QVTraceLine(pszText); }

// Only the pointer is kept. The caller still owns the host and must put NULL back before
// destroying it.
void QVSetListHost(IQVListHost* pHost) { g_pListHost = pHost; }

IQVListHost* QVListHost() { return g_pListHost ? g_pListHost : &g_listDocHost; }

// The setter is called without a test, so it must not be NULL. The order and process form kinds
// are absent because the lists only compare hints with them.
void QVRegisterListViews(QVViewClassSetter pfnSet) {
  pfnSet(QVKIND_LOTDATA, RUNTIME_CLASS(CQLotDataV));
  pfnSet(QVKIND_PLANDATA, RUNTIME_CLASS(CQPlanDataV));
  pfnSet(QVKIND_RESCRACK, RUNTIME_CLASS(CQResCrackV));
  pfnSet(QVKIND_ITEMPLAN, RUNTIME_CLASS(CQItemPlanV));
  pfnSet(QVKIND_STOCKSUB, RUNTIME_CLASS(CQStockSubInfV));
  pfnSet(QVKIND_RESPLAN, RUNTIME_CLASS(CQResPlanV));
  pfnSet(QVKIND_UNASSIGNED, RUNTIME_CLASS(CQPlanUncrackV));
  pfnSet(QVKIND_LATELOTS, RUNTIME_CLASS(CQDelayLotV));
  pfnSet(QVKIND_INCONSISTENCY, RUNTIME_CLASS(CQInConsistencyV));
  pfnSet(QVKIND_PROCESSAMOUNT, RUNTIME_CLASS(CQProcessAmountV));
}

// ---- table views -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQTableListV, CQBrowserForm)

CQTableListV::CQTableListV(QVListKind kind, LPCSTR pszLayout, UINT nViewId) : m_kind(kind) {
  // Columns and record size come from the same kind; the copies below rely on m_nRecordSize being
  // the size of the table's records.
  SetupRecord(QVListColumns(kind), QVListRecordSize(kind), pszLayout, nViewId);
}

// Asks the host on every call and stores nothing, so a table that was re-sized or replaced is
// never reached through an old pointer.
CQShmTableBase* CQTableListV::Table() { return QVListHost()->Table(m_kind, GetDocument()); }

int CQTableListV::GetTableCapacity() {
  CQShmTableBase* p = Table();
  return p ? p->GetCapacity() : 0;
}

int CQTableListV::GetTableCount() {
  CQShmTableBase* p = Table();
  return p ? p->GetCount() : 0;
}

// Fails, leaving the record buffer as it was, when the table is missing, has no records attached
// or does not hold nIndex.
BOOL CQTableListV::GetTableRecord(int nIndex) {
  CQShmTableBase* p = Table();
  if (!p || !p->m_pRecords || nIndex < 0 || nIndex >= p->GetCount()) return FALSE;
  memcpy(m_record.GetData(), static_cast<const char*>(p->m_pRecords) + static_cast<size_t>(nIndex) * m_nRecordSize,
         static_cast<size_t>(m_nRecordSize));
  return TRUE;
}

BOOL CQTableListV::AppendRecord() {
  CQShmTableBase* p = Table();
  if (!p || !p->m_pRecords || !p->m_pCount) return FALSE;
  // The new record goes into slot n, the first free one: with 5 records it becomes index 5. The
  // count is raised only after the copy, so it never covers a slot that is not filled yet.
  const int n = p->GetCount();
  if (n < 0 || n >= p->GetCapacity()) return FALSE;  // a full table stays as it is (LV2)
  memcpy(static_cast<char*>(p->m_pRecords) + static_cast<size_t>(n) * m_nRecordSize, m_record.GetData(),
         static_cast<size_t>(m_nRecordSize));
  *p->m_pCount = n + 1;
  // The modified flag is optional; a table without one is still appended to.
  if (p->m_pModified) *p->m_pModified = 1;
  return TRUE;
}

// Answers TRUE even without a table, since there is then nothing left to clear.
BOOL CQTableListV::ClearTable() {
  if (CQShmTableBase* p = Table()) p->RemoveAll();
  return TRUE;
}

LPCSTR CQTableListV::TableKey() {
  CQShmTableBase* p = Table();
  return p ? p->m_szKey : NULL;
}

const void* CQTableListV::GetRecordArray() {
  CQShmTableBase* p = Table();
  return p ? p->m_pRecords : NULL;
}

// FALSE tells the form that there are no rows to read in place. A table without records attached
// still answers TRUE, with a count of 0.
BOOL CQTableListV::GetSharedRecords(QVRecordView& view) {
  CQShmTableBase* p = m_bTableRows ? Table() : NULL;
  if (!p) return FALSE;
  view.pRecords = p->m_pRecords;
  view.nCount = p->m_pRecords ? p->GetCount() : 0;
  return TRUE;
}

// The computed lists derived from CQPlanDataV call the form's check directly and pass this one by,
// because their count is that of their rows and not of the table.
BOOL CQTableListV::CheckInvariants() {
  BOOL bOk = CQBrowserForm::CheckInvariants();
  CQShmTableBase* p = Table();
  bOk &= QV_CHECK(GetTableCount() == (p ? p->GetCount() : 0));  // LV1
  bOk &= QV_CHECK(!p || (p->GetCount() >= 0 && p->GetCount() <= p->GetCapacity()));
  return bOk;
}

// The four plan-table lists are editable, on a working copy, only while the program's list
// edit state is on when they are created. Their list kind (assigned resources 1, resource
// plans 2, item plans 3, stock allocations 5) is also the kind of the plan index Apply rebuilds.
void CQTableListV::BindEditMode() {
  // The state is read once, during construction; switching it later does not change a list that
  // already exists.
  if (!QVListHost()->ListEditMode()) return;
  const int nKind = MenuListKind();
  BindList(QVListColumns(m_kind), QVListRecordSize(m_kind), m_pGrid->m_pszLayout, nKind, nKind, 0, m_nViewId, TRUE);
}

// BindEditMode runs in the body, after the base constructor has set the kind, record layout and
// view id that it passes on.
#define QV_TABLE_LIST_IMPL(cls, kind, layout, id) \
  IMPLEMENT_DYNCREATE(cls, CQTableListV)          \
  cls::cls() : CQTableListV(kind, layout, id) { BindEditMode(); }
QV_TABLE_LIST_IMPL(CQResCrackV, QVLIST_ASSIGN, "LQRESCRACKV", QVKIND_RESCRACK)
QV_TABLE_LIST_IMPL(CQItemPlanV, QVLIST_ITEMPLAN, "LQITEMPLANV", QVKIND_ITEMPLAN)
QV_TABLE_LIST_IMPL(CQStockSubInfV, QVLIST_STOCKSUB, "LQSTOCKSUBINF", QVKIND_STOCKSUB)
QV_TABLE_LIST_IMPL(CQResPlanV, QVLIST_RESPLAN, "LQRESPLANV", QVKIND_RESPLAN)
#undef QV_TABLE_LIST_IMPL

IMPLEMENT_DYNCREATE(CQPlanDataV, CQTableListV)

IMPLEMENT_DYNCREATE(CQLotDataV, CQTableListV)

// The lot list edits its working copy of LOT (master set) and rebuilds the LOT index on Apply.
CQLotDataV::CQLotDataV() : CQTableListV(QVLIST_LOT, "LQLOTDATAV", QVKIND_LOTDATA) {
  // Bound regardless of the program's list edit state, unlike the four lists above.
  BindList(QVListColumns(QVLIST_LOT), QVListRecordSize(QVLIST_LOT), "LQLOTDATAV", QVLIST_LOTS, QVM_LOT, 1,
           QVKIND_LOTDATA, TRUE);
}

// The job list edits its working copy of JOB (plan set) and rebuilds the plan index of kind 0
// (jobs and job-resource keys) on Apply.
CQPlanDataV::CQPlanDataV() : CQTableListV(QVLIST_JOB, "LQPLANDATAV", QVKIND_PLANDATA) {
  BindList(QVListColumns(QVLIST_JOB), QVListRecordSize(QVLIST_JOB), "LQPLANDATAV", QVLIST_JOBS, 0, 0,
           QVKIND_PLANDATA, TRUE);
}

// The computed lists built on the job list's class show the rows they computed, not a table.
CQPlanDataV::CQPlanDataV(QVListKind kind, LPCSTR pszLayout, UINT nViewId) : CQTableListV(kind, pszLayout, nViewId) {
  // GetSharedRecords now answers FALSE, so the rows come from GetRecordArray, which the derived
  // lists override. This constructor also binds no working copy, which keeps computed rows from
  // being applied to JOB.
  m_bTableRows = FALSE;
}
