// LinksetRemove.cpp - REMOVE: delete the product's data sources from both stores.
#include "Linkset.h"
#include "OdbcIniFile.h"

namespace {

// The driver manager's store: the sections of the user's odbc.ini. It is emptied first and on
// its own, so that the data sources stop working even where the registry holds none of them.
// A file that is missing or holds none of the names is not touched.
void RemoveFromDriverManager()
{
    std::wstring path = LinksetUserOdbcIni();
    if (path.empty()) return;
    COdbcIniFile ini;
    DWORD err = ini.Load(path);
    if (err == ERROR_SUCCESS) {
        for (const char* name : g_linksetSources) ini.RemoveSection(name);
        if (!ini.Changed()) return;
        err = ini.Save(path);
    }
    if (err != ERROR_SUCCESS) LinksetLogCode(int(err));
}

// The registry's store: each name's key tree, then its entry in the list of data sources.
void RemoveFromRegistry()
{
    HKEY key = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOdbcIniKey, 0, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) {
        LinksetLogCode(int(rc));
        return;
    }
    for (const char* name : g_linksetSources) RegDeleteTreeW(key, LinksetWide(name).c_str());
    RegCloseKey(key);

    rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOdbcDataSourcesKey, 0, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) {
        LinksetLogCode(int(rc));
        return;
    }
    for (const char* name : g_linksetSources) RegDeleteValueW(key, LinksetWide(name).c_str());
    RegCloseKey(key);
}

}  // namespace

void LinksetRemove()
{
    try {
        RemoveFromDriverManager();
        RemoveFromRegistry();
    } catch (...) {
        LinksetLog(LINKSET_LOG_EXCEPTION);
    }
}
