/*
 * Fits row heights or column widths to what their cells need. Both public methods lead to Resize,
 * which handles rows and columns in one loop: for each line it composes the styles of the cells
 * across it, asks their controls for a size and keeps the largest. The result is cut to the
 * visible space where a limit applies and then set through the grid's own commands. All of this
 * runs in one transaction, so a cancel or an exception takes back the sizes already set.
 */
#include "GXResizeToFit.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXSpannedCells.h"
#include "GXStyle.h"

namespace {

// The most a row (column) may get: what the visible area leaves below (right of) the
// frozen rows, or of the rows before a frozen row.
int GXFit_Limit(CGXGridCore* pGrid, BOOL bRows, DWORD n, int nVisible) {
  auto size = [&](DWORD k) { return bRows ? pGrid->GetRowHeight(k) : pGrid->GetColWidth(k); };
  const DWORD nFrozen = bRows ? pGrid->GetFrozenRows() : pGrid->GetFrozenCols();
  if (n == 0) return std::max(0, nVisible - 1);
  // With 2 frozen rows, rows of 20 and 300 visible, row 5 may get 300 - 60 - 1 = 239, since rows 0
  // to 2 stay on screen above it. A frozen row only gives up the space of the rows before it.
  const DWORD nLast = n > nFrozen ? nFrozen : n - 1;
  int nUsed = 0;
  for (DWORD k = 0; k <= nLast; ++k) nUsed += size(k);
  return nUsed < nVisible ? nVisible - nUsed - 1 : 0;
}

CRect GXFit_VisibleRect(CGXGridCore* pGrid) {
  CRect r = pGrid->GetGridRect();
  // A grid without a height yet is measured by its parent window, or by its first child when it
  // has no parent. With no window at all, the large rectangle in effect sets no limit.
  if (r.Height() > 0) return r;
  CWnd* pWnd = pGrid->GridWnd();
  HWND hWnd = pWnd != NULL ? ::GetParent(pWnd->m_hWnd) : NULL;
  if (hWnd == NULL && pWnd != NULL) hWnd = ::GetWindow(pWnd->m_hWnd, GW_CHILD);
  if (hWnd != NULL) {
    ::GetClientRect(hWnd, &r);
    return r;
  }
  return CRect(0, 0, 32767, 32767);
}

}  // namespace

BOOL CGXGridResizeToFitImp::ResizeRowHeightsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bSpans, UINT nFlags) {
  return Resize(pGrid, TRUE, range, bSpans, nFlags);
}

BOOL CGXGridResizeToFitImp::ResizeColWidthsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bSpans, UINT nFlags) {
  return Resize(pGrid, FALSE, range, bSpans, nFlags);
}

// Returns FALSE for a missing parameter object, an invalid range or a cancel. Exceptions other
// than CUserException are passed on after the DC is released and the transaction rolled back.
BOOL CGXGridResizeToFitImp::Resize(CGXGridCore* pGrid, BOOL bRows, CGXRange range, BOOL bSpans, UINT nFlags) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || !range.IsValid()) return FALSE;
  CWnd* pWnd = pGrid->GridWnd();
  HWND hWnd = pWnd != NULL ? pWnd->m_hWnd : NULL;
  CDC dc;
  // Attach makes the CDC hold a DC that came from GetDC, so each way out must detach it and call
  // ReleaseDC; the CDC's destructor would delete it instead.
  dc.Attach(::GetDC(hWnd));
  pGrid->OnGridPrepareDC(&dc);
  CFont* pOldFont = pGrid->LookupOrCreateFont(&dc, pGrid->GetStandardStyle(), NULL);
  range.ExpandRange(0, 0, pGrid->GetRowCount(), pGrid->GetColCount());
  range.bottom = std::min(range.bottom, pGrid->GetRowCount());
  range.right = std::min(range.right, pGrid->GetColCount());
  // Merged and floating spans are evaluated before the scan because the loop relies on
  // GetCellRangeRowCol to find them.
  for (int slot : {gxFeatureMergeCells, gxFeatureFloatCells})
    if (auto* e = dynamic_cast<CGXSpanEvaluator*>(pGrid->GetFeature(slot))) e->EvalSpans(pGrid, range, TRUE, NULL, FALSE);
  CGXLongOperation op;
  const CString& sText = GXGetAppData()->m_sCommandTexts[bRows ? gxTextResizeRows : gxTextResizeCols];
  op.SetStatusText(sText, FALSE);
  pGrid->BeginTrans(sText);
  const CRect rVisible = GXFit_VisibleRect(pGrid);
  const int nVisible = bRows ? rVisible.Height() : rVisible.Width();
  const BOOL bLimit = bRows || pGrid->m_bLimitColWidths;
  const CGXStyle* pStandard = &pGrid->GetStandardStyle();
  BOOL bCanceled = FALSE;
  try {
    // n runs over the lines to be resized and m over the cells across each of them.
    const DWORD n0 = bRows ? range.top : range.left, n1 = bRows ? range.bottom : range.right;
    const DWORD m0 = bRows ? range.left : range.top, m1 = bRows ? range.right : range.bottom;
    // The 64-bit counter keeps the loop from wrapping round when the last index is the largest
    // DWORD.
    for (ULONGLONG n = n0; n <= n1 && !bCanceled; ++n) {
      int nNeed = 0;
      for (ULONGLONG m = m0; m <= m1; ++m) {
        const DWORD nRow = bRows ? (DWORD)n : (DWORD)m, nCol = bRows ? (DWORD)m : (DWORD)n;
        CGXRange span;
        const BOOL bSpan = pGrid->GetCellRangeRowCol(nRow, nCol, span) != NULL &&
                           (span.top != span.bottom || span.left != span.right);
        if (bSpan) {
          // Counted once: at its left column and last row (top row and last column).
          const BOOL bAt = bRows ? (nCol == span.left && nRow == span.bottom) : (nRow == span.top && nCol == span.right);
          const BOOL bInside = span.top >= range.top && span.bottom <= range.bottom && span.left >= range.left &&
                               span.right <= range.right;
          if (bSpans && bAt && bInside) {
            CGXStyle* pStyle = pGrid->CreateStyle();
            pGrid->ComposeStyleRowCol(span.top, span.left, pStyle, TRUE);
            CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
            int nSize = 0;
            if (pControl != NULL) {
              pControl->LoadEditText(span.top, span.left, *pStyle);
              const CSize sz = pControl->CalcSize(&dc, span.top, span.left, *pStyle, pStandard, bRows);
              nSize = bRows ? sz.cy : sz.cx;
            }
            pGrid->RecycleStyle(pStyle);
            // What the span's other rows (columns) already give is not asked again.
            if (bRows)
              for (DWORD k = span.top; k < nRow; ++k) nSize -= pGrid->GetRowHeight(k);
            else
              for (DWORD k = span.left; k < nCol; ++k) nSize -= pGrid->GetColWidth(k);
            // A span over rows 2 to 4 that needs 70, with rows 2 and 3 at 25 each, asks 20 of row
            // 4. Those rows come earlier in this loop, so their new heights are the ones
            // subtracted. A negative remainder has no effect.
            nNeed = std::max(nNeed, nSize);
          }
          // The scan goes on after the span.
          const DWORD nEnd = bRows ? span.right : span.bottom;
          // The loop's own increment then moves to the first cell past the span; the test keeps m
          // from going backward.
          if (nEnd > m) m = nEnd;
        } else if ((bRows ? pGrid->GetColWidth(nCol) : pGrid->GetRowHeight(nRow)) > 0) {
          // Cells in a hidden column (or row) of size 0 do not get here, so their content cannot
          // enlarge the line.
          CGXStyle* pStyle = pGrid->CreateStyle();
          pGrid->ComposeStyleRowCol(nRow, nCol, pStyle, TRUE);
          CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
          if (pControl != NULL) {
            pControl->LoadEditText(nRow, nCol, *pStyle);
            const CSize sz = pControl->CalcSize(&dc, nRow, nCol, *pStyle, pStandard, bRows);
            nNeed = std::max(nNeed, (int)(bRows ? sz.cy : sz.cx));
          }
          pGrid->RecycleStyle(pStyle);
        }
        if (op.IsDisplayDue() && op.NeedMessages()) {
          op.DoMessages(bCanceled);
          if (bCanceled) break;
        }
      }
      // A line whose scan was cut short is not resized.
      if (bCanceled) break;
      if (bLimit) nNeed = std::min(nNeed, GXFit_Limit(pGrid, bRows, (DWORD)n, nVisible));
      const int nOld = bRows ? pGrid->GetRowHeight((DWORD)n) : pGrid->GetColWidth((DWORD)n);
      // Flag 8 lets a line only grow: a need of 25 against a height of 40 changes nothing, while
      // without the flag the height becomes 25. Without it a need of 0 is ignored too, so an empty
      // line is not hidden.
      const BOOL bSet = (nFlags & 8) ? nNeed > nOld : (nNeed != nOld && nNeed != 0);
      if (bSet) {
        if (bRows)
          pGrid->SetRowHeight((DWORD)n, (DWORD)n, nNeed, NULL, nFlags & ~8u, gxDo);
        else
          pGrid->SetColWidth((DWORD)n, (DWORD)n, nNeed, NULL, nFlags & ~8u, gxDo);
      }
    }
  } catch (CUserException* e) {
    // A CUserException counts as a cancel and ends in the same rollback.
    e->Delete();
    bCanceled = TRUE;
  } catch (...) {
    if (pOldFont != NULL) dc.SelectObject(pOldFont);
    ::ReleaseDC(hWnd, dc.Detach());
    pGrid->Rollback();
    throw;
  }
  // The old font goes back before the DC is released, and both happen before the transaction is
  // closed either way.
  if (pOldFont != NULL) dc.SelectObject(pOldFont);
  ::ReleaseDC(hWnd, dc.Detach());
  if (bCanceled) {
    pGrid->Rollback();
    return FALSE;
  }
  pGrid->CommitTrans();
  return TRUE;
}

namespace {
CGXGridFeature* GXFit_Create() { return new CGXGridResizeToFitImp; }
}  // namespace

void AFXAPI GXRegisterResizeToFit() { GXRegisterGridFeature(gxFeatureResizeToFit, GXFit_Create); }
