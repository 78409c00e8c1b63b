// Helpers shared by the store tests.
#include "StoreFixture.h"

#include <stdio.h>

namespace storetest {

// The one shared instance, built on first use. Tests change it in place, and SetUp assigns a new
// value over it so that rows and failRead do not pass from one test to the next.
TableSizeSource& TableSizes() {
  static TableSizeSource s;
  return s;
}

// Adds a row without looking for an earlier one of the same name, so two calls with one name hand
// the reader two rows.
void SetTableSize(const char* name, int count) {
  _tablesize row = {};
  SetText(row.TABLENAME, name);
  row.RECORDCOUNT = count;
  TableSizes().rows.push_back(row);
}

std::vector<std::string>& LoggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

namespace {

int ReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  if (TableSizes().failRead) {
    strError = TableSizes().readError.c_str();
    return 0;
  }
  for (_tablesize& r : TableSizes().rows) rows.Add(r);
  return 1;
}

void WriteLog(LPCSTR text) { LoggedLines().push_back(text); }

// Works one level deep: plain files are deleted, subfolders are not entered. A folder that does
// not exist is no error, which SetUp relies on when it clears the way for a new one.
void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + "\\" + fd.cFileName).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(folder.c_str());
}

// Calls still to be let through, shared by the three failing functions below; FailAfter has just
// one of them installed at a time.
int g_okCalls = 0;

BOOL WINAPI FailingSetEndOfFile(HANDLE h) {
  // Tested before it is lowered: with 2, the calls that see 2 and 1 go through and the one that
  // sees 0 fails. The count then stays below zero, so later calls fail too.
  if (g_okCalls-- > 0) return SetEndOfFile(h);
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

HANDLE WINAPI FailingCreateFileMapping(HANDLE f, LPSECURITY_ATTRIBUTES a, DWORD p, DWORD hi, DWORD lo, LPCSTR n) {
  if (g_okCalls-- > 0) return CreateFileMappingA(f, a, p, hi, lo, n);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

LPVOID WINAPI FailingMapView(HANDLE m, DWORD acc, DWORD hi, DWORD lo, SIZE_T n) {
  if (g_okCalls-- > 0) return MapViewOfFile(m, acc, hi, lo, n);
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

}  // namespace

void FailAfter(Fault fault, int okCalls) {
  // Puts the real calls back first, so that a fault chosen earlier in the same test does not stay
  // active beside the new one.
  QVResetMapFileApi();
  g_okCalls = okCalls;
  QVMapFileApi& api = QVGetMapFileApi();
  switch (fault) {
    case Fault::SizeFile: api.pfnSetEndOfFile = &FailingSetEndOfFile; break;
    case Fault::CreateMapping: api.pfnCreateFileMappingA = &FailingCreateFileMapping; break;
    case Fault::MapView: api.pfnMapViewOfFile = &FailingMapView; break;
  }
}

std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty string as an empty file; FileSize tells them
  // apart with -1 and 0.
  if (!f) return bytes;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}

long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
  // The high half is widened before the shift, which would overflow 32 bits: high 1 and low 5 give
  // 4294967301.
  return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

std::string HostPath(const std::string& windowsPath) {
  typedef char*(CDECL * PFN_UNIX_NAME)(LPCWSTR);
  HMODULE hKernel = GetModuleHandleA("kernel32.dll");
  // Wine's kernel32 exports this function and Windows does not, so an empty result also tells the
  // caller that there is no host to run a script on.
  PFN_UNIX_NAME pfn = hKernel ? (PFN_UNIX_NAME)(void*)GetProcAddress(hKernel, "wine_get_unix_file_name") : nullptr;
  if (pfn == nullptr) return std::string();
  // Each byte becomes one wide character, so the path has to be plain ASCII.
  std::wstring w(windowsPath.begin(), windowsPath.end());
  char* psz = pfn(w.c_str());
  if (psz == nullptr) return std::string();
  std::string s = psz;
  // Wine allocates the returned name on the process heap and leaves it to the caller to free.
  HeapFree(GetProcessHeap(), 0, psz);
  return s;
}

// Runs `sh -c script` with the host paths of a0 and a1 as $0 and $1; the script ends by
// making the mark "$1.made" beside a1, which the call waits for. Wine starts a host program
// without a process handle to wait on: the folder's change notification says when the mark
// is there.
bool RunHostScript(const char* pszScript, const std::string& a0, const std::string& a1, std::string& why) {
  const std::string host0 = HostPath(a0), host1 = HostPath(a1);
  if (host0.empty() || host1.empty()) {
    why = "no host path for " + a0 + " or " + a1 + " (not under Wine?)";
    return false;
  }
  const std::string mark = a1 + ".made";
  // A mark left by an earlier run would end the wait before the script had done its work.
  DeleteFileA(mark.c_str());
  const std::string folder = a1.substr(0, a1.find_last_of('\\'));
  // Opened before the shell starts, so that a mark made at once still signals the handle.
  HANDLE hChange = FindFirstChangeNotificationA(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  if (hChange == INVALID_HANDLE_VALUE) {
    why = "no change notification on " + folder;
    return false;
  }
  std::string script = pszScript;
  std::string quoted;
  // The script travels inside a double-quoted argument, so its own quotes are escaped: "$0"
  // becomes \"$0\".
  for (char c : script) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  // The && makes the mark only when the script succeeded; a script that fails is therefore
  // reported as one that did not finish in time.
  std::string cmd = "sh -c \"" + quoted + " && : > \\\"$1.made\\\"\" \"" + host0 + "\" \"" + host1 + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA("Z:\\bin\\sh", &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    FindCloseChangeNotification(hChange);
    why = "the host shell did not start, error " + std::to_string(GetLastError());
    return false;
  }
  // For a host program the thread handle is not filled in (it holds whatever was there):
  // the handles are closed only when the process handle says they are real.
  if (pi.hProcess) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  const ULONGLONG tEnd = GetTickCount64() + 30000;
  bool bDone = FileExists(mark);
  for (ULONGLONG tNow = GetTickCount64(); !bDone && tNow < tEnd; tNow = GetTickCount64()) {
    WaitForSingleObject(hChange, static_cast<DWORD>(tEnd - tNow));
    // Any name change in the folder wakes the wait, so the mark itself is checked each time. The
    // notification is armed again before that check, so a mark made just after it still ends the
    // next wait.
    FindNextChangeNotification(hChange);
    bDone = FileExists(mark);
  }
  FindCloseChangeNotification(hChange);
  DeleteFileA(mark.c_str());
  if (!bDone) why = std::string("the host script [") + pszScript + "] did not finish within 30 s";
  return bDone;
}

}  // namespace

bool MakeHostLink(const std::string& target, const std::string& link, std::string& why) {
  return RunHostScript("ln -s -- \"$0\" \"$1\"", target, link, why);
}

bool RemoveHostLink(const std::string& link) {
  std::string why;
  // The script uses only $1, but both paths must convert, so the link is passed twice. With -f a
  // link that is already gone counts as removed.
  return RunHostScript("rm -f -- \"$1\"", link, link, why);
}

void StoreTest::SetUp() {
  static int s_serial = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  pid_ = GetCurrentProcessId();
  char name[MAX_PATH + 64];
  snprintf(name, sizeof(name), "%sqvstore_%lu_%d", temp, static_cast<unsigned long>(pid_), ++s_serial);
  folder_ = name;
  // Process ids are reused, so a folder of this name may remain from a run that did not reach
  // TearDown.
  RemoveFolder(folder_);
  ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;

  // The size rows, log lines, file calls and settings are shared by the whole process, so each is
  // reset here whatever the previous test did to it.
  TableSizes() = TableSizeSource();
  LoggedLines().clear();
  QVResetMapFileApi();
  CQStoreSettings& s = QVStoreSettings();
  s = CQStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &master_;
  s.pPlan = &plan_;
  s.pfnReadTableSize = &ReadRows;
  s.pfnWriteLog = &WriteLog;
}

void StoreTest::TearDown() {
  // The real file calls return before the sets close, and the sets close before the folder goes,
  // because Windows does not delete a file that is still mapped. Resetting the settings drops
  // their pointers to this fixture's members.
  QVResetMapFileApi();
  CloseBoth();
  QVStoreSettings() = CQStoreSettings();
  RemoveFolder(folder_);
}

void StoreTest::OpenBoth(BOOL create) {
  // The master's header comes first, then the plan, then the master's tables. A failed assertion
  // leaves only this function, so the caller goes on unless it checks for it.
  CString err;
  ASSERT_EQ(0, master_.OpenHeader(create, folder_.c_str(), pid_, err)) << (LPCSTR)err;
  ASSERT_EQ(0, plan_.Open(create, folder_.c_str(), pid_, err)) << (LPCSTR)err;
  ASSERT_EQ(0, master_.OpenTables(create, folder_.c_str(), pid_, err)) << (LPCSTR)err;
}

void StoreTest::CloseBoth() {
  plan_.CloseAll();
  master_.CloseAll();
}

_job Job(const char* code, const char* lot, const char* item) {
  _job r = {};
  SetText(r.JOBCODE, code);
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, item);
  return r;
}

_assignresource Asr(const char* job, const char* res) {
  _assignresource r = {};
  SetText(r.JOBCODE, job);
  SetText(r.RESCODE, res);
  return r;
}

_order Order(const char* lot, const char* item) {
  _order r = {};
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, item);
  return r;
}

}  // namespace storetest
