// A table another program holds locked: the save gives up after the lock wait with a message
// naming the table, whichever mode saves, and the database keeps the other program's rows;
// a load of a table another program holds locked even against readers gives up the same way.
#include <gtest/gtest.h>

#include <string>

#include "TransferSupport.h"

namespace {

// Another program's open write transaction on a table: it deletes the table's rows (or, with
// bReaders, locks the table against readers as well) and holds them until Release (or its
// own time-out), then rolls back.
class CLockHolder {
public:
  CLockHolder(const std::string& connect, const std::string& table, bool bReaders = false, bool bSQLite = false)
      : m_connect(connect), m_table(table), m_bReaders(bReaders), m_bSQLite(bSQLite), m_hLocked(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        m_hRelease(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    m_hThread = CreateThread(nullptr, 0, &CLockHolder::Run, this, 0, nullptr);
  }
  ~CLockHolder() {
    Release();
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_hLocked);
    CloseHandle(m_hRelease);
  }
  bool WaitLocked() { return WaitForSingleObject(m_hLocked, 30000) == WAIT_OBJECT_0 && m_bLocked; }
  void Release() { SetEvent(m_hRelease); }

  // How long the holder keeps the lock at most: a save that waits for it ends after this.
  static const DWORD kHoldMs = 20000;

private:
  static DWORD WINAPI Run(LPVOID p) {
    CLockHolder& h = *static_cast<CLockHolder*>(p);
    CDatabase db;
    try {
      db.OpenEx(h.m_connect.c_str(), CDatabase::noOdbcDialog);
      if (h.m_bReaders && h.m_bSQLite) {
        // SQLite locks the whole file; an exclusive transaction keeps readers out too.
        db.ExecuteSQL("BEGIN EXCLUSIVE TRANSACTION");
        h.m_bOwnTransaction = true;
      } else {
        db.BeginTrans();
        db.ExecuteSQL(((h.m_bReaders ? "Lock Table " : "Delete From ") + h.m_table +
                       (h.m_bReaders ? " In Access Exclusive Mode" : ""))
                          .c_str());
      }
      h.m_bLocked = true;
    } catch (CDBException* e) {
      e->Delete();
    }
    SetEvent(h.m_hLocked);
    if (h.m_bLocked) WaitForSingleObject(h.m_hRelease, kHoldMs);
    try {
      if (h.m_bLocked && h.m_bOwnTransaction)
        db.ExecuteSQL("ROLLBACK");
      else if (h.m_bLocked)
        db.Rollback();
    } catch (CDBException* e) {
      e->Delete();
    }
    db.Close();
    return 0;
  }

  std::string m_connect, m_table;
  bool m_bReaders, m_bSQLite;
  HANDLE m_hLocked, m_hRelease, m_hThread;
  bool m_bLocked = false;
  bool m_bOwnTransaction = false;
};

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
        CLockHolder holder(src.Connect(), Q(item.name[1]));
        ASSERT_TRUE(holder.WaitLocked());
        const DWORD dwStart = GetTickCount();
        const int nSaved = Save(bArraySave, 0);
        const DWORD dwWaited = GetTickCount() - dwStart;
        holder.Release();
        EXPECT_EQ(0, nSaved);
        EXPECT_LT(dwWaited, CLockHolder::kHoldMs / 2) << "the save waited for the lock";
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
        CLockHolder holder(src.Connect(), Q(item.name[1]), true, std::string(db) == "SQLite");
        ASSERT_TRUE(holder.WaitLocked());
        const DWORD dwStart = GetTickCount();
        const int nLoaded = Load(bArrayLoad);
        const DWORD dwWaited = GetTickCount() - dwStart;
        holder.Release();
        EXPECT_EQ(0, nLoaded) << "a load that could not read a table is not complete";
        EXPECT_LT(dwWaited, CLockHolder::kHoldMs / 2) << "the load waited for the lock";
      }
      const std::string all = DumpLog() + "\n" + (LPCSTR)msg_;
      EXPECT_NE(all.find("QV_ITEM"), std::string::npos) << all;
      EXPECT_NE(all.find("locked by another program"), std::string::npos) << all;
      // The table that was not read is read again by the next load, which completes.
      EXPECT_EQ(1, Load(bArrayLoad)) << (LPCSTR)msg_;
    }
  }
}
