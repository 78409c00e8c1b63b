// Next-resource constraints: the allowed set after the placed jobs that feed the job in hand
// (and before the jobs it feeds, for a backward lot), by item, "*" and item group, by
// resource and resource group (the related jobs here are the ones named in the job row);
// feeding jobs that are not placed do not restrict; missing
// rows and resources are reported and leave every candidate allowed.
#include "SchedFixture.h"
#include <algorithm>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_next_res_test {

namespace {
struct NextResFixture : SchedFixture {
  _job* feeder = nullptr;
  _job* current = nullptr;
  _lot lot = {};
  void Rule(const char* item, const char* res, const char* next) {
    _nextresconstrain r = {};
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.RESCODE, res);
    FH_SET(r.NEXTRESCODE, next);
    host.Add(r);
  }
  // J1 feeds J2; J1 is on resource feederRes with the given flags.
  void Build(const char* feederRes, const char* assigned, const char* fixed) {
    AddItem("I", "IG");
    AddResource("A", "M", "GA");
    AddResource("B");
    AddResource("C");
    AddResource("D");
    Rule("I", "A", "B");
    Rule("*", "A", "C");
    Rule("IG", "GA", "D");
    Rule("X", "A", "Z");   // another item
    Rule("I", "B", "A");   // after B, not after A
    _job* j1 = AddJob("J1", "P");
    FH_SET(j1->PARENTJOBCODE, "J2");
    FH_SET(j1->ASSIGNFLAG, assigned);
    FH_SET(j1->FIXEDFLAG, fixed);
    FH_SET(j1->RESERVE1, "00000000000002");  // the related job is the one named
    _job* j2 = AddJob("J2", "I");
    FH_SET(j2->CHILDJOBCODE, "J1");
    FH_SET(j2->RESERVE1, "00000000000001");
    AddAssign("J1", feederRes, "M", "+100");
    Index();
    feeder = plan.FindJob("J1");
    current = plan.FindJob("J2");
    FH_SET(lot.LOTTYPE, "F");
    plan.m_nRunMode = VELK_MODE_FINITE;
  }
  std::string Keys(CMapStringToPtr& set) {
    std::vector<std::string> keys;
    POSITION pos = set.GetStartPosition();
    while (pos) {
      CString k;
      void* v;
      set.GetNextAssoc(pos, k, v);
      keys.push_back((LPCSTR)k);
    }
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const std::string& k : keys) out += k;
    return out;
  }
};
}  // namespace

namespace {
struct AllowedCase {
  const char* res;
  const char* assigned;
  const char* fixed;
  int count;
  const char* keys;
  const char* log;
};
const AllowedCase kAllowed[] = {
    {"A", "1", "U", 3, "BCD", ""},  // item, "*" and item group; resource and its group
    {"A", "0", "U", 0, "", ""},     // not placed: no restriction
    {"A", "0", "2", 3, "BCD", ""},  // resource-fixed counts as placed
    {"B", "1", "U", 1, "A", ""},
    {"D", "1", "U", 0, "", ""},     // no rows for the resource: every candidate allowed
    {"Q", "1", "U", 0, "", "SYSTEM ERROR(1007) [Q], "},
};
struct AllowedFixture : NextResFixture, ::testing::WithParamInterface<AllowedCase> {};
}  // namespace

TEST_P(AllowedFixture, AllowedAfterTheFeedingJob) {
  const AllowedCase& c = GetParam();
  Build(c.res, c.assigned, c.fixed);
  CMapStringToPtr set;
  EXPECT_EQ(plan.CollectAllowedResources(current, &lot, set), c.count);
  EXPECT_EQ(Keys(set), c.keys);
  if (c.log[0]) {
    EXPECT_TRUE(LogHas(c.log));
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, AllowedFixture, ::testing::ValuesIn(kAllowed),
                         [](const ::testing::TestParamInfo<AllowedCase>& i) {
                           return std::string(i.param.res) + "_assigned" + i.param.assigned + "_fixed" + i.param.fixed;
                         });

TEST_F(NextResFixture, BackwardAndUnlinkedJobs) {
  Build("B", "1", "U");
  CMapStringToPtr set;
  // A backward lot reads the rules the other way round, from the job it feeds.
  FH_SET(current->ASSIGNFLAG, "1");
  _assignresource row = {};
  FH_SET(row.JOBCODE, "J2");
  FH_SET(row.RESCODE, "B");
  FH_SET(row.RESERVE1, "+100");
  plan.SetAssignResources(&row, 1);
  FH_SET(feeder->ITEMCODE, "I");
  FH_SET(lot.LOTTYPE, "B");
  EXPECT_EQ(plan.CollectAllowedResources(feeder, &lot, set), 1);  // the rule that leads to B
  EXPECT_EQ(Keys(set), "A");
  // Infinite loading reads a forward lot the backward way.
  CMapStringToPtr swapped;
  FH_SET(lot.LOTTYPE, "F");
  plan.m_nRunMode = VELK_MODE_INFINITE;
  EXPECT_EQ(plan.CollectAllowedResources(feeder, &lot, swapped), 1);
  plan.m_nRunMode = VELK_MODE_FINITE;
  // No feeding job named: nothing restricts.
  CMapStringToPtr none;
  FH_SET(lot.LOTTYPE, "F");
  EXPECT_EQ(plan.CollectAllowedResources(feeder, &lot, none), 0);
}

}  // namespace sched2_next_res_test
