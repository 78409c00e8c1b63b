// Benchmark of the Gantt views' time axis: building the time-column table, marking the
// columns that hold working time (500 resources, one working period per resource and day)
// and laying the columns out with non-working time hidden, at 1,000, 8,784 (a leap year of
// hours) and 30,000 hourly columns; then time-to-x per call. Prints nanoseconds per column or
// call; never fails on a time.
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <stdio.h>
#include <vector>
#include "QVGanttTime.h"

namespace {
typedef std::chrono::steady_clock Clock;

double NsSince(Clock::time_point t0, double n) {
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / n;
}

// Working periods of nRes resources: 08:00-17:00 each weekday, staggered by resource.
std::vector<QVGanttPlanRow> MakePlan(QVGanttTime tStart, int nDays, int nRes) {
  std::vector<QVGanttPlanRow> plan;
  plan.reserve(static_cast<size_t>(nDays) * nRes * 2);
  for (int r = 0; r < nRes; ++r) {
    for (int d = 0; d < nDays; ++d) {
      if (d % 7 == 0) continue;  // a day off a week
      QVGanttTime day = tStart + d * 86400LL;
      plan.push_back(QVGanttPlanRow{'W', 'S', day + (8 + r % 3) * 3600});
      plan.push_back(QVGanttPlanRow{'W', 'E', day + (17 + r % 3) * 3600});
    }
  }
  return plan;
}
}  // namespace

int main() {
  const int kSizes[] = {1000, 8784, 30000};
  const int kRes = 500;
  printf("%10s %14s %14s %14s %14s\n", "columns", "build ns/col", "mark ns/col", "layout ns/col",
         "time->x ns");
  for (int nCols : kSizes) {
    QVGanttTime tStart = QVGanttMakeLocal(2024, 1, 1, 0, 0, 0);
    QVGanttTime tEnd = tStart + nCols * 3600LL - 1;
    QVGanttScale scale;
    std::vector<QVGanttTimeCol> cols;
    std::vector<QVGanttGroup> groups;
    std::vector<QVGanttHiddenRun> runs;
    std::vector<QVGanttPlanRow> plan = MakePlan(tStart, nCols / 24 + 1, kRes);
    long long step = 0;
    int n = 0;
    double build = 1e30, mark = 1e30, layout = 1e30, map = 1e30;
    long long sum = 0;
    for (int rep = 0; rep < 5; ++rep) {  // the best of five runs of each step
      Clock::time_point t0 = Clock::now();
      n = QVGanttBuildColumns(tStart, tEnd, scale, cols, groups, step);
      build = std::min(build, NsSince(t0, n));
      t0 = Clock::now();
      QVGanttMarkWorkingColumns(cols, n, plan, tStart, step, QVGANTT_LOW_HOUR, 60);
      mark = std::min(mark, NsSince(t0, n));
      t0 = Clock::now();
      QVGanttLayoutColumns(cols, n, 60, true, &runs);
      layout = std::min(layout, NsSince(t0, n));
      const int kCalls = 1000000;
      t0 = Clock::now();
      for (int i = 0; i < kCalls; ++i)
        sum += GanttTimeToX(0, cols.data(), tStart + (i * 7919LL) % (n * 3600LL), 100, n, step);
      map = std::min(map, NsSince(t0, kCalls));
    }
    printf("%10d %14.1f %14.1f %14.1f %14.1f   (%zu hidden runs, %lld)\n", n, build, mark, layout, map,
           runs.size(), sum % 10);
  }
  return 0;
}
