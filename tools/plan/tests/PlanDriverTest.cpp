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
