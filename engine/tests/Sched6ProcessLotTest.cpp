// The process-lot pass: the phases walk the process groups forward and backward in turn, each
// preceded by its header line; the plan it makes is a valid schedule.
#include "PassFixture.h"
#include <regex>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched6_process_lot_test {

namespace {
struct ProcessLot : PassFixture {
  // The job shop with the process order numbers given, J02 planned backward, by the pass.
  void Run(const char* const numbers[3]) {
    Model(kPassShop);
    MakeBackward("J02");
    for (int i = 0; i < host.Count<_process>() && i < 3; i++) FH_SET(host.Rows<_process>()[i].RESERVE1, numbers[i]);
    host.SetParam("KP_PRISCDLKND", "2");
    Create();
    PlanLots();
  }
  // The phase headers of the log, in order.
  std::vector<std::string> Phases() {
    std::vector<std::string> out;
    std::regex header("\\[-?[0-9]+\\]\\[P[0-9]\\]\\[[^\\]]*\\]\\[[FB]\\]");
    for (const std::string& line : LogBodies())
      if (std::regex_search(line, header)) out.push_back(line.substr(line.find('[')));
    return out;
  }
};

struct PhaseCase {
  const char* name;
  const char* numbers[3];  // RESERVE1 of P1, P2, P3
  std::vector<std::string> phases;
};
struct ProcessLotPhases : ProcessLot, ::testing::WithParamInterface<PhaseCase> {};
}  // namespace

TEST_P(ProcessLotPhases, AlternateOverTheProcessGroups) {
  const PhaseCase& c = GetParam();
  Run(c.numbers);
  EXPECT_EQ(Phases(), c.phases);
  EXPECT_EQ(CheckPlan(), "");
}

INSTANTIATE_TEST_SUITE_P(Groups, ProcessLotPhases,
                         ::testing::Values(PhaseCase{"Three",
                                                     {"10", "120", "250"},
                                                     {"[10][P1][][F]", "[250][P3][][B]", "[120][P2][][F]",
                                                      "[120][P2][][B]", "[250][P3][][F]", "[10][P1][][B]"}},
                                           PhaseCase{
                                               "TwoNumbersOneGroup",
                                               {"10", "110", "150"},
                                               {"[10][P1][][F]", "[150][P3][][B]", "[110][P2][][F]", "[10][P1][][B]"}},
                                           PhaseCase{"NoNumberIsGroupZero",
                                                     {"", "120", "250"},
                                                     {"[0][P1][][F]", "[250][P3][][B]", "[120][P2][][F]",
                                                      "[120][P2][][B]", "[250][P3][][F]", "[0][P1][][B]"}}),
                         [](const ::testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.name); });

// The developer limits: a forward process number ends the phases at its group (the lots are
// still placed up to it, the later groups stay unplaced); a lot count ends that phase after as
// many lots, and no more sweeps follow.
TEST_F(ProcessLot, DeveloperLimitsEndThePhases) {
  const char* const numbers[3] = {"10", "120", "250"};
  host.SetParam("KP_DEBUGFPROCNO", "120");
  Run(numbers);
  EXPECT_EQ(Phases(), (std::vector<std::string>{"[10][P1][][F]", "[250][P3][][B]"}));
  EXPECT_TRUE(LogHas("***** Developer Tool * Forward Process No. 120 *****"));
  // Forward lots have their P1 and P2 operations placed, J02 (backward) only its P3 one.
  int nPlaced = 0;
  for (int i = 0; i < host.Count<_job>(); i++) nPlaced += host.Rows<_job>()[i].ASSIGNFLAG[0] == '1' ? 1 : 0;
  EXPECT_EQ(Assigned("J02"), 1);
  EXPECT_EQ(nPlaced, 3 * 2 + 1);

  host.SetParam("KP_DEBUGPROCLOTCOUNT", "1");
  PlanLots();
  EXPECT_TRUE(LogHas("***** Developer Tool * Lot Count 1/4 *****"));
}

}  // namespace sched6_process_lot_test
