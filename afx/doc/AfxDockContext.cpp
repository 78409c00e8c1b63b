// AfxDockContext.cpp - CDockContext: the modal loops that drag a bar to another edge or
// out into a floating frame, and resize a floating bar, with inverted feedback frames.
#include "afxext.h"

#include <algorithm>

namespace {
// The two tests are not opposites: a dock style that allows horizontal and vertical edges passes
// both, and 0, meaning no dock, passes neither.
inline BOOL IsHorz(DWORD dwStyle) { return (dwStyle & CBRS_ORIENT_HORZ) != 0; }
inline BOOL IsVert(DWORD dwStyle) { return (dwStyle & CBRS_ORIENT_VERT) != 0; }

// Moves rect so that pt lies inside it (the feedback frame stays under the cursor).
void KeepPointInside(CRect& rect, CPoint pt) {
  // Each offset is just the overshoot, and a point on an edge counts as inside. With left 100,
  // right 200 and pt.x 250, dx is 50 and the rectangle moves to 150..250.
  int dx = pt.x < rect.left ? pt.x - rect.left : (pt.x > rect.right ? pt.x - rect.right : 0);
  int dy = pt.y < rect.top ? pt.y - rect.top : (pt.y > rect.bottom ? pt.y - rect.bottom : 0);
  rect.OffsetRect(dx, dy);
}

// The window rectangle of a floating frame around a bar of rectangle rect.
void FloatingFrameRect(CRect& rect) {
  // The rectangle grows outward around the bar, so its top left corner moves up and left by the
  // caption and border.
  RECT r = rect;
  ::AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION, FALSE, WS_EX_TOOLWINDOW);
  rect = r;
}
}  // namespace

// The dock site may still be NULL here, so the entry points read it again from the bar. The float
// position (-1, -1) means that the bar has not floated yet; ToggleDocking tests for it.
CDockContext::CDockContext(CControlBar* pBar)
    : m_ptLast(0, 0), m_rectLast(0, 0, 0, 0), m_sizeLast(0, 0), m_bDitherLast(FALSE), m_rectDragHorz(0, 0, 0, 0),
      m_rectDragVert(0, 0, 0, 0), m_rectFrameDragHorz(0, 0, 0, 0), m_rectFrameDragVert(0, 0, 0, 0), m_pBar(pBar),
      m_pDockSite(pBar->m_pDockSite), m_dwDockStyle(0), m_dwOverDockStyle(0), m_dwStyle(0), m_bFlip(FALSE),
      m_bForceFrame(FALSE), m_pDC(NULL), m_bDragging(FALSE), m_nHitTest(0), m_uMRUDockID(0),
      m_rectMRUDockPos(0, 0, 0, 0), m_dwMRUFloatStyle(0), m_ptMRUFloatPos(-1, -1), m_sizeMinTrack(0, 0),
      m_sizeMaxTrack(0, 0), m_rectRequestedSize(0, 0, 0, 0), m_rectActualSize(0, 0, 0, 0),
      m_rectActualFrameSize(0, 0, 0, 0), m_rectFrameBorders(0, 0, 0, 0) {}

CDockContext::~CDockContext() {
  // A live m_pDC means a loop is still open. CancelLoop then uses m_pBar, so the bar must still
  // exist at this point.
  if (m_pDC != NULL) CancelLoop();
}

// ---- the loop ------------------------------------------------------------------------------------------
void CDockContext::InitLoop() {
  // Pending paints first, so the feedback is not painted over.
  MSG msg;
  // WM_PAINT comes back for as long as a window stays invalid, even with PM_REMOVE. The limit of
  // 64 keeps a window that never validates itself from holding the drag here forever.
  for (int i = 0; i < 64 && ::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE); i++) ::DispatchMessageA(&msg);
  if (m_pDockSite == NULL) m_pDockSite = m_pBar->m_pDockSite;
  m_dwDockStyle = m_pBar->m_dwDockStyle;
  m_dwStyle = m_pBar->m_dwStyle & CBRS_ALIGN_ANY;
  // A bar without alignment counts as horizontal, so the orientation tests during the drag have an
  // answer.
  if (m_dwStyle == 0) m_dwStyle = CBRS_ALIGN_TOP;
  // Nothing has been drawn yet, so the first DrawFocusRect must find an empty last frame to erase.
  m_rectLast.SetRectEmpty();
  m_sizeLast = CSize(0, 0);
  m_bForceFrame = m_bFlip = m_bDitherLast = FALSE;
  // Feedback is drawn on the whole screen while updates are locked.
  HWND hWndDesk = ::GetDesktopWindow();
  BOOL bLocked = ::LockWindowUpdate(hWndDesk);
  // While the lock holds, only a DC obtained with DCX_LOCKWINDOWUPDATE can draw. Without the lock
  // a plain window DC is used.
  HDC hDC = ::GetDCEx(hWndDesk, NULL, DCX_WINDOW | DCX_CACHE | (bLocked ? DCX_LOCKWINDOWUPDATE : 0));
  // With no DC the loop still runs, only without feedback, because DrawFocusRect returns at once.
  m_pDC = hDC != NULL ? new CDC : NULL;
  if (m_pDC != NULL) m_pDC->Attach(hDC);
}

void CDockContext::CancelLoop() {
  // The frame is erased first, while the DC still exists and the screen is still locked.
  if (m_pDC != NULL) DrawFocusRect(TRUE);
  // Capture may already have passed to another window, which is one way Track ends; that window
  // keeps it.
  if (::GetCapture() == m_pBar->m_hWnd) ::ReleaseCapture();
  ::LockWindowUpdate(NULL);
  if (m_pDC != NULL) {
    // Detached first, so that deleting the CDC does not also delete a DC that has to be released.
    HDC hDC = m_pDC->Detach();
    ::ReleaseDC(::GetDesktopWindow(), hDC);
    delete m_pDC;
    // NULL marks the loop as closed: a second CancelLoop or the destructor finds nothing to erase
    // or release.
    m_pDC = NULL;
  }
}

// Runs until the button is released, the user cancels or capture is lost. TRUE means that EndDrag
// or EndResize has run; on every FALSE path CancelLoop has cleaned up and the bar stays as it was.
BOOL CDockContext::Track() {
  // InitLoop and the first feedback came before this call, so even a refusal must undo them.
  if (::GetCapture() != NULL) {
    CancelLoop();
    return FALSE;
  }
  m_pBar->SetCapture();
  HWND hWndBar = m_pBar->m_hWnd;
  while (::GetCapture() == hWndBar) {
    MSG msg;
    if (!::GetMessageA(&msg, NULL, 0, 0)) {
      // This nested loop has swallowed WM_QUIT, so it is posted again for the outer message loop.
      AfxPostQuitMessage((int)msg.wParam);
      break;
    }
    // Positions come from the messages themselves (invariant 6 of AfxControlBar.h).
    CPoint pt(msg.lParam);
    // Mouse messages carry client coordinates, while the feedback rectangles are in screen
    // coordinates. For other messages pt is meaningless and is not used.
    if (msg.hwnd != NULL) ::ClientToScreen(msg.hwnd, &pt);
    switch (msg.message) {
      case WM_LBUTTONUP:
        if (m_bDragging) {
          // The release point is applied first, so the drop uses the final position and dock
          // style.
          Move(pt);
          EndDrag();
        } else {
          Stretch(pt);
          EndResize();
        }
        return TRUE;
      case WM_MOUSEMOVE:
        if (m_bDragging) Move(pt);
        else Stretch(pt);
        break;
      case WM_KEYUP:
        if (m_bDragging) OnKey((int)msg.wParam, FALSE);
        break;
      case WM_KEYDOWN:
        if (m_bDragging) OnKey((int)msg.wParam, TRUE);
        if (msg.wParam == VK_ESCAPE) {
          CancelLoop();
          return FALSE;
        }
        break;
      case WM_RBUTTONDOWN:
        CancelLoop();
        return FALSE;
      default:
        ::DispatchMessageA(&msg);
        break;
    }
  }
  CancelLoop();
  return FALSE;
}

// ---- dragging -----------------------------------------------------------------------------------------
void CDockContext::StartDrag(CPoint pt) {
  if (m_pBar->m_pDockSite == NULL) return;
  m_pDockSite = m_pBar->m_pDockSite;
  // Set before the loop starts: Track and DrawFocusRect use this flag to tell a drag from a
  // resize.
  m_bDragging = TRUE;
  InitLoop();
  CRect rect;
  m_pBar->GetWindowRect(rect);
  m_ptLast = pt;
  // The sizes for all outcomes are worked out once. The four rectangles then move together, so a
  // change between docked, floating and flipped feedback only picks another one.
  CSize sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
  CSize sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
  CSize sizeFloat = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
  m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
  m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloat);
  // The upright floating shape is the flat one with its sides swapped: 200 by 50 becomes 50 by
  // 200.
  m_rectFrameDragVert = CRect(rect.TopLeft(), CSize(sizeFloat.cy, sizeFloat.cx));
  FloatingFrameRect(m_rectFrameDragHorz);
  FloatingFrameRect(m_rectFrameDragVert);
  // The new shapes can be smaller than the window that was grabbed, so each is shifted until it
  // lies under the cursor.
  KeepPointInside(m_rectDragHorz, pt);
  KeepPointInside(m_rectDragVert, pt);
  KeepPointInside(m_rectFrameDragHorz, pt);
  KeepPointInside(m_rectFrameDragVert, pt);
  m_dwOverDockStyle = CanDock();
  // The offset is zero here; the call only draws the first feedback.
  Move(pt);
  Track();
}

void CDockContext::Move(CPoint pt) {
  CPoint ptOffset = pt - m_ptLast;
  m_rectDragHorz.OffsetRect(ptOffset);
  m_rectFrameDragHorz.OffsetRect(ptOffset);
  m_rectDragVert.OffsetRect(ptOffset);
  m_rectFrameDragVert.OffsetRect(ptOffset);
  m_ptLast = pt;
  // A style of 0 means that the bar will float, which is what holding Ctrl forces.
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

void CDockContext::OnKey(int nChar, BOOL bDown) {
  if (nChar == VK_CONTROL) UpdateState(&m_bForceFrame, bDown);
  if (nChar == VK_SHIFT) UpdateState(&m_bFlip, bDown);
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue) {
  // A held key repeats WM_KEYDOWN; a repeat that changes nothing must not cause another redraw.
  if (*pFlag == bNewValue) return;
  *pFlag = bNewValue;
  // Shift flips only a bar that may dock both ways.
  m_bFlip = IsHorz(m_dwDockStyle) && IsVert(m_dwDockStyle) && m_bFlip;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
  DrawFocusRect();
}

// Returns the dock style the site offers for the current rectangles, or 0 when the bar would
// float.
DWORD CDockContext::CanDock() {
  if (m_pDockSite == NULL) return 0;
  BOOL bStyleHorz = IsHorz(m_dwStyle);
  if (m_bFlip) bStyleHorz = !bStyleHorz;
  DWORD dwDock = 0;
  // The bar's own orientation first.
  if (bStyleHorz && IsHorz(m_dwDockStyle))
    dwDock = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
  else if (!bStyleHorz && IsVert(m_dwDockStyle))
    dwDock = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
  // With Shift held the user has chosen the orientation, so there is no fallback to the other one.
  if (!m_bFlip && dwDock == 0) {
    // The other orientation, when both of its rectangles agree (no flicker at corners).
    if (IsHorz(m_dwDockStyle)) {
      DWORD dwCurr = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_VERT);
      DWORD dwHorz = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
      // Accepted only when the wide and the tall rectangle get the same nonzero answer; horizontal
      // edges are tried before vertical ones.
      if (dwHorz != 0 && dwHorz == dwCurr) dwDock = dwHorz;
    }
    if (dwDock == 0 && IsVert(m_dwDockStyle)) {
      DWORD dwCurr = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
      DWORD dwVert = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
      if (dwVert != 0 && dwVert == dwCurr) dwDock = dwVert;
    }
  }
  return dwDock;
}

// Repeats the query for the accepted style to get the dock bar itself. The drag rectangles must
// not have moved since CanDock, and the result may be NULL.
CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle) {
  CDockBar* pBar = NULL;
  if (IsHorz(dwOverDockStyle)) m_pDockSite->CanDock(m_rectDragHorz, dwOverDockStyle & ~CBRS_ORIENT_VERT, &pBar);
  if (pBar == NULL && IsVert(dwOverDockStyle))
    m_pDockSite->CanDock(m_rectDragVert, dwOverDockStyle & ~CBRS_ORIENT_HORZ, &pBar);
  return pBar;
}

DWORD CDockContext::GetDockStyle(DWORD dwOverDockStyle) { return dwOverDockStyle & CBRS_ALIGN_ANY; }

void CDockContext::DrawFocusRect(BOOL bRemoveRect) {
  if (m_pDC == NULL) return;
  CSize size(AFX_CX_BORDER, AFX_CY_BORDER);
  CBrush* pWhiteBrush = CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH));
  CBrush* pDitherBrush = CDC::GetHalftoneBrush();
  CBrush* pBrush = pWhiteBrush;
  CRect rect;
  if (m_bDragging && IsHorz(m_dwOverDockStyle)) {
    rect = m_rectDragHorz;
  } else if (m_bDragging && IsVert(m_dwOverDockStyle)) {
    rect = m_rectDragVert;
  } else {
    // Floating: a thick halftone frame.
    size.cx = ::GetSystemMetrics(SM_CXFRAME) - AFX_CX_BORDER;
    size.cy = ::GetSystemMetrics(SM_CYFRAME) - AFX_CY_BORDER;
    // Outside a drag the only other user is a resize, which shows the frame around the size the
    // bar has accepted.
    if (!m_bDragging) rect = m_rectActualFrameSize;
    else if ((IsHorz(m_dwStyle) && !m_bFlip) || (IsVert(m_dwStyle) && m_bFlip)) rect = m_rectFrameDragHorz;
    else rect = m_rectFrameDragVert;
    pBrush = pDitherBrush;
  }
  // A new frame of zero thickness draws nothing, so only the old one is erased.
  if (bRemoveRect) size.cx = size.cy = 0;
  // Drawing inverts pixels, so the old frame vanishes only if it is repeated with the same
  // rectangle, thickness and brush. That is why all three are remembered below.
  m_pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast, pBrush, m_bDitherLast ? pDitherBrush : pWhiteBrush);
  m_rectLast = rect;
  m_sizeLast = size;
  m_bDitherLast = pBrush == pDitherBrush;
}

void CDockContext::EndDrag() {
  // Feedback and screen lock must go before windows move. The rectangles and m_dwOverDockStyle
  // survive this call and decide the drop.
  CancelLoop();
  if (m_dwOverDockStyle != 0) {
    CDockBar* pDockBar = GetDockBar(m_dwOverDockStyle);
    // No dock bar was found for the style, so the bar stays where it was.
    if (pDockBar == NULL) return;
    CRect* pRect = IsVert(m_dwOverDockStyle) ? &m_rectDragVert : &m_rectDragHorz;
    UINT uID = (UINT)pDockBar->GetDlgCtrlID();
    // Only dock bars on the frame's edges are remembered as a place to return to.
    if (uID >= AFX_IDW_DOCKBAR_TOP && uID <= AFX_IDW_DOCKBAR_BOTTOM) {
      m_uMRUDockID = uID;
      m_rectMRUDockPos = *pRect;
      // Kept relative to the dock bar, so it stays valid when the frame moves; ToggleDocking
      // converts it back. A real layout later replaces it with the place the bar actually got.
      pDockBar->ScreenToClient(&m_rectMRUDockPos);
    }
    m_pDockSite->DockControlBar(m_pBar, pDockBar, pRect);
    m_pDockSite->RecalcLayout();
  } else if ((m_dwStyle & CBRS_SIZE_DYNAMIC) || (IsHorz(m_dwStyle) && !m_bFlip) || (IsVert(m_dwStyle) && m_bFlip)) {
    m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
  } else {
    // The upright case, for example a top-aligned bar dropped with Shift held: left alignment
    // gives the floating dock bar a vertical layout.
    m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = m_rectFrameDragVert.TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
  }
}

// ---- resizing a floating bar --------------------------------------------------------------------------
void CDockContext::StartResize(int nHitTest, CPoint pt) {
  if (m_pBar->m_pDockSite == NULL) return;
  m_pDockSite = m_pBar->m_pDockSite;
  m_bDragging = FALSE;
  InitLoop();
  CRect rect;
  m_pBar->GetWindowRect(rect);
  m_ptLast = pt;
  m_nHitTest = nHitTest;
  CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  m_rectRequestedSize = CRect(rect.TopLeft(), size);
  m_rectActualSize = m_rectRequestedSize;
  m_rectActualFrameSize = m_rectRequestedSize;
  FloatingFrameRect(m_rectActualFrameSize);
  // These are four border widths, not a position. A bar from 100 to 300 in a frame from 97 to 303
  // gives 3 for both left and right.
  m_rectFrameBorders = CRect(m_rectActualSize.left - m_rectActualFrameSize.left,
                             m_rectActualSize.top - m_rectActualFrameSize.top,
                             m_rectActualFrameSize.right - m_rectActualSize.right,
                             m_rectActualFrameSize.bottom - m_rectActualSize.bottom);
  m_dwOverDockStyle = 0;
  Stretch(pt);
  Track();
}

void CDockContext::Stretch(CPoint pt) {
  CPoint ptOffset = pt - m_ptLast;
  int nLength = 0;
  DWORD dwMode = LM_HORZ;
  BOOL bLeft = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
  BOOL bTop = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
  // Only the left and right edges ask for a width. The top, bottom and corners ask for a height,
  // and the bar works out the other side.
  if (m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT) {
    if (bLeft) m_rectRequestedSize.left += ptOffset.x;
    else m_rectRequestedSize.right += ptOffset.x;
    nLength = m_rectRequestedSize.Width();
  } else {
    dwMode |= LM_LENGTHY;
    if (bTop) m_rectRequestedSize.top += ptOffset.y;
    else m_rectRequestedSize.bottom += ptOffset.y;
    nLength = m_rectRequestedSize.Height();
  }
  // Dragging past the opposite edge makes the requested length negative. A width of 200 dragged by
  // -250 stands at -50 and is passed as 0; the requested rectangle keeps -50, so the cursor must
  // come back 50 before the bar grows.
  nLength = std::max(nLength, 0);
  CSize size = m_pBar->CalcDynamicLayout(nLength, dwMode);
  // The edge opposite the one dragged stays where it is.
  CRect rectNew = m_rectActualSize;
  // The bar's answer may differ from the request. With the right edge at 300 and an accepted width
  // of 120, left becomes 180.
  if (bLeft) rectNew.left = rectNew.right - size.cx;
  else rectNew.right = rectNew.left + size.cx;
  if (bTop) rectNew.top = rectNew.bottom - size.cy;
  else rectNew.bottom = rectNew.top + size.cy;
  m_rectActualSize = rectNew;
  m_rectActualFrameSize = CRect(rectNew.left - m_rectFrameBorders.left, rectNew.top - m_rectFrameBorders.top,
                                rectNew.right + m_rectFrameBorders.right, rectNew.bottom + m_rectFrameBorders.bottom);
  m_ptLast = pt;
  DrawFocusRect();
}

void CDockContext::EndResize() {
  CancelLoop();
  // The width is committed before the bar is floated again, because the layout of a floating bar
  // asks for its remembered width. A resize by height also ends up here as the width it led to.
  m_pBar->CalcDynamicLayout(m_rectActualSize.Width(), LM_HORZ | LM_COMMIT);
  m_pDockSite->FloatControlBar(m_pBar, m_rectActualFrameSize.TopLeft(),
                               CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI) | CBRS_SIZE_DYNAMIC);
}

// ---- docking toggle (double click) ------------------------------------------------------------------
void CDockContext::ToggleDocking() {
  if (m_pDockSite == NULL) m_pDockSite = m_pBar->m_pDockSite;
  if (m_pDockSite == NULL) return;
  if (m_pBar->IsFloating()) {
    // Back to where it was docked last, when it may dock at all.
    if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) return;
    CRect rect = m_rectMRUDockPos;
    CDockBar* pDockBar = NULL;
    // With no remembered dock bar, the frame is given NULL and has to choose one.
    if (m_uMRUDockID != 0) {
      pDockBar = static_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID));
      if (pDockBar != NULL) pDockBar->ClientToScreen(&rect);
    }
    // An empty rectangle is passed as NULL; CDockBar::ReDockControlBar then uses the bar's
    // placeholder or, without one, a new last row.
    m_pDockSite->ReDockControlBar(m_pBar, pDockBar, rect.IsRectEmpty() ? NULL : &rect);
    m_pDockSite->RecalcLayout();
  } else {
    CPoint ptFloat = m_ptMRUFloatPos;
    if (ptFloat.x < 0 || ptFloat.y < 0) {
      // A bar that has not floated yet appears over its docked place. That rectangle is relative
      // to the dock bar, the bar's parent, hence the conversion.
      ptFloat = m_rectMRUDockPos.TopLeft();
      m_pBar->GetParent()->ClientToScreen(&ptFloat);
    }
    // The remembered float style is 0 until a drag has ended in a float; top alignment, a
    // horizontal layout, stands in for it.
    m_pDockSite->FloatControlBar(m_pBar, ptFloat, m_dwMRUFloatStyle != 0 ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
  }
}
