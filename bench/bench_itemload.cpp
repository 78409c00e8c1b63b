// Benchmark of the item Gantt's and the load graph's builds without a window: generated plans
// of 10,000 and 100,000 jobs on 500 resources, a period of 90 days in day buckets (90) and in
// hour buckets (2,160). Prints the time per RESOURCEPLAN row and per pair-bucket overlap, so
// that growth with the plan or with the buckets shows; then both views in a window over the
// same plans in hour buckets: one screen painted (a screen shows the same rows and buckets at
// every size, so it should cost the same); and the item Gantt's model keyed by job (a row per
// job) with the process's peak memory. Never fails on a time.
#include <afxwin.h>
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <stdio.h>

#include "BenchWin.h"
#include "CQItemGanttModel.h"
#include "CQItemGanttV.h"
#include "CQResLoadModel.h"
#include "CQResLoadV.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "ResGanttPlanGen.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST

class BenchDoc : public CDocument {
public:
  CGXGridParam m_param;
};

QVResGanttSource* g_pSource = NULL;
int g_nKey2 = QVITEM_KEY_RESOURCE;

// The views over the generated plan, 90 days in hour buckets, settings of their own.
template <class Base>
void BenchViewSettings(Base& v) {
  v.GanttScale().period.dspStart.nSel = 0;
  v.GanttScale().period.dspStart.tmAbs = kStart;
  v.GanttScale().period.end.nSel = 0;
  v.GanttScale().period.end.tmAbs = kStart + 90LL * 86400 - 1;
  v.GanttScale().nUpUnit = QVGANTT_UP_DAY;
  v.GanttScale().nLowUnit = QVGANTT_LOW_HOUR;
  v.GanttScale().nLowInt = 1;
  v.GanttScale().nRowHeight = 40;
  v.GanttScale().nTimeColWidth = 40;
  for (int c = 0; c < 5; ++c) v.GanttScale().textCols[c].nWidth = 80;
}

// The program's host but for the source (the bench's plan) and the parameters (none stored).
class BenchHost : public CQBucketDocHost {
public:
  explicit BenchHost(CView* pView) : CQBucketDocHost(pView) {}
  BOOL GetSource(QVResGanttSource& src) override {
    if (g_pSource == NULL) return FALSE;
    src = *g_pSource;
    return TRUE;
  }
  BOOL ReadParamText(LPCSTR, CString&) override { return FALSE; }
};

class BenchItemView : public CQItemGanttV {
  DECLARE_DYNCREATE(BenchItemView)
public:
  BenchItemView() { SetHost(&m_benchHost); }
  BenchHost m_benchHost{this};
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<BenchDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQItemGanttV::OnInitialUpdate();
  }
  int BindParams(BOOL) override {
    CQItemGanttV::BindParams(TRUE);
    BenchViewSettings(*this);
    BucketSettings().nClmnSel[1] = g_nKey2;
    return 1;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
};
IMPLEMENT_DYNCREATE(BenchItemView, CQItemGanttV)

class BenchLoadView : public CQResLoadV {
  DECLARE_DYNCREATE(BenchLoadView)
public:
  BenchLoadView() { SetHost(&m_benchHost); }
  BenchHost m_benchHost{this};
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<BenchDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResLoadV::OnInitialUpdate();
  }
  int BindParams(BOOL) override {
    CQResLoadV::BindParams(TRUE);
    BenchViewSettings(*this);
    ViewSettings().nIntTime = 1;
    return 1;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
};
IMPLEMENT_DYNCREATE(BenchLoadView, CQResLoadV)

// Opens the view in a frame, then paints one screen (the rows and days of the middle of the
// plan) repeatedly: the median microseconds of a paint and the number of rows.
double PaintScreen(CRuntimeClass* pClass, DWORD& nRows, double& dOpenMs) {
  BenchDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = new CFrameWnd;
  pFrame->Create(NULL, "bench-itemload", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 800));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  const Clock::time_point t0 = Clock::now();
  CQBucketGanttView* v = static_cast<CQBucketGanttView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  v->OnInitialUpdate();
  v->UpdateWindow();
  dOpenMs = MsSince(t0);
  nRows = v->GetRowCount();
  v->SetTopRow(std::max<DWORD>(QVGANTT_FIRST_DATA_ROW, nRows / 2));
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 24);
  const double dPaint = benchwin::Median(15, [&](int) {
    v->Invalidate(FALSE);
    v->UpdateWindow();
  });
  pFrame->DestroyWindow();
  return dPaint;
}

SIZE_T PeakPrivateBytes() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  return ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc) ? pmc.PeakPagefileUsage : 0;
}

void BenchWindows(int nJobs) {
  ResGanttPlanGen gen;
  gen.Make(500, nJobs, kStart);
  for (_job& j : gen.jobs) {
    j.QTY = 10;
    j.PRODUCTTIME = 3600;
  }
  QVResGanttSource src;
  gen.Fill(src);
  g_pSource = &src;
  DWORD nRows = 0;
  double dOpen = 0;
  g_nKey2 = QVITEM_KEY_RESOURCE;
  const double dItem = PaintScreen(RUNTIME_CLASS(BenchItemView), nRows, dOpen);
  printf("%8d jobs: item Gantt (2,160 hour buckets, %5lu grid rows) open %9.1f ms, one screen painted %9.1f us\n",
         nJobs, static_cast<unsigned long>(nRows), dOpen, dItem);
  const double dLoad = PaintScreen(RUNTIME_CLASS(BenchLoadView), nRows, dOpen);
  printf("%8d jobs: load graph (2,160 hour buckets, %5lu grid rows) open %9.1f ms, one screen painted %9.1f us\n",
         nJobs, static_cast<unsigned long>(nRows), dOpen, dLoad);
  // Keyed by job (the model alone: a grid of a row per job takes minutes to fill): a row per
  // job, each keeping only the buckets its job meets.
  CQItemGanttModel item;
  QVItemGanttSettings is;
  is.tmDispStart = kStart;
  is.tmDispEnd = kStart + 90LL * 86400 - 1;
  is.nLowUnit = QVGANTT_LOW_HOUR;
  is.nKey1 = QVITEM_KEY_RESOURCE;
  is.nKey2 = QVITEM_KEY_JOB;
  const Clock::time_point t0 = Clock::now();
  item.Build(src, is);
  const double dBuild = MsSince(t0);
  printf("%8d jobs: item Gantt by job: %zu rows built in %9.1f ms, peak private bytes so far %.0f MB\n", nJobs,
         item.Rows().size(), dBuild, static_cast<double>(PeakPrivateBytes()) / 1048576.0);
  g_pSource = NULL;
}

}  // namespace

int main() {
  QVStartGridComponent();
  const int kSizes[] = {10000, 100000};
  const int kRes = 500;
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
  for (int nJobs : kSizes) BenchWindows(nJobs);
  return 0;
}
