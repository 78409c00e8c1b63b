// ShellAccessTest.cpp - the views' one way to the shell over the planned sample: a planning
// run asked for by the resource Gantt's command or by the made-to-order edit while an outside
// request waits in the request table, and the jumps that land on the resource Gantt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxCheck.h"
#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "CQHint.h"
#include "CQMtoEdit.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "QVShellHooks.h"
#include "QVFieldText.h"
#include "RequestTableAccess.h"
#include "ResGanttSampleFixture.h"

namespace {

// What each hint found when it arrived: its kind, and whether the engine run had begun (the
// extension's "before" event of the priority run in the stub's event log).
struct ShellHintSeen {
  int nKind;
  bool bEngineStarted;
};
std::vector<ShellHintSeen> g_shellHints;
std::string g_shellEvents;

class CShellHintChart : public CQResGanttV {
  DECLARE_DYNCREATE(CShellHintChart)
public:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    if (CQHint* p = QVHintOf(lHint, pHint))
      g_shellHints.push_back({p->kind, ReadAll(g_shellEvents).find("QV_VelkEx4 34 ") != std::string::npos});
    CQResGanttV::OnUpdate(pSender, lHint, pHint);
  }
};
IMPLEMENT_DYNCREATE(CShellHintChart, CQResGanttV)

// A view of another kind that starts jumps.
class CShellJumpSource : public CView {
  DECLARE_DYNCREATE(CShellJumpSource)
public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CShellJumpSource, CView)

const UINT kShellSourceKind = 32802;  // a kind whose view this test program does not register

class ShellAccessOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(kShellSourceKind, NULL);
    ResGanttOnSample::TearDown();
  }
  // The planned sample with the polls stopped (a request waits until the test polls).
  bool StartPlanned(std::string& dsn) {
    if (!StartSample(dsn)) return false;
    Frame()->KillTimer(IDT_REQUESTPOLL);
    Frame()->KillTimer(IDT_SETTINGPOLL);
    return Plan();
  }
  // The first bar of the chart on a main resource.
  const CQResourceLst* MainBar(CQResGanttV* v) {
    for (INT_PTR i = 0; i < v->Model().RowCount(); ++i)
      for (int b = 0; b < v->Model().Row(i)->m_nBars; ++b) {
        const CQResourceLst* p = &v->Model().Row(i)->m_pBars[b];
        if (p->m_pJob == NULL || p->m_pAssign == NULL) continue;
        if (p->m_pAssign->RESTYPE[0] != 'S' && p->m_pAssign->RESTYPE[0] != 'E') return p;
      }
    return NULL;
  }
};

}  // namespace

// Planning asked for inside the program runs as an in-program run: the views apply their
// edits (hint 1005) before the engine starts, nothing goes through the outside-request path,
// and an outside request waiting in the request table stays exactly as it was; the data link
// then answers it as it always did.
TEST_F(ShellAccessOnSample, InProgramPlanningLeavesTheOutsideRequestForTheDataLink) {
  const std::string events = install_ + "\\events.txt";
  EnvVar logVar("QV_STUB_LOG", events.c_str());
  DllFolder dlls(StubFolder("ex4").c_str());
  std::string dsn;
  CPromptScript prompts(IDCANCEL);
  if (!StartSample(dsn)) GTEST_SKIP() << "the sample database is not available";
  Frame()->KillTimer(IDT_REQUESTPOLL);
  Frame()->KillTimer(IDT_SETTINGPOLL);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  RequestTableAccess table(dsn.c_str(), "PLANNER", "", app_->owner, app_->dataLanguage);
  ASSERT_TRUE(table.WriteRequest("4"));
  const CString strPending = table.RequestRows();
  ASSERT_NE(-1, strPending.Find("4|")) << (LPCSTR)strPending;
  g_shellEvents = events;
  CQResGanttV* v = OpenChart(RUNTIME_CLASS(CShellHintChart));
  ASSERT_NE(nullptr, v);
  const _order firstOrder = pDoc->m_master.m_order.CopyOut(0);

  const struct {
    const char* what;
    std::function<void()> run;
  } ways[] = {
      {"the resource Gantt's resource duplication",
       [&] {
         v->SetContextPoint(v->CalcRectFromRowCol(QVGANTT_FIRST_DATA_ROW, 1).CenterPoint());
         v->SendMessage(WM_COMMAND, QVRG_DUPLICATE_RESOURCE);
       }},
      {"the made-to-order edit's new order",
       [&] {
         CQMtoEdit edit(pDoc->m_master, pDoc->m_plan, pDoc->m_masterKeys, pDoc->m_planKeys, v->JobSeparator());
         CString strNew;
         EXPECT_TRUE(edit.AddSimpleOrder(firstOrder, strNew));
       }},
      // The related-master removal of the main frame (33209), offered in made-to-order
      // production, after its dialog reported removed lots; its question is 33235.
      {"the main frame's related-master removal",
       [&] {
         CQShmTable<_scheduleparam>& t = pDoc->m_master.m_scheduleparam;
         CString strError;
         if (t.GetCount() >= t.GetCapacity()) {
           ASSERT_EQ(0, pDoc->m_master.GrowTable("SCHEDULEPARAM", t.GetCount() + 4, strError));
         }
         _scheduleparam rec = {};
         strcpy(rec.USERNAME, "PLANNER");
         strcpy(rec.NAME, "KP_ORDERMADEMODE");
         strcpy(rec.DATA, "1");
         t.Add(rec);
         pDoc->m_masterKeys.Rebuild(QVM_SCHEDULEPARAM);
         QVRegisterDialog(QVDLG_REMOVE_MASTERS, [](void* pArgs) {
           QVRemoveMastersArgs* pA = static_cast<QVRemoveMastersArgs*>(pArgs);
           pA->bDeleted = pA->bLotsRemoved = TRUE;
           return TRUE;
         });
         Frame()->SendMessage(WM_COMMAND, ID_QV_REMOVE_MASTERS);
         QVRegisterDialog(QVDLG_REMOVE_MASTERS, NULL);
         EXPECT_EQ(CString("再計画が必要です。計画を実行します。よろしいですか？"), prompts.GetText(prompts.GetCount() - 1));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    DeleteFileA(events.c_str());
    g_shellHints.clear();
    const int nPromptsBefore = prompts.GetCount();
    prompts.Answer(IDYES);  // the view's or the edit's own question: plan now?
    way.run();
    // One question, the caller's: no second confirmation, no box of an outside run.
    ASSERT_EQ(nPromptsBefore + 1, prompts.GetCount());
    EXPECT_NE(std::string::npos, ReadAll(events).find("QV_VelkEx4 34 ")) << "the priority run ran";
    size_t nApply = g_shellHints.size(), nReload = g_shellHints.size();
    for (size_t i = 0; i < g_shellHints.size(); ++i) {
      if (g_shellHints[i].nKind == HINT_APPLY_EDITS && nApply == g_shellHints.size()) nApply = i;
      if (g_shellHints[i].nKind == HINT_RELOAD) nReload = i;
    }
    ASSERT_LT(nApply, g_shellHints.size()) << "the views were asked to apply their edits";
    EXPECT_FALSE(g_shellHints[nApply].bEngineStarted) << "before the engine ran";
    ASSERT_LT(nReload, g_shellHints.size());
    EXPECT_LT(nApply, nReload);
    EXPECT_TRUE(g_shellHints[nReload].bEngineStarted);
    EXPECT_EQ(0, Frame()->requestsRun) << "no outside request ran";
    EXPECT_EQ(strPending, table.RequestRows()) << "the waiting request's row is untouched";
    EXPECT_TRUE(v->CheckInvariants());
    EXPECT_TRUE(pDoc->CheckInvariants());
  }
  // A lot entered twice in the document's list of changed lots is caught by its check.
  pDoc->changedLots.AddTail("DUP$1");
  pDoc->changedLots.AddTail("DUP$1");
  {
    CCheckRecorder checks;
    EXPECT_FALSE(pDoc->CheckInvariants());
    ASSERT_EQ(1, checks.GetCount()) << (LPCSTR)checks.GetText();
    EXPECT_STREQ("CVELKDocUnique(changedLots)", checks.GetFailure(0).strCondition);
  }
  pDoc->changedLots.RemoveTail();
  pDoc->changedLots.RemoveTail();
  EXPECT_TRUE(pDoc->CheckInvariants());
  // The outside request is answered as ever.
  ASSERT_TRUE(Poll());
  EXPECT_EQ(1, Frame()->requestsRun);
  EXPECT_EQ(CString("0"), table.Request(table.N().planReq));
  EXPECT_EQ(CString("0"), table.Request(table.N().result));
  EXPECT_EQ(CString(""), table.Request(table.N().message));
}

// A jump from another view opens or activates the resource Gantt and lands on its Locate:
// the lot (32947), the job (32948) or the resource (33038) is selected; a code the chart does
// not hold is reported; a kind without a view (none registered here) says "not available".
TEST_F(ShellAccessOnSample, JumpsLandOnTheResourceGantt) {
  std::string dsn;
  CPromptScript prompts(IDOK);
  if (!StartPlanned(dsn)) GTEST_SKIP() << "the sample database is not available or did not plan";
  QVGanttSetClock(&ResGanttSampleClock);
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  CFrameWnd* pChartFrame = v->GetParentFrame();
  const CQResourceLst* pBar = MainBar(v);
  ASSERT_NE(nullptr, pBar) << "the chart shows a job on a main resource";
  const CString strJob = QVFieldString<CString>(pBar->m_pJob->JOBCODE, sizeof(pBar->m_pJob->JOBCODE));
  const CString strLot = QVFieldString<CString>(pBar->m_pJob->LOTCODE, sizeof(pBar->m_pJob->LOTCODE));
  const CString strRes = QVFieldString<CString>(pBar->m_pAssign->RESCODE, sizeof(pBar->m_pAssign->RESCODE));
  CMainFrame::SetViewClass(kShellSourceKind, RUNTIME_CLASS(CShellJumpSource));
  CFrameWnd* pSourceFrame = Frame()->OpenNewView(kShellSourceKind, FALSE);
  ASSERT_NE(nullptr, pSourceFrame);
  CView* pSource = pSourceFrame->GetActiveView();
  QVShell* pShell = QVShellOf(pSource);
  ASSERT_EQ(static_cast<QVShell*>(Frame()), pShell) << "the view finds the shell through its frames";

  const struct {
    UINT nJump;
    CString strKey;
    std::function<bool()> landed;
  } jumps[] = {
      {32948, strJob,
       [&] {
         for (INT_PTR i = 0; i < v->Model().SelBars().GetSize(); ++i)
           if (QVFieldString<CString>(v->Model().SelBars()[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE)) != strJob) return false;
         return v->Model().SelBars().GetSize() > 0;
       }},
      {32947, strLot,
       [&] {
         for (INT_PTR i = 0; i < v->Model().SelBars().GetSize(); ++i)
           if (QVFieldString<CString>(v->Model().SelBars()[i]->m_pJob->LOTCODE, sizeof(_job::LOTCODE)) != strLot) return false;
         return v->Model().SelBars().GetSize() > 0;
       }},
      {33038, strRes,
       [&] {
         for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v->GetRowCount(); ++r)
           if (v->GetValueRowCol(r, 1) == strRes) return v->GetParam()->m_SelRects.IsRowInList(r) != FALSE;
         return false;
       }},
  };
  for (const auto& j : jumps) {
    SCOPED_TRACE(j.nJump);
    static_cast<CMDIChildWnd*>(pSourceFrame)->MDIActivate();
    v->Model().ClearSelection();
    const int nPrompts = prompts.GetCount();
    EXPECT_EQ(QVJUMP_FOUND, pShell->JumpToView(j.nJump, j.strKey));
    EXPECT_EQ(static_cast<CWnd*>(pChartFrame), static_cast<CWnd*>(Frame()->MDIGetActive()))
        << "the chart is the active view";
    EXPECT_TRUE(j.landed());
    EXPECT_EQ(nPrompts, prompts.GetCount()) << "nothing to say";
    EXPECT_TRUE(v->CheckInvariants());
  }
  // A job the plan does not have: the chart says so.
  const int nPrompts = prompts.GetCount();
  EXPECT_EQ(QVJUMP_NOT_FOUND, pShell->JumpToView(32948, "NO-SUCH-JOB"));
  ASSERT_EQ(nPrompts + 1, prompts.GetCount());
  EXPECT_STREQ("ｼﾞｮﾌﾞｺｰﾄﾞ [NO-SUCH-JOB] が見つかりません。", prompts.GetText(nPrompts));
  // A kind whose view this test program did not register (the plan data list) says "not
  // available".
  QVNotAvailableText(TRUE);
  EXPECT_EQ(QVJUMP_NOT_AVAILABLE, pShell->JumpToView(32936, strJob));
  ASSERT_EQ(nPrompts + 2, prompts.GetCount());
  EXPECT_NE(-1, prompts.GetText(nPrompts + 1).Find("計画データ : not available")) << (LPCSTR)prompts.GetText(nPrompts + 1);
  EXPECT_TRUE(v->CheckInvariants());
}
