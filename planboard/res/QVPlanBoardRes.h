// QVPlanBoardRes.h - string ids of the planning board.
#pragma once
#define IDS_QPB_PAGE_FONT 2407        // face of the page header and footer
#define IDS_QPB_SCALE_FONT 4600       // face of the scale and text columns
#define IDS_QPB_COLUMN_LIMIT 4850     // "[%s]  ... 32767 ..."

// Time-scale settings dialogs and their texts.
#define IDD_QPB_TMSCSET 125
#define IDD_QPB_TMSCSET2 126
#define IDC_QPB_UP_UNIT 1061
#define IDC_QPB_UP_ALIGN 1063
#define IDC_QPB_UP_INT 1065
#define IDC_QPB_LOW_UNIT 1067
#define IDC_QPB_LOW_ALIGN 1069
#define IDC_QPB_LOW_INT 1070
#define IDC_QPB_HIDE_NONWORK 1189
#define IDC_QPB_LOW_FORMAT 1274
#define IDC_QPB_UP_FORMAT 1275
#define IDC_QPB_UP_DELETE 1276
#define IDC_QPB_LOW_DELETE 1277
#define IDS_QPB_UNIT_FIRST 4000        // 4000-4004 upper units, 4005-4008 lower units
#define IDS_QPB_ALIGN_FIRST 4009       // 4009-4011
#define IDS_QPB_SCALE_CAPTION 4012
#define IDS_QPB_UNIT_ORDER 4013
#define IDS_QPB_INT_ORDER 4014
#define IDS_QPB_UNIT2_FIRST 4100       // 4100-4102
#define IDS_QPB_ALIGN2_FIRST 4103      // 4103-4105
#define IDS_QPB_SCALE2_CAPTION 4106
#define IDS_QPB_UNIT2_ORDER 4107
#define IDS_QPB_INT2_ORDER 4108
#define IDS_QPB_TITLE_PRODUCTION 8500
#define IDS_QPB_TITLE_STOCK 8600
