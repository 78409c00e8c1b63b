// LinksetAdd.cpp - ADD: run the data-source batch file beside the program and wait for it.
#include "Linkset.h"

#include <shellapi.h>
#include <cwchar>

namespace {

const wchar_t kBatchFile[] = L"Tessvarn.bat";
const DWORD kWaitMilliseconds = 600000;  // ten minutes

// Path of the running program. The module's own path is used rather than the command line:
// an installer may start the tool by a bare or relative name, which names no folder.
std::wstring ProgramPath(const wchar_t* argv0)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (n == 0) return argv0 ? std::wstring(argv0) : std::wstring();
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768) return argv0 ? std::wstring(argv0) : std::wstring();
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring LinksetFolderOf(const std::wstring& programPath)
{
    size_t slash = programPath.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
}

// Test seam: QV_LINKSET_WAIT_MS, read only here, shortens the wait so that a test can watch
// a batch file being cut off without waiting ten minutes. Installers never set it; a value
// that is not a positive number keeps the ten minutes.
DWORD LinksetWaitMilliseconds()
{
    wchar_t text[16];
    DWORD n = GetEnvironmentVariableW(L"QV_LINKSET_WAIT_MS", text, 16);
    if (n == 0 || n >= 16) return kWaitMilliseconds;
    wchar_t* end = nullptr;
    unsigned long ms = std::wcstoul(text, &end, 10);
    if (*end != L'\0' || ms == 0 || ms > kWaitMilliseconds) return kWaitMilliseconds;
    return DWORD(ms);
}

void LinksetAdd(const wchar_t* argv0)
{
    std::wstring folder = LinksetFolderOf(ProgramPath(argv0));
    std::wstring batch = folder + kBatchFile;

    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // NO_UI: a batch file that cannot be started shows nothing and leaves no trace.
    // NO_CONSOLE: the batch file reports into the installer's console instead of opening
    // a console window of its own.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NO_CONSOLE;
    info.lpVerb = nullptr;
    info.lpFile = batch.c_str();
    info.lpParameters = nullptr;
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info) || !info.hProcess) return;

    if (WaitForSingleObject(info.hProcess, LinksetWaitMilliseconds()) == WAIT_TIMEOUT) {
        TerminateProcess(info.hProcess, 1);
    } else {
        DWORD exitCode = 0;
        GetExitCodeProcess(info.hProcess, &exitCode);  // read for the record; ADD reports nothing
    }
    CloseHandle(info.hProcess);
}
