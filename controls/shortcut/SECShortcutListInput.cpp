// SECShortcutListInput.cpp - the shortcut list's pointer handling: hot and pressed looks,
// clicks reported to the owner, the arrow buttons with their repeat timer, the wheel, the
// view menu and the start of a drag.
#include "SECShortcutListCtrl.h"

// Turns raw mouse, timer and focus messages into item looks, scrolling, drags and notifications to
// the owner. A press is remembered in m_ptPress, where (-1,-1) means none is pending; mouse moves
// compare against it to start a drag, and both a drag and a release clear it. m_nHotItem holds the
// index of the item last under the pointer, checked against the item count before use because the
// list can shrink meanwhile. Bit 0x01 in an arrow button's state means held, which the timer
// handler reads to go on scrolling.
BEGIN_MESSAGE_MAP(SECShortcutListCtrl, SECListCtrl)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEWHEEL()
  ON_WM_MBUTTONDOWN()
  ON_WM_SYSCOLORCHANGE()
  ON_COMMAND(SEC_ID_SCL_LARGEICON, OnLargeIcon)
  ON_COMMAND(SEC_ID_SCL_SMALLICON, OnSmallIcon)
END_MESSAGE_MAP()

namespace {
const UINT kOnIconOrLabel = LVHT_ONITEMICON | LVHT_ONITEMLABEL;
}

void SECShortcutListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  UINT nHit = 0;
  const int nItem = HitTest(point.x, point.y, &nHit);
  const BOOL bOnItem = nItem >= 0 && (nHit & kOnIconOrLabel) != 0;
  // Empty space, or an item hit beside its icon and label, clears the hot look of the list. The
  // arrow hits are other negative values and are handled further down.
  if (nItem == -1 || (nItem >= 0 && !bOnItem)) ClearAllHot();
  const BOOL bLeftDown = (nFlags & MK_LBUTTON) != 0;
  if (bLeftDown && m_pUpButton != NULL && m_pDownButton != NULL) {
    // Sliding off a held arrow releases it. Moves never set the bit again, so coming back does not
    // resume the scrolling; that takes a new press.
    if (nItem != SEC_SCL_HIT_UP) m_pUpButton->m_dwState &= ~0x01;
    if (nItem != SEC_SCL_HIT_DOWN) m_pDownButton->m_dwState &= ~0x01;
    InvalidateRect(&m_pUpButton->m_rect, FALSE);
    InvalidateRect(&m_pDownButton->m_rect, FALSE);
  }
  if (nItem < 0) {
    if (m_nHotItem >= 0 && m_nHotItem < GetItemCount()) SetHotState(m_nHotItem, 0);
    m_nHotItem = -1;
    return;
  }
  if (!bLeftDown || !bOnItem) {
    // An item hit beside its icon and label is still recorded in m_nHotItem, but with no hot look.
    SetHotState(nItem, bOnItem ? SEC_SCL_HOT : 0);
    if (m_nHotItem != nItem && m_nHotItem >= 0 && m_nHotItem < GetItemCount()) SetHotState(m_nHotItem, 0);
    m_nHotItem = nItem;
    // Once the pointer is outside the window no more moves arrive, so the timer is what notices
    // that it has left. OnTimer stops it at each tick, hence the start on every move that gets
    // here.
    StartScrollTimer();
    return;
  }
  // The left button is down on an icon or a label: a drag starts once the pointer leaves
  // the square of 5 pixels around the press.
  if (m_ptPress.x == -1 && m_ptPress.y == -1) return;
  if (point == m_ptPress) return;
  // With a press at (40,40), a move to (45,35) is still a click in progress, while (46,40) starts
  // the drag.
  if (abs(point.x - m_ptPress.x) <= 5 && abs(point.y - m_ptPress.y) <= 5) return;
  BeginDrag(nItem);
}

void SECShortcutListCtrl::BeginDrag(int nItem) {
  SECListItem* pRecord = GetItemRecord(nItem);
  if (pRecord == NULL) return;
  // Cleared before the drag's own message loop runs, so that later moves cannot begin a second
  // drag and a late release is not reported as a click.
  m_ptPress.SetPoint(-1, -1);
  COleDataSource source;
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.iItem = nItem;
  if (!PrepareDragData(&source, &lvi)) return;
  const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_MOVE);
  // DoDragDrop dispatches messages until the drop, so the window may be gone when it returns.
  // Anything but a completed move leaves the item in place.
  if (effect != DROPEFFECT_MOVE || m_hWnd == NULL) return;
  m_nHotItem = -1;
  // The record, not its index: a drop into this list has moved the indexes.
  if (IndexOfRecord(pRecord) >= 0) DeleteItemRecord(pRecord);
  RecalcAll();
  Invalidate(TRUE);
}

BOOL SECShortcutListCtrl::PrepareDragData(COleDataSource* pSource, LVITEMA* pItem) {
  pItem->mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  if (!GetItem(pItem, FALSE, TRUE)) return FALSE;
  SetHotState(pItem->iItem, 0);
  Invalidate(TRUE);
  HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SECShortcutDragData));
  if (hBlock == NULL) return FALSE;
  SECShortcutDragData* pData = static_cast<SECShortcutDragData*>(::GlobalLock(hBlock));
  if (pData == NULL) {
    ::GlobalFree(hBlock);
    return FALSE;
  }
  pData->idProcess = GetProcessId();
  // The structure is copied byte for byte, so a pointer in it has meaning only inside this
  // process; the process id travels beside it.
  memcpy(&pData->item, pItem, sizeof(LVITEMA));
  ::GlobalUnlock(hBlock);
  // From here the data source owns the block, so it must not be freed in this method.
  pSource->CacheGlobalData(GetClipFormat(), hBlock);
  return TRUE;
}

void SECShortcutListCtrl::OnLButtonDown(UINT, CPoint point) {
  m_ptPress = point;
  UINT nHit = 0;
  const int nItem = HitTest(point.x, point.y, &nHit);
  if (nItem == SEC_SCL_HIT_UP || nItem == SEC_SCL_HIT_DOWN) {
    ScrollButton* pButton = nItem == SEC_SCL_HIT_UP ? m_pUpButton : m_pDownButton;
    pButton->m_dwState |= 0x01;
    InvalidateRect(&pButton->m_rect, FALSE);
    if (nItem == SEC_SCL_HIT_UP) ScrollUp();
    else ScrollDown();
    return;
  }
  if (nItem < 0) return;
  if (GetHotState(nItem) & SEC_SCL_HOT) SetHotState(nItem, 0);
  SetHotState(nItem, (nHit & kOnIconOrLabel) ? SEC_SCL_PRESSED : 0);
}

// In a quick series of clicks, every second press arrives as a double-click. Handling it as a
// plain press keeps the arrows scrolling and gives the next release its m_ptPress.
void SECShortcutListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (nFlags & MK_LBUTTON) OnLButtonDown(nFlags, point);
}

void SECShortcutListCtrl::OnLButtonUp(UINT, CPoint point) {
  // A release with no pending press, such as one after a drag has begun, is not a click.
  if (m_ptPress.x == -1 && m_ptPress.y == -1) return;
  m_ptPress.SetPoint(-1, -1);
  UINT nHit = 0;
  const int nItem = HitTest(point.x, point.y, &nHit);
  if (nItem == SEC_SCL_HIT_UP || nItem == SEC_SCL_HIT_DOWN) {
    ScrollButton* pButton = nItem == SEC_SCL_HIT_UP ? m_pUpButton : m_pDownButton;
    pButton->m_dwState &= ~0x01;
    InvalidateRect(&pButton->m_rect, FALSE);
    return;
  }
  // A release anywhere ends an arrow's press.
  if (m_pUpButton != NULL) m_pUpButton->m_dwState &= ~0x01;
  if (m_pDownButton != NULL) m_pDownButton->m_dwState &= ~0x01;
  if (nItem < 0) return;
  const BOOL bOnItem = (nHit & kOnIconOrLabel) != 0;
  if (GetHotState(nItem) & SEC_SCL_PRESSED) SetHotState(nItem, 0);
  SetHotState(nItem, bOnItem ? SEC_SCL_HOT : 0);
  // The owner hears NM_CLICK for a release on any part of an item, and the item notification only
  // for its icon or label.
  NotifyParent((UINT)NM_CLICK);
  if (bOnItem) {
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.iItem = nItem;
    NotifyItem(SEC_SCL_NM_ITEMCLICK, &lvi);
  }
}

void SECShortcutListCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != SEC_SCL_TIMER) {
    SECListBaseC::OnTimer(nIDEvent);
    return;
  }
  StopScrollTimer();
  const DWORD dwPos = ::GetMessagePos();
  // The position is packed as two signed 16-bit screen coordinates. Without the casts, -10 on a
  // monitor left of the primary one would read as 65526.
  CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  if (!rcWindow.PtInRect(pt)) {
    if (m_nHotItem >= 0 && m_nHotItem < GetItemCount()) GetItemRecord(m_nHotItem)->m_dwStateEx &= ~SEC_SCL_HOTMASK;
    Invalidate(TRUE);
  }
  // The arrow rectangles are in client coordinates, unlike the window rectangle tested above.
  ScreenToClient(&pt);
  if (m_pUpButton != NULL && (m_pUpButton->m_dwState & 0x01) && m_pUpButton->m_rect.PtInRect(pt)) ScrollUp();
  else if (m_pDownButton != NULL && (m_pDownButton->m_dwState & 0x01) && m_pDownButton->m_rect.PtInRect(pt))
    ScrollDown();
}

BOOL SECShortcutListCtrl::OnMouseWheel(UINT, short zDelta, CPoint pt) {
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  // Wheel messages carry screen coordinates and can arrive while the pointer is over another
  // window. Each message scrolls by one call, whatever the size of zDelta.
  if (rcWindow.PtInRect(pt)) {
    if (zDelta < 0) ScrollDown();
    else ScrollUp();
  }
  return TRUE;
}

void SECShortcutListCtrl::OnKillFocus(CWnd* pNewWnd) {
  SECListBaseC::OnKillFocus(pNewWnd);
  if (m_nHotItem >= 0 && m_nHotItem < GetItemCount()) {
    GetItemRecord(m_nHotItem)->m_dwStateEx &= ~SEC_SCL_HOTMASK;
    Invalidate(TRUE);
  }
}

void SECShortcutListCtrl::OnMButtonDown(UINT, CPoint) { SetFocus(); }

void SECShortcutListCtrl::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(SEC_IDR_SCL_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == NULL) return;
  // The small icon view is the report style, so one test decides both check marks. They are set
  // before OnPrepareContextMenu, which therefore gets the menu with its marks in place.
  pPopup->CheckMenuItem(SEC_ID_SCL_LARGEICON, MF_BYCOMMAND | (IsReportView() ? MF_UNCHECKED : MF_CHECKED));
  pPopup->CheckMenuItem(SEC_ID_SCL_SMALLICON, MF_BYCOMMAND | (IsReportView() ? MF_CHECKED : MF_UNCHECKED));
  OnPrepareContextMenu(pPopup);
  pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void SECShortcutListCtrl::OnLargeIcon() { ModifyListStyle(SEC_LVS_VIEWMASK, SEC_LVS_ICON, TRUE); }

void SECShortcutListCtrl::OnSmallIcon() { ModifyListStyle(SEC_LVS_VIEWMASK, SEC_LVS_REPORT, TRUE); }
