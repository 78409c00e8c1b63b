// QVFolderFile.cpp - deletes and writes that stay inside a data folder.
#include "QVFolderFile.h"

#include <string>

namespace {

// The path a handle resolves to, as ResolvedPath gives it.
std::string ResolvedPathOf(HANDLE h) {
  char sz[MAX_PATH * 2] = {};
  const DWORD n = GetFinalPathNameByHandleA(h, sz, sizeof(sz), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= sizeof(sz)) return std::string();
  std::string s = sz;
  if (s.compare(0, 4, "\\\\?\\") == 0) s.erase(0, 4);
  while (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

// The resolved path of an open-able file or folder, without the "\\?\" prefix; empty when
// it cannot be opened.
std::string ResolvedPath(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, NULL);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  std::string s = ResolvedPathOf(h);
  CloseHandle(h);
  return s;
}

bool IsReparsePoint(const std::string& path) {
  const DWORD dw = GetFileAttributesA(path.c_str());
  return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

BOOL QVIsOwnEntry(LPCSTR pszFolder, LPCSTR pszName) {
  const std::string folder = pszFolder ? pszFolder : "";
  const std::string path = folder + "\\" + (pszName ? pszName : "");
  if (IsReparsePoint(path)) return FALSE;
  const std::string resolvedFolder = ResolvedPath(folder);
  const std::string resolved = ResolvedPath(path);
  if (resolvedFolder.empty() || resolved.empty()) return FALSE;
  const std::string expected = resolvedFolder + "\\" + pszName;
  return _stricmp(expected.c_str(), resolved.c_str()) == 0;
}

BOOL QVDeleteFolderFile(LPCSTR pszFolder, LPCSTR pszName) {
  const std::string path = std::string(pszFolder ? pszFolder : "") + "\\" + (pszName ? pszName : "");
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return DeleteFileA(path.c_str());
  if (!QVIsOwnEntry(pszFolder, pszName)) {
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return FALSE;
  }
  return DeleteFileA(path.c_str());
}

HANDLE QVOpenFolderFile(LPCSTR pszFolder, LPCSTR pszName, DWORD dwShare, BOOL& bCreated) {
  bCreated = FALSE;
  const std::string folder = pszFolder ? pszFolder : "";
  const std::string name = pszName ? pszName : "";
  const std::string path = folder + "\\" + name;
  const DWORD dwAccess = GENERIC_READ | GENERIC_WRITE;
  // New only: the creation refuses any name that is there, a dangling link included, so no
  // link's target is ever made here.
  HANDLE h = CreateFileA(path.c_str(), dwAccess, dwShare, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h != INVALID_HANDLE_VALUE) {
    bCreated = TRUE;
    return h;
  }
  const DWORD dwCreateError = GetLastError();
  if (dwCreateError != ERROR_FILE_EXISTS && dwCreateError != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
  if (IsReparsePoint(path)) {
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return INVALID_HANDLE_VALUE;
  }
  h = CreateFileA(path.c_str(), dwAccess, dwShare, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    // There for the creation, missing for the open: a link to nowhere.
    const DWORD dwOpenError = GetLastError();
    const bool bNowhere = dwOpenError == ERROR_FILE_NOT_FOUND || dwOpenError == ERROR_PATH_NOT_FOUND;
    SetLastError(bNowhere ? ERROR_CANT_ACCESS_FILE : dwOpenError);
    return INVALID_HANDLE_VALUE;
  }
  // What the handle reached must be the folder's own name: checked on the handle itself, so
  // that a name swapped for a link after a check on the path cannot slip through.
  const std::string resolvedFolder = ResolvedPath(folder);
  const std::string resolved = ResolvedPathOf(h);
  if (resolvedFolder.empty() || resolved.empty() ||
      _stricmp((resolvedFolder + "\\" + name).c_str(), resolved.c_str()) != 0) {
    CloseHandle(h);
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

BOOL QVLockDataFolder(LPCSTR pszFolder, HANDLE& hLock) {
  const std::string path = std::string(pszFolder ? pszFolder : "") + "\\" + QV_FOLDER_LOCK_FILE;
  hLock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, NULL);
  if (hLock != INVALID_HANDLE_VALUE) return TRUE;
  hLock = NULL;
  return FALSE;
}
