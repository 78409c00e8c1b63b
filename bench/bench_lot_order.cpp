// Lot ordering at two sizes: lots of 10 jobs each, every job with 20 candidate resources.
// Times the global ordering of a run (BuildLotIndex) with cheap record keys and with the
// keys that list every job's candidates and estimate its finish, and the rescheduling
// ordering by process keys with the alternate sort, and prints microseconds per lot. A cost
// per lot that stays level between the sizes shows that the sorts stay n log n and the keys
// linear. Nothing is checked against a time.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "VelkLotIndex.h"
#include "VelkPlan.h"
#include "BenchHost.h"

namespace {


const int kJobsPerLot = 10;
const int kCandidates = 20;

// Lots L00000.. with one order each; jobs chained from the final job (process order 1) to
// the first (10); items I0..I9, each with 20 capability rows.
void Fill(CBenchHost& h, int nLots) {
  h.SetParam("KP_STARTSEL", "2");
  h.SetParam("KP_STARTABSDTM", "2024/04/01 00:00:00");
  for (int r = 0; r < kCandidates; r++) {
    char code[16];
    snprintf(code, sizeof code, "R%02d", r);
    _resource res = {};
    BENCH_SET(res.RESCODE, code);
    BENCH_SET(res.RESTYPE, "M");
    h.Add(res);
  }
  for (int i = 0; i < kJobsPerLot; i++) {
    char item[16];
    snprintf(item, sizeof item, "I%d", i);
    _item it = {};
    BENCH_SET(it.ITEMCODE, item);
    it.ITEMPRIORITY = i;
    h.Add(it);
    for (int r = 0; r < kCandidates; r++) {
      _ability a = {};
      BENCH_SET(a.ITEMCODE, item);
      snprintf(a.RESCODE, sizeof a.RESCODE, "R%02d", r);
      a.CAPACITY = 5 + (i * 7 + r * 3) % 50;
      BENCH_SET(a.UNIT, "M");
      a.REQUESTQTY = 1;
      a.PRODUCTIONFACTOR = 100;
      h.Add(a);
    }
  }
  _process p = {};
  BENCH_SET(p.PROCESSCODE, "P");
  BENCH_SET(p.RESERVE1, "100");
  h.Add(p);
  srand(4711);
  for (int l = 0; l < nLots; l++) {
    char lot[16];
    _order o = {};
    BENCH_SET(o.ITEMCODE, "I0");
    o.LOTPRIORITY = rand() % 10;
    snprintf(o.SPECCODE1, sizeof o.SPECCODE1, "S%d", rand() % 5);
    BenchAddLotOrder(h, l, nLots, o, lot);
    _lot r = {};
    BENCH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = 1;
    r.QTY = 1 + rand() % 100;
    r.SST = 1711897200 + (rand() % 30) * 86400LL;
    r.EST = r.SST + (10 + rand() % 30) * 86400LL;
    BENCH_SET(r.ENABLEDLOT, "Y");
    BENCH_SET(r.LOTTYPE, "F");
    BENCH_SET(r.BATCHOWNER, "0");
    h.Add(r);
    for (int j = 0; j < kJobsPerLot; j++) {
      _job job = {};
      BenchChainJob(job, lot, j, kJobsPerLot);
      BENCH_SET(job.PROCESSCODE, "P");
      job.PROCESSLEVEL = j + 1;
      job.QTY = r.QTY;
      BENCH_SET(job.ASSIGNFLAG, j < 3 ? "1" : "0");
      BENCH_SET(job.FIXEDFLAG, "0");
      BENCH_SET(job.RESERVE1, "*        M0000");
      h.Add(job);
    }
  }
  // Rescheduling keys: remaining time, longest candidate, target item, with alternate runs.
  const char* pp[][2] = {{"PP_PRISCDLOTSEL1", "34"},  {"PP_PRISCDLOTSELORDER1", "1"}, {"PP_PRISCDLOTSEL2", "51"},
                         {"PP_PRISCDLOTSELORDER2", "2"}, {"PP_PRISCDLOTSEL3", "49"}, {"PP_PRISCDLOTSELORDER3", "1"},
                         {"PP_PRISCDLOTSEL4", "0"},   {"PP_PRISCDLOTSELORDER4", "0"}, {"PP_PRISCDLOTSEL5", "0"},
                         {"PP_PRISCDLOTSELORDER5", "0"}, {"PP_SORTALTERNATE2", "1"},   {"PP_SORTALTERNATE3", "1"}};
  for (auto& kv : pp) {
    _processparam row = {};
    BENCH_SET(row.PROCESSPARAMCODE, "PPR");
    BENCH_SET(row.DATANAME, kv[0]);
    BENCH_SET(row.DATA, kv[1]);
    h.Add(row);
  }
}

void SetKeys(CBenchHost& h, const int (*levels)[2], int n) {
  for (int j = 0; j < 5; j++) {
    char name[40];
    snprintf(name, sizeof name, "KP_PRISCDLOTSEL%d", j + 1);
    h.SetParam(name, std::to_string(j < n ? levels[j][0] : 0).c_str());
    snprintf(name, sizeof name, "KP_PRISCDLOTSELORDER%d", j + 1);
    h.SetParam(name, std::to_string(j < n ? levels[j][1] : 0).c_str());
  }
}

void Run(int nLots) {
  // Record keys only (lot priority, due date, quantity, attribute text).
  static const int kCheap[][2] = {{1, 1}, {2, 1}, {5, 2}, {14, 1}};
  // Keys that list every job's candidates and estimate the lot's finish.
  static const int kHeavy[][2] = {{9, 1}, {10, 1}, {12, 1}, {30, 1}, {35, 1}};
  struct Variant { const char* name; const int (*levels)[2]; int n; bool bProcess; };
  const Variant variants[] = {{"global, record keys        ", kCheap, 4, false},
                              {"global, candidate keys     ", kHeavy, 5, false},
                              {"rescheduling, process keys ", kCheap, 0, true}};
  for (const Variant& v : variants) {
    CBenchHost h;
    Fill(h, nLots);
    SetKeys(h, v.levels, v.n);
    CVelkPlan plan;
    plan.AttachMasterHeader(&h.m_master);
    plan.AttachPlanHeader(&h.m_plan);
    plan.m_bLog = 0;
    double t0 = Now();
    plan.NewIndex();
    double tIndex = Now() - t0;
    std::unique_ptr<CLotIndex[]> entries(new CLotIndex[plan.m_nPlannedLots]);
    t0 = Now();
    int result = plan.BuildLotIndex(entries.get(), v.bProcess ? 1 : 0);
    if (v.bProcess) result = plan.SortLots(entries.get(), NULL, 'G', "PPR");
    double dt = Now() - t0;
    printf("%s lots %5d  jobs %6d  result %d  index build %7.1f ms  ordering %8.1f ms  %8.2f us per lot  first %s\n",
           v.name, plan.m_nPlannedLots, plan.m_nPlannedLots * kJobsPerLot, result, tIndex * 1000.0, dt * 1000.0,
           dt * 1e6 / plan.m_nPlannedLots, plan.m_nPlannedLots ? entries[0].m_pLot->LOTCODE : "-");
  }
}
}  // namespace

int main() {
  printf("Lot ordering: %d jobs per lot, %d candidates per job\n", kJobsPerLot, kCandidates);
  Run(1250);
  Run(5000);
  return 0;
}
