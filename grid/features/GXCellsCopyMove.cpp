/*
 * Copies, moves and reorders the cell styles held in the data object's table of row arrays, and
 * wraps copy and move in grid commands that can be undone. The grid-level methods check the
 * request, call down to the data-level ones, then queue float and merge updates, record an undo
 * command and redraw. The row arrays own their style pointers, so the code either clones a style
 * or detaches it from its slot before storing it elsewhere. Copy undo saves the destination styles
 * beforehand, while move undo keeps just the styles that the move displaced.
 */
#include "GXCellsCopyMove.h"

#include <memory>

#include "GXCommand.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXRes.h"

IMPLEMENT_DYNAMIC(CGXDataUndoMoveCellsInfo, CObject)

CGXDataUndoMoveCellsInfo::~CGXDataUndoMoveCellsInfo() {
  // Entries still listed here are owned by this object. Code that stores their styles in the grid
  // must clear the list afterwards, or the styles would be deleted twice.
  for (Entry& e : m_entries) delete e.pStyle;
}

namespace {

// The cell-style array of a row, created (and the row table grown) when bCreate.
CGXStylePtrArray* GXCcm_Row(CGXData* pData, DWORD nRow, BOOL bCreate) {
  CGXStylePtrArrayPtrArray& rows = pData->m_apapCellStyle;
  CGXStylePtrArray* p = rows.GetRowAt((INT_PTR)nRow);
  if (p != NULL || !bCreate) return p;
  // Grows to cover the whole grid at once: with nRow 3 and m_nRows 100 the table gets 101 slots,
  // index 0 included.
  const INT_PTR nSize = (INT_PTR)std::max(nRow, pData->m_nRows) + 1;
  if (rows.GetSize() < nSize) rows.SetSize(nSize);
  p = new CGXStylePtrArray;
  rows.SetAt((INT_PTR)nRow, p);
  return p;
}

CGXStyle* GXCcm_Get(const CGXStylePtrArray* pRow, DWORD nCol) {
  return pRow != NULL ? pRow->GetStyleAt((INT_PTR)nCol) : NULL;
}

// Puts a style into a row array (growing it), deleting what was there.
void GXCcm_Put(CGXData* pData, CGXStylePtrArray* pRow, DWORD nCol, CGXStyle* pStyle) {
  if ((INT_PTR)nCol >= pRow->GetSize()) {
    // Clearing a slot beyond the end needs no growth, since it is empty already.
    if (pStyle == NULL) return;
    pRow->SetSize((INT_PTR)std::max(nCol, pData->m_nCols) + 1);
  }
  // The old style is deleted first, so pStyle must not be the pointer already in this slot.
  // Callers pass a clone or a detached style, and ownership passes to the row.
  delete static_cast<CGXStyle*>(pRow->GetAt((INT_PTR)nCol));
  pRow->SetAt((INT_PTR)nCol, pStyle);
}

// Takes a style out of its slot without deleting it.
CGXStyle* GXCcm_Detach(CGXStylePtrArray* pRow, DWORD nCol) {
  // The caller owns the returned style. Emptying the slot keeps a later GXCcm_Put there from
  // deleting it.
  CGXStyle* p = GXCcm_Get(pRow, nCol);
  if (p != NULL) pRow->SetAt((INT_PTR)nCol, NULL);
  return p;
}

// Writes the entries of a temporary array (taken from first + order[j]) back at first + j.
template <class Array>
BOOL GXCcm_Reorder(Array& a, DWORD nFirst, const CDWordArray& order) {
  // With nFirst 2, order {2, 0, 1} and A, B, C in slots 2 to 4, the temporary array becomes C, A,
  // B and is written back to slots 2 to 4. Only pointers move; no style or row is cloned or
  // deleted.
  const INT_PTR n = order.GetSize();
  const INT_PTR nOldSize = a.GetSize();
  std::vector<void*> tmp((size_t)n, NULL);
  for (INT_PTR j = 0; j < n; ++j) {
    const INT_PTR i = (INT_PTR)nFirst + (INT_PTR)order[j];
    // Slots beyond the array's end count as empty, so their entry in the temporary array stays
    // NULL.
    if (i < nOldSize) {
      tmp[(size_t)j] = a.GetAt(i);
      a.SetAt(i, NULL);
    }
  }
  if (nOldSize < (INT_PTR)nFirst + n) a.SetSize((INT_PTR)nFirst + n);
  for (INT_PTR j = 0; j < n; ++j) a.SetAt((INT_PTR)nFirst + j, tmp[(size_t)j]);
  if (nOldSize <= (INT_PTR)nFirst + n) {  // trailing empty slots that the order made go again
    INT_PTR nSize = a.GetSize();
    while (nSize > nOldSize && nSize > 0 && a.GetAt(nSize - 1) == NULL) --nSize;
    // Never shrinks below the old size. With an old size of 4, nFirst 2 and three entries, the
    // array grows to 5 and drops back to 4 if slot 4 ended up empty.
    a.SetSize(nSize);
  }
  return TRUE;
}

// An order array is a permutation of 0 .. n-1 (anything else would lose or double entries).
BOOL GXCcm_IsPermutation(const CDWordArray& order) {
  std::vector<bool> seen((size_t)order.GetSize(), false);
  for (INT_PTR j = 0; j < order.GetSize(); ++j) {
    const DWORD v = order[j];
    // The range test has to come first, because it keeps the index into seen valid.
    if (v >= (DWORD)order.GetSize() || seen[v]) return FALSE;
    seen[v] = true;
  }
  return TRUE;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Data object: copy and move

BOOL CGXDataCopyMoveCellsImp::StoreCopyCells(CGXData* pData, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                             DWORD nDestRow, DWORD nDestCol) {
  if (nBottom < nTop || nRight < nLeft) return TRUE;
  if (nDestRow == nTop && nDestCol == nLeft) return TRUE;  // onto itself: nothing changes
  const DWORD nRows = nBottom - nTop + 1, nCols = nRight - nLeft + 1;
  // Two blocks overlap only when both their row ranges and their column ranges meet. Copying rows
  // 2 to 4 to row 3 in the same columns does: the destination rows 3 to 5 share rows 3 and 4 with
  // the source.
  const BOOL bOverlap = nDestRow <= nBottom && nTop <= nDestRow + nRows - 1 && nDestCol <= nRight &&
                        nLeft <= nDestCol + nCols - 1;
  // An overlapping destination would overwrite source cells before they are read: read the
  // whole block first.
  std::vector<CGXStyle*> buffer;
  if (bOverlap) {
    // The buffer holds clones, with NULL for empty cells. The clones pass to the destination rows
    // below.
    buffer.assign((size_t)nRows * nCols, NULL);
    for (DWORD r = 0; r < nRows; ++r) {
      const CGXStylePtrArray* pRow = pData->m_apapCellStyle.GetRowAt((INT_PTR)(nTop + r));
      for (DWORD c = 0; pRow != NULL && c < nCols; ++c)
        if (CGXStyle* p = GXCcm_Get(pRow, nLeft + c)) buffer[(size_t)r * nCols + c] = p->Clone();
    }
  }
  for (DWORD r = 0; r < nRows; ++r) {
    const CGXStylePtrArray* pSrc = bOverlap ? NULL : pData->m_apapCellStyle.GetRowAt((INT_PTR)(nTop + r));
    BOOL bAny = pSrc != NULL;
    // A destination row that does not exist is created only if there is something to copy: a
    // source row, or in the overlapping case at least one buffered style. A skipped row therefore
    // leaves no buffered clone behind.
    for (DWORD c = 0; bOverlap && !bAny && c < nCols; ++c) bAny = buffer[(size_t)r * nCols + c] != NULL;
    CGXStylePtrArray* pDest = GXCcm_Row(pData, nDestRow + r, bAny);
    if (pDest == NULL) continue;  // no source row and no destination row: nothing to clear
    for (DWORD c = 0; c < nCols; ++c) {
      CGXStyle* p = bOverlap ? buffer[(size_t)r * nCols + c] : GXCcm_Get(pSrc, nLeft + c);
      // An empty source cell passes NULL, which deletes the destination's style. The copy thus
      // replaces the whole block and does not merge into it.
      GXCcm_Put(pData, pDest, nDestCol + c, bOverlap ? p : (p != NULL ? p->Clone() : NULL));
    }
  }
  return TRUE;
}

// Moves the styles themselves, without cloning. pUndoInfo works both ways: on entry it may carry
// the styles an earlier move displaced, which are put back, and on return it carries those
// displaced by this move if bCreateUndoInfo is set.
BOOL CGXDataCopyMoveCellsImp::StoreMoveCells(CGXData* pData, const CGXRange& range, DWORD nDestRow, DWORD nDestCol,
                                             CObject*& pUndoInfo, BOOL bCreateUndoInfo) {
  if (range.bottom < range.top || range.right < range.left) return TRUE;
  const DWORD nRows = range.bottom - range.top + 1, nCols = range.right - range.left + 1;
  // 1. Detach the source block.
  std::vector<CGXDataUndoMoveCellsInfo::Entry> queue;
  // Detaching the source first is what makes overlapping moves work. When rows 2 and 3 move to row
  // 3, the styles of row 3 are already in the queue when rows 3 and 4 are cleared, so only those
  // of row 4 count as overwritten.
  for (DWORD r = 0; r < nRows; ++r) {
    CGXStylePtrArray* pRow = pData->m_apapCellStyle.GetRowAt((INT_PTR)(range.top + r));
    for (DWORD c = 0; pRow != NULL && c < nCols; ++c)
      if (CGXStyle* p = GXCcm_Detach(pRow, range.left + c)) queue.push_back({nDestRow + r, nDestCol + c, p});
  }
  // 2. Clear the destination, keeping what it held for undo.
  std::unique_ptr<CGXDataUndoMoveCellsInfo> pNew(bCreateUndoInfo ? new CGXDataUndoMoveCellsInfo : NULL);
  for (DWORD r = 0; r < nRows; ++r) {
    CGXStylePtrArray* pRow = pData->m_apapCellStyle.GetRowAt((INT_PTR)(nDestRow + r));
    for (DWORD c = 0; pRow != NULL && c < nCols; ++c) {
      CGXStyle* p = GXCcm_Detach(pRow, nDestCol + c);
      if (p == NULL) continue;
      if (pNew)
        pNew->m_entries.push_back({nDestRow + r, nDestCol + c, p});
      else
        delete p;
    }
  }
  // 3. Store the moved styles.
  for (const auto& e : queue) GXCcm_Put(pData, GXCcm_Row(pData, e.nRow, TRUE), e.nCol, e.pStyle);
  // 4. Put back what an earlier move overwrote.
  if (auto* pOld = dynamic_cast<CGXDataUndoMoveCellsInfo*>(pUndoInfo)) {
    // Runs after the move has emptied these cells. If row 1 was moved over row 5, the reverse move
    // takes the styles back to row 1, and the entries then refill row 5.
    for (auto& e : pOld->m_entries) GXCcm_Put(pData, GXCcm_Row(pData, e.nRow, TRUE), e.nCol, e.pStyle);
    // The styles now belong to the rows, so the list must let go of them without deleting them.
    pOld->m_entries.clear();
  }
  // 5. Hand out what this move overwrote.
  if (pNew) {
    auto* pInfo = dynamic_cast<CGXDataUndoMoveCellsInfo*>(pUndoInfo);
    // Without an undo object of this type, the one passed in is deleted and the caller's pointer
    // is replaced. Otherwise the same object is kept, and since step 4 emptied its list, the swap
    // leaves nothing for pNew to delete.
    if (pInfo == NULL) {
      delete pUndoInfo;
      pUndoInfo = pNew.release();
    } else {
      pInfo->m_entries.swap(pNew->m_entries);
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Data object: sorted order

BOOL CGXGridSortMoveDataImp::StoreMoveDataRows(CGXData* pData, const CGXRange& range, const CDWordArray& order) {
  // Checked before either array is touched, so a refused order changes nothing.
  if (!GXCcm_IsPermutation(order)) return FALSE;
  // Row styles and cell rows take the same order, which keeps a row's own style with its cells.
  // The number of rows comes from the order array; the range supplies only the first row.
  GXCcm_Reorder(pData->m_apaRowStyles, range.top, order);
  return GXCcm_Reorder(pData->m_apapCellStyle, range.top, order);
}

BOOL CGXGridSortMoveDataImp::StoreMoveDataCols(CGXData* pData, const CGXRange& range, const CDWordArray& order) {
  if (!GXCcm_IsPermutation(order)) return FALSE;
  // Cells are stored by row, so a column order has to be applied to each existing row array in
  // turn, and finally to the column styles.
  for (INT_PTR r = 0; r < pData->m_apapCellStyle.GetSize(); ++r)
    if (CGXStylePtrArray* pRow = pData->m_apapCellStyle.GetRowAt(r)) GXCcm_Reorder(*pRow, range.left, order);
  return GXCcm_Reorder(pData->m_apaColStyles, range.left, order);
}

// ---------------------------------------------------------------------------------------
// Grid: copy and move with undo

namespace {
const DWORD kGXCcmMaxUndoRows = 32767, kGXCcmMaxUndoCols = 32767;
const ULONGLONG kGXCcmMaxUndoCells = 2147483646;
}  // namespace

// The destination's stored styles for undo; FALSE when the user declined a copy too large
// for the undo buffer.
BOOL CGXGridDirectCopyMoveCellsImp::SaveUndoStyles(CGXGridCore* pGrid, const CGXRange& dest, CObArray*& pSaved) {
  pSaved = NULL;
  const DWORD nRows = dest.bottom - dest.top + 1, nCols = dest.right - dest.left + 1;
  const BOOL bTooLarge = nRows > kGXCcmMaxUndoRows || nCols > kGXCcmMaxUndoCols ||
                         (ULONGLONG)nRows * nCols > kGXCcmMaxUndoCells;
  if (!bTooLarge) {
    TRY { pSaved = pGrid->CopyStyleRangeToArray(dest, pGrid->m_nDefaultStoreType); }
    // Running out of memory is handled like a range that is too large: the user is asked.
    CATCH(CMemoryException, e) { pSaved = NULL; }
    END_CATCH
    if (pSaved != NULL) return TRUE;
  }
  CString sAsk;
  sAsk.LoadString(GX_IDS_TOOLARGEFORUNDO);
  // OK returns TRUE with pSaved still NULL, and CopyCells then copies without recording an undo
  // command.
  return AfxMessageBox(sAsk, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Carries out a copy as one transaction with at most one undo command. The old destination styles
// have to be saved before the store, because the store deletes them.
BOOL CGXGridDirectCopyMoveCellsImp::CopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow,
                                              DWORD nDestCol, UINT flags) {
  if (pGrid->IsReadOnly() || !range.IsValid() || range.bottom < range.top || range.right < range.left) return FALSE;
  CGXGridParam* pParam = pGrid->GetParam();
  const CGXRange dest(nDestRow, nDestCol, nDestRow + (range.bottom - range.top),
                      nDestCol + (range.right - range.left));
  const CString& sCopy = pGrid->GetAppData()->m_sCommandTexts[gxTextCopy];
  CObArray* pSaved = NULL;
  const BOOL bUndo = pGrid->IsUndoRecording(gxDo) && pGrid->GetCommandFactory() != NULL;
  if (bUndo && !SaveUndoStyles(pGrid, dest, pSaved)) return FALSE;  // declined: nothing changed
  pGrid->BeginTrans(sCopy);
  CGXLongOperation op;
  op.SetStatusText(sCopy, FALSE);
  const BOOL bOldUndo = pParam->IsUndoEnabled();
  // Undo is off while the styles are stored and gets its former setting back whether or not the
  // store succeeded. The single command added below restores the whole destination.
  pParam->SetUndoEnabled(FALSE);
  const BOOL bOk = pGrid->StoreCopyCells(range, nDestRow, nDestCol);
  pParam->SetUndoEnabled(bOldUndo);
  if (bOk) {
    pGrid->CommitTrans();
    pGrid->DelayFloatCells(dest);
    pGrid->DelayMergeCells(dest);
    pGrid->SetModifiedFlag(TRUE);
    // pSaved is NULL when undo is not being recorded or when the user agreed to go on without it;
    // no command is added then.
    if (pSaved != NULL)
      pGrid->AddCommand(pGrid->GetCommandFactory()->CreateSetStyleRangeCmd(dest, pGrid->m_nDefaultStoreType, pSaved),
                        gxDo);
  } else {
    if (pSaved != NULL) {
      // No command took over the saved styles, so both the elements and the array are freed here.
      for (INT_PTR i = 0; i < pSaved->GetSize(); ++i) delete pSaved->GetAt(i);
      delete pSaved;
    }
    pGrid->Rollback();
  }
  pGrid->Redraw(flags, FALSE);
  return bOk;
}

BOOL CGXGridDirectCopyMoveCellsImp::StoreCopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow,
                                                   DWORD nDestCol) {
  CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
  // A grid without a data object reports success, so the caller still commits and redraws.
  return pData == NULL || pData->StoreCopyCells(range, nDestRow, nDestCol);
}

// Takes ownership of pUndoInfo: it is either deleted here or handed to the move command, so the
// caller must not use it afterwards.
BOOL CGXGridDirectCopyMoveCellsImp::MoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow,
                                              DWORD nDestCol, CObject* pUndoInfo, UINT flags, int ctCmd) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pGrid->IsReadOnly() || pParam == NULL || pParam->GetData() == NULL || !range.IsValid() ||
      range.bottom < range.top || range.right < range.left) {
    delete pUndoInfo;
    return FALSE;
  }
  const CGXRange dest(nDestRow, nDestCol, nDestRow + (range.bottom - range.top),
                      nDestCol + (range.right - range.left));
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextMove], FALSE);
  // A move made during a rollback records no undo.
  const BOOL bUndo = pGrid->GetCommandFactory() != NULL && pParam->IsUndoEnabled() && ctCmd != gxRollback;
  // pUndoInfo is passed by reference and may point to another object after this call.
  const BOOL bOk = pGrid->StoreMoveCells(range, nDestRow, nDestCol, pUndoInfo, bUndo, ctCmd);
  if (bOk) {
    pGrid->DelayFloatCells(dest);
    pGrid->DelayMergeCells(dest);
    // The source needs the float and merge update too, since its cells have lost their styles.
    pGrid->DelayFloatCells(range);
    pGrid->DelayMergeCells(range);
    pGrid->SetModifiedFlag(TRUE);
  }
  if (bOk && bUndo) {
    pGrid->AddCommand(pGrid->GetCommandFactory()->CreateMoveCellsCmd(range, nDestRow, nDestCol, pUndoInfo), ctCmd);
  } else {
    // Reached when the store failed or undo is not recorded; any entries still in the object are
    // deleted with it.
    delete pUndoInfo;
  }
  pGrid->Redraw(flags, FALSE);
  return bOk;
}

BOOL CGXGridDirectCopyMoveCellsImp::StoreMoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow,
                                                   DWORD nDestCol, CObject*& pUndoInfo, BOOL bCreateUndoInfo, int) {
  CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
  // Without a data object pUndoInfo stays as it was passed in.
  return pData == NULL || pData->StoreMoveCells(range, nDestRow, nDestCol, pUndoInfo, bCreateUndoInfo);
}

// ---------------------------------------------------------------------------------------
// Registration

namespace {
void GXCcm_CreateDataCopyMove() {
  CGXAppData* p = GXGetAppData();
  // An implementation already installed is kept, so a repeated call neither replaces nor leaks it.
  if (p->m_pDataCopyMoveCellsImp == NULL) p->m_pDataCopyMoveCellsImp = new CGXDataCopyMoveCellsImp;
}
void GXCcm_CreateSortMove() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pSortMoveDataImp == NULL) p->m_pSortMoveDataImp = new CGXGridSortMoveDataImp;
}
CGXGridFeature* GXCcm_CreateDirectCopyMove() { return new CGXGridDirectCopyMoveCellsImp; }
}  // namespace

// The data-level objects are shared through the application data, whereas the copy and move
// feature is registered as a grid feature with a function that creates a new object on each call.
void AFXAPI GXRegisterCellsCopyMove() {
  GXRegisterAppFeature(50, GXCcm_CreateDataCopyMove);
  GXRegisterAppFeature(47, GXCcm_CreateSortMove);
  GXRegisterGridFeature(gxFeatureDirectCopyMove, GXCcm_CreateDirectCopyMove);
}
