// Benchmark of the lot Gantt's data build: generated plans of 10,000 and 100,000 jobs on 500
// resources (lots of five jobs), a full build of the model (rows, bars, pieces, colours,
// stacking, text columns) per job, then a partial rebuild after an edit of one lot: the rows
// rebuilt and its time. Never fails on a time.
#include <windows.h>

#include <chrono>
#include <stdio.h>

#include "CQLotGanttModel.h"
#include "ResGanttPlanGen.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The generated plan as the lot Gantt's model reads it; it edits nothing.
class CLotGanttGenHost : public IQVLotGanttHost {
public:
  ResGanttPlanGen* m_pGen = NULL;
  BOOL GetSource(QVResGanttSource& src) override {
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR) override {}
  int ShowBox(LPCSTR, LPCSTR, UINT) override { return IDCANCEL; }
  BOOL IsPlanWritable() override { return FALSE; }
  int CallEngineEdit(const QVEngineEdit&, char*) override { return -1; }
  double QueryJobQtyCapacity(const _job*) override { return 0; }
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates&) override { return FALSE; }
  int EngineMoveSide(LPCSTR, BOOL, char*) override { return -1; }
  int EngineDivide(LPCSTR, const double*, int, char*) override { return -1; }
  int EngineUnDivide(LPCSTR, char*) override { return -1; }
  int EngineReSchedule(const char*, int, char*) override { return -1; }
  BOOL HasProcessParamNames() override { return FALSE; }
  void RebuildEditKeyMaps() override {}
  void MarkEditTablesModified() override {}
  void MarkJobModified() override {}
  void MarkOrderLotModified(BOOL, BOOL) override {}
  int GetResultRowCount() override { return 0; }
  void ReflectJobCapacity(LPCSTR) override {}
  INT_PTR RunPlanEdit(QVLotPlanEdit&) override { return IDCANCEL; }
  INT_PTR RunMarkEdit(QVLotMarkEdit&) override { return IDCANCEL; }
  INT_PTR RunResultEdit(const CQResourceBarList&, _result&, int&) override { return IDCANCEL; }
  void AddChangedLots(const CStringArray&) override {}
  void ClearChangedLots() override {}
  void RefreshView() override {}
  void NotifyViews(const char*, int) override {}
  void MarkResultModified() override {}
};
}  // namespace

int main() {
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
  const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST
  printf("%8s %8s %14s %12s %10s %14s\n", "jobs", "rows", "full ns/job", "full ms", "rebuilt", "partial ms");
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
    // An edit moved a job of one lot; the lot is listed for the next build.
    CStringArray lots;
    lots.Add("LOT000100$1");
    t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) model.Build(&lots);
    const double dPartial = MsSince(t0) / kRuns;
    printf("%8d %8d %14.0f %12.2f %10d %14.2f\n", nJobs, static_cast<int>(model.RowCount()), dFull * 1e6 / nJobs, dFull,
           model.LastRowsBuilt(), dPartial);
  }
  return 0;
}
