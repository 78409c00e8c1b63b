// What a database test does with a data source its fixture could not make
// (QvTestDbRequire.h): it fails with the fixture's reason (D1), it is skipped only for a
// source on the PostgreSQL server while the run sets QV_TEST_POSTGRES=off (D2), and a test
// over several sources decides for all the missing ones together (D3).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "QvTestDbRequire.h"

namespace {

// Sets QV_TEST_POSTGRES (NULL: removes it) for the life of the object.
class PostgresSwitch {
public:
  explicit PostgresSwitch(const char* pszValue) {
    char sz[64] = "";
    const DWORD n = ::GetEnvironmentVariableA("QV_TEST_POSTGRES", sz, sizeof sz);
    m_bHad = n > 0 && n < sizeof sz;
    m_strOld = m_bHad ? sz : "";
    ::SetEnvironmentVariableA("QV_TEST_POSTGRES", pszValue);
  }
  ~PostgresSwitch() { ::SetEnvironmentVariableA("QV_TEST_POSTGRES", m_bHad ? m_strOld.c_str() : NULL); }

private:
  bool m_bHad = false;
  std::string m_strOld;
};

bool g_bOutcomeRanOn = false;  // the code after the check ran

void OutcomeRequireFile() {
  QV_REQUIRE_TEST_DB(false, QvTestDbServerOf("TransferSQLite"), "QvCreateDb failed: no such tool");
  g_bOutcomeRanOn = true;
}
void OutcomeRequireServer() {
  QV_REQUIRE_TEST_DB(false, QvTestDbServerOf("TransferPostgreSQL"), "the server did not start");
  g_bOutcomeRanOn = true;
}
void OutcomeRequireMade() {
  QV_REQUIRE_TEST_DB(true, QvTestDbServer::kNone, "never shown");
  g_bOutcomeRanOn = true;
}

// The results a call records, taken away from the running test.
std::vector<testing::TestPartResult> OutcomeResultsOf(void (*pfn)()) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    g_bOutcomeRanOn = false;
    pfn();
  }
  std::vector<testing::TestPartResult> v;
  for (int i = 0; i < results.size(); ++i) v.push_back(results.GetTestPartResult(i));
  return v;
}

const testing::TestPartResult::Type kOutcomeFail = testing::TestPartResult::kFatalFailure;
const testing::TestPartResult::Type kOutcomeSkip = testing::TestPartResult::kSkip;

}  // namespace

TEST(DbFixtureOutcome, AMissingSourceFailsWithTheReasonUnlessTheServerIsSwitchedOff) {
  const struct {
    void (*pfn)();
    const char* pszSwitch;  // QV_TEST_POSTGRES (NULL: not set)
    testing::TestPartResult::Type type;
    const char* pszReason;
  } cases[] = {
      {OutcomeRequireFile, NULL, kOutcomeFail, "QvCreateDb failed: no such tool"},
      {OutcomeRequireFile, "off", kOutcomeFail, "QvCreateDb failed: no such tool"},  // off excuses only the server
      {OutcomeRequireServer, NULL, kOutcomeFail, "the server did not start"},
      {OutcomeRequireServer, "on", kOutcomeFail, "the server did not start"},
      {OutcomeRequireServer, "OFF", kOutcomeFail, "the server did not start"},  // the switch is the exact word
      {OutcomeRequireServer, "off", kOutcomeSkip, "the server did not start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pfn == OutcomeRequireFile ? "file source" : "server source") + ", QV_TEST_POSTGRES=" +
                 (c.pszSwitch ? c.pszSwitch : "(unset)"));
    PostgresSwitch sw(c.pszSwitch);
    const std::vector<testing::TestPartResult> results = OutcomeResultsOf(c.pfn);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(c.type, results[0].type()) << results[0].message();
    EXPECT_NE(nullptr, strstr(results[0].message(), c.pszReason)) << results[0].message();
    EXPECT_FALSE(g_bOutcomeRanOn) << "the test went on without its data source";
  }
  PostgresSwitch sw(NULL);
  EXPECT_TRUE(OutcomeResultsOf(OutcomeRequireMade).empty());
  EXPECT_TRUE(g_bOutcomeRanOn);
}

namespace {

QvTestDbMissing g_outcomeMissing;

void OutcomeReportMissing() {
  QV_REPORT_MISSING_TEST_DBS(g_outcomeMissing);
  g_bOutcomeRanOn = true;
}

}  // namespace

TEST(DbFixtureOutcome, ATestOverSeveralSourcesIsSkippedOnlyWhenEveryMissingOneMayBe) {
  const struct {
    const char* what;
    bool bFile, bServer;    // which sources are missing
    const char* pszSwitch;  // QV_TEST_POSTGRES
    int nResults;
    testing::TestPartResult::Type type;
  } cases[] = {
      {"none missing", false, false, NULL, 0, kOutcomeFail},
      {"the server's, switched off", false, true, "off", 1, kOutcomeSkip},
      {"the server's, not switched off", false, true, NULL, 1, kOutcomeFail},
      {"the file's and the server's, switched off", true, true, "off", 1, kOutcomeFail},
      {"the file's, switched off", true, false, "off", 1, kOutcomeFail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PostgresSwitch sw(c.pszSwitch);
    g_outcomeMissing = QvTestDbMissing();
    if (c.bFile) g_outcomeMissing.Note(QvTestDbServer::kNone, "SQLite not available: QvCreateDb failed");
    if (c.bServer) {
      // Several cases on one database note the same reason: it is named once.
      g_outcomeMissing.Note(QvTestDbServer::kPostgreSQL, "PostgreSQL not available: initdb failed");
      g_outcomeMissing.Note(QvTestDbServer::kPostgreSQL, "PostgreSQL not available: initdb failed");
    }
    const std::vector<testing::TestPartResult> results = OutcomeResultsOf(OutcomeReportMissing);
    ASSERT_EQ(static_cast<size_t>(c.nResults), results.size());
    EXPECT_EQ(c.nResults == 0, g_bOutcomeRanOn);
    if (c.nResults == 0) continue;
    EXPECT_EQ(c.type, results[0].type()) << results[0].message();
    const std::string text = results[0].message();
    if (c.bFile) {
      EXPECT_NE(std::string::npos, text.find("QvCreateDb failed")) << text;
    }
    if (c.bServer) {
      const size_t at = text.find("initdb failed");
      ASSERT_NE(std::string::npos, at) << text;
      EXPECT_EQ(std::string::npos, text.find("initdb failed", at + 1)) << text;
    }
  }
}
