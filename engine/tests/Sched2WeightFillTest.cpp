// The raw figures of a placed candidate (loads, set-up difference, stay, lead time, neighbour
// matches, due date, marks) in both lot directions, the neutral values of figures whose
// weight is 0, loads that follow the time lines from one round of candidates to the next,
// and the choice by penalty among evaluated candidates only.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "VelkResWeight.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_weight_fill_test {

namespace {
struct FillFixture : SchedFixture {
  CAssignParam* p = nullptr;
  CJobWork work;
  CResWeight weight;
  _lot lot = {};
  _job* job = nullptr;
  _job* before = nullptr;
  _job* after = nullptr;

  void SetUp() override {
    SchedFixture::SetUp();
    // Attribute 3 of X comes from its item (its order's is empty), N's from its order;
    // attribute 4 of N from its item K, X has none.
    FH_SET(AddItem("I")->SPECCODE3, "Z");
    FH_SET(AddItem("K")->SPECCODE4, "Q");
    AddResource("M");
    for (const char* s : {"S1", "S2", "S3"}) AddResource(s, "S");
    _order* o = AddOrder("L1", "I");
    FH_SET(o->SPECCODE1, "RED");
    FH_SET(AddOrder("L2", "K")->SPECCODE3, "Z");
    AddJob("X", "I", 1, "L1");
    AddJob("P", "I", 1, "L1");  // before X on M: same lot, item and attribute 1
    AddJob("N", "K", 1, "L2");  // after X on M
    TlAddToHost(host, "M", "W 08:00-18:00; M P 08:00-09:00; M N 12:00-13:00");
    TlAddToHost(host, "S1", "W 08:00-18:00; S P 08:00-08:30");
    TlAddToHost(host, "S2", "W 08:00-18:00");
    TlAddToHost(host, "S3", "W 08:00-18:00; S N 12:00-12:15");
    Index();
    plan.LoadResourcePlans();
    p = plan.m_pParam;
    p->m_nWeightSet = 0;
    job = plan.FindJob("X");
    before = plan.FindJob("P");
    after = plan.FindJob("N");
    before->INTBTIME = 100;
    after->INTTIME = 50;
    lot.SST = TlTime("08:00");
    lot.EST = TlTime("11:30");
    // X on M from 10:00 to 11:00 with S1 (set-up kind), S2 (set-up and job) and S3 (job).
    work.m_pJob = job;
    work.m_pLot = &lot;
    work.m_pResource = plan.FindResource("M");
    work.m_assign.assign(4, _assignresource{});
    const char* rows[4][2] = {{"M", ""}, {"S1", "S"}, {"S2", "F"}, {"S3", "X"}};
    for (int i = 0; i < 4; i++) {
      FH_SET(work.m_assign[(size_t)i].RESCODE, rows[i][0]);
      FH_SET(work.m_assign[(size_t)i].SUBRESKIND, rows[i][1]);
    }
    work.m_nSubRes = 3;
    work.m_mfg.n = 2;
    work.m_mfg.t[0] = TlTime("10:00");
    work.m_mfg.t[1] = TlTime("11:00");
    work.m_nProductTime = 3600;
    work.m_nPreTime = 600;
    work.m_pre.n = 2;
    work.m_pre.t[0] = TlTime("09:50");
    work.m_pre.t[1] = TlTime("10:00");
    work.m_nPostTime = 300;
    work.m_post.n = 2;
    work.m_post.t[0] = TlTime("11:00");
    work.m_post.t[1] = TlTime("11:05");
    work.m_pPrevJob = before;
    work.m_nPrevPostTime = 400;
    work.m_pNextJob = after;
    work.m_nNextPreTime = 0;
    work.m_tBound = TlTime("09:00");
    work.m_tLatest = TlTime("09:30");
    weight.m_nSubPriority = 30000;  // summed by the expansion over three sub-resources
    p->m_nPriScdWgtTaiNoInclCal = 0;
    p->m_nPriScdWgtLtInclDan = 0;
  }
  void WeighAll(double d) {
    p->SetWgtKado(d, 0);
    p->SetWgtKadoS(d, 0);
    p->SetWgtTai(d, 0);
    p->SetWgtLt(d, 0);
    p->SetWgtMLot(d, 0);
    p->SetWgtDueDate(d, 0);
  }
};
}  // namespace

TEST_F(FillFixture, FiguresOfAForwardPlacement) {
  WeighAll(1);
  ASSERT_EQ(plan.FillResWeight(&weight, &lot, &work), 0);
  EXPECT_EQ(weight.m_bEvaluated, 1);
  EXPECT_EQ(weight.m_nLoad, 2 * 3600 + 3600);  // P and N on M, plus the job
  EXPECT_EQ(weight.m_nSubLoad, (1800 + 900) + (0 + 900 + 3600) + (900 + 3600));
  EXPECT_EQ(weight.m_nSetup, (600 + 300 + 400 + 0) - (100 + 50));
  EXPECT_EQ(weight.m_nSubPriority, 10000);
  EXPECT_EQ(weight.m_nNotTypeE, 1);
  EXPECT_EQ(weight.m_llStay, 3600);          // from the start limit
  EXPECT_EQ(weight.m_llLeadTime, 3 * 3600);  // end less the lot's SST
  EXPECT_EQ(weight.m_nJobTime, 3600);
  EXPECT_EQ(weight.m_nSameLot, 1);           // the previous job is the neighbour forward
  EXPECT_EQ(weight.m_nSameItem, 1);
  EXPECT_EQ(weight.m_nSameSpec[0], 1);
  EXPECT_EQ(weight.m_nSameSpec[1], 1);       // both empty
  EXPECT_EQ(weight.m_nOnTime, 1);
  EXPECT_EQ(weight.m_bBeforeSst, 0);
  // A second fill (the same candidate placed again) keeps the mean priority.
  plan.FillResWeight(&weight, &lot, &work);
  EXPECT_EQ(weight.m_nSubPriority, 10000);

  // The parameters that move the references, the due date with the lead offset, the marks.
  p->m_nPriScdWgtTaiNoInclCal = 1;
  p->m_nPriScdWgtLtInclDan = 1;
  plan.m_waitTime.m_nLeadOffset = -3600;  // due one hour before the lot's EST
  lot.SST = TlTime("10:30");
  work.m_bWaitRetry = 1;
  work.m_bRackLimit = 1;
  plan.FillResWeight(&weight, &lot, &work);
  EXPECT_EQ(weight.m_llStay, 1800);                   // from the end-side bound
  EXPECT_EQ(weight.m_llLeadTime, 35 * 60);            // post set-up end less SST
  EXPECT_EQ(weight.m_nOnTime, 0);
  EXPECT_EQ(weight.m_bBeforeSst, 1);
  EXPECT_EQ(weight.m_bWaitRetry, 1);
  EXPECT_EQ(weight.m_bRackRetry, 1);
  EXPECT_EQ(weight.m_bSerialRetry, 0);
  EXPECT_EQ(weight.GetPenalty(), 1 + 1 + 4);
}

TEST_F(FillFixture, BackwardPlacementAndWeightsOfZero) {
  FH_SET(lot.LOTTYPE, "B");
  WeighAll(1);
  work.m_tBound = TlTime("12:00");  // latest start
  work.m_tLatest = TlTime("11:30");
  plan.FillResWeight(&weight, &lot, &work);
  EXPECT_EQ(weight.m_llStay, 2 * 3600);     // latest start less the start
  EXPECT_EQ(weight.m_llLeadTime, 90 * 60);  // EST less the start
  EXPECT_EQ(weight.m_nSameLot, 0);          // the next job is the neighbour backward
  EXPECT_EQ(weight.m_nSameItem, 0);
  EXPECT_EQ(weight.m_nSameSpec[0], 0);
  EXPECT_EQ(weight.m_nSameSpec[2], 1);      // X's item and N's order say the same
  EXPECT_EQ(weight.m_nSameSpec[3], 0);      // N's item has one, X none
  EXPECT_EQ(weight.m_nOnTime, 1);           // only forward lots are late
  p->m_nPriScdWgtTaiNoInclCal = 1;
  p->m_nPriScdWgtLtInclDan = 1;
  plan.FillResWeight(&weight, &lot, &work);
  EXPECT_EQ(weight.m_llStay, 30 * 60);      // end-side bound less the end
  EXPECT_EQ(weight.m_llLeadTime, 100 * 60); // EST less the pre set-up start

  CResWeight neutral;
  WeighAll(0);
  plan.FillResWeight(&neutral, &lot, &work);
  EXPECT_EQ(neutral.m_nLoad, 0);
  EXPECT_EQ(neutral.m_nSubLoad, 0);
  EXPECT_EQ(neutral.m_llStay, 0);
  EXPECT_EQ(neutral.m_llLeadTime, 0);
  EXPECT_EQ(neutral.m_nSameLot, 1);
  EXPECT_EQ(neutral.m_nOnTime, 1);
  // A candidate without a placement is not evaluated.
  CResWeight failed;
  work.m_mfg.n = 0;
  plan.FillResWeight(&failed, &lot, &work);
  EXPECT_EQ(failed.m_bEvaluated, 0);
}

TEST_F(FillFixture, LoadFollowsTheTimeLineBetweenRounds) {
  WeighAll(1);
  std::vector<std::unique_ptr<CJobWork> > works;
  std::vector<std::unique_ptr<CResWeight> > weights;
  plan.EnumerateCandidates(job, 0, works, weights);  // a round begins
  plan.FillResWeight(&weight, &lot, &work);
  EXPECT_EQ(weight.m_nLoad, plan.LoadedSeconds("M") + 3600);
  // Another job lands on M between two rounds of X (a retry): the load follows.
  CTimelineEntry e[2] = {};
  __time64_t t[2] = {TlTime("14:00"), TlTime("16:00")};
  ASSERT_EQ(plan.MakeTimelineEntries(e, 2, t, "M", "M", before, 1, NULL), 0);
  ASSERT_EQ(plan.AddTimelineEntries(e, 2, "M", 0), 0);
  plan.EnumerateCandidates(job, 0, works, weights);
  CResWeight again;
  plan.FillResWeight(&again, &lot, &work);
  EXPECT_EQ(plan.LoadedSeconds("M"), 4 * 3600);
  EXPECT_EQ(again.m_nLoad, 4 * 3600 + 3600);
}

TEST_F(FillFixture, ChoiceByPenaltyAmongEvaluated) {
  p->SetWgtKado(1, 0);
  struct Case {
    const char* what;
    // per candidate: evaluated, wait, rack, serial, before SST, load
    int c[3][6];
    int expected;
  } cases[] = {
      {"a start before SST weighs more than all retries", {{1, 0, 0, 0, 1, 0}, {1, 1, 1, 1, 0, 9000}, {0, 0, 0, 0, 0, 0}}, 1},
      {"equal penalty: the larger total", {{1, 1, 0, 0, 0, 9000}, {1, 0, 1, 0, 0, 100}, {1, 0, 0, 0, 4, 0}}, 1},
      {"equal penalty and total: the first stays", {{1, 0, 0, 0, 0, 100}, {1, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0}}, 0},
      {"every mark: still the evaluated one", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0}}, 2},
      {"none evaluated", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, -1},
  };
  for (const Case& c : cases) {
    std::vector<CResWeight> ws(3);
    std::vector<CResWeight*> pp;
    for (int i = 0; i < 3; i++) {
      ws[(size_t)i].m_bEvaluated = c.c[i][0];
      ws[(size_t)i].m_bWaitRetry = c.c[i][1];
      ws[(size_t)i].m_bRackRetry = c.c[i][2];
      ws[(size_t)i].m_bSerialRetry = c.c[i][3];
      ws[(size_t)i].m_bBeforeSst = c.c[i][4] ? 1 : 0;
      ws[(size_t)i].m_nLoad = c.c[i][5];
      pp.push_back(&ws[(size_t)i]);
    }
    EXPECT_EQ(plan.ScaleResWeights(pp.data(), 3, NULL), c.expected) << c.what;
  }
}

}  // namespace sched2_weight_fill_test
