// The resource Gantt's paint over generated plans (ResGanttPlanGen.h, built by the view's own
// data build): 500 resources with 10,000 and 100,000 jobs at the same density per
// resource-hour (the period grows with the jobs), each job of a lot linked to the one before
// it. Figures, each the median of repeated paints in a 1280 x 900 window over the middle of the
// plan:
//   1. the first paint after a build (it makes the link table and the lot index once),
//   2. one screen painted again,
//   3. one page scrolled to the right and painted,
// in microseconds per paint. The second and third should not grow with the plan. Printed,
// never checked.
#include <afxwin.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "BenchView.h"
#include "BenchWin.h"
#include "CQResGanttV.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "ResGanttPlanGen.h"

namespace {

const int kBenchResCount = 500;

class CBenchResDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CBenchResView : public CQResGanttV {
  DECLARE_DYNCREATE(CBenchResView)
public:
  ResGanttPlanGen* m_pGen = NULL;

  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CBenchResDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan.clear(); }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  BOOL GetSource(QVResGanttSource& src) {
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CBenchResView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CBenchResView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CBenchResView, CQResGanttV)

// Each job of a lot of five follows the one before it.
void BenchResLinkLots(ResGanttPlanGen& gen) {
  for (size_t i = 1; i < gen.jobs.size(); ++i) {
    if (strcmp(gen.jobs[i].LOTCODE, gen.jobs[i - 1].LOTCODE) != 0) continue;
    memcpy(gen.jobs[i].CHILDJOBCODE, gen.jobs[i - 1].JOBCODE, sizeof(gen.jobs[i].CHILDJOBCODE));
    memcpy(gen.jobs[i - 1].PARENTJOBCODE, gen.jobs[i].JOBCODE, sizeof(gen.jobs[i - 1].PARENTJOBCODE));
  }
}

void BenchResPaint(int nJobs) {
  CBenchResDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = NULL;
  CBenchResView* v = BenchOpenView<CBenchResView>(doc, RUNTIME_CLASS(CBenchResView), pFrame);
  const QVGanttTime tStart = QVGanttMakeLocal(2024, 5, 15, 0, 0, 0);
  ResGanttPlanGen gen;
  gen.Make(kBenchResCount, nJobs, tStart);
  BenchResLinkLots(gen);
  const int nDays = (nJobs / kBenchResCount + 8) / 9;
  v->m_pGen = &gen;
  v->GanttScale().period.dspStart.nSel = 0;
  v->GanttScale().period.dspStart.tmAbs = tStart;
  v->GanttScale().period.end.nSel = 0;
  v->GanttScale().period.end.tmAbs = tStart + nDays * 86400LL - 1;
  v->GanttScale().bHideNonWork = 0;
  v->GanttScale().nRowHeight = 40;
  v->DataGetAndGridMake(FALSE);
  // The middle of the plan, less half a screen.
  const DWORD nMidCol = QVGANTT_FIRST_TIME_COL + static_cast<DWORD>(std::max(0, nDays * 12 - 10));
  v->SetTopRow(kBenchResCount / 2);
  v->SetLeftCol(nMidCol);
  benchwin::Pump();
  auto paint = [v](int) { v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); };
  const double tFirst = benchwin::Median(1, paint);
  const double tScreen = benchwin::Median(15, paint);
  const DWORD nPage = v->GetLastVisibleCol() - v->GetLeftCol();
  const double tPage = benchwin::Median(10, [&](int i) {
    v->SetLeftCol(nMidCol + static_cast<DWORD>(i % 2 == 0 ? nPage : 0), 0);
    v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  });
  printf(
      "%7d jobs, %3d resources, %5d time columns, %4d bars in view: first paint %7.0f us, screen %7.0f us, "
      "page scrolled %7.0f us\n",
      nJobs, kBenchResCount, v->TimeColumnCount(), static_cast<int>(v->PaintCache().aDrawn.size()), tFirst, tScreen, tPage);
  pFrame->DestroyWindow();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {10000, 100000}) BenchResPaint(n);
  return 0;
}
