// Showing a resource at a time in the resource Gantt chart: the kind is opened, its grid
// scrolled to the resource's row and to the column of the time (a grid view with a fixed
// shown period stands in for the chart).
#include <gtest/gtest.h>

#include "AppDbFixture.h"
#include "GXGridView.h"
#include "GXRange.h"
#include "QVTimeScaleView.h"
#include "StoreDbSources.h"

namespace {
const __time64_t kShowInStart = 1715698800;  // 2024-05-15 00:00 JST
}  // namespace

// Rows R1 .. R5 in column 1 (of 300 rows), six frozen columns, 48 one-hour columns of 100
// pixels from kShowInStart.
class CShowInTestView : public CGXGridView, public CQTimeScaleView {
  DECLARE_DYNCREATE(CShowInTestView)
public:
  void OnInitialUpdate() override {
    CGXGridView::OnInitialUpdate();
    SetRowCount(300, 0);
    SetColCount(6 + 48, 0);
    SetDefaultColWidth(100, 0);
    SetFrozenRows(1, 1, 0);
    SetFrozenCols(6, 0, 0);
    for (DWORD r = 2; r <= 6; ++r) {
      CString str;
      str.Format("R%d", static_cast<int>(r) - 1);
      SetValueRange(CGXRange(r, 1, r, 1), str, gxOverride, 0, 0);
    }
  }
  BOOL GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) override {
    tStart = kShowInStart;
    tEnd = kShowInStart + 48 * 3600 - 1;
    nUnit = 4;
    nStep = 1;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CShowInTestView, CGXGridView)

class ShowInResGantt : public ShellAppOnDb {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(32800, NULL);
    ShellAppOnDb::TearDown();
  }
};

TEST_F(ShowInResGantt, OpensTheChartAndScrollsToTheRowAndTimeColumn) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CShowInTestView));
  Frame()->ShowInResGantt("R4", kShowInStart + 5 * 3600 + 1800);
  _viewkind* pKind = CMainFrame::GetViewInf(static_cast<UINT>(32800));
  ASSERT_NE(nullptr, pKind->frame);
  auto* pView = dynamic_cast<CShowInTestView*>(pKind->frame->GetActiveView());
  ASSERT_NE(nullptr, pView);
  EXPECT_EQ(pView->GetTopRow(), 5u);
  // 05:30 lies in the sixth time column: frozen columns + 5.
  EXPECT_EQ(pView->GetLeftCol(), 11u);
  // An unknown resource goes to the first data row; a second call activates the same view.
  Frame()->ShowInResGantt("nobody", kShowInStart + 20 * 3600 + 60);
  EXPECT_EQ(pKind->frame->GetActiveView(), pView);
  EXPECT_EQ(pView->GetTopRow(), 2u);
  EXPECT_EQ(pView->GetLeftCol(), 26u);

  struct {
    const char* what;
    __time64_t t;
    DWORD nCol;
  } cases[] = {
      {"before the period", kShowInStart - 1, 0},
      {"inside the first column", kShowInStart + 60, 6},
      {"on a column start: the column before", kShowInStart + 2 * 3600, 7},
      {"after the period: the column count", kShowInStart + 48 * 3600, 54},
  };
  for (const auto& c : cases) EXPECT_EQ(CMainFrame::TimeToShownColumn(*pView, pView, c.t), c.nCol) << c.what;
  EXPECT_EQ(CMainFrame::TimeToShownColumn(*pView, NULL, kShowInStart + 3600), 0u);
}
