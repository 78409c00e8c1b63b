// The planning driver end to end on the sample factory's database (made by the fixture with
// scripts/sample-db, as the README's main job makes it): load, data creation, assignment,
// save, summary; every pass's plan judged by the independent plan check (PlanCheck.h) and the
// time-line invariants; the import's refusal of a bad file; and the exit code of a data
// source that is not there.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AfxDateText.h"
#include "PlanSampleFixture.h"
#include "QVFolderFile.h"
#include "QvPlanRun.h"
#include "TimelineBuilder.h"
#include "VelkPlan.h"

namespace {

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
// placed, and the plan saved and loaded back keeps every rule the independent check knows and
// has sound time lines. The lot pass, the sample's own, runs last and leaves its plan saved.
TEST(PlanDriver, EveryPassPlansTheSample) {
  REQUIRE_SAMPLE(dsn);
  for (const char* pass : {"process", "dbr", "level", "lot"}) {
    {
      CQvPlanStore store;
      QvPlanOptions o = Options(dsn);
      o.strPass = pass;
      QvPlanReport r;
      const int rc = QvPlanRun(o, store, r);
      const std::string all = Joined(r);
      EXPECT_EQ(rc, QVPLAN_OK) << pass << "\n" << all;
      EXPECT_EQ(HasLine(r, "levelling: answer 0"), strcmp(pass, "level") == 0) << pass << "\n" << all;
      EXPECT_TRUE(HasLine(r, "save: written")) << pass << "\n" << all;
      const QvPlanSummary s = QvPlanSummarise(store.Master(), store.Plan());
      EXPECT_GT(s.nJobs, 0) << pass;
      EXPECT_EQ(s.nAssignedJobs, s.nJobs) << pass << "\n" << all;
      EXPECT_EQ(s.nPlannedLots, kSampleOrders) << pass << "\n" << all;
    }
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.bMrp = o.bAssign = o.bSave = false;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << pass << "\n" << Joined(r);
    const PlanCheckInput in = CheckInput(store);
    ASSERT_GT(in.tPlanEnd, in.tPlanStart) << "the sample's planning period";
    EXPECT_EQ(PlanCheckText(PlanCheck(in)), "") << pass;
    EXPECT_EQ(CheckTimelines(store), "") << pass;
  }
}

// The reschedule pass on the sample's plan, as the plan editor prepares it: the jobs of every
// second lot taken off and placed again, on their own resources and with the resources chosen
// again; the plan keeps every rule of the independent check and has sound time lines.
TEST(PlanDriver, RescheduleOnTheSampleKeepsEveryRule) {
  REQUIRE_SAMPLE(dsn);
  for (int nChoice : {0, 1}) {
    SCOPED_TRACE(nChoice ? "resources chosen again" : "own resources");
    CQvPlanStore store;
    QvPlanOptions o = Options(dsn);
    o.bSave = false;
    QvPlanReport r;
    ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
    CVelkPlan plan;
    plan.AttachMasterHeader(store.Master());
    plan.AttachPlanHeader(store.Plan());
    ASSERT_EQ(plan.NewIndex(), 0);
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.LoadResourcePlans();
    plan.LoadItemPlans();
    std::vector<std::string> taken;
    const _velkslot& jobs = store.Plan()->slot[QVFindTable("JOB")->slot];
    for (int i = 0; i < jobs.nCount; i++) {
      const _job& j = static_cast<const _job*>(jobs.pRecords)[i];
      if (atoi(j.LOTCODE + 5) % 2 == 0) taken.push_back(j.JOBCODE);  // SO-0102, SO-0104, ...
    }
    ASSERT_GT(taken.size(), 0u);
    for (const std::string& code : taken) plan.RemoveJobFromPlan(plan.FindJob(code.c_str()));
    const QvPlanSummary off = QvPlanSummarise(store.Master(), store.Plan());
    ASSERT_EQ(off.nAssignedJobs, off.nJobs - static_cast<int>(taken.size()));
    ASSERT_EQ(plan.AssignReschedule("", 'F', nChoice), 0);
    const QvPlanSummary s = QvPlanSummarise(store.Master(), store.Plan());
    EXPECT_EQ(s.nAssignedJobs, s.nJobs);
    EXPECT_EQ(PlanCheckText(PlanCheck(CheckInput(store))), "");
    EXPECT_EQ(CheckTimelines(store), "");
  }
}

// Infinite loading (the planning menu's 山積み割付, request 2) of the sample, after its data
// creation: every job placed, without capacity but in the order of its lot. No job starts or
// ends before a job that feeds it (the pairs the 製造時刻逆転計画データ list would show), the
// independent check finds no broken order rule and no lot outside its earliest start or due
// date, and the three backward lots end by their due dates (the sample's KP_FWRDFCRBLMD is
// "納期").
TEST(PlanDriver, InfiniteLoadingOfTheSampleKeepsEveryLotInOrder) {
  REQUIRE_SAMPLE(dsn);
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bAssign = o.bSave = false;
  QvPlanReport r;
  ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  CQvEngine engine;
  CString strError;
  ASSERT_TRUE(engine.Bind(strError)) << (LPCSTR)strError;
  typedef int(__stdcall * Export)(_velkmheader*, _velkdheader*);
  const Export unlimited =
      reinterpret_cast<Export>(GetProcAddress(GetModuleHandleA("Velk7.dll"), "VelkUnlimitedAssign"));
  ASSERT_NE(unlimited, nullptr);
  store.Master()->control.nFlags |= QV_FLAG_DATACHANGED;
  ASSERT_EQ(unlimited(store.Master(), store.Plan()), 0);

  const QvPlanSummary s = QvPlanSummarise(store.Master(), store.Plan());
  EXPECT_EQ(s.nAssignedJobs, s.nJobs);
  EXPECT_EQ(s.nPlannedLots, kSampleOrders);
  const std::vector<_job> jobs = SavedRows<_job>(store, "JOB");
  std::map<std::string, const _job*> byCode;
  for (const _job& j : jobs) byCode[j.JOBCODE] = &j;
  std::string reversed;
  for (const _job& j : jobs) {
    if (j.PARENTJOBCODE[0] == '\0' || byCode.count(j.PARENTJOBCODE) == 0) continue;
    const _job& parent = *byCode[j.PARENTJOBCODE];
    if (parent.JOBSTART < j.JOBSTART || parent.JOBEND < j.JOBEND)
      reversed += std::string(j.JOBCODE) + " > " + parent.JOBCODE + "\n";
  }
  EXPECT_EQ(reversed, "");
  // Without capacity jobs overlap on their machines; every other rule holds.
  const std::vector<PlanProblem> problems = PlanCheck(CheckInput(store));
  std::string broken;
  for (const PlanProblem& p : problems)
    if (p.rule != "capacity") broken += p.rule + ": " + p.text + "\n";
  EXPECT_EQ(broken, "");
  int nBackward = 0;
  for (const _lot& lot : SavedRows<_lot>(store, "LOT")) {
    if (lot.LOTTYPE[0] != 'B') continue;
    ++nBackward;
    EXPECT_LE(lot.LOTENDDATETIME, lot.EST) << lot.LOTCODE;
  }
  EXPECT_EQ(nBackward, 3);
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
      {{"QvPlan", "-import", "", "TutorialV7"}, "-import"},
      {{"QvPlan", "-import", "C:\\in", "TutorialV7"}, nullptr},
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
  // The lock every program takes on a folder it maps, held here as the main program holds
  // it on its own data folder: the run does not touch that folder's files.
  {
    std::string folder = data.Path();
    folder.pop_back();
    const std::string mapFile = data.Path() + "VELKMHed.dat";
    {
      FILE* f = fopen(mapFile.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fputs("the main program's rows", f);
      fclose(f);
    }
    HANDLE hLock = nullptr;
    ASSERT_TRUE(QVLockDataFolder(folder.c_str(), hLock));
    HANDLE hSecond = nullptr;
    EXPECT_FALSE(QVLockDataFolder(folder.c_str(), hSecond)) << "a second holder";
    CQvPlanStore store;
    EXPECT_EQ(store.Open(Options(dsn).logon, data.Path().c_str(), err), 0);
    EXPECT_NE(std::string(err).find("is in use by another program"), std::string::npos) << (LPCSTR)err;
    EXPECT_TRUE(Exists(mapFile)) << "the run removed the other program's map file";
    CloseHandle(hLock);
    DeleteFileA(mapFile.c_str());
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

namespace {
// Every assigned job has its manufacturing entries at its times on its main resource and
// every time line keeps its rules (stacking allowed: a planner may pile jobs up).
std::string CheckEditedPlan(CQvPlanStore& store) {
  auto slot = [&](const char* key) -> const _velkslot& {
    const QVTableDef* t = QVFindTable(key);
    return t->dataSet == QV_SET_VELKD ? store.Plan()->slot[t->slot] : store.Master()->slot[t->slot];
  };
  const _velkslot& js = slot("JOB");
  const _velkslot& as = slot("ASSIGNRESOURCE");
  const _velkslot& rs = slot("RESOURCEPLAN");
  std::map<std::string, std::string> main;
  for (int i = 0; i < as.nCount; ++i) {
    const _assignresource& a = static_cast<const _assignresource*>(as.pRecords)[i];
    if (!main.count(a.JOBCODE)) main[a.JOBCODE] = a.RESCODE;
  }
  std::map<std::string, int> seen;
  const _resourceplan* rows = static_cast<const _resourceplan*>(rs.pRecords);
  std::map<std::string, const _job*> jobs;
  for (int i = 0; i < js.nCount; ++i) jobs[static_cast<const _job*>(js.pRecords)[i].JOBCODE] = &static_cast<const _job*>(js.pRecords)[i];
  std::string out;
  for (int i = 0; i < rs.nCount; ++i) {
    const _resourceplan& r = rows[i];
    if (r.TYPE[0] != 'M') continue;
    auto it = jobs.find(r.JOBCODE);
    if (it == jobs.end() || it->second->ASSIGNFLAG[0] != '1') {
      out += std::string("entry of an unplaced job ") + r.JOBCODE + "; ";
      continue;
    }
    if (main[r.JOBCODE] != r.RESCODE) out += std::string(r.JOBCODE) + " entry on another resource; ";
    if (r.STATUS[0] == 'S' && r.RESDATETIME == it->second->JOBSTART) seen[r.JOBCODE] |= 1;
    if (r.STATUS[0] == 'E' && r.RESDATETIME == it->second->JOBEND) seen[r.JOBCODE] |= 2;
  }
  for (auto& kv : jobs)
    if (kv.second->ASSIGNFLAG[0] == '1' && (seen[kv.first] != 3 || !(kv.second->JOBSTART < kv.second->JOBEND)))
      out += kv.first + " entries do not match its times; ";
  std::vector<CTimelineEntry> entries(static_cast<size_t>(rs.nCount));
  for (int i = 0; i < rs.nCount;) {
    int k = i;
    CTimeline line;
    while (k < rs.nCount && strcmp(rows[k].RESCODE, rows[i].RESCODE) == 0) {
      entries[static_cast<size_t>(k)].rec = rows[k];
      line.push_back(&entries[static_cast<size_t>(k)]);
      ++k;
    }
    const std::string found = TlCheck(line, false);
    if (!found.empty()) out += std::string(rows[i].RESCODE) + ": " + found + "; ";
    i = k;
  }
  return out;
}

// "rule subject" of every problem the independent plan check finds (capacity aside: a planner
// may pile jobs up). The subject is the job, or for the lot rule the lot; a lot problem that a
// forward lot starts before its earliest start or a backward lot ends after its due date is
// "lot-bound", one whose times do not span its jobs stays "lot".
std::set<std::string> PlanProblems(CQvPlanStore& store) {
  std::set<std::string> out;
  for (const PlanProblem& p : PlanCheck(CheckInput(store))) {
    if (p.rule == "capacity") continue;
    if (p.rule == "lot" && p.text.compare(0, 4, "lot ") == 0) {
      const bool bBound = p.text.find("before its earliest start") != std::string::npos ||
                          p.text.find("after its due date") != std::string::npos;
      out.insert(std::string(bBound ? "lot-bound " : "lot ") + p.text.substr(4, p.text.find(' ', 4) - 4));
      continue;
    }
    size_t at = p.text.find("job ");
    std::string job = at == std::string::npos ? p.text : p.text.substr(at + 4, p.text.find(' ', at + 4) - at - 4);
    out.insert(p.rule + " " + job);
  }
  return out;
}

// The rules each kind of random edit below may break on purpose, since the planner chose the
// time, the span or the quantity. A job placed at the planner's time (a move, an update, a
// move of several jobs, an insert of one or several) is put there whatever its feeder allows
// (order) and wherever that lies against its lot's earliest start or due date (lot-bound): the
// placement at a given time and the placement routines started from a requested time test
// neither; only the alignments bound a job by its lot. An update with an end or a re-time
// stretches the job (duration, calendar), a re-time to the planner's end may end a backward
// lot after its due date (lot-bound) and may change or zero its quantity (quantity, assigned);
// unassigning and rescheduling may leave jobs unplaced (assigned).
std::set<std::string> MayBreak(int kind) {
  switch (kind) {
  case 1: return {"order", "lot-bound", "duration", "calendar"};
  case 2: return {"order", "lot-bound", "duration", "calendar", "quantity", "assigned"};
  case 5: return {"order"};
  case 6: return {"order", "assigned"};
  default: return {"order", "lot-bound"};
  }
}

// JOBSTART and JOBEND of every job by code.
std::map<std::string, std::pair<__time64_t, __time64_t> > JobTimes(CQvPlanStore& store) {
  std::map<std::string, std::pair<__time64_t, __time64_t> > out;
  for (const _job& j : CheckInput(store).jobs) out[j.JOBCODE] = std::make_pair(j.JOBSTART, j.JOBEND);
  return out;
}

// True when the lot's bound is broken only by jobs the edit left where they were: the planner
// put them there earlier, and the check judges a lot only once all its jobs are placed (an
// edit that places the last one shows what was there before).
bool BoundBrokenBefore(CQvPlanStore& store, const std::string& lotKey,
                       const std::map<std::string, std::pair<__time64_t, __time64_t> >& before) {
  const PlanCheckInput in = CheckInput(store);
  for (const _lot& lot : in.lots) {
    char sz[64];
    snprintf(sz, sizeof sz, "%s:%03d", lot.LOTCODE, lot.LOTNUMBER);
    if (lotKey != sz) continue;
    for (const _job& j : in.jobs) {
      if (strcmp(j.LOTCODE, lot.LOTCODE) != 0 || j.LOTNUMBER != lot.LOTNUMBER || j.ASSIGNFLAG[0] != '1') continue;
      const bool bBreaks = (lot.LOTTYPE[0] == 'F' && j.JOBSTART < lot.SST) || (lot.LOTTYPE[0] == 'B' && j.JOBEND > lot.EST);
      auto was = before.find(j.JOBCODE);
      if (bBreaks && (was == before.end() || was->second != std::make_pair(j.JOBSTART, j.JOBEND))) return false;
    }
    return true;
  }
  return false;
}

// The problems an edit of the kind brought that it may not bring.
std::string NewPlanProblems(CQvPlanStore& store, const std::set<std::string>& before, int kind,
                            const std::map<std::string, std::pair<__time64_t, __time64_t> >& times) {
  const std::set<std::string> allowed = MayBreak(kind);
  std::string out;
  for (const std::string& p : PlanProblems(store)) {
    const std::string rule = p.substr(0, p.find(' '));
    if (before.count(p) != 0 || allowed.count(rule) != 0) continue;
    if (rule == "lot-bound" && BoundBrokenBefore(store, p.substr(p.find(' ') + 1), times)) continue;
    out += p + "; ";
  }
  return out.empty() ? out : out + "\n" + PlanCheckText(PlanCheck(CheckInput(store)));
}
}  // namespace

// A thousand random plan edits (fixed seed) on the sample factory's plan, each through the
// engine's edit bodies as the Gantt chart calls them: after each either a consistent plan that
// the independent plan check finds no new problem in (but those the edit's kind may bring),
// or the answer -1, -2, -3 or 1 with every table, its count and its modified flag byte for byte
// as before. The prompts are answered at random (OK or Cancel).
TEST(PlanDriver, RandomEditsOnTheSamplePlan) {
  REQUIRE_SAMPLE(dsn);
  CQvPlanStore store;
  QvPlanOptions o = Options(dsn);
  o.bSave = false;
  QvPlanReport r;
  ASSERT_EQ(QvPlanRun(o, store, r), QVPLAN_OK) << Joined(r);
  ASSERT_EQ(CheckEditedPlan(store), "");
  CVelkPlan plan;
  plan.AttachMasterHeader(store.Master());
  plan.AttachPlanHeader(store.Plan());
  ASSERT_EQ(plan.NewIndex(), 0);
  const __time64_t tFrom = plan.m_pParam->m_tPeriodStart;
  std::vector<std::string> codes;
  for (int i = 0; i < plan.Count<_job>(); i++) codes.push_back(plan.Rows<_job>()[i].JOBCODE);
  ASSERT_FALSE(codes.empty());
  std::vector<char> changed(VELK_CHANGED_ENTRIES * VELK_CHANGED_ENTRY_BYTES, 0);
  unsigned seed = 20270104;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (unsigned)n);
  };
  // Every table of both data sets with its count and modified flag.
  auto tables = [&]() {
    std::string all;
    for (int n = 0; n < QV_RECORD_TABLES; n++) {
      const QVTableDef& t = QVGetRecordTable(n);
      const _velkslot& s = t.dataSet == QV_SET_VELKD ? store.Plan()->slot[t.slot] : store.Master()->slot[t.slot];
      all += std::string(t.key) + ":" + std::to_string(s.nCount) + ":" + std::to_string(s.nModified) + ":" +
             TableBytes(store, t.key);
    }
    return all;
  };
  auto selection = [&](int n) {
    std::vector<char> out((size_t)n * 47, 0);
    for (int i = 0; i < n; i++) {
      const std::string& c = codes[(size_t)next((int)codes.size())];
      memcpy(&out[(size_t)i * 47], c.data(), std::min<size_t>(c.size(), 46));
    }
    return out;
  };
  int nDone = 0;
  for (int i = 0; i < 1000; i++) {
    const std::string job = codes[(size_t)next((int)codes.size())];
    const _job* j = plan.FindJob(job.c_str());
    ASSERT_NE(j, nullptr);
    const __time64_t t = tFrom + next(7 * 24 * 60) * 60LL;
    const int kind = next(8);
    const std::string before = tables();
    const std::set<std::string> problems = PlanProblems(store);
    const std::map<std::string, std::pair<__time64_t, __time64_t> > times = JobTimes(store);
    CPromptScript prompts(next(2) ? IDOK : IDCANCEL);
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.m_nLogCategory = VELK_CAT_CHART;
    std::fill(changed.begin(), changed.end(), 0);
    int rc = 0;
    switch (kind) {
    case 0: rc = plan.UpdateJob(job.c_str(), NULL, 0, t, 0, j->QTY, changed.data()); break;
    case 1: rc = plan.UpdateJob(job.c_str(), NULL, 0, t, t + 60 * (1 + next(600)), j->QTY, changed.data()); break;
    case 2: rc = plan.UpdateJob(job.c_str(), NULL, 0, 0, t, next(4) ? j->QTY : next(3), changed.data()); break;
    case 3: {
      std::vector<char> sel = selection(1 + next(2));
      rc = plan.MoveMultiJob(sel.data(), (int)sel.size() / 47, 60 * (next(2881) - 1440), NULL, 1 + next(2), changed.data(), 0);
      break;
    }
    case 4: {
      const _assignresource* a0 = plan.GetAssignResource(j, 0);
      rc = plan.InsertJob(job.c_str(), a0 != NULL ? a0->RESCODE : "", 0, t, 1 + next(2), changed.data());
      break;
    }
    case 5: rc = next(2) ? plan.MoveLeftJob(job.c_str(), changed.data()) : plan.MoveRightJob(job.c_str(), changed.data()); break;
    case 6: {
      std::vector<char> sel = selection(1 + next(2));
      rc = plan.ReSchedule(sel.data(), (int)sel.size() / 47, next(2) ? 2 : 0, changed.data());
      break;
    }
    default: {
      std::vector<char> sel = selection(1 + next(2));
      rc = plan.InsertMultiJob(sel.data(), (int)sel.size() / 47, 60 * next(600), NULL, 1 + next(2), changed.data());
      break;
    }
    }
    if (rc == 0) {
      nDone++;
      ASSERT_EQ(CheckEditedPlan(store), "") << "edit " << i << " kind " << kind << " of " << job;
      ASSERT_EQ(NewPlanProblems(store, problems, kind, times), "") << "edit " << i << " kind " << kind << " of " << job;
    } else {
      ASSERT_TRUE(rc == -1 || rc == -2 || rc == -3 || rc == 1) << "edit " << i << " answered " << rc;
      ASSERT_TRUE(tables() == before) << "edit " << i << " kind " << kind << " of " << job << " answered " << rc;
    }
  }
  EXPECT_GT(nDone, 200);
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef REQUIRE_SAMPLE
