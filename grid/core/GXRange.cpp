/*
 * Does the arithmetic of cell, row, column and whole-table ranges, and keeps lists of them in step
 * with the grid when rows or columns are inserted, removed or moved. A range has a kind, four
 * bounds and a valid flag, and the kind decides which bounds count. CGXRangeList owns the ranges
 * its pointers refer to and frees them itself. Its row and column operations share one routine
 * each for intervals, removing and moving, with a flag that picks top and bottom or left and
 * right. Removing can mark ranges invalid; they stay in the list until DeleteInvalidRanges or a
 * save drops them.
 */
#include "GXRange.h"

#include <algorithm>
#include <utility>
#include <vector>

// ---- CGXRange -------------------------------------------------------------------------

CGXRange::CGXRange(const CGXRange* p) : CGXRange() {
  // The default constructor has already run, so a null pointer leaves a default range.
  if (p != NULL) *this = *p;
}

// Corners may come in either order: SetCells(5, 1, 2, 3) gives rows 2 to 5 and columns 1 to 3.
// Code that reads the bounds relies on top <= bottom and left <= right.
CGXRange& CGXRange::SetCells(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
  kind = GX_RANGE_CELLS;
  top = std::min(nTop, nBottom);
  bottom = std::max(nTop, nBottom);
  left = std::min(nLeft, nRight);
  right = std::max(nLeft, nRight);
  valid = TRUE;
  return *this;
}

CGXRange& CGXRange::SetRows(DWORD nFirst, DWORD nLast) {
  kind = GX_RANGE_ROWS;
  top = std::min(nFirst, nLast);
  bottom = std::max(nFirst, nLast);
  // A row range has no column bounds of its own. Zero makes GetFirstCell answer column 0, and
  // IsCellInRange skips the column test for this kind.
  left = right = 0;
  valid = TRUE;
  return *this;
}

CGXRange& CGXRange::SetCols(DWORD nFirst, DWORD nLast) {
  kind = GX_RANGE_COLS;
  left = std::min(nFirst, nLast);
  right = std::max(nFirst, nLast);
  top = bottom = 0;
  valid = TRUE;
  return *this;
}

CGXRange& CGXRange::SetTable() {
  // The four bounds keep their old values; IsCellInRange answers for a table without reading them.
  kind = GX_RANGE_TABLE;
  valid = TRUE;
  return *this;
}

// Fills in the bounds that the kind leaves open and turns the range into cells. Rows 2 to 4
// expanded with (1, 1, 10, 5) become rows 2 to 4, columns 1 to 5. A cell range keeps its bounds,
// and the valid flag is not touched.
CGXRange& CGXRange::ExpandRange(DWORD nFirstRow, DWORD nFirstCol, DWORD nLastRow, DWORD nLastCol) {
  if (kind == GX_RANGE_ROWS) {
    left = nFirstCol;
    right = nLastCol;
  } else if (kind == GX_RANGE_COLS) {
    top = nFirstRow;
    bottom = nLastRow;
  } else if (kind == GX_RANGE_TABLE) {
    top = nFirstRow;
    left = nFirstCol;
    bottom = nLastRow;
    right = nLastCol;
  }
  kind = GX_RANGE_CELLS;
  return *this;
}

BOOL CGXRange::IsCellInRange(DWORD nRow, DWORD nCol) const {
  if (!valid) return FALSE;
  if (kind == GX_RANGE_TABLE) return TRUE;
  // Each test is skipped for the kind that has no bounds in that direction.
  if (kind != GX_RANGE_COLS && (nRow < top || nRow > bottom)) return FALSE;
  if (kind != GX_RANGE_ROWS && (nCol < left || nCol > right)) return FALSE;
  return TRUE;
}

BOOL CGXRange::IntersectRange(const CGXRange& a, const CGXRange& b) {
  // Built in a local range because a or b may be this range, and its bounds are still needed while
  // the result is worked out.
  CGXRange r;
  if (a.IsTable()) {
    r = b;
    r.valid = TRUE;
  } else if (b.IsTable()) {
    r = a;
    r.valid = TRUE;
  } else if ((a.IsRows() && b.IsCols()) || (a.IsCols() && b.IsRows())) {
    // Whole rows crossing whole columns always meet, in a block of cells that takes its rows from
    // one and its columns from the other.
    const CGXRange& rows = a.IsRows() ? a : b;
    const CGXRange& cols = a.IsCols() ? a : b;
    r.kind = GX_RANGE_CELLS;
    r.top = rows.top;
    r.bottom = rows.bottom;
    r.left = cols.left;
    r.right = cols.right;
    r.valid = TRUE;
  } else if (a.IsCols() || b.IsCols()) {
    // The other range is the one that is not whole columns, or b if both are. It supplies the
    // rows, so columns 2 to 5 met with cells in columns 4 to 8 give cells in columns 4 to 5 with
    // the cells' own rows.
    const CGXRange& other = b.IsCols() && !a.IsCols() ? a : b;
    r.kind = a.IsCols() ? b.kind : a.kind;
    r.left = std::max(a.left, b.left);
    r.right = std::min(a.right, b.right);
    r.top = other.top;
    r.bottom = other.bottom;
    r.valid = r.right >= r.left;
  } else if (a.IsRows() || b.IsRows()) {
    const CGXRange& other = b.IsRows() && !a.IsRows() ? a : b;
    r.kind = a.IsRows() ? b.kind : a.kind;
    r.top = std::max(a.top, b.top);
    r.bottom = std::min(a.bottom, b.bottom);
    r.left = other.left;
    r.right = other.right;
    r.valid = r.bottom >= r.top;
  } else {
    r.kind = GX_RANGE_CELLS;
    r.top = std::max(a.top, b.top);
    r.left = std::max(a.left, b.left);
    r.bottom = std::min(a.bottom, b.bottom);
    r.right = std::min(a.right, b.right);
    // The larger start and smaller end cross when the ranges do not meet: rows 1 to 2 and 4 to 5
    // give top 4 and bottom 2, so the result is invalid.
    r.valid = r.left <= r.right && r.top <= r.bottom;
  }
  *this = r;
  return valid;
}

BOOL CGXRange::UnionRange(const CGXRange& a, const CGXRange& b) {
  // Copies first: a or b may be this range.
  const CGXRange ra(a), rb(b);
  // The result is the smallest single range that covers both, so it may hold cells that neither
  // had: cells (1,1)-(2,2) and (4,4)-(5,5) give (1,1)-(5,5). Rows joined with columns reach across
  // the grid both ways, which only a table covers.
  if (ra.IsTable() || rb.IsTable() || (ra.IsRows() && rb.IsCols()) || (ra.IsCols() && rb.IsRows()))
    SetTable();
  else if (ra.IsCols() || rb.IsCols())
    SetCols(std::min(ra.left, rb.left), std::max(ra.right, rb.right));
  else if (ra.IsRows() || rb.IsRows())
    SetRows(std::min(ra.top, rb.top), std::max(ra.bottom, rb.bottom));
  else
    SetCells(std::min(ra.top, rb.top), std::min(ra.left, rb.left), std::max(ra.bottom, rb.bottom),
             std::max(ra.right, rb.right));
  return valid;
}

BOOL CGXRange::GetFirstCell(DWORD& nRow, DWORD& nCol) const {
  // An invalid range leaves nRow and nCol untouched.
  if (!valid) return FALSE;
  nRow = top;
  nCol = left;
  return TRUE;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CGXRange& range) {
  ar << range.top << range.left << range.bottom << range.right;
  ar << (BYTE)range.kind << (BYTE)range.valid;
  return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CGXRange& range) {
  // Kind and valid are one byte each in the archive, so they are read through BYTE locals to take
  // exactly what operator<< wrote.
  BYTE kind = 0, valid = 0;
  ar >> range.top >> range.left >> range.bottom >> range.right;
  ar >> kind >> valid;
  range.kind = kind;
  range.valid = valid;
  return ar;
}

// ---- CGXRangeList ---------------------------------------------------------------------

IMPLEMENT_SERIAL(CGXRangeList, CPtrList, 1)

CGXRangeList::~CGXRangeList() { DeleteAll(); }

void CGXRangeList::DeleteAll() {
  // GetNext steps on before the range is freed. RemoveAll then drops the list nodes, which do not
  // free what they point to.
  for (POSITION pos = GetHeadPosition(); pos != NULL;) delete GetNext(pos);
  RemoveAll();
}

void CGXRangeList::DeleteAt(POSITION pos) {
  if (pos == NULL) AfxThrowInvalidArgException();
  delete GetAt(pos);
  RemoveAt(pos);
}

void CGXRangeList::DeleteInvalidRanges() {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    // GetNext moves pos past the node before DeleteAt removes it, so the walk goes on from a node
    // that still exists.
    POSITION cur = pos;
    if (!GetNext(pos)->valid) DeleteAt(cur);
  }
}

CGXRangeList& CGXRangeList::operator=(const CGXRangeList& other) {
  if (this == &other) return *this;
  DeleteAll();
  // The order is kept: the last range is the one a selection extends.
  for (POSITION pos = other.GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = other.GetNext(pos);
    if (r->valid) AddTail(*r);
  }
  return *this;
}

void CGXRangeList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Saving changes the list itself: invalid ranges are gone afterwards, and the count written
    // next covers only those that remain.
    DeleteInvalidRanges();
    ar << (WORD)1 << (DWORD)GetCount();
    for (POSITION pos = GetHeadPosition(); pos != NULL;) ar << *GetNext(pos);
    return;
  }
  WORD wSchema = 0;
  ar >> wSchema;
  if (wSchema != 1) AfxThrowArchiveException(CArchiveException::badSchema);
  // A loaded list replaces what the list held, so a reused object never carries ranges over.
  DeleteAll();
  LONG nCount = 0;
  ar >> nCount;
  for (LONG i = 0; i < nCount; ++i) {
    CGXRange* r = new CGXRange;
    // The range joins the list before it is read, so if the archive throws, the list still owns it
    // and frees it.
    CPtrList::AddTail(r);
    ar >> *r;
  }
}

POSITION CGXRangeList::FindRange(DWORD nRow, DWORD nCol) const {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    POSITION cur = pos;
    if (GetNext(pos)->IsCellInRange(nRow, nCol)) return cur;
  }
  return NULL;
}

BOOL CGXRangeList::IsCellInList(DWORD nRow, DWORD nCol, POSITION posSkip) const {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    POSITION cur = pos;
    const CGXRange* r = GetNext(pos);
    // A posSkip of NULL skips nothing, since the position of an existing node is not NULL.
    if (cur != posSkip && r->IsCellInRange(nRow, nCol)) return TRUE;
  }
  return FALSE;
}

BOOL CGXRangeList::IsRowInList(DWORD nRow) const {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = GetNext(pos);
    // Column ranges and tables cover every row, so their top and bottom are not compared.
    if (r->valid && (r->IsCols() || r->IsTable() || (nRow >= r->top && nRow <= r->bottom))) return TRUE;
  }
  return FALSE;
}

BOOL CGXRangeList::IsColInList(DWORD nCol) const {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = GetNext(pos);
    if (r->valid && (r->IsRows() || r->IsTable() || (nCol >= r->left && nCol <= r->right))) return TRUE;
  }
  return FALSE;
}

BOOL CGXRangeList::GetIntervals(bool bRows, DWORD nCount, CDWordArray& awFirst, CDWordArray& awLast,
                                BOOL bWhole) const {
  awFirst.RemoveAll();
  awLast.RemoveAll();
  const int whole = bRows ? GX_RANGE_ROWS : GX_RANGE_COLS;
  const int across = bRows ? GX_RANGE_COLS : GX_RANGE_ROWS;
  std::vector<std::pair<DWORD, DWORD>> iv;
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = GetNext(pos);
    if (!r->valid || (bWhole && r->kind != whole && !r->IsTable())) continue;
    DWORD first = bRows ? r->top : r->left;
    DWORD last = bRows ? r->bottom : r->right;
    // A range that spans this direction runs to the count; max keeps last from falling below first
    // when the count is smaller.
    if (r->kind == across || r->IsTable()) last = std::max(nCount, first);
    iv.push_back(std::make_pair(first, last));
  }
  if (iv.empty()) return FALSE;
  // Sorting and then joining overlapping or adjacent neighbours gives the same intervals as
  // inserting one by one, without the quadratic walk on long lists.
  std::sort(iv.begin(), iv.end());
  // The 64-bit values keep curLast + 1 from wrapping to 0 when a bound is 0xFFFFFFFF.
  ULONGLONG curFirst = iv[0].first, curLast = iv[0].second;
  for (size_t i = 1; i < iv.size(); ++i) {
    // The + 1 joins neighbours that merely touch: 2 to 4, 5 to 7 and 10 to 10 become 2 to 7 and 10
    // to 10.
    if (curLast + 1 >= iv[i].first) {
      curLast = std::max<ULONGLONG>(curLast, iv[i].second);
      continue;
    }
    awFirst.Add((DWORD)curFirst);
    awLast.Add((DWORD)curLast);
    curFirst = iv[i].first;
    curLast = iv[i].second;
  }
  awFirst.Add((DWORD)curFirst);
  awLast.Add((DWORD)curLast);
  return TRUE;
}

BOOL CGXRangeList::GetRowArray(DWORD nRowCount, CDWordArray& awFirst, CDWordArray& awLast, BOOL bWholeRows) const {
  return GetIntervals(true, nRowCount, awFirst, awLast, bWholeRows);
}

BOOL CGXRangeList::GetColArray(DWORD nColCount, CDWordArray& awFirst, CDWordArray& awLast, BOOL bWholeCols) const {
  return GetIntervals(false, nColCount, awFirst, awLast, bWholeCols);
}

namespace {

// Grows a bound by a count without wrapping past the last addressable row or column.
DWORD GrowBound(DWORD v, DWORD n) { return v > 0xFFFFFFFFu - n ? 0xFFFFFFFFu : v + n; }

}  // namespace

// Each bound moves on its own. With 2 rows inserted at row 3, a range of rows 3 to 4 shifts to 5
// to 6, while 2 to 4 grows to 2 to 6 because the new rows fall inside it.
void CGXRangeList::InsertRows(DWORD nFirst, DWORD nCount) {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    CGXRange* r = GetNext(pos);
    if (r->top >= nFirst) r->top = GrowBound(r->top, nCount);
    if (r->bottom >= nFirst) r->bottom = GrowBound(r->bottom, nCount);
  }
}

void CGXRangeList::InsertCols(DWORD nFirst, DWORD nCount) {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    CGXRange* r = GetNext(pos);
    if (r->left >= nFirst) r->left = GrowBound(r->left, nCount);
    if (r->right >= nFirst) r->right = GrowBound(r->right, nCount);
  }
}

void CGXRangeList::Remove(bool bRows, DWORD f, DWORD l, DWORD m) {
  if (l < f) std::swap(f, l);
  const DWORD n = l - f + 1;
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    CGXRange* r = GetNext(pos);
    if (!r->valid) continue;
    DWORD& lo = bRows ? r->top : r->left;
    DWORD& hi = bRows ? r->bottom : r->right;
    if (lo >= f && hi <= l) {
      r->valid = FALSE;
    } else {
      // What is left of a cut range closes up against the gap. Removing rows 3 to 5 takes 3 off
      // what follows: rows 4 to 8 become 3 to 5, rows 2 to 4 shrink to 2 to 2, and rows 7 to 9
      // become 4 to 6.
      if (lo >= f) lo = std::max(std::max(lo, l) - n, f);
      if (hi >= f) hi = std::max(hi, l) - n;
      r->valid = hi >= lo;
    }
    // m is the row or column count after the removal, so the end does not point past the grid.
    hi = std::min(hi, m);
  }
}

void CGXRangeList::RemoveRows(DWORD nFirst, DWORD nLast, DWORD nNewCount) { Remove(true, nFirst, nLast, nNewCount); }
void CGXRangeList::RemoveCols(DWORD nFirst, DWORD nLast, DWORD nNewCount) { Remove(false, nFirst, nLast, nNewCount); }

// Shifts each range as a whole by where its first row or column lies, without splitting it. d is
// where the first moved one ends up. Moving rows 2 to 3 to 5 sends a range at row 2 to row 5,
// while those at rows 4, 5 and 6 drop back by 2 to fill the gap.
void CGXRangeList::Move(bool bRows, DWORD f, DWORD l, DWORD d, DWORD m) {
  if (l < f) std::swap(f, l);
  const DWORD n = l - f + 1;
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    CGXRange* r = GetNext(pos);
    DWORD& lo = bRows ? r->top : r->left;
    DWORD& hi = bRows ? r->bottom : r->right;
    if (lo >= f && lo <= l) {
      // Unsigned arithmetic moves both ways: d - f wraps to the negative distance.
      lo += d - f;
      hi += d - f;
    } else if (lo > l && (ULONGLONG)lo < (ULONGLONG)d + n) {
      lo -= n;
      // Upward moves push ranges between the destination and the block down: moving rows 5 to 6 to
      // 2 sends a range at row 4 to row 6.
      hi -= n;
    } else if (lo < f && lo >= d) {
      lo += n;
      hi += n;
    }
    hi = std::min(hi, m);
  }
}

void CGXRangeList::MoveRows(DWORD nFirst, DWORD nLast, DWORD nDest, DWORD nCount) { Move(true, nFirst, nLast, nDest, nCount); }
void CGXRangeList::MoveCols(DWORD nFirst, DWORD nLast, DWORD nDest, DWORD nCount) { Move(false, nFirst, nLast, nDest, nCount); }
