// The message bar on the test data source: today's log followed in the first tab (only the
// appended text, scrolled to the end), older day logs in tabs of their own, a replaced log
// shown anew, an unopenable log reported once, and the "not available" lines it carries.
#include <gtest/gtest.h>

#include "AppDbFixture.h"
#include "CQMessageB.h"
#include "QVAppRes.h"
#include "StoreDbSources.h"

namespace {

class ShellMessageBar : public ShellAppOnDb {
protected:
  CQMessageB* Bar() { return Frame()->messageBar; }
  std::string PaneText(int n) {
    CString str;
    Bar()->GetPane(n)->GetWindowText(str);
    return (LPCSTR)str;
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  void WriteFile(const std::string& path, const char* pszText) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
    DWORD cb = 0;
    ::WriteFile(h, pszText, static_cast<DWORD>(strlen(pszText)), &cb, NULL);
    CloseHandle(h);
  }
};

}  // namespace

TEST_F(ShellMessageBar, TodaysLogIsFollowedAndOlderLogsGetTabs) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  const std::string folder = (LPCSTR)app_->log.GetFolder();
  WriteFile(folder + "\\20240105.LOG", "old day line");
  WriteFile(folder + "\\202401051.LOG", "nine digits");
  TearDownApp();
  ASSERT_NE(nullptr, Start(lite.strDsn));
  ASSERT_NE(nullptr, Bar());
  ASSERT_EQ(2, Bar()->GetPaneCount());
  EXPECT_EQ(CString("Message"), Bar()->GetPane(0)->title);
  EXPECT_EQ(CString("2024/01/05"), Bar()->GetPane(1)->title);
  EXPECT_EQ("old day line\r\n", PaneText(1));
  EXPECT_EQ(2, Bar()->GetTabWnd().GetTabCount());

  // The refresh timer brings today's lines, among them the parts that are not available.
  QVNotAvailable("予定表");
  Bar()->SendMessage(WM_TIMER, IDT_QV_MESSAGE_REFRESH, 0);
  EXPECT_NE(std::string::npos, PaneText(0).find("予定表 : not available")) << PaneText(0);
  for (int i = 0; i < 80; ++i) app_->log.Write("message bar line");
  app_->log.Write("the last line");
  Bar()->SendMessage(WM_TIMER, IDT_QV_MESSAGE_REFRESH, 0);
  EXPECT_TRUE(EndsWith(PaneText(0), "the last line\r\n")) << PaneText(0);
  CEdit* pPane = Bar()->GetPane(0);
  EXPECT_GT(pPane->GetFirstVisibleLine(), 0) << "scrolled to the end";
  const size_t nBefore = PaneText(0).size();
  Bar()->Refresh();  // nothing appended: nothing added
  EXPECT_EQ(nBefore, PaneText(0).size());

  // The file replaced by a shorter one: the pane shows only the new text.
  const std::string today = (LPCSTR)app_->log.GetFileName();
  app_->log.Close();
  WriteFile(today, "replaced\r\n");
  Bar()->Refresh();
  EXPECT_EQ("replaced\r\n", PaneText(0));

  // A log that cannot be opened: 5402 once, not retried.
  CloseHandle(Bar()->logFile);
  Bar()->logFile = INVALID_HANDLE_VALUE;
  Bar()->logOpen = 0;
  ASSERT_TRUE(DeleteFileA(today.c_str()));
  ASSERT_TRUE(CreateDirectoryA(today.c_str(), NULL));
  Bar()->SendMessage(WM_TIMER, IDT_QV_MESSAGE_REFRESH, 0);
  EXPECT_EQ("メッセージファイルをオープンできませんでした。", PaneText(0));
  EXPECT_EQ(0u, Bar()->refreshTimer) << "not restarted";
  RemoveDirectoryA(today.c_str());
}

TEST_F(ShellMessageBar, TheCommandHidesAndShowsTheBar) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  ASSERT_NE(nullptr, Bar());
  ASSERT_TRUE(Bar()->IsWindowVisible());
  Frame()->SendMessage(WM_COMMAND, ID_QV_MESSAGE_BAR, 0);
  EXPECT_FALSE(Bar()->IsWindowVisible());
  Frame()->SendMessage(WM_COMMAND, ID_QV_MESSAGE_BAR, 0);
  EXPECT_TRUE(Bar()->IsWindowVisible());
}

// Panes limited to 64 KB (the old platforms' edit controls): the last 32768 characters from
// the first line start among them, and of a long file only its last 64 KB are read.
TEST(MessageBarPane, SmallPanesKeepTheTailFromALineStart) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"short\r\n", "short\r\n"},
      {std::string(32768, 'a'), std::string(32768, 'a')},
      {"x\r\n" + std::string(32766, 'b'), std::string(32766, 'b')},  // 32769: cut after the first line feed
      {std::string(40000, 'c'), ""},                                          // no line start left
      {std::string(10000, 'd') + "\r\n" + std::string(30000, 'e') + "\r\n",
       std::string(30000, 'e') + "\r\n"},
  };
  for (const auto& c : cases) {
    CString str(c.in.c_str());
    CQMessageWnd::CutToSmallPane(str);
    EXPECT_EQ(std::string((LPCSTR)str), c.out) << c.in.size();
  }
  // A 200 KB file into a small pane and into a normal one.
  char szTemp[MAX_PATH], szPath[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  GetTempFileNameA(szTemp, "qvm", 0, szPath);
  std::string text;
  for (int i = 0; text.size() < 200 * 1024; ++i) text += "line " + std::to_string(i) + " of the day log\r\n";
  HANDLE h = CreateFileA(szPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD cb = 0;
  ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &cb, NULL);
  CloseHandle(h);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  for (BOOL bSmall : {TRUE, FALSE}) {
    CQMessageWnd pane;
    ASSERT_TRUE(pane.CreatePane(&host, 1072, "Message"));
    pane.smallEdit = bSmall;
    h = CreateFileA(szPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    pane.AppendFile(h);
    CloseHandle(h);
    CString str;
    pane.GetWindowText(str);
    const std::string shown = (LPCSTR)str;
    if (bSmall) {
      EXPECT_LE(shown.size(), 32768u);
      EXPECT_GT(shown.size(), 32000u);
      EXPECT_EQ(0u, shown.find("line "));  // from a line start
    } else {
      EXPECT_EQ(text, shown);
    }
    EXPECT_EQ(text.substr(text.size() - 40), shown.substr(shown.size() - 40)) << bSmall;
    pane.DestroyWindow();
  }
  host.DestroyWindow();
  DeleteFileA(szPath);
}
