// A new product made on the sample factory through the master-data forms alone, as a new
// planner would: a bought material and the product in the item form, a process, a resource,
// a shift and the resource's weekly calendar, what the resource can make, the product's
// structure row and an order, each typed into its form's cells and applied from the form's
// Apply button. The plan is saved, data creation and priority planning run from the menu, and
// the resource Gantt chart shows the order's bars on the new resource. The sample database is
// put back as the fixture made it afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CQCalendarForms.h"
#include "CQHint.h"
#include "CQCompositionArpF.h"
#include "CQItemF.h"
#include "CQOrderForms.h"
#include "CQResourceForms.h"
#include "CQRoutingForms.h"
#include "FormsOnSampleFixture.h"
#include "GXControl.h"

namespace newproducttest {

const char kLot[] = "E2E02", kProduct[] = "E2E-PRD", kResource[] = "E2E-R1";

// One cell of a new row: what the planner types and what the form then holds.
struct Cell {
  DWORD nCol;
  const char* typed;
  const char* held;
};
// The rows a form gets, in the order the planner fills them in.
struct FormInput {
  UINT nKind;
  const char* name;  // for the messages and the picture
  std::vector<std::vector<Cell>> rows;
};

// The new product, form by form. Choice cells are typed as their shown text (completed as
// it is typed) and hold the value behind it; the cells left out keep the new row's defaults.
const std::vector<FormInput>& NewProduct() {
  static const std::vector<FormInput> forms = {
      {CQItemF::VIEW_KIND, "item",
       {{{1, "E2E-MAT", "E2E-MAT"}, {2, "E2EMAT", "E2EMAT"}, {3, "E2E steel bar", "E2E steel bar"},
         {4, "原材料", "M"}, {6, "制約無", "N"}, {7, "500", "500"}},
        {{1, kProduct, kProduct}, {2, "E2EPRD", "E2EPRD"}, {3, "E2E bracket", "E2E bracket"},
         {4, "製品", "P"}, {5, "10", "10"}, {6, "制約無", "N"}, {7, "4200", "4200"}}}},
      {CQProcessF::VIEW_KIND, "process", {{{1, "E2EPROC", "E2EPROC"}, {2, "E2E cutting", "E2E cutting"}, {5, "600", "600"}}}},
      {CQResourceF::VIEW_KIND, "resource",
       {{{1, kResource, kResource}, {2, "E2EGRP", "E2EGRP"}, {3, "E2E cutter", "E2E cutter"}, {13, "12", "12"}}}},
      {CQShiftF::VIEW_KIND, "shift", {{{1, "E2E-SH", "E2E-SH"}, {2, "E2E", "E2E"}, {3, "06:00", "06:00"}, {4, "22:00", "22:00"}}}},
      {CQBaseCalendarF::VIEW_KIND, "base calendar",
       {{{1, kResource, kResource}, {2, "E2E-SH", "E2E-SH"}, {3, "月", "月"}, {4, "金", "金"}, {5, "1", "1"}}}},
      {CQAbilityF::VIEW_KIND, "capability",
       {{{1, kProduct, kProduct}, {2, kResource, kResource}, {3, "100", "100"}, {6, "6", "6"}, {7, "M/", "M/"}}}},
      {CQCompositionArpF::VIEW_KIND, "structure",
       {{{1, kProduct, kProduct}, {3, "E2EPROC", "E2EPROC"}, {4, "E2E-MAT", "E2E-MAT"}, {5, kProduct, kProduct},
         {7, "2", "2"}}}},
      {CQOrderF::VIEW_KIND, "order",
       {{{1, kLot, kLot}, {2, kProduct, kProduct}, {4, "10", "10"},
         {5, "2026/12/21 09:00:00", "2026/12/21 09:00:00"}, {6, "2027/01/04 06:00:00", "2027/01/04 06:00:00"},
         {7, "2027/01/15 22:00:00", "2027/01/15 22:00:00"}, {8, "フォーワード", "F"}}}},
  };
  return forms;
}

class NewProductOnSample : public FormsOnSample {
protected:
  void TearDown() override {
    FormsOnSample::TearDown();
    // The shared sample as the fixture made it, for whatever runs next.
    StoreDbSource s = StoreDbGetSource("Sample");
    if (s.bOk) RestorePristineFile(s.strDatabase);
  }
};

TEST_F(NewProductOnSample, AProductMadeThroughTheFormsIsPlannedOnItsNewResource) {
  ASSERT_TRUE(StartWithForms()) << "the program started on the sample factory's database";
  for (const FormInput& f : NewProduct()) {
    SCOPED_TRACE(f.name);
    CQGridForm* form = OpenFromMenu(f.nKind);
    ASSERT_NE(nullptr, form) << "the form opened from its menu command";
    CQGridCtl* grid = form->GetGrid();
    for (const std::vector<Cell>& cells : f.rows) {
      form->RunCommand(QVCMD_APPEND_RECORD);
      const DWORD nRow = static_cast<DWORD>(form->Model().RowCount());
      for (const Cell& c : cells) {
        SCOPED_TRACE("column " + std::to_string(c.nCol) + " typed " + c.typed);
        CPromptScript prompts(IDOK);
        Type(grid, nRow, c.nCol, c.typed);
        EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
        EXPECT_EQ(CString(c.held), form->Model().CellText(nRow, c.nCol));
      }
    }
    EXPECT_TRUE(form->CheckInvariants());
    grid->SetCurrentCell(static_cast<DWORD>(form->Model().RowCount()), 1);
    grid->ScrollCellInView(static_cast<DWORD>(form->Model().RowCount()), 1);
    grid->UpdateWindow();
    Picture(Frame()->m_hWnd, (std::string("e2e-new-") + f.name + ".bmp").c_str());
    ASSERT_NO_FATAL_FAILURE(ClickApply(form));
    CPromptScript prompts(IDNO);  // a changed layout is not kept
    form->GetParentFrame()->DestroyWindow();
  }
  Save();

  PlanFromTheMenu();
  const std::map<std::string, double> jobs = LotJobs(kLot);
  ASSERT_FALSE(jobs.empty()) << "planning made jobs of the new product's lot";
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  std::map<std::string, double> shown;
  std::map<std::string, int> perResource;
  EXPECT_LT(0, LotBars(v, kLot, shown, &perResource)) << "bars of the lot";
  EXPECT_EQ(1u, perResource.size()) << "one resource can make the product";
  EXPECT_LT(0, perResource[kResource]) << "the bars lie on the new resource";
  for (const auto& j : shown) EXPECT_DOUBLE_EQ(10.0, j.second) << j.first;
  const std::string first = FirstLotJob(kLot);
  EXPECT_EQ(1, v->SendMessage(UM_FINDJOB, 0, reinterpret_cast<LPARAM>(first.c_str())));
  EXPECT_TRUE(JobSelected(v, first)) << "the lot's first job " << first << " is selected";
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Picture(Frame()->m_hWnd, "e2e-new-chart.bmp");
  CPromptScript prompts(IDNO);
  v->GetParentFrame()->DestroyWindow();
}

}  // namespace newproducttest
