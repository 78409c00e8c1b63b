// CQDBOdbc.h - the raw ODBC 3 handles of the array transfer: one environment, one
// connection and four statements (general, first insert with full parameter arrays, second
// insert for the last partial array of a table, fetch), with the row-status and
// parameter-status arrays that row-array fetches and parameter-array inserts need.
//
// Calling order: SetConnectInfo, Connect, AllocStmt, then per table PrepareFetch, or
// PrepareInsert and PrepareInsert2 with CQDBAccess::BindParameters, the caller's own
// prepare/execute/fetch calls and the matching Free...; Disconnect at the end or after the
// first failure (it releases whatever exists). GetErrorText turns a failed statement call
// into the logged text.
// Invariants:
//   O1. Every operation stores the SQLRETURN of its last ODBC call in m_nLastRc and returns
//       it (0 success); nothing raises.
//   O2. Only Connect shows message boxes (through the prompt seam); their captions number
//       the step that failed ("Quorvne ODBC:1" .. ":5").
//   O3. A driver that refuses column-wise parameter binding on either insert statement
//       makes every later execution of both inserts single-row (m_nRowsPerInsert = 1).
//   O4. Array sizes are at least 1, whatever the tuning values say.
//   O5. Texts reach the driver through the wide calls (AfxOdbcText.h).
//   O6. An access mode the driver replaces by another (SQL_SUCCESS_WITH_INFO) does not fail
//       the connection; only a refused one does.
#pragma once

#include <afx.h>
#include <afxdb.h>

class CQDBOdbc {
public:
  CQDBOdbc();
  virtual ~CQDBOdbc();  // releases the texts only: Disconnect must have been called

  void SetConnectInfo(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword);
  // accessMode: SQL_MODE_READ_ONLY (load) or SQL_MODE_READ_WRITE (save). With a connection
  // text the connection goes through SQLDriverConnect (for keywords a data source cannot
  // be given otherwise); the caller has checked its values.
  SQLRETURN Connect(int nAccessMode, LPCSTR pszConnect = nullptr);
  SQLRETURN AllocStmt();
  SQLRETURN PrepareFetch(int nRows);
  SQLRETURN PrepareInsert(int nRows);
  SQLRETURN PrepareInsert2(int nRows);
  SQLRETURN FreeFetch();
  SQLRETURN FreeInsert();
  SQLRETURN FreeInsert2();
  SQLRETURN Disconnect();
  // "[label] NativeError[n] message" of the statement's first diagnostic; empty for an
  // invalid statement handle.
  void GetErrorText(SQLHSTMT hstmt, LPCSTR pszLabel, CString& strText);

  SQLHENV m_henv;
  SQLHDBC m_hdbc;
  SQLHSTMT m_hstmt;        // general
  SQLHSTMT m_hstmtInsert;  // first insert
  SQLHSTMT m_hstmtInsert2; // second insert
  SQLHSTMT m_hstmtFetch;   // fetch
  CString m_strDataSource;
  CString m_strUser;
  CString m_strPassword;
  SQLRETURN m_nLastRc;
  int m_nFetchSize;
  int m_nRowsPerInsert;
  int m_nInsert2Size;
  SQLULEN m_nRowsFetched;
  SQLUSMALLINT* m_pRowStatus;
  SQLULEN m_nRowsProcessed;
  SQLUSMALLINT* m_pParamStatus;
  SQLULEN m_nRowsProcessed2;
  SQLUSMALLINT* m_pParamStatus2;

private:
  CQDBOdbc(const CQDBOdbc&) = delete;
  CQDBOdbc& operator=(const CQDBOdbc&) = delete;

  SQLRETURN FreeStatement(SQLHSTMT& hstmt, SQLUSMALLINT*& pStatus);
  SQLRETURN PrepareInsertStatement(SQLHSTMT& hstmt, SQLUSMALLINT*& pStatus, SQLULEN* pProcessed, int nRows,
                                   bool& bSingleRow);
  void ShowDiag(SQLSMALLINT nHandleType, SQLHANDLE hHandle, LPCSTR pszCaption);
};
