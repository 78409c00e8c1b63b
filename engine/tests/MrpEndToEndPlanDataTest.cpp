// The plan-data stage of a data-creation run: every enabled lot of every order exploded into
// jobs and written lot by lot, disabled and kept lots left alone, a failing explosion
// disabling only its lot, the write failure, orders held back for the consolidated pass, and
// the consumers of consolidated jobs re-pointed at the merged group.
#include "MrpPlantFixture.h"
#include "VelkRes.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_end_to_end_plan_data_test {

using namespace plant;

namespace {
struct PlanDataFixture : MrpHostFixture {
  void SetUp() override { BuildPlant(host); }
  // The lots of the run written, as the run does before its plan-data stage.
  static void WriteLots(CVelkMrp& mrp) {
    ASSERT_EQ(mrp.CreateLots(), 0);
    ASSERT_EQ(mrp.SaveLots(), 0);
  }
  _lot* LotRow(const char* code, int no) {
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(host.Rows<_lot>()[i].LOTCODE, code) == 0 && host.Rows<_lot>()[i].LOTNUMBER == no)
        return &host.Rows<_lot>()[i];
    return NULL;
  }
  std::vector<std::string> JobCodes() {
    std::vector<std::string> out;
    for (int i = 0; i < host.Count<_job>(); i++) out.push_back(host.Rows<_job>()[i].JOBCODE);
    return out;
  }
};

std::vector<std::string> LotJobs(const char* lot) {
  std::string l = lot;
  return {l + ":P30:3:0000", l + ":P20:2:0000", l + ":P10:1:0000"};
}
}  // namespace

// The whole run on the plant: each lot's jobs in process order from the last process, links
// between the levels, the defect rate on the final job and on its lot, batch splits, and the
// main resource of every job.
TEST_F(PlanDataFixture, PlantRunWritesEveryLotsJobs) {
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    ASSERT_EQ(mrp.RunMrp(1), 0) << LogText();
  }
  const double q1 = 100 * 1.1, q3 = 50 * 1.1;
  EXPECT_EQ(JobLines(host), PlantJobs());
  struct LotQty {
    const char* code;
    int no;
    double qty;
  };
  for (const LotQty& l : {LotQty{"ORD1", 1, q1}, LotQty{"ORD1", 2, q1}, LotQty{"ORD1", 3, q3}, LotQty{"ORD2", 0, 100},
                          LotQty{"ORD3", 0, 100}}) {
    _lot* p = LotRow(l.code, l.no);
    ASSERT_NE(p, nullptr) << l.code << l.no;
    EXPECT_NEAR(p->QTY, l.qty, 1e-9) << l.code << l.no;
    EXPECT_STREQ(p->ENABLEDLOT, "Y");
  }
  // One assigned resource per job, written with its job: FIN on R1 (S1 is a sub-resource),
  // SUB on the first resource of its group, PART on R2.
  ASSERT_EQ(host.Count<_assignresource>(), host.Count<_job>());
  const char* mainRes[] = {"R2", "R1", "R1"};
  for (int i = 0; i < 9; i++) {
    const _assignresource& a = host.Rows<_assignresource>()[i];
    EXPECT_STREQ(a.JOBCODE, host.Rows<_job>()[i].JOBCODE);
    EXPECT_STREQ(a.RESCODE, mainRes[i % 3]) << a.JOBCODE;
    EXPECT_STREQ(a.RESTYPE, "M");
  }
  EXPECT_EQ(host.Slot<_job>().nModified, 1);
  EXPECT_EQ(host.Slot<_assignresource>().nModified, 1);
}

TEST_F(PlanDataFixture, DisabledKeptAndFailingLots) {
  struct Case {
    const char* name;
    int disabledLot;          // lot of ORD1 given ENABLEDLOT "N" in the run (0: none)
    const char* mark;         // lot mark of ORD1 ("" none)
    bool pegAndExtract;       // intermediate stock allocation with KP_BATCHEXTRACTENB
    bool breakOrd2;           // ORD2's item loses its structure
    std::vector<std::string> ord1Jobs;
    bool ord2Disabled;
  };
  std::vector<std::string> all1 = LotJobs("ORD1:001"), all2 = LotJobs("ORD1:002"), all3 = LotJobs("ORD1:003");
  std::vector<std::string> lots13 = all1, lots123 = all1;
  lots13.insert(lots13.end(), all3.begin(), all3.end());
  lots123.insert(lots123.end(), all2.begin(), all2.end());
  lots123.insert(lots123.end(), all3.begin(), all3.end());
  const Case cases[] = {
      {"second lot disabled", 2, "", false, false, lots13, false},
      {"lot with results", 0, "RESULT", false, false, {}, false},
      {"lot with quantity-fixed jobs", 0, "JOB", false, false, {}, false},
      {"marked lot under pegging and extraction", 0, "RESULT", true, false, lots123, false},
      {"failing explosion of another order", 0, "", false, true, lots123, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFakeHost h;
    BuildPlant(h);
    if (c.breakOrd2)
      for (int i = 0; i < h.Count<_composition>(); i++)
        if (strcmp(h.Rows<_composition>()[i].FINALITEMCODE, "BA0") == 0) FH_SET(h.Rows<_composition>()[i].FINALITEMCODE, "GONE");
    CVelkMrp mrp(h.Master(), h.Plan());
    mrp.m_bPegging = c.pegAndExtract;
    mrp.m_bBatchExtract = c.pegAndExtract;
    if (c.mark[0]) mrp.m_mapLotMark.insert(std::string("ORD1$") + c.mark);
    WriteLots(mrp);
    if (c.disabledLot) {
      // Disabled in the lot set of the run (as the lot selection leaves it).
      for (const CLotData& l : mrp.m_setRunLot)
        if (strcmp(l.m_pLot->LOTCODE, "ORD1") == 0 && l.m_pLot->LOTNUMBER == c.disabledLot) FH_SET(l.m_pLot->ENABLEDLOT, "N");
    }
    ASSERT_EQ(mrp.CreatePlanData(), 0);
    if (c.pegAndExtract) {
      // With stock allocation the jobs wait in the work map for the allocation's write.
      ASSERT_EQ(mrp.SavePlanMap(), 0);
    }
    std::vector<std::string> ord1;
    bool ord2Jobs = false, ord3Jobs = false;
    for (int i = 0; i < h.Count<_job>(); i++) {
      std::string code = h.Rows<_job>()[i].JOBCODE;
      if (code.compare(0, 5, "ORD1:") == 0) ord1.push_back(code);
      if (code.compare(0, 5, "ORD2:") == 0) ord2Jobs = true;
      if (code.compare(0, 5, "ORD3:") == 0) ord3Jobs = true;
    }
    EXPECT_EQ(ord1, c.ord1Jobs);
    EXPECT_EQ(ord2Jobs, !c.ord2Disabled);
    const _lot* ord2 = NULL;
    for (int i = 0; i < h.Count<_lot>(); i++)
      if (strcmp(h.Rows<_lot>()[i].LOTCODE, "ORD2") == 0) ord2 = &h.Rows<_lot>()[i];
    ASSERT_NE(ord2, nullptr);
    EXPECT_STREQ(ord2->ENABLEDLOT, c.ord2Disabled ? "N" : "Y");
    if (c.breakOrd2) {
      EXPECT_NE(std::string((LPCSTR)mrp.m_strMsg).find("ORD2"), std::string::npos);
    }
    EXPECT_TRUE(ord3Jobs);  // planned in every case
  }
}

TEST_F(PlanDataFixture, ARefusedWriteFailsAndNoOrdersEmptiesTheJobs) {
  {
    // The host refuses to grow JOB beyond its four rows: the first lot's jobs fit, the
    // second lot's do not; the stage fails with its message, the first lot's jobs stay and
    // no part of the second lot is written.
    CVelkMrp mrp(host.Master(), host.Plan());
    WriteLots(mrp);
    ASSERT_EQ(host.Slot<_job>().nCapacity, 4);
    host.m_bRefuseGrowth = true;
    EXPECT_EQ(mrp.CreatePlanData(), -1);
    host.m_bRefuseGrowth = false;
    EXPECT_EQ(JobCodes(), LotJobs("ORD1:001"));
    EXPECT_EQ(host.Count<_assignresource>(), 3);
    EXPECT_TRUE(mrp.m_mapNewJobs.empty());
    EXPECT_NE(LogText().find(Msg(IDS_VELK_PLANDATA_COPY_FAILED)), std::string::npos);
  }
  // A previous plan without orders left: its jobs go.
  CFakeHost h;
  AddPlantParams(h);
  AddPlantCalendar(h);
  _job j = {};
  FH_SET(j.JOBCODE, "OLD:001:P:1:0000");
  h.Add(j);
  _assignresource a = {};
  FH_SET(a.JOBCODE, "OLD:001:P:1:0000");
  h.Add(a);
  CVelkMrp mrp(h.Master(), h.Plan());
  EXPECT_EQ(mrp.CreatePlanData(), 0);
  EXPECT_EQ(h.Count<_job>(), 0);
  EXPECT_EQ(h.Count<_assignresource>(), 0);
  EXPECT_EQ(h.Slot<_job>().nModified, 1);
  EXPECT_EQ(h.Slot<_assignresource>().nModified, 1);
}

// Consolidation on: orders that meet a batch-produced item wait for the consolidated pass,
// the others are stored for the write after it; the consolidated pass makes the held orders'
// jobs once.
TEST_F(PlanDataFixture, BatchOrdersWaitForTheConsolidatedPass) {
  host.SetParam("KP_BATCHKIKANSEL", "1");
  CVelkMrp mrp(host.Master(), host.Plan());
  WriteLots(mrp);
  ASSERT_EQ(mrp.CreatePlanData(), 0);
  EXPECT_EQ(host.Count<_job>(), 0);  // nothing written yet
  std::vector<std::string> held;
  for (const COrderPtr& o : mrp.m_setConsolidOrder) held.push_back(o.m_pOrder->LOTCODE);
  EXPECT_EQ(held, (std::vector<std::string>{"ORD2", "ORD3"}));
  std::vector<std::string> stored;
  for (const auto& it : mrp.m_mapNewJobs) stored.push_back(it.first);
  EXPECT_EQ(stored, (std::vector<std::string>{"ORD1$001", "ORD1$002", "ORD1$003"}));
  // Candidates for the consolidation: the first job of each batch item.
  ASSERT_EQ(mrp.m_mapQtyLot.count("BA0"), 1u);
  EXPECT_STREQ(mrp.m_mapQtyLot["BA0"].front().m_job.JOBCODE, "ORD2:000:P40:1:0001");

  mrp.m_nConsolidPass = 1;
  EXPECT_EQ(mrp.CreateConsolidatedPlanData(), 0);
  EXPECT_EQ(mrp.CreateConsolidatedPlanData(), 0);  // a second pass replaces, never doubles
  ASSERT_EQ(mrp.m_mapNewJobs["ORD2$000"].size(), 3u);
  ASSERT_EQ(mrp.m_mapNewJobs["ORD3$000"].size(), 3u);
  ASSERT_EQ(mrp.SavePlanMap(), 0);
  EXPECT_EQ(host.Count<_job>(), 15);
  std::vector<std::string> codes = JobCodes();
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

// A job consolidated away ("0") hands its consumers to the merged group: the consumers' child
// link names the first job of the group made under the consolidated job's child key.
TEST_F(PlanDataFixture, ConsumersOfConsolidatedJobsPointAtTheGroup) {
  CVelkMrp mrp(host.Master(), host.Plan());
  auto work = [](const char* lot, int no, const char* process, int order, int jobNo) {
    _job j = {};
    FH_SET(j.LOTCODE, lot);
    j.LOTNUMBER = no;
    FH_SET(j.PROCESSCODE, process);
    j.PROCESSORDER = order;
    j.JOBNUMBER = jobNo;
    char code[64];
    snprintf(code, sizeof code, "%s:%03d:%s:%d:%04d", lot, no, process, order, jobNo);
    FH_SET(j.JOBCODE, code);
    return CMrpJob(j);
  };
  // Lot A's consumer C (process 1) and the merged supplier group in lot B, process 2, jobs 2
  // and 1 (listed out of order).
  mrp.m_mapNewJobs["A$001"] = {work("A", 1, "C", 1, 0)};
  mrp.m_mapNewJobs["B$001"] = {work("B", 1, "S", 2, 2), work("B", 1, "S", 2, 1)};
  _lot lot = {};
  _job gone = work("A", 1, "S", 2, 1).m_job;
  FH_SET(gone.EXTEND, "0");
  FH_SET(gone.PARENTJOBCODE, "A:001:C:1:0000");
  FH_SET(gone.CHILDJOBCODE, "B:001:S:2:0001");
  _job target = gone;
  FH_SET(target.EXTEND, "2");
  _job noParent = gone;
  FH_SET(noParent.PARENTJOBCODE, "");
  mrp.m_mapQtyLot["ITEM"] = {CQtyLotPtr(&lot, target, 1), CQtyLotPtr(&lot, gone, 1), CQtyLotPtr(&lot, noParent, 1)};
  EXPECT_EQ(mrp.LinkConsolidatedJobs(), 0);
  EXPECT_STREQ(mrp.m_mapNewJobs["A$001"][0].m_job.CHILDJOBCODE, "B:001:S:2:0001");
  ASSERT_EQ(mrp.m_mapConsolidChild.size(), 1u);
  const std::vector<CMrpJob>& group = mrp.m_mapConsolidChild["A:001:C:001"];
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0].m_job.JOBNUMBER, 1);  // in work-job order
  EXPECT_EQ(group[1].m_job.JOBNUMBER, 2);
  ASSERT_EQ(mrp.m_mapConsolidParent.size(), 1u);
  ASSERT_EQ(mrp.m_mapConsolidParent["B:001:S:002"].size(), 1u);
  EXPECT_STREQ(mrp.m_mapConsolidParent["B:001:S:002"][0].m_job.CHILDJOBCODE, "B:001:S:2:0001");
}

}  // namespace mrp_end_to_end_plan_data_test
