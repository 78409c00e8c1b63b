// The main window on the test data sources: the view-kind table with a stand-in view, the
// command states, the planning commands' questions and debug counts, the timers driven by
// WM_TIMER, and the close with its questions.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AppDbFixture.h"
#include "SECToolBarSheet.h"
#include "CChildFrame.h"
#include "CQMessageB.h"
#include "CQDBAccess.h"
#include "CQHint.h"
#include "CQVelkm.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "QVParamAccess.h"
#include "QVVelkHeader.h"
#include "QvTestImage.h"
#include "StoreDbSources.h"
#include "WinMouseInput.h"
#include "WinPump.h"

// A view standing in for a kind's view (the shell's tests register none of the program's).
class CMainFrameTestView : public CView {
  DECLARE_DYNCREATE(CMainFrameTestView)
public:
  void OnDraw(CDC*) override {}
  static CString s_strFound;  // the job code of the last UM_FINDJOB

protected:
  afx_msg LRESULT OnFindJob(WPARAM, LPARAM lParam) {
    s_strFound = reinterpret_cast<LPCSTR>(lParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrameTestView, CView)
CString CMainFrameTestView::s_strFound;
BEGIN_MESSAGE_MAP(CMainFrameTestView, CView)
  ON_MESSAGE(UM_FINDJOB, OnFindJob)
END_MESSAGE_MAP()

// A view whose undo names its change in the command's text, as the grid views do.
class CMainFrameUndoView : public CView {
  DECLARE_DYNCREATE(CMainFrameUndoView)
public:
  void OnDraw(CDC*) override {}

protected:
  afx_msg void OnUpdateUndo(CCmdUI* pCmdUI) {
    pCmdUI->SetText("Undo Cells");
    pCmdUI->Enable(TRUE);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrameUndoView, CView)
BEGIN_MESSAGE_MAP(CMainFrameUndoView, CView)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
END_MESSAGE_MAP()

namespace {

struct CmdProbe : CCmdUI {
  BOOL bEnabled = TRUE;
  void Enable(BOOL b) override {
    bEnabled = b;
    m_bEnableChanged = TRUE;
  }
};

class ShellMainFrame : public ShellAppOnDb {
protected:
  // Every test starts from the default bar layout: a close saves the layout it leaves.
  void SetUp() override {
    ShellAppOnDb::SetUp();
    ::ForgetBarLayout();
  }
  void TearDown() override {
    CMainFrame::SetViewClass(32800, NULL);
    ShellAppOnDb::TearDown();
  }
  void SetParams(std::initializer_list<std::pair<const char*, const char*>> params) {
    CQShmTable<_scheduleparam>& t = app_->masterSet->m_scheduleparam;
    t.RemoveAll();
    CString strError;
    ASSERT_EQ(0, app_->masterSet->GrowTable("SCHEDULEPARAM", static_cast<int>(params.size()) + 4, strError));
    for (const auto& p : params) {
      _scheduleparam rec = {};
      strcpy(rec.USERNAME, "PLANNER");
      strcpy(rec.NAME, p.first);
      strcpy(rec.DATA, p.second);
      t.Add(rec);
    }
    *t.m_pModified = 0;
    app_->masterKeys->Rebuild(-1);
  }
  BOOL Enabled(UINT nID) {
    CmdProbe probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), FALSE);
    return probe.bEnabled;
  }
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }
  void Timer(UINT nID) { Frame()->SendMessage(WM_TIMER, nID, 0); }
  // Clears every modified flag, so the close finds nothing unsaved.
  void ClearModified() {
    for (int i = 0; i < app_->masterSet->GetTableCount(); ++i) {
      CQShmTableBase* p = app_->masterSet->GetTable(i);
      if (p && p->m_pModified) *p->m_pModified = 0;
    }
    for (int i = 0; i < app_->planSet->GetTableCount(); ++i) {
      CQShmTableBase* p = app_->planSet->GetTable(i);
      if (p && p->m_pModified) *p->m_pModified = 0;
    }
  }
};

}  // namespace

TEST_F(ShellMainFrame, TheViewKindTableOpensStandInsOnceAndNamesMissingViews) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  EXPECT_EQ(46, CMainFrame::GetViewKindCount());
  EXPECT_EQ(nullptr, CMainFrame::GetViewInf(46));
  EXPECT_EQ(nullptr, CMainFrame::GetViewInf(-1));
  EXPECT_EQ(nullptr, CMainFrame::GetViewInf(static_cast<UINT>(32866)));
  EXPECT_STREQ("PARAM_VIEW", CMainFrame::GetViewInf(0)->viewKey);
  EXPECT_STREQ("DATA_PROCESSAMOUNT", CMainFrame::GetViewInf(45)->viewKey);
  EXPECT_STREQ("DAT_LOTSTARTCONSTRAIN", CMainFrame::GetViewInf(static_cast<UINT>(33079))->viewKey);

  // A kind without a view says so to the user and the day log. Every kind of the table has
  // its view in the program, so the test takes the lot Gantt chart's out itself rather than
  // count on what this test program happens not to register.
  {
    CMainFrame::SetViewClass(32801, NULL);
    CPromptScript prompts(IDOK);
    Command(32801);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_NE(-1, prompts.GetText(0).Find("ロットガントチャート : not available")) << (LPCSTR)prompts.GetText(0);
    EXPECT_NE(std::string::npos, Log().find("ロットガントチャート : not available"));
    EXPECT_EQ(nullptr, CMainFrame::GetViewInf(static_cast<UINT>(32801))->frame);
  }
  // A stand-in view opens once; the command again activates it, and opening it again is
  // refused with 7723.
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CMainFrameTestView));
  CPromptScript prompts(IDOK);
  Command(32800);
  _viewkind* pKind = CMainFrame::GetViewInf(static_cast<UINT>(32800));
  ASSERT_NE(nullptr, pKind->frame);
  CFrameWnd* pFirst = pKind->frame;
  CString strTitle;
  pFirst->GetWindowText(strTitle);
  EXPECT_EQ(CString("資源ガントチャート"), strTitle);
  EXPECT_EQ(32800u, Frame()->GetViewIDAct(pFirst->GetActiveView()));
  EXPECT_EQ(1, Frame()->GetVisibleViewCount());
  Command(32800);
  EXPECT_EQ(pFirst, pKind->frame) << "no second frame";
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(nullptr, Frame()->OpenNewView(32800, TRUE));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_EQ(CString("子フレームが２重に作成されようとしている！\n"), prompts.GetText(0));
  // A child frame of a kind without a string is titled "不明なビュー".
  CChildFrame* pChild = dynamic_cast<CChildFrame*>(pFirst);
  ASSERT_NE(nullptr, pChild);
  pChild->viewKindId = 1;
  pChild->UpdateTitle();
  pFirst->GetWindowText(strTitle);
  EXPECT_EQ(CString("不明なビュー"), strTitle);
  pChild->viewKindId = 32800;
  // Closing the frame frees its row: the kind opens again.
  pFirst->SendMessage(WM_CLOSE);
  EXPECT_EQ(nullptr, pKind->frame);
  Command(32800);
  EXPECT_NE(nullptr, pKind->frame);
  Command(ID_QV_CLOSE_ALL_VIEWS);
  EXPECT_EQ(nullptr, pKind->frame);
  EXPECT_EQ(0, Frame()->GetVisibleViewCount());
  // Showing a job in a kind opens it and tells its view.
  EXPECT_EQ(0, Frame()->FindJob(32800, 0, reinterpret_cast<LPARAM>("JOB-7")));
  EXPECT_NE(nullptr, pKind->frame);
  EXPECT_EQ(CString("JOB-7"), CMainFrameTestView::s_strFound);
  // The parameter pane of the active child follows its title.
  const struct {
    const char* title;
    int pane;
  } titles[] = {{"資源ガントチャート", 1},
                {"評価値レーダーチャート", 9},
                {"工程集計データ", 10},
                {"在庫データ", 12},
                {"品目", -1},
                {"", -1}};
  for (const auto& t : titles) EXPECT_EQ(t.pane, CMainFrame::SaveChildTitle(t.title)) << t.title;
  Command(ID_QV_PARAM_VIEW);
  EXPECT_EQ(1, Frame()->parameterPane) << "the active child is the resource Gantt stand-in";
  Command(ID_QV_CLOSE_ALL_VIEWS);
}

// A view command carries a check mark while its kind's frame is open and visible: on opening,
// hiding, showing again and closing; kinds without a frame get none, the parameter pane's
// toggle its pane's state.
TEST_F(ShellMainFrame, ViewCommandsAreCheckedWhileTheirViewIsOpen) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  struct CheckProbe : CCmdUI {
    int nCheck = -1;  // -1: the handler did not say
    void SetCheck(int n) override { nCheck = n; }
  };
  auto check = [&](UINT nID) {
    CheckProbe probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), FALSE);
    return probe.nCheck;
  };
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CMainFrameTestView));
  CPromptScript prompts(IDOK);
  EXPECT_EQ(0, check(32800));
  Command(32800);
  _viewkind* pKind = CMainFrame::GetViewInf(static_cast<UINT>(32800));
  ASSERT_NE(nullptr, pKind->frame);
  EXPECT_EQ(1, check(32800));
  for (UINT nID : {32801u, 32785u, 32863u, 32891u, 32896u, 33077u, 33079u, 33083u, 33152u, 33156u, 33162u})
    EXPECT_EQ(0, check(nID)) << nID;
  EXPECT_EQ(0, check(ID_QV_PARAM_VIEW)) << "the parameter pane is not shown";
  pKind->frame->ShowWindow(SW_HIDE);
  EXPECT_EQ(0, check(32800)) << "a hidden frame";
  pKind->frame->ShowWindow(SW_SHOW);
  EXPECT_EQ(1, check(32800));
  Command(ID_QV_CLOSE_ALL_VIEWS);
  EXPECT_EQ(0, check(32800));
  EXPECT_EQ(0, prompts.GetCount());
}

// The ウィンドウ menu lists the open child windows under すべて閉じる, each by its title, the
// active one checked; its command activates the window it names; a closed window leaves the list.
TEST_F(ShellMainFrame, TheWindowMenuListsTheOpenViewsAndActivatesOne) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  Frame()->ShowWindow(SW_SHOWNORMAL);
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CMainFrameTestView));
  CMainFrame::SetViewClass(32801, RUNTIME_CLASS(CMainFrameTestView));
  CPromptScript prompts(IDOK);
  Command(32800);
  Command(32801);
  CFrameWnd* pFirst = CMainFrame::GetViewInf(32800u)->frame;
  CFrameWnd* pSecond = CMainFrame::GetViewInf(32801u)->frame;
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  ASSERT_EQ(pSecond, Frame()->MDIGetActive()) << "the view opened last is active";
  // The popup whose first item is すべて閉じる, and its entries after it: text, command, checked.
  struct Entry {
    CString strText;
    UINT nID;
    BOOL bChecked;
  };
  auto windowMenu = [&] {
    std::vector<Entry> out;
    HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    for (int i = 0; hBar != NULL && i < ::GetMenuItemCount(hBar); ++i) {
      HMENU hPop = ::GetSubMenu(hBar, i);
      if (hPop == NULL || ::GetMenuItemID(hPop, 0) != ID_QV_CLOSE_ALL_VIEWS) continue;
      for (int k = 1; k < ::GetMenuItemCount(hPop); ++k) {
        const UINT nID = ::GetMenuItemID(hPop, k);
        if (nID == 0) continue;  // the separator
        char sz[256] = {};
        ::GetMenuStringA(hPop, static_cast<UINT>(k), sz, sizeof sz, MF_BYPOSITION);
        out.push_back({sz, nID, (::GetMenuState(hPop, static_cast<UINT>(k), MF_BYPOSITION) & MF_CHECKED) != 0});
      }
    }
    return out;
  };
  std::vector<Entry> items = windowMenu();
  ASSERT_EQ(2u, items.size()) << "both open views are listed";
  CString strFirst, strSecond;
  pFirst->GetWindowText(strFirst);
  pSecond->GetWindowText(strSecond);
  const Entry* pFirstItem = NULL;
  for (const Entry& e : items) {
    EXPECT_TRUE(e.strText.Find(strFirst) >= 0 || e.strText.Find(strSecond) >= 0)
        << (LPCSTR)e.strText << " | " << (LPCSTR)strFirst << " | " << (LPCSTR)strSecond;
    if (e.strText.Find(strFirst) >= 0) pFirstItem = &e;
    EXPECT_EQ(e.strText.Find(strSecond) >= 0, e.bChecked != FALSE)
        << "the active one is checked: " << (LPCSTR)e.strText;
  }
  ASSERT_NE(nullptr, pFirstItem) << (LPCSTR)strFirst;
  Command(pFirstItem->nID);
  EXPECT_EQ(pFirst, Frame()->MDIGetActive()) << "the menu's entry activates its window";
  pSecond->SendMessage(WM_CLOSE);
  items = windowMenu();
  ASSERT_EQ(1u, items.size());
  EXPECT_GE(items[0].strText.Find(strFirst), 0);
  Command(ID_QV_CLOSE_ALL_VIEWS);
  EXPECT_TRUE(windowMenu().empty());
  CMainFrame::SetViewClass(32801, NULL);
}

namespace {
// A parameter pane that shows and hides on its toggle.
class CMainFrameTestPane : public IQVPane {
public:
  static BOOL s_bShown;
  BOOL Toggle(int) override {
    s_bShown = !s_bShown;
    return TRUE;
  }
  BOOL Reload() override { return TRUE; }
  BOOL IsModified() override { return FALSE; }
  BOOL IsShown() override { return s_bShown; }
};
BOOL CMainFrameTestPane::s_bShown = FALSE;
IQVPane* MakeMainFrameTestPane(CFrameWnd*) { return new CMainFrameTestPane; }
}  // namespace

// The Parameter View's menu item carries the check mark while its pane shows: the menu's
// toggle shows it checked, the next hides it unchecked.
TEST_F(ShellMainFrame, TheParameterViewItemIsCheckedWhileThePaneShows) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  struct CheckProbe : CCmdUI {
    int nCheck = -1;
    void SetCheck(int n) override { nCheck = n; }
  };
  auto check = [&](UINT nID) {
    CheckProbe probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), FALSE);
    return probe.nCheck;
  };
  QVRegisterPane(QVPANE_PARAMS, &MakeMainFrameTestPane);
  CMainFrameTestPane::s_bShown = FALSE;
  EXPECT_EQ(0, check(ID_QV_PARAM_VIEW));
  Command(ID_QV_PARAM_VIEW);
  EXPECT_TRUE(CMainFrameTestPane::s_bShown);
  EXPECT_EQ(1, check(ID_QV_PARAM_VIEW)) << "shown: checked";
  Command(ID_QV_PARAM_VIEW);
  EXPECT_EQ(0, check(ID_QV_PARAM_VIEW)) << "hidden again";
  QVRegisterPane(QVPANE_PARAMS, NULL);
}

TEST_F(ShellMainFrame, CommandStatesFollowTheProcessParametersAndTheWriteAccess) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  _velksession& session = app_->masterSet->GetHeader()->session;
  const struct {
    BYTE noProcessParameters;
    int writable;
  } cases[] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    Frame()->noProcessParameters = c.noProcessParameters;
    session.nWriteAccess = c.writable;
    EXPECT_EQ(!c.noProcessParameters, Enabled(ID_QV_PROCPARAM_VIEW)) << int(c.noProcessParameters);
    for (UINT nID : {ID_QV_SCHEME_MRP, ID_QV_SCHEME_INFINITE, ID_QV_SCHEME_LEVEL, ID_QV_SCHEME_PRIORITY,
                     ID_QV_SCHEME_OPTIMISE, ID_QV_SCHEME_STOCK})
      EXPECT_EQ(c.writable, Enabled(nID)) << nID << " writable " << c.writable;
  }
  EXPECT_FALSE(Enabled(ID_FILE_NEW));
}

TEST_F(ShellMainFrame, PlanningFromTheMenuAsksUnlessADebugCountIsSet) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  // The debug counts of the levelling commands.
  const struct {
    const char* kind;
    const char* lots;
    const char* jobs;
    const char* procLots;
    UINT command;
    int count;
  } counts[] = {
      {"1", "3", "9", "7", ID_QV_SCHEME_LEVEL, 3},
      {"1", "0", "5", "7", ID_QV_SCHEME_PRIORITY, 5},
      {"1", nullptr, "5", nullptr, ID_QV_SCHEME_INFINITE, 5},
      {"2", "3", "5", "7", ID_QV_SCHEME_LEVEL, 7},
      {"2", "3", "5", nullptr, ID_QV_SCHEME_LEVEL, 0},
      {"0", "3", "5", "7", ID_QV_SCHEME_LEVEL, 0},
      {"1", "3", "5", "7", ID_QV_SCHEME_MRP, 0},
      {nullptr, "3", "5", "7", ID_QV_SCHEME_LEVEL, 0},
  };
  for (const auto& c : counts) {
    std::vector<std::pair<const char*, const char*>> v;
    if (c.kind) v.push_back({"KP_PRISCDLKND", c.kind});
    if (c.lots) v.push_back({"KP_DEBUGLOTCOUNT", c.lots});
    if (c.jobs) v.push_back({"KP_DEBUGJOBCOUNT", c.jobs});
    if (c.procLots) v.push_back({"KP_DEBUGPROCLOTCOUNT", c.procLots});
    CQShmTable<_scheduleparam>& t = app_->masterSet->m_scheduleparam;
    t.RemoveAll();
    CString strError;
    ASSERT_EQ(0, app_->masterSet->GrowTable("SCHEDULEPARAM", 8, strError));
    for (const auto& p : v) {
      _scheduleparam rec = {};
      strcpy(rec.NAME, p.first);
      strcpy(rec.DATA, p.second);
      t.Add(rec);
    }
    app_->masterKeys->Rebuild(-1);
    EXPECT_EQ(c.count, CMainFrame::DebugCount(c.command)) << (c.kind ? c.kind : "-") << " " << c.command;
  }
  const std::string dashes(138, '-');
  // The menu asks with the command's title; No runs nothing.
  SetParams({});
  {
    CPromptScript prompts(IDNO);
    Command(ID_QV_SCHEME_PRIORITY);
    ASSERT_LE(1, prompts.GetCount());
    EXPECT_EQ(CString("「優先順位計画」を行います。"), prompts.GetText(0));
    EXPECT_EQ(CString("実行確認"), prompts.GetRecord(0).strCaption);
    EXPECT_EQ(std::string::npos, Log().find(dashes)) << "refused: nothing ran";
  }
  // A debug count runs without the question; the request table is not touched by a menu run.
  SetParams({{"KP_PRISCDLKND", "1"}, {"KP_DEBUGLOTCOUNT", "3"}});
  {
    CPromptScript prompts(IDOK);
    Command(ID_QV_SCHEME_LEVEL);
    for (int i = 0; i < prompts.GetCount(); ++i) EXPECT_EQ(-1, prompts.GetText(i).Find("を行います")) << i;
    EXPECT_NE(std::string::npos, Log().find(dashes)) << "the run happened";
    EXPECT_NE(std::string::npos, Log().find("parameter view reload : not available"))
        << "a debug run reloads the parameter view";
  }
  EXPECT_EQ('0', app_->masterSet->GetStatusBlock()->nRunFlag);
  EXPECT_EQ(0, app_->masterSet->GetStatusBlock()->nCommandId);
}

TEST_F(ShellMainFrame, TheSettingsTimerArmsTheUpdateAndThePoll) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  const struct {
    const char* update;  // nullptr: the parameter is missing
    int interval;
  } updates[] = {{"5", 300000}, {"0", 0}, {"1", 60000}, {nullptr, 0}, {"-3", 0}, {"2", 120000}};
  for (const auto& u : updates) {
    if (u.update) SetParams({{"UPDATEINTERVAL", u.update}});
    else SetParams({});
    Timer(IDT_SETTINGPOLL);
    EXPECT_EQ(u.interval, f->autoUpdateInterval) << (u.update ? u.update : "missing");
    EXPECT_EQ(u.interval != 0, f->autoUpdateTimer != 0) << (u.update ? u.update : "missing");
  }
  // The poll interval: lowering keeps the timer (the thread takes the new value), raising
  // restarts it; a missing parameter stops the polling.
  const struct {
    const char* seconds;
    int kept;
    UINT_PTR armed;  // 0: not restarted
  } polls[] = {{"30", 30, 30000}, {"10", 10, 0}, {"30", 30, 30000}, {"30", 30, 0}, {nullptr, 0, 0}, {"0", 0, 0}};
  for (const auto& p : polls) {
    if (p.seconds) SetParams({{"EXTEXECINTERVAL", p.seconds}});
    else SetParams({});
    f->requestPollTimer = 0;
    Timer(IDT_SETTINGPOLL);
    EXPECT_EQ(p.kept, app_->requestPollSeconds) << (p.seconds ? p.seconds : "missing");
    EXPECT_EQ(p.armed, f->requestPollTimer) << (p.seconds ? p.seconds : "missing");
  }
  // The update timer re-arms itself with its interval; offline it never reads.
  SetParams({{"UPDATEINTERVAL", "1"}});
  Timer(IDT_SETTINGPOLL);
  app_->online = 0;
  f->autoUpdateTimer = 0;
  Timer(IDT_AUTOUPDATE);
  EXPECT_NE(0u, f->autoUpdateTimer);
  app_->online = 1;
}

TEST_F(ShellMainFrame, UnsavedChangesCountTheTablesASaveWrites) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  const struct {
    const char* table;
    const char* param;  // a save switch set to "0"
    int unsaved;
  } cases[] = {{"ITEM", nullptr, 1},
               {"LOTSTARTCONSTRAIN", nullptr, 1},
               {"STOCKSUBINF", nullptr, 1},
               {"JOB", nullptr, 1},
               {"TABLESIZE", nullptr, 0},
               {"UPDATESTATUS", nullptr, 0},
               {"RESOURCEPLAN", "KP_RESPLANSAVEENB", 0},
               {"ITEMPLAN", "KP_ITEMPLANSAVEENB", 0},
               {"RESOURCEPLAN", nullptr, 1}};
  for (const auto& c : cases) {
    if (c.param) SetParams({{c.param, "0"}});
    else SetParams({});
    ClearModified();
    EXPECT_EQ(0, CMainFrame::CheckMemUpdate());
    CQShmTableBase* p = app_->masterSet->FindTable(c.table);
    if (!p) p = app_->planSet->FindTable(c.table);
    ASSERT_NE(nullptr, p) << c.table;
    *p->m_pModified = 1;
    EXPECT_EQ(c.unsaved, CMainFrame::CheckMemUpdate()) << c.table;
  }
  ClearModified();
}

TEST_F(ShellMainFrame, TheCloseAsksAndKeepsTheProgramOnNoOrCancel) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CMainFrameTestView));
  Command(32800);
  _viewkind* pKind = CMainFrame::GetViewInf(static_cast<UINT>(32800));
  ASSERT_NE(nullptr, pKind->frame);
  const HWND hMain = Frame()->m_hWnd;
  // No to 7724: everything stays.
  {
    CPromptScript prompts(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(CString("Quorvaneを終了します。\nよろしいですか？"), prompts.GetText(0));
    EXPECT_EQ(CString("終了確認"), prompts.GetRecord(0).strCaption);
    EXPECT_TRUE(IsWindow(hMain));
    EXPECT_NE(nullptr, pKind->frame);
    EXPECT_NE(0u, Frame()->autoReadTimer);
    EXPECT_NE(nullptr, app_->dataLinkThread);
    EXPECT_EQ(0, app_->closing);
  }
  // Unsaved data and Cancel on 7726: the views are gone, the program runs on.
  *app_->masterSet->m_item.m_pModified = 1;
  {
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(IDYES);
    prompts.Answer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(2, prompts.GetCount());
    EXPECT_EQ(CString("未保存のデータがあります。\n保存しますか？"), prompts.GetText(1));
    EXPECT_TRUE(IsWindow(hMain));
    EXPECT_EQ(nullptr, pKind->frame);
    EXPECT_EQ(0, app_->closing);
    EXPECT_NE(nullptr, app_->dataLinkThread);
  }
  // Yes, then No to the save: the data link stops and the program ends.
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDYES);
    prompts.Answer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(2, prompts.GetCount());
  }
  EXPECT_FALSE(IsWindow(hMain));
  EXPECT_EQ(nullptr, app_->dataLinkThread);
  const std::string log = Log();
  const size_t nStart = log.find("データ連携 : 起動");
  const size_t nEnd = log.find("データ連携 : 終了");
  EXPECT_NE(std::string::npos, nStart) << log;
  EXPECT_NE(std::string::npos, nEnd) << log;
  EXPECT_LT(nStart, nEnd);
  app_->m_pMainWnd = NULL;
}

// File > Exit is offered and closes the program as the close box does, with its questions.
TEST_F(ShellMainFrame, TheExitCommandClosesAsTheCloseBoxDoes) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  ClearModified();
  CmdProbe probe;  // as the menu asks: a command nobody handles is greyed
  probe.m_nID = ID_APP_EXIT;
  probe.DoUpdate(Frame(), TRUE);
  EXPECT_TRUE(probe.bEnabled);
  const HWND hMain = Frame()->m_hWnd;
  {
    CPromptScript prompts(IDNO);
    Command(ID_APP_EXIT);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(CString("Quorvaneを終了します。\nよろしいですか？"), prompts.GetText(0));
    EXPECT_TRUE(IsWindow(hMain)) << "No keeps the program";
  }
  {
    CPromptScript prompts(IDYES);
    Command(ID_APP_EXIT);
    EXPECT_EQ(1, prompts.GetCount()) << "nothing unsaved: no question about saving";
  }
  EXPECT_FALSE(IsWindow(hMain));
  app_->m_pMainWnd = NULL;
}

// A setting a view stores for the user (its time scale, its scroll position) is saved with the
// next save but is no unsaved work: the close asks only whether to end.
TEST_F(ShellMainFrame, AViewSettingAloneLeavesNothingUnsaved) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  SetParams({{"GT_RSCTMSCUPUNITSEL", "3"}, {"GT_RSCLEFTCOL", "0"}});
  ClearModified();
  WriteKpValue(QVGetAppDoc(), "TMSCUPUNITSEL", "2", "GT_RSC");
  WriteKpValue(QVGetAppDoc(), "GT_RSCLEFTCOL", "17", NULL);
  EXPECT_EQ(QV_MODIFIED_PROGRAM, *app_->masterSet->m_scheduleparam.m_pModified) << "the next save writes it";
  EXPECT_EQ(0, CMainFrame::CheckMemUpdate());
  const HWND hMain = Frame()->m_hWnd;
  {
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, prompts.GetCount()) << (LPCSTR)prompts.GetText(prompts.GetCount() - 1);
  }
  EXPECT_FALSE(IsWindow(hMain));
  app_->m_pMainWnd = NULL;
}

// The time scale a planner chose is there again after the program ends and starts again,
// with nothing but that setting changed since the last save.
TEST_F(ShellMainFrame, AChosenTimeScaleIsKeptAfterARestart) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  SetParams({{"GT_RSCTMSCUPUNITSEL", "3"}, {"GT_RSCTMSCDOWNUNITSEL", "4"}});
  *app_->masterSet->m_scheduleparam.m_pModified = QV_MODIFIED_USER;
  {
    CPromptScript prompts(IDYES);
    QVGetAppDoc()->SaveToDatabase(app_->mainDb);
  }
  ClearModified();
  WriteKpValue(QVGetAppDoc(), "TMSCUPUNITSEL", "2", "GT_RSC");
  {
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, prompts.GetCount()) << "only whether to end";
  }
  app_->m_pMainWnd = NULL;
  TearDownApp();
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CString str;
  EXPECT_TRUE(QVParamText(QVGetAppDoc(), "GT_RSCTMSCUPUNITSEL", str));
  EXPECT_EQ(CString("2"), str);
  EXPECT_TRUE(QVParamText(QVGetAppDoc(), "GT_RSCTMSCDOWNUNITSEL", str));
  EXPECT_EQ(CString("4"), str);
}

TEST_F(ShellMainFrame, ExclusiveKindsWarnAndJumpsNameTheirTargetColumn) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  // Without the process-parameter definitions the frame opened, said so, and 32770 is off.
  EXPECT_EQ(1, Frame()->noProcessParameters);
  EXPECT_FALSE(Enabled(ID_QV_PROCPARAM_VIEW));
  for (UINT nKind : {32799u, 32891u, 32892u, 32895u, 32896u})
    CMainFrame::SetViewClass(nKind, RUNTIME_CLASS(CMainFrameTestView));
  const struct {
    UINT open;     // the kind already open
    UINT command;  // the command chosen
    const char* warning;
  } cases[] = {
      {32891, 32799, "製品構成表エディタと製品構成表を両方同時に開くことはできません"},
      {32799, 32891, "製品構成表と製品構成表エディタを両方同時に開くことはできません"},
      {32892, ID_QV_CALENDAR_SHEET, "カレンダーと勤務形態マスタを同時に開くことはできません"},
      {32895, ID_QV_CALENDAR_SHEET, "カレンダーと基本カレンダマスタを同時に開くことはできません"},
      {32896, ID_QV_CALENDAR_SHEET, "カレンダーと詳細カレンダマスタを同時に開くことはできません"},
  };
  for (const auto& c : cases) {
    CPromptScript prompts(IDOK);
    Command(c.open);
    ASSERT_NE(nullptr, CMainFrame::GetViewInf(c.open)->frame) << c.open;
    Command(c.command);
    ASSERT_EQ(1, prompts.GetCount()) << c.command;
    EXPECT_EQ(CString(c.warning), prompts.GetText(0));
    EXPECT_EQ(1, Frame()->GetVisibleViewCount()) << "nothing else opened";
    Command(ID_QV_CLOSE_ALL_VIEWS);
  }
  {
    CPromptScript prompts(IDOK);
    Command(ID_QV_CALENDAR_SHEET);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_NE(-1, prompts.GetText(0).Find("カレンダー設定 : not available"));
  }
  EXPECT_FALSE(Enabled(ID_QV_CLOSE_ALL_VIEWS)) << "no view is open";
  for (UINT nKind : {32799u, 32891u, 32892u, 32895u, 32896u}) CMainFrame::SetViewClass(nKind, NULL);

  // The jump table: target kind and column title.
  const struct {
    UINT jump;
    UINT kind;
    const char* column;
  } jumps[] = {{33001, 32789, "仕様ｺｰﾄﾞ1"}, {33008, 32789, "仕様ｺｰﾄﾞ8"}, {32993, 32796, "仕様ｺｰﾄﾞ1"},
               {33016, 32785, "仕様ｺｰﾄﾞ8"}, {33068, 32792, "品目ｺｰﾄﾞ"},  {33040, 33162, "前ジョブコード"},
               {32948, 32800, "ｼﾞｮﾌﾞｺｰﾄﾞ"}, {33066, 32891, ""},          {33076, 32790, "資源ｺｰﾄﾞ"}};
  for (const auto& j : jumps) {
    UINT nKind = 0;
    CString strColumn;
    EXPECT_TRUE(CMainFrame::JumpTarget(j.jump, nKind, strColumn)) << j.jump;
    EXPECT_EQ(j.kind, nKind) << j.jump;
    EXPECT_EQ(CString(j.column), strColumn) << j.jump;
  }
  UINT nKind = 0;
  CString strColumn;
  for (UINT nJump : {32914u, 33046u, 32991u + 100u})
    EXPECT_FALSE(CMainFrame::JumpTarget(nJump, nKind, strColumn)) << nJump;
  // A jump into a stand-in view that locates nothing opens it and says that the column's
  // search is not available.
  CMainFrame::SetViewClass(32789, RUNTIME_CLASS(CMainFrameTestView));
  CPromptScript prompts(IDOK);
  EXPECT_EQ(QVJUMP_NOT_AVAILABLE, Frame()->JumpToView(33001, "SPEC-A"));
  EXPECT_NE(nullptr, CMainFrame::GetViewInf(static_cast<UINT>(32789))->frame);
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_NE(-1, prompts.GetText(0).Find("仕様ｺｰﾄﾞ1 search : not available")) << (LPCSTR)prompts.GetText(0);
  Command(ID_QV_CLOSE_ALL_VIEWS);
  CMainFrame::SetViewClass(32789, NULL);
}

// The main window as the user first sees it: title with data source, user and online mark,
// the menu of the planning commands and views, the empty workspace and the status bar.
TEST_F(ShellMainFrame, TheMainWindowLooksAsAfterTheStart) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  f->ShowWindow(SW_RESTORE);
  f->SetWindowPos(NULL, 0, 0, 640, 360, SWP_NOZORDER | SWP_NOACTIVATE);
  f->SetWindowText(CString("Quorvane - DSN - PLANNER [オンライン]"));  // the test source's name varies
  // The day log's lines carry the time: the message pane is shown empty.
  ASSERT_NE(nullptr, f->messageBar);
  // The message bar takes the whole width of the bottom, 150 pixels high.
  CRect rcBar, rcClient;
  f->messageBar->GetWindowRect(rcBar);
  f->GetClientRect(rcClient);
  EXPECT_EQ(150, rcBar.Height());
  EXPECT_GE(rcBar.Width(), rcClient.Width() - 8);
  f->messageBar->KillTimer(IDT_QV_MESSAGE_REFRESH);
  f->messageBar->GetPane(0)->ClearText();
  f->RecalcLayout();
  f->UpdateWindow();
  CString strTitle;
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(f->m_hWnd, image));
  EXPECT_TRUE(QvMatchesGolden(image, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/main_frame_640.bmp"), 8, 40));
}

// The extension command stays in the menu only with the option EX; without it the command
// and its separator go when the menu opens.
TEST_F(ShellMainFrame, TheExtensionCommandNeedsItsOption) {
  REQUIRE_STORE_DB(lite, "SQLite");
  for (int bExt : {1, 0}) {
    ASSERT_NE(nullptr, StartLine("/D" + lite.strDsn + "/Uplanner" + (bExt ? "/EX" : "")));
    EXPECT_EQ(bExt, Frame()->m_bExtCommand);
    HMENU hMenu = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(nullptr, hMenu);
    HMENU hTools = ::GetSubMenu(hMenu, 5);
    ASSERT_NE(nullptr, hTools);
    ASSERT_EQ(6, ::GetMenuItemCount(hTools));
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTools), MAKELPARAM(5, FALSE));
    EXPECT_EQ(bExt ? 6 : 4, ::GetMenuItemCount(hTools)) << bExt;
    EXPECT_EQ(0u, ::GetMenuState(hTools, 3, MF_BYPOSITION) & MF_SEPARATOR) << "no separator left at the end";
    EXPECT_EQ(bExt ? 0 : -1,
              static_cast<int>(::GetMenuState(hTools, ID_QV_EXTENSION_COMMAND, MF_BYCOMMAND)) == -1 ? -1 : 0)
        << bExt;
    EXPECT_EQ(static_cast<UINT>(57667), ::GetMenuItemID(hTools, 3));
    // The linked-system export sits in the file menu right after the list's CSV save.
    EXPECT_EQ(static_cast<UINT>(-1), ::GetMenuState(hTools, ID_QV_EXPORT_LINK, MF_BYCOMMAND));
    HMENU hFile = ::GetSubMenu(hMenu, 0);
    int nCsv = -1;
    for (int i = 0; i < ::GetMenuItemCount(hFile); ++i)
      if (::GetMenuItemID(hFile, i) == 33148) nCsv = i;
    ASSERT_LE(0, nCsv);
    EXPECT_EQ(static_cast<UINT>(ID_QV_EXPORT_LINK), ::GetMenuItemID(hFile, nCsv + 1));
    char szText[64] = {};
    ::GetMenuStringA(hFile, static_cast<UINT>(nCsv), szText, sizeof szText, MF_BYPOSITION);
    EXPECT_STREQ("CSV 保存", szText);
    ::GetMenuStringA(hFile, static_cast<UINT>(nCsv + 1), szText, sizeof szText, MF_BYPOSITION);
    EXPECT_STREQ("CSV 保存(Zv)", szText);
    // The commands of other parts say so.
    CPromptScript prompts(IDOK);
    Command(ID_QV_EXPORT_LINK);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_NE(-1, prompts.GetText(0).Find("連携データ出力 : not available"));
    TearDownApp();
  }
}

namespace {
struct MainFrameToolBar {
  UINT nID;
  std::vector<UINT> ids;
};
const MainFrameToolBar kMainFrameToolBars[] = {
    {59392, {57601, 57603, 0, 33190, 33191, 0, 57607, 57609, 0, 57643, 57634, 57635, 57637, 32775, 57664}},
    {59397, {32867, 0, 32816, 32817, 32818, 32819, 0, 32868}},
    {59398, {32800, 32801, 0, 32809, 32810, 32811, 32812, 32813, 32814, 0, 32815, 0, 33152, 33156, 0, 32799, 32782, 0,
             32784, 32770}},
    {59399, {32820, 32821, 9153, 9154, 9155, 0, 32824, 32825, 33189, 0, 32822, 32878, 32879, 32883}},
    {59400, {32859, 32826, 32827}},
    {59401, {33200, 33199, 0, 33196, 33197, 33198}}};
// The commands the customisation sheet offers beside the default bars' (masters, data, plan
// data lists, others).
const std::vector<UINT> kMainFrameGroupCommands = {
    32785, 32793, 32891, 32788, 32789, 32792, 32863, 32787, 32786, 32790, 32865, 32791, 32794, 32795, 32892, 32895,
    32896, 32796, 32797, 32798, 33079, 32864, 32802, 32803, 32804, 32805, 32806, 33077, 32807, 33162, 32808, 33083,
    32869, 33148};

// Every command of the toolbars and of the customisation sheet's groups, once.
std::vector<UINT> MainFrameToolBarCommands() {
  std::vector<UINT> all;
  for (const auto& bar : kMainFrameToolBars)
    for (UINT nID : bar.ids)
      if (nID != 0) all.push_back(nID);
  all.insert(all.end(), kMainFrameGroupCommands.begin(), kMainFrameGroupCommands.end());
  return all;
}

// What the customisation sheet showed, read while it runs and then cancelled.
struct CustomizeProbe {
  static SECToolBarManager* s_pManager;
  static std::vector<std::pair<CString, int>> s_groups;
  static CString s_strTitle;
  static std::vector<CString> s_texts;  // the tabs', then the toolbars page's controls' texts
  static BOOL CALLBACK AddText(HWND hWnd, LPARAM) {
    char sz[256] = {};
    ::GetWindowTextA(hWnd, sz, sizeof sz);
    if (sz[0] != 0) s_texts.push_back(sz);
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    CWnd* pWnd = s_pManager ? s_pManager->GetCustomizeWnd() : NULL;
    CPropertySheet* pSheet =
        pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ? static_cast<CPropertySheet*>(pWnd) : NULL;
    if (pSheet == NULL || pSheet->m_hWnd == NULL || !s_groups.empty()) return;
    pSheet->GetWindowText(s_strTitle);
    s_texts.clear();
    if (HWND hTab = (HWND)::SendMessageA(pSheet->m_hWnd, PSM_GETTABCONTROL, 0, 0)) {
      for (int i = 0; i < (int)::SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0); ++i) {
        char sz[128] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = sz;
        item.cchTextMax = sizeof sz;
        ::SendMessageA(hTab, TCM_GETITEMA, i, (LPARAM)&item);
        s_texts.push_back(sz);
      }
    }
    if (CPropertyPage* pFirst = pSheet->GetPage(0))
      if (pFirst->m_hWnd != NULL) ::EnumChildWindows(pFirst->m_hWnd, &AddText, 0);
    CPropertyPage* pAny = pSheet->GetPage(1);
    SECToolBarCmdPage* pPage =
        pAny && pAny->IsKindOf(RUNTIME_CLASS(SECToolBarCmdPage)) ? static_cast<SECToolBarCmdPage*>(pAny) : NULL;
    if (pPage != NULL)
      for (int i = 0; i < pPage->GetGroupCount(); i++)
        s_groups.emplace_back(pPage->GetGroup(i)->m_strTitle, pPage->GetGroup(i)->m_nCount);
    pSheet->PostMessage(WM_COMMAND, IDCANCEL);
  }
};
SECToolBarManager* CustomizeProbe::s_pManager = NULL;
std::vector<std::pair<CString, int>> CustomizeProbe::s_groups;
CString CustomizeProbe::s_strTitle;
std::vector<CString> CustomizeProbe::s_texts;
}  // namespace

// The six default toolbars dock on top one after another with their buttons; the bar
// commands hide and show them and a saved layout comes back.
TEST_F(ShellMainFrame, TheDefaultToolBarsDockOnTopInOrderAndTheirLayoutIsKept) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  ASSERT_NE(nullptr, f->m_pToolBarManager);
  f->RecalcLayout();
  for (const auto& bar : kMainFrameToolBars) {
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(bar.nID);
    ASSERT_NE(nullptr, pBar) << bar.nID;
    EXPECT_TRUE(pBar->IsVisible()) << bar.nID;
    ASSERT_NE(nullptr, pBar->GetParent());
    EXPECT_EQ((int)AFX_IDW_DOCKBAR_TOP, pBar->GetParent()->GetDlgCtrlID()) << bar.nID;
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetButtonCount(); i++) ids.push_back(pBar->GetButton(i)->m_nID);
    EXPECT_EQ(bar.ids, ids) << bar.nID;
  }
  // The bar commands show and hide with the check.
  SECCustomToolBar* pPlan = f->m_pToolBarManager->ToolBarFromID(59397);
  Command(59397);
  f->RecalcLayout();
  EXPECT_FALSE(pPlan->IsVisible());
  Command(59397);
  f->RecalcLayout();
  EXPECT_TRUE(pPlan->IsVisible());
  // A saved layout with a hidden bar comes back as the close saves it and the start loads it.
  Command(59400);
  f->SaveBarState("QvBar7");
  f->m_pToolBarManager->SaveState("QvBar7");
  Command(59400);
  f->RecalcLayout();
  ASSERT_TRUE(f->m_pToolBarManager->ToolBarFromID(59400)->IsVisible());
  f->LoadBarState("QvBar7");
  f->m_pToolBarManager->LoadState("QvBar7");
  f->RecalcLayout();
  EXPECT_FALSE(f->m_pToolBarManager->ToolBarFromID(59400)->IsVisible());
  EXPECT_TRUE(f->m_pToolBarManager->ToolBarFromID(59401)->IsVisible());
}

// The bars keep the titles of their strings when the active view names its undo in the
// command's text: a button has no text, and the customisation sheet lists the bars by title.
TEST_F(ShellMainFrame, TheToolBarsKeepTheirTitlesWhenACommandNamesItself) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  CMainFrame::SetViewClass(32800, RUNTIME_CLASS(CMainFrameUndoView));
  ASSERT_NE(nullptr, f->OpenNewView(32800, FALSE));
  f->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  const struct {
    UINT nBar;
    const char* pszTitle;
  } titles[] = {{59392, "標準"},       {59397, "計画"},          {59398, "ガント表示"},
                {59399, "ガント編集"}, {59400, "製品構成表編集"}, {59401, "個別受注生産"}};
  for (const auto& t : titles) {
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(t.nBar);
    ASSERT_NE(nullptr, pBar) << t.nBar;
    CString str;
    pBar->GetWindowText(str);
    EXPECT_EQ(CString(t.pszTitle), str) << t.nBar;
  }
  SECCustomToolBar* pStandard = f->m_pToolBarManager->ToolBarFromID(59392);
  int nUndo = -1;
  for (int i = 0; i < pStandard->GetButtonCount(); i++)
    if (pStandard->GetButton(i)->m_nID == ID_EDIT_UNDO) nUndo = i;
  ASSERT_LE(0, nUndo);
  EXPECT_FALSE(pStandard->GetButton(nUndo)->m_nStyle & SEC_TBBS_DISABLED) << "the view's state reached the button";
}

// The buttons say what they do: a status-bar prompt and a tool tip for every command of the
// toolbars and of the customisation sheet's groups (the view commands show their titles).
TEST_F(ShellMainFrame, TheToolBarButtonsHaveAPromptAndATip) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  for (UINT nID : MainFrameToolBarCommands()) {
    CString strPrompt;
    Frame()->GetMessageString(nID, strPrompt);
    EXPECT_FALSE(strPrompt.IsEmpty()) << nID;
    const CString strFull = AfxLoadFrameworkString(nID);
    const int nLine = strFull.Find('\n');
    const CString strTip = nLine >= 0 ? strFull.Mid(nLine + 1) : strFull;
    EXPECT_FALSE(strTip.IsEmpty()) << nID;
    EXPECT_EQ(-1, strPrompt.Find('\n')) << nID;
  }
  const struct {
    UINT nID;
    const char* pszTip;
  } tips[] = {{ID_QV_SCHEME_PRIORITY, "優先順位計画"}, {57607, "印刷"},           {57664, "バージョン情報"},
              {9153, "時刻確定"},                     {32824, "計画右寄せ"},     {32878, "ロット絞り込み"},
              {32869, "時間軸変更"},                   {33148, "CSV 保存"}};
  for (const auto& t : tips) {
    CString str;
    Frame()->GetMessageString(t.nID, str);
    EXPECT_EQ(CString(t.pszTip), str) << t.nID;
  }
}

namespace {
// The visible tool tip windows of the process.
struct MainFrameTips {
  std::vector<HWND> shown;
  static BOOL CALLBACK Add(HWND hWnd, LPARAM lParam) {
    char szClass[64] = {};
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == ::GetCurrentProcessId() && ::lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(hWnd))
      reinterpret_cast<MainFrameTips*>(lParam)->shown.push_back(hWnd);
    return TRUE;
  }
  MainFrameTips() { ::EnumWindows(&Add, reinterpret_cast<LPARAM>(this)); }
};
}  // namespace

// The pointer resting on a toolbar button shows the command's prompt in the status bar and its
// tool tip, each the button's own text, and leaving the bar takes the prompt back.
TEST_F(ShellMainFrame, RestingOnAToolBarButtonShowsItsPromptAndTip) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  f->ShowWindow(SW_SHOWNORMAL);
  f->MoveWindow(0, 0, 1280, 1024);
  f->RecalcLayout();
  f->UpdateWindow();
  CWnd* pStatus = f->GetMessageBar();
  ASSERT_NE(nullptr, pStatus);
  EXPECT_TRUE(MainFrameTips().shown.empty()) << "no tip before";
  const struct {
    UINT nBar, nID;
    const char* pszText;  // prompt and tip alike
  } buttons[] = {{59392, 57607, "印刷"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.pszText);
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(b.nBar);
    ASSERT_NE(nullptr, pBar);
    int nIndex = -1;
    for (int i = 0; i < pBar->GetButtonCount() && nIndex < 0; i++)
      if (pBar->GetButton(i)->m_nID == b.nID) nIndex = i;
    ASSERT_LE(0, nIndex) << "the button is on its bar";
    CPoint pt = pBar->GetButton(nIndex)->GetRect().CenterPoint();
    pBar->ClientToScreen(&pt);
    ASSERT_EQ(pBar->m_hWnd, ::WindowFromPoint(pt)) << "the bar is what the screen shows there";
    QvMouseScript rest;
    rest.Place(pt.x - 2, pt.y).Glide(pt.x, pt.y, 2).Hold(1500);
    ASSERT_TRUE(rest.Play());
    CString strShown;
    EXPECT_TRUE(PumpUntil([&] {
      pStatus->GetWindowText(strShown);
      return strShown == b.pszText;
    })) << "the button's prompt in the status bar, not "
        << (LPCSTR)strShown;
    std::string tips;
    EXPECT_TRUE(PumpUntil([&] {
      tips.clear();
      for (HWND h : MainFrameTips().shown) {
        char sz[256] = {};
        ::SendMessageA(h, WM_GETTEXT, sizeof sz, reinterpret_cast<LPARAM>(sz));
        tips += std::string("[") + sz + "]";
      }
      return tips == std::string("[") + b.pszText + "]";
    })) << "the button's tool tip alone shows, not "
        << tips;
  }
  QvMouseScript away;
  CRect rcClient;
  ::GetWindowRect(f->m_hWndMDIClient, rcClient);
  away.Place(rcClient.CenterPoint().x, rcClient.CenterPoint().y).Hold(300);
  ASSERT_TRUE(away.Play());
  CString strShown;
  EXPECT_TRUE(PumpUntil([&] {
    pStatus->GetWindowText(strShown);
    return strShown != "印刷";
  })) << "the prompt goes with the pointer";
}

// Every command of the toolbars has a picture of its own, small and large: no cell of a strip
// is empty (all the transparent colour, the strip's top left pixel) and no two are alike.
TEST_F(ShellMainFrame, EachToolBarCommandHasAPictureOfItsOwn) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  SECBmpMgr* pBmps = Frame()->m_pToolBarManager->GetBmpMgr();
  ASSERT_NE(nullptr, pBmps);
  const std::vector<UINT> commands = MainFrameToolBarCommands();
  EXPECT_EQ(87u, commands.size());
  for (BOOL bSmall : {TRUE, FALSE}) {
    pBmps->SetSmallImages(bSmall);
    const CSize size = pBmps->GetImageSize();
    EXPECT_EQ(bSmall ? CSize(16, 15) : CSize(32, 31), size);
    std::map<std::vector<uint32_t>, UINT> pictures;
    for (UINT nID : commands) {
      HBITMAP hStrip = NULL;
      int nImage = -1;
      ASSERT_TRUE(pBmps->GetBitmapInfo(nID, hStrip, nImage)) << nID;
      ASSERT_NE(nullptr, hStrip) << nID;
      BITMAP bm = {};
      ASSERT_NE(0, ::GetObjectA(hStrip, sizeof bm, &bm));
      ASSERT_LE((nImage + 1) * size.cx, bm.bmWidth) << nID;
      ASSERT_EQ(size.cy, bm.bmHeight) << nID;
      // The strip as 32-bit top-down pixels.
      BITMAPINFO bi = QvDib32Info(bm.bmWidth, bm.bmHeight);
      std::vector<uint32_t> strip((size_t)bm.bmWidth * bm.bmHeight);
      HDC hScreen = ::GetDC(NULL);
      const int nLines = ::GetDIBits(hScreen, hStrip, 0, bm.bmHeight, strip.data(), &bi, DIB_RGB_COLORS);
      ::ReleaseDC(NULL, hScreen);
      ASSERT_EQ(bm.bmHeight, nLines) << nID;
      const uint32_t transparent = strip[0] & 0xFFFFFF;
      std::vector<uint32_t> cell;
      int nCovered = 0;
      for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
          const uint32_t p = strip[(size_t)y * bm.bmWidth + nImage * size.cx + x] & 0xFFFFFF;
          cell.push_back(p);
          nCovered += p != transparent;
        }
      // A picture covers a good part of its cell.
      EXPECT_GE(nCovered, size.cx * size.cy / 4) << nID << (bSmall ? " small" : " large");
      const auto it = pictures.emplace(cell, nID);
      EXPECT_TRUE(it.second) << nID << " has the picture of " << it.first->second << (bSmall ? " (small)" : " (large)");
    }
  }
  pBmps->SetSmallImages(TRUE);
}

// The default toolbars show the pictures of their commands (every button drawn enabled). Each
// bar is docked on a row of its own at the left, so that the window shows all of it.
TEST_F(ShellMainFrame, TheDefaultToolBarsShowTheirPictures) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  f->ShowWindow(SW_RESTORE);
  f->SetWindowPos(NULL, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
  f->RecalcLayout();
  CWnd* pDockBar = f->GetControlBar(AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(nullptr, pDockBar);
  for (const auto& bar : kMainFrameToolBars) {
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(bar.nID);
    ASSERT_NE(nullptr, pBar) << bar.nID;
    CRect rcDock, rcBar;
    pDockBar->GetWindowRect(rcDock);
    pBar->GetWindowRect(rcBar);
    f->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP,
                      CRect(rcDock.left, rcDock.bottom, rcDock.left + rcBar.Width(), rcDock.bottom + rcBar.Height()));
    f->RecalcLayout();
  }
  for (const auto& bar : kMainFrameToolBars) {
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(bar.nID);
    CRect rcBar, rcFrame;
    pBar->GetWindowRect(rcBar);
    f->GetWindowRect(rcFrame);
    EXPECT_TRUE(rcFrame.PtInRect(rcBar.TopLeft()) && rcFrame.PtInRect(rcBar.BottomRight() - CSize(1, 1)))
        << bar.nID << " lies outside the window";
    for (int i = 0; i < pBar->GetButtonCount(); i++)
      pBar->GetButton(i)->m_nStyle &= ~(SEC_TBBS_DISABLED | SEC_TBBS_CHECKED);
    pBar->Invalidate();
    QvImage image;
    ASSERT_TRUE(QvDrawWindow(pBar->m_hWnd, image)) << bar.nID;
    const std::string golden = std::string(QV_APP_TEST_DATA) + "/toolbar_" + std::to_string(bar.nID) + ".bmp";
    EXPECT_TRUE(QvMatchesGolden(image, QvWindowsPath(golden), 8, 4)) << bar.nID;
  }
}

// The default toolbars lie one after another in the order they are defined (each is docked
// beside the bar it follows, on the library's dock bar of the main window).
TEST_F(ShellMainFrame, TheDefaultToolBarsLieInTheirOrder) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  f->RecalcLayout();
  CRect rcPrev(-1000, -1000, -1000, -1000);
  for (const auto& bar : kMainFrameToolBars) {
    SECCustomToolBar* pBar = f->m_pToolBarManager->ToolBarFromID(bar.nID);
    ASSERT_NE(nullptr, pBar) << bar.nID;
    // After the previous bar: further right on its row (neighbours share their two-pixel
    // borders), or on a row below.
    CRect rc;
    pBar->GetWindowRect(rc);
    pBar->GetParent()->ScreenToClient(rc);
    EXPECT_TRUE(rc.top > rcPrev.top || (rc.top == rcPrev.top && rc.left >= rcPrev.right - 2))
        << bar.nID << " at " << rc.left << "," << rc.top << " after " << rcPrev.right << "," << rcPrev.top;
    rcPrev = rc;
  }
}

// The customisation command runs the sheet, in Japanese, with the toolbars page and the nine
// command groups, and leaves the manager without its pages.
TEST_F(ShellMainFrame, TheCustomisationSheetOffersTheNineCommandGroups) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CMainFrame* f = Frame();
  CustomizeProbe::s_pManager = f->m_pToolBarManager;
  CustomizeProbe::s_groups.clear();
  const UINT_PTR nTimer = SetTimer(NULL, 0, 30, &CustomizeProbe::Tick);
  Command(ID_QV_CUSTOMIZE);
  KillTimer(NULL, nTimer);
  CustomizeProbe::s_pManager = NULL;
  const std::vector<std::pair<CString, int>> expected = {
      {"標準", 15},         {"計画", 8},         {"ガント表示", 20}, {"ガント編集", 14}, {"製品構成表編集", 3},
      {"個別受注生産", 6}, {"データ編集 マスタ類", 17}, {"データ編集 データ類", 5}, {"データ表示", 10}, {"その他", 2}};
  EXPECT_EQ(expected, CustomizeProbe::s_groups);
  // In the program's language, as the rest of its interface.
  EXPECT_EQ(CString("ユーザー設定"), CustomizeProbe::s_strTitle);
  const std::vector<CString> texts = {"ツールバー", "コマンド", "ツールバー:", "ツールバー名:",
                                      "ツールチップを表示(&S)", "フラット表示(&O)", "大きいボタン(&L)",
                                      "新規作成(&N)...", "リセット(&R)"};
  for (const CString& t : texts)
    EXPECT_NE(CustomizeProbe::s_texts.end(), std::find(CustomizeProbe::s_texts.begin(), CustomizeProbe::s_texts.end(), t))
        << (LPCSTR)t;
  EXPECT_EQ(nullptr, f->m_pToolBarManager->GetCustomizeWnd());
}
