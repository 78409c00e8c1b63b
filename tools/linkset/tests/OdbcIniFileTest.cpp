// OdbcIniFileTest.cpp - the odbc.ini editor keeps every byte it does not own.
#include <gtest/gtest.h>

#include "LinksetTestSupport.h"
#include "OdbcIniFile.h"

namespace {

// One row of the table: RemoveSection(name) on the text before must return removed and leave
// after. The text in what labels a failure.
struct RemoveCase {
    const char* what;
    const char* before;
    const char* name;
    int removed;
    const char* after;
};

// Blank lines following a section go with it, while comments after its last key stay for the next
// section. In "CR LF kept", the blank line after [A] goes and the one after [B] remains.
const RemoveCase kRemoveCases[] = {
    {"only section", "[A]\nDriver=SQLite3\n", "A", 1, ""},
    {"other name untouched", "[A]\nx=1\n", "B", 0, "[A]\nx=1\n"},
    {"case of the name ignored", "[Other]\nk = v\n[s01qv7]\nDriver=x\n", "S01QV7", 1, "[Other]\nk = v\n"},
    {"header with spaces", "  [ S01QV7 ]  \nDriver=x\n\n[B]\n", "S01QV7", 1, "[B]\n"},
    {"CR LF kept", "[B]\r\nk=v\r\n\r\n[A]\r\nk=v\r\n\r\n[C]\r\n", "A", 1, "[B]\r\nk=v\r\n\r\n[C]\r\n"},
    {"comment leading into the next section stays", "[A]\nk=v\n\n; about B\n[B]\n", "A", 1, "; about B\n[B]\n"},
    {"comment at the end stays", "[B]\n[A]\nk=v\n# end\n", "A", 1, "[B]\n# end\n"},
    {"comments inside go", "[A]\n; note\nk=v\n\n[B]\n", "A", 1, "[B]\n"},
    {"every copy removed", "[A]\nk=1\n[B]\n[A]\nk=2\n", "A", 2, "[B]\n"},
    {"last line without line end", "[B]\nk=v\n[A]\nk=v", "A", 1, "[B]\nk=v\n"},
    {"lines before the first section stay", "; top\n\n[A]\nk=v\n", "A", 1, "; top\n\n"},
    {"bracket in a value is not a header", "[B]\nk=[A]\n", "A", 0, "[B]\nk=[A]\n"},
};

TEST(OdbcIniFile, RemoveSectionTakesOnlyThatSection)
{
    for (const RemoveCase& c : kRemoveCases) {
        SCOPED_TRACE(c.what);
        COdbcIniFile ini;
        ini.SetText(c.before);
        EXPECT_EQ(ini.RemoveSection(c.name), c.removed);
        EXPECT_EQ(ini.Text(), c.after);
        // Loading text through SetText does not count as a change; only a removal that found
        // something does. The rows with 0 removed check this.
        EXPECT_EQ(ini.Changed(), c.removed > 0);
    }
}

// The appended section ends with a blank line, which RemoveSection takes along with it, so adding
// and removing cancel out. New lines follow the line ends already in the text, CR LF in the third
// case, and an empty text gets plain LF.
TEST(OdbcIniFile, AppendedSectionRemovesToTheOriginalBytes)
{
    struct Case {
        const char* before;
        const char* appended;
        const char* afterRemove;
    } cases[] = {
        {"", "[N]\nDriver=SQLite3\nDatabase=/d/N.db\n\n", ""},
        {"; mine\n[M]\nk = v\n", "; mine\n[M]\nk = v\n[N]\nDriver=SQLite3\nDatabase=/d/N.db\n\n", "; mine\n[M]\nk = v\n"},
        {"[M]\r\nk=v\r\n", "[M]\r\nk=v\r\n[N]\r\nDriver=SQLite3\r\nDatabase=/d/N.db\r\n\r\n", "[M]\r\nk=v\r\n"},
        // A last line without its line end gets one; that is the only byte that stays.
        {"[M]\nk=v", "[M]\nk=v\n[N]\nDriver=SQLite3\nDatabase=/d/N.db\n\n", "[M]\nk=v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        COdbcIniFile ini;
        ini.SetText(c.before);
        ini.AppendSection("N", {{"Driver", "SQLite3"}, {"Database", "/d/N.db"}});
        EXPECT_EQ(ini.Text(), c.appended);
        // Asked in lower case on purpose: section names match in any case.
        EXPECT_TRUE(ini.HasSection("n"));
        COdbcIniFile::Values expected = {{"Driver", "SQLite3"}, {"Database", "/d/N.db"}};
        EXPECT_EQ(ini.SectionValues("N"), expected);
        EXPECT_EQ(ini.RemoveSection("N"), 1);
        EXPECT_EQ(ini.Text(), c.afterRemove);
    }
}

TEST(OdbcIniFile, SectionValuesSkipCommentsAndLinesWithoutKeys)
{
    COdbcIniFile ini;
    // Of the lines in [A] only two count. The comment is skipped though it holds a key, "nonsense"
    // has no equals sign and "=empty key" has no key. Spaces around key and value are trimmed, and
    // the split is at the first equals sign, so "/a=b" stays whole.
    ini.SetText("[A]\n; Driver=no\n  Driver =  SQLite3 \nnonsense\n=empty key\nDatabase=/a=b\n[B]\nk=v\n");
    COdbcIniFile::Values expected = {{"Driver", "SQLite3"}, {"Database", "/a=b"}};
    EXPECT_EQ(ini.SectionValues("a"), expected);
    // A section that does not exist gives no values, not an error.
    EXPECT_TRUE(ini.SectionValues("C").empty());
}

TEST(OdbcIniFile, LoadAndSaveKeepTheBytes)
{
    wchar_t temp[MAX_PATH];
    ASSERT_TRUE(GetTempPathW(MAX_PATH, temp));
    // The process id keeps test programs running at the same time out of each other's folder.
    std::wstring folder = std::wstring(temp) + L"linkset-ini-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + L"\\odbc.ini";

    COdbcIniFile ini;
    EXPECT_EQ(ini.Load(path), DWORD(ERROR_SUCCESS)) << "a missing file is an empty one";
    EXPECT_EQ(ini.Text(), "");
    // A missing parent folder is treated like a missing file.
    EXPECT_EQ(ini.Load(folder + L"\\no-such-folder\\odbc.ini"), DWORD(ERROR_SUCCESS));

    // Mixes what an editor might normalise: non-ASCII bytes, a tab before a line end, CR LF beside
    // plain LF, and a last line without its end.
    std::string bytes = "\xEF\xBB\xBF; \xE6\x97\xA5\xE6\x9C\xAC\r\n[A]\r\nk = v\t\r\n\r\n\r\n[B]\nx=1";
    ASSERT_TRUE(lktest::WriteFileBytes(path, bytes));
    ASSERT_EQ(ini.Load(path), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(ini.Text(), bytes);
    ini.RemoveSection("A");
    ASSERT_EQ(ini.Save(path), DWORD(ERROR_SUCCESS));
    // Both blank lines after [A] went with it, and Save added no line end after "x=1", unlike
    // AppendSection, which must finish that line first.
    EXPECT_EQ(lktest::ReadFileBytes(path), "\xEF\xBB\xBF; \xE6\x97\xA5\xE6\x9C\xAC\r\n[B]\nx=1");

    // A folder in place of the file is an error, not an empty file.
    std::wstring dir = folder + L"\\dir.ini";
    CreateDirectoryW(dir.c_str(), nullptr);
    EXPECT_NE(ini.Load(dir), DWORD(ERROR_SUCCESS));
    lktest::DeleteTree(folder);
}

}  // namespace
