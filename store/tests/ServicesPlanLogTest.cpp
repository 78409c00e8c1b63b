// Daily log: file name and folders, line format, purge, two writers.
#include <gtest/gtest.h>

#include <stdio.h>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "CQPlanLog.h"
#include "CQStoreSettings.h"

namespace {

// The lookup is installed as a plain function pointer and cannot carry state, so the tests pass
// the parameter's value and presence through these two globals.
std::string g_meslogValue;
bool g_meslogPresent = false;

// FALSE means that the parameter does not exist, which differs from an empty value. Any other name
// is refused too, so a purge that asked for the wrong parameter would see none.
BOOL LookupMeslog(LPCSTR pszName, CString& strValue) {
  if (!g_meslogPresent || strcmp(pszName, "MESLOGDATECOUNT") != 0) return FALSE;
  strValue = g_meslogValue.c_str();
  return TRUE;
}

// RemoveDirectory accepts only an empty folder, so the contents go first, depth first. A missing
// folder fails both calls harmlessly, which lets SetUp call this before anything exists.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      // The search also returns these two entries. Following them would recurse without end or
      // climb into the parent folder.
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      // Attributes are a bit set, so a folder may carry other bits as well; an equality test would
      // miss those.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        ::DeleteFileA(path.c_str());
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
  }
  ::RemoveDirectoryA(folder.c_str());
}

// Binary mode keeps each \r\n as two bytes, which Lines depends on. A file that cannot be opened
// reads as empty, so tests that need to tell the two apart call Exists first.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Touch(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (f) fclose(f);
}

std::string Today() {
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  char sz[16];
  snprintf(sz, sizeof(sz), "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
  return sz;
}

// The log takes its folder from the global store settings and its parameter from a global lookup.
// Both are replaced for each test and put back afterwards, since later tests in the same process
// share them.
class PlanLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    char sz[MAX_PATH + 64];
    // GetTempPath returns a path that ends in a backslash, so none is written before the folder
    // name. The process id keeps test runs going on at the same time out of each other's folders.
    snprintf(sz, sizeof(sz), "%sqvlog_%lu", temp, static_cast<unsigned long>(::GetCurrentProcessId()));
    root_ = sz;
    RemoveTree(root_);
    ASSERT_TRUE(::CreateDirectoryA(root_.c_str(), NULL));
    CQStoreSettings& s = QVStoreSettings();
    // Assigning a fresh object resets every setting first, so a strSubFolder left by another test
    // cannot slip into the path expected below.
    s = CQStoreSettings();
    s.strRoot = root_.c_str();
    s.strDataSource = "S01QV7";
    s.strOwner = "OWNER";
    s.strDataLang = "Jpn";
    // This path is only computed here. Of all these folders SetUp creates just the root, and the
    // log has to make the rest.
    folder_ = root_ + "\\S01QV7\\OWNER\\Jpn";
    g_meslogPresent = false;
    CQPlanLog::SetParameterLookup(&LookupMeslog);
  }
  void TearDown() override {
    CQPlanLog::SetParameterLookup(NULL);
    QVStoreSettings() = CQStoreSettings();
    RemoveTree(root_);
  }
  std::string root_, folder_;
};

// Group 1 is the text after the stamp. It excludes \r and \n, so two lines run together cannot
// pass as one.
const std::regex kLine("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ([^\\r\\n]*)\\r\\n");

// Returns the texts without their stamps. A line with a bad stamp or no line end is not dropped
// but marked, so that comparing with the expected texts fails and shows the offending bytes.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> texts;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      texts.push_back("<unterminated>" + bytes.substr(pos));
      break;
    }
    // The two bytes of the line end are included because regex_match must cover the whole string
    // and the pattern ends in \r\n.
    std::string line = bytes.substr(pos, end + 2 - pos);
    std::smatch m;
    texts.push_back(std::regex_match(line, m, kLine) ? m[1].str() : "<malformed>" + line);
    pos = end + 2;
  }
  return texts;
}

}  // namespace

TEST_F(PlanLogTest, TheFirstWriteMakesTheFoldersAndTheDayFileLaterWritesAppend) {
  CQPlanLog log;
  EXPECT_EQ(CString(folder_.c_str()), log.GetFolder());
  const std::string file = folder_ + "\\" + Today() + ".LOG";
  EXPECT_EQ(CString(file.c_str()), log.GetFileName());
  log.Write("ロード開始 [品目]");
  // The percent sign shows that the text is written as it stands and not treated as a format
  // string.
  log.Write("50% done");
  ASSERT_TRUE(Exists(file));
  // The file is read while the log is still open, so a line must have reached the file by the time
  // Write returns, and the log's handle must allow others to read.
  const std::string bytes = ReadAll(file);
  EXPECT_EQ((std::vector<std::string>{"ロード開始 [品目]", "50% done"}), Lines(bytes));
  // The stamp is the local time of the write, followed by " : ".
  SYSTEMTIME st;
  ::GetLocalTime(&st);
  char date[16];
  // Only the date is compared, because the seconds may have moved on since the write.
  snprintf(date, sizeof(date), "%04d/%02d/%02d ", st.wYear, st.wMonth, st.wDay);
  EXPECT_EQ(0u, bytes.find(date));
  // The stamp takes 10 characters for the date, 1 blank and 8 for the time, so the separator
  // starts at index 19.
  EXPECT_EQ(" : ", bytes.substr(19, 3));
  // Code page 932 bytes as given ("品" is 0x95 0x69).
  EXPECT_NE(std::string::npos, bytes.find("\x95\x69\x96\xDA"));
  log.Close();
  // A new object on an existing day file must add to it: two lines from the first log and one from
  // this make three.
  CQPlanLog again;
  again.Write("third");
  EXPECT_EQ(3u, Lines(ReadAll(file)).size());
}

TEST_F(PlanLogTest, ASubFolderSitsBetweenDataSourceAndOwnerAndTruncateEmptiesTheFile) {
  QVStoreSettings().strSubFolder = "SUB";
  CQPlanLog log;
  const std::string file = root_ + "\\S01QV7\\SUB\\OWNER\\Jpn\\" + Today() + ".LOG";
  log.Write("one");
  ASSERT_TRUE(Exists(file));
  // The first log lets go of the file before another object opens it for truncation.
  log.Close();
  CQPlanLog fresh;
  ASSERT_TRUE(fresh.Open(TRUE));
  EXPECT_TRUE(fresh.Open(FALSE));  // already open: success, nothing changes
  fresh.Write("two");
  EXPECT_EQ((std::vector<std::string>{"two"}), Lines(ReadAll(file)));
}

TEST_F(PlanLogTest, TheSecondLogStartsDisabledAndWritesLog2FilesOnceEnabled) {
  CQPlanLog second(1);
  second.Write("dropped");
  // A disabled log must not touch the disk at all, so even the folder is still absent after the
  // dropped write.
  EXPECT_FALSE(Exists(folder_));
  second.Enable(TRUE);
  second.Write("kept");
  const std::string file = folder_ + "\\" + Today() + ".LOG2";
  EXPECT_EQ((std::vector<std::string>{"kept"}), Lines(ReadAll(file)));
}

TEST_F(PlanLogTest, AFolderThatCannotBeMadeIsReportedOncePerOpenAndTheLineDropped) {
  // CreateDirectory makes a single level, and the parent "missing" does not exist, so creating the
  // root has to fail.
  QVStoreSettings().strRoot = (root_ + "\\missing\\deeper").c_str();
  // The script answers the message box with OK and records it, so the test neither stops for a
  // user nor loses the text.
  CPromptScript script(IDOK);
  CQPlanLog log;
  log.Write("lost");
  log.Write("lost again");
  // The log stays closed after a failure, so each Write tries to open it again and reports again:
  // two writes, two boxes.
  ASSERT_EQ(2, script.GetCount());
  EXPECT_EQ(CString("Error(CreateDirectory)"), script.GetRecord(0).strCaption);
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), script.GetRecord(0).nType & MB_ICONMASK);
  EXPECT_FALSE(script.GetText(0).IsEmpty());
  EXPECT_FALSE(log.IsOpen());
}

TEST_F(PlanLogTest, PurgeKeepsTheNewestFilesOfItsOwnKind) {
  // The number deleted is the number of files less the count kept: 5 - 3 = 2, and 9 - 7 = 2 with
  // the default. A lone file is the exception and survives even a count of 0, whereas three files
  // with count 0 all go.
  struct Case {
    const char* what;
    bool present;
    const char* value;
    int files;
    int deleted;  // oldest files removed
  } cases[] = {
      {"count 3 of 5 days", true, "3", 5, 2},
      {"one file whatever the count", true, "0", 1, 0},
      {"no parameter keeps 7", false, "", 9, 2},
      {"a typo keeps 7 instead of purging all", true, "abc", 9, 2},
      {"a negative count keeps 7", true, "-4", 9, 2},
      {"count 0 of 3 days", true, "0", 3, 3},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty tree, since files kept by the one before would be counted
    // again.
    RemoveTree(root_);
    ::CreateDirectoryA(root_.c_str(), NULL);
    CQPlanLog log;
    ASSERT_EQ(1, log.CreateFolders());
    std::vector<std::string> files;
    for (int d = 0; d < c.files; ++d) {
      char name[32];
      // The zero-padded day makes name order equal to date order, so index 0 in the list is the
      // oldest file.
      snprintf(name, sizeof(name), "\\202301%02d.LOG", d + 1);
      files.push_back(folder_ + name);
      Touch(files.back());
    }
    Touch(folder_ + "\\20221231.LOG2");  // another kind: never purged with the main log
    g_meslogPresent = c.present;
    g_meslogValue = c.value;
    EXPECT_EQ(1, log.PurgeOldLogs(1)) << c.what;
    // For 5 files and 2 deleted, indexes 0 and 1 must be gone and 2 to 4 must remain, so this
    // checks which files went as well as how many.
    for (int d = 0; d < c.files; ++d) EXPECT_EQ(d >= c.deleted, Exists(files[d])) << c.what << " file " << d;
    EXPECT_TRUE(Exists(folder_ + "\\20221231.LOG2")) << c.what;
    EXPECT_EQ(1, log.PurgeOldLogs(0));
  }
}

TEST_F(PlanLogTest, ADisabledSecondLogStillPurgesItsFilesAndTheOpenFileStays) {
  CQPlanLog log;
  log.Write("today");  // the open day file cannot be deleted
  for (int d = 1; d <= 3; ++d) {
    char name[32];
    snprintf(name, sizeof(name), "\\202301%02d.LOG2", d);
    Touch(folder_ + name);
  }
  g_meslogPresent = true;
  g_meslogValue = "1";
  // This log is never enabled; being disabled stops its writing but not its purge. With a count of
  // 1 the newest of its three files is left.
  CQPlanLog second(1);
  second.PurgeOldLogs(1);
  EXPECT_FALSE(Exists(folder_ + "\\20230101.LOG2"));
  EXPECT_FALSE(Exists(folder_ + "\\20230102.LOG2"));
  EXPECT_TRUE(Exists(folder_ + "\\20230103.LOG2"));
  g_meslogValue = "0";
  log.PurgeOldLogs(1);
  EXPECT_TRUE(Exists(folder_ + "\\" + Today() + ".LOG"));  // still open: skipped
}

// Blanks around the number and a plus sign are accepted. Anything else that is not wholly a
// number, and any negative, gives the default of 7, while a number too large is capped at
// MAX_PURGE_FILES.
TEST(PlanLogKeepCount, OnlyAWholeNumberIsTaken) {
  struct Case {
    const char* text;
    int keep;
  } cases[] = {{"3", 3}, {" 5 ", 5}, {"+2", 2}, {"0", 0}, {"abc", 7}, {"", 7}, {"3x", 7},
               {"-2", 7}, {"99999999999999", CQPlanLog::MAX_PURGE_FILES}};
  for (const Case& c : cases) EXPECT_EQ(c.keep, CQPlanLog::KeepCountFrom(c.text)) << c.text;
}

TEST_F(PlanLogTest, LinesFromTwoThreadsNeverInterleave) {
  CQPlanLog log;
  // Opening before the threads start means that they contend over writing lines and not over the
  // first open.
  ASSERT_TRUE(log.Open(FALSE));
  const int kLines = 300;
  auto writer = [&log](const char* tag) {
    // A line of one repeated letter betrays even a single foreign character from the other thread.
    std::string text(200, tag[0]);
    for (int i = 0; i < kLines; ++i) log.Write(text.c_str());
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  std::vector<std::string> lines = Lines(ReadAll(folder_ + "\\" + Today() + ".LOG"));
  // The count catches lost lines and must hold before the contents are looked at: 2 * 300 = 600.
  ASSERT_EQ(static_cast<size_t>(2 * kLines), lines.size());
  for (const std::string& line : lines)
    EXPECT_TRUE(line == std::string(200, 'A') || line == std::string(200, 'B')) << line.substr(0, 40);
}
