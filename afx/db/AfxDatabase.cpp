// AfxDatabase.cpp - CDatabase: one ODBC connection and the shared environment.
#include "afxdb.h"

#include <mutex>

// Opens and closes an ODBC connection on an environment handle shared through a reference count,
// and runs transactions and statements on it. OpenEx takes an environment reference, connects and
// reads the driver's capabilities; Close undoes this in reverse, after closing the recordsets
// chained to the connection. Failures become CDBException objects, built while the handle with the
// diagnostics is still alive and thrown after the state has been tidied.
IMPLEMENT_DYNAMIC(CDatabase, CObject)

namespace {

// The environment is shared by the connections of all threads (afxdb.h invariant 6).
std::mutex g_envLock;
// Guarded by g_envLock; it is a valid handle exactly while g_nEnvRefs is above 0.
SQLHENV g_henv = SQL_NULL_HENV;
int g_nEnvRefs = 0;
CDatabase::AFX_DB_CONNECT_PROMPT g_pfnConnectPrompt = NULL;

bool AcquireEnvironment() {
  std::lock_guard<std::mutex> lock(g_envLock);
  if (g_nEnvRefs == 0) {
    SQLHENV henv = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv))) return false;
    // ODBC demands the version before a connection handle can be allocated. The handle is
    // published and counted only after this succeeds, so a failed call leaves nothing to release.
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0))) {
      SQLFreeHandle(SQL_HANDLE_ENV, henv);
      return false;
    }
    g_henv = henv;
  }
  ++g_nEnvRefs;
  return true;
}

void ReleaseEnvironment() {
  std::lock_guard<std::mutex> lock(g_envLock);
  if (g_nEnvRefs > 0 && --g_nEnvRefs == 0) {
    SQLFreeHandle(SQL_HANDLE_ENV, g_henv);
    g_henv = SQL_NULL_HENV;
  }
}

[[noreturn]] void ThrowLayerError(RETCODE nRetCode) {
  CDBException* pException = new CDBException(nRetCode);
  // With both handles null, just the shared environment can supply records; otherwise the text for
  // the return code is used.
  pException->BuildErrorStringFromHandles(SQL_NULL_HDBC, SQL_NULL_HSTMT);
  throw pException;
}

// Drops the framework's "ODBC;" prefix of a connection text.
CString WithoutOdbcPrefix(LPCSTR lpsz) {
  CString str = lpsz != NULL ? lpsz : "";
  // The case is ignored: "odbc;DSN=x" becomes "DSN=x". A text shorter than five characters simply
  // does not match.
  if (str.Left(5).CompareNoCase("ODBC;") == 0) str = str.Mid(5);
  return str;
}

}  // namespace

// Takes g_envLock itself, and the mutex is not recursive, so it must not be called with that lock
// held.
HENV AFXAPI AfxGetHENV() {
  std::lock_guard<std::mutex> lock(g_envLock);
  return g_henv;
}

CDatabase::CDatabase()
    : m_hdbc(SQL_NULL_HDBC),
      m_dwLoginTimeout(15),
      m_dwQueryTimeout(15),
      m_dwGetDataExtensions(0),
      m_bTransactions(FALSE),
      m_bTransactionPending(FALSE),
      m_bReadOnly(FALSE),
      m_bHoldsEnvironment(FALSE),
      m_pFirstRecordset(NULL) {}

// In a destructor the virtual call resolves to this class, so a derived Close does not run here.
CDatabase::~CDatabase() { Close(); }

CDatabase::AFX_DB_CONNECT_PROMPT AFXAPI CDatabase::SetConnectPrompt(AFX_DB_CONNECT_PROMPT pfnPrompt) {
  AFX_DB_CONNECT_PROMPT pfnOld = g_pfnConnectPrompt;
  g_pfnConnectPrompt = pfnPrompt;
  return pfnOld;
}

BOOL CDatabase::OpenEx(LPCSTR lpszConnectString, DWORD dwOptions) {
  if (IsOpen()) Close();
  CString strConnect = WithoutOdbcPrefix(lpszConnectString);
  // noOdbcDialog wins over forceOdbcDialog when both are set.
  BOOL bMayPrompt = (dwOptions & noOdbcDialog) == 0;
  if (bMayPrompt && (strConnect.IsEmpty() || (dwOptions & forceOdbcDialog) != 0)) {
    // The project's own prompt stands in for the driver manager's dialog (invariant 2).
    if (g_pfnConnectPrompt == NULL || !g_pfnConnectPrompt(NULL, strConnect)) return FALSE;
    // The prompt may have put the prefix back, and it is no part of an ODBC connection string.
    strConnect = WithoutOdbcPrefix(strConnect);
  }
  if (!AcquireEnvironment()) ThrowLayerError(AFX_SQL_ERROR_CONNECT_FAIL);
  // Set before the next step can fail, so that Close gives the reference back on every error path
  // below.
  m_bHoldsEnvironment = TRUE;
  HDBC hdbc = SQL_NULL_HDBC;
  RETCODE rc = SQLAllocHandle(SQL_HANDLE_DBC, AfxGetHENV(), &hdbc);
  if (!SQL_SUCCEEDED(rc)) {
    CDBException* pException = new CDBException(AFX_SQL_ERROR_CONNECT_FAIL);
    // The records of a failed allocation sit on the environment, which Close may free, so they are
    // read first.
    pException->BuildErrorStringFromHandles(SQL_NULL_HDBC, SQL_NULL_HSTMT);
    Close();
    throw pException;
  }
  // The login time-out has to be set before connecting to have an effect. 0 skips the call and
  // leaves the driver's default.
  if (m_dwLoginTimeout != 0)
    SQLSetConnectAttrW(hdbc, SQL_ATTR_LOGIN_TIMEOUT, (SQLPOINTER)(SQLULEN)m_dwLoginTimeout, 0);
  if ((dwOptions & openReadOnly) != 0)
    SQLSetConnectAttrW(hdbc, SQL_ATTR_ACCESS_MODE, (SQLPOINTER)(SQLULEN)SQL_MODE_READ_ONLY, 0);

  std::string strCompleted;
  rc = AfxOdbcDriverConnect(hdbc, NULL, strConnect, &strCompleted, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    CDBException* pException = NULL;
    if (rc != SQL_NO_DATA) {
      pException = new CDBException(rc);
      pException->BuildErrorStringFromHandles(hdbc, SQL_NULL_HSTMT);
    }
    // m_hdbc is not set yet, so Close would not free this handle. It goes after its diagnostics
    // were read and before Close releases the environment it belongs to.
    SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
    Close();
    if (pException != NULL) throw pException;
    return FALSE;  // SQL_NO_DATA: the connection was cancelled
  }
  m_hdbc = hdbc;
  m_bReadOnly = (dwOptions & openReadOnly) != 0;
  m_strConnect = "ODBC;";
  // Falls back to the text that was sent if the driver returned no completed one.
  m_strConnect += strCompleted.empty() ? (LPCSTR)strConnect : strCompleted.c_str();
  ReadCapabilities();
  return TRUE;
}

BOOL CDatabase::Open(LPCSTR lpszDSN, BOOL bExclusive, BOOL bReadOnly, LPCSTR lpszConnect, BOOL bUseCursorLib) {
  CString strConnect = WithoutOdbcPrefix(lpszConnect);
  CString strUpper = strConnect;
  strUpper.MakeUpper();
  // A DSN already in the text wins over lpszDSN. Open("sales") with "ODBC;UID=u" connects with
  // "DSN=sales;UID=u". The upper-case copy serves the search alone, so values such as passwords
  // keep their case.
  if (lpszDSN != NULL && *lpszDSN != '\0' && strUpper.Find("DSN=") < 0) {
    CString strDSN;
    strDSN.Format("DSN=%s;", lpszDSN);
    strConnect = strDSN + strConnect;
  }
  DWORD dwOptions = 0;
  if (bExclusive) dwOptions |= openExclusive;
  if (bReadOnly) dwOptions |= openReadOnly;
  if (bUseCursorLib) dwOptions |= useCursorLib;
  return OpenEx(strConnect, dwOptions);
}

// Needs m_hdbc and the requested m_bReadOnly in place. A query that fails leaves its member as it
// was, and the read-only answer can switch the flag on but never off.
void CDatabase::ReadCapabilities() {
  SQLUSMALLINT nTxn = SQL_TC_NONE;
  if (SQL_SUCCEEDED(SQLGetInfoW(m_hdbc, SQL_TXN_CAPABLE, &nTxn, sizeof nTxn, NULL)))
    m_bTransactions = nTxn != SQL_TC_NONE;
  SQLUINTEGER nGetData = 0;
  if (SQL_SUCCEEDED(SQLGetInfoW(m_hdbc, SQL_GETDATA_EXTENSIONS, &nGetData, sizeof nGetData, NULL)))
    m_dwGetDataExtensions = nGetData;
  std::string strReadOnly;
  if (SQL_SUCCEEDED(AfxOdbcGetInfoText(m_hdbc, SQL_DATA_SOURCE_READ_ONLY, strReadOnly)) && strReadOnly == "Y")
    m_bReadOnly = TRUE;
}

// May be called on a closed object, as each step tests its own state. Recordsets go first because
// their statements belong to the connection.
void CDatabase::Close() {
  while (m_pFirstRecordset != NULL) m_pFirstRecordset->Close();  // each unlinks itself
  if (m_hdbc != SQL_NULL_HDBC) {
    // ODBC refuses to disconnect while a transaction is open, so it is rolled back first.
    if (m_bTransactionPending) {
      SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
      SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)(SQLULEN)SQL_AUTOCOMMIT_ON, 0);
    }
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
  }
  // Comes after the connection handle is freed, since an environment cannot be freed while it
  // still has connections.
  if (m_bHoldsEnvironment) {
    ReleaseEnvironment();
    m_bHoldsEnvironment = FALSE;
  }
  // The capability flags return to their defaults for the next open; the two time-outs are kept.
  m_strConnect.Empty();
  m_dwGetDataExtensions = 0;
  m_bTransactions = FALSE;
  m_bTransactionPending = FALSE;
  m_bReadOnly = FALSE;
}

CString CDatabase::GetDatabaseName() const {
  std::string strName;
  if (IsOpen()) AfxOdbcGetInfoText(m_hdbc, SQL_DATABASE_NAME, strName);
  return CString(strName.c_str());
}

// ODBC has no call to begin a transaction: switching autocommit off makes the next statement start
// one. Transactions do not nest, so a second call returns FALSE.
BOOL CDatabase::BeginTrans() {
  if (!CanTransact() || m_bTransactionPending) return FALSE;
  RETCODE rc = SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)(SQLULEN)SQL_AUTOCOMMIT_OFF, 0);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, this, SQL_NULL_HSTMT);
  m_bTransactionPending = TRUE;
  return TRUE;
}

BOOL CDatabase::CommitTrans() {
  if (!IsOpen() || !m_bTransactionPending) return FALSE;
  RETCODE rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
  CDBException* pException = NULL;
  if (!SQL_SUCCEEDED(rc)) {
    // Built at once, because the following calls on the same connection replace its diagnostics,
    // but thrown only after autocommit is back on.
    pException = new CDBException(rc);
    pException->BuildErrorString(this, SQL_NULL_HSTMT);
    SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);  // leave no half-open transaction
  }
  m_bTransactionPending = FALSE;
  SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)(SQLULEN)SQL_AUTOCOMMIT_ON, 0);
  if (pException != NULL) throw pException;
  return TRUE;
}

BOOL CDatabase::Rollback() {
  if (!IsOpen() || !m_bTransactionPending) return FALSE;
  RETCODE rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
  CDBException* pException = NULL;
  if (!SQL_SUCCEEDED(rc)) {
    pException = new CDBException(rc);
    pException->BuildErrorString(this, SQL_NULL_HSTMT);
  }
  // Cleared even when the rollback failed, so the object returns to autocommit mode before the
  // exception leaves.
  m_bTransactionPending = FALSE;
  SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)(SQLULEN)SQL_AUTOCOMMIT_ON, 0);
  if (pException != NULL) throw pException;
  return TRUE;
}

// The caller owns the returned handle and must free it.
HSTMT CDatabase::AllocStatement() {
  if (!IsOpen()) ThrowLayerError(AFX_SQL_ERROR_NOT_OPEN);
  HSTMT hstmt = SQL_NULL_HSTMT;
  RETCODE rc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, this, SQL_NULL_HSTMT);
  // A driver that changes or refuses the value is kept in check by the guard (invariant 3).
  if (m_dwQueryTimeout != 0)
    SQLSetStmtAttrW(hstmt, SQL_ATTR_QUERY_TIMEOUT, (SQLPOINTER)(SQLULEN)m_dwQueryTimeout, 0);
  return hstmt;
}

void CDatabase::ThrowStatementError(RETCODE nRetCode, HSTMT hstmt, BOOL bTimedOut) {
  // The code of a call cut short by the guard says nothing reliable, so a time-out is reported as
  // SQL_ERROR whatever the call returned.
  CDBException* pException = new CDBException(bTimedOut ? (RETCODE)SQL_ERROR : nRetCode);
  if (bTimedOut) {
    // Cancelled by the layer's guard: reported as the driver reports its own time-out.
    pException->m_strError = "Timeout expired";
    pException->m_strStateNativeOrigin = AfxOdbcFormatDiag("HYT00", 0, "").c_str();
  } else {
    pException->BuildErrorString(this, hstmt);
  }
  throw pException;
}

void CDatabase::ExecuteSQL(LPCSTR lpszSQL) {
  HSTMT hstmt = AllocStatement();
  try {
    RunStatement(hstmt, [&] { return AfxOdbcExecDirect(hstmt, lpszSQL); });
  } catch (...) {
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);  // invariant 4: diagnostics were read already
    throw;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
}

// Puts the set at the head of the chain. It must not be linked already: adding the head again
// would make it point to itself, and walking the chain would not end.
void CDatabase::AddRecordset(CRecordset* pSet) {
  pSet->m_pNextInDatabase = m_pFirstRecordset;
  m_pFirstRecordset = pSet;
}

void CDatabase::RemoveRecordset(CRecordset* pSet) {
  // Walks the links rather than the sets, so removing the first one needs no special case. A set
  // that is not in the chain changes nothing.
  for (CRecordset** pp = &m_pFirstRecordset; *pp != NULL; pp = &(*pp)->m_pNextInDatabase) {
    if (*pp == pSet) {
      *pp = pSet->m_pNextInDatabase;
      pSet->m_pNextInDatabase = NULL;
      return;
    }
  }
}
