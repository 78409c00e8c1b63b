// Deletes and writes in a data folder never reach outside it: a map file name that is a
// symbolic link to a file elsewhere is refused and its target stays; a link to nowhere is
// refused and its target is not made. The links are made by tests/link-check.sh (a Windows
// program under Wine cannot make host links), which names the folders in QV_LINK_FOLDER,
// QV_LINK_MAPS, QV_LINK_HEADER and QV_LINK_OUTSIDE and checks the targets again afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "CQVelkd.h"
#include "CQVelkm.h"
#include "StoreFixture.h"
#include "QVFolderFile.h"

namespace {

bool LinkTestExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(FolderFile, LinksOutOfTheFolderAreNeverFollowed) {
  const char* pszFolder = getenv("QV_LINK_FOLDER");
  const char* pszOutside = getenv("QV_LINK_OUTSIDE");
  if (!pszFolder || !pszOutside) GTEST_SKIP() << "runs under tests/link-check.sh, which makes the links";
  const std::string folder = pszFolder, outside = pszOutside;
  ASSERT_TRUE(LinkTestExists(outside + "\\job-target.dat"));

  // A plain file of the folder goes; a link to a file elsewhere is refused.
  EXPECT_TRUE(QVIsOwnEntry(folder.c_str(), "plain.dat"));
  EXPECT_TRUE(QVDeleteFolderFile(folder.c_str(), "plain.dat"));
  EXPECT_FALSE(LinkTestExists(folder + "\\plain.dat"));
  EXPECT_FALSE(QVIsOwnEntry(folder.c_str(), "JOB.dat"));
  EXPECT_FALSE(QVDeleteFolderFile(folder.c_str(), "JOB.dat"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CANT_ACCESS_FILE), GetLastError());
  EXPECT_TRUE(LinkTestExists(outside + "\\job-target.dat"));
  // A folder that is a link is not the folder's own either.
  EXPECT_FALSE(QVIsOwnEntry(folder.c_str(), "linked-folder"));

  // The data set's delete of its map files leaves the header link and its target alone.
  CQVelkd plan;
  plan.DeleteFiles(folder.c_str());
  EXPECT_TRUE(LinkTestExists(outside + "\\header-target.dat"));
  EXPECT_TRUE(LinkTestExists(folder + "\\VELKDHed.dat"));
}

// A map file's name that is a link, to a file elsewhere or to nowhere, fails the open with
// message 5209 naming the file; the file elsewhere keeps its bytes and no file is made where
// the dangling link points. The same for the plan set's header.
TEST(FolderFile, MapFilesAreNeverWrittenThroughLinks) {
  const char* pszMaps = getenv("QV_LINK_MAPS");
  const char* pszHeader = getenv("QV_LINK_HEADER");
  const char* pszOutside = getenv("QV_LINK_OUTSIDE");
  if (!pszMaps || !pszHeader || !pszOutside) GTEST_SKIP() << "runs under tests/link-check.sh, which makes the links";
  const std::string maps = pszMaps, header = pszHeader, outside = pszOutside;
  const std::string itemTarget = outside + "\\item-target.dat";
  ASSERT_EQ("item\n", storetest::ReadFileBytes(itemTarget));
  auto refusal = [](const std::string& path) {
    return "中間ファイル[" + path + "]はデータフォルダ内の通常のファイルではない（リンクなど）ため使用できません。";
  };
  const DWORD pid = GetCurrentProcessId();
  CString err;
  {
    CQVelkm master;
    ASSERT_EQ(0, master.OpenHeader(TRUE, maps.c_str(), pid, err)) << (LPCSTR)err;
    EXPECT_EQ(-1, master.OpenTables(TRUE, maps.c_str(), pid, err));
    EXPECT_EQ(refusal(maps + "\\ITEM.dat"), std::string(err));
    EXPECT_FALSE(master.IsOpen());
  }
  {
    CQVelkd plan;
    EXPECT_EQ(-1, plan.Open(TRUE, maps.c_str(), pid, err));
    EXPECT_EQ(refusal(maps + "\\JOB.dat"), std::string(err));
    EXPECT_FALSE(plan.IsOpen());
  }
  {
    CQVelkd plan;
    EXPECT_EQ(-1, plan.Open(TRUE, header.c_str(), pid, err));
    EXPECT_EQ(refusal(header + "\\VELKDHed.dat"), std::string(err));
  }
  EXPECT_EQ("item\n", storetest::ReadFileBytes(itemTarget));
  EXPECT_FALSE(LinkTestExists(outside + "\\job-missing.dat"));
  EXPECT_FALSE(LinkTestExists(outside + "\\header-missing.dat"));
  // The plain files of the folder were made and sized as ever.
  EXPECT_TRUE(LinkTestExists(maps + "\\VELKMHed.dat"));
}
