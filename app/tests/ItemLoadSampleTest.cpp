// The item Gantt chart and the resource load graph over the planned sample factory, opened
// through the main window's view-kind table with the settings every new user starts from,
// over a shown period pinned away from today: pictures compared with golden images, the
// models' invariants, and the main window's show-in operations landing on the load graph's
// row, time and column.
#include <gtest/gtest.h>

#include <string>

#include "CQItemGanttV.h"
#include "CQResLoadV.h"
#include "QVItemLoadViews.h"
#include "QVParamAccess.h"
#include "ResGanttSampleFixture.h"

namespace {

class ItemLoadOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(CQItemGanttV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQResLoadV::VIEW_KIND, NULL);
    ResGanttOnSample::TearDown();
  }
  // Starts on the sample, plans it and pins the shown period on the first plan week.
  bool StartPlanned() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) return false;
    if (!ShowFirstPlanWeek()) return false;
    QVRegisterItemLoadViews(&CMainFrame::SetViewClass);
    return true;
  }
  // The kind's view in a child frame of the picture's size.
  template <class V>
  V* OpenKind(UINT nKind) {
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    CFrameWnd* pFrame = Frame()->OpenNewView(nKind, FALSE);
    if (pFrame == NULL) return NULL;
    V* pView = dynamic_cast<V*>(pFrame->GetActiveView());
    if (pView == NULL) return NULL;
    pFrame->ShowWindow(SW_SHOWNORMAL);
    CRect rcFrame, rcClient;
    pFrame->GetWindowRect(rcFrame);
    pView->GetClientRect(rcClient);
    pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + kResGanttSampleWidth - rcClient.Width(),
                         rcFrame.Height() + kResGanttSampleHeight - rcClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return pView;
  }
};

}  // namespace

TEST_F(ItemLoadOnSample, TheItemGanttShowsThePlannedQuantities) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQItemGanttV* v = OpenKind<CQItemGanttV>(CQItemGanttV::VIEW_KIND);
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_LT(0u, v->Model().Rows().size()) << "a row per resource with planned production";
  for (const auto& row : v->Model().Rows()) EXPECT_LT(0.0, row->dTotal) << (LPCSTR)row->strKey1;
  EXPECT_EQ(std::string("資源ｺｰﾄﾞ"), std::string(v->GetValueRowCol(0, 1)));
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/itemgantt_sample.bmp"), 8, 200));
}

TEST_F(ItemLoadOnSample, TheLoadGraphShowsTheLoadsAndTheShellLandsOnIt) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResLoadV* v = OpenKind<CQResLoadV>(CQResLoadV::VIEW_KIND);
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_LT(2u, v->Model().Rows().size()) << "a row per resource";
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/resload_sample.bmp"), 8, 200));
  // A resource and a time shown in the load graph (the resource Gantt's 33149): its row at the
  // top, the time's column at the left.
  const CString strLast = v->GetValueRowCol(QVGANTT_FIRST_DATA_ROW + 1, 1);
  const __time64_t t = QVGanttMakeLocal(2027, 1, 6, 12, 30, 0);
  Frame()->ShowInTimeView(CQResLoadV::VIEW_KIND, strLast, t);
  EXPECT_EQ(CMainFrame::TimeToShownColumn(*v, v, t), v->GetLeftCol());
  EXPECT_EQ(strLast, v->GetValueRowCol(v->GetTopRow(), 1));
  // A column handed over (the resource Gantt's 33150).
  QVShowInWhat what;
  what.nLeftCol = QVGANTT_FIRST_TIME_COL + 30;
  EXPECT_TRUE(Frame()->ShowIn(CQResLoadV::VIEW_KIND, what));
  EXPECT_EQ(QVGANTT_FIRST_TIME_COL + 30u, v->GetLeftCol());
}
