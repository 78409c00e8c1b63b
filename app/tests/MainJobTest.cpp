// The main program itself on the sample factory, driven from outside the way another system
// drives it: the request tool writes plan, save, read and stop requests and waits for the
// answers, which the running program writes back into the request table.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "CQDBAccess.h"
#include "QVServiceTables.h"
#include "QVTableCatalog.h"
#include "StoreDbSources.h"

namespace {

std::string MainJobBinFolder() {
  char sz[MAX_PATH] = {};
  GetModuleFileNameA(NULL, sz, MAX_PATH);
  std::string s = sz;
  return s.substr(0, s.rfind('\\'));
}

// Runs the request tool (or another short program) to its end with its output in a file: the
// exit code. The tool gives up on its own after its -timeout (300 s at the most here).
int MainJobRun(const std::string& cmd, const std::string& outFile) { return RunProgram(cmd, outFile, 360000); }

// The planners' password the shell's fixture gave the sample on the PostgreSQL server.
#define kSamplePgPassword "qvsamplepw"

// The main program started on a data source of the sample on the PostgreSQL server, logged
// on as the planners' role; its window is up when it returns.
struct CServerPlanner {
  CStartedProgram program;
  std::string tool;  // the request tool's command for this program, up to the request
  std::string dsn;
  std::string prompts;  // the boxes the program showed, answered unattended
  bool Start(const std::string& strDsn, const std::string& temp) {
    dsn = strDsn;
    prompts = temp + "\\prompts-" + dsn + ".txt";
    const std::string bin = MainJobBinFolder();
    if (!program.Start("\"" + bin + "\\Quorvane7.exe\" /D" + dsn + "/UPLANNER/P" kSamplePgPassword, prompts))
      return false;
    tool = "\"" + bin + "\\QvRequest.exe\" -user PLANNER -password " kSamplePgPassword " -mode 0 -pid " +
           std::to_string(program.Pid()) + " -timeout 120 ";
    return program.WaitReady(120000);
  }
  // The request's printed answer (and its exit code in nExit).
  std::string Ask(const char* pszArgs, const std::string& out, int& nExit) {
    nExit = MainJobRun(tool + pszArgs + " " + dsn, out);
    return ReadAll(out);
  }
  // Stop 2 (close without saving); the program's exit code.
  DWORD Stop(const std::string& out) {
    int nExit = 0;
    Ask("-stop 2", out, nExit);
    return static_cast<DWORD>(program.WaitEnd(60000));
  }
};

// The newest update time the save wrote on the server (naming scheme 0, as set up).
std::string ServerSavedAt(const std::string& dsn) {
  const CString strConnect = CQDBAccess::BuildConnect(dsn.c_str(), "PLANNER", kSamplePgPassword);
  return (LPCSTR)DbText(strConnect, CString("SELECT MAX(") + QVGetServiceName(QV_SVC_UPDATETIMECOLUMN, 0) + ") FROM " +
                                     QVGetServiceName(QV_SVC_UPDATESTATUSTABLE, 0));
}

const char kAnsweredOk[] = "RESULT 0\r\nMESSAGE \r\n";

// Past a started program's one poll of the request table (five seconds after its window).
const DWORD kStartPollWaitMs = 7000;

}  // namespace

// The main job on the sample that an administrator put on the PostgreSQL server
// (scripts/pg-setup): the request tool plans, saves and stops the program there.
TEST(ShellMainJob, TheMainJobPlansAndSavesTheSampleOnThePostgreSQLServer) {
  REQUIRE_STORE_DB(pg, "SamplePostgreSQL");
  const std::string temp = MakeTempFolder("qvjobpg");
  const std::string out = temp + "\\out.txt";
  const std::string before = ServerSavedAt(pg.strDsn);
  CServerPlanner planner;
  ASSERT_TRUE(planner.Start(pg.strDsn, temp)) << "the main window opened on the server's data source";
  int nExit = -1;
  for (const char* args : {"-plan 1", "-plan 4", "-plan 8"}) {
    EXPECT_EQ(kAnsweredOk, planner.Ask(args, out, nExit)) << args << "\nboxes:\n" << ReadAll(planner.prompts);
    EXPECT_EQ(0, nExit) << args;
  }
  EXPECT_GT(ServerSavedAt(pg.strDsn), before) << "request 8 saved on the server";
  EXPECT_EQ(0u, planner.Stop(out)) << ReadAll(out);
  EXPECT_NE(std::string::npos, ReadAll(out).find("RESULT 0")) << ReadAll(out);
  RemoveTree(temp);
}

// Two planners on one database under two data-source names: the one who saves first wins;
// the other's save is refused with the reason and overwrites nothing. (The check before a
// save compares every table's stamp from the load: a fresh data folder once kept only the
// first one, so the second save overwrote the first.)
TEST(ShellMainJob, TwoPlannersOnOneServerDatabaseNeverOverwriteEachOther) {
  REQUIRE_STORE_DB(pg, "SamplePostgreSQL");
  ASSERT_FALSE(pg.strDsn2.empty()) << "the fixture names a second data source";
  const std::string temp = MakeTempFolder("qvjobpg2");
  const std::string out = temp + "\\out.txt";
  CServerPlanner first, second;
  ASSERT_TRUE(first.Start(pg.strDsn, temp));
  ASSERT_TRUE(second.Start(pg.strDsn2, temp)) << "a second program on the same database under another name";
  // The database has one request row, and each program polls it once on its own five seconds
  // after its window opens, whoever the request was meant for: a request written before both
  // of those polls could be run by both programs (the first one then saved again when the
  // second was asked to). Nothing either program shows marks that poll, so the test waits it out.
  Sleep(kStartPollWaitMs);
  int nExit = -1;
  EXPECT_EQ(kAnsweredOk, first.Ask("-plan 4", out, nExit));
  EXPECT_EQ(kAnsweredOk, second.Ask("-plan 4", out, nExit));
  EXPECT_EQ(kAnsweredOk, first.Ask("-plan 8", out, nExit));
  const std::string saved = ServerSavedAt(pg.strDsn);
  // The second program loaded before the first one saved: its save is refused.
  const std::string answer = second.Ask("-plan 8", out, nExit);
  EXPECT_EQ(0, nExit) << answer << "\nboxes:\n" << ReadAll(second.prompts);
  EXPECT_EQ(0u, answer.find("RESULT 1\r\n")) << answer;
  // "他のユーザーが読込みの後にデータベースを更新しました。" printed in UTF-8.
  EXPECT_NE(std::string::npos, answer.find("\xE4\xBB\x96\xE3\x81\xAE\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC"))
      << answer;
  EXPECT_EQ(saved, ServerSavedAt(pg.strDsn)) << "the refused save wrote nothing";
  EXPECT_EQ(0u, first.Stop(out));
  EXPECT_EQ(0u, second.Stop(out));
  RemoveTree(temp);
}

TEST(ShellMainJob, TheRequestToolPlansSavesReadsAndStopsTheRunningProgram) {
  REQUIRE_STORE_DB(sample, "Sample");
  const std::string bin = MainJobBinFolder();
  const std::string temp = MakeTempFolder("qvjob");
  // The sample as the fixture made it: the job saves its optimised plan there, and the tests
  // on the sample each put it back before they start.
  ASSERT_TRUE(RestorePristineFile(sample.strDatabase));
  const std::string prompts = temp + "\\prompts.txt";
  const std::string out = temp + "\\out.txt";
  CQLogonValues logon;
  logon.strDataSource = sample.strDsn.c_str();
  logon.strUser = "PLANNER";
  logon.nMode = 0;
  CString fields[4];
  // The sample's naming scheme is the one whose request table answers.
  for (logon.nMode = 0; logon.nMode < 3 && !QVReadRequestRow(logon, fields); ++logon.nMode) {
  }
  ASSERT_LT(logon.nMode, 3) << "no request table";
  CString strNone;
  CDatabase db;
  QVSetRequestStatus(db, logon, QV_REQ_PLAN, 0, strNone);

  CStartedProgram program;
  ASSERT_TRUE(program.Start("\"" + bin + "\\Quorvane7.exe\" /D" + sample.strDsn + "/Uplanner", prompts));
  // The main window is up when the program first waits for input.
  ASSERT_TRUE(program.WaitReady(120000));
  const std::string tool = "\"" + bin + "\\QvRequest.exe\" -mode " + std::to_string(logon.nMode) + " -pid " +
                           std::to_string(program.Pid()) + " -timeout 300 ";
  const struct {
    const char* args;
    const char* answer;
  } requests[] = {{"-plan 1", "RESULT 0\r\nMESSAGE \r\n"},
                  {"-plan 4", "RESULT 0\r\nMESSAGE \r\n"},
                  {"-plan 5", "RESULT 0\r\nMESSAGE \r\n"},
                  {"-plan 8", "RESULT 0\r\nMESSAGE \r\n"},
                  {"-plan 7", "RESULT 0\r\nMESSAGE \r\n"},
                  {"-byte 6", "RESULT 0\r\nMESSAGE \r\n"}};
  for (const auto& r : requests) {
    EXPECT_EQ(0, MainJobRun(tool + r.args + " " + sample.strDsn, out)) << r.args << ": " << ReadAll(out);
    EXPECT_EQ(r.answer, ReadAll(out)) << r.args;
  }
  QVReadRequestRow(logon, fields);
  EXPECT_EQ(CString("0"), fields[1]) << "the plan request was answered";
  // Stop 1: the program saves, closes and reports its end.
  EXPECT_EQ(0, MainJobRun(tool + "-stop 1 " + sample.strDsn, out)) << ReadAll(out);
  // The tool prints UTF-8: "終了しました".
  EXPECT_EQ("RESULT 0\r\nMESSAGE \xE7\xB5\x82\xE4\xBA\x86\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x97\xE3\x81\x9F\r\n",
            ReadAll(out));
  EXPECT_EQ(0, program.WaitEnd(60000));
  QVReadRequestRow(logon, fields);
  EXPECT_EQ(CString("0"), fields[0]);
  // Every box of the unattended run was answered and recorded; none says a part is missing.
  EXPECT_EQ(std::string::npos, ReadAll(prompts).find("not available")) << ReadAll(prompts);
  // A tool without a program to ask says so.
  EXPECT_EQ(3, MainJobRun(tool + "-plan 1 " + sample.strDsn, out));
  EXPECT_EQ(1, MainJobRun("\"" + bin + "\\QvRequest.exe\" -plan 12 " + sample.strDsn, out));
  RemoveTree(temp);
}

// A request that cannot be written (the data source or its file gone) ends the tool at once
// with exit code 2, instead of waiting for its time-out or printing the last answer.
TEST(ShellMainJob, TheRequestToolFailsAtOnceWhenTheRequestCannotBeWritten) {
  const std::string bin = MainJobBinFolder();
  const std::string temp = MakeTempFolder("qvjobfail");
  const std::string out = temp + "\\out.txt";
  // Any running program will do as the one asked: this one never answers.
  const std::string tool = "\"" + bin + "\\QvRequest.exe\" -mode 1 -pid " + std::to_string(GetCurrentProcessId()) +
                           " -timeout 40 ";
  for (const char* args : {"-plan 4 ", "-stop 1 "}) {
    const DWORD dwStart = GetTickCount();
    EXPECT_EQ(2, MainJobRun(tool + args + "QvNoSuchSource", out)) << args << ReadAll(out);
    EXPECT_LT(GetTickCount() - dwStart, 20000u) << args << "the tool waited for its time-out";
    EXPECT_EQ(std::string::npos, ReadAll(out).find("RESULT")) << args << ReadAll(out);
  }
  RemoveTree(temp);
}

// A logon that may read the request table but not write it (an outside system given the
// wrong account): the tool fails at once instead of printing the answer already in the row.
TEST(ShellMainJob, TheRequestToolFailsAtOnceWhenItMayOnlyReadTheRequestTable) {
  REQUIRE_STORE_DB(pg, "PostgreSQL");
  const std::string bin = MainJobBinFolder();
  const std::string temp = MakeTempFolder("qvjobro");
  const std::string out = temp + "\\out.txt";
  // The owner leaves an answered row behind: plan request 0, result 0.
  CQLogonValues owner;
  owner.strDataSource = pg.strDsn.c_str();
  owner.strUser = QV_PG_OWNER_A;
  owner.strPassword = QV_PG_OWNER_A_PW;
  owner.strOwner = QV_PG_OWNER_A;
  owner.nMode = 1;
  CString fields[4];
  ASSERT_TRUE(QVReadRequestRow(owner, fields)) << "the owner's request table";
  CDatabase db;
  ASSERT_EQ(1, QVWriteRequestStatus(db, owner, QV_REQ_PLAN, 0, CString()));
  ASSERT_EQ(1, QVWriteRequestStatus(db, owner, QV_REQ_RESULT, 0, CString()));
  // Any running program will do as the one asked: this one never answers.
  const std::string tool = "\"" + bin + "\\QvRequest.exe\" -user " QV_PG_READONLY " -password " QV_PG_READONLY_PW
                           " -owner " QV_PG_OWNER_A " -mode 1 -pid " + std::to_string(GetCurrentProcessId()) +
                           " -timeout 40 ";
  for (const char* args : {"-plan 4 ", "-stop 1 "}) {
    const DWORD dwStart = GetTickCount();
    EXPECT_EQ(2, MainJobRun(tool + args + pg.strDsn, out)) << args << ReadAll(out);
    EXPECT_LT(GetTickCount() - dwStart, 20000u) << args << "the tool waited for its time-out";
    EXPECT_EQ(std::string::npos, ReadAll(out).find("RESULT")) << args << ReadAll(out);
  }
  ASSERT_TRUE(QVReadRequestRow(owner, fields));
  EXPECT_EQ(CString("0"), fields[1]) << "the read-only logon wrote nothing";
  RemoveTree(temp);
}
