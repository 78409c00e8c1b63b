// GXSpanPools.cpp - the operations of the span tables and the delayed-range pools that the
// floating-cells and merged-cells features keep in the parameter object.
#include "GXPools.h"

#include <algorithm>
#include <vector>

namespace {

// Marks an inner slot that no span covers. Zero cannot serve, because a span may start at index 0.
// GetRowsToEvaluate also uses it for a row that has no columns to evaluate.
const DWORD kSpanNone = 0xFFFFFFFF;

// Answers NULL both for an index past the end and for a slot never filled, so callers treat the
// two alike as having no spans.
CDWordArray* SpanPoolElement(const CGXDWordArrayPtrArray& a, DWORD i) {
  return (INT_PTR)i < a.GetSize() ? static_cast<CDWordArray*>(a.GetAt((INT_PTR)i)) : NULL;
}

// One table: outer index a0..a1, inner span b0..b1 (b0 is the start every entry holds).
BOOL SpanPoolSetTable(CGXDWordArrayPtrArray& t, DWORD a0, DWORD a1, DWORD b0, DWORD b1, BOOL bSet) {
  if (bSet && b0 == b1) return FALSE;  // a span of one cell in this direction is not kept here
  BOOL bChanged = FALSE;
  // The 64-bit counter lets the loop end even when a1 is 0xFFFFFFFF, where a DWORD would wrap to
  // 0.
  for (ULONGLONG a = a0; a <= a1; ++a) {
    CDWordArray* p = SpanPoolElement(t, (DWORD)a);
    if (!bSet) {
      if (p == NULL || (INT_PTR)b0 >= p->GetSize() || p->GetAt(b0) == kSpanNone) continue;
      // Clearing does not use b1. It wipes the run of equal values that begins at b0, however far
      // that run reaches.
      const DWORD v = p->GetAt(b0);
      for (INT_PTR b = b0; b < p->GetSize() && p->GetAt(b) == v; ++b) p->SetAt(b, kSpanNone);
      bChanged = TRUE;
      continue;
    }
    if ((INT_PTR)a >= t.GetSize()) t.SetSize((INT_PTR)a + 1);
    if (p == NULL) {
      p = new CDWordArray;
      t.SetAt((INT_PTR)a, p);
    }
    const INT_PTR nOld = p->GetSize();
    if (nOld <= (INT_PTR)b1) {
      p->SetSize((INT_PTR)b1 + 1);
      // SetSize fills new slots with zeros, which would read as a span starting at index 0, so
      // they are overwritten with the marker.
      for (INT_PTR b = nOld; b <= (INT_PTR)b1; ++b) p->SetAt(b, kSpanNone);
    }
    // Read before the loop overwrites it, because the tail cut needs the older value. If 2..6 is
    // replaced by 2..4, slots 5 and 6 still hold 2, and SpanPoolGetTable would go on reporting 6
    // as the end.
    const DWORD old = p->GetAt(b0);
    for (INT_PTR b = b0; b <= (INT_PTR)b1; ++b) {
      if (p->GetAt(b) != b0) bChanged = TRUE;
      p->SetAt(b, b0);
    }
    // The tail of an older, wider span is cut off.
    if (old != kSpanNone)
      for (INT_PTR b = (INT_PTR)b1 + 1; b < p->GetSize() && p->GetAt(b) == old; ++b) {
        p->SetAt(b, kSpanNone);
        bChanged = TRUE;
      }
  }
  return bChanged;
}

// The start and end of the span holding inner index b of outer element a.
BOOL SpanPoolGetTable(const CGXDWordArrayPtrArray& t, DWORD a, DWORD b, DWORD& nStart, DWORD& nEnd) {
  const CDWordArray* p = SpanPoolElement(t, a);
  if (p == NULL || (INT_PTR)b >= p->GetSize() || p->GetAt(b) == kSpanNone) return FALSE;
  nStart = p->GetAt(b);
  // The end is not stored; it is found by walking right while the value stays the same. With slots
  // 2, 3 and 4 all holding 2, a query for index 3 answers 2..4.
  INT_PTR e = b;
  while (e + 1 < p->GetSize() && p->GetAt(e + 1) == nStart) ++e;
  nEnd = (DWORD)e;
  return TRUE;
}

void SpanPoolInsertInner(CDWordArray& a, DWORD n, DWORD nCount) {
  // An array shorter than n needs no change, since slots beyond its end already read as having no
  // span.
  if ((INT_PTR)n < a.GetSize() && nCount > 0) a.InsertAt(n, kSpanNone, nCount);
}

void SpanPoolRemoveInner(CDWordArray& a, DWORD nFrom, DWORD nTo) {
  if ((INT_PTR)nFrom >= a.GetSize() || nTo < nFrom) return;
  // Inner arrays reach only as far as their last span needed, so the range to remove is cut to the
  // slots that exist.
  const INT_PTR nLast = std::min<INT_PTR>(nTo, a.GetSize() - 1);
  a.RemoveAt(nFrom, nLast - nFrom + 1);
}

// Moves entries nFrom..nTo so that they start at nDest (counted before the move, as the
// core's row moves count it); slots the array lacks are padded with fill.
template <class A, class T>
void SpanPoolMoveEntries(A& a, DWORD nFrom, DWORD nTo, DWORD nDest, T fill) {
  if (nTo < nFrom || nFrom == nDest) return;
  const INT_PTR n = (INT_PTR)nTo - nFrom + 1;
  if ((INT_PTR)nFrom >= a.GetSize() && (INT_PTR)nDest >= a.GetSize()) return;
  // The array must hold both the block and its destination, so that InsertAt still lands inside or
  // exactly at the end after the removal. Moving 2..3 to 5 needs 7 slots: 5 remain after the
  // removal, and the block goes back as slots 5 and 6.
  const INT_PTR nNeed = std::max<INT_PTR>((INT_PTR)nTo + 1, (INT_PTR)nDest + n);
  const INT_PTR nOld = a.GetSize();
  if (nOld < nNeed) {
    a.SetSize(nNeed);
    for (INT_PTR i = nOld; i < nNeed; ++i) a.SetAt(i, fill);
  }
  std::vector<T> block(n);
  for (INT_PTR i = 0; i < n; ++i) block[(size_t)i] = (T)a.GetAt(nFrom + i);
  a.RemoveAt(nFrom, n);
  a.InsertAt(nDest, fill, n);
  for (INT_PTR i = 0; i < n; ++i) a.SetAt(nDest + i, block[(size_t)i]);
}

void SpanPoolCopyTable(CGXDWordArrayPtrArray& dst, const CGXDWordArrayPtrArray& src) {
  dst.DeleteAll();
  dst.SetSize(src.GetSize());
  for (INT_PTR i = 0; i < src.GetSize(); ++i) {
    const CDWordArray* p = static_cast<const CDWordArray*>(src.GetAt(i));
    // Each slot gets an array of its own, so the two pools share no storage. A NULL source slot
    // becomes an empty array, which answers lookups the same way.
    CDWordArray* q = new CDWordArray;
    dst.SetAt(i, q);
    if (p != NULL) q->Copy(*p);
  }
}

}  // namespace

// ---- CGXSpanCellPool -------------------------------------------------------------------

BOOL CGXSpanCellPool::GetSpanCellsRowCol(DWORD nRow, DWORD nCol, CGXRange& range) const {
  // An index with its high bit set is rejected, since it would be negative as a signed number.
  if ((LONG)nRow < 0 || (LONG)nCol < 0) return FALSE;
  DWORD s = 0, e = 0;
  BOOL bFound = FALSE;
  // Each table fills only its own direction, and range is otherwise left as passed in, so the
  // caller should preset it to the cell. For a span of rows 3..4 and columns 2..5, cell (4,3) gets
  // columns 2..5 from m_apRows and rows 3..4 from m_apCols. A span within one row is found only in
  // m_apRows, and top and bottom stay untouched.
  if (SpanPoolGetTable(m_apRows, nRow, nCol, s, e)) {
    range.left = s, range.right = e;
    bFound = TRUE;
  }
  if (SpanPoolGetTable(m_apCols, nCol, nRow, s, e)) {
    range.top = s, range.bottom = e;
    bFound = TRUE;
  }
  return bFound;
}

BOOL CGXSpanCellPool::SetSpanCellsRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bSet) {
  if (nBottom < nTop || nRight < nLeft) return FALSE;
  BOOL bChanged = FALSE;
  try {
    // The rectangle is recorded twice: by row with its column run, and by column with its row run.
    // The |= evaluates both calls, so the second table is written even when the first has already
    // changed.
    bChanged |= SpanPoolSetTable(m_apRows, nTop, nBottom, nLeft, nRight, bSet);
    bChanged |= SpanPoolSetTable(m_apCols, nLeft, nRight, nTop, nBottom, bSet);
  } catch (CMemoryException* e) {
    e->Delete();
    return FALSE;
  }
  return bChanged;
}

// Rows are the outer index of m_apRows but the inner index of every array in m_apCols. Both tables
// must shift together, or the two halves of a lookup would refer to different rows. The other row
// and column operations follow the same scheme.
void CGXSpanCellPool::InsertRows(DWORD nRow, DWORD nCount) {
  m_apRows.InsertEntries(nRow, nCount);
  for (INT_PTR i = 0; i < m_apCols.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apCols, (DWORD)i)) SpanPoolInsertInner(*p, nRow, nCount);
}

void CGXSpanCellPool::RemoveRows(DWORD nFrom, DWORD nTo) {
  if (nTo < nFrom) return;
  m_apRows.DeleteEntries(nFrom, (INT_PTR)nTo - nFrom + 1);
  for (INT_PTR i = 0; i < m_apCols.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apCols, (DWORD)i)) SpanPoolRemoveInner(*p, nFrom, nTo);
}

void CGXSpanCellPool::MoveRows(DWORD nFrom, DWORD nTo, DWORD nDest) {
  // New outer slots are padded with NULL, meaning no array, while inner slots below are padded
  // with kSpanNone.
  SpanPoolMoveEntries(m_apRows, nFrom, nTo, nDest, (void*)NULL);
  for (INT_PTR i = 0; i < m_apCols.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apCols, (DWORD)i)) SpanPoolMoveEntries(*p, nFrom, nTo, nDest, kSpanNone);
}

void CGXSpanCellPool::InsertCols(DWORD nCol, DWORD nCount) {
  m_apCols.InsertEntries(nCol, nCount);
  for (INT_PTR i = 0; i < m_apRows.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apRows, (DWORD)i)) SpanPoolInsertInner(*p, nCol, nCount);
}

void CGXSpanCellPool::RemoveCols(DWORD nFrom, DWORD nTo) {
  if (nTo < nFrom) return;
  m_apCols.DeleteEntries(nFrom, (INT_PTR)nTo - nFrom + 1);
  for (INT_PTR i = 0; i < m_apRows.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apRows, (DWORD)i)) SpanPoolRemoveInner(*p, nFrom, nTo);
}

void CGXSpanCellPool::MoveCols(DWORD nFrom, DWORD nTo, DWORD nDest) {
  SpanPoolMoveEntries(m_apCols, nFrom, nTo, nDest, (void*)NULL);
  for (INT_PTR i = 0; i < m_apRows.GetSize(); ++i)
    if (CDWordArray* p = SpanPoolElement(m_apRows, (DWORD)i)) SpanPoolMoveEntries(*p, nFrom, nTo, nDest, kSpanNone);
}

CGXSpanCellPool& CGXSpanCellPool::operator=(const CGXSpanCellPool& other) {
  // Copying onto itself would lose everything, because SpanPoolCopyTable empties the destination
  // before it reads the source.
  if (this != &other) {
    SpanPoolCopyTable(m_apRows, other.m_apRows);
    SpanPoolCopyTable(m_apCols, other.m_apCols);
  }
  return *this;
}

// ---- CGXDelayedRange -------------------------------------------------------------------

BOOL CGXDelayedRange::MarkRowsEvaluated(CGXRange& q) {
  if (m_bSpent || q.bottom < q.top) return FALSE;
  CDWordArray& s = m_awFirst;
  CDWordArray& e = m_awSecond;
  INT_PTR i = 0;
  for (; i < s.GetSize(); ++i) {
    // The sums are 64-bit so that a bound of 0xFFFFFFFF does not wrap to 0. Intervals that merely
    // touch q are not skipped, so they get extended instead of gaining a neighbour.
    if ((ULONGLONG)e[i] + 1 < q.top) continue;  // interval ends before q
    if ((ULONGLONG)q.bottom + 1 < s[i]) {        // q lies wholly before it
      s.InsertAt(i, q.top);
      e.InsertAt(i, q.bottom);
      break;
    }
    if (q.top >= s[i] && q.bottom <= e[i]) return FALSE;  // nothing new
    if (q.top <= s[i] && q.bottom >= e[i]) {              // the interval lies inside q
      s[i] = q.top, e[i] = q.bottom;
    } else if (q.top < s[i]) {                            // q overlaps the interval's start
      // With 10..20 already recorded and q = 5..12, the interval becomes 5..20 and q shrinks to
      // 5..9.
      const DWORD nOldStart = s[i];
      s[i] = q.top;
      q.bottom = nOldStart - 1;
    } else {                                              // q overlaps its end
      // With 10..20 recorded and q = 15..30, the interval becomes 10..30 and q shrinks to 21..30.
      // If q only touches the end, it stays as it is.
      const DWORD nOldEnd = e[i];
      e[i] = q.bottom;
      if (q.top <= nOldEnd) q.top = nOldEnd + 1;
    }
    break;
  }
  if (i == s.GetSize()) {
    s.Add(q.top);
    e.Add(q.bottom);
  }
  // Join neighbours that now meet or overlap.
  for (INT_PTR k = 0; k + 1 < s.GetSize();) {
    if ((ULONGLONG)e[k] + 1 >= s[k + 1]) {
      e[k] = std::max(e[k], e[k + 1]);
      s.RemoveAt(k + 1);
      e.RemoveAt(k + 1);
    } else {
      ++k;
    }
  }
  // A range is finished only when one unbroken interval covers all its rows; its object may then
  // be reused or removed.
  if (s.GetSize() == 1 && s[0] <= m_range.top && e[0] >= m_range.bottom) MarkSpent();
  return TRUE;
}

// ---- CGXDelayedRangePool ---------------------------------------------------------------

namespace {
BOOL DelayedPoolContains(const CGXRange& r, DWORD nRow, DWORD nCol) {
  return nRow >= r.top && nRow <= r.bottom && nCol >= r.left && nCol <= r.right;
}
BOOL DelayedPoolIntersects(const CGXRange& a, const CGXRange& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}
}  // namespace

void CGXDelayedRangePool::AddRange(const CGXRange& range) {
  CGXRange r = range;
  r.kind = GX_RANGE_CELLS;
  r.valid = TRUE;
  CGXDelayedRange* pReuse = NULL;
  for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) {
    CGXDelayedRange* p = GetAt(i);
    CGXRange& x = p->m_range;
    if (p->IsSpent()) {
      pReuse = p;
      continue;
    }
    // Two opposite corners inside r prove that the whole pending rectangle is inside it. The new
    // range replaces it, and its object can be recycled.
    if (DelayedPoolContains(r, x.top, x.left) && DelayedPoolContains(r, x.bottom, x.right)) {
      p->MarkSpent();
      if (pReuse == NULL) pReuse = p;
      continue;
    }
    // Evaluated intervals apply to every column of their range, so widening a partly evaluated
    // range would count the new cells as done.
    if (p->m_awFirst.GetSize() != 0) continue;
    // A range touching a pending one on the right or below extends it.
    if ((ULONGLONG)x.right + 1 == r.left) x.right = std::max(x.right, r.right);
    if ((ULONGLONG)x.bottom + 1 == r.top) x.bottom = std::max(x.bottom, r.bottom);
    if (DelayedPoolContains(x, r.top, r.left) && DelayedPoolContains(x, r.bottom, r.right)) return;
  }
  if (pReuse != NULL) {
    pReuse->m_range = r;
    pReuse->m_bSpent = FALSE;
    // The recycled object's old intervals must go, or their rows would count as evaluated in the
    // new range.
    pReuse->m_awFirst.RemoveAll();
    pReuse->m_awSecond.RemoveAll();
    return;
  }
  CGXDelayedRange* p = new CGXDelayedRange;
  p->m_range = r;
  m_ranges.InsertAt(0, p);
}

void CGXDelayedRangePool::SplitAtColumns(const CGXRange& r) {
  // The count is taken before the loop because pieces appended below lie outside the columns of r
  // and need no visit.
  const INT_PTR n = m_ranges.GetSize();
  for (INT_PTR i = 0; i < n; ++i) {
    CGXDelayedRange* p = GetAt(i);
    CGXRange& x = p->m_range;
    if (p->IsSpent() || !DelayedPoolIntersects(x, r)) continue;
    auto split = [&](DWORD nLeft, DWORD nRight) {
      CGXDelayedRange* q = new CGXDelayedRange;
      q->m_range = x;
      q->m_range.left = nLeft, q->m_range.right = nRight;
      // A piece inherits the evaluated rows, so cutting by columns does not make finished rows
      // pending again. Cutting columns 1..10 at 4..6 leaves 4..6 in place and appends 1..3 and
      // 7..10.
      q->m_awFirst.Copy(p->m_awFirst);
      q->m_awSecond.Copy(p->m_awSecond);
      m_ranges.Add(q);
    };
    if (x.left < r.left) {
      split(x.left, r.left - 1);
      x.left = r.left;
    }
    if (x.right > r.right) {
      split(r.right + 1, x.right);
      x.right = r.right;
    }
  }
}

// Fills one entry per row of r with the first and last column to evaluate, and marks those rows as
// evaluated, so asking again for the same block finds nothing. For r = rows 5..8, columns 4..6 and
// a pending range of rows 1..6 over the same columns, anFirst is 4, 4, kSpanNone, kSpanNone and
// anLast is 6, 6, 0, 0.
BOOL CGXDelayedRangePool::GetRowsToEvaluate(const CGXRange& r, CDWordArray& anFirst, CDWordArray& anLast) {
  if (r.bottom < r.top || r.right < r.left) return FALSE;
  const INT_PTR nRows = (INT_PTR)r.bottom - r.top + 1;
  anFirst.SetSize(nRows);
  anLast.SetSize(nRows);
  for (INT_PTR i = 0; i < nRows; ++i) anFirst[i] = kSpanNone, anLast[i] = 0;
  // Must precede the marking: intervals record only rows, so a range wider than r would lose its
  // columns outside r as well.
  SplitAtColumns(r);
  BOOL bFound = FALSE;
  for (INT_PTR k = 0; k < m_ranges.GetSize(); ++k) {
    CGXDelayedRange* p = GetAt(k);
    const CGXRange& x = p->m_range;
    if (p->IsSpent() || !DelayedPoolIntersects(x, r)) continue;
    CGXRange q(std::max(x.top, r.top), std::max(x.left, r.left), std::min(x.bottom, r.bottom),
               std::min(x.right, r.right));
    const DWORD nLeft = x.left, nRight = x.right;
    if (!p->MarkRowsEvaluated(q)) continue;
    for (ULONGLONG row = q.top; row <= q.bottom; ++row) {
      const INT_PTR i = (INT_PTR)(row - r.top);
      anFirst[i] = anFirst[i] == kSpanNone ? nLeft : std::min(anFirst[i], nLeft);
      anLast[i] = std::max(anLast[i], nRight);
    }
    bFound = TRUE;
  }
  // Spent ranges are removed only after the loop, which walks the array by index.
  if (bFound) RemoveSpent();
  return bFound;
}

void CGXDelayedRangePool::RemoveSpent() {
  // Runs backwards so that a removal does not shift entries still to be visited.
  for (INT_PTR i = m_ranges.GetSize() - 1; i >= 0; --i)
    if (GetAt(i)->IsSpent()) {
      delete GetAt(i);
      m_ranges.RemoveAt(i);
    }
}

void CGXDelayedRangePool::ClampRows(DWORD nLast) {
  for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) {
    CGXRange& x = GetAt(i)->m_range;
    // A range wholly past nLast is kept but collapses onto that row: with nLast = 10, rows 8..12
    // become 8..10 and rows 12..15 become 10..10.
    x.top = std::min(x.top, nLast), x.bottom = std::min(x.bottom, nLast);
  }
}

void CGXDelayedRangePool::ClampCols(DWORD nLast) {
  for (INT_PTR i = 0; i < m_ranges.GetSize(); ++i) {
    CGXRange& x = GetAt(i)->m_range;
    x.left = std::min(x.left, nLast), x.right = std::min(x.right, nLast);
  }
}

CGXDelayedRangePool& CGXDelayedRangePool::operator=(const CGXDelayedRangePool& other) {
  if (this == &other) return *this;
  // The current ranges go first and the source is then copied object by object. This is why
  // self-assignment has to return above.
  RemoveAll();
  for (INT_PTR i = 0; i < other.m_ranges.GetSize(); ++i) {
    const CGXDelayedRange* s = other.GetAt(i);
    CGXDelayedRange* p = new CGXDelayedRange;
    p->m_range = s->m_range;
    p->m_awFirst.Copy(s->m_awFirst);
    p->m_awSecond.Copy(s->m_awSecond);
    p->m_bSpent = s->m_bSpent;
    m_ranges.Add(p);
  }
  return *this;
}
