// SRGraphTip.cpp - the read-out tip window.
#include "SRGraphTip.h"
#include "ChartGdi.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Shows text in a pop-up window that is created when a tip is shown and destroyed by HideTip, so
// that m_bShown tells whether there is a window. The show methods end in ShowTipAt, which sizes
// the window with MeasureTip, places it and starts the time-out. OnPaint later draws the stored
// text with the same line splitting. The timer and a mouse move over the tip both lead to HideTip.
const UINT_PTR kTipTimer = 2000;

// Calls fn for each '\n'-separated line of the text.
template <class Fn>
void ForEachLine(LPCSTR p, Fn fn) {
  // An empty text still gives one call with length 0, and "a\n" gives two, so a trailing line feed
  // counts as a line.
  for (;;) {
    LPCSTR pEnd = strchr(p, '\n');
    const int n = pEnd != NULL ? (int)(pEnd - p) : (int)strlen(p);
    fn(p, n);
    if (pEnd == NULL) return;
    p = pEnd + 1;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(SRGraphTip, CWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

SRGraphTip::SRGraphTip() : m_hBackground(::CreateSolidBrush(RGB(255, 255, 223))) {}

SRGraphTip::~SRGraphTip() {
  if (m_bShown) HideTip();
  ::DeleteObject(m_hBackground);
}

CString SRGraphTip::FormatBounded(LPCSTR lpszFormat, va_list args) {
  char sz[1024];
  const int n = vsnprintf(sz, sizeof(sz), lpszFormat, args);
  sz[sizeof(sz) - 1] = 0;
  // A negative result is a formatting error and gives an empty text instead of whatever the buffer
  // holds.
  if (n < 0) sz[0] = 0;
  return sz;
}

SIZE SRGraphTip::MeasureTip(LPCSTR lpszText) {
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
  int nWidth = 4, nLineHeight = 0, nLines = 0;
  ForEachLine(lpszText, [&](LPCSTR p, int n) {
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, n > 0 ? p : " ", n > 0 ? n : 1, &size);
    // An empty line is measured as a space: it keeps its line height but adds nothing to the
    // width.
    nWidth = std::max<int>(nWidth, n > 0 ? size.cx : 0);
    nLineHeight = size.cy;
    nLines++;
  });
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  return {nWidth + 4 * ::GetSystemMetrics(SM_CXBORDER), nLineHeight * nLines + 4 * ::GetSystemMetrics(SM_CYBORDER)};
}

void SRGraphTip::ShowTipAt(LPCSTR lpszText, int x, int y, HWND hParent) {
  // A tip already on screen keeps its window and is only hidden while its text, size and place
  // change.
  if (m_bShown) {
    ::ShowWindow(m_hWnd, SW_HIDE);
    ::UpdateWindow(m_hWnd);
  } else {
    if (m_strClass.IsEmpty())
      m_strClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS | CS_BYTEALIGNCLIENT, NULL, m_hBackground, NULL);
    if (!CreateEx(WS_EX_WINDOWEDGE, m_strClass, "", WS_POPUP, 0, 0, 0, 0, hParent, NULL)) return;
  }
  m_strText = lpszText != NULL ? lpszText : "";
  m_x = x;
  m_y = y;
  const SIZE size = MeasureTip(m_strText);
  RECT rcDesktop;
  ::GetWindowRect(::GetDesktopWindow(), &rcDesktop);
  const int left = x + size.cx < rcDesktop.right ? x : x - size.cx;
  int top = y - size.cy - 5;
  // With y = 20 and a height of 18 the top would be -3, so the tip goes below the point, to 43.
  if (top <= 0) top = y + size.cy + 5;
  ::SetWindowPos(m_hWnd, NULL, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  ::UpdateWindow(m_hWnd);
  m_bShown = TRUE;
  // Setting a timer with the same id replaces the running one, so a tip shown again gets its full
  // time. A time-out of 0 or less starts no timer.
  if (m_nTimeout > 0) ::SetTimer(m_hWnd, kTipTimer, (UINT)m_nTimeout, NULL);
}

void SRGraphTip::ShowTip(LPCSTR lpszText, int x, int y, CWnd* pParent) {
  ShowTipAt(lpszText, x, y, pParent != NULL ? pParent->GetSafeHwnd() : NULL);
}

void SRGraphTip::FormatTipAt(int x, int y, HWND hParent, LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  const CString s = FormatBounded(lpszFormat, args);
  va_end(args);
  ShowTipAt(s, x, y, hParent);
}

void SRGraphTip::FormatTip(int x, int y, CWnd* pParent, LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  const CString s = FormatBounded(lpszFormat, args);
  va_end(args);
  ShowTip(s, x, y, pParent);
}

void SRGraphTip::HideTip() {
  if (m_bShown && m_hWnd != NULL) DestroyWindow();
  m_bShown = FALSE;
}

void SRGraphTip::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = ::BeginPaint(m_hWnd, &ps);
  HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
  const COLORREF crOld = ::SetTextColor(hDC, m_crText);
  const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  ::FillRect(hDC, &rc, m_hBackground);
  ::FrameRect(hDC, &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
  SIZE sizeA;
  ::GetTextExtentPoint32A(hDC, "A", 1, &sizeA);
  // Starts at half of the four border heights that MeasureTip adds; the other half is the margin
  // below.
  int y = 2 * ::GetSystemMetrics(SM_CYBORDER);
  ForEachLine(m_strText, [&](LPCSTR p, int n) {
    RECT band = {rc.left, y, rc.right, y + sizeA.cy};
    ChartTextFont japanese(hDC, p, n);
    ::DrawTextA(hDC, p, n, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    y += sizeA.cy;
  });
  ::SetBkMode(hDC, nOldMode);
  ::SetTextColor(hDC, crOld);
  ::SelectObject(hDC, hOld);
  ::EndPaint(m_hWnd, &ps);
}

void SRGraphTip::OnMouseMove(UINT, CPoint) { HideTip(); }

void SRGraphTip::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTipTimer) return;
  ::KillTimer(m_hWnd, kTipTimer);
  HideTip();
}
