/*
 * Draws a cell's number as a bar with a caption, keeps stored numbers within the cell's bounds,
 * and masks the text of password cells. Draw reads value and bounds from the style, BarWidth turns
 * them into pixels, GetCaptionText builds the caption through GXFormatProgressCaption, and
 * DrawCaption paints it in two colours where it crosses the bar's end. StoreStyle applies the same
 * bounds when a value is written. The password control masks in GetControlText, which SetValue
 * switches off through m_bMask for a single call. GXRegisterProgressAndPassword ties both controls
 * to their ids.
 */
#include "GXProgressCtrl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GXDrawing.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXProperties.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "SECTheme.h"

IMPLEMENT_DYNAMIC(CGXProgressCtrl, CGXControl)
IMPLEMENT_DYNAMIC(CGXPasswordControl, CGXEditControl)

const CGXControlClass CGXProgressCtrl::ctlCGXProgressCtrl = {"CGXProgressCtrl", &CGXControl::ctlCGXControl};
const CGXControlClass CGXPasswordControl::ctlCGXPasswordControl = {"CGXPasswordControl",
                                                                   &CGXEditControl::ctlCGXEditControl};

namespace {

// A missing attribute and one without a leading number both give 0, so a cell without bounds has
// the range 0 to 0 and shows no bar.
long ProgressAttr(const CGXStyle& style, WORD nId) {
  return style.HasUserAttribute(nId) ? atol(style.GetUserAttribute(nId).GetValueText()) : 0;
}

// Scans one conversion after '%': flags, width, precision (each at most 3 digits), length
// modifiers; answers the conversion character, or 0 when the text is no acceptable
// integer conversion.
char ProgressScanConversion(const char*& p) {
  while (*p && strchr("-+ #0", *p)) ++p;
  for (int n = 0; *p >= '0' && *p <= '9'; ++p)
    if (++n > 3) return 0;
  if (*p == '.') {
    ++p;
    for (int n = 0; *p >= '0' && *p <= '9'; ++p)
      if (++n > 3) return 0;
  }
  if (*p == 'h') ++p;
  else if (*p == 'l' && p[1] == 'l') p += 2;
  else if (*p == 'l') ++p;
  const char c = *p;
  // Checked before p moves on, so the caller's loop still meets the terminator. strchr would also
  // find a 0 in its own terminator and take it for a match.
  if (c == 0) return 0;
  ++p;
  // Only integer conversions pass, because the one argument supplied is a long. A * for width or
  // precision ends up here too and is refused, since it would need an argument of its own.
  return strchr("diuxXo", c) != NULL ? c : 0;
}

}  // namespace

// "%3d%%" with 42 gives " 42%". "%d of %d" has two conversions, and "50%" ends in an incomplete
// one, so both come back unchanged. So does "100%%", with both percent signs, as it holds no
// conversion at all.
CString AFXAPI GXFormatProgressCaption(LPCSTR pszFormat, long nValue) {
  if (pszFormat == NULL) return CString();
  // The format rebuilt with one long conversion, or the text as it stands.
  std::string sFormat;
  int nConversions = 0;
  for (const char* p = pszFormat; *p;) {
    if (*p != '%') {
      sFormat += *p++;
      continue;
    }
    if (p[1] == '%') {
      sFormat += "%%";
      p += 2;
      continue;
    }
    const char* pStart = p + 1;
    const char c = ProgressScanConversion(++p);
    if (c == 0 || ++nConversions > 1) return CString(pszFormat);
    // Takes what stands between the % and the conversion character, without the length modifiers.
    // The value is a long, so l always replaces them: "%05hd" becomes "%05ld".
    std::string spec(pStart, p - pStart - 1);
    while (!spec.empty() && (spec.back() == 'l' || spec.back() == 'h')) spec.pop_back();
    sFormat += "%" + spec + "l" + c;
  }
  if (nConversions != 1) return CString(pszFormat);
  // The first call only measures; the buffer gets one byte more for the terminator, which resize
  // drops again.
  const int n = snprintf(NULL, 0, sFormat.c_str(), nValue);
  if (n < 0) return CString(pszFormat);
  std::string out((size_t)n + 1, '\0');
  snprintf(&out[0], out.size(), sFormat.c_str(), nValue);
  out.resize((size_t)n);
  return CString(out.c_str());
}

// ---- CGXProgressCtrl

void AFXAPI CGXProgressCtrl::AddUserAttributes(CGXStylesMap* pStylesMap) {
  if (pStylesMap == NULL) return;
  pStylesMap->AddUserAttribute(GX_IDS_UA_PROGRESS_UPPER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_PROGRESS_LOWER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_PROGRESS_CAPTION);
}

int AFXAPI CGXProgressCtrl::BarWidth(long nValue, long nLower, long nUpper, int nWidth) {
  // Also keeps the scale below from being zero or negative.
  if (nUpper <= nLower || nWidth <= 0) return 0;
  // The bounds become doubles before subtracting, since the difference of two longs can overflow.
  // With bounds 0 to 200 and 100 pixels the scale is 2, so a value of 50 gives 25 pixels;
  // fractions are cut off.
  const double dScale = ((double)nUpper - (double)nLower) / nWidth;
  const double d = ((double)(nValue > nLower ? nValue : nLower) - (double)nLower) / dScale;
  return d >= nWidth ? nWidth : (int)d;
}

void CGXProgressCtrl::GetCaptionText(CString& s, DWORD, DWORD, const CGXStyle& style) {
  const CString sFormat =
      style.HasUserAttribute(GX_IDS_UA_PROGRESS_CAPTION) ? style.GetUserAttribute(GX_IDS_UA_PROGRESS_CAPTION).GetValueText() : "";
  s = GXFormatProgressCaption(sFormat, atol(style.GetValue()));
}

COLORREF CGXProgressCtrl::GetFillColor(BOOL bBar, const CGXStyle& style) {
  return bBar ? style.GetTextColor() : style.GetInterior().GetColor();
}

// The reverse of GetFillColor, so the caption contrasts with the area beneath it.
COLORREF CGXProgressCtrl::GetCaptionColor(BOOL bOverBar, const CGXStyle& style) {
  return bOverBar ? style.GetInterior().GetColor() : style.GetTextColor();
}

void CGXProgressCtrl::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle) {
  const BOOL bBW = m_pGrid->GetParam() != NULL && m_pGrid->GetParam()->GetProperties() != NULL &&
                   m_pGrid->GetParam()->GetProperties()->IsBlackWhitePrinting();
  const long nUpper = ProgressAttr(style, GX_IDS_UA_PROGRESS_UPPER);
  const long nLower = ProgressAttr(style, GX_IDS_UA_PROGRESS_LOWER);
  // BarWidth works out its own scale, so m_dScale does not affect the bar drawn here.
  m_dScale = rect.Width() == 0 || nUpper == nLower ? 1.0 : ((double)nUpper - nLower) / rect.Width();
  const COLORREF crBar = bBW ? RGB(0, 0, 0) : GetFillColor(TRUE, style);
  const COLORREF crRest = bBW ? RGB(255, 255, 255) : GetFillColor(FALSE, style);
  const COLORREF crOverBar = bBW ? RGB(255, 255, 255) : GetCaptionColor(TRUE, style);
  const COLORREF crOverRest = bBW ? RGB(0, 0, 0) : GetCaptionColor(FALSE, style);
  CString sCaption;
  GetCaptionText(sCaption, nRow, nCol, style);
  const CRect rectBar(rect.left, rect.top, rect.left + BarWidth(atol(style.GetValue()), nLower, nUpper, rect.Width()),
                      rect.bottom);
  CRect rectRest;
  // The bar has the cell's full height and starts at its left edge, so what remains is a single
  // rectangle, empty when the bar fills the cell.
  rectRest.SubtractRect(rect, rectBar);
  BOOL bThemed = FALSE;
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    // If the theme data cannot be opened, bThemed stays FALSE and the plain drawing below takes
    // over.
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"PROGRESS")) {
      SafeDrawThemeBackground(h, pDC->m_hDC, 1, 0, &rect, NULL);
      if (!rectBar.IsRectEmpty()) SafeDrawThemeBackground(h, pDC->m_hDC, 3, 0, &rectBar, NULL);
      SafeCloseThemeData(h);
      bThemed = TRUE;
    }
  }
  if (!bThemed) {
    GXFillSolidRect(pDC, rectRest.IsRectEmpty() && rectBar.IsRectEmpty() ? rect : rectRest, crRest);
    if (!rectBar.IsRectEmpty()) GXFillSolidRect(pDC, rectBar, crBar);
    // A frame needs a bar wider than one pixel; style 1 is raised, any other non-zero one sunken.
    if (rectBar.Width() > 1 && style.GetIncludeDraw3dFrame() && style.GetDraw3dFrame() != 0)
      ::DrawEdge(pDC->m_hDC, const_cast<CRect*>(&rectBar), style.GetDraw3dFrame() == 1 ? EDGE_RAISED : EDGE_SUNKEN,
                 BF_RECT);
  }
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  DrawCaption(pDC, rect, rectBar, sCaption, crOverBar, crOverRest);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXProgressCtrl::DrawCaption(CDC* pDC, const CRect& rect, const CRect& rectBar, const CString& s,
                                  COLORREF crOverBar, COLORREF crRest) {
  if (s.IsEmpty()) return;
  const CSize ext = pDC->GetTextExtent(s, s.GetLength());
  // A caption as wide as the cell or wider is left out, not cut off.
  if (ext.cx >= rect.Width()) return;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOld = pDC->GetTextColor();
  const int x = rect.left + (rect.Width() - ext.cx) / 2;
  const int y = rect.top + (rect.Height() - ext.cy) / 2;
  // In a cell from 0 to 100 a caption 40 wide starts at 30: a bar ending at 70 or beyond lies
  // under all of it, one ending at 30 or before under none, and one ending at 50 needs both
  // colours.
  if (x + ext.cx <= rectBar.right || x >= rectBar.right) {
    // Wholly over one area.
    pDC->SetTextColor(x >= rectBar.right ? crRest : crOverBar);
    pDC->TextOut(x, y, s, s.GetLength());
  } else {
    // Straddling the bar's end: the rest's colour first, then the bar part clipped to the bar.
    pDC->SetTextColor(crRest);
    pDC->TextOut(x, y, s, s.GetLength());
    pDC->SetTextColor(crOverBar);
    // The saved state takes the clipping back off, so later drawing in the cell is not cut to the
    // bar.
    const int nSaved = ::SaveDC(pDC->m_hDC);
    ::IntersectClipRect(pDC->m_hDC, rectBar.left, rectBar.top, rectBar.right, rectBar.bottom);
    pDC->TextOut(x, y, s, s.GetLength());
    ::RestoreDC(pDC->m_hDC, nSaved);
  }
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldMode);
}

BOOL CGXProgressCtrl::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                 const CGXStyle* pOldStyle) {
  // Removals and styles without a value have nothing to limit and pass through.
  if (mt == gxRemove || pStyle == NULL || !pStyle->GetIncludeValue())
    return CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle);
  const long v = atol(pStyle->GetValue());
  // A bound in the new style wins over the one already in the cell; without either it is 0.
  auto bound = [&](WORD nId) {
    if (pStyle->HasUserAttribute(nId)) return atol(pStyle->GetUserAttribute(nId).GetValueText());
    return pOldStyle != NULL ? ProgressAttr(*pOldStyle, nId) : 0L;
  };
  const long nUpper = bound(GX_IDS_UA_PROGRESS_UPPER), nLower = bound(GX_IDS_UA_PROGRESS_LOWER);
  if (v >= nLower && v <= nUpper) return CGXControl::StoreStyle(nRow, nCol, pStyle, mt, nType, pOldStyle);
  // The caller's style is const, so the corrected value goes into a copy, which is given back to
  // the grid once stored.
  CGXStyle* pCopy = pStyle->Clone();
  // With bounds 10 to 20, 5 is stored as 10 and 25 as 20. With inverted bounds every value becomes
  // the lower bound.
  pCopy->SetValue(v < nLower ? nLower : nUpper < nLower ? nLower : nUpper);
  const BOOL bResult = CGXControl::StoreStyle(nRow, nCol, pCopy, mt, nType, pOldStyle);
  m_pGrid->RecycleStyle(pCopy);
  return bResult;
}

// ---- CGXPasswordControl

CGXPasswordControl::CGXPasswordControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {
  m_bRefreshOnSetCurrentCell = TRUE;
}

DWORD CGXPasswordControl::CalcEditStyle(CRect& rect, int nLineHeight) {
  // Windows honours ES_PASSWORD only in single-line edit controls, so ES_MULTILINE has to go.
  return (CGXEditControl::CalcEditStyle(rect, nLineHeight) & ~(DWORD)ES_MULTILINE) | ES_PASSWORD;
}

BOOL CGXPasswordControl::GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) {
  if (!CGXControl::GetControlText(s, nRow, nCol, pszValue, style)) return FALSE;
  // One masking character per byte: "abc" shows as three, and a double-byte character as two.
  if (m_bMask) s = CString(m_chPassword, s.GetLength());
  return TRUE;
}

void CGXPasswordControl::SetValue(LPCSTR pszValue) {
  if (m_hWnd == NULL || !m_bInit) return;
  CString s;
  // The window needs the real text to edit, so masking is off for just this call and back on
  // before anything else asks for the text. The window then hides it with its own password
  // character.
  m_bMask = FALSE;
  GetControlText(s, m_nRow, m_nCol, pszValue, *CGXControl::GetStyle());
  m_bMask = TRUE;
  EditSend(EM_SETPASSWORDCHAR, (WPARAM)(BYTE)m_chPassword);
  ::SetWindowTextA(m_hWnd, s);
}

LRESULT CGXPasswordControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A press is the window's own: the edit control's press handling does not run.
  if (message == WM_LBUTTONDOWN) return DefWindowProc(message, wParam, lParam);
  return CGXEditControl::WindowProc(message, wParam, lParam);
}

// ---- registration

namespace {
CGXControl* ProgressCreate(CGXGridCore* pGrid, WORD nId) { return new CGXProgressCtrl(pGrid, nId); }
CGXControl* PasswordCreate(CGXGridCore* pGrid, WORD nId) { return new CGXPasswordControl(pGrid, nId); }
}  // namespace

void AFXAPI GXRegisterProgressAndPassword() {
  GXRegisterControlCreator(GX_IDS_CTRL_PROGRESS, ProgressCreate);
  GXRegisterControlCreator(GX_IDS_CTRL_PASSWORD, PasswordCreate);
  // AddUserAttributes is handed over as a callback and not run here, as it needs a styles map.
  GXRegisterUserAttributeRegistrar(CGXProgressCtrl::AddUserAttributes);
}
