// The lot Gantt's paint over generated plans (ResGanttPlanGen.h, lots of five jobs, built by
// the view's own data build): 500 resources with 10,000 and 100,000 jobs at the same density
// per resource-hour. Figures, each the median of repeated paints in a 1280 x 900 window over the
// middle of the plan: one screen painted again, and one page scrolled to the right and
// painted, in microseconds per paint. Neither should grow with the plan. Printed, never checked.
#include <afxwin.h>

#include <stdio.h>

#include <algorithm>

#include "BenchView.h"
#include "BenchWin.h"
#include "CQLotGanttV.h"
#include "GXGridParam.h"
#include "LotGanttGenHost.h"
#include "QVGridStart.h"

namespace {

class CBenchLotDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CBenchLotView : public CQLotGanttV {
  DECLARE_DYNCREATE(CBenchLotView)
public:
  CLotGanttGenHost m_genHost;
  CBenchLotView() { SetHost(&m_genHost); }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CBenchLotDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQLotGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan.clear(); }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  void GetChangedLots(CStringArray&) override {}
};
IMPLEMENT_DYNCREATE(CBenchLotView, CQLotGanttV)

void BenchLotPaint(int nJobs) {
  CBenchLotDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = NULL;
  CBenchLotView* v = BenchOpenView<CBenchLotView>(doc, RUNTIME_CLASS(CBenchLotView), pFrame);
  const QVGanttTime tStart = QVGanttMakeLocal(2024, 5, 15, 0, 0, 0);
  ResGanttPlanGen gen;
  gen.Make(500, nJobs, tStart);
  const int nDays = (nJobs / 500 + 8) / 9;
  v->m_genHost.m_pGen = &gen;
  v->GanttScale().period.dspStart.nSel = 0;
  v->GanttScale().period.dspStart.tmAbs = tStart;
  v->GanttScale().period.end.nSel = 0;
  v->GanttScale().period.end.tmAbs = tStart + nDays * 86400LL - 1;
  v->GanttScale().bHideNonWork = 0;
  v->GanttScale().nRowHeight = 40;
  for (int c = 0; c < 5; ++c) v->SetColumnSelection(c, c == 0 ? 1 : 0);
  v->DataGetAndGridMake(0, 0);
  const DWORD nMidCol = QVGANTT_FIRST_TIME_COL + static_cast<DWORD>(std::max(0, nDays * 12 - 10));
  v->SetTopRow(static_cast<DWORD>(v->Model().RowCount() / 2));
  v->SetLeftCol(nMidCol);
  benchwin::Pump();
  auto paint = [v](int) { v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); };
  benchwin::Median(1, paint);
  const double tScreen = benchwin::Median(15, paint);
  const DWORD nPage = v->GetLastVisibleCol() - v->GetLeftCol();
  const double tPage = benchwin::Median(10, [&](int i) {
    v->SetLeftCol(nMidCol + static_cast<DWORD>(i % 2 == 0 ? nPage : 0), 0);
    v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  });
  printf("%7d jobs, %6d lots, %5d time columns: screen %7.0f us, page scrolled %7.0f us\n", nJobs,
         static_cast<int>(v->Model().RowCount()), v->TimeColumnCount(), tScreen, tPage);
  pFrame->DestroyWindow();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {10000, 100000}) BenchLotPaint(n);
  return 0;
}
