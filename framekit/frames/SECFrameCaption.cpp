// SECFrameCaption.cpp - the custom caption of the library frames: a gradient background,
// the class icon, the title's head (before its first "-") in the italic caption font and
// its tail in the plain one.
#include "SECFrameCommon.h"

#include <algorithm>

#include "SECTheme.h"

namespace {
// The caption font of the system; the structure size depends on the Windows version.
BOOL GetCaptionLogFont(LOGFONTA& lf) {
  NONCLIENTMETRICSA ncm;
  memset(&ncm, 0, sizeof(ncm));
  ncm.cbSize = SECGetWindowsMajorVersion() > 5 ? 344 : 340;
  // The call fills cbSize bytes, so the size may not exceed the buffer: where the structure has
  // 340 bytes, a choice of 344 is cut back to 340.
  if (ncm.cbSize > sizeof(ncm)) ncm.cbSize = sizeof(ncm);
  if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0)) return FALSE;
  lf = ncm.lfCaptionFont;
  return TRUE;
}

// Measures in whatever font is selected in hDC, so the caller selects the font first. An empty
// string gives 0.
int TextWidth(HDC hDC, const CString& str) {
  SIZE size = {0, 0};
  if (!str.IsEmpty()) ::GetTextExtentPoint32A(hDC, str, str.GetLength(), &size);
  return size.cx;
}
}  // namespace

// The custom caption is refused while both theme checks hold, as the themed system then draws the
// caption itself.
BOOL SECCaptionAllowed() {
  if (SECGetWindowsMajorVersion() <= 3) return FALSE;
  return !(SafeIsAppThemed() && SafeIsThemeActive());
}

// Returns the former bCustom. FALSE also comes back when the switch is refused, and then neither
// the state nor the window is touched. Without a window only the flag is stored.
BOOL SECSwitchCustomCaption(CWnd* pFrame, SECCaptionState& caption, BOOL bEnable, BOOL bRedraw) {
  if (!caption.bSupported || !SECCaptionAllowed()) return FALSE;
  BOOL bOld = caption.bCustom;
  caption.bCustom = bEnable;
  if (pFrame->m_hWnd != NULL) {
    // Both messages are posted, not sent, so the caption changes once the caller is back in the
    // message loop.
    if (bRedraw) pFrame->PostMessage(WM_NCPAINT, 1, 0);
    pFrame->PostMessage(WM_NCACTIVATE, FALSE, 0);
  }
  return bOld;
}

// pFont must not own a font yet, since CreateFontIndirect attaches the new handle to it. If the
// system font can't be read, a bold font 12 units high takes its place.
void SECAttachCaptionFont(CFont* pFont, BOOL bItalic) {
  LOGFONTA lf;
  if (!GetCaptionLogFont(lf)) {
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
  }
  if (bItalic) lf.lfItalic = TRUE;
  pFont->CreateFontIndirect(&lf);
}

// The result is in window coordinates, with the window's top left corner as origin, which suits
// GetWindowDC. With a window 400 wide, borders of 4, buttons of 18, an SM_CXBORDER of 1 and three
// buttons, the right edge is 396 - 54 - 1 = 341.
CRect SECGetCustomCaptionRect(CWnd* pWnd) {
  DWORD dwStyle = pWnd->GetStyle();
  CSize border = (dwStyle & WS_THICKFRAME)
                     ? CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME))
                     : CSize(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER) + 1);
  CRect rectWindow;
  pWnd->GetWindowRect(rectWindow);
  CRect rect(border.cx, border.cy, rectWindow.Width() - border.cx, border.cy + ::GetSystemMetrics(SM_CYSIZE));
  if (SECGetWindowsMajorVersion() >= 4) {
    int n = 0;
    if ((dwStyle & WS_MAXIMIZEBOX) && (dwStyle & WS_SYSMENU)) n++;
    if ((dwStyle & WS_MINIMIZEBOX) && (dwStyle & WS_SYSMENU)) n++;
    // Taken before Close is counted: the gap is there only when a minimize or maximize button
    // stands beside it.
    int nGap = n > 0 ? 1 : 0;
    HMENU hSys = ::GetSystemMenu(pWnd->m_hWnd, FALSE);
    UINT nClose = hSys != NULL ? ::GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
    // GetMenuState gives -1 for an item that is not in the menu. A missing or grayed Close
    // reserves no width.
    if (nClose != (UINT)-1 && !(nClose & (MF_GRAYED | MF_DISABLED))) n++;
    rect.right -= ::GetSystemMetrics(SM_CXSIZE) * n + nGap * ::GetSystemMetrics(SM_CXBORDER);
  }
  return rect;
}

// Fills the rectangle with vertical bands and returns their number, 0 for an empty width. A width
// of 300 gives 120 bands of 2 pixels; the last starts at 238 and takes the remaining 62.
int SECFillGradient(CDC* pDC, const CRect& rect, COLORREF crFrom, COLORREF crTo) {
  int cx = rect.Width();
  if (cx <= 0) return 0;
  // No more bands than pixels, so cxBand is at least 1.
  int nBands = std::min(120, cx);
  int cxBand = cx / nBands;
  HDC hDC = pDC->GetSafeHdc();
  // Colors are kept times 256 so that small steps aren't lost: from 0 to 255 in 120 bands the step
  // is 65280 / 120 = 544, and the second band gets 544 >> 8 = 2.
  int from[3] = {GetRValue(crFrom) << 8, GetGValue(crFrom) << 8, GetBValue(crFrom) << 8};
  const int to[3] = {GetRValue(crTo) << 8, GetGValue(crTo) << 8, GetBValue(crTo) << 8};
  int step[3];
  for (int c = 0; c < 3; c++) step[c] = (to[c] - from[c]) / nBands;
  // With the null pen Rectangle leaves out one more pixel at the right and bottom. That is why
  // each band is drawn to right + 1; without it a gap would show between bands.
  HGDIOBJ hOldPen = ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
  for (int i = 0; i < nBands; i++) {
    int left = rect.left + i * cxBand;
    int right = i == nBands - 1 ? rect.right : left + cxBand;
    HBRUSH hBrush = ::CreateSolidBrush(RGB(from[0] >> 8, from[1] >> 8, from[2] >> 8));
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    ::Rectangle(hDC, left, rect.top, right + 1, rect.bottom);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBrush);
    for (int c = 0; c < 3; c++) {
      from[c] += step[c];
      if ((step[c] > 0 && from[c] > to[c]) || (step[c] < 0 && from[c] < to[c])) from[c] = to[c];
    }
  }
  ::SelectObject(hDC, hOldPen);
  return nBands;
}

// Splits the title and places it; nothing is drawn. "Doc - App" gives the head "Doc " and the tail
// "- App", dash included; without a dash the whole title is the head. The DC's font is put back at
// the end.
SECCaptionTextLayout SECLayoutCaptionText(CDC* pDC, const CString& strTitle, const CRect& rectArea, int nAlign,
                                          CFont* pFontItalic, CFont* pFontNormal) {
  SECCaptionTextLayout layout;
  int nDash = strTitle.Find('-');
  layout.strHead = nDash >= 0 ? strTitle.Left(nDash) : strTitle;
  layout.strTail = nDash >= 0 ? strTitle.Mid(nDash) : CString();
  HDC hDC = pDC->GetSafeHdc();
  HGDIOBJ hOld = ::SelectObject(hDC, pFontItalic->GetSafeHandle());
  // The 6 extra pixels keep the tail clear of the slanted head.
  layout.cxHead = TextWidth(hDC, layout.strHead) + 6;
  int cxEllipsis = TextWidth(hDC, "W...");
  layout.rectText = rectArea;
  layout.rectText.left += 3;
  // The tail is shown only if the head and at least "W..." fit beside each other; otherwise the
  // head has the whole width to itself.
  layout.bTail = layout.rectText.Width() >= layout.cxHead + cxEllipsis;
  if (nAlign != 0) {
    int cxTotal = layout.cxHead;
    if (layout.bTail) {
      ::SelectObject(hDC, pFontNormal->GetSafeHandle());
      cxTotal += TextWidth(hDC, layout.strTail);
    }
    CRect& r = layout.rectText;
    // Alignment 1 centers and any other value but 0 moves the text right. In 3..203 a text of 100
    // starts at 53 centered and at 102 on the right. Text that doesn't fit stays at the left edge,
    // where the drawing shortens it.
    if (cxTotal < r.Width()) r.left = nAlign == 1 ? r.left + (r.right - cxTotal - r.left) / 2 : r.right - cxTotal - 1;
  }
  ::SelectObject(hDC, hOld);
  return layout;
}

// Composes the caption in a memory bitmap and copies it in one step, so no half-drawn state shows.
// An empty caption rectangle counts as painted; FALSE means that a DC or the bitmap could not be
// made.
BOOL SECPaintCustomCaption(CFrameWnd* pFrame, BOOL bActive, int nAlign, CFont* pFontNormal, CFont* pFontItalic) {
  CRect rectCaption = SECGetCustomCaptionRect(pFrame);
  if (rectCaption.IsRectEmpty()) return TRUE;
  CString strTitle;
  pFrame->GetWindowText(strTitle);
  HDC hWindowDC = ::GetWindowDC(pFrame->m_hWnd);
  if (hWindowDC == NULL) return FALSE;
  HDC hMemDC = ::CreateCompatibleDC(hWindowDC);
  HBITMAP hBitmap = hMemDC != NULL ? ::CreateCompatibleBitmap(hWindowDC, rectCaption.Width(), rectCaption.Height()) : NULL;
  if (hMemDC == NULL || hBitmap == NULL) {
    if (hMemDC != NULL) ::DeleteDC(hMemDC);
    ::ReleaseDC(pFrame->m_hWnd, hWindowDC);
    return FALSE;
  }
  HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
  CDC dc;
  // The CDC only lends its interface to the helpers that take one. It must be detached before the
  // clean-up, or its destructor would delete hMemDC too.
  dc.Attach(hMemDC);
  CRect rectText(0, 0, rectCaption.Width(), rectCaption.Height());
  if (pFrame->GetStyle() & WS_SYSMENU) {
    int cx = ::GetSystemMetrics(SM_CXSIZE), cy = ::GetSystemMetrics(SM_CYSIZE);
    CRect rectIcon(0, 0, cx, cy);
    ::FillRect(hMemDC, rectIcon, ::GetSysColorBrush(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The icon belongs to the window class, so it is drawn but not destroyed.
    HICON hIcon = (HICON)::GetClassLongPtrA(pFrame->m_hWnd, cx < 30 ? GCLP_HICONSM : GCLP_HICON);
    if (hIcon != NULL) ::DrawIconEx(hMemDC, 2, 1, hIcon, cx - 2, cy - 2, 0, NULL, DI_NORMAL);
    rectText.left += cx;
  }
  ::SetBkMode(hMemDC, TRANSPARENT);
  CRect rectGradient = rectText;
  // One more row makes up for the bottom row that the null pen drops in SECFillGradient.
  rectGradient.bottom++;
  COLORREF crBase = ::GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  COLORREF crGradient = ::GetSysColor(bActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  ::SetTextColor(hMemDC, ::GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // GetSysColor also gives 0 for a color the system doesn't know. The active caption then runs
  // from black to its base color and the inactive one is filled plain.
  if (crGradient != 0) SECFillGradient(&dc, rectGradient, crBase, crGradient);
  else if (bActive) SECFillGradient(&dc, rectGradient, 0, crBase);
  else ::FillRect(hMemDC, rectGradient, ::GetSysColorBrush(COLOR_INACTIVECAPTION));

  SECCaptionTextLayout layout = SECLayoutCaptionText(&dc, strTitle, rectText, nAlign, pFontItalic, pFontNormal);
  const UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
  HGDIOBJ hOldFont = ::SelectObject(hMemDC, pFontItalic->GetSafeHandle());
  CRect rectHead = layout.rectText;
  ::DrawTextA(hMemDC, layout.strHead, layout.strHead.GetLength(), rectHead, nFormat);
  if (layout.bTail && !layout.strTail.IsEmpty()) {
    ::SelectObject(hMemDC, pFontNormal->GetSafeHandle());
    CRect rectTail = layout.rectText;
    // cxHead already holds the 6 pixels of space after the head.
    rectTail.left += layout.cxHead;
    ::DrawTextA(hMemDC, layout.strTail, layout.strTail.GetLength(), rectTail, nFormat);
  }
  ::SelectObject(hMemDC, hOldFont);
  ::BitBlt(hWindowDC, rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), hMemDC, 0, 0,
           SRCCOPY);
  dc.Detach();
  ::SelectObject(hMemDC, hOldBitmap);
  ::DeleteObject(hBitmap);
  ::DeleteDC(hMemDC);
  ::ReleaseDC(pFrame->m_hWnd, hWindowDC);
  return TRUE;
}

// Lets the default painting do the frame without the caption. TRUE tells the caller that the
// caption is touched and still has to be painted; FALSE means the update region misses it.
BOOL SECCustomNcPaint(CWnd* pWnd, HRGN hRgnUpdate) {
  CRect rectWindow;
  pWnd->GetWindowRect(rectWindow);
  CRect rectCaption = SECGetCustomCaptionRect(pWnd);
  // Update regions of WM_NCPAINT are in screen coordinates, so the caption is moved there before
  // the test.
  rectCaption.OffsetRect(rectWindow.TopLeft());
  // The value 1 stands for the whole window and is no region handle, so it must not reach the
  // region calls.
  BOOL bRealRegion = hRgnUpdate != NULL && hRgnUpdate != (HRGN)1;
  if (bRealRegion && !::RectInRegion(hRgnUpdate, rectCaption)) {
    pWnd->DefWindowProc(WM_NCPAINT, (WPARAM)hRgnUpdate, 0);
    return FALSE;
  }
  HRGN hRgn = ::CreateRectRgnIndirect(rectWindow);
  if (bRealRegion) ::CombineRgn(hRgn, hRgn, hRgnUpdate, RGN_AND);
  HRGN hCaption = ::CreateRectRgnIndirect(rectCaption);
  ::CombineRgn(hRgn, hRgn, hCaption, RGN_DIFF);
  ::DeleteObject(hCaption);
  // The region without the caption keeps the standard caption from being drawn there. It is our
  // own and is deleted afterwards; hRgnUpdate stays with the caller.
  pWnd->DefWindowProc(WM_NCPAINT, (WPARAM)hRgn, 0);
  ::DeleteObject(hRgn);
  return TRUE;
}

LRESULT SECCustomNcActivate(CFrameWnd* pFrame, BOOL bActive, BOOL& bCaptionActive) {
  // A disabled frame shows as inactive whatever is asked, and WF_STAYACTIVE comes next, before
  // bActive.
  BOOL bState = !pFrame->IsWindowEnabled() ? FALSE : (pFrame->m_nFlags & WF_STAYACTIVE) ? TRUE : bActive;
  bCaptionActive = bState;
  CFrameWnd* pActive = pFrame->GetActiveFrame();
  if (pActive != NULL && pActive != pFrame && pActive->m_hWnd != NULL) {
    pActive->SendMessage(WM_NCACTIVATE, bState, 0);
    pActive->SendMessage(WM_NCPAINT, 1, 0);
  }
  DWORD dwStyle = pFrame->GetStyle();
  // The default handler would draw the standard caption at once. Without WS_VISIBLE it draws
  // nothing, and the WM_NCPAINT below paints the custom one.
  if (dwStyle & WS_VISIBLE) ::SetWindowLongA(pFrame->m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~WS_VISIBLE));
  LRESULT lResult = pFrame->DefWindowProc(WM_NCACTIVATE, bState, 0);
  // The style is read again, so other bits changed by the default handler survive.
  if (dwStyle & WS_VISIBLE) ::SetWindowLongA(pFrame->m_hWnd, GWL_STYLE, (LONG)pFrame->GetStyle() | WS_VISIBLE);
  pFrame->SendMessage(WM_NCPAINT, 1, 0);
  return lResult;
}

// Sets the text with WS_VISIBLE taken off, as in SECCustomNcActivate, so the standard caption
// doesn't flash up. Nothing is repainted here; the caller has to do that.
LRESULT SECSetTextHidden(CWnd* pWnd, LPARAM lParam) {
  DWORD dwStyle = pWnd->GetStyle();
  if (dwStyle & WS_VISIBLE) ::SetWindowLongA(pWnd->m_hWnd, GWL_STYLE, (LONG)(dwStyle & ~WS_VISIBLE));
  LRESULT lResult = pWnd->DefWindowProc(WM_SETTEXT, 0, lParam);
  if (dwStyle & WS_VISIBLE) ::SetWindowLongA(pWnd->m_hWnd, GWL_STYLE, (LONG)pWnd->GetStyle() | WS_VISIBLE);
  return lResult;
}
