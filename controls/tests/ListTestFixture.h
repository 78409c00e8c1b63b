// ListTestFixture.h - the fixture of the list tests: the test dialog on the private display.
#pragma once

#include <gtest/gtest.h>

#include "ListTestDlg.h"

namespace listtest {

class ListTest : public ::testing::Test {
protected:
  CListTestDlg dlg;
  HWND hReport = NULL;
  HWND hIcon = NULL;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    ASSERT_TRUE(dlg.Create(IDD_LIST_TEST, NULL));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    hReport = dlg.m_report.GetSafeHwnd();
    hIcon = dlg.m_icon.GetSafeHwnd();
    ASSERT_NE(hReport, (HWND)NULL);
    ASSERT_NE(hIcon, (HWND)NULL);
  }
  void TearDown() override {
    SetModifiers(false, false);
    if (::GetCapture() != NULL) ::ReleaseCapture();
    dlg.DestroyWindow();
    Pump();
  }
  SECListBaseC& R() { return dlg.m_report; }
};

}  // namespace listtest
