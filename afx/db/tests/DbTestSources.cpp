// DbTestSources.cpp - private SQLite databases and the PostgreSQL fixture's server.
#include "DbTestSources.h"

#include <map>
#include <stdio.h>

namespace {

// An unset variable, an empty one and one that does not fit all come back as "". For a value too
// long the call returns the size it needs, which is not below the buffer size, so a cut value is
// never used.
std::string EnvText(const char* pszName) {
  char buf[2048];
  DWORD n = GetEnvironmentVariableA(pszName, buf, sizeof buf);
  return (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string();
}

// The fixture's report lives beside the driver manager's user file.
std::string SourcesIniPath() {
  std::string ini = EnvText("ODBCINI");
  if (ini.empty()) ini = EnvText("HOME") + "/.odbc.ini";
  size_t slash = ini.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : ini.substr(0, slash);
  // Drive Z: is Wine's view of the Unix root, so ODBCINI=/run/t/odbc.ini gives
  // Z:\run\t\qvtest-sources.ini.
  std::string win = "Z:" + dir + "/qvtest-sources.ini";
  for (char& c : win)
    if (c == '/') c = '\\';
  return win;
}

// A missing file, section or key reads as "", the same as an empty value.
std::string IniText(const std::string& strFile, const char* pszSection, const char* pszKey) {
  char buf[1024] = "";
  GetPrivateProfileStringA(pszSection, pszKey, "", buf, sizeof buf, strFile.c_str());
  return buf;
}

LONG g_nSerial = 0;

// The process id keeps parallel test processes apart and the serial keeps the tests of one process
// apart, as in qvdb_4120_1. Lower-case letters, digits and underscores need no quotes in SQL, and
// PostgreSQL keeps such a name unchanged.
std::string UniqueStem() {
  char stem[64];
  snprintf(stem, sizeof stem, "qvdb_%lu_%ld", GetCurrentProcessId(), InterlockedIncrement(&g_nSerial));
  return stem;
}

std::string PgConnect(const DbTestBackend& b, const std::string& strDatabase) {
  return "Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + b.strPort + ";Database=" + strDatabase +
         ";UID=" + b.strUser + ";PWD=" + b.strPassword;
}

// Runs one statement on a fresh connection; "" or the error text.
std::string ExecuteOn(const std::string& strConnect, const std::string& strSQL) {
  try {
    CDatabase db;
    db.OpenEx(strConnect.c_str(), CDatabase::noOdbcDialog);
    db.SetQueryTimeout(60);
    db.ExecuteSQL(strSQL.c_str());
    db.Close();
    return std::string();
  } catch (CDBException* e) {
    // The space between the two texts keeps the result non-empty even when both are empty, so a
    // failure cannot pass for success.
    std::string text = (LPCSTR)(e->m_strStateNativeOrigin + " " + e->m_strError);
    e->Delete();
    return text;
  }
}

DbTestBackend LoadBackend(const std::string& strName) {
  DbTestBackend b;
  b.strName = strName;
  std::string file = SourcesIniPath();
  if (strName == "SQLite") {
    b.bAvailable = true;  // the file databases need no server
    b.strDsn = IniText(file, "SQLite", "Dsn");
    return b;
  }
  // Three outcomes: "ok" fills in the server details, "missing" passes on the fixture's own
  // reason, and anything else, an absent file included, counts as not started.
  std::string status = IniText(file, "PostgreSQL", "Status");
  if (status == "ok") {
    b.bAvailable = true;
    b.strDsn = IniText(file, "PostgreSQL", "Dsn");
    b.strPort = IniText(file, "PostgreSQL", "Port");
    b.strUser = IniText(file, "PostgreSQL", "User");
    b.strPassword = IniText(file, "PostgreSQL", "Password");
    b.strServerDatabase = IniText(file, "PostgreSQL", "Database");
  } else if (status == "missing") {
    b.strReason = "PostgreSQL test server not available: " + IniText(file, "PostgreSQL", "Reason");
  } else {
    b.strReason = "PostgreSQL test server not started (no " + file +
                      "; run through ctest, or afx/db/tests/db-fixture.sh start)";
  }
  return b;
}

}  // namespace

std::string DbTestUnixPath(const wchar_t* pwszWindowsPath) {
  typedef char*(CDECL * PFN_UNIX_NAME)(LPCWSTR);
  HMODULE hKernel = GetModuleHandleW(L"kernel32.dll");
  // Only Wine exports this function, so it is looked up at run time; elsewhere the result is "".
  PFN_UNIX_NAME pfn = hKernel ? (PFN_UNIX_NAME)(void*)GetProcAddress(hKernel, "wine_get_unix_file_name") : NULL;
  if (pfn == NULL) return std::string();
  char* psz = pfn(pwszWindowsPath);
  if (psz == NULL) return std::string();
  std::string path = psz;
  // The returned string lives on the process heap and belongs to the caller, so it is freed once
  // copied.
  HeapFree(GetProcessHeap(), 0, psz);
  return path;
}

DbTestBackend& DbTestGetBackend(const std::string& strName) {
  static std::map<std::string, DbTestBackend> backends;
  auto it = backends.find(strName);
  // An unavailable backend is cached too. Map entries do not move on insertion, so a fixture may
  // keep a pointer to its backend.
  if (it == backends.end()) it = backends.emplace(strName, LoadBackend(strName)).first;
  return it->second;
}

std::string DbTestBackend::CreateDatabase(std::string& strError) {
  strError.clear();
  std::string stem = UniqueStem();
  if (strName == "SQLite") {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring file = std::wstring(temp) + std::wstring(stem.begin(), stem.end()) + L".db";
    // A process id can recur, so a file left by an earlier run is removed to start empty.
    DeleteFileW(file.c_str());
    std::string unixPath = DbTestUnixPath(file.c_str());
    if (unixPath.empty()) {
      strError = "no Unix path for the temp folder";
      return std::string();
    }
    strPrivate.assign(file.begin(), file.end());
    return "Driver=SQLite3;Database=" + unixPath;
  }
  // The statement runs on the server's own database, since the new one does not exist yet.
  // strPrivate is set only after success, leaving DropDatabase nothing new to remove after a
  // failure.
  strError = ExecuteOn(PgConnect(*this, strServerDatabase), "CREATE DATABASE " + stem);
  if (!strError.empty()) return std::string();
  strPrivate = stem;
  return PgConnect(*this, stem);
}

void DbTestBackend::DropDatabase() {
  if (strPrivate.empty()) return;
  if (strName == "SQLite") DeleteFileA(strPrivate.c_str());
  else ExecuteOn(PgConnect(*this, strServerDatabase), "DROP DATABASE IF EXISTS " + strPrivate + " WITH (FORCE)");
  strPrivate.clear();
}

std::string DbTestBackend::SlowQuery() const {
  // count(*) gives no row until the recursion has produced all two billion.
  if (strName == "SQLite")
    return "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000000) "
           "SELECT count(*) FROM c";
  return "SELECT pg_sleep(120)";
}

std::string DbTestBackend::RefusedConnection() const {
  // SQLite can create a missing file but not a missing folder, so opening fails.
  if (strName == "SQLite") return "Driver=SQLite3;Database=/nonexistent-folder/qv/none.db";
  // Port 1 on loopback: nothing listens, the connection is refused at once.
  return "Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=1;Database=qvtest;UID=qvtest;PWD=x";
}
