// LinksetDsnMain.cpp - LinksetDsn.exe, the worker of Tessvarn.bat.
//
//   LinksetDsn.exe <settings file>
//
// Registers the product's data sources for the current user in both stores:
//  - a section per data source in the driver manager's odbc.ini (ODBCINI, else ~/.odbc.ini),
//    made from the [DataSource] section of the settings file, where $(Name) stands for the
//    data source's name and $(DataDir) for the user's database folder
//    ($XDG_DATA_HOME/quorvane/db, else ~/.local/share/quorvane/db, created when used);
//  - the same keys under HKLM\SOFTWARE\ODBC\ODBC.INI\<name>, and <name> = <driver> under
//    ...\ODBC Data Sources, for programs that read the registry.
// A data source that already has a section in odbc.ini keeps it as it stands (the user may have
// pointed it at another database); the registry then mirrors that section.
// Exit code 0 on success, 1 for a bad command line or settings file, 2 when a store cannot
// be written; the reason goes to standard error.
#include "Linkset.h"
#include "OdbcIniFile.h"

#include <cstdio>

namespace {

const char kSettingsSection[] = "DataSource";

int Fail(int code, const wchar_t* what, const std::wstring& detail, DWORD err)
{
    std::fwprintf(stderr, L"LinksetDsn: %ls %ls (error %lu)\n", what, detail.c_str(), err);
    return code;
}

std::string Replace(std::string text, const std::string& token, const std::string& value)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Unix path of the folder that holds the per-user SQLite databases.
std::wstring DataDir()
{
    std::wstring base = LinksetEnv(L"XDG_DATA_HOME");
    if (base.empty() || base[0] != L'/') {
        std::wstring home = LinksetUnixHome();
        if (home.empty()) return std::wstring();
        base = home + L"/.local/share";
    }
    return base + L"/quorvane/db";
}

// Creates a Windows folder and its missing parents.
DWORD MakeFolders(const std::wstring& path)
{
    for (size_t at = path.find(L'\\', 3); ; at = path.find(L'\\', at + 1)) {
        std::wstring part = path.substr(0, at);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return GetLastError();
        if (at == std::wstring::npos) return ERROR_SUCCESS;
    }
}

DWORD SetString(HKEY key, const std::string& name, const std::string& value)
{
    std::wstring wname = LinksetFromUtf8(name), wvalue = LinksetFromUtf8(value);
    return DWORD(RegSetValueExW(key, wname.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wvalue.c_str()),
                                DWORD((wvalue.size() + 1) * sizeof(wchar_t))));
}

std::string DriverOf(const COdbcIniFile::Values& values)
{
    for (const auto& kv : values)
        if (_stricmp(kv.first.c_str(), "Driver") == 0) return kv.second;
    return std::string();
}

// The registry's copy of one data source.
DWORD Mirror(const char* name, const COdbcIniFile::Values& values)
{
    HKEY key = nullptr;
    std::wstring path = std::wstring(kOdbcIniKey) + L"\\" + LinksetWide(name);
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return DWORD(rc);
    DWORD err = ERROR_SUCCESS;
    for (const auto& kv : values)
        if (err == ERROR_SUCCESS) err = SetString(key, kv.first, kv.second);
    RegCloseKey(key);
    if (err != ERROR_SUCCESS) return err;

    rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kOdbcDataSourcesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return DWORD(rc);
    err = SetString(key, name, DriverOf(values));
    RegCloseKey(key);
    return err;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: LinksetDsn <settings file>\n");
        return 1;
    }
    COdbcIniFile settings;
    DWORD err = settings.Load(argv[1]);
    if (err != ERROR_SUCCESS) return Fail(1, L"cannot read", argv[1], err);
    COdbcIniFile::Values model = settings.SectionValues(kSettingsSection);
    if (DriverOf(model).empty()) return Fail(1, L"no [DataSource] section with a Driver in", argv[1], 0);

    std::wstring iniPath = LinksetUserOdbcIni();
    if (iniPath.empty()) return Fail(2, L"cannot tell where odbc.ini is:", L"neither ODBCINI nor the home folder is set", 0);
    std::wstring dataDir = DataDir();
    bool usesDataDir = false;
    for (const auto& kv : model) usesDataDir = usesDataDir || kv.second.find("$(DataDir)") != std::string::npos;
    if (usesDataDir) {
        if (dataDir.empty()) return Fail(2, L"cannot tell the user's data folder:", L"no home folder", 0);
        err = MakeFolders(LinksetUnixToWindowsPath(dataDir));
        if (err != ERROR_SUCCESS) return Fail(2, L"cannot create", dataDir, err);
    }

    COdbcIniFile ini;
    err = ini.Load(iniPath);
    if (err != ERROR_SUCCESS) return Fail(2, L"cannot read", iniPath, err);
    for (const char* name : g_linksetSources) {
        if (ini.HasSection(name)) continue;
        COdbcIniFile::Values values;
        for (const auto& kv : model)
            values.emplace_back(kv.first, Replace(Replace(kv.second, "$(Name)", name), "$(DataDir)", LinksetUtf8(dataDir)));
        ini.AppendSection(name, values);
    }
    if (ini.Changed()) {
        err = ini.Save(iniPath);
        if (err != ERROR_SUCCESS) return Fail(2, L"cannot write", iniPath, err);
    }
    for (const char* name : g_linksetSources) {
        err = Mirror(name, ini.SectionValues(name));
        if (err != ERROR_SUCCESS) return Fail(2, L"cannot write the registry entry of", LinksetWide(name), err);
    }
    return 0;
}
