// The grid and Gantt view bases in a real window: the time-scale build (columns, scale rows,
// hidden non-working time), column widths and their stored settings, keys and the wheel, the
// column limit line, printing colour and page font, and the look of the scale rows.
#include "CQGanttView.h"
#include "CQHint.h"
#include "QVGanttScaleText.h"
#include "CQStoreSettings.h"
#include "GXAppData.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "QVGridStart.h"
#include "QvPrintPages.h"
#include "QvTestImage.h"
#include "WinPump.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

QVGanttTime GanttTestNow() { return QVGanttMakeLocal(2024, 5, 15, 10, 30, 0); }

class CGanttTestDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// A Gantt view over fixture working periods, recording the settings it writes.
class CTestGanttView : public CQGanttView {
  DECLARE_DYNCREATE(CTestGanttView)
public:
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CGanttTestDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQGanttView::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan = m_plan; }
  // The prefix the settings are read and written under, and the load graph's shared scale.
  void SetPrefix(LPCSTR pszPrefix) { m_strPrefix = pszPrefix; }
  void ShareLoadScale() { m_bLoadSharedScale = 1; }
  // The left column remembered for printing and the layout restore.
  void KeepLeftCol(DWORD nCol) { m_nKeepLeftCol = nCol; }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  BOOL GetPageSetup(QVViewPageSetup& setup) override {
    setup = m_setup;
    return TRUE;
  }
  // The derived view's build: absolute period, rows, time scale, layout.
  void Build(QVGanttTime tFrom, QVGanttTime tTo, int nRows) {
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = tFrom;
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = tTo;
    CalcAlignedDisplayRange();
    static const LPCSTR kTitles[5] = {"code", "name", "", "", ""};
    static const int kSwitches[5] = {1, 1, 0, 0, 0};
    BuildTimeScale(static_cast<DWORD>(nRows) + 2, NULL, kTitles, kSwitches);
    LayoutTimeColumns();
  }
  std::vector<QVGanttPlanRow> m_plan;
  std::map<std::string, std::string> m_written;
  QVViewPageSetup m_setup;
};
IMPLEMENT_DYNCREATE(CTestGanttView, CQGanttView)

std::vector<std::string> g_ganttLogLines;
void GanttTestLog(LPCSTR psz) { g_ganttLogLines.push_back(psz); }

class GanttViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    QVGanttSetClock(GanttTestNow);
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "gantt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestGanttView);
    m_pView = static_cast<CTestGanttView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(m_pView != NULL);
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->RecalcLayout();
    m_pView->OnInitialUpdate();
    m_pView->SetPrefix("GT_RSC");
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
    QVGanttSetClock(nullptr);
  }
  static QVGanttTime T(int y, int mo, int d, int h = 0, int mi = 0) { return QVGanttMakeLocal(y, mo, d, h, mi, 0); }

  CGanttTestDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CTestGanttView* m_pView = NULL;
};

}  // namespace

TEST_F(GanttViewTest, BuildLaysOutColumnsScaleCellsAndHiddenTime) {
  CTestGanttView& v = *m_pView;
  v.m_plan = {{'W', 'S', T(2024, 5, 15, 8)}, {'W', 'E', T(2024, 5, 15, 17)}};
  v.Build(T(2024, 5, 15, 10, 30), T(2024, 5, 17, 9), 3);
  EXPECT_EQ(v.TimeColumnCount(), 72);
  EXPECT_EQ(v.GetColCount(), 78u);
  EXPECT_EQ(v.GetRowCount(), 5u);
  EXPECT_EQ(v.GetFrozenCols(), 6u);
  EXPECT_EQ(v.GetColWidth(0), 45);
  EXPECT_EQ(v.GetColWidth(7 + 8), 60);  // 08:00 on the 15th: working time
  EXPECT_EQ(v.GetColWidth(7 + 20), 2);  // 20:00: hidden as a 2-pixel column
  EXPECT_TRUE(v.IsColHidden(6));
  EXPECT_TRUE(v.IsColHidden(3));
  EXPECT_FALSE(v.IsColHidden(1));
  // Three covered day cells in row 0.
  CGXRange r;
  ASSERT_TRUE(v.GetCoveredCellsRowCol(0, 7, r) != NULL);
  EXPECT_EQ(r.right, 30u);
  ASSERT_TRUE(v.GetCoveredCellsRowCol(0, 55, r) != NULL);
  EXPECT_EQ(r.left, 55u);
  EXPECT_EQ(r.right, 78u);
  EXPECT_EQ(std::string(v.GetValueRowCol(1, 7 + 9)), "09");

  // Without any working period every time column is 2 pixels.
  v.m_plan.clear();
  v.Build(T(2024, 5, 15, 10, 30), T(2024, 5, 17, 9), 3);
  for (DWORD c = 7; c < v.GetColCount(); c += 7) EXPECT_EQ(v.GetColWidth(c), 2) << c;
}

TEST_F(GanttViewTest, ColumnWidthsChangeTheIntervalAndAreStored) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 16), 2);
  // One-hour columns dragged to 15 pixels: 4 hours; the derived view stores 60.
  EXPECT_FALSE(v.OnTrackColWidthEnd(7, 15));
  EXPECT_EQ(v.GanttScale().nLowInt, 4);
  EXPECT_FALSE(v.SaveColumnWidth(7, 60, v.GanttScale().nLowInt));
  EXPECT_EQ(v.m_written["GT_RSCTIMECOLWIDTH"], "60");
  EXPECT_EQ(v.m_written["GT_RSCTMSCDOWNINT"], "4");
  // Four-hour columns dragged to 100 pixels: 3 hours.
  EXPECT_FALSE(v.OnTrackColWidthEnd(7, 100));
  EXPECT_EQ(v.GanttScale().nLowInt, 3);
  // Narrower than 10 pixels is stored as 10, and every time column takes it.
  v.SaveColumnWidth(9, 4, 3);
  EXPECT_EQ(v.m_written["GT_RSCTIMECOLWIDTH"], "10");
  EXPECT_EQ(v.GetColWidth(v.GetColCount()), 10);
  // A text column is stored under its own key.
  EXPECT_TRUE(v.SaveColumnWidth(2, 210, 3));
  EXPECT_EQ(v.m_written["GT_RSCCOLWIDTH2"], "210");
  // A shared scale writes the resource Gantt's keys.
  v.SetPrefix("GT_LD");
  v.ShareLoadScale();
  v.SaveColumnWidth(7, 40, 3);
  EXPECT_EQ(v.m_written["GT_RSCTIMECOLWIDTH"], "40");
}

TEST_F(GanttViewTest, HomeEndAndShiftWheelDoNothing) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 20), 40);
  v.SetLeftCol(20);
  v.SetTopRow(5);
  v.SendMessage(WM_KEYDOWN, VK_HOME, 0);
  v.SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(v.GetLeftCol(), 20u);
  EXPECT_EQ(v.GetTopRow(), 5u);
  EXPECT_EQ(v.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -WHEEL_DELTA), MAKELPARAM(100, 100)), 0);
  EXPECT_EQ(v.GetLeftCol(), 20u);
  EXPECT_EQ(v.GetTopRow(), 5u);
  v.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(100, 100));
  EXPECT_NE(v.GetTopRow(), 5u);  // the wheel alone scrolls
}

TEST_F(GanttViewTest, HitTestGivesRowObjectAndTime) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 16), 3);
  v.SetValueRange(CGXRange(3, 6, 3, 6), "2");
  CRect rc = v.CalcRectFromRowCol(3, 9);
  CString strRow;
  QVGanttTime t = 0;
  ASSERT_TRUE(v.GetRowAndTimeAtPoint(&strRow, &t, CPoint(rc.left + 30, rc.top + 2)));
  EXPECT_EQ(strRow, "2");
  EXPECT_EQ(t, T(2024, 5, 15, 2, 30));
  EXPECT_FALSE(v.GetRowAndTimeAtPoint(&strRow, &t, CPoint(-1, 5)));
}

TEST_F(GanttViewTest, ColumnLimitWritesOneLogLine) {
  CTestGanttView& v = *m_pView;
  QVWRITELOGPROC pfnOld = QVStoreSettings().pfnWriteLog;
  QVStoreSettings().pfnWriteLog = GanttTestLog;
  g_ganttLogLines.clear();
  v.SetColCount(32767, 0);
  v.CheckColumnLimit("資源ガントチャート");
  EXPECT_TRUE(g_ganttLogLines.empty());
  v.SetColCount(32768, 0);
  v.CheckColumnLimit("資源ガントチャート");
  QVStoreSettings().pfnWriteLog = pfnOld;
  ASSERT_EQ(g_ganttLogLines.size(), 1u);
  EXPECT_EQ(g_ganttLogLines[0],
            "[資源ガントチャート]  列数が 32767 を越えました。[現在値=32768]  詳しくはヘルプを参照してください。");
}

TEST_F(GanttViewTest, PrintColourAndPageFont) {
  CTestGanttView& v = *m_pView;
  v.m_setup.nColourPrint = 0;
  v.ApplyPrintColour();
  EXPECT_TRUE(v.GetParam()->GetProperties()->m_bBlackWhite);
  v.m_setup.nColourPrint = 1;
  v.ApplyPrintColour();
  EXPECT_FALSE(v.GetParam()->GetProperties()->m_bBlackWhite);
  EXPECT_EQ(CQGridView::PageFontTenths(1.0), 110);
  EXPECT_EQ(CQGridView::PageFontTenths(0.5), 220);
  EXPECT_EQ(CQGridView::PageFontTenths(0.3), 370);
}

// The scale rows as seen: weekends and today on a day scale, the current hour on an hour
// scale, one upper cell per month.
TEST_F(GanttViewTest, ScaleRowsLookAsSeen) {
  struct Case {
    const char* golden;
    int upUnit, lowUnit;
    const char *upFormat, *lowFormat;
    QVGanttTime from, to;
  } cases[] = {
      {"scale_day", QVGANTT_UP_WEEK, QVGANTT_LOW_DAY, "%m/%d", "%d", T(2024, 5, 12), T(2024, 5, 25)},
      {"scale_hour", QVGANTT_UP_DAY, QVGANTT_LOW_HOUR, "%m/%d", "%H", T(2024, 5, 15, 6), T(2024, 5, 15, 14)},
      {"scale_month", QVGANTT_UP_MONTH, QVGANTT_LOW_DAY, "%Y/%m", "%d", T(2024, 5, 25), T(2024, 6, 6)},
  };
  for (const Case& c : cases) {
    CTestGanttView& v = *m_pView;
    v.GanttScale().bHideNonWork = 0;
    v.GanttScale().nTimeColWidth = 24;
    v.GanttScale().nUpUnit = c.upUnit;
    v.GanttScale().nLowUnit = c.lowUnit;
    v.GanttScale().strUpFormat = c.upFormat;
    v.GanttScale().strLowFormat = c.lowFormat;
    v.GanttScale().textCols[0].nWidth = 40;
    v.GanttScale().textCols[1].nWidth = 40;
    v.GanttScale().textCols[0].crHeader = v.GanttScale().textCols[1].crHeader = RGB(192, 192, 192);
    v.Build(c.from, c.to, 1);
    v.SetLeftCol(7);
    v.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    QvImage img;
    ASSERT_TRUE(QvDrawWindow(v.m_hWnd, img, true));
    QvImage top;  // the two scale rows
    top.width = img.width;
    top.height = 34;
    top.pixels.assign(img.pixels.begin(), img.pixels.begin() + (size_t)img.width * 34);
    EXPECT_TRUE(QvMatchesGolden(top, QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/" + c.golden + ".bmp"), 8, 40))
        << c.golden;
  }
  // Upper month: one covered cell per calendar month.
  CGXRange r;
  ASSERT_TRUE(m_pView->GetCoveredCellsRowCol(0, 7, r) != NULL);
  EXPECT_EQ(r.right, 7u + 30u);  // the period starts on 1 May: 31 day columns
}

namespace {
// A test view whose time-scale dialog answers with prepared values.
class CEditGanttView : public CTestGanttView {
public:
  INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values) override {
    if (m_nAnswer == IDOK) {
      values.nLowInt = 2;
      values.strUpFormat = "%m/%d";
      *values.pHideNonWork = 0;
    }
    return m_nAnswer;
  }
  INT_PTR m_nAnswer = IDCANCEL;
};
}  // namespace

TEST(GanttEditTest, CancelWritesNothingAndOkWritesTheChangedSettings) {
  CEditGanttView v;
  v.SetPrefix("GT_ITEM");
  EXPECT_FALSE(v.EditTimeScale("item"));
  EXPECT_TRUE(v.m_written.empty());
  v.m_nAnswer = IDOK;
  EXPECT_TRUE(v.EditTimeScale("item"));
  EXPECT_EQ(v.m_written.size(), 3u);
  EXPECT_EQ(v.m_written["GT_ITEMHCOMPRESS"], "0");
  EXPECT_EQ(v.m_written["GT_ITEMTMSCDOWNINT"], "2");
  EXPECT_EQ(v.m_written["GT_ITEMTMSCUPSTRFMT"], "%m/%d");
  v.m_written.clear();
  EXPECT_FALSE(v.EditTimeScale("item"));  // the same answer again changes nothing
  EXPECT_TRUE(v.m_written.empty());
}

TEST_F(GanttViewTest, TimeLinesAreDrawnOncePerDayForValidTimes) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.GanttScale().nTimeColWidth = 4;
  v.Build(T(2024, 5, 15), T(2024, 5, 17), 1);
  v.SetLeftCol(7);
  CDC dc;
  dc.CreateCompatibleDC(NULL);
  CBitmap bmp;
  bmp.CreateBitmap(300, 10, 1, 32, NULL);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.PatBlt(0, 0, 300, 10, WHITENESS);
  v.DrawTimeLines(&dc, 0, 0, 10, RGB(255, 0, 0), "08:00:00;24:00:00;12:60:00", T(2024, 5, 15), T(2024, 5, 18));
  std::vector<int> xs;
  for (int x = 0; x < 300; ++x)
    if (dc.GetPixel(x, 5) == RGB(255, 0, 0)) xs.push_back(x);
  dc.SelectObject(pOld);
  EXPECT_EQ(xs, (std::vector<int>{8 * 4, 32 * 4, 56 * 4}));  // 08:00 of each of the three days
}

TEST_F(GanttViewTest, SetDisplayRangeModes) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 17), 1);
  // Given times, reversed: swapped.
  EXPECT_TRUE(v.SetDisplayRange(2, "", "", "", T(2024, 6, 2), 1, "", "", "", T(2024, 6, 1)));
  EXPECT_EQ(v.GanttScale().period.dspStart.tmAbs, T(2024, 6, 1));
  EXPECT_EQ(v.GanttScale().period.end.tmAbs, T(2024, 6, 2));
  // Mode 0: the time of the remembered left column, then the offsets; the end from it.
  v.KeepLeftCol(38);  // grid column 38 = time column 31: the 16th 07:00
  v.SetDisplayRange(0, "", "", "0", 0, 0, "", "", "2", 0);
  EXPECT_EQ(v.GanttScale().period.dspStart.tmAbs, T(2024, 5, 16));
  EXPECT_EQ(v.GanttScale().period.end.tmAbs, T(2024, 5, 18));
  // Other modes keep the current values.
  v.SetDisplayRange(9, "", "", "", 0, 9, "", "", "", 0);
  EXPECT_EQ(v.GanttScale().period.dspStart.tmAbs, T(2024, 5, 16));
  EXPECT_EQ(v.GanttScale().period.end.tmAbs, T(2024, 5, 18));
}

// The six page texts: the headers at the top of the page, the footers at the bottom, each
// left, centred and right; the font grows as the zoom shrinks. Found by printing the same
// page with and without the texts.
TEST_F(GanttViewTest, PageHeadersAndFootersLieAtTheirSixPlaces) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 16), 3);
  int nTextHeight[2] = {0, 0};
  int k = 0;
  int w = 0, h = 0;
  // The first print of a view cuts its pages as every later one (the page setup's margins
  // are the grid's before its bands are made).
  const std::vector<COLORREF> first = QvPrintFirstPage(&v, w, h);
  EXPECT_TRUE(first == QvPrintFirstPage(&v, w, h));
  for (double dZoom : {1.0, 0.5}) {
    SCOPED_TRACE(dZoom);
    v.m_setup = QVViewPageSetup();
    v.m_setup.dZoom = dZoom;
    const std::vector<COLORREF> bare = QvPrintFirstPage(&v, w, h);
    ASSERT_FALSE(bare.empty());
    const char* kTexts[6] = {"HEADL", "HEADC %P", "HEADR", "FOOTL", "FOOTC %N", "FOOTR"};
    for (int i = 0; i < 6; ++i) v.m_setup.strPage[i] = kTexts[i];
    const std::vector<COLORREF> texts = QvPrintFirstPage(&v, w, h);
    ASSERT_EQ(texts.size(), bare.size());
    // Changed pixels by place: six boxes (top/bottom strip x left/centre/right third).
    const int nStrip = 80;
    int nInBox[6] = {0, 0, 0, 0, 0, 0}, nElsewhere = 0, nTopLow = h, nTopHigh = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (texts[static_cast<size_t>(y) * w + x] == bare[static_cast<size_t>(y) * w + x]) continue;
        const int nThird = x * 3 / w;
        if (y < nStrip) {
          nInBox[nThird]++;
          nTopLow = std::min(nTopLow, y);
          nTopHigh = std::max(nTopHigh, y);
        } else if (y >= h - nStrip) {
          nInBox[3 + nThird]++;
        } else {
          nElsewhere++;
        }
      }
    for (int i = 0; i < 6; ++i) EXPECT_GT(nInBox[i], 0) << kTexts[i];
    EXPECT_EQ(nElsewhere, 0);
    nTextHeight[k++] = nTopHigh - nTopLow + 1;
  }
  // 11 points at zoom 1, 22 points at zoom 0.5.
  EXPECT_GT(nTextHeight[1], nTextHeight[0] * 3 / 2);
}

// The preview opens on the view and, when it closes, the grid scrolls back to the cell that
// was at the top left when it opened, even when the view scrolled meanwhile.
TEST_F(GanttViewTest, ThePreviewEndsWithTheKeptTopLeftCell) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 20), 40);
  v.SetLeftCol(20);
  v.SetTopRow(5);
  v.PrintPreviewKeepTopLeft();
  CView* pPreview = m_pFrame->GetActiveView();
  ASSERT_NE(pPreview, nullptr);
  ASSERT_TRUE(pPreview->IsKindOf(RUNTIME_CLASS(CPreviewView)));
  // A view rebuilt for its print range scrolls elsewhere.
  v.SetLeftCol(40);
  v.SetTopRow(12);
  m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  PumpUntil([&] { return m_pFrame->GetActiveView() == &v; }, 2000);
  EXPECT_EQ(m_pFrame->GetActiveView(), &v);
  EXPECT_EQ(v.GetLeftCol(), 20u);
  EXPECT_EQ(v.GetTopRow(), 5u);
}

// The layout restore's request: the remembered left column is taken only when it lies right
// of the first scrolling column and inside the grid.
TEST_F(GanttViewTest, TheRememberedLeftColumnComesBackWhenItFits) {
  CTestGanttView& v = *m_pView;
  v.GanttScale().bHideNonWork = 0;
  v.Build(T(2024, 5, 15), T(2024, 5, 18), 3);  // 72 time columns: grid columns 0-78
  ASSERT_EQ(v.GetColCount(), 78u);
  const struct {
    DWORD nKeep;
    LRESULT nAnswer;
    DWORD nLeft;
  } cases[] = {{0, 0, 7}, {7, 0, 7}, {8, 1, 8}, {50, 1, 50}, {78, 0, 7}, {5000, 0, 7}};
  for (const auto& c : cases) {
    v.SetLeftCol(7);
    v.KeepLeftCol(c.nKeep);
    EXPECT_EQ(v.SendMessage(UM_RESTORELEFTCOL), c.nAnswer) << c.nKeep;
    EXPECT_EQ(v.GetLeftCol(), c.nLeft) << c.nKeep;
  }
}
