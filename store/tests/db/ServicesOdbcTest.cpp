// Raw ODBC handles of the array transfer: connect failures, row-array fetch, parameter-array
// insert bound from the catalog, and the error text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CQDBAccess.h"
#include "CQDBOdbc.h"
#include "StoreDbSources.h"

TEST(OdbcHandles, AMissingDataSourceFailsInStepFourAndDisconnectReleasesTheHandles) {
  CPromptScript script(IDOK);
  CQDBOdbc odbc;
  odbc.SetConnectInfo("NoSuchDataSource", "u", "p");
  // The failure is reported twice: as the return value and as one message box, whose caption ends
  // in the number of the step that failed.
  EXPECT_EQ(SQL_ERROR, odbc.Connect(SQL_MODE_READ_ONLY));
  ASSERT_EQ(1, script.GetCount());
  EXPECT_EQ(CString("Quorvne ODBC:4"), script.GetRecord(0).strCaption);
  // nType also carries the button bits, so the icon bits are masked out before comparing.
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), script.GetRecord(0).nType & MB_ICONMASK);
  EXPECT_NE(nullptr, odbc.m_henv);  // released only by Disconnect
  odbc.Disconnect();
  EXPECT_EQ(nullptr, odbc.m_henv);
  EXPECT_EQ(nullptr, odbc.m_hdbc);
  // The starting "x" makes the empty result meaningful: without a statement handle GetErrorText
  // has to clear the text, not leave it as it was.
  CString text = "x";
  odbc.GetErrorText(SQL_NULL_HSTMT, "ITEM", text);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(OdbcHandles, RowArraysFetchManyRowsPerCallAndFailuresGiveTheLabelledText) {
  REQUIRE_STORE_DB(src, "SQLite");
  CPromptScript script(IDOK);
  CQDBOdbc odbc;
  odbc.SetConnectInfo(src.strDsn.c_str(), "", "");
  ASSERT_EQ(SQL_SUCCESS, odbc.Connect(SQL_MODE_READ_ONLY)) << (script.GetCount() ? (LPCSTR)script.GetText(0) : "");
  ASSERT_EQ(SQL_SUCCESS, odbc.AllocStmt());
  // With a row array of ten, one SQLFetch writes ten elements to each bound column. The names,
  // counts and ind arrays below must therefore hold at least ten each, or the driver writes past
  // them.
  ASSERT_EQ(SQL_SUCCESS, odbc.PrepareFetch(10));
  EXPECT_EQ(10, odbc.m_nFetchSize);
  ASSERT_TRUE(SQL_SUCCEEDED(AfxOdbcExecDirect(odbc.m_hstmtFetch, "Select TABLENAME, RECORDCOUNT From QV_TABLESIZE")));
  CAfxOdbcTextArray names;
  ASSERT_TRUE(names.Allocate(10, 36));
  SQLINTEGER counts[10];
  SQLLEN ind[10];
  ASSERT_TRUE(SQL_SUCCEEDED(names.BindCol(odbc.m_hstmtFetch, 1)));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(odbc.m_hstmtFetch, 2, SQL_C_SLONG, counts, 0, ind)));
  // A single call fills the whole block. The driver also sets the number of rows fetched and one
  // status per row, which the checks below read.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(odbc.m_hstmtFetch)));
  EXPECT_EQ(10u, odbc.m_nRowsFetched);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(SQL_ROW_SUCCESS, odbc.m_pRowStatus[i]);
    char name[36];
    EXPECT_GT(names.GetText(i, name, sizeof(name)), 0);
  }
  // The row status array is gone after this call, so the loop that reads it has to come first.
  EXPECT_EQ(SQL_SUCCESS, odbc.FreeFetch());
  EXPECT_EQ(nullptr, odbc.m_pRowStatus);

  EXPECT_EQ(SQL_ERROR, AfxOdbcExecDirect(odbc.m_hstmt, "Select * From NO_SUCH_TABLE"));
  CString text;
  odbc.GetErrorText(odbc.m_hstmt, "NO_SUCH_TABLE", text);
  // The text opens with the label passed in, in brackets, followed by the driver's native error
  // number.
  EXPECT_EQ(0, text.Find("[NO_SUCH_TABLE] NativeError[")) << (LPCSTR)text;
  // The label starts at index 1, so a search from index 5 can't match it. A hit proves that the
  // driver's own message, which names the table, was appended.
  EXPECT_NE(-1, text.Find("NO_SUCH_TABLE", 5)) << (LPCSTR)text;
  odbc.Disconnect();
  EXPECT_EQ(0, script.GetCount());
}

namespace {

// Column-wise buffers for the parameters of one table's main insert.
struct ParamBuffers {
  // Each array is held by pointer, so its address stays the same while this vector grows; items
  // keeps raw pointers to them.
  std::vector<std::unique_ptr<CAfxOdbcTextArray>> texts;
  std::vector<std::vector<int>> ints;
  std::vector<std::vector<double>> doubles;
  // One entry for each int or double column, with a zero per row, meaning the value isn't NULL.
  std::vector<std::vector<SQLLEN>> inds;
  // One item per column in catalog order. The items own nothing: they point into the vectors
  // above, so this object has to outlive the execution that reads them.
  std::vector<CQParamItem> items;

  // nFirst continues the numbering from one block to the next, so rows of different blocks differ.
  // Items are appended, so one object serves one Build.
  void Build(const QVTableDef& t, int nRows, int nFirst) {  // rows nFirst, nFirst + 1, ...
    // The column count is the upper limit for each kind, so the outer vectors don't reallocate
    // while items are collecting pointers.
    ints.reserve(t.columnCount);
    doubles.reserve(t.columnCount);
    inds.reserve(t.columnCount);
    for (int c = 0; c < t.columnCount; ++c) {
      const QVColumnDef& col = t.columns[c];
      CQParamItem item;
      if (col.type == QV_COLTYPE_INT) {
        ints.emplace_back(nRows);
        inds.emplace_back(nRows, 0);
        // Build(t, 3, 0) gives 1, 2, 3 and Build(t, 2, 3) gives 4, 5, so no number occurs twice.
        for (int r = 0; r < nRows; ++r) ints.back()[r] = nFirst + r + 1;
        item.pValues = ints.back().data();
        item.pIndicators = inds.back().data();
      } else if (col.type == QV_COLTYPE_DOUBLE) {
        doubles.emplace_back(nRows);
        inds.emplace_back(nRows, 0);
        for (int r = 0; r < nRows; ++r) doubles.back()[r] = 1.5 * (nFirst + r);
        item.pValues = doubles.back().data();
        item.pIndicators = inds.back().data();
      } else {
        texts.emplace_back(new CAfxOdbcTextArray);
        // A time text such as "2023/02/27 09:58:14" has 19 characters; 20 leaves room for the
        // terminator.
        texts.back()->Allocate(nRows, col.type == QV_COLTYPE_DATETIME ? 20 : col.width);
        for (int r = 0; r < nRows; ++r) {
          char sz[40];
          // Both formats take the same row number: as the seconds, which keeps the time valid up
          // to row 59, or as the end of the name.
          snprintf(sz, sizeof(sz), col.type == QV_COLTYPE_DATETIME ? "2023/02/27 09:58:%02d" : "工程%d", nFirst + r);
          texts.back()->SetText(r, sz);
        }
        item.pText = texts.back().get();
      }
      items.push_back(item);
    }
  }
};

}  // namespace

TEST(OdbcHandles, ParameterArraysInsertAWholeBlockPerExecution) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  CPromptScript script(IDOK);
  const QVTableDef& t = *QVFindTable("PROCESSPARAMNAME");
  // Parameters are bound by position, so the column list and the markers are built in one loop
  // over the catalog and stay in step with the items.
  CString columns, markers;
  for (int c = 0; c < t.columnCount; ++c) {
    columns += (c ? "," : "") + CString(t.columns[c].GetName(1));
    markers += c ? ",?" : "?";
  }
  CString insert;
  insert.Format("Insert into qvown_b.%s (%s) Values(%s)", t.GetName(1), (LPCSTR)columns, (LPCSTR)markers);

  CQDBOdbc odbc;
  odbc.SetConnectInfo(src.strDsn.c_str(), QV_PG_OWNER_B, QV_PG_OWNER_B_PW);
  ASSERT_EQ(SQL_SUCCESS, odbc.Connect(SQL_MODE_READ_WRITE)) << (script.GetCount() ? (LPCSTR)script.GetText(0) : "");
  ASSERT_EQ(SQL_SUCCESS, odbc.AllocStmt());
  // Clears what an earlier run may have left; otherwise the count of 5 at the end would not hold.
  AfxOdbcExecDirect(odbc.m_hstmt, "Delete From qvown_b.QV_PROCESSPARAMNAME");
  // Five rows go in as a block of three and a remainder of two. Each size has its own statement,
  // so neither has to be resized in between.
  ASSERT_EQ(SQL_SUCCESS, odbc.PrepareInsert(3));
  ASSERT_EQ(SQL_SUCCESS, odbc.PrepareInsert2(2));
  EXPECT_EQ(3, odbc.m_nRowsPerInsert);
  EXPECT_EQ(2, odbc.m_nInsert2Size);

  // ODBC reads bound buffers at SQLExecute, not at binding, so both objects must still exist then.
  ParamBuffers full, last;
  full.Build(t, 3, 0);
  last.Build(t, 2, 3);
  const char* names[2] = {t.GetName(1), t.GetExtName(1)};
  CQDBAccess access;
  ASSERT_EQ(SQL_SUCCESS, AfxOdbcPrepare(odbc.m_hstmtInsert, insert));
  ASSERT_EQ(SQL_SUCCESS, access.BindParameters(odbc.m_hstmtInsert, 0, names, t.columnCount, t.idColumn,
                                               full.items.data(), t.columns));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(odbc.m_hstmtInsert)));
  EXPECT_EQ(3u, odbc.m_nRowsProcessed);
  ASSERT_EQ(SQL_SUCCESS, AfxOdbcPrepare(odbc.m_hstmtInsert2, insert));
  ASSERT_EQ(SQL_SUCCESS, access.BindParameters(odbc.m_hstmtInsert2, 0, names, t.columnCount, t.idColumn,
                                               last.items.data(), t.columns));
  // The result is kept so that the error text can be fetched before another call on this handle
  // replaces its diagnostics.
  SQLRETURN rc = SQLExecute(odbc.m_hstmtInsert2);
  CString text;
  odbc.GetErrorText(odbc.m_hstmtInsert2, t.GetName(1), text);
  ASSERT_TRUE(SQL_SUCCEEDED(rc)) << (LPCSTR)text;
  EXPECT_EQ(2u, odbc.m_nRowsProcessed2);
  EXPECT_EQ(SQL_SUCCESS, odbc.FreeInsert());
  EXPECT_EQ(SQL_SUCCESS, odbc.FreeInsert2());
  odbc.Disconnect();

  // The count runs on a new connection after the disconnect, so it sees only rows that were really
  // committed.
  const std::string connect = (LPCSTR)CQDBAccess::BuildConnect(src.strDsn.c_str(), QV_PG_OWNER_B, QV_PG_OWNER_B_PW);
  EXPECT_EQ(5, StoreDbScalar(connect.c_str(), "Select count(*) From qvown_b.QV_PROCESSPARAMNAME"));
  CString check;
  // Only the third row of the first block carries this name, so one hit also shows that
  // double-byte text arrived intact.
  check.Format("Select count(*) From qvown_b.QV_PROCESSPARAMNAME Where %s = '工程2'", t.columns[0].GetName(1));
  EXPECT_EQ(1, StoreDbScalar(connect.c_str(), check));
  CDatabase db;
  db.OpenEx(connect.c_str(), CDatabase::noOdbcDialog);
  db.ExecuteSQL("Delete From qvown_b.QV_PROCESSPARAMNAME");
  db.Close();
  EXPECT_EQ(0, script.GetCount());
}
