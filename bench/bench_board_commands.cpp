// The resource Gantt's commands over generated plans (ResGanttPlanGen.h, built by the view's
// own data build, no window): 500 resources with 10,000 and 100,000 jobs. Figures, each the
// median of repeated runs, in nanoseconds per job:
//   1. confirm all plans (the answer Yes; every job rewritten, then back),
//   2. select all (every bar of every row, then the recount),
//   3. the plan select dialog's select action on every resource over the whole period, and
//      its confirm action ('Q'),
//   4. the recount of the selection (every job selected), which every command above ends with,
//   5. the command states of every command id the chart knows (a menu's updates) over it.
// The time per job should stay about the same at both sizes. Printed, never checked.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ResGanttPlanGen.h"

namespace {

typedef std::chrono::steady_clock Clock;
volatile int g_nBenchSink = 0;

class CBenchCmdView : public CResGanttGenView {
public:
  int ShowBox(LPCSTR, LPCSTR, UINT) override { return IDYES; }
  BOOL IsPlanWritable() override { return TRUE; }
  void MarkJobModified() override {}
};

// Median of the runs in nanoseconds per job.
template <class F>
double BenchPerJob(int nJobs, int nRuns, F fn) {
  std::vector<double> times;
  for (int i = 0; i < nRuns; ++i) {
    const Clock::time_point t0 = Clock::now();
    fn(i);
    times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / nJobs);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %16s %16s %18s %18s %12s %12s\n", "jobs", "confirm all ns", "select all ns", "dialog select ns",
         "dialog confirm ns", "recount ns", "menu ns");
  for (int nJobs : kSizes) {
    ResGanttPlanGen gen;
    gen.Make(kRes, nJobs, kStart);
    CBenchCmdView view;
    view.m_pGen = &gen;
    view.m_period.dspStart.nSel = 0;
    view.m_period.dspStart.tmAbs = kStart;
    view.m_period.end.nSel = 0;
    view.m_period.end.tmAbs = kStart + 400 * 86400;
    view.CreateGanttObject();
    CStringArray codes;
    for (const _resource& r : gen.res) codes.Add(r.RESCODE);
    const int kRuns = nJobs >= 100000 ? 5 : 15;
    const double dConfirm = BenchPerJob(nJobs, kRuns, [&](int i) { view.ConfirmAllPlans(i % 2 == 0); });
    const double dSelect = BenchPerJob(nJobs, kRuns, [&](int) {
      view.ClearSelection();
      view.SelectAllBars();
    });
    const double dDialog = BenchPerJob(nJobs, kRuns, [&](int) {
      view.ApplyJobSelect(0, codes, 0, 0x7FFFFFFFFFFFFFFFLL);
      view.ApplyJobSelect(1, codes, 0, 0x7FFFFFFFFFFFFFFFLL);
    });
    const double dDialogConfirm = BenchPerJob(nJobs, kRuns, [&](int i) {
      view.ApplyJobSelect(i % 2 == 0 ? 'Q' : 'U', codes, 0, 0x7FFFFFFFFFFFFFFFLL);
    });
    const double dRecount = BenchPerJob(nJobs, kRuns, [&](int) { view.RecountSelection(); });
    // The states of a whole context menu (every command once) over the full selection.
    // Each run starts after a change of the selection: its first command makes the passes.
    const double dMenu = BenchPerJob(nJobs, kRuns, [&](int) {
      view.InvalidateCommandSummary();
      QVResCmdSummary s;
      int nEnabled = 0;
      for (UINT nId = 32775; nId <= 33238; ++nId) {
        if (!ResGanttCommandState(nId, QVResCmdSummary()).bKnown) continue;
        view.BuildCommandSummary(s, nId);
        nEnabled += ResGanttCommandState(nId, s).bEnable ? 1 : 0;
      }
      g_nBenchSink += nEnabled;
    });
    printf("%8d %16.0f %16.0f %18.0f %18.0f %12.0f %12.0f\n", nJobs, dConfirm, dSelect, dDialog, dDialogConfirm, dRecount,
           dMenu);
  }
  return 0;
}
