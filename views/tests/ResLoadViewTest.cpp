// The resource load graph in a real window: the rows and bars it draws per bucket (capacity,
// total and production in the threshold colours, nothing without working time), the context
// menu with the jumps to the resource Gantt through the shell, the extension event, the
// time-scale message, the CSV file byte for byte and printing that gives the screen back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CQHint.h"
#include "BucketHostFixture.h"
#include "CQResLoadV.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "ItemLoadFixture.h"
#include "QVGridStart.h"
#include "QVShell.h"
#include "QvTestImage.h"

using itemload::At;
using itemload::Plan;

namespace {

class CRlDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// A frame that is the view's shell and records what the view asks of it.
class CRlFrame : public CFrameWnd, public QVShell {
public:
  std::vector<std::string> m_calls;
  BOOL m_bExtension = FALSE;
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return NULL; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT nKind, LPCSTR pszRes, __time64_t t) override {
    m_calls.push_back("time " + std::to_string(nKind) + " " + pszRes + " " + std::to_string(t));
  }
  BOOL ShowIn(UINT nKind, const QVShowInWhat& what) override {
    m_calls.push_back("column " + std::to_string(nKind) + " " + std::to_string(what.nLeftCol));
    return TRUE;
  }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return NULL; }
  BOOL IsExtensionContextOn() override { return m_bExtension; }
};

class CRlView : public CQResLoadV {
  DECLARE_DYNCREATE(CRlView)
public:
  Plan* m_pPlan = nullptr;
  std::function<void(CRlView&)> m_settings;
  std::map<std::string, std::string> m_written;
  CString m_strScaleTitle;
  buckettest::Host m_host;

  CRlView() {
    m_host.source = [this](QVResGanttSource& src) {
      if (m_pPlan == nullptr) return FALSE;
      src = m_pPlan->Src();
      return TRUE;
    };
    SetHost(&m_host);
  }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CRlDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResLoadV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  int BindParams(BOOL) override {
    CQResLoadV::BindParams(TRUE);
    if (m_settings) m_settings(*this);
    return 1;
  }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values) override {
    m_strScaleTitle = values.strTitle;
    return IDCANCEL;
  }
  // The page layout as the printed pages see it.
  std::vector<DWORD> m_colBands;
  int m_nSpareSeen = -1, m_nWidthSeen = -1;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CQResLoadV::OnPrint(pDC, pInfo);
    m_colBands.clear();
    for (INT_PTR i = 0; i < m_awPrintColBands.GetSize(); ++i) m_colBands.push_back(m_awPrintColBands[i]);
    m_nSpareSeen = GetParam()->GetProperties()->m_nPageLayoutSpare;
    m_nWidthSeen = GetColWidth(QVGANTT_FIRST_TIME_COL);
  }
};
IMPLEMENT_DYNCREATE(CRlView, CQResLoadV)

// 4-hour buckets over 2024-05-15, an hour scale of 15-pixel columns.
void RlSettings(CRlView& v) {
  buckettest::HourlyScaleOver15May(v.GanttScale(), 15);
  v.GanttScale().nRowHeight = 80;
  v.ViewSettings().nIntTime = 4;
  for (int c = 1; c < 5; ++c) v.BucketSettings().nClmnSel[c] = 0;
  v.GanttScale().textCols[0].nWidth = 60;
  v.ViewSettings().nTmscSprtTm = 0;
}

// R1 works 08:00-16:00 and makes J1 09:00-11:00 (production) after a set-up 08:00-09:00;
// R2 works 08:00-12:00 and is loaded 08:00-12:00 (full).
void RlPlan(Plan& p) {
  p.Res("R1");
  p.Res("R2");
  p.Job("J1", "L1", "I1", 1, 7200);
  p.Job("J2", "L2", "I1", 1, 14400);
  p.Span("W", "R1", "", At(2024, 5, 15, 8), At(2024, 5, 15, 16));
  p.Span("T", "R1", "J1", At(2024, 5, 15, 8), At(2024, 5, 15, 9));
  p.Span("M", "R1", "J1", At(2024, 5, 15, 9), At(2024, 5, 15, 11));
  p.Span("W", "R2", "", At(2024, 5, 15, 8), At(2024, 5, 15, 12));
  p.Span("M", "R2", "J2", At(2024, 5, 15, 8), At(2024, 5, 15, 12));
}

std::string RlReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ResLoadViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    RlPlan(m_plan);
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CRlFrame;
    ASSERT_TRUE(m_pFrame->Create(NULL, "load graph", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 560, 260)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRlView);
    v = static_cast<CRlView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    v->m_pPlan = &m_plan;
    v->m_settings = RlSettings;
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->OnInitialUpdate();
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // Client point at hour h (and minute m) of the 15th, in the middle of grid row r.
  CPoint At(DWORD r, int h, int m = 0) {
    const CRect rc = v->CalcRectFromRowCol(r, QVGANTT_FIRST_TIME_COL + h, r, QVGANTT_FIRST_TIME_COL + h);
    return CPoint(rc.left + rc.Width() * m / 60, rc.CenterPoint().y);
  }
  void RightClick(CPoint pt) {
    v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  Plan m_plan;
  CRlDoc m_doc;
  CRlFrame* m_pFrame = NULL;
  CRlView* v = NULL;
};

}  // namespace

TEST_F(ResLoadViewTest, BarsInThresholdColoursAndNothingWithoutWorkingTime) {
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  EXPECT_EQ(v->GetRowCount(), 3u);
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 1)), "R1");
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/resload_bars.bmp"), 8, 80));
  const CRect row1 = v->CalcRectFromRowCol(2, 1, 2, 1), row2 = v->CalcRectFromRowCol(3, 1, 3, 1);
  auto colourAt = [&](const QvImage& i, int h, const CRect& row) {
    return i.ColorAt(At(2, h, 30).x, row.bottom - 4);
  };
  const QVLoadDrawSettings d;
  // R1 08-12: production 2 of 4 working hours, below the lower threshold (100): GT_LDCOLORL.
  EXPECT_EQ(colourAt(img, 9, row1), d.crL);
  // R2 08-12: production equals the capacity: within the thresholds, GT_LDCOLORM.
  EXPECT_EQ(colourAt(img, 9, row2), d.crM);
  // 16-20 has no working time: no bar.
  EXPECT_EQ(colourAt(img, 17, row1), RGB(255, 255, 255));
  // With the lower threshold at 40 the R1 bar is the production colour.
  v->m_settings = [](CRlView& w) {
    RlSettings(w);
    w.ViewSettings().draw.nThresholdL = 40;
  };
  v->Refresh(TRUE, TRUE);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  QvImage img40;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img40, true));
  EXPECT_EQ(colourAt(img40, 9, row1), d.crM);
}

TEST_F(ResLoadViewTest, ContextMenuAndTheJumpsToTheResourceGantt) {
  RightClick(At(2, 9, 30));
  ASSERT_EQ(v->m_host.menu.size(), 2u);
  EXPECT_EQ(v->m_host.menu[0].substr(0, 6), "32839 ");
  EXPECT_EQ(v->m_host.menu[1], "33147 資源ガント検索");
  // On the time scale the search is greyed.
  RightClick(CPoint(At(2, 9).x, 5));
  EXPECT_EQ(v->m_host.menu[1], "33147 資源ガント検索 (grey)");
  // Column 1 stored as another kind: greyed too.
  v->m_host.params["GT_LDCLMNMSEL1"] = "2";
  RightClick(At(2, 9, 30));
  EXPECT_EQ(v->m_host.menu[1], "33147 資源ガント検索 (grey)");
  v->m_host.params.erase("GT_LDCLMNMSEL1");
  // The linked column entry with GT_LDTMGRUSE '1', the extension entry with EX2.
  v->m_host.params["GT_LDTMGRUSE"] = "1";
  m_pFrame->m_bExtension = TRUE;
  RightClick(At(3, 10));
  ASSERT_EQ(v->m_host.menu.size(), 5u);
  EXPECT_EQ(v->m_host.menu[2], "32143 資源ガントチャート連動");
  EXPECT_EQ(v->m_host.menu[3].substr(0, 2), "0 ");
  EXPECT_EQ(v->m_host.menu[4].substr(0, 6), "32884 ");
  // The picked commands: the resource and time, the first shown column, the event.
  v->m_host.nPick = 33147;
  RightClick(At(3, 10));
  v->m_host.nPick = 32143;
  RightClick(At(3, 10));
  v->m_host.nPick = 32884;
  RightClick(At(3, 10));
  ASSERT_EQ(m_pFrame->m_calls.size(), 2u);
  EXPECT_EQ(m_pFrame->m_calls[0], "time 32800 R2 " + std::to_string(itemload::At(2024, 5, 15, 10)));
  EXPECT_EQ(m_pFrame->m_calls[1], "column 32800 " + std::to_string(v->GetLeftCol()));
  ASSERT_EQ(v->m_host.events.size(), 1u);
  EXPECT_EQ(v->m_host.events[0], "R2 2024/05/15 10:00:00");
}

TEST_F(ResLoadViewTest, TimeScaleMessageAndCsvFile) {
  v->SendMessage(UM_TIMESCALE, 0, 0);
  EXPECT_EQ(std::string(v->m_strScaleTitle), "資源負荷グラフ");
  char szDir[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, szDir), 0u);
  const std::string strPath = std::string(szDir) + "resload_test.csv";
  v->m_host.strSavePath = strPath.c_str();
  v->SendMessage(WM_COMMAND, 33148, 0);
  const std::string strGolden = RlReadFile(std::string(QV_VIEWS_GOLDEN) + "/resload.csv");
  EXPECT_FALSE(strGolden.empty());
  const std::string strActual = RlReadFile(strPath);
  EXPECT_EQ(strActual, strGolden);
  if (strActual != strGolden) std::ofstream(std::string(QV_VIEWS_GOLDEN) + "/resload.csv.actual", std::ios::binary) << strActual;
  DeleteFileA(strPath.c_str());
}

TEST_F(ResLoadViewTest, PrintingFitsPagesAndGivesTheScreenBack) {
  for (int nMode : {1, 2}) {
    v->m_settings = [nMode](CRlView& w) {
      RlSettings(w);
      w.ViewSettings().nPrintPage = nMode;
      w.ViewSettings().nPrintPageNumVer = 1;
      w.ViewSettings().nPrintPageRes = 1;
    };
    v->Refresh(TRUE, TRUE);
    const int nWidth = v->GetColWidth(QVGANTT_FIRST_TIME_COL), nHeight = v->GetRowHeight(2);
    const DWORD nCols = v->GetColCount();
    char szDir[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    ASSERT_TRUE(v->PrintToMetaFile((std::string(szDir) + "resload.emf").c_str())) << nMode;
    EXPECT_EQ(v->GetColWidth(QVGANTT_FIRST_TIME_COL), nWidth) << nMode;
    EXPECT_EQ(v->GetRowHeight(2), nHeight) << nMode;
    EXPECT_EQ(v->GetColCount(), nCols) << nMode;
    EXPECT_EQ(v->GetParam()->GetProperties()->m_nPageLayoutSpare, 0) << nMode;
    EXPECT_TRUE(v->Model().CheckInvariants()) << nMode;
    EXPECT_TRUE(v->CheckInvariants()) << nMode;
  }
}

// Fitting to P pages across hands the spare width of a page to the grid's page layout: every
// printed page holds the same number of time columns, none taken over from the next page
// (the spare is wider than a column here), and the layout is left empty after printing.
TEST_F(ResLoadViewTest, PagesAcrossHoldTheSameNumberOfTimeColumns) {
  auto settings = [](int nPages) {
    return [nPages](CRlView& w) {
      RlSettings(w);
      w.GanttScale().period.end.tmAbs = itemload::At(2024, 5, 24, 23);  // ten days of hour columns
      w.ViewSettings().nPrintPage = 1;
      w.ViewSettings().nPrintPageNumHor = nPages;
      w.ViewSettings().nPrintPageNumVer = 0;
    };
  };
  v->m_settings = settings(1);
  v->Refresh(TRUE, TRUE);
  const int n = v->TimeColumnCount();
  int P = 0;
  for (int p : {3, 2, 4, 5}) {
    if (n % p == 0) {
      P = p;
      break;
    }
  }
  ASSERT_GT(P, 0) << n;
  v->m_settings = settings(P);
  v->Refresh(TRUE, TRUE);
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  ASSERT_TRUE(v->PrintToMetaFile((std::string(szDir) + "resload_pages.emf").c_str()));
  ASSERT_EQ(v->m_colBands.size(), static_cast<size_t>(P) + 1) << n;
  EXPECT_EQ(v->m_colBands[0], static_cast<DWORD>(QVGANTT_FIRST_TIME_COL));
  for (int i = 1; i < P; ++i)
    EXPECT_EQ(v->m_colBands[static_cast<size_t>(i)] - v->m_colBands[static_cast<size_t>(i) - 1], static_cast<DWORD>(n / P)) << i;
  EXPECT_GE(v->m_nSpareSeen, v->m_nWidthSeen);
  EXPECT_EQ(v->GetParam()->GetProperties()->m_nPageLayoutSpare, 0);
  EXPECT_EQ(v->GetColWidth(QVGANTT_FIRST_TIME_COL), 15);
}

// The view is a time-scale view for the main window's show-in operations (their landing is
// checked over the sample in the shell's tests); a custom column format above 42 goes through
// the field conversion.
TEST_F(ResLoadViewTest, TimeScaleViewAndCustomColumnFormat) {
  CView* pView = v;
  CQTimeScaleView* pScale = dynamic_cast<CQTimeScaleView*>(pView);
  ASSERT_NE(pScale, nullptr);
  __time64_t t0 = 0, t1 = 0;
  int nUnit = 0, nStep = 0;
  ASSERT_TRUE(pScale->GetShownPeriod(t0, t1, nUnit, nStep));
  EXPECT_EQ(t0, itemload::At(2024, 5, 15));
  EXPECT_EQ(nUnit, QVGANTT_LOW_HOUR);
  EXPECT_EQ(nStep, 1);
  v->m_settings = [](CRlView& w) {
    RlSettings(w);
    w.BucketSettings().nClmnSel[1] = 43;
    w.BucketSettings().strClmFmt[1] = "<%RCD>";
  };
  v->Refresh(TRUE, TRUE);
  EXPECT_EQ(std::string(v->GetValueRowCol(2, 2)), "<R1>");
}

TEST_F(ResLoadViewTest, AppliedParametersGiveTheFrameTheLoadGraphsCaption) {
  m_pFrame->SetWindowText("other");
  CQHint hint;
  hint.kind = HINT_PARAMS_CHANGED;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  CString strCaption;
  m_pFrame->GetWindowText(strCaption);
  EXPECT_EQ(std::string(strCaption), "資源負荷グラフ");
  // Another kind of hint leaves the caption alone.
  m_pFrame->SetWindowText("other");
  hint.kind = HINT_RELOAD;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  m_pFrame->GetWindowText(strCaption);
  EXPECT_EQ(std::string(strCaption), "other");
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->CheckInvariants());
}
