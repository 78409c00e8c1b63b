// QVDbTransfer.h - what the database load (CQDBLoad.cpp) and save (CQDBSave.cpp) share:
// statement texts built from the catalog, the column-wise buffers of one table and the
// conversion of values between records and those buffers, the daily-log writer, the load
// marks in the memory update-status table, and the process-wide array connection.
// Internal to the store; the public operations are members of CQDBAccess (CQDBAccess.h,
// invariants X1 .. X6).
#pragma once

#include <afx.h>
#include <afxdb.h>

#include <functional>
#include <memory>
#include <vector>

#include "CQDBAccess.h"
#include "CQDBOdbc.h"
#include "CQStrTime.h"

// The memory update time of a table whose last load did not bring every row (X2).
const __time64_t QV_LOAD_INCOMPLETE = -1;

// ---- daily log ---------------------------------------------------------------------------
// One line to the daily log: through the shell's writer when one is installed, else into
// the day file of the settings' data folder.
void QVTransferLog(LPCSTR pszText);
// The elapsed seconds since nStartClock (milliseconds of clock()).
double QVElapsedSeconds(clock_t nStartClock);

// ---- statements ---------------------------------------------------------------------------
// bExactDoubles: the connection's driver hands doubles over as a text of too few digits
// (QVDoublesNeedText); each double column is then selected as a text that reads back to the
// same bits, NULL and values of other types as they are.
// bOrdered FALSE leaves out the sort (a reader that checks the order itself, see
// QVSortedByIdAlone).
CString QVBuildSelect(const CQDBAccess& access, const CQDBTableDesc& t, BOOL bParamTable, BOOL bExactDoubles = FALSE,
                      BOOL bOrdered = TRUE);
// Whether the table's rows are sorted by its ID column alone: a reader given them in another
// order can tell from the IDs whether they ascend, and so whether they are in the sorted order.
BOOL QVSortedByIdAlone(const CQDBAccess& access, const CQDBTableDesc& t);
// Whether the connection's driver passes doubles through a text of 15 significant digits
// (the embedded SQLite driver does, for SQL_C_DOUBLE as for text), so that a load would
// change every value that needs 16 or 17.
BOOL QVDoublesNeedText(SQLHDBC hdbc);
// Whether the connection is to a SQLite database (FALSE for no connection).
BOOL QVIsSQLite(SQLHDBC hdbc);

// Whether the connection's driver hands texts fetched into SQL_C_CHAR buffers over as UTF-8
// (the embedded SQLite driver here does; asked of it with a character outside ASCII): a
// load's row arrays then take texts that way, which spares the driver a conversion of every
// value to UTF-16.
BOOL QVCharsAreUtf8(SQLHDBC hdbc);

// ---- locks held by other programs ----------------------------------------------------------
// Makes a statement of the connection that waits for a lock another program holds give up
// after nWaitMs milliseconds instead of waiting as long as the other program keeps its
// transaction open (the callers ask CQLockDeadline::WaitMs for what the operation under way
// has left of its wait). PostgreSQL is told on the connection (its lock time-out): empty. The
// SQLite driver takes its busy time-out only when it connects, and neither a statement nor a
// cancel ends its wait: the keyword to append to the connection text of a new connection; its
// time-out holds for each lock attempt, and the connection and the first statement make three
// before the statement fails, so the keyword gives each a third of nWaitMs. Other databases
// keep their statements' query time-out: empty.
CString QVLimitLockWait(SQLHDBC hdbc, int nWaitMs);
// The connection keyword that limits the lock wait of a data source whose driver takes the
// limit only when it connects; empty for other drivers. A driver connecting may itself wait
// for a lock another program holds (the embedded SQLite driver reads the file as it
// connects), so every connection, the first a process makes to the source included, is made
// with the keyword from the start: an earlier connection of this process to the source tells
// the driver (QVNoteDriver), and before any, the driver the driver manager's list of data
// sources names for it.
CString QVKnownLockKeyword(LPCSTR pszDataSource, int nWaitMs);
// Remembers from an open connection to pszDataSource whether its driver takes the limit
// only when it connects (the connection's word stands over the list's).
void QVNoteDriver(LPCSTR pszDataSource, SQLHDBC hdbc);
// Connects the array transfer's handles with the lock wait limited (QVLimitLockWait): a
// driver that takes the limit only when it connects is connected again with it. bStepRows
// (a load) also asks a driver that would otherwise turn a whole select into texts when it
// executes to read the rows as they are fetched (QVStepsRows).
SQLRETURN QVConnectLimited(const CQDBAccess& access, CQDBOdbc& odbc, int nAccessMode, BOOL bStepRows = FALSE);
// Whether the connection's driver reads a select row by row only on a forward-only cursor
// of a connection made for it (the embedded SQLite driver); its other cursors hold the whole
// result as texts from the execution on.
BOOL QVStepsRows(SQLHDBC hdbc);
// Whether a failed statement gave up waiting for a lock (its SQLSTATE and message, or the
// exception that carries them).
BOOL QVIsLockWaitOut(LPCSTR pszState, LPCSTR pszMessage);
BOOL QVIsLockWaitOut(const CDBException* e);
// The log line that names the locked table.
CString QVLockedText(const CQDBAccess& access, LPCSTR pszTable);
// The insert of part nPart (0 the main table, 1 the extension) with nRows lists of values.
CString QVBuildInsert(const CQDBAccess& access, const CQDBTableDesc& t, int nPart, int nRows = 1);
// How many rows one insert statement of the connection carries for nParams values per row and
// at most nArraySize rows: 1 where parameter arrays serve; several lists of values (never more
// than QV_MAX_STATEMENT_PARAMS values in all) where the database takes them and its driver
// would otherwise prepare the statement again, or go to the server, for every row of an array
// (SQLite and PostgreSQL).
int QVRowsPerInsert(SQLHDBC hdbc, int nParams, int nArraySize);
const int QV_MAX_STATEMENT_PARAMS = 999;  // the fewest parameters a supported SQLite takes
// CQDBAccess::BindParameters with the values from row nRow of the items' arrays on, bound
// as the parameters from nFirstParam on: an insert of several rows binds each row in turn.
SQLRETURN QVBindInsertRow(const CQDBAccess& access, SQLHSTMT hstmt, int nPart, const char* const tableNames[2],
                          int nColumns, int bIdColumn, const CQParamItem* pItems, const QVColumnDef* pColumns,
                          int nRow, SQLUSMALLINT nFirstParam);
CString QVBuildCount(const CQDBAccess& access, LPCSTR pszTable);
CString QVBuildUpdateTimeSelect(const CQDBAccess& access, LPCSTR pszTable);
CString QVBuildParamDelete(const CQDBAccess& access);
CString QVBuildStatusDelete(const CQDBAccess& access, LPCSTR pszTable);
CString QVBuildStatusInsert(const CQDBAccess& access, LPCSTR pszTable, LPCSTR pszClient, LPCSTR pszTime);
// The computer name without quotes; "NoName" when there is none.
CString QVClientName();

// ---- values ------------------------------------------------------------------------------
// Removes trailing blanks and, with bLeft, leading ones from a zero-terminated text in
// place; returns the new length.
int QVTrimText(char* psz, BOOL bLeft);
// Trims the text of a record field of cbField bytes in place (the bytes after it become
// zero, so that a saved record equals the one a load brings back); returns its length.
int QVTrimField(char* pField, int cbField, BOOL bLeft);
// Stores a database text into an empty field: trimmed, then cut at a character boundary;
// FALSE when it had to be cut.
BOOL QVStoreText(char* pField, int cbField, LPCSTR pszText, BOOL bLeft);

// ---- date-time columns ----------------------------------------------------------------------
// The fixed form of the values of one date-time column, one after another (a save): the local
// hour of the last value is kept, so a value in the same hour is written from it without the
// runtime's conversion. The text is always QVFormatDbTime's. An hour is kept only when its
// first and last second are both in it (no change of daylight saving inside).
class CQDbTimeFormatter {
public:
  void Format(__time64_t t, char* pszOut);

private:
  __time64_t m_tHourStart = 0;
  bool m_bHour = false;
  char m_szHour[20] = "";  // "YYYY/MM/DD hh:" of the kept hour
};

// The database texts of one date-time column read one after another (a load): the value is
// always CQStrTime::ParseText's. A text of the fixed form in the same local hour as the one
// before it is counted from that hour's start without the runtime's conversion (an hour is
// kept by the rule of CQDbTimeFormatter); any other text goes to the parser.
class CQDbTimeReader {
public:
  __time64_t Read(LPCSTR pszText);

private:
  CQStrTime m_parser;
  int m_nHourKey = -1;  // year, month, day and hour of the kept hour
  __time64_t m_tHourStart = 0;
};

// ---- column-wise buffers of one table -------------------------------------------------------
// One item for the ID column (when the table has one), then one per catalog column in
// descriptor order; texts and date-time texts as UTF-16 arrays, integers and doubles as
// plain arrays, each with one SQLLEN indicator per row.
class CQTransferBuffers {
public:
  CQTransferBuffers() = default;
  ~CQTransferBuffers() { Free(); }

  // bUtf8Texts: texts and date-time texts in UTF-8 arrays (QVCharsAreUtf8; a fetch only).
  BOOL Allocate(const CQDBTableDesc& t, int nRows, BOOL bUtf8Texts = FALSE);
  void Free();
  int GetRows() const { return m_nRows; }

  // Row-array fetch: every item as the next result column from 1. 0 or the failed result.
  SQLRETURN BindColumns(SQLHSTMT hstmt);
  // Row r of a fetch into a record that is all zeros. A value the record cannot hold as
  // read is handed to onBadValue: a date-time text that names no time (stored as 0), a text
  // longer than its field (stored cut).
  void ReadRow(int r, char* pRecord, BOOL bTrimLeft,
               const std::function<void(const QVColumnDef&, LPCSTR)>& onBadValue);
  // The ID of row r of a fetch; false when the table has no ID column or the value is NULL.
  bool GetId(int r, int& nId) const;

  // Parameter arrays: the items of one insert part in bound order.
  std::vector<CQParamItem> PartItems(int nPart) const;
  // Row r of a parameter array from a record (texts are trimmed in the record, X5): the
  // items of insert part nPart, or of every part for -1.
  void WriteRow(int r, char* pRecord, int nId, BOOL bTrimLeft, int nPart = -1);

private:
  struct Item {
    const QVColumnDef* pColumn = nullptr;  // null for the ID
    CAfxOdbcTextArray text;                // texts and date-time texts
    void* pValues = nullptr;               // integers (4 bytes) and doubles (8 bytes)
    SQLLEN* pIndicators = nullptr;
    CQDbTimeReader timeReader;             // date-time texts read, and written,
    CQDbTimeFormatter timeFormatter;       // one row after another
  };
  std::unique_ptr<Item[]> m_pItems;
  int m_nItems = 0;
  int m_nRows = 0;
  const CQDBTableDesc* m_pTable = nullptr;
};

// ---- memory update-status rows ----------------------------------------------------------------
// The first row of the memory update-status table for a table; null when there is none.
_updatestatus* QVFindStatus(const CQDBAccess& access, LPCSTR pszTable);
// After a complete load: UDATE := the database time (a new row gets RECEIVE too).
void QVStampLoaded(const CQDBAccess& access, LPCSTR pszTable, __time64_t tDb);
// A load that left the table as it was, the database's time tDb equal to memory's: the stamp
// is now known to be this database's too (X7).
void QVStampConfirmed(const CQDBAccess& access, LPCSTR pszTable, __time64_t tDb);
// After a load that did not complete: the table is read again next time and never saved.
void QVMarkLoadIncomplete(const CQDBAccess& access, LPCSTR pszTable);
BOOL QVIsLoadIncomplete(const CQDBAccess& access, LPCSTR pszTable);
// After a save: every row of the table gets UDATE := RECEIVE := the save time.
void QVStampSaved(const CQDBAccess& access, LPCSTR pszTable, __time64_t tSave);
// The guard of a save (X7), run on the save's connection inside its transaction before it
// writes: 1 when the database's update-status rows are those of memory, 0 when one differs
// (strMessage names the table), -1 when the table could not be taken or read (strMessage
// says why; a lock held beyond the lock wait is named as such). Only the stamps this process
// read from that database (same data source, owner and naming mode) or wrote there, and has
// not changed since, are compared: a save into another data source has nothing to compare.
int QVGuardSave(const CQDBAccess& access, SQLHDBC hdbc, CString& strMessage);
// The text of a save refused by the guard.
extern const char QV_SAVED_BY_OTHERS_TEXT[];

// ---- the array connection -------------------------------------------------------------------
// The one array connection of the process while an array load or save runs (null otherwise).
CQDBOdbc* QVGetTransferOdbc();
// Holds the connection for the duration of one array transfer and releases it at the end.
class CQTransferConnection {
public:
  CQTransferConnection();
  ~CQTransferConnection();
  CQDBOdbc& Get() { return m_odbc; }

private:
  CQDBOdbc m_odbc;
};
