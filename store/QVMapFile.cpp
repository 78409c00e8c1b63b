// QVMapFile.cpp - map files of the data sets: sizing, mapping, growing and closing.
#include "QVMapFile.h"

#include <limits.h>
#include <stdio.h>

namespace {

const QVMapFileApi kRealApi = {&SetEndOfFile, &CreateFileMappingA, &MapViewOfFile, &WriteFile, &GetDiskFreeSpaceExA};
QVMapFileApi g_api = kRealApi;

// Zero bytes written over [llFrom, llTo) so that the disk gives the room now.
BOOL ReserveRange(HANDLE hFile, LONGLONG llFrom, LONGLONG llTo) {
  static const char s_zeros[1 << 16] = {};
  LARGE_INTEGER li;
  li.QuadPart = llFrom;
  if (!SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN)) return FALSE;
  for (LONGLONG ll = llFrom; ll < llTo;) {
    const DWORD n = static_cast<DWORD>(llTo - ll < static_cast<LONGLONG>(sizeof s_zeros) ? llTo - ll : sizeof s_zeros);
    DWORD nWritten = 0;
    if (!g_api.pfnWriteFile(hFile, s_zeros, n, &nWritten, nullptr) || nWritten != n) return FALSE;
    ll += n;
  }
  return TRUE;
}

// A generation counter that has run this far means something keeps creating mappings under
// our names; give up rather than loop.
const int kMaxFreshTries = 64;

// Bytes the view at pView covers (whole pages).
SIZE_T ViewBytes(const void* pView) {
  MEMORY_BASIC_INFORMATION mbi;
  if (VirtualQuery(pView, &mbi, sizeof(mbi)) != sizeof(mbi)) return 0;
  return mbi.RegionSize;
}

void* MapWholeView(HANDLE hMapping, LONGLONG llBytes) {
  return g_api.pfnMapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, static_cast<SIZE_T>(llBytes));
}

// Creates a mapping of llBytes under pszName. Returns null when the name is already taken
// (bExisted set, the handle of the existing object in hExisting) or on failure.
HANDLE CreateMapping(HANDLE hFile, LPCSTR pszName, LONGLONG llBytes, bool& bExisted, HANDLE& hExisting) {
  bExisted = false;
  hExisting = nullptr;
  SetLastError(ERROR_SUCCESS);
  HANDLE h = g_api.pfnCreateFileMappingA(hFile, nullptr, PAGE_READWRITE, static_cast<DWORD>(llBytes >> 32),
                                         static_cast<DWORD>(llBytes & 0xFFFFFFFF), pszName);
  if (h && GetLastError() == ERROR_ALREADY_EXISTS) {
    bExisted = true;
    hExisting = h;
    return nullptr;
  }
  return h;
}

}  // namespace

QVMapFileApi& QVGetMapFileApi() { return g_api; }

void QVResetMapFileApi() { g_api = kRealApi; }

void QVFormatMapName(char* pszOut, size_t nOut, DWORD dwProcessId, LPCSTR pszKey, int nGeneration) {
  if (nGeneration > 0)
    snprintf(pszOut, nOut, "%lu:%s#%d", static_cast<unsigned long>(dwProcessId), pszKey, nGeneration);
  else
    snprintf(pszOut, nOut, "%lu:%s", static_cast<unsigned long>(dwProcessId), pszKey);
}

LONGLONG QVGetFolderFreeBytes(LPCSTR pszFolder) {
  ULARGE_INTEGER free = {}, total = {}, all = {};
  if (!pszFolder || !g_api.pfnGetDiskFreeSpaceExA(pszFolder, &free, &total, &all)) return -1;
  return free.QuadPart > static_cast<ULONGLONG>(LLONG_MAX) ? LLONG_MAX : static_cast<LONGLONG>(free.QuadPart);
}

LONGLONG QVGetFileSize(HANDLE hFile) {
  LARGE_INTEGER li;
  if (!hFile || !GetFileSizeEx(hFile, &li)) return -1;
  return li.QuadPart;
}

BOOL QVSetFileSize(HANDLE hFile, LONGLONG llBytes) {
  if (!hFile || llBytes < 0) return FALSE;
  const LONGLONG llOld = QVGetFileSize(hFile);
  if (llOld < 0) return FALSE;
  LARGE_INTEGER li;
  if (llBytes > llOld && !ReserveRange(hFile, llOld, llBytes)) {
    li.QuadPart = llOld;  // M4: what the disk gave is handed back
    if (SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN)) SetEndOfFile(hFile);
    return FALSE;
  }
  li.QuadPart = llBytes;
  if (!SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN)) return FALSE;
  return g_api.pfnSetEndOfFile(hFile);
}

int QVCreateSizedFile(int nResize, HANDLE& hFile, LPCSTR pszPath, LONGLONG llBytes) {
  hFile = CreateFileA(pszPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    hFile = nullptr;
    return -1;
  }
  return QVSizeOpenedFile(nResize, hFile, GetLastError() != ERROR_ALREADY_EXISTS, pszPath, llBytes);
}

int QVSizeOpenedFile(int nResize, HANDLE& hFile, BOOL bNew, LPCSTR pszPath, LONGLONG llBytes) {
  if (!bNew && nResize != 1) return 0;
  if (!QVSetFileSize(hFile, llBytes)) {
    CloseHandle(hFile);
    hFile = nullptr;
    // An existing file keeps its records: only a file made just now goes again.
    if (bNew) DeleteFileA(pszPath);
    return -1;
  }
  return bNew ? 1 : 0;
}

void* QVMapFile(HANDLE& hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes, int& nGeneration) {
  nGeneration = 0;
  hMapping = nullptr;
  bool bExisted = false;
  HANDLE hExisting = nullptr;
  HANDLE h = CreateMapping(hFile, pszName, llBytes, bExisted, hExisting);
  if (bExisted) {
    // A mapping of this name is still open in the process: use it when it is big enough.
    void* pView = MapWholeView(hExisting, 0);
    if (pView && static_cast<LONGLONG>(ViewBytes(pView)) >= llBytes) {
      hMapping = hExisting;
      return pView;
    }
    if (pView) UnmapViewOfFile(pView);
    CloseHandle(hExisting);
    void* pFresh = QVMapFileFresh(hFile, hMapping, pszName, llBytes, nGeneration);
    if (!pFresh) {
      CloseHandle(hFile);
      hFile = nullptr;
    }
    return pFresh;
  }
  if (!h) {
    CloseHandle(hFile);
    hFile = nullptr;
    return nullptr;
  }
  void* pView = MapWholeView(h, llBytes);
  if (!pView) {
    CloseHandle(h);
    CloseHandle(hFile);
    hFile = nullptr;
    return nullptr;
  }
  hMapping = h;
  return pView;
}

void* QVMapFileFresh(HANDLE hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes, int& nGeneration) {
  hMapping = nullptr;
  char szName[128];
  for (int nTry = 0; nTry < kMaxFreshTries; ++nTry) {
    int nNext = nGeneration + 1 + nTry;
    snprintf(szName, sizeof(szName), "%s#%d", pszName, nNext);
    bool bExisted = false;
    HANDLE hExisting = nullptr;
    HANDLE h = CreateMapping(hFile, szName, llBytes, bExisted, hExisting);
    if (bExisted) {
      CloseHandle(hExisting);
      continue;
    }
    if (!h) return nullptr;
    void* pView = MapWholeView(h, llBytes);
    if (!pView) {
      CloseHandle(h);
      return nullptr;
    }
    hMapping = h;
    nGeneration = nNext;
    return pView;
  }
  return nullptr;
}

void QVCloseMapping(void*& pView, HANDLE& hMapping, HANDLE& hFile) {
  if (pView) {
    FlushViewOfFile(pView, 0);
    UnmapViewOfFile(pView);
    pView = nullptr;
  }
  if (hMapping) {
    CloseHandle(hMapping);
    hMapping = nullptr;
  }
  if (hFile) {
    FlushFileBuffers(hFile);
    CloseHandle(hFile);
    hFile = nullptr;
  }
}
