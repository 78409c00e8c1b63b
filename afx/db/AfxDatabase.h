// AfxDatabase.h - CDatabase (one ODBC connection) and CDBException (a failed database
// call with the driver's diagnostics). See afxdb.h for the design note of the area.
#pragma once

#include <afx.h>
#include "AfxOdbcText.h"

class CDatabase;
class CRecordset;

// Return codes of the layer's own database errors (no ODBC diagnostic behind them); an
// ODBC failure carries the SQLRETURN itself (SQL_ERROR, SQL_INVALID_HANDLE).
#define AFX_SQL_ERROR 1000
#define AFX_SQL_ERROR_CONNECT_FAIL (AFX_SQL_ERROR + 1)       // no environment or connection handle
#define AFX_SQL_ERROR_NOT_OPEN (AFX_SQL_ERROR + 2)           // the database is not open
#define AFX_SQL_ERROR_NO_CURRENT_RECORD (AFX_SQL_ERROR + 3)  // value read before the first or after the last row
#define AFX_SQL_ERROR_NO_DATA_FOUND (AFX_SQL_ERROR + 4)      // MoveNext after the last row
#define AFX_SQL_ERROR_FIELD_NOT_FOUND (AFX_SQL_ERROR + 5)    // no column of that index or name
#define AFX_SQL_ERROR_FIELD_TYPE (AFX_SQL_ERROR + 6)         // a value type the layer does not read

class CDBException : public CException {
  DECLARE_DYNAMIC(CDBException)
public:
  explicit CDBException(RETCODE nRetCode = SQL_SUCCESS);
  ~CDBException() override = default;

  // Fills m_strError and m_strStateNativeOrigin from the diagnostic records of the
  // statement, else of the database's connection, else of the environment; with no record
  // at all, from the layer's text for m_nRetCode.
  void BuildErrorString(CDatabase* pdb, HSTMT hstmt, BOOL bTrace = TRUE);
  // The same for a connection handle that no CDatabase holds yet (a failed connect).
  void BuildErrorStringFromHandles(HDBC hdbc, HSTMT hstmt);

  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

  RETCODE m_nRetCode;
  CString m_strError;              // the drivers' messages without their "[vendor]" origin
  CString m_strStateNativeOrigin;  // per record "[SQLSTATE] NativeError[native] origin"
};

[[noreturn]] void AFXAPI AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);

// The process's ODBC 3 environment, shared by every open CDatabase (NULL while none is
// open). Allocated with the first open connection and freed after the last close.
HENV AFXAPI AfxGetHENV();

class CDatabase : public CObject {
  DECLARE_DYNAMIC(CDatabase)
public:
  CDatabase();
  ~CDatabase() override;

  enum DbOpenOptions {
    openExclusive = 0x0001,    // accepted; ODBC offers no exclusive open
    openReadOnly = 0x0002,     // SQL_ATTR_ACCESS_MODE read-only
    useCursorLib = 0x0004,     // accepted; forward-only reading needs no cursor library
    noOdbcDialog = 0x0008,     // never ask for missing connection details
    forceOdbcDialog = 0x0010,  // ask through the connect prompt even when complete
  };

  // Connects with a connection text ("DSN=...;UID=...;PWD=..." or "Driver=...;...", an
  // optional leading "ODBC;" is dropped). Never shows a driver's dialog: the driver
  // manager is always called with SQL_DRIVER_NOPROMPT. Where the framework would prompt
  // (an empty text without noOdbcDialog, or forceOdbcDialog), the connect prompt below is
  // asked instead; without one, or when it is cancelled, the result is FALSE.
  // A refused connection raises CDBException with the driver's diagnostics.
  virtual BOOL OpenEx(LPCSTR lpszConnectString, DWORD dwOptions = 0);
  // Connects to a data source by name; lpszConnect adds "KEY=value;" pairs.
  virtual BOOL Open(LPCSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                    LPCSTR lpszConnect = "ODBC;", BOOL bUseCursorLib = TRUE);
  // Closes the recordsets still open on it, rolls back an unfinished transaction and
  // disconnects. Never raises.
  virtual void Close();

  BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
  // "ODBC;" followed by the connection text the driver completed.
  const CString GetConnect() const { return m_strConnect; }
  CString GetDatabaseName() const;
  BOOL CanUpdate() const { return IsOpen() && !m_bReadOnly; }
  BOOL CanTransact() const { return IsOpen() && m_bTransactions; }

  // Seconds; 0 means no limit. The login time-out applies to the next open, the query
  // time-out to every statement started afterwards (default 15 seconds each).
  void SetLoginTimeout(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }
  void SetQueryTimeout(DWORD dwSeconds) { m_dwQueryTimeout = dwSeconds; }
  DWORD GetQueryTimeout() const { return m_dwQueryTimeout; }

  // FALSE when the data source has no transactions (BeginTrans) or none is pending
  // (CommitTrans, Rollback); a failing ODBC call raises CDBException.
  BOOL BeginTrans();
  BOOL CommitTrans();
  BOOL Rollback();

  // Runs one statement directly; its results are discarded. A statement that touches no
  // row (SQL_NO_DATA) is not an error.
  void ExecuteSQL(LPCSTR lpszSQL);

  // The connect prompt that stands in for the driver manager's dialog: it receives the
  // connection text so far and returns TRUE with a completed text, or FALSE when the user
  // cancelled. One per module; returns the previous one.
  typedef BOOL(AFXAPI* AFX_DB_CONNECT_PROMPT)(HWND hWndParent, CString& strConnect);
  static AFX_DB_CONNECT_PROMPT AFXAPI SetConnectPrompt(AFX_DB_CONNECT_PROMPT pfnPrompt);

  HDBC m_hdbc;  // the raw connection, for callers that use ODBC directly

  // ---- for the recordsets of this connection ----
  // A new statement with the query time-out set; raises CDBException on failure.
  HSTMT AllocStatement();
  // Whether SQLGetData may read columns in any order (SQL_GD_ANY_ORDER).
  BOOL CanGetDataAnyOrder() const { return (m_dwGetDataExtensions & SQL_GD_ANY_ORDER) != 0; }
  // Runs an executing ODBC call on hstmt under the query time-out (the guard of
  // AfxOdbcQueryGuard.h); raises CDBException for a time-out or a failure (SQL_NO_DATA is
  // returned, not raised).
  template <class Fn>
  RETCODE RunStatement(HSTMT hstmt, Fn fn);

protected:
  friend class CRecordset;
  void AddRecordset(CRecordset* pSet);
  void RemoveRecordset(CRecordset* pSet);
  [[noreturn]] void ThrowStatementError(RETCODE nRetCode, HSTMT hstmt, BOOL bTimedOut);
  void ReadCapabilities();

  CString m_strConnect;
  DWORD m_dwLoginTimeout;
  DWORD m_dwQueryTimeout;
  DWORD m_dwGetDataExtensions;
  BOOL m_bTransactions;
  BOOL m_bTransactionPending;
  BOOL m_bReadOnly;
  BOOL m_bHoldsEnvironment;
  CRecordset* m_pFirstRecordset;  // chain through CRecordset::m_pNextInDatabase
};

#include "AfxOdbcQueryGuard.h"

template <class Fn>
RETCODE CDatabase::RunStatement(HSTMT hstmt, Fn fn) {
  RETCODE rc;
  bool timedOut;
  {
    CAfxOdbcQueryGuard guard(hstmt, m_dwQueryTimeout);
    rc = fn();
    timedOut = guard.Disarm();
  }
  if (timedOut || (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)) ThrowStatementError(rc, hstmt, timedOut);
  return rc;
}
