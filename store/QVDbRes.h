// QVDbRes.h - string-table ids of the texts the database start-up, load and save load. The texts are in
// QVDbStrings.rci, which every program linking the store includes in its resources.
#pragma once

#define IDS_QV_OWNER_NOT_FOUND 2950     // the command line named an owner no candidate has
#define IDS_QV_SCHEME_JAPANESE 2967     // owner-dialog line prefix, naming mode 0
#define IDS_QV_SCHEME_ENGLISH 2968      // naming mode 1
#define IDS_QV_SCHEME_ENGLISH_NEW 2969  // naming mode 2

// Database load and save (daily-log texts; 2966 is also shown to the user).
#define IDS_QV_LOAD_TIME 2951             // "データ読込み時間 [%2.3f秒]"
#define IDS_QV_LOAD_OPEN_FAILED 2952      // DSN, user, masked password
#define IDS_QV_LOAD_STMT_FAILED 2953
#define IDS_QV_BAD_DATETIME 2954          // table, column, text
#define IDS_QV_LOAD_FETCH_FAILED 2955
#define IDS_QV_LOAD_TIME_ARRAY 2956
#define IDS_QV_SAVE_TIME 2957
#define IDS_QV_SAVE_OPEN_FAILED 2958      // DSN, user, masked password
#define IDS_QV_SAVE_STMT_FAILED 2960
#define IDS_QV_SAVE_INSERT_FAILED 2961
#define IDS_QV_SAVE_ONE_ROW 2962
#define IDS_QV_SAVE_TIME_ARRAY 2964
#define IDS_QV_SAVE_TIME_TRUNCATE 2965
#define IDS_QV_MAPFILES_DAMAGED 2966
#define IDS_QV_TABLE_READ 2971            // "[%-30s]を読込みました。"
#define IDS_QV_TABLE_WRITTEN 2972         // "[%-30s]を書込みました。"
#define IDS_QV_TEXT_CUT 2973              // table, key, column, text
