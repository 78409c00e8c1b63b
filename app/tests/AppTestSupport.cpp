// AppTestSupport.cpp - helpers of the shell's tests.
#include "AppTestSupport.h"

#include <stdio.h>

std::string StubFolder(const char* pszName) {
  std::string str = std::string("Z:") + QV_APP_STUBS + "/" + pszName;
  for (char& c : str)
    if (c == '/') c = '\\';
  return str;
}

std::string MakeTempFolder(const char* pszPrefix) {
  static int s_nSerial = 0;
  char szTemp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, szTemp);
  char szName[MAX_PATH];
  snprintf(szName, sizeof(szName), "%s%s_%lu_%d", szTemp, pszPrefix, GetCurrentProcessId(), ++s_nSerial);
  RemoveTree(szName);
  CreateDirectoryA(szName, NULL);
  return szName;
}

void RemoveTree(const std::string& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string strName = fd.cFileName;
      if (strName == "." || strName == "..") continue;
      const std::string strPath = strFolder + "\\" + strName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(strPath);
      else
        DeleteFileA(strPath.c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(strFolder.c_str());
}

std::string ReadAll(const std::string& strPath) {
  std::string str;
  FILE* f = fopen(strPath.c_str(), "rb");
  if (!f) return str;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) str.append(buf, n);
  fclose(f);
  return str;
}

int CountFiles(const std::string& strFolder, const char* pszPattern) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\" + pszPattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

void ForgetAppLayout() { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\BRENMOOR\\Quorvane\\7.1\\VIEWSVISIBLE"); }
