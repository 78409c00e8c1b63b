// The plan lists as jump targets in the program over the planned sample: a jump from another
// view to the job list (32936) and the resource Gantt's jump of its anchor job to the list of
// reversed jobs (33040, command 33163) open the list and select the row holding the key.
#include <gtest/gtest.h>

#include "AfxPrompt.h"
#include "CMainFrame.h"
#include "CQBrowseCtl.h"
#include "CQHint.h"
#include "CQListViews.h"
#include "CVELKDoc.h"
#include "PlanCheck.h"
#include "QVFormsRes.h"
#include "QVShell.h"
#include "ResGanttSampleFixture.h"
#include "WinPump.h"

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

// The lists open from the View menu one after the other inside the main window's client area
// at 1280x1024, each with its 閉じる and 適用 buttons where the planner can reach them.
TEST_F(ListsJumpOnSample, ListsOpenInsideTheClientAreaWithTheirButtonsInReach) {
  std::string dsn;
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartSample(dsn));
  Frame()->KillTimer(IDT_REQUESTPOLL);
  Frame()->KillTimer(IDT_SETTINGPOLL);
  QVRegisterListViews(&CMainFrame::SetViewClass);
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->MoveWindow(0, 0, 1280, 1024);
  Frame()->SetForegroundWindow();
  ASSERT_TRUE(PumpUntilReadyForInput(Frame()->m_hWnd));
  HWND hClient = Frame()->m_hWndMDIClient;
  CRect rcClient;
  ::GetClientRect(hClient, rcClient);
  ::MapWindowPoints(hClient, NULL, reinterpret_cast<POINT*>(&rcClient), 2);
  const UINT kinds[] = {QVKIND_LOTDATA, QVKIND_PLANDATA, QVKIND_RESCRACK, QVKIND_ITEMPLAN, QVKIND_RESPLAN};
  for (UINT nKind : kinds) {
    Frame()->SendMessage(WM_COMMAND, nKind);
    CQBrowserForm* pList = ListOf(nKind);
    ASSERT_NE(nullptr, pList) << nKind;
    PumpUntilReadyForInput(Frame()->m_hWnd);
    CRect rcFrame;
    pList->GetParentFrame()->GetWindowRect(rcFrame);
    EXPECT_TRUE(rcClient.left <= rcFrame.left && rcFrame.right <= rcClient.right && rcClient.top <= rcFrame.top &&
                rcFrame.bottom <= rcClient.bottom)
        << nKind << ": frame " << rcFrame.left << "," << rcFrame.top << "-" << rcFrame.right << "," << rcFrame.bottom
        << " client " << rcClient.left << "," << rcClient.top << "-" << rcClient.right << "," << rcClient.bottom;
    for (int nId : {IDC_QV_FORM_CLOSE, IDC_QV_FORM_APPLY}) {
      CWnd* pButton = pList->GetDlgItem(nId);
      ASSERT_NE(nullptr, pButton) << nKind;
      CRect rcButton;
      pButton->GetWindowRect(rcButton);
      EXPECT_TRUE(rcButton.bottom <= rcClient.bottom && rcButton.right <= rcClient.right) << nKind << " button " << nId;
    }
  }
}

// Data creation and infinite loading (requests 1 and 2, 山積み割付) as an outside system sends
// them: the program's own list of reversed jobs (製造時刻逆転計画データ) is empty, and the
// backward lots end by their due dates.
TEST_F(ListsJumpOnSample, InfiniteLoadingLeavesNoReversedJobs) {
  std::string dsn;
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartSample(dsn));
  Frame()->KillTimer(IDT_REQUESTPOLL);
  Frame()->KillTimer(IDT_SETTINGPOLL);
  QVRegisterListViews(&CMainFrame::SetViewClass);
  // Requests 1 (data creation) and 2 (infinite loading) as the request table hands them over.
  for (WPARAM nRequest : {1, 2}) {
    const int nRun = Frame()->requestsRun;
    Frame()->SendMessage(UM_EXECUTEREQUEST, nRequest, 0);
    ASSERT_EQ(nRun + 1, Frame()->requestsRun) << "request " << nRequest << " ran";
    ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  }
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  int nAssigned = 0;
  for (int i = 0; i < pDoc->m_plan.m_job.GetCount(); ++i)
    nAssigned += pDoc->m_plan.m_job.GetAt(i)->ASSIGNFLAG[0] == '1';
  EXPECT_LT(50, nAssigned) << "the jobs are placed";
  Frame()->SendMessage(WM_COMMAND, QVKIND_INCONSISTENCY);
  CQBrowserForm* pPairs = ListOf(QVKIND_INCONSISTENCY);
  ASSERT_NE(nullptr, pPairs);
  EXPECT_TRUE(pPairs->CheckInvariants());
  EXPECT_EQ(0, pPairs->GetTableCount()) << "no reversed pair";
  int nBackward = 0;
  for (int i = 0; i < pDoc->m_master.m_lot.GetCount(); ++i) {
    const _lot* pLot = pDoc->m_master.m_lot.GetAt(i);
    if (pLot->LOTTYPE[0] != 'B') continue;
    ++nBackward;
    EXPECT_LE(pLot->LOTENDDATETIME, pLot->EST) << pLot->LOTCODE;
  }
  EXPECT_EQ(3, nBackward);
  // The independent plan check over the program's own tables: without capacity the jobs
  // overlap on their machines; every other rule holds, the order links and waits among them.
  const auto rows = [](const auto& table) {
    std::vector<std::remove_pointer_t<decltype(table.GetAt(0))>> v;
    for (int i = 0; i < table.GetCount(); ++i) v.push_back(*table.GetAt(i));
    return v;
  };
  PlanCheckInput in;
  in.resources = rows(pDoc->m_master.m_resource);
  in.abilities = rows(pDoc->m_master.m_ability);
  in.compositions = rows(pDoc->m_master.m_composition);
  in.items = rows(pDoc->m_master.m_item);
  in.shifts = rows(pDoc->m_master.m_shifts);
  in.baseCalendar = rows(pDoc->m_master.m_basecalendar);
  in.optionCalendar = rows(pDoc->m_master.m_optioncalendar);
  in.orders = rows(pDoc->m_master.m_order);
  in.lots = rows(pDoc->m_master.m_lot);
  in.jobs = rows(pDoc->m_plan.m_job);
  in.assigned = rows(pDoc->m_plan.m_assignresource);
  in.timelines = rows(pDoc->m_plan.m_resourceplan);
  for (const _scheduleparam& p : rows(pDoc->m_master.m_scheduleparam)) in.params[p.NAME] = p.DATA;
  PlanCheckTakePeriod(in);
  std::string broken;
  for (const PlanProblem& p : PlanCheck(in))
    if (p.rule != "capacity") broken += p.rule + ": " + p.text + "\n";
  EXPECT_EQ("", broken);
}
