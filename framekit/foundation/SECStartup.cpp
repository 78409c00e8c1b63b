// SECStartup.cpp - the frame library's start-up registrations.
#include "SECStartup.h"

#include "SECDrawStyle.h"
#include "SECImage.h"
#include "SECTheme.h"

// Fills the library's process-wide constants through static initialisers, before the program's own
// code runs. Message and format names are registered with the system, colours, metrics and the
// locale are read into one structure, and the visual-style binding is then started. Within the
// file the initialisers run from top to bottom, so the cached values are ready before
// g_themeStart.
const UINT WM_SECGETMENU = ::RegisterWindowMessageA("WM_SECGETMENU");
const UINT WM_SECGETMENU_FRAME = ::RegisterWindowMessageA("WM_SECGETMENU");
const UINT WM_SECGETMENU_MDIFRAME = ::RegisterWindowMessageA("WM_SECGETMENU");
const UINT WM_SEC_MENUPROD = ::RegisterWindowMessageA("WM_SEC_MENUPROD");
const UINT WM_NODELAYHIDE = ::RegisterWindowMessageA("WM_NODELAYHIDE");
const UINT WM_BARNOTIFY = ::RegisterWindowMessageA("WM_BARNOTIFY");
const UINT WM_TOOLBARSTYLECHANGING = ::RegisterWindowMessageA("WM_TOOLBARSTYLECHANGING");
const UINT SEC_WM_TREEENDLABELEDIT = ::RegisterWindowMessageA("SECTreeCtrlNotifyEndLabelEditRegMsg");
const UINT SEC_WM_TREEENDLABELEDIT_GRID = ::RegisterWindowMessageA("SECTreeCtrlNotifyEndLabelEditRegMsg");
// The common Find/Replace dialog registers this same name, so its notifications arrive under this
// number.
const UINT SEC_WM_FINDREPLACE = ::RegisterWindowMessageA("commdlg_FindReplace");
const UINT SEC_WM_FINDREPLACE_GRIDWND = ::RegisterWindowMessageA("commdlg_FindReplace");
const UINT SEC_WM_FINDREPLACE_GRIDVIEW = ::RegisterWindowMessageA("commdlg_FindReplace");

const UINT SEC_CF_LISTCTRL = ::RegisterClipboardFormatA("SEC_CF_LISTCTRL");
const UINT SEC_CF_RTF = ::RegisterClipboardFormatA("Rich Text Format");
const UINT SEC_CF_GXMASKDATA = ::RegisterClipboardFormatA("GX_MASKDATA");

namespace {

SEC_STARTUP_VALUES ReadStartupValues() {
  SEC_STARTUP_VALUES v;
  v.clrTabHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // Both entries of each pair get the same value.
  for (int i = 0; i < 2; ++i) {
    v.clrMenu[i] = ::GetSysColor(COLOR_MENU);
    v.clrMenuText[i] = ::GetSysColor(COLOR_MENUTEXT);
    v.clrBtnFace[i] = ::GetSysColor(COLOR_BTNFACE);
    v.cxVScroll[i] = ::GetSystemMetrics(SM_CXVSCROLL);
    v.cyHScroll[i] = ::GetSystemMetrics(SM_CYHSCROLL);
  }
  v.cxListVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
  v.cyListVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
  v.bDBCSEnabled = ::GetSystemMetrics(SM_DBCSENABLED);
  v.clrCheckFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  v.clrCheckWindow = ::GetSysColor(COLOR_WINDOW);
  v.lcidDate = v.lcidCalendar = ::GetUserDefaultLCID();
  return v;
}

const SEC_STARTUP_VALUES g_startupValues = ReadStartupValues();

// The visual-style start, in the order the library has always used.
struct ThemeStart {
  ThemeStart() {
    CheckCommonControlsVersion();
    BindThemeLibrary();
    UpdateBlendedColorTable();
  }
} g_themeStart;

}  // namespace

// The values are there only once this file's initialisers have run, so another file's static
// initialiser must not count on them.
const SEC_STARTUP_VALUES& SECGetStartupValues() { return g_startupValues; }

const COleDateTime& SECGetDefaultMinDate() {
  // Built on the first call, so it can be used at any point of start-up.
  static const COleDateTime s_min(100, 1, 1, 0, 0, 0);
  return s_min;
}

const COleDateTime& SECGetDefaultMaxDate() {
  static const COleDateTime s_max(9999, 12, 31, 0, 0, 0);
  return s_max;
}

BOOL SECIsInDefaultDateRange(const COleDateTime& date) {
  // The status is tested first, which turns away null and invalid dates. The upper end is
  // midnight: noon on 9999-12-31 is already outside.
  return date.GetStatus() == COleDateTime::valid && date >= SECGetDefaultMinDate() && date <= SECGetDefaultMaxDate();
}
