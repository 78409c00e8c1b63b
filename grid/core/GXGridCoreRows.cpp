// GXGridCoreRows.cpp - row and column counts, inserting and removing rows and columns
// with undo, the store step that keeps every per-row and per-column structure of the
// parameter object in step, and the update step that moves the current cell and redraws.
// The row variant is the model; the column variant exchanges rows and columns.
#include "GXGridCore.h"

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXPools.h"

// Without a data object the grid counts as empty, so callers get 0 and need no check of their own.
DWORD CGXGridCore::GetRowCount() {
  CGXData* pData = GetData();
  return pData != NULL ? pData->GetRowCount() : 0;
}

DWORD CGXGridCore::GetColCount() {
  CGXData* pData = GetData();
  return pData != NULL ? pData->GetColCount() : 0;
}

// The new count is reached by adding or removing at the end, as a normal undoable gxDo command.
// With 10 rows, a request for 7 removes rows 8 to 10, and a request for 12 inserts 2 rows at row
// 11. An unchanged count succeeds without creating a command.
BOOL CGXGridCore::SetRowCount(DWORD nRows, UINT flags) {
  const DWORD n = GetRowCount();
  if (nRows < n) return RemoveRows(nRows + 1, n, flags, gxDo);
  if (nRows > n) return InsertRows(n + 1, nRows - n, NULL, NULL, NULL, 0, flags, gxDo);
  return TRUE;
}

// Same scheme as for rows: with 5 columns, a request for 3 removes columns 4 to 5, and a request
// for 8 inserts 3 columns at column 6.
BOOL CGXGridCore::SetColCount(DWORD nCols, UINT flags) {
  const DWORD n = GetColCount();
  if (nCols < n) return RemoveCols(nCols + 1, n, flags, gxDo);
  if (nCols > n) return InsertCols(n + 1, nCols - n, NULL, NULL, NULL, 0, flags, gxDo);
  return TRUE;
}

// Writes only the count to the data object. Nothing is redrawn and no undo command is made here.
// The document is marked modified only after the data object has accepted the value, so a refused
// or read-only store leaves the flag alone.
BOOL CGXGridCore::StoreRowCount(DWORD nRows) {
  CGXData* pData = GetData();
  if (IsLockReadOnly() || pData == NULL || !pData->StoreRowCount(nRows)) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CGXGridCore::StoreColCount(DWORD nCols) {
  CGXData* pData = GetData();
  if (IsLockReadOnly() || pData == NULL || !pData->StoreColCount(nCols)) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Store step

void CGXGridCore::AdjustPools(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount) {
  CGXGridParam* p = m_pParam;
  // Removing 3 to 5 gives 5 - 3 + 1 = 3 entries, while an insertion already passes its count.
  const INT_PTR nCount = bInsert ? (INT_PTR)nLastOrCount : (INT_PTR)nLastOrCount - nFirst + 1;
  auto shift = [&](CGXDWordArrayPtrArray& a) {
    if (bInsert)
      a.InsertEntries(nFirst, nCount);
    else
      a.DeleteEntries(nFirst, nCount);
  };
  // Floating spans run along a row. When whole rows move, their entries can move with them and
  // stay valid. A column change alters the spans themselves, so the stored column data from nFirst
  // on is dropped and the area is queued for a new evaluation.
  if (GetFloatCellsMode() != 0) {
    for (CGXSpanCellPool* pPool : {p->m_pFloatCellsPool, p->m_pPrintFloatCellsPool}) {
      if (pPool == NULL) continue;
      if (bRows)
        shift(pPool->m_apRows);
      else
        pPool->m_apCols.DeleteFrom(nFirst);
    }
    if (!bRows) {
      CGXRange cols;
      // Removing the last columns can leave a count below nFirst. With nFirst 8 and 7 columns
      // left, the range becomes 8 to 8 instead of running backwards.
      DelayFloatCells(cols.SetCols(nFirst, GetColCount() > nFirst ? GetColCount() : nFirst));
    }
  }
  if (GetMergeCellsMode() != 0) {
    // Horizontal merges stay inside one row and can shift with it. Vertical merges cross rows, so
    // those from nFirst on are dropped and worked out again through the delayed range. For columns
    // the two pools swap roles.
    if (bRows) {
      if (p->m_pHorzMergeCellsPool != NULL) shift(p->m_pHorzMergeCellsPool->m_apRows);
      if (p->m_pVertMergeCellsPool != NULL) p->m_pVertMergeCellsPool->m_apRows.DeleteFrom(nFirst);
    } else {
      if (p->m_pVertMergeCellsPool != NULL) shift(p->m_pVertMergeCellsPool->m_apCols);
      if (p->m_pHorzMergeCellsPool != NULL) p->m_pHorzMergeCellsPool->m_apCols.DeleteFrom(nFirst);
    }
    CGXRange range;
    if (bRows)
      range.SetRows(nFirst, GetRowCount() > nFirst ? GetRowCount() : nFirst);
    else
      range.SetCols(nFirst, GetColCount() > nFirst ? GetColCount() : nFirst);
    DelayMergeCells(range);
  }
}

// Central store step for all four operations: the data object goes first, then every structure
// indexed by row or column is shifted in the same way. Nothing here draws; the matching Update
// method must follow to move the current cell and the display. Returns FALSE, with the parameter
// object's structures unshifted, when the grid is read-only or nobody carried out the change.
BOOL CGXGridCore::StoreInsertOrRemove(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount, BOOL bProcessed) {
  if (m_pParam == NULL || IsLockReadOnly()) return FALSE;
  // bProcessed lets a caller that has already changed its own data count as success even if the
  // data object declines. The data object is still asked in either case.
  BOOL bDone = bProcessed;
  if (CGXData* pData = GetData()) {
    if (bRows)
      bDone |= bInsert ? pData->StoreInsertRows(nFirst, nLastOrCount) : pData->StoreRemoveRows(nFirst, nLastOrCount);
    else
      bDone |= bInsert ? pData->StoreInsertCols(nFirst, nLastOrCount) : pData->StoreRemoveCols(nFirst, nLastOrCount);
  }
  if (!bDone) return FALSE;
  // Inserted columns mark the document modified too, or they could be lost at close.
  SetModifiedFlag(TRUE);
  auto* pHide = static_cast<CGXAbstractGridHideCellsImp*>(m_apFeatures[gxFeatureHideCells]);
  CGXGridParam* p = m_pParam;
  // Taken by reference, so the key shifts below act directly on the stored heights or widths.
  CGXMapDWordToLong& sizes = bRows ? p->m_RowHeights : p->m_ColWidths;
  if (bInsert) {
    if (pHide != NULL) bRows ? pHide->StoreInsertRows(this, nFirst, nLastOrCount) : pHide->StoreInsertCols(this, nFirst, nLastOrCount);
    sizes.InsertKeys(nFirst, nLastOrCount);
    bRows ? p->m_SelRects.InsertRows(nFirst, nLastOrCount) : p->m_SelRects.InsertCols(nFirst, nLastOrCount);
    bRows ? p->m_CoveredCellsList.InsertRows(nFirst, nLastOrCount) : p->m_CoveredCellsList.InsertCols(nFirst, nLastOrCount);
  } else {
    // Read after the data object has removed its entries, so this is the count that remains. The
    // selection and covered cell lists receive it along with the removed range.
    const DWORD nNew = bRows ? GetRowCount() : GetColCount();
    if (pHide != NULL) bRows ? pHide->StoreRemoveRows(this, nFirst, nLastOrCount) : pHide->StoreRemoveCols(this, nFirst, nLastOrCount);
    sizes.RemoveKeys(nFirst, nLastOrCount);
    bRows ? p->m_SelRects.RemoveRows(nFirst, nLastOrCount, nNew) : p->m_SelRects.RemoveCols(nFirst, nLastOrCount, nNew);
    bRows ? p->m_CoveredCellsList.RemoveRows(nFirst, nLastOrCount, nNew)
          : p->m_CoveredCellsList.RemoveCols(nFirst, nLastOrCount, nNew);
  }
  // Comes before AdjustPools, so the ranges that AdjustPools delays are not part of this call and
  // stay pending for later.
  p->ApplyDelayedRanges();
  AdjustPools(bRows, bInsert, nFirst, nLastOrCount);
  return TRUE;
}

// The second argument is a count here, whereas the remove variants pass the last index in the same
// position.
BOOL CGXGridCore::StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed) {
  return StoreInsertOrRemove(TRUE, TRUE, nRow, nCount, bProcessed);
}
BOOL CGXGridCore::StoreInsertCols(DWORD nCol, DWORD nCount, BOOL bProcessed) {
  return StoreInsertOrRemove(FALSE, TRUE, nCol, nCount, bProcessed);
}
// Both bounds are inclusive: 4 and 6 remove three rows.
BOOL CGXGridCore::StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed) {
  return StoreInsertOrRemove(TRUE, FALSE, nFromRow, nToRow, bProcessed);
}
BOOL CGXGridCore::StoreRemoveCols(DWORD nFromCol, DWORD nToCol, BOOL bProcessed) {
  return StoreInsertOrRemove(FALSE, FALSE, nFromCol, nToCol, bProcessed);
}

// ---------------------------------------------------------------------------------------
// Insertion and removal with undo

BOOL CGXGridCore::InsertOrRemove(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount, int* anSizes,
                                 CObArray* pCells, CObArray* pHeaders, DWORD nOther, UINT flags, int ctCmd) {
  // A pending edit in the current cell must be written back before indexes shift, or it could land
  // in the wrong cell. If the transfer fails, the operation stops with nothing changed.
  if (!TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE)) return FALSE;
  const BOOL bOldFrame = LockSelectionFrame(TRUE, TRUE);
  CGXLongOperation op;
  const BOOL bUndo = IsUndoRecording(ctCmd);
  BOOL bStored = FALSE, bChanged = FALSE;
  const CString& sInsert = m_pAppData->m_sCommandTexts[bRows ? gxTextInsertRows : gxTextInsertCols];
  const CString& sRemove = m_pAppData->m_sCommandTexts[bRows ? gxTextRemovingRows : gxTextRemovingCols];

  if (bInsert) {
    const DWORD n = nLastOrCount;
    op.SetStatusText(sInsert, FALSE);
    // Only a first execution opens a transaction of its own, and the CommitTrans below is tied to
    // the same condition. Undo, redo and rollback add none.
    if (ctCmd == gxDo) BeginTrans(sInsert);
    const INT_PTR nCells = (INT_PTR)n * nOther;
    // The array may hold one object past the cell styles, placed there by the removal branch. With
    // 2 rows of 6 cells the styles fill slots 0 to 11 and the extra undo information sits in slot
    // 12.
    CObject* pExtra = pCells != NULL && pCells->GetSize() > nCells ? pCells->GetAt(nCells) : NULL;
    // The extra information is applied in two halves, TRUE before the store step and FALSE after
    // it. The second half runs only if the insertion really took place.
    if (pExtra != NULL) bChanged |= UndoAdvanced(pExtra, ctCmd != gxRollback, TRUE);
    // The advanced undo state covers just the store step and is put back at once, so the style and
    // size writes below run under the caller's setting.
    const BOOL bOldAdv = SetAdvancedUndo(bUndo);
    bStored = bRows ? StoreInsertRows(nFirst, n, FALSE) : StoreInsertCols(nFirst, n, FALSE);
    SetAdvancedUndo(bOldAdv);
    if (bStored) {
      if (pExtra != NULL) bChanged |= UndoAdvanced(pExtra, ctCmd != gxRollback, FALSE);
      for (DWORD i = 0; anSizes != NULL && i < n; ++i)
        bRows ? StoreRowHeight(nFirst + i, anSizes[i]) : StoreColWidth(nFirst + i, anSizes[i]);
      // Missing styles are NULL and leave the new cell as it is. Both the computed cell count and
      // the real array size bound the loop, so a shorter array is accepted and the extra object is
      // never treated as a style.
      for (INT_PTR e = 0; pCells != NULL && e < nCells && e < pCells->GetSize(); ++e) {
        const CGXStyle* pStyle = static_cast<const CGXStyle*>(pCells->GetAt(e));
        if (pStyle == NULL) continue;
        // Rows: row by row with the row header (column 0) first; columns: per row, the new columns.
        const DWORD a = (DWORD)(e / (bRows ? nOther : n)), b = (DWORD)(e % (bRows ? nOther : n));
        if (bRows)
          StoreStyleRowCol(nFirst + a, b, pStyle, gxCopy, m_nDefaultStoreType);
        else
          StoreStyleRowCol(a, nFirst + b, pStyle, gxCopy, m_nDefaultStoreType);
        if (op.IsDisplayDue()) op.NeedMessages();
      }
      // Header styles are those of whole rows or columns. They are stored under index 0 of the
      // other direction with gxRowColStyles, apart from the style of the header cell itself.
      for (DWORD i = 0; pHeaders != NULL && i < n && (INT_PTR)i < pHeaders->GetSize(); ++i) {
        const CGXStyle* pStyle = static_cast<const CGXStyle*>(pHeaders->GetAt(i));
        if (pStyle != NULL)
          bRows ? StoreStyleRowCol(nFirst + i, 0, pStyle, gxCopy, gxRowColStyles)
                : StoreStyleRowCol(0, nFirst + i, pStyle, gxCopy, gxRowColStyles);
      }
      bRows ? UpdateInsertRows(nFirst, n, flags, TRUE) : UpdateInsertCols(nFirst, n, flags, TRUE);
      if (bUndo) {
        CGXAbstractCommandFactory* f = GetCommandFactory();
        // The opposite of inserting n entries is removing the same inclusive range: 2 rows at row
        // 5 are undone by removing rows 5 to 6.
        AddCommand(bRows ? f->CreateRemoveRowsCmd(nFirst, nFirst + n - 1) : f->CreateRemoveColsCmd(nFirst, nFirst + n - 1), ctCmd);
        if (ctCmd == gxUndo || ctCmd == gxRedo)
          bRows ? PositionCurrentCellForUndo(nFirst, GetLeftCol(), FALSE) : PositionCurrentCellForUndo(GetTopRow(), nFirst, FALSE);
      }
      // A recalculation is needed here only if the extra undo information changed something; the
      // removal branch does it after each successful store.
      if (bChanged) Recalc(TRUE, NULL, TRUE);
    } else {
      CleanAdvancedUndo();
    }
    if (ctCmd == gxDo) CommitTrans();
  } else {
    const DWORD nLast = nLastOrCount, n = nLast - nFirst + 1;
    // The added 1 accounts for index 0, the header, so a grid with 5 columns saves 6 cells for
    // each removed row.
    const DWORD m = (bRows ? GetColCount() : GetRowCount()) + 1;
    op.SetStatusText(m_pAppData->m_sCommandTexts[gxTextGenUndoInfo], FALSE);
    CObArray* pSavedCells = NULL;
    CObArray* pSavedHeaders = NULL;
    // The old contents must be saved before the store step destroys them. If saving reports FALSE,
    // the removal is given up before a transaction is opened, and the selection frame lock is
    // restored on the way out.
    if (bUndo) {
      CGXAbstractCommandFactory* f = GetCommandFactory();
      BOOL bGo = bRows ? f->SaveRemovedRows(this, nFirst, n, m, pSavedCells, pSavedHeaders, &op)
                       : f->SaveRemovedCols(this, nFirst, n, m, pSavedCells, pSavedHeaders, &op);
      if (!bGo) {
        LockSelectionFrame(bOldFrame, TRUE);
        return FALSE;
      }
    }
    if (ctCmd == gxDo) BeginTrans(sRemove);
    op.SetStatusText(sRemove, FALSE);
    // Covered ranges are adjusted while the old rows or columns still exist, since the store step
    // below shifts the list.
    if (auto* pCovered = static_cast<CGXAbstractGridCoveredCellsImp*>(m_apFeatures[gxFeatureCoveredCells]))
      bRows ? pCovered->RemoveRowsAdjust(this, nFirst, nLast, flags, ctCmd)
            : pCovered->RemoveColsAdjust(this, nFirst, nLast, flags, ctCmd);
    int* anOld = NULL;
    const DWORD nCount = bRows ? GetRowCount() : GetColCount();
    // Old sizes are gone after the store step, so they are read now if the undo command or an
    // immediate redraw will need them. Otherwise the pointer stays NULL, and the update step and
    // hint receive NULL.
    if (bUndo || (flags == GX_UPDATENOW && !IsUpdateLocked() && nLast + 1 < nCount)) {
      anOld = new int[n];
      bRows ? GetRowHeights(nFirst, nLast, anOld) : GetColWidths(nFirst, nLast, anOld);
    }
    const BOOL bOldAdv = SetAdvancedUndo(bUndo);
    bStored = bRows ? StoreRemoveRows(nFirst, nLast, FALSE) : StoreRemoveCols(nFirst, nLast, FALSE);
    SetAdvancedUndo(bOldAdv);
    if (bStored) {
      bRows ? UpdateRemoveRows(nFirst, nLast, anOld, flags, TRUE) : UpdateRemoveCols(nFirst, nLast, anOld, flags, TRUE);
      if (bUndo) {
        if (pSavedCells != NULL) {
          // Puts the information gathered during the store step right behind the n * m styles, the
          // slot where the insertion branch looks for it. Without a cell array there is no place
          // to keep it, so it is discarded.
          if (CObject* pInfo = GetAdvancedUndoInfo()) pSavedCells->SetAtGrow((INT_PTR)n * m, pInfo);
        } else {
          CleanAdvancedUndo();
        }
        CGXAbstractCommandFactory* f = GetCommandFactory();
        AddCommand(bRows ? f->CreateInsertRowsCmd(nFirst, n, anOld, pSavedCells, pSavedHeaders, m)
                         : f->CreateInsertColsCmd(nFirst, n, anOld, pSavedCells, pSavedHeaders, m),
                   ctCmd);
        // The insert command now owns the sizes and both arrays. Clearing the pointers keeps the
        // cleanup below from freeing what the command will need later.
        anOld = NULL;
        pSavedCells = pSavedHeaders = NULL;
        if (ctCmd == gxUndo || ctCmd == gxRedo)
          bRows ? PositionCurrentCellForUndo(nFirst, GetLeftCol(), FALSE) : PositionCurrentCellForUndo(GetTopRow(), nFirst, FALSE);
      } else {
        CleanAdvancedUndo();
      }
      DWORD r, c;
      // r and c are valid only if a current cell survived the removal, hence the test.
      if (GetCurrentCell(r, c)) SyncSelectionWithCurrentCell(NULL, r, c, r, c);
      Recalc(TRUE, NULL, TRUE);
    } else {
      CleanAdvancedUndo();
    }
    delete[] anOld;
    GXDeleteStyleArray(pSavedCells, (INT_PTR)n * m);
    GXDeleteStyleArray(pSavedHeaders, n);
    if (ctCmd == gxDo) CommitTrans();
  }
  LockSelectionFrame(bOldFrame, TRUE);
  // A removal whose store step failed removed nothing and says so.
  return bStored;
}

// A count of 0 is refused here, because the shared body computes the last index as nFirst + n - 1.
// The size and style arrays may be NULL, in which case the new rows get no stored heights or
// styles.
BOOL CGXGridCore::InsertRows(DWORD nRow, DWORD nCount, int* anHeights, CObArray* pCellsArray, CObArray* pRowsArray,
                             DWORD nColCount, UINT flags, int ctCmd) {
  if (nCount == 0) return FALSE;
  return InsertOrRemove(TRUE, TRUE, nRow, nCount, anHeights, pCellsArray, pRowsArray, nColCount, flags, ctCmd);
}

BOOL CGXGridCore::InsertCols(DWORD nCol, DWORD nCount, int* anWidths, CObArray* pCellsArray, CObArray* pColsArray,
                             DWORD nRowCount, UINT flags, int ctCmd) {
  if (nCount == 0) return FALSE;
  return InsertOrRemove(FALSE, TRUE, nCol, nCount, anWidths, pCellsArray, pColsArray, nRowCount, flags, ctCmd);
}

// Row 0 is the header and cannot be removed. The end is cut to the existing rows and then tested
// again: with 5 rows, removing 4 to 9 becomes 4 to 5, while 8 to 9 becomes 8 to 5 and is refused.
BOOL CGXGridCore::RemoveRows(DWORD nFromRow, DWORD nToRow, UINT flags, int ctCmd) {
  if (nToRow < nFromRow || nFromRow == 0) return FALSE;
  if (nToRow > GetRowCount()) nToRow = GetRowCount();
  if (nToRow < nFromRow) return FALSE;
  return InsertOrRemove(TRUE, FALSE, nFromRow, nToRow, NULL, NULL, NULL, 0, flags, ctCmd);
}

BOOL CGXGridCore::RemoveCols(DWORD nFromCol, DWORD nToCol, UINT flags, int ctCmd) {
  if (nToCol < nFromCol || nFromCol == 0) return FALSE;
  if (nToCol > GetColCount()) nToCol = GetColCount();
  if (nToCol < nFromCol) return FALSE;
  return InsertOrRemove(FALSE, FALSE, nFromCol, nToCol, NULL, NULL, NULL, 0, flags, ctCmd);
}

// ---------------------------------------------------------------------------------------
// Update steps

void CGXGridCore::UpdateInsertRows(DWORD nRow, DWORD nCount, UINT flags, BOOL bCreateHint) {
  // The remembered row belongs to the numbering before the insertion, so it is reset before
  // anything is drawn.
  m_nLastVisibleRow = (DWORD)-1;
  DWORD r, c;
  if (GetCurrentCell(r, c) && r >= nRow) {
    // The active state and the control are fetched before the current cell moves, as both belong
    // to the old position. An active control is then initialised for the new one: a cell in row 6
    // goes to row 8 when 2 rows are inserted at row 4.
    const BOOL bActive = IsActiveCurrentCell();
    CGXControl* pControl = GetCurrentCellControl();
    StoreCurrentCell(TRUE, r + nCount, c);
    if (bActive && pControl != NULL) pControl->Init(r + nCount, c);
  }
  // A top row equal to the frozen count is not yet a scrolling row. With no frozen rows and a top
  // row of 0, it moves to row 1.
  if (m_nTopRow == GetFrozenRows()) m_nTopRow++;
  if (!m_pParam->m_SelRects.IsEmpty()) UpdateSelectionFrame(NULL, FALSE, m_pParam->m_SelRects.GetTail());
  if (!IsUpdateLocked()) {
    // Scrollbars are held still while the display shifts and are brought up to date once
    // afterwards, when the new layout is in place.
    const BOOL bOld = LockScrollbars(TRUE);
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateInsertRows(this, nRow, nCount, flags);
    else
      Redraw(flags, FALSE);
    LockScrollbars(bOld);
    if (flags & (GX_UPDATENOW | GX_SMART)) UpdateScrollbars(FALSE, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  // Sits outside the lock test, so the hint goes out even if this grid does not redraw. Code
  // handling a received hint can pass bCreateHint as FALSE to avoid sending it on again.
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateInsertRows(this, nRow, nCount, flags);
}

void CGXGridCore::UpdateInsertCols(DWORD nCol, DWORD nCount, UINT flags, BOOL bCreateHint) {
  m_nLastVisibleCol = (DWORD)-1;
  DWORD r, c;
  // Column counterpart of the row case: inserting 2 columns at column 3 moves a current cell in
  // column 3 to column 5, and one in column 2 stays.
  if (GetCurrentCell(r, c) && c >= nCol) {
    const BOOL bActive = IsActiveCurrentCell();
    CGXControl* pControl = GetCurrentCellControl();
    StoreCurrentCell(TRUE, r, c + nCount);
    if (bActive && pControl != NULL) pControl->Init(r, c + nCount);
  }
  if (m_nLeftCol == GetFrozenCols()) m_nLeftCol++;
  if (!m_pParam->m_SelRects.IsEmpty()) UpdateSelectionFrame(NULL, FALSE, m_pParam->m_SelRects.GetTail());
  if (!IsUpdateLocked()) {
    const BOOL bOld = LockScrollbars(TRUE);
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateInsertCols(this, nCol, nCount, flags);
    else
      Redraw(flags, FALSE);
    LockScrollbars(bOld);
    if (flags & (GX_UPDATENOW | GX_SMART)) UpdateScrollbars(FALSE, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateInsertCols(this, nCol, nCount, flags);
}

void CGXGridCore::UpdateRemoveRows(DWORD nFromRow, DWORD nToRow, int* anOldHeights, UINT flags, BOOL bCreateHint) {
  m_nLastVisibleRow = (DWORD)-1;
  DWORD r, c;
  // Reads the members directly because GetCurrentCell forgets a cell beyond the new counts. With
  // 10 rows and rows 3 to 4 removed, a current cell in row 10 is beyond the remaining 8 but must
  // move to row 8, not vanish.
  if (m_bCurrentCell) {
    r = m_nCurrentRow;
    c = m_nCurrentCol;
    if (r > nToRow) {
      const BOOL bActive = IsActiveCurrentCell();
      CGXControl* pControl = GetCurrentCellControl();
      StoreCurrentCell(TRUE, r - (nToRow - nFromRow + 1), c);
      if (bActive && pControl != NULL) pControl->Init(m_nCurrentRow, c);
    } else if (r >= nFromRow) {
      StoreCurrentCell(FALSE, 0, 0);
    }
  }
  if (!m_pParam->m_SelRects.IsEmpty()) UpdateSelectionFrame(NULL, FALSE, m_pParam->m_SelRects.GetTail());
  if (!IsUpdateLocked()) {
    const BOOL bOld = LockScrollbars(TRUE);
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateRemoveRows(this, nFromRow, nToRow, anOldHeights, flags);
    else
      Redraw(flags, FALSE);
    LockScrollbars(bOld);
    if (flags != 0) UpdateScrollbars((flags & GX_UPDATENOW) == 0, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateRemoveRows(this, nFromRow, nToRow, anOldHeights, flags);
}

void CGXGridCore::UpdateRemoveCols(DWORD nFromCol, DWORD nToCol, int* anOldWidths, UINT flags, BOOL bCreateHint) {
  m_nLastVisibleCol = (DWORD)-1;
  // As for rows, the stored position is still in the old numbering and is compared with the
  // removed range directly: removing columns 2 to 3 moves column 7 to column 5, and a cell in
  // column 2 or 3 is dropped.
  if (m_bCurrentCell) {
    const DWORD r = m_nCurrentRow, c = m_nCurrentCol;
    if (c > nToCol) {
      const BOOL bActive = IsActiveCurrentCell();
      CGXControl* pControl = GetCurrentCellControl();
      StoreCurrentCell(TRUE, r, c - (nToCol - nFromCol + 1));
      if (bActive && pControl != NULL) pControl->Init(r, m_nCurrentCol);
    } else if (c >= nFromCol) {
      StoreCurrentCell(FALSE, 0, 0);
    }
  }
  if (!m_pParam->m_SelRects.IsEmpty()) UpdateSelectionFrame(NULL, FALSE, m_pParam->m_SelRects.GetTail());
  if (!IsUpdateLocked()) {
    const BOOL bOld = LockScrollbars(TRUE);
    if (auto* p = static_cast<CGXAbstractGridOptimizedUpdateImp*>(m_apFeatures[gxFeatureOptimizedUpdate]))
      p->UpdateRemoveCols(this, nFromCol, nToCol, anOldWidths, flags);
    else
      Redraw(flags, FALSE);
    LockScrollbars(bOld);
    if (flags != 0) UpdateScrollbars((flags & GX_UPDATENOW) == 0, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateRemoveCols(this, nFromCol, nToCol, anOldWidths, flags);
}

// For counts that have already changed without a known insert or remove position. Only the old
// count is passed in; the new one is read from the grid.
void CGXGridCore::UpdateChangedCount(BOOL bRows, DWORD nOld, UINT flags, BOOL bCreateHint) {
  // Other flag bits are dropped for the hint as well as for the drawing below.
  flags &= GX_INVALIDATE | GX_UPDATENOW | GX_SMART;
  const DWORD n = bRows ? GetRowCount() : GetColCount();
  DWORD r, c;
  GetCurrentCell(r, c);  // forgets a current cell beyond the new counts
  // Entries up to the smaller count exist both before and after: going from 10 to 7, or from 7 to
  // 10, gives 7.
  const DWORD m = nOld < n ? nOld : n;
  const BOOL bLocked = IsUpdateLocked();
  if (!bLocked) {
    if (flags != 0) {
      UpdateScrollbars(FALSE, FALSE);
      const CRect grid = GetGridRect();
      const DWORD nLastShown = bRows ? CalcRowFromPoint(grid) : CalcColFromPoint(grid);
      // Nothing is invalidated if the change starts below or right of the visible area, or if the
      // window does not exist yet.
      if (m_bInitDone && m <= nLastShown && m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL) {
        CRect rect = bRows ? CalcRowRect(m) : CalcColumnRect(m);
        ::InvalidateRect(m_pGridWnd->m_hWnd, &rect, TRUE);
        if (flags & GX_UPDATENOW) ::UpdateWindow(m_pGridWnd->m_hWnd);
      }
    }
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) {
    // While updates are locked the hint carries the old count unchanged; otherwise it carries the
    // smaller of the two counts.
    const DWORD nArg = bLocked ? nOld : m;
    bRows ? pHint->HintUpdateChangedRowCount(this, nArg, flags) : pHint->HintUpdateChangedColCount(this, nArg, flags);
  }
}

void CGXGridCore::UpdateChangedRowCount(DWORD nOldRows, UINT flags, BOOL bCreateHint) {
  UpdateChangedCount(TRUE, nOldRows, flags, bCreateHint);
}

void CGXGridCore::UpdateChangedColCount(DWORD nOldCols, UINT flags, BOOL bCreateHint) {
  UpdateChangedCount(FALSE, nOldCols, flags, bCreateHint);
}
