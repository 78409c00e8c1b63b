// The record browser's core: counts, index maps, cell reads and writes through the pending
// fields, and the edit cycle (Edit, AddNew, Update, CancelRecord, the flush).
#include "GXBrowserGrid.h"

#include "GXCommand.h"
#include "GXData.h"
#include "GXProperties.h"

// Maps display rows and columns to record and field numbers and runs the edit cycle of one record
// at a time. While a mode is on, StoreStyleRowCol diverts values for the current record row into
// the pending array and GetStyleRowCol lays them over what the grid holds; Update hands them to
// OnFlushRecord, and CancelRecord drops them. The mode, the pending array and the index maps live
// in the browse parameter object, which has to be in place before any of this works. Inserting or
// removing rows or columns flushes a dirty record before the maps change.
static const char GXBrowserGrid_szNoMode[] = "Error: must enter Edit or AddNew mode before updating.";

CGXBrowserGrid::CGXBrowserGrid(CWnd* pGridWnd, CDocument* pGridDoc, BOOL bIsViewContext)
    : CGXGridCore(pGridWnd, pGridDoc, bIsViewContext), m_bRecordUpdated(FALSE), m_dwBrowserOptions(GX_BROWSE_BLOCK_B7),
      m_nClipboardFlags(8) {
  m_bUseCurrentCellStyle = TRUE;
}

CGXBrowserGrid::~CGXBrowserGrid() {}

// The cast yields NULL for a missing parameter object as well as for one that is not a browse
// parameter, so callers must test the result.
CGXBrowseParam* CGXBrowserGrid::GetBrowseParam() const { return dynamic_cast<CGXBrowseParam*>(m_pParam); }

int CGXBrowserGrid::GetEditMode() const {
  CGXBrowseParam* p = GetBrowseParam();
  return p != NULL ? p->m_nEditMode : gxBrowseNoMode;
}

void CGXBrowserGrid::OnGridInitialUpdate() {
  // A parameter object set earlier is kept. RebuildPending does nothing without one, and it runs
  // after the base call because it sizes the array from the column count.
  if (m_pParam == NULL) SetParam(new CGXBrowseParam, TRUE);
  CGXGridCore::OnGridInitialUpdate();
  RebuildPending();
  InitBrowserLayout();
}

// ---- counts ---------------------------------------------------------------------------

BOOL CGXBrowserGrid::CanUpdate() { return !IsReadOnly(); }

BOOL CGXBrowserGrid::CanAppend() {
  CGXBrowseParam* p = GetBrowseParam();
  return p != NULL && p->m_bAllowAppend && !IsReadOnly();
}

DWORD CGXBrowserGrid::GetRecordCount() {
  CGXData* pData = GetData();
  const DWORD nRows = pData != NULL ? pData->GetRowCount() : 0, h = GetHeaderRows();
  // The data rows include the header rows: 12 data rows with 1 header row are 11 records. The
  // comparison keeps the unsigned subtraction from wrapping when there are fewer rows than
  // headers.
  return nRows > h ? nRows - h : 0;
}

DWORD CGXBrowserGrid::GetAppendRow() {
  const DWORD n = GetRecordCount();
  // (DWORD)-1 means there is no append row, either because appending is not allowed or because an
  // unknown record count gives no last record to follow.
  if (!CanAppend() || n >= GX_BROWSE_UNKNOWN_COUNT) return (DWORD)-1;
  return n + GetHeaderRows() + 1;
}

// The records known so far: the count, or the highest known record + 1 while it is unknown.
static DWORD GXBrowserGrid_KnownRecords(CGXBrowserGrid* g) {
  const DWORD n = g->GetRecordCount();
  if (n < GX_BROWSE_UNKNOWN_COUNT) return n;
  CGXBrowseParam* p = g->GetBrowseParam();
  // The initial (DWORD)-1 wraps to 0 here, so nothing counts as known until a record has been
  // reached.
  return p != NULL ? p->m_nHighestKnown + 1 : 0;
}

DWORD CGXBrowserGrid::CalcRowCount() {
  CGXBrowseParam* p = GetBrowseParam();
  DWORD n = GXBrowserGrid_KnownRecords(this);
  // With 10 records and no header rows this gives 11 rows, and 12 during AddNew, when the new
  // record occupies row 11 and a further append row follows it. Printing leaves both extra rows
  // out.
  if (p != NULL && p->m_bShowAppendRow && !IsPrinting() && CanAppend()) {
    ++n;
    if (p->m_nEditMode == gxBrowseAddNew) ++n;
  }
  return n + GetHeaderRows();
}

DWORD CGXBrowserGrid::GetRowCount() { return CalcRowCount(); }

BOOL CGXBrowserGrid::IsRecordRow(DWORD nRow) {
  return nRow > GetHeaderRows() && nRow <= GXBrowserGrid_KnownRecords(this) + GetHeaderRows();
}

DWORD CGXBrowserGrid::GetLastRecordRow() { return GXBrowserGrid_KnownRecords(this) + GetHeaderRows(); }

BOOL CGXBrowserGrid::IsOnFirstRecord() {
  DWORD r, c;
  // Without a current cell this answers TRUE, while IsOnLastRow answers FALSE.
  return !GetCurrentCell(r, c) || r <= GetHeaderRows() + 1;
}

BOOL CGXBrowserGrid::IsOnLastRow() {
  DWORD r, c;
  return GetCurrentCell(r, c) && r == CalcRowCount();
}

// ---- index maps -----------------------------------------------------------------------

static DWORD GXBrowserGrid_MapEntry(const CDWordArray& map, DWORD n) {
  // Large numbers such as (DWORD)-1 must be turned away before the size test: as a 32-bit INT_PTR
  // they would be negative and pass it.
  if (n >= 0x7FFFFFFF || (INT_PTR)n >= map.GetSize() || map[n] == 0) return n;
  return map[n];
}

DWORD CGXBrowserGrid::GetRowIndex(DWORD nRow) {
  CGXBrowseParam* p = GetBrowseParam();
  return p != NULL ? GXBrowserGrid_MapEntry(p->m_awRowIndex, nRow) : nRow;
}

DWORD CGXBrowserGrid::GetColIndex(DWORD nCol) {
  CGXBrowseParam* p = GetBrowseParam();
  return p != NULL ? GXBrowserGrid_MapEntry(p->m_awColIndex, nCol) : nCol;
}

// Grows the map to nSize entries; every empty entry takes its own number.
void CGXBrowserGrid::GrowIndexMap(CDWordArray& map, DWORD nSize) {
  if ((DWORD)map.GetSize() < nSize) map.SetSize(nSize);
  // Implied numbers have to be written out before entries shift, because an empty entry stands for
  // its own position and would mean another row or column after a move. Entry 0 simply stays 0.
  for (INT_PTR i = 0; i < map.GetSize(); ++i)
    if (map[i] == 0) map[i] = (DWORD)i;
}

BOOL CGXBrowserGrid::UpdateBeforeStructureChange() {
  if (!IsRecordDirty()) return TRUE;
  CString s;
  // Passing a string makes OnFlushRecord report a CException as FALSE instead of rethrowing it, so
  // the structure change is refused; the text itself is dropped.
  return Update(&s);
}

static void GXBrowserGrid_InsertEntries(CDWordArray& map, DWORD nFirst, DWORD nCount, DWORD nFirstNumber) {
  if ((DWORD)map.GetSize() < nFirst) map.SetSize(nFirst);
  map.InsertAt(nFirst, (DWORD)0, nCount);
  for (DWORD i = 0; i < nCount; ++i) map[nFirst + i] = nFirstNumber + i;
}

static void GXBrowserGrid_MoveEntries(CDWordArray& map, DWORD nFrom, DWORD nTo, DWORD nDest) {
  const INT_PTR n = (INT_PTR)(nTo - nFrom) + 1;
  std::vector<DWORD> block(map.GetData() + nFrom, map.GetData() + nFrom + n);
  // nDest counts positions after the block has been taken out. Moving 2..3 to 4 in 0,1,2,3,4,5,6
  // first leaves 0,1,4,5,6 and ends as 0,1,4,5,2,3,6.
  map.RemoveAt(nFrom, n);
  map.InsertAt(nDest, (DWORD)0, n);
  for (INT_PTR i = 0; i < n; ++i) map[nDest + i] = block[(size_t)i];
}

BOOL CGXBrowserGrid::StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p != NULL && nCount > 0) {
    // The flush must come before the row count is read, since writing a new record can change that
    // count. On failure the map is still untouched.
    if (!UpdateBeforeStructureChange()) return FALSE;
    const DWORD nRows = GetRowCount();
    GrowIndexMap(p->m_awRowIndex, nRows + 1);
    // New rows are numbered from the end so that the rows they push down keep their numbers:
    // inserting 2 rows at row 3 of 10 gives entries 3 and 4 the numbers 11 and 12, and entry 5
    // then holds 3.
    GXBrowserGrid_InsertEntries(p->m_awRowIndex, nRow, nCount, nRows + 1);
  }
  return CGXGridCore::StoreInsertRows(nRow, nCount, bProcessed);
}

BOOL CGXBrowserGrid::StoreInsertCols(DWORD nCol, DWORD nCount, BOOL bProcessed) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p != NULL && nCount > 0) {
    if (!UpdateBeforeStructureChange()) return FALSE;
    const DWORD nCols = GetColCount();
    GrowIndexMap(p->m_awColIndex, nCols + 1);
    GXBrowserGrid_InsertEntries(p->m_awColIndex, nCol, nCount, nCols + 1);
  }
  const BOOL b = CGXGridCore::StoreInsertCols(nCol, nCount, bProcessed);
  // The array is sized by the column count, so it is rebuilt once the columns exist. Changed
  // values were flushed above and are not lost here.
  RebuildPending();
  return b;
}

static void GXBrowserGrid_RemoveEntries(CDWordArray& map, DWORD nFrom, DWORD nTo) {
  if ((INT_PTR)nFrom >= map.GetSize() || nTo < nFrom) return;
  // A range that runs past the map is cut at its last entry.
  const INT_PTR nLast = std::min<INT_PTR>((INT_PTR)nTo, map.GetSize() - 1);
  map.RemoveAt(nFrom, nLast - (INT_PTR)nFrom + 1);
}

BOOL CGXBrowserGrid::StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p != NULL) {
    if (!UpdateBeforeStructureChange()) return FALSE;
    // The full map is needed so that the rows below keep their numbers: removing row 3 of 5 turns
    // 0,1,2,3,4,5 into 0,1,2,4,5, and display row 3 then reads number 4.
    GrowIndexMap(p->m_awRowIndex, GetRowCount() + 1);
    GXBrowserGrid_RemoveEntries(p->m_awRowIndex, nFromRow, nToRow);
  }
  return CGXGridCore::StoreRemoveRows(nFromRow, nToRow, bProcessed);
}

BOOL CGXBrowserGrid::StoreRemoveCols(DWORD nFromCol, DWORD nToCol, BOOL bProcessed) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p != NULL) {
    if (!UpdateBeforeStructureChange()) return FALSE;
    GrowIndexMap(p->m_awColIndex, GetColCount() + 1);
    GXBrowserGrid_RemoveEntries(p->m_awColIndex, nFromCol, nToCol);
  }
  const BOOL b = CGXGridCore::StoreRemoveCols(nFromCol, nToCol, bProcessed);
  RebuildPending();
  return b;
}

BOOL CGXBrowserGrid::StoreMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) {
  // Without the move feature nothing moves: the map stays as the cells stay.
  if (GetFeature(gxFeatureMoveRowsCols) == NULL) return CGXGridCore::StoreMoveRows(nFrom, nTo, nDest, bProcessed);
  CGXBrowseParam* p = GetBrowseParam();
  BOOL bChanged = FALSE;
  if (p != NULL && nTo >= nFrom && nDest != nFrom) {
    // The map must reach the block's old and new end. Moving 2..3 to 5 needs max(3, 6) + 1 = 7
    // entries, which leaves 5 after the removal, just enough to insert at 5.
    GrowIndexMap(p->m_awRowIndex, std::max(nTo, nDest + (nTo - nFrom)) + 1);
    GXBrowserGrid_MoveEntries(p->m_awRowIndex, nFrom, nTo, nDest);
    bChanged = TRUE;
  }
  return CGXGridCore::StoreMoveRows(nFrom, nTo, nDest, bProcessed || bChanged);
}

BOOL CGXBrowserGrid::StoreMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) {
  // Without the move feature nothing moves: the map stays as the cells stay.
  if (GetFeature(gxFeatureMoveRowsCols) == NULL) return CGXGridCore::StoreMoveCols(nFrom, nTo, nDest, bProcessed);
  CGXBrowseParam* p = GetBrowseParam();
  BOOL bChanged = FALSE;
  if (p != NULL && nTo >= nFrom && nDest != nFrom) {
    // The pending array needs no rebuild for a move: it is indexed by field number, and
    // GetFieldIndex reads that number from the moved map entry, so a pending value follows its
    // column.
    GrowIndexMap(p->m_awColIndex, std::max(nTo, nDest + (nTo - nFrom)) + 1);
    GXBrowserGrid_MoveEntries(p->m_awColIndex, nFrom, nTo, nDest);
    bChanged = TRUE;
  }
  return CGXGridCore::StoreMoveCols(nFrom, nTo, nDest, bProcessed || bChanged);
}

// Puts the entries nFirst.. of a pointer table into the given order (order[i]: the offset
// from nFirst of the entry that comes to nFirst + i); the table grows as needed.
// A table that ends before the range holds nothing to move and is left as small as it is.
template <class Table>
static void GXBrowserGrid_Permute(Table& a, DWORD nFirst, const CDWordArray& order) {
  const INT_PTR n = order.GetSize();
  if (a.GetSize() <= (INT_PTR)nFirst) return;
  if (a.GetSize() < (INT_PTR)nFirst + n) a.SetSize((INT_PTR)nFirst + n);
  // The old pointers are copied out first because the writes below overwrite slots that are still
  // to be read. Order 2,0,1 turns a,b,c into c,a,b.
  std::vector<void*> old(n);
  for (INT_PTR i = 0; i < n; ++i) old[(size_t)i] = a.GetAt((INT_PTR)nFirst + i);
  for (INT_PTR i = 0; i < n; ++i) a.SetAt((INT_PTR)nFirst + i, old[order[i]]);
}

// A data order is a permutation of 0..count-1 (offsets from the range's first row).
static BOOL GXBrowserGrid_IsPermutation(const CDWordArray& order, DWORD nCount) {
  if ((DWORD)order.GetSize() != nCount) return FALSE;
  // A repeated offset would place one style pointer in two slots and drop another, so duplicates
  // are refused as well as offsets out of range.
  std::vector<bool> seen(nCount, false);
  for (INT_PTR i = 0; i < order.GetSize(); ++i) {
    if (order[i] >= nCount || seen[order[i]]) return FALSE;
    seen[order[i]] = true;
  }
  return TRUE;
}

BOOL CGXBrowserGrid::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || !range.IsValid() || range.bottom < range.top ||
      !GXBrowserGrid_IsPermutation(order, range.bottom - range.top + 1))
    return FALSE;
  // All numbers are looked up before the map is written, or an early write would change a later
  // lookup. With an untouched map, top 3 and order 1,0, entry 3 becomes 4 and entry 4 becomes 3.
  std::vector<DWORD> translated((size_t)order.GetSize());
  for (INT_PTR i = 0; i < order.GetSize(); ++i) translated[(size_t)i] = GetRowIndex(range.top + order[i]);
  GrowIndexMap(p->m_awRowIndex, range.bottom + 1);
  for (size_t i = 0; i < translated.size(); ++i) p->m_awRowIndex[range.top + i] = translated[i];
  if (CGXData* pData = GetData()) {
    // Row styles and cell styles take the same order as the map, so formatting stays with its
    // data.
    GXBrowserGrid_Permute(pData->m_apaRowStyles, range.top, order);
    GXBrowserGrid_Permute(pData->m_apapCellStyle, range.top, order);
  }
  return TRUE;
}

BOOL CGXBrowserGrid::StoreMoveDataCols(const CGXRange& range, const CDWordArray& order) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || !range.IsValid() || range.right < range.left ||
      !GXBrowserGrid_IsPermutation(order, range.right - range.left + 1))
    return FALSE;
  std::vector<DWORD> translated((size_t)order.GetSize());
  for (INT_PTR i = 0; i < order.GetSize(); ++i) translated[(size_t)i] = GetColIndex(range.left + order[i]);
  GrowIndexMap(p->m_awColIndex, range.right + 1);
  for (size_t i = 0; i < translated.size(); ++i) p->m_awColIndex[range.left + i] = translated[i];
  if (CGXData* pData = GetData()) {
    GXBrowserGrid_Permute(pData->m_apaColStyles, range.left, order);
    // Cell styles are held per row, so each existing row array is reordered on its own; rows
    // without one are skipped.
    for (INT_PTR r = 0; r < pData->m_apapCellStyle.GetSize(); ++r)
      if (CGXStylePtrArray* row = pData->m_apapCellStyle.GetRowAt(r)) GXBrowserGrid_Permute(*row, range.left, order);
  }
  RebuildPending();
  return TRUE;
}

BOOL CGXBrowserGrid::SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  // Whole-table and whole-row sorts are limited to record rows, which keeps the header rows and
  // the append row in place. With 10 records and no header rows, a table sort covers 1..10 and a
  // sort of rows 5..20 covers 5..10. Other ranges pass through unchanged.
  if (sortRange.IsTable() || sortRange.IsRows()) {
    const DWORD n = GetRecordCount();
    const DWORD h = GetHeaderRows();
    const DWORD nLast = n >= GX_BROWSE_UNKNOWN_COUNT ? GXBrowserGrid_KnownRecords(this) + h : n + h;
    if (sortRange.IsTable()) sortRange.SetRows(h + 1, nLast);
    else sortRange.SetRows(std::max(sortRange.top, h + 1), std::min(sortRange.bottom, nLast));
  }
  return CGXGridCore::SortRows(sortRange, sortInfo, flags);
}

BOOL CGXBrowserGrid::SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  if (sortRange.IsTable()) sortRange.SetCols(GetHeaderCols() + 1, GetColCount());
  return CGXGridCore::SortCols(sortRange, sortInfo, flags);
}

// ---- pending fields -------------------------------------------------------------------

void CGXBrowserGrid::RebuildPending() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return;
  // The larger of the two counts is taken, so the array covers the displayed columns as well as
  // the source's fields. Any changed values are lost here, so they must be flushed or given up
  // beforehand.
  const size_t n = std::max<size_t>((size_t)GetColCount() + 1, (size_t)p->m_nFieldCount + 1);
  p->ResetPending(n);
}

BOOL CGXBrowserGrid::IsRecordDirty() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return FALSE;
  const size_t n = std::min(p->m_aPending.size(), (size_t)GetColCount() + 1);
  for (size_t i = 0; i < n; ++i)
    if (p->m_aPending[i].bChanged) return TRUE;
  return FALSE;
}

BOOL CGXBrowserGrid::IsFieldChanged(int nField) const {
  CGXBrowseParam* p = GetBrowseParam();
  return p != NULL && nField >= 0 && (size_t)nField < p->m_aPending.size() && p->m_aPending[(size_t)nField].bChanged;
}

// ---- reading and storing cells -------------------------------------------------------

BOOL CGXBrowserGrid::GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  BOOL bFound = FALSE;
  CGXData* pData = GetData();
  // The append rows lie beyond the data object's rows, so the base lookup is made only inside its
  // bounds.
  if (pData != NULL && nRow <= pData->GetRowCount() && nCol <= pData->GetColCount())
    bFound = CGXGridCore::GetStyleRowCol(nRow, nCol, style, mt, nType);
  if (mt == gxRemove || nType == gxRowColStyles) return bFound;
  const BOOL bRecordCell = nRow > GetHeaderRows() && nCol > GetHeaderCols();
  LPCSTR pszPending = NULL;
  CGXBrowseParam* p = GetBrowseParam();
  if (bRecordCell && p != NULL && p->m_nEditMode != gxBrowseNoMode && nRow == p->m_nCurrentRecordRow) {
    const int nField = GetFieldIndex(nCol);
    if (nField >= 0 && (size_t)nField < p->m_aPending.size() && p->m_aPending[(size_t)nField].bChanged) {
      const CGXBrowseField& f = p->m_aPending[(size_t)nField];
      // A pending binary value is only shown as this word; the object itself stays in the pending
      // entry until the flush.
      pszPending = f.pBinary != NULL ? "Binary" : (LPCSTR)f.sValue;
      style.SetValue(pszPending);
    }
  }
  // Derived classes get the pending text, or NULL if the field is unchanged, and so can tell an
  // edited value from a stored one. The pointer refers into the pending array and must not be
  // kept.
  const BOOL bLoaded = OnLoadCellStyle(nRow, nCol, style, pszPending);
  return bRecordCell || bFound || bLoaded;
}

BOOL CGXBrowserGrid::OnLoadCellStyle(DWORD, DWORD, CGXStyle&, LPCSTR) { return FALSE; }

BOOL CGXBrowserGrid::StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) {
  CGXBrowseParam* p = GetBrowseParam();
  const BOOL bRecordCell = nRow > GetHeaderRows() && nCol > GetHeaderCols();
  // Only a value for the record in edit is diverted to the pending array. A gxCopy without a value
  // counts too and stores empty text, which clears the field.
  if (p != NULL && p->m_nEditMode != gxBrowseNoMode && nRow == p->m_nCurrentRecordRow && nCol > GetHeaderCols() &&
      nType != gxRowColStyles && mt != gxRemove && ((pStyle != NULL && pStyle->GetIncludeValue()) || mt == gxCopy)) {
    const int nField = GetFieldIndex(nCol);
    if (nField < 0) return FALSE;
    // OnStoreFieldValue may modify the style it receives, so it works on a copy. If it returns
    // TRUE the value has been taken over and no pending entry is written.
    CGXStyle* pCopy = CreateStyle();
    if (pStyle != NULL) *pCopy = *pStyle;
    const BOOL bTaken = OnStoreFieldValue(*pCopy, nField);
    RecycleStyle(pCopy);
    if (!bTaken) {
      if ((size_t)nField >= p->m_aPending.size()) p->m_aPending.resize((size_t)nField + 1);
      CGXBrowseField& f = p->m_aPending[(size_t)nField];
      f.sValue = (pStyle != NULL && pStyle->GetIncludeValue()) ? pStyle->GetValue() : CString();
      f.bChanged = TRUE;
    }
    return TRUE;
  }
  // Whatever was not diverted above, including a style change without a value, is refused on
  // record cells unless m_bRecordCellsWritable is set.
  if (bRecordCell && (p == NULL || !p->m_bRecordCellsWritable)) return FALSE;
  return CGXGridCore::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

// ---- the edit cycle -------------------------------------------------------------------

void CGXBrowserGrid::RedrawRowHeader(DWORD nRow, UINT flags) {
  if (nRow == 0 || nRow == (DWORD)-1) return;
  RedrawRowCol(CGXRange(nRow, 0, nRow, 0), flags, TRUE);
}

void CGXBrowserGrid::Edit(DWORD nRow) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return;
  // A record already in a mode is cancelled, not updated, so its pending values are dropped. Call
  // Update first to keep them.
  if (p->m_nEditMode != gxBrowseNoMode) CancelRecord();
  OnTestRowColAvailable(nRow, 0);
  if (!IsCurrentCell(nRow, (DWORD)-1)) {
    DWORD r = nRow, c = GetHeaderCols() + 1;
    if (!FindNextEnabledCell(GX_RIGHT, r, c)) return;
    SetCurrentCell(r, c, GX_UPDATENOW | GX_SCROLLINVIEW);
  }
  // The move to the row may have been refused. Entering the mode anyway would attach the pending
  // values to a different record.
  if (nRow != p->m_nCurrentRecordRow) return;
  p->m_nEditMode = gxBrowseEdit;
  RebuildPending();
  RedrawRowHeader(nRow, GX_INVALIDATE);
}

DWORD CGXBrowserGrid::AddNew() {
  // Unlike the later failures, which return (DWORD)-1, this one throws. Passing the test also
  // proves that the browse parameter exists, so p needs no check.
  if (!CanAppend()) AfxThrowNotSupportedException();
  CGXBrowseParam* p = GetBrowseParam();
  if (p->m_nEditMode != gxBrowseNoMode) CancelRecord();
  OnTestRowColAvailable((DWORD)-2, 0);
  const DWORD nRow = GetAppendRow();
  if (nRow == (DWORD)-1) return (DWORD)-1;
  if (!IsCurrentCell(nRow, (DWORD)-1)) SetCurrentCell(nRow, GetHeaderCols() + 1, GX_UPDATENOW | GX_SCROLLINVIEW);
  if (nRow != p->m_nCurrentRecordRow) return (DWORD)-1;
  p->m_nEditMode = gxBrowseAddNew;
  RebuildPending();
  const CRect rc = GetGridRect();
  BOOL bBeyond = FALSE;
  const DWORD nBottom = CalcRowFromPointEx(CRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom), bBeyond);
  // This is worked out before the extra row is inserted. With the append row at 11, the grid
  // scrolls only if the row at its bottom edge is 10 or higher.
  const BOOL bScroll = !bBeyond && nBottom != (DWORD)-1 && nBottom != 0 && nBottom + 1 >= nRow;
  LockScrollbars(TRUE);
  // The mode set above already makes CalcRowCount include this row; the call brings the display in
  // line with it.
  UpdateInsertRows(nRow + 1, 1, GX_INVALIDATE, TRUE);
  RedrawRowHeader(nRow, GX_UPDATENOW);
  if (bScroll) OnAutoScroll(GX_DOWN, 1);
  LockScrollbars(FALSE);
  return nRow;
}

BOOL CGXBrowserGrid::Update(CString* pErrorText) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || p->m_nEditMode == gxBrowseNoMode) {
    if (pErrorText != NULL) *pErrorText = GXBrowserGrid_szNoMode;
    return FALSE;
  }
  // Text still in the cell's control has to reach the pending array before IsRecordDirty looks at
  // it. If the transfer fails, the record stays in its mode and no error text is set here.
  if (!TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE)) return FALSE;
  const DWORD nRow = p->m_nCurrentRecordRow;
  if (IsRecordDirty()) {
    // A failed flush leaves both the mode and the pending values in place, so the update can be
    // tried again.
    if (!OnFlushRecord(nRow, pErrorText)) return FALSE;
    RebuildPending();
    if (p->m_nEditMode == gxBrowseAddNew) {
      // The mode ends before the hook runs, so row counts taken inside it no longer include the
      // extra row.
      p->m_nEditMode = gxBrowseNoMode;
      OnAddedNewRecord();
    }
    m_bRecordUpdated = TRUE;
  }
  p->m_nEditMode = gxBrowseNoMode;
  RedrawRowCol(CGXRange().SetRows(nRow), GX_INVALIDATE, TRUE);
  return TRUE;
}

void CGXBrowserGrid::OnAddedNewRecord() { FreeObjectCache(); }

BOOL CGXBrowserGrid::OnFlushRecord(DWORD nRow, CString* pErrorText) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return FALSE;
  try {
    const DWORD nCols = GetColCount();
    // The loop runs over display columns from 0; header columns give a negative field number and
    // so never count as changed.
    for (DWORD c = 0; c <= nCols; ++c) {
      const int nField = GetFieldIndex(c);
      const BOOL bChanged = nField >= 0 && (size_t)nField < p->m_aPending.size() && p->m_aPending[(size_t)nField].bChanged;
      if (!bChanged) {
        // An edited record skips its unchanged fields, while a new record writes the value from
        // the column's style, if there is one, as the default.
        if (p->m_nEditMode != gxBrowseAddNew) continue;
        CGXStyle* pCol = CreateStyle();
        GetStyleRowCol(0, c, *pCol, gxCopy, gxRowColStyles);
        if (pCol->GetIncludeValue()) OnFlushCellValue(nRow, c, pCol->GetValue());
        RecycleStyle(pCol);
        continue;
      }
      const CGXBrowseField& f = p->m_aPending[(size_t)nField];
      if (f.pBinary != NULL) OnFlushBinaryValue(nRow, c, f.pBinary);
      else OnFlushCellValue(nRow, c, f.sValue);
    }
  } catch (CException* e) {
    // A caller that passes no string gets the exception itself and must handle it.
    if (pErrorText == NULL) throw;
    // The caller learns why the record could not be written; the record stays in its mode.
    char sz[512] = "";
    if (!e->GetErrorMessage(sz, sizeof(sz))) sz[0] = 0;
    *pErrorText = sz;
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CGXBrowserGrid::OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue) {
  if (CGXData* pData = GetData()) pData->StoreValueRowCol(nRow, nCol, pszValue, gxOverride, 0);
}

void CGXBrowserGrid::CancelRecord() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return;
  const DWORD nRow = p->m_nCurrentRecordRow;
  if (p->m_nEditMode == gxBrowseAddNew) {
    // The mode is cleared first so that CalcRowCount already omits the extra row when
    // UpdateRemoveRows takes it off the display.
    p->m_nEditMode = gxBrowseNoMode;
    RebuildPending();
    const BOOL bAtTop = GetTopRow() <= GetHeaderRows() + 1;
    const BOOL bOldLock = p->m_bLockUpdate;
    // If the grid is scrolled down, painting is held back through the steps below and done in one
    // Redraw, after the previous lock value is restored.
    if (!bAtTop) p->m_bLockUpdate = TRUE;
    LockScrollbars(TRUE);
    UpdateRemoveRows(nRow + 1, nRow + 1, NULL, GX_UPDATENOW, TRUE);
    TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    RedrawRowCol(CGXRange().SetRows(nRow), GX_UPDATENOW, TRUE);
    LockScrollbars(FALSE);
    if (bAtTop) {
      Recalc(TRUE, NULL, TRUE);
    } else {
      p->m_bLockUpdate = bOldLock;
      Redraw(GX_UPDATENOW, TRUE);
    }
  } else if (p->m_nEditMode == gxBrowseEdit) {
    p->m_nEditMode = gxBrowseNoMode;
    RebuildPending();
    // The pending array is emptied before this call, so the current cell cannot pick up the
    // dropped value again.
    TransferCurrentCell(FALSE, GX_UPDATENOW, FALSE);
    RedrawRowCol(CGXRange().SetRows(nRow), GX_INVALIDATE, TRUE);
  } else {
    RebuildPending();
  }
}

void CGXBrowserGrid::CancelRecordAndEmptyUndo() {
  CancelRecord();
  // The record is cancelled in any case; only the emptying of the lists depends on undo recording.
  if (!IsUndoRecording(gxDo)) return;
  if (m_pParam->GetUndoList().GetCount() > 1) m_pParam->EmptyRedoList();
  m_pParam->EmptyUndoList();
}

void CGXBrowserGrid::ResetBrowse() {
  TransferCurrentCell(FALSE, GX_UPDATENOW, TRUE);
  // While the record count is unknown, this brings the known records back to zero; a known count
  // is not affected.
  if (CGXBrowseParam* p = GetBrowseParam()) p->m_nHighestKnown = (DWORD)-1;
}
