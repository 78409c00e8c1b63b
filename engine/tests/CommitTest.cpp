// Committing a placed job: its JOB row, the neighbours' set-ups, the entries on the main and
// sub-resources, the assignment map and the material, product and rack bookings.
#include <gtest/gtest.h>
#include <memory>
#include "VelkJobWork.h"
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace commit_test {

namespace {
const __time64_t MIN = 60;
const __time64_t T0 = 1700000000;
__time64_t At(int h, int m) { return T0 + (h * 60 + m) * MIN; }

struct CommitFixture : ::testing::Test {
  CFakeHost host;
  CVelkPlan plan;
  std::unique_ptr<CJobWork> w{new CJobWork};

  void SetUp() override {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    plan.m_bLog = 0;
  }
  _item Item(const char* code, const char* type, double round, const char* rack, const char* cap) {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, type);
    it.ROUNDQTY = round;
    FH_SET(it.RESERVE1, rack);
    FH_SET(it.RESERVE3, cap);
    return it;
  }
  _job Job(const char* code, const char* item, double qty) {
    _job j = {};
    FH_SET(j.JOBCODE, code);
    FH_SET(j.LOTCODE, "L");
    j.LOTNUMBER = 1;
    FH_SET(j.ITEMCODE, item);
    j.QTY = qty;
    FH_SET(j.ASSIGNFLAG, "0");
    return j;
  }
  _assignresource Asr(const char* job, const char* res, const char* type, double q, const char* kind, const char* combi) {
    _assignresource a = {};
    FH_SET(a.JOBCODE, job);
    FH_SET(a.RESCODE, res);
    FH_SET(a.RESTYPE, type);
    a.RESQTY = q;
    FH_SET(a.SUBRESKIND, kind);
    FH_SET(a.RESERVE1, combi);
    return a;
  }
  _resourceplan Rp(const char* type, const char* status, const char* res, const char* job, __time64_t t, double q) {
    _resourceplan r = {};
    FH_SET(r.TYPE, type);
    FH_SET(r.STATUS, status);
    FH_SET(r.RESCODE, res);
    FH_SET(r.JOBCODE, job);
    r.RESDATETIME = t;
    r.RESQTY = q;
    return r;
  }
  // A working period of the day with the given rows inside it, in time order as saved.
  void Period(const char* res, double cap, std::initializer_list<_resourceplan> inside = {}) {
    _resourceplan s = Rp("W", "S", res, "", At(0, 0), cap);
    s.TOTALQTY = cap;
    host.Add(s);
    for (const _resourceplan& r : inside) host.Add(r);
    host.Add(Rp("W", "E", res, "", At(23, 0), -cap));
  }
  static void Bounds(CBoundList& b, std::initializer_list<__time64_t> t) {
    b.n = 0;
    for (__time64_t x : t) b.t[b.n++] = x;
  }
  std::string Line(const char* res) {
    CTimeline* line = plan.FindTimeline(res);
    std::string s;
    if (line == NULL) return s;
    for (CTimelineEntry* e : *line) {
      if (e->rec.TYPE[0] == 'W') continue;
      char buf[96];
      sprintf(buf, "%s%s:%s@%lld ", e->rec.TYPE, e->rec.STATUS, e->rec.JOBCODE, (long long)((e->rec.RESDATETIME - T0) / MIN));
      s += buf;
    }
    return s;
  }
  std::string Plan(const char* item) {
    CItemPlan* p = NULL;
    if (plan.FindItemPlans(item, &p) != 0) return "";
    std::string s;
    for (CItemPlanEntry* e : *p) {
      char buf[96];
      sprintf(buf, "%s%s@%lld=%g ", e->TYPE, e->STATUS, (long long)((e->ITEMDATETIME - T0) / MIN), e->RESQTY);
      s += buf;
    }
    return s;
  }
  // J (item P, QTY 20) placed on R1 with sub-resources S1 (kind S), S2 (no kind), S3 (kind A);
  // JP before it on R1 with an old post set-up; JN after it.
  void Build(const char* roundMode) {
    host.SetParam("KP_ASSGRDUPMD", roundMode);
    host.SetParam("KP_COPYABICMT2JOB", "1");
    host.Add(Item("P", "P", 0, "RACKP", "200"));
    host.Add(Item("M1", "M", 5, "", ""));
    host.Add(Item("C1", "P", 0, "RACKC", "100"));
    _composition cm = {}, cc = {};
    FH_SET(cm.FINALITEMCODE, "P");
    FH_SET(cm.OUTITEMCODE, "P");
    FH_SET(cm.INITEMCODE, "M1");
    cm.REQUIREDVALUE = 0.365;
    cc = cm;
    FH_SET(cc.INITEMCODE, "C1");
    cc.REQUIREDVALUE = 1;
    host.Add(cm);
    host.Add(cc);
    host.Add(Job("J", "P", 20));
    _job jp = Job("JP", "P", 1);
    jp.INTBSTART = At(7, 0);
    jp.INTBEND = At(7, 10);
    jp.INTBTIME = 600;
    host.Add(jp);
    _job jn = Job("JN", "P", 1);
    jn.INTSTART = At(11, 0);
    jn.INTEND = At(11, 10);
    jn.INTTIME = 600;
    FH_SET(jn.INTCODE, "OLD");
    host.Add(jn);
    for (const _assignresource& a :
         {Asr("J", "R1", "M", 1, "", "+100"), Asr("J", "S1", "S", 1, "S", "+101"), Asr("J", "S2", "S", 1, "", "+102"),
          Asr("J", "S3", "S", 2, "A", "+103"), Asr("JP", "R1", "M", 1, "", "+100"), Asr("JP", "S3", "S", 2, "A", "+101"),
          Asr("JN", "R1", "M", 1, "", "+100")})
      host.Add(a);
    Period("R1", 3, {Rp("N", "S", "R1", "JP", At(7, 0), -1), Rp("N", "E", "R1", "JP", At(7, 10), 1)});
    Period("S1", 3);
    Period("S2", 3);
    Period("S3", 3, {Rp("T", "S", "S3", "JP", At(7, 0), -2), Rp("T", "E", "S3", "JP", At(7, 10), 2)});
    _ability ab = {};
    FH_SET(ab.EXTEND, "FROM-CAPABILITY");
    host.Add(ab);
    ASSERT_EQ(plan.Resume(), 0);
    _job* rows = host.Rows<_job>();
    w->m_pJob = &rows[0];
    w->m_pPrevJob = &rows[1];
    w->m_pNextJob = &rows[2];
    w->m_pAbility = host.Rows<_ability>();
    w->m_nSubRes = 3;
    w->m_assign = {Asr("J", "R1", "M", 1, "", "+100"), Asr("J", "S1", "S", 1, "S", "+101"),
                   Asr("J", "S2", "S", 1, "", "+102"), Asr("J", "S3", "S", 2, "A", "+103")};
    w->m_nProductTime = 5400;
    Bounds(w->m_mfg, {At(8, 30), At(10, 0)});
    w->m_nPreTime = 1800;
    Bounds(w->m_pre, {At(8, 0), At(8, 30)});
    w->m_nPostTime = 900;
    Bounds(w->m_post, {At(10, 0), At(10, 15)});
    w->m_nPrevPostTime = 900;
    Bounds(w->m_prevPost, {At(7, 30), At(7, 45)});
    w->m_nNextPreTime = 600;
    Bounds(w->m_nextPre, {At(11, 0), At(11, 10)});
    strcpy(w->m_szPreCode, "PRE");
    strcpy(w->m_szPostCode, "PST");
    strcpy(w->m_szPrevPostCode, "NEWPOST");
    strcpy(w->m_szNextPreCode, "NEXTPRE");
    CItemParam& ip = plan.m_itemParam;
    ip.m_material.nCount = 1;
    ip.m_material.pRows[0] = &host.Rows<_composition>()[0];
    ip.PrepareMaterialList();
    ip.m_material.pItems[0] = plan.FindItem("M1");
    ip.m_component.nCount = 1;
    ip.m_component.pRows[0] = &host.Rows<_composition>()[1];
    ip.PrepareComponentList();
    ip.m_component.pItems[0] = plan.FindItem("C1");
  }
};
}  // namespace

TEST_F(CommitFixture, JobWithSetupsAndSubResources) {
  Build("0");
  ASSERT_EQ(plan.CommitJobAssignment(w.get(), 1), 0);
  const _job& j = host.Rows<_job>()[0];
  EXPECT_EQ(j.JOBSTART, At(8, 30));
  EXPECT_EQ(j.JOBEND, At(10, 0));
  EXPECT_EQ(j.PRODUCTTIME, 5400);
  EXPECT_EQ(j.INTSTART, At(8, 0));
  EXPECT_EQ(j.INTEND, At(8, 30));
  EXPECT_STREQ(j.INTCODE, "PRE");
  EXPECT_EQ(j.INTBSTART, At(10, 0));
  EXPECT_EQ(j.INTBEND, At(10, 15));
  EXPECT_STREQ(j.INTBCODE, "PST");
  EXPECT_STREQ(j.ASSIGNFLAG, "1");
  EXPECT_STREQ(j.EXTEND, "FROM-CAPABILITY");
  // The previous job's post set-up moved: old entries gone, new ones on R1 and its sub-resource.
  const _job& jp = host.Rows<_job>()[1];
  EXPECT_EQ(jp.INTBSTART, At(7, 30));
  EXPECT_EQ(jp.INTBEND, At(7, 45));
  EXPECT_EQ(jp.INTBTIME, 900);
  EXPECT_STREQ(jp.INTBCODE, "NEWPOST");
  // The next job's pre set-up is unchanged, yet it takes the new code.
  const _job& jn = host.Rows<_job>()[2];
  EXPECT_EQ(jn.INTSTART, At(11, 0));
  EXPECT_STREQ(jn.INTCODE, "NEXTPRE");
  EXPECT_EQ(Line("R1"), "NS:JP@450 NE:JP@465 LS:J@480 LE:J@510 MS:J@510 ME:J@600 NS:J@600 NE:J@615 ");
  EXPECT_EQ(Line("S1"), "RS:J@480 RE:J@510 TS:J@600 TE:J@615 ");  // kind S: set-ups only
  EXPECT_EQ(Line("S2"), "SS:J@510 SE:J@600 ");                    // no kind: manufacturing only
  EXPECT_EQ(Line("S3"), "TS:JP@450 TE:JP@465 RS:J@480 RE:J@510 SS:J@510 SE:J@600 TS:J@600 TE:J@615 ");
  CTimeline* s3 = plan.FindTimeline("S3");
  EXPECT_STREQ((*s3)[3]->rec.RESERVE1, "A");
  EXPECT_DOUBLE_EQ((*s3)[3]->rec.RESQTY, -2);
  EXPECT_DOUBLE_EQ((*s3)[3]->rec.TOTALQTY, 1);  // 3 free, JP gave its 2 back, J takes 2
  // Assignment map: the latest sub-resource count decides the length.
  EXPECT_EQ(plan.GetAssignResourceCount(w->m_pJob), 4);
  w->m_nSubRes = 1;
  w->m_pPrevJob = w->m_pNextJob = NULL;
  plan.CommitJobAssignment(w.get(), 0);
  EXPECT_EQ(plan.GetAssignResourceCount(w->m_pJob), 2);
  EXPECT_STREQ(plan.GetAssignResource(w->m_pJob, 1)->RESCODE, "S1");
  // Bookings: material rounded up to ROUNDQTY 5, production, rack in and out in percent.
  EXPECT_EQ(Plan("M1"), "CS@510=0 CE@600=-10 ");
  EXPECT_EQ(Plan("P"), "PS@510=0 PE@600=20 ");
  EXPECT_EQ(Plan("RACKP"), "IT@510=10 ");
  EXPECT_EQ(Plan("C1"), "CS@510=0 CE@600=-20 ");
  EXPECT_EQ(Plan("RACKC"), "OT@510=-20 ");
}

TEST_F(CommitFixture, NoRoundingAndNoSetups) {
  Build("1");
  w->m_pPrevJob = w->m_pNextJob = NULL;
  w->m_nPreTime = w->m_nPostTime = 0;
  w->m_pre.n = w->m_post.n = 0;
  w->m_nSubRes = 1;
  ASSERT_EQ(plan.CommitJobAssignment(w.get(), 1), 0);
  const _job& j = host.Rows<_job>()[0];
  EXPECT_EQ(j.INTSTART + j.INTEND + j.INTBSTART + j.INTBEND, 0);
  EXPECT_STREQ(j.INTCODE, "");
  EXPECT_STREQ(j.INTBCODE, "");
  EXPECT_EQ(Line("R1"), "NS:JP@420 NE:JP@430 MS:J@510 ME:J@600 ");
  EXPECT_EQ(Line("S1"), "");  // kind S without set-ups carries nothing
  EXPECT_EQ(Plan("M1"), "CS@510=0 CE@600=-7.3 ");
}

// A job that had no assigned-resource rows when the plan was read gets them at its first
// commit, in the placement's order, and they reach the table on save.
TEST_F(CommitFixture, FirstAssignmentOfJobWithoutRows) {
  host.Add(Item("P", "P", 0, "", ""));
  host.Add(Job("JA", "P", 1));
  host.Add(Job("JX", "P", 4));
  host.Add(Asr("JA", "R1", "M", 1, "", "+100"));
  Period("R1", 3);
  Period("S1", 3);
  Period("S2", 3);
  ASSERT_EQ(plan.Resume(), 0);
  _job* jx = &host.Rows<_job>()[1];
  ASSERT_EQ(plan.GetAssignResourceCount(jx), 0);
  w->m_pJob = jx;
  w->m_nSubRes = 2;
  w->m_assign = {Asr("JX", "R1", "M", 1, "", "+100"), Asr("JX", "S2", "S", 1, "", "+102"),
                 Asr("JX", "S1", "S", 1, "", "+101")};
  w->m_nProductTime = 3600;
  Bounds(w->m_mfg, {At(9, 0), At(10, 0)});
  ASSERT_EQ(plan.CommitJobAssignment(w.get(), 0), 0);
  ASSERT_EQ(plan.GetAssignResourceCount(jx), 3);
  const char* order[] = {"R1", "S2", "S1"};
  for (int i = 0; i < 3; i++) EXPECT_STREQ(plan.GetAssignResource(jx, i)->RESCODE, order[i]) << i;
  EXPECT_EQ(plan.GetAssignResourceByCode(jx, "S1"), plan.GetAssignResource(jx, 2));
  EXPECT_EQ(Line("S2"), "SS:JX@540 SE:JX@600 ");
  // A second commit with fewer sub-resources shortens the new list like any other.
  w->m_nSubRes = 1;
  ASSERT_EQ(plan.CommitJobAssignment(w.get(), 0), 0);
  EXPECT_EQ(plan.GetAssignResourceCount(jx), 2);
  // The save writes JA's row, then JX's, growing the table.
  ASSERT_EQ(plan.SaveAssignResources(0), 0);
  ASSERT_EQ(host.Count<_assignresource>(), 3);
  const _assignresource* rows = host.Rows<_assignresource>();
  EXPECT_STREQ(rows[0].JOBCODE, "JA");
  EXPECT_STREQ(rows[1].JOBCODE, "JX");
  EXPECT_STREQ(rows[1].RESCODE, "R1");
  EXPECT_STREQ(rows[2].RESCODE, "S2");
}

}  // namespace commit_test
