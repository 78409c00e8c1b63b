// Set-ups around placed jobs: the set-ups of two different items one after the other on a
// machine laid and committed as plan entries, and the resource and resource-lot set-ups on a
// sub-resource that jobs of other machines and lots share, with the records the placement keeps
// for those neighbours.
#include <memory>
#include "VelkJobWork.h"
#include "Sched3SetupWorld.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_setup_sub_res_test {

namespace {

struct SetupPlacedFixture : SchedFixture {
  SetupWorld w;

  _job* Job(const char* code) { return w.FindJob(code); }
  std::unique_ptr<CJobWork> WorkFor(const char* job, const char* res) {
    std::unique_ptr<CJobWork> p(new CJobWork);
    p->m_pJob = Job(job);
    p->m_pResource = w.plan.FindResource(res);
    int n = w.plan.GetAssignResourceCount(p->m_pJob);
    for (int k = 0; k < n; k++) p->m_assign.push_back(*w.plan.GetAssignResource(p->m_pJob, k));
    p->m_nSubRes = n - 1;
    return p;
  }
  static void Bounds(CBoundList& b, const __time64_t* t, int n) {
    b.n = n;
    for (int i = 0; i < n; i++) b.t[i] = t[i];
  }
  // "TYPE STATUS JOB hh:mm" of the job entries of a line.
  static std::string Entries(SetupWorld& s, const char* res) {
    std::string out;
    for (CTimelineEntry* e : *s.plan.FindTimeline(res)) {
      if (e->rec.TYPE[0] == 'W') continue;
      char buf[64];
      long long m = (long long)(e->rec.RESDATETIME - TL_T0) / 60;
      snprintf(buf, sizeof buf, "%s%s %s %02lld:%02lld; ", e->rec.TYPE, e->rec.STATUS, e->rec.JOBCODE, m / 60, m % 60);
      out += buf;
    }
    return out;
  }
};

// Two different items on one machine with a row "*" to "*" (BTIME 10, FTIME 20) in minutes:
// the first job gets a post set-up of 600 s and the second a pre set-up of 1200 s, laid as
// "N" and "L" entries; the same item twice gets none unless a row names exactly that pair.
TEST_F(SetupPlacedFixture, TwoItemsOnAMachineGetTheirSetupsAsEntries) {
  struct Case {
    const char* second;
    const char* rows;
    int prevPost, pre;
    const char* entries;
  } cases[] = {
      {"B", "M1 I * * 10 20 chg", 600, 1200,
       "MS J1 09:00; ME J1 10:00; NS J1 10:00; NE J1 10:10; LS J2 10:40; LE J2 11:00; MS J2 11:00; ME J2 12:00; "},
      {"A", "M1 I * * 10 20 chg", 0, 0, "MS J1 09:00; ME J1 10:00; MS J2 11:00; ME J2 12:00; "},
      {"A", "M1 I * * 10 20 chg;M1 I A A 1 2 aa", 60, 120,
       "MS J1 09:00; ME J1 10:00; NS J1 10:00; NE J1 10:01; LS J2 10:58; LE J2 11:00; MS J2 11:00; ME J2 12:00; "},
  };
  for (const Case& c : cases) {
    SetupWorld s;
    s.Params("KP_DANTIMEUNIT=1;KP_STFINDAN=0");
    s.Resource("M1");
    s.Item("A");
    s.Item("B");
    s.Ability("A", "M1", 0, 0);
    s.Ability("B", "M1", 0, 0);
    s.Rows(c.rows);
    s.Job("J1", "A", "L1", TlTime("09:00"), TlTime("10:00"));
    s.Job("J2", c.second, "L2");
    s.Assign("J1", "M1");
    s.Assign("J2", "M1");
    TlAddToHost(s.host, "M1", "W 08:00-18:00; M J1 09:00-10:00");
    s.Build();
    CJobWork work;
    work.m_pJob = s.FindJob("J2");
    work.m_pResource = s.plan.FindResource("M1");
    work.m_assign.push_back(*s.plan.GetAssignResource(work.m_pJob, 0));
    work.m_pPrevJob = s.plan.FindPrevJob("M1", TlTime("11:00"), work.m_pJob);
    ASSERT_EQ(work.m_pPrevJob, s.FindJob("J1"));
    ASSERT_EQ(s.plan.ComputeWorkSetups(&work), 0);
    EXPECT_EQ(work.m_nPrevPostTime, c.prevPost) << c.rows << " " << c.second;
    EXPECT_EQ(work.m_nPreTime, c.pre) << c.rows << " " << c.second;
    // Lay what the set-ups ask for and commit, as a placement does.
    const CTimeline& line = *s.plan.FindTimeline("M1");
    __time64_t t[VELK_MAX_BOUNDS];
    int n = work.m_nPrevPostTime > 0 ? s.plan.SpanForward(line, TlTime("10:00"), t, work.m_nPrevPostTime) : 0;
    Bounds(work.m_prevPost, t, n);
    n = work.m_nPreTime > 0 ? s.plan.SpanBackward(line, TlTime("11:00"), t, work.m_nPreTime) : 0;
    Bounds(work.m_pre, t, n);
    n = s.plan.SpanForward(line, TlTime("11:00"), t, 3600);
    Bounds(work.m_mfg, t, n);
    work.m_post.n = 0;
    work.m_nPostTime = 0;
    ASSERT_EQ(s.plan.CommitJobAssignment(&work, 0), 0);
    std::string got = Entries(s, "M1");
    EXPECT_EQ(got, c.entries) << c.rows << " " << c.second;
    EXPECT_EQ(TlCheck(*s.plan.FindTimeline("M1"), true), "");
    EXPECT_EQ(s.FindJob("J1")->INTBTIME, c.prevPost);
    EXPECT_EQ(s.FindJob("J2")->INTTIME, c.pre);
  }
}

// J on M1 is placed between X (machine M2, another lot) and Y (machine M2, its own lot) on the
// shared sub-resource SR. X before J needs a post set-up for the change of machine ("RS" M2 to
// M1), J a pre set-up for it and for the change of lot ("RL"); after J, Y needs a pre set-up for
// the change back (no lot change: same lot part "L1:001").
struct SharedSubResource : SetupPlacedFixture {
  void Make(const char* params) {
    w.Params("KP_DANTIMEUNIT=2;KP_STFINDAN=0");
    w.Params(params);
    w.Resource("M1");
    w.Resource("M2");
    w.Resource("SR", "", "S");
    w.Item("A");
    w.Item("B");
    w.Ability("A", "M2", 0, 0);
    w.Ability("B", "M1", 0, 0);
    w.Rows("SR RS M2 M1 300 400 rs1;SR RS M1 M2 500 600 rs2;SR RL * * 50 700 rl");
    w.Job("L2:001:P:1:0000", "A", "L2", TlTime("09:00"), TlTime("10:00"));
    w.Job("L1:001:P:1:0000", "B", "L1", TlTime("11:00"), TlTime("12:00"));
    w.Job("L1:001:Q:1:0000", "A", "L1", TlTime("13:00"), TlTime("14:00"));
    for (const char* j : {"L2:001:P:1:0000", "L1:001:Q:1:0000"}) {
      w.Assign(j, "M2");
      w.Assign(j, "SR", "S", "B", "+101");
    }
    w.Assign("L1:001:P:1:0000", "M1");
    w.Assign("L1:001:P:1:0000", "SR", "S", "B", "+101");
    TlAddToHost(w.host, "M1", "W 08:00-18:00");
    TlAddToHost(w.host, "M2", "W 08:00-18:00; M L2:001:P:1:0000 09:00-10:00; M L1:001:Q:1:0000 13:00-14:00");
    TlAddToHost(w.host, "SR", "W 08:00-18:00; S L2:001:P:1:0000 09:00-10:00; S L1:001:Q:1:0000 13:00-14:00");
    w.Build();
  }
  const CSubResDandori* Record(CMapJobCodeToSubDan& map, const char* job) {
    auto it = map.find(job);
    return it == map.end() ? NULL : it->second;
  }
};

TEST_F(SharedSubResource, LargestModelTakesTheLargestRowAndRecordsTheNeighbours) {
  Make("");
  std::unique_ptr<CJobWork> work = WorkFor("L1:001:P:1:0000", "M1");
  ASSERT_EQ(w.plan.ComputeWorkSetups(work.get()), 0);
  EXPECT_EQ(work->m_nPreTime, 700);  // "RL" 700 over "RS" 400
  EXPECT_STREQ(work->m_szPreCode, "rl");
  EXPECT_EQ(work->m_nPostTime, 500);
  EXPECT_STREQ(work->m_szPostCode, "brs2");
  EXPECT_EQ(work->m_nPrevPostTime + work->m_nNextPreTime, 0);
  const CSubResDandori* x = Record(work->m_mapPostSubDan, "L2:001:P:1:0000");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetSeconds(), 300);  // the larger of its "RS" 300 and "RL" 50
  EXPECT_STREQ(x->m_szCode, "brs1");
  EXPECT_EQ(x->m_cDirection, 'R');
  EXPECT_EQ(x->m_tBound, TlTime("13:00"));  // the next job on its own machine
  EXPECT_TRUE(x->HasKind("SR", "RS") && x->HasKind("SR", "RL"));
  const CSubResDandori* y = Record(work->m_mapPreSubDan, "L1:001:Q:1:0000");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->GetSeconds(), 600);
  EXPECT_STREQ(y->m_szCode, "rs2");
  EXPECT_EQ(y->m_cDirection, 'F');
  EXPECT_EQ(y->m_tBound, TlTime("10:00"));  // the previous job on its own machine
  EXPECT_FALSE(y->HasKind("SR", "RL"));     // same lot part: no lot change
}

TEST_F(SharedSubResource, SummedModelTakesTheLargestKindSum) {
  Make("KP_SETUPCALCKIND=1");
  std::unique_ptr<CJobWork> work = WorkFor("L1:001:P:1:0000", "M1");
  ASSERT_EQ(w.plan.ComputeWorkSetups(work.get()), 0);
  EXPECT_EQ(work->m_nPreTime, 700);
  EXPECT_EQ(work->m_nPostTime, 500);
  EXPECT_STREQ(work->m_szPreCode, "");
  const CSubResDandori* x = Record(work->m_mapPostSubDan, "L2:001:P:1:0000");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetSeconds(), 300);
  const CSubResDandori* y = Record(work->m_mapPreSubDan, "L1:001:Q:1:0000");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->GetSeconds(), 600);
}

TEST_F(SharedSubResource, JobCodesWithoutALotPartNeverChangeLots) {
  w.Params("KP_JOBSEPSTR=/");  // none of the codes holds two separators
  Make("");
  std::unique_ptr<CJobWork> work = WorkFor("L1:001:P:1:0000", "M1");
  ASSERT_EQ(w.plan.ComputeWorkSetups(work.get()), 0);
  EXPECT_EQ(work->m_nPreTime, 400);  // "RS" only
  EXPECT_STREQ(work->m_szPreCode, "rs1");
}

TEST_F(SharedSubResource, WithoutAStartNoSubResourceSetupsAreSought) {
  Make("");
  w.FindJob("L1:001:P:1:0000")->JOBSTART = 0;
  std::unique_ptr<CJobWork> work = WorkFor("L1:001:P:1:0000", "M1");
  ASSERT_EQ(w.plan.ComputeWorkSetups(work.get()), 0);
  EXPECT_EQ(work->m_nPreTime + work->m_nPostTime, 0);
  EXPECT_TRUE(work->m_mapPostSubDan.empty() && work->m_mapPreSubDan.empty());
}

// A set-up row of more hours than 32-bit seconds can hold: the job's own set-up and the
// neighbours' records are held at the largest time rather than wrapping round to a negative
// (which would drop the neighbour's set-up altogether), in both models.
TEST_F(SharedSubResource, SetupsBeyondTheSecondsRangeAreHeldAtItsLimit) {
  for (const char* params : {"KP_DANTIMEUNIT=0", "KP_DANTIMEUNIT=0;KP_SETUPCALCKIND=1"}) {
    SCOPED_TRACE(params);
    SetupWorld s;
    s.Params("KP_STFINDAN=0");
    s.Params(params);
    s.Resource("M1");
    s.Resource("M2");
    s.Resource("SR", "", "S");
    s.Item("A");
    s.Item("B");
    s.Ability("A", "M2", 0, 0);
    s.Ability("B", "M1", 0, 0);
    // 700,000 hours are 2,520,000,000 seconds.
    s.Rows("SR RS M2 M1 700000 700000 big;SR RS M1 M2 700000 700000 big2");
    s.Job("L2:001:P:1:0000", "A", "L2", TlTime("09:00"), TlTime("10:00"));
    s.Job("L1:001:P:1:0000", "B", "L1", TlTime("11:00"), TlTime("12:00"));
    s.Job("L3:001:P:1:0000", "A", "L3", TlTime("13:00"), TlTime("14:00"));
    for (const char* j : {"L2:001:P:1:0000", "L3:001:P:1:0000"}) {
      s.Assign(j, "M2");
      s.Assign(j, "SR", "S", "B", "+101");
    }
    s.Assign("L1:001:P:1:0000", "M1");
    s.Assign("L1:001:P:1:0000", "SR", "S", "B", "+101");
    TlAddToHost(s.host, "M1", "W 08:00-18:00");
    TlAddToHost(s.host, "M2", "W 08:00-18:00; M L2:001:P:1:0000 09:00-10:00; M L3:001:P:1:0000 13:00-14:00");
    TlAddToHost(s.host, "SR", "W 08:00-18:00; S L2:001:P:1:0000 09:00-10:00; S L3:001:P:1:0000 13:00-14:00");
    s.Build();
    CJobWork work;
    work.m_pJob = s.FindJob("L1:001:P:1:0000");
    work.m_pResource = s.plan.FindResource("M1");
    for (int k = 0; k < 2; k++) work.m_assign.push_back(*s.plan.GetAssignResource(work.m_pJob, k));
    work.m_nSubRes = 1;
    ASSERT_EQ(s.plan.ComputeWorkSetups(&work), 0);
    EXPECT_EQ(work.m_nPreTime, 2147483647);
    EXPECT_EQ(work.m_nPostTime, 2147483647);
    const CSubResDandori* x = Record(work.m_mapPostSubDan, "L2:001:P:1:0000");
    const CSubResDandori* y = Record(work.m_mapPreSubDan, "L3:001:P:1:0000");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->GetSeconds(), 2147483647);
    EXPECT_EQ(y->GetSeconds(), 2147483647);
  }
}

}  // namespace

}  // namespace sched3_setup_sub_res_test
