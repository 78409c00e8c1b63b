/*
 * Lets the text of a cell run over empty neighbours on its right, by computing for each row how
 * far such a span reaches and storing it in a pool held by the grid's parameter. EvalFloatCells
 * leads through EvalCells and EvalFloatCellRowCol to CalcFloatCellSpan, which measures the text
 * and passes a changed span to SetFloatedCellsRange for storing and repainting. In mode 1 only
 * cells queued earlier by DelayFloatCells are evaluated, in mode 2 the whole range asked for. The
 * styles and text widths of one row at a time are kept in the grid's m_FloatCellsCache, which must
 * be released before another row uses it. While printing, separate pools are used where they
 * exist.
 */
#include "GXFloatCells.h"

#include <algorithm>

#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXStyle.h"

namespace {

// A client DC of the grid prepared as for the screen, for measuring texts.
class CFloatMeasureDC {
public:
  explicit CFloatMeasureDC(CGXGridCore* pGrid) {
    // Without a window the handle is NULL, for which GetDC supplies a DC of the whole screen, so
    // measuring still works.
    m_hWnd = pGrid->GridWnd() != NULL ? pGrid->GridWnd()->m_hWnd : NULL;
    m_dc.Attach(::GetDC(m_hWnd));
    pGrid->OnGridPrepareDC(&m_dc);
  }
  // Detaching first keeps the CDC destructor from deleting a DC that was only borrowed; it must go
  // back with the same window handle it was obtained for.
  ~CFloatMeasureDC() { ::ReleaseDC(m_hWnd, m_dc.Detach()); }
  CDC* DC() { return &m_dc; }

private:
  HWND m_hWnd;
  CDC m_dc;
};

// Rows and columns of a range within the cells below and right of the headers.
BOOL FloatCellsOfRange(CGXGridCore* pGrid, const CGXRange& in, CGXRange& out) {
  // Turns whole rows, whole columns or the table into plain cell bounds and cuts off the headers:
  // with one header row, rows 0 to 5 become 2 to 5. The answer is FALSE when nothing remains, as
  // in a grid without rows, and callers must then not use the result.
  out = in;
  out.ExpandRange(pGrid->GetHeaderRows() + 1, pGrid->GetHeaderCols() + 1, pGrid->GetRowCount(), pGrid->GetColCount());
  out.top = std::max(out.top, pGrid->GetHeaderRows() + 1);
  out.left = std::max(out.left, pGrid->GetHeaderCols() + 1);
  out.bottom = std::min(out.bottom, pGrid->GetRowCount());
  out.right = std::min(out.right, pGrid->GetColCount());
  out.kind = GX_RANGE_CELLS;
  out.valid = TRUE;
  return out.top <= out.bottom && out.left <= out.right;
}

void FloatUnion(CGXRange* pChanged, const CGXRange& r) {
  // Callers that do not care about the changed area pass NULL. The first range replaces the still
  // invalid one, later ones enlarge it.
  if (pChanged == NULL) return;
  if (!pChanged->IsValid()) {
    *pChanged = r;
    return;
  }
  pChanged->UnionRange(*pChanged, r);
}

}  // namespace

// ---- pools and modes --------------------------------------------------------------------

CGXSpanCellPool* CGXGridFloatCellsImp::SpanPool(CGXGridCore* pGrid) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return NULL;
  // Printing falls back to the screen's pool when no print pool has been set up.
  return pGrid->IsPrinting() && p->m_pPrintFloatCellsPool != NULL ? p->m_pPrintFloatCellsPool : p->m_pFloatCellsPool;
}

CGXDelayedRangePool* CGXGridFloatCellsImp::DelayedPool(CGXGridCore* pGrid) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return NULL;
  return pGrid->IsPrinting() && p->m_pDelayedPrintFloatCellsPool != NULL ? p->m_pDelayedPrintFloatCellsPool
                                                                         : p->m_pDelayedFloatCellsPool;
}

void CGXGridFloatCellsImp::SetFloatCellsMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return;
  // Setting the same mode again keeps the stored spans. A change drops the screen pools, spans and
  // pending ranges included, while the print pools are left alone.
  if (p->m_wFloatCellsMode != wMode) {
    p->m_wFloatCellsMode = wMode;
    delete p->m_pFloatCellsPool;
    delete p->m_pDelayedFloatCellsPool;
    p->m_pFloatCellsPool = NULL;
    p->m_pDelayedFloatCellsPool = NULL;
    if (wMode == 1 || wMode == 2) p->m_pFloatCellsPool = new CGXSpanCellPool;
    if (wMode == 1) {
      p->m_pDelayedFloatCellsPool = new CGXDelayedRangePool;
      CGXRange table;
      // The new span pool is empty, so the whole table is queued for evaluation. This needs the
      // mode to be stored already, since DelayFloatCells does nothing in other modes; the -1
      // stands for no column limit.
      DelayFloatCells(pGrid, table.SetTable(), (DWORD)-1);
    }
  }
  if (bRedraw) pGrid->Redraw();
}

void CGXGridFloatCellsImp::DelayFloatCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMaxCol) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || p->m_wFloatCellsMode != 1) return;
  CGXRange r;
  if (!FloatCellsOfRange(pGrid, range, r)) return;
  // A change made outside printing is queued for the screen and for the print pool, as both sets
  // of spans are affected. During printing only the print pool takes it.
  for (CGXDelayedRangePool* pool : {pGrid->IsPrinting() ? NULL : p->m_pDelayedFloatCellsPool, p->m_pDelayedPrintFloatCellsPool}) {
    if (pool == NULL) continue;
    pool->AddRange(r);
    if (nMaxCol != (DWORD)-1) pool->ClampCols(nMaxCol);
  }
}

// ---- evaluation -------------------------------------------------------------------------

const CGXStyle& CGXGridFloatCellsImp::RowStyle(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, BOOL bUseLookup) {
  // The shared lookup serves ordinary cells. The current cell goes through the cache below, where
  // its control can load the text being edited.
  if (bUseLookup && !pGrid->IsCurrentCell(nRow, nCol)) return pGrid->LookupStyleRowCol(nRow, nCol);
  CGXRowStyleCache& cache = pGrid->m_FloatCellsCache;
  // The cache holds one row; asking for another one gives the old row's styles back, which ends
  // references handed out for them.
  if (cache.m_nRow != nRow) ReleaseRow(pGrid), cache.m_nRow = nRow;
  // Slot 0 stands for a column up to 256 to the left of the first one asked for, which leaves room
  // for looking at the span on the left: column 300 gives 44, column 100 gives 0. Columns before
  // the base are looked up without caching.
  if (cache.m_apStyles.GetSize() == 0) cache.m_nFirstCol = nCol < 256 ? 0 : nCol - 256;
  if (nCol < cache.m_nFirstCol) return pGrid->LookupStyleRowCol(nRow, nCol);
  const INT_PTR i = (INT_PTR)(nCol - cache.m_nFirstCol);
  if (i >= cache.m_apStyles.GetSize()) {
    // Both arrays share one index and grow together. MFC fills new elements with zero, which means
    // not yet composed for a style and not yet measured for a width. The styles are held by
    // pointer, so growing does not move one already returned.
    cache.m_apStyles.SetSize(i + 1);
    cache.m_awWidths.SetSize(i + 1);
  }
  CGXStyle* s = static_cast<CGXStyle*>(cache.m_apStyles[i]);
  if (s == NULL) {
    s = pGrid->CreateStyle();
    pGrid->ComposeStyleRowCol(nRow, nCol, s, TRUE);
    // For the current cell the control loads its edit text into the style, so the span can follow
    // what is being typed.
    if (pGrid->IsCurrentCell(nRow, nCol))
      if (CGXControl* pControl = pGrid->GetRegisteredControl(s->GetControl())) pControl->LoadEditText(nRow, nCol, *s);
    cache.m_apStyles[i] = s;
    cache.m_awWidths[i] = 0;
  }
  return *s;
}

void CGXGridFloatCellsImp::ReleaseRow(CGXGridCore* pGrid) {
  CGXRowStyleCache& cache = pGrid->m_FloatCellsCache;
  for (INT_PTR i = 0; i < cache.m_apStyles.GetSize(); ++i)
    if (CGXStyle* s = static_cast<CGXStyle*>(cache.m_apStyles[i])) {
      pGrid->RecycleStyle(s);
      cache.m_apStyles[i] = NULL;
      cache.m_awWidths[i] = 0;
    }
  // Row 0 marks the cache as empty; evaluated rows start at 1 or higher. The arrays keep their
  // size, so the next row needs no new allocation.
  cache.m_nRow = 0;
}

BOOL CGXGridFloatCellsImp::EvalFloatCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock,
                                          CGXRange* pChanged, BOOL bUseLookup) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || pGrid->m_bNoFloatEvaluation) return FALSE;
  if (p->m_wFloatCellsMode == 1) return EvalCells(pGrid, range, bKeepLock, pChanged, bUseLookup, TRUE);
  if (p->m_wFloatCellsMode == 2) return EvalCells(pGrid, range, bKeepLock, pChanged, bUseLookup, FALSE);
  return FALSE;
}

BOOL CGXGridFloatCellsImp::EvalCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                                     BOOL bUseLookup, BOOL bDelayed) {
  CGXRange r;
  if (!FloatCellsOfRange(pGrid, range, r)) return FALSE;
  CDWordArray anFirst, anLast;
  if (bDelayed) {
    CGXDelayedRangePool* pool = DelayedPool(pGrid);
    // Fills one first and last column for each row of r, indexed from r.top. Nothing pending means
    // there is nothing to do.
    if (pool == NULL || !pool->GetRowsToEvaluate(r, anFirst, anLast)) return FALSE;
  }
  CGXGridParam* p = pGrid->GetParam();
  const BOOL bOldLock = p->m_bLockUpdate;
  // The update lock is raised for the whole run unless bKeepLock leaves it as found. The old value
  // is put back on the normal and on the exception path; the caller learns the affected area from
  // pChanged.
  if (!bKeepLock) p->m_bLockUpdate = TRUE;
  BOOL bChanged = FALSE;
  // Set here for each run because RowStyle chooses a base only while the array has no slots, and
  // ReleaseRow keeps the slots.
  pGrid->m_FloatCellsCache.m_nFirstCol = r.left < 256 ? 0 : r.left - 256;
  try {
    // The 64-bit counter gets past a bottom of 0xFFFFFFFF, where a DWORD would wrap to 0 and loop
    // for ever; the column loop does the same.
    for (ULONGLONG row = r.top; row <= r.bottom; ++row) {
      const DWORD nRow = (DWORD)row;
      DWORD c0 = r.left, c1 = r.right;
      if (bDelayed) {
        const INT_PTR i = (INT_PTR)(row - r.top);
        // The value -1 marks a row without pending cells.
        if (anFirst[i] == (DWORD)-1) continue;
        c0 = std::max(c0, (DWORD)anFirst[i]), c1 = std::min(c1, (DWORD)anLast[i]);
      }
      if (pGrid->IsRowHidden(nRow)) continue;
      for (ULONGLONG col = c0; col <= c1; ++col)
        if (!pGrid->IsColHidden((DWORD)col)) bChanged |= EvalFloatCellRowCol(pGrid, nRow, (DWORD)col, pChanged, bUseLookup);
      ReleaseRow(pGrid);
    }
  } catch (...) {
    ReleaseRow(pGrid);
    p->m_bLockUpdate = bOldLock;
    throw;
  }
  p->m_bLockUpdate = bOldLock;
  return bChanged;
}

BOOL CGXGridFloatCellsImp::EvalFloatCellRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged,
                                               BOOL bUseLookup) {
  if (pGrid->GetFloatCellsMode() == 0 || nRow <= pGrid->GetHeaderRows() || nCol <= pGrid->GetHeaderCols()) return FALSE;
  // A change in this cell can also shorten or lengthen the span coming from the left, so that
  // span's first cell is evaluated too. A neighbour in the header columns is turned away by
  // CalcFloatCellSpan.
  DWORD p = nCol - 1;
  CGXRange left;
  if (GetFloatCellsRange(pGrid, nRow, nCol - 1, left) != NULL) p = left.left;
  const CGXStyle& style = RowStyle(pGrid, nRow, nCol, bUseLookup);
  CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
  // A cell that floats itself is computed after the span on its left, which it may cut.
  if (CanFloatCell(pGrid, pControl, nRow, nCol, style, TRUE)) {
    // The left span goes first: while it still covers nCol, computing nCol would find that old
    // span and work on its start instead. The call stands before || b1 so that it runs whatever
    // the first result was.
    const BOOL b1 = CalcFloatCellSpan(pGrid, nRow, p, pChanged, bUseLookup);
    return CalcFloatCellSpan(pGrid, nRow, nCol, pChanged, bUseLookup) || b1;
  }
  // Here the cell's own former span is removed first, so that the span on the left can then grow
  // over it.
  const BOOL b1 = CalcFloatCellSpan(pGrid, nRow, nCol, pChanged, bUseLookup);
  return CalcFloatCellSpan(pGrid, nRow, p, pChanged, bUseLookup) || b1;
}

BOOL CGXGridFloatCellsImp::CalcFloatCellSpan(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged,
                                             BOOL bUseLookup) {
  if (nRow <= pGrid->GetHeaderRows() || nCol <= pGrid->GetHeaderCols()) return FALSE;
  CGXRange old;
  const BOOL bOld = GetFloatCellsRange(pGrid, nRow, nCol, old) != NULL;
  // A cell inside a span is answered by the span's first cell, because the text belongs to that
  // one.
  const DWORD s = bOld ? old.left : nCol;
  const DWORD nOldRight = bOld ? old.right : s;
  const CGXStyle& style = RowStyle(pGrid, nRow, s, bUseLookup);
  CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
  DWORD c = s;
  if (pControl != NULL && CanFloatCell(pGrid, pControl, nRow, s, style, TRUE)) {
    CGXRowStyleCache& cache = pGrid->m_FloatCellsCache;
    // Signed, since the start can lie left of the cache's base column; such an index is rejected
    // and the width is measured without being kept.
    const INT_PTR i = (INT_PTR)s - (INT_PTR)cache.m_nFirstCol;
    int w = 0;
    // A cached width of 0 means not measured yet. Measuring needs a DC and the control's CalcSize,
    // so the result is kept for further calls on this row, limited to what a WORD holds.
    if (!bUseLookup && cache.m_nRow == nRow && i >= 0 && i < cache.m_awWidths.GetSize() && cache.m_awWidths[i] != 0) {
      w = cache.m_awWidths[i];
    } else {
      CFloatMeasureDC dc(pGrid);
      w = pControl->CalcSize(dc.DC(), nRow, s, style, &pGrid->GetStandardStyle(), FALSE).cx;
      if (!bUseLookup && cache.m_nRow == nRow && i >= 0 && i < cache.m_awWidths.GetSize())
        cache.m_awWidths[i] = (WORD)std::min(w, 0xFFFF);
    }
    const DWORD nCols = pGrid->GetColCount();
    // Takes in the next column while the rest of the text is wider than the current one. With
    // columns of 60 and a text of 150 the rest goes 150, 90, 30, so the span covers three columns.
    // A neighbour that may not be covered ends it earlier, and a text that just fits stays in its
    // cell.
    while (c < nCols && pGrid->GetColWidth(c) < w) {
      const CGXStyle& next = RowStyle(pGrid, nRow, c + 1, bUseLookup);
      if (!CanFloatCell(pGrid, pGrid->GetRegisteredControl(next.GetControl()), nRow, c + 1, next, FALSE)) break;
      w -= pGrid->GetColWidth(c);
      ++c;
    }
  }
  // The start is the same before and after, so comparing the right edges is enough to see that
  // nothing changed.
  if (c == nOldRight) return FALSE;
  if (!SetFloatedCellsRange(pGrid, nRow, s, nRow, c, GX_INVALIDATE)) return FALSE;
  CGXRange cell(nRow, s, nRow, s);
  FloatUnion(pChanged, cell);
  // The old extent is reported as well, so that cells a shortened span has given up are included.
  if (bOld) FloatUnion(pChanged, old);
  FloatUnion(pChanged, CGXRange(nRow, s, nRow, c));
  return TRUE;
}

// ---- queries ----------------------------------------------------------------------------

BOOL CGXGridFloatCellsImp::CanFloatCellDefault(CGXGridCore*, CGXControl*, DWORD, DWORD, const CGXStyle& style,
                                               BOOL bFloat) {
  // The two questions have opposite answers: a cell must hold text to run over others (bFloat
  // TRUE) and must be empty to be run over (bFloat FALSE). A value that is not set counts as
  // empty.
  const BOOL bEmpty = !style.GetIncludeValue() || style.GetValue().IsEmpty();
  if (!bFloat) return bEmpty;
  const CGXFont* pFont = style.GetIncludeFont() ? style.GetFontPtr() : NULL;
  // Rotated text never floats; orientation 0 draws level, as the cell drawing treats it.
  if (pFont != NULL && pFont->GetIncludeOrientation() && pFont->GetOrientation() != 0) return FALSE;
  return !bEmpty;
}

BOOL CGXGridFloatCellsImp::CanFloatCell(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol,
                                        const CGXStyle& style, BOOL bFloat) {
  if (pGrid->GetFloatCellsMode() == 0 || pControl == NULL) return FALSE;
  CGXRange r;
  // Covered or merged cells take no part, neither as the start of a span nor as a cell being run
  // over.
  if (pGrid->GetCoveredCellsRowCol(nRow, nCol, r) != NULL || pGrid->GetMergeCellsRange(nRow, nCol, r, -1) != NULL)
    return FALSE;
  if (!bFloat) {
    // The first scrolling column cannot be run over, so a span does not cross from the frozen into
    // the scrolling columns: with 2 frozen columns it ends at column 2 at the latest.
    if (nCol == pGrid->GetFrozenCols() + 1) return FALSE;
    if (!style.GetIncludeFloodCell() || !style.GetFloodCell()) return FALSE;
  } else if (!style.GetIncludeFloatCell() || !style.GetFloatCell()) {
    return FALSE;
  }
  return pControl->CanFloatCell(nRow, nCol, style, bFloat);
}

CGXRange* CGXGridFloatCellsImp::GetFloatCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) {
  // Callers get the cell itself as the range when the mode or a missing pool ends the call early.
  // The returned pointer is to the caller's own range, not into the pool.
  range = CGXRange(nRow, nCol, nRow, nCol);
  const WORD wMode = pGrid->GetFloatCellsMode();
  CGXSpanCellPool* pool = SpanPool(pGrid);
  if ((wMode != 1 && wMode != 2) || pool == NULL) return NULL;
  return pool->GetSpanCellsRowCol(nRow, nCol, range) ? &range : NULL;
}

void CGXGridFloatCellsImp::WidenRangeByFloatCells(CGXGridCore* pGrid, CGXRange& range) {
  const WORD wMode = pGrid->GetFloatCellsMode();
  CGXSpanCellPool* pool = SpanPool(pGrid);
  if ((wMode != 1 && wMode != 2) || pool == NULL || !range.IsValid()) return;
  CGXRange r = range;
  // The scan works on this expanded copy with fixed bounds, while only the left and right edges of
  // the caller's range are moved. With columns 4 to 6 and spans 2 to 4 and 6 to 9 in the rows, it
  // ends up as 2 to 9.
  r.ExpandRange(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
  // Only rows that hold a span are scanned, and a row's scan jumps past each span.
  const DWORD nLastRow = std::min<DWORD>(r.bottom, (DWORD)std::max<INT_PTR>(0, pool->m_apRows.GetSize() - 1));
  for (ULONGLONG row = r.top; row <= nLastRow && pool->m_apRows.GetSize() > 0; ++row) {
    const CDWordArray* a = static_cast<const CDWordArray*>(pool->m_apRows.GetAt((INT_PTR)row));
    if (a == NULL) continue;
    const DWORD nLastCol = std::min<DWORD>(r.right, (DWORD)std::max<INT_PTR>(0, a->GetSize() - 1));
    for (ULONGLONG col = r.left; col <= nLastCol && a->GetSize() > 0;) {
      CGXRange span;
      if (pool->GetSpanCellsRowCol((DWORD)row, (DWORD)col, span)) {
        range.left = std::min(range.left, span.left);
        range.right = std::max(range.right, span.right);
        // The 64-bit column keeps the step past a span from wrapping at the largest column number.
        col = (ULONGLONG)span.right + 1;
      } else {
        ++col;
      }
    }
  }
}

// ---- storing ----------------------------------------------------------------------------

BOOL CGXGridFloatCellsImp::StoreFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                             BOOL bSet) {
  CGXSpanCellPool* pool = SpanPool(pGrid);
  if (pGrid->GetFloatCellsMode() == 0 || pool == NULL) return FALSE;
  return pool->SetSpanCellsRowCol(nTop, nLeft, nBottom, nRight, bSet);
}

BOOL CGXGridFloatCellsImp::SetFloatedCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                DWORD nRight, UINT flags) {
  // The old span is read before the store replaces it, because its extent is needed for the
  // repaint below.
  CGXRange old;
  if (GetFloatCellsRange(pGrid, nTop, nLeft, old) == NULL) old = CGXRange(nTop, nLeft, nTop, nLeft);
  // A single cell clears its span.
  BOOL bDone = StoreFloatedCells(pGrid, nTop, nLeft, nBottom, nRight, nBottom > nTop || nRight > nLeft);
  if (!bDone && nBottom == nTop && nRight == nLeft) bDone = StoreFloatedCells(pGrid, nTop, nLeft, nBottom, nRight, FALSE);
  if (!bDone) return FALSE;
  // While the grid is drawing, the span is stored without asking for another repaint and without a
  // hint to other views.
  if (pGrid->m_nDrawDepth == 0) UpdateFloatedCells(pGrid, nTop, nLeft, old.bottom, old.right, flags, TRUE);
  return TRUE;
}

BOOL CGXGridFloatCellsImp::UpdateFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                              UINT flags, BOOL bCreateHint) {
  // A locked update sends neither the repaint nor the hint, so the caller must take care of the
  // display afterwards.
  if (pGrid->IsUpdateLocked()) return FALSE;
  CGXRange now;
  if (GetFloatCellsRange(pGrid, nTop, nLeft, now) == NULL) now = CGXRange(nTop, nLeft, nTop, nLeft);
  // Covers the old and the new extent together: a span shrinking from column 4 to column 2 is
  // repainted up to 4, or the old text would stay in columns 3 and 4.
  pGrid->RedrawRowCol(CGXRange(nTop, nLeft, std::max(nBottom, now.bottom), std::max(nRight, now.right)), flags, FALSE);
  // The answer tells whether the other views were told.
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint));
  if (pHint == NULL || !bCreateHint || !pGrid->m_bIsViewContext) return FALSE;
  pHint->HintUpdateFloatedCells(pGrid, nTop, nLeft, nBottom, nRight, flags);
  return TRUE;
}

namespace {
CGXGridFeature* GXFloat_Create() { return static_cast<CGXAbstractGridFloatCellsImp*>(new CGXGridFloatCellsImp); }
}  // namespace

void AFXAPI GXRegisterFloatCells() { GXRegisterGridFeature(gxFeatureFloatCells, GXFloat_Create); }
