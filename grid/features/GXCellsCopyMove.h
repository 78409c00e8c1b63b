// GXCellsCopyMove.h - copying and moving blocks of stored cells, putting rows or columns
// into a sorted order, and the grid's direct copy and move of cell blocks with undo.
//
// Design note
//   Two application features work on a data object alone: CGXDataCopyMoveCellsImp (slot
//   50) copies and moves blocks of cell styles, CGXGridSortMoveDataImp (slot 47) rearranges
//   rows or columns by an order array. CGXGridDirectCopyMoveCellsImp is the per-grid
//   feature on top: it brackets the data operations with a transaction, a long operation,
//   undo records and the redraw. The clipboard's internal paste uses it so that Copy/Paste
//   or Cut/Paste inside one grid moves stored cells instead of going through the clipboard.
//   Invariants:
//   1. A copy reads every source cell before it overwrites it: an overlapping destination
//      gets the old source block, and a copy onto its own position changes nothing.
//   2. A move leaves the source cells empty; the styles it overwrote go into the undo info
//      (CGXDataUndoMoveCellsInfo) when asked, else they are deleted. Moving back with that
//      info puts them back, so move and undo restore every cell.
//   3. A sorted order must be a permutation of 0 .. n-1; anything else is refused (FALSE)
//      and the data is left as it was.
//   4. A read-only grid refuses copy and move without a message; an undoable copy too large
//      for the undo buffer asks first, and Cancel leaves the grid unchanged.
#pragma once

#include <vector>

#include "GXAppData.h"
#include "GXFeatures.h"

class CGXData;

// What a move overwrote: (row, column, style) entries, owned.
class CGXDataUndoMoveCellsInfo : public CObject {
  DECLARE_DYNAMIC(CGXDataUndoMoveCellsInfo)
public:
  struct Entry {
    DWORD nRow, nCol;
    CGXStyle* pStyle;
  };
  CGXDataUndoMoveCellsInfo() {}
  ~CGXDataUndoMoveCellsInfo() override;
  CGXDataUndoMoveCellsInfo(const CGXDataUndoMoveCellsInfo&) = delete;
  CGXDataUndoMoveCellsInfo& operator=(const CGXDataUndoMoveCellsInfo&) = delete;
  std::vector<Entry> m_entries;
};

class CGXDataCopyMoveCellsImp : public CGXAbstractDataCopyMoveCellsImp {
public:
  BOOL StoreCopyCells(CGXData* pData, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, DWORD nDestRow,
                      DWORD nDestCol) override;
  BOOL StoreMoveCells(CGXData* pData, const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                      BOOL bCreateUndoInfo) override;
};

class CGXGridSortMoveDataImp : public CGXAbstractSortMoveDataImp {
public:
  BOOL StoreMoveDataRows(CGXData* pData, const CGXRange& range, const CDWordArray& order) override;
  BOOL StoreMoveDataCols(CGXData* pData, const CGXRange& range, const CDWordArray& order) override;
};

class CGXGridDirectCopyMoveCellsImp : public CGXAbstractGridDirectCopyMoveCellsImp {
public:
  BOOL CopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol, UINT flags) override;
  BOOL StoreCopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol) override;
  BOOL MoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject* pUndoInfo,
                 UINT flags, int ctCmd) override;
  BOOL StoreMoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                      BOOL bCreateUndoInfo, int ctCmd) override;

private:
  BOOL SaveUndoStyles(CGXGridCore* pGrid, const CGXRange& dest, CObArray*& pSaved);
};

// Registers the two application features and the grid feature with the control factory.
void AFXAPI GXRegisterCellsCopyMove();
