// AfxOdbcText.h - the one place where text crosses between the programs and ODBC.
//
// Design note
//   The programs keep text in code page 932; the databases keep Unicode. Every statement,
//   object name and text value therefore crosses as UTF-16 through the wide ODBC entry
//   points and SQL_C_WCHAR buffers, converted here with code page 932. Nothing else in the
//   layer (and nothing in the store's own array transfer) calls a text-taking ODBC
//   function directly: the narrow ones pass CP932 bytes that the drivers take for UTF-8
//   and refuse or corrupt, and the A-suffixed names do not exist in the driver manager.
//   Offered:
//   - conversions CP932 <-> UTF-16 (whole strings, and into fixed buffers as the stored
//     records need them);
//   - the diagnostic-record reader and the "[%s] NativeError[%d] %s" text form;
//   - wrappers of the text-taking calls (connect, execute, prepare, catalog, describe,
//     whole-value text read, data-source list, text information);
//   - CAfxOdbcTextArray: a column-wise UTF-16 array with SQLLEN indicators for row-array
//     fetches and parameter-array inserts of text fields; or, for a driver its caller knows
//     to hand texts over as UTF-8 through SQL_C_CHAR buffers, a UTF-8 array bound that way,
//     which spares the driver a conversion of its own per value (the texts read and written
//     through the array are code page 932 either way).
//   Invariants:
//   1. Code page 932 is named explicitly in every conversion; the thread's or process's
//      code page plays no part.
//   2. A conversion into a fixed buffer never splits a double-byte character or a
//      surrogate pair, always terminates the buffer (when it has room for anything) and
//      reports a cut through *pbTruncated.
//   3. Length and indicator buffers are SQLLEN; UTF-16 lengths given to ODBC are in bytes
//      for data (indicators) and in characters for names and statements, as ODBC defines.
//   4. A NULL text pointer given to a wrapper stays a null pointer for ODBC (an absent
//      argument, as the catalog calls need), an empty text stays an empty text.
//   5. Characters that code page 932 cannot represent come back as '?'.
#pragma once

#include <windows.h>
#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

// ---- conversions -----------------------------------------------------------------
// cbText / cchText of -1 means NUL-terminated; a NULL pointer converts to an empty text.
std::wstring AfxOdbcWide(const char* pszText, int cbText = -1);
std::string AfxOdbcAnsi(const SQLWCHAR* pwszText, int cchText = -1);

// Into a fixed buffer of cbDest bytes / cchDest UTF-16 units (invariant 2). Returns the
// bytes / units written, without the terminator.
int AfxOdbcAnsiToBuffer(const SQLWCHAR* pwszText, int cchText, char* pDest, int cbDest,
                        bool* pbTruncated = NULL);
int AfxOdbcWideToBuffer(const char* pszText, int cbText, SQLWCHAR* pDest, int cchDest,
                        bool* pbTruncated = NULL);

// Byte length of the longest prefix of the first cb bytes of psz that ends on a
// character boundary of code page 932.
int AfxOdbcAnsiBoundary(const char* psz, int cb);

// ---- diagnostics -----------------------------------------------------------------
struct AFX_ODBC_DIAG {
  char szState[6];          // SQLSTATE, five characters and a terminator
  SQLINTEGER nNative;       // the driver's own error code
  std::string strMessage;   // message text in code page 932, whole
};

// Reads record nRecord (from 1) of a handle's diagnostics. SQL_SUCCESS when read,
// SQL_NO_DATA when there is no such record, otherwise the failure of the read.
SQLRETURN AfxOdbcGetDiagRec(SQLSMALLINT nHandleType, SQLHANDLE hHandle, SQLSMALLINT nRecord,
                            AFX_ODBC_DIAG& diag);
// Every record of a handle in order, at most nMax.
std::vector<AFX_ODBC_DIAG> AfxOdbcGetDiagRecs(SQLSMALLINT nHandleType, SQLHANDLE hHandle,
                                              int nMax = 32);
// The layer's text form of one diagnostic: "[%s] NativeError[%d] %s".
std::string AfxOdbcFormatDiag(const char* pszLabel, long nNative, const char* pszMessage);
// Splits a message into its origin (the leading "[vendor]" components) and the rest.
void AfxOdbcSplitOrigin(const std::string& strMessage, std::string& strOrigin,
                        std::string& strText);

// ---- wide calls with code page 932 texts -------------------------------------------
// SQLDriverConnectW; the completed connection text goes to *pstrOut when given.
SQLRETURN AfxOdbcDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, const char* pszConnect,
                               std::string* pstrOut,
                               SQLUSMALLINT nCompletion = SQL_DRIVER_NOPROMPT);
SQLRETURN AfxOdbcConnect(SQLHDBC hdbc, const char* pszDSN, const char* pszUser,
                         const char* pszPassword);
SQLRETURN AfxOdbcExecDirect(SQLHSTMT hstmt, const char* pszSQL);
SQLRETURN AfxOdbcPrepare(SQLHSTMT hstmt, const char* pszSQL);
// SQLTablesW; NULL arguments are passed as absent (invariant 4).
SQLRETURN AfxOdbcTables(SQLHSTMT hstmt, const char* pszCatalog, const char* pszSchema,
                        const char* pszTable, const char* pszTableType);
// SQLDescribeColW; any output pointer may be NULL.
SQLRETURN AfxOdbcDescribeCol(SQLHSTMT hstmt, SQLUSMALLINT nColumn, std::string* pstrName,
                             SQLSMALLINT* pnSqlType, SQLULEN* pnColumnSize,
                             SQLSMALLINT* pnDecimalDigits, SQLSMALLINT* pnNullable);
// The whole value of a column of the current row as text (SQLGetData with SQL_C_WCHAR,
// in pieces for long values). bNull is set for a NULL value (strText then empty).
SQLRETURN AfxOdbcGetText(SQLHSTMT hstmt, SQLUSMALLINT nColumn, std::string& strText,
                         bool& bNull);
// SQLDataSourcesW: one data source of the driver manager's list per call.
SQLRETURN AfxOdbcDataSources(SQLHENV henv, SQLUSMALLINT nDirection, std::string& strName,
                             std::string& strDescription);
// SQLGetInfoW for the information types that answer with a text.
SQLRETURN AfxOdbcGetInfoText(SQLHDBC hdbc, SQLUSMALLINT nInfoType, std::string& strValue);

// ---- column-wise UTF-16 arrays for text fields -----------------------------------------
// One text column of a row-array fetch or a parameter array: nRows elements, each able
// to hold the text of a stored field of cbField bytes (cbField - 1 characters and the
// terminator), with one SQLLEN indicator per row. A UTF-8 array (Allocate's bUtf8) holds
// the same characters in UTF-8 (three bytes each at most: every character of code page 932
// is) and binds as SQL_C_CHAR; a value the driver cut inside a character loses that
// character's bytes, and GetText reports the cut.
class CAfxOdbcTextArray {
public:
  CAfxOdbcTextArray() = default;
  ~CAfxOdbcTextArray() { Free(); }
  CAfxOdbcTextArray(const CAfxOdbcTextArray&) = delete;
  CAfxOdbcTextArray& operator=(const CAfxOdbcTextArray&) = delete;

  // Returns false when the sizes are not positive or memory is short.
  bool Allocate(int nRows, int cbField, bool bUtf8 = false);
  void Free();

  // SQLBindCol with SQL_C_WCHAR for a column-wise row array.
  SQLRETURN BindCol(SQLHSTMT hstmt, SQLUSMALLINT nColumn);
  // SQLBindParameter as an input parameter of SQL type nSqlType (a wide character type)
  // with a column size of cbField - 1 characters.
  SQLRETURN BindParameter(SQLHSTMT hstmt, SQLUSMALLINT nParameter,
                          SQLSMALLINT nSqlType = SQL_WVARCHAR);

  // Stores a CP932 text into row nRow (cut at the element size, invariant 2).
  void SetText(int nRow, const char* pszText, int cbText = -1);
  void SetNull(int nRow);
  // Marks every row NULL and clears the texts (before a fetch).
  void Clear();

  bool IsNull(int nRow) const { return m_pInd[nRow] == SQL_NULL_DATA; }
  // Converts row nRow into a CP932 buffer of cbDest bytes; returns the bytes written or
  // -1 for NULL (pDest then holds an empty text).
  int GetText(int nRow, char* pDest, int cbDest, bool* pbTruncated = NULL) const;

  int GetRows() const { return m_nRows; }
  int GetElementChars() const { return m_cchElem; }
  bool IsUtf8() const { return m_pUtf8 != NULL; }
  // Row nRow's UTF-16 element; null in a UTF-8 array.
  SQLWCHAR* GetElement(int nRow) const { return m_pBuf ? m_pBuf + (size_t)nRow * m_cchElem : NULL; }
  SQLLEN* GetIndicators() const { return m_pInd; }

private:
  char* Utf8Element(int nRow) const { return m_pUtf8 + (size_t)nRow * m_cbUtf8; }

  SQLWCHAR* m_pBuf = NULL;  // UTF-16 elements, or
  char* m_pUtf8 = NULL;     // UTF-8 elements
  SQLLEN* m_pInd = NULL;
  int m_nRows = 0;
  int m_cchElem = 0;  // characters per element, terminator included (UTF-16 units)
  int m_cbUtf8 = 0;   // bytes per UTF-8 element, terminator included
};
