// The watchdog of the shell's cases: a case that never ends is reported by name with its step
// and the windows it shows, and its process ends with a failure long before ctest's time-out
// would end it without a word.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"

// Run only by the test below, in a process of its own: a case that waits for ever.
TEST(ShellCaseWatchdogChild, DISABLED_WaitsForAnEventNobodySets) {
  AppTestStep("waiting for an event nobody sets");
  HWND hBox = CreateWindowExA(0, "STATIC", "QvWatchdogProbe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 80, NULL, NULL,
                              NULL, NULL);
  ASSERT_NE(nullptr, hBox);
  HANDLE hNever = CreateEventA(NULL, TRUE, FALSE, NULL);
  WaitForSingleObject(hNever, INFINITE);
}

TEST(ShellCaseWatchdog, AHungCaseIsReportedWithItsStepAndEndsItsProcess) {
  char szExe[MAX_PATH] = {};
  GetModuleFileNameA(NULL, szExe, MAX_PATH);
  const std::string temp = MakeTempFolder("qvwatchdog");
  const std::string out = temp + "\\out.txt";
  EnvVar limit("QV_CASE_LIMIT", "3");
  const DWORD t0 = GetTickCount();
  const int nExit = RunProgram(std::string("\"") + szExe +
                                   "\" --gtest_also_run_disabled_tests"
                                   " --gtest_filter=ShellCaseWatchdogChild.DISABLED_WaitsForAnEventNobodySets",
                               out, 120000);
  const DWORD nTook = GetTickCount() - t0;
  const std::string text = ReadAll(out);
  EXPECT_EQ(3, nExit) << text;
  EXPECT_LT(nTook, 60000u) << "ended by the watchdog, not by the driver's limit";
  for (const char* pszLine :
       {"[  HUNG    ] ShellCaseWatchdogChild.DISABLED_WaitsForAnEventNobodySets has not ended after 3 s",
        "  step: waiting for an event nobody sets", "  window \"QvWatchdogProbe\" (class Static)",
        "[  FAILED  ] ShellCaseWatchdogChild.DISABLED_WaitsForAnEventNobodySets (hung)"})
    EXPECT_NE(std::string::npos, text.find(pszLine)) << pszLine << "\n" << text;
  RemoveTree(temp);
}
