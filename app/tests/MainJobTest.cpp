// The main program itself on the sample factory, driven from outside the way another system
// drives it: the request tool writes plan, save, read and stop requests and waits for the
// answers, which the running program writes back into the request table.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "CQDBAccess.h"
#include "QVServiceTables.h"
#include "StoreDbSources.h"

namespace {

std::string MainJobBinFolder() {
  char sz[MAX_PATH] = {};
  GetModuleFileNameA(NULL, sz, MAX_PATH);
  std::string s = sz;
  return s.substr(0, s.rfind('\\'));
}

// Runs a program to its end with its output in a file; the exit code, -1 when it did not start.
int MainJobRun(const std::string& cmd, const std::string& outFile) {
  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
  HANDLE hOut = CreateFileA(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
  STARTUPINFOA si = {sizeof(si)};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = hOut;
  si.hStdError = hOut;
  PROCESS_INFORMATION pi = {};
  std::string line = cmd;
  const BOOL bStarted = CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
  CloseHandle(hOut);
  if (!bStarted) return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD dw = 0;
  GetExitCodeProcess(pi.hProcess, &dw);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(dw);
}

}  // namespace

TEST(ShellMainJob, TheRequestToolPlansSavesReadsAndStopsTheRunningProgram) {
  REQUIRE_STORE_DB(sample, "Sample");
  const std::string bin = MainJobBinFolder();
  const std::string temp = MakeTempFolder("qvjob");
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

  SetEnvironmentVariableA("QV_PROMPT_LOG", prompts.c_str());
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + bin + "\\Quorvane7.exe\" /D" + sample.strDsn + "/Uplanner";
  ASSERT_TRUE(CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
  SetEnvironmentVariableA("QV_PROMPT_LOG", NULL);
  // The main window is up when the program first waits for input.
  ASSERT_EQ(0u, WaitForInputIdle(pi.hProcess, 120000));
  const std::string tool = "\"" + bin + "\\QvRequest.exe\" -mode " + std::to_string(logon.nMode) + " -pid " +
                           std::to_string(pi.dwProcessId) + " -timeout 300 ";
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
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 60000));
  DWORD dwExit = 99;
  GetExitCodeProcess(pi.hProcess, &dwExit);
  EXPECT_EQ(0u, dwExit);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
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
