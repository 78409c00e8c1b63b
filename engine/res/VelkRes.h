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
