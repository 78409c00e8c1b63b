// The resource Gantt's commands over generated plans (ResGanttPlanGen.h, built by the view's
// own data build, no window): 500 resources with 10,000 and 100,000 jobs, the generated job
// records bound as the plan set's JOB table the way the program's commands find them.
// Figures, each the median of repeated runs, in nanoseconds per job:
//   1. confirm all plans (the answer Yes; every job rewritten, then back),
//   2. select all (every bar of every row, then the recount),
//   3. the plan select dialog's select action on every resource over the whole period, and
//      its confirm action ('Q'),
//   4. the recount of the selection (every job selected), which every command above ends with,
//   5. the command states of every command id the chart knows (a menu's updates) over it.
// Each is measured twice: from cold caches (a sweep over more memory than any cache before
// each run; a planner's command comes after input, repaints and other work) and warm (the
// same command again at once). The cold time per job should stay about the same at both
// sizes; warm, the smaller plan fits the caches and the larger one does not, so its figures
// show the memory hierarchy rather than the commands. Printed, never checked.
#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CQVelkd.h"
#include "ResGanttPlanGen.h"

namespace {

typedef std::chrono::steady_clock Clock;
volatile int g_nBenchSink = 0;

class CBenchCmdView : public CResGanttGenView {
public:
  CQVelkd m_planSet;
  int m_nJobCapacity = 0, m_nJobCount = 0, m_nJobModified = 0;

  void BindJobs(std::vector<_job>& jobs) {
    m_nJobCapacity = m_nJobCount = static_cast<int>(jobs.size());
    m_planSet.m_job.BindBase(jobs.data(), &m_nJobCapacity, &m_nJobCount, &m_nJobModified);
    SetDataSets(MasterSet(), &m_planSet);
  }
  ~CBenchCmdView() override { m_planSet.m_job.BindBase(NULL, NULL, NULL, NULL); }

  // The planner answers Yes, the plan is writable and the modified word is left alone.
  struct CmdHost : public CResGanttGenView::Host {
    explicit CmdHost(CBenchCmdView& v) : Host(v) {}
    int ShowBox(LPCSTR, LPCSTR, UINT) override { return IDYES; }
    BOOL IsPlanWritable() override { return TRUE; }
    void MarkJobModified() override {}
  };
  CmdHost m_cmdHost{*this};
};

// Pushes the plan out of the caches.
void ColdCaches() {
  static std::vector<char> sweep(192u << 20);
  for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
  g_nBenchSink += sweep[sweep.size() / 2];
}

// Median of the runs in nanoseconds per job.
template <class F>
double BenchPerJob(int nJobs, int nRuns, bool bCold, F fn) {
  std::vector<double> times;
  for (int i = 0; i < nRuns; ++i) {
    if (bCold) ColdCaches();
    const Clock::time_point t0 = Clock::now();
    fn(i);
    times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / nJobs);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BenchSize(int nJobs, bool bCold) {
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  ResGanttPlanGen gen;
  gen.Make(kRes, nJobs, kStart);
  CBenchCmdView view;
  view.m_pGen = &gen;
  view.BindJobs(gen.jobs);
  view.GanttScale().period.dspStart.nSel = 0;
  view.GanttScale().period.dspStart.tmAbs = kStart;
  view.GanttScale().period.end.nSel = 0;
  view.GanttScale().period.end.tmAbs = kStart + 400 * 86400;
  view.CreateGanttObject();
  CStringArray codes;
  for (const _resource& r : gen.res) codes.Add(r.RESCODE);
  const int kRuns = nJobs >= 100000 ? 9 : 15;
  const double dConfirm = BenchPerJob(nJobs, kRuns, bCold, [&](int i) { view.ConfirmAllPlans(i % 2 == 0); });
  const double dSelect = BenchPerJob(nJobs, kRuns, bCold, [&](int) {
    view.Model().ClearSelection();
    view.SelectAllBars();
  });
  const double dDialog = BenchPerJob(nJobs, kRuns, bCold, [&](int) {
    view.ApplyJobSelect(0, codes, 0, 0x7FFFFFFFFFFFFFFFLL);
    view.ApplyJobSelect(1, codes, 0, 0x7FFFFFFFFFFFFFFFLL);
  });
  const double dDialogConfirm = BenchPerJob(nJobs, kRuns, bCold, [&](int i) {
    view.ApplyJobSelect(i % 2 == 0 ? 'Q' : 'U', codes, 0, 0x7FFFFFFFFFFFFFFFLL);
  });
  const double dRecount = BenchPerJob(nJobs, kRuns, bCold, [&](int) { view.Model().RecountSelection(); });
  // The states of a whole context menu (every command once) over the full selection.
  // Each run starts after a change of the selection: its first command makes the passes.
  const double dMenu = BenchPerJob(nJobs, kRuns, bCold, [&](int) {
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
  printf("%6s %8d %16.0f %16.0f %18.0f %18.0f %12.0f %12.0f\n", bCold ? "cold" : "warm", nJobs, dConfirm, dSelect,
         dDialog, dDialogConfirm, dRecount, dMenu);
}

}  // namespace

int main() {
  printf("%6s %8s %16s %16s %18s %18s %12s %12s\n", "caches", "jobs", "confirm all ns", "select all ns",
         "dialog select ns", "dialog confirm ns", "recount ns", "menu ns");
  for (bool bCold : {true, false})
    for (int nJobs : {10000, 100000}) BenchSize(nJobs, bCold);
  return 0;
}
