// The subcontract evaluation graph in a real window: the lots' rows sorted by their display
// code with the total last, the counts per time column at the edges of the shown period, the
// row colours (order, customer, else by turns), the bar of two jobs in one column, the context
// menu and the Gantt base's time-scale dialog, a time-column drag that steps the interval and
// keeps the left time, printing with the page texts, the update protocol, and a picture
// compared with its golden image.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BucketHostFixture.h"
#include "CQHint.h"
#include "CQSubconEvalV.h"
#include "EvalFixture.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QvTestImage.h"

namespace evalsubcontest {

using evalfix::At;
using evalfix::Plan;

class CScDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CScView : public CQSubconEvalV {
  DECLARE_DYNCREATE(CScView)
public:
  Plan* m_pPlan = nullptr;
  std::function<void(CScView&)> m_settings;
  std::map<std::string, std::string> m_written;
  std::vector<CString> m_dialogTitles;
  buckettest::Host m_host;

  CScView() {
    m_host.subconSource = [this](QVSubconSource& src) {
      if (m_pPlan == nullptr) return FALSE;
      src = m_pPlan->SubconSrc();
      return TRUE;
    };
    SetHost(&m_host);
  }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CScDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQSubconEvalV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  int BindParams(BOOL) override {
    CQSubconEvalV::BindParams(TRUE);
    if (m_settings) m_settings(*this);
    return 1;
  }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values) override {
    m_dialogTitles.push_back(values.strTitle);
    return IDCANCEL;
  }
  QVViewPageSetup m_setup;
  BOOL GetPageSetup(QVViewPageSetup& s) override {
    s = m_setup;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CScView, CQSubconEvalV)

const long long kHour = 3600;

// The 15th shown in hour columns of 40 pixels, every column shown, narrow text columns.
void ScSettings(CScView& v) {
  buckettest::HourlyScaleOver15May(v.GanttScale(), 40);
  v.GanttScale().nRowHeight = 60;
  v.GanttScale().bHideNonWork = 0;
  for (int c = 0; c < 5; ++c) v.GanttScale().textCols[c].nWidth = 70;
}

class EvalSubconViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "subcontract", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 560, 320)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CScView);
    v = static_cast<CScView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    v->m_settings = ScSettings;
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    // The plan, placed on the shown period the first build computed.
    t0 = v->DisplayStart();
    t1 = v->DisplayEnd();
    m_plan.Resource("S1", "E");
    m_plan.Resource("M1", "M");
    m_plan.Customer("K1", RGB(200, 255, 200));
    m_plan.Order("L1", "I1", 0, "K0");  // no colour, customer unknown
    m_plan.Order("L2", "I2", 0, "K1");  // the customer's colour
    m_plan.Assign("L3:1", "L3", 1, t0 + 3 * kHour, "S1");        // lot L3 has no order
    m_plan.Assign("L3:2", "L3", 1, t1, "S1");                    // at the period end: not counted
    m_plan.Assign("L1:1", "L1", 1, t0 + 2 * kHour + 600, "S1");  // two jobs of L1 in one column
    m_plan.Assign("L1:2", "L1", 1, t0 + 2 * kHour + 2400, "S1");
    m_plan.Assign("L1:3", "L1", 1, t0 + 5 * kHour, "S1");
    m_plan.Assign("L1:4", "L1", 1, t0 + 4 * kHour, "M1", "M");   // not subcontracted
    m_plan.Assign("L2:1", "L2", 1, t0, "S1");                    // at the period start: counted
    v->m_pPlan = &m_plan;
    v->Refresh(TRUE, TRUE);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  std::string Cell(DWORD r, DWORD c) { return std::string(v->GetValueRowCol(r, c)); }
  void RightClick(DWORD r, DWORD c) {
    const CPoint pt = v->CalcRectFromRowCol(r, c).CenterPoint();
    v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  Plan m_plan;
  CScDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CScView* v = NULL;
  QVGanttTime t0 = 0, t1 = 0;
};

TEST_F(EvalSubconViewTest, RowsCountsColoursAndTheBarOfTwoJobs) {
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  ASSERT_LT(t0, t1);
  // Sorted ascending by the display code by default; the total last.
  ASSERT_EQ(5u, v->GetRowCount());
  const char* codes[] = {"L1:1", "L2:1", "L3:1", "総合計"};
  for (DWORD r = 2; r <= 5; ++r) EXPECT_EQ(std::string(codes[r - 2]), Cell(r, 1)) << r;
  EXPECT_EQ(std::string("合計回数"), Cell(0, 4));
  const char* counts[] = {"3", "1", "1", "5"};
  for (DWORD r = 2; r <= 5; ++r) EXPECT_EQ(std::string(counts[r - 2]), Cell(r, 4)) << r;
  // L1's two jobs after 02:00 make one entry of 2 in the 02:00 column.
  const CQSubconEvalObj* pL1 = v->Model().Find("L1$00001");
  ASSERT_NE(nullptr, pL1);
  const CQSubconEvalLst* pCol = pL1->Column(t0 + 2 * kHour);
  ASSERT_NE(nullptr, pCol);
  EXPECT_EQ(2, pCol->nCount);
  EXPECT_EQ(2, pL1->nMaxCount);
  EXPECT_NE(nullptr, v->Model().Find("L2$00001")->Column(t0)) << "a job at the period start counts";
  EXPECT_EQ(1, v->Model().Find("L3$00001")->nCount) << "a job at the period end does not";
  // Colours: L1 and L3 without order or customer colour by turns, L2 its customer's.
  EXPECT_EQ(RGB(255, 255, 128), v->LookupStyleRowCol(2, 9).GetInterior().GetColor());
  EXPECT_EQ(RGB(200, 255, 200), v->LookupStyleRowCol(3, 9).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 128), v->LookupStyleRowCol(4, 9).GetInterior().GetColor());
  EXPECT_EQ(RGB(255, 255, 255), v->LookupStyleRowCol(5, 9).GetInterior().GetColor());
  EXPECT_TRUE(v->IsColHidden(5));
  EXPECT_TRUE(v->IsColHidden(6));
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  // The 02:00 bar of L1 rises the full 55 pixels of its row (its fullest column).
  const CRect rc = v->CalcRectFromRowCol(2, QVGANTT_FIRST_TIME_COL + 2);
  int nGreen = 0;
  for (int y = rc.top; y < rc.bottom; ++y) nGreen += img.ColorAt(rc.left + 4, y) == RGB(0, 255, 0) ? 1 : 0;
  EXPECT_EQ(54, nGreen);
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/eval_subcontract.bmp"), 8, 80));
}

// Rows the grid sorts (here descending by the display code, against the model's order) each
// draw their own lot's bars and answer their own lot.
TEST_F(EvalSubconViewTest, RowsSortedDescendingDrawTheirOwnBars) {
  v->m_settings = [](CScView& w) {
    ScSettings(w);
    w.BucketSettings().nClmSortKind[0] = 2;
  };
  v->Refresh(TRUE, TRUE);
  ASSERT_TRUE(v->CheckInvariants());
  ASSERT_EQ(5u, v->GetRowCount());
  const char* codes[] = {"L3:1", "L2:1", "L1:1", "総合計"};
  for (DWORD r = 2; r <= 5; ++r) {
    EXPECT_EQ(std::string(codes[r - 2]), Cell(r, 1)) << r;
    const CQSubconEvalObj* pRow = v->RowAt(r);
    ASSERT_NE(nullptr, pRow) << r;
    EXPECT_EQ(Cell(r, 1), std::string(pRow->pszText[0])) << r;
  }
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  // Only L1 (now row 4) and the total have assignments starting in the 02:00 column.
  const int greens[] = {0, 0, 54};
  for (DWORD r = 2; r <= 4; ++r) {
    const CRect rc = v->CalcRectFromRowCol(r, QVGANTT_FIRST_TIME_COL + 2);
    int nGreen = 0;
    for (int y = rc.top; y < rc.bottom; ++y) nGreen += img.ColorAt(rc.left + 4, y) == RGB(0, 255, 0) ? 1 : 0;
    EXPECT_EQ(greens[r - 2], nGreen) << Cell(r, 1);
  }
}

TEST_F(EvalSubconViewTest, ContextMenuAndTimeScaleDialog) {
  const struct {
    DWORD r, c;
    bool bMenu;
  } places[] = {{0, 9, true}, {1, 8, true}, {2, 9, false}, {0, 2, false}};
  for (const auto& p : places) {
    v->m_host.menu.clear();
    RightClick(p.r, p.c);
    if (p.bMenu) {
      ASSERT_EQ(1u, v->m_host.menu.size()) << p.r << "," << p.c;
      EXPECT_EQ(std::string("32839 タイムスケール変更"), v->m_host.menu[0]);
    } else {
      EXPECT_TRUE(v->m_host.menu.empty()) << p.r << "," << p.c;
    }
  }
  v->m_host.nPick = 32839;
  RightClick(0, 9);
  v->SendMessage(UM_TIMESCALE, 0, 0);
  ASSERT_EQ(2u, v->m_dialogTitles.size());
  for (const CString& t : v->m_dialogTitles) EXPECT_EQ(std::string("外注評価 ｸﾞﾗﾌ"), std::string(t));
}

TEST_F(EvalSubconViewTest, TimeColumnDragSteppingTheIntervalKeepsTheLeftTime) {
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);  // 06:00
  ASSERT_EQ(QVGANTT_FIRST_TIME_COL + 6u, v->GetLeftCol());
  EXPECT_FALSE(v->OnTrackColWidthEnd(QVGANTT_FIRST_TIME_COL + 6, 20));
  EXPECT_EQ(4, v->GanttScale().nLowInt);
  EXPECT_EQ(60, v->GanttScale().nTimeColWidth);
  EXPECT_EQ(60, v->GetColWidth(QVGANTT_FIRST_TIME_COL + 1));
  EXPECT_EQ("60", v->m_written["GR_GAITIMECOLWIDTH"]);
  EXPECT_EQ("4", v->m_written["GR_GAITMSCDOWNINT"]);
  // 06:00 lies in the 04:00 column, the second.
  EXPECT_EQ(QVGANTT_FIRST_TIME_COL + 1u, v->GetLeftCol());
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_EQ(3, v->Model().Find("L1$00001")->nCount);
  EXPECT_TRUE(v->CheckInvariants());
  // A drag that steps nothing changes only the width.
  EXPECT_FALSE(v->OnTrackColWidthEnd(QVGANTT_FIRST_TIME_COL + 1, 50));
  EXPECT_EQ(4, v->GanttScale().nLowInt);
  EXPECT_EQ(50, v->GetColWidth(QVGANTT_FIRST_TIME_COL + 2));
  // Rows: a data row's height goes to every data row under the view's prefix.
  EXPECT_FALSE(v->OnTrackRowHeightEnd(3, 44));
  EXPECT_EQ(44, v->GetRowHeight(2));
  EXPECT_EQ("44", v->m_written["GR_GAIROWHEIGHT"]);
}

TEST_F(EvalSubconViewTest, PrintingGivesTheScreenBack) {
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 5);
  const DWORD nLeft = v->GetLeftCol(), nCols = v->GetColCount(), nRows = v->GetRowCount();
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  const std::string strPath = std::string(szDir) + "eval_subcontract.emf";
  ASSERT_TRUE(v->PrintToMetaFile(strPath.c_str()));
  EXPECT_EQ(nLeft, v->GetLeftCol());
  EXPECT_EQ(nCols, v->GetColCount());
  EXPECT_EQ(nRows, v->GetRowCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->CheckInvariants());
  DeleteFileA(strPath.c_str());
}

// A printed page carries the bars and the grid view's page header and footer.
TEST_F(EvalSubconViewTest, PrintingDrawsBarsAndThePageTexts) {
  evalfix::ExpectBarsAndPageTexts(v, v->m_setup);
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// Day columns under month cells with the view's own lower format "%H" (whose list holds only
// "%H"): the hour of a column starting at midnight would read "00" in every column, so the
// columns read their day of the month; an hour scale keeps the hours.
TEST_F(EvalSubconViewTest, DayColumnsUnderMonthsReadTheirDays) {
  v->m_settings = [](CScView& w) {
    ScSettings(w);
    w.GanttScale().period.end.tmAbs = At(2024, 6, 3);
    w.GanttScale().nUpUnit = QVGANTT_UP_MONTH;
    w.GanttScale().nLowUnit = QVGANTT_LOW_DAY;
  };
  v->Refresh(TRUE, TRUE);
  ASSERT_EQ("%H", std::string(v->GanttScale().strLowFormat));
  ASSERT_LE(32, v->TimeColumnCount()) << "May and the first days of June";
  const struct {
    int nCol;
    const char* pszLabel;
  } days[] = {{0, "01"}, {1, "02"}, {14, "15"}, {30, "31"}, {31, "01"}};
  for (const auto& d : days) EXPECT_EQ(d.pszLabel, Cell(1, QVGANTT_FIRST_TIME_COL + d.nCol)) << d.nCol;
  EXPECT_EQ("2024/05/01", Cell(0, QVGANTT_FIRST_TIME_COL).substr(0, 10));
  EXPECT_EQ("2024/06/01", Cell(0, QVGANTT_FIRST_TIME_COL + 31).substr(0, 10));
  v->m_settings = ScSettings;
  v->Refresh(TRUE, TRUE);
  EXPECT_EQ("00", Cell(1, QVGANTT_FIRST_TIME_COL));
  EXPECT_EQ("05", Cell(1, QVGANTT_FIRST_TIME_COL + 5));
}

TEST_F(EvalSubconViewTest, UpdatesTraceRebuildAndAnswerTheCloseQuery) {
  v->m_host.log.clear();
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = v;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_EQ(1, hint.answer);
  m_plan.Assign("L4:1", "L4", 1, t0 + kHour, "S1");
  hint.kind = HINT_DATA_EDITED;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_NE(nullptr, v->Model().Find("L4$00001"));
  // The rebuild runs under the loading text, cleared afterwards.
  const std::vector<std::string> expected = {"CQSubconEvalV::OnUpdate 1", "CQSubconEvalV::OnUpdate End",
                                             "CQSubconEvalV::OnUpdate 1", "message: データ読込中...",
                                             "message: ",                 "CQSubconEvalV::OnUpdate End"};
  EXPECT_EQ(expected, v->m_host.log);
  EXPECT_TRUE(v->CheckInvariants());
}

}  // namespace evalsubcontest
