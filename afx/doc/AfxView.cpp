// AfxView.cpp - CView (document joining, activation, painting, routing), CScrollView and
// CFormView. The printing protocol is in AfxViewPrint.cpp.
#include "afxext.h"

#include <algorithm>

// Ties a window to a document and a frame, then builds a scrolling view and a dialog-template view
// on that base. A view joins its document during WM_CREATE, is filled by the initial update, and
// leaves the document in its destructor, which runs once the window is gone. Painting passes
// through OnPrepareDC, where the scrolling view turns the bar positions into a viewport origin,
// before OnDraw. Scroll messages become a device-unit offset that OnScrollBy clamps and applies,
// while SetScrollSizes and size changes lead to UpdateBars. When the parent is a splitter with
// shared bars, those bars hold the position and the splitter passes on their scrolling.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

// ---- CView ---------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
  ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPrevPane)
  ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateNextPrevPane)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_SPLIT, OnUpdateSplitCmd)
  ON_COMMAND_EX(ID_WINDOW_SPLIT, OnSplitCmd)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL) {}

// Leaving the document here, and not in OnDestroy, also covers a view whose window was never
// created.
CView::~CView() {
  if (m_pDocument != NULL) m_pDocument->RemoveView(this);  // invariant 1
}

// The object frees itself after its last window message, so a view must be allocated with new, and
// no pointer to it may be used once its window is destroyed.
void CView::PostNcDestroy() { delete this; }

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!AfxDefaultWndClass(cs, "AfxFrameOrView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, (HBRUSH)(COLOR_WINDOW + 1))) return FALSE;
  // The sunken client edge instead of a plain border.
  if (cs.style & WS_BORDER) {
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
  }
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  // A result of -1 from WM_CREATE makes Windows abandon the creation, so the document is joined
  // only after default handling has succeeded.
  if (Default() == -1) return -1;
  // The creation context names the document to join.
  CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
  // Creation parameters that are not null are read as a CCreateContext, so callers must pass
  // nothing else. Without a document the view still works, and OnCmdMsg then ends its route at the
  // view.
  if (pContext != NULL && pContext->m_pCurrentDoc != NULL) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* pFrame = GetParentFrame();
  // The frame must drop its active-view pointer while this object still exists, because
  // PostNcDestroy deletes it soon afterwards.
  if (pFrame != NULL && pFrame->GetActiveView() == this) pFrame->SetActiveView(NULL, FALSE);
  Default();
}

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// The first display goes through the virtual OnUpdate with no sender and no hint, so a derived
// view can treat it as a change to the whole document.
void CView::OnInitialUpdate() { OnUpdate(NULL, 0, NULL); }

// The hints are ignored and the whole client area is repainted. An override can use them to
// invalidate less.
void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // Printing stops after one page unless the view says how many there are.
  if (pInfo != NULL && pInfo->m_nCurPage > 1 && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // The mapping mode and origin must be set before OnDraw, which can then draw in document
  // coordinates whatever the scroll position.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  // Deactivation, and calls that name another view as the one to activate, leave the focus alone.
  if (!bActivate || pActivateView != this) return;
  // The focus comes here when the view's top-level window is the active one.
  HWND hWndTop = ::GetAncestor(m_hWnd, GA_ROOT);
  HWND hWndFocus = ::GetFocus();
  // Focus already on this window or on one of its children stays put, so activating a view does
  // not take the caret away from a child control.
  if (hWndTop == ::GetActiveWindow() && (hWndFocus == NULL || !(hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus))))
    SetFocus();
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int nResult = (int)Default();
  // A refusal to activate is passed back unchanged, and the frame's active view stays as it was.
  if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
  // A click into a view makes it the frame's active view.
  CFrameWnd* pParentFrame = GetParentFrame();
  if (pParentFrame != NULL && pParentFrame->GetActiveView() != this) pParentFrame->SetActiveView(this);
  return nResult;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view, then its document (invariant 2).
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pDocument == NULL) return FALSE;
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // The previous routing view is saved, not assumed to be null, so a command routed from inside
  // another route gives the outer view back when it ends. The catch block does the same when a
  // handler throws.
  CView* pOldRoutingView = pState->m_pRoutingView;
  pState->m_pRoutingView = this;
  BOOL bHandled = FALSE;
  try {
    bHandled = m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  } catch (...) {
    pState->m_pRoutingView = pOldRoutingView;
    throw;
  }
  pState->m_pRoutingView = pOldRoutingView;
  return bHandled;
}

CSplitterWnd* CView::GetParentSplitter(BOOL bAnyState) const {
  // FromHandlePermanent finds only windows that already have a lasting C++ object, so the IsKindOf
  // test sees the real class and not a temporary wrapper.
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) return NULL;
  CSplitterWnd* pSplitter = static_cast<CSplitterWnd*>(pParent);
  // Unless bAnyState is set, a fixed splitter with a single pane counts as no splitter. A dynamic
  // one counts even with one pane, since it can still be split.
  if (!bAnyState && pSplitter->GetRowCount() * pSplitter->GetColumnCount() < 2 &&
      !(pSplitter->GetStyle() & SPLS_DYNAMIC_SPLIT))
    return NULL;
  return pSplitter;
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const {
  // The shared bars of a splitter stand in for the view's own (invariant 4).
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) return NULL;
  CSplitterWnd* pSplitter = static_cast<CSplitterWnd*>(pParent);
  if (!(pSplitter->GetScrollStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) return NULL;
  int nID = GetDlgCtrlID();
  if (nID < AFX_IDW_PANE_FIRST || nID > AFX_IDW_PANE_LAST) return NULL;
  // The id encodes row * 16 + column. Pane (1, 2) is AFX_IDW_PANE_FIRST + 18, so it uses
  // horizontal bar 18 % 16 = 2, shared by its column, and vertical bar 18 / 16 = 1, shared by its
  // row.
  UINT nIDScroll = nBar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST + (nID - AFX_IDW_PANE_FIRST) % 16
                                   : AFX_IDW_VSCROLL_FIRST + (nID - AFX_IDW_PANE_FIRST) / 16;
  CWnd* pBar = CWnd::FromHandlePermanent(::GetDlgItem(pParent->m_hWnd, (int)nIDScroll));
  return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CScrollBar)) ? static_cast<CScrollBar*>(pBar) : NULL;
}

// A plain view does not scroll. FALSE tells the caller that nothing moved, and CScrollView
// overrides both of these methods.
BOOL CView::OnScroll(UINT, UINT, BOOL) { return FALSE; }

BOOL CView::OnScrollBy(CSize, BOOL) { return FALSE; }

void CView::OnNextPrevPane(UINT nID) {
  CSplitterWnd* pSplitter = GetParentSplitter();
  if (pSplitter != NULL) pSplitter->ActivateNext(nID == ID_PREV_PANE);
}

void CView::OnUpdateNextPrevPane(CCmdUI* pCmdUI) {
  CSplitterWnd* pSplitter = GetParentSplitter();
  // The menu item's own id selects the direction to test, so Next and Previous can be enabled
  // independently.
  pCmdUI->Enable(pSplitter != NULL && pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}

void CView::OnUpdateSplitCmd(CCmdUI* pCmdUI) {
  CSplitterWnd* pSplitter = GetParentSplitter(TRUE);
  pCmdUI->Enable(pSplitter != NULL && (pSplitter->GetStyle() & SPLS_DYNAMIC_SPLIT));
}

BOOL CView::OnSplitCmd(UINT) {
  CSplitterWnd* pSplitter = GetParentSplitter(TRUE);
  // Returning FALSE marks the command as not handled, so it can travel on to other targets.
  if (pSplitter == NULL || !(pSplitter->GetStyle() & SPLS_DYNAMIC_SPLIT)) return FALSE;
  pSplitter->DoKeyboardSplit();
  return TRUE;
}

// ---- CScrollView -----------------------------------------------------------------------------------
const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView()
    : m_nMapMode(0), m_totalLog(0, 0), m_totalDev(0, 0), m_pageDev(0, 0), m_lineDev(0, 0), m_bCenter(FALSE),
      m_bInsideUpdate(FALSE) {}

CScrollView::~CScrollView() = default;

// Stores the document size and step sizes and keeps device-unit copies, in which all later
// scrolling is done. It may be called before the window exists, in which case only the values are
// stored. A zero page or line size asks for the defaults below.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  int nOldMapMode = m_nMapMode;
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  // Logical to device units through a screen DC in the view's mapping mode.
  {
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    m_totalDev = m_totalLog;
    dc.LPtoDP(&m_totalDev);
    m_pageDev = sizePage;
    dc.LPtoDP(&m_pageDev);
    m_lineDev = sizeLine;
    dc.LPtoDP(&m_lineDev);
  }
  // Mapping modes whose y axis points up can turn a positive height into a negative one, while the
  // scroll ranges need plain lengths.
  m_totalDev.cx = std::abs(m_totalDev.cx);
  m_totalDev.cy = std::abs(m_totalDev.cy);
  m_pageDev.cx = std::abs(m_pageDev.cx);
  m_pageDev.cy = std::abs(m_pageDev.cy);
  m_lineDev.cx = std::abs(m_lineDev.cx);
  m_lineDev.cy = std::abs(m_lineDev.cy);
  // Defaults: a page is a tenth of the total, a line a tenth of a page.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  // The page is settled before the line because the line default derives from it: a total of 2000
  // gives a page of 200 and a line of 20.
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  if (m_hWnd != NULL) {
    UpdateBars();
    if (nOldMapMode != m_nMapMode) Invalidate(TRUE);
  }
}

// The whole document is stretched over the client area, so there is nothing to scroll. Positions
// return to 0 and the bars are disabled here because UpdateBars does nothing in this mode.
void CScrollView::SetScaleToFitSize(SIZE sizeTotal) {
  m_nMapMode = MM_SCALETOFIT;
  m_totalLog = sizeTotal;
  if (m_hWnd != NULL) {
    SetScrollPos(SB_HORZ, 0);
    SetScrollPos(SB_VERT, 0);
    EnableScrollBarCtrl(SB_BOTH, FALSE);
    Invalidate(TRUE);
  }
}

// The bars themselves hold the scroll position, in device units. The view has no copy that could
// disagree with them.
CPoint CScrollView::GetDeviceScrollPosition() const {
  CPoint pt(const_cast<CScrollView*>(this)->GetScrollPos(SB_HORZ), const_cast<CScrollView*>(this)->GetScrollPos(SB_VERT));
  // A bar the view does not use reads as 0; SetScrollPos keeps the other position.
  CScrollBar* pBarH = GetScrollBarCtrl(SB_HORZ);
  CScrollBar* pBarV = GetScrollBarCtrl(SB_VERT);
  if (pBarH != NULL) pt.x = pBarH->GetScrollPos();
  if (pBarV != NULL) pt.y = pBarV->GetScrollPos();
  return pt;
}

// Gives the position in logical units. In modes whose y axis points up, a view scrolled down has a
// negative y.
CPoint CScrollView::GetScrollPosition() const {
  if (m_nMapMode == MM_SCALETOFIT) return CPoint(0, 0);
  CPoint pt = GetDeviceScrollPosition();
  if (m_nMapMode != MM_TEXT) {
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    dc.DPtoLP(&pt);
  }
  return pt;
}

void CScrollView::ScrollToPosition(POINT pt) {
  if (m_nMapMode != MM_TEXT) {
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    dc.LPtoDP((LPPOINT)&pt);
  }
  if (pt.x < 0) pt.x = 0;
  if (pt.y < 0) pt.y = 0;
  ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  int xOrig = GetScrollPos(SB_HORZ);
  // Each old position is read before its bar is set, since the shift is their difference. Going
  // from 100 to 140 moves the contents by -40, to the left or up.
  SetScrollPos(SB_HORZ, ptDev.x);
  int yOrig = GetScrollPos(SB_VERT);
  SetScrollPos(SB_VERT, ptDev.y);
  ScrollWindow(xOrig - ptDev.x, yOrig - ptDev.y);
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_nMapMode == MM_SCALETOFIT) {
    // Window and viewport extents take effect only in a scalable mode, so the mode is set first. A
    // total of 1000 units in a 500-pixel client then draws at half a pixel per unit, with each
    // axis scaled separately.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_totalLog);
    CRect rectClient;
    GetClientRect(&rectClient);
    pDC->SetViewportExt(rectClient.Size());
  } else if (m_nMapMode != 0) {
    pDC->SetMapMode(m_nMapMode);
  }
  // The scroll position applies on the screen only (invariant 3).
  if (!pDC->IsPrinting() && m_nMapMode != MM_SCALETOFIT) {
    // The origin is the negated position: with the bar at 300, the origin is -300 and document
    // pixel 300 lands on the left edge of the client.
    CPoint ptVpOrg = -GetDeviceScrollPosition();
    if (m_bCenter) {
      CRect rect;
      GetClientRect(&rect);
      // A direction in which the document is smaller than the window is centred instead: 400
      // pixels in a client of 1000 leave (1000 - 400) / 2 = 300 on each side.
      if (m_totalDev.cx < rect.Width()) ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
      if (m_totalDev.cy < rect.Height()) ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
    }
    pDC->SetViewportOrg(ptVpOrg);
  }
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush) {
  CRect rect;
  GetClientRect(rect);
  // The origin is read before it is reset below, because it tells where the document lies in the
  // client area.
  CPoint ptOrg = pDC->GetViewportOrg();
  CRect rectDoc(ptOrg.x, ptOrg.y, ptOrg.x + m_totalDev.cx, ptOrg.y + m_totalDev.cy);
  // The right strip takes the full height and the bottom strip stops at the document's right edge,
  // so the corner is painted once. A 400 x 300 document at the origin of a 500 x 400 client gives
  // x 400 to 500 over the full height, and y 300 to 400 for x 0 to 400.
  CRect rectRight(rectDoc.right, rect.top, rect.right, rect.bottom);
  CRect rectBottom(rect.left, rectDoc.bottom, rectDoc.right, rect.bottom);
  pDC->SaveDC();
  // The rectangles are in client pixels, so origin and mapping mode are neutralised while filling.
  // RestoreDC gives the caller's settings back.
  pDC->SetViewportOrg(0, 0);
  pDC->SetMapMode(MM_TEXT);
  if (!rectRight.IsRectEmpty()) pDC->FillRect(rectRight, pBrush);
  if (!rectBottom.IsRectEmpty()) pDC->FillRect(rectBottom, pBrush);
  pDC->RestoreDC(-1);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame == NULL) return;
  CRect rectClient;
  GetWindowRect(rectClient);
  CRect rect = rectClient;
  CalcWindowRect(rect);
  rectClient.left += rectClient.left - rect.left;
  rectClient.top += rectClient.top - rect.top;
  rectClient.right = rectClient.left + m_totalDev.cx;
  rectClient.bottom = rectClient.top + m_totalDev.cy;
  pFrame->ScreenToClient(rectClient);
  CRect rectFrame;
  pFrame->GetWindowRect(rectFrame);
  CRect rectView;
  GetWindowRect(rectView);
  CSize sizeGrow(m_totalDev.cx - rectView.Width(), m_totalDev.cy - rectView.Height());
  // Positive growth is cut to 0, so each direction can get smaller but not larger.
  if (bShrinkOnly) {
    sizeGrow.cx = std::min(sizeGrow.cx, 0L);
    sizeGrow.cy = std::min(sizeGrow.cy, 0L);
  }
  pFrame->SetWindowPos(NULL, 0, 0, rectFrame.Width() + sizeGrow.cx, rectFrame.Height() + sizeGrow.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  if (nAdjustType == adjustOutside) {
    // Room for the scroll bars the view would need.
    CSize sizeClient(lpClientRect->right - lpClientRect->left, lpClientRect->bottom - lpClientRect->top);
    // A document that is too wide needs a horizontal bar, which costs height, and one that is too
    // tall costs width. Both tests use the size passed in, before either addition.
    if (m_totalDev.cx > sizeClient.cx) lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    if (m_totalDev.cy > sizeClient.cy) lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
  }
  CView::CalcWindowRect(lpClientRect, nAdjustType);
}

// Gives the client size as if the view showed no bars of its own, and in sizeSb the room each such
// bar would take: cx for the vertical bar, cy for the horizontal one. Shared bars leave sizeSb at
// 0, so needing one costs no room. The result is FALSE when bars would leave no client area.
BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb) {
  CRect rect;
  GetClientRect(&rect);
  size = rect.Size();
  sizeSb = CSize(0, 0);
  DWORD dwStyle = GetStyle();
  // Bars the window shows take client space; shared (splitter) bars do not.
  if (GetScrollBarCtrl(SB_VERT) == NULL) {
    sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_VSCROLL) size.cx += sizeSb.cx;
  }
  if (GetScrollBarCtrl(SB_HORZ) == NULL) {
    sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
    if (dwStyle & WS_HSCROLL) size.cy += sizeSb.cy;
  }
  return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

// Decides which bars are needed, pulls the position back into range, then sets range, page and
// position on both bars.
void CScrollView::UpdateBars() {
  if (m_bInsideUpdate || m_nMapMode == MM_SCALETOFIT || m_hWnd == NULL) return;
  // Showing or hiding a bar changes the client area and sends WM_SIZE, whose handler calls this
  // method again. The flag makes that inner call return at once.
  m_bInsideUpdate = TRUE;
  CSize sizeClient, sizeSb;
  GetTrueClientSize(sizeClient, sizeSb);
  CPoint ptMove = GetDeviceScrollPosition();
  // Which bars are needed: one bar takes room from the other direction.
  BOOL bNeedH = m_totalDev.cx > sizeClient.cx;
  BOOL bNeedV = m_totalDev.cy > sizeClient.cy;
  // For a 1000 x 590 document in an 800 x 600 window with 17-pixel bars, the width needs a
  // horizontal bar. That leaves 583 pixels of height, less than 590, so a vertical bar is needed
  // as well.
  if (bNeedH && !bNeedV) bNeedV = m_totalDev.cy > sizeClient.cy - sizeSb.cy;
  if (bNeedV && !bNeedH) bNeedH = m_totalDev.cx > sizeClient.cx - sizeSb.cx;
  if (bNeedV) sizeClient.cx -= sizeSb.cx;
  if (bNeedH) sizeClient.cy -= sizeSb.cy;
  // The range is the part of the document that does not fit, and so the highest position. With
  // both bars in the example above it is 1000 - 783 = 217 by 590 - 583 = 7.
  CSize sizeRange(std::max(0L, m_totalDev.cx - sizeClient.cx), std::max(0L, m_totalDev.cy - sizeClient.cy));
  if (ptMove.x > sizeRange.cx) ptMove.x = sizeRange.cx;
  if (ptMove.y > sizeRange.cy) ptMove.y = sizeRange.cy;
  if (ptMove.x < 0) ptMove.x = 0;
  if (ptMove.y < 0) ptMove.y = 0;
  // Moving only on a real difference avoids needless scrolling. It matters when the window has
  // grown and the old position would show space past the document's end.
  if (ptMove != GetDeviceScrollPosition()) ScrollToDevicePosition(ptMove);
  SCROLLINFO info;
  info.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
  info.nMin = 0;
  // Windows limits the position to nMax - nPage + 1, hence the total less 1: 999 - 783 + 1 = 217,
  // the same as sizeRange. A zero range stands for no bar.
  info.nMax = bNeedH ? m_totalDev.cx - 1 : 0;
  info.nPage = bNeedH ? (UINT)sizeClient.cx : 0;
  info.nPos = ptMove.x;
  SetScrollInfo(SB_HORZ, &info, TRUE);
  info.nMax = bNeedV ? m_totalDev.cy - 1 : 0;
  info.nPage = bNeedV ? (UINT)sizeClient.cy : 0;
  info.nPos = ptMove.y;
  SetScrollInfo(SB_VERT, &info, TRUE);
  // The view's own bar is shown or hidden, which gives or takes client space. A splitter's bar
  // stays in place and is only enabled or disabled, and OnScrollBy checks that state.
  if (GetScrollBarCtrl(SB_HORZ) == NULL) ShowScrollBar(SB_HORZ, bNeedH);
  else EnableScrollBarCtrl(SB_HORZ, bNeedH);
  if (GetScrollBarCtrl(SB_VERT) == NULL) ShowScrollBar(SB_VERT, bNeedV);
  else EnableScrollBarCtrl(SB_VERT, bNeedV);
  m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  Default();
  // The scale depends on the client size, so a stretched document must be redrawn completely. In
  // the other modes only the bars need new figures.
  if (m_nMapMode == MM_SCALETOFIT) Invalidate(TRUE);
  else UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A shared bar scrolls every pane of its column through the splitter.
  if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL && GetParentSplitter(TRUE) != NULL) {
    GetParentSplitter(TRUE)->DoScroll(this, MAKEWORD(nSBCode, 0xFF), TRUE);
    return;
  }
  OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL && GetParentSplitter(TRUE) != NULL) {
    GetParentSplitter(TRUE)->DoScroll(this, MAKEWORD(0xFF, nSBCode), TRUE);
    return;
  }
  OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (m_nMapMode == MM_SCALETOFIT) return (BOOL)Default();
  // A positive delta means the wheel turned away from the user and scrolls up: one notch of 120
  // gives -3 lines, or -60 pixels with a line of 20.
  int nLines = -zDelta / WHEEL_DELTA * 3;
  return OnScrollBy(CSize(0, nLines * m_lineDev.cy), TRUE);
}

// Turns the two packed codes into target positions and hands the difference to OnScrollBy, which
// does the clamping. The SB_ names used here have the same values as their left and right
// counterparts, so they serve both directions.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
  // Low byte: the horizontal code, high byte: the vertical code (0xFF: none).
  int x = GetScrollPos(SB_HORZ);
  int xOrig = x;
  int y = GetScrollPos(SB_VERT);
  int yOrig = y;
  SCROLLINFO info;
  switch (LOBYTE(nScrollCode)) {
    case SB_TOP: x = 0; break;
    // INT_MAX stands for the far end. Subtracting xOrig below and adding it back in OnScrollBy
    // returns INT_MAX without overflow, and the clamp cuts it to the limit.
    case SB_BOTTOM: x = INT_MAX; break;
    case SB_LINEUP: x -= m_lineDev.cx; break;
    case SB_LINEDOWN: x += m_lineDev.cx; break;
    case SB_PAGEUP: x -= m_pageDev.cx; break;
    case SB_PAGEDOWN: x += m_pageDev.cx; break;
    case SB_THUMBTRACK:
      // The position carried by the message has only 16 bits, so the full tracking position is
      // asked from the bar and nPos is the fallback.
      if (GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS)) x = info.nTrackPos;
      else x = (int)nPos;
      break;
  }
  switch (HIBYTE(nScrollCode)) {
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT_MAX; break;
    case SB_LINEUP: y -= m_lineDev.cy; break;
    case SB_LINEDOWN: y += m_lineDev.cy; break;
    case SB_PAGEUP: y -= m_pageDev.cy; break;
    case SB_PAGEDOWN: y += m_pageDev.cy; break;
    case SB_THUMBTRACK:
      if (GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS)) y = info.nTrackPos;
      else y = (int)nPos;
      break;
  }
  return OnScrollBy(CSize(x - xOrig, y - yOrig), bDoScroll);
}

// Moves by a device-unit offset within the bars' limits. It returns TRUE if the position changes,
// or would change when bDoScroll is FALSE, so a caller can test first without moving anything.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  int xOrig = GetScrollPos(SB_HORZ);
  int yOrig = GetScrollPos(SB_VERT);
  int x = xOrig, y = yOrig;
  int xMax = GetScrollLimit(SB_HORZ);
  int yMax = GetScrollLimit(SB_VERT);
  // Only directions that have a usable bar scroll.
  DWORD dwStyle = GetStyle();
  CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
  if ((pBar != NULL && !pBar->IsWindowEnabled()) || (pBar == NULL && !(dwStyle & WS_VSCROLL))) sizeScroll.cy = 0;
  pBar = GetScrollBarCtrl(SB_HORZ);
  if ((pBar != NULL && !pBar->IsWindowEnabled()) || (pBar == NULL && !(dwStyle & WS_HSCROLL))) sizeScroll.cx = 0;
  // At position 90 with a limit of 100, an offset of 50 ends at 100, and the window is scrolled by
  // the 10 that remain, not by 50.
  x = std::max(0, std::min(xMax, (int)(x + sizeScroll.cx)));
  y = std::max(0, std::min(yMax, (int)(y + sizeScroll.cy)));
  if (x == xOrig && y == yOrig) return FALSE;
  if (bDoScroll) {
    ScrollWindow(-(x - xOrig), -(y - yOrig));
    if (x != xOrig) SetScrollPos(SB_HORZ, x);
    if (y != yOrig) SetScrollPos(SB_VERT, y);
  }
  return TRUE;
}

// ---- CFormView ---------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CFormView, CScrollView)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFormView::CFormView(LPCSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName), m_pCreateContext(NULL), m_hWndFocus(NULL) {}

// The number is packed into the name pointer by MAKEINTRESOURCE, so m_lpszTemplateName may not
// point to text and must only go to functions that accept such ids.
CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pCreateContext(NULL), m_hWndFocus(NULL) {}

CFormView::~CFormView() = default;

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
  // WM_CREATE arrives while CreateDlgIndirect is still running, and OnCreate reads the context
  // from this member. It must be set before that call and is cleared after it, as the context
  // belongs to the caller.
  m_pCreateContext = pContext;
  CSize sizeDlgUnits;
  BYTE* pTemplate = AfxCopyChildTemplate(m_lpszTemplateName, (dwStyle & ~WS_BORDER) | WS_CHILD | WS_CLIPSIBLINGS,
                                         &sizeDlgUnits);
  if (pTemplate == NULL) {
    // PostNcDestroy deletes the view, so after this failure the caller must not touch the object
    // again.
    PostNcDestroy();
    return FALSE;
  }
  HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCSTR)RT_DIALOG);
  BOOL bOK = CreateDlgIndirect((LPCDLGTEMPLATE)pTemplate, pParentWnd, hInst);
  delete[] pTemplate;
  m_pCreateContext = NULL;
  if (!bOK) return FALSE;
  SetDlgCtrlID((int)nID);
  if (dwStyle & WS_BORDER) ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  // The template's size is the scroll size.
  CRect rectTemplate;
  GetWindowRect(&rectTemplate);
  // The window still has its template size here. It has to be recorded before SetWindowPos below
  // gives the form the size the caller asked for, which may be smaller and need bars.
  SetScrollSizes(MM_TEXT, rectTemplate.Size());
  SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs) {
  // A dialog window brings no creation context of its own.
  if (Default() == -1) return -1;
  // The document comes from the member that Create filled, where CView::OnCreate would look in the
  // creation parameters.
  CCreateContext* pContext = m_pCreateContext;
  if (pContext != NULL && pContext->m_pCurrentDoc != NULL) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CFormView::OnInitialUpdate() {
  // FALSE moves data from the members to the controls, so the form shows its values before the
  // update that follows.
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
  // Frame accelerators first, then the dialog keys (Tab, arrows) of the form.
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame != NULL && pFrame->PreTranslateMessage(pMsg)) return TRUE;
  // IsDialogMessage gets only keyboard messages. A TRUE result means the key has been dealt with
  // and must not be dispatched again.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsDialogMessageA(m_hWnd, pMsg)) return TRUE;
  return FALSE;
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  if (!bActivate) {
    // The focused control comes back when the form is active again.
    HWND hWndFocus = ::GetFocus();
    // Only a control inside this form is remembered. If the focus has already gone elsewhere, the
    // earlier choice is kept.
    if (hWndFocus != NULL && ::IsChild(m_hWnd, hWndFocus)) m_hWndFocus = hWndFocus;
  }
  CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnSetFocus(CWnd* pOldWnd) {
  // The remembered control may have been destroyed since, and its handle may even belong to
  // another window, so both its existence and its parentage are checked before use.
  if (m_hWndFocus != NULL && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
    ::SetFocus(m_hWndFocus);
    return;
  }
  // The first control that takes the focus.
  HWND hWndFirst = ::GetNextDlgTabItem(m_hWnd, NULL, FALSE);
  // A form without a control that can take the focus falls back to default handling.
  if (hWndFirst != NULL) ::SetFocus(hWndFirst);
  else Default();
}
