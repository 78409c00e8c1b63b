// LinksetTestSupport.h - what the registration tool's tests share: files, processes, the
// registry and the driver manager's list of data sources.
#pragma once

#include <windows.h>
#include <set>
#include <string>
#include <vector>

namespace lktest {

std::string ReadFileBytes(const std::wstring& path);  // "" when missing
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);
FILETIME LastWriteTime(const std::wstring& path);
void DeleteTree(const std::wstring& folder);
std::wstring FolderOfThisProgram();  // with trailing backslash

// Starts a program with the command line given (its first word is what the program sees as
// its own name), waits for it and answers its exit code; ~0u when it could not be started or
// did not end in time.
DWORD RunProgram(const std::wstring& program, const std::wstring& commandLine, const std::wstring& cwd,
                 DWORD timeoutMs);

// Names of the data sources the driver manager lists (SQLDataSourcesW).
std::set<std::string> DriverManagerSources();
// Connects to a data source without user or password; "" on success, else the diagnostics.
std::string ConnectTo(const std::string& dsn);

bool RegistryHasKey(const std::wstring& path);  // below HKEY_LOCAL_MACHINE
bool RegistryString(const std::wstring& path, const std::wstring& name, std::wstring* value);
std::set<std::wstring> RegistrySubkeys(const std::wstring& path);
std::set<std::wstring> RegistryValueNames(const std::wstring& path);

// Child mode of the test program: stands in for a batch file's long-running command. It
// waits for its parent (the batch file's command processor) to end, writes "exit <code>" to
// resultPath (or "no parent" when the parent was already gone) and signals the named event.
int WaitForParentMode(const wchar_t* resultPath, const wchar_t* eventName);

}  // namespace lktest
