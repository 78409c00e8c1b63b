// ControlsTestIds.h - resource ids of the control library's test program.
#pragma once

#define IDD_LIST_TEST 100
#define IDC_REPORT_LIST 101
#define IDC_ICON_LIST 102
#define IDD_TREE_TEST 110
#define IDC_PARAM_TREE 111
#define IDC_TREE_REPLACED 112
#define IDC_TREE_NOTIPS 113
#define IDD_DT_TEST 120
#define IDC_DT_FIELD 121
#define IDC_DT_NEXT 122
#define IDD_SHORTCUT_TEST 130
#define IDC_SHORTCUT_BAR 131
#define IDC_SHORTCUT_LISTBAR 132
