// ODBC through Wine's odbc32 and unixODBC to a native SQLite driver: Japanese names and
// values cross the wide entry points as UTF-16, converted from and to CP932.
#include <gtest/gtest.h>
#include <windows.h>
#include <sql.h>
#include <sqlext.h>
#include <cstdio>
#include <string>

namespace {

// Passing -1 makes the count include the terminator, which the final resize drops: "表示" gives n =
// 3 and a string of length 2.
std::wstring Wide(const char* cp932)
{
    int n = MultiByteToWideChar(932, 0, cp932, -1, nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(932, 0, cp932, -1, &w[0], n);
    w.resize(n - 1);
    return w;
}

// Takes a length in UTF-16 units and returns CP932 bytes without a terminator; two kanji become
// four bytes.
std::string Narrow(const wchar_t* w, int len)
{
    int n = WideCharToMultiByte(932, 0, w, len, nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(932, 0, w, len, &s[0], n, nullptr, nullptr);
    return s;
}

// The API returns 0 for an unset variable and the needed size, at least that of the buffer, for
// one that does not fit. Both cases come back as an empty string.
std::string Env(const char* name)
{
    char buf[1024];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string();
}

// The driver is a Linux library: it opens Unix paths. The test environment names the build
// tree (a Unix path); databases go below it.
std::string UnixTempDb(const char* tag)
{
    std::string base = Env("QV_BUILD");
    if (base.empty()) base = "/tmp";
    char name[128];
    std::snprintf(name, sizeof name, "/odbc/smoke_%s_%lu.db", tag, GetCurrentProcessId());
    return base + name;
}

// Wine maps drive Z: to the Unix root, so "/tmp/a.db" becomes "Z:\tmp\a.db". File calls of the
// Windows API need this form, while the driver gets the Unix path.
std::string WindowsPathOf(const std::string& unixPath)
{
    std::string p = "Z:" + unixPath;
    for (char& c : p) if (c == '/') c = '\\';
    return p;
}

// Owns an environment and a connection handle. The constructor leaves the connection unopened;
// each test connects in its own way and then uses Exec and SelectOne. Pass it by reference, since
// a copy would free the same handles again.
struct Odbc {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    Odbc()
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        // The version has to be declared before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    }
    ~Odbc()
    {
        // A connection must be closed before its handle is freed, and freed before its
        // environment. If the test never connected, this call merely returns an error, which is
        // ignored.
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // Returns the first diagnostic record as the five-character state and its text. Call it before
    // the handle is freed, as the record belongs to the handle.
    std::string Error(SQLSMALLINT type, SQLHANDLE h)
    {
        SQLWCHAR state[6], text[512];
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, h, 1, state, &native, text, 512, &len))) return "(no diagnostics)";
        return Narrow((wchar_t*)state, 5) + " " + Narrow((wchar_t*)text, len);
    }
    void Exec(const char* sql)
    {
        SQLHSTMT st;
        // A failed ASSERT returns from Exec alone; the calling test carries on.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st)));
        std::wstring w = Wide(sql);
        SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)w.c_str(), SQL_NTS);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << sql << ": " << Error(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    // Returns the first column of the first row. A null value leaves "(none)"; a failed statement
    // or a result without rows gives a text starting with "error: ", so a comparison fails with
    // the reason visible.
    std::string SelectOne(const char* sql)
    {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        std::wstring w = Wide(sql);
        std::string out = "(none)";
        SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)w.c_str(), SQL_NTS);
        if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(st))) {
            SQLWCHAR buf[256];
            SQLLEN ind = 0;  // SQLLEN is 8 bytes in this build
            // The indicator holds bytes, not characters: 14 for the seven characters of "表示用ソケット".
            // It is negative for a null.
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof buf, &ind)) && ind >= 0)
                out = Narrow((wchar_t*)buf, (int)(ind / sizeof(SQLWCHAR)));
        } else {
            out = "error: " + Error(SQL_HANDLE_STMT, st);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return out;
    }
};

// Needs an empty database, because CREATE TABLE fails if the table exists; both tests delete the
// file before connecting.
void RoundTripJapanese(Odbc& db)
{
    db.Exec("CREATE TABLE QV_品目 (品目コード VARCHAR(32), 品目名 VARCHAR(64))");
    db.Exec("INSERT INTO QV_品目 (品目コード, 品目名) VALUES ('A-001', '表示用ソケット')");
    EXPECT_EQ(db.SelectOne("SELECT 品目名 FROM QV_品目 WHERE 品目コード = 'A-001'"), "表示用ソケット");
}

}  // namespace

TEST(OdbcSmoke, ConnectionStringJapaneseRoundTrip)
{
    std::string path = UnixTempDb("cs");
    DeleteFileA(WindowsPathOf(path).c_str());
    // Fails harmlessly when the directory is already there, so the result is not checked.
    CreateDirectoryA(WindowsPathOf(path.substr(0, path.rfind('/'))).c_str(), nullptr);
    Odbc db;
    std::wstring cs = Wide(("Driver={SQLite3};Database=" + path + ";").c_str());
    SQLWCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnectW(db.dbc, nullptr, (SQLWCHAR*)cs.c_str(), SQL_NTS, out, 1024, &outLen,
                                     SQL_DRIVER_NOPROMPT);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << db.Error(SQL_HANDLE_DBC, db.dbc);
    RoundTripJapanese(db);
    DeleteFileA(WindowsPathOf(path).c_str());
}

TEST(OdbcSmoke, DataSourceListedAndConnected)
{
    std::string ini = Env("ODBCINI");
    ASSERT_FALSE(ini.empty()) << "ODBCINI names the driver manager's file (run under scripts/wine-env)";
    std::string path = UnixTempDb("dsn");
    DeleteFileA(WindowsPathOf(path).c_str());
    char dsn[64];
    std::snprintf(dsn, sizeof dsn, "QvSmoke%lu", GetCurrentProcessId());
    // The profile functions are Windows calls and need the Windows form of the file's path, but
    // the Database value written below stays a Unix path for the driver.
    std::string iniWin = WindowsPathOf(ini);
    ASSERT_TRUE(WritePrivateProfileStringA(dsn, "Driver", "SQLite3", iniWin.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA(dsn, "Database", path.c_str(), iniWin.c_str()));

    // Created after the entries are written, so that the driver manager can find the new source.
    Odbc db;
    bool listed = false;
    SQLWCHAR name[256], desc[256];
    SQLSMALLINT nameLen, descLen;
    SQLUSMALLINT dir = SQL_FETCH_FIRST;
    // The first call starts the list and later ones continue it, until the end of the data makes
    // the call unsuccessful.
    while (SQL_SUCCEEDED(SQLDataSourcesW(db.env, dir, name, 256, &nameLen, desc, 256, &descLen))) {
        if (Narrow((wchar_t*)name, nameLen) == dsn) listed = true;
        dir = SQL_FETCH_NEXT;
    }
    EXPECT_TRUE(listed) << dsn << " not listed by SQLDataSources";
    std::wstring wdsn = Wide(dsn);
    SQLRETURN rc = SQLConnectW(db.dbc, (SQLWCHAR*)wdsn.c_str(), SQL_NTS, nullptr, 0, nullptr, 0);
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << db.Error(SQL_HANDLE_DBC, db.dbc);
    RoundTripJapanese(db);

    // A null key removes the whole section, so the shared file does not collect one source per
    // run.
    WritePrivateProfileStringA(dsn, nullptr, nullptr, iniWin.c_str());
    DeleteFileA(WindowsPathOf(path).c_str());
}
