// SECListInput.cpp - mouse, keyboard, type-ahead, timers and focus of the list control.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

#include <afxext.h>

namespace {
// Key messages carry no MK_ flags, so they are built here in the form ProcessSelect gets from the
// mouse handlers. GetKeyState is negative while a key is down.
UINT KeyMask() {
  UINT n = 0;
  if (::GetKeyState(VK_SHIFT) < 0) n |= MK_SHIFT;
  if (::GetKeyState(VK_CONTROL) < 0) n |= MK_CONTROL;
  return n;
}
// Handed to ProcessSelect by the key handlers in place of the hit flags a mouse click would bring.
const UINT kKeyHitFlags = 0x46;
}  // namespace

BOOL SECListBaseC::CanResizeColumn(int nCol) const {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  // ApplyDividerResult takes the width from the right neighbour when columns are fitted, and the
  // last column has none: of three columns only 0 and 1 can be resized.
  return !(HasListStyleEx(SEC_LVS_EX_FITCOLUMNS) && nCol == GetColumnCount() - 1);
}

void SECListBaseC::CaptureMouse(BOOL bCapture) {
  if (bCapture) SetCapture();
  else if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// ---- mouse -----------------------------------------------------------------------------
void SECListBaseC::OnLButtonDown(UINT nFlags, CPoint point) {
  // Has to come first. Taking the focus from an open editor ends its edit with saving, and
  // EndLabelEdit still needs the old m_nClickColumn, which is overwritten below.
  SetFocus();
  UINT nHit = 0;
  int nCol = -1;
  const int nItem = HitTest(point.x, point.y, &nHit, &nCol);
  m_nClickColumn = nCol;
  m_bPressed = FALSE;
  if ((nHit & SEC_LVHT_DIVIDER) && CanResizeColumn(nCol)) {
    // Runs its own message loop until the button is released, so the drag is finished when it
    // returns.
    const int dx = TrackColumnDivider(point.x, point.y, nCol);
    if (dx != 0) ApplyDividerResult(nCol, dx);
  } else {
    BOOL bSelect = FALSE;
    QueryDragOrEdit(point, nItem, nHit, bSelect);
    if ((nHit & SEC_LVHT_HEADER) && !HasListStyle(SEC_LVS_NOSORTHEADER) && nCol >= 0) {
      m_nPressedHeader = nCol;
      CClientDC dc(this);
      DrawHeaderItem(&dc, nCol, TRUE);
      // With the capture the list also sees moves and the release outside its window;
      // ReleasePressedHeader gives it back.
      SetCapture();
    }
    if (bSelect && nItem >= 0) {
      ProcessSelect(nItem, nHit, nFlags, TRUE);
      OnSelectProcessed(nItem, TRUE);
    }
  }
  // Both drag thresholds, for items and for headers, are measured from this point.
  m_ptMouseDown = point;
  if (m_pTip->IsShown()) m_pTip->Refresh();
  m_bItemDrag = m_bHeaderDrag = FALSE;
  m_nKeyColumn = -1;
  Default();
}

void SECListBaseC::OnLButtonUp(UINT nFlags, CPoint point) {
  m_bPressed = FALSE;
  // The release that ends a drag is not a click: it changes no selection, starts no label edit and
  // sends no NM_CLICK.
  if (m_bItemDrag) {
    m_bItemDrag = FALSE;
    return;
  }
  if (m_bHeaderDrag) {
    EndHeaderDrag();
    return;
  }
  if (m_nPressedHeader >= 0 && !HasListStyle(SEC_LVS_NOSORTHEADER)) {
    // Copied before ReleasePressedHeader clears it. The owner is told last, when the header is
    // drawn unpressed again and the capture is free.
    const int nCol = m_nPressedHeader;
    ReleasePressedHeader();
    NotifyColumnClick(nCol);
  }
  UINT nHit = 0;
  int nCol = -1;
  const int nItem = HitTest(point.x, point.y, &nHit, &nCol);
  const BOOL bShift = (nFlags & MK_SHIFT) != 0, bCtrl = (nFlags & MK_CONTROL) != 0;
  if (nItem >= 0) {
    // A plain click on one of several selected items reduces the selection to that item at the
    // release. The release after an item drag has already returned above, so dragging several
    // items leaves them selected.
    if (IsItemSelected(nItem) && GetSelectedCount() > 1 && !bShift && !bCtrl) {
      DeselectAllExcept(-1);
      ProcessSelect(nItem, nHit, nFlags, TRUE);
    } else if (bCtrl && IsMultiSelect()) {
      ProcessSelect(nItem, nHit, nFlags, TRUE);
    }
  }
  const BOOL bFullRow = HasListStyleEx(SEC_LVS_EX_FULLROWSELECT);
  const BOOL bOnLabel = (nHit & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)) != 0;
  BOOL bInGap = FALSE;
  // The space between icon and label counts as a place to start editing. The icon rectangle is
  // relative to the row: a row starting at 10 with an icon ending at 18 counts from x 28 on.
  if (nItem >= 0 && (nHit & SEC_LVHT_LEFTOFLABEL)) {
    CRect rcCell;
    if (GetItemRect(nItem, rcCell, 0) && point.x >= rcCell.left + GetItemRecord(nItem)->m_rcIcon.right) bInGap = TRUE;
  }
  // Editing takes two separate clicks. The first release only notes the item further down; the
  // next release on the same item finds it here and starts the timer. This test must stay ahead of
  // that assignment, or a single click would open the editor.
  if (nItem >= 0 && (bOnLabel || (bFullRow && (nHit & SEC_LVHT_ONROW)) || bInGap) && m_nPendingEditItem == nItem) {
    StopEditTimer();
    m_nEditTimer = SetTimer(SEC_LIST_TIMER_EDIT, 500);
  }
  // In full-row mode a click anywhere in a sub-item's cell can prepare an edit, provided the
  // button also went down in a column other than the main one.
  const BOOL bSubCellRow = bFullRow && (nHit & SEC_LVHT_ONROW) && nCol > 0 && m_nClickColumn > 0;
  if (HasListStyle(SEC_LVS_EDITLABELS) && nItem >= 0 && IsItemSelected(nItem) && ((nHit & LVHT_ONITEMLABEL) || bSubCellRow))
    m_nPendingEditItem = nItem;
  else
    m_nPendingEditItem = -1;
  Default();
  NotifyParent(NM_CLICK);
}

void SECListBaseC::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Clears what the preceding click prepared, so a double-click does not open the editor half a
  // second later.
  m_nPendingEditItem = -1;
  StopEditTimer();
  Default();
  NotifyParent(NM_DBLCLK);
}

void SECListBaseC::OnRButtonDown(UINT nFlags, CPoint point) {
  if (m_pTip->IsShown()) {
    CWnd* pFrame = GetParentFrame();
    SendMessage(WM_MOUSEACTIVATE, (WPARAM)(pFrame != NULL ? pFrame->GetSafeHwnd() : NULL),
                MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
  }
  SetFocus();
  UINT nHit = 0;
  int nCol = -1;
  const int nItem = HitTest(point.x, point.y, &nHit, &nCol);
  m_bPressed = FALSE;
  if (!(nHit & SEC_LVHT_DIVIDER)) {
    BOOL bSelect = FALSE;
    QueryDragOrEdit(point, nItem, nHit, bSelect);
    if (bSelect && nItem >= 0) {
      ProcessSelect(nItem, nHit, nFlags, TRUE);
      OnSelectProcessed(nItem, TRUE);
    }
  }
  m_ptMouseDown = point;
  if (m_pTip->IsShown()) m_pTip->Refresh();
  m_bItemDrag = FALSE;
  Default();
}

void SECListBaseC::OnRButtonUp(UINT nFlags, CPoint point) {
  m_bPressed = FALSE;
  // A right-button drag ends without NM_RCLICK, so an owner that opens its menu on that
  // notification does not do so after a drag.
  if (m_bItemDrag) {
    m_bItemDrag = FALSE;
    return;
  }
  if (m_pTip->IsShown()) m_pTip->Refresh();
  Default();
  NotifyParent(NM_RCLICK);
}

void SECListBaseC::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bItemDrag && !m_bHeaderDrag) return;
  UINT nHit = 0;
  int nCol = -1;
  const int nItem = HitTest(point.x, point.y, &nHit, &nCol);
  // OnSetCursor receives no mouse position, so the result of the hit test is kept for it here.
  m_bOverDivider = (nHit & SEC_LVHT_DIVIDER) && CanResizeColumn(nCol);
  // The main column has index 0 and is left out, so pushing it never turns into a drag.
  if (m_bHeaderDrag || (m_bPressed && m_nPressedHeader > 0 && (nFlags & MK_LBUTTON))) {
    UpdateHeaderDrag(point);
    return;
  }
  if (m_nPressedHeader >= 0 && !HasListStyle(SEC_LVS_NOSORTHEADER)) UpdateHeaderPush(point, nFlags, nHit, nCol);
  const BOOL bButton = (nFlags & (MK_LBUTTON | MK_RBUTTON)) != 0;
  // Moving 3 pixels both ways is still a click; 4 pixels in one direction start the drag. The
  // owner gets the focus item and the point of the press, not the present position.
  if (m_nFocusItem >= 0 && m_bPressed && !(nHit & (SEC_LVHT_HEADER | SEC_LVHT_DIVIDER)) && bButton &&
      (abs(point.x - m_ptMouseDown.x) >= 4 || abs(point.y - m_ptMouseDown.y) >= 4)) {
    m_bItemDrag = TRUE;
    m_bPressed = FALSE;
    m_pTip->Hide();
    if (nFlags & MK_LBUTTON) OnBeginDrag(m_nFocusItem, m_ptMouseDown.x, m_ptMouseDown.y);
    else OnBeginRDrag(m_nFocusItem, m_ptMouseDown.x, m_ptMouseDown.y);
    return;
  }
  UpdateItemTip(point, nHit, nItem, nCol);
  Default();
}

BOOL SECListBaseC::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && pWnd == this && m_bOverDivider && m_hDividerCursor != NULL) {
    ::SetCursor(m_hDividerCursor);
    return TRUE;
  }
  return (BOOL)Default();
}

void SECListBaseC::OnCancelMode() {
  m_pTip->Hide();
  Default();
}

void SECListBaseC::OnEnable(BOOL bEnable) {
  if (!bEnable) m_pTip->Hide();
  Invalidate(FALSE);
  Default();
}

void SECListBaseC::OnSetFocus(CWnd* pOldWnd) {
  // With single selection, redrawing the focus row is enough; with multiple selection, selected
  // rows may be anywhere in view.
  if (!IsMultiSelect() && m_nFocusItem >= 0) RedrawItem(m_nFocusItem, TRUE);
  else Invalidate(FALSE);
  Default();
  NotifyParent(NM_SETFOCUS);
}

void SECListBaseC::OnKillFocus(CWnd* pNewWnd) {
  if (!IsMultiSelect() && m_nFocusItem >= 0) RedrawItem(m_nFocusItem, TRUE);
  else Invalidate(FALSE);
  Default();
  NotifyParent(NM_KILLFOCUS);
  // EditLabel itself moves the focus from the list to the editor, and that change must not end the
  // edit it has just begun. Any other receiver, or none, ends it with saving.
  if (pNewWnd == NULL || pNewWnd->GetSafeHwnd() != m_pEdit->GetSafeHwnd()) EndLabelEdit(TRUE);
}

// ---- timers ----------------------------------------------------------------------------
void SECListBaseC::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case SEC_LIST_TIMER_EDIT: OnEditTimer(); break;
    case SEC_LIST_TIMER_AUTOSCROLL: OnAutoScrollTimer(); break;
    case SEC_LIST_TIMER_TYPEAHEAD: OnTypeAheadTimer(); break;
    default: Default(); break;
  }
}

void SECListBaseC::OnEditTimer() {
  // System timers repeat, so this one is stopped before the editor opens. The edit starts only if
  // the noted item still has the focus; moving on with the keys in the meantime cancels it.
  StopEditTimer();
  if (m_nPendingEditItem >= 0 && m_nPendingEditItem == m_nFocusItem) EditLabel(m_nPendingEditItem, m_nClickColumn);
}

void SECListBaseC::StopEditTimer() {
  if (m_hWnd != NULL) KillTimer(SEC_LIST_TIMER_EDIT);
  m_nEditTimer = 0;
}

void SECListBaseC::OnAutoScrollTimer() {
  if (!m_bItemDrag || GetItemCount() <= 2) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  UINT nHit = 0;
  int nItem = HitTest(pt.x, pt.y, &nHit, NULL);
  CRect rc;
  GetInsideRect(rc);
  // Points outside the rows are turned into indexes that trigger scrolling: with top item 5, a
  // pointer above the rows gives 4 and scrolls up, and one below them gives the item count and
  // scrolls down.
  if (nItem < 0 && pt.y < rc.top) nItem = m_nTopIndex - 1;  // above the rows
  if (nItem < 0 && pt.y >= rc.bottom) nItem = GetItemCount();
  const int nLast = GetLastFullyVisibleIndex();
  // Each tick scrolls by one item. The drop highlight is removed before the rows move.
  if (m_nTopIndex > 0 && nItem >= -1 && nItem <= m_nTopIndex && (nHit != LVHT_NOWHERE || pt.y < rc.top)) {
    SetDropHilite(-1);
    SetTopIndex(m_nTopIndex - 1);
  } else if (nItem >= nLast && nLast != GetItemCount() - 1) {
    SetDropHilite(-1);
    SetTopIndex(m_nTopIndex + 1);
  }
}

// ---- keyboard --------------------------------------------------------------------------
void SECListBaseC::SelectByKey(int nItem) {
  // When ProcessSelect answers FALSE, the follow-up and the scrolling are both left out.
  if (ProcessSelect(nItem, kKeyHitFlags, KeyMask(), FALSE)) {
    OnSelectProcessed(nItem, FALSE);
    EnsureVisible(nItem);
  }
}

void SECListBaseC::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  NotifyKeyDown(nChar);
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0, bCtrl = ::GetKeyState(VK_CONTROL) < 0;
  // Read after the notification, so a focus change made by the owner's handler is taken into
  // account.
  const int nItem = m_nFocusItem, nSub = GetColumnSubItem(m_nKeyColumn);
  switch (nChar) {
    case VK_BACK: OnBackKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_TAB:
      // A nonzero first parameter asks the dialog for the previous control, so Shift+Tab goes
      // backwards. The message is posted, so the focus moves only after this key has been dealt
      // with.
      if (GetParent() != NULL) GetParent()->PostMessage(WM_NEXTDLGCTL, bShift, 0);
      break;
    case VK_RETURN: OnReturnKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_ESCAPE:
      if (GetParent() != NULL) GetParent()->PostMessage(WM_COMMAND, IDCANCEL, 0);
      break;
    case VK_SPACE: OnSpaceKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_PRIOR: OnPageUpKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_NEXT: OnPageDownKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_END: OnEndKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_HOME: OnHomeKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_LEFT: case VK_SUBTRACT: case VK_OEM_MINUS: OnLeftKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_UP: OnUpKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_RIGHT: case VK_ADD: case VK_OEM_PLUS: OnRightKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_DOWN: OnDownKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_MULTIPLY: OnMultiplyKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    case VK_F2: OnEditKey(nItem, nSub, bShift, bCtrl, nRepCnt, nFlags); break;
    default: break;
  }
  Default();
}

void SECListBaseC::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  NotifyKeyDown(nChar);
  Default();
}

void SECListBaseC::OnSpaceKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  if (nItem >= 0) SelectByKey(nItem);
}

void SECListBaseC::OnUpKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  if (nItem > 0) SelectByKey(nItem - 1);
}

void SECListBaseC::OnDownKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  // Without a focus item nItem is -1, so Down selects item 0 if there is one, while Up does
  // nothing.
  if (nItem + 1 < GetItemCount()) SelectByKey(nItem + 1);
}

void SECListBaseC::OnEditKey(int nItem, int, BOOL, BOOL, UINT, UINT) {
  if (HasListStyle(SEC_LVS_EDITLABELS) && nItem >= 0) EditLabel(nItem, m_nClickColumn);
}

void SECListBaseC::OnReturnKey(int, int, BOOL, BOOL, UINT, UINT) { NotifyParent(NM_RETURN); }

void SECListBaseC::OnHomeKey(int, int, BOOL, BOOL, UINT, UINT) {
  if (GetItemCount() == 0) return;
  SendMessage(WM_VSCROLL, SB_TOP, 0);
  // SelectByKey is not needed here, because SB_TOP has already brought the item into view.
  if (ProcessSelect(0, kKeyHitFlags, KeyMask(), FALSE)) OnSelectProcessed(0, FALSE);
  Invalidate(FALSE);
}

void SECListBaseC::OnEndKey(int, int, BOOL, BOOL, UINT, UINT) {
  const int nLast = GetItemCount() - 1;
  if (nLast < 0) return;
  if (IsVScrollShown()) SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  if (ProcessSelect(nLast, kKeyHitFlags, KeyMask(), FALSE)) OnSelectProcessed(nLast, FALSE);
  Invalidate(FALSE);
}

void SECListBaseC::OnPageUpKey(int nItem, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {
  // Without a vertical scroll bar there is no page to turn, so the key acts as Home.
  if (!IsVScrollShown()) {
    OnHomeKey(nItem, nSub, bShift, bCtrl, nRep, nFlags);
    return;
  }
  // The first press goes to the top visible row and only the next one turns the page: with top
  // item 20 and focus on 25, item 20 is selected without scrolling; pressed again, the list
  // scrolls and its new top item is selected.
  if (nItem == m_nTopIndex) SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
  if (ProcessSelect(m_nTopIndex, kKeyHitFlags, KeyMask(), FALSE)) OnSelectProcessed(m_nTopIndex, FALSE);
  Invalidate(FALSE);
}

void SECListBaseC::OnPageDownKey(int nItem, int nSub, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) {
  if (!IsVScrollShown()) {
    OnEndKey(nItem, nSub, bShift, bCtrl, nRep, nFlags);
    return;
  }
  if (nItem == GetLastFullyVisibleIndex()) SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  // Asked again because the scrolling above may have changed it; a negative answer selects
  // nothing.
  const int nLast = GetLastFullyVisibleIndex();
  if (nLast >= 0 && ProcessSelect(nLast, kKeyHitFlags, KeyMask(), FALSE)) OnSelectProcessed(nLast, FALSE);
  Invalidate(FALSE);
}

// ---- type-ahead ------------------------------------------------------------------------
int SECListBaseC::FindItemByPrefix(int nStart, const CString& strPrefix) {
  const int nCount = GetItemCount();
  if (nCount == 0 || strPrefix.IsEmpty()) return -1;
  // The search includes the start item and wraps round once: with five items and start 3 it looks
  // at 3, 4, 0, 1, 2 and then answers -1. A start outside the list, such as -1 for no focus,
  // becomes 0.
  if (nStart < 0 || nStart >= nCount) nStart = 0;
  CString strLower = strPrefix;
  strLower.MakeLower();
  int i = nStart;
  do {
    CString s = GetItemTextString(i, 0);
    s.MakeLower();
    if (strncmp(s, strLower, (size_t)strLower.GetLength()) == 0) return i;
    i = GetNextItem(i, LVNI_BELOW);
    if (i < 0) i = 0;
  } while (i != nStart);
  return -1;
}

void SECListBaseC::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Space belongs to OnSpaceKey, so it can never be part of a typed prefix.
  if (GetItemCount() == 0 || nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_SPACE || nChar < 0x20) {
    Default();
    return;
  }
  // Bit 1 means that a prefix is being typed, bit 2 that a key came since the last timer tick, and
  // bit 4 that the prefix was not found. After a failure further characters are swallowed without
  // another beep, yet each of them prolongs the wait.
  if (m_dwTypeAheadFlags & 4) {
    m_dwTypeAheadFlags |= 2;
    return;
  }
  BOOL bFirst = FALSE;
  if (!(m_dwTypeAheadFlags & 1)) {
    m_dwTypeAheadFlags |= 1;
    m_strTypeAhead.Empty();
    m_nTypeAheadTimer = SetTimer(SEC_LIST_TIMER_TYPEAHEAD, (UINT)m_nTypeAheadInterval);
    bFirst = TRUE;
  }
  m_strTypeAhead += (char)nChar;
  int nStart = m_nFocusItem;
  if (bFirst) {
    // A new prefix starts behind the focus item, so typing the same letter again after a pause
    // steps through the items beginning with it. Later characters start at the focus item itself,
    // which may still match the longer prefix.
    nStart = GetNextItem(m_nFocusItem, LVNI_BELOW);
    if (nStart < 0) nStart = 0;
  }
  const int nFound = FindItemByPrefix(nStart, m_strTypeAhead);
  if (nFound >= 0) {
    // No modifiers are passed, so holding Shift for a capital letter does not extend the
    // selection.
    if (ProcessSelect(nFound, kKeyHitFlags, 0, FALSE)) {
      OnSelectProcessed(nFound, FALSE);
      EnsureVisible(nFound);
    }
    m_dwTypeAheadFlags |= 2;
  } else {
    BeepRefused();
    m_dwTypeAheadFlags |= 4 | 2;
  }
}

void SECListBaseC::OnTypeAheadTimer() {
  // A tick with no key since the previous one ends the prefix; otherwise the tick only clears bit
  // 2. With an interval of 1000 ms and a last key at 1300, the tick at 2000 clears the bit and the
  // one at 3000 ends the prefix, so the pause lasts between one and two intervals.
  if (!(m_dwTypeAheadFlags & 2) || !(m_dwTypeAheadFlags & 1)) {
    KillTimer(SEC_LIST_TIMER_TYPEAHEAD);
    m_nTypeAheadTimer = 0;
    m_dwTypeAheadFlags = 0;
    m_strTypeAhead.Empty();
  }
  m_dwTypeAheadFlags &= ~(DWORD)2;
}
