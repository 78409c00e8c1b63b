// Deletes in a data folder never reach outside it: a map file name that is a symbolic link
// to a file elsewhere is refused and its target stays. The links are made by
// tests/link-check.sh (a Windows program under Wine cannot make host links), which names the
// folders in QV_LINK_FOLDER and QV_LINK_OUTSIDE and checks the targets again afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "CQVelkd.h"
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
