// CQFormModel.cpp - the working copy, its rows and cells, and the pending-change count.
#include "CQFormModel.h"

#include <string.h>

#include <algorithm>

// Holds the rows of a form, reading shared records in place until the first write and a private
// copy from then on. Row access goes through RecordIndexOfRow, which applies m_order when the rows
// are sorted, so inserting and removing must renumber that order together with the buffer. Each
// change to the records first calls EnsurePrivateCopy. A signed change count follows the grid's
// commands, undo and redo, and together with the rows, the form kind and the rights it decides
// which commands are enabled.
CQFormModel::CQFormModel(Kind kind) : m_kind(kind) {}

CQFormModel::~CQFormModel() = default;

const _formcolumn* CQFormModel::Column(int nGridCol) const {
  if (m_pColumns == NULL || nGridCol < 1 || nGridCol > m_nColumns) return NULL;
  return &m_pColumns[nGridCol - 1];
}

void CQFormModel::SetShiftTimeTitles(LPCSTR pszStart, LPCSTR pszEnd) {
  m_strShiftStart = pszStart != NULL ? pszStart : "";
  m_strShiftEnd = pszEnd != NULL ? pszEnd : "";
}

BOOL CQFormModel::IsShiftTimeColumn(const _formcolumn& col) const {
  if (col.type != QVCOL_TEXT) return FALSE;
  // An empty title is never compared, so a form that has set no shift titles has no shift-time
  // column, even where a column's title is empty.
  return (!m_strShiftStart.IsEmpty() && m_strShiftStart == col.title) ||
         (!m_strShiftEnd.IsEmpty() && m_strShiftEnd == col.title);
}

BOOL CQFormModel::IsProtectedList() const {
  return m_kind == BROWSER_FORM && (m_strLayout == "LQPLANDATAV" || m_strLayout == "LQLOTDATAV");
}

// ---- working copy -------------------------------------------------------------------------

void CQFormModel::Load(const void* pShared, int nCount, int nCapacity) {
  if (nCapacity < nCount) nCapacity = nCount;
  if (nCount < 0) nCount = 0;
  std::vector<BYTE>().swap(m_buffer);  // a reload gives the old copy's memory back
  m_bPrivate = FALSE;
  m_order.clear();
  m_pShared = static_cast<const BYTE*>(pShared);
  m_nRows = pShared != NULL ? nCount : 0;
  m_nCapacity = nCapacity;
  m_nChanges = 0;
  m_bChangesLost = FALSE;
  // Without shared records there is nothing to read in place: an editable form starts on
  // its (zeroed) copy as it always had.
  if (pShared == NULL) m_nRows = m_bEditable && m_nRecordSize > 0 ? nCount : 0;
  // Comes last because the copy is sized by m_nCapacity and filled up to m_nRows, both set above.
  if (pShared == NULL || m_bCopyAtLoad) EnsurePrivateCopy();
}

QVRecordView CQFormModel::SharedView() const {
  // The source is asked on every call, so the pointer and count are those of this moment. Callers
  // should take one view and use both values from it rather than keep the pointer.
  if (m_fnSource) return m_fnSource();
  QVRecordView v;
  v.pRecords = m_pShared;
  v.nCount = m_nRows;
  return v;
}

BOOL CQFormModel::EnsurePrivateCopy() {
  if (m_bPrivate) return TRUE;
  if (!m_bEditable || m_nRecordSize <= 0) return FALSE;
  const size_t size = static_cast<size_t>(m_nRecordSize);
  m_buffer.assign(static_cast<size_t>(m_nCapacity) * size, 0);
  // The rows as they read now; a record the table no longer holds is copied as zeros.
  const QVRecordView v = m_pShared != NULL ? SharedView() : QVRecordView();
  // Limits the copy to what both sides hold. With 40 rows loaded and 38 records in the table now,
  // 38 are copied and rows 39 and 40 stay zero; capacity beyond the rows is zeroed spare room for
  // inserts.
  const int n = v.pRecords == NULL ? 0 : std::max(0, std::min(m_nRows, v.nCount));
  if (n > 0) memcpy(m_buffer.data(), v.pRecords, static_cast<size_t>(n) * size);
  m_pShared = NULL;
  m_bPrivate = TRUE;
  return TRUE;
}

const BYTE* CQFormModel::Records() const {
  if (m_bPrivate) return m_buffer.data();
  return static_cast<const BYTE*>(SharedView().pRecords);
}

int CQFormModel::RecordIndexOfRow(DWORD nRow) const {
  if (nRow < 1 || nRow > static_cast<DWORD>(m_nRows)) return -1;
  // An empty order means rows and records run alike. With the order {2, 0, 1}, row 1 shows record
  // 2 and row 2 shows record 0.
  return m_order.empty() ? static_cast<int>(nRow - 1) : m_order[nRow - 1];
}

const BYTE* CQFormModel::RecordOfRow(DWORD nRow) const {
  const int i = RecordIndexOfRow(nRow);
  if (i < 0) return NULL;
  if (m_bPrivate) return m_buffer.data() + static_cast<size_t>(i) * m_nRecordSize;
  const QVRecordView v = SharedView();
  // The shared table may have shrunk since Load, so a valid row can lack a record. NULL keeps the
  // read inside the table.
  if (v.pRecords == NULL || i >= v.nCount) return NULL;
  return static_cast<const BYTE*>(v.pRecords) + static_cast<size_t>(i) * m_nRecordSize;
}

BYTE* CQFormModel::WritableRecordOfRow(DWORD nRow) {
  // Only the private copy is written; the shared records are only read.
  if (RecordIndexOfRow(nRow) < 0 || !EnsurePrivateCopy()) return NULL;
  // The cast is sound because EnsurePrivateCopy has just succeeded, so the record lies in
  // m_buffer. The pointer holds only until the buffer is replaced or resized, as by Load or
  // InsertRows.
  return const_cast<BYTE*>(static_cast<const CQFormModel*>(this)->RecordOfRow(nRow));
}

BOOL CQFormModel::InsertRows(DWORD nRow, DWORD nCount) {
  // Row m_nRows + 1 is allowed and appends.
  if (nRow < 1 || nRow > static_cast<DWORD>(m_nRows) + 1 || nCount == 0 || nCount > 1000000 || !EnsurePrivateCopy())
    return FALSE;
  const int a = static_cast<int>(nRow - 1), n = static_cast<int>(nCount), m = m_nRows;
  if (!m_order.empty()) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(m + n));
    // New records take the indexes from a onward, at the same grid positions, and older indexes
    // from a up move by n. Inserting one row at row 2 into {2, 0, 1} gives {3, 1, 0, 2}.
    for (int pos = 0; pos < m; ++pos) {
      if (pos == a)
        for (int k = 0; k < n; ++k) order.push_back(a + k);
      const int b = m_order[pos];
      order.push_back(b >= a ? b + n : b);
    }
    // When appending, the loop above never reaches position a, so the new entries are added here.
    if (a >= m)
      for (int k = 0; k < n; ++k) order.push_back(a + k);
    m_order.swap(order);
  }
  const size_t size = static_cast<size_t>(m_nRecordSize);
  // The buffer's size and m_nCapacity grow together, since F1 ties one to the other.
  if (m_nCapacity < m + n) {
    m_buffer.resize(static_cast<size_t>(m + n) * size);
    m_nCapacity = m + n;
  }
  BYTE* p = m_buffer.data();
  // Source and target overlap, hence memmove. The gap still holds the old bytes afterwards, so it
  // is zeroed next.
  memmove(p + (a + n) * size, p + a * size, (m - a) * size);
  memset(p + a * size, 0, n * size);
  m_nRows = m + n;
  return TRUE;
}

BOOL CQFormModel::RemoveRows(DWORD nFirst, DWORD nLast) {
  if (nFirst < 1 || nLast < nFirst || nLast > static_cast<DWORD>(m_nRows) || !EnsurePrivateCopy()) return FALSE;
  std::vector<char> removed(static_cast<size_t>(m_nRows), 0);
  // Marks record indexes, not rows: in a sorted grid, neighbouring rows can be scattered over the
  // buffer. This must run while m_order is still the old one.
  for (DWORD r = nFirst; r <= nLast; ++r) removed[RecordIndexOfRow(r)] = 1;
  if (!m_order.empty()) {
    // Each remaining entry is lowered by the removed indexes below it.
    std::vector<int> below(static_cast<size_t>(m_nRows) + 1, 0);
    for (int i = 0; i < m_nRows; ++i) below[i + 1] = below[i] + removed[i];
    std::vector<int> order;
    for (int pos = 0; pos < m_nRows; ++pos) {
      if (pos >= static_cast<int>(nFirst - 1) && pos <= static_cast<int>(nLast - 1)) continue;
      // Removing row 2 from {2, 0, 1} drops record 0, so the remaining entries 2 and 1 become 1
      // and 0, giving {1, 0}.
      order.push_back(m_order[pos] - below[m_order[pos]]);
    }
    m_order.swap(order);
  }
  const size_t size = static_cast<size_t>(m_nRecordSize);
  BYTE* p = m_buffer.data();
  int nKept = 0;
  for (int i = 0; i < m_nRows; ++i) {
    if (removed[i]) continue;
    // Kept records close up in record order. The capacity and buffer size stay as they were,
    // leaving room for later inserts, which zero the stale bytes they reuse.
    if (nKept != i) memmove(p + nKept * size, p + i * size, size);
    ++nKept;
  }
  m_nRows = nKept;
  return TRUE;
}

BOOL CQFormModel::SetRowOrder(const std::vector<int>& order) {
  if (order.size() != static_cast<size_t>(m_nRows)) return FALSE;
  std::vector<char> seen(order.size(), 0);
  for (int i : order) {
    // With as many entries as rows, each in range and none repeated, every record appears exactly
    // once. A refused order leaves the old one in force.
    if (i < 0 || i >= m_nRows || seen[i]) return FALSE;
    seen[i] = 1;
  }
  // Sorting moves no records, so it needs no private copy.
  m_order = order;
  return TRUE;
}

// ---- cells --------------------------------------------------------------------------------

BOOL CQFormModel::FormatCell(DWORD nRow, DWORD nCol, QVCellLook& look) const {
  const _formcolumn* pCol = Column(static_cast<int>(nCol));
  const BYTE* pRec = RecordOfRow(nRow);
  if (pCol == NULL || pRec == NULL) return FALSE;
  return QVFormatField(*pCol, pRec, look, m_kind == BROWSER_FORM ? QVCELL_BROWSE : QVCELL_FORM);
}

BOOL CQFormModel::StoreCell(DWORD nRow, DWORD nCol, LPCSTR pszText) {
  const _formcolumn* pCol = Column(static_cast<int>(nCol));
  // The column is tested before the record is requested, so a wrong column does not cause a
  // private copy to be made.
  if (pCol == NULL) return FALSE;
  BYTE* pRec = WritableRecordOfRow(nRow);
  if (pRec == NULL) return FALSE;
  QVStoreField(*pCol, pRec, pszText, IsShiftTimeColumn(*pCol));
  return TRUE;
}

CString CQFormModel::CellText(DWORD nRow, DWORD nCol) const {
  QVCellLook look;
  return FormatCell(nRow, nCol, look) ? look.text : CString();
}

CString CQFormModel::RowKey(DWORD nRow) const {
  CString strKey;
  for (int c = 1; c <= m_nColumns; ++c) {
    const _formcolumn& col = m_pColumns[c - 1];
    if (col.keyKind != QVKEY_START && col.keyKind != QVKEY_APPEND) continue;
    const CString k = QVColumnKeyText(col, CellText(nRow, c), m_bTrimLeft);
    // A start column discards whatever was gathered before it. Start "A" and append "01" give
    // "A01", and a later start "B" leaves just "B".
    if (col.keyKind == QVKEY_START) strKey = k;
    else strKey += k;
  }
  return strKey;
}

// ---- pending changes ----------------------------------------------------------------------

BOOL CQFormModel::IsLayoutCommand(Kind kind, LPCSTR pszName) {
  static const char* const kGrid[] = {"Change Row Heights", "Change Column Widths", "Hide Rows", "Hide Columns",
                                      "Sort Rows"};
  static const char* const kBrowse[] = {"Freeze Columns", "Change Default Row Height"};
  // A command without a name is not taken for a layout change, so it counts as an edit.
  if (pszName == NULL) return FALSE;
  for (const char* p : kGrid)
    if (strcmp(p, pszName) == 0) return TRUE;
  if (kind == BROWSER_FORM)
    for (const char* p : kBrowse)
      if (strcmp(p, pszName) == 0) return TRUE;
  return FALSE;
}

BOOL CQFormModel::OnGridCommand(int nType, LPCSTR pszName) {
  if (!m_bEditable || IsLayoutCommand(m_kind, pszName)) return FALSE;
  int nStep = 0;
  if (nType == QVGRIDCMD_NEW) {
    // A negative count means undo has gone back past the applied state. A new command ends the
    // chance to redo, so that state can no longer be reached.
    if (m_nChanges < 0) m_bChangesLost = TRUE;
    nStep = 1;
  } else if (nType == QVGRIDCMD_UNDO) {
    nStep = -1;
  } else if (nType == QVGRIDCMD_REDO) {
    nStep = 1;
  }
  if (nStep == 0) return FALSE;
  m_nChanges += nStep;
  // Once the applied state cannot be reached by undo any more, the count skips 0 (F4).
  if (m_nChanges == 0 && m_bChangesLost) m_nChanges = nStep;
  return TRUE;
}

void CQFormModel::SetModified(BOOL bModified) {
  if (!bModified) {
    // Makes the present contents the applied state, from which undo and redo count from here on.
    m_nChanges = 0;
    m_bChangesLost = FALSE;
    return;
  }
  // The same rule as for a new command: from -1, the count is reset to 0 and then ends at 1, with
  // the applied state marked as lost.
  if (m_nChanges < 0) {
    m_bChangesLost = TRUE;
    m_nChanges = 0;
  }
  ++m_nChanges;
}

// ---- decisions ----------------------------------------------------------------------------

BOOL CQFormModel::IsCommandEnabled(UINT nId, const QVFormCmdState& st) const {
  const BOOL bRows = m_nRows > 0;
  const BOOL bEdit = m_bEditable && m_bWritable;
  const BOOL bBrowser = m_kind == BROWSER_FORM;
  // A protected list refuses inserting, appending, removing and deleting, yet cut, copy and paste
  // below do not depend on it.
  const BOOL bRecords = bEdit && !IsProtectedList();
  switch (nId) {
    case QVCMD_CUT: return bRows && m_bWritable && st.bSingleRange && st.bCanCut;
    case QVCMD_COPY: return bRows && m_bWritable && st.bSingleRange && st.bCanCopy;
    case QVCMD_PASTE: return m_bWritable && st.bSingleRange && st.bCanPaste;
    case QVCMD_DELETE: return bRows && m_bWritable && st.bCanClear && !IsProtectedList();
    case QVCMD_INSERT_RECORD:
      return bRecords && (st.selKind == QVSEL_ROW || st.selKind == QVSEL_CELL) &&
             (!bBrowser || m_nRows < m_nCapacity);
    // A browser form may not grow past its capacity, while a grid form may because InsertRows
    // enlarges the buffer.
    case QVCMD_APPEND_RECORD: return bRecords && (!bBrowser || m_nRows < m_nCapacity);
    case QVCMD_REMOVE_RECORDS:
      return bRecords && m_nRows <= m_nCapacity &&
             (st.selKind == QVSEL_ROW || st.selKind == QVSEL_ROWS || st.selKind == QVSEL_CELL || st.bRowRanges);
    case QVCMD_SEARCH:
    case QVCMD_FILTER:
    case QVCMD_SORT: return bRows;
    case QVCMD_SELECT_ALL: return bRows && m_bWritable;
    case QVCMD_CHANGE_ITEM_CODE:
    case QVCMD_DELETE_RESOURCE:
    case QVCMD_CHANGE_RESOURCE_CODE:
    case QVCMD_CHANGE_LOT_CODE:
    case QVCMD_DELETE_ORDER: return !bBrowser && bRows && m_bWritable;
    case QVCMD_APPLY: return IsApplyEnabled();
    case QVCMD_CLOSE:
    case QVCMD_HELP:
    case QVCMD_PRINT:
    case QVCMD_PRINT_DIRECT:
    case QVCMD_PRINT_PREVIEW: return TRUE;
    default: return FALSE;
  }
}

QVFormLayout CQFormModel::Layout(int cx, int cy, CSize sizeButton) const {
  QVFormLayout lay;
  int cyGrid = cy;
  if (ShowsButtons()) {
    const int w = sizeButton.cx, h = sizeButton.cy;
    cyGrid = cy - h - 2;
    // Keeps a minimum grid height in a low window. With buttons of 80 by 24, a client area of 400
    // by 300 gives a grid 274 high with Close at x 230 and Apply at x 315, both at y 276. At a
    // height of 40 the grid gets 29 instead of 14, and the buttons fall below the visible area.
    if (cyGrid < h + 5) cyGrid = h + 5;
    lay.bButtons = TRUE;
    lay.ptClose = CPoint(cx - 2 * (w + 5), cyGrid + 2);
    lay.ptApply = CPoint(cx - (w + 5), cyGrid + 2);
  }
  lay.rcGrid = CRect(0, 0, cx, cyGrid);
  return lay;
}

BOOL CQFormModel::CheckInvariants() const {
  BOOL bOk = TRUE;
  // The results are joined with &=, which does not short-circuit, so later rules are still checked
  // after one has failed.
  bOk &= QV_CHECK(m_nRows >= 0 && m_nRows <= m_nCapacity);  // F1
  bOk &= QV_CHECK(m_bPrivate ? m_buffer.size() == static_cast<size_t>(m_nCapacity) * m_nRecordSize
                             : m_buffer.empty());                                                 // F1
  bOk &= QV_CHECK(!m_bPrivate || (m_bEditable && m_pShared == NULL));                               // F2
  bOk &= QV_CHECK(m_bPrivate || !m_bCopyAtLoad || !m_bEditable || m_nRecordSize <= 0 || m_nRows == 0);  // F2
  if (!m_order.empty()) {                                                                                // F3
    bOk &= QV_CHECK(m_order.size() == static_cast<size_t>(m_nRows));
    // Sorted on a copy, a valid order must read 0, 1, 2 and so on. A gap or a duplicate shows up
    // as a mismatch.
    std::vector<int> sorted(m_order);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) bOk &= QV_CHECK(sorted[i] == static_cast<int>(i));
  }
  bOk &= QV_CHECK(!m_bChangesLost || m_nChanges != 0);                                                   // F4
  bOk &= QV_CHECK(IsApplyEnabled() == (m_bEditable && m_nChanges != 0));                                  // F5
  return bOk;
}

QVCloseDecision QVDecideClose(BOOL bModified, int nBoxAnswer) {
  QVCloseDecision d;
  if (!bModified) return d;
  // Cancel turns the answer to 0 and Yes asks for an Apply. Any other button, such as No, leaves
  // the default decision.
  if (nBoxAnswer == IDCANCEL) d.nAnswer = 0;
  else if (nBoxAnswer == IDYES) d.bApply = TRUE;
  return d;
}

QVCommitDecision QVDecideCommit(BOOL bModified, int nAnswer, int nDialogResult) {
  QVCommitDecision d;
  d.nAnswer = nAnswer;
  if (!bModified) return d;
  // An incoming 1 applies without asking. An incoming 0 with a negative dialog result only
  // requests the question, so the caller asks and calls again with the result. Any other incoming
  // answer passes through with no Apply.
  if (nAnswer == 1) {
    d.bApply = TRUE;
  } else if (nAnswer == 0) {
    if (nDialogResult < 0) {
      d.bAsk = TRUE;
    } else if (nDialogResult == 0) {
      d.nAnswer = 1;
      d.bApply = TRUE;
    } else if (nDialogResult == 1) {
      d.bApply = TRUE;
    } else if (nDialogResult == 3) {
      d.nAnswer = 2;
    }
  }
  return d;
}
