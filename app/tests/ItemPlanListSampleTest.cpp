// The item plan list (品目計画データ) over the planned sample as it opens from the View menu:
// its columns run on past the right edge, so the horizontal scroll bar shows at once, and the
// right arrow key walks the current cell into the last column with the grid scrolling along.
#include <gtest/gtest.h>

#include <string>

#include "AfxPrompt.h"
#include "CMainFrame.h"
#include "CQBrowseCtl.h"
#include "CQListViews.h"
#include "ResGanttSampleFixture.h"
#include "WinModalScript.h"

namespace {

class ItemPlanListOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(QVKIND_ITEMPLAN, NULL);
    ResGanttOnSample::TearDown();
  }
};

// The grid's horizontal scroll bar as the planner sees it: shown, with a range wider than the
// page.
bool HorzBarShown(HWND hWnd) {
  if (!(::GetWindowLongA(hWnd, GWL_STYLE) & WS_HSCROLL)) return false;
  SCROLLINFO si = {sizeof si, SIF_ALL};
  return ::GetScrollInfo(hWnd, SB_HORZ, &si) && si.nMax > si.nMin && static_cast<int>(si.nPage) <= si.nMax - si.nMin;
}

}  // namespace

TEST_F(ItemPlanListOnSample, TheListOpensWithItsHorizontalScrollBarAndTheArrowKeysScroll) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  QVRegisterListViews(&CMainFrame::SetViewClass);
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->MoveWindow(0, 0, 1280, 1024);
  Frame()->SendMessage(WM_COMMAND, QVKIND_ITEMPLAN, 0);
  _viewkind* pKind = CMainFrame::GetViewInf(QVKIND_ITEMPLAN);
  ASSERT_TRUE(pKind != NULL && pKind->frame != NULL) << "the View menu opened the list";
  auto* v = dynamic_cast<CQBrowserForm*>(pKind->frame->GetActiveView());
  ASSERT_NE(nullptr, v);
  CQBrowseCtl& g = v->Grid();
  ASSERT_LT(0u, g.GetRowCount()) << "the planned item plans";
  DWORD nLast = g.GetColCount();
  while (nLast > 1 && g.IsColHidden(nLast)) --nLast;  // the last shown column
  CRect rcGrid;
  g.GetClientRect(rcGrid);
  ASSERT_LT(rcGrid.Width(), g.CalcSumOfColWidths(0, nLast)) << "the columns are wider than the grid";
  EXPECT_TRUE(HorzBarShown(g.m_hWnd)) << "the scroll bar shows as the list opens";

  // From the first cell, the right arrow walks to the last column; the grid follows.
  g.SetFocus();
  g.SetCurrentCell(1, 1);
  for (DWORD c = 1; c < nLast + 2; ++c) g.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  DWORD nRow = 0, nCol = 0;
  ASSERT_TRUE(g.GetCurrentCell(nRow, nCol));
  EXPECT_EQ(nLast, nCol) << "the current cell reached the last column";
  EXPECT_LT(g.GetFrozenCols() + 1, g.GetLeftCol()) << "the grid scrolled to the right";
  const CRect rcCell = g.CalcRectFromRowCol(nRow, nCol, nRow, nCol);
  EXPECT_LE(rcCell.right, rcGrid.right) << "the last column in view";
}

// A dialog whose layout gives it no place opens centred over the main window, wherever the
// main window stands: the list's search dialog.
TEST_F(ItemPlanListOnSample, TheSearchDialogOpensOverTheMainWindow) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  QVRegisterListViews(&CMainFrame::SetViewClass);
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->MoveWindow(200, 120, 900, 700);
  Frame()->SendMessage(WM_COMMAND, QVKIND_ITEMPLAN, 0);
  _viewkind* pKind = CMainFrame::GetViewInf(QVKIND_ITEMPLAN);
  ASSERT_TRUE(pKind != NULL && pKind->frame != NULL);
  auto* v = dynamic_cast<CQBrowserForm*>(pKind->frame->GetActiveView());
  ASSERT_NE(nullptr, v);
  CRect rcDialog(0, 0, 0, 0);
  RunModalScript("検索", [&] {
    v->OnSearch();
    return (INT_PTR)0;
  }, [&](HWND h) {
    ::GetWindowRect(h, &rcDialog);
    ClickDialogButton(h, IDCANCEL);
  });
  ASSERT_FALSE(rcDialog.IsRectEmpty()) << "the search dialog opened";
  CRect rcMain;
  Frame()->GetWindowRect(rcMain);
  EXPECT_NEAR(rcMain.CenterPoint().x, rcDialog.CenterPoint().x, 2) << "centred across the main window";
  EXPECT_NEAR(rcMain.CenterPoint().y, rcDialog.CenterPoint().y, 2) << "centred down the main window";
}
