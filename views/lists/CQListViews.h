// CQListViews.h - the plan data lists: six views of one table each (lots, jobs, assigned
// resources, item plans, stock allocations, resource plans) and four of rows computed from the
// plan (unassigned jobs, late lots, jobs reversed against their parent or child, totals per
// process). Each is a browser form (CQBrowserForm); the view says which rows exist and which
// columns show them. The computed views write their rows to a CSV file (command 33148) and
// remember its file title and folder in the parameter store.
//
// Design note
//   What a list reads of the program (tables, key indexes, parameters, the day log, the open
//   time of the document) comes through IQVListHost; the program's host reads the view's
//   document, a test installs its own (QVSetListHost).
//   The table views show their table in place: opening and scrolling cost the rows on screen,
//   whatever the table holds (the table's array and count are read from the host at every
//   read, so a table re-sized under the view is never read through its old array). The job
//   list and the lot list are editable: the planner edits their editable columns (quantities,
//   confirm flag, extension; quantity and the two lot times); the first edit makes the
//   working copy and Apply writes it back into JOB (plan index kind 0 rebuilt) or LOT (master
//   index LOT rebuilt). The other four table lists (assigned resources, item plans,
//   stock allocations, resource plans) keep a working copy only when the program's list edit
//   state is on as they are created; their rows are then inserted, appended and removed and
//   Apply writes them back (the plan index of job-resource keys rebuilt for the assigned
//   resources; the others have no index). With the state off they show their table in place.
//   The computed views copy their rows into an array sized by the
//   rows found (QVListRows.h) each time the grid is loaded.
//   Invariants (CheckInvariants, besides the form's W1-W3):
//   LV1. A table view's record count is its table's count; a computed view's is the number of
//       rows its last build found, and its array holds exactly those rows.
//   LV2. AppendRecord grows the count by one only while the table has room (a full table stays
//       as it is and answers FALSE); ClearTable leaves the count 0 and the capacity as it was.
#pragma once

#include <vector>

#include "CQBrowserForm.h"
#include "QVListColumns.h"
#include "QVListRows.h"

class CQShmTableBase;

// The view kinds of the lists.
enum QVListViewKind : UINT {
  QVKIND_LOTDATA = 32802,
  QVKIND_PLANDATA = 32803,
  QVKIND_RESCRACK = 32804,
  QVKIND_ITEMPLAN = 32805,
  QVKIND_RESPLAN = 32806,
  QVKIND_UNASSIGNED = 32807,
  QVKIND_LATELOTS = 32808,
  QVKIND_STOCKSUB = 33077,
  QVKIND_PROCESSAMOUNT = 33083,
  QVKIND_INCONSISTENCY = 33162,
  QVKIND_ORDERFORM = 32796,
  QVKIND_PROCESSFORM = 32793,
  QVCMD_LIST_CSV = 33148,
};

class IQVListHost {
public:
  virtual ~IQVListHost() = default;
  // The table of a table list; NULL when there is none.
  virtual CQShmTableBase* Table(QVListKind kind, CDocument* pDoc) = 0;
  // The tables and indexes of the computed lists.
  virtual BOOL GetSource(QVListSource& src, CDocument* pDoc) = 0;
  virtual CString ReadText(CDocument* pDoc, LPCSTR pszKey, LPCSTR pszDefault) = 0;
  virtual int ReadInt(CDocument* pDoc, LPCSTR pszKey, int nDefault) = 0;
  // A time parameter (the current time when missing or unreadable).
  virtual __time64_t ReadTime(CDocument* pDoc, LPCSTR pszKey) = 0;
  virtual void WriteText(CDocument* pDoc, LPCSTR pszKey, LPCSTR pszValue) = 0;
  virtual __time64_t OpenTime(CDocument* pDoc) = 0;
  // The program's edit state of the plan-table lists (on: they keep a working copy). Off
  // where no program answers, the state the program starts in.
  virtual BOOL ListEditMode() { return FALSE; }
  // A line of the program's trace log (the update handling's entry and exit lines).
  virtual void Trace(LPCSTR pszText);
};
// The host the lists use; NULL puts the program's back.
void QVSetListHost(IQVListHost* pHost);
IQVListHost* QVListHost();

// Registers the list views' classes through the main window's view-kind setter.
void QVRegisterListViews(QVViewClassSetter pfnSetViewClass);

// ---- table views -----------------------------------------------------------------------------

class CQTableListV : public CQBrowserForm {
  DECLARE_DYNAMIC(CQTableListV)
public:
  int GetTableCapacity() override;
  int GetTableCount() override;
  BOOL GetTableRecord(int nIndex) override;
  BOOL AppendRecord() override;
  BOOL ClearTable() override;
  const void* GetRecordArray() override;
  BOOL GetSharedRecords(QVRecordView& view) override;
  LPCSTR TableKey() override;
  // The record buffer the table hooks copy through.
  void* RecordBuffer() { return m_record.GetData(); }
  BOOL CheckInvariants();

protected:
  CQTableListV(QVListKind kind, LPCSTR pszLayout, UINT nViewId);
  CQShmTableBase* Table();
  // Makes the list editable on a working copy when the program's list edit state is on.
  void BindEditMode();
  QVListKind m_kind;
  BOOL m_bTableRows = TRUE;  // the rows are the table's records (read in place until an edit)
};

#define QV_TABLE_LIST_VIEW(cls)     \
  class cls : public CQTableListV { \
    DECLARE_DYNCREATE(cls)          \
  public:                           \
    cls();                          \
  };
QV_TABLE_LIST_VIEW(CQResCrackV)
QV_TABLE_LIST_VIEW(CQItemPlanV)
QV_TABLE_LIST_VIEW(CQStockSubInfV)
QV_TABLE_LIST_VIEW(CQResPlanV)
#undef QV_TABLE_LIST_VIEW

class CQLotDataV : public CQTableListV {
  DECLARE_DYNCREATE(CQLotDataV)
public:
  CQLotDataV();
};

class CQPlanDataV : public CQTableListV {
  DECLARE_DYNCREATE(CQPlanDataV)
public:
  CQPlanDataV();

protected:
  CQPlanDataV(QVListKind kind, LPCSTR pszLayout, UINT nViewId);
};

// ---- computed views ------------------------------------------------------------------------

// What the computed views share: the row array, the CSV command and its parameters.
class CQComputedList {
public:
  virtual ~CQComputedList() = default;
  // Rebuilds the rows from the plan (the host's source).
  virtual void BuildRows() = 0;

protected:
  // The CSV command: file title under the view's key, folder under "GT_LDCSVDNAME".
  void ExportRows(CQBrowserForm* pForm, LPCSTR pszFileKey);
  std::vector<unsigned char> m_array;  // the rows the grid shows
  int m_nCount = 0;
};

class CQPlanUncrackV : public CQPlanDataV, public CQComputedList {
  DECLARE_DYNCREATE(CQPlanUncrackV)
public:
  CQPlanUncrackV();
  int GetTableCapacity() override { return m_nCount; }
  int GetTableCount() override { return m_nCount; }
  BOOL GetTableRecord(int nIndex) override;
  BOOL AppendRecord() override { return FALSE; }
  BOOL ClearTable() override { return FALSE; }
  const void* GetRecordArray() override;
  void BuildRows() override;
  const CQUnassignedRows& Rows() const { return m_rows; }
  BOOL CheckInvariants();

protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  afx_msg void OnCsv();
  DECLARE_MESSAGE_MAP()
  CQUnassignedRows m_rows;
};

class CQDelayLotV : public CQBrowserForm, public CQComputedList {
  DECLARE_DYNCREATE(CQDelayLotV)
public:
  CQDelayLotV();
  int GetTableCapacity() override { return m_nCount; }
  int GetTableCount() override { return m_nCount; }
  BOOL GetTableRecord(int nIndex) override;
  const void* GetRecordArray() override;
  void BuildRows() override;
  const CQLateLotRows& Rows() const { return m_rows; }
  BOOL CheckInvariants();

protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  afx_msg void OnCsv();
  DECLARE_MESSAGE_MAP()
  CQLateLotRows m_rows;
  BOOL m_bBuilt = FALSE;
};

class CQInConsistencyV : public CQPlanDataV, public CQComputedList {
  DECLARE_DYNCREATE(CQInConsistencyV)
public:
  CQInConsistencyV();
  int GetTableCapacity() override { return m_nCount; }
  int GetTableCount() override { return m_nCount; }
  BOOL GetTableRecord(int nIndex) override;
  BOOL AppendRecord() override { return FALSE; }
  BOOL ClearTable() override { return FALSE; }
  const void* GetRecordArray() override;
  void BuildRows() override;
  const CQReversedPairRows& Rows() const { return m_rows; }
  BOOL CheckInvariants();

protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // Another view's refresh: reloads the pairs with the filter kept.
  void ReloadKeepingFilter();
  afx_msg void OnCsv();
  DECLARE_MESSAGE_MAP()
  CQReversedPairRows m_rows;
};

class CQProcessAmountV : public CQBrowserForm, public CQComputedList {
  DECLARE_DYNCREATE(CQProcessAmountV)
public:
  CQProcessAmountV();
  int GetTableCapacity() override { return m_nCount; }
  int GetTableCount() override { return m_nCount; }
  BOOL GetTableRecord(int nIndex) override;
  const void* GetRecordArray() override;
  void BuildRows() override;
  // Reads the parameters and computes the period.
  void ReadParams();
  const QVProcessPeriod& Period() const { return m_period; }
  const CQProcessAmountRows& Rows() const { return m_rows; }
  BOOL CheckInvariants();

protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The update handling between the trace lines.
  void TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  afx_msg void OnCsv();
  DECLARE_MESSAGE_MAP()
  CQProcessAmountRows m_rows;
  QVProcessPeriod m_period;
  BOOL m_bRead = FALSE;
  BOOL m_bPending = FALSE;  // rows computed that the grid does not show yet
};
