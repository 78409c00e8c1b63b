// The current cell: storing it, changing it with the leave-validate-store sequence that may
// refuse the change, moving it by direction and count, transferring or discarding an edit,
// and showing the warning of a refused value.
#include "GXControl.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

// ---------------------------------------------------------------------------------------
// Reading and storing

BOOL CGXGridCore::GetCurrentCell(DWORD& nRow, DWORD& nCol, BOOL bIgnorePrint) {
  // Both values are written even when the result is FALSE, so a caller must test the result before
  // it takes them for a current cell.
  nRow = m_nCurrentRow;
  nCol = m_nCurrentCol;
  if (!m_bCurrentCell) return FALSE;
  // A current cell that now lies beyond the counts is forgotten for good.
  if (m_nCurrentRow > GetRowCount() || m_nCurrentCol > GetColCount()) {
    m_bCurrentCell = FALSE;
    m_pCurrentCellControl = NULL;
    return FALSE;
  }
  // While printing, the current cell is reported as absent unless the caller passes bIgnorePrint,
  // yet it stays stored.
  return bIgnorePrint || !m_bPrinting;
}

BOOL CGXGridCore::IsCurrentCell(DWORD nRow, DWORD nCol, BOOL bIgnorePrint) {
  DWORD r, c;
  if (!GetCurrentCell(r, c, bIgnorePrint)) return FALSE;
  // (DWORD)-1 matches any row or column: IsCurrentCell(5, -1) asks whether the current cell is in
  // row 5.
  return (nRow == (DWORD)-1 || nRow == r) && (nCol == (DWORD)-1 || nCol == c);
}

CGXControl* CGXGridCore::GetControl(DWORD nRow, DWORD nCol) {
  // The current cell's control comes from the cache that goes with its style; other cells look
  // theirs up through the style's control id.
  if (m_bCurrentCell && nRow == m_nCurrentRow && nCol == m_nCurrentCol) return GetCurrentCellControl();
  return GetRegisteredControl(LookupStyleRowCol(nRow, nCol).GetControl());
}

void CGXGridCore::StoreCurrentCell(BOOL bSet, DWORD nRow, DWORD nCol) {
  if (!bSet) {
    // Only the flag is cleared. The coordinates stay, here and in the parameter object, and
    // MoveCurrentCell starts from them when there is no current cell.
    m_bCurrentCell = FALSE;
    return;
  }
  // The flag is off while the coordinates change, so GetCurrentCell cannot report a half-changed
  // cell in between.
  m_bCurrentCell = FALSE;
  EmptyCurrentCellStyle();
  m_nCurrentRow = nRow;
  m_nCurrentCol = nCol;
  if (m_pParam != NULL) {
    m_pParam->m_nCurrentRow = nRow;
    m_pParam->m_nCurrentCol = nCol;
  }
  // Must be set before the lookup below, which fills the cache for the cell that is current at
  // that moment.
  m_bCurrentCell = TRUE;
  LookupStyleRowCol(nRow, nCol);  // caches the style and the control of the current cell
}

CGXControl* CGXGridCore::GetCurrentCellControl() {
  if (!m_bCurrentCell) return NULL;
  // The lookup is made for its side effect of filling m_pCurrentCellControl. The result can still
  // be NULL, so callers test it.
  if (m_pCurrentCellControl == NULL) LookupStyleRowCol(m_nCurrentRow, m_nCurrentCol);
  return m_pCurrentCellControl;
}

BOOL CGXGridCore::IsActiveCurrentCell() {
  if (m_bPrinting || !m_bCurrentCell || m_pParam == NULL || GetData() == NULL) return FALSE;
  CGXControl* p = GetCurrentCellControl();
  return p != NULL && p->IsActive();
}

// ---------------------------------------------------------------------------------------
// Changing the current cell

BOOL CGXGridCore::CanChangeCurrentCell(BOOL bCheckTarget, DWORD nRow, DWORD nCol, DWORD, DWORD) {
  // Two questions in one method: with bCheckTarget, whether the target may be entered; without it,
  // whether the present cell may be left. The second ignores the target.
  if (bCheckTarget) {
    if (nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
    const CGXStyle& style = LookupStyleRowCol(nRow, nCol);
    // A style that says nothing about being enabled counts as enabled.
    return style.GetIncludeEnabled() ? style.GetEnabled() : TRUE;
  }
  // Emptied first, so that any text found after the call comes from this validation.
  // SetCurrentCell relies on that to tell a silent refusal from one with a message.
  m_sWarningText.Empty();
  CGXControl* p = GetCurrentCellControl();
  // An unmodified control is not validated, so a cell that already holds a bad value can still be
  // left.
  return p == NULL || !p->GetModify() || p->OnValidate();
}

// Removes the keyboard messages waiting for a window: type-ahead meant for the next cell
// must not reach the cell that refused to be left.
static void DiscardTypeAhead(HWND hWnd) {
  MSG msg;
  // The null test matters: PeekMessage with a null window would take the keys of every window of
  // the thread.
  while (hWnd != NULL && ::PeekMessageA(&msg, hWnd, WM_KEYFIRST, 0x0109, PM_REMOVE)) {
  }
}

static BOOL IsInsideWindow(HWND hWnd, HWND hParent) {
  return hWnd != NULL && hParent != NULL && (hWnd == hParent || ::IsChild(hParent, hWnd));
}

// After a refusal the focus goes back to the window that had it, and the grid counts as
// active when that window is the grid window or inside it.
static void RestoreFocus(CGXGridCore* pGrid, HWND hFocus, BOOL bActive) {
  HWND hGrid = pGrid->GridWnd() != NULL ? pGrid->GridWnd()->GetSafeHwnd() : NULL;
  // Nothing is done for a control that was not active, nor for a window that was destroyed or
  // hidden in the meantime.
  if (!bActive || hFocus == NULL || !::IsWindow(hFocus) || !::IsWindowVisible(hFocus)) return;
  // The old value is put back instead of FALSE, because the caller may already hold the lock.
  BOOL bOld = pGrid->m_bLockFocus;
  pGrid->m_bLockFocus = TRUE;
  if (::GetFocus() != hFocus) ::SetFocus(hFocus);
  pGrid->m_bLockFocus = bOld;
  if (IsInsideWindow(hFocus, hGrid)) pGrid->m_bActiveFrame = TRUE;
}

// Redraws the cell that was left: a stored value may change its neighbours' floating text.
static void RedrawLeftCell(CGXGridCore* pGrid, CGXControl* pControl, DWORD nRow, DWORD nCol, UINT flags,
                           BOOL bStored) {
  if (bStored)
    pGrid->RedrawRowCol(CGXRange(nRow, nCol, nRow, nCol), flags == 0 ? (UINT)GX_INVALIDATE : flags, TRUE);
  else
    pControl->Refresh();
}

// Runs in phases: leave the old cell (validate, store, hide, reset), test the target, enter it,
// then tell the other views and adjust the selection. bDone means the outcome is settled and
// nothing is entered; bLeft means the old control was released. A refusal while leaving keeps the
// old cell current with its edit; a refused target brings the old cell back if it is itself
// acceptable.
BOOL CGXGridCore::SetCurrentCell(DWORD nRow, DWORD nCol, UINT flags) {
  // Comes before the row and column counts are used, so that they are current when the target is
  // tested against them.
  OnTestRowColAvailable(nRow, nCol);
  CGXRange covered;
  // A cell inside a covered range stands for the range's top left cell, so (6, 4) in a range
  // starting at (5, 3) becomes (5, 3).
  if (nRow != (DWORD)-1 && GetCoveredCellsRowCol(nRow, nCol, covered) != NULL) {
    nRow = covered.top;
    nCol = covered.left;
  }
  HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  DWORD nOldRow = 0, nOldCol = 0;
  CGXControl* pOld = GetCurrentCell(nOldRow, nOldCol) ? GetCurrentCellControl() : NULL;
  if (pOld == NULL) nOldRow = nOldCol = 0;
  // Says what moved: -1 nothing, 1 only the column, 2 only the row, 0 both, or no old cell outside
  // the headers. Going from (5, 3) to (5, 7) gives 1.
  int nChange = 0;
  if (pOld != NULL && nOldRow > GetHeaderRows() && nOldCol > GetHeaderCols())
    nChange = (nRow == nOldRow && nCol == nOldCol) ? -1 : nRow == nOldRow ? 1 : nCol == nOldCol ? 2 : 0;
  const BOOL bUpdateNow = (flags & (GX_UPDATENOW | GX_SMART)) != 0;
  BOOL bResult = TRUE, bLeft = FALSE, bDone = FALSE;

  if (pOld != NULL) {
    const BOOL bModified = pOld->GetModify();
    const BOOL bActive = pOld->IsActive();
    CString sText;
    // The edited text is saved now, because a Store or OnEndEditing that fails further down must
    // put it back.
    if (pOld->IsInit()) pOld->GetCurrentText(sText);
    m_bInDeactivation = TRUE;
    m_bFocusLost = FALSE;
    // Read before validation, which may itself move the focus, so that a refusal can return it to
    // the right window.
    HWND hFocus = ::GetFocus();
    if (bActive && IsInsideWindow(hFocus, hGrid)) DiscardTypeAhead(hFocus);
    if (!CanChangeCurrentCell(FALSE, nRow, nCol, nOldRow, nOldCol)) {
      // With a warning, DisplayWarningText gives the focus back after the message box, so it is
      // restored here only for a silent refusal.
      if (m_sWarningText.IsEmpty()) RestoreFocus(this, hFocus, bActive);
      DisplayWarningText();
      pOld->Refresh();
      bResult = FALSE;
      bDone = TRUE;
    } else {
      ResetRecalcError();
      // Only a modified control is stored, and OnEndEditing is asked only if that worked. Either
      // of them can still refuse the change.
      BOOL bGoOn = bModified ? pOld->Store() : TRUE;
      if (bGoOn && pOld->IsInit()) bGoOn = pOld->OnEndEditing();
      if (bModified) {
        RecalcCells(FALSE);
        Recalc(FALSE, NULL, TRUE);
      }
      CString sError;
      // A recalculation error becomes the warning only if the control has not set one, so the
      // control's own message wins. It does not stop the change: bGoOn stays as it was.
      if (m_sWarningText.IsEmpty() && GetRecalcErrorText(sError)) {
        m_sWarningText = sError;
        ResetRecalcError();
      }
      if (m_bFocusLost) m_bWarningShown = TRUE;
      if (bGoOn) {
        // From here on the old cell no longer counts as current, so that hiding, OnLeftCell and
        // the redraw treat it as an ordinary cell.
        StoreCurrentCell(FALSE);
        pOld->Hide();
        pOld->SetActive(FALSE);
        const BOOL bRedraw = pOld->OnLeftCell(nRow, nCol);
        // A warning can be due although the cell was left, for instance a recalculation error
        // taken over above.
        DisplayWarningText();
        if (bRedraw) {
          BOOL bLock = m_bLockCurrentCellStyle;
          m_bLockCurrentCellStyle = TRUE;
          MarkEditHeader(nOldRow, nOldCol, nChange, flags);
          RedrawLeftCell(this, pOld, nOldRow, nOldCol, flags, bModified);
          m_bLockCurrentCellStyle = bLock;
        }
        // Reset comes after the redraw, because RedrawLeftCell still calls Refresh on this control
        // when nothing was stored.
        pOld->Reset();
        if (bUpdateNow && hGrid != NULL) ::UpdateWindow(hGrid);
        bLeft = TRUE;
      } else {
        if (m_sWarningText.IsEmpty()) RestoreFocus(this, hFocus, bActive);
        DisplayWarningText();
        // Puts the refused edit back: the old cell is made current again, the control is bound to
        // it if it has lost it, and the saved text returns marked as modified, so the next attempt
        // to leave validates it again.
        StoreCurrentCell(TRUE, nOldRow, nOldCol);
        pOld->Hide();
        if (!pOld->IsBoundTo(nOldRow, nOldCol)) pOld->Init(nOldRow, nOldCol);
        pOld->SetActive(TRUE);
        pOld->SetModify(TRUE);
        pOld->ReplaceText(sText);
        RedrawLeftCell(this, pOld, nOldRow, nOldCol, flags, FALSE);
        bResult = FALSE;
        bDone = TRUE;
      }
    }
    m_bInDeactivation = FALSE;
  }

  // Tested only after leaving, so a target beyond the counts, such as (DWORD)-1, still stores and
  // leaves the old cell. The grid then has no current cell and the result is FALSE.
  if (!bDone && (nRow > GetRowCount() || nCol > GetColCount())) {
    bResult = FALSE;
    bDone = TRUE;
  }
  BOOL bEnter = !bDone;
  if (!bDone && pOld != NULL && nRow == nOldRow && nCol == nOldCol && !bLeft && pOld->IsActive()) {
    if (!ScrollCellInView(nRow, nCol, flags)) pOld->Refresh();
    if (bUpdateNow && hGrid != NULL) ::UpdateWindow(hGrid);
    if (nChange != -1) MarkEditHeader(nRow, nCol, nChange, flags);
    bEnter = FALSE;
  }
  // Entering the same cell again skips the enabled test, so TransferCurrentCell can store a cell
  // and return to it even if it has become disabled.
  const BOOL bSameCell = pOld != NULL && nRow == nOldRow && nCol == nOldCol;
  if (bEnter && !bSameCell && !CanChangeCurrentCell(TRUE, nRow, nCol, nOldRow, nOldCol)) {
    // Target refused: the old cell comes back when it is itself acceptable.
    if (pOld != NULL && CanChangeCurrentCell(TRUE, nOldRow, nOldCol, nOldRow, nOldCol)) {
      StoreCurrentCell(TRUE, nOldRow, nOldCol);
      MarkEditHeader(nOldRow, nOldCol, 0, GX_UPDATENOW);
      if (CGXControl* p = GetCurrentCellControl()) {
        // The old control was hidden and reset while leaving, so it must be bound to its cell
        // again before it can draw.
        p->Init(nOldRow, nOldCol);
        p->Refresh();
      }
    }
    bResult = FALSE;
    bEnter = FALSE;
  }
  if (bEnter) {
    const BOOL bInSelection = m_pParam != NULL && IsCellInRangeList(nRow, nCol);
    // The focus is taken only when the caller allows it, the window is visible and updates are not
    // locked. m_bLockFocus marks the change as the grid's own.
    if (!(flags & GX_NOSETFOCUS) && hGrid != NULL && ::IsWindowVisible(hGrid) && !IsUpdateLocked() &&
        ::GetFocus() != hGrid) {
      BOOL bOld = m_bLockFocus;
      m_bLockFocus = TRUE;
      ::SetFocus(hGrid);
      m_bLockFocus = bOld;
    }
    // The cell is stored before its control is fetched, since GetCurrentCellControl answers for
    // the stored cell.
    StoreCurrentCell(TRUE, nRow, nCol);
    CGXControl* pNew = GetCurrentCellControl();
    if (pNew != NULL) {
      pNew->Init(nRow, nCol);
      // Entering alone does not start editing: that needs GX_SETCURRENT_ACTIVATE. While updates
      // are locked, activation, drawing and scrolling are all left out.
      if ((flags & GX_SETCURRENT_ACTIVATE) && !IsUpdateLocked()) pNew->SetActive(TRUE);
      if (!IsUpdateLocked()) {
        if (bInSelection) RedrawRowCol(CGXRange(nRow, nCol, nRow, nCol), GX_INVALIDATE, FALSE);
        pNew->Refresh();
      }
    }
    if ((flags & GX_SCROLLINVIEW) && !IsUpdateLocked()) ScrollCellInView(nRow, nCol, flags);
    if (bUpdateNow && hGrid != NULL && !IsUpdateLocked()) ::UpdateWindow(hGrid);
    if (nChange != -1) MarkEditHeader(nRow, nCol, nChange, flags);
  }
  // Other views on a shared current cell follow, without sending it back or taking the focus.
  if (m_pParam != NULL && m_pParam->m_bSyncCurrentCell && !(flags & GX_NOHINT) && m_bHintsEnabled)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(GetFeature(gxFeatureUpdateHint)))
      pHint->HintSetCurrentCell(this, nRow, nCol, (flags & ~(UINT)GX_SCROLLINVIEW) | 0xE0);
  // MoveCurrentCell passes GX_NOSELECTION when the selection must stay as it is. A target already
  // inside a selected range leaves the selection alone too.
  if (bResult && !(flags & GX_NOSELECTION) && m_pParam != NULL && m_pParam->m_bExcelLikeCurrentCell &&
      !IsCellInRangeList(nRow, nCol)) {
    // Selecting the target itself is the range-selection feature's part of the sync.
    SyncSelectionWithCurrentCell(NULL, 0, 0, 0, 0);
  }
  return bResult;
}

BOOL CGXGridCore::CanDeactivateCurrentCell(BOOL bEntering) {
  // Only losing the activation can be refused, not gaining it.
  if (bEntering) return TRUE;
  m_bInDeactivation = TRUE;
  BOOL bResult = TRUE;
  CGXControl* p = IsActiveCurrentCell() ? GetCurrentCellControl() : NULL;
  if (p != NULL) {
    HWND hFocus = ::GetFocus();
    // Keys typed ahead are dropped before validation, so a refused value does not receive them.
    if (IsInsideWindow(hFocus, m_pGridWnd->GetSafeHwnd())) DiscardTypeAhead(hFocus);
    m_sWarningText.Empty();
    // Validates only: nothing is stored and the edit goes on. Unlike CanChangeCurrentCell, this
    // also validates an active control that was not modified.
    if (!p->OnValidate()) {
      if (m_sWarningText.IsEmpty()) RestoreFocus(this, hFocus, TRUE);
      DisplayWarningText();
      m_bRefusedDeactivation = TRUE;
      bResult = FALSE;
    }
  }
  m_bInDeactivation = FALSE;
  return bResult;
}

void CGXGridCore::DisplayWarningText() {
  if (m_sWarningText.IsEmpty()) return;
  // Saved and put back, because SetCurrentCell and CanDeactivateCurrentCell call this with the
  // flag already set and still need it afterwards.
  const BOOL bOld = m_bInDeactivation;
  m_bInDeactivation = TRUE;
  HWND hFocus = ::GetFocus();
  DiscardTypeAhead(hFocus);
  DWORD r, c;
  // Brings the cell in question into view before the message box opens.
  if (GetCurrentCell(r, c)) ScrollCellInView(r, c, GX_UPDATENOW);
  CString sText = m_sWarningText;
  // The member is emptied before the box opens. The box runs its own message loop, and a call
  // arriving there would otherwise show the same text again.
  m_sWarningText.Empty();
  AfxMessageBox(sText, MB_OK);
  m_bWarningShown = TRUE;
  // The message box took the focus. The window that had it may be gone by now, hence the IsWindow
  // test.
  if (hFocus != NULL && ::IsWindow(hFocus)) {
    BOOL bLock = m_bLockFocus;
    m_bLockFocus = TRUE;
    ::SetFocus(hFocus);
    m_bLockFocus = bLock;
    if (m_pGridWnd != NULL && IsInsideWindow(hFocus, m_pGridWnd->GetSafeHwnd())) m_bActiveFrame = TRUE;
  }
  m_bInDeactivation = bOld;
}

BOOL CGXGridCore::TransferCurrentCell(BOOL bSaveAndValidate, UINT flags, BOOL bCreateHint) {
  // The other views store their current cells too; their failure is this call's failure.
  BOOL bOthers = TRUE;
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) bOthers = pHint->HintTransferCurrentCell(this, bSaveAndValidate, flags);
  DWORD r, c;
  // Without a current cell there is nothing to do in this view, and only the other views' result
  // counts.
  if (!GetCurrentCell(r, c)) return bOthers;
  CGXControl* p = GetCurrentCellControl();
  BOOL bResult = TRUE;
  if (bSaveAndValidate) {
    // Setting the current cell to itself runs the whole leave and enter sequence, which validates
    // and stores the edit and then binds the control again. A control that is not active has
    // nothing to transfer.
    if (p != NULL && p->IsActive()) bResult = SetCurrentCell(r, c, flags);
    if (!m_bLockCurrentCellStyle) EmptyCurrentCellStyle();
  } else {
    if (!m_bLockCurrentCellStyle) EmptyCurrentCellStyle();
    // Fetched again, because emptying the cached style may have changed which control serves the
    // cell.
    p = GetCurrentCellControl();
    if (p != NULL) {
      if (p->IsActive()) bResult = p->OnCancelEditing();
      // OnCancelEditing may refuse. The control is then not initialised again and the edit stays
      // open.
      if (bResult) {
        p->Init(r, c);
        p->Refresh();
        p->OnCanceledEditing();
      }
    }
  }
  return bResult && bOthers;
}

void CGXGridCore::RefreshCurrentCell(BOOL bStoreFirst) {
  DWORD r, c;
  if (!GetCurrentCell(r, c)) return;
  CGXControl* p = GetCurrentCellControl();
  if (p == NULL) return;
  // A modified value that fails validation is not stored, and Reset follows either way. No warning
  // is shown here, though its text may stay in m_sWarningText.
  if (bStoreFirst && p->GetModify() && CanChangeCurrentCell(FALSE, r, c, r, c)) p->Store();
  p->Reset();
}

void CGXGridCore::ResetCurrentCell(BOOL) {
  DWORD r, c;
  if (GetCurrentCell(r, c))
    if (CGXControl* p = GetCurrentCellControl()) p->Hide();
}

// ---------------------------------------------------------------------------------------
// Moving by direction

BOOL CGXGridCore::FindNextEnabledCell(int direction, DWORD& nRow, DWORD& nCol) {
  // Tests the given cell first and then walks on in the direction, so callers pass the first
  // candidate and not the cell they come from. nRow and nCol change only on success.
  const DWORD nRows = GetRowCount(), nCols = GetColCount();
  DWORD r = nRow, c = nCol;
  for (;;) {
    if (r > nRows || c > nCols) return FALSE;
    // Only the direction of travel is tested: a hidden row is skipped going up or down, but a
    // hidden column is not noticed there.
    const BOOL bVisible = (direction == GX_UP || direction == GX_DOWN) ? GetRowHeight(r) > 0 : GetColWidth(c) > 0;
    if (bVisible) {
      CGXRange range;
      DWORD tr = r, tc = c;
      BOOL bOk = TRUE;
      if (GetCoveredCellsRowCol(r, c, range) != NULL) {
        // Of a covered range only the top left cell can be a target; the walk passes over its
        // other cells.
        bOk = range.top == r && range.left == c;
        tr = range.top;
        tc = range.left;
      }
      if (bOk) {
        const CGXStyle& style = LookupStyleRowCol(tr, tc);
        if (!style.GetIncludeEnabled() || style.GetEnabled()) {
          nRow = r;
          nCol = c;
          return TRUE;
        }
      }
    }
    switch (direction) {
      // Going up or left, stepping ends before index 0: from row 3 the rows 3, 2 and 1 are tested.
      // Row 0 is tested only when the walk starts there.
      case GX_UP: if (r == 0) return FALSE; --r; if (r == 0) return FALSE; break;
      case GX_LEFT: if (c == 0) return FALSE; --c; if (c == 0) return FALSE; break;
      case GX_DOWN: ++r; break;
      case GX_RIGHT: ++c; break;
      default: return FALSE;
    }
  }
}

BOOL CGXGridCore::OnAutoScroll(int direction, DWORD nCells) {
  if (nCells == 0) return FALSE;
  switch (direction) {
    // The comparison keeps the unsigned subtraction from wrapping: from top row 20, 8 cells lead
    // to row 12, from top row 5 to row 1. The result is FALSE when the grid already stands at its
    // first scrollable row.
    case GX_UP: return GetTopRow() > GetFrozenRows() + 1 && SetTopRow(GetTopRow() > nCells ? GetTopRow() - nCells : 1, GX_UPDATENOW);
    case GX_DOWN: return GetTopRow() < GetRowCount() && SetTopRow(GetTopRow() + nCells, GX_UPDATENOW);
    case GX_LEFT: return GetLeftCol() > GetFrozenCols() + 1 && SetLeftCol(GetLeftCol() > nCells ? GetLeftCol() - nCells : 1, GX_UPDATENOW);
    case GX_RIGHT: return GetLeftCol() < GetColCount() && SetLeftCol(GetLeftCol() + nCells, GX_UPDATENOW);
  }
  return FALSE;
}

// One step of the walk along rows (bRows) or columns: up/left when bBack. The candidate
// after a frozen row is the first visible scrollable one; upward from the first visible
// scrollable row it is the row above (the grid scrolls) or, with scrolling at the frozen
// boundary off, the last frozen row.
static BOOL StepOnce(CGXGridCore* g, BOOL bRows, BOOL bBack, DWORD& n, DWORD& other, DWORD nExtra, DWORD& nScroll) {
  // H and F are the last header and the last frozen index, T the first visible scrollable one, all
  // for the axis being walked. n changes only when the step succeeds.
  const DWORD H = bRows ? g->GetHeaderRows() : g->GetHeaderCols();
  const DWORD F = bRows ? g->GetFrozenRows() : g->GetFrozenCols();
  const DWORD T = bRows ? g->GetTopRow() : g->GetLeftCol();
  const DWORD nCount = bRows ? g->GetRowCount() : g->GetColCount();
  const BOOL bScrollAtBoundary = g->GetParam() == NULL || g->GetParam()->m_bScrollLikeExcel;
  DWORD cand;
  if (bBack) {
    if (n <= H) return FALSE;
    cand = n - 1;
    if (n == T && F > H && !bScrollAtBoundary) cand = F;
  } else {
    if (n >= nCount) return FALSE;
    if (bRows) g->OnTestRowColAvailable(nCount, 0); else g->OnTestRowColAvailable(0, nCount);
    // nExtra jumps over the rest of a covered range: from row 4 of a range covering rows 4 to 6 it
    // is 2, so the candidate is row 7.
    cand = n + 1 + nExtra;
    // Leaving the frozen part skips what is scrolled away: with F 2 and T 10, row 2 leads to row
    // 10, not row 3.
    if (n <= F && cand > F && cand < T) cand = T;
    if (cand > nCount) return FALSE;
  }
  const int dir = bRows ? (bBack ? GX_UP : GX_DOWN) : (bBack ? GX_LEFT : GX_RIGHT);
  DWORD r = bRows ? cand : other, c = bRows ? other : cand;
  if (!g->FindNextEnabledCell(dir, r, c)) return FALSE;
  const DWORD nNew = bRows ? r : c;
  // Notes how far the walk went above the visible part. MoveCurrentCell uses this only when the
  // walk ends on a frozen row or column.
  if (bBack && nNew > F && nNew < T) nScroll += T - nNew;
  n = nNew;
  return TRUE;
}

BOOL CGXGridCore::MoveCurrentCell(int direction, UINT nCell, BOOL bCanSelectRange) {
  // A count of 0 moves one cell, like a count of 1.
  if (nCell < 2) nCell = 1;
  m_bMovingCurrentCell = TRUE;
  DWORD nRow, nCol;
  const BOOL bHadCurrent = GetCurrentCell(nRow, nCol);
  if (!bHadCurrent) {
    // Without a current cell the move starts from the last one stored, limited to the present
    // counts.
    nRow = m_pParam != NULL ? m_pParam->m_nCurrentRow : m_nCurrentRow;
    nCol = m_pParam != NULL ? m_pParam->m_nCurrentCol : m_nCurrentCol;
    if (nRow > GetRowCount()) nRow = GetRowCount();
    if (nCol > GetColCount()) nCol = GetColCount();
  }
  DWORD nExtraRows = 0, nExtraCols = 0;
  CGXRange covered;
  if (GetCoveredCellsRowCol(nRow, nCol, covered) != NULL) {
    // The cells of a covered range beyond its first, so that moving down or right steps out of the
    // range instead of into it.
    nExtraRows = covered.bottom - nRow;
    nExtraCols = covered.right - nCol;
  }
  const DWORD nStartRow = nRow, nStartCol = nCol;
  DWORD nScrollRows = 0, nScrollCols = 0;
  BOOL bMoved = FALSE;
  const DWORD H = GetHeaderRows(), HC = GetHeaderCols();
  auto steps = [&](BOOL bRows, BOOL bBack) {
    for (UINT i = 0; i < nCell; ++i) {
      DWORD& n = bRows ? nRow : nCol;
      DWORD& other = bRows ? nCol : nRow;
      // The extra applies only to the first forward step, since later steps start from other
      // cells. When a step fails the cells already gone are kept: 5 steps down with 3 rows left
      // move 3.
      DWORD nExtra = (i == 0 && !bBack) ? (bRows ? nExtraRows : nExtraCols) : 0;
      if (!StepOnce(this, bRows, bBack, n, other, nExtra, bRows ? nScrollRows : nScrollCols)) break;
      bMoved = TRUE;
    }
  };
  switch (direction) {
    case GX_UP: steps(TRUE, TRUE); break;
    case GX_LEFT: steps(FALSE, TRUE); break;
    case GX_DOWN: steps(TRUE, FALSE); break;
    case GX_RIGHT: steps(FALSE, FALSE); break;
    case GX_PGDOWN: {
      const DWORD T = GetTopRow(), nRows = GetRowCount();
      if (T < nRows) {
        CRect rc = GetGridRect();
        // Finds the row at the bottom edge of the window. The page is its distance from the top
        // row, so with rows 10 to 30 showing a page is 20 and the old last row becomes the top
        // one.
        DWORD nBottom = CalcClientRowFromPt(CPoint(rc.left + 1, rc.bottom - 1));
        DWORD nLast = GetRow(nBottom);
        DWORD nPage = nLast > T ? nLast - T : 1;
        OnAutoScroll(GX_DOWN, nPage);
        // A row in the frozen part stays where it is while the rest scrolls; any other row moves
        // on by a page, at most to the last row.
        DWORD r = nRow > GetFrozenRows() ? (nRow + nPage > nRows ? nRows : nRow + nPage) : nRow;
        DWORD c = nCol;
        // If nothing below can be entered, the search turns round at the page's target and looks
        // upwards.
        if (FindNextEnabledCell(GX_DOWN, r, c) || FindNextEnabledCell(GX_UP, r = (nRow + nPage > nRows ? nRows : nRow + nPage), c)) {
          bMoved = r != nRow;
          nRow = r;
        }
      }
      break;
    }
    case GX_PGUP: {
      const DWORD T = GetTopRow(), F = GetFrozenRows();
      if (F + 1 < T) {
        int nAvail = GetGridRect().Height() - CalcSumOfRowHeights(0, F);
        DWORD nPage = 0;
        // Counts the rows above T that fit on a page together with T, whose height is taken off
        // but not counted. With 100 pixels free and rows of 20, T 20 gives 4: the new top row is
        // 16 and row 20 stays visible at the bottom.
        for (DWORD r = T; r > F + 1 && nAvail > 0; --r) {
          nAvail -= GetRowHeight(r);
          if (nAvail >= 0 && r < T) ++nPage;
        }
        if (nPage < 1) nPage = 1;
        OnAutoScroll(GX_UP, nPage);
        DWORD r = nRow > F ? (nRow > nPage ? nRow - nPage : 1) : nRow, c = nCol;
        DWORD r2 = r;
        if (FindNextEnabledCell(GX_UP, r, c)) {
          bMoved = r != nRow;
          nRow = r;
        } else {
          OnTestRowColAvailable(GetRowCount(), 0);
          // If nothing above can be entered, the search goes back down from the same target row.
          if (FindNextEnabledCell(GX_DOWN, r2, c)) {
            bMoved = r2 != nRow;
            nRow = r2;
          }
        }
        break;
      }
      direction = GX_TOP;
      [[fallthrough]];
    }
      // fall through: page up at the first scrollable row goes to the first data row
    case GX_TOP: {
      DWORD r = H + 1 <= GetRowCount() ? H + 1 : GetRowCount(), c = nCol;
      // The comma keeps both assignments under the if. bMoved must be worked out first, as it
      // compares with the old row.
      if (FindNextEnabledCell(GX_DOWN, r, c)) bMoved = r != nRow, nRow = r;
      break;
    }
    case GX_BOTTOM: {
      // Called before GetRowCount, so that the count read next includes rows this call may make
      // available.
      OnTestRowColAvailable((DWORD)-2, 0);
      DWORD r = GetRowCount(), c = nCol;
      if (FindNextEnabledCell(GX_UP, r, c)) bMoved = r != nRow, nRow = r;
      break;
    }
    case GX_MOSTLEFT: {
      if (nCol > HC && nCol > 1) OnAutoScroll(GX_LEFT, nCol - 1);
      DWORD r = nRow, c = HC + 1 <= GetColCount() ? HC + 1 : GetColCount();
      if (FindNextEnabledCell(GX_RIGHT, r, c)) bMoved = c != nCol, nCol = c;
      break;
    }
    case GX_MOSTRIGHT: {
      OnTestRowColAvailable(0, (DWORD)-2);
      DWORD r = nRow, c = GetColCount();
      if (FindNextEnabledCell(GX_LEFT, r, c)) bMoved = c != nCol, nCol = c;
      break;
    }
    case GX_TOPLEFT: {
      DWORD r = H + 1 <= GetRowCount() ? H + 1 : GetRowCount(), c = nCol;
      // Row and column are searched one after the other, and moving in either one counts as a
      // move, hence the |=.
      if (FindNextEnabledCell(GX_DOWN, r, c)) bMoved |= r != nRow, nRow = r;
      r = nRow, c = HC + 1 <= GetColCount() ? HC + 1 : GetColCount();
      if (FindNextEnabledCell(GX_RIGHT, r, c)) bMoved |= c != nCol, nCol = c;
      break;
    }
    case GX_BOTTOMRIGHT: {
      OnTestRowColAvailable((DWORD)-2, (DWORD)-2);
      DWORD r = GetRowCount(), c = nCol;
      if (FindNextEnabledCell(GX_UP, r, c)) bMoved |= r != nRow, nRow = r;
      // The column search uses the row just found, so the cell it ends on has been tested as a
      // whole.
      r = nRow, c = GetColCount();
      if (FindNextEnabledCell(GX_LEFT, r, c)) bMoved |= c != nCol, nCol = c;
      break;
    }
    default: break;
  }
  BOOL bResult = FALSE;
  // A walk that ends in a header row or column, or back at its start, does not count as a move.
  const BOOL bReached = bMoved && (nRow != nStartRow || nCol != nStartCol) && nRow > H && nCol > HC;
  if (bReached || !bHadCurrent) {
    // Without a current cell a failed walk still makes the starting cell current, but the method
    // returns FALSE because nothing was moved.
    if (!bReached) nRow = nStartRow, nCol = nStartCol;
    UINT flags = GX_NOSELECTION | GX_SCROLLINVIEW | GX_UPDATENOW;
    if (m_pParam != NULL && m_pParam->m_bExcelLikeCurrentCell && bCanSelectRange) {
      flags = GX_SCROLLINVIEW | GX_UPDATENOW;
      // With the selection following the current cell, a target outside the selected ranges
      // changes the selection before the move.
      if (!IsCellInRangeList(nRow, nCol)) SyncSelectionWithCurrentCell(NULL, 0, 0, 0, 0);
    }
    bResult = SetCurrentCell(nRow, nCol, flags) && bReached;
    if (bResult) {
      // Done only after a successful change: entering the frozen part from below also scrolls back
      // the rows the walk passed above the visible part.
      if (IsFrozenRow(nRow) && nScrollRows > 0) OnAutoScroll(GX_UP, nScrollRows);
      if (IsFrozenCol(nCol) && nScrollCols > 0) OnAutoScroll(GX_LEFT, nScrollCols);
    }
  }
  m_bMovingCurrentCell = FALSE;
  return bResult;
}

// ---------------------------------------------------------------------------------------
// Scrolling a cell into view

BOOL CGXGridCore::ScrollCellInView(DWORD nRow, DWORD nCol, UINT flags, BOOL) {
  if (m_bLockScrollIntoView) {
    // The lock works once: it suppresses this call and is then gone.
    m_bLockScrollIntoView = FALSE;
    return FALSE;
  }
  if (m_pGridWnd == NULL || m_pGridWnd->GetSafeHwnd() == NULL) return FALSE;
  const CRect rc = GetGridRect();
  BOOL bScrolled = FALSE;
  const DWORD F = GetFrozenRows(), FC = GetFrozenCols();
  // Header and frozen rows do not scroll, so there is nothing to do for them.
  if (nRow > F && nRow <= GetRowCount()) {
    if (nRow < GetTopRow()) {
      bScrolled |= SetTopRow(nRow, flags);
    } else {
      // The lowest top row that still shows the row whole: walk back from the row while
      // the rows fit under the frozen rows (as many steps as rows fit on a screen).
      int nAvail = rc.Height() - CalcSumOfRowHeights(0, F, rc.Height());
      DWORD nTop = nRow;
      nAvail -= GetRowHeight(nRow);
      while (nTop > F + 1 && nAvail - GetRowHeight(nTop - 1) >= 0) nAvail -= GetRowHeight(--nTop);
      // With 100 pixels free, rows of 20 and nRow 30, nTop is 26. A top row of 20 moves to 26,
      // while one of 28 already shows row 30 and stays. A row taller than the free space gets
      // itself as nTop.
      if (nTop > GetTopRow()) bScrolled |= SetTopRow(nTop, flags);
    }
  }
  // The same for columns, independently of the rows, so one call may scroll both ways.
  if (nCol > FC && nCol <= GetColCount()) {
    if (nCol < GetLeftCol()) {
      bScrolled |= SetLeftCol(nCol, flags);
    } else {
      int nAvail = rc.Width() - CalcSumOfColWidths(0, FC, rc.Width());
      DWORD nLeft = nCol;
      nAvail -= GetColWidth(nCol);
      while (nLeft > FC + 1 && nAvail - GetColWidth(nLeft - 1) >= 0) nAvail -= GetColWidth(--nLeft);
      if (nLeft > GetLeftCol()) bScrolled |= SetLeftCol(nLeft, flags);
    }
  }
  // TRUE when either direction scrolled.
  return bScrolled;
}
