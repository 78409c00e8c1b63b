// QvTestDbRequire.h - what a database test does with a data source that its fixture could
// not make.
//
// Design note
//   The database fixtures (ctest fixtures run before the tests) do not stop the run
//   themselves: beside the area's odbc.ini they describe every data source they made and,
//   for each one they could not make, the reason. The tests decide with these helpers, so
//   that a fixture that broke shows as failed tests naming its reason, never as a green run.
//   Invariants
//     D1. A data source that was not made fails the test with the fixture's reason, as a
//         fatal failure: nothing after it runs (in SetUp: not the test's body either).
//     D2. The one exception is a data source on the PostgreSQL server while the environment
//         of the run switches that server off (QV_TEST_POSTGRES=off): the test then reports
//         itself skipped with the reason.
//     D3. A test that runs on several data sources runs on those that were made and notes
//         the others in a QvTestDbMissing; at its end D1 and D2 decide for the noted ones
//         together (one that may not be skipped fails the test). A failure on a source that
//         was made fails the test whatever they decide.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The server a data source of the fixtures lives on.
enum class QvTestDbServer {
  kNone,        // a file database (SQLite), made by the fixture without a server
  kPostgreSQL,  // the fixture's private PostgreSQL server
};

// The server of a fixture's data source by the name of its database or of its section in the
// fixture's description: a name that contains "PostgreSQL" ("PostgreSQL",
// "TransferPostgreSQL") is on the server, any other ("SQLite", "TransferSQLite", "Sample")
// is a file.
QvTestDbServer QvTestDbServerOf(const std::string& strName);

// True when the environment of this process switches the PostgreSQL server off
// (QV_TEST_POSTGRES=off, as ctest hands it to the fixture scripts and the tests).
bool QvTestPostgresOff();

// True when a data source on that server that was not made skips the test (D2) rather than
// failing it (D1).
bool QvTestDbMaySkip(QvTestDbServer server);

// The data sources a test that runs on several of them could not use (D3).
class QvTestDbMissing {
public:
  // Notes a data source that was not made; the same reason is noted once.
  void Note(QvTestDbServer server, const std::string& strReason);
  bool Any() const { return !m_strReasons.empty(); }
  // True when every noted data source may be skipped (D2).
  bool MaySkip() const { return m_bMaySkip; }
  const std::string& Reasons() const { return m_strReasons; }

private:
  std::string m_strReasons;
  bool m_bMaySkip = true;
};

// The outcome of a data source that was not made (made false): a skip with the reason when
// maySkip, otherwise a fatal failure with it; both return from the calling function.
#define QV_TEST_DB_OUTCOME_(made, maySkip, reason)                                                       \
  do {                                                                                                    \
    if (!(made)) {                                                                                        \
      if (maySkip) GTEST_SKIP() << "QV_TEST_POSTGRES=off: " << (reason);                                 \
      GTEST_FAIL() << "the fixture did not make this test's data source (only a PostgreSQL source with " \
                      "QV_TEST_POSTGRES=off is skipped): "                                                \
                   << (reason);                                                                           \
    }                                                                                                     \
  } while (0)

// A test (or its SetUp) that needs one data source: D1 and D2 when it was not made.
#define QV_REQUIRE_TEST_DB(made, server, reason) QV_TEST_DB_OUTCOME_(made, QvTestDbMaySkip(server), reason)

// The end of a test that ran on the data sources that were made: D1 and D2 for the others.
#define QV_REPORT_MISSING_TEST_DBS(missing) \
  QV_TEST_DB_OUTCOME_(!(missing).Any(), (missing).MaySkip(), (missing).Reasons())
