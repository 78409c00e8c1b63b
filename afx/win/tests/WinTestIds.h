// WinTestIds.h - resource ids of the window layer's test programs.
#pragma once

// Gives the tests and the library's dialog one set of numbers for dialogs, controls, menus and
// commands; command ids must stay distinct, since a message map picks the handler by id.
#define IDD_DDX 100
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_RATIO 1003
#define IDC_CHECK3 1004
#define IDC_RADIO1 1005
#define IDC_RADIO2 1006
#define IDC_RADIO3 1007
#define IDC_COMBO 1008
#define IDC_COMBOEDIT 1009
#define IDC_BOUND 1010
#define IDC_CAPTION 1011

#define IDR_TESTMENU 200
#define ID_CMD_A 40001
#define ID_CMD_B 40002
#define ID_CMD_DEL 40003
#define ID_CMD_C 40004
#define ID_CMD_RANGE_FIRST 40010
#define ID_CMD_RANGE_LAST 40014
#define ID_CMD_TEXT 40020

#define IDR_TESTACCEL 300

#define IDD_DLLDLG 500
#define IDC_DLLTEXT 5001
#define IDC_DLLEDIT 5002
