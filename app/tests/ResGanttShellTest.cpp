// The resource Gantt chart over the planned sample in the shell: its automatic bar colours are
// the program's own change (saved with the next save, neither the user's unsaved work nor a
// reason to hold back the automatic update), and the shell's show-in operation scrolls it.
#include <gtest/gtest.h>

#include <string>

#include "CQHint.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "QVShell.h"
#include "QVVelkHeader.h"
#include "ResGanttSampleFixture.h"

TEST_F(ResGanttOnSample, TheAutomaticColoursDoNotHoldBackTheAutomaticUpdate) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  // Orders without colours of their own, then a save: nothing is left unsaved and the
  // database's update status is that of this copy.
  CQShmTable<_order>& orders = app_->masterSet->m_order;
  ASSERT_LT(0, orders.GetCount());
  for (int i = 0; i < orders.GetCount(); ++i) {
    _order rec = orders.CopyOut(i);
    rec.COLOR = 0;
    orders.SetAt(i, rec);
  }
  *orders.m_pModified = QV_MODIFIED_USER;
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  ASSERT_EQ(0, CMainFrame::CheckMemUpdate());

  ASSERT_NE(nullptr, OpenChart());
  int nColoured = 0;
  for (int i = 0; i < orders.GetCount(); ++i) nColoured += orders.GetAt(i)->COLOR != 0;
  ASSERT_LT(0, nColoured) << "the chart wrote its automatic colours";
  EXPECT_EQ(QV_MODIFIED_PROGRAM, *orders.m_pModified) << "saved with the next save";
  EXPECT_EQ(0, CMainFrame::CheckMemUpdate()) << "no unsaved work of the user";

  // Another user's newer save: the automatic update reads it.
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  ASSERT_LT(0, status.GetCount());
  for (int i = 0; i < status.GetCount(); ++i) {
    _updatestatus rec = status.CopyOut(i);
    rec.UDATE = 0;
    status.SetAt(i, rec);
  }
  *status.m_pModified = 0;
  app_->askBeforeUpdate = 0;
  app_->updateAccepted = 1;  // the user said yes once, and not to ask again
  CDatabase db;
  EXPECT_EQ(1, Frame()->CheckMemoryAndRead(db));
  EXPECT_EQ(std::string::npos, Log().find("未保存のデータがあるため自動更新を行いません")) << Log();
  EXPECT_NE(std::string::npos, Log().find("自動更新しました"));
}

// Another view shows a column in the chart: the shell opens the chart and scrolls its grid to
// that column; the open chart's view command is checked.
TEST_F(ResGanttOnSample, TheShowInOperationScrollsTheChartToTheColumn) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* pView = OpenChart();
  ASSERT_NE(nullptr, pView);
  const DWORD nCols = pView->GetColCount();
  ASSERT_LT(pView->GetFrozenCols() + 10, nCols) << "the chart has time columns to scroll to";
  QVShowInWhat what;
  what.nLeftCol = pView->GetFrozenCols() + 7;
  QVShell* pShell = QVShellOf(pView);
  ASSERT_NE(nullptr, pShell);
  EXPECT_TRUE(pShell->ShowIn(CQResGanttV::VIEW_KIND, what));
  EXPECT_EQ(what.nLeftCol, pView->GetLeftCol());
  what.nLeftCol = pView->GetFrozenCols() + 3;
  EXPECT_TRUE(pShell->ShowIn(CQResGanttV::VIEW_KIND, what));
  EXPECT_EQ(what.nLeftCol, pView->GetLeftCol());
  // The targets whose views the program does not contain say so under the operation's name.
  CPromptScript boxes(IDOK);
  EXPECT_FALSE(pShell->ShowIn(32810, what));
  ASSERT_EQ(1, boxes.GetCount());
  EXPECT_NE(-1, boxes.GetText(0).Find("在庫グラフ連動 : not available")) << (LPCSTR)boxes.GetText(0);
  EXPECT_EQ(0, prompts.GetCount());
}
