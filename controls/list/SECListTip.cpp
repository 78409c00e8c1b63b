// SECListTip.cpp - the item tip of the list control.
#include "SECListTip.h"

// The tip's own members are defined once; the rest is the core's (see SECListCore.cpp).
#ifndef SEC_LIST_VIEW_BUILD
IMPLEMENT_DYNAMIC(SECListTip, CWnd)

BEGIN_MESSAGE_MAP(SECListTip, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

SECListTip::SECListTip(SECListClient* pClient) : m_nItem(-1), m_nSubItem(-1), m_pClient(pClient), m_rcCell(0, 0, 0, 0) {}

// Destroying the window here, before CWnd's destructor runs, lets this class's own handlers still
// receive the closing messages.
SECListTip::~SECListTip() {
  if (m_hWnd != NULL) DestroyWindow();
}

// Creates the window on first use; later calls find it and return at once. The 1 by 1 size is
// provisional, as Show places and sizes it.
BOOL SECListTip::CreateTip() {
  if (m_hWnd != NULL) return TRUE;
  LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW));
  return CreateEx(0, cls, "", WS_POPUP | WS_BORDER, 0, 0, 1, 1, m_pClient->GetWnd()->GetSafeHwnd(), NULL);
}

BOOL SECListTip::Show(UINT nHitFlags, int nItem, int nCol, int x, int y) {
  if (!CreateTip()) return FALSE;
  const int nSub = m_pClient->GetColumnSubItem(nCol);
  // In the first column the hit must be on the label itself; in the others a hit anywhere on the
  // row is enough.
  const BOOL bPlace = (nHitFlags & LVHT_ONITEMLABEL) || ((nHitFlags & SEC_LVHT_ONROW) && nSub > 0);
  CRect rcBounds, rcLabel, rcArea;
  if (!bPlace || nItem < 0 || nSub < 0 || ::GetActiveWindow() == NULL ||
      !m_pClient->GetSubItemRect(nItem, nCol, rcBounds, 0) || !m_pClient->GetSubItemRect(nItem, nCol, rcLabel, 2)) {
    Hide();
    return FALSE;
  }
  // The last 5 pixels count as cut off: a cell ending at 100 gives a limit of 95, so a label
  // ending at 97 gets a tip.
  rcBounds.right -= 5;
  m_pClient->GetInsideRect(rcArea);
  const int nLimit = rcArea.right < rcBounds.right ? rcArea.right : rcBounds.right;
  // A label scrolled out on the left counts only while part of it is still in view.
  const BOOL bCut = rcLabel.right > nLimit || (rcLabel.left < rcArea.left && rcLabel.right > rcArea.left);
  if (!bCut) {
    Hide();
    return FALSE;
  }
  // Mouse moves within the same cell end here, without flicker or a restarted timer.
  if (nItem == m_nItem && nSub == m_nSubItem && IsShown()) return TRUE;
  // Has to come before the fields are set: it repaints the previous m_rcCell and then resets the
  // item, sub-item and rectangle.
  Hide();
  rcLabel.InflateRect(2, 0, 2, 2);
  CString strText = m_pClient->GetItemTextString(nItem, nSub);
  if (strText.IsEmpty()) return FALSE;
  m_strText = strText;
  m_nItem = nItem;
  m_nSubItem = nSub;
  m_rcCell = rcBounds;
  m_pClient->ClientToScreenRect(rcLabel);
  // A label from 10 to 60 was inflated to 8 to 62, so the window starts at 7 and is 57 wide,
  // before the shift to screen coordinates. SWP_NOACTIVATE and SW_SHOWNA leave the activation
  // where it is.
  SetWindowPos(&wndTopMost, rcLabel.left - 1, rcLabel.top, rcLabel.Width() + 3, rcBounds.Height(), SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNA);
  SetTimer(SEC_LISTTIP_TIMER, 500);
  m_pClient->CaptureMouse(TRUE);
  Invalidate(FALSE);
  UpdateWindow();
  return TRUE;
}

// The window is hidden first, so that the repaint reaches the cell beneath it. The fields are
// reset even when nothing was visible, which makes repeated calls harmless.
void SECListTip::Hide() {
  if (m_hWnd != NULL && ::IsWindowVisible(m_hWnd)) {
    ShowWindow(SW_HIDE);
    CWnd* pList = m_pClient->GetWnd();
    if (pList->GetSafeHwnd() != NULL && !m_rcCell.IsRectEmpty())
      pList->RedrawWindow(&m_rcCell, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    KillTimer(SEC_LISTTIP_TIMER);
  }
  m_nItem = m_nSubItem = -1;
  m_rcCell.SetRectEmpty();
  CWnd* pList = m_pClient->GetWnd();
  // Released only if the list holds the capture, so another window's capture is left alone.
  if (pList->GetSafeHwnd() != NULL && ::GetCapture() == pList->GetSafeHwnd()) m_pClient->CaptureMouse(FALSE);
}

void SECListTip::Refresh() {
  if (IsShown()) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

void SECListTip::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != SEC_LISTTIP_TIMER) {
    Default();
    return;
  }
  // The cursor is polled at each tick because it can leave the list without a mouse message that
  // would hide the tip.
  CPoint pt;
  ::GetCursorPos(&pt);
  CWnd* pList = m_pClient->GetWnd();
  CRect rc;
  pList->GetClientRect(&rc);
  pList->ClientToScreen(&rc);
  if (!rc.PtInRect(pt)) Hide();
}

// Covers a window destroyed without Hide, so the tip no longer reports a shown cell.
void SECListTip::OnDestroy() {
  m_nItem = m_nSubItem = -1;
  Default();
}

void SECListTip::OnPaint() {
  // Constructed before the early return because it validates the update region; otherwise Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_nItem < 0) return;
  const BOOL bSelected = m_pClient->IsItemSelected(m_nItem);
  const COLORREF rgbText = bSelected ? m_pClient->GetSelTextColor() : m_pClient->GetTipTextColor();
  const COLORREF rgbBk = bSelected ? m_pClient->GetSelTextBkColor() : m_pClient->GetTipBkColor();
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, rgbBk);
  CFont* pFont = m_pClient->GetItemFont();
  // Declared outside the block so that the bold font outlives its use; it must be deselected
  // before it is destroyed. If either step of making it fails, the normal font is used.
  CFont fontBold;
  if (m_pClient->GetTipItemState(m_nItem, 0x18) & 0x10) {
    LOGFONTA lf;
    if (pFont->GetLogFont(&lf)) {
      lf.lfWeight = FW_BOLD;
      if (fontBold.CreateFontIndirect(&lf)) pFont = &fontBold;
    }
  }
  CFont* pOld = dc.SelectObject(pFont);
  dc.SetTextColor(rgbText);
  dc.SetBkMode(TRANSPARENT);
  // Only the first line is drawn, up to 259 characters: "Name\nnote" draws 4.
  int nLen = m_strText.Find('\n');
  if (nLen < 0) nLen = m_strText.GetLength();
  if (nLen > 259) nLen = 259;
  rc.left += 2;
  ::DrawTextA(dc.m_hDC, m_strText, nLen, &rc, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
  dc.SelectObject(pOld);
}

BOOL SECListTip::ForwardMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The range stops short of WM_MOUSEWHEEL, whose point is in screen coordinates and would be
  // converted wrongly here.
  const BOOL bClient = message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
  const BOOL bNonClient = message >= 0xA1 && message <= 0xA9;
  if (!bClient && !bNonClient) return FALSE;
  CWnd* pList = m_pClient->GetWnd();
  if (pList->GetSafeHwnd() == NULL) return TRUE;
  // The casts to short keep the sign: 0xFFF6 becomes -10, as happens on a monitor left of the
  // primary one.
  CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (bClient) ClientToScreen(&pt);  // non-client points are in screen coordinates already
  pList->ScreenToClient(&pt);
  if (bNonClient) {
    wParam = message == WM_NCLBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
    // Turns a non-client button message into its client counterpart: WM_NCLBUTTONDOWN, 0xA1,
    // becomes 0x201, WM_LBUTTONDOWN.
    message += 0x160;
  }
  MSG msg;
  memset(&msg, 0, sizeof(msg));
  msg.hwnd = pList->GetSafeHwnd();
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = MAKELPARAM(pt.x, pt.y);
  ::DispatchMessageA(&msg);
  return TRUE;
}

BOOL SECListTip::PreTranslateMessage(MSG* pMsg) {
  // Returning TRUE ends the message here, so it is not dispatched to the tip a second time.
  if (pMsg->hwnd == m_hWnd && ForwardMouseMessage(pMsg->message, pMsg->wParam, pMsg->lParam)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

LRESULT SECListTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Mouse messages that reach the tip without the pre-translation (another loop dispatched
  // them) are handed over the same way: the tip never acts on them itself.
  if (ForwardMouseMessage(message, wParam, lParam)) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the list's side -------------------------------------------------------------------
#endif  // SEC_LIST_VIEW_BUILD

// Wrapped labels, a running drag or an edit of this very row take down a tip already up. Otherwise
// Show decides, and it also hides the tip when the hit is on no row.
void SECListBaseC::UpdateItemTip(CPoint point, UINT nHit, int nItem, int nCol) {
  const BOOL bEnabled = HasListStyleEx(SEC_LVS_EX_ITEMTIPS) && !HasLabelWrap();
  if (!bEnabled || m_bItemDrag || m_bHeaderDrag || (m_nEditItem >= 0 && m_nEditItem == nItem)) {
    m_pTip->Hide();
    return;
  }
  m_pTip->Show(nHit, nItem, nCol, point.x, point.y);
}
