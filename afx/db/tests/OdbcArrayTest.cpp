// OdbcArrayTest.cpp - the helpers under the store's array transfer on real drivers: a
// parameter-array insert and a row-array fetch of text columns through CAfxOdbcTextArray,
// with SQLLEN indicators and the raw handles of a CDatabase.
#include "DbTestFixture.h"

#include <vector>

namespace {

struct StmtHandle {
  HSTMT h = SQL_NULL_HSTMT;
  ~StmtHandle() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
};

std::string StmtError(HSTMT h) {
  std::string text;
  for (const AFX_ODBC_DIAG& d : AfxOdbcGetDiagRecs(SQL_HANDLE_STMT, h))
    text += AfxOdbcFormatDiag(d.szState, (long)d.nNative, d.strMessage.c_str()) + "\n";
  return text;
}

}  // namespace

TEST_P(DbTest, ParameterArrayInsertAndRowArrayFetchOfTexts) {
  Exec("CREATE TABLE QV_配列 (番号 integer, 名前 varchar(40))");
  const char* names[] = {"O'Reilly; --", NULL, "日本語テキスト", "表示ソ", "last"};
  const int nRows = 5;

  // Parameter array: one execution inserts every row.
  StmtHandle ins;
  ASSERT_DB_OK(ins.h = m_db.AllocStatement());
  ASSERT_TRUE(SQL_SUCCEEDED(AfxOdbcPrepare(ins.h, "INSERT INTO QV_配列 (番号, 名前) VALUES (?, ?)"))) << StmtError(ins.h);
  SQLINTEGER numbers[nRows];
  SQLLEN numberInd[nRows];
  CAfxOdbcTextArray texts;
  ASSERT_TRUE(texts.Allocate(nRows, 41));
  for (int i = 0; i < nRows; ++i) {
    numbers[i] = i + 1;
    numberInd[i] = 0;
    if (names[i]) texts.SetText(i, names[i]);
    else texts.SetNull(i);
  }
  SQLULEN nProcessed = 0;
  SQLUSMALLINT status[nRows];
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttrW(ins.h, SQL_ATTR_PARAM_BIND_TYPE, (SQLPOINTER)SQL_PARAM_BIND_BY_COLUMN, 0)));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttrW(ins.h, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)(SQLULEN)nRows, 0)))
      << StmtError(ins.h);
  SQLSetStmtAttrW(ins.h, SQL_ATTR_PARAM_STATUS_PTR, status, 0);
  SQLSetStmtAttrW(ins.h, SQL_ATTR_PARAMS_PROCESSED_PTR, &nProcessed, 0);
  ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(ins.h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 4, 0, numbers, 0,
                                             numberInd)));
  ASSERT_TRUE(SQL_SUCCEEDED(texts.BindParameter(ins.h, 2)));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(ins.h))) << StmtError(ins.h);
  EXPECT_EQ(nProcessed, (SQLULEN)nRows);
  EXPECT_EQ(QueryLong("SELECT count(*) FROM QV_配列"), nRows);

  // Row array of three rows over a text column of a 7-byte field: 6 characters arrive,
  // of which the field keeps whole characters only. The SQLite driver hands texts over as
  // UTF-8 through SQL_C_CHAR as well: a UTF-8 array gives the same fields, and a value the
  // driver cuts inside a character ("a" and seven characters of three bytes do not fit its
  // 19 bytes) loses that character's bytes only.
  texts.SetText(0, "a日本語テキスト");
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(ins.h))) << StmtError(ins.h);
  const char* expected[] = {"O'Reil", "a日本", NULL, NULL, "日本語", "日本語", "表示ソ", "表示ソ", "last", "last"};
  const bool cut[] = {true, true, false, false, true, true, false, false, false, false};
  for (bool bUtf8 : {false, true}) {
    if (bUtf8 && !IsSQLite()) continue;
    SCOPED_TRACE(bUtf8 ? "UTF-8 array" : "UTF-16 array");
    StmtHandle sel;
    ASSERT_DB_OK(sel.h = m_db.AllocStatement());
    const int nArray = 3;
    SQLULEN nFetched = 0;
    SQLUSMALLINT rowStatus[nArray];
    SQLINTEGER fetchedNumbers[nArray];
    SQLLEN fetchedNumberInd[nArray];
    CAfxOdbcTextArray fetched;
    ASSERT_TRUE(fetched.Allocate(nArray, 7, bUtf8));
    EXPECT_EQ(bUtf8, fetched.IsUtf8());
    SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_BIND_TYPE, (SQLPOINTER)SQL_BIND_BY_COLUMN, 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)nArray, 0)));
    SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_STATUS_PTR, rowStatus, 0);
    SQLSetStmtAttrW(sel.h, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(sel.h, 1, SQL_C_SLONG, fetchedNumbers, 0, fetchedNumberInd)));
    ASSERT_TRUE(SQL_SUCCEEDED(fetched.BindCol(sel.h, 2)));
    ASSERT_TRUE(SQL_SUCCEEDED(AfxOdbcExecDirect(sel.h, "SELECT 番号, 名前 FROM QV_配列 ORDER BY 番号, 名前")))
        << StmtError(sel.h);
    int nRow = 0;
    std::vector<int> batches;
    for (;;) {
      fetched.Clear();
      SQLRETURN rc = SQLFetch(sel.h);
      if (rc == SQL_NO_DATA) break;
      ASSERT_TRUE(SQL_SUCCEEDED(rc)) << StmtError(sel.h);
      batches.push_back((int)nFetched);
      for (SQLULEN i = 0; i < nFetched; ++i, ++nRow) {
        ASSERT_LT(nRow, 2 * nRows);
        EXPECT_EQ(fetchedNumbers[i], nRow / 2 + 1);
        char field[7];
        bool bTruncated = false;
        int n = fetched.GetText((int)i, field, sizeof field, &bTruncated);
        if (expected[nRow] == NULL) {
          EXPECT_EQ(n, -1) << nRow;
        } else {
          EXPECT_STREQ(field, expected[nRow]) << nRow;
          EXPECT_EQ(bTruncated, cut[nRow]) << nRow;
        }
        if (nRow == 1) {  // all that arrived, without the bytes of a character cut short
          char whole[64];
          EXPECT_EQ(11, fetched.GetText((int)i, whole, sizeof whole, &bTruncated));
          EXPECT_STREQ("a日本語テキ", whole);
          EXPECT_TRUE(bTruncated);
        }
      }
    }
    EXPECT_EQ(nRow, 2 * nRows);
    EXPECT_EQ(batches, std::vector<int>({3, 3, 3, 1}));
  }
}

// The store's own connection: raw handles, SQLConnectW by data-source name, and the
// driver manager's list of data sources that the logon dialog shows.
TEST_P(DbTest, RawConnectionByDataSourceNameAndSourceList) {
  QV_REQUIRE_TEST_DB(!m_pBackend->strDsn.empty(), m_pBackend->Server(),
                     "the test fixture wrote no data source (db-fixture.sh start)");
  SQLHENV henv = SQL_NULL_HENV;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv)));
  SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
  bool bListed = false;
  std::string strName, strDescription;
  for (SQLUSMALLINT dir = SQL_FETCH_FIRST; SQL_SUCCEEDED(AfxOdbcDataSources(henv, dir, strName, strDescription));
       dir = SQL_FETCH_NEXT)
    bListed = bListed || strName == m_pBackend->strDsn;
  EXPECT_TRUE(bListed) << m_pBackend->strDsn;

  SQLHDBC hdbc = SQL_NULL_HDBC;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc)));
  SQLRETURN rc = AfxOdbcConnect(hdbc, m_pBackend->strDsn.c_str(), m_pBackend->strUser.c_str(),
                                m_pBackend->strPassword.c_str());
  EXPECT_TRUE(SQL_SUCCEEDED(rc));
  if (SQL_SUCCEEDED(rc)) SQLDisconnect(hdbc);
  // A data source that does not exist: the driver manager's diagnostic, read wide.
  rc = AfxOdbcConnect(hdbc, "QvNoSuchSource", "", "");
  EXPECT_EQ(rc, SQL_ERROR);
  AFX_ODBC_DIAG diag;
  ASSERT_EQ(AfxOdbcGetDiagRec(SQL_HANDLE_DBC, hdbc, 1, diag), SQL_SUCCESS);
  EXPECT_STREQ(diag.szState, "IM002");
  EXPECT_FALSE(diag.strMessage.empty());
  EXPECT_EQ(AfxOdbcGetDiagRec(SQL_HANDLE_DBC, hdbc, 2, diag), SQL_NO_DATA);
  SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
  SQLFreeHandle(SQL_HANDLE_ENV, henv);
}
