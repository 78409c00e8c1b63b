// CQDBOdbc.cpp - raw ODBC handles of the array transfer.
#include "CQDBOdbc.h"

#include <new>

namespace {

// Upper limit in bytes, counting a terminator, for the diagnostic text ShowDiag puts in a message
// box; at most 1023 bytes of text remain.
const int kDiagMessageBytes = 1024;

void Warn(LPCSTR pszText, LPCSTR pszCaption) {
  AfxPromptMessageBox(NULL, pszText, pszCaption, MB_OK | MB_ICONWARNING);
}

// True for every code whose low 16 bits are not zero, so SQL_SUCCESS_WITH_INFO (1) counts as a
// stop just as SQL_ERROR does (-1, masked to 0xFFFF).
bool Failed16(SQLRETURN rc) { return (static_cast<unsigned>(rc) & 0xFFFFu) != 0; }

// Returns null instead of throwing, which lets the callers report a failed allocation as
// SQL_ERROR. The entries start at 0, so none holds a random value before the driver writes to it.
// Callers pass at least 1.
SQLUSMALLINT* NewStatusArray(int nRows) {
  SQLUSMALLINT* p = new (std::nothrow) SQLUSMALLINT[nRows];
  if (p) memset(p, 0, sizeof(SQLUSMALLINT) * static_cast<size_t>(nRows));
  return p;
}

}  // namespace

// The null handles and pointers matter: FreeStatement and Disconnect use them to tell what was
// really allocated.
CQDBOdbc::CQDBOdbc()
    : m_henv(SQL_NULL_HENV),
      m_hdbc(SQL_NULL_HDBC),
      m_hstmt(SQL_NULL_HSTMT),
      m_hstmtInsert(SQL_NULL_HSTMT),
      m_hstmtInsert2(SQL_NULL_HSTMT),
      m_hstmtFetch(SQL_NULL_HSTMT),
      m_nLastRc(SQL_SUCCESS),
      m_nFetchSize(0),
      m_nRowsPerInsert(0),
      m_nInsert2Size(0),
      m_nRowsFetched(0),
      m_pRowStatus(nullptr),
      m_nRowsProcessed(0),
      m_pParamStatus(nullptr),
      m_nRowsProcessed2(0),
      m_pParamStatus2(nullptr) {}

CQDBOdbc::~CQDBOdbc() {}

// Null arguments become empty texts. Connect uses these values only when it gets no connection
// text of its own.
void CQDBOdbc::SetConnectInfo(LPCSTR pszDataSource, LPCSTR pszUser, LPCSTR pszPassword) {
  m_strDataSource = pszDataSource ? pszDataSource : "";
  m_strUser = pszUser ? pszUser : "";
  m_strPassword = pszPassword ? pszPassword : "";
}

// Shows the first diagnostic record of a handle, so it must run before that handle is freed.
// Without a record the box still appears, with its caption and an empty text.
void CQDBOdbc::ShowDiag(SQLSMALLINT nHandleType, SQLHANDLE hHandle, LPCSTR pszCaption) {
  AFX_ODBC_DIAG diag;
  CString strText;
  if (AfxOdbcGetDiagRec(nHandleType, hHandle, 1, diag) == SQL_SUCCESS) {
    const char* psz = diag.strMessage.c_str();
    int cb = static_cast<int>(diag.strMessage.size());
    if (cb > kDiagMessageBytes - 1) cb = AfxOdbcAnsiBoundary(psz, kDiagMessageBytes - 1);
    strText = CString(psz, cb);
  }
  Warn(strText, pszCaption);
}

// Steps 1 to 3 end at any code other than SQL_SUCCESS, while the later steps are more tolerant.
// After a failure in step 4 or 5 the handles remain allocated, and the caller must call
// Disconnect.
SQLRETURN CQDBOdbc::Connect(int nAccessMode, LPCSTR pszConnect) {
  // 1. environment
  m_nLastRc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv);
  if (m_nLastRc != SQL_SUCCESS) {
    if (m_nLastRc == SQL_SUCCESS_WITH_INFO || m_nLastRc == SQL_ERROR)
      Warn("", "Quorvne ODBC:1");  // no environment yet that could give a diagnostic
    else
      Warn("SQLAllocHandle:1", "Quorvne");
    return m_nLastRc;
  }
  // 2. ODBC version
  m_nLastRc = SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER);
  // The version has to be set before step 3, because ODBC refuses to allocate a connection on an
  // environment without one.
  if (m_nLastRc != SQL_SUCCESS) {
    if (m_nLastRc == SQL_SUCCESS_WITH_INFO || m_nLastRc == SQL_ERROR)
      ShowDiag(SQL_HANDLE_ENV, m_henv, "Quorvne ODBC:2");
    else
      Warn("SQLSetEnvAttr", "Quorvne");
    SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_henv = SQL_NULL_HENV;
    return m_nLastRc;
  }
  // 3. connection handle
  m_nLastRc = SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc);
  if (m_nLastRc != SQL_SUCCESS) {
    // There is no connection handle to ask yet, so the diagnostic comes from the environment,
    // which is freed only afterwards.
    if (m_nLastRc == SQL_SUCCESS_WITH_INFO || m_nLastRc == SQL_ERROR)
      ShowDiag(SQL_HANDLE_ENV, m_henv, "Quorvne ODBC:3");
    else
      Warn("SQLAllocHandle:2", "Quorvne");
    m_hdbc = SQL_NULL_HDBC;
    SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_henv = SQL_NULL_HENV;
    return m_nLastRc;
  }
  // 4. connect: only an error fails; the handles stay for Disconnect
  m_nLastRc = pszConnect ? AfxOdbcDriverConnect(m_hdbc, NULL, pszConnect, nullptr, SQL_DRIVER_NOPROMPT)
                         : AfxOdbcConnect(m_hdbc, m_strDataSource, m_strUser, m_strPassword);
  // SQL_SUCCESS_WITH_INFO is a normal answer to a connect and continues with the access mode.
  if (m_nLastRc == SQL_ERROR) {
    ShowDiag(SQL_HANDLE_DBC, m_hdbc, "Quorvne ODBC:4");
    return m_nLastRc;
  }
  // 5. access mode
  m_nLastRc = SQLSetConnectAttrW(m_hdbc, SQL_ATTR_ACCESS_MODE,
                                 reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(nAccessMode)), SQL_IS_INTEGER);
  if (m_nLastRc == SQL_SUCCESS_WITH_INFO) {
    // The driver took another access mode than asked (SQLite answers a read-only request
    // with "option value changed"); the connection is sound and the transfer goes on.
    m_nLastRc = SQL_SUCCESS;
  } else if (m_nLastRc != SQL_SUCCESS) {
    if (m_nLastRc == SQL_ERROR)
      ShowDiag(SQL_HANDLE_DBC, m_hdbc, "Quorvne ODBC:5");
    else
      Warn("SQLSetConnectAttr", "Quorvne");
  }
  return m_nLastRc;
}

SQLRETURN CQDBOdbc::AllocStmt() {
  m_nLastRc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &m_hstmt);
  if (m_nLastRc != SQL_SUCCESS && m_nLastRc != SQL_SUCCESS_WITH_INFO) m_hstmt = SQL_NULL_HSTMT;
  return m_nLastRc;
}

// Needs a connected m_hdbc, and an earlier fetch statement must have been released with FreeFetch,
// since both the handle and the status array are replaced here. If an attribute is refused, the
// new statement stays in m_hstmtFetch for FreeFetch or Disconnect.
SQLRETURN CQDBOdbc::PrepareFetch(int nRows) {
  if (nRows < 1) nRows = 1;
  delete[] m_pRowStatus;
  m_pRowStatus = NewStatusArray(nRows);
  if (!m_pRowStatus) return m_nLastRc = SQL_ERROR;
  m_nLastRc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &m_hstmtFetch);
  if (Failed16(m_nLastRc)) {
    if (m_nLastRc != SQL_SUCCESS_WITH_INFO) m_hstmtFetch = SQL_NULL_HSTMT;
    return m_nLastRc;
  }
  m_nRowsFetched = 0;
  m_nLastRc = SQLSetStmtAttrW(m_hstmtFetch, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
  if (Failed16(m_nLastRc)) return m_nLastRc;
  // One fetch now fills up to nRows elements of each bound column array. With nRows 100 and 130
  // result rows, the first fetch sets m_nRowsFetched to 100 and the second to 30, so only the
  // first 30 elements are then valid.
  m_nLastRc = SQLSetStmtAttrW(m_hstmtFetch, SQL_ATTR_ROW_ARRAY_SIZE,
                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(nRows)), 0);
  if (Failed16(m_nLastRc)) return m_nLastRc;
  m_nLastRc = SQLSetStmtAttrW(m_hstmtFetch, SQL_ATTR_ROW_STATUS_PTR, m_pRowStatus, 0);
  if (Failed16(m_nLastRc)) return m_nLastRc;
  // The driver keeps the address of this member and writes to it at each fetch, so the object must
  // outlive the statement.
  m_nLastRc = SQLSetStmtAttrW(m_hstmtFetch, SQL_ATTR_ROWS_FETCHED_PTR, &m_nRowsFetched, 0);
  if (Failed16(m_nLastRc)) return m_nLastRc;
  // Set only once every attribute was accepted; after a failure the previous size remains.
  m_nFetchSize = nRows;
  return m_nLastRc;
}

// Shared by both inserts; the references and pProcessed select which set of members is filled.
// bSingleRow tells the caller that column-wise binding was not accepted; the row count and status
// pointers are then not registered, so the driver updates neither.
SQLRETURN CQDBOdbc::PrepareInsertStatement(SQLHSTMT& hstmt, SQLUSMALLINT*& pStatus, SQLULEN* pProcessed, int nRows,
                                           bool& bSingleRow) {
  bSingleRow = false;
  delete[] pStatus;
  pStatus = NewStatusArray(nRows);
  if (!pStatus) return m_nLastRc = SQL_ERROR;
  m_nLastRc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt);
  if (m_nLastRc != SQL_SUCCESS && m_nLastRc != SQL_SUCCESS_WITH_INFO) {
    hstmt = SQL_NULL_HSTMT;
    return m_nLastRc;
  }
  m_nLastRc = SQLSetStmtAttrW(hstmt, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
  if (m_nLastRc != SQL_SUCCESS) {
    // The statement still serves single-row inserts.
    bSingleRow = true;
    return m_nLastRc = SQL_SUCCESS;
  }
  m_nLastRc = SQLSetStmtAttrW(hstmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(nRows)), 0);
  // SQL_SUCCESS_WITH_INFO also ends here, for instance when the driver replaces the array size by
  // another. The caller then gets a nonzero code and leaves its row counts unchanged.
  if (m_nLastRc != SQL_SUCCESS) return m_nLastRc;
  m_nLastRc = SQLSetStmtAttrW(hstmt, SQL_ATTR_PARAM_STATUS_PTR, pStatus, 0);
  if (m_nLastRc != SQL_SUCCESS) return m_nLastRc;
  *pProcessed = 0;
  m_nLastRc = SQLSetStmtAttrW(hstmt, SQL_ATTR_PARAMS_PROCESSED_PTR, pProcessed, 0);
  return m_nLastRc;
}

SQLRETURN CQDBOdbc::PrepareInsert(int nRows) {
  if (nRows < 1) nRows = 1;
  bool bSingleRow;
  SQLRETURN rc = PrepareInsertStatement(m_hstmtInsert, m_pParamStatus, &m_nRowsProcessed, nRows, bSingleRow);
  if (rc == SQL_SUCCESS) m_nRowsPerInsert = bSingleRow ? 1 : nRows;
  return rc;
}

// Call it after PrepareInsert, which would otherwise overwrite the 1 stored here for single-row
// mode. In that mode m_nInsert2Size keeps its earlier value.
SQLRETURN CQDBOdbc::PrepareInsert2(int nRows) {
  if (nRows < 1) nRows = 1;
  bool bSingleRow;
  SQLRETURN rc = PrepareInsertStatement(m_hstmtInsert2, m_pParamStatus2, &m_nRowsProcessed2, nRows, bSingleRow);
  if (rc == SQL_SUCCESS) {
    if (bSingleRow)
      m_nRowsPerInsert = 1;
    else
      m_nInsert2Size = nRows;
  }
  return rc;
}

// The statement goes first because the driver holds the address of the status array until the
// handle is freed.
SQLRETURN CQDBOdbc::FreeStatement(SQLHSTMT& hstmt, SQLUSMALLINT*& pStatus) {
  if (hstmt != SQL_NULL_HSTMT) {
    m_nLastRc = SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    if (m_nLastRc != SQL_SUCCESS) return m_nLastRc;  // the array stays with the statement
    hstmt = SQL_NULL_HSTMT;
  }
  delete[] pStatus;
  pStatus = nullptr;
  return m_nLastRc;
}

SQLRETURN CQDBOdbc::FreeFetch() { return FreeStatement(m_hstmtFetch, m_pRowStatus); }
SQLRETURN CQDBOdbc::FreeInsert() { return FreeStatement(m_hstmtInsert, m_pParamStatus); }
SQLRETURN CQDBOdbc::FreeInsert2() { return FreeStatement(m_hstmtInsert2, m_pParamStatus2); }

// Releases in the order ODBC requires: statements, connection, environment, and the arrays last. A
// failing call does not stop the rest, and the result is the code of the last call made. Handles
// and pointers end up null, so a second call frees nothing.
SQLRETURN CQDBOdbc::Disconnect() {
  SQLHSTMT* statements[] = {&m_hstmt, &m_hstmtInsert, &m_hstmtInsert2, &m_hstmtFetch};
  for (SQLHSTMT* p : statements) {
    if (*p != SQL_NULL_HSTMT) m_nLastRc = SQLFreeHandle(SQL_HANDLE_STMT, *p);
    *p = SQL_NULL_HSTMT;
  }
  if (m_hdbc != SQL_NULL_HDBC) {
    m_nLastRc = SQLDisconnect(m_hdbc);
    m_nLastRc = SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
  }
  if (m_henv != SQL_NULL_HENV) {
    m_nLastRc = SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_henv = SQL_NULL_HENV;
  }
  delete[] m_pRowStatus;
  delete[] m_pParamStatus;
  delete[] m_pParamStatus2;
  m_pRowStatus = m_pParamStatus = m_pParamStatus2 = nullptr;
  return m_nLastRc;
}

// Call it right after the failure, since the next ODBC call on the same statement discards its
// diagnostics. m_nLastRc is left untouched.
void CQDBOdbc::GetErrorText(SQLHSTMT hstmt, LPCSTR pszLabel, CString& strText) {
  strText.Empty();
  if (hstmt == SQL_NULL_HSTMT) return;
  AFX_ODBC_DIAG diag;
  SQLRETURN rc = AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, diag);
  if (rc == SQL_INVALID_HANDLE) return;
  if (rc != SQL_SUCCESS) {  // no diagnostic record: native code 0, no message
    diag.nNative = 0;
    diag.strMessage.clear();
  }
  strText = AfxOdbcFormatDiag(pszLabel ? pszLabel : "", diag.nNative, diag.strMessage.c_str()).c_str();
}
