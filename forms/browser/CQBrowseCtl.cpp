// CQBrowseCtl.cpp - the record-browser grid of the browser forms.
#include "CQBrowseCtl.h"

#include <afxdlgs.h>

#include <algorithm>
#include <vector>

#include "CChildFrame.h"
#include "CQBrowserForm.h"
#include "GXCommand.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormsRes.h"

// Shows the rows of a form's working copy in a record-browser grid and passes edited values back
// to it. Cell styles are built on demand from the model's formatted cells, and a value returns
// through the flush, which checks the field and the form's consent before storing. Commands, outer
// commits and replayed undo steps are reported to the model as single steps, and its answer
// decides whether the Apply button is refreshed. Until SetForm has run there is no model, and the
// overrides that need one fall back to the base grid or do nothing. A sort hands over a new order
// of record indices; no record moves.
CQBrowseCtl::CQBrowseCtl(LPCSTR pszLayout) : m_pszLayout(pszLayout != NULL ? pszLayout : "") {}

CQBrowseCtl::~CQBrowseCtl() = default;

// NULL until SetForm has run. A model that is there means m_pForm is set too, so code behind a
// test of Model() uses m_pForm without testing it again.
CQFormModel* CQBrowseCtl::Model() const { return m_pForm != NULL ? &m_pForm->Model() : NULL; }

// Fields count from 0 here, model columns from 1: job field 21 is the column 22 that SetUpLook
// narrows. A list kind not named here has no editable field.
BOOL CQBrowseCtl::IsEditableField(int nListKind, int nField) {
  if (nListKind == QVLIST_JOBS) return nField == 10 || nField == 21 || nField == 28;
  if (nListKind == QVLIST_LOTS) return nField == 3 || nField == 7 || nField == 8;
  return FALSE;
}

void CQBrowseCtl::SetUpLook() {
  if (Model() == NULL) return;
  CGXFont font;
  font.SetFaceName(CFormView0::LoadText(IDS_QV_FORM_STD_FONT, "ＭＳ ゴシック")).SetSize(9).SetWeight(FW_NORMAL);
  CGXStyle standard;
  standard.SetFont(font).SetVerticalAlignment(DT_VCENTER);
  ChangeStandardStyle(standard, gxOverride, 0, gxDo);
  CGXFont headerFont;
  headerFont.SetWeight(FW_NORMAL);
  CGXStyle header;
  header.SetFont(headerFont);
  ChangeColHeaderStyle(header, gxOverride, 0, gxDo);
  SetDefaultRowHeight(20, 0, gxDo);
  SetRowHeight(0, 0, 30, NULL, 0, gxDo);
  // The grid's average character width: that of the standard font just set (the window's own
  // font is the system font, not what the cells show).
  int w = 8, h = 16;
  MeasureStandardFont(w, h);
  DWORD nFrozen = 0;
  BOOL bLeading = TRUE;
  // A column of width 10 gets 12 characters, 96 pixels at w = 8; a date-time gets 24 characters
  // whatever its declared width. The rule for job column 22 comes last so that it overrides both.
  for (int c = 1; c <= Model()->ColumnCount(); ++c) {
    const _formcolumn* pCol = Model()->Column(c);
    int nChars = pCol->type == QVCOL_DATETIME ? 24 : pCol->width + 2;
    if (m_pForm->ListKind() == QVLIST_JOBS && c == 22) nChars = 5;
    SetColWidth(static_cast<DWORD>(c), static_cast<DWORD>(c), nChars * w, NULL, 0, gxDo);
    // Only the unbroken run of required columns from the left counts. Required, required,
    // optional, required gives 2, because bLeading is never set again.
    if (bLeading && pCol->required) ++nFrozen;
    else bLeading = FALSE;
  }
  // The wanted number is kept apart from what is frozen now, so that FitFrozenCols can freeze more
  // columns again when the window grows.
  m_nFrozenWanted = nFrozen;
  SetFrozenCols(nFrozen, 0, 0, gxDo);
  FitFrozenCols();
}

void CQBrowseCtl::FitFrozenCols() {
  if (GetParam() == NULL || m_hWnd == NULL) return;
  CRect rc;
  GetClientRect(rc);
  if (rc.Width() <= 0) return;
  // The sum starts at column 0, so the row header counts too. With a client width of 400 and
  // widths 40, 100 and 100, two wanted columns take 240, more than 200; one is dropped and 140
  // remains.
  DWORD n = std::min<DWORD>(m_nFrozenWanted, GetColCount());
  while (n > 0 && CalcSumOfColWidths(0, n) > rc.Width() / 2) --n;
  if (n != GetFrozenCols()) {
    // The former undo state is put back rather than simply switched on, so a caller that had
    // recording off keeps it off.
    const BOOL bUndo = GetParam()->IsUndoEnabled();
    GetParam()->SetUndoEnabled(FALSE);
    SetFrozenCols(n, 0, 0, gxDo);
    GetParam()->SetUndoEnabled(bUndo);
    // The scrolling part starts again at its first column: no column is left out of reach.
    SetLeftCol(n + 1);
  }
  UpdateScrollbars(FALSE, FALSE);
}

DWORD CQBrowseCtl::GetRecordCount() {
  if (Model() == NULL) return CGXBrowserWnd::GetRecordCount();
  // The model's rows (none before a load, and none for a list without records): never an
  // unknown count, so an empty list shows no rows.
  return static_cast<DWORD>(Model()->RowCount());
}

BOOL CQBrowseCtl::OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) {
  if (Model() == NULL || nRow == 0 || nCol == 0) return CGXBrowserWnd::OnLoadCellStyle(nRow, nCol, style, pszPending);
  // Both indices count from 0 and are negative where the cell belongs to no record or field; the
  // model counts rows and columns from 1, hence the + 1 in the calls below.
  const long nRecord = GetRecordIndex(nRow);
  const int nField = GetFieldIndex(nCol);
  if (nRecord < 0 || nField < 0) return FALSE;
  QVCellLook look;
  if (!Model()->FormatCell(static_cast<DWORD>(nRecord) + 1, static_cast<DWORD>(nField) + 1, look)) return FALSE;
  // A pending text replaces the model's text only; colours and alignment still come from the value
  // the model holds.
  style.SetValue(pszPending != NULL ? CString(pszPending) : look.text);
  if (look.bColors) style.SetInterior(look.crInterior).SetTextColor(look.crText);
  if (look.bRightAlign) style.SetHorizontalAlignment(DT_RIGHT);
  const int nKind = m_pForm->ListKind();
  const BOOL bEditable = IsEditableField(nKind, nField);
  style.SetReadOnly(!bEditable);
  if (nKind == QVLIST_JOBS && nField == 21) {
    // The cell shows the stored code; the drop-down names each state beside its code.
    style.SetControl(52541);
    style.SetChoiceList(CFormView0::LoadText(IDS_QV_FORM_JOB_CONFIRM));
    style.SetUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, "1");
  }
  if (nKind == QVLIST_JOBS && nField == 28) style.SetMaxLength(32);
  const _formcolumn* pCol = Model()->Column(nField + 1);
  if (bEditable && pCol != NULL && pCol->type == QVCOL_DATETIME) {
    // Typed in the date-time control, within the range a stored time can hold.
    style.SetControl(GX_IDS_CTRL_DATETIMENOCAL);
    style.SetUserAttribute(GX_IDS_UA_DATEFORMATTYPE, "3");  // the custom picture
    style.SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, "yyyy/MM/dd HH:mm:ss");
    style.SetUserAttribute(GX_IDS_UA_DATEMIN, "1970/01/01 00:00:00");
    style.SetUserAttribute(GX_IDS_UA_DATEMAX, "3000/12/31 23:59:59");
  }
  // Field 28 of the job list is left out because its limit of 32 is already set, and the column's
  // width would overwrite it.
  if (bEditable && pCol != NULL && pCol->type == QVCOL_TEXT && pCol->width > 0 && !(nKind == QVLIST_JOBS && nField == 28))
    style.SetMaxLength(static_cast<WORD>(pCol->width));
  return TRUE;
}

// Three gates stand before the store: the cell must map to a record and a field, the field must be
// editable for this list kind, and the form must agree. A value stopped at one of them is dropped
// and the working copy stays as it was; the caller gets no answer about it.
void CQBrowseCtl::OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue) {
  if (Model() == NULL) return CGXBrowserWnd::OnFlushCellValue(nRow, nCol, pszValue);
  const long nRecord = GetRecordIndex(nRow);
  const int nField = GetFieldIndex(nCol);
  if (nRecord < 0 || nField < 0 || !IsEditableField(m_pForm->ListKind(), nField)) return;
  if (!m_pForm->CanStoreCell(static_cast<int>(nRecord), nField, pszValue)) return;
  Model()->StoreCell(static_cast<DWORD>(nRecord) + 1, static_cast<DWORD>(nField) + 1, pszValue);
}

void CQBrowseCtl::AddCommand(CGXCommand* pCmd, int ctCmd) {
  // The name and the transaction state are read before the base call, so the decision rests on how
  // things stood when the command arrived.
  const CString strName = pCmd != NULL ? pCmd->GetName() : CString();
  const BOOL bTopLevel = GetParam() != NULL && GetParam()->m_nOpenTransactions == 0 && !m_bBlockCmd;
  CGXBrowserWnd::AddCommand(pCmd, ctCmd);
  // Steps inside a transaction (a clear, a paste) count once when it commits; undo and redo
  // count in their own operations, one step however many commands they replay.
  if (bTopLevel && ctCmd == gxDo && Model() != NULL && Model()->OnGridCommand(ctCmd, strName)) UpdateApplyButton();
}

void CQBrowseCtl::CommitTrans() {
  CGXGridParam* pParam = GetParam();
  // Only the commit that closes the outermost transaction counts. An inner one finds 2 or more
  // open, leaves pBlock NULL and is merely passed on.
  const BOOL bOuter = pParam != NULL && pParam->m_nOpenTransactions == 1;
  const CString strName = m_sTransName;
  // The step at the head of the undo list is remembered as an address only. After the commit it is
  // compared, not read, because the commit may have removed the object.
  CObject* pBlock = bOuter && !pParam->GetUndoList().IsEmpty() ? pParam->GetUndoList().GetHead() : NULL;
  CGXBrowserWnd::CommitTrans();
  // An empty transaction is dropped by the commit and leaves no step behind.
  if (pBlock != NULL && !pParam->GetUndoList().IsEmpty() && pParam->GetUndoList().GetHead() == pBlock &&
      Model() != NULL && Model()->OnGridCommand(gxDo, strName))
    UpdateApplyButton();
}

BOOL CQBrowseCtl::Undo() { return ReplayStep(TRUE); }
BOOL CQBrowseCtl::Redo() { return ReplayStep(FALSE); }

BOOL CQBrowseCtl::ReplayStep(BOOL bUndo) {
  CGXGridParam* pParam = GetParam();
  if (pParam == NULL || Model() == NULL) return bUndo ? CGXBrowserWnd::Undo() : CGXBrowserWnd::Redo();
  CObList& from = bUndo ? pParam->GetUndoList() : pParam->GetRedoList();
  const INT_PTR nBefore = from.GetCount();
  // The name is read before the replay, because the step then leaves the head of this list.
  const CString strName = from.IsEmpty() ? CString() : static_cast<CGXCommand*>(from.GetHead())->GetName();
  const BOOL b = bUndo ? CGXBrowserWnd::Undo() : CGXBrowserWnd::Redo();
  // The values the step brought back wait in the record being edited: written now.
  FlushEdit();
  // A step counts only when the base reports success and the list it came from has become shorter.
  // The flush has run by then, so the title and button are refreshed after the values are written.
  if (b && from.GetCount() < nBefore && Model()->OnGridCommand(bUndo ? gxUndo : gxRedo, strName)) UpdateApplyButton();
  return b;
}

void CQBrowseCtl::GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight) { QVFormFontMetrics(pDC, nWidth, nHeight); }

BOOL CQBrowseCtl::OnTrackColWidthEnd(DWORD, int) {
  if (Model() != NULL) Model()->OnColWidthDragged();
  return TRUE;
}

BOOL CQBrowseCtl::OnTrackRowHeightEnd(DWORD nRow, int) {
  if (Model() != NULL) Model()->OnRowHeightDragged(nRow);
  return TRUE;
}

// Record commands change the model without a grid command, so nothing counts them; they call this
// to set the mark and refresh the title and button together.
void CQBrowseCtl::SetModified(BOOL bModified) {
  if (Model() == NULL) return;
  Model()->SetModified(bModified);
  UpdateApplyButton();
}

void CQBrowseCtl::UpdateApplyButton() {
  // A list that takes no edits leaves here, so neither its title nor its button is touched.
  if (m_pForm == NULL || !Model()->IsEditable()) return;
  if (CChildFrame* pFrame = dynamic_cast<CChildFrame*>(m_pForm->GetParentFrame())) pFrame->UpdateTitle();
  if (m_pForm->ApplyButton().m_hWnd != NULL) m_pForm->ApplyButton().EnableWindow(Model()->IsApplyEnabled());
}

BOOL CQBrowseCtl::BuildContextMenu(DWORD nRow, DWORD nCol, QVContextMenu& menu) {
  if (GetParam() == NULL) return FALSE;
  CGXRangeList list;
  CopyRangeList(list, TRUE);
  if (!list.IsCellInList(nRow, nCol)) return FALSE;
  if (!menu.LoadBase()) return FALSE;
  // One cell only: the whole selection with the current cell is that cell.
  const BOOL bCell = list.GetCount() == 1 && list.GetHead()->IsCells() && list.GetHead()->top == list.GetHead()->bottom &&
                     list.GetHead()->left == list.GetHead()->right && nRow > 0 && nCol > 0;
  if (!bCell || m_pForm == NULL) return TRUE;
  // The jumps are looked up by the column's header text, not its number, so changing a title can
  // change what the menu offers. Line breaks in the header are removed before the lookup.
  CString strTitle = GetValueRowCol(0, nCol);
  strTitle.Remove('\n');
  const int nKind = QVListJumpKind(m_pForm->MenuListKind(), strTitle);
  QVAddListJumps(menu, nKind, m_pForm->MenuListKind(), m_pForm->IsUnassignedList(), strTitle);
  return TRUE;
}

BOOL CQBrowseCtl::OnRButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT, CPoint pt) {
  QVContextMenu menu;
  if (BuildContextMenu(nRow, nCol, menu) && menu.Popup() != NULL) {
    // The click comes in client coordinates, while TrackPopupMenu takes screen coordinates. The
    // chosen command goes to the main window, or to the parent frame when there is none, not to
    // the grid.
    ClientToScreen(&pt);
    CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : GetParentFrame();
    if (pOwner != NULL) ::TrackPopupMenu(menu.Popup(), TPM_RIGHTBUTTON, pt.x, pt.y, 0, pOwner->GetSafeHwnd(), NULL);
  }
  return TRUE;
}

// ---- row order, clipboard and cell checks ----------------------------------------------------

BOOL CQBrowseCtl::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  if (Model() == NULL) return CGXBrowserWnd::StoreMoveDataRows(range, order);
  // Everything is checked before the model is touched, so a refused order changes nothing. The
  // range must lie within rows 1 to n and hold exactly as many rows as the order has entries.
  const int n = Model()->RowCount();
  const INT_PTR m = order.GetSize();
  if (!range.IsValid() || range.top < 1 || range.bottom < range.top ||
      static_cast<INT_PTR>(range.bottom - range.top + 1) != m || range.bottom > static_cast<DWORD>(n))
    return FALSE;
  // Entry i of the new order shows the record the old order showed at row top + order[i].
  std::vector<int> now(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) now[static_cast<size_t>(i)] = Model()->RecordIndexOfRow(static_cast<DWORD>(i) + 1);
  std::vector<int> next(now);
  for (INT_PTR i = 0; i < m; ++i) {
    if (order[i] >= static_cast<DWORD>(m)) return FALSE;
    // With range.top 3 and order 2, 0, 1, rows 3, 4 and 5 take the records that rows 5, 3 and 4
    // showed. Reading from the untouched copy keeps a record from being overwritten before it has
    // moved, and rows outside the range keep theirs.
    next[static_cast<size_t>(range.top - 1 + i)] = now[static_cast<size_t>(range.top - 1 + order[i])];
  }
  return Model()->SetRowOrder(next);
}

BOOL CQBrowseCtl::FlushEdit() {
  if (GetBrowseParam() == NULL || GetEditMode() == gxBrowseNoMode) return TRUE;
  CString strError;
  return Update(&strError);
}

BOOL CQBrowseCtl::CanCut() {
  if (Model() == NULL) return CGXBrowserWnd::CanCut();
  return !IsReadOnly() && CanCopy();
}

BOOL CQBrowseCtl::Cut() {
  if (Model() == NULL) return CGXBrowserWnd::Cut();
  CGXRangeList list;
  if (!CopyRangeList(list, TRUE)) return FALSE;
  // The copy must come before the clear, which empties the cells. Fields that may not be edited
  // keep their values in the working copy, because the flush turns them away.
  Copy();
  ClearCellsInList(list, FALSE);
  FlushEdit();
  return TRUE;
}

BOOL CQBrowseCtl::CanPaste() {
  if (Model() == NULL) return CGXBrowserWnd::CanPaste();
  DWORD r = 0, c = 0;
  // The core grid is asked directly, past the browser class, just as Paste calls the core's paste.
  // The conditions here and in Paste belong together and should change together.
  return CanUpdate() && !IsReadOnly() && GetRowCount() > 0 && GetCurrentCell(r, c) && CGXGridCore::CanPaste();
}

BOOL CQBrowseCtl::Paste() {
  if (Model() == NULL) return CGXBrowserWnd::Paste();
  DWORD r = 0, c = 0;
  if (!CanUpdate() || IsReadOnly() || GetRowCount() == 0 || !GetCurrentCell(r, c)) return FALSE;
  // The clipboard's text, not the grid's own cell format: only values reach the records.
  m_nClipboardFlags &= ~0x10u;
  const BOOL bPasted = CGXGridCore::Paste();
  FlushEdit();
  // r and c were taken before the paste, so the current cell ends where the paste began. The flush
  // comes first, so that the record the paste ended in is written before the cell moves.
  SetCurrentCell(r, c, GX_INVALIDATE | GX_SCROLLINVIEW);
  Redraw(GX_INVALIDATE, TRUE);
  return bPasted;
}

BOOL CQBrowseCtl::OnValidateCell(DWORD nRow, DWORD nCol) {
  if (!CGXBrowserWnd::OnValidateCell(nRow, nCol)) return FALSE;
  const int nField = Model() != NULL ? GetFieldIndex(nCol) : -1;
  const _formcolumn* pCol = nField >= 0 ? Model()->Column(nField + 1) : NULL;
  CGXControl* pControl = pCol != NULL && pCol->type == QVCOL_DOUBLE ? GetControl(nRow, nCol) : NULL;
  if (pControl == NULL) return TRUE;
  CString s;
  pControl->GetCurrentText(s);
  // Read and written twice with 15 significant digits: the value stored is the one shown.
  CString strNormal = s;
  for (int i = 0; i < 2; ++i) strNormal = QVFormatDouble15(strNormal);
  // A text that is already normal leaves the control untouched. A changed one is put back and
  // marked modified by hand, so that the new text counts as an edit.
  if (strNormal != s) {
    pControl->SetValue(strNormal);
    pControl->SetModify(TRUE);
  }
  return TRUE;
}

BOOL CQBrowseCtl::ChooseColor(COLORREF crInit, COLORREF& crChosen) {
  CColorDialog dlg(crInit, CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  crChosen = dlg.GetColor();
  return TRUE;
}

BOOL CQBrowseCtl::OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT, CPoint) {
  const int nField = Model() != NULL && nRow > 0 && nCol > 0 ? GetFieldIndex(nCol) : -1;
  const _formcolumn* pCol = nField >= 0 ? Model()->Column(nField + 1) : NULL;
  if (pCol == NULL || !Model()->IsEditable() || pCol->type != QVCOL_COLOR || IsReadOnly()) return TRUE;
  const COLORREF crInit = static_cast<COLORREF>(QVReadColor(GetValueRowCol(nRow, nCol)));
  COLORREF cr = 0;
  if (!ChooseColor(crInit, cr)) return TRUE;  // cancelled: nothing recorded
  // The transaction makes the colour change one named undo step, and its commit is what reports
  // the step to the model. The flush follows so that the value does not stay pending in the
  // record.
  BeginTrans("Cells Color");
  QVSetGridCellColor(this, CGXRange(nRow, nCol, nRow, nCol), cr);
  CommitTrans();
  FlushEdit();
  return TRUE;
}

// ---- printing -----------------------------------------------------------------------------

void CQBrowseCtl::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CGXBrowserWnd::OnGridPrepareDC(pDC, pInfo);
  // pInfo is NULL when drawing on the screen, so the print settings touch printed pages only.
  if (pInfo != NULL) QVFormPrepareDC(this, pDC);
}

void CQBrowseCtl::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  CString texts[6];
  double dZoom = 1;
  QVFormBeginPage(this, texts, dZoom);
  // The page rectangle is saved because the base call receives pInfo and may alter it. The texts
  // and zoom obtained at the start of the page are likewise held for its end.
  const CRect rcPage = pInfo->m_rectDraw;
  CGXBrowserWnd::OnGridPrint(pDC, pInfo);
  QVFormEndPage(pDC, pInfo, rcPage, texts, dZoom);
}
