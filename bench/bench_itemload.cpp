// Benchmark of the item Gantt's and the load graph's builds without a window: generated plans
// of 10,000 and 100,000 jobs on 500 resources, a period of 90 days in day buckets (90) and in
// hour buckets (2,160). Prints the time per RESOURCEPLAN row and per pair-bucket overlap, so
// that growth with the plan or with the buckets shows. Never fails on a time.
#include <windows.h>

#include <chrono>
#include <stdio.h>

#include "CQItemGanttModel.h"
#include "CQResLoadModel.h"
#include "ResGanttPlanGen.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
}  // namespace

int main() {
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %8s %8s %10s %12s %14s %12s %14s\n", "jobs", "buckets", "rows", "pairs", "item ms", "item ns/row",
         "load ms", "load ns/row");
  for (int nJobs : kSizes) {
    ResGanttPlanGen gen;
    gen.Make(kRes, nJobs, kStart);
    for (_job& j : gen.jobs) {
      j.QTY = 10;
      j.PRODUCTTIME = 3600;
    }
    QVResGanttSource src;
    gen.Fill(src);
    const double dRows = static_cast<double>(gen.plan.size());
    for (int nHours : {24, 1}) {
      QVItemGanttSettings is;
      is.tmDispStart = kStart;
      is.tmDispEnd = kStart + 90LL * 86400 - 1;
      is.nLowUnit = nHours == 24 ? QVGANTT_LOW_DAY : QVGANTT_LOW_HOUR;
      is.nKey1 = QVITEM_KEY_RESOURCE;
      is.nKey2 = QVITEM_KEY_RESOURCE;  // the view's default keys
      QVResLoadSettings ls;
      ls.tmDispStart = is.tmDispStart;
      ls.tmDispEnd = is.tmDispEnd;
      ls.nIntTime = nHours == 24 ? 7 : 1;
      CQItemGanttModel item;
      CQResLoadModel load;
      item.Build(src, is);  // warm-up
      load.Build(src, ls);
      const int kRuns = nJobs >= 100000 ? 2 : 5;
      Clock::time_point t0 = Clock::now();
      for (int i = 0; i < kRuns; ++i) item.Build(src, is);
      const double dItem = MsSince(t0) / kRuns;
      t0 = Clock::now();
      for (int i = 0; i < kRuns; ++i) load.Build(src, ls);
      const double dLoad = MsSince(t0) / kRuns;
      // Pair-bucket overlaps: every start paired with the record after it, counted in the
      // buckets it meets (the item Gantt counts the jobs' pairs, the load graph also the
      // working periods).
      auto overlaps = [&](const std::vector<QVGanttTime>& b, bool bWork) {
        double n = 0;
        for (size_t i = 0; i + 1 < gen.plan.size(); ++i) {
          const _resourceplan& a = gen.plan[i];
          if (a.STATUS[0] != 'S' || (a.TYPE[0] == 'W' && !bWork)) continue;
          const _resourceplan* e = &gen.plan[i + 1];
          if (a.TYPE[0] == 'W') {
            size_t j = i + 1;
            while (j < gen.plan.size() && gen.plan[j].TYPE[0] != 'W') ++j;
            if (j == gen.plan.size()) continue;
            e = &gen.plan[j];
          }
          for (size_t k = 0; k + 1 < b.size(); ++k)
            if (b[k] < e->RESDATETIME && b[k + 1] > a.RESDATETIME) n += 1;
        }
        return n;
      };
      const double dPairs = overlaps(item.Bounds(), false);
      const double dLoadPairs = overlaps(load.Bounds(), true);
      printf("%8d %8d %8zu %10.0f %12.2f %14.1f %12.2f %14.1f\n", nJobs, item.BucketCount(), item.Rows().size(),
             dPairs, dItem, dItem * 1e6 / dRows, dLoad, dLoad * 1e6 / dRows);
      printf("%8s %8s %8s %10s %12s %14.1f %12s %14.1f   (ns per pair-bucket overlap)\n", "", "", "", "", "",
             dItem * 1e6 / dPairs, "", dLoad * 1e6 / dLoadPairs);
    }
  }
  return 0;
}
