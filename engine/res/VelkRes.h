// VelkRes.h - resource ids of the engine library that its code names.
#pragma once

#define IDS_VELK_ELAPSED 2400        // "終了【%.3f】秒"
#define IDS_VELK_CATEGORY_FIRST 2402 // log category labels 2402 - 2408, 2425
#define IDS_VELK_CAT_OTHER 2408
#define IDS_VELK_CAT_STOCKDEMAND 2425
#define IDS_VELK_OPERATION_FIRST 2409  // operation labels 2409 (MRP) - 2424 (detailed calendar)
#define IDS_VELK_PROCPARAM_MISSING 2001
#define IDS_VELK_REQUESTQTY_BAD 3850
#define IDS_VELK_WEEKDAY_FIRST 2128    // "日" .. "土"
// Capability rows unusable for a manufacturing time (item code and resource in each).
#define IDS_VELK_ABILITY_MISSING 1020
#define IDS_VELK_CAPACITY_BAD 1021
#define IDS_VELK_ABILITY_QTY_BAD 1022
#define IDS_VELK_FACTOR_BAD 1023
#define IDS_VELK_UNIT_BAD 1024
#define IDS_VELK_FIXED_UNIT_ON_F 1025
#define IDS_VELK_MINIMUM_BAD 1026
#define IDS_VELK_MINIMUM_ON_F 1027
