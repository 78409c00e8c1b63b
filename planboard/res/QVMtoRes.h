// QVMtoRes.h - string ids of the made-to-order edits, the calendar and constraint commands
// and the plan dialogs of the planning board.
#pragma once
#define IDS_QMTO_NEED_ORDERMADE 33211
#define IDS_QMTO_BAD_SWAP 33212
#define IDS_QMTO_BAD_DATA 33213
#define IDS_QMTO_BAD_FIELD 33214
#define IDS_QMTO_BAD_RESULT 33215
#define IDS_QMTO_LOG_SWAP 33216
#define IDS_QMTO_LOG_INSERT 33217
#define IDS_QMTO_LOG_DELETE 33218
#define IDS_QMTO_LOG_DUPLICATE 33220
#define IDS_QMTO_LOG_DELETE_ORDER 33221
#define IDS_QMTO_MERGE_LAST 33222
#define IDS_QMTO_ASK_DELETE_ORDER 33223
#define IDS_QMTO_ASK_PLAN 33224
#define IDS_QMTO_ASK_PLAN_ADDED 33227  // the question after a simple order was added

#define IDS_QCAL_LSC_UPDATE 5163
#define IDS_QCAL_LSC_ADD 5164
#define IDS_QCAL_LSC_DELETE 5165
#define IDS_QCAL_SHEET_CAPTION 6564
#define IDS_QCAL_HOLIDAY 6575
#define IDS_QCAL_CONFIRMED_DAY 6576

#define IDS_QDLG_MANY_RECORDS 8603
