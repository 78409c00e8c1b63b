// The record browser's answers to the grid's events: setting styles (which enters a mode
// and may write the record at once), moving the current cell between records, the cell
// hooks, undo, keys and the removal of records.
#include "GXBrowserGrid.h"

#include "GXControl.h"
#include "GXData.h"
#include "GXProperties.h"

// GetKeyState reports a held key in the high bit; the low bit is the toggle state and is masked
// out.
static BOOL GXBrowserGridEvents_KeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

// ---- setting styles ---------------------------------------------------------------------

BOOL CGXBrowserGrid::SetStyleRange(const CGXRange& range, const CGXStyle* pStyle, int mt, int nType,
                                   const CObArray* pStylesArray, UINT flags, int ctCmd) {
  // A range of data cells within one row belongs to a record, so a mode must be on before the core
  // stores anything. Header cells, whole rows or columns and ranges over several rows go straight
  // to the core.
  CGXBrowseParam* p = GetBrowseParam();
  const BOOL bRecordRange = p != NULL && range.IsCells() && range.top == range.bottom && range.top > GetHeaderRows() &&
                            range.left > GetHeaderCols();
  if (!bRecordRange) return CGXGridCore::SetStyleRange(range, pStyle, mt, nType, pStylesArray, flags, ctCmd);
  const DWORD nRow = range.top;
  // Only one record is in a mode at a time. Pending changes of another row are written first, and
  // when that fails the new style is refused.
  if (p->m_nEditMode != gxBrowseNoMode && p->m_nCurrentRecordRow != nRow) {
    CString s;
    if (!Update(&s)) return FALSE;
  }
  BOOL bEnteredAddNew = FALSE;
  // An existing record is edited, and any other row begins a new record if appending is allowed.
  // If neither puts a mode on, bInMode stays FALSE and nothing is stored.
  if (p->m_nEditMode == gxBrowseNoMode) {
    if (IsRecordRow(nRow)) {
      Edit(nRow);
    } else if (CanAppend()) {
      AddNew();
      bEnteredAddNew = p->m_nEditMode == gxBrowseAddNew;
    }
  }
  const BOOL bInMode = p->m_nEditMode != gxBrowseNoMode;
  const BOOL bResult = bInMode && CGXGridCore::SetStyleRange(range, pStyle, mt, nType, pStylesArray, flags, ctCmd);
  // After an undo or a failed store the changed marks may no longer fit the values, so they are
  // worked out again before returning.
  if (ctCmd == gxUndo || (!bResult && bInMode)) {
    RecheckFieldsAfterUndo(range);
    return bResult;
  }
  if (!bResult) return FALSE;
  if (bEnteredAddNew) {
    CGXControl* pControl = GetCurrentCellControl();
    CString s;
    if (pControl != NULL) pControl->GetCurrentText(s);
    if (pControl != NULL && s.IsEmpty()) TransferCurrentCell(FALSE, 0, TRUE);
  }
  // Replace-all writes without collecting an error text. A single replace goes through
  // ImmediateUpdate instead, which reports the error and takes the change back.
  if (p->m_bReplaceAll) {
    Update(NULL);
    return bResult;
  }
  // A change normally waits until another row becomes current. With one record and no appending
  // there is no other record to move to, so the change is written at once.
  if (p->m_bReplacePending || (GetRecordCount() == 1 && !CanAppend())) return ImmediateUpdate(range, ctCmd, bResult);
  return bResult;
}

// After an undo (or a failed store) each field of the range is compared with the record's
// own value again: a field back at its value is no longer changed.
void CGXBrowserGrid::RecheckFieldsAfterUndo(const CGXRange& range) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || p->m_nEditMode == gxBrowseNoMode) return;
  CGXStyle* pStyle = CreateStyle();
  for (DWORD c = range.left; c <= range.right; ++c) {
    const int nField = GetFieldIndex(c);
    // Columns without a field, or without a pending entry, have nothing to compare.
    if (nField < 0 || (size_t)nField >= p->m_aPending.size()) continue;
    CGXBrowseField& f = p->m_aPending[(size_t)nField];
    // The mark is cleared before the style is read, so that the read gives the record's own value
    // and not the pending one. If the record holds 12 and the pending value is 12, the field stays
    // unmarked; with 15 pending it is marked again.
    f.bChanged = FALSE;
    // One style object serves all the columns, so it is emptied before each read to keep out what
    // the previous column left.
    pStyle->Free();
    GetStyleRowCol(range.top, c, *pStyle, gxCopy, 0);
    // When OnStoreFieldValue answers TRUE, no comparison is made and the field stays unmarked.
    if (!OnStoreFieldValue(*pStyle, nField)) f.bChanged = pStyle->GetIncludeValue() && pStyle->GetValue() != f.sValue;
  }
  RecycleStyle(pStyle);
  if (!IsRecordDirty()) CancelRecord();
}

// Writes the record after a change; on failure the change goes back into the cell's control
// and out of the undo list, and the error waits as the warning text.
BOOL CGXBrowserGrid::ImmediateUpdate(const CGXRange& range, int ctCmd, BOOL bResult) {
  CGXBrowseParam* p = GetBrowseParam();
  // Cleared before Update, so that the request is used up whether the write succeeds or fails.
  p->m_bReplacePending = FALSE;
  CString sError;
  if (Update(&sError)) return bResult;
  // WM_CANCELMODE makes the window give up a mouse capture or similar mode before the error is
  // shown.
  if (CWnd* pWnd = GridWnd()) ::SendMessageA(pWnd->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
  const int nField = GetFieldIndex(range.left);
  if (nField >= 0 && (size_t)nField < p->m_aPending.size()) {
    CGXBrowseField& f = p->m_aPending[(size_t)nField];
    // The control gets the pending text before the entry is emptied; in the other order it would
    // be given an empty text.
    if (CGXControl* pControl = GetControl(range.top, range.left)) pControl->ReplaceText(f.sValue);
    f.sValue.Empty();
    f.bChanged = FALSE;
  }
  // The change no longer stands, so its command must not stay as the newest entry of the undo
  // list.
  if (IsUndoRecording(ctCmd) && !m_pParam->GetUndoList().IsEmpty()) RemoveLastCommand(ctCmd);
  if (!sError.IsEmpty()) SetWarningText(sError);
  return FALSE;
}

BOOL CGXBrowserGrid::SetControlTextRowCol(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags,
                                          const CGXStyle* pOldStyle) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return CGXGridCore::SetControlTextRowCol(nRow, nCol, str, nFlags, pOldStyle);
  // As in SetStyleRange, the record of another row is written first, and a failed write refuses
  // the text.
  if (p->m_nEditMode != gxBrowseNoMode && p->m_nCurrentRecordRow != nRow) {
    CString s;
    if (!Update(&s)) return FALSE;
  }
  // Without an old style from the caller one is composed here. Only that one is recycled at the
  // end; a style passed in stays with the caller.
  CGXStyle* pComposed = NULL;
  if (pOldStyle == NULL) {
    pComposed = CreateStyle();
    ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    pOldStyle = pComposed;
  }
  BOOL bResult = FALSE;
  // The read-only test comes before a mode is entered, so that a refused text does not leave a
  // record in edit or a new one begun.
  if (!(pOldStyle->GetIncludeReadOnly() && pOldStyle->GetReadOnly())) {
    if (p->m_nEditMode == gxBrowseNoMode) {
      if (IsRecordRow(nRow)) Edit(nRow);
      else if (CanAppend()) AddNew();
    }
    if (p->m_nEditMode != gxBrowseNoMode) bResult = CGXGridCore::SetControlTextRowCol(nRow, nCol, str, nFlags, pOldStyle);
  }
  RecycleStyle(pComposed);
  return bResult;
}

// ---- current cell -------------------------------------------------------------------------

BOOL CGXBrowserGrid::SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags) {
  const DWORD f = GetHeaderCols();
  // The current cell is kept off the header columns: with f = 0, column 0 becomes column 1, or
  // stays 0 if the grid has no data columns. Row -1 passes unchanged, because OnGridKeyDown uses
  // it to leave the grid without a current cell.
  if (nRow != (DWORD)-1 && nCol <= f) nCol = GetColCount() > f ? f + 1 : GetColCount();
  return CGXGridCore::SetCurrentCell(nRow, nCol, flags);
}

void CGXBrowserGrid::OnMovedToCell(DWORD nRow, DWORD nCol) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p != NULL && nRow != p->m_nCurrentRecordRow) {
    const BOOL bMark = p->GetProperties() != NULL && p->GetProperties()->m_bMarkRowHeader;
    if (!bMark) RedrawRowHeader(p->m_nCurrentRecordRow, GX_INVALIDATE);
    // The pending values belong to the row being left, so they are written while
    // m_nCurrentRecordRow still names that row.
    if (p->m_nEditMode != gxBrowseNoMode) Update(NULL);
    p->m_nCurrentRecordRow = nRow;
    if (!bMark) RedrawRowHeader(nRow, GX_INVALIDATE);
  }
  CGXGridCore::OnMovedToCell(nRow, nCol);
}

BOOL CGXBrowserGrid::OnLeftCell(DWORD, DWORD, DWORD nNewRow, DWORD) {
  CGXBrowseParam* p = GetBrowseParam();
  // After a record was written, its row is repainted once when the current cell goes to another
  // row; clearing the flag keeps this from being repeated.
  if (p != NULL && m_bRecordUpdated && nNewRow != p->m_nCurrentRecordRow) {
    RedrawRowCol(CGXRange().SetRows(p->m_nCurrentRecordRow), GX_UPDATENOW, TRUE);
    m_bRecordUpdated = FALSE;
    return FALSE;
  }
  return TRUE;
}

BOOL CGXBrowserGrid::CanChangeCurrentCell(BOOL bCheckTarget, DWORD nRow, DWORD nCol, DWORD nCurRow, DWORD nCurCol) {
  if (!CGXGridCore::CanChangeCurrentCell(bCheckTarget, nRow, nCol, nCurRow, nCurCol)) return FALSE;
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return TRUE;
  p->m_bReplacePending = FALSE;
  // A mere check of the target, a move within the row and a move to row 0 do not write the record.
  if (bCheckTarget || p->m_nEditMode == gxBrowseNoMode || nRow == 0 || nRow == nCurRow) return TRUE;
  m_bRecordUpdated = FALSE;
  CGXControl* pControl = GetCurrentCellControl();
  // Text changed in the control is not in the record yet, so a write now would miss it. The mark
  // leaves the write to SetStyleRange, once the text has been stored.
  if (pControl != NULL && pControl->GetModify()) {
    p->m_bReplacePending = TRUE;
    return TRUE;
  }
  CString sError;
  // Nothing is waiting in the control, so the record is written here. A failure keeps the current
  // cell in its row and shows the error as the warning text.
  if (Update(&sError)) return TRUE;
  if (!sError.IsEmpty()) SetWarningText(sError);
  return FALSE;
}

BOOL CGXBrowserGrid::CanChangeSelection(CGXRange* pRange, BOOL bIsClearing, BOOL bIsDragging) {
  // Selecting anything but columns during a mode first stores the cell and then writes the record;
  // Update runs only if the transfer succeeded. A failure of either refuses the selection.
  if (pRange != NULL && !pRange->IsCols() && GetEditMode() != gxBrowseNoMode) {
    CString sError;
    const BOOL bOk = TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE) && Update(&sError);
    if (!sError.IsEmpty()) SetWarningText(sError);
    if (!bOk) return FALSE;
  }
  return CGXGridCore::CanChangeSelection(pRange, bIsClearing, bIsDragging);
}

// ---- cell hooks and undo -----------------------------------------------------------------

BOOL CGXBrowserGrid::OnModifyCell(DWORD nRow, DWORD nCol) {
  if (m_bDropDownOpen) return TRUE;
  CGXBrowseParam* p = GetBrowseParam();
  // The first change in a cell turns the mode on: a new record in the append row, an edit in any
  // other. If no mode results, the change is refused before the core sees it.
  if (p != NULL && p->m_nEditMode == gxBrowseNoMode) {
    if (nRow == GetAppendRow()) {
      if (CanAppend()) AddNew();
    } else {
      Edit(nRow);
    }
    if (p->m_nEditMode == gxBrowseNoMode) return FALSE;
  }
  return CGXGridCore::OnModifyCell(nRow, nCol);
}

BOOL CGXBrowserGrid::OnCanceledEditing(DWORD nRow, DWORD nCol) {
  // If the canceled cell held the only change, there is nothing left to write and the record is
  // canceled too. Other changed fields keep the mode on.
  if (!IsRecordDirty()) CancelRecord();
  return CGXGridCore::OnCanceledEditing(nRow, nCol);
}

BOOL CGXBrowserGrid::Undo() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return CGXGridCore::Undo();
  const BOOL bRecording = p->IsUndoEnabled() && GetFeature(gxFeatureUndo) != NULL;
  // A new record with an empty undo list is canceled whole, and so is an edited record while undo
  // is not being recorded. Without a mode the core's undo runs.
  if ((p->m_nEditMode != gxBrowseAddNew || !p->GetUndoList().IsEmpty()) &&
      (bRecording || p->m_nEditMode == gxBrowseNoMode))
    return CGXGridCore::Undo();
  CancelRecord();
  return TRUE;
}

// ---- keys ---------------------------------------------------------------------------------

// Tab (and Enter moving like Tab): next enabled cell to the right, then the first data column
// of the next row, wrapping from the last row to the first data cell; Shift+Tab backwards.
BOOL CGXBrowserGrid::TabKey(BOOL bBack) {
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return FALSE;
  // TRUE means the key is used up: when the cell's text cannot be stored, the current cell stays
  // where it is.
  if (!TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE)) return TRUE;
  const DWORD h = GetHeaderRows(), f = GetHeaderCols();
  if (!bBack) {
    DWORD r2 = r, c2 = c + 1;
    // The search changes r2 and c2, so it works on copies, and a hit in another row or not further
    // right is ignored. With 10 columns and f = 0, Tab in row 4, column 10 goes to row 5, column
    // 1, and Shift+Tab from there goes back.
    if (c < GetColCount() && FindNextEnabledCell(GX_RIGHT, r2, c2) && r2 == r && c2 > c)
      return SetCurrentCell(r2, c2, GX_SCROLLINVIEW | GX_UPDATENOW);
    if (r >= GetRowCount()) return MoveCurrentCell(GX_TOPLEFT, 1, FALSE);
    return SetCurrentCell(r + 1, f + 1, GX_SCROLLINVIEW | GX_UPDATENOW);
  }
  if (c > f + 1) {
    DWORD r2 = r, c2 = c - 1;
    if (FindNextEnabledCell(GX_LEFT, r2, c2) && r2 == r && c2 < c && c2 > f)
      return SetCurrentCell(r2, c2, GX_SCROLLINVIEW | GX_UPDATENOW);
  }
  if (r <= h + 1) return MoveCurrentCell(GX_BOTTOMRIGHT, 1, FALSE);
  return SetCurrentCell(r - 1, GetColCount(), GX_SCROLLINVIEW | GX_UPDATENOW);
}

BOOL CGXBrowserGrid::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  HWND hGrid = GridWnd() != NULL ? GridWnd()->GetSafeHwnd() : NULL;
  // While the grid holds the mouse capture, as in a drag, keys go straight to the core and no
  // record action starts.
  if (hGrid != NULL && ::GetCapture() == hGrid) return CGXGridCore::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
  if (nMessage == WM_KEYDOWN) {
    const BOOL bShift = GXBrowserGridEvents_KeyDown(VK_SHIFT);
    const BOOL bCtl = GXBrowserGridEvents_KeyDown(VK_CONTROL), bAlt = GXBrowserGridEvents_KeyDown(VK_MENU);
    const WORD nEnter = m_pParam != NULL ? m_pParam->m_wEnterKeyAction : 0;
    switch (nChar) {
      case VK_ESCAPE:
        if (GetEditMode() == gxBrowseNoMode) break;
        // The cell's own edit is cancelled first (the control's Escape); an undo list without
        // the record's changes then cancels the record.
        if (CGXControl* pControl = GetCurrentCellControl()) {
          if (pControl->IsActive() && pControl->GetModify()) break;
        }
        Undo();
        return TRUE;
      case VK_DELETE: {
        // Delete removes records only when the key comes from the grid window itself, not from a
        // cell's edit window, and the selection includes column 0. Otherwise it goes on to the
        // core.
        if (pSender == NULL || pSender->GetSafeHwnd() != hGrid || m_pParam == NULL) break;
        if (!m_pParam->m_SelRects.IsColInList(0)) break;
        DeleteRecords();
        return TRUE;
      }
      case VK_TAB:
        return TabKey(bShift);
      case VK_RETURN:
        if (nEnter == GX_RIGHT) return TabKey(FALSE);
        // Enter set to move right acts as Tab even with modifier keys held; the other directions
        // need Enter alone.
        if (nEnter != 0 && !bAlt && !bCtl && !bShift) {
          TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE);
          MoveCurrentCellEx(nEnter, 1);
          return TRUE;
        }
        break;
    }
  }
  return CGXGridCore::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

BOOL CGXBrowserGrid::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) {
  if (nChar != VK_DELETE) return CGXGridCore::OnGridKeyDown(nChar, nRepCnt, flags);
  // Delete alone clears, and Shift+Delete cuts.
  if (!GXBrowserGridEvents_KeyDown(VK_SHIFT)) {
    DWORD r, c;
    // A cell being edited gives no control here, so its contents are not cleared under the edit.
    CGXControl* p = GetCurrentCell(r, c) && !IsActiveCurrentCell() ? GetCurrentCellControl() : NULL;
    if (p != NULL && CanClear() && p->OnDeleteCell()) Clear(FALSE);
    SetCurrentCell((DWORD)-1, (DWORD)-1, GX_UPDATENOW | GX_SCROLLINVIEW);
    if (m_pParam != NULL) {
      CDWordArray awFirst, awLast;
      m_pParam->m_SelRects.GetColArray(GetColCount(), awFirst, awLast, FALSE);
      for (INT_PTR i = 0; i < awFirst.GetSize(); ++i)
        RedrawRowCol(CGXRange().SetCols(awFirst[i], awLast[i]), GX_UPDATENOW, TRUE);
    }
  } else if (CanCut()) {
    Cut();
  }
  // Paints what was invalidated now, without waiting for the message queue.
  if (CWnd* pWnd = GridWnd()) ::UpdateWindow(pWnd->GetSafeHwnd());
  return TRUE;
}

// ---- removing records ----------------------------------------------------------------------

void CGXBrowserGrid::DeleteRecords() {
  if (!CanUpdate() || IsReadOnly() || m_pParam == NULL) return;
  const CGXRangeList& sel = m_pParam->m_SelRects;
  if (!sel.IsColInList(0)) return;
  const DWORD nAppend = GetAppendRow();
  // The append row (or the new record in add-new mode) is no record to delete.
  if (nAppend != (DWORD)-1 && sel.IsRowInList(nAppend)) return;
  if (GetEditMode() == gxBrowseAddNew && sel.IsRowInList(GetBrowseParam()->m_nCurrentRecordRow)) return;
  CDWordArray awFirst, awLast;
  if (!sel.GetRowArray(GetRowCount(), awFirst, awLast, TRUE)) return;
  DeleteRows(awFirst, awLast, NULL);
}

void CGXBrowserGrid::DeleteRows(const CDWordArray& awFirst, const CDWordArray& awLast, BOOL* pbDone) {
  TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
  // RemoveRows records no command that could bring the rows back, so older commands would point at
  // rows that have since moved.
  if (IsUndoRecording(gxDo)) {
    m_pParam->EmptyUndoList();
    m_pParam->EmptyRedoList();
  }
  BeginTrans("Removing rows ...");
  const BOOL bOldLock = m_pParam->m_bLockUpdate;
  m_pParam->m_bLockUpdate = TRUE;
  // Blocks go from last to first. Removing rows 2 to 3 first would move a block at 7 to 8 up to 5
  // to 6, and its stored numbers would then hit other records.
  for (INT_PTR i = awFirst.GetSize() - 1; i >= 0; --i) RemoveRows(awFirst[i], awLast[i], GX_UPDATENOW, gxDo);
  m_pParam->m_bLockUpdate = bOldLock;
  CommitTrans();
  Redraw(GX_UPDATENOW, TRUE);
  if (pbDone != NULL) *pbDone = TRUE;
}

BOOL CGXBrowserGrid::RemoveRows(DWORD nFromRow, DWORD nToRow, UINT flags, int ctCmd) {
  // Undo is off during the core's removal and then returns to its old setting. The lists are
  // emptied only if rows were really removed, so a failed call keeps the history.
  const BOOL bOld = m_pParam != NULL && m_pParam->IsUndoEnabled();
  if (m_pParam != NULL) m_pParam->SetUndoEnabled(FALSE);
  const BOOL b = CGXGridCore::RemoveRows(nFromRow, nToRow, flags, ctCmd);
  if (m_pParam != NULL) {
    m_pParam->SetUndoEnabled(bOld);
    if (b) {
      m_pParam->EmptyUndoList();
      m_pParam->EmptyRedoList();
    }
  }
  return b;
}

BOOL CGXBrowserGrid::RemoveCols(DWORD nFromCol, DWORD nToCol, UINT flags, int ctCmd) {
  // Same order as in RemoveRows: a successful removal shifts the column numbers that older
  // commands refer to.
  const BOOL bOld = m_pParam != NULL && m_pParam->IsUndoEnabled();
  if (m_pParam != NULL) m_pParam->SetUndoEnabled(FALSE);
  const BOOL b = CGXGridCore::RemoveCols(nFromCol, nToCol, flags, ctCmd);
  if (m_pParam != NULL) {
    m_pParam->SetUndoEnabled(bOld);
    if (b) {
      m_pParam->EmptyUndoList();
      m_pParam->EmptyRedoList();
    }
  }
  return b;
}

void CGXBrowserGrid::OnGridDraw(CDC* pDC) {
  // The preparation has to run before the core draws any cell.
  PrepareDraw();
  CGXGridCore::OnGridDraw(pDC);
}
