/*
 * Finds runs of neighbouring cells that count as equal and stores each run as one span in the
 * parameter's horizontal or vertical pool. Work starts either from ranges queued by
 * DelayMergeCells (mode 1) or straight from the range being evaluated (mode 2). EvalMergeCells
 * goes through the cells, EvalMergeCellRowCol pairs each cell with its neighbours, and MergePair
 * joins or splits the spans of a pair through SetMergedCellsRange. That last step leaves the
 * stored span in m_lastChanged, from which the cell step walks on, so the member must be cleared
 * before a new pair. SetMergeCellsMode has to create the pools first.
 */
#include "GXMergeCells.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXStyle.h"

namespace {
// Collects changed areas for the caller. An invalid *pChanged holds nothing yet and so takes r as
// it is; a NULL pointer means the caller does not want the area.
void MergeUnion(CGXRange* pChanged, const CGXRange& r) {
  if (pChanged == NULL) return;
  if (!pChanged->IsValid())
    *pChanged = r;
  else
    pChanged->UnionRange(*pChanged, r);
}
}  // namespace

// Direction 1 picks the vertical pool and any other value the horizontal one. The result is NULL
// without a parameter or while merging is off, so callers test it.
CGXSpanCellPool* CGXGridMergeCellsImp::Pool(CGXGridCore* pGrid, int nDirection) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return NULL;
  return nDirection == 1 ? p->m_pVertMergeCellsPool : p->m_pHorzMergeCellsPool;
}

void CGXGridMergeCellsImp::SetMergeCellsMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return;
  // A change in any bit of the mode, even just 4, 8 or 0x10, throws away all stored spans, because
  // they were built under the old rules. The pointers are cleared before anything new is
  // allocated, so an exception from new leaves no dangling pool behind.
  if (p->m_wMergeCellsMode != wMode) {
    p->m_wMergeCellsMode = wMode;
    delete p->m_pDelayedMergeCellsPool;
    delete p->m_pHorzMergeCellsPool;
    delete p->m_pVertMergeCellsPool;
    p->m_pDelayedMergeCellsPool = NULL;
    p->m_pHorzMergeCellsPool = p->m_pVertMergeCellsPool = NULL;
    const WORD w = wMode & 3;
    if (w == 1 || w == 2) {
      p->m_pHorzMergeCellsPool = new CGXSpanCellPool;
      p->m_pVertMergeCellsPool = new CGXSpanCellPool;
    }
    // Mode 1 evaluates only what is queued, so the whole table is queued once here. The new mode
    // and the new queue must already be in place, as DelayMergeCells returns at once without them.
    if (w == 1) {
      p->m_pDelayedMergeCellsPool = new CGXDelayedRangePool;
      CGXRange table;
      DelayMergeCells(pGrid, table.SetTable(), (DWORD)-1, (DWORD)-1);
    }
  }
  if (bRedraw) pGrid->Redraw();
}

// Queues a range for a later EvalMergeCells; outside mode 1 it does nothing. The range is first
// expanded to real indices and cut to the grid, and one lying wholly outside is dropped. A maximum
// of (DWORD)-1 means that the queue is not clamped in that direction.
void CGXGridMergeCellsImp::DelayMergeCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMaxRow, DWORD nMaxCol) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || (p->m_wMergeCellsMode & 3) != 1 || p->m_pDelayedMergeCellsPool == NULL) return;
  CGXRange r = range;
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  r.ExpandRange(0, 0, nRows, nCols);
  r.bottom = std::min(r.bottom, nRows), r.right = std::min(r.right, nCols);
  if (r.bottom < r.top || r.right < r.left) return;
  // When merging reaches across hidden lines, a change in a hidden line can affect the visible
  // cells on both sides of it. With rows 4 and 5 hidden, a range of row 5 alone grows to rows
  // 3..6.
  if (p->m_wMergeCellsMode & 0x10) {
    while (r.top > 0 && pGrid->IsRowHidden(r.top)) --r.top;
    while (r.bottom < nRows && pGrid->IsRowHidden(r.bottom)) ++r.bottom;
    while (r.left > 0 && pGrid->IsColHidden(r.left)) --r.left;
    while (r.right < nCols && pGrid->IsColHidden(r.right)) ++r.right;
  }
  p->m_pDelayedMergeCellsPool->AddRange(r);
  if (nMaxRow != (DWORD)-1) p->m_pDelayedMergeCellsPool->ClampRows(nMaxRow);
  if (nMaxCol != (DWORD)-1) p->m_pDelayedMergeCellsPool->ClampCols(nMaxCol);
}

// Evaluates the cells of a range and answers whether any pair reported a change. Mode 1 visits
// only the queued columns of each row, mode 2 the whole range. bKeepLock leaves the update lock as
// the caller set it; otherwise the lock is raised for the whole pass.
BOOL CGXGridMergeCellsImp::EvalMergeCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock,
                                          CGXRange* pChanged, BOOL bUseLookup) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || pGrid->m_bNoMergeEvaluation) return FALSE;
  const WORD wMode = p->m_wMergeCellsMode;
  if ((wMode & 3) != 1 && (wMode & 3) != 2) return FALSE;
  CGXRange r = range;
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  r.ExpandRange(0, 0, nRows, nCols);
  r.bottom = std::min(r.bottom, nRows), r.right = std::min(r.right, nCols);
  if (r.bottom < r.top || r.right < r.left) return FALSE;
  CDWordArray anFirst, anLast;
  const BOOL bDelayed = (wMode & 3) == 1;
  // anFirst and anLast have one entry per row, counted from r.top, and a first column of (DWORD)-1
  // marks a row with nothing queued.
  if (bDelayed && (p->m_pDelayedMergeCellsPool == NULL || !p->m_pDelayedMergeCellsPool->GetRowsToEvaluate(r, anFirst, anLast)))
    return FALSE;
  // The old lock value is put back on the normal way out and when an exception passes through, so
  // a failed evaluation cannot leave the grid locked.
  const BOOL bOldLock = p->m_bLockUpdate;
  if (!bKeepLock) p->m_bLockUpdate = TRUE;
  const BOOL bAcross = (wMode & 0x10) != 0;
  BOOL bChanged = FALSE;
  try {
    // The 64-bit counters let the loops end even when the last index is the largest DWORD, where a
    // 32-bit counter would wrap to 0.
    for (ULONGLONG row = r.top; row <= r.bottom; ++row) {
      DWORD c0 = r.left, c1 = r.right;
      if (bDelayed) {
        const INT_PTR i = (INT_PTR)(row - r.top);
        if (anFirst[i] == (DWORD)-1) continue;
        c0 = std::max(c0, (DWORD)anFirst[i]), c1 = std::min(c1, (DWORD)anLast[i]);
      }
      if (!bAcross && pGrid->IsRowHidden((DWORD)row)) continue;
      for (ULONGLONG col = c0; col <= c1; ++col)
        if (bAcross || !pGrid->IsColHidden((DWORD)col))
          bChanged |= EvalMergeCellRowCol(pGrid, (DWORD)row, (DWORD)col, pChanged, bUseLookup);
    }
  } catch (...) {
    p->m_bLockUpdate = bOldLock;
    throw;
  }
  p->m_bLockUpdate = bOldLock;
  return bChanged;
}

BOOL CGXGridMergeCellsImp::EvalMergeCellRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged,
                                               BOOL bUseLookup) {
  const WORD wMode = pGrid->GetMergeCellsMode();
  if ((wMode & 3) == 0) return FALSE;
  const BOOL bAcross = (wMode & 0x10) != 0;
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  BOOL bAny = FALSE;
  if (!(wMode & 8)) {
    if (nCol > 0 && nCol <= nCols) {
      m_lastChanged = CGXRange();
      DWORD p = nCol - 1;
      while (bAcross && p > 0 && pGrid->IsColHidden(p)) --p;
      const BOOL b = MergeCellPairHorz(pGrid, nRow, p, nCol, pChanged, bUseLookup);
      bAny |= b;
      // A pair can answer TRUE without storing anything, as hidden cells do, so the walk also
      // needs a valid m_lastChanged to start from. It goes outwards from the span's edge and stops
      // at the first pair that changes nothing.
      if (b && m_lastChanged.IsValid())
        for (DWORD e = m_lastChanged.left; e > 0 && MergeCellPairHorz(pGrid, nRow, e - 1, e, pChanged, bUseLookup);) --e;
    }
    if (nCol < nCols) {
      m_lastChanged = CGXRange();
      DWORD p = nCol + 1;
      while (bAcross && p < nCols && pGrid->IsColHidden(p)) ++p;
      const BOOL b = MergeCellPairHorz(pGrid, nRow, nCol, p, pChanged, bUseLookup);
      bAny |= b;
      if (b && m_lastChanged.IsValid())
        for (DWORD e = m_lastChanged.right; e < nCols && MergeCellPairHorz(pGrid, nRow, e, e + 1, pChanged, bUseLookup);) ++e;
    }
  }
  if (!(wMode & 4)) {
    if (nRow > 0 && nRow <= nRows) {
      m_lastChanged = CGXRange();
      DWORD p = nRow - 1;
      while (bAcross && p > 0 && pGrid->IsRowHidden(p)) --p;
      bAny |= MergeCellPairVert(pGrid, nCol, p, nRow, pChanged, bUseLookup);
      if (m_lastChanged.IsValid())
        for (DWORD e = m_lastChanged.top; e > 0 && MergeCellPairVert(pGrid, nCol, e - 1, e, pChanged, bUseLookup);) --e;
    }
    if (nRow < nRows) {
      m_lastChanged = CGXRange();
      DWORD p = nRow + 1;
      while (bAcross && p < nRows && pGrid->IsRowHidden(p)) ++p;
      bAny |= MergeCellPairVert(pGrid, nCol, nRow, p, pChanged, bUseLookup);
    }
  }
  return bAny;
}

BOOL CGXGridMergeCellsImp::MergeCellPairHorz(CGXGridCore* pGrid, DWORD nRow, DWORD c1, DWORD c2, CGXRange* pChanged,
                                             BOOL bUseLookup) {
  return MergePair(pGrid, TRUE, nRow, c1, c2, pChanged, bUseLookup);
}

BOOL CGXGridMergeCellsImp::MergeCellPairVert(CGXGridCore* pGrid, DWORD nCol, DWORD r1, DWORD r2, CGXRange* pChanged,
                                             BOOL bUseLookup) {
  return MergePair(pGrid, FALSE, nCol, r1, r2, pChanged, bUseLookup);
}

// One pair of neighbours along a row (bHorz: line = row, a1/a2 columns) or a column.
BOOL CGXGridMergeCellsImp::MergePair(CGXGridCore* pGrid, BOOL bHorz, DWORD nLine, DWORD a1, DWORD a2,
                                     CGXRange* pChanged, BOOL) {
  const int dir = bHorz ? 0 : 1;
  const DWORD r1row = bHorz ? nLine : a1, r1col = bHorz ? a1 : nLine;
  const DWORD r2row = bHorz ? nLine : a2, r2col = bHorz ? a2 : nLine;
  CGXRange s1, s2;
  const BOOL a = GetMergeCellsRange(pGrid, r1row, r1col, s1, dir) != NULL;
  const BOOL b = GetMergeCellsRange(pGrid, r2row, r2col, s2, dir) != NULL;
  const CGXStyle& st1 = pGrid->LookupStyleRowCol(r1row, r1col);
  const CGXStyle& st2 = pGrid->LookupStyleRowCol(r2row, r2col);
  const BOOL ok1 = CanMergeCell(pGrid, pGrid->GetRegisteredControl(st1.GetControl()), r1row, r1col, st1, dir);
  // Answering TRUE without storing lets a walk along the row step over hidden columns instead of
  // ending at them.
  if (bHorz && (pGrid->GetMergeCellsMode() & 0x10) && (pGrid->IsRowHidden(nLine) || pGrid->IsColHidden(a2))) return TRUE;
  const BOOL ok2 = CanMergeCell(pGrid, pGrid->GetRegisteredControl(st2.GetControl()), r2row, r2col, st2, dir);
  auto end = [&](const CGXRange& s) { return bHorz ? s.right : s.bottom; };
  auto start = [&](const CGXRange& s) { return bHorz ? s.left : s.top; };
  // The span s with its end (start) moved along the line.
  auto with = [&](const CGXRange& s, DWORD nStart, DWORD nEnd) {
    return bHorz ? CGXRange(s.top, nStart, s.bottom, nEnd) : CGXRange(nStart, s.left, nEnd, s.right);
  };
  BOOL bDone = FALSE;
  if (ok1 && ok2 && CanMergeCellsCompare(pGrid, st1, st2)) {
    // Two different spans on one line cannot end at the same index, so equal ends mean that the
    // pair is already joined. Answering FALSE here also ends the walks.
    if (end(s1) == end(s2)) return FALSE;  // one span already
    // The second span is removed before the joined one is stored. With s1 = 2..3 and s2 = 4..6,
    // 4..6 is dissolved and 2..6 stored; s1 needs no removal because the new span has the same
    // origin.
    if (b) bDone |= SetMergedCellsRange(pGrid, dir, s2.top, s2.left, s2.top, s2.left, GX_SMART);
    const CGXRange j = with(s1, start(s1), end(s2));
    bDone |= SetMergedCellsRange(pGrid, dir, j.top, j.left, j.bottom, j.right, GX_SMART);
  } else {
    // The cells no longer belong together, so a span running across their border is cut there. If
    // 2..6 covers the pair 4|5, it is dissolved, then 2..4 and 5..6 are stored. bSame keeps the
    // one shared span from being dissolved twice, and a part of a single cell is not stored.
    const BOOL bSame = a && b && end(s1) == end(s2);
    if (a && end(s1) >= a2) {
      bDone |= SetMergedCellsRange(pGrid, dir, s1.top, s1.left, s1.top, s1.left, GX_SMART);
      if (start(s1) < a1) {
        const CGXRange k = with(s1, start(s1), a1);
        bDone |= SetMergedCellsRange(pGrid, dir, k.top, k.left, k.bottom, k.right, GX_SMART);
      }
    }
    if (b && a1 >= start(s2)) {
      if (!bSame) bDone |= SetMergedCellsRange(pGrid, dir, s2.top, s2.left, s2.top, s2.left, GX_SMART);
      if (a2 < end(s2)) {
        const CGXRange k = with(s2, a2, end(s2));
        bDone |= SetMergedCellsRange(pGrid, dir, k.top, k.left, k.bottom, k.right, GX_SMART);
      }
    }
  }
  // The old extents are reported, so cells that have just left a span are included too.
  if (bDone) {
    MergeUnion(pChanged, s1);
    MergeUnion(pChanged, s2);
  }
  return bDone;
}

// Decides for one cell and one direction whether it may take part in merging; the control is asked
// last, after the cheaper vetoes.
BOOL CGXGridMergeCellsImp::CanMergeCell(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol,
                                        const CGXStyle& style, int nDirection) {
  const WORD wMode = pGrid->GetMergeCellsMode();
  // Hidden cells count as mergeable before style or control is looked at, so that they do not
  // break a run reaching across them.
  if ((wMode & 0x10) && (pGrid->IsRowHidden(nRow) || pGrid->IsColHidden(nCol))) return TRUE;
  if ((wMode & 3) == 0 || !style.GetIncludeMergeCell() || pControl == NULL) return FALSE;
  const int m = style.GetMergeCell();
  if (nDirection == 0 && (!(m & 1) || (wMode & 8))) return FALSE;
  if (nDirection == 1 && (!(m & 2) || (wMode & 4))) return FALSE;
  CGXRange r;
  if (pGrid->GetCoveredCellsRowCol(nRow, nCol, r) != NULL) return FALSE;
  return pControl->CanMergeCell(nRow, nCol, style, nDirection);
}

BOOL CGXGridMergeCellsImp::CanMergeCellsCompare(CGXGridCore*, const CGXStyle& s1, const CGXStyle& s2) {
  if (!s1.GetIncludeMergeCell() || !s2.GetIncludeMergeCell()) return FALSE;
  // If only one of the two styles asks for comparison by value, the full style comparison below
  // decides.
  if ((s1.GetMergeCell() & 4) && (s2.GetMergeCell() & 4)) return s1.GetValue() == s2.GetValue();
  return s1.IsSubSet(s2) && s2.IsSubSet(s1);
}

// Sets range to the cell itself, then looks for a span around it. Direction 0 or 1 searches one
// pool; another value, such as -1, searches both, the vertical one last. The result points to the
// caller's range, or is NULL if no span was found.
CGXRange* CGXGridMergeCellsImp::GetMergeCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range,
                                                   int nDirection) {
  range = CGXRange(nRow, nCol, nRow, nCol);
  if ((pGrid->GetMergeCellsMode() & 3) == 0) return NULL;
  BOOL bFound = FALSE;
  if (nDirection != 1)
    if (CGXSpanCellPool* p = Pool(pGrid, 0)) bFound |= p->GetSpanCellsRowCol(nRow, nCol, range);
  if (nDirection != 0)
    if (CGXSpanCellPool* p = Pool(pGrid, 1)) bFound |= p->GetSpanCellsRowCol(nRow, nCol, range);
  return bFound ? &range : NULL;
}

BOOL CGXGridMergeCellsImp::StoreMergedCells(CGXGridCore* pGrid, int nDirection, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                            DWORD nRight, BOOL bSet) {
  CGXSpanCellPool* p = Pool(pGrid, nDirection);
  if ((pGrid->GetMergeCellsMode() & 3) == 0 || p == NULL) return FALSE;
  return p->SetSpanCellsRowCol(nTop, nLeft, nBottom, nRight, bSet);
}

// Stores a span, or removes one when the given range is a single cell: row 3, columns 2..5 sets a
// span, row 3, column 2 alone dissolves the one starting there. FALSE means that the pool took no
// change, and nothing is then marked or redrawn.
BOOL CGXGridMergeCellsImp::SetMergedCellsRange(CGXGridCore* pGrid, int nDirection, DWORD nTop, DWORD nLeft,
                                               DWORD nBottom, DWORD nRight, UINT flags) {
  CGXRange old;
  // The old span must be read before storing, which replaces it; a shrinking span would otherwise
  // leave the cells it gives up unmarked for floating.
  if (GetMergeCellsRange(pGrid, nTop, nLeft, old, nDirection) == NULL) old = CGXRange(nTop, nLeft, nTop, nLeft);
  if (!StoreMergedCells(pGrid, nDirection, nTop, nLeft, nBottom, nRight, nBottom > nTop || nRight > nLeft)) return FALSE;
  m_lastChanged = CGXRange(nTop, nLeft, nBottom, nRight);
  CGXRange u;
  u.UnionRange(m_lastChanged, old);
  pGrid->DelayFloatCells(u);
  // While the grid is drawing, the change is only stored, so evaluation during drawing does not
  // ask for another redraw.
  if (pGrid->m_nDrawDepth == 0) UpdateMergedCells(pGrid, nTop, nLeft, nBottom, nRight, flags, TRUE);
  return TRUE;
}

BOOL CGXGridMergeCellsImp::UpdateMergedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                             UINT flags, BOOL bCreateHint) {
  if (pGrid->IsUpdateLocked()) return FALSE;
  CGXRange now;
  if (GetMergeCellsRange(pGrid, nTop, nLeft, now, -1) == NULL) now = CGXRange(nTop, nLeft, nTop, nLeft);
  // A span in the other direction may start at the same cell and reach farther, so the larger
  // extent of the two is redrawn.
  pGrid->RedrawRowCol(CGXRange(nTop, nLeft, std::max(nBottom, now.bottom), std::max(nRight, now.right)), flags, FALSE);
  // The answer tells whether the other views were told.
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint));
  if (pHint == NULL || !bCreateHint || !pGrid->m_bIsViewContext) return FALSE;
  pHint->HintUpdateMergedCells(pGrid, nTop, nLeft, nBottom, nRight, flags);
  return TRUE;
}

// Grows range so that it holds every merged span found in its original area. The scan limits come
// from the copy r, so spans touched only by the grown part are not followed.
void CGXGridMergeCellsImp::WidenRangeByMergedCells(CGXGridCore* pGrid, CGXRange& range) {
  if ((pGrid->GetMergeCellsMode() & 3) == 0 || !range.IsValid()) return;
  CGXRange r = range;
  r.ExpandRange(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
  for (int dir = 0; dir <= 1; ++dir) {
    CGXSpanCellPool* p = Pool(pGrid, dir);
    if (p == NULL) continue;
    // Only the lines of the pool's table are scanned; a scan jumps past each span.
    const CGXDWordArrayPtrArray& t = dir == 0 ? p->m_apRows : p->m_apCols;
    const DWORD a0 = dir == 0 ? r.top : r.left, a1 = dir == 0 ? r.bottom : r.right;
    for (ULONGLONG a = a0; a <= a1 && (INT_PTR)a < t.GetSize(); ++a) {
      const CDWordArray* e = static_cast<const CDWordArray*>(t.GetAt((INT_PTR)a));
      if (e == NULL) continue;
      const DWORD b0 = dir == 0 ? r.left : r.top, b1 = dir == 0 ? r.right : r.bottom;
      // After a hit the scan goes on behind the span: with columns 2..8 and a span 3..5, it tests
      // 2, then 3, then 6.
      for (ULONGLONG b = b0; b <= b1 && (INT_PTR)b < e->GetSize();) {
        CGXRange span;
        const DWORD nRow = dir == 0 ? (DWORD)a : (DWORD)b, nCol = dir == 0 ? (DWORD)b : (DWORD)a;
        span = CGXRange(nRow, nCol, nRow, nCol);
        if (p->GetSpanCellsRowCol(nRow, nCol, span)) {
          range.UnionRange(range, span);
          b = (ULONGLONG)(dir == 0 ? span.right : span.bottom) + 1;
        } else {
          ++b;
        }
      }
    }
  }
}

namespace {
// The class has two bases; the cast names the one through which the object is handed out as a
// feature.
CGXGridFeature* GXMerge_Create() { return static_cast<CGXAbstractGridMergeCellsImp*>(new CGXGridMergeCellsImp); }
}  // namespace

void AFXAPI GXRegisterMergeCells() { GXRegisterGridFeature(gxFeatureMergeCells, GXMerge_Create); }
