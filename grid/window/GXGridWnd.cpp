// The grid window: message routing to the core, the three ways a grid window comes into
// existence, and the class procedure behind dialog templates that name "CGXGridWnd".
#include "GXGridWnd.h"

#include <set>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridParam.h"

IMPLEMENT_DYNCREATE(CGXGridWnd, CWnd)

// Grid windows made by the class procedure; each is deleted with its window.
static std::set<CGXGridWnd*>& AutoWindows() {
  static std::set<CGXGridWnd*> s;
  return s;
}

CGXGridWnd::CGXGridWnd() { SetGridWnd(this, NULL, FALSE); }

CGXGridWnd::~CGXGridWnd() {
  // The core's destructor deletes the plug-ins; the window part is destroyed after it.
}

BOOL CGXGridWnd::CreateGridWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("GXWND", NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CGXGridWnd::Initialize() {
  if (IsChildOfRegisteredParent() != NULL) {
    SetScrollBarMode(SB_BOTH, 12, FALSE);
  } else {
    const DWORD dwStyle = GetStyle();
    SetScrollBarMode(SB_VERT, (dwStyle & WS_VSCROLL) ? 10 : 0, FALSE);
    SetScrollBarMode(SB_HORZ, (dwStyle & WS_HSCROLL) ? 10 : 0, FALSE);
  }
  InitialUpdate();
}

void AFXAPI CGXGridWnd::EnableClass() { GXRegisterWndClass("CGXGridWnd", &CGXGridWnd::ClassWndProc); }

LRESULT CALLBACK CGXGridWnd::ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Only the first message of a new window arrives here: the object is made, takes the
  // handle and hands the window to the framework's procedure for good.
  CGXGridWnd* pWnd = new CGXGridWnd;
  pWnd->Attach(hWnd);
  AutoWindows().insert(pWnd);
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

BOOL CGXGridWnd::IsAutoDelete() const { return AutoWindows().count(const_cast<CGXGridWnd*>(this)) != 0; }

size_t AFXAPI CGXGridWnd::GetAutoWindowCount() { return AutoWindows().size(); }

void CGXGridWnd::PostNcDestroy() {
  auto it = AutoWindows().find(this);
  if (it == AutoWindows().end()) return;
  AutoWindows().erase(it);
  delete this;
}

BOOL CGXGridWnd::PreTranslateMessage(MSG* pMsg) {
  return OnGridPreTranslateMessage(pMsg) || CWnd::PreTranslateMessage(pMsg);
}

BOOL CGXGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  return OnGridCommand(wParam, lParam) || CWnd::OnCommand(wParam, lParam);
}

LRESULT CGXGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (OnGridWindowProc(message, wParam, lParam, lResult)) return lResult;
  if (HandleGridMessage(message, wParam, lParam, lResult)) return lResult;
  return CWnd::WindowProc(message, wParam, lParam);
}

// A grid shown before Initialize has nothing to draw: the region is painted with the
// window colour and validated, so the window does not receive WM_PAINT again and again.
// The program's fault is reported once per window to the log.
void CGXGridWnd::PaintUninitialized() {
  PAINTSTRUCT ps;
  HDC hDC = ::BeginPaint(m_hWnd, &ps);
  if (hDC != NULL) ::FillRect(hDC, &ps.rcPaint, ::GetSysColorBrush(COLOR_WINDOW));
  ::EndPaint(m_hWnd, &ps);
  if (!m_bReportedEarlyPaint) {
    m_bReportedEarlyPaint = TRUE;
    TRACE("CGXGridWnd: painted before Initialize; the grid stays empty until it runs\n");
  }
}

// A click gives the grid the focus unless the focus already is in it (its cell editor).
void CGXGridWnd::FocusOnClick() {
  HWND hFocus = ::GetFocus();
  if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)) ::SetFocus(m_hWnd);
}

static CPoint PointOf(LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); }

BOOL CGXGridWnd::HandleGridMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  switch (message) {
    case WM_PAINT: {
      if (!IsInitialized()) {
        PaintUninitialized();
        return TRUE;
      }
      CPaintDC dc(this);
      OnGridPrepareDC(&dc, NULL);
      OnGridDraw(&dc);
      return TRUE;
    }
    case WM_ERASEBKGND: lResult = TRUE; return TRUE;
    case WM_SIZE: return OnGridSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_SHOWWINDOW:
      lResult = Default();
      OnGridShowWindow((BOOL)wParam, (UINT)lParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      FocusOnClick();
      return OnGridLButtonDown((UINT)wParam, PointOf(lParam));
    case WM_RBUTTONDOWN:
      FocusOnClick();
      return OnGridRButtonDown((UINT)wParam, PointOf(lParam));
    case WM_MBUTTONDOWN:
      FocusOnClick();
      return OnGridMButtonDown((UINT)wParam, PointOf(lParam));
    case WM_LBUTTONUP: return OnGridLButtonUp((UINT)wParam, PointOf(lParam));
    case WM_MBUTTONUP: return OnGridMButtonUp((UINT)wParam, PointOf(lParam));
    case WM_RBUTTONUP: return OnGridRButtonUp((UINT)wParam, PointOf(lParam));
    case WM_LBUTTONDBLCLK: return OnGridLButtonDblClk((UINT)wParam, PointOf(lParam));
    case WM_MBUTTONDBLCLK: return OnGridMButtonDblClk((UINT)wParam, PointOf(lParam));
    case WM_RBUTTONDBLCLK: return OnGridRButtonDblClk((UINT)wParam, PointOf(lParam));
    case WM_MOUSEMOVE: return OnGridMouseMove((UINT)wParam, PointOf(lParam));
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
      return ProcessKeys(this, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS:
      lResult = Default();
      OnGridSetFocus(CWnd::FromHandle((HWND)wParam));
      return TRUE;
    case WM_KILLFOCUS:
      lResult = Default();
      OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
      return TRUE;
    case WM_SETCURSOR:
      if (!OnGridSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam))) return FALSE;
      lResult = TRUE;
      return TRUE;
    case WM_GETDLGCODE: lResult = OnGridGetDlgCode((UINT)Default()); return TRUE;
    case WM_CANCELMODE: OnGridCancelMode(); return TRUE;
    case WM_VSCROLL: return OnGridVScroll(LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
    case WM_HSCROLL: return OnGridHScroll(LOWORD(wParam), HIWORD(wParam), (HWND)lParam);
    case WM_TIMER: OnGridTimer((UINT_PTR)wParam); return FALSE;
    case WM_DESTROY: return OnGridDestroy();
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: {
      CDC* pDC = CDC::FromHandle((HDC)wParam);
      HBRUSH hbr = OnGridCtlColor(pDC, CWnd::FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
      if (hbr == NULL) return FALSE;
      lResult = (LRESULT)hbr;
      return TRUE;
    }
    case WM_WININICHANGE:
      OnGridSettingChange((LPCSTR)lParam);
      return FALSE;
    case WM_SYSCOLORCHANGE:
      OnGridSysColorChange();
      return FALSE;
    case WM_GX_CANEDITTABNAME: lResult = OnQueryTabNameEdit((int)wParam); return TRUE;
    case WM_GX_TABNAMECHANGED: OnTabNameChanged((int)wParam); return TRUE;
    case WM_GX_CANACTIVATE: lResult = CanDeactivateCurrentCell((BOOL)wParam) ? 0 : 1; return TRUE;
    case WM_GX_NAVIGATE:
      ::SetFocus(m_hWnd);
      OnNavigateMessage(wParam, lParam);
      return TRUE;
    case WM_GX_LOCKRESIZE:
      m_bSizeLock = (BOOL)wParam;
      if (wParam == 0) ::InvalidateRect(m_hWnd, NULL, TRUE);
      return TRUE;
  }
  return FALSE;
}
