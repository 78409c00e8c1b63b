// DbTestSources.h - the databases the database-class tests run against.
//
// SQLite: a private database file per test in the Wine temp folder (the driver is a Linux
// library, so it gets the Unix path), and the data source QvTestSQLite for connecting by
// name. PostgreSQL: the private server that db-fixture.sh starts (a ctest fixture), with a
// database created per test and dropped afterwards; the data source QvTestPg names the
// server's own database. What the fixture made available is read from the
// qvtest-sources.ini beside the driver manager's user file (ODBCINI). A backend the fixture
// did not make fails the tests that need it, or skips them where the run switched the
// PostgreSQL server off (QvTestDbRequire.h).
#pragma once

#include <afxdb.h>
#include <string>

#include "QvTestDbRequire.h"

struct DbTestBackend {
  std::string strName;        // "SQLite" or "PostgreSQL"
  bool bAvailable = false;
  std::string strReason;  // why the backend cannot be used
  std::string strDsn;         // data source written by the fixture ("" when none)

  // Creates a private empty database; returns its connection text ("" and a reason in
  // strError when it cannot).
  std::string CreateDatabase(std::string& strError);
  // Removes the database made by CreateDatabase (after every connection closed).
  void DropDatabase();

  // A statement that runs far longer than a one-second time-out.
  std::string SlowQuery() const;
  // A connection text that the backend refuses at once (nothing to connect to).
  std::string RefusedConnection() const;
  // The column type of a floating-point column.
  const char* DoubleType() const { return "double precision"; }

  QvTestDbServer Server() const { return QvTestDbServerOf(strName); }

  // PostgreSQL server details.
  std::string strPort, strUser, strPassword, strServerDatabase;

private:
  std::string strPrivate;  // SQLite: Windows path of the file; PostgreSQL: database name
};

// The backend of that name, as the fixture left it (read once).
DbTestBackend& DbTestGetBackend(const std::string& strName);

// Unix path of a Windows path (the drivers run on the Linux side).
std::string DbTestUnixPath(const wchar_t* pwszWindowsPath);
