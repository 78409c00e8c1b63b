// AppTestSupport.h - helpers of the shell's tests: the stand-in libraries' folders, a
// temporary folder, reading a file, and an application object per test.
#pragma once

#include <windows.h>

#include <string>

// "<build>\app-stubs\<name>" as a Windows path (ex4, ex3, lang).
std::string StubFolder(const char* pszName);
// A new empty folder under the temporary folder; RemoveTree deletes it with its contents.
std::string MakeTempFolder(const char* pszPrefix);
// Forgets the window layout a program recorded at its close (the profile is the prefix's, so
// a layout one test left would open its views at the next test's start).
void ForgetAppLayout();
void RemoveTree(const std::string& strFolder);
std::string ReadAll(const std::string& strPath);
int CountFiles(const std::string& strFolder, const char* pszPattern);

// Makes SetDllDirectory point at a folder for the scope (nullptr: none).
class DllFolder {
public:
  explicit DllFolder(const char* pszFolder) { SetDllDirectoryA(pszFolder); }
  ~DllFolder() { SetDllDirectoryA(NULL); }
};

// Sets an environment variable for the scope.
class EnvVar {
public:
  EnvVar(const char* pszName, const char* pszValue) : m_strName(pszName) { SetEnvironmentVariableA(pszName, pszValue); }
  ~EnvVar() { SetEnvironmentVariableA(m_strName.c_str(), NULL); }

private:
  std::string m_strName;
};
