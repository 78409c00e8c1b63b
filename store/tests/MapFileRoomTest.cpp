// A map file's room on the disk: sizing writes the bytes instead of leaving a sparse hole
// (whose pages fault at their first touch when the disk is full), and a disk that refuses
// the room fails the sizing and leaves the file as it was (M3, M4).
#include <gtest/gtest.h>

#include <string>

#include "QVMapFile.h"

namespace {

std::string TempPath(const char* pszName) {
  char sz[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, sz);
  return std::string(sz) + pszName + std::to_string(GetCurrentProcessId());
}

LONGLONG Allocated(HANDLE h) {
  FILE_STANDARD_INFO info = {};
  if (!GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info)) return -1;
  return info.AllocationSize.QuadPart;
}

// A disk with room for this many more bytes.
LONGLONG g_llRoom = 0;
BOOL WINAPI WriteWithinRoom(HANDLE h, LPCVOID p, DWORD n, LPDWORD pn, LPOVERLAPPED po) {
  if (static_cast<LONGLONG>(n) > g_llRoom) {
    SetLastError(ERROR_DISK_FULL);
    if (pn) *pn = 0;
    return FALSE;
  }
  g_llRoom -= n;
  return WriteFile(h, p, n, pn, po);
}

struct RealApiBack {
  ~RealApiBack() { QVResetMapFileApi(); }
};

}  // namespace

TEST(MapFileRoom, ASizedFileHasItsRoomBeforeItIsMapped) {
  const std::string path = TempPath("qvroom_");
  const LONGLONG llBytes = 8ll << 20;
  HANDLE h = nullptr;
  ASSERT_EQ(QVCreateSizedFile(1, h, path.c_str(), llBytes), 1);
  EXPECT_EQ(QVGetFileSize(h), llBytes);
  EXPECT_GE(Allocated(h), llBytes) << "the file is sparse";
  // A growth gets its room the same way.
  EXPECT_TRUE(QVSetFileSize(h, 2 * llBytes));
  EXPECT_GE(Allocated(h), 2 * llBytes) << "the growth is sparse";
  CloseHandle(h);
  DeleteFileA(path.c_str());
}

TEST(MapFileRoom, ADiskThatRefusesTheRoomFailsTheSizing) {
  RealApiBack back;
  const std::string path = TempPath("qvfull_");
  QVGetMapFileApi().pfnWriteFile = &WriteWithinRoom;
  // A new file: refused, and gone again (M3).
  g_llRoom = 1 << 20;
  HANDLE h = nullptr;
  EXPECT_EQ(QVCreateSizedFile(1, h, path.c_str(), 4ll << 20), -1);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  // An existing file that cannot grow keeps its size (M4).
  g_llRoom = 1 << 20;
  ASSERT_EQ(QVCreateSizedFile(1, h, path.c_str(), 512 << 10), 1);
  EXPECT_FALSE(QVSetFileSize(h, 4ll << 20));
  EXPECT_EQ(QVGetFileSize(h), 512 << 10);
  CloseHandle(h);
  DeleteFileA(path.c_str());
}
