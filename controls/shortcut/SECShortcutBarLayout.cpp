// SECShortcutBarLayout.cpp - the shortcut bar's layout, switching between panes (with the
// sliding animation), painting and caption presses.
#include "SECShortcutBar.h"

#include <afxext.h>

BEGIN_MESSAGE_MAP(SECShortcutBar, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL SECShortcutBar::RecalcLayout() {
  if (m_hWnd == NULL) return FALSE;
  CRect rect;
  GetClientRect(&rect);
  if (rect.IsRectEmpty()) return FALSE;
  const BOOL bVertical = (m_dwAlign & SEC_SCB_VERTICAL) != 0;
  SizeOpenBar(bVertical ? rect.Height() : rect.Width(), bVertical ? m_cyLast : m_cxLast);
  LayoutBars(bVertical, rect);
  PositionClients();
  return TRUE;
}

void SECShortcutBar::SizeOpenBar(int nExtent, int /*nLastSize*/) {
  int nSum = 0;
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) nSum += it.Current()->m_nThickness;
  int nOpen = nExtent - nSum;
  if (nOpen == 0) nOpen = 1;  // 0 would read as closed
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next())
    if (it.Current()->m_nExtent != 0) it.Current()->m_nExtent = nOpen;
}

void SECShortcutBar::LayoutBars(BOOL bVertical, const CRect& rcClient) {
  int nPos = bVertical ? rcClient.Height() : rcClient.Width();
  SECCArrayIterator it(m_bars);
  for (it.Last(); !it.IsDone(); it.Prev()) {
    SECBar* pBar = it.Current();
    const int nClientStart = nPos - pBar->m_nExtent;
    const int nCaptionStart = nClientStart - pBar->m_nThickness;
    if (bVertical) {
      pBar->m_rcClient.SetRect(0, nClientStart, rcClient.Width(), nPos);
      pBar->m_rcBar.SetRect(0, nCaptionStart, rcClient.Width(), nClientStart);
    } else {
      pBar->m_rcClient.SetRect(nClientStart, 0, nPos, rcClient.Height());
      pBar->m_rcBar.SetRect(nCaptionStart, 0, nClientStart, rcClient.Height());
    }
    nPos = nCaptionStart;
  }
}

void SECShortcutBar::PositionClients() {
  if (GetBarCount() == 0) return;
  const UINT nFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS;
  HDWP hdwp = ::BeginDeferWindowPos(GetBarCount());
  if (hdwp == NULL) {
    for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) {
      const CRect& rc = it.Current()->m_rcClient;
      if (it.Current()->GetClientHwnd() != NULL)
        ::SetWindowPos(it.Current()->GetClientHwnd(), NULL, rc.left - 1, rc.top, rc.Width() - 1, rc.Height(), nFlags);
    }
    return;
  }
  SECCArrayIterator it(m_bars);
  for (it.Last(); !it.IsDone() && hdwp != NULL; it.Prev()) {
    HWND hClient = it.Current()->GetClientHwnd();
    if (hClient == NULL) continue;
    const CRect& rc = it.Current()->m_rcClient;
    CRect rcNow;
    ::GetWindowRect(hClient, &rcNow);
    ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&rcNow, 2);
    if (rcNow == rc) continue;
    hdwp = ::DeferWindowPos(hdwp, hClient, NULL, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
  }
  if (hdwp != NULL) ::EndDeferWindowPos(hdwp);
}

// Activation, active view and focus for the client of a pane that has just opened.
void SECShortcutBar::ActivateClient(SECBar* pBar) {
  CWnd* pClient = pBar->GetWnd();
  if (pClient == NULL || (pBar->GetStateFlags() & SEC_BAR_NOACTIVATE)) return;
  if (pClient->IsKindOf(RUNTIME_CLASS(CView))) {
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetActiveView(static_cast<CView*>(pClient), TRUE);
  }
  pClient->SetFocus();
}

void SECShortcutBar::SwitchBar(int nIndex) {
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) {
    SECBar* pBar = it.Current();
    CWnd* pClient = pBar->GetWnd();
    if (it.Pos() == nIndex) {
      pBar->m_nExtent = m_nOpenSeed;
      if (pClient != NULL && !(pBar->GetStateFlags() & SEC_BAR_NOACTIVATE)) pClient->SetActiveWindow();
      if (pClient != NULL) pClient->ShowWindow(SW_SHOW);
      ActivateClient(pBar);
    } else {
      pBar->m_nExtent = 0;
      if (pClient != NULL) pClient->ShowWindow(SW_HIDE);
    }
  }
}

void SECShortcutBar::AnimateBarSwitch(int nFrom, int nTo) {
  if (nFrom == nTo) {
    SwitchBar(nTo);
    return;
  }
  SECBar* pFrom = GetBar(nFrom);
  SECBar* pTo = GetBar(nTo);
  const int nSteps = m_nAnimSteps < 1 ? 1 : m_nAnimSteps;
  int nStep = pFrom->m_nExtent / nSteps;
  if (nStep < 1) nStep = 1;
  CRect rect;
  GetClientRect(&rect);
  const BOOL bVertical = (m_dwAlign & SEC_SCB_VERTICAL) != 0;
  if (CWnd* pToClient = pTo->GetWnd()) pToClient->ShowWindow(SW_SHOW);
  DWORD dwDeadline = ::GetTickCount() + m_nAnimDelay;
  while (pFrom->m_nExtent - nStep >= 1) {
    while ((LONG)(::GetTickCount() - dwDeadline) < 0) {
    }
    pFrom->m_nExtent -= nStep;
    pTo->m_nExtent += nStep;
    LayoutBars(bVertical, rect);
    PositionClients();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ALLCHILDREN | RDW_FRAME);
    UpdateWindow();
    dwDeadline = ::GetTickCount() + m_nAnimDelay;
  }
  pFrom->m_nExtent = 0;
  pTo->m_nExtent = m_nOpenSeed;
  LayoutBars(bVertical, rect);
  PositionClients();
  CWnd* pToClient = pTo->GetWnd();
  if (pToClient != NULL && !(pTo->GetStateFlags() & SEC_BAR_NOACTIVATE)) pToClient->SetActiveWindow();
  if (pToClient != NULL) pToClient->ShowWindow(SW_SHOW);
  if (CWnd* pFromClient = pFrom->GetWnd()) pFromClient->ShowWindow(SW_HIDE);
  ActivateClient(pTo);
}

void SECShortcutBar::SetActiveIndex(int nIndex) {
  if (nIndex == -1) {
    if (SECBar* pOpen = m_bOpen ? GetBarOrNull(m_nActive) : NULL) {
      if (CWnd* pClient = pOpen->GetWnd()) pClient->ShowWindow(SW_HIDE);
      pOpen->m_nExtent = 0;
      pOpen->SetStateFlags(pOpen->GetStateFlags() & ~SEC_BAR_ACTIVEMARK);
    }
    m_bOpen = FALSE;
    m_nActive = -1;
  } else {
    if (!IsValidIndex(nIndex)) return;
    if ((m_dwBarStyle & SEC_SCB_ANIMATE) && m_bOpen && IsValidIndex(m_nActive) && nIndex != m_nActive)
      AnimateBarSwitch(m_nActive, nIndex);
    else
      SwitchBar(nIndex);
    if (m_dwBarStyle & SEC_SCB_ACTIVEMARKER) {
      if (SECBar* pOld = m_bOpen ? GetBarOrNull(m_nActive) : NULL)
        pOld->SetStateFlags(pOld->GetStateFlags() & ~SEC_BAR_ACTIVEMARK);
      m_bars[nIndex]->SetStateFlags(m_bars[nIndex]->GetStateFlags() | SEC_BAR_ACTIVEMARK);
    }
    m_nActive = nIndex;
    m_bOpen = TRUE;
  }
  if (RecalcLayout()) Invalidate(TRUE);
}

void SECShortcutBar::DrawBars(CDC* pDC) {
  const BOOL bRotated = (m_dwAlign & SEC_SCB_HORIZONTAL) != 0;
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) it.Current()->Draw(pDC, bRotated);
}

void SECShortcutBar::OnPaint() {
  CPaintDC dc(this);
  DrawBars(&dc);
}

BOOL SECShortcutBar::OnEraseBkgnd(CDC* pDC) {
  if (m_nActive != -1 || m_bOpen) return TRUE;
  CRect rect;
  pDC->GetClipBox(&rect);
  if (m_pBkBrush != NULL) pDC->FillRect(&rect, m_pBkBrush);
  return TRUE;
}

void SECShortcutBar::OnSize(UINT nType, int cx, int cy) {
  Default();
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (RecalcLayout()) Invalidate(TRUE);
  m_cxLast = cx;
  m_cyLast = cy;
}

void SECShortcutBar::OnLButtonDown(UINT, CPoint point) {
  const int nIndex = HitTestBar(point);
  if (nIndex == -1 || !IsBarEnabled(nIndex)) return;
  if (m_dwBarStyle & SEC_SCB_TRACKPRESS) {
    SetCapture();
    m_bars[nIndex]->SetStateFlags(m_bars[nIndex]->GetStateFlags() | SEC_BAR_PRESSED);
    InvalidateBarAt(nIndex);
    m_nPressed = nIndex;
    m_bTracking = TRUE;
  } else if (nIndex != m_nActive) {
    SetActiveIndex(nIndex);
  }
}

void SECShortcutBar::OnLButtonUp(UINT, CPoint point) {
  if (::GetCapture() != m_hWnd) return;
  SECBar* pBar = GetBarOrNull(m_nPressed);
  if (pBar != NULL) {
    if (m_bTracking) {
      if (pBar->m_rcBar.PtInRect(point) && m_nPressed != m_nActive) SetActiveIndex(m_nPressed);
      m_bTracking = FALSE;
    }
    pBar->SetStateFlags(pBar->GetStateFlags() & ~SEC_BAR_PRESSED);
    InvalidateBar(pBar);
  }
  m_bTracking = FALSE;
  ::ReleaseCapture();
}

BOOL SECShortcutBar::PreTranslateMessage(MSG* pMsg) {
  if (m_bTracking && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    if (SECBar* pBar = GetBarOrNull(m_nPressed)) {
      pBar->SetStateFlags(pBar->GetStateFlags() & ~SEC_BAR_PRESSED);
      InvalidateBar(pBar);
    }
    m_bTracking = FALSE;
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void SECShortcutBar::OnContextMenu(CWnd*, CPoint point) {
  if (!(m_dwBarStyle & SEC_SCB_CONTEXTMENUS)) return;
  CPoint pt = point;
  ScreenToClient(&pt);
  SECBar* pBar = GetBarOrNull(HitTestBar(pt));
  if (pBar == NULL || pBar->GetMenu() == NULL) return;
  ::TrackPopupMenu(pBar->GetMenu(), TPM_VCENTERALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                   pBar->GetClientHwnd(), NULL);
}

void SECShortcutBar::OnDestroy() {
  Default();
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) {
    SECBar* pBar = it.Current();
    pBar->DestroyClient();
    pBar->DeleteClient();
    pBar->DeleteIfAuto();
  }
  m_bars.RemoveAll();
  m_nActive = -1;
  m_bOpen = FALSE;
  m_nTotalThickness = 0;
  DeleteGdiObjects();
}
