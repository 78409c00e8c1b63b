// GXUpdateHint.cpp - the update hints between views of one grid document: senders pack an
// operation's arguments, OnHint runs the matching display update in the receiving grid.
#include "GXUpdateHint.h"

#include <afxext.h>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXFloatCells.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXMergeCells.h"
#include "GXTabWndInterface.h"

namespace {
// Returns the splitter that directly holds the grid's window and sets the window's pane row and
// column. Only the immediate parent is examined, so a grid inside another window within a pane
// counts as not split. The result is null when there is no window, no splitter parent, or the
// window is not one of its panes; nRow and nCol must not be used then.
CSplitterWnd* GXHint_Splitter(CGXGridCore* pGrid, int& nRow, int& nCol) {
  CWnd* pWnd = pGrid->GridWnd();
  CWnd* pParent = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd->GetParent() : NULL;
  if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) return NULL;
  auto* pSplitter = static_cast<CSplitterWnd*>(pParent);
  return pSplitter->IsChildPane(pWnd, &nRow, &nCol) ? pSplitter : NULL;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Sending

void CGXGridUpdateHintImp::Send(CGXGridCore* pGrid, CGXGridHint& hint) {
  // The grid's own window goes along as the sender. The hint is a local object of the calling
  // method and is gone once that method returns, so a receiver must not keep its address.
  pGrid->UpdateAllViews(pGrid->GridWnd(), 0, &hint);
}

// Declares the local object hint, stamped with the kind of operation and the sending grid's id,
// which OnHint compares with the receiver's. It needs pGrid in scope and can stand only once in a
// block.
#define GX_HINT(id) CGXGridHint hint(id, pGrid->m_nHintId)

// The old state is sent, and the receiving side hands it to UpdateReadOnly.
void CGXGridUpdateHintImp::HintUpdateReadOnly(CGXGridCore* pGrid, BOOL bOldReadOnly) {
  GX_HINT(gxHintReadOnly);
  hint.m_dwParam = (DWORD)bOldReadOnly;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintSetCurrentCell(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, UINT flags) {
  GX_HINT(gxHintSetCurrentCell);
  hint.m_nRow1 = nRow, hint.m_nCol1 = nCol, hint.m_flags = flags;
  Send(pGrid, hint);
}

// The answer comes back in the hint itself. m_lParam starts at 1 and each receiver ANDs its result
// into it, so answers of TRUE, FALSE, TRUE leave 1, 0, 0 and the method returns FALSE. When no
// grid receives the hint, the 1 stays and the result is TRUE. This works only because the
// receivers have run by the time Send returns.
BOOL CGXGridUpdateHintImp::HintTransferCurrentCell(CGXGridCore* pGrid, BOOL bSaveAndValidate, UINT flags) {
  GX_HINT(gxHintTransferCurrentCell);
  hint.m_dwParam = (DWORD)bSaveAndValidate, hint.m_flags = flags;
  hint.m_lParam = 1;
  Send(pGrid, hint);
  return hint.m_lParam != 0;
}

// The hint carries the old count only; the receiving grid gets no new count from it.
void CGXGridUpdateHintImp::HintUpdateChangedRowCount(CGXGridCore* pGrid, DWORD nOldRows, UINT flags) {
  GX_HINT(gxHintChangedRowCount);
  hint.m_nRow1 = nOldRows, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateChangedColCount(CGXGridCore* pGrid, DWORD nOldCols, UINT flags) {
  GX_HINT(gxHintChangedColCount);
  hint.m_nCol1 = nOldCols, hint.m_flags = flags;
  Send(pGrid, hint);
}

// The two column fields hold separate counts here, not the ends of a range: first the old frozen
// count, then the old header count. Receive passes them on in the same order.
void CGXGridUpdateHintImp::HintUpdateFrozenCols(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) {
  GX_HINT(gxHintFrozenCols);
  hint.m_nCol1 = nOldFrozen, hint.m_nCol2 = nOldHeader, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateFrozenRows(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) {
  GX_HINT(gxHintFrozenRows);
  hint.m_nRow1 = nOldFrozen, hint.m_nRow2 = nOldHeader, hint.m_flags = flags;
  Send(pGrid, hint);
}

// A top row goes to the pane beside (same pane row, the other pane column); a left column to
// the pane above or below (same pane column, the other pane row).
void CGXGridUpdateHintImp::SendPaneHint(CGXGridCore* pGrid, BOOL bRows, DWORD n, UINT flags) {
  int nRow = 0, nCol = 0;
  CSplitterWnd* pSplitter = GXHint_Splitter(pGrid, nRow, nCol);
  if (pSplitter == NULL) return;
  // Panes side by side share a top row and panes one above the other share a left column, so a top
  // row needs a second pane column and a left column a second pane row.
  if (bRows ? pSplitter->GetColumnCount() < 2 : pSplitter->GetRowCount() < 2) return;
  GX_HINT(bRows ? gxHintSetTopRow : gxHintSetLeftCol);
  (bRows ? hint.m_nRow1 : hint.m_nCol1) = n;
  hint.m_flags = flags;
  // Example: from pane (1,0) a top row is addressed to pane (1,1) and a left column to pane (0,0).
  // The pointer serves as an address that ReceivePaneHint compares with its own pane; without a
  // pane there, nothing is sent.
  hint.m_vptr = bRows ? pSplitter->GetPane(nRow, nCol == 0 ? 1 : 0) : pSplitter->GetPane(nRow == 0 ? 1 : 0, nCol);
  if (hint.m_vptr != NULL) Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintSetTopRow(CGXGridCore* pGrid, DWORD nRow, UINT flags) {
  SendPaneHint(pGrid, TRUE, nRow, flags);
}

void CGXGridUpdateHintImp::HintSetLeftCol(CGXGridCore* pGrid, DWORD nCol, UINT flags) {
  SendPaneHint(pGrid, FALSE, nCol, flags);
}

// The pane gets an absolute position, not a step, so the grid must already have its new top row or
// left column when this is called. Directions other than 1 to 4 send nothing.
void CGXGridUpdateHintImp::HintScroll(CGXGridCore* pGrid, int nDirection) {
  if (nDirection == 1 || nDirection == 3) SendPaneHint(pGrid, TRUE, pGrid->GetTopRow(), GX_UPDATENOW);
  else if (nDirection == 2 || nDirection == 4) SendPaneHint(pGrid, FALSE, pGrid->GetLeftCol(), GX_UPDATENOW);
}

// The count travels as an int and is cast back to DWORD on arrival, which restores the same 32
// bits.
void CGXGridUpdateHintImp::HintUpdateInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount, UINT flags) {
  GX_HINT(gxHintInsertRows);
  hint.m_nRow1 = nRow, hint.m_lParam = (int)nCount, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount, UINT flags) {
  GX_HINT(gxHintInsertCols);
  hint.m_nCol1 = nCol, hint.m_lParam = (int)nCount, hint.m_flags = flags;
  Send(pGrid, hint);
}

// Receive redraws by m_range alone; the four numbers repeat the range's corners.
void CGXGridUpdateHintImp::HintRedrawRowCol(CGXGridCore* pGrid, const CGXRange& range, UINT flags) {
  GX_HINT(gxHintRedrawRowCol);
  hint.m_range = range;
  hint.m_nRow1 = range.top, hint.m_nCol1 = range.left, hint.m_nRow2 = range.bottom, hint.m_nCol2 = range.right;
  hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintRedraw(CGXGridCore* pGrid, UINT flags) {
  GX_HINT(gxHintRedraw);
  hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintRecalc(CGXGridCore* pGrid, BOOL bForce) {
  GX_HINT(gxHintRecalc);
  hint.m_dwParam = (DWORD)bForce;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateSelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect) {
  GX_HINT(gxHintSelectRange);
  hint.m_range = range, hint.m_lParam = bSelect;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateSelectionFrame(CGXGridCore* pGrid, UINT flags) {
  GX_HINT(gxHintSelectionFrame);
  hint.m_flags = flags;
  Send(pGrid, hint);
}

// The POSITION travels as a bare pointer in m_vptr and is cast back on arrival. It marks a place
// in a list, so that list element must still exist while the hint is being handled.
void CGXGridUpdateHintImp::HintUpdateChangedSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft,
                                                      DWORD nBottom, DWORD nRight) {
  GX_HINT(gxHintChangedSelection);
  hint.m_vptr = pos;
  hint.m_nRow1 = nTop, hint.m_nCol1 = nLeft, hint.m_nRow2 = nBottom, hint.m_nCol2 = nRight;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateWholeSelection(CGXGridCore* pGrid) {
  GX_HINT(gxHintWholeSelection);
  Send(pGrid, hint);
}

// Only the limits and flags are filled in. Receive also passes on m_vptr as an array of heights,
// and that pointer keeps whatever value the hint was constructed with.
void CGXGridUpdateHintImp::HintUpdateChangedRowHeights(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) {
  GX_HINT(gxHintChangedRowHeights);
  hint.m_nRow1 = nFrom, hint.m_nRow2 = nTo, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateChangedColWidths(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) {
  GX_HINT(gxHintChangedColWidths);
  hint.m_nCol1 = nFrom, hint.m_nCol2 = nTo, hint.m_flags = flags;
  Send(pGrid, hint);
}

// Sends the zoom to be stored, while HintUpdateZoom sends the old one. Both name the sender's
// splitter in m_vptr, or null outside a splitter, and the receiver uses it to decide whether the
// zoom concerns it.
void CGXGridUpdateHintImp::HintStoreZoom(CGXGridCore* pGrid, int nZoom) {
  int nRow = 0, nCol = 0;
  GX_HINT(gxHintStoreZoom);
  hint.m_dwParam = (DWORD)nZoom;
  hint.m_vptr = GXHint_Splitter(pGrid, nRow, nCol);
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateZoom(CGXGridCore* pGrid, int nOldZoom, UINT flags) {
  int nRow = 0, nCol = 0;
  GX_HINT(gxHintUpdateZoom);
  hint.m_dwParam = (DWORD)nOldZoom, hint.m_flags = flags;
  hint.m_vptr = GXHint_Splitter(pGrid, nRow, nCol);
  Send(pGrid, hint);
}

// The style goes as the caller's pointer, so it must live until Send returns. The int nType is
// carried in m_dwParam and cast back on arrival.
void CGXGridUpdateHintImp::HintUpdateStyleRange(CGXGridCore* pGrid, const CGXRange& range, const CGXStyle* pStyle,
                                                int mt, int nType, UINT flags) {
  GX_HINT(gxHintStyleRange);
  hint.m_range = range, hint.m_pStyle = pStyle, hint.m_mt = mt, hint.m_dwParam = (DWORD)nType, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateStylesMap(CGXGridCore* pGrid, UINT flags) {
  GX_HINT(gxHintStylesMap);
  hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateProperties(CGXGridCore* pGrid, UINT flags) {
  GX_HINT(gxHintProperties);
  hint.m_flags = flags;
  Send(pGrid, hint);
}

// The WORD is widened into m_lParam; the receiver masks it with 0xFFFF to get the same value back.
void CGXGridUpdateHintImp::HintUpdateBaseStyle(CGXGridCore* pGrid, WORD nBaseStyle, UINT flags) {
  GX_HINT(gxHintBaseStyle);
  hint.m_lParam = nBaseStyle, hint.m_flags = flags;
  Send(pGrid, hint);
}

namespace {
// Packs the corners alike for the three kinds of span. m_range is not filled, so ReceiveSpanHint
// has to work from the four numbers.
void GXHint_SetRect(CGXGridHint& hint, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags) {
  hint.m_nRow1 = nTop, hint.m_nCol1 = nLeft, hint.m_nRow2 = nBottom, hint.m_nCol2 = nRight, hint.m_flags = flags;
}
}  // namespace

void CGXGridUpdateHintImp::HintUpdateCoveredCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                  DWORD nRight, UINT flags) {
  GX_HINT(gxHintCoveredCells);
  GXHint_SetRect(hint, nTop, nLeft, nBottom, nRight, flags);
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                  DWORD nRight, UINT flags) {
  GX_HINT(gxHintFloatedCells);
  GXHint_SetRect(hint, nTop, nLeft, nBottom, nRight, flags);
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateMergedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                 DWORD nRight, UINT flags) {
  GX_HINT(gxHintMergedCells);
  GXHint_SetRect(hint, nTop, nLeft, nBottom, nRight, flags);
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateSheetName(CGXGridCore* pGrid, UINT flags) {
  GX_HINT(gxHintSheetName);
  hint.m_flags = flags;
  Send(pGrid, hint);
}

// The new order of the rows is not sent: the receiving view only updates its display of the range
// and must not move the data again.
void CGXGridUpdateHintImp::HintUpdateMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, UINT flags) {
  GX_HINT(gxHintMoveDataRows);
  hint.m_range = range, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, UINT flags) {
  GX_HINT(gxHintMoveDataCols);
  hint.m_range = range, hint.m_flags = flags;
  Send(pGrid, hint);
}

// The old heights stay in the caller's array, which has to outlive the Send. Its length is not
// part of the hint.
void CGXGridUpdateHintImp::HintUpdateRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldHeights,
                                                UINT flags) {
  GX_HINT(gxHintRemoveRows);
  hint.m_nRow1 = nFrom, hint.m_nRow2 = nTo, hint.m_vptr = anOldHeights, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldWidths,
                                                UINT flags) {
  GX_HINT(gxHintRemoveCols);
  hint.m_nCol1 = nFrom, hint.m_nCol2 = nTo, hint.m_vptr = anOldWidths, hint.m_flags = flags;
  Send(pGrid, hint);
}

// The third row field is used for the destination, next to the first and last row moved.
void CGXGridUpdateHintImp::HintUpdateMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags) {
  GX_HINT(gxHintMoveRows);
  hint.m_nRow1 = nFrom, hint.m_nRow2 = nTo, hint.m_nRow3 = nDest, hint.m_flags = flags;
  Send(pGrid, hint);
}

void CGXGridUpdateHintImp::HintUpdateMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags) {
  GX_HINT(gxHintMoveCols);
  hint.m_nCol1 = nFrom, hint.m_nCol2 = nTo, hint.m_nCol3 = nDest, hint.m_flags = flags;
  Send(pGrid, hint);
}

#undef GX_HINT

// ---------------------------------------------------------------------------------------
// Receiving

void CGXGridUpdateHintImp::OnHint(CGXGridCore* pGrid, CObject* pObject) {
  // A document can send its views hints of other classes or none at all, so the class is tested
  // before the cast. A grid without a parameter object has nothing to update yet and ignores the
  // hint.
  if (pGrid->GetParam() == NULL || pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CGXGridHint))) return;
  auto& hint = *static_cast<CGXGridHint*>(pObject);
  // An id of -1 in the hint addresses every grid; any other must match. A hint from a grid with id
  // 2 is taken by grids with id 2 and dropped by one with id 3. A grid whose own id is -1 takes
  // only hints marked -1.
  if (hint.m_nGridId != -1 && hint.m_nGridId != pGrid->m_nHintId) return;
  Receive(pGrid, hint);
}

// Hint 25 reaches only the pane it names, in a splitter with two pane columns or more (26:
// pane rows).
void CGXGridUpdateHintImp::ReceivePaneHint(CGXGridCore* pGrid, CGXGridHint& hint) {
  const BOOL bRows = hint.m_id == gxHintSetTopRow;
  int nRow = 0, nCol = 0;
  CSplitterWnd* pSplitter = GXHint_Splitter(pGrid, nRow, nCol);
  if (pSplitter == NULL || (bRows ? pSplitter->GetColumnCount() : pSplitter->GetRowCount()) < 2) return;
  // The position must lie within the splitter's present counts before GetPane may be asked for it.
  if (nRow >= pSplitter->GetRowCount() || nCol >= pSplitter->GetColumnCount()) return;
  // The sender named one pane by its window pointer. If that was pane (1,1), the grid in (1,1)
  // goes on and the other panes stop here.
  if (pSplitter->GetPane(nRow, nCol) != hint.m_vptr) return;
  if (bRows) pGrid->SetTopRow(hint.m_nRow1, hint.m_flags, FALSE);
  else pGrid->SetLeftCol(hint.m_nCol1, hint.m_flags, FALSE);
}

// Hands the corners to the feature that owns the kind of span. An absent feature means nothing
// happens. The floating and merging updates belong to the concrete classes, so dynamic_cast also
// passes over another implementation in that slot. An id that is neither covered nor floated is
// treated as merged, so new kinds must not be routed here without a branch of their own.
void CGXGridUpdateHintImp::ReceiveSpanHint(CGXGridCore* pGrid, CGXGridHint& hint) {
  const DWORD t = hint.m_nRow1, l = hint.m_nCol1, b = hint.m_nRow2, r = hint.m_nCol2;
  if (hint.m_id == gxHintCoveredCells) {
    if (auto* p = static_cast<CGXAbstractGridCoveredCellsImp*>(pGrid->GetFeature(gxFeatureCoveredCells)))
      p->UpdateCoveredCellsRange(pGrid, t, l, b, r, hint.m_flags, FALSE);
  } else if (hint.m_id == gxHintFloatedCells) {
    if (auto* p = dynamic_cast<CGXGridFloatCellsImp*>(pGrid->GetFeature(gxFeatureFloatCells)))
      p->UpdateFloatedCells(pGrid, t, l, b, r, hint.m_flags, FALSE);
  } else if (auto* p = dynamic_cast<CGXGridMergeCellsImp*>(pGrid->GetFeature(gxFeatureMergeCells))) {
    p->UpdateMergedCells(pGrid, t, l, b, r, hint.m_flags, FALSE);
  }
}

// Unpacks each hint in the mirror image of the method that sent it. The fields are reused with
// different meanings and casts, so the compiler will not notice a mismatch: whoever changes which
// field a sender fills must change the matching case as well.
void CGXGridUpdateHintImp::Receive(CGXGridCore* pGrid, CGXGridHint& hint) {
  const UINT f = hint.m_flags;
  switch (hint.m_id) {
    case gxHintRedraw: pGrid->Redraw(f, FALSE); break;
    case gxHintRedrawRowCol:
      pGrid->RedrawRowCol(hint.m_range, f, FALSE);
      break;
    case gxHintChangedRowCount: pGrid->UpdateChangedRowCount(hint.m_nRow1, f, FALSE); break;
    case gxHintChangedColCount: pGrid->UpdateChangedColCount(hint.m_nCol1, f, FALSE); break;
    case gxHintChangedRowHeights:
      pGrid->UpdateChangedRowHeights(hint.m_nRow1, hint.m_nRow2, static_cast<int*>(hint.m_vptr), f, FALSE);
      break;
    case gxHintChangedColWidths:
      pGrid->UpdateChangedColWidths(hint.m_nCol1, hint.m_nCol2, static_cast<int*>(hint.m_vptr), f, FALSE);
      break;
    case gxHintInsertCols: pGrid->UpdateInsertCols(hint.m_nCol1, (DWORD)hint.m_lParam, f, FALSE); break;
    case gxHintInsertRows: pGrid->UpdateInsertRows(hint.m_nRow1, (DWORD)hint.m_lParam, f, FALSE); break;
    case gxHintRemoveCols:
      pGrid->UpdateRemoveCols(hint.m_nCol1, hint.m_nCol2, static_cast<int*>(hint.m_vptr), f, FALSE);
      break;
    case gxHintRemoveRows:
      pGrid->UpdateRemoveRows(hint.m_nRow1, hint.m_nRow2, static_cast<int*>(hint.m_vptr), f, FALSE);
      break;
    case gxHintMoveCols: pGrid->UpdateMoveCols(hint.m_nCol1, hint.m_nCol2, hint.m_nCol3, f, FALSE); break;
    case gxHintMoveRows: pGrid->UpdateMoveRows(hint.m_nRow1, hint.m_nRow2, hint.m_nRow3, f, FALSE); break;
    case gxHintChangedSelection:
      pGrid->UpdateChangedSelection(static_cast<POSITION>(hint.m_vptr), hint.m_nRow1, hint.m_nCol1, hint.m_nRow2,
                                    hint.m_nCol2, FALSE);
      break;
    case gxHintWholeSelection: pGrid->UpdateWholeSelection(FALSE); break;
    case gxHintFrozenRows: pGrid->UpdateFrozenRows(hint.m_nRow1, hint.m_nRow2, f, FALSE); break;
    case gxHintFrozenCols: pGrid->UpdateFrozenCols(hint.m_nCol1, hint.m_nCol2, f, FALSE); break;
    case gxHintStyleRange:
      pGrid->UpdateStyleRange(hint.m_range, hint.m_pStyle, hint.m_mt, (int)hint.m_dwParam, f, FALSE);
      break;
    case gxHintUpdateZoom:
    case gxHintStoreZoom: {
      // Zoom follows within one splitter only, unless the grid floats cells.
      int nRow = 0, nCol = 0;
      // Two grids outside any splitter both have null here, so they count as belonging together
      // and the zoom goes through. A float mode other than 0 skips the comparison altogether.
      if (pGrid->GetFloatCellsMode() == 0 && hint.m_vptr != GXHint_Splitter(pGrid, nRow, nCol)) break;
      if (hint.m_id == gxHintUpdateZoom) pGrid->UpdateZoom((int)hint.m_dwParam, f, FALSE);
      else pGrid->StoreZoom((int)hint.m_dwParam, FALSE);
      break;
    }
    case gxHintReadOnly: pGrid->UpdateReadOnly((BOOL)hint.m_dwParam, FALSE); break;
    case gxHintSelectRange: pGrid->UpdateSelectRange(hint.m_range, NULL, FALSE); break;
    case gxHintTransferCurrentCell:
      // ANDing keeps an earlier refusal, yet TransferCurrentCell still runs in this grid when
      // another has already refused.
      hint.m_lParam &= pGrid->TransferCurrentCell((BOOL)hint.m_dwParam, f, FALSE) ? 1 : 0;
      break;
    case gxHintSetTopRow:
    case gxHintSetLeftCol: ReceivePaneHint(pGrid, hint); break;
    case gxHintSetCurrentCell: pGrid->SetCurrentCell(hint.m_nRow1, hint.m_nCol1, f); break;
    case gxHintCoveredCells:
    case gxHintFloatedCells:
    case gxHintMergedCells: ReceiveSpanHint(pGrid, hint); break;
    case gxHintSelectionFrame:
      // The frame is an optional feature; without it there is nothing to redraw.
      if (auto* p = static_cast<CGXAbstractGridExcelLikeFrameImp*>(pGrid->GetFeature(gxFeatureExcelLikeFrame)))
        p->RedrawSelectionFrame(pGrid);
      break;
    case gxHintMoveDataRows:
    case gxHintMoveDataCols:
      if (auto* p = static_cast<CGXAbstractGridSortImp*>(pGrid->GetFeature(gxFeatureSort))) {
        // FALSE is bCreateHint: an update that arrived by a hint must not send another, or the
        // views would keep answering one another.
        if (hint.m_id == gxHintMoveDataRows) p->UpdateMoveDataRows(pGrid, hint.m_range, f, FALSE);
        else p->UpdateMoveDataCols(pGrid, hint.m_range, f, FALSE);
      }
      break;
    case gxHintProperties: pGrid->UpdateProperties(f, FALSE); break;
    case gxHintStylesMap: pGrid->UpdateStylesMap(f, FALSE); break;
    case gxHintBaseStyle: pGrid->UpdateBaseStyle((WORD)(hint.m_lParam & 0xFFFF), f, FALSE); break;
    case gxHintRecalc: pGrid->Recalc((BOOL)hint.m_dwParam, NULL, FALSE); break;
    case gxHintSheetName:  // the other view's tab takes the shared parameter's name
      // Without a tab window interface the name is simply not shown. The call gets a local copy,
      // so whatever it does with the string leaves the shared parameter's name alone.
      if (CGXAbstractTabWndInterface* pNaming = GXGetTabWndInterface()) {
        CString sName = pGrid->GetParam()->m_sSheetName;
        if (pGrid->GridWnd() != NULL) pNaming->SheetName(pGrid->GridWnd(), sName, TRUE);
      }
      break;
    default: break;  // unknown ids are ignored
  }
}

CGXGridFeature* GXHint_Create() { return new CGXGridUpdateHintImp; }

// The one feature serves both directions, sending through the Hint methods and receiving through
// OnHint, and these methods keep no state between calls.
void AFXAPI GXRegisterUpdateHints() { GXRegisterGridFeature(gxFeatureUpdateHint, GXHint_Create); }
