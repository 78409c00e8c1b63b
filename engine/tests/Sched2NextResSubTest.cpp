// Next-resource constraints of sub-resources: the sets after the sub-resources of the placed
// feeding job (forward), or after the job's own sub-resources, which the placed job it feeds
// must satisfy (backward); a set is met by a resource, a member of its group, or a resource
// the table does not know; unusable rows are reported and end the collection.
#include "VelkJobWork.h"
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_next_res_sub_test {

namespace {
struct SubConstraintFixture : SchedFixture {
  _lot lot = {};
  CJobWork work;

  void Rule(const char* item, const char* res, const char* next) {
    _nextresconstrain r = {};
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.RESCODE, res);
    FH_SET(r.NEXTRESCODE, next);
    host.Add(r);
  }
  // J1 feeds J2 (both of item I). J1 runs on A with the sub-resource feederSub; the work area
  // is J2's (forward) with its sub-resources.
  void Build(const char* feederSub, const char* assigned) {
    AddItem("I");
    AddResource("A");
    for (const char* s : {"S1", "S2", "S4", "S5"}) AddResource(s, "S");
    AddResource("S3", "S", "GT");
    Rule("I", "S1", "S2");
    Rule("I", "S1", "GT");
    Rule("X", "S4", "S5");  // another item: S4 puts no constraint on I
    _job* j1 = AddJob("J1", "I");
    FH_SET(j1->PARENTJOBCODE, "J2");
    FH_SET(j1->ASSIGNFLAG, assigned);
    FH_SET(j1->RESERVE1, "00000000000002");
    _job* j2 = AddJob("J2", "I");
    FH_SET(j2->CHILDJOBCODE, "J1");
    FH_SET(j2->RESERVE1, "00000000000001");
    AddAssign("J1", "A", "M", "+100");
    AddAssign("J1", feederSub, "S", "+101");
    Index();
    FH_SET(lot.LOTTYPE, "F");
    plan.m_nRunMode = VELK_MODE_FINITE;
    work.m_pLot = &lot;
  }
  void Subs(_job* job, std::initializer_list<const char*> codes) {
    work.m_pJob = job;
    work.m_assign.assign(1, _assignresource{});
    FH_SET(work.m_assign[0].RESCODE, "A");
    for (const char* c : codes) {
      _assignresource r = {};
      FH_SET(r.RESCODE, c);
      FH_SET(r.RESTYPE, "S");
      work.m_assign.push_back(r);
    }
    work.m_nSubRes = (int)codes.size();
  }
};
}  // namespace

TEST_F(SubConstraintFixture, ForwardAfterTheFeedingJobsSubResources) {
  Build("S1", "1");
  _job* j2 = plan.FindJob("J2");
  struct Case {
    std::initializer_list<const char*> subs;
    int allowed;
  } cases[] = {
      {{"S2"}, 1},
      {{"S3"}, 1},        // member of the allowed group
      {{"S5"}, 0},
      {{"S5", "S2"}, 1},  // one of the job's sub-resources suffices
      {{"QQ"}, 1},        // unknown to the resource table
      {{}, 0},            // a constrained job without any sub-resource meets no set
  };
  for (const Case& c : cases) {
    Subs(j2, c.subs);
    std::string tag;
    for (const char* sub : c.subs) tag += std::string(sub) + " ";
    EXPECT_EQ(plan.CheckSubResourceConstraints(&work), c.allowed) << tag;
  }
  CVelkPlan::CResourceSetList sets;
  Subs(j2, {"S5"});
  EXPECT_EQ(plan.CollectSubResourceConstraints(&work, sets), 0);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]->GetCount(), 2);
}

namespace {
struct FeederCase {
  const char* feederSub;
  const char* assigned;
  const char* log;
};
const FeederCase kFeeders[] = {
    {"S4", "1", ""},                          // no rows for this item after S4
    {"S1", "0", ""},                          // feeding job not placed
    {"A", "1", "SYSTEM ERROR(1007) [A], "},  // a sub-resource row naming a machine
};
struct FeederFixture : SubConstraintFixture, ::testing::WithParamInterface<FeederCase> {};
}  // namespace

TEST_P(FeederFixture, UnconstrainingAndUnusableFeeders) {
  const FeederCase& c = GetParam();
  Build(c.feederSub, c.assigned);
  Subs(plan.FindJob("J2"), {"S5"});
  EXPECT_EQ(plan.CheckSubResourceConstraints(&work), 1);
  if (c.log[0]) {
    EXPECT_TRUE(LogHas(c.log)) << c.log;
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, FeederFixture, ::testing::ValuesIn(kFeeders),
                         [](const ::testing::TestParamInfo<FeederCase>& i) {
                           return std::string(i.param.feederSub) + "_assigned" + i.param.assigned;
                         });

TEST_F(SubConstraintFixture, BackwardTheJobFedMustFollow) {
  Build("S1", "1");
  _job* j1 = plan.FindJob("J1");
  _job* j2 = plan.FindJob("J2");
  FH_SET(j2->ASSIGNFLAG, "1");
  FH_SET(lot.LOTTYPE, "B");
  struct Case {
    const char* laterSub;
    int allowed;
  } cases[] = {{"S2", 1}, {"S3", 1}, {"S5", 0}};
  for (const Case& c : cases) {
    _assignresource rows[2] = {};
    FH_SET(rows[0].JOBCODE, "J2");
    FH_SET(rows[0].RESCODE, "A");
    FH_SET(rows[1].JOBCODE, "J2");
    FH_SET(rows[1].RESCODE, c.laterSub);
    plan.SetAssignResources(rows, 2);
    Subs(j1, {"S1"});
    EXPECT_EQ(plan.CheckSubResourceConstraints(&work), c.allowed) << c.laterSub;
  }
  // Infinite loading reads a backward lot forward: J1 feeds nothing placed here.
  plan.m_nRunMode = VELK_MODE_INFINITE;
  Subs(j1, {"S5"});
  EXPECT_EQ(plan.CheckSubResourceConstraints(&work), 1);
}

}  // namespace sched2_next_res_sub_test
