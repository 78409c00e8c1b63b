// CQGridFormRows.cpp - search, filter and sort of the editable grid form's rows, and the form
// as the target and the source of jumps.
#include "CQDlgRows.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "GXGridParam.h"
#include "GXSortInfo.h"
#include "QVFormColumn.h"

namespace {

// Undo recording stays off for the life of a row command; a command that changed the rows
// (Done) empties both lists at its end (GF6).
class QVNoUndoScope {
public:
  // A NULL parameter object makes the whole scope do nothing.
  explicit QVNoUndoScope(CGXGridParam* p) : m_p(p), m_bWas(p != NULL && p->IsUndoEnabled()) {
    if (m_p != NULL) m_p->SetUndoEnabled(FALSE);
  }
  // Runs on every return path, so an early return in a command cannot leave recording off. The
  // earlier state is restored, not simply TRUE, which lets scopes nest.
  ~QVNoUndoScope() {
    if (m_p == NULL) return;
    if (m_bDone) {
      m_p->EmptyUndoList();
      m_p->EmptyRedoList();
    }
    m_p->SetUndoEnabled(m_bWas);
  }
  // Once set it stays set: a later Done(FALSE) does not take it back.
  void Done(BOOL b = TRUE) { m_bDone = m_bDone || b; }

private:
  CGXGridParam* m_p;
  BOOL m_bWas;
  BOOL m_bDone = FALSE;
};

}  // namespace

long CQGridForm::FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return -1;
  return QVFindGridRow(m_pGrid, nStart, nDirection, nCol, pszText, m_strPattern);
}

void CQGridForm::ApplyFilter(BOOL bKeepHidden) {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return;
  QVFilterGridRows(m_pGrid, m_model.FilterColumn(), m_strFilter, bKeepHidden);
}

// Sorts by the first nKeys stored keys, held to 0..3, then filters again. With 0 keys the row
// order stays and only the filter is renewed.
void CQGridForm::ApplySortAndFilter(int nKeys) {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL) return;
  if (nKeys < 0) nKeys = 0;
  if (nKeys > 3) nKeys = 3;
  CGXSortInfoArray keys;
  // The editable forms let the grid tell numbers and dates from texts.
  for (int k = 0; k < nKeys; ++k) keys.Add(static_cast<DWORD>(m_nSortKeys[k]), gxSortDetect, m_nSortOrders[k] != 0);
  const BOOL bFilter = m_model.FilterColumn() != 0;
  const DWORD n = m_pGrid->GetRowCount();
  m_pGrid->BeginTrans("Sort");
  // All rows are shown before the sort, because the hidden state belongs to row positions that the
  // sort fills with other records. The filter then hides afresh, with bKeepHidden FALSE.
  if (bFilter && n > 0) m_pGrid->HideRows(1, n, FALSE, NULL, GX_INVALIDATE);
  if (nKeys > 0) m_pGrid->SortRows(CGXRange().SetTable(), keys, GX_INVALIDATE);
  if (bFilter) ApplyFilter(FALSE);
  m_pGrid->CommitTrans();
  m_pGrid->Redraw();
}

// Marked Done at the start, so the undo and redo lists are emptied even when nothing is found.
BOOL CQGridForm::SearchFromTop(int nCol, LPCSTR pszText) {
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL) return FALSE;
  QVNoUndoScope noUndo(m_pGrid->GetParam());
  noUndo.Done();
  m_pGrid->SetCurrentCell(0, 0);
  const long r = FindRow(-1, 1, nCol, pszText);
  // Row 0 is the header, so it counts as no match, like -1.
  if (r <= 0) return FALSE;
  m_pGrid->SelectRange(CGXRange().SetRows(static_cast<DWORD>(r)), TRUE);
  m_pGrid->SetCurrentCell(static_cast<DWORD>(r), static_cast<DWORD>(nCol));
  return TRUE;
}

// The key is the current cell's value. Anything but a cell selection, or a current cell in a
// header row or column, gives an empty key.
CString CQGridForm::GetJumpKey() {
  if (m_pGrid == NULL || m_pGrid->GetParam() == NULL || m_pGrid->GetSelectionKind() != QVSEL_CELL) return CString();
  DWORD nRow = 0, nCol = 0;
  if (!m_pGrid->GetCurrentCell(nRow, nCol) || nRow == 0 || nCol == 0) return CString();
  return m_pGrid->GetValueRowCol(nRow, nCol);
}

void CQGridForm::GetSortKeys(int nCols[3], int nOrders[3]) {
  for (int k = 0; k < 3; ++k) {
    nCols[k] = m_nSortKeys[k];
    nOrders[k] = m_nSortOrders[k];
  }
}

// Text and column are stored first, because ApplyFilter takes both from the members, not from
// arguments.
void CQGridForm::TakeFilter(int nCol, const CString& strText, BOOL bKeep) {
  m_strFilter = strText;
  m_model.SetFilterColumn(nCol);
  FilterAsTransaction(bKeep);
}

// The packed keys go into the members that ApplySortAndFilter reads, and the count returned tells
// it how many to use. The layout is marked as changed even when no key is left.
void CQGridForm::TakeSort(const int nCols[3], const int nOrders[3]) {
  const int k = QVPackSortKeys(nCols, nOrders, m_nSortKeys, m_nSortOrders);
  ApplySortAndFilter(k);
  m_model.SetLayoutChanged(TRUE);
}

// This scope is never marked Done, so its own end leaves the undo and redo lists as they are.
void CQGridForm::OnSearch() {
  QVNoUndoScope noUndo(m_pGrid->GetParam());
  QVRunSearchDialog(this, 0);
}

// The lists are emptied only if the dialog reports TRUE; otherwise the user's undo steps survive.
void CQGridForm::OnFilter() {
  QVNoUndoScope noUndo(m_pGrid->GetParam());
  noUndo.Done(QVRunFilterDialog(this, 0));
}

void CQGridForm::OnSort() {
  QVNoUndoScope noUndo(m_pGrid->GetParam());
  noUndo.Done(QVRunSortDialog(this, 0));
}
