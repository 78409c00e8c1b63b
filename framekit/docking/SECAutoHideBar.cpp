// SECAutoHideBar.cpp - the auto-hide bar (tabs along a frame edge), the bar side of
// auto-hiding (pin, unpin, slide) and the frame bar.
#include "SECAutoHideBar.h"

#include <algorithm>

#include "SECDockBar.h"
#include "SECDockContext.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Moves control bars between an edge dock bar and a tab on that edge, and slides them out over the
// frame. TogglePinned picks the direction: MoveToAutoHideBar records the side in m_dwLastSide, has
// AddBar make a tab and floats the bar hidden; DockBackFromAutoHideBar undoes this. A tab knows
// its bar by window handle, and FindBarByHandle resolves it through the frame's bar list.
// m_dwLastSide ties a bar to its auto-hide bar, so it must be set before AddBar and cleared after
// RemoveBar. CreateFrameBars has to run first, since unpinning does nothing on a side without an
// auto-hide bar.
IMPLEMENT_DYNCREATE(SECAutoHideBar, SECControlBar)
IMPLEMENT_DYNCREATE(SECFrameBar, SECControlBar)

namespace {
const int kBarThick = 24;
const int kFirstTabOffset = 24;

// Both lookups below scan this one table, so they stay each other's inverse when a row changes.
struct SideMap {
  DWORD dwSide;
  UINT nDockBarID;
};
const SideMap kSides[] = {{CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                          {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                          {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
                          {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM}};
}  // namespace

// The match is exact: a combination such as left plus top finds no row and gives 0.
UINT SECSideToDockBarID(DWORD dwSide) {
  for (const SideMap& m : kSides)
    if (m.dwSide == dwSide) return m.nDockBarID;
  return 0;
}

DWORD SECDockBarIDToSide(UINT nDockBarID) {
  for (const SideMap& m : kSides)
    if (m.nDockBarID == nDockBarID) return m.dwSide;
  return 0;
}

// A font is made only for a handle that is NULL, so a second call keeps the fonts and just
// refreshes the metrics. The caller owns both handles and must delete them. With a menu font
// height of -12, a menu height of 20 and a small icon of 16, the results are text height 12,
// thickness 20 and offset 4.
void SECMakeTabFonts(HFONT& hFontHorz, HFONT& hFontVert, int& nTextHeight, int& nTabThick, int& nTextOffset) {
  NONCLIENTMETRICSA ncm;
  memset(&ncm, 0, sizeof(ncm));
  // The system checks the size field, so it has to be set before the call.
  ncm.cbSize = sizeof(ncm);
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  if (hFontHorz == NULL) hFontHorz = ::CreateFontIndirectA(&ncm.lfMenuFont);
  if (hFontVert == NULL) {
    LOGFONTA lf = ncm.lfMenuFont;
    // Angles are in tenths of a degree, and a negative one turns clockwise. Escapement and
    // orientation get the same value, so the line and its letters turn together.
    lf.lfEscapement = lf.lfOrientation = -900;
    // A TrueType face replaces the menu face here, because a raster font could not be turned.
    lstrcpynA(lf.lfFaceName, "verdana", LF_FACESIZE);
    hFontVert = ::CreateFontIndirectA(&lf);
  }
  // A negative lfHeight is a character height, a positive one a cell height; only the magnitude is
  // used.
  nTextHeight = abs(ncm.lfMenuFont.lfHeight);
  nTabThick = std::max<int>(ncm.iMenuHeight, ::GetSystemMetrics(SM_CYSMICON));
  nTextOffset = (nTabThick - nTextHeight) / 2;
}

// ---- the auto-hide bar -----------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(SECAutoHideBar, SECControlBar)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_NCCALCSIZE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

SECAutoHideBar::SECAutoHideBar()
    : m_hFontHorz(NULL),
      m_hFontVert(NULL),
      m_nTextHeight(0),
      m_nTabThick(0),
      m_nTextOffset(0),
      m_nTabs(0),
      m_nBarThick(kBarThick),
      m_crBack(::GetSysColor(COLOR_BTNFACE)),
      m_hThemeRebar(NULL),
      m_dwSide(0),
      m_pFrame(NULL) {}

SECAutoHideBar::~SECAutoHideBar() {
  // After OnDestroy the list is already empty and this does nothing. Otherwise the tabs go while
  // the bar's own window still exists, before the base destructor destroys it.
  DeleteTabs();
  if (m_hFontHorz != NULL) ::DeleteObject(m_hFontHorz);
  if (m_hFontVert != NULL) ::DeleteObject(m_hFontVert);
}

// The frame and side are stored before the window is made, because messages sent during creation
// reach OnNcCalcSize and from there ShowIfNotEmpty, which reads m_pFrame. The side has its own
// field since CreateEx overwrites m_dwStyle with bits of the creation style.
BOOL SECAutoHideBar::Create(CFrameWnd* pFrame, DWORD dwStyle) {
  m_pFrame = pFrame;
  m_dwSide = dwStyle & CBRS_ALIGN_ANY;
  SetBarStyle(dwStyle);
  DWORD dwCreate = 0x5000004E;
  if (pFrame->GetStyle() & WS_THICKFRAME) dwCreate |= CBRS_BORDER_LEFT;
  return SECControlBar::Create(pFrame, NULL, dwCreate, 0, FindUnusedBarID(pFrame, 0x8000));
}

// Both arguments are ignored: the length is that of the frame's whole window and the thickness is
// m_nBarThick. An 800 by 600 frame gives 800 by 24 for a horizontal bar and 24 by 600 for a
// vertical one. Without a frame window the length is 0.
CSize SECAutoHideBar::CalcFixedLayout(BOOL, BOOL) {
  CRect rect(0, 0, 0, 0);
  if (m_pFrame != NULL && m_pFrame->m_hWnd != NULL) m_pFrame->GetWindowRect(rect);
  if (m_dwStyle & CBRS_ORIENT_HORZ) return CSize(rect.Width(), m_nBarThick);
  return CSize(m_nBarThick, rect.Height());
}

// The requested length is dropped, so a layout pass cannot resize this bar.
CSize SECAutoHideBar::CalcDynamicLayout(int, DWORD dwMode) {
  return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void SECAutoHideBar::EnableDocking(DWORD dwDockStyle) { SECControlBar::EnableDocking(dwDockStyle); }

CDockContext* SECAutoHideBar::CreateDockContext() { return new SECAutoHideBarDockContext(this); }

int SECAutoHideBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CControlBar::OnCreate(lpcs) == -1) return -1;
  SECMakeTabFonts(m_hFontHorz, m_hFontVert, m_nTextHeight, m_nTabThick, m_nTextOffset);
  // This allows any side for now; CreateFrameBars narrows it to the bar's own side after creation.
  EnableDocking(CBRS_ALIGN_ANY);
  return 0;
}

// The array owns the tabs. A tab's window is destroyed before its object is deleted, so that its
// OnDestroy can still run and stop the hover timer.
void SECAutoHideBar::DeleteTabs() {
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) {
    SECAutoHideBarBtn* pTab = static_cast<SECAutoHideBarBtn*>(m_arrTabs[i]);
    if (pTab->m_hWnd != NULL) pTab->DestroyWindow();
    delete pTab;
  }
  m_arrTabs.RemoveAll();
  m_nTabs = 0;
}

void SECAutoHideBar::OnDestroy() {
  DeleteTabs();
  SECControlBar::OnDestroy();
}

// Invariant 3: nothing on the bar itself starts a drag.
void SECAutoHideBar::OnLButtonDown(UINT, CPoint) {}
void SECAutoHideBar::OnLButtonDblClk(UINT, CPoint) {}

void SECAutoHideBar::OnTimer(UINT_PTR nIDEvent) { OnBarTimer(nIDEvent); }

// The early return in ShowIfNotEmpty keeps this from asking the frame for another layout when the
// visibility already fits the tab count.
void SECAutoHideBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
  ShowIfNotEmpty();
  Default();
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL SECAutoHideBar::OnEraseBkgnd(CDC*) { return TRUE; }

void SECAutoHideBar::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  dc.FillSolidRect(rect, IsGradientDrawStyle() ? GetSchemeSysColor(2) : GetBlendedSysColor(3));
  // There is no size handler in this class, so painting is where the tabs take up a changed client
  // area.
  LayoutTabs();
  ShowIfNotEmpty();
}

// The comparison is by window handle. AddBar refuses bars without a window, so no tab carries a
// NULL handle that a windowless bar could match by accident.
SECAutoHideBarBtn* SECAutoHideBar::FindTab(SECControlBar* pBar) const {
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) {
    SECAutoHideBarBtn* pTab = static_cast<SECAutoHideBarBtn*>(m_arrTabs[i]);
    if (pBar != NULL && pTab->m_hWndBar == pBar->m_hWnd) return pTab;
  }
  return NULL;
}

// Adding a bar twice leaves its first tab in place. The tab keeps only the window handle, which is
// why a bar without a window is refused.
void SECAutoHideBar::AddBar(SECControlBar* pBar) {
  if (pBar == NULL || pBar->m_hWnd == NULL || FindTab(pBar) != NULL) return;
  CString strTitle;
  pBar->GetWindowText(strTitle);
  // The side comes from the bar and not from this auto-hide bar, so callers set m_dwLastSide
  // first. With 0 the tab would draw its line as a bottom tab does.
  UINT nSide = SECSideToDockBarID(pBar->m_dwLastSide);
  SECAutoHideBarBtn* pTab = new SECAutoHideBarBtn;
  // The empty rectangle is temporary; LayoutTabs gives the tab its place once it is in the array.
  if (!pTab->Create(strTitle, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nSide, pBar->m_hWnd)) {
    delete pTab;
    return;
  }
  m_arrTabs.Add(pTab);
  // The icon is set before the layout because its size counts in both the label length and the tab
  // length.
  HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_SMALL, 0);
  if (hIcon != NULL) pTab->SetIcon(hIcon);
  pTab->m_pOwner = this;
  // The first tab has no neighbour to share the bar with, so it starts wide and shows its title.
  if (m_nTabs++ == 0) pTab->m_bWide = TRUE;
  LayoutTabs();
  ShowIfNotEmpty();
  Invalidate();
}

// The tab leaves the array before its window is destroyed, so a search or layout during the
// destruction cannot meet it. A bar without a tab is ignored.
void SECAutoHideBar::RemoveBar(SECControlBar* pBar) {
  SECAutoHideBarBtn* pTab = FindTab(pBar);
  if (pTab == NULL) return;
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) {
    if (m_arrTabs[i] == pTab) {
      m_arrTabs.RemoveAt(i);
      break;
    }
  }
  pTab->DestroyWindow();
  delete pTab;
  m_nTabs = (int)m_arrTabs.GetSize();
  if (m_nTabs == 1) static_cast<SECAutoHideBarBtn*>(m_arrTabs[0])->m_bWide = TRUE;  // invariant 1
  ShowIfNotEmpty();
  LayoutTabs();
  Invalidate();
}

// One tab at most ends up wide; NULL would make them all narrow. Narrowing shortens just the tabs
// that have an icon to show instead of the title.
void SECAutoHideBar::SetWideTab(SECAutoHideBarBtn* pWide) {
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) {
    SECAutoHideBarBtn* pTab = static_cast<SECAutoHideBarBtn*>(m_arrTabs[i]);
    pTab->m_bWide = pTab == pWide;
    pTab->Invalidate();
  }
  LayoutTabs();
}

// The first pass finds the longest label, the second places the tabs one after another from
// kFirstTabOffset. Using the longest label for the wide tab keeps the row's length steady when the
// hover moves between tabs with icons. With labels of 80 and 110, the first tab wide and the
// second an icon, the tabs span 24 to 140 and 140 to 162.
void SECAutoHideBar::LayoutTabs() {
  if (m_hWnd == NULL) return;
  CClientDC dc(this);
  int nLabel = 0;
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++)
    nLabel = std::max(nLabel, static_cast<SECAutoHideBarBtn*>(m_arrTabs[i])->GetLabelLength(&dc));
  CRect rcClient;
  GetClientRect(rcClient);
  int nAt = kFirstTabOffset;
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) {
    SECAutoHideBarBtn* pTab = static_cast<SECAutoHideBarBtn*>(m_arrTabs[i]);
    int nLen = pTab->GetTabLength(nLabel);
    CRect rc;
    // Side tabs are 20 wide and lie against the outer edge of the client area. In a client area 24
    // high a top tab spans 0 to 22, which leaves 2 pixels towards the frame's inside.
    switch (m_dwSide) {
      case CBRS_ALIGN_TOP: rc.SetRect(nAt, rcClient.top, nAt + nLen, rcClient.bottom - 2); break;
      case CBRS_ALIGN_BOTTOM: rc.SetRect(nAt, rcClient.top + 4, nAt + nLen, rcClient.Height() + 4); break;
      case CBRS_ALIGN_LEFT: rc.SetRect(rcClient.left, nAt, rcClient.left + 20, nAt + nLen); break;
      default: rc.SetRect(rcClient.right - 20, nAt, rcClient.right, nAt + nLen); break;
    }
    pTab->MoveWindow(rc);
    pTab->UpdateWindow();
    nAt += nLen;
  }
}

// The bar's own style bit is tested, so a hidden parent does not count as a hidden bar. Going
// through the frame lays it out again at once, which gives back or takes the bar's strip of space.
void SECAutoHideBar::ShowIfNotEmpty() {
  if (m_hWnd == NULL) return;
  BOOL bShow = m_nTabs > 0;
  if (((GetStyle() & WS_VISIBLE) != 0) == bShow) return;
  if (m_pFrame != NULL) m_pFrame->ShowControlBar(this, bShow, FALSE);
  else ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

// The lookup is repeated on each use instead of keeping a pointer: a bar that has left the frame's
// list gives NULL and not a stale object.
SECControlBar* SECAutoHideBar::FindBarByHandle(HWND hWnd) const {
  if (m_pFrame == NULL || hWnd == NULL) return NULL;
  for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_pFrame->m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd == hWnd && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar))) return static_cast<SECControlBar*>(pBar);
  }
  return NULL;
}

// An unpinned bar is hidden until it slides out, so a visible bar behind a tab counts as slid out.
// Sides without an auto-hide bar are skipped, and pBar itself is not reported.
SECControlBar* SECAutoHideBar::FindOtherSlidOutBar(SECControlBar* pBar) const {
  static const DWORD kOrder[] = {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP};
  for (DWORD dwSide : kOrder) {
    SECAutoHideBar* pAuto = ForSide(m_pFrame, dwSide);
    if (pAuto == NULL) continue;
    for (INT_PTR i = 0; i < pAuto->m_arrTabs.GetSize(); i++) {
      SECControlBar* pOther = FindBarByHandle(static_cast<SECAutoHideBarBtn*>(pAuto->m_arrTabs[i])->m_hWndBar);
      if (pOther != NULL && pOther != pBar && (pOther->GetStyle() & WS_VISIBLE)) return pOther;
    }
  }
  return NULL;
}

// The match uses the side fixed at creation, so the bar is found even while hidden or docked
// elsewhere. Side 0, the value of a bar that was never unpinned, gives NULL.
SECAutoHideBar* SECAutoHideBar::ForSide(CFrameWnd* pFrame, DWORD dwSide) {
  if (pFrame == NULL || dwSide == 0) return NULL;
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    if (pBar->IsKindOf(RUNTIME_CLASS(SECAutoHideBar)) && static_cast<SECAutoHideBar*>(pBar)->m_dwSide == dwSide)
      return static_cast<SECAutoHideBar*>(pBar);
  }
  return NULL;
}

// It can be called again: a side that already has its auto-hide bar, or whose dock bar is not a
// SECDockBar, is passed over. After a failure the bars made for earlier sides remain.
BOOL SECAutoHideBar::CreateFrameBars(CFrameWnd* pFrame) {
  static const DWORD kOrder[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
  for (DWORD dwSide : kOrder) {
    CControlBar* pDock = pFrame->GetControlBar(SECSideToDockBarID(dwSide));
    if (pDock == NULL || !pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)) || ForSide(pFrame, dwSide) != NULL) continue;
    SECAutoHideBar* pAuto = new SECAutoHideBar;
    // From here the bar deletes itself once its window is destroyed, so no pointer to it is kept
    // for cleanup.
    pAuto->m_bAutoDelete = TRUE;
    if (!pAuto->Create(pFrame, dwSide | 2)) {
      delete pAuto;
      return FALSE;
    }
    pAuto->SECControlBar::EnableDocking(dwSide);
    SECDockBar* pSECDock = static_cast<SECDockBar*>(pDock);
    pAuto->m_fPctWidth = 1.0f;
    pSECDock->DockBarAtRowPos(pAuto, 0, 0);
    // The new bar holds no tab yet; AddBar shows it with the first one.
    pFrame->ShowControlBar(pAuto, FALSE, FALSE);
  }
  return TRUE;
}

// ---- the bar side ----------------------------------------------------------------------------------------
CFrameWnd* SECControlBar::GetDockingFrame() const {
  // The dock site is set once docking is enabled. Before that, the parent given at creation stands
  // in if it is a frame with a live window.
  if (m_pDockSite != NULL) return m_pDockSite;
  if (m_pCreatingParent != NULL && m_pCreatingParent->m_hWnd != NULL && m_pCreatingParent->IsFrameWnd())
    return static_cast<CFrameWnd*>(m_pCreatingParent);
  return NULL;
}

// This takes effect once per bar; later calls return TRUE straight away. A bar that does not allow
// auto-hiding gets FALSE and stays unregistered.
BOOL SECControlBar::AttachAutoHideBars() {
  if (m_bAutoHideRegistered) return TRUE;
  if (!m_bAutoHideAllowed) return FALSE;
  CFrameWnd* pFrame = GetDockingFrame();
  if (m_dwLastSide != 0)
    if (SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(pFrame, m_dwLastSide)) pAuto->AddBar(this);
  if (pFrame != NULL) pFrame->ShowControlBar(this, TRUE, FALSE);
  m_bAutoHideRegistered = TRUE;
  m_bPinned = TRUE;
  return TRUE;
}

void SECControlBar::MoveToAutoHideBar(DWORD dwSide) {
  CFrameWnd* pFrame = GetDockingFrame();
  SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(pFrame, dwSide);
  CControlBar* pDock = pFrame != NULL ? pFrame->GetControlBar(SECSideToDockBarID(dwSide)) : NULL;
  // Nothing has been changed up to here, so a missing bar on that side leaves the control bar
  // docked and pinned.
  if (pAuto == NULL || pDock == NULL) return;
  m_dwLastSide = dwSide;
  m_bPinned = FALSE;
  pAuto->AddBar(this);
  if (pAuto->m_pDockBar != pDock) {
    if (dwSide == CBRS_ALIGN_LEFT) {
      CRect rect;
      pDock->GetClientRect(rect);
      // DockControlBar takes its rectangle in screen coordinates.
      pDock->ClientToScreen(rect);
      pFrame->DockControlBar(pAuto, static_cast<CDockBar*>(pDock), rect);
    } else {
      pFrame->DockControlBar(pAuto, static_cast<CDockBar*>(pDock));
    }
  }
  // Hiding comes before floating, so the mini frame does not flash up at (400, 400). That point is
  // just a parking place: SlideBar moves the frame to the edge before showing it.
  pFrame->ShowControlBar(this, FALSE, FALSE);
  pFrame->FloatControlBar(this, CPoint(400, 400), CBRS_ALIGN_TOP);
  if (CFrameWnd* pMini = GetParentFrame())
    if (pMini != pFrame) pMini->ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
  pFrame->RecalcLayout();
}

// m_dwLastSide is needed to find both the auto-hide bar and the dock bar, so it is cleared near
// the end. While it is set and the bar floats, CalcDynamicLayout also sizes the bar for sliding.
void SECControlBar::DockBackFromAutoHideBar(BOOL bShow) {
  CFrameWnd* pFrame = GetDockingFrame();
  if (pFrame == NULL) return;
  if (SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(pFrame, m_dwLastSide)) pAuto->RemoveBar(this);
  CControlBar* pDock = pFrame->GetControlBar(SECSideToDockBarID(m_dwLastSide));
  if (pDock != NULL) {
    // Its frame may have lost the caption while the bar was unpinned.
    if (CFrameWnd* pMini = GetParentFrame())
      if (pMini != pFrame) pMini->ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);
    pFrame->DockControlBar(this, static_cast<CDockBar*>(pDock));
    if (pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)))
      static_cast<SECDockBar*>(pDock)->ExpandBar(this, (m_dwExStyle & BARX_EXPAND_BUTTON) && m_bWasExpanded ? 1 : 2);
  }
  m_bPinned = TRUE;
  m_dwLastSide = 0;
  // This show is delayed and takes effect in the layout that follows.
  if (bShow) pFrame->ShowControlBar(this, TRUE, TRUE);
  pFrame->RecalcLayout();
}

void SECControlBar::TogglePinned() {
  CFrameWnd* pFrame = GetDockingFrame();
  if (pFrame == NULL || !m_bAutoHideAllowed) return;
  if (m_bPinned) {
    // The side is that of the dock bar holding the bar: right, left, top, bottom.
    DWORD dwSide = IsDockedRight()    ? CBRS_ALIGN_RIGHT
                   : IsDockedLeft()   ? CBRS_ALIGN_LEFT
                   : IsDockedTop()    ? CBRS_ALIGN_TOP
                   : IsDockedBottom() ? CBRS_ALIGN_BOTTOM
                                      : 0;
    // A pinned bar that is docked on no edge, such as a floating one, stays as it is.
    if (dwSide != 0) MoveToAutoHideBar(dwSide);
    return;
  }
  if (m_dwLastSide != 0) DockBackFromAutoHideBar(TRUE);
}

void SECControlBar::SlideOut() {
  // The delayed show lets the bar appear with the layout that SlideBar gives its mini frame, when
  // the frame is already at its first strip.
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->ShowControlBar(this, TRUE, TRUE);
  SlideBar(TRUE);
}

void SECControlBar::SlideIn() {
  // Dragging a dock bar's splitter takes the cursor off the bar. It stays out and takes the focus,
  // so that losing the focus later makes OnKillFocus slide it in.
  if (SECDockBar::IsResizing()) {
    SetFocus();
    return;
  }
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->ShowControlBar(this, FALSE, TRUE);
  SlideBar(FALSE);
}

// What moves is the mini frame around the bar. Its edge next to the auto-hide bar stays fixed
// while the opposite edge travels, and the steps run to the end before the call returns.
void SECControlBar::SlideBar(BOOL bShow) {
  CFrameWnd* pFrame = GetDockingFrame();
  CFrameWnd* pMini = GetParentFrame();
  // A docked bar has the main frame as its parent frame, and sliding that would move the whole
  // application window.
  if (pFrame == NULL || pMini == NULL || pMini == pFrame) return;
  // These flags name no docked state, so CalcDynamicLayout reaches its auto-hide branch and
  // answers with the docked thickness and the length of the side's dock bar.
  CSize size = CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  int w = size.cx, h = size.cy;
  // 1. No caption, border or sizing frame while sliding.
  ::SetWindowLongA(pMini->m_hWnd, GWL_STYLE, (LONG)(pMini->GetStyle() & 0xFF3BD5FF));
  ::SetWindowLongA(pMini->m_hWnd, GWL_EXSTYLE, (LONG)(pMini->GetExStyle() & ~0x20301));
  // 2. The rectangle beside the auto-hide bar of the side.
  CWnd* pEdge = SECAutoHideBar::ForSide(pFrame, m_dwLastSide);
  if (pEdge == NULL) pEdge = pFrame->GetControlBar(SECSideToDockBarID(m_dwLastSide));
  if (pEdge == NULL) return;
  CRect r;
  pEdge->GetWindowRect(r);
  BOOL bAlongX = m_dwLastSide == CBRS_ALIGN_LEFT || m_dwLastSide == CBRS_ALIGN_RIGHT;
  if (m_dwLastSide == CBRS_ALIGN_LEFT) {
    r.DeflateRect(0, 2);
    h = r.Height();
  } else if (m_dwLastSide == CBRS_ALIGN_RIGHT) {
    r.top += 2;
    h = r.Height();
  } else {
    w = r.Width();
  }
  // The argument is how far the bar is out. With r.left at 0 and 276 out, a left bar spans 30 to
  // 306; with r.right at 1000 a right bar spans 695 to 971. At 0 the rectangle is empty and place
  // hides the frame.
  auto rectAt = [&](int e) {
    switch (m_dwLastSide) {
      case CBRS_ALIGN_LEFT: return CRect(r.left + 30, r.top, r.left + 30 + e, r.bottom);
      case CBRS_ALIGN_RIGHT: return CRect(r.right - 29 - e, r.top, r.right - 29, r.bottom);
      case CBRS_ALIGN_TOP: return CRect(r.left, r.top + 30, r.right, r.top + 30 + e);
      default: return CRect(r.left, r.bottom - 30 - e, r.right, r.bottom - 30);
    }
  };
  int e = bAlongX ? w : h;
  auto place = [&](const CRect& rc) {
    if (rc.IsRectEmpty()) {
      pMini->ShowWindow(SW_HIDE);
      return;
    }
    // The frame is shown without activation, because a tab reacts to the mouse only while the main
    // window is the active one.
    pMini->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pMini->RecalcLayout();
  };
  if (m_nSlideTime > 0) {
    // 3. Five steps; the edge next to the auto-hide bar stays where it is. Hiding ends
    //    hidden: the remainder of the division must not leave a sliver of the bar out.
    int s = e / 5;
    for (int i = 1; i <= 5; i++) {
      // The remainder of the division goes to the innermost strip. For 276 the step is 55: showing
      // goes through 56, 111, 166, 221 and 276, hiding through 221, 166, 111, 56 and 0.
      place(rectAt(bShow ? e - (5 - i) * s : (i == 5 ? 0 : e - i * s)));
      // No messages are handled inside the loop, so each step has to paint at once to be seen.
      pMini->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      if (!bShow) {
        // A shrinking bar uncovers part of the main frame, which must be repainted before the next
        // step.
        pFrame->RecalcLayout();
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      }
      ::Sleep((DWORD)(m_nSlideTime / 5));
    }
  } else {
    // 4. At once.
    if (bShow) place(rectAt(e));
    else pMini->ShowWindow(SW_HIDE);
    Invalidate();
    UpdateWindow();
  }
  m_szFloat = CSize(w, h);  // 5.
}

// ---- the frame bar ---------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(SECFrameBar, SECControlBar)
  ON_WM_PARENTNOTIFY()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL SECFrameBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

void SECFrameBar::OnParentNotify(UINT, LPARAM) { Default(); }

// A click in a floating bar activates the main window at the top of the owner chain instead of the
// mini frame. MA_ACTIVATE still lets the click through to the window under the cursor.
int SECFrameBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  if (IsFloating()) {
    CWnd* pTop = GetTopLevelParent();
    if (pTop != NULL) pTop->SetActiveWindow();
    return MA_ACTIVATE;
  }
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
