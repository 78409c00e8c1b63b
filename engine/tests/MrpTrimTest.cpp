// The surplus trimming of batch extraction on hand-made stock transactions of two items: FIN,
// made by each lot's process-1 job, and SUB, made by each lot's process-2 jobs that feed the
// lot's FIN job (req SUB per FIN). Case by case, the reductions of each pass call until one
// reduces nothing, the jobs' quantities and the links; after every call the balances the pass
// leaves are those a fresh weighing of the plan gives (so an undone reduction leaves no trace).
#include <math.h>

#include "MrpPlantFixture.h"
#include "VelkRes.h"

using namespace plant;

namespace {
// One transaction of the trimmed item: a stock-taking "T", receipt "I", issue "O", the lots'
// dummy issue "D", the production end "P" of the lot's job part (FIN: process 1, SUB:
// process 2), or the consumption end "C" of SUB by the lot's FIN job part.
struct Step {
  char kind;
  const char* lot;
  double qty;  // "T", "I", "O", "D"
  int part;    // "P", "C": the job number of the job
};

struct JobSpec {
  const char* lot;
  const char* item;  // "FIN" (process 1) or "SUB" (process 2, feeding the lot's FIN job 0)
  int part;
  double qty;
  const char* fixed;
  const char* feeds;  // SUB: another lot whose FIN job it feeds (consolidated), else NULL
};

struct ItemSetup {
  double round;
  const char* batch;
  double batchQty;
  double safety;
  const char* stockFlag;
};

struct TrimFixture : MrpHostFixture {
  std::unique_ptr<CFakeHost> own;
  std::unique_ptr<CVelkMrp> mrp;
  _composition comp = {};
  CFakeHost& h() { return *own; }
  void SetUp() override { Fresh(); }
  void TearDown() override {
    mrp.reset();
    own.reset();
  }
  void Fresh() {
    mrp.reset();
    own.reset(new CFakeHost());
    SetMrpParams(h(), "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/02/08 00:00:00");
    h().SetParam("KP_PEGGING", "1");
    h().SetParam("KP_BATCHEXTRACTENB", "1");
  }
  void AddItemSetup(const char* code, const ItemSetup& s) {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, "P");
    it.ROUNDQTY = s.round;
    FH_SET(it.BATCH, s.batch);
    it.BATCHQTY = s.batchQty;
    it.SAFTYSTOCK = s.safety;
    FH_SET(it.STOCKFLAG, s.stockFlag);
    h().Add(it);
  }
  static std::string JobCode(const char* lot, const char* item, int part) {
    char code[64];
    snprintf(code, sizeof code, "%s:001:%s:%d:%04d", lot, item, strcmp(item, "FIN") == 0 ? 1 : 2, part);
    return code;
  }
  // Orders and lots, the plan rows of the item hour by hour, and the MRP object over them
  // with the work jobs (all placed by the provisional assignment).
  void Start(const char* item, const std::vector<std::pair<const char*, double> >& lots, const std::vector<JobSpec>& jobs,
             const std::vector<Step>& steps, double req) {
    for (auto& l : lots) {
      AddOrder(h(), l.first, "FIN", l.second);
      _lot r = {};
      FH_SET(r.LOTCODE, l.first);
      r.LOTNUMBER = 1;
      r.QTY = l.second;
      FH_SET(r.ENABLEDLOT, "Y");
      FH_SET(r.BATCHOWNER, "0");
      h().Add(r);
    }
    __time64_t t = LocalTime(2024, 1, 8, 8);
    for (const Step& s : steps) {
      _itemplan p = {};
      FH_SET(p.ITEMCODE, item);
      p.ITEMDATETIME = t += 3600;
      const bool bJob = s.kind == 'P' || s.kind == 'C';
      FH_SET(p.TYPE, s.kind == 'D' ? "O" : std::string(1, s.kind).c_str());
      FH_SET(p.STATUS, bJob ? "E" : "T");
      p.RESQTY = s.kind == 'O' || s.kind == 'D' ? -s.qty : s.qty;
      if (s.kind == 'D') FH_SET(p.JOBCODE, kDummyOut);
      if (s.kind == 'P') FH_SET(p.JOBCODE, JobCode(s.lot, item, s.part).c_str());
      if (s.kind == 'C') FH_SET(p.JOBCODE, JobCode(s.lot, "FIN", s.part).c_str());
      h().Add(p);
    }
    FH_SET(comp.FINALITEMCODE, "FIN");
    FH_SET(comp.OUTITEMCODE, "FIN");
    FH_SET(comp.INITEMCODE, "SUB");
    comp.REQUIREDVALUE = req;
    mrp.reset(new CVelkMrp(h().Master(), h().Plan()));
    ASSERT_TRUE(mrp->m_bBatchExtract);
    _item* pSub = NULL;
    for (int i = 0; i < h().Count<_item>(); i++)
      if (strcmp(h().Rows<_item>()[i].ITEMCODE, "SUB") == 0) pSub = &h().Rows<_item>()[i];
    for (int i = 0; i < h().Count<_lot>(); i++) {
      _lot& r = h().Rows<_lot>()[i];
      mrp->m_mapNewLot[CVelkMrp::LotKey(r.LOTCODE, r.LOTNUMBER)] = &r;
    }
    for (const JobSpec& s : jobs) {
      const bool bFin = strcmp(s.item, "FIN") == 0;
      _job j = {};
      FH_SET(j.LOTCODE, s.lot);
      j.LOTNUMBER = 1;
      FH_SET(j.PROCESSCODE, s.item);
      j.PROCESSORDER = bFin ? 1 : 2;
      j.JOBNUMBER = s.part;
      FH_SET(j.ITEMCODE, s.item);
      j.QTY = s.qty;
      FH_SET(j.FIXEDFLAG, s.fixed);
      FH_SET(j.ASSIGNFLAG, "1");
      FH_SET(j.JOBCODE, JobCode(s.lot, s.item, s.part).c_str());
      if (!bFin) FH_SET(j.PARENTJOBCODE, JobCode(s.feeds ? s.feeds : s.lot, "FIN", 0).c_str());
      CMrpJob w(j);
      if (bFin) w.m_lstInputs = {{&comp, pSub}};
      mrp->m_mapNewJobs[CVelkMrp::LotKey(s.lot, 1)].push_back(w);
    }
    mrp->BuildPeggingMaps();
  }
  double Qty(const char* lot, const char* item, int part) {
    for (auto& l : mrp->m_mapNewJobs)
      for (CMrpJob& w : l.second)
        if (strcmp(w.m_job.LOTCODE, lot) == 0 && strcmp(w.m_job.ITEMCODE, item) == 0 && w.m_job.JOBNUMBER == part)
          return w.m_job.QTY;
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
  // The balances the last pass left against a fresh weighing of the same entries.
  std::string BalancesAgainstAFreshWeighing(const char* item) {
    CVelkMrp::CStockList& entries = mrp->m_mapStock[item];
    std::vector<double> left;
    for (const CItemPlanPtr& e : entries) left.push_back(e.m_dBalance);
    size_t t = entries.size();
    for (size_t i = entries.size(); i-- > 0;)
      if (strcmp(entries[i].m_plan.TYPE, "T") == 0 && strcmp(entries[i].m_plan.STATUS, "T") == 0) {
        t = i;
        break;
      }
    mrp->ComputeStockBalance(entries, t < entries.size() ? t : 0);
    std::string out;
    for (size_t i = 0; i < entries.size(); i++)
      if (isnan(entries[i].m_dBalance) != isnan(left[i]) || fabs(entries[i].m_dBalance - left[i]) > 1e-9)
        out += "entry " + std::to_string(i) + ": " + std::to_string(left[i]) + " left, " +
               std::to_string(entries[i].m_dBalance) + " weighed; ";
    return out;
  }
};

const ItemSetup kPlain = {0, "", 0, 0, ""};
}  // namespace

// Each pass call reduces at most one job per weighed entry, by one batch, one step or at most
// the surplus; the calls go on until one reduces nothing.
TEST_F(TrimFixture, TrimmingCases) {
  struct Case {
    const char* name;
    const char* item;  // the trimmed item: "FIN" or "SUB"
    ItemSetup setup;
    std::vector<std::pair<const char*, double> > lots;
    std::vector<JobSpec> jobs;
    std::vector<Step> steps;
    double req;
    bool backward;
    const char* roundUp;  // KP_ASSGRDUPMD, NULL: no row
    std::vector<int> calls;  // reductions of each call, the last one 0
    std::vector<double> after;  // the jobs' quantities, in the order of jobs
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"batch 100, surplus 250 -> 100 per call", "FIN", {0, "1", 100, 0, ""}, {{"L1", 100}},
       {{"L1", "FIN", 0, 350, "U", NULL}}, {{'P', "L1", 0, 0}}, 1, false, NULL, {1, 1, 0}, {150},
       {"FIN L1 I -200 -> 150"}},
      {"batch 100 backward, the same one batch per call", "FIN", {0, "1", 100, 0, ""}, {{"L1", 100}},
       {{"L1", "FIN", 0, 350, "U", NULL}}, {{'P', "L1", 0, 0}}, 1, true, NULL, {1, 1, 0}, {150},
       {"FIN L1 I -200 -> 150"}},
      {"ROUNDQTY 10: a surplus of 25 lowers by 20", "FIN", {10, "", 0, 0, ""}, {{"L1", 100}},
       {{"L1", "FIN", 0, 125, "U", NULL}}, {{'P', "L1", 0, 0}}, 1, false, NULL, {1, 0}, {105}, {"FIN L1 I -20 -> 105"}},
      {"without a step the surplus goes at once", "FIN", kPlain, {{"L1", 100}}, {{"L1", "FIN", 0, 125, "U", NULL}},
       {{'P', "L1", 0, 0}}, 1, false, NULL, {1, 0}, {100}, {"FIN L1 I -25 -> 100"}},
      {"the safety stock stays", "FIN", {0, "", 0, 10, ""}, {{"L1", 100}}, {{"L1", "FIN", 0, 150, "U", NULL}},
       {{'P', "L1", 0, 0}}, 1, false, NULL, {1, 0}, {110}, {"FIN L1 I -40 -> 110"}},
      {"a later lot's balance limits the reduction", "FIN", kPlain, {{"L1", 100}, {"L2", 100}},
       {{"L1", "FIN", 0, 150, "U", NULL}, {"L2", "FIN", 0, 60, "U", NULL}}, {{'P', "L1", 0, 0}, {'P', "L2", 0, 0}}, 1,
       false, NULL, {1, 0}, {140, 60}, {"FIN L1 I -10 -> 140"}},
      {"a breach below SAFTYSTOCK is undone completely", "FIN", {0, "", 0, 5, ""}, {{"L1", 100}, {"L2", 100}},
       {{"L1", "FIN", 0, 150, "U", NULL}, {"L2", "FIN", 0, 100, "U", NULL}}, {{'P', "L1", 0, 0}, {'P', "L2", 0, 0}}, 1,
       true, NULL, {0}, {150, 100}, {}},
      {"backward, the latest surplus first, an earlier one undone by the later balance", "FIN", kPlain,
       {{"L1", 100}, {"L2", 100}}, {{"L1", "FIN", 0, 150, "U", NULL}, {"L2", "FIN", 0, 60, "U", NULL}},
       {{'P', "L1", 0, 0}, {'P', "L2", 0, 0}}, 1, true, NULL, {1, 0}, {150, 50}, {"FIN L2 I -10 -> 50"}},
      {"stock, receipts and a later issue count, dummy issues do not", "FIN", kPlain, {{"L1", 100}},
       {{"L1", "FIN", 0, 100, "U", NULL}},
       {{'T', "", 30, 0}, {'I', "", 10, 0}, {'D', "", 100, 0}, {'P', "L1", 0, 0}, {'O', "", 15, 0}}, 1, false, NULL,
       {1, 0}, {75}, {"FIN L1 I -25 -> 75"}},
      {"only the last stock-taking counts", "FIN", kPlain, {{"L1", 100}}, {{"L1", "FIN", 0, 100, "U", NULL}},
       {{'T', "", 30, 0}, {'P', "L1", 0, 0}, {'T', "", 5, 0}}, 1, false, NULL, {0}, {100}, {}},
      {"a divided lot counts once, at its last production end", "FIN", kPlain, {{"L1", 150}},
       {{"L1", "FIN", 1, 100, "U", NULL}, {"L1", "FIN", 2, 80, "U", NULL}}, {{'P', "L1", 0, 1}, {'P', "L1", 0, 2}}, 1,
       false, NULL, {1, 0}, {70, 80}, {"FIN L1 I -30 -> 150"}},
      {"a job with the quantity bit keeps its quantity", "FIN", kPlain, {{"L1", 100}},
       {{"L1", "FIN", 0, 125, "1", NULL}}, {{'P', "L1", 0, 0}}, 1, false, NULL, {0}, {125}, {}},
      {"a job fixed in time only is trimmed", "FIN", kPlain, {{"L1", 100}}, {{"L1", "FIN", 0, 125, "4", NULL}},
       {{'P', "L1", 0, 0}}, 1, false, NULL, {1, 0}, {100}, {"FIN L1 I -25 -> 100"}},
      {"an item with STOCKFLAG N is never trimmed", "FIN", {0, "", 0, 0, "N"}, {{"L1", 100}},
       {{"L1", "FIN", 0, 125, "U", NULL}}, {{'P', "L1", 0, 0}}, 1, false, NULL, {0}, {125}, {}},
      {"through a consumption end: the feeding job gives up what its consumer does not take", "SUB", kPlain,
       {{"L1", 100}}, {{"L1", "FIN", 0, 100, "U", NULL}, {"L1", "SUB", 0, 230, "U", NULL}},
       {{'P', "L1", 0, 0}, {'C', "L1", 0, 0}}, 2, false, NULL, {1, 0}, {100, 200}, {"SUB L1 I -30 -> 200"}},
      {"a consumption fed from several lots counts as taken, its feeders stay", "SUB", kPlain, {{"L1", 100}, {"L2", 50}},
       {{"L1", "FIN", 0, 100, "U", NULL}, {"L2", "FIN", 0, 50, "U", NULL}, {"L1", "SUB", 0, 180, "U", NULL},
        {"L2", "SUB", 0, 30, "U", "L1"}},
       {{'P', "L1", 0, 0}, {'C', "L1", 0, 0}}, 1, false, NULL, {0}, {100, 50, 180, 30}, {}},
      {"consumption rounded up to ROUNDQTY with KP_ASSGRDUPMD 0", "SUB", {10, "", 0, 0, ""}, {{"L1", 95}},
       {{"L1", "FIN", 0, 95, "U", NULL}, {"L1", "SUB", 0, 105, "U", NULL}}, {{'P', "L1", 0, 0}, {'C', "L1", 0, 0}}, 1,
       false, "0", {0}, {95, 105}, {}},
      {"consumption as it is with KP_ASSGRDUPMD 1", "SUB", {10, "", 0, 0, ""}, {{"L1", 95}},
       {{"L1", "FIN", 0, 95, "U", NULL}, {"L1", "SUB", 0, 105, "U", NULL}}, {{'P', "L1", 0, 0}, {'C', "L1", 0, 0}}, 1,
       false, "1", {1, 0}, {95, 95}, {"SUB L1 I -10 -> 95"}},
      {"consumption as it is without a KP_ASSGRDUPMD row", "SUB", {10, "", 0, 0, ""}, {{"L1", 95}},
       {{"L1", "FIN", 0, 95, "U", NULL}, {"L1", "SUB", 0, 105, "U", NULL}}, {{'P', "L1", 0, 0}, {'C', "L1", 0, 0}}, 1,
       false, NULL, {1, 0}, {95, 95}, {"SUB L1 I -10 -> 95"}},
      {"a shortage raises nothing", "FIN", kPlain, {{"L1", 100}}, {{"L1", "FIN", 0, 80, "U", NULL}},
       {{'P', "L1", 0, 0}}, 1, false, NULL, {0}, {80}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.roundUp) h().SetParam("KP_ASSGRDUPMD", c.roundUp);
    AddItemSetup("FIN", strcmp(c.item, "FIN") == 0 ? c.setup : kPlain);
    AddItemSetup("SUB", strcmp(c.item, "SUB") == 0 ? c.setup : kPlain);
    Start(c.item, c.lots, c.jobs, c.steps, c.req);
    for (size_t k = 0; k < c.calls.size(); k++) {
      EXPECT_EQ(c.backward ? mrp->TrimSurplusBackward() : mrp->TrimSurplusForward(), c.calls[k]) << "call " << k;
      if (strcmp(c.setup.stockFlag, "N") == 0) continue;  // never weighed
      EXPECT_EQ(BalancesAgainstAFreshWeighing(c.item), "") << "call " << k;
    }
    for (size_t i = 0; i < c.jobs.size() && i < c.after.size(); i++)
      EXPECT_EQ(Qty(c.jobs[i].lot, c.jobs[i].item, c.jobs[i].part), c.after[i]) << c.jobs[i].lot << " " << c.jobs[i].item;
    EXPECT_EQ(Links(), c.links);
  }
}

// With KP_PEGGING and KP_BATCHEXTRACTENB on, the pegging calls the pass of its direction
// until it reduces nothing: batch 100 and a surplus of 250 take two calls of one batch each
// and a third that finds less than a batch; the bound of the JOB row count stops it earlier
// and says so.
TEST_F(TrimFixture, ThePeggingRepeatsThePassOfItsDirection) {
  struct Case {
    int jobRows;
    const char* dir;
    int passes;
    double qty;
    bool logged;
  };
  const Case cases[] = {{5, "0", 3, 150, false}, {5, "1", 3, 150, false}, {2, "0", 2, 150, true}, {0, "1", 1, 250, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.jobRows) + " " + c.dir);
    Fresh();
    h().SetParam("KP_STOCKUPDATEDIRECTION", c.dir);
    AddItemSetup("FIN", {0, "1", 100, 0, ""});
    AddItemSetup("SUB", kPlain);
    for (int i = 0; i < c.jobRows; i++) {
      _job j = {};
      FH_SET(j.JOBCODE, ("OLD" + std::to_string(i)).c_str());
      h().Add(j);
    }
    Start("FIN", {{"L1", 100}}, {{"L1", "FIN", 0, 350, "U", NULL}}, {{'P', "L1", 0, 0}}, 1);
    mrp->SetLogFileName("bound.log");
    EXPECT_EQ(mrp->PegIntermediateStock(), 0);
    EXPECT_EQ(mrp->m_nPegPasses, c.passes);
    EXPECT_EQ(Qty("L1", "FIN", 0), c.qty);
    std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\bound.log");
    EXPECT_EQ(log.find("Pegging failed due to unallocated jobs.") != std::string::npos, c.logged) << log;
    RemoveTree(root.Path() + "DSN\\");
  }
}
