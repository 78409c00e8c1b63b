// ViewerStub.cpp - a stand-in for the manual viewers: appends its command line (after the
// program name) as one line to "viewer-args.txt" beside itself, signals the event
// "QvViewerStubStarted", and, while a test holds the event "QvViewerStubRelease", stays
// running until the test sets it.
#include <windows.h>

#include <stdio.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int) {
  char szPath[MAX_PATH] = {};
  GetModuleFileNameA(NULL, szPath, sizeof(szPath));
  char* pszSlash = strrchr(szPath, '\\');
  if (pszSlash) pszSlash[1] = '\0';
  strncat(szPath, "viewer-args.txt", sizeof(szPath) - strlen(szPath) - 1);
  if (FILE* pFile = fopen(szPath, "ab")) {
    fprintf(pFile, "%s\n", lpCmdLine ? lpCmdLine : "");
    fclose(pFile);
  }
  if (HANDLE hStarted = OpenEventA(EVENT_MODIFY_STATE, FALSE, "QvViewerStubStarted")) {
    SetEvent(hStarted);
    CloseHandle(hStarted);
  }
  if (HANDLE hRelease = OpenEventA(SYNCHRONIZE, FALSE, "QvViewerStubRelease")) {
    WaitForSingleObject(hRelease, 60000);
    CloseHandle(hRelease);
  }
  return 0;
}
