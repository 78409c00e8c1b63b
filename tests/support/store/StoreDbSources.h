// StoreDbSources.h - the data sources the store's database tests run against, as the
// fixture (store-db-fixture.sh) left them, and small helpers around them.
#pragma once

#include <afxdb.h>
#include <gtest/gtest.h>

#include <string>

#include "QvTestDbRequire.h"

struct StoreDbSource {
  bool bOk = false;
  std::string strReason;
  std::string strDsn;
  std::string strDsn2;  // a second name of the same database, where the fixture made one
  std::string strDatabase;  // the database file (Windows path), where the source is a file
  QvTestDbServer server = QvTestDbServer::kNone;  // by the section's name
};

// A section of the fixture's description: "SQLite", "PostgreSQL", "TransferSQLite",
// "TransferPostgreSQL", "Sample" or "SamplePostgreSQL" (the shell's fixture).
StoreDbSource StoreDbGetSource(const char* pszSection);

// The fixture's description (store-db-sources.ini beside ODBCINI) as a Windows path; empty
// when ODBCINI names no test area.
std::string StoreDbDescriptionPath();
// "/a/b" as the prefix's drive Z: sees it ("Z:\a\b").
std::string StoreDbWindowsPath(const std::string& strUnixPath);

// Tests that run on every database the fixture made note each one that is missing in a
// QvTestDbMissing and end with QV_REPORT_MISSING_TEST_DBS; a test that needs one source
// starts with REQUIRE_STORE_DB. Either fails the test with the fixture's reason, or skips it
// where the source is on the PostgreSQL server and QV_TEST_POSTGRES=off (QvTestDbRequire.h).
void StoreDbNoteMissing(QvTestDbMissing& missing, const char* pszSection, const StoreDbSource& source);

#define REQUIRE_STORE_DB(var, section)            \
  StoreDbSource var = StoreDbGetSource(section);  \
  QV_REQUIRE_TEST_DB(var.bOk, var.server, std::string(section) + " not available: " + var.strReason)

// Logons the fixture made on the PostgreSQL server.
#define QV_PG_OWNER_A "qvown_a"
#define QV_PG_OWNER_A_PW "qvown-a-pw"
#define QV_PG_OWNER_B "qvown_b"
#define QV_PG_OWNER_B_PW "qvown-b-pw"
#define QV_PG_READONLY "qvsvc_ro"
#define QV_PG_READONLY_PW "qvsvc-ro-pw"
#define QV_PG_QUOTE_USER "o'brien"
#define QV_PG_QUOTE_USER_PW "quote-pw"

// The first column of the first row of a statement as an integer (-1 on any failure).
long StoreDbScalar(const char* pszConnect, const char* pszSQL);
// The probe row's name CheckAccessMode writes (the computer name without quotes).
std::string StoreDbProbeName();
