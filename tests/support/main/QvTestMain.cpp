// QvTestMain.cpp - see QvTestMain.h.
#include "QvTestMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <atomic>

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

}  // namespace

void QvInstallCheckFailure() { AfxSetCheckHandler(&OnCheckFailed, NULL); }
void QvEndCheckFailure() { g_ended = true; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  QvInstallCheckFailure();
  const int rc = RUN_ALL_TESTS();
  QvEndCheckFailure();
  return rc;
}
