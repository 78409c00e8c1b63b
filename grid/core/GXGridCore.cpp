// GXGridCore.cpp - the grid core as an object: construction and destruction, parameter
// binding, the initial update, printing mode, the update lock and read-only state, the
// current cell as the core's operations see it, and the feature forwarders.
#include "GXGridCore.h"

#include <afxext.h>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXPlugin.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

// Every pointer starts as NULL or at a default, because the parameter object, styles, properties
// and data are only made or picked up later by OnGridInitialUpdate. The window and document are
// stored but not deleted by the core. The control factory is handed this object while the
// constructor still runs, so overrides of a derived class are not in effect when the features are
// registered.
CGXGridCore::CGXGridCore(CWnd* pGridWnd, CDocument* pGridDoc, BOOL bIsViewContext)
    : m_pAppData(GXGetAppData()), m_pGridWnd(pGridWnd), m_pGridDoc(pGridDoc), m_bIsViewContext(bIsViewContext),
      m_pParam(NULL), m_bOwnParam(FALSE), m_bInitDone(FALSE), m_nDefaultStoreType(1),
      m_pDataClass(RUNTIME_CLASS(CGXData)), m_pStyleClass(NULL), m_apFeatures{}, m_PluginList(10),
      m_StyleBuffer(10), m_CurrentCellStyleList(10), m_pStyleValue(NULL),
      m_pStyleGetValue(NULL), m_pStyleEdit(NULL), m_pCurrentCellStyle(NULL), m_pCurrentCellControl(NULL),
      m_bKeepCurrentCellStyle(FALSE), m_bUseCurrentCellStyle(TRUE), m_bValueOnly(FALSE), m_bNoValueOnlyScan(FALSE),
      m_bInRangeOperation(FALSE), m_pStyleStandard(NULL), m_pStyleRowHeader(NULL), m_pStyleColHeader(NULL),
      m_ControlMap(10), m_pDefaultControl(NULL), m_pLastControl(NULL), m_nLastControlId(0),
      m_bKeepGDIObjects(FALSE), m_bRecalcRedraw(FALSE), m_bOldDrawingUsed(FALSE), m_nKeepRow{0, 0}, m_nKeepCol{0, 0}, m_nDrawDepth(0), m_nMouseState(0),
      m_bLockScrollIntoView(FALSE), m_bLockScrollbars(FALSE), m_bCurrentCell(FALSE), m_nCurrentRow(0), m_nCurrentCol(0),
      m_dyHeight(15), m_dxWidth(10), m_dyPrintHeight(15), m_dxPrintWidth(10), m_nZoom(100), m_nTopRow(1),
      m_nLeftCol(1), m_nPrintTopRow(1), m_nPrintLeftCol(1), m_bPrinting(FALSE), m_bPrintRange(FALSE),
      m_rectPrint(0, 0, 0, 0), m_rectGrid(0, 0, 0, 0), m_bGridRect(FALSE), m_nLastVisibleRow((DWORD)-1),
      m_nLastVisibleCol((DWORD)-1), m_nLastVisibleTopRow(0), m_nLastVisibleLeftCol(0), m_bLastVisibleRowBeyond(FALSE),
      m_bLastVisibleColBeyond(FALSE), m_bLimitRowHeights(TRUE), m_bLimitColWidths(TRUE), m_nSplitterRow(0),
      m_nSplitterCol(0), m_nHitTolerance(8), m_bSelectionFrame(FALSE), m_nFrameType(0), m_bFrameLocked(FALSE), m_nForceCursor(0),
      m_hcurDefault(::LoadCursorA(NULL, MAKEINTRESOURCEA(32512))), m_bBlockCmd(FALSE), m_bPendingCurrentCell(FALSE),
      m_nPendingRow(0), m_nPendingCol(0), m_bPendingSetCurrentCell(FALSE), m_bHintsEnabled(FALSE), m_nHintId(0),
      m_nPrintRowBand(0), m_nPrintColBand(0), m_bRedrawAfterPrinting(FALSE), m_nPrintCountMode(0) {
  // An MFC map accepts a new hash table size only while it is empty, so this is done here, before
  // any style can be cached.
  m_mapStyleCache.InitHashTable(257);
  // Replaces the 1 from the initialiser list with the default kept in the application data.
  m_nDefaultStoreType = m_pAppData->m_nDefaultStoreType;
  // Without a factory the grid starts with no features.
  if (m_pAppData->m_pControlFactory != NULL) m_pAppData->m_pControlFactory->EnableGridFeatures(this);
}

// The order matters: controls go first, then the drawing caches, the parameter object if it is
// owned, the features, and last the plug-ins and buffered styles. m_pParam is already NULL when
// the features are deleted, so a feature's destructor cannot reach the parameter object through
// the core.
CGXGridCore::~CGXGridCore() {
  // The map owns its controls and each entry is deleted, so a control must not stand in it under
  // two ids.
  for (POSITION pos = m_ControlMap.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    m_ControlMap.GetNextAssoc(pos, id, pv);
    delete static_cast<CGXControl*>(pv);
  }
  // Empties the map at once, so that the steps below cannot find a deleted control by its id.
  m_ControlMap.RemoveAll();
  m_nDrawDepth = 0;
  m_bKeepCurrentCellStyle = FALSE;
  FreeObjectCache();
  delete m_pGridDC;  // kept by a long operation still running: released with the grid
  m_pGridDC = NULL;
  // The cached styles go back through RecycleStyle, so both caches are released before
  // m_StyleBuffer is emptied at the end.
  ReleaseRowStyleCache(m_FloatCellsCache);
  ReleaseRowStyleCache(m_MergeCellsCache);
  // A parameter object shared with other grids is set with bMustDelete FALSE and survives this
  // core.
  if (m_bOwnParam) delete m_pParam;
  m_pParam = NULL;
  // These pointers are only cleared; the deletion of controls is done by the loop over the map.
  m_pLastControl = m_pCurrentCellControl = m_pDefaultControl = NULL;
  delete m_pStyleValue;
  delete m_pStyleGetValue;
  delete m_pStyleEdit;
  delete m_pCurrentCellStyle;
  DeleteFeatures();
  while (!m_PluginList.IsEmpty()) delete m_PluginList.RemoveHead();
  while (!m_StyleBuffer.IsEmpty()) delete static_cast<CGXStyle*>(m_StyleBuffer.RemoveHead());
  // Ends the registrations that OnGridInitialUpdate made for the parameter object, properties,
  // styles map and data.
  m_pAppData->RemoveGridUser(this);
}

// Each slot is set to NULL through the reference, so a forwarder called afterwards gives its
// answer for a missing feature instead of using a deleted one.
void CGXGridCore::DeleteFeatures() {
  for (CGXGridFeature*& p : m_apFeatures) {
    delete p;
    p = NULL;
  }
}

// Replaces the parameter object and records whether the core must delete it. Passing the object
// already in use changes only the ownership flag, and passing NULL creates a fresh object, so
// m_pParam is not NULL after a normal return.
void CGXGridCore::SetParam(CGXGridParam* pParam, BOOL bMustDelete) {
  if (pParam == m_pParam) {
    m_bOwnParam = bMustDelete;
    return;
  }
  if (m_bOwnParam) delete m_pParam;
  // Cleared before the allocation below: if that throws, the core holds no pointer to the deleted
  // object and the destructor does not delete it a second time.
  m_pParam = NULL;
  m_bOwnParam = FALSE;
  if (pParam == NULL) pParam = new CGXGridParam;  // a failed allocation raises
  m_pParam = pParam;
  m_bOwnParam = bMustDelete;
  // The base style pointers were found for the previous parameter object, so they must not outlive
  // it; OnGridInitialUpdate looks them up again.
  m_pStyleStandard = m_pStyleRowHeader = m_pStyleColHeader = NULL;
}

// bBound decides whether the grid acts as a view of its document. SetModifiedFlag, UpdateAllViews
// and the sending of hints do nothing while it is FALSE, even if a document is set.
void CGXGridCore::SetGridWnd(CWnd* pWnd, CDocument* pDoc, BOOL bBound) {
  m_pGridWnd = pWnd;
  m_pGridDoc = pDoc;
  m_bIsViewContext = bBound;
}

// Answers NULL both before a parameter object is set and while that object has no data yet, so
// callers have to test the result.
CGXData* CGXGridCore::GetData() const { return m_pParam != NULL ? m_pParam->GetData() : NULL; }

// Brings the grid to a working state in dependent steps: styles, parameter object, properties,
// styles map, base styles, data, metrics, and then the current cell. Whatever the parameter object
// already carries is kept and only missing parts are created, which lets several grids share one
// parameter object. Each part is registered with AddGridUser once it is certain to exist.
void CGXGridCore::OnGridInitialUpdate() {
  WNDCLASSA wc;
  // The window class must be registered for this module beforehand. The test stands first, so the
  // exception leaves the grid as it was.
  if (!::GetClassInfoA(AfxGetInstanceHandle(), "GXWND", &wc)) AfxThrowNotSupportedException();
  GXSetDropDownTransition(FALSE);
  // List entries that are not plug-in components are passed over.
  for (POSITION pos = m_PluginList.GetHeadPosition(); pos != NULL;)
    if (auto* p = dynamic_cast<CGXPluginComponent*>(m_PluginList.GetNext(pos))) p->PlugIn(m_pGridWnd);

  if (m_pStyleValue == NULL) m_pStyleValue = CreateStyle();
  if (m_pStyleGetValue == NULL) m_pStyleGetValue = CreateStyle();
  // The style class is taken from a style that CreateStyle really returned, so the styles map made
  // below works with the same class as the grid's own styles.
  m_pStyleClass = m_pStyleValue->GetRuntimeClass();
  if (m_pParam == NULL) SetParam(new CGXGridParam, TRUE);
  m_pAppData->AddGridUser(m_pParam, this);
  FreeObjectCache();

  if (m_pParam->GetProperties() == NULL) {
    CGXProperties* pProp = new CGXProperties;
    // The defaults are added before the profile is read, and the profile is read only when the
    // application has a profile implementation.
    pProp->AddDefaultUserProperties();
    if (m_pAppData->m_pGridProfileImp != NULL) pProp->ReadProfile();
    m_pParam->SetProperties(pProp, TRUE);
  }
  m_pAppData->AddGridUser(m_pParam->GetProperties(), this);

  if (m_pParam->GetStylesMap() == NULL) {
    CGXStylesMap* pMap = new CGXStylesMap(m_pStyleClass);
    pMap->CreateStandardStyles();
    if (m_pAppData->m_pGridProfileImp != NULL) pMap->ReadProfile();
    m_pParam->SetStylesMap(pMap, TRUE);
  }
  m_pAppData->AddGridUser(m_pParam->GetStylesMap(), this);

  // Has to follow the installation of the styles map. The standard style it finds decides which
  // control is created and registered next.
  LookupBaseStyles();
  if (m_pAppData->m_pControlFactory != NULL && m_pStyleStandard != NULL) {
    CGXControl* pControl = m_pAppData->m_pControlFactory->CreateControl(m_pStyleStandard->GetControl(), this);
    if (pControl != NULL) RegisterControl(m_pStyleStandard->GetControl(), pControl, TRUE, FALSE);
  }

  // The class in m_pDataClass must be CGXData or derive from it, because the created object is
  // cast without a check. InitParam is called only for a data object created here, not for one
  // that came with the parameter object.
  if (m_pParam->GetData() == NULL) {
    CGXData* pData = static_cast<CGXData*>(m_pDataClass->CreateObject());
    m_pParam->SetData(pData, TRUE);
    pData->InitParam(m_pParam);
  }
  m_pAppData->AddGridUser(m_pParam->GetData(), this);

  m_pParam->m_bInitDone = TRUE;
  // A stored zoom of zero or below counts as not set and becomes 100. The zoom is fixed before the
  // font metrics are updated.
  m_nZoom = m_pParam->GetProperties()->m_nZoom > 0 ? m_pParam->GetProperties()->m_nZoom : 100;
  UpdateFontMetrics();
  m_bInitDone = TRUE;

  // The first scrollable row lies just below the frozen ones: with 2 frozen rows a top row of 1 is
  // raised to 3, while a top row of 7 stays. Columns follow the same rule.
  if (m_nTopRow < GetFrozenRows() + 1) m_nTopRow = GetFrozenRows() + 1;
  if (m_nLeftCol < GetFrozenCols() + 1) m_nLeftCol = GetFrozenCols() + 1;

  // Takes over the current cell remembered in the parameter object. Row or column 0 means there is
  // none, and a position beyond the present row or column count is ignored.
  if (m_pParam->m_nCurrentRow != 0 && m_pParam->m_nCurrentCol != 0 && m_pParam->m_nCurrentRow <= GetRowCount() &&
      m_pParam->m_nCurrentCol <= GetColCount()) {
    StoreCurrentCell(TRUE, m_pParam->m_nCurrentRow, m_pParam->m_nCurrentCol);
    CallGridHooks();
  }
  // The frame starts on the first selected range, or is marked invalid when nothing is selected.
  m_FrameRange.valid = FALSE;
  if (!m_pParam->m_SelRects.IsEmpty()) m_FrameRange = *m_pParam->m_SelRects.GetHead();
  m_pCurrentCellControl = NULL;
  UpdateFontMetrics();
  UpdateScrollbars(TRUE, FALSE);
  ReleaseRowStyleCache(m_FloatCellsCache);
}

// Gives the styles back for reuse and empties both arrays together, so that widths cannot remain
// without their styles. Calling it on an empty cache does nothing.
void CGXGridCore::ReleaseRowStyleCache(CGXRowStyleCache& cache) {
  for (INT_PTR i = 0; i < cache.m_apStyles.GetSize(); ++i) RecycleStyle(static_cast<CGXStyle*>(cache.m_apStyles[i]));
  cache.m_apStyles.RemoveAll();
  cache.m_awWidths.RemoveAll();
}

// Switches printing mode on or off. With bClientToRect the window's client area becomes the print
// rectangle, and the print metrics and first printed row and column are set up as well.
void CGXGridCore::SetPrinting(BOOL bPrint, BOOL bClientToRect) {
  // Runs only on the change from off to on, so a repeated call with TRUE does not transfer the
  // cell again. It comes before m_bPrinting is set, because from then on GetGridRect answers the
  // print rectangle instead of the window's.
  if (bPrint && !m_bPrinting && IsActiveCurrentCell()) {
    TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    if (CGXControl* p = GetCurrentCellControl()) p->SetActive(FALSE);
  }
  m_bPrinting = bPrint;
  if (bClientToRect) {
    if (m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL) m_pGridWnd->GetClientRect(&m_rectPrint);
    // The standard font measured for printing; the print feature prepares the printer's DC
    // and measures again on it.
    int w = m_dxPrintWidth, h = m_dyPrintHeight;
    // The current print sizes go in as starting values and are written back after measuring.
    MeasureStandardFont(w, h);
    m_dxPrintWidth = w;
    m_dyPrintHeight = h;
    // Printing starts right after the frozen lines: with 1 frozen column the first printed column
    // is 2.
    m_nPrintLeftCol = GetFrozenCols() + 1;
    m_nPrintTopRow = GetFrozenRows() + 1;
  }
  // The flag is mirrored in the properties, which can be reached without the core.
  if (m_pParam != NULL && m_pParam->GetProperties() != NULL) m_pParam->GetProperties()->m_bPrinting = bPrint;
}

void CGXGridCore::SetModifiedFlag(BOOL bModified) {
  if (m_bIsViewContext && m_pGridDoc != NULL) m_pGridDoc->SetModifiedFlag(bModified);
}

// A sender that is not a CView becomes NULL, and for MFC a NULL sender means that every view of
// the document is updated, none being left out.
void CGXGridCore::UpdateAllViews(CWnd* pSender, LPARAM lHint, CObject* pHint) {
  if (m_bHintsEnabled && m_bIsViewContext && m_pGridDoc != NULL)
    m_pGridDoc->UpdateAllViews(dynamic_cast<CView*>(pSender), lHint, pHint);
}

// The receiving side of the hints: the update hint feature carries out what another view reported.
// Nothing happens while hints are disabled or the feature is not enabled.
void CGXGridCore::OnGridUpdate(CObject* pHint) {
  auto* p = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (m_bHintsEnabled && p != NULL) p->OnHint(this, pHint);
}

// The print rectangle comes first, then a rectangle set by SetGridRect, then the client area of
// the window. Without any of them the result is empty.
CRect CGXGridCore::GetGridRect() const {
  CRect rect(0, 0, 0, 0);
  if (m_bPrinting)
    rect = m_rectPrint;
  else if (m_bGridRect)
    rect = m_rectGrid;
  else if (m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL)
    m_pGridWnd->GetClientRect(&rect);
  // A rectangle with swapped edges, such as left 20 and right 10, is answered as empty, so callers
  // can rely on width and height not being negative.
  if (rect.right < rect.left || rect.bottom < rect.top) rect.SetRect(0, 0, 0, 0);
  return rect;
}

// With bSet TRUE and a NULL rectangle the one stored earlier comes back into use, since switching
// off does not clear it.
void CGXGridCore::SetGridRect(BOOL bSet, LPCRECT rect) {
  m_bGridRect = bSet;
  if (bSet && rect != NULL) m_rectGrid = *rect;
}

BOOL CGXGridCore::LockUpdate(BOOL bLock) {
  BOOL bOld = m_bLockScrollIntoView;
  m_bLockScrollIntoView = bLock;
  return bOld;
}

BOOL CGXGridCore::IsUpdateLocked() const { return m_pParam != NULL && m_pParam->m_bLockUpdate; }

// The old state is read before StoreReadOnly overwrites it, because the hint to the other views
// carries it. Without a parameter object nothing is stored and the result is FALSE.
BOOL CGXGridCore::SetReadOnly(BOOL bReadOnly) {
  BOOL bOld = IsReadOnly();
  if (!StoreReadOnly(bReadOnly)) return FALSE;
  return UpdateReadOnly(bOld, TRUE);
}

BOOL CGXGridCore::IsReadOnly() { return m_pParam != NULL && m_pParam->m_bReadOnly; }

// The lock counts only together with the read-only state; the lock flag alone answers FALSE.
BOOL CGXGridCore::IsLockReadOnly() { return m_pParam != NULL && m_pParam->m_bLockReadOnly && IsReadOnly(); }

BOOL CGXGridCore::StoreReadOnly(BOOL bReadOnly) {
  // Before the initial update there is nothing to hold the state.
  if (m_pParam == NULL) return FALSE;
  m_pParam->m_bReadOnly = bReadOnly;
  return TRUE;
}

BOOL CGXGridCore::UpdateReadOnly(BOOL bOldReadOnly, BOOL bCreateHint) {
  BOOL bResult = TRUE;
  // The active control was initialised under the old state, so it is reset and initialised again
  // on the same cell.
  if (IsActiveCurrentCell()) {
    CGXControl* p = GetCurrentCellControl();
    p->Reset();
    p->Init(m_nCurrentRow, m_nCurrentCol);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateReadOnly(this, bOldReadOnly);
  return bResult;
}

BOOL CGXGridCore::ShowScrollBar(UINT nBar, BOOL bShow) {
  if (m_pGridWnd == NULL || m_pGridWnd->m_hWnd == NULL) return FALSE;
  return ::ShowScrollBar(m_pGridWnd->m_hWnd, (int)nBar, bShow);
}

CWnd* CGXGridCore::IsChildOfRegisteredParent() const { return m_pAppData->FindRegisteredParent(m_pGridWnd); }

WORD CGXGridCore::GetFloatCellsMode() const { return m_pParam != NULL ? m_pParam->m_wFloatCellsMode : 0; }
WORD CGXGridCore::GetMergeCellsMode() const { return m_pParam != NULL ? m_pParam->m_wMergeCellsMode : 0; }

// Asks for covered, then merged, then floating cells, and the first hit wins. The answer is the
// caller's own range object, now filled, or NULL for a cell that stands alone, so there is nothing
// to free.
CGXRange* CGXGridCore::GetCellRangeRowCol(DWORD nRow, DWORD nCol, CGXRange& range) {
  if (GetCoveredCellsRowCol(nRow, nCol, range) != NULL) return &range;
  if (GetMergeCellsRange(nRow, nCol, range, -1) != NULL) return &range;
  if (GetFloatCellsRange(nRow, nCol, range) != NULL) return &range;
  return NULL;
}

// ---------------------------------------------------------------------------------------
// Redraw entry points (drawing itself is the window layer's)

#define GX_HINT_SENDER static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint])

// Drops the remembered last visible cells and the drawing cache even when nothing is painted. The
// hint is sent before the lock and window tests, so other views still hear of the change; flags of
// 0 limit the call to these steps.
void CGXGridCore::Redraw(UINT flags, BOOL bCreateHint) {
  ClearLastVisible();
  FreeObjectCache();
  if (bCreateHint && m_bIsViewContext && GX_HINT_SENDER != NULL) GX_HINT_SENDER->HintRedraw(this, flags);
  if (IsUpdateLocked() || m_pGridWnd == NULL || m_pGridWnd->m_hWnd == NULL || flags == 0) return;
  ::InvalidateRect(m_pGridWnd->m_hWnd, NULL, FALSE);
  // InvalidateRect only marks the area for a later paint message; GX_UPDATENOW makes the window
  // paint before this call returns.
  if (flags & GX_UPDATENOW) ::UpdateWindow(m_pGridWnd->m_hWnd);
}

void CGXGridCore::RedrawRowCol(const CGXRange& range, UINT flags, BOOL bCreateHint) {
  if (bCreateHint && m_bIsViewContext && GX_HINT_SENDER != NULL) GX_HINT_SENDER->HintRedrawRowCol(this, range, flags);
  if (IsUpdateLocked() || m_pGridWnd == NULL || m_pGridWnd->m_hWnd == NULL || flags == 0) return;
  // Works on a copy, because row, column and table ranges are widened to real bounds. For rows 3
  // to 5 in a grid of 10 columns the copy gets left 0 and right 10, headers included.
  CGXRange r(range);
  if (r.IsRows() || r.IsTable()) r.left = 0, r.right = GetColCount();
  if (r.IsCols() || r.IsTable()) r.top = 0, r.bottom = GetRowCount();
  CRect rect = CalcRectFromRowCol(r.top, r.left, r.bottom, r.right);
  // Whole rows are invalidated up to the grid's right edge, and whole columns down to its bottom
  // edge, so the empty space behind the last cell is repainted too.
  if (r.IsRows() || r.IsTable()) rect.right = GetGridRect().right;
  if (r.IsCols() || r.IsTable()) rect.bottom = GetGridRect().bottom;
  if (rect.IsRectEmpty()) return;
  ::InvalidateRect(m_pGridWnd->m_hWnd, &rect, FALSE);
  if (flags & GX_UPDATENOW) ::UpdateWindow(m_pGridWnd->m_hWnd);
}

// Returns the previous state, so nested callers can restore it instead of simply unlocking.
BOOL CGXGridCore::LockScrollbars(BOOL bLock) {
  BOOL bOld = m_bLockScrollbars;
  m_bLockScrollbars = bLock;
  return bOld;
}

// FALSE means either that there was nothing to recalculate (no data, an empty grid, no formula
// engine) or that a forced recalculation ended with an error. Without bForceRecalc the waiting
// cells are only redrawn and no error text is asked for.
BOOL CGXGridCore::Recalc(BOOL bForceRecalc, CString* pErrorText, BOOL bCreateHint) {
  CGXData* pData = GetData();
  if (pData == NULL || GetRowCount() == 0 || GetColCount() == 0) return FALSE;
  // A data object without a formula engine answers the pending test by writing a value into
  // its scratch style: then there is nothing to recalculate.
  pData->m_valueStyle.SetIncludeValue(FALSE);
  // The answer itself is ignored; only the effect on the scratch style, whose value was cleared
  // just before, is looked at.
  IsRecalcPending(1, 1);
  if (pData->m_valueStyle.GetIncludeValue()) return FALSE;
  if (bForceRecalc) {
    // Clears an older error first, so that a text found below belongs to this recalculation.
    ResetRecalcError();
    RecalcCells(FALSE);
  }
  RecalcRedraw();
  if (bCreateHint && m_bIsViewContext && GX_HINT_SENDER != NULL) GX_HINT_SENDER->HintRecalc(this, bForceRecalc);
  BOOL bResult = TRUE;
  CString sError;
  if (bForceRecalc && GetRecalcErrorText(sError)) {
    // A caller that passes a string gets the text and no message box; otherwise the user sees it.
    // The error is then cleared so that it is not reported twice.
    if (pErrorText != NULL)
      *pErrorText = sError;
    else
      AfxMessageBox(sError, MB_OK);
    ResetRecalcError();
    bResult = FALSE;
  }
  // The pending marks go last, because the redraw above uses them to choose what to paint.
  ClearRecalculatedCells();
  return bResult;
}

// Paints at once only the rows whose cells wait for recalculation; the pass notes the cells
// it drew in the parameter object's list of recalculated cells.
void CGXGridCore::RecalcRedraw() {
  // Paints what was already invalid in the normal way, before the flags below limit painting to
  // rows that wait for recalculation.
  if (m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL) ::UpdateWindow(m_pGridWnd->m_hWnd);
  // Both flags are saved and put back, also when drawing throws, so the call can run inside an
  // outer operation that already keeps its drawing objects.
  const BOOL bOldKeep = m_bKeepGDIObjects, bOldRecalc = m_bRecalcRedraw;
  m_bKeepGDIObjects = m_bRecalcRedraw = TRUE;
  try {
    Redraw(GX_UPDATENOW, FALSE);
  } catch (...) {
    m_bKeepGDIObjects = bOldKeep, m_bRecalcRedraw = bOldRecalc;
    throw;
  }
  m_bKeepGDIObjects = bOldKeep, m_bRecalcRedraw = bOldRecalc;
  // The cache is freed only if no outer caller had asked to keep it.
  if (!bOldKeep) FreeObjectCache();
}

// Takes the pending mark from each cell of the noted ranges and then empties the list for the next
// pass. A range of rows 2 to 3 and columns 1 to 4 leads to 8 calls.
void CGXGridCore::ClearRecalculatedCells() {
  if (m_pParam == NULL) return;
  CGXRangeList& list = m_pParam->m_RecalcRanges;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CGXRange* p = list.GetNext(pos);
    for (DWORD r = p->top; r <= p->bottom; ++r)
      for (DWORD c = p->left; c <= p->right; ++c) SetRecalcPending(r, c, FALSE);
  }
  list.DeleteAll();
}

void CGXGridCore::RecalcCells(BOOL bForceRecalc) {
  if (CGXData* pData = GetData()) pData->RecalcCells(bForceRecalc);
}

// ---------------------------------------------------------------------------------------
// Feature forwarders (invariant 1)

#define GX_FEATURE(T, slot) static_cast<T*>(m_apFeatures[slot])

// Takes over pFeature on every path. The first feature in a slot stays: a later one is deleted and
// the existing one is returned, so callers must go on with the returned pointer and not with the
// one they passed. A slot number out of range deletes the feature and answers NULL.
CGXGridFeature* CGXGridCore::EnableFeature(int nSlot, CGXGridFeature* pFeature) {
  if (nSlot < 0 || nSlot >= gxGridFeatureCount) {
    delete pFeature;
    return NULL;
  }
  if (m_apFeatures[nSlot] != NULL) {
    if (pFeature != m_apFeatures[nSlot]) delete pFeature;
    return m_apFeatures[nSlot];
  }
  return m_apFeatures[nSlot] = pFeature;
}

// The undo slot holds the command factory. The cast is not checked at run time, so a feature must
// be registered in the slot that matches its type.
CGXAbstractCommandFactory* CGXGridCore::GetCommandFactory() const {
  return GX_FEATURE(CGXAbstractCommandFactory, gxFeatureUndo);
}

// This forwarder sets the pattern for those below: it hands the core and the arguments to the
// feature in its slot, and answers FALSE when the slot is empty. A caller therefore cannot tell a
// missing feature from one that refused.
BOOL CGXGridCore::HideRows(DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags, int ctCmd) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->HideRows(this, nFrom, nTo, bHide, pArray, flags, ctCmd);
}
BOOL CGXGridCore::HideCols(DWORD nFrom, DWORD nTo, BOOL bHide, CByteArray* pArray, UINT flags, int ctCmd) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->HideCols(this, nFrom, nTo, bHide, pArray, flags, ctCmd);
}
// Without the feature no row counts as hidden.
BOOL CGXGridCore::IsRowHidden(DWORD nRow) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->IsRowHidden(this, nRow);
}
BOOL CGXGridCore::IsColHidden(DWORD nCol) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->IsColHidden(this, nCol);
}
BOOL CGXGridCore::StoreHideRow(DWORD nRow, BOOL bHide) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->StoreHideRow(this, nRow, bHide);
}
BOOL CGXGridCore::StoreHideCol(DWORD nCol, BOOL bHide) {
  auto* p = GX_FEATURE(CGXAbstractGridHideCellsImp, gxFeatureHideCells);
  return p != NULL && p->StoreHideCol(this, nCol, bHide);
}
BOOL CGXGridCore::ResizeRowHeightsToFit(CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) {
  auto* p = GX_FEATURE(CGXAbstractGridResizeToFitImp, gxFeatureResizeToFit);
  return p != NULL && p->ResizeRowHeightsToFit(this, range, bResizeCoveredCells, nFlags);
}
BOOL CGXGridCore::ResizeColWidthsToFit(CGXRange range, BOOL bResizeCoveredCells, UINT nFlags) {
  auto* p = GX_FEATURE(CGXAbstractGridResizeToFitImp, gxFeatureResizeToFit);
  return p != NULL && p->ResizeColWidthsToFit(this, range, bResizeCoveredCells, nFlags);
}

// Without the sort feature the lines keep the order in which they were passed.
void CGXGridCore::SortLines(const CGXSortInfoArray& keys, CGXSortLine** ppLines, INT_PTR nLines) {
  if (auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort)) p->SortLines(this, keys, ppLines, nLines);
}
BOOL CGXGridCore::SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->SortRows(this, sortRange, sortInfo, flags);
}
BOOL CGXGridCore::SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->SortCols(this, sortRange, sortInfo, flags);
}
BOOL CGXGridCore::MoveDataRows(const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->MoveDataRows(this, range, order, flags, ctCmd);
}
BOOL CGXGridCore::MoveDataCols(const CGXRange& range, const CDWordArray& order, UINT flags, int ctCmd) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->MoveDataCols(this, range, order, flags, ctCmd);
}
BOOL CGXGridCore::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->StoreMoveDataRows(this, range, order);
}
BOOL CGXGridCore::StoreMoveDataCols(const CGXRange& range, const CDWordArray& order) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->StoreMoveDataCols(this, range, order);
}
void CGXGridCore::UpdateMoveDataRows(const CGXRange& range, UINT flags, BOOL bCreateHint) {
  if (auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort)) p->UpdateMoveDataRows(this, range, flags, bCreateHint);
}
void CGXGridCore::UpdateMoveDataCols(const CGXRange& range, UINT flags, BOOL bCreateHint) {
  if (auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort)) p->UpdateMoveDataCols(this, range, flags, bCreateHint);
}
void CGXGridCore::GetSortKeysRow(DWORD nRow, const CGXSortInfoArray& keys, CGXSortLine& line) {
  if (auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort)) p->GetSortKeysRow(this, nRow, keys, line);
}
void CGXGridCore::GetSortKeysCol(DWORD nCol, const CGXSortInfoArray& keys, CGXSortLine& line) {
  if (auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort)) p->GetSortKeysCol(this, nCol, keys, line);
}
// A double click is offered to the sort feature, which decides from row and column whether it hit
// a header to sort by. FALSE means it was not used.
BOOL CGXGridCore::OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT, CPoint) {
  auto* p = GX_FEATURE(CGXAbstractGridSortImp, gxFeatureSort);
  return p != NULL && p->SortByHeaderClick(this, nRow, nCol);
}
// Gets the text a cell is sorted by from the control its style names. The key is emptied first, so
// nothing remains from the cell before it when a caller reuses the string.
BOOL CGXGridCore::GetSortKeyText(DWORD nRow, DWORD nCol, const CGXSortKey& key, const CGXStyle& style, CString& sKey) {
  sKey.Empty();
  CGXControl* pControl = GetRegisteredControl(style.GetControl());
  if (pControl == NULL) {  // a control that is not registered sorts by the plain value
    sKey = style.GetValue();
    return TRUE;
  }
  // The sort key travels as an untyped pointer, so a control's GetSortKey has to treat it as a
  // CGXSortKey on this path.
  return GetSortKey(pControl, nRow, nCol, &key, style, sKey);
}

BOOL CGXGridCore::GetSortKey(CGXControl* pControl, DWORD nRow, DWORD nCol, const void* pSortInfo,
                             const CGXStyle& style, CString& sKey) {
  return pControl != NULL && pControl->GetSortKey(nRow, nCol, pSortInfo, style, sKey);
}

BOOL CGXGridCore::SetCoveredCellsRowCol(DWORD nTop, DWORD nLeft, DWORD nBottom, DWORD nRight, UINT flags, int ctCmd) {
  auto* p = GX_FEATURE(CGXAbstractGridCoveredCellsImp, gxFeatureCoveredCells);
  return p != NULL && p->SetCoveredCellsRowCol(this, nTop, nLeft, nBottom, nRight, flags, ctCmd);
}
// Callers use the result as a test: NULL means the cell is not covered, or that the feature is
// missing.
CGXRange* CGXGridCore::GetCoveredCellsRowCol(DWORD nRow, DWORD nCol, CGXRange& range) {
  auto* p = GX_FEATURE(CGXAbstractGridCoveredCellsImp, gxFeatureCoveredCells);
  return p != NULL ? p->GetCoveredCellsRowCol(this, nRow, nCol, range) : NULL;
}
void CGXGridCore::WidenRangeByCoveredCells(CGXRange& range) {
  if (auto* p = GX_FEATURE(CGXAbstractGridCoveredCellsImp, gxFeatureCoveredCells)) p->WidenRangeByCoveredCells(this, range);
}
void CGXGridCore::DelayFloatCells(const CGXRange& range, DWORD nMax) {
  if (auto* p = GX_FEATURE(CGXAbstractGridFloatCellsImp, gxFeatureFloatCells)) p->DelayFloatCells(this, range, nMax);
}
CGXRange* CGXGridCore::GetFloatCellsRange(DWORD nRow, DWORD nCol, CGXRange& range) {
  auto* p = GX_FEATURE(CGXAbstractGridFloatCellsImp, gxFeatureFloatCells);
  return p != NULL ? p->GetFloatCellsRange(this, nRow, nCol, range) : NULL;
}
void CGXGridCore::WidenRangeByFloatCells(CGXRange& range) {
  if (auto* p = GX_FEATURE(CGXAbstractGridFloatCellsImp, gxFeatureFloatCells)) p->WidenRangeByFloatCells(this, range);
}
void CGXGridCore::DelayMergeCells(const CGXRange& range, DWORD nMaxRow, DWORD nMaxCol) {
  if (auto* p = GX_FEATURE(CGXAbstractGridMergeCellsImp, gxFeatureMergeCells)) p->DelayMergeCells(this, range, nMaxRow, nMaxCol);
}
CGXRange* CGXGridCore::GetMergeCellsRange(DWORD nRow, DWORD nCol, CGXRange& range, int nDirection) {
  auto* p = GX_FEATURE(CGXAbstractGridMergeCellsImp, gxFeatureMergeCells);
  return p != NULL ? p->GetMergeCellsRange(this, nRow, nCol, range, nDirection) : NULL;
}
void CGXGridCore::WidenRangeByMergedCells(CGXRange& range) {
  if (auto* p = GX_FEATURE(CGXAbstractGridMergeCellsImp, gxFeatureMergeCells)) p->WidenRangeByMergedCells(this, range);
}

// Reads the slot afresh at each use and may yield NULL, hence the test before each call.
#define GX_PRINT GX_FEATURE(CGXAbstractGridPrintImp, gxFeaturePrint)
void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (GX_PRINT != NULL) GX_PRINT->OnGridBeginPrinting(this, pDC, pInfo);
}
void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (GX_PRINT != NULL) GX_PRINT->OnGridPrint(this, pDC, pInfo);
}
// Narrows the drawing rectangle by the page margins, with or without the print feature. Edges of 0
// and 1000 with margins of 50 and 70 become 50 and 930. It changes the rectangle in place, so a
// second call on the same one subtracts the margins again.
void CGXGridCore::AdjustPrintRect(CDC*, CPrintInfo* pInfo) {
  CGXProperties* pProp = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
  if (pInfo == NULL || pProp == NULL) return;
  CRect& r = pInfo->m_rectDraw;
  r.left += pProp->m_nLeftMargin, r.top += pProp->m_nTopMargin;
  r.right -= pProp->m_nRightMargin, r.bottom -= pProp->m_nBottomMargin;
}

void CGXGridCore::PrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) {
  CGXProperties* pProp = m_pParam != NULL ? m_pParam->GetProperties() : NULL;
  if (GX_PRINT == NULL || pProp == NULL) return;
  // Only a grid window that is a view can supply a document; for other windows the feature
  // receives NULL.
  CView* pView = dynamic_cast<CView*>(m_pGridWnd);
  GX_PRINT->PrintHeaderAndFooter(pProp, pDC, pInfo, pView != NULL ? pView->GetDocument() : NULL, m_pParam);
}

void CGXGridCore::OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (GX_PRINT != NULL) GX_PRINT->OnGridEndPrinting(this, pDC, pInfo);
}

void CGXGridCore::UpdateSelectionFrame(CDC* pDC, BOOL bErase, const CGXRange* pRange) {
  if (auto* p = GX_FEATURE(CGXAbstractGridExcelLikeFrameImp, gxFeatureExcelLikeFrame))
    p->UpdateSelectionFrame(this, pDC, bErase, pRange);
}

BOOL CGXGridCore::LockSelectionFrame(BOOL bLock, BOOL bCreateHint) {
  auto* p = GX_FEATURE(CGXAbstractGridExcelLikeFrameImp, gxFeatureExcelLikeFrame);
  return p != NULL && p->LockSelectionFrame(this, bLock, bCreateHint);
}

#define GX_CUTPASTE GX_FEATURE(CGXAbstractGridCutPasteImp, gxFeatureCutPaste)
#define GX_CLEAR GX_FEATURE(CGXAbstractGridClearCellsImp, gxFeatureClearCells)
BOOL CGXGridCore::Copy() { return GX_CUTPASTE != NULL && GX_CUTPASTE->Copy(this); }
BOOL CGXGridCore::Paste() { return GX_CUTPASTE != NULL && GX_CUTPASTE->Paste(this); }
BOOL CGXGridCore::Cut() { return GX_CUTPASTE != NULL && GX_CUTPASTE->Cut(this); }
BOOL CGXGridCore::CanCopy() { return GX_CUTPASTE != NULL && GX_CUTPASTE->CanCopy(this); }
BOOL CGXGridCore::CanCut() { return GX_CUTPASTE != NULL && GX_CUTPASTE->CanCut(this); }
BOOL CGXGridCore::CanPaste() { return GX_CUTPASTE != NULL && GX_CUTPASTE->CanPaste(this); }
BOOL CGXGridCore::Clear(BOOL bStyles) { return GX_CLEAR != NULL && GX_CLEAR->Clear(this, bStyles); }
BOOL CGXGridCore::CanClear() { return GX_CLEAR != NULL && GX_CLEAR->CanClear(this); }
BOOL CGXGridCore::CopyRangeListToClipboard(const CGXRangeList& list) {
  return GX_CUTPASTE != NULL && GX_CUTPASTE->CopyRangeListToClipboard(this, list);
}
BOOL CGXGridCore::CutRangeList(const CGXRangeList& list, BOOL bStyles) {
  return GX_CUTPASTE != NULL && GX_CUTPASTE->CutRangeList(this, list, bStyles);
}
BOOL CGXGridCore::ClearCellsInList(const CGXRangeList& list, BOOL bStyles) {
  return GX_CLEAR != NULL && GX_CLEAR->ClearCellsInList(this, list, bStyles);
}
// Wraps the single range in a temporary list, so that one range and many take the same path.
// CutRange and ClearRange do the same.
BOOL CGXGridCore::CopyRangeToClipboard(const CGXRange& range) {
  CGXRangeList list;
  list.AddTail(range);
  return CopyRangeListToClipboard(list);
}
BOOL CGXGridCore::CutRange(const CGXRange& range, BOOL bStyles) {
  CGXRangeList list;
  list.AddTail(range);
  return CutRangeList(list, bStyles);
}
BOOL CGXGridCore::ClearRange(const CGXRange& range, BOOL bStyles) {
  CGXRangeList list;
  list.AddTail(range);
  return ClearCellsInList(list, bStyles);
}
BOOL CGXGridCore::GetCopyTextRange(CString& strResult, const CGXRange& range) {
  // Emptied first, so without the text exchange feature the caller gets an empty string and not
  // its old contents.
  strResult.Empty();
  auto* p = GX_FEATURE(CGXAbstractGridTextDataExchangeImp, gxFeatureTextExchange);
  return p != NULL && p->GetCopyTextRange(this, strResult, range);
}

#define GX_FREEZE GX_FEATURE(CGXAbstractGridFreezeMenuHelperImp, gxFeatureFreezeMenu)
BOOL CGXGridCore::FreezeRows() { return GX_FREEZE != NULL && GX_FREEZE->FreezeRows(this); }
BOOL CGXGridCore::CanFreezeRows() { return GX_FREEZE != NULL && GX_FREEZE->CanFreezeRows(this); }
BOOL CGXGridCore::UnfreezeRows() { return GX_FREEZE != NULL && GX_FREEZE->UnfreezeRows(this); }
BOOL CGXGridCore::CanUnfreezeRows() { return GX_FREEZE != NULL && GX_FREEZE->CanUnfreezeRows(this); }
BOOL CGXGridCore::FreezeCols() { return GX_FREEZE != NULL && GX_FREEZE->FreezeCols(this); }
BOOL CGXGridCore::CanFreezeCols() { return GX_FREEZE != NULL && GX_FREEZE->CanFreezeCols(this); }
BOOL CGXGridCore::UnfreezeCols() { return GX_FREEZE != NULL && GX_FREEZE->UnfreezeCols(this); }
BOOL CGXGridCore::CanUnfreezeCols() { return GX_FREEZE != NULL && GX_FREEZE->CanUnfreezeCols(this); }

#define GX_RESIZE GX_FEATURE(CGXAbstractGridUserResizeCellsImp, gxFeatureUserResize)
BOOL CGXGridCore::BeginResizeTracking(DWORD nRow, DWORD nCol, int nKind) {
  return GX_RESIZE != NULL && GX_RESIZE->BeginResizeTracking(this, nRow, nCol, nKind);
}
void CGXGridCore::MoveResizeTracking(DWORD nRow, DWORD nCol, int nKind, int nDistance) {
  if (GX_RESIZE != NULL) GX_RESIZE->MoveResizeTracking(this, nRow, nCol, nKind, nDistance);
}
void CGXGridCore::EndResizeTracking(DWORD nRow, DWORD nCol, int nKind, int nDistance) {
  if (GX_RESIZE != NULL) GX_RESIZE->EndResizeTracking(this, nRow, nCol, nKind, nDistance);
}
void CGXGridCore::CancelResizeTracking() {
  if (GX_RESIZE != NULL) GX_RESIZE->CancelResizeTracking(this);
}
// Reports the resize in progress. The values are collected in locals, so on FALSE the caller's
// variables stay untouched, and either pointer may be NULL.
BOOL CGXGridCore::GetTrackingState(int* pnKind, DWORD* pnIndex) {
  int nKind = 0;
  DWORD nRow = 0, nCol = 0;
  if (GX_RESIZE == NULL || !GX_RESIZE->GetTrackingState(this, nKind, nRow, nCol)) return FALSE;
  if (pnKind != NULL) *pnKind = nKind;
  // The lowest bit of the kind chooses the index: kind 1 gives the row, kind 2 the column.
  if (pnIndex != NULL) *pnIndex = (nKind & 1) ? nRow : nCol;
  return TRUE;
}

#define GX_MOVE GX_FEATURE(CGXAbstractGridMoveRowsColsImp, gxFeatureMoveRowsCols)
BOOL CGXGridCore::MoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) {
  return GX_MOVE != NULL && GX_MOVE->MoveRows(this, nFrom, nTo, nDest, flags, ctCmd);
}
BOOL CGXGridCore::MoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, int ctCmd) {
  return GX_MOVE != NULL && GX_MOVE->MoveCols(this, nFrom, nTo, nDest, flags, ctCmd);
}
BOOL CGXGridCore::StoreMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) {
  return GX_MOVE != NULL && GX_MOVE->StoreMoveRows(this, nFrom, nTo, nDest, bProcessed);
}
BOOL CGXGridCore::StoreMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, BOOL bProcessed) {
  return GX_MOVE != NULL && GX_MOVE->StoreMoveCols(this, nFrom, nTo, nDest, bProcessed);
}
void CGXGridCore::UpdateMoveRows(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) {
  if (GX_MOVE != NULL) GX_MOVE->UpdateMoveRows(this, nFrom, nTo, nDest, flags, bCreateHint);
}
void CGXGridCore::UpdateMoveCols(DWORD nFrom, DWORD nTo, DWORD nDest, UINT flags, BOOL bCreateHint) {
  if (GX_MOVE != NULL) GX_MOVE->UpdateMoveCols(this, nFrom, nTo, nDest, flags, bCreateHint);
}

// GetKeyState is negative while a key is down, so dragging is allowed only when neither Ctrl nor
// Shift is held. The row numbers play no part.
BOOL CGXGridCore::CanDragSelectedRows(DWORD, DWORD) {
  return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}
BOOL CGXGridCore::CanDragSelectedCols(DWORD, DWORD) {
  return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
}

// Undo forwarders.
#define GX_UNDO GetCommandFactory()
BOOL CGXGridCore::Undo() { return GX_UNDO != NULL && GX_UNDO->Undo(this); }
BOOL CGXGridCore::Redo() { return GX_UNDO != NULL && GX_UNDO->Redo(this); }
// Without a command factory the menu item is disabled here, since no feature exists to set its
// state.
BOOL CGXGridCore::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  if (GX_UNDO != NULL) return GX_UNDO->OnUpdateEditUndo(this, pCmdUI);
  if (pCmdUI != NULL) pCmdUI->Enable(FALSE);
  return FALSE;
}
BOOL CGXGridCore::OnUpdateEditRedo(CCmdUI* pCmdUI) {
  if (GX_UNDO != NULL) return GX_UNDO->OnUpdateEditRedo(this, pCmdUI);
  if (pCmdUI != NULL) pCmdUI->Enable(FALSE);
  return FALSE;
}
void CGXGridCore::BeginTrans(LPCSTR pszDescription) {
  if (GX_UNDO != NULL) GX_UNDO->BeginTrans(this, pszDescription);
}
void CGXGridCore::CommitTrans() {
  if (GX_UNDO != NULL) GX_UNDO->CommitTrans(this);
}
void CGXGridCore::Rollback() {
  if (GX_UNDO != NULL) GX_UNDO->Rollback(this);
}
// Ownership of the command passes to this call. With no undo feature to take it, it is deleted
// here, so the caller must not use the pointer afterwards.
void CGXGridCore::AddCommand(CGXCommand* pCmd, int ctCmd) {
  if (GX_UNDO != NULL)
    GX_UNDO->AddCommand(this, pCmd, ctCmd);
  else
    delete pCmd;
}
void CGXGridCore::RemoveLastCommand(int ctCmd) {
  if (GX_UNDO != NULL) GX_UNDO->RemoveLastCommand(this, ctCmd);
}
void CGXGridCore::PositionCurrentCellForUndo(DWORD nRow, DWORD nCol, BOOL bSetCurrentCell) {
  if (GX_UNDO != NULL) GX_UNDO->PositionCurrentCellForUndo(this, nRow, nCol, bSetCurrentCell);
}
BOOL CGXGridCore::SetAdvancedUndo(BOOL bAdvUndo) { return GX_UNDO != NULL && GX_UNDO->SetAdvancedUndo(this, bAdvUndo); }
CObject* CGXGridCore::GetAdvancedUndoInfo() { return GX_UNDO != NULL ? GX_UNDO->GetAdvancedUndoInfo(this) : NULL; }
BOOL CGXGridCore::UndoAdvanced(CObject* pAdvUndo, BOOL bCreateUndoInfo, BOOL bOnlyToolsOrFormula) {
  return GX_UNDO != NULL && GX_UNDO->UndoAdvanced(this, pAdvUndo, bCreateUndoInfo, bOnlyToolsOrFormula);
}
void CGXGridCore::CleanAdvancedUndo() {
  if (GX_UNDO != NULL) GX_UNDO->CleanAdvancedUndo(this);
}
BOOL CGXGridCore::ExecuteCommand(CGXCommand* pCmd, int ctCmd) {
  return GX_UNDO != NULL && GX_UNDO->ExecuteCommand(pCmd, this, ctCmd);
}
// Commands are recorded only with an undo feature, with undo enabled in the parameter object, and
// outside a rollback. Callers can ask this before they build undo data.
BOOL CGXGridCore::IsUndoRecording(int ctCmd) const {
  return GX_UNDO != NULL && ctCmd != gxRollback && m_pParam != NULL && m_pParam->IsUndoEnabled();
}

#undef GX_HINT_SENDER
