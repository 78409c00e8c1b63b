// GXBrowserGrid.h - the record-browser grid: a grid over a record source that the derived
// class supplies through virtual operations.
//
// Design note
//   One row per record below the header rows, one column per field right of the header
//   columns, an append row after the last record, and the row header column drawn by the
//   arrow row-header control (52533) with the edit, append and current-record marks.
//   A change to a record cell enters a mode; the changed field values are kept aside in
//   the parameter object's pending array and written back in one flush (OnFlushRecord)
//   when the record is updated, or thrown away when it is cancelled.
//   States (per parameter object): none -> edit (a change on a known record row, Edit) ->
//   none (Update, CancelRecord, leaving the row, undo); none -> add-new (a change on the
//   append row, AddNew) -> none (Update appends the record; CancelRecord removes the extra
//   row; Escape with an empty undo list).
//   Invariants:
//   1. The row and column index maps are empty (identity) until a display row or column is
//      moved, inserted or removed or a data order is stored; an entry 0 or a missing entry
//      stands for the display number itself. Nothing is held per record otherwise.
//   2. A record in edit or add-new mode is always the current record row.
//   3. The pending array is rebuilt empty whenever a record is entered, updated or cancelled
//      and after columns are inserted or removed.
//   4. An update flushes only changed fields (plus, for a new record, the column defaults);
//      an update without a changed field leaves the mode without OnFlushRecord.
//   5. Removing records empties the undo and redo lists: it cannot be undone.
//   6. Escape first cancels the current cell's unstored edit (its control); only then does
//      it undo, and a new record with an empty undo list is cancelled.
//   Sources: GXBrowseParam.cpp (parameter object), GXBrowserGrid.cpp (counts, index maps,
//   cells, the edit cycle), GXBrowserGridEvents.cpp (styles, current cell, hooks, keys,
//   removal), GXBrowserGridClip.cpp (clipboard, clearing, replace, layout),
//   GXBrowseArrowHeader.cpp (row header), GXBrowserWnd.cpp (window, record commands).
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

// Edit modes of a browse parameter.
enum { gxBrowseNoMode = 0, gxBrowseEdit = 1, gxBrowseAddNew = 2 };

// The browser option word's bit that keeps the spare feature B7 from record cells.
const DWORD GX_BROWSE_BLOCK_B7 = 0x10;
// The unknown record count.
const DWORD GX_BROWSE_UNKNOWN_COUNT = 0x7FFFFFFF;

class CGXBrowserGrid : public CGXGridCore {
public:
  CGXBrowserGrid(CWnd* pGridWnd = NULL, CDocument* pGridDoc = NULL, BOOL bIsViewContext = FALSE);
  ~CGXBrowserGrid() override;

  CGXBrowseParam* GetBrowseParam() const;

  // ---- the browser's own virtual operations
  virtual BOOL CanUpdate();
  virtual BOOL CanAppend();
  virtual DWORD GetRecordCount();
  virtual DWORD GetAppendRow();
  virtual DWORD CalcRowCount();
  virtual void DeleteRecords();
  virtual void DeleteRows(const CDWordArray& awFirst, const CDWordArray& awLast, BOOL* pbDone);
  virtual void ResetBrowse();
  virtual BOOL IsRecordRow(DWORD nRow);
  virtual void Edit(DWORD nRow);
  virtual DWORD AddNew();
  virtual BOOL Update(CString* pErrorText = NULL);
  virtual void CancelRecordAndEmptyUndo();
  virtual void CancelRecord();
  virtual DWORD GetRowIndex(DWORD nRow);
  virtual DWORD GetColIndex(DWORD nCol);
  virtual void SpareHook(DWORD, DWORD, DWORD, DWORD) {}
  virtual void OnAddedNewRecord();
  virtual void PrepareDraw() {}
  virtual void InitBrowserLayout();
  virtual BOOL OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending);
  virtual void OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue);
  virtual void OnFlushBinaryValue(DWORD, DWORD, CObject*) {}
  virtual BOOL OnFlushRecord(DWORD nRow, CString* pErrorText);
  virtual BOOL OnStoreFieldValue(CGXStyle&, int) { return FALSE; }

  int GetFieldIndex(DWORD nCol) { return (int)GetColIndex(nCol) - (int)GetHeaderCols() - 1; }
  long GetRecordIndex(DWORD nRow) { return (long)GetRowIndex(nRow) - (long)GetHeaderRows() - 1; }
  // The last row of the records known so far.
  DWORD GetLastRecordRow();
  BOOL IsOnFirstRecord();
  BOOL IsOnLastRow();
  int GetEditMode() const;
  // Whether a field of the record in edit is changed.
  BOOL IsRecordDirty();
  BOOL IsFieldChanged(int nField) const;

  // ---- core operations the browser takes over
  void OnGridInitialUpdate() override;
  DWORD GetRowCount() override;
  BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt = gxCopy, int nType = 0) override;
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt = gxOverride, int nType = 0) override;
  using CGXGridCore::SetStyleRange;
  BOOL SetStyleRange(const CGXRange& range, const CGXStyle* pStyle, int mt, int nType, const CObArray* pStylesArray,
                     UINT flags, int ctCmd) override;
  BOOL SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
  void OnGridDraw(CDC* pDC) override;
  BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) override;
  BOOL Undo() override;
  BOOL OnModifyCell(DWORD nRow, DWORD nCol) override;
  BOOL OnCanceledEditing(DWORD nRow, DWORD nCol) override;
  void OnMovedToCell(DWORD nRow, DWORD nCol) override;
  BOOL OnLeftCell(DWORD nOldRow, DWORD nOldCol, DWORD nNewRow, DWORD nNewCol) override;
  BOOL CanChangeCurrentCell(BOOL bCheckTarget, DWORD nRow, DWORD nCol, DWORD nCurRow, DWORD nCurCol) override;
  BOOL SetControlTextRowCol(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags = GX_INVALIDATE,
                            const CGXStyle* pOldStyle = NULL) override;
  BOOL CanChangeSelection(CGXRange* pRange, BOOL bIsClearing, BOOL bIsDragging) override;
  BOOL RemoveRows(DWORD nFromRow, DWORD nToRow, UINT flags = GX_INVALIDATE, int ctCmd = gxDo) override;
  BOOL RemoveCols(DWORD nFromCol, DWORD nToCol, UINT flags = GX_INVALIDATE, int ctCmd = gxDo) override;
  BOOL StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed = FALSE) override;
  BOOL StoreInsertCols(DWORD nCol, DWORD nCount, BOOL bProcessed = FALSE) override;
  BOOL StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed = FALSE) override;
  BOOL StoreRemoveCols(DWORD nFromCol, DWORD nToCol, BOOL bProcessed = FALSE) override;
  BOOL StoreMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed = FALSE) override;
  BOOL StoreMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed = FALSE) override;
  BOOL SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW) override;
  BOOL SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW) override;
  // A new data order after sorting (order[i]: the display row whose data comes to the range's
  // i-th row), translated through the index map. The sort feature calls these.
  BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) override;
  BOOL StoreMoveDataCols(const CGXRange& range, const CDWordArray& order) override;
  BOOL ClearCellsInList(const CGXRangeList& list, BOOL bStyles = TRUE) override;
  BOOL PasteTextFromBuffer(LPCSTR pszText, DWORD nLength, const CGXRange& range) override;
  BOOL Paste() override;
  BOOL Cut() override;
  BOOL CanCut() override;
  BOOL CanPaste() override;
  BOOL ReplaceSelection(const CString& sFind, BOOL bDown, BOOL bMatchCase, const CString& sReplace) override;
  BOOL ReplaceAllText(const CString& sFind, const CString& sReplace, BOOL bMatchCase) override;
  virtual BOOL SpareFeatureB7(DWORD nArg1, DWORD nArg2, DWORD nArg3, DWORD nArg4);

  BOOL m_bRecordUpdated;     // Update flushed a record; cleared when the current cell leaves the row
  DWORD m_dwBrowserOptions;  // GX_BROWSE_BLOCK_B7 by default
  DWORD m_nClipboardFlags;   // 8 for a browser

protected:
  void RedrawRowHeader(DWORD nRow, UINT flags);
  void RebuildPending();
  BOOL UpdateBeforeStructureChange();
  BOOL ImmediateUpdate(const CGXRange& range, int ctCmd, BOOL bResult);
  void RecheckFieldsAfterUndo(const CGXRange& range);
  BOOL IsSelectionForControl();
  BOOL TabKey(BOOL bBack);
  void GrowIndexMap(CDWordArray& map, DWORD nSize);
};

// The row header column's control: the cell as a header with the edit, append or current
// record mark centred in it.
class CGXBrowseGridArrowRowHeader : public CGXControl {
  DECLARE_DYNAMIC(CGXBrowseGridArrowRowHeader)
public:
  explicit CGXBrowseGridArrowRowHeader(CGXBrowserGrid* pGrid);
  ~CGXBrowseGridArrowRowHeader() override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  // The mark of a row: 0 none, 1 edit, 2 append, 3 current record.
  int GetMark(DWORD nRow);

  CBitmap m_bmEdit, m_bmAppend, m_bmCurrent;
  BOOL m_bFlatFrame;
  CGXBrowserGrid* m_pBrowser;
};

// Resource ids of the browser's marks.
enum { GX_IDB_BROWSE_EDIT = 20020, GX_IDB_BROWSE_APPEND = 20021, GX_IDB_BROWSE_CURRENT = 20022 };
