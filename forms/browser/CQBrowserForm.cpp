// CQBrowserForm.cpp - the browser form of the list views.
#include "CQBrowserForm.h"

#include <string.h>

#include <utility>
#include <vector>

#include "CData2Str.h"
#include "CQBrowseCtl.h"
#include "CQHint.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "QVFormsRes.h"

IMPLEMENT_DYNAMIC(CQBrowserForm, CFormView0)

BEGIN_MESSAGE_MAP(CQBrowserForm, CFormView0)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_QV_FORM_APPLY, OnApply)
  ON_BN_CLICKED(IDC_QV_FORM_CLOSE, OnClose)
  ON_COMMAND_RANGE(QVCMD_INSERT_RECORD, QVCMD_REMOVE_RECORDS, OnRecordCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_INSERT_RECORD, QVCMD_REMOVE_RECORDS, OnUpdateRecordCommand)
END_MESSAGE_MAP()

CQBrowserForm::CQBrowserForm() : m_model(CQFormModel::BROWSER_FORM), m_pGrid(new CQBrowseCtl("")) {
  m_model.SetTrimLeft(QVReadTrimLeft());
}

CQBrowserForm::~CQBrowserForm() {
  if (m_pGrid != NULL && m_pGrid->m_hWnd != NULL) m_pGrid->DestroyWindow();
  delete m_pGrid;
}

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

void CQBrowserForm::SetupRecord(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, UINT nViewId) {
  BindList(pColumns, nRecordSize, pszLayout, -1, -1, 1, static_cast<int>(nViewId), FALSE);
  m_record.SetSize(nRecordSize);
  if (nRecordSize > 0) memset(m_record.GetData(), 0, static_cast<size_t>(nRecordSize));
}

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
  m_pGrid->SetForm(this);
  m_btnClose.SubclassDlgItem(IDC_QV_FORM_CLOSE, this);
  m_btnApply.SubclassDlgItem(IDC_QV_FORM_APPLY, this);
  m_pGrid->Initialize();
  m_pGrid->GetParam()->m_bLockReadOnly = FALSE;
  m_pGrid->SetColCount(static_cast<DWORD>(m_model.ColumnCount()));
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    m_pGrid->SetValueRange(CGXRange(0, static_cast<DWORD>(c), 0, static_cast<DWORD>(c)), m_model.Column(c)->title);
  m_pGrid->SetUpLook();
  CRect rc;
  GetClientRect(rc);
  LayoutControls(rc.Width(), rc.Height());
  OnDataLoaded();
  LoadData(0, 0);
  RestoreLayout();
}

int CQBrowserForm::LoadData(int a, int b) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  pParam->SetUndoEnabled(FALSE);
  m_pGrid->SetReadOnly(FALSE);
  // The array first: a list that computes its rows makes them (and so its count) there.
  const void* pRecords = GetRecordArray();
  const int nCount = GetTableCount();
  const int nCapacity = GetTableCapacity();
  m_model.Load(pRecords, nCount > 0 ? nCount : 0, nCapacity > 0 ? nCapacity : 0);
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (m_model.Column(c)->hidden) m_pGrid->HideCols(static_cast<DWORD>(c), static_cast<DWORD>(c), TRUE, NULL, GX_INVALIDATE, gxRollback);
  m_bLayoutShown = FALSE;
  int nResult = 0;
  if (a != 0 && b != 0 && GetTableCount() > 0) nResult = m_pGrid->SetCurrentCell(1, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
  OnDataLoaded();
  pParam->EmptyUndoList();
  pParam->EmptyRedoList();
  m_pGrid->SetModified(FALSE);
  pParam->SetUndoEnabled(TRUE);
  m_pGrid->SetReadOnly(!m_model.IsWritable() || !m_model.IsEditable());
  m_pGrid->Redraw();
  m_bLoaded = TRUE;
  return nResult;
}

void CQBrowserForm::LayoutControls(int cx, int cy) {
  PlaceControls(m_model, m_pGrid, m_btnClose, m_btnApply, cx, cy);
}

void CQBrowserForm::OnSize(UINT nType, int cx, int cy) {
  CFormView0::OnSize(nType, cx, cy);
  if (nType == SIZE_RESTORED && m_pGrid != NULL && m_pGrid->m_hWnd != NULL) LayoutControls(cx, cy);
}

BOOL CQBrowserForm::IsCommandEnabledNow(UINT nId) {
  QVFormCmdState st;
  st.bSingleRange = TRUE;
  st.bCanClear = m_pGrid->CanClear();
  st.bCanCopy = m_pGrid->CanCopy();
  st.bCanCut = m_pGrid->CanCut();
  st.bCanPaste = m_pGrid->CanPaste();
  DWORD nRow = 0, nCol = 0;
  st.selKind = m_pGrid->GetCurrentCell(nRow, nCol) && nRow > 0 ? QVSEL_CELL : QVSEL_NONE;
  return m_model.IsCommandEnabled(nId, st);
}

// ---- check, write-back and Apply ---------------------------------------------------------------

BOOL CQBrowserForm::DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) {
  const QVCheckResult res = QVRunDataCheck(m_model);
  nRow = res.kind == QVCheckResult::CANCELLED ? 0 : res.nRow;
  nCol = res.kind == QVCheckResult::CANCELLED ? 0 : res.nCol;
  strMessage = QVCheckMessage(res);
  return res.kind == QVCheckResult::PASSED;
}

QVFormStore CQBrowserForm::GetStore() { return QVFormStoreOf(GetDocument()); }

BOOL CQBrowserForm::GrowTable(int nWanted, CString& strError) {
  return QVFormGrowTable(GetStore(), m_nMasterSet, TableKey(), nWanted, strError);
}

BOOL CQBrowserForm::WriteBack() {
  if (!m_model.IsEditable() || !m_model.IsPrivateCopy() || m_record.GetSize() < m_nRecordSize || m_nRecordSize <= 0)
    return FALSE;
  CGXLongOperation op;
  op.SetStatusText(LoadText(IDS_QV_FORM_SAVING, "データ保存中..."));
  CGXLongOperation::SetTicksFirstTime(500);
  CGXLongOperation::SetTicksContinued(500);
  // The form's rows, not the table's count at load: appended rows are written, removed ones
  // stay away, and the table grows first when they do not fit (BF5).
  const int m = m_model.RowCount();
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
  DWORD nRow = 0, nCol = 0;
  CString strMessage;
  if (!DataCheck(nRow, nCol, strMessage)) {
    QVShowCheckFailure(this, m_pGrid, nRow, nCol, strMessage);
    return FALSE;
  }
  if (!WriteBack()) return FALSE;
  QVFormRebuildIndex(GetStore(), m_nMasterSet, m_nTableIndex);
  QVFormSendEdited(this, m_nViewId);
  return TRUE;
}

// ---- record commands ----------------------------------------------------------------------

void CQBrowserForm::OnUpdateRecordCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabledNow(pCmdUI->m_nID)); }
void CQBrowserForm::OnRecordCommand(UINT nId) { RunCommand(nId); }

void CQBrowserForm::RunCommand(UINT nId) {
  if (!IsCommandEnabledNow(nId)) return;
  BOOL bChanged = FALSE;
  DWORD nRow = 0, nCol = 0;
  const BOOL bCurrent = m_pGrid->GetCurrentCell(nRow, nCol) && nRow > 0;
  switch (nId) {
    case QVCMD_INSERT_RECORD:
      if (bCurrent) bChanged = m_model.InsertRows(nRow, 1);
      break;
    case QVCMD_APPEND_RECORD: bChanged = m_model.InsertRows(static_cast<DWORD>(m_model.RowCount()) + 1, 1); break;
    case QVCMD_REMOVE_RECORDS: {
      // Every selected range in its order; hidden rows inside a range go with it.
      CGXRangeList list;
      m_pGrid->CopyRangeList(list, TRUE);
      std::vector<QVRowRun> ranges;
      for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
        const CGXRange* r = list.GetNext(pos);
        if (!r->IsTable() && !r->IsCols()) ranges.push_back({r->top, r->bottom});
      }
      for (const QVRowRun& run : QVRemovalRuns(ranges)) bChanged |= m_model.RemoveRows(run.first, run.second);
      break;
    }
    default: break;
  }
  if (!bChanged) return;
  m_pGrid->SetModified(TRUE);
  m_pGrid->Redraw();
}

void CQBrowserForm::SaveLayout() {
  m_sortFilter.nFilterCol = m_model.FilterColumn();
  QVSaveFormLayout(this, m_pGrid, m_model, m_nViewId, m_sortFilter);
}

void CQBrowserForm::RestoreLayout() {
  m_sortFilter.nFilterCol = m_model.FilterColumn();
  BOOL bDone = FALSE;
  QVRestoreFormLayout(m_pGrid, m_nViewId, m_sortFilter, bDone);
  if (!bDone) return;
  m_bLayoutShown = TRUE;
  // The sort and the filter themselves are applied by the sort and filter commands.
  m_model.SetFilterColumn(m_sortFilter.nFilterCol);
}

void CQBrowserForm::OnApply() {
  if (m_model.IsModified()) {
    Apply();
    return;
  }
  m_strMess = LoadText(IDS_QV_FORM_NO_CHANGES, "変更は、ありません。");
  AfxMessageBox(m_strMess, MB_OK);
}

void CQBrowserForm::OnClose() {
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
}

void CQBrowserForm::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ == NULL) {
    CFormView0::OnUpdate(pSender, lHint, pHint);
    return;
  }
  if (pQ->kind == HINT_RELOAD || (pQ->kind == HINT_DATA_EDITED && pQ->viewId == m_nViewId && m_nViewId != 0)) {
    // Rows a filter hid are shown again before the data come back.
    if (m_model.FilterColumn() != 0 && m_model.Capacity() > 0)
      m_pGrid->HideRows(1, static_cast<DWORD>(m_model.Capacity()), FALSE, NULL, GX_INVALIDATE, gxRollback);
    m_model.DropRowOrder();
    LoadData(-1, -1);
  } else if (pQ->kind == HINT_QUERY_CLOSE && pQ->target == this) {
    pQ->answer = 1;
    if (m_model.IsModified()) {
      CString strText;
      strText.Format(LoadText(IDS_QV_FORM_MODIFIED_CLOSE, "「%s」は、変更されています。\n適用しますか？"),
                     static_cast<LPCSTR>(FrameTitle()));
      m_strMess = LoadText(IDS_QV_FORM_CLOSE_CAPTION, "閉じる");
      CVELKApp* pApp = dynamic_cast<CVELKApp*>(AfxGetApp());
      const UINT nButtons = pApp != NULL && pApp->closing ? MB_YESNO : MB_YESNOCANCEL;
      const QVCloseDecision d = QVDecideClose(TRUE, MessageBox(strText, m_strMess, nButtons | MB_ICONQUESTION));
      pQ->answer = d.nAnswer;
      if (d.bApply && !Apply()) pQ->answer = 0;
    }
    SaveLayout();
  }
}

int CQBrowserForm::FindColumn(LPCSTR pszTitle) const {
  if (pszTitle == NULL || *pszTitle == '\0') return 0;
  for (int c = 1; c <= m_model.ColumnCount(); ++c)
    if (QVFormTitleLine(*m_model.Column(c)) == pszTitle) return c;
  return 0;
}

long CQBrowserForm::FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) {
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL || nCol < 1 || nCol > m_model.ColumnCount()) return -1;
  const long n = static_cast<long>(m_pGrid->GetRowCount());
  const long nStep = nDirection == 0 ? -1 : 1;
  const long nWrap = nDirection == 0 ? n : 1;
  long nFirst = nStart + nStep;
  if (nFirst < 0) nFirst = n;
  const CString strPattern = pszText != NULL ? pszText : "";
  auto scan = [&](long r) -> long {
    for (; r >= 1 && r <= n; r += nStep) {
      if (m_pGrid->IsRowHidden(static_cast<DWORD>(r))) continue;
      if (MatchWildcard(strPattern, m_pGrid->GetValueRowCol(static_cast<DWORD>(r), static_cast<DWORD>(nCol)))) return r;
    }
    return -1;
  };
  long r = scan(nFirst);
  if (r < 0 && nFirst != nWrap) r = scan(nWrap);
  return r;
}

BOOL CQBrowserForm::SearchFromTop(int nCol, LPCSTR pszText) {
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL) return FALSE;
  m_pGrid->SetCurrentCell(0, 0);
  const long r = FindRow(-1, 1, nCol, pszText);
  if (r <= 0) return FALSE;
  m_pGrid->SelectRange(CGXRange().SetTable(), FALSE);
  m_pGrid->SelectRange(CGXRange().SetRows(static_cast<DWORD>(r)), TRUE);
  m_pGrid->SetCurrentCell(static_cast<DWORD>(r), static_cast<DWORD>(nCol));
  return TRUE;
}

BOOL CQBrowserForm::Locate(const QVJumpKey& key) {
  const int nCol = FindColumn(key.strColumn);
  if (nCol == 0 || key.strKey.IsEmpty()) return FALSE;
  return SearchFromTop(nCol, key.strKey);
}

BOOL CQBrowserForm::CheckInvariants() {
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
    if (m_btnApply.m_hWnd != NULL && IsWindowVisible())
      bOk &= QV_CHECK((m_btnApply.IsWindowVisible() != FALSE) == (bEdit != FALSE));
  }
  return bOk;
}
