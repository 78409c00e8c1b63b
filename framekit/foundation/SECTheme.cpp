// SECTheme.cpp - binding of the visual-style library and its soft-failing wrappers.
#include "SECTheme.h"

#include "SECDrawStyle.h"

#include <shlwapi.h>

namespace {

// Loads the visual-style functions at run time, so the program also starts where they are absent.
// Each Safe wrapper asks Bound for its entry, casts it to the real signature and calls it, or
// answers a failure value if the entry is null. Bound loads the libraries on demand through
// CheckCommonControlsVersion and BindThemeLibrary, which keep their results in the shared handles,
// flags and g_fn. UnbindThemeLibrary undoes this at program end, and a test table can stand in for
// the whole binding.
const char* const kThemeNames[SEC_TFN_COUNT - 1] = {
    "OpenThemeData", "CloseThemeData", "DrawThemeBackground", "DrawThemeText",
    "GetThemeBackgroundContentRect", "GetThemeBackgroundExtent", "GetThemePartSize",
    "GetThemeTextExtent", "GetThemeTextMetrics", "GetThemeBackgroundRegion",
    "HitTestThemeBackground", "DrawThemeEdge", "DrawThemeIcon", "IsThemePartDefined",
    "IsThemeBackgroundPartiallyTransparent", "GetThemeColor", "GetThemeMetric", "GetThemeString",
    "GetThemeBool", "GetThemeInt", "GetThemeEnumValue", "GetThemePosition", "GetThemeFont",
    "GetThemeRect", "GetThemeMargins", "GetThemeIntList", "GetThemePropertyOrigin",
    "SetWindowTheme", "GetThemeFilename", "GetThemeSysColor", "GetThemeSysColorBrush",
    "GetThemeSysBool", "GetThemeSysSize", "GetThemeSysFont", "GetThemeSysString",
    "GetThemeSysInt", "IsThemeActive", "IsAppThemed", "GetWindowTheme",
    "EnableThemeDialogTexture", "IsThemeDialogTextureEnabled", "GetThemeAppProperties",
    "SetThemeAppProperties", "GetCurrentThemeName", "GetThemeDocumentationProperty",
    "DrawThemeParentBackground", "EnableTheming"};

// These start with constant values, which are in place before any static constructor runs; the
// start-up object in another file already calls the binding functions from its constructor.
HMODULE g_hUxTheme = NULL;
HMODULE g_hUser32 = NULL;
HMODULE g_hComCtl32 = NULL;
// Cleared when UXTHEME or USER32 fails to load and not set again here, so one failure stops
// further binding for the rest of the process.
BOOL g_bThemesEnabled = TRUE;  // invariant 1
BOOL g_bComCtl6 = FALSE;
FARPROC g_fn[SEC_TFN_COUNT] = {};

// Test replacement of the whole binding.
const FARPROC* g_pTestTable = NULL;
BOOL g_bTestComCtl6 = FALSE;
int g_nTestMajor = 0;

// The entry to call, or null when the wrapper must answer its failure value (invariant 2).
FARPROC Bound(SECThemeFn fn) {
  // A test table is used as it is, without loading any library; a null entry in it makes that
  // wrapper fail.
  if (g_pTestTable != NULL) return g_pTestTable[fn];
  // Null handles trigger a new load, so a wrapper called after UnbindThemeLibrary binds again.
  if (g_hComCtl32 == NULL) CheckCommonControlsVersion();
  if (g_hUxTheme == NULL) BindThemeLibrary();
  if (g_hComCtl32 == NULL || g_hUxTheme == NULL) return NULL;
  return g_fn[fn];
}

BOOL ComCtl6() { return g_pTestTable != NULL ? g_bTestComCtl6 : g_bComCtl6; }

// The cast is unchecked: F must match the exported function's parameters and calling convention
// exactly.
template <class F>
F As(FARPROC p) { return reinterpret_cast<F>(reinterpret_cast<void*>(p)); }

// The binding is released when the program ends, as the libraries' other statics are.
struct ThemeUnbinder {
  ~ThemeUnbinder() { UnbindThemeLibrary(); }
} g_unbinder;

}  // namespace

BOOL CheckCommonControlsVersion() {
  if (g_hComCtl32 != NULL) return TRUE;
  g_hComCtl32 = ::LoadLibraryA("COMCTL32.DLL");
  if (g_hComCtl32 == NULL) return FALSE;
  // Version 5.0 is assumed when DllGetVersion is missing or fails. The major number sits in the
  // high word, so versions compare as plain numbers: 5.82 is 0x00050052, below 6.0 at 0x00060000.
  DWORD dwVersion = MAKELONG(0, 5);
  typedef HRESULT(CALLBACK * PFNDLLGETVERSION)(DLLVERSIONINFO*);
  PFNDLLGETVERSION pfn = As<PFNDLLGETVERSION>(::GetProcAddress(g_hComCtl32, "DllGetVersion"));
  if (pfn != NULL) {
    DLLVERSIONINFO dvi;
    ZeroMemory(&dvi, sizeof(dvi));
    // The size in bytes of DLLVERSIONINFO's five 32-bit fields; the DLL uses it to tell which
    // structure it was given.
    dvi.cbSize = 20;
    if (SUCCEEDED(pfn(&dvi))) dwVersion = MAKELONG(dvi.dwMinorVersion, dvi.dwMajorVersion);
  }
  g_bComCtl6 = dwVersion >= MAKELONG(0, 6);
  return TRUE;
}

BOOL BindThemeLibrary() {
  if (!g_bThemesEnabled) return FALSE;
  // Each library has its own test below, so a repeated call loads only what is not there yet.
  if (g_hUxTheme != NULL && g_hUser32 != NULL) return TRUE;
  ::InitCommonControls();
  if (g_hUxTheme == NULL) {
    g_hUxTheme = ::LoadLibraryA("UXTHEME.DLL");
    if (g_hUxTheme == NULL) {
      // There is no early return: USER32 is still tried and the colours are still updated below.
      g_bThemesEnabled = FALSE;
    } else {
      // Name i fills slot i, so the names must stand in the order of the SECThemeFn values. A
      // function the system lacks leaves a null slot, and only its own wrapper fails.
      for (int i = 0; i < SEC_TFN_COUNT - 1; ++i) g_fn[i] = ::GetProcAddress(g_hUxTheme, kThemeNames[i]);
    }
  }
  if (g_hUser32 == NULL) {
    g_hUser32 = ::LoadLibraryA("USER32.DLL");
    if (g_hUser32 == NULL)
      g_bThemesEnabled = FALSE;
    else
      g_fn[SEC_TFN_TrackMouseEvent] = ::GetProcAddress(g_hUser32, "TrackMouseEvent");
  }
  // Comes after the handles and the flag are settled, so a wrapper called from the colour code
  // cannot start the binding over again.
  UpdateBlendedColorTable();
  HWND hDesktop = ::GetDesktopWindow();
  if (hDesktop != NULL) UpdateThemeColors(hDesktop);
  return g_bThemesEnabled;
}

BOOL UnbindThemeLibrary() {
  if (g_hUxTheme == NULL && g_hUser32 == NULL && g_hComCtl32 == NULL) return TRUE;
  // Cleared before the libraries are freed, so no slot points into unloaded code.
  for (FARPROC& p : g_fn) p = NULL;  // invariant 3
  // Holds the addresses of the handles, so the loop can reset the globals themselves.
  HMODULE* handles[] = {&g_hUxTheme, &g_hUser32, &g_hComCtl32};
  for (HMODULE* ph : handles) {
    if (*ph != NULL) ::FreeLibrary(*ph);
    *ph = NULL;
  }
  return TRUE;
}

HTHEME SafeOpenThemeData(HWND hWnd, LPCWSTR pszClassList) {
  FARPROC p = Bound(SEC_TFN_OpenThemeData);
  // OpenThemeData also answers NULL when it finds no match, so callers need only one test for an
  // unthemed control.
  return p ? As<HTHEME(WINAPI*)(HWND, LPCWSTR)>(p)(hWnd, pszClassList) : NULL;
}

HRESULT SafeCloseThemeData(HTHEME hTheme) {
  FARPROC p = Bound(SEC_TFN_CloseThemeData);
  return p ? As<HRESULT(WINAPI*)(HTHEME)>(p)(hTheme) : E_FAIL;
}

// E_FAIL from a missing entry means nothing was drawn, and the caller can fall back to plain
// drawing.
HRESULT SafeDrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                const RECT* pClipRect) {
  FARPROC p = Bound(SEC_TFN_DrawThemeBackground);
  typedef HRESULT(WINAPI * F)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  return p ? As<F>(p)(hTheme, hdc, iPartId, iStateId, pRect, pClipRect) : E_FAIL;
}

HRESULT SafeDrawThemeEdge(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect,
                          UINT uEdge, UINT uFlags, RECT* pContentRect) {
  FARPROC p = Bound(SEC_TFN_DrawThemeEdge);
  typedef HRESULT(WINAPI * F)(HTHEME, HDC, int, int, const RECT*, UINT, UINT, RECT*);
  return p ? As<F>(p)(hTheme, hdc, iPartId, iStateId, pDestRect, uEdge, uFlags, pContentRect) : E_FAIL;
}

BOOL SafeIsThemePartDefined(HTHEME hTheme, int iPartId, int iStateId) {
  FARPROC p = Bound(SEC_TFN_IsThemePartDefined);
  return p ? As<BOOL(WINAPI*)(HTHEME, int, int)>(p)(hTheme, iPartId, iStateId) : FALSE;
}

BOOL SafeIsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId) {
  FARPROC p = Bound(SEC_TFN_IsThemeBackgroundPartiallyTransparent);
  return p ? As<BOOL(WINAPI*)(HTHEME, int, int)>(p)(hTheme, iPartId, iStateId) : FALSE;
}

// If the entry is missing, *pColor is left untouched, so the result must be checked before the
// colour is used.
HRESULT SafeGetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
  FARPROC p = Bound(SEC_TFN_GetThemeColor);
  typedef HRESULT(WINAPI * F)(HTHEME, int, int, int, COLORREF*);
  return p ? As<F>(p)(hTheme, iPartId, iStateId, iPropId, pColor) : E_FAIL;
}

BOOL SafeIsThemeActive() {
  FARPROC p = Bound(SEC_TFN_IsThemeActive);
  // Bound has to run first, because it may be what loads COMCTL32 and sets the flag ComCtl6 reads.
  // With common controls below version 6 the answer is FALSE even on a themed desktop.
  return p && ComCtl6() ? As<BOOL(WINAPI*)()>(p)() : FALSE;
}

BOOL SafeIsAppThemed() {
  FARPROC p = Bound(SEC_TFN_IsAppThemed);
  return p ? As<BOOL(WINAPI*)()>(p)() : FALSE;
}

// The buffers are not written when the entry is missing, not even with a terminator.
HRESULT SafeGetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                                int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars) {
  FARPROC p = Bound(SEC_TFN_GetCurrentThemeName);
  typedef HRESULT(WINAPI * F)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
  return p ? As<F>(p)(pszThemeFileName, cchMaxNameChars, pszColorBuff, cchMaxColorChars, pszSizeBuff,
                      cchMaxSizeChars)
           : E_FAIL;
}

HRESULT SafeDrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc) {
  FARPROC p = Bound(SEC_TFN_DrawThemeParentBackground);
  return p ? As<HRESULT(WINAPI*)(HWND, HDC, const RECT*)>(p)(hwnd, hdc, prc) : E_FAIL;
}

// The function comes from USER32, yet Bound also requires UXTHEME and COMCTL32, so without them
// the answer is FALSE.
BOOL SafeTrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  FARPROC p = Bound(SEC_TFN_TrackMouseEvent);
  return p ? As<BOOL(WINAPI*)(LPTRACKMOUSEEVENT)>(p)(lpEventTrack) : FALSE;
}

int SECGetWindowsMajorVersion() {
  if (g_nTestMajor != 0) return g_nTestMajor;
  OSVERSIONINFOA vi;
  ZeroMemory(&vi, sizeof(vi));
  // GetVersionExA fails unless the size is filled in beforehand.
  vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExA(&vi)) return 4;
#pragma GCC diagnostic pop
  // On newer Windows the number reported depends on what the program's manifest declares.
  return (int)vi.dwMajorVersion;
}

// Keeps the pointer, not a copy: the table needs an entry for each SECThemeFn value used and must
// stay alive until NULL is passed to return to the real binding.
void SECSetThemeTableForTest(const FARPROC* pTable, BOOL bCommonControls6) {
  g_pTestTable = pTable;
  g_bTestComCtl6 = bCommonControls6;
}

// Zero ends the override and brings back the system's own answer.
void SECSetWindowsMajorVersionForTest(int nMajor) { g_nTestMajor = nMajor; }
