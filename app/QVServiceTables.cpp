// QVServiceTables.cpp - run state and external requests over plain SQL.
#include "QVServiceTables.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#include "CQDBAccess.h"
#include "CQStoreSettings.h"
#include "QVDbTransfer.h"

namespace {

// Columns run left to right by table: the first three names belong to the run-state table, the
// other five to the request table. Table names pass through QualifiedName, but column names go
// into the statements as they stand, so each must be usable in SQL without quoting.
struct SchemeNames {
  LPCSTR runTable, startCol, planStateCol;
  LPCSTR reqTable, stopCol, planReqCol, resultCol, messageCol;
};

// Filled by position, in the field order of SchemeNames. Every name is plain text, so two swapped
// entries would still compile and a statement would address the wrong column.
const SchemeNames kNames[3] = {
    {"QV_起動状態管理", "起動状態", "計画状態", "QV_リクエスト管理", "終了依頼", "計画依頼種別", "依頼結果", "メッセージ"},
    {"QV_CONDITION", "STARTCONDITION", "PLANCONDITION", "QV_REQUEST", "STOPREQUEST", "PLANREQUEST", "RESULT", "MESSAGE"},
    {"QV_E_ACTIVATIONMGMT", "ACTIVATIONSTATUS", "SCHEDULESTATUS", "QV_E_REQUESTMGMT", "STOPREQUEST",
     "SCHEDULEREQUESTTYPE", "REQUESTRESULT", "RESULTMESSAGE"}};

// A mode outside 0 to 2 takes the first row, so the index stays inside the array: 3 and -1 both
// give scheme 0.
const SchemeNames& Names(const CQLogonValues& l) { return kNames[l.nMode >= 0 && l.nMode <= 2 ? l.nMode : 0]; }

CQDBAccess Access(const CQLogonValues& l) {
  return CQDBAccess(l.strDataSource, l.strUser, l.strPassword, l.strOwner, l.nMode);
}

// nCode stays -1 and strState empty when no driver exception supplied the reason, as with a
// refused or cancelled logon.
struct DbError {
  int nCode = -1;
  CString strText;
  CString strState;
};

// Copies the parts out so that the caller can delete the exception before it formats and logs the
// line.
void ErrorParts(CDBException* e, int& nCode, CString& strText, CString& strState) {
  nCode = e->m_nRetCode;
  strText = e->m_strError;
  strState = e->m_strStateNativeOrigin;
}

// Opens db with the logon (S1); FALSE with the reason when refused or failed.
BOOL OpenLogon(CDatabase& db, const CQLogonValues& l, DWORD dwOptions, DbError* pError = nullptr) {
  // Stands in when the caller wants no reason, so the code below can fill err without testing
  // pError.
  DbError local;
  DbError& err = pError ? *pError : local;
  // Tested ahead of the open, so a refused logon makes no connection attempt.
  if (!Access(l).IsConnectSafe()) {
    err.strText = "the logon holds a connection separator";
    return FALSE;
  }
  try {
    // Another program holding the service tables locked must not hold the poll, the run state
    // or a request's answer for longer than the lock wait.
    if (!Access(l).OpenLimited(db, dwOptions)) {
      err.strText = "connection cancelled";
      return FALSE;
    }
  } catch (CDBException* e) {
    ErrorParts(e, err.nCode, err.strText, err.strState);
    e->Delete();
    return FALSE;
  }
  // Set once the connection is open, for the statements that follow. A poll that reuses an open
  // connection skips OpenLogon and keeps this timeout.
  db.SetQueryTimeout(CQDBAccess::QUERY_TIMEOUT);
  return TRUE;
}

// Integer of a text field; false when the field is not text.
bool TextValue(CRecordset& rs, short nIndex, int& nValue) {
  // A variant keeps the field's kind, so NULL and non-text values can be told from text; reading
  // into a CString would lose that.
  CDBVariant v;
  rs.GetFieldValue(nIndex, v);
  // nValue is left as it was on this way out; QVGetRunStatus relies on that when a row holds no
  // text.
  if (v.m_dwType != DBVT_STRING || !v.m_pstring) return false;
  nValue = QVLeadingInt(*v.m_pstring);
  return true;
}

int TextValueOr(CRecordset& rs, short nIndex, int nOtherwise) {
  int n = 0;
  return TextValue(rs, nIndex, n) ? n : nOtherwise;
}

// The plan request's code from its text: blank or 0 is none, a text starting with a number of
// 1 or more is that number (at most INT_MAX), anything else is unreadable.
int PlanRequestCode(const CString& strText) {
  // Examples: an empty text gives 0, " 7x" gives 7, "abc" and "-3" give QV_REQ_UNREADABLE. The
  // limit INT_MAX is the same number as QV_REQ_UNREADABLE, so a text of 99999999999 yields that
  // code too.
  LPCSTR p = strText;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') return 0;
  char* pEnd = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would turn a
  // valid number into INT_MAX.
  errno = 0;
  const long long ll = strtoll(p, &pEnd, 10);
  // pEnd still at p means that no digits were read, which a plain result of 0 could not tell from
  // a real "0".
  if (pEnd == p || ll < 0) return QV_REQ_UNREADABLE;
  return errno == ERANGE || ll > INT_MAX ? INT_MAX : static_cast<int>(ll);
}

}  // namespace

// "12abc" gives 12 and "abc" gives 0, so a caller cannot tell a text without a number from a zero;
// PlanRequestCode does its own parsing for that reason.
int QVLeadingInt(LPCSTR pszText) {
  if (!pszText) return 0;
  while (*pszText == ' ' || *pszText == '\t') ++pszText;
  return static_cast<int>(strtol(pszText, nullptr, 10));
}

void QVAppLog(LPCSTR pszText) {
  if (QVStoreSettings().pfnWriteLog) QVStoreSettings().pfnWriteLog(pszText);
}

CString QVRunStatusSelect(const CQLogonValues& logon) {
  const SchemeNames& n = Names(logon);
  CString str;
  str.Format("Select %s From %s", n.startCol, (LPCSTR)Access(logon).QualifiedName(n.runTable));
  return str;
}

// The column order is a contract with QVReadRequestStatus, which reads the stop request as field 0
// and the plan request as field 1.
CString QVRequestSelect(const CQLogonValues& logon) {
  const SchemeNames& n = Names(logon);
  CString str;
  str.Format("SELECT %s,%s FROM %s", n.stopCol, n.planReqCol, (LPCSTR)Access(logon).QualifiedName(n.reqTable));
  return str;
}

// A return of 1 means that the select ran, not that a state was found: with an empty table or no
// text value nStartState keeps the caller's value, so set it before the call.
int QVGetRunStatus(CDatabase& db, const CQLogonValues& logon, int& nStartState, CString& strError) {
  strError.Empty();
  const CString strSQL = QVRunStatusSelect(logon);
  try {
    DbError err;
    if (!OpenLogon(db, logon, 0, &err)) {
      strError.Format("ERROR:GetRunStatus[%s] [%d] [%s] [%s]", (LPCSTR)strSQL, err.nCode, (LPCSTR)err.strText,
                      (LPCSTR)err.strState);
      QVAppLog(strError);
      return 0;
    }
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly | CRecordset::executeDirect);
    // Rows without text do not overwrite an earlier state: "1" followed by NULL leaves 1.
    while (!rs.IsEOF()) {
      TextValue(rs, 0, nStartState);
      rs.MoveNext();
    }
    rs.Close();
    db.Close();
    return 1;
  } catch (CDBException* e) {
    int nCode;
    CString strText, strState;
    ErrorParts(e, nCode, strText, strState);
    e->Delete();
    strError.Format("ERROR:GetRunStatus[%s] [%d] [%s] [%s]", (LPCSTR)strSQL, nCode, (LPCSTR)strText,
                    (LPCSTR)strState);
    QVAppLog(strError);
    if (db.IsOpen()) db.Close();
    return 0;
  }
}

// Any nWhich other than QV_RUN_START writes the plan state.
int QVSetRunStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue) {
  const SchemeNames& n = Names(logon);
  int nResult = 1;
  try {
    DbError err;
    if (!OpenLogon(db, logon, 0, &err)) {  // a statement on no connection cannot run
      CString strLine;
      strLine.Format("ERROR:SetRunStatus [%d] [%s] [%s]", err.nCode, (LPCSTR)err.strText, (LPCSTR)err.strState);
      QVAppLog(strLine);
      return 0;
    }
    CString strSQL;
    // There is no WHERE, so every row of the table takes the value. Only the low byte is written:
    // 258 becomes '2'.
    strSQL.Format("UPDATE %s SET %s = '%d'", (LPCSTR)Access(logon).QualifiedName(n.runTable),
                  nWhich == QV_RUN_START ? n.startCol : n.planStateCol, nValue & 0xFF);
    db.ExecuteSQL(strSQL);
  } catch (CDBException* e) {
    int nCode;
    CString strText, strState, strLine;
    ErrorParts(e, nCode, strText, strState);
    e->Delete();
    strLine.Format("ERROR:SetRunStatus [%d] [%s] [%s]", nCode, (LPCSTR)strText, (LPCSTR)strState);
    QVAppLog(strLine);
    nResult = 0;
  }
  if (db.IsOpen()) db.Close();
  return nResult;
}

int QVGetRequestStatus(CDatabase& db, const CQLogonValues& logon) {
  CQRequestRead read;
  return QVReadRequestStatus(db, logon, read);
}

int QVReadRequestStatus(CDatabase& db, const CQLogonValues& logon, CQRequestRead& read) {
  // Clears what an earlier poll left, since the ways out below do not fill every field.
  read = CQRequestRead();
  // Declared outside the try so that the handler can close it. It only holds the address of db
  // here, which may still be closed.
  CRecordset rs(&db);
  try {
    if (!db.IsOpen() && !OpenLogon(db, logon, CDatabase::openReadOnly)) {
      QVAppLog("接続エラー GetRequestStatus()");
      return -1;
    }
    rs.Open(CRecordset::forwardOnly, QVRequestSelect(logon), CRecordset::readOnly | CRecordset::executeDirect);
    // An empty table keeps -1, the same answer as a failed read.
    int nResult = -1;
    if (!rs.IsEOF()) {
      CDBVariant v;
      rs.GetFieldValue(static_cast<short>(1), v);
      read.bPlanNull = v.m_dwType == DBVT_NULL;
      if (read.bPlanNull) {
        nResult = 0;
      } else if (v.m_dwType == DBVT_STRING && v.m_pstring) {
        read.strPlan = *v.m_pstring;
        nResult = PlanRequestCode(read.strPlan);
      } else {
        nResult = QV_REQ_UNREADABLE;  // a value that is not text holds no request number
      }
      // The stop request is read whatever the plan request holds: a value nobody can read
      // must not keep the program from hearing that it is to close.
      read.nStop = TextValueOr(rs, 0, -1);
      // The stop request decides only when no plan request is pending. Stop 1 gives 11 and 2 gives
      // 12, while 0 or -1 passes through unchanged. With plan 3 and stop 1 the result is 3, and
      // the stop is seen only in read.nStop.
      if (nResult == 0) nResult = read.nStop > 0 ? 10 + read.nStop : read.nStop;
    }
    rs.Close();
    // Set last, so an exception before this point leaves nCode at -1 like the return value, even
    // if strPlan or nStop is already filled.
    read.nCode = nResult;
    return nResult;
  } catch (CDBException* e) {
    int nCode;
    CString strText, strState, strLine;
    ErrorParts(e, nCode, strText, strState);
    e->Delete();
    strLine.Format("ERROR:GetRequestStatus[%d] [%s] [%s]", nCode, (LPCSTR)strText, (LPCSTR)strState);
    QVAppLog(strLine);
    if (rs.IsOpen()) rs.Close();
    return -1;
  }
}

namespace {

// None of the three statements has a WHERE, so they change every row whatever request it holds;
// QVAnswerPlanRequestRead is the conditional form. A stop write uses its own fixed message and
// ignores strMessage, a plan write leaves result and message alone, and the last form also clears
// the plan request. Only the result code is cut to its low byte.
CString RequestUpdate(const CQLogonValues& logon, int nWhich, int nValue, const CString& strMessage) {
  const SchemeNames& n = Names(logon);
  const CString strTable = Access(logon).QualifiedName(n.reqTable);
  CString str;
  if (nWhich == QV_REQ_STOP)
    str.Format("UPDATE %s SET %s = '%d', %s = '0', %s = %s", (LPCSTR)strTable, n.stopCol, nValue, n.resultCol,
               n.messageCol, (LPCSTR)CQDBAccess::QuoteLiteral("終了しました"));
  else if (nWhich == QV_REQ_PLAN)
    str.Format("UPDATE %s SET %s = '%d'", (LPCSTR)strTable, n.planReqCol, nValue);
  else
    str.Format("UPDATE %s SET %s = '0', %s = '%d', %s = %s", (LPCSTR)strTable, n.planReqCol, n.resultCol,
               nValue & 0xFF, n.messageCol, (LPCSTR)CQDBAccess::QuoteLiteral(strMessage));
  return str;
}

bool ReadBackDone(int nReading, int nPrevious, int nReadings, int nWhich, int nValue) {
  // The reading is a request code, in which a stop request has 10 added: a written stop of 1 comes
  // back as 11.
  if (nReading == -1 || nReading == nValue || nReading == nValue + 10) return true;
  // Writing a result clears the plan request, so a stop request of 1 or 2 still pending shows
  // through as 11 or 12.
  if (nWhich == QV_REQ_RESULT && (nReading == 11 || nReading == 12)) return true;
  // After a result of 1 with no stop pending the readings are 0 and 0, and the second ends the
  // wait. The first reading is never compared, as nPrevious holds no reading yet.
  return nReadings > 1 && nReading == nPrevious;  // S4: a constant other value ends the wait
}

}  // namespace

int QVWriteRequestStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue,
                         const CString& strMessage) {
  int nResult = 0;
  try {
    DbError err;
    if (OpenLogon(db, logon, 0, &err)) {
      db.ExecuteSQL(RequestUpdate(logon, nWhich, nValue, strMessage));
      // Reached only when ExecuteSQL did not throw, so a failed statement leaves 0.
      nResult = 1;
    } else {
      CString strLine;
      strLine.Format("ERROR:SetRequestStatus [%d] [%s] [%s]", err.nCode, (LPCSTR)err.strText, (LPCSTR)err.strState);
      QVAppLog(strLine);
    }
  } catch (CDBException* e) {
    int nCode;
    CString strText, strState, strLine;
    ErrorParts(e, nCode, strText, strState);
    e->Delete();
    strLine.Format("ERROR:SetRequestStatus [%d] [%s] [%s]", nCode, (LPCSTR)strText, (LPCSTR)strState);
    QVAppLog(strLine);
  }
  if (db.IsOpen()) db.Close();
  return nResult;
}

// Neither the write's outcome nor the read-back is reported; a caller that must know whether the
// row was written uses QVWriteRequestStatus.
int QVSetRequestStatus(CDatabase& db, const CQLogonValues& logon, int nWhich, int nValue, CString& strMessage) {
  QVWriteRequestStatus(db, logon, nWhich, nValue, strMessage);
  // Emptied only after the write, which still needs the text.
  if (nWhich == QV_REQ_RESULT) strMessage.Empty();
  // The read-back runs over a connection of its own, so that it never shares one with the
  // data-link thread's poll.
  CDatabase dbRead;
  int nPrevious = -2;
  // The sleeps alone can add up to about 51 seconds (1024 times 50 ms), and the calling thread is
  // blocked meanwhile.
  for (int i = 1; i <= 1024; ++i) {
    // The first reading opens dbRead and later ones reuse it, so the loop does not connect again
    // each time.
    const int nReading = QVGetRequestStatus(dbRead, logon);
    if (ReadBackDone(nReading, nPrevious, i, nWhich, nValue)) break;
    nPrevious = nReading;
    Sleep(50);
  }
  if (dbRead.IsOpen()) dbRead.Close();
  return -1;
}

namespace {

// strSQLite, when given, is run instead of strSQL on a SQLite data source.
int QVServiceTablesExec(CDatabase& db, const CQLogonValues& logon, const CString& strSQL, LPCSTR pszWhat,
                        const CString& strSQLite = CString()) {
  int nResult = 1;
  try {
    DbError err;
    if (!OpenLogon(db, logon, 0, &err)) {
      CString strLine;
      strLine.Format("ERROR:%s [%d] [%s] [%s]", pszWhat, err.nCode, (LPCSTR)err.strText, (LPCSTR)err.strState);
      QVAppLog(strLine);
      return 0;
    }
    // The kind of data source is asked of the live connection handle, so this must follow
    // OpenLogon. The result of 1 means that the statement raised no exception; the number of rows
    // changed is not looked at.
    db.ExecuteSQL(!strSQLite.IsEmpty() && QVIsSQLite(db.m_hdbc) ? strSQLite : strSQL);
  } catch (CDBException* e) {
    int nCode;
    CString strText, strState, strLine;
    ErrorParts(e, nCode, strText, strState);
    e->Delete();
    strLine.Format("ERROR:%s [%d] [%s] [%s]", pszWhat, nCode, (LPCSTR)strText, (LPCSTR)strState);
    QVAppLog(strLine);
    nResult = 0;
  }
  if (db.IsOpen()) db.Close();
  return nResult;
}

}  // namespace

// Matches the code's plain decimal spelling only: code 3 finds '3' but not ' 3' or '03'. For
// those, pass the text as read to QVAnswerPlanRequestRead.
int QVAnswerPlanRequest(CDatabase& db, const CQLogonValues& logon, int nCode, int nResult, const CString& strMessage) {
  CString strCode;
  strCode.Format("%d", nCode);
  return QVAnswerPlanRequestRead(db, logon, strCode, nResult, strMessage);
}

int QVAnswerPlanRequestRead(CDatabase& db, const CQLogonValues& logon, const CString& strRead, int nResult,
                            const CString& strMessage, BOOL bNotText) {
  const SchemeNames& n = Names(logon);
  CString strSQL;
  // The plan request is both set and tested; SQL evaluates the WHERE on the old value. Keep the
  // condition last and single, because the SQLite form below appends an OR to this text.
  strSQL.Format("UPDATE %s SET %s = '0', %s = '%d', %s = %s WHERE %s = %s",
                (LPCSTR)Access(logon).QualifiedName(n.reqTable), n.planReqCol, n.resultCol, nResult & 0xFF,
                n.messageCol, (LPCSTR)CQDBAccess::QuoteLiteral(strMessage), n.planReqCol,
                (LPCSTR)CQDBAccess::QuoteLiteral(strRead));
  if (!bNotText) return QVServiceTablesExec(db, logon, strSQL, "SetRequestStatus");
  // SQLite keeps a binary value in a text column as it is, and the driver hands it over as a
  // text that never equals it: such a value is answered by its kind. No request an outside
  // program writes is binary, so no request written meanwhile is answered with it.
  CString strSQLite;
  strSQLite.Format("%s OR typeof(%s) = 'blob'", (LPCSTR)strSQL, n.planReqCol);
  // Both texts are handed over; other data sources still run the plain comparison.
  return QVServiceTablesExec(db, logon, strSQL, "SetRequestStatus", strSQLite);
}

// Has no WHERE and leaves the plan request column untouched, so a plan request still pending stays
// in the table.
int QVAnswerStopRequest(CDatabase& db, const CQLogonValues& logon, int nResult, const CString& strMessage) {
  const SchemeNames& n = Names(logon);
  CString strSQL;
  strSQL.Format("UPDATE %s SET %s = '0', %s = '%d', %s = %s", (LPCSTR)Access(logon).QualifiedName(n.reqTable),
                n.stopCol, n.resultCol, nResult & 0xFF, n.messageCol, (LPCSTR)CQDBAccess::QuoteLiteral(strMessage));
  return QVServiceTablesExec(db, logon, strSQL, "SetRequestStatus");
}

// Uses a connection of its own and writes no log line on failure. An empty table also answers 0.
// Use strFields only after a 1, since an exception midway can leave some of them filled.
int QVReadRequestRow(const CQLogonValues& logon, CString (&strFields)[4]) {
  const SchemeNames& n = Names(logon);
  CDatabase db;
  int nResult = 0;
  try {
    if (!OpenLogon(db, logon, CDatabase::openReadOnly)) return 0;
    CString strSQL;
    // The column order fixes the meaning of strFields 0 to 3, as the loop below copies by
    // position.
    strSQL.Format("SELECT %s, %s, %s, %s FROM %s", n.stopCol, n.planReqCol, n.resultCol, n.messageCol,
                  (LPCSTR)Access(logon).QualifiedName(n.reqTable));
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly | CRecordset::executeDirect);
    if (!rs.IsEOF()) {
      for (short i = 0; i < 4; ++i) rs.GetFieldValue(i, strFields[i]);
      nResult = 1;
    }
    rs.Close();
  } catch (CDBException* e) {
    e->Delete();
    nResult = 0;
  }
  if (db.IsOpen()) db.Close();
  return nResult;
}
