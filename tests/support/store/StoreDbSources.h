// StoreDbSources.h - the data sources the store's database tests run against, as the
// fixture (store-db-fixture.sh) left them, and small helpers around them.
#pragma once

#include <afxdb.h>
#include <gtest/gtest.h>

#include <string>

struct StoreDbSource {
  bool bOk = false;
  std::string strReason;
  std::string strDsn;
};

// "SQLite" or "PostgreSQL".
StoreDbSource StoreDbGetSource(const char* pszSection);

// Tests that run on every database the fixture made note each one that is missing here and
// end with SKIP_MISSING_DATABASES: after the others ran, such a test reports itself skipped
// with the reasons (a failure on the others still fails it), so a server that did not start
// never shows as passed.
void StoreDbNoteMissing(std::string& strMissing, const std::string& strReason);
#define SKIP_MISSING_DATABASES(missing) \
  if (!(missing).empty()) GTEST_SKIP() << (missing)

#define REQUIRE_STORE_DB(var, section)                                          \
  StoreDbSource var = StoreDbGetSource(section);                                \
  if (!var.bOk) GTEST_SKIP() << section << " not available: " << var.strReason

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
