// GXFeatures.h - the per-grid feature objects a grid core reaches through its slots.
//
// Design note
//   Much of what a grid can do lives in feature objects that the control factory plugs into
//   a new grid core: hiding, resizing by mouse, covered, floating and merged cells, update
//   hints between views, clipboard, clearing, sorting and so on. Each interface here is the
//   part of a feature that the core forwards to; the features themselves are made by the
//   creators registered with GXRegisterGridFeature (see GXAppData.h). Every operation takes
//   the grid as its first argument.
//   Invariants:
//   1. A core operation that forwards to a feature tests the slot first; an empty slot makes
//      it answer 0, FALSE or null, or do nothing (CGXGridCore documents the exceptions).
//   2. A grid owns the feature objects in its slots and deletes them with itself.
//   3. A feature object keeps no pointer to a grid between calls, so one class serves any
//      number of grids.
//   4. The slot is the only owner of a feature object: the core's destructor deletes each
//      object once, in slot order, and nothing else (no owned-objects list) may delete it.
//   5. The slots are filled by the core's enabling operations (CGXGridCore::EnableXxx), which
//      the control factory calls in its fixed order; enabling a filled slot allocates
//      nothing and still makes its chained calls. A slot whose feature class is not built
//      (not registered) stays null: the feature is off.
//   6. The core's mouse handlers ask the features in a fixed order: a press asks the fill
//      feature on the fill handle (fill mode word not 0), on a cell or header the drag-select
//      feature, then range selection, then the button-hit step; the corner cell only range
//      selection; borders the resize feature. Moves and releases ask drag-select first, then
//      (with a tracked press) fill and range selection, else resizing.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GXRange.h"

class CGXGridCore;
class CGXStyle;
class CGXControl;
class CDC;
class CPrintInfo;
class CGXRangeList;
class CFile;
class CArchive;
class CFindReplaceDialog;
class CGXProperties;
class CGXGridParam;
class CDocument;
class CGXSortInfoArray;
struct CGXSortLine;

// Command types of undoable operations: a change, a rollback, executing an undo or a redo.
enum GXCmdType { gxDo = 0, gxRollback = 1, gxUndo = 2, gxRedo = 3 };

// The per-grid feature slots, in the order of the core's slot table.
enum GXGridFeatureSlot {
  gxFeaturePrint = 0, gxFeatureSort, gxFeatureOldDrawing, gxFeatureCoveredCells,
  gxFeatureDrawSpannedCells, gxFeatureFloatCells, gxFeatureMergeCells, gxFeatureUndo,
  gxFeatureCalcSize, gxFeatureUpdateHint, gxFeatureResizeToFit, gxFeatureHideCells,
  gxFeatureFindReplace, gxFeatureUserSelectRange, gxFeatureExcelLikeFrame, gxFeatureDragFill,
  gxFeatureDragSelect, gxFeatureMoveRowsCols, gxFeatureUserResize, gxFeatureOptimizedUpdate,
  gxFeatureMarkEditHeader, gxFeatureFreezeMenu, gxFeatureDirectCopyMove, gxFeatureTextExchange,
  gxFeatureStyleExchange, gxFeatureCutPaste, gxFeatureClearCells, gxGridFeatureCount
};

// Base of every per-grid feature object: the grid deletes it through this.
class CGXGridFeature {
public:
  virtual ~CGXGridFeature() {}
};

class CGXAbstractGridPrintImp : public CGXGridFeature {
public:
  virtual void OnGridBeginPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnGridPrint(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnGridEndPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) = 0;
  // The page header and footer of the properties for the current page.
  virtual void PrintHeaderAndFooter(CGXProperties*, CDC*, CPrintInfo*, CDocument*, CGXGridParam*) {}
};

// Sorting rows by key columns (columns by key rows) and reordering the stored data.
class CGXAbstractGridSortImp : public CGXGridFeature {
public:
  virtual void SortLines(CGXGridCore* pGrid, const CGXSortInfoArray& keys, CGXSortLine** ppLines, INT_PTR nLines) = 0;
  virtual BOOL SortRows(CGXGridCore* pGrid, CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) = 0;
  virtual BOOL MoveDataRows(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) = 0;
  virtual BOOL StoreMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) = 0;
  virtual void UpdateMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, UINT flags, BOOL bCreateHint) = 0;
  virtual void GetSortKeysRow(CGXGridCore* pGrid, DWORD nRow, const CGXSortInfoArray& keys, CGXSortLine& line) = 0;
  virtual BOOL SortCols(CGXGridCore* pGrid, CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) = 0;
  virtual BOOL MoveDataCols(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) = 0;
  virtual BOOL StoreMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) = 0;
  virtual void UpdateMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, UINT flags, BOOL bCreateHint) = 0;
  virtual void GetSortKeysCol(CGXGridCore* pGrid, DWORD nCol, const CGXSortInfoArray& keys, CGXSortLine& line) = 0;
  // Sorts the table by a clicked header; TRUE when it sorted.
  virtual BOOL SortByHeaderClick(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) = 0;
};

class CGXAbstractGridCoveredCellsImp : public CGXGridFeature {
public:
  virtual BOOL SetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags, int ctCmd) = 0;
  virtual CGXRange* GetCoveredCellsRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) = 0;
  virtual BOOL SetCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bSet) = 0;
  virtual void UpdateCoveredCellsRange(CGXGridCore* pGrid, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags, BOOL bCreateHint) = 0;
  virtual void WidenRangeByCoveredCells(CGXGridCore* pGrid, CGXRange& range) = 0;
  virtual BOOL RemoveRowsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) = 0;
  virtual BOOL RemoveColsAdjust(CGXGridCore* pGrid, DWORD nFirst, DWORD nLast, UINT& flags, int ctCmd) = 0;
};

class CGXAbstractGridFloatCellsImp : public CGXGridFeature {
public:
  virtual void DelayFloatCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMax) = 0;
  virtual CGXRange* GetFloatCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range) = 0;
  virtual void WidenRangeByFloatCells(CGXGridCore* pGrid, CGXRange& range) = 0;
  // The text cells' own float query (may the cell float, or be flooded when bFloat is FALSE).
  virtual BOOL CanFloatCellDefault(CGXGridCore*, CGXControl*, DWORD, DWORD, const CGXStyle&, BOOL) { return FALSE; }
};

class CGXAbstractGridMergeCellsImp : public CGXGridFeature {
public:
  virtual void DelayMergeCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nMaxRow, DWORD nMaxCol) = 0;
  virtual CGXRange* GetMergeCellsRange(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXRange& range, int nDirection) = 0;
  virtual void WidenRangeByMergedCells(CGXGridCore* pGrid, CGXRange& range) = 0;
};

// Tells the other views of a grid's document what changed. Each sender answers what
// CGXGridCore::UpdateAllViews answers.
class CGXAbstractGridUpdateHintImp : public CGXGridFeature {
public:
  virtual void HintUpdateReadOnly(CGXGridCore* pGrid, BOOL bOldReadOnly) = 0;
  virtual void HintUpdateChangedRowCount(CGXGridCore* pGrid, DWORD nOldRows, UINT flags) = 0;
  virtual void HintUpdateChangedColCount(CGXGridCore* pGrid, DWORD nOldCols, UINT flags) = 0;
  virtual void HintUpdateInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount, UINT flags) = 0;
  virtual void HintUpdateInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount, UINT flags) = 0;
  virtual void HintUpdateRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldHeights, UINT flags) = 0;
  virtual void HintUpdateRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, int* anOldWidths, UINT flags) = 0;
  virtual void HintUpdateChangedRowHeights(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) = 0;
  virtual void HintUpdateChangedColWidths(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, UINT flags) = 0;
  virtual void HintUpdateFrozenRows(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) = 0;
  virtual void HintUpdateFrozenCols(CGXGridCore* pGrid, DWORD nOldFrozen, DWORD nOldHeader, UINT flags) = 0;
  virtual void HintSetTopRow(CGXGridCore* pGrid, DWORD nRow, UINT flags) = 0;
  virtual void HintSetLeftCol(CGXGridCore* pGrid, DWORD nCol, UINT flags) = 0;
  virtual void HintStoreZoom(CGXGridCore* pGrid, int nZoom) = 0;
  virtual void HintUpdateZoom(CGXGridCore* pGrid, int nOldZoom, UINT flags) = 0;
  virtual void HintUpdateStyleRange(CGXGridCore* pGrid, const CGXRange& range, const CGXStyle* pStyle, int mt, int nType, UINT flags) = 0;
  virtual void HintUpdateStylesMap(CGXGridCore* pGrid, UINT flags) = 0;
  virtual void HintUpdateProperties(CGXGridCore* pGrid, UINT flags) = 0;
  virtual void HintUpdateBaseStyle(CGXGridCore* pGrid, WORD nBaseStyle, UINT flags) = 0;
  // The receiving side: a hint another view of the document sent (CGXGridCore::OnGridUpdate).
  virtual void OnHint(CGXGridCore*, CObject*) {}
  // Senders the core and the other features call after their own display update.
  virtual void HintRedraw(CGXGridCore*, UINT) {}
  virtual void HintRedrawRowCol(CGXGridCore*, const CGXRange&, UINT) {}
  virtual void HintSetCurrentCell(CGXGridCore*, DWORD, DWORD, UINT) {}
  // The AND of the other views' results (TRUE without other views).
  virtual BOOL HintTransferCurrentCell(CGXGridCore*, BOOL, UINT) { return TRUE; }
  virtual void HintRecalc(CGXGridCore*, BOOL) {}
  // The grid's sheet name changed (its tab was renamed).
  virtual void HintUpdateSheetName(CGXGridCore*, UINT) {}
  // After the core scrolled (direction as CGXGridCore::DoScroll): keeps splitter panes in step.
  virtual void HintScroll(CGXGridCore*, int) {}
  virtual void HintUpdateSelectRange(CGXGridCore*, const CGXRange&, BOOL) {}
  virtual void HintUpdateChangedSelection(CGXGridCore*, POSITION, DWORD, DWORD, DWORD, DWORD) {}
  virtual void HintUpdateWholeSelection(CGXGridCore*) {}
  virtual void HintUpdateSelectionFrame(CGXGridCore*, UINT) {}
  virtual void HintUpdateCoveredCells(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT) {}
  virtual void HintUpdateFloatedCells(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT) {}
  virtual void HintUpdateMergedCells(CGXGridCore*, DWORD, DWORD, DWORD, DWORD, UINT) {}
  virtual void HintUpdateMoveDataRows(CGXGridCore*, const CGXRange&, UINT) {}
  virtual void HintUpdateMoveDataCols(CGXGridCore*, const CGXRange&, UINT) {}
  virtual void HintUpdateMoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT) {}
  virtual void HintUpdateMoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT) {}
};

class CGXAbstractGridResizeToFitImp : public CGXGridFeature {
public:
  virtual BOOL ResizeRowHeightsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) = 0;
  virtual BOOL ResizeColWidthsToFit(CGXGridCore* pGrid, CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) = 0;
};

class CGXAbstractGridHideCellsImp : public CGXGridFeature {
public:
  virtual BOOL HideRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags, int ctCmd) = 0;
  virtual BOOL HideCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags, int ctCmd) = 0;
  virtual BOOL IsRowHidden(CGXGridCore* pGrid, DWORD nRow) = 0;
  virtual BOOL IsColHidden(CGXGridCore* pGrid, DWORD nCol) = 0;
  virtual BOOL StoreHideRow(CGXGridCore* pGrid, DWORD nRow, BOOL bHide) = 0;
  virtual BOOL StoreHideCol(CGXGridCore* pGrid, DWORD nCol, BOOL bHide) = 0;
  // Keep the hidden flags in step with inserted, removed and moved rows and columns.
  virtual void StoreInsertRows(CGXGridCore* pGrid, DWORD nRow, DWORD nCount) = 0;
  virtual void StoreInsertCols(CGXGridCore* pGrid, DWORD nCol, DWORD nCount) = 0;
  virtual void StoreRemoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) = 0;
  virtual void StoreRemoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo) = 0;
  virtual void StoreMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) = 0;
  virtual void StoreMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest) = 0;
};

// Range selection by mouse and keyboard. The selection itself is the parameter object's
// range list; the core keeps the edited position, the anchor and the last mouse cell.
class CGXAbstractGridUserSelectRangeImp : public CGXGridFeature {
public:
  virtual BOOL MoveCurrentCellEx(CGXGridCore* pGrid, int direction, UINT nCell) = 0;
  // A press on a cell or header (the drag-select feature declined it); the cell may change.
  virtual BOOL OnLButtonDown(CGXGridCore* pGrid, CPoint point, UINT nFlags, int nHit, DWORD& nRow, DWORD& nCol) = 0;
  virtual BOOL OnMouseMove(CGXGridCore* pGrid, CPoint point, UINT nFlags, DWORD& nRow, DWORD& nCol) = 0;
  virtual BOOL OnLButtonUp(CGXGridCore* pGrid, CPoint point, UINT nFlags) = 0;
  virtual void SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate) = 0;
  virtual BOOL StoreSelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect) = 0;
  virtual void UpdateSelectRange(CGXGridCore* pGrid, const CGXRange& range, const CGXRangeList* pOldList,
                                 BOOL bCreateHint) = 0;
  // Sets the range at pos to the bounds (0 in a bound: whole rows, columns or the table);
  // a null pos clears the whole selection.
  virtual BOOL SetSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) = 0;
  virtual void UpdateChangedSelection(CGXGridCore* pGrid, POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom,
                                      DWORD nRight, BOOL bCreateHint) = 0;
  virtual void UpdateWholeSelection(CGXGridCore* pGrid, BOOL bCreateHint) = 0;
  virtual BOOL OnLButtonClickedRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) = 0;
};

class CGXAbstractGridExcelLikeFrameImp : public CGXGridFeature {
public:
  // Returns the previous lock state.
  virtual BOOL LockSelectionFrame(CGXGridCore* pGrid, BOOL bLock, BOOL bCreateHint) = 0;
  virtual void UpdateSelectionFrame(CGXGridCore* pGrid, CDC* pDC, BOOL bErase, const CGXRange* pRange) = 0;
  virtual void RedrawSelectionFrame(CGXGridCore* pGrid) = 0;
};

class CGXAbstractGridMoveRowsColsImp : public CGXGridFeature {
public:
  virtual BOOL MoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) = 0;
  virtual BOOL MoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) = 0;
  virtual BOOL StoreMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) = 0;
  virtual BOOL StoreMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) = 0;
  virtual void UpdateMoveRows(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) = 0;
  virtual void UpdateMoveCols(CGXGridCore* pGrid, DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) = 0;
};

class CGXAbstractGridUserResizeCellsImp : public CGXGridFeature {
public:
  virtual BOOL BeginResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind) = 0;
  virtual void MoveResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, int nDistance) = 0;
  virtual void EndResizeTracking(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, int nDistance) = 0;
  virtual void CancelResizeTracking(CGXGridCore* pGrid) = 0;
  // TRUE while a drag runs, with its kind (bit 0: rows) and the row and column it started at.
  virtual BOOL GetTrackingState(CGXGridCore* pGrid, int& nKind, DWORD& nRow, DWORD& nCol) = 0;
  // A double click on a size line (the core's double-click handler asks); TRUE when taken.
  virtual BOOL OnLButtonDblClk(CGXGridCore*, CPoint, UINT, int, DWORD, DWORD) { return FALSE; }
};

// Redraws only what moved after a structural change; without it the whole grid is redrawn.
class CGXAbstractGridOptimizedUpdateImp : public CGXGridFeature {
public:
  virtual void UpdateInsertRows(CGXGridCore* pGrid, DWORD& nRow, DWORD& nCount, UINT& flags) = 0;
  virtual void UpdateInsertCols(CGXGridCore* pGrid, DWORD& nCol, DWORD& nCount, UINT& flags) = 0;
  virtual void UpdateRemoveRows(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldHeights, UINT& flags) = 0;
  virtual void UpdateRemoveCols(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldWidths, UINT& flags) = 0;
  virtual void UpdateChangedRowHeights(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldHeights, UINT& flags) = 0;
  virtual void UpdateChangedColWidths(CGXGridCore* pGrid, DWORD& nFrom, DWORD& nTo, int* anOldWidths, UINT& flags) = 0;
};

class CGXAbstractGridFreezeMenuHelperImp : public CGXGridFeature {
public:
  virtual BOOL FreezeRows(CGXGridCore* pGrid) = 0;
  virtual BOOL CanFreezeRows(CGXGridCore* pGrid) = 0;
  virtual BOOL UnfreezeRows(CGXGridCore* pGrid) = 0;
  virtual BOOL CanUnfreezeRows(CGXGridCore* pGrid) = 0;
  virtual BOOL FreezeCols(CGXGridCore* pGrid) = 0;
  virtual BOOL CanFreezeCols(CGXGridCore* pGrid) = 0;
  virtual BOOL UnfreezeCols(CGXGridCore* pGrid) = 0;
  virtual BOOL CanUnfreezeCols(CGXGridCore* pGrid) = 0;
};

class CGXAbstractGridTextDataExchangeImp : public CGXGridFeature {
public:
  virtual BOOL GetCopyTextRange(CGXGridCore* pGrid, CString& strResult, const CGXRange& range) = 0;
  // Writes the cells of the list in the text form (tab and line separated) into the file.
  virtual BOOL CopyTextToFile(CGXGridCore* pGrid, const CGXRangeList& list, CFile& file) = 0;
  // Stores the cells of a text from the range's top-left cell on.
  virtual BOOL PasteTextFromBuffer(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength, const CGXRange& range) = 0;
  // The lines of a text and the most cells of a line (at least 1).
  virtual BOOL ParseTextCell(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength, DWORD& nRows, DWORD& nCols) = 0;
  virtual BOOL PasteTextRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, const CString& sText, UINT flags,
                               const CGXStyle* pOldStyle) = 0;
};

// The grid's own clipboard form: cells as archived style records.
class CGXAbstractGridStyleDataExchangeImp : public CGXGridFeature {
public:
  virtual BOOL CopyCellsToFile(CGXGridCore* pGrid, CArchive& ar, const CGXRangeList& list, BOOL bStoredOnly) = 0;
  // The style a cell is copied with: stored only, or composed.
  virtual BOOL PasteCellsFromFile(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXStyle& style, BOOL bStoredOnly) = 0;
  // Reads archived cells and stores them from the range's top-left cell on.
  virtual BOOL SerializeCellsRange(CGXGridCore* pGrid, CArchive& ar, const CGXRange& range, UINT flags) = 0;
};

class CGXAbstractGridFindReplaceImp : public CGXGridFeature {
public:
  virtual void ShowFindReplaceDialog(CGXGridCore* pGrid, BOOL bFindOnly) = 0;
  virtual BOOL FindNextText(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase) = 0;
  virtual BOOL ReplaceSelection(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase,
                                const CString& sReplace) = 0;
  virtual BOOL ReplaceAllText(CGXGridCore* pGrid, const CString& sFind, const CString& sReplace, BOOL bMatchCase) = 0;
  virtual void OnFindReplaceMessage(CGXGridCore* pGrid, CFindReplaceDialog* pDialog) = 0;
  // The cell controls' own search and replace-all (CGXControl::FindText, ReplaceAll); pState
  // is the thread's find and replace state (GX_FR_STATE).
  virtual BOOL FindTextInCell(CGXControl* pControl, const void* pState, DWORD nRow, DWORD nCol, BOOL bCurrentPos,
                              BOOL bSetCell) = 0;
  virtual BOOL ReplaceAllInCell(CGXControl* pControl, const void* pState, DWORD nRow, DWORD nCol) = 0;
};

// The fill handle: filling a target range from a source range.
class CGXAbstractGridExcelLikeFillImp : public CGXGridFeature {
public:
  virtual BOOL FillRange(CGXGridCore* pGrid, const CGXRange& source, const CGXRange& target) = 0;
  virtual void SelectFilledRange(CGXGridCore* pGrid, const CGXRange& range) = 0;
  // The fill drag as the core's mouse handlers hand it over (only while the fill mode word
  // is not 0); TRUE when the feature took the message.
  virtual BOOL OnLButtonDown(CGXGridCore*, CPoint, UINT, DWORD, DWORD) { return FALSE; }
  virtual BOOL OnMouseMove(CGXGridCore*, CPoint, UINT, DWORD, DWORD) { return FALSE; }
  virtual BOOL OnLButtonUp(CGXGridCore*, CPoint, UINT) { return FALSE; }
  // Takes the drag's outline off the screen (before the grid moves pixels under it).
  virtual void EraseOutline(CGXGridCore*) {}
};

// Dragging selected whole rows or columns to another place.
class CGXAbstractGridUserDragSelectRangeImp : public CGXGridFeature {
public:
  virtual BOOL StartDragSelection(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) = 0;
  virtual BOOL MoveDragSelection(CGXGridCore* pGrid, UINT nReserved1, UINT nReserved2, DWORD nRow, DWORD nCol) = 0;
  virtual BOOL DropDragSelection(CGXGridCore* pGrid, UINT nReserved1, UINT nReserved2, DWORD nRow, DWORD nCol) = 0;
  virtual void CancelDragSelection(CGXGridCore* pGrid) = 0;
  // The core's mouse handlers ask this feature first; TRUE when it took the message.
  virtual BOOL OnLButtonDown(CGXGridCore*, CPoint, UINT, int, DWORD&, DWORD&) { return FALSE; }
  virtual BOOL OnMouseMove(CGXGridCore*, CPoint, UINT) { return FALSE; }
  virtual BOOL OnLButtonUp(CGXGridCore*, CPoint, UINT) { return FALSE; }
};

// Marks the header cells that head the current cell.
class CGXAbstractGridMarkEditHeaderImp : public CGXGridFeature {
public:
  virtual void MarkEditHeader(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, int nKind, UINT flags) = 0;
  virtual BOOL IsHeaderMarked(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) = 0;
};

// The drawing routine's state of one pass (GXDrawState.h).
struct CGXDrawState;

// Drawing covered, merged and floating blocks as one cell each.
class CGXAbstractDrawSpannedCellsImp : public CGXGridFeature {
public:
  // Marks the cells of the span holding matrix cell (i, j); FALSE when the cell is in none.
  virtual BOOL PrepareCellDraw(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) = 0;
  // Draws the span once from the first of its matrix cells; TRUE when the cell was handled.
  virtual BOOL DrawCell(CGXGridCore* pGrid, CGXDrawState& ds, int i, int j) = 0;
  // Recomputes the merged and floating spans of a range (null: the whole grid) in the visible
  // area given.
  virtual BOOL RecalcSpannedCellsInView(CGXGridCore* pGrid, const CGXRange* pRange, DWORD nFrozenRows,
                                        DWORD nFrozenCols, DWORD nTopRow, DWORD nLeftCol, DWORD nLastRow,
                                        DWORD nLastCol, BOOL b1, BOOL b2, BOOL b3) = 0;
};

// The drawing path for a transparent background: the cells of a pass drawn one by one.
class CGXAbstractGridOldDrawingImp : public CGXGridFeature {
public:
  virtual BOOL DrawBlock(CGXGridCore* pGrid, CDC* pDC, CGXDrawState& ds) = 0;
  virtual void DrawBackground(CGXGridCore* pGrid, CGXDrawState& ds) = 0;
};

// The size a text cell needs, for CGXControl::CalcSize.
class CGXAbstractCalcSizeImp : public CGXGridFeature {
public:
  virtual CSize CalcSize(CGXControl* pControl, CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style,
                         const CGXStyle* pStandardStyle, BOOL bHeight) = 0;
};

class CGXAbstractGridCutPasteImp : public CGXGridFeature {
public:
  virtual BOOL CanCopy(CGXGridCore* pGrid) = 0;
  virtual BOOL Copy(CGXGridCore* pGrid) = 0;
  virtual BOOL CanCut(CGXGridCore* pGrid) = 0;
  virtual BOOL Cut(CGXGridCore* pGrid) = 0;
  virtual BOOL CanPaste(CGXGridCore* pGrid) = 0;
  virtual BOOL Paste(CGXGridCore* pGrid) = 0;
  virtual BOOL CopyRangeListToClipboard(CGXGridCore* pGrid, const CGXRangeList& list) = 0;
  virtual BOOL CutRangeList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) = 0;
  virtual BOOL IsPasteFormatAvailable(CGXGridCore* pGrid) = 0;
  virtual BOOL ConfirmPaste(CGXGridCore* pGrid) = 0;
};

class CGXAbstractGridClearCellsImp : public CGXGridFeature {
public:
  virtual BOOL CanClear(CGXGridCore* pGrid) = 0;
  virtual BOOL Clear(CGXGridCore* pGrid, BOOL bStyles) = 0;
  virtual BOOL ClearCellsInList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) = 0;
  virtual BOOL ClearCellsInRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bStyles) = 0;
};

// Copying and moving blocks of cells inside one grid, with undo; the store operations pass
// to the data object.
class CGXAbstractGridDirectCopyMoveCellsImp : public CGXGridFeature {
public:
  virtual BOOL CopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol, UINT flags) = 0;
  virtual BOOL StoreCopyCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol) = 0;
  // pUndoInfo is handed over: the move keeps it in its undo command or deletes it.
  virtual BOOL MoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol,
                         CObject* pUndoInfo, UINT flags, int ctCmd) = 0;
  virtual BOOL StoreMoveCells(CGXGridCore* pGrid, const CGXRange& range, DWORD nDestRow, DWORD nDestCol,
                              CObject*& pUndoInfo, BOOL bCreateUndoInfo, int ctCmd) = 0;
};

// Makes a feature object for a slot of a new grid core (GXRegisterGridFeature).
typedef CGXGridFeature* (*GXGridFeatureCreator)();
