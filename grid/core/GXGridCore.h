// GXGridCore.h - the engine of every grid: parameter binding, feature slots, style
// composition and cell values, row and column metrics and hit testing, row and column
// insertion and removal, undo forwarding.
//
// Design note
//   CGXGridCore is not a window. The grid forms (a child window, a document view, the
//   record browser) mix it in and bind their window to it; program grids customise it by
//   overriding its virtual operations. Everything a grid stores and shares lives in its
//   parameter object (CGXGridParam): cell data, styles map, properties, sizes, selection,
//   undo lists. Optional behaviour lives in per-grid feature objects (GXFeatures.h) that
//   the control factory plugs into the slots at construction.
//   Source files: GXGridCore.cpp (object, binding, initial update, forwarders),
//   GXGridCoreStyles.cpp (composition, values, style storage, controls),
//   GXGridCoreMetrics.cpp (sizes, frozen rows, client mapping, rectangles, hit test),
//   GXGridCoreRows.cpp (counts, insertion, removal), GXGridCoreSelect.cpp (selection
//   entry points and hooks), GXGridCoreEnable.cpp (the enabling operations),
//   GXGridCoreFeatures.cpp (forwarders
//   of find and replace, clipboard forms, cell copy and move, fill, row and column dragging, header marks,
//   spanned cells).
//   States: constructed (features enabled) -> bound to a window -> initialised
//   (OnGridInitialUpdate: parameter object, properties, styles map and data exist) ->
//   destroyed. Printing switches between screen and printer state (SetPrinting).
//   Invariants:
//   1. Every feature forwarder answers 0, FALSE or null, or does nothing, when its slot is
//      empty; OnUpdateEditUndo/Redo then disable the item and GetCopyTextRange is empty;
//      MoveCurrentCellEx moves the current cell plainly and SetSelection answers whether the
//      area touches the current cell.
//      Commands a user starts (find, replace, text and cell paste, fill, row and column
//      dragging) also report the missing feature (GXFeatureNotAvailable); none answers
//      success without its feature.
//   2. Two update locks are kept apart: LockUpdate (the core's) only suppresses the next
//      ScrollCellInView; the parameter object's m_bLockUpdate stops redrawing and
//      scroll-bar work.
//   3. After the initial update the top row is above the frozen rows (>= frozen + 1), and
//      so is the left column.
//   4. Character metrics are kept within 1..1000, so the size-unit factor 1000 div H is
//      never 0 and never divides by 0.
//   5. The composed-style cache and the style free list hold at most what the grid made;
//      the free list keeps at most 501 styles.
//   6. Insertion and removal with command type 0 run in one transaction; with command type
//      1 (rollback) nothing is recorded for undo.
//   7. Every entry of the selection list (the parameter object's) is a range; a valid range
//      is of one of the four kinds and ordered: top <= bottom for cell and row ranges,
//      left <= right for cell and column ranges.
//   8. While the grid holds a current cell, its parameter object records the same row and
//      column (StoreCurrentCell sets both together).
//   CheckInvariants checks 7 and 8 with QV_CHECK (GXGridCoreCheck.cpp).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <unordered_map>
#include <vector>

#include "GXFeatures.h"
#include "GXMapNdxToOb.h"
#include "GXRange.h"
#include "GXSortInfo.h"
#include "GXStyle.h"

class CGXAppData;
class CGXGridParam;
class CGXData;
class CGXProperties;
class CGXStylesMap;
class CGXControl;
class CGXCommand;
class CGXAbstractCommandFactory;
class CGXLongOperation;
class CDocument;
class CCmdUI;
class CPrintInfo;

// Hit kinds of CGXGridCore::HitTest.
enum GXHitKind {
  GX_NOHIT = 0, GX_VERTLINE = 1, GX_HORZLINE = 2, GX_CELLHIT = 3, GX_HEADERHIT = 4,
  GX_SELEDGEHIT = 5, GX_FILLHANDLEHIT = 6, GX_VERTLINE_HIDDEN = 7, GX_HORZLINE_HIDDEN = 8
};

// Redraw flags.
enum { GX_INVALIDATE = 1, GX_UPDATENOW = 2, GX_SMART = 4 };
// Flags of CGXGridCore::SetCurrentCell beyond the redraw flags.
enum { GX_SCROLLINVIEW = 0x08, GX_SETCURRENT_ACTIVATE = 0x10, GX_NOSETFOCUS = 0x20, GX_NOHINT = 0x40,
       GX_NOSELECTION = 0x80 };
// Directions of CGXGridCore::MoveCurrentCell.
enum { GX_UP = 1, GX_LEFT = 2, GX_DOWN = 3, GX_RIGHT = 4, GX_PGDOWN = 5, GX_PGUP = 6, GX_TOP = 7, GX_BOTTOM = 8,
       GX_MOSTLEFT = 9, GX_MOSTRIGHT = 10, GX_TOPLEFT = 11, GX_BOTTOMRIGHT = 12 };

// Composed styles of one row's cells with their text widths (floating and merged cells).
struct CGXRowStyleCache {
  DWORD m_nFirstCol = 0;
  CObArray m_apStyles;
  CWordArray m_awWidths;
  DWORD m_nRow = 0;
};

class CGXGridCore {
public:
  CGXGridCore(CWnd* pGridWnd = NULL, CDocument* pGridDoc = NULL, BOOL bIsViewContext = FALSE);
  virtual ~CGXGridCore();
  CGXGridCore(const CGXGridCore&) = delete;
  CGXGridCore& operator=(const CGXGridCore&) = delete;

  // ---- binding, initial update, state (GXGridCore.cpp)
  void SetParam(CGXGridParam* pParam, BOOL bMustDelete = TRUE);
  CGXGridParam* GetParam() const { return m_pParam; }
  // Invariants 7 and 8 of the design note, each through QV_CHECK; TRUE when all hold.
  BOOL CheckInvariants() const;
  CGXAppData* GetAppData() const { return m_pAppData; }
  CWnd* GridWnd() const { return m_pGridWnd; }
  void SetGridWnd(CWnd* pWnd, CDocument* pDoc = NULL, BOOL bBound = FALSE);
  CDocument* GetGridDoc() const { return m_pGridDoc; }
  BOOL IsInitialized() const { return m_bInitDone; }
  virtual void OnGridInitialUpdate();
  virtual void SetPrinting(BOOL bPrint, BOOL bClientToRect = FALSE);
  BOOL IsPrinting() const { return m_bPrinting; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE);
  virtual void UpdateAllViews(CWnd* pSender, LPARAM lHint, CObject* pHint);
  // A hint another view of the document sent: the update-hint feature runs the matching
  // display update here (nothing while hints are off).
  virtual void OnGridUpdate(CObject* pHint);
  CRect GetGridRect() const;
  void SetGridRect(BOOL bSet, LPCRECT rect = NULL);
  virtual BOOL LockUpdate(BOOL bLock = TRUE);
  virtual BOOL IsLockUpdate() const { return m_bLockScrollIntoView; }
  virtual BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  virtual BOOL IsReadOnly();
  virtual BOOL StoreReadOnly(BOOL bReadOnly);
  virtual BOOL UpdateReadOnly(BOOL bOldReadOnly, BOOL bCreateHint);
  virtual BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
  CWnd* IsChildOfRegisteredParent() const;
  WORD GetFloatCellsMode() const;
  WORD GetMergeCellsMode() const;
  BOOL IsUpdateLocked() const;  // the parameter object's lock (invariant 2)
  CGXRange* GetCellRangeRowCol(DWORD nRow, DWORD nCol, CGXRange& range);

  // ---- current cell and keyboard (GXGridCoreCurrentCell.cpp, GXGridCoreKeys.cpp)
  BOOL GetCurrentCell(DWORD& nRow, DWORD& nCol, BOOL bIgnorePrint = TRUE);
  BOOL IsCurrentCell(DWORD nRow = (DWORD)-1, DWORD nCol = (DWORD)-1, BOOL bIgnorePrint = TRUE);
  virtual void StoreCurrentCell(BOOL bSet, DWORD nRow = 0, DWORD nCol = 0);
  virtual BOOL SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
  virtual BOOL CanChangeCurrentCell(BOOL bCheckTarget, DWORD nRow, DWORD nCol, DWORD nCurRow, DWORD nCurCol);
  virtual BOOL CanDeactivateCurrentCell(BOOL bEntering);
  BOOL IsActiveCurrentCell();
  virtual CGXControl* GetControl(DWORD nRow, DWORD nCol);
  virtual BOOL TransferCurrentCell(BOOL bSaveAndValidate = TRUE, UINT flags = GX_UPDATENOW, BOOL bCreateHint = TRUE);
  virtual void RefreshCurrentCell(BOOL bStoreFirst = TRUE);
  virtual void ResetCurrentCell(BOOL bStoreIfModified = TRUE);
  CGXControl* GetCurrentCellControl();
  virtual BOOL MoveCurrentCell(int direction, UINT nCell = 1, BOOL bCanSelectRange = TRUE);
  virtual BOOL MoveCurrentCellEx(int direction, UINT nCell = 1);
  virtual BOOL FindNextEnabledCell(int direction, DWORD& nRow, DWORD& nCol);
  virtual void DisplayWarningText();
  virtual void OnTestRowColAvailable(DWORD, DWORD) {}
  virtual void OnMovedToCell(DWORD, DWORD) {}
  virtual BOOL OnAutoScroll(int direction, DWORD nCells);
  virtual BOOL ScrollCellInView(DWORD nRow, DWORD nCol, UINT flags = GX_UPDATENOW, BOOL bFloatCell = FALSE);
  virtual void CallGridHooks() {}
  virtual BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
  virtual BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags);
  virtual BOOL OnGridKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT flags);
  virtual BOOL OnGridDoubleByteChar(const CString&, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridDeadChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysKeyDown(UINT nChar, UINT nRepCnt, UINT flags);
  virtual BOOL OnGridSysKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysDeadChar(UINT, UINT, UINT) { return FALSE; }
  BOOL m_bInDeactivation = FALSE;     // the current cell is being left or validated
  BOOL m_bRefusedDeactivation = FALSE;// the next focus gain refreshes the current cell
  BOOL m_bFocusLost = FALSE;          // WM_KILLFOCUS arrived during a change
  BOOL m_bWarningShown = FALSE;
  BOOL m_bLockFocus = FALSE;          // the grid gives itself the focus: focus handlers stay out
  BOOL m_bLockCurrentCellStyle = FALSE;
  BOOL m_bMovingCurrentCell = FALSE;
  BOOL m_bLeadBytePending = FALSE;    // a DBCS lead byte waits for its trail byte
  BYTE m_nLeadByte = 0;

  // ---- window glue (GXGridCoreWindow.cpp); the window and view forward their messages here
  virtual void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
  virtual void OnGridPrepareDCHook(CDC*) {}
  virtual BOOL ActivateGrid(BOOL bActivate);
  virtual UINT OnGridGetDlgCode(UINT nCode) { return nCode | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; }
  virtual void OnGridSetFocus(CWnd* pOldWnd);
  virtual void OnGridKillFocus(CWnd* pNewWnd);
  virtual BOOL OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual BOOL OnGridShowWindow(BOOL bShow, UINT nStatus);
  virtual BOOL OnGridDestroy();
  virtual HBRUSH OnGridCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  virtual void OnGridSettingChange(LPCSTR pszSection);
  virtual void OnGridSysColorChange();
  virtual BOOL OnGridCancelMode();
  virtual BOOL OnGridCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnGridPreTranslateMessage(MSG* pMsg);
  virtual BOOL OnGridWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
  virtual void OnGridTimer(UINT_PTR) {}
  virtual BOOL OnGridSize(UINT nType, int cx, int cy);
  // ---- mouse (GXGridCoreMouse.cpp): tracked press, moves and release of three buttons
  virtual BOOL OnGridLButtonDown(UINT nFlags, CPoint point);
  virtual BOOL OnGridLButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point);
  virtual BOOL OnGridMButtonDown(UINT nFlags, CPoint point);
  virtual BOOL OnGridMButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnGridMButtonDblClk(UINT nFlags, CPoint point);
  virtual BOOL OnGridRButtonDown(UINT nFlags, CPoint point);
  virtual BOOL OnGridRButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnGridRButtonDblClk(UINT nFlags, CPoint point);
  virtual BOOL OnGridMouseMove(UINT nFlags, CPoint point);
  // Hit operations: the press (bit 0x0004), moves (0x0008) and release (0x0010) of a tracked
  // button, with the pressed cell and the cell under the pointer. FALSE at the press cancels.
  virtual BOOL OnLButtonHitRowCol(DWORD nHitRow, DWORD nHitCol, DWORD nDragRow, DWORD nDragCol, CPoint point,
                                  UINT flags, WORD nHitState);
  virtual BOOL OnMButtonHitRowCol(DWORD nHitRow, DWORD nHitCol, DWORD nDragRow, DWORD nDragCol, CPoint point,
                                  UINT flags, WORD nHitState);
  virtual BOOL OnRButtonHitRowCol(DWORD nHitRow, DWORD nHitCol, DWORD nDragRow, DWORD nDragCol, CPoint point,
                                  UINT flags, WORD nHitState);
  DWORD m_nPressedRow = 0, m_nPressedCol = 0;      // the cell a tracked press started on
  DWORD m_nLastTrackRow = 0, m_nLastTrackCol = 0;  // the cell of the last tracked report
  UINT m_nPressFlags = 0;                          // MK_ flags of the press: they pick the button
  BOOL m_bDraggedAway = FALSE;                     // the pointer left the pressed cell
  int m_nDragMargin = ::GetSystemMetrics(SM_CYFRAME);  // tracked points stay this far inside
  // ---- automatic scrolling while a button is held outside the cells (timer 992)
  void StartAutoScroll(BOOL bCapture, BOOL bRows, BOOL bCols);
  virtual BOOL ScrollGrid(int direction, DWORD nCell);
  class CGXPluginComponent* m_pAutoScrollPlugin = NULL;
  // Adds the cell-tip plug-in (once): tips over cut-off cells after nDelay ms (GXCellTip.cpp).
  void EnableCellTips(CRuntimeClass* pFactoryClass = NULL, BOOL bHeaderTips = FALSE, BOOL bTipsWhileEditing = FALSE,
                      UINT nDelay = 300);
  class CGXPluginComponent* m_pCellTipPlugin = NULL;
  BOOL m_bAutoScrollOnDrag = FALSE, m_bAutoScrollRequest = FALSE, m_bAutoScrollStop = FALSE;
  BOOL m_bAutoScrollRows = FALSE, m_bAutoScrollCols = FALSE;
  UINT_PTR m_nAutoScrollTimer = 0;
  // Scrolling in one direction whatever the pointer does (-1: follow the pointer), and key
  // mode: a handled navigation key repeats on the timer while it is held (only with
  // m_bKeyAutoScroll on), with the key and its key-message data.
  int m_nAutoScrollDirection = -1;
  BOOL m_bKeyAutoScroll = FALSE, m_bAutoScrollKeyMode = FALSE;
  UINT m_nAutoScrollKey = 0;
  LPARAM m_lAutoScrollKeyData = 0;
  virtual void OnNavigateMessage(WPARAM nCode, LPARAM nValue);
  virtual BOOL OnQueryTabNameEdit(int nTab);
  virtual void OnTabNameChanged(int nTab);
  void AddPlugin(class CGXPluginComponent* pPlugin);
  // Adds the mouse-wheel plug-in (wheel scrolling, Ctrl+wheel zoom).
  void EnableMouseWheel();
  class CGXPluginComponent* m_pMouseWheelPlugin = NULL;
  CWnd* SetGridCapture();
  // ---- scroll bars (GXGridCoreScroll.cpp)
  void SetScrollBarMode(int nBar, int nMode, BOOL bApply = FALSE);
  int GetScrollBarMode(int nBar) const { return nBar == SB_VERT ? m_nVScrollMode : m_nHScrollMode; }
  BOOL SetScrollRange(int nBar, DWORD nMin, DWORD nMax, BOOL bRedraw);
  void SetScrollPos(int nBar, DWORD nPos, BOOL bRedraw);
  DWORD GetScrollPos(int nBar);
  // The largest top row (left column): the rows from it to the last fit below the frozen rows.
  DWORD CalcMaxTopRow();
  DWORD CalcMaxLeftCol();
  virtual BOOL OnGridVScroll(UINT nSBCode, UINT nPos, HWND hScrollBar);
  virtual BOOL OnGridHScroll(UINT nSBCode, UINT nPos, HWND hScrollBar);
  int m_nVScrollMode = 0, m_nHScrollMode = 0;
  int m_nVScrollUnit = 1, m_nHScrollUnit = 1;
  DWORD m_nLastScrollRows = 0, m_nLastScrollCols = 0;
  BOOL m_bInUpdateScrollbars = FALSE;
  BOOL m_bSizeLock = FALSE;           // the tab window is resizing its sheets
  // The client size at the last resize less a scroll bar's width and height (0: repaint all
  // at the next one), the window's screen rectangle then, and whether the frame was zoomed.
  int m_nLastClientWidth = 0, m_nLastClientHeight = 0;
  CRect m_rectLastWindow = CRect(0, 0, 0, 0);
  BOOL m_bLastMaximized = FALSE;
  BOOL m_bFirstPaneRow = TRUE, m_bFirstPaneCol = TRUE;  // this split pane lies in the first row, column
  HWND m_hWndLastFocus = NULL;

  // Drawing entry points the core's operations call (the window layer draws).
  virtual void Redraw(UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void RedrawRowCol(const CGXRange& range, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateScrollbars(BOOL bNoRepaint = TRUE, BOOL bOnlyIfDimensionChanged = FALSE);
  BOOL LockScrollbars(BOOL bLock);
  virtual BOOL Recalc(BOOL bForceRecalc = FALSE, CString* pErrorText = NULL, BOOL bCreateHint = TRUE);
  virtual void RecalcCells(BOOL bForceRecalc);
  void RecalcRedraw();
  void ClearRecalculatedCells();

  // ---- styles and values (GXGridCoreStyles.cpp)
  virtual BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt = gxCopy, int nType = 0);
  virtual BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt = gxOverride, int nType = 0);
  BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, int mt = gxOverride, int nType = 0,
                     UINT flags = GX_INVALIDATE);
  virtual BOOL SetStyleRange(const CGXRange& range, const CGXStyle* pStyle, int mt, int nType,
                             const CObArray* pStylesArray, UINT flags, int ctCmd);
  virtual CObArray* CopyStyleRangeToArray(const CGXRange& range, int nType = 0, CGXLongOperation* pTheOp = NULL);
  virtual void ComposeStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle* pStyle, BOOL bApplyStandardStyle = TRUE);
  virtual const CGXStyle& LookupStyleRowCol(DWORD nRow, DWORD nCol);
  virtual void UpdateStyleRange(const CGXRange& range, const CGXStyle* pStyle = NULL, int mt = gxOverride,
                                int nType = 0, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual CGXStyle* CreateStyle();
  virtual void RecycleStyle(CGXStyle* pStyle);
  INT_PTR GetFreeStyleCount() const { return m_StyleBuffer.GetCount(); }
  virtual void FreeObjectCache();

  const CString& GetValueRowCol(DWORD nRow, DWORD nCol);
  const CString& GetStoredValueRowCol(DWORD nRow, DWORD nCol);
  BOOL SetValueRange(const CGXRange& range, const CString& s, int mt = gxOverride, int nType = 0, UINT flags = GX_INVALIDATE);
  BOOL SetValueRange(const CGXRange& range, LPCSTR psz, int mt = gxOverride, int nType = 0, UINT flags = GX_INVALIDATE);
  BOOL SetValueRange(const CGXRange& range, long l, int mt = gxOverride, int nType = 0, UINT flags = GX_INVALIDATE);
  BOOL SetValueRange(const CGXRange& range, unsigned long ul, int mt = gxOverride, int nType = 0, UINT flags = GX_INVALIDATE);
  virtual BOOL SetControlTextRowCol(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags = GX_INVALIDATE,
                                    const CGXStyle* pOldStyle = NULL);

  virtual BOOL ChangeStylesMap(const CGXStylesMap& stylesMap, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual void UpdateStylesMap(UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL ChangeProperties(const CGXProperties& properties, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual void UpdateProperties(UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL ChangeBaseStyle(WORD nBaseStyle, const CGXStyle& style, int mt = gxOverride,
                               UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual void UpdateBaseStyle(WORD nBaseStyle, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  BOOL ChangeStandardStyle(const CGXStyle& style, int mt = gxOverride, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  BOOL ChangeRowHeaderStyle(const CGXStyle& style, int mt = gxOverride, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  BOOL ChangeColHeaderStyle(const CGXStyle& style, int mt = gxOverride, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  CGXStyle& GetStandardStyle();
  CGXStyle& GetRowHeaderStyle();
  CGXStyle& GetColHeaderStyle();
  CGXStyle& GetBaseStyle(WORD nBaseStyle);

  virtual CGXControl* GetRegisteredControl(WORD nID);
  virtual void RegisterControl(WORD nID, CGXControl* pControl, BOOL bDefault = FALSE, BOOL bInsertInStyleMap = TRUE);
  CGXControl* GetDefaultControl() const { return m_pDefaultControl; }

  virtual BOOL IsRecalcPending(DWORD nRow, DWORD nCol);
  virtual void SetRecalcPending(DWORD nRow, DWORD nCol, BOOL bSet);
  virtual void AddRecalcRange(const CGXRange& range);
  virtual void ResetRecalcError();
  virtual BOOL GetRecalcErrorText(CString& strError);

  // ---- metrics and hit testing (GXGridCoreMetrics.cpp)
  virtual int GetRowHeight(DWORD nRow);
  virtual int GetColWidth(DWORD nCol);
  virtual int GetDefaultRowHeight();
  virtual int GetDefaultColWidth();
  virtual BOOL StoreRowHeight(DWORD nRow, int nHeight);
  virtual BOOL StoreColWidth(DWORD nCol, int nWidth);
  virtual BOOL StoreDefaultRowHeight(int nHeight);
  virtual BOOL StoreDefaultColWidth(int nWidth);
  virtual BOOL SetRowHeight(DWORD nFrom, DWORD nTo, int nHeight, int* anHeights = NULL, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL SetColWidth(DWORD nFrom, DWORD nTo, int nWidth, int* anWidths = NULL, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL SetDefaultRowHeight(int nHeight, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL SetDefaultColWidth(int nWidth, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual void UpdateChangedRowHeights(DWORD nFrom, DWORD nTo, int* anOldHeights, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateChangedColWidths(DWORD nFrom, DWORD nTo, int* anOldWidths, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  int GetRowHeights(DWORD nFrom, DWORD nTo, int* anHeights);
  int GetColWidths(DWORD nFrom, DWORD nTo, int* anWidths);
  int RowHeightToUnits(int nHeight);
  int ColWidthToUnits(int nWidth);
  int UnitsToRowHeight(int nUnits);
  int UnitsToColWidth(int nUnits);
  virtual int GetFontHeight();
  virtual int GetFontWidth();
  virtual void GetFontMetrics(CDC* pDC, int& nWidth, int& nHeight);
  virtual void MeasureStandardFont(int& nWidth, int& nHeight);
  void UpdateFontMetrics();

  virtual int GetZoom();
  virtual BOOL SetZoom(int nZoom, UINT flags = GX_INVALIDATE);
  virtual BOOL StoreZoom(int nZoom, BOOL bCreateHint = TRUE);
  virtual void UpdateZoom(int nOldZoom, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);

  virtual DWORD GetFrozenRows();
  virtual DWORD GetFrozenCols();
  virtual DWORD GetHeaderRows();
  virtual DWORD GetHeaderCols();
  BOOL IsFrozenRow(DWORD nRow) { return nRow >= 1 && nRow <= GetFrozenRows(); }
  BOOL IsFrozenCol(DWORD nCol) { return nCol >= 1 && nCol <= GetFrozenCols(); }
  virtual BOOL SetFrozenRows(DWORD nFrozenRows, DWORD nHeaderRows = 0, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL SetFrozenCols(DWORD nFrozenCols, DWORD nHeaderCols = 0, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL StoreFrozenRows(DWORD nFrozenRows, DWORD nHeaderRows);
  virtual BOOL StoreFrozenCols(DWORD nFrozenCols, DWORD nHeaderCols);
  virtual void UpdateFrozenRows(DWORD nOldFrozenRows, DWORD nOldHeaderRows, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateFrozenCols(DWORD nOldFrozenCols, DWORD nOldHeaderCols, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);

  DWORD GetTopRow() const { return m_bPrinting ? m_nPrintTopRow : m_nTopRow; }
  DWORD GetLeftCol() const { return m_bPrinting ? m_nPrintLeftCol : m_nLeftCol; }
  virtual BOOL SetTopRow(DWORD nRow, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL SetLeftCol(DWORD nCol, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL CanChangeTopRow(DWORD) { return TRUE; }
  virtual BOOL CanChangeLeftCol(DWORD) { return TRUE; }
  virtual void OnTopRowChanged() {}
  virtual void OnLeftColChanged() {}
  virtual BOOL DoScroll(int direction, DWORD nCell);
  // Scrolls the window's pixels (children too), erasing the fill drag's outline first.
  void ScrollWindowEx(int dx, int dy, LPCRECT lpScroll, LPCRECT lpClip);
  struct GXScrollPlan {
    BOOL bRows = TRUE, bBack = FALSE, bBlit = FALSE;
    CRect rectArea;             // the scrolling part of the grid rectangle
    int nDistance = 0;          // pixels the content moves
    int nEdge = 0;              // start of the first row (column) cut at the far edge
    DWORD nLastWhole = 0;       // the last row (column) wholly inside the area
    std::vector<CRect> strips;  // merged blocks painted again after the scroll
  };
  GXScrollPlan PlanScroll(BOOL bRows, BOOL bBack, DWORD nOld, DWORD nNew);
  void NoteMergedStrips(GXScrollPlan& plan, DWORD nOld);
  void HideEditorOnScroll(const GXScrollPlan& plan, DWORD nCurRow, DWORD nCurCol, const CRect& rectCell);
  void ScrollPixels(GXScrollPlan& plan);
  void FinishScroll(const GXScrollPlan& plan);
  DWORD GetClientRow(DWORD nRow);
  DWORD GetClientCol(DWORD nCol);
  DWORD GetRow(DWORD nClientRow);
  DWORD GetCol(DWORD nClientCol);
  DWORD GetLastVisibleRow(BOOL* pbBeyond = NULL);
  DWORD GetLastVisibleCol(BOOL* pbBeyond = NULL);

  int CalcSumOfRowHeights(DWORD nFrom, DWORD nTo, int nMax = 0);
  int CalcSumOfColWidths(DWORD nFrom, DWORD nTo, int nMax = 0);
  int CalcSumOfClientRowHeights(DWORD nFrom, DWORD nTo, int nMax = 0);
  int CalcSumOfClientColWidths(DWORD nFrom, DWORD nTo, int nMax = 0);
  int CalcClientColLeft(DWORD nClientCol);
  int CalcClientRowTop(DWORD nClientRow);
  virtual CRect CalcRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, BOOL bNoLimit = FALSE);
  CRect CalcRectFromRowCol(DWORD nRow, DWORD nCol) { return CalcRectFromRowCol(nRow, nCol, nRow, nCol, FALSE); }
  CRect CalcCoveredRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight);
  CRect CalcSpannedRectFromRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight);
  CRect CalcColumnRect(DWORD nCol);
  CRect CalcRowRect(DWORD nRow);
  DWORD CalcClientRowFromPt(CPoint pt, int* pyTop = NULL);
  DWORD CalcClientColFromPt(CPoint pt, int* pxLeft = NULL);
  BOOL CalcClientRowColFromPt(CPoint pt, DWORD* pRow, DWORD* pCol, CRect* pRect = NULL);
  DWORD CalcRowFromPoint(const CRect& rect) { BOOL b; return CalcRowFromPointEx(rect, b); }
  DWORD CalcColFromPoint(const CRect& rect) { BOOL b; return CalcColFromPointEx(rect, b); }
  DWORD CalcRowFromPointEx(const CRect& rect, BOOL& bBeyond);
  DWORD CalcColFromPointEx(const CRect& rect, BOOL& bBeyond);
  virtual int HitTest(CPoint pt, DWORD* pnRow = NULL, DWORD* pnCol = NULL, CRect* pRectHit = NULL);
  virtual int HitTestSelectionFrame(DWORD nRow, DWORD nCol, CPoint pt, const CRect& rect);
  virtual void UpdateGridCursor(const CPoint* pPt = NULL);
  void SetGridCursor(UINT nIDCursor);
  virtual void SetGridCursorResource(UINT nIDCursor, LPCSTR pszSysCursor);

  virtual BOOL CanTrackColWidth(DWORD) { return GetFeature(gxFeatureUserResize) != NULL; }
  virtual BOOL CanTrackRowHeight(DWORD) { return GetFeature(gxFeatureUserResize) != NULL; }
  // Hooks of resizing by mouse: FALSE stops the step (start, each move, the end).
  virtual BOOL OnStartTrackColWidth(DWORD) { return TRUE; }
  virtual BOOL OnTrackColWidth(DWORD, int) { return TRUE; }
  virtual BOOL OnTrackColWidthEnd(DWORD, int) { return TRUE; }
  virtual BOOL OnStartTrackRowHeight(DWORD) { return TRUE; }
  virtual BOOL OnTrackRowHeight(DWORD, int) { return TRUE; }
  virtual BOOL OnTrackRowHeightEnd(DWORD, int) { return TRUE; }
  virtual BOOL BeginResizeTracking(DWORD nRow, DWORD nCol, int nKind);
  virtual void MoveResizeTracking(DWORD nRow, DWORD nCol, int nKind, int nDistance);
  virtual void EndResizeTracking(DWORD nRow, DWORD nCol, int nKind, int nDistance);
  virtual void CancelResizeTracking();
  // TRUE while a row height or column width is dragged: the drag kind of the user-resize
  // feature (bit 0: rows) and the row or column being resized. Either pointer may be null.
  BOOL GetTrackingState(int* pnKind, DWORD* pnIndex);

  // ---- counts, insertion and removal (GXGridCoreRows.cpp)
  virtual DWORD GetRowCount();
  virtual DWORD GetColCount();
  virtual BOOL SetRowCount(DWORD nRows, UINT flags = GX_INVALIDATE);
  virtual BOOL SetColCount(DWORD nCols, UINT flags = GX_INVALIDATE);
  virtual BOOL StoreRowCount(DWORD nRows);
  virtual BOOL StoreColCount(DWORD nCols);
  virtual void UpdateChangedRowCount(DWORD nOldRows, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateChangedColCount(DWORD nOldCols, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL InsertRows(DWORD nRow, DWORD nCount, int* anHeights = NULL, CObArray* pCellsArray = NULL,
                          CObArray* pRowsArray = NULL, DWORD nColCount = 0, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL InsertCols(DWORD nCol, DWORD nCount, int* anWidths = NULL, CObArray* pCellsArray = NULL,
                          CObArray* pColsArray = NULL, DWORD nRowCount = 0, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL RemoveRows(DWORD nFromRow, DWORD nToRow, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL RemoveCols(DWORD nFromCol, DWORD nToCol, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL StoreInsertRows(DWORD nRow, DWORD nCount, BOOL bProcessed = FALSE);
  virtual BOOL StoreInsertCols(DWORD nCol, DWORD nCount, BOOL bProcessed = FALSE);
  virtual BOOL StoreRemoveRows(DWORD nFromRow, DWORD nToRow, BOOL bProcessed = FALSE);
  virtual BOOL StoreRemoveCols(DWORD nFromCol, DWORD nToCol, BOOL bProcessed = FALSE);
  virtual void UpdateInsertRows(DWORD nRow, DWORD nCount, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateInsertCols(DWORD nCol, DWORD nCount, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateRemoveRows(DWORD nFromRow, DWORD nToRow, int* anOldHeights, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateRemoveCols(DWORD nFromCol, DWORD nToCol, int* anOldWidths, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL MoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL MoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL StoreMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed = FALSE);
  virtual BOOL StoreMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed = FALSE);
  virtual void UpdateMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual void UpdateMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);
  virtual BOOL CanDragSelectedRows(DWORD, DWORD);
  virtual BOOL CanDragSelectedCols(DWORD, DWORD);
  virtual BOOL OnDraggingRows(DWORD, DWORD, DWORD) { return TRUE; }
  virtual BOOL OnDraggingCols(DWORD, DWORD, DWORD) { return TRUE; }
  virtual BOOL OnDropRows(DWORD, DWORD, DWORD) { return TRUE; }
  virtual BOOL OnDropCols(DWORD, DWORD, DWORD) { return TRUE; }
  virtual BOOL CanStartFill() { return TRUE; }
  // Veto of a fill target shown while the fill handle is dragged.
  virtual BOOL CanFillRange(const CGXRange&, const CGXRange&) { return TRUE; }

  // ---- feature forwarders (GXGridCore.cpp)
  CGXGridFeature* GetFeature(int nSlot) const { return m_apFeatures[nSlot]; }
  // Stores a feature object in an empty slot; a filled slot keeps its object and the new
  // one is deleted. Answers the object in the slot.
  CGXGridFeature* EnableFeature(int nSlot, CGXGridFeature* pFeature);
  void SetDragFillImp(CGXGridFeature* pFeature) { m_apFeatures[gxFeatureDragFill] = pFeature; }
  CGXAbstractCommandFactory* GetCommandFactory() const;

  virtual BOOL HideRows(DWORD nFrom, DWORD nTo, BOOL bHide = TRUE, CByteArray* pArray = NULL, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL HideCols(DWORD nFrom, DWORD nTo, BOOL bHide = TRUE, CByteArray* pArray = NULL, UINT flags = GX_INVALIDATE, int ctCmd = gxDo);
  virtual BOOL IsRowHidden(DWORD nRow);
  virtual BOOL IsColHidden(DWORD nCol);
  virtual BOOL StoreHideRow(DWORD nRow, BOOL bHide);
  virtual BOOL StoreHideCol(DWORD nCol, BOOL bHide);
  virtual BOOL ResizeRowHeightsToFit(CGXRange range, BOOL bResizeCoveredCells = TRUE, UINT nFlags = GX_UPDATENOW);
  virtual BOOL ResizeColWidthsToFit(CGXRange range, BOOL bResizeCoveredCells = TRUE, UINT nFlags = GX_UPDATENOW);

  // Sorting (the sort feature; FALSE or nothing without it). An order lists for each position
  // of the range, counted from its first row (column), the position whose data comes there.
  virtual void SortLines(const CGXSortInfoArray& keys, CGXSortLine** ppLines, INT_PTR nLines);
  virtual BOOL SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW);
  virtual BOOL SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags = GX_UPDATENOW);
  virtual BOOL MoveDataRows(const CGXRange& range, const CDWordArray& order, UINT flags = GX_UPDATENOW, int ctCmd = gxDo);
  virtual BOOL MoveDataCols(const CGXRange& range, const CDWordArray& order, UINT flags = GX_UPDATENOW, int ctCmd = gxDo);
  virtual BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order);
  virtual BOOL StoreMoveDataCols(const CGXRange& range, const CDWordArray& order);
  virtual void UpdateMoveDataRows(const CGXRange& range, UINT flags = GX_UPDATENOW, BOOL bCreateHint = TRUE);
  virtual void UpdateMoveDataCols(const CGXRange& range, UINT flags = GX_UPDATENOW, BOOL bCreateHint = TRUE);
  virtual void GetSortKeysRow(DWORD nRow, const CGXSortInfoArray& keys, CGXSortLine& line);
  virtual void GetSortKeysCol(DWORD nCol, const CGXSortInfoArray& keys, CGXSortLine& line);
  // The text by which one cell sorts, as the control of its style makes it.
  virtual BOOL GetSortKeyText(DWORD nRow, DWORD nCol, const CGXSortKey& key, const CGXStyle& style, CString& sKey);
  // The sort key text of a cell, as the given control makes it.
  virtual BOOL GetSortKey(CGXControl* pControl, DWORD nRow, DWORD nCol, const void* pSortInfo, const CGXStyle& style,
                          CString& sKey);

  virtual BOOL SetCoveredCellsRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags = GX_UPDATENOW, int ctCmd = gxDo);
  virtual CGXRange* GetCoveredCellsRowCol(DWORD nRow, DWORD nCol, CGXRange& range);
  virtual void WidenRangeByCoveredCells(CGXRange& range);
  void DelayFloatCells(const CGXRange& range, DWORD nMax = (DWORD)-1);
  CGXRange* GetFloatCellsRange(DWORD nRow, DWORD nCol, CGXRange& range);
  void WidenRangeByFloatCells(CGXRange& range);
  void DelayMergeCells(const CGXRange& range, DWORD nMaxRow = (DWORD)-1, DWORD nMaxCol = (DWORD)-1);
  CGXRange* GetMergeCellsRange(DWORD nRow, DWORD nCol, CGXRange& range, int nDirection = -1);
  void WidenRangeByMergedCells(CGXRange& range);

  virtual void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // The drawing rectangle of a printed page less the properties' margins.
  virtual void AdjustPrintRect(CDC* pDC, CPrintInfo* pInfo);
  // The page header and footer of the current page, through the print feature.
  virtual void PrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo);

  // ---- range selection (GXGridCoreSelect.cpp). The selection is the parameter object's
  // range list; the range-selection feature changes it interactively and keeps the screen in
  // step by inverting the cells whose state changed.
  // Sets the range at pos (null: clears the selection). Tests the area against the current
  // cell first; without the feature that test is the answer.
  virtual BOOL SetSelection(POSITION pos, DWORD nTop = 0, DWORD nLeft = 0, DWORD nBottom = 0, DWORD nRight = 0);
  BOOL SyncSelectionWithCurrentCell(POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight) {
    return SetSelection(pos, nTop, nLeft, nBottom, nRight);
  }
  virtual void SelectRange(const CGXRange& range, BOOL bSelect = TRUE, BOOL bUpdate = TRUE);
  virtual BOOL StoreSelectRange(const CGXRange& range, BOOL bSelect);
  virtual void UpdateSelectRange(const CGXRange& range, const CGXRangeList* pOldList = NULL, BOOL bCreateHint = TRUE);
  virtual void UpdateChangedSelection(POSITION pos, DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight,
                                      BOOL bCreateHint = TRUE);
  virtual void UpdateWholeSelection(BOOL bCreateHint = TRUE);
  // Copies the valid selected ranges; with bAddCurrentCell an empty selection gives the
  // current cell. TRUE when the copy is not empty.
  BOOL CopyRangeList(CGXRangeList& list, BOOL bAddCurrentCell);
  // Hooks of the selection: a refusal ends the step and leaves the list as it was.
  virtual BOOL OnStartSelection(DWORD nRow, DWORD nCol, UINT flags, CPoint point);
  virtual BOOL CanChangeSelection(CGXRange* pRange, BOOL bIsClearing, BOOL bIsDragging);
  virtual void PrepareChangeSelection(CGXRange*, BOOL, BOOL) {}
  virtual void OnChangedSelection(const CGXRange* pRange, BOOL bIsClearing, BOOL bIsDragging);
  // Draws one cell's change of selected state (a covered block once, from its top-left cell).
  virtual void InvertCell(CDC* pDC, DWORD nRow, DWORD nCol);
  // The list-box mode of the parameter object: 0 off, 1 one row, 2 several rows.
  int GetListBoxMode() const;
  // Mouse flags word (m_nMouseState): a tracked press, a selection being dragged, Ctrl at the
  // press, the press on the active current cell, a fill drag.
  enum { GX_MOUSE_DOWN = 0x01, GX_MOUSE_SELECTING = 0x02, GX_MOUSE_CTRL = 0x80, GX_MOUSE_ONCURRENT = 0x100,
         GX_MOUSE_FILLDRAG = 0x200 };
  POSITION m_posEditSel = NULL;          // the range the user is extending
  DWORD m_nSelAnchorRow = 0, m_nSelAnchorCol = 0;
  DWORD m_nSelMouseRow = 0, m_nSelMouseCol = 0;  // the cell the mouse last reached
  DWORD m_nHitRow = 0, m_nHitCol = 0;    // the cell of the press
  BOOL m_bDrawingSelection = FALSE;
  BOOL m_bNoFloatEvaluation = FALSE, m_bNoMergeEvaluation = FALSE;

  // ---- enabling the per-grid features (GXGridCoreEnable.cpp), called by the control
  // factory in its order. Each fills its slot once and always makes its chained calls.
  virtual void EnableFindReplace();
  virtual void EnableHideCells();
  virtual void EnableAutoScroll();  // adds the auto-scroll plug-in (once; GXAutoScroll.cpp)
  virtual void EnableResizeToFit();
  virtual void EnableUpdateHints();
  virtual void EnableUndo();
  virtual void EnableSort();
  virtual void EnableOldDrawing();
  virtual void EnableCoveredCells();
  virtual void EnableMergeCells();
  virtual void EnableFloatCells();
  virtual void EnablePrinting();
  virtual void EnableUserSelectRange();
  virtual void EnableExcelLikeFrame();
  virtual void EnableUserDragSelectRange();
  virtual void EnableUserResizeCells();
  virtual void EnableOptimizedUpdate();
  virtual void EnableMarkEditHeader();
  virtual void EnableFreezeMenuHelper();
  virtual void EnableDirectCopyMoveCells();
  virtual void EnableTextDataExchange();
  virtual void EnableStyleDataExchange();
  virtual void EnableCutPaste();
  virtual void EnableClearCells();
  virtual void EnableExcelLikeFill();
  virtual void EnableDrawSpannedCells();
  virtual void EnableCalcSize();
  virtual void EnableMoveRowsCols();
  virtual void UpdateSelectionFrame(CDC* pDC, BOOL bErase, const CGXRange* pRange);
  BOOL LockSelectionFrame(BOOL bLock, BOOL bCreateHint = TRUE);

  virtual BOOL Copy();
  virtual BOOL Paste();
  virtual BOOL Cut();
  virtual BOOL Clear(BOOL bStyles = TRUE);
  virtual BOOL CanCopy();
  virtual BOOL CanCut();
  virtual BOOL CanPaste();
  virtual BOOL CanClear();
  virtual BOOL CopyRangeListToClipboard(const CGXRangeList& list);
  BOOL CopyRangeToClipboard(const CGXRange& range);
  virtual BOOL CutRangeList(const CGXRangeList& list, BOOL bStyles = TRUE);
  BOOL CutRange(const CGXRange& range, BOOL bStyles = TRUE);
  virtual BOOL ClearCellsInList(const CGXRangeList& list, BOOL bStyles = TRUE);
  BOOL ClearRange(const CGXRange& range, BOOL bStyles = TRUE);
  virtual BOOL GetCopyTextRange(CString& strResult, const CGXRange& range);

  virtual BOOL FreezeRows();
  virtual BOOL CanFreezeRows();
  virtual BOOL UnfreezeRows();
  virtual BOOL CanUnfreezeRows();
  virtual BOOL FreezeCols();
  virtual BOOL CanFreezeCols();
  virtual BOOL UnfreezeCols();
  virtual BOOL CanUnfreezeCols();

  // Find and replace, the clipboard's text and style forms, the fill handle, dragging
  // selected rows and columns, header marks and spanned cells (GXGridCoreFeatures.cpp).
  // Without the feature the commands a user starts (find, replace, fill, drag, paste of
  // text) answer FALSE and say "not available" to the log; the queries answer FALSE quietly.
  virtual void ShowFindReplaceDialog(BOOL bFindOnly);
  virtual BOOL FindNextText(const CString& sFind, BOOL bDown, BOOL bMatchCase);
  virtual BOOL ReplaceSelection(const CString& sFind, BOOL bDown, BOOL bMatchCase, const CString& sReplace);
  virtual BOOL ReplaceAllText(const CString& sFind, const CString& sReplace, BOOL bMatchCase);
  virtual void OnFindReplaceMessage(CFindReplaceDialog* pDialog);
  virtual void OnTextNotFound(LPCSTR pszFind);  // a beep
  virtual BOOL CopyTextToFile(const CGXRangeList& list, CFile& file);
  virtual BOOL PasteTextFromBuffer(LPCSTR pszText, DWORD nLength, const CGXRange& range);
  virtual BOOL ParseTextCell(LPCSTR pszText, DWORD nLength, DWORD& nRows, DWORD& nCols);
  virtual BOOL PasteTextRowCol(DWORD nRow, DWORD nCol, const CString& sText, UINT flags, const CGXStyle* pOldStyle);
  virtual BOOL CopyCellsToFile(CArchive& ar, const CGXRangeList& list, BOOL bStoredOnly);
  virtual BOOL PasteCellsFromFile(DWORD nRow, DWORD nCol, CGXStyle& style, BOOL bStoredOnly);
  virtual BOOL SerializeCellsRange(CArchive& ar, const CGXRange& range, UINT flags);
  // Hook asked before the fill tracker grows to a range; FALSE keeps it from growing.
  virtual BOOL CanFillTo(const CGXRange& range) { return TRUE; }
  // Fills the target range from the source range (the feature takes them the other way round).
  virtual BOOL FillRange(const CGXRange& target, const CGXRange& source);
  virtual void SelectFilledRange(const CGXRange& range);
  virtual BOOL StartDragSelection(DWORD nRow, DWORD nCol);
  virtual BOOL MoveDragSelection(UINT nReserved1, UINT nReserved2, DWORD nRow, DWORD nCol);
  virtual BOOL DropDragSelection(UINT nReserved1, UINT nReserved2, DWORD nRow, DWORD nCol);
  virtual void CancelDragSelection();
  virtual void MarkEditHeader(DWORD nRow, DWORD nCol, int nKind, UINT flags);
  BOOL IsHeaderMarked(DWORD nRow, DWORD nCol);
  virtual BOOL RecalcSpannedCellsInView(const CGXRange* pRange, DWORD nFrozenRows, DWORD nFrozenCols, DWORD nTopRow,
                                        DWORD nLeftCol, DWORD nLastRow, DWORD nLastCol, BOOL b1, BOOL b2, BOOL b3);

  // Undo (forwarded to the command factory).
  virtual BOOL Undo();
  virtual BOOL Redo();
  virtual BOOL OnUpdateEditUndo(CCmdUI* pCmdUI);
  virtual BOOL OnUpdateEditRedo(CCmdUI* pCmdUI);
  virtual void BeginTrans(LPCSTR pszDescription);
  virtual void CommitTrans();
  virtual void Rollback();
  virtual void AddCommand(CGXCommand* pCmd, int ctCmd);
  virtual void RemoveLastCommand(int ctCmd);
  virtual void PositionCurrentCellForUndo(DWORD nRow, DWORD nCol, BOOL bSetCurrentCell = FALSE);
  virtual BOOL SetAdvancedUndo(BOOL bAdvUndo);
  virtual CObject* GetAdvancedUndoInfo();
  virtual BOOL UndoAdvanced(CObject* pAdvUndo, BOOL bCreateUndoInfo, BOOL bOnlyToolsOrFormula);
  virtual void CleanAdvancedUndo();
  virtual BOOL ExecuteCommand(CGXCommand* pCmd, int ctCmd);
  // Whether undo information is to be recorded for an operation of command type ctCmd.
  BOOL IsUndoRecording(int ctCmd) const;

  // Spare forwarders: their slots are never filled.
  virtual BOOL SpareFeatureA1(LPCSTR, const CGXRange&, CObject*) { return FALSE; }
  virtual BOOL SpareFeatureA3(LPCSTR, CObject*&, BOOL) { return FALSE; }
  // A click landed inside a cell editor's previous selection (a drag of the selected text
  // could start here); no feature of this library takes it.
  virtual BOOL SpareFeatureC1(DWORD, DWORD) { return FALSE; }

  // Copying and moving cell blocks inside the grid (the direct copy/move feature; FALSE
  // without it). MoveCells takes over pUndoInfo.
  virtual BOOL CopyCellsEx(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, UINT flags = GX_UPDATENOW);
  virtual BOOL StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol);
  virtual BOOL MoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject* pUndoInfo = NULL,
                         UINT flags = GX_UPDATENOW, int ctCmd = gxDo);
  virtual BOOL StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                              BOOL bCreateUndoInfo, int ctCmd);
  // Clipboard settings of the cut, copy and paste commands: the flags word (8 text form, 16
  // cell form, 32 composed styles, 512 and 1024 no new rows or columns by a paste, 4096
  // escaped line breaks and tabs; see GXGridClipboard.h), the cell separators of copy and
  // paste (empty: a tab) and the size of the last copied block.
  UINT m_nClipboardFlags = 56;
  CString m_sCopySeparator, m_sPasteSeparator;
  DWORD m_nLastCopiedRows = 0, m_nLastCopiedCols = 0;

  // ---- cell-control hooks (GXGridCoreCellHooks.cpp). The grid's answers to its cell
  // controls; program grids override them. The window layer calls the mouse hooks.
  virtual BOOL OnStartEditing(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnModifyCell(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnCancelEditing(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnCanceledEditing(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnEndEditing(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnLeftCell(DWORD, DWORD, DWORD, DWORD) { return TRUE; }
  virtual BOOL OnClearCell(DWORD, DWORD) { return TRUE; }
  virtual BOOL OnValidateCell(DWORD, DWORD) { return TRUE; }
  // A control binds to the current cell: the grid's hooks run, and OnMovedToCell when the
  // cell differs from the one bound last.
  virtual void OnInitCurrentCell(DWORD nRow, DWORD nCol) {
    CallGridHooks();
    if (nRow == m_nLastInitRow && nCol == m_nLastInitCol) return;
    m_nLastInitRow = nRow;
    m_nLastInitCol = nCol;
    OnMovedToCell(nRow, nCol);
  }
  DWORD m_nLastInitRow = (DWORD)-1, m_nLastInitCol = (DWORD)-1;
  virtual void OnClickedButtonRowCol(DWORD, DWORD) {}
  virtual BOOL OnLButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt);
  virtual BOOL OnMButtonClickedRowCol(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  virtual BOOL OnRButtonClickedRowCol(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  // Passed to the sort feature (sorting by a double-clicked header).
  virtual BOOL OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt);
  virtual BOOL OnMButtonDblClkRowCol(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  virtual BOOL OnRButtonDblClkRowCol(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  virtual BOOL OnMouseMoveOver(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  virtual BOOL IsActiveFrame() { return m_bActiveFrame; }
  void SetWarningText(LPCSTR psz) { m_sWarningText = psz; }
  const CString& GetWarningText() const { return m_sWarningText; }
  BOOL SetExpressionRowCol(DWORD nRow, DWORD nCol, const CString& s, UINT flags = GX_INVALIDATE);
  BOOL IsCellInRangeList(DWORD nRow, DWORD nCol) const;
  CString m_sWarningText;
  BOOL m_bActiveFrame = TRUE;  // the grid window is active (the window layer keeps it)

  // ---- drawing (GXGridCoreDraw.cpp, GXGridCoreDrawCells.cpp, GXGridCoreGdi.cpp)
  virtual void OnGridDraw(CDC* pDC);
  int SetDoubleBuffering(int nMode) { int n = m_nDoubleBuffering; m_nDoubleBuffering = nMode; return n; }
  void DelayPendingFloatCells(CGXDrawState& ds);
  void PrepareBlock(CGXDrawState& ds, std::vector<int>& anFirstPending);
  void DrawRecalculatedRow(CGXDrawState& ds, int i);
  void DrawBeyondLastRowCol(CGXDrawState& ds);
  virtual void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC);
  virtual void PrepareCellDraw(struct CGXDrawState& ds, int i, int j);
  void DrawCell(struct CGXDrawState& ds, int i, int j);
  virtual BOOL DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect, const CGXStyle& style);
  void DrawRowBackgrounds(struct CGXDrawState& ds, int i);
  void DrawColBorders(struct CGXDrawState& ds, int j);
  void DrawRowBorders(struct CGXDrawState& ds, int i);
  void DrawBorderSide(const CGXBorderPen& pen, const CRect& rect, int nSide, CDC* pDC, const CGXBrush* pInterior);
  void DrawStyleBorders(CDC* pDC, const CRect& rect, const CGXStyle& style);
  void FillRectWithBrush(CDC* pDC, const CRect& rect, const CGXBrush& brush);
  virtual void DrawGridLine(CDC* pDC, int x, int y, int dx, int dy, int nKind, int nClient, UINT flags);
  CRect CalcGridLineRect(int nKind, int nClient);
  void DrawGridLineAt(CDC* pDC, int nKind, int nClient, UINT flags);
  virtual void DrawInvertCells(struct CGXDrawState& ds);
  virtual void DrawInvertCell(CDC* pDC, DWORD nRow, DWORD nCol, CRect rect);
  // The rectangle of the cell at client row i0 and client column j0 from the grid's top left;
  // the From form continues the cached sums when neither index moved back.
  CRect CalcVisibleRange(DWORD nClientRow, DWORD nClientCol);
  CRect CalcVisibleRangeFrom(DWORD nClientRow, DWORD nClientCol);
  struct { DWORD i = 0, j = 0; int y = 0, x = 0; BOOL bValid = FALSE; } m_visibleSums;
  CRect SubtractBorders(const CRect& rect, const CGXStyle& style, BOOL bGridLines);
  CSize AddBorders(CSize size, const CGXStyle& style);
  virtual CFont* LookupOrCreateFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pPrevStyle);
  CFont* SelectZoomedFont(CDC* pDC, const CGXFont& font);
  // The grid's DC between operations (GXGridCoreDC.cpp): during a drawing pass the pass's;
  // otherwise a client DC of the grid window, prepared, with the zoomed standard font. It
  // stays until ReleaseGridDC, which keeps it during a pass or a long operation.
  CDC* GetGridDC();
  void ReleaseGridDC();
  class CClientDC* m_pGridDC = NULL;
  CFont* m_pGridDCOldFont = NULL;
  BOOL m_bGridDCFont = FALSE;
  CFont* LookupOrCreateGdiFont(const CGXFont& font);
  CBrush* LookupOrCreateBrush(const CGXBrush& brush);
  CPen* LookupOrCreatePen(const CGXBorderPen& pen);
  void FreeGdiCaches();
  BOOL GridLinesRightBottom() const;
  COLORREF GetPropertyColor(int nIndex);
  BOOL IsBlackWhite() const;
  int m_nDoubleBuffering = 0;
  struct CGXDrawState* m_pDrawState = NULL;  // the innermost running pass
  BOOL m_bBackgroundPending = FALSE;
  BOOL m_bDrawFrame = FALSE;
  BOOL m_bInvertCurrentCellOnce = FALSE;
  WORD m_wSelectionHighlight = 2;   // 1: the current cell is inverted with its selection
  BOOL m_bCurrentCellThickFrame = FALSE;
  BOOL m_bSimplePens = FALSE;       // pens made with CreatePenIndirect instead of geometric pens
  WORD m_wCurrentCellFrameMode = 2; // 0 always, 2 while the grid is active, else never
  int m_nDraggingPenStyle = PS_DASH;
  CPtrList m_RedrawList;            // CRect*: areas a double-buffered pass leaves alone
  // Fonts, brushes and pens by their packed values, created on first use.
  struct CGXGdiCacheOwner {
    struct CGXGdiCache* p = NULL;
    ~CGXGdiCacheOwner();
  } m_gdiCache;

protected:
  void PaintArea(CDC* pDC, const CRect& rectArea);
  DWORD LastClientRow();
  DWORD LastClientCol();
  void DrawGridLineColored(CDC* pDC, int x, int y, int dx, int dy, COLORREF cr);

public:

  // ---- members the Parts of the core share
  CGXAppData* m_pAppData;
  CWnd* m_pGridWnd;
  CDocument* m_pGridDoc;
  BOOL m_bIsViewContext;  // bound to the document: modified flag and hints reach it
  CGXGridParam* m_pParam;
  BOOL m_bOwnParam;
  BOOL m_bInitDone;
  int m_nDefaultStoreType;
  CRuntimeClass* m_pDataClass;
  CRuntimeClass* m_pStyleClass;

  // Feature slots (owned).
  CGXGridFeature* m_apFeatures[gxGridFeatureCount];
  CObList m_PluginList;  // CGXPluginComponent*, owned; attached by the initial update

  // Styles.
  CPtrList m_StyleBuffer;               // free list, CGXStyle*
  CGXMapCellToOb m_mapStyleCache;       // composed styles (CGXStyle) by row and column
  CPtrList m_CurrentCellStyleList;      // composed styles of the current cell
  CGXStyle* m_pStyleValue;              // value scratch style
  CGXStyle* m_pStyleGetValue;           // read scratch style
  CGXStyle* m_pStyleEdit;               // the style a control publishes while converting
  CGXStyle* m_pCurrentCellStyle;
  CGXControl* m_pCurrentCellControl;
  BOOL m_bKeepCurrentCellStyle;
  BOOL m_bUseCurrentCellStyle;
  BOOL m_bValueOnly;
  BOOL m_bNoValueOnlyScan;              // cleared for the time of a value read
  BOOL m_bInRangeOperation;
  CGXStyle* m_pStyleStandard;
  CGXStyle* m_pStyleRowHeader;
  CGXStyle* m_pStyleColHeader;
  CMapWordToPtr m_ControlMap;
  CGXControl* m_pDefaultControl;
  CGXControl* m_pLastControl;
  WORD m_nLastControlId;
  BOOL m_bKeepGDIObjects;
  BOOL m_bRecalcRedraw;                 // set by Recalc: a pass draws only rows with pending cells
  BOOL m_bDropDownOpen = FALSE;         // a cell's drop-down list is open
  BOOL m_bOldDrawingUsed;               // the old drawing path took a pass: it keeps every later one
  DWORD m_nKeepRow[2], m_nKeepCol[2];
  int m_nDrawDepth;                     // drawing passes in progress: no cache flush
  int m_nMouseState;                    // a mouse operation is in progress when not 0

  // Update locks (invariant 2).
  BOOL m_bLockScrollIntoView;  // LockUpdate: the next ScrollCellInView is skipped (invariant 2)
  BOOL m_bLockScrollbars;

  // Composed styles and text widths of one row, kept by the floating-cells and merge-cells
  // features; their styles come from and go back to the style free list.
  CGXRowStyleCache m_FloatCellsCache;
  CGXRowStyleCache m_MergeCellsCache;

  // Current cell.
  BOOL m_bCurrentCell;
  DWORD m_nCurrentRow, m_nCurrentCol;

  // Metrics.
  int m_dyHeight, m_dxWidth;            // screen character metrics
  int m_dyPrintHeight, m_dxPrintWidth;
  int m_nZoom;
  DWORD m_nTopRow, m_nLeftCol;
  DWORD m_nPrintTopRow, m_nPrintLeftCol;
  BOOL m_bPrinting;
  BOOL m_bPrintRange;
  CRect m_rectPrint;
  CRect m_rectGrid;
  BOOL m_bGridRect;
  DWORD m_nLastVisibleRow, m_nLastVisibleCol;
  DWORD m_nLastVisibleTopRow, m_nLastVisibleLeftCol;
  BOOL m_bLastVisibleRowBeyond, m_bLastVisibleColBeyond;
  BOOL m_bLimitRowHeights, m_bLimitColWidths;
  int m_nSplitterRow, m_nSplitterCol;
  CWnd* m_pSplitterParent = NULL;  // the splitter window a grid view is a pane of
  BOOL m_bShowHeaderRows = TRUE;   // a splitter pane shows its header rows
  BOOL m_bShowHeaderCols = TRUE;
  int m_nHitTolerance;
  BOOL m_bSelectionFrame;
  CGXRange m_FrameRange;  // the spreadsheet-like frame is drawn around it
  int m_nFrameType;       // 0 cells, 2 whole rows, 7 whole columns
  BOOL m_bFrameLocked;    // the frame is hidden until unlocked
  UINT m_nForceCursor;
  HCURSOR m_hcurDefault;

  // Undo state kept by the command factory.
  CString m_sTransName;
  BOOL m_bBlockCmd;
  BOOL m_bPendingCurrentCell;
  DWORD m_nPendingRow, m_nPendingCol;
  BOOL m_bPendingSetCurrentCell;
  CString m_sUndoTemplate, m_sRedoTemplate;

  // Update hints: senders and receivers do nothing while the flag is clear; a hint reaches
  // the grids whose hint id it carries (-1: every grid).
  BOOL m_bHintsEnabled;
  int m_nHintId;

  // Print-time state of the print feature: band starts (each list ends one past its last
  // row or column), the bands holding the screen's top row and left column, a redraw asked
  // for while printing, and when all rows and columns are counted first (0 never, 1 always,
  // 2 not for a preview).
  CDWordArray m_awPrintRowBands, m_awPrintColBands;
  int m_nPrintRowBand, m_nPrintColBand;
  BOOL m_bRedrawAfterPrinting;
  int m_nPrintCountMode;

protected:
  void DeleteFeatures();
  void ReleaseRowStyleCache(CGXRowStyleCache& cache);
  void LookupBaseStyles();
  CGXStyle* FindBaseStyle(UINT nResourceId);
  CGXData* GetData() const;
  BOOL IsLockReadOnly();
  void ClearLastVisible() { m_nLastVisibleRow = m_nLastVisibleCol = (DWORD)-1; }
  void EmptyCurrentCellStyle();
  BOOL StoreStyleThroughControl(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pCompose);
  BOOL StoreCellsOfRange(const CGXRange& range, const CGXStyle* pStyle, int mt, int nType, const CObArray* pArray,
                         CGXLongOperation& op, BOOL bProgress, DWORD& nRowDone, DWORD& nColDone);
  BOOL SetStyleRangeUndoInfo(const CGXRange& range, int nType, CGXLongOperation& op, BOOL bProgress, CObArray*& pUndo);
  DWORD ClientFromRow(DWORD r, DWORD f, DWORD t) const;
  DWORD RowFromClient(DWORD i, DWORD f, DWORD t) const;
  BOOL InsertOrRemove(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount, int* anSizes, CObArray* pCells,
                      CObArray* pHeaders, DWORD nOther, UINT flags, int ctCmd);
  BOOL StoreInsertOrRemove(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount, BOOL bProcessed);
  void UpdateChangedCount(BOOL bRows, DWORD nOld, UINT flags, BOOL bCreateHint);
  void AdjustPools(BOOL bRows, BOOL bInsert, DWORD nFirst, DWORD nLastOrCount);
  int HitTestLine(BOOL bCols, CPoint q, DWORD& j, CRect& R, BOOL& bNear);
  BOOL IsCursorActive();
};
