// The explosion of one lot into work jobs: job codes, levels and links, batch splits,
// defect rate and rounding, the structure's error paths, and the lot multiple of the
// recorded batch quantities.
#include "MrpFixture.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_explode_test {

namespace {
struct ItemSpec {
  const char* code;
  const char* type;
  const char* batch;
  double batchQty;
  double defectRate;
  double roundQty;
};

void AddItemRow(CFakeHost& h, const ItemSpec& s) {
  _item it = {};
  FH_SET(it.ITEMCODE, s.code);
  FH_SET(it.ITEMTYPE, s.type);
  FH_SET(it.BATCH, s.batch);
  it.BATCHQTY = s.batchQty;
  it.DEFECTIVEPRODUCTRATE = s.defectRate;
  it.ROUNDQTY = s.roundQty;
  h.Add(it);
}

void AddComp(CFakeHost& h, const char* final, const char* out, const char* in, const char* process, int order,
             double required = 1, const char* edition = "") {
  _composition c = {};
  FH_SET(c.FINALITEMCODE, final);
  FH_SET(c.OUTITEMCODE, out);
  FH_SET(c.INITEMCODE, in);
  FH_SET(c.PROCESSCODE, process);
  FH_SET(c.EDITIONCODE, edition);
  c.PROCESSORDER = order;
  c.REQUIREDVALUE = required;
  h.Add(c);
}

void AddAbility(CFakeHost& h, const char* item, const char* res) {
  _ability a = {};
  FH_SET(a.ITEMCODE, item);
  FH_SET(a.RESCODE, res);
  a.REQUESTQTY = 1;
  h.Add(a);
}

struct ExplodeFixture : MrpHostFixture {
  std::vector<CMrpJob> jobs;
  _lot lot = {};
  void SetUp() override { Prepare(host); }
  static void Prepare(CFakeHost& h) {
    SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    AddResource(h, "R1");
    AddResource(h, "S1", "", "S");
    AddItemRow(h, {"BUY", "P", "", 0, 0, 0});  // bought: no structure of its own
  }
  int Explode(double qty, const char* edition = "") { return Explode(host, qty, edition); }
  // Explodes lot 1 of ORD1 (item FIN) of the given quantity; the lot row is the run's.
  int Explode(CFakeHost& host, double qty, const char* edition = "") {
    jobs.clear();
    _order o = {};
    FH_SET(o.LOTCODE, "ORD1");
    FH_SET(o.ITEMCODE, "FIN");
    FH_SET(o.RESERVE1, edition);
    o.QTY = qty;
    host.Add(o);
    FH_SET(lot.LOTCODE, "ORD1");
    lot.LOTNUMBER = 1;
    lot.QTY = qty;
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.ReadMrpParameters(), 0);
    mrp.m_mapNewLot[CVelkMrp::LotKey("ORD1", 1)] = &lot;
    int counter = 0;
    std::vector<size_t> none;
    int r = mrp.ExplodeStructure(jobs, none, mrp.m_mapOrder["ORD1"], &lot, &counter, 0, NULL, NULL, 0.0, 1.0);
    msg = (LPCSTR)mrp.m_strMsg;
    batchLcm = mrp.m_vecBatchLcm;
    lcmMet = mrp.m_bBatchLcmMet != FALSE;
    splitMet = mrp.m_bBatchSplitMet != FALSE;
    return r;
  }
  std::string Formatted(UINT id, const char* a, const char* b, const char* c = "") {
    CString s;
    s.Format(Msg(id).c_str(), a, b, c);
    return (LPCSTR)s;
  }
  std::string msg;
  std::vector<std::pair<double, int> > batchLcm;
  bool lcmMet = false, splitMet = false;
};
}  // namespace

// FIN made at P10 from SUB and a material, SUB made at P20 from a bought part.
TEST_F(ExplodeFixture, CodesLevelsLinksAndBands) {
  AddItemRow(host, {"FIN", "P", "", 0, 0, 0});
  AddItemRow(host, {"SUB", "P", "", 0, 0, 0});
  AddItemRow(host, {"MAT", "M", "", 0, 0, 0});
  AddComp(host, "FIN", "FIN", "SUB", "P10", 1, 2);  // two SUB per FIN
  AddComp(host, "FIN", "FIN", "MAT", "P10", 1);
  AddComp(host, "FIN", "SUB", "BUY", "P20", 2);
  AddAbility(host, "FIN", "S1");
  AddAbility(host, "FIN", "R1");
  AddAbility(host, "SUB", "R1");
  ASSERT_EQ(Explode(100), 0) << msg;
  ASSERT_EQ(jobs.size(), 2u);
  const _job& top = jobs[0].m_job;
  const _job& sub = jobs[1].m_job;
  EXPECT_STREQ(top.JOBCODE, "ORD1:001:P10:1:0000");
  EXPECT_STREQ(sub.JOBCODE, "ORD1:001:P20:2:0000");
  EXPECT_EQ(top.PROCESSLEVEL, 1);
  EXPECT_EQ(sub.PROCESSLEVEL, 2);
  EXPECT_EQ(top.QTY, 100);
  EXPECT_EQ(sub.QTY, 200);
  EXPECT_STREQ(top.PARENTJOBCODE, "");
  EXPECT_STREQ(top.CHILDJOBCODE, "ORD1:001:P20:2:0000");
  EXPECT_STREQ(sub.PARENTJOBCODE, "ORD1:001:P10:1:0000");
  EXPECT_STREQ(top.FIXEDFLAG, "U");
  EXPECT_STREQ(top.RESERVE1, "*         0010 0");
  EXPECT_STREQ(sub.RESERVE1, "*         0020 0");
  // The material takes no band: SUB, the one made input, has the whole band of FIN.
  EXPECT_EQ(sub.LOTGANTTOFFSET, 0.0);
  EXPECT_EQ(sub.LOTGANTTHEIGHT, 1.0);
  // The main resource is the first capability that is not a sub-resource.
  ASSERT_EQ(jobs[0].m_lstAsr.size(), 1u);
  EXPECT_STREQ(jobs[0].m_lstAsr[0].RESCODE, "R1");
  EXPECT_STREQ(jobs[0].m_lstAsr[0].JOBCODE, "ORD1:001:P10:1:0000");
}

TEST_F(ExplodeFixture, QuantitiesBatchesAndRounding) {
  struct Case {
    const char* batch;
    double batchQty, defect, round, lotQty;
    std::vector<double> qtys;
    std::vector<int> numbers;
    double lotAfter;
  };
  const Case cases[] = {
      {"0", 40, 0, 0, 100, {40, 40, 20}, {1, 2, 3}, 100},
      {"1", 40, 0, 0, 100, {40, 40, 40}, {1, 2, 3}, 100},
      {"0", 40, 0, 0, 40, {40}, {0}, 40},
      {"0", 0, 0, 0, 100, {100}, {0}, 100},
      {"", 0, 10, 0, 100, {110}, {0}, 110},
      {"", 0, 0, 12, 25, {36}, {0}, 25},
      {"", 0, 0, 12, 24, {24}, {0}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("BATCH ") + c.batch + " lot " + std::to_string(c.lotQty));
    CFakeHost h;
    Prepare(h);
    AddItemRow(h, {"FIN", "P", c.batch, c.batchQty, c.defect, c.round});
    AddComp(h, "FIN", "FIN", "BUY", "P10", 1);
    AddAbility(h, "FIN", "R1");
    ASSERT_EQ(Explode(h, c.lotQty), 0) << msg;
    ASSERT_EQ(jobs.size(), c.qtys.size());
    for (size_t i = 0; i < jobs.size(); i++) {
      EXPECT_DOUBLE_EQ(jobs[i].m_job.QTY, c.qtys[i]);
      EXPECT_EQ(jobs[i].m_job.JOBNUMBER, c.numbers[i]);
      EXPECT_DOUBLE_EQ(jobs[i].m_job.LOTGANTTHEIGHT, 1.0 / (double)jobs.size());
    }
    EXPECT_DOUBLE_EQ(lot.QTY, c.lotAfter);
    EXPECT_EQ(lcmMet, strcmp(c.batch, "1") == 0);
    EXPECT_EQ(splitMet, strcmp(c.batch, "0") == 0);
    if (strcmp(c.batch, "1") == 0) {
      ASSERT_EQ(batchLcm.size(), 1u);
      EXPECT_EQ(batchLcm[0], std::make_pair(40.0, 1));
    }
  }
  EXPECT_STREQ(jobs[0].m_job.JOBCODE, "ORD1:001:P10:1:0000");
}

TEST_F(ExplodeFixture, StructureVariantsSelectRows) {
  AddItemRow(host, {"FIN", "P", "", 0, 0, 0});
  AddItemRow(host, {"SUBA", "P", "", 0, 0, 0});
  AddItemRow(host, {"SUBB", "P", "", 0, 0, 0});
  AddComp(host, "FIN", "FIN", "SUBA", "PA", 1, 1, "A");
  AddComp(host, "FIN", "FIN", "SUBB", "PB", 1, 1, "B");
  AddAbility(host, "FIN", "R1");
  ASSERT_EQ(Explode(10, "B"), 0) << msg;
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_STREQ(jobs[0].m_job.JOBCODE, "ORD1:001:PB:1:0000");
}

TEST_F(ExplodeFixture, StructureFaultsStopTheLotWithTheirMessage) {
  // No structure for the ordered item.
  AddItemRow(host, {"FIN", "P", "", 0, 0, 0});
  EXPECT_EQ(Explode(10), -1);
  EXPECT_EQ(msg, Formatted(IDS_VELK_NO_ORDER_STRUCTURE, "ORD1", "FIN"));
  EXPECT_TRUE(jobs.empty());
}

TEST_F(ExplodeFixture, OnlySubResourcesGiveNoMainResource) {
  AddItemRow(host, {"FIN", "P", "", 0, 0, 0});
  AddComp(host, "FIN", "FIN", "BUY", "P10", 1);
  AddAbility(host, "FIN", "S1");
  EXPECT_EQ(Explode(10), -1);
  EXPECT_EQ(msg, Formatted(IDS_VELK_NO_MAIN_ABILITY, "ORD1:001:P10:1:0000", "FIN"));
}

TEST_F(ExplodeFixture, AnItemThatIsItsOwnInputStopsAtTheProcessLimit) {
  AddItemRow(host, {"FIN", "P", "", 0, 0, 0});
  AddComp(host, "FIN", "FIN", "FIN", "P10", 1);
  AddAbility(host, "FIN", "R1");
  EXPECT_EQ(Explode(1), -1);
  EXPECT_EQ(msg, Formatted(IDS_VELK_STRUCTURE_CYCLE, "ORD1", "FIN"));
  EXPECT_EQ(jobs.size(), 1000u);
}

// The multiple a lot is raised to: quantities below 1 are left out, and a multiple past the
// cap is given up rather than wrapped or divided by zero.
TEST(BatchLotMultiple, CommonMultipleOfTheRecordedQuantities) {
  struct Case {
    std::vector<double> qtys;
    double expected;
  };
  const Case cases[] = {
      {{}, 0},        {{4, 6}, 12},       {{2.5}, 2.5},        {{4, 4}, 4},
      {{0}, 0},       {{0.5, 4, 6}, 12},  {{0.5, 0.3}, 0},     {{6.9, 4.2}, 12},
      {{2000000000, 3}, 0},               {{1e300, 2}, 0},     {{65536, 65537}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<double, int> > b;
    for (double q : c.qtys) b.push_back(std::make_pair(q, 1));
    EXPECT_EQ(CVelkMrp::BatchLotMultiple(b), c.expected) << ::testing::PrintToString(c.qtys);
  }
}

TEST(RoundToMultiple, StepsUpOnARemainder) {
  EXPECT_EQ(CVelkPlan::RoundToMultiple(25, 12, 1), 36);
  EXPECT_EQ(CVelkPlan::RoundToMultiple(24, 12, 1), 24);
  EXPECT_EQ(CVelkPlan::RoundToMultiple(25, 12, 0), 24);
  EXPECT_EQ(CVelkPlan::RoundToMultiple(25, 0, 1), 25);
  EXPECT_EQ(CVelkPlan::RoundToMultiple(-25, 12, 1), -36);
}

// Under KP_BATCHLOTQTYMOD a lot that met whole-batch items is raised to the common multiple
// of their batch quantities and exploded again; a batch quantity below 1 is left out.
TEST_F(ExplodeFixture, LotRaisedToTheBatchMultiple) {
  struct Case {
    double finBatch, subBatch, lotQty;
    bool lotQtyMod;
    double lotAfter;
    size_t jobs;
  };
  const Case cases[] = {
      {4, 6, 25, true, 36, 9 + 6},
      {0.5, 4, 25, true, 28, 56 + 7},
      {4, 6, 25, false, 25, 7 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finBatch) + " " + std::to_string(c.subBatch));
    CFakeHost h;
    Prepare(h);
    AddItemRow(h, {"FIN", "P", "1", c.finBatch, 0, 0});
    AddItemRow(h, {"SUB", "P", "1", c.subBatch, 0, 0});
    AddComp(h, "FIN", "FIN", "SUB", "P10", 1);
    AddComp(h, "FIN", "SUB", "BUY", "P20", 2);
    AddAbility(h, "FIN", "R1");
    AddAbility(h, "SUB", "R1");
    _order o = {};
    FH_SET(o.LOTCODE, "ORD1");
    FH_SET(o.ITEMCODE, "FIN");
    o.QTY = c.lotQty;
    h.Add(o);
    _lot run = {}, saved = {};
    FH_SET(run.LOTCODE, "ORD1");
    run.LOTNUMBER = 1;
    run.QTY = c.lotQty;
    saved = run;
    CVelkMrp mrp(h.Master(), h.Plan());
    ASSERT_EQ(mrp.ReadMrpParameters(), 0);
    mrp.m_bBatchLotQtyMod = c.lotQtyMod;
    mrp.m_mapNewLot[CVelkMrp::LotKey("ORD1", 1)] = &saved;
    std::vector<CMrpJob> work;
    std::vector<size_t> none;
    int counter = 0;
    ASSERT_EQ(mrp.ExplodeStructure(work, none, mrp.m_mapOrder["ORD1"], &run, &counter, 0, NULL, NULL, 0.0, 1.0), 0)
        << (LPCSTR)mrp.m_strMsg;
    ASSERT_EQ(mrp.StoreLotJobs(work, mrp.m_mapOrder["ORD1"], &run), 0);
    EXPECT_TRUE(work.empty());
    EXPECT_TRUE(mrp.m_vecBatchLcm.empty());
    EXPECT_DOUBLE_EQ(run.QTY, c.lotAfter);
    EXPECT_DOUBLE_EQ(saved.QTY, c.lotAfter);
    const std::vector<CMrpJob>& stored = mrp.m_mapNewJobs[CVelkMrp::LotKey("ORD1", 1)];
    ASSERT_EQ(stored.size(), c.jobs);
    double finTotal = 0;
    for (const CMrpJob& j : stored)
      if (j.m_job.PROCESSORDER == 1) finTotal += j.m_job.QTY;
    EXPECT_DOUBLE_EQ(finTotal, c.lotQtyMod ? c.lotAfter : 28);
  }
}

// A batch-split input below a parent split into as many jobs: BATCH "2" links job to job,
// BATCH "0" links every input job to the first parent and the parents to the first input.
TEST_F(ExplodeFixture, SplitJobsLinkedOneToOneOrToTheFirst) {
  for (const char* subBatch : {"2", "0"}) {
    SCOPED_TRACE(subBatch);
    CFakeHost h;
    Prepare(h);
    AddItemRow(h, {"FIN", "P", "0", 40, 0, 0});
    AddItemRow(h, {"SUB", "P", subBatch, 40, 0, 0});
    AddComp(h, "FIN", "FIN", "SUB", "P10", 1);
    AddComp(h, "FIN", "SUB", "BUY", "P20", 2);
    AddAbility(h, "FIN", "R1");
    AddAbility(h, "SUB", "R1");
    ASSERT_EQ(Explode(h, 100), 0) << msg;
    ASSERT_EQ(jobs.size(), 6u);
    bool oneToOne = strcmp(subBatch, "2") == 0;
    for (int j = 0; j < 3; j++) {
      const _job& fin = jobs[j].m_job;
      const _job& sub = jobs[3 + j].m_job;
      EXPECT_EQ(sub.JOBNUMBER, j + 1);
      EXPECT_EQ(std::string(sub.PARENTJOBCODE), oneToOne ? fin.JOBCODE : jobs[0].m_job.JOBCODE);
      EXPECT_EQ(std::string(fin.CHILDJOBCODE), oneToOne ? sub.JOBCODE : jobs[3].m_job.JOBCODE);
      EXPECT_EQ(sub.RESERVE1[13], oneToOne ? '2' : '0');
      EXPECT_EQ(fin.RESERVE1[13], oneToOne ? '1' : '0');
      EXPECT_EQ(std::string(sub.RESERVE1 + 10, 3), oneToOne ? "001" : "002");
      EXPECT_DOUBLE_EQ(sub.LOTGANTTOFFSET, j / 3.0);
    }
  }
}

}  // namespace mrp_explode_test
