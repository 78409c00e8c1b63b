// GXCoveredCellPool.h - the index of covered blocks by cell, and the application service that
// makes and rebuilds it.
//
// Design note
//   The covered blocks of a grid are the ranges of its parameter object's covered-cells list.
//   To find the block that holds a cell without walking that list, the parameter object keeps
//   a covered-cell pool: per row an array of entries per column, each holding the list
//   position of the block that covers the cell, or null. The pool is never stored; the
//   service (module slot 38) rebuilds it from the list whenever the list changed shape: after
//   rows or columns were inserted, removed or moved, after loading and after copying.
//   Invariants:
//   1. After RebuildPool every cell of every valid cell block of the list whose rows were
//      entered maps to that block's position; every other cell maps to null.
//   2. A block of one cell is never entered; a block whose first cell in any row already
//      belongs to another block, or that would pass the size limit, is refused with FALSE
//      before anything is written.
//   3. The pool holds at most GX_MAX_COVERED_POOL_ENTRIES slots (row slots and cell slots
//      together); a block that would pass it is refused with FALSE, as a failed allocation
//      is, so a damaged layout naming a block of billions of cells cannot exhaust memory.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CGXRangeList;

// An array of owned pointer arrays: one per row, indexed by column.
class CGXPtrArrayPtrArray : public CPtrArray {
public:
  CGXPtrArrayPtrArray() {}
  CGXPtrArrayPtrArray(const CGXPtrArrayPtrArray&) = delete;
  CGXPtrArrayPtrArray& operator=(const CGXPtrArrayPtrArray&) = delete;
  ~CGXPtrArrayPtrArray() override { DeleteAll(); }
  CPtrArray* GetRowAt(INT_PTR i) const { return i < GetSize() ? static_cast<CPtrArray*>(GetAt(i)) : NULL; }
  void DeleteAll();
};

// Slots a covered-cell pool may hold (8 bytes each): far above any real grid's covered
// blocks, far below what would exhaust the process.
const INT_PTR GX_MAX_COVERED_POOL_ENTRIES = 0x1000000;

class CGXCoveredCellPool : public CObject {
  DECLARE_DYNCREATE(CGXCoveredCellPool)
public:
  CGXCoveredCellPool() : m_nEntries(0) {}
  void Serialize(CArchive&) override {}

  // The list position of the block that covers the cell, or null.
  virtual POSITION LookupCoveredCell(DWORD nRow, DWORD nCol) const;
  // With a position: enters the block (FALSE for one cell, for a row whose first cell is
  // another block's, or past the size limit; then nothing is written). Without: clears, in each row, the entry at
  // nLeft and the following ones that hold the same position. TRUE when anything changed.
  virtual BOOL SetCoveredCellRange(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, POSITION pos);

  void RemoveAll();
  INT_PTR GetEntryCount() const { return m_nEntries; }

private:
  // Every row's first cell free (or pos's) and the growth within the size limit.
  BOOL CanEnter(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, POSITION pos) const;
  // Grows an array to nSize slots within the size limit; FALSE when the limit is reached.
  BOOL Grow(CPtrArray& a, INT_PTR nSize);

  CGXPtrArrayPtrArray m_apRows;
  INT_PTR m_nEntries;  // slots held by the row array and all column arrays
};

// Slot 38: makes the covered-cell pools of parameter objects and rebuilds them from their
// covered-cells lists.
class CGXAbstractCoveredCellPoolImp {
public:
  virtual ~CGXAbstractCoveredCellPoolImp() {}
  virtual CGXCoveredCellPool* CreatePool() = 0;
  // Empties the pool and enters every valid cell block of the list; FALSE when a block could
  // not be entered (the others are entered all the same).
  virtual BOOL RebuildPool(CGXCoveredCellPool* pPool, const CGXRangeList& list) = 0;
};

class CGXCoveredCellPoolImp : public CGXAbstractCoveredCellPoolImp {
public:
  CGXCoveredCellPool* CreatePool() override;
  BOOL RebuildPool(CGXCoveredCellPool* pPool, const CGXRangeList& list) override;
};

// Installs the covered-cell pool service in the module data when the slot is empty.
void AFXAPI GXEnableCoveredCellPool();
