// CQDlgRows.cpp - the search, filter and sort dialogs of the form grids (see CQDlgRows.h).
#include "CQDlgRows.h"

#include "AfxPrompt.h"
#include "GXGridCore.h"
#include "QVDialogText.h"
#include "QVDialogsRes.h"

namespace {

// Controls are reached by id through window messages, so none of these helpers needs a control
// member in the dialog class.
void ComboReset(CWnd* pDlg, int nId) { pDlg->SendDlgItemMessage(nId, CB_RESETCONTENT); }
void ComboAdd(CWnd* pDlg, int nId, LPCSTR psz) {
  pDlg->SendDlgItemMessage(nId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
}
// CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, the same value the dialogs keep for "no
// choice".
int ComboSel(CWnd* pDlg, int nId) { return static_cast<int>(pDlg->SendDlgItemMessage(nId, CB_GETCURSEL)); }
// An index of -1 clears the selection, so what ComboSel returned can be passed back unchanged.
void ComboSetSel(CWnd* pDlg, int nId, int n) { pDlg->SendDlgItemMessage(nId, CB_SETCURSEL, static_cast<WPARAM>(n)); }

// A column list: an optional "none" entry, then the target's listed titles.
void FillColumns(CWnd* pDlg, int nId, QVRowTarget* pForm, LPCSTR pszNone) {
  // The list is emptied first, then "none" is added so that it takes index 0. Without a target the
  // list ends there.
  ComboReset(pDlg, nId);
  if (pszNone != NULL) ComboAdd(pDlg, nId, pszNone);
  if (pForm == NULL) return;
  CStringArray titles;
  pForm->ListedTitles(titles);
  for (INT_PTR i = 0; i < titles.GetSize(); ++i) ComboAdd(pDlg, nId, titles[i]);
}

// The text drop-down from the history (the list sorts its items), with the text in its edit.
void FillHistory(CWnd* pDlg, int nId, const QVTextHistory& history, const CString& strText) {
  ComboReset(pDlg, nId);
  for (const CString& s : history.Texts()) ComboAdd(pDlg, nId, s);
  // The text is set last because CB_RESETCONTENT also clears the edit part of a drop-down.
  pDlg->SetDlgItemText(nId, strText);
}

int Say(CWnd* pDlg, UINT nText, LPCSTR pszText, UINT nCaption, LPCSTR pszCaption) {
  return AfxPromptMessageBox(pDlg->GetSafeHwnd(), QVDlgLoadText(nText, pszText), QVDlgLoadText(nCaption, pszCaption),
                             MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// ---- search ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQDlgSearch, CDialog)
  ON_BN_CLICKED(IDC_QV_SEARCH_TOP, OnSearchTop)
  ON_BN_CLICKED(IDC_QV_SEARCH_NEXT, OnSearchNext)
END_MESSAGE_MAP()

CQDlgSearch::CQDlgSearch() : CDialog(IDD_QV_SEARCH, NULL) {}

// The lists are filled before FillControls runs, since an index can only be selected once its
// entry exists. Upward is added before downward because the entry index is used directly as
// m_nDirection.
BOOL CQDlgSearch::OnInitDialog() {
  CDialog::OnInitDialog();
  FillColumns(this, IDC_QV_ROWS_COLUMN, m_pForm, NULL);
  ComboReset(this, IDC_QV_SEARCH_DIRECTION);
  ComboAdd(this, IDC_QV_SEARCH_DIRECTION, QVDlgLoadText(IDS_QV_SEARCH_UP, "上へ検索"));
  ComboAdd(this, IDC_QV_SEARCH_DIRECTION, QVDlgLoadText(IDS_QV_SEARCH_DOWN, "下へ検索"));
  FillControls();
  return TRUE;
}

void CQDlgSearch::FillControls() {
  FillHistory(this, IDC_QV_ROWS_TEXT, m_history, m_strText);
  ComboSetSel(this, IDC_QV_ROWS_COLUMN, m_nColumn);
  ComboSetSel(this, IDC_QV_SEARCH_DIRECTION, m_nDirection);
}

// Counterpart of FillControls: the members take whatever the controls show, including -1 for a
// list without a selection.
void CQDlgSearch::ReadControls() {
  m_nColumn = ComboSel(this, IDC_QV_ROWS_COLUMN);
  m_nDirection = ComboSel(this, IDC_QV_SEARCH_DIRECTION);
  GetDlgItemText(IDC_QV_ROWS_TEXT, m_strText);
}

BOOL CQDlgSearch::DoSearch(long nStart) {
  ReadControls();
  // The text enters the history before the checks, so it is kept even when the search is then
  // refused for a missing column or direction.
  if (!m_strText.IsEmpty()) {
    m_history.Add(m_strText);
    FillHistory(this, IDC_QV_ROWS_TEXT, m_history, m_strText);
  }
  // Every check is made; the last failing one speaks.
  UINT nFail = 0;
  // With neither column nor text, nFail first becomes IDS_QV_SEARCH_NO_COLUMN and is then
  // overwritten by IDS_QV_SEARCH_NO_TEXT, so one message appears instead of two.
  if (m_nColumn < 0) nFail = IDS_QV_SEARCH_NO_COLUMN;
  if (m_strText.IsEmpty()) nFail = IDS_QV_SEARCH_NO_TEXT;
  if (m_nDirection < 0) nFail = IDS_QV_SEARCH_NO_DIRECTION;
  if (nFail != 0) {
    const LPCSTR pszText = nFail == IDS_QV_SEARCH_NO_COLUMN ? "検索対象の項目が選択されていません。"
                           : nFail == IDS_QV_SEARCH_NO_TEXT ? "検索データが指定されていません。"
                                                            : "検索方向が選択されていません。";
    Say(this, nFail, pszText, IDS_QV_SEARCH_CAPTION, "検索");
    return FALSE;
  }
  // The column list has no "none" entry here, so index 0 means grid column 1. A missing target
  // gives -1 and ends in the "not found" message, as does row 0.
  const long nRow = m_pForm != NULL ? m_pForm->FindRow(nStart, m_nDirection, m_nColumn + 1, m_strText) : -1;
  if (nRow > 0) {
    QVSelectFoundRow(m_pForm->RowGrid(), nRow, m_nColumn + 1);
    return TRUE;
  }
  Say(this, IDS_QV_SEARCH_NOT_FOUND, "見つかりません。", IDS_QV_SEARCH_CAPTION, "検索");
  return FALSE;
}

void CQDlgSearch::OnSearchTop() { DoSearch(-1); }

// Continues from the grid's current row. The dialog keeps no position of its own, and with no
// current cell, or one in row 0, it starts at -1 as OnSearchTop does.
void CQDlgSearch::OnSearchNext() {
  long nStart = -1;
  DWORD nRow = 0, nCol = 0;
  CGXGridCore* pGrid = m_pForm != NULL ? m_pForm->RowGrid() : NULL;
  if (pGrid != NULL && pGrid->GetCurrentCell(nRow, nCol) && nRow > 0) nStart = static_cast<long>(nRow);
  DoSearch(nStart);
  // DoSearch has read the controls into the members, so this shows the same choices again.
  FillControls();
}

// ---- filter ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQDlgFilter, CDialog)
  ON_BN_CLICKED(IDC_QV_FILTER_CLEAR, OnClearFilter)
END_MESSAGE_MAP()

CQDlgFilter::CQDlgFilter() : CDialog(IDD_QV_FILTER, NULL) {}

BOOL CQDlgFilter::OnInitDialog() {
  CDialog::OnInitDialog();
  // The "none" entry shifts the titles by one: list index 3 is grid column 3, and no +1 is needed
  // as in the search dialog.
  FillColumns(this, IDC_QV_ROWS_COLUMN, m_pForm, QVDlgLoadText(IDS_QV_FILTER_NONE, "（フィルタ解除）"));
  ComboSetSel(this, IDC_QV_ROWS_COLUMN, m_nColumn < 0 ? 0 : m_nColumn);
  FillHistory(this, IDC_QV_ROWS_TEXT, m_history, m_strText);
  CheckDlgButton(IDC_QV_FILTER_KEEP, m_nKeep ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// The members are read before the check, so a refused OK leaves them changed. QVRunFilterDialog
// reloads them from the form at the next opening.
void CQDlgFilter::OnOK() {
  m_nColumn = ComboSel(this, IDC_QV_ROWS_COLUMN);
  GetDlgItemText(IDC_QV_ROWS_TEXT, m_strText);
  m_nKeep = IsDlgButtonChecked(IDC_QV_FILTER_KEEP) == BST_CHECKED ? 1 : 0;
  m_history.Add(m_strText);
  // An empty text is refused only together with a real column. Index 0 clears the filter and needs
  // no text.
  if (m_nColumn > 0 && m_strText.IsEmpty()) {
    Say(this, IDS_QV_FILTER_NO_TEXT, "フィルタデータが指定されていません。", IDS_QV_FILTER_CAPTION, "フィルタ");
    return;
  }
  if (m_nColumn < 0) m_nColumn = 0;
  EndDialog(IDOK);
}

// Selecting entry 0 first makes OnOK skip its text check, so the dialog closes with IDOK and the
// caller applies column 0.
void CQDlgFilter::OnClearFilter() {
  ComboSetSel(this, IDC_QV_ROWS_COLUMN, 0);
  OnOK();
}

// ---- sort -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQDlgSort, CDialog)
  ON_BN_CLICKED(IDC_QV_SORT_RESET, OnReset)
END_MESSAGE_MAP()

namespace {
const int kSortKeyIds[3] = {IDC_QV_SORT_KEY1, IDC_QV_SORT_KEY2, IDC_QV_SORT_KEY3};
// The descending button of each key must have the id right after its ascending one, because the
// code below reaches it as kSortAscIds[i] + 1.
const int kSortAscIds[3] = {IDC_QV_SORT_ASC1, IDC_QV_SORT_ASC2, IDC_QV_SORT_ASC3};
}  // namespace

CQDlgSort::CQDlgSort() : CDialog(IDD_QV_SORT, NULL) {}

BOOL CQDlgSort::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString strNone = QVDlgLoadText(IDS_QV_SORT_NONE, "（なし）");
  for (int i = 0; i < 3; ++i) {
    FillColumns(this, kSortKeyIds[i], m_pForm, strNone);
    ComboSetSel(this, kSortKeyIds[i], m_nKeys[i] < 0 ? 0 : m_nKeys[i]);
    // An order of 1 checks the second button of the pair. Both 0 and the initial -1 check the
    // first, ascending.
    CheckRadioButton(kSortAscIds[i], kSortAscIds[i] + 1, kSortAscIds[i] + (m_nOrders[i] == 1 ? 1 : 0));
  }
  return TRUE;
}

void CQDlgSort::OnOK() {
  for (int i = 0; i < 3; ++i) {
    m_nKeys[i] = ComboSel(this, kSortKeyIds[i]);
    m_nOrders[i] = IsDlgButtonChecked(kSortAscIds[i] + 1) == BST_CHECKED ? 1 : 0;
  }
  EndDialog(IDOK);
}

// Only the keys go back to "none". The orders are still read from the radio buttons by OnOK.
void CQDlgSort::OnReset() {
  for (int i = 0; i < 3; ++i) ComboSetSel(this, kSortKeyIds[i], 0);
  OnOK();
}

// ---- the dialogs of the form kinds and the commands -----------------------------------------

QVRowDialogs& QVRowDialogsOf(int nFormKind) {
  // The static array is built on the first call, and each later call returns the same objects.
  // This is what carries the histories from one opening to the next.
  static QVRowDialogs dialogs[2];
  return dialogs[nFormKind != 0 ? 1 : 0];
}

void QVRunSearchDialog(QVRowTarget* pForm, int nFormKind) {
  CQDlgSearch& dlg = QVRowDialogsOf(nFormKind).search;
  dlg.m_pForm = pForm;
  DWORD nRow = 0, nCol = 0;
  CGXGridCore* pGrid = pForm != NULL ? pForm->RowGrid() : NULL;
  // Grid column 3 becomes list index 2. Column 0 gives -1, the same as no current cell, and leaves
  // the list unselected.
  dlg.m_nColumn = pGrid != NULL && pGrid->GetCurrentCell(nRow, nCol) ? static_cast<int>(nCol) - 1 : -1;
  dlg.m_strText.Empty();
  dlg.m_nDirection = 1;
  dlg.DoModal();
  // The dialog object outlives the form, so the pointer must not stay behind after DoModal.
  dlg.m_pForm = NULL;
}

// Unlike the search command, this one uses pForm without a NULL check, so the caller must pass a
// form.
BOOL QVRunFilterDialog(QVRowTarget* pForm, int nFormKind) {
  CQDlgFilter& dlg = QVRowDialogsOf(nFormKind).filter;
  dlg.m_pForm = pForm;
  dlg.m_strText = pForm->FilterText();
  dlg.m_nColumn = pForm->FilterColumn();
  dlg.m_nKeep = 0;
  const BOOL bOk = dlg.DoModal() == IDOK;
  // Only OK reaches the form. After a cancel its filter is untouched, whatever the dialog's
  // members hold.
  if (bOk) pForm->TakeFilter(dlg.m_nColumn, dlg.m_strText, dlg.m_nKeep);
  dlg.m_pForm = NULL;
  return bOk;
}

BOOL QVRunSortDialog(QVRowTarget* pForm, int nFormKind) {
  CQDlgSort& dlg = QVRowDialogsOf(nFormKind).sort;
  dlg.m_pForm = pForm;
  // Keys and orders are reloaded from the form each time, because the shared dialog may last have
  // served another form of the same kind.
  pForm->GetSortKeys(dlg.m_nKeys, dlg.m_nOrders);
  const BOOL bOk = dlg.DoModal() == IDOK;
  if (bOk) pForm->TakeSort(dlg.m_nKeys, dlg.m_nOrders);
  dlg.m_pForm = NULL;
  return bOk;
}
