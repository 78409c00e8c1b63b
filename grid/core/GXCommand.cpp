/*
 * Records the grid's changes as command objects and runs them for undo, redo and rollback. A
 * command holds what is needed to take one change back, and Execute passes it to the matching grid
 * operation together with the command kind. That kind decides in TargetList which list a newly
 * recorded command joins: undoing fills the redo list, doing and redoing fill the undo list. The
 * newest command is at the head of each list. Transactions and multi-step undo gather commands in
 * a block command at the head, which then counts as one step.
 */
#include "GXCommand.h"

#include <afxwin.h>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "GXStylesMap.h"

IMPLEMENT_DYNAMIC(CGXCommand, CObject)

CGXCommand::CGXCommand() : m_nRow(0), m_nCol(0), m_bCCell(FALSE), m_pAdvancedUndoInfo(NULL) {}

// The command owns the data object's undo information that AddCommand attached to it.
CGXCommand::~CGXCommand() { delete m_pAdvancedUndoInfo; }

// Frees the array together with the objects in it; NULL slots are allowed. nCells is the number of
// cell entries, and a negative value turns off the special treatment of the entry behind them.
void AFXAPI GXDeleteStyleArray(CObArray* pArray, INT_PTR nCells) {
  if (pArray == NULL) return;
  for (INT_PTR i = 0; i < pArray->GetSize(); ++i) {
    CObject* p = pArray->GetAt(i);
    if (p == NULL) continue;
    // The entry after the last cell is further owned information: a list of objects.
    if (nCells >= 0 && i == nCells && p->IsKindOf(RUNTIME_CLASS(CObList))) {
      CObList* pList = static_cast<CObList*>(p);
      while (!pList->IsEmpty()) delete pList->RemoveHead();
    }
    delete p;
  }
  delete pArray;
}

// Names loaded once per class from the string table; a missing text gives a blank.
static CString LoadName(UINT nId) {
  CString s;
  if (!s.LoadString(nId)) s = " ";
  return s;
}
// The text is loaded at the first call of GetName and kept from then on.
#define GX_COMMAND_NAME(Class, id)       \
  CString Class::GetName() {             \
    static const CString s = LoadName(id); \
    return s;                            \
  }
// The names tell what the user did, not what the command does. CGXRemoveRowsCmd takes an insertion
// back and so carries the insert text, and the insert commands carry the removing ones.
GX_COMMAND_NAME(CGXSetRowHeightCmd, GX_IDS_CHANGEROWHEIGHTS)
GX_COMMAND_NAME(CGXSetColWidthCmd, GX_IDS_CHANGECOLWIDTHS)
GX_COMMAND_NAME(CGXHideRowsCmd, GX_IDS_HIDEROWS)
GX_COMMAND_NAME(CGXHideColsCmd, GX_IDS_HIDECOLS)
GX_COMMAND_NAME(CGXSetDefaultRowHeightCmd, GX_IDS_CHANGEDEFROWHEIGHT)
GX_COMMAND_NAME(CGXSetDefaultColWidthCmd, GX_IDS_CHANGEDEFCOLWIDTH)
GX_COMMAND_NAME(CGXMoveRowsCmd, GX_IDS_MOVEROWS)
GX_COMMAND_NAME(CGXMoveColsCmd, GX_IDS_MOVECOLS)
GX_COMMAND_NAME(CGXRemoveRowsCmd, GX_IDS_INSERTROWS)
GX_COMMAND_NAME(CGXRemoveColsCmd, GX_IDS_INSERTCOLS)
GX_COMMAND_NAME(CGXInsertRowsCmd, GX_IDS_REMOVINGROWS)
GX_COMMAND_NAME(CGXInsertColsCmd, GX_IDS_REMOVINGCOLS)
GX_COMMAND_NAME(CGXSetCoveredCellsCmd, GX_IDS_COVERCELLS)
GX_COMMAND_NAME(CGXSetStyleRangeCmd, GX_IDS_CELLS)
GX_COMMAND_NAME(CGXSetFrozenRowsCmd, GX_IDS_FREEZEROWS)
GX_COMMAND_NAME(CGXSetFrozenColsCmd, GX_IDS_FREEZECOLS)
GX_COMMAND_NAME(CGXMoveDataRowsCmd, GX_IDS_SORTROWS)
GX_COMMAND_NAME(CGXMoveDataColsCmd, GX_IDS_SORTCOLS)
GX_COMMAND_NAME(CGXChangeStylesMapCmd, GX_IDS_STYLESMAPCHANGES)
GX_COMMAND_NAME(CGXChangePropertiesCmd, GX_IDS_PROPERTYSETTINGS)
GX_COMMAND_NAME(CGXMoveCellsCmd, GX_IDS_MOVE)
GX_COMMAND_NAME(CGXSetRangeNameCmd, GX_IDS_SETRANGENAME)
GX_COMMAND_NAME(CGXDeleteRangeNameCmd, GX_IDS_DELETERANGENAME)

// ---------------------------------------------------------------------------------------
// Executing commands: each calls the grid operation that takes its change back.

BOOL CGXSetRowHeightCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetRowHeight(m_nFrom, m_nTo, 0, m_anHeights, GX_UPDATENOW, ct); }
// The shared field m_anHeights carries the column widths here.
BOOL CGXSetColWidthCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetColWidth(m_nFrom, m_nTo, 0, m_anHeights, GX_UPDATENOW, ct); }
BOOL CGXHideRowsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->HideRows(m_nFrom, m_nTo, FALSE, m_pHide, GX_UPDATENOW, ct); }
BOOL CGXHideColsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->HideCols(m_nFrom, m_nTo, FALSE, m_pHide, GX_UPDATENOW, ct); }
BOOL CGXSetDefaultRowHeightCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetDefaultRowHeight(m_nSize, GX_UPDATENOW, ct); }
BOOL CGXSetDefaultColWidthCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetDefaultColWidth(m_nSize, GX_UPDATENOW, ct); }
BOOL CGXMoveRowsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->MoveRows(m_nFrom, m_nTo, m_nDest, GX_UPDATENOW, ct); }
BOOL CGXMoveColsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->MoveCols(m_nFrom, m_nTo, m_nDest, GX_UPDATENOW, ct); }
BOOL CGXRemoveRowsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->RemoveRows(m_nFrom, m_nTo, GX_UPDATENOW, ct); }
BOOL CGXRemoveColsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->RemoveCols(m_nFrom, m_nTo, GX_UPDATENOW, ct); }

// Frees the saved sizes and styles, which stay with the command after Execute has lent them to the
// grid. The cast comes before the multiplication so that the cell count is not computed in 32 bits
// where INT_PTR is wider.
CGXInsertRowsCmd::~CGXInsertRowsCmd() {
  delete[] m_anSizes;
  GXDeleteStyleArray(m_pCellsArray, (INT_PTR)m_nCount * m_nColCount);
  // One header style per inserted row, so the entry behind them has index m_nCount.
  GXDeleteStyleArray(m_pRowsArray, m_nCount);
}

BOOL CGXInsertRowsCmd::Execute(CGXGridCore* pGrid, int ct) {
  return pGrid->InsertRows(m_nRow, m_nCount, m_anSizes, m_pCellsArray, m_pRowsArray, m_nColCount, GX_UPDATENOW, ct);
}
BOOL CGXInsertColsCmd::Execute(CGXGridCore* pGrid, int ct) {
  return pGrid->InsertCols(m_nRow, m_nCount, m_anSizes, m_pCellsArray, m_pRowsArray, m_nColCount, GX_UPDATENOW, ct);
}
BOOL CGXSetCoveredCellsCmd::Execute(CGXGridCore* pGrid, int ct) {
  return pGrid->SetCoveredCellsRowCol(m_nTop, m_nLeft, m_nBottom, m_nRight, GX_UPDATENOW, ct);
}

CGXSetStyleRangeCmd::~CGXSetStyleRangeCmd() {
  // The entry count follows from the range: rows 2 to 4 and columns 1 to 3 give 9 cells, so entry
  // 9 is where a list of further objects may be.
  const INT_PTR n = (INT_PTR)((ULONGLONG)(m_range.right - m_range.left + 1) * (m_range.bottom - m_range.top + 1));
  GXDeleteStyleArray(m_pStyles, n);
}

BOOL CGXSetStyleRangeCmd::Execute(CGXGridCore* pGrid, int ct) {
  // No single style is given; the old styles come cell by cell from m_pStyles.
  return pGrid->SetStyleRange(m_range, NULL, gxCopy, m_nType, m_pStyles, GX_UPDATENOW, ct);
}
BOOL CGXSetFrozenRowsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetFrozenRows(m_nFrozen, m_nHeader, GX_UPDATENOW, ct); }
BOOL CGXSetFrozenColsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->SetFrozenCols(m_nFrozen, m_nHeader, GX_UPDATENOW, ct); }
// The order array is dereferenced without a test, so the command must have been created with one.
BOOL CGXMoveDataRowsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->MoveDataRows(m_range, *m_pOrder, GX_UPDATENOW, ct); }
BOOL CGXMoveDataColsCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->MoveDataCols(m_range, *m_pOrder, GX_UPDATENOW, ct); }

CGXChangeStylesMapCmd::~CGXChangeStylesMapCmd() { delete m_pOld; }
// The old styles map is lent by reference and stays with the command, whose destructor deletes it.
// The two commands below treat their old objects the same way.
BOOL CGXChangeStylesMapCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->ChangeStylesMap(*m_pOld, GX_UPDATENOW, ct); }
CGXChangePropertiesCmd::~CGXChangePropertiesCmd() { delete m_pOld; }
BOOL CGXChangePropertiesCmd::Execute(CGXGridCore* pGrid, int ct) { return pGrid->ChangeProperties(*m_pOld, GX_UPDATENOW, ct); }
CGXChangeBaseStyleCmd::~CGXChangeBaseStyleCmd() { delete m_pOld; }
BOOL CGXChangeBaseStyleCmd::Execute(CGXGridCore* pGrid, int ct) {
  return pGrid->ChangeBaseStyle(m_nId, *m_pOld, gxCopy, GX_UPDATENOW, ct);
}
BOOL CGXMoveCellsCmd::Execute(CGXGridCore* pGrid, int ct) {
  // The target has the size of the source: source rows 2 to 4 with target row 10 give rows 10 to
  // 12.
  CGXRange dest(m_nDestRow, m_nDestCol, m_nDestRow + (m_src.bottom - m_src.top), m_nDestCol + (m_src.right - m_src.left));
  CObject* pInfo = m_pInfo;
  // Cleared before the call, so that from here on the command holds no pointer to an object that
  // the move has taken over.
  m_pInfo = NULL;  // handed over to the move
  return pGrid->MoveCells(dest, m_src.top, m_src.left, pInfo, GX_UPDATENOW, ct);
}
BOOL CGXSetRangeNameCmd::Execute(CGXGridCore* pGrid, int) {
  // m_bSet decides between putting the stored range back under the name and taking the name away.
  // Unlike the cell and row commands, the range name commands do not pass the command kind on.
  if (m_bSet) return pGrid->SpareFeatureA1(m_sName, m_range, NULL);
  CObject* pObj = NULL;
  return pGrid->SpareFeatureA3(m_sName, pObj, TRUE);
}
BOOL CGXDeleteRangeNameCmd::Execute(CGXGridCore* pGrid, int) { return pGrid->SpareFeatureA1(m_sName, m_range, m_pObj); }

// ---------------------------------------------------------------------------------------
// Block command

CGXBlockCmd::CGXBlockCmd(LPCSTR pszName) : m_CmdList(10), m_sName(pszName != NULL && *pszName ? pszName : "Block") {}

// The block owns its steps.
CGXBlockCmd::~CGXBlockCmd() {
  while (!m_CmdList.IsEmpty()) delete m_CmdList.RemoveHead();
}

// Runs the steps from head to tail. As each was added at the head, the last change is taken back
// first. For undo and redo the opposite steps are gathered in a reverse block, so that the whole
// block can be played back as one. The first step that fails ends the run.
BOOL CGXBlockCmd::Execute(CGXGridCore* pGrid, int ctCmd) {
  CGXAppData* pApp = GXGetAppData();
  CGXLongOperation op;
  CString sStatus = m_sName;
  if (ctCmd == gxRedo || ctCmd == gxUndo) {
    sStatus = pApp->m_sCommandTexts[ctCmd == gxRedo ? gxTextRedoing : gxTextUndoing];
    sStatus.Replace("%1", m_sName);
  }
  op.SetStatusText(sStatus, TRUE);
  CGXGridParam* pParam = pGrid->GetParam();
  CGXBlockCmd* pReverse = NULL;
  CObList* pReverseList = NULL;
  // A rollback gets no reverse block, as it is not meant to be repeated by redo.
  if (ctCmd == gxUndo || ctCmd == gxRedo) {
    pReverse = new CGXBlockCmd(m_sName);
    // The reverse block inherits the stored current cell, which Redo later selects.
    pReverse->m_nRow = m_nRow, pReverse->m_nCol = m_nCol, pReverse->m_bCCell = m_bCCell;
    pReverseList = ctCmd == gxUndo ? &pParam->GetRedoList() : &pParam->GetUndoList();
    // It must be at the head of the list before the first step runs: TargetList then puts each
    // newly recorded step into it. Undoing B, then A records A's redo step last, hence at its
    // head, so redo runs A before B.
    pReverseList->AddHead(pReverse);
  }
  // While this is set, TargetList records into the block at the head and
  // PositionCurrentCellForUndo only remembers the cell.
  pGrid->m_bBlockCmd = TRUE;
  pGrid->m_bPendingCurrentCell = FALSE;
  const INT_PTR nCount = m_CmdList.GetCount();
  BOOL bOldLock = FALSE;
  // With several steps, drawing is locked and done once after the loop. A single step draws by
  // itself.
  if (nCount > 1) {
    bOldLock = pParam->m_bLockUpdate;
    pParam->m_bLockUpdate = TRUE;
    CGXLongOperation::SetLockedState(TRUE);
  }
  BOOL bResult = TRUE;
  INT_PTR i = 0;
  for (POSITION pos = m_CmdList.GetHeadPosition(); pos != NULL && bResult; ++i) {
    CGXCommand* pCmd = static_cast<CGXCommand*>(m_CmdList.GetNext(pos));
    bResult = pGrid->ExecuteCommand(pCmd, ctCmd);
    if (op.IsDisplayDue()) {
      // After the third of 4 steps i is 2 and the display shows 75 percent. An empty block never
      // gets here, so nCount is not 0.
      CGXLongOperation::SetPercentDone((int)((i + 1) * 100 / nCount));
      op.NeedMessages();
    }
  }
  if (nCount > 1) {
    // The former lock is put back rather than cleared, since a caller may have set it already.
    pParam->m_bLockUpdate = bOldLock;
    pGrid->Redraw(GX_UPDATENOW, TRUE);
  }
  if (pReverse != NULL && !bResult) {
    POSITION pos = pReverseList->Find(pReverse);
    if (pos != NULL) pReverseList->RemoveAt(pos);
    delete pReverse;
  }
  // The flag must be cleared first, or positioning the cell below would only store the position
  // again.
  pGrid->m_bBlockCmd = FALSE;
  if (pGrid->m_bPendingCurrentCell) {
    pGrid->m_bPendingCurrentCell = FALSE;
    pGrid->PositionCurrentCellForUndo(pGrid->m_nPendingRow, pGrid->m_nPendingCol, pGrid->m_bPendingSetCurrentCell);
  }
  return bResult;
}

// ---------------------------------------------------------------------------------------
// Command factory: creators

CGXGridFeature* AFXAPI GXCreateCommandFactory() { return new CGXCommandFactory; }

// The creators only construct a command. It joins a list through AddCommand, and until then the
// caller has to delete it.
CGXCommand* CGXCommandFactory::CreateBlockCmd(LPCSTR pszName) { return new CGXBlockCmd(pszName); }
CGXCommand* CGXCommandFactory::CreateSetRowHeightCmd(DWORD f, DWORD t, int* a) { return new CGXSetRowHeightCmd(f, t, a); }
CGXCommand* CGXCommandFactory::CreateHideRowsCmd(DWORD f, DWORD t, CByteArray* p) { return new CGXHideRowsCmd(f, t, p); }
CGXCommand* CGXCommandFactory::CreateSetDefaultRowHeightCmd(int n) { return new CGXSetDefaultRowHeightCmd(n); }
CGXCommand* CGXCommandFactory::CreateSetColWidthCmd(DWORD f, DWORD t, int* a) { return new CGXSetColWidthCmd(f, t, a); }
CGXCommand* CGXCommandFactory::CreateHideColsCmd(DWORD f, DWORD t, CByteArray* p) { return new CGXHideColsCmd(f, t, p); }
CGXCommand* CGXCommandFactory::CreateSetDefaultColWidthCmd(int n) { return new CGXSetDefaultColWidthCmd(n); }
CGXCommand* CGXCommandFactory::CreateMoveRowsCmd(DWORD f, DWORD t, DWORD d) { return new CGXMoveRowsCmd(f, t, d); }
CGXCommand* CGXCommandFactory::CreateMoveColsCmd(DWORD f, DWORD t, DWORD d) { return new CGXMoveColsCmd(f, t, d); }
CGXCommand* CGXCommandFactory::CreateRemoveRowsCmd(DWORD f, DWORD t) { return new CGXRemoveRowsCmd(f, t); }
CGXCommand* CGXCommandFactory::CreateRemoveColsCmd(DWORD f, DWORD t) { return new CGXRemoveColsCmd(f, t); }
CGXCommand* CGXCommandFactory::CreateInsertRowsCmd(DWORD r, DWORD n, int* a, CObArray* c, CObArray* h, DWORD m) {
  // The size array must come from new[] and the style arrays from new, since the command's
  // destructor frees them that way.
  return new CGXInsertRowsCmd(r, n, a, c, h, m);
}
CGXCommand* CGXCommandFactory::CreateInsertColsCmd(DWORD r, DWORD n, int* a, CObArray* c, CObArray* h, DWORD m) {
  return new CGXInsertColsCmd(r, n, a, c, h, m);
}
CGXCommand* CGXCommandFactory::CreateSetCoveredCellsCmd(DWORD t, DWORD l, DWORD b, DWORD r) { return new CGXSetCoveredCellsCmd(t, l, b, r); }
CGXCommand* CGXCommandFactory::CreateSetStyleRangeCmd(const CGXRange& range, int nType, CObArray* p) {
  return new CGXSetStyleRangeCmd(range, nType, p);
}
CGXCommand* CGXCommandFactory::CreateSetFrozenRowsCmd(DWORD f, DWORD h) { return new CGXSetFrozenRowsCmd(f, h); }
CGXCommand* CGXCommandFactory::CreateSetFrozenColsCmd(DWORD f, DWORD h) { return new CGXSetFrozenColsCmd(f, h); }
CGXCommand* CGXCommandFactory::CreateMoveDataRowsCmd(const CGXRange& r, CDWordArray* p) { return new CGXMoveDataRowsCmd(r, p); }
CGXCommand* CGXCommandFactory::CreateMoveDataColsCmd(const CGXRange& r, CDWordArray* p) { return new CGXMoveDataColsCmd(r, p); }
// Here and in the next two creators the object passed is the old state, which the command will
// delete.
CGXCommand* CGXCommandFactory::CreateChangeStylesMapCmd(CGXStylesMap* p) { return new CGXChangeStylesMapCmd(p); }
CGXCommand* CGXCommandFactory::CreateChangePropertiesCmd(CGXProperties* p) { return new CGXChangePropertiesCmd(p); }
CGXCommand* CGXCommandFactory::CreateChangeBaseStyleCmd(WORD id, CGXStyle* p, LPCSTR n) { return new CGXChangeBaseStyleCmd(id, p, n); }
CGXCommand* CGXCommandFactory::CreateMoveCellsCmd(const CGXRange& s, DWORD r, DWORD c, CObject* p) { return new CGXMoveCellsCmd(s, r, c, p); }
CGXCommand* CGXCommandFactory::CreateSetRangeNameCmd(LPCSTR n, BOOL b, const CGXRange& r) { return new CGXSetRangeNameCmd(n, b, r); }
CGXCommand* CGXCommandFactory::CreateDeleteRangeNameCmd(LPCSTR n, const CGXRange& r, CObject* p) {
  return new CGXDeleteRangeNameCmd(n, r, p);
}

// ---------------------------------------------------------------------------------------
// Advanced undo (the data object's)

static CGXData* DataOf(CGXGridCore* pGrid) { return pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL; }

// Answers FALSE when the grid has no parameter object or no data object yet.
BOOL CGXCommandFactory::SetAdvancedUndo(CGXGridCore* pGrid, BOOL b) {
  CGXData* p = DataOf(pGrid);
  return p != NULL && p->SetAdvancedUndo(b);
}
// The caller owns the result: AddCommand stores it in a command that deletes it, and
// CleanAdvancedUndo deletes it at once.
CObject* CGXCommandFactory::GetAdvancedUndoInfo(CGXGridCore* pGrid) {
  CGXData* p = DataOf(pGrid);
  return p != NULL ? p->GetAdvancedUndoInfo() : NULL;
}
BOOL CGXCommandFactory::UndoAdvanced(CGXGridCore* pGrid, CObject* pInfo, BOOL bCreate, BOOL bOnly) {
  CGXData* p = DataOf(pGrid);
  return p != NULL && pInfo != NULL && p->UndoAdvanced(pInfo, bCreate, bOnly);
}
// Takes the information out only to drop it. With no data object this deletes NULL, which does
// nothing.
void CGXCommandFactory::CleanAdvancedUndo(CGXGridCore* pGrid) { delete GetAdvancedUndoInfo(pGrid); }

// ---------------------------------------------------------------------------------------
// Recording

CObList* CGXCommandFactory::TargetList(CGXGridCore* pGrid, int ctCmd, BOOL& bTopList) {
  // Chooses the list for a new command. Undo and rollback record into the redo list, a new change
  // and redo into the undo list.
  CGXGridParam* pParam = pGrid->GetParam();
  CObList* pList = (ctCmd == gxRollback || ctCmd == gxUndo) ? &pParam->GetRedoList() : &pParam->GetUndoList();
  bTopList = TRUE;
  // During a transaction or a running block the command goes into the block at the head instead.
  // bTopList then becomes FALSE, which tells AddCommand not to trim. Only the head block is looked
  // at, not blocks within it.
  if ((pParam->m_nOpenTransactions > 0 || pGrid->m_bBlockCmd) && !pList->IsEmpty()) {
    CObject* pHead = pList->GetHead();
    if (pHead->IsKindOf(RUNTIME_CLASS(CGXCommand)) && dynamic_cast<CGXBlockCmd*>(pHead) != NULL) {
      bTopList = FALSE;
      return &static_cast<CGXBlockCmd*>(pHead)->m_CmdList;
    }
  }
  return pList;
}

// Takes ownership of pCmd on every path: it ends in a list or is deleted, so the caller must not
// use it to clean up afterwards.
void CGXCommandFactory::AddCommand(CGXGridCore* pGrid, CGXCommand* pCmd, int ctCmd) {
  if (pCmd == NULL) return;
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) {
    delete pCmd;
    return;
  }
  try {
    // After a new change the redo steps no longer fit the state of the grid.
    if (ctCmd == gxDo) pParam->EmptyRedoList();
    // Information that the command already brought with it is kept.
    if (pCmd->m_pAdvancedUndoInfo == NULL) pCmd->m_pAdvancedUndoInfo = pGrid->GetAdvancedUndoInfo();
    BOOL bTop;
    CObList* pList = TargetList(pGrid, ctCmd, bTop);
    // The oldest command is at the tail. The limit counts top-level commands only, so a block with
    // many steps counts as one.
    if (bTop && pList->GetCount() > (INT_PTR)pParam->m_nMaxUndoOp) delete pList->RemoveTail();
    DWORD r, c;
    // Remembers where the user was, so that Redo can select the cell again.
    pCmd->m_bCCell = pGrid->GetCurrentCell(r, c);
    pCmd->m_nRow = r;
    pCmd->m_nCol = c;
    pList->AddHead(pCmd);
  } catch (CException* e) {
    // The change stays; only its undo step is lost.
    e->Delete();
    delete pCmd;
  }
}

// Drops the command recorded last. ctCmd must be the kind it was recorded with, otherwise the head
// of the other list goes.
void CGXCommandFactory::RemoveLastCommand(CGXGridCore* pGrid, int ctCmd) {
  if (pGrid->GetParam() == NULL) return;
  BOOL bTop;
  CObList* pList = TargetList(pGrid, ctCmd, bTop);
  if (!pList->IsEmpty()) delete pList->RemoveHead();
}

// Runs a command without deleting it or taking it from a list; Undo, Redo and Rollback do that
// around this call.
BOOL CGXCommandFactory::ExecuteCommand(CGXCommand* pCmd, CGXGridCore* pGrid, int ctCmd) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  // Undo may change read-only cells: the protection is lifted while the command runs.
  const BOOL bOldLock = pParam->m_bLockReadOnly;
  pParam->m_bLockReadOnly = FALSE;
  BOOL bResult = FALSE;
  try {
    if (pParam->GetData() != NULL && pCmd->m_pAdvancedUndoInfo != NULL) {
      // The data object's own part is taken back before the grid's. Except in a rollback, new
      // information is created on the way so that the step can be reversed again; the former
      // setting returns afterwards.
      const BOOL bOld = pGrid->SetAdvancedUndo(ctCmd != gxRollback);
      pGrid->UndoAdvanced(pCmd->m_pAdvancedUndoInfo, ctCmd != gxRollback, FALSE);
      pGrid->SetAdvancedUndo(bOld);
    }
    bResult = pCmd->Execute(pGrid, ctCmd);
  } catch (...) {
    // An exception must not leave the read-only setting changed, so it is restored before the
    // exception travels on.
    pParam->m_bLockReadOnly = bOldLock;
    throw;
  }
  pParam->m_bLockReadOnly = bOldLock;
  return bResult;
}

BOOL CGXCommandFactory::Undo(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  // An edit in progress is dropped first. If it had changed the text, that was the whole undo and
  // the list stays as it is; otherwise the newest command is undone as well. A control that
  // refuses to cancel stops the undo.
  if (pGrid->IsActiveCurrentCell()) {
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    if (!pControl->OnCancelEditing()) return FALSE;
    // Read before Init loads the cell into the control again, so that the answer is about the edit
    // being dropped.
    const BOOL bModified = pControl->GetModify();
    DWORD r, c;
    pGrid->GetCurrentCell(r, c);
    pControl->Init(r, c);
    pControl->Refresh();
    pControl->OnCanceledEditing();
    if (bModified) return TRUE;  // the undo consisted of dropping the edit
  }
  CObList& list = pParam->GetUndoList();
  if (list.IsEmpty()) return FALSE;
  // The command is off the list while it runs, so nothing that empties or trims the list can
  // delete it under way. After a failure it goes back to the head and the order is unchanged.
  CGXCommand* pCmd = static_cast<CGXCommand*>(list.RemoveHead());
  const BOOL bResult = ExecuteCommand(pCmd, pGrid, gxUndo);
  if (bResult)
    delete pCmd;
  else
    list.AddHead(pCmd);
  // Done after a failure too, since a block may have run some of its steps before one failed.
  pGrid->Recalc(TRUE, NULL, TRUE);
  pGrid->UpdateScrollbars(FALSE, FALSE);
  return bResult;
}

BOOL CGXCommandFactory::Redo(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  // Unlike Undo, this stores an edit in progress instead of dropping it, and gives up if the cell
  // does not accept it.
  if (pGrid->IsActiveCurrentCell() && !pGrid->TransferCurrentCell(FALSE, GX_INVALIDATE, FALSE)) return FALSE;
  CObList& list = pParam->GetRedoList();
  // Tested only after the transfer, because an edit recorded as a new change empties the redo
  // list.
  if (list.IsEmpty()) return FALSE;
  CGXCommand* pCmd = static_cast<CGXCommand*>(list.RemoveHead());
  const BOOL bResult = ExecuteCommand(pCmd, pGrid, gxRedo);
  if (bResult) {
    // The cell is read from the command, so this has to come before the delete.
    if (pCmd->m_bCCell) pGrid->SetCurrentCell(pCmd->m_nRow, pCmd->m_nCol, 10);
    delete pCmd;
  } else {
    list.AddHead(pCmd);
  }
  pGrid->Recalc(TRUE, NULL, TRUE);
  pGrid->UpdateScrollbars(FALSE, FALSE);
  return bResult;
}

// ---------------------------------------------------------------------------------------
// Transactions

void CGXCommandFactory::BeginTrans(CGXGridCore* pGrid, LPCSTR pszDescription) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL || !pParam->IsUndoEnabled()) return;
  // Inner transactions are only counted and join the outer block. Two calls of BeginTrans need two
  // of CommitTrans: the count goes 1, 2, 1, 0, and only the last one closes the block.
  if (pParam->m_nOpenTransactions > 0) {
    pParam->m_nOpenTransactions++;
    return;
  }
  pGrid->m_sTransName = pszDescription != NULL ? pszDescription : "";
  // With no description the block is called "Block", while m_sTransName stays empty.
  CGXBlockCmd* pBlock = new CGXBlockCmd(pszDescription);
  DWORD r, c;
  pBlock->m_bCCell = pGrid->GetCurrentCell(r, c);
  pBlock->m_nRow = r;
  pBlock->m_nCol = c;
  // From now on TargetList finds this block at the head and puts the recorded changes into it.
  pParam->GetUndoList().AddHead(pBlock);
  pParam->m_nOpenTransactions = 1;
}

void CGXCommandFactory::CommitTrans(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL || pParam->m_nOpenTransactions == 0 || !pParam->IsUndoEnabled()) return;
  if (--pParam->m_nOpenTransactions > 0) return;
  CObList& list = pParam->GetUndoList();
  if (list.IsEmpty()) return;
  CGXBlockCmd* pBlock = dynamic_cast<CGXBlockCmd*>(list.GetHead());
  // A transaction that recorded nothing would leave an undo step without effect, so its block is
  // removed.
  if (pBlock != NULL && pBlock->m_CmdList.IsEmpty()) {
    delete list.RemoveHead();
  } else if (list.GetCount() > (INT_PTR)pParam->m_nMaxUndoOp) {
    delete list.RemoveTail();
  }
}

void CGXCommandFactory::Rollback(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL || pParam->m_nOpenTransactions == 0 || !pParam->IsUndoEnabled()) return;
  // Inside an outer transaction this only lowers the count. The changes stay in the block until
  // the outermost call ends the transaction.
  if (--pParam->m_nOpenTransactions > 0) return;
  pParam->m_nOpenTransactions = 0;
  CObList& list = pParam->GetUndoList();
  if (list.IsEmpty()) return;
  // Taken off the undo list before it runs, and deleted afterwards whatever the result, so a
  // rolled back transaction cannot be undone.
  CGXCommand* pBlock = static_cast<CGXCommand*>(list.RemoveHead());
  ExecuteCommand(pBlock, pGrid, gxRollback);
  delete pBlock;
  pGrid->Recalc(TRUE, NULL, TRUE);
}

void CGXCommandFactory::PositionCurrentCellForUndo(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, BOOL bSetCurrentCell) {
  // A block touches many cells, so each step merely overwrites the pending position.
  // CGXBlockCmd::Execute moves once at its end, to the last one stored.
  if (pGrid->m_bBlockCmd) {
    pGrid->m_nPendingRow = nRow;
    pGrid->m_nPendingCol = nCol;
    pGrid->m_bPendingSetCurrentCell = bSetCurrentCell;
    pGrid->m_bPendingCurrentCell = TRUE;
    return;
  }
  // If the cell is current already, or is not to become current, it is only scrolled into view.
  if (bSetCurrentCell && !pGrid->IsCurrentCell(nRow, nCol))
    pGrid->SetCurrentCell(nRow, nCol, 10);
  else
    pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW, FALSE);
  // Paints at once instead of waiting for the next paint message, provided the window exists.
  if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->m_hWnd != NULL) ::UpdateWindow(pGrid->GridWnd()->m_hWnd);
}

// ---------------------------------------------------------------------------------------
// Menu items

BOOL CGXCommandFactory::UpdateEditItem(CGXGridCore* pGrid, CCmdUI* pCmdUI, BOOL bUndo) {
  // Answers whether undo or redo is possible and, if a menu item is given, sets its text and
  // state. With pCmdUI NULL it is a plain query.
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) {
    if (pCmdUI != NULL) pCmdUI->Enable(FALSE);
    return FALSE;
  }
  CObList& list = bUndo ? pParam->GetUndoList() : pParam->GetRedoList();
  // A changed edit counts as something to undo even with an empty list, since Undo would drop it.
  const BOOL bEditModified = bUndo && pGrid->IsActiveCurrentCell() && pGrid->GetCurrentCellControl()->GetModify();
  const BOOL bCan = bEditModified || !list.IsEmpty();
  if (pCmdUI == NULL) return bCan;
  // The template is found once and kept in the grid, separately for undo and redo.
  CString& sTemplate = bUndo ? pGrid->m_sUndoTemplate : pGrid->m_sRedoTemplate;
  if (sTemplate.IsEmpty()) {
    CString s;
    int n1 = -1, n2 = -1;
    // The template is the part of the command's string behind the second line break: "Undo
    // last\nUndo\nUndo %1" gives "Undo %1". Failing that, the menu item's own text is used, then a
    // fixed English one.
    if (s.LoadString(pCmdUI->m_nID) && (n1 = s.Find('\n')) >= 0 && (n2 = s.Find('\n', n1 + 1)) >= 0)
      sTemplate = s.Mid(n2 + 1);
    else if (pCmdUI->m_pMenu != NULL && ::GetMenuStringA(pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nID, s.GetBuffer(256), 256, MF_BYCOMMAND) > 0)
      s.ReleaseBuffer(), sTemplate = s;
    else
      sTemplate = bUndo ? "Undo %1" : "Redo %1";
  }
  CString sName;
  if (bEditModified)
    sName = GXGetAppData()->m_sCommandTexts[gxTextCurrentCell];
  else if (!list.IsEmpty())
    sName = static_cast<CGXCommand*>(list.GetHead())->GetName();
  // A copy is filled in, so that the %1 in the template remains for the next update.
  CString sText = sTemplate;
  sText.Replace("%1", sName);
  pCmdUI->SetText(sText);
  pCmdUI->Enable(bCan);
  return bCan;
}

BOOL CGXCommandFactory::OnUpdateEditUndo(CGXGridCore* pGrid, CCmdUI* pCmdUI) { return UpdateEditItem(pGrid, pCmdUI, TRUE); }
BOOL CGXCommandFactory::OnUpdateEditRedo(CGXGridCore* pGrid, CCmdUI* pCmdUI) { return UpdateEditItem(pGrid, pCmdUI, FALSE); }

// ---------------------------------------------------------------------------------------
// Saving removed rows and columns

static BOOL AskTooLarge() {
  // Asks whether to go on although the removed cells cannot be saved. OK answers TRUE, and the
  // removal then proceeds without them.
  CString s;
  s.LoadString(GX_IDS_TOOLARGEFORUNDO);
  return AfxMessageBox(s, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// Copies the styles of rows or columns about to be removed. TRUE means the removal may go ahead,
// but the arrays may still be NULL if saving was switched off or the user chose to do without.
// FALSE means stop. Arrays that are returned belong to the caller.
BOOL CGXCommandFactory::SaveRemoved(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nCount, DWORD nOther,
                                    CObArray*& pCells, CObArray*& pHeaders, CGXLongOperation* pTheOp) {
  pCells = pHeaders = NULL;
  CGXGridParam* pParam = pGrid->GetParam();
  // Bit 2 asks for the cells and bit 1 for the row or column styles; with neither set, nothing is
  // saved.
  const WORD wFlags = bRows ? pParam->m_wUndoRemovedRows : pParam->m_wUndoRemovedCols;
  const ULONGLONG nCells = (ULONGLONG)nCount * nOther;
  // k counts the removed lines and o the cells along them. With nFirst 5, k 1 and o 2, this is row
  // 6, column 2 for rows, and row 2, column 6 for columns.
  auto cellOf = [&](DWORD k, DWORD o, DWORD& r, DWORD& c) {
    r = bRows ? nFirst + k : o;
    c = bRows ? o : nFirst + k;
  };
  try {
    if (wFlags & 2) {
      // Checked before anything is allocated. The product is formed in 64 bits, so it cannot wrap
      // to a small number.
      if (nCells > 0x7FFFFFFE || nCount > 0x7FFF || nOther > 0x7FFF) return AskTooLarge();
      pCells = new CObArray;
      pCells->SetSize((INT_PTR)nCells);
      INT_PTR i = 0;
      for (DWORD k = 0; k < nCount; ++k) {
        for (DWORD o = 0; o < nOther; ++o, ++i) {
          DWORD r, c;
          cellOf(k, o, r, c);
          CGXStyle* pStyle = pGrid->CreateStyle();
          // Cells without a style keep a NULL slot. The slots run row by row in both cases: for
          // rows with nOther 10, k 1 and o 2 give slot 12; for columns with nCount 3 the same k
          // and o give slot 7.
          if (pGrid->GetStyleRowCol(r, c, *pStyle, gxCopy, 0))
            pCells->SetAt(bRows ? (INT_PTR)o + (INT_PTR)nOther * k : (INT_PTR)k + (INT_PTR)nCount * o, pStyle);
          else
            pGrid->RecycleStyle(pStyle);
          if (pTheOp != NULL && pTheOp->IsDisplayDue()) {
            // The total includes the nCount header styles still to come, so the cells alone do not
            // reach 100 percent.
            CGXLongOperation::SetPercentDone((int)((ULONGLONG)i * 100 / (nCells + nCount)));
            BOOL bCanceled = FALSE;
            pTheOp->DoMessages(bCanceled);
            // Leaves both loops at once; the handler below frees what was collected.
            if (bCanceled) AfxThrowUserException();
          }
        }
      }
    }
    if (wFlags & 1) {
      if (nCount >= 0x8000) {
        // Cells already saved are dropped as well, so the caller does not get cells without their
        // row or column styles.
        GXDeleteStyleArray(pCells);
        pCells = NULL;
        return AskTooLarge();
      }
      pHeaders = new CObArray;
      pHeaders->SetSize(nCount);
      for (DWORD k = 0; k < nCount; ++k) {
        CGXStyle* pStyle = pGrid->CreateStyle();
        // Row styles are read at column 0 and column styles at row 0.
        if (pGrid->GetStyleRowCol(bRows ? nFirst + k : 0, bRows ? 0 : nFirst + k, *pStyle, gxCopy, gxRowColStyles))
          pHeaders->SetAt(k, pStyle);
        else
          pGrid->RecycleStyle(pStyle);
      }
    }
  } catch (CMemoryException* e) {
    e->Delete();
    GXDeleteStyleArray(pCells);
    GXDeleteStyleArray(pHeaders);
    // The caller must not see pointers to freed arrays, above all when the user answers OK and the
    // removal goes on.
    pCells = pHeaders = NULL;
    return AskTooLarge();
  } catch (CUserException* e) {
    e->Delete();
    GXDeleteStyleArray(pCells);
    GXDeleteStyleArray(pHeaders);
    pCells = pHeaders = NULL;
    // The user has already canceled, so there is no further question.
    return FALSE;
  }
  return TRUE;
}

BOOL CGXCommandFactory::SaveRemovedRows(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nColCount,
                                        CObArray*& pCells, CObArray*& pRows, CGXLongOperation* pTheOp) {
  // nColCount is the number of columns saved, counted from column 0.
  return SaveRemoved(pGrid, TRUE, nFirst, nCount, nColCount, pCells, pRows, pTheOp);
}

BOOL CGXCommandFactory::SaveRemovedCols(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nRowCount,
                                        CObArray*& pCells, CObArray*& pCols, CGXLongOperation* pTheOp) {
  // The removed lines are columns here, so nRowCount gives the cells along each, counted from row
  // 0.
  return SaveRemoved(pGrid, FALSE, nFirst, nCount, nRowCount, pCells, pCols, pTheOp);
}
