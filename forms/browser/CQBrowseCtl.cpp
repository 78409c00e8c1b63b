// CQBrowseCtl.cpp - the record-browser grid of the browser forms.
#include "CQBrowseCtl.h"

#include <algorithm>

#include "CChildFrame.h"
#include "CQBrowserForm.h"
#include "GXCommand.h"
#include "GXFont.h"
#include "GXStyle.h"
#include "QVFormsRes.h"

CQBrowseCtl::CQBrowseCtl(LPCSTR pszLayout) : m_pszLayout(pszLayout != NULL ? pszLayout : "") {}

CQBrowseCtl::~CQBrowseCtl() = default;

CQFormModel* CQBrowseCtl::Model() const { return m_pForm != NULL ? &m_pForm->Model() : NULL; }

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
  CClientDC dc(this);
  int w = 8, h = 16;
  GetFontMetrics(&dc, w, h);
  DWORD nFrozen = 0;
  BOOL bLeading = TRUE;
  for (int c = 1; c <= Model()->ColumnCount(); ++c) {
    const _formcolumn* pCol = Model()->Column(c);
    int nChars = pCol->type == QVCOL_DATETIME ? 24 : pCol->width + 2;
    if (m_pForm->m_nListKind == QVLIST_JOBS && c == 22) nChars = 5;
    SetColWidth(static_cast<DWORD>(c), static_cast<DWORD>(c), nChars * w, NULL, 0, gxDo);
    if (bLeading && pCol->required) ++nFrozen;
    else bLeading = FALSE;
  }
  m_nFrozenWanted = nFrozen;
  SetFrozenCols(nFrozen, 0, 0, gxDo);
  FitFrozenCols();
}

void CQBrowseCtl::FitFrozenCols() {
  if (GetParam() == NULL || m_hWnd == NULL) return;
  CRect rc;
  GetClientRect(rc);
  if (rc.Width() <= 0) return;
  DWORD n = std::min<DWORD>(m_nFrozenWanted, GetColCount());
  while (n > 0 && CalcSumOfColWidths(0, n) > rc.Width() / 2) --n;
  if (n != GetFrozenCols()) {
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
  const long nRecord = GetRecordIndex(nRow);
  const int nField = GetFieldIndex(nCol);
  if (nRecord < 0 || nField < 0) return FALSE;
  QVCellLook look;
  if (!Model()->FormatCell(static_cast<DWORD>(nRecord) + 1, static_cast<DWORD>(nField) + 1, look)) return FALSE;
  style.SetValue(pszPending != NULL ? CString(pszPending) : look.text);
  if (look.bColors) style.SetInterior(look.crInterior).SetTextColor(look.crText);
  if (look.bRightAlign) style.SetHorizontalAlignment(DT_RIGHT);
  const int nKind = m_pForm->m_nListKind;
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
  if (bEditable && pCol != NULL && pCol->type == QVCOL_TEXT && pCol->width > 0 && !(nKind == QVLIST_JOBS && nField == 28))
    style.SetMaxLength(static_cast<WORD>(pCol->width));
  return TRUE;
}

void CQBrowseCtl::OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue) {
  if (Model() == NULL) return CGXBrowserWnd::OnFlushCellValue(nRow, nCol, pszValue);
  const long nRecord = GetRecordIndex(nRow);
  const int nField = GetFieldIndex(nCol);
  if (nRecord < 0 || nField < 0 || !IsEditableField(m_pForm->m_nListKind, nField)) return;
  if (!m_pForm->CanStoreCell(static_cast<int>(nRecord), nField, pszValue)) return;
  Model()->StoreCell(static_cast<DWORD>(nRecord) + 1, static_cast<DWORD>(nField) + 1, pszValue);
}

void CQBrowseCtl::AddCommand(CGXCommand* pCmd, int ctCmd) {
  const CString strName = pCmd != NULL ? pCmd->GetName() : CString();
  const BOOL bTopLevel = GetParam() != NULL && GetParam()->m_nOpenTransactions == 0 && !m_bBlockCmd;
  CGXBrowserWnd::AddCommand(pCmd, ctCmd);
  if (bTopLevel && Model() != NULL && Model()->OnGridCommand(ctCmd, strName)) UpdateApplyButton();
}

BOOL CQBrowseCtl::OnTrackColWidthEnd(DWORD, int) {
  if (Model() != NULL) Model()->OnColWidthDragged();
  return TRUE;
}

BOOL CQBrowseCtl::OnTrackRowHeightEnd(DWORD nRow, int) {
  if (Model() != NULL) Model()->OnRowHeightDragged(nRow);
  return TRUE;
}

void CQBrowseCtl::SetModified(BOOL bModified) {
  if (Model() == NULL) return;
  Model()->SetModified(bModified);
  UpdateApplyButton();
}

void CQBrowseCtl::UpdateApplyButton() {
  if (m_pForm == NULL || !Model()->IsEditable()) return;
  if (CChildFrame* pFrame = dynamic_cast<CChildFrame*>(m_pForm->GetParentFrame())) pFrame->UpdateTitle();
  if (m_pForm->m_btnApply.m_hWnd != NULL) m_pForm->m_btnApply.EnableWindow(Model()->IsApplyEnabled());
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
  CString strTitle = GetValueRowCol(0, nCol);
  strTitle.Remove('\n');
  const int nKind = QVListJumpKind(m_pForm->MenuListKind(), strTitle);
  QVAddListJumps(menu, nKind, m_pForm->MenuListKind(), m_pForm->IsUnassignedList(), strTitle);
  return TRUE;
}

BOOL CQBrowseCtl::OnRButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT, CPoint pt) {
  QVContextMenu menu;
  if (BuildContextMenu(nRow, nCol, menu) && menu.Popup() != NULL) {
    ClientToScreen(&pt);
    CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : GetParentFrame();
    if (pOwner != NULL) ::TrackPopupMenu(menu.Popup(), TPM_RIGHTBUTTON, pt.x, pt.y, 0, pOwner->GetSafeHwnd(), NULL);
  }
  return TRUE;
}
