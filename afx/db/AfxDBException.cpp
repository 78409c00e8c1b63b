// AfxDBException.cpp - CDBException: a failed database call and the driver's diagnostics.
#include "afxdb.h"

// Carries a failed call's return code together with message texts copied out of the ODBC
// diagnostic records, or a fixed text for the code when there are none. AfxThrowDBException
// creates, fills and throws the object in one go. The texts must be built before the failing
// handle is freed or used for another call, since either discards its records.
IMPLEMENT_DYNAMIC(CDBException, CException)

namespace {

// The layer's own texts, for failures without an ODBC diagnostic record.
LPCSTR TextOfReturnCode(RETCODE nRetCode) {
  switch (nRetCode) {
    case SQL_INVALID_HANDLE: return "ODBC のハンドルが無効です。";
    case AFX_SQL_ERROR_CONNECT_FAIL: return "データ ソースへの接続を準備できませんでした。";
    case AFX_SQL_ERROR_NOT_OPEN: return "データベースが開かれていません。";
    case AFX_SQL_ERROR_NO_CURRENT_RECORD: return "カレント レコードがありません。";
    case AFX_SQL_ERROR_NO_DATA_FOUND: return "レコードセットの終わりを越えて移動しようとしました。";
    case AFX_SQL_ERROR_FIELD_NOT_FOUND: return "指定されたフィールドはレコードセットにありません。";
    case AFX_SQL_ERROR_FIELD_TYPE: return "このデータ型の値は読み込めません。";
    default: return "データベースの操作でエラーが発生しました。";
  }
}

void AppendLine(CString& str, const std::string& line) {
  if (!str.IsEmpty()) str += "\n";
  str += line.c_str();
}

}  // namespace

CDBException::CDBException(RETCODE nRetCode) : m_nRetCode(nRetCode) {}

void CDBException::BuildErrorString(CDatabase* pdb, HSTMT hstmt, BOOL) {
  BuildErrorStringFromHandles(pdb != NULL ? pdb->m_hdbc : SQL_NULL_HDBC, hstmt);
}

// Handles are asked from the most specific to the most general, and the next one only if the
// previous gave no record. Both strings are emptied first, so a second call replaces the texts;
// several records become one line each.
void CDBException::BuildErrorStringFromHandles(HDBC hdbc, HSTMT hstmt) {
  m_strError.Empty();
  m_strStateNativeOrigin.Empty();
  std::vector<AFX_ODBC_DIAG> recs;
  if (hstmt != SQL_NULL_HSTMT) recs = AfxOdbcGetDiagRecs(SQL_HANDLE_STMT, hstmt);
  if (recs.empty() && hdbc != SQL_NULL_HDBC) recs = AfxOdbcGetDiagRecs(SQL_HANDLE_DBC, hdbc);
  if (recs.empty() && AfxGetHENV() != SQL_NULL_HENV) recs = AfxOdbcGetDiagRecs(SQL_HANDLE_ENV, AfxGetHENV());
  for (const AFX_ODBC_DIAG& d : recs) {
    std::string origin, text;
    AfxOdbcSplitOrigin(d.strMessage, origin, text);
    AppendLine(m_strError, text);
    AppendLine(m_strStateNativeOrigin, AfxOdbcFormatDiag(d.szState, (long)d.nNative, origin.c_str()));
  }
  if (recs.empty()) m_strError = TextOfReturnCode(m_nRetCode);
}

BOOL CDBException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  return CopyMessage(m_strError, lpszError, nMaxError);
}

// Throws a pointer to a heap object, so the handler that ends the exception has to delete it.
void AFXAPI AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt) {
  CDBException* pException = new CDBException(nRetCode);
  pException->BuildErrorString(pdb, hstmt);
  throw pException;
}
