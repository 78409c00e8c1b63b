// The wait window: only the message line shows, centred in pixels; every way out of a
// step removes the window.
#include <gtest/gtest.h>

#include "CQResResultUpdateDlg.h"
#include "QVAppRes.h"

namespace {

bool Visible(HWND hDlg, int nId) { return (GetWindowLongA(GetDlgItem(hDlg, nId), GWL_STYLE) & WS_VISIBLE) != 0; }

// A step that fails part-way and returns early: the window must be gone before the caller
// shows its message.
HWND g_hSeen = NULL;
bool FailingStep() {
  CQWaitWindow wait("初期化", "Quorvane を初期化しています。");
  g_hSeen = wait.GetSafeHwnd();
  return false;
}

}  // namespace

TEST(WaitWindow, OnlyTheMessageLineShowsAndStaysCentred) {
  CQWaitWindow wait("データベース接続", "データベース接続中です。しばらくお待ちください。");
  HWND hDlg = wait.GetSafeHwnd();
  ASSERT_TRUE(IsWindow(hDlg));
  EXPECT_TRUE(IsWindowVisible(hDlg));
  EXPECT_TRUE(Visible(hDlg, IDC_WAIT_MESSAGE));
  EXPECT_FALSE(Visible(hDlg, IDC_WAIT_CONTENTS));
  EXPECT_FALSE(Visible(hDlg, IDC_WAIT_PROGRESS));
  char szText[128] = {};
  GetWindowTextA(hDlg, szText, sizeof(szText));
  EXPECT_STREQ("データベース接続", szText);
  GetDlgItemTextA(hDlg, IDC_WAIT_MESSAGE, szText, sizeof(szText));
  EXPECT_STREQ("データベース接続中です。しばらくお待ちください。", szText);
  RECT rcClient, rcLine;
  GetClientRect(hDlg, &rcClient);
  GetWindowRect(GetDlgItem(hDlg, IDC_WAIT_MESSAGE), &rcLine);
  MapWindowPoints(NULL, hDlg, reinterpret_cast<POINT*>(&rcLine), 2);
  EXPECT_EQ(10, rcLine.left);
  EXPECT_EQ(rcClient.right - 10, rcLine.right);
  EXPECT_EQ(rcClient.bottom / 2 - 10, rcLine.top);
  EXPECT_EQ(20, rcLine.bottom - rcLine.top);
  // The dialog stands centred on the screen.
  RECT rcDlg;
  GetWindowRect(hDlg, &rcDlg);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_NEAR(cx / 2, (rcDlg.left + rcDlg.right) / 2, 2);
  EXPECT_NEAR(cy / 2, (rcDlg.top + rcDlg.bottom) / 2, 2);
}

TEST(WaitWindow, EveryWayOutRemovesTheWindow) {
  EXPECT_FALSE(FailingStep());
  EXPECT_FALSE(IsWindow(g_hSeen));
  HWND hClosed = NULL;
  {
    CQWaitWindow wait("a", "b");
    hClosed = wait.GetSafeHwnd();
    wait.Close();
    EXPECT_FALSE(IsWindow(hClosed)) << "closed before the scope ends";
    wait.Close();  // a second close does nothing
  }
  EXPECT_FALSE(IsWindow(hClosed));
}
