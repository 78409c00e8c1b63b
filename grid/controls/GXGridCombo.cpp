#include "GXGridCombo.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "SECTheme.h"

IMPLEMENT_DYNAMIC(CGXGridCombo, CWnd)

// ---- CGXGridCombo

CGXGridCombo::CGXGridCombo(CGXControl* pComboBox, CWnd*, const CRect& rect) : m_pComboBox(pComboBox) {
  GXSetDropDownTransition(TRUE);
  CreateEx(WS_EX_TOOLWINDOW, GXGetAppData()->m_sPopupClass, NULL, WS_POPUP | WS_VISIBLE, rect.left - 1, rect.top,
           rect.Width() + 1, rect.Height(), ::GetDesktopWindow(), NULL, NULL);
  GXSetDropDownTransition(FALSE);
}

CGXGridCombo::~CGXGridCombo() {
  delete m_pListBox;
  m_brBack.DeleteObject();
  if (m_hWnd != NULL) DestroyWindow();
}

BOOL CGXGridCombo::SetColors(COLORREF crText, COLORREF crBack) {
  m_brBack.DeleteObject();
  m_clrText = crText;
  m_clrBack = crBack;
  m_bCustomColors = TRUE;
  return m_brBack.CreateSolidBrush(crBack);
}

LRESULT CGXGridCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    if (m_bCustomColors && m_brBack.m_hObject != NULL) {
      ::SetBkColor((HDC)wParam, m_clrBack);
      ::SetTextColor((HDC)wParam, m_clrText);
      return (LRESULT)m_brBack.m_hObject;
    }
    break;
  case WM_COMMAND:
    if (m_pListBox != NULL && (HWND)lParam == m_pListBox->m_hWnd && m_pComboBox != NULL) {
      if (CWnd* pWnd = m_pComboBox->GetWindow()) return ::SendMessage(pWnd->m_hWnd, WM_COMMAND, wParam, lParam);
    }
    break;
  case WM_DRAWITEM: case WM_MEASUREITEM:
    // An owner-drawn list draws and measures its own items.
    if (m_pListBox != NULL && m_pListBox->m_hWnd != NULL) return ::SendMessage(m_pListBox->m_hWnd, message, wParam, lParam);
    break;
  case WM_ACTIVATE: return ::DefWindowProc(m_hWnd, message, wParam, lParam);
  case WM_SYSCOMMAND: return 0;
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- CGXTabbedLBoxHeader

BOOL CGXTabbedLBoxHeader::CreateHeader() {
  return CreateEx(WS_EX_TOOLWINDOW, GXGetAppData()->m_sPopupClass, NULL, WS_CHILD, 0, 0, 0, 0, ::GetDesktopWindow(),
                  NULL, NULL);
}

LRESULT CGXTabbedLBoxHeader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CGXTabbedLBoxHeader::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  CDC dc;
  dc.Attach(hdc);
  CRect client;
  GetClientRect(&client);
  HTHEME hTheme = (SafeIsAppThemed() && SafeIsThemeActive()) ? SafeOpenThemeData(::GetDesktopWindow(), L"HEADER") : NULL;
  if (hTheme != NULL) SafeDrawThemeBackground(hTheme, hdc, 1, 1, &client, NULL);
  else GXFillSolidRect(&dc, client, ::GetSysColor(COLOR_BTNFACE));
  ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNFACE));
  ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
  ::SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ hOldFont = m_pFont != NULL ? ::SelectObject(hdc, m_pFont->m_hObject) : NULL;
  LPCSTR p = m_strTitles;
  auto nextField = [&p]() {
    LPCSTR e = p;
    while (*e && *e != '\t') ++e;
    CString s(p, (int)(e - p));
    p = *e ? e + 1 : e;
    return s;
  };
  if (m_bShowAllColumns && m_nTextColumn > 0) nextField();
  const int nLast = m_bShowAllColumns ? m_nColumnCount : 0;
  int left = client.left;
  for (int i = 0; i <= nLast; ++i) {
    const int right = (m_bShowAllColumns && i < m_nColumnCount && m_pPositions != NULL) ? m_pPositions[i] - 1 : client.right;
    CRect col(left, client.top, right, client.bottom);
    if (hTheme != NULL) SafeDrawThemeBackground(hTheme, hdc, 1, i == m_nTextColumn ? 2 : 1, &col, NULL);
    else GXDrawEdge(&dc, col, BDR_RAISEDINNER, FALSE);
    const CString title = nextField();
    if (HGLOBAL h = GXGetDIBPool()->LookupBitmap(title)) {
      CRect inner = col;
      inner.DeflateRect(1, 1);
      GXDrawDIB(&dc, h, inner, 0, DT_CENTER | DT_VCENTER, NULL);
    } else {
      GXGetDrawingAndFormatting()->DrawCellText(&dc, title, title.GetLength(), col.left, col.top, col.right,
                                                col.bottom, DT_CENTER | DT_VCENTER | DT_SINGLELINE, NULL);
    }
    left = right + 1;
  }
  if (hOldFont != NULL) ::SelectObject(hdc, hOldFont);
  if (hTheme != NULL) SafeCloseThemeData(hTheme);
  dc.Detach();
  ::EndPaint(m_hWnd, &ps);
}
