// An order added on the resource Gantt chart of the planned sample, the way a planner adds one:
// "追加..." on a resource row opens the program's own order-entry dialog (its opener as the
// program registers it), OK adds the order, and Yes to the question that follows plans it in
// the program; the new order's jobs then show as bars on the chart.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CQHint.h"
#include "QVBoardDialogs.h"
#include "QVBoardHooks.h"
#include "QVDialogsRes.h"
#include "QVParamAccess.h"
#include "QVResGanttCmdRules.h"
#include "ResGanttSampleFixture.h"
#include "WinModalScript.h"

namespace {

class AddOrderOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    for (UINT id : {QVDLG_ADD_ORDER, QVDLG_INSERT_ITEM, QVDLG_CAPABILITY, QVDLG_LOT_START_CONSTRAINT})
      QVRegisterDialog(id, NULL);
    ResGanttOnSample::TearDown();
  }
  // Orders whose lot code starts with the prefix.
  std::set<std::string> OrdersStartingWith(const std::string& prefix) {
    std::set<std::string> lots;
    for (int i = 0; i < app_->masterSet->m_order.GetCount(); ++i) {
      const _order* p = app_->masterSet->m_order.GetAt(i);
      const std::string lot = ResGanttSampleField(p->LOTCODE, sizeof p->LOTCODE);
      if (lot.compare(0, prefix.size(), prefix) == 0) lots.insert(lot);
    }
    return lots;
  }
  // The chart's bars of a lot, as "job@resource".
  std::set<std::string> BarsOfLot(CQResGanttV* v, const std::string& lot) {
    std::set<std::string> bars;
    for (INT_PTR r = 0; r < v->Model().Rows().GetSize(); ++r) {
      CQResGanttObj* pRow = v->Model().Rows()[r];
      for (int b = 0; b < pRow->m_nBars; ++b) {
        const CQResourceLst& bar = pRow->m_pBars[b];
        if (bar.m_pJob == NULL || ResGanttSampleField(bar.m_pJob->LOTCODE, sizeof bar.m_pJob->LOTCODE) != lot) continue;
        bars.insert(ResGanttSampleField(bar.m_pJob->JOBCODE, sizeof bar.m_pJob->JOBCODE) + "@" + pRow->GetCode());
      }
    }
    return bars;
  }
};

TEST_F(AddOrderOnSample, AnOrderAddedOnTheChartIsPlannedInTheProgramAndShowsItsBars) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  QVRegisterBoardDialogs();
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  // A drawn bar on a main resource: the new order is of its item, added where the bar starts.
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::string item, resource;
  CPoint at(-1, -1);
  for (DWORD r = v->PaintCache().nTopRow; r <= v->PaintCache().nLastRow && at.x < 0; ++r) {
    CQResGanttObj* pRow = v->RowAtGridRow(r);
    if (pRow == NULL) continue;
    for (int b = 0; b < pRow->m_nBars && at.x < 0; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      if (!bar.m_bDrawn || bar.m_pJob == NULL) continue;
      item = ResGanttSampleField(bar.m_pJob->ITEMCODE, sizeof bar.m_pJob->ITEMCODE);
      resource = pRow->GetCode();
      at = CPoint(bar.m_nLeft + 1, (bar.m_nTop + bar.m_nBottom) / 2);
    }
  }
  ASSERT_GE(at.x, 0) << "a bar is drawn on the first page of rows";
  const std::set<std::string> before = OrdersStartingWith("OFFLINE");
  const int nJobsBefore = app_->planSet->m_job.GetCount();

  v->SetContextPoint(at);
  CPromptScript prompts(IDYES);
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the order-entry dialog shows
  std::string shownResource;
  RunModalScript("簡易受注追加", [&] { return v->SendMessage(WM_COMMAND, QVRG_ADD_ORDER, 0); }, [&](HWND h) {
    SetDlgItemTextA(h, IDC_AO_ITEM, item.c_str());
    SetDlgItemTextA(h, IDC_AO_QTY, "1");
    ClickDialogButton(h, IDOK);
    if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
  });

  // One new order of the item, asked about once and planned in the program.
  std::set<std::string> added;
  for (const std::string& lot : OrdersStartingWith("OFFLINE"))
    if (before.count(lot) == 0) added.insert(lot);
  ASSERT_EQ(1u, added.size()) << "one order added";
  const std::string lot = *added.begin();
  std::string texts;
  bool bAsked = false;
  for (int i = 0; i < prompts.GetCount(); ++i) {
    const std::string text = (LPCSTR)prompts.GetText(i);
    texts += text + " | ";
    bAsked = bAsked || text.find("[" + lot + "]") != std::string::npos;
  }
  EXPECT_TRUE(bAsked) << texts;
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  EXPECT_LT(nJobsBefore, app_->planSet->m_job.GetCount()) << "the planning run made the new order's jobs";

  // Its jobs are on the chart, each on a resource the plan's time lines put it on.
  const std::set<std::string> bars = BarsOfLot(v, lot);
  EXPECT_FALSE(bars.empty()) << lot << " has bars; prompts: " << texts;
  std::map<std::string, std::set<std::string>> jobsOfRes;
  for (int i = 0; i < app_->planSet->m_resourceplan.GetCount(); ++i) {
    const _resourceplan* p = app_->planSet->m_resourceplan.GetAt(i);
    jobsOfRes[ResGanttSampleField(p->RESCODE, sizeof p->RESCODE)].insert(
        ResGanttSampleField(p->JOBCODE, sizeof p->JOBCODE));
  }
  for (const std::string& bar : bars) {
    const size_t at2 = bar.find('@');
    EXPECT_EQ(1u, jobsOfRes[bar.substr(at2 + 1)].count(bar.substr(0, at2))) << bar;
  }
  EXPECT_TRUE(v->Model().CheckInvariants());
}

}  // namespace
