// GXFormulaSheetUndo.cpp - saved engine cells handed to the grid's undo machinery and put
// back, range names set and deleted with undo.
#include "GXFormulaSheet.h"

#include "GXRange.h"

// Collects the cells an engine sheet saved while recording into an undo record and puts them back
// later. Committing moves the engine's saved list onto one of the record's two chains, detaching
// passes the record to the caller, and applying it restores the second chain before the first.
// Deleting and setting a range name share the same kind of record, which then also carries the
// deleted name.
IMPLEMENT_DYNAMIC(CGXUndoEngineCellsInfo, CObject)

CGXUndoEngineCellsInfo::~CGXUndoEngineCellsInfo() {
  // Restoring sets these pointers to null before it passes the chains on, so only what was not put
  // back is freed here.
  GXFreeSavedChain(m_pFirst);
  GXFreeSavedChain(m_pSecond);
  delete m_pDeletedName;
}

namespace {
// Puts a chain in front of another.
GXEngineCell* GXFormulaSheetUndoPrepend(GXEngineCell* chain, GXEngineCell* rest) {
  if (!chain) return rest;
  // The last cell is needed for the link: a-b put before c-d gives a-b-c-d, so newer saves precede
  // older ones.
  GXEngineCell* tail = chain;
  while (tail->next) tail = tail->next;
  tail->next = rest;
  return chain;
}
}  // namespace

void CGXFormulaSheet::CommitToChain(bool second) {
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  // With nothing saved no record is created, so DetachUndoInfo may return NULL.
  if (!e->saved) return;
  if (!m_pUndoInfo) m_pUndoInfo = new CGXUndoEngineCellsInfo();
  GXEngineCell*& chain = second ? m_pUndoInfo->m_pSecond : m_pUndoInfo->m_pFirst;
  chain = GXFormulaSheetUndoPrepend(e->saved, chain);
  e->saved = nullptr;
}

void CGXFormulaSheet::CommitUndoCells(BOOL bAfterRecalc) {
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  if (bAfterRecalc) {
    // Cells saved by the operation itself go first; the recalculation's own go second.
    CommitToChain(false);
    int method = e->recalcMethod;
    BOOL old = SetEngineUndoRecording(m_bRecordUndo);
    // Method 1 evaluates during the call; method 0 would leave cells dirty until they are read,
    // after the recording flag is reset.
    e->recalcMethod = 1;
    int taken = GXLockCellLists(m_nEngine, gxListAll);
    GXRecalc(m_nEngine);
    GXUnlockCellLists(m_nEngine, taken);
    e->recalcMethod = method;
    SetEngineUndoRecording(old);
    CommitToChain(true);
  } else {
    CommitToChain(false);
  }
}

CObject* CGXFormulaSheet::DetachUndoInfo() {
  CObject* p = m_pUndoInfo;
  m_pUndoInfo = NULL;
  return p;
}

BOOL CGXFormulaSheet::ApplyUndoInfo(CObject* pInfo, BOOL bRecord, BOOL bSecondOnly) {
  CGXUndoEngineCellsInfo* info = dynamic_cast<CGXUndoEngineCellsInfo*>(pInfo);
  if (!info) return FALSE;
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  int taken = GXLockCellLists(m_nEngine, gxListAll);
  BOOL old = SetEngineUndoRecording(bRecord);
  // Undone in reverse: the recalculation's cells were saved last, so they go back before those of
  // the operation.
  GXEngineCell* second = info->m_pSecond;
  info->m_pSecond = nullptr;
  GXRestoreSavedChain(m_nEngine, second);
  if (!bSecondOnly) {
    GXEngineCell* first = info->m_pFirst;
    info->m_pFirst = nullptr;
    GXRestoreSavedChain(m_nEngine, first);
  }
  if (bRecord) {
    // The cells replaced now let the record undo the undo.
    if (bSecondOnly) info->m_pSecond = e->saved; else info->m_pFirst = e->saved;
    e->saved = nullptr;
  }
  SetEngineUndoRecording(old);
  GXUnlockCellLists(m_nEngine, taken);
  return TRUE;
}

BOOL CGXFormulaSheet::SetRangeName(LPCSTR name, const CGXRange& range, CObject* pUndo) {
  CGXUndoEngineCellsInfo* info = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndo);
  if (info && info->m_pDeletedName) {
    // A name kept in the record takes precedence; the name and range arguments are then not used.
    GXRestoreName(m_nEngine, info->m_pDeletedName);
    info->m_pDeletedName = nullptr;
  } else {
    // Engine rows count from 1 but columns from 0, so B3 is row 3, column 1.
    GXEngineRange r = GXMakeRange((int)range.top, (int)range.left - 1, (int)range.bottom, (int)range.right - 1);
    if (range.top == range.bottom && range.left == range.right) r.SetSingle(true);
    if (range.left < 1 || range.right < 1 || range.top > (DWORD)GX_ENGINE_MAXROW || range.bottom > (DWORD)GX_ENGINE_MAXROW ||
        range.left > (DWORD)GX_ENGINE_MAXCOL + 1 || range.right > (DWORD)GX_ENGINE_MAXCOL + 1)
      return FALSE;
    GXNormalizeRange(r);
    if (!GXRangeIsValid(r) || !GXDefineName(m_nEngine, name, r)) return FALSE;
    GXRecalcAll(m_nEngine);
  }
  if (info) {
    GXEngineCell* first = info->m_pFirst;
    info->m_pFirst = nullptr;
    // Put back after the name, since these cells were saved with formulas that may use it.
    GXRestoreSavedChain(m_nEngine, first);
  }
  return TRUE;
}

BOOL CGXFormulaSheet::DeleteRangeName(LPCSTR name, CObject*& pUndo, BOOL bCreateUndo) {
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  BOOL old = SetEngineUndoRecording(bCreateUndo);
  BOOL ok = GXDeleteName(m_nEngine, name);
  SetEngineUndoRecording(old);
  if (ok && bCreateUndo) {
    CGXUndoEngineCellsInfo* info = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndo);
    if (!info) {
      info = new CGXUndoEngineCellsInfo();
      pUndo = info;
    }
    info->m_pFirst = GXFormulaSheetUndoPrepend(e->saved, info->m_pFirst);
    e->saved = nullptr;
    delete info->m_pDeletedName;
    info->m_pDeletedName = e->deletedName;
    e->deletedName = nullptr;
  }
  return ok;
}
