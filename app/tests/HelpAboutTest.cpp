// The manual opened by help topic through the stand-in viewers registered under App Paths,
// and the About box shown for real.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CVELKApp.h"
#include "QVAppRes.h"
#include "QvTestImage.h"

namespace {

const char kHelpAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

class HelpManual : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = MakeTempFolder("qvhelp");
    CreateDirectoryA((folder_ + "\\Jpn").c_str(), NULL);
    app_.installFolder = (folder_ + "\\").c_str();
    // Auto-reset, so one successful wait uses up one viewer start and the next wait needs a new
    // one.
    started_ = CreateEventA(NULL, FALSE, FALSE, "QvViewerStubStarted");
    DeleteFileA(Args("reader").c_str());
    DeleteFileA(Args("word").c_str());
  }
  void TearDown() override {
    // The viewer must have ended before its argument file and the manual folder are deleted.
    WaitViewer();
    for (const std::string& k : keys_) RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kHelpAppPaths + k).c_str());
    DeleteFileA(Args("reader").c_str());
    DeleteFileA(Args("word").c_str());
    CloseHandle(started_);
    RemoveTree(folder_);
  }
  // Registers a stand-in as a viewer program (its "Path" ends with the separator).
  void Register(const char* pszProgram, const char* pszStub) {
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kHelpAppPaths + std::string(pszProgram)).c_str(), 0,
                                             NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
    const std::string strPath = StubFolder(pszStub) + "\\";
    RegSetValueExA(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(strPath.c_str()),
                   static_cast<DWORD>(strPath.size() + 1));
    RegCloseKey(hKey);
    // Remembered so that TearDown removes exactly the registry keys this test created.
    keys_.push_back(pszProgram);
  }
  void Document(const char* pszName) {
    FILE* p = fopen((folder_ + "\\Jpn\\" + pszName).c_str(), "wb");
    ASSERT_TRUE(p);
    fclose(p);
  }
  std::string Args(const char* pszStub) { return StubFolder(pszStub) + "\\viewer-args.txt"; }
  // The viewer of the last help has written its line (or none was started).
  bool AwaitStart() { return WaitForSingleObject(started_, 20000) == WAIT_OBJECT_0; }
  // Waits on the process handle kept by the application, at most 20 seconds; with no handle there
  // is nothing to wait for.
  void WaitViewer() {
    if (app_.manualViewer) WaitForSingleObject(app_.manualViewer, 20000);
  }
  std::string Install() { return folder_ + "\\"; }

  CVELKApp app_;
  std::string folder_;
  std::vector<std::string> keys_;
  HANDLE started_ = NULL;
};

}  // namespace

TEST_F(HelpManual, TopicsPagesViewersAndTheMissingManual) {
  Register("AcroRd32.exe", "reader");
  Register("Winword.exe", "word");
  Document("Quorvane7.doc");
  // Only the .doc: the word processor runs the topic's macro.
  {
    CPromptScript prompts(IDOK);
    app_.ShowHelpTopic("Jump_ResGantt");
    ASSERT_TRUE(AwaitStart());
    WaitViewer();
    EXPECT_EQ(0, prompts.GetCount());
  }
  EXPECT_EQ("\"" + Install() + "Jpn\\Quorvane7.doc\" /mJump_ResGantt\n", ReadAll(Args("word")));
  EXPECT_EQ("", ReadAll(Args("reader")));

  Document("Quorvane7.pdf");
  const struct {
    const char* topic;
    std::string line;
  } cases[] = {
      {"Jump_ResGantt", "/a page=37 \"" + Install() + "Jpn\\Quorvane7.pdf\""},
      {"Jump_Calendar", "/a page=111 \"" + Install() + "Jpn\\Quorvane7.pdf\""},
      {"Disp_Search", "\"" + Install() + "Jpn\\Quorvane7.pdf\""},
      {nullptr, "\"" + Install() + "Jpn\\Quorvane7.pdf\""},
  };
  // The argument file is not cleared between cases, so the expected text grows too: after the
  // second case it holds the page=37 line followed by the page=111 line.
  std::string expected;
  for (const auto& c : cases) {
    app_.ShowHelpTopic(c.topic);
    ASSERT_TRUE(AwaitStart()) << (c.topic ? c.topic : "(none)");
    WaitViewer();
    expected += c.line + "\n";
  }
  EXPECT_EQ(expected, ReadAll(Args("reader")));

  // Neither document: the box, and no viewer.
  DeleteFileA((folder_ + "\\Jpn\\Quorvane7.pdf").c_str());
  DeleteFileA((folder_ + "\\Jpn\\Quorvane7.doc").c_str());
  CPromptScript prompts(IDOK);
  app_.ShowHelpTopic("Jump_ResGantt");
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("No File or No [Adobe Reader] and [MS Word]", prompts.GetRecord(0).strText);
  // Unchanged text shows that the failed request added no fifth line.
  EXPECT_EQ(expected, ReadAll(Args("reader")));
}

TEST_F(HelpManual, HelpWhileTheViewerStillRunsDoesNothing) {
  Register("AcroRd32.exe", "reader");
  Document("Quorvane7.pdf");
  // Created unsignalled before the viewer starts; manual reset keeps it signalled once set.
  HANDLE hRelease = CreateEventA(NULL, TRUE, FALSE, "QvViewerStubRelease");
  app_.ShowHelpTopic("Jump_LotGantt");
  ASSERT_TRUE(AwaitStart());
  CPromptScript prompts(IDOK);
  app_.ShowHelpTopic("Jump_ResGantt");
  // AwaitStart already consumed the first start's signal, so a signal within these 300 ms could
  // only come from another start.
  EXPECT_NE(WAIT_OBJECT_0, WaitForSingleObject(started_, 300)) << "a second viewer was started";
  EXPECT_EQ(0, prompts.GetCount());
  SetEvent(hRelease);
  WaitViewer();
  CloseHandle(hRelease);
  EXPECT_EQ("/a page=40 \"" + Install() + "Jpn\\Quorvane7.pdf\"\n", ReadAll(Args("reader")));
  // Once it has ended, help starts a viewer again.
  app_.ShowHelpTopic("Jump_ResGantt");
  ASSERT_TRUE(AwaitStart());
}

TEST(AboutBox, ProductVersionAndTheEngineLine) {
  CVELKApp app;
  const std::string strTitle = (LPCSTR)app.AboutTitleText();
  EXPECT_EQ(0u, strTitle.find("Quorvane  ")) << strTitle;
  const CString strEngine = QVModuleFileVersion(GetModuleHandleA("Velk7.DLL"), true);
  ASSERT_FALSE(strEngine.IsEmpty());
  EXPECT_EQ(std::string("Velk7.DLL ﾊﾞｰｼﾞｮﾝ\t\t") + (LPCSTR)strEngine, (LPCSTR)CVELKApp::AboutLibraryText());

  // Static because the timer callback is a plain function that cannot capture locals of the test.
  static std::string s_title, s_libraries;
  static QvImage s_picture;
  struct Script {
    // Runs from the box's own message loop every 30 ms and returns early until the box is visible.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
      HWND hDlg = FindWindowA("#32770", "バージョン情報");
      if (!hDlg || !IsWindowVisible(hDlg)) return;
      // Stopped before any further work, so the steps below run once.
      KillTimer(NULL, id);
      UpdateWindow(hDlg);
      char sz[512] = {};
      // The real texts are copied out before the fixed ones replace them for the picture.
      GetDlgItemTextA(hDlg, IDC_QV_ABOUT_TITLE, sz, sizeof(sz));
      s_title = sz;
      GetDlgItemTextA(hDlg, IDC_QV_ABOUT_LIBRARIES, sz, sizeof(sz));
      s_libraries = sz;
      // The picture carries fixed versions, so that it does not change with each build.
      SetDlgItemTextA(hDlg, IDC_QV_ABOUT_TITLE, "Quorvane   Version  7.0.0.1");
      SetDlgItemTextA(hDlg, IDC_QV_ABOUT_LIBRARIES, "Velk7.DLL ﾊﾞｰｼﾞｮﾝ\t\t7.0.0.1");
      QvDrawWindow(hDlg, s_picture);
      // Pressing OK ends the modal loop and lets OnAppAbout return to the test.
      SendMessageA(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    }
  };
  const UINT_PTR timer = SetTimer(NULL, 0, 30, &Script::OnTimer);
  app.OnAppAbout();
  KillTimer(NULL, timer);
  EXPECT_EQ(strTitle, s_title);
  EXPECT_EQ(std::string((LPCSTR)CVELKApp::AboutLibraryText()), s_libraries);
  EXPECT_TRUE(QvMatchesGolden(s_picture, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/about_100.bmp"), 8, 0));
}
