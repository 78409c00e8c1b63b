// A table another program holds locked: the save gives up after the lock wait with a message
// naming the table, whichever mode saves, and the database keeps the other program's rows;
// a load of a table another program holds locked even against readers gives up the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DbLockHolder.h"
#include "TransferSupport.h"

namespace {

// How long the other program keeps its lock at most: a transfer that waits for it ends after this.
const DWORD kHoldMs = 20000;

// Another program's open write transaction on a table: it deletes the table's rows (or, with
// bReaders, locks the table, or SQLite's whole file, against readers as well).
std::unique_ptr<CDbLockHolder> HoldTable(const std::string& connect, const std::string& table, bool bReaders = false,
                                         bool bSQLite = false) {
  if (bReaders && bSQLite) return std::make_unique<CDbLockHolder>(connect, CDbLockHolder::kSQLiteExclusive, false, kHoldMs);
  return std::make_unique<CDbLockHolder>(
      connect, (bReaders ? "Lock Table " + table + " In Access Exclusive Mode" : "Delete From " + table), true, kHoldMs);
}

}  // namespace

TEST_F(TransferTest, TransferSaveGivesUpOnALockedTableWithAMessage) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    for (bool bArraySave : {true, false}) {
      SCOPED_TRACE(src.name + (bArraySave ? ", saved with arrays" : ", saved row by row"));
      Use(src);
      access_->m_nLockWaitSeconds = 2;
      const CQDBTableDesc& item = Table("ITEM");
      FillTable(item, 3, 0);
      ASSERT_EQ(1, Save(bArraySave, 0)) << (LPCSTR)msg_;
      FillTable(item, 5, 1);
      storetest::LoggedLines().clear();
      {
        const auto holder = HoldTable(src.Connect(), Q(item.name[1]));
        ASSERT_TRUE(holder->WaitLocked());
        const DWORD dwStart = GetTickCount();
        const int nSaved = Save(bArraySave, 0);
        const DWORD dwWaited = GetTickCount() - dwStart;
        holder->Release();
        EXPECT_EQ(0, nSaved);
        EXPECT_LT(dwWaited, kHoldMs / 2) << "the save waited for the lock";
      }
      // The message names the table and says why, in the log and in the save's message.
      const std::string all = DumpLog() + "\n" + (LPCSTR)msg_;
      EXPECT_NE(all.find("QV_ITEM"), std::string::npos) << all;
      EXPECT_NE(all.find("locked by another program"), std::string::npos) << all;
      EXPECT_EQ(3, Scalar("Select count(*) From " + Q(item.name[1])));
      EXPECT_NE(0, item.GetModified());  // still to be saved
    }
  }
}

TEST_F(TransferTest, TransferLoadGivesUpOnATableLockedAgainstReadersWithAMessage) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    for (bool bArrayLoad : {true, false}) {
      SCOPED_TRACE(src.name + (bArrayLoad ? ", loaded with arrays" : ", loaded row by row"));
      Use(src);
      access_->m_nLockWaitSeconds = 2;
      const CQDBTableDesc& item = Table("ITEM");
      FillTable(item, 3, 0);
      ASSERT_EQ(1, Save(bArrayLoad, 0)) << (LPCSTR)msg_;
      storetest::LoggedLines().clear();
      {
        const auto holder = HoldTable(src.Connect(), Q(item.name[1]), true, std::string(db) == "SQLite");
        ASSERT_TRUE(holder->WaitLocked());
        const DWORD dwStart = GetTickCount();
        const int nLoaded = Load(bArrayLoad);
        const DWORD dwWaited = GetTickCount() - dwStart;
        holder->Release();
        EXPECT_EQ(0, nLoaded) << "a load that could not read a table is not complete";
        EXPECT_LT(dwWaited, kHoldMs / 2) << "the load waited for the lock";
      }
      const std::string all = DumpLog() + "\n" + (LPCSTR)msg_;
      EXPECT_NE(all.find("QV_ITEM"), std::string::npos) << all;
      EXPECT_NE(all.find("locked by another program"), std::string::npos) << all;
      // The table that was not read is read again by the next load, which completes.
      EXPECT_EQ(1, Load(bArrayLoad)) << (LPCSTR)msg_;
    }
  }
}
