// The save: the choice of tables, value preparation, update-status rows, the truncate
// option, and saves that a refused row or statement stops.
#include <gtest/gtest.h>

#include <time.h>

#include "CQStrTime.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVDbTransfer.h"
#include "TransferSupport.h"

namespace {

// Converts a date-time text read from the database into seconds, so that it can be compared with
// _time64 readings and with the UDATE kept in memory.
__time64_t ParseDb(const std::string& text) {
  CQStrTime parser;
  return parser.ParseText(text.c_str());
}

// The two databases' sources in naming mode 1, those the fixture made; the others are noted
// in missing.
std::vector<XferSource> Mode1Sources(QvTestDbMissing& missing) {
  // Collects just the sources that XferFind accepts, so a test still runs on one database when the
  // other is absent. The caller must pass missing to QV_REPORT_MISSING_TEST_DBS at its end, or the
  // skipped database goes unnoticed.
  std::vector<XferSource> v;
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    XferSource s;
    if (XferFind(db, 1, s, missing)) v.push_back(s);
  }
  return v;
}

}  // namespace

// Table n of the save order is bit n-1 of the mask, so 5 (binary 101) picks tables 1 and 3. Every
// table is changed before the save, so a table outside the mask that was written by mistake would
// show in its contents, its status row or its flag.
TEST_F(TransferTest, TransferSaveTablesFiveWritesItemsAndCapabilitiesOnlyAndIsReset) {
  QvTestDbMissing missing;
  std::vector<XferSource> sources = Mode1Sources(missing);
  for (const XferSource& src : sources) {
    for (bool bArray : {true, false}) {
      SCOPED_TRACE(src.name + (bArray ? " array" : " rows"));
      Use(src);
      Fill(4, 0);
      ASSERT_EQ(1, Save(bArray));
      const std::string jobBefore = Text("Select min(JOBCODE) From " + Q("QV_JOB"));
      const std::string statusBefore = Text("Select UDATE From " + Q("QV_UPDATESTATUS") + " Where TABLENAME = 'QV_JOB'");
      Fill(4, 7);  // every table changed
      XferSetSaveTables(5);
      // The two clock readings enclose the save. They count whole seconds, so the update time may
      // equal either end, which is why the comparisons below include both bounds.
      const __time64_t tBefore = _time64(nullptr);
      storetest::LoggedLines().clear();
      ASSERT_EQ(1, Save(bArray, 0)) << (LPCSTR)msg_;
      const __time64_t tAfter = _time64(nullptr);
      // The mask serves one save: the save itself sets it back to all bits, so the next save is
      // not restricted by it.
      EXPECT_EQ(-1, XferGetSaveTables());  // 0xFFFFFFFF again
      // Four tables are written but two lines are logged: an extension table is covered by the
      // line of its main table.
      EXPECT_EQ(2, CountLogged("]を書込みました。")) << DumpLog();
      // The log pads the name to 30 characters. Padding is computed from what Q returns, so any
      // quoting counts towards the width; a name of 7 characters gets 23 blanks.
      EXPECT_EQ(1, CountLogged("[" + Q("QV_ITEM") + std::string(30 - Q("QV_ITEM").size(), ' ') + "]を書込みました。"));
      // The item, capability and their extension tables carry the new values ...
      EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ITEM") + " Where ITEMNAME LIKE '%7'"));
      // The second argument of Fill shows up as the last character of these texts, so '%7' matches
      // rows of the second fill and none of the first, which end in 0.
      EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ITEM_E3") + " Where ITEMGROUPCODE LIKE '%7'"));
      EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ABILITY") + " Where ITEMCODE LIKE '%7'"));
      EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ABILITY_E3") + " Where ITEMCODE LIKE '%7'"));
      // ... the others, their update-status rows and modified flags are as they were.
      EXPECT_EQ(jobBefore, Text("Select min(JOBCODE) From " + Q("QV_JOB")));
      EXPECT_EQ(statusBefore, Text("Select UDATE From " + Q("QV_UPDATESTATUS") + " Where TABLENAME = 'QV_JOB'"));
      // JOB was changed but not saved, so its flag must stay set for a later save; ITEM was
      // written, so its flag is cleared.
      EXPECT_EQ(1, *plan_.m_job.m_pModified);
      EXPECT_EQ(0, *master_.m_item.m_pModified);
      for (const char* table : {"QV_ITEM", "QV_ABILITY"}) {
        const std::string where = " From " + Q("QV_UPDATESTATUS") + " Where TABLENAME = '" + table + "'";
        EXPECT_EQ(StoreDbProbeName(), Text("Select USERNAME" + where)) << table;
        const std::string udate = Text("Select UDATE" + where), receive = Text("Select RECEIVE" + where);
        EXPECT_EQ(udate, receive) << table;
        EXPECT_GE(ParseDb(udate), tBefore) << udate;
        EXPECT_LE(ParseDb(udate), tAfter) << udate;
        ASSERT_NE(nullptr, QVFindStatus(*access_, table));
        // The save has to update the status record in memory together with the database row, to
        // the same second.
        EXPECT_EQ(ParseDb(udate), QVFindStatus(*access_, table)->UDATE);
      }
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// Checks what the save does to values on their way out, with 250 storehouse rows in arrays of 100.
// The last array is therefore partly filled (100, 100, 50), and the generated IDs must run on
// across array boundaries.
TEST_F(TransferTest, TransferSaveValuesTrimBlanksDatesAndIds) {
  QvTestDbMissing missing;
  std::vector<XferSource> sources = Mode1Sources(missing);
  for (const XferSource& src : sources) {
    for (bool bArray : {true, false}) {
      SCOPED_TRACE(src.name + (bArray ? " array" : " rows"));
      Use(src);
      Fill(3, 0);
      FillTable(Table("STOREHOUSE"), 250, 0);
      // Fetched after FillTable has set the contents, and read again after the save to see the
      // trimming done in the record itself.
      _storehouse* p = master_.m_storehouse.GetAt(0);
      storetest::SetText(p->COMMENTS, "    ");
      storetest::SetText(p->EXTEND, "  a b  ");
      p->SCHEDULEDATETIME = 0;
      p->RESULTDATETIME = -5;  // a negative time is written as 0
      storetest::LoggedLines().clear();
      ASSERT_EQ(1, Save(bArray, 1, 0, bArray ? 100 : 1)) << (LPCSTR)msg_;
      const std::string sh = Q("QV_STOREHOUSE");
      EXPECT_EQ(250, Scalar("Select count(*) From " + sh));
      EXPECT_EQ(250, Scalar("Select count(distinct ID) From " + sh));
      EXPECT_EQ(0, Scalar("Select min(ID) From " + sh));
      // 250 rows, 250 distinct IDs, lowest 0 and highest 249 together prove that each number from
      // 0 to 249 is used exactly once.
      EXPECT_EQ(249, Scalar("Select max(ID) From " + sh));
      // A text of blanks alone trims to nothing and is stored as a database null, which Text
      // reports as "<NULL>".
      EXPECT_EQ("<NULL>", Text("Select COMMENTS From " + sh + " Where ID = 0"));
      EXPECT_EQ("a b", Text("Select EXTEND From " + sh + " Where ID = 0"));
      EXPECT_STREQ("a b", p->EXTEND);  // trimmed in memory too
      // Time 0 is stored as local time nine hours ahead of UTC, hence 09:00:00 and not midnight.
      EXPECT_EQ("1970/01/01 09:00:00", Text("Select SCHEDULEDATETIME From " + sh + " Where ID = 0"));
      EXPECT_EQ("1970/01/01 09:00:00", Text("Select RESULTDATETIME From " + sh + " Where ID = 0"));
      EXPECT_EQ(1, Load(bArray, 1));
      EXPECT_EQ(0, master_.m_storehouse.GetAt(0)->SCHEDULEDATETIME);
      EXPECT_EQ(0, CountLogged("データ保存は配列１行モードです。"));
      if (bArray) {
        // An array size of 1 is a case of its own: it logs the one-row message, absent until now,
        // and must still number the rows up to 249.
        ASSERT_EQ(1, Save(true, 1, 0, 1));
        EXPECT_EQ(1, CountLogged("データ保存は配列１行モードです。"));
        EXPECT_EQ(249, Scalar("Select max(ID) From " + sh));
      }
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// A save is all or nothing. Tables written before the refused row must return to their earlier
// rows, and the status rows, the status records in memory and the modified flags must not move
// ahead of the database.
TEST_F(TransferTest, TransferSaveThatARowStopsLeavesTheDatabaseAsItWas) {
  QvTestDbMissing missing;
  std::vector<XferSource> sources = Mode1Sources(missing);
  for (const XferSource& src : sources) {
    for (bool bArray : {true, false}) {
      SCOPED_TRACE(src.name + (bArray ? " array" : " rows"));
      Use(src);
      Fill(5, 0);
      ASSERT_EQ(1, Save(bArray));
      const std::string itemStatus = Text("Select UDATE From " + Q("QV_UPDATESTATUS") + " Where TABLENAME = 'QV_ITEM'");
      const __time64_t tItemMemory = QVFindStatus(*access_, "QV_ITEM")->UDATE;
      // New contents everywhere; one JOB record repeats another's key, which the database's
      // unique index refuses in the middle of the table (after ITEM .. STOREHOUSE were written).
      Fill(5, 1);
      FillTable(Table("JOB"), 250, 1);
      // Must follow FillTable, which would overwrite the duplicate. The index counts from 0 and is
      // the number the log gives as Row[137].
      memcpy(plan_.m_job.GetAt(137)->JOBCODE, plan_.m_job.GetAt(3)->JOBCODE, sizeof(_job::JOBCODE));
      storetest::LoggedLines().clear();
      EXPECT_EQ(0, Save(bArray));
      // The row-by-row save can name the statement and the row that failed. Find returning 0 means
      // the message begins with that text, not merely contains it.
      if (!bArray) {
        EXPECT_EQ(0, msg_.Find(("ERROR:WriteDBFromMem [insert into " + Q("QV_JOB") + " ( JOBCODE,").c_str())) << (LPCSTR)msg_;
        EXPECT_EQ(1, CountLogged("Row[137]"));
      }
      EXPECT_EQ(5, Scalar("Select count(*) From " + Q("QV_JOB")));
      // ITEM was rewritten with codes of the second fill before JOB failed; five codes ending in 0
      // show that this was rolled back.
      EXPECT_EQ(5, Scalar("Select count(*) From " + Q("QV_ITEM") + " Where ITEMCODE LIKE '%0'"));
      EXPECT_EQ(itemStatus, Text("Select UDATE From " + Q("QV_UPDATESTATUS") + " Where TABLENAME = 'QV_ITEM'"));
      EXPECT_EQ(tItemMemory, QVFindStatus(*access_, "QV_ITEM")->UDATE);
      // Flags still set mean that a later save of modified tables picks these up again.
      EXPECT_EQ(1, *master_.m_item.m_pModified);
      EXPECT_EQ(1, *plan_.m_job.m_pModified);
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// The third argument of Save selects how old rows are removed. SQLite refuses truncation, so it
// shows both outcomes: option 2 fails and keeps the 3 old rows, option 1 falls back to deleting
// and ends with the 4 new ones.
TEST_F(TransferTest, TransferSaveTruncateOptionFallsBackOnlyWhenAsked) {
  QvTestDbMissing missing;
  std::vector<XferSource> sources = Mode1Sources(missing);
  for (const XferSource& src : sources) {
    SCOPED_TRACE(src.name);
    const bool bLite = src.name.find("SQLite") == 0;
    Use(src);
    Fill(3, 0);
    ASSERT_EQ(1, Save(true));
    Fill(6, 2);
    storetest::LoggedLines().clear();
    // 2: truncation or nothing. SQLite has no "truncate table": the save stops cleanly.
    EXPECT_EQ(bLite ? 0 : 1, Save(true, 1, 2));
    EXPECT_EQ(bLite ? 3 : 6, Scalar("Select count(*) From " + Q("QV_ITEM")));
    EXPECT_EQ(bLite ? 1 : 0, *master_.m_item.m_pModified);
    // The timing line marked T appears when the truncating save went through, so it is expected on
    // PostgreSQL alone.
    EXPECT_EQ(bLite ? 0 : 1, CountLogged("データ書込み時間(配列T) ["));
    // 1: "Delete From" where truncation is refused.
    Fill(4, 3);
    ASSERT_EQ(1, Save(true, 1, 1));
    EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ITEM")));
    // The extension table has to be emptied along with its main table; rows left from the earlier
    // save would raise this count above 4.
    EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ITEM_E3")));
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// Runs on SQLite alone and writes table names without Q.
TEST_F(TransferTest, TransferSaveChoosesModifiedTablesAndHonoursThePlanSaveSwitches) {
  REQUIRE_XFER(src, "SQLite", 1);
  Use(src);
  Fill(3, 0);
  ASSERT_EQ(1, Save(true));
  // Nothing modified: the parameter table (the user's rows only) is still written.
  ASSERT_TRUE(Exec("Delete From QV_SCHEDULEPARAM Where USERNAME = 'someone'"));
  ASSERT_TRUE(Exec("Insert Into QV_SCHEDULEPARAM (USERNAME, NAME, DATA) Values ('someone', 'X1', 'd')"));
  storetest::LoggedLines().clear();
  ASSERT_EQ(1, Save(true, 0));
  EXPECT_EQ(1, CountLogged("]を書込みました。"));
  EXPECT_EQ(1, CountLogged("[QV_SCHEDULEPARAM              ]を書込みました。"));
  // The save replaces the current user's parameters; another user's row must survive it.
  EXPECT_EQ(1, Scalar("Select count(*) From QV_SCHEDULEPARAM Where USERNAME = 'someone'"));
  // A switch whose value begins with 0 keeps the resource plans out, even when named.
  _scheduleparam* p = master_.m_scheduleparam.GetAt(2);
  storetest::SetText(p->NAME, "KP_RESPLANSAVEENB");
  storetest::SetText(p->DATA, "0 off");
  FillTable(Table("RESOURCEPLAN"), 9, 4);
  // Bits 29 and 28 give 0x30000000. Item plans are unchanged since the first save, so being named
  // in the mask is enough to have them written, while the switch overrides the mask for resource
  // plans.
  XferSetSaveTables(1 << (30 - 1) | 1 << (29 - 1));  // resource plans and item plans
  storetest::LoggedLines().clear();
  ASSERT_EQ(1, Save(true, 0));
  EXPECT_EQ(1, CountLogged("]を書込みました。"));
  EXPECT_EQ(1, CountLogged("[QV_ITEMPLAN                   ]を書込みました。"));
  // The 3 rows of the first save remain, not the 9 now in memory, and the flag stays set because
  // those 9 are still unsaved.
  EXPECT_EQ(3, Scalar("Select count(*) From QV_RESOURCEPLAN"));
  EXPECT_EQ(1, *plan_.m_resourceplan.m_pModified);
  Exec("Delete From QV_SCHEDULEPARAM Where USERNAME = 'someone'");
}
