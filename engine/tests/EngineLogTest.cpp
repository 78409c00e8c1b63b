// The engine log inside the engine: labels, line layout, folder creation, the size cap,
// bounded lines and the once-only failure report through the prompt seam.
#include <gtest/gtest.h>
#include <afx.h>
#include "AfxPrompt.h"
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace engine_log_test {

namespace {
struct LogFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
  }
  std::string Folder() const { return root.Path() + "DSN\\OWNER\\JPN\\"; }
  std::string LogText() { return ReadWholeFile(Folder() + (LPCSTR)plan.GetLogFileName()); }
  // The lines without their time stamps ("YYYY/MM/DD hh:mm:ss : " is 22 bytes).
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    std::string text = LogText();
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) break;
      out.push_back(text.substr(pos + 22, end - pos - 22));
      pos = end + 2;
    }
    return out;
  }
};
}  // namespace

TEST_F(LogFixture, LabelsByCategoryAndOperation) {
  struct Case { int category, operation; const char* expected; };
  const Case cases[] = {
      {0, 1, "優先順位割 : [ 割  付 ] m"},     {1, 1, "山積み割付 : [ 割  付 ] m"},
      {2, -1, "最適割付   : m"},               {3, 6, "ガント操作 : [計画移動] m"},
      {4, 1, "山崩し割付 : [ 割  付 ] m"},     {5, -1, "その他     : m"},
      {-1, -1, "その他     : m"},              {6, 0, "データ作成 : [ ＭＲＰ ] m"},
      {7, -1, "在庫需要作成 : m"},             {9, 16, "その他     : m"},
      {3, 12, "ガント操作 : [計画左挿入] m"},  {3, 15, "ガント操作 : [詳細ｶﾚﾝﾀﾞｰ] m"},
  };
  for (const Case& c : cases) {
    plan.m_nLogCategory = c.category;
    plan.m_nOperation = c.operation;
    plan.WriteLog("%s", "m");
  }
  std::vector<std::string> lines = Bodies();
  ASSERT_EQ(lines.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < lines.size(); i++) EXPECT_EQ(lines[i], cases[i].expected) << i;
}

TEST_F(LogFixture, FileNamedForStartDateWithDefaults) {
  CLogFile log;
  EXPECT_STREQ(log.GetLogName(), "Quorvane.Log");
  EXPECT_EQ(log.m_nSizeLimitKB, 262144);
  CString expected = CTime::GetCurrentTime().Format("%Y%m%d.log");
  EXPECT_STREQ(plan.GetLogFileName(), expected);
  plan.WriteLog("x");
  EXPECT_STREQ(plan.m_log.GetFolder(), (root.Path() + "DSN\\OWNER\\JPN\\").c_str());
  EXPECT_TRUE(FileExists(Folder() + (LPCSTR)expected));
}

TEST_F(LogFixture, FolderIsFixedByTheFirstLine) {
  plan.WriteLog("first");
  host.SetSession("OTHER", "O2", "ENG", "");
  plan.WriteLog("second");
  EXPECT_EQ(Bodies().size(), 2u);
  EXPECT_FALSE(FileExists(root.Path() + "OTHER"));
}

TEST_F(LogFixture, SwitchesSilenceTheLog) {
  CPromptScript prompts(IDOK);
  plan.m_bLog = 0;
  plan.WriteLog("a");
  plan.m_bLog = 1;
  plan.m_bQuiet = 1;
  plan.WriteLog("b");
  EXPECT_FALSE(FileExists(Folder()));
  EXPECT_EQ(prompts.GetCount(), 0);
}

// A file of exactly the limit still takes one line; above it, none.
TEST_F(LogFixture, SizeCap) {
  plan.m_log.m_nSizeLimitKB = 1;
  plan.WriteLog("first");  // builds the folder
  std::string path = Folder() + (LPCSTR)plan.GetLogFileName();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::string exact(1024, 'x');
  DWORD written = 0;
  WriteFile(h, exact.data(), 1024, &written, NULL);
  CloseHandle(h);
  std::string text;
  plan.WriteLog("one more");
  text = LogText();
  size_t withOneMore = text.size();
  EXPECT_GT(withOneMore, 1024u);
  plan.WriteLog("dropped");
  EXPECT_EQ(LogText().size(), withOneMore);
}

// Long messages are cut to a 511-byte line on a character boundary; formats with % in a
// plain text are written verbatim through WriteLogText.
TEST_F(LogFixture, LinesAreBoundedAndTextIsVerbatim) {
  std::string longText;
  for (int i = 0; i < 400; i++) longText += "資";
  plan.WriteLog("%s", longText.c_str());
  plan.WriteLogText("100% of %s and %d");
  std::vector<std::string> lines = Bodies();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LE(lines[0].size(), 511u);
  EXPECT_GE(lines[0].size(), 510u);
  // The line still ends with a whole double-byte character.
  std::string body = lines[0].substr(plan.GetCategoryLabel().GetLength());
  EXPECT_EQ(body.size() % 2, 0u);
  EXPECT_EQ(body, longText.substr(0, body.size()));
  EXPECT_EQ(lines[1], "その他     : 100% of %s and %d");
}

// A log file that cannot be opened is reported once, not once per line.
TEST_F(LogFixture, UnopenableFileReportedOnce) {
  CPromptScript prompts(IDOK);
  VelkCreateFolders(Folder().c_str());
  CreateDirectoryA((Folder() + (LPCSTR)plan.GetLogFileName()).c_str(), NULL);  // a folder in the file's place
  for (int i = 0; i < 5; i++) plan.WriteLog("line %d", i);
  ASSERT_EQ(prompts.GetCount(), 1);
  EXPECT_EQ(prompts.GetText(0).Find("LogFile could not be opened\n"), 0);
  EXPECT_STREQ(prompts.GetRecord(0).strCaption, (Folder() + (LPCSTR)plan.GetLogFileName()).c_str());
}

TEST(VelkCreateFolders, NestedAndJapaneseNames) {
  CTempFolder root;
  std::string deep = root.Path() + "表示\\ソ能\\c\\";  // trail bytes 0x5C inside the names
  EXPECT_TRUE(VelkCreateFolders(deep.c_str()));
  EXPECT_TRUE(FileExists(deep));
  EXPECT_TRUE(VelkCreateFolders(deep.c_str()));  // existing folders are fine
}

}  // namespace engine_log_test
