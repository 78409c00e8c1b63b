// GXDragLineWnd.cpp - the drop line window of row and column drags.
#include "GXDragLineWnd.h"

#include <algorithm>

#include "GXGridCore.h"

// This pen, solid black and 2 wide, is used only while m_nLineKind is 0. GDI ignores the y part of
// the width.
CGXDragLineWnd::CGXDragLineWnd(CGXGridCore* pGrid) : m_pGrid(pGrid) {
  m_logPen.lopnStyle = PS_SOLID;
  m_logPen.lopnWidth.x = 2;
  m_logPen.lopnWidth.y = 0;
  m_logPen.lopnColor = RGB(0, 0, 0);
}

BOOL CGXDragLineWnd::CreateDragLine(CWnd* pParent) {
  if (pParent == NULL || pParent->GetSafeHwnd() == NULL) return FALSE;
  // The window starts hidden at 1 by 1 pixel, since WS_VISIBLE is not given; PlaceAt sizes and
  // shows it. The class "GXWND" must be registered by then, or creation fails.
  return CreateEx(0, "GXWND", "", WS_CHILD, 0, 0, 1, 1, pParent->GetSafeHwnd(), NULL);
}

void CGXDragLineWnd::PlaceAt(const CRect& rect) {
  if (m_hWnd == NULL) return;
  ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::UpdateWindow(m_hWnd);
}

BEGIN_MESSAGE_MAP(CGXDragLineWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void CGXDragLineWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // With a line kind set, the grid draws the line in its own style and the pen is not used.
  if (m_nLineKind != 0 && m_pGrid != NULL) {
    m_pGrid->DrawGridLine(&dc, rc.left, rc.top, rc.Width(), rc.Height(), m_nDirection, m_nClient, (UINT)m_nLineKind);
    return;
  }
  CPen pen;
  pen.CreatePenIndirect(&m_logPen);
  CPen* pOld = dc.SelectObject(&pen);
  dc.MoveTo(rc.left, rc.top);
  dc.LineTo(rc.right - 1, rc.bottom - 1);
  // The pen must leave the device context before its destructor deletes it.
  dc.SelectObject(pOld);
}

// Mouse messages pass through to the window beneath in the same thread, so the line does not catch
// them during a drag.
LRESULT CGXDragLineWnd::OnNcHitTest(CPoint) { return HTTRANSPARENT; }

CRect AFXAPI GXDragLineRect(CGXGridCore* pGrid, BOOL bRows, DWORD n) {
  CRect client(0, 0, 0, 0);
  if (pGrid->GridWnd() != NULL && pGrid->GridWnd()->GetSafeHwnd() != NULL) pGrid->GridWnd()->GetClientRect(&client);
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  // n is the row or column before which the drop goes; nCount + 1 means behind the last one, whose
  // far edge is then used.
  const BOOL bAfterLast = n > nCount;
  const DWORD nAt = bAfterLast ? nCount : std::max<DWORD>(n, 1);
  const CRect cell = pGrid->CalcRectFromRowCol(bRows ? nAt : 0, bRows ? 0 : nAt);
  // The line ends with the last visible column (row) it crosses.
  const CRect last = pGrid->CalcRectFromRowCol(bRows ? 0 : pGrid->GetLastVisibleRow(),
                                               bRows ? pGrid->GetLastVisibleCol() : 0);
  if (bRows) {
    // The strip is 2 pixels thick around the edge: y = 40 gives 39 to 41, and y = 0 is held at 0
    // to 2.
    const int y = bAfterLast ? cell.bottom : cell.top;
    return CRect(client.left, std::max(0, y - 1), std::min(client.right, last.right), std::max(0, y - 1) + 2);
  }
  const int x = bAfterLast ? cell.right : cell.left;
  return CRect(std::max(0, x - 1), client.top, std::max(0, x - 1) + 2, std::min(client.bottom, last.bottom));
}
