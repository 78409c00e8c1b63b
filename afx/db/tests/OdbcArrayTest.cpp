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
  // of which the field keeps whole characters only.
  StmtHandle sel;
  ASSERT_DB_OK(sel.h = m_db.AllocStatement());
  const int nArray = 3;
  SQLULEN nFetched = 0;
  SQLUSMALLINT rowStatus[nArray];
  SQLINTEGER fetchedNumbers[nArray];
  SQLLEN fetchedNumberInd[nArray];
  CAfxOdbcTextArray fetched;
  ASSERT_TRUE(fetched.Allocate(nArray, 7));
  SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_BIND_TYPE, (SQLPOINTER)SQL_BIND_BY_COLUMN, 0);
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)nArray, 0)));
  SQLSetStmtAttrW(sel.h, SQL_ATTR_ROW_STATUS_PTR, rowStatus, 0);
  SQLSetStmtAttrW(sel.h, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0);
  ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(sel.h, 1, SQL_C_SLONG, fetchedNumbers, 0, fetchedNumberInd)));
  ASSERT_TRUE(SQL_SUCCEEDED(fetched.BindCol(sel.h, 2)));
  ASSERT_TRUE(SQL_SUCCEEDED(AfxOdbcExecDirect(sel.h, "SELECT 番号, 名前 FROM QV_配列 ORDER BY 番号"))) << StmtError(sel.h);
  const char* expected[] = {"O'Reil", NULL, "日本語", "表示ソ", "last"};
  const bool cut[] = {true, false, true, false, false};
  int nRow = 0;
  std::vector<int> batches;
  for (;;) {
    fetched.Clear();
    SQLRETURN rc = SQLFetch(sel.h);
    if (rc == SQL_NO_DATA) break;
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << StmtError(sel.h);
    batches.push_back((int)nFetched);
    for (SQLULEN i = 0; i < nFetched; ++i, ++nRow) {
      ASSERT_LT(nRow, nRows);
      EXPECT_EQ(fetchedNumbers[i], nRow + 1);
      char field[7];
      bool bTruncated = false;
      int n = fetched.GetText((int)i, field, sizeof field, &bTruncated);
      if (expected[nRow] == NULL) {
        EXPECT_EQ(n, -1) << nRow;
      } else {
        EXPECT_STREQ(field, expected[nRow]) << nRow;
        EXPECT_EQ(bTruncated, cut[nRow]) << nRow;
      }
    }
  }
  EXPECT_EQ(nRow, nRows);
  EXPECT_EQ(batches, std::vector<int>({3, 2}));
}
