// QvTestMain.h - the entry of every test program: GoogleTest's, with a failed QV_CHECK inside
// the code under test reported as a failure of the running test (a check only writes a line
// to stderr otherwise, and the test would pass over a broken invariant), and a watchdog that
// ends a case that hangs.
//
// Invariants:
//   1. From QvInstallCheckFailure() on, every failed check adds a failure at the check's file
//      and line: to the running test, or to the program's result outside any test.
//   2. A check that fails after the tests have ended (a static object's destructor) ends the
//      program with exit code 1, so the program's result still shows it.
//   3. A case that runs longer than QV_CASE_SECONDS (default 600) ends the program with exit
//      code 3 after a line naming the case, how long it ran and the program's visible windows
//      (a menu or dialog left open is the usual cause): a hang costs minutes, not the whole
//      time-out of its ctest entry, and the log says where it was. The watchdog's thread
//      allocates nothing until then, so it has no block cache a test of the caches would count.
//   4. A crash (an exception nothing handles) ends the program with exit code 4 after a line
//      "[  CRASH   ]" naming the case and the exception, never with Wine's debugger's code.
//   5. A program that shows windows (QV_GUI set) starts with the pointer in the screen's
//      bottom-right corner: the pointer stays where the last program on the display left it,
//      and resting on a window it would draw what it rests on as hot in that window's pictures.
// A test that breaks an invariant on purpose records the checks with a CCheckRecorder
// (AfxCheck.h), which puts this handler back when it goes.
#pragma once

// Installs the handler of invariant 1 (the test main does so before running the tests).
void QvInstallCheckFailure();
// Marks the end of the tests (invariant 2).
void QvEndCheckFailure();
// Starts the watchdog of invariant 3 and the crash handler of invariant 4.
void QvStartCaseWatchdog();
// Invariant 5 (the test main does so before running the tests).
void QvParkPointerOfOwnDisplay();
