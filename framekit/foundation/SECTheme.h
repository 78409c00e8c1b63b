// SECTheme.h - run-time binding of the visual-style library and the wrappers every bar,
// toolbar, tab and caption of the frame library calls instead of the theme functions.
//
// Design note
//   The program starts and draws on systems without visual styles: the theme library is
//   loaded by name and its functions are bound with GetProcAddress into one table of 47
//   entries plus TrackMouseEvent from the user library. Each wrapper answers a fixed failure
//   value when the library, the common controls or the bound function is missing.
//   Tests replace the bound table (SECSetThemeTableForTest) and the Windows major version
//   (SECSetWindowsMajorVersionForTest); the system under test runs unthemed.
//   Invariants:
//   1. The themes-enabled flag starts TRUE and, once cleared (a library could not be
//      loaded), stays clear: every wrapper then answers its failure value.
//   2. A wrapper calls through only when the common controls are held, the theme library
//      is bound and the entry is not null; SafeIsThemeActive also needs common controls 6.
//   3. UnbindThemeLibrary nulls every entry before freeing the handles.
//   States: unbound (no handles) -> BindThemeLibrary -> bound, or disabled for good when a
//   load fails -> UnbindThemeLibrary -> unbound.
#pragma once

#include <afxwin.h>
#include <uxtheme.h>

// Entries of the theme function table, in binding order.
enum SECThemeFn {
  SEC_TFN_OpenThemeData, SEC_TFN_CloseThemeData, SEC_TFN_DrawThemeBackground,
  SEC_TFN_DrawThemeText, SEC_TFN_GetThemeBackgroundContentRect,
  SEC_TFN_GetThemeBackgroundExtent, SEC_TFN_GetThemePartSize, SEC_TFN_GetThemeTextExtent,
  SEC_TFN_GetThemeTextMetrics, SEC_TFN_GetThemeBackgroundRegion,
  SEC_TFN_HitTestThemeBackground, SEC_TFN_DrawThemeEdge, SEC_TFN_DrawThemeIcon,
  SEC_TFN_IsThemePartDefined, SEC_TFN_IsThemeBackgroundPartiallyTransparent,
  SEC_TFN_GetThemeColor, SEC_TFN_GetThemeMetric, SEC_TFN_GetThemeString,
  SEC_TFN_GetThemeBool, SEC_TFN_GetThemeInt, SEC_TFN_GetThemeEnumValue,
  SEC_TFN_GetThemePosition, SEC_TFN_GetThemeFont, SEC_TFN_GetThemeRect,
  SEC_TFN_GetThemeMargins, SEC_TFN_GetThemeIntList, SEC_TFN_GetThemePropertyOrigin,
  SEC_TFN_SetWindowTheme, SEC_TFN_GetThemeFilename, SEC_TFN_GetThemeSysColor,
  SEC_TFN_GetThemeSysColorBrush, SEC_TFN_GetThemeSysBool, SEC_TFN_GetThemeSysSize,
  SEC_TFN_GetThemeSysFont, SEC_TFN_GetThemeSysString, SEC_TFN_GetThemeSysInt,
  SEC_TFN_IsThemeActive, SEC_TFN_IsAppThemed, SEC_TFN_GetWindowTheme,
  SEC_TFN_EnableThemeDialogTexture, SEC_TFN_IsThemeDialogTextureEnabled,
  SEC_TFN_GetThemeAppProperties, SEC_TFN_SetThemeAppProperties,
  SEC_TFN_GetCurrentThemeName, SEC_TFN_GetThemeDocumentationProperty,
  SEC_TFN_DrawThemeParentBackground, SEC_TFN_EnableTheming,
  SEC_TFN_TrackMouseEvent,  // bound from USER32.DLL
  SEC_TFN_COUNT
};

BOOL CheckCommonControlsVersion();
BOOL BindThemeLibrary();
BOOL UnbindThemeLibrary();

HTHEME SafeOpenThemeData(HWND hWnd, LPCWSTR pszClassList);
HRESULT SafeCloseThemeData(HTHEME hTheme);
HRESULT SafeDrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                const RECT* pClipRect);
HRESULT SafeDrawThemeEdge(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect,
                          UINT uEdge, UINT uFlags, RECT* pContentRect);
BOOL SafeIsThemePartDefined(HTHEME hTheme, int iPartId, int iStateId);
BOOL SafeIsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId);
HRESULT SafeGetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);
BOOL SafeIsThemeActive();
BOOL SafeIsAppThemed();
// The program draws with visual styles: themed and the theme active.
inline BOOL SafeThemesInUse() { return SafeIsAppThemed() && SafeIsThemeActive(); }
HRESULT SafeGetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars);
HRESULT SafeDrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc);
BOOL SafeTrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);

// Windows major version as the library sees it (GetVersionEx, or the test's value).
int SECGetWindowsMajorVersion();

// Test seams. A non-null table (SEC_TFN_COUNT entries) stands for the bound libraries with
// the given common-controls-6 flag; null returns to the real binding. A major version of 0
// returns to the system's.
void SECSetThemeTableForTest(const FARPROC* pTable, BOOL bCommonControls6);
void SECSetWindowsMajorVersionForTest(int nMajor);
