// The planning driver end to end on the sample factory's database (made by the fixture with
// scripts/sample-db, as the README's main job makes it): load, data creation, assignment,
// save, summary; the import's refusal of a bad file; and the exit code of a data source
// that is not there.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AfxDateText.h"
#include "QvPlanRun.h"
#include "TimelineBuilder.h"
#include "VelkPlan.h"

namespace {

const int kSampleOrders = 20;
const int kSampleResources = 11;

// The fixture's state file beside the area's odbc.ini (a Unix path, seen through drive Z:).
std::string AreaFile(const char* pszName) {
  char sz[MAX_PATH] = {};
  GetEnvironmentVariableA("ODBCINI", sz, MAX_PATH);
  std::string path = sz;
  size_t slash = path.find_last_of('/');
  path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + pszName;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

// The sample's data source; a failure (not a skip) when the fixture could not make it: the
// sample database is the embedded default every user starts with.
bool SampleSource(std::string& dsn, std::string& reason) {
  const std::string ini = AreaFile("plan-sources.ini");
  char status[32] = {}, text[512] = {}, name[64] = {};
  GetPrivateProfileStringA("Sample", "Status", "", status, sizeof status, ini.c_str());
  GetPrivateProfileStringA("Sample", "Reason", "no state file " , text, sizeof text, ini.c_str());
  GetPrivateProfileStringA("Sample", "Dsn", "", name, sizeof name, ini.c_str());
  dsn = name;
  reason = std::string(text) + " (" + ini + ")";
  return strcmp(status, "ok") == 0;
}

#define REQUIRE_SAMPLE(dsn)                                                         \
  std::string dsn;                                                                  \
  {                                                                                 \
    std::string why_;                                                               \
    ASSERT_TRUE(SampleSource(dsn, why_)) << "the sample database was not made: " << why_; \
  }

QvPlanOptions Options(const std::string& dsn) {
  QvPlanOptions o;
  o.logon.strDataSource = dsn.c_str();
  o.logon.strUser = "planner";
  return o;
}

std::string Joined(const QvPlanReport& r) {
  std::string all;
  for (const std::string& l : r.lines) all += l + "\n";
  return all;
}

bool HasLine(const QvPlanReport& r, const std::string& head) {
  for (const std::string& l : r.lines)
    if (l.compare(0, head.size(), head) == 0) return true;
  return false;
}

// The bytes of a table's rows in the open store.
std::string TableBytes(CQvPlanStore& store, const char* pszKey) {
  const QVTableDef* t = QVFindTable(pszKey);
  const _velkslot& s = t->dataSet == QV_SET_VELKD ? store.Plan()->slot[t->slot] : store.Master()->slot[t->slot];
  return std::string(static_cast<const char*>(s.pRecords), static_cast<size_t>(s.nCount) * t->recordSize);
}

// Every resource's time line out of RESOURCEPLAN (rows of one resource lie together, in
// line order), through the engine tests' invariant checker; constrained resources may
// never go below zero.
std::string CheckTimelines(CQvPlanStore& store) {
  const QVTableDef* rt = QVFindTable("RESOURCEPLAN");
  const _velkslot& rs = store.Plan()->slot[rt->slot];
  const _resourceplan* rows = static_cast<const _resourceplan*>(rs.pRecords);
  std::map<std::string, bool> constrained;
  const QVTableDef* mt = QVFindTable("RESOURCE");
  const _velkslot& ms = store.Master()->slot[mt->slot];
  for (int i = 0; i < ms.nCount; ++i) {
    const _resource& r = static_cast<const _resource*>(ms.pRecords)[i];
    constrained[r.RESCODE] = r.CONSTRAINRESQTY[0] == 'Y';
  }
  std::string problems;
  std::vector<CTimelineEntry> entries(static_cast<size_t>(rs.nCount));
  for (int i = 0; i < rs.nCount;) {
    int k = i;
    CTimeline line;
    while (k < rs.nCount && strcmp(rows[k].RESCODE, rows[i].RESCODE) == 0) {
      entries[static_cast<size_t>(k)].rec = rows[k];
      line.push_back(&entries[static_cast<size_t>(k)]);
      ++k;
    }
    const std::string found = TlCheck(line, constrained[rows[i].RESCODE]);
    if (!found.empty()) problems += std::string(rows[i].RESCODE) + ": " + found + "\n";
    i = k;
  }
  return problems;
}

// A fresh folder under the temporary folder, removed with its files at the end.
class CScratchFolder {
public:
  CScratchFolder() {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    m_path = std::string(base) + "qvplan_test_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(m_path.c_str(), nullptr);
  }
  ~CScratchFolder() {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((m_path + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((m_path + fd.cFileName).c_str());
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(m_path.c_str());
  }
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

struct PlanSnapshot {
  std::string jobs, resources, lines;
};

}  // namespace

TEST(PlanDriver, SampleFactoryEndToEnd) {
  REQUIRE_SAMPLE(dsn);
  PlanSnapshot first;
  QvPlanSummary summary;
  {
    CQvPlanStore store;
    QvPlanReport r;
    const int rc = QvPlanRun(Options(dsn), store, r);
    const std::string all = Joined(r);
    ASSERT_TRUE(HasLine(r, "load: ")) << all;
    EXPECT_FALSE(HasLine(r, "load: failed")) << all;
    EXPECT_TRUE(HasLine(r, "data creation: answer 0")) << all;
    EXPECT_TRUE(HasLine(r, "save: written")) << all;
    summary = QvPlanSummarise(store.Master(), store.Plan());
    EXPECT_EQ(summary.nEnabledLots, kSampleOrders) << all;
    EXPECT_EQ(summary.nResources, kSampleResources) << all;
    EXPECT_GT(summary.nResourcePlanRows, 0) << all;  // the working calendars at least
    // Every lot of the sample is planned and every job placed.
    EXPECT_EQ(rc, QVPLAN_OK) << all;
    EXPECT_TRUE(HasLine(r, "result     planned")) << all;
    EXPECT_GT(summary.nJobs, 0);
    EXPECT_EQ(summary.nAssignedJobs, summary.nJobs) << all;
    EXPECT_EQ(summary.nPlannedLots, kSampleOrders) << all;
    // Every time line is sound: the working calendars and the placed jobs on them.
    EXPECT_EQ(CheckTimelines(store), "");
    first = {TableBytes(store, "JOB") + TableBytes(store, "LOT"), TableBytes(store, "ASSIGNRESOURCE"),
             TableBytes(store, "RESOURCEPLAN")};
  }
  // What was saved comes back: a load alone brings the same lots, jobs and time lines.
  {
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.bMrp = o.bAssign = o.bSave = false;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
    const QvPlanSummary loaded = QvPlanSummarise(store.Master(), store.Plan());
    EXPECT_EQ(loaded.nLots, summary.nLots);
    EXPECT_EQ(loaded.nJobs, summary.nJobs);
    EXPECT_EQ(loaded.nAssignedJobs, summary.nAssignedJobs);
    EXPECT_EQ(loaded.nResourcePlanRows, summary.nResourcePlanRows);
    EXPECT_EQ(loaded.tLast, summary.tLast);
  }
  // A second run on the saved plan makes the identical plan (today: the identical data
  // creation).
  {
    CQvPlanStore store;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(Options(dsn), store, r), QVPLAN_OK) << Joined(r);
    EXPECT_TRUE(TableBytes(store, "JOB") + TableBytes(store, "LOT") == first.jobs) << "JOB or LOT differ";
    EXPECT_TRUE(TableBytes(store, "ASSIGNRESOURCE") == first.resources) << "ASSIGNRESOURCE differs";
    EXPECT_TRUE(TableBytes(store, "RESOURCEPLAN") == first.lines) << "RESOURCEPLAN differs";
  }
}

// Every pass of the driver's -pass option plans the whole sample: every lot planned, every job
// placed and every time line sound. Nothing is saved.
TEST(PlanDriver, EveryPassPlansTheSample) {
  REQUIRE_SAMPLE(dsn);
  for (const char* pass : {"lot", "process", "dbr", "level"}) {
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.strPass = pass;
    o.bSave = false;
    QvPlanReport r;
    const int rc = QvPlanRun(o, store, r);
    const std::string all = Joined(r);
    EXPECT_EQ(rc, QVPLAN_OK) << pass << "\n" << all;
    EXPECT_EQ(HasLine(r, "levelling: answer 0"), strcmp(pass, "level") == 0) << pass << "\n" << all;
    const QvPlanSummary s = QvPlanSummarise(store.Master(), store.Plan());
    EXPECT_GT(s.nJobs, 0) << pass;
    EXPECT_EQ(s.nAssignedJobs, s.nJobs) << pass << "\n" << all;
    EXPECT_EQ(s.nPlannedLots, kSampleOrders) << pass << "\n" << all;
    EXPECT_EQ(CheckTimelines(store), "") << pass;
  }
}

// A text table with a bad line is refused with its place, and no table changes; the
// tables read before the bad file are not half replaced either.
TEST(PlanDriver, ImportRefusesABadFileWholly) {
  REQUIRE_SAMPLE(dsn);
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bMrp = o.bAssign = o.bSave = false;
  QvPlanReport r;
  ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  const std::string items = TableBytes(store, "ITEM"), resources = TableBytes(store, "RESOURCE");
  CScratchFolder folder;
  struct File {
    const char* name;
    const char* text;
  };
  const File files[] = {
      {"ITEM.csv", "ITEMCODE,ITEMTYPE\nNEW-1,P\n"},  // good, read first (ITEM comes before RESOURCE)
      {"RESOURCE.csv", "RESCODE,RESTYPE\nR1,M\nR2,MM\n"},
  };
  for (const File& f : files) {
    FILE* p = fopen((folder.Path() + f.name).c_str(), "wb");
    ASSERT_NE(p, nullptr);
    fputs(f.text, p);
    fclose(p);
  }
  CString err;
  EXPECT_EQ(QvImportTables(store, folder.Path().c_str(), "planner", err), -1);
  EXPECT_NE(std::string(err).find("RESOURCE.csv:3: column RESTYPE"), std::string::npos) << (LPCSTR)err;
  EXPECT_TRUE(TableBytes(store, "ITEM") == items);
  EXPECT_TRUE(TableBytes(store, "RESOURCE") == resources);
  // An unknown column names itself.
  FILE* p = fopen((folder.Path() + "RESOURCE.csv").c_str(), "wb");
  ASSERT_NE(p, nullptr);
  fputs("RESCODE,NOSUCHFIELD\nR1,x\n", p);
  fclose(p);
  EXPECT_EQ(QvImportTables(store, folder.Path().c_str(), "planner", err), -1);
  EXPECT_NE(std::string(err).find("[NOSUCHFIELD] is not a field of RESOURCE"), std::string::npos) << (LPCSTR)err;
}

TEST(PlanDriver, ArgumentsAndAMissingDataSource) {
  struct Case {
    std::vector<const char*> args;
    const char* bad;  // nullptr: complete
  };
  const Case cases[] = {
      {{"QvPlan", "TutorialV7"}, nullptr},
      {{"QvPlan", "-nomrp", "-nosave", "-user", "u", "TutorialV7"}, nullptr},
      {{"QvPlan"}, ""},
      {{"QvPlan", "-bogus", "TutorialV7"}, "-bogus"},
      {{"QvPlan", "A", "B"}, "B"},
      {{"QvPlan", "TutorialV7", "-user"}, "-user"},
      {{"QvPlan", "-pass", "dbr", "TutorialV7"}, nullptr},
      {{"QvPlan", "-pass", "fastest", "TutorialV7"}, "-pass"},
  };
  for (const Case& c : cases) {
    QvPlanOptions o;
    const char* bad = QvParseArgs(static_cast<int>(c.args.size()), const_cast<char**>(c.args.data()), o);
    EXPECT_STREQ(bad ? bad : "(complete)", c.bad ? c.bad : "(complete)");
  }
  QvPlanOptions o;
  const char* args[] = {"QvPlan", "-noassign", "TutorialV7"};
  ASSERT_EQ(QvParseArgs(3, const_cast<char**>(args), o), nullptr);
  EXPECT_STREQ((LPCSTR)o.logon.strUser, "planner");  // the sample's parameter rows belong to him
  EXPECT_FALSE(o.bAssign);
  EXPECT_TRUE(o.bMrp);

  CQvPlanStore store;
  QvPlanReport r;
  EXPECT_EQ(QvPlanRun(Options("QvNoSuchSource"), store, r), QVPLAN_STORE_FAILED);
  EXPECT_TRUE(HasLine(r, "store: cannot open [QvNoSuchSource]")) << Joined(r);
  EXPECT_FALSE(store.IsOpen());
}

namespace {

// Every catalog table's rows as a load brings them (P2: a refused run leaves them as they
// were).
std::map<std::string, std::string> LoadedTables(const std::string& dsn) {
  std::map<std::string, std::string> tables;
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bMrp = o.bAssign = o.bSave = false;
  QvPlanReport r;
  EXPECT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  for (int i = 0; i < store.Access().GetTableCount(); ++i) {
    const char* key = store.Access().GetTable(i)->key;
    tables[key] = TableBytes(store, key);
  }
  return tables;
}

// The tables that differ between two loads, by key.
std::string Differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string keys;
  for (const auto& t : a) {
    auto it = b.find(t.first);
    if (it == b.end() || it->second != t.second) keys += t.first + " ";
  }
  return keys;
}

void WriteFile(const std::string& path, const std::string& text) {
  FILE* p = fopen(path.c_str(), "wb");
  ASSERT_NE(p, nullptr) << path;
  fwrite(text.data(), 1, text.size(), p);
  fclose(p);
}

std::string SampleFolder() {
  std::string path = "Z:" QV_SOURCE_DIR "/data/sample/";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string TempRootPath() {
  char sz[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, sz);
  return sz;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// An import names a folder by hand: one that is not there, is empty or holds no table file
// is refused and writes nothing; one holding a single table writes that table alone.
TEST(PlanDriver, ImportWritesOnlyTheTablesItRead) {
  REQUIRE_SAMPLE(dsn);
  const std::map<std::string, std::string> before = LoadedTables(dsn);
  ASSERT_GT(before.at("ITEM").size(), 0u);
  CScratchFolder empty;
  WriteFile(empty.Path() + "README.txt", "not a table\n");
  const std::string missing = empty.Path() + "no-such-folder\\";
  for (const std::string& folder : {missing, empty.Path()}) {
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.strImportFolder = folder.c_str();
    QvPlanReport r;
    EXPECT_EQ(QvPlanRun(o, store, r), QVPLAN_STORE_FAILED) << folder << "\n" << Joined(r);
    EXPECT_TRUE(HasLine(r, "import: refused: the folder [" + folder + "]")) << Joined(r);
    store.Close();
    EXPECT_EQ(Differing(before, LoadedTables(dsn)), "") << folder;
  }
  // The sample's own order file: the orders are replaced by the same ones, nothing else moves.
  CScratchFolder one;
  {
    FILE* in = fopen((SampleFolder() + "ORDER.csv").c_str(), "rb");
    ASSERT_NE(in, nullptr) << SampleFolder();
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
    fclose(in);
    WriteFile(one.Path() + "ORDER.csv", text);
  }
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.strImportFolder = one.Path().c_str();
  QvPlanReport r;
  ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  EXPECT_TRUE(HasLine(r, "import: 1 tables")) << Joined(r);
  store.Close();
  std::map<std::string, std::string> after = LoadedTables(dsn);
  EXPECT_EQ(after.at("ORDER").size(), before.at("ORDER").size());
  after.erase("ORDER");
  std::map<std::string, std::string> rest = before;
  rest.erase("ORDER");
  EXPECT_EQ(Differing(rest, after), "");
}

// One run per data source, owner and language, as the main program; a data folder another
// run holds is refused; the store's folder is new, emptied of map files at the end, and the
// folders of runs that died are reclaimed.
TEST(PlanDriver, DataFoldersArePrivateAndRunsExclusive) {
  REQUIRE_SAMPLE(dsn);
  CScratchFolder data;
  CString err;
  {
    CQvPlanStore first;
    ASSERT_EQ(first.Open(Options(dsn).logon, data.Path().c_str(), err), 1) << (LPCSTR)err;
    CQvPlanStore second;
    EXPECT_EQ(second.Open(Options(dsn).logon, nullptr, err), 0);
    EXPECT_NE(std::string(err).find("is in use by another program"), std::string::npos) << (LPCSTR)err;
    EXPECT_FALSE(second.IsOpen());
  }
  // The folder's lock held by someone else (another run on another data source).
  {
    HANDLE hLock = CreateFileA((data.Path() + "qvplan.lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(hLock, INVALID_HANDLE_VALUE);
    CQvPlanStore store;
    EXPECT_EQ(store.Open(Options(dsn).logon, data.Path().c_str(), err), 0);
    EXPECT_NE(std::string(err).find("is in use by another run"), std::string::npos) << (LPCSTR)err;
    CloseHandle(hLock);
  }
  // A folder given by hand keeps no map file after the run (the rows are the data source's).
  {
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.strDataFolder = data.Path().c_str();
    o.bMrp = o.bAssign = o.bSave = false;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
    EXPECT_TRUE(Exists(data.Path() + "ITEM.dat"));
    store.Close();
    EXPECT_FALSE(Exists(data.Path() + "ITEM.dat"));
    EXPECT_FALSE(Exists(data.Path() + "VELKMHed.dat"));
  }
  // Folders of runs that died: one with a lock nobody holds, one of the old kind without a
  // lock and older than any run could be making.
  const std::string root = TempRootPath();
  const std::string dead = root + "qvplan_4242_1", old = root + "qvplan_4243_1";
  for (const std::string& f : {dead, old}) {
    CreateDirectoryA(f.c_str(), nullptr);
    WriteFile(f + "\\ITEM.dat", std::string(4096, 'x'));
  }
  WriteFile(dead + "\\qvplan.lock", "");
  HANDLE hDir = CreateFileA(old.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(hDir, INVALID_HANDLE_VALUE);
  FILETIME ft = {};
  GetSystemTimeAsFileTime(&ft);
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  t.QuadPart -= 3600ull * 10000000ull;
  ft.dwLowDateTime = t.LowPart;
  ft.dwHighDateTime = t.HighPart;
  SetFileTime(hDir, &ft, &ft, &ft);
  CloseHandle(hDir);
  {
    CQvPlanStore store;
    ASSERT_EQ(store.Open(Options(dsn).logon, nullptr, err), 1) << (LPCSTR)err;
    EXPECT_FALSE(Exists(dead)) << "a folder whose run died is reclaimed";
    EXPECT_FALSE(Exists(old)) << "an old folder without a lock is reclaimed";
  }
  // And a run leaves none of its own.
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((root + "qvplan_*").c_str(), &fd);
  std::string left;
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (strncmp(fd.cFileName, "qvplan_test_", 12) != 0) left += std::string(fd.cFileName) + " ";
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  EXPECT_EQ(left, "");
}

// A logon value holding a connection-text separator never reaches the driver: a password
// "x;Database=<path>;X=" would otherwise make the SQLite driver open a file of the caller's
// choosing.
TEST(PlanDriver, ALogonHoldingASeparatorIsRefused) {
  REQUIRE_SAMPLE(dsn);
  CScratchFolder folder;
  const std::string target = folder.Path() + "chosen.db";
  const std::string values[] = {"x;Database=" + target + ";X=", "{x;Database=" + target + "}", "a}b"};
  for (const std::string& password : values) {
    QvPlanOptions o = Options(dsn);
    o.logon.strPassword = password.c_str();
    o.bMrp = o.bAssign = o.bSave = false;
    CQvPlanStore store;
    QvPlanReport r;
    EXPECT_EQ(QvPlanRun(o, store, r), QVPLAN_STORE_FAILED) << password << "\n" << Joined(r);
    EXPECT_FALSE(Exists(target)) << password;
    DeleteFileA(target.c_str());
  }
}

// A planning copy loaded before another user's save never overwrites his rows: the save is
// refused, and the database keeps what the other user wrote.
TEST(PlanDriver, AStaleCopyIsNotSavedOverAnotherUsersRows) {
  REQUIRE_SAMPLE(dsn);
  const std::map<std::string, std::string> before = LoadedTables(dsn);
  CQvPlanStore store;
  CString err;
  ASSERT_EQ(store.Open(Options(dsn).logon, nullptr, err), 1) << (LPCSTR)err;
  ASSERT_EQ(store.Load(err), 1) << (LPCSTR)err;
  // Another user's save of the orders, as his update-status row tells it.
  {
    const CQDBAccess& a = store.Access();
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(CQDBAccess::BuildConnect(dsn.c_str(), "planner", ""), CDatabase::noOdbcDialog));
    db.ExecuteSQL("Update " + a.QualifiedName(a.m_strUpdateStatusTable) + " Set " + a.m_strUpdateTimeColumn +
                  " = '2099/01/01 00:00:00'");
    db.Close();
  }
  // The run changes a plan table and saves.
  store.PlanSet().GetHeader()->slot[0].nModified = 1;
  EXPECT_EQ(store.Save(TRUE, err), 0);
  EXPECT_NE(std::string(err).find("another user changed"), std::string::npos) << (LPCSTR)err;
  store.Close();
  EXPECT_EQ(Differing(before, LoadedTables(dsn)), "");
}

// A job-code separator too long for the job code's field would cut every job code the data
// creation makes down to the same text, and the save would refuse the duplicates after the
// whole run: the load refuses it, names it and leaves the database as it was.
TEST(PlanDriver, AnOverlongJobSeparatorIsRefusedAtLoad) {
  REQUIRE_SAMPLE(dsn);
  auto setSeparator = [&](const char* pszValue) {
    CQvPlanStore store;
    CString err;
    ASSERT_EQ(store.Open(Options(dsn).logon, nullptr, err), 1) << (LPCSTR)err;
    const CQDBAccess& a = store.Access();
    const QVTableDef* t = QVFindTable("SCHEDULEPARAM");
    const char* pszData = t->columns[2].name[store.NamingMode()];
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(CQDBAccess::BuildConnect(dsn.c_str(), "planner", ""), CDatabase::noOdbcDialog));
    db.ExecuteSQL("Update " + a.QualifiedName(a.m_strParamTable) + " Set " + pszData + " = " +
                  CQDBAccess::QuoteLiteral(pszValue) + " Where " + a.m_strParamNameColumn + " = 'KP_JOBSEPSTR'");
    db.Close();
  };
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {{"-#/", true}, {"-#/!", false}, {"12345678901234567890", false}};
  const std::map<std::string, std::string> before = LoadedTables(dsn);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    setSeparator(c.value);
    CQvPlanStore store;
    QvPlanReport r;
    QvPlanOptions o = Options(dsn);
    // A refused value stops a whole planning run; an accepted one is only loaded.
    if (c.accepted) o.bAssign = o.bMrp = o.bSave = false;
    const int rc = QvPlanRun(o, store, r);
    store.Close();
    if (c.accepted) {
      EXPECT_EQ(rc, QVPLAN_OK) << Joined(r);
    } else {
      EXPECT_EQ(rc, QVPLAN_STORE_FAILED) << Joined(r);
      EXPECT_TRUE(HasLine(r, "load: failed: the job-code separator KP_JOBSEPSTR")) << Joined(r);
    }
  }
  setSeparator(":");
  EXPECT_EQ(Differing(before, LoadedTables(dsn)), "");  // nothing saved by the refused runs
}

namespace {

template <class T>
std::vector<T> SavedRows(CQvPlanStore& store, const char* pszKey) {
  const std::string bytes = TableBytes(store, pszKey);
  std::vector<T> rows(bytes.size() / sizeof(T));
  if (!rows.empty()) memcpy(rows.data(), bytes.data(), rows.size() * sizeof(T));
  return rows;
}

// Mean and population deviation, the plain two-pass way; 0 over no value.
struct Figures {
  std::vector<double> values;
  double Mean() const {
    double s = 0;
    for (double v : values) s += v;
    return values.empty() ? 0 : s / static_cast<double>(values.size());
  }
  double Deviation() const {
    double m = Mean(), s = 0;
    for (double v : values) s += (v - m) * (v - m);
    return values.empty() ? 0 : sqrt(s / static_cast<double>(values.size()));
  }
};

std::string CodePrefix(const char* code) {
  const std::string s = code;
  const size_t n = s.rfind(':');
  return n == std::string::npos || n == 0 ? std::string() : s.substr(0, n);
}

// The figures of the sample's saved plan worked out from its tables alone: the sample plans
// with "M/" and "P/H" capabilities, end-to-start links without waits, undivided jobs, a
// planning period from 2027/01/04 to 2027/02/28.
struct SampleFigures {
  Figures late, lead, leadGap, stay;
  double lateLots = 0, external = 0;
  int setups = 0, setupMinutes = 0, crowded = 0;

  explicit SampleFigures(CQvPlanStore& store) {
    const std::vector<_lot> lots = SavedRows<_lot>(store, "LOT");
    const std::vector<_job> jobs = SavedRows<_job>(store, "JOB");
    std::map<std::string, std::string> orders;
    for (const _order& o : SavedRows<_order>(store, "ORDER")) orders.emplace(o.LOTCODE, o.ITEMCODE);
    std::map<std::string, char> resType;
    for (const _resource& r : SavedRows<_resource>(store, "RESOURCE")) {
      resType[r.RESCODE] = r.RESTYPE[0];
      resType[r.RESGROUPCODE] = r.RESTYPE[0];  // the sample's groups hold one type each
    }
    const std::vector<_ability> abilities = SavedRows<_ability>(store, "ABILITY");
    std::map<std::string, int> firstAssign;  // job code -> RESTYPE of its first row
    for (const _assignresource& a : SavedRows<_assignresource>(store, "ASSIGNRESOURCE"))
      firstAssign.emplace(a.JOBCODE, a.RESTYPE[0]);

    auto fastest = [&](const _job& j) {
      long long best = LLONG_MAX;
      for (const _ability& a : abilities) {
        if (strcmp(a.ITEMCODE, j.ITEMCODE) != 0 || resType[a.RESCODE] == 'S') continue;
        double t = strcmp(a.UNIT, "M/") == 0 ? 60.0 * a.CAPACITY * j.QTY
                   : strcmp(a.UNIT, "P/H") == 0 ? 3600.0 / a.CAPACITY * j.QTY : -1;
        EXPECT_GT(t, 0) << a.ITEMCODE << " " << a.UNIT;
        t = t * 100.0 / a.PRODUCTIONFACTOR;
        best = std::min(best, std::max(1LL, static_cast<long long>(t + 0.5)));
      }
      return best;
    };

    const __time64_t periodStart = AfxLocalTime64(2027, 1, 4), periodEnd = AfxLocalTime64(2027, 2, 28);
    std::map<long long, int> buckets;
    long long setupSeconds = 0;
    int timedLots = 0;
    for (const _lot& lot : lots) {
      if (strcmp(lot.ENABLEDLOT, "Y") != 0) continue;
      const bool timed = lot.LOTSTARTDATETIME != 0 && lot.LOTENDDATETIME != 0;
      // Lateness, and the backward lot judged by its start when it ends early.
      if (!timed) {
        lateLots += 1;
        late.values.push_back(525600);
        continue;
      }
      long long v = lot.LOTENDDATETIME - lot.EST;
      if (v < 0 && strcmp(lot.LOTTYPE, "B") == 0) v = lot.SST - lot.LOTSTARTDATETIME;
      if (v / 60 > 0) lateLots += 1;
      late.values.push_back(static_cast<double>(v / 60));
      timedLots++;

      std::map<std::string, const _job*> byCode;
      for (const _job& j : jobs)
        if (strcmp(j.LOTCODE, lot.LOTCODE) == 0 && j.LOTNUMBER == lot.LOTNUMBER) byCode[j.JOBCODE] = &j;
      // Lead time: the longest chain of fastest times, from each job that starts a chain.
      auto order = orders.find(lot.LOTCODE);
      if (order != orders.end() && !byCode.empty()) {
        long long theoretical = LLONG_MIN;
        for (const auto& e : byCode) {
          if (e.second->CHILDJOBCODE[0] != '\0') continue;
          long long total = 0;
          for (const _job* p = e.second; p != nullptr;) {
            EXPECT_EQ(p->OVERLAPTIME, 0) << p->JOBCODE;
            total += fastest(*p);
            auto parent = byCode.find(p->PARENTJOBCODE);
            p = p->PARENTJOBCODE[0] == '\0' || parent == byCode.end() ? nullptr : parent->second;
          }
          theoretical = std::max(theoretical, total);
        }
        const long long actual = (lot.LOTENDDATETIME - lot.LOTSTARTDATETIME) / 60;
        if (theoretical != LLONG_MIN) lead.values.push_back(static_cast<double>(actual));
        if (theoretical != LLONG_MIN) leadGap.values.push_back(static_cast<double>(actual - theoretical / 60));
      }
      // Stay: the middle of the consuming jobs against the middle of the job, never below 0.
      long long stayed = 0;
      for (const auto& e : byCode) {
        const _job& j = *e.second;
        EXPECT_EQ(j.JOBNUMBER, 0) << j.JOBCODE;
        if (j.INTTIME != 0 || j.INTBTIME != 0) {
          const std::pair<__time64_t, __time64_t> spans[2] = {{j.INTTIME ? j.INTSTART : 0, j.INTTIME ? j.INTEND : 0},
                                                              {j.INTBTIME ? j.INTBSTART : 0, j.INTBTIME ? j.INTBEND : 0}};
          for (const auto& s : spans) {
            if (s.second == 0) continue;
            setups++;
            for (long long k = 0; periodStart + k * 1200 < periodEnd; k++)
              if (s.first < periodStart + (k + 1) * 1200 && std::min(s.second, periodEnd) > periodStart + k * 1200)
                buckets[k]++;
          }
          setupSeconds += static_cast<long long>(j.INTTIME) + j.INTBTIME;
        }
        if (j.PARENTJOBCODE[0] == '\0' || j.ASSIGNFLAG[0] == '0') continue;
        __time64_t ps = LLONG_MAX, pe = LLONG_MIN;
        for (const _job& p : jobs)
          if (CodePrefix(p.JOBCODE) == CodePrefix(j.PARENTJOBCODE)) {
            ps = std::min(ps, p.JOBSTART);
            pe = std::max(pe, p.JOBEND);
          }
        if (ps == LLONG_MAX) continue;
        stayed += std::max(0LL, (ps + (pe - ps) / 2) - (j.JOBSTART + (j.JOBEND - j.JOBSTART) / 2));
      }
      if (!byCode.empty()) stay.values.push_back(static_cast<double>(stayed / 60));
    }
    for (const auto& b : buckets)
      if (b.second > 1) crowded++;
    setupMinutes = timedLots > 0 ? static_cast<int>(setupSeconds / timedLots / 60) : 0;
    for (const _job& j : jobs)
      if (j.ASSIGNFLAG[0] == '1' && firstAssign.count(j.JOBCODE) && firstAssign[j.JOBCODE] == 'E') external += 1;
  }
};

}  // namespace

// The optimiser's evaluation of the sample factory's saved plan: finite figures, the same as
// those worked out from the saved tables.
TEST(PlanDriver, EvaluationOfTheSamplePlanMatchesItsSavedTables) {
  REQUIRE_SAMPLE(dsn);
  {
    CQvPlanStore store;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(Options(dsn), store, r), QVPLAN_OK) << Joined(r);
  }
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bMrp = o.bAssign = o.bSave = false;
  QvPlanReport r;
  ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  CVelkPlan plan;
  plan.AttachMasterHeader(store.Master());
  plan.AttachPlanHeader(store.Plan());
  ASSERT_EQ(plan.NewIndex(), 0);
  VelkEvaluation e;
  plan.EvaluatePlan(&e);
  const double all[] = {e.dLateLots, e.dMeanLateness, e.dLatenessDeviation, e.dMeanLeadTime, e.dLeadTimeDeviation,
                        e.dSetups, e.dSetupMinutes, e.dCrowdedBuckets, e.dMeanStay, e.dStayDeviation,
                        e.dExternalJobs};
  for (double d : all) EXPECT_TRUE(std::isfinite(d));

  const SampleFigures want(store);
  EXPECT_EQ(e.nLotsEvaluated, kSampleOrders);
  EXPECT_EQ(e.nRejectedLots, 0);
  EXPECT_EQ(e.dLateLots, want.lateLots);
  EXPECT_NEAR(e.dMeanLateness, want.late.Mean(), 1e-9);
  EXPECT_NEAR(e.dLatenessDeviation, want.late.Deviation(), 1e-6);
  ASSERT_EQ(want.lead.values.size(), static_cast<size_t>(kSampleOrders));
  EXPECT_NEAR(e.dMeanLeadTime, want.lead.Mean(), 1e-9);
  EXPECT_NEAR(e.dLeadTimeDeviation, want.leadGap.Deviation(), 1e-6);
  EXPECT_EQ(e.dSetups, want.setups);
  EXPECT_EQ(e.dSetupMinutes, want.setupMinutes);
  EXPECT_EQ(e.dCrowdedBuckets, want.crowded);
  EXPECT_NEAR(e.dMeanStay, want.stay.Mean(), 1e-9);
  EXPECT_NEAR(e.dStayDeviation, want.stay.Deviation(), 1e-6);
  EXPECT_EQ(e.dExternalJobs, want.external);
  EXPECT_GT(e.dMeanLeadTime, 0);  // a real plan, not an empty one
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef REQUIRE_SAMPLE
