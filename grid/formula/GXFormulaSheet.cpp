// GXFormulaSheet.cpp - the formula sheet: typed values, display and edit texts, recalculation
// and row and column changes carried into the engine sheet.
#include "GXFormulaSheet.h"

#include "GXAppData.h"
#include "GXDrawing.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRes.h"
#include "GXStylesMap.h"
#include "GXStyle.h"

#include <afxdisp.h>

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CGXFormulaSheet, CGXData, 1)

namespace {
// Rows count from 1 in both the grid and the engine. A row past the limit becomes the limit plus
// one, which callers test to refuse it, and row 0 becomes 1, so header rows have to be sorted out
// beforehand.
int GXFormulaSheetRow(DWORD r) { return r < 1 ? 1 : (r > (DWORD)GX_ENGINE_MAXROW ? GX_ENGINE_MAXROW + 1 : (int)r); }
// Grid columns count from 1 and engine columns from 0: grid column 3 is engine column 2. Too large
// a column gives the limit plus one, as with rows.
int GXFormulaSheetCol(DWORD c) { return c < 1 ? 0 : (c > (DWORD)GX_ENGINE_MAXCOL + 1 ? GX_ENGINE_MAXCOL + 1 : (int)c - 1); }
}  // namespace

// Each formula sheet has an engine sheet of its own, known by its handle, and the engine sheet
// points back to it as owner. The destructor gives it back.
CGXFormulaSheet::CGXFormulaSheet() : m_pParam(NULL), m_bRecordUndo(FALSE), m_pUndoInfo(NULL), m_nConstraintStyle(0) {
  m_nEngine = GXCreateEngineSheet();
  GXGetEngineSheet(m_nEngine)->owner = this;
}

CGXFormulaSheet::~CGXFormulaSheet() {
  delete m_pUndoInfo;
  GXDestroyEngineSheet(m_nEngine);
}

void CGXFormulaSheet::DeleteContents() {
  CGXData::RemoveAll();
  ResetEngine();
}

void CGXFormulaSheet::InitParam(CGXGridParam* pParam) {
  CGXData::InitParam(pParam);
  m_pParam = pParam;
  // The sheet can be detached with a null parameter object; the pointer is stored all the same, so
  // later style lookups find none and give up.
  if (!pParam) return;
  pParam->m_bCopyMarking = TRUE;
  pParam->m_bCutMarking = TRUE;
  pParam->m_bFormulaFlag3 = TRUE;
  pParam->m_wDisplayValueOptions = 1;
}

// Returns the id of the style for violated cells, or 0 while there is no styles map. An already
// registered style is used as it is; only a missing one is created, with a red interior.
WORD CGXFormulaSheet::RegisterConstraintStyle() {
  CGXStylesMap* map = m_pParam ? m_pParam->GetStylesMap() : NULL;
  if (!map) return 0;
  m_nConstraintStyle = map->GetBaseStyleId(GX_IDS_STYLE_CONSTRAINT_VIOLATION);
  if (m_nConstraintStyle == 0) {
    CGXStyle st;
    st.SetInterior(RGB(255, 0, 0));
    m_nConstraintStyle = map->RegisterStyle(GX_IDS_STYLE_CONSTRAINT_VIOLATION, st, TRUE);
  }
  return m_nConstraintStyle;
}

BOOL CGXFormulaSheet::SetConstraintCheck(int n) {
  if (!GXSetConstraintCheck(m_nEngine, n)) return FALSE;
  if (n == 1) RegisterConstraintStyle();
  return TRUE;
}

GXEngineCell* CGXFormulaSheet::FindCell(DWORD nRow, DWORD nCol) {
  return GXFindCell(m_nEngine, GXFormulaSheetRow(nRow), GXFormulaSheetCol(nCol));
}

// Returns the former state so that callers can put it back when they are done. Each change of the
// engine cells in this class that may be undone is bracketed by two such calls.
BOOL CGXFormulaSheet::SetEngineUndoRecording(BOOL b) {
  GXEngineSheet* s = GXGetEngineSheet(m_nEngine);
  BOOL old = s->undoRecording;
  s->undoRecording = b != FALSE;
  return old;
}

BOOL CGXFormulaSheet::StoreInsertRows(DWORD nRow, DWORD nCount) {
  BOOL old = SetEngineUndoRecording(m_bRecordUndo);
  // The count is limited before the cast, since a large DWORD would turn into a negative int. The
  // engine moves its cells first, then the base class handles the rest.
  GXInsertRows(m_nEngine, GXFormulaSheetRow(nRow), (int)std::min<DWORD>(nCount, GX_ENGINE_MAXROW));
  CommitUndoCells(TRUE);
  SetEngineUndoRecording(old);
  return CGXData::StoreInsertRows(nRow, nCount);
}

BOOL CGXFormulaSheet::StoreInsertCols(DWORD nCol, DWORD nCount) {
  BOOL old = SetEngineUndoRecording(m_bRecordUndo);
  GXInsertCols(m_nEngine, GXFormulaSheetCol(nCol), (int)std::min<DWORD>(nCount, GX_ENGINE_MAXCOL + 1));
  CommitUndoCells(TRUE);
  SetEngineUndoRecording(old);
  return CGXData::StoreInsertCols(nCol, nCount);
}

BOOL CGXFormulaSheet::StoreRemoveRows(DWORD nFromRow, DWORD nToRow) {
  // Without this test the unsigned difference below would wrap round to a huge count when the
  // range is reversed.
  if (nToRow >= nFromRow) {
    BOOL old = SetEngineUndoRecording(m_bRecordUndo);
    GXRemoveRows(m_nEngine, GXFormulaSheetRow(nFromRow), (int)std::min<DWORD>(nToRow - nFromRow + 1, GX_ENGINE_MAXROW));
    CommitUndoCells(FALSE);
    CommitUndoCells(TRUE);
    SetEngineUndoRecording(old);
  }
  return CGXData::StoreRemoveRows(nFromRow, nToRow);
}

BOOL CGXFormulaSheet::StoreRemoveCols(DWORD nFromCol, DWORD nToCol) {
  if (nToCol >= nFromCol) {
    BOOL old = SetEngineUndoRecording(m_bRecordUndo);
    GXRemoveCols(m_nEngine, GXFormulaSheetCol(nFromCol), (int)std::min<DWORD>(nToCol - nFromCol + 1, GX_ENGINE_MAXCOL + 1));
    CommitUndoCells(FALSE);
    CommitUndoCells(TRUE);
    SetEngineUndoRecording(old);
  }
  return CGXData::StoreRemoveCols(nFromCol, nToCol);
}

BOOL CGXFormulaSheet::StoreMoveRows(DWORD nFromRow, DWORD nToRow, DWORD nDestRow) {
  // The engine is asked only when source and destination lie on its sheet, which also makes the
  // casts to int harmless. The base class call runs in either case.
  if (nToRow >= nFromRow && nFromRow >= 1 && nToRow <= (DWORD)GX_ENGINE_MAXROW && nDestRow >= 1 &&
      nDestRow <= (DWORD)GX_ENGINE_MAXROW) {
    BOOL old = SetEngineUndoRecording(m_bRecordUndo);
    GXMoveRowsCols(m_nEngine, TRUE, (int)nFromRow, (int)nToRow, (int)nDestRow);
    CommitUndoCells(FALSE);
    CommitUndoCells(TRUE);
    SetEngineUndoRecording(old);
  }
  return CGXData::StoreMoveRows(nFromRow, nToRow, nDestRow);
}

BOOL CGXFormulaSheet::StoreMoveCols(DWORD nFromCol, DWORD nToCol, DWORD nDestCol) {
  if (nToCol >= nFromCol && nFromCol >= 1 && nToCol <= (DWORD)GX_ENGINE_MAXCOL + 1 && nDestCol >= 1 &&
      nDestCol <= (DWORD)GX_ENGINE_MAXCOL + 1) {
    BOOL old = SetEngineUndoRecording(m_bRecordUndo);
    // All three grid columns become engine columns by subtracting 1; the guard above has ruled out
    // column 0.
    GXMoveRowsCols(m_nEngine, FALSE, (int)nFromCol - 1, (int)nToCol - 1, (int)nDestCol - 1);
    CommitUndoCells(FALSE);
    CommitUndoCells(TRUE);
    SetEngineUndoRecording(old);
  }
  return CGXData::StoreMoveCols(nFromCol, nToCol, nDestCol);
}

namespace {
std::vector<int> GXFormulaSheetOrder(const CDWordArray& order) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < order.GetSize(); ++i) v.push_back((int)order[i]);
  return v;
}
}  // namespace

// Sorts rows by a given order of offsets counted from the top of the range. The result is FALSE
// when the range is not usable or the order is no permutation.
BOOL CGXFormulaSheet::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  if (!range.IsValid() || range.top < 1 || range.bottom > (DWORD)GX_ENGINE_MAXROW) return FALSE;
  // A range of whole rows or the whole table takes part with all columns, so its left and right
  // values are not used.
  bool whole = range.IsRows() || range.IsTable();
  int c1 = whole ? 0 : GXFormulaSheetCol(range.left), c2 = whole ? GX_ENGINE_MAXCOL : GXFormulaSheetCol(range.right);
  BOOL ok = GXPermuteRowsCols(m_nEngine, TRUE, (int)range.top, (int)range.bottom, GXFormulaSheetOrder(order), c1, c2);
  // The permutation reports no changed ranges, so a full recalculation is requested instead of an
  // ordinary one.
  if (ok) GXRecalcAll(m_nEngine);
  return ok;
}

BOOL CGXFormulaSheet::StoreMoveDataCols(const CGXRange& range, const CDWordArray& order) {
  if (!range.IsValid() || range.left < 1 || range.right > (DWORD)GX_ENGINE_MAXCOL + 1) return FALSE;
  bool whole = range.IsCols() || range.IsTable();
  int r1 = whole ? 1 : GXFormulaSheetRow(range.top), r2 = whole ? GX_ENGINE_MAXROW : GXFormulaSheetRow(range.bottom);
  BOOL ok = GXPermuteRowsCols(m_nEngine, FALSE, (int)range.left - 1, (int)range.right - 1, GXFormulaSheetOrder(order), r1, r2);
  if (ok) GXRecalcAll(m_nEngine);
  return ok;
}

BOOL CGXFormulaSheet::StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol) {
  GXEngineRange r = GXMakeRange(GXFormulaSheetRow(range.top), GXFormulaSheetCol(range.left),
                                GXFormulaSheetRow(range.bottom), GXFormulaSheetCol(range.right));
  BOOL old = SetEngineUndoRecording(m_bRecordUndo);
  // The copy is made without recalculation. The destination is reported as changed below, and the
  // next Recalc brings its readers up to date.
  GXCopyBlock(m_nEngine, r, GXFormulaSheetRow(nDestRow), GXFormulaSheetCol(nDestCol), TRUE);
  SetEngineUndoRecording(old);
  GXEngineRange d = GXMakeRange(GXFormulaSheetRow(nDestRow), GXFormulaSheetCol(nDestCol),
                                std::min(GX_ENGINE_MAXROW, GXFormulaSheetRow(nDestRow) + r.LastRow() - r.FirstRow()),
                                std::min(GX_ENGINE_MAXCOL, GXFormulaSheetCol(nDestCol) + r.LastCol() - r.FirstCol()));
  GXAddChangedRange(m_nEngine, d);
  CommitUndoCells(TRUE);
  return TRUE;
}

// Moves a block and, when asked, leaves undo data in pUndo. If pUndo already holds data from an
// earlier move, this call plays that move back: restore the cells changed by recalculation, move
// the block, then restore the cells the move had overwritten or rewritten. That is the reverse of
// the order in which they were saved.
BOOL CGXFormulaSheet::StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndo,
                                     BOOL bCreateUndo, int nCommandKind) {
  GXEngineRange r = GXMakeRange(GXFormulaSheetRow(range.top), GXFormulaSheetCol(range.left),
                                GXFormulaSheetRow(range.bottom), GXFormulaSheetCol(range.right));
  int destRow = GXFormulaSheetRow(nDestRow), destCol = GXFormulaSheetCol(nDestCol);
  if (!GXRangeIsValid(r) || destRow > GX_ENGINE_MAXROW || destCol > GX_ENGINE_MAXCOL) return TRUE;
  BOOL old = SetEngineUndoRecording(bCreateUndo);
  int taken = GXLockCellLists(m_nEngine, gxListAll);
  // A null pointer or an object of another kind gives null here, and the call is then treated as a
  // fresh move.
  CGXUndoEngineCellsInfo* info = dynamic_cast<CGXUndoEngineCellsInfo*>(pUndo);
  if (info) {
    GXRestoreSavedChain(m_nEngine, info->m_pSecond);
    // The chain has been handed to the engine, so the undo object must not keep pointing to it.
    info->m_pSecond = nullptr;
  }
  GXMoveBlock(m_nEngine, r, destRow, destCol);
  if (info) {
    GXRestoreSavedChain(m_nEngine, info->m_pFirst);
    info->m_pFirst = nullptr;
  }
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  if (bCreateUndo) {
    if (!info) {
      info = new CGXUndoEngineCellsInfo();
      pUndo = info;
    }
    // The cells saved so far come from the move itself and form the first chain. Emptying the
    // engine's chain keeps them apart from those that the recalculation saves next.
    info->m_pFirst = e->saved;
    e->saved = nullptr;
  } else {
    GXFreeSavedChain(e->saved);
    e->saved = nullptr;
  }
  GXAddChangedRange(m_nEngine, GXMakeRange(destRow, destCol, std::min(GX_ENGINE_MAXROW, destRow + r.LastRow() - r.FirstRow()),
                                           std::min(GX_ENGINE_MAXCOL, destCol + r.LastCol() - r.FirstCol())));
  // Cells altered by the recalculation are recorded only for these two command kinds; they end up
  // in the second chain.
  e->undoRecording = bCreateUndo && (nCommandKind == 0 || nCommandKind == 3);
  int method = e->recalcMethod;
  // Forces the formulas to be evaluated now. Left pending, they would change later, when recording
  // for this move is over and the second chain has been closed.
  e->recalcMethod = 1;
  GXRecalc(m_nEngine);
  e->recalcMethod = method;
  if (info && e->saved) {
    info->m_pSecond = e->saved;
    e->saved = nullptr;
  } else {
    GXFreeSavedChain(e->saved);
    e->saved = nullptr;
  }
  GXUnlockCellLists(m_nEngine, taken);
  SetEngineUndoRecording(old);
  return TRUE;
}

BOOL CGXFormulaSheet::GetUpdateFlag(DWORD nRow, DWORD nCol) {
  GXEngineCell* c = FindCell(nRow, nCol);
  if (!c) return FALSE;
  // A formula not yet visited since the last pass may have a new value, so it is reported as
  // changed without being evaluated.
  if (c->CellKind() == gxCellFormula && !(c->flags & gxCellVisited)) return TRUE;
  return (c->flags & gxCellChanged) != 0;
}

void CGXFormulaSheet::SetUpdateFlag(DWORD nRow, DWORD nCol, BOOL bSet) {
  if (GXEngineCell* c = FindCell(nRow, nCol)) {
    if (bSet) c->flags |= gxCellChanged; else c->flags &= ~(DWORD)gxCellChanged;
  }
}

void CGXFormulaSheet::AddRecalcRange(const CGXRange& range0) {
  CGXRange range(range0);
  // Turns ranges of whole rows, whole columns or the table into plain cell coordinates, which the
  // conversion below needs. Headers are left out by starting at 1, 1.
  range.ExpandRange(1, 1, GetRowCount(), GetColCount());
  if (!range.IsValid()) return;
  GXEngineRange r = GXMakeRange(GXFormulaSheetRow(range.top), GXFormulaSheetCol(range.left),
                                GXFormulaSheetRow(range.bottom), GXFormulaSheetCol(range.right));
  if (!GXRangeIsValid(r)) return;
  GXAddChangedRange(m_nEngine, r);
}

void CGXFormulaSheet::Recalc(BOOL bForce) {
  int taken = GXLockCellLists(m_nEngine, gxListAll);
  if (bForce) GXRecalcAll(m_nEngine); else GXRecalc(m_nEngine);
  GXUnlockCellLists(m_nEngine, taken);
}

// Allows the next error or violation to set a message. Until then GetLastMessage returns FALSE.
void CGXFormulaSheet::ResetError() { GXGetEngineSheet(m_nEngine)->messageArmed = true; }

BOOL CGXFormulaSheet::GetLastMessage(CString& s) {
  GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
  if (e->messageArmed) return FALSE;
  s = e->message;
  return TRUE;
}

// Stores a text starting with an equals sign as a formula and evaluates it at once. A text that
// cannot be parsed gives FALSE and leaves a message with the cell and the position of the error
// for GetLastMessage.
BOOL CGXFormulaSheet::SetFormulaRowCol(DWORD nRow, DWORD nCol, LPCSTR text) {
  if (!text || text[0] != '=') return FALSE;
  int row = GXFormulaSheetRow(nRow), col = GXFormulaSheetCol(nCol);
  if (row > GX_ENGINE_MAXROW || col > GX_ENGINE_MAXCOL) return FALSE;
  BOOL oldRec = SetEngineUndoRecording(m_bRecordUndo);
  BOOL ok = GXStoreFormula(m_nEngine, row, col, text);
  if (ok) {
    GXEngineCell* c = GXFindCell(m_nEngine, row, col);
    // The stored cell is evaluated only if it is a true formula cell; other kinds already hold
    // their value.
    if (c && c->CellKind() == gxCellFormula) {
      int taken = GXLockCellLists(m_nEngine, gxListAll);
      GXEvaluateFormulaCell(m_nEngine, c);
      GXUnlockCellLists(m_nEngine, taken);
    }
    CommitUndoCells(FALSE);
  } else {
    const GXEngineOutcome& o = GXGetOutcome();
    char inner[300];
    std::snprintf(inner, sizeof(inner), "ERROR: %s (Pos %d)", GXMessageText(o.code), o.pos);
    GXEngineSheet* e = GXGetEngineSheet(m_nEngine);
    std::snprintf(e->message, sizeof(e->message), "Cell %s%d: %s", GXColumnLetters(col), row, inner);
    // Marks the message as present and blocks later ones until ResetError is called.
    e->messageArmed = false;
  }
  SetEngineUndoRecording(oldRec);
  return ok;
}

BOOL CGXFormulaSheet::SetTextRowCol(DWORD nRow, DWORD nCol, LPCSTR text) {
  int row = GXFormulaSheetRow(nRow), col = GXFormulaSheetCol(nCol);
  if (row > GX_ENGINE_MAXROW || col > GX_ENGINE_MAXCOL) return FALSE;
  if (!text || !*text) {
    // An empty text leaves the cell without value (its style stays).
    GXEngineCell* old = GXFindCell(m_nEngine, row, col);
    // An empty text does not create a cell where there was none.
    if (!old) return TRUE;
    GXStoreText(m_nEngine, row, col, "");
    GXEngineCell* c = GXFindCell(m_nEngine, row, col);
    // The cell is fetched again after storing and then set to no value, so it differs from a cell
    // that holds an empty string.
    if (c) c->SetValueKind(gxValNone);
    return TRUE;
  }
  return GXStoreText(m_nEngine, row, col, text);
}

BOOL CGXFormulaSheet::SetNumberRowCol(DWORD nRow, DWORD nCol, double d) {
  return GXStoreNumber(m_nEngine, GXFormulaSheetRow(nRow), GXFormulaSheetCol(nCol), d);
}

BOOL CGXFormulaSheet::SetFormatRowCol(DWORD nRow, DWORD nCol, unsigned format, unsigned places) {
  int row = GXFormulaSheetRow(nRow), col = GXFormulaSheetCol(nCol);
  if (row > GX_ENGINE_MAXROW || col > GX_ENGINE_MAXCOL) return FALSE;
  GXEngineCell* c = GXFindCell(m_nEngine, row, col);
  if (!c) {
    // A style needs a cell to hang on. A missing one is created through an empty text and made
    // valueless right away, so only the format is added.
    if (!GXStoreText(m_nEngine, row, col, "")) return FALSE;
    c = GXFindCell(m_nEngine, row, col);
    c->SetValueKind(gxValNone);
  }
  CGXStyle st;
  st.SetFormat(format);
  st.SetPlaces(places);
  if (c->style) c->style->ChangeStyle(st, 0); else c->style = st.Clone();
  return TRUE;
}

unsigned CGXFormulaSheet::GetFormatRowCol(DWORD nRow, DWORD nCol, unsigned* pPlaces) {
  GXEngineCell* c = FindCell(nRow, nCol);
  // Returns 0 when there is no cell, no style or no format in it; pPlaces is then left untouched.
  if (!c || !c->style || !c->style->GetIncludeFormat()) return 0;
  if (pPlaces) *pPlaces = c->style->GetPlaces();
  return c->style->GetFormat();
}

// Stores a text as if typed by the user. The tests run from the specific to the general: number,
// #N/A, apostrophe, formula, date or time, and plain text for whatever is left.
BOOL CGXFormulaSheet::SetExpressionRowCol(DWORD nRow, DWORD nCol, LPCSTR text) {
  if (!text || !*text) return SetTextRowCol(nRow, nCol, "");
  double d;
  // Numbers are read by the number-formatting feature (sign, currency, parentheses,
  // separators, exponent); without it nothing reads as a number.
  CGXDrawingAndFormatting* pFmt = GXGetDrawingAndFormatting();
  if (pFmt != NULL && pFmt->ParseCellNumber(text, d)) {
    BOOL ok = SetNumberRowCol(nRow, nCol, d);
    unsigned f = GetFormatRowCol(nRow, nCol);
    // A plain number typed into a cell with a date or time format gets a number format back, as it
    // would otherwise be shown as a date.
    if (f == 8 || f == 9 || f == 10 || f == 11 || f == 13 || f == 18) SetFormatRowCol(nRow, nCol, 3, 15);
    return ok;
  }
  if (_stricmp(text, "#N/A") == 0) return SetFormulaRowCol(nRow, nCol, "=NA()");
  // A leading apostrophe forces text and is not stored, so '12 becomes the text 12.
  // FormatCellFormula puts it back for editing.
  if (text[0] == '\'') return SetTextRowCol(nRow, nCol, text + 1);
  if (text[0] == '=') return SetFormulaRowCol(nRow, nCol, text);
  // Dates and times: the automation date of the user's locale.
  COleDateTime dt;
  if (!dt.ParseDateTime(text) || dt.GetStatus() != COleDateTime::valid) return SetTextRowCol(nRow, nCol, text);
  const double v = dt.m_dt;
  const BOOL ok = SetNumberRowCol(nRow, nCol, v);
  const unsigned f = GetFormatRowCol(nRow, nCol);
  // A cell that already has one of these formats keeps it; only other formats are replaced.
  if (ok && f != 8 && f != 9 && f != 10 && f != 11 && f != 18) {
    const double whole = std::floor(v);
    // The whole part of an automation date counts days and the fraction is the time of day. So 2.0
    // gets the date format 11, 0.5 (noon without a day) the time format 13, and 2.25 the combined
    // format 18.
    SetFormatRowCol(nRow, nCol, v == whole ? 11 : whole == 0 ? 13 : 18, 0);
  }
  return ok;
}

// Calculates a formula that the last pass left unvisited, so the getters see a current value.
// Cells already visited cost nothing.
void CGXFormulaSheet::EvaluatePending(GXEngineCell* c) {
  if (c && c->CellKind() == gxCellFormula && !(c->flags & gxCellVisited)) {
    int taken = GXLockCellLists(m_nEngine, gxListAll);
    GXRecalcCell(m_nEngine, c);
    GXUnlockCellLists(m_nEngine, taken);
  }
}

BOOL CGXFormulaSheet::GetNumberRowCol(DWORD nRow, DWORD nCol, double& d) {
  GXEngineCell* c = FindCell(nRow, nCol);
  EvaluatePending(c);
  d = c && c->ValueKind() == gxValNumber ? c->number : 0;
  return FALSE;
}

void CGXFormulaSheet::GetValueTextRowCol(DWORD nRow, DWORD nCol, CString& s) {
  GXEngineCell* c = FindCell(nRow, nCol);
  EvaluatePending(c);
  FormatCellValue(c, s);
}

void CGXFormulaSheet::GetFormulaTextRowCol(DWORD nRow, DWORD nCol, CString& s) {
  GXEngineCell* c = FindCell(nRow, nCol);
  EvaluatePending(c);
  FormatCellFormula(c, s);
}

namespace {
CString GXFormulaSheetNumberText(double d) {
  char buf[64];
  // Fourteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 is written as
  // 0.3.
  std::snprintf(buf, sizeof(buf), "%.14g", d);
  return CString(buf);
}
}  // namespace

void CGXFormulaSheet::FormatCellValue(GXEngineCell* c, CString& s) {
  s.Empty();
  if (!c) return;
  // A cycle is shown as such only when no iterations are allowed; otherwise the value reached by
  // iterating is displayed.
  if ((c->flags & gxCellCycle) && GetIterationLimit() == 0) {
    s = "Cycle!";
    return;
  }
  switch (c->ValueKind()) {
    case gxValNone: break;
    case gxValNA: s = "#N/A"; break;
    case gxValError: s = "Error!"; break;
    case gxValNumber: s = GXFormulaSheetNumberText(c->number); break;
    case gxValHeapText:
    case gxValShortText: s = c->text.c_str(); break;
    default: s = "Value?";
  }
}

void CGXFormulaSheet::FormatCellFormula(GXEngineCell* c, CString& s) {
  s.Empty();
  if (!c) return;
  // The formula text comes before the cycle test, so a formula caught in a cycle can still be seen
  // and corrected.
  if ((c->CellKind() == gxCellFormula || c->CellKind() == gxCellConstFormula) && c->formula) {
    s = GXPrintFormula(m_nEngine, *c->formula).c_str();
    return;
  }
  if ((c->flags & gxCellCycle) && GetIterationLimit() == 0) {
    s = "Cycle!";
    return;
  }
  switch (c->ValueKind()) {
    case gxValNone: break;
    case gxValNA: s = "#N/A"; break;
    case gxValError: s = "Error!"; break;
    case gxValNumber: {
      unsigned f = c->style && c->style->GetIncludeFormat() ? c->style->GetFormat() : 0;
      s = GXFormulaSheetNumberText(c->number);
      // Dates and times are edited in their date form, written by the number-formatting
      // feature (without it the number stays).
      CGXDrawingAndFormatting* pFmt = GXGetDrawingAndFormatting();
      // A format other than 0 implies that the cell has a style, so it can be copied without a
      // further test.
      if (pFmt != NULL && (f == 8 || f == 9 || f == 10 || f == 11 || f == 13 || f == 18)) {
        CGXStyle st(*c->style);
        st.SetValue(s);
        st.SetValueType(GX_VT_NUMERIC);
        CString sDate;
        pFmt->FormatCellValue(sDate, st);
        s = sDate;
      }
      break;
    }
    case gxValHeapText:
    // The apostrophe keeps text as text on the way back: without it, the text 12 would be read as
    // a number by SetExpressionRowCol.
    case gxValShortText: s = CString("'") + c->text.c_str(); break;
    default: s = "Value?";
  }
}

BOOL CGXFormulaSheet::ParseFormula(LPCSTR text, CGXFormula& formula) {
  return GXParseFormula(m_nEngine, text, formula.m_record);
}

BOOL CGXFormulaSheet::EvaluateFormula(CString& s, CGXFormula& formula) {
  // The formula belongs to no cell, so it is evaluated at position 0, 0 from its main expression.
  GXValue v = GXEvaluateRoot(m_nEngine, 0, 0, formula.m_record, formula.m_record.mainRoot);
  s.Empty();
  switch (v.kind) {
    case 0: s = GXFormulaSheetNumberText(v.number); return TRUE;
    case 1: s = v.text.c_str(); return TRUE;
    // Not available counts as a valid result and gives TRUE, unlike an error.
    case 5: s = "#N/A"; return TRUE;
    case 6: s = "Error!"; return FALSE;
    default: s = "Error!"; return FALSE;
  }
}

BOOL CGXFormulaSheet::EvaluateExpression(CString& s, LPCSTR text) {
  // Arms the message again, so an earlier error does not block one raised by this expression.
  ResetError();
  CGXFormula f;
  if (ParseFormula(text, f)) return EvaluateFormula(s, f);
  const GXEngineOutcome& o = GXGetOutcome();
  s.Format("ERROR: %s (Pos %d)", GXMessageText(o.code), o.pos);
  return FALSE;
}

// Splits a style into value and formatting: the value goes into the engine cell and the rest into
// the style attached to it. Headers and negative types are handled by the base class. mt decides
// whether parts are merged, replaced or removed.
BOOL CGXFormulaSheet::StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) {
  if (nRow == 0 || nCol == 0 || nType < 0) return CGXData::StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  int row = GXFormulaSheetRow(nRow), col = GXFormulaSheetCol(nCol);
  if (row > GX_ENGINE_MAXROW || col > GX_ENGINE_MAXCOL) return FALSE;
  if (!pStyle) return FALSE;
  CGXStyle probe;
  probe.SetIncludeValue(FALSE);
  CGXStyle valueless(*pStyle);
  valueless.SetIncludeValue(FALSE);
  // True when the style carries a value and nothing else, which lets the attached style be left
  // alone after storing.
  bool valueOnly = pStyle->GetIncludeValue() && valueless.GetIncludeMask() == 0;
  GXEngineCell* c = GXFindCell(m_nEngine, row, col);
  if (mt == 2) {
    // For this mode an empty style means an empty cell, so the cell is deleted.
    if (!pStyle->GetIncludeValue() && valueless.GetIncludeMask() == 0) {
      GXDeleteCell(m_nEngine, c);
      return TRUE;
    }
    if (valueOnly && c) {
      delete c->style;
      c->style = nullptr;
    }
  } else if (mt == 3) {
    if (!c) return TRUE;
    if (pStyle->GetIncludeValue()) {
      // Taking the value from a cell without a style leaves nothing worth keeping, so the cell
      // goes as well; otherwise only the value is removed.
      if (!c->style) {
        GXDeleteCell(m_nEngine, c);
        return TRUE;
      }
      c->SetValueKind(gxValNone);
    }
  } else if (mt == 4) {
    GXDeleteCell(m_nEngine, c);
    return TRUE;
  }
  if (pStyle->GetIncludeValue() && mt != 3) {
    CString v = pStyle->GetValue();
    if (pStyle->GetValueType() == 1) {
      double d = std::strtod(v, nullptr);
      SetNumberRowCol(nRow, nCol, d);
    } else if (!v.IsEmpty() && nType == 1) {
      SetExpressionRowCol(nRow, nCol, v);
    } else {
      SetTextRowCol(nRow, nCol, v);
    }
    if (valueOnly) return TRUE;
  }
  // Storing the value may have created or replaced the cell, so the pointer found earlier is not
  // used again.
  c = GXFindCell(m_nEngine, row, col);
  if (!c) {
    if (!GXStoreText(m_nEngine, row, col, "")) return FALSE;
    c = GXFindCell(m_nEngine, row, col);
    c->SetValueKind(gxValNone);
  }
  CGXStyle merged(*pStyle);
  // The value already lives in the cell. Left in the attached style, it would be a second copy
  // that could go out of date.
  merged.SetIncludeValue(FALSE);
  if (c->style) c->style->ChangeStyle(merged, mt); else c->style = merged.Clone();
  return TRUE;
}

// Builds the style of a cell from its attached style and its current value. Type 1 gives the text
// for editing, other types the displayed one. FALSE means that there is no cell.
BOOL CGXFormulaSheet::GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  if (nRow == 0 || nCol == 0 || nType < 0) return CGXData::GetStyleRowCol(nRow, nCol, style, mt, nType);
  GXEngineCell* c = FindCell(nRow, nCol);
  if (!c) return FALSE;
  EvaluatePending(c);
  if (c->style) style.ChangeStyle(*c->style, mt);
  CString s;
  if (nType == 1) {
    FormatCellFormula(c, s);
    style.SetValue(s);
    style.SetValueType(2);
  } else {
    FormatCellValue(c, s);
    style.SetValue(s);
    int vk = c->ValueKind();
    style.SetValueType(vk == gxValNumber ? 1 : (vk == gxValError || vk >= 6 ? 3 : 0));
  }
  // Applied last and with override, so the marking of a violation wins over the cell's own
  // formatting.
  if (GetConstraintCheck() && (c->flags & gxCellViolated)) {
    CGXStylesMap* map = m_pParam ? m_pParam->GetStylesMap() : NULL;
    CGXStyle* pViolation = NULL;
    if (map && (m_nConstraintStyle || RegisterConstraintStyle()) && map->LookupStyle(m_nConstraintStyle, pViolation) &&
        pViolation)
      style.ChangeStyle(*pViolation, gxOverride);
    // Keeps the cell reported as changed by GetUpdateFlag for as long as it is read while
    // violated.
    c->flags |= gxCellChanged;
  }
  return TRUE;
}

BOOL CGXFormulaSheet::GetRangeName(LPCSTR name, CGXRange& range) {
  GXEngineRange r;
  if (!GXLookupName(m_nEngine, name, &r)) return FALSE;
  // Only the columns are converted, from engine counting at 0 to grid counting at 1; rows agree on
  // both sides.
  range.SetCells((DWORD)r.FirstRow(), (DWORD)r.FirstCol() + 1, (DWORD)r.LastRow(), (DWORD)r.LastCol() + 1);
  return TRUE;
}

void CGXFormulaSheet::GetRangeNames(CStringArray& names) {
  names.RemoveAll();
  for (GXNameRecord* n = GXGetEngineSheet(m_nEngine)->names; n; n = n->next) {
    const char* t = GXRangeText(n->range);
    CString e;
    // Writes one entry per name as name=range, the form that SetRangeNames takes apart again. A
    // range without text gives an empty right side.
    e.Format("%s=%s", n->name.c_str(), t ? t : "");
    names.Add(e);
  }
}

void CGXFormulaSheet::SetRangeNames(const CStringArray& names) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    CString e = names[i];
    int eq = e.Find('=');
    // Entries without an equals sign or with an unreadable range are skipped, and the rest are
    // still set. Names not in the array are left as they are.
    if (eq < 0) continue;
    GXEngineRange r;
    if (!GXReadRange(e.Mid(eq + 1), r)) continue;
    CGXRange g((DWORD)r.FirstRow(), (DWORD)r.FirstCol() + 1, (DWORD)r.LastRow(), (DWORD)r.LastCol() + 1);
    SetRangeName(e.Left(eq), g, NULL);
  }
}
