// QvTestMain.cpp - see QvTestMain.h.
#include "QvTestMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include <atomic>
#include <string>

#include "AfxDefs.h"

namespace {

std::atomic<bool> g_ended{false};

void OnCheckFailed(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* /*pContext*/) {
  if (g_ended.load()) {
    fprintf(stderr, "check failed after the tests ended: %s %s(%d)\n", lpszCondition, lpszFileName, nLine);
    fflush(stderr);
    _exit(1);
  }
  // Outside a test GoogleTest keeps the failure as the program's own, and fails the run.
  ADD_FAILURE_AT(lpszFileName, nLine) << "check failed: " << lpszCondition;
}

// ---- the watchdog: the running case and when it started, read by a thread of its own.
// The name is kept in a fixed buffer: the watchdog thread allocates nothing, so it never
// takes a block cache of its own in the middle of a case that counts the threads' caches.
CRITICAL_SECTION g_caseLock;
char g_caseName[256] = "";
DWORD g_caseStart = 0;
bool g_caseRunning = false;

class CCaseClock : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    ::EnterCriticalSection(&g_caseLock);
    snprintf(g_caseName, sizeof g_caseName, "%s.%s", info.test_suite_name(), info.name());
    g_caseStart = ::GetTickCount();
    g_caseRunning = true;
    ::LeaveCriticalSection(&g_caseLock);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    ::EnterCriticalSection(&g_caseLock);
    g_caseRunning = false;
    ::LeaveCriticalSection(&g_caseLock);
  }
};

BOOL CALLBACK PrintOwnWindow(HWND hWnd, LPARAM) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hWnd, &pid);
  if (pid != ::GetCurrentProcessId() || !::IsWindowVisible(hWnd)) return TRUE;
  char szClass[64] = "", szTitle[128] = "";
  ::GetClassNameA(hWnd, szClass, sizeof szClass);
  ::GetWindowTextA(hWnd, szTitle, sizeof szTitle);
  fprintf(stderr, "  window %p class \"%s\" title \"%s\"\n", (void*)hWnd, szClass, szTitle);
  return TRUE;
}

DWORD CaseLimitMs() {
  const char* psz = getenv("QV_CASE_SECONDS");
  const long n = psz != NULL ? strtol(psz, NULL, 10) : 0;
  return n > 0 && n < 86400 ? (DWORD)n * 1000 : 600000;
}

DWORD WINAPI WatchCases(LPVOID) {
  const DWORD nLimit = CaseLimitMs();
  for (;;) {
    ::Sleep(1000);
    ::EnterCriticalSection(&g_caseLock);
    const bool bHung = g_caseRunning && ::GetTickCount() - g_caseStart > nLimit;
    char name[sizeof g_caseName];
    memcpy(name, g_caseName, sizeof name);
    ::LeaveCriticalSection(&g_caseLock);
    if (!bHung) continue;
    fflush(stdout);
    fprintf(stderr, "[  HUNG    ] %s has not ended after %lu s; the program's visible windows:\n", name,
            (unsigned long)(nLimit / 1000));
    ::EnumWindows(&PrintOwnWindow, 0);
    fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
  }
  return 0;
}

// A crash ends the program with its own code and the case's name: Wine's debugger, left to
// it, prints a dump and may end the process with code 0, and the entry would pass.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* pInfo) {
  char name[sizeof g_caseName] = "(no case running)";
  if (::TryEnterCriticalSection(&g_caseLock)) {
    if (g_caseRunning) memcpy(name, g_caseName, sizeof name);
    ::LeaveCriticalSection(&g_caseLock);
  }
  const EXCEPTION_RECORD* pRec = pInfo != NULL ? pInfo->ExceptionRecord : NULL;
  fflush(stdout);
  fprintf(stderr, "[  CRASH   ] %s: exception 0x%08lX at %p\n", name,
          pRec != NULL ? (unsigned long)pRec->ExceptionCode : 0UL, pRec != NULL ? pRec->ExceptionAddress : NULL);
  fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), 4);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void QvStartCaseWatchdog() {
  static bool bStarted = false;
  if (bStarted) return;
  bStarted = true;
  ::InitializeCriticalSection(&g_caseLock);
  ::SetUnhandledExceptionFilter(&OnCrash);
  testing::UnitTest::GetInstance()->listeners().Append(new CCaseClock);
  HANDLE hThread = ::CreateThread(NULL, 0, &WatchCases, NULL, 0, NULL);
  if (hThread != NULL) ::CloseHandle(hThread);
}

void QvInstallCheckFailure() { AfxSetCheckHandler(&OnCheckFailed, NULL); }

void QvParkPointerOfOwnDisplay() {
  // QV_GUI: the program has a display to itself (its desktop, or the shared one under its lock).
  if (getenv("QV_GUI") == NULL) return;
  ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

void QvEndCheckFailure() { g_ended = true; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  QvInstallCheckFailure();
  QvStartCaseWatchdog();
  QvParkPointerOfOwnDisplay();
  const int rc = RUN_ALL_TESTS();
  QvEndCheckFailure();
  return rc;
}
