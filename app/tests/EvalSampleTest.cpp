// The evaluation views over the planned sample factory, opened through the main window's
// view-kind table with the settings every new user starts from: the due-date, lead-time and
// stay-time histograms read the plan and ask the engine for each lot's figures, the
// subcontract graph counts over the shown period pinned away from today. Pictures compared
// with golden images, the models' invariants, and the main window's time-scale command
// reaching the active view's dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CQEvalTimeViews.h"
#include "CQSubconEvalV.h"
#include "QVEvalViews.h"
#include "QVParamAccess.h"
#include "QVPlanBoardRes.h"
#include "ResGanttSampleFixture.h"
#include "WinModalScript.h"

namespace {

class EvalOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(CQDelivEvalV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQLeadTimeV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQStayTimeV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQSubconEvalV::VIEW_KIND, NULL);
    ResGanttOnSample::TearDown();
  }
  // Starts on the sample, plans it and pins the shown period on the first plan week.
  bool StartPlanned() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) return false;
    if (!ShowFirstPlanWeek()) return false;
    QVRegisterEvalViews(&CMainFrame::SetViewClass);
    return true;
  }
  // Writes settings of the views into the document (full keys).
  static void WriteSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    for (const auto& s : settings) WriteKpValue(QVGetAppDoc(), s.first.c_str(), s.second.c_str(), NULL);
  }
  // The kind's view in a child frame of the picture's size; NULL when it did not open or is
  // not a V.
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
    m_pOpen = pFrame;
    return pView;
  }
  // Closes the last opened view's frame, so that the next one is drawn alone.
  void CloseOpened() {
    if (m_pOpen != NULL) m_pOpen->DestroyWindow();
    m_pOpen = NULL;
  }
  static bool Matches(HWND hWnd, const char* pszGolden) {
    QvImage img;
    if (!QvDrawWindow(hWnd, img, true)) return false;
    return QvMatchesGolden(img, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/" + pszGolden), 8, 200);
  }

  CFrameWnd* m_pOpen = NULL;
};

// The state the main window's update handlers give a command.
class CEvalCmdState : public CCmdUI {
public:
  BOOL bOn = FALSE;
  void Enable(BOOL b) override {
    bOn = b;
    m_bEnableChanged = TRUE;
  }
};

}  // namespace

// The three histograms with day buckets under week labels (the sample's lots lie days apart
// from their due dates): one row per finished item of the sample (the five products) and the
// total row, every order's lot counted once, and the picture of each.
TEST_F(EvalOnSample, TheHistogramsCountEveryPlannedLotPerProduct) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  const struct {
    UINT nKind;
    const char* pszPrefix;
    const char* pszClass;
    const char* pszGolden;
  } kinds[] = {{CQDelivEvalV::VIEW_KIND, "GR_LST", "CQDelivEvalV", "deliveval_sample.bmp"},
               {CQLeadTimeV::VIEW_KIND, "GR_LT", "CQLeadTimeV", "leadtime_sample.bmp"},
               {CQStayTimeV::VIEW_KIND, "GR_TAI", "CQStayTimeV", "staytime_sample.bmp"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.pszClass);
    const std::string p = k.pszPrefix;
    WriteSettings({{p + "TMSCUPUNITSEL", "1"}, {p + "TMSCDOWNUNITSEL", "2"}, {p + "TMSCDOWNINT", "1"}});
    CQDelivEvalV* v = OpenKind<CQDelivEvalV>(k.nKind);
    ASSERT_NE(nullptr, v);
    EXPECT_STREQ(k.pszClass, v->ClassLabel());
    EXPECT_EQ(CQDelivEvalModel::UNIT_DAY, v->GetScaleUnit()) << "read from the document";
    ASSERT_TRUE(v->Model().CheckInvariants());
    const auto& rows = v->Model().Rows();
    ASSERT_EQ(6u, rows.size()) << "FG-A .. FG-E and the total";
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
      EXPECT_EQ(std::string("FG-"), std::string((LPCSTR)rows[i]->strItem).substr(0, 3));
      EXPECT_EQ(4, rows[i]->nLots) << (LPCSTR)rows[i]->strItem;
    }
    EXPECT_EQ(20, v->Model().Total()->nLots);
    EXPECT_LT(0, v->Model().BucketColumns());
    EXPECT_TRUE(Matches(v->m_hWnd, k.pszGolden));
    CloseOpened();
  }
}

// The subcontract graph in the default hour columns over the first plan week. The sample
// subcontracts nothing, so the graph holds the total row alone; with the paint line's
// assignments marked as those of a subcontracted resource, every lot painted that week gets a
// row and a bar in the hour its painting starts.
TEST_F(EvalOnSample, TheSubcontractGraphOverTheShownPeriod) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQSubconEvalV* v = OpenKind<CQSubconEvalV>(CQSubconEvalV::VIEW_KIND);
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_EQ(1u, v->Model().RowCount());
  EXPECT_EQ(0, v->Model().Total()->nCount);

  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  int nMarked = 0;
  for (int i = 0; i < pDoc->m_plan.m_assignresource.GetCount(); ++i) {
    _assignresource* a = pDoc->m_plan.m_assignresource.GetAt(i);
    if (ResGanttSampleField(a->RESCODE, sizeof a->RESCODE) != "PT1") continue;
    a->RESTYPE[0] = 'E';
    ++nMarked;
  }
  ASSERT_LT(0, nMarked) << "the paint line has assignments";
  v->Refresh(FALSE, TRUE);
  ASSERT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(3u, v->Model().RowCount()) << "SO-0101 and SO-0105 are painted in the first week";
  EXPECT_EQ(2, v->Model().Total()->nCount);
  EXPECT_TRUE(Matches(v->m_hWnd, "subconeval_sample.bmp"));
}

// The main window's time-scale command (32869) goes to the active evaluation view, which opens
// its own dialog: the short form (126, no hide-non-working-time option) for the three
// histograms, the Gantt base's (125) for the subcontract graph; each with the view's title.
TEST_F(EvalOnSample, TheTimeScaleCommandOpensTheActiveViewsDialog) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  const struct {
    UINT nKind;
    const char* pszTitle;
    bool bShortForm;
  } kinds[] = {{CQDelivEvalV::VIEW_KIND, "納期評価 ｸﾞﾗﾌ", true},
               {CQLeadTimeV::VIEW_KIND, "ﾘｰﾄﾞﾀｲﾑ評価 ｸﾞﾗﾌ", true},
               {CQStayTimeV::VIEW_KIND, "滞留時間評価 ｸﾞﾗﾌ", true},
               {CQSubconEvalV::VIEW_KIND, "外注評価 ｸﾞﾗﾌ", false}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.pszTitle);
    CView* v = OpenKind<CView>(k.nKind);
    ASSERT_NE(nullptr, v);
    CEvalCmdState ui;
    ui.m_nID = 32869;
    ui.DoUpdate(Frame(), FALSE);
    EXPECT_TRUE(ui.bOn) << "the command is offered for the active view";
    const std::string strCaption = std::string("タイムスケール設定 (") + k.pszTitle + ")";
    bool bOpened = false, bHideOption = false;
    RunModalScript(strCaption.c_str(), [&] { return static_cast<INT_PTR>(Frame()->SendMessage(WM_COMMAND, 32869, 0)); },
                   [&](HWND h) {
                     bOpened = true;
                     bHideOption = ::GetDlgItem(h, IDC_QPB_HIDE_NONWORK) != NULL;
                     ClickDialogButton(h, IDCANCEL);
                   });
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(!k.bShortForm, bHideOption);
    CloseOpened();
  }
}
