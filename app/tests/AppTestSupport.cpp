// AppTestSupport.cpp - helpers of the shell's tests.
#include "AppTestSupport.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <string>
#include <vector>

#include "QvGridTyping.h"
#include "StoreDbSources.h"

// Gives the shell's tests clean surroundings and bounded waits: temporary folders, database files
// and registry layouts put back, ODBC statements, child processes and a picture of a window.
// Database, restore and process helpers report trouble as a test failure and hand back a plain
// value, so the caller decides whether to go on. Waits on other programs name themselves through
// AppTestStepScope, which stores its text in CaseWatchdog. That listener is registered before main
// runs, and its own thread ends the process when a case outlasts the limit.
std::string StubFolder(const char* pszName) {
  std::string str = std::string("Z:") + QV_APP_STUBS + "/" + pszName;
  for (char& c : str)
    if (c == '/') c = '\\';
  return str;
}

// The process id and a running number keep names apart, both between parallel test programs and
// within one: prefix "qvload" in process 1234 first gives "qvload_1234_1".
std::string MakeTempFolder(const char* pszPrefix) {
  static int s_nSerial = 0;
  char szTemp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, szTemp);
  char szName[MAX_PATH];
  snprintf(szName, sizeof(szName), "%s%s_%lu_%d", szTemp, pszPrefix, GetCurrentProcessId(), ++s_nSerial);
  // Process ids are reused, so a folder of the same name may be left from an earlier run; without
  // this the new one might not be empty.
  RemoveTree(szName);
  CreateDirectoryA(szName, NULL);
  return szName;
}

// Empties the folder depth first, because RemoveDirectory refuses one that still has contents. A
// folder that does not exist is passed over silently.
void RemoveTree(const std::string& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string strName = fd.cFileName;
      // Following "." would recurse into this same folder without end, and ".." would delete its
      // parent's contents.
      if (strName == "." || strName == "..") continue;
      const std::string strPath = strFolder + "\\" + strName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(strPath);
      else
        DeleteFileA(strPath.c_str());
    } while (FindNextFileA(h, &fd));
    // The search handle has to go first, since an open one can keep the folder from being removed.
    FindClose(h);
  }
  RemoveDirectoryA(strFolder.c_str());
}

// Reads in binary mode, so line ends stay as stored. A file that cannot be opened gives the same
// empty text as an empty file.
std::string ReadAll(const std::string& strPath) {
  std::string str;
  FILE* f = fopen(strPath.c_str(), "rb");
  if (!f) return str;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) str.append(buf, n);
  fclose(f);
  return str;
}

// Counts files of this folder alone; subfolders are neither counted nor entered.
int CountFiles(const std::string& strFolder, const char* pszPattern) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\" + pszPattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

void ForgetAppLayout() {
  // The key also holds the forms' column layouts as subkeys: RegDeleteKey refuses a key with
  // subkeys, which left the views of an earlier test to be reopened at the next start (and a
  // test that opens them itself then met the program's box for a second frame of a kind).
  const char kKey[] = "Software\\BRENMOOR\\Quorvane\\7.1\\VIEWSVISIBLE";
  const LONG n = RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  // A missing key is the normal state when no program has recorded a layout yet.
  if (n != ERROR_SUCCESS && n != ERROR_FILE_NOT_FOUND) ADD_FAILURE() << "the recorded layout " << kKey << " stays (error " << n << ")";
  // The page setup an earlier test stored (its margins and texts shape every printed page).
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\BRENMOOR\\Quorvane\\7.1\\PageSetup");
  ForgetBarLayout();
}

void ForgetBarLayout() {
  // The bars' layout a close stored (a pane left open takes its room from the next test's views).
  HKEY hKey = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\BRENMOOR\\Quorvane", 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
    return;
  // The names are collected before anything is deleted: the enumeration goes by index, and
  // removing a key in the middle of it would shift the rest and skip some.
  std::vector<std::string> names;
  char szName[256];
  for (DWORD i = 0;; i++) {
    // The call overwrites this with the length of the name found, so it is set again for each key.
    DWORD cch = sizeof(szName);
    if (RegEnumKeyExA(hKey, i, szName, &cch, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) break;
    if (strncmp(szName, "QvBar7", 6) == 0) names.push_back(szName);
  }
  for (const auto& name : names) RegDeleteTreeA(hKey, name.c_str());
  RegCloseKey(hKey);
}

bool RestorePristineFile(const std::string& strDatabase) {
  if (strDatabase.empty()) {
    ADD_FAILURE() << "the fixture did not name the database file to put back";
    return false;
  }
  // SQLite would apply a leftover journal or write-ahead log to the restored file and bring back
  // the earlier test's changes or damage the copy.
  for (const char* pszSide : {"-journal", "-wal", "-shm"}) DeleteFileA((strDatabase + pszSide).c_str());
  if (!CopyFileA((strDatabase + ".pristine").c_str(), strDatabase.c_str(), FALSE)) {
    ADD_FAILURE() << strDatabase << " could not be put back from " << strDatabase << ".pristine (error "
                  << GetLastError() << ")";
    return false;
  }
  return true;
}

bool RestoreSharedFiles() {
  const std::string ini = StoreDbDescriptionPath();
  if (ini.empty()) return true;  // no test area: the tests that need a source fail with the reason
  // The default of -1 makes a missing entry land in the same branch as a count of zero.
  const int nCount = static_cast<int>(GetPrivateProfileIntA("SharedFiles", "Count", -1, ini.c_str()));
  if (nCount <= 0) {
    // Without the store's sources there is nothing to put back; with them, a fixture that kept
    // no copy would let one test's rows reach the next.
    if (!StoreDbGetSource("SQLite").bOk && !StoreDbGetSource("TransferSQLite").bOk) return true;
    ADD_FAILURE() << "the fixture kept no pristine copies of the shared SQLite files (" << ini << ")";
    return false;
  }
  bool bOk = true;
  for (int i = 1; i <= nCount; ++i) {
    char sz[MAX_PATH] = {};
    GetPrivateProfileStringA("SharedFiles", ("File" + std::to_string(i)).c_str(), "", sz, sizeof(sz), ini.c_str());
    // The restore stands left of the && so that it still runs for the remaining files after one
    // has failed. An entry that does not start with a slash becomes an empty name, which
    // RestorePristineFile reports.
    bOk = RestorePristineFile(sz[0] == '/' ? StoreDbWindowsPath(sz) : std::string()) && bOk;
  }
  return bOk;
}

void DbExec(const CString& strConnect, const CString& strSQL) {
  CDatabase db;
  try {
    // With noOdbcDialog a failing logon comes back as an error; a driver's logon box would leave
    // the test waiting for an answer.
    if (!db.OpenEx(strConnect, CDatabase::noOdbcDialog)) {
      ADD_FAILURE() << "no connection for " << (LPCSTR)strSQL;
      return;
    }
    db.ExecuteSQL(strSQL);
  } catch (CDBException* e) {
    ADD_FAILURE() << (LPCSTR)strSQL << ": " << (LPCSTR)e->m_strError;
    // MFC throws its exceptions as pointers, and the handler that keeps one has to delete it.
    e->Delete();
  }
  db.Close();
}

CString DbText(const CString& strConnect, const CString& strSQL) {
  CString str = "<none>";
  CDatabase db;
  try {
    if (!db.OpenEx(strConnect, CDatabase::noOdbcDialog)) {
      ADD_FAILURE() << "no connection for " << (LPCSTR)strSQL;
      return "<error>";
    }
    // Declared inside the try block so that it is destroyed before the database is closed, on the
    // exception path too.
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, strSQL, CRecordset::readOnly | CRecordset::executeDirect);
    // The cast picks the overload by column index; a plain 0 could equally be a null pointer for
    // the overload by field name.
    if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), str);
    rs.Close();
  } catch (CDBException* e) {
    ADD_FAILURE() << (LPCSTR)strSQL << ": " << (LPCSTR)e->m_strError;
    e->Delete();
    str = "<error>";
  }
  db.Close();
  return str;
}

// ---- programs run by the tests ----------------------------------------------------------------

int RunProgram(const std::string& strCmd, const std::string& strOutFile, DWORD nLimitMs) {
  // The TRUE makes the file handle inheritable; together with the inherit flag of CreateProcess it
  // lets the child write to the file.
  SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
  HANDLE hOut = CreateFileA(strOutFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
  STARTUPINFOA si = {sizeof(si)};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = hOut;
  si.hStdError = hOut;
  PROCESS_INFORMATION pi = {};
  // CreateProcess takes a writable command line, so it gets a copy.
  std::string line = strCmd;
  const BOOL bStarted = CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
  // The child holds its own inherited handle, so this one is no longer needed whether or not the
  // start succeeded.
  if (hOut != INVALID_HANDLE_VALUE) CloseHandle(hOut);
  if (!bStarted) {
    ADD_FAILURE() << "could not start " << strCmd << " (error " << GetLastError() << ")";
    return -1;
  }
  AppTestStepScope step("waiting for " + strCmd);
  int nExit = -1;
  if (WaitForSingleObject(pi.hProcess, nLimitMs) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 99);
    // TerminateProcess only requests the end; waiting for it lets the output be complete before it
    // is read into the message. The result stays -1, not 99.
    WaitForSingleObject(pi.hProcess, 10000);
    ADD_FAILURE() << strCmd << " did not end within " << nLimitMs / 1000 << " s and was ended; its output:\n"
                  << ReadAll(strOutFile);
  } else {
    DWORD dw = 0;
    GetExitCodeProcess(pi.hProcess, &dw);
    nExit = static_cast<int>(dw);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return nExit;
}

bool CStartedProgram::Start(const std::string& strCmd, const std::string& strPromptLog) {
  // An object can be started again; the program it still holds is ended first, so its handles are
  // not lost.
  Kill();
  m_strCmd = strCmd;
  STARTUPINFOA si = {sizeof(si)};
  std::string line = strCmd;
  // A child copies the environment when it is created, so the variable is needed only around the
  // call and is removed before other programs start.
  if (!strPromptLog.empty()) SetEnvironmentVariableA("QV_PROMPT_LOG", strPromptLog.c_str());
  const BOOL bStarted = CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &m_pi);
  if (!strPromptLog.empty()) SetEnvironmentVariableA("QV_PROMPT_LOG", NULL);
  if (!bStarted) {
    // A null process handle is the mark for "nothing running" that WaitReady, WaitEnd and Kill
    // test.
    m_pi = PROCESS_INFORMATION();
    ADD_FAILURE() << "could not start " << strCmd << " (error " << GetLastError() << ")";
    return false;
  }
  return true;
}

bool CStartedProgram::WaitReady(DWORD nLimitMs) {
  if (!m_pi.hProcess) return false;
  AppTestStepScope step("waiting for the window of " + m_strCmd);
  const DWORD dw = WaitForInputIdle(m_pi.hProcess, nLimitMs);
  if (dw == 0) return true;
  // Preset so that a failed query reads as still running and gives the time-out message.
  DWORD dwExit = STILL_ACTIVE;
  GetExitCodeProcess(m_pi.hProcess, &dwExit);
  if (dwExit != STILL_ACTIVE)
    ADD_FAILURE() << m_strCmd << " ended with exit code " << dwExit << " before its window was up";
  else
    ADD_FAILURE() << m_strCmd << " did not wait for input within " << nLimitMs / 1000 << " s";
  return false;
}

// Without a running program it answers -1 and adds no failure, as Start has already reported a
// failed start.
int CStartedProgram::WaitEnd(DWORD nLimitMs) {
  if (!m_pi.hProcess) return -1;
  AppTestStepScope step("waiting for the end of " + m_strCmd);
  int nExit = -1;
  if (WaitForSingleObject(m_pi.hProcess, nLimitMs) == WAIT_OBJECT_0) {
    DWORD dw = 0;
    GetExitCodeProcess(m_pi.hProcess, &dw);
    nExit = static_cast<int>(dw);
  } else {
    ADD_FAILURE() << m_strCmd << " did not end within " << nLimitMs / 1000 << " s and was ended";
    TerminateProcess(m_pi.hProcess, 98);
    WaitForSingleObject(m_pi.hProcess, 10000);
  }
  CloseHandle(m_pi.hThread);
  CloseHandle(m_pi.hProcess);
  // Clears the closed handles so that the destructor's Kill finds nothing to end.
  m_pi = PROCESS_INFORMATION();
  return nExit;
}

// The exit codes differ by caller: 97 comes from here, 98 from WaitEnd and 99 from RunProgram.
void CStartedProgram::Kill() {
  if (!m_pi.hProcess) return;
  TerminateProcess(m_pi.hProcess, 97);
  WaitForSingleObject(m_pi.hProcess, 10000);
  CloseHandle(m_pi.hThread);
  CloseHandle(m_pi.hProcess);
  m_pi = PROCESS_INFORMATION();
}

// ---- the watchdog of the cases ----------------------------------------------------------------

namespace {

// One thread serves all cases. The test thread records case, step and start time under m_lock and
// sets m_hWake; the watching thread then works out its wait anew from those fields. An empty case
// name means that no case is running.
class CaseWatchdog : public ::testing::EmptyTestEventListener {
public:
  static CaseWatchdog& Get() {
    static CaseWatchdog* s_p = new CaseWatchdog;  // owned by GoogleTest's listeners
    return *s_p;
  }
  void SetStep(const std::string& strStep) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strStep = strStep;
  }

private:
  CaseWatchdog() {
    const char* psz = getenv("QV_CASE_LIMIT");
    const long n = psz ? atol(psz) : 0;
    // A limit of 30 gives 30000 ms; an unset, zero, negative or non-numeric value gives the
    // default of 400000 ms.
    m_nLimitMs = static_cast<ULONGLONG>(n > 0 ? n : 400) * 1000;
  }
  void OnTestStart(const ::testing::TestInfo& info) override {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_strCase = std::string(info.test_suite_name()) + "." + info.name();
      // Otherwise a hang in this case could be reported with the last step of the one before.
      m_strStep.clear();
      m_nStart = GetTickCount64();
    }
    // The thread is made at the first case because the constructor already runs during static
    // initialisation.
    if (!m_hThread) m_hThread = CreateThread(NULL, 0, &Watch, this, 0, NULL);
    SetEvent(m_hWake);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_strCase.clear();
    }
    SetEvent(m_hWake);
  }
  // Waits for the running case's limit; a case that starts or ends meanwhile wakes it.
  static DWORD WINAPI Watch(LPVOID pParam) {
    CaseWatchdog* p = static_cast<CaseWatchdog*>(pParam);
    for (;;) {
      // Stays infinite between cases, until OnTestStart sets the event.
      DWORD dwWait = INFINITE;
      std::string strCase, strStep;
      ULONGLONG nRan = 0;
      {
        std::lock_guard<std::mutex> lock(p->m_lock);
        if (!p->m_strCase.empty()) {
          nRan = GetTickCount64() - p->m_nStart;
          if (nRan < p->m_nLimitMs) {
            // With a limit of 400000 ms and 1000 ms already run, the wait is 399050 ms. The extra
            // 50 ms put the wake-up past the limit despite the coarse tick count; waking early
            // would only cause another round.
            dwWait = static_cast<DWORD>(p->m_nLimitMs - nRan) + 50;
          } else {
            strCase = p->m_strCase;
            strStep = p->m_strStep;
          }
        }
      }
      // Works on copies after the lock is released, so listing the windows does not hold up a
      // thread that sets a step.
      if (!strCase.empty()) ReportAndEnd(strCase, strStep, nRan);
      WaitForSingleObject(p->m_hWake, dwWait);
    }
  }
  static BOOL CALLBACK ListWindow(HWND hWnd, LPARAM lParam) {
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    // Returning TRUE keeps the enumeration going, so foreign and hidden windows are merely
    // skipped.
    if (dwPid != GetCurrentProcessId() || !IsWindowVisible(hWnd)) return TRUE;
    // The title as the window keeps it: GetWindowText would send WM_GETTEXT to the thread
    // that hangs, and wait with it.
    char szClass[128] = {}, szTitle[512] = {};
    WCHAR wszTitle[256] = {};
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    InternalGetWindowText(hWnd, wszTitle, 256);
    WideCharToMultiByte(CP_ACP, 0, wszTitle, -1, szTitle, sizeof(szTitle), NULL, NULL);
    std::string& out = *reinterpret_cast<std::string*>(lParam);
    out += std::string("  window \"") + szTitle + "\" (class " + szClass + ")\n";
    // A box or dialog: what it says.
    if (lstrcmpA(szClass, "#32770") == 0) EnumChildWindows(hWnd, &ListText, lParam);
    return TRUE;
  }
  static BOOL CALLBACK ListText(HWND hWnd, LPARAM lParam) {
    WCHAR wsz[512] = {};
    char sz[1024] = {};
    if (InternalGetWindowText(hWnd, wsz, 512) <= 0) return TRUE;
    WideCharToMultiByte(CP_ACP, 0, wsz, -1, sz, sizeof(sz), NULL, NULL);
    *reinterpret_cast<std::string*>(lParam) += std::string("    text \"") + sz + "\"\n";
    return TRUE;
  }
  [[noreturn]] static void ReportAndEnd(const std::string& strCase, const std::string& strStep, ULONGLONG nRan) {
    std::string windows;
    EnumWindows(&ListWindow, reinterpret_cast<LPARAM>(&windows));
    fprintf(stdout,
            "\n[  HUNG    ] %s has not ended after %llu s (QV_CASE_LIMIT); the process is ended.\n"
            "  step: %s\n%s[  FAILED  ] %s (hung)\n",
            strCase.c_str(), nRan / 1000, strStep.empty() ? "(the case's own code)" : strStep.c_str(),
            windows.empty() ? "  no visible window of this process\n" : windows.c_str(), strCase.c_str());
    // TerminateProcess does not flush the C streams, and the report would be lost with them.
    fflush(stdout);
    fflush(stderr);
    // Ends the process without running DLL detach code or destructors, which could block on
    // something the hung thread holds. The ExitProcess after it keeps the noreturn promise for the
    // compiler.
    TerminateProcess(GetCurrentProcess(), 3);
    ExitProcess(3);
  }

  std::mutex m_lock;
  std::string m_strCase, m_strStep;
  ULONGLONG m_nStart = 0;
  ULONGLONG m_nLimitMs = 0;
  HANDLE m_hThread = NULL;
  // Auto-reset: a signal set while the thread is between its check and its wait is kept, so no
  // change of case is missed, and one wait uses it up.
  HANDLE m_hWake = CreateEventA(NULL, FALSE, FALSE, NULL);
};

// The initialiser's side effect is the point: it registers the listener before main, so no test
// program has to do it.
const bool g_bWatchdogListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(&CaseWatchdog::Get());
  return true;
}();

}  // namespace

// There is one current step and no stack: a new text replaces the old, and the end of any
// AppTestStepScope leaves it empty.
void AppTestStep(const std::string& strStep) { CaseWatchdog::Get().SetStep(strStep); }

QvImage ShownClientArea(HWND hWnd) {
  // Handles the waiting messages first, then flushes GDI's batched drawing, so that the capture
  // holds what has been drawn so far.
  QvDispatchWaiting();
  ::GdiFlush();
  RECT rc = {};
  ::GetClientRect(hWnd, &rc);
  QvImage img;
  HDC hDC = ::GetDC(hWnd);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. A failed
  // capture is recorded, and the DC is still released.
  EXPECT_TRUE(QvCaptureDC(hDC, 0, 0, rc.right, rc.bottom, img));
  ::ReleaseDC(hWnd, hDC);
  return img;
}
