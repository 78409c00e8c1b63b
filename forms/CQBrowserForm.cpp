// CQBrowserForm.cpp - the browser form: grid set-up, loading, hints, search and jumps.
#include "CQBrowserForm.h"

#include <string.h>

#include "CData2Str.h"
#include "CQHint.h"
#include "CVELKDoc.h"

// Hosts the record grid in a view and feeds it from the array the derived list view supplies.
// SetupRecord has to supply the column table before the window is created, since OnCreate builds
// the grid from it. Initial display and reload hints both end in LoadData, which fetches the array
// pointer again and lets the grid rebuild its layout and count. Searches and jumps go the other
// way: a title becomes a column number, and FindRow compares the cell texts the grid shows.
IMPLEMENT_DYNAMIC(CQBrowserForm, CView)

BEGIN_MESSAGE_MAP(CQBrowserForm, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CQBrowserForm::CQBrowserForm() {}

CQBrowserForm::~CQBrowserForm() {}

// The column table and the layout text are kept as pointers, not copied, so both must outlive the
// form. The titles must already be loaded, because the count depends on the end marker.
void CQBrowserForm::SetupRecord(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, UINT nViewId) {
  m_pColumns = pColumns;
  m_nColumns = QVFormColumnCount(pColumns);
  m_nRecordSize = nRecordSize;
  m_pszLayout = pszLayout ? pszLayout : "";
  m_nViewId = nViewId;
  m_record.SetSize(nRecordSize);
  memset(m_record.GetData(), 0, static_cast<size_t>(nRecordSize));
}

CVELKDoc* CQBrowserForm::GetVelkDoc() const { return dynamic_cast<CVELKDoc*>(m_pDocument); }

int CQBrowserForm::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  CRect rc(0, 0, lpcs->cx > 0 ? lpcs->cx : 100, lpcs->cy > 0 ? lpcs->cy : 100);
  // Answering -1 from OnCreate makes Windows abandon the view, so a form never stays open without
  // its grid.
  return m_grid.CreateFor(this, rc) ? 0 : -1;
}

void CQBrowserForm::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // The size message can arrive before the grid window has been made.
  if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, cx, cy);
}

void CQBrowserForm::OnSetFocus(CWnd* /*pOld*/) {
  if (m_grid.GetSafeHwnd()) m_grid.SetFocus();
}

void CQBrowserForm::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // LoadData calls this hook again at its end, so an override runs twice on first display and must
  // tolerate that.
  OnDataLoaded();
  LoadData(0, 0);
}

const void* CQBrowserForm::RecordAt(long n) {
  if (!m_pWork || n < 0) return NULL;
  // Plain pointer arithmetic: with 40-byte records, n = 3 lies at byte 120. The caller keeps n
  // below the record count.
  return static_cast<const char*>(m_pWork) + static_cast<size_t>(n) * static_cast<size_t>(m_nRecordSize);
}

BOOL CQBrowserForm::LoadData(int bCurrentA, int bCurrentB) {
  CWaitCursor wait;
  // The lists show their own array in place: no working copy to free or fill.
  m_pWork = GetRecordArray();
  m_nRows = 0;
  BOOL bResult = FALSE;
  if (m_grid.GetSafeHwnd()) {
    // Needs m_pWork already set: the grid's record count is 0 while RecordAt(0) is NULL.
    m_grid.ApplyColumns();  // W3
    if (bCurrentA && bCurrentB && GetTableCount() > 0) bResult = m_grid.SetCurrentCell(1, 1);
    m_grid.SetReadOnly(!m_bEditable);
  }
  OnDataLoaded();
  m_bLoaded = TRUE;
  if (m_grid.GetSafeHwnd()) m_grid.Redraw();
  return bResult;
}

void CQBrowserForm::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQHint* p = QVHintOf(lHint, pHint);
  if (p == NULL) {
    CView::OnUpdate(pSender, lHint, pHint);
    return;
  }
  // An edit hint reloads just the form whose view id it names; a reload hint applies to every form
  // that receives it.
  if (p->kind == HINT_RELOAD || (p->kind == HINT_DATA_EDITED && static_cast<UINT>(p->viewId) == m_nViewId)) {
    m_nRows = GetTableCount();
    m_nCapacity = GetTableCapacity();
    // A filter hides rows: every row is shown again before the reload.
    if (m_nFilterCol != 0 && m_grid.GetSafeHwnd()) m_grid.HideRows(1, m_grid.GetRowCount(), FALSE, NULL, 0, gxDo);
    // Both flags are non-zero, so a reload with rows present moves the current cell to row 1,
    // column 1.
    LoadData(-1, -1);
  }
  // Query-close (1002) and apply (1005) have nothing to do: the lists hold no edits.
}

int CQBrowserForm::FindColumn(LPCSTR pszTitle) const {
  if (!pszTitle || !*pszTitle) return 0;
  // Titles compare with line feeds removed and case kept, so "Order\nNo" is found as "OrderNo";
  // the first of two equal titles wins.
  for (int i = 0; i < m_nColumns; ++i)
    if (QVFormTitleLine(m_pColumns[i]) == pszTitle) return i + 1;
  return 0;
}

long CQBrowserForm::FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) {
  if (!m_grid.GetSafeHwnd() || nCol < 1 || nCol > m_nColumns) return -1;
  const long n = static_cast<long>(m_grid.GetRowCount());
  const long nStep = nDirection == 0 ? -1 : 1;
  const long nWrap = nDirection == 0 ? n : 1;
  long nFirst = nStart + nStep;
  if (nFirst < 0) nFirst = n;
  const CString strPattern = pszText ? pszText : "";
  auto scan = [&](long r) -> long {
    for (; r >= 1 && r <= n; r += nStep) {
      if (m_grid.IsRowHidden(static_cast<DWORD>(r))) continue;
      if (MatchWildcard(strPattern, m_grid.GetValueRowCol(static_cast<DWORD>(r), static_cast<DWORD>(nCol)))) return r;
    }
    return -1;
  };
  long r = scan(nFirst);
  // The second scan starts at the far end and may run over the whole grid, including the start
  // row. From SearchFromTop nStart is -1, so nFirst is 0, the first scan ends at once and this one
  // begins at row 1.
  if (r < 0 && nFirst != nWrap) r = scan(nWrap);
  return r;
}

BOOL CQBrowserForm::SearchFromTop(int nCol, LPCSTR pszText) {
  if (!m_grid.GetSafeHwnd()) return FALSE;
  m_grid.SetCurrentCell(0, 0);
  const long r = FindRow(-1, 1, nCol, pszText);
  if (r <= 0) return FALSE;
  // Clears the selection of the whole table first, so that the found row ends up as the only one
  // selected.
  m_grid.SelectRange(CGXRange().SetTable(), FALSE);
  m_grid.SelectRange(CGXRange().SetRows(static_cast<DWORD>(r)), TRUE);
  m_grid.SetCurrentCell(static_cast<DWORD>(r), static_cast<DWORD>(nCol));
  return TRUE;
}

BOOL CQBrowserForm::Locate(const QVJumpKey& key) {
  const int nCol = FindColumn(key.strColumn);
  // An empty key is refused before any search, which leaves the current cell and selection
  // untouched.
  if (nCol == 0 || key.strKey.IsEmpty()) return FALSE;
  return SearchFromTop(nCol, key.strKey);
}

BOOL CQBrowserForm::CheckInvariants() {
  BOOL bOk = QVFormCheckTable(m_pColumns, m_nRecordSize);        // W1
  // Joined with &= instead of &&, so later checks still run and report after one has failed.
  bOk &= QV_CHECK(m_nColumns == QVFormColumnCount(m_pColumns));  // W1
  if (m_bLoaded && m_grid.GetSafeHwnd()) {
    const int n = GetTableCount();
    bOk &= QV_CHECK(m_grid.GetRecordCount() == static_cast<DWORD>(n > 0 ? n : 0));  // W2
    bOk &= QV_CHECK(m_grid.GetColCount() == static_cast<DWORD>(m_nColumns));        // W2
    bOk &= QV_CHECK(n <= 0 || m_pWork != NULL);                                     // W2
    for (int i = 0; i < m_nColumns; ++i)
      bOk &= QV_CHECK((m_pColumns[i].hidden != 0) == (m_grid.IsColHidden(static_cast<DWORD>(i + 1)) != FALSE));  // W3
  }
  return bOk;
}
