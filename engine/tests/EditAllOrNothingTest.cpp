// Edits all-or-nothing: on a host that has no room to spare (every table's capacity at its
// count), each edit is run once for every growth it asks of the host, with that growth
// refused; every refused run answers -1 and leaves every table, its count and its modified
// flag byte for byte as before, and the run with nothing refused goes through to a plan that
// keeps its rules. Through the exports of Velk7.dll as the Gantt chart calls them, and in
// the engine's own frame with the growth raising an allocation failure, after which the
// engine holds no time line of the failed edit.
#include "EditFixture.h"
#include "VelkPlanSnapshot.h"
#include <functional>
#include <new>

namespace {
typedef int(__stdcall* DivideJobExFn)(_velkmheader*, _velkdheader*, const char*, const double*, int, char*);
typedef int(__stdcall* UnDivideJobExFn)(_velkmheader*, _velkdheader*, const char*, char*);
typedef int(__stdcall* UpdateResultExFn)(_velkmheader*, _velkdheader*, _result*, char*);
typedef int(__stdcall* InsertJobFn)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, int, int, char*);
typedef int(__stdcall* ReScheduleFn)(_velkmheader*, _velkdheader*, const char*, int, char*);

struct EditAllOrNothing : EditFixture {
  HMODULE lib = NULL;
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
    host.SetParam("GT_SELECTDLGSHOW", "0");
    host.SetParam("GT_SELECTDLGDEF", "0");
  }
  void TearDown() override {
    if (lib) FreeLibrary(lib);
  }
  template <class F> F Get(const char* name) {
    if (lib == NULL) lib = LoadLibraryA("Velk7.dll");
    return lib != NULL ? reinterpret_cast<F>(GetProcAddress(lib, name)) : NULL;
  }
  // No room to spare: the next row of any table needs a growth.
  void Tighten() {
    for (_velkslot* slots : {host.Master()->slot, host.Plan()->slot}) {
      const int n = slots == host.Plan()->slot ? QV_VELKD_TABLES : QV_VELKM_TABLES;
      for (int i = 0; i < n; i++) slots[i].nCapacity = slots[i].nCount;
    }
  }
  // Runs the edit once for each growth it asks for, that growth refused (or raising), then
  // once with nothing refused; the tables whose growth was refused come back in *pRefused.
  void EachGrowthRefused(const char* what, bool bThrow, const std::function<int()>& edit,
                         std::set<std::string>* pRefused) {
    for (int k = 0;; k++) {
      SCOPED_TRACE(std::string(what) + ", growth " + std::to_string(k));
      ASSERT_LT(k, 50) << "an edit asks for a bounded number of growths";
      Tighten();
      const CHostState before(host);
      const size_t first = host.m_growLog.size();
      host.m_nRefuseRequest = (int)first + k;
      host.m_bThrowOnRefuse = bThrow;
      int r = 0;
      bool bRaised = false;
      try {
        r = edit();
      } catch (const std::bad_alloc&) {
        bRaised = true;
      }
      host.m_nRefuseRequest = -1;
      if (host.m_growLog.size() <= first + (size_t)k) {
        ASSERT_FALSE(bRaised);
        ASSERT_EQ(r, 0) << "with every growth granted the edit goes through";
        EXPECT_EQ(CheckEdited(), "");
        return;
      }
      const std::string refused = host.m_growLog[first + (size_t)k];
      pRefused->insert(refused.substr(0, refused.find(':')));
      EXPECT_EQ(bRaised, bThrow) << refused;
      if (!bThrow) {
        EXPECT_EQ(r, -1) << refused;
      }
      EXPECT_TRUE(CHostState(host) == before) << refused << " refused; changed: " << CHostState(host).Diff(before);
    }
  }
};
}  // namespace

// Division (JOB and ASSIGNRESOURCE grow for the parts, the time lines for their entries), a
// result entry (RESULT grows) and an insert, through the exports (no dialog on these paths).
TEST_F(EditAllOrNothing, EveryRefusedGrowthOfAnExportLeavesTheTables) {
  ASSERT_NE(Get<DivideJobExFn>("VelkDivideJobEx"), nullptr) << "Velk7.dll not found in the working folder";
  std::set<std::string> refused;
  const std::string divided = Code(Operation(0, 1));
  const double qtys[] = {1, 2, 3};
  EachGrowthRefused("divide", false, [&] {
    return Get<DivideJobExFn>("VelkDivideJobEx")(host.Master(), host.Plan(), divided.c_str(), qtys, 3, changed.data());
  }, &refused);

  _result result = {};
  const _job* done = Operation(2, 0);
  FH_SET(result.JOBCODE, done->JOBCODE);
  FH_SET(result.RESOURCECODE, MainResources()[Code(done)].c_str());
  FH_SET(result.STATUS, "E");
  result.RESULTSTART = done->JOBSTART;
  result.RESULTEND = done->JOBEND + 600;
  result.RESULTQTY = done->QTY;
  EachGrowthRefused("result", false, [&] {
    _result r = result;
    return Get<UpdateResultExFn>("VelkUpdateResultEx")(host.Master(), host.Plan(), &r, changed.data());
  }, &refused);

  const std::string insertedCode = Code(Operation(3, 1)), machine = MainResources()[Code(Operation(1, 0))];
  const __time64_t at = Operation(1, 0)->JOBSTART;
  EachGrowthRefused("insert", false, [&] {
    return Get<InsertJobFn>("VelkInsertJob")(host.Master(), host.Plan(), insertedCode.c_str(), machine.c_str(), 0,
                                             (int)(unsigned)(at & 0xFFFFFFFF), (int)(at >> 32), 1, changed.data());
  }, &refused);
  for (const char* table : {"JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "RESULT"})
    EXPECT_EQ(refused.count(table), 1u) << table << " refused at least once; refused: " << ::testing::PrintToString(refused);
}

// The same in the engine's own edit frame, for the edits whose dialogs the prompt seam
// answers here: a reschedule, a division and its undivision, each growth refused once.
TEST_F(EditAllOrNothing, EveryRefusedGrowthOfAnEditLeavesTheTables) {
  CPromptScript prompts(IDOK);
  std::set<std::string> refused;
  std::vector<char> some = Codes({Operation(0, 0), Operation(1, 1), Operation(3, 2)});
  EachGrowthRefused("reschedule", false, [&] {
    Op(VELK_OP_RESCHEDULE);
    return VelkRunEdit(plan, [&] { return plan.ReSchedule(some.data(), 3, 0, changed.data()); });
  }, &refused);
  const std::string divided = Code(Operation(1, 2));
  const double qtys[] = {3, 4};
  EachGrowthRefused("divide", false, [&] {
    Op(VELK_OP_DIVIDE);
    return VelkRunEdit(plan, [&] { return plan.DivideJob(divided.c_str(), qtys, 2, changed.data()); });
  }, &refused);
  std::string part;
  for (int i = 0; i < host.Count<_job>(); i++)
    if (host.Rows<_job>()[i].JOBNUMBER == 2) part = host.Rows<_job>()[i].JOBCODE;
  ASSERT_FALSE(part.empty()) << "the division went through";
  EachGrowthRefused("undivide", false, [&] {
    Op(VELK_OP_UNDIVIDE);
    return VelkRunEdit(plan, [&] { return plan.UnDivideJob(part.c_str(), changed.data()); });
  }, &refused);
  EXPECT_GT(refused.size(), 0u);
}

// An allocation failure raised in the middle of an edit (here by the host's growth) goes on
// to the caller with every table as before, and the engine keeps no time line or item plan
// that the failed edit changed: the next edit reads them again and goes through.
TEST_F(EditAllOrNothing, AnAllocationFailureInsideAnEditLeavesTheTables) {
  CPromptScript prompts(IDOK);
  std::set<std::string> refused;
  const std::string divided = Code(Operation(1, 1));
  const double qtys[] = {2, 2};
  auto edit = [&] {
    Op(VELK_OP_DIVIDE);
    int r = 0;
    try {
      r = VelkRunEdit(plan, [&] { return plan.DivideJob(divided.c_str(), qtys, 2, changed.data()); });
    } catch (const std::bad_alloc&) {
      EXPECT_TRUE(plan.m_mapTimeline.empty()) << "the time lines of the failed edit are dropped";
      EXPECT_TRUE(plan.m_mapItemPlan.empty()) << "and its item plans";
      throw;
    }
    return r;
  };
  EachGrowthRefused("divide raising", true, edit, &refused);
  EXPECT_GT(refused.size(), 0u);
}
