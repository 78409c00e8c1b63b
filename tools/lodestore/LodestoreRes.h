// LodestoreRes.h - resource ids of the database utility (dialogs, controls, strings, icon).
// Shared by the resource script and the code; the numbers are the program's own and are
// fixed (language libraries carry the same ids).
#pragma once

// Dialogs and icon.
#define IDD_ABOUTBOX 100
#define IDD_LODESTORE_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_LODESTORE_STD 129
#define IDD_ODBCSET 130
#define IDD_SELECT_DATASOURCE 131

// System-menu command of the About box.
#define IDM_ABOUTBOX 0x0010

// Main dialog controls.
#define IDC_CONNECT 1000
#define IDC_CREATE_TABLES 1001
#define IDC_STANDARD 1003
#define IDC_VERSION 1004
#define IDC_WRITE_SIZES 1006
#define IDC_TABLE_NAME 1008
#define IDC_RECORD_COUNT 1010
#define IDC_INITIAL_COUNT 1012
#define IDC_TABLE_LIST 1030
#define IDC_INIT_EXTERNAL 1031
#define IDC_NAMES_JAPANESE 1032
#define IDC_NAMES_ENGLISH 1033
#define IDC_NAMES_ENGLISH2 1034
#define IDC_ODBC_OPTIONS 1035
#define IDC_APPLY 3
#define IDC_CANCEL_EDIT 4
#define IDC_HELP_BUTTON 57670

// Record-count dialog controls.
#define IDC_BASE_RESOURCES 1014
#define IDC_BASE_MAXPROCESS 1016
#define IDC_BASE_PRODUCTS 1018
#define IDC_BASE_AVEPROCESS 1020
#define IDC_BASE_AVERESINPROC 1022
#define IDC_BASE_ORDERS 1024
#define IDC_BASE_PLANDAYS 1026
#define IDC_RESTORE_DEFAULTS 1028

// ODBC settings dialog controls.
#define IDC_READ_MODE_LABEL 1036
#define IDC_READ_SIZE_LABEL 1037
#define IDC_WRITE_GROUP 1038
#define IDC_READ_GROUP 1039
#define IDC_WRITE_MODE_LABEL 1040
#define IDC_WRITE_SIZE_LABEL 1041
#define IDC_READ_MODE 1042
#define IDC_READ_SIZE 1043
#define IDC_WRITE_MODE 1044
#define IDC_WRITE_SIZE 1045
#define IDC_TRUNCATE 1046
#define IDC_TRIM_LEFT 1047
#define IDC_OTHER_GROUP 1048

// Data-source selection dialog controls (stands in for the driver manager's own dialog).
#define IDC_DS_LIST 1101
#define IDC_DS_USER 1102
#define IDC_DS_PASSWORD 1103

// Strings.
#define IDS_ABOUTBOX 101
#define IDS_LANGUAGE_FOLDER 1901
#define IDS_DEF_OPEN_FAILED 2032
#define IDS_DEF_BAD_LINE 2034
#define IDS_KEY_FIRST 2035      // 2035 .. 2069: INFO keys of the tables with a standard count
#define IDS_KEY_LAST 2069
#define IDS_DEF_BAD_KEY 2070
#define IDS_CONNECT_FAILED 2108
#define IDS_LABEL_SEPARATOR 2109
#define IDS_ASK_BELOW_RECORDS 2110
#define IDS_SOME_BELOW_RECORDS 2111
#define IDS_ASK_WRITE 2112
#define IDS_KEY_TABLESIZE 2113
#define IDS_KEY_PLANPARAM 2114
#define IDS_KEY_UPDATESTATUS 2115
#define IDS_KEY_STARTSTATE 2116
#define IDS_KEY_REQUEST 2117
#define IDS_KEY_PLANPARAM2 2118
#define IDS_ASK_CREATE 2119
#define IDS_ERR_TABLESIZE_DELETE 2120
#define IDS_ERR_TABLESIZE_INSERT 2121
#define IDS_ERR_UPDATESTATUS_DELETE 2122
#define IDS_ERR_UPDATESTATUS_INSERT 2123
#define IDS_ASK_INIT_EXTERNAL 2124
#define IDS_ERR_STARTSTATE_DELETE 2125
#define IDS_ERR_STARTSTATE_INSERT 2126
#define IDS_ERR_REQUEST_DELETE 2127
#define IDS_ERR_REQUEST_INSERT 2128
#define IDS_REGISTRY_OPEN_FAILED 2201
