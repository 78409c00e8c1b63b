// CQResGanttModel.h - the resource Gantt's board without a window: the rows (one per resource,
// CQResGanttObj) with their bars, segments and working periods, the data build that makes them
// from the RESOURCEPLAN time lines (fully, or only for the resources an edit changed), the bar
// colours, the row and bar filters, the links between the bars of consecutive jobs, the list of
// changed resources, the selection with its lists and confirm counters, and the decisions of a
// drop that need no window (the selection's candidate resources, the jobs and lots handed to
// the engine, the engine call with its insert repeat, the rows it reported). A window
// (CQResGanttV) draws the model and routes input to it; a test, a benchmark or a fuzz target
// uses the model alone. The model also carries the edit of a drop to its end (the
// preparation with the plan edit dialog or the confirm byte, the engine call, the quantity
// dialog after an end-time change, and the aftermath: key maps, modified words, confirm
// letters, the other views told, the partial build, the reselection), and the job edits of
// the commands (alignment, division and its undoing, reschedule, the change of a job or of its
// result after the window read the planner's input) to the same end. What the board needs of
// the program (the data sets it reads, the day log, the engine's edits and queries, the
// modified words, the planner's boxes and dialogs, the other views) comes through one injected
// interface, IQVResGanttHost: the program's is CQResGanttDocHost over the document; a host
// that only reads derives from CQResGanttReadOnlyHost. A window showing the model registers as
// its IQVResGanttBoardView, so that the build after an edit also makes its grid again.
//
// Invariants (CheckInvariants checks them; each names its number in the day log):
//   M1. Rows() holds distinct rows, none null.
//   M2. Every row keeps its counts inside its blocks (bars, segments); every bar has at least
//       one segment and every segment pointer of a bar points into its own row's pool.
//   M3. After a build, a recount or a clearing of the selection, the selection lists are
//       current: SelBars() and SelRows() are equally long, SelRows()[i] is the row whose bar
//       block holds SelBars()[i], the list is in row and bar order, every listed bar is
//       selected (state 1 .. 5), no other bar is, and SelCount() and the confirm counters'
//       selected count equal the list's length. Whoever marks bars recounts before the next
//       build: a partial build carries the lists over for the kept rows instead of visiting
//       their bars, and the reselection after an edit adds the bars it marks to the lists in
//       their places; neither visits the other bars.
//   M4. The anchor bar, when there is one, lies in the anchor row's bar block.
//   M5. A bar's parent and child links point at bars of the rows (never at a freed block).
//   M6. The changed-resource list holds at most QVRESGANTT_BUFFER_SLOTS codes, each ended
//       inside its slot, no two equal; past the overflow the next build is a full one.
//   M7. A partial build keeps the rows of unchanged resources in their order (every record
//       pointer proven current by the key indexes' prints or by the source's lookup stamp, or
//       else each one checked: kept when the row it points at is one of the rows its map
//       indexes and holds the key the look-up would take, looked up again otherwise; a bar
//       whose job names the lot code and number of the bar before it on the row takes the
//       order and lot found for that bar) and
//       appends a row for a resource new in the list. After a table of either data set moved
//       or closed, or past an overflow of the list, the next build is full.
//   M8. Every bar with a key text (m_pszJobKey) finds itself under that text in its row's job
//       index: the text the in-place check compares a record's key with is the bar's own. A
//       kept bar keeps its links over a partial build only when its job's parent and child
//       codes still name the bars it links (or, unlinked, no job or one that has no bar yet);
//       otherwise every kept bar is linked again.
//
// Edits (EditByDrag, PrepareJobEdit, AfterEngineEdit, and the commands' edits: AlignSelection,
// SplitFirstJob, UnsplitFirstJob, RescheduleSelection, ChangeJob, ChangeResult):
//   E1. A failed or cancelled edit changes no table and no modified word, and builds nothing;
//       a successful one marks JOB, ASSIGNRESOURCE, RESOURCEPLAN, ITEMPLAN and LOT (RESULT
//       for a result edit), rebuilds only the rows of the resources the engine reported
//       (every row when none), leaves the changed-resource list empty and the edited jobs
//       selected.
//   E2. While the busy flag (QVBusyScope) is held no edit is prepared; the preparation holds it
//       through a scope, released on every way out.
#pragma once

#include <afxtempl.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CQResGanttObj.h"
#include "QVJobConfirm.h"
#include "QVKeyText.h"

class CQMapKeyD;
class CQMapKeyM;
class CQPlanEditDlg;

// The rows a key map indexes: when a source gives them, every entry of the map maps the key
// text of one of these rows to that row. A partial build then takes a kept record pointer as
// current without a look-up when the map has as many entries as there are rows (no key twice),
// the pointer lies on one of the rows and that row holds the key the look-up would take.
template <class T>
struct QVIndexedRows {
  const T* pRows = NULL;
  int nCount = 0;
};

// What a build reads: the plan table, the detailed calendar and the key maps. The program
// takes them from the document; a test gives its own.
struct QVResGanttSource {
  QVResPlanSpan plan;                     // RESOURCEPLAN
  const _optioncalendar* pOptCal = NULL;  // OPTIONCALENDAR
  int nOptCal = 0;
  CMapStringToPtr* pJobs = NULL;       // JOBCODE -> _job
  CMapStringToPtr* pJobRes = NULL;     // JOBCODE "$" RESCODE -> _assignresource
  CMapStringToPtr* pResources = NULL;  // RESCODE -> _resource
  CMapStringToPtr* pProcesses = NULL;  // PROCESSCODE -> _process
  CMapStringToPtr* pOrders = NULL;     // LOTCODE -> _order
  CMapStringToPtr* pLots = NULL;       // LOTCODE "$" LOTNUMBER -> _lot
  CMapStringToPtr* pResults = NULL;    // JOBCODE -> _result
  CMapStringToPtr* pItems = NULL;      // ITEMCODE -> _item
  CMapStringToPtr* pSpecs = NULL;      // SPECCODE -> _spec
  CMapStringToPtr* pCustomers = NULL;  // CUSTOMERCODE -> _customer
  CQMapKeyM* pMasterKeys = NULL;       // for the field converter; may be null
  CQMapKeyD* pPlanKeys = NULL;         // whose indexes pJobs and pJobRes are; may be null
  // The rows pJobs, pJobRes, pOrders, pLots and pResults index (empty: a kept pointer is
  // looked up).
  QVIndexedRows<_job> jobRows;
  QVIndexedRows<_assignresource> jobResRows;
  QVIndexedRows<_order> orderRows;
  QVIndexedRows<_lot> lotRows;
  QVIndexedRows<_result> resultRows;
  // What the overlay lines read (may be null / empty: no such lines).
  CMapStringToPtr* pCompositions = NULL;             // INITEMCODE$OUTITEMCODE$EDITIONCODE -> _composition
  const _lotstartconstrain* pLotConstraints = NULL;  // LOTSTARTCONSTRAIN rows
  int nLotConstraints = 0;
  // Modified words of the masters an automatic colour is written into (may be null); a colour
  // write marks an unmarked table QV_MODIFIED_PROGRAM, never as the user's change.
  int* pOrderModified = NULL;
  int* pCustomerModified = NULL;
  int* pItemModified = NULL;
  int* pSpecModified = NULL;
  int* pResourceModified = NULL;  // the row factor of a resource row
  int* pParamModified = NULL;
  int nJobCount = 0;  // sizes the colour map
  // For a source without the key indexes: a stamp of what the record pointers are found
  // through. The same non-zero stamp at two builds says that no map changed in between and no
  // job's lot code, lot number, process or parent and child job did (what the lookups and the
  // links read). 0: the source cannot tell.
  unsigned long long nLookupStamp = 0;
};

// The latest end of the placed jobs feeding a job, through the source's job index; when the
// plan's key index holds as many records as the JOB table has rows, the rows are read in
// order instead of walking the index.
__time64_t QVFeedingJobsEnd(const QVResGanttSource& src, const _job& job);

// The changed-resource list: slots of resource codes.
enum { QVRESGANTT_BUFFER_SLOTS = 1024, QVRESGANTT_CODE_LEN = 17 };

// One engine edit of a drop: which export, and its arguments after the two headers.
enum QVEngineCall {
  QV_CALL_MOVE_JOB = 1,    // VelkMoveJobEx2
  QV_CALL_INSERT_JOB,      // VelkInsertJob
  QV_CALL_MOVE_MULTI,      // VelkMoveMultiJob
  QV_CALL_INSERT_MULTI,    // VelkInsertMultiJob
  QV_CALL_MOVE_SUB,        // VelkMoveSubJob
  QV_CALL_MOVE_MULTI_SUB,  // VelkMoveMultiSubJob
  QV_CALL_TIME_SPAN,       // VelkUpdateJobTimeSpanEx
  QV_CALL_UPDATE_JOB,      // VelkUpdateJobEx2 (the plan edit dialog's times and resource)
  QV_CALL_UPDATE_RESULT    // VelkUpdateResultEx
};
struct QVEngineEdit {
  int nCall = 0;
  CString strJob;        // one job
  CString strResource;   // target resource ("" none)
  CString strFrom;       // source resource of a sub-resource move
  CString strKind;       // "F", "S" or "" (one sub-resource bar)
  int nComb = 0;         // combination number
  __time64_t tm = 0;     // new start (moves, inserts, updates) or new end (time span)
  __time64_t tmEnd = 0;  // new end of an update
  double dQty = 0;
  long long nShift = 0;     // time shift of a multi move
  int nDirection = 1;       // 1 forward, 2 backward
  int nSide = 0;            // insert side: 2 left, 1 right
  std::vector<char> jobs;   // 47-byte job codes of a multi move
  std::vector<char> kinds;  // 2 bytes per job: 'F', 'S' or blank
  int nCount = 0;
  _result result = {};  // the record of a result update
};

// The resources a selected bar could move to, as the engine's enable-resource queries write
// them (codes up to the first empty slot, their capacities and texts).
struct QVResCandidates {
  char codes[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  int caps[QVRESGANTT_BUFFER_SLOTS];
  char texts[QVRESGANTT_BUFFER_SLOTS][33];
};

// One resource a selected bar could move to, as the candidate lists keep it.
struct QVResCandidate {
  CString strCode;
  int nCapacity = 0;
  CString strText;
};

// What the board asks of the program: the data it reads, the engine's edits and queries, the
// modified words of the tables an edit changes, and the planner's answers. The program gives
// one over its document and the engine library; a test gives a fake that records and answers.
class IQVResGanttHost {
public:
  virtual ~IQVResGanttHost() {}
  // Where a build reads from; FALSE when there is nothing to read (no document).
  virtual BOOL GetSource(QVResGanttSource& src) = 0;
  // A line of the application's day log.
  virtual void WritePlanLog(LPCSTR pszText) = 0;
  // A message box with the product title or the given caption; the button pressed.
  virtual int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) = 0;
  // The session block's write-access flag (1: the plan may be edited).
  virtual BOOL IsPlanWritable() = 0;
  // ---- the engine (0 is success; -1 when the library or the data sets are not there) ----
  // The export of a drop's or a dialog's edit with the document's headers.
  virtual int CallEngineEdit(const QVEngineEdit& e, char* pChanged) = 0;
  // The engine's plannable quantity of a job (0 when the query fails).
  virtual double QueryJobQtyCapacity(const _job* pJob) = 0;
  // The resources a selected bar could move to (by the bar's state); FALSE when the engine
  // is not reachable.
  virtual BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) = 0;
  virtual int EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) = 0;
  virtual int EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) = 0;
  virtual int EngineUnDivide(LPCSTR pszJob, char* pChanged) = 0;
  virtual int EngineReSchedule(const char* pCodes, int nCount, char* pChanged) = 0;
  // Rescheduling needs the process parameters (the PROCESSPARAMNAME table not empty).
  virtual BOOL HasProcessParamNames() = 0;
  // ---- the tables an edit touches ----------------------------------------------------------
  // The plan and master key maps an edit invalidates (the model hears whether every index was
  // checked through NoteKeysChecked).
  virtual void RebuildEditKeyMaps() = 0;
  // The modified words of JOB, ASSIGNRESOURCE, RESOURCEPLAN, ITEMPLAN and LOT.
  virtual void MarkEditTablesModified() = 0;
  // The JOB table's modified word.
  virtual void MarkJobModified() = 0;
  // The ORDER and LOT tables' modified words.
  virtual void MarkOrderLotModified(BOOL bOrders, BOOL bLots) = 0;
  // The rows of the RESULT table.
  virtual int GetResultRowCount() = 0;
  // Made-to-order: the engine takes a job's new span into its capacity (after an end-time drag).
  virtual void ReflectJobCapacity(LPCSTR pszJob) = 0;
  // The RESULT table's modified word (a result edit marks it in place of the plan tables).
  virtual void MarkResultModified() = 0;
  // Copies an item's capability rows from one resource to another (a made-to-order drop onto
  // a resource without them): the number added, 0 when the table cannot grow.
  virtual int CopyAbilities(LPCSTR pszItem, LPCSTR pszFrom, LPCSTR pszTo) = 0;
  // What the other views hear of a successful edit: the edited lots join the document's list
  // of changed lots, every other view is updated (with the reload hint when bReloadHint, else
  // with none) and the list is emptied again.
  virtual void PublishEdit(const CStringArray* pLots, BOOL bReloadHint) = 0;
  // ---- the planner's answers ---------------------------------------------------------------
  // Runs the plan edit dialog the board filled for a job (the dialog's answer).
  virtual INT_PTR RunPlanEditDialog(CQPlanEditDlg& dlg, int nKind, char* pchConfirm, double dQty, LPCSTR pszTarget,
                                    CString* pEntry, BOOL bReadOnly) = 0;
  // The quantity dialog after an end-time change of a job (the resource entry last chosen and
  // the engine's plannable quantity shown): FALSE on cancel, else the quantity and whether the
  // planner fixed it.
  virtual BOOL AskJobQuantity(const _job& job, LPCSTR pszEntry, double dCapacity, double& dQty, BOOL& bFixed) = 0;
  // The wait notice of a command's engine edit (alignment, division, result change) from
  // BeginWait to EndWait; a host without a window shows none.
  virtual void BeginWait(LPCSTR pszCaption, LPCSTR pszText) {
    (void)pszCaption;
    (void)pszText;
  }
  virtual void EndWait() {}
};

// A host that reads but cannot edit (a build test, a benchmark, a fuzz target over a table):
// the plan is not writable, every engine call fails as an absent engine does, no box is shown
// (Cancel) and no modified word is touched. Such a host gives only the source and the log.
class CQResGanttReadOnlyHost : public virtual IQVResGanttHost {
public:
  int ShowBox(LPCSTR, LPCSTR, UINT) override { return IDCANCEL; }
  BOOL IsPlanWritable() override { return FALSE; }
  int CallEngineEdit(const QVEngineEdit&, char*) override { return -1; }
  double QueryJobQtyCapacity(const _job*) override { return 0; }
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates&) override { return FALSE; }
  int EngineMoveSide(LPCSTR, BOOL, char*) override { return -1; }
  int EngineDivide(LPCSTR, const double*, int, char*) override { return -1; }
  int EngineUnDivide(LPCSTR, char*) override { return -1; }
  int EngineReSchedule(const char*, int, char*) override { return -1; }
  BOOL HasProcessParamNames() override { return FALSE; }
  void RebuildEditKeyMaps() override {}
  void MarkEditTablesModified() override {}
  void MarkJobModified() override {}
  void MarkOrderLotModified(BOOL, BOOL) override {}
  int GetResultRowCount() override { return 0; }
  void ReflectJobCapacity(LPCSTR) override {}
  void MarkResultModified() override {}
  int CopyAbilities(LPCSTR, LPCSTR, LPCSTR) override { return 0; }
  void PublishEdit(const CStringArray*, BOOL) override {}
  INT_PTR RunPlanEditDialog(CQPlanEditDlg&, int, char*, double, LPCSTR, CString*, BOOL) override { return IDCANCEL; }
  BOOL AskJobQuantity(const _job&, LPCSTR, double, double&, BOOL&) override { return FALSE; }
};

// A window that shows the model: after an edit the model has it build the rows and its grid
// again and mark the candidate rows of the new selection. Without one the model builds itself
// and collects the candidates alone.
class IQVResGanttBoardView {
public:
  virtual ~IQVResGanttBoardView() {}
  // The build after an edit over the changed-resource list; the list is empty afterwards.
  virtual void RebuildBoard() = 0;
  // The candidates of the selection collected (CollectCandidates) and shown.
  virtual void ShowCandidates() = 0;
};

// The settings a build reads (the view binds them to the parameter store and hands them over
// before every build).
struct QVResGanttBuildSettings {
  __time64_t tmDispStart = 0;         // the shown period's start: the stack height counts after it
  int nBarColorSel = 1;               // GT_RSCBARCOLORSEL: 0 .. 12, the key of a bar's colour
  int nBarColorAutoWrite = 1;         // an automatic colour is written into its master
  CString strAllFindLot;              // GT_RSCALLFINDLOTCD: lot pattern ("" none)
  CString strAllFindItem;             // GT_RSCALLFINDITEMCD: item pattern ("" none)
  int nNoAsrDsp = 1;                  // GT_RSCNOASRDSP: 0 drops rows without a visible bar
  int nClmnSel[5] = {1, 3, 2, 4, 0};  // kinds of the five text columns
  CString strClmFmt[5];               // the formats of columns of kind 0
  CString strClmFind[5];              // the columns' find patterns
  CQMapKeyM* pMasterKeys = NULL;      // for the field converter (the source's when it has one)
};

// The settings an edit reads (the view hands them over before every edit).
struct QVResGanttEditSettings {
  int nBarCnfrm = 1;           // GT_RSCBARCNFRMENB: an edit without the dialog confirms its jobs
  int nBarMoveMes = 1;         // GT_RSCBARMOVEMESENB: a drop shows the plan edit dialog
  int nQtyEdit = 0;            // the quantity dialog after an end-time change
  int nOrderMadeMode = 0;      // KP_ORDERMADEMODE
  int nReflectionCapaVal = 0;  // made-to-order: an end-time change goes into the engine's capacity
  int nMoveNoCapaRes = 0;      // made-to-order: a drop onto a resource of the bar's type adds it
  // The time columns new times snap to: lower scale unit, its step, the column width.
  int nLowUnit = 0, nLowInt = 1, nTimeColWidth = 0;
};

// A drop: what the release of a drag hands to the edit.
struct QVResGanttDrop {
  int nState = 0;                      // the drag state at the release (QV_DRAG_...)
  CQResourceLst* pPressed = NULL;      // the pressed bar and its row (NULL: none)
  CQResGanttObj* pPressedRow = NULL;
  CQResGanttObj* pTarget = NULL;       // the row dropped on (NULL: none)
  __time64_t tmStart = 0, tmEnd = 0;   // the selection's earliest start and latest end
  long long nStartShift = 0, nEndShift = 0;
  BOOL bAlwaysDialog = FALSE;          // the plan edit dialog whatever nBarMoveMes says
};

// What follows an engine edit, with what each caller needs.
struct QVEditAftermath {
  BOOL bReloadHint = FALSE;              // the other views hear hint 1003 (else no hint)
  BOOL bResultTable = FALSE;             // RESULT is marked instead of the five plan tables
  int nConfirmByte = -1;                 // the edited jobs' letters follow this byte (-1: kept)
  const CStringArray* pJobs = NULL;      // the edited jobs (for their letters)
  const CStringArray* pLots = NULL;      // lot keys for the document's changed-lot list
  const char* pChanged = NULL;           // the resources the engine reported (NULL: it wrote
                                         // them into the changed-resource buffer itself)
  const CStringArray* pReselect = NULL;  // jobs selected again after the rebuild
  BOOL bReselectOnly = FALSE;            // ... and nothing else stays selected
  // An edit of these jobs (a drop, the change dialog): their letters from the edit's confirm
  // byte, their lots, the rows the engine reported, and the jobs alone selected again.
  static QVEditAftermath OfJobs(BYTE byConfirm, const CStringArray& jobs, const CStringArray& lots,
                                const char* pChanged) {
    QVEditAftermath a;
    a.nConfirmByte = byConfirm;
    a.pJobs = a.pReselect = &jobs;
    a.pLots = &lots;
    a.pChanged = pChanged;
    a.bReselectOnly = TRUE;
    return a;
  }
  // An edit that reloads the other views (division, result change) with the lot of its job.
  static QVEditAftermath Reloading(const CStringArray& lots) {
    QVEditAftermath a;
    a.bReloadHint = TRUE;
    a.pLots = &lots;
    return a;
  }
};

// A list of pointers that keeps its room when emptied: the selection lists are emptied and
// filled again after every click and command, and on a large plan fresh room for them costs
// more than the pass that fills them.
template <class T>
class CQSelectionList : public CTypedPtrArray<CPtrArray, T> {
public:
  void Empty() { this->m_nSize = 0; }
};

class CQResGanttModel {
public:
  typedef CTypedPtrArray<CPtrArray, CQResGanttObj*> CRows;
  typedef CTypedPtrArray<CPtrArray, CQResourceLst*> CBars;

  CQResGanttModel();
  ~CQResGanttModel();
  CQResGanttModel(const CQResGanttModel&) = delete;
  CQResGanttModel& operator=(const CQResGanttModel&) = delete;

  void SetHost(IQVResGanttHost* pHost) { m_pHost = pHost; }
  IQVResGanttHost* Host() const { return m_pHost; }
  QVResGanttBuildSettings& Settings() { return m_settings; }
  const QVResGanttBuildSettings& Settings() const { return m_settings; }

  // ---- rows ------------------------------------------------------------------------------
  const CRows& Rows() const { return m_rows; }
  INT_PTR RowCount() const { return m_rows.GetSize(); }
  CQResGanttObj* Row(INT_PTR i) const { return m_rows[i]; }
  // The row of a resource code (the first such); NULL when none.
  CQResGanttObj* FindRow(LPCSTR pszCode) const;
  // Field-converter token of text-column kind n; NULL for kinds outside 1 .. 42.
  static LPCSTR KindToken(int nKind);
  // Text of text column n (1 .. 5) of a row: the row keeps type letter + text; TRUE when the
  // text matches the column's find pattern.
  BOOL GetColumnText(CQResGanttObj* pRow, int nCol, CString& strText) const;

  // ---- data build ------------------------------------------------------------------------
  // Builds the rows from the host's source: partly when codes are listed, nothing overflowed
  // and no table moved, else fully; the selection lists then follow the marks of the kept
  // bars. FALSE when the host had no source (the rows are then as the build's preparation left
  // them: none, or the kept ones of a partial build).
  BOOL Build();
  // Refreshes the kept row of a resource in place (every record pointer looked up again).
  void RefreshRow(LPCSTR pszResCode);
  // Throws every row away (and the selection and links with them).
  void DestroyRows();
  // Takes a row laid out elsewhere (a fixture's rows made by hand); the model owns it.
  void AdoptRow(CQResGanttObj* pRow) { m_rows.Add(pRow); }
  // Rows rebuilt, refreshed in place, and kept with their pointers by the last build.
  int LastRebuilt() const { return m_nLastRebuilt; }
  int LastRefreshed() const { return m_nLastRefreshed; }
  int LastKept() const { return m_nLastKept; }
  // Builds made so far (whether a refresh built at all).
  unsigned BuildCount() const { return m_nBuilds; }
  // An edit's key check brought every key index up to date: the next partial build may keep
  // the kept rows' pointers when the indexes' prints are as they were.
  void NoteKeysChecked(BOOL bChecked) { m_bKeysChecked = bChecked; }
  // Record addresses of a data set moved or went away: the next build is full.
  void NoteRecordsMoved() { m_bRecordsMoved = TRUE; }
  BOOL RecordsMoved() const { return m_bRecordsMoved; }

  // ---- changed-resource list ---------------------------------------------------------------
  void ClearChangedResources();
  // FALSE when the list is full (the next build is then a full one).
  BOOL AddChangedResource(LPCSTR pszCode);
  int GetChangedResourceCount() const;
  BOOL IsChangedResource(LPCSTR pszCode) const;
  BOOL ChangedResourcesOverflowed() const { return m_bBufferOverflow; }
  // The listed code in slot i (0 .. count - 1).
  LPCSTR ChangedResource(int i) const { return m_changedRes[i]; }
  // The list as the engine's edit exports write it: QVRESGANTT_BUFFER_SLOTS slots of
  // QVRESGANTT_CODE_LEN bytes, the first empty slot ending it.
  char* EngineChangedBuffer() { return &m_changedRes[0][0]; }
  // The list from the document's codes of the last engine run, when they are newer than what
  // this model read last (every open Gantt reads them; none consumes them). FALSE, and the list
  // cleared, when there is nothing new: the next build is full.
  BOOL TakeEngineResultCodes(const CStringList& codes, unsigned nStamp);

  // ---- lot selection ---------------------------------------------------------------------
  // Narrows the bars to the lots of the selection, or lifts the narrowing; FALSE when nothing
  // changed (no narrowing and nothing selected).
  BOOL ToggleLotSelection();
  const CMapStringToPtr& LotSelection() const { return m_mapLotSel; }
  void ClearLotSelection() { m_mapLotSel.RemoveAll(); }

  // ---- selection -------------------------------------------------------------------------
  // Bar selection states: 0 none, 1 the whole bar on its main resource ('A' 'B' 'M'),
  // 2 a fixed sub-resource occupation ('F' 'R' 'S'), 3 the 'f'/'r' occupations, 4 the 's'
  // occupations, 5 both 3 and 4.
  static int NextSelectState(int nState, char chKind);
  static int SelectStateOfKind(char chKind);
  static void ToggleBar(CQResourceLst* pBar, const QVResSegment* pSeg);
  const CQSelectionList<CQResourceLst*>& SelBars() const { return m_selBars; }
  const CQSelectionList<CQResGanttObj*>& SelRows() const { return m_selRows; }
  const CBars& SelByStart() const { return m_selByStart; }
  int SelCount() const { return m_nSelCount; }
  const QVConfirmCounts& SelCounts() const { return m_selCounts; }
  // Changes with every change of the selection lists (what a kept summary compares).
  unsigned SelectionStamp() const { return m_nSelStamp; }
  CQResourceLst* AnchorBar() const { return m_pAnchorBar; }
  CQResGanttObj* AnchorRow() const { return m_pAnchorRow; }
  void SetAnchor(CQResourceLst* pBar, CQResGanttObj* pRow) {
    m_pAnchorBar = pBar;
    m_pAnchorRow = pRow;
  }
  // The selected bars and their rows in row and bar order and their confirm counters;
  // bNormalise lets the count rewrite a stored '0' or '8'.
  void CollectSelection(BOOL bNormalise);
  void RecountSelection() { CollectSelection(TRUE); }
  // The same lists and counters without the normalisation of a stored letter (the builds and
  // the reselection by code).
  void RefreshSelectionLists() { CollectSelection(FALSE); }
  // The counters over the listed bars alone, with the normalisation of RecountSelection: the
  // same as a recount while the lists are current (M3), without visiting every bar.
  void RecountListedSelection();
  // Bars just marked (in row and bar order, none listed yet) join the current lists in their
  // places; the counters count them without the normalisation.
  void AddToSelectionLists(const std::vector<std::pair<CQResourceLst*, CQResGanttObj*>>& added);
  // Unmarks every bar; the lists are left as they were (a recount follows).
  void UnmarkAllBars();
  // Unmarks every bar and empties the lists.
  void ClearSelection();
  // Clears the bars the lists hold (they must be current, as after a build or a recount).
  void ClearListedSelection();
  void EmptySelectionLists();
  // The confirm counters of a job / a list of bars; the stored letters are not touched.
  static void CountConfirmOf(QVConfirmCounts& c, const _job* pJob);
  static QVConfirmCounts CountConfirmsOf(const CBars& bars);
  int GetAllowedMoveKind() const;
  // Toggles the bars whose laid-out rectangle meets rc by their first segment inside it; the
  // number toggled.
  int RubberBandSelect(const CRect& rc);
  // The selection in order of job start (SelByStart()).
  void OrderSelectionByStart(BOOL bDescending);
  void ClearSelByStart() { m_selByStart.RemoveAll(); }
  BOOL GetSelectionSpan(__time64_t& tmStart, __time64_t& tmEnd) const;
  // On the rows of these resources, the visible bars of jobs starting in [tmFrom, tmTo):
  // mode 1 selects, 0 deselects, another mode sets the confirm letter by it. The lists are
  // counted again; TRUE when a confirm letter changed (the JOB table is then modified).
  BOOL SelectByResourcesAndPeriod(char chMode, const CStringArray& codes, __time64_t tmFrom, __time64_t tmTo);

  // ---- the decisions of a drop (CQResGanttModelDrop.cpp) ----------------------------------
  // The engine's candidates of every selected bar (by JOBCODE "@" RESTYPE) and the resources
  // common to all of them; none at all while a bar is selected for both sub-resource kinds.
  void CollectCandidates();
  void ClearCandidates();
  const CStringArray& CandidateCodes() const { return m_candidateCodes; }
  const CMapStringToPtr& CandidateMap() const { return m_mapCandidates; }
  // The resources common to the candidate lists of the selection in start order.
  void CommonCandidates(QVResCandidates& out) const;
  // The job codes (47 bytes each), kind letters and lots of a drop of the selection in start
  // order; every lot once.
  void CollectDropJobs(QVEngineEdit& e, CStringArray& jobs, CStringArray& lots) const;
  // The engine call of a drop's edit (QVDragEdit): a move answered "no free capacity" with
  // insertion chosen is made once more as an insert; an end-time change may have the engine
  // take the job's span into its capacity. The engine's answer (-2: a bar of no known kind).
  int CallDropEngine(QVEngineEdit& e, int nEdit, char* pChanged, BOOL bReflectCapacity);
  // One engine edit of a command (counted with the drops').
  int CallEngine(const QVEngineEdit& e, char* pChanged) {
    ++m_nEngineCalls;
    return m_pHost != NULL ? m_pHost->CallEngineEdit(e, pChanged) : -1;
  }
  int EngineCalls() const { return m_nEngineCalls; }
  // The sub-resource exports report no resources: the rows on both sides of the move stand in
  // the buffer of changed resources instead.
  static void NoteSubMoveRows(char* pChanged, LPCSTR pszFrom, LPCSTR pszTo);
  // The changed-resource list from a buffer the engine reported (NULL: left as the engine
  // wrote it into EngineChangedBuffer). A buffer with every slot used may have left codes
  // out: the next build is then a full one (ChangedResourcesOverflowed).
  void TakeReportedResources(const char* pChanged);

  // ---- editing (CQResGanttModelEdit.cpp) ---------------------------------------------------
  QVResGanttEditSettings& EditSettings() { return m_edit; }
  const QVResGanttEditSettings& EditSettings() const { return m_edit; }
  // The window showing the model (NULL: none; the model then builds itself after an edit).
  void SetBoardView(IQVResGanttBoardView* pView) { m_pBoardView = pView; }
  // The candidates of the pressed bar (emptied when nothing is selected or no bar is pressed),
  // which a drop's dialog offers and the drawing highlights.
  void QueryDragCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow);
  const QVResCandidates* DragCandidates() const { return m_dragCandidates.get(); }
  // The engine edit of a drop: the preparation (the plan edit dialog, or the confirm byte
  // without it), the jobs of the selection in the engine's order, the engine call, the
  // quantity dialog after an end-time change and the aftermath. 0 done; 2 cancelled or
  // refused by the preparation; another value the engine's refusal (-1: nothing to edit).
  int EditByDrag(const QVResGanttDrop& drop);
  // Preparation of a job edit: 1 confirmed (pOut filled), 2 cancelled or refused. The times
  // follow the drag state nMode and the shifts (snapped when nSnap is 1); the dialog is skipped
  // for a drag when nBarMoveMes is 0 and nDialogOption is 0. pResText comes back as the chosen
  // resource code (nResTextOption 0, its combination into pComb) or the entry text (1).
  int PrepareJobEdit(CQResourceLst* pBar, __time64_t tmStart, __time64_t tmEnd, _job* pOut, int nConfirm,
                     CString* pResText, int* pComb, long long nStartShift, long long nEndShift, int nMode,
                     int* pOption, const QVResCandidates* pCandidates, int nSnap, int nResTextOption,
                     int nDialogOption);
  // After an engine edit: the key maps always (a refused edit may have grown a table); on
  // failure the changed-resource list is cleared and nothing is marked; on success the tables
  // are marked, the letters set, the other views told, the rows rebuilt over the reported
  // resources (none reported: every row) and the jobs selected again.
  void AfterEngineEdit(BOOL bOk, const QVEditAftermath& a);
  // Selects the main-resource bars of these jobs (the first nCount codes) that are not yet
  // selected; the number selected. The lists, current before, take the bars selected.
  int ReselectJobs(const CStringArray& codes, int nCount);
  // The time of a new entry rounded for the time columns (unit, step, column width).
  static __time64_t RoundNewEntryTime(__time64_t t, int nUnit, int nInterval, int nColWidth);
  // The answer of the last edit (0 done, 2 cancelled), set by the drops and by every command
  // that ends in an engine edit.
  int LastEditResult() const { return m_nLastEditResult; }
  void NoteEditResult(int nResult) { m_nLastEditResult = nResult; }
  // The resources the last successful edit reported.
  const CStringArray& LastReported() const { return m_lastReported; }
  // Made-to-order: resources added as candidates by a drop onto a resource without capacity.
  struct QVAddedResource {
    char szCode[QVRESGANTT_CODE_LEN];
    int nNumber;
    char szText[33];
  };

  // While an edit's aftermath has the key maps checked: the resources the edit reported (a
  // buffer of QVRESGANTT_BUFFER_SLOTS codes), to whose rows the check may keep; NULL at any
  // other time and after a refused edit (every row is checked).
  const char* EditReportedResources() const { return m_pEditReported; }

  // ---- the commands' engine edits (CQResGanttModelCmds.cpp) --------------------------------
  // Each checks what refuses it, calls the engine and ends in AfterEngineEdit (E1, E2); the
  // window reads the planner's input first and repaints afterwards.
  // Left (right) alignment of every selected job once, from the earliest (latest) start; a
  // refused job does not stop the others. TRUE when the engine accepted at least one.
  BOOL AlignSelection(BOOL bRight);
  // Division of the first selected job into these parts (fewer than two: nothing); the result
  // of an undivided job follows the first split job. TRUE when the engine accepted it.
  BOOL SplitFirstJob(const std::vector<double>& parts);
  // Undoing the division of the first selected job (bAll: the whole set, from its first split
  // job, which must exist). TRUE when the engine accepted it.
  BOOL UnsplitFirstJob(BOOL bAll);
  // Rescheduling of the selected jobs, each once; refused (with a box) without process
  // parameters. TRUE when the engine accepted it.
  BOOL RescheduleSelection();
  // The plan edit dialog's change of one bar of a row (sub-resource bars in their own mode when
  // bSubMode), then VelkUpdateJobEx2 or VelkMoveSubJob: the engine's answer, 2 when cancelled
  // or opened read-only, -1 when there is no bar or no one edit. The caller has queried the
  // bar's candidates (QueryDragCandidates, which the dialog offers) and handed over the edit
  // settings.
  int ChangeJob(CQResourceLst* pBar, CQResGanttObj* pRow, BOOL bSubMode);
  // VelkUpdateResultEx with the record the result dialog filled for the job of a main bar: the
  // engine's answer (-1: no bar). A new result row makes the next build a full one.
  int ChangeResult(const CQResourceLst* pBar, const _result& rec);
  // A double click's selection: the bar alone, in the state it had (1 when unselected), unless
  // it already is the only selected bar. TRUE when the selection changed.
  BOOL SelectBarAlone(CQResourceLst* pBar);
  // The confirm letters (no engine): of the selected jobs by the confirm and unconfirm
  // commands, by one confirm kind toggled for the whole selection from the counter before the
  // command (bExternalConfirms: the external toggle also confirms), by every kind at once; and
  // of every job (the rows given, else every job of the source's index). The JOB table is
  // marked when a letter changed; TRUE then. The caller recounts the selection and tells the
  // other views.
  BOOL ConfirmSelection(BOOL bConfirm);
  BOOL ToggleConfirmKind(int nBit, BOOL bExternalConfirms);
  BOOL ConfirmAllKinds(BOOL bConfirm);
  BOOL ConfirmAllPlans(BOOL bConfirm, const std::vector<_job*>* pRows);
  // Engine edits called by the last alignment, division, undoing or rescheduling.
  int CommandCalls() const { return m_nCommandCalls; }

  // ---- checks ----------------------------------------------------------------------------
  // Checks the invariants M1 .. M6 and M8 above; every broken one is reported (QV_CHECK and a line of
  // the host's day log naming it). TRUE when all hold.
  bool CheckInvariants() const;

  // What the bars' record pointers were found through: the prints of the key indexes at the
  // last build. A partial build right after an edit's aftermath brought the indexes up to date
  // keeps the kept rows' pointers and links when every print is as it was (the lookups would
  // find the same records); otherwise it looks every one of them up again. The lot Gantt's
  // model keeps its rows' pointers by the same rule.
  struct QVPointerPrints {
    QVKeyPrint job, jobRes, resource, process, order, lot, result;
    bool Holds(const QVPointerPrints& o) const {
      return job == o.job && jobRes == o.jobRes && resource == o.resource && process == o.process && order == o.order &&
             lot == o.lot && result == o.result;
    }
  };
  static QVPointerPrints PointerPrintsOf(const QVResGanttSource& src);

private:

  // Build steps (CQResGanttModelBuild.cpp).
  BOOL BuildRows();
  // After a partial build: the entries of the lists taken before it whose rows were kept
  // (neither rebuilt nor removed), recounted; the rebuilt rows' bars start unmarked.
  void CarrySelectionLists(const std::vector<std::pair<CQResourceLst*, CQResGanttObj*>>& before);
  void BuildRun(const QVResGanttSource& src, int nFirst, int nEnd, BOOL bPartial);
  COLORREF AssignBarColour(const QVResGanttSource& src, CQResourceLst* pBar);
  void AddCalendarLabels(const QVResGanttSource& src);
  void ApplyBuildFilters(const QVResGanttSource& src);
  BOOL IsBarFilteredOut(const CQResourceLst& bar) const;
  // Removes a row the filters dropped (its bars leave the link index).
  void RemoveBuiltRow(INT_PTR nIndex);
  void ResetKeptRow(CQResGanttObj* pRow);
  void RefreshRowPointers(const QVResGanttSource& src, CQResGanttObj* pRow);
  // One kept bar's records, each kept in place or looked up again (see M7); the order and lot
  // found for the bar before are shared with it through the cache when its job names the same
  // lot.
  struct QVLotCache;
  void RecheckBarPointers(const QVResGanttSource& src, const CQResGanttObj& row, CQResourceLst& bar,
                          QVLotCache& lot);

  // The links of the job chains (CQResGanttModelLinks.cpp): JOBCODE -> its visible bar on a
  // main-resource row, kept between builds; a partial build that keeps pointers relinks only
  // what its rebuilt or removed rows touched.
  void LinkBars();
  void LinkAllBars();
  BOOL LinkChangedBars();
  void LinkBar(CQResourceLst* pBar, CQResGanttObj* pRow);
  // The row's link targets without repeats.
  static void SettleLinkTargets(CQResGanttObj* pRow);
  // A row about to be rebuilt or removed: its bars leave the link index.
  void ForgetRowLinks(CQResGanttObj* pRow);
  static bool IsLinkRow(const CQResGanttObj* pRow);
  // A kept bar's links are what linking it again would make (see M8); reads no bar of a row
  // rebuilt by the build under way.
  bool LinksHoldInPlace(const CQResourceLst& bar) const;

  // Steps of a drop's edit: the made-to-order candidate of a drop onto a resource without
  // capacity (TRUE: its capabilities are copied before the engine is called) and the quantity
  // dialog after an end-time change.
  BOOL NoteNoCapacityResource(const CQResourceLst* pBar, const CQResGanttObj* pTarget, const CString& strTarget);
  void AskQuantityAfterSpan(CQResourceLst* pBar, CQResGanttObj* pBarRow, _job& work);
  // The build after an edit (the window's, or the model's own) and the candidates after it.
  void RebuildAfterEdit();
  void RefreshCandidates();

  // Reports one broken invariant; false.
  bool ReportBroken(LPCSTR pszWhat) const;

  IQVResGanttHost* m_pHost = NULL;
  QVResGanttBuildSettings m_settings;

  CRows m_rows;
  // Selection.
  CQSelectionList<CQResourceLst*> m_selBars;  // selected bars in row order
  CQSelectionList<CQResGanttObj*> m_selRows;  // their rows
  CBars m_selByStart;                         // the selection in start order
  int m_nSelCount = 0;                        // number of selected bars
  QVConfirmCounts m_selCounts;                // confirm counters of the selection
  unsigned m_nSelStamp = 0;
  CQResourceLst* m_pAnchorBar = NULL;  // anchor of the selection
  CQResGanttObj* m_pAnchorRow = NULL;
  CMapStringToPtr m_mapLotSel;  // lot narrowing, LOTCODE "@" LOTNUMBER

  // Changed-resource list, colour map.
  char m_changedRes[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  BOOL m_bBufferOverflow = FALSE;   // more codes were pending than slots
  BOOL m_bRecordsMoved = FALSE;     // a table moved or closed since the last build
  unsigned m_nResultStampRead = 0;  // the document's engine codes last read
  CMapStringToPtr m_mapColor;       // automatic colour key -> COLORREF
  int m_nPaletteNext = 0;

  // Candidates of the selection and the engine edits called.
  CStringArray m_candidateCodes;                                                  // common to all
  std::unordered_map<std::string, std::vector<QVResCandidate>> m_candidateLists;  // per JOB@RESTYPE
  CMapStringToPtr m_mapCandidates;  // JOB@RESTYPE -> its list in m_candidateLists
  int m_nEngineCalls = 0;
  int m_nCommandCalls = 0;  // engine edits of the last command (CommandCalls)

  // Editing.
  QVResGanttEditSettings m_edit;
  IQVResGanttBoardView* m_pBoardView = NULL;
  std::unique_ptr<QVResCandidates> m_dragCandidates;
  std::vector<QVAddedResource> m_addedResources;  // resources added as candidates by drops
  CString m_strLastEntry;                         // the resource entry text last chosen in the plan edit dialog
  int m_nLastEditResult = 0;
  CStringArray m_lastReported;
  const char* m_pEditReported = NULL;  // see EditReportedResources

  // Build state.
  int m_nLastRebuilt = 0, m_nLastRefreshed = 0, m_nLastKept = 0;
  unsigned m_nBuilds = 0;
  QVPointerPrints m_pointerPrints;
  unsigned long long m_nLookupStamp = 0;  // the source's lookup stamp at the last build
  BOOL m_bKeysChecked = FALSE;     // the key indexes were brought up to date by an edit
  BOOL m_bKeepPointers = FALSE;    // the build under way keeps the kept rows' pointers and links
  bool m_bBuiltFiltering = false;  // the last build hid bars by the lot and item filters
  BOOL m_bBuiltPartly = FALSE;     // the last build kept rows

  // Links.
  struct QVLinkEntry {
    CQResourceLst* pBar;
    CQResGanttObj* pRow;
  };
  // Keys are views of the bars' own codes (BarLinkCode): no string is made per bar. Its
  // entries come from a pool of the model's own: the full pass empties the index and files
  // every bar again, and the entries freed by the emptying are the ones it takes (a heap
  // allocation and release per bar and pass cost more than the filing).
  std::pmr::unsynchronized_pool_resource m_linkPool;
  std::pmr::unordered_map<std::string_view, QVLinkEntry> m_linkIndex{&m_linkPool};
  std::vector<std::pair<UINT_PTR, UINT_PTR>> m_linkGone;  // bar blocks of rebuilt or removed rows
  std::vector<CQResGanttObj*> m_linkNewRows;              // rows rebuilt by the build under way
  std::vector<const CQResGanttObj*> m_builtRows;          // every row the last build (re)made
  std::vector<const CQResGanttObj*> m_linkGoneRows;       // rows whose old bars left (rebuilt or removed)
  BOOL m_bLinkAll = FALSE;                                // the build needs the full pass
  // The partial build under way looked the kept rows' pointers up again: the index keeps their
  // bars (filed by their rows' own key texts), but every kept bar is linked again (its job's
  // parent and child may have changed in place).
  BOOL m_bRelinkKept = FALSE;
  // The partial build under way found a kept bar whose links may have changed (M8).
  BOOL m_bKeptLinksStale = FALSE;
};
