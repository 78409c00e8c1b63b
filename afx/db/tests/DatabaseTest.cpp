// DatabaseTest.cpp - CDatabase, CRecordset and CDBException on SQLite and PostgreSQL.
#include "DbTestFixture.h"

#include <regex>
#include <thread>
#include <vector>

namespace {

// Exercises connections, statements, transactions, time-outs, prompting and recordsets against
// real database drivers. The DbTest fixture supplies an open connection in m_db and the backend's
// peculiarities in m_pBackend, and the instantiation at the end runs the tests once per backend.
// Tests that need tables create them, mostly under Japanese names, and read them back through
// CRecordset or a count. Expected failures are caught with CatchDb and examined as exceptions,
// with IsSQLite choosing between the states the drivers report.
struct ItemRow {
  const char* code;
  const char* name;   // NULL: a NULL value
  const char* qty;    // SQL literal or NULL
  const char* price;  // SQL literal or NULL
  const char* when;   // date text or NULL
  // The values that qty and price must read back as; not looked at when the literal is NULL.
  long nQty;
  double dPrice;
};

std::string LongJapaneseText() {
  std::string s;
  // In code page 932 the second byte of 表, ソ and 能 is 0x5C, the ASCII backslash, so handling the
  // text byte by byte would show up as damage.
  for (int i = 0; i < 900; ++i) s += "工程表ソ能";  // 4500 characters, past one read piece
  return s;
}

// Asks for a variant rather than a CString, because the CString overload turns NULL into "" and
// would hide the difference. A failed ASSERT leaves this helper only; the calling test goes on.
void ExpectText(CRecordset& rs, LPCSTR lpszField, const char* pszExpected) {
  CDBVariant v;
  rs.GetFieldValue(lpszField, v, SQL_C_CHAR);
  if (pszExpected == NULL) {
    EXPECT_EQ(v.m_dwType, (DWORD)DBVT_NULL) << lpszField;
  } else {
    ASSERT_EQ(v.m_dwType, (DWORD)DBVT_STRING) << lpszField;
    EXPECT_STREQ((LPCSTR)*v.m_pstring, pszExpected) << lpszField;
  }
}

}  // namespace

TEST_P(DbTest, ConnectsByDataSourceName) {
  QV_REQUIRE_TEST_DB(!m_pBackend->strDsn.empty(), m_pBackend->Server(),
                     "the test fixture wrote no data source (db-fixture.sh start)");
  std::string strDsn = m_pBackend->strDsn;
  // The text must be accepted with and without the "ODBC;" prefix, and GetConnect must show the
  // prefix in both cases.
  const std::string texts[] = {"DSN=" + strDsn, "ODBC;DSN=" + strDsn + ";"};
  for (const std::string& text : texts) {
    CDatabase db;
    BOOL bOpened = FALSE;
    ASSERT_DB_OK(bOpened = db.OpenEx(text.c_str(), CDatabase::noOdbcDialog));
    EXPECT_TRUE(bOpened) << text;
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetConnect().Left(5), "ODBC;");
    EXPECT_GE(db.GetConnect().Find(("DSN=" + strDsn).c_str()), 0) << (LPCSTR)db.GetConnect();
    EXPECT_EQ(QueryLong(db, "SELECT 7"), 7);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // Closing also forgets the connection text, so a closed object does not report the source it
    // last used.
    EXPECT_TRUE(db.GetConnect().IsEmpty());
  }
  CDatabase db;  // by name through Open
  ASSERT_DB_OK(db.Open(strDsn.c_str()));
  EXPECT_TRUE(db.IsOpen());
}

// Checks what the other tests build on: the fixture's connection is open, offers transactions and
// updates, and answers a query.
TEST_P(DbTest, ConnectsByConnectionText) {
  EXPECT_TRUE(m_db.IsOpen());
  EXPECT_EQ(m_db.GetConnect().Left(5), "ODBC;");
  EXPECT_TRUE(m_db.CanTransact());
  EXPECT_TRUE(m_db.CanUpdate());
  EXPECT_TRUE(m_db.m_hdbc != SQL_NULL_HDBC);
  EXPECT_EQ(QueryLong("SELECT 7"), 7);
}

TEST_P(DbTest, JapaneseNamesTextNullsNumbersAndDatesRoundTrip) {
  // Kept in a variable of its own because rows stores a pointer into it, which must stay valid
  // until the last comparison.
  std::string strLong = LongJapaneseText();
  // Listed in code order, since the ORDER BY result is compared row by row. Quantities cover both
  // ends of the 32-bit range; the minimum is written as -2147483647L - 1 because 2147483648 does
  // not fit a 32-bit long. Prices are exact in binary, so they can be compared for equality, and
  // 12345678.875 needs 27 significant bits, more than the 24 of a float.
  const ItemRow rows[] = {
      {"A001", "ボルト（Ｍ６）", "12", "1.5", "2023/02/27 09:58:14", 12, 1.5},
      {"A002", NULL, NULL, NULL, NULL, 0, 0},
      {"A003", "表示ソ十能", "-2147483648", "-0.25", "1970/01/01 09:00:00", -2147483647L - 1, -0.25},
      {"A004", strLong.c_str(), "2147483647", "12345678.875", "2038/01/19 12:14:08", 2147483647L, 12345678.875},
  };
  // The date column is varchar, so its values must come back as the same text, slashes included.
  // The name of the floating type differs between servers and comes from the backend.
  Exec(std::string("CREATE TABLE QV_品目表 (品目コード varchar(40) NOT NULL, 品目名 varchar(5000), 数量 integer, ") +
       "単価 " + m_pBackend->DoubleType() + ", 登録日時 varchar(20))");
  for (const ItemRow& r : rows) {
    Exec(std::string("INSERT INTO QV_品目表 VALUES ('") + r.code + "', " + (r.name ? SqlQuote(r.name) : "NULL") +
         ", " + (r.qty ? r.qty : "NULL") + ", " + (r.price ? r.price : "NULL") + ", " +
         (r.when ? SqlQuote(r.when) : "NULL") + ")");
  }

  CRecordset rs(&m_db);
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly,
                       "SELECT 品目コード, 品目名, 数量, 単価, 登録日時 FROM QV_品目表 ORDER BY 品目コード",
                       CRecordset::readOnly));
  ASSERT_EQ(rs.GetODBCFieldCount(), 5);
  const char* names[] = {"品目コード", "品目名", "数量", "単価", "登録日時"};
  for (short i = 0; i < 5; ++i) {
    CODBCFieldInfo info;
    rs.GetODBCFieldInfo(i, info);
    EXPECT_EQ(info.m_strName, names[i]);
  }
  EXPECT_FALSE(rs.IsBOF());
  for (const ItemRow& r : rows) {
    ASSERT_FALSE(rs.IsEOF()) << r.code;
    ExpectText(rs, "品目コード", r.code);
    ExpectText(rs, "品目名", r.name);
    ExpectText(rs, "登録日時", r.when);
    CDBVariant v;
    rs.GetFieldValue("数量", v, SQL_C_SLONG);
    if (r.qty == NULL) {
      EXPECT_EQ(v.m_dwType, (DWORD)DBVT_NULL);
    } else {
      ASSERT_EQ(v.m_dwType, (DWORD)DBVT_LONG);
      EXPECT_EQ(v.m_lVal, r.nQty);
    }
    // By index this time, while the quantity above was asked for by name; both ways must reach the
    // same row.
    rs.GetFieldValue((short)3, v, SQL_C_DOUBLE);
    if (r.price == NULL) {
      EXPECT_EQ(v.m_dwType, (DWORD)DBVT_NULL);
    } else {
      ASSERT_EQ(v.m_dwType, (DWORD)DBVT_DOUBLE);
      EXPECT_EQ(v.m_dblVal, r.dPrice);
    }
    // The column's own types: integer and floating columns, text otherwise.
    rs.GetFieldValue((short)2, v);
    EXPECT_EQ(v.m_dwType, r.qty ? (DWORD)DBVT_LONG : (DWORD)DBVT_NULL);
    // This column was already read as a double above, so the request is answered from the
    // recordset's copy.
    rs.GetFieldValue((short)3, v);
    EXPECT_EQ(v.m_dwType, r.price ? (DWORD)DBVT_DOUBLE : (DWORD)DBVT_NULL);
    // The cast is required: a plain 0 could also be a null LPCSTR, which makes the overloads
    // ambiguous.
    rs.GetFieldValue((short)0, v);
    EXPECT_EQ(v.m_dwType, (DWORD)DBVT_STRING);
    ASSERT_DB_OK(rs.MoveNext());
  }
  EXPECT_TRUE(rs.IsEOF());
  // The last pass of the loop has already moved to the end, so this further move must raise an
  // error.
  DbError e = CatchDb([&] { rs.MoveNext(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_NO_DATA_FOUND);
}

TEST_P(DbTest, ShortSingleAndDateColumnsReadAsTheirOwnKinds) {
  // One column for each kind the item table leaves out. The truth value is a smallint, which the
  // request for SQL_C_BIT has to convert.
  Exec("CREATE TABLE QV_型 (小整数 smallint, 実数 real, 時刻 timestamp, 真偽 smallint)");
  Exec("INSERT INTO QV_型 VALUES (-7, 2.5, '2023-02-27 09:58:14', 1)");
  Exec("INSERT INTO QV_型 VALUES (NULL, NULL, NULL, NULL)");
  CRecordset rs(&m_db);
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly, "SELECT 小整数, 実数, 時刻, 真偽 FROM QV_型 ORDER BY 小整数",
                       CRecordset::readOnly));
  // NULLs sort first on SQLite and last on PostgreSQL.
  for (int row = 0; row < 2; ++row, rs.MoveNext()) {
    ASSERT_FALSE(rs.IsEOF());
    CDBVariant v;
    rs.GetFieldValue((short)0, v);
    // The first column tells which of the two rows this is, so the checks do not depend on where
    // the server sorts NULLs.
    bool bNullRow = v.m_dwType == DBVT_NULL;
    if (!bNullRow) {
      EXPECT_EQ(v.m_dwType, (DWORD)DBVT_SHORT);
      EXPECT_EQ(v.m_iVal, -7);
    }
    rs.GetFieldValue((short)1, v, SQL_C_FLOAT);
    EXPECT_EQ(v.m_dwType, bNullRow ? (DWORD)DBVT_NULL : (DWORD)DBVT_SINGLE);
    if (!bNullRow) {
      EXPECT_EQ(v.m_fltVal, 2.5f);
    }
    rs.GetFieldValue((short)2, v);
    // ASSERT rather than EXPECT, because m_pdate is a pointer only when the kind is DBVT_DATE.
    ASSERT_EQ(v.m_dwType, bNullRow ? (DWORD)DBVT_NULL : (DWORD)DBVT_DATE);
    if (!bNullRow) {
      EXPECT_EQ(v.m_pdate->year, 2023);
      EXPECT_EQ(v.m_pdate->month, 2);
      EXPECT_EQ(v.m_pdate->day, 27);
      EXPECT_EQ(v.m_pdate->hour, 9);
      EXPECT_EQ(v.m_pdate->minute, 58);
      EXPECT_EQ(v.m_pdate->second, 14);
    }
    rs.GetFieldValue((short)3, v, SQL_C_BIT);
    EXPECT_EQ(v.m_dwType, bNullRow ? (DWORD)DBVT_NULL : (DWORD)DBVT_BOOL);
    if (!bNullRow) {
      EXPECT_TRUE(v.m_boolVal);
    }
    // The copy of a value read before serves a request for another kind.
    rs.GetFieldValue((short)0, v, SQL_C_CHAR);
    // The first column was read as a short, so -7 must now become the text "-7". In the NULL row
    // there is no text to look at.
    if (!bNullRow) {
      EXPECT_EQ(*v.m_pstring, "-7");
    }
  }
  EXPECT_TRUE(rs.IsEOF());
}

TEST_P(DbTest, CatalogListsTablesWithJapaneseNames) {
  Exec("CREATE TABLE QV_テーブルサイズ (テーブル名 varchar(32), レコード数 integer)");
  // A second table with a plain ASCII name, which must not turn up when the catalog is asked for
  // the Japanese one.
  Exec("CREATE TABLE QV_TABLESIZE (TABLENAME varchar(32), RECORDCOUNT integer)");
  CTestTables tables(&m_db);
  BOOL bOpened = FALSE;
  // Four NULLs leave the listing unrestricted, so tables from outside this test may appear and the
  // loop has to pick out its own.
  ASSERT_DB_OK(bOpened = tables.Open(NULL, NULL, NULL, NULL));
  ASSERT_TRUE(bOpened);
  CString strStored;  // the name as the server keeps it (PostgreSQL folds ASCII to lower case)
  int nFound = 0;
  for (; !tables.IsEOF(); tables.MoveNext()) {
    // Upper-casing evens out the folding: a server that stores qv_テーブルサイズ still matches. The name
    // as stored is kept for the search below.
    CString strUpper = tables.m_strName;
    strUpper.MakeUpper();
    if (strUpper == "QV_テーブルサイズ") {
      ++nFound;
      strStored = tables.m_strName;
      EXPECT_EQ(tables.m_strType, "TABLE");
    }
  }
  ASSERT_EQ(nFound, 1);
  // The name as a pattern finds that table alone.
  ASSERT_DB_OK(tables.Open(NULL, NULL, strStored, NULL));
  ASSERT_FALSE(tables.IsEOF());
  EXPECT_EQ(tables.m_strName, strStored);
  ASSERT_DB_OK(tables.MoveNext());
  EXPECT_TRUE(tables.IsEOF());
}

TEST_P(DbTest, QuotesSemicolonsAndTrailBytesRoundTripUnchanged) {
  // Texts that break when a layer quotes, splits or trims them wrongly. In "表示;ソ'能" the byte
  // before the quote is 0x5C in code page 932, so a reader going byte by byte would take the quote
  // for an escaped one. The last value checks that leading and trailing blanks stay.
  const char* values[] = {"O'Reilly", "a;b;c", "'; DROP TABLE QV_値表; --", "\"quoted\"", "C:\\path\\",
                          "表示;ソ'能", "{braces}=x;", "100%_", "''", "", "  blanks  "};
  // Counted from the array, so a value added above is inserted, compared and included in the final
  // count.
  const int n = (int)(sizeof values / sizeof values[0]);
  Exec("CREATE TABLE QV_値表 (番号 integer, 値 varchar(100))");
  for (int i = 0; i < n; ++i)
    Exec("INSERT INTO QV_値表 VALUES (" + std::to_string(i) + ", " + SqlQuote(values[i]) + ")");
  CRecordset rs(&m_db);
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly, "SELECT 番号, 値 FROM QV_値表 ORDER BY 番号", CRecordset::readOnly));
  for (int i = 0; i < n; ++i, rs.MoveNext()) {
    ASSERT_FALSE(rs.IsEOF());
    CString strValue;
    rs.GetFieldValue((short)1, strValue);
    EXPECT_EQ(strValue, values[i]) << i;
  }
  EXPECT_TRUE(rs.IsEOF());
  // The table still exists with one row per value, so the DROP TABLE text was stored as data.
  EXPECT_EQ(QueryLong("SELECT count(*) FROM QV_値表"), n);
}

TEST_P(DbTest, TransactionsCommitAndRollBack) {
  Exec("CREATE TABLE QV_取引 (番号 integer)");
  ASSERT_TRUE(m_db.CanTransact());
  EXPECT_FALSE(m_db.CommitTrans());  // none pending
  EXPECT_FALSE(m_db.Rollback());

  ASSERT_TRUE(m_db.BeginTrans());
  EXPECT_FALSE(m_db.BeginTrans());  // one at a time
  Exec("INSERT INTO QV_取引 VALUES (1)");
  // The connection sees its own insert before the commit; after the rollback the same query must
  // give 0.
  EXPECT_EQ(QueryLong("SELECT count(*) FROM QV_取引"), 1);
  EXPECT_TRUE(m_db.Rollback());
  EXPECT_EQ(QueryLong("SELECT count(*) FROM QV_取引"), 0);

  ASSERT_TRUE(m_db.BeginTrans());
  Exec("INSERT INTO QV_取引 VALUES (2)");
  Exec("INSERT INTO QV_取引 VALUES (3)");
  EXPECT_TRUE(m_db.CommitTrans());
  // A second connection sees committed rows only, so counting 2 there shows that the commit
  // reached the database and not just this session's view.
  CDatabase other;
  ASSERT_DB_OK(other.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog));
  EXPECT_EQ(QueryLong(other, "SELECT count(*) FROM QV_取引"), 2);
  other.Close();

  // Closing with a transaction pending rolls it back.
  ASSERT_TRUE(m_db.BeginTrans());
  Exec("INSERT INTO QV_取引 VALUES (4)");
  m_db.Close();
  ASSERT_DB_OK(m_db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog));
  // Still the two committed rows: the insert of 4 was pending at Close and must be gone after
  // reopening.
  EXPECT_EQ(QueryLong("SELECT count(*) FROM QV_取引"), 2);
  // Statements after the transaction commit on their own again.
  Exec("INSERT INTO QV_取引 VALUES (5)");
  ASSERT_DB_OK(other.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog));
  // Rows 2, 3 and 5. The last was inserted without BeginTrans, and another connection sees it at
  // once.
  EXPECT_EQ(QueryLong(other, "SELECT count(*) FROM QV_取引"), 3);
}

TEST_P(DbTest, FailingStatementRaisesDBExceptionWithDriverStateAndText) {
  // Five letters or digits in brackets, then the native number, which may be negative, then the
  // origin, as in "[HY000] NativeError[1] ".
  const std::regex stateForm("^\\[[0-9A-Z]{5}\\] NativeError\\[-?[0-9]+\\] .*");
  // PostgreSQL has a state for each mistake, 42P01 for an unknown table and 42601 for a syntax
  // error, while the SQLite driver reports the general HY000 for both. The Japanese table name
  // must survive inside the message.
  struct Case {
    const char* sql;
    const char* sqliteState;
    const char* pgState;
    const char* inText;  // part of the driver's message
  } cases[] = {
      {"SELECT * FROM 存在しない表", "HY000", "42P01", "存在しない表"},
      {"SELEC 1", "HY000", "42601", "SELEC"},
  };
  for (const Case& c : cases) {
    // The same statement goes through ExecuteSQL and then through a recordset; both must raise the
    // same state and text.
    for (int viaRecordset = 0; viaRecordset < 2; ++viaRecordset) {
      CRecordset rs(&m_db);
      DbError e = CatchDb([&] {
        if (viaRecordset) rs.Open(CRecordset::forwardOnly, c.sql, CRecordset::readOnly);
        else m_db.ExecuteSQL(c.sql);
      });
      ASSERT_TRUE(e) << c.sql;
      EXPECT_EQ(e->m_nRetCode, SQL_ERROR);
      std::string state = (LPCSTR)e->m_strStateNativeOrigin;
      EXPECT_TRUE(std::regex_match(state, stateForm)) << state;
      // Skips the opening bracket and takes the five characters of the state.
      EXPECT_EQ(state.substr(1, 5), IsSQLite() ? c.sqliteState : c.pgState) << state;
      EXPECT_GE(e->m_strError.Find(c.inText), 0) << (LPCSTR)e->m_strError;
      char buf[512];
      EXPECT_TRUE(e->GetErrorMessage(buf, sizeof buf));
      EXPECT_EQ(e->m_strError, buf);
      // Matters for the recordset round: after a failed Open the handle must be released and the
      // recordset closed.
      EXPECT_FALSE(rs.IsOpen());
    }
  }
  EXPECT_EQ(QueryLong("SELECT 7"), 7);  // the connection goes on
}

TEST_P(DbTest, QueryTimeoutIsHonoured) {
  for (int viaRecordset = 0; viaRecordset < 2; ++viaRecordset) {
    // One second. It is set before the statement starts and again in the second round, because the
    // end of the first round raises it to 60.
    m_db.SetQueryTimeout(1);
    DWORD t0 = GetTickCount();
    CRecordset rs(&m_db);
    DbError e = CatchDb([&] {
      if (viaRecordset) {
        // The slow work may fall into the fetches instead of the execution, so the rows are walked
        // to the end; either step may raise the time-out.
        rs.Open(CRecordset::forwardOnly, m_pBackend->SlowQuery().c_str(), CRecordset::readOnly);
        while (!rs.IsEOF()) rs.MoveNext();
      } else {
        m_db.ExecuteSQL(m_pBackend->SlowQuery().c_str());
      }
    });
    DWORD elapsed = GetTickCount() - t0;
    ASSERT_TRUE(e) << "the statement ran to its end in " << elapsed << " ms";
    EXPECT_LT(elapsed, 10000u);
    // The lower bound shows that the time-out ended the statement and not an immediate error. It
    // is below 1000 because GetTickCount advances in coarse steps.
    EXPECT_GE(elapsed, 900u);
    std::string state = (LPCSTR)e->m_strStateNativeOrigin;
    // PostgreSQL ends the statement itself; the SQLite driver ignores the time-out and
    // the layer's guard cancels it.
    EXPECT_EQ(state.substr(0, 7), IsSQLite() ? "[HYT00]" : "[57014]") << state;
    m_db.SetQueryTimeout(60);
    // The connection must stay usable after a cancelled statement.
    EXPECT_EQ(QueryLong("SELECT 7"), 7);
  }
}

TEST_P(DbTest, RefusedConnectionIsAnErrorNeverADialog) {
  std::vector<std::string> refused = {m_pBackend->RefusedConnection(), "DSN=QvNoSuchSource"};
  // A wrong password is tried only on the server backend, and only when a data source is
  // configured.
  if (!IsSQLite() && !m_pBackend->strDsn.empty()) refused.push_back("DSN=" + m_pBackend->strDsn + ";PWD=wrong");
  for (const std::string& text : refused) {
    // Options of 0 would permit prompting, yet a text that names a source must still fail with an
    // error and not open a dialog.
    for (DWORD dwOptions : {(DWORD)CDatabase::noOdbcDialog, (DWORD)0}) {
      CDatabase db;
      DWORD t0 = GetTickCount();
      DbError e = CatchDb([&] { db.OpenEx(text.c_str(), dwOptions); });
      ASSERT_TRUE(e) << text;
      // A dialog waiting for an answer would exceed this limit.
      EXPECT_LT(GetTickCount() - t0, 20000u) << text;
      EXPECT_FALSE(db.IsOpen());
      EXPECT_FALSE(e->m_strError.IsEmpty()) << text;
      EXPECT_EQ(e->m_strStateNativeOrigin.Left(1), "[") << text;
      if (text == "DSN=QvNoSuchSource") {
        // IM002 comes from the driver manager, which finds no such data source, so the state is
        // the same on both backends.
        EXPECT_EQ(e->m_strStateNativeOrigin.Left(7), "[IM002]");
      }
    }
  }
}

namespace {
// An empty answer plays the user who cancels. These are globals because the prompt is a plain
// function with no argument for test data.
std::string g_strPromptAnswer;
int g_nPrompts = 0;
BOOL AFXAPI TestPrompt(HWND, CString& strConnect) {
  ++g_nPrompts;
  if (g_strPromptAnswer.empty()) return FALSE;
  strConnect = g_strPromptAnswer.c_str();
  return TRUE;
}
}  // namespace

TEST_P(DbTest, PromptingGoesThroughTheConnectPromptOnly) {
  m_db.Close();
  CDatabase db;
  // No prompt installed: nothing to ask, so the open does not happen.
  EXPECT_FALSE(db.OpenEx("", 0));
  // NULL must behave like an empty text.
  EXPECT_FALSE(db.OpenEx(NULL, 0));
  // Forbidden to ask: an empty text is an error of the driver manager.
  EXPECT_TRUE(CatchDb([&] { db.OpenEx("", CDatabase::noOdbcDialog); }));

  // The prompt belongs to the class, not to one connection, so the previous one is kept and put
  // back at the end for the tests that follow.
  CDatabase::AFX_DB_CONNECT_PROMPT pfnOld = CDatabase::SetConnectPrompt(TestPrompt);
  g_nPrompts = 0;
  g_strPromptAnswer.clear();
  EXPECT_FALSE(db.OpenEx("", 0));  // cancelled
  g_strPromptAnswer = m_strConnect;
  BOOL bOpened = FALSE;
  ASSERT_DB_OK(bOpened = db.OpenEx("", 0));
  EXPECT_TRUE(bOpened);
  // One call for the cancelled attempt and one for the answered attempt.
  EXPECT_EQ(g_nPrompts, 2);
  ASSERT_DB_OK(db.OpenEx(m_strConnect.c_str(), 0));  // complete: nobody is asked
  EXPECT_EQ(g_nPrompts, 2);
  // Even with a prompt installed, noOdbcDialog forbids asking: the open fails and the counter
  // stays at 2.
  EXPECT_TRUE(CatchDb([&] { db.OpenEx("", CDatabase::noOdbcDialog); }));
  EXPECT_EQ(g_nPrompts, 2);
  CDatabase::SetConnectPrompt(pfnOld);
}

TEST_P(DbTest, RecordsetReadsForwardOnlyInAnyColumnOrder) {
  Exec("CREATE TABLE QV_順序 (A_CODE varchar(10), B_QTY integer, C_TEXT varchar(10))");
  Exec("INSERT INTO QV_順序 VALUES ('x1', 41, '42')");

  CRecordset rs(&m_db);
  // The condition is never true, so the result has columns but no rows, which must set both end
  // flags.
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly, "SELECT A_CODE, B_QTY, C_TEXT FROM QV_順序 WHERE 1 = 0"));
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_TRUE(rs.IsBOF());
  CDBVariant v;
  DbError e = CatchDb([&] { rs.GetFieldValue((short)0, v); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_NO_CURRENT_RECORD);
  e = CatchDb([&] { rs.MoveNext(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_NO_DATA_FOUND);

  // Reopens the same object without closing it; Open drops the empty result first.
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly, "SELECT A_CODE, B_QTY, C_TEXT FROM QV_順序"));
  // Backwards, twice, and as other types than first read.
  ASSERT_DB_OK(rs.GetFieldValue((short)2, v, SQL_C_SLONG));
  EXPECT_EQ(v.m_dwType, (DWORD)DBVT_LONG);
  EXPECT_EQ(v.m_lVal, 42);
  // Column 0 after column 2: where the driver reads in ascending order only, this comes from the
  // value kept while passing over it.
  ASSERT_DB_OK(rs.GetFieldValue((short)0, v, SQL_C_CHAR));
  EXPECT_EQ(*v.m_pstring, "x1");
  // This column was first read as a long, so the text "42" is made from the kept number.
  ASSERT_DB_OK(rs.GetFieldValue((short)2, v, SQL_C_CHAR));
  ASSERT_EQ(v.m_dwType, (DWORD)DBVT_STRING);
  EXPECT_EQ(*v.m_pstring, "42");
  ASSERT_DB_OK(rs.GetFieldValue("b_qty", v, SQL_C_DOUBLE));  // names ignore ASCII case
  EXPECT_EQ(v.m_dwType, (DWORD)DBVT_DOUBLE);
  EXPECT_EQ(v.m_dblVal, 41.0);
  ASSERT_DB_OK(rs.GetFieldValue("B_QTY", v, SQL_C_SSHORT));
  EXPECT_EQ(v.m_dwType, (DWORD)DBVT_SHORT);
  EXPECT_EQ(v.m_iVal, 41);
  e = CatchDb([&] { rs.GetFieldValue("NO_SUCH", v); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_FIELD_NOT_FOUND);
  // Index 3 is one past the last of the three columns and raises the same error as an unknown
  // name.
  e = CatchDb([&] { rs.GetFieldValue((short)3, v); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_nRetCode, AFX_SQL_ERROR_FIELD_NOT_FOUND);

  // A count asked for as a signed 32-bit value is a long whatever the server's type.
  ASSERT_DB_OK(rs.Open(CRecordset::forwardOnly, "SELECT count(*) FROM QV_順序"));
  // Without a requested type, a 64-bit count would come back as text.
  ASSERT_DB_OK(rs.GetFieldValue((short)0, v, SQL_C_SLONG));
  EXPECT_EQ(v.m_dwType, (DWORD)DBVT_LONG);
  EXPECT_EQ(v.m_lVal, 1);

  // Closing the database closes the recordsets still open on it.
  m_db.Close();
  // The recordset must know that its handle is gone, or its destructor would free the handle
  // again.
  EXPECT_FALSE(rs.IsOpen());
}

TEST_P(DbTest, ConnectionsOnSeveralThreadsShareTheEnvironment) {
  const int kThreads = 4, kRounds = 8;
  // One slot per thread, sized before the threads start, so they write without a lock. The
  // assertions are made on the main thread after the joins.
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop goes on changing it; the rest is taken by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds && failures[t].empty(); ++i) {
        DbError e = CatchDb([&] {
          CDatabase db;
          // A new connection in each round makes the threads take and release the shared
          // environment at the same time. The first failure ends a thread's rounds.
          db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog);
          CRecordset rs(&db);
          rs.Open(CRecordset::forwardOnly, "SELECT 7");
          CDBVariant v;
          rs.GetFieldValue((short)0, v, SQL_C_SLONG);
          if (v.m_dwType != DBVT_LONG || v.m_lVal != 7) failures[t] = "wrong value";
        });
        if (e) failures[t] = DbErrorText(e.get());
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
  // The fixture's own connection must have survived the other connections' releases of the
  // environment.
  EXPECT_EQ(QueryLong("SELECT 7"), 7);
}

// The backend name becomes the suffix of the test name, so it may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, DbTest, DB_TEST_BACKENDS,
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
