// CheckFailureProbe.cpp - a test program whose code breaks an invariant on purpose, run by
// check-failure-test.sh: a failed check inside the code under test must fail the running test
// (and only that one), outside a test the program's run, after the tests its exit code.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "AfxCheck.h"
#include "AfxDefs.h"

namespace {

// Code under test: a counter whose count never goes below zero, checked after each step.
class CProbeCounter {
public:
  void Add(int n) { m_n += n; }
  bool CheckInvariants() const { return QV_CHECK(m_n >= 0); }

private:
  int m_n = 0;
};

TEST(CheckFailureProbe, BrokenInvariantFailsTheTest) {
  CProbeCounter c;
  c.Add(-1);
  c.CheckInvariants();  // the result is ignored: the check alone must fail the test
}

TEST(CheckFailureProbe, SoundInvariantPasses) {
  CProbeCounter c;
  c.Add(2);
  EXPECT_TRUE(c.CheckInvariants());
}

// A test that breaks an invariant on purpose records the checks for the while.
TEST(CheckFailureProbe, OwnHandlerKeepsTheFailureToItself) {
  CProbeCounter c;
  c.Add(-1);
  {
    CCheckRecorder checks;
    EXPECT_FALSE(c.CheckInvariants());
    EXPECT_EQ(1, checks.GetCount());
  }
}

// A case that never ends (run with a short QV_CASE_SECONDS): the watchdog ends the program.
TEST(CheckFailureProbe, HangingCase) {
  if (getenv("QV_CASE_SECONDS") == NULL) GTEST_SKIP() << "run by the watchdog's check only";
  for (;;) ::Sleep(1000);
}

// A case that crashes (run by the crash check only).
TEST(CheckFailureProbe, CrashingCase) {
  if (getenv("QV_PROBE_CRASH") == NULL) GTEST_SKIP() << "run by the crash check only";
  volatile int* p = NULL;
  *p = 1;
}

// A check failing outside any test (while the tests are being set up).
class CBrokenEnvironment : public testing::Environment {
public:
  void SetUp() override {
    CProbeCounter c;
    c.Add(-5);
    c.CheckInvariants();
  }
};

// A check failing in a static object's destructor, after the tests have ended.
struct CBrokenAtExit {
  bool bArmed = false;
  ~CBrokenAtExit() {
    if (!bArmed) return;
    CProbeCounter c;
    c.Add(-7);
    c.CheckInvariants();
  }
} g_brokenAtExit;

// The program's arguments choose where the check fails: --outside, --at-exit (else inside a test).
const bool g_armed = [] {
  for (int i = 1; i < __argc; ++i) {
    if (strcmp(__argv[i], "--outside") == 0) testing::AddGlobalTestEnvironment(new CBrokenEnvironment);
    if (strcmp(__argv[i], "--at-exit") == 0) g_brokenAtExit.bArmed = true;
  }
  return true;
}();

}  // namespace
