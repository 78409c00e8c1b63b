// GXMoveRowsCols.h - moving blocks of rows or columns.
//
// Design note
//   CGXGridMoveRowsColsImp moves rows first..last so that the block's first row ends at the
//   destination (the block's first index after the move). It stores the move in everything
//   that counts rows or columns (cells, hidden flags, sizes, the selection, covered blocks and
//   the span pools), records the reverse move for undo and updates the display.
//   Invariants:
//   1. A move onto itself changes nothing and answers FALSE.
//   2. The current cell stays on its data row (column).
//   3. Undo moves the block back and restores the covered blocks the move shifted.
#pragma once

#include "GXFeatures.h"

class CGXGridMoveRowsColsImp : public CGXAbstractGridMoveRowsColsImp {
public:
  BOOL MoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) override;
  BOOL MoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) override;
  BOOL StoreMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) override;
  BOOL StoreMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) override;
  void UpdateMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) override;
  void UpdateMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) override;

protected:
  BOOL Move(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd);
  BOOL StoreMove(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed);
  void UpdateMove(CGXGridCore* pGrid, BOOL bRows, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint);
};

// Where index n goes when first..last moves to dest (the block's first index after the move).
DWORD AFXAPI GXMovedIndex(DWORD n, DWORD nFirst, DWORD nLast, DWORD nDest);

// Registers the feature's creator for the move slot.
void AFXAPI GXRegisterMoveRowsCols();
