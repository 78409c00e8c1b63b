// GXMoveRowsCols.cpp - moving blocks of rows and columns with undo.
#include "GXMoveRowsCols.h"

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXPools.h"

// Maps an old index to its new one. Moving 3..4 to 6 sends 3 to 6 and 4 to 7, while 5, 6 and 7
// drop to 3, 4 and 5; moving 6..7 to 3 lifts 3, 4 and 5 to 5, 6 and 7. Indices outside the
// affected stretch stay, and so does each index when nDest equals nFirst.
DWORD AFXAPI GXMovedIndex(DWORD n, DWORD nFirst, DWORD nLast, DWORD nDest) {
  const DWORD nCount = nLast - nFirst + 1;
  if (n >= nFirst && n <= nLast) return nDest + (n - nFirst);
  if (nDest > nFirst) {  // downwards: the rows between move up
    if (n > nLast && n < nDest + nCount) return n - nCount;
  } else if (n >= nDest && n < nFirst) {
    return n + nCount;
  }
  return n;
}

// Runs a complete move for a user action, an undo or a redo: close the current cell, store,
// update, record the reverse. Only gxDo opens a transaction of its own, and the early refusals
// come before it, so they leave none open.
BOOL CGXGridMoveRowsColsImp::Move(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags,
                                  int ctCmd) {
  // An edit still open belongs to the old position, so it is transferred before any index changes;
  // if the transfer fails, the move is called off.
  if (!pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE)) return FALSE;
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL || nFrom == nDest || nTo < nFrom) return FALSE;
  CGXAbstractCommandFactory* pFactory = pGrid->GetCommandFactory();
  const BOOL bUndo = pFactory != NULL && pGrid->IsUndoRecording(ctCmd);
  if (ctCmd == gxDo) pGrid->BeginTrans(bRows ? "Move Rows" : "Move Columns");
  // A covered block whose origin moves makes the whole grid redraw. Its undo is the reverse
  // move itself: the covered list moves with the rows, so no block command is recorded (one
  // would fail on undo, finding its block already back, and stop the undo).
  const DWORD nLo = std::min(nFrom, nDest), nHi = std::max(nTo, nDest + (nTo - nFrom));
  for (POSITION pos = pParam->m_CoveredCellsList.GetHeadPosition(); pos != NULL;) {
    const CGXRange* p = static_cast<const CGXRange*>(pParam->m_CoveredCellsList.GetNext(pos));
    const DWORD n = bRows ? p->top : p->left;
    if (n >= nLo && n <= nHi) flags |= GX_INVALIDATE;
  }
  const BOOL bStored = bRows ? pGrid->StoreMoveRows(nFrom, nTo, nDest, FALSE) : pGrid->StoreMoveCols(nFrom, nTo, nDest, FALSE);
  if (!bStored) {
    if (ctCmd == gxDo) pGrid->Rollback();
    return FALSE;
  }
  bRows ? pGrid->UpdateMoveRows(nFrom, nTo, nDest, flags, TRUE) : pGrid->UpdateMoveCols(nFrom, nTo, nDest, flags, TRUE);
  if (bUndo) {
    // The block now lies at nDest..nBack, so the reverse of moving 3..4 to 6 is moving 6..7 to 3.
    const DWORD nBack = nDest + (nTo - nFrom);
    pGrid->AddCommand(bRows ? pFactory->CreateMoveRowsCmd(nDest, nBack, nFrom) : pFactory->CreateMoveColsCmd(nDest, nBack, nFrom),
                      ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo)
      pGrid->PositionCurrentCellForUndo(bRows ? nDest : pGrid->GetTopRow(), bRows ? pGrid->GetLeftCol() : nDest);
  }
  if (ctCmd == gxDo) pGrid->CommitTrans();
  return TRUE;
}

BOOL CGXGridMoveRowsColsImp::MoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT flags, int ct) {
  return Move(g, TRUE, f, t, d, flags, ct);
}
BOOL CGXGridMoveRowsColsImp::MoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT flags, int ct) {
  return Move(g, FALSE, f, t, d, flags, ct);
}

// Stores the move in the data and then in the structures that are kept by index. bDone TRUE tells
// that the caller has already carried out the move, which counts as success even if no data object
// is attached.
BOOL CGXGridMoveRowsColsImp::StoreMove(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest,
                                       BOOL bDone) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || nFrom == nDest) return FALSE;
  if (CGXData* pData = p->GetData())
    bDone |= bRows ? pData->StoreMoveRows(nFrom, nTo, nDest) : pData->StoreMoveCols(nFrom, nTo, nDest);
  // If nobody moved the cells, hidden flags, sizes, selection and covered blocks must stay too, or
  // they would no longer fit the rows they belong to.
  if (!bDone) return FALSE;
  pGrid->SetModifiedFlag(TRUE);
  if (auto* pHide = static_cast<CGXAbstractGridHideCellsImp*>(pGrid->GetFeature(gxFeatureHideCells)))
    bRows ? pHide->StoreMoveRows(pGrid, nFrom, nTo, nDest) : pHide->StoreMoveCols(pGrid, nFrom, nTo, nDest);
  (bRows ? p->m_RowHeights : p->m_ColWidths).MoveKeys(nFrom, nTo, nDest);
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  bRows ? p->m_SelRects.MoveRows(nFrom, nTo, nDest, nCount) : p->m_SelRects.MoveCols(nFrom, nTo, nDest, nCount);
  bRows ? p->m_CoveredCellsList.MoveRows(nFrom, nTo, nDest, nCount)
        : p->m_CoveredCellsList.MoveCols(nFrom, nTo, nDest, nCount);
  p->ApplyDelayedRanges();
  // Indices below nLow keep their contents, so queueing can start there.
  const DWORD nLow = std::min(nFrom, nDest);
  // Floating runs along a row, so moved rows take their spans along, while moved columns get new
  // neighbours and have to be evaluated again.
  if (pGrid->GetFloatCellsMode() != 0) {
    for (CGXSpanCellPool* pPool : {p->m_pFloatCellsPool, p->m_pPrintFloatCellsPool}) {
      if (pPool == NULL) continue;
      if (bRows) pPool->MoveRows(nFrom, nTo, nDest);
      else pPool->m_apCols.DeleteFrom(nLow);
    }
    // Taking the larger of nCount and nLow keeps the range from ending before it starts.
    if (!bRows) pGrid->DelayFloatCells(CGXRange().SetCols(nLow, std::max(nCount, nLow)));
  }
  if (pGrid->GetMergeCellsMode() != 0) {
    CGXSpanCellPool* pVert = p->m_pVertMergeCellsPool;
    CGXSpanCellPool* pHorz = p->m_pHorzMergeCellsPool;
    // Moved rows keep their neighbours to the left and right, so horizontal spans travel with
    // them. Their neighbours above and below change, so the rows from nLow on are queued for
    // merging again; columns work the other way round.
    if (bRows) {
      if (pVert != NULL) pVert->m_apRows.DeleteFrom(nLow);
      if (pHorz != NULL) pHorz->MoveRows(nFrom, nTo, nDest);
      pGrid->DelayMergeCells(CGXRange().SetRows(nLow, std::max(nCount, nLow)));
    } else {
      if (pVert != NULL) pVert->MoveCols(nFrom, nTo, nDest);
      if (pHorz != NULL) pHorz->m_apCols.DeleteFrom(nLow);
      pGrid->DelayMergeCells(CGXRange().SetCols(nLow, std::max(nCount, nLow)));
    }
  }
  return TRUE;
}

BOOL CGXGridMoveRowsColsImp::StoreMoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL b) {
  return StoreMove(g, TRUE, f, t, d, b);
}
BOOL CGXGridMoveRowsColsImp::StoreMoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL b) {
  return StoreMove(g, FALSE, f, t, d, b);
}

// Lets the current cell follow its data, also while updating is locked: with 3..4 moved to 6, a
// current cell in row 5 goes to row 3. Its control is initialised again for the new position.
void CGXGridMoveRowsColsImp::UpdateMove(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest,
                                        UINT flags, BOOL bCreateHint) {
  DWORD r, c;
  if (pGrid->GetCurrentCell(r, c)) {
    const DWORD nNewR = bRows ? GXMovedIndex(r, nFrom, nTo, nDest) : r;
    const DWORD nNewC = bRows ? c : GXMovedIndex(c, nFrom, nTo, nDest);
    pGrid->SetCurrentCell(nNewR, nNewC, 0);
    if (CGXControl* pControl = pGrid->GetCurrentCellControl()) pControl->Init(nNewR, nNewC);
  }
  // Flags of 0 become GX_INVALIDATE for this grid's own redraw, while the hint passes the caller's
  // flags on unchanged.
  if (!pGrid->IsUpdateLocked()) pGrid->Redraw(flags != 0 ? flags : (UINT)GX_INVALIDATE, FALSE);
  if (bCreateHint && pGrid->m_bIsViewContext)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint)))
      bRows ? pHint->HintUpdateMoveRows(pGrid, nFrom, nTo, nDest, flags)
            : pHint->HintUpdateMoveCols(pGrid, nFrom, nTo, nDest, flags);
}

void CGXGridMoveRowsColsImp::UpdateMoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT flags, BOOL b) {
  UpdateMove(g, TRUE, f, t, d, flags, b);
}
void CGXGridMoveRowsColsImp::UpdateMoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT flags, BOOL b) {
  UpdateMove(g, FALSE, f, t, d, flags, b);
}

CGXGridFeature* GXMove_Create() { return new CGXGridMoveRowsColsImp; }

void AFXAPI GXRegisterMoveRowsCols() { GXRegisterGridFeature(gxFeatureMoveRowsCols, GXMove_Create); }
