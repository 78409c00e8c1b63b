// Benchmark of the lot Gantt's data build: generated plans of 10,000 and 100,000 jobs on 500
// resources (lots of five jobs), a full build of the model (rows, bars, pieces, colours,
// stacking, text columns) per job, then a partial rebuild after an edit of one lot: the rows
// rebuilt, the kept rows whose records were looked up again, and its time, told the time line
// the edit changed as an engine edit tells it (the lot's pieces from the piece index, that
// line compared with what the index noted on it), told only the lot (every time line
// compared), and told the line by a source without a lookup stamp (every kept row's records
// looked up again). The partial figure is the median of batches of the same number of
// partial builds at either size (a busy machine slows some batches, not the median). Never
// fails on a time.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "LotGanttGenHost.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %8s %14s %12s %10s %10s %14s %16s %18s\n", "jobs", "rows", "full ns/job", "full ms", "rebuilt",
         "refreshed", "partial ms", "partial walk ms", "partial+lookup ms");
  for (int nJobs : kSizes) {
    ResGanttPlanGen gen;
    gen.Make(kRes, nJobs, kStart);
    CLotGanttGenHost host;
    host.m_pGen = &gen;
    CQLotGanttModel model;
    model.SetHost(&host);
    model.Settings().tmDispStart = kStart;
    model.Build();  // warm-up
    const int kRuns = nJobs >= 100000 ? 3 : 10;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) model.Build();
    const double dFull = MsSince(t0) / kRuns;
    // An edit moved a job of one lot; the lot is listed for the next build, and the engine
    // named the time line it wrote.
    CStringArray lots;
    lots.Add("LOT000100$1");
    const CQLotGanttObj* pEdited = model.FindRow(lots[0]);
    char line[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
    if (pEdited != NULL && pEdited->BarCount() > 0) strcpy(line[0], pEdited->Bar(0)->ResCode());
    const int kBatches = 15, kBatchRuns = 200;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
      t0 = Clock::now();
      for (int i = 0; i < kBatchRuns; ++i) {
        model.NoteChangedLines(&line[0][0]);
        model.Build(&lots);
      }
      batches.push_back(MsSince(t0) / kBatchRuns);
    }
    const double dPartial = Median(batches);
    const int nRebuilt = model.LastRowsBuilt(), nRefreshed = model.LastRowsRefreshed();
    const bool bIndexed = model.LastBuildIndexed() != FALSE;
    // The same edit told only the lot: every time line is compared.
    t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) model.Build(&lots);
    const double dWalk = MsSince(t0) / kRuns;
    // The same edit from a source that cannot tell whether its maps changed: every kept row's
    // records are looked up again.
    const unsigned long long nStamp = gen.nLookupStamp;
    gen.nLookupStamp = 0;
    t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
      model.NoteChangedLines(&line[0][0]);
      model.Build(&lots);
    }
    const double dLookup = MsSince(t0) / kRuns;
    gen.nLookupStamp = nStamp;
    printf("%8d %8d %14.0f %12.2f %10d %10d %14.4f %16.2f %18.2f%s\n", nJobs, static_cast<int>(model.RowCount()),
           dFull * 1e6 / nJobs, dFull, nRebuilt, nRefreshed, dPartial, dWalk, dLookup,
           bIndexed ? "" : "  (the index was not used)");
  }
  return 0;
}
