// Lot consolidation: the candidates of one item merged by consolidation kind and period, the
// merged quantities in the candidates and the lots, the child links and markers, the lot
// levels of lots that absorbed others, and the consolidated pass taking the merged quantity.
#include "MrpPlantFixture.h"
#include "VelkRes.h"

using namespace plant;

namespace {
struct Lot {
  const char* code;
  __time64_t due;
  double qty;
  const char* enabled;
};

struct ConsolidateFixture : MrpHostFixture {
  std::unique_ptr<CFakeHost> own;  // a fresh host per build
  std::unique_ptr<CVelkMrp> mrp;
  void TearDown() override {
    mrp.reset();
    own.reset();
  }
  // Items with their period in days, then the lots (all rows first: adding moves the table),
  // then the MRP object with the lots as the run wrote them.
  void Build(const char* kind, const std::vector<std::pair<const char*, int> >& items, const std::vector<Lot>& lots) {
    mrp.reset();
    own.reset(new CFakeHost());
    CFakeHost& host = *own;
    SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/02/08 00:00:00");
    host.SetParam("KP_BATCHKIKANSEL", kind);
    for (const auto& i : items) {
      _item it = {};
      FH_SET(it.ITEMCODE, i.first);
      FH_SET(it.BATCH, "0");
      it.BATCHSPAN = i.second;
      host.Add(it);
    }
    for (const Lot& l : lots) {
      _lot r = {};
      FH_SET(r.LOTCODE, l.code);
      r.LOTNUMBER = 1;
      r.EST = l.due;
      r.QTY = l.qty;
      FH_SET(r.ENABLEDLOT, l.enabled ? l.enabled : "Y");
      FH_SET(r.BATCHOWNER, "0");
      host.Add(r);
    }
    mrp.reset(new CVelkMrp(host.Master(), host.Plan()));
    for (int i = 0; i < host.Count<_lot>(); i++) {
      _lot& r = host.Rows<_lot>()[i];
      mrp->m_mapNewLot[CVelkMrp::LotKey(r.LOTCODE, r.LOTNUMBER)] = &r;
    }
  }
  _lot* LotRow(const char* code) { return mrp->m_mapNewLot[CVelkMrp::LotKey(code, 1)]; }
  // A candidate of the lot's job of the process order with its quantity.
  void Candidate(const char* item, const char* lot, int order, double qty) {
    _job j = {};
    FH_SET(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    j.PROCESSORDER = order;
    FH_SET(j.ITEMCODE, item);
    char code[64];
    snprintf(code, sizeof code, "%s:001:P%d:%d:0001", lot, order, order);
    FH_SET(j.JOBCODE, code);
    mrp->m_mapQtyLot[item].push_back(CQtyLotPtr(LotRow(lot), j, qty));
  }
  std::vector<double> Quantities(const char* item) {
    std::vector<double> out;
    for (const CQtyLotPtr& c : mrp->m_mapQtyLot[item]) out.push_back(c.m_dQty);
    return out;
  }
};

const __time64_t kMonday = LocalTime(2024, 1, 8);
const __time64_t kDay = 86400;
}  // namespace

// The kinds and periods: no period merges all into the first due; planning-start periods of
// seven days from Monday (a due before the start counts back to its own period); due-date
// periods opened by the first due of each.
TEST_F(ConsolidateFixture, KindsAndPeriodsChooseTheTargets) {
  struct Case {
    const char* kind;
    int span;
    std::vector<__time64_t> dues;  // lots A, B, C with 10, 20, 30
    std::vector<double> qtys;      // after the merge, in due order
    UINT message;
  };
  const Case cases[] = {
      {"2", 0, {kMonday + 10 * 3600, kMonday + kDay, kMonday + 2 * kDay}, {60, 0, 0}, IDS_VELK_LOTS_MERGED_NO_PERIOD},
      {"0", 0, {kMonday, kMonday + kDay, kMonday + 2 * kDay}, {10, 20, 30}, 0},
      // Tuesday and the following Sunday merge; the next Monday opens a new period.
      {"1", 7, {LocalTime(2024, 1, 9, 9), LocalTime(2024, 1, 14, 23), LocalTime(2024, 1, 15)}, {30, 0, 30},
       IDS_VELK_LOTS_MERGED_PLAN_START},
      // Before the planning start the period is the one before it, counted back from Monday.
      {"1", 7, {LocalTime(2024, 1, 1), LocalTime(2024, 1, 7, 23), LocalTime(2024, 1, 8)}, {30, 0, 30},
       IDS_VELK_LOTS_MERGED_PLAN_START},
      // Due dates day 0, day 6 and day 7: targets on day 0 and day 7.
      {"2", 7, {kMonday, kMonday + 6 * kDay, kMonday + 7 * kDay}, {30, 0, 30}, IDS_VELK_LOTS_MERGED_DUE_DATE},
      {"3", 7, {kMonday, kMonday + kDay, kMonday + 2 * kDay}, {10, 20, 30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + std::to_string(c.span) + " " + TimeText(c.dues[0]));
    Build(c.kind, {{"X", c.span}}, {{"A", c.dues[0], 10, NULL}, {"B", c.dues[1], 20, NULL}, {"C", c.dues[2], 30, NULL}});
    // Registered out of due order: the consolidation orders them.
    Candidate("X", "C", 1, 30);
    Candidate("X", "A", 1, 10);
    Candidate("X", "B", 1, 20);
    mrp->m_strMsg.Empty();
    ASSERT_EQ(mrp->ConsolidateItemLots(), 0);
    EXPECT_EQ(Quantities("X"), c.qtys);
    // The lots of process order 1 candidates carry the merged quantities.
    EXPECT_DOUBLE_EQ(LotRow("A")->QTY, c.qtys[0]);
    EXPECT_DOUBLE_EQ(LotRow("B")->QTY, c.qtys[1]);
    EXPECT_DOUBLE_EQ(LotRow("C")->QTY, c.qtys[2]);
    const std::vector<CQtyLotPtr>& list = mrp->m_mapQtyLot["X"];
    if (c.message == 0) {
      EXPECT_TRUE(mrp->m_strMsg.IsEmpty());
      EXPECT_EQ(list[1].m_job.CHILDJOBCODE[0], '\0');
      continue;
    }
    // B merged into A: its child link names A's job, the markers say which is which.
    EXPECT_STREQ(list[1].m_job.CHILDJOBCODE, list[0].m_job.JOBCODE);
    EXPECT_EQ(list[1].m_job.EXTEND[0], '0');
    EXPECT_EQ(list[0].m_job.EXTEND[0], '2');
    EXPECT_NE(std::string(mrp->m_strMsg).find("品目[X]をまとめました。"), std::string::npos) << (LPCSTR)mrp->m_strMsg;
    CString expected;
    expected.Format(Msg(c.message).c_str(), "X", "B", 1, 1, 20.0, "A", 1, 1, 30.0);
    if (c.qtys[0] == 30) {
      EXPECT_STREQ(mrp->m_strMsg, expected);
    }
    double q = 0;
    EXPECT_TRUE(mrp->FindConsolidatedQty("X", LotRow("B"), 1, &q));
    EXPECT_EQ(q, c.qtys[1]);
  }
}

// Levels: A absorbs B (item Y), which absorbed C (item X): A "2", B "1", C "0". Two candidates
// of one lot merge without raising its level; a candidate of a lot left out keeps its quantity
// and is not found for the consolidated pass.
TEST_F(ConsolidateFixture, LevelsOfLotsThatAbsorbedOthers) {
  Build("2", {{"X", 0}, {"Y", 0}, {"Z", 0}},
        {{"A", kMonday, 10, NULL}, {"B", kMonday + kDay, 20, NULL}, {"C", kMonday + 2 * kDay, 30, NULL},
         {"D", kMonday - kDay, 40, "N"}});
  Candidate("X", "B", 2, 5);
  Candidate("X", "C", 2, 6);
  Candidate("X", "D", 2, 7);
  Candidate("Y", "A", 2, 8);
  Candidate("Y", "B", 2, 9);
  Candidate("Z", "C", 3, 1);
  Candidate("Z", "C", 2, 2);
  ASSERT_EQ(mrp->ConsolidateItemLots(), 0);
  EXPECT_STREQ(LotRow("A")->BATCHOWNER, "2");
  EXPECT_STREQ(LotRow("B")->BATCHOWNER, "1");
  EXPECT_STREQ(LotRow("C")->BATCHOWNER, "0");
  EXPECT_STREQ(LotRow("D")->BATCHOWNER, "0");
  EXPECT_EQ(Quantities("X"), (std::vector<double>{11, 0}));
  EXPECT_EQ(Quantities("Y"), (std::vector<double>{17, 0}));
  EXPECT_EQ(Quantities("Z"), (std::vector<double>{3, 0}));  // process order 3 first
  double q = -1;
  EXPECT_FALSE(mrp->FindConsolidatedQty("X", LotRow("D"), 2, &q));
  EXPECT_TRUE(mrp->FindConsolidatedQty("Z", LotRow("C"), 2, &q));
  EXPECT_EQ(q, 0);
  // Process order 2 candidates leave the lot quantities alone.
  EXPECT_EQ(LotRow("A")->QTY, 10);
  EXPECT_EQ(LotRow("D")->QTY, 40);
}

// The whole run with consolidation: the batch items of two orders due within the period are
// made by the first order's jobs; the second keeps its job with quantity 0.
TEST_F(MrpHostFixture, RunMergesTheBatchOrdersOfOnePeriod) {
  BuildPlant(host);
  host.SetParam("KP_BATCHKIKANSEL", "2");
  AddOrder(host, "ORD4", "BA1", 60, LocalTime(2024, 1, 18, 17));
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    ASSERT_EQ(mrp.RunMrp(1), 0) << LogText();
  }
  std::map<std::string, double> qty;
  for (const JobLine& j : JobLines(host)) qty[j.code] += j.qty;
  // BA1 in batches of 40: ORD3 (due first) makes 100 + 60 = 160, four batches.
  double ord3 = 0;
  int ord3Jobs = 0;
  for (const auto& q : qty)
    if (q.first.compare(0, 4, "ORD3") == 0) {
      ord3 += q.second;
      ord3Jobs++;
    }
  EXPECT_EQ(ord3, 160);
  EXPECT_EQ(ord3Jobs, 4);
  ASSERT_EQ(qty.count("ORD4:000:P50:1:0000"), 1u) << ::testing::PrintToString(JobLines(host));
  EXPECT_EQ(qty["ORD4:000:P50:1:0000"], 0);
  const _lot* lots = host.Rows<_lot>();
  for (int i = 0; i < host.Count<_lot>(); i++) {
    if (strcmp(lots[i].LOTCODE, "ORD3") == 0) {
      EXPECT_EQ(lots[i].QTY, 160);
      EXPECT_STREQ(lots[i].BATCHOWNER, "1");
    }
    if (strcmp(lots[i].LOTCODE, "ORD4") == 0) {
      EXPECT_EQ(lots[i].QTY, 0);
    }
  }
}
