// LodestoreDb.cpp - reading table states and writing tables of the data source.
#include "LodestoreDb.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>

#include "../LodestoreRes.h"

namespace {

// One transaction on the connection, rolled back unless committed. A data source without
// transactions runs the statements one by one.
class CLsTransaction {
public:
  explicit CLsTransaction(CDatabase& db) : m_db(db) {
    try {
      // When the source cannot transact, or beginning fails, m_bActive stays FALSE; Commit and
      // Rollback then do nothing and each statement stands by itself.
      m_bActive = db.CanTransact() && db.BeginTrans();
    } catch (CDBException* e) {
      e->Delete();
      m_bActive = FALSE;
    }
  }
  ~CLsTransaction() { Rollback(); }
  // The database's error text when the commit fails.
  BOOL Commit(CString& strError) {
    // Without a transaction there is nothing left to commit, so this counts as success.
    if (!m_bActive) return TRUE;
    m_bActive = FALSE;
    try {
      m_db.CommitTrans();
      return TRUE;
    } catch (CDBException* e) {
      strError = e->m_strError;
      e->Delete();
      try {
        m_db.Rollback();
      } catch (CDBException* e2) {
        e2->Delete();
      }
      return FALSE;
    }
  }
  void Rollback() {
    if (!m_bActive) return;
    // Cleared before the call, so an explicit Rollback followed by the destructor rolls back only
    // once.
    m_bActive = FALSE;
    try {
      m_db.Rollback();
    } catch (CDBException* e) {
      e->Delete();
    }
  }

private:
  CDatabase& m_db;
  BOOL m_bActive = FALSE;
};

// Brings a count into 0 .. nMax: with nMax 999999999, -5 gives 0 and 2000000000 gives 999999999.
long long ClampCount(long long v, long long nMax) { return v < 0 ? 0 : v > nMax ? nMax : v; }

// A count as the driver returned it: integers directly, floating values truncated, text as
// a decimal number.
int CountOf(const CDBVariant& v) {
  long long n = 0;
  switch (v.m_dwType) {
    case DBVT_LONG: n = v.m_lVal; break;
    case DBVT_SHORT: n = v.m_iVal; break;
    case DBVT_UCHAR: n = v.m_chVal; break;
    case DBVT_BOOL: n = v.m_boolVal ? 1 : 0; break;
    // Converting a NaN, an infinity or a value beyond the long long range is undefined in C++, so
    // these are sorted out first; 1e18 lies below the limit of about 9.2e18.
    case DBVT_SINGLE: n = isfinite(v.m_fltVal) && fabsf(v.m_fltVal) < 1e18f ? static_cast<long long>(v.m_fltVal) : 0; break;
    case DBVT_DOUBLE: n = isfinite(v.m_dblVal) && fabs(v.m_dblVal) < 1e18 ? static_cast<long long>(v.m_dblVal) : 0; break;
    case DBVT_STRING: n = strtoll(*v.m_pstring, NULL, 10); break;
    // Other types, a database null among them, leave the count at 0.
    default: break;
  }
  return static_cast<int>(ClampCount(n, INT_MAX));
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

CString NowText() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  CString s;
  // Local time, zero-padded with the year first, so that comparing the texts also compares the
  // times.
  s.Format("%04d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return s;
}

}  // namespace

// ---- reading ---------------------------------------------------------------------------
int CLodestoreDb::CountRecords() {
  int nAllExist = 1;
  for (int i = 0; i < m_info.GetTableCount(); ++i) {
    CDBInfoTable* pTable = m_info.GetTable(i);
    CString strSQL;
    strSQL.Format("select count(*) from %s", (LPCSTR)NameOf(*pTable));
    // The query doubles as the existence test: if it throws, the table is taken as absent and the
    // loop goes on, so each table gets a state. CreateTables relies on the m_nExists set here.
    try {
      CRecordset rs(&m_db);
      rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly);
      int nCount = 0;
      if (!rs.IsEOF()) {
        CDBVariant v;
        rs.GetFieldValue((short)0, v);
        nCount = CountOf(v);
      }
      rs.Close();
      pTable->m_nExists = 1;
      pTable->m_nRecords = nCount;
    } catch (CDBException* e) {
      e->Delete();
      pTable->m_nExists = 0;
      pTable->m_nRecords = 0;
      nAllExist = 0;
    }
  }
  return nAllExist;
}

void CLodestoreDb::ReadTableSizes() {
  const int nMode = m_info.GetNamingMode();
  CDBInfoTable* pSizes = m_info.FindTable(IDS_KEY_TABLESIZE);
  for (int i = 0; i < m_info.GetTableCount(); ++i) {
    CDBInfoTable* pTable = m_info.GetTable(i);
    long long nValue = 0;
    // The size table's first column is matched against the table name and its second holds the
    // count, so fewer than two columns leave the value at 0, as does a missing row.
    if (pSizes != NULL && pSizes->GetFieldCount() >= 2) {
      CString strSQL;
      strSQL.Format("select %s from %s where %s = '%s'", (LPCSTR)pSizes->GetField(1)->GetName(nMode),
                    (LPCSTR)NameOf(*pSizes), (LPCSTR)pSizes->GetField(0)->GetName(nMode), (LPCSTR)NameOf(*pTable));
      try {
        CRecordset rs(&m_db);
        rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly);
        if (!rs.IsEOF()) {
          CString strValue;
          rs.GetFieldValue((short)0, strValue);
          // The value is read as text and may carry thousands separators: "1,200" becomes 1200,
          // where strtoll would otherwise stop after the 1.
          strValue.Remove(',');
          nValue = strtoll(strValue, NULL, 10);
        }
        rs.Close();
      } catch (CDBException* e) {
        e->Delete();
        nValue = 0;
      }
    }
    // Both fields get the stored value, so after a read the planned count equals the one in the
    // database.
    pTable->m_nInitial = pTable->m_nStored = static_cast<int>(ClampCount(nValue, LS_MAX_COUNT));
  }
}

// ---- statements ------------------------------------------------------------------------
CString CLodestoreDb::CreateTableStatement(const CDBInfoTable& table, int nMode) {
  CString strSQL;
  strSQL.Format("create table %s (\n", (LPCSTR)table.GetName(nMode));
  for (int i = 0; i < table.GetFieldCount(); ++i) {
    const CDBInfoField* pField = table.GetField(i);
    BOOL bLast = i == table.GetFieldCount() - 1;
    // The last column closes the bracket instead of adding a comma. A single not-null column A of
    // type integer gives " A integer not null )".
    strSQL.AppendFormat(bLast ? " %s %s %s )" : " %s %s %s ,\n", (LPCSTR)pField->GetName(nMode),
                        (LPCSTR)pField->m_strType, pField->m_nNotNull ? "not null" : "");
  }
  return strSQL;
}

CString CLodestoreDb::CreateIndexStatement(const CDBInfoTable& table, int nMode) {
  CString strKeys;
  for (int i = 0; i < table.GetFieldCount(); ++i) {
    const CDBInfoField* pField = table.GetField(i);
    if (!pField->m_nKey) continue;
    // Key columns are joined in file order, which fixes the column order of the index. Table T
    // with keys A and B gives "create unique index TI on T (A,B)"; without key columns there is no
    // statement, and CreateTables skips the index.
    if (!strKeys.IsEmpty()) strKeys += ",";
    strKeys += pField->GetName(nMode);
  }
  if (strKeys.IsEmpty()) return CString();
  const CString& strName = table.GetName(nMode);
  CString strSQL;
  strSQL.Format("create unique index %sI on %s (%s)", (LPCSTR)strName, (LPCSTR)strName, (LPCSTR)strKeys);
  return strSQL;
}

BOOL CLodestoreDb::Execute(LPCSTR lpszSQL, UINT nID, Failure& failure) {
  try {
    m_db.ExecuteSQL(lpszSQL);
    return TRUE;
  } catch (CDBException* e) {
    // The failure is only recorded here. Reporting is left to the caller, which can first undo its
    // transaction; an nID of 0 means that no string-table text belongs to the statement.
    failure.nID = nID;
    failure.strError = e->m_strError;
    failure.strStatement = lpszSQL;
    e->Delete();
    return FALSE;
  }
}

void CLodestoreDb::ShowFailure(const Failure& failure) {
  CString strText;
  // The string-table text takes two inserts, the database's error first and the statement second.
  strText.Format(LoadText(failure.nID), (LPCSTR)failure.strError, (LPCSTR)failure.strStatement);
  AfxMessageBox(strText, MB_OK);
}

// After a failed creation on a data source that could not roll it back. On one that could,
// the tables are gone already and the statements fail harmlessly.
void CLodestoreDb::DropTables(const CStringArray& names) {
  Failure ignored;
  // Failures go into a record nobody reads, so one drop that fails does not keep the others from
  // running. Tables go in the reverse order of their creation.
  for (INT_PTR i = names.GetSize() - 1; i >= 0; --i) Execute("drop table " + names[i], 0, ignored);
}

// ---- creation --------------------------------------------------------------------------
BOOL CLodestoreDb::CreateTables(CString& strFailure) {
  strFailure.Empty();
  const int nMode = m_info.GetNamingMode();
  const CString strSizesKey = LoadText(IDS_KEY_TABLESIZE), strStatusKey = LoadText(IDS_KEY_UPDATESTATUS);
  CLsTransaction txn(m_db);
  CStringArray made;
  Failure failure;
  BOOL bOk = TRUE;
  for (int i = 0; bOk && i < m_info.GetTableCount(); ++i) {
    CDBInfoTable* pTable = m_info.GetTable(i);
    if (pTable->m_nExists) {
      // Existing tables keep their planned count, except these two, which go back to the standard
      // one before the sizes are written below.
      if (pTable->m_strKey == strSizesKey || pTable->m_strKey == strStatusKey) pTable->m_nInitial = pTable->m_nStandard;
      continue;
    }
    bOk = Execute(CreateTableStatement(*pTable, nMode), 0, failure);
    if (!bOk) break;
    // Noted before the index is made, so that a table whose index fails is dropped too. Tables
    // that existed before are not in this list and are not dropped.
    made.Add(NameOf(*pTable));
    CString strIndex = CreateIndexStatement(*pTable, nMode);
    bOk = strIndex.IsEmpty() || Execute(strIndex, 0, failure);
    if (bOk) pTable->m_nInitial = pTable->m_nStandard;
  }
  // The service tables are filled only after the loop, because they may have been created in it
  // and the size rows need the final m_nInitial of the other tables.
  bOk = bOk && DoWriteTableSizes(failure) && DoWriteUpdateStatus(failure);
  if (bOk && !txn.Commit(failure.strError)) {
    failure.nID = 0;
    failure.strStatement = "commit";
    bOk = FALSE;
  }
  if (bOk) return TRUE;
  // The rollback comes before the drops, so that they run outside the transaction and it cannot
  // undo them.
  txn.Rollback();
  DropTables(made);
  // Creation errors, with nID 0, go back to the caller in strFailure; service-table errors are
  // shown here and leave strFailure empty, so one failure is not reported twice.
  if (failure.nID == 0) strFailure = failure.strError + "\n" + failure.strStatement;
  else ShowFailure(failure);
  return FALSE;
}

// ---- service tables --------------------------------------------------------------------
BOOL CLodestoreDb::DoWriteTableSizes(Failure& failure) {
  // Begins no transaction of its own, so CreateTables can include it in a larger one. A catalogue
  // without this table has nothing to write, which counts as success.
  CDBInfoTable* pSizes = m_info.FindTable(IDS_KEY_TABLESIZE);
  if (pSizes == NULL) return TRUE;
  CString strSQL;
  strSQL.Format("delete from %s", (LPCSTR)NameOf(*pSizes));
  if (!Execute(strSQL, IDS_ERR_TABLESIZE_DELETE, failure)) return FALSE;
  for (int i = 0; i < m_info.GetTableCount(); ++i) {
    CDBInfoTable* pTable = m_info.GetTable(i);
    if (pTable->IsExtension()) continue;
    pTable->m_nStored = pTable->m_nInitial;
    // The insert names no columns, so the size table must have exactly two: the name, then the
    // count.
    strSQL.Format("insert into %s values ('%s', %d)", (LPCSTR)NameOf(*pSizes), (LPCSTR)NameOf(*pTable),
                  pTable->m_nInitial);
    if (!Execute(strSQL, IDS_ERR_TABLESIZE_INSERT, failure)) return FALSE;
  }
  return TRUE;
}

BOOL CLodestoreDb::DoWriteUpdateStatus(Failure& failure) {
  CDBInfoTable* pStatus = m_info.FindTable(IDS_KEY_UPDATESTATUS);
  if (pStatus == NULL) return TRUE;
  // Taken once, so all rows of one run carry the same time.
  const CString strNow = NowText();
  CString strSQL;
  strSQL.Format("delete from %s", (LPCSTR)NameOf(*pStatus));
  if (!Execute(strSQL, IDS_ERR_UPDATESTATUS_DELETE, failure)) return FALSE;
  for (int i = 0; i < m_info.GetTableCount(); ++i) {
    CDBInfoTable* pTable = m_info.GetTable(i);
    // The status table gets no row for itself, whereas the size table does list itself.
    if (pTable == pStatus || pTable->IsExtension()) continue;
    strSQL.Format("insert into %s values ('%s', 'Initial', '%s', '%s')", (LPCSTR)NameOf(*pStatus),
                  (LPCSTR)NameOf(*pTable), (LPCSTR)strNow, (LPCSTR)strNow);
    if (!Execute(strSQL, IDS_ERR_UPDATESTATUS_INSERT, failure)) return FALSE;
  }
  return TRUE;
}

BOOL CLodestoreDb::DoResetTable(UINT nIDKey, UINT nIDDelete, UINT nIDInsert, Failure& failure) {
  CDBInfoTable* pTable = m_info.FindTable(nIDKey);
  if (pTable == NULL) return TRUE;
  CString strSQL;
  strSQL.Format("delete from %s", (LPCSTR)NameOf(*pTable));
  if (!Execute(strSQL, nIDDelete, failure)) return FALSE;
  CString strFirst = pTable->GetFieldCount() > 0 ? pTable->GetField(0)->GetName(m_info.GetNamingMode()) : CString();
  // Leaves the table with exactly one row. Only the first column is named, set to NULL, so it must
  // accept nulls and the other columns take their defaults.
  strSQL.Format("insert into %s (%s) values (NULL)", (LPCSTR)NameOf(*pTable), (LPCSTR)strFirst);
  return Execute(strSQL, nIDInsert, failure);
}

BOOL CLodestoreDb::WriteTableSizes() {
  CLsTransaction txn(m_db);
  Failure failure;
  BOOL bOk = DoWriteTableSizes(failure);
  if (bOk && !txn.Commit(failure.strError)) {
    failure.nID = IDS_ERR_TABLESIZE_INSERT;
    failure.strStatement = "commit";
    bOk = FALSE;
  }
  if (!bOk) {
    // Undone before the message box, which waits for the user, so that no transaction stays open
    // meanwhile.
    txn.Rollback();
    ShowFailure(failure);
  }
  return bOk;
}

BOOL CLodestoreDb::WriteUpdateStatus() {
  CLsTransaction txn(m_db);
  Failure failure;
  // Same frame as WriteTableSizes: the Do method runs the statements, and this one owns the
  // transaction and the message.
  BOOL bOk = DoWriteUpdateStatus(failure);
  if (bOk && !txn.Commit(failure.strError)) {
    failure.nID = IDS_ERR_UPDATESTATUS_INSERT;
    failure.strStatement = "commit";
    bOk = FALSE;
  }
  if (!bOk) {
    txn.Rollback();
    ShowFailure(failure);
  }
  return bOk;
}

BOOL CLodestoreDb::InitExternalStartTables() {
  CLsTransaction txn(m_db);
  Failure failure;
  // Both resets share one transaction, and the second is not tried when the first fails.
  BOOL bOk = DoResetTable(IDS_KEY_STARTSTATE, IDS_ERR_STARTSTATE_DELETE, IDS_ERR_STARTSTATE_INSERT, failure) &&
             DoResetTable(IDS_KEY_REQUEST, IDS_ERR_REQUEST_DELETE, IDS_ERR_REQUEST_INSERT, failure);
  if (bOk && !txn.Commit(failure.strError)) {
    failure.nID = IDS_ERR_REQUEST_INSERT;
    failure.strStatement = "commit";
    bOk = FALSE;
  }
  if (!bOk) {
    txn.Rollback();
    ShowFailure(failure);
    return FALSE;
  }
  for (UINT nID : {IDS_KEY_STARTSTATE, IDS_KEY_REQUEST}) {
    CDBInfoTable* pTable = m_info.FindTable(nID);
    // Each table now holds the single row just inserted, so the count is set without another
    // query.
    if (pTable != NULL) pTable->m_nRecords = 1;
  }
  return TRUE;
}
