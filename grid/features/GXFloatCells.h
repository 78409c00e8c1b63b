// GXFloatCells.h - floating cells: a text wider than its column flows into the empty cells
// to its right.
//
// Design note
//   CGXGridFloatCellsImp is the per-grid feature behind the core's float entry points. The
//   parameter object's float mode says how spans are found: 0 off, 1 delayed (each area is
//   computed once and remembered; what is still due is kept in the float delayed-range
//   pool), 2 while drawing (every visible cell on each recalculation). Spans live in the
//   float span pool (the print-time pools while the grid prints).
//   Invariants:
//   1. A text flows on only while the column it reaches is narrower than what remains of
//      the text's width: a text exactly as wide as its column stays in it.
//   2. Only cells whose float attribute is on float, only floodable (empty, flood attribute
//      on) cells are flooded; covered and merged cells do neither, and the first cell after
//      the frozen columns is never flooded (frozen text never runs into the scrolled area).
//   3. A span of one cell is no span: setting it clears the cell's span.
//   4. Evaluating composes each cell's style once per row pass (row-style cache) and keeps
//      the parameter's update lock set meanwhile, so spans are redrawn once by the caller.
#pragma once

#include "GXFeatures.h"
#include "GXSpannedCells.h"

class CGXSpanCellPool;
class CGXDelayedRangePool;

class CGXGridFloatCellsImp : public CGXAbstractGridFloatCellsImp, public CGXSpanEvaluator {
public:
  virtual void SetFloatCellsMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw);
  void DelayFloatCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMaxCol) override;
  BOOL EvalSpans(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                 BOOL bUseLookup) override {
    return EvalFloatCells(pGrid, range, bKeepLock, pChanged, bUseLookup);
  }
  virtual BOOL EvalFloatCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged,
                              BOOL bUseLookup);
  CGXRange* GetFloatCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) override;
  BOOL CanFloatCellDefault(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol, const CGXStyle& style,
                           BOOL bFloat) override;
  virtual BOOL CanFloatCell(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol, const CGXStyle& style,
                            BOOL bFloat);
  virtual BOOL SetFloatedCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                    UINT flags);
  virtual BOOL UpdateFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                  UINT flags, BOOL bCreateHint);
  void WidenRangeByFloatCells(CGXGridCore* pGrid, CGXRange& range) override;
  virtual BOOL EvalFloatCellRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged, BOOL bUseLookup);
  virtual BOOL CalcFloatCellSpan(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange* pChanged, BOOL bUseLookup);
  virtual BOOL StoreFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bSet);

private:
  CGXSpanCellPool* SpanPool(CGXGridCore* pGrid);
  CGXDelayedRangePool* DelayedPool(CGXGridCore* pGrid);
  // The composed style of a cell of the row being evaluated.
  const CGXStyle& RowStyle(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, BOOL bUseLookup);
  void ReleaseRow(CGXGridCore* pGrid);
  BOOL EvalCells(CGXGridCore* pGrid, const CGXRange& range, BOOL bKeepLock, CGXRange* pChanged, BOOL bUseLookup,
                 BOOL bDelayed);
};

void AFXAPI GXRegisterFloatCells();
