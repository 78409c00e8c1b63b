// AppTestSupport.h - helpers of the shell's tests: the stand-in libraries' folders, a
// temporary folder, reading a file, and an application object per test.
#pragma once

#include <afxdb.h>
#include <windows.h>

#include <string>

#include "QvTestImage.h"

// "<build>\app-stubs\<name>" as a Windows path (ex4, ex3, lang).
std::string StubFolder(const char* pszName);
// A new empty folder under the temporary folder; RemoveTree deletes it with its contents.
std::string MakeTempFolder(const char* pszPrefix);
// Forgets the window layout a program recorded at its close (the profile is the prefix's, so
// a layout one test left would open its views at the next test's start).
void ForgetAppLayout();
// Forgets the bars' layout a close stored (part of ForgetAppLayout).
void ForgetBarLayout();
void RemoveTree(const std::string& strFolder);
// Puts a database file of the test area back as the fixture made it (its copy
// "<file>.pristine" beside it, journals dropped); a failure of the test names the file.
bool RestorePristineFile(const std::string& strDatabase);
// Puts back every SQLite file of the test area that the shell's tests share (the store's
// service and transfer sources, listed by the fixture in [SharedFiles]), so that a test that
// starts the program on one of them never sees what an earlier test wrote there (a close
// writes the planner's parameter rows, a save the plan tables). False, with a failure of the
// test, when one could not be put back or the fixture kept none.
bool RestoreSharedFiles();
std::string ReadAll(const std::string& strPath);
int CountFiles(const std::string& strFolder, const char* pszPattern);

// A statement run on its own connection; a failure of the test names the statement and the
// driver's error (a failed connection too).
void DbExec(const CString& strConnect, const CString& strSQL);
// The first column of the first row of a query as a text: "<none>" without a row; a failed
// connection or query fails the test and answers "<error>".
CString DbText(const CString& strConnect, const CString& strSQL);

// What the running case is doing, for the watchdog's report ("starting the program on X",
// "waiting for Quorvane7.exe"). Every case of the shell's tests runs under a watchdog: a case
// still running after QV_CASE_LIMIT seconds (default 400, under the ctest time-out of a suite)
// is reported as hung, with its name, this step, the time and the windows the process shows
// (a box waiting for an answer among them), and the process ends with a failure at once
// instead of waiting for ctest to kill it without a word.
void AppTestStep(const std::string& strStep);
class AppTestStepScope {
public:
  explicit AppTestStepScope(const std::string& strStep) { AppTestStep(strStep); }
  ~AppTestStepScope() { AppTestStep(std::string()); }
};

// A program run to its end with its output in a file: its exit code, or -1 (with a failure
// naming the command) when it did not start, or did not end within nLimitMs and was ended.
int RunProgram(const std::string& strCmd, const std::string& strOutFile, DWORD nLimitMs);

// A program started in the background and ended, if it still runs, when this goes (a failed
// assertion of the test never leaves it behind holding its data source).
class CStartedProgram {
public:
  CStartedProgram() = default;
  CStartedProgram(const CStartedProgram&) = delete;
  CStartedProgram& operator=(const CStartedProgram&) = delete;
  ~CStartedProgram() { Kill(); }
  // Starts the command line; with strPromptLog, the boxes it shows are answered and recorded
  // there (QV_PROMPT_LOG). False, with a failure naming the command, when it did not start.
  bool Start(const std::string& strCmd, const std::string& strPromptLog = std::string());
  // Waits until the program first waits for input (its main window is up); false, with a
  // failure, after nLimitMs or when it ended before.
  bool WaitReady(DWORD nLimitMs);
  // Waits for the program's end; its exit code, or -1 (with a failure) after nLimitMs, when
  // it is ended.
  int WaitEnd(DWORD nLimitMs);
  DWORD Pid() const { return m_pi.dwProcessId; }

private:
  void Kill();
  PROCESS_INFORMATION m_pi = {};
  std::string m_strCmd;
};

// Makes SetDllDirectory point at a folder for the scope (nullptr: none).
class DllFolder {
public:
  explicit DllFolder(const char* pszFolder) { SetDllDirectoryA(pszFolder); }
  ~DllFolder() { SetDllDirectoryA(NULL); }
};

// Sets an environment variable for the scope.
class EnvVar {
public:
  EnvVar(const char* pszName, const char* pszValue) : m_strName(pszName) { SetEnvironmentVariableA(pszName, pszValue); }
  ~EnvVar() { SetEnvironmentVariableA(m_strName.c_str(), NULL); }

private:
  std::string m_strName;
};

// A window's client area as the screen shows it after every waiting message and paint, without
// asking for a paint of its own (set beside a fresh paint, it shows what a paint left behind).
QvImage ShownClientArea(HWND hWnd);
