// QvPlan.h - the headless planning driver (developer tool, not a user feature): a planning
// run without the main program's windows, on the same routines the main program uses.
//
// What it offers
//   CQvPlanStore opens the master and plan data sets in a private data folder, logs on to an
//   ODBC data source the way the shell does (logon check, owner and naming scheme found at
//   start-up), loads every table into the sets and saves them back. CQvEngine binds the
//   engine library by name and calls its exports with the sets' two headers. QvPlanSummarise
//   reads the figures of a plan out of the headers. QvImportTables fills tables of the open
//   sets from text files (one CSV file per table, named by the table key, first line the
//   record field names), which is how the sample factory reaches a new database.
// Invariants
//   P1. A failed step is reported as failed: the driver never prints a plan summary as
//       planned when the engine's assignment did not answer 0, and its exit code says which
//       step failed (QvPlanExit).
//   P2. Nothing is saved after a failed load: a partial copy never replaces the database's
//       rows (the store's own rule, kept by the driver's order of steps).
//   P3. A malformed text file is refused with its file name, line and column; no field is
//       written past its width and no table is left half imported (the import checks every
//       file before it changes a table).
//   P4. The summary only reads the headers; a run with or without it saves the same plan.
//   P5. A run's data folder is its own: made new (or emptied of map files when given), locked
//       for the run, emptied or removed at the end; folders of runs that died are reclaimed.
//       Only one run at a time works on a data source, owner and language (the main
//       program's single-instance mutex), and a folder in use by another run is refused.
//   P6. A save writes only what the run changed: the tables an import read, or after a
//       planning run the plan tables and the tables the engine marked modified. A planning
//       run's save is refused when another user wrote a table after the load.
// States of CQvPlanStore: closed --Open--> open (sets, catalog) --Load--> loaded --Save-->
//   loaded; Close (or the destructor) from any state back to closed, removing the data folder
//   when the store made it.
#pragma once

#include <afx.h>
#include <afxdb.h>

#include <string>
#include <vector>

#include "QVStore.h"
#include "QVStoreOpen.h"

// Exit codes of the driver. Under Wine a process that dies of an exception ends with the low
// byte of the exception's code (an access violation 0xC0000005 as 5, abort as 3, a stack
// overflow 0xC00000FD as 253, an uncaught C++ exception 0xE06D7363 as 99), so the driver's
// own codes lie where no common exception code lands, and a crash that the driver catches itself ends with QVPLAN_CRASHED.
enum QvPlanExit {
  QVPLAN_OK = 0,
  QVPLAN_USAGE = 80,
  QVPLAN_STORE_FAILED = 81,    // logon, data sets, load, import or save
  QVPLAN_ENGINE_MISSING = 82,  // the engine library or one of its exports is not there
  QVPLAN_MRP_FAILED = 83,      // the data creation answered non-zero
  QVPLAN_NOT_PLANNED = 84,     // the assignment answered non-zero: no plan was made
  QVPLAN_CRASHED = 85          // an exception nobody handled ended the run
};

struct QvLogon {
  CString strDataSource;
  CString strUser;
  CString strPassword;
  CString strOwner;  // chosen by the start-up when empty
};

class CQvPlanStore {
public:
  CQvPlanStore();
  ~CQvPlanStore();
  CQvPlanStore(const CQvPlanStore&) = delete;
  CQvPlanStore& operator=(const CQvPlanStore&) = delete;

  // Logs on, finds owner and naming scheme, opens the sets in pszFolder (a new folder under
  // the temporary folder when null or empty, removed again by Close) and builds the
  // transfer catalog. 1, or 0 with the reason.
  int Open(const QvLogon& logon, LPCSTR pszFolder, CString& strError);
  // Every table from the database (array mode). 1, or 0 with the reason.
  int Load(CString& strError);
  // The tables marked modified, and with bPlanTables every plan table, back to the database
  // (array mode, one transaction; P6). 1, or 0 with the reason.
  int Save(BOOL bPlanTables, CString& strError);
  void Close();

  BOOL IsOpen() const { return m_bOpen; }
  _velkmheader* Master() const { return m_master.GetHeader(); }
  _velkdheader* Plan() const { return m_plan.GetHeader(); }
  CQVelkm& MasterSet() { return m_master; }
  CQVelkd& PlanSet() { return m_plan; }
  const CQDBAccess& Access() const { return m_access; }
  int NamingMode() const { return m_access.m_nMode; }

  // Lines the store wrote to the daily log during this object's life (load and save
  // reasons, growth failures).
  static std::vector<std::string>& LogLines();

private:
  // Makes or takes the data folder, locks it for this run and empties it of map files.
  int TakeFolder(LPCSTR pszFolder, CString& strError);

  CQVelkm m_master;
  CQVelkd m_plan;
  CQMapKeyM m_masterKeys;
  CQMapKeyD m_planKeys;
  CQDBAccess m_access;
  CString m_strFolder;
  BOOL m_bOwnFolder;
  BOOL m_bOpen;
  HANDLE m_hLock;      // the data folder's lock file, open while the store uses the folder
  HANDLE m_hFolderLock = nullptr;  // the lock every program takes on the folder (QVLockDataFolder)
  HANDLE m_hInstance;  // the single-instance mutex of the data source, owner and language
};

// Removes the data folders under the temporary folder that runs which ended without tidying
// up left behind (their lock can be taken again); the number removed.
int QvReclaimStaleFolders();

// The engine library, bound by name from the program's folder (or the search path).
class CQvEngine {
public:
  CQvEngine();
  ~CQvEngine();
  CQvEngine(const CQvEngine&) = delete;
  CQvEngine& operator=(const CQvEngine&) = delete;

  // 1 when the library and the exports the driver calls are there; else 0 with the reason.
  int Bind(CString& strError);
  // The export's answer.
  int SetupResume(_velkmheader* m, _velkdheader* d);
  int JobDataCreate(_velkmheader* m, _velkdheader* d);
  int Assign(_velkmheader* m, _velkdheader* d);
  int MakeLevel(_velkmheader* m, _velkdheader* d);

private:
  typedef int(__stdcall* Export)(_velkmheader*, _velkdheader*);
  HMODULE m_hLib;
  Export m_pfnResume;
  Export m_pfnCreate;
  Export m_pfnAssign;
  Export m_pfnLevel;
};

// The figures of a plan, read from the headers.
struct QvPlanSummary {
  int nLots = 0;           // LOT rows
  int nEnabledLots = 0;    // of them planned ("Y")
  int nPlannedLots = 0;    // enabled lots with jobs, every one of them assigned
  int nLateLots = 0;       // planned lots whose last job ends after the due date
  int nJobs = 0;           // JOB rows
  int nAssignedJobs = 0;   // ASSIGNFLAG "1"
  int nResources = 0;      // RESOURCE rows
  int nResourcePlanRows = 0;
  __time64_t tFirst = 0;   // earliest start of an assigned job (0: none)
  __time64_t tLast = 0;    // latest end of an assigned job
  long long Makespan() const { return tLast > tFirst ? tLast - tFirst : 0; }
};
QvPlanSummary QvPlanSummarise(const _velkmheader* m, const _velkdheader* d);
// The summary as lines of text (CP932), with the run time of each step.
std::vector<std::string> QvPlanFormat(const QvPlanSummary& s);

// Fills the tables of the open sets from <folder>\<KEY>.csv for every catalog table that has
// such a file; the tables without a file are left alone. Each table read replaces the rows
// of that table and is marked modified. Returns the number of tables read, or -1 with the
// reason (nothing changed then, P3).
int QvImportTables(CQvPlanStore& store, LPCSTR pszFolder, const char* pszUser, CString& strError);

// A table as the CSV reader sees it: its columns, record size and key.
struct QvCsvTable {
  const QVColumnDef* columns;
  int nColumns;
  int nRecordSize;
  const char* key;
};
struct QvCsvRows {
  std::vector<char> bytes;  // nRows records back to back
  int nRows = 0;
};
// The whole text of one table file (UTF-8, first line the field names, "#" lines and empty
// lines left out) into records; false with the reason, which starts with ":<line>:" (and the
// byte column where one character is at fault) for the caller to put the file name before.
// Parameter-table rows without a user become pszUser's.
bool QvParseCsvRows(const QvCsvTable& t, const std::string& text, const char* pszUser, bool bParamTable,
                    QvCsvRows& out, std::string& strReason);
// One CSV line split into fields: fields separated by commas, a field in double quotes may
// hold commas and doubled quotes. False when a quoted field is not closed.
bool QvSplitCsvLine(const std::string& line, std::vector<std::string>& fields);
// A text field value into a record field of nWidth bytes: false when it does not fit.
// A date-time value "YYYY/MM/DD hh:mm[:ss]" (local time) or empty (0); false when malformed.
bool QvParseDateTime(const std::string& text, __time64_t& t);
// One value into its field of the record by the column's type; false with the reason.
bool QvStoreValue(const QVColumnDef& column, const std::string& value, char* pRecord, std::string& strReason);
