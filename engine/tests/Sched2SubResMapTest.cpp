// The serial occupancy map of a run and the neighbour set-up records: which time a serial
// sub-resource keeps per direction, a new chain forgetting the old one, set-ups of several
// kinds and sub-resources with their bounds, total seconds by kind, and the copy that keeps
// only the kinds.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "VelkSubResMap.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_sub_res_map_test {

TEST(SerialTimes, KeepsOneChainAndTheOuterTime) {
  CMapSerialSubResToTime m;
  EXPECT_EQ(m.m_nLotNumber, -1);
  __time64_t t = 0;
  struct Step {
    const char* lot;
    int lotNo, jobNo;
    const char* res;
    char dir;
    __time64_t t;
    const char* check;  // sub-resource read back
    __time64_t want;    // 0: absent
  } steps[] = {
      {"L1", 1, 10, "S1", 'F', 100, "S1", 100},
      {"L1", 1, 10, "S1", 'F', 50, "S1", 100},   // forward keeps the later
      {"L1", 1, 10, "S1", 'F', 150, "S1", 150},
      {"L1", 1, 10, "S2", 'B', 500, "S2", 500},
      {"L1", 1, 10, "S2", 'B', 400, "S2", 400},  // backward keeps the earlier
      {"L1", 1, 10, "S2", 'B', 450, "S2", 400},
      {"L1", 1, 10, "S2", 'X', 10, "S2", 400},   // another letter leaves it
      {"L1", 2, 10, "S3", 'F', 70, "S1", 0},     // another lot number: the old chain is gone
      {"L1", 2, 10, "S3", 'F', 70, "S3", 70},
      {"L2", 2, 10, "S4", 'F', 80, "S3", 0},     // another lot code
      {"L2", 2, 11, "S5", 'F', 90, "S4", 0},     // another job number
  };
  for (const Step& s : steps) {
    m.RecordTime(s.lot, s.lotNo, s.jobNo, s.res, s.dir, s.t);
    bool found = m.GetTime(s.check, &t);
    EXPECT_EQ(found, s.want != 0) << s.lot << s.lotNo << s.jobNo << s.res << s.dir << s.t;
    if (found) {
      EXPECT_EQ(t, s.want) << s.res << s.t;
    }
  }
  EXPECT_EQ(m.GetCount(), 1);
  EXPECT_EQ(m.IsContext("L2", 2, 11), 1);
  EXPECT_EQ(m.IsContext("l2", 2, 11), 0);
  m.RemoveAllTimes();
  EXPECT_EQ(m.GetCount(), 0);
  EXPECT_EQ(m.IsContext("L2", 2, 11), 1);  // the context stays
}

TEST(NeighbourSetups, KindsSecondsAndBounds) {
  _job j = {};
  strcpy(j.JOBCODE, "N1");
  CMapJobCodeToSubDan m;
  m.AddSetup(&j, 600, "C1", "S1", "RS", 'R', 0);
  m.AddSetup(&j, 900, "C2", "S1", "RS", 'R', 500);  // same key: seconds stay
  CSubResDandori* d = m["N1"];
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetSeconds(), 600);
  EXPECT_STREQ(d->m_szCode, "C1");
  EXPECT_EQ(d->m_tBound, 500);  // a zero bound was replaced by the first non-zero one
  m.AddSetup(&j, 900, "C2", "S2", "RS", 'R', 300);  // another sub-resource: the larger time and its code
  EXPECT_EQ(d->GetSeconds(), 900);
  EXPECT_STREQ(d->m_szCode, "C2");
  EXPECT_EQ(d->m_tBound, 300);  // 'R' keeps the earliest
  m.AddSetup(&j, 100, "C3", "S3", "RL", 'R', 0);  // a zero bound never replaces
  EXPECT_EQ(d->m_tBound, 300);
  EXPECT_EQ(d->GetSeconds(), 900);
  _job k = {};
  strcpy(k.JOBCODE, "N2");
  m.AddSetup(&k, 60, NULL, "S1", "RS", 'F', 200);
  m.AddSetup(&k, 30, NULL, "S2", "RS", 'F', 700);
  m.AddSetup(&k, 30, NULL, "S3", "RS", 'F', 400);
  EXPECT_EQ(m["N2"]->m_tBound, 700);  // 'F' keeps the latest
  EXPECT_EQ(m["N2"]->m_cDirection, 'F');
  // Negative seconds read as 0; bounds of a record not laid yet are 0.
  CSubResDandori r;
  r.SetJob(&j, -5, NULL);
  EXPECT_EQ(r.GetSeconds(), 0);
  EXPECT_EQ(r.GetLastBound(), 0);
  r.m_tBounds[0] = 10;
  r.m_nBounds = 1;
  EXPECT_EQ(r.GetLastBound(), 0);
  EXPECT_EQ(r.GetFirstBound(), 10);
}

TEST(NeighbourSetups, TotalSecondsByKind) {
  _job j = {};
  strcpy(j.JOBCODE, "N1");
  struct Case {
    int rl;
    int total;
  } cases[] = {{1200, 1200}, {500, 900}};
  for (const Case& c : cases) {
    CMapJobCodeToSubDan m;
    m.AddKindSetup(&j, 600, "S1", "RS");
    m.AddKindSetup(&j, 300, "S2", "RS");
    m.AddKindSetup(&j, c.rl, "S1", "RL");
    EXPECT_EQ(m["N1"]->GetTotalSeconds(), c.total) << c.rl;
  }
  CSubResDandori plain;
  plain.SetJob(&j, 42, "X");
  EXPECT_EQ(plain.GetTotalSeconds(), 42);
}

TEST(NeighbourSetups, CopyKeepsOnlyTheKinds) {
  _job j = {};
  strcpy(j.JOBCODE, "N1");
  CMapJobCodeToSubDan a, b;
  a.AddSetup(&j, 600, "C1", "S1", "RS", 'F', 99);
  a["N1"]->m_tBounds[0] = 5;
  a["N1"]->m_tBounds[1] = 6;
  a["N1"]->m_nBounds = 2;
  b.AddSetup(&j, 1, "OLD", "S9", "RL", 'R', 1);  // replaced by the copy
  b.CopyFrom(a);
  ASSERT_EQ(b.size(), 1u);
  CSubResDandori* d = b["N1"];
  EXPECT_EQ(d->m_pJob, nullptr);
  EXPECT_EQ(d->GetSeconds(), 0);
  EXPECT_STREQ(d->m_szCode, "");
  EXPECT_EQ(d->m_nBounds, 0);
  EXPECT_EQ(d->m_tBound, 0);
  EXPECT_TRUE(d->HasKind("S1", "RS"));
  EXPECT_FALSE(d->HasKind("S9", "RL"));
  EXPECT_EQ(d->GetTotalSeconds(), 600);
}

}  // namespace sched2_sub_res_map_test
