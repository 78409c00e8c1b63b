// The planning driver's save against what other programs do to the database meanwhile: a
// database file replaced during the run is not written, and a database another program
// holds locked makes the save give up after the lock wait with a message naming the table.
#include <gtest/gtest.h>

#include <string>

#include "DbLockHolder.h"
#include "PlanSampleFixture.h"
#include "QVDbTransfer.h"

namespace {

// The sample's SQLite file, as the area's odbc.ini names it (a Unix path, seen through Z:).
std::string SampleFile(const std::string& dsn) {
  char sz[MAX_PATH] = {};
  GetPrivateProfileStringA(dsn.c_str(), "Database", "", sz, sizeof sz, AreaFile("odbc.ini").c_str());
  std::string path = sz;
  if (path.empty() || path[0] != '/') return std::string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

CString Connect(const std::string& dsn) { return CQDBAccess::BuildConnect(dsn.c_str(), "planner", ""); }

long Count(const std::string& dsn, const CString& strTable) {
  CDatabase db;
  db.OpenEx(Connect(dsn), CDatabase::noOdbcDialog);
  CRecordset rs(&db);
  rs.Open(CRecordset::forwardOnly, "Select count(*) From " + strTable, CRecordset::readOnly | CRecordset::executeDirect);
  CString str;
  rs.GetFieldValue(static_cast<short>(0), str);
  rs.Close();
  db.Close();
  return atol(str);
}

// Another program's exclusive transaction on the sample (readers and writers kept out), held
// until released, or for at most two minutes: longer than any bounded wait, so that a save
// that outwaits it shows as saved rather than as slow.
class CExclusiveHolder : public CDbLockHolder {
public:
  explicit CExclusiveHolder(const CString& strConnect)
      : CDbLockHolder((LPCSTR)strConnect, kSQLiteExclusive, false, kHoldMs) {}
  static const DWORD kHoldMs = 120000;
};

// How long an operation may take to give up under a lock wait of 2 s: the wait, and a margin
// for a loaded machine well short of a second wait.
const DWORD kWithinTwoSecondsWait = 6000;

// The lock wait the program's connections take, set for the test's life (0: the default).
class CLockWait {
public:
  explicit CLockWait(int nSeconds) {
    CString str;
    str.Format("%d", nSeconds);
    SetEnvironmentVariableA("QV_LOCK_WAIT_SECONDS", nSeconds > 0 ? (LPCSTR)str : nullptr);
  }
  ~CLockWait() { SetEnvironmentVariableA("QV_LOCK_WAIT_SECONDS", nullptr); }
};

// A run that loaded the sample and changed its plan, saving while another program holds the
// whole database: how long the save took, and what it said.
DWORD SaveUnderALock(const std::string& dsn, int& nSaved, std::string& strSaid) {
  CQvPlanStore store;
  CString err;
  EXPECT_EQ(store.Open(Options(dsn).logon, nullptr, err), 1) << (LPCSTR)err;
  EXPECT_EQ(store.Load(err), 1) << (LPCSTR)err;
  store.PlanSet().GetHeader()->slot[0].nModified = 1;
  CExclusiveHolder holder(Connect(dsn));
  EXPECT_TRUE(holder.WaitLocked());
  const DWORD dwStart = GetTickCount();
  nSaved = store.Save(TRUE, err);
  const DWORD dwTook = GetTickCount() - dwStart;
  strSaid = std::string(err) + "\n";
  for (const std::string& line : CQvPlanStore::LogLines()) strSaid += line + "\n";
  return dwTook;
}

// The sample's second name, which no other test connects to: a connection to it is the
// first this process makes to that data source.
std::string LateSampleName() {
  char sz[64] = {};
  GetPrivateProfileStringA("Sample", "Dsn2", "", sz, sizeof sz, AreaFile("plan-sources.ini").c_str());
  return sz;
}

}  // namespace

// The file the run read is replaced by another database during the run (here: the same
// sample as it was before its stamps moved on): the save refuses and the replacement keeps
// its rows and stamps.
TEST(PlanDriver, ASaveIntoADatabaseReplacedDuringTheRunIsRefused) {
  std::string dsn, why;
  ASSERT_TRUE(SampleSource(dsn, why)) << "the sample database was not made: " << why;
  const std::string file = SampleFile(dsn);
  ASSERT_FALSE(file.empty()) << "no Database path for " << dsn << " in " << AreaFile("odbc.ini");
  const std::string other = file + ".other";
  ASSERT_TRUE(CopyFileA(file.c_str(), other.c_str(), FALSE)) << file;
  CQvPlanStore store;
  CString err;
  ASSERT_EQ(store.Open(Options(dsn).logon, nullptr, err), 1) << (LPCSTR)err;
  const CQDBAccess& a = store.Access();
  const CString strStatus = a.QualifiedName(a.m_strUpdateStatusTable);
  {
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(Connect(dsn), CDatabase::noOdbcDialog));
    db.ExecuteSQL("Update " + strStatus + " Set " + a.m_strUpdateTimeColumn + " = '2030/01/01 00:00:00'");
    db.Close();
  }
  ASSERT_EQ(store.Load(err), 1) << (LPCSTR)err;
  ASSERT_TRUE(CopyFileA(other.c_str(), file.c_str(), FALSE)) << "the database file replaced";
  DeleteFileA(other.c_str());
  const CString strJob = a.QualifiedName(QVFindTable("JOB")->GetName(store.NamingMode()));
  const long nJobs = Count(dsn, strJob);
  store.PlanSet().GetHeader()->slot[0].nModified = 1;
  EXPECT_EQ(store.Save(TRUE, err), 0) << "saved into the replaced database";
  EXPECT_NE(std::string(err).find(QV_SAVED_BY_OTHERS_TEXT), std::string::npos) << (LPCSTR)err;
  store.Close();
  EXPECT_EQ(nJobs, Count(dsn, strJob));
  EXPECT_EQ(0, Count(dsn, strStatus + " Where " + a.m_strUpdateTimeColumn + " = '2030/01/01 00:00:00'"))
      << "the replacement keeps its own stamps";
}

// The lock wait shortened for the test: the save gives up soon after it and names the table.
TEST(PlanDriver, ASaveGivesUpOnALockedDatabaseAfterTheLockWait) {
  std::string dsn, why;
  ASSERT_TRUE(SampleSource(dsn, why)) << "the sample database was not made: " << why;
  CLockWait wait(2);
  int nSaved = -1;
  std::string said;
  const DWORD dwTook = SaveUnderALock(dsn, nSaved, said);
  EXPECT_EQ(0, nSaved);
  EXPECT_LT(dwTook, kWithinTwoSecondsWait) << "the save took " << dwTook << " ms\n" << said;
  EXPECT_NE(said.find("locked by another program"), std::string::npos) << said;
  EXPECT_NE(said.find("QV_"), std::string::npos) << "the table is named\n" << said;
}

// The default wait bounds a lock held for a minute and more: the save gives up after about
// 30 s (a connection made while the lock is held waits as it connects too), with the table
// named, and writes nothing.
TEST(PlanDriver, TheDefaultLockWaitBoundsALongLock) {
  std::string dsn, why;
  ASSERT_TRUE(SampleSource(dsn, why)) << "the sample database was not made: " << why;
  CLockWait wait(0);
  int nSaved = -1;
  std::string said;
  const DWORD dwTook = SaveUnderALock(dsn, nSaved, said);
  EXPECT_EQ(0, nSaved) << "the save outwaited the lock\n" << said;
  EXPECT_GE(dwTook, 25000u) << said;
  EXPECT_LT(dwTook, 60000u) << "the save waited for the lock\n" << said;
  EXPECT_NE(said.find("locked by another program"), std::string::npos) << said;
  EXPECT_NE(said.find("QV_"), std::string::npos) << "the table is named\n" << said;
}

// The first connection a process makes to a data source, made while another program holds
// the whole database: no earlier connection has told the process which driver the source
// has, yet the logon gives up soon after the lock wait instead of waiting for as long as the
// lock is held, and its several connections and reads wait for the lock once in all, not
// once each.
TEST(PlanDriver, TheFirstLogonToALockedDataSourceGivesUpAfterTheLockWait) {
  std::string dsn, why;
  ASSERT_TRUE(SampleSource(dsn, why)) << "the sample database was not made: " << why;
  const std::string late = LateSampleName();
  ASSERT_FALSE(late.empty()) << "the fixture names a second data source for the sample";
  CLockWait wait(2);
  CExclusiveHolder holder(Connect(dsn));
  ASSERT_TRUE(holder.WaitLocked());
  CQvPlanStore store;
  CString err;
  const DWORD dwStart = GetTickCount();
  const int nOpened = store.Open(Options(late).logon, nullptr, err);
  const DWORD dwTook = GetTickCount() - dwStart;
  EXPECT_EQ(0, nOpened);
  EXPECT_LT(dwTook, kWithinTwoSecondsWait) << "the logon took " << dwTook << " ms: " << (LPCSTR)err;
  // The lock is named, not taken for a database without this system's tables.
  CString lower = err;
  lower.MakeLower();
  EXPECT_NE(-1, lower.Find("locked")) << (LPCSTR)err;
}

// A lock another program lets go well within the wait holds nothing up for good: the logon,
// and then the save, each started under a lock held for a moment, go through when it goes.
TEST(PlanDriver, ALockReleasedWithinTheWaitLetsTheLogonAndTheSaveThrough) {
  std::string dsn, why;
  ASSERT_TRUE(SampleSource(dsn, why)) << "the sample database was not made: " << why;
  CLockWait wait(10);
  const DWORD kMomentMs = 1500;
  CQvPlanStore store;
  CString err;
  {
    CDbLockHolder holder((LPCSTR)Connect(dsn), CDbLockHolder::kSQLiteExclusive, false, kMomentMs);
    ASSERT_TRUE(holder.WaitLocked());
    ASSERT_EQ(1, store.Open(Options(dsn).logon, nullptr, err)) << (LPCSTR)err;
  }
  ASSERT_EQ(1, store.Load(err)) << (LPCSTR)err;
  // The first item gets a new name, to be saved.
  CQShmTable<_item>& items = store.MasterSet().m_item;
  ASSERT_GT(items.GetCount(), 0);
  _item rec = items.CopyOut(0);
  const CString strCode = rec.ITEMCODE;
  QVCopyField(rec.ITEMNAME, sizeof rec.ITEMNAME, "AFTER-LOCK");
  items.SetAt(0, rec);
  *items.m_pModified = 1;
  {
    CDbLockHolder holder((LPCSTR)Connect(dsn), CDbLockHolder::kSQLiteExclusive, false, kMomentMs);
    ASSERT_TRUE(holder.WaitLocked());
    EXPECT_EQ(1, store.Save(FALSE, err)) << (LPCSTR)err;
  }
  const int nMode = store.NamingMode();
  const QVTableDef* t = QVFindTable("ITEM");
  const CString strItems = store.Access().QualifiedName(t->GetName(nMode));
  store.Close();
  EXPECT_EQ(1, Count(dsn, strItems + " Where " + t->columns[2].GetName(nMode) + " = 'AFTER-LOCK' And " +
                              t->columns[0].GetName(nMode) + " = " + CQDBAccess::QuoteLiteral(strCode)))
      << "the new name is in the database";
}
