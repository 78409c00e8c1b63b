// SECDrawStyle.h - the library-wide draw style, the cached system colours (SEC_AUX_DATA),
// the blended and scheme colour tables, colour arithmetic and the RGB/HLS conversion.
//
// Design note
//   Every bar, toolbar, tab, menu and caption asks the draw style before painting and takes
//   its colours from here. The tables are plain globals refreshed in place from the system
//   colours and the active visual style (SEC_AUX_DATA::UpdateSysColors).
//   Invariants:
//   1. At most one style flag is set; GetDrawStyle answers 0 before the first SetDrawStyle
//      and never 5 (style 5 is accepted and falls back to classic with FALSE).
//   2. Style 4 takes effect only on Windows 6 or later with visual styles active and the
//      application themed; otherwise classic is set and FALSE returned.
//   3. GetBlendedSysColor answers white for an index of 33 or more, GetSchemeSysColor for
//      an index outside 0..7; both refresh the colours first when never refreshed.
//   4. Without visual styles (or on Windows 6 and later) the scheme table holds its
//      eight defaults, entry 0 being (136, 174, 228).
//   5. Hue, luminance and saturation use the 0..240 scale; a grey has hue 160.
#pragma once

#include <afxwin.h>

// ---- draw style
BOOL SetDrawStyle(int nStyle);
int GetDrawStyle();
BOOL IsClassicDrawStyle();
BOOL IsFlatDrawStyle();
BOOL IsGradientDrawStyle();
BOOL IsThemedDrawStyle();

// ---- cached system colours and metrics
class SEC_AUX_DATA {
public:
  SEC_AUX_DATA();
  virtual ~SEC_AUX_DATA();

  // Refreshes the blended table, the scheme table and the ten cached colours.
  void UpdateSysColors();

  int cxBorder2;  // 2 on Windows 4 and later, else 1
  int cyBorder2;
  COLORREF clrBtnFace, clrBtnShadow, clrBtnHilite, clrWindowFrame, clr3DLight, clr3DDkShadow;
  COLORREF clrWindowText, clrWindow, clrHighlight, clrHighlightText;
  HCURSOR hcurArrow;
  HCURSOR hcurDock1;  // loaded by the first dock bar
  HCURSOR hcurDock2;
  BOOL bWin4;
};

// The global instance, refreshed on first use.
SEC_AUX_DATA& GetAuxData();

// ---- colour tables
const int SEC_BLENDED_COLORS = 33;
const int SEC_SCHEME_COLORS = 8;

void UpdateBlendedColorTable();
void UpdateThemeColors(HWND hWnd);
COLORREF GetBlendedSysColor(int nIndex);
COLORREF GetSchemeSysColor(int nIndex);

// The blended table from its eight inputs, in this order: window, window text, button face,
// button shadow, button text, highlight, grey text, menu text.
void ComputeBlendedColors(const COLORREF inputs[8], COLORREF table[SEC_BLENDED_COLORS]);
// The eight defaults of the scheme table.
void GetDefaultSchemeColors(COLORREF table[SEC_SCHEME_COLORS]);

// ---- colour arithmetic
COLORREF BlendColors(COLORREF crFirst, COLORREF crSecond, int nWeight);
COLORREF LightenColor(COLORREF cr, int nAmount);
double ColorDistance(COLORREF crFirst, COLORREF crSecond);
COLORREF EnsureContrast(COLORREF cr, COLORREF crBackground, int nDistance);
COLORREF AdjustContrast(COLORREF cr, COLORREF crBackground, double dDistance);
COLORREF AdjustColorHLS(COLORREF cr, float fHue, float fSaturation, float fLightness);

// ---- RGB and hue/luminance/saturation on the 0..240 scale
void RGBToHLS(COLORREF cr, WORD* pHue, WORD* pLuminance, WORD* pSaturation);
COLORREF HLSToRGB(WORD wHue, WORD wLuminance, WORD wSaturation);
