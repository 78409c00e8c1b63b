// QVFormSearch.cpp - the row search, the filter and the sort keys of the form grids.
#include "QVFormSearch.h"

#include "CData2Str.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

void QVTextHistory::Add(LPCSTR pszText) {
  if (pszText == NULL || *pszText == '\0') return;
  // The copy is taken before the erase because pszText may point into one of the stored strings.
  const CString s(pszText);
  for (size_t i = 0; i < m_texts.size(); ++i)
    if (m_texts[i] == s) {
      m_texts.erase(m_texts.begin() + static_cast<std::ptrdiff_t>(i));
      // By H1 at most one entry can be equal, so the loop stops here. Adding C to A, B, C gives C,
      // A, B.
      break;
    }
  m_texts.insert(m_texts.begin(), s);
  while (m_texts.size() > QV_HISTORY_MAX) m_texts.pop_back();
}

BOOL QVTextHistory::CheckInvariants() const {
  BOOL bOk = QV_CHECK(m_texts.size() <= QV_HISTORY_MAX);
  for (size_t i = 0; i < m_texts.size(); ++i) {
    bOk &= QV_CHECK(!m_texts[i].IsEmpty());
    for (size_t j = i + 1; j < m_texts.size(); ++j) bOk &= QV_CHECK(m_texts[i] != m_texts[j]);
  }
  return bOk;
}

long QVFindGridRow(CGXGridCore* pGrid, long nStart, int nDirection, int nCol, LPCSTR pszText, CString& strPattern) {
  // The pattern is taken over before the grid and column are checked, so a refused search still
  // leaves its text for the next one.
  if (pszText != NULL && *pszText != '\0') strPattern = pszText;
  if (pGrid == NULL || nCol < 1 || static_cast<DWORD>(nCol) > pGrid->GetColCount()) return -1;
  const long n = static_cast<long>(pGrid->GetRowCount());
  const long nStep = nDirection == 0 ? -1 : 1;
  const long nWrap = nDirection == 0 ? n : 1;
  long nFirst = nStart + nStep;
  // Going up from row 1 gives row 0, which ends the first walk at once and leaves the work to the
  // wrap; going up from -1 gives -2, which becomes n here.
  if (nFirst < 0) nFirst = n;
  auto walk = [&](long r) -> long {
    for (; r >= 1 && r <= n; r += nStep) {
      if (pGrid->IsRowHidden(static_cast<DWORD>(r))) continue;
      if (MatchWildcardWhole(strPattern, pGrid->GetValueRowCol(static_cast<DWORD>(r), static_cast<DWORD>(nCol)))) return r;
    }
    return -1;
  };
  long r = walk(nFirst);
  // The second walk covers the whole range, so the start row is tested last. With 5 rows, down
  // from 3, it reads 4, 5, then 1 to 5.
  if (r < 0 && nFirst != nWrap) r = walk(nWrap);
  return r;
}

void QVFilterGridRows(CGXGridCore* pGrid, int nCol, const CString& strText, BOOL bKeepHidden) {
  if (pGrid == NULL) return;
  const DWORD n = pGrid->GetRowCount();
  if (n == 0) return;
  if (nCol == 0) {
    if (!bKeepHidden) pGrid->HideRows(1, n, FALSE, NULL, GX_INVALIDATE);
    return;
  }
  // A column outside the grid matches nothing: its cells are not read and the rows are hidden.
  const BOOL bColOk = nCol >= 1 && static_cast<DWORD>(nCol) <= pGrid->GetColCount();
  // Every row's new state is decided first and set in one step (one undo step, one update):
  // hidden when it does not match, or when it was hidden and hidden rows are kept.
  CByteArray hide;
  hide.SetSize(static_cast<INT_PTR>(n));
  for (DWORD r = 1; r <= n; ++r) {
    BOOL b;
    if (bKeepHidden && pGrid->IsRowHidden(r)) b = TRUE;
    else b = !bColOk || !MatchWildcardWhole(strText, pGrid->GetValueRowCol(r, static_cast<DWORD>(nCol)));
    // The flags count from 0 for the first row of the range, hence r - 1.
    hide.SetAt(static_cast<INT_PTR>(r - 1), static_cast<BYTE>(b ? 1 : 0));
  }
  pGrid->HideRows(1, n, TRUE, &hide, GX_INVALIDATE);
}

// Columns 0, 5, 3 with orders 1, 2, 0 give columns 5, 3, 0 with orders 1, 0, 0 and the answer 2.
// The outputs are cleared before the inputs are read, so they must be different arrays.
int QVPackSortKeys(const int nCols[3], const int nOrders[3], int nOutCols[3], int nOutOrders[3]) {
  int k = 0;
  for (int i = 0; i < 3; ++i) nOutCols[i] = nOutOrders[i] = 0;
  for (int i = 0; i < 3; ++i) {
    if (nCols[i] <= 0) continue;
    nOutCols[k] = nCols[i];
    nOutOrders[k] = nOrders[i] != 0 ? 1 : 0;
    ++k;
  }
  return k;
}

void QVSelectFoundRow(CGXGridCore* pGrid, long nRow, int nCol) {
  if (pGrid == NULL || nRow <= 0) return;
  // Deselecting the whole table has to come first, or it would also drop the found row.
  pGrid->SelectRange(CGXRange().SetTable(), FALSE);
  pGrid->SelectRange(CGXRange().SetRows(static_cast<DWORD>(nRow)), TRUE);
  pGrid->SetCurrentCell(static_cast<DWORD>(nRow), static_cast<DWORD>(nCol));
}
