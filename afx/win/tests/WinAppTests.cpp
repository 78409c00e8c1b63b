// WinAppTests.cpp - the application: profile settings, the wait cursor, worker and
// user-interface threads, and start-up through the framework's entry point.
#include "WinTestApp.h"
#include "WinTestUtil.h"

#include <memory>
#include <string.h>

namespace {

const char kTestKey[] = "QvAfxWinTests";

// The result is ignored because the key may not exist. The registry test calls this at both ends,
// so values left by an interrupted run cannot affect the next one.
void DeleteTestKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QvAfxWinTests"); }

bool KeyExists(LPCSTR lpszPath) {
  HKEY hKey;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, lpszPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
  ::RegCloseKey(hKey);
  return true;
}

// Both stores behave alike; the registry test also checks where values go.
void CheckProfileRoundTrips(CWinApp& app) {
  // The steps build on each other: Width and Name are written first and must be gone after the
  // removals at the end. Whichever store is in use has to be selected before the call.
  EXPECT_EQ(app.GetProfileInt("Settings", "Missing", 17), 17u);
  EXPECT_TRUE(app.WriteProfileInt("Settings", "Width", -12));
  // GetProfileInt returns an unsigned value, so -12 comes back as 4294967284 and needs the cast to
  // compare equal.
  EXPECT_EQ((int)app.GetProfileInt("Settings", "Width", 0), -12);
  EXPECT_EQ(app.GetProfileString("Settings", "Missing", "既定"), CString("既定"));
  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "計画表"));
  EXPECT_EQ(app.GetProfileString("Settings", "Name"), CString("計画表"));

  // The zero byte would cut the data short if it were handled as a string, and the values from
  // 0x80 up would reveal sign extension.
  BYTE data[] = {0, 1, 0x7F, 0x80, 0xFF};
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", data, sizeof(data)));
  LPBYTE pData = NULL;
  UINT nBytes = 0;
  ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &pData, &nBytes));
  // The buffer belongs to the caller and is released with delete[]. The holder takes it at once
  // because a failing ASSERT leaves the function early.
  std::unique_ptr<BYTE[]> holder(pData);
  ASSERT_EQ(nBytes, sizeof(data));
  EXPECT_EQ(memcmp(pData, data, sizeof(data)), 0);
  // Starts as a non-null marker, so the check below proves that a failed read resets the pointer
  // instead of leaving it alone.
  LPBYTE pNone = (LPBYTE)1;
  EXPECT_FALSE(app.GetProfileBinary("Settings", "NoBlob", &pNone, &nBytes));
  EXPECT_EQ(pNone, (LPBYTE)NULL);

  // Removing an entry, then a whole section.
  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", NULL));
  // A NULL value removed the entry, so the default comes back. The next call passes a NULL entry
  // name, which removes the whole section, including the Width written at the start.
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "gone"), CString("gone"));
  EXPECT_TRUE(app.WriteProfileString("Settings", NULL, NULL));
  EXPECT_EQ((int)app.GetProfileInt("Settings", "Width", 99), 99);
}

TEST(Profile, RegistryValuesLiveUnderTheKeyAndTheApplicationName) {
  DeleteTestKey();
  theTestApp.SetRegistryKey(kTestKey);
  EXPECT_STREQ(theTestApp.m_pszProfileName, "AfxWinTests");
  CheckProfileRoundTrips(theTestApp);

  // Nested sections, as "7.1\VIEWSVISIBLE\<view>1".
  EXPECT_TRUE(theTestApp.WriteProfileInt("7.1\\VIEWSVISIBLE\\MAST_HINMOKU1", "ColW00", 9999));
  EXPECT_TRUE(KeyExists("Software\\QvAfxWinTests\\AfxWinTests\\7.1\\VIEWSVISIBLE\\MAST_HINMOKU1"));
  EXPECT_EQ(theTestApp.GetProfileInt("7.1\\VIEWSVISIBLE\\MAST_HINMOKU1", "ColW00", 0), 9999u);
  // A value of another type reads as missing.
  EXPECT_TRUE(theTestApp.WriteProfileString("7.1\\VIEWSVISIBLE\\MAST_HINMOKU1", "RowH0", "12"));
  // The stored text is "12", yet the answer is the default 3: no conversion from text to number
  // takes place.
  EXPECT_EQ(theTestApp.GetProfileInt("7.1\\VIEWSVISIBLE\\MAST_HINMOKU1", "RowH0", 3), 3u);
  // Deleting a section takes its nested sections with it.
  EXPECT_TRUE(theTestApp.WriteProfileString("7.1", NULL, NULL));
  EXPECT_FALSE(KeyExists("Software\\QvAfxWinTests\\AfxWinTests\\7.1"));
  DeleteTestKey();
}

TEST(Profile, WithoutARegistryKeyTheProfileIsAnIniFile) {
  char szDir[MAX_PATH], szIni[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szDir);
  ::GetTempFileNameA(szDir, "ini", 0, szIni);
  // These names are heap strings released with free, so the replacement comes from _strdup.
  // theTestApp is shared by the tests of the process, and the change outlasts this one.
  free((void*)theTestApp.m_pszProfileName);
  theTestApp.m_pszProfileName = _strdup(szIni);
  free((void*)theTestApp.m_pszRegistryKey);  // another test of this process may have set one
  // With no registry key set, the profile calls go to the file named by m_pszProfileName.
  theTestApp.m_pszRegistryKey = NULL;
  CheckProfileRoundTrips(theTestApp);
  // A damaged binary entry is refused, not misread.
  ::WritePrivateProfileStringA("Settings", "Blob", "0G1", szIni);
  LPBYTE pData = NULL;
  UINT nBytes = 0;
  EXPECT_FALSE(theTestApp.GetProfileBinary("Settings", "Blob", &pData, &nBytes));
  ::DeleteFileA(szIni);
}

TEST(Profile, AnInstalledStoreTakesEveryProfileCallAndKeepsRegistryTypes) {
  CMemProfileStore store;
  // The previous store is kept so that it can be put back at the end. The new one is a local
  // object and must not stay installed after the test returns.
  CProfileStore* pOld = AfxSetProfileStore(&store);
  CheckProfileRoundTrips(theTestApp);
  // Nothing went to the registry or a file: the store has the values.
  EXPECT_TRUE(theTestApp.WriteProfileInt("QvBar7-Bar0", "BarID", 59419));
  EXPECT_TRUE(theTestApp.WriteProfileString("QvBar7-Bar0", "PctWidth", "500000"));
  // The lower-case spelling shows that section and entry names are matched without regard to case.
  ASSERT_NE(store.Find("qvbar7-bar0", "barid"), nullptr);
  EXPECT_EQ(store.Find("QvBar7-Bar0", "BarID")->nInt, 59419);
  // A text read as an integer is missing, as in the registry (invariant 1).
  EXPECT_EQ(theTestApp.GetProfileInt("QvBar7-Bar0", "PctWidth", 7), 7u);
  // Removing a section takes its nested sections (invariant 2).
  EXPECT_TRUE(theTestApp.WriteProfileInt("A\\B", "X", 1));
  // "AB" begins with the same letter as "A" but is not nested in it. A removal that compared
  // prefixes without the backslash would delete it too.
  EXPECT_TRUE(theTestApp.WriteProfileInt("AB", "X", 1));
  EXPECT_TRUE(theTestApp.WriteProfileString("A", NULL, NULL));
  EXPECT_FALSE(store.HasSection("A\\B"));
  EXPECT_TRUE(store.HasSection("AB"));
  // Installing returns the store that was active, so this restores the old one and also proves
  // that the test's store was in place until now.
  EXPECT_EQ(AfxSetProfileStore(pOld), &store);
}

TEST(Profile, RegistryExportTextRoundTripsAndBadLinesAreRefusedWhole) {
  const char kRoot[] = "HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7";
  // Covers a number, escaped quotes and backslashes, binary data continued on a second line, a
  // comment, and a key outside kRoot that has to be left out.
  const char kText[] =
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7\\QvBar7-Bar0]\r\n"
      "\"BarID\"=dword:0000e81b\r\n\"Title\"=\"a \\\"b\\\" \\\\c\"\r\n"
      "\"Blob\"=hex:01,ff,\\\r\n  7f\r\n; a comment\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Skipped\"=dword:1\r\n";
  CMemProfileStore store;
  CString strError;
  ASSERT_TRUE(store.LoadRegText(kText, strlen(kText), kRoot, &strError)) << (LPCSTR)strError;
  ASSERT_NE(store.Find("QvBar7-Bar0", "BarID"), nullptr);
  // 0xe81b is 59392 + 27 = 59419.
  EXPECT_EQ(store.Find("QvBar7-Bar0", "BarID")->nInt, 59419);
  EXPECT_EQ(store.Find("QvBar7-Bar0", "Title")->strText, "a \"b\" \\c");
  EXPECT_EQ(store.Find("QvBar7-Bar0", "Blob")->bytes, (std::vector<BYTE>{0x01, 0xFF, 0x7F}));
  EXPECT_EQ(store.GetEntryCount("QvBar7-Bar0"), 3);
  CMemProfileStore again;
  // Saved text is loaded into a second store and saved again; equal texts show that nothing was
  // lost or reordered on the way.
  CString strSaved = store.SaveRegText(kRoot);
  ASSERT_TRUE(again.LoadRegText(strSaved, strSaved.GetLength(), kRoot));
  EXPECT_EQ(again.SaveRegText(kRoot), strSaved);

  // In order: empty input, no header, a value before any key, an unclosed key, a dword of nine
  // digits, a bad hex digit, an unclosed name, an unsupported type, an unclosed text. The key K
  // lies outside kRoot, so lines that would be skipped must still be well formed.
  const char* kBad[] = {"", "not a header\r\n", "REGEDIT4\r\n\"A\"=dword:1\r\n",
                        "REGEDIT4\r\n[K\r\n", "REGEDIT4\r\n[K]\r\n\"A\"=dword:123456789\r\n",
                        "REGEDIT4\r\n[K]\r\n\"A\"=hex:1g\r\n", "REGEDIT4\r\n[K]\r\n\"A=\"x\"\r\n",
                        "REGEDIT4\r\n[K]\r\n\"A\"=hex(2):00\r\n", "REGEDIT4\r\n[K]\r\n\"A\"=\"open\r\n"};
  // The store still holds the data loaded above, so each refusal is checked against real contents,
  // not an empty store.
  for (const char* pBad : kBad) {
    SCOPED_TRACE(pBad);
    EXPECT_FALSE(again.LoadRegText(pBad, strlen(pBad), kRoot));
    EXPECT_EQ(again.SaveRegText(kRoot), strSaved);  // unchanged (invariant 3)
  }
}

TEST(Application, WaitCursorNestsAndRestoresTheCursorBeforeIt) {
  // System cursors are shared, so loading one again gives the same handle and handles can be
  // compared directly.
  HCURSOR hArrow = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  HCURSOR hWait = ::LoadCursorA(NULL, (LPCSTR)IDC_WAIT);
  ::SetCursor(hArrow);
  theTestApp.BeginWaitCursor();
  EXPECT_EQ(::GetCursor(), hWait);
  {
    // The count goes from 1 to 2 here and back to 1 when the object leaves the block. The wait
    // cursor must stay until the outer call brings it to 0.
    CWaitCursor inner;
    EXPECT_EQ(theTestApp.m_nWaitCursorCount, 2);
  }
  EXPECT_EQ(::GetCursor(), hWait);
  theTestApp.EndWaitCursor();
  EXPECT_EQ(::GetCursor(), hArrow);
  theTestApp.EndWaitCursor();  // unmatched: harmless
  EXPECT_EQ(theTestApp.m_nWaitCursorCount, 0);
}

// Lives on the test's stack and is written by the worker, so the test must wait for the thread
// before reading pSeen or returning.
struct WorkerData {
  CWinThread* pSeen = nullptr;
  HANDLE hStarted = NULL;
  bool bThrow = false;
};

UINT AFX_CDECL WorkerProc(LPVOID pParam) {
  WorkerData* p = static_cast<WorkerData*>(pParam);
  p->pSeen = AfxGetThread();
  if (p->hStarted != NULL) ::SetEvent(p->hStarted);
  // Thrown before the return, so 42 can only come from a worker that ran to its end.
  if (p->bThrow) AfxThrowNotSupportedException();
  return 42;
}

TEST(Threads, AWorkerRunsItsFunctionAndReturnsItsResult) {
  WorkerData data;
  // Started suspended so that m_bAutoDelete can be cleared before the worker runs. Otherwise the
  // object could delete itself while the test still needs its handle; now the test has to delete
  // it.
  CWinThread* pThread = AfxBeginThread(WorkerProc, &data, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, (CWinThread*)NULL);
  pThread->m_bAutoDelete = FALSE;
  pThread->ResumeThread();
  ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
  DWORD dwExit = 0;
  ::GetExitCodeThread(pThread->m_hThread, &dwExit);
  EXPECT_EQ(dwExit, 42u);
  EXPECT_EQ(data.pSeen, pThread);
  delete pThread;
}

TEST(Threads, AnExceptionInAWorkerIsReportedAndEndsOnlyThatThread) {
  CBoxRecorder boxes;
  WorkerData data;
  data.bThrow = true;
  CWinThread* pThread = AfxBeginThread(WorkerProc, &data, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, (CWinThread*)NULL);
  // The thread object deletes itself at the end, so the test waits on its own duplicate of the
  // handle, made while the thread is still suspended.
  HANDLE hThread;
  ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  pThread->ResumeThread();  // auto-deleting from here on
  ASSERT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0);
  DWORD dwExit = 0;
  ::GetExitCodeThread(hThread, &dwExit);
  ::CloseHandle(hThread);
  // The exit code is -1 in place of the function's result, and exactly one message box has been
  // recorded.
  EXPECT_EQ(dwExit, (DWORD)-1);
  ASSERT_EQ(boxes.m_texts.size(), 1u);
  EXPECT_EQ(boxes.m_texts[0], "この操作はサポートされていません。");
}

// A user-interface thread with its own loop and thread messages.
HANDLE g_hUiReady = NULL;
HANDLE g_hUiDeleted = NULL;
WPARAM g_nPing = 0;

// InitInstance signals readiness, the loop delivers the posted message to OnPing, and OnPing ends
// the loop. ExitInstance then gives the exit code and the destructor reports the deletion.
class CUiThread : public CWinThread {
  DECLARE_DYNCREATE(CUiThread)
public:
  ~CUiThread() override { ::SetEvent(g_hUiDeleted); }
  BOOL InitInstance() override {
    MSG msg;
    ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);  // the queue exists before "ready"
    ::SetEvent(g_hUiReady);
    return TRUE;
  }
  // Differs from the 0 passed to AfxPostQuitMessage, so the test can tell that this result becomes
  // the exit code.
  int ExitInstance() override { return 9; }
  afx_msg void OnPing(WPARAM wParam, LPARAM) {
    g_nPing = wParam;
    AfxPostQuitMessage(0);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CUiThread, CWinThread)
BEGIN_MESSAGE_MAP(CUiThread, CWinThread)
  ON_THREAD_MESSAGE(WM_APP + 40, OnPing)
END_MESSAGE_MAP()

TEST(Threads, AUserInterfaceThreadRunsItsLoopAndDeletesItselfAtTheEnd) {
  // Both events are manual-reset, so once set they stay signalled however late the test looks at
  // them.
  g_hUiReady = ::CreateEventA(NULL, TRUE, FALSE, NULL);
  g_hUiDeleted = ::CreateEventA(NULL, TRUE, FALSE, NULL);
  CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(pThread, (CWinThread*)NULL);
  HANDLE hThread;
  ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  // Copied while the thread is suspended, since the object must not be touched once the thread may
  // have deleted it.
  DWORD nThreadID = pThread->m_nThreadID;
  pThread->ResumeThread();
  ASSERT_EQ(::WaitForSingleObject(g_hUiReady, 10000), WAIT_OBJECT_0);
  ASSERT_TRUE(::PostThreadMessageA(nThreadID, WM_APP + 40, 31, 0));
  ASSERT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0);
  DWORD dwExit = 0;
  ::GetExitCodeThread(hThread, &dwExit);
  EXPECT_EQ(dwExit, 9u);
  // Reading the plain global is in order here because the thread that wrote it has already ended.
  EXPECT_EQ(g_nPing, (WPARAM)31);
  // A timeout of 0 requires the event to be set already: the destructor must have run before the
  // thread ended.
  EXPECT_EQ(::WaitForSingleObject(g_hUiDeleted, 0), WAIT_OBJECT_0);
  ::CloseHandle(hThread);
  ::CloseHandle(g_hUiReady);
  ::CloseHandle(g_hUiDeleted);
}

// Runs the demo program (built beside the tests) and answers its exit code.
DWORD RunDemo(LPCSTR lpszArgs) {
  char szCmd[MAX_PATH + 32];
  wsprintfA(szCmd, "AfxWinAppDemo.exe %s", lpszArgs);
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi;
  // The codes -100 for a failed start and -101 for no exit code within 60 seconds lie apart from
  // the demo's own results, so a failing comparison shows which one happened.
  if (!::CreateProcessA(NULL, szCmd, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return (DWORD)-100;
  DWORD dwExit = (DWORD)-101;
  if (::WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) ::GetExitCodeProcess(pi.hProcess, &dwExit);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return dwExit;
}

TEST(Application, TheEntryPointRunsStartUpTheLoopAndExitInstance) {
  // The main window closes itself after idle processing reached it; WM_QUIT then ends
  // the loop and ExitInstance's result is the exit code.
  EXPECT_EQ(RunDemo("run"), 7u);
  // ExitInstance runs even when InitInstance fails.
  EXPECT_EQ(RunDemo("fail"), 3u);
}

TEST(Application, AQuitThatEndsAModalLoopStillEndsTheApplicationWithItsExitCode) {
  // 23 differs from the 7 and 3 of the other runs, so the code must really have come through the
  // modal loop.
  EXPECT_EQ(RunDemo("modalquit"), 23u);
}

}  // namespace
