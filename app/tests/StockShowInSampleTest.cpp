// The show-in operations between the resource Gantt chart and the stock views over the planned
// sample factory, carried by the views' message maps and the main window: the chart's column
// in the stock graph (33080), the jobs of its selected bars narrowing the stock flow view
// (33159), and the stock graph's column back in the chart (33081). Every box the program
// shows is answered by the prompt script and recorded, so no step can wait on a window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CQStockFlowV.h"
#include "CQStockV.h"
#include "QVParamAccess.h"
#include "QVStockViews.h"
#include "ResGanttSampleFixture.h"

namespace {

class StockShowInOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    QVRegisterStockViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
    ResGanttOnSample::TearDown();
  }
  // The view of an open frame of the kind; NULL when the kind has none open.
  template <class V>
  V* OpenViewOf(UINT nKind) {
    _viewkind* pKind = CMainFrame::GetViewInf(nKind);
    if (pKind == NULL || pKind->frame == NULL) return NULL;
    return dynamic_cast<V*>(pKind->frame->GetActiveView());
  }
  // Selects the bars of up to n jobs in the chart; their job codes.
  std::set<std::string> SelectJobs(CQResGanttV* v, int n) {
    std::set<std::string> jobs;
    v->Model().ClearSelection();
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize() && static_cast<int>(jobs.size()) < n; ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      for (int b = 0; b < pRow->m_nBars && static_cast<int>(jobs.size()) < n; ++b) {
        CQResourceLst* pBar = &pRow->m_pBars[b];
        if (pBar->m_pJob == NULL || pBar->m_nSegs <= 0) continue;
        if (CQResGanttModel::SelectStateOfKind(pBar->GetSegment(0)->chKind) != 1) continue;
        v->Model().ToggleBar(pBar, pBar->GetSegment(0));
        jobs.insert(ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof(_job::JOBCODE)));
      }
    }
    v->Model().RecountSelection();
    return jobs;
  }
};

}  // namespace

// The chart's scroll and the graph's rebuild send the grid's own update hints to every view
// of the document: each view takes only its own grid's, so the two views never rebuild each
// other without end.
TEST_F(StockShowInOnSample, TheChartHandsItsColumnAndJobsToTheStockViewsAndTakesAColumnBack) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn));
  CPromptScript prompts(IDOK);
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  // With stock calculation on, placing a job books its production and consumption into the
  // item plan under its job code (the sample keeps it off: its item plan then holds the
  // storehouse's stock rows alone, and no job could narrow the stock flow view).
  WriteKpValue(pDoc, "KP_STOCKCALENB", "1", NULL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  // The shown period pinned on the first plan week; the stock graph's menu offers the link.
  const struct {
    const char* key;
    const char* value;
  } settings[] = {{"KP_DSPSTARTSEL", "0"},
                  {"KP_DSPSTARTABSDTM", "2027/01/04 00:00:00"},
                  {"KP_ENDSEL", "0"},
                  {"KP_ENDABSDTM", "2027/01/09 00:00:00"},
                  {"GT_STKTMGRUSE", "1"}};
  for (const auto& s : settings) WriteKpValue(pDoc, s.key, s.value, NULL);
  QVGanttSetClock(&ResGanttSampleClock);
  QVRegisterStockViews(&CMainFrame::SetViewClass);
  CQResGanttV* g = OpenChart();
  ASSERT_NE(nullptr, g);
  ASSERT_GT(g->GetColCount(), static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + 20));

  // 33080: the chart's left column in the stock graph, opened for it.
  g->SetLeftCol(QVGANTT_FIRST_TIME_COL + 12);
  const DWORD nChartLeft = g->GetLeftCol();
  g->SendMessage(WM_COMMAND, 33080);
  CQStockV* s = OpenViewOf<CQStockV>(CQStockV::VIEW_KIND);
  ASSERT_NE(nullptr, s) << "the stock graph opened";
  EXPECT_TRUE(s->Model().CheckInvariants());
  EXPECT_LT(0u, s->Model().Rows().size()) << "a row per item of the plan";
  EXPECT_EQ(nChartLeft, s->GetLeftCol());

  // 33159: the jobs of the selected bars narrow the stock flow view to the items their item
  // plan rows name: each job's own item and the items it consumes.
  const std::set<std::string> jobs = SelectJobs(g, 2);
  ASSERT_EQ(2u, jobs.size());
  std::set<std::string> items, made;
  QVStockSource src;
  ASSERT_TRUE(QVStockSourceOf(pDoc, src));
  for (int i = 0; i < src.nRows; ++i) {
    if (jobs.count(ResGanttSampleField(src.pRows[i].JOBCODE, sizeof(_itemplan::JOBCODE))) == 0) continue;
    items.insert(ResGanttSampleField(src.pRows[i].ITEMCODE, sizeof(_itemplan::ITEMCODE)));
    if (src.pRows[i].TYPE[0] == 'P') made.insert(ResGanttSampleField(src.pRows[i].ITEMCODE, sizeof(_itemplan::ITEMCODE)));
  }
  std::set<std::string> jobItems;
  for (int i = 0; i < pDoc->m_plan.m_job.GetCount(); ++i) {
    const _job* j = pDoc->m_plan.m_job.GetAt(i);
    if (jobs.count(ResGanttSampleField(j->JOBCODE, sizeof j->JOBCODE)) != 0)
      jobItems.insert(ResGanttSampleField(j->ITEMCODE, sizeof j->ITEMCODE));
  }
  EXPECT_EQ(jobItems, made) << "the item plan books each selected job's production under its code";
  g->SendMessage(WM_COMMAND, 33159);
  CQStockFlowV* f = OpenViewOf<CQStockFlowV>(CQStockFlowV::VIEW_KIND);
  ASSERT_NE(nullptr, f) << "the stock flow view opened";
  EXPECT_TRUE(f->Model().CheckInvariants());
  EXPECT_TRUE(f->Model().IsNarrowed());
  std::set<std::string> shown, all;
  for (const auto& r : f->Model().Rows()) {
    all.insert(std::string(r->strItem));
    if (r->bShown) shown.insert(std::string(r->strItem));
  }
  EXPECT_LT(items.size(), all.size()) << "the plan has items beside the jobs'";
  EXPECT_EQ(items, shown);
  EXPECT_EQ(static_cast<DWORD>(shown.size()) + 1, f->GetRowCount()) << "a grid row per shown item";
  // Clearing the narrowing shows every item again.
  f->SendMessage(WM_COMMAND, 33160);
  EXPECT_FALSE(f->Model().IsNarrowed());
  EXPECT_EQ(static_cast<DWORD>(f->Model().Rows().size()) + 1, f->GetRowCount());
  // The second text column's default (GR_STOCKFCLMNMSEL2 = 1, "%ICD") is the item code of
  // every row, the item the row's key names.
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= f->GetRowCount(); ++r) {
    const CString strItem = f->GetValueRowCol(r, 1);
    EXPECT_FALSE(strItem.IsEmpty()) << r;
    EXPECT_EQ(strItem, f->GetValueRowCol(r, 2)) << r;
  }

  // 33081: the stock graph's left column back in the chart.
  s->SetLeftCol(QVGANTT_FIRST_TIME_COL + 20);
  const DWORD nGraphLeft = s->GetLeftCol();
  ASSERT_NE(nChartLeft, nGraphLeft);
  s->SendMessage(WM_COMMAND, 33081);
  EXPECT_EQ(nGraphLeft, g->GetLeftCol());

  // None of the three said "not available".
  for (int i = 0; i < prompts.GetCount(); ++i)
    EXPECT_EQ(std::string::npos, std::string(prompts.GetText(i)).find("not available")) << (LPCSTR)prompts.GetText(i);
}
