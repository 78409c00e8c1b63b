// The drum-buffer-rope pass: the lots with a bottleneck job are placed forward, then the jobs
// that feed the bottleneck more than the buffer early are taken off and placed again backward
// against it; the plan stays a valid schedule.
#include "PassFixture.h"

namespace {
// The third operation of both jobs runs on the bottleneck M03: J01 keeps it busy from 60 to
// 210 minutes, so J02's feeder (its second operation, 60-90 on M02) ends 2 hours before J02's
// bottleneck operation starts at 210.
const char kTwoChains[] = "2 3\n0 30 1 30 2 150\n0 30 1 30 2 60\n";

struct Dbr : PassFixture {
  void Run(const char* pszBuffer, const char* pszUnit) {
    Model(kTwoChains);
    for (int i = 0; i < host.Count<_process>(); i++)
      FH_SET(host.Rows<_process>()[i].PROCESSNECK, strcmp(host.Rows<_process>()[i].PROCESSCODE, "P3") == 0 ? "Y" : "N");
    host.SetParam("KP_PRISCDLKND", "3");
    host.SetParam("KP_DBRBUFSPAN", pszBuffer);
    host.SetParam("KP_DBRBUFSPANUNIT", pszUnit);
    Create();
    PlanLots();
  }
  long long Minutes(__time64_t t) { return (long long)(t - tStart) / 60; }
};

struct BufferCase {
  const char* name;
  const char* buffer;
  long long feederEnd;  // minutes after the start
  long long firstEnd;   // J02's first operation
};
struct DbrBuffer : Dbr, ::testing::WithParamInterface<BufferCase> {};
}  // namespace

TEST_P(DbrBuffer, FeedersTooEarlyArePlacedAgainstTheDrum) {
  const BufferCase& c = GetParam();
  Run(c.buffer, "2");
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Minutes(Operation(1, 2)->JOBSTART), 210) << "the drum job keeps its place";
  EXPECT_EQ(Minutes(Operation(1, 1)->JOBEND), c.feederEnd);
  EXPECT_EQ(Minutes(Operation(1, 0)->JOBEND), c.firstEnd);
  EXPECT_EQ(Minutes(Operation(0, 2)->JOBSTART), 60);
  for (int i = 0; i < host.Count<_lot>(); i++) EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "B");
}

INSTANTIATE_TEST_SUITE_P(Buffers, DbrBuffer,
                         ::testing::Values(
                             // 2 hours early against a buffer of 1 hour: the feeder and the job
                             // before it are placed again, backward, the feeder ending the
                             // buffer before the drum job.
                             BufferCase{"OneHour", "1", 150, 120},
                             // Within a buffer of 3 hours the feeder stays; only the job before
                             // it is placed again (where it was, against the feeder).
                             BufferCase{"ThreeHours", "3", 90, 60}),
                         [](const ::testing::TestParamInfo<BufferCase>& i) { return std::string(i.param.name); });

// A lot without a bottleneck job is placed in the last phase; the trace of the phase limit.
TEST_F(Dbr, LotsWithoutBottleneckAndPhaseLimit) {
  Model(kTwoChains);
  host.SetParam("KP_PRISCDLKND", "3");
  host.SetParam("KP_DEBUGDBRPHASENO", "1");
  FH_SET(host.Rows<_process>()[2].PROCESSNECK, "Y");
  Create();
  PlanLots();
  EXPECT_TRUE(LogHas("***** Developer Tool * DBR Phese 1 *****"));
  // Only the drum phase ran: both lots have the bottleneck and are placed forward.
  EXPECT_EQ(CheckPlan(), "");

  for (int i = 0; i < host.Count<_process>(); i++) FH_SET(host.Rows<_process>()[i].PROCESSNECK, "N");
  host.SetParam("KP_DEBUGDBRPHASENO", "0");
  PlanLots();
  EXPECT_EQ(CheckPlan(), "") << "without a bottleneck every lot is placed in the last phase";
  for (int i = 0; i < host.Count<_lot>(); i++) EXPECT_STREQ(host.Rows<_lot>()[i].LOTTYPE, "F");
}
