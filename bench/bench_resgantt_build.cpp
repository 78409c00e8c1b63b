// Benchmark of the resource Gantt's data build: generated plans of 10,000 and 100,000 jobs on
// 500 resources (the same number of jobs per resource-hour), a full build (rows, bars,
// segments, colours, text columns, filters and links) per job, then a partial rebuild after
// an edit of one resource: the rows rebuilt and refreshed in place, and its time. Never fails
// on a time.
#include <windows.h>

#include <chrono>
#include <stdio.h>

#include "ResGanttPlanGen.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
}  // namespace

int main() {
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %10s %14s %12s %10s %10s %14s\n", "jobs", "entries", "full ns/job", "full ms", "rebuilt", "refreshed",
         "partial ms");
  for (int nJobs : kSizes) {
    ResGanttPlanGen gen;
    gen.Make(kRes, nJobs, kStart);
    CResGanttGenView view;
    view.m_pGen = &gen;
    view.m_period.dspStart.nSel = 0;
    view.m_period.dspStart.tmAbs = kStart;
    view.m_period.end.nSel = 0;
    view.m_period.end.tmAbs = kStart + 7 * 86400;
    view.CreateGanttObject();  // warm-up
    const int kRuns = nJobs >= 100000 ? 3 : 10;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
      view.ClearChangedResources();
      view.CreateGanttObject();
    }
    double dFull = MsSince(t0) / kRuns;
    // An edit moves one job of resource 250 by an hour; the engine reports that resource.
    for (_resourceplan& e : gen.plan)
      if (strcmp(e.RESCODE, "RES0250") == 0 && e.TYPE[0] == 'M') e.RESDATETIME += 60;
    t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
      view.ClearChangedResources();
      view.AddChangedResource("RES0250");
      view.CreateGanttObject();
    }
    double dPartial = MsSince(t0) / kRuns;
    printf("%8d %10d %14.0f %12.2f %10d %10d %14.2f\n", nJobs, static_cast<int>(gen.plan.size()),
           dFull * 1e6 / nJobs, dFull, view.m_nLastRebuilt, view.m_nLastRefreshed, dPartial);
  }
  return 0;
}
