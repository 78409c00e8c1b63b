// CQFormModel.h - a grid form without its window: the working copy of the bound table with its
// row order, the count of pending changes that drives the Apply button, the layout and
// selection marks, and the decisions the form's window asks for (which commands are enabled,
// where the buttons go, what a close question or a commit request comes to, what a counted
// grid command does to the count). CQGridForm and CQBrowserForm each own one; a test, a
// benchmark or the fuzz target uses it alone.
//
// Working copy states: empty -> Load (the shared records are read in place) -> the first write
// of an editable form (a stored cell, an inserted or removed row, the write-back of Apply)
// makes the private copy of capacity records, and every later read and write goes to it ->
// Load again (reload: back to reading in place) or destruction. A form that is never edited
// (every read-only list, and an editable one the planner only looks at) never copies, so
// opening and scrolling cost the rows shown, whatever the table holds. The shared records
// are never written by the model.
//
// Records read in place come from the record source when one is set (asked at every read:
// a table re-sized under the form moves its array, so no pointer to it is kept across reads),
// else from the array given to Load. A record at or past the source's present count reads as
// none (its cells show nothing) until the form reloads.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   F1. 0 <= row count <= capacity; a private copy holds exactly capacity records.
//   F2. Without a private copy the rows are the shared records as loaded: no row was
//       inserted or removed and no cell stored since the load; a form that is not editable
//       never makes a private copy, and an editable one set to copy at load has one after
//       every load of some rows.
//   F3. The row order is empty or holds row count entries, a permutation of 0 .. count - 1;
//       it indexes the shared records and the private copy alike (the copy keeps their
//       places), so making the copy leaves the order as it was.
//   F4. The change count is never 0 while changes-lost is set after a counted step left it
//       at 0 (the count skips 0 once the data can no longer be undone back to the applied
//       state); changes-lost is clear whenever the count was reset.
//   F5. Apply is enabled exactly when the form is editable and the change count is not 0.
//   F6. The data check reads the rows in grid order and, inside a row, the columns in order;
//       it reports the first blank required cell or the first row whose key an earlier row
//       already had, and a check the user cancelled is a failed check (nothing may be
//       written after it).
#pragma once

#include <afx.h>

#include <functional>
#include <utility>
#include <vector>

#include "QVFormColumn.h"

// The commands of the grid forms.
enum QVFormCommand {
  QVCMD_DELETE = 32771,
  QVCMD_INSERT_RECORD = 32772,
  QVCMD_APPEND_RECORD = 32773,
  QVCMD_REMOVE_RECORDS = 32774,
  QVCMD_SEARCH = 32775,
  QVCMD_FILTER = 32776,
  QVCMD_SORT = 32777,
  QVCMD_SELECT_ALL = 33078,
  QVCMD_CHANGE_ITEM_CODE = 33195,
  QVCMD_DELETE_RESOURCE = 33204,
  QVCMD_CHANGE_RESOURCE_CODE = 33205,
  QVCMD_CHANGE_LOT_CODE = 33206,
  QVCMD_DELETE_ORDER = 33208,
  QVCMD_APPLY = 1001,
  QVCMD_CLOSE = 1002,
  QVCMD_COPY = 57634,
  QVCMD_CUT = 57635,
  QVCMD_PASTE = 57637,
  QVCMD_UNDO = 57643,
  QVCMD_REDO = 57644,
  QVCMD_HELP = 57670,
  QVCMD_PRINT = 57607,
  QVCMD_PRINT_DIRECT = 57608,
  QVCMD_PRINT_PREVIEW = 57609,
};

// Selection kinds of a grid (CQGridCtl::GetSelectionKind).
enum QVSelKind {
  QVSEL_NONE = 0, QVSEL_ROW = 1, QVSEL_ROWS = 2, QVSEL_COL = 3, QVSEL_COLS = 4, QVSEL_CELL = 5, QVSEL_OTHER = 6
};

// Grid command types as the grid's undo records them.
enum { QVGRIDCMD_NEW = 0, QVGRIDCMD_ROLLBACK = 1, QVGRIDCMD_UNDO = 2, QVGRIDCMD_REDO = 3 };

// What a command's enabling depends on besides the model.
struct QVFormCmdState {
  QVSelKind selKind = QVSEL_NONE;
  BOOL bSingleRange = FALSE;  // the selection with the current cell covers at most one block
  BOOL bCanCut = FALSE, bCanCopy = FALSE, bCanPaste = FALSE, bCanClear = FALSE;
  // The selection is several ranges of whole rows (selected one after the other): the
  // remove-records command takes them all.
  BOOL bRowRanges = FALSE;
};

// Where the form's controls go for a client size.
struct QVFormLayout {
  BOOL bButtons = FALSE;
  CRect rcGrid;
  CPoint ptClose, ptApply;
};

// What the data check found.
struct QVCheckResult {
  enum Kind { PASSED = 0, REQUIRED = 1, DUPLICATE = 2, CANCELLED = 3 };
  Kind kind = PASSED;
  DWORD nRow = 0;       // the failing grid row (from 1)
  DWORD nCol = 0;       // the blank required column (from 1); 0 for a duplicate key
  DWORD nFirstRow = 0;  // a duplicate key: the first row that had it
};
// Asked after each checked row (r of n); FALSE cancels the check.
typedef BOOL (*QVCheckProgress)(DWORD nRow, DWORD nRows, void* pContext);

// The shared records as they are now: record 0 (NULL when the table is not bound) and the count.
struct QVRecordView {
  const void* pRecords = NULL;
  int nCount = 0;
};

class CQFormModel {
public:
  enum Kind { GRID_FORM = 0, BROWSER_FORM = 1 };

  explicit CQFormModel(Kind kind = GRID_FORM);
  ~CQFormModel();
  CQFormModel(const CQFormModel&) = delete;
  CQFormModel& operator=(const CQFormModel&) = delete;

  // ---- binding (set by the form's constructor)
  void SetColumns(const _formcolumn* pTable) { m_pColumns = pTable; m_nColumns = QVFormColumnCount(pTable); }
  const _formcolumn* Columns() const { return m_pColumns; }
  int ColumnCount() const { return m_nColumns; }
  const _formcolumn* Column(int nGridCol) const;  // grid column from 1; NULL outside
  void SetRecordSize(int n) { m_nRecordSize = n; }
  int RecordSize() const { return m_nRecordSize; }
  void SetEditable(BOOL b) { m_bEditable = b; }
  BOOL IsEditable() const { return m_bEditable; }
  // The session block's write-access flag.
  void SetWritable(BOOL b) { m_bWritable = b; }
  BOOL IsWritable() const { return m_bWritable; }
  void SetLayoutName(LPCSTR psz) { m_strLayout = psz != NULL ? psz : ""; }
  const CString& LayoutName() const { return m_strLayout; }
  void SetTrimLeft(BOOL b) { m_bTrimLeft = b; }
  BOOL IsTrimLeft() const { return m_bTrimLeft; }
  // The work-pattern form reads these column titles as times of day.
  void SetShiftTimeTitles(LPCSTR pszStart, LPCSTR pszEnd);
  Kind GetKind() const { return m_kind; }
  // The plan-data and lot-data lists never delete or change their records.
  BOOL IsProtectedList() const;

  // ---- the working copy
  // Shows count records of the shared array, read in place until the first write (an
  // editable form over no shared records gets its private copy at once); the row order is
  // dropped and the change count reset.
  void Load(const void* pShared, int nCount, int nCapacity);
  // A form whose commands act on the rows it shows while the table may change under it
  // without a reload (the master forms) copies at every load instead of at its first write.
  void SetCopyAtLoad(BOOL b) { m_bCopyAtLoad = b; }
  // The source of the records read in place (see the design note); an empty function reads
  // the array given to Load.
  void SetRecordSource(std::function<QVRecordView()> fnSource) { m_fnSource = std::move(fnSource); }
  int RowCount() const { return m_nRows; }
  int Capacity() const { return m_nCapacity; }
  // The model holds its private copy (made by the first write of an editable form).
  BOOL IsPrivateCopy() const { return m_bPrivate; }
  // Makes the private copy of an editable form now (nothing when it has one); FALSE for a
  // form that is not editable.
  BOOL EnsurePrivateCopy();
  // Record 0 of the private copy, or of the shared records read in place.
  const BYTE* Records() const;
  // The record shown in grid row nRow (from 1), for reading; NULL outside the rows.
  const BYTE* RecordOfRow(DWORD nRow) const;
  // The same record for writing: makes the private copy first; NULL outside the rows or for
  // a form that is not editable.
  BYTE* WritableRecordOfRow(DWORD nRow);
  int RecordIndexOfRow(DWORD nRow) const;
  // Inserts n zeroed records shown as grid rows nRow .. nRow + n - 1 (the private copy made
  // first), growing the copy by exactly what is needed; FALSE for a form that is not editable
  // or a row past the end + 1.
  BOOL InsertRows(DWORD nRow, DWORD nCount);
  // Removes the records shown in grid rows nFirst .. nLast (the private copy made first).
  BOOL RemoveRows(DWORD nFirst, DWORD nLast);
  // Replaces the row order by a copy (entry i: record shown in grid row i + 1); an array
  // that is no permutation of the rows is refused.
  BOOL SetRowOrder(const std::vector<int>& order);
  void DropRowOrder() { m_order.clear(); }
  const std::vector<int>& RowOrder() const { return m_order; }

  // ---- cells
  BOOL FormatCell(DWORD nRow, DWORD nCol, QVCellLook& look) const;
  // Stores a cell's text into its record; FALSE for a header cell or a row outside the copy.
  BOOL StoreCell(DWORD nRow, DWORD nCol, LPCSTR pszText);
  // The text a cell shows ("" outside).
  CString CellText(DWORD nRow, DWORD nCol) const;
  // The row's key made of its key columns' key texts.
  CString RowKey(DWORD nRow) const;

  // ---- the data check and the write-back of Apply
  // Checks every row (hidden rows included) for blank required cells and duplicate keys (F6).
  QVCheckResult CheckRows(QVCheckProgress pfnProgress = NULL, void* pContext = NULL) const;
  // Trims the text fields of records 0 .. row count - 1 on the right, and on the left with
  // the TrimLeft setting, refilling each field's rest with zero bytes: a write, so the
  // private copy is made first (a form that is not editable trims nothing).
  void TrimTextFields();

  // ---- pending changes
  // A grid command of the given type and name was recorded (the layout commands do not
  // count). TRUE when the count changed.
  BOOL OnGridCommand(int nType, LPCSTR pszName);
  // TRUE: one pending change like a new command; FALSE: count and changes-lost reset.
  void SetModified(BOOL bModified);
  int ChangeCount() const { return m_nChanges; }
  BOOL ChangesLost() const { return m_bChangesLost; }
  BOOL IsModified() const { return m_nChanges != 0; }
  BOOL IsApplyEnabled() const { return m_bEditable && m_nChanges != 0; }
  static BOOL IsLayoutCommand(Kind kind, LPCSTR pszName);

  // ---- layout and selection marks
  void SetLayoutChanged(BOOL b) { m_bLayoutChanged = b; }
  BOOL IsLayoutChanged() const { return m_bLayoutChanged; }
  // A column width drag, or a row height drag (only the header row counts).
  void OnColWidthDragged() { m_bLayoutChanged = TRUE; }
  void OnRowHeightDragged(DWORD nRow) { if (nRow == 0) m_bLayoutChanged = TRUE; }
  void SetAllSelected(BOOL b) { m_bAllSelected = b; }
  BOOL IsAllSelected() const { return m_bAllSelected; }
  void SetFilterColumn(int n) { m_nFilterCol = n; }
  int FilterColumn() const { return m_nFilterCol; }

  // ---- decisions of the window
  BOOL IsCommandEnabled(UINT nId, const QVFormCmdState& st) const;
  BOOL ShowsButtons() const { return m_bEditable && m_bWritable; }
  // Control places for a client size and the Close button's size.
  QVFormLayout Layout(int cx, int cy, CSize sizeButton) const;

  BOOL CheckInvariants() const;

private:
  Kind m_kind;
  const _formcolumn* m_pColumns = NULL;
  int m_nColumns = 0;
  int m_nRecordSize = 0;
  BOOL m_bEditable = TRUE;
  BOOL m_bWritable = TRUE;
  BOOL m_bTrimLeft = TRUE;
  CString m_strLayout;
  CString m_strShiftStart, m_strShiftEnd;

  std::vector<BYTE> m_buffer;  // private copy: capacity records
  BOOL m_bPrivate = FALSE;
  BOOL m_bCopyAtLoad = FALSE;
  const BYTE* m_pShared = NULL;  // the array given to Load (read when no source is set)
  std::function<QVRecordView()> m_fnSource;
  int m_nRows = 0;
  int m_nCapacity = 0;
  std::vector<int> m_order;

  int m_nChanges = 0;
  BOOL m_bChangesLost = FALSE;
  BOOL m_bLayoutChanged = FALSE;
  BOOL m_bAllSelected = FALSE;
  int m_nFilterCol = 0;

  BOOL IsShiftTimeColumn(const _formcolumn& col) const;
  // The shared records read in place (see the design note).
  QVRecordView SharedView() const;
};

// The grid removals of the remove-records command for the selected row ranges (numbered as
// before the command, in selection order): with a hidden-row test (an active filter) each
// range splits into its runs of shown rows; every run is lowered by the rows earlier runs
// removed above it, and a row an earlier (overlapping) range already removed is not removed
// twice. Each pair is (first, last) as the grid must remove it at that moment.
typedef std::pair<DWORD, DWORD> QVRowRun;
std::vector<QVRowRun> QVRemovalRuns(const std::vector<QVRowRun>& ranges,
                                    const std::function<bool(DWORD)>& isHidden = nullptr);

// What a close question (hint 1002) of a modified form comes to: the reply to the hint (1 may
// close, 0 stays) and whether to apply, from the box's answer.
struct QVCloseDecision {
  int nAnswer = 1;
  BOOL bApply = FALSE;
};
QVCloseDecision QVDecideClose(BOOL bModified, int nBoxAnswer);
// What a commit request (hint 1005) comes to: the hint's answer word in and out, whether to
// apply, and whether the question (dialog 164) is to be asked; nDialogResult is the dialog's
// result (0 yes to all, 1 yes, 2 no, 3 no to all) when it was asked.
struct QVCommitDecision {
  int nAnswer = 0;
  BOOL bAsk = FALSE;
  BOOL bApply = FALSE;
};
QVCommitDecision QVDecideCommit(BOOL bModified, int nAnswer, int nDialogResult);
