// SECDrawStyle.cpp - draw style, SEC_AUX_DATA and the colour tables.
#include "SECDrawStyle.h"

#include "SECTheme.h"

#include <cmath>

namespace {

// Style flags: classic, flat, gradient, themed, special (invariant 1).
BOOL g_style[5] = {};
// Set at the end of UpdateSysColors. It is zero before dynamic initialisation runs, so a getter
// called during start-up still triggers the first refresh.
BOOL g_bColorsInitialised = FALSE;
COLORREF g_blended[SEC_BLENDED_COLORS] = {};
COLORREF g_blendedInputs[8] = {};
// Written only by UpdateThemeColors and its helper SchemeFromThemeName, in place, so a caller that
// keeps a colour must fetch it again after a refresh.
COLORREF g_scheme[SEC_SCHEME_COLORS] = {};

const COLORREF kWhite = RGB(255, 255, 255);

const COLORREF kSchemeDefaults[SEC_SCHEME_COLORS] = {
    RGB(136, 174, 228), RGB(220, 235, 254), RGB(158, 190, 245), RGB(255, 180, 95),
    RGB(247, 154, 8),   RGB(255, 240, 189), RGB(49, 105, 198),  RGB(0, 0, 0)};

// Theme property ids read from the task band part.
const int kTaskBandPart = 2;
const int kPropAccent = 3823;
const int kPropEdgeFill = 3808;
const int kPropEdgeDkShadow = 3807;

// Both answers are needed: visual styles can be active on the system while this application runs
// without them.
BOOL ThemesInEffect() { return SafeIsThemeActive() && SafeIsAppThemed(); }

}  // namespace

// ---- draw style -------------------------------------------------------------------------
BOOL SetDrawStyle(int nStyle) {
  // Clearing every flag first is what keeps at most one set, whichever branch follows.
  for (BOOL& b : g_style) b = FALSE;
  BOOL bOk = TRUE;
  if (nStyle >= 1 && nStyle <= 3) {
    // The flag index is the style number less one, so style 3 sets g_style[2], the gradient flag.
    g_style[nStyle - 1] = TRUE;
  } else if (nStyle == 4 && SECGetWindowsMajorVersion() >= 6 && ThemesInEffect()) {
    g_style[3] = TRUE;
  } else {
    g_style[0] = TRUE;  // invariant 2; style 5 never takes effect
    bOk = FALSE;
  }
  // The colours are refreshed on the fallback path too, so a FALSE result still leaves a usable
  // classic style with current tables.
  GetAuxData().UpdateSysColors();
  return bOk;
}

int GetDrawStyle() {
  // Adding one turns the flag index back into the number given to SetDrawStyle; 0 means that no
  // flag is set yet.
  for (int i = 0; i < 5; ++i)
    if (g_style[i]) return i + 1;
  return 0;
}

BOOL IsClassicDrawStyle() { return g_style[0]; }
BOOL IsFlatDrawStyle() { return g_style[1]; }
BOOL IsGradientDrawStyle() { return g_style[2]; }
BOOL IsThemedDrawStyle() { return g_style[3]; }

// ---- SEC_AUX_DATA -----------------------------------------------------------------------
SEC_AUX_DATA::SEC_AUX_DATA()
    : clrBtnFace(0), clrBtnShadow(0), clrBtnHilite(0), clrWindowFrame(0), clr3DLight(0),
      clr3DDkShadow(0), clrWindowText(0), clrWindow(0), clrHighlight(0), clrHighlightText(0),
      hcurDock1(NULL), hcurDock2(NULL) {
  bWin4 = SECGetWindowsMajorVersion() >= 4;
  cxBorder2 = cyBorder2 = bWin4 ? 2 : 1;
  // LoadCursorA returns a shared system cursor, which must not be destroyed; the destructor
  // therefore has nothing to release.
  hcurArrow = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32512));  // IDC_ARROW
}

SEC_AUX_DATA::~SEC_AUX_DATA() {}

void SEC_AUX_DATA::UpdateSysColors() {
  // Both tables are rebuilt along with the cached members, so one call after a system colour or
  // theme change brings all of them up to date.
  UpdateBlendedColorTable();
  HWND hDesktop = ::GetDesktopWindow();
  if (hDesktop != NULL) UpdateThemeColors(hDesktop);
  clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
  clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
  clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  g_bColorsInitialised = TRUE;
}

SEC_AUX_DATA& GetAuxData() {
  // Built on first use, so that the start-up registrations may read it during static
  // construction of other modules.
  static SEC_AUX_DATA s_auxData;
  // The test is on the global flag and not on the construction of the static, so an instance
  // already refreshed is returned without querying the system again.
  if (!g_bColorsInitialised) s_auxData.UpdateSysColors();
  return s_auxData;
}

// ---- colour tables ----------------------------------------------------------------------
void ComputeBlendedColors(const COLORREF in[8], COLORREF t[SEC_BLENDED_COLORS]) {
  // The unpacking order is a contract with kInputs in UpdateBlendedColorTable; reordering one side
  // alone would silently mix up the colours.
  const COLORREF W = in[0], WT = in[1], F = in[2], S = in[3], BT = in[4], H = in[5], GT = in[6],
                 MT = in[7];
  // The K values are shared by several entries. K0 is both an entry and the background handed to
  // EnsureContrast for most of the others, so changing its weight shifts much of the table.
  const COLORREF K0 = BlendColors(W, F, 165);
  const COLORREF K5 = EnsureContrast(BlendColors(H, W, 30), K0, 50);
  const COLORREF K6 = EnsureContrast(H, K0, 100);
  const COLORREF K7 = BlendColors(H, W, 50);
  const COLORREF K15 = BlendColors(F, W, 143);
  const COLORREF K23 = BlendColors(GT, W, 70);
  t[0] = K0;
  t[1] = EnsureContrast(BlendColors(S, W, 70), K0, 50);
  t[2] = EnsureContrast(BT, K0, 180);
  t[3] = K0;
  t[4] = K0;
  t[5] = K5;
  t[6] = K6;
  t[7] = K7;
  t[8] = H;
  t[9] = K0;
  t[10] = K0;
  t[11] = EnsureContrast(BlendColors(H, BlendColors(F, W, 48), 7), K0, 5);
  t[12] = H;
  t[13] = EnsureContrast(K7, K0, 30);
  // Must be set before entry 14, which uses this adjusted colour as its background and not the
  // plain K7 of entry 7.
  t[14] = EnsureContrast(H, t[13], 100);
  t[15] = K15;
  t[16] = EnsureContrast(WT, K15, 180);
  t[17] = K15;
  t[18] = EnsureContrast(K23, K15, 80);
  t[19] = K5;
  t[20] = K6;
  t[21] = EnsureContrast(MT, K5, 180);
  t[22] = K15;
  t[23] = K23;
  t[24] = K6;
  t[25] = K0;
  t[26] = EnsureContrast(BlendColors(BT, S, 20), K0, 100);
  // Entries 27 and 29 copy finished entries 1 and 2, so those have to be computed earlier.
  t[27] = t[1];
  t[28] = F;
  t[29] = t[2];
  t[30] = BlendColors(RGB(0, 0, 0), K5, 25);
  t[31] = BlendColors(S, W, 90);
  t[32] = EnsureContrast(BlendColors(S, W, 75), K0, 85);
}

void UpdateBlendedColorTable() {
  static const int kInputs[8] = {COLOR_WINDOW,     COLOR_WINDOWTEXT, COLOR_BTNFACE,  COLOR_BTNSHADOW,
                                 COLOR_BTNTEXT,    COLOR_HIGHLIGHT,  COLOR_GRAYTEXT, COLOR_MENUTEXT};
  for (int i = 0; i < 8; ++i) g_blendedInputs[i] = ::GetSysColor(kInputs[i]);
  // The computation takes its inputs as an argument and asks the system for nothing itself, so it
  // can also be run on a fixed set of eight colours.
  ComputeBlendedColors(g_blendedInputs, g_blended);
}

void GetDefaultSchemeColors(COLORREF table[SEC_SCHEME_COLORS]) {
  for (int i = 0; i < SEC_SCHEME_COLORS; ++i) table[i] = kSchemeDefaults[i];
}

namespace {

// Entries 0 and 1 from the current theme's name (themed systems before Windows 6).
void SchemeFromThemeName() {
  WCHAR szFile[260] = {}, szColor[260] = {}, szSize[260] = {};
  BOOL bLuna = FALSE;
  if (SUCCEEDED(SafeGetCurrentThemeName(szFile, 260, szColor, 260, szSize, 260))) {
    // Both names are lowered because the comparisons below are case-sensitive. The file name
    // arrives with its path, hence the substring search.
    CharLowerW(szFile);
    CharLowerW(szColor);
    bLuna = wcsstr(szFile, L"luna.msstyles") != NULL;
  }
  if (bLuna) {
    if (wcscmp(szColor, L"normalcolor") == 0) {
      g_scheme[0] = RGB(136, 174, 228), g_scheme[1] = RGB(220, 235, 254);
      return;
    }
    if (wcscmp(szColor, L"homestead") == 0) {
      g_scheme[0] = RGB(187, 202, 149), g_scheme[1] = RGB(230, 237, 202);
      return;
    }
    if (wcscmp(szColor, L"metallic") == 0) {
      g_scheme[0] = RGB(166, 165, 191), g_scheme[1] = RGB(238, 239, 246);
      return;
    }
    GetDefaultSchemeColors(g_scheme);
  }
  // Reached when the name query fails, when the theme is not Luna, and when Luna reports a colour
  // scheme other than the three above.
  g_scheme[0] = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
  g_scheme[1] = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
}

}  // namespace

void UpdateThemeColors(HWND hWnd) {
  if (SECGetWindowsMajorVersion() >= 6 && ThemesInEffect()) {
    // From Windows 6 on, a themed application gets the fixed defaults and no theme data is opened.
    GetDefaultSchemeColors(g_scheme);
    return;
  }
  if (ThemesInEffect()) SchemeFromThemeName();
  // Entry 2 is the channel-wise midpoint of entries 0 and 1, so it has to follow them. For the
  // normalcolor pair it is (136 + 220) / 2 = 178, (174 + 235) / 2 = 204, (228 + 254) / 2 = 241.
  g_scheme[2] = RGB((GetRValue(g_scheme[0]) + GetRValue(g_scheme[1])) / 2,
                    (GetGValue(g_scheme[0]) + GetGValue(g_scheme[1])) / 2,
                    (GetBValue(g_scheme[0]) + GetBValue(g_scheme[1])) / 2);
  HTHEME hTheme = hWnd != NULL ? SafeOpenThemeData(hWnd, L"TASKBAND") : NULL;
  if (hTheme == NULL) {
    // Overwrites all eight entries, including the midpoint just computed, so the table never mixes
    // defaults with theme colours on this path.
    GetDefaultSchemeColors(g_scheme);  // invariant 4
    return;
  }
  COLORREF cr;
  if (SUCCEEDED(SafeGetThemeColor(hTheme, kTaskBandPart, 0, kPropAccent, &cr))) g_scheme[3] = cr;
  // Derived from entry 3, so it must come after the accent colour has been read.
  g_scheme[4] = AdjustContrast(g_scheme[3], g_scheme[3], -0.45);
  g_scheme[5] = kSchemeDefaults[5];
  if (SUCCEEDED(SafeGetThemeColor(hTheme, kTaskBandPart, 0, kPropEdgeFill, &cr))) g_scheme[6] = cr;
  if (SUCCEEDED(SafeGetThemeColor(hTheme, kTaskBandPart, 0, kPropEdgeDkShadow, &cr))) g_scheme[7] = cr;
  // The handle was opened in this call and no return lies between opening and closing it.
  SafeCloseThemeData(hTheme);
}

COLORREF GetBlendedSysColor(int nIndex) {
  // Called only for its side effect, the first refresh; without it an early caller would get black
  // from the zeroed table.
  if (!g_bColorsInitialised) GetAuxData();
  return nIndex >= 0 && nIndex < SEC_BLENDED_COLORS ? g_blended[nIndex] : kWhite;
}

COLORREF GetSchemeSysColor(int nIndex) {
  if (!g_bColorsInitialised) GetAuxData();
  return nIndex >= 0 && nIndex < SEC_SCHEME_COLORS ? g_scheme[nIndex] : kWhite;
}
