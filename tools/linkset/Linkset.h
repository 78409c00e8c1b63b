// Linkset.h - the data-source registration tool (Linkset32.exe) and its batch helper.
//
// Design note
// Linkset32 is the console tool an installer runs to add or remove the product's 38 ODBC
// data sources. ADD starts "Tessvarn.bat" beside the program and waits for it (at most ten
// minutes); REMOVE deletes the data sources. Problems are written as short codes to
// "linksetlog.txt" in the current directory; nothing is shown.
//
// Here the data sources live in two stores: the driver manager's odbc.ini (the store ODBC
// connections actually use) and the machine's ODBC registry keys (the store that programs
// reading the registry see). Tessvarn.bat fills both through LinksetDsn.exe; REMOVE empties
// both.
//
// Invariants
//  1. The exit code of Linkset32 is 0 in every case.
//  2. ADD writes no log line, whatever happens to the batch file.
//  3. REMOVE touches only the 38 names of g_linksetSources, in both stores; everything else
//     in odbc.ini keeps its bytes, and a REMOVE with nothing to remove changes nothing and
//     logs nothing.
//  4. A batch file still running when the wait ends is terminated with exit code 1.
//  5. The folder of the batch file is the folder of the running program, whatever its
//     file name and however it was started.
#pragma once

#include <windows.h>
#include <string>

// The product's data sources, in the order they are registered and removed.
constexpr int kLinksetSourceCount = 38;
extern const char* const g_linksetSources[kLinksetSourceCount];

// Log codes of linksetlog.txt.
#define LINKSET_LOG_KEY_OPEN "01 %d"   // an ODBC configuration store cannot be opened
#define LINKSET_LOG_EXCEPTION "03"     // an exception while removing
#define LINKSET_LOG_BAD_ARGUMENT "04"  // no argument, or neither ADD nor REMOVE

// Appends one line to linksetlog.txt in the current directory; a log that cannot be opened
// loses the line.
void LinksetLog(const char* line);
void LinksetLogCode(int code);  // "01 <code>"

// The ten-minute wait of ADD, shortened only by the test seam (see LinksetAdd.cpp).
DWORD LinksetWaitMilliseconds();

// Folder of a program path, with its trailing backslash ("" when the path has none).
std::wstring LinksetFolderOf(const std::wstring& programPath);

void LinksetAdd(const wchar_t* argv0);
void LinksetRemove();

// Registry path of the machine-wide ODBC configuration.
extern const wchar_t kOdbcIniKey[];          // SOFTWARE\ODBC\ODBC.INI
extern const wchar_t kOdbcDataSourcesKey[];  // SOFTWARE\ODBC\ODBC.INI\ODBC Data Sources

// A data-source name of the list as UTF-16 (the list is 8-bit text).
std::wstring LinksetWide(const char* text);
