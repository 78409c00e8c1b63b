// QVDbTransfer.cpp - statements, buffers, value conversion and update-status rows shared by
// the database load and save.
#include "QVDbTransfer.h"

#include "AfxDateText.h"

#include <afxdisp.h>
#include <afxmt.h>

#include <map>
#include <new>
#include <set>
#include <string>
#include <string.h>
#include <time.h>

#include "CQLockDeadline.h"
#include "CQPlanLog.h"
#include "CQShmTable.h"
#include "CQStoreSettings.h"
#include "CQStrTime.h"
#include "CQVelkm.h"

// ---- daily log ---------------------------------------------------------------------------

void QVTransferLog(LPCSTR pszText) {
  const CQStoreSettings& s = QVStoreSettings();
  if (s.pfnWriteLog) {
    s.pfnWriteLog(pszText);
    return;
  }
  CQPlanLog log;
  log.Write(pszText);
}

double QVElapsedSeconds(clock_t nStartClock) {
  return static_cast<double>((clock() - nStartClock) * 1000 / CLOCKS_PER_SEC) / 1000.0;
}

// ---- statements ---------------------------------------------------------------------------

namespace {

void DropLast(CString& str, int nChars) {
  int n = str.GetLength() - nChars;
  str = str.Left(n < 0 ? 0 : n);
}

bool HasExtension(const CQDBTableDesc& t, int nMode) { return t.name[3 + nMode][0] != '\0'; }

}  // namespace

CString QVBuildSelect(const CQDBAccess& access, const CQDBTableDesc& t, BOOL bParamTable, BOOL bExactDoubles,
                      BOOL bOrdered) {
  const int m = access.m_nMode;
  const bool bExt = HasExtension(t, m);
  const CString strMain = access.QualifiedName(t.name[m]);
  const CString strExt = bExt ? access.QualifiedName(t.name[3 + m]) : CString();
  CString str = "Select ";
  if (t.bIdColumn) str += CString(QVGetIdColumnName(m)) + ",";
  for (int i = 0; i < t.nColumns; ++i) {
    CString strColumn = bExt ? (t.columns[i].flag == 3 ? strExt : strMain) + "." : CString();
    strColumn += t.columns[i].name[m];
    // quote() writes a real with as many digits as it takes to read back the same bits. A real
    // without a fraction goes as the integer it equals, which reads back as exactly and costs
    // the database far less to write than a real (one beyond the integers' range does not
    // equal its cast).
    if (bExactDoubles && t.columns[i].type == QV_COLTYPE_DOUBLE)
      strColumn = "CASE WHEN typeof(" + strColumn + ") <> 'real' THEN " + strColumn + " WHEN " + strColumn +
                  " = CAST(" + strColumn + " AS INTEGER) THEN CAST(" + strColumn + " AS INTEGER) ELSE quote(" +
                  strColumn + ") END";
    str += strColumn + ",";
  }
  DropLast(str, 1);
  str += " From ";
  if (!bExt) {
    str += strMain + " ";
  } else {
    str += "{ oj " + strMain + " " + "LEFT OUTER JOIN " + strExt + " ON ";
    for (int i = 0; i < t.nColumns; ++i) {
      if (t.columns[i].key != 1) continue;
      const char* pszCol = t.columns[i].name[m];
      str += strMain + "." + pszCol + " = " + strExt + "." + pszCol + " AND ";
    }
    DropLast(str, 4);
    str += " } ";
  }
  if (bParamTable) {
    str += " Where " + access.m_strUserNameColumn + " = " + CQDBAccess::QuoteLiteral(access.m_strUser) + " AND " +
           access.m_strParamNameColumn + " NOT LIKE 'PP%' " + " AND " + access.m_strParamNameColumn +
           " NOT LIKE 'GT_LDTCOLWIDTH%' ";
  }
  CString strKeys;
  for (int k = 0; bOrdered && k < QV_SORT_KEYS; ++k)
    if (t.sortKey[k][m][0] != '\0') strKeys += strMain + "." + t.sortKey[k][m] + ",";
  if (!strKeys.IsEmpty()) {
    DropLast(strKeys, 1);
    str += " Order by " + strKeys;
  }
  return str;
}

BOOL QVSortedByIdAlone(const CQDBAccess& access, const CQDBTableDesc& t) {
  const int m = access.m_nMode;
  if (!t.bIdColumn || t.sortKey[0][m][0] == '\0') return FALSE;
  for (int k = 1; k < QV_SORT_KEYS; ++k)
    if (t.sortKey[k][m][0] != '\0') return FALSE;
  CString strKey(t.sortKey[0][m]);
  strKey.Trim();
  return strKey == QVGetIdColumnName(m);
}

namespace {

// Whether the connection's database product name begins with the name.
bool DbmsIs(SQLHDBC hdbc, const wchar_t* pszName) {
  SQLWCHAR szName[64] = {};
  SQLSMALLINT cb = 0;
  if (hdbc == SQL_NULL_HDBC || !SQL_SUCCEEDED(SQLGetInfoW(hdbc, SQL_DBMS_NAME, szName, sizeof(szName), &cb)))
    return false;
  for (int i = 0; pszName[i]; ++i)
    if (szName[i] != static_cast<SQLWCHAR>(pszName[i])) return false;
  return true;
}

}  // namespace

BOOL QVDoublesNeedText(SQLHDBC hdbc) { return DbmsIs(hdbc, L"SQLite"); }

BOOL QVCharsAreUtf8(SQLHDBC hdbc) {
  if (!DbmsIs(hdbc, L"SQLite")) return FALSE;
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &hstmt))) return FALSE;
  // U+3042 is the three bytes E3 81 82 in UTF-8 (and two in code page 932).
  char szValue[8] = "";
  SQLLEN ind = 0;
  const bool bUtf8 = SQL_SUCCEEDED(AfxOdbcExecDirect(hstmt, "SELECT char(12354)")) && SQL_SUCCEEDED(SQLFetch(hstmt)) &&
                     SQL_SUCCEEDED(SQLGetData(hstmt, 1, SQL_C_CHAR, szValue, sizeof(szValue), &ind)) && ind == 3 &&
                     strcmp(szValue, "\xE3\x81\x82") == 0;
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
  return bUtf8 ? TRUE : FALSE;
}

BOOL QVIsSQLite(SQLHDBC hdbc) { return DbmsIs(hdbc, L"SQLite"); }

namespace {

// The SQLite driver's time-out is not the wait of a statement but of each lock attempt: it
// makes one as it connects (its pragmas read the schema) and gives up on it without saying so,
// and a statement's first execution makes two before it fails. The first statement that meets
// a held lock, on a connection made while it is held, thus waits three times the time-out:
// each attempt gets a third of the wait, so that the failure comes within it. Every caller
// stops at that first failure.
const int kLockAttemptsBeforeFailure = 3;

CString ConnectLimitKeyword(int nWaitMs) {
  CString str;
  str.Format(";Timeout=%d", nWaitMs / kLockAttemptsBeforeFailure);
  return str;
}

// Per data source (upper case): whether its driver takes the lock-wait limit only when it
// connects. A connection to the source tells it for sure (QVNoteDriver); before the first one,
// the driver the driver manager's list names for the source tells it, since that first
// connection may itself have to wait for a lock and needs the limit from the start.
struct CLimitAtConnect {
  CCriticalSection lock;
  std::map<std::string, bool> sources;
};
CLimitAtConnect& LimitAtConnect() {
  static CLimitAtConnect known;
  return known;
}
std::string SourceKey(LPCSTR pszDataSource) {
  CString str = pszDataSource ? pszDataSource : "";
  str.MakeUpper();
  return (LPCSTR)str;
}

// The driver the driver manager's list names for the data source (its entry's driver: a
// driver's name or the file of its library): 1 for a SQLite driver, 0 for another, -1 when the
// list holds no such source (yet).
int ListedSQLiteDriver(const std::string& strKey) {
  SQLHENV henv = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv))) return -1;
  SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  int nListed = -1;
  std::string strName, strDriver;
  for (SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
       SQL_SUCCEEDED(AfxOdbcDataSources(henv, nDirection, strName, strDriver)); nDirection = SQL_FETCH_NEXT) {
    if (SourceKey(strName.c_str()) != strKey) continue;
    CString str = strDriver.c_str();
    str.MakeUpper();
    nListed = str.Find("SQLITE") >= 0 ? 1 : 0;
    break;  // the first entry of a name is the one the driver manager connects to
  }
  SQLFreeHandle(SQL_HANDLE_ENV, henv);
  return nListed;
}

bool LimitOnlyAtConnect(LPCSTR pszDataSource) {
  if (!pszDataSource || !*pszDataSource) return false;
  const std::string strKey = SourceKey(pszDataSource);
  CLimitAtConnect& known = LimitAtConnect();
  {
    CSingleLock guard(&known.lock, TRUE);
    const auto it = known.sources.find(strKey);
    if (it != known.sources.end()) return it->second;
  }
  const int nListed = ListedSQLiteDriver(strKey);
  if (nListed < 0) return false;  // asked again once the source is there
  CSingleLock guard(&known.lock, TRUE);
  return known.sources.emplace(strKey, nListed == 1).first->second;  // a connection's word, come meanwhile, stands
}

}  // namespace

void QVNoteDriver(LPCSTR pszDataSource, SQLHDBC hdbc) {
  SQLWCHAR szName[64] = {};
  SQLSMALLINT cb = 0;
  if (!pszDataSource || !*pszDataSource || hdbc == SQL_NULL_HDBC ||
      !SQL_SUCCEEDED(SQLGetInfoW(hdbc, SQL_DBMS_NAME, szName, sizeof(szName), &cb)))
    return;
  CLimitAtConnect& known = LimitAtConnect();
  CSingleLock guard(&known.lock, TRUE);
  known.sources[SourceKey(pszDataSource)] = DbmsIs(hdbc, L"SQLite");
}

CString QVKnownLockKeyword(LPCSTR pszDataSource, int nWaitMs) {
  if (nWaitMs <= 0) return CString();
  return LimitOnlyAtConnect(pszDataSource) ? ConnectLimitKeyword(nWaitMs) : CString();
}

CString QVLimitLockWait(SQLHDBC hdbc, int nWaitMs) {
  CString str;
  if (nWaitMs <= 0) return str;
  if (DbmsIs(hdbc, L"SQLite")) return ConnectLimitKeyword(nWaitMs);
  if (!DbmsIs(hdbc, L"PostgreSQL")) return str;
  CString strSQL;
  strSQL.Format("SET lock_timeout = %d", nWaitMs);
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &hstmt))) return str;
  if (!SQL_SUCCEEDED(AfxOdbcExecDirect(hstmt, strSQL)))
    QVTransferLog(strSQL + ": refused; a lock is waited for as long as it is held");
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
  return str;
}

BOOL QVStepsRows(SQLHDBC hdbc) { return DbmsIs(hdbc, L"SQLite"); }

namespace {

// The keyword that makes the embedded SQLite driver read a select row by row as it is fetched;
// without it the driver turns the whole result into texts when the statement executes.
const char kStepRowsKeyword[] = ";StepAPI=1";

}  // namespace

SQLRETURN QVConnectLimited(const CQDBAccess& access, CQDBOdbc& odbc, int nAccessMode, BOOL bStepRows) {
  // A logon that the connection text cannot carry safely keeps the driver's own wait and
  // its whole-result select.
  const BOOL bSafe = access.IsConnectSafe();
  const CString strConnect = CQDBAccess::BuildConnect(odbc.m_strDataSource, odbc.m_strUser, odbc.m_strPassword);
  // The operation under way may have spent some of its lock wait already (CQLockDeadline).
  CString strKnown =
      bSafe ? QVKnownLockKeyword(odbc.m_strDataSource, CQLockDeadline::WaitMs(access.m_nLockWaitSeconds)) : CString();
  if (bSafe && bStepRows && LimitOnlyAtConnect(odbc.m_strDataSource)) strKnown += kStepRowsKeyword;
  SQLRETURN rc = strKnown.IsEmpty() ? odbc.Connect(nAccessMode) : odbc.Connect(nAccessMode, strConnect + strKnown);
  if (rc != SQL_SUCCESS) return rc;
  QVNoteDriver(odbc.m_strDataSource, odbc.m_hdbc);
  CString strKeyword = QVLimitLockWait(odbc.m_hdbc, CQLockDeadline::WaitMs(access.m_nLockWaitSeconds));
  if (bStepRows && QVStepsRows(odbc.m_hdbc)) strKeyword += kStepRowsKeyword;
  if (strKeyword.IsEmpty() || !strKnown.IsEmpty() || !bSafe) return rc;
  odbc.Disconnect();
  return odbc.Connect(nAccessMode, strConnect + strKeyword);
}

BOOL QVIsLockWaitOut(LPCSTR pszState, LPCSTR pszMessage) {
  // 55P03: PostgreSQL's lock time-out; HYT00: a query time-out; SQLite's busy and locked
  // results say so in their text.
  const CString strState = pszState ? pszState : "";
  const CString strMessage = pszMessage ? pszMessage : "";
  // The PostgreSQL driver may report the lock time-out under a general state: its text says so.
  return strState == "55P03" || strState == "HYT00" || strMessage.Find("database is locked") >= 0 ||
         strMessage.Find("database table is locked") >= 0 ||
         strMessage.Find("canceling statement due to lock timeout") >= 0;
}

BOOL QVIsLockWaitOut(const CDBException* e) {
  return e && (e->m_strStateNativeOrigin.Find("[55P03]") >= 0 || e->m_strStateNativeOrigin.Find("[HYT00]") >= 0 ||
               QVIsLockWaitOut("", e->m_strError));
}

CString QVLockedText(const CQDBAccess& access, LPCSTR pszTable) {
  CString str;
  str.Format("[%s] is locked by another program: the wait for it ended after %d s",
             (LPCSTR)access.QualifiedName(pszTable), access.m_nLockWaitSeconds);
  return str;
}

CString QVBuildInsert(const CQDBAccess& access, const CQDBTableDesc& t, int nPart, int nRows) {
  const int m = access.m_nMode;
  const bool bExt = HasExtension(t, m);
  CString str = "insert into " + access.QualifiedName(t.name[nPart == 0 ? m : 3 + m]) + " ( ";
  CString strMarks;
  if (nPart == 0 && t.bIdColumn) {
    str += CString(QVGetIdColumnName(m)) + ",";
    strMarks += "?,";
  }
  for (int i = 0; i < t.nColumns; ++i) {
    if (!CQDBAccess::IsBoundInPart(t.columns[i], nPart, bExt)) continue;
    str += CString(t.columns[i].name[m]) + ",";
    strMarks += "?,";
  }
  DropLast(str, 1);
  DropLast(strMarks, 1);
  str += " ) ";
  str += " values( " + strMarks + " ) ";
  for (int r = 1; r < nRows; ++r) str += ", ( " + strMarks + " ) ";
  return str;
}

int QVRowsPerInsert(SQLHDBC hdbc, int nParams, int nArraySize) {
  if (nArraySize <= 1 || nParams < 1 || !(DbmsIs(hdbc, L"SQLite") || DbmsIs(hdbc, L"PostgreSQL"))) return 1;
  const int nMost = QV_MAX_STATEMENT_PARAMS / nParams;
  return nMost < 1 ? 1 : (nArraySize < nMost ? nArraySize : nMost);
}

CString QVBuildCount(const CQDBAccess& access, LPCSTR pszTable) {
  return "Select count(*) From " + access.QualifiedName(pszTable);
}

CString QVBuildUpdateTimeSelect(const CQDBAccess& access, LPCSTR pszTable) {
  CString str;
  str.Format("SELECT %s FROM %s WHERE %s = %s", (LPCSTR)access.m_strUpdateTimeColumn,
             (LPCSTR)access.QualifiedName(access.m_strUpdateStatusTable), (LPCSTR)access.m_strTableNameColumn,
             (LPCSTR)CQDBAccess::QuoteLiteral(pszTable));
  return str;
}

CString QVBuildParamDelete(const CQDBAccess& access) {
  return "Delete From " + access.QualifiedName(access.m_strParamTable) + " " + " Where " +
         access.m_strUserNameColumn + " = " + CQDBAccess::QuoteLiteral(access.m_strUser) + " ";
}

CString QVBuildStatusDelete(const CQDBAccess& access, LPCSTR pszTable) {
  return "Delete From " + access.QualifiedName(access.m_strUpdateStatusTable) + " " + " Where " +
         access.m_strTableNameColumn + " = " + CQDBAccess::QuoteLiteral(pszTable) + " ";
}

CString QVBuildStatusInsert(const CQDBAccess& access, LPCSTR pszTable, LPCSTR pszClient, LPCSTR pszTime) {
  const CString strTime = CQDBAccess::QuoteLiteral(pszTime);
  return "Insert Into " + access.QualifiedName(access.m_strUpdateStatusTable) + " " + " ( " +
         access.m_strTableNameColumn + ", " + access.m_strClientNameColumn + ", " + access.m_strUpdateTimeColumn +
         ", " + access.m_strReceivedColumn + " )" + " Values ( " + CQDBAccess::QuoteLiteral(pszTable) + ", " +
         CQDBAccess::QuoteLiteral(pszClient) + ", " + strTime + ", " + strTime + ") ";
}

CString QVClientName() {
  char szName[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD cch = sizeof(szName);
  if (!::GetComputerNameA(szName, &cch)) szName[0] = '\0';
  CString str = szName;
  str.Replace('\'', '-');
  if (str.IsEmpty()) str = "NoName";
  return str;
}

// ---- values ------------------------------------------------------------------------------

namespace {

// The blanks a trim removes. None of them is ever the second byte of a double-byte
// character of code page 932, so a byte-wise trim never splits one.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

int QVTrimText(char* psz, BOOL bLeft) {
  int n = static_cast<int>(strlen(psz));
  while (n > 0 && IsBlank(psz[n - 1])) --n;
  psz[n] = '\0';
  if (bLeft) {
    int i = 0;
    while (i < n && IsBlank(psz[i])) ++i;
    if (i > 0) {
      memmove(psz, psz + i, static_cast<size_t>(n - i + 1));
      n -= i;
    }
  }
  return n;
}

int QVTrimField(char* pField, int cbField, BOOL bLeft) {
  int n = static_cast<int>(strnlen(pField, static_cast<size_t>(cbField)));
  if (n >= cbField) n = AfxOdbcAnsiBoundary(pField, cbField - 1);  // an unterminated field ends at its last byte
  pField[n] = '\0';
  n = QVTrimText(pField, bLeft);
  memset(pField + n, 0, static_cast<size_t>(cbField - n));
  return n;
}

BOOL QVStoreText(char* pField, int cbField, LPCSTR pszText, BOOL bLeft) {
  // The trim as QVTrimText does it, on the bounds only: a load calls this for every text
  // value it reads, and the text itself stays the caller's.
  const char* p = pszText ? pszText : "";
  int n = static_cast<int>(strlen(p));
  while (n > 0 && IsBlank(p[n - 1])) --n;
  if (bLeft)
    while (n > 0 && IsBlank(*p)) ++p, --n;
  if (pField && cbField > 0) {
    const int cb = n > cbField - 1 ? AfxOdbcAnsiBoundary(p, cbField - 1) : n;
    memcpy(pField, p, static_cast<size_t>(cb));
    memset(pField + cb, 0, static_cast<size_t>(cbField - cb));
  }
  return n < cbField;
}

// ---- parameters of an insert ------------------------------------------------------------------

namespace {

// Row nRow of a parameter item's value array.
SQLPOINTER ValueAt(const CQParamItem& item, int nRow, size_t cbValue) {
  return static_cast<char*>(item.pValues) + static_cast<size_t>(nRow) * cbValue;
}

SQLRETURN BindTextRow(SQLHSTMT hstmt, SQLUSMALLINT nParam, CAfxOdbcTextArray* pText, int nRow) {
  if (!pText || nRow < 0 || nRow >= pText->GetRows()) return SQL_ERROR;
  if (nRow == 0) return pText->BindParameter(hstmt, nParam, SQL_WVARCHAR);
  const int cch = pText->GetElementChars();
  return SQLBindParameter(hstmt, nParam, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, static_cast<SQLULEN>(cch - 1), 0,
                          pText->GetElement(nRow), static_cast<SQLLEN>(cch) * static_cast<SQLLEN>(sizeof(SQLWCHAR)),
                          pText->GetIndicators() + nRow);
}

}  // namespace

SQLRETURN QVBindInsertRow(const CQDBAccess& /*access*/, SQLHSTMT hstmt, int nPart, const char* const tableNames[2],
                          int nColumns, int bIdColumn, const CQParamItem* pItems, const QVColumnDef* pColumns,
                          int nRow, SQLUSMALLINT nFirstParam) {
  const BOOL bHasExtension = tableNames && tableNames[1] && tableNames[1][0] != '\0';
  SQLUSMALLINT nParam = nFirstParam;
  int nItem = 0;
  SQLRETURN rc;
  if (nPart == 0 && bIdColumn == 1) {
    rc = SQLBindParameter(hstmt, nParam++, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 4, 0,
                          ValueAt(pItems[0], nRow, sizeof(int)), 0, pItems[0].pIndicators + nRow);
    if (rc != SQL_SUCCESS) return rc;
    nItem = 1;
  }
  for (int i = 0; i < nColumns; ++i) {
    const QVColumnDef& c = pColumns[i];
    if (!CQDBAccess::IsBoundInPart(c, nPart, bHasExtension)) continue;
    const CQParamItem& item = pItems[nItem++];
    switch (c.type) {
      case QV_COLTYPE_INT:
        rc = SQLBindParameter(hstmt, nParam, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 4, 0,
                              ValueAt(item, nRow, sizeof(int)), 0, item.pIndicators + nRow);
        break;
      case QV_COLTYPE_DOUBLE:
        rc = SQLBindParameter(hstmt, nParam, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 8, 0,
                              ValueAt(item, nRow, sizeof(double)), 0, item.pIndicators + nRow);
        break;
      default:  // text and date-time texts cross as UTF-16 (the date-time array holds 19 characters)
        rc = BindTextRow(hstmt, nParam, item.pText, nRow);
        break;
    }
    if (rc != SQL_SUCCESS) return rc;
    ++nParam;
  }
  return SQL_SUCCESS;
}

// ---- date-time columns ----------------------------------------------------------------------

namespace {

// The digits text[nFirst .. nFirst + nCount - 1] as a number; false when one is not a digit.
bool Digits(LPCSTR psz, int nFirst, int nCount, int& nValue) {
  nValue = 0;
  for (int i = nFirst; i < nFirst + nCount; ++i) {
    if (psz[i] < '0' || psz[i] > '9') return false;
    nValue = nValue * 10 + (psz[i] - '0');
  }
  return true;
}

void WriteTwoDigits(char* p, int n) {
  p[0] = static_cast<char>('0' + n / 10);
  p[1] = static_cast<char>('0' + n % 10);
}

bool SameHour(const struct tm& a, const struct tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour;
}

const int kLastSecondOfHour = 3599;
const int kHourPrefix = 14;  // "YYYY/MM/DD hh:"

}  // namespace

void CQDbTimeFormatter::Format(__time64_t t, char* pszOut) {
  if (t < 0) t = 0;
  if (m_bHour && t >= m_tHourStart && t - m_tHourStart <= kLastSecondOfHour) {
    const int nInHour = static_cast<int>(t - m_tHourStart);
    memcpy(pszOut, m_szHour, kHourPrefix);
    WriteTwoDigits(pszOut + kHourPrefix, nInHour / 60);
    pszOut[16] = ':';
    WriteTwoDigits(pszOut + 17, nInHour % 60);
    pszOut[CQStrTime::TEXT_LENGTH] = '\0';
    return;
  }
  QVFormatDbTime(t, pszOut);
  m_bHour = false;
  struct tm tmValue, tmFirst, tmLast;
  if (_localtime64_s(&tmValue, &t) != 0 || strlen(pszOut) != CQStrTime::TEXT_LENGTH) return;
  const __time64_t tFirst = t - (tmValue.tm_min * 60 + tmValue.tm_sec);
  const __time64_t tLast = tFirst + kLastSecondOfHour;
  if (_localtime64_s(&tmFirst, &tFirst) != 0 || _localtime64_s(&tmLast, &tLast) != 0) return;
  if (!SameHour(tmFirst, tmValue) || !SameHour(tmLast, tmValue) || tmFirst.tm_min != 0 || tmFirst.tm_sec != 0 ||
      tmLast.tm_min != 59 || tmLast.tm_sec != 59)
    return;
  memcpy(m_szHour, pszOut, kHourPrefix);
  m_szHour[kHourPrefix] = '\0';
  m_tHourStart = tFirst;
  m_bHour = true;
}

__time64_t CQDbTimeReader::Read(LPCSTR pszText) {
  const char* p = pszText ? pszText : "";
  int y, mo, d, h, mi, s;
  // The fixed form exactly, every field in range (else the parser decides).
  const bool bFixed = strlen(p) == CQStrTime::TEXT_LENGTH && p[4] == '/' && p[7] == '/' && p[10] == ' ' &&
                      p[13] == ':' && p[16] == ':' && Digits(p, 0, 4, y) && Digits(p, 5, 2, mo) &&
                      Digits(p, 8, 2, d) && Digits(p, 11, 2, h) && Digits(p, 14, 2, mi) && Digits(p, 17, 2, s) &&
                      y >= 1970 && y <= 3000 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h <= 23 && mi <= 59 &&
                      s <= 59;
  if (!bFixed) return m_parser.ParseText(p);
  const int nKey = ((y * 13 + mo) * 32 + d) * 24 + h;
  if (nKey != m_nHourKey) {
    m_nHourKey = -1;
    const __time64_t tFirst = AfxLocalTime64(y, mo, d, h, 0, 0);
    const __time64_t tLast = AfxLocalTime64(y, mo, d, h, 59, 59);
    // Before the count's start (the first hours of 1970 east of Greenwich), beyond its end,
    // or an hour that daylight saving cuts: the parser's own answer.
    if (tFirst < 0 || tLast - tFirst != kLastSecondOfHour) return m_parser.ParseText(p);
    m_nHourKey = nKey;
    m_tHourStart = tFirst;
  }
  return m_tHourStart + mi * 60 + s;
}

// ---- buffers --------------------------------------------------------------------------------

BOOL CQTransferBuffers::Allocate(const CQDBTableDesc& t, int nRows, BOOL bUtf8Texts) {
  Free();
  if (nRows < 1) nRows = 1;
  m_pTable = &t;
  m_nRows = nRows;
  m_nItems = t.nColumns + (t.bIdColumn ? 1 : 0);
  m_pItems.reset(new (std::nothrow) Item[m_nItems]);
  if (!m_pItems) return FALSE;
  for (int i = 0; i < m_nItems; ++i) {
    Item& item = m_pItems[i];
    item.pColumn = t.bIdColumn ? (i == 0 ? nullptr : &t.columns[i - 1]) : &t.columns[i];
    const int type = item.pColumn ? item.pColumn->type : QV_COLTYPE_INT;
    if (type == QV_COLTYPE_TEXT || type == QV_COLTYPE_DATETIME) {
      if (!item.text.Allocate(nRows, type == QV_COLTYPE_TEXT ? item.pColumn->width : CQStrTime::TEXT_LENGTH + 1,
                              bUtf8Texts != FALSE))
        return FALSE;
      continue;
    }
    const size_t cb = type == QV_COLTYPE_DOUBLE ? sizeof(double) : sizeof(int);
    item.pValues = calloc(static_cast<size_t>(nRows), cb);
    item.pIndicators = static_cast<SQLLEN*>(calloc(static_cast<size_t>(nRows), sizeof(SQLLEN)));
    if (!item.pValues || !item.pIndicators) return FALSE;
  }
  return TRUE;
}

void CQTransferBuffers::Free() {
  for (int i = 0; m_pItems && i < m_nItems; ++i) {
    free(m_pItems[i].pValues);
    free(m_pItems[i].pIndicators);
  }
  m_pItems.reset();
  m_nItems = m_nRows = 0;
}

SQLRETURN CQTransferBuffers::BindColumns(SQLHSTMT hstmt) {
  for (int i = 0; i < m_nItems; ++i) {
    Item& item = m_pItems[i];
    const SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(i + 1);
    const int type = item.pColumn ? item.pColumn->type : QV_COLTYPE_INT;
    SQLRETURN rc;
    if (item.pValues)
      rc = SQLBindCol(hstmt, nColumn, type == QV_COLTYPE_DOUBLE ? SQL_C_DOUBLE : SQL_C_SLONG, item.pValues, 0,
                      item.pIndicators);
    else
      rc = item.text.BindCol(hstmt, nColumn);
    if (rc != SQL_SUCCESS) return rc;
  }
  return SQL_SUCCESS;
}

void CQTransferBuffers::ReadRow(int r, char* pRecord, BOOL bTrimLeft,
                                const std::function<void(const QVColumnDef&, LPCSTR)>& onBadValue) {
  for (int i = m_pTable->bIdColumn ? 1 : 0; i < m_nItems; ++i) {  // the ID is not kept
    Item& item = m_pItems[i];
    const QVColumnDef& c = *item.pColumn;
    char* pField = pRecord + c.offset;
    switch (c.type) {
      case QV_COLTYPE_INT:
        if (item.pIndicators[r] != SQL_NULL_DATA) memcpy(pField, static_cast<int*>(item.pValues) + r, sizeof(int));
        break;
      case QV_COLTYPE_DOUBLE:
        if (item.pIndicators[r] != SQL_NULL_DATA)
          memcpy(pField, static_cast<double*>(item.pValues) + r, sizeof(double));
        break;
      case QV_COLTYPE_TEXT: {
        if (item.text.IsNull(r)) break;
        // Room for every character of the element in code page 932, so the trim sees the
        // whole text before the field's width cuts it, as the row-by-row load does.
        char szText[2 * 256 + 2];
        char* pText = szText;
        std::unique_ptr<char[]> pLong;
        const int cb = 2 * item.text.GetElementChars() + 2;
        if (cb > static_cast<int>(sizeof(szText))) {
          pLong.reset(new char[cb]);
          pText = pLong.get();
        }
        // A text the driver had to cut to the element is as cut as one the field cuts.
        bool bCut = false;
        item.text.GetText(r, pText, cb, &bCut);
        if (!QVStoreText(pField, c.width, pText, bTrimLeft) || bCut) onBadValue(c, pText);
        break;
      }
      case QV_COLTYPE_DATETIME: {
        char szText[2 * (CQStrTime::TEXT_LENGTH + 1) + 2];
        item.text.GetText(r, szText, sizeof(szText));
        __time64_t t = item.timeReader.Read(szText);
        if (t < 0) {
          onBadValue(c, szText);
          t = 0;
        }
        memcpy(pField, &t, sizeof(t));
        break;
      }
    }
  }
}

bool CQTransferBuffers::GetId(int r, int& nId) const {
  if (!m_pTable || !m_pTable->bIdColumn || m_nItems == 0 || r < 0 || r >= m_nRows) return false;
  const Item& item = m_pItems[0];
  if (item.pIndicators[r] == SQL_NULL_DATA) return false;
  nId = static_cast<const int*>(item.pValues)[r];
  return true;
}

std::vector<CQParamItem> CQTransferBuffers::PartItems(int nPart) const {
  const bool bExt = m_pTable->name[4][0] != '\0';  // any mode tells: the extension exists in all three
  std::vector<CQParamItem> items;
  for (int i = 0; i < m_nItems; ++i) {
    const Item& item = m_pItems[i];
    if (item.pColumn ? !CQDBAccess::IsBoundInPart(*item.pColumn, nPart, bExt) : nPart != 0) continue;
    CQParamItem p;
    p.pText = item.pValues ? nullptr : const_cast<CAfxOdbcTextArray*>(&item.text);
    p.pValues = item.pValues;
    p.pIndicators = item.pIndicators;
    items.push_back(p);
  }
  return items;
}

void CQTransferBuffers::WriteRow(int r, char* pRecord, int nId, BOOL bTrimLeft, int nPart) {
  const bool bExt = m_pTable->name[4][0] != '\0';
  for (int i = 0; i < m_nItems; ++i) {
    Item& item = m_pItems[i];
    if (nPart >= 0 && (item.pColumn ? !CQDBAccess::IsBoundInPart(*item.pColumn, nPart, bExt) : nPart != 0)) continue;
    if (!item.pColumn) {  // the ID: the record's place in the table
      static_cast<int*>(item.pValues)[r] = nId;
      item.pIndicators[r] = 0;
      continue;
    }
    const QVColumnDef& c = *item.pColumn;
    char* pField = pRecord + c.offset;
    switch (c.type) {
      case QV_COLTYPE_INT:
        memcpy(static_cast<int*>(item.pValues) + r, pField, sizeof(int));
        item.pIndicators[r] = 0;
        break;
      case QV_COLTYPE_DOUBLE:
        memcpy(static_cast<double*>(item.pValues) + r, pField, sizeof(double));
        item.pIndicators[r] = 0;
        break;
      case QV_COLTYPE_TEXT: {
        int n = QVTrimField(pField, c.width, bTrimLeft);
        if (n == 0)
          item.text.SetNull(r);  // an empty text is written as NULL
        else
          item.text.SetText(r, pField, n);
        break;
      }
      case QV_COLTYPE_DATETIME: {
        __time64_t t;
        memcpy(&t, pField, sizeof(t));
        char szText[CQStrTime::TEXT_LENGTH + 1];
        item.timeFormatter.Format(t, szText);
        item.text.SetText(r, szText, CQStrTime::TEXT_LENGTH);
        break;
      }
    }
  }
}

// ---- memory update-status rows ----------------------------------------------------------------

namespace {

CQShmTable<_updatestatus>* StatusTable(const CQDBAccess& access) {
  return access.m_pMasters && access.m_pMasters->m_updatestatus.GetData() ? &access.m_pMasters->m_updatestatus
                                                                          : nullptr;
}

bool NameIs(const _updatestatus& row, LPCSTR pszTable) {
  return strncmp(row.TABLENAME, pszTable, sizeof(row.TABLENAME) - 1) == 0 &&
         strlen(pszTable) < sizeof(row.TABLENAME);
}

// Where each stamp of memory came from. A stamp can be held against a database only when it
// was read from that database or written there by this program: the planner may save into
// another data source than the one he read (a transfer), whose stamps were never read and so
// have nothing to be compared with. A stamp changed since in memory (restored temporaries take
// the time of the restore) no longer tells what the database held, and is not held against it
// either. The map files outlive the process; a stamp nobody here read or confirmed is unknown.
struct CStampOrigin {
  std::string strSource;  // SourceOf: data source, owner and naming mode
  __time64_t tStamp;      // the stamp as it was read or written
};
struct CStampOrigins {
  CCriticalSection lock;
  // per memory update-status table, per table name
  std::map<const void*, std::map<std::string, CStampOrigin>> tables;
};
CStampOrigins& StampOrigins() {
  static CStampOrigins origins;
  return origins;
}

std::string SourceOf(const CQDBAccess& access) {
  CString str;
  str.Format("%s\n%s\n%d", (LPCSTR)access.m_strDataSource, (LPCSTR)access.m_strOwner, access.m_nMode);
  str.MakeUpper();  // data source and owner names are not told apart by case
  return (LPCSTR)str;
}

std::string StampName(LPCSTR pszTable) {
  char sz[sizeof(_updatestatus::TABLENAME)];
  QVCopyField(sz, sizeof sz, pszTable);
  return sz;
}

void NoteOrigin(const CQDBAccess& access, LPCSTR pszTable, __time64_t tStamp) {
  CQShmTable<_updatestatus>* p = access.m_pMasters ? &access.m_pMasters->m_updatestatus : nullptr;
  if (!p) return;
  CStampOrigins& o = StampOrigins();
  CSingleLock guard(&o.lock, TRUE);
  o.tables[p][StampName(pszTable)] = CStampOrigin{SourceOf(access), tStamp};
}

void ForgetOrigin(const CQDBAccess& access, LPCSTR pszTable) {
  CQShmTable<_updatestatus>* p = access.m_pMasters ? &access.m_pMasters->m_updatestatus : nullptr;
  if (!p) return;
  CStampOrigins& o = StampOrigins();
  CSingleLock guard(&o.lock, TRUE);
  const auto it = o.tables.find(p);
  if (it != o.tables.end()) it->second.erase(StampName(pszTable));
}

// Whether the memory row's stamp was read from (or written to) the database access reaches,
// and is still the stamp read or written.
bool ReadFromHere(const CQDBAccess& access, const CQShmTable<_updatestatus>& memory, const std::string& strName,
                  __time64_t tStamp) {
  CStampOrigins& o = StampOrigins();
  CSingleLock guard(&o.lock, TRUE);
  const auto table = o.tables.find(&memory);
  if (table == o.tables.end()) return false;
  const auto it = table->second.find(strName);
  return it != table->second.end() && it->second.tStamp == tStamp && it->second.strSource == SourceOf(access);
}

void AppendStatus(const CQDBAccess& access, LPCSTR pszTable, __time64_t tUpdate, __time64_t tReceive) {
  CQShmTable<_updatestatus>* p = StatusTable(access);
  if (!p) return;
  _updatestatus rec = {};
  QVCopyField(rec.USERNAME, sizeof(rec.USERNAME), access.m_strUser);
  QVCopyField(rec.TABLENAME, sizeof(rec.TABLENAME), pszTable);
  rec.UDATE = tUpdate;
  rec.RECEIVE = tReceive;
  // A stamp left out makes the check before a save blind to that table: say so.
  if (p->GetCount() >= p->GetCapacity()) {
    CString strLine;
    strLine.Format("update status of [%s] not kept: the status table is full", pszTable);
    QVTransferLog(strLine);
    return;
  }
  p->Add(rec);
}

}  // namespace

_updatestatus* QVFindStatus(const CQDBAccess& access, LPCSTR pszTable) {
  CQShmTable<_updatestatus>* p = StatusTable(access);
  if (!p) return nullptr;
  for (int i = 0; i < p->GetCount(); ++i)
    if (NameIs(*p->GetAt(i), pszTable)) return p->GetAt(i);
  return nullptr;
}

void QVStampLoaded(const CQDBAccess& access, LPCSTR pszTable, __time64_t tDb) {
  if (_updatestatus* p = QVFindStatus(access, pszTable))
    p->UDATE = tDb;
  else
    AppendStatus(access, pszTable, tDb, tDb);
  NoteOrigin(access, pszTable, tDb);
}

void QVStampConfirmed(const CQDBAccess& access, LPCSTR pszTable, __time64_t tDb) {
  const _updatestatus* p = QVFindStatus(access, pszTable);
  if (p && p->UDATE == tDb && tDb != QV_LOAD_INCOMPLETE) NoteOrigin(access, pszTable, tDb);
}

void QVMarkLoadIncomplete(const CQDBAccess& access, LPCSTR pszTable) {
  if (_updatestatus* p = QVFindStatus(access, pszTable))
    p->UDATE = QV_LOAD_INCOMPLETE;
  else
    AppendStatus(access, pszTable, QV_LOAD_INCOMPLETE, 0);
  ForgetOrigin(access, pszTable);
}

BOOL QVIsLoadIncomplete(const CQDBAccess& access, LPCSTR pszTable) {
  const _updatestatus* p = QVFindStatus(access, pszTable);
  return p && p->UDATE == QV_LOAD_INCOMPLETE;
}

void QVStampSaved(const CQDBAccess& access, LPCSTR pszTable, __time64_t tSave) {
  CQShmTable<_updatestatus>* p = StatusTable(access);
  if (!p) return;
  bool bFound = false;
  for (int i = 0; i < p->GetCount(); ++i) {
    _updatestatus* row = p->GetAt(i);
    if (!NameIs(*row, pszTable)) continue;
    row->UDATE = row->RECEIVE = tSave;
    bFound = true;
  }
  if (!bFound) AppendStatus(access, pszTable, tSave, tSave);
  NoteOrigin(access, pszTable, tSave);
}

// ---- the guard of a save ----------------------------------------------------------------------

const char QV_SAVED_BY_OTHERS_TEXT[] = "他のユーザーが読込みの後にデータベースを更新しました。";

namespace {

// A statement handle of a connection, freed when it goes out of scope.
struct CGuardStatement {
  explicit CGuardStatement(SQLHDBC hdbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &h))) h = SQL_NULL_HSTMT;
  }
  ~CGuardStatement() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
  SQLHSTMT h = SQL_NULL_HSTMT;
};

// An update time as the update check reads it (CQDBAccess::ReadUpdateStatus): whatever form
// the database hands the column over in; 0 for none.
__time64_t GuardTime(const std::string& strText) {
  COleDateTime dt;
  if (strText.empty() || !dt.ParseDateTime(strText.c_str()) || dt.GetStatus() != COleDateTime::valid) return 0;
  if (dt.GetYear() < 1970 || dt.GetYear() > 3000) return 0;
  const __time64_t t =
      AfxLocalTime64(dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond());
  return t == -1 ? 0 : t;
}

int GuardFailed(const CQDBAccess& access, SQLHSTMT hstmt, LPCSTR pszSQL, CString& strMessage) {
  AFX_ODBC_DIAG diag = {};
  if (hstmt != SQL_NULL_HSTMT) AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, diag);
  strMessage.Format("ERROR:WriteDBFromMem [%s] [%s] [%s]", pszSQL, diag.szState, diag.strMessage.c_str());
  if (QVIsLockWaitOut(diag.szState, diag.strMessage.c_str()))
    strMessage += " " + QVLockedText(access, access.m_strUpdateStatusTable);
  QVTransferLog(strMessage);
  return -1;
}

// The statement that makes the update-status table this save's until it ends: PostgreSQL
// locks the table itself (its rows are deleted and inserted again by a save, so row locks
// would not hold a second save back); elsewhere a write to its rows takes the database's
// write lock (SQLite) or the rows' locks.
CString GuardLockStatement(const CQDBAccess& access, SQLHDBC hdbc) {
  const CString strTable = access.QualifiedName(access.m_strUpdateStatusTable);
  if (DbmsIs(hdbc, L"PostgreSQL")) return "LOCK TABLE " + strTable + " IN EXCLUSIVE MODE";
  return "UPDATE " + strTable + " SET " + access.m_strTableNameColumn + " = " + access.m_strTableNameColumn;
}

}  // namespace

int QVGuardSave(const CQDBAccess& access, SQLHDBC hdbc, CString& strMessage) {
  strMessage.Empty();
  CQShmTable<_updatestatus>* pMemory = StatusTable(access);
  if (!pMemory) return 1;  // nothing was read: nothing to compare with
  CGuardStatement stmt(hdbc);
  if (stmt.h == SQL_NULL_HSTMT) return GuardFailed(access, SQL_NULL_HSTMT, "SQLAllocHandle", strMessage);
  const CString strLock = GuardLockStatement(access, hdbc);
  SQLRETURN rc = AfxOdbcExecDirect(stmt.h, strLock);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return GuardFailed(access, stmt.h, strLock, strMessage);
  SQLFreeStmt(stmt.h, SQL_CLOSE);
  CString strSelect;
  strSelect.Format("Select %s,%s From %s", (LPCSTR)access.m_strTableNameColumn, (LPCSTR)access.m_strUpdateTimeColumn,
                   (LPCSTR)access.QualifiedName(access.m_strUpdateStatusTable));
  rc = AfxOdbcExecDirect(stmt.h, strSelect);
  if (!SQL_SUCCEEDED(rc)) return GuardFailed(access, stmt.h, strSelect, strMessage);
  std::map<std::string, __time64_t> database;  // the first row of a name counts
  while (SQL_SUCCEEDED(rc = SQLFetch(stmt.h))) {
    std::string strName, strTime;
    bool bNameNull = false, bTimeNull = false;
    if (!SQL_SUCCEEDED(AfxOdbcGetText(stmt.h, 1, strName, bNameNull)) ||
        !SQL_SUCCEEDED(AfxOdbcGetText(stmt.h, 2, strTime, bTimeNull)))
      return GuardFailed(access, stmt.h, strSelect, strMessage);
    char szName[sizeof(_updatestatus::TABLENAME)];
    QVCopyField(szName, sizeof szName, strName.c_str());
    database.emplace(szName, bTimeNull ? 0 : GuardTime(strTime));
  }
  if (rc != SQL_NO_DATA) return GuardFailed(access, stmt.h, strSelect, strMessage);
  std::set<std::string> seen;
  for (int i = 0; i < pMemory->GetCount(); ++i) {
    const _updatestatus& row = *pMemory->GetAt(i);
    char szName[sizeof row.TABLENAME];
    QVCopyField(szName, sizeof szName, std::string(row.TABLENAME, strnlen(row.TABLENAME, sizeof row.TABLENAME)).c_str());
    if (!seen.insert(szName).second || row.UDATE == QV_LOAD_INCOMPLETE) continue;
    if (!ReadFromHere(access, *pMemory, szName, row.UDATE)) continue;  // not read from here: nothing to compare
    const auto it = database.find(szName);
    const __time64_t tDb = it == database.end() ? 0 : it->second;
    if (tDb == row.UDATE) continue;
    char szMemory[CQStrTime::TEXT_LENGTH + 1] = "", szDb[CQStrTime::TEXT_LENGTH + 1] = "";
    QVFormatDbTime(row.UDATE, szMemory);
    QVFormatDbTime(tDb, szDb);
    strMessage.Format("%s [%s] read %s, in the database %s: nothing saved", QV_SAVED_BY_OTHERS_TEXT,
                      (LPCSTR)access.QualifiedName(szName), szMemory, it == database.end() ? "none" : szDb);
    QVTransferLog(strMessage);
    return 0;
  }
  return 1;
}

// ---- the array connection -------------------------------------------------------------------

namespace {
CQDBOdbc* g_pTransferOdbc = nullptr;
}

CQDBOdbc* QVGetTransferOdbc() { return g_pTransferOdbc; }

CQTransferConnection::CQTransferConnection() { g_pTransferOdbc = &m_odbc; }

CQTransferConnection::~CQTransferConnection() {
  m_odbc.Disconnect();  // harmless when already disconnected
  g_pTransferOdbc = nullptr;
}
