// SECDockContext.cpp - the drag and resize loops of the library bars, their feedback,
// docking and floating at the end of a drag, and the docking toggle.
#include "SECDockContext.h"

#include <algorithm>

#include "SECControlBar.h"
#include "SECDockBar.h"
#include "SECDrawStyle.h"

// Runs a modal mouse loop that moves or stretches an outline on the desktop, then docks, floats or
// resizes the bar when the button is released. StartDrag and StartResize prepare the rectangles
// and enter RunLoop, which feeds mouse positions to MoveTo or StretchTo; m_bDragging tells the two
// modes apart throughout. DrawDragFeedback erases the last outline and draws the next, and
// CancelDragLoop releases whatever the loop holds, so the Finish methods call it before they touch
// the layout. The positions remembered at the end of a drag are what the two toggles later use to
// bring the bar back.
SECDockContext::PFNFLOATINMAINWINDOW SECDockContext::s_pfnFloatInMainWindow = NULL;

namespace {
// The mask covers both top and bottom alignment, so one shared bit is enough. A bar's allowed dock
// styles can satisfy both IsHorz and IsVert at once, which is how the Shift handling recognises a
// bar that may dock both ways.
inline BOOL IsHorz(DWORD dwStyle) { return (dwStyle & CBRS_ORIENT_HORZ) != 0; }
inline BOOL IsVert(DWORD dwStyle) { return (dwStyle & CBRS_ORIENT_VERT) != 0; }

// Moves rect so that the cursor lies inside it; to the right and down one border further.
void KeepCursorInside(CRect& rect, CPoint pt) {
  int cxBorder = ::GetSystemMetrics(SM_CXBORDER), cyBorder = ::GetSystemMetrics(SM_CYBORDER);
  // The right edge of a rectangle is exclusive, hence the extra border. With right = 100, a cursor
  // at 130 and a border of 1, the shift is 31, so right becomes 131 and 130 lies inside.
  if (pt.x < rect.left) rect.OffsetRect(pt.x - rect.left, 0);
  else if (pt.x > rect.right) rect.OffsetRect(pt.x - rect.right + cxBorder, 0);
  if (pt.y < rect.top) rect.OffsetRect(0, pt.y - rect.top);
  else if (pt.y > rect.bottom) rect.OffsetRect(0, pt.y - rect.bottom + cyBorder);
}

// The window rectangle of a captioned, sizable floating frame around rect.
void AddCaptionFrame(CRect& rect) {
  RECT r = rect;
  ::AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
  rect = r;
}
}  // namespace

SECDockContext::SECDockContext(CControlBar* pBar)
    : CDockContext(pBar), m_rectLastDrag(0, 0, 0, 0), m_ptDragStart(0, 0), m_ptLastDrag(0, 0), m_nLastRow(-1),
      m_bFloatedBefore(FALSE), m_bLoopActive(FALSE), m_bResizeEnded(TRUE), m_sizeResizeStart(0, 0) {
  // The smallest frame leaves room for both side frames and borders plus one caption button. With
  // a frame of 8, a border of 1 and a button 19 wide that is 2 * (8 + 1) + 19 = 37. StretchTo
  // checks the whole frame against these limits, not the bar inside it.
  m_sizeMinFloat.cx = 2 * (::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXBORDER)) +
                      ::GetSystemMetrics(SM_CXMENUSIZE);
  m_sizeMinFloat.cy = 2 * (::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYBORDER)) +
                      ::GetSystemMetrics(SM_CYSMCAPTION);
  m_sizeMaxFloat.cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
  m_sizeMaxFloat.cy = ::GetSystemMetrics(SM_CYFULLSCREEN);
}

SECDockContext::~SECDockContext() {
  CancelDragLoop();
  // The bar leaves its dock bar for good: no placeholder stays behind.
  if (m_pBar != NULL && m_pBar->m_pDockBar != NULL) {
    CDockBar* pDock = m_pBar->m_pDockBar;
    if (pDock->IsKindOf(RUNTIME_CLASS(SECDockBar))) static_cast<SECDockBar*>(pDock)->RemoveBar(m_pBar, -1, 0);
    else pDock->CDockBar::RemoveControlBar(m_pBar);
    m_pBar->m_pDockBar = NULL;
  }
}

// Returns NULL for a plain CControlBar, so callers must test the result before using the
// percentage or extended style members.
SECControlBar* SECDockContext::GetLibraryBar() const {
  return m_pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)) ? static_cast<SECControlBar*>(m_pBar) : NULL;
}

// Prefers the top-level frame and falls back to the dock site itself. Without a window nothing is
// sent.
void SECDockContext::SetStatusPrompt(UINT nID) {
  CFrameWnd* pFrame = m_pDockSite != NULL ? m_pDockSite->GetTopLevelFrame() : NULL;
  if (pFrame == NULL) pFrame = m_pDockSite;
  if (pFrame != NULL && pFrame->m_hWnd != NULL) pFrame->SendMessage(WM_SETMESSAGESTRING, nID);
}

BOOL SECDockContext::IsMiniFrameWithoutCaption() const {
  CFrameWnd* pFrame = m_pBar->GetParentFrame();
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
  // frame with only WS_BORDER set counts as having no caption.
  return pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
         (pFrame->GetStyle() & WS_CAPTION) != WS_CAPTION;
}

BOOL SECDockContext::OutsideDeadZone() const {
  // Adds the horizontal and vertical distances: a move of 3 and 1 gives 4 and is still inside, 3
  // and 2 gives 5 and is outside. It keeps a small slip of the mouse from docking a floating bar.
  return std::abs(m_ptLast.x - m_ptDragStart.x) + std::abs(m_ptLast.y - m_ptDragStart.y) > 4;
}

// ---- the loop ----------------------------------------------------------------------------------------
void SECDockContext::BeginLoop() {
  InitLoop();
  // Set after InitLoop has run; from here on CancelDragLoop has something to undo.
  m_bLoopActive = TRUE;
}

void SECDockContext::CancelDragLoop() {
  // Makes the call harmless when repeated. The Finish methods call it first, and the clean-up in
  // RunLoop may call it again after an exception.
  if (!m_bLoopActive) return;
  m_bLoopActive = FALSE;
  // m_bResizeEnded can still be FALSE from an earlier cancelled resize, so m_bDragging must stay
  // TRUE until this has run. That is why callers clear it only afterwards; otherwise a cancelled
  // drag would commit an old size.
  if (!m_bDragging && !m_bResizeEnded) {
    // The stretch committed sizes as it went; a cancelled resize takes them back.
    m_pBar->CalcDynamicLayout(m_sizeResizeStart.cx, LM_HORZ | LM_COMMIT);
    m_pBar->CalcDynamicLayout(m_sizeResizeStart.cy, LM_HORZ | LM_LENGTHY | LM_COMMIT);
  }
  // Has to come before CancelLoop, because the outline can only be erased while m_pDC is still
  // held.
  DrawDragFeedback(TRUE);
  CancelLoop();  // capture, window updates and the desktop DC
  SetStatusPrompt(AFX_IDS_IDLEMESSAGE);
}

BOOL SECDockContext::RunLoop() {
  // Another window already holds the capture, so the loop gives up before it starts and undoes
  // what BeginLoop set up.
  if (::GetCapture() != NULL) {
    CancelDragLoop();
    m_bDragging = FALSE;
    return FALSE;
  }
  HWND hWndBar = m_pBar->m_hWnd;
  ::SetCapture(hWndBar);
  try {
    // The capture is the loop's condition: if anything takes it away, the loop ends and falls
    // through to the cancelling code at the bottom.
    while (::GetCapture() == hWndBar) {
      MSG msg;
      if (!::GetMessageA(&msg, NULL, 0, 0)) {
        // WM_QUIT was taken out of the queue here, so it is posted again for the outer message
        // loop, which would otherwise never see it.
        AfxPostQuitMessage((int)msg.wParam);
        break;
      }
      // The casts to short keep negative coordinates, which occur left of or above the window that
      // has the capture. A low word of 0xFFF6 becomes -10 instead of 65526.
      CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
      if (msg.hwnd != NULL) ::ClientToScreen(msg.hwnd, &pt);
      switch (msg.message) {
        case WM_LBUTTONUP:
          if (m_bDragging) {
            // The release point may differ from the last mouse move, so the rectangles and the
            // dock target are brought up to date before the result is applied.
            MoveTo(pt);
            FinishDrag();
          } else {
            StretchTo(pt);
            FinishResize();
          }
          return TRUE;
        case WM_MOUSEMOVE:
          if (m_bDragging) MoveTo(pt);
          else StretchTo(pt);
          break;
        case WM_KEYDOWN:
        case WM_KEYUP: {
          BOOL bDown = msg.message == WM_KEYDOWN;
          if (bDown && msg.wParam == VK_ESCAPE) {
            CancelDragLoop();
            m_bDragging = FALSE;
            return FALSE;
          }
          // Ctrl and Shift matter only to a drag; a resize ignores them.
          if (!m_bDragging || (msg.wParam != VK_CONTROL && msg.wParam != VK_SHIFT)) break;
          BOOL* pFlag = msg.wParam == VK_CONTROL ? &m_bForceFrame : &m_bFlip;
          // A held key repeats WM_KEYDOWN. Skipping unchanged states avoids testing and drawing
          // again for each repeat.
          if (*pFlag == bDown) break;
          *pFlag = bDown;
          // Shift flips only a bar that may dock both ways.
          m_bFlip = m_bFlip && IsHorz(m_dwDockStyle) && IsVert(m_dwDockStyle);
          // Ctrl forces the floating outline by reporting no dock target. The target must be
          // worked out after both flags are settled, since CanDockHere reads m_bFlip.
          m_dwOverDockStyle = m_bForceFrame ? 0 : CanDockHere();
          DrawDragFeedback();
          break;
        }
        case WM_RBUTTONDOWN:
          CancelDragLoop();
          m_bDragging = FALSE;
          return FALSE;
        default:
          ::DispatchMessageA(&msg);
          break;
      }
    }
  } catch (...) {
    // Falls through to the clean-up: the loop never leaves the capture or the DC held.
  }
  CancelDragLoop();
  m_bDragging = FALSE;
  return FALSE;
}

// ---- dragging ----------------------------------------------------------------------------------------
void SECDockContext::StartDrag(CPoint pt) {
  if (m_pBar->m_pDockSite == NULL || m_bLoopActive) return;
  m_pDockSite = m_pBar->m_pDockSite;
  m_ptDragStart = pt;
  m_nLastRow = -1;
  // Must be set before anything can cancel the loop, because CancelDragLoop and DrawDragFeedback
  // both choose their behaviour by it.
  m_bDragging = TRUE;
  SetStatusPrompt(IDS_SEC_DRAG_PROMPT);
  BeginLoop();
  try {
    BuildDragRects(pt);
    m_dwOverDockStyle = CanDockHere();
    DrawDragFeedback();
  } catch (...) {
    // Nothing is left held when the bar cannot be measured or the feedback not drawn.
    CancelDragLoop();
    m_bDragging = FALSE;
    return;
  }
  RunLoop();
}

// Prepares four screen rectangles, docked and floating for each orientation, so that MoveTo only
// has to shift them and DrawDragFeedback and FinishDrag only have to pick one.
void SECDockContext::BuildDragRects(CPoint pt) {
  CRect rect;
  m_pBar->GetWindowRect(rect);
  m_ptLast = pt;
  DWORD dwBarStyle = m_pBar->m_dwStyle;
  if (dwBarStyle & CBRS_SIZE_DYNAMIC) {
    CSize sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
    CSize sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
    CSize sizeFloat = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloat);
    // A dynamic bar has one remembered floating size, so both floating outlines start out the
    // same.
    m_rectFrameDragVert = m_rectFrameDragHorz;
    m_rectFrameDragHorz.InflateRect(1, 1, 0, 0);
    m_rectFrameDragVert.InflateRect(1, 1, 0, 0);
    if (!IsMiniFrameWithoutCaption()) {
      AddCaptionFrame(m_rectFrameDragHorz);
      AddCaptionFrame(m_rectFrameDragVert);
    }
  } else if (dwBarStyle & CBRS_SIZE_FIXED) {
    m_rectDragHorz = CRect(rect.TopLeft(), m_pBar->CalcFixedLayout(FALSE, TRUE));
    m_rectDragVert = CRect(rect.TopLeft(), m_pBar->CalcFixedLayout(FALSE, FALSE));
    m_rectFrameDragHorz = m_rectDragHorz;
    m_rectFrameDragVert = m_rectDragVert;
    AddCaptionFrame(m_rectFrameDragHorz);
    AddCaptionFrame(m_rectFrameDragVert);
  } else {
    // Only the current orientation has a real window rectangle. The other is measured and centred
    // on the cursor: a size of 40 by 300 with the cursor at (200, 100) starts at (180, -50).
    BOOL bHorz = IsHorz(dwBarStyle);
    CSize sizeOther = m_pBar->CalcFixedLayout(FALSE, !bHorz);
    CRect rectOther(CPoint(pt.x - sizeOther.cx / 2, pt.y - sizeOther.cy / 2), sizeOther);
    m_rectDragHorz = bHorz ? rect : rectOther;
    m_rectDragVert = bHorz ? rectOther : rect;
    m_rectFrameDragHorz = m_rectDragHorz;
    m_rectFrameDragVert = m_rectDragVert;
    AddCaptionFrame(m_rectFrameDragHorz);
    AddCaptionFrame(m_rectFrameDragVert);
  }
  int cxBorder = ::GetSystemMetrics(SM_CXBORDER), cyBorder = ::GetSystemMetrics(SM_CYBORDER);
  m_rectFrameDragHorz.DeflateRect(cxBorder, cyBorder);
  m_rectFrameDragVert.DeflateRect(cxBorder, cyBorder);
  // The measured sizes can be smaller than the bar's window, which may leave the cursor outside an
  // outline that starts at the same top left corner.
  KeepCursorInside(m_rectDragHorz, pt);
  KeepCursorInside(m_rectDragVert, pt);
  KeepCursorInside(m_rectFrameDragHorz, pt);
  KeepCursorInside(m_rectFrameDragVert, pt);
}

// Returns the alignment the bar would dock with at the present position, or 0 for floating. The
// orientation the bar has now, turned round by Shift, is tried first; the other tests are a
// fallback.
DWORD SECDockContext::CanDockHere() {
  if (m_pDockSite == NULL) return 0;
  BOOL bHorz = IsHorz(m_dwStyle);
  if (m_bFlip) bHorz = !bHorz;
  DWORD dwDock = 0;
  if (bHorz && IsHorz(m_dwDockStyle)) {
    // Masking out the vertical alignments leaves only top and bottom as possible answers.
    dwDock = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
  } else if (IsVert(m_dwDockStyle)) {
    CDockBar* pDock = NULL;
    dwDock = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ, &pDock);
    if (dwDock != 0 && pDock != NULL) {
      CRect rectDock;
      pDock->GetWindowRect(rectDock);
      // A dock bar without bars can have no width or height, and PtInRect is never true for an
      // empty rectangle. One pixel makes it possible to hit.
      if (rectDock.Width() == 0) rectDock.right++;
      if (rectDock.Height() == 0) rectDock.bottom++;
      if (!rectDock.PtInRect(m_ptLast)) dwDock = 0;
    }
  }
  // With Shift held the answer is final even when it is 0, so the fallback cannot return the
  // orientation the user turned away from.
  if (m_bFlip || dwDock != 0) return dwDock;
  // Both orientations' rectangles must agree, so that the feedback does not flicker at
  // the corners.
  if (IsHorz(m_dwDockStyle)) {
    DWORD dwA = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT);
    DWORD dwB = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_VERT);
    if (dwA != 0 && dwA == dwB) return dwA;
  }
  if (IsVert(m_dwDockStyle)) {
    DWORD dwA = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
    DWORD dwB = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ);
    if (dwA != 0 && dwA == dwB) return dwA;
  }
  return 0;
}

void SECDockContext::MoveTo(CPoint pt) {
  CPoint ptOffset = pt - m_ptLast;
  // All four rectangles move by the same step, so each keeps its place relative to the cursor
  // whichever one is shown next.
  m_rectDragHorz.OffsetRect(ptOffset);
  m_rectDragVert.OffsetRect(ptOffset);
  m_rectFrameDragHorz.OffsetRect(ptOffset);
  m_rectFrameDragVert.OffsetRect(ptOffset);
  // Stored before CanDockHere, which tests this point against the dock bar.
  m_ptLast = pt;
  m_dwOverDockStyle = m_bForceFrame ? 0 : CanDockHere();
  DrawDragFeedback();
}

void SECDockContext::DrawDragFeedback(BOOL bRemove) {
  // Without a desktop DC there is nothing to draw on or erase.
  if (m_pDC == NULL) return;
  CBrush* pWhite = CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH));
  CBrush* pHalftone = CDC::GetHalftoneBrush();
  CBrush* pBrush = pWhite;
  CSize size(1, 1);
  CRect rect;
  BOOL bDocked = !m_pBar->IsFloating();
  BOOL bDockFeedback = FALSE;
  // A floating bar must leave the dead zone before a dock outline appears. FinishDrag uses the
  // same test, so the outline and the result agree.
  if (m_bDragging && m_dwOverDockStyle != 0 && (bDocked || OutsideDeadZone())) {
    BOOL bHorzDock = IsHorz(m_dwOverDockStyle);
    rect = bHorzDock ? m_rectDragHorz : m_rectDragVert;
    CDockBar* pDock = GetDockBar(m_dwOverDockStyle);
    if (pDock != NULL && pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)))
      rect = static_cast<SECDockBar*>(pDock)->CalcDragRect(m_pBar, rect, m_ptLast.x, m_ptLast.y, m_nLastRow,
                                                           m_rectLastDrag, m_ptLastDrag);
    bDockFeedback = TRUE;
  } else {
    // A resize shows the stretched frame. A drag takes the horizontal frame when exactly one turn
    // applies: a horizontal bar without Shift or a vertical bar with it.
    if (!m_bDragging) rect = m_rectActualFrameSize;
    else if ((IsHorz(m_dwStyle) && !m_bFlip) || (IsVert(m_dwStyle) && m_bFlip)) rect = m_rectFrameDragHorz;
    else rect = m_rectFrameDragVert;
    size = CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
    pBrush = pHalftone;
    m_nLastRow = -1;
  }
  if (m_bDragging && m_dwOverDockStyle != 0 && GetAuxData().bWin4) rect.DeflateRect(1, 1);
  (void)bDockFeedback;
  // A thickness of zero draws no new outline, so the call only erases the previous one.
  if (bRemove) size = CSize(0, 0);
  m_pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast, pBrush, m_bDitherLast ? pHalftone : pWhite);
  // The next call needs exactly this rectangle, thickness and brush to erase what was just drawn.
  m_rectLast = rect;
  m_sizeLast = size;
  m_bDitherLast = pBrush == pHalftone;
}

void SECDockContext::FinishDrag() {
  CancelDragLoop();
  // Read before docking or floating changes the answer.
  BOOL bWasFloating = m_pBar->IsFloating();
  if (m_dwOverDockStyle != 0 && (!bWasFloating || OutsideDeadZone())) {
    CDockBar* pDock = GetDockBar(m_dwOverDockStyle);
    if (pDock != NULL) {
      CRect rect = (m_dwOverDockStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? m_rectDragVert : m_rectDragHorz;
      UINT nID = (UINT)pDock->GetDlgCtrlID();
      // Only the frame's four standard dock bars are remembered, as they can be found again by
      // their ID.
      if (nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_BOTTOM) {
        m_uMRUDockID = nID;
        m_rectMRUDockPos = rect;
        // Kept in the dock bar's client coordinates, so the place stays right when the frame
        // window moves. ToggleDocking converts it back to the screen.
        pDock->ScreenToClient(&m_rectMRUDockPos);
      }
      if (bWasFloating && pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)))
        static_cast<SECDockBar*>(pDock)->m_pLastDocked = m_pBar;
      m_pDockSite->DockControlBar(m_pBar, pDock, &rect);
      m_pDockSite->RecalcLayout();
    }
  } else {
    BOOL bHorz = (IsHorz(m_dwStyle) && !m_bFlip) || (IsVert(m_dwStyle) && m_bFlip);
    CPoint pt;
    if ((m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) || bHorz) {
      m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
      pt = m_rectFrameDragHorz.TopLeft();
      // Shifts the origin by the border less one pixel: nothing for a border of 1, one pixel for a
      // border of 2.
      pt.x -= ::GetSystemMetrics(SM_CXBORDER) - 1;
      pt.y -= ::GetSystemMetrics(SM_CYBORDER) - 1;
    } else {
      m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwDockStyle & CBRS_FLOAT_MULTI);
      pt = m_rectFrameDragVert.TopLeft();
    }
    m_ptMRUFloatPos = pt;
    // A docked bar keeps its share of the row for when it comes back.
    if (!bWasFloating)
      if (SECControlBar* pLib = GetLibraryBar()) pLib->SavePercentage();
    m_pDockSite->FloatControlBar(m_pBar, pt, m_dwMRUFloatStyle);
  }
  m_bDragging = FALSE;
}

// ---- resizing a floating bar ----------------------------------------------------------------------------
void SECDockContext::StartResize(int nHitTest, CPoint pt) {
  if (m_pBar->m_pDockSite == NULL || m_bLoopActive) return;
  m_pDockSite = m_pBar->m_pDockSite;
  m_bDragging = FALSE;
  m_bResizeEnded = FALSE;
  // Taken before the loop begins, so that a cancel has a size to go back to even if BeginResize
  // fails early.
  m_sizeResizeStart = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  BeginLoop();
  try {
    BeginResize(nHitTest, pt);
  } catch (...) {
    // Nothing is left held when the bar cannot be measured or the feedback not drawn.
    CancelDragLoop();
    return;
  }
  RunLoop();
}

void SECDockContext::BeginResize(int nHitTest, CPoint pt) {
  m_nHitTest = nHitTest;
  m_ptLast = pt;
  CRect rectBar;
  m_pBar->GetWindowRect(rectBar);
  CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  m_sizeResizeStart = size;
  m_rectRequestedSize = CRect(rectBar.TopLeft(), size);
  m_rectActualSize = m_rectRequestedSize;
  CRect rectFrame = m_rectActualSize;
  if (!IsMiniFrameWithoutCaption()) AddCaptionFrame(rectFrame);
  int cxBorder = ::GetSystemMetrics(SM_CXBORDER), cyBorder = ::GetSystemMetrics(SM_CYBORDER);
  BOOL bInside = pt.x > rectBar.left + cxBorder && pt.y > rectBar.top + cyBorder;
  CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
  BOOL bToolbarSized = GetLibraryBar() != NULL && (GetLibraryBar()->m_dwExStyle & BARX_TOOLBAR_SIZING);
  if (pParentFrame != NULL && pParentFrame->GetExStyle() != 0) {
    if (bInside) {
      rectFrame.DeflateRect(1, 1);
      if (!bToolbarSized) rectFrame.OffsetRect(-1, -1);
    } else {
      rectFrame.InflateRect(1, 1, 0, 0);
      if (!bToolbarSized) rectFrame.OffsetRect(1, 1);
    }
  } else if (bInside) {
    rectFrame.DeflateRect(cxBorder, cyBorder);
  } else {
    rectFrame.right -= cxBorder;
    rectFrame.bottom -= cyBorder;
  }
  m_rectActualFrameSize = rectFrame;
  // This rectangle holds four margins, not a position. A bar from 100 to 300 in a frame from 96 to
  // 304 gives 4 on the left and 4 on the right. StretchTo adds them back to get the frame from the
  // bar.
  m_rectFrameBorders = CRect(m_rectActualSize.left - rectFrame.left, m_rectActualSize.top - rectFrame.top,
                             rectFrame.right - m_rectActualSize.right, rectFrame.bottom - m_rectActualSize.bottom);
  // No dock target exists in a resize.
  m_dwOverDockStyle = 0;
  // The offset is zero here, so this call settles the layout at the starting size and draws the
  // first outline.
  StretchTo(pt);
}

void SECDockContext::StretchTo(CPoint pt) {
  CPoint ptOffset = pt - m_ptLast;
  SECControlBar* pLib = GetLibraryBar();
  const int h = m_nHitTest;
  BOOL bLeft = h == HTLEFT || h == HTTOPLEFT || h == HTBOTTOMLEFT;
  BOOL bRight = h == HTRIGHT || h == HTTOPRIGHT || h == HTBOTTOMRIGHT;
  BOOL bTop = h == HTTOP || h == HTTOPLEFT || h == HTTOPRIGHT;
  BOOL bBottom = h == HTBOTTOM || h == HTBOTTOMLEFT || h == HTBOTTOMRIGHT;
  if (pLib == NULL || (pLib->m_dwExStyle & BARX_TOOLBAR_SIZING)) {
    int nLength;
    DWORD dwMode = LM_HORZ;
    // Toolbar sizing follows one axis only. The left and right edges ask for a width; top, bottom
    // and all corners ask for a height, and the layout supplies the other measure.
    if (h == HTLEFT || h == HTRIGHT) {
      if (bLeft) m_rectRequestedSize.left += ptOffset.x;
      else m_rectRequestedSize.right += ptOffset.x;
      nLength = m_rectRequestedSize.Width();
    } else {
      dwMode |= LM_LENGTHY;
      if (bTop) m_rectRequestedSize.top += ptOffset.y;
      else m_rectRequestedSize.bottom += ptOffset.y;
      nLength = m_rectRequestedSize.Height();
    }
    // The requested rectangle follows the cursor while the actual one takes the size the layout
    // answers. Dragging the right edge of a 200 wide bar by -30 requests 170; if the layout
    // answers 160, the request stays at 170, so small steps add up instead of being lost. An edge
    // dragged past its opposite gives a negative length, which is raised to 0.
    CSize size = m_pBar->CalcDynamicLayout(std::max(nLength, 0), dwMode | LM_COMMIT);
    CRect rectNew = m_rectActualSize;
    // The edge opposite the dragged one stays fixed.
    if (bLeft) rectNew.left = rectNew.right - size.cx;
    else rectNew.right = rectNew.left + size.cx;
    if (bTop) rectNew.top = rectNew.bottom - size.cy;
    else rectNew.bottom = rectNew.top + size.cy;
    m_rectActualSize = rectNew;
    m_ptLast = pt;
  } else {
    CRect rectNew = m_rectActualSize;
    CPoint ptKept = m_ptLast;
    if (bLeft) rectNew.left += ptOffset.x;
    if (bRight) rectNew.right += ptOffset.x;
    if (bTop) rectNew.top += ptOffset.y;
    if (bBottom) rectNew.bottom += ptOffset.y;
    // The frame around the bar is what must stay within the float size limits.
    int cxFrame = rectNew.Width() + m_rectFrameBorders.left + m_rectFrameBorders.right;
    int cyFrame = rectNew.Height() + m_rectFrameBorders.top + m_rectFrameBorders.bottom;
    // Each axis is refused on its own, and a refused axis keeps its old reference point, so the
    // offset goes on growing. With a minimum of 120, a frame 130 wide and a move of -20, the width
    // 110 is refused; when the cursor comes back by 12 the offset is -8 and 122 is accepted.
    if (cxFrame < m_sizeMinFloat.cx || cxFrame > m_sizeMaxFloat.cx) {
      rectNew.left = m_rectActualSize.left;
      rectNew.right = m_rectActualSize.right;
    } else {
      ptKept.x = pt.x;
    }
    if (cyFrame < m_sizeMinFloat.cy || cyFrame > m_sizeMaxFloat.cy) {
      rectNew.top = m_rectActualSize.top;
      rectNew.bottom = m_rectActualSize.bottom;
    } else {
      ptKept.y = pt.y;
    }
    m_pBar->CalcDynamicLayout(rectNew.Width(), LM_HORZ | LM_COMMIT);
    m_pBar->CalcDynamicLayout(rectNew.Height(), LM_HORZ | LM_LENGTHY | LM_COMMIT);
    // Width and height were committed separately, so the resulting size is asked for once more and
    // the outline shows what the bar will really take.
    CSize size = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    if (bLeft) rectNew.left = rectNew.right - size.cx;
    else rectNew.right = rectNew.left + size.cx;
    if (bTop) rectNew.top = rectNew.bottom - size.cy;
    else rectNew.bottom = rectNew.top + size.cy;
    m_rectActualSize = rectNew;
    m_ptLast = ptKept;
  }
  m_rectActualFrameSize = CRect(m_rectActualSize.left - m_rectFrameBorders.left,
                                m_rectActualSize.top - m_rectFrameBorders.top,
                                m_rectActualSize.right + m_rectFrameBorders.right,
                                m_rectActualSize.bottom + m_rectFrameBorders.bottom);
  DrawDragFeedback();
}

void SECDockContext::FinishResize() {
  // Set before CancelDragLoop, which would otherwise put the starting size back.
  m_bResizeEnded = TRUE;
  CancelDragLoop();
  SECControlBar* pLib = GetLibraryBar();
  m_pBar->CalcDynamicLayout(m_rectActualSize.Width(), LM_HORZ | LM_COMMIT);
  if (pLib != NULL && !(pLib->m_dwExStyle & BARX_TOOLBAR_SIZING))
    m_pBar->CalcDynamicLayout(m_rectActualSize.Height(), LM_HORZ | LM_LENGTHY | LM_COMMIT);
  // Floats the bar at the corner of the frame, not of the bar, so the window appears where the
  // outline was.
  m_pDockSite->FloatControlBar(m_pBar, m_rectActualFrameSize.TopLeft(),
                               CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | (m_dwDockStyle & CBRS_FLOAT_MULTI));
}

// ---- toggles ----------------------------------------------------------------------------------------------
void SECDockContext::ToggleDocking() {
  if (m_pDockSite == NULL) m_pDockSite = m_pBar->m_pDockSite;
  if (m_pDockSite == NULL) return;
  SECControlBar* pLib = GetLibraryBar();
  if (!m_pBar->IsFloating()) {
    if (pLib != NULL) pLib->SavePercentage();
    CPoint pt = m_ptMRUFloatPos;
    // The remembered position is passed over when it lies on no monitor, for instance after a
    // display was removed, or when it is (-1, -1). The last docked corner then serves instead.
    if (::MonitorFromPoint(pt, MONITOR_DEFAULTTONULL) == NULL || (pt.x == -1 && pt.y == -1)) {
      pt = m_rectMRUDockPos.TopLeft();
      if (CWnd* pParent = m_pBar->GetParent()) pParent->ClientToScreen(&pt);
    }
    DWORD dwStyle = m_dwMRUFloatStyle != 0 ? m_dwMRUFloatStyle
                                           : CBRS_ALIGN_TOP | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_pDockSite->FloatControlBar(m_pBar, pt, dwStyle);
    return;
  }
  // A bar that may dock on no side stays floating.
  if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) return;
  if (pLib != NULL) pLib->RestorePercentage();
  CDockBar* pDock = NULL;
  CRect rect = m_rectMRUDockPos;
  if (m_uMRUDockID != 0) {
    CControlBar* pFound = m_pDockSite->GetControlBar(m_uMRUDockID);
    if (pFound != NULL && pFound->IsDockBar()) pDock = static_cast<CDockBar*>(pFound);
    if (pDock != NULL) pDock->ClientToScreen(&rect);
  }
  if (m_pBar->m_dwStyle & CBRS_BORDER_TOP) rect.right++;
  // Without a remembered rectangle NULL is passed in place of a position. The extra pixel of width
  // above does not hide this case, since a rectangle of height 0 is still empty.
  m_pDockSite->ReDockControlBar(m_pBar, pDock, rect.IsRectEmpty() ? NULL : &rect);
  m_pDockSite->RecalcLayout();
}

namespace {
void SayFloatInMainNotAvailable() {
  CString strText;
  // The built-in text is used when the string resource cannot be loaded.
  if (!strText.LoadString(IDS_SEC_FLOAT_IN_MAIN_NA)) strText = "Floating in the main window is not available.";
  TRACE("SECDockContext: %s\n", (LPCSTR)strText);
  AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
}
}  // namespace

// Being inside an MDI child frame is the state this toggles. Going in is left to the installed
// handler; the way out depends on m_bFloatedBefore, which returns the bar to floating or to its
// dock bar.
void SECDockContext::ToggleFloatInMainWindow() {
  if (m_pDockSite == NULL) m_pDockSite = m_pBar->m_pDockSite;
  if (s_pfnFloatInMainWindow == NULL || m_pDockSite == NULL) {
    SayFloatInMainNotAvailable();
    return;
  }
  SECControlBar* pLib = GetLibraryBar();
  CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
  BOOL bInMDIChild = pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
  DWORD dwStyle = m_dwMRUFloatStyle != 0 ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP;
  if (!bInMDIChild) {
    if (pLib != NULL) pLib->SavePercentage();
    // Must be read before the handler moves the bar, as the next toggle relies on it.
    m_bFloatedBefore = m_pBar->IsFloating();
    // Only an MDI frame of the library floats bars in its children.
    if (!s_pfnFloatInMainWindow(m_pDockSite, m_pBar, TRUE, m_ptMRUFloatPos, dwStyle)) {
      if (pLib != NULL) pLib->RestorePercentage();
      SayFloatInMainNotAvailable();
    }
  } else if (m_bFloatedBefore) {
    if (pLib != NULL) pLib->RestorePercentage();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, dwStyle);
  } else if (m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY) {
    if (pLib != NULL) pLib->RestorePercentage();
    CDockBar* pDock = m_uMRUDockID != 0 ? static_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID)) : NULL;
    CRect rect = m_rectMRUDockPos;
    if (pDock != NULL) pDock->ClientToScreen(&rect);
    m_pDockSite->ReDockControlBar(m_pBar, pDock, rect.IsRectEmpty() ? NULL : &rect);
    m_pDockSite->RecalcLayout();
  }
}
