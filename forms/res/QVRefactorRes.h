// QVRefactorRes.h - resource ids of the code change dialog (207), the related-master removal
// dialog (210) and the texts of the code changes and deletions with related records.
#pragma once

#define IDD_QV_REFACTOR 207       // code change
#define IDD_QV_REMOVE_MASTER 210  // related-master removal

// Code change (207)
#define IDC_RF_CODE 1349
#define IDC_RF_LABEL 1361

// Related-master removal (210)
#define IDC_RM_REMOVE 1359
#define IDC_RM_LIST 1360

#define IDS_QV_RM_LOG_DELETED 33229    // a removed item, for the day log
#define IDS_QV_RM_ASK_ITEM 33230       // follows the item code in the question
#define IDS_QV_RF_ASK_DELETE 33231     // the resource deletion's question
#define IDS_QV_RF_LOG_RESOURCE 33232   // day log: a resource code changed
#define IDS_QV_RF_LOG_LOT 33233        // day log: a lot code changed
#define IDS_QV_RF_LOG_ITEM 33234       // day log: an item code changed
#define IDS_QV_RF_ASK_ORDER 33240      // the order deletion's question: item, orders, lots
#define IDS_QV_RF_EMPTY 33241          // an empty new code
#define IDS_QV_RF_JOB_TOO_LONG 33242   // a rebuilt job code would not fit
#define IDS_QV_RF_IN_USE 33243         // the new lot code is in use
#define IDS_QV_RM_NOT_DELETED 33244    // the items a deletion could not remove
#define IDS_QV_RM_NO_ITEM 33245        // reasons: no such item
#define IDS_QV_RM_NO_STRUCTURE 33246   //   no product structure
#define IDS_QV_RM_TOO_LARGE 33247      //   a structure of 1000 items or more
#define IDS_QV_RM_NO_RESOURCE 33248    //   no such resource
