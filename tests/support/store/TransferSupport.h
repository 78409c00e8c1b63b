// TransferSupport.h - the load and save tests' data sources (one per database and naming
// mode, made by the fixture), a fixture with open data sets and an access object on one
// of them, deterministic table contents and byte snapshots of the memory tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CQDBAccess.h"
#include "QvPrivateUserKey.h"
#include "StoreDbSources.h"
#include "StoreFixture.h"

struct XferSource {
  std::string name;  // "SQLite m1", "PostgreSQL m0", ...
  std::string dsn;
  std::string user;
  std::string password;
  std::string owner;
  int mode = 1;
  std::string Connect() const;
};

// Every transfer source the fixture made (SQLite modes 0 to 2, PostgreSQL modes 0 to 2); those
// it could not make are noted in missing.
std::vector<XferSource> XferSources(QvTestDbMissing& missing);
// One of them ("SQLite" or "PostgreSQL"); false, and the source noted in missing, when the
// fixture could not make it.
bool XferFind(const char* pszDatabase, int nMode, XferSource& src, QvTestDbMissing& missing);

// A test that needs one transfer source: it fails, or skips (QvTestDbRequire.h), when the
// fixture could not make it.
#define REQUIRE_XFER(var, database, mode)                                              \
  XferSource var;                                                                      \
  {                                                                                    \
    QvTestDbMissing missing_;                                                          \
    if (!XferFind(database, mode, var, missing_)) QV_REPORT_MISSING_TEST_DBS(missing_); \
  }

// Per table: the bytes of its records (count x size); the parameter table's records sorted,
// since its read has no order.
typedef std::vector<std::string> XferSnapshot;

class TransferTest : public storetest::StoreTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the sets (once) and makes a fresh access object with a catalog on src.
  void Use(const XferSource& src);
  const CQDBTableDesc& Table(const char* pszKey) const;
  // Fills every catalog table with nRows deterministic records (seed varies the values),
  // the parameter table with rows of the logon user, and marks them modified.
  void Fill(int nRows, int nSeed);
  void FillTable(const CQDBTableDesc& t, int nRows, int nSeed);
  // Empties every catalog table and the memory update-status table.
  void ClearMemory();
  // Closes the sets, deletes their map files and opens them anew (tables back at their
  // smallest capacity), with a new catalog.
  void ReopenFresh();
  // Adds n parameter rows of the logon user straight into the database.
  bool AddParamRows(int n);
  XferSnapshot Snapshot() const;

  int Load(bool bArray, int bAllTables = 1, int bIncludeParam = 1, int nRows = 1000);
  int Save(bool bArray, int bAllTables = 1, int nTruncate = 0, int nArraySize = 100);
  // Runs a statement on the source; false (failure added) when it fails.
  bool Exec(const std::string& sql);
  long Scalar(const std::string& sql);
  std::string Text(const std::string& sql);  // first column of the first row; "<NULL>" for NULL
  // Table and column names of the current mode, qualified with the owner.
  std::string Q(const char* pszTable) const;
  const char* Col(const char* pszKey, const char* pszField) const;

  // Lines the transfer wrote to the daily log that contain the text.
  int CountLogged(const std::string& text) const;
  // Every logged line, for a failure message.
  std::string DumpLog() const;

  // The ODBC settings these tests write (the tables a save takes) stay in this process.
  CQvPrivateUserKey userKey_;
  XferSource src_;
  std::unique_ptr<CQDBAccess> access_;
  CString msg_;
  bool open_ = false;
};

// ODBC settings in the registry (a TransferTest's own HKEY_CURRENT_USER while it lives).
void XferSetSaveTables(int nValue);
int XferGetSaveTables();
