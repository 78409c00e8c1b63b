// CQParamGrid.cpp - the editable grid window and the parameter value grid.
#include "CQParamGrid.h"

#include "GXCommand.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVParamsRes.h"

namespace {
// Gives a grid window an edit menu, edit commands and a check before pasting, and builds on it a
// value grid that leaves decisions about its cells to an owner. The menu, its enabling and
// WM_COMMAND share one set of command ids, so a command behaves alike however it is reached. In
// the value grid, validation, the end of editing, pasting, clicks and undo or redo are reported to
// the owner, which keeps its model in step with the cells. Column 1 holds labels, column 2 values
// and column 3 the parameter keys.
enum : UINT {
  kUndo = 57643, kRedo = 57644, kCopy = 57634, kCut = 57635, kPaste = 57637, kClear = 32771, kSelectAll = 33078
};
}  // namespace

CQGridWnd::CQGridWnd() = default;
CQGridWnd::~CQGridWnd() = default;

// Asks for CF_TEXT and then for CF_OEMTEXT, and returns FALSE with an empty string when neither
// can be read. The handle belongs to the clipboard, so it is locked and copied but not freed.
BOOL CQGridWnd::ClipboardText(CString& strText) {
  strText.Empty();
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  HANDLE h = ::GetClipboardData(CF_TEXT);
  if (h == NULL) h = ::GetClipboardData(CF_OEMTEXT);
  const char* p = h != NULL ? static_cast<const char*>(::GlobalLock(h)) : NULL;
  if (p != NULL) {
    strText = p;
    ::GlobalUnlock(h);
  }
  ::CloseClipboard();
  // The pointer is no longer valid here and only tells whether text was found.
  return p != NULL;
}

BOOL CQGridWnd::Paste() {
  CString strText;
  if (!ClipboardText(strText)) return FALSE;
  DWORD nRow = 0, nCol = 0;
  if (!GetCurrentCell(nRow, nCol)) return FALSE;
  CGXStyle style;
  if (!GetStyleRowCol(nRow, nCol, style)) return FALSE;
  // Adds the attributes the cell inherits, so the control type is known even when the cell does
  // not set one itself.
  ComposeStyleRowCol(nRow, nCol, &style);
  // The text is weighed against the current cell's control type, and a refusal leaves the grid
  // unchanged.
  if (!QVParamPasteFits(style.GetIncludeControl(), style.GetControl(), strText)) return FALSE;
  return CGXGridWnd::Paste();
}

void CQGridWnd::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CGXGridWnd::OnGridPrepareDC(pDC, pInfo);
  // Print information is passed only for printing and preview; drawing on the screen keeps the
  // base class's settings.
  if (pInfo != NULL) CQPrintImp::PrepareDC(pDC, 1.0);
}

BOOL CQGridWnd::IsEditCommandEnabled(UINT nId) {
  DWORD nRow = 0, nCol = 0;
  const BOOL bCell = GetCurrentCell(nRow, nCol);
  // Row 0 and the columns up to 1 hold headers and labels, so cutting, pasting and clearing are
  // offered only beyond them.
  const BOOL bValueCell = bCell && nRow > 0 && nCol > 1;
  switch (nId) {
    case kUndo: return OnUpdateEditUndo(NULL);
    case kRedo: return OnUpdateEditRedo(NULL);
    case kCut: return bValueCell && CanCut();
    // Outside the value cells copying is offered without asking CanCopy, since it changes nothing.
    case kCopy: return !bValueCell || CanCopy();
    case kPaste: return bValueCell && CanPaste();
    case kClear: return bValueCell && CanClear();
    case kSelectAll: return TRUE;
    default: return FALSE;
  }
}

// A known id returns TRUE even when the operation had nothing to do, so OnCommand does not pass it
// on to the base class.
BOOL CQGridWnd::RunEditCommand(UINT nId) {
  switch (nId) {
    case kUndo: Undo(); return TRUE;
    case kRedo: Redo(); return TRUE;
    case kCopy: Copy(); return TRUE;
    case kCut: Cut(); return TRUE;
    case kPaste: Paste(); return TRUE;
    case kClear: Clear(FALSE); return TRUE;
    case kSelectAll: {
      CGXRange range;
      // The range starts at row 1 and so leaves out the header row.
      range.SetRows(1, GetRowCount());
      SelectRange(range, TRUE, TRUE);
      return TRUE;
    }
    default: return FALSE;
  }
}

void CQGridWnd::ShowEditMenu(CPoint ptScreen) {
  DWORD nRow = 0, nCol = 0;
  // The menu's commands work on the current cell, so without one no menu appears.
  if (!GetCurrentCell(nRow, nCol)) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_QVP_EDIT_POPUP)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == NULL) return;
  for (UINT nId : {kUndo, kRedo, kCut, kCopy, kPaste, kClear, kSelectAll})
    pPopup->EnableMenuItem(nId, MF_BYCOMMAND | (IsEditCommandEnabled(nId) ? MF_ENABLED : MF_GRAYED));
  // With TPM_RETURNCMD the choice comes back as the result instead of as a WM_COMMAND, so it is
  // run here. Zero means the menu was dismissed.
  const UINT nChosen = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                                ptScreen.x, ptScreen.y, this));
  if (nChosen != 0) RunEditCommand(nChosen);
}

BOOL CQGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero high word and a zero lParam mark a menu command; notifications from controls carry a
  // window handle in lParam and go to the base class.
  if (HIWORD(wParam) == 0 && lParam == 0 && RunEditCommand(LOWORD(wParam))) return TRUE;
  return CGXGridWnd::OnCommand(wParam, lParam);
}

LRESULT CQGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONUP) {
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const int nHit = HitTest(pt);
    if (nHit == GX_CELLHIT || nHit == GX_HEADERHIT) {
      CPoint ptScreen = pt;
      ClientToScreen(&ptScreen);
      ShowEditMenu(ptScreen);
      return 0;
    }
  } else if (message == WM_CONTEXTMENU && lParam == -1) {
    // An lParam of -1 means the menu was asked for by keyboard, so there is no pointer position
    // and the menu opens at the middle of the current cell.
    DWORD nRow = 0, nCol = 0;
    if (GetCurrentCell(nRow, nCol)) {
      CRect rc = CalcRectFromRowCol(nRow, nCol);
      CPoint pt = rc.CenterPoint();
      ClientToScreen(&pt);
      ShowEditMenu(pt);
    }
    return 0;
  }
  return CGXGridWnd::WindowProc(message, wParam, lParam);
}

// ---- the parameter value grid ------------------------------------------------------------

CQParamGrid::CQParamGrid() = default;
CQParamGrid::~CQParamGrid() = default;

// The shown text differs from the stored value only in the current cell, where the control may
// hold text not yet stored.
void CQParamGrid::GetRowTexts(DWORD nRow, DWORD nCol, CString& strKey, CString& strShown, CString& strValue) {
  strKey = GetValueRowCol(nRow, 3);
  strValue = GetValueRowCol(nRow, nCol);
  strShown = strValue;
  if (CGXControl* p = GetControl(nRow, nCol)) {
    if (IsCurrentCell(nRow, nCol)) p->GetCurrentText(strShown);
  }
}

// Takes the control's text without testing that the cell is the current one, so it is meant for
// the cell being edited.
void CQParamGrid::GetEditTexts(DWORD nRow, DWORD nCol, CString& strKey, CString& strText) {
  strKey = GetValueRowCol(nRow, 3);
  strText = GetValueRowCol(nRow, nCol);
  if (CGXControl* p = GetControl(nRow, nCol)) p->GetCurrentText(strText);
}

// Before the grid is initialised it has no parameter object, and the answer is FALSE.
BOOL CQParamGrid::HasUndo() { return GetParam() != NULL && !GetParam()->GetUndoList().IsEmpty(); }

void CQParamGrid::EmptyUndoRedo() {
  if (GetParam() == NULL) return;
  GetParam()->EmptyUndoList();
  GetParam()->EmptyRedoList();
}

BOOL CQParamGrid::OnValidateCell(DWORD nRow, DWORD nCol) {
  if (m_pOwner == NULL) return CQGridWnd::OnValidateCell(nRow, nCol);
  return m_pOwner->ValidateParamCell(nRow, nCol);
}

// The result of storing is not passed on, so editing ends in either case; a value is turned down
// earlier, in OnValidateCell.
BOOL CQParamGrid::OnEndEditing(DWORD nRow, DWORD nCol) {
  if (m_pOwner == NULL) return CQGridWnd::OnEndEditing(nRow, nCol);
  m_pOwner->StoreParamCell(nRow, nCol);
  return TRUE;
}

void CQParamGrid::PositionCurrentCellForUndo(DWORD nRow, DWORD nCol, BOOL bSetCurrentCell) {
  CQGridWnd::PositionCurrentCellForUndo(nRow, nCol, bSetCurrentCell);
  // The engine positions the current cell for each step it replays. The flag limits the record to
  // such replays.
  if (m_bReplaying) m_touched.emplace_back(nRow, nCol);
}

BOOL CQParamGrid::Paste() {
  const BOOL b = CQGridWnd::Paste();
  // The owner is told only after a paste that went through, so a refused one leaves its model
  // alone.
  if (b && m_pOwner != NULL) m_pOwner->OnCellsPasted();
  return b;
}

BOOL CQParamGrid::Undo() { return Replay(FALSE); }
BOOL CQParamGrid::Redo() { return Replay(TRUE); }

// The engine's step first; the cells it touched then go to the owner with their new values.
BOOL CQParamGrid::Replay(BOOL bRedo) {
  m_touched.clear();
  m_bReplaying = TRUE;
  const BOOL b = bRedo ? CQGridWnd::Redo() : CQGridWnd::Undo();
  // The flag is cleared before the owner is called, so cell moves it causes are not recorded.
  m_bReplaying = FALSE;
  // The owner gets the cells from a local copy, so a replay started inside a callback cannot
  // change the list being walked.
  const std::vector<std::pair<DWORD, DWORD>> touched = m_touched;
  m_touched.clear();
  if (m_pOwner != NULL)
    for (const auto& rc : touched) m_pOwner->OnUndoRedoCell(rc.first, rc.second, bRedo);
  return b;
}

BOOL CQParamGrid::OnLButtonClickedRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) {
  const BOOL b = CQGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
  // Clicks on any cell are reported; the owner picks out the ones it acts on.
  if (m_pOwner != NULL) m_pOwner->OnValueCellClick(nRow, nCol);
  return b;
}

void CQParamGrid::AddCommand(CGXCommand* pCmd, int ctCmd) {
  // The name is read first, because the base class takes over the command and may delete it.
  const CString strName = pCmd != NULL ? pCmd->GetName() : CString();
  CQGridWnd::AddCommand(pCmd, ctCmd);
  m_edits.OnCommand(strName, ctCmd);
}

BOOL CQParamGrid::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  // Only the label column can be resized; FALSE refuses the others.
  if (nCol != 1) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  const BOOL bUndo = GetParam() != NULL && GetParam()->IsUndoEnabled();
  if (GetParam() != NULL) GetParam()->SetUndoEnabled(FALSE);
  // The value column takes up the difference: in a client width of 500, a label column dragged to
  // 180 leaves 320, and the least is 1. Undo recording is off, so this does not count as an edit.
  SetColWidth(2, 2, rc.Width() - nWidth > 0 ? rc.Width() - nWidth : 1);
  if (GetParam() != NULL) GetParam()->SetUndoEnabled(bUndo);
  return TRUE;
}

LRESULT CQParamGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // F6 hands the focus back to the active tree; the same key in a tree leads here.
  if (message == WM_KEYUP && wParam == VK_F6 && m_pOwner != NULL) {
    m_pOwner->OnGridF6();
    return 0;
  }
  return CQGridWnd::WindowProc(message, wParam, lParam);
}
