// Scaling of a candidate's figures by type (fixed rate and against the range), the weighted
// total, and the choice among candidates: only evaluated candidates are ever chosen, and
// negative figures scale against their true range.
#include "SchedFixture.h"
#include "VelkResWeight.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_weight_test {

namespace {
struct ScaleFixture : SchedFixture {
  CAssignParam* p = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    Index();
    p = plan.m_pParam;
    p->m_nWeightSet = 0;
  }
  int Choose(std::vector<CResWeight>& ws) {
    std::vector<CResWeight*> pp;
    for (CResWeight& w : ws) pp.push_back(&w);
    return plan.ScaleResWeights(pp.data(), (int)pp.size(), NULL);
  }
};
}  // namespace

TEST_F(ScaleFixture, FigureScalingByType) {
  struct Case {
    const char* what;
    int fixed;
    double x, r, d;
    double expected;
  } cases[] = {
      {"A fixed: two days over the reference", 1, 172800 + 500, 500, 0, -2.0},
      {"A fixed: fixed-rate value -2 counts as on", -2, 172800, 0, 999, -2.0},
      {"A range", 0, 150, 100, 200, 0.75},
      {"A zero range", 0, 150, 150, 0, 0.0},
      {"C fixed: quotient", 1, 3000, 0, 0, 3.0},
      {"C fixed: quotient below 1 gives the raw value", 1, 500, 0, 0, 500.0},
      {"C range", 0, 300, 100, 400, 0.5},
      {"C zero range", 0, 300, 100, 0, 0.0},
  };
  for (const Case& c : cases) {
    CResWeight w;
    w.m_nFixedRate = c.fixed;
    w.m_nLoad = (int)c.x;
    w.ScaleLoad(c.r, c.d);
    w.m_nResPriority = (int)c.x;
    w.ScaleResPriority(c.r, c.d);
    double got = c.what[0] == 'A' ? w.m_dLoad : w.m_dResPriority;
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
  }
  // Sub-resource priority: divisor 10000, a quotient below 1 gives x / 10.
  CResWeight s;
  s.m_nFixedRate = 1;
  s.m_nSubPriority = 5000;
  s.ScaleSubPriority(0, 0);
  EXPECT_DOUBLE_EQ(s.m_dSubPriority, 500.0);
  s.m_nSubPriority = 20000;
  s.ScaleSubPriority(0, 0);
  EXPECT_DOUBLE_EQ(s.m_dSubPriority, 2.0);
  // Type D in 64 bits: a range beyond 32 bits.
  CResWeight d;
  d.m_llStay = 6000000000LL;
  d.ScaleStay(2000000000LL, 8000000000LL);
  EXPECT_DOUBLE_EQ(d.m_dStay, 0.5);
  d.m_nFixedRate = 1;
  d.m_llLeadTime = 3 * 86400;
  d.ScaleLeadTime(86400, 0);
  EXPECT_DOUBLE_EQ(d.m_dLeadTime, -2.0);
  // Type B: the raw flag with the raw-value request or fixed rate, else 0.
  CResWeight b;
  b.m_nSameLot = 1;
  b.ScaleFlags(0.0, 1.0);
  EXPECT_EQ(b.m_dSameLot, 1.0);
  b.ScaleFlags(0.0, 2.0);
  EXPECT_EQ(b.m_dSameLot, 0.0);
  b.m_nFixedRate = 1;
  b.ScaleFlags(0.0, 2.0);
  EXPECT_EQ(b.m_dSameLot, 1.0);
}

TEST_F(ScaleFixture, WeightedTotal) {
  CResWeight w;
  w.m_dLoad = 0.5;
  w.m_dSetup = 0.25;
  w.m_dSameSpec[7] = 1;
  w.m_dOnTime = 1;
  EXPECT_EQ(w.CalcTotal(*p), 0.0);  // all weights 0
  p->SetWgtKado(2, 0);
  p->SetWgtDan(4, 0);
  p->SetWgtSpec(7, 3, 0);
  p->SetWgtDueDate(10, 0);
  EXPECT_DOUBLE_EQ(w.CalcTotal(*p), 2 * 0.5 + 4 * 0.25 + 3 + 10);
  EXPECT_DOUBLE_EQ(w.m_dTotal, 15.0);
  p->m_nWeightSet = 1;  // the other set has no weights
  EXPECT_EQ(w.CalcTotal(*p), 0.0);
}

TEST_F(ScaleFixture, ChoiceAmongCandidates) {
  p->SetWgtKado(1, 0);
  p->SetWgtDan(1, 0);
  // Candidate 0 failed to place; the evaluated one carries every mark and never wins a
  // comparison, yet it is the one chosen, never the failed one.
  std::vector<CResWeight> ws(2);
  ws[1].m_bEvaluated = 1;
  ws[1].m_bWaitRetry = ws[1].m_bRackRetry = ws[1].m_bSerialRetry = ws[1].m_bBeforeSst = 1;
  EXPECT_EQ(Choose(ws), 1);
  // Set-ups that shrink (negative figures) scale against their own range: the larger saving
  // scores 1, the smaller 0.
  std::vector<CResWeight> neg(2);
  neg[0].m_nSetup = -100;
  neg[1].m_nSetup = -300;
  neg[0].m_bEvaluated = neg[1].m_bEvaluated = 1;
  EXPECT_EQ(Choose(neg), 1);
  EXPECT_DOUBLE_EQ(neg[1].m_dSetup, 1.0);
  EXPECT_DOUBLE_EQ(neg[0].m_dSetup, 0.0);
  // Fixed rate: two days more load than the lightest candidate scores -2.
  p->SetWgtFixedRate(1, 0);
  std::vector<CResWeight> fixedRate(2);
  fixedRate[0].m_nLoad = 3600;
  fixedRate[1].m_nLoad = 3600 + 2 * 86400;
  fixedRate[0].m_bEvaluated = fixedRate[1].m_bEvaluated = 1;
  EXPECT_EQ(Choose(fixedRate), 0);
  EXPECT_DOUBLE_EQ(fixedRate[1].m_dLoad, -2.0);
  EXPECT_DOUBLE_EQ(fixedRate[1].m_dTotal, -2.0);
}

}  // namespace sched2_weight_test
