// Resource time lines: entry order at one time, running totals on insertion, load, save and
// removal of a job's entries, and the job-index searches by lot.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "FakeHost.h"
#include "VelkPlan.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace timeline_test {

namespace {
const __time64_t H = 3600;
const __time64_t T0 = 1700000000;  // any base time

_resourceplan Row(const char* type, const char* status, const char* res, const char* job, __time64_t t, double q) {
  _resourceplan r = {};
  FH_SET(r.TYPE, type);
  FH_SET(r.STATUS, status);
  FH_SET(r.RESCODE, res);
  FH_SET(r.JOBCODE, job);
  r.RESDATETIME = t;
  r.RESQTY = q;
  return r;
}

CTimelineEntry Entry(const _resourceplan& r) {
  CTimelineEntry e = {};
  e.rec = r;
  return e;
}

struct ResourceTimelines : ::testing::Test {
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    plan.m_bLog = 0;  // no engine log file from these tests
  }
  _job* AddJob(const char* code, const char* lot, int lotNo, int order = 1, int jobNo = 0) {
    _job j = {};
    FH_SET(j.JOBCODE, code);
    FH_SET(j.LOTCODE, lot);
    j.LOTNUMBER = lotNo;
    j.PROCESSORDER = order;
    j.JOBNUMBER = jobNo;
    FH_SET(j.ITEMCODE, "I");
    return host.Add(j);
  }
  // A working period [from, to) of the given capacity as two loaded rows.
  void AddPeriod(const char* res, __time64_t from, __time64_t to, double cap) {
    _resourceplan s = Row("W", "S", res, "", from, cap);
    s.TOTALQTY = cap;
    host.Add(s);
    host.Add(Row("W", "E", res, "", to, -cap));
  }
  // Places a job interval [from, to) with quantity q on a resource (owned mode).
  void Place(const char* res, _job* job, __time64_t from, __time64_t to, double q, const char* type = "M") {
    __time64_t t[2] = {from, to};
    CTimelineEntry recs[2] = {};
    plan.MakeTimelineEntries(recs, 2, t, type, res, job, q, NULL);
    plan.AddTimelineEntries(recs, 2, res, 0);
  }
  std::string Describe(const char* res) {
    std::string s;
    CTimeline* line = plan.FindTimeline(res);
    if (line == NULL) return "<none>";
    for (CTimelineEntry* e : *line) {
      char buf[128];
      sprintf(buf, "%s%s:%s@%lld=%g ", e->rec.TYPE, e->rec.STATUS, e->rec.JOBCODE, (long long)((e->rec.RESDATETIME - T0) / 60),
              e->rec.TOTALQTY);
      s += buf;
    }
    return s;
  }
};
}  // namespace

// At one time: capacity given back by jobs, then period ends, period starts, capacity taken.
TEST_F(ResourceTimelines, EntryOrderAtOneTime) {
  const _resourceplan rows[] = {
      Row("M", "E", "R", "A", T0, 1),  Row("M", "E", "R", "B", T0, 1),  Row("W", "E", "R", "", T0, -2),
      Row("W", "S", "R", "", T0, 2),   Row("M", "S", "R", "A", T0, -1), Row("M", "S", "R", "B", T0, -1),
  };
  const std::string expected = "ME:A ME:B WE: WS: MS:A MS:B ";
  int order[6] = {0, 1, 2, 3, 4, 5};
  std::mt19937 rng(7);
  for (int round = 0; round < 12; round++) {
    plan.ClearResourcePlans();
    for (int i : order) {
      CTimelineEntry e = Entry(rows[i]);
      plan.AddTimelineEntries(&e, 1, "R", 0);
    }
    std::string got;
    for (CTimelineEntry* e : *plan.FindTimeline("R")) got += std::string(e->rec.TYPE) + e->rec.STATUS + ":" + e->rec.JOBCODE + " ";
    EXPECT_EQ(got, expected) << "round " << round;
    std::shuffle(order, order + 6, rng);
  }
  // The rule itself, case by case.
  struct Case {
    _resourceplan a, b;
    bool less;
  } cases[] = {
      {Row("", "S", "R", "Z", T0, 5), Row("M", "S", "R", "A", T0 + 1, -1), true},  // empty TYPE: time only
      {Row("", "S", "R", "A", T0, 5), Row("M", "S", "R", "Z", T0, -1), false},
      {Row("W", "E", "R", "", T0, -1), Row("W", "S", "R", "", T0, 1), true},
      {Row("W", "S", "R", "", T0, 1), Row("W", "S", "R", "", T0, 2), false},  // two starts: no order
      {Row("M", "S", "R", "A", T0, 0), Row("M", "E", "R", "B", T0, 1), false},  // zero: no order
      {Row("M", "E", "R", "B", T0, 0), Row("M", "S", "R", "A", T0, 0), false},
      {Row("N", "S", "R", "A", T0, -1), Row("M", "S", "R", "B", T0, -1), true},  // job codes
      {Row("M", "S", "R", "B", T0, -1), Row("W", "E", "R", "", T0, -1), false},  // W end first
  };
  for (const Case& c : cases) EXPECT_EQ(TimelineEntryLess(c.a, c.b), c.less) << c.a.TYPE << c.a.JOBCODE << "/" << c.b.TYPE << c.b.JOBCODE;
}

TEST_F(ResourceTimelines, RunningTotalsOnInsertion) {
  _job* j1 = AddJob("L:001:P:1:0001", "L", 1);
  _job* j2 = AddJob("L:001:P:1:0002", "L", 1);
  AddPeriod("R", T0 + 8 * H, T0 + 12 * H, 1);
  plan.NewIndex();
  plan.LoadResourcePlans();
  Place("R", j1, T0 + 9 * H, T0 + 10 * H, 1);
  EXPECT_EQ(Describe("R"), "WS:@480=1 MS:L:001:P:1:0001@540=0 ME:L:001:P:1:0001@600=1 WE:@720=0 ");
  // A job starting where the other ends finds the capacity given back first.
  Place("R", j2, T0 + 10 * H, T0 + 11 * H, 1);
  EXPECT_EQ(Describe("R"),
            "WS:@480=1 MS:L:001:P:1:0001@540=0 ME:L:001:P:1:0001@600=1 MS:L:001:P:1:0002@600=0 "
            "ME:L:001:P:1:0002@660=1 WE:@720=0 ");
  EXPECT_EQ(plan.TimelineJob((*plan.FindTimeline("R"))[3]), j2);
  // The whole-capacity marker takes exactly the period's capacity and gives it back.
  AddPeriod("Q", T0, T0 + 4 * H, 3);
  plan.ClearResourcePlans();
  plan.LoadResourcePlans();
  Place("Q", j1, T0 + H, T0 + 2 * H, 999999.9);
  EXPECT_EQ(Describe("Q"), "WS:@0=3 MS:L:001:P:1:0001@60=0 ME:L:001:P:1:0001@120=3 WE:@240=0 ");
  EXPECT_DOUBLE_EQ((*plan.FindTimeline("Q"))[1]->rec.RESQTY, -3.0);
  // A resource without entries gets a line; its first total is its own quantity.
  EXPECT_EQ(plan.FindTimeline("NEW"), nullptr);
  Place("NEW", j1, T0, T0 + H, 2);
  EXPECT_EQ(Describe("NEW"), "MS:L:001:P:1:0001@0=-2 ME:L:001:P:1:0001@60=0 ");
  CTimelineEntry none = {};
  EXPECT_EQ(plan.AddTimelineEntries(&none, 0, "EMPTY", 0), 0);
  EXPECT_EQ(plan.FindTimeline("EMPTY"), nullptr);
}

TEST_F(ResourceTimelines, LoadOnceSaveInCodeOrderAndRefusedGrowth) {
  AddJob("J1", "L", 1);
  AddPeriod("RB", T0, T0 + H, 1);
  AddPeriod("RA", T0, T0 + H, 1);
  _resourceplan* rows = host.Rows<_resourceplan>();
  rows[0].RESERVE1[16] = 'x';  // bytes without a column survive the round trip
  std::vector<_resourceplan> before(rows, rows + host.Count<_resourceplan>());
  plan.NewIndex();
  ASSERT_EQ(plan.LoadResourcePlans(), 0);
  host.Add(Row("W", "S", "RC", "", T0, 1));
  plan.LoadResourcePlans();
  EXPECT_EQ(plan.FindTimeline("RC"), nullptr);  // the second load built nothing
  host.Slot<_resourceplan>().nCount = 4;
  ASSERT_EQ(plan.SaveResourcePlans(), 0);
  rows = host.Rows<_resourceplan>();
  EXPECT_STREQ(rows[0].RESCODE, "RA");  // resources in ascending byte order
  EXPECT_EQ(memcmp(&rows[2], &before[0], sizeof(_resourceplan)), 0);
  EXPECT_EQ(memcmp(&rows[3], &before[1], sizeof(_resourceplan)), 0);
  // More entries than the table holds: exactly the entry count is asked for.
  _job* j = host.Rows<_job>();
  int cap = host.Slot<_resourceplan>().nCapacity;
  for (int i = 0; i < cap; i++) Place("RA", j, T0 + 10 * H + i * 60, T0 + 10 * H + i * 60 + 30, 1);
  size_t nEntries = 0;
  for (auto& kv : plan.m_mapTimeline) nEntries += kv.second->size();
  ASSERT_GT((int)nEntries, cap);
  host.m_growLog.clear();
  host.m_bRefuseGrowth = true;
  std::vector<_resourceplan> kept(host.Rows<_resourceplan>(), host.Rows<_resourceplan>() + 4);
  EXPECT_EQ(plan.SaveResourcePlans(), -1);
  ASSERT_EQ(host.m_growLog.size(), 1u);
  EXPECT_EQ(host.m_growLog[0], "RESOURCEPLAN:" + std::to_string(nEntries));
  EXPECT_EQ(host.Count<_resourceplan>(), 4);  // the table keeps its rows
  EXPECT_EQ(memcmp(host.Rows<_resourceplan>(), kept.data(), 4 * sizeof(_resourceplan)), 0);
  host.m_bRefuseGrowth = false;
  EXPECT_EQ(plan.SaveResourcePlans(), 0);
  EXPECT_EQ(host.Count<_resourceplan>(), (int)nEntries);
}

TEST_F(ResourceTimelines, RemoveJobEntriesRepairsTotals) {
  _job* j1 = AddJob("J1", "L", 1);
  _job* j2 = AddJob("J2", "L", 1);
  AddPeriod("R", T0, T0 + 10 * H, 2);
  plan.NewIndex();
  plan.LoadResourcePlans();
  __time64_t t[4] = {T0 + H, T0 + 2 * H, T0 + 3 * H, T0 + 4 * H};  // interrupted: S U R E
  CTimelineEntry recs[4] = {};
  plan.MakeTimelineEntries(recs, 4, t, "M", "R", j1, 1, NULL);
  EXPECT_STREQ(recs[1].rec.STATUS, "U");
  EXPECT_STREQ(recs[2].rec.STATUS, "R");
  plan.AddTimelineEntries(recs, 4, "R", 0);
  Place("R", j2, T0 + 90 * 60, T0 + 5 * H, 1);
  EXPECT_EQ(plan.RemoveJobTimelineEntries("R", j1, T0 + 2 * H, "M", 0), -1);  // no 'S' there
  ASSERT_EQ(plan.RemoveJobTimelineEntries("R", j1, T0 + H, "M", 1), 0);
  EXPECT_EQ(Describe("R"), "WS:@0=2 MS:J2@90=1 ME:J2@300=2 WE:@600=0 ");
}

TEST_F(ResourceTimelines, OrderedMergeEqualsPlainMerge) {
  std::mt19937 rng(11);
  const char* types[] = {"W", "M", "L", "", "S"};
  const char* jobs[] = {"A", "B", "C", ""};
  const double qtys[] = {-1, 1, 0, -2, 2};
  for (int round = 0; round < 300; round++) {
    std::vector<CTimelineEntry> pool(40);
    for (auto& e : pool) {
      e = Entry(Row(types[rng() % 5], "S", "R", jobs[rng() % 4], T0 + (rng() % 6) * 60, qtys[rng() % 5]));
    }
    size_t nOld = 20 + rng() % 10;
    auto byTime = [](const CTimelineEntry& a, const CTimelineEntry& b) { return a.rec.RESDATETIME < b.rec.RESDATETIME; };
    std::stable_sort(pool.begin(), pool.begin() + nOld, byTime);
    std::stable_sort(pool.begin() + nOld, pool.end(), byTime);
    CTimeline a, b;
    for (auto& e : pool) a.push_back(&e), b.push_back(&e);
    VelkMergeTimelineLiteral(a, nOld);
    VelkMergeTimelineOrdered(b, nOld);
    ASSERT_TRUE(a == b) << "round " << round;
  }
}

TEST_F(ResourceTimelines, JobIndexByLot) {
  AddJob("L1:002:P:1:0000", "L1", 2, 1);
  AddJob("L10:001:P:1:0000", "L10", 1, 1);
  AddJob("L1:001:P:2:0000", "L1", 1, 2);
  AddJob("L1:001:P:1:0000", "L1", 1, 1);
  AddJob("L1:001:P:3:0000", "L1", 1, 3);
  AddJob("NOSEP", "X", 0, 1);
  AddJob("NOSEP2", "X", 0, 1);
  plan.NewIndex();
  CJobIndex* e = plan.FindLotFirstJobEntry("L1", 1);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->m_pJob->JOBCODE, "L1:001:P:1:0000");  // the leftmost of three
  EXPECT_EQ(e == plan.m_pJobByCode || (e - 1)->m_pJob->LOTNUMBER != 1 || strcmp((e - 1)->m_pJob->LOTCODE, "L1") != 0, true);
  EXPECT_STREQ(plan.FindLotFirstJobEntry("L10", 1)->m_pJob->JOBCODE, "L10:001:P:1:0000");
  EXPECT_EQ(plan.FindLotFirstJobEntry("L1", 3), nullptr);
  EXPECT_EQ(plan.CompareLotKeys("L10", "L1", 1, 1), -1);  // "L10:" sorts before "L1:"
  EXPECT_EQ(plan.CompareLotKeys("L1", "L1", 1, 2), -1);
  EXPECT_EQ(plan.m_mapJobPrefix[""].size(), 2u);  // codes without a separator
  EXPECT_EQ(plan.FindLotJobEntryForJob(host.Rows<_job>() + 2)->m_pJob, host.Rows<_job>() + 2);
  EXPECT_EQ(plan.SortJobsByLot(), -1);  // the passes own the array
  plan.m_pJobByLot = new CJobIndex[host.Count<_job>()];
  plan.m_nJobByLotCount = host.Count<_job>();
  ASSERT_EQ(plan.SortJobsByLot(), 0);
  EXPECT_STREQ(plan.FindLotJob("L1", 1, 0)->JOBCODE, "L1:001:P:2:0000");  // table order in the lot
  EXPECT_STREQ(plan.FindLotJob("L1", 1, 2)->JOBCODE, "L1:001:P:3:0000");
  EXPECT_EQ(plan.FindLotJob("L1", 1, 3), nullptr);
  EXPECT_STREQ(plan.FindLotJob("X", 0, 1)->JOBCODE, "NOSEP2");
}

TEST_F(ResourceTimelines, RelinkAfterJobRowsMove) {
  AddJob("J1", "L", 1);
  AddJob("J2", "L", 1);
  host.Add(Row("M", "S", "R", "J2", T0, -1));
  host.Add(Row("M", "S", "R", "GONE", T0 + 1, -1));
  plan.NewIndex();
  plan.LoadResourcePlans();
  CTimeline* line = plan.FindTimeline("R");
  EXPECT_STREQ(plan.TimelineJob((*line)[0])->JOBCODE, "J2");
  EXPECT_EQ(plan.TimelineJob((*line)[1]), nullptr);
  std::swap(host.Rows<_job>()[0], host.Rows<_job>()[1]);
  plan.DeleteIndex();
  plan.NewIndex();
  plan.RelinkTimelines();
  EXPECT_STREQ(plan.TimelineJob((*line)[0])->JOBCODE, "J2");
}

}  // namespace timeline_test
