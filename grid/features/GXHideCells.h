// GXHideCells.h - hidden rows and columns.
//
// Design note
//   CGXGridHideCellsImp is the per-grid feature behind the core's HideRows/HideCols,
//   IsRowHidden/IsColHidden and StoreHideRow/StoreHideCol, and it keeps the hidden flags in
//   step when the core inserts, removes or moves rows and columns. The flags are two bit
//   sets in the parameter object (m_abHideRows, m_abHideCols; bit n is byte n / 8, bit
//   n mod 8, least significant first), stored with the parameter's layout.
//   Invariants:
//   1. A bit beyond a set's end reads as clear; asking never grows a set, storing a bit
//      beyond the end grows it with zero bytes.
//   2. Removing rows (columns) moves the following bits down and shortens the set to the
//      last byte written; inserting moves them up and the inserted bits are clear; a move
//      keeps every bit with its row (the destination is the block's first index after it).
//   3. While printing, row 0 is hidden when the properties do not print column headers and
//      column 0 when they do not print row headers; on the screen the bits alone decide.
//   4. Hiding or showing rows that are already in the requested state changes nothing,
//      records no undo command and answers FALSE.
//   5. The bit-set operations cost time in proportion to the set's bytes, never to the
//      square of the row count.
#pragma once

#include "GXFeatures.h"

class CGXGridHideCellsImp : public CGXAbstractGridHideCellsImp {
public:
  BOOL HideRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags,
                int ctCmd) override;
  BOOL HideCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags,
                int ctCmd) override;
  BOOL IsRowHidden(CGXGridCore* pGrid, DWORD nRow) override;
  BOOL IsColHidden(CGXGridCore* pGrid, DWORD nCol) override;
  BOOL StoreHideRow(CGXGridCore* pGrid, DWORD nRow, BOOL bHide) override;
  BOOL StoreHideCol(CGXGridCore* pGrid, DWORD nCol, BOOL bHide) override;
  void StoreInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount) override;
  void StoreInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount) override;
  void StoreRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) override;
  void StoreRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) override;
  void StoreMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) override;
  void StoreMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) override;

private:
  BOOL Hide(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags,
            int ctCmd);
};

// The bit-set operations on a hidden-flags array (also used by tests and benchmarks).
BOOL AFXAPI GXGetHiddenBit(const CByteArray& a, DWORD n);
void AFXAPI GXStoreHiddenBit(CByteArray& a, DWORD n, BOOL bSet);
void AFXAPI GXRemoveHiddenBits(CByteArray& a, DWORD nFirst, DWORD nLast);
void AFXAPI GXInsertHiddenBits(CByteArray& a, DWORD n, DWORD nCount);
void AFXAPI GXMoveHiddenBits(CByteArray& a, DWORD nFirst, DWORD nLast, DWORD nDest);

// Registers the feature's creator for the hide-cells slot.
void AFXAPI GXRegisterHideCells();
