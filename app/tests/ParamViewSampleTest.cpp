// The Parameter View on the sample factory as shipped, the whole way a planner moves the plan:
// the view opened from its menu command shows the planning parameters under 計画基点設定, the
// plan start typed into its cell, Apply passes its checks, data creation and priority planning
// run from the menu, and every job of the new plan starts at the new plan start or later;
// the start is in the database after a save.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CParamWnd.h"
#include "AfxDateText.h"
#include "CQDBAccess.h"
#include "FormsOnSampleFixture.h"
#include "QVHooks.h"
#include "QVParamsRes.h"
#include "WinMouseInput.h"

namespace paramviewsampletest {

const char kNewStart[] = "2027/01/11 00:00:00";

class ParamViewOnSample : public FormsOnSample {
protected:
  void SetUp() override {
    FormsOnSample::SetUp();
    QVRegisterParamView();
    // The view reads its definition files from the installation's language folder, as the
    // program's own installation has them beside it.
    char szExe[MAX_PATH] = {};
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string from = szExe;
    from = from.substr(0, from.rfind('\\')) + "\\Jpn\\";
    CreateDirectoryA((install_ + "\\Jpn").c_str(), NULL);
    for (const char* pszFile : {"ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd"})
      ASSERT_TRUE(CopyFileA((from + pszFile).c_str(), (install_ + "\\Jpn\\" + pszFile).c_str(), FALSE)) << pszFile;
  }
  void TearDown() override {
    FormsOnSample::TearDown();
    QVRegisterPane(QVPANE_PARAMS, NULL);
  }
  // The view among the main window's children.
  CParamWnd* FindView() {
    struct Found {
      CParamWnd* p = NULL;
    } found;
    EnumChildWindows(
        Frame()->m_hWnd,
        [](HWND h, LPARAM l) -> BOOL {
          if (CParamWnd* p = dynamic_cast<CParamWnd*>(CWnd::FromHandlePermanent(h))) {
            reinterpret_cast<Found*>(l)->p = p;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.p;
  }
  // The tree item of the label below the parent (the roots for NULL), NULL when none.
  static HTREEITEM ItemOf(CQParamTreeCtrl& tree, HTREEITEM hParent, const char* pszLabel) {
    for (HTREEITEM h = hParent != NULL ? tree.GetChildItem(hParent) : tree.GetRootItem(); h != NULL;
         h = tree.GetNextSiblingItem(h))
      if (tree.GetItemText(h, 0) == pszLabel) return h;
    return NULL;
  }
  std::string Data(const char* pszKey) {
    const CQShmTable<_scheduleparam>& t = app_->masterSet->m_scheduleparam;
    for (int i = 0; i < t.GetCount(); ++i)
      if (ResGanttSampleField(t.GetAt(i)->NAME, sizeof(t.GetAt(i)->NAME)) == pszKey)
        return ResGanttSampleField(t.GetAt(i)->DATA, sizeof(t.GetAt(i)->DATA));
    return "<none>";
  }
  CString DbData(const char* pszKey) {
    return Scalar("SELECT " + ColumnName("SCHEDULEPARAM", "DATA") + " FROM " + TableName("SCHEDULEPARAM") + " WHERE " +
                  ColumnName("SCHEDULEPARAM", "NAME") + " = " + CQDBAccess::QuoteLiteral(pszKey) + " AND " +
                  ColumnName("SCHEDULEPARAM", "USERNAME") + " = " + CQDBAccess::QuoteLiteral(app_->userName));
  }
};

TEST_F(ParamViewOnSample, ThePlanStartSetInTheViewMovesThePlan) {
  ASSERT_TRUE(StartWithForms());
  ASSERT_EQ("2", Data("KP_STARTSEL")) << "the sample's plan starts at an absolute time";
  Frame()->SendMessage(WM_COMMAND, QVPANE_PARAMS, 0);
  CParamWnd* view = FindView();
  ASSERT_NE(nullptr, view) << "the Parameter View opened from its menu command";
  ASSERT_TRUE(view->IsWindowVisible());
  CQParamTreeCtrl& tree = view->Tree(0);
  const HTREEITEM hBasis = ItemOf(tree, NULL, "計画基点設定");
  std::string roots;
  for (HTREEITEM h = tree.GetRootItem(); h != NULL; h = tree.GetNextSiblingItem(h))
    roots += std::string("[") + (LPCSTR)tree.GetItemText(h, 0) + "]";
  ASSERT_TRUE(hBasis != NULL) << "the planning pane lists 計画基点設定: " << roots << " rows "
                              << view->Model().RowCount();
  const HTREEITEM hStart = ItemOf(tree, hBasis, "計画開始設定");
  ASSERT_TRUE(hStart != NULL);
  tree.SelectItem(hStart);
  view->ShowSelectedGroup(0);
  const int nRow = view->FindRowByKey("KP_STARTABSDTM");
  ASSERT_LT(0, nRow) << "the plan start's row is shown";
  EXPECT_LT(0, view->FindRowByKey("KP_STARTSEL"));
  {
    CPromptScript prompts(IDOK);
    QvTypeIntoCell(&view->Grid(), static_cast<DWORD>(nRow), 2, kNewStart, true, QvKeyPace::Pumped);
    EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
    CWnd* pApply = view->GetDlgItem(IDC_QVP_APPLY);
    ASSERT_NE(nullptr, pApply);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QVP_APPLY, BN_CLICKED), reinterpret_cast<LPARAM>(pApply->m_hWnd));
    EXPECT_EQ(0, prompts.GetCount()) << "Apply passed every check: "
                                     << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  ASSERT_EQ(kNewStart, Data("KP_STARTABSDTM")) << "Apply wrote the plan start";
  PlanFromTheMenu();
  const __time64_t tStart = AfxLocalTime64(2027, 1, 11, 0, 0, 0);
  const CQShmTable<_job>& jobs = app_->planSet->m_job;
  ASSERT_LT(0, app_->planSet->m_assignresource.GetCount()) << "the plan placed jobs";
  __time64_t tFirst = 0;
  for (int i = 0; i < jobs.GetCount(); ++i) {
    const _job* j = jobs.GetAt(i);
    if (j->JOBSTART <= 0) continue;
    if (tFirst == 0 || j->JOBSTART < tFirst) tFirst = j->JOBSTART;
    EXPECT_GE(j->JOBSTART, tStart) << ResGanttSampleField(j->JOBCODE, sizeof(j->JOBCODE));
  }
  EXPECT_LT(tFirst, tStart + 7 * 86400) << "the plan starts in the week of the new start";
  Save();
  EXPECT_EQ(CString(kNewStart), DbData("KP_STARTABSDTM"));
}

namespace {
// The check mark the main window gives a command's menu item (-1: none given).
int MenuCheck(CFrameWnd* pFrame, UINT nID) {
  struct CheckProbe : CCmdUI {
    int nCheck = -1;
    void SetCheck(int n) override { nCheck = n; }
  } probe;
  probe.m_nID = nID;
  probe.DoUpdate(pFrame, FALSE);
  return probe.nCheck;
}
// A click of the left button on a point of a window (client coordinates), as the planner's hand.
void ClickAt(CWnd* pWnd, CPoint pt) {
  pWnd->ClientToScreen(&pt);
  QvMouseScript s;
  s.Place(pt.x, pt.y).Hold(100).Press().Hold(80).Release();
  ASSERT_TRUE(s.Play());
}
}  // namespace

// The view left open at the close comes back at the next start from the stored layout, and
// then closes the ways a planner closes it, the first thing after the start: its 閉じる button
// or the bar's × button hides it; the menu command then shows and hides it again, and the View
// menu's check mark follows every step.
TEST_F(ParamViewOnSample, TheViewRestoredAtTheStartClosesByItsButtonsAndTheMenu) {
  ASSERT_TRUE(StartWithForms());
  Frame()->SendMessage(WM_COMMAND, QVPANE_PARAMS, 0);
  ASSERT_NE(nullptr, FindView());
  ASSERT_TRUE(FindView()->IsWindowVisible());
  // The point of each closer in the view's client area.
  const struct {
    const char* pszName;
    std::function<CPoint(CParamWnd*)> where;
  } closers[] = {{"閉じる",
                  [](CParamWnd* v) {
                    CRect rc;
                    v->GetDlgItem(IDC_QVP_CLOSE)->GetWindowRect(rc);
                    v->ScreenToClient(rc);
                    return rc.CenterPoint();
                  }},
                 {"×", [](CParamWnd* v) { return v->m_rcCloseBtn.CenterPoint(); }}};
  for (const auto& closer : closers) {
    SCOPED_TRACE(closer.pszName);
    {
      CPromptScript prompts(IDYES);
      Frame()->SendMessage(WM_CLOSE);
    }
    app_->m_pMainWnd = NULL;
    TearDownApp();
    ASSERT_TRUE(StartWithForms());
    Frame()->UpdateWindow();
    CParamWnd* view = FindView();
    ASSERT_NE(nullptr, view);
    auto shown = [&] { return view->IsWindowVisible() != FALSE; };
    ASSERT_TRUE(shown()) << "the stored layout shows the view at the start";
    EXPECT_EQ(1, MenuCheck(Frame(), QVPANE_PARAMS));
    view->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    CPoint pt = closer.where(view);
    CPoint ptScreen = pt;
    view->ClientToScreen(&ptScreen);
    const HWND hAt = ::WindowFromPoint(ptScreen);
    ASSERT_TRUE(hAt == view->m_hWnd || ::GetParent(hAt) == view->m_hWnd) << "the view is what the screen shows there";
    ClickAt(view, pt);
    EXPECT_FALSE(shown()) << "the click hides the view";
    EXPECT_EQ(0, MenuCheck(Frame(), QVPANE_PARAMS));
    Frame()->SendMessage(WM_COMMAND, QVPANE_PARAMS, 0);
    EXPECT_TRUE(shown()) << "the first menu command after it shows the view";
    EXPECT_EQ(1, MenuCheck(Frame(), QVPANE_PARAMS));
    Frame()->SendMessage(WM_COMMAND, QVPANE_PARAMS, 0);
    EXPECT_FALSE(shown()) << "the next hides it";
    EXPECT_EQ(0, MenuCheck(Frame(), QVPANE_PARAMS));
    Frame()->SendMessage(WM_COMMAND, QVPANE_PARAMS, 0);  // shown for the next restart
  }
}
}  // namespace paramviewsampletest
