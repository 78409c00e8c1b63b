/*
 * Freezes the selected whole columns or rows at the front of the grid and undoes that again. The
 * enabling tests and the commands both read the selection through GetBlock, and both freeze
 * commands run through FreezeBlock. Three numbers in the parameter object link the two directions:
 * FreezeBlock writes them after its move, and the unfreeze commands read them to send the block
 * home. The move comes before the frozen count on freezing, and the parameter's update lock is
 * held meanwhile so that one redraw follows at the end.
 */
#include "GXFreezeMenuHelper.h"

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

namespace {
// Moving the block needs the row and column moving feature; without it the command says so.
BOOL GXFreeze_CanMove(CGXGridCore* pGrid) {
  // Asked just when a block really has to move, so a block already in place can be frozen or
  // unfrozen without the moving feature.
  if (pGrid->GetFeature(gxFeatureMoveRowsCols) != NULL) return TRUE;
  GXFeatureNotAvailable("moving rows and columns");
  return FALSE;
}
}  // namespace

BOOL CGXGridFreezeMenuHelperImp::GetBlock(CGXGridCore* pGrid, BOOL bRows, DWORD& nFirst, DWORD& nLast) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  CDWordArray awFirst, awLast;
  // The two arrays run in parallel, one entry per interval. Columns 3 to 5 give one entry (3 and
  // 5) and pass; columns 3 and 7 give two and are refused. nFirst and nLast stay unset on FALSE.
  const BOOL bAny = bRows ? pParam->m_SelRects.GetRowArray(pGrid->GetRowCount(), awFirst, awLast, TRUE)
                          : pParam->m_SelRects.GetColArray(pGrid->GetColCount(), awFirst, awLast, TRUE);
  if (!bAny || awFirst.GetSize() != 1) return FALSE;
  nFirst = awFirst[0];
  nLast = awLast[0];
  return TRUE;
}

BOOL CGXGridFreezeMenuHelperImp::CanFreezeCols(CGXGridCore* pGrid) {
  DWORD f, l;
  return pGrid->GetFrozenCols() == 0 && GetBlock(pGrid, FALSE, f, l);
}
BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeCols(CGXGridCore* pGrid) { return pGrid->GetFrozenCols() > 0; }
BOOL CGXGridFreezeMenuHelperImp::CanFreezeRows(CGXGridCore* pGrid) {
  DWORD f, l;
  return pGrid->GetFrozenRows() == 0 && GetBlock(pGrid, TRUE, f, l);
}
BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeRows(CGXGridCore* pGrid) { return pGrid->GetFrozenRows() > 0; }

// Moves the selected block of rows or columns behind the headers and freezes it, in one
// transaction; the block's old place is kept so unfreezing can move it back. Columns move to
// column 1, rows to the first row after the headers.
BOOL CGXGridFreezeMenuHelperImp::FreezeBlock(CGXGridCore* pGrid, BOOL bRows) {
  DWORD nFirst, nLast;
  // The enabling test throws its interval away, so GetBlock runs again for the numbers. This has
  // to happen before the selection is cleared below.
  if (!(bRows ? CanFreezeRows(pGrid) : CanFreezeCols(pGrid)) || !GetBlock(pGrid, bRows, nFirst, nLast)) return FALSE;
  CGXGridParam* pParam = pGrid->GetParam();
  CWaitCursor wait;
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[bRows ? gxTextFreezeRows : gxTextFreezeCols]);
  // The old lock is restored, not simply cleared, so a caller that already holds it keeps it.
  const BOOL bOldLock = pParam->m_bLockUpdate;
  pParam->m_bLockUpdate = TRUE;
  pGrid->SetSelection(NULL);
  const DWORD nHeader = bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols();
  // Selected header rows or columns are cut off the block: with 2 header rows, a selection of rows
  // 1 to 4 becomes 3 to 4.
  nFirst = std::max(nFirst, nHeader + 1);
  if (nLast < nFirst) nLast = nFirst;
  const DWORD nTarget = bRows ? nHeader + 1 : 1;
  BOOL bOk = TRUE;
  if (nFirst > nTarget) {
    bOk = GXFreeze_CanMove(pGrid) && (bRows ? pGrid->MoveRows(nFirst, nLast, nTarget, GX_UPDATENOW, gxDo)
                                            : pGrid->MoveCols(nFirst, nLast, nTarget, GX_UPDATENOW, gxDo));
  }
  if (bOk) {
    int* block = bRows ? pParam->m_nFrozenRowBlock : pParam->m_nFrozenColBlock;
    // Written after a successful move, while nFirst still holds the old place. Columns 4 to 5
    // without header columns give 1, 2, 4: first frozen, count, origin.
    block[0] = (int)(nHeader + 1);
    block[1] = (int)(nLast - nFirst + 1);
    block[2] = (int)nFirst;
    bOk = bRows ? pGrid->SetFrozenRows(nLast - nFirst + 1, nHeader, GX_UPDATENOW, gxDo)
                : pGrid->SetFrozenCols(nLast - nFirst + 1, nHeader, GX_UPDATENOW, gxDo);
  }
  pParam->m_bLockUpdate = bOldLock;
  pGrid->Redraw(GX_INVALIDATE, FALSE);
  if (bOk)
    pGrid->CommitTrans();
  else
    pGrid->Rollback();
  return bOk;
}

BOOL CGXGridFreezeMenuHelperImp::FreezeCols(CGXGridCore* pGrid) { return FreezeBlock(pGrid, FALSE); }
BOOL CGXGridFreezeMenuHelperImp::FreezeRows(CGXGridCore* pGrid) { return FreezeBlock(pGrid, TRUE); }

BOOL CGXGridFreezeMenuHelperImp::UnfreezeCols(CGXGridCore* pGrid) {
  if (!CanUnfreezeCols(pGrid)) return FALSE;
  CGXGridParam* pParam = pGrid->GetParam();
  const BOOL bOldLock = pParam->m_bLockUpdate;
  pParam->m_bLockUpdate = TRUE;
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[gxTextFreezeCols]);
  const int* b = pParam->m_nFrozenColBlock;
  BOOL bOk = TRUE;
  // A zero means no usable place is remembered, and equal first and origin mean the block never
  // moved; either way the columns are just unfrozen. With 1, 2, 4 the call is MoveCols(1, 2, 4).
  if (b[0] > 0 && b[1] > 0 && b[2] > 0 && b[0] != b[2])
    bOk = GXFreeze_CanMove(pGrid) && pGrid->MoveCols((DWORD)b[0], (DWORD)(b[0] + b[1] - 1), (DWORD)b[2], GX_UPDATENOW, gxDo);
  if (bOk) bOk = pGrid->SetFrozenCols(0, pGrid->GetHeaderCols(), GX_UPDATENOW, gxDo);
  pParam->m_bLockUpdate = bOldLock;
  pGrid->Redraw(GX_INVALIDATE, FALSE);
  if (bOk)
    pGrid->CommitTrans();
  else
    pGrid->Rollback();
  return bOk;
}

BOOL CGXGridFreezeMenuHelperImp::UnfreezeRows(CGXGridCore* pGrid) {
  if (!CanUnfreezeRows(pGrid)) return FALSE;
  const int* b = pGrid->GetParam()->m_nFrozenRowBlock;
  const BOOL bMove = b[0] > 0 && b[1] > 0 && b[2] > 0 && b[0] != b[2];
  if (bMove && !GXFreeze_CanMove(pGrid)) return FALSE;  // nothing changed
  if (!pGrid->SetFrozenRows(0, pGrid->GetHeaderRows(), GX_UPDATENOW, gxDo)) return FALSE;
  return !bMove || pGrid->MoveRows((DWORD)b[0], (DWORD)(b[0] + b[1] - 1), (DWORD)b[2], GX_UPDATENOW, gxDo);
}

namespace {
CGXGridFeature* GXFreeze_Create() { return new CGXGridFreezeMenuHelperImp; }
}  // namespace

void AFXAPI GXRegisterFreezeMenuHelper() { GXRegisterGridFeature(gxFeatureFreezeMenu, GXFreeze_Create); }
