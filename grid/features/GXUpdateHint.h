// GXUpdateHint.h - keeping several views of one grid document in step.
//
// Design note
//   After a grid operation has changed the data and redrawn its own window, the core asks
//   CGXGridUpdateHintImp to pack the operation's arguments into a CGXGridHint and send it
//   through the document to every other view (CGXGridCore::UpdateAllViews). A receiving view
//   hands the hint to its core (CGXGridCore::OnGridUpdate), and the feature's OnHint runs the
//   matching display update of that core. The same channel keeps the top rows and left
//   columns of splitter panes together.
//   Invariants:
//   1. A receiver never creates hints again: each update it runs is told not to.
//   2. A hint reaches only grids whose hint id it carries; grid id -1 reaches every grid.
//   3. Nothing is sent and received hints are ignored while the core's hints-enabled flag is
//      clear (CGXGridCore::EnableUpdateHints sets it when the feature is there).
//   4. Delivery is synchronous: every receiver has run before the sender returns; hint 24
//      (store the current cell) answers the AND of the receivers' results.
//   5. Top-row hints go only to the pane in the same pane row of a splitter with two pane
//      columns or more, left-column hints to the pane in the same pane column of one with two
//      pane rows or more; a pane whose row or column is already there changes nothing, so
//      the answer a pane sends back ends the exchange.
#pragma once

#include "GXFeatures.h"
#include "GXGridHint.h"

class CGXGridUpdateHintImp : public CGXAbstractGridUpdateHintImp {
public:
  void OnHint(CGXGridCore* pGrid, CObject* pHint) override;

  void HintUpdateReadOnly(CGXGridCore* pGrid, BOOL bOldReadOnly) override;
  void HintSetCurrentCell(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, UINT flags) override;
  BOOL HintTransferCurrentCell(CGXGridCore* pGrid, BOOL bSaveAndValidate, UINT flags) override;
  void HintUpdateChangedRowCount(CGXGridCore* pGrid, DWORD nOldRows, UINT flags) override;
  void HintUpdateChangedColCount(CGXGridCore* pGrid, DWORD nOldCols, UINT flags) override;
  void HintUpdateFrozenCols(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) override;
  void HintUpdateFrozenRows(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) override;
  void HintSetTopRow(CGXGridCore* pGrid, DWORD nRow, UINT flags) override;
  void HintSetLeftCol(CGXGridCore* pGrid, DWORD nCol, UINT flags) override;
  void HintUpdateInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount, UINT flags) override;
  void HintUpdateInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount, UINT flags) override;
  void HintRedrawRowCol(CGXGridCore* pGrid, const CGXRange& range, UINT flags) override;
  void HintRedraw(CGXGridCore* pGrid, UINT flags) override;
  void HintRecalc(CGXGridCore* pGrid, BOOL bForce) override;
  void HintScroll(CGXGridCore* pGrid, int nDirection) override;
  void HintUpdateSelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect) override;
  void HintUpdateSelectionFrame(CGXGridCore* pGrid, UINT flags) override;
  void HintUpdateChangedSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                  DWORD nRight) override;
  void HintUpdateWholeSelection(CGXGridCore* pGrid) override;
  void HintUpdateChangedRowHeights(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) override;
  void HintUpdateChangedColWidths(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) override;
  void HintStoreZoom(CGXGridCore* pGrid, int nZoom) override;
  void HintUpdateZoom(CGXGridCore* pGrid, int nOldZoom, UINT flags) override;
  void HintUpdateStyleRange(CGXGridCore* pGrid, const CGXRange& range, const CGXStyle* pStyle, int mt, int nType,
                            UINT flags) override;
  void HintUpdateStylesMap(CGXGridCore* pGrid, UINT flags) override;
  void HintUpdateProperties(CGXGridCore* pGrid, UINT flags) override;
  void HintUpdateBaseStyle(CGXGridCore* pGrid, WORD nBaseStyle, UINT flags) override;
  void HintUpdateCoveredCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                              UINT flags) override;
  void HintUpdateFloatedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                              UINT flags) override;
  void HintUpdateMergedCells(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                             UINT flags) override;
  void HintUpdateMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, UINT flags) override;
  void HintUpdateMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, UINT flags) override;
  void HintUpdateRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldHeights, UINT flags) override;
  void HintUpdateRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldWidths, UINT flags) override;
  void HintUpdateMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags) override;
  void HintUpdateMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags) override;
  void HintUpdateSheetName(CGXGridCore* pGrid, UINT flags) override;

protected:
  // Delivers the hint to the other views of the grid's document.
  virtual void Send(CGXGridCore* pGrid, CGXGridHint& hint);
  // The splitter pane top-row (bRows) or left-column hint to the neighbouring pane.
  void SendPaneHint(CGXGridCore* pGrid, BOOL bRows, DWORD n, UINT flags);
  void Receive(CGXGridCore* pGrid, CGXGridHint& hint);
  void ReceivePaneHint(CGXGridCore* pGrid, CGXGridHint& hint);
  void ReceiveSpanHint(CGXGridCore* pGrid, CGXGridHint& hint);
};

// Registers the feature's creator for the update-hint slot.
void AFXAPI GXRegisterUpdateHints();
