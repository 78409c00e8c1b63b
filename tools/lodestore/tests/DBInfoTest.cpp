// DBInfoTest.cpp - the catalogue: the installed definition files, the standard counts, and
// the messages for files it refuses.
#include <afx.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../LodestoreRes.h"
#include "../core/DBInfo.h"
#include "LsTestSupport.h"

namespace {

const char* const kDialects[] = {"STD", "PRO", "DB2", "SYB"};

TEST(DBInfoInstalled, EveryDialectLoadsWithEveryTable) {
  for (const char* dialect : kDialects) {
    // The recorder has to exist before the CDBInfo: the constructor reads the file and shows its
    // messages.
    CLsPromptRecorder boxes;
    CDBInfo info(dialect, LsBinFolder());
    SCOPED_TRACE(dialect);
    EXPECT_TRUE(boxes.m_texts.empty()) << boxes.m_texts[0];
    ASSERT_EQ(1, info.IsLoaded());
    EXPECT_EQ(0, info.GetNamingMode());
    EXPECT_EQ(39, info.GetTableCount());
    CString strTail = dialect + 1;
    strTail.MakeLower();
    // The file name is the dialect with its tail in lower case: PRO gives \Jpn\TableInfo7_Pro.qvd.
    // Only the end of the path is compared, because the folder before it depends on the
    // installation.
    CString strFile = CString("\\Jpn\\TableInfo7_") + dialect[0] + strTail + ".qvd";
    EXPECT_EQ(strFile, info.GetDefinitionPath().Right(strFile.GetLength()));
    for (UINT nID = IDS_KEY_FIRST; nID <= IDS_KEY_LAST; ++nID) EXPECT_TRUE(info.FindTable(nID) != NULL) << nID;
    for (UINT nID = IDS_KEY_TABLESIZE; nID <= IDS_KEY_PLANPARAM2; ++nID) EXPECT_TRUE(info.FindTable(nID) != NULL) << nID;
    int nExtensions = 0;
    for (int i = 0; i < info.GetTableCount(); ++i) nExtensions += info.GetTable(i)->IsExtension() ? 1 : 0;
    EXPECT_EQ(4, nExtensions);
  }
}

// The names a data table has in the store's catalog are the names the utility creates.
struct StoreColumn {
  const char* name[3];
  // Columns with flag 3 belong to the _E3 extension table; key columns are in both tables, as the
  // catalog test below works out.
  int flag, key;
};
struct StoreTable {
  const char* name[3];
  int extension;
  std::vector<StoreColumn> columns;
};

// Builds the list from the store's table definitions by giving their macros a meaning for one
// include: QV_TABLE appends a table, and QV_COL appends a column to the table appended last. The
// list therefore depends on each table line standing before its column lines.
std::vector<StoreTable> StoreTables() {
  std::vector<StoreTable> tables;
#define QV_TABLE(rec, KEY, size, set, setType, slot, file, stringId, stage, catalogIndex, saveNumber, ext, \
                 idColumn, mode0, mode1, mode2, sort)                                                      \
  tables.push_back(StoreTable{{mode0, mode1, mode2}, ext, {}});
// The column's name in mode 1 is the field identifier itself, turned into text with #FIELD; modes
// 0 and 2 have names of their own.
#define QV_COL(rec, FIELD, kind, width, offset, flag, key, mode0, mode2) \
  tables.back().columns.push_back(StoreColumn{{mode0, #FIELD, mode2}, flag, key});
#define QV_END(rec)
#define QV_SERVICE(...)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
  return tables;
}

const CDBInfoTable* FindByName(const CDBInfo& info, const char* pszName, int nMode) {
  for (int i = 0; i < info.GetTableCount(); ++i)
    if (info.GetTable(i)->GetName(nMode) == pszName) return info.GetTable(i);
  return NULL;
}

// The loop also tests pTable, so a table that was not found counts as one without columns and the
// caller may pass NULL.
bool HasColumn(const CDBInfoTable* pTable, const char* pszName, int nMode) {
  for (int i = 0; pTable && i < pTable->GetFieldCount(); ++i)
    if (pTable->GetField(i)->GetName(nMode) == pszName) return true;
  return false;
}

TEST(DBInfoInstalled, NamesAreThoseOfTheStoreCatalog) {
  CDBInfo info("STD", LsBinFolder());
  ASSERT_EQ(1, info.IsLoaded());
  for (const StoreTable& t : StoreTables()) {
    for (int nMode = 0; nMode < 3; ++nMode) {
      const CDBInfoTable* pMain = FindByName(info, t.name[nMode], nMode);
      ASSERT_TRUE(pMain != NULL) << t.name[nMode];
      CString strExt = CString(t.name[nMode]) + "_E3";
      const CDBInfoTable* pExt = FindByName(info, strExt, nMode);
      EXPECT_EQ(t.extension != 0, pExt != NULL) << t.name[nMode];
      for (const StoreColumn& c : t.columns) {
        if (c.name[nMode][0] == '\0') continue;  // service-table fields are named elsewhere
        // For a table with an extension there are four cases: flag 3 without key is in the
        // extension alone, flag 3 with key in both, another flag with key in both, another flag
        // without key in the main table alone. Without an extension all columns are in the main
        // table.
        bool bInMain = !t.extension || c.flag != 3 ? true : c.key != 0;
        bool bInExt = t.extension && (c.flag == 3 || c.key);
        EXPECT_EQ(bInMain, HasColumn(pMain, c.name[nMode], nMode)) << t.name[nMode] << "." << c.name[nMode];
        if (t.extension) {
          EXPECT_EQ(bInExt, HasColumn(pExt, c.name[nMode], nMode)) << strExt << "." << c.name[nMode];
        }
      }
    }
  }
}

// ---- standard counts -------------------------------------------------------------------
const std::map<UINT, int> kDefaultCounts = {
    {2035, 4800},  {2036, 10},    {2037, 6400}, {2038, 50},    {2039, 50},    {2040, 20},   {2041, 4800},
    {2042, 50},    {2043, 50},    {2044, 50},   {2045, 10},    {2046, 500},   {2047, 750},  {2048, 204},
    {2049, 750},   {2050, 31},    {2051, 1200}, {2052, 32},    {2053, 10},    {2054, 10},   {2055, 10},
    {2056, 1},     {2057, 1},     {2058, 19200}, {2059, 1200}, {2060, 14400}, {2061, 9600}, {2062, 14400},
    {2063, 9600},  {2064, 84000}, {2065, 57600}, {2066, 14400}, {2067, 1200}, {2068, 200},  {2069, 5}};

TEST(DBInfoCounts, DefaultsGiveTheListedCounts) {
  CDBInfo info("STD", LsBinFolder());
  ASSERT_EQ(1, info.IsLoaded());
  for (const auto& e : kDefaultCounts) {
    const CDBInfoTable* t = info.FindTable(e.first);
    ASSERT_TRUE(t != NULL);
    // Loading sets the initial counts to the standard ones; the stored counts of a database
    // replace them later, in ReadTableSizes.
    EXPECT_EQ(e.second, t->m_nStandard) << e.first;
    EXPECT_EQ(e.second, t->m_nInitial) << e.first;
  }
  for (int i = 0; i < info.GetTableCount(); ++i)
    if (info.GetTable(i)->IsExtension()) {
      EXPECT_EQ(0, info.GetTable(i)->m_nStandard);
    }
}

TEST(DBInfoCounts, HalvingThePlanningDaysHalvesWhatDependsOnOrders) {
  CDBInfo info("STD", LsBinFolder());
  // Set by position: index 0 is the resource figure and index 3 the processes per item, as
  // HeaderLinesSetModeAndParameters shows. The last figure, 30, is the number of planning days;
  // the listed defaults go with 60, for 4 x 60 x 50 + 5 x 14400 = 84000.
  const int base[] = {50, 50, 400, 12, 4, 20, 30};
  for (int i = 0; i < 7; ++i) info.SetBase(i, base[i]);
  ASSERT_TRUE(info.ComputeStandardCounts());
  // Starts from the full default list, so the test also checks that the tables not named below
  // keep their counts, such as 2035 with 4800.
  std::map<UINT, int> expected = kDefaultCounts;
  expected[2051] = 600;                  // orders
  expected[2059] = 600;                  // lots
  expected[2060] = 7200;                 // results
  expected[2061] = 4800;                 // stock movements
  expected[2062] = 7200;                 // jobs
  expected[2063] = 4800;                 // assigned resources
  // 6000 + 36000 = 42000, half of the default 84000. The 7200 is the halved results count of table
  // 2060.
  expected[2064] = 4 * 30 * 50 + 5 * 7200;  // resource plans
  expected[2065] = 28800;                // item plans
  expected[2066] = 7200;                 // stock allocation
  expected[2067] = 600;                  // lot start constraints
  for (const auto& e : expected) EXPECT_EQ(e.second, info.FindTable(e.first)->m_nStandard) << e.first;
}

// The largest base figures the record-count dialog accepts must not wrap around.
TEST(DBInfoCounts, LargestBaseFiguresStayWithinTheCountRange) {
  CDBInfo info("STD", LsBinFolder());
  for (int i = 0; i < 7; ++i) info.SetBase(i, LS_MAX_COUNT);
  ASSERT_TRUE(info.ComputeStandardCounts());
  for (UINT nID = IDS_KEY_FIRST; nID <= IDS_KEY_LAST; ++nID) {
    int n = info.FindTable(nID)->m_nStandard;
    EXPECT_GE(n, 0) << nID;
    EXPECT_LE(n, LS_MAX_COUNT) << nID;
  }
  EXPECT_EQ(LS_MAX_COUNT, info.FindTable(2035)->m_nStandard);  // A x C
  EXPECT_EQ(LS_MAX_COUNT, info.FindTable(2064)->m_nStandard);  // resource plans
  // With R and A both at 999999999 the division gives R - 1. A product cut to the limit before the
  // division would give 1, so the limit may be applied only to the finished result.
  EXPECT_EQ(999999998, info.FindTable(2048)->m_nStandard);     // R x (R-1) / A, exact
}

// ---- reading rules ---------------------------------------------------------------------
TEST(DBInfoLines, SplitIntoAtMostTenTrimmedFields) {
  // Each case is a line and the fields expected from it. Empty fields count, also one after a
  // closing comma; tabs, blanks and the carriage return around a field go; fields 11 and 12 of the
  // long line are dropped.
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"$a, b ,,c", {"$a", "b", "", "c"}},
      {"$x", {"$x"}},
      {"$a,", {"$a", ""}},
      {"$1,2,3,4,5,6,7,8,9,10,11,12", {"$1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"\t$$NAME$$ ,\tQV_A\r", {"$$NAME$$", "QV_A"}},
  };
  for (const Case& c : cases) {
    CStringArray fields;
    LsSplitDefinitionLine(c.line, fields);
    ASSERT_EQ(c.fields.size(), (size_t)fields.GetSize()) << c.line;
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(c.fields[i], (LPCSTR)fields[i]) << c.line;
  }
}

TEST(DBInfoLines, DialectComesFromTheWholeCommandLineInUpperCase) {
  EXPECT_EQ("STD", std::string(CDBInfo::DialectFromCommandLine("")));
  EXPECT_EQ("STD", std::string(CDBInfo::DialectFromCommandLine("std")));
  EXPECT_EQ("PRO", std::string(CDBInfo::DialectFromCommandLine("pro")));
  // The command line is not split into words, so an extra word makes an unknown dialect and not
  // STD.
  EXPECT_EQ("STD FOO", std::string(CDBInfo::DialectFromCommandLine("std foo")));
  EXPECT_FALSE(CDBInfo::IsKnownDialect("STD FOO"));
}

// A small definition file: a comment, the extra header lines, the start marker, then every
// table of the standard-count list with a key column and a count column. Line n of the file
// is lines[n - 1].
std::vector<std::string> SmallFile(const std::vector<std::string>& header = {}) {
  // The header lines go between the comment and the start marker, so each one moves the tables
  // down by a line.
  std::vector<std::string> lines = {"# test definitions"};
  lines.insert(lines.end(), header.begin(), header.end());
  lines.push_back("$$$TABLE DEFINE START$$$");
  for (UINT nID = IDS_KEY_FIRST; nID <= IDS_KEY_LAST; ++nID) {
    std::string key = LsString(nID), n = std::to_string(nID);
    lines.push_back("$$INFO$$," + key);
    // The names stand in file order: mode 1, mode 0, mode 2. For 2035 that makes T2035 the name of
    // mode 1 and E2035 the name of mode 2.
    lines.push_back("$$NAME$$,T" + n + ",QV_" + key + ",E" + n);
    // Column numbers start at 0000 in each table and go up by one; two of the refused files below
    // break that rule.
    lines.push_back("$0000$,Key,NN,varchar(8),C,列,C");
    lines.push_back("$0001$,,,integer,N,数,N");
    lines.push_back("$$");
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

TEST(DBInfoLines, HeaderLinesSetModeAndParameters) {
  CLsScratchRoot root;
  // Among these are lines that must not upset the reading: a lone $, an indented $$ and a comment
  // of 3000 characters, although a parameter line may not be that long. A repeated parameter takes
  // its last value, blanks around the comma do not count, and 12.9 is cut to 12.
  std::vector<std::string> lines = SmallFile({"$BASE_AVEPROCESS,12.9", "$COEF_MAXASSIGNRESOURCE,2", " $$", "$",
                                              "$LANGUAGE=English2", "$CONVMODE=2J", "$BASE_MAXRESOURCE,10",
                                              "$BASE_MAXRESOURCE , 20", "# " + std::string(3000, 'x')});
  // A block still open at the end of the file is accepted; one still open when the next $$INFO$$
  // comes is refused.
  lines.push_back("$$INFO$$," + LsString(2035));  // a second table of a key, left open
  lines.push_back("$$NAME$$,SECOND,QV_SECOND,E_SECOND");
  lines.push_back("$0000$,,,integer,X,X,X");
  root.Write("TableInfo7_Std.qvd", Join(lines));
  CLsPromptRecorder boxes;
  CDBInfo info("STD", root.Root());
  ASSERT_EQ(1, info.IsLoaded()) << (boxes.m_texts.empty() ? "" : boxes.m_texts[0]);
  EXPECT_EQ(2, info.GetNamingMode());
  EXPECT_EQ(12, info.GetBase(3));
  EXPECT_EQ(20, info.GetBase(0));
  EXPECT_DOUBLE_EQ(2.0, info.GetAssignResourceDivisor());
  // The divisor replaces the default, which gives 9600 for this table: 14400 / 2 = 7200.
  EXPECT_EQ(12 * 1200 / 2, info.FindTable(2063)->m_nStandard);
  // The later table of a key is found; both stay in the list, the open one with its column.
  EXPECT_EQ(36, info.GetTableCount());
  EXPECT_EQ("SECOND", std::string(info.FindTable(2035)->GetName(1)));
  EXPECT_EQ(1, info.FindTable(2035)->GetFieldCount());
  EXPECT_EQ("T2035", std::string(info.GetTable(0)->GetName(1)));
}

// A refused file: the message it must give, and nothing else.
struct BadFile {
  const char* what;
  std::function<void(std::vector<std::string>&)> edit;  // on SmallFile()
  std::function<std::string(const CLsScratchRoot&)> message;
};

// SmallFile(): line 2 is the start marker; the first table is lines 3 (INFO) .. 7 ("$$").
std::string BadLine(int n) { return LsFormat(IDS_DEF_BAD_LINE, n); }

TEST(DBInfoLines, RefusedFilesGiveTheirMessage) {
  const std::string sizesKey = LsString(IDS_KEY_TABLESIZE);
  const BadFile cases[] = {
      {"no name line after INFO", [](auto& l) { l[3] = "$0000$,Key,NN,varchar(8),C,列,C"; },
       [](auto&) { return BadLine(4); }},
      {"first column numbered 1", [](auto& l) { l[4] = "$0001$,Key,NN,varchar(8),C,列,C"; },
       [](auto&) { return BadLine(5); }},
      {"column number skipped", [](auto& l) { l[5] = "$0002$,,,integer,N,数,N"; }, [](auto&) { return BadLine(6); }},
      {"block not closed", [](auto& l) { l.erase(l.begin() + 6); }, [](auto&) { return BadLine(7); }},
      {"used line longer than the buffer",
       [](auto& l) { l.insert(l.begin() + 1, "$BASE_MAXRESOURCE," + std::string(1500, '9')); },
       [](auto&) { return BadLine(2); }},
      {"no processes per item", [](auto& l) { l.insert(l.begin() + 1, "$BASE_AVEPROCESS,0"); },
       [](auto&) { return BadLine(2); }},
      {"no assigned-resource divisor", [](auto& l) { l.insert(l.begin() + 1, "$COEF_MAXASSIGNRESOURCE,0"); },
       [](auto&) { return BadLine(2); }},
      {"quote in a table name", [](auto& l) { l[3] = "$$NAME$$,T'1,QV_x,E1"; }, [](auto&) { return BadLine(4); }},
      {"statement in a column type", [](auto& l) { l[4] = "$0000$,Key,NN,varchar(8); drop table x,C,列,C"; },
       [](auto&) { return BadLine(5); }},
      {"unknown column type", [](auto& l) { l[4] = "$0000$,Key,NN,varchar(8) primary key,C,列,C"; },
       [](auto&) { return BadLine(5); }},
      {"column type with a default", [](auto& l) { l[5] = "$0001$,,,integer default 7,N,数,N"; },
       [](auto&) { return BadLine(6); }},
      {"text type without a length", [](auto& l) { l[4] = "$0000$,Key,NN,varchar(),C,列,C"; },
       [](auto&) { return BadLine(5); }},
      {"blank in a column name", [](auto& l) { l[4] = "$0000$,Key,NN,varchar(8),C D,列,C"; },
       [](auto&) { return BadLine(5); }},
      {"table-size table missing",
       [&](auto& l) {
         // Takes out the table's whole block of five lines, so each remaining line is valid and
         // the load can fail only on the missing key.
         for (size_t i = 0; i < l.size(); ++i)
           if (l[i] == "$$INFO$$," + sizesKey) l.erase(l.begin() + i, l.begin() + i + 5);
       },
       [&](auto&) { return LsFormat(IDS_DEF_BAD_KEY, sizesKey.c_str()); }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    CLsScratchRoot root;
    std::vector<std::string> lines = SmallFile();
    c.edit(lines);
    root.Write("TableInfo7_Std.qvd", Join(lines));
    CLsPromptRecorder boxes;
    CDBInfo info("STD", root.Root());
    EXPECT_EQ(0, info.IsLoaded());
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_EQ(c.message(root), boxes.m_texts[0]);
    EXPECT_EQ((UINT)MB_OK, boxes.m_types[0] & MB_TYPEMASK);
  }
}

TEST(DBInfoLines, CountsBeforeAMissingTableAreKept) {
  CLsScratchRoot root;
  std::vector<std::string> lines = SmallFile();
  const std::string sizesKey = LsString(IDS_KEY_TABLESIZE);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "$$INFO$$," + sizesKey) lines.erase(lines.begin() + i, lines.begin() + i + 5);
  root.Write("TableInfo7_Std.qvd", Join(lines));
  CLsPromptRecorder boxes;
  CDBInfo info("STD", root.Root());
  // The tables can be found and read although the load was refused: the counts are worked out
  // table by table up to the missing one, and a table after it, such as 2053, stays at 0.
  EXPECT_EQ(4800, info.FindTable(2035)->m_nStandard);
  EXPECT_EQ(1200, info.FindTable(2051)->m_nStandard);
  EXPECT_EQ(0, info.FindTable(2053)->m_nStandard);
}

TEST(DBInfoLines, MissingFileAndUnknownDialect) {
  CLsScratchRoot root;
  {
    CLsPromptRecorder boxes;
    CDBInfo info("PRO", root.Root());
    EXPECT_EQ(0, info.IsLoaded());
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_EQ(LsFormat(IDS_DEF_OPEN_FAILED, (LPCSTR)root.PathOf("TableInfo7_Pro.qvd")), boxes.m_texts[0]);
    // The literal repeats the text of the string resource, so a changed resource fails here even
    // though the check above would follow it.
    EXPECT_EQ("テーブル定義情報ファイルがオープン出来ません。\n[" + std::string(root.PathOf("TableInfo7_Pro.qvd")) + "]\n",
              boxes.m_texts[0]);
  }
  {
    CLsPromptRecorder boxes;
    CDBInfo info("STD FOO", root.Root());
    EXPECT_EQ(0, info.IsLoaded());
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_EQ("Select option is nothing .\n[STD FOO]\n", boxes.m_texts[0]);
  }
}

}  // namespace
