// The optimiser's evaluation of a whole plan at three sizes: lots of 10 chained jobs, each job
// placed with a front set-up, every lot with an order; times EvaluatePlan (lateness, lead
// time with its chains of fastest times, stay, set-up buckets of a 60-day period) and prints
// microseconds per lot. A cost per lot that stays level between the sizes shows that the
// lot look-ups stay constant and nothing grows with the square of the plan. Nothing is
// checked against a time.
#include <stdio.h>
#include <string.h>

#include "VelkPlan.h"
#include "BenchHost.h"

namespace {

const int kJobsPerLot = 10;
const long long kStart = 1711897200;  // 2024/04/01 00:00 local

void Fill(CBenchHost& h, int nLots) {
  h.SetParam("KP_JOBSEPSTR", ":");
  h.SetParam("KP_STARTSEL", "2");
  h.SetParam("KP_STARTABSDTM", "2024/04/01 00:00:00");
  h.SetParam("KP_ENDSEL", "2");
  h.SetParam("KP_ENDABSDTM", "2024/05/31 00:00:00");
  _resource res = {};
  BENCH_SET(res.RESCODE, "R1");
  BENCH_SET(res.RESTYPE, "M");
  h.Add(res);
  for (int i = 0; i < kJobsPerLot; i++) {
    _item it = {};
    snprintf(it.ITEMCODE, sizeof it.ITEMCODE, "I%d", i);
    h.Add(it);
    _ability a = {};
    snprintf(a.ITEMCODE, sizeof a.ITEMCODE, "I%d", i);
    BENCH_SET(a.RESCODE, "R1");
    a.RESCOMBI = 100;
    a.CAPACITY = 5 + i;
    BENCH_SET(a.UNIT, "M/");
    a.REQUESTQTY = 1;
    a.PRODUCTIONFACTOR = 100;
    h.Add(a);
  }
  for (int l = 0; l < nLots; l++) {
    char lot[16];
    _order o = {};
    BENCH_SET(o.ITEMCODE, "I0");
    BenchAddLotOrder(h, l, nLots, o, lot);
    const long long base = kStart + (l % 1400) * 3600LL;
    _lot r = {};
    BENCH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = 1;
    BENCH_SET(r.ENABLEDLOT, "Y");
    BENCH_SET(r.LOTTYPE, l % 3 == 0 ? "B" : "F");
    r.LOTSTARTDATETIME = base;
    r.LOTENDDATETIME = base + kJobsPerLot * 1800;
    r.SST = base - 3600;
    r.EST = base + (l % 7) * 3600;
    h.Add(r);
    for (int j = 0; j < kJobsPerLot; j++) {
      _job job = {};
      BenchChainJob(job, lot, j, kJobsPerLot);
      job.QTY = 10;
      BENCH_SET(job.ASSIGNFLAG, "1");
      BENCH_SET(job.OVERLAPMETHOD, "ES");
      job.JOBEND = r.LOTENDDATETIME - j * 1800;
      job.JOBSTART = job.JOBEND - 1500;
      job.INTTIME = 300;
      job.INTEND = job.JOBSTART;
      job.INTSTART = job.JOBSTART - 300;
      h.Add(job);
    }
  }
}

void Run(int nLots) {
  CBenchHost h;
  Fill(h, nLots);
  CVelkPlan plan;
  plan.AttachMasterHeader(&h.m_master);
  plan.AttachPlanHeader(&h.m_plan);
  plan.m_bLog = 0;
  plan.NewIndex();
  VelkEvaluation e = {};
  double t0 = Now();
  plan.EvaluatePlan(&e);
  double t = Now() - t0;
  printf(
      "%6d lots: evaluation %8.1f ms, %7.2f us per lot (late %.0f, mean lead %.1f min, set-ups %.0f, crowded %.0f)\n",
      nLots, t * 1000.0, t * 1e6 / nLots, e.dLateLots, e.dMeanLeadTime, e.dSetups, e.dCrowdedBuckets);
}

}  // namespace

int main() {
  for (int n : {1000, 4000, 10000}) Run(n);
  return 0;
}
