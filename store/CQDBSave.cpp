// CQDBSave.cpp - the database save: the chosen memory tables replace their rows in the
// database, each table's update-status row is renewed, and the modified flags are cleared;
// row by row over the caller's connection or with parameter arrays over a connection of
// its own, in one transaction either way where the data source has transactions (X3).
#include "CQDBAccess.h"

#include <string.h>
#include <time.h>
#include <vector>

#include "CQRegistry.h"
#include "CQStrTime.h"
#include "CQVelkm.h"
#include "QVDbRes.h"
#include "QVDbTransfer.h"

namespace {

// The save choice applies to one save only: read it (creating it with -1) and put -1 back.
int TakeSaveTables(CQDBAccess& a) {
  // A choice the caller made for this save stands in for the selection (the registry is
  // left for the next interactive save).
  if (a.m_nSaveChoice != -1) {
    const int nChoice = a.m_nSaveChoice;
    a.m_nSaveChoice = -1;
    return nChoice;
  }
  int nValue = -1;
  CQRegistry reg;
  if (!reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1)) return -1;
  if (reg.ReadDword("SaveTables", nValue, 1, -1) != QVREG_OK) nValue = -1;
  reg.WriteDword("SaveTables", -1);
  return nValue;
}

// A save switch of the parameter store is off when its value text begins with 0; the later
// of two rows of one name counts, as in the parameter index.
bool SwitchedOff(const CQDBAccess& a, LPCSTR pszName) {
  if (!a.m_pMasters) return false;
  const CQShmTable<_scheduleparam>& t = a.m_pMasters->m_scheduleparam;
  const _scheduleparam* pFound = nullptr;
  for (int i = 0; t.GetData() && i < t.GetCount(); ++i)
    if (strncmp(t.GetAt(i)->NAME, pszName, sizeof(t.GetAt(i)->NAME)) == 0) pFound = t.GetAt(i);
  return pFound && pFound->DATA[0] == '0';
}

bool IsChosen(const CQDBAccess& a, const CQDBTableDesc& t, int nSaveTables, int bAllTables) {
  const char* pszName = t.name[a.m_nMode];
  bool bChosen;
  if (nSaveTables == -1) {
    if (a.m_strParamTable == pszName) t.SetModified(1);  // written on every such save
    bChosen = bAllTables || t.GetModified() != 0;
  } else {
    bChosen = (static_cast<unsigned>(nSaveTables) >> (t.nSaveNumber - 1) & 1u) != 0;
  }
  if (a.m_strResourcePlanTable == pszName && SwitchedOff(a, "KP_RESPLANSAVEENB")) return false;
  if (a.m_strItemPlanTable == pszName && SwitchedOff(a, "KP_ITEMPLANSAVEENB")) return false;
  return bChosen;
}

void SaveProgress(const CQDBAccess& a, const CQDBTableDesc& t, int nIndex) {
  if (a.m_pMasters) a.m_pMasters->SetProgressText(t.name[a.m_nMode], a.m_nTables, nIndex + 1);
}

// A table whose last load stopped early is never written back (X2).
bool SkipIncomplete(CQDBAccess& a, const CQDBTableDesc& t) {
  if (!QVIsLoadIncomplete(a, t.name[a.m_nMode])) return false;
  CString str;
  str.Format("[%-30s]は読込みが完了していないため書込みませんでした。", (LPCSTR)a.QualifiedName(t.name[a.m_nMode]));
  QVTransferLog(str);
  return true;
}

void LogTableWritten(CQDBAccess& a, const CQDBTableDesc& t) {
  CString str;
  str.Format(a.LoadMessageText(IDS_QV_TABLE_WRITTEN), (LPCSTR)a.QualifiedName(t.name[a.m_nMode]));
  QVTransferLog(str);
}

// What a written table takes on once its rows are in the database for good.
void Settle(const CQDBAccess& a, const std::vector<const CQDBTableDesc*>& tables, __time64_t tSave) {
  for (const CQDBTableDesc* t : tables) {
    t->SetModified(0);
    QVStampSaved(a, t->name[a.m_nMode], tSave);
  }
}

int PartCount(const CQDBAccess& a, const CQDBTableDesc& t) { return t.name[3 + a.m_nMode][0] != '\0' ? 2 : 1; }

CString PartName(const CQDBAccess& a, const CQDBTableDesc& t, int nPart) {
  return a.QualifiedName(t.name[nPart == 0 ? a.m_nMode : 3 + a.m_nMode]);
}

CString FormatDbErrorText(const CString& strSQL, const CDBException* e) {
  CString str;
  str.Format("ERROR:WriteDBFromMem [%s] [%d] [%s] [%s]", (LPCSTR)strSQL, static_cast<int>(e->m_nRetCode),
             (LPCSTR)e->m_strError, (LPCSTR)e->m_strStateNativeOrigin);
  return str;
}

char* RecordOf(const CQDBTableDesc& t, int r) {
  return static_cast<char*>(t.GetRecords()) + static_cast<size_t>(r) * static_cast<size_t>(t.nRecordSize);
}

// ---- row mode ------------------------------------------------------------------------------

// A statement of the caller's connection, freed when it goes out of scope.
struct CStatement {
  explicit CStatement(CDatabase& db) : h(db.AllocStatement()) {}
  ~CStatement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
  HSTMT h;
};

// Inserts the records of one part, one execution per record. Every refused record is logged
// with its place; the first one's diagnostics go to strError. The number refused.
int InsertRowByRow(CQDBAccess& a, CDatabase& db, const CQDBTableDesc& t, int nPart, const CString& strSQL,
                   CString& strError) {
  CStatement stmt(db);
  SQLRETURN rc = AfxOdbcPrepare(stmt.h, strSQL);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, &db, stmt.h);
  CQTransferBuffers buffers;
  if (!buffers.Allocate(t, 1)) AfxThrowMemoryException();
  const std::vector<CQParamItem> items = buffers.PartItems(nPart);
  const char* const names[2] = {t.name[a.m_nMode], t.name[3 + a.m_nMode]};
  rc = a.BindParameters(stmt.h, nPart, names, t.nColumns, t.bIdColumn, items.data(), t.columns);
  if (rc != SQL_SUCCESS) AfxThrowDBException(rc, &db, stmt.h);
  const CString strPart = PartName(a, t, nPart);
  int nRefused = 0;
  for (int r = 0; r < t.GetCount(); ++r) {
    buffers.WriteRow(0, RecordOf(t, r), r, a.m_nTrimLeft == 1, nPart);
    rc = SQLExecute(stmt.h);
    if (rc == SQL_SUCCESS) continue;
    AFX_ODBC_DIAG diag = {};
    AfxOdbcGetDiagRec(SQL_HANDLE_STMT, stmt.h, 1, diag);
    CString str;
    str.Format("[%s] %s Row[%d]", (LPCSTR)strPart, diag.strMessage.c_str(), r);
    QVTransferLog(str);
    QVTransferLog(diag.szState);
    if (SQL_SUCCEEDED(rc)) continue;  // written, with a remark
    if (nRefused++ == 0)
      strError.Format("ERROR:WriteDBFromMem [%s] [%d] [%s] [%s]", (LPCSTR)strSQL, static_cast<int>(rc),
                      diag.strMessage.c_str(), diag.szState);
  }
  return nRefused;
}

// ---- array mode ----------------------------------------------------------------------------------

// The array save's transaction: begun where the data source has transactions, rolled back
// unless committed.
class CArrayTransaction {
public:
  explicit CArrayTransaction(CQDBOdbc& odbc) : m_odbc(odbc) {
    SQLUSMALLINT nCapable = SQL_TC_NONE;
    if (!SQL_SUCCEEDED(SQLGetInfoW(odbc.m_hdbc, SQL_TXN_CAPABLE, &nCapable, sizeof(nCapable), NULL)) ||
        nCapable == SQL_TC_NONE)
      return;
    m_bActive = SQL_SUCCEEDED(SQLSetConnectAttrW(odbc.m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                                 reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
  }
  ~CArrayTransaction() {
    if (m_bActive) SQLEndTran(SQL_HANDLE_DBC, m_odbc.m_hdbc, SQL_ROLLBACK);
  }
  bool IsActive() const { return m_bActive; }
  SQLRETURN Commit() {
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_odbc.m_hdbc, SQL_COMMIT);
    if (SQL_SUCCEEDED(rc)) m_bActive = false;
    return rc;
  }

private:
  CQDBOdbc& m_odbc;
  bool m_bActive = false;
};

class CArraySaver {
public:
  CArraySaver(CQDBAccess& a, CQDBOdbc& odbc, int nTruncate, int nArraySize)
      : m_a(a),
        m_odbc(odbc),
        m_nTruncate(nTruncate),
        m_nArraySize(nArraySize < 1 ? 1 : nArraySize),
        m_bValueLists(QVRowsPerInsert(odbc.m_hdbc, 1, m_nArraySize) > 1) {}

  // Steps a to e of one table; false (reason logged) when the save must stop.
  bool WriteTable(const CQDBTableDesc& t) {
    // Rows in lists of values go one statement execution at a time.
    if (m_odbc.PrepareInsert(m_bValueLists ? 1 : m_nArraySize) != SQL_SUCCESS) {
      QVTransferLog(m_a.LoadMessageText(IDS_QV_SAVE_INSERT_FAILED));
      return false;
    }
    if (!m_bValueLists) NoteOneRowMode();
    if (!DeleteRows(t)) return false;
    CQTransferBuffers buffers;
    if (!buffers.Allocate(t, m_bValueLists ? m_nArraySize : m_odbc.m_nRowsPerInsert)) {
      QVTransferLog(m_a.LoadMessageText(IDS_QV_SAVE_INSERT_FAILED));
      return false;
    }
    for (int nPart = 0; nPart < PartCount(m_a, t); ++nPart)
      if (!(m_bValueLists ? InsertPartInLists(t, nPart, buffers) : InsertPart(t, nPart, buffers))) return false;
    LogTableWritten(m_a, t);
    if (m_odbc.FreeInsert() != SQL_SUCCESS) return Fail(m_odbc.m_hstmtInsert, t.name[m_a.m_nMode]);
    return true;
  }

  // The table's update-status row, replaced on the general statement.
  bool WriteStatus(const CQDBTableDesc& t, LPCSTR pszClient, LPCSTR pszTime) {
    const char* pszName = t.name[m_a.m_nMode];
    SQLRETURN rc = AfxOdbcExecDirect(m_odbc.m_hstmt, QVBuildStatusDelete(m_a, pszName));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return Fail(m_odbc.m_hstmt, m_a.m_strUpdateStatusTable);
    rc = AfxOdbcExecDirect(m_odbc.m_hstmt, QVBuildStatusInsert(m_a, pszName, pszClient, pszTime));
    if (!SQL_SUCCEEDED(rc)) return Fail(m_odbc.m_hstmt, m_a.m_strUpdateStatusTable);
    return true;
  }

private:
  void NoteOneRowMode() {
    if (m_odbc.m_nRowsPerInsert != 1 || m_bOneRowNoted) return;
    m_bOneRowNoted = true;
    QVTransferLog(m_a.LoadMessageText(IDS_QV_SAVE_ONE_ROW));
  }

  bool Fail(SQLHSTMT hstmt, LPCSTR pszLabel) {
    CString str;
    m_odbc.GetErrorText(hstmt, pszLabel, str);
    QVTransferLog(str);
    AFX_ODBC_DIAG diag = {};
    if (hstmt != SQL_NULL_HSTMT && AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, diag) == SQL_SUCCESS &&
        QVIsLockWaitOut(diag.szState, diag.strMessage.c_str()))
      QVTransferLog(QVLockedText(m_a, pszLabel));
    return false;
  }

  bool Execute(LPCSTR pszSQL) {
    SQLRETURN rc = AfxOdbcExecDirect(m_odbc.m_hstmt, pszSQL);
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
  }

  bool DeleteRows(const CQDBTableDesc& t) {
    if (m_a.m_strParamTable == t.name[m_a.m_nMode])  // only the logged-on user's rows
      return Execute(QVBuildParamDelete(m_a)) || Fail(m_odbc.m_hstmt, t.name[m_a.m_nMode]);
    for (int nPart = 0; nPart < PartCount(m_a, t); ++nPart) {
      const CString strName = PartName(m_a, t, nPart);
      bool bDone;
      if (m_nTruncate != 0) {
        bDone = Execute("truncate table " + strName);
        // Only flag 1 falls back; any other value asks for truncation or nothing.
        if (!bDone && m_nTruncate == 1) bDone = Execute("Delete From " + strName);
      } else {
        bDone = Execute("Delete From " + strName);
      }
      if (!bDone) return Fail(m_odbc.m_hstmt, t.name[nPart == 0 ? m_a.m_nMode : 3 + m_a.m_nMode]);
    }
    return true;
  }

  // An execution of a parameter array counts when every row of it went in.
  bool ArrayDone(SQLRETURN rc, const SQLUSMALLINT* pStatus, SQLULEN nProcessed, int nRows) const {
    if (rc == SQL_SUCCESS) return true;
    if (rc != SQL_SUCCESS_WITH_INFO) return false;
    if (nRows == 1 || !pStatus) return true;
    if (nProcessed < static_cast<SQLULEN>(nRows)) return false;
    for (int i = 0; i < nRows; ++i)
      if (pStatus[i] == SQL_PARAM_ERROR || pStatus[i] == SQL_PARAM_UNUSED) return false;
    return true;
  }

  bool InsertPart(const CQDBTableDesc& t, int nPart, CQTransferBuffers& buffers) {
    const CString strSQL = QVBuildInsert(m_a, t, nPart);
    const char* pszLabel = t.name[nPart == 0 ? m_a.m_nMode : 3 + m_a.m_nMode];
    const std::vector<CQParamItem> items = buffers.PartItems(nPart);
    const char* const names[2] = {t.name[m_a.m_nMode], t.name[3 + m_a.m_nMode]};
    if (!SQL_SUCCEEDED(AfxOdbcPrepare(m_odbc.m_hstmtInsert, strSQL))) return Fail(m_odbc.m_hstmtInsert, pszLabel);
    if (m_a.BindParameters(m_odbc.m_hstmtInsert, nPart, names, t.nColumns, t.bIdColumn, items.data(), t.columns) !=
        SQL_SUCCESS)
      return Fail(m_odbc.m_hstmtInsert, pszLabel);
    const BOOL bTrimLeft = m_a.m_nTrimLeft == 1;
    const int nCount = t.GetCount();
    for (int nFirst = 0; nFirst < nCount;) {
      const int nArray = m_odbc.m_nRowsPerInsert;
      const int n = nCount - nFirst < nArray ? nCount - nFirst : nArray;
      for (int r = 0; r < n; ++r) buffers.WriteRow(r, RecordOf(t, nFirst + r), nFirst + r, bTrimLeft, nPart);
      if (n == nArray) {
        SQLRETURN rc = SQLExecute(m_odbc.m_hstmtInsert);
        if (!ArrayDone(rc, nArray > 1 ? m_odbc.m_pParamStatus : nullptr, m_odbc.m_nRowsProcessed, n))
          return Fail(m_odbc.m_hstmtInsert, pszLabel);
        nFirst += n;
        continue;
      }
      if (!InsertLast(strSQL, pszLabel, nPart, t, names, buffers, nFirst, n)) return false;
      nFirst += n;
    }
    return true;
  }

  // The rows of a part in statements of several lists of values each: the first insert
  // statement for every full statement, the second for the rows left over.
  bool InsertPartInLists(const CQDBTableDesc& t, int nPart, CQTransferBuffers& buffers) {
    const char* pszLabel = t.name[nPart == 0 ? m_a.m_nMode : 3 + m_a.m_nMode];
    const std::vector<CQParamItem> items = buffers.PartItems(nPart);
    const int nParams = static_cast<int>(items.size());
    const int nPerStatement = QVRowsPerInsert(m_odbc.m_hdbc, nParams, m_nArraySize);
    const int nCount = t.GetCount();
    int nFirst = 0;
    if (nCount >= nPerStatement) {
      if (!SQL_SUCCEEDED(AfxOdbcPrepare(m_odbc.m_hstmtInsert, QVBuildInsert(m_a, t, nPart, nPerStatement))) ||
          !BindLists(m_odbc.m_hstmtInsert, t, nPart, items, nParams, nPerStatement))
        return Fail(m_odbc.m_hstmtInsert, pszLabel);
      for (; nCount - nFirst >= nPerStatement; nFirst += nPerStatement) {
        WriteRows(t, nPart, buffers, nFirst, nPerStatement);
        if (!ArrayDone(SQLExecute(m_odbc.m_hstmtInsert), nullptr, 0, 1)) return Fail(m_odbc.m_hstmtInsert, pszLabel);
      }
    }
    const int nRest = nCount - nFirst;
    if (nRest == 0) return true;
    if (m_odbc.PrepareInsert2(1) != SQL_SUCCESS || !BindLists(m_odbc.m_hstmtInsert2, t, nPart, items, nParams, nRest))
      return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    WriteRows(t, nPart, buffers, nFirst, nRest);
    if (!ArrayDone(AfxOdbcExecDirect(m_odbc.m_hstmtInsert2, QVBuildInsert(m_a, t, nPart, nRest)), nullptr, 0, 1))
      return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    if (m_odbc.FreeInsert2() != SQL_SUCCESS) return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    return true;
  }

  // Row r of the buffers as the r-th list of values of a statement of nRows lists.
  bool BindLists(SQLHSTMT hstmt, const CQDBTableDesc& t, int nPart, const std::vector<CQParamItem>& items,
                 int nParams, int nRows) {
    const char* const names[2] = {t.name[m_a.m_nMode], t.name[3 + m_a.m_nMode]};
    for (int r = 0; r < nRows; ++r)
      if (QVBindInsertRow(m_a, hstmt, nPart, names, t.nColumns, t.bIdColumn, items.data(), t.columns, r,
                          static_cast<SQLUSMALLINT>(r * nParams + 1)) != SQL_SUCCESS)
        return false;
    return true;
  }

  void WriteRows(const CQDBTableDesc& t, int nPart, CQTransferBuffers& buffers, int nFirst, int nRows) {
    const BOOL bTrimLeft = m_a.m_nTrimLeft == 1;
    for (int r = 0; r < nRows; ++r) buffers.WriteRow(r, RecordOf(t, nFirst + r), nFirst + r, bTrimLeft, nPart);
  }

  // The last, partial array of a part through the second insert statement.
  bool InsertLast(const CString& strSQL, LPCSTR pszLabel, int nPart, const CQDBTableDesc& t,
                  const char* const names[2], CQTransferBuffers& buffers, int nFirst, int n) {
    const std::vector<CQParamItem> items = buffers.PartItems(nPart);
    if (m_odbc.PrepareInsert2(n) != SQL_SUCCESS) return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    NoteOneRowMode();
    if (m_a.BindParameters(m_odbc.m_hstmtInsert2, nPart, names, t.nColumns, t.bIdColumn, items.data(), t.columns) !=
        SQL_SUCCESS)
      return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    // A statement that refused column-wise arrays takes the rows one at a time, each in row 0.
    const bool bSingle = m_odbc.m_nRowsPerInsert == 1 && n > 1;
    for (int r = 0; r < (bSingle ? n : 1); ++r) {
      if (bSingle) buffers.WriteRow(0, RecordOf(t, nFirst + r), nFirst + r, m_a.m_nTrimLeft == 1, nPart);
      SQLRETURN rc = AfxOdbcExecDirect(m_odbc.m_hstmtInsert2, strSQL);
      if (!ArrayDone(rc, bSingle ? nullptr : m_odbc.m_pParamStatus2, m_odbc.m_nRowsProcessed2, bSingle ? 1 : n))
        return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    }
    if (m_odbc.FreeInsert2() != SQL_SUCCESS) return Fail(m_odbc.m_hstmtInsert2, pszLabel);
    return true;
  }

  CQDBAccess& m_a;
  CQDBOdbc& m_odbc;
  int m_nTruncate;
  int m_nArraySize;
  bool m_bValueLists;  // several rows in one statement, each execution a single parameter set
  bool m_bOneRowNoted = false;
};

}  // namespace

// ---- row mode ------------------------------------------------------------------------------------

int CQDBAccess::WriteDBFromMem(CDatabase& db, CString& strMessage, int bAllTables) {
  strMessage.Empty();
  const int nSaveTables = TakeSaveTables(*this);
  const __time64_t tSave = _time64(nullptr);
  char szTime[CQStrTime::TEXT_LENGTH + 1];
  QVFormatDbTime(tSave, szTime);
  const CString strClient = QVClientName();
  const clock_t nStart = clock();
  std::vector<const CQDBTableDesc*> written;
  bool bSkipped = false;
  CString strSQL;
  const char* pszWriting = "";  // the table of the statement under way
  try {
    OpenDatabase(db);
    const BOOL bTransaction = db.BeginTrans();  // without transactions each statement stands alone
    if (m_bGuardStamps && QVGuardSave(*this, db.m_hdbc, strMessage) != 1) {
      if (bTransaction) db.Rollback();
      db.Close();
      return 0;
    }
    for (int i = 0; i < m_nTables; ++i) {
      const CQDBTableDesc& t = m_pTables[i];
      const char* pszName = t.name[m_nMode];
      if (!IsChosen(*this, t, nSaveTables, bAllTables)) continue;
      if (SkipIncomplete(*this, t)) {
        bSkipped = true;
        continue;
      }
      SaveProgress(*this, t, i);
      pszWriting = pszName;
      if (m_strParamTable == pszName) {
        strSQL = QVBuildParamDelete(*this);
        db.ExecuteSQL(strSQL);
      } else {
        for (int nPart = 0; nPart < PartCount(*this, t); ++nPart) {
          strSQL = "Delete From " + PartName(*this, t, nPart);
          db.ExecuteSQL(strSQL);
        }
      }
      for (int nPart = 0; nPart < PartCount(*this, t); ++nPart) {
        strSQL = QVBuildInsert(*this, t, nPart);
        if (InsertRowByRow(*this, db, t, nPart, strSQL, strMessage) == 0) continue;
        // A refused record would be lost: nothing of this save stays (X3).
        if (bTransaction) db.Rollback();
        db.Close();
        return 0;
      }
      LogTableWritten(*this, t);
      strSQL = QVBuildStatusDelete(*this, pszName);
      db.ExecuteSQL(strSQL);
      strSQL = QVBuildStatusInsert(*this, pszName, strClient, szTime);
      db.ExecuteSQL(strSQL);
      written.push_back(&t);
      if (!bTransaction) Settle(*this, written, tSave), written.clear();
    }
    strSQL = "commit";
    if (bTransaction) db.CommitTrans();
    Settle(*this, written, tSave);
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatDbErrorText(strSQL, e);
    if (QVIsLockWaitOut(e)) {
      const CString strLocked = QVLockedText(*this, pszWriting);
      QVTransferLog(strLocked);
      strMessage += " " + strLocked;
    }
    e->Delete();
    db.Close();  // rolls back an open transaction
    return 0;
  }
  CString strTime;
  strTime.Format(LoadMessageText(IDS_QV_SAVE_TIME), QVElapsedSeconds(nStart));
  QVTransferLog(strTime);
  return bSkipped ? 0 : 1;
}

// ---- array mode ----------------------------------------------------------------------------------

int CQDBAccess::WriteDBFromMemArray(CDatabase& /*db*/, int nTruncate, int nWriteArraySize, CString& strMessage,
                                    int bAllTables) {
  strMessage.Empty();
  const clock_t nStart = clock();
  const __time64_t tSave = _time64(nullptr);
  char szTime[CQStrTime::TEXT_LENGTH + 1];
  QVFormatDbTime(tSave, szTime);
  const CString strClient = QVClientName();
  CQTransferConnection connection;
  CQDBOdbc& odbc = connection.Get();
  odbc.SetConnectInfo(m_strDataSource, m_strUser, m_strPassword);
  if (QVConnectLimited(*this, odbc, SQL_MODE_READ_WRITE) != SQL_SUCCESS) {
    CString str;
    str.Format(LoadMessageText(IDS_QV_SAVE_OPEN_FAILED), (LPCSTR)m_strDataSource, (LPCSTR)m_strUser,
               m_strPassword.IsEmpty() ? "" : "****");
    QVTransferLog(str);
    return 0;
  }
  if (odbc.AllocStmt() != SQL_SUCCESS) {
    QVTransferLog(LoadMessageText(IDS_QV_SAVE_STMT_FAILED));
    return 0;
  }
  const int nSaveTables = TakeSaveTables(*this);
  CArrayTransaction transaction(odbc);
  if (m_bGuardStamps && QVGuardSave(*this, odbc.m_hdbc, strMessage) != 1) return 0;  // rolled back
  CArraySaver saver(*this, odbc, nTruncate, nWriteArraySize);
  std::vector<const CQDBTableDesc*> written;
  bool bSkipped = false;
  for (int i = 0; i < m_nTables; ++i) {
    const CQDBTableDesc& t = m_pTables[i];
    SaveProgress(*this, t, i);
    if (!IsChosen(*this, t, nSaveTables, bAllTables)) continue;
    if (SkipIncomplete(*this, t)) {
      bSkipped = true;
      continue;
    }
    if (!saver.WriteTable(t) || !saver.WriteStatus(t, strClient, szTime)) return 0;  // rolled back (X3)
    written.push_back(&t);
    if (!transaction.IsActive()) Settle(*this, written, tSave), written.clear();
  }
  if (transaction.IsActive() && !SQL_SUCCEEDED(transaction.Commit())) {
    AFX_ODBC_DIAG diag = {};
    AfxOdbcGetDiagRec(SQL_HANDLE_DBC, odbc.m_hdbc, 1, diag);
    QVTransferLog(AfxOdbcFormatDiag("commit", diag.nNative, diag.strMessage.c_str()).c_str());
    return 0;
  }
  Settle(*this, written, tSave);
  odbc.Disconnect();
  CString strTime;
  strTime.Format(LoadMessageText(nTruncate != 0 ? IDS_QV_SAVE_TIME_TRUNCATE : IDS_QV_SAVE_TIME_ARRAY),
                 QVElapsedSeconds(nStart));
  QVTransferLog(strTime);
  return bSkipped ? 0 : 1;
}
