// CQDBLoad.cpp - the database load: every catalog table whose database copy is newer than
// the memory copy (or every table, when asked) is read into its data set, row by row over
// the caller's connection or with row arrays over a connection of its own.
#include "CQDBAccess.h"
#include "AfxDateText.h"

#include <afxdisp.h>
#include <limits.h>
#include <string.h>
#include <time.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "CQStrTime.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVDbRes.h"
#include "QVDbTransfer.h"

namespace {

const int kParamRowsExpected = 1120;  // the parameter table is not counted

CQVelkSet* SetOf(const CQDBAccess& a, const CQDBTableDesc& t) {
  return strcmp(t.setTag, "Velkm") == 0 ? static_cast<CQVelkSet*>(a.m_pMasters) : a.m_pPlans;
}

bool IsParamTable(const CQDBAccess& a, const CQDBTableDesc& t) { return a.m_strParamTable == t.name[a.m_nMode]; }

// Steps 3, 4 and 6 of a table: whether it is read.
bool ShouldRead(const CQDBAccess& a, const CQDBTableDesc& t, bool bFound, __time64_t tDb, int bIncludeParam,
                int bAllTables) {
  const bool bParam = IsParamTable(a, t);
  const _updatestatus* p = QVFindStatus(a, t.name[a.m_nMode]);
  const __time64_t tMemory = p ? p->UDATE : 0;
  const bool bChanged = bParam || (bFound && tDb > tMemory);
  if (bAllTables) return true;
  if (!bChanged) return false;
  return bIncludeParam || !bParam;
}

void Progress(const CQDBAccess& a, const CQDBTableDesc& t, int nIndex) {
  if (a.m_pMasters) a.m_pMasters->SetProgressText(t.name[a.m_nMode], a.m_nTables, nIndex + 1);
}

// Step 9: room for the rows expected. False (reason logged) when the set refuses.
bool Reserve(const CQDBAccess& a, const CQDBTableDesc& t, int nRows) {
  CString strError;
  CQVelkSet* pSet = SetOf(a, t);
  if (pSet && pSet->GrowTable(t.key, nRows, strError) == 0) return true;
  QVTransferLog(strError);
  return false;
}

// Room refused before the table is read: the table is marked so that the save never writes
// what was not loaded, and the reason becomes the load's message so that the load fails
// through its error path rather than reporting a complete load.
void RefuseUnreserved(const CQDBAccess& a, const CQDBTableDesc& t, CString& strMessage) {
  QVMarkLoadIncomplete(a, t.name[a.m_nMode]);
  CString str;
  str.Format("ERROR:WriteMemFromDB no room for [%s]", (LPCSTR)a.QualifiedName(t.name[a.m_nMode]));
  QVTransferLog(str);
  if (strMessage.IsEmpty()) strMessage = str;
}

// Step 11: the table empty, zeroed over its whole capacity, not modified.
void ClearTable(const CQDBTableDesc& t) {
  void* p = t.GetRecords();
  if (p && t.GetCapacity() > 0) memset(p, 0, static_cast<size_t>(t.GetCapacity()) * static_cast<size_t>(t.nRecordSize));
  if (t.pTable && t.pTable->m_pCount) *t.pTable->m_pCount = 0;
  t.SetModified(0);
}

// Record nStored, zeroed; a full table grows first, by at least nMore records, so that rows
// the database added after it was counted are kept (X1). Null (reason logged) when the set
// refuses the growth.
char* RecordAt(const CQDBAccess& a, const CQDBTableDesc& t, int nStored, int nMore) {
  if (nStored >= t.GetCapacity()) {
    const int nOld = t.GetCapacity();
    const long long llWanted = static_cast<long long>(nStored) + (nMore > 0 ? nMore : 1);
    if (!Reserve(a, t, llWanted > INT_MAX ? INT_MAX : static_cast<int>(llWanted)) || nStored >= t.GetCapacity())
      return nullptr;
    // The file may hold old bytes beyond the capacity it had: the new records start empty.
    char* pBase = static_cast<char*>(t.GetRecords());
    memset(pBase + static_cast<size_t>(nOld) * t.nRecordSize, 0,
           static_cast<size_t>(t.GetCapacity() - nOld) * static_cast<size_t>(t.nRecordSize));
  }
  return static_cast<char*>(t.GetRecords()) + static_cast<size_t>(nStored) * static_cast<size_t>(t.nRecordSize);
}

// A key text longer than its field: cut, it could equal another row's key and the save would
// fail only after the whole run. The row is named and the table is not taken. Always true.
bool LogKeyCut(CQDBAccess& a, const CQDBTableDesc& t, const QVColumnDef& c, LPCSTR pszText) {
  CString str;
  str.Format("ERROR:WriteMemFromDB key longer than its field of %d bytes: table [%s] column [%s] key [%s]: the table is "
             "not loaded",
             c.width, (LPCSTR)a.QualifiedName(t.name[a.m_nMode]), c.name[a.m_nMode], pszText);
  QVTransferLog(str);
  return true;
}

CString BadTimeText(CQDBAccess& a, LPCSTR pszTable, LPCSTR pszColumn, LPCSTR pszText) {
  CString str;
  str.Format(a.LoadMessageText(IDS_QV_BAD_DATETIME), pszTable, pszColumn, pszText);
  return str;
}

void LogBadTime(CQDBAccess& a, LPCSTR pszTable, LPCSTR pszColumn, LPCSTR pszText) {
  QVTransferLog(BadTimeText(a, pszTable, pszColumn, pszText));
}

void LogTableDone(CQDBAccess& a, const CQDBTableDesc& t, int nStored, bool bComplete, __time64_t tDb) {
  CString str;
  str.Format(a.LoadMessageText(IDS_QV_TABLE_READ), (LPCSTR)a.QualifiedName(t.name[a.m_nMode]));
  QVTransferLog(str);
  if (t.pTable && t.pTable->m_pCount) *t.pTable->m_pCount = nStored;
  if (bComplete)
    QVStampLoaded(a, t.name[a.m_nMode], tDb);
  else
    QVMarkLoadIncomplete(a, t.name[a.m_nMode]);
}

// The row mode's date-time texts go through the locale's parser. -1 when the text names no
// time from 1970 to 3000; a local time before 1970 in universal time is 0, as in the array
// mode (X4).
__time64_t ParseLocaleTime(const CString& strText) {
  COleDateTime dt;
  if (!dt.ParseDateTime(strText) || dt.GetStatus() != COleDateTime::valid) return -1;
  if (dt.GetYear() < 1970 || dt.GetYear() > 3000) return -1;
  __time64_t t = AfxLocalTime64(dt.GetYear(), dt.GetMonth(), dt.GetDay(), dt.GetHour(), dt.GetMinute(), dt.GetSecond());
  return t < 0 ? 0 : t;
}

CString FormatDbError(LPCSTR pszOperation, const CString& strSQL, const CDBException* e) {
  CString str;
  str.Format("ERROR:%s [%s] [%d] [%s] [%s]", pszOperation, (LPCSTR)strSQL, static_cast<int>(e->m_nRetCode),
             (LPCSTR)e->m_strError, (LPCSTR)e->m_strStateNativeOrigin);
  return str;
}

// ---- row mode ------------------------------------------------------------------------------

class CRowLoader {
public:
  CRowLoader(CQDBAccess& a, CDatabase& db) : m_a(a), m_db(db) {}

  // Step 2: the database update time; false when the table has no update-status row.
  bool ReadUpdateTime(const CQDBTableDesc& t, __time64_t& tDb, CString& strSQL) {
    strSQL = QVBuildUpdateTimeSelect(m_a, t.name[m_a.m_nMode]);
    CRecordset rs(&m_db);
    rs.Open(CRecordset::forwardOnly, strSQL);
    if (rs.IsEOF()) return false;
    CDBVariant v;
    rs.GetFieldValue(static_cast<short>(0), v, SQL_C_CHAR);
    tDb = 0;
    if (v.m_dwType == DBVT_STRING && !v.m_pstring->IsEmpty()) {
      tDb = ParseLocaleTime(*v.m_pstring);
      if (tDb < 0) {
        LogBadTime(m_a, m_a.m_strUpdateStatusTable, m_a.m_strUpdateTimeColumn, *v.m_pstring);
        tDb = 0;
      }
    }
    rs.Close();
    return true;
  }

  // Steps 12 to 14: the rows of the select into the cleared table. False when a growth was
  // refused (the table then holds the rows before it).
  bool ReadRows(const CQDBTableDesc& t, const CString& strSQL, int& nStored) {
    CRecordset rs(&m_db);
    rs.Open(CRecordset::forwardOnly, strSQL);
    nStored = 0;
    if (rs.IsEOF() || rs.IsBOF()) return true;
    const short nFirst = t.bIdColumn ? 1 : 0;
    while (!rs.IsEOF()) {
      char* pRecord = RecordAt(m_a, t, nStored, t.GetCapacity() / 10 + 1);
      if (!pRecord) return false;
      m_bKeyCut = false;
      for (int c = 0; c < t.nColumns; ++c) ReadValue(rs, static_cast<short>(nFirst + c), t.columns[c], t, pRecord);
      if (m_bKeyCut) return false;  // a cut key could equal another row's: the table is refused
      ++nStored;
      rs.MoveNext();
    }
    rs.Close();
    return true;
  }

private:
  void ReadValue(CRecordset& rs, short nIndex, const QVColumnDef& c, const CQDBTableDesc& t, char* pRecord) {
    char* pField = pRecord + c.offset;
    CDBVariant v;
    switch (c.type) {
      case QV_COLTYPE_TEXT:
        rs.GetFieldValue(nIndex, v, SQL_C_CHAR);
        if (v.m_dwType == DBVT_STRING && !QVStoreText(pField, c.width, *v.m_pstring, m_a.m_nTrimLeft == 1) && c.key)
          m_bKeyCut = LogKeyCut(m_a, t, c, *v.m_pstring);
        break;
      case QV_COLTYPE_INT: {
        rs.GetFieldValue(nIndex, v, SQL_C_SLONG);
        int n = v.m_dwType == DBVT_LONG ? static_cast<int>(v.m_lVal) : v.m_dwType == DBVT_SHORT ? v.m_iVal : 0;
        if (v.m_dwType == DBVT_LONG || v.m_dwType == DBVT_SHORT) memcpy(pField, &n, sizeof(n));
        break;
      }
      case QV_COLTYPE_DOUBLE: {
        rs.GetFieldValue(nIndex, v, SQL_C_DOUBLE);
        double d = v.m_dwType == DBVT_DOUBLE ? v.m_dblVal : v.m_dwType == DBVT_SINGLE ? v.m_fltVal : 0.0;
        if (v.m_dwType == DBVT_DOUBLE || v.m_dwType == DBVT_SINGLE) memcpy(pField, &d, sizeof(d));
        break;
      }
      case QV_COLTYPE_DATETIME: {
        rs.GetFieldValue(nIndex, v, SQL_C_CHAR);
        if (v.m_dwType != DBVT_STRING) break;
        CString str = *v.m_pstring;
        str.TrimLeft();
        str.TrimRight();
        if (str.IsEmpty()) break;
        __time64_t tValue = ParseLocaleTime(str);
        if (tValue < 0) {
          LogBadTime(m_a, t.name[m_a.m_nMode], c.name[m_a.m_nMode], str);
          tValue = 0;
        }
        memcpy(pField, &tValue, sizeof(tValue));
        break;
      }
    }
  }

  CQDBAccess& m_a;
  CDatabase& m_db;
  bool m_bKeyCut = false;
};

// ---- array mode --------------------------------------------------------------------------------

// TABLE_RESTART: the rows did not come in the sorted order; read the table again, sorted.
enum TableResult { TABLE_DONE, TABLE_INCOMPLETE, TABLE_FATAL, TABLE_RESTART };

// The row arrays of one executed select, each fetched ahead in a thread of its own: while the
// load stores the rows of one array, the driver (and the embedded database behind it) reads
// the next into the other of two buffer sets. The arrays come in the select's order.
// Only the reader's thread calls the driver while a fetch is out; Take() hands an array over
// once its fetch has returned, with the statement's diagnostics still those of that fetch, and
// the destructor waits for a fetch still out, so the statement is the caller's again after it.
// Without bThread (a select expected to fit one array, where starting a thread and handing the
// array over costs more than the overlap gains) each array is fetched when it is asked for.
class CFetchAhead {
public:
  CFetchAhead(SQLHSTMT hstmt, SQLULEN* pnRowsFetched, CQTransferBuffers* pSets, bool bThread)
      : m_hstmt(hstmt), m_pnRowsFetched(pnRowsFetched), m_pSets(pSets) {
    if (!bThread) return;
    try {
      m_thread = std::thread(&CFetchAhead::Run, this);
    } catch (const std::system_error&) {
      // No thread to be had: each array is fetched when it is asked for.
    }
  }
  ~CFetchAhead() {
    if (!m_thread.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bQuit = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }
  CFetchAhead(const CFetchAhead&) = delete;
  CFetchAhead& operator=(const CFetchAhead&) = delete;

  // Starts the fetch of the next array, into the set after the one taken last.
  void Request() {
    if (!m_thread.joinable()) {
      FetchInto(m_nSet);
      m_bReady = true;
      return;
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_bRequested = true;
    }
    m_wake.notify_all();
  }

  // Waits for the fetch requested last: its result (that of binding the set, when that
  // failed), the set it filled and the rows it brought.
  SQLRETURN Take(CQTransferBuffers*& pSet, SQLULEN& nRowsFetched) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_bReady; });
    m_bReady = false;
    pSet = &m_pSets[m_nSet];
    nRowsFetched = m_nRowsFetched;
    m_nSet ^= 1;
    return m_rc;
  }

private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_bRequested || m_bQuit; });
      if (m_bQuit) return;  // a fetch asked for and not begun is not needed any more
      m_bRequested = false;
      const int nSet = m_nSet;
      lock.unlock();
      FetchInto(nSet);
      lock.lock();
      m_bReady = true;
      m_wake.notify_all();
    }
  }

  // Binds set nSet and fetches the next array into it; the result and rows to m_rc and
  // m_nRowsFetched (the caller hands them over).
  void FetchInto(int nSet) {
    *m_pnRowsFetched = 0;
    SQLRETURN rc = m_pSets[nSet].BindColumns(m_hstmt);
    if (rc == SQL_SUCCESS) rc = SQLFetch(m_hstmt);
    m_rc = rc;
    m_nRowsFetched = *m_pnRowsFetched;
  }

  const SQLHSTMT m_hstmt;
  SQLULEN* const m_pnRowsFetched;    // the statement's rows-fetched attribute
  CQTransferBuffers* const m_pSets;  // two
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_bRequested = false;  // a fetch is asked for and not yet begun
  bool m_bReady = false;      // the fetch asked for last has returned and is not yet taken
  bool m_bQuit = false;
  int m_nSet = 0;  // the set of the fetch out, or of the next one
  SQLRETURN m_rc = SQL_SUCCESS;
  SQLULEN m_nRowsFetched = 0;
  std::thread m_thread;
};

class CArrayLoader {
public:
  CArrayLoader(CQDBAccess& a, CQDBOdbc& odbc, int nRows)
      : m_a(a),
        m_odbc(odbc),
        m_nRows(nRows < 1 ? 1 : nRows),
        m_bExactDoubles(QVDoublesNeedText(odbc.m_hdbc)),
        m_bStepsRows(QVStepsRows(odbc.m_hdbc)),
        m_bUtf8Texts(QVCharsAreUtf8(odbc.m_hdbc)) {}

  // Step 2 on the general statement. False (reason logged) when the select failed.
  bool ReadUpdateTime(const CQDBTableDesc& t, bool& bFound, __time64_t& tDb) {
    const char* pszName = t.name[m_a.m_nMode];
    bFound = false;
    tDb = 0;
    SQLRETURN rc = AfxOdbcExecDirect(m_odbc.m_hstmt, QVBuildUpdateTimeSelect(m_a, pszName));
    if (!SQL_SUCCEEDED(rc)) {
      LogStatementError(m_odbc.m_hstmt, m_a.QualifiedName(pszName));
      SQLCloseCursor(m_odbc.m_hstmt);
      return false;
    }
    rc = SQLFetch(m_odbc.m_hstmt);
    if (SQL_SUCCEEDED(rc)) {
      bFound = true;
      std::string strText;
      bool bNull = false;
      AfxOdbcGetText(m_odbc.m_hstmt, 1, strText, bNull);
      // The value is read into a buffer of 20 bytes.
      CString str(strText.c_str(), AfxOdbcAnsiBoundary(strText.c_str(), strText.size() > 19 ? 19 : static_cast<int>(strText.size())));
      CQStrTime parser;
      tDb = parser.ParseText(str);
      if (tDb < 0) {
        LogBadTime(m_a, m_a.m_strUpdateStatusTable, m_a.m_strUpdateTimeColumn, str);
        tDb = 0;
      }
    }
    SQLCloseCursor(m_odbc.m_hstmt);
    return true;
  }

  // Steps 10 to 15 of one table. nExpected is the capacity already reserved (the rows counted).
  // A table counted within one array is read with an array of its rows and one more (rows
  // added since the count take further fetches): the driver's work for a fetch grows with the
  // array's size even where it brings few rows or none, some 20 to 100 ms for an empty table
  // with an array of 1000 rows.
  TableResult ReadTable(const CQDBTableDesc& t, __time64_t tDb, int nExpected) {
    const CString strName = m_a.QualifiedName(t.name[m_a.m_nMode]);
    m_bFetchAhead = nExpected > m_nRows;
    m_nTableRows = m_bFetchAhead ? m_nRows : (nExpected < 0 ? 0 : nExpected) + 1;
    if (m_odbc.PrepareFetch(m_nTableRows) != SQL_SUCCESS) {
      QVTransferLog(m_a.LoadMessageText(IDS_QV_LOAD_FETCH_FAILED));
      return TABLE_FATAL;
    }
    ClearTable(t);
    int nStored = 0;
    TableResult result = Fetch(t, strName, nStored);
    if (result != TABLE_FATAL) {
      SQLCloseCursor(m_odbc.m_hstmtFetch);
      if (m_odbc.FreeFetch() != SQL_SUCCESS) {
        LogStatementError(m_odbc.m_hstmtFetch, strName);
        result = TABLE_FATAL;
      }
    }
    if (result == TABLE_FATAL) {
      // The table was emptied and is not read: it must be read again before it is saved.
      if (t.pTable && t.pTable->m_pCount) *t.pTable->m_pCount = nStored;
      QVMarkLoadIncomplete(m_a, t.name[m_a.m_nMode]);
      return result;
    }
    LogTableDone(m_a, t, nStored, result == TABLE_DONE, tDb);
    return result;
  }

private:
  // A table sorted by its ID alone is first read without the sort where the driver reads the
  // rows as they are fetched (the embedded SQLite database, whose sort of a large table costs
  // about as much as handing its rows over): rows whose IDs ascend are in the sorted order
  // already, which is the order a save writes them in. The first row whose ID does not ascend
  // (or is NULL), or a key too long for its field, sends the reading back to the start with
  // the sort; the messages of that first reading are held until it has completed, so that a
  // table read twice logs each of them once.
  TableResult Fetch(const CQDBTableDesc& t, const CString& strName, int& nStored) {
    CQTransferBuffers buffers[2];  // one is stored while the next array is fetched into the other
    const SQLHSTMT hstmt = m_odbc.m_hstmtFetch;
    for (CQTransferBuffers& set : buffers) {
      if (!set.Allocate(t, m_nTableRows, m_bUtf8Texts) || set.BindColumns(hstmt) != SQL_SUCCESS) {
        LogStatementError(hstmt, strName);
        return TABLE_FATAL;
      }
    }
    // A keyset cursor where the driver has one; a driver that offers less says so and goes on.
    // A driver that reads rows as they are fetched only on a forward-only cursor keeps that:
    // the rows are read once, in order, either way.
    if (!m_bStepsRows)
      SQLSetStmtAttrW(hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_KEYSET_DRIVEN), 0);
    bool bCheckOrder = m_bStepsRows && QVSortedByIdAlone(m_a, t);
    for (;;) {
      std::vector<CString> held;
      const TableResult result = FetchOnce(t, strName, buffers, bCheckOrder, nStored, held);
      if (result != TABLE_RESTART) {
        for (const CString& str : held) QVTransferLog(str);
        return result;
      }
      SQLCloseCursor(hstmt);
      ClearTable(t);
      nStored = 0;
      bCheckOrder = false;
    }
  }

  // One reading of the select, sorted unless bCheckOrder (see Fetch); with bCheckOrder the
  // messages about values go to held.
  TableResult FetchOnce(const CQDBTableDesc& t, const CString& strName, CQTransferBuffers* pSets, bool bCheckOrder,
                        int& nStored, std::vector<CString>& held) {
    const SQLHSTMT hstmt = m_odbc.m_hstmtFetch;
    SQLRETURN rc = AfxOdbcExecDirect(hstmt, QVBuildSelect(m_a, t, IsParamTable(m_a, t), m_bExactDoubles, !bCheckOrder));
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA) {
      LogStatementError(hstmt, strName);
      return TABLE_FATAL;
    }
    if (rc == SQL_NO_DATA) return TABLE_DONE;
    const BOOL bTrimLeft = m_a.m_nTrimLeft == 1;
    const char* pszTable = t.name[m_a.m_nMode];
    const char* pRecord = nullptr;
    auto log = [&](const CString& str) {
      if (bCheckOrder)
        held.push_back(str);
      else
        QVTransferLog(str);
    };
    // A cut text is named with its row's code (the first column, read first), so the planner
    // can find the row; the table then keeps the database's rows unless it is changed.
    bool bKeyCut = false;
    auto onBadValue = [&](const QVColumnDef& c, LPCSTR pszText) {
      if (c.type != QV_COLTYPE_TEXT) return log(BadTimeText(m_a, pszTable, c.name[m_a.m_nMode], pszText));
      if (c.key) {
        // Which row is named depends on the order: the sorted reading names it.
        bKeyCut = bCheckOrder || LogKeyCut(m_a, t, c, pszText);
        return;
      }
      const QVColumnDef& k = t.columns[0];
      CString strKey = k.type == QV_COLTYPE_TEXT && pRecord ? CString(pRecord + k.offset) : CString();
      CString str;
      str.Format(m_a.LoadMessageText(IDS_QV_TEXT_CUT), pszTable, (LPCSTR)strKey, c.name[m_a.m_nMode], pszText);
      log(str);
    };
    int nLastId = 0;
    CFetchAhead ahead(hstmt, &m_odbc.m_nRowsFetched, pSets, m_bFetchAhead);
    ahead.Request();
    for (;;) {
      CQTransferBuffers* pSet = nullptr;
      SQLULEN nRowsFetched = 0;
      rc = ahead.Take(pSet, nRowsFetched);
      if (rc == SQL_NO_DATA) return TABLE_DONE;
      if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) {
        // A driver that reads the rows as they are fetched meets a lock here, not at the
        // execution: the log says so as it does for a refused select.
        LogStatementError(hstmt, strName, rc);
        return TABLE_INCOMPLETE;  // the rows so far do not count as the table (X1)
      }
      if (rc == SQL_SUCCESS_WITH_INFO && LogDiagnostics(hstmt, strName)) return TABLE_INCOMPLETE;
      ahead.Request();  // the next array is read while this one is stored
      CQTransferBuffers& buffers = *pSet;
      const int nFetched =
          static_cast<int>(nRowsFetched > static_cast<SQLULEN>(m_nTableRows) ? m_nTableRows : nRowsFetched);
      for (int r = 0; r < nFetched; ++r) {
        if (bCheckOrder) {
          int nId = 0;
          if (!buffers.GetId(r, nId) || (nStored > 0 && nId <= nLastId)) return TABLE_RESTART;
          nLastId = nId;
        }
        char* pRow = RecordAt(m_a, t, nStored, nFetched - r + m_nRows);
        if (!pRow) return TABLE_INCOMPLETE;
        pRecord = pRow;
        buffers.ReadRow(r, pRow, bTrimLeft, onBadValue);
        if (bKeyCut) return bCheckOrder ? TABLE_RESTART : TABLE_INCOMPLETE;  // a cut key could equal another row's
        ++nStored;
      }
    }
  }

  // Every diagnostic of a fetch that succeeded with information; true when the last one read
  // was "HY000", which ends the table's reading.
  bool LogDiagnostics(SQLHSTMT hstmt, const CString& strName) {
    bool bGeneral = false;
    for (SQLSMALLINT n = 1;; ++n) {
      AFX_ODBC_DIAG diag;
      if (AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, n, diag) != SQL_SUCCESS) break;
      CString str;
      str.Format("%s, %s, %d, %s", (LPCSTR)strName, diag.szState, static_cast<int>(diag.nNative),
                 diag.strMessage.c_str());
      QVTransferLog(str);
      bGeneral = strcmp(diag.szState, "HY000") == 0;
      if (bGeneral) break;
    }
    return bGeneral;
  }

  // The statement's error (with the failed call's result when one is given) and, when it
  // gave up waiting for a lock, the line that says so.
  void LogStatementError(SQLHSTMT hstmt, const CString& strName, SQLRETURN rcFailed = SQL_SUCCESS) {
    CString str;
    m_odbc.GetErrorText(hstmt, strName, str);
    if (rcFailed != SQL_SUCCESS) str.AppendFormat(" [%d]", static_cast<int>(rcFailed));
    QVTransferLog(str);
    AFX_ODBC_DIAG diag = {};
    if (hstmt != SQL_NULL_HSTMT && AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, diag) == SQL_SUCCESS &&
        QVIsLockWaitOut(diag.szState, diag.strMessage.c_str())) {
      str.Format("%s is locked by another program: the wait for it ended after %d s", (LPCSTR)strName,
                 m_a.m_nLockWaitSeconds);
      QVTransferLog(str);
    }
  }

  CQDBAccess& m_a;
  CQDBOdbc& m_odbc;
  int m_nRows;
  int m_nTableRows = 1;  // the rows of one array for the table being read (ReadTable)
  BOOL m_bExactDoubles;
  BOOL m_bStepsRows;
  BOOL m_bUtf8Texts;
  bool m_bFetchAhead = true;  // the table being read was counted at more rows than one array holds
};

}  // namespace

// ---- counts ------------------------------------------------------------------------------------

int CQDBAccess::ReadTableRecCount(CDatabase& db, LPCSTR pszTable, int& nCount, CString& strMessage) {
  strMessage.Empty();
  const CString strSQL = QVBuildCount(*this, pszTable);
  CRecordset rs(&db);
  try {
    rs.Open(CRecordset::forwardOnly, strSQL);
    CDBVariant v;
    if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), v, SQL_C_SLONG);
    if (v.m_dwType == DBVT_LONG) nCount = static_cast<int>(v.m_lVal);
    rs.Close();
  } catch (CDBException* e) {
    strMessage = FormatDbError("ReadTableRecCount", strSQL, e);
    if (QVIsLockWaitOut(e)) strMessage += " " + QVLockedText(*this, pszTable);
    e->Delete();
    rs.Close();
    return 0;
  }
  return 1;
}

int CQDBAccess::ReadTableRecCountOdbc(SQLHDBC hdbc, LPCSTR pszTable, int& nCount, CString& strMessage) {
  strMessage.Empty();
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &hstmt);
  if (!SQL_SUCCEEDED(rc)) {
    AFX_ODBC_DIAG diag;
    if (AfxOdbcGetDiagRec(SQL_HANDLE_DBC, hdbc, 1, diag) == SQL_SUCCESS)
      strMessage = AfxOdbcFormatDiag(pszTable, diag.nNative, diag.strMessage.c_str()).c_str();
    return 0;
  }
  int nResult = 0;
  rc = AfxOdbcExecDirect(hstmt, QVBuildCount(*this, pszTable));
  if (!SQL_SUCCEEDED(rc)) {
    AFX_ODBC_DIAG diag;
    if (AfxOdbcGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, diag) == SQL_SUCCESS) {
      strMessage = AfxOdbcFormatDiag(pszTable, diag.nNative, diag.strMessage.c_str()).c_str();
      if (QVIsLockWaitOut(diag.szState, diag.strMessage.c_str())) strMessage += " " + QVLockedText(*this, pszTable);
    }
  } else if (SQL_SUCCEEDED(SQLFetch(hstmt))) {
    SQLINTEGER n = 0;
    SQLLEN ind = 0;
    if (SQL_SUCCEEDED(SQLGetData(hstmt, 1, SQL_C_SLONG, &n, sizeof(n), &ind)) && ind != SQL_NULL_DATA) nCount = n;
    nResult = 1;
  }
  SQLCloseCursor(hstmt);
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
  return nResult;
}

// ---- row mode ------------------------------------------------------------------------------------

int CQDBAccess::WriteMemFromDB(CDatabase& db, CString& strMessage, int bIncludeParam, int bAllTables) {
  strMessage.Empty();
  const clock_t nStart = clock();
  CString strSQL;
  const CQDBTableDesc* pReading = nullptr;  // the table emptied and being read
  const char* pszAsking = nullptr;          // the table whose status, count or rows are asked for
  bool bComplete = true;
  int nResult = 1;
  try {
    OpenDatabase(db);
    const BOOL bExactDoubles = QVDoublesNeedText(db.m_hdbc);
    CRowLoader loader(*this, db);
    for (int i = 0; i < m_nTables; ++i) {
      const CQDBTableDesc& t = m_pTables[i];
      const char* pszName = t.name[m_nMode];
      pszAsking = pszName;
      __time64_t tDb = 0;
      if (!loader.ReadUpdateTime(t, tDb, strSQL)) continue;  // no update-status row: not read
      if (!ShouldRead(*this, t, true, tDb, bIncludeParam, bAllTables)) {
        QVStampConfirmed(*this, pszName, tDb);
        continue;
      }
      Progress(*this, t, i);
      int nExpected = kParamRowsExpected;
      CString strCount;
      if (!IsParamTable(*this, t) && !ReadTableRecCount(db, pszName, nExpected, strCount)) {
        // Not counted (locked by another program, dropped, not readable): not read, and the
        // load says so rather than leave the old rows for the save to write.
        QVTransferLog(strCount);
        QVMarkLoadIncomplete(*this, pszName);
        bComplete = false;
        continue;
      }
      if (!Reserve(*this, t, nExpected)) {
        RefuseUnreserved(*this, t, strMessage);
        bComplete = false;
        continue;
      }
      ClearTable(t);
      pReading = &t;
      strSQL = QVBuildSelect(*this, t, IsParamTable(*this, t), bExactDoubles);
      int nStored = 0;
      const bool bAll = loader.ReadRows(t, strSQL, nStored);
      bComplete = bComplete && bAll;
      LogTableDone(*this, t, nStored, bAll, tDb);
      pReading = nullptr;
    }
    db.Close();
  } catch (CDBException* e) {
    strMessage = FormatDbError("WriteMemFromDB", strSQL, e);
    if (QVIsLockWaitOut(e) && pszAsking) {
      const CString strLocked = QVLockedText(*this, pszAsking);
      QVTransferLog(strLocked);
      strMessage += " " + strLocked;
    }
    e->Delete();
    db.Close();
    if (pReading) {  // emptied, not read: read again next time and never saved as it is (X2)
      if (pReading->pTable && pReading->pTable->m_pCount) *pReading->pTable->m_pCount = 0;
      QVMarkLoadIncomplete(*this, pReading->name[m_nMode]);
    }
    nResult = 0;
  }
  CString strTime;
  strTime.Format(LoadMessageText(IDS_QV_LOAD_TIME), QVElapsedSeconds(nStart));
  QVTransferLog(strTime);
  return nResult == 1 && bComplete ? 1 : 0;
}

// ---- array mode ----------------------------------------------------------------------------------

int CQDBAccess::WriteMemFromDBArray(CDatabase& /*db*/, int nRows, CString& strMessage, int bIncludeParam,
                                    int bAllTables) {
  strMessage.Empty();
  const clock_t nStart = clock();
  CQTransferConnection connection;
  CQDBOdbc& odbc = connection.Get();
  odbc.SetConnectInfo(m_strDataSource, m_strUser, m_strPassword);
  if (QVConnectLimited(*this, odbc, SQL_MODE_READ_ONLY, TRUE) != SQL_SUCCESS) {
    CString str;
    str.Format(LoadMessageText(IDS_QV_LOAD_OPEN_FAILED), (LPCSTR)m_strDataSource, (LPCSTR)m_strUser,
               m_strPassword.IsEmpty() ? "" : "****");
    QVTransferLog(str);
    return 0;
  }
  if (odbc.AllocStmt() != SQL_SUCCESS) {
    QVTransferLog(LoadMessageText(IDS_QV_LOAD_STMT_FAILED));
    return 0;
  }
  const int nStatusRows = m_pMasters ? m_pMasters->m_updatestatus.GetCount() : 0;
  if (nStatusRows > m_nTables) {
    CString str;
    str.Format("%s\n%d, %d", (LPCSTR)LoadMessageText(IDS_QV_MAPFILES_DAMAGED), m_nTables, nStatusRows);
    QVTransferLog(str);
    AfxMessageBox(str, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  CArrayLoader loader(*this, odbc, nRows);
  bool bComplete = true;
  for (int i = 0; i < m_nTables; ++i) {
    const CQDBTableDesc& t = m_pTables[i];
    const char* pszName = t.name[m_nMode];
    bool bFound;
    __time64_t tDb;
    if (!loader.ReadUpdateTime(t, bFound, tDb)) return 0;
    Progress(*this, t, i);
    if (!ShouldRead(*this, t, bFound, tDb, bIncludeParam, bAllTables)) {
      if (bFound) QVStampConfirmed(*this, pszName, tDb);
      continue;
    }
    int nExpected = kParamRowsExpected;
    CString strCount;
    if (!IsParamTable(*this, t) && !ReadTableRecCountOdbc(odbc.m_hdbc, pszName, nExpected, strCount)) {
      // A table that cannot be counted (dropped, or not readable by this user) is not read:
      // the load says so now rather than leave it empty for the save to find (X1, X2).
      QVTransferLog(strCount);
      QVMarkLoadIncomplete(*this, pszName);
      bComplete = false;
      continue;
    }
    if (!Reserve(*this, t, nExpected)) {
      RefuseUnreserved(*this, t, strMessage);
      bComplete = false;
      continue;
    }
    TableResult result = loader.ReadTable(t, tDb, nExpected);
    if (result == TABLE_FATAL) return 0;
    if (result == TABLE_INCOMPLETE) bComplete = false;
  }
  odbc.Disconnect();
  CString strTime;
  strTime.Format(LoadMessageText(IDS_QV_LOAD_TIME_ARRAY), QVElapsedSeconds(nStart));
  QVTransferLog(strTime);
  return bComplete ? 1 : 0;
}
