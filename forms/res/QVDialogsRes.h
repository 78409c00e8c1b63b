// QVDialogsRes.h - resource ids of the planning-board dialogs and the linked-system export of
// the master-data forms (forms/dialogs).
#pragma once

#define IDD_QV_LOTSTART 179    // lot start constraint
#define IDD_QV_COMPINS 208     // insert product-structure item
#define IDD_QV_IRCEDIT 209     // item-resource capability selection
#define IDD_QV_DUPORDER 211    // source item of an order's duplicated masters
#define IDD_QV_EXPORTZV 213    // linked-system CSV export
#define IDD_QV_ADDORDER 214    // simple order entry

// Export (213)
#define IDC_ZV_CONFIRM 1189
#define IDC_ZV_USEEXTEND 1190
#define IDC_ZV_START 1191
#define IDC_ZV_END 1192
#define IDC_ZV_PERIOD_TODAY 1371
#define IDC_ZV_PERIOD_RANGE 1372
#define IDC_ZV_PERIOD_ALL 1373
#define IDC_ZV_TARGET_ALL 1374
#define IDC_ZV_TARGET_FIXED 1375
#define IDC_ZV_TARGET_OPEN 1376
#define IDC_ZV_LIST_PLAN 1377
#define IDC_ZV_LIST_ASSIGN 1378
#define IDC_ZV_LIST_RESULT 1380
#define IDC_ZV_LIST_PROCESS 1381
#define IDC_ZV_LIST_RESOURCE 1382
#define IDC_ZV_LIST_ITEM 1383
#define IDC_ZV_LIST_ORDER 1384
#define IDC_ZV_LIST_SETUP 1385

// Add order (214)
#define IDC_AO_ITEM 1352
#define IDC_AO_SPEC 1386
#define IDC_AO_START 1387
#define IDC_AO_DUE 1388
#define IDC_AO_QTY 1389
#define IDC_AO_COMMENT 1390
#define IDC_AO_SLOT 1391
#define IDC_AO_AUTODUE 1189

// Duplicate order (211)
#define IDC_DO_LIST 1362
#define IDC_DO_NOASK 1363
#define IDC_DO_LOT 1364
#define IDC_DO_COMMENT 1365
#define IDC_DO_ITEM 1366
#define IDC_DO_STOP 3

// Insert item (208)
#define IDC_CI_LIST 1350
#define IDC_CI_NEWCODE 1351
#define IDC_CI_NAME 1367

// Capability selection (209)
#define IDC_IRC_ITEM 1352
#define IDC_IRC_COMBI 1353
#define IDC_IRC_SUB3 1354
#define IDC_IRC_SUB2 1355
#define IDC_IRC_SUB1 1356
#define IDC_IRC_MAIN 1357
#define IDC_IRC_EXPAND 1358
#define IDC_IRC_APPLY 1359
#define IDC_IRC_LABEL1 1368
#define IDC_IRC_LABEL2 1369
#define IDC_IRC_LABEL3 1370

// Lot start constraint (179)
#define IDC_LS_NEXT 1195
#define IDC_LS_PREVSERIAL 1267
#define IDC_LS_LOT 1268
#define IDC_LS_SERIAL 1269
#define IDC_LS_WAIT 1270
#define IDC_LS_RELWAIT 1271
#define IDC_LS_METHOD 1337
#define IDC_LS_MODE 1338
#define IDC_LS_ITEM 1339
#define IDC_LS_PREVLOT 1340
#define IDC_LS_OVERLAP_NO 1341
#define IDC_LS_OVERLAP_YES 1342
#define IDC_LS_SWAP 1343
#define IDC_LS_REFRESH 1344
#define IDC_LS_STATE 1345
#define IDC_LS_PREVDIR 1346
#define IDC_LS_DIR 1347
#define IDC_LS_DELETE 1348

// Texts
#define IDS_QV_CONFIRM_CAPTION 2004
#define IDS_QV_IRC_PENDING 33225
#define IDS_QV_IRC_ADDED 33226
#define IDS_QV_IRC_REMOVED 33228
#define IDS_QV_ZV_DONE 4960          // the export's summary
#define IDS_QV_ZV_REFUSED 4961       // process codes that cannot name a file
#define IDS_QV_ZV_FAILED 4962        // the first failure
#define IDS_QV_ZV_TODAY 4963         // "本日以前(%s)"
#define IDS_QV_AO_NO_START 4964      // automatic due date without a start
#define IDS_QV_ZV_FOLDER 4965        // the folder the export wrote to
#define IDS_QV_CI_EXISTS 4966        // "%s already exists."

// Sort (102), search (103) and filter (118) of the form grids
#define IDD_QV_SORT 102
#define IDD_QV_SEARCH 103
#define IDD_QV_FILTER 118
#define IDC_QV_SORT_KEY1 1005
#define IDC_QV_SORT_ASC1 1006
#define IDC_QV_SORT_DESC1 1007
#define IDC_QV_SORT_KEY2 1008
#define IDC_QV_SORT_ASC2 1009
#define IDC_QV_SORT_DESC2 1010
#define IDC_QV_SORT_KEY3 1011
#define IDC_QV_SORT_ASC3 1012
#define IDC_QV_SORT_DESC3 1013
#define IDC_QV_SEARCH_TOP 1014
#define IDC_QV_SEARCH_NEXT 1015
#define IDC_QV_ROWS_COLUMN 1016
#define IDC_QV_ROWS_TEXT 1017
#define IDC_QV_SEARCH_DIRECTION 1018
#define IDC_QV_FILTER_KEEP 1160
#define IDC_QV_FILTER_CLEAR 1333
#define IDC_QV_SORT_RESET 1334
#define IDS_QV_FILTER_NONE 3400
#define IDS_QV_FILTER_NO_TEXT 3401
#define IDS_QV_FILTER_CAPTION 3402
#define IDS_QV_SEARCH_NOT_FOUND 3800
#define IDS_QV_SEARCH_CAPTION 3801
#define IDS_QV_SEARCH_NO_COLUMN 3802
#define IDS_QV_SEARCH_NO_TEXT 3803
#define IDS_QV_SEARCH_NO_DIRECTION 3804
#define IDS_QV_SORT_NONE 3900
#define IDS_QV_SEARCH_UP 8646
#define IDS_QV_SEARCH_DOWN 8647
