// LodestoreDb.h - what the database utility does to a data source, without a window: it
// reads which catalogue tables exist and how many records they hold, reads the stored
// initial counts, creates the missing tables and their unique indexes, and fills the
// table-size, update-status, start-state and request tables. The main dialog calls these
// routines; so do the developer tool that creates the sample database and the tests.
//
// Design note
//   Every statement is written with the names of the catalogue's current naming mode,
//   unquoted, so that each database folds them its own way and the main program's
//   unquoted statements find the same tables (see data/tabledef/README.md).
//   Invariants:
//   1. Every write is transactional: a routine that fails leaves the data source as it
//      was. Where the data source cannot roll back table creation, the tables made by the
//      failed run are dropped again.
//   2. CreateTables creates only tables that CountRecords found missing, and never drops or
//      changes an existing table.
//   3. A database error of a write is shown once, through AfxMessageBox, as the operation's
//      text with the database's error text and the failing statement (creation errors are
//      handed back to the caller instead, which shows them).
//   4. Counts read from the database never overflow: record counts are held to 0 .. INT_MAX,
//      stored initial counts to 0 .. 999999999 (the range of an initial count).
#pragma once

#include <afxdb.h>

#include "DBInfo.h"

class CLodestoreDb {
public:
  CLodestoreDb(CDatabase& db, CDBInfo& info) : m_db(db), m_info(info) {}

  // Sets exists and record count of every table; 1 when every table exists.
  int CountRecords();
  // Reads each table's stored initial count from the table-size table (0 when the table or
  // its row is missing); it becomes both the initial and the stored count.
  void ReadTableSizes();

  // Creates the missing tables with their unique indexes, then writes the table-size and
  // update-status tables, all in one transaction. FALSE after a failure: strFailure holds
  // "<error text>\n<statement>" of a failed creation, or is empty when a write already
  // showed its own message.
  BOOL CreateTables(CString& strFailure);
  // Each in its own transaction; FALSE after a failure that was shown.
  BOOL WriteTableSizes();
  BOOL WriteUpdateStatus();
  // Empties the start-state and request tables and seeds each with one row.
  BOOL InitExternalStartTables();

  // The statement that creates a table, and the one that creates its unique index (""
  // when it has no key columns), with the names of the given naming mode.
  static CString CreateTableStatement(const CDBInfoTable& table, int nMode);
  static CString CreateIndexStatement(const CDBInfoTable& table, int nMode);

private:
  struct Failure {
    UINT nID = 0;  // message of the failed operation; 0 for a creation
    CString strError;
    CString strStatement;
  };
  BOOL Execute(LPCSTR lpszSQL, UINT nID, Failure& failure);
  BOOL DoWriteTableSizes(Failure& failure);
  BOOL DoWriteUpdateStatus(Failure& failure);
  BOOL DoResetTable(UINT nIDKey, UINT nIDDelete, UINT nIDInsert, Failure& failure);
  void ShowFailure(const Failure& failure);
  void DropTables(const CStringArray& names);
  const CString& NameOf(const CDBInfoTable& table) const { return table.GetName(m_info.GetNamingMode()); }

  CDatabase& m_db;
  CDBInfo& m_info;
};
