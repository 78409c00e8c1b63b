// CQStoreSettings.h - what the plan data store needs from the application object: the
// settings that name the data source and the data folder, the data sets and key indexes
// the document registers, and the services the store calls but does not own (reading the
// database's table-size rows, writing the daily log).
//
// One object per process (QVStoreSettings()). The application shell fills it at start-up
// and the document registers its sets before it opens them; the growth routines that the
// headers carry find the sets here, since the engine calls them with a table key and a
// row count only. Tests fill it themselves.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "QVRecords.h"

class CQVelkm;
class CQVelkd;

typedef CArray<_tablesize, _tablesize&> CQTableSizeRows;

// Reads every row of the database's table-size table into rows (emptied first); 1 on
// success, 0 with the error text set. Installed by the database layer.
typedef int (*QVREADTABLESIZEPROC)(CQTableSizeRows& rows, CString& strError);
// Writes one line to the daily log. Installed by the application shell.
typedef void (*QVWRITELOGPROC)(LPCSTR pszText);

struct CQStoreSettings {
  CString strRoot;        // installation root folder
  CString strDataSource;  // data-source name
  CString strUser;        // database user
  CString strPassword;
  CString strOwner;       // schema owner
  CString strDataLang;    // data-language folder name
  CString strSubFolder;   // data sub-folder, empty when none
  int nNamingMode = 0;    // naming scheme of the data source: 0, 1 or 2

  CQVelkm* pMaster = nullptr;  // the document's master set (the plan set's load-time reset and
                               // the master growth routine reach it here)
  CQVelkd* pPlan = nullptr;    // the document's plan set (plan growth routine)

  QVREADTABLESIZEPROC pfnReadTableSize = nullptr;  // none: no table-size rows, defaults stay
  QVWRITELOGPROC pfnWriteLog = nullptr;            // none: growth failures are not logged
};

CQStoreSettings& QVStoreSettings();

// The data folder of the settings: root\data source\[sub-folder\]owner\language folder.
CString QVBuildDataFolder(const CQStoreSettings& settings);

// The growth routines the document installs in the two headers. Each grows the registered
// set's table to exactly `rows` records (no margin), writes the error text to the daily log
// when the growth fails and returns the growth's result (0 success, non-zero failure).
int QVGrowMasterTable(const char* pszKey, int nRows);
int QVGrowPlanTable(const char* pszKey, int nRows);
