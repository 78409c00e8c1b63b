// Expansion of main candidates into combinations with sub-resources: the order of the
// combinations, the rows written, resource groups, resources skipped, levels that end the
// expansion, the sub-resource priority figure and the cap on the number of work areas.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "VelkResWeight.h"
#include "VelkSubResMap.h"
#include <set>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_candidate_test {

namespace {
struct ComboFixture : SchedFixture {
  std::vector<std::unique_ptr<CJobWork> > works;
  std::vector<std::unique_ptr<CResWeight> > weights;
  _job* job = nullptr;

  _ability* Sub(const char* res, int combi, const char* kind = "A", const char* marker = "", int prio = 0) {
    _ability* a = AddAbility("I", res, combi);
    FH_SET(a->SUBRESKIND, kind);
    FH_SET(a->RESERVE4, marker);
    a->RESPRIORITY = prio;
    a->REQUESTQTY = 2;
    return a;
  }
  // One main candidate work area on resource M with capability combination 100.
  void Start() {
    Index();
    job = plan.FindJob("J1");
    ASSERT_NE(job, nullptr);
    works.clear();
    weights.clear();
    works.emplace_back(new CJobWork);
    weights.emplace_back(new CResWeight);
    CJobWork& w = *works[0];
    w.m_pJob = job;
    w.m_pResource = plan.FindResource("M");
    w.m_pAbility = plan.FindAbility("I", "M", 100);
    ASSERT_NE(w.m_pAbility, nullptr);
    w.m_assign.resize(1);
    FH_SET(w.m_assign[0].RESCODE, "M");
  }
  std::string One(int i) {
    const CJobWork& w = *works[(size_t)i];
    std::string out = "(";
    for (int k = 1; k <= w.m_nSubRes; k++) out += std::string(k > 1 ? "," : "") + w.m_assign[(size_t)k].RESCODE;
    return out + ")";
  }
  std::string Combos(int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += (i ? " " : "") + One(i);
    return out;
  }
};
}  // namespace

TEST_F(ComboFixture, CombinationOrder) {
  AddResource("M");
  for (const char* r : {"S1a", "S1b", "S2a", "S2b", "S2c"}) AddResource(r, "S");
  AddJob("J1");
  AddAbility("I", "M", 100);
  Sub("S1a", 101, "A", "S", 1);
  Sub("S1b", 101, "A", "", 2);
  Sub("S2a", 102, "B");
  Sub("S2b", 102, "B");
  Sub("S2c", 102, "B");
  Start();
  // The search state the pass handed to the main candidate goes with every combination.
  CMapSerialSubResToTime serial;
  works[0]->m_nTolerance = 7200;
  works[0]->m_tBound = 1000;
  works[0]->m_tLatest = 2000;
  works[0]->m_bResume = 1;
  works[0]->m_tResume = 3000;
  works[0]->m_pSerialTimes = &serial;
  int n = plan.EnumerateCandidates(job, 1, works, weights);
  ASSERT_EQ(n, 6);
  for (int i = 1; i < n; i++) {
    const CJobWork& w = *works[(size_t)i];
    EXPECT_EQ(w.m_nTolerance, 7200) << i;
    EXPECT_EQ(w.m_tBound, 1000) << i;
    EXPECT_EQ(w.m_tLatest, 2000) << i;
    EXPECT_EQ(w.m_tResume, 3000) << i;
    EXPECT_EQ(w.m_bResume, 1) << i;
    EXPECT_EQ(w.m_pSerialTimes, &serial) << i;
  }
  EXPECT_EQ(Combos(n), "(S1a,S2a) (S1b,S2a) (S1a,S2b) (S1a,S2c) (S1b,S2b) (S1b,S2c)");
  ASSERT_EQ(works.size(), 6u);  // grown as needed
  ASSERT_EQ(weights.size(), 6u);
  const _assignresource& r = works[1]->m_assign[1];
  EXPECT_STREQ(r.JOBCODE, "J1");
  EXPECT_STREQ(r.RESTYPE, "S");
  EXPECT_EQ(r.RESQTY, 2);
  EXPECT_STREQ(r.SUBRESKIND, "A");
  EXPECT_STREQ(r.CONSTRAINRESQTY, "Y");
  EXPECT_STREQ(r.RESERVE1, "+101");                     // no marker: "+"
  EXPECT_STREQ(works[0]->m_assign[1].RESERVE1, "S101");  // the marker of RESERVE4
  // Priority figure: 10 x (capability priority x 1000 + resource priority) per level.
  EXPECT_EQ(weights[0]->m_nSubPriority, 10000);
  EXPECT_EQ(weights[1]->m_nSubPriority, 20000);
  EXPECT_EQ(weights[4]->m_nSubPriority, 20000);
}

TEST_F(ComboFixture, GroupsSkipsAndMissingLevels) {
  AddResource("M");
  AddResource("G1", "S", "GRP");
  AddResource("G2", "S", "GRP");
  AddResource("X", "M");
  AddJob("J1");
  AddAbility("I", "M", 100);
  Sub("GRP", 101);   // a group: each member in table order
  Sub("X", 101);     // not a sub-resource: skipped
  Sub("NONE", 101);  // neither resource nor group: message 4100, skipped
  Sub("G1", 102);    // already at level 1 with the same kind: skipped there
  Sub("G2", 104);    // level 3 is missing: level 4 is never reached
  Start();
  int n = plan.EnumerateCandidates(job, 1, works, weights);
  EXPECT_EQ(Combos(n), "(G1) (G2,G1)");
  char expected[200];
  sprintf(expected, MessageText(IDS_VELK_RESOURCE_NOT_FOUND).c_str(), "NONE");
  EXPECT_TRUE(LogHas(expected));
}

TEST_F(ComboFixture, CapOnWorkAreas) {
  // Six alternatives on each of five levels would make 7,776 combinations.
  AddResource("M");
  AddJob("J1");
  AddAbility("I", "M", 100);
  for (int level = 1; level <= 5; level++)
    for (int k = 0; k < 6; k++) {
      std::string code = "S" + std::to_string(level) + std::to_string(k);
      AddResource(code.c_str(), "S");
      Sub(code.c_str(), 100 + level, ("K" + std::to_string(level)).c_str());
    }
  Start();
  int n = plan.EnumerateCandidates(job, 1, works, weights);
  EXPECT_EQ(n, 4096);
  EXPECT_EQ(works.size(), 4096u);  // the 4,097th is never created
  char expected[200];
  sprintf(expected, MessageText(IDS_VELK_TOO_MANY_CANDIDATES).c_str(), 4096, "I");
  EXPECT_TRUE(LogHas(expected));
  // Distinct combinations only.
  std::set<std::string> seen;
  for (int i = 0; i < n; i++) seen.insert(One(i));
  EXPECT_EQ(seen.size(), 4096u);
}

}  // namespace sched2_candidate_test
