// The plan lists as jump targets in the program over the planned sample: a jump from another
// view to the job list (32936) and the resource Gantt's jump of its anchor job to the list of
// reversed jobs (33040, command 33163) open the list and select the row holding the key.
#include <gtest/gtest.h>

#include "AfxPrompt.h"
#include "CMainFrame.h"
#include "CQBrowseCtl.h"
#include "CQListViews.h"
#include "CVELKDoc.h"
#include "QVShell.h"
#include "ResGanttSampleFixture.h"

namespace listsjump {

const UINT kListKinds[] = {QVKIND_LOTDATA,       QVKIND_PLANDATA,     QVKIND_RESCRACK, QVKIND_ITEMPLAN,
                           QVKIND_RESPLAN,       QVKIND_UNASSIGNED,   QVKIND_LATELOTS, QVKIND_STOCKSUB,
                           QVKIND_PROCESSAMOUNT, QVKIND_INCONSISTENCY};

class ListsJumpOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    for (UINT n : kListKinds) CMainFrame::SetViewClass(n, NULL);
    ResGanttOnSample::TearDown();
  }
  // The list open under a kind; NULL when none.
  static CQBrowserForm* ListOf(UINT nKind) {
    _viewkind* p = CMainFrame::GetViewInf(nKind);
    return p && p->frame ? dynamic_cast<CQBrowserForm*>(p->frame->GetActiveView()) : NULL;
  }
  // The text of the current cell's row in a column, "" without a current cell.
  static std::string CurrentText(CQBrowserForm* v, int nCol) {
    DWORD r = 0, c = 0;
    if (!v->Grid().GetCurrentCell(r, c) || r == 0) return std::string();
    return std::string(v->Grid().GetValueRowCol(r, static_cast<DWORD>(nCol)));
  }
};

}  // namespace listsjump

using namespace listsjump;

TEST_F(ListsJumpOnSample, JumpsSelectTheRowHoldingTheKey) {
  std::string dsn;
  CPromptScript prompts(IDOK);
  if (!StartSample(dsn)) GTEST_SKIP() << "the sample database is not available";
  Frame()->KillTimer(IDT_REQUESTPOLL);
  Frame()->KillTimer(IDT_SETTINGPOLL);
  ASSERT_TRUE(Plan()) << "the sample plans";
  QVGanttSetClock(&ResGanttSampleClock);
  QVRegisterListViews(&CMainFrame::SetViewClass);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  // A bar of a job whose parent is assigned; the job is made to end an hour after its parent,
  // so that the two form a reversed pair.
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  CQResourceLst* pBar = NULL;
  CQResGanttObj* pRow = NULL;
  _job* pParent = NULL;
  for (INT_PTR i = 0; i < v->Model().RowCount() && !pBar; ++i)
    for (int b = 0; b < v->Model().Row(i)->m_nBars && !pBar; ++b) {
      CQResourceLst* p = &v->Model().Row(i)->m_pBars[b];
      if (!p->m_pJob || !p->m_pJob->PARENTJOBCODE[0] || p->m_pJob->ASSIGNFLAG[0] != '1') continue;
      void* pFound = NULL;
      if (!pDoc->m_planKeys.m_mapJob.Lookup(p->m_pJob->PARENTJOBCODE, pFound)) continue;
      if (static_cast<_job*>(pFound)->ASSIGNFLAG[0] != '1') continue;
      pBar = p;
      pRow = v->Model().Row(i);
      pParent = static_cast<_job*>(pFound);
    }
  ASSERT_NE(nullptr, pBar) << "the sample has a job with an assigned parent on the chart";
  const std::string strJob = ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof(_job::JOBCODE));
  pBar->m_pJob->JOBEND = pParent->JOBEND + 3600;

  // From another view: the job list opens and selects the job's row.
  QVShell* pShell = QVShellOf(v);
  ASSERT_NE(nullptr, pShell);
  EXPECT_EQ(QVJUMP_FOUND, pShell->JumpToView(32936, strJob.c_str()));
  CQBrowserForm* pJobs = ListOf(QVKIND_PLANDATA);
  ASSERT_NE(nullptr, pJobs);
  EXPECT_EQ(strJob, CurrentText(pJobs, 1));
  EXPECT_TRUE(pJobs->CheckInvariants());

  // From the resource Gantt: the anchor job goes to the reversed-pair list's earlier job.
  static_cast<CMDIChildWnd*>(v->GetParentFrame())->MDIActivate();
  v->Model().SetAnchor(pBar, pRow);
  v->SendMessage(WM_COMMAND, 33163, 0);
  CQBrowserForm* pPairs = ListOf(QVKIND_INCONSISTENCY);
  ASSERT_NE(nullptr, pPairs);
  EXPECT_LE(1, pPairs->GetTableCount());
  EXPECT_EQ(strJob, CurrentText(pPairs, 5));
  EXPECT_EQ(ResGanttSampleField(pParent->JOBCODE, sizeof(_job::JOBCODE)), CurrentText(pPairs, 11));
  EXPECT_TRUE(pPairs->CheckInvariants());
}
