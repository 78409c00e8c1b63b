// The planning run end to end through the library's export: a small job shop expressed as
// master data, the data creation and the lot pass behind VelkAssign, and the plan checked
// without the engine (every operation placed, precedence, no overlap on a machine), the
// resource plan grouped by resource and every time line keeping its invariants; a second run
// makes the identical plan, and an empty plan is no failure and leaves the parameters alone.
#include "MrpFixture.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "JobShopModel.h"
#include <regex>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_end_to_end_test {

namespace {
typedef int(__stdcall* PlanExport)(_velkmheader*, _velkdheader*);

// Four jobs on three machines; the operations of a job on different machines in turn.
const char kShop[] =
    "# four jobs, three machines\n"
    "4 3\n"
    "0 3 1 2 2 2\n"
    "0 2 2 1 1 4\n"
    "1 4 2 3 0 1\n"
    "2 2 0 3 1 1\n";

struct PlanningRun : ::testing::Test {
  CFakeHost host;
  JsInstance inst;
  std::string log;
  const __time64_t tStart = LocalTime(2027, 1, 4), tEnd = LocalTime(2027, 2, 3);

  void SetUp() override {
    host.SetSession(("SHOP" + std::to_string(GetCurrentProcessId())).c_str(), "OWNER", "JPN", "");
    std::string err;
    ASSERT_TRUE(JsParse(kShop, inst, err)) << err;
    JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", tStart, tEnd);
    // The product-structure relations are in force (the flag of each row), so every
    // operation waits for the one before it.
    for (int i = 0; i < host.Count<_composition>(); i++) FH_SET(host.Rows<_composition>()[i].RESERVE1, "1");
  }
  std::string LogFolder() {
    std::string dsn = host.Master()->pSession->szDataSource;
    return std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  }
  // VelkAssign through the library; the engine log of the run is read back and removed.
  int Plan() {
    RemoveTree(LogFolder());
    host.SetFlags(host.Flags() | QV_FLAG_DATACHANGED);
    HMODULE h = LoadLibraryA("Velk7.dll");
    if (h == NULL) return -100;
    PlanExport assign = reinterpret_cast<PlanExport>(GetProcAddress(h, "VelkAssign"));
    int r = assign != NULL ? assign(host.Master(), host.Plan()) : -101;
    FreeLibrary(h);
    log.clear();
    std::string folder = LogFolder() + "OWNER\\JPN\\";
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((folder + "*.log").c_str(), &fd);
    if (f != INVALID_HANDLE_VALUE) {
      do log += ReadWholeFile(folder + fd.cFileName);
      while (FindNextFileA(f, &fd));
      FindClose(f);
    }
    RemoveTree(LogFolder());
    return r;
  }
  std::string Bytes(const char* key) {
    for (int n = 0; n < QV_RECORD_TABLES; n++) {
      const QVTableDef& t = QVGetRecordTable(n);
      if (strcmp(t.key, key) != 0) continue;
      _velkslot& s = t.dataSet == QV_SET_VELKD ? host.Plan()->slot[t.slot] : host.Master()->slot[t.slot];
      return std::string(static_cast<const char*>(s.pRecords), (size_t)s.nCount * t.recordSize);
    }
    return std::string();
  }
};
}  // namespace

TEST_F(PlanningRun, JobShopIsPlannedCompletelyAndValidly) {
  ASSERT_EQ(Plan(), 0) << log;
  ASSERT_EQ(host.Count<_job>(), inst.nJobs * inst.nMachines);
  for (int i = 0; i < host.Count<_job>(); i++) EXPECT_STREQ(host.Rows<_job>()[i].ASSIGNFLAG, "1") << i;
  std::string err;
  std::vector<JsPlaced> placed = JsCollect(inst, host.Rows<_job>(), host.Count<_job>(), host.Rows<_assignresource>(),
                                           host.Count<_assignresource>(), err);
  EXPECT_EQ(err + JsCheck(inst, placed, JS_UNIT_SECONDS), "");
  // Machine M01 alone carries 3 + 2 + 1 + 3 minutes: no plan is shorter than that.
  EXPECT_GE(JsMakespan(placed, tStart, JS_UNIT_SECONDS), 9);

  // The resource plan is written grouped by resource code, and each line keeps its rules.
  const _resourceplan* rp = host.Rows<_resourceplan>();
  for (int i = 1; i < host.Count<_resourceplan>(); i++)
    EXPECT_LE(strcmp(rp[i - 1].RESCODE, rp[i].RESCODE), 0) << i;
  CVelkPlan check;
  check.AttachMasterHeader(host.Master());
  check.AttachPlanHeader(host.Plan());
  check.NewIndex();
  check.LoadResourcePlans();
  ASSERT_EQ(check.m_mapTimeline.size(), (size_t)inst.nMachines);
  for (auto& kv : check.m_mapTimeline) EXPECT_EQ(TlCheck(*kv.second, true), "") << kv.first;

  // Start, plan size and end of the run are logged.
  EXPECT_TRUE(std::regex_search(log, std::regex("開始 計画期間【2027/01/04 00:00:00 - 2027/02/03 00:00:00】, 計画数【12】")))
      << log;
  EXPECT_NE(log.find("資源計画数【"), std::string::npos) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex("終了【[0-9]+\\.[0-9]{3}】秒 / 12"))) << log;
}

TEST_F(PlanningRun, SecondRunMakesTheIdenticalPlan) {
  ASSERT_EQ(Plan(), 0) << log;
  const std::string jobs = Bytes("JOB"), res = Bytes("ASSIGNRESOURCE"), lines = Bytes("RESOURCEPLAN");
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_TRUE(jobs == Bytes("JOB"));
  EXPECT_TRUE(res == Bytes("ASSIGNRESOURCE"));
  EXPECT_TRUE(lines == Bytes("RESOURCEPLAN"));
}

namespace {
std::string ParamData(CFakeHost& host, const char* name) {
  for (int i = 0; i < host.Count<_scheduleparam>(); i++) {
    const _scheduleparam& p = host.Rows<_scheduleparam>()[i];
    if (strcmp(p.NAME, name) == 0) return p.DATA;
  }
  return "(none)";
}
int Assigned(CFakeHost& host, const char* lot) {
  int n = 0;
  for (int i = 0; i < host.Count<_job>(); i++)
    if (strcmp(host.Rows<_job>()[i].LOTCODE, lot) == 0 && host.Rows<_job>()[i].ASSIGNFLAG[0] == '1') n++;
  return n;
}
}  // namespace

// The lot limit plans the first lots only and is advanced for the next run (never below 0),
// so that a repeated planning command grows the plan lot by lot; an increment that would go
// below 0 leaves 0, and the next run plans every lot.
TEST_F(PlanningRun, LotLimitAdvancesByItsIncrement) {
  struct Case {
    const char* count;
    const char* increment;
    int lotsPlanned;
    const char* after;
  } cases[] = {{"1", "1", 1, "2"}, {"3", "-5", 3, "0"}};
  for (const Case& c : cases) {
    host.SetParam("KP_DEBUGLOTCOUNT", c.count);
    host.SetParam("KP_DEBUGLOTINCREMENT", c.increment);
    ASSERT_EQ(Plan(), 0) << log;
    int lots = 0;
    for (const char* lot : {"J01", "J02", "J03", "J04"}) lots += Assigned(host, lot) == inst.nMachines ? 1 : 0;
    EXPECT_EQ(lots, c.lotsPlanned) << c.count;
    EXPECT_EQ(Assigned(host, "J04"), 0) << c.count;
    EXPECT_EQ(ParamData(host, "KP_DEBUGLOTCOUNT"), c.after) << c.count;
    EXPECT_NE(log.find("***** Developer Tool * Lot Count " + std::string(c.count) + "/4 *****"), std::string::npos) << log;
  }
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_EQ(Assigned(host, "J04"), inst.nMachines);
}

// The job limit stops the run after the fifth handled job and names that job.
TEST_F(PlanningRun, JobLimitStopsAfterTheFifthJob) {
  host.SetParam("KP_DEBUGJOBCOUNT", "5");
  host.SetParam("KP_DEBUGJOBINCREMENT", "0");
  host.SetParam("KP_DEBUGJOBCODE2E", "");
  ASSERT_EQ(Plan(), 0) << log;
  int assigned = 0;
  std::string last;
  for (int i = 0; i < host.Count<_job>(); i++)
    if (host.Rows<_job>()[i].ASSIGNFLAG[0] == '1') assigned++;
  EXPECT_EQ(assigned, 5);
  EXPECT_NE(log.find("***** Developer Tool * Job Count 5/12 **** (5)"), std::string::npos) << log;
  EXPECT_NE(log.find("Job Loop Count 5"), std::string::npos) << log;
  // The second lot's second operation is the fifth job of the lot order J01, J02, ...
  EXPECT_EQ(ParamData(host, "KP_DEBUGJOBCODE2E").substr(0, 3), "J02");
}

// Lot start constraints: a lot that must wait for a later lot is planned once that lot is;
// one whose awaited lot can never be planned is reported at the end of the sweep.
TEST_F(PlanningRun, LotStartConstraints) {
  _lotstartconstrain c = {};
  FH_SET(c.LOTCODE, "J01");
  FH_SET(c.ITEMCODE, JsItemCode(0, 0).c_str());
  FH_SET(c.PREVLOTCODE, "J04");
  host.Add(c);
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_EQ(Assigned(host, "J01"), inst.nMachines) << log;
  EXPECT_EQ(log.find("ロット開始制約"), std::string::npos) << log;

  // An awaited lot that may start only after the planning period is never planned.
  for (int i = 0; i < host.Count<_order>(); i++)
    if (strcmp(host.Rows<_order>()[i].LOTCODE, "J04") == 0) host.Rows<_order>()[i].SST = tEnd + 86400;
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_EQ(Assigned(host, "J01"), 0);
  EXPECT_TRUE(std::regex_search(log, std::regex("【J01:[0-9]{3}】が未割付です\\(ロット開始制約\\)。"))) << log;
}

// A backward lot due at the planning start is switched to forward when the setting allows it
// and planned forward (the sweep starts again, as a lot waits for it); without the setting it
// stays unplanned with its first job reported outside the period.
TEST_F(PlanningRun, BackwardLotDueBeforeThePeriodIsSwitched) {
  for (int i = 0; i < host.Count<_order>(); i++)
    if (strcmp(host.Rows<_order>()[i].LOTCODE, "J02") == 0) {
      FH_SET(host.Rows<_order>()[i].LOTTYPE, "B");
      host.Rows<_order>()[i].EST = tStart;
    }
  _lotstartconstrain c = {};
  FH_SET(c.LOTCODE, "J01");
  FH_SET(c.ITEMCODE, JsItemCode(0, 0).c_str());
  FH_SET(c.PREVLOTCODE, "J02");
  host.Add(c);
  host.SetParam("KP_SCDBWTOFWENB", "1");
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_EQ(Assigned(host, "J02"), inst.nMachines) << log;
  EXPECT_EQ(Assigned(host, "J01"), inst.nMachines) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex("バックワードからフォワードへ切替ました。【J02\\([0-9]+\\)】"))) << log;
  EXPECT_EQ(log.find("ロット開始制約"), std::string::npos) << log;
  for (int i = 0; i < host.Count<_lot>(); i++)
    if (strcmp(host.Rows<_lot>()[i].LOTCODE, "J02") == 0) {
      EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "F");
    }
  std::string err;
  std::vector<JsPlaced> placed = JsCollect(inst, host.Rows<_job>(), host.Count<_job>(), host.Rows<_assignresource>(),
                                           host.Count<_assignresource>(), err);
  EXPECT_EQ(err + JsCheck(inst, placed, JS_UNIT_SECONDS), "");

  host.SetParam("KP_SCDBWTOFWENB", "0");
  ASSERT_EQ(Plan(), 0) << log;
  EXPECT_EQ(Assigned(host, "J02"), 0);
  EXPECT_TRUE(std::regex_search(log, std::regex("【J02:[^】]*】が未割付です\\(計画期間外\\[2027/01/04 00:00:00\\]\\)"))) << log;
}

// The last resort of the pass. A lot due four minutes into the period cannot be planned
// forward; with the setting, the job that failed and the rest of the lot are placed backward
// from the due date without capacity limits, each logged as forced, and no relation of the
// flipped direction stops them. A lot that may start only after the period is reported once
// outside the period and nothing of it is placed when the setting is off.
TEST_F(PlanningRun, ForcedPlacementAsLastResort) {
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
    return n;
  };
  struct Case {
    __time64_t sst, est;
    const char* setting;
    bool allPlaced;
    int outside, forced, notPlaced;
  } cases[] = {
      {tStart, tStart + 240, "1", true, 0, -1, 0},
      {tStart, tStart + 240, "0", false, 0, 0, 1},
      {tEnd + 86400, tEnd + 2 * 86400, "0", false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    for (int i = 0; i < host.Count<_order>(); i++)
      if (strcmp(host.Rows<_order>()[i].LOTCODE, "J04") == 0) {
        host.Rows<_order>()[i].SST = c.sst;
        host.Rows<_order>()[i].EST = c.est;
      }
    host.SetParam("KP_SCDOVERSTACKENB", c.setting);
    host.SetParam("KP_FWRDALLCTJBDLYDDT", "0");  // a job may not end after its due date
    ASSERT_EQ(Plan(), 0) << log;
    EXPECT_EQ(Assigned(host, "J04") == inst.nMachines, c.allPlaced) << log;
    EXPECT_EQ(count(log, "が未割付です(計画期間外["), c.outside) << log;
    if (c.forced < 0)
      EXPECT_GE(count(log, "を強制割付しました。"), 1) << log;
    else
      EXPECT_EQ(count(log, "を強制割付しました。"), c.forced) << log;
    EXPECT_EQ(count(log, "は未割付です(割付試行後)"), c.notPlaced) << log;
    EXPECT_EQ(count(log, "関連計画"), 0) << log;
    EXPECT_EQ(Assigned(host, "J01") + Assigned(host, "J02") + Assigned(host, "J03"), 3 * inst.nMachines) << log;
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(host.Rows<_lot>()[i].LOTCODE, "J04") == 0) {
        EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "F");
      }
    for (int i = 0; i < host.Count<_job>(); i++) {
      const _job& j = host.Rows<_job>()[i];
      if (strcmp(j.LOTCODE, "J04") != 0 || j.ASSIGNFLAG[0] != '1') continue;
      EXPECT_LE(j.JOBEND, c.est) << j.JOBCODE;
      EXPECT_GE(j.JOBSTART, tStart) << j.JOBCODE;
    }
  }
}

}  // namespace sched5_end_to_end_test
