// Benchmark of the resource Gantt's data build: generated plans of 10,000 and 100,000 jobs on
// 500 resources (the same number of jobs per resource-hour), a full build of the model (rows, bars,
// segments, colours, text columns, filters and links) per job, then a partial rebuild after
// an edit of one resource: the rows rebuilt and refreshed in place, and its time, once with
// the source telling that its maps did not change (the kept rows keep their pointers) and once
// without (every pointer of a kept row is looked up again). Never fails on a time.
// Arguments (for a profiler): a job count to run that size alone, and "-lookup-runs N" to
// repeat the look-up column N times.
#include <windows.h>

#include <chrono>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "ResGanttPlanGen.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10000, 100000};
  int nLookupRuns = 0;  // 0: as many as the full builds
  bool bSized = false;
  for (int a = 1; a < argc; ++a) {
    if (strcmp(argv[a], "-lookup-runs") == 0 && a + 1 < argc) {
      nLookupRuns = atoi(argv[++a]);
    } else if (atoi(argv[a]) > 0) {
      if (!bSized) sizes.clear();
      bSized = true;
      sizes.push_back(atoi(argv[a]));
    }
  }
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %10s %14s %12s %10s %10s %14s %18s\n", "jobs", "entries", "full ns/job", "full ms", "rebuilt",
         "refreshed", "partial ms", "partial lookup ms");
  for (int nJobs : sizes) {
    ResGanttPlanGen gen;
    gen.Make(kRes, nJobs, kStart);
    CResGanttGenHost host;
    host.m_pGen = &gen;
    CQResGanttModel model;
    model.SetHost(&host);
    model.Settings().tmDispStart = kStart;
    model.Build();  // warm-up
    const int kRuns = nJobs >= 100000 ? 3 : 10;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
      model.ClearChangedResources();
      model.Build();
    }
    double dFull = MsSince(t0) / kRuns;
    // An edit moves one job of resource 250 by an hour; the engine reports that resource.
    for (_resourceplan& e : gen.plan)
      if (strcmp(e.RESCODE, "RES0250") == 0 && e.TYPE[0] == 'M') e.RESDATETIME += 60;
    // The partial rebuild takes a millisecond or two: more runs give a steadier figure.
    const int kPartialRuns = 20;
    t0 = Clock::now();
    for (int i = 0; i < kPartialRuns; ++i) {
      model.ClearChangedResources();
      model.AddChangedResource("RES0250");
      model.Build();
    }
    double dPartial = MsSince(t0) / kPartialRuns;
    const int nRebuilt = model.LastRebuilt(), nRefreshed = model.LastRefreshed();
    // The same edit from a source that cannot tell whether its maps changed.
    const unsigned long long nStamp = gen.nLookupStamp;
    gen.nLookupStamp = 0;
    const int nRuns = nLookupRuns > 0 ? nLookupRuns : kRuns;
    t0 = Clock::now();
    for (int i = 0; i < nRuns; ++i) {
      model.ClearChangedResources();
      model.AddChangedResource("RES0250");
      model.Build();
    }
    double dLookup = MsSince(t0) / nRuns;
    gen.nLookupStamp = nStamp;
    printf("%8d %10d %14.0f %12.2f %10d %10d %14.2f %18.2f\n", nJobs, static_cast<int>(gen.plan.size()),
           dFull * 1e6 / nJobs, dFull, nRebuilt, nRefreshed, dPartial, dLookup);
  }
  return 0;
}
