/*
 * Keeps the hidden state of a grid's rows and columns as bits in two byte arrays of its parameter
 * object, and changes it on request or when rows and columns shift. The free functions work on one
 * array alone; the feature's Store methods pick the row or column array and hand it to them,
 * without redrawing or recording undo. HideRows and HideCols share one routine that compares old
 * and wanted states, stores the differences through the grid, and then reports the former sizes
 * and records an undo command. That routine depends on reading the sizes before the first bit
 * changes.
 */
#include "GXHideCells.h"

#include <algorithm>
#include <vector>

#include "GXCommand.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXProperties.h"

// ---- bit sets --------------------------------------------------------------------------

BOOL AFXAPI GXGetHiddenBit(const CByteArray& a, DWORD n) {
  // Index 10 lies in byte 1 under the mask 1 << 2 = 4. The size test comes first, so a byte past
  // the end is not read.
  const INT_PTR i = (INT_PTR)(n / 8);
  return i < a.GetSize() && (a.GetAt(i) & (1 << (n % 8))) != 0;
}

void AFXAPI GXStoreHiddenBit(CByteArray& a, DWORD n, BOOL bSet) {
  const INT_PTR i = (INT_PTR)(n / 8);
  if (i >= a.GetSize()) {
    if (!bSet) return;  // a clear bit beyond the end is clear already
    // Storing bit 20 in an empty set makes i = 2 and the set 3 bytes long.
    a.SetSize(i + 1);   // new bytes are zero
  }
  const BYTE m = (BYTE)(1 << (n % 8));
  a.SetAt(i, bSet ? (BYTE)(a.GetAt(i) | m) : (BYTE)(a.GetAt(i) & ~m));
}

namespace {
// Bits as a plain vector and back: shifting bit by bit over the set's length.
std::vector<bool> GXHide_Bits(const CByteArray& a) {
  std::vector<bool> v((size_t)a.GetSize() * 8);
  const BYTE* p = a.GetData();
  for (size_t i = 0; i < v.size(); ++i) v[i] = (p[i / 8] >> (i % 8)) & 1;
  return v;
}
void GXHide_Store(CByteArray& a, const std::vector<bool>& v) {
  // Rounds up to whole bytes: 13 bits need (13 + 7) / 8 = 2. The spare bits are left clear.
  a.SetSize((INT_PTR)((v.size() + 7) / 8));
  BYTE* p = a.GetData();
  // SetSize keeps old contents, and the loop below only sets bits, so stale ones have to be
  // cleared first.
  std::fill(p, p + a.GetSize(), (BYTE)0);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i]) p[i / 8] |= (BYTE)(1 << (i % 8));
}
}  // namespace

void AFXAPI GXRemoveHiddenBits(CByteArray& a, DWORD nFirst, DWORD nLast) {
  // Bits past the end are clear already, so removing them changes nothing. The 64-bit product
  // keeps the comparison from wrapping.
  if (nLast < nFirst || (ULONGLONG)nFirst >= (ULONGLONG)a.GetSize() * 8) return;
  std::vector<bool> v = GXHide_Bits(a);
  // The end is cut to the set's length: removing 4 to 30 from 16 bits erases 4 to 15 and leaves 4
  // bits, stored in one byte.
  const size_t nEnd = std::min<size_t>(v.size(), (size_t)nLast + 1);
  v.erase(v.begin() + nFirst, v.begin() + nEnd);
  GXHide_Store(a, v);
}

void AFXAPI GXInsertHiddenBits(CByteArray& a, DWORD n, DWORD nCount) {
  if (nCount == 0 || (ULONGLONG)n >= (ULONGLONG)a.GetSize() * 8) return;
  std::vector<bool> v = GXHide_Bits(a);
  // Inserting 3 bits into 2 bytes gives 19, and the resize below rounds this to (2 + 1) * 8 = 24.
  // It cannot cut a bit off, because the inserted count is itself rounded up to bytes.
  v.insert(v.begin() + n, nCount, false);
  // The set grows by whole bytes for the inserted bits.
  v.resize(((size_t)a.GetSize() + (nCount + 7) / 8) * 8);
  GXHide_Store(a, v);
}

void AFXAPI GXMoveHiddenBits(CByteArray& a, DWORD nFirst, DWORD nLast, DWORD nDest) {
  if (nLast < nFirst || nFirst == nDest) return;
  const size_t nBits = (size_t)a.GetSize() * 8;
  if (nFirst >= nBits && nDest >= nBits) return;  // only clear bits move
  const size_t n = (size_t)nLast - nFirst + 1;
  std::vector<bool> v = GXHide_Bits(a);
  // The set must hold the block at its old place and, once the block is taken out, still reach
  // nDest. Moving 2 to 3 to index 9 in an 8-bit set needs max(4, 11) = 11 bits; 9 remain after the
  // erase, so inserting at 9 is valid.
  const size_t nNeed = std::max<size_t>((size_t)nLast + 1, (size_t)nDest + n);
  if (v.size() < nNeed) v.resize(nNeed, false);
  std::vector<bool> block(v.begin() + nFirst, v.begin() + nFirst + n);
  v.erase(v.begin() + nFirst, v.begin() + nFirst + n);
  v.insert(v.begin() + nDest, block.begin(), block.end());
  // The set keeps its length, and grows only as far as a moved hidden bit needs.
  size_t nUsed = v.size();
  while (nUsed > nBits && !v[nUsed - 1]) --nUsed;
  // In that example, if only the first moved bit is set, it lands at 9, the length is trimmed to
  // 10 bits and the set is stored in 2 bytes.
  v.resize(nUsed);
  GXHide_Store(a, v);
}

// ---- the feature -----------------------------------------------------------------------

namespace {
// Returns the grid's own array, not a copy, or null when the grid has no parameter object; callers
// test for that.
CByteArray* GXHide_Set(CGXGridCore* pGrid, BOOL bRows) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return NULL;
  return bRows ? &p->m_abHideRows : &p->m_abHideCols;
}
}  // namespace

// The pane and printing rules come before the stored bit and do not alter it, so a row can answer
// hidden while its bit is clear.
BOOL CGXGridHideCellsImp::IsRowHidden(CGXGridCore* pGrid, DWORD nRow) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return FALSE;
  // A splitter pane may leave its header rows to the pane above it.
  if (pGrid->m_pSplitterParent != NULL && !pGrid->IsPrinting() && !pGrid->m_bShowHeaderRows &&
      nRow <= pGrid->GetHeaderRows())
    return TRUE;
  if (nRow == 0 && pGrid->IsPrinting() && p->GetProperties() != NULL && !p->GetProperties()->m_bPrintColHeaders)
    return TRUE;
  return GXGetHiddenBit(p->m_abHideRows, nRow);
}

BOOL CGXGridHideCellsImp::IsColHidden(CGXGridCore* pGrid, DWORD nCol) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return FALSE;
  // The comparison takes in column 0: with one header column, columns 0 and 1 are both hidden in
  // such a pane.
  if (pGrid->m_pSplitterParent != NULL && !pGrid->IsPrinting() && !pGrid->m_bShowHeaderCols &&
      nCol <= pGrid->GetHeaderCols())
    return TRUE;
  if (nCol == 0 && pGrid->IsPrinting() && p->GetProperties() != NULL && !p->GetProperties()->m_bPrintRowHeaders)
    return TRUE;
  return GXGetHiddenBit(p->m_abHideCols, nCol);
}

// TRUE means that there was a set to store in, not that the bit changed.
BOOL CGXGridHideCellsImp::StoreHideRow(CGXGridCore* pGrid, DWORD nRow, BOOL bHide) {
  CByteArray* a = GXHide_Set(pGrid, TRUE);
  if (a == NULL) return FALSE;
  GXStoreHiddenBit(*a, nRow, bHide);
  return TRUE;
}

BOOL CGXGridHideCellsImp::StoreHideCol(CGXGridCore* pGrid, DWORD nCol, BOOL bHide) {
  CByteArray* a = GXHide_Set(pGrid, FALSE);
  if (a == NULL) return FALSE;
  GXStoreHiddenBit(*a, nCol, bHide);
  return TRUE;
}

void CGXGridHideCellsImp::StoreInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount) {
  if (CByteArray* a = GXHide_Set(pGrid, TRUE)) GXInsertHiddenBits(*a, nRow, nCount);
}
void CGXGridHideCellsImp::StoreInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount) {
  if (CByteArray* a = GXHide_Set(pGrid, FALSE)) GXInsertHiddenBits(*a, nCol, nCount);
}
void CGXGridHideCellsImp::StoreRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) {
  if (CByteArray* a = GXHide_Set(pGrid, TRUE)) GXRemoveHiddenBits(*a, nFrom, nTo);
}
void CGXGridHideCellsImp::StoreRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) {
  if (CByteArray* a = GXHide_Set(pGrid, FALSE)) GXRemoveHiddenBits(*a, nFrom, nTo);
}
void CGXGridHideCellsImp::StoreMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) {
  if (CByteArray* a = GXHide_Set(pGrid, TRUE)) GXMoveHiddenBits(*a, nFrom, nTo, nDest);
}
void CGXGridHideCellsImp::StoreMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) {
  if (CByteArray* a = GXHide_Set(pGrid, FALSE)) GXMoveHiddenBits(*a, nFrom, nTo, nDest);
}

BOOL CGXGridHideCellsImp::HideRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray,
                                   UINT flags, int ctCmd) {
  return Hide(pGrid, TRUE, nFrom, nTo, bHide, pArray, flags, ctCmd);
}

BOOL CGXGridHideCellsImp::HideCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray,
                                   UINT flags, int ctCmd) {
  return Hide(pGrid, FALSE, nFrom, nTo, bHide, pArray, flags, ctCmd);
}

// When pArray is given it overrides bHide, with one byte per row or column counted from nFrom. The
// old states collected below have the same form.
BOOL CGXGridHideCellsImp::Hide(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, BOOL bHide,
                               CByteArray* pArray, UINT flags, int ctCmd) {
  if (pGrid->GetParam() == NULL) return FALSE;
  // Zero as the end means a single row or column: 5 and 0 hide only 5.
  if (nTo == 0) nTo = nFrom;
  if (nTo < nFrom) return FALSE;
  // The flags given per row must cover the rows, or they would be read past their end.
  if (pArray != NULL && (ULONGLONG)pArray->GetSize() < (ULONGLONG)nTo - nFrom + 1) return FALSE;
  const size_t n = (size_t)nTo - nFrom + 1;
  CGXLongOperation op;
  int* anOld = new int[n];
  CByteArray* pOldHidden = new CByteArray;
  BOOL bChanged = FALSE;
  try {
    // The sizes must be read before any bit changes, since the update calls further down are given
    // them as the former ones.
    bRows ? pGrid->GetRowHeights(nFrom, nTo, anOld) : pGrid->GetColWidths(nFrom, nTo, anOld);
    pOldHidden->SetSize((INT_PTR)n);
    for (size_t i = 0; i < n; ++i) {
      const DWORD k = nFrom + (DWORD)i;
      const BOOL bOld = bRows ? pGrid->IsRowHidden(k) : pGrid->IsColHidden(k);
      pOldHidden->SetAt((INT_PTR)i, (BYTE)(bOld ? 1 : 0));
      const BOOL bNew = pArray != NULL ? pArray->GetAt((INT_PTR)i) != 0 : bHide;
      // The negations reduce both values to 0 or 1, as any nonzero BOOL counts as true.
      if (!bOld != !bNew) {
        bRows ? pGrid->StoreHideRow(k, bNew) : pGrid->StoreHideCol(k, bNew);
        bChanged = TRUE;
      }
      if (op.IsDisplayDue()) op.NeedMessages();
    }
  } catch (...) {
    delete[] anOld;
    delete pOldHidden;
    throw;
  }
  if (!bChanged) {
    delete[] anOld;
    delete pOldHidden;
    return FALSE;
  }
  CGXRange r;
  bRows ? r.SetRows(nFrom, nTo) : r.SetCols(nFrom, nTo);
  pGrid->DelayMergeCells(r);
  pGrid->DelayFloatCells(r);
  bRows ? pGrid->UpdateChangedRowHeights(nFrom, nTo, anOld, flags, TRUE)
        : pGrid->UpdateChangedColWidths(nFrom, nTo, anOld, flags, TRUE);
  delete[] anOld;
  if (pGrid->IsUndoRecording(ctCmd) && pGrid->GetCommandFactory() != NULL) {
    CGXAbstractCommandFactory* f = pGrid->GetCommandFactory();
    CGXCommand* pCmd = bRows ? f->CreateHideRowsCmd(nFrom, nTo, pOldHidden) : f->CreateHideColsCmd(nFrom, nTo, pOldHidden);
    // The command now owns the old states. Clearing the pointer turns the delete at the end into a
    // no-op, while without undo recording that delete frees them.
    pOldHidden = NULL;
    pGrid->AddCommand(pCmd, ctCmd);
    if (ctCmd == gxUndo || ctCmd == gxRedo)
      bRows ? pGrid->PositionCurrentCellForUndo(nFrom, pGrid->GetLeftCol(), FALSE)
            : pGrid->PositionCurrentCellForUndo(pGrid->GetTopRow(), nFrom, FALSE);
  }
  delete pOldHidden;
  return TRUE;
}

namespace {
// Each call makes a new object, and releasing it is left to the caller.
CGXGridFeature* GXHide_Create() { return new CGXGridHideCellsImp; }
}  // namespace

void AFXAPI GXRegisterHideCells() { GXRegisterGridFeature(gxFeatureHideCells, GXHide_Create); }
