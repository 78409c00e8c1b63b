// AfxMiniFrame.cpp - CMiniFrameWnd: a popup frame with a small caption that follows its
// owner's activation.
#include "afxext.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
  ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
  ON_WM_NCACTIVATE()
  ON_WM_NCHITTEST()
  ON_WM_GETMINMAXINFO()
  ON_WM_SYSCOMMAND()
  ON_MESSAGE(WM_QUERYCENTERWND, OnQueryCenterWnd)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() : m_bSysTracking(FALSE), m_bInSys(FALSE), m_bActive(FALSE) {}

CMiniFrameWnd::~CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!AfxDefaultWndClass(cs, "AfxMiniFrame", CS_DBLCLKS, (HBRUSH)(COLOR_BTNFACE + 1))) return FALSE;
  // The small caption of a tool window; a sizable mini frame gets the sizing border.
  cs.dwExStyle |= WS_EX_TOOLWINDOW;
  if (cs.style & MFS_THICKFRAME) cs.style |= WS_THICKFRAME;
  return TRUE;
}

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
  return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_strTitle = lpWindowName;
  return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, NULL);
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM) {
  // Hidden, shown, enabled and drawn active together with the frame that owns it.
  if (wParam & FS_SYNCACTIVE) return (GetStyle() & MFS_SYNCACTIVE) ? 1 : 0;
  if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && (GetStyle() & MFS_SYNCACTIVE)) {
    m_bActive = (wParam & FS_ACTIVATE) != 0;
    DefWindowProc(WM_NCACTIVATE, m_bActive, 0);
  }
  if (wParam & FS_ENABLE) EnableWindow(TRUE);
  if (wParam & FS_DISABLE) EnableWindow(FALSE);
  return 0;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) {
  // A synchronised mini frame shows the activation of its owner, not its own.
  if (GetStyle() & MFS_SYNCACTIVE) {
    if (m_nFlags & WF_KEEPMINIACTIVE) return TRUE;
    bActive = m_bActive;
  }
  return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point) {
  LRESULT nHit = Default();
  DWORD dwStyle = GetStyle();
  BOOL bBorder = nHit >= HTSIZEFIRST && nHit <= HTSIZELAST;
  if (!bBorder && !(dwStyle & WS_THICKFRAME)) {
    // A thin frame: the outer pixels count as the border.
    CRect rect;
    GetWindowRect(rect);
    int cx = ::GetSystemMetrics(SM_CXFRAME);
    int cy = ::GetSystemMetrics(SM_CYFRAME);
    BOOL bLeft = point.x < rect.left + cx, bRight = point.x >= rect.right - cx;
    BOOL bTop = point.y < rect.top + cy, bBottom = point.y >= rect.bottom - cy;
    if (bLeft || bRight || bTop || bBottom) {
      bBorder = TRUE;
      nHit = bTop ? (bLeft ? HTTOPLEFT : bRight ? HTTOPRIGHT : HTTOP)
                  : bBottom ? (bLeft ? HTBOTTOMLEFT : bRight ? HTBOTTOMRIGHT : HTBOTTOM) : bLeft ? HTLEFT : HTRIGHT;
    }
  }
  if (bBorder) {
    // MFS_MOVEFRAME: the border moves the frame; MFS_4THICKFRAME: it does not size it.
    if (dwStyle & MFS_MOVEFRAME) return HTCAPTION;
    if ((dwStyle & MFS_4THICKFRAME) && !(dwStyle & MFS_THICKFRAME) && !(dwStyle & WS_THICKFRAME)) {
      // The floating dock frame sizes its dynamic bar itself (the dock context).
      return nHit;
    }
  }
  return nHit;
}

void CMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* pMMI) { Default(); }

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // MFS_BLOCKSYSMENU: the keyboard does not open the system menu.
  if ((GetStyle() & MFS_BLOCKSYSMENU) && (nID & 0xFFF0) == SC_KEYMENU) return;
  if ((nID & 0xFFF0) == SC_CLOSE) {
    SendMessage(WM_CLOSE);
    return;
  }
  Default();
}

LRESULT CMiniFrameWnd::OnQueryCenterWnd(WPARAM, LPARAM) {
  // Dialogs are centred over the main window, not over a floating frame.
  CWnd* pMain = AfxGetMainWnd();
  return (LRESULT)(pMain != NULL ? pMain->m_hWnd : NULL);
}
