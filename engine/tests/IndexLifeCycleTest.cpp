// When the engine object builds, keeps and frees its indexes, its services on job rows,
// the changed-resource buffer and the growth requests to the host.
#include <gtest/gtest.h>
#include <atomic>
#include "FakeHost.h"
#include "VelkCodeHash.h"
#include "VelkPlan.h"
#include "VelkTimeline.h"
#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace index_life_cycle_test {

namespace {
_job* AddJob(CFakeHost& h, const char* code, const char* lot, int lotNo, int order, int jobNo) {
  _job j = {};
  FH_SET(j.JOBCODE, code);
  FH_SET(j.LOTCODE, lot);
  j.LOTNUMBER = lotNo;
  j.PROCESSORDER = order;
  j.JOBNUMBER = jobNo;
  FH_SET(j.ITEMCODE, "I");
  return h.Add(j);
}

// An item and an order under the code (cut to the fields' sizes, no zero when it fills them).
void AddItemAndOrder(CFakeHost& h, const std::string& c) {
  _item it = {};
  memcpy(it.ITEMCODE, c.data(), std::min(c.size(), sizeof it.ITEMCODE));
  h.Add(it);
  _order o = {};
  memcpy(o.LOTCODE, c.data(), std::min(c.size(), sizeof o.LOTCODE));
  h.Add(o);
}

struct LifeFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  void Attach() {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
  }
  void SetUp() override {
    _item it = {};
    FH_SET(it.ITEMCODE, "I");
    FH_SET(it.BATCH, " ");
    host.Add(it);
    AddJob(host, "L1:001:P:2:0000", "L1", 1, 2, 0);
    AddJob(host, "L1:001:P:1:0000", "L1", 1, 1, 0);
    Attach();
  }
};
}  // namespace

TEST_F(LifeFixture, MasterIndexesFollowBitZero) {
  host.SetFlags(0);
  Attach();
  ASSERT_EQ(plan.NewIndex(), 0);  // the first build builds, bit 0 or not
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);
  EXPECT_EQ(plan.m_nItemCount, 1);
  EXPECT_EQ(plan.m_bBatchItemsExist, 0);  // a blank BATCH is no batch item
  _item it = {};
  FH_SET(it.ITEMCODE, "B");
  FH_SET(it.BATCH, "1");
  host.Add(it);
  plan.NewIndex();
  EXPECT_EQ(plan.m_nItemCount, 1);  // stale until the host says so
  host.SetFlags(1);
  Attach();
  plan.NewIndex();
  EXPECT_EQ(plan.m_nItemCount, 2);
  EXPECT_EQ(plan.m_nFlags & 1, 0);
  EXPECT_EQ(plan.m_bBatchItemsExist, 1);
  EXPECT_NE(plan.FindItem("B"), nullptr);
}

TEST_F(LifeFixture, PlanIndexesIgnoreBitZero) {
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);
  EXPECT_EQ(plan.m_pResultIndex, nullptr);  // RESULT has no rows
  AddJob(host, "L2:001:P:1:0000", "L2", 1, 1, 0);
  _result r = {};
  FH_SET(r.JOBCODE, "L2:001:P:1:0000");
  host.Add(r);
  host.SetFlags(1);
  Attach();
  plan.NewIndex();
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);  // bit 0 does not rebuild the plan indexes
  EXPECT_NE(plan.m_pResultIndex, nullptr);
  plan.DeleteIndex();
  EXPECT_EQ(plan.m_bMasterIndexesBuilt + plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_pResultIndex, nullptr);
  plan.NewIndex();
  EXPECT_EQ(plan.m_nJobByCodeCount, 3);
  EXPECT_NE(plan.FindJob("L2:001:P:1:0000"), nullptr);
  EXPECT_EQ(plan.FindJob("L2:001:P:1:000"), nullptr);
  // The lot-and-process order puts process order 1 before 2.
  EXPECT_EQ(plan.m_pJobByLotProc[0].GetProcessOrder(), 1);
  ASSERT_NE(plan.FindLotJobEntry("L1", 1, 2, 0), nullptr);
  EXPECT_STREQ(plan.FindLotJobEntry("L1", 1, 2, 0)->m_pJob->JOBCODE, "L1:001:P:2:0000");
  EXPECT_EQ(plan.FindLotJobEntry("L1", 2, 1, 0), nullptr);
  EXPECT_EQ(plan.m_mapJobPrefix["L1:001:P:2"].size(), 1u);
  EXPECT_EQ(plan.m_mapItemJobs["I"].size(), 3u);
  // A work-data reset frees the plan indexes only.
  plan.ResetWorkData();
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);
}

TEST_F(LifeFixture, JobCodePrefixIsMultiByteAware) {
  EXPECT_STREQ(plan.JobCodePrefix("L1:001:P:1:0000"), "L1:001:P:1");
  EXPECT_STREQ(plan.JobCodePrefix("NOSEP"), "");
  host.SetParam("KP_JOBSEPSTR", "\\");
  plan.RenewParam();
  // The trail byte of "ソ" is a backslash and must not count as the separator.
  EXPECT_STREQ(plan.JobCodePrefix("Lソ\\001\\ソ"), "Lソ\\001");
}

TEST_F(LifeFixture, JobServices) {
  _job* j = host.Rows<_job>();
  j->JOBSTART = 100;
  j->JOBEND = 200;
  j->INTTIME = 5;
  FH_SET(j->ASSIGNFLAG, "1");
  FH_SET(j->FIXEDFLAG, "4");
  plan.ClearJobResult(j);
  EXPECT_EQ(j->JOBSTART, 100);  // time-fixed
  EXPECT_EQ(j->JOBEND, 0);
  EXPECT_EQ(j->INTTIME, 0);
  EXPECT_STREQ(j->ASSIGNFLAG, "0");
  j->JOBSTART = 100;
  FH_SET(j->FIXEDFLAG, "2");
  plan.ClearJobResult(j);
  EXPECT_EQ(j->JOBSTART, 0);
  _assignresource rows[3] = {};
  for (auto& r : rows) {
    FH_SET(r.RESCODE, "R");
    FH_SET(r.RESTYPE, "M");
    r.RESQTY = 2;
  }
  plan.ResetAssignedResources(rows, 3);
  EXPECT_STREQ(rows[2].RESCODE, "~2");
  EXPECT_STREQ(rows[0].RESTYPE, "");
  EXPECT_EQ(rows[1].RESQTY, 0.0);
  plan.SetProgress("進行中", 3, 40);
  EXPECT_STREQ(host.Master()->status.szProgress, "進行中");
  EXPECT_EQ(host.Master()->status.nProgressPercent, 40);
}

TEST_F(LifeFixture, ChangedResourceBuffer) {
  std::vector<char> buf(0x4400 + 32, 0);
  std::fill(buf.begin() + 0x4400, buf.end(), (char)0xCC);
  _assignresource a = {};
  FH_SET(a.JOBCODE, "L1:001:P:1:0000");
  FH_SET(a.RESCODE, "MAIN");
  FH_SET(a.RESTYPE, "M");
  host.Add(a);
  FH_SET(a.RESCODE, "SUB");
  FH_SET(a.RESTYPE, "S");
  host.Add(a);
  plan.NewIndex();
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>() + 1), 2);
  EXPECT_STREQ(plan.GetAssignResource(host.Rows<_job>() + 1, 1)->RESCODE, "SUB");
  EXPECT_EQ(plan.GetAssignResource(host.Rows<_job>() + 1, 2), nullptr);
  CVelkPlan::AddChangedResource(buf.data(), "SUB");
  plan.AddChangedResourcesOfJob(buf.data(), "L1:001:P:1:0000");
  EXPECT_STREQ(&buf[0], "SUB");
  EXPECT_STREQ(&buf[17], "MAIN");
  EXPECT_EQ(buf[34], 0);
  for (int i = 2; i < 1024; i++) CVelkPlan::AddChangedResource(buf.data(), ("X" + std::to_string(i)).c_str());
  CVelkPlan::AddChangedResource(buf.data(), "ONEMORE");
  CVelkPlan::AddChangedResource(buf.data(), "A-CODE-LONGER-THAN-16");
  EXPECT_STREQ(&buf[1023 * 17], "X1023");
  for (size_t i = 0x4400; i < buf.size(); i++) ASSERT_EQ(buf[i], (char)0xCC) << i;
}

// The optimiser's workers build the plan indexes at the start of every scheduling; on a large
// plan that takes seconds. A scheduling abandoned by then (the dialog's close button) must not
// finish the build first: with the flag up the build touches no row and leaves nothing built,
// so the engine is as it was before, and a build after the flag went down is complete.
TEST_F(LifeFixture, AnAbandonedPlanIndexBuildStopsBeforeItsNextRow) {
  _assignresource a = {};
  FH_SET(a.JOBCODE, "L1:001:P:1:0000");
  FH_SET(a.RESCODE, "MAIN");
  FH_SET(a.RESTYPE, "M");
  host.Add(a);
  FH_SET(a.JOBCODE, "L1:001:P:2:0000");
  host.Add(a);
  std::atomic<bool> abandon{true};
  plan.m_pAbandon = &abandon;
  ASSERT_EQ(plan.NewIndex(), 0);
  EXPECT_EQ(plan.m_bMasterIndexesBuilt, 1);  // the master indexes take no flag
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 0);
  EXPECT_EQ(plan.m_bAssignResIndexed, 0);
  EXPECT_EQ(plan.m_nJobByCodeCount + plan.m_nJobByLotProcCount, 0);
  EXPECT_TRUE(plan.m_mapItemJobs.empty());
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 0);
  // No row was visited: the build completes an empty combination number in the host rows.
  for (int i = 0; i < host.Count<_assignresource>(); i++) EXPECT_STREQ(host.Rows<_assignresource>()[i].RESERVE1, "");
  abandon = false;
  plan.BuildPlanIndexes();
  EXPECT_EQ(plan.m_bPlanIndexesBuilt, 1);
  EXPECT_EQ(plan.m_bAssignResIndexed, 1);
  EXPECT_EQ(plan.m_nJobByCodeCount, 2);
  EXPECT_EQ(plan.m_nJobByLotProcCount, 2);
  EXPECT_EQ(plan.GetAssignResourceCount(host.Rows<_job>()), 1);
  EXPECT_STREQ(host.Rows<_assignresource>()[0].RESERVE1 + 1, "100");
  plan.m_pAbandon = NULL;
}

TEST_F(LifeFixture, GrowthRequestsGoToTheHost) {
  int capacity = host.Slot<_job>().nCapacity;
  EXPECT_EQ(plan.RequestTableGrowth("JOB", capacity + 10), 0);
  EXPECT_GE(host.Slot<_job>().nCapacity, capacity + 10);
  EXPECT_STREQ(plan.Rows<_job>()->JOBCODE, "L1:001:P:2:0000");  // re-read from the slot
  EXPECT_EQ(plan.RequestMasterTableGrowth("LOT", 50), 0);
  EXPECT_GE(host.Slot<_lot>().nCapacity, 50);
  host.m_bRefuseGrowth = true;
  void* before = host.Slot<_order>().pRecords;
  EXPECT_NE(plan.RequestMasterTableGrowth("ORDER", 500), 0);
  EXPECT_EQ(host.Slot<_order>().pRecords, before);
  ASSERT_EQ(host.m_growLog.size(), 3u);
  EXPECT_EQ(host.m_growLog[2], "ORDER:500");
}

// The data-creation step logs its elapsed time under the MRP label and restores the
// operation code of the call.
TEST_F(LifeFixture, CreateJobDataLogsElapsedTime) {
  plan.m_nLogCategory = 0;
  plan.m_nOperation = 1;
  EXPECT_EQ(plan.CreateJobData(0), -1);  // no MRP driver here yet
  EXPECT_EQ(plan.m_nOperation, 1);
  std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
  EXPECT_NE(log.find(" : 優先順位割 : [ ＭＲＰ ] 終了【"), std::string::npos) << log;
}

// The code and lot-and-process orders, the job groups and the hash look-up compare the first
// sixteen bytes of a code as numbers and the rest as text: codes that differ only past the
// sixteenth byte, a code that begins a longer one, double-byte codes (bytes above 0x7F order
// after ASCII), a code two rows share and an empty code must come out as comparing the whole
// texts does, and the hash must answer what the binary search answers, for every code.
TEST_F(LifeFixture, TheIndexesAnswerAsComparisonsOfTheWholeCodesDo) {
  const char* codes[][3] = {  // job code, lot code, item code
      {"ABCDEFGHIJKLMNOPQ:1", "ABCDEFGHIJKLMNOPQ", "I"},
      {"ABCDEFGHIJKLMNOPQ:0", "ABCDEFGHIJKLMNOPP", "ITEM-SIXTEEN-BYT"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ITEM-SIXTEEN-BYTE"},
      {"ABCDEFGH", "ABCDEFGH", "ITEM-SIXTEEN-BYT"},
      {"ABCDEFGHI:2", "ABCDEFGHI", "品目"},
      {"製品ロット:001:工程:1:0000", "製品ロット", "品目"},
      {"製品ロット:001:工程:2:0000", "製品ロット", "I"},
      {"Z:001:P:1:0000", "Z", "I"},
      {"ABCDEFGH", "ABCDEFGH", "I"},  // the code of row 3 again
      {"", "", ""},
  };
  for (const auto& c : codes) {
    _job j = {};
    FH_SET(j.JOBCODE, c[0]);
    FH_SET(j.LOTCODE, c[1]);
    FH_SET(j.ITEMCODE, c[2]);
    j.LOTNUMBER = 1;
    j.PROCESSORDER = (int)(&c - codes) % 3;
    if (c[0][0] != '\0') FH_SET(j.PARENTJOBCODE, c[0]);
    host.Add(j);
  }
  Attach();
  ASSERT_EQ(plan.NewIndex(), 0);
  const int n = host.Count<_job>();
  _job* rows = host.Rows<_job>();
  ASSERT_EQ(plan.m_nJobByCodeCount, n);
  for (int i = 1; i < n; i++) {
    EXPECT_LE(strcmp(plan.m_pJobByCode[i - 1].m_pJob->JOBCODE, plan.m_pJobByCode[i].m_pJob->JOBCODE), 0) << i;
    const _job* a = plan.m_pJobByLotProc[i - 1].m_pJob;
    const _job* b = plan.m_pJobByLotProc[i].m_pJob;
    const int r = strcmp(a->LOTCODE, b->LOTCODE);
    EXPECT_TRUE(r < 0 || (r == 0 && a->PROCESSORDER <= b->PROCESSORDER)) << i;
  }
  // The groups, as one map insertion per row in table order makes them.
  std::map<std::string, std::vector<_job*> > prefixes, parents, items;
  for (int i = 0; i < n; i++) {
    prefixes[(LPCSTR)plan.JobCodePrefix(rows[i].JOBCODE)].push_back(&rows[i]);
    if (rows[i].PARENTJOBCODE[0] != '\0') parents[(LPCSTR)plan.JobCodePrefix(rows[i].PARENTJOBCODE)].push_back(&rows[i]);
    items[rows[i].ITEMCODE].push_back(&rows[i]);
  }
  EXPECT_TRUE(plan.m_mapJobPrefix == prefixes);
  EXPECT_TRUE(plan.m_mapParentPrefix == parents);
  EXPECT_TRUE(plan.m_mapItemJobs == items);
  plan.m_mapJobPrefix.CheckInvariants();
  plan.m_mapParentPrefix.CheckInvariants();
  plan.m_mapItemJobs.CheckInvariants();
  // A code that fills its field without a zero leaves every look-up to the search.
  for (bool bFullField : {false, true}) {
    if (bFullField) {
      _job j = {};
      memset(j.JOBCODE, 'F', sizeof j.JOBCODE);  // no zero: the text runs on into the next field
      host.Add(j);
      Attach();
      plan.DeleteIndex();
      ASSERT_EQ(plan.NewIndex(), 0);
    }
    CJobCodeHash hash(plan);
    hash.CheckInvariants();
    std::vector<std::string> asked;
    for (int i = 0; i < host.Count<_job>(); i++) asked.push_back(host.Rows<_job>()[i].JOBCODE);
    for (const char* absent : {"ABCDEFG", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ:2", "製品ロット", "Y"})
      asked.push_back(absent);
    for (const std::string& code : asked)
      EXPECT_EQ(hash.Find(code.data(), code.size()), plan.FindJob(code.c_str())) << code << " " << bFullField;
  }
}

// The related groups (a job's children by its code's prefix, its parents by its parent code's
// prefix) answer as a search of the group maps does: with the hints the build leaves, after a
// group was added in front of them, after a row's codes were rewritten in place, and for a job
// that is not a row of the table.
TEST_F(LifeFixture, RelatedGroupsAnswerAsTheMapsSearchWhateverTheHints) {
  const char* jobs[][2] = {  // job code, parent code
      {"A:001:P:1:0000", "A:001:P:2:0000"}, {"A:001:P:1:0001", "A:001:P:2:0000"}, {"A:001:P:2:0000", "A:001:P:3:0000"},
      {"A:001:P:3:0000", ""},               {"B:001:P:1:0000", "A:001:P:3:0001"}, {"B:001:P:2:0000", "Z:001:P:9:0000"},
      {"NOSEP", "A:001:P:2:0000"},          {"C:001:P:1:0000", "NOSEP2"},
  };
  for (const auto& c : jobs) {
    _job* j = AddJob(host, c[0], "L", 1, 1, 0);
    FH_SET(j->PARENTJOBCODE, c[1]);
  }
  Attach();
  ASSERT_EQ(plan.NewIndex(), 0);
  auto expectAsSearched = [&](const _job& j, const char* when) {
    auto children = plan.m_mapParentPrefix.find(std::string((LPCSTR)plan.JobCodePrefix(j.JOBCODE)));
    const CJobList* pChildren = plan.RelatedJobGroup(&j, true);
    EXPECT_EQ(pChildren, children == plan.m_mapParentPrefix.end() ? NULL : &children->second) << j.JOBCODE << when;
    const CJobList* pParents = plan.RelatedJobGroup(&j, false);
    if (j.PARENTJOBCODE[0] == '\0') {
      EXPECT_EQ(pParents, nullptr) << j.JOBCODE << when;
      return;
    }
    auto parents = plan.m_mapJobPrefix.find(std::string((LPCSTR)plan.JobCodePrefix(j.PARENTJOBCODE)));
    EXPECT_EQ(pParents, parents == plan.m_mapJobPrefix.end() ? NULL : &parents->second) << j.JOBCODE << when;
  };
  _job* rows = host.Rows<_job>();
  const int n = host.Count<_job>();
  for (int i = 0; i < n; i++) expectAsSearched(rows[i], " built");
  // A group in front of every other moves them all one place on.
  plan.m_mapJobPrefix["0"].Edit().push_back(&rows[0]);
  plan.m_mapParentPrefix["0"].Edit().push_back(&rows[0]);
  for (int i = 0; i < n; i++) expectAsSearched(rows[i], " after a group was added");
  // Rows rewritten without a new build: the hints name the groups of the old codes.
  std::swap(rows[0].JOBCODE, rows[3].JOBCODE);
  std::swap(rows[1].PARENTJOBCODE, rows[4].PARENTJOBCODE);
  for (int i = 0; i < n; i++) expectAsSearched(rows[i], " after rows were rewritten");
  const _job copy = rows[2];
  expectAsSearched(copy, " (a copy)");
  plan.m_mapJobPrefix.CheckInvariants();
  plan.m_mapParentPrefix.CheckInvariants();
}

// A table written lot by lot is sorted lot by lot (each lot apart, then the lots); that must
// give the very order a sort of the whole table gives, ties included (the first of equal
// entries is the one a search meets). Tables: lots in falling process order written out of
// code order; a lot whose rows tie; lots whose job codes interleave; a lot written in two
// places; lots of one row; and 1,200 rows, of 100 shared items and then of items of their own
// (item groups are made through a hash while the items are shared, by the sort when not).
TEST_F(LifeFixture, ALotByLotTableSortsAsTheWholeTableSorts) {
  struct Row {
    const char *code, *lot;
    int order, jobNo;
  };
  auto lotOf = [](const char* lot, std::initializer_list<int> orders) {
    std::vector<Row> rows;
    for (int k : orders) rows.push_back(Row{nullptr, lot, k, 0});
    return rows;
  };
  auto concat = [](std::initializer_list<std::vector<Row> > parts) {
    std::vector<Row> all;
    for (const std::vector<Row>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<std::vector<Row> > tables = {
      concat({lotOf("M3", {4, 3, 2, 1}), lotOf("M1", {4, 3, 2, 1}), lotOf("M2", {1, 3, 2, 4})}),
      concat({lotOf("M3", {4, 3, 2, 1}), {{"T:1", "T", 1, 0}, {"T:1", "T", 1, 0}, {"T:0", "T", 1, 0}, {"T:2", "T", 2, 0}},
              lotOf("M1", {2, 1, 3})}),
      {{"X:1", "A", 1, 0}, {"X:3", "A", 2, 0}, {"X:5", "A", 3, 0}, {"X:2", "B", 1, 0}, {"X:4", "B", 2, 0}, {"X:6", "B", 3, 0}},
      concat({lotOf("M1", {4, 3}), lotOf("M2", {3, 2, 1}), lotOf("M1", {2, 1}), lotOf("M3", {2, 1})}),
      concat({lotOf("S3", {1}), lotOf("S1", {1}), lotOf("S2", {1}), lotOf("M1", {2, 1})}),
      // Lot codes that fill their field (no zero) and differ in its last byte only.
      concat({lotOf("ABCDEFGHIJKLMNOPR", {2, 1}), lotOf("ABCDEFGHIJKLMNOPQ", {3, 2, 1}), lotOf("ABCDEFGHIJKLMNOP", {2, 1})}),
  };
  std::vector<std::string> bigLots;
  for (int l = 299; l >= 0; l--) bigLots.push_back("N" + std::to_string(l));
  std::vector<Row> big;
  for (const std::string& lot : bigLots)
    for (const Row& r : lotOf(lot.c_str(), {4, 3, 2, 1})) big.push_back(r);
  tables.push_back(big);
  tables.push_back(big);
  for (size_t t = 0; t < tables.size(); t++) {
    CFakeHost h;
    _item it = {};
    FH_SET(it.ITEMCODE, "I");
    FH_SET(it.BATCH, " ");
    h.Add(it);
    const int nItems = t + 1 == tables.size() ? 1 << 30 : tables[t].size() > 1000 ? 100 : 2;
    for (const Row& r : tables[t]) {
      char code[48];
      if (r.code != nullptr)
        snprintf(code, sizeof code, "%s", r.code);
      else
        snprintf(code, sizeof code, "%s:001:P:%d:0000", r.lot, r.order);
      _job* j = AddJob(h, code, r.lot, 1, r.order, r.jobNo);
      if (strlen(r.lot) >= sizeof j->LOTCODE) memcpy(j->LOTCODE, r.lot, sizeof j->LOTCODE);
      FH_SET(j->PARENTJOBCODE, code);
      snprintf(j->ITEMCODE, sizeof j->ITEMCODE, "I%d", nItems == 2 ? r.order % 2 : h.Count<_job>() % nItems);
    }
    CVelkPlan p;
    p.AttachMasterHeader(h.Master());
    p.AttachPlanHeader(h.Plan());
    ASSERT_EQ(p.NewIndex(), 0) << t;
    const int n = h.Count<_job>();
    _job* rows = h.Rows<_job>();
    std::vector<_job*> byCode, byLotProc;
    for (int i = 0; i < n; i++) byCode.push_back(&rows[i]);
    byLotProc = byCode;
    std::sort(byCode.begin(), byCode.end(), [](const _job* a, const _job* b) { return strcmp(a->JOBCODE, b->JOBCODE) < 0; });
    std::sort(byLotProc.begin(), byLotProc.end(), [](const _job* a, const _job* b) {
      const int r = strcmp(a->LOTCODE, b->LOTCODE);
      if (r != 0) return r < 0;
      if (a->LOTNUMBER != b->LOTNUMBER) return a->LOTNUMBER < b->LOTNUMBER;
      if (a->PROCESSORDER != b->PROCESSORDER) return a->PROCESSORDER < b->PROCESSORDER;
      return a->JOBNUMBER < b->JOBNUMBER;
    });
    ASSERT_EQ(p.m_nJobByCodeCount, n);
    ASSERT_EQ(p.m_nJobByLotProcCount, n);
    for (int i = 0; i < n; i++) {
      EXPECT_EQ(p.m_pJobByCode[i].m_pJob, byCode[(size_t)i]) << t << " " << i;
      EXPECT_EQ(p.m_pJobByLotProc[i].m_pJob, byLotProc[(size_t)i]) << t << " " << i;
    }
    std::map<std::string, std::vector<_job*> > prefixes, items;
    for (int i = 0; i < n; i++) {
      prefixes[(LPCSTR)p.JobCodePrefix(rows[i].JOBCODE)].push_back(&rows[i]);
      items[rows[i].ITEMCODE].push_back(&rows[i]);
    }
    EXPECT_TRUE(p.m_mapJobPrefix == prefixes) << t;
    EXPECT_TRUE(p.m_mapParentPrefix == prefixes) << t;
    EXPECT_TRUE(p.m_mapItemJobs == items) << t;
    p.m_mapJobPrefix.CheckInvariants();
    p.m_mapItemJobs.CheckInvariants();
    // The passes' job-by-lot index: each row's place in its run of lot rows, the entries as a
    // sort of them all by lot code, lot number and place orders them.
    std::vector<std::pair<_job*, int> > byLotPos;
    for (int i = 0; i < n; i++) {
      const bool bSameLot = i > 0 && rows[i].LOTNUMBER == rows[i - 1].LOTNUMBER &&
                            strncmp(rows[i].LOTCODE, rows[i - 1].LOTCODE, sizeof rows[i].LOTCODE) == 0;
      byLotPos.emplace_back(&rows[i], bSameLot ? byLotPos.back().second + 1 : 0);
    }
    std::sort(byLotPos.begin(), byLotPos.end(), [](const std::pair<_job*, int>& a, const std::pair<_job*, int>& b) {
      const int r = strncmp(a.first->LOTCODE, b.first->LOTCODE, sizeof a.first->LOTCODE);
      if (r != 0) return r < 0;
      if (a.first->LOTNUMBER != b.first->LOTNUMBER) return a.first->LOTNUMBER < b.first->LOTNUMBER;
      return a.second < b.second;
    });
    delete[] p.m_pJobByLot;
    p.m_pJobByLot = new CJobIndex[n + 2];
    p.m_nJobByLotCount = n;
    ASSERT_EQ(p.SortJobsByLot(), 0);
    for (int i = 0; i < n; i++) {
      EXPECT_EQ(p.m_pJobByLot[i].m_pJob, byLotPos[(size_t)i].first) << t << " " << i;
      EXPECT_EQ(p.m_pJobByLot[i].m_nPosition, byLotPos[(size_t)i].second) << t << " " << i;
    }
  }
}

// The item and order look-ups go through a hash of their sorted indexes; each must answer what
// the binary search answers: for unique codes, for a code two rows share (the search's pick),
// for a code that fills its field without a zero, for absent codes, and for an order search
// limited to the first entries of the index.
TEST_F(LifeFixture, ItemAndOrderLookUpsAnswerAsTheSearchDoes) {
  std::string full(sizeof(((_item*)0)->ITEMCODE), 'F');
  const std::vector<std::string> codes = {"I2", "DUP", "品目", "DUP", "ABCDEFGHIJKLMNOPQRS", full, "A"};
  for (const std::string& c : codes) AddItemAndOrder(host, c);
  host.SetFlags(1);
  Attach();
  ASSERT_EQ(plan.NewIndex(), 0);
  plan.m_itemCodes.CheckInvariants(plan.m_nItemCount);
  plan.m_orderCodes.CheckInvariants(plan.m_nOrderCount);
  std::vector<std::string> asked = codes;
  for (const char* absent : {"", "DU", "DUPE", "品", "ABCDEFGHIJKLMNOPQR", "Z"}) asked.push_back(absent);
  asked.push_back(std::string(sizeof(((_order*)0)->LOTCODE), 'F'));
  auto answers = [&]() {
    std::vector<const void*> v;
    for (const std::string& c : asked) {
      v.push_back(plan.FindItem(c.c_str()));
      v.push_back(plan.FindOrder(c.c_str()));
      v.push_back(plan.FindOrder(c.c_str(), 3));
    }
    return v;
  };
  const std::vector<const void*> hashed = answers();
  EXPECT_NE(hashed[0], nullptr);  // "I2"
  plan.m_itemCodes.Refuse();
  plan.m_orderCodes.Refuse();
  const std::vector<const void*> searched = answers();
  for (size_t i = 0; i < asked.size() * 3; i++) EXPECT_EQ(hashed[i], searched[i]) << asked[i / 3] << " " << i % 3;
}

// The item and order indexes come out in the order a sort of the rows by the whole code gives:
// codes alike in their first sixteen bytes, one that fills its field without a zero, and, when
// two rows share a code, the very order std::sort over the rows' entries leaves them in.
TEST_F(LifeFixture, TheCodeIndexesSortAsASortOfTheRowsDoes) {
  const std::string full(sizeof(((_order*)0)->LOTCODE), 'F');
  for (bool bShared : {false, true}) {
    std::vector<std::string> codes = {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRR", full, "品目", "A", "ABCDEFGHIJKLMNOP",
                                      "ABCDEFGHIJKLMNOPA", "Z", "I2"};
    // Enough rows for std::sort to leave its insertion sort, which keeps equal codes in row
    // order where the partitions do not.
    for (int k = 0; k < 40; k++)
      codes.push_back(bShared ? "C" + std::to_string(k * 7 % 5) : "ABCDEFGHIJKLMNOP" + std::to_string(k * 13 % 40));
    CFakeHost h;
    for (const std::string& c : codes) AddItemAndOrder(h, c);
    CVelkPlan p;
    p.AttachMasterHeader(h.Master());
    p.AttachPlanHeader(h.Plan());
    ASSERT_EQ(p.NewIndex(), 0);
    auto sortedRows = [](auto* pRows, int n, auto field) {
      typedef std::remove_reference_t<decltype(*pRows)> Row;
      std::vector<Row*> v;
      for (int i = 0; i < n; i++) v.push_back(&pRows[i]);
      std::sort(v.begin(), v.end(), [&](Row* a, Row* b) {
        return VelkFieldCompare(field(*a), sizeof field(*a), field(*b), sizeof field(*b)) < 0;
      });
      return v;
    };
    const std::vector<_item*> items =
        sortedRows(h.Rows<_item>(), h.Count<_item>(), [](_item& r) -> char(&)[sizeof r.ITEMCODE] { return r.ITEMCODE; });
    const std::vector<_order*> orders =
        sortedRows(h.Rows<_order>(), h.Count<_order>(), [](_order& r) -> char(&)[sizeof r.LOTCODE] { return r.LOTCODE; });
    ASSERT_EQ(p.m_nItemCount, (int)items.size());
    ASSERT_EQ(p.m_nOrderCount, (int)orders.size());
    for (size_t i = 0; i < items.size(); i++) EXPECT_EQ(p.m_pItemIndex[i].m_pItem, items[i]) << i << " " << bShared;
    for (size_t i = 0; i < orders.size(); i++) EXPECT_EQ(p.m_pOrderIndex[i].m_pOrder, orders[i]) << i << " " << bShared;
  }
}

// Owned time-line entries come from the pool in blocks; a released one is the next one made,
// the count follows makes and releases across a block's end, and a trial entry released is
// freed without touching the count.
TEST(TimelineEntryPool, ReusesReleasedEntriesAndCountsTheLiveOnes) {
  CTimelineEntryPool pool;
  std::vector<CTimelineEntry*> made;
  CTimelineEntry image = {};
  for (int i = 0; i < 600; i++) {
    image.nJobLink = i;
    made.push_back(pool.Make(image));
    EXPECT_EQ(made.back()->nJobLink, i);
    EXPECT_EQ(made.back()->bPooled, 1);
  }
  EXPECT_EQ(pool.size(), 600u);
  for (int i = 1; i < 600; i++) EXPECT_NE(made[(size_t)i], made[(size_t)i - 1]);
  pool.Release(made[300]);
  pool.Release(made[5]);
  EXPECT_EQ(pool.size(), 598u);
  image.nJobLink = -1;
  EXPECT_EQ(pool.Make(image), made[5]);
  EXPECT_EQ(pool.Make(image), made[300]);
  EXPECT_EQ(made[300]->nJobLink, -1);
  CTimelineEntry* trial = new CTimelineEntry(image);
  trial->bPooled = 0;
  pool.Release(trial);
  EXPECT_EQ(pool.size(), 600u);
  pool.Clear();
  EXPECT_EQ(pool.size(), 0u);
}


// The group map keeps std::map's order and answers as one: keys that begin one another, bytes
// above 0x7F (code page 932's lead bytes order after ASCII), groups added between others by
// an edit, and look-ups of keys it does not hold.
TEST(JobGroupMap, OrdersAndFindsAsAnOrderedMap) {
  _job rows[8] = {};
  const char* keys[] = {"B", "A:1", "A", "\x88\x9f", "", "A:10", "B", "A:1"};
  CJobGroupMap groups;
  std::map<std::string, std::vector<_job*> > expected;
  for (int i = 0; i < 8; i++) {
    groups[keys[i]].Edit().push_back(&rows[i]);
    expected[keys[i]].push_back(&rows[i]);
    groups.CheckInvariants();
  }
  EXPECT_TRUE(groups == expected);
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_EQ(groups.begin()->first, "");
  EXPECT_EQ((groups.end() - 1)->first, "\x88\x9f");
  ASSERT_NE(groups.find("A:1"), groups.end());
  EXPECT_EQ(groups.find(std::string("A:1"))->second, (std::vector<_job*>{&rows[1], &rows[7]}));
  for (const char* missing : {"A:", "A:100", "C", "\x88"}) EXPECT_EQ(groups.find(missing), groups.end()) << missing;
  // The build's way in: keys in order after every key held, each with its stretch of the
  // shared job array; a copy points into its own array, an edit gives a group its own list.
  CJobGroupMap built;
  built.Reserve(3, 4);
  _job** p = built.AppendLast("A", 1, 2);
  p[0] = &rows[0];
  p[1] = &rows[3];
  built.AppendLast("A:1", 3, 1)[0] = &rows[1];
  built.AppendLast("B\0x", 1, 1)[0] = &rows[2];  // the length says where the key ends
  built.CheckInvariants();
  EXPECT_EQ(built.find("B")->second, (std::vector<_job*>{&rows[2]}));
  CJobGroupMap copy(built);
  built.find("A")->second.Edit().push_back(&rows[4]);
  built.Reserve(1, 8);  // the array moves: the stretches go with it
  built.AppendLast("C", 1, 1)[0] = &rows[5];
  built.find("A:1")->second.Edit()[0] = &rows[6];
  built.CheckInvariants();
  copy.CheckInvariants();
  const std::map<std::string, std::vector<_job*> > expectBuilt = {
      {"A", {&rows[0], &rows[3], &rows[4]}}, {"A:1", {&rows[6]}}, {"B", {&rows[2]}}, {"C", {&rows[5]}}};
  const std::map<std::string, std::vector<_job*> > expectCopy = {
      {"A", {&rows[0], &rows[3]}}, {"A:1", {&rows[1]}}, {"B", {&rows[2]}}};
  EXPECT_TRUE(built == expectBuilt);
  EXPECT_TRUE(copy == expectCopy);
  built.clear();
  EXPECT_TRUE(built.empty());
}

}  // namespace index_life_cycle_test
