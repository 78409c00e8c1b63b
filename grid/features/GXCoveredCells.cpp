/*
 * Keeps the application's joined blocks in two places, a list of ranges and a pool that leads from
 * a cell to its list position, and brings the display in line after each change.
 * SetCoveredCellsRowCol is the full command: it notes the old extent, lets SetCoveredCellsRange
 * change the storage, then redraws and records undo. SetCoveredCellsRange by itself neither
 * redraws nor records. RemoveAdjust runs the full command on the blocks that a removal touches, so
 * it has to run while the stored coordinates still match the rows or columns to be removed.
 */
#include "GXCoveredCells.h"

#include <algorithm>
#include <vector>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControlFactory.h"
#include "GXCoveredCellPool.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

namespace {
// Rows and columns must lie below this value, the largest signed 32-bit number; the methods test
// it before they ask the pool.
const DWORD kCoveredLimit = 2147483647;

// Any cell of a block finds the block's list position, not just the origin, so callers that need
// the origin compare top and left themselves. A grid without parameters or pool simply has no
// blocks.
POSITION GXCov_Lookup(CGXGridParam* p, DWORD nRow, DWORD nCol) {
  if (p == NULL || p->m_pCoveredCellPool == NULL) return NULL;
  return p->m_pCoveredCellPool->LookupCoveredCell(nRow, nCol);
}
}  // namespace

// The result points to the caller's own range, never into the list, so it stays usable after the
// block is changed or deleted. When NULL is returned, range is left untouched.
CGXRange* CGXGridCoveredCellsImp::GetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) {
  if (nRow >= kCoveredLimit || nCol >= kCoveredLimit) return NULL;
  CGXGridParam* p = pGrid->GetParam();
  const POSITION pos = GXCov_Lookup(p, nRow, nCol);
  if (pos == NULL) return NULL;
  range = *p->m_CoveredCellsList.GetAt(pos);
  return &range;
}

BOOL CGXGridCoveredCellsImp::SetCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                  DWORD nRight, BOOL bSet) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || p->m_pCoveredCellPool == NULL) return FALSE;
  // Testing the far edges is enough: top and left cannot exceed them once the order checks pass.
  if (nBottom >= kCoveredLimit || nRight >= kCoveredLimit || nBottom < nTop || nRight < nLeft) return FALSE;
  if (p->m_bLockReadOnly) {
    const CGXStyle& std = pGrid->GetStandardStyle();
    if (pGrid->IsReadOnly() || (std.GetIncludeReadOnly() && std.GetReadOnly())) return FALSE;
  }
  CGXCoveredCellPool* pool = p->m_pCoveredCellPool;
  CGXRangeList& list = p->m_CoveredCellsList;
  const CGXRange block(nTop, nLeft, nBottom, nRight);
  try {
    const POSITION pos = pool->LookupCoveredCell(nTop, nLeft);
    // Uncovering clears the stored extent and ignores nBottom and nRight. For a block over rows
    // 2-4 and columns 2-5, a call with (2, 2, 2, 2) removes all of it.
    if (!bSet) {
      if (pos == NULL) return FALSE;
      CGXRange* r = list.GetAt(pos);
      if (r->top != nTop || r->left != nLeft) return FALSE;
      pool->SetCoveredCellRange(r->top, r->left, r->bottom, r->right, NULL);
      // The list holds pointers to ranges on the heap, so the range is deleted here as well as its
      // list entry. The pool call above still needed its edges.
      delete r;
      list.RemoveAt(pos);
      return TRUE;
    }
    if (pos != NULL) {
      CGXRange* r = list.GetAt(pos);
      // An unchanged extent counts as a refusal too, so the calling command neither redraws nor
      // records an undo step for it.
      if (*r == block || r->top != nTop || r->left != nLeft) return FALSE;
      // The block takes its new extent: entered again in full, or kept as it was.
      const CGXRange old = *r;
      // The old cells must leave the pool first. Shrinking rows 2-6 to 2-4 would otherwise leave
      // rows 5 and 6 leading to a block that no longer holds them.
      pool->SetCoveredCellRange(old.top, old.left, old.bottom, old.right, NULL);
      // The list entry is overwritten only after the pool has accepted the new extent; on refusal
      // the old cells go back under the same position.
      if (!pool->SetCoveredCellRange(nTop, nLeft, nBottom, nRight, pos)) {
        pool->SetCoveredCellRange(old.top, old.left, old.bottom, old.right, pos);
        return FALSE;
      }
      *r = block;
      return TRUE;
    }
    // The pool stores list positions, so the list entry has to exist before the pool can be
    // filled. If the pool refuses, the entry is taken out again.
    const POSITION posNew = list.AddTail(block);
    if (!pool->SetCoveredCellRange(nTop, nLeft, nBottom, nRight, posNew)) {
      delete list.GetAt(posNew);
      list.RemoveAt(posNew);
      return FALSE;
    }
    return TRUE;
  } catch (CMemoryException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CGXGridCoveredCellsImp::SetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                   DWORD nRight, UINT flags, int ctCmd) {
  CGXRange old(nTop, nLeft, nTop, nLeft);
  CGXRange found;
  if (GetCoveredCellsRowCol(pGrid, nTop, nLeft, found) != NULL) old = found;
  // The extent chooses the action: (3, 2, 5, 4) covers, while the single cell (3, 2, 3, 2)
  // uncovers. That is why an undo command with a one-cell extent removes a block.
  if (!SetCoveredCellsRange(pGrid, nTop, nLeft, nBottom, nRight, nBottom > nTop || nRight > nLeft)) return FALSE;
  // Old and new block share the origin, so only the far edges differ. Shrinking rows 3-8 to 3-5
  // still redraws down to row 8, where cells have become visible again.
  CGXRange u(nTop, nLeft, std::max(nBottom, old.bottom), std::max(nRight, old.right));
  pGrid->DelayFloatCells(u);
  pGrid->DelayMergeCells(u);
  pGrid->WidenRangeByMergedCells(u);
  pGrid->WidenRangeByFloatCells(u);
  UpdateCoveredCellsRange(pGrid, u.top, u.left, u.bottom, u.right, flags, TRUE);
  if (pGrid->IsUndoRecording(ctCmd) && pGrid->GetCommandFactory() != NULL) {
    // Undoing sets the block at the origin back to its old extent (one cell: uncovered).
    pGrid->AddCommand(pGrid->GetCommandFactory()->CreateSetCoveredCellsCmd(nTop, nLeft, old.bottom, old.right), ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo) pGrid->PositionCurrentCellForUndo(nTop, nLeft, FALSE);
  }
  return TRUE;
}

void CGXGridCoveredCellsImp::UpdateCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                                     DWORD nRight, UINT flags, BOOL bCreateHint) {
  // The hint goes out before the lock test, so it is sent even while this grid's own drawing is
  // locked.
  if (bCreateHint && pGrid->m_bIsViewContext)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint)))
      pHint->HintUpdateCoveredCells(pGrid, nTop, nLeft, nBottom, nRight, flags);
  if (pGrid->IsUpdateLocked()) return;
  CGXRange block;
  if (GetCoveredCellsRowCol(pGrid, nTop, nLeft, block) != NULL) {
    DWORD nRow, nCol;
    // A current cell inside the block but off its origin would sit on a cell that is not drawn by
    // itself, so it is moved to the origin.
    if (pGrid->GetCurrentCell(nRow, nCol) && nRow >= block.top && nRow <= block.bottom && nCol >= block.left &&
        nCol <= block.right && (nRow != block.top || nCol != block.left))
      pGrid->SetCurrentCell(block.top, block.left, flags | 8);
    nBottom = std::max(nBottom, block.bottom);
    nRight = std::max(nRight, block.right);
  }
  pGrid->RedrawRowCol(CGXRange(nTop, nLeft, nBottom, nRight), flags, FALSE);
}

void CGXGridCoveredCellsImp::WidenRangeByCoveredCells(CGXGridCore* pGrid, CGXRange& range) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL || p->m_CoveredCellsList.IsEmpty() || !range.IsValid()) return;
  // Widening by one block may reach another: repeat until nothing grows. Each block is
  // tested against the range once per round, never cell by cell.
  for (BOOL bGrew = TRUE; bGrew;) {
    // The list order decides how many rounds are needed. With a range of rows 1-3 and, in the same
    // column, blocks 5-8 and then 3-5 in the list, the first round reaches row 5 and the second
    // row 8; a third finds nothing to add. The loop ends because the range can grow only to the
    // edges of stored blocks.
    bGrew = FALSE;
    for (POSITION pos = p->m_CoveredCellsList.GetHeadPosition(); pos != NULL;) {
      const CGXRange* r = p->m_CoveredCellsList.GetNext(pos);
      if (r == NULL || !r->IsValid()) continue;
      if (r->top > range.bottom || r->bottom < range.top || r->left > range.right || r->right < range.left) continue;
      if (r->top < range.top) range.top = r->top, bGrew = TRUE;
      if (r->left < range.left) range.left = r->left, bGrew = TRUE;
      if (r->bottom > range.bottom) range.bottom = r->bottom, bGrew = TRUE;
      if (r->right > range.right) range.right = r->right, bGrew = TRUE;
    }
  }
}

BOOL CGXGridCoveredCellsImp::RemoveRowsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) {
  return RemoveAdjust(pGrid, TRUE, nFirst, nLast, flags, ctCmd);
}

BOOL CGXGridCoveredCellsImp::RemoveColsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) {
  return RemoveAdjust(pGrid, FALSE, nFirst, nLast, flags, ctCmd);
}

BOOL CGXGridCoveredCellsImp::RemoveAdjust(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nLast, UINT& flags,
                                          int ctCmd) {
  CGXGridParam* p = pGrid->GetParam();
  if (ctCmd != gxDo || p == NULL || p->m_CoveredCellsList.IsEmpty()) return FALSE;
  // The blocks to change are taken first: changing them edits the list.
  std::vector<CGXRange> blocks;
  for (POSITION pos = p->m_CoveredCellsList.GetHeadPosition(); pos != NULL;) {
    const CGXRange* r = p->m_CoveredCellsList.GetNext(pos);
    if (r != NULL && r->IsValid()) blocks.push_back(*r);
  }
  // The earlier value is put back at the end, so a lock the caller already holds survives this
  // call.
  const BOOL bOldLock = p->m_bLockUpdate;
  p->m_bLockUpdate = TRUE;
  CGXAppData* a = GXGetAppData();
  pGrid->BeginTrans(a->m_sCommandTexts[bRows ? gxTextRemovingRows : gxTextRemovingCols]);
  BOOL bChanged = FALSE;
  for (const CGXRange& r : blocks) {
    const DWORD s = bRows ? r.top : r.left, e = bRows ? r.bottom : r.right;
    // Removing rows 5-7 cuts a block over rows 3-6 to rows 3-4, uncovers one over rows 6-9, and
    // leaves one over rows 3-9 alone because its end lies past row 7.
    if (s < nFirst && e >= nFirst && e <= nLast) {
      // Reaches into the removed rows from above: ends above them.
      pGrid->SetCoveredCellsRowCol(r.top, r.left, r.top, r.left, flags, gxDo);
      // If the cut leaves a single cell, this call asks to uncover a block that is already gone
      // and is refused, so the cell stays a plain one.
      if (bRows)
        pGrid->SetCoveredCellsRowCol(r.top, r.left, nFirst - 1, r.right, flags, gxDo);
      else
        pGrid->SetCoveredCellsRowCol(r.top, r.left, r.bottom, nFirst - 1, flags, gxDo);
      bChanged = TRUE;
    } else if (s >= nFirst && s <= nLast) {
      pGrid->SetCoveredCellsRowCol(r.top, r.left, r.top, r.left, flags, gxDo);
      bChanged = TRUE;
    }
  }
  pGrid->CommitTrans();
  p->m_bLockUpdate = bOldLock;
  // The caller's flags are overwritten only when a block changed.
  if (bChanged) flags = GX_INVALIDATE;
  return bChanged;
}

namespace {
CGXGridFeature* GXCov_Create() { return new CGXGridCoveredCellsImp; }
}  // namespace

void AFXAPI GXRegisterCoveredCells() { GXRegisterGridFeature(gxFeatureCoveredCells, GXCov_Create); }
