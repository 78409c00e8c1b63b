// CQLotGanttModel.h - the lot Gantt's board without a window: the rows (one per production
// lot), their job bars and pieces built from the manufacturing intervals of the RESOURCEPLAN
// time lines (fully, or only for the lots an edit changed), the bar colours, the stacking of
// overlapping jobs, the text columns with their filters, the selection with its lists and
// confirm counters, the confirm commands, and the decisions of an edit (what a drop or a mark
// drag hands to the engine or writes, what is marked and refreshed afterwards). A window
// (CQLotGanttV) draws the model and routes input to it; a test or a benchmark uses the model
// alone. What the board needs of the program comes through IQVLotGanttHost, which extends the
// resource Gantt's host (the same data source, day log, engine edits and modified words).
//
// Drag modes (DragMode()): 0 none; 1 bars (a press on a bar while no selected job is confirmed
// outside the views or has the time bit); 5 a lot mark (a press on a hovered mark with no Ctrl).
// A press sets the mode (writable plan only), a release ends it: it is an edit only when the
// pointer moved at least 2 pixels and at least 160 ms passed since the press.
//
// Refresh protocol of an edit (EditAftermath): the key indexes are rebuilt whatever the
// engine answered (the host then says whether every index was checked: a partial build keeps
// the kept rows' record pointers only when it was and no index print changed, or when the
// source's lookup stamp is the last build's); only a successful edit marks the tables, rewrites the confirm letters,
// hands the changed lots to the document's list, refreshes (a partial build of exactly those
// lots), empties the list, hands the engine's changed resources to the other views with the
// notification, and selects the edited jobs again by code. The changed-resource buffer is
// empty after every edit.
//
// Piece index: every build notes, per row, where in RESOURCEPLAN it found each piece (the
// start and end entries, the time line and where that line's block began), and keeps every
// line's noted pieces in one array of its own, in their order in the line's block, with the
// line's length. A partial build rebuilds
// the listed lots and every lot whose pieces on a compared line are not what the index noted
// there: each compared line's block is matched against its noted pieces from the front and
// from the back (a piece matches when its start and end entries stand at the same place from
// that end of the block, with the same job and times, and no other end of its job between);
// the lots of the pieces left between the two matched runs, old and new, are rebuilt (an edit
// that pushes other lots' jobs along a line rebuilds those lots too). A compared line costs one
// pass over its block and its array: the matched pieces take their new places as they are met,
// and the line its new length. Told the time lines an
// edit changed (NoteChangedLines; an engine edit's changed-resource buffer), it compares those
// lines alone and takes the rebuilt lots' other pieces from the index, where a line not
// listed is as it was, its block perhaps moved (the lines must then lie in code order, one
// block each, as the engine writes them); not told, or when a noted piece is not where the
// index says, it compares every line. A plan whose lines do not lie one block each is built
// fully. Either way the rows, bars and pieces are those of a full build. The selection of a
// partial build is carried from the lists before it (the kept rows' selected bars; L4 holds
// between operations), not recounted.
//
// Invariants (CheckInvariants checks them; each names its number in the day log):
//   L1. Rows() holds distinct rows, none null, with distinct keys.
//   L2. Every row's job map holds exactly its bar list; every bar has a job whose code it
//       keeps, at least one piece, and the start of its first and the end of its last piece.
//   L3. Every bar belongs to the row of its job's lot (the job's LOTCODE and LOTNUMBER make
//       the row's key).
//   L4. After every public operation the selection lists are current: SelBars() and
//       SelRows() are equally long (one row entry per selected bar, in row walk order; the
//       bar list is sorted by SortSelection), every listed bar's row is listed, every listed
//       bar is selected, no other bar is, and the selected counter equals the list's length.
//   L5. Every row's stack height is at least offset + LOTGANTTHEIGHT of each of its bars.
//   L6. Between operations no lot is pending in the changed-lot list and the engine's
//       changed-resource buffer is empty; the drag mode is 0, 1 or 5.
//   L7. The key map holds exactly the rows, each under its key, and every row knows its place
//       in the row list; every row's chain in the
//       piece index names each of its pieces once, in the bar's piece order, on a known line,
//       with the piece's bar and row, and the index counts its entries no longer chained;
//       every live entry is in its line's array once (entries of deleted rows may wait there
//       until the line is next compared), and while the lines lie one block each, a line's
//       live entries stand in the array in their order in its block, at distinct places.
#pragma once

#include <afxtempl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CQLotGanttObj.h"
#include "CQResGanttModel.h"
#include "QVJobConfirm.h"

class CData2Str;

// The formats and titles of the five text columns, as one build makes them.
struct QVLotColumnFormats {
  CString strFormat[5], strTitle[5];
};

// A plan edit the model asks the planner about (the plan edit dialog) and the answer.
struct QVLotPlanEdit {
  // In.
  CQResourceBarList* pBar = NULL;
  CQLotGanttObj* pRow = NULL;
  __time64_t tmStart = 0, tmEnd = 0;  // new start and end (shifted and snapped)
  int nKind = 0;                      // 0 change, 1 move (the end locked)
  int nLock = 0;                      // lock option
  CString strResource;                // target resource ("" the bar's)
  int nDirection = 0;                 // 0 none given, 1 forward, 2 backward
  BOOL bCandidatesGiven = FALSE;      // an (empty) candidate list is given
  const QVResCandidates* pCandidates = NULL;  // the resources offered (set by the preparation)
  int nSubJobMode = 0;
  BOOL bResourceChangeable = TRUE;
  BOOL bReadOnly = FALSE;
  // Out (on OK).
  _job work = {};          // the work record: JOBSTART, JOBEND, QTY, FIXEDFLAG[0] = confirm byte
  CString strResourceOut;  // chosen resource code
  int nComb = 0;           // combination number
  int nDirectionOut = 0;   // 1 forward, 2 backward
  CString strExtend;       // EXTEND of the dialog
};

// The order/lot dialog of a mark drop: what it changed.
struct QVLotMarkEdit {
  CQLotGanttObj* pRow = NULL;
  int nMark = 0;  // 1 due date, 2 earliest start
  __time64_t tm = 0;
  BOOL bLotChanged = FALSE, bOrderChanged = FALSE;
};

// What the lot Gantt asks of the program beyond the resource Gantt's host.
class IQVLotGanttHost : public virtual IQVResGanttHost {
public:
  // The plan edit dialog; IDOK or IDCANCEL.
  virtual INT_PTR RunPlanEdit(QVLotPlanEdit& edit) = 0;
  // The resources the engine would plan a job on (its enable-resource query), for the plan
  // edit dialog; FALSE (and an empty list) when the engine is not reachable.
  virtual BOOL QueryJobCandidates(const _job& job, QVResCandidates& out) = 0;
  // The order/lot dialog preset with a mark's new time; IDOK or IDCANCEL.
  virtual INT_PTR RunMarkEdit(QVLotMarkEdit& edit) = 0;
  // The result dialog on a bar: fills the record (status text in rec.STATUS as the dialog's
  // status index: 0 "未", 1 "処理中", 2 other); IDOK or IDCANCEL.
  virtual INT_PTR RunResultEdit(const CQResourceBarList& bar, _result& rec, int& nStatus) = 0;
  // The document's changed-lot list.
  virtual void AddChangedLots(const CStringArray& keys) = 0;
  virtual void ClearChangedLots() = 0;
  // Rebuilds the view from the document's changed-lot list (DataGetAndGridMake 0, 0).
  virtual void RefreshView() = 0;
  // Tells the other views: the engine's changed resources (a buffer of QVRESGANTT_BUFFER_SLOTS
  // codes; may be NULL) join the document's
  // engine-code list for the notification, which carries no hint (0) or CQHint kind 1003.
  virtual void NotifyViews(const char* pChangedRes, int nHintKind) = 0;
  // The application's day log of plans (not the debug log).
  virtual void WriteDayLog(LPCSTR pszText) { WritePlanLog(pszText); }

  // The resource Gantt's own edit path (a made-to-order drop, its quantity question, its plan
  // edit dialog and its publishing of an edit) is not the lot Gantt's: the lot model never
  // calls these. Should it ever, the call refuses and the invariant check says so.
  int CopyAbilities(LPCSTR, LPCSTR, LPCSTR) override { return NotTheLotGantts(), 0; }
  void PublishEdit(const CStringArray*, BOOL) override { NotTheLotGantts(); }
  INT_PTR RunPlanEditDialog(CQPlanEditDlg&, int, char*, double, LPCSTR, CString*, BOOL) override {
    return NotTheLotGantts(), IDCANCEL;
  }
  BOOL AskJobQuantity(const _job&, LPCSTR, double, double&, BOOL&) override { return NotTheLotGantts(), FALSE; }

private:
  static void NotTheLotGantts() { QV_CHECK(!"a resource Gantt edit call reached the lot Gantt's host"); }
};

// The settings a build and an edit read (the view binds them to the parameter store).
struct QVLotGanttSettings {
  __time64_t tmDispStart = 0;                         // shown-period start (stacking is relative to it)
  int nBarColorSel = 0;                               // GT_LOTBARCOLORSEL
  int nClmnSel[5] = {1, 12, 7, 5, 6};                 // GT_LOTCLMNMSEL1-5
  CString strClmFmt[5];                               // GT_LOTCLMFMTSTR1-5
  CString strClmFind[5];                              // GT_LOTCLMNMFINDCD1-5
  CString strBarFmt = "%LCD %FCD";                    // GT_LOTBARSTRFMT
  CString strTipFmt = "%JCD %JST %JET";               // GT_LOTTBARSTRFMT
  BOOL bNoStack = FALSE;                              // command 32883's option
  int nBarMoveMes = 1;                                // GT_LOTBARMOVEMESENB
  int nBarConfirm = 1;                                // GT_LOTBARCNFRMENB
  int nMarkDispDlg = 1;                               // GT_LOTMARKDISPDLG
  int nMarkDrag = 1;                                  // GT_LOTMARKDRAG
  int nExtConfirm = 0;                                // GT_LOTEXTCONFIRMOPEENB
  int nOrderMadeMode = 0;                             // KP_ORDERMADEMODE
  int nLowUnit = 4, nLowInt = 1, nTimeColWidth = 60;  // lower time scale and column width
};

// The commands whose enabling the model decides.
struct QVLotCmdState {
  BOOL bEnabled = FALSE;
  int nCheck = 0;  // 1 checked
};

enum { QVLOT_DRAG_NONE = 0, QVLOT_DRAG_BARS = 1, QVLOT_DRAG_MARK = 5 };
enum { QVLOT_MARK_NONE = 0, QVLOT_MARK_DUE = 1, QVLOT_MARK_EST = 2 };
enum { QVLOT_HINT_NONE = 0, QVLOT_HINT_EDITED = 1003 };

class CQLotGanttModel {
public:
  typedef CTypedPtrArray<CPtrArray, CQLotGanttObj*> CRows;

  CQLotGanttModel();
  ~CQLotGanttModel();
  CQLotGanttModel(const CQLotGanttModel&) = delete;
  CQLotGanttModel& operator=(const CQLotGanttModel&) = delete;

  void SetHost(IQVLotGanttHost* pHost) { m_pHost = pHost; }
  IQVLotGanttHost* Host() const { return m_pHost; }
  QVLotGanttSettings& Settings() { return m_set; }
  const QVLotGanttSettings& Settings() const { return m_set; }

  // ---- rows ------------------------------------------------------------------------------
  const CRows& Rows() const { return m_rows; }
  INT_PTR RowCount() const { return m_rows.GetSize(); }
  CQLotGanttObj* Row(INT_PTR i) const { return m_rows[i]; }
  CQLotGanttObj* FindRow(LPCSTR pszKey) const;
  int RowIndex(const CQLotGanttObj* pRow) const;
  // The row holding a bar; NULL when none.
  CQLotGanttObj* RowOfBar(const CQResourceBarList* pBar) const;
  // Token and title of text-column kind n (0 .. 39); the title is the string 5100 + n.
  static LPCSTR ColumnToken(int n);
  // The format and title of text column c (0 .. 4) by its kind.
  void ColumnFormat(int c, CString& strFormat, CString& strTitle) const;

  // ---- data build ------------------------------------------------------------------------
  // Builds from the host's source: only the listed lots ("LOTCODE$LOTNUMBER") when the list
  // is not empty, else fully. FALSE when the host had no source.
  BOOL Build(const CStringArray* pChangedLots = NULL);
  // The stack offsets of every row's bars (bOnlyNewRows: of the rows the build under way made).
  void StackBars(BOOL bOnlyNewRows = FALSE);
  void DestroyRows();
  // Rows and bars rebuilt by the last build; full or partial.
  int LastRowsBuilt() const { return m_nLastRowsBuilt; }
  // Kept rows whose record pointers the last partial build looked up again (0 when it kept
  // them: the key indexes were checked after an edit and every print held, or the source's
  // lookup stamp was the last build's).
  int LastRowsRefreshed() const { return m_nLastRowsRefreshed; }
  // The host's word after an edit: every key index was brought up to date (holds for the next
  // build only).
  void NoteKeysChecked(BOOL bChecked) { m_bKeysChecked = bChecked; }
  BOOL LastBuildPartial() const { return m_bLastPartial; }
  // The time lines changed since the last build, for the next build only: slots of
  // QVRESGANTT_CODE_LEN bytes up to an empty one or nSlots (an engine edit's changed-resource
  // buffer); NULL: not known.
  void NoteChangedLines(const char* pCodes, int nSlots = QVRESGANTT_BUFFER_SLOTS);
  // Whether the last partial build compared only the noted lines and took the rebuilt lots'
  // other pieces from the piece index (FALSE: it compared every line).
  BOOL LastBuildIndexed() const { return m_bLastIndexed; }
  // The automatic colour of a key (a new key takes the next palette entry).
  COLORREF AutoColour(LPCSTR pszKey);
  static const COLORREF* Palette(int* pCount);

  // ---- selection -------------------------------------------------------------------------
  const CTypedPtrArray<CPtrArray, CQResourceBarList*>& SelBars() const { return m_selBars; }
  const CTypedPtrArray<CPtrArray, CQLotGanttObj*>& SelRows() const { return m_selRows; }
  const QVConfirmCounts& Counts() const { return m_counts; }
  int SelCount() const { return m_counts.nSelected; }
  void RecountSelection();
  void SortSelection(BOOL bByStartDescending);
  void DeselectAll();
  // The hovered bar of a row at a client point (bars from last to first; drawn bars only).
  CQResourceBarList* HitBar(CQLotGanttObj* pRow, CPoint pt) const;
  // The mark of a row under a point (QVLOT_MARK_*; only with GT_LOTMARKDRAG 1).
  int HitMark(const CQLotGanttObj* pRow, CPoint pt) const;
  // A left press in the time area: selection step 2 and 3 (without the rubber band). TRUE
  // when a rubber band should be tracked (no bar and no mark under the pointer).
  BOOL PressSelect(CQResourceBarList* pHover, int nHoverMark, BOOL bCtrl);
  // Selects the drawn bars of shown rows whose widened rectangle and a widened piece meet
  // the band; the number selected.
  int RubberBandSelect(const CRect& rcBand);
  // Makes one bar the only selection.
  void SelectOnly(CQResourceBarList* pBar);
  // UM_FINDJOB: clears, then selects the first bar of the job; NULL when none.
  CQResourceBarList* SelectJob(LPCSTR pszJob, CQLotGanttObj** ppRow);
  // Locate by lot code: the first row of the lot and its earliest-starting bar.
  CQResourceBarList* LocateLot(LPCSTR pszLotCode, CQLotGanttObj** ppRow);
  // The lot search: rows in the given order (grid order), the first bar of a final job (no
  // child job) whose LOTCODE matches; NULL when none.
  CQResourceBarList* FindLotBar(LPCSTR pszPattern, const std::vector<CQLotGanttObj*>& rowsInGridOrder) const;
  // Selects every bar of the lots of the selected bars.
  void SelectLotsOfSelection();
  void SelectJobsByCode(const CStringArray& codes);
  // The arrow keys over the shown rows in grid order (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN; with
  // Shift the index range grows or shrinks); the bar reached (to scroll to), NULL when the
  // selection did not move to a new bar.
  CQResourceBarList* NavigateKey(UINT nKey, BOOL bShift, const std::vector<CQLotGanttObj*>& rows);
  // Overlapping drawn bars of the selected bar's row (itself included) in JOBSTART order.
  void OverlappingBars(const CQResourceBarList* pBar, std::vector<CQResourceBarList*>& out) const;
  BOOL BarOverlapsAnother(const CQResourceBarList* pBar) const;

  // ---- confirm commands ----------------------------------------------------------------
  // 32820 / 32821; TRUE when a letter changed.
  BOOL ConfirmSelection(BOOL bConfirm);
  // 32912 / 32913.
  BOOL ConfirmAllKinds(BOOL bConfirm);
  // 32909 time, 32910 resource, 32911 quantity, 33146 external (nBit QV_CONFIRM_*).
  BOOL ToggleConfirmKind(int nBit);
  // 32861 / 32862 (after the planner said yes).
  BOOL ConfirmAllPlans(BOOL bConfirm);
  // The plan select dialog's action on the bars of these resources whose jobs start in
  // [from, to): mode 1 select, 0 deselect, another mode the confirm letter.
  void SetJobConfirmState(char chMode, const CStringArray& codes, __time64_t tmFrom, __time64_t tmTo);
  // Command states of the lot Gantt's commands (those the model decides).
  QVLotCmdState CommandState(UINT nId) const;

  // ---- edits -----------------------------------------------------------------------------
  // Snaps a time to the lower time-scale unit; the seconds added.
  static long long RoundToScale(__time64_t& tm, int nLowUnit, int nLowInt, int nColWidth);
  long long RoundToScale(__time64_t& tm) const {
    return RoundToScale(tm, m_set.nLowUnit, m_set.nLowInt, m_set.nTimeColWidth);
  }
  // A bar drag may start: a bar is pressed and no selected job is external or time-confirmed.
  BOOL CanDragSelection() const;
  // The press decides the drag mode (writable plan only); QVLOT_DRAG_*.
  int BeginDrag(CQResourceBarList* pPressed, int nHoverMark, CQLotGanttObj* pMarkRow, BOOL bCtrl, BOOL bRight);
  int DragMode() const { return m_nDragMode; }
  CQLotGanttObj* MarkRow() const { return m_pMarkRow; }
  int MarkKind() const { return m_nMark; }
  void CancelDrag();
  // A release counts when it moved at least 2 pixels and came at least 160 ms after the press.
  static BOOL IsDropEdit(int nPressX, int nReleaseX, DWORD nPressTick, DWORD nReleaseTick);
  // The bar drop / the move command: the engine edit of the selection; the engine's answer
  // (2 when the planner cancelled, -1 without selection).
  int MoveSelectedJobs(__time64_t tmNewStart, __time64_t tmNewEnd);
  // The move command 32889: the selection's span with the dialog forced on.
  int MoveWithDialog();
  // The change command 32888.
  int ChangeJob();
  // The mark drop: the lot's due date (mark 1) or earliest start (mark 2) becomes tm.
  BOOL ChangeMark(CQLotGanttObj* pRow, int nMark, __time64_t tm);
  // The result change 32842.
  int ChangeResult();
  // Split 32880 (the part quantities, at least two), unsplit 32881 / 32882 (bAll), and the
  // reschedule 33189; the engine's answer (2 cancelled, -1 not done).
  int SplitJob(const std::vector<double>& parts);
  int UnsplitJob(BOOL bAll);
  int ReSchedule();
  // The preparation of a job edit (the dialog when asked for, offering the given candidate
  // list or else the resources the engine names for the job); 1 go on, 2 cancelled.
  int PrepareJobEdit(QVLotPlanEdit& edit, long long nStartShift, long long nEndShift, BOOL bSnap);
  // The changed-resource buffer of the engine's edit exports: QVRESGANTT_BUFFER_SLOTS codes
  // up to an empty slot; every slot used means codes may have been left out (any resource
  // may have changed).
  char* EngineBuffer() { return &m_changed[0][0]; }
  // The buffer as the other views are told it: NULL when full.
  const char* ReportedResources() const;
  int EngineCalls() const { return m_nEngineCalls; }

  // ---- checks ----------------------------------------------------------------------------
  bool CheckInvariants() const;

private:
  // A piece start to build from: its entries (nEnd -1: searched), its line and block start.
  struct QVLotPieceFrom {
    int nStart, nEnd, nLine, nLineStart;
  };
  // One noted piece: the bar and piece it made, its start and end entries, its time line
  // (an index into m_lineCodes), where that line's block began, the row's next entry.
  struct QVLotPieceAt {
    CQResourceBarList* pBar;  // NULL: a dead entry
    CQResourceBarPair* pPiece;
    CQLotGanttObj* pRow;
    int nStart, nEnd, nLine, nLineStart, nNext;
    unsigned nCompared;   // the comparison (m_nCompare) that last met it on its line
    bool bBetween;        // that comparison left it between the matched runs (else it took its place)
    // The piece's times and job code, kept here so that a comparison reads the index alone.
    __time64_t tStart, tEnd;
    char szJob[sizeof(_resourceplan::JOBCODE)];
  };
  // What the comparisons of one partial build found: the rows and lot keys to rebuild and the
  // piece starts between the matched runs.
  struct QVLotLineDiff {
    std::vector<CQLotGanttObj*> rows;
    std::vector<std::string> keys;
    std::vector<QVLotPieceFrom> from;
  };
  struct QVLotLineCode {
    char sz[QVRESGANTT_CODE_LEN + 1];  // terminated
  };
  BOOL BuildRows(const QVResGanttSource& src, const CStringArray* pChanged);
  // Makes the piece of a start entry when its job's lot is to be built (pChanged NULL: every
  // lot); notes it in the index.
  void BuildPiece(const QVResGanttSource& src, const QVLotPieceFrom& at,
                  const std::unordered_set<std::string_view>* pChanged);
  // The rows to rebuild (the listed ones and those the compared lines name) and every piece
  // start to build them from, in plan order: the noted lines compared (bAllLines false; the
  // rows' pieces on other lines from the index), or every line. FALSE when a noted piece is
  // not where the index says, or (every line) a line lies in two blocks.
  bool CollectChangedPieces(const QVResGanttSource& src, const CStringArray& listed, bool bAllLines,
                            std::vector<CQLotGanttObj*>& doomed, QVLotLineDiff& diff, std::vector<QVLotPieceFrom>& out);
  // Matches a line's block [nBlock, nBlock + nLen) against its noted pieces (see the header).
  void CompareLine(const QVResGanttSource& src, int nLine, int nBlock, int nLen, QVLotLineDiff& diff);
  bool PieceHolds(const QVResGanttSource& src, const QVLotPieceAt& a, int nShift) const;
  // Whether a noted entry of a compared line still stands with its start at nAt of the block
  // [nBlock, nBlockEnd) (PieceHolds there, and no other end of its job between its start and
  // end: a full build would end the piece there); when it does, the entry takes that place.
  bool MatchPiece(const _resourceplan* plan, QVLotPieceAt& a, int nAt, int nBlock, int nBlockEnd);
  // Puts an entry in its line's array (at the end: the caller keeps the array's order).
  void LinkLine(int nAt);
  // After a partial build: the lines that took new entries drop their dead ones and merge the
  // new ones into their block order.
  void SettleGrownLines();
  // The piece index and its lines emptied (room kept for nReserve entries).
  void ForgetIndex(int nReserve);
  // The index of a line's code (a field of QVRESGANTT_CODE_LEN bytes), added when new.
  int InternLine(const char* pszCode);
  void ForgetPieces(CQLotGanttObj* pRow, const CQResourceBarList* pBar);
  void CompactPieces();
  // Appends a row's selected bars to the selection lists and counters (the recount's step).
  void ListSelectedBarsOf(CQLotGanttObj* pRow);
  void CarrySelection(const std::vector<const CQLotGanttObj*>& selRowsBefore,
                      const std::vector<const CQLotGanttObj*>& doomed);
  void RefreshKeptRow(const QVResGanttSource& src, CQLotGanttObj* pRow);
  void StackRow(CQLotGanttObj* pRow);
  void MakeRowTexts(const QVResGanttSource& src, const QVLotColumnFormats& formats, CData2Str& conv,
                    CQLotGanttObj* pRow);
  COLORREF BarColour(const QVResGanttSource& src, const CQResourceBarList* pBar, const _order* pOrder);
  void MakeTexts(const QVResGanttSource& src, BOOL bOnlyNewRows);
  BOOL CallEngine(const QVEngineEdit& e);
  void SplitAftermath(int nResult, const CString& strLot);
  void EditAftermath(int nResult, BYTE byConfirm, const CStringArray& jobs, const CStringArray& lots, int nHint);
  bool ReportBroken(LPCSTR pszWhat) const;

  IQVLotGanttHost* m_pHost = NULL;
  QVLotGanttSettings m_set;
  CRows m_rows;
  CMapStringToPtr m_mapColor;  // automatic key -> colour (stored in the pointer)
  int m_nPaletteNext = 0;
  CQSelectionList<CQResourceBarList*> m_selBars;
  CQSelectionList<CQLotGanttObj*> m_selRows;
  QVConfirmCounts m_counts;
  int m_nDragMode = 0;
  CQLotGanttObj* m_pMarkRow = NULL;
  int m_nMark = 0;
  char m_changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN];
  std::unique_ptr<QVResCandidates> m_pCandidates;  // the candidate buffers of a preparation
  int m_nEngineCalls = 0;
  int m_nLastRowsBuilt = 0;
  int m_nLastRowsRefreshed = 0;
  BOOL m_bKeysChecked = FALSE;
  CQResGanttModel::QVPointerPrints m_pointerPrints;  // of the key indexes at the last build
  unsigned long long m_nLookupStamp = 0;             // the source's lookup stamp at the last build
  BOOL m_bLastPartial = FALSE;
  CQMapKeyM* m_pMasterKeys = NULL;
  std::unordered_set<const CQLotGanttObj*> m_newRows;  // rows made by the partial build under way
  CMapStringToPtr m_rowByKey;                          // key -> row, every row
  std::vector<QVLotPieceAt> m_pieceAt;                 // the piece index
  int m_nDeadPieces = 0;                               // its entries of deleted rows
  std::vector<QVLotLineCode> m_lineCodes;              // the time lines the index names
  CMapStringToPtr m_lineIds;                           // line code -> its index + 1
  std::vector<std::vector<int>> m_lineAt;              // per line: its entries in block order
  std::vector<int> m_lineLen;                          // per line: its block's entries when last walked
  std::vector<std::pair<int, size_t>> m_linesGrown;    // lines a partial build added entries to, and
                                                       // their array's length before
  unsigned m_nCompare = 0;                             // comparisons made
  bool m_bLinesInOrder = false;                        // the last walk saw the lines in code order
  bool m_bLinesNoted = false;                          // NoteChangedLines for the next build
  std::vector<QVLotLineCode> m_notedLines;
  std::vector<const CQLotGanttObj*> m_doomedRows;      // rows the build under way deleted
  BOOL m_bLastIndexed = FALSE;
};
