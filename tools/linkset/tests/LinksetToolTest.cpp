// LinksetToolTest.cpp - Linkset32.exe run as an installer runs it, against the driver
// manager's odbc.ini of the test (set by the test registration, inside the build tree) and the
// machine's ODBC registry keys of the test's Wine prefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Linkset.h"
#include "LinksetTestSupport.h"
#include "OdbcIniFile.h"

using namespace lktest;

namespace {

// Someone else's data source and hand-kept formatting, which ADD and REMOVE must leave as is.
const char kOriginalIni[] =
    "; data sources of other programs\n"
    "[Other]\n"
    "Driver = SQLite3\n"
    "Database = /tmp/other-program.db\n";

// A machine registry key copied aside under a key of the test while the test removes it, and
// put back, with everything it held, when the test ends: the data sources of other programs
// in the prefix survive a test that runs without the key.
class RegistryKeyAside {
public:
    explicit RegistryKeyAside(const wchar_t* path) : m_path(path)
    {
        m_aside = L"Software\\QvLinksetTests\\Aside" + std::to_wstring(GetCurrentProcessId());
        HKEY from = nullptr, to = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &from) == ERROR_SUCCESS &&
            RegCreateKeyExW(HKEY_CURRENT_USER, m_aside.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &to, nullptr) ==
                ERROR_SUCCESS)
            m_bKept = RegCopyTreeW(from, nullptr, to) == ERROR_SUCCESS;
        if (from != nullptr) RegCloseKey(from);
        if (to != nullptr) RegCloseKey(to);
    }
    ~RegistryKeyAside()
    {
        HKEY from = nullptr, to = nullptr;
        if (m_bKept && RegOpenKeyExW(HKEY_CURRENT_USER, m_aside.c_str(), 0, KEY_READ, &from) == ERROR_SUCCESS &&
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &to, nullptr) ==
                ERROR_SUCCESS)
            RegCopyTreeW(from, nullptr, to);
        if (from != nullptr) RegCloseKey(from);
        if (to != nullptr) RegCloseKey(to);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_aside.c_str());
    }
    bool Kept() const { return m_bKept; }

private:
    std::wstring m_path, m_aside;
    bool m_bKept = false;
};

std::wstring Path(const std::wstring& folder, const wchar_t* name)
{
    return folder + L"\\" + name;
}

class LinksetTool : public testing::Test {
protected:
    void SetUp() override
    {
        // The driver manager takes ODBCINI from the environment the process started with; only
        // the test registration's own file may be touched, never a user's. A run without it
        // fails here, before anything is written.
        const std::wstring own = L"/linkset-tests/odbc.ini";
        std::wstring odbcIni = LinksetEnv(L"ODBCINI");
        if (odbcIni.size() <= own.size() || odbcIni.compare(odbcIni.size() - own.size(), own.size(), own) != 0)
            GTEST_FAIL() << "run through ctest: ODBCINI must name the test's own .../linkset-tests/odbc.ini";
        m_areaUnix = odbcIni.substr(0, odbcIni.size() - std::wstring(L"/odbc.ini").size());
        // The batch file's worker puts the databases below XDG_DATA_HOME, here inside the area.
        SetEnvironmentVariableW(L"XDG_DATA_HOME", (m_areaUnix + L"/data").c_str());
        m_area = LinksetUnixToWindowsPath(m_areaUnix);
        m_ini = Path(m_area, L"odbc.ini");
        m_run = Path(m_area, (L"run" + std::to_wstring(GetCurrentProcessId())).c_str());
        m_work = Path(m_run, L"work");
        CreateDirectoryW(m_area.c_str(), nullptr);
        DeleteTree(m_run);
        ASSERT_TRUE(CreateDirectoryW(m_run.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(m_work.c_str(), nullptr));
        std::wstring bin = FolderOfThisProgram();
        for (const wchar_t* f : {L"Linkset32.exe", L"LinksetDsn.exe", L"Tessvarn.bat", L"Tessvarn.ini"})
            ASSERT_TRUE(CopyFileW((bin + f).c_str(), Path(m_run, f).c_str(), FALSE)) << "missing in bin: " << f;
        ASSERT_TRUE(WriteFileBytes(m_ini, kOriginalIni));
        ClearRegistry();
        // A machine with ODBC installed has both keys, empty of the product's names.
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kOdbcDataSourcesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        m_registryBefore = RegistrySnapshot();
    }

    void TearDown() override
    {
        if (m_area.empty()) return;
        ClearRegistry();
        WriteFileBytes(m_ini, kOriginalIni);
        DeleteTree(m_run);
        DeleteTree(Path(m_area, L"data"));
        SetEnvironmentVariableW(L"QV_LINKSET_WAIT_MS", nullptr);
    }

    static void ClearRegistry()
    {
        HKEY key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOdbcIniKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            for (const char* name : g_linksetSources) RegDeleteTreeW(key, LinksetWide(name).c_str());
            RegCloseKey(key);
        }
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOdbcDataSourcesKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            for (const char* name : g_linksetSources) RegDeleteValueW(key, LinksetWide(name).c_str());
            RegCloseKey(key);
        }
    }

    static std::set<std::wstring> RegistrySnapshot()
    {
        std::set<std::wstring> all;
        for (const std::wstring& k : RegistrySubkeys(kOdbcIniKey)) all.insert(L"key " + k);
        for (const std::wstring& v : RegistryValueNames(kOdbcDataSourcesKey)) all.insert(L"value " + v);
        return all;
    }

    // Runs the tool from the work folder, started by its bare name as installers often do.
    DWORD Tool(const std::wstring& arguments, const wchar_t* program = L"Linkset32.exe")
    {
        std::wstring commandLine = program;
        if (!arguments.empty()) commandLine += L" " + arguments;
        return RunProgram(Path(m_run, program), commandLine, m_work, 120000);
    }

    std::string Log() const { return ReadFileBytes(Path(m_work, L"linksetlog.txt")); }

    // How many of the product's names each store holds.
    int InDriverManager() const
    {
        std::set<std::string> listed = DriverManagerSources();
        int n = 0;
        for (const char* name : g_linksetSources) n += int(listed.count(name));
        return n;
    }
    static int InRegistry()
    {
        int n = 0;
        for (const char* name : g_linksetSources) {
            std::wstring w = LinksetWide(name), driver;
            if (RegistryHasKey(std::wstring(kOdbcIniKey) + L"\\" + w) &&
                RegistryString(kOdbcDataSourcesKey, w, &driver))
                ++n;
        }
        return n;
    }

    std::wstring m_areaUnix, m_area, m_ini, m_run, m_work;
    std::set<std::wstring> m_registryBefore;
};

TEST_F(LinksetTool, AddRegistersEverySourceInBothStoresAndConnects)
{
    EXPECT_EQ(Tool(L"ADD"), 0u);
    EXPECT_EQ(Log(), "");

    std::set<std::string> listed = DriverManagerSources();
    for (const char* name : g_linksetSources) EXPECT_EQ(listed.count(name), 1u) << name;
    EXPECT_EQ(listed.count("Other"), 1u);

    std::string dataDir = LinksetUtf8(m_areaUnix) + "/data/quorvane/db";
    COdbcIniFile ini;
    ASSERT_EQ(ini.Load(m_ini), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(ini.Text().compare(0, sizeof kOriginalIni - 1, kOriginalIni), 0) << "existing lines changed";
    for (const char* name : g_linksetSources) {
        SCOPED_TRACE(name);
        COdbcIniFile::Values expected = {{"Driver", "SQLite3"}, {"Database", dataDir + "/" + name + ".db"}};
        EXPECT_EQ(ini.SectionValues(name), expected);
        std::wstring key = std::wstring(kOdbcIniKey) + L"\\" + LinksetWide(name), value;
        ASSERT_TRUE(RegistryString(key, L"Driver", &value));
        EXPECT_EQ(value, L"SQLite3");
        ASSERT_TRUE(RegistryString(key, L"Database", &value));
        EXPECT_EQ(LinksetUtf8(value), dataDir + "/" + name + ".db");
        ASSERT_TRUE(RegistryString(kOdbcDataSourcesKey, LinksetWide(name), &value));
        EXPECT_EQ(value, L"SQLite3");
    }

    // The database folder exists; the driver creates the database on the first connection.
    std::wstring db = LinksetUnixToWindowsPath(LinksetFromUtf8(dataDir)) + L"\\TutorialV7.db";
    EXPECT_FALSE(FileExists(db));
    EXPECT_EQ(ConnectTo("TutorialV7"), "");
    EXPECT_TRUE(FileExists(db));
}

TEST_F(LinksetTool, RemoveInAnyCaseRestoresBothStoresAndRepeatsSilently)
{
    for (const wchar_t* word : {L"REMOVE", L"remove", L"ReMoVe"}) {
        SCOPED_TRACE(LinksetUtf8(word));
        ASSERT_EQ(Tool(L"ADD"), 0u);
        ASSERT_EQ(InDriverManager(), kLinksetSourceCount);
        ASSERT_EQ(InRegistry(), kLinksetSourceCount);

        EXPECT_EQ(Tool(word), 0u);
        EXPECT_EQ(ReadFileBytes(m_ini), kOriginalIni);
        EXPECT_EQ(InDriverManager(), 0);
        EXPECT_EQ(DriverManagerSources().count("Other"), 1u);
        EXPECT_EQ(RegistrySnapshot(), m_registryBefore);
        EXPECT_EQ(Log(), "");

        // Nothing left to remove: neither store is rewritten and nothing is logged.
        FILETIME before = LastWriteTime(m_ini);
        EXPECT_EQ(Tool(word), 0u);
        FILETIME after = LastWriteTime(m_ini);
        EXPECT_EQ(CompareFileTime(&before, &after), 0);
        EXPECT_EQ(ReadFileBytes(m_ini), kOriginalIni);
        EXPECT_EQ(RegistrySnapshot(), m_registryBefore);
        EXPECT_EQ(Log(), "");
    }
}

TEST_F(LinksetTool, AnyOtherCommandLineLogs04AndChangesNothing)
{
    ASSERT_EQ(Tool(L"ADD"), 0u);
    std::string ini = ReadFileBytes(m_ini);
    std::set<std::wstring> registry = RegistrySnapshot();
    // The first argument decides; a REMOVE further on is ignored.
    const wchar_t* commandLines[] = {L"", L"LIST", L"ADDX", L"LIST REMOVE", L"\"\""};
    std::string expected;
    for (const wchar_t* args : commandLines) {
        SCOPED_TRACE(LinksetUtf8(args));
        EXPECT_EQ(Tool(args), 0u);
        expected += "04\r\n";
        EXPECT_EQ(Log(), expected);
    }
    EXPECT_EQ(ReadFileBytes(m_ini), ini);
    EXPECT_EQ(RegistrySnapshot(), registry);
}

TEST_F(LinksetTool, RemoveLogs01WhenARegistryKeyIsMissing)
{
    ASSERT_EQ(Tool(L"ADD"), 0u);
    // A fresh machine has the configuration key but no list of data sources: the names' keys
    // and the driver manager's entries still go, and the missing list is reported.
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, kOdbcDataSourcesKey), ERROR_SUCCESS);
    EXPECT_EQ(Tool(L"REMOVE"), 0u);
    EXPECT_EQ(Log(), "01 2\r\n");
    EXPECT_EQ(InDriverManager(), 0);
    for (const char* name : g_linksetSources)
        EXPECT_FALSE(RegistryHasKey(std::wstring(kOdbcIniKey) + L"\\" + LinksetWide(name))) << name;

    // Without the configuration key the registry steps stop at once; the driver manager's
    // entries are removed all the same. Other data sources in the prefix are put back after.
    ASSERT_EQ(Tool(L"ADD"), 0u);
    const std::wstring other = std::wstring(kOdbcIniKey) + L"\\QvLinksetOtherProgram";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, other.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    {
        RegistryKeyAside aside(kOdbcIniKey);
        ASSERT_TRUE(aside.Kept()) << "the configuration key copied aside";
        ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, kOdbcIniKey), ERROR_SUCCESS);
        EXPECT_EQ(Tool(L"remove"), 0u);
        EXPECT_EQ(Log(), "01 2\r\n01 2\r\n");
        EXPECT_EQ(ReadFileBytes(m_ini), kOriginalIni);
    }
    EXPECT_TRUE(RegistryHasKey(other)) << "another program's data source is back";
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, other.c_str());
}

TEST_F(LinksetTool, AddKeepsASourceTheUserAlreadyPointedElsewhere)
{
    const char own[] = "[TutorialV7]\nDriver=PostgreSQL Unicode\nServername=db.example\nDatabase=tutorial\n";
    ASSERT_TRUE(WriteFileBytes(m_ini, std::string(kOriginalIni) + own));
    EXPECT_EQ(Tool(L"ADD"), 0u);
    std::string text = ReadFileBytes(m_ini);
    EXPECT_EQ(text.find(std::string(kOriginalIni) + own), 0u);
    EXPECT_EQ(text.find("[TutorialV7]", 1), text.rfind("[TutorialV7]")) << "section added twice";
    std::wstring value;
    ASSERT_TRUE(RegistryString(std::wstring(kOdbcIniKey) + L"\\TutorialV7", L"Servername", &value));
    EXPECT_EQ(value, L"db.example");
    ASSERT_TRUE(RegistryString(kOdbcDataSourcesKey, L"TutorialV7", &value));
    EXPECT_EQ(value, L"PostgreSQL Unicode");

    EXPECT_EQ(Tool(L"REMOVE"), 0u);
    EXPECT_EQ(ReadFileBytes(m_ini), kOriginalIni);
}

TEST_F(LinksetTool, AddRunsTheBatchFileInTheProgramsFolderWhateverItsName)
{
    // The batch file records the folder it runs in and fails; neither shows in the result.
    const char batch[] = "@echo off\r\ncd > \"%~dp0cwd.txt\"\r\nexit /b 5\r\n";
    ASSERT_TRUE(WriteFileBytes(Path(m_run, L"Tessvarn.bat"), batch));
    ASSERT_TRUE(CopyFileW(Path(m_run, L"Linkset32.exe").c_str(), Path(m_run, L"Lk.exe").c_str(), FALSE));
    for (const wchar_t* program : {L"Linkset32.exe", L"Lk.exe"}) {
        SCOPED_TRACE(LinksetUtf8(program));
        DeleteFileW(Path(m_run, L"cwd.txt").c_str());
        EXPECT_EQ(Tool(L"add", program), 0u);
        std::string cwd = ReadFileBytes(Path(m_run, L"cwd.txt"));
        while (!cwd.empty() && (cwd.back() == '\n' || cwd.back() == '\r' || cwd.back() == '\\')) cwd.pop_back();
        EXPECT_EQ(LinksetFromUtf8(cwd), m_run);  // the path is ASCII, the same in any code page
        EXPECT_EQ(Log(), "");
    }

    // No batch file at all: nothing happens and nothing is shown or logged.
    ASSERT_TRUE(DeleteFileW(Path(m_run, L"Tessvarn.bat").c_str()));
    EXPECT_EQ(Tool(L"ADD"), 0u);
    EXPECT_EQ(Log(), "");
}

TEST_F(LinksetTool, AddCutsOffABatchFileThatOutlivesTheWait)
{
    // The batch file's command waits for the command processor running it and reports how
    // that ended; the tool's wait is shortened through its test seam.
    std::wstring result = Path(m_run, L"batch-result.txt");
    std::wstring eventName = L"linkset-test-" + std::to_wstring(GetCurrentProcessId());
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(done, nullptr);
    std::wstring batch = L"@echo off\r\n\"" + FolderOfThisProgram() + L"linkset_tests.exe\" --wait-for-parent \"" +
                         result + L"\" " + eventName + L"\r\necho reached> \"%~dp0after.txt\"\r\n";
    ASSERT_TRUE(WriteFileBytes(Path(m_run, L"Tessvarn.bat"), LinksetUtf8(batch)));
    // Long enough for the command to have started and opened its parent on a loaded machine: a
    // command processor cut off while its child is still starting leaves that child hanging.
    SetEnvironmentVariableW(L"QV_LINKSET_WAIT_MS", L"10000");

    DWORD start = GetTickCount();
    EXPECT_EQ(Tool(L"ADD"), 0u);
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 9900u);
    ASSERT_EQ(WaitForSingleObject(done, 60000), WAIT_OBJECT_0) << "the batch file's command never reported";
    CloseHandle(done);
    EXPECT_EQ(ReadFileBytes(result), "exit 1");
    EXPECT_FALSE(FileExists(Path(m_run, L"after.txt")));
    EXPECT_EQ(Log(), "");
}

}  // namespace
