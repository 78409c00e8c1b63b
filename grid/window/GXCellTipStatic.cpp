// The controls' cell-tip object: whether a cell's text or bitmap is cut off, and filling
// the tip window so that its content lies exactly over the cell's. Rectangles are in screen
// coordinates; the tip stays inside the virtual screen.
#include "GXCellTip.h"

#include <afxext.h>

#include "GXDIBPool.h"
#include "GXGridCore.h"
#include "GXStyle.h"

namespace {

// What the tip of one cell is measured from.
struct GXTipMeasure {
  CRect C;        // the cell less the borders its style includes
  CRect R;        // the control's text rectangle
  CSize E;        // the text's extent in the zoomed font (0, 0 without a font)
  CPoint P;       // where the cell draws its text
  int F = 0;      // the text test's flags
  CString sText;
  LOGFONTA lf{};  // the zoomed font
};

// Gives a size only, so the code here takes screen positions as running from 0 to this width and
// height.
CSize GXCellTip_VirtualScreen() {
  return CSize(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// r comes in by value, so the caller's rectangle stays in client coordinates.
CRect GXCellTip_ToScreen(HWND hWnd, CRect r) {
  POINT o = {0, 0};
  ::ClientToScreen(hWnd, &o);
  r.OffsetRect(o.x, o.y);
  return r;
}

// 4 and 8: beyond the grid's client area sideways or up and down; 16 and 32: beyond the
// virtual screen.
int GXCellTip_ClipFlags(HWND hGrid, const CRect& X) {
  CRect rc;
  ::GetClientRect(hGrid, &rc);
  rc = GXCellTip_ToScreen(hGrid, rc);
  const CSize v = GXCellTip_VirtualScreen();
  int f = 0;
  // The bits add up. With a client area from 100 to 500 across, an X from 450 to 520 sets 4, and a
  // screen 510 wide adds 16.
  if (X.left < rc.left || X.right > rc.right) f |= 4;
  if (X.top < rc.top || X.bottom > rc.bottom) f |= 8;
  if (X.left < 0 || X.right > v.cx) f |= 16;
  if (X.top < 0 || X.bottom > v.cy) f |= 32;
  return f;
}

CSize GXCellTip_Extent(HWND hGrid, const LOGFONTA& lf, LPCSTR psz, int n) {
  HDC hDC = ::GetDC(hGrid);
  // The temporary font must be deselected before it is deleted, because GDI does not delete a font
  // that is still selected into a DC.
  HFONT hFont = ::CreateFontIndirectA(&lf);
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  SIZE sz = {0, 0};
  ::GetTextExtentPoint32A(hDC, psz, n, &sz);
  ::SelectObject(hDC, hOld);
  ::DeleteObject(hFont);
  ::ReleaseDC(hGrid, hDC);
  return CSize(sz.cx, sz.cy);
}

// h and v are filled in on either result, so callers that only want the alignments may ignore the
// return value. A style without an alignment counts as left and top.
BOOL GXCellTip_Aligned(const CGXStyle& style, DWORD& h, DWORD& v) {
  h = style.GetIncludeHorizontalAlignment() ? style.GetHorizontalAlignment() : DT_LEFT;
  v = style.GetIncludeVerticalAlignment() ? style.GetVerticalAlignment() : DT_TOP;
  return h != DT_LEFT || v != DT_TOP;
}

// Where the cell draws its text: centred and right-aligned text too wide for R is shortened
// the way the cell shortens it, a character at a time.
CPoint GXCellTip_TextOrigin(HWND hGrid, const CGXStyle& style, const CString& sText, const CRect& R) {
  DWORD h, v;
  if (!GXCellTip_Aligned(style, h, v)) return R.TopLeft();
  LOGFONTA lf{};
  style.GetFont().GetLogFontScaled(lf, 100);
  // Only the measured length shrinks, not sText, and at least one character is kept even if it is
  // wider than R.
  int n = sText.GetLength();
  CSize d = GXCellTip_Extent(hGrid, lf, sText, n);
  while (h != DT_LEFT && d.cx > R.Width() + 1 && n >= 2) d = GXCellTip_Extent(hGrid, lf, sText, --n);
  CPoint P(R.left, R.top);
  // For R from 10 to 50, text 20 wide starts at 31. Text 41 wide, the widest the loop above lets
  // through, starts at 10, and the max keeps a single wider character from starting left of R.
  if (h == DT_RIGHT) P.x = std::max<LONG>(R.left, R.right - d.cx + 1);
  else if (h == DT_CENTER) P.x = R.left + std::max<LONG>(0, (R.right - d.cx - R.left + 1) / 2);
  if (v == DT_BOTTOM) P.y = std::max<LONG>(R.top, R.bottom - d.cy);
  else if (v == DT_VCENTER) P.y = R.top + std::max<LONG>(0, (R.bottom - d.cy - R.top) / 2);
  return P;
}

// The order matters: the text is needed for its extent, the origin needs the text and R, and the
// flags need both extent and origin. C, R and P come out in screen coordinates.
void GXCellTip_Measure(CGXControl* pControl, CGXGridCore* g, DWORD nRow, DWORD nCol, const CGXStyle& style,
                       GXTipMeasure& m) {
  HWND hGrid = g->GridWnd()->GetSafeHwnd();
  CRect cell = g->CalcRectFromRowCol(nRow, nCol);
  // GetCellRect gets the cell in client coordinates, so both conversions to the screen come after
  // that call.
  m.R = GXCellTip_ToScreen(hGrid, pControl->GetCellRect(nRow, nCol, &cell, &style));
  m.C = GXCellTip_ToScreen(hGrid, cell);
  auto width = [&](int nSide) { return style.IsBorderIncluded(nSide) ? style.GetBorders(nSide).GetWidth() : 0; };
  m.C.left += width(gxBorderLeft);
  m.C.top += width(gxBorderTop);
  // Right and bottom give up one pixel less than the border width: a border of 1 leaves the edge
  // alone, a border of 3 moves it by 2.
  if (width(gxBorderRight) > 0) m.C.right -= width(gxBorderRight) - 1;
  if (width(gxBorderBottom) > 0) m.C.bottom -= width(gxBorderBottom) - 1;
  pControl->GetControlText(m.sText, nRow, nCol, NULL, style);
  m.E = CSize(0, 0);
  // Without a font in the style, E stays 0, 0 and lf stays zeroed.
  if (style.GetIncludeFont()) {
    style.GetFont().GetLogFontScaled(m.lf, 100);
    // A zoom of zero or less counts as 100. At 150 a height of -12 becomes -18.
    const int z = g->GetZoom() > 0 ? g->GetZoom() : 100;
    m.lf.lfHeight = ::MulDiv(m.lf.lfHeight, z, 100);
    m.lf.lfWidth = ::MulDiv(m.lf.lfWidth, z, 100);
    m.E = GXCellTip_Extent(hGrid, m.lf, m.sText, m.sText.GetLength());
  }
  m.P = GXCellTip_TextOrigin(hGrid, style, m.sText, m.R);
  m.F = 0;
  const CGXFont font = style.GetFont();
  // E is the extent of unrotated text, so no test is made for rotated text and F stays 0: the cell
  // gets no tip.
  if (style.GetIncludeFont() && font.GetIncludeOrientation() && font.GetOrientation() > 0) return;  // rotated
  // r and b end the part of the text that R leaves visible. With P.x 10, E.cx 60 and R.right 50, r
  // is 50 and 41 < 60 sets flag 1. Sideways one pixel of overhang is tolerated, downwards none.
  const LONG r = std::min<LONG>(m.P.x + m.E.cx, m.R.right), b = std::min<LONG>(m.P.y + m.E.cy, m.R.bottom);
  if (r - m.P.x + 1 < m.E.cx) m.F |= 1;
  if (b - m.P.y < m.E.cy) m.F |= 2;
  // Only the visible part is tested against grid and screen, since what R cuts off is already
  // covered by flags 1 and 2.
  m.F |= GXCellTip_ClipFlags(hGrid, CRect(m.P.x, m.P.y, r, b));
}

// The bitmap of a "#BMP" text and its size.
HGLOBAL GXCellTip_Bitmap(const CString& sText, CSize& size) {
  CGXDIBPool* pPool = GXGetDIBPool();
  HGLOBAL hDib = pPool != NULL ? pPool->LookupBitmap(sText) : NULL;
  // The block must hold a whole header before biWidth and biHeight are read. On a NULL result size
  // is left unset, so callers must test the handle first.
  if (hDib == NULL || ::GlobalSize(hDib) < sizeof(BITMAPINFOHEADER)) return NULL;
  auto* bi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
  if (bi == NULL) return NULL;
  // A top-down DIB has a negative height, so the sign is dropped.
  size = CSize(bi->biWidth, bi->biHeight < 0 ? -bi->biHeight : bi->biHeight);
  ::GlobalUnlock(hDib);
  return hDib;
}

// Where the cell draws a bitmap of size s inside C.
CPoint GXCellTip_BitmapOrigin(const CGXStyle& style, const CRect& C, CSize s) {
  DWORD h, v;
  GXCellTip_Aligned(style, h, v);
  CPoint O = C.TopLeft();
  // Alignment counts only while the bitmap is smaller than C, otherwise it starts at C's top left.
  // In a C from 100 to 200, a bitmap 40 wide starts at 130 when centred and at 159 when
  // right-aligned.
  if (s.cx < C.Width()) O.x = h == DT_CENTER ? C.left + (C.Width() - s.cx) / 2 : h == DT_RIGHT ? C.right - s.cx - 1 : C.left;
  if (s.cy < C.Height()) O.y = v == DT_VCENTER ? C.top + (C.Height() - s.cy) / 2 : v == DT_BOTTOM ? C.bottom - s.cy - 1 : C.top;
  return O;
}

void GXCellTip_FillText(CGXGridCore* g, const CGXStyle& style, const GXTipMeasure& m, CGXTextCellTipWnd* pTip) {
  const CSize v = GXCellTip_VirtualScreen(), S(m.E.cx + 6, m.E.cy + 2);
  DWORD h, vv;
  GXCellTip_Aligned(style, h, vv);
  const BOOL hc = h == DT_CENTER, vc = vv == DT_VCENTER;
  // Off the screen the tip is just as wide as the text needs. Off the grid it runs from the cell's
  // left edge to the text's end. Otherwise it also covers the cell: with C.left 100, C.Width() 80,
  // P.x 103 and S.cx 126 it is 129 wide.
  const LONG nWidth = (m.F & 16) ? S.cx : ((m.F & 4) && !hc) ? m.P.x + S.cx - m.C.left
                      : std::max<LONG>(m.P.x + S.cx - m.C.left, std::min<LONG>(v.cx - m.C.left + 1, m.C.Width() + 1));
  const LONG nHeight = (m.F & 32) ? S.cy : ((m.F & 8) && !vc) ? m.P.y + S.cy - m.C.top
                       : std::max<LONG>(m.P.y + S.cy - m.C.top, std::min<LONG>(v.cy - m.C.top, m.C.Height()));
  LONG x = m.C.left, y = m.C.top;
  // v.cx is only a marker for the right edge, which the clamp below turns into a real position:
  // with a screen of 1920 and a width of 126, x ends at 1794.
  if (m.F & 16) x = m.C.left + nWidth > v.cx ? v.cx : 0;
  if (m.F & 32) y = m.C.top + nHeight > v.cy ? v.cy : 0;
  // The max is outermost, so a tip larger than the screen starts at 0 and shows the beginning of
  // its text.
  x = std::max<LONG>(0, std::min<LONG>(x, v.cx - nWidth));
  y = std::max<LONG>(0, std::min<LONG>(y, v.cy - nHeight));
  pTip->SetWindowText(m.sText);
  CGXFont font;
  font.SetLogFont(m.lf);
  pTip->SetTipFont(font);
  ::SetWindowPos(pTip->m_hWnd, NULL, x, y, nWidth, nHeight, SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // The text's origin in the tip's own client coordinates, first pulled back so that the text ends
  // on the screen.
  const CPoint Pc(std::min<LONG>(m.P.x, v.cx - S.cx + 2) - x, std::min<LONG>(m.P.y, v.cy - S.cy + 2) - y);
  CRect rcText(0, 0, nWidth, nHeight);
  // A tip moved because of the screen edge no longer lies on the cell's text, so its text starts
  // at a fixed place.
  rcText.left = (m.F & 16) ? 2 : Pc.x;
  rcText.top = (m.F & 32) ? 0 : Pc.y;
  if (vv == DT_BOTTOM && rcText.top > 0) --rcText.top;
  pTip->SetTextRect(rcText);
}

void GXCellTip_FillBitmap(const CGXStyle& style, const GXTipMeasure& m, CGXStaticBitmapCellTipWnd* pTip) {
  CSize s;
  HGLOBAL hDib = GXCellTip_Bitmap(m.sText, s);
  // Without a bitmap the tip window keeps its former DIB, place and size.
  if (hDib == NULL) return;
  pTip->SetDIB(hDib);
  const CSize v = GXCellTip_VirtualScreen();
  const LONG W = std::max<LONG>(m.C.right + 1 - m.R.left, s.cx + 1), H = std::max<LONG>(m.C.bottom - m.R.top - 1, s.cy + 1);
  DWORD h, vv;
  GXCellTip_Aligned(style, h, vv);
  // Moves the tip left, and below up, just enough to end at the screen's edge.
  LONG x = m.C.left >= v.cx - W ? v.cx - W : m.C.left;
  LONG y = m.C.top >= v.cy - H ? v.cy - H : m.C.top;
  if (vv == DT_BOTTOM && s.cy >= m.C.Height()) y = m.C.bottom - H;  // grows upwards from the cell's bottom
  ::SetWindowPos(pTip->m_hWnd, NULL, x, y, W, H, SWP_NOREDRAW | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  CRect rc(0, 0, W, H);
  // Follows the same rule as GXCellTip_BitmapOrigin, but inside the tip: the bitmap is aligned
  // only while it is smaller than the cell, otherwise it starts at 0.
  if (s.cx < m.C.Width()) rc.left = h == DT_CENTER ? (W - s.cx) / 2 : h == DT_RIGHT ? rc.right - s.cx : 0;
  if (s.cy < m.C.Height()) rc.top = vv == DT_VCENTER ? (H - s.cy) / 2 : vv == DT_BOTTOM ? rc.bottom - s.cy : 0;
  pTip->SetBitmapRect(rc);
}

}  // namespace

// sText is filled in for either answer. The prefix test is case-sensitive.
BOOL CGXCellTipStatic::IsBitmapCell(DWORD nRow, DWORD nCol, const CGXStyle& style, CString& sText) {
  m_pControl->GetControlText(sText, nRow, nCol, NULL, style);
  return !m_pControl->IsWindowKindOf(RUNTIME_CLASS(CEdit)) && strncmp(sText, "#BMP", 4) == 0;
}

// The result is more than yes or no: it carries the flags 1 and 2 for cut-off width and height and
// 4 to 32 from the clip test, and 0 means no tip.
BOOL CGXCellTipStatic::NeedsCellTip(DWORD nRow, DWORD nCol, const CGXStyle& style) {
  CGXGridCore* g = m_pControl != NULL ? m_pControl->Grid() : NULL;
  if (g == NULL || g->GridWnd() == NULL) return 0;
  CString sText;
  GXTipMeasure m;
  if (IsBitmapCell(nRow, nCol, style, sText)) {
    CSize s;
    if (GXCellTip_Bitmap(sText, s) == NULL) return 0;
    GXCellTip_Measure(m_pControl, g, nRow, nCol, style, m);
    const CPoint O = GXCellTip_BitmapOrigin(style, m.C, s);
    int f = (m.C.Width() < s.cx ? 1 : 0) | (m.C.Height() < s.cy ? 2 : 0);
    return f | GXCellTip_ClipFlags(g->GridWnd()->GetSafeHwnd(), CRect(O, s));
  }
  // Wrapped text gets no tip, whatever its length. Bitmap cells were handled above, so wrapping
  // does not affect them.
  if (style.GetIncludeWrapText() && style.GetWrapText()) return 0;
  GXCellTip_Measure(m_pControl, g, nRow, nCol, style, m);
  return m.F;
}

int CGXCellTipStatic::GetCellTipKind(DWORD nRow, DWORD nCol, const CGXStyle& style) {
  CString sText;
  return m_pControl != NULL && IsBitmapCell(nRow, nCol, style, sText) ? GX_CELLTIP_BITMAP : GX_CELLTIP_TEXT;
}

void CGXCellTipStatic::InitCellTipWindow(DWORD nRow, DWORD nCol, const CGXStyle& style, CWnd* pTipWnd) {
  CGXGridCore* g = m_pControl != NULL ? m_pControl->Grid() : NULL;
  auto* pTip = dynamic_cast<CGXCellTipWnd*>(pTipWnd);
  if (g == NULL || pTip == NULL || pTip->m_hWnd == NULL) return;
  GXTipMeasure m;
  GXCellTip_Measure(m_pControl, g, nRow, nCol, style, m);
  // The casts rest on GetKind alone, so a window class that reports one of these two kinds must
  // derive from the matching tip class.
  if (pTip->GetKind() == GX_CELLTIP_TEXT) GXCellTip_FillText(g, style, m, static_cast<CGXTextCellTipWnd*>(pTip));
  else if (pTip->GetKind() == GX_CELLTIP_BITMAP) GXCellTip_FillBitmap(style, m, static_cast<CGXStaticBitmapCellTipWnd*>(pTip));
}
