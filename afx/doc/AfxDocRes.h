// AfxDocRes.h - identifiers of the document, frame, control-bar and printing part of the
// framework layer: window ids of frame parts and dock bars, indicator and preview
// commands, the framework's string and prompt ids. Plain #defines, usable from resource
// scripts; every name is guarded so that a program's own definition wins.
#pragma once

#include "afxres.h"

// ---- window ids of frame parts (0xE800 - 0xEAFF) -------------------------------------------
#ifndef AFX_IDW_CONTROLBAR_FIRST
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#endif
#ifndef AFX_IDW_PREVIEW_BAR
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
#endif
// The dock bars along the four edges of a frame and the one inside a floating frame.
#ifndef AFX_IDW_DOCKBAR_TOP
#define AFX_IDW_DOCKBAR_TOP 0xE81B     // 59419
#define AFX_IDW_DOCKBAR_LEFT 0xE81C    // 59420
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D   // 59421
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E  // 59422
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F   // 59423
#endif
#ifndef AFX_IDW_PANE_SAVE
#define AFX_IDW_PANE_SAVE 0xEA21
#endif
#define AFX_IDW_SIZE_BOX_FIRST AFX_IDW_SIZE_BOX

// ---- status-bar indicators --------------------------------------------------------------
#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_INDICATOR_EXT
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705
#define ID_INDICATOR_KANA 0xE706
#endif

// ---- bar commands of the View menu (the ids equal the bars' window ids) -----------------
#ifndef ID_VIEW_REBAR
#define ID_VIEW_REBAR 0xE804
#endif
// The frame toggles the visibility of the bar with the command's id for every id in this
// range (OnBarCheck / OnUpdateControlBarMenu).
#define AFX_ID_VIEW_BARS_FIRST 0xE800
#define AFX_ID_VIEW_BARS_LAST 0xE809

// ---- print preview commands -------------------------------------------------------------
#ifndef AFX_ID_PREVIEW_CLOSE
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#endif

// ---- MDI window list ---------------------------------------------------------------------
#ifndef AFX_IDM_FIRST_MDICHILD
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#endif
#ifndef AFX_IDM_WINDOW_FIRST
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST 0xE13F
#endif

// ---- strings of the framework (the program's string table may supply them; the layer
//      falls back to built-in texts where a program relies on one) ----------------------
#ifndef AFX_IDS_UNTITLED
#define AFX_IDS_UNTITLED 0xF000
#endif
#ifndef AFX_IDS_HIDE
#define AFX_IDS_HIDE 0xF011             // 61457, "Hide" in the system menu of floating bars
#endif
#ifndef AFX_IDS_PRINTONPORT
#define AFX_IDS_PRINTONPORT 0xF040
#define AFX_IDS_ONEPAGE 0xF041
#define AFX_IDS_TWOPAGE 0xF042
#define AFX_IDS_PRINTPAGENUM 0xF043
#define AFX_IDS_PREVIEWPAGEDESC 0xF044
#define AFX_IDS_PRINTDEFAULTEXT 0xF045
#define AFX_IDS_PRINTDEFAULT 0xF046
#define AFX_IDS_PRINTFILTER 0xF047
#define AFX_IDS_PRINTCAPTION 0xF048
#define AFX_IDS_PRINTTOFILE 0xF049
#endif
#ifndef AFX_IDS_PREVIEW_CLOSE
#define AFX_IDS_PREVIEW_CLOSE 0xF050
#define AFX_IDS_PREVIEW_PRINT 0xF051
#define AFX_IDS_PREVIEW_NEXT 0xF052
#define AFX_IDS_PREVIEW_PREV 0xF053
#define AFX_IDS_PREVIEW_ZOOMIN 0xF054
#define AFX_IDS_PREVIEW_ZOOMOUT 0xF055
#endif

// Prompts of the framework (message boxes).
#ifndef AFX_IDP_INVALID_FILENAME
#define AFX_IDP_INVALID_FILENAME 0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102
#define AFX_IDP_ASK_TO_SAVE 0xF103
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104   // 61700
#define AFX_IDP_FILE_TOO_LARGE 0xF105
#define AFX_IDP_FAILED_TO_START_PRINT 0xF106
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
#define AFX_IDP_INTERNAL_FAILURE 0xF108
#define AFX_IDP_COMMAND_FAILURE 0xF109
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF10A
#endif

// ---- frame window styles (low word of the window style of frames) -----------------------
#ifndef FWS_ADDTOTITLE
#define FWS_ADDTOTITLE 0x00008000L   // the document name goes into the caption
#define FWS_PREFIXTITLE 0x00004000L  // the document name comes before the application name
#define FWS_SNAPTOBARS 0x00002000L   // a floating frame sizes itself to its bars
#endif

// ---- control-bar styles (CControlBar::m_dwStyle) ----------------------------------------
#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#endif

// Layout modes of CControlBar::CalcDynamicLayout.
#ifndef LM_STRETCH
#define LM_STRETCH 0x01    // the bar takes the whole length of its dock bar
#define LM_HORZ 0x02       // horizontal layout
#define LM_MRUWIDTH 0x04   // the most recently used width of a floating bar
#define LM_HORZDOCK 0x08   // docked along the top or bottom
#define LM_VERTDOCK 0x10   // docked along the left or right
#define LM_LENGTHY 0x20    // the length argument is the height
#define LM_COMMIT 0x40     // remember the result
#endif
