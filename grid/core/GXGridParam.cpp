/*
 * Creates, fills, archives and destroys the parameter object that grids share, plus the archive
 * tail of its record-browser variant. Serialization, copying and covered-cell pools are delegated
 * to service objects held by the application data, and each delegation is skipped when its pointer
 * is null. The four attach setters go through one helper that pairs a pointer with its ownership
 * flag, and the destructor reuses them to release what is owned. Code that reshapes the
 * covered-cells list must call ApplyDelayedRanges afterwards, because the pool is a separate index
 * that does not follow the list by itself.
 */
#include "GXGridParam.h"

#include "GXAppData.h"
#include "GXCoveredCellPool.h"
#include "GXData.h"
#include "GXPools.h"
#include "GXPrintDevice.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

// The last argument is the MFC schema number of each class. The browser tail also carries its own
// version word, written and checked in CGXBrowseParam::Serialize.
IMPLEMENT_SERIAL(CGXGridParam, CObject, 1)
IMPLEMENT_SERIAL(CGXBrowseParam, CGXGridParam, 0)

CGXGridParam::CGXGridParam()
    : m_pAppData(GXGetAppData()), m_bNumberedRowHeaders(TRUE), m_bNumberedColHeaders(TRUE), m_nDropDownHeight(100),
      m_bViewActivation(FALSE), m_bTransparentBackground(FALSE), m_wUndoRemovedRows(3), m_wUndoRemovedCols(3),
      m_nMinTrackRowHeight(0), m_nMinTrackColWidth(0), m_wActivateCell(1), m_wAllowSelection(255),
      m_bUserMoveCols(TRUE), m_bUserMoveRows(TRUE), m_wAllowTrackRowHeight(178), m_wAllowTrackColWidth(178),
      m_wAllowMoveRowsCols(0), m_bThumbTrack(TRUE), m_bLockReadOnly(TRUE), m_bUpdateAfterResize(TRUE),
      m_wFloatCellsMode(0), m_wMergeCellsMode(0), m_bPrinterLayout(FALSE), m_wHideCurrentCell(2),
      m_wPreComposeStyles(0), m_nHeaderRows(0), m_nHeaderCols(0), m_bScrollLikeExcel(TRUE), m_nFrozenRows(0),
      m_nFrozenCols(0), m_nFrozenColBlock{0, 0, 0}, m_nFrozenRowBlock{0, 0, 0}, m_bSyncCurrentCell(FALSE),
      m_nCurrentRow(1), m_nCurrentCol(1), m_nMaxUndoOp(512), m_wEnterKeyAction(4), m_pCoveredCellPool(NULL),
      m_pDelayedFloatCellsPool(NULL), m_pFloatCellsPool(NULL), m_pDelayedPrintFloatCellsPool(NULL),
      m_pPrintFloatCellsPool(NULL), m_pDelayedMergeCellsPool(NULL), m_pHorzMergeCellsPool(NULL),
      m_pVertMergeCellsPool(NULL), m_bOwnProperties(FALSE), m_pProperties(NULL), m_bOwnStylesMap(FALSE),
      m_pStylesMap(NULL), m_bOwnData(FALSE), m_pData(NULL), m_bOwnPD(FALSE), m_pPD(NULL), m_bReadOnly(FALSE),
      m_bTabNameEditable(TRUE), m_UndoList(10), m_RedoList(10), m_nOpenTransactions(0), m_bUndoEnabled(TRUE),
      m_RowHeights(10), m_ColWidths(10), m_nDefaultHeight(1200), m_nDefaultWidth(10000), m_bLockUpdate(FALSE),
      m_nGridLineStyle(m_pAppData->m_nGridLinePlacement), m_wGridLinePenStyle(m_pAppData->m_wGridLineStyle),
      m_bExcelLikeCurrentCell(FALSE), m_bExcelLikeSelectionFrame(FALSE), m_bMarkHeaders(FALSE), m_dwFillHandle(0),
      m_bSortColsOnDblClk(FALSE), m_bSortRowsOnDblClk(FALSE), m_nLastSortedRow(-1), m_nLastSortedCol(-1),
      m_bSortAscending(FALSE), m_bInitDone(FALSE), m_bCopyMarking(FALSE), m_bCutMarking(FALSE),
      m_bFormulaFlag3(FALSE), m_bCutPending(FALSE), m_wDisplayValueOptions(0), m_nChoiceMapCounter(0),
      m_mapObjects(10) {
  // Both tables get their bucket count while still empty, before the entries for row 0 and column
  // 0 go in.
  m_RowHeights.InitHashTable(1021);
  m_RowHeights[0] = 1400;
  m_ColWidths.InitHashTable(257);
  m_ColWidths[0] = 6000;
  CreateCoveredCellPool();
}

// Clears every pointer after deleting, so a second call does no harm and CreateCoveredCellPool,
// which acts only on a null pointer, can build a fresh pool.
void CGXGridParam::DeletePools() {
  delete m_pCoveredCellPool;
  delete m_pDelayedMergeCellsPool;
  delete m_pHorzMergeCellsPool;
  delete m_pVertMergeCellsPool;
  delete m_pDelayedFloatCellsPool;
  delete m_pFloatCellsPool;
  delete m_pDelayedPrintFloatCellsPool;
  delete m_pPrintFloatCellsPool;
  m_pCoveredCellPool = NULL;
  m_pDelayedMergeCellsPool = m_pDelayedFloatCellsPool = m_pDelayedPrintFloatCellsPool = NULL;
  m_pHorzMergeCellsPool = m_pVertMergeCellsPool = m_pFloatCellsPool = m_pPrintFloatCellsPool = NULL;
}

CGXGridParam::~CGXGridParam() {
  EmptyUndoList();
  EmptyRedoList();
  DeletePools();
  // CPtrArray stores void pointers, so the cast is what makes the map destructors run; RemoveAll
  // alone would free only the array.
  for (CPtrArray* maps : {&m_apKeyMaps, &m_apTextMaps}) {
    for (INT_PTR i = 0; i < maps->GetSize(); ++i) delete static_cast<CMapStringToString*>(maps->GetAt(i));
    maps->RemoveAll();
  }
  // Attaching NULL deletes the present object only if its ownership flag is set; a borrowed one is
  // merely detached.
  SetStylesMap(NULL, FALSE);
  SetProperties(NULL, FALSE);
  SetData(NULL, FALSE);
  SetPrintDevice(NULL, FALSE);
  m_sSheetName.Empty();
  for (POSITION pos = m_mapObjects.GetStartPosition(); pos != NULL;) {
    void* key;
    void* value;
    // GetNextAssoc moves pos on before the value is deleted, and the map keeps its entries until
    // RemoveAll, so the walk stays valid.
    m_mapObjects.GetNextAssoc(pos, key, value);
    delete static_cast<CObject*>(value);
  }
  m_mapObjects.RemoveAll();
}

void CGXGridParam::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = m_pAppData->m_pDocSerializeImp;
  if (p != NULL) p->SerializeParam(*this, ar);
}

CGXGridParam& CGXGridParam::operator=(const CGXGridParam& other) {
  if (this != &other && m_pAppData->m_pParamCopyOperatorImp != NULL)
    m_pAppData->m_pParamCopyOperatorImp->CopyParam(*this, other);
  return *this;
}

// Invariant 2: the present object goes only when it is owned and is not the one attached.
template <class T>
static void Attach(T*& pCur, BOOL& bOwn, T* pNew, BOOL bMustDelete) {
  // For an attached, owned object A: attaching A with TRUE changes nothing, attaching A with FALSE
  // keeps it alive but hands its deletion to the caller, and attaching B deletes A first.
  if (pCur == pNew && bOwn && bMustDelete) return;
  if (pCur != NULL && bOwn && pCur != pNew) delete pCur;
  pCur = pNew;
  bOwn = bMustDelete;
}

// Ownership is taken by default, so an object that something else will delete must be passed with
// FALSE.
void CGXGridParam::SetProperties(CGXProperties* p, BOOL b) { Attach(m_pProperties, m_bOwnProperties, p, b); }
void CGXGridParam::SetStylesMap(CGXStylesMap* p, BOOL b) { Attach(m_pStylesMap, m_bOwnStylesMap, p, b); }
void CGXGridParam::SetData(CGXData* p, BOOL b) { Attach(m_pData, m_bOwnData, p, b); }
void CGXGridParam::SetPrintDevice(CGXPrintDevice* p, BOOL b) { Attach(m_pPD, m_bOwnPD, p, b); }

void CGXGridParam::CreateCoveredCellPool() {
  if (m_pCoveredCellPool == NULL && m_pAppData->m_pCoveredCellPoolImp != NULL)
    m_pCoveredCellPool = m_pAppData->m_pCoveredCellPoolImp->CreatePool();
}

BOOL CGXGridParam::ApplyDelayedRanges() {
  CGXAbstractCoveredCellPoolImp* p = m_pAppData->m_pCoveredCellPoolImp;
  if (p == NULL) return FALSE;
  // An object made before the service was installed gets its pool now.
  CreateCoveredCellPool();
  // The pool must be created before this call, which receives the pointer as it stands.
  if (p->RebuildPool(m_pCoveredCellPool, m_CoveredCellsList)) return TRUE;
  // TRACE prints in debug builds only; in release builds the return value is the sole sign of a
  // rejected block.
  TRACE("grid: covered cells: a block overlaps another or is too large; it covers nothing\n");
  return FALSE;
}

void CGXGridParam::EmptyUndoList() {
  while (!m_UndoList.IsEmpty()) delete m_UndoList.RemoveHead();
  // Emptying the undo list also drops any open transaction count; EmptyRedoList leaves that count
  // alone.
  m_nOpenTransactions = 0;
}

void CGXGridParam::EmptyRedoList() {
  while (!m_RedoList.IsEmpty()) delete m_RedoList.RemoveHead();
}

// ---- CGXBrowseParam -------------------------------------------------------------------

void CGXBrowseParam::Serialize(CArchive& ar) {
  CGXGridParam::Serialize(ar);
  // Without the service the base call handled no data, so the tail is skipped too, both when
  // storing and when loading.
  if (m_pAppData->m_pDocSerializeImp == NULL) return;
  if (ar.IsStoring()) {
    // The flag is reduced to 0 or 1 before narrowing, since a BOOL such as 256 would become 0 as a
    // BYTE. Loading must read in this same order: version, flag, object.
    ar << (WORD)2 << (BYTE)(m_bBrowseFlag ? 1 : 0);
    ar.WriteObject(m_pAttached);
    return;
  }
  WORD wVersion = 0;
  ar >> wVersion;
  // A version above 2 has an unknown layout, so loading stops here, after the base part has
  // already been read.
  if (wVersion > 2) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  BYTE b = 0;
  ar >> b;
  m_bBrowseFlag = b;
  // Tails below version 2 end after the flag, and the attached object then stays as it was.
  if (wVersion >= 2) {
    // Reading comes before deleting, so if the read throws, m_pAttached still points to the old,
    // live object.
    CObject* p = GXReadOwnedObject(ar, NULL);
    delete m_pAttached;
    m_pAttached = p;
  }
}
