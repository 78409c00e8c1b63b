// The stock passes of the intermediate stock allocation on hand-made item plans: surplus and
// shortage with rounding and batch rules, marked lots left alone, dummy issues counting
// nothing, the backward variant, the safety-stock surplus, the carry-down to feeding jobs
// (quantity-fixed jobs and a structure that loops back), and the links and their messages.
#include <math.h>

#include "MrpPlantFixture.h"
#include "VelkRes.h"

using namespace plant;

namespace {
// One step of an item's plan: a stock level "T", receipt "I", issue "O" (a dummy one when
// the job field says so), the production end "P" or start "S" of a lot's job making the item,
// or the consumption start "C" of the lot's FIN job (its quantity) taking the item.
struct Step {
  char kind;
  double qty;
  const char* lot;  // "P", "S", "C": the lot of the job; "O": "JTE_DUMMY_OUT" for a dummy
};

struct ItemSetup {
  double round;
  const char* batch;
  double batchQty;
  double safety;
  double defect;
};

struct PegFixture : MrpHostFixture {
  std::unique_ptr<CFakeHost> own;  // a fresh host per case
  std::unique_ptr<CVelkMrp> mrp;
  std::vector<std::string> lots;
  CFakeHost& h() { return *own; }
  void SetUp() override { Fresh(); }
  void TearDown() override {
    mrp.reset();
    own.reset();
  }
  void Fresh() {
    mrp.reset();
    own.reset(new CFakeHost());
    lots.clear();
    SetMrpParams(h(), "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/02/08 00:00:00");
    h().SetParam("KP_PEGGING", "1");
  }
  void AddItemSetup(const char* code, const ItemSetup& s) {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, "P");
    it.ROUNDQTY = s.round;
    FH_SET(it.BATCH, s.batch);
    it.BATCHQTY = s.batchQty;
    it.SAFTYSTOCK = s.safety;
    it.DEFECTIVEPRODUCTRATE = s.defect;
    h().Add(it);
  }
  // The orders and lots of the steps' jobs, and the plan rows (hour by hour from Monday).
  void AddPlan(const char* item, const std::vector<Step>& steps) {
    __time64_t t = LocalTime(2024, 1, 8, 8);
    for (const Step& s : steps) {
      _itemplan p = {};
      FH_SET(p.ITEMCODE, item);
      p.ITEMDATETIME = t += 3600;
      bool bStart = s.kind == 'S' || s.kind == 'C';
      p.RESQTY = s.kind == 'O' ? -s.qty : bStart ? 0 : s.qty;
      FH_SET(p.TYPE, s.kind == 'S' ? "P" : std::string(1, s.kind).c_str());
      FH_SET(p.STATUS, s.kind == 'P' ? "E" : bStart ? "S" : "T");
      if (s.kind == 'O' && s.lot) FH_SET(p.JOBCODE, s.lot);
      if (s.kind == 'P' || bStart) {
        FH_SET(p.JOBCODE, JobCodeOf(s.lot, s.kind == 'C' ? "FIN" : item).c_str());
        if (std::find(lots.begin(), lots.end(), s.lot) == lots.end()) {
          lots.push_back(s.lot);
          AddOrder(h(), s.lot, item, s.qty);
          _lot l = {};
          FH_SET(l.LOTCODE, s.lot);
          l.LOTNUMBER = 1;
          l.QTY = s.qty;
          FH_SET(l.ENABLEDLOT, "Y");
          FH_SET(l.BATCHOWNER, "0");
          h().Add(l);
        }
      }
      h().Add(p);
    }
  }
  static std::string JobCodeOf(const char* lot, const char* item) {
    return std::string(lot) + ":001:" + item + ":" + (strcmp(item, "SUB") == 0 ? "2" : "1") + ":0000";
  }
  // A work job of the lot making the item (process code = item code).
  _job MakeJob(const char* lot, const char* item, int order, double qty, const char* parent = "") {
    _job j = {};
    FH_SET(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    FH_SET(j.PROCESSCODE, item);
    j.PROCESSORDER = order;
    FH_SET(j.ITEMCODE, item);
    j.QTY = qty;
    FH_SET(j.FIXEDFLAG, "U");
    FH_SET(j.PARENTJOBCODE, parent);
    char code[64];
    snprintf(code, sizeof code, "%s:001:%s:%d:0000", lot, item, order);
    FH_SET(j.JOBCODE, code);
    return j;
  }
  // The MRP object over the rows, with the lots as the run wrote them and the work jobs.
  void Start(const std::vector<_job>& jobs, const std::vector<CCompItemPair>& inputs = {}) {
    mrp.reset(new CVelkMrp(h().Master(), h().Plan()));
    for (int i = 0; i < h().Count<_lot>(); i++) {
      _lot& r = h().Rows<_lot>()[i];
      mrp->m_mapNewLot[CVelkMrp::LotKey(r.LOTCODE, r.LOTNUMBER)] = &r;
    }
    for (const _job& j : jobs) {
      CMrpJob w(j);
      w.m_lstInputs = inputs;
      mrp->m_mapNewJobs[CVelkMrp::LotKey(j.LOTCODE, j.LOTNUMBER)].push_back(w);
    }
    mrp->BuildPeggingMaps();
  }
  double Qty(const char* lot, const char* item = "INT") {
    for (auto& l : mrp->m_mapNewJobs)
      for (CMrpJob& w : l.second)
        if (strcmp(w.m_job.LOTCODE, lot) == 0 && strcmp(w.m_job.ITEMCODE, item) == 0) return w.m_job.QTY;
    return -1;
  }
  std::vector<std::string> Links() {
    std::vector<std::string> out;
    for (auto& it : mrp->m_mapNewLinks)
      for (const _stocksubinf& r : it.second) {
        char line[160];
        snprintf(line, sizeof line, "%s %s %s %g -> %g", r.ITEMCODE, r.LOTCODE, r.SUBKIND, r.SUBQTY, r.AFTERQTY);
        out.push_back(line);
      }
    return out;
  }
};
}  // namespace

// The forward stock pass on one intermediate item, case by case.
TEST_F(PegFixture, StockPassCases) {
  struct Case {
    const char* name;
    ItemSetup item;
    std::vector<Step> steps;
    std::vector<double> after;  // the jobs' quantities, lots L1, L2
    std::vector<std::string> links;
    const char* mark;  // a lot mark to set before the pass
  };
  const Case cases[] = {
      {"a decrease is limited to the job", {0, "", 0, 0}, {{'T', 100, ""}, {'P', 50, "L1"}}, {0},
       {"INT L1 I -50 -> 0"}, NULL},
      {"surplus 25 with ROUNDQTY 10 lowers by 20", {10, "", 0, 0}, {{'T', 25, ""}, {'P', 100, "L1"}}, {80},
       {"INT L1 I -20 -> 80"}, NULL},
      {"shortage 25 with ROUNDQTY 10 raises the earlier job by 30", {10, "", 0, 0},
       {{'P', 100, "L1"}, {'O', 25, NULL}, {'P', 100, "L2"}}, {130, 100}, {"INT L1 O 30 -> 130"}, NULL},
      {"batch 50: surplus 120 on 200 lowers by 100", {0, "1", 50, 0}, {{'T', 120, ""}, {'P', 200, "L1"}}, {100},
       {"INT L1 I -100 -> 100"}, NULL},
      {"batch 50: surplus 40 leaves the job", {0, "1", 50, 0}, {{'T', 40, ""}, {'P', 200, "L1"}}, {200}, {}, NULL},
      {"batch 50: shortage 30 raises by one batch", {0, "3", 50, 0},
       {{'P', 100, "L1"}, {'O', 30, NULL}, {'P', 100, "L2"}}, {150, 100}, {"INT L1 O 50 -> 150"}, NULL},
      {"a lot with a result is left alone", {0, "", 0, 0}, {{'T', 100, ""}, {'P', 50, "L1"}}, {50}, {}, "L1$RESULT"},
      {"a lot with a fixed job is left alone", {0, "", 0, 0}, {{'T', 100, ""}, {'P', 50, "L1"}}, {50}, {}, "L1$JOB"},
      {"a dummy issue counts nothing", {0, "", 0, 0},
       {{'T', 100, ""}, {'O', 100, "JTE_DUMMY_OUT"}, {'P', 50, "L1"}}, {0}, {"INT L1 I -50 -> 0"}, NULL},
      {"only the stock after the last stock taking counts", {0, "", 0, 0},
       {{'I', 500, ""}, {'T', 30, ""}, {'P', 50, "L1"}}, {20}, {"INT L1 I -30 -> 20"}, NULL},
      {"a stock level that is not a number counts as nothing", {0, "", 0, 0}, {{'T', NAN, ""}, {'P', 50, "L1"}},
       {50}, {}, NULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddItemSetup("INT", c.item);
    AddPlan("INT", c.steps);
    std::vector<_job> jobs;
    for (const std::string& l : lots) jobs.push_back(MakeJob(l.c_str(), "INT", 1, 0));
    for (size_t i = 0; i < lots.size(); i++)
      for (const Step& s : c.steps)
        if (s.kind == 'P' && lots[i] == s.lot) jobs[i].QTY = s.qty;
    Start(jobs);
    if (c.mark) mrp->m_mapLotMark.insert(c.mark);
    int changes = mrp->PegStockForward();
    for (size_t i = 0; i < c.after.size(); i++) EXPECT_EQ(Qty(lots[i].c_str()), c.after[i]) << lots[i];
    EXPECT_EQ(Links(), c.links);
    EXPECT_EQ(changes, (int)c.links.size());
    // A job of process order 1 carries its change into its lot.
    if (!lots.empty()) {
      EXPECT_EQ(mrp->m_mapNewLot["L1$001"]->QTY, c.after[0]);
    }
  }
}

// A shortage before any job that could cover it is logged and stays in the total.
TEST_F(PegFixture, ShortageWithoutAnEarlierJob) {
  AddItemSetup("INT", {0, "", 0, 0});
  AddPlan("INT", {{'O', 25, NULL}, {'P', 100, "L1"}});
  Start({MakeJob("L1", "INT", 1, 100)});
  EXPECT_EQ(mrp->PegStockForward(), 0);
  EXPECT_EQ(Qty("L1"), 100);
  EXPECT_STREQ(mrp->m_strMsg, Msg(IDS_VELK_NO_ISSUE_JOBS).c_str());
  EXPECT_TRUE(Links().empty());
}

// Forward, a surplus is taken from the job where it is found; backward, from the latest jobs
// first, back down to that one.
TEST_F(PegFixture, BackwardTakesTheSurplusFromTheLatestJobs) {
  for (const char* dir : {"0", "1"}) {
    Fresh();
    h().SetParam("KP_STOCKUPDATEDIRECTION", dir);
    AddItemSetup("INT", {0, "", 0, 0});
    AddPlan("INT", {{'T', 30, ""}, {'P', 20, "L1"}, {'P', 20, "L2"}});
    Start({MakeJob("L1", "INT", 1, 20), MakeJob("L2", "INT", 1, 20)});
    bool bBack = strcmp(dir, "1") == 0;
    EXPECT_EQ(bBack ? mrp->PegStockBackward() : mrp->PegStockForward(), 2);
    EXPECT_EQ(Qty("L1"), bBack ? 10 : 0) << dir;
    EXPECT_EQ(Qty("L2"), bBack ? 0 : 10) << dir;
    const std::vector<std::string> back = {"INT L2 I -20 -> 0", "INT L1 I -10 -> 10"};
    const std::vector<std::string> forward = {"INT L1 I -20 -> 0", "INT L2 I -10 -> 10"};
    EXPECT_EQ(Links(), bBack ? back : forward);
  }
}

// Stock above the safety stock at the end is taken back from the jobs, first job first
// (forward) or last job first (backward), down to the safety stock.
TEST_F(PegFixture, SafetySurplusIsTakenBack) {
  for (const char* dir : {"0", "1"}) {
    Fresh();
    h().SetParam("KP_STOCKUPDATEDIRECTION", dir);
    AddItemSetup("INT", {0, "", 0, 10});
    AddPlan("INT", {{'P', 20, "L1"}, {'P', 20, "L2"}});
    Start({MakeJob("L1", "INT", 1, 20), MakeJob("L2", "INT", 1, 20)});
    CVelkMrp::CStockList& entries = mrp->m_mapStock["INT"];
    entries.back().m_plan.TOTALQTY = 35;  // 25 above the safety stock
    EXPECT_EQ(mrp->ReduceSafetySurplus(), 2) << dir;
    bool bBack = strcmp(dir, "1") == 0;
    EXPECT_EQ(Qty("L1"), bBack ? 15 : 0) << dir;
    EXPECT_EQ(Qty("L2"), bBack ? 0 : 15) << dir;
    EXPECT_EQ(entries.back().m_plan.TOTALQTY, 10);
    EXPECT_EQ(mrp->ReduceSafetySurplus(), 0) << "at the safety stock nothing is left to take";
    EXPECT_EQ(Links().size(), 2u);
    EXPECT_NE(Links()[0].find(" S -"), std::string::npos);
  }
}

// A change of a job is carried to the jobs that feed it, times the requirement; a job whose
// quantity is fixed keeps it; a structure that feeds back into itself ends the carry-down.
TEST_F(PegFixture, ChangesAreCarriedToTheFeedingJobs) {
  struct Case {
    const char* name;
    const char* subFixed;
    bool loop;
    double fin, sub;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"carried", "U", false, 40, 80, {"FIN L1 I -10 -> 40", "SUB L1 P -20 -> 80"}},
      {"quantity fixed", "1", false, 40, 100, {"FIN L1 I -10 -> 40"}},
      // Around the loop once: SUB's change comes back to FIN, and ends there.
      {"loop", "U", true, 0, 80, {"FIN L1 I -10 -> 40", "FIN L1 P -40 -> 0", "SUB L1 P -20 -> 80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddItemSetup("FIN", {0, "", 0, 0});
    AddItemSetup("SUB", {0, "", 0, 0});
    AddPlan("FIN", {{'T', 10, ""}, {'P', 50, "L1"}});
    AddPlan("SUB", {{'P', 100, "L1"}});
    _composition comp = {};
    FH_SET(comp.FINALITEMCODE, "FIN");
    FH_SET(comp.OUTITEMCODE, "FIN");
    FH_SET(comp.INITEMCODE, "SUB");
    comp.REQUIREDVALUE = 2;
    _composition back = comp;  // SUB made of FIN: only in the looping case
    FH_SET(back.OUTITEMCODE, "SUB");
    FH_SET(back.INITEMCODE, "FIN");
    std::vector<_composition> rows = {comp, back};
    _item* pSub = NULL;
    for (int i = 0; i < h().Count<_item>(); i++)
      if (strcmp(h().Rows<_item>()[i].ITEMCODE, "SUB") == 0) pSub = &h().Rows<_item>()[i];
    _job fin = MakeJob("L1", "FIN", 1, 50, c.loop ? "L1:001:SUB:2:0000" : "");
    _job sub = MakeJob("L1", "SUB", 2, 100, "L1:001:FIN:1:0000");
    FH_SET(sub.FIXEDFLAG, c.subFixed);
    mrp.reset(new CVelkMrp(h().Master(), h().Plan()));
    for (int i = 0; i < h().Count<_lot>(); i++) {
      _lot& r = h().Rows<_lot>()[i];
      mrp->m_mapNewLot[CVelkMrp::LotKey(r.LOTCODE, r.LOTNUMBER)] = &r;
    }
    CMrpJob wf(fin), ws(sub);
    wf.m_lstInputs = {{&rows[0], pSub}};
    if (c.loop) ws.m_lstInputs = {{&rows[1], NULL}};
    mrp->m_mapNewJobs["L1$001"] = {wf, ws};
    mrp->BuildPeggingMaps();
    EXPECT_EQ(mrp->PegStockForward(), 1);
    EXPECT_EQ(Qty("L1", "FIN"), c.fin);
    EXPECT_EQ(Qty("L1", "SUB"), c.sub);
    EXPECT_EQ(Links(), c.links);
    EXPECT_TRUE(mrp->m_setPropagating.empty());
  }
}

// Links of one lot-process and kind merge into one row (the quantities summed, the latest
// after-quantity); another kind makes its own row. With the log option on, each link writes
// its message.
TEST_F(PegFixture, LinksMergeByLotProcessAndKind) {
  h().SetParam("KP_STOCKSUBINFCREATE", "1");
  AddItemSetup("INT", {0, "", 0, 0});
  AddPlan("INT", {{'P', 100, "L1"}});
  _job job = MakeJob("L1", "INT", 1, 100);
  job.JOBEND = LocalTime(2024, 1, 9, 13, 45, 10);
  Start({job});
  _job* pJob = mrp->m_mapJobByLink.begin()->second[0];
  pJob->QTY = 90;
  EXPECT_EQ(mrp->AddPeggingLink(pJob, "I", "F-", -10), 0);
  CString text;
  text.Format(Msg(IDS_VELK_QTY_DOWN_BY_RECEIPT_BEFORE).c_str(), "INT", "L1", 1, 1, -10.0, 90.0);
  EXPECT_STREQ(mrp->m_strMsg, text);
  pJob->QTY = 85;
  EXPECT_EQ(mrp->AddPeggingLink(pJob, "I", "B-", -5), 0);
  EXPECT_EQ(mrp->AddPeggingLink(pJob, "S", "F-", -5), 0);
  EXPECT_EQ(mrp->AddPeggingLink(pJob, "X", "?", 1), 0);
  EXPECT_TRUE(mrp->m_strMsg.IsEmpty()) << "a pair without a message logs an empty text";
  EXPECT_EQ(Links(), (std::vector<std::string>{"INT L1 I -15 -> 85", "INT L1 S -5 -> 85", "INT L1 X 1 -> 85"}));
  const _stocksubinf& row = mrp->m_mapNewLinks["INT"][0];
  EXPECT_STREQ(row.RESERVE1, "20240109");
  EXPECT_STREQ(row.RESERVE2, "134510");
  // A job of a lot-process the maps do not know gets no link.
  _job stranger = MakeJob("L9", "INT", 1, 1);
  EXPECT_EQ(mrp->AddPeggingLink(&stranger, "I", "F-", -1), -1);
  EXPECT_EQ(Links().size(), 3u);
}

// The safety-surplus pass repeats until it changes nothing, at most as often as there are JOB
// rows; when the bound stops a pass that still changed jobs, the log says so.
TEST_F(PegFixture, RepeatedPassesAreBoundedByTheJobCount) {
  struct Case {
    int jobRows;
    int passes;
    bool logged;
  };
  const Case cases[] = {{0, 1, true}, {5, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jobRows);
    Fresh();
    AddItemSetup("INT", {0, "", 0, 10});
    AddPlan("INT", {{'P', 20, "L1"}, {'P', 20, "L2"}});
    h().Rows<_itemplan>()[h().Count<_itemplan>() - 1].TOTALQTY = 35;
    for (int i = 0; i < c.jobRows; i++) h().Add(MakeJob("OLD", "INT", 1, 1));
    Start({MakeJob("L1", "INT", 1, 20), MakeJob("L2", "INT", 1, 20)});
    mrp->SetLogFileName("bound.log");
    EXPECT_EQ(mrp->PegIntermediateStock(), 0);
    EXPECT_EQ(mrp->m_nPegPasses, c.passes);
    EXPECT_EQ(Qty("L1"), 0);
    EXPECT_EQ(Qty("L2"), 15);
    EXPECT_TRUE(mrp->m_mapStock.empty()) << "the work maps are emptied";
    std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\bound.log");
    EXPECT_EQ(log.find("Pegging failed due to unallocated jobs.") != std::string::npos, c.logged) << log;
    RemoveTree(root.Path() + "DSN\\");
  }
}
