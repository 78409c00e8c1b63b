// AfxControlBar.cpp - CControlBar: styles, layout, delayed show, painting, command
// user-interface updates, tool tips and fly-by prompts.
#include "afxext.h"

#include <algorithm>

// Gives bars their common behaviour: taking a strip of the frame, delayed showing, painting,
// prompts and command updates. WM_SIZEPARENT drives the layout: OnSizeParent settles a pending
// show or hide, asks the virtual CalcDynamicLayout for a size and cuts it from the shared free
// rectangle. Mouse moves go through UpdateToolTip to the virtual OnToolHitTest, whose answer also
// decides whether a click drags the bar. CalcInsideRect and the drawing methods must agree on
// border and gripper sizes. OnDestroy undocks the bar before the destructor frees its docking
// context and element array.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

void AFXAPI AfxRegisterControlBarClasses() {
  for (LPCSTR lpszName : {AFX_WNDCONTROLBAR, AFX_WNDCONTROLBAR_OLD}) {
    WNDCLASSA wndcls;
    ZeroMemory(&wndcls, sizeof(wndcls));
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wndcls.lpfnWndProc = ::DefWindowProcA;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    // Windows expects a system colour index plus one here, so that index 0 is not mistaken for no
    // brush.
    wndcls.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wndcls.lpszClassName = lpszName;
    AfxRegisterClass(&wndcls);
  }
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_bAutoDelete(FALSE), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2),
      m_cxDefaultGap(2), m_nMRUWidth(32767), m_nCount(0), m_pData(NULL), m_nStateFlags(0), m_dwStyle(0),
      m_dwDockStyle(0), m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL), m_nHitLast(-1),
      m_pToolTip(NULL) {}

CControlBar::~CControlBar() {
  // The window goes while this class's handlers still answer its last messages.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
  // OnDestroy has already cleared this when the window was destroyed above; the branch serves a
  // bar that is still docked but has no window.
  if (m_pDockBar != NULL) {
    m_pDockBar->RemoveControlBar(this);
    m_pDockBar = NULL;
  }
  if (m_pDockSite != NULL) m_pDockSite->RemoveControlBar(this);
  delete m_pDockContext;
  m_pDockContext = NULL;
  // The array comes from calloc, so free matches it. No element destructors run here: a derived
  // bar whose elements own something must release it first.
  free(m_pData);
  m_pData = NULL;
  delete m_pToolTip;
}

// With m_bAutoDelete set the bar must have been made with new, and nothing may touch the object
// after this call.
void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCTA& cs) {
  AfxRegisterControlBarClasses();
  if (cs.lpszClass == NULL) cs.lpszClass = AFX_WNDCONTROLBAR;
  // The bar style is kept apart from the window style (invariant 1).
  cs.style &= ~(DWORD)CBRS_ALL;
  return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  // The default handling comes first, so a refused creation never registers the bar with a frame.
  if (Default() == -1) return -1;
  // A bar made in a frame has that frame as its dock site.
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  // Only a direct frame parent counts; a bar created inside another kind of window gets no dock
  // site here.
  if (pParent != NULL && pParent->IsFrameWnd()) {
    m_pDockSite = reinterpret_cast<CFrameWnd*>(pParent);
    m_pDockSite->AddControlBar(this);
  }
  return 0;
}

void CControlBar::OnDestroy() {
  // Done while the bar still has its window and owner, so that its prompt does not stay on the
  // status line.
  ResetStatusText();
  if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL) m_pToolTip->DestroyWindow();
  // A bar without a window is docked nowhere.
  if (m_pDockBar != NULL) {
    // The member is cleared before the removal, so the bar already reads as undocked during it and
    // the destructor will not remove it a second time.
    CDockBar* pDockBar = m_pDockBar;
    m_pDockBar = NULL;
    // The dock bar must not destroy its floating frame from inside this destruction.
    CDockContext* pContext = m_pDockContext;
    m_pDockContext = NULL;
    pDockBar->RemoveControlBar(this);
    // Put back because the destructor still has to delete the context.
    m_pDockContext = pContext;
  }
  CFrameWnd* pFrame = m_pDockSite;
  if (pFrame != NULL && pFrame->m_hWnd != NULL) pFrame->DelayRecalcLayout();
  Default();
}

// Replaces the whole array; old elements are lost, not copied. New ones are zero-filled without
// constructors: 5 elements of 16 bytes give 80 zero bytes and m_nCount 5. A count of 0 leaves
// m_pData NULL and succeeds; a failed allocation leaves the bar empty with m_nCount 0.
BOOL CControlBar::AllocElements(int nElements, int cbElement) {
  free(m_pData);
  m_pData = NULL;
  m_nCount = 0;
  if (nElements > 0) {
    m_pData = calloc((size_t)nElements, (size_t)cbElement);
    if (m_pData == NULL) return FALSE;
  }
  m_nCount = nElements;
  return TRUE;
}

// ---- style and docking ------------------------------------------------------------------------
void CControlBar::SetBarStyle(DWORD dwStyle) {
  dwStyle &= CBRS_ALL;
  if (m_dwStyle == dwStyle) return;
  DWORD dwOldStyle = m_dwStyle;
  // Stored before the hook runs, so OnBarStyleChange sees the new style in m_dwStyle and gets the
  // old one only as its argument.
  m_dwStyle = dwStyle;
  OnBarStyleChange(dwOldStyle, dwStyle);
}

// The four values are meant for a horizontal bar; CalcInsideRect turns them for a vertical one.
// Nothing is laid out or repainted here, so the caller has to ask for that.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

// Needs the bar's window, since the fallback owner is read from its parent. A repeated call
// changes the allowed sides but keeps the existing context.
void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (m_pDockContext == NULL) m_pDockContext = CreateDockContext();
  // The bar's commands keep going to the frame it was made in, wherever it floats.
  if (m_hWndOwner == NULL) m_hWndOwner = ::GetParent(m_hWnd);
}

// An override must return an object made with new, because the bar's destructor deletes it.
CDockContext* CControlBar::CreateDockContext() { return new CDockContext(this); }

CFrameWnd* CControlBar::GetDockingFrame() const {
  CFrameWnd* pFrame = GetParentFrame();
  return pFrame != NULL ? pFrame : m_pDockSite;
}

// A dock bar answers from its own flag, another bar from the dock bar holding it; a bar in no dock
// bar counts as not floating.
BOOL CControlBar::IsFloating() const {
  if (IsDockBar()) return static_cast<const CDockBar*>(this)->m_bFloating;
  return m_pDockBar != NULL && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  return (m_nStateFlags & delayShow) || (m_hWnd != NULL && (GetStyle() & WS_VISIBLE) != 0);
}

void CControlBar::DelayShow(BOOL bShow) {
  // Both flags go first, so only the latest request counts. On a visible bar, a hide sets
  // delayHide; a show right after it clears that and sets nothing, as the window is already
  // visible.
  m_nStateFlags &= ~(delayHide | delayShow);
  if (m_hWnd == NULL) return;
  BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
  if (bShow && !bVisible) m_nStateFlags |= delayShow;
  else if (!bShow && bVisible) m_nStateFlags |= delayHide;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  // The result mixes bar style and window visibility in one value, which OnSizeParent then tests
  // for both.
  DWORD dwStyle = (m_dwStyle & CBRS_ALL) | (GetStyle() & WS_VISIBLE);
  if (!(m_nStateFlags & (delayHide | delayShow))) return dwStyle;
  UINT swpFlags = 0;
  if (m_nStateFlags & delayHide) {
    dwStyle &= ~WS_VISIBLE;
    if (GetStyle() & WS_VISIBLE) swpFlags = SWP_HIDEWINDOW;
  } else {
    dwStyle |= WS_VISIBLE;
    if (!(GetStyle() & WS_VISIBLE)) swpFlags = SWP_SHOWWINDOW;
  }
  // A query only measures; the real layout carries the change out.
  if (lpLayout != NULL && lpLayout->hDWP != NULL) {
    // Cleared only in a real layout; after a query the request still waits. If the window already
    // has the wanted state, swpFlags is 0 and the flags are dropped without touching the window.
    m_nStateFlags &= ~(delayHide | delayShow);
    if (swpFlags != 0)
      lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, NULL, 0, 0, 0, 0,
                                        swpFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return dwStyle;
}

// ---- layout ---------------------------------------------------------------------------------------
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  DWORD dwStyle = m_dwStyle;
  // These widths match what DrawBorders paints: one line per side, two with the 3-D border.
  int n3D = (dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (dwStyle & CBRS_BORDER_LEFT) rect.left += n3D * AFX_CX_BORDER;
  if (dwStyle & CBRS_BORDER_TOP) rect.top += n3D * AFX_CY_BORDER;
  if (dwStyle & CBRS_BORDER_RIGHT) rect.right -= n3D * AFX_CX_BORDER;
  if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= n3D * AFX_CY_BORDER;
  // True only for a docked bar with a gripper; a floating bar reserves no room for one.
  BOOL bGripper = (dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) == CBRS_GRIPPER;
  // 2 + 3 + 2 + 3 = 10 pixels. With the default left border of 6, the content of a horizontal bar
  // without edge lines starts at 16.
  int cxGripper = AFX_CX_BORDER_GRIPPER + AFX_CX_GRIPPER + AFX_CX_BORDER_GRIPPER + AFX_CX_GRIPPER;
  if (bHorz) {
    rect.left += m_cxLeftBorder + (bGripper ? cxGripper : 0);
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    // Vertical: the left/right borders run along the length.
    rect.left += m_cyTopBorder;
    rect.top += m_cxLeftBorder + (bGripper ? cxGripper : 0);
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // 32767 stands for "as long as possible"; OnSizeParent later cuts it to the space available.
  CSize size(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
  CRect rect(0, 0, 0, 0);
  CalcInsideRect(rect, bHorz);
  // The borders around an empty inside.
  if (size.cx != 32767) size.cx = -rect.Width();
  if (size.cy != 32767) size.cy = -rect.Height();
  return size;
}

// The base class uses nLength only to recognise a plain docked layout and always returns the fixed
// size. Bars that can wrap or be resized override this.
CSize CControlBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
    return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZDOCK);
  return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZ);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
  // Comes before the visibility test, so that a bar being hidden has its hide queued even though
  // it takes no space.
  DWORD dwStyle = RecalcDelayShow(lpLayout);
  if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY)) return 0;
  // A private copy: lpLayout->rect shrinks below for the bars that follow, while this one becomes
  // the bar's own place.
  CRect rect(lpLayout->rect);
  CSize sizeAvail = rect.Size();
  DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
  if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING)) dwMode |= LM_HORZ | LM_MRUWIDTH;
  else if (dwStyle & CBRS_ORIENT_HORZ) dwMode |= LM_HORZ | LM_HORZDOCK;
  else dwMode |= LM_VERTDOCK;
  CSize size = CalcDynamicLayout(-1, dwMode);
  // A stretched length of 32767 is cut here. In a free area of 800 by 600, a top bar asking for
  // 32767 by 26 gets 800 by 26, and the next bar starts at top 26.
  size.cx = std::min(size.cx, sizeAvail.cx);
  size.cy = std::min(size.cy, sizeAvail.cy);
  if (size.cx < 0) size.cx = 0;
  if (size.cy < 0) size.cy = 0;
  if (dwStyle & CBRS_ORIENT_HORZ) {
    // Stacked strips add up in height, while the width needed is that of the widest bar; vertical
    // bars do the reverse.
    lpLayout->sizeTotal.cy += size.cy;
    lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
    if (dwStyle & CBRS_ALIGN_TOP) {
      lpLayout->rect.top += size.cy;
    } else {
      // A bottom bar is placed against the far edge: with bottom 600 and height 26 its top is 574,
      // which also becomes the new bottom of the free area.
      rect.top = rect.bottom - size.cy;
      lpLayout->rect.bottom -= size.cy;
    }
  } else {
    lpLayout->sizeTotal.cx += size.cx;
    lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
    if (dwStyle & CBRS_ALIGN_LEFT) {
      lpLayout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      lpLayout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  // Without hDWP this is a query: the sizes and the free rectangle are updated, but no window
  // moves.
  if (lpLayout->hDWP != NULL) AfxRepositionWindow(lpLayout, m_hWnd, &rect);
  return 0;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
  Default();
  // A bar shown or hidden behind the frame's back needs a new layout of its frame.
  if ((lpWndPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && m_pDockSite != NULL && !IsDockBar())
    m_pDockSite->DelayRecalcLayout();
}

// ---- painting ------------------------------------------------------------------------------------
BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  // Shrinks rect to the area inside the lines, so the gripper is placed relative to that.
  DrawBorders(pDC, rect);
  DrawGripper(pDC, rect);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  DWORD dwStyle = m_dwStyle;
  if (!(dwStyle & CBRS_BORDER_ANY)) return;
  COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
  // One line per bordered side: shadow on top and left, highlight on bottom and right
  // (the bar looks set into its frame); the 3-D border adds the inner line.
  if (dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrShadow);
  if (dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrShadow);
  if (dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrHilite);
  if (dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrHilite);
  // The rectangle moves inward only after the outer lines are drawn. With all four sides, 100 by
  // 30 becomes (1, 1, 99, 29), and (2, 2, 98, 28) after the 3-D lines.
  if (dwStyle & CBRS_BORDER_LEFT) rect.left++;
  if (dwStyle & CBRS_BORDER_TOP) rect.top++;
  if (dwStyle & CBRS_BORDER_RIGHT) rect.right--;
  if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom--;
  if (dwStyle & CBRS_BORDER_3D) {
    if (dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrHilite);
    if (dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrHilite);
    if (dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrShadow);
    if (dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrShadow);
    if (dwStyle & CBRS_BORDER_LEFT) rect.left++;
    if (dwStyle & CBRS_BORDER_TOP) rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT) rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom--;
  }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  if ((m_dwStyle & (CBRS_GRIPPER | CBRS_FLOATING)) != CBRS_GRIPPER) return;
  COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
  // Two raised lines across the leading end of the bar.
  for (int i = 0; i < 2; i++) {
    int nOff = AFX_CX_BORDER_GRIPPER + i * (AFX_CX_GRIPPER + 1);
    if (m_dwStyle & CBRS_ORIENT_HORZ)
      pDC->Draw3dRect(rect.left + nOff, rect.top + m_cyTopBorder, AFX_CX_GRIPPER,
                      rect.Height() - m_cyTopBorder - m_cyBottomBorder, clrHilite, clrShadow);
    else
      pDC->Draw3dRect(rect.left + m_cyTopBorder, rect.top + nOff, rect.Width() - m_cyTopBorder - m_cyBottomBorder,
                      AFX_CX_GRIPPER, clrHilite, clrShadow);
  }
}

// Borders and gripper are painted in the client area, so repainting them means invalidating the
// client area.
void CControlBar::EraseNonClient() { Invalidate(); }

// ---- mouse: dragging, fly-by prompts and tool tips -----------------------------------------------
void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click on no item starts a drag of a dockable bar.
  if (m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1) {
    // The hit test above needs client coordinates, StartDrag needs screen ones, so the conversion
    // must stay after the test.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
    return;
  }
  Default();
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pDockContext != NULL && OnToolHitTest(point, NULL) == -1) {
    m_pDockContext->ToggleDocking();
    return;
  }
  Default();
}

int CControlBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  if (!IsFloating()) return (int)Default();
  // A floating bar activates its main frame, never its own little frame.
  CWnd* pTop = GetTopLevelParent();
  if (m_pDockSite != NULL) pTop = m_pDockSite->GetTopLevelFrame();
  if (pTop != NULL && pTop->m_hWnd != NULL) pTop->SetActiveWindow();
  // The click is still delivered, but the floating frame does not become the active window.
  return MA_NOACTIVATE;
}

// Children are searched from the top of the z-order, so where they overlap the uppermost visible
// one wins.
INT_PTR CControlBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  // Children with an id are the items of a bar by default (dialog bars).
  for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != NULL; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
    if (!(::GetWindowLongA(hWndChild, GWL_STYLE) & WS_VISIBLE)) continue;
    CRect rect;
    ::GetWindowRect(hWndChild, rect);
    ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)(LPRECT)rect, 2);
    if (!rect.PtInRect(point)) continue;
    int nID = ::GetDlgCtrlID(hWndChild);
    // A child without a usable id hides whatever lies beneath it: the search ends instead of going
    // on to lower children.
    if (nID == 0 || nID == -1) return -1;
    if (pTI != NULL) {
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)nID;
      pTI->rect = rect;
      // The tip asks for its text when it is about to show, through TTN_NEEDTEXT.
      pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return nID;
  }
  return -1;
}

BOOL CControlBar::SetStatusText(INT_PTR nHit) {
  CWnd* pOwner = GetOwner();
  if (pOwner != NULL && pOwner->IsFrameWnd()) pOwner = pOwner->GetTopLevelFrame();
  if (pOwner == NULL) pOwner = m_pDockSite;
  if (pOwner == NULL || pOwner->m_hWnd == NULL) return FALSE;
  if (nHit == -1) {
    ResetStatusText();
    return TRUE;
  }
  pOwner->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
  // Remembers that this bar changed the status line, so ResetStatusText restores it once and does
  // nothing for a bar that set no prompt.
  m_nStateFlags |= statusSet;
  return TRUE;
}

void CControlBar::ResetStatusText() {
  if (!(m_nStateFlags & statusSet)) return;
  // Cleared before the message is sent, so a nested call during it returns at once.
  m_nStateFlags &= ~statusSet;
  CWnd* pOwner = GetOwner();
  if (pOwner != NULL && pOwner->IsFrameWnd()) pOwner = pOwner->GetTopLevelFrame();
  if (pOwner == NULL) pOwner = m_pDockSite;
  if (pOwner != NULL && pOwner->m_hWnd != NULL) pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CControlBar::UpdateToolTip(CPoint point) {
  TOOLINFOA ti;
  ZeroMemory(&ti, sizeof(ti));
  ti.cbSize = sizeof(ti);
  INT_PTR nHit = OnToolHitTest(point, &ti);
  // Mouse moves within one item stop here, so prompt and tip change only when the item does.
  if (nHit == m_nHitLast) return;
  m_nHitLast = nHit;
  // The status line shows the item's prompt (fly-by).
  if (m_dwStyle & CBRS_FLYBY) SetStatusText(nHit);
  if (!(m_dwStyle & CBRS_TOOLTIPS)) return;
  if (m_pToolTip == NULL) {
    m_pToolTip = new CToolTipCtrl;
    // A failed creation is not fatal: m_pToolTip returns to NULL and the next change of item tries
    // again.
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
      delete m_pToolTip;
      m_pToolTip = NULL;
      return;
    }
    m_pToolTip->Activate(TRUE);
  }
  // One tool at a time: the item under the mouse, identified by its command id so that
  // the frame's TTN_NEEDTEXT handler finds its text.
  TOOLINFOA tiOld;
  ZeroMemory(&tiOld, sizeof(tiOld));
  tiOld.cbSize = sizeof(tiOld);
  tiOld.hwnd = m_hWnd;
  // Index 0 is asked for on every pass, since each deletion moves the remaining tools down; the
  // loop ends when none is left.
  while (::SendMessageA(m_pToolTip->m_hWnd, TTM_ENUMTOOLSA, 0, (LPARAM)&tiOld)) {
    ::SendMessageA(m_pToolTip->m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&tiOld);
    ZeroMemory(&tiOld, sizeof(tiOld));
    tiOld.cbSize = sizeof(tiOld);
  }
  if (nHit != -1) {
    // uId is a command id here, not a window handle, and the flag would make the control read it
    // as one.
    ti.uFlags &= ~TTF_IDISHWND;
    ti.hwnd = m_hWnd;
    ti.uId = (UINT_PTR)nHit;
    ::SendMessageA(m_pToolTip->m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
  }
}

void CControlBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_dwStyle & (CBRS_FLYBY | CBRS_TOOLTIPS)) {
    // Windows drops a leave request once it has been delivered, so each move asks again; without
    // it OnMouseLeave would not run and the prompt would stay.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    UpdateToolTip(point);
  }
  Default();
}

void CControlBar::OnMouseLeave() {
  // Forgetting the item makes a return to the same one count as new, so its prompt is shown again.
  m_nHitLast = -1;
  ResetStatusText();
  Default();
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  // Mouse messages reach the tool tip so that it can time its appearance.
  if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL && pMsg->hwnd == m_hWnd &&
      ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) || pMsg->message == WM_MOUSELEAVE))
    m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      // What the bar does not handle itself goes to its owner (the frame).
      LRESULT lResult = 0;
      // The bar's own handlers come first; the owner sees only what they leave unhandled.
      if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
      CWnd* pOwner = GetOwner();
      // The handle comparison keeps a bar that is its own owner from sending the message to itself
      // without end.
      if (pOwner != NULL && pOwner->m_hWnd != NULL && pOwner->m_hWnd != m_hWnd)
        return pOwner->SendMessage(message, wParam, lParam);
      return DefWindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// ---- idle updates ---------------------------------------------------------------------------------
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // A hidden bar skips the work.
  if (m_hWnd == NULL || !(GetStyle() & WS_VISIBLE)) return 0;
  CWnd* pOwner = GetOwner();
  // The owner is preferred because the parent frame of a floating bar is its mini frame, while
  // EnableDocking made the original parent the owner.
  CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? reinterpret_cast<CFrameWnd*>(pOwner) : GetParentFrame();
  if (pTarget != NULL) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

LRESULT CControlBar::OnInitialUpdateMsg(WPARAM, LPARAM) {
  // The items are up to date before the bar is first seen.
  OnIdleUpdateCmdUI(TRUE, 0);
  return 0;
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
  INT_PTR nHit = OnToolHitTest(CPoint(lParam), NULL);
  // The offset keeps a hit distinct from 0, which means no item: id 100 gives 0x10064.
  return nHit != -1 ? 0x10000 + nHit : 0;
}
