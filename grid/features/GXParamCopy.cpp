/*
 * Makes one grid parameter object an independent copy of another. CopyParam takes over the plain
 * members, then builds new copies of the styles map, the cell data, the properties and the print
 * device, and swaps each into the target together with its ownership flag. Lists and sizes are
 * assigned by value, and pools are built anew in the target last. CopyStylesMap and CopyProperties
 * do the same for their own classes: they empty the target, then duplicate the entries held
 * through pointers. One object of the class is placed in the application data by a registered
 * creator.
 */
#include "GXParamCopy.h"

#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXPrintDevice.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

namespace {

// Deletes the old object only if the slot owned it, so one shared with another owner survives.
// pNew must be a fresh heap object or NULL; the slot owns it from here on, and with NULL it ends
// up empty and not owned.
template <class T>
void GXPcopy_Replace(T*& pSlot, BOOL& bOwn, T* pNew) {
  if (bOwn) delete pSlot;
  pSlot = pNew;
  bOwn = pNew != NULL;
}

// The plain words of a parameter object (not its lists, objects, undo state or pools).
void GXPcopy_Words(CGXGridParam& d, const CGXGridParam& s) {
  // A plain member added to the parameter class has to be added here too, or the target silently
  // keeps its old value.
  d.m_bNumberedRowHeaders = s.m_bNumberedRowHeaders;
  d.m_bNumberedColHeaders = s.m_bNumberedColHeaders;
  d.m_nDropDownHeight = s.m_nDropDownHeight;
  d.m_bViewActivation = s.m_bViewActivation;
  d.m_bTransparentBackground = s.m_bTransparentBackground;
  d.m_wUndoRemovedRows = s.m_wUndoRemovedRows;
  d.m_wUndoRemovedCols = s.m_wUndoRemovedCols;
  d.m_nMinTrackRowHeight = s.m_nMinTrackRowHeight;
  d.m_nMinTrackColWidth = s.m_nMinTrackColWidth;
  d.m_wActivateCell = s.m_wActivateCell;
  d.m_wAllowSelection = s.m_wAllowSelection;
  d.m_bUserMoveCols = s.m_bUserMoveCols;
  d.m_bUserMoveRows = s.m_bUserMoveRows;
  d.m_wAllowTrackRowHeight = s.m_wAllowTrackRowHeight;
  d.m_wAllowTrackColWidth = s.m_wAllowTrackColWidth;
  d.m_wAllowMoveRowsCols = s.m_wAllowMoveRowsCols;
  d.m_bThumbTrack = s.m_bThumbTrack;
  d.m_bLockReadOnly = s.m_bLockReadOnly;
  d.m_bUpdateAfterResize = s.m_bUpdateAfterResize;
  d.m_wFloatCellsMode = s.m_wFloatCellsMode;
  d.m_wMergeCellsMode = s.m_wMergeCellsMode;
  d.m_bPrinterLayout = s.m_bPrinterLayout;
  d.m_wHideCurrentCell = s.m_wHideCurrentCell;
  d.m_wPreComposeStyles = s.m_wPreComposeStyles;
  d.m_nHeaderRows = s.m_nHeaderRows;
  d.m_nHeaderCols = s.m_nHeaderCols;
  d.m_bScrollLikeExcel = s.m_bScrollLikeExcel;
  d.m_sSheetName = s.m_sSheetName;
  d.m_nFrozenRows = s.m_nFrozenRows;
  d.m_nFrozenCols = s.m_nFrozenCols;
  // Both block arrays are copied entry by entry and need at least three entries.
  for (int i = 0; i < 3; ++i) {
    d.m_nFrozenColBlock[i] = s.m_nFrozenColBlock[i];
    d.m_nFrozenRowBlock[i] = s.m_nFrozenRowBlock[i];
  }
  d.m_bSyncCurrentCell = s.m_bSyncCurrentCell;
  d.m_nCurrentRow = s.m_nCurrentRow;
  d.m_nCurrentCol = s.m_nCurrentCol;
  d.m_nMaxUndoOp = s.m_nMaxUndoOp;
  d.m_wEnterKeyAction = s.m_wEnterKeyAction;
  d.m_bReadOnly = s.m_bReadOnly;
  d.m_bTabNameEditable = s.m_bTabNameEditable;
  d.m_bUndoEnabled = s.m_bUndoEnabled;
  d.m_nDefaultHeight = s.m_nDefaultHeight;
  d.m_nDefaultWidth = s.m_nDefaultWidth;
  d.m_nGridLineStyle = s.m_nGridLineStyle;
  d.m_wGridLinePenStyle = s.m_wGridLinePenStyle;
  d.m_bExcelLikeCurrentCell = s.m_bExcelLikeCurrentCell;
  d.m_bExcelLikeSelectionFrame = s.m_bExcelLikeSelectionFrame;
  d.m_bMarkHeaders = s.m_bMarkHeaders;
  d.m_dwFillHandle = s.m_dwFillHandle;
  d.m_bSortColsOnDblClk = s.m_bSortColsOnDblClk;
  d.m_bSortRowsOnDblClk = s.m_bSortRowsOnDblClk;
  d.m_nLastSortedRow = s.m_nLastSortedRow;
  d.m_nLastSortedCol = s.m_nLastSortedCol;
  d.m_bSortAscending = s.m_bSortAscending;
  d.m_bCopyMarking = s.m_bCopyMarking;
  d.m_bCutMarking = s.m_bCutMarking;
  d.m_bFormulaFlag3 = s.m_bFormulaFlag3;
  d.m_wDisplayValueOptions = s.m_wDisplayValueOptions;
}

}  // namespace

void CGXGridParamCopyOperatorImp::CopyParam(CGXGridParam& d, const CGXGridParam& s) {
  // With one object on both sides DeletePools would act on the source as well, before its
  // covered-cell pool is tested.
  if (&d == &s) return;
  GXPcopy_Words(d, s);
  // The copy is finished before the target's old map is released. A source without a map leaves
  // the target without one; the data, properties and print device follow the same pattern.
  CGXStylesMap* pMap = NULL;
  if (s.m_pStylesMap != NULL) {
    pMap = new CGXStylesMap;
    CopyStylesMap(*pMap, *s.m_pStylesMap);
  }
  GXPcopy_Replace(d.m_pStylesMap, d.m_bOwnStylesMap, pMap);
  CGXData* pData = NULL;
  if (s.m_pData != NULL) {
    // The runtime class gives the target an object of the source's actual class rather than a
    // plain CGXData.
    CObject* pObj = s.m_pData->GetRuntimeClass()->CreateObject();
    pData = dynamic_cast<CGXData*>(pObj);
    // CreateObject gives NULL for a class without dynamic creation, and the cast gives NULL for a
    // foreign type. Deleting a NULL pObj does nothing, so both cases fall back to a plain CGXData.
    if (pData == NULL) {
      delete pObj;
      pData = new CGXData;
    }
    *pData = *s.m_pData;  // a formula sheet copies its formulas too
  }
  GXPcopy_Replace(d.m_pData, d.m_bOwnData, pData);
  // Called once the target's slot holds the new data, and with the target, so that the data is not
  // set up for the source's parameter object.
  if (pData != NULL) pData->InitParam(&d);
  CGXProperties* pProp = NULL;
  if (s.m_pProperties != NULL) {
    pProp = new CGXProperties;
    CopyProperties(*pProp, *s.m_pProperties);
  }
  GXPcopy_Replace(d.m_pProperties, d.m_bOwnProperties, pProp);
  CGXPrintDevice* pPD = NULL;
  if (s.m_pPD != NULL) {
    pPD = new CGXPrintDevice;
    *pPD = *s.m_pPD;
  }
  GXPcopy_Replace(d.m_pPD, d.m_bOwnPD, pPD);
  d.m_SelRects = s.m_SelRects;
  d.m_CoveredCellsList = s.m_CoveredCellsList;
  d.m_RowHeights = s.m_RowHeights;
  d.m_ColWidths = s.m_ColWidths;
  d.m_abHideRows.Copy(s.m_abHideRows);
  d.m_abHideCols.Copy(s.m_abHideCols);
  // Pools are not copied. The target gets a new covered-cell pool only if the source has one, and
  // this stays after the list assignments so that the pool is set up against the new covered
  // cells.
  d.DeletePools();
  if (s.m_pCoveredCellPool != NULL) {
    d.CreateCoveredCellPool();
    d.ApplyDelayedRanges();
  }
}

void CGXGridParamCopyOperatorImp::CopyStylesMap(CGXStylesMap& t, const CGXStylesMap& o) {
  // Without this test RemoveAll would empty the source before it is read.
  if (&t == &o) return;
  t.RemoveAll();
  // The style class pointer is shared by both maps, not duplicated.
  t.m_pStyleClass = o.m_pStyleClass;
  for (POSITION pos = o.m_mwpIdInfo.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    o.m_mwpIdInfo.GetNextAssoc(pos, id, pv);
    // The result of CopyBaseStyleInfo is stored, not the source's pointer; sharing one entry would
    // tie the two maps together.
    t.m_mwpIdInfo.SetAt(id, o.CopyBaseStyleInfo(*static_cast<CGXStylesMapBaseStyleEntry*>(pv)));
  }
  for (POSITION pos = o.m_mswNameId.GetStartPosition(); pos != NULL;) {
    CString name;
    void* pv;
    o.m_mswNameId.GetNextAssoc(pos, name, pv);
    // The value is taken over as it stands, as in the resource id table below; nothing is
    // allocated for it.
    t.m_mswNameId.SetAt(name, pv);
  }
  for (POSITION pos = o.m_mwpResourceId.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    o.m_mwpResourceId.GetNextAssoc(pos, id, pv);
    t.m_mwpResourceId.SetAt(id, pv);
  }
  for (POSITION pos = o.m_mwpControlName.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    o.m_mwpControlName.GetNextAssoc(pos, id, pv);
    // Each name becomes a new CString, so that neither map depends on the lifetime of the other's
    // strings.
    t.m_mwpControlName.SetAt(id, new CString(*static_cast<CString*>(pv)));
  }
  for (POSITION pos = o.m_mwpUserAttrInfo.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    o.m_mwpUserAttrInfo.GetNextAssoc(pos, id, pv);
    t.m_mwpUserAttrInfo.SetAt(id, o.CopyUserAttributeInfo(*static_cast<CGXStylesMapUserAttributeEntry*>(pv)));
  }
  t.m_nLastId = o.m_nLastId;
  t.m_strMapName = o.m_strMapName;
  // The three standard styles are looked up in the target itself, so these lines have to follow
  // the filling of its tables.
  t.m_wStyleStandard = t.GetBaseStyleId(52768);
  t.m_wStyleColHeader = t.GetBaseStyleId(52770);
  t.m_wStyleRowHeader = t.GetBaseStyleId(52769);
}

void CGXGridParamCopyOperatorImp::CopyProperties(CGXProperties& t, const CGXProperties& o) {
  // As for the styles map, a copy onto itself would lose everything in RemoveAll.
  if (&t == &o) return;
  t.RemoveAll();
  for (int i = 0; i < 5; ++i) t.m_sFrameTexts[i] = o.m_sFrameTexts[i];
  // Copy also sets the array's size, so no surplus entries of a longer old array remain.
  t.m_sTokens.Copy(o.m_sTokens);
  t.m_sTokenValues.Copy(o.m_sTokenValues);
  for (POSITION pos = o.m_mapUserProperties.GetStartPosition(); pos != NULL;) {
    WORD id;
    void* pv;
    o.m_mapUserProperties.GetNextAssoc(pos, id, pv);
    const auto* e = static_cast<const CGXPropertiesUserProperty*>(pv);
    // The entry and its style are both duplicated; a user property without a style keeps NULL.
    t.m_mapUserProperties.SetAt(id, new CGXPropertiesUserProperty{e->nId, e->strName,
                                                                   e->pStyle != NULL ? e->pStyle->Clone() : NULL});
  }
  t.m_b3dButtons = o.m_b3dButtons;
  t.m_bDisplayVertLines = o.m_bDisplayVertLines;
  t.m_bDisplayHorzLines = o.m_bDisplayHorzLines;
  t.m_bMarkRowHeader = o.m_bMarkRowHeader;
  t.m_bMarkColHeader = o.m_bMarkColHeader;
  t.m_bPrinting = o.m_bPrinting;
  t.m_sSection = o.m_sSection;
  t.m_colorNames.Copy(o.m_colorNames);
  t.m_colors.Copy(o.m_colors);
  t.m_nZoom = o.m_nZoom;
  t.m_nBottomMargin = o.m_nBottomMargin;
  t.m_nLeftMargin = o.m_nLeftMargin;
  t.m_nTopMargin = o.m_nTopMargin;
  t.m_nRightMargin = o.m_nRightMargin;
  t.m_bCenterHorizontal = o.m_bCenterHorizontal;
  t.m_bCenterVertical = o.m_bCenterVertical;
  t.m_bPrintColHeaders = o.m_bPrintColHeaders;
  t.m_bPrintHorzLines = o.m_bPrintHorzLines;
  t.m_bPrintRowHeaders = o.m_bPrintRowHeaders;
  t.m_bPrintVertLines = o.m_bPrintVertLines;
  t.m_bPageOrder = o.m_bPageOrder;
  t.m_bBlackWhite = o.m_bBlackWhite;
  t.m_bPrintFrame = o.m_bPrintFrame;
  t.m_nHeaderDistance = o.m_nHeaderDistance;
  t.m_nFooterDistance = o.m_nFooterDistance;
  t.m_nFirstPage = o.m_nFirstPage;
  t.m_dataFooter = o.m_dataFooter;
  t.m_dataHeader = o.m_dataHeader;
  t.m_wNumber1 = o.m_wNumber1;
  t.m_wNumber2 = o.m_wNumber2;
  t.m_awPageLayout1.Copy(o.m_awPageLayout1);
  t.m_awPageLayout2.Copy(o.m_awPageLayout2);
  t.m_nPageLayoutSpare = o.m_nPageLayoutSpare;
}

namespace {
void GXPcopy_Create() {
  CGXAppData* p = GXGetAppData();
  // An object that is already installed stays, so a second call neither replaces nor leaks it.
  if (p->m_pParamCopyOperatorImp == NULL) p->m_pParamCopyOperatorImp = new CGXGridParamCopyOperatorImp;
}
}  // namespace

// Registers only the creating function; the object comes into being when that function is called.
void AFXAPI GXRegisterParamCopy() { GXRegisterAppFeature(46, GXPcopy_Create); }
