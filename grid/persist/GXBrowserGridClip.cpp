// The record browser's clipboard, clearing, replacing and its header layout: paste and cut
// go through the current cell's control unless ranges are asked for, and every operation
// that writes many cells does so with the display locked.
#include "GXBrowserGrid.h"

#include "GXFindReplaceState.h"
#include "GXAppData.h"
#include "GXControl.h"
#include "GXData.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXRes.h"

// The selection rule of the control-based operations: nothing selected, or only the
// current cell while the current cell counts as the selection.
BOOL CGXBrowserGrid::IsSelectionForControl() {
  if (m_pParam == NULL) return FALSE;
  const CGXRangeList& sel = m_pParam->m_SelRects;
  if (sel.IsEmpty()) return TRUE;
  // A single range counts only in the mode where the current cell itself stands as the selection;
  // in the other mode one selected cell is enough to make the control-based operations refuse.
  if (sel.GetCount() != 1 || !m_pParam->m_bExcelLikeCurrentCell) return FALSE;
  const CGXRange* r = sel.GetHead();
  // A range from row 4 to row 4 and column 2 to column 2 passes. Rows 4 to 5 of that column do
  // not, and a whole row or column fails at IsCells.
  return r->IsCells() && r->top == r->bottom && r->left == r->right;
}

// Answers for the path Paste would take: with range pasting on, the core decides; otherwise the
// current cell's control is asked first, and text on the clipboard is enough by itself. Paste
// checks further for a current cell and its read-only style.
BOOL CGXBrowserGrid::CanPaste() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || !CanUpdate() || IsReadOnly()) return FALSE;
  if (p->m_bPasteRanges) return CGXGridCore::CanPaste();
  if (!IsSelectionForControl()) return FALSE;
  DWORD r, c;
  CGXControl* pControl = GetCurrentCell(r, c) ? GetCurrentCellControl() : NULL;
  if (pControl != NULL && pControl->CanPaste()) return TRUE;
  return ::IsClipboardFormatAvailable(CF_TEXT);
}

BOOL CGXBrowserGrid::Paste() {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || !CanUpdate() || IsReadOnly()) return FALSE;
  DWORD r, c;
  if (p->m_bPasteRanges) {
    // This path needs a current cell and an empty selection. The cell's position is kept in r and
    // c, so that it can be made current again whatever the core's paste did to it.
    if (!p->m_SelRects.IsEmpty() || !GetCurrentCell(r, c)) return FALSE;
    m_nClipboardFlags &= ~0x10u;
    const BOOL b = CGXGridCore::Paste();
    SetCurrentCell(r, c, GX_INVALIDATE | GX_SCROLLINVIEW);
    Redraw(GX_UPDATENOW, TRUE);
    return b;
  }
  if (!IsSelectionForControl() || !GetCurrentCell(r, c)) return FALSE;
  const CGXStyle& style = LookupStyleRowCol(r, c);
  if (style.GetIncludeReadOnly() && style.GetReadOnly()) return FALSE;
  CGXControl* pControl = GetRegisteredControl(style.GetControl());
  if (pControl == NULL) return FALSE;
  // The control's own paste has the first try. Only when it answers FALSE is the clipboard's text
  // read here and put in place of the control's selection.
  if (pControl->Paste()) {
    Redraw(GX_UPDATENOW, TRUE);
    return TRUE;
  }
  HWND hWnd = GridWnd() != NULL ? GridWnd()->GetSafeHwnd() : NULL;
  if (!::OpenClipboard(hWnd)) return FALSE;
  // The handle belongs to the clipboard, so the memory is locked and unlocked here but must not be
  // freed.
  if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
    if (LPCSTR psz = (LPCSTR)::GlobalLock(h)) {
      pControl = GetCurrentCellControl();
      if (pControl != NULL) {
        pControl->ReplaceSel(psz);
        if (!pControl->IsActive()) pControl->SetActive(TRUE);
        pControl->Refresh();
      }
      ::GlobalUnlock(h);
    }
  }
  ::CloseClipboard();
  return TRUE;
}

BOOL CGXBrowserGrid::CanCut() {
  if (!CanUpdate() || !IsSelectionForControl()) return FALSE;
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return FALSE;
  CGXControl* pControl = GetCurrentCellControl();
  return pControl != NULL ? pControl->CanCut() : TRUE;
}

BOOL CGXBrowserGrid::Cut() {
  DWORD r, c;
  if (!CanCut() || !GetCurrentCell(r, c)) return FALSE;
  CGXControl* pControl = GetCurrentCellControl();
  // A cell without a control has nothing to cut, and that counts as success, in line with CanCut.
  return pControl != NULL ? pControl->Cut() : TRUE;
}

BOOL CGXBrowserGrid::PasteTextFromBuffer(LPCSTR pszText, DWORD nLength, const CGXRange& range) {
  if (m_pParam == NULL) return FALSE;
  DWORD nOldRow = 0, c = 0;
  GetCurrentCell(nOldRow, c);
  // The lock and the clipboard flags are saved and put back as they were, not simply cleared: a
  // caller that had already locked the display still finds it locked afterwards.
  const BOOL bOldLock = m_pParam->m_bLockUpdate;
  const DWORD nOldFlags = m_nClipboardFlags;
  m_pParam->m_bLockUpdate = TRUE;
  // The extra flag holds for this one call, and only while no record may be appended.
  if (!CanAppend()) m_nClipboardFlags |= 0x200;
  const BOOL b = CGXGridCore::PasteTextFromBuffer(pszText, nLength, range);
  m_nClipboardFlags = nOldFlags;
  m_pParam->m_bLockUpdate = bOldLock;
  DWORD nNewRow = nOldRow;
  GetCurrentCell(nNewRow, c);
  // The paste may have moved the current cell up or down, so the band is ordered first: old row 8
  // and new row 5 redraw rows 5 to 8.
  RedrawRowCol(CGXRange().SetRows(std::min(nOldRow, nNewRow), std::max(nOldRow, nNewRow)), GX_INVALIDATE, TRUE);
  Recalc(TRUE, NULL, TRUE);
  return b;
}

BOOL CGXBrowserGrid::ClearCellsInList(const CGXRangeList& list, BOOL bStyles) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL) return CGXGridCore::ClearCellsInList(list, bStyles);
  // Clearing styles along with the values needs writable record cells; a request for values alone
  // goes on to the core.
  if (bStyles && !p->m_bRecordCellsWritable) return FALSE;
  const BOOL bOldLock = p->m_bLockUpdate;
  p->m_bLockUpdate = TRUE;
  const BOOL b = CGXGridCore::ClearCellsInList(list, bStyles);
  p->m_bLockUpdate = bOldLock;
  // One range is repainted as a single band that also takes in the current row: current row 3 and
  // a range of rows 6 to 9 redraw rows 3 to 9. An empty list or several ranges repaint the whole
  // grid.
  if (list.GetCount() == 1) {
    DWORD r = 0, c = 0;
    GetCurrentCell(r, c);
    const CGXRange* pRange = list.GetHead();
    RedrawRowCol(CGXRange().SetRows(std::min(r, pRange->top), std::max(r, pRange->bottom)), GX_INVALIDATE, TRUE);
    Recalc(TRUE, NULL, TRUE);
  } else {
    Redraw(GX_INVALIDATE, TRUE);
  }
  return b;
}

BOOL CGXBrowserGrid::SpareFeatureB7(DWORD nArg1, DWORD nArg2, DWORD, DWORD) {
  CGXBrowseParam* p = GetBrowseParam();
  if ((m_dwBrowserOptions & GX_BROWSE_BLOCK_B7) && (p == NULL || !p->m_bRecordCellsWritable)) return 0;
  (void)nArg1;
  // The core's slot is empty and answers 0; outside the single-cell form the grid is
  // redrawn as after any range operation.
  if (nArg2 != 1) Redraw(GX_INVALIDATE, TRUE);
  return 0;
}

// ---- replace ------------------------------------------------------------------------------

BOOL CGXBrowserGrid::ReplaceSelection(const CString& sFind, BOOL bDown, BOOL bMatchCase, const CString& sReplace) {
  // The mark makes SetStyleRange write the record right after the new text is stored, through
  // ImmediateUpdate, instead of leaving the change pending until another row becomes current.
  if (CGXBrowseParam* p = GetBrowseParam()) p->m_bReplacePending = TRUE;
  return CGXGridCore::ReplaceSelection(sFind, bDown, bMatchCase, sReplace);
}

BOOL CGXBrowserGrid::ReplaceAllText(const CString& sFind, const CString& sReplace, BOOL bMatchCase) {
  CGXBrowseParam* p = GetBrowseParam();
  DWORD nCurRow, nCurCol;
  if (p == NULL || !CanUpdate() || GetRowCount() == 0 || GetColCount() == 0 || !GetCurrentCell(nCurRow, nCurCol))
    return FALSE;
  if (GetFeature(gxFeatureFindReplace) == NULL) {
    // Replacing inside cells is the find-and-replace feature's work.
    GXFeatureNotAvailable("replace all");
    return FALSE;
  }
  // While this is set, SetStyleRange calls Update after each change it stores in a record, so
  // records are written as the loop goes along.
  p->m_bReplaceAll = TRUE;
  // Text still being edited is stored before the transaction begins and before the search looks at
  // the cells.
  TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
  BeginTrans("Replace All");
  const BOOL bOldLock = p->m_bLockUpdate;
  p->m_bLockUpdate = TRUE;
  const BOOL bOldUndo = p->IsUndoEnabled();
  BOOL bFound = FALSE, bCanceled = FALSE;
  {
    // The inner block ends the long operation before the outcome is handled below.
    CGXLongOperation op;
    op.SetStatusText("Replacing values ...", FALSE);
    CGXLongOperation::SetLockedState(TRUE);
    // Each cell's control replaces from the thread's find and replace state, as the grid's
    // own replace-all has it.
    GX_FR_STATE* pState = GXGetFindReplaceState();
    pState->m_strFind = sFind;
    pState->m_strReplace = sReplace;
    pState->m_bCase = bMatchCase;
    pState->m_bNext = TRUE;
    pState->PrepareSearchText();
    const DWORD nLast = GetLastRecordRow();
    // The run covers the current row down to the last record; rows above are not visited. A cancel
    // is noticed between rows, after all columns of a row are done.
    for (DWORD r = nCurRow; r <= nLast && !bCanceled; ++r) {
      for (DWORD c = GetHeaderCols() + 1; c <= GetColCount(); ++c)
        if (CGXControl* pControl = GetControl(r, c)) bFound |= pControl->ReplaceAll(pState, r, c);
      if (op.NeedMessages()) {
        // With start row 11 and last row 30, row 21 gives 10 * 100 / 20 = 50 percent. The product
        // is taken in 64 bits so that a large row distance cannot overflow it.
        CGXLongOperation::SetPercentDone((int)((ULONGLONG)(r - nCurRow) * 100 / std::max<DWORD>(1, nLast - nCurRow + 1)));
        op.DoMessages(bCanceled);
      }
    }
    CGXLongOperation::SetLockedState(FALSE);
  }
  if (bCanceled && bFound) Rollback();
  // The message is kept for a run that reached its end without a hit; a canceled run says nothing
  // about the text.
  if (!bFound && !bCanceled) OnTextNotFound(GXGetFindReplaceState()->m_strFind);
  Update(NULL);
  CommitTrans();
  ResetBrowse();
  p->m_bReplaceAll = FALSE;
  // The old lock state comes back before the redraw, which shows all the replaced cells together.
  p->m_bLockUpdate = bOldLock;
  Redraw(GX_INVALIDATE, TRUE);
  p->SetUndoEnabled(bOldUndo);
  SetCurrentCell(nCurRow, nCurCol, 36);
  return bFound;
}

// ---- header layout ------------------------------------------------------------------------

void CGXBrowserGrid::InitBrowserLayout() {
  // The control is registered on every call. The settings below are made once per parameter
  // object, guarded by m_bBrowseFlag, so that a later call does not overwrite what was changed
  // since.
  RegisterControl(GX_IDS_CTRL_ROWHEADER, new CGXBrowseGridArrowRowHeader(this));
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || p->m_bBrowseFlag) return;
  // Undo is off during the setup so that the column width and the other settings do not become
  // steps the user can undo.
  const BOOL bOldUndo = p->IsUndoEnabled();
  p->SetUndoEnabled(FALSE);
  GetColHeaderStyle().SetReadOnly(FALSE).SetEnabled(FALSE);
  GetRowHeaderStyle().SetEnabled(FALSE).SetControl(GX_IDS_CTRL_ROWHEADER);
  p->m_bUserMoveCols = TRUE;
  p->m_bUserMoveRows = FALSE;
  p->EnableTrackRowHeight(1);
  p->EnableThumbTrack(FALSE);
  p->m_wUndoRemovedRows = 0;
  p->m_wUndoRemovedCols = 0;
  p->m_bNumberedRowHeaders = FALSE;
  p->m_bNumberedColHeaders = FALSE;
  if (CGXProperties* pProp = p->GetProperties()) {
    pProp->m_bMarkColHeader = FALSE;
    pProp->m_bPrintRowHeaders = FALSE;
  }
  SetColWidth(0, 0, 22, NULL, GX_UPDATENOW, gxDo);
  p->SetUndoEnabled(bOldUndo);
  p->m_bBrowseFlag = TRUE;
}
