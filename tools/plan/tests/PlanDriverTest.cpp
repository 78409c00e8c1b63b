// The planning driver end to end on the sample factory's database (made by the fixture with
// scripts/sample-db, as the README's main job makes it): load, data creation, assignment,
// save, summary; the import's refusal of a bad file; and the exit code of a data source
// that is not there.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "QvPlanRun.h"
#include "TimelineBuilder.h"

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
