// The service tables on the test data sources: SQLite files and PostgreSQL owners in the
// three naming schemes.
#include <gtest/gtest.h>

#include <limits.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CQDBAccess.h"
#include "QVServiceTables.h"
#include "StoreDbSources.h"

namespace {

struct Source {
  std::string what;
  CQLogonValues logon;
};

// Every source in every scheme; the missing ones noted.
std::vector<Source> Sources(QvTestDbMissing& missing) {
  std::vector<Source> out;
  StoreDbSource lite = StoreDbGetSource("TransferSQLite");
  StoreDbSource pg = StoreDbGetSource("TransferPostgreSQL");
  for (int m = 0; m < 3; ++m) {
    if (lite.bOk) {
      Source s;
      s.what = "SQLite mode " + std::to_string(m);
      s.logon.strDataSource = (lite.strDsn + std::to_string(m)).c_str();
      s.logon.nMode = m;
      out.push_back(s);
    }
    if (pg.bOk) {
      Source s;
      const std::string owner = "qvxfer_m" + std::to_string(m);
      s.what = "PostgreSQL owner " + owner;
      s.logon.strDataSource = pg.strDsn.c_str();
      s.logon.strUser = owner.c_str();
      s.logon.strPassword = (owner + "-pw").c_str();
      s.logon.strOwner = owner.c_str();
      s.logon.nMode = m;
      out.push_back(s);
    }
  }
  if (!lite.bOk) StoreDbNoteMissing(missing, "TransferSQLite", lite);
  if (!pg.bOk) StoreDbNoteMissing(missing, "TransferPostgreSQL", pg);
  return out;
}

// Every test starts from the sources as the fixture made them: the tests write run states and
// requests there.
class ShellServiceTables : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(RestoreSharedFiles()); }
};

const char* const kRequestTable[3] = {"QV_リクエスト管理", "QV_REQUEST", "QV_E_REQUESTMGMT"};
const char* const kStopCol[3] = {"終了依頼", "STOPREQUEST", "STOPREQUEST"};
const char* const kPlanCol[3] = {"計画依頼種別", "PLANREQUEST", "SCHEDULEREQUESTTYPE"};
const char* const kResultCol[3] = {"依頼結果", "RESULT", "REQUESTRESULT"};
const char* const kMessageCol[3] = {"メッセージ", "MESSAGE", "RESULTMESSAGE"};
const char* const kRunTable[3] = {"QV_起動状態管理", "QV_CONDITION", "QV_E_ACTIVATIONMGMT"};
const char* const kStartCol[3] = {"起動状態", "STARTCONDITION", "ACTIVATIONSTATUS"};
const char* const kPlanStateCol[3] = {"計画状態", "PLANCONDITION", "SCHEDULESTATUS"};

CString Table(const CQLogonValues& l, const char* const names[3]) {
  CQDBAccess access(l.strDataSource, l.strUser, l.strPassword, l.strOwner, l.nMode);
  return access.QualifiedName(names[l.nMode]);
}

void Exec(const CQLogonValues& l, const CString& strSQL) {
  DbExec(CQDBAccess::BuildConnect(l.strDataSource, l.strUser, l.strPassword), strSQL);
}

// The request row as "stop|plan|result|message" (NULL as "-").
std::string RequestRow(const CQLogonValues& l) {
  CDatabase db;
  db.OpenEx(CQDBAccess::BuildConnect(l.strDataSource, l.strUser, l.strPassword), CDatabase::noOdbcDialog);
  CString strSQL;
  const int m = l.nMode;
  strSQL.Format("SELECT %s,%s,%s,%s FROM %s", kStopCol[m], kPlanCol[m], kResultCol[m], kMessageCol[m],
                (LPCSTR)Table(l, kRequestTable));
  CRecordset rs(&db);
  rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly | CRecordset::executeDirect);
  std::string out;
  for (short i = 0; !rs.IsEOF() && i < 4; ++i) {
    CDBVariant v;
    rs.GetFieldValue(i, v);
    out += (i ? "|" : "") + std::string(v.m_dwType == DBVT_STRING ? (LPCSTR)*v.m_pstring : "-");
  }
  rs.Close();
  db.Close();
  return out;
}

// Sets the request row's stop and plan requests (NULL when the text is null).
void SetRequestRow(const CQLogonValues& l, const char* stop, const char* plan) {
  auto lit = [](const char* p) { return p ? CQDBAccess::QuoteLiteral(p) : CString("NULL"); };
  CString strSQL;
  strSQL.Format("UPDATE %s SET %s = %s, %s = %s", (LPCSTR)Table(l, kRequestTable), kStopCol[l.nMode],
                (LPCSTR)lit(stop), kPlanCol[l.nMode], (LPCSTR)lit(plan));
  Exec(l, strSQL);
}

}  // namespace

TEST_F(ShellServiceTables, StatementsNameTheOwnerAndTheScheme) {
  CQLogonValues l;
  l.strOwner = "APP";
  l.nMode = 1;
  EXPECT_EQ(CString("Select STARTCONDITION From APP.QV_CONDITION"), QVRunStatusSelect(l));
  EXPECT_EQ(CString("SELECT STOPREQUEST,PLANREQUEST FROM APP.QV_REQUEST"), QVRequestSelect(l));
  l.strOwner.Empty();
  l.nMode = 0;
  EXPECT_EQ(CString("Select 起動状態 From QV_起動状態管理"), QVRunStatusSelect(l));
  EXPECT_EQ(CString("SELECT 終了依頼,計画依頼種別 FROM QV_リクエスト管理"), QVRequestSelect(l));
  l.nMode = 2;
  l.strOwner = "a\"; drop";
  EXPECT_EQ(CString("SELECT STOPREQUEST,SCHEDULEREQUESTTYPE FROM \"a\"\"; drop\".QV_E_REQUESTMGMT"), QVRequestSelect(l))
      << "an owner that is not a plain name is a quoted identifier";
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12", 12}, {"  3", 3}, {"-2x", -2}, {"+7", 7}, {"", 0}, {"x1", 0}};
  for (const Case& c : cases) EXPECT_EQ(c.value, QVLeadingInt(c.text)) << c.text;
}

TEST_F(ShellServiceTables, ThePendingRequestOnEverySource) {
  QvTestDbMissing missing;
  for (const Source& s : Sources(missing)) {
    struct Case {
      const char* stop;
      const char* plan;
      int expected;
    } cases[] = {{"1", "3", 3},       {"2", "0", 12},  {"0", "12", 12}, {"0", "123", 123},
                 {"0", nullptr, 0},   {"0", "0", 0},   {" 1", "0", 11}, {nullptr, "0", -1},
                 // A fresh row holds NULLs: no plan request, and the stop request is read.
                 {"2", nullptr, 12},  {nullptr, nullptr, -1}};
    for (const Case& c : cases) {
      SetRequestRow(s.logon, c.stop, c.plan);
      CDatabase db;
      EXPECT_EQ(c.expected, QVGetRequestStatus(db, s.logon))
          << s.what << " stop " << (c.stop ? c.stop : "NULL") << " plan " << (c.plan ? c.plan : "NULL");
      EXPECT_TRUE(db.IsOpen()) << "the poll keeps its connection";
    }
    // An empty table: nothing to read.
    Exec(s.logon, "DELETE FROM " + Table(s.logon, kRequestTable));
    CDatabase db;
    EXPECT_EQ(-1, QVGetRequestStatus(db, s.logon)) << s.what;
    db.Close();
    Exec(s.logon, "INSERT INTO " + Table(s.logon, kRequestTable) + " (" + kStopCol[s.logon.nMode] + ") VALUES ('0')");
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// Whatever the spelling of the plan request, the poll reads its code once and the answer
// finds the row it read; a value with no request number in it is unreadable.
TEST_F(ShellServiceTables, APlanRequestIsAnsweredInTheRowReadWhateverItsSpelling) {
  QvTestDbMissing missing;
  for (const Source& s : Sources(missing)) {
    struct Case {
      const char* plan;
      int expected;
    } cases[] = {{"04", 4},  {" 4", 4}, {"4abc", 4}, {"4.5", 4}, {"4.0", 4}, {"  ", 0},
                 {"abc", QV_REQ_UNREADABLE}, {"-3", QV_REQ_UNREADABLE}, {"9999999999", INT_MAX}};
    for (const Case& c : cases) {
      SetRequestRow(s.logon, "0", c.plan);
      CDatabase db;
      CQRequestRead read;
      EXPECT_EQ(c.expected, QVReadRequestStatus(db, s.logon, read)) << s.what << " [" << c.plan << "]";
      EXPECT_EQ(CString(c.plan), read.strPlan) << s.what;
      db.Close();
      EXPECT_EQ(1, QVAnswerPlanRequestRead(db, s.logon, read.strPlan, 1, "done")) << s.what;
      EXPECT_EQ("0|0|1|done", RequestRow(s.logon)) << s.what << " [" << c.plan << "]";
    }
    // A number written into the text column is answered the same way.
    Exec(s.logon, "UPDATE " + Table(s.logon, kRequestTable) + " SET " + kPlanCol[s.logon.nMode] + " = 4.0");
    CDatabase db;
    CQRequestRead read;
    EXPECT_EQ(4, QVReadRequestStatus(db, s.logon, read)) << s.what;
    db.Close();
    QVAnswerPlanRequestRead(db, s.logon, read.strPlan, 0, "");
    EXPECT_EQ("0|0|0|", RequestRow(s.logon)) << s.what << " [" << (LPCSTR)read.strPlan << "]";
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// A plan request nobody can read, text or binary (SQLite keeps a binary value in the text
// column), hides no stop request, and its answer finds it whatever its kind.
TEST_F(ShellServiceTables, TheStopIsReadBesideAnUnreadablePlanRequestOfAnyKind) {
  QvTestDbMissing missing;
  for (const Source& s : Sources(missing)) {
    const bool bLite = s.what.compare(0, 6, "SQLite") == 0;
    for (const char* plan : {"'abc'", "X'0102FF'"}) {
      if (plan[0] == 'X' && !bLite) continue;  // a text column of PostgreSQL holds text only
      Exec(s.logon, "UPDATE " + Table(s.logon, kRequestTable) + " SET " + kStopCol[s.logon.nMode] + " = '2', " +
                        kPlanCol[s.logon.nMode] + " = " + plan);
      CDatabase db;
      CQRequestRead read;
      EXPECT_EQ(QV_REQ_UNREADABLE, QVReadRequestStatus(db, s.logon, read)) << s.what << " " << plan;
      EXPECT_EQ(2, read.nStop) << s.what << " " << plan;
      db.Close();
      EXPECT_EQ(1, QVAnswerPlanRequestRead(db, s.logon, read.strPlan, 1, "", TRUE)) << s.what;
      EXPECT_EQ("2|0|1|", RequestRow(s.logon)) << s.what << " " << plan;
      EXPECT_EQ(12, QVGetRequestStatus(db, s.logon)) << s.what << " " << plan;
      db.Close();
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST_F(ShellServiceTables, RunStateAndRequestsAreWrittenAndReadBack) {
  QvTestDbMissing missing;
  for (const Source& s : Sources(missing)) {
    CDatabase db;
    ASSERT_EQ(1, QVSetRunStatus(db, s.logon, QV_RUN_START, 2)) << s.what;
    ASSERT_EQ(1, QVSetRunStatus(db, s.logon, QV_RUN_PLAN, 256 + 4)) << s.what << ": the low byte is written";
    EXPECT_FALSE(db.IsOpen());
    int nState = -5;
    CString strError;
    ASSERT_EQ(1, QVGetRunStatus(db, s.logon, nState, strError)) << s.what << " " << (LPCSTR)strError;
    EXPECT_EQ(2, nState);
    QVSetRunStatus(db, s.logon, QV_RUN_START, 0);
    ASSERT_EQ(1, QVGetRunStatus(db, s.logon, nState, strError));
    EXPECT_EQ(0, nState);

    SetRequestRow(s.logon, "0", "0");
    CString strMessage;
    EXPECT_EQ(-1, QVSetRequestStatus(db, s.logon, QV_REQ_PLAN, 4, strMessage));
    EXPECT_EQ("0|4|", RequestRow(s.logon).substr(0, 4)) << s.what;
    strMessage = "it's done";
    EXPECT_EQ(-1, QVSetRequestStatus(db, s.logon, QV_REQ_RESULT, 1, strMessage));
    EXPECT_TRUE(strMessage.IsEmpty());
    EXPECT_EQ("0|0|1|it's done", RequestRow(s.logon)) << s.what;
    EXPECT_EQ(-1, QVSetRequestStatus(db, s.logon, QV_REQ_STOP, 0, strMessage));
    EXPECT_EQ("0|0|0|終了しました", RequestRow(s.logon)) << s.what;
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST_F(ShellServiceTables, FailuresAreReportedNotThrown) {
  CQLogonValues l;
  l.strDataSource = "QvNoSuchSource";
  l.nMode = 1;
  CDatabase db;
  int nState = 9;
  CString strError;
  EXPECT_EQ(0, QVGetRunStatus(db, l, nState, strError));
  EXPECT_EQ(0, strError.Find("ERROR:GetRunStatus[Select STARTCONDITION From QV_CONDITION] [")) << (LPCSTR)strError;
  EXPECT_EQ(9, nState);
  EXPECT_EQ(0, QVSetRunStatus(db, l, QV_RUN_START, 1));
  EXPECT_EQ(-1, QVGetRequestStatus(db, l));
  CString strMessage;
  EXPECT_EQ(-1, QVSetRequestStatus(db, l, QV_REQ_PLAN, 1, strMessage)) << "returns at the first unreadable reading";
  l.strPassword = "a;b";
  EXPECT_EQ(0, QVGetRunStatus(db, l, nState, strError)) << "a separator in a logon value never reaches a connection";
}

// A connection separator in a logon value would let the value add attributes of its own to
// the connection: on a source that the plain logon reaches, such a logon reaches nothing and
// says why, and no table is read or written through it.
TEST_F(ShellServiceTables, ASeparatorInTheLogonNeverReachesAConnection) {
  REQUIRE_STORE_DB(lite, "TransferSQLite");
  CQLogonValues l;
  l.strDataSource = (lite.strDsn + "1").c_str();
  l.nMode = 1;
  SetRequestRow(l, "0", "0");
  CDatabase db;
  int nState = 9;
  CString strError, strMessage;
  ASSERT_EQ(1, QVSetRunStatus(db, l, QV_RUN_START, 0));
  ASSERT_EQ(1, QVGetRunStatus(db, l, nState, strError)) << "the plain logon reaches the source: " << (LPCSTR)strError;
  ASSERT_EQ(0, nState);
  ASSERT_EQ(0, QVGetRequestStatus(db, l));
  db.Close();
  for (const char* pszPassword : {"a;b", ";", "x;DSN=other"}) {
    SCOPED_TRACE(pszPassword);
    CQLogonValues bad = l;
    bad.strPassword = pszPassword;
    CDatabase dbBad;
    nState = 9;
    EXPECT_EQ(0, QVGetRunStatus(dbBad, bad, nState, strError));
    EXPECT_NE(-1, strError.Find("connection separator")) << (LPCSTR)strError;
    EXPECT_EQ(9, nState);
    EXPECT_EQ(0, QVSetRunStatus(dbBad, bad, QV_RUN_START, 1));
    EXPECT_EQ(-1, QVGetRequestStatus(dbBad, bad));
    EXPECT_FALSE(dbBad.IsOpen());
  }
  EXPECT_EQ(1, QVGetRunStatus(db, l, nState, strError));
  EXPECT_EQ(0, nState) << "the start state was not written through the bad logon";
}

TEST_F(ShellServiceTables, TheReadBackEndsWhenAReadingRepeats) {
  REQUIRE_STORE_DB(lite, "TransferSQLite");
  CQLogonValues l;
  l.strDataSource = (lite.strDsn + "1").c_str();
  l.nMode = 1;
  // The plan request is 5 and stays 5: writing a stop request of 2 is not read back (the
  // plan request wins), and the wait ends at the second equal reading instead of running
  // its 1024 readings.
  SetRequestRow(l, "0", "5");
  CDatabase db;
  CString strMessage;
  const DWORD t0 = GetTickCount();
  EXPECT_EQ(-1, QVSetRequestStatus(db, l, QV_REQ_STOP, 2, strMessage));
  EXPECT_LT(GetTickCount() - t0, 20000u);
  SetRequestRow(l, "0", "0");
}
