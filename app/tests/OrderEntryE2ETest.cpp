// An order entered by hand on the sample factory, as a new planner tries it: the order form
// opened from its menu command, lot E2E01 of a sample product appended by typing, applied and
// saved to the database; data creation and priority planning answered Yes; the resource Gantt
// chart shows the lot's bars with their labels and finds its first job. The quantity doubled,
// applied, saved and planned again: the bars follow. Pictures of the form and the chart are
// written into the build's run folder for a look by eye. The lot goes again at the end.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>

#include "CQDBAccess.h"
#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQOrderForms.h"
#include "GXControl.h"
#include "QVFormsRes.h"
#include "QVMasterForms.h"
#include "QVTableCatalog.h"
#include "FormsOnSampleFixture.h"

namespace orderentrytest {

const char kLot[] = "E2E01";

class OrderEntryOnSample : public FormsOnSample {
protected:
  // The lot's quantity in the database's ORDER ("<none>" when the lot is not there).
  CString DbQty() {
    return Scalar("SELECT " + ColumnName("ORDER", "QTY") + " FROM " + TableName("ORDER") + " WHERE " +
                  ColumnName("ORDER", "LOTCODE") + " = " + CQDBAccess::QuoteLiteral(kLot));
  }
  static DWORD RowOfLot(CQGridForm* form) {
    for (int r = 1; r <= form->Model().RowCount(); ++r)
      if (form->Model().CellText(static_cast<DWORD>(r), 1) == kLot) return static_cast<DWORD>(r);
    return 0;
  }
  std::map<std::string, double> LotJobs() { return FormsOnSample::LotJobs(kLot); }
  std::string FirstLotJob() { return FormsOnSample::FirstLotJob(kLot); }
  int LotBars(CQResGanttV* v, const std::string& item, std::map<std::string, double>& qtys) {
    (void)item;
    return FormsOnSample::LotBars(v, kLot, qtys);
  }
};

TEST_F(OrderEntryOnSample, AnOrderTypedIntoTheFormIsSavedPlannedAndFollowedByTheChart) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  QVRegisterMasterForms(&CMainFrame::SetViewClass);
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->MoveWindow(0, 0, 1280, 1024);
  ASSERT_EQ(CString("<none>"), DbQty()) << "the sample has no lot " << kLot;

  // 受注データ from its menu command.
  Frame()->SendMessage(WM_COMMAND, CQOrderF::VIEW_KIND, 0);
  _viewkind* pKind = Frame()->GetViewInf(static_cast<UINT>(CQOrderF::VIEW_KIND));
  ASSERT_NE(nullptr, pKind->frame) << "the order form opened";
  CQOrderF* form = dynamic_cast<CQOrderF*>(pKind->frame->GetActiveView());
  ASSERT_NE(nullptr, form);
  CQGridCtl* grid = form->GetGrid();
  // A sample product's order gives the item and the start and due times inside the plan period.
  DWORD nSample = 0;
  for (int r = 1; r <= form->Model().RowCount() && nSample == 0; ++r) {
    const DWORD row = static_cast<DWORD>(r);
    if (!form->Model().CellText(row, 2).IsEmpty() && !form->Model().CellText(row, 6).IsEmpty() &&
        !form->Model().CellText(row, 7).IsEmpty())
      nSample = row;
  }
  ASSERT_NE(0u, nSample) << "a sample order with an item, a start and a due time";
  const CString strItem = form->Model().CellText(nSample, 2);
  const CString strStart = form->Model().CellText(nSample, 6), strDue = form->Model().CellText(nSample, 7);
  EXPECT_NE(-1, form->ItemList().Find(strItem)) << "the item column offers the product";

  form->RunCommand(QVCMD_APPEND_RECORD);
  const DWORD nRow = static_cast<DWORD>(form->Model().RowCount());
  Type(grid, nRow, 1, kLot);
  Type(grid, nRow, 2, strItem);
  Type(grid, nRow, 4, "10");
  for (DWORD c : {6u, 7u}) {
    grid->SetCurrentCell(nRow, c);
    ASSERT_TRUE(grid->GetControl(nRow, c)->SetControlText(nRow, c, c == 6 ? strStart : strDue));
  }
  EXPECT_EQ(CString(kLot), form->Model().CellText(nRow, 1));
  EXPECT_EQ(strItem, form->Model().CellText(nRow, 2));
  EXPECT_EQ(CString("10"), form->Model().CellText(nRow, 4));
  EXPECT_EQ(strStart, form->Model().CellText(nRow, 6));
  EXPECT_EQ(strDue, form->Model().CellText(nRow, 7));
  EXPECT_EQ(CString("Y"), form->Model().CellText(nRow, 11)) << "a new lot is planned";
  grid->SetCurrentCell(nRow, 1);
  grid->ScrollCellInView(nRow, 1);
  grid->UpdateWindow();
  Picture(Frame()->m_hWnd, "e2e-order-form.bmp");
  ASSERT_NO_FATAL_FAILURE(ClickApply(form));
  Save();
  EXPECT_EQ(10.0, atof(DbQty())) << "the database's ORDER holds the lot";

  PlanFromTheMenu();
  std::map<std::string, double> jobs = LotJobs();
  ASSERT_FALSE(jobs.empty()) << "planning made jobs of the lot";
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  std::map<std::string, double> shown;
  EXPECT_LT(0, LotBars(v, static_cast<LPCSTR>(strItem), shown)) << "bars of the lot";
  const std::string first = FirstLotJob();
  EXPECT_EQ(1, v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>(first.c_str())));
  EXPECT_TRUE(JobSelected(v, first)) << "the lot's first job " << first << " is selected";
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Picture(Frame()->m_hWnd, "e2e-chart-10.bmp");

  // Quantity 20: applied, saved, planned; the bars follow.
  pKind->frame->BringWindowToTop();
  pKind->frame->ActivateFrame();
  const DWORD nLotRow = RowOfLot(form);
  ASSERT_NE(0u, nLotRow);
  Type(grid, nLotRow, 4, "20");
  EXPECT_EQ(CString("20"), form->Model().CellText(nLotRow, 4));
  ASSERT_NO_FATAL_FAILURE(ClickApply(form));
  Save();
  EXPECT_EQ(20.0, atof(DbQty()));
  PlanFromTheMenu();
  const std::map<std::string, double> jobs20 = LotJobs();
  ASSERT_FALSE(jobs20.empty());
  ASSERT_EQ(v, Frame()->GetViewInf(static_cast<UINT>(CQResGanttV::VIEW_KIND))->frame->GetActiveView());
  std::map<std::string, double> shown20;
  EXPECT_LT(0, LotBars(v, static_cast<LPCSTR>(strItem), shown20));
  int nDoubled = 0;
  for (const auto& j : shown20) {
    const auto it = shown.find(j.first);
    if (it == shown.end()) continue;
    EXPECT_DOUBLE_EQ(2 * it->second, j.second) << j.first;
    ++nDoubled;
  }
  EXPECT_LT(0, nDoubled) << "the same jobs are shown with twice their quantity";
  // The chart in front again, on the lot's first job.
  v->GetParentFrame()->BringWindowToTop();
  EXPECT_EQ(1, v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>(first.c_str())));
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Picture(Frame()->m_hWnd, "e2e-chart-20.bmp");

  // The lot goes again.
  pKind->frame->ActivateFrame();
  grid->SetCurrentCell(RowOfLot(form), 1);
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  EXPECT_EQ(0u, RowOfLot(form));
  ASSERT_NO_FATAL_FAILURE(ClickApply(form));
  Save();
  EXPECT_EQ(CString("<none>"), DbQty());
  CPromptScript prompts(IDNO);
  pKind->frame->DestroyWindow();
}

}  // namespace orderentrytest
