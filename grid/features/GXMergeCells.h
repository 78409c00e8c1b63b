// GXMergeCells.h - merged cells: neighbouring cells with equal values (or styles) shown as
// one cell, horizontally, vertically or both.
//
// Design note
//   CGXGridMergeCellsImp is the per-grid feature behind the core's merge entry points. The
//   parameter's merge mode word: bits 0-1 0 off, 1 delayed, 2 while drawing; bit 2 (4) no
//   vertical merging; bit 3 (8) no horizontal merging; bit 4 (0x10) hidden rows and
//   columns are merged across. A style's merge attribute holds three bits: 1 horizontal,
//   2 vertical, 4 compare by value. Spans live in the horizontal and vertical merge pools.
//   Invariants:
//   1. Two cells merge only when both may (attribute bit for the direction, mode allows it,
//      not covered, the control agrees: a cell with a value) and compare equal: by value
//      when both styles ask for it, else as styles that are subsets of each other.
//   2. Merging is evaluated pair by pair; a changed pair walks on while its neighbours keep
//      joining, so a run of equal cells becomes one span whichever cell changed.
//   3. A changed merged span marks its old and new extent for floating cells again.
#pragma once

#include "GXFeatures.h"
#include "GXSpannedCells.h"

class CGXSpanCellPool;

class CGXGridMergeCellsImp : public CGXAbstractGridMergeCellsImp, public CGXSpanEvaluator {
public:
  virtual void SetMergeCellsMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw);
  void DelayMergeCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMaxRow, DWORD nMaxCol) override;
  BOOL EvalSpans(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                 BOOL bUseLookup) override {
    return EvalMergeCells(pGrid, range, bKeepLock, pChanged, bUseLookup);
  }
  virtual BOOL EvalMergeCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                              BOOL bUseLookup);
  CGXRange* GetMergeCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range, int nDirection) override;
  virtual BOOL CanMergeCell(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol, const CGXStyle& style,
                            int nDirection);
  virtual BOOL CanMergeCellsCompare(CGXGridCore* pGrid, const CGXStyle& s1, const CGXStyle& s2);
  virtual BOOL SetMergedCellsRange(CGXGridCore* pGrid, int nDirection, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                   DWORD nRight, UINT flags);
  virtual BOOL UpdateMergedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags,
                                 BOOL bCreateHint);
  void WidenRangeByMergedCells(CGXGridCore* pGrid, CGXRange& range) override;
  BOOL EvalMergeCellRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged, BOOL bUseLookup);
  BOOL MergeCellPairHorz(CGXGridCore* pGrid, DWORD nRow, DWORD c1, DWORD c2, CGXRange* pChanged, BOOL bUseLookup);
  BOOL MergeCellPairVert(CGXGridCore* pGrid, DWORD nCol, DWORD r1, DWORD r2, CGXRange* pChanged, BOOL bUseLookup);
  BOOL StoreMergedCells(CGXGridCore* pGrid, int nDirection, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                        BOOL bSet);

private:
  BOOL MergePair(CGXGridCore* pGrid, BOOL bHorz, DWORD nLine, DWORD a1, DWORD a2, CGXRange* pChanged,
                 BOOL bUseLookup);
  CGXSpanCellPool* Pool(CGXGridCore* pGrid, int nDirection);
  CGXRange m_lastChanged;  // the last span set by SetMergedCellsRange during one evaluation
};

void AFXAPI GXRegisterMergeCells();
