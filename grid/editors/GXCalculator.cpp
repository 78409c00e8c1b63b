/*
 * Runs a four-function calculator as a child window or a popup, from window creation to drawing
 * and input. Mouse clicks and keys are matched to a button, and the button's event number goes to
 * HandleEvent, which routes it to the digit, separator, clear or operator code. The running result
 * is held as a double and the number being typed as text, and a pending operator joins the two
 * when the next operator arrives. The layout must run before numbers are fitted to the display,
 * because the digit limits come from its pixel width. The popup adds sending its text to an owner
 * window and closing itself.
 */
#include "GXCalculator.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GXAppData.h"
#include "GXRes.h"
#include "SECTheme.h"

namespace {

// A COLORREF holds blue in its high byte and red in its low byte, so 0x800000 is dark blue and
// 0x000080 dark red.
const COLORREF gxCalcBlue = 0x800000;
const COLORREF gxCalcRed = 0x000080;
const int gxCalcMaxIntDigits = 13;

// snprintf and sscanf use the C runtime's decimal point, which can differ from the user's
// separator on the display. FormatNumber and ParseEntry translate between the two through this.
char GXCalcCrtPoint() {
  const struct lconv* plc = localeconv();
  return plc && plc->decimal_point && plc->decimal_point[0] ? plc->decimal_point[0] : '.';
}

COLORREF GXCalcSysColor(int nIndex) { return GXGetSysData()->GetSysColor(nIndex); }

// An opaque ExtTextOut with no characters fills the rectangle in the background colour, so there
// is no brush to create or free. The old colour is put back for the caller.
void GXCalcFill(HDC hDC, const RECT& rc, COLORREF cr) {
  const COLORREF old = ::SetBkColor(hDC, cr);
  ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
  ::SetBkColor(hDC, old);
}

BOOL GXCalcThemed() { return SafeIsAppThemed() && SafeIsThemeActive(); }

BOOL GXCalcDrawThemed(HDC hDC, LPCWSTR pszClass, int nPart, int nState, const RECT& rc) {
  HTHEME hTheme = SafeOpenThemeData(::GetDesktopWindow(), pszClass);
  if (!hTheme) return FALSE;
  SafeDrawThemeBackground(hTheme, hDC, nPart, nState, &rc, NULL);
  SafeCloseThemeData(hTheme);
  return TRUE;
}

// Draws a one-pixel frame and shrinks rc by one pixel per side, so repeated calls on the same rc
// nest inside each other and leave the inner area in rc. The top and left lines stop one pixel
// short, which gives the shared corners to the bottom-right colour.
void GXCalcFrame(HDC hDC, RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight) {
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  GXCalcFill(hDC, {rc.left, rc.top, rc.left + cx - 1, rc.top + 1}, crTopLeft);
  GXCalcFill(hDC, {rc.left, rc.top, rc.left + 1, rc.top + cy - 1}, crTopLeft);
  GXCalcFill(hDC, {rc.right - 1, rc.top, rc.right, rc.bottom}, crBottomRight);
  GXCalcFill(hDC, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, crBottomRight);
  ::InflateRect(&rc, -1, -1);
}

// WM_GETFONT answers NULL when a window uses the system font, so that case and a missing window
// both end at the stock font.
HFONT GXCalcFontOf(CWnd* pWnd) {
  HFONT hFont = pWnd && pWnd->GetSafeHwnd() ? (HFONT)::SendMessageA(pWnd->GetSafeHwnd(), WM_GETFONT, 0, 0) : NULL;
  return hFont ? hFont : (HFONT)::GetStockObject(SYSTEM_FONT);
}

// Copies the source window's font with another weight. The previous font object is deleted, so
// handles copied from it earlier, such as those in button attributes, become stale and must be set
// again.
BOOL GXCalcMakeFont(CFont& font, CWnd* pSource, int nWeight) {
  LOGFONTA lf = {};
  if (!::GetObjectA(GXCalcFontOf(pSource), sizeof(lf), &lf)) return FALSE;
  lf.lfWeight = nWeight;
  font.DeleteObject();
  return font.CreateFontIndirect(&lf);
}

SIZE GXCalcTextSize(HFONT hFont, LPCSTR psz, int n) {
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, psz, n, &size);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  return size;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Buttons

CGXBCalcBtn::CGXBCalcBtn() : m_nVirtKey(0), m_nUnits(1), m_rect(), m_nState(0), m_nEvent(0) {
  m_attr.hFont = NULL;
  m_attr.phImage = NULL;
  m_attr.crText = 0;
}

// Keys are stored in lower case because OnChar lowers the typed character before it searches for
// it here. Only the new-row bit of the state is changed; the pressed and hot bits stay as they
// were.
BOOL CGXBCalcBtn::Init(const Attributes& attr, int nEvent, LPCTSTR pszLabel, LPCTSTR pszKeys, int nUnits,
                       BOOL bNewRow) {
  m_attr = attr;
  m_nEvent = nEvent;
  m_strLabel = pszLabel;
  m_strKeys = pszKeys;
  m_strKeys.MakeLower();
  m_nUnits = nUnits;
  if (bNewRow) m_nState |= stateNewRow;
  else m_nState &= ~stateNewRow;
  return TRUE;
}

BOOL CGXBCalcBtn::Init(const Attributes& attr, int nEvent, LPCTSTR pszLabel, char cKey, int nUnits, BOOL bNewRow) {
  const char sz[2] = {cKey, 0};
  return Init(attr, nEvent, pszLabel, sz, nUnits, bNewRow);
}

void CGXBCalcBtn::Draw(CDC* pDC) {
  HDC hDC = pDC->m_hDC;
  // A local copy is shrunk while drawing; m_rect itself must stay intact because hit testing and
  // invalidation use it.
  RECT rc = m_rect;
  const BOOL bPressed = (m_nState & statePressed) != 0;
  // Pressed takes precedence over hot. If the theme data can't be opened the result is FALSE and
  // the classic frames below are drawn instead.
  const BOOL bThemed =
      GXCalcThemed() && GXCalcDrawThemed(hDC, L"Button", 1, bPressed ? 3 : ((m_nState & stateHot) ? 2 : 1), rc);
  if (bThemed) {
    ::InflateRect(&rc, -2, -2);
  } else {
    GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_BTNSHADOW), GXCalcSysColor(COLOR_BTNHIGHLIGHT));
    GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_WINDOWFRAME), GXCalcSysColor(COLOR_WINDOWFRAME));
    // A pressed button gets a flat shadow edge, and its content rectangle moves two pixels right
    // and down so that the label appears to sink.
    if (bPressed) {
      GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_BTNSHADOW), GXCalcSysColor(COLOR_BTNSHADOW));
      GXCalcFill(hDC, rc, GXCalcSysColor(COLOR_BTNFACE));
      ::InflateRect(&rc, -1, -1);
      ::OffsetRect(&rc, 2, 2);
    } else {
      GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_BTNHIGHLIGHT), GXCalcSysColor(COLOR_BTNSHADOW));
      GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_3DLIGHT), GXCalcSysColor(COLOR_BTNSHADOW));
      GXCalcFill(hDC, rc, GXCalcSysColor(COLOR_BTNFACE));
    }
  }
  // phImage points at the calculator's bitmap handle instead of holding a copy, so a handle
  // replaced after a colour change is picked up at the next draw.
  HBITMAP hbm = m_attr.phImage ? *m_attr.phImage : NULL;
  BITMAP bm = {};
  if (hbm && ::GetObjectA(hbm, sizeof(bm), &bm)) {
    // Without a label the image is centred; with one it starts five pixels from the left, and the
    // label is later centred in what remains to its right.
    const int x = m_strLabel.IsEmpty() ? rc.left + (rc.right - rc.left - bm.bmWidth) / 2 : rc.left + 5;
    const int y = rc.top + (rc.bottom - rc.top - bm.bmHeight) / 2;
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, hbm);
    // Clipping keeps an image larger than the button off its neighbours. SaveDC and RestoreDC then
    // bring back the caller's clip region, which the paint code relies on.
    const int save = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    ::BitBlt(hDC, x, y, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
    ::RestoreDC(hDC, save);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    rc.left += bm.bmWidth;
  }
  HGDIOBJ hOldFont = ::SelectObject(hDC, m_attr.hFont ? (HGDIOBJ)m_attr.hFont : ::GetStockObject(SYSTEM_FONT));
  ::SetTextColor(hDC, m_attr.crText);
  ::SetBkColor(hDC, GXCalcSysColor(COLOR_BTNFACE));
  ::SetBkMode(hDC, bThemed ? TRANSPARENT : OPAQUE);
  ::DrawTextA(hDC, m_strLabel, m_strLabel.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(hDC, hOldFont);
}

// ---------------------------------------------------------------------------------------
// Calculator: construction, buttons and layout

IMPLEMENT_DYNAMIC(CGXBCalculator, CWnd)

BEGIN_MESSAGE_MAP(CGXBCalculator, CWnd)
  ON_WM_PAINT()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CANCELMODE()
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_NCPAINT()
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

CGXBCalculator::CGXBCalculator()
    : m_nRefused(0),
      m_cLeadByte(0),
      m_dwState(0),
      m_dValue(0),
      m_nPendingOp(opNone),
      m_bNewEntry(FALSE),
      m_nMaxDecimals(15),
      m_nDigitCapacity(0),
      m_rcDisplay(),
      m_hbmEquals(NULL),
      m_nUnitWidth(0),
      m_nButtonHeight(0),
      m_nTopMargin(1),
      m_nLeftMargin(4),
      m_nRowGap(1),
      m_nButtonGap(0),
      m_nCapturedButton(-1) {}

// The array holds plain pointers and the calculator owns the buttons, so each is deleted before
// the array is emptied.
CGXBCalculator::~CGXBCalculator() {
  if (m_hbmEquals) ::DeleteObject(m_hbmEquals);
  for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) delete m_buttons.GetBtn(i);
  m_buttons.RemoveAll();
}

// Converts dialog units to pixels: four horizontal units make one average character width and
// eight vertical units one character height. With an average width of 8 and a height of 16, 16 by
// 14 units become 32 by 28 pixels. Without a font the system's base units are used.
void GXBDialogUnitsToPixels(SIZE& size, int nHorz, int nVert, HFONT hFont) {
  int cxAvg = 0, cyChar = 0;
  if (hFont) {
    static const char szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    SIZE ext = {0, 0};
    ::GetTextExtentPoint32A(hDC, szAlphabet, 52, &ext);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    // Adding 26, half of 52, rounds the average letter width to the nearest pixel instead of down.
    cxAvg = (ext.cx + 26) / 52;
    cyChar = tm.tmHeight + tm.tmExternalLeading;
  } else {
    const LONG units = ::GetDialogBaseUnits();
    cxAvg = LOWORD(units);
    cyChar = HIWORD(units);
  }
  size.cx = ::MulDiv(nHorz, cxAvg, 4);
  size.cy = ::MulDiv(nVert, cyChar, 8);
}

BOOL CGXBCalculator::CreateButtons(CWnd* pFontWnd) {
  m_nTopMargin = 1;
  m_nLeftMargin = 4;
  m_nRowGap = 1;
  m_nButtonGap = 0;
  // The font comes first because every button stores its handle. Remaking it invalidates the
  // handles in existing buttons, which is why the whole button array is rebuilt below.
  if (!GXCalcMakeFont(m_fontButton, pFontWnd, FW_BOLD)) return FALSE;
  SIZE size;
  GXBDialogUnitsToPixels(size, 16, 14, (HFONT)m_fontButton.m_hObject);
  m_nUnitWidth = size.cx;
  m_nButtonHeight = size.cy;

  if (m_hbmEquals) ::DeleteObject(m_hbmEquals);
  CBitmap bmp;
  // The bitmap is loaded with its colours mapped to the current system colours. Detach hands the
  // handle to m_hbmEquals, since bmp would otherwise delete it when it goes out of scope.
  m_hbmEquals = bmp.LoadMappedBitmap(GX_IDB_CALC_EQUALS) ? (HBITMAP)bmp.Detach() : NULL;
  CString strEnter;
  if (!strEnter.LoadString(GX_IDS_CALC_ENTER)) strEnter = "Enter";
  if (m_strDecimalSep.IsEmpty()) m_strDecimalSep = GetDecimalSeparator();

  struct Row {
    LPCSTR pszLabel;
    int nEvent;
    char cKey;
    // Zero means that the button has no virtual key; OnKeyDown skips such buttons.
    int nVirtKey;
    int nUnits;
    BOOL bNewRow;
    COLORREF cr;
  };
  // The order of the table is the order on screen, and each row adds up to four units: "0" takes
  // two and the equals button all four. Digit events run on from 9 for "0", so "7" is 16, and
  // OnDigit gets the digit back by subtraction. The NULL labels are filled in below from the
  // locale and the string table.
  const Row rows[] = {
      {"C", evClear, 'C', 0, 1, TRUE, gxCalcBlue},
      {"CE", evClearEntry, 'E', 0, 1, FALSE, gxCalcBlue},
      {"<-", evBackspace, 8, VK_DELETE, 1, FALSE, gxCalcBlue},
      {"%", opPercent, '%', 0, 1, FALSE, gxCalcBlue},
      {"7", 16, '7', 0, 1, TRUE, gxCalcRed},
      {"8", 17, '8', 0, 1, FALSE, gxCalcRed},
      {"9", 18, '9', 0, 1, FALSE, gxCalcRed},
      {"/", opDivide, '/', 0, 1, FALSE, gxCalcBlue},
      {"4", 13, '4', 0, 1, TRUE, gxCalcRed},
      {"5", 14, '5', 0, 1, FALSE, gxCalcRed},
      {"6", 15, '6', 0, 1, FALSE, gxCalcRed},
      {"*", opMultiply, '*', 0, 1, FALSE, gxCalcBlue},
      {"1", 10, '1', 0, 1, TRUE, gxCalcRed},
      {"2", 11, '2', 0, 1, FALSE, gxCalcRed},
      {"3", 12, '3', 0, 1, FALSE, gxCalcRed},
      {"-", opSubtract, '-', 0, 1, FALSE, gxCalcBlue},
      {"0", 9, '0', 0, 2, TRUE, gxCalcRed},
      {NULL, evDecimal, 0, 0, 1, FALSE, gxCalcRed},
      {"+", opAdd, '+', 0, 1, FALSE, gxCalcBlue},
      {NULL, opEquals, '=', VK_RETURN, 4, TRUE, 0},
  };
  for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) delete m_buttons.GetBtn(i);
  m_buttons.RemoveAll();
  for (const Row& r : rows) {
    CGXBCalcBtn* p = new CGXBCalcBtn;
    CGXBCalcBtn::Attributes attr = {(HFONT)m_fontButton.m_hObject, r.nEvent == opEquals ? &m_hbmEquals : NULL, r.cr};
    // The separator is both the label and the key, so the button answers to the character that the
    // user's locale uses.
    if (r.nEvent == evDecimal) p->Init(attr, r.nEvent, m_strDecimalSep, (LPCSTR)m_strDecimalSep, r.nUnits, r.bNewRow);
    else if (r.nEvent == opEquals) p->Init(attr, r.nEvent, strEnter, r.cKey, r.nUnits, r.bNewRow);
    else p->Init(attr, r.nEvent, r.pszLabel, r.cKey, r.nUnits, r.bNewRow);
    p->m_nVirtKey = r.nVirtKey;
    m_buttons.Add(p);
  }
  return TRUE;
}

// Only the height is found here: the measured text height plus two pixels above and below for the
// two nested frames. LayoutButtons supplies the position and width and keeps this height.
BOOL CGXBCalculator::InitDisplay(CWnd* pFontWnd) {
  if (!GXCalcMakeFont(m_fontDisplay, pFontWnd, FW_NORMAL)) return FALSE;
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, m_fontDisplay.m_hObject);
  RECT rc = {0, 0, 0, 0};
  ::DrawTextA(hDC, "T", 1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_RIGHT | DT_EXTERNALLEADING);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  m_rcDisplay = {0, 0, 0, rc.bottom - rc.top + 4};
  return TRUE;
}

CString CGXBCalculator::GetDecimalSeparator() {
  char sz[2] = ".";
  // The buffer has room for one character and the terminator. A longer separator makes the call
  // fail, and "." is used; the entry code relies on a single character, as it looks only at the
  // first one.
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sz, 2) <= 0 || sz[0] == 0) return CString(".");
  return CString(sz);
}

UINT CGXBCalculator::GetClassStyle() { return 0; }

// Places the display and then the buttons from left to right, and returns the client size needed.
// With units of 32 pixels and a left margin of 4, a row of four runs from 4 to 132, and the width
// is 136. It can be run again with the same outcome, since only the display's height is carried
// over.
void CGXBCalculator::LayoutButtons(CSize& size, DWORD dwStyle) {
  int x = m_nLeftMargin;
  // The extra space makes room for the separator line that Draw puts above the display when this
  // style is set.
  int y = (dwStyle & GXCALC_TOPLINE) ? 2 * m_nTopMargin + 6 : m_nTopMargin;
  const int cyDisplay = m_rcDisplay.bottom - m_rcDisplay.top;
  m_rcDisplay = {x, y, x, y + cyDisplay};
  y += cyDisplay + m_nRowGap;
  int nRight = 0, nBottom = m_rcDisplay.bottom;
  for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
    CGXBCalcBtn* p = m_buttons.GetBtn(i);
    if ((p->m_nState & CGXBCalcBtn::stateNewRow) && i > 0) {
      x = m_nLeftMargin;
      y += m_nButtonHeight + m_nRowGap;
    } else if (i > 0) {
      x += m_nButtonGap;
    }
    p->m_rect = {x, y, x + m_nUnitWidth * p->m_nUnits, y + m_nButtonHeight};
    x = p->m_rect.right;
    nRight = std::max(nRight, (int)p->m_rect.right);
    nBottom = std::max(nBottom, (int)p->m_rect.bottom);
  }
  // The display is stretched to the right edge of the widest row, and this has to come before the
  // digit capacity is worked out from its width.
  m_rcDisplay.right = nRight;
  UpdateDigitCapacity();
  size = CSize(nRight + m_nLeftMargin, nBottom + m_nTopMargin);
}

// Counts how many digits fit beside the four frame pixels and the separator. One cell is held
// back, which leaves room for a minus sign that the digit counts ignore. For a display of 128
// pixels, zeros of 8 and a separator of 4, it is (128 - 4 - 4) / 8 - 1 = 14.
void CGXBCalculator::UpdateDigitCapacity() {
  HFONT hFont = (HFONT)m_fontDisplay.m_hObject;
  const int cxZero = GXCalcTextSize(hFont, "0", 1).cx;
  const int cxSep = m_strDecimalSep.IsEmpty() ? 0 : GXCalcTextSize(hFont, m_strDecimalSep, 1).cx;
  const int cxDisplay = m_rcDisplay.right - m_rcDisplay.left;
  m_nDigitCapacity = cxZero > 0 ? (cxDisplay - 4 - cxSep) / cxZero - 1 : 0;
  if (m_nDigitCapacity < 0) m_nDigitCapacity = 0;
  // The number of decimals can only shrink here; a later, wider layout does not raise it again.
  m_nMaxDecimals = std::min(m_nMaxDecimals, m_nDigitCapacity);
}

BOOL CGXBCalculator::Create(DWORD dwExStyle, DWORD dwStyle, int x, int y, CWnd* pParent, UINT nID, LPVOID lpParam) {
  if (m_strDecimalSep.IsEmpty()) m_strDecimalSep = GetDecimalSeparator();
  GXGetSysData()->UpdateSysColors();
  // A value given to SetValue before the window existed survives this call, because stateValueSet
  // is still on. The flag is dropped once the window has been created.
  ClearAll();
  // With its own border the window draws the edge itself, so the system borders are removed before
  // the size is calculated.
  if (dwStyle & GXCALC_OWNBORDER) {
    dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    dwStyle &= ~WS_BORDER;
  }
  if (m_buttons.GetSize() == 0 && !CreateButtons(pParent)) return FALSE;
  if (m_fontDisplay.m_hObject == NULL && !InitDisplay(pParent)) return FALSE;
  CSize size;
  LayoutButtons(size, dwStyle);
  RECT rc = {0, 0, size.cx, size.cy};
  ::AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
  int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  // Two pixels on each side for the border, matching the inset in OnNcCalcSize. Change both
  // together, or the buttons will no longer fit the client area.
  if (dwStyle & GXCALC_OWNBORDER) {
    cx += 4;
    cy += 4;
  }
  LPCSTR pszClass = AfxRegisterWndClass(GetClassStyle(), GXGetSysData()->m_hcurArrow, NULL, NULL);
  if (!CreateEx(dwExStyle, pszClass, NULL, dwStyle, x, y, cx, cy, pParent ? pParent->GetSafeHwnd() : NULL,
                (HMENU)(UINT_PTR)nID, lpParam))
    return FALSE;
  m_dwState &= ~stateValueSet;
  return TRUE;
}

// Works out the window size ahead of Create, because the position depends on it. The size
// calculation must stay in step with the one in Create, which repeats the layout and sets the real
// size.
BOOL CGXBCalculator::CreatePopupEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rcOwner, CWnd* pParent, LPVOID lpParam) {
  if (m_strDecimalSep.IsEmpty()) m_strDecimalSep = GetDecimalSeparator();
  DWORD dwSizeStyle = dwStyle, dwSizeExStyle = dwExStyle;
  if (dwStyle & GXCALC_OWNBORDER) {
    dwSizeExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    dwSizeStyle &= ~WS_BORDER;
  }
  if (m_buttons.GetSize() == 0 && !CreateButtons(pParent)) return FALSE;
  if (m_fontDisplay.m_hObject == NULL && !InitDisplay(pParent)) return FALSE;
  CSize size;
  LayoutButtons(size, dwSizeStyle);
  RECT rc = {0, 0, size.cx, size.cy};
  ::AdjustWindowRectEx(&rc, dwSizeStyle | WS_POPUP, FALSE, dwSizeExStyle);
  int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  if (dwStyle & GXCALC_OWNBORDER) {
    cx += 4;
    cy += 4;
  }
  RECT rcWork;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  POINT ptCorner = {rcOwner.left, rcOwner.top};
  MONITORINFO mi = {};
  mi.cbSize = sizeof(mi);
  HMONITOR hMon = ::MonitorFromPoint(ptCorner, MONITOR_DEFAULTTONEAREST);
  // The work area of the monitor nearest the owner's corner replaces that of the primary monitor,
  // so the popup is placed correctly on a second screen.
  if (hMon && ::GetMonitorInfoA(hMon, &mi)) rcWork = mi.rcWork;
  int y = rcOwner.bottom;
  // Opens below the owner, or above it if there is no room. With the owner from 500 to 520, a
  // height of 200 and a work area ending at 700, 720 is too low and y becomes 300. Horizontally it
  // falls back to lining up the right edges.
  if (y + cy >= rcWork.bottom) y = rcOwner.top - cy;
  int x = rcOwner.left;
  if (x + cx >= rcWork.right) x = rcOwner.right - cx;
  if (!Create(dwExStyle, dwStyle | WS_POPUP, x, y, pParent, 0, lpParam)) return FALSE;
  SetFocus();
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Calculator: value, entry and events

void CGXBCalculator::Refuse() {
  ++m_nRefused;
  ::MessageBeep(0xFFFFFFFF);
}

// Starts from a cleared state, so a pending operator or an error does not carry over. The value
// counts as a finished entry: the first digit typed replaces it.
void CGXBCalculator::SetValue(double dValue) {
  ClearAll();
  m_dValue = dValue;
  if (!GetSafeHwnd()) m_dwState |= stateValueSet;
  FormatValue();
  m_bNewEntry = TRUE;
}

void CGXBCalculator::ClearAll() {
  // Keeps a value set before the window was created, so that the call from Create does not wipe
  // it. The error, the pending operator and the entry mode are reset either way.
  const BOOL bKeep = (m_dwState & stateValueSet) && !GetSafeHwnd();
  if (!bKeep) {
    m_dValue = 0;
    m_strEntry.Empty();
  }
  m_dwState &= ~stateError;
  m_nPendingOp = opNone;
  m_bNewEntry = TRUE;
  if (GetSafeHwnd()) InvalidateDisplay();
}

BOOL CGXBCalculator::HandleEvent(int nEvent) {
  if (nEvent >= evDigit0 && nEvent <= evDigit9) return OnDigit(nEvent);
  switch (nEvent) {
    case evDecimal: return OnDecimalPoint(nEvent);
    case evBackspace: return OnBackspace(nEvent);
    case opAdd:
    case opSubtract:
    case opDivide:
    case opMultiply:
    case opEquals:
    case opPercent: return OnOperator(nEvent);
    case evClear: return OnClear(nEvent);
    case evClearEntry: return OnClearEntry(nEvent);
    default: return FALSE;
  }
}

// Integer digits of an entry: before the separator, a leading "-" not counted.
int CGXBCalculator::IntegerDigits(const CString& s) const {
  // For "-12.5" the start is 1 and the separator is at 3, so the result is 2.
  const int nStart = (!s.IsEmpty() && s[0] == '-') ? 1 : 0;
  const int nSep = m_strDecimalSep.IsEmpty() ? -1 : s.Find(m_strDecimalSep[0]);
  return (nSep < 0 ? s.GetLength() : nSep) - nStart;
}

BOOL CGXBCalculator::OnDigit(int nEvent) {
  // In the error state digits, the separator, backspace and operators are refused; the two clear
  // events lead out of it.
  if (IsInError()) {
    Refuse();
    return FALSE;
  }
  if (m_bNewEntry) {
    m_strEntry.Empty();
    m_bNewEntry = FALSE;
  }
  const int nDigit = nEvent - evDigit0;
  // A zero on an empty entry is not stored, so leading zeros do not pile up. The display shows "0"
  // for an empty entry anyway.
  if (!(m_strEntry.IsEmpty() && nDigit == 0)) {
    const int nSep = m_strDecimalSep.IsEmpty() ? -1 : m_strEntry.Find(m_strDecimalSep[0]);
    const int nInt = IntegerDigits(m_strEntry);
    const int nFrac = nSep < 0 ? 0 : m_strEntry.GetLength() - nSep - 1;
    // An entry that starts with "0", as in "0.25", may have one digit more, because that zero uses
    // up a place without adding precision. The display's capacity still caps both limits.
    const int nLimit = std::min(m_nDigitCapacity, (!m_strEntry.IsEmpty() && m_strEntry[0] == '0') ? 16 : 15);
    // A digit is refused when the decimals are used up, when the integer part already has 13
    // digits, or when the total limit is reached. After 13 integer digits a separator and a few
    // decimals can still follow if the display has room.
    if (nFrac >= m_nMaxDecimals && nSep >= 0) Refuse();
    else if (nSep < 0 && nInt >= gxCalcMaxIntDigits) Refuse();
    else if (nInt + nFrac >= nLimit) Refuse();
    else m_strEntry += (char)('0' + nDigit);
  }
  InvalidateDisplay();
  return TRUE;
}

BOOL CGXBCalculator::OnDecimalPoint(int) {
  if (IsInError()) {
    Refuse();
    return FALSE;
  }
  if (m_bNewEntry) {
    m_strEntry.Empty();
    m_bNewEntry = FALSE;
  }
  if (!m_strDecimalSep.IsEmpty() && m_strEntry.Find(m_strDecimalSep[0]) >= 0) return FALSE;
  // Gives "0." when the separator is the first key, so the stored text has a digit before it.
  if (m_strEntry.IsEmpty()) m_strEntry = "0";
  m_strEntry += m_strDecimalSep;
  InvalidateDisplay();
  return TRUE;
}

BOOL CGXBCalculator::OnBackspace(int) {
  if (IsInError()) {
    Refuse();
    return FALSE;
  }
  // A calculated or preset number can't be shortened digit by digit; only an entry being typed
  // can.
  if (m_bNewEntry || m_strEntry.IsEmpty()) return FALSE;
  m_strEntry.Truncate(m_strEntry.GetLength() - 1);
  InvalidateDisplay();
  return TRUE;
}

// An empty entry counts as zero and succeeds. Otherwise the user's separator is swapped for the
// runtime's, so "3,5" is read as 3.5 when the runtime expects a point.
BOOL CGXBCalculator::ParseEntry(double& dOperand) const {
  dOperand = 0;
  if (m_strEntry.IsEmpty()) return TRUE;
  CString s = m_strEntry;
  const char cPoint = GXCalcCrtPoint();
  if (!m_strDecimalSep.IsEmpty() && m_strDecimalSep[0] != cPoint) s.Replace(m_strDecimalSep[0], cPoint);
  return sscanf(s, "%lf", &dOperand) == 1;
}

// Applies the pending operator to m_dValue and the entry, then stores the new operator. Evaluation
// is strictly left to right: 2 + 3 * 4 = gives 5 at the "*" and 20 at the end. With nothing
// pending the entry simply becomes the value.
BOOL CGXBCalculator::OnOperator(int nEvent) {
  if (IsInError()) {
    Refuse();
    return FALSE;
  }
  double dOperand = 0;
  if (!ParseEntry(dOperand)) return FALSE;
  if (nEvent == opPercent && (m_nPendingOp == opAdd || m_nPendingOp == opSubtract || m_nPendingOp == opDivide)) {
    // The percentage becomes the operand of the pending operator.
    const double dPercent = m_nPendingOp == opDivide ? dOperand / 100 : m_dValue * dOperand / 100;
    CString strText;
    if (FormatInto(dPercent, strText)) {
      m_strEntry = strText;
      m_bNewEntry = TRUE;
    }
    InvalidateDisplay();
    return TRUE;
  }
  double dResult = dOperand;
  if (nEvent == opPercent) {
    // With a multiplication the percent key finishes the calculation at once: 200 * 10 % gives 20.
    // With no operator pending the result is 0.
    dResult = m_nPendingOp == opMultiply ? m_dValue * dOperand / 100 : 0;
  } else {
    switch (m_nPendingOp) {
      case opMultiply: dResult = m_dValue * dOperand; break;
      case opAdd: dResult = m_dValue + dOperand; break;
      case opSubtract: dResult = m_dValue - dOperand; break;
      case opDivide:
        // Division by zero leaves the value, the entry and the pending operator alone and only
        // sets the error state, which lasts until a clear or SetValue.
        if (dOperand == 0) m_dwState |= stateError;
        else dResult = m_dValue / dOperand;
        break;
      default: break;
    }
  }
  if (!IsInError()) {
    m_bNewEntry = TRUE;
    m_dValue = dResult;
    // Equals and percent leave nothing pending, so the next operator starts from the displayed
    // text read back as a number, including any rounding done for the display.
    m_nPendingOp = (nEvent == opEquals || nEvent == opPercent) ? opNone : nEvent;
    FormatValue();
  }
  InvalidateDisplay();
  return TRUE;
}

BOOL CGXBCalculator::OnClear(int) {
  ClearAll();
  return TRUE;
}

BOOL CGXBCalculator::OnClearEntry(int) {
  // After an error this is a full clear. Otherwise the running value and the pending operator
  // stay, and only the second operand has to be typed again.
  if (IsInError()) {
    ClearAll();
    return TRUE;
  }
  m_strEntry.Empty();
  m_bNewEntry = TRUE;
  InvalidateDisplay();
  return TRUE;
}

void CGXBCalculator::FormatNumber(CString& strOut, int nDecimals) {
  if (nDecimals < 0) nDecimals = 0;
  if (nDecimals > 30) nDecimals = 30;
  // The largest double has 309 integer digits; with a sign, a point and the 30 decimals allowed
  // above, it still fits.
  char buf[400];
  snprintf(buf, sizeof(buf), "%.*f", nDecimals, m_dValue);
  strOut = buf;
  const int nPoint = strOut.Find(GXCalcCrtPoint());
  // Without decimals there is no point, and returning here keeps the zeros of a number such as 100
  // from being trimmed.
  if (nPoint < 0) return;
  // Trailing zeros go but the separator stays: 2.500 becomes "2.5" and 2.000 becomes "2.".
  if (!m_strDecimalSep.IsEmpty()) strOut.SetAt(nPoint, m_strDecimalSep[0]);
  int nEnd = strOut.GetLength();
  while (nEnd > nPoint + 1 && strOut[nEnd - 1] == '0') --nEnd;
  strOut.Truncate(nEnd);
}

// Formats a number into a display text within the display's limits; FALSE (error state set)
// when its integer part does not fit.
BOOL CGXBCalculator::FormatInto(double dValue, CString& strOut) {
  // FormatNumber always prints m_dValue, so the number is put there for the time being and the old
  // value is restored before any return.
  const double dSaved = m_dValue;
  m_dValue = dValue;
  const int nLimit = std::min(m_nDigitCapacity, (dValue > -1 && dValue < 1) ? 16 : 15);
  int n = m_nMaxDecimals;
  BOOL bOk = FALSE;
  // Each pass formats the number and counts the digits actually produced, because rounding can
  // carry into a new integer digit and trimming can shorten the fraction. With a limit of 14, a
  // long fraction after 1234 is first tried with all decimals, then with 14 - 4 = 10.
  for (int nRound = 0; nRound < 40; ++nRound) {
    CString s;
    FormatNumber(s, n);
    const int nInt = IntegerDigits(s);
    const int nSep = m_strDecimalSep.IsEmpty() ? -1 : s.Find(m_strDecimalSep[0]);
    const int nFrac = nSep < 0 ? 0 : s.GetLength() - nSep - 1;
    if (nInt > nLimit || nInt > gxCalcMaxIntDigits) break;
    if (nInt + nFrac <= nLimit || n <= 0) {
      strOut = s;
      bOk = TRUE;
      break;
    }
    n = nLimit - nInt;
  }
  m_dValue = dSaved;
  if (!bOk) {
    m_dwState |= stateError;
    InvalidateDisplay();
  }
  return bOk;
}

void CGXBCalculator::FormatValue() {
  if (!GetSafeHwnd() && m_nDigitCapacity == 0) {
    // Before the layout the display's size is not known: keep the plain number.
    FormatNumber(m_strEntry, m_nMaxDecimals);
    return;
  }
  CString s;
  // If the number does not fit, the old text stays and the error state set by FormatInto decides
  // what is shown.
  if (FormatInto(m_dValue, s)) m_strEntry = s;
}

CString CGXBCalculator::GetDisplayText() const {
  if (IsInError()) {
    CString strError;
    if (!strError.LoadString(GX_IDS_CALC_ERROR)) strError = "Error ";
    return strError;
  }
  // The separator is always shown, even for whole numbers; it is added only to the returned text,
  // not to the entry.
  if (m_strEntry.IsEmpty()) return "0" + m_strDecimalSep;
  if (!m_strDecimalSep.IsEmpty() && m_strEntry.Find(m_strDecimalSep[0]) < 0) return m_strEntry + m_strDecimalSep;
  return m_strEntry;
}

// ---------------------------------------------------------------------------------------
// Calculator: drawing

void CGXBCalculator::InvalidateDisplay(BOOL bErase) {
  // Does nothing without a window, so values can be set and cleared before creation.
  if (GetSafeHwnd()) ::InvalidateRect(m_hWnd, &m_rcDisplay, bErase);
}

void CGXBCalculator::InvalidateButton(int nIndex, BOOL bErase) {
  if (GetSafeHwnd() && nIndex >= 0 && nIndex < GetButtonCount())
    ::InvalidateRect(m_hWnd, &GetButton(nIndex)->m_rect, bErase);
}

void CGXBCalculator::DrawFrame3D(HDC hDC, RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight) {
  GXCalcFrame(hDC, rc, crTopLeft, crBottomRight);
}

void CGXBCalculator::DrawDisplay(CDC* pDC) {
  HDC hDC = pDC->m_hDC;
  RECT rc = m_rcDisplay;
  const BOOL bThemed = GXCalcThemed() && GXCalcDrawThemed(hDC, L"Edit", 1, 6, rc);
  if (bThemed) {
    ::InflateRect(&rc, -2, -2);
  } else {
    DrawFrame3D(hDC, rc, GXCalcSysColor(COLOR_BTNSHADOW), GXCalcSysColor(COLOR_BTNHIGHLIGHT));
    DrawFrame3D(hDC, rc, GXCalcSysColor(COLOR_WINDOWFRAME), GXCalcSysColor(COLOR_BTNFACE));
  }
  const CString strText = GetDisplayText();
  HGDIOBJ hOld = ::SelectObject(hDC, m_fontDisplay.m_hObject ? m_fontDisplay.m_hObject : ::GetStockObject(SYSTEM_FONT));
  ::SetTextColor(hDC, GXCalcSysColor(COLOR_WINDOWTEXT));
  ::SetBkColor(hDC, GXCalcSysColor(COLOR_WINDOW));
  // The themed background is already painted and must show through the text; the classic look
  // fills the inside with the window colour first.
  if (bThemed) ::SetBkMode(hDC, TRANSPARENT);
  else {
    ::SetBkMode(hDC, OPAQUE);
    GXCalcFill(hDC, rc, GXCalcSysColor(COLOR_WINDOW));
  }
  ::DrawTextA(hDC, strText, strText.GetLength(), &rc,
              DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_EXTERNALLEADING | DT_NOPREFIX);
  ::SelectObject(hDC, hOld);
}

void CGXBCalculator::Draw(CDC* pDC) {
  HDC hDC = pDC->m_hDC;
  RECT rcClient;
  ::GetClientRect(m_hWnd, &rcClient);
  GXCalcFill(hDC, rcClient, GXCalcSysColor(COLOR_BTNFACE));
  if (GetStyle() & GXCALC_TOPLINE) {
    RECT rcLine = {rcClient.left + 1, m_nTopMargin + 2, rcClient.right - 1, m_nTopMargin + 4};
    DrawFrame3D(hDC, rcLine, GXCalcSysColor(COLOR_BTNHIGHLIGHT), GXCalcSysColor(COLOR_BTNSHADOW));
  }
  // Parts outside the clip region are skipped, so a changed display does not redraw every button.
  if (::RectVisible(hDC, &m_rcDisplay)) DrawDisplay(pDC);
  for (int i = 0; i < GetButtonCount(); ++i)
    if (::RectVisible(hDC, &GetButton(i)->m_rect)) GetButton(i)->Draw(pDC);
}

void CGXBCalculator::OnPaint() {
  CPaintDC dc(this);
  RECT rcClient, rcClip;
  ::GetClientRect(m_hWnd, &rcClient);
  ::GetClipBox(dc.m_hDC, &rcClip);
  // Draws into a bitmap and copies the clip box in one step to avoid flicker. If the memory
  // context or bitmap can't be created, drawing goes straight to the window.
  HDC hMem = ::CreateCompatibleDC(dc.m_hDC);
  HBITMAP hbm = hMem ? ::CreateCompatibleBitmap(dc.m_hDC, rcClient.right, rcClient.bottom) : NULL;
  if (!hMem || !hbm) {
    if (hMem) ::DeleteDC(hMem);
    Draw(&dc);
    return;
  }
  HGDIOBJ hOld = ::SelectObject(hMem, hbm);
  ::IntersectClipRect(hMem, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom);
  CDC mem;
  mem.Attach(hMem);
  Draw(&mem);
  // Detach keeps mem from deleting hMem, which is still needed for the copy and for deselecting
  // the bitmap before that is deleted.
  mem.Detach();
  ::BitBlt(dc.m_hDC, rcClip.left, rcClip.top, rcClip.right - rcClip.left, rcClip.bottom - rcClip.top, hMem, rcClip.left,
           rcClip.top, SRCCOPY);
  ::SelectObject(hMem, hOld);
  ::DeleteObject(hbm);
  ::DeleteDC(hMem);
}

// The first rectangle comes in as the window's and goes out as the client area; the two pixels
// taken per side are the border that OnNcPaint draws.
void CGXBCalculator::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (!(GetStyle() & GXCALC_OWNBORDER)) {
    Default();
    return;
  }
  ::InflateRect(&lpncsp->rgrc[0], -2, -2);
  (void)bCalcValidRects;
}

void CGXBCalculator::OnNcPaint() {
  if (!(GetStyle() & GXCALC_OWNBORDER)) {
    Default();
    return;
  }
  HDC hDC = ::GetWindowDC(m_hWnd);
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  ::OffsetRect(&rc, -rc.left, -rc.top);
  GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_3DLIGHT), GXCalcSysColor(COLOR_3DDKSHADOW));
  GXCalcFrame(hDC, rc, GXCalcSysColor(COLOR_BTNHIGHLIGHT), GXCalcSysColor(COLOR_BTNSHADOW));
  ::ReleaseDC(m_hWnd, hDC);
}

void CGXBCalculator::OnSysColorChange() {
  GXGetSysData()->UpdateSysColors();
  if (m_hbmEquals) {
    ::DeleteObject(m_hbmEquals);
    // The old bitmap was mapped to the previous system colours, so it is loaded afresh. If that
    // fails the handle is NULL and the button shows its label alone.
    CBitmap bmp;
    m_hbmEquals = bmp.LoadMappedBitmap(GX_IDB_CALC_EQUALS) ? (HBITMAP)bmp.Detach() : NULL;
  }
  Default();
}

// ---------------------------------------------------------------------------------------
// Calculator: mouse and keys

int CGXBCalculator::HitTestButton(CPoint pt) const {
  // PtInRect leaves out the right and bottom edges, so a point on the border of two touching
  // buttons belongs to only one.
  for (int i = 0; i < GetButtonCount(); ++i)
    if (::PtInRect(&GetButton(i)->m_rect, pt)) return i;
  return -1;
}

// Shows a key press as a button click. UpdateWindow paints the pressed look at once; otherwise the
// two state changes would merge into one later paint and not be seen.
void CGXBCalculator::PressButton(int nIndex) {
  if (nIndex < 0 || nIndex >= GetButtonCount()) return;
  CGXBCalcBtn* p = GetButton(nIndex);
  p->m_nState |= CGXBCalcBtn::statePressed;
  InvalidateButton(nIndex);
  UpdateWindow();
  HandleEvent(p->m_nEvent);
  if (!GetSafeHwnd()) return;  // the event may have closed a popup
  p->m_nState &= ~CGXBCalcBtn::statePressed;
  InvalidateButton(nIndex);
  UpdateWindow();
}

// Asks a surrounding dialog to pass on keys such as Enter and Tab, which it would otherwise handle
// itself. OnKeyDown therefore has to move the focus on Tab.
UINT CGXBCalculator::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

void CGXBCalculator::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_TAB && !IsKindOf(RUNTIME_CLASS(CGXBPopupCalculator))) {
    CWnd* pParent = GetParent();
    if (pParent) pParent->PostMessage(WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) < 0) ? 1 : 0, 0);
    return;
  }
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButton(i)->m_nVirtKey != 0 && GetButton(i)->m_nVirtKey == (int)nChar) {
      PressButton(i);
      return;
    }
  Default();
}

void CGXBCalculator::OnChar(UINT nChar, UINT, UINT) {
  char sz[3] = {0, 0, 0};
  // A double-byte character arrives as two messages: the lead byte is kept until the next one, and
  // both are then compared as one string.
  if (m_dwState & stateLeadByte) {
    m_dwState &= ~stateLeadByte;
    sz[0] = m_cLeadByte;
    sz[1] = (char)nChar;
  } else if (::IsDBCSLeadByte((BYTE)nChar)) {
    m_cLeadByte = (char)nChar;
    m_dwState |= stateLeadByte;
    return;
  } else {
    sz[0] = (char)nChar;
  }
  ::CharLowerA(sz);
  for (int i = 0; i < GetButtonCount(); ++i) {
    const CString& keys = GetButton(i)->m_strKeys;
    // The test for an empty string matters because strstr finds an empty string in any text, which
    // would press the first button.
    if (!keys.IsEmpty() && sz[0] != 0 && strstr(keys, sz) != NULL) {
      PressButton(i);
      return;
    }
  }
  Default();
}

void CGXBCalculator::OnLButtonDown(UINT, CPoint point) {
  if (::GetFocus() != m_hWnd) {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    if (!::PtInRect(&rc, point)) return;
    SetFocus();
  }
  const int i = HitTestButton(point);
  if (i < 0) {
    Default();
    return;
  }
  // Capture brings the button-up message here even when the mouse is released outside the window.
  // m_nCapturedButton is meaningful only while stateTracking is set.
  SetCapture();
  m_nCapturedButton = i;
  m_dwState |= stateTracking;
  GetButton(i)->m_nState |= CGXBCalcBtn::statePressed;
  InvalidateButton(i);
  UpdateWindow();
}

void CGXBCalculator::OnMouseMove(UINT, CPoint point) {
  // While a button is held, it looks pressed only with the pointer over it, and the hot states are
  // left alone.
  if (m_dwState & stateTracking) {
    CGXBCalcBtn* p = GetButton(m_nCapturedButton);
    const BOOL bOver = ::PtInRect(&p->m_rect, point);
    const BOOL bPressed = (p->m_nState & CGXBCalcBtn::statePressed) != 0;
    if (bOver != bPressed) {
      p->m_nState ^= CGXBCalcBtn::statePressed;
      InvalidateButton(m_nCapturedButton);
      UpdateWindow();
    }
    return;
  }
  Default();
  BOOL bChanged = FALSE;
  const int nHot = HitTestButton(point);
  for (int i = 0; i < GetButtonCount(); ++i) {
    CGXBCalcBtn* p = GetButton(i);
    const BOOL bHot = i == nHot;
    // Only buttons whose hot state differs are toggled and repainted, so moving to a neighbour
    // touches just the old and the new one.
    if (bHot != ((p->m_nState & CGXBCalcBtn::stateHot) != 0)) {
      p->m_nState ^= CGXBCalcBtn::stateHot;
      InvalidateButton(i);
      bChanged = TRUE;
    }
  }
  if (nHot >= 0) {
    // A leave request is used up once it has been reported, so it is renewed on moves over a
    // button.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    SafeTrackMouseEvent(&tme);
  }
  if (bChanged) UpdateWindow();
}

void CGXBCalculator::OnMouseLeave() {
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButton(i)->m_nState & CGXBCalcBtn::stateHot) {
      GetButton(i)->m_nState &= ~CGXBCalcBtn::stateHot;
      InvalidateButton(i);
    }
}

void CGXBCalculator::OnLButtonUp(UINT, CPoint point) {
  if (!(m_dwState & stateTracking)) {
    Default();
    return;
  }
  m_dwState &= ~stateTracking;
  ::ReleaseCapture();
  const int i = m_nCapturedButton;
  CGXBCalcBtn* p = GetButton(i);
  p->m_nState &= ~CGXBCalcBtn::statePressed;
  InvalidateButton(i);
  UpdateWindow();
  // The event runs last, after the button has been released and repainted, and only if the mouse
  // is still over the same button. Sliding off before letting go cancels the click.
  if (::PtInRect(&p->m_rect, point)) HandleEvent(p->m_nEvent);
}

void CGXBCalculator::OnCancelMode() {
  // A press interrupted by the system is dropped without running its event.
  if (m_dwState & stateTracking) {
    m_dwState &= ~stateTracking;
    ::ReleaseCapture();
    GetButton(m_nCapturedButton)->m_nState &= ~(CGXBCalcBtn::statePressed | CGXBCalcBtn::stateHot);
    InvalidateButton(m_nCapturedButton);
  }
  Default();
}

// ---------------------------------------------------------------------------------------
// Popup calculator

IMPLEMENT_DYNAMIC(CGXBPopupCalculator, CGXBCalculator)

BEGIN_MESSAGE_MAP(CGXBPopupCalculator, CGXBCalculator)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

void CGXBPopupCalculator::SendResult() {
  // Nothing is sent in the error state or when the owner window is gone. The text is the raw
  // entry, with the user's separator and possibly empty. SendMessage returns only after the owner
  // has handled it, so the pointer is valid just for that call.
  if (m_hWndOwner && ::IsWindow(m_hWndOwner) && !IsInError()) {
    const CString strText = m_strEntry;
    ::SendMessageA(m_hWndOwner, GX_WM_CALCRESULT, 0, (LPARAM)(LPCSTR)strText);
  }
}

BOOL CGXBPopupCalculator::HandleEvent(int nEvent) {
  const BOOL bResult = CGXBCalculator::HandleEvent(nEvent);
  if (nEvent == opEquals && (GetStyle() & GXCALC_ENTERCLOSES)) {
    SendResult();
    // The close is posted because the caller, such as PressButton, still uses the window and its
    // buttons after this returns.
    PostMessage(WM_CLOSE);
  }
  return bResult;
}

void CGXBPopupCalculator::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Escape closes without sending anything. Enter finishes the calculation, sends the result and
  // closes whatever the style says, since it bypasses HandleEvent. DestroyWindow comes last
  // because PostNcDestroy may delete the object.
  if (nChar == VK_ESCAPE) {
    DestroyWindow();
  } else if (nChar == VK_RETURN) {
    OnOperator(opEquals);
    SendResult();
    DestroyWindow();
  } else {
    CGXBCalculator::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CGXBPopupCalculator::OnSysKeyDown(UINT nChar, UINT, UINT) {
  // Alt+Down arrives as a system key and commits and closes in the same way as Enter.
  if (nChar == VK_DOWN) {
    OnOperator(opEquals);
    SendResult();
    DestroyWindow();
    return;
  }
  Default();
}

void CGXBPopupCalculator::OnKillFocus(CWnd* pNewWnd) {
  Default();
  // Losing the focus closes the popup without sending a result.
  if (pNewWnd == NULL || pNewWnd->GetSafeHwnd() != m_hWnd) DestroyWindow();
}

void CGXBPopupCalculator::PostNcDestroy() {
  // The object must have been created with new if m_bAutoDelete is set, and no member may be
  // touched after this.
  if (m_bAutoDelete) delete this;
}
