// GXGridCoreSelect.cpp - the core's side of the selection: the entry points that forward to
// the range-selection feature, the selection hooks, copying the selection and inverting one
// cell when the selection changes.
#include <afxext.h>

#include "GXAppData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

// The slot may be NULL, so each forwarding method below tests it first. The cast is unchecked:
// whatever is put into this slot must be of this class.
#define GX_SELECT_FEATURE static_cast<CGXAbstractGridUserSelectRangeImp*>(m_apFeatures[gxFeatureUserSelectRange])

int CGXGridCore::GetListBoxMode() const { return m_pParam != NULL ? m_pParam->GetListBoxMode() : 0; }

// With m_bSyncCurrentCell set, an area that touches the current cell is accepted at once and the
// feature is not asked. Otherwise the feature decides, and without one the result says whether the
// area touches the current cell.
BOOL CGXGridCore::SetSelection(POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
  // Whether the area touches the current cell (its covered block as a whole).
  CGXRange area(nTop, nLeft, nBottom, nRight);
  auto covers = [&]() {
    DWORD r, c;
    if (!GetCurrentCell(r, c)) return FALSE;
    CGXRange block(r, c, r, c);
    // A current cell inside a covered block counts with the whole block: if (2, 2) is current and
    // covers rows 2 to 3 and columns 2 to 4, an area holding only (3, 4) touches it.
    if (CGXRange* pCovered = GetCoveredCellsRowCol(r, c, block)) block = *pCovered;
    CGXRange dummy;
    return dummy.IntersectRange(area, block);
  };
  if (m_pParam != NULL && m_pParam->m_bSyncCurrentCell && covers()) return TRUE;
  if (GX_SELECT_FEATURE != NULL) return GX_SELECT_FEATURE->SetSelection(this, pos, nTop, nLeft, nBottom, nRight);
  return covers();
}

void CGXGridCore::SelectRange(const CGXRange& range, BOOL bSelect, BOOL bUpdate) {
  if (GX_SELECT_FEATURE != NULL) GX_SELECT_FEATURE->SelectRange(this, range, bSelect, bUpdate);
}

// Without the feature nothing is stored and the result is FALSE.
BOOL CGXGridCore::StoreSelectRange(const CGXRange& range, BOOL bSelect) {
  return GX_SELECT_FEATURE != NULL && GX_SELECT_FEATURE->StoreSelectRange(this, range, bSelect);
}

void CGXGridCore::UpdateSelectRange(const CGXRange& range, const CGXRangeList* pOldList, BOOL bCreateHint) {
  if (GX_SELECT_FEATURE != NULL) GX_SELECT_FEATURE->UpdateSelectRange(this, range, pOldList, bCreateHint);
}

void CGXGridCore::UpdateChangedSelection(POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                         BOOL bCreateHint) {
  if (GX_SELECT_FEATURE != NULL)
    GX_SELECT_FEATURE->UpdateChangedSelection(this, pos, nTop, nLeft, nBottom, nRight, bCreateHint);
}

void CGXGridCore::UpdateWholeSelection(BOOL bCreateHint) {
  if (GX_SELECT_FEATURE != NULL) GX_SELECT_FEATURE->UpdateWholeSelection(this, bCreateHint);
}

BOOL CGXGridCore::OnLButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) {
  return GX_SELECT_FEATURE != NULL && GX_SELECT_FEATURE->OnLButtonClickedRowCol(this, nRow, nCol, nFlags, pt);
}

BOOL CGXGridCore::MoveCurrentCellEx(int direction, UINT nCell) {
  if (GX_SELECT_FEATURE != NULL) return GX_SELECT_FEATURE->MoveCurrentCellEx(this, direction, nCell);
  // Without range selection a key moves the current cell only; no range is being extended.
  m_posEditSel = NULL;
  return MoveCurrentCell(direction, nCell, TRUE);
}

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL bAddCurrentCell) {
  // The caller's list is emptied first, so a FALSE result also means an empty list.
  list.DeleteAll();
  if (m_pParam != NULL) {
    for (POSITION pos = m_pParam->m_SelRects.GetHeadPosition(); pos != NULL;) {
      const CGXRange* p = m_pParam->m_SelRects.GetNext(pos);
      if (p->IsValid()) list.AddTail(*p);
    }
  }
  DWORD r, c;
  // The current cell stands in only when no valid range is selected; it is never added to an
  // existing selection.
  if (list.IsEmpty() && bAddCurrentCell && GetCurrentCell(r, c)) list.AddTail(CGXRange(r, c, r, c));
  return !list.IsEmpty();
}

BOOL CGXGridCore::OnStartSelection(DWORD, DWORD, UINT, CPoint) { return TRUE; }

BOOL CGXGridCore::CanChangeSelection(CGXRange* pRange, BOOL bIsClearing, BOOL bIsDragging) {
  PrepareChangeSelection(pRange, bIsClearing, bIsDragging);
  return TRUE;
}

void CGXGridCore::OnChangedSelection(const CGXRange*, BOOL, BOOL) {
  // Marked headers show which rows and columns hold selected cells.
  if (m_pParam == NULL || !m_pParam->m_bMarkHeaders) return;
  // Row headers are whole columns and column headers whole rows: with one header row and one
  // header column, columns 0 to 1 and rows 0 to 1 are invalidated.
  CGXRange rowHeaders, colHeaders;
  rowHeaders.SetCols(0, GetHeaderCols());
  colHeaders.SetRows(0, GetHeaderRows());
  RedrawRowCol(rowHeaders, GX_INVALIDATE, FALSE);
  RedrawRowCol(colHeaders, GX_INVALIDATE, FALSE);
}

void CGXGridCore::InvertCell(CDC* pDC, DWORD nRow, DWORD nCol) {
  if (pDC == NULL) return;
  CGXRange covered;
  CRect rect;
  if (GetCoveredCellsRowCol(nRow, nCol, covered) != NULL) {
    // A covered block changes as one, drawn from its top-left cell.
    if (nRow != covered.top || nCol != covered.left) return;
    // Inverting twice would bring back the old look, so the block is handled in this one call and
    // its other cells return above.
    rect = CalcRectFromRowCol(covered.top, covered.left, covered.bottom, covered.right);
  } else {
    rect = CalcRectFromRowCol(nRow, nCol);
  }
  if (rect.IsRectEmpty()) return;
  DrawInvertCell(pDC, nRow, nCol, rect);
}

#undef GX_SELECT_FEATURE
