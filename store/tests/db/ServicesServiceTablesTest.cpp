// The write probe, the table-size and update-status reads, and the update check.
#include <gtest/gtest.h>

#include <string>

#include "CQDBAccess.h"
#include "CQTableSizeCheck.h"
#include "CQTime.h"
#include "StoreDbSources.h"
#include "StoreFixture.h"

namespace {

// An access object started on a source as the program starts it from the command line.
bool StartOn(CQDBAccess& access, const StoreDbSource& src, const char* user, const char* pw, const char* owner,
             int mode) {
  CDatabase db;
  CString msg, strOwner = owner;
  int nMode = mode;
  int n = access.InitStart(db, src.strDsn.c_str(), user, pw, msg, strOwner, nMode, 1);
  // A gtest ASSERT can't be used in a function that returns a value. The failure is therefore
  // recorded here with the message from InitStart, and the false result lets the caller's
  // ASSERT_TRUE end the test.
  EXPECT_EQ(1, n) << (LPCSTR)msg;
  return n == 1;
}

// Returning std::string gives the caller its own copy of the text. The c_str() of a temporary
// result lasts until the end of the full expression, which is enough for the calls below.
std::string Connect(const StoreDbSource& src, const char* user, const char* pw) {
  return (LPCSTR)CQDBAccess::BuildConnect(src.strDsn.c_str(), user, pw);
}

// Builds a count of the rows that carry the probe's name. The tests expect 0 after the probe has
// run, whether it succeeded or failed.
std::string ProbeCount(const char* table) {
  return std::string("Select count(*) From ") + table + " Where TABLENAME = " +
         (LPCSTR)CQDBAccess::QuoteLiteral(StoreDbProbeName().c_str());
}

}  // namespace

TEST(ServiceTables, TheProbeFindsAWritableSourceAndLeavesNoRow) {
  struct Case {
    const char* section;
    const char* user;
    const char* pw;
    const char* owner;
    const char* table;
  } cases[] = {{"SQLite", "", "", "", "QV_TABLESIZE"},
               {"PostgreSQL", QV_PG_OWNER_B, QV_PG_OWNER_B_PW, "qvown_b", "qvown_b.QV_E_TABLESIZE"},
               {"PostgreSQL", QV_PG_QUOTE_USER, QV_PG_QUOTE_USER_PW, "qvown_b", "qvown_b.QV_TABLESIZE"}};
  // Sources that aren't available are collected and reported after the loop, so one of them
  // doesn't keep the other cases from running.
  QvTestDbMissing missing;
  for (const Case& c : cases) {
    StoreDbSource src = StoreDbGetSource(c.section);
    if (!src.bOk) {
      StoreDbNoteMissing(missing, c.section, src);
      continue;
    }
    CQDBAccess access;
    // The naming mode has to match the table the case expects: QV_E_TABLESIZE belongs to mode 2,
    // QV_TABLESIZE to mode 1.
    int mode = strstr(c.table, "_E_") ? 2 : 1;
    ASSERT_TRUE(StartOn(access, src, c.user, c.pw, c.owner, mode));
    CDatabase db;
    // A successful probe must leave the message as it is, which an empty starting text could not
    // show.
    CString msg = "untouched";
    EXPECT_EQ(1, access.CheckAccessMode(db, msg)) << c.section << " " << c.user << ": " << (LPCSTR)msg;
    EXPECT_EQ(CString("untouched"), msg);
    EXPECT_FALSE(db.IsOpen());
    // Counted over a connection of its own once the probe has closed db, so a row committed by the
    // probe would show up here.
    EXPECT_EQ(0, StoreDbScalar(Connect(src, c.user, c.pw).c_str(), ProbeCount(c.table).c_str())) << c.user;
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST(ServiceTables, AReadOnlySourceFailsAtTheInsertAndKeepsNoProbeRow) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  CQDBAccess access;
  // Starting needs no write access: InitStart succeeds for this user, and it is the probe's insert
  // that fails.
  ASSERT_TRUE(StartOn(access, src, QV_PG_READONLY, QV_PG_READONLY_PW, "qvown_a", 1));
  CDatabase db;
  CString msg;
  EXPECT_EQ(0, access.CheckAccessMode(db, msg));
  // The message quotes the whole failing statement. The comparison stops at the bracket where the
  // driver's text begins, because that wording isn't the store's.
  const std::string expected = "ERROR:CheckAccessMode [Insert into qvown_a.QV_TABLESIZE Values(" +
                               std::string((LPCSTR)CQDBAccess::QuoteLiteral(StoreDbProbeName().c_str())) + ", 0)] [";
  EXPECT_EQ(0, msg.Find(expected.c_str())) << (LPCSTR)msg;
  EXPECT_FALSE(db.IsOpen());
  // The check logs in as the owner of the schema, not as the restricted user.
  EXPECT_EQ(0, StoreDbScalar(Connect(src, QV_PG_OWNER_A, QV_PG_OWNER_A_PW).c_str(),
                             ProbeCount("qvown_a.QV_TABLESIZE").c_str()));
}

TEST(ServiceTables, AQuotedValueNeitherBreaksNorWidensAStatement) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  CDatabase db;
  db.OpenEx(Connect(src, QV_PG_QUOTE_USER, QV_PG_QUOTE_USER_PW).c_str(), CDatabase::noOdbcDialog);
  // The inserted row stays inside this transaction. The counts below see it because they use the
  // same connection, and the rollback removes it without any cleanup.
  ASSERT_TRUE(db.BeginTrans());
  CString sql;
  sql.Format("Insert into qvown_b.QV_SCHEDULEPARAM (USERNAME, NAME, DATA) Values(%s, 'P1', 'x')",
             (LPCSTR)CQDBAccess::QuoteLiteral(QV_PG_QUOTE_USER));
  db.ExecuteSQL(sql);
  struct Case {
    const char* value;
    long rows;
  } cases[] = {{QV_PG_QUOTE_USER, 1}, {"x' OR '1'='1", 0}, {"o''brien", 0}};
  // Pasted in unquoted, the second value would make the condition USERNAME = 'x' OR '1'='1', true
  // for every row. Properly quoted, it is just an odd name that matches none, hence 0.
  for (const Case& c : cases) {
    sql.Format("Select count(*) From qvown_b.QV_SCHEDULEPARAM Where USERNAME = %s",
               (LPCSTR)CQDBAccess::QuoteLiteral(c.value));
    // The recordset lives for one pass, so it is closed before the next statement and before the
    // rollback.
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, sql);
    CDBVariant v;
    // The cast selects the overload that takes a column index, since a plain 0 could also be a
    // null column name. SQL_C_SLONG fixes the type of the variant, so m_lVal is the member to
    // read.
    rs.GetFieldValue(static_cast<short>(0), v, SQL_C_SLONG);
    EXPECT_EQ(c.rows, v.m_lVal) << c.value;
  }
  db.Rollback();
  db.Close();
}

TEST(ServiceTables, TableSizesAndUpdateTimesAreReadIntoBoundedRecords) {
  REQUIRE_STORE_DB(src, "SQLite");
  CQDBAccess access;
  ASSERT_TRUE(StartOn(access, src, "", "", "", 1));
  CDatabase db;
  CQTableSizeArray sizes;
  // Unlike the write probe, a successful read clears the message; the old text makes that visible.
  CString msg = "old";
  ASSERT_EQ(1, access.ReadTableSize(db, sizes, msg)) << (LPCSTR)msg;
  EXPECT_TRUE(msg.IsEmpty());
  EXPECT_FALSE(db.IsOpen());
  ASSERT_GE(sizes.GetSize(), 31);
  bool bItem = false;
  for (int i = 0; i < sizes.GetSize(); ++i) {
    // A zero in the last byte of the fixed field means the name is terminated, however long the
    // database text was.
    EXPECT_EQ(0, sizes[i].TABLENAME[sizeof(sizes[i].TABLENAME) - 1]);
    if (strcmp(sizes[i].TABLENAME, "QV_ITEM") == 0) bItem = sizes[i].RECORDCOUNT > 0;
  }
  EXPECT_TRUE(bItem);

  CQUpdateStatusArray status;
  ASSERT_EQ(1, access.ReadUpdateStatus(db, status, msg)) << (LPCSTR)msg;
  ASSERT_GE(status.GetSize(), 31);
  // The locale's parser gives the same instant as the store's own time text.
  CDatabase check;
  // The raw text is read over a second connection, apart from the code under test, and serves as
  // the expected value.
  check.OpenEx(Connect(src, "", "").c_str(), CDatabase::noOdbcDialog);
  CRecordset rs(&check);
  rs.Open(CRecordset::forwardOnly, "Select UDATE From QV_UPDATESTATUS Where TABLENAME = 'QV_ITEM'");
  CString text;
  rs.GetFieldValue(static_cast<short>(0), text);
  rs.Close();
  check.Close();
  for (int i = 0; i < status.GetSize(); ++i)
    if (strcmp(status[i].TABLENAME, "QV_ITEM") == 0) {
      // Parses the raw text with CQTime, so two separate ways from the same column have to meet at
      // one instant.
      EXPECT_EQ(CQTime().ParseText(text), status[i].UDATE);
    }

  // The new owner turns both statements into reads of a table that doesn't exist. Each call must
  // then return 0, name its own statement in the message and leave db closed.
  access.m_strOwner = "nobody";
  EXPECT_EQ(0, access.ReadTableSize(db, sizes, msg));
  EXPECT_EQ(0, msg.Find("ERROR:ReadTableSize [Select * From nobody.QV_TABLESIZE] [")) << (LPCSTR)msg;
  EXPECT_EQ(0, access.ReadUpdateStatus(db, status, msg));
  EXPECT_EQ(0, msg.Find("ERROR:ReadUpdateStatus [Select TABLENAME,UDATE From nobody.QV_UPDATESTATUS] [")) << (LPCSTR)msg;
  EXPECT_FALSE(db.IsOpen());
}

TEST(ServiceTables, LongNamesNullsAndUnreadableTimesKeepTheRecordsSound) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  const std::string admin = Connect(src, QV_PG_OWNER_B, QV_PG_OWNER_B_PW);
  CDatabase db;
  db.OpenEx(admin.c_str(), CDatabase::noOdbcDialog);
  // The table outlives the test, so it is created only when absent and then emptied, which keeps
  // the row count at 3 on a repeated run.
  db.ExecuteSQL("Create table if not exists qvown_b.odd_status (TABLENAME varchar(80), UDATE varchar(40))");
  db.ExecuteSQL("Delete From qvown_b.odd_status");
  // Sixty characters are more than the record's name field holds, and the second value can't be
  // parsed as a time.
  db.ExecuteSQL("Insert into qvown_b.odd_status Values('" + CString('N', 60) + "', 'not a time')");
  db.ExecuteSQL("Insert into qvown_b.odd_status Values('QV_ITEM', NULL)");
  db.ExecuteSQL("Insert into qvown_b.odd_status Values(NULL, '2023/02/27 09:58:14')");
  db.Close();

  // InitStart isn't used here. The connection, the owner and the table name are set directly,
  // which points the normal read at the odd table.
  CQDBAccess access("", "", "", "", 1);
  access.m_strConnect = admin.c_str();
  access.m_strOwner = "qvown_b";
  access.m_strUpdateStatusTable = "odd_status";
  CQUpdateStatusArray rows;
  CString msg;
  ASSERT_EQ(1, access.ReadUpdateStatus(db, rows, msg)) << (LPCSTR)msg;
  ASSERT_EQ(3, rows.GetSize());
  EXPECT_EQ(std::string(32, 'N'), rows[0].TABLENAME);  // cut to the field, terminated
  EXPECT_EQ(0, rows[0].UDATE);                          // unreadable time: 0
  EXPECT_EQ(0, rows[1].UDATE);                          // NULL time: 0
  EXPECT_STREQ("", rows[2].TABLENAME);
  // The same instant as in the time text tests: 09:58:14 local time, nine hours east. A NULL name
  // doesn't cost the row its time.
  EXPECT_EQ(1677459494, rows[2].UDATE);

  // A NULL name ends the table-size read with "Fail"; the rows before it stay.
  db.OpenEx(admin.c_str(), CDatabase::noOdbcDialog);
  db.ExecuteSQL("Create table if not exists qvown_b.odd_sizes (TABLENAME varchar(80), RECORDCOUNT integer)");
  db.ExecuteSQL("Delete From qvown_b.odd_sizes");
  db.ExecuteSQL("Insert into qvown_b.odd_sizes Values('" + CString('S', 50) + "', 5)");
  // This row has to come second: the read stops at it, and the row before it shows what is kept.
  db.ExecuteSQL("Insert into qvown_b.odd_sizes Values(NULL, 1)");
  db.Close();
  access.m_strTableSizeTable = "odd_sizes";
  CQTableSizeArray sizes;
  // The result is 0 although one record was read, so a caller can't take a failure to mean an
  // empty array.
  EXPECT_EQ(0, access.ReadTableSize(db, sizes, msg));
  // No driver error is involved here, so the message is "Fail" and the statement, without the
  // "ERROR:" prefix and the bracketed driver text.
  EXPECT_EQ(CString("Fail Select * From qvown_b.odd_sizes"), msg);
  ASSERT_EQ(1, sizes.GetSize());
  EXPECT_EQ(std::string(35, 'S'), sizes[0].TABLENAME);
  EXPECT_EQ(5, sizes[0].RECORDCOUNT);
}

// Adds nothing to StoreTest, which supplies OpenBoth, master_ and plan_; it only gives these tests
// a suite name of their own.
class UpdateCheckTest : public storetest::StoreTest {};

TEST_F(UpdateCheckTest, ANewerDatabaseRowMeansUpdatedByOthers) {
  REQUIRE_STORE_DB(src, "SQLite");
  OpenBoth(TRUE);
  // s is a reference, so the assignments change the shared settings themselves, and the check
  // connects with them.
  CQStoreSettings& s = QVStoreSettings();
  s.strDataSource = src.strDsn.c_str();
  s.nNamingMode = 1;
  _updatestatus rec = {};
  storetest::SetText(rec.TABLENAME, "QV_ITEM");
  ASSERT_GT(master_.m_updatestatus.Add(rec), 0);
  CQTableSizeCheck check;
  CDatabase db;
  // Local time 0 is older than the database row, so the result is 1. 32503593600 lies at the end
  // of the year 2999, later than the row, so it is 0. A name the database doesn't have gives 0
  // even with local time 0, as there is nothing to compare.
  struct Case {
    const char* name;
    __time64_t local;
    int updated;
  } cases[] = {{"QV_ITEM", 0, 1}, {"QV_ITEM", 32503593600LL, 0}, {"NOT_IN_DB", 0, 0}};
  for (const Case& c : cases) {
    // GetAt gives the record's address in the table, so each case rewrites the same record in
    // place and the table never holds more than the one added above.
    _updatestatus* p = master_.m_updatestatus.GetAt(0);
    storetest::SetText(p->TABLENAME, c.name);
    p->UDATE = c.local;
    EXPECT_EQ(c.updated, check.IsUpdatedByOthers(db, master_, plan_)) << c.name << " " << c.local;
  }
  s.strDataSource = "NoSuchDataSource";  // no connection: not updated
  // The record goes back to the values of the first case, which gave 1. Only the data source
  // differs now, so the 0 comes from the failed connection.
  storetest::SetText(master_.m_updatestatus.GetAt(0)->TABLENAME, "QV_ITEM");
  master_.m_updatestatus.GetAt(0)->UDATE = 0;
  EXPECT_EQ(0, check.IsUpdatedByOthers(db, master_, plan_));
}
