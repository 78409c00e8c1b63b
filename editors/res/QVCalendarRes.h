// QVCalendarRes.h - resource ids of the calendar editors: the shift-pattern page (135), its
// entry dialog (137) and popup menu (140), the base-calendar entry dialog (138) and the
// detailed-calendar entry dialog (139), the detailed-calendar page (136) with its folder
// icons (132, 133).
#pragma once

// Shift-pattern page.
#define IDD_QV_PTNCAL 135
#define IDC_QV_PTN_GRID 1078

// Shift-pattern dialog.
#define IDD_QV_PTNSET 137
#define IDC_QV_PTN_CODE 1084
#define IDC_QV_PTN_GROUP 1085
#define IDC_QV_PTN_START 1086
#define IDC_QV_PTN_END 1087
#define IDC_QV_PTN_COMMENT 1088

// Base-calendar entry dialog.
#define IDD_QV_BASESET 138
#define IDC_QV_BASE_START 1089
#define IDC_QV_BASE_END 1090
#define IDC_QV_BASE_QTY 1091
#define IDC_QV_BASE_COMMENT 1092
#define IDC_QV_BASE_SHIFT 1093

// Popup menu of the shift-pattern grid.
#define IDR_QV_PTNMENU 140
#define ID_QV_PTN_EDIT 32848
#define ID_QV_PTN_DELETE 32850

// Strings of the base-calendar entry dialog.
#define IDS_QV_BASE_CAPTION_PREFIX 3200
#define IDS_QV_BASE_CAPTION 3201
#define IDS_QV_BASE_WEEKDAY_FIRST 3202  // 3202 .. 3208: Sunday .. Saturday
#define IDS_QV_BASE_NO_SHIFT 3209
#define IDS_QV_BASE_UNDEFINED_RES 3210
#define IDS_QV_BASE_QTY_RANGE 3211
#define IDS_QV_BASE_QTY_INVALID 3212
#define IDS_QV_BASE_DUPLICATE 3213
#define IDS_QV_BASE_RANGE 3214

// Strings of the shift-pattern dialog.
#define IDS_QV_PTN_CAPTION 3700
#define IDS_QV_PTN_REQUIRED 3701
#define IDS_QV_PTN_DUPLICATE 3702
#define IDS_QV_PTN_TIMES 3703

// Strings of the shift-pattern grid.
#define IDS_QV_PTN_FONT 6300
#define IDS_QV_PTN_DAY1 6301
#define IDS_QV_PTN_DAY2 6302
#define IDS_QV_PTN_RANGE_SEP 6303
#define IDS_QV_PTN_DELETE_ASK 6304
#define IDS_QV_PTN_DELETE_CAPTION 6305

// Detailed-calendar entry dialog.
#define IDD_QV_DETAILSET 139
#define IDC_QV_DETAIL_START 1094
#define IDC_QV_DETAIL_END 1095
#define IDC_QV_DETAIL_QTY 1096
#define IDC_QV_DETAIL_COMMENT 1097
#define IDC_QV_DETAIL_SHIFT 1098
#define QV_DETAIL_COMMENT_MAX 32

// Strings of the detailed-calendar entry dialog.
#define IDS_QV_DETAIL_CAPTION_PREFIX 3300
#define IDS_QV_DETAIL_CAPTION 3301
#define IDS_QV_DETAIL_TIMES 3302
#define IDS_QV_DETAIL_QTY_RANGE 3303
#define IDS_QV_DETAIL_QTY_INVALID 3304
#define IDS_QV_DETAIL_DUPLICATE 3305

// Strings of the detailed-calendar month.
#define IDS_QV_DETAIL_WEEKDAY_FIRST 3100  // 3100 .. 3106: Sunday .. Saturday
#define IDS_QV_DETAIL_FONT 3107
#define IDS_QV_DETAIL_UNDEFINED_RES 3108
#define IDS_QV_DETAIL_DELETE_ASK1 3111
#define IDS_QV_DETAIL_DELETE_ASK2 3112
#define IDS_QV_DETAIL_DELETE_CAPTION 3113

// Detailed-calendar entry list.
#define IDD_QV_MULTIDETAIL 165
#define IDC_QV_MULTI_ADD 1174
#define IDC_QV_MULTI_EDIT 1176
#define IDC_QV_MULTI_DELETE 1178
#define IDC_QV_MULTI_LIST 1179
#define IDS_QV_MULTI_ALL_OF 3600
#define IDS_QV_MULTI_MANY 3601
#define IDS_QV_MULTI_DELETE_ASK 3602
#define IDS_QV_MULTI_DELETE_CAPTION 3603
#define IDS_QV_MULTI_ALL 3604
#define IDS_QV_MULTI_UNDEFINED_RES 3605
#define IDS_QV_DETAIL_COL_RES 5000
#define IDS_QV_DETAIL_COL_START 5001
#define IDS_QV_DETAIL_COL_END 5002
#define IDS_QV_DETAIL_COL_SHIFT 5003
#define IDS_QV_DETAIL_COL_QTY 5004
#define IDS_QV_DETAIL_COL_COMMENT 5005

// Detailed-calendar page.
#define IDD_QV_DETAILCAL 136
#define IDC_QV_DCAL_BARPLACE 1079
#define IDC_QV_DCAL_RESTREE 1080
#define IDC_QV_DCAL_GROUPTREE 1081
#define IDC_QV_DCAL_GRID 1082
#define IDC_QV_DCAL_MONTH 1083
#define IDC_QV_DCAL_BAR 1100
#define IDI_QV_FOLDER_CLOSED 132
#define IDI_QV_FOLDER_OPEN 133
#define IDS_QV_DCAL_FONT 2300
#define IDS_QV_DCAL_RESOURCES 2301
#define IDS_QV_DCAL_GROUPS 2302
#define IDS_QV_DCAL_RES_ROOT 2303
#define IDS_QV_DCAL_GROUP_ROOT 2304
#define IDS_QV_DCAL_UNDEFINED_RES 2305
