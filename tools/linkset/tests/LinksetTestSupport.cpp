// LinksetTestSupport.cpp - files, processes, registry and driver-manager helpers of the tests.
#include "LinksetTestSupport.h"

#include <sql.h>
#include <sqlext.h>
#include <tlhelp32.h>
#include <cstdio>

#include "OdbcIniFile.h"

namespace lktest {

// A file that cannot be opened and an empty file both give "", so a test that must tell them apart
// also asks FileExists. Line ends are not translated, which lets tests compare CR LF exactly.
std::string ReadFileBytes(const std::wstring& path)
{
    // Sharing for write lets the read succeed while another process still holds the file open for
    // writing.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buf[4096];
    // At the end of the file ReadFile succeeds with zero bytes, so the loop needs the check of got
    // as well as the result.
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(h);
    return bytes;
}

// An existing file is emptied first, so no old tail is left behind shorter new content. False
// covers a failed open and a short write alike.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Empty content needs no write: CREATE_ALWAYS has already left a file of length zero.
    bool ok = bytes.empty() || (WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    CloseHandle(h);
    return ok;
}

bool FileExists(const std::wstring& path)
{
    // A folder counts as existing too, since only the presence of attributes is tested.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

FILETIME LastWriteTime(const std::wstring& path)
{
    // Zeroed first, so a file that cannot be queried gives a zero time instead of stack garbage.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. Failures are not
// reported, and a folder that does not exist is simply passed over, so tests can call this before
// their first setup.
void DeleteTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Without this skip the recursion would enter the same folder again through "." and
            // climb to the parent through "..".
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &found));
        // The search handle is closed before the folder is removed, as an open one can keep the
        // folder in place.
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring FolderOfThisProgram()
{
    wchar_t path[MAX_PATH * 4];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    // Cuts after the last backslash: for C:\bin\t.exe that is index 6, so the first 7 characters,
    // C:\bin\, are returned.
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L'\\') + 1);
}

DWORD RunProgram(const std::wstring& program, const std::wstring& commandLine, const std::wstring& cwd,
                 DWORD timeoutMs)
{
    // CreateProcessW may write into the command line buffer, so it gets a modifiable copy and not
    // the caller's const string.
    std::wstring cmd = commandLine;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(program.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si, &pi))
        return ~0u;
    CloseHandle(pi.hThread);
    // Stays ~0u unless the process ends within timeoutMs. The 99 given to TerminateProcess is not
    // read back, so a timeout looks to the caller like a failed start.
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hProcess);
    return code;
}

std::set<std::string> DriverManagerSources()
{
    std::set<std::string> names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return names;
    // The ODBC version must be set before the environment is used for anything else; the driver
    // manager refuses the listing otherwise.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLWCHAR name[256], desc[256];
    SQLSMALLINT nameLen = 0, descLen = 0;
    // The first call starts the list from the top and later ones continue it. The loop ends on
    // SQL_NO_DATA as well as on an error, so an error gives the names read so far.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSourcesW(env, direction, name, 256, &nameLen, desc, 256, &descLen))) {
        names.insert(LinksetUtf8(std::wstring(reinterpret_cast<wchar_t*>(name), size_t(nameLen))));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

std::string ConnectTo(const std::string& dsn)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    std::wstring wdsn = LinksetFromUtf8(dsn);
    SQLRETURN rc = SQLConnectW(dbc, (SQLWCHAR*)wdsn.c_str(), SQL_NTS, nullptr, 0, nullptr, 0);
    std::string result;
    // Success leaves result empty. The connection is closed here because a connected handle cannot
    // be freed.
    if (SQL_SUCCEEDED(rc)) {
        SQLDisconnect(dbc);
    } else {
        // A SQLSTATE has five characters, plus one for the terminator. The diagnostics belong to
        // dbc and must be read before it is freed below.
        SQLWCHAR state[6] = {}, text[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_DBC, dbc, 1, state, &native, text, 512, &len);
        result = "connect failed: " + LinksetUtf8(reinterpret_cast<wchar_t*>(state)) + " " +
                 LinksetUtf8(std::wstring(reinterpret_cast<wchar_t*>(text), size_t(len)));
    }
    // The connection goes before the environment it was allocated from.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return result;
}

bool RegistryHasKey(const std::wstring& path)
{
    HKEY key = nullptr;
    // A key that exists but cannot be opened for reading also counts as absent.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Accepts only REG_SZ; a missing value, another type or text too long for the buffer gives false
// and leaves *value as it was.
bool RegistryString(const std::wstring& path, const std::wstring& name, std::wstring* value)
{
    wchar_t buf[1024];
    // The size is in bytes, not characters: 1024 wide characters are 2048 bytes, terminator
    // included.
    DWORD size = sizeof buf;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buf, &size) !=
        ERROR_SUCCESS)
        return false;
    *value = buf;
    return true;
}

// Lists direct subkeys only, not deeper ones. A key that cannot be opened gives an empty set, the
// same as a key without subkeys.
std::set<std::wstring> RegistrySubkeys(const std::wstring& path)
{
    std::set<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // Reset on every pass, because the call replaces it with the length of the name found.
        // After "Other" it would be 5, and a longer next name would no longer fit.
        DWORD len = 256;
        if (RegEnumKeyExW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.insert(name);
    }
    RegCloseKey(key);
    return names;
}

std::set<std::wstring> RegistryValueNames(const std::wstring& path)
{
    std::set<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD len = 256;
        // The null type and data pointers ask for names only, so the size of the data does not
        // matter.
        if (RegEnumValueW(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.insert(name);
    }
    RegCloseKey(key);
    return names;
}

namespace {

// Searches a snapshot of all processes for this one's entry, which carries its parent's id. Gives
// 0 when there is no snapshot or no entry.
DWORD ParentProcessId()
{
    DWORD self = GetCurrentProcessId(), parent = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32FirstW(snap, &entry); ok; ok = Process32NextW(snap, &entry))
        if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
    CloseHandle(snap);
    return parent;
}

}  // namespace

int WaitForParentMode(const wchar_t* resultPath, const wchar_t* eventName)
{
    std::string result = "no parent";
    // The open handle keeps the exit code readable after the parent has ended. One access right
    // serves the wait, the other the exit code.
    HANDLE parent = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ParentProcessId());
    if (parent) {
        // Bounded, so that a tool that never cuts the batch file off cannot leave this behind.
        DWORD code = 0;
        if (WaitForSingleObject(parent, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(parent, &code))
            result = "exit " + std::to_string(code);
        else
            result = "parent still running";
        CloseHandle(parent);
    }
    // Written before the event is signalled, so a test woken by the event finds the result
    // complete.
    WriteFileBytes(resultPath, result);
    HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName);
    if (done) {
        SetEvent(done);
        CloseHandle(done);
    }
    return 0;
}

}  // namespace lktest
