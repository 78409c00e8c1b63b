// GXGridParam.h - the grid parameter object: everything a grid stores and shares (cell data,
// styles map, properties, print device, sizes, frozen and header rows and columns, selection,
// covered cells, undo and redo lists, behaviour switches), and the record-browser variant.
//
// Design note
//   A grid keeps no content of its own; it points to a parameter object, which several grids
//   may share. The parameter object owns its pools, command lists and choice maps, and each
//   of styles map, data, properties and print device whose ownership flag is set.
//   Invariants:
//   1. A new object holds the documented defaults: row 0 height 1400 and column 0 width 6000
//      size units, default row height 1200 and column width 10000, selection kinds 255,
//      tracking flags 178, Enter direction 4, undo limit 512, sort positions -1.
//   2. Attaching replaces the pointer and the ownership flag, deleting the previous object
//      when it was owned; attaching the object already attached and owned changes nothing
//      (it would otherwise be deleted and then kept).
//   3. Destruction deletes the owned objects in the order commands, pools, choice maps,
//      styles map, properties, data, print device, object map.
//   4. With the covered-cell pool service installed the object has a covered-cell pool, and
//      after ApplyDelayedRanges the pool indexes exactly the covered-cells list's blocks.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "GXCollMap.h"
#include "GXRange.h"

class CGXAppData;
class CGXData;
class CGXProperties;
class CGXStylesMap;
class CGXPrintDevice;
class CGXDelayedRangePool;
class CGXSpanCellPool;
class CGXCoveredCellPool;

class CGXGridParam : public CObject {
  DECLARE_SERIAL(CGXGridParam)
public:
  CGXGridParam();
  CGXGridParam(const CGXGridParam&) = delete;
  ~CGXGridParam() override;
  void Serialize(CArchive& ar) override;
  // Copies through the application's parameter-copy feature; nothing without it.
  virtual CGXGridParam& operator=(const CGXGridParam& other);

  void SetProperties(CGXProperties* p, BOOL bMustDelete = TRUE);
  void SetStylesMap(CGXStylesMap* p, BOOL bMustDelete = TRUE);
  void SetData(CGXData* p, BOOL bMustDelete = TRUE);
  void SetPrintDevice(CGXPrintDevice* p, BOOL bMustDelete = TRUE);
  CGXProperties* GetProperties() const { return m_pProperties; }
  CGXStylesMap* GetStylesMap() const { return m_pStylesMap; }
  CGXData* GetData() const { return m_pData; }
  CGXPrintDevice* GetPrintDevice() const { return m_pPD; }

  CObList& GetUndoList() { return m_UndoList; }
  CObList& GetRedoList() { return m_RedoList; }
  void EmptyUndoList();
  void EmptyRedoList();
  void SetUndoEnabled(BOOL b) { m_bUndoEnabled = b; }
  BOOL IsUndoEnabled() const { return m_bUndoEnabled; }
  void EnableSelection(WORD w) { m_wAllowSelection = w; }
  BOOL IsEnableSelection(WORD w) const { return (m_wAllowSelection & w) != 0; }
  // List-box mode lives in the selection word above the seven permission bits: 0x100 one
  // row at a time, 0x200 several rows (archived with the word).
  enum { GX_SELPERMISSIONS = 0x7F, GX_SELLISTBOX_SINGLE = 0x100, GX_SELLISTBOX_MULTIPLE = 0x200 };
  int GetListBoxMode() const {
    return (m_wAllowSelection & GX_SELLISTBOX_MULTIPLE) ? 2 : (m_wAllowSelection & GX_SELLISTBOX_SINGLE) ? 1 : 0;
  }
  BOOL IsListBoxMode() const { return GetListBoxMode() != 0; }
  void SetListBoxMode(int nMode) {
    m_wAllowSelection = (WORD)((m_wAllowSelection & ~(GX_SELLISTBOX_SINGLE | GX_SELLISTBOX_MULTIPLE)) |
                               (nMode == 1 ? GX_SELLISTBOX_SINGLE : nMode == 2 ? GX_SELLISTBOX_MULTIPLE : 0));
  }
  void EnableTrackRowHeight(WORD w) { m_wAllowTrackRowHeight = w; }
  BOOL IsEnableTrackRowHeight(WORD w) const { return (m_wAllowTrackRowHeight & w) != 0; }
  BOOL IsEnableTrackColWidth(WORD w) const { return (m_wAllowTrackColWidth & w) != 0; }
  BOOL IsEnableMoveRowsCols(WORD w) const { return (m_wAllowMoveRowsCols & w) != 0; }
  void EnableThumbTrack(BOOL b) { m_bThumbTrack = b; }
  BOOL IsThumbTrack() const { return m_bThumbTrack; }
  BOOL CanUserMoveCols() const { return m_bUserMoveCols; }
  BOOL SetParamFlag(BOOL b) { return m_bUserMoveCols = b; }
  // Makes the covered-cell pool through the application's service when there is none;
  // without the service the pool stays null.
  void CreateCoveredCellPool();
  // Rebuilds the covered-cell pool from the covered-cells list (after the list changed
  // shape: rows or columns inserted, removed or moved, loading, copying). FALSE when a block
  // could not be entered (it overlaps another or is too large to index) or there is no
  // service; the blocks that could be entered are.
  BOOL ApplyDelayedRanges();

  CGXAppData* m_pAppData;
  BOOL m_bNumberedRowHeaders;
  BOOL m_bNumberedColHeaders;
  int m_nDropDownHeight;
  BOOL m_bViewActivation;
  BOOL m_bTransparentBackground;
  WORD m_wUndoRemovedRows;
  WORD m_wUndoRemovedCols;
  int m_nMinTrackRowHeight;
  int m_nMinTrackColWidth;
  WORD m_wActivateCell;
  WORD m_wAllowSelection;
  BOOL m_bUserMoveCols;
  BOOL m_bUserMoveRows;
  WORD m_wAllowTrackRowHeight;
  WORD m_wAllowTrackColWidth;
  WORD m_wAllowMoveRowsCols;
  BOOL m_bThumbTrack;
  BOOL m_bLockReadOnly;
  BOOL m_bUpdateAfterResize;
  WORD m_wFloatCellsMode;
  WORD m_wMergeCellsMode;
  BOOL m_bPrinterLayout;
  WORD m_wHideCurrentCell;
  WORD m_wPreComposeStyles;
  DWORD m_nHeaderRows, m_nHeaderCols;
  BOOL m_bScrollLikeExcel;
  CString m_sSheetName;
  DWORD m_nFrozenRows, m_nFrozenCols;
  int m_nFrozenColBlock[3];
  int m_nFrozenRowBlock[3];
  BOOL m_bSyncCurrentCell;
  DWORD m_nCurrentRow, m_nCurrentCol;
  DWORD m_nMaxUndoOp;
  WORD m_wEnterKeyAction;
  CGXRangeList m_SelRects;
  // Printing the selection: 0 one page from the visible top-left cell, 1 or more the first
  // selected range.
  int m_nPrintSelectionMode = 0;
  // The sheet's title (the page header's "$R").
  CString m_strTitle;
  CGXRangeList m_CoveredCellsList;
  CGXCoveredCellPool* m_pCoveredCellPool;
  CGXDelayedRangePool* m_pDelayedFloatCellsPool;
  CGXSpanCellPool* m_pFloatCellsPool;
  CGXDelayedRangePool* m_pDelayedPrintFloatCellsPool;
  CGXSpanCellPool* m_pPrintFloatCellsPool;
  CGXDelayedRangePool* m_pDelayedMergeCellsPool;
  CGXSpanCellPool* m_pHorzMergeCellsPool;
  CGXSpanCellPool* m_pVertMergeCellsPool;
  BOOL m_bOwnProperties;
  CGXProperties* m_pProperties;
  BOOL m_bOwnStylesMap;
  CGXStylesMap* m_pStylesMap;
  BOOL m_bOwnData;
  CGXData* m_pData;
  BOOL m_bOwnPD;
  CGXPrintDevice* m_pPD;
  BOOL m_bReadOnly;
  BOOL m_bTabNameEditable;
  CObList m_UndoList;
  CObList m_RedoList;
  DWORD m_nOpenTransactions;
  BOOL m_bUndoEnabled;
  CByteArray64 m_abHideRows;
  CByteArray64 m_abHideCols;
  CGXMapDWordToLong m_RowHeights;
  CGXMapDWordToLong m_ColWidths;
  int m_nDefaultHeight;
  int m_nDefaultWidth;
  BOOL m_bLockUpdate;
  int m_nGridLineStyle;
  WORD m_wGridLinePenStyle;
  BOOL m_bExcelLikeCurrentCell;
  BOOL m_bExcelLikeSelectionFrame;
  BOOL m_bMarkHeaders;
  DWORD m_dwFillHandle;
  BOOL m_bSortColsOnDblClk;
  BOOL m_bSortRowsOnDblClk;
  int m_nLastSortedRow;
  int m_nLastSortedCol;
  BOOL m_bSortAscending;
  BOOL m_bInitDone;
  BOOL m_bCopyMarking, m_bCutMarking, m_bFormulaFlag3;
  BOOL m_bCutPending;
  CGXRangeList m_CopiedRanges;
  WORD m_wDisplayValueOptions;
  CGXRangeList m_RecalcRanges;
  CPtrArray m_apKeyMaps;   // CMapStringToString*, owned
  CPtrArray m_apTextMaps;  // CMapStringToString*, owned
  DWORD m_nChoiceMapCounter;
  CMapPtrToPtr m_mapObjects;  // values are owned CObject*

  void DeletePools();
};

// One field of the record being edited: changed mark, text, binary object (null or owned
// when bOwned).
struct CGXBrowseField {
  BOOL bChanged = FALSE;
  CString sValue;
  CObject* pBinary = NULL;
  BOOL bOwned = FALSE;
};

// The record-browser grid's parameter object: the parameter record and the browser's tail
// (constructed in grid/persist/GXBrowseParam.cpp with the browser).
class CGXBrowseParam : public CGXGridParam {
  DECLARE_SERIAL(CGXBrowseParam)
public:
  CGXBrowseParam();
  ~CGXBrowseParam() override;
  void Serialize(CArchive& ar) override;
  CGXGridParam& operator=(const CGXGridParam& other) override;

  // Empties the pending array to nFields entries, every one unchanged.
  void ResetPending(size_t nFields);
  void FreePendingObjects();

  BOOL m_bPasteRanges;        // paste and cut work on ranges through the grid
  BOOL m_bRecordCellsWritable;// record cells accept stored styles outside a mode
  DWORD m_dwOptions;          // carried by copies
  BOOL m_bAllowAppend;        // a new record may be appended
  BOOL m_bReplacePending;     // write the record after the next stored change
  BOOL m_bReplaceAll;         // a replace-all runs
  BOOL m_bBrowseFlag;         // the browser's header layout has been applied (stored)
  CDWordArray m_awRowIndex;   // display row -> record row (invariant 1)
  CDWordArray m_awColIndex;   // display column -> field column
  std::vector<CGXBrowseField> m_aPending;
  WORD m_nFieldCount;
  int m_nEditMode;
  DWORD m_nCurrentRecordRow;
  CObject* m_pOwnedObject;
  BOOL m_bShowAppendRow;
  DWORD m_nHighestKnown;      // (DWORD)-1: none known yet
  DWORD m_nSecondMark;
  DWORD m_nRecordLimit;
  CObject* m_pAttached;       // stored in the layout archive, owned
};
