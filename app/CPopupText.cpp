// CPopupText.cpp - the one-line tip window.
#include "CPopupText.h"

// Opens an empty popup at the mouse position and leaves size and display to the text: ShowAtCursor
// sets the text, and that WM_SETTEXT runs OnSetText, as any later one does. OnSetText stores the
// text through Default, measures, resizes, shows and repaints. OnPaint reads the text back and
// records it in shownText, by which OnSetText skips a repeat.
BEGIN_MESSAGE_MAP(CPopupText, CWnd)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPopupText::CPopupText() : marginX(4), marginY(4), flags(0) {
  LOGFONTA lf = {};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  strcpy(lf.lfFaceName, "Arial");
  m_font.CreateFontIndirect(&lf);
}

CPopupText::~CPopupText() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPopupText::ShowAtCursor(CWnd* pParent, LPCSTR pszText, UINT nID) {
  static LPCSTR s_pszClass = NULL;
  if (!s_pszClass) s_pszClass = AfxRegisterWndClass(0);
  POINT pt = {};
  GetCursorPos(&pt);
  // A pop-up's menu argument must be a menu: the id is stored once the window exists.
  if (!CreateEx(0, s_pszClass, "", WS_POPUP | WS_BORDER, pt.x, pt.y, 0, 0, pParent ? pParent->m_hWnd : NULL, NULL))
    return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
  SetWindowText(pszText);
  return TRUE;
}

CSize CPopupText::MeasureText(LPCSTR pszText) {
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(&m_font);
  CRect rc(0, 0, 0, 0);
  // DT_CALCRECT draws nothing; it only grows the empty rectangle to the size of the text in
  // m_font.
  dc.DrawText(pszText, -1, &rc, DT_SINGLELINE | DT_CALCRECT);
  dc.SelectObject(pOld);
  return rc.Size();
}

LRESULT CPopupText::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
  const LRESULT r = Default();
  const CString strText = reinterpret_cast<LPCSTR>(lParam);
  if (strText == shownText) return r;
  CRect rcText(CPoint(0, 0), MeasureText(strText));
  rcText.InflateRect(marginX, marginY);
  // Turns the client size into a window size. With margins of 4, a text of 50 x 14 needs a client
  // area of 58 x 22, and a one-pixel border makes that 60 x 24.
  CalcWindowRect(&rcText);
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  // With a right edge at 300 and a new width of 60, bit 0 gives x = 240.
  const int x = (flags & 1) ? rcWindow.right - rcText.Width() : rcWindow.left;
  SetWindowPos(&CWnd::wndTop, x, rcWindow.top, rcText.Width(), rcText.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
  UpdateWindow();
  return r;
}

void CPopupText::OnPaint() {
  CPaintDC dc(this);
  CString strText;
  GetWindowText(strText);
  CRect rc;
  GetClientRect(&rc);
  dc.FillRect(&rc, CBrush::FromHandle(GetSysColorBrush(COLOR_INFOBK)));
  CFont* pOld = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  dc.DrawText(strText, -1, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  dc.SelectObject(pOld);
  shownText = strText;
}
