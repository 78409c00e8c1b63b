// CQBrowserForm.cpp - the browser form of the list views.
#include "CQBrowserForm.h"

#include <string.h>

#include <utility>
#include <vector>

#include "CData2Str.h"
#include "CQBrowseCtl.h"
#include "CQHint.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXComboBox.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "QVFormsRes.h"
#include "CQDlgRows.h"
#include "GXSortInfo.h"
#include "GXStyle.h"
#include "QVFormColumn.h"

// Runs a list view as a form: it binds a column table to the model, places the grid and two
// buttons, loads the records and writes changes back on Apply. Records go from the record array
// into the model, from there to the grid as cells are drawn, and back to the table through
// WriteBack. Row commands change the model by displayed row number, so pending edits are flushed
// first and the grid is refreshed afterwards. The sort keys and filter text live in m_sortFilter,
// the filter column in the model as well. BindList or SetupRecord must run before OnInitialUpdate,
// which sizes the grid from the bound columns.
IMPLEMENT_DYNAMIC(CQBrowserForm, CFormView0)

BEGIN_MESSAGE_MAP(CQBrowserForm, CFormView0)
  ON_COMMAND_RANGE(QVCMD_DELETE, QVCMD_DELETE, OnRecordCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_DELETE, QVCMD_DELETE, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_COPY, QVCMD_REDO, OnRecordCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_COPY, QVCMD_REDO, OnUpdateEditCommand)
  ON_COMMAND_RANGE(QVCMD_HELP, QVCMD_HELP, OnRecordCommand)
  ON_COMMAND_RANGE(QVCMD_INSERT_RECORD, QVCMD_REMOVE_RECORDS, OnRecordCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_INSERT_RECORD, QVCMD_REMOVE_RECORDS, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_SEARCH, QVCMD_SORT, OnRowCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_SEARCH, QVCMD_SORT, OnUpdateCommandState)
END_MESSAGE_MAP()

CQBrowserForm::CQBrowserForm() : CFormView0(CQFormModel::BROWSER_FORM), m_pGrid(new CQBrowseCtl("")) {
  m_model.SetTrimLeft(QVReadTrimLeft());
}

// The form owns the grid object. Its window is destroyed first, while the object that handles the
// window's messages still exists.
CQBrowserForm::~CQBrowserForm() {
  if (m_pGrid != NULL && m_pGrid->m_hWnd != NULL) m_pGrid->DestroyWindow();
  delete m_pGrid;
}

// The column table and the layout name are kept as pointers, not copied, so both must live as long
// as the form.
void CQBrowserForm::BindList(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, int nListKind,
                             int nTableIndex, int nMasterSet, int nViewId, BOOL bEditable) {
  m_pColumns = pColumns;
  m_model.SetColumns(pColumns);
  m_model.SetRecordSize(nRecordSize);
  m_model.SetLayoutName(pszLayout);
  m_model.SetEditable(bEditable);
  m_pGrid->m_pszLayout = pszLayout;
  m_nListKind = nListKind;
  m_nTableIndex = nTableIndex;
  m_nMasterSet = nMasterSet;
  m_nViewId = nViewId;
  m_nRecordSize = nRecordSize;
}

// Binds a read-only list that has no list kind or table index, both -1. MenuListKind then goes by
// the view id. The record buffer starts zeroed.
void CQBrowserForm::SetupRecord(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, UINT nViewId) {
  BindList(pColumns, nRecordSize, pszLayout, -1, -1, 1, static_cast<int>(nViewId), FALSE);
  m_record.SetSize(nRecordSize);
  if (nRecordSize > 0) memset(m_record.GetData(), 0, static_cast<size_t>(nRecordSize));
}

// Without a CVELKDoc there is no session to ask and the form counts as not writable.
BOOL CQBrowserForm::IsWritable() {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(GetDocument());
  if (pDoc == NULL) return FALSE;
  _velksession session;
  pDoc->m_master.GetSessionBlock(&session);
  return session.nWriteAccess != 0;
}

void CQBrowserForm::OnInitialUpdate() {
  m_model.SetWritable(IsWritable());
  CFormView0::OnInitialUpdate();
  ResizeParentToFit(TRUE);
  m_pGrid->SubclassDlgItem(IDC_QV_FORM_GRID, this);
  // Must come before SetUpLook, which returns at once without a model. From here on the grid takes
  // its rows and cells from the form.
  m_pGrid->SetForm(this);
  m_btnClose.SubclassDlgItem(IDC_QV_FORM_CLOSE, this);
  m_btnApply.SubclassDlgItem(IDC_QV_FORM_APPLY, this);
  m_pGrid->Initialize();
  m_pGrid->GetParam()->m_bLockReadOnly = FALSE;
  // The columns must exist before the titles are set and before SetUpLook gives them widths and
  // freezes them by number.
  m_pGrid->SetColCount(static_cast<DWORD>(m_model.ColumnCount()));
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    m_pGrid->SetValueRange(CGXRange(0, static_cast<DWORD>(c), 0, static_cast<DWORD>(c)), m_model.Column(c)->title);
  m_pGrid->SetUpLook();
  // The combo-box cells' drop-down: a sorted list with a vertical scroll bar that notifies.
  if (CGXComboBox* pCombo = dynamic_cast<CGXComboBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_COMBOBOX)))
    pCombo->m_dwListStyle = WS_VSCROLL | LBS_NOTIFY | LBS_SORT;
  CRect rc;
  GetClientRect(rc);
  LayoutControls(rc.Width(), rc.Height());
  OnDataLoaded();
  LoadData(0, 0);
  // The stored layout comes after the load, because loading hides the columns marked hidden and
  // clears m_bLayoutShown. The frozen columns are fitted last, since restored widths change how
  // many fit.
  RestoreLayout();
  m_pGrid->FitFrozenCols();
}

// When a and b are both non-zero and there are rows, the current cell is put on the first one; the
// first load passes 0, a reload -1. LoadSteps has several early exits, so undo recording and the
// read-only mark are switched here, around it. A cancelled load answers 0.
int CQBrowserForm::LoadData(int a, int b) {
  CGXLongOperation op;
  op.SetStatusText(LoadText(IDS_QV_FORM_LOADING, "ﾃﾞｰﾀ読込中..."));
  CGXLongOperation::SetTicksFirstTime(500);
  CGXLongOperation::SetTicksContinued(500);
  CGXLongOperation::SetDoneText(LoadText(IDS_QV_FORM_SHOWN, "表示完了！"));
  CGXGridParam* pParam = m_pGrid->GetParam();
  pParam->SetUndoEnabled(FALSE);
  m_pGrid->SetReadOnly(FALSE);
  int nResult = 0;
  const BOOL bLoaded = LoadSteps(op, a, b, nResult);
  // Also after a cancel the grid leaves its load state: undo recording on again, and a list
  // that takes no edits is read-only again.
  if (bLoaded) CGXLongOperation::SetDoneText(LoadText(IDS_QV_FORM_DONE, "完了！"));
  pParam->SetUndoEnabled(TRUE);
  m_pGrid->SetReadOnly(!m_model.IsWritable() || !m_model.IsEditable());
  m_pGrid->Redraw();
  m_bLoaded = TRUE;
  return bLoaded ? nResult : 0;
}

BOOL CQBrowserForm::LoadSteps(CGXLongOperation& op, int a, int b, int& nResult) {
  // The array first: a list that computes its rows makes them (and so its count) there.
  const void* pRecords = GetRecordArray();
  const int nCount = GetTableCount();
  const int nCapacity = GetTableCapacity();
  m_model.Load(pRecords, nCount > 0 ? nCount : 0, nCapacity > 0 ? nCapacity : 0);
  // A list over a table reads its records where they are at each read (see CQFormModel).
  QVRecordView view;
  // The model asks this function again at each read, and gets an empty view if the shared records
  // are no longer there. It captures the form itself, so it must not be called after the form is
  // gone. A list without shared records clears any source an earlier load had set.
  if (GetSharedRecords(view))
    m_model.SetRecordSource([this] {
      QVRecordView v;
      if (!GetSharedRecords(v)) v = QVRecordView();
      return v;
    });
  else
    m_model.SetRecordSource(nullptr);
  if (LoadCancelled(op, 40)) return FALSE;
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (m_model.Column(c)->hidden) m_pGrid->HideCols(static_cast<DWORD>(c), static_cast<DWORD>(c), TRUE, NULL, GX_INVALIDATE, gxRollback);
  // From now on only the column table's hidden marks hold, and CheckInvariants insists on them
  // until RestoreLayout shows a stored layout.
  m_bLayoutShown = FALSE;
  if (a != 0 && b != 0 && GetTableCount() > 0) nResult = m_pGrid->SetCurrentCell(1, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
  if (LoadCancelled(op, 70)) return FALSE;
  OnDataLoaded();
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Steps recorded before the load refer to the former data, so none of them may be replayed on
  // the new records.
  pParam->EmptyUndoList();
  pParam->EmptyRedoList();
  m_pGrid->SetModified(FALSE);
  // Asked once more at the end: a cancel here still makes LoadData answer 0, although the records
  // are already in the model.
  return !LoadCancelled(op, 100);
}

BOOL CQBrowserForm::LoadCancelled(CGXLongOperation& op, int nPercent) {
  CGXLongOperation::SetPercentDone(nPercent);
  BOOL bCanceled = FALSE;
  // Messages are handled only when the operation asks for it; otherwise the answer is FALSE
  // without a look for a cancel.
  if (op.NeedMessages()) op.DoMessages(bCanceled);
  return bCanceled;
}

void CQBrowserForm::LayoutControls(int cx, int cy) {
  PlaceControls(m_model, m_pGrid, m_btnClose, m_btnApply, cx, cy);
  // The share of the width that frozen columns may take depends on the new size, so they are
  // fitted after the controls are placed. Before the grid has a window there is nothing to fit.
  if (m_pGrid != NULL && m_pGrid->m_hWnd != NULL) m_pGrid->FitFrozenCols();
}

CGXGridCore* CQBrowserForm::FormGrid() const { return m_pGrid; }

// ---- check, write-back and Apply ---------------------------------------------------------------

BOOL CQBrowserForm::GrowTable(int nWanted, CString& strError) {
  return QVFormGrowTable(GetStore(), m_nMasterSet, TableKey(), nWanted, strError);
}

BOOL CQBrowserForm::WriteBack() {
  // The buffer must hold one whole record, because it is handed to the replacement below. Each
  // FALSE from this function leaves the modified mark as it was, so the changes still count as
  // unsaved.
  if (!m_model.IsEditable() || m_record.GetSize() < m_nRecordSize || m_nRecordSize <= 0) return FALSE;
  // The private copy is written back (made now when nothing was stored yet: the table is
  // emptied before it is refilled).
  if (!m_model.EnsurePrivateCopy()) return FALSE;
  CGXLongOperation op;
  op.SetStatusText(LoadText(IDS_QV_FORM_SAVING, "データ保存中..."));
  CGXLongOperation::SetTicksFirstTime(500);
  CGXLongOperation::SetTicksContinued(500);
  // The form's rows, not the table's count at load: appended rows are written, removed ones
  // stay away, and the table grows first when they do not fit (BF5).
  const int m = m_model.RowCount();
  // With room for 100 records and 103 rows, the table must grow to 103 before any record is
  // replaced. If it cannot, the user is warned and the replacement is never begun.
  if (GetTableCapacity() < m) {
    CString strError;
    if (!GrowTable(m, strError)) {
      QVShowSaveWarning(this, strError);
      return FALSE;
    }
  }
  CString strError;
  if (!QVFormReplaceRecords(*this, m_model, m_record.GetData(), TableKey(), strError)) {
    QVShowSaveWarning(this, strError);
    return FALSE;
  }
  m_pGrid->SetModified(FALSE);
  CGXLongOperation::SetDoneText(LoadText(IDS_QV_FORM_DONE, "完了！"));
  return TRUE;
}

BOOL CQBrowserForm::Apply() {
  if (!CheckAndWriteBack()) return FALSE;
  // The index is rebuilt before the edit is announced, so that whoever reacts to the message finds
  // an index that fits the new records. A failed write does neither.
  QVFormRebuildIndex(GetStore(), m_nMasterSet, m_nTableIndex);
  QVFormSendEdited(this, m_nViewId);
  return TRUE;
}

// ---- record commands ----------------------------------------------------------------------

void CQBrowserForm::OnRecordCommand(UINT nId) { RunCommand(nId); }

void CQBrowserForm::RunCommand(UINT nId) {
  // Undo, redo and help pass without the enabled test; any other command that is disabled at this
  // moment does nothing, however it was sent.
  if (nId != QVCMD_UNDO && nId != QVCMD_REDO && nId != QVCMD_HELP && !IsCommandEnabledNow(nId)) return;
  switch (nId) {
    case QVCMD_DELETE:
      m_pGrid->Clear(FALSE);  // the values only
      m_pGrid->FlushEdit();
      return;
    case QVCMD_CUT: m_pGrid->Cut(); return;
    case QVCMD_COPY: m_pGrid->Copy(); return;
    case QVCMD_PASTE: m_pGrid->Paste(); return;
    case QVCMD_UNDO:
    case QVCMD_REDO:
      // The grid's step comes back into the record being edited, which is then written.
      if (nId == QVCMD_UNDO ? m_pGrid->Undo() : m_pGrid->Redo()) m_pGrid->FlushEdit();
      m_pGrid->Redraw();
      return;
    case QVCMD_HELP: QVShowHelpTopic(m_model.IsEditable() ? "Jump_DataEdit" : "Jump_DataDisp"); return;
    default: break;
  }
  // The commands up to here work through the grid, which reports its own steps. Those below change
  // the model's rows directly and share the refresh at the end.
  BOOL bChanged = FALSE;
  DWORD nRow = 0, nCol = 0;
  const BOOL bCurrent = m_pGrid->GetCurrentCell(nRow, nCol) && nRow > 0;
  // A row number is the row shown: the model maps it through the row order of the last sort.
  m_pGrid->FlushEdit();
  switch (nId) {
    case QVCMD_INSERT_RECORD:
      // Inserting needs a current cell below the header row; without one nothing changes.
      if (bCurrent) bChanged = m_model.InsertRows(nRow, 1);
      break;
    // No current cell is needed: with 12 rows this asks for row 13, with an empty list for row 1.
    case QVCMD_APPEND_RECORD: bChanged = m_model.InsertRows(static_cast<DWORD>(m_model.RowCount()) + 1, 1); break;
    case QVCMD_REMOVE_RECORDS: {
      // Every selected range in its order; hidden rows inside a range go with it.
      const std::vector<QVRowRun> ranges = SelectedRowRanges();
      // The selection has been read into ranges already and is dropped before rows go, since its
      // row numbers would no longer name the same records.
      m_pGrid->SetSelection(NULL);
      // Each run is tried even when an earlier one removed nothing; bChanged is set if at least
      // one succeeded.
      for (const QVRowRun& run : QVRemovalRuns(ranges)) bChanged |= m_model.RemoveRows(run.first, run.second);
      break;
    }
    default: break;
  }
  if (!bChanged) return;
  // The grid recorded no command for these changes, so the modified mark, scroll bars and drawing
  // are brought up to date by hand.
  m_pGrid->SetModified(TRUE);
  m_pGrid->UpdateScrollbars(FALSE, FALSE);
  m_pGrid->Redraw();
}

void CQBrowserForm::SaveLayout() {
  // The filter column in force is the model's; it is copied because only m_sortFilter is handed to
  // the store.
  m_sortFilter.nFilterCol = m_model.FilterColumn();
  QVSaveFormLayout(this, m_pGrid, m_model, m_nViewId, m_sortFilter);
}

void CQBrowserForm::RestoreLayout() {
  m_sortFilter.nFilterCol = m_model.FilterColumn();
  BOOL bDone = FALSE;
  QVRestoreFormLayout(m_pGrid, m_nViewId, m_sortFilter, bDone);
  if (!bDone) return;
  // A layout stored when the list had other columns may name columns it no longer has.
  const int nCols = m_model.ColumnCount();
  // Key 0 means unused. In a list of 8 columns a stored key 11 becomes 0, while an unknown filter
  // column also drops its text, which would have nothing to apply to.
  for (int k = 0; k < 3; ++k)
    if (m_sortFilter.nSortKeys[k] < 0 || m_sortFilter.nSortKeys[k] > nCols) m_sortFilter.nSortKeys[k] = 0;
  if (m_sortFilter.nFilterCol < 0 || m_sortFilter.nFilterCol > nCols) {
    m_sortFilter.nFilterCol = 0;
    m_sortFilter.strFilter.Empty();
  }
  m_bLayoutShown = TRUE;
  m_model.SetFilterColumn(m_sortFilter.nFilterCol);
  // The stored keys, packed, and the filter apply at once (the sort runs the filter too).
  const QVFormSortFilter stored = m_sortFilter;
  // The keys are read from a copy because the packed result is written into the arrays they came
  // from.
  const int k = QVPackSortKeys(stored.nSortKeys, stored.nSortOrders, m_sortFilter.nSortKeys, m_sortFilter.nSortOrders);
  if (k > 0 || m_sortFilter.nFilterCol != 0) {
    CGXGridParam* pParam = m_pGrid->GetParam();
    const BOOL bUndo = pParam->IsUndoEnabled();
    // Applying the stored order is no act of the user, so it leaves no undo step.
    pParam->SetUndoEnabled(FALSE);
    Sort(k);
    pParam->SetUndoEnabled(bUndo);
  }
}

void CQBrowserForm::TakeHint(CQHint* pQ) {
  // An edit message counts only for this form's own view id. The test for 0 keeps forms without an
  // id from answering one another.
  if (pQ->kind == HINT_RELOAD || (pQ->kind == HINT_DATA_EDITED && pQ->viewId == m_nViewId && m_nViewId != 0)) {
    // Rows a filter hid are shown again before the data come back.
    if (m_model.FilterColumn() != 0 && m_model.Capacity() > 0)
      m_pGrid->HideRows(1, static_cast<DWORD>(m_model.Capacity()), FALSE, NULL, GX_INVALIDATE, gxRollback);
    // The order names records by their index in the former data, so it must go before other
    // records are loaded.
    m_model.DropRowOrder();
    LoadData(-1, -1);
  } else if (pQ->kind == HINT_QUERY_CLOSE && pQ->target == this) {
    AnswerCloseQuery(pQ);
  }
}

long CQBrowserForm::FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) {
  // Row header, unknown columns and a grid without a window all answer -1, the same as a start
  // position above the first row.
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL || nCol < 1 || nCol > m_model.ColumnCount()) return -1;
  return QVFindGridRow(m_pGrid, nStart, nDirection, nCol, pszText, m_strPattern);
}

BOOL CQBrowserForm::SearchFromTop(int nCol, LPCSTR pszText) {
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL) return FALSE;
  m_pGrid->SetCurrentCell(0, 0);
  const long r = FindRow(-1, 1, nCol, pszText);
  // Row 0 is the header, so it counts as not found just like a negative answer; the selection then
  // stays as it was.
  if (r <= 0) return FALSE;
  // The whole table is deselected first, so that the row found is the only one selected.
  m_pGrid->SelectRange(CGXRange().SetTable(), FALSE);
  m_pGrid->SelectRange(CGXRange().SetRows(static_cast<DWORD>(r)), TRUE);
  m_pGrid->SetCurrentCell(static_cast<DWORD>(r), static_cast<DWORD>(nCol));
  return TRUE;
}

BOOL CQBrowserForm::CheckInvariants() {
  // Results are joined with &= rather than &&, so a failed check does not keep the later ones from
  // running.
  BOOL bOk = m_model.CheckInvariants();
  bOk &= QVFormCheckTable(m_model.Columns(), m_model.RecordSize());  // BF3
  if (m_bLoaded && m_pGrid != NULL && m_pGrid->m_hWnd != NULL) {
    bOk &= QV_CHECK(m_pGrid->GetColCount() == static_cast<DWORD>(m_model.ColumnCount()));  // BF3
    for (int c = 1; c <= m_model.ColumnCount(); ++c)
      if (m_model.Column(c)->hidden && !m_bLayoutShown)
        bOk &= QV_CHECK(m_pGrid->IsColHidden(static_cast<DWORD>(c)) != FALSE);  // BF3
  }
  if (m_pGrid != NULL && m_pGrid->GetParam() != NULL) {
    const BOOL bEdit = m_model.IsWritable() && m_model.IsEditable();
    bOk &= QV_CHECK(m_pGrid->GetRecordCount() == static_cast<DWORD>(m_model.RowCount()));  // BF1
    bOk &= QV_CHECK(m_pGrid->IsReadOnly() == !bEdit);                                      // BF1
    // Compared only while the form itself is visible, because IsWindowVisible is FALSE for a
    // button whose parent is hidden.
    if (m_btnApply.m_hWnd != NULL && IsWindowVisible())
      bOk &= QV_CHECK((m_btnApply.IsWindowVisible() != FALSE) == (bEdit != FALSE));
  }
  return bOk;
}

// ---- search, filter and sort ----------------------------------------------------------------

void CQBrowserForm::OnRowCommand(UINT nId) {
  if (!IsCommandEnabledNow(nId)) return;
  switch (nId) {
    case QVCMD_SEARCH: OnSearch(); break;
    case QVCMD_FILTER: OnFilter(); break;
    case QVCMD_SORT: OnSort(); break;
    default: break;
  }
}

// The browser forms keep their undo recording: their "Filter" and "Sort" are recorded as the
// grid's settings allow.
void CQBrowserForm::OnSearch() { QVRunSearchDialog(this, 1); }
void CQBrowserForm::OnFilter() { QVRunFilterDialog(this, 1); }
void CQBrowserForm::OnSort() { QVRunSortDialog(this, 1); }

void CQBrowserForm::GetSortKeys(int nCols[3], int nOrders[3]) {
  for (int k = 0; k < 3; ++k) {
    nCols[k] = m_sortFilter.nSortKeys[k];
    nOrders[k] = m_sortFilter.nSortOrders[k];
  }
}

void CQBrowserForm::ApplyFilter(BOOL bKeepHidden) {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return;
  QVFilterGridRows(m_pGrid, m_model.FilterColumn(), m_sortFilter.strFilter, bKeepHidden);
}

// Sorts by the first nKeys entries of m_sortFilter, held to 0 to 3, and applies the filter again.
// With no keys the rows return to table order.
void CQBrowserForm::Sort(int nKeys) {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return;
  if (nKeys < 0) nKeys = 0;
  if (nKeys > 3) nKeys = 3;
  CGXSortInfoArray keys;
  for (int k = 0; k < nKeys; ++k) {
    // A right-aligned or centred key column (numbers) sorts as numbers, any other as text.
    const DWORD nCol = static_cast<DWORD>(m_sortFilter.nSortKeys[k]);
    CGXStyle style;
    // The alignment of the column's cell in row 1 decides the kind of comparison for the whole
    // column. An empty list, or a cell without an alignment of its own, counts as left-aligned and
    // sorts as text.
    const DWORD nAlign = m_pGrid->GetRowCount() > 0 && m_pGrid->GetStyleRowCol(1, nCol, style)
                             ? (style.GetIncludeHorizontalAlignment() ? style.GetHorizontalAlignment() : DT_LEFT)
                             : DT_LEFT;
    const int nType = nAlign == DT_RIGHT || nAlign == DT_CENTER ? gxSortDetect : gxSortText;
    keys.Add(nCol, nType, m_sortFilter.nSortOrders[k] != 0);
  }
  const BOOL bFilter = m_model.FilterColumn() != 0;
  const DWORD n = m_pGrid->GetRowCount();
  m_pGrid->BeginTrans("Sort");
  // Filtered rows are shown first and the old order is dropped, so the sort covers the whole list
  // and starts from table order, whatever sort came before. The filter follows last, because it
  // hides rows by their new numbers. The transaction joins the steps into one.
  if (bFilter && n > 0) m_pGrid->HideRows(1, n, FALSE, NULL, GX_INVALIDATE);
  m_model.DropRowOrder();
  if (nKeys > 0) {
    m_pGrid->SortRows(CGXRange().SetTable(), keys, GX_INVALIDATE);
  } else if (CGXBrowseParam* pBrowse = m_pGrid->GetBrowseParam()) {
    pBrowse->m_awRowIndex.RemoveAll();  // the rows in table order again
  }
  if (bFilter) ApplyFilter(FALSE);
  m_pGrid->CommitTrans();
  m_pGrid->Redraw();
}

void CQBrowserForm::TakeFilter(int nCol, const CString& strText, BOOL bKeep) {
  // Both places that hold the column are set before the filter runs: ApplyFilter takes the column
  // from the model and the text from m_sortFilter.
  m_sortFilter.strFilter = strText;
  m_sortFilter.nFilterCol = nCol;
  m_model.SetFilterColumn(nCol);
  FilterAsTransaction(bKeep);
}

void CQBrowserForm::TakeSort(const int nCols[3], const int nOrders[3]) {
  const int k = QVPackSortKeys(nCols, nOrders, m_sortFilter.nSortKeys, m_sortFilter.nSortOrders);
  Sort(k);
  // A sort chosen by the user marks the layout as changed, so that SaveLayout has something to
  // store. RestoreLayout calls Sort directly and does not set this mark.
  m_model.SetLayoutChanged(TRUE);
}

CString CQBrowserForm::GetJumpKey() {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return CString();
  CGXRangeList list;
  m_pGrid->CopyRangeList(list, TRUE);
  // A key exists only when the selection, with the current cell, is exactly one cell outside both
  // headers; otherwise the answer is empty.
  if (list.GetCount() != 1) return CString();
  const CGXRange& r = *list.GetHead();
  if (!r.IsCells() || r.top != r.bottom || r.left != r.right || r.top == 0 || r.left == 0) return CString();
  return m_pGrid->GetValueRowCol(r.top, r.left);
}

int CQBrowserForm::MenuListKind() const {
  // A bound list kind wins over the view id. This number only picks the menu's jumps; the editable
  // fields go by ListKind, so a form set up with kind -1 and view 32803 gets the job list's jumps
  // but no editable columns.
  if (m_nListKind >= 0) return m_nListKind;
  switch (m_nViewId) {
    case 32803:
    case 32807: return 0;
    case 32804: return 1;
    case 32806: return 2;
    case 32805: return 3;
    case 32808: return 4;
    case 33077: return 5;
    case 33083: return 6;
    case 33162: return 7;
    case 32802: return 15;
    default: return -1;
  }
}
