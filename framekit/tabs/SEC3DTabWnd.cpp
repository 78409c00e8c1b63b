// SEC3DTabWnd.cpp - the tabbed window with a SEC3DTabControl strip: layout of strip and
// page, the frame around the page, focus and keyboard moves between strip and page.
#include "SECTabWnd.h"

// Splits the client area between a tab strip on one side and the current page, and draws the
// border between them. Create keeps the strip's style bits in m_dwTabStyle, which then steers the
// geometry, the painting and the strip's own creation. GetInsideRect is the base of all placement:
// GetTabCtrlRect, RecalcLayout, OnEraseBkgnd and OnPaint derive their coordinates from it, so a
// changed margin there must be matched in each. A tab change arrives from the strip as a message,
// switches the page and is passed on to m_pNotifyWnd. Keys go through PreTranslateMessage, which
// takes effect only with WS_TABSTOP.
IMPLEMENT_DYNCREATE(SEC3DTabWnd, SECTabWndBase)

namespace {
const DWORD kTabStyleBits = 0x0FF8;  // TabStyleFlat .. TabStyleDragTabs
const int kStrip = 30;

void FillBand(CDC* pDC, int l, int t, int r, int b, COLORREF cr) {
  if (r > l && b > t) pDC->FillSolidRect(l, t, r - l, b - t, cr);
}

// Adds a move of hWnd to rect (parent coordinates) unless it is there already.
HDWP DeferMoveIfChanged(HDWP hdwp, HWND hWnd, const CRect& rect, UINT nFlags) {
  // A failed DeferWindowPos returns NULL, which passes through later calls unchanged; RecalcLayout
  // then skips EndDeferWindowPos, as the batch is lost.
  if (hdwp == NULL || hWnd == NULL) return hdwp;
  CRect rcNow;
  ::GetWindowRect(hWnd, &rcNow);
  ::MapWindowPoints(NULL, ::GetParent(hWnd), (POINT*)&rcNow, 2);
  if (rcNow == rect) return hdwp;
  return ::DeferWindowPos(hdwp, hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(), nFlags);
}

BOOL HasTabStop(HWND hWnd) { return (::GetWindowLongA(hWnd, GWL_STYLE) & WS_TABSTOP) != 0; }

// The first sibling after (bForward) or before hWnd with WS_TABSTOP, or NULL.
HWND SiblingWithTabStop(HWND hWnd, BOOL bForward) {
  for (HWND h = ::GetWindow(hWnd, bForward ? GW_HWNDNEXT : GW_HWNDPREV); h != NULL;
       h = ::GetWindow(h, bForward ? GW_HWNDNEXT : GW_HWNDPREV))
    if (HasTabStop(h)) return h;
  return NULL;
}
}  // namespace

BEGIN_MESSAGE_MAP(SEC3DTabWnd, SECTabWndBase)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_NCCREATE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(TabChangedMessage, OnTabChanged)
  ON_MESSAGE(SECTabWndCtrlKeyMessage, OnCtrlKey)
END_MESSAGE_MAP()

SEC3DTabWnd::SEC3DTabWnd() : m_nStripHeight(kStrip), m_nStripWidth(kStrip), m_dwTabStyle(0) {}

BOOL SEC3DTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Of the two lowest bits, 0x002 wins over 0x001. A style with 0x023 gives m_dwTabStyle 0x022,
  // and the base class gets the style with both groups of bits removed.
  m_dwTabStyle = ((dwStyle & 0x002) ? 0x002 : (dwStyle & 0x001)) | (dwStyle & kTabStyleBits);
  return SECTabWndBase::Create(pParentWnd, dwStyle & ~(0x003 | kTabStyleBits), nID);
}

// The style argument is ignored in favour of m_dwTabStyle, so Create must have stored that first.
// m_pTabCtrl is set only on success and so never points to a deleted control.
BOOL SEC3DTabWnd::CreateTabCtrl(DWORD, UINT nID) {
  SEC3DTabControl* pCtrl = new SEC3DTabControl;
  if (!pCtrl->Create(m_dwTabStyle | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) {
    delete pCtrl;
    return FALSE;
  }
  m_pTabCtrl = pCtrl;
  return TRUE;
}

void SEC3DTabWnd::GetInsideRect(CRect& rect) const {
  GetClientRect(&rect);
  const BOOL bFlat = (m_dwTabStyle & TabStyleFlat) != 0;
  // g is the gap between page and strip; -3 lets the page area reach into the strip's thickness.
  // For a classic bottom strip of 30 in a 200 x 100 client area the result is (6, 4)-(193, 69),
  // with TabStyleNoRaise (6, 4)-(193, 73). A style with no side bit is laid out as a right strip.
  const int g = ((m_dwTabStyle & TabStyleNoRaise) && !bFlat) ? -3 : 1;
  if (m_dwTabStyle & TabStyleBottom) {
    rect.left += bFlat ? 2 : 6;
    rect.right -= bFlat ? 2 : 7;
    rect.top += 4;
    rect.bottom -= g + m_nStripHeight;
  } else if (m_dwTabStyle & TabStyleTop) {
    rect.left += 6;
    rect.right -= 7;
    rect.top += g + m_nStripHeight;
    rect.bottom -= 4;
  } else if (m_dwTabStyle & TabStyleLeft) {
    rect.left += g + m_nStripWidth;
    rect.right -= 7;
    rect.top += 4;
    rect.bottom -= 6;
  } else {
    rect.left += 6;
    rect.right -= g + m_nStripWidth;
    rect.top += 4;
    rect.bottom -= 6;
  }
}

CRect SEC3DTabWnd::GetTabCtrlRect() const {
  CRect I, C;
  GetInsideRect(I);
  GetClientRect(&C);
  // The flat adjustments fit the strip to the one-pixel frame of OnPaint. With a bottom strip and
  // a 200 x 100 client area the inside is (2, 4)-(198, 69), the frame spans x 1 to 198, and the
  // strip becomes (1, 70)-(198, 99), directly below it.
  const BOOL bFlat = (m_dwTabStyle & TabStyleFlat) != 0;
  int x, y, cx, cy;
  if (m_dwTabStyle & TabStyleBottom) {
    x = I.left, y = I.bottom + 1, cx = I.Width(), cy = C.bottom - I.bottom;
    if (bFlat) x -= 1, cx += 1, cy -= 2;
  } else if (m_dwTabStyle & TabStyleTop) {
    x = I.left, y = C.top, cx = I.Width(), cy = I.top - C.top;
    if (bFlat) y += 3, cy -= 4;
  } else if (m_dwTabStyle & TabStyleLeft) {
    x = C.left, y = I.top, cx = I.left - C.left, cy = I.Height();
    if (bFlat) x += 3, y -= 1, cx -= 4, cy += 2;
  } else {
    x = I.right, y = C.top, cx = C.right - I.right, cy = I.Height();
    if (bFlat) y += 3, cx -= 4, cy += 2;
  }
  return CRect(x, y, x + cx, y + cy);
}

void SEC3DTabWnd::RecalcLayout() {
  if (m_hWnd == NULL) return;
  const BOOL bHorz = (m_dwTabStyle & (TabStyleBottom | TabStyleTop)) != 0;
  // Only the thickness across the strip counts, the other is 0. Both must be set before
  // GetInsideRect, which reads them.
  m_nStripHeight = bHorz ? kStrip : 0;
  m_nStripWidth = bHorz ? 0 : kStrip;
  CRect I;
  GetInsideRect(I);
  HDWP hdwp = ::BeginDeferWindowPos(4);
  // The strip moves with SWP_NOREDRAW, so the caller has to repaint it, as OnSize does.
  if (m_pTabCtrl != NULL)
    hdwp = DeferMoveIfChanged(hdwp, m_pTabCtrl->m_hWnd, GetTabCtrlRect(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOREDRAW);
  // The page ends one pixel before I.right; OnEraseBkgnd starts its right band at I.right - 1 to
  // cover that column.
  if (m_pCurrentPage != NULL)
    hdwp = DeferMoveIfChanged(hdwp, m_pCurrentPage->m_hWnd, CRect(I.left, I.top, I.right - 1, I.bottom),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  if (hdwp != NULL) ::EndDeferWindowPos(hdwp);
}

BOOL SEC3DTabWnd::SetActiveTabFont(CFont* pFont, BOOL bRedraw) {
  // Font 1 is the active tab's, font 0 the others'. Without a strip nothing is set and the answer
  // is FALSE.
  const BOOL bDone = Get3DTabControl() != NULL && Get3DTabControl()->SetTabFont(pFont, 1, bRedraw);
  if (bDone && bRedraw) Invalidate();
  return bDone;
}

BOOL SEC3DTabWnd::SetNormalTabFont(CFont* pFont, BOOL bRedraw) {
  const BOOL bDone = Get3DTabControl() != NULL && Get3DTabControl()->SetTabFont(pFont, 0, bRedraw);
  if (bDone && bRedraw) Invalidate();
  return bDone;
}

LRESULT SEC3DTabWnd::OnTabChanged(WPARAM wParam, LPARAM lParam) {
  TabChangeInfo* pInfo = reinterpret_cast<TabChangeInfo*>(lParam);
  // The receiver of the forwarded message sees this window's ID in place of the strip's. The
  // sender's record itself is changed.
  if (pInfo != NULL) pInfo->nCtrlID = GetDlgCtrlID();
  // GetTab raises an exception for a bad index, hence the check; the message is still forwarded
  // then. Clients of the tabs must be CWnd objects because of the unchecked cast.
  if (m_pTabCtrl != NULL && m_pTabCtrl->IsValidTab((int)wParam))
    ActivateTab(static_cast<CWnd*>(m_pTabCtrl->GetTab((int)wParam).m_pClient), (int)wParam);
  Invalidate();
  if (m_pNotifyWnd != NULL && m_pNotifyWnd->m_hWnd != NULL)
    ::SendMessageA(m_pNotifyWnd->m_hWnd, TabChangedMessage, wParam, lParam);
  return 0;
}

void SEC3DTabWnd::OnSize(UINT nType, int cx, int cy) {
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) {
    RecalcLayout();
    if (m_pTabCtrl != NULL) m_pTabCtrl->Invalidate(TRUE);
    Invalidate(FALSE);
  }
  Default();
}

BOOL SEC3DTabWnd::OnEraseBkgnd(CDC* pDC) {
  CRect C, I;
  GetClientRect(&C);
  GetInsideRect(I);
  const int nSaved = pDC->SaveDC();
  // The strip paints its own area, and the page area is left out of the bands, which avoids
  // flicker. RestoreDC lifts the clipping again.
  if (m_pTabCtrl != NULL && m_pTabCtrl->m_hWnd != NULL) pDC->ExcludeClipRect(GetTabCtrlRect());
  const COLORREF cr = ::GetSysColor(COLOR_BTNFACE);
  FillBand(pDC, C.left, C.top, C.right, I.top, cr);
  FillBand(pDC, C.left, C.top, I.left, C.bottom, cr);
  FillBand(pDC, I.right - 1, C.top, C.right, C.bottom, cr);
  FillBand(pDC, C.left, I.bottom, C.right, C.bottom, cr);
  FillBand(pDC, I.left - 1, I.bottom, I.right, I.bottom + 1, cr);
  pDC->RestoreDC(nSaved);
  return TRUE;
}

void SEC3DTabWnd::OnPaint() {
  // The strip repaints with the frame around it.
  CRect rcUpdate;
  // This must come before CPaintDC, whose BeginPaint empties the update region. With the strip at
  // (6, 70), an update of (0, 60)-(50, 90) invalidates (0, 0)-(44, 20) in strip coordinates.
  if (m_pTabCtrl != NULL && m_pTabCtrl->m_hWnd != NULL && GetUpdateRect(&rcUpdate)) {
    CRect rcCtrl = GetTabCtrlRect(), rcMeet;
    if (rcMeet.IntersectRect(&rcCtrl, &rcUpdate)) {
      rcMeet.OffsetRect(-rcCtrl.left, -rcCtrl.top);
      m_pTabCtrl->InvalidateRect(&rcMeet, FALSE);
    }
  }
  CPaintDC dc(this);
  CRect I;
  GetInsideRect(I);
  if (m_dwTabStyle & TabStyleFlat) {
    CRect rcFrame(I.left - 1, I.top - 1, I.right, I.bottom + 1);
    CBrush br(::GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&rcFrame, &br);
    return;
  }
  // Classic: four one-pixel lines on each side: highlight, face, shadow, black.
  static const COLORREF crHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF crs[4] = {crHilite, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
  const BOOL bNoEdge = (m_dwTabStyle & TabStyleNoPageEdge) != 0;
  const int W = I.Width();
  // With I.left = 6 and I.right = 193 the full frame uses columns 2 to 5 and 193 to 196, inside
  // the margins left by GetInsideRect.
  for (int k = 0; k < 4; k++) {
    if (!(bNoEdge && k >= 2)) dc.FillSolidRect(I.left - 4 + k, I.top - 4, 1, I.Height() + 8, crs[k]);
    if (!bNoEdge) dc.FillSolidRect(I.right + k, I.top - 4, 1, I.Height() + 8, crs[k]);
  }
  if (bNoEdge) {
    for (int k = 0; k < 2; k++) dc.FillSolidRect(I.right + 2 + k, I.top - 4, 1, I.Height() + 8, crs[k]);
    for (int k = 0; k < 2; k++) dc.FillSolidRect(I.right + k, I.top - 4, 1, I.Height() + 8, crs[2 + k]);
  }
  const int x0 = I.left - 4;
  // The horizontal lines come after the columns because they overwrite the corners. This one is W
  // + 7 wide and stops before the black column at I.right + 3, so the corner pixel there stays
  // black.
  dc.FillSolidRect(x0, I.top - 4, W + 7, 1, crs[0]);
  dc.FillSolidRect(x0 + 1, I.top - 3, W + 5, 1, crs[1]);
  if (!bNoEdge) {
    dc.FillSolidRect(x0 + 2, I.top - 2, W + 2, 1, crs[2]);
    dc.FillSolidRect(x0 + 3, I.top - 1, W, 1, crs[3]);
  }
  // y runs down from the first bottom row; without the page edge, shadow and black move up into
  // the first two rows.
  int y = (m_dwTabStyle & (TabStyleBottom | TabStyleRight)) || !(m_dwTabStyle & (TabStyleTop | TabStyleLeft))
              ? I.bottom + 1
              : I.bottom;
  if (!bNoEdge) {
    dc.FillSolidRect(x0 + 2, y++, W + 3, 1, crs[0]);
    dc.FillSolidRect(x0 + 1, y++, W + 5, 1, crs[1]);
  }
  dc.FillSolidRect(x0 + 1, y++, W + 6, 1, crs[2]);
  dc.FillSolidRect(x0, y, W + 8, 1, crs[3]);
}

BOOL SEC3DTabWnd::OnNcCreate(LPCREATESTRUCT) {
  // Default processing decides whether creation goes on. The parent's sunken edge is then removed,
  // and SWP_FRAMECHANGED makes the parent recompute its frame.
  const BOOL bResult = (BOOL)Default();
  CWnd* pParent = GetParent();
  if (pParent != NULL && (pParent->GetExStyle() & WS_EX_CLIENTEDGE))
    pParent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return bResult;
}

void SEC3DTabWnd::OnSetFocus(CWnd* pOldWnd) {
  Default();
  if (m_pTabCtrl == NULL || m_pTabCtrl->m_hWnd == NULL || pOldWnd == NULL) return;
  HWND hNext = ::GetWindow(m_hWnd, GW_HWNDNEXT);
  // Focus coming back from the next sibling enters the page from its end: WM_NEXTDLGCTL with 1
  // asks for the previous control. This applies only if another sibling follows that one. With
  // siblings A and B after this window, focus from A goes to the page and from B to the strip.
  if (hNext != NULL && ::GetWindow(hNext, GW_HWNDNEXT) != NULL && hNext == pOldWnd->m_hWnd &&
      m_pCurrentPage != NULL && m_pCurrentPage->m_hWnd != NULL) {
    m_pCurrentPage->SetFocus();
    m_pCurrentPage->SendMessage(WM_NEXTDLGCTL, 1, 0);
  } else {
    m_pTabCtrl->SetFocus();
  }
}

// Zero means not handled, so PreTranslateMessage goes on with the key; a nonzero answer consumes
// it.
LRESULT SEC3DTabWnd::OnCtrlKey(WPARAM, LPARAM) { return 0; }

BOOL SEC3DTabWnd::PreTranslateMessage(MSG* pMsg) {
  if (!(GetStyle() & WS_TABSTOP)) return SECTabWndBase::PreTranslateMessage(pMsg);
  if (SECTabWndBase::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message != WM_KEYDOWN) return FALSE;
  const UINT nKey = (UINT)pMsg->wParam;
  const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
  if (bCtrl && (nKey == VK_TAB || nKey == VK_PRIOR || nKey == VK_NEXT) &&
      SendMessage(SECTabWndCtrlKeyMessage, 0, (LPARAM)pMsg) != 0)
    return TRUE;
  HWND hFocus = ::GetFocus();
  HWND hCtrl = m_pTabCtrl != NULL ? m_pTabCtrl->m_hWnd : NULL;
  // Up and Down act as Left and Right, so the same keys work for vertical strips. The translated
  // key is sent straight to the strip and the original is swallowed.
  if (hCtrl != NULL && hFocus == hCtrl) {
    UINT nSend = 0;
    if (bCtrl && nKey == VK_TAB) nSend = bShift ? VK_LEFT : VK_RIGHT;
    if (nKey == VK_LEFT || nKey == VK_UP) nSend = VK_LEFT;
    if (nKey == VK_RIGHT || nKey == VK_DOWN) nSend = VK_RIGHT;
    if (nSend != 0) {
      ::SendMessageA(hCtrl, WM_KEYDOWN, nSend, 0);
      return TRUE;
    }
  }
  if (nKey == VK_TAB && !bShift) return TranslateTabKey(pMsg);
  if (nKey == VK_TAB && bShift) return TranslateShiftTab(pMsg);
  CWnd* pFocus = CWnd::FromHandlePermanent(hFocus);
  // Excluding this window prevents endless recursion.
  return pFocus != NULL && pFocus != this ? pFocus->PreTranslateMessage(pMsg) : FALSE;
}

BOOL SEC3DTabWnd::TranslateTabKey(MSG* pMsg) {
  HWND hFocus = ::GetFocus();
  HWND hPage = m_pCurrentPage != NULL ? m_pCurrentPage->m_hWnd : NULL;
  if (hPage == NULL) return FALSE;
  if (hFocus != NULL && (hFocus == hPage || ::IsChild(hPage, hFocus))) {
    // While a later tab stop exists beside the focused control, the page's dialog handling moves
    // the focus; otherwise it leaves the page.
    if (hFocus != hPage && SiblingWithTabStop(hFocus, TRUE) != NULL) return ::IsDialogMessageA(hPage, pMsg);
    HWND hNext = SiblingWithTabStop(m_hWnd, TRUE);
    if (hNext != NULL) {
      ::SetFocus(hNext);
      return TRUE;
    }
    if (::GetWindow(m_hWnd, GW_HWNDPREV) == NULL) return FALSE;
    HWND hFirst = ::GetWindow(m_hWnd, GW_HWNDFIRST);
    // Nothing follows this window, so the search wraps to the first sibling. With A (no tab stop),
    // B (tab stop) and then this window, B gets the focus. If this window is the only stop, the
    // focus stays within the page.
    HWND hStop = hFirst != NULL && HasTabStop(hFirst) ? hFirst : SiblingWithTabStop(hFirst, TRUE);
    if (hStop != NULL && hStop != m_hWnd) {
      ::SetFocus(hStop);
      return TRUE;
    }
    return ::IsDialogMessageA(hPage, pMsg);
  }
  ::SetFocus(hPage);
  return TRUE;
}

BOOL SEC3DTabWnd::TranslateShiftTab(MSG* pMsg) {
  HWND hFocus = ::GetFocus();
  HWND hPage = m_pCurrentPage != NULL ? m_pCurrentPage->m_hWnd : NULL;
  if (hPage == NULL) return FALSE;
  if (hFocus == NULL || !(hFocus == hPage || ::IsChild(hPage, hFocus))) return ::IsDialogMessageA(hPage, pMsg);
  if (hFocus != hPage && SiblingWithTabStop(hFocus, FALSE) != NULL) return ::IsDialogMessageA(hPage, pMsg);
  // No earlier tab stop is left beside the focus, or the page itself has it, so going backwards
  // leads to the strip.
  if (m_pTabCtrl != NULL) m_pTabCtrl->SetFocus();
  return TRUE;
}
