/*
 * Gives an edit control a bitmap button that lives in its non-client area, without a child window.
 * The size calculation takes a strip off the client area and records it as the button's rectangle;
 * painting and hit testing work from that rectangle. Pressing the button captures the mouse, and a
 * release over it, F4 or Alt+Down leads to OnButtonClicked. Shared state bits hold the button's
 * side and whether it is pressed, hot or holding the capture.
 */
#include "GXDropEdit.h"

#include "GXAppData.h"
#include "SECTheme.h"

namespace {

// An opaque ExtTextOut without text fills the rectangle with the background colour and needs no
// brush; the old colour is restored for the caller.
void GXDropEditFill(HDC hDC, const RECT& rc, COLORREF cr) {
  const COLORREF old = ::SetBkColor(hDC, cr);
  ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
  ::SetBkColor(hDC, old);
}

// The second colour owns the top-right and bottom-left corner pixels. rc shrinks by one pixel on
// each side, so repeated calls draw nested frames.
void GXDropEditFrame(HDC hDC, RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight) {
  GXDropEditFill(hDC, {rc.left, rc.top, rc.right - 1, rc.top + 1}, crTopLeft);
  GXDropEditFill(hDC, {rc.left, rc.top, rc.left + 1, rc.bottom - 1}, crTopLeft);
  GXDropEditFill(hDC, {rc.right - 1, rc.top, rc.right, rc.bottom}, crBottomRight);
  GXDropEditFill(hDC, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, crBottomRight);
  ::InflateRect(&rc, -1, -1);
}

COLORREF GXDropEditColor(int n) { return GXGetSysData()->GetSysColor(n); }

}  // namespace

IMPLEMENT_DYNAMIC(CGXBDropEdit, CEdit)

CGXBDropEdit::CGXBDropEdit()
    : m_rcButton(), m_nBitmapId(0), m_wState(stateRight), m_wLeftMargin(1), m_wRightMargin(1) {}

CGXBDropEdit::~CGXBDropEdit() {}

BOOL CGXBDropEdit::SetBitmap(UINT nID) {
  m_bitmap.DeleteObject();
  // The old rectangle is void until WM_NCCALCSIZE records a new one; the SWP_FRAMECHANGED below
  // triggers that message.
  m_rcButton = RECT();
  m_nBitmapId = nID;
  // A failed load resets the ID to 0, which the other methods take to mean that there is no
  // button.
  if (nID != 0 && !m_bitmap.LoadMappedBitmap(nID)) m_nBitmapId = 0;
  if (GetSafeHwnd())
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  return m_nBitmapId != 0 || nID == 0;
}

// m_rcButton is kept in the parent's client coordinates, so the point goes from client to screen
// if needed and then to the parent.
BOOL CGXBDropEdit::HitTestButton(CPoint pt, BOOL bClient) {
  if (!m_nBitmapId || !GetSafeHwnd()) return FALSE;
  if (bClient) ::ClientToScreen(m_hWnd, &pt);
  HWND hParent = ::GetParent(m_hWnd);
  if (hParent) ::ScreenToClient(hParent, &pt);
  return ::PtInRect(&m_rcButton, pt);
}

// Sends the parent a WM_COMMAND with notification code 0. CGXBCurrencyEdit overrides this method.
void CGXBDropEdit::OnButtonClicked() {
  HWND hParent = ::GetParent(m_hWnd);
  if (hParent) ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), 0), (LPARAM)m_hWnd);
}

void CGXBDropEdit::InvalidateButton() {
  HWND hParent = ::GetParent(m_hWnd);
  if (hParent && m_nBitmapId) ::InvalidateRect(hParent, &m_rcButton, FALSE);
  if (GetSafeHwnd())
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_DRAWFRAME | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CGXBDropEdit::DrawButton(CDC* pDC, CRect rect) {
  HDC hDC = pDC->m_hDC;
  RECT rc = rect;
  const BOOL bPressed = (m_wState & statePressed) != 0;
  BOOL bThemed = FALSE;
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    HTHEME hTheme = SafeOpenThemeData(::GetDesktopWindow(), L"BUTTON");
    if (hTheme) {
      // Pressed takes precedence over hot. The hot state shows only in themed drawing.
      SafeDrawThemeBackground(hTheme, hDC, 1, bPressed ? 3 : ((m_wState & stateHot) ? 2 : 1), &rc, NULL);
      SafeCloseThemeData(hTheme);
      ::InflateRect(&rc, -2, -2);
      bThemed = TRUE;
    }
  }
  if (!bThemed) {
    if (bPressed) {
      GXDropEditFrame(hDC, rc, GXDropEditColor(COLOR_BTNSHADOW), GXDropEditColor(COLOR_BTNSHADOW));
      GXDropEditFill(hDC, rc, GXDropEditColor(COLOR_BTNFACE));
      ::InflateRect(&rc, -1, -1);
    } else {
      GXDropEditFrame(hDC, rc, GXDropEditColor(COLOR_BTNFACE), GXDropEditColor(COLOR_WINDOWFRAME));
      GXDropEditFrame(hDC, rc, GXDropEditColor(COLOR_BTNHIGHLIGHT), GXDropEditColor(COLOR_BTNSHADOW));
      GXDropEditFill(hDC, rc, GXDropEditColor(COLOR_BTNFACE));
    }
  }
  BITMAP bm = {};
  if (m_bitmap.m_hObject && ::GetObjectA(m_bitmap.m_hObject, sizeof(bm), &bm)) {
    // The picture moves one pixel right and down while pressed.
    const int nShift = bPressed ? 1 : 0;
    HDC hMem = ::CreateCompatibleDC(hDC);
    // The bitmap must be deselected afterwards, since GDI cannot select it into another DC while
    // this one holds it.
    HGDIOBJ hOld = ::SelectObject(hMem, m_bitmap.m_hObject);
    ::BitBlt(hDC, rect.left + m_wLeftMargin + nShift, rect.top + (rect.Height() - bm.bmHeight) / 2 + nShift, bm.bmWidth,
             bm.bmHeight, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
  }
}

// Draws the button in the window's non-client area.
void CGXBDropEdit::NcPaintButton() {
  if (!m_nBitmapId) return;
  RECT rcWnd, rcBtn = m_rcButton;
  ::GetWindowRect(m_hWnd, &rcWnd);
  HWND hParent = ::GetParent(m_hWnd);
  // A window DC has its origin at the window's top-left corner, so the rectangle goes to screen
  // coordinates and then loses the window's position: screen x 184 in a window at 100 becomes 84.
  if (hParent) ::MapWindowPoints(hParent, NULL, (LPPOINT)&rcBtn, 2);
  ::OffsetRect(&rcBtn, -rcWnd.left, -rcWnd.top);
  HDC hDC = ::GetWindowDC(m_hWnd);
  CDC dc;
  dc.Attach(hDC);
  DrawButton(&dc, CRect(rcBtn));
  // Without Detach the CDC destructor would delete a handle that has to go back through ReleaseDC.
  dc.Detach();
  ::ReleaseDC(m_hWnd, hDC);
}

// Cases that call CEdit::WindowProc themselves return with bHandled TRUE, so WindowProc does not
// run the default a second time.
LRESULT CGXBDropEdit::OnDropEditMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = TRUE;
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT lr = CEdit::WindowProc(message, wParam, lParam);
      if (m_nBitmapId) {
        BITMAP bm = {};
        ::GetObjectA(m_bitmap.m_hObject, sizeof(bm), &bm);
        // With margins of 1 and a 10-pixel bitmap the strip is 16 wide: a right edge of 100 moves
        // to 84 and the button gets 84 to 100.
        const int cx = m_wLeftMargin + m_wRightMargin + bm.bmWidth + 4;
        RECT& rc = wParam ? ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : *(RECT*)lParam;
        RECT rcBtn = rc;  // in the parent's client coordinates (rc is in them already)
        if (m_wState & stateRight) {
          rc.right -= cx;
          rcBtn.left = rc.right;
        } else {
          rc.left += cx;
          rcBtn.right = rc.left;
        }
        m_rcButton = rcBtn;
      }
      return lr;
    }
    case WM_NCPAINT: {
      const LRESULT lr = CEdit::WindowProc(message, wParam, lParam);
      // Painted after the default handling, which would otherwise draw the border over it.
      NcPaintButton();
      return lr;
    }
    case WM_NCHITTEST: {
      const LRESULT lr = CEdit::WindowProc(message, wParam, lParam);
      // The casts to short keep coordinates negative on monitors left of or above the primary one.
      CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      // Reporting the button as border makes its clicks and moves arrive as the non-client
      // messages handled below.
      if ((lr == HTNOWHERE || lr == HTBORDER || lr == HTCLIENT) && HitTestButton(pt, FALSE)) return HTBORDER;
      return lr;
    }
    case WM_NCLBUTTONDOWN: {
      CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      if (!(m_wState & statePressed) && HitTestButton(pt, FALSE)) {
        // stateCaptured lasts for the whole drag, while statePressed follows whether the pointer
        // is over the button.
        m_wState |= statePressed | stateCaptured;
        NcPaintButton();
        ::SetCapture(m_hWnd);
        return 0;
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (m_wState & stateCaptured) {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        // Under capture the mouse arrives in client coordinates, even outside the client area.
        const BOOL bOver = HitTestButton(pt, TRUE);
        if (bOver != ((m_wState & statePressed) != 0)) {
          m_wState ^= statePressed;
          NcPaintButton();
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      if (m_wState & stateCaptured) {
        // State, capture and drawing are all reset before OnButtonClicked runs, so a click handler
        // that opens a popup finds no drag in progress. WM_CANCELMODE resets them without a click
        // and goes on to the default handling.
        m_wState &= ~stateCaptured;
        ::ReleaseCapture();
        if (m_wState & statePressed) {
          m_wState &= ~statePressed;
          NcPaintButton();
        }
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (message == WM_LBUTTONUP && HitTestButton(pt, TRUE)) OnButtonClicked();
        if (message == WM_LBUTTONUP) return 0;
      }
      break;
    case WM_NCMOUSEMOVE: {
      CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
      if (HitTestButton(pt, FALSE) && !(m_wState & stateHot)) {
        m_wState |= stateHot;
        NcPaintButton();
        // Leave tracking ends once it has fired, so it is requested again each time the button
        // turns hot.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE | TME_NONCLIENT, m_hWnd, HOVER_DEFAULT};
        SafeTrackMouseEvent(&tme);
      }
      break;
    }
    case WM_NCMOUSELEAVE:
      if (m_wState & stateHot) {
        m_wState &= ~stateHot;
        NcPaintButton();
      }
      break;
    case WM_KEYDOWN:
      // Alt+F4 arrives as WM_SYSKEYDOWN and is therefore not caught here.
      if (wParam == VK_F4) {
        OnButtonClicked();
        return 0;
      }
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN) {
        OnButtonClicked();
        return 0;
      }
      break;
    case WM_ENABLE: InvalidateButton(); break;
    case WM_SYSCOLORCHANGE:
      GXGetSysData()->UpdateSysColors();
      if (m_nBitmapId) {
        // LoadMappedBitmap maps the picture to the current system colours, so it has to be loaded
        // again when they change.
        m_bitmap.DeleteObject();
        if (!m_bitmap.LoadMappedBitmap(m_nBitmapId)) m_nBitmapId = 0;
      }
      break;
    default: break;
  }
  bHandled = FALSE;
  return 0;
}

LRESULT CGXBDropEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  BOOL bHandled = FALSE;
  const LRESULT lr = OnDropEditMessage(message, wParam, lParam, bHandled);
  return bHandled ? lr : CEdit::WindowProc(message, wParam, lParam);
}
