// The levelling pass: a plan stacked beyond capacity by a run without capacity limits is
// placed again on the same resources one job after the other; a job whose recorded resources
// are gone is reported and ends its lot; a pass that does not start or cannot write back
// leaves every host table as it found it.
#include "PassFixture.h"
#include <regex>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched6_level_test {

namespace {
struct Levelling : PassFixture {
  int Level() {
    Index();
    plan.m_nRunMode = VELK_MODE_LEVELLING;
    plan.ResetWorkData();
    return plan.MakeLevel();
  }
};
const char* const kTwoOnOne = kPassTwoOnOne;
const char* const kShop = kPassShop;
}  // namespace

// Two jobs stacked at one time on one type M machine end one after the other on that machine,
// and the pass closes its log with the plan sizes and its run time.
TEST_F(Levelling, StackedJobsEndOneAfterTheOtherOnTheirMachine) {
  Build(kTwoOnOne);
  Stack();
  std::string err;
  std::vector<JsPlaced> stacked = Placed(&err);
  ASSERT_EQ(err, "");
  ASSERT_EQ(stacked.size(), 2u);
  ASSERT_EQ(stacked[0].start, stacked[1].start) << "the run without limits stacks both at the start";
  ASSERT_NE(JsCheck(inst, stacked, JS_UNIT_SECONDS), "");

  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(CheckPlan(), "");
  std::vector<JsPlaced> levelled = Placed(&err);
  ASSERT_EQ(levelled.size(), 2u);
  for (const JsPlaced& p : levelled) EXPECT_EQ(p.machine, 0);
  const JsPlaced& a = levelled[0].start < levelled[1].start ? levelled[0] : levelled[1];
  const JsPlaced& b = &a == &levelled[0] ? levelled[1] : levelled[0];
  EXPECT_EQ(a.start, tStart);
  EXPECT_EQ(b.start, a.end);

  std::vector<std::string> lines = LogBodies();
  size_t nRows = lines.size();
  for (size_t i = 0; i < lines.size(); i++)
    if (lines[i].find("資源計画数【") != std::string::npos) nRows = i;
  ASSERT_LT(nRows + 1, lines.size());
  EXPECT_TRUE(std::regex_match(
      lines[nRows], std::regex(".*資源計画数【[0-9]+/\\(Max\\)[0-9]+】/ 品目計画数【[0-9]+/\\(Max\\)[0-9]+】")))
      << lines[nRows];
  EXPECT_TRUE(std::regex_match(lines[nRows + 1], std::regex(".*終了【[0-9]+\\.[0-9]{3}】秒"))) << lines[nRows + 1];
}

// The job shop stacked without limits is levelled into a valid schedule; every job keeps the
// machine it had, even where another machine could make it and is free.
TEST_F(Levelling, JobShopIsLevelledOnTheRecordedMachines) {
  Build(kShop);
  // The first operation of J02 could also be made on M03; the stacked plan put it on M01.
  _ability extra = *host.Rows<_ability>();
  FH_SET(extra.ITEMCODE, JsItemCode(1, 0).c_str());
  FH_SET(extra.RESCODE, JsMachineCode(2).c_str());
  host.Add(extra);
  Stack();
  std::map<std::string, std::string> before = MainResources();
  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_TRUE(MainResources() == before);
  // A second levelling finds nothing to move.
  std::string jobs((const char*)host.Rows<_job>(), sizeof(_job) * (size_t)host.Count<_job>());
  ASSERT_EQ(Level(), 0);
  EXPECT_TRUE(jobs == std::string((const char*)host.Rows<_job>(), sizeof(_job) * (size_t)host.Count<_job>()));
}

// Levelling takes jobs down to a quantity of 1e-6 (the lot pass stops at 5e-6); a job of
// quantity 0 stays unplaced.
TEST_F(Levelling, TinyQuantitiesArePlaced) {
  Build(kTwoOnOne);
  Stack();
  Operation(0, 0)->QTY = 1e-6;
  Operation(1, 0)->QTY = 0;
  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(Assigned("J01"), 1);
  EXPECT_EQ(Assigned("J02"), 0);
}

// A job whose recorded resources are missing is reported by what is missing and its lot's
// later jobs stay unplaced; the other lots are placed.
struct MissingCase {
  const char* what;
  UINT nId;
};
struct LevellingMissing : Levelling, ::testing::WithParamInterface<MissingCase> {};

TEST_P(LevellingMissing, EndsTheLot) {
  const MissingCase& c = GetParam();
  Build(kShop);
  Stack();
  const std::string first = Operation(1, 0)->JOBCODE;
  for (int i = 0; i < host.Count<_assignresource>(); i++) {
    _assignresource& a = host.Rows<_assignresource>()[i];
    if (first != a.JOBCODE) continue;
    if (std::string(c.what) == "resource") FH_SET(a.RESCODE, "NOSUCH");
    if (std::string(c.what) == "ability") FH_SET(a.RESERVE1, "+999");
  }
  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(Assigned("J02"), 0);
  EXPECT_EQ(Assigned("J01"), inst.nMachines);
  EXPECT_EQ(Assigned("J03"), inst.nMachines);
  std::string text = MessageText(c.nId);
  EXPECT_TRUE(LogHas(text.substr(0, text.find('%')) + first)) << text;
}

INSTANTIATE_TEST_SUITE_P(Rows, LevellingMissing,
                         ::testing::Values(MissingCase{"resource", IDS_VELK_LEVEL_NO_RESOURCE},
                                           MissingCase{"ability", IDS_VELK_LEVEL_NO_ABILITY}),
                         [](const ::testing::TestParamInfo<MissingCase>& i) { return std::string(i.param.what); });

// A pass that does not start leaves every host table as it was: no jobs (1000), a relocation
// that fails (2600), plan data that cannot be made (2601), and a write-back the host refuses.
TEST_F(Levelling, FailedPassLeavesTheTablesAsBefore) {
  Build(kShop);
  Stack();
  // An enabled lot without jobs makes the relocation fail.
  _lot ghost = *host.Rows<_lot>();
  FH_SET(ghost.LOTCODE, "GHOST");
  host.Add(ghost);
  CTableSnapshot before(host);
  EXPECT_EQ(Level(), -1);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_LEVEL_RELOCATE_FAILED)));
  host.Slot<_lot>().nCount--;

  // No calendar to make resource plans from.
  _velkslot& cal = host.Slot<_basecalendar>();
  int nCal = cal.nCount;
  cal.nCount = 0;
  CTableSnapshot noCalendar(host);
  EXPECT_EQ(Level(), -1);
  EXPECT_TRUE(CTableSnapshot(host) == noCalendar) << CTableSnapshot(host).Diff(noCalendar);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_LEVEL_INIT_FAILED)));
  cal.nCount = nCal;

  // Item plans asked for now that the plan had none: the host refuses to grow them.
  host.SetParam("KP_STOCKCALENB", "1");
  host.Slot<_itemplan>().nCapacity = host.Count<_itemplan>();
  host.m_bRefuseGrowth = true;
  CTableSnapshot refused(host);
  EXPECT_EQ(Level(), -1);
  EXPECT_TRUE(CTableSnapshot(host) == refused) << CTableSnapshot(host).Diff(refused);
  EXPECT_TRUE(LogHas("ITEMPLAN could not be enlarged."));
  host.m_bRefuseGrowth = false;

  host.Slot<_job>().nCount = 0;
  CTableSnapshot empty(host);
  EXPECT_EQ(Level(), -1);
  EXPECT_TRUE(CTableSnapshot(host) == empty) << CTableSnapshot(host).Diff(empty);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_NOTHING_TO_PLAN)));
}

// Jobs of a disabled lot are kept through the relocation (never lost) and are not placed.
TEST_F(Levelling, DisabledLotKeepsItsJobs) {
  Build(kShop);
  Stack();
  for (int i = 0; i < host.Count<_lot>(); i++)
    if (strcmp(host.Rows<_lot>()[i].LOTCODE, "J03") == 0) FH_SET(host.Rows<_lot>()[i].ENABLEDLOT, "N");
  const int nJobs = host.Count<_job>(), nRows = host.Count<_assignresource>();
  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(host.Count<_job>(), nJobs);
  EXPECT_EQ(host.Count<_assignresource>(), nRows);
  int n = 0;
  for (int i = 0; i < host.Count<_job>(); i++) n += strcmp(host.Rows<_job>()[i].LOTCODE, "J03") == 0 ? 1 : 0;
  EXPECT_EQ(n, inst.nMachines);
  EXPECT_EQ(Assigned("J01"), inst.nMachines);
}

// A job that the serial occupancy of a sub-resource keeps out is reported (it is not passed
// over without a word) and the rest of its lot stays unplaced.
TEST_F(Levelling, SerialOccupancyFailureIsReported) {
  Build(kShop);
  Stack();
  _resource sub = *host.Rows<_resource>();
  FH_SET(sub.RESCODE, "SUB");
  FH_SET(sub.RESTYPE, "S");
  host.Add(sub);
  FH_SET(host.Rows<_ability>()[0].RESERVE4, "1");
  // The first operation of J01 starts an occupation of SUB that its second operation, which
  // asks to end one, finds not continued.
  const std::string op1 = Operation(0, 0)->JOBCODE, op2 = Operation(0, 1)->JOBCODE;
  _assignresource a = *host.Rows<_assignresource>();
  FH_SET(a.JOBCODE, op1.c_str());
  FH_SET(a.RESCODE, "SUB");
  FH_SET(a.RESTYPE, "S");
  FH_SET(a.RESERVE1, "+101");
  host.Add(a);
  FH_SET(a.JOBCODE, op2.c_str());
  FH_SET(a.RESERVE1, "E101");
  host.Add(a);
  ASSERT_EQ(Level(), 0);
  EXPECT_EQ(Assigned("J01"), 1);
  EXPECT_EQ(Assigned("J02"), inst.nMachines);
  char text[256];
  snprintf(text, sizeof text, MessageText(IDS_VELK_NOT_PLACED).c_str(), op2.c_str());
  EXPECT_TRUE(LogHas(text)) << text;
}

}  // namespace sched6_level_test
