// CQGridForm.cpp - the editable grid form: construction, initial update, cells, rows and the
// update hints.
#include "CQGridForm.h"

#include <string.h>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQSaveDataChk.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXStyle.h"
#include "QVFormLayoutStore.h"
#include "QVFormsRes.h"

// Loads a table's records into a working copy, lets the grid show and edit that copy, and replaces
// the table's records only when the edits are applied. The model holds the rows, and the grid
// control asks this form for each data cell and hands edits back through it, so cell and row calls
// pass straight on to the model. BindTable has to run before OnInitialUpdate, because loading,
// layout lookup and write-back use the columns, record size, buffer and layout name it sets.
// Afterwards the document's hints trigger reloads, list rebuilds, close questions and commit
// requests.
IMPLEMENT_DYNAMIC(CQGridForm, CFormView0)

CQGridForm::CQGridForm() : CFormView0(CQFormModel::GRID_FORM), m_pGrid(new CQGridCtl("")) {
  m_model.SetTrimLeft(QVReadTrimLeft());
  // The master forms' commands act on the rows the form shows, also when the table changed
  // under it without a reload: the form copies its table at every load.
  m_model.SetCopyAtLoad(TRUE);
  ReadComboLimit();
}

CQGridForm::~CQGridForm() {
  // The window goes first, while the control object it belongs to still exists; a form whose grid
  // never got a window only frees the object.
  if (m_pGrid != NULL && m_pGrid->m_hWnd != NULL) m_pGrid->DestroyWindow();
  delete m_pGrid;
}

// The column table, record buffer and layout name are kept as pointers, so they must outlive the
// form. The buffer must hold at least nRecordSize bytes, because that many are cleared here.
void CQGridForm::BindTable(const _formcolumn* pColumns, int nRecordSize, void* pRecordBuffer, LPCSTR pszLayout,
                           int nTableIndex, LPCSTR pszTableName, int nViewId) {
  m_pColumns = pColumns;
  m_model.SetColumns(pColumns);
  m_nRecordSize = nRecordSize;
  m_model.SetRecordSize(nRecordSize);
  m_pRecordBuffer = pRecordBuffer;
  if (pRecordBuffer != NULL) memset(pRecordBuffer, 0, static_cast<size_t>(nRecordSize));
  m_pGrid->m_pszLayout = pszLayout;
  m_model.SetLayoutName(pszLayout);
  m_nTableIndex = nTableIndex;
  m_strTableName = pszTableName;
  m_nViewId = nViewId;
}

BOOL CQGridForm::IsWritable() {
  // Without a document or a master the form counts as read-only, and the store is not asked for
  // before a document exists.
  CQVelkm* pMaster = GetDocument() != NULL ? GetStore().pMaster : NULL;
  if (pMaster == NULL) return FALSE;
  _velksession session;
  pMaster->GetSessionBlock(&session);
  return session.nWriteAccess != 0;
}

// ---- working copy ---------------------------------------------------------------------------

void CQGridForm::LoadWorkingCopy() {
  // Negative results become 0: a derived form that overrides neither function gets -1 for both and
  // starts with no rows and capacity 0.
  const int nCount = GetTableCount();
  const int nCapacity = GetTableCapacity();
  m_nWorkCapacity = nCapacity > 0 ? nCapacity : 0;
  m_model.Load(GetRecordArray(), nCount > 0 ? nCount : 0, m_nWorkCapacity);
}

// The model is loaded before the grid gets its window and is initialised, so the form can answer
// as soon as the grid asks for rows or cells. Read-only is set only after titles, cell rules and
// the stored layout are in place.
void CQGridForm::OnInitialUpdate() {
  m_pGrid->SetForm(this);
  m_model.SetWritable(IsWritable());
  LoadWorkingCopy();
  CFormView0::OnInitialUpdate();
  ResizeParentToFit(FALSE);
  m_pGrid->SubclassDlgItem(IDC_QV_FORM_GRID, this);
  m_btnClose.SubclassDlgItem(IDC_QV_FORM_CLOSE, this);
  m_btnApply.SubclassDlgItem(IDC_QV_FORM_APPLY, this);
  CGXGridParam* pParam = LoadGridLayout(m_model.LayoutName());
  const BOOL bStored = pParam != NULL;
  if (pParam == NULL) pParam = new CGXGridParam;
  m_pGrid->SetParam(pParam, TRUE);
  m_pGrid->Initialize();
  if (!bStored) {
    // Without a stored layout the columns come from the column table.
    m_pGrid->SetColCount(static_cast<DWORD>(m_model.ColumnCount()));
    for (int c = 1; c <= m_model.ColumnCount(); ++c)
      m_pGrid->SetValueRange(CGXRange(0, static_cast<DWORD>(c), 0, static_cast<DWORD>(c)), m_model.Column(c)->title);
  }
  HideFlaggedColumns();
  ApplyCellRules();
  CRect rc;
  GetClientRect(rc);
  LayoutControls(rc.Width(), rc.Height());
  // The constructor had no document yet: the limit is read from its parameters now.
  ReadComboLimit();
  BuildCodeLists();
  RestoreLayout();
  m_pGrid->SetCurrentCell(0, 0, GX_UPDATENOW);
  m_pGrid->SetReadOnly(!m_model.IsWritable() || !m_model.IsEditable());
  // The set-up steps above must not be undoable or count as user edits, so both lists and the
  // modified state are cleared before the Apply button is updated.
  m_pGrid->GetParam()->EmptyUndoList();
  m_pGrid->GetParam()->EmptyRedoList();
  m_model.SetModified(FALSE);
  m_pGrid->UpdateApplyButton();
  m_pGrid->Redraw();
}

void CQGridForm::HideFlaggedColumns() {
  // A hidden column keeps its number, so grid columns and model columns stay aligned.
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (m_model.Column(c)->hidden) m_pGrid->HideCols(static_cast<DWORD>(c), static_cast<DWORD>(c), TRUE, NULL, GX_INVALIDATE, gxRollback);
}

void CQGridForm::LayoutControls(int cx, int cy) {
  PlaceControls(m_model, m_pGrid, m_btnClose, m_btnApply, cx, cy);
}

CGXGridCore* CQGridForm::FormGrid() const { return m_pGrid; }

// ---- cells and rows -------------------------------------------------------------------------

BOOL CQGridForm::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  if (mt == gxRemove || nType == -1 || nRow == 0 || nCol == 0) return FALSE;
  QVCellLook look;
  if (!m_model.FormatCell(nRow, nCol, look)) return FALSE;
  style.SetValue(look.text);
  if (look.bColors) {
    style.SetInterior(look.crInterior);
    style.SetTextColor(look.crText);
  }
  const _formcolumn* pCol = m_model.Column(static_cast<int>(nCol));
  // Only text columns get an input limit: width 30 sets a maximum length of 30, while width 0 sets
  // none.
  if (pCol->type == QVCOL_TEXT && pCol->width > 0) style.SetMaxLength(static_cast<WORD>(pCol->width));
  return TRUE;
}

BOOL CQGridForm::StoreCell(DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  if (nRow == 0 || nCol == 0) return FALSE;
  // A missing style stores an empty text, which clears the cell.
  m_model.StoreCell(nRow, nCol, pStyle != NULL ? static_cast<LPCSTR>(pStyle->GetValue()) : "");
  return TRUE;
}

void CQGridForm::ApplyDefaults(DWORD nRow, DWORD nCount) {
  // Covers nRow to nRow + nCount - 1, so row 5 with count 3 fills rows 5, 6 and 7. The rows must
  // already be in the model, and columns without a default are left alone.
  for (DWORD r = nRow; r < nRow + nCount; ++r)
    for (int c = 1; c <= m_model.ColumnCount(); ++c) {
      CString strValue;
      if (QVColumnDefault(*m_model.Column(c), strValue)) m_model.StoreCell(r, static_cast<DWORD>(c), strValue);
    }
}

BOOL CQGridForm::InsertRows(DWORD nRow, DWORD nCount, int) {
  const BOOL b = m_model.InsertRows(nRow, nCount);
  // Inserting can raise the model's capacity; WriteBack compares this value with the table's to
  // decide whether the table has to grow.
  m_nWorkCapacity = m_model.Capacity();
  if (m_hWnd != NULL) Invalidate(TRUE);
  return b;
}

BOOL CQGridForm::RemoveRows(DWORD nFirst, DWORD nLast, int) {
  const BOOL b = m_model.RemoveRows(nFirst, nLast);
  if (m_hWnd != NULL) Invalidate(TRUE);
  return b;
}

BOOL CQGridForm::SetRowOrder(int, const std::vector<int>& order) { return m_model.SetRowOrder(order); }

BOOL CQGridForm::GrowTable(int nWanted, CString& strError) {
  return QVFormGrowTable(GetStore(), m_nMasterSet, m_strTableName, nWanted, strError);
}

BOOL CQGridForm::WriteBack() {
  // A form that is not editable never writes its table; an editable one writes its private
  // copy (the table is emptied before it is refilled).
  if (!m_model.IsEditable() || m_pRecordBuffer == NULL || !m_model.EnsurePrivateCopy()) return FALSE;
  CGXLongOperation op;
  op.SetStatusText(LoadText(IDS_QV_FORM_SAVING, "データ保存中..."));
  CGXLongOperation::SetTicksFirstTime(500);
  CGXLongOperation::SetTicksContinued(500);
  const int m = m_model.RowCount();
  // Grow first: a refused growth must leave the table's records as they were (GF5).
  if (GetTableCapacity() < m_nWorkCapacity || GetTableCapacity() < m) {
    CString strError;
    if (!GrowTable(m_nWorkCapacity > m ? m_nWorkCapacity : m, strError)) {
      QVShowSaveWarning(this, strError);
      return FALSE;
    }
  }
  m_model.TrimTextFields();
  CString strError;
  if (!QVFormReplaceRecords(*this, m_model, m_pRecordBuffer, m_strTableName, strError)) {
    QVShowSaveWarning(this, strError);
    return FALSE;
  }
  // Reached only after the records were replaced, so a failed write keeps the pending changes.
  m_pGrid->SetModified(FALSE);
  m_pGrid->Redraw();
  CGXLongOperation::SetDoneText(LoadText(IDS_QV_FORM_DONE, "完了！"));
  return TRUE;
}

BOOL CQGridForm::Apply() {
  if (!CheckAndWriteBack()) return FALSE;
  const QVFormStore store = GetStore();
  // The index is rebuilt before the other views are told, so a view that reloads on the hint finds
  // keys that match the new records.
  QVFormRebuildIndex(store, m_nMasterSet, m_nTableIndex);
  QVFormSendEdited(this, m_nViewId);
  QVFormSetDataChanged(store);
  return TRUE;
}

QVFormSortFilter CQGridForm::SortFilter() const {
  QVFormSortFilter sf;
  for (int k = 0; k < 3; ++k) {
    sf.nSortKeys[k] = m_nSortKeys[k];
    sf.nSortOrders[k] = m_nSortOrders[k];
  }
  sf.strFilter = m_strFilter;
  // The filter column is kept in the model, while its text and the sort keys are kept in the form.
  sf.nFilterCol = m_model.FilterColumn();
  return sf;
}

void CQGridForm::SaveLayout() { QVSaveFormLayout(this, m_pGrid, m_model, m_nViewId, SortFilter()); }

void CQGridForm::RestoreLayout() {
  QVFormSortFilter sf = SortFilter();
  BOOL bDone = FALSE;
  QVRestoreFormLayout(m_pGrid, m_nViewId, sf, bDone);
  if (!bDone) return;
  for (int k = 0; k < 3; ++k) {
    m_nSortKeys[k] = sf.nSortKeys[k];
    m_nSortOrders[k] = sf.nSortOrders[k];
  }
  m_strFilter = sf.strFilter;
  m_model.SetFilterColumn(sf.nFilterCol);
  // The stored keys, packed, and the filter apply at once (the sort runs the filter too).
  const int k = QVPackSortKeys(sf.nSortKeys, sf.nSortOrders, m_nSortKeys, m_nSortOrders);
  // With no sort key but filter column 2, k is 0: the row order stays and only the filter runs.
  // Undo is off meanwhile, so the restored state is not recorded as a user command, and its
  // earlier setting is put back afterwards.
  if (k > 0 || sf.nFilterCol != 0) {
    CGXGridParam* pParam = m_pGrid->GetParam();
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    ApplySortAndFilter(k);
    pParam->SetUndoEnabled(bUndo);
  }
}

BOOL CQGridForm::CheckInvariants() {
  // Results are combined with &= so that a failed check does not stop the later ones.
  BOOL bOk = m_model.CheckInvariants();
  if (m_pGrid != NULL && m_pGrid->GetParam() != NULL) {
    bOk &= QV_CHECK(m_pGrid->GetRowCount() == static_cast<DWORD>(m_model.RowCount()));  // GF1
    const BOOL bEdit = m_model.IsWritable() && m_model.IsEditable();
    bOk &= QV_CHECK(m_pGrid->IsReadOnly() == !bEdit);  // GF2
    if (m_btnApply.m_hWnd != NULL) {
      // A child of a hidden form reports itself as not visible, so the button's visibility is
      // judged only while the form itself is visible.
      bOk &= QV_CHECK((m_btnApply.IsWindowVisible() != FALSE) == (bEdit != FALSE) || !IsWindowVisible());
      bOk &= QV_CHECK((m_btnApply.IsWindowEnabled() != FALSE) == (m_model.IsApplyEnabled() != FALSE));  // G3
    }
    bOk &= m_pGrid->CGXGridCore::CheckInvariants();
  }
  return bOk;
}

// ---- update hints ---------------------------------------------------------------------------

void CQGridForm::Reload() {
  // The old row order is dropped first because it refers to the rows of the previous copy. Edits
  // not yet applied are lost, since the copy is filled again from the table.
  m_model.DropRowOrder();
  LoadWorkingCopy();
  if (m_pGrid->m_hWnd != NULL) {
    m_pGrid->SetModified(FALSE);
    m_pGrid->Redraw();
  }
  if (m_hWnd != NULL) RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CQGridForm::TakeHint(CQHint* pQ) {
  switch (pQ->kind) {
    case HINT_DATA_EDITED:
      // A form without a view id (0) ignores this hint, even when the hint carries 0 too.
      if (pQ->viewId == m_nViewId && m_nViewId != 0) Reload();
      break;
    case HINT_RELOAD: Reload(); break;
    case HINT_QUERY_CLOSE:
      // Only the form named as target answers; the others leave the hint as it is.
      if (pQ->target == this) AnswerCloseQuery(pQ);
      break;
    case HINT_PARAMS_CHANGED:
      ReadComboLimit();
      RefreshCodeLists();
      break;
    case HINT_APPLY_EDITS: OnCommitRequest(pQ); break;
    default: break;
  }
}

BOOL CQGridForm::IsMasterFormTitle(const CString& strTitle) {
  static const UINT kExtra[] = {7301, 4835, 4708, 4705, 4706};
  // Accepts the titles of string ids 4800 to 4816 and of the five extra ids. An empty title never
  // matches, even if an id loads as empty text.
  for (UINT n = 4800; n <= 4816; ++n)
    if (LoadText(n) == strTitle && !strTitle.IsEmpty()) return TRUE;
  for (UINT n : kExtra)
    if (LoadText(n) == strTitle && !strTitle.IsEmpty()) return TRUE;
  return FALSE;
}

void CQGridForm::OnCommitRequest(CQHint* pHint) {
  const CString strTitle = FrameTitle();
  if (!IsMasterFormTitle(strTitle)) return;
  // The first decision passes -1 because no dialog has been shown yet; if it asks for a question,
  // the second one uses the dialog's result. The outcome goes back into the hint, so a form that
  // receives the same hint later decides from that answer.
  QVCommitDecision d = QVDecideCommit(m_model.IsModified(), pHint->answer, -1);
  if (d.bAsk) {
    m_strMess.Format(LoadText(IDS_QV_FORM_MODIFIED_ONE, "「%s」が、変更されています。"), static_cast<LPCSTR>(strTitle));
    CQSaveDataChk dlg(m_strMess, this);
    d = QVDecideCommit(TRUE, pHint->answer, static_cast<int>(dlg.DoModal()));
  }
  pHint->answer = d.nAnswer;
  // A successful Apply clears the pending changes; a failed one keeps them, so the edits are
  // still offered at the next question.
  if (d.bApply) Apply();
}
