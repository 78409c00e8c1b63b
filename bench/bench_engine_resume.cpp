// The engine's resume on generated plans of 10,000 and 100,000 jobs: lots of five chained
// jobs written lot after lot under spread lot codes (so the job table is not in lot-code
// order), one assigned resource and two resource-plan rows per job, items and resources
// shared between lots. Times CVelkPlan::Resume and, apart, the job-group build it makes
// (BuildJobGroups: the code, parent and item groups and the lot-and-process order), best of
// five, on the performance counter (the thread's processor time moves in 10 ms steps here,
// as coarse as the whole resume of the small plan), and prints microseconds per job. A cost per job
// that stays level between the sizes shows that nothing in the resume grows faster than the
// jobs. Nothing is checked against a time.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "VelkPlan.h"
#include "BenchHost.h"

namespace {

const int kJobsPerLot = 5;
const int kItems = 997, kResources = 200;

void Fill(CBenchHost& h, int nJobs) {
  h.SetParam("KP_JOBSEPSTR", ":");
  h.SetParam("KP_STARTSEL", "2");
  h.SetParam("KP_STARTABSDTM", "2024/04/01 00:00:00");
  h.SetParam("KP_ENDSEL", "2");
  h.SetParam("KP_ENDABSDTM", "2024/05/31 00:00:00");
  for (int r = 0; r < kResources; r++) {
    _resource res = {};
    snprintf(res.RESCODE, sizeof res.RESCODE, "R%04d", r);
    BENCH_SET(res.RESTYPE, "M");
    h.Add(res);
  }
  for (int i = 0; i < kItems; i++) {
    _item it = {};
    snprintf(it.ITEMCODE, sizeof it.ITEMCODE, "I%04d", i);
    h.Add(it);
  }
  const int nLots = nJobs / kJobsPerLot;
  const long long kStart = 1711897200;  // 2024/04/01 00:00 local
  for (int l = 0; l < nLots; l++) {
    char lot[16];
    _order o = {};
    snprintf(o.ITEMCODE, sizeof o.ITEMCODE, "I%04d", l % kItems);
    BenchAddLotOrder(h, l, nLots, o, lot);
    _lot r = {};
    BENCH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = 1;
    BENCH_SET(r.ENABLEDLOT, "Y");
    BENCH_SET(r.LOTTYPE, "F");
    h.Add(r);
    for (int j = 0; j < kJobsPerLot; j++) {
      _job job = {};
      BenchChainJob(job, lot, j, kJobsPerLot);
      snprintf(job.ITEMCODE, sizeof job.ITEMCODE, "I%04d", (l + j) % kItems);
      job.QTY = 10;
      job.JOBSTART = kStart + (l % 1400) * 3600LL + j * 600;
      job.JOBEND = job.JOBSTART + 500;
      BENCH_SET(job.ASSIGNFLAG, "1");
      h.Add(job);
      _assignresource a = {};
      memcpy(a.JOBCODE, job.JOBCODE, sizeof a.JOBCODE);
      snprintf(a.RESCODE, sizeof a.RESCODE, "R%04d", (l * kJobsPerLot + j) % kResources);
      BENCH_SET(a.RESTYPE, "M");
      h.Add(a);
      for (int k = 0; k < 2; k++) {
        _resourceplan p = {};
        p.TYPE[0] = k == 0 ? 'W' : 'L';
        p.STATUS[0] = k == 0 ? 'S' : 'E';
        memcpy(p.RESCODE, a.RESCODE, sizeof p.RESCODE);
        memcpy(p.JOBCODE, job.JOBCODE, sizeof p.JOBCODE);
        p.RESDATETIME = k == 0 ? job.JOBSTART : job.JOBEND;
        p.RESQTY = 1;
        h.Add(p);
      }
    }
  }
}

void Run(int nJobs) {
  CBenchHost h;
  Fill(h, nJobs);
  double tResume = 1e30, tGroups = 1e30;
  size_t nItemGroups = 0;
  for (int rep = 0; rep < 5; rep++) {
    CVelkPlan plan;  // a fresh engine each time: the resume builds every index
    plan.AttachMasterHeader(&h.m_master);
    plan.AttachPlanHeader(&h.m_plan);
    plan.m_bLog = 0;
    double t0 = Now();
    if (plan.Resume() != 0) printf("resume answered an error\n");
    tResume = std::min(tResume, Now() - t0);
    t0 = Now();
    plan.BuildJobGroups(0);
    tGroups = std::min(tGroups, Now() - t0);
    nItemGroups = plan.m_mapItemJobs.size();
  }
  printf("%7d jobs: resume %8.1f ms, %6.2f us per job; job groups %7.1f ms, %6.2f us per job (%d item groups)\n", nJobs,
         tResume * 1000.0, tResume * 1e6 / nJobs, tGroups * 1000.0, tGroups * 1e6 / nJobs, (int)nItemGroups);
}

}  // namespace

// Arguments (for a profiler): job counts to run those sizes alone.
int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int a = 1; a < argc; a++)
    if (atoi(argv[a]) > 0) sizes.push_back(atoi(argv[a]));
  if (sizes.empty()) sizes = {10000, 100000};
  for (int n : sizes) Run(n);
  return 0;
}
