// CQDBAccess.h - the database access object: the logon (data source, user, password,
// schema owner), the connection text built from it, the naming mode with its service-table
// names, and the table catalog that drives every database read and write; plus the
// operations on the data source as a whole (logon test, start-up discovery of owner and
// naming scheme, write probe, table-size and update-status reads).
//
// Invariants:
//   A1. No value reaches a statement or a connection text unescaped: text values are
//       written as literals with every quote doubled (QuoteLiteral), connection values that
//       hold a separator are braced (ConnectValue), and an owner that is not a plain name is
//       written as a quoted identifier (QualifiedName). The probe row's name never holds a
//       quote at all. A logon value holding a separator never reaches a connection text:
//       drivers do not all honour the braces, so such a logon is refused (IsConnectSafe).
//   A2. The password appears only in the connection text handed to the driver; texts meant
//       for a log or a message use GetMaskedConnect.
//   A3. Names found in the database's catalog are compared without regard to ASCII letter
//       case (PostgreSQL keeps unquoted names in lower case); Japanese letters compare as
//       they are.
//   A4. Texts read into the fixed fields of the service-table records are cut at a character
//       boundary and always end in a zero.
//   A5. The catalog's table descriptors reach the records, count, capacity and modified flag
//       through the data set's table objects at every use, so a table that grew is seen at
//       its new place.
//   Database load and save (CQDBLoad.cpp, CQDBSave.cpp):
//   X1. A table counts as read only when every row the database returned is in memory:
//       rows beyond the counted capacity grow the table; a read that stops early (fetch
//       error, driver diagnostic "HY000", growth refused, row-mode error) marks the table
//       incomplete and makes the load return 0.
//   X2. An incomplete table carries the update time QV_LOAD_INCOMPLETE (-1) in the memory
//       update-status table: the next load reads it again whatever the database says, and
//       no save writes it back, so a partial copy never replaces the database's rows.
//   X3. A save runs in one transaction where the data source has them: either every chosen
//       table is written, its modified flag cleared and its update status stamped, or the
//       database, the flags and the memory stamps stay as they were and the save returns 0.
//       A chosen table that is incomplete (X2) is left out with a log line, and the save
//       then returns 0 although the other tables were written.
//   X4. The row-by-row and the array transfers store the same bytes for the same rows
//       (texts trimmed the same way, then cut at a character boundary; dates that name no
//       time logged and stored as 0); they differ only in date texts the row mode's locale
//       parser refuses and the array mode's carries (a 30th of February).
//   X5. A save trims the text fields of the tables it writes in memory (the bytes after
//       the text become zero), so the record in memory equals the one a load brings back.
//   X7. With m_bGuardStamps, a save first takes the update-status table for itself inside
//       its transaction (a second save waits for the first to end, as long as the lock wait)
//       and compares its rows with the stamps memory read from (or wrote to) that database;
//       any difference (another program saved since, or the database was replaced) writes
//       nothing and returns 0, so check and write are one step (a transfer: nothing to compare).
//   X6. Only one array transfer runs at a time; its connection is reachable through
//       QVGetTransferOdbc while it runs. Passwords reach no log line (A2).
// States: constructed (no catalog) --BuildTableCatalog--> catalog built --FreeCatalog or
//   destructor--> no catalog. InitStart moves the logon, owner and naming mode to the
//   chosen ones; the other operations only use them.
#pragma once

#include <afx.h>
#include <afxdb.h>
#include <afxtempl.h>

#include "CQCMessstr.h"
#include "QVRecords.h"
#include "QVTableCatalog.h"

class CQVelkm;
class CQVelkd;
class CQShmTableBase;

// The key of the ODBC tuning values under HKEY_CURRENT_USER.
#define QV_ODBC_REGKEY "Software\\BRENMOOR\\Quorvane\\7.1\\ODBC"

// The ODBC tuning values. Read opens the key (creating it) and reads every value, writing a
// missing one with its default, so that all seven are in the registry after the first read.
struct CQOdbcSettings {
  int nTrimLeft = 1;         // 1: texts read from the database are trimmed on the left too
  int nReadArrayMode = 1;    // 0: load row by row; otherwise row-array fetch
  int nReadArraySize = 1000; // rows per fetch
  int nWriteArrayMode = 1;   // 0: save row by row; otherwise parameter arrays
  int nWriteArraySize = 100; // rows per insert execution
  int nTruncateExec = 0;     // non-zero: the array save empties a table with "truncate table"
  int nSaveTables = -1;      // bit (save number - 1) selects a table for saving

  BOOL Read();
  // One value with create-with-default; the default when the key cannot be opened.
  static int ReadValue(LPCSTR pszName, int nDefault);
};

// One table of the catalog, in load/save order.
struct CQDBTableDesc {
  const char* name[6];               // table name in modes 0, 1, 2; extension name 3, 4, 5 ("" none)
  CQShmTableBase* pTable;            // the data set's table object (A5)
  const QVColumnDef* columns;        // database column order
  int nColumns;
  int nRecordSize;
  int bIdColumn;                     // extra integer column "ID" first in SELECT and INSERT
  const char* sortKey[QV_SORT_KEYS][QV_NAMING_MODES];  // "" when not used
  const char* setTag;                // "Velkm" or "Velkd"
  const char* key;                   // table key
  int nSaveNumber;                   // 1 .. 31

  void* GetRecords() const;
  int GetCount() const;
  int GetCapacity() const;
  int GetModified() const;
  void SetModified(int nValue) const;
};

// The buffers of one bound insert parameter: a UTF-16 text array for text and date-time
// columns, or a column-wise array of int32 or double values with its indicators.
struct CQParamItem {
  CAfxOdbcTextArray* pText = nullptr;
  void* pValues = nullptr;
  SQLLEN* pIndicators = nullptr;
};

typedef CArray<_tablesize, _tablesize&> CQTableSizeArray;
typedef CArray<_updatestatus, _updatestatus&> CQUpdateStatusArray;

// Asks the user to choose one of the owner lines (dialog 166); returns the chosen index.
// The application installs the dialog; without one the preselected line is taken, as when
// the dialog is closed without a choice.
typedef int (*QVCHOOSEOWNERPROC)(const CStringArray& lines, int nSelected);
QVCHOOSEOWNERPROC QVSetOwnerChooser(QVCHOOSEOWNERPROC pfnChoose);

class CQDBAccess : public CQCMessstr {
public:
  enum { QUERY_TIMEOUT = 300, LOCK_WAIT_SECONDS = 30 };

  CQDBAccess();
  CQDBAccess(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword, LPCSTR pszOwner, int nMode);
  virtual ~CQDBAccess();

  // The lock wait every connection of the program takes: LOCK_WAIT_SECONDS, or the seconds
  // QV_LOCK_WAIT_SECONDS names (1 to 3600; the tests shorten the wait with it).
  static int LockWaitSeconds();
  // Opens db with this logon (no driver dialog; dwOptions as CDatabase::OpenEx takes them),
  // the query time-out set and the lock wait limited as far as the driver allows: to
  // m_nLockWaitSeconds, or to what the operation under way on this thread has left of its
  // wait (CQLockDeadline). A logon holding a connection separator throws (A1).
  BOOL OpenLimited(CDatabase& db, DWORD dwOptions = 0);

  // ---- logon -----------------------------------------------------------------------
  // 1 when a connection with this logon opens; error "ERROR:InitCheck [%d] [%s] [%s]".
  int InitCheck(CDatabase& db, LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword, CString& strError,
                LPCSTR pszOwner);

  // ---- catalog -----------------------------------------------------------------------
  int BuildTableCatalog(CDatabase* pDatabase, CQVelkm& masters, CQVelkd& plans, CString& strError, int nMode);
  void FreeCatalog();
  int GetTableCount() const { return m_nTables; }
  const CQDBTableDesc* GetTable(int nIndex) const;

  // ---- data source as a whole ----------------------------------------------------------
  int InitStart(CDatabase& db, LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword, CString& strMessage,
                CString& strOwner, int& nMode, int bFromCommandLine);
  int CheckAccessMode(CDatabase& db, CString& strMessage);
  int ReadTableSize(CDatabase& db, CQTableSizeArray& rows, CString& strMessage);
  int ReadUpdateStatus(CDatabase& db, CQUpdateStatusArray& rows, CString& strMessage);

  // ---- database load and save (flags are 0 or 1) -----------------------------------------
  // Row by row over db (opened here with the connection text). 1 when the load ran to its
  // end with every table read complete; 0 with "ERROR:WriteMemFromDB [..] [..] [..] [..]"
  // when a database error ended it, or 0 with the message empty when a table stayed
  // incomplete (X1).
  int WriteMemFromDB(CDatabase& db, CString& strMessage, int bIncludeParam, int bAllTables);
  // With row arrays of nRows rows over a connection of its own (db is not used). 1 when the
  // load ran to its end with every table read complete, else 0; reasons go to the daily log.
  int WriteMemFromDBArray(CDatabase& db, int nRows, CString& strMessage, int bIncludeParam, int bAllTables);
  // Rows of a table: "Select count(*) From <owner>.<table>" on the open db, or on the ODBC
  // connection hdbc. 1, or 0 with the error text.
  int ReadTableRecCount(CDatabase& db, LPCSTR pszTable, int& nCount, CString& strMessage);
  int ReadTableRecCountOdbc(SQLHDBC hdbc, LPCSTR pszTable, int& nCount, CString& strMessage);
  // Row by row in one transaction over db. 1 when every chosen table was written; 0 with
  // "ERROR:WriteDBFromMem [..] [..] [..] [..]" when a statement failed or a row was
  // refused (then nothing of the save stays, X3).
  int WriteDBFromMem(CDatabase& db, CString& strMessage, int bAllTables);
  // With parameter arrays of nWriteArraySize rows over a connection of its own; nTruncate
  // non-zero empties tables with "truncate table" (1: "Delete From" where that is refused).
  // 1 when every chosen table was written, else 0 with the reasons in the daily log.
  int WriteDBFromMemArray(CDatabase& db, int nTruncate, int nWriteArraySize, CString& strMessage, int bAllTables);

  // The tables of the next save only (either save routine), by save number as the
  // registry's one-save selection "SaveTables": bit (save number - 1). The choice is used up
  // by that save; -1 leaves the choice to the registry and the modified flags.
  void SetSaveChoice(int nSaveTables) { m_nSaveChoice = nSaveTables; }

  // ---- array insert --------------------------------------------------------------------
  // Binds the parameters of one prepared insert: part 0 the main table, 1 the extension
  // table. items follow the bound order (the ID column first for part 0 with bIdColumn).
  // 0, or the first non-zero result of a bind.
  SQLRETURN BindParameters(SQLHSTMT hstmt, int nPart, const char* const tableNames[2], int nColumns, int bIdColumn,
                           const CQParamItem* pItems, const QVColumnDef* pColumns);
  // Whether a column is a parameter of the insert of that part.
  static BOOL IsBoundInPart(const QVColumnDef& column, int nPart, BOOL bHasExtension);

  // ---- statement texts (A1, A2) ------------------------------------------------------------
  static CString QuoteLiteral(LPCSTR pszValue);
  static CString ConnectValue(LPCSTR pszValue);
  static CString BuildConnect(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword);
  CString QualifiedName(LPCSTR pszTable) const;
  CString GetMaskedConnect() const;
  // Whether data source, user and password may go into a connection text: none of them
  // holds ";", "{" or "}" (A1). The connection opens refuse the logon otherwise.
  BOOL IsConnectSafe() const;

  // ---- members ---------------------------------------------------------------------
  int m_nMode;
  int m_nTrimLeft;
  CQDBTableDesc* m_pTables;
  int m_nTables;
  CQVelkm* m_pMasters;
  CQVelkd* m_pPlans;
  CString m_strConnect;
  CString m_strDataSource;
  CString m_strUser;
  CString m_strPassword;
  CString m_strParamTable;
  CString m_strTableSizeTable;
  CString m_strUpdateStatusTable;
  CString m_strResourcePlanTable;
  CString m_strItemPlanTable;
  CString m_strTableNameColumn;
  CString m_strUpdateTimeColumn;
  CString m_strUserNameColumn;
  CString m_strClientNameColumn;
  CString m_strReceivedColumn;
  CString m_strParamNameColumn;
  CString m_strOwner;
  int m_nSaveChoice = -1;  // SetSaveChoice
  // How long a statement of the transfer waits for a lock another program holds; an operation
  // that holds a CQLockDeadline shares one such wait among all its connections.
  int m_nLockWaitSeconds = LockWaitSeconds();
  // Set by a caller that saves a copy it loaded (X7): the save then refuses a database whose
  // update-status rows are not those the copy was read (or last saved) with.
  BOOL m_bGuardStamps = FALSE;

protected:
  void SetLogon(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword);
  // The ten names of a mode (all but the parameter-name column).
  void SetSchemeNames(int nMode);
  // Opens db with the connection text (no driver dialog) and sets the query time-out.
  BOOL OpenDatabase(CDatabase& db);
};

// Copies a text into a fixed record field of cbField bytes, cut at a character boundary
// and terminated (A4).
void QVCopyField(char* pField, int cbField, LPCSTR pszText);

// Reads the table-size rows with the logon, owner and naming mode of QVStoreSettings();
// the shell installs it as QVStoreSettings().pfnReadTableSize.
int QVReadTableSizeRows(CArray<_tablesize, _tablesize&>& rows, CString& strError);
