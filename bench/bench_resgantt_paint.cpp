// The resource Gantt's paint over generated plans: 500 resources with 10,000 and 100,000 jobs
// at the same density per resource-hour (the period grows with the jobs), each job linked to
// the preceding process's job on the resource above. Figures, each the median of repeated
// paints in a 1280 x 900 window over the middle of the plan:
//   1. the first paint after a build (it makes the link table and the lot index once),
//   2. one screen painted again,
//   3. one page scrolled to the right and painted,
// in microseconds per paint. The second and third should not grow with the plan. Printed,
// never checked.
#include <afxwin.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <string>

#include "BenchWin.h"
#include "CQResGanttV.h"
#include "GXGridParam.h"
#include "QVGridStart.h"

namespace {

const int kBenchResCount = 500;

class CBenchResDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CBenchResView : public CQResGanttV {
  DECLARE_DYNCREATE(CBenchResView)
public:
  std::deque<_resource> m_res;
  std::deque<_job> m_jobs;
  CMapStringToPtr m_mapEmpty;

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
  BOOL GetSource(QVResGanttSource& src) override {
    src.pJobs = src.pJobRes = src.pProcesses = src.pOrders = src.pLots = src.pResults = src.pItems = src.pSpecs =
        src.pCustomers = src.pResources = src.pCompositions = &m_mapEmpty;
    return TRUE;
  }

  // nJobs jobs of 90 minutes every two hours, spread evenly over the resources; working
  // periods 08:00-20:00 each day.
  void Generate(int nJobs, QVGanttTime tStart, int& nHours) {
    const int nPerRes = nJobs / kBenchResCount;
    nHours = nPerRes * 2 + 24;
    for (int r = 0; r < kBenchResCount; ++r) {
      _resource res = {};
      snprintf(res.RESCODE, sizeof(res.RESCODE), "R%03d", r);
      res.RESTYPE[0] = 'M';
      m_res.push_back(res);
      CQResGanttObj* pRow = new CQResGanttObj;
      pRow->Allocate(nPerRes * 2 + 2);
      pRow->SetResource(&m_res.back());
      pRow->m_dCapacity = pRow->m_dStackHeight = 1;
      for (int d = 0; d * 24 < nHours; ++d) {
        CQResourceOpeLst* pOpe = new CQResourceOpeLst;
        pOpe->m_tmStart = tStart + d * 86400LL + 8 * 3600;
        pOpe->m_tmEnd = tStart + d * 86400LL + 20 * 3600;
        pOpe->m_dCapacity = 1;
        pRow->m_opes.Add(pOpe);
      }
      for (int k = 0; k < nPerRes; ++k) {
        _job j = {};
        snprintf(j.JOBCODE, sizeof(j.JOBCODE), "L%05d:%03d:%04d", k, r, 1);
        snprintf(j.LOTCODE, sizeof(j.LOTCODE), "L%05d", k);
        j.LOTNUMBER = 1;
        strcpy(j.ITEMCODE, "ITEM");
        j.QTY = 1;
        const QVGanttTime t0 = tStart + k * 7200LL + (r % 4) * 600;
        j.JOBSTART = t0;
        j.JOBEND = t0 + 5400;
        m_jobs.push_back(j);
        CQResourceLst* pBar = pRow->NewBar();
        QVResSegment* pSeg = pRow->NewSegment();
        pSeg->tmStart = t0;
        pSeg->tmEnd = t0 + 5400;
        pSeg->dHeight = 1;
        pSeg->chKind = 'M';
        pBar->AddSegment(pSeg);
        pBar->m_pJob = &m_jobs.back();
        pBar->m_pResource = pRow->m_pResource;
        pBar->m_crColor = RGB(150 + k % 100, 200, 255 - k % 100);
        pBar->m_tmStart = pBar->m_tmProdStart = t0;
        pBar->m_tmEnd = pBar->m_tmProdEnd = t0 + 5400;
        pBar->m_dHeight = 1;
        pBar->m_strText = CString(j.LOTCODE) + " ITEM";
      }
      m_rows.Add(pRow);
    }
    // Each job follows the same lot's job on the resource above.
    for (int r = 1; r < kBenchResCount; ++r)
      for (int k = 0; k < m_rows[r]->m_nBars; ++k) {
        m_rows[r]->m_pBars[k].m_pChild = &m_rows[r - 1]->m_pBars[k];
        m_rows[r - 1]->m_pBars[k].m_pParent = &m_rows[r]->m_pBars[k];
      }
  }
};
IMPLEMENT_DYNCREATE(CBenchResView, CQResGanttV)

void BenchResPaint(int nJobs) {
  CBenchResDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = new CFrameWnd;
  pFrame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 900));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CBenchResView);
  CBenchResView* v = static_cast<CBenchResView*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  v->OnInitialUpdate();
  const QVGanttTime tStart = QVGanttMakeLocal(2024, 5, 15, 0, 0, 0);
  int nHours = 0;
  v->Generate(nJobs, tStart, nHours);
  v->m_period.dspStart.nSel = 0;
  v->m_period.dspStart.tmAbs = tStart;
  v->m_period.end.nSel = 0;
  v->m_period.end.tmAbs = tStart + nHours * 3600LL - 1;
  v->m_bHideNonWork = 0;
  v->m_nRowHeight = 40;
  v->CalcAlignedDisplayRange();
  v->SetupGridRows();
  v->FillCells();
  for (INT_PTR i = 0; i < v->m_rows.GetSize(); ++i)
    for (int b = 0; b < v->m_rows[i]->m_nBars; ++b)
      v->m_rows[i]->m_pBars[b].m_strText = "LOT ITEM";
  // The middle of the jobs, less half a screen.
  const DWORD nMidCol = QVGANTT_FIRST_TIME_COL + static_cast<DWORD>(std::max(0, (nHours - 24) / 2 - 10));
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
  printf("%7d jobs, %3d resources, %5d time columns: first paint %9.0f us, screen %9.0f us, page scrolled %9.0f us\n",
         nJobs, kBenchResCount, v->m_nColCount, tFirst, tScreen, tPage);
  pFrame->DestroyWindow();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {10000, 100000}) BenchResPaint(n);
  return 0;
}
