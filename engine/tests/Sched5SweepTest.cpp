// Retry sweeps of the lot pass under the stock constraint: a lot planned first that consumes
// the final item of a lot planned after it finds no stock in the first sweep, keeps its retry
// mark and is planned in the next sweep after the stock was made; the retry sweep plans only
// the marked lot, and with a single sweep the lot stays unplanned. With batch periods on, a
// short lot waits in the pending list and is planned in the same sweep as soon as a later lot
// made its stock, even behind a pending lot whose item has no plan at all.
#include "MrpFixture.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "JobShopModel.h"
#include <memory>
#include <regex>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched5_sweep_test {

namespace {
typedef int(__stdcall* PlanExport)(_velkmheader*, _velkdheader*);

// Two jobs on two machines. J01 (priority 1) runs M01 then M02, J02 runs M02 then M01.
const char kShop[] =
    "2 2\n"
    "0 2 1 3\n"
    "1 4 0 1\n";

struct StockSweep {
  CFakeHost host;
  JsInstance inst;
  std::string log;
  const __time64_t tStart = LocalTime(2027, 1, 4), tEnd = LocalTime(2027, 2, 3);

  // The shop with every operation waiting for the one before it.
  explicit StockSweep(const char* shop = kShop) {
    host.SetSession(("SWEEP" + std::to_string(GetCurrentProcessId())).c_str(), "OWNER", "JPN", "");
    std::string err;
    if (!JsParse(shop, inst, err)) ADD_FAILURE() << err;
    JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", tStart, tEnd);
    for (int i = 0; i < host.Count<_composition>(); i++) FH_SET(host.Rows<_composition>()[i].RESERVE1, "1");
  }
  // The jobs of both lots are made by a first run without stock checks; then the stock checks
  // go on and the first operation of J01 also needs one of J02's final item, kept in stock.
  // The need is added after the jobs exist, so no job of J01 makes that item: only lot J02,
  // planned after J01, supplies it.
  int PlanWithCrossLotNeed(const char* retries) {
    int r = Plan();
    if (r != 0) return r;
    host.SetParam("KP_JOBBFCREATEENB", "0");
    NeedStock(0, JsItemCode(1, 1));
    return PlanWithStockChecks(retries);
  }
  // The first operation of job j also needs one of a stocked item (made elsewhere or nowhere).
  void NeedStock(int j, const std::string& item) {
    for (int i = 0; i < host.Count<_item>(); i++)
      if (item == host.Rows<_item>()[i].ITEMCODE) FH_SET(host.Rows<_item>()[i].STOCKFLAG, "Y");
    _composition c = {};
    FH_SET(c.FINALITEMCODE, JsItemCode(j, 1).c_str());
    c.PROCESSORDER = 1;
    FH_SET(c.PROCESSCODE, "P1");
    FH_SET(c.INITEMCODE, item.c_str());
    FH_SET(c.OUTITEMCODE, JsItemCode(j, 0).c_str());
    FH_SET(c.EDITIONCODE, "*");
    c.REQUIREDVALUE = 1;
    FH_SET(c.OVERLAPMETHOD, "ES");
    FH_SET(c.OVERLAPMODE, "M");
    host.Add(c);
  }
  int PlanWithStockChecks(const char* retries) {
    host.SetParam("KP_STOCKCALENB", "1");
    host.SetParam("KP_STOCKCNDENB", "1");
    host.SetParam("KP_STOCKMTRCNDENB", "1");
    host.SetParam("KP_RETRYCOUNT", retries);
    return Plan();
  }
  std::string LogFolder() {
    std::string dsn = host.Master()->pSession->szDataSource;
    return std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  }
  // The run of an export of the engine library ("VelkAssign" unless named), with its log.
  int Plan(const char* pszExport = "VelkAssign") {
    RemoveTree(LogFolder());
    host.SetFlags(host.Flags() | QV_FLAG_DATACHANGED);
    HMODULE h = LoadLibraryA("Velk7.dll");
    if (h == NULL) return -100;
    PlanExport assign = reinterpret_cast<PlanExport>(GetProcAddress(h, pszExport));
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
  const _job* Job(int j, int o) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (JsItemCode(j, o) == host.Rows<_job>()[i].ITEMCODE) return &host.Rows<_job>()[i];
    return NULL;
  }
  bool Assigned(const _job* p) { return p != NULL && strcmp(p->ASSIGNFLAG, "1") == 0; }
};

// Minutes of a time after the planning start.
long long Min(const StockSweep& s, __time64_t t) { return (t - s.tStart) / JS_UNIT_SECONDS; }
}  // namespace

TEST(LotPassStockSweeps, ShortLotIsPlannedInTheRetrySweepOnly) {
  struct Case {
    const char* retries;
    bool shortLotPlanned;
    const char* candidates;  // candidate work areas summed over the jobs that passed the stock step
    size_t shortageMessages; // a shortage is reported in the last sweep only
  } cases[] = {
      {"2", true, "4", 0},   // J02's two jobs in sweep 1, J01's two in the retry sweep alone
      {"1", false, "2", 1},  // one sweep: J01 stops at the shortage for good
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.retries);
    StockSweep s;
    ASSERT_EQ(s.PlanWithCrossLotNeed(c.retries), 0) << s.log;
    ASSERT_EQ(s.host.Count<_job>(), 4) << s.log;
    const _job *a1 = s.Job(0, 0), *a2 = s.Job(0, 1), *b1 = s.Job(1, 0), *b2 = s.Job(1, 1);
    ASSERT_TRUE(a1 && a2 && b1 && b2) << s.log;
    // J02 is untouched by the shortage: M02 from the start for 4 minutes, then M01 for 1.
    ASSERT_TRUE(s.Assigned(b1) && s.Assigned(b2)) << s.log;
    EXPECT_EQ(Min(s, b1->JOBSTART), 0);
    EXPECT_EQ(Min(s, b1->JOBEND), 4);
    EXPECT_EQ(Min(s, b2->JOBSTART), 4);
    EXPECT_EQ(Min(s, b2->JOBEND), 5);
    EXPECT_EQ(s.Assigned(a1), c.shortLotPlanned) << s.log;
    EXPECT_EQ(s.Assigned(a2), c.shortLotPlanned) << s.log;
    if (c.shortLotPlanned) {
      // J01 waits for the stock J02's last job makes, then runs its two operations.
      EXPECT_GE(Min(s, a1->JOBSTART), Min(s, b2->JOBEND));
      EXPECT_EQ(a1->JOBEND - a1->JOBSTART, 2 * JS_UNIT_SECONDS);
      EXPECT_GE(a2->JOBSTART, a1->JOBEND);
      EXPECT_EQ(a2->JOBEND - a2->JOBSTART, 3 * JS_UNIT_SECONDS);
    }
    EXPECT_TRUE(std::regex_search(s.log, std::regex(std::string("終了【[0-9]+\\.[0-9]{3}】秒 / ") + c.candidates + "\r?\n")))
        << s.log;
    // An earlier sweep's shortage is silent (the lot is only marked); the last sweep's is reported.
    size_t shortages = 0;
    for (size_t at = s.log.find("[J02_O02]"); at != std::string::npos; at = s.log.find("[J02_O02]", at + 1)) shortages++;
    EXPECT_EQ(shortages, c.shortageMessages) << s.log;
  }
}

// Levelling sweeps again under the stock constraint: the plan of the lot pass's retry sweep
// levelled anew finds J01 short in the first sweep (J02 has not made the item yet), marks it,
// and places it in a later sweep behind J02's stock.
TEST(LotPassStockSweeps, LevellingPlacesTheShortLotInALaterSweep) {
  StockSweep s;
  ASSERT_EQ(s.PlanWithCrossLotNeed("2"), 0) << s.log;
  ASSERT_EQ(s.Plan("VelkMakeLevel"), 0) << s.log;
  const _job *a1 = s.Job(0, 0), *a2 = s.Job(0, 1), *b1 = s.Job(1, 0), *b2 = s.Job(1, 1);
  ASSERT_TRUE(a1 && a2 && b1 && b2) << s.log;
  for (const _job* p : {a1, a2, b1, b2}) EXPECT_TRUE(s.Assigned(p)) << p->JOBCODE << "\n" << s.log;
  EXPECT_EQ(Min(s, b1->JOBSTART), 0);
  EXPECT_EQ(Min(s, b2->JOBEND), 5);
  EXPECT_GE(Min(s, a1->JOBSTART), Min(s, b2->JOBEND));
  EXPECT_GE(a2->JOBSTART, a1->JOBEND);
}

// Three lots in priority order: J02 needs the final item of J03, planned after it; with
// batch periods on, J02 waits in the pending list and is planned right after J03 in the one
// sweep there is. J01 ahead of it may wait for an item that nothing makes and no stock holds
// (an item without any plan): that entry stays pending and must not hide J02's.
TEST(LotPassStockSweeps, PendingLotIsTakenBehindAnEntryWithoutPlan) {
  const char kThreeLots[] =
      "3 2\n"
      "0 2 1 3\n"
      "1 4 0 1\n"
      "0 1 1 1\n";
  for (bool withUnmadeItem : {false, true}) {
    SCOPED_TRACE(withUnmadeItem ? "behind an entry without plan" : "alone");
    StockSweep s(kThreeLots);
    ASSERT_EQ(s.Plan(), 0) << s.log;
    ASSERT_EQ(s.host.Count<_job>(), 6) << s.log;
    s.host.SetParam("KP_JOBBFCREATEENB", "0");
    s.host.SetParam("KP_BATCHKIKANSEL", "1");
    s.host.SetParam("KP_BATCHMODE", "0");
    s.NeedStock(1, JsItemCode(2, 1));
    if (withUnmadeItem) {
      _item unmade = {};
      FH_SET(unmade.ITEMCODE, "UNMADE");
      FH_SET(unmade.ITEMTYPE, "P");
      s.host.Add(unmade);
      s.NeedStock(0, "UNMADE");
    }
    ASSERT_EQ(s.PlanWithStockChecks("1"), 0) << s.log;
    const _job *a1 = s.Job(0, 0), *b1 = s.Job(1, 0), *b2 = s.Job(1, 1), *c2 = s.Job(2, 1);
    ASSERT_TRUE(a1 && b1 && b2 && c2) << s.log;
    EXPECT_TRUE(s.Assigned(c2)) << s.log;
    EXPECT_EQ(s.Assigned(a1), !withUnmadeItem) << s.log;
    EXPECT_TRUE(s.Assigned(b1) && s.Assigned(b2)) << s.log;
    if (s.Assigned(b1)) {
      EXPECT_GE(b1->JOBSTART, c2->JOBEND);
    }
  }
}

}  // namespace sched5_sweep_test
