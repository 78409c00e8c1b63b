// CreateSchemaTest.cpp - creating a new database on SQLite and on a private PostgreSQL server
// in the three naming modes, checked through the database's own catalog; and what a failed
// creation or write leaves behind.
#include <afxdb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../LodestoreRes.h"
#include "../core/DBInfo.h"
#include "../core/LodestoreDb.h"
#include "DbTestSources.h"
#include "LsTestSupport.h"

namespace {

std::string Upper(const CString& s) {
  CString u = s;
  u.MakeUpper();  // ASCII letters only, as the databases fold them
  return (LPCSTR)u;
}

// Runs a catalog function on a statement of the connection; rows of texts.
template <class Call>
std::vector<std::vector<std::string>> CatalogRows(CDatabase& db, int nColumns, Call call) {
  std::vector<std::vector<std::string>> rows;
  SQLHSTMT hstmt = SQL_NULL_HSTMT;
  // An empty list stands for a failed handle or call as well as for an empty result.
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &hstmt))) return rows;
  if (SQL_SUCCEEDED(call(hstmt))) {
    while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
      std::vector<std::string> row;
      // ODBC numbers result columns from 1, the row from 0: column 3 is row[2].
      for (int c = 1; c <= nColumns; ++c) {
        std::string text;
        bool bNull = false;
        AfxOdbcGetText(hstmt, (SQLUSMALLINT)c, text, bNull);
        row.push_back(text);
      }
      rows.push_back(row);
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
  return rows;
}

// Each test gets a database of its own, made in SetUp on the backend of the first parameter and
// used with the naming mode of the second. The catalogue object in m_pInfo carries the state
// between the routines: CountRecords marks the existing tables in it, and CreateTables goes by
// those marks.
class CreateSchemaTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
  void SetUp() override {
    m_pBackend = &DbTestGetBackend(std::get<0>(GetParam()));
    QV_REQUIRE_TEST_DB(m_pBackend->bAvailable, m_pBackend->Server(), m_pBackend->strReason);
    std::string strError;
    m_strConnect = m_pBackend->CreateDatabase(strError);
    // A fatal failure here skips the test body, but TearDown still runs; that is why it tests
    // m_strConnect and why m_pInfo starts as a null pointer, which delete accepts.
    ASSERT_FALSE(m_strConnect.empty()) << strError;
    m_db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog);
    m_db.SetQueryTimeout(120);
    m_pInfo = NewInfo();
    ASSERT_EQ(1, m_pInfo->IsLoaded());
  }
  void TearDown() override {
    delete m_pInfo;
    // The connection has to go first: PostgreSQL refuses to drop a database that still has
    // sessions.
    m_db.Close();
    if (!m_strConnect.empty()) m_pBackend->DropDatabase();
  }

  int Mode() const { return std::get<1>(GetParam()); }
  CDBInfo* NewInfo() {
    CDBInfo* p = new CDBInfo(m_pBackend->strName == "SQLite" ? "STD" : "PRO", LsBinFolder());
    p->SetNamingMode(Mode());
    return p;
  }
  CString NameOf(const CDBInfoTable* t) const { return t->GetName(Mode()); }

  // Upper-cased name -> name as the catalog holds it.
  std::map<std::string, std::string> CatalogTables() {
    std::map<std::string, std::string> names;
    // Null arguments set no filter; the third of the four columns read is TABLE_NAME.
    for (auto& row : CatalogRows(m_db, 4, [](SQLHSTMT h) { return AfxOdbcTables(h, NULL, NULL, NULL, NULL); }))
      names[Upper(row[2].c_str())] = row[2];
    return names;
  }

  // Columns of the unique index <table>I in index order, upper-cased.
  std::vector<std::string> UniqueIndexColumns(const std::string& strCatalogName, const CString& strIndex) {
    std::wstring wname = AfxOdbcWide(strCatalogName.c_str());
    // Of the nine SQLStatistics columns read, index 3 is NON_UNIQUE, 5 INDEX_NAME, 7
    // ORDINAL_POSITION and 8 COLUMN_NAME. The table is asked for by the catalog's own spelling,
    // because the name in the creating statement may have been folded to another case.
    auto rows = CatalogRows(m_db, 9, [&](SQLHSTMT h) {
      return SQLStatisticsW(h, NULL, 0, NULL, 0, (SQLWCHAR*)wname.c_str(), SQL_NTS, SQL_INDEX_UNIQUE, SQL_QUICK);
    });
    std::vector<std::pair<int, std::string>> cols;
    for (auto& r : rows)
      if (Upper(r[5].c_str()) == Upper(strIndex) && r[3] == "0") cols.push_back({atoi(r[7].c_str()), Upper(r[8].c_str())});
    // Positions were turned into numbers, so column 10 sorts after column 9, not after column 1.
    std::sort(cols.begin(), cols.end());
    std::vector<std::string> out;
    for (auto& c : cols) out.push_back(c.second);
    return out;
  }

  // Returns the first field of the first row, so it serves for a single stored value as well as
  // for count(*). A failed or empty query gives -1, which no caller expects, and a database error
  // also fails the test without ending it.
  long Count(const CString& strSQL) {
    long n = -1;
    try {
      CRecordset rs(&m_db);
      rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly);
      if (!rs.IsEOF()) {
        CString s;
        rs.GetFieldValue((short)0, s);
        n = atol(s);
      }
      rs.Close();
    } catch (CDBException* e) {
      ADD_FAILURE() << (LPCSTR)strSQL << ": " << (LPCSTR)e->m_strError;
      e->Delete();
    }
    return n;
  }

  void Exec(const CString& strSQL) {
    try {
      m_db.ExecuteSQL(strSQL);
    } catch (CDBException* e) {
      ADD_FAILURE() << (LPCSTR)strSQL << ": " << (LPCSTR)e->m_strError;
      e->Delete();
    }
  }

  // A complete creation as the dialog runs it.
  void Create() {
    CLodestoreDb routine(m_db, *m_pInfo);
    // CountRecords marks what is missing, and CreateTables creates just that; ReadTableSizes takes
    // over the stored counts before CreateTables writes the table-size table again.
    routine.CountRecords();
    routine.ReadTableSizes();
    CString strFailure;
    // A fatal assertion in a helper ends the helper alone: the calling test goes on with its own
    // checks.
    ASSERT_TRUE(routine.CreateTables(strFailure)) << (LPCSTR)strFailure;
    ASSERT_TRUE(routine.InitExternalStartTables());
  }

  // The pointer belongs to the current m_pInfo; after that object is replaced, tables must be
  // looked up again.
  CDBInfoTable* Table(UINT nIDKey) { return m_pInfo->FindTable(nIDKey); }

  DbTestBackend* m_pBackend = nullptr;
  std::string m_strConnect;
  CDatabase m_db;
  CDBInfo* m_pInfo = nullptr;
};

TEST_P(CreateSchemaTest, CreatesEveryTableWithItsUniqueIndexAndServiceRows) {
  CLsPromptRecorder boxes;
  EXPECT_EQ(0, CLodestoreDb(m_db, *m_pInfo).CountRecords());
  Create();
  EXPECT_TRUE(boxes.m_texts.empty()) << boxes.m_texts[0];

  std::map<std::string, std::string> catalog = CatalogTables();
  for (int i = 0; i < m_pInfo->GetTableCount(); ++i) {
    const CDBInfoTable* t = m_pInfo->GetTable(i);
    auto it = catalog.find(Upper(NameOf(t)));
    ASSERT_TRUE(it != catalog.end()) << (LPCSTR)NameOf(t);
    // The key columns in catalogue order are what the index must hold. For a table without key
    // columns both lists are empty, since no index is created.
    std::vector<std::string> keys;
    for (int c = 0; c < t->GetFieldCount(); ++c)
      if (t->GetField(c)->m_nKey) keys.push_back(Upper(t->GetField(c)->GetName(Mode())));
    EXPECT_EQ(keys, UniqueIndexColumns(it->second, NameOf(t) + "I")) << (LPCSTR)NameOf(t);
  }
  for (LPCSTR ext : {"品目_E3", "資源_E3", "品目資源能力_E3", "製品構成表_E3"}) EXPECT_TRUE(m_pInfo->FindTable(ext) != NULL);

  // Every table exists now and holds what creation put in it.
  CDBInfo* pFresh = NewInfo();
  // A fresh catalogue object holds none of the counts set by Create, so what is checked below was
  // read from the database.
  CLodestoreDb check(m_db, *pFresh);
  EXPECT_EQ(1, check.CountRecords());
  check.ReadTableSizes();
  for (int i = 0; i < pFresh->GetTableCount(); ++i) {
    const CDBInfoTable* t = pFresh->GetTable(i);
    EXPECT_EQ(t->IsExtension() ? 0 : t->m_nStandard, t->m_nStored) << (LPCSTR)t->m_strKey;
  }
  delete pFresh;
  // One row for each of the 39 installed tables except the four _E3 extensions: 39 - 4 = 35.
  EXPECT_EQ(35, Count("select count(*) from " + NameOf(Table(IDS_KEY_TABLESIZE))));
  const CDBInfoTable* pStatus = Table(IDS_KEY_UPDATESTATUS);
  EXPECT_EQ(34, Count("select count(*) from " + NameOf(pStatus)));
  EXPECT_EQ(34, Count("select count(*) from " + NameOf(pStatus) + " where " + pStatus->GetField(1)->GetName(Mode()) +
                      " = 'Initial'"));
  for (UINT nID : {IDS_KEY_STARTSTATE, IDS_KEY_REQUEST}) {
    // Both counts being 1 means that the single seeded row is the one with a null first column.
    const CDBInfoTable* t = Table(nID);
    EXPECT_EQ(1, Count("select count(*) from " + NameOf(t)));
    EXPECT_EQ(1, Count("select count(*) from " + NameOf(t) + " where " + t->GetField(0)->GetName(Mode()) + " is null"));
  }
}

TEST_P(CreateSchemaTest, SecondRunKeepsTablesAndRewritesServiceTables) {
  Create();
  const CDBInfoTable* pItems = Table(2035);
  const CDBInfoTable* pSizes = Table(IDS_KEY_TABLESIZE);
  CString strSizeCol = pSizes->GetField(1)->GetName(Mode()), strNameCol = pSizes->GetField(0)->GetName(Mode());
  // This row would be lost if the second run dropped and recreated the table.
  Exec("insert into " + NameOf(pItems) + " (" + pItems->GetField(0)->GetName(Mode()) + ") values ('A1')");
  Exec("update " + NameOf(pSizes) + " set " + strSizeCol + " = 7 where " + strNameCol + " = '" + NameOf(pItems) + "'");
  Exec("update " + NameOf(pSizes) + " set " + strSizeCol + " = 99 where " + strNameCol + " = '" + NameOf(pSizes) + "'");

  // With a new object the 7 can come back only from the database, through ReadTableSizes. The
  // table pointers taken above are dead from here on.
  delete m_pInfo;
  m_pInfo = NewInfo();
  CLsPromptRecorder boxes;
  Create();
  EXPECT_TRUE(boxes.m_texts.empty());
  EXPECT_EQ(1, Count("select count(*) from " + NameOf(pItems = Table(2035))));
  pSizes = Table(IDS_KEY_TABLESIZE);
  // The stored count of an existing table stays; the table-size table's own goes back to standard.
  EXPECT_EQ(7, Count("select " + strSizeCol + " from " + NameOf(pSizes) + " where " + strNameCol + " = '" +
                     NameOf(pItems) + "'"));
  EXPECT_EQ(32, Count("select " + strSizeCol + " from " + NameOf(pSizes) + " where " + strNameCol + " = '" +
                      NameOf(pSizes) + "'"));
}

// Slot of the current mode in the file-order name arrays.
int Slot(int nMode) { return nMode == 0 ? 1 : nMode == 1 ? 0 : 2; }

TEST_P(CreateSchemaTest, FailedCreationLeavesNoTableBehind) {
  // The eleventh table gets two columns of one name: its creation fails after ten tables.
  CDBInfoTable* pBad = m_pInfo->GetTable(10);
  // Overwrites the name of the mode under test; in mode 0 that is slot 1 of the array, because the
  // definition file lists the name of mode 1 first.
  pBad->GetField(1)->m_strName[Slot(Mode())] = pBad->GetField(0)->GetName(Mode());
  CLsPromptRecorder boxes;
  CLodestoreDb routine(m_db, *m_pInfo);
  routine.CountRecords();
  CString strFailure;
  EXPECT_FALSE(routine.CreateTables(strFailure));
  EXPECT_TRUE(boxes.m_texts.empty());
  CString strStatement = CLodestoreDb::CreateTableStatement(*pBad, Mode());
  // Something must stand before the statement, namely the database's error text; the check also
  // keeps the Right call below within the string.
  ASSERT_GT(strFailure.GetLength(), strStatement.GetLength());
  EXPECT_EQ(std::string("\n") + (LPCSTR)strStatement, (LPCSTR)strFailure.Right(strStatement.GetLength() + 1));
  std::map<std::string, std::string> catalog = CatalogTables();
  for (int i = 0; i < m_pInfo->GetTableCount(); ++i)
    EXPECT_EQ(0u, catalog.count(Upper(NameOf(m_pInfo->GetTable(i))))) << (LPCSTR)NameOf(m_pInfo->GetTable(i));
}

TEST_P(CreateSchemaTest, FailedTableSizeWriteUndoesTheCreation) {
  // A table-size table of another shape exists already: its rows cannot be written.
  const CDBInfoTable* pSizes = Table(IDS_KEY_TABLESIZE);
  Exec("create table " + NameOf(pSizes) + " (X integer)");
  CLsPromptRecorder boxes;
  CLodestoreDb routine(m_db, *m_pInfo);
  // The table is found here, whatever its columns, so CreateTables leaves it alone and fails when
  // it writes the rows.
  routine.CountRecords();
  CString strFailure;
  EXPECT_FALSE(routine.CreateTables(strFailure));
  EXPECT_TRUE(strFailure.IsEmpty());
  ASSERT_EQ(1u, boxes.m_texts.size());
  std::string strHead = LsString(IDS_ERR_TABLESIZE_INSERT).substr(0, LsString(IDS_ERR_TABLESIZE_INSERT).find('%'));
  EXPECT_EQ(0u, boxes.m_texts[0].find(strHead)) << boxes.m_texts[0];
  EXPECT_NE(std::string::npos, boxes.m_texts[0].find("insert into " + std::string(NameOf(pSizes)) + " values ('"));
  std::map<std::string, std::string> catalog = CatalogTables();
  for (int i = 0; i < m_pInfo->GetTableCount(); ++i) {
    const CDBInfoTable* t = m_pInfo->GetTable(i);
    // Both pointers come from m_pInfo, so the comparison picks out the one table that was there
    // before the run.
    EXPECT_EQ(t == pSizes ? 1u : 0u, catalog.count(Upper(NameOf(t)))) << (LPCSTR)NameOf(t);
  }
  EXPECT_EQ(0, Count("select count(*) from " + NameOf(pSizes)));
}

TEST_P(CreateSchemaTest, FailedWriteKeepsTheRowsBefore) {
  Create();
  CDBInfoTable* pLater = Table(2053);
  CString strGood = NameOf(pLater);
  // The quote ends the SQL literal early, so the insert for this table fails after the routine's
  // transaction has begun.
  pLater->m_strName[Slot(Mode())] = "bad'name";
  pLater->m_nInitial = 1;
  CLsPromptRecorder boxes;
  EXPECT_FALSE(CLodestoreDb(m_db, *m_pInfo).WriteTableSizes());
  ASSERT_EQ(1u, boxes.m_texts.size());
  EXPECT_NE(std::string::npos, boxes.m_texts[0].find("'bad'name'"));
  const CDBInfoTable* pSizes = Table(IDS_KEY_TABLESIZE);
  // The 35 rows of the first creation must be there, as if the write had not been tried.
  EXPECT_EQ(35, Count("select count(*) from " + NameOf(pSizes)));
  EXPECT_EQ(1, Count("select count(*) from " + NameOf(pSizes) + " where " + pSizes->GetField(0)->GetName(Mode()) +
                     " = '" + strGood + "'"));
}

std::string ParamName(const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
  return std::string(std::get<0>(info.param)) + "_Mode" + std::to_string(std::get<1>(info.param));
}

// Two backends times three naming modes: every TEST_P above runs six times.
INSTANTIATE_TEST_SUITE_P(Backends, CreateSchemaTest,
                         ::testing::Combine(::testing::Values("SQLite", "PostgreSQL"), ::testing::Values(0, 1, 2)),
                         ParamName);

// The developer tool runs the same creation from a command line.
TEST(QvCreateDbTool, CreatesADatabaseFromTheCommandLine) {
  DbTestBackend& sqlite = DbTestGetBackend("SQLite");
  std::string strError;
  std::string strConnect = sqlite.CreateDatabase(strError);
  ASSERT_FALSE(strConnect.empty()) << strError;
  CString strCmd;
  CString strRoot = LsBinFolder();
  strRoot = strRoot.Left(strRoot.GetLength() - 1);  // a closing backslash would escape the quote
  strCmd.Format("\"%sQvCreateDb.exe\" -mode 1 -root \"%s\" \"%s\"", (LPCSTR)LsBinFolder(), (LPCSTR)strRoot,
                strConnect.c_str());
  STARTUPINFOA si = {sizeof si};
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(::CreateProcessA(NULL, strCmd.GetBuffer(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
  strCmd.ReleaseBuffer();
  ::WaitForSingleObject(pi.hProcess, 120000);
  // Neither the start value nor a timeout passes for success: 99 stays if the exit code cannot be
  // read, and a process still running after two minutes reports STILL_ACTIVE, 259.
  DWORD dwExit = 99;
  ::GetExitCodeProcess(pi.hProcess, &dwExit);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  EXPECT_EQ(0u, dwExit);
  {
    CDatabase db;
    db.OpenEx(strConnect.c_str(), CDatabase::noOdbcDialog);
    CDBInfo info("STD", LsBinFolder());
    // The tool ran with -mode 1, so the tables have to be looked up by the names of that mode.
    info.SetNamingMode(1);
    EXPECT_EQ(1, CLodestoreDb(db, info).CountRecords());
    db.Close();
  }
  sqlite.DropDatabase();
}

}  // namespace
