// SECAutoHideBarBtn.cpp - one tab of an auto-hide bar: its label, its painting and the
// hover that slides its bar out and the timer that slides it back.
#include <algorithm>

#include "SECAutoHideBar.h"
#include "SECDrawStyle.h"

// Shows one tab and opens and closes the control bar behind it. OnMouseMove makes the tab wide,
// sends back another bar that is out, slides its own out and starts a timer; OnTimer polls the
// cursor and slides the bar in when it has left both tab and bar. m_bSlidOut marks the time
// between the two and keeps further mouse moves from starting over. The bar is known by window
// handle and looked up through the owner on each use, so the code copes with a bar that has gone.
IMPLEMENT_DYNAMIC(SECAutoHideBarBtn, CWnd)

namespace {
const UINT_PTR kHoverTimer = 1;
// The cursor is checked twice a second, so a bar can stay out for about half a second after the
// cursor leaves it.
const UINT kHoverInterval = 500;
}  // namespace

BEGIN_MESSAGE_MAP(SECAutoHideBarBtn, CWnd)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

SECAutoHideBarBtn::SECAutoHideBarBtn()
    : m_bSlidOut(FALSE),
      m_bHot(FALSE),
      m_bWide(FALSE),
      m_nSide(0),
      m_hWndBar(NULL),
      m_sizeIcon(0, 0),
      m_hFontHorz(NULL),
      m_hFontVert(NULL),
      m_nTextHeight(0),
      m_nTabThick(0),
      m_nTextOffset(0),
      m_pOwner(NULL),
      m_hIcon(NULL),
      m_bHasIcon(FALSE),
      m_hTheme(NULL) {}

SECAutoHideBarBtn::~SECAutoHideBarBtn() {
  // The tab owns its two fonts, made in OnCreate; they are not shared with the auto-hide bar.
  if (m_hFontHorz != NULL) ::DeleteObject(m_hFontHorz);
  if (m_hFontVert != NULL) ::DeleteObject(m_hFontVert);
}

BOOL SECAutoHideBarBtn::Create(LPCSTR lpszTitle, DWORD dwStyle, const RECT& rect, SECAutoHideBar* pParent, UINT nSideID,
                               HWND hWndBar) {
  // The fields are filled before the window exists, so handlers that run during creation find them
  // set.
  m_strTitle = lpszTitle;
  m_nSide = nSideID;
  m_hWndBar = hWndBar;
  m_pOwner = pParent;
  // Adding the window handle to the side's id gives tabs of one side different child ids, since no
  // two live windows share a handle.
  return CWnd::Create(NULL, lpszTitle, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                      (UINT)(nSideID + (UINT)(UINT_PTR)hWndBar));
}

// The icon is borrowed and is not destroyed here. NULL removes it and sets its size to 0, which
// changes the tab's length and where its text starts.
void SECAutoHideBarBtn::SetIcon(HICON hIcon) {
  m_hIcon = hIcon;
  m_bHasIcon = hIcon != NULL;
  m_sizeIcon = m_bHasIcon ? CSize(16, 16) : CSize(0, 0);
}

int SECAutoHideBarBtn::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  SECMakeTabFonts(m_hFontHorz, m_hFontVert, m_nTextHeight, m_nTabThick, m_nTextOffset);
  return 0;
}

void SECAutoHideBarBtn::OnDestroy() {
  // Pinning a bar while it is out deletes its tab with the timer still running.
  KillTimer(kHoverTimer);
  CWnd::OnDestroy();
}

// Text 72 wide gives 110 with an icon (72 + 16 + 16 + 6) and 78 without one.
int SECAutoHideBarBtn::GetLabelLength(CDC* pDC) const {
  return pDC->GetTextExtent(m_strTitle).cx + m_sizeIcon.cx + m_sizeIcon.cy + 6;
}

// A tab without an icon keeps its full length even when narrow, as it would have nothing to show.
// With a longest label of 110 a wide tab takes 116 and an icon tab 22.
int SECAutoHideBarBtn::GetTabLength(int nLabel) const {
  return (m_bWide || !m_bHasIcon) ? nLabel + 6 : m_sizeIcon.cx + 6;
}

SECControlBar* SECAutoHideBarBtn::GetBar() const {
  return m_pOwner != NULL ? m_pOwner->FindBarByHandle(m_hWndBar) : NULL;
}

// ---- painting --------------------------------------------------------------------------------------------
void SECAutoHideBarBtn::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  COLORREF crLine = GetBlendedSysColor(3);
  dc.FillSolidRect(rect, IsGradientDrawStyle() ? GetSchemeSysColor(1) : crLine);
  CRect rcEdge = rect;
  dc.DrawEdge(rcEdge, EDGE_RAISED, BF_RECT);
  if (m_bHasIcon) ::DrawIconEx(dc.m_hDC, rect.left + 2, rect.top + 2, m_hIcon, 16, 16, 0, NULL, DI_NORMAL);
  // The line along the edge that faces the frame's outside.
  CRect rcLine = rect;
  switch (m_nSide) {
    case AFX_IDW_DOCKBAR_TOP: rcLine.bottom = rcLine.top + 1; break;
    case AFX_IDW_DOCKBAR_LEFT: rcLine.right = rcLine.left + 1; break;
    case AFX_IDW_DOCKBAR_RIGHT: rcLine.left = rcLine.right - 1; break;
    default: rcLine.top = rcLine.bottom - 1; break;
  }
  dc.FillSolidRect(rcLine, crLine);
  // The title is drawn only where the layout made room for it: a hot tab has been made wide by the
  // hover, and a tab without an icon has its full length anyway.
  if (m_bHot || m_bWide || !m_bHasIcon) DrawLabel(&dc, rect);
}

// Mode, colour and font are put back before returning. The caller's DC must not keep one of the
// tab's fonts selected, because a selected font cannot be deleted.
void SECAutoHideBarBtn::DrawLabel(CDC* pDC, const CRect& rect) {
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF crOld = pDC->SetTextColor(::GetSysColor(COLOR_MENUTEXT));
  BOOL bHorz = m_nSide == AFX_IDW_DOCKBAR_TOP || m_nSide == AFX_IDW_DOCKBAR_BOTTOM;
  if (bHorz) {
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, m_hFontHorz);
    CRect rcText = rect;
    rcText.left += m_sizeIcon.cx + 4;
    pDC->DrawText(m_strTitle, rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ::SelectObject(pDC->m_hDC, hOld);
  } else {
    int nOldGM = ::SetGraphicsMode(pDC->m_hDC, GM_ADVANCED);
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, m_hFontVert);
    // Turned a quarter clockwise: the text runs down from its top-right corner.
    int x = rect.left + (rect.Width() + m_nTextHeight) / 2;
    // Turned text extends to the left of its starting point. In a tab 20 wide with text 12 high it
    // starts at 16 and covers 4 to 16, which centres it; it begins 4 pixels below the icon.
    pDC->TextOut(x, rect.top + m_sizeIcon.cy + 4, m_strTitle);
    ::SelectObject(pDC->m_hDC, hOld);
    ::SetGraphicsMode(pDC->m_hDC, nOldGM);
  }
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldMode);
}

// ---- hover and timer -------------------------------------------------------------------------------------
void SECAutoHideBarBtn::OnMouseMove(UINT, CPoint point) {
  // While this tab's bar is out, the timer alone decides when it goes back.
  if (m_bSlidOut || m_pOwner == NULL) return;
  CWnd* pTop = GetTopLevelParent();
  // The hover counts only in the active, enabled main window, so bars do not slide out behind a
  // modal dialog or under another application.
  if (pTop == NULL || ::GetActiveWindow() != pTop->m_hWnd || !pTop->IsWindowEnabled()) return;
  CRect rect;
  GetClientRect(rect);
  if (!rect.PtInRect(point)) return;
  // The tab widens before the bar is looked up, so the title shows even when the bar has gone.
  m_pOwner->SetWideTab(this);
  SECControlBar* pBar = GetBar();
  if (pBar == NULL) return;
  // The bar is visible although this tab did not slide it out, so the hover sends it back instead.
  if ((pBar->GetStyle() & WS_VISIBLE) && pBar->AllowsAutoHide()) {
    m_bHot = FALSE;
    pBar->SlideIn();
  } else if (!(pBar->GetStyle() & WS_VISIBLE)) {
    m_bHot = TRUE;
    // Invariant 2: the bar out before goes back first.
    if (SECControlBar* pOther = m_pOwner->FindOtherSlidOutBar(pBar)) pOther->SlideIn();
    pBar->SlideOut();
    m_bSlidOut = TRUE;
    // The timer starts after the slide has ended, so its first check meets the bar at its full
    // size.
    SetTimer(kHoverTimer, kHoverInterval, NULL);
  }
  Invalidate();
}

void SECAutoHideBarBtn::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    Default();
    return;
  }
  SECControlBar* pBar = GetBar();
  CRect rcTab;
  GetWindowRect(rcTab);
  CRect rcOwner;
  m_pOwner->GetWindowRect(rcOwner);
  // The tab's rectangle grows to the outer edge of the auto-hide bar, so a cursor resting in the
  // gap beside the tab does not close the bar.
  switch (m_nSide) {
    case AFX_IDW_DOCKBAR_LEFT: rcTab.left = rcOwner.left; break;
    case AFX_IDW_DOCKBAR_TOP: rcTab.top = rcOwner.top; break;
    case AFX_IDW_DOCKBAR_RIGHT: rcTab.right = rcOwner.right; break;
    default: rcTab.bottom = rcOwner.bottom; break;
  }
  DWORD dwPos = ::GetMessagePos();
  // The position comes as two 16-bit halves. The signed casts matter on a monitor left of or above
  // the main one, where 0xFFF6 has to read as -10 and not 65526.
  CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
  // An empty rectangle contains no point, so a hidden or missing bar cannot keep the timer going.
  CRect rcBar(0, 0, 0, 0);
  if (pBar != NULL && (pBar->GetStyle() & WS_VISIBLE)) pBar->GetWindowRect(rcBar);
  if (rcTab.PtInRect(pt) || rcBar.PtInRect(pt)) return;
  // The flags are cleared whether or not the bar slides in, so the next hover can open it again.
  m_bSlidOut = FALSE;
  m_bHot = FALSE;
  if (pBar != NULL && m_pOwner->FindOtherSlidOutBar(pBar) == NULL && (pBar->GetStyle() & WS_VISIBLE)) pBar->SlideIn();
  Invalidate();
  // The timer also ends when SlideIn left the bar out during a splitter drag; the focus it set
  // there hands the closing to OnKillFocus.
  KillTimer(kHoverTimer);
}
