// The assigned-resource index: bucket counts, the order of a job's rows, the combination
// numbers completed in the host rows, the write-back in JOB order with growth, refused growth
// and rows of vanished jobs; and the resource look-up maps built beside it.
#include "SchedFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched_assign_res_test {

namespace {
struct AssignResFixture : SchedFixture {
  // RESCODE of each copy of a job, in index order.
  std::string Order(const _job* pJob) {
    std::string out;
    for (int i = 0; _assignresource* p = plan.GetAssignResource(pJob, i); i++) out += std::string(p->RESCODE) + " ";
    return out;
  }
};
}  // namespace

TEST(AssignResIndex, HashSizes) {
  struct Case { int jobs, rows; UINT expected; };
  const Case cases[] = {
      {100, 50, 2053},      // 240: the first floor
      {3000, 0, 9973},      // 7200 raised to the third prime
      {5000, 0, 12000},     // above every floor: stays
      {1000, 3000, 5147},   // 2400 is below the row count, which decides
      {855, 0, 2053},       // 2052 rounds to 2052
      {856, 0, 5147},       // 2054.4 rounds to 2054
      {0, 0, 2053},
  };
  for (const Case& c : cases) EXPECT_EQ(CAssignResIndex::HashSizeFor(c.jobs, c.rows), c.expected) << c.jobs;
}

TEST_F(AssignResFixture, IndexSizedFromTheTables) {
  for (int i = 0; i < 3000; i++) AddJob(("J" + std::to_string(i)).c_str());
  AddAssign("J0", "M1", "M", "+100");
  Index();
  EXPECT_EQ(plan.m_assignRes.GetHashTableSize(), 16384u);  // 9973 asked: the power of two above
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 1);
  plan.m_assignRes.CheckInvariants();
}

// Jobs a commit files after the build (no build sized the hash for them) double the hash as
// it fills; each stays found under its own code, a field without its zero included, a job
// filed again keeps its list, and no look-up answers from before a filing or a free.
TEST(AssignResIndex, JobsFiledAfterTheBuildGrowTheHash) {
  CAssignResIndex index;
  const UINT nFirst = index.GetHashTableSize();
  _assignresource row = {};
  const int kJobs = 5000;
  for (int i = 0; i < kJobs; i++) {
    snprintf(row.JOBCODE, sizeof row.JOBCODE, "J%d", i);
    snprintf(row.RESCODE, sizeof row.RESCODE, "R%d", i);
    ASSERT_NE(index.AddJob(&row, 1), nullptr);
  }
  memset(row.JOBCODE, 'F', sizeof row.JOBCODE);  // fills its field
  FH_SET(row.RESCODE, "FULL");
  CAssignResRows* pFull = index.AddJob(&row, 1);
  index.CheckInvariants();
  EXPECT_GE(index.GetHashTableSize(), 2u * (kJobs + 1));
  EXPECT_GT(index.GetHashTableSize(), nFirst);
  for (int i = 0; i < kJobs; i += 7) {
    const std::string code = "J" + std::to_string(i);
    CAssignResRows* p = index.Find(code.c_str(), (int)code.size());
    ASSERT_NE(p, nullptr) << code;
    ASSERT_EQ(p->size(), 1u);
    EXPECT_EQ(std::string((*p)[0]->RESCODE), "R" + std::to_string(i));
  }
  EXPECT_EQ(index.Find(row.JOBCODE, (int)sizeof row.JOBCODE), pFull);
  EXPECT_EQ(index.Find("J5000", 5), nullptr);
  EXPECT_EQ(index.Find("J1", 1), nullptr);  // "J" alone
  snprintf(row.JOBCODE, sizeof row.JOBCODE, "J%d", 42);
  FH_SET(row.RESCODE, "OTHER");
  EXPECT_EQ(index.AddJob(&row, 1), index.Find("J42", 3));
  EXPECT_STREQ((*index.Find("J42", 3))[0]->RESCODE, "R42");
  EXPECT_EQ(index.GetTotal(), kJobs + 1);
  // A job looked up in vain just before it is filed is found once filed, and asking again
  // gives the same list.
  EXPECT_EQ(index.Find("J9999", 5), nullptr);
  snprintf(row.JOBCODE, sizeof row.JOBCODE, "J%d", 9999);
  FH_SET(row.RESCODE, "LATE");
  CAssignResRows* pLate = index.AddJob(&row, 1);
  ASSERT_NE(pLate, nullptr);
  EXPECT_EQ(index.Find("J9999", 5), pLate);
  EXPECT_EQ(index.Find("J9999", 5), pLate);
  index.CheckInvariants();
  index.Free();
  index.CheckInvariants();
  EXPECT_EQ(index.Find("J42", 3), nullptr);
}

TEST_F(AssignResFixture, RowOrderAndCompletedCombinationNumbers) {
  for (const char* code : {"J1", "J2", "J3", "J4"}) AddJob(code);
  _job *j1 = host.Rows<_job>(), *j2 = j1 + 1, *j3 = j1 + 2, *j4 = j1 + 3;
  // J1: sub 102, main without a number, sub 101 -> main, 101, 102; the main row is not the
  // job's first row and gets 101.
  AddAssign("J1", "S102", "S", "+102");
  AddAssign("J1", "MAIN", "M", "");
  AddAssign("J1", "S101", "S", "M101");
  // J2: a number below row 0's goes to the end; equal numbers keep table order; an empty
  // RESCODE is passed over.
  AddAssign("J2", "MAIN", "M", "");
  AddAssign("J2", "S105", "S", "+105");
  AddAssign("J2", "S101a", "S", "+101");
  AddAssign("J2", "S101b", "S", "E101");
  AddAssign("J2", "", "S", "");
  AddAssign("J2", "S050", "S", "+050");
  // J3's rows are split by a row of J4: the later row is still filed under J3.
  AddAssign("J3", "MAIN3", "M", "+100");
  AddAssign("J4", "MAIN4", "M", "+100");
  AddAssign("J3", "SUB3", "S", "");
  Index();
  EXPECT_EQ(Order(j1), "MAIN S101 S102 ");
  EXPECT_EQ(Order(j2), "MAIN S101a S101b S105 S050 ");
  EXPECT_EQ(Order(j3), "MAIN3 SUB3 ");
  EXPECT_EQ(Order(j4), "MAIN4 ");
  _assignresource* rows = host.Rows<_assignresource>();
  EXPECT_STREQ(rows[1].RESERVE1, "+101");  // J1 main
  EXPECT_STREQ(rows[3].RESERVE1, "+100");  // J2 main: the job's first row
  EXPECT_STREQ(rows[7].RESERVE1, "");      // the unindexed row is left alone
  EXPECT_STREQ(rows[11].RESERVE1, "+101"); // J3's split-off sub-resource
  EXPECT_EQ(CAssignResIndex::CombinationNumber(*plan.GetAssignResource(j2, 2)), 101);
  EXPECT_STREQ(plan.GetAssignResource(j2, 2)->RESERVE1, "E101");
  // Look-ups.
  EXPECT_EQ(plan.GetAssignResourceCount(j2), 5);
  EXPECT_EQ(plan.GetAssignResource(j2, 5), nullptr);
  EXPECT_EQ(plan.GetAssignResource(j2, -1), nullptr);
  EXPECT_EQ(plan.GetAssignResource(nullptr, 0), nullptr);
  EXPECT_STREQ(plan.GetAssignResourceByCode(j2, "S105")->RESCODE, "S105");
  EXPECT_EQ(plan.GetAssignResourceByCode(j2, "S10"), nullptr);
  _job other = {};
  FH_SET(other.JOBCODE, "NOPE");
  EXPECT_EQ(plan.GetAssignResourceCount(&other), 0);
  // The copies are the engine's: changing one leaves the host row alone.
  plan.GetAssignResource(j4, 0)->RESQTY = 7;
  EXPECT_EQ(rows[10].RESQTY, 1.0);
  plan.m_assignRes.CheckInvariants();
}

TEST_F(AssignResFixture, SaveWritesCopiesInJobOrderAndGrowsTheTable) {
  AddJob("J2");
  AddJob("J1");
  AddAssign("J1", "M1", "M", "+100");
  AddAssign("J1", "S1", "S", "+101");
  AddAssign("J2", "S2", "S", "+101");
  AddAssign("J2", "M2", "M", "+100");
  AddAssign("J2", "", "S", "+102");  // not indexed: gone after the save
  Index();
  // More copies than the host table holds: two more sub-resources per job (the copies are
  // the engine's, as a commit would leave them).
  for (int i = 0; i < 2; i++) {
    CAssignResRows* p = plan.m_assignRes.Find(host.Rows<_job>()[i].JOBCODE, 47);
    for (const char* tail : {"a", "b"}) {
      _assignresource extra = *p->back();
      FH_SET(extra.RESCODE, (std::string(i == 0 ? "X2" : "X1") + tail).c_str());
      p->push_back(plan.m_assignRes.NewCopy(extra));
    }
  }
  ASSERT_LT(host.Slot<_assignresource>().nCapacity, 8);
  host.m_growLog.clear();
  ASSERT_EQ(plan.SaveAssignResources(0), 0);
  ASSERT_EQ(host.m_growLog.size(), 1u);
  EXPECT_EQ(host.m_growLog[0], "ASSIGNRESOURCE:8");
  ASSERT_EQ(host.Count<_assignresource>(), 8);
  const char* expected[] = {"M2", "S2", "X2a", "X2b", "M1", "S1", "X1a", "X1b"};
  for (int i = 0; i < 8; i++) EXPECT_STREQ(host.Rows<_assignresource>()[i].RESCODE, expected[i]) << i;
  EXPECT_EQ(host.Slot<_assignresource>().nModified, 1);
  EXPECT_FALSE(LogHas("Unnecessary data"));
  // A flag other than 0 writes nothing.
  host.Rows<_assignresource>()[0].RESQTY = 9;
  EXPECT_EQ(plan.SaveAssignResources(1), 0);
  EXPECT_EQ(host.Rows<_assignresource>()[0].RESQTY, 9.0);
}

TEST_F(AssignResFixture, SaveDropsRowsOfVanishedJobsAndRebuilds) {
  AddJob("J1");
  AddJob("J2");
  AddJob("J1");  // the same job twice in JOB: its rows are written once
  AddAssign("J1", "M1", "M", "+100");
  AddAssign("J2", "M2", "M", "+100");
  AddAssign("J2", "S2", "S", "+101");
  Index();
  // J2 leaves the JOB table (as a division rewrite would do).
  host.Rows<_job>()[1] = host.Rows<_job>()[2];
  host.Slot<_job>().nCount = 2;
  ASSERT_EQ(plan.SaveAssignResources(0), 0);
  EXPECT_EQ(host.Count<_assignresource>(), 1);
  EXPECT_STREQ(host.Rows<_assignresource>()[0].RESCODE, "M1");
  EXPECT_TRUE(LogHas("Unnecessary data have been deleted.(ASSIGNRESOURCE)[3][1]"));
  EXPECT_EQ(plan.m_assignRes.GetTotal(), 1);  // rebuilt from the table
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 1);
}

TEST_F(AssignResFixture, EmptyEntryIsReportedAndRefusedGrowthLeavesTheTable) {
  AddJob("J1");
  AddJob("J2");
  AddAssign("J1", "M1", "M", "+100");
  AddAssign("J2", "M2", "M", "+100");
  Index();
  CAssignResRows* p = plan.m_assignRes.Find("J1", 2);
  plan.m_assignRes.ReleaseCopy(p->front());
  p->clear();
  ASSERT_EQ(plan.SaveAssignResources(0), 0);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(3009)[J1]"));
  EXPECT_EQ(host.Count<_assignresource>(), 1);
  // Now more copies than the table can take while the host refuses to grow it.
  Index();
  CAssignResRows* q = plan.m_assignRes.Find("J2", 2);
  for (int i = 0; i < 8; i++) q->push_back(plan.m_assignRes.NewCopy(*q->front()));
  host.m_bRefuseGrowth = true;
  CTableSnapshot before(host);
  EXPECT_EQ(plan.SaveAssignResources(0), -1);
  EXPECT_TRUE(before == CTableSnapshot(host)) << before.Diff(CTableSnapshot(host));
  EXPECT_TRUE(LogHas("ASSIGNRESOURCE could not be enlarged.[9][4]"));
}

TEST_F(AssignResFixture, ResourceGroupsSelectionSpecsAndNextResourceMaps) {
  AddResource("A1", "M", "G");
  AddResource("B", "M");
  AddResource("A2", "M", "G");
  AddResource("A1", "P", "");  // a later row with the same code wins the code look-up
  _selectspec spec = {};
  FH_SET(spec.RESSPECGROUPCODE, "SP");
  FH_SET(spec.SPECCODE1, "first");
  host.Add(spec);
  FH_SET(spec.SPECCODE1, "second");
  host.Add(spec);
  _nextresconstrain n = {};
  const char* rows[][3] = {{"I", "R1", "N1"}, {"I", "R1", "N2"}, {"*", "R1", "N1"}, {"I", "R2", "N1"}};
  for (auto& r : rows) {
    FH_SET(n.ITEMCODE, r[0]);
    FH_SET(n.RESCODE, r[1]);
    FH_SET(n.NEXTRESCODE, r[2]);
    host.Add(n);
  }
  Index();
  EXPECT_STREQ(plan.FindGroupResource("G", 0)->RESCODE, "A1");
  EXPECT_STREQ(plan.FindGroupResource("G", 1)->RESCODE, "A2");
  EXPECT_EQ(plan.FindGroupResource("G", 2), nullptr);
  EXPECT_EQ(plan.FindGroupResource("", 0), nullptr);  // no group: not every ungrouped resource
  EXPECT_STREQ(plan.FindResource("A1")->RESTYPE, "P");
  EXPECT_STREQ(plan.LookupSelectSpec("SP")->SPECCODE1, "first");
  EXPECT_EQ(plan.LookupSelectSpec("XX"), nullptr);
  EXPECT_EQ(plan.FindSelectSpec("SP"), plan.LookupSelectSpec("SP"));  // the lot ordering's look-up
  const CNextResRows* next = plan.FindNextResConstraints("I", "R1");
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->size(), 2u);
  EXPECT_STREQ((*next)[1]->NEXTRESCODE, "N2");
  const CNextResRows* prev = plan.FindPrevResConstraints("I", "N1");
  ASSERT_NE(prev, nullptr);
  ASSERT_EQ(prev->size(), 2u);
  EXPECT_STREQ((*prev)[1]->RESCODE, "R2");
  EXPECT_EQ(plan.FindNextResConstraints("I", "N1"), nullptr);
  EXPECT_EQ(plan.FindNextResConstraints("*", "R1")->size(), 1u);
  plan.DeleteIndex();
  EXPECT_EQ(plan.FindNextResConstraints("I", "R1"), nullptr);
  EXPECT_EQ(plan.FindGroupResource("G", 0), nullptr);
}

}  // namespace sched_assign_res_test
