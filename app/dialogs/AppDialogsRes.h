// AppDialogsRes.h - resource ids of the shell's small dialogs.
#pragma once

#define IDD_OWNER_SELECT 166
#define IDC_OWNER_COMBO 1185

#define IDD_QV_LOGON 128
#define IDC_LOGON_DSN 1118
#define IDC_LOGON_USER 1119
#define IDC_LOGON_PASSWORD 1120
#define IDC_LOGON_DSN_LABEL 1121
#define IDC_LOGON_USER_LABEL 1122
#define IDC_LOGON_PASSWORD_LABEL 1123
#define IDC_LOGON_ONLINE 1161
#define IDC_LOGON_OFFLINE 1162
#define IDC_LOGON_DESCRIPTION 1266
#define IDS_QV_ENTER_USER 3500
#define IDS_QV_LOGON_CAPTION 3501

#define IDD_QV_OPEN_SEL 155
#define IDC_OPENSEL_READALL 1166

#define IDD_QV_SAVE_SEL 190
#define IDC_SAVESEL_LIST 1330
#define IDC_SAVESEL_ALL 1331
#define IDC_SAVESEL_NONE 1332
// Names of the 31 tables of the save choice, in save order (masters, then plans).
#define IDS_QV_SAVESEL_FIRST 8615
#define IDS_QV_SAVESEL_COUNT 31
