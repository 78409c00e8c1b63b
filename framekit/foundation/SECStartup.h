// SECStartup.h - process-wide values the frame library sets up before the application runs:
// registered window messages and clipboard formats, cached system values, the default date
// range of the date-time controls, and the table of the library's creatable classes.
//
// Design note
//   The values are plain globals, set by static initialisers and read-only afterwards.
//   Invariants:
//   1. Every holder of one registered name holds the same value (the system answers one
//      value per name), whichever module registered it first.
//   2. Every class in the registration table can be created by name (CRuntimeClass::
//      FromName) in a statically linked program: the table references each class, and
//      SECFrameKitInit, called once by the program, references the table.
//   3. The default date range admits 100-01-01 00:00:00 to 9999-12-31 00:00:00 inclusive.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

// Registered window messages (the menu-bar message has three holders for its three users).
extern const UINT WM_SECGETMENU;
extern const UINT WM_SECGETMENU_FRAME;
extern const UINT WM_SECGETMENU_MDIFRAME;
extern const UINT WM_SEC_MENUPROD;
extern const UINT WM_NODELAYHIDE;
extern const UINT WM_BARNOTIFY;
extern const UINT WM_TOOLBARSTYLECHANGING;
extern const UINT SEC_WM_TREEENDLABELEDIT;
extern const UINT SEC_WM_TREEENDLABELEDIT_GRID;
extern const UINT SEC_WM_FINDREPLACE;
extern const UINT SEC_WM_FINDREPLACE_GRIDWND;
extern const UINT SEC_WM_FINDREPLACE_GRIDVIEW;

// Registered clipboard formats.
extern const UINT SEC_CF_LISTCTRL;
extern const UINT SEC_CF_RTF;
extern const UINT SEC_CF_GXMASKDATA;

// System values read once at start.
struct SEC_STARTUP_VALUES {
  COLORREF clrTabHilite;
  COLORREF clrMenu[2], clrMenuText[2], clrBtnFace[2];
  int cxVScroll[2], cyHScroll[2];
  int cxListVScroll, cyListVScroll;
  BOOL bDBCSEnabled;
  COLORREF clrCheckFrame, clrCheckWindow;
  LCID lcidDate, lcidCalendar;
};
const SEC_STARTUP_VALUES& SECGetStartupValues();

// Default range of the date-time controls.
const COleDateTime& SECGetDefaultMinDate();
const COleDateTime& SECGetDefaultMaxDate();
BOOL SECIsInDefaultDateRange(const COleDateTime& date);

// The library's creatable classes; the table ends with NULL.
extern CRuntimeClass* const SECFrameKitClasses[];
// Called once by the program at start: makes sure the start-up registrations are linked
// in and the colours are read; answers the number of classes in the table.
int SECFrameKitInit();
