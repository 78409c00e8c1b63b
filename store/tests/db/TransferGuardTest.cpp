// A save guarded by the update-status rows (the save of a copy a program loaded): another
// program's save under way makes it wait and then refuse, whatever the moment it started,
// and a database whose stamps are not those of the copy is never written.
#include <gtest/gtest.h>

#include <string>

#include "QVDbTransfer.h"
#include "TransferSupport.h"

namespace {

// Another program's save of the same plan, under way: it takes the update-status table as a
// guarded save does, deletes one item row and stamps the item table anew, then holds its
// transaction for holdMs before it commits.
class COtherSave {
public:
  COtherSave(const std::string& connect, const std::string& lock, const std::string& remove, const std::string& stamp,
             DWORD holdMs)
      : m_connect(connect), m_lock(lock), m_remove(remove), m_stamp(stamp), m_holdMs(holdMs),
        m_hStarted(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    m_hThread = CreateThread(nullptr, 0, &COtherSave::Run, this, 0, nullptr);
  }
  ~COtherSave() {
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_hStarted);
  }
  bool WaitStarted() { return WaitForSingleObject(m_hStarted, 30000) == WAIT_OBJECT_0 && m_bStarted; }
  bool WaitCommitted() { return WaitForSingleObject(m_hThread, 60000) == WAIT_OBJECT_0 && m_bCommitted; }

private:
  static DWORD WINAPI Run(LPVOID p) {
    COtherSave& o = *static_cast<COtherSave*>(p);
    CDatabase db;
    try {
      db.OpenEx(o.m_connect.c_str(), CDatabase::noOdbcDialog);
      db.BeginTrans();
      db.ExecuteSQL(o.m_lock.c_str());
      db.ExecuteSQL(o.m_remove.c_str());
      db.ExecuteSQL(o.m_stamp.c_str());
      o.m_bStarted = true;
      SetEvent(o.m_hStarted);
      Sleep(o.m_holdMs);  // the other program's save takes its time: nothing to wait for here
      db.CommitTrans();
      o.m_bCommitted = true;
    } catch (CDBException* e) {
      e->Delete();
    }
    SetEvent(o.m_hStarted);
    db.Close();
    return 0;
  }

  std::string m_connect, m_lock, m_remove, m_stamp;
  DWORD m_holdMs;
  HANDLE m_hStarted, m_hThread;
  bool m_bStarted = false, m_bCommitted = false;
};

}  // namespace

TEST_F(TransferTest, TransferASaveMeetingAnotherSaveUnderWayWaitsAndIsRefused) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    for (bool bArraySave : {true, false}) {
      SCOPED_TRACE(src.name + (bArraySave ? ", saved with arrays" : ", saved row by row"));
      Use(src);
      ClearMemory();  // the memory stamps are this source's alone
      const CQDBTableDesc& item = Table("ITEM");
      FillTable(item, 3, 0);
      ASSERT_EQ(1, Save(bArraySave, 0)) << (LPCSTR)msg_;
      FillTable(item, 5, 1);  // this program's plan, to be saved over its own earlier one
      access_->m_bGuardStamps = TRUE;
      const std::string status = (LPCSTR)access_->QualifiedName(access_->m_strUpdateStatusTable);
      const std::string key = item.columns[0].name[src.mode];
      const std::string lock = std::string(db) == "PostgreSQL"
                                   ? "LOCK TABLE " + status + " IN EXCLUSIVE MODE"
                                   : "UPDATE " + status + " SET " + (LPCSTR)access_->m_strTableNameColumn + " = " +
                                         (LPCSTR)access_->m_strTableNameColumn;
      const std::string remove =
          "DELETE FROM " + Q(item.name[1]) + " WHERE " + key + " = (SELECT MIN(" + key + ") FROM " + Q(item.name[1]) + ")";
      const std::string stamp = "UPDATE " + status + " SET " + (LPCSTR)access_->m_strUpdateTimeColumn +
                                " = '2031/01/01 00:00:00' WHERE " + (LPCSTR)access_->m_strTableNameColumn + " = '" +
                                item.name[src.mode] + "'";
      storetest::LoggedLines().clear();
      {
        COtherSave other(src.Connect(), lock, remove, stamp, 1500);
        ASSERT_TRUE(other.WaitStarted()) << "the other save could not start";
        EXPECT_EQ(0, Save(bArraySave, 0)) << "the second save was written over the first";
        EXPECT_TRUE(other.WaitCommitted()) << "the first save was not committed";
      }
      EXPECT_EQ(2, Scalar("Select count(*) From " + Q(item.name[1]))) << "the database holds the first save";
      EXPECT_EQ("2031/01/01 00:00:00", Text("Select " + std::string(access_->m_strUpdateTimeColumn) + " From " + status +
                                            " Where " + (LPCSTR)access_->m_strTableNameColumn + " = '" +
                                            item.name[src.mode] + "'"));
      const std::string all = DumpLog() + "\n" + (LPCSTR)msg_;
      EXPECT_NE(all.find(QV_SAVED_BY_OTHERS_TEXT), std::string::npos) << all;
      EXPECT_NE(0, item.GetModified()) << "still to be saved";
    }
  }
}

// The copy was read from a database another has since replaced (older stamps, or none): the
// guarded save writes nothing there.
TEST_F(TransferTest, TransferAGuardedSaveRefusesADatabaseWithOtherStamps) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    SCOPED_TRACE(src.name);
    Use(src);
    ClearMemory();
    const CQDBTableDesc& item = Table("ITEM");
    FillTable(item, 3, 0);
    ASSERT_EQ(1, Save(true, 0)) << (LPCSTR)msg_;
    FillTable(item, 5, 1);
    access_->m_bGuardStamps = TRUE;
    const std::string status = (LPCSTR)access_->QualifiedName(access_->m_strUpdateStatusTable);
    const std::string where = " Where " + std::string(access_->m_strTableNameColumn) + " = '" + item.name[src.mode] + "'";
    for (const char* change : {"older", "none"}) {
      if (std::string(change) == "older")
        ASSERT_TRUE(Exec("Update " + status + " Set " + (LPCSTR)access_->m_strUpdateTimeColumn +
                         " = '2001/01/01 00:00:00'" + where));
      else
        ASSERT_TRUE(Exec("Delete From " + status + where));
      EXPECT_EQ(0, Save(true, 0)) << change;
      EXPECT_EQ(3, Scalar("Select count(*) From " + Q(item.name[1]))) << change;
    }
    // Without the guard (a user who said to overwrite) the save goes through.
    access_->m_bGuardStamps = FALSE;
    EXPECT_EQ(1, Save(true, 0)) << (LPCSTR)msg_;
    EXPECT_EQ(5, Scalar("Select count(*) From " + Q(item.name[1])));
  }
}

// A planner who read one data source saves into another (a transfer): the stamps he read
// belong to the first and were never read from the second, so the guarded save has nothing to
// compare there and writes; the stamps it wrote there are then held against that source.
TEST_F(TransferTest, TransferAGuardedSaveIntoAnotherSourceIsWritten) {
  REQUIRE_XFER(lite, "SQLite", 1);
  REQUIRE_XFER(pg, "PostgreSQL", 1);
  Use(lite);
  ClearMemory();
  FillTable(Table("ITEM"), 3, 0);
  ASSERT_EQ(1, Save(true, 0)) << (LPCSTR)msg_;  // the memory's stamps are the SQLite source's
  Use(pg);
  const CQDBTableDesc& item = Table("ITEM");
  const std::string status = (LPCSTR)access_->QualifiedName(access_->m_strUpdateStatusTable);
  const std::string set = "Update " + status + " Set " + (LPCSTR)access_->m_strUpdateTimeColumn + " = ";
  const std::string where = " Where " + std::string(access_->m_strTableNameColumn) + " = '" + item.name[1] + "'";
  ASSERT_TRUE(Exec(set + "'2001/01/01 00:00:00'" + where));  // unlike the memory's, if the row is there at all
  FillTable(item, 4, 1);
  access_->m_bGuardStamps = TRUE;
  EXPECT_EQ(1, Save(true, 0)) << "a transfer was refused: " << (LPCSTR)msg_;
  EXPECT_EQ(4, Scalar("Select count(*) From " + Q(item.name[1])));
  // Another program saves there since: the next guarded save into it is refused.
  ASSERT_TRUE(Exec(set + "'2031/01/01 00:00:00'" + where));
  FillTable(item, 5, 2);
  EXPECT_EQ(0, Save(true, 0)) << "saved over another program's save";
  EXPECT_EQ(4, Scalar("Select count(*) From " + Q(item.name[1])));
}
