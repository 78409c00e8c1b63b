// TreeTestFixture.h - the fixture of the tree tests: the tree test dialog on the private
// display.
#pragma once

#include <gtest/gtest.h>

#include "TreeTestDlg.h"

namespace treetest {

class TreeTest : public ::testing::Test {
protected:
  CTreeTestDlg dlg;
  HWND hParam = NULL;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    ASSERT_TRUE(dlg.Create(IDD_TREE_TEST, NULL));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    hParam = dlg.m_param.GetSafeHwnd();
    ASSERT_NE(hParam, (HWND)NULL);
  }
  void TearDown() override {
    listtest::SetModifiers(false, false);
    if (::GetCapture() != NULL) ::ReleaseCapture();
    dlg.DestroyWindow();
    Pump();
  }
  SECTreeBaseC& T() { return dlg.m_param; }
  // A plain tree (no parameter items) with the given tree style bits.
  HTREEITEM Add(LPCSTR text, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST) {
    return T().InsertTextItem(text, hParent, hAfter);
  }
};

}  // namespace treetest
