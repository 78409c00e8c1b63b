// The Parameter View on the sample factory as shipped, the whole way a planner moves the plan:
// the view opened from its menu command shows the planning parameters under 計画基点設定, the
// plan start typed into its cell, Apply passes its checks, data creation and priority planning
// run from the menu, and every job of the new plan starts at the new plan start or later;
// the start is in the database after a save.
#include <gtest/gtest.h>

#include <string>

#include "CParamWnd.h"
#include "AfxDateText.h"
#include "CQDBAccess.h"
#include "FormsOnSampleFixture.h"
#include "QVHooks.h"
#include "QVParamsRes.h"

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

}  // namespace paramviewsampletest
