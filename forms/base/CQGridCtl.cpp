// CQGridCtl.cpp - the grid control of the editable grid forms.
#include "CQGridCtl.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "CChildFrame.h"
#include "CQGridForm.h"
#include "QVProgram.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStyle.h"
#include "QVCapacityUnits.h"
#include "QVFormsRes.h"
#include "QVTextChecks.h"

int QVPageFontHeight(double dZoom) {
  if (dZoom <= 0) dZoom = 1;
  int n = static_cast<int>(110.0 / dZoom);
  if (n % 10 != 0) n += 10 - n % 10;
  return n;
}

// Derives the character cell from the selected font. The reported average width is replaced by the
// measured average of 52 Latin letters when it exceeds one and a half times that: 12 against 6
// becomes 6, while 7 against 6 stays 7. The pitch bit then makes the factor 2/2 or 3/2, so an
// average of 6 gives a width of 6 for a fixed-pitch font and 9 for a variable-pitch one.
void QVFormFontMetrics(CDC* pDC, int& nWidth, int& nHeight) {
  TEXTMETRICA tm;
  memset(&tm, 0, sizeof(tm));
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  int nAverage = static_cast<int>(tm.tmAveCharWidth);
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int nLetters = static_cast<int>(sizeof(kLetters) - 1);
  SIZE size = {0, 0};
  if (::GetTextExtentPoint32A(pDC->m_hDC, kLetters, nLetters, &size) && size.cx > 0) {
    // Adding half the letter count rounds to the nearest unit instead of cutting off.
    const int nLetterAverage = static_cast<int>((size.cx + nLetters / 2) / nLetters);
    // A full-width average is about twice the letters' one; a Latin font's stays near it.
    if (nLetterAverage > 0 && 2 * nAverage > 3 * nLetterAverage) nAverage = nLetterAverage;
  }
  // The TMPF_FIXED_PITCH bit is set for variable-pitch fonts.
  nWidth = ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) | 2) * nAverage / 2;
  nHeight = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
  // A failed metrics call leaves the zeroed structure, so both sizes would come out as 0; callers
  // get at least 1.
  if (nWidth < 1) nWidth = 1;
  if (nHeight < 1) nHeight = 1;
}

CQGridCtl::CQGridCtl(LPCSTR pszLayout) : m_pszLayout(pszLayout != NULL ? pszLayout : "") {}

CQGridCtl::~CQGridCtl() = default;

// NULL as long as no form is attached. The overrides below test for that and then fall back to the
// base grid or do nothing, so a new use of the model needs the same test.
CQFormModel* CQGridCtl::Model() const { return m_pForm != NULL ? &m_pForm->Model() : NULL; }

void CQGridCtl::InitialUpdate() {
  CGXGridWnd::InitialUpdate();
  if (GetParam() != NULL) GetParam()->SetParamFlag(FALSE);
  EnableMouseWheel();
}

// ---- cells through the form ----------------------------------------------------------------

BOOL CQGridCtl::GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  // The base fills in what the grid itself holds, then the form lays the record's content over it,
  // so the order decides which one wins. Header cells and gxRowColStyles requests have no record
  // behind them and stay with the base. LoadCellStyle stands first in the final || so that it runs
  // even when the base already found a style.
  const BOOL bStored = CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mt, nType);
  if (m_pForm == NULL || nRow == 0 || nCol == 0 || nType == gxRowColStyles) return bStored;
  return m_pForm->LoadCellStyle(nRow, nCol, style, mt, nType) || bStored;
}

// Counterpart of GetStyleRowCol: a data cell's value goes to the form and is not kept in the
// grid's own style storage, otherwise the two could disagree. The same header and gxRowColStyles
// cases go to the base.
BOOL CQGridCtl::StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) {
  if (m_pForm == NULL || nRow == 0 || nCol == 0 || nType == gxRowColStyles)
    return CGXGridWnd::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  if (pStyle != NULL && mt != gxRemove && !pStyle->GetIncludeValue()) return TRUE;  // no value: nothing to store
  // gxRemove skips the value test above, so a removal reaches the form as a NULL style whatever
  // pStyle holds.
  return m_pForm->StoreCell(nRow, nCol, mt == gxRemove ? NULL : pStyle);
}

// The form's count is the one in force, so the grid cannot show more or fewer rows than there are
// records.
DWORD CQGridCtl::GetRowCount() { return m_pForm != NULL ? m_pForm->GetRowCount() : CGXGridWnd::GetRowCount(); }

// The records come first: if the form refuses, the grid is left as it was. Defaults can only be
// written once the new rows exist. The base is called last, with bProcessed TRUE to tell it that
// the data side is already done.
BOOL CQGridCtl::StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed) {
  if (m_pForm == NULL) return CGXGridWnd::StoreInsertRows(nRow, nCount, bProcessed);
  if (!m_pForm->InsertRows(nRow, nCount, 0)) return FALSE;
  m_pForm->ApplyDefaults(nRow, nCount);
  CGXGridWnd::StoreInsertRows(nRow, nCount, TRUE);
  return TRUE;
}

// Same order as for inserting: the form removes the records or refuses, and only then does the
// base follow with bProcessed TRUE.
BOOL CQGridCtl::StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed) {
  if (m_pForm == NULL) return CGXGridWnd::StoreRemoveRows(nFromRow, nToRow, bProcessed);
  if (!m_pForm->RemoveRows(nFromRow, nToRow, 0)) return FALSE;
  CGXGridWnd::StoreRemoveRows(nFromRow, nToRow, TRUE);
  return TRUE;
}

// Moves no record; it builds a new row order. order[i] is the offset from the first moved row of
// the row that ends up at position i. With range.top 3 and order {2, 0, 1}, row 3 shows what row 5
// had, row 4 what row 3 had and row 5 what row 4 had. Rows outside the range keep their records.
BOOL CQGridCtl::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  if (m_pForm == NULL) return CGXGridWnd::StoreMoveDataRows(range, order);
  const CQFormModel& m = *Model();
  std::vector<int> rows(static_cast<size_t>(m.RowCount()));
  // Starts from the order now shown, not from the record order, so that a second sort builds on
  // the first.
  for (int r = 1; r <= m.RowCount(); ++r) rows[r - 1] = m.RecordIndexOfRow(static_cast<DWORD>(r));
  // Entries are read from rows and written to moved; with a single array, a row already
  // overwritten could be read again as a source.
  std::vector<int> moved(rows);
  const DWORD nFirst = range.top > 0 ? range.top : 1;
  for (INT_PTR i = 0; i < order.GetSize(); ++i) {
    const DWORD nTo = nFirst + static_cast<DWORD>(i), nFrom = nFirst + order[i];
    // An offset outside the table refuses the whole move before the form has been given anything.
    if (nTo < 1 || nTo > rows.size() || nFrom < 1 || nFrom > rows.size()) return FALSE;
    moved[nTo - 1] = rows[nFrom - 1];
  }
  return m_pForm->SetRowOrder(0, moved);
}

BOOL CQGridCtl::GetSortKeyText(DWORD nRow, DWORD nCol, const CGXSortKey& key, const CGXStyle& style, CString& sKey) {
  const BOOL b = CGXGridWnd::GetSortKeyText(nRow, nCol, key, style, sKey);
  if (m_pForm != NULL) QVAdjustSortKey(sKey);
  return b;
}

// ---- layout marks and the corner cell --------------------------------------------------------

void CQGridCtl::GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight) { QVFormFontMetrics(pDC, nWidth, nHeight); }

// The drag only marks the layout as changed; it is not a pending data change and leaves Apply
// alone. Returning TRUE lets the grid take the new width.
BOOL CQGridCtl::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  if (Model() != NULL) Model()->OnColWidthDragged();
  return TRUE;
}

BOOL CQGridCtl::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  if (Model() != NULL) Model()->OnRowHeightDragged(nRow);
  return TRUE;
}

// Selects the data rows as one range of whole rows rather than as a table, so GetSelectionKind
// reports QVSEL_ROWS (QVSEL_ROW for a single row) and the row commands see them. With no rows only
// the mark is set, and the next click on the corner cell clears it again.
void CQGridCtl::SelectAllRows() {
  SetCurrentCell(0, 0, GX_UPDATENOW);
  if (GetRowCount() > 0) {
    SetSelection(NULL);
    CGXRange range;
    range.SetRows(1, GetRowCount());
    SelectRange(range, TRUE, TRUE);
  }
  if (Model() != NULL) Model()->SetAllSelected(TRUE);
}

BOOL CQGridCtl::OnGridLButtonDown(UINT nFlags, CPoint point) {
  if (Model() == NULL) return CGXGridWnd::OnGridLButtonDown(nFlags, point);
  // MK_LBUTTON is left out because it is set on every left press. Any other key or button makes
  // this an extending or combined click, which the base handles without the corner toggle.
  const UINT nOthers = MK_CONTROL | MK_SHIFT | MK_MBUTTON | MK_RBUTTON;
  if ((nFlags & nOthers) != 0) {
    Model()->SetAllSelected(FALSE);
    return CGXGridWnd::OnGridLButtonDown(nFlags, point);
  }
  DWORD nRow = 0, nCol = 0;
  const int nHit = HitTest(point, &nRow, &nCol);
  // The corner cell works as a toggle on the all-selected mark, not on the actual selection. Each
  // other path through this method must therefore clear the mark, or the next corner click would
  // deselect instead of select.
  if (nHit == GX_HEADERHIT && nRow == 0 && nCol == 0) {
    if (Model()->IsAllSelected()) {
      SetSelection(NULL);
      SetCurrentCell(0, 0, GX_UPDATENOW);
      Model()->SetAllSelected(FALSE);
    } else {
      SelectAllRows();
    }
    return TRUE;
  }
  const BOOL b = CGXGridWnd::OnGridLButtonDown(nFlags, point);
  Model()->SetAllSelected(FALSE);
  return b;
}

// ---- change counting ----------------------------------------------------------------------

void CQGridCtl::AddCommand(CGXCommand* pCmd, int ctCmd) {
  // Name and nesting level are taken before the base call, because the base takes the command over
  // and may change the state they describe.
  const CString strName = pCmd != NULL ? pCmd->GetName() : CString();
  const BOOL bTopLevel = GetParam() != NULL && GetParam()->m_nOpenTransactions == 0 && !m_bBlockCmd;
  CGXGridWnd::AddCommand(pCmd, ctCmd);
  // Steps inside a transaction count once when it commits; undo and redo count in their own
  // operations (one step however many commands they replay).
  if (bTopLevel && ctCmd == gxDo && Model() != NULL && Model()->OnGridCommand(ctCmd, strName)) UpdateApplyButton();
}

// Only the commit that closes the outermost transaction counts, so one open transaction is looked
// for before the base lowers the number. The name is copied beforehand for the same reason. The
// head of the undo list is remembered as the transaction's block; if it is still the head
// afterwards, the block was kept. Only its address is compared, since a dropped block may no
// longer exist.
void CQGridCtl::CommitTrans() {
  CGXGridParam* pParam = GetParam();
  const BOOL bOuter = pParam != NULL && pParam->m_nOpenTransactions == 1;
  const CString strName = m_sTransName;
  CObject* pBlock = bOuter && !pParam->GetUndoList().IsEmpty() ? pParam->GetUndoList().GetHead() : NULL;
  CGXGridWnd::CommitTrans();
  // An empty transaction is dropped by the commit and leaves no step behind.
  if (pBlock != NULL && !pParam->GetUndoList().IsEmpty() && pParam->GetUndoList().GetHead() == pBlock &&
      Model() != NULL && Model()->OnGridCommand(gxDo, strName))
    UpdateApplyButton();
}

BOOL CQGridCtl::Undo() { return ReplayStep(TRUE); }
BOOL CQGridCtl::Redo() { return ReplayStep(FALSE); }

// Shared path of Undo and Redo. It reports the replayed step to the model with its type and name,
// so that the change count follows the undo list.
BOOL CQGridCtl::ReplayStep(BOOL bUndo) {
  CGXGridParam* pParam = GetParam();
  if (pParam == NULL) return bUndo ? CGXGridWnd::Undo() : CGXGridWnd::Redo();
  CObList& from = bUndo ? pParam->GetUndoList() : pParam->GetRedoList();
  // The return value alone does not show that a recorded step was replayed; the list must also
  // have become shorter. The name has to be read now, because the replay takes the command off
  // this list.
  const INT_PTR nBefore = from.GetCount();
  const CString strName = from.IsEmpty() ? CString() : static_cast<CGXCommand*>(from.GetHead())->GetName();
  const BOOL b = bUndo ? CGXGridWnd::Undo() : CGXGridWnd::Redo();
  if (!b || from.GetCount() >= nBefore) return b;  // no step of the list was replayed
  if (Model() != NULL && Model()->OnGridCommand(bUndo ? gxUndo : gxRedo, strName)) {
    // Rows inserted and undone cannot be redone into the same records.
    if (bUndo && strName == "Insert Rows") pParam->EmptyUndoList();
    UpdateApplyButton();
  }
  return b;
}

// For changes that do not come through the undo list: TRUE adds one pending change, FALSE resets
// the count. The button is refreshed here because the model does not know the window.
void CQGridCtl::SetModified(BOOL bModified) {
  if (Model() == NULL) return;
  Model()->SetModified(bModified);
  UpdateApplyButton();
}

// Call this after anything that alters the change count. The frame title and the button are
// brought up to date together; a parent that is no CChildFrame is passed over.
void CQGridCtl::UpdateApplyButton() {
  if (m_pForm == NULL || !Model()->IsEditable()) return;
  if (CChildFrame* pFrame = dynamic_cast<CChildFrame*>(m_pForm->GetParentFrame())) pFrame->UpdateTitle();
  // The button may have no window yet, and EnableWindow needs one.
  if (m_pForm->ApplyButton().m_hWnd != NULL) m_pForm->ApplyButton().EnableWindow(Model()->IsApplyEnabled());
}

// Gives a menu only for a click inside the selection, with the current cell counted as part of it.
// FALSE means that no menu is to be shown.
BOOL CQGridCtl::BuildContextMenu(DWORD nRow, DWORD nCol, QVContextMenu& menu) {
  if (GetParam() == NULL) return FALSE;
  CGXRangeList list;
  CopyRangeList(list, TRUE);
  if (!list.IsCellInList(nRow, nCol)) return FALSE;
  if (!menu.LoadBase()) return FALSE;
  // The form sets the kind and text of a single cell's column; any other click has none.
  SetJumpCommand(0, "");
  // The jump arrives through SetJumpCommand, whose two members the next line reads. The reset
  // before this call is needed, or a click on a range would offer the jump of the cell clicked
  // earlier.
  if (GetSelectionKind() == QVSEL_CELL && m_pForm != NULL) m_pForm->GetJumpCommand(nRow, nCol);
  QVAddFormJumps(menu, m_nJumpCommand, m_strJumpText, m_pForm != NULL ? m_pForm->TableIndex() : -1);
  return TRUE;
}

void CQGridCtl::ShowContextMenu(QVContextMenu& menu, CPoint ptScreen) {
  // The main window owns the menu, so the chosen command is sent there and takes the usual command
  // routing; the parent frame stands in when there is no main window.
  CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : GetParentFrame();
  if (menu.Popup() == NULL || pOwner == NULL) return;
  ::TrackPopupMenu(menu.Popup(), TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, pOwner->GetSafeHwnd(), NULL);
}

BOOL CQGridCtl::OnRButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT, CPoint pt) {
  QVContextMenu menu;
  if (BuildContextMenu(nRow, nCol, menu)) {
    // The click comes in client coordinates, while TrackPopupMenu expects screen coordinates.
    ClientToScreen(&pt);
    ShowContextMenu(menu, pt);
  }
  return TRUE;
}

void CQGridCtl::SetJumpCommand(int nCommand, LPCSTR pszText) {
  m_nJumpCommand = nCommand;
  m_strJumpText = pszText != NULL ? pszText : "";
}

// ---- selection --------------------------------------------------------------------------------

int CQGridCtl::CompareColumnTitle(DWORD nCol, LPCSTR pszText) {
  // Returns 0 for a match, like strcmp; column 0 and a missing text never match.
  if (nCol == 0 || pszText == NULL) return 1;
  CString strTitle = GetValueRowCol(0, nCol);
  // Titles may be broken over several header lines; the text to compare has no breaks.
  strTitle.Remove('\n');
  const CString strSpec = CFormView0::LoadText(8104, "仕様ｺｰﾄﾞ");
  // The specification title matches by its beginning only, so a column whose title continues after
  // it, for example with a number, also gives 0. Other titles must be equal in full.
  if (strSpec == pszText) return strncmp(strTitle, pszText, strlen(pszText));
  return strcmp(strTitle, pszText);
}

QVSelKind QVGridSelectionKind(CGXGridCore* pGrid) {
  if (pGrid == NULL || pGrid->GetParam() == NULL || pGrid->GetRowCount() == 0) return QVSEL_NONE;
  CGXRangeList list;
  if (!pGrid->CopyRangeList(list, TRUE) || list.IsEmpty()) return QVSEL_NONE;
  // Several ranges are QVSEL_OTHER even when all of them are whole rows; QVGridIsRowRangeSelection
  // tells that case apart.
  if (list.GetCount() > 1) return QVSEL_OTHER;
  const CGXRange& r = *list.GetHead();
  if (r.IsRows()) return r.top == r.bottom ? QVSEL_ROW : QVSEL_ROWS;
  if (r.IsCols()) return r.left == r.right ? QVSEL_COL : QVSEL_COLS;
  if (r.IsCells()) {
    // A single cell in the header row counts as no selection, and a block such as rows 2 to 4 of
    // one column is QVSEL_OTHER, so QVSEL_CELL means exactly one cell below the header row.
    if (r.top == r.bottom && r.left == r.right) return r.top == 0 ? QVSEL_NONE : QVSEL_CELL;
    return QVSEL_OTHER;
  }
  return QVSEL_OTHER;
}

// TRUE only for two or more ranges that are all whole rows. With rows 2 to 3 and row 7 selected,
// the kind is QVSEL_OTHER but this is TRUE, and QVRemovalRuns turns the ranges into (2, 3) and
// then (5, 5), as two rows above row 7 are gone by then.
BOOL QVGridIsRowRangeSelection(CGXGridCore* pGrid) {
  if (pGrid == NULL || pGrid->GetParam() == NULL || pGrid->GetRowCount() == 0) return FALSE;
  CGXRangeList list;
  if (!pGrid->CopyRangeList(list, TRUE) || list.GetCount() < 2) return FALSE;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    if (!list.GetNext(pos)->IsRows()) return FALSE;
  return TRUE;
}

// Single means at most one block, of whatever size: an empty list passes as well, and only several
// ranges or a lone header cell fail.
BOOL QVGridIsSingleSelection(CGXGridCore* pGrid) {
  if (pGrid == NULL || pGrid->GetParam() == NULL) return FALSE;
  CGXRangeList list;
  pGrid->CopyRangeList(list, TRUE);
  if (list.GetCount() > 1) return FALSE;
  if (list.IsEmpty()) return TRUE;
  const CGXRange& r = *list.GetHead();
  if (r.IsCells() && r.top == r.bottom && r.left == r.right && (r.top == 0 || r.left == 0)) return FALSE;
  return TRUE;
}

QVSelKind CQGridCtl::GetSelectionKind() { return QVGridSelectionKind(this); }
BOOL CQGridCtl::IsRowRangeSelection() { return QVGridIsRowRangeSelection(this); }
BOOL CQGridCtl::IsSingleSelection() { return QVGridIsSingleSelection(this); }

// ---- cell checks and colours ---------------------------------------------------------------

void QVSetGridCellColor(CGXGridCore* pGrid, const CGXRange& range, COLORREF cr) {
  CGXStyle style;
  CString s;
  // The colour is stored as its decimal number, so pure red becomes "255". The value is essential:
  // StoreStyleRowCol drops a style without one, and the record would keep its old colour while the
  // interior alone changed.
  s.Format("%lu", static_cast<unsigned long>(cr));
  style.SetInterior(cr).SetTextColor(QVContrastTextColor(cr) == RGB(0, 0, 0) ? 0 : 0xFFFFFF).SetValue(s);
  pGrid->SetStyleRange(range, style);
}

void CQGridCtl::SetCellColor(const CGXRange& range, COLORREF cr) { QVSetGridCellColor(this, range, cr); }

// A refused check keeps the cell even when the checker's text is missing from the resources.
static CString Refusal(const CString& strMessage) {
  return strMessage.IsEmpty() ? CFormView0::LoadText(IDS_QV_FORM_TIMELIST_BAD, "不正な時刻が含まれています。") : strMessage;
}

// Picks the check by layout name and column title, so a column whose title no longer equals the
// resource text loses its check. An empty result accepts the text, as it does for columns not
// listed here. s is a copy, so trimming it leaves the caller's text alone; strNormal is handed
// only to the duration check.
CString CQGridCtl::CheckText(LPCSTR pszTitle, CString s, CString& strNormal) {
  const CString strLayout(m_pszLayout);
  const CString strTitle(pszTitle);
  CString strMessage;
  if (strLayout == "LQRESOURCEF" && strTitle == CFormView0::LoadText(4277, "ﾀｲﾑﾊﾞｹｯﾄ")) {
    if (!CheckTimeList(s, 14, strMessage)) return Refusal(strMessage);
  } else if (strLayout == "LQRESOURCEF" && strTitle == CFormView0::LoadText(4278, "開始時刻指定")) {
    // Leading blanks must go before the first character decides: "M30" is checked as a duration
    // list, while a text without a capital H or M in front is checked as a time list.
    s.TrimLeft();
    if (!s.IsEmpty() && (s[0] == 'H' || s[0] == 'M')) {
      if (!CheckDurationList(s, 2, strNormal, strMessage)) return Refusal(strMessage);
    } else if (!CheckTimeList(s, 14, strMessage)) {
      return Refusal(strMessage);
    }
  } else if (strLayout == "LQABILITYF" && strTitle == CFormView0::LoadText(4364, "最小製造時間")) {
    // Taken only in the form the engine reads: a text it cannot read would be logged and
    // ignored by every planning run.
    if (!QVIsMinimumTimeText(s))
      return CFormView0::LoadText(IDS_QV_FORM_BAD_MINIMUM, "最小製造時間は単位（D、H、M、S）と数値で入力してください。（例：M30）");
  } else if (strLayout == "LQPROCESSF" && strTitle == CFormView0::LoadText(4387, "工程順")) {
    if (!IsNumberText(s, FALSE, FALSE))
      return CFormView0::LoadText(IDS_QV_FORM_BADORDER, "不正な文字('+'､ '-'､ ',')が含まれています。");
  }
  return CString();
}

// Checks the text still in the editor, before it is stored. The base may refuse first; then the
// column's type decides, and a cell without a column or control is accepted. FALSE keeps the entry
// from being accepted, with the warning text as the reason.
BOOL CQGridCtl::OnValidateCell(DWORD nRow, DWORD nCol) {
  if (!CGXGridWnd::OnValidateCell(nRow, nCol)) return FALSE;
  const _formcolumn* pCol = Model() != NULL ? Model()->Column(static_cast<int>(nCol)) : NULL;
  CGXControl* pControl = pCol != NULL ? GetControl(nRow, nCol) : NULL;
  if (pControl == NULL) return TRUE;
  CString s;
  pControl->GetCurrentText(s);
  CString strNormal, strMessage;
  switch (pCol->type) {
    case QVCOL_COLOR:
      // Base 0 also reads hexadecimal, so "0xFF" becomes "255". Nothing is refused here: a text
      // without a leading number, or an empty one, becomes "0".
      strNormal.Format("%lu", strtoul(s, NULL, 0));
      break;
    case QVCOL_INT16:
    case QVCOL_INT32: {
      // Decimal only: a zero-padded "010" is ten, and "0x10" or "abc" is no number.
      long long n = 0;
      // The 16-bit range spans signed and unsigned values alike, -32768 to 65535, so 65535 passes
      // and 65536 is refused.
      const long long nMin = pCol->type == QVCOL_INT16 ? -32768 : -2147483647LL - 1;
      const long long nMax = pCol->type == QVCOL_INT16 ? 65535 : 2147483647LL;
      if (!QVParseDecimalStrict(s, nMin, nMax, n)) {
        SetWarningText(CFormView0::LoadText(IDS_QV_FORM_NOT_INTEGER, "整数を入力してください。"));
        return FALSE;
      }
      strNormal.Format("%lld", n);
      break;
    }
    case QVCOL_DOUBLE: {
      QVCellLook look;
      double d = 0;
      // The text is stored into a local double and formatted back, so the editor ends up with the
      // text the cell will show. The column is copied to set its offset to 0, since the value lies
      // at the start of d and not inside a record; the shared column table must stay unchanged.
      _formcolumn col = *pCol;
      col.offset = 0;
      QVStoreField(col, &d, s);
      QVFormatField(col, &d, look);
      strNormal = look.text;
      break;
    }
    case QVCOL_TEXT:
      strMessage = CheckText(pCol->title, s, strNormal);
      break;
    default: break;
  }
  if (!strMessage.IsEmpty()) {
    SetWarningText(strMessage);
    return FALSE;
  }
  // "010" in an integer column is replaced by "10", while "10" is left alone and so is its
  // modified flag.
  if (!strNormal.IsEmpty() && strNormal != s) {
    // The normalised text is what gets stored: the edit stays modified.
    pControl->SetValue(strNormal);
    pControl->SetModify(TRUE);
  }
  return TRUE;
}

// FALSE when the user cancels, with crChosen left as it was.
BOOL CQGridCtl::ChooseColor(COLORREF crInit, COLORREF& crChosen) {
  CColorDialog dlg(crInit, CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  crChosen = dlg.GetColor();
  return TRUE;
}

BOOL CQGridCtl::OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) {
  const _formcolumn* pCol = Model() != NULL ? Model()->Column(static_cast<int>(nCol)) : NULL;
  if (pCol == NULL || !Model()->IsEditable() || nRow == 0 || pCol->type != QVCOL_COLOR || IsReadOnly()) return TRUE;
  const COLORREF crInit = static_cast<COLORREF>(QVReadColor(GetValueRowCol(nRow, nCol)));
  COLORREF cr = 0;
  if (!ChooseColor(crInit, cr)) return TRUE;  // cancelled: nothing recorded
  // The transaction makes the colour change one named undo step, which CommitTrans then counts as
  // one pending change.
  BeginTrans("Cells Color");
  SetCellColor(CGXRange(nRow, nCol, nRow, nCol), cr);
  CommitTrans();
  return TRUE;
}

BOOL CQGridCtl::Cut() {
  CGXRangeList list;
  // Taken first, so that with nothing selected the command ends before anything is copied or
  // cleared.
  if (!CopyRangeList(list, TRUE)) return FALSE;
  Copy();
  ClearCellsInList(list, FALSE);
  return TRUE;
}

// ---- printing -----------------------------------------------------------------------------

void QVFormPageSettings(CString* pTexts, double& dZoom, double* pMargins) {
  // Defaults go in first, so zoom and margins are defined even where the settings supply nothing.
  // pMargins must have room for 4 values; the callers here pass 6 texts.
  dZoom = 1;
  for (int i = 0; i < 4; ++i) pMargins[i] = 0;
  QVPageSettings(dZoom, pTexts, pMargins);
}

void CQGridCtl::PageSettings(CString* pTexts, double& dZoom, double* pMargins) const {
  QVFormPageSettings(pTexts, dZoom, pMargins);
}

void QVFormPrepareDC(CGXGridCore* pGrid, CDC* pDC) {
  if (pGrid == NULL || pGrid->GetParam() == NULL) return;
  CString texts[6];
  double dZoom = 1, margins[4];
  QVFormPageSettings(texts, dZoom, margins);
  // Margins and scale are set each time the device context is prepared, from freshly read
  // settings. The texts are read along with them but not used at this point.
  CQPrintImp::SetPageMargins(pGrid->GetParam()->GetProperties(), margins[0], margins[1], margins[2], margins[3], dZoom);
  CQPrintImp::PrepareDC(pDC, dZoom > 0 ? dZoom : 1);
}

void QVFormBeginPage(CGXGridCore* pGrid, CString* pTexts, double& dZoom) {
  double margins[4];
  QVFormPageSettings(pTexts, dZoom, margins);
  CGXProperties* pProps = pGrid != NULL && pGrid->GetParam() != NULL ? pGrid->GetParam()->GetProperties() : NULL;
  if (pProps == NULL) return;
  CQPrintImp::SetPageMargins(pProps, margins[0], margins[1], margins[2], margins[3], dZoom);
  // The grid's own header and footer are emptied because QVFormEndPage draws the page texts;
  // otherwise both would be printed.
  pProps->m_dataHeader.RemoveAll();
  pProps->m_dataFooter.RemoveAll();
}

void CQGridCtl::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CGXGridWnd::OnGridPrepareDC(pDC, pInfo);
  // The framework passes print information only when printing or previewing, so drawing on the
  // screen keeps its scale and margins.
  if (pInfo != NULL) QVFormPrepareDC(this, pDC);
}

void CQGridCtl::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  CString texts[6];
  double dZoom = 1;
  QVFormBeginPage(this, texts, dZoom);
  // Must be saved before the base prints, as the engine narrows m_rectDraw to the grid's rectangle
  // and the page texts need the whole page.
  const CRect rcPage = pInfo->m_rectDraw;
  CGXGridWnd::OnGridPrint(pDC, pInfo);
  QVFormEndPage(pDC, pInfo, rcPage, texts, dZoom);
}

void QVFormEndPage(CDC* pDC, CPrintInfo* pInfo, const CRect& rcPage, const CString* pTexts, double dZoom) {
  // The engine left the grid's rectangle (inside the margins) in the print information: the
  // texts go into the page's, in the margins above and below the grid.
  const CRect rcGrid = pInfo->m_rectDraw;
  pInfo->m_rectDraw = rcPage;
  QVPrintPageTexts(pDC, pInfo, pTexts, dZoom);
  // Puts the engine's rectangle back, so whoever reads the print information next finds what the
  // engine left.
  pInfo->m_rectDraw = rcGrid;
}

void CQGridCtl::PrintPageTexts(CDC* pDC, CPrintInfo* pInfo, const CString* pTexts, double dZoom) {
  QVPrintPageTexts(pDC, pInfo, pTexts, dZoom);
}

// Draws six texts into the same rectangle: 0 to 2 at the top left, centre and right, 3 to 5 at the
// bottom in the same order.
void QVPrintPageTexts(CDC* pDC, CPrintInfo* pInfo, const CString* pTexts, double dZoom) {
  CFont font;
  LOGFONTA lf;
  memset(&lf, 0, sizeof(lf));
  lf.lfHeight = QVPageFontHeight(dZoom);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  const CString strFace = CFormView0::LoadText(IDS_QV_FORM_PAGE_FONT, "ＭＳ Ｐゴシック");
  // Copies at most one character less than the field holds; the zeroed structure supplies the
  // terminator for a long name.
  strncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);
  // The height is in tenths of a point (11 points at zoom 1), whatever the page's mapping.
  font.CreatePointFontIndirect(&lf, pDC);
  CFont* pOld = pDC->SelectObject(&font);
  // DT_BOTTOM only works together with DT_SINGLELINE, so the bottom texts are limited to one line
  // while the top ones may have several.
  static const UINT kFormats[6] = {0, DT_CENTER, DT_RIGHT, DT_BOTTOM | DT_SINGLELINE,
                                   DT_BOTTOM | DT_SINGLELINE | DT_CENTER, DT_BOTTOM | DT_SINGLELINE | DT_RIGHT};
  CRect rc = pInfo != NULL ? pInfo->m_rectDraw : CRect(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    // Expansion changes the string in place and depends on the page, so it works on a copy and the
    // template stays intact. The test for an empty text follows it because the expansion decides
    // what is left to draw.
    CString s = pTexts[i];
    CQPrintImp::ExpandPageText(s, pInfo);
    if (!s.IsEmpty()) pDC->DrawText(s, rc, kFormats[i]);
  }
  // The old font must be selected again before font is destroyed at the end of the function, since
  // a GDI object must not be deleted while a device context holds it.
  pDC->SelectObject(pOld);
}
