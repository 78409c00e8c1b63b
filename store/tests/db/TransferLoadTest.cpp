// The load: log lines, the update-time decision, the parameter rows it takes, rows beyond
// the counted size, and loads that stop early.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "CQStrTime.h"
#include "CQVelkm.h"
#include "QVDbTransfer.h"
#include "TransferSupport.h"

namespace {

std::string TimeText(__time64_t t) {
  char sz[32];
  QVFormatDbTime(t, sz);
  return sz;
}

}  // namespace

TEST_F(TransferTest, TransferLoadLogsEachTableReadAndReadsOnlyWhatIsNewer) {
  REQUIRE_XFER(src, "SQLite", 1);
  Use(src);
  Fill(3, 0);
  ASSERT_EQ(1, Save(true));
  for (bool bArray : {true, false}) {
    SCOPED_TRACE(bArray ? "array mode" : "row mode");
    const char* pszTiming = bArray ? "データ読込み時間(配列) [" : "データ読込み時間 [";
    // Everything: one line per table and one timing line.
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(bArray)) << (LPCSTR)msg_;
    EXPECT_EQ(31, CountLogged("]を読込みました。"));
    EXPECT_EQ(1, CountLogged("[QV_ITEM                       ]を読込みました。"));
    EXPECT_EQ(1, CountLogged(pszTiming));

    // The same update time as the memory copy: only the parameter table is read.
    const __time64_t tMemory = QVFindStatus(*access_, "QV_ITEM")->UDATE;
    ASSERT_EQ(Text("Select UDATE From QV_UPDATESTATUS Where TABLENAME = 'QV_ITEM'"), TimeText(tMemory));
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(bArray, 0, 1));
    EXPECT_EQ(1, CountLogged("]を読込みました。"));
    EXPECT_EQ(1, CountLogged("[QV_SCHEDULEPARAM              ]を読込みました。"));
    // ... and not even that on an automatic update.
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(bArray, 0, 0));
    EXPECT_EQ(0, CountLogged("]を読込みました。"));

    // One second newer in the database: read, and the memory copy takes the time.
    ASSERT_TRUE(Exec("Update QV_UPDATESTATUS Set UDATE = '" + TimeText(tMemory + 1) + "' Where TABLENAME = 'QV_ITEM'"));
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(bArray, 0, 0));
    EXPECT_EQ(1, CountLogged("]を読込みました。"));
    EXPECT_EQ(1, CountLogged("[QV_ITEM                       ]を読込みました。"));
    EXPECT_EQ(tMemory + 1, QVFindStatus(*access_, "QV_ITEM")->UDATE);
    EXPECT_EQ(3, master_.m_item.GetCount());
    EXPECT_EQ(0, *master_.m_item.m_pModified);
    ASSERT_TRUE(Exec("Update QV_UPDATESTATUS Set UDATE = '" + TimeText(tMemory) + "' Where TABLENAME = 'QV_ITEM'"));
    QVFindStatus(*access_, "QV_ITEM")->UDATE = tMemory;
  }
}

TEST_F(TransferTest, TransferLoadTakesOnlyTheUsersOwnParametersAndKeepsRowsBeyondTheCount) {
  QvTestDbMissing missing;
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    XferSource src;
    if (!XferFind(db, 2, src, missing)) continue;
    for (bool bArray : {false, true}) {
      SCOPED_TRACE(src.name + (bArray ? " array" : " rows"));
      Use(src);
      Fill(2, 0);
      ASSERT_EQ(1, Save(true));
      ReopenFresh();
      ASSERT_EQ(1, Load(bArray)) << (LPCSTR)msg_;
      // 1300 more rows: beyond the 1120 the load expects and the 1232 it made room for.
      ASSERT_TRUE(AddParamRows(1300));
      const std::string table = Q("QV_E_SCHEDULEPARAMETER");
      const std::string user = src.user;
      for (const std::string& values :
           {std::string("('someone', 'X1')"), "('" + user + "', 'PPVIEW')", "('" + user + "', 'GT_LDTCOLWIDTH3')"})
        ASSERT_TRUE(Exec("Insert Into " + table + " (USERNAME, NAME) Values " + values));
      ASSERT_EQ(1, Load(bArray, 0, 1)) << (LPCSTR)msg_;
      EXPECT_EQ(1302, master_.m_scheduleparam.GetCount());
      EXPECT_NE(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_E_SCHEDULEPARAMETER")->UDATE);
      // An automatic update leaves the parameter table alone.
      storetest::LoggedLines().clear();
      ASSERT_EQ(1, Load(bArray, 0, 0));
      EXPECT_EQ(0, CountLogged("]を読込みました。"));
      ASSERT_TRUE(Exec("Delete From " + table + " Where NAME LIKE 'N%' Or NAME IN ('X1', 'PPVIEW', 'GT_LDTCOLWIDTH3')"));
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST_F(TransferTest, TransferLoadThatStopsEarlyLeavesATableThatIsReadAgainAndNeverSaved) {
  QvTestDbMissing missing;
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    XferSource src;
    if (!XferFind(db, 1, src, missing)) continue;
    for (bool bArray : {false, true}) {
      SCOPED_TRACE(src.name + (bArray ? " array" : " rows"));
      Use(src);
      Fill(4, 0);
      ASSERT_EQ(1, Save(true));
      const std::string ext = Q("QV_ITEM_E3");
      ASSERT_TRUE(Exec("ALTER TABLE " + ext + " RENAME TO QV_ITEM_E3_GONE"));
      ClearMemory();
      storetest::LoggedLines().clear();
      EXPECT_EQ(0, Load(bArray));
      if (!bArray) {
        EXPECT_EQ(0, msg_.Find("ERROR:WriteMemFromDB [Select ")) << (LPCSTR)msg_;
      }
      ASSERT_TRUE(Exec("ALTER TABLE " + Q("QV_ITEM_E3_GONE") + " RENAME TO QV_ITEM_E3"));
      EXPECT_EQ(0, master_.m_item.GetCount());
      ASSERT_NE(nullptr, QVFindStatus(*access_, "QV_ITEM"));
      EXPECT_EQ(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_ITEM")->UDATE);

      // Chosen for saving, the emptied table is left alone and the save says so.
      EXPECT_EQ(0, Save(bArray));
      const std::string item = Q("QV_ITEM");
      EXPECT_EQ(1, CountLogged("[" + item + std::string(30 - item.size(), ' ') + "]は読込みが完了していないため書込みませんでした。"));
      EXPECT_EQ(4, Scalar("Select count(*) From " + Q("QV_ITEM")));
      // The next load reads it again although the database did not change.
      ASSERT_EQ(1, Load(bArray, 0, 0)) << (LPCSTR)msg_;
      EXPECT_EQ(4, master_.m_item.GetCount());
      EXPECT_NE(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_ITEM")->UDATE);
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST_F(TransferTest, TransferLoadWhoseGrowthIsRefusedKeepsNoPartialTable) {
  REQUIRE_XFER(src, "SQLite", 1);
  for (bool bArray : {false, true}) {
    SCOPED_TRACE(bArray ? "array" : "rows");
    Use(src);
    Fill(2, 0);
    ASSERT_EQ(1, Save(true));
    ReopenFresh();
    ASSERT_EQ(1, Load(bArray)) << (LPCSTR)msg_;
    ASSERT_TRUE(AddParamRows(1300));
    // Growing beyond the room made for the 1120 expected rows fails.
    storetest::FailAfter(storetest::Fault::SizeFile, 0);
    EXPECT_EQ(0, Load(bArray, 0, 1));
    QVResetMapFileApi();
    EXPECT_EQ(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_SCHEDULEPARAM")->UDATE);
    EXPECT_EQ(0, Save(bArray));  // the parameter table is chosen on every save, and refused
    EXPECT_EQ(1302, Scalar("Select count(*) From QV_SCHEDULEPARAM Where USERNAME = 'qvuser'"));
    ASSERT_EQ(1, Load(bArray, 0, 1));
    EXPECT_EQ(1302, master_.m_scheduleparam.GetCount());
    ASSERT_TRUE(Exec("Delete From QV_SCHEDULEPARAM Where NAME LIKE 'N%'"));
  }
}

// A table whose room is refused before it is read (a full disk at start-up) fails the load
// through the error path; the table is never saved over the database as it was left.
TEST_F(TransferTest, TransferLoadWhoseRoomIsRefusedUpFrontFailsAndSavesNothingUnread) {
  REQUIRE_XFER(src, "SQLite", 1);
  for (bool bArray : {false, true}) {
    SCOPED_TRACE(bArray ? "array" : "rows");
    Use(src);
    ReopenFresh();
    const int nRows = Table("STOREHOUSE").GetCapacity() + 50;
    FillTable(Table("STOREHOUSE"), nRows, 0);
    ASSERT_EQ(1, Save(true));
    ReopenFresh();
    ASSERT_LT(Table("STOREHOUSE").GetCapacity(), nRows);
    storetest::LoggedLines().clear();
    storetest::FailAfter(storetest::Fault::SizeFile, 0);
    EXPECT_EQ(0, Load(bArray)) << DumpLog();
    QVResetMapFileApi();
    EXPECT_NE(-1, msg_.Find("STOREHOUSE")) << (LPCSTR)msg_;
    ASSERT_NE(nullptr, QVFindStatus(*access_, "QV_STOREHOUSE"));
    EXPECT_EQ(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_STOREHOUSE")->UDATE);
    // A save of every table leaves the unread table's rows alone.
    EXPECT_EQ(0, Save(bArray));
    EXPECT_EQ(nRows, Scalar("Select count(*) From " + Q("QV_STOREHOUSE")));
    ASSERT_EQ(1, Load(bArray, 0, 1)) << (LPCSTR)msg_;
    EXPECT_EQ(nRows, Table("STOREHOUSE").pTable->GetCount());
  }
}

// A key longer than its field is refused at the load, naming the row: cut, two keys could
// become equal and the save would fail only after a whole run.
TEST_F(TransferTest, TransferLoadRefusesAKeyLongerThanItsField) {
  REQUIRE_XFER(src, "SQLite", 1);
  for (bool bArray : {false, true}) {
    SCOPED_TRACE(bArray ? "array" : "rows");
    Use(src);
    ClearMemory();  // the last pass left the table marked as not loaded
    Fill(3, 0);
    ASSERT_EQ(1, Save(true));
    const CQDBTableDesc& item = Table("ITEM");
    const QVColumnDef& key = item.columns[0];
    ASSERT_EQ(1, key.key);
    const std::string code(static_cast<size_t>(key.width) + 8, 'K');
    ASSERT_TRUE(Exec("Update " + Q("QV_ITEM") + " Set " + key.name[access_->m_nMode] + " = '" + code + "' Where " +
                     key.name[access_->m_nMode] + " = (Select Min(" + key.name[access_->m_nMode] + ") From " +
                     Q("QV_ITEM") + ")"));
    storetest::LoggedLines().clear();
    EXPECT_EQ(0, Load(bArray)) << DumpLog();
    // The row mode names the whole key; the row arrays get it cut by the driver.
    const std::string line = "ERROR:WriteMemFromDB key longer than its field of " + std::to_string(key.width) +
                             " bytes: table [" + Q("QV_ITEM") + "] column [" + key.name[access_->m_nMode] + "] key [" +
                             code.substr(0, static_cast<size_t>(key.width) - 1);
    int nNamed = 0;
    for (const std::string& logged : storetest::LoggedLines()) nNamed += logged.find(line) == 0 ? 1 : 0;
    EXPECT_EQ(1, nNamed) << DumpLog();
    ASSERT_NE(nullptr, QVFindStatus(*access_, "QV_ITEM"));
    EXPECT_EQ(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_ITEM")->UDATE);
    EXPECT_EQ(0, Save(bArray));
    EXPECT_EQ(1, Scalar("Select count(*) From " + Q("QV_ITEM") + " Where " + key.name[access_->m_nMode] + " = '" +
                        code + "'"));
    ASSERT_TRUE(Exec("Delete From " + Q("QV_ITEM") + " Where " + key.name[access_->m_nMode] + " = '" + code + "'"));
  }
}

// A fresh data folder without table-size rows: the load still stamps every table it read,
// since the check before a save compares only the tables stamped (one left out would let
// another planner's save be overwritten).
TEST_F(TransferTest, TransferLoadStampsEveryTableEvenWithoutTableSizeRows) {
  REQUIRE_XFER(src, "SQLite", 1);
  Use(src);
  Fill(2, 0);
  ASSERT_EQ(1, Save(true));
  QVStoreSettings().pfnReadTableSize = nullptr;
  master_.m_updatestatus.m_nDefaultCapacity = 1;  // a fresh set's least size
  ReopenFresh();
  ASSERT_EQ(1, Load(true)) << (LPCSTR)msg_;
  for (int i = 0; i < access_->GetTableCount(); ++i) {
    const CQDBTableDesc& t = *access_->GetTable(i);
    const _updatestatus* p = QVFindStatus(*access_, t.name[src.mode]);
    ASSERT_NE(nullptr, p) << t.name[src.mode];
    EXPECT_NE(QV_LOAD_INCOMPLETE, p->UDATE) << t.name[src.mode];
  }
}

// A table sorted by its ID alone comes out of the array load in ID order whatever order the
// database keeps its rows in, exactly as the row-by-row load (which the database sorts) gives
// it; a row whose ID does not ascend, met after whole fetches were stored, makes the load read
// the table again sorted, and every message about a value is logged once (the array load also
// names a text cut to its field). Four rows per fetch.
TEST_F(TransferTest, TransferArrayLoadGivesAnIdTableInIdOrderWhateverOrderTheDatabaseKeeps) {
  REQUIRE_XFER(src, "SQLite", 1);
  struct Case {
    const char* what;
    std::vector<int> ids;  // in the order the rows are inserted
  };
  const Case cases[] = {
      {"ascending", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"descending", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"one pair swapped after two fetches", {1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12}},
      {"an ID twice", {1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11}},
  };
  Use(src);
  const CQDBTableDesc& t = Table("RESOURCEPLAN");
  const std::string table = Q("QV_RESOURCEPLAN");
  const std::string columns = std::string(" (ID, ") + Col("RESOURCEPLAN", "TYPE") + ", " +
                              Col("RESOURCEPLAN", "RESCODE") + ", " + Col("RESOURCEPLAN", "RESDATETIME") + ", " +
                              Col("RESOURCEPLAN", "RESQTY") + ")";
  const char* const kBadTime = "誤りがあります。表名[QV_RESOURCEPLAN]";
  const char* const kCut = "超えています。表名[QV_RESOURCEPLAN]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Exec("Delete From " + table));
    for (size_t i = 0; i < c.ids.size(); ++i) {
      const int id = c.ids[i];
      char values[200];
      // Row 3 names no time, row 5's code is longer than its field; the duplicate of an ID
      // differs from its first row in its quantity.
      snprintf(values, sizeof values, " Values (%d, 'W', '%s', '%s', %d.25)", id,
               id == 5 ? "CODE-LONGER-THAN-ITS-FIELD" : ("R" + std::to_string(id)).c_str(),
               id == 3 ? "not a time" : "2023/11/15 08:00:00", static_cast<int>(i));
      ASSERT_TRUE(Exec("Insert Into " + table + columns + values));
    }
    ClearMemory();
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
    ASSERT_EQ(static_cast<int>(c.ids.size()), t.GetCount());
    const std::string sorted(static_cast<const char*>(t.GetRecords()), static_cast<size_t>(t.GetCount()) * t.nRecordSize);
    EXPECT_EQ(1, CountLogged(kBadTime)) << DumpLog();

    ClearMemory();
    storetest::LoggedLines().clear();
    ASSERT_EQ(1, Load(true, 1, 1, 4)) << (LPCSTR)msg_;
    ASSERT_EQ(static_cast<int>(c.ids.size()), t.GetCount());
    EXPECT_TRUE(sorted == std::string(static_cast<const char*>(t.GetRecords()), sorted.size()));
    EXPECT_EQ(1, CountLogged(kBadTime)) << DumpLog();
    EXPECT_EQ(1, CountLogged(kCut)) << DumpLog();
    EXPECT_NE(QV_LOAD_INCOMPLETE, QVFindStatus(*access_, "QV_RESOURCEPLAN")->UDATE);
  }
  ASSERT_TRUE(Exec("Delete From " + table));
}
