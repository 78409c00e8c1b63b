// The stock flow view in a real window: the cells with the stock at each bucket's end, red
// below the item's safety stock and for an item without a master, the golden picture, the
// context menu with the narrowing and its clearing, the narrowing handed over by the shell,
// the time-scale message, a filter that hides every row, numeric text columns aligned right,
// the CSV file byte for byte, and printing over the print period fitted to the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "CQHint.h"
#include "CQStockFlowV.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "StockViewsFixture.h"


namespace {

class CFlowView : public stockfx::CStockTestView<CQStockFlowV> {
  DECLARE_DYNCREATE(CFlowView)
public:
  // What the printed page sees: the page width, the width of the shown text and time columns
  // (45 for the row header), the first time column's width and the shown period's end.
  int m_nPageSeen = -1, m_nUsedSeen = -1, m_nWidthSeen = -1, m_nColsSeen = -1;
  QVGanttTime m_tEndSeen = 0;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CQStockFlowV::OnPrint(pDC, pInfo);
    m_nPageSeen = m_rectPrint.Width();
    m_nUsedSeen = 45;
    for (DWORD c = 1; c <= 5; ++c)
      if (!IsColHidden(c)) m_nUsedSeen += GetColWidth(c);
    for (int k = 0; k < m_nColCount; ++k) m_nUsedSeen += GetColWidth(QVGANTT_FIRST_TIME_COL + static_cast<DWORD>(k));
    m_nWidthSeen = GetColWidth(QVGANTT_FIRST_TIME_COL);
    m_nColsSeen = m_nColCount;
    m_tEndSeen = m_tmDispEnd;
  }
};
IMPLEMENT_DYNCREATE(CFlowView, CQStockFlowV)

void FlowSettings(CQStockFlowV& v) {
  stockfx::HourlyDay(v);
  v.GanttScale().nRowHeight = 40;
  v.GanttScale().nTimeColWidth = 40;
  v.ViewSettings().nFact = 1;
}

// A: a set point of 100 at 03:30 and a shipment of -30 at 05:30, safety stock 50;
// B: a receipt of 5 at 06:30, no master record; C: a run at 2 per minute 08:00-10:00 (job J1),
// and an open order lot of 10 due at 11:30.
void FlowPlan(stockfx::Plan& p) {
  p.Item("A", "Bolt", "", 50);
  p.Item("C", "Nut, M6");
  p.Row("T", "T", "A", stockfx::At(2024, 5, 15, 3, 30), 100, 0, "JA");
  p.Row("O", "T", "A", stockfx::At(2024, 5, 15, 5, 30), -30, 0, "JA");
  p.Row("I", "T", "B", stockfx::At(2024, 5, 15, 6, 30), 5, 0, "JB");
  p.Row("P", "S", "C", stockfx::At(2024, 5, 15, 8), 2, 0, "J1");
  p.Row("P", "E", "C", stockfx::At(2024, 5, 15, 10), 0, 0, "J1");
  p.Lot("L1", "C", 10, stockfx::At(2024, 5, 15, 11, 30));
}

class StockFlowViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    FlowPlan(m_plan);
    v = stockfx::OpenStockView<CFlowView>(m_pFrame, m_doc, RUNTIME_CLASS(CFlowView), CRect(0, 0, 700, 240), m_plan,
                                          FlowSettings);
    ASSERT_NE(nullptr, v);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 1);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // The grid row showing the key.
  DWORD RowOf(const char* key) {
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v->GetRowCount(); ++r)
      if (v->GetValueRowCol(r, 1) == key) return r;
    return 0;
  }
  // Red and other dark pixels of the cell of hour h in grid row r.
  void Ink(const QvImage& img, DWORD r, int h, int& nRed, int& nDark) {
    const CRect rc = v->CalcRectFromRowCol(r, QVGANTT_FIRST_TIME_COL + h, r, QVGANTT_FIRST_TIME_COL + h);
    nRed = nDark = 0;
    for (int y = std::max(0, (int)rc.top + 1); y < std::min(img.height, (int)rc.bottom - 1); ++y)
      for (int x = std::max(0, (int)rc.left + 1); x < std::min(img.width, (int)rc.right - 1); ++x) {
        const COLORREF c = img.ColorAt(x, y);
        const int cr = GetRValue(c), cg = GetGValue(c), cb = GetBValue(c);
        if (cr > 160 && cg < 90 && cb < 90) ++nRed;
        else if (cr < 90 && cg < 90 && cb < 90) ++nDark;
      }
  }
  void RightClick(CPoint pt) {
    v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  stockfx::Plan m_plan;
  stockfx::CStockDoc m_doc;
  stockfx::CStockFrame* m_pFrame = NULL;
  CFlowView* v = NULL;
};

}  // namespace

TEST_F(StockFlowViewTest, CellsRedBelowTheSafetyStockAndForItemsWithoutAMaster) {
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  ASSERT_EQ(4u, v->GetRowCount()) << "the last row: two scale rows and a row per item";
  const DWORD a = RowOf("A"), b = RowOf("B"), c = RowOf("C");
  ASSERT_TRUE(a != 0 && b != 0 && c != 0);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/stockflow_cells.bmp"), 8, 80));
  int nRed = 0, nDark = 0;
  Ink(img, a, 2, nRed, nDark);
  EXPECT_GT(nRed, 0) << "0 below the safety stock of 50";
  Ink(img, a, 4, nRed, nDark);
  EXPECT_EQ(0, nRed) << "100 above it";
  EXPECT_GT(nDark, 0);
  Ink(img, b, 7, nRed, nDark);
  EXPECT_GT(nRed, 0) << "an item without a master";
  Ink(img, c, 9, nRed, nDark);
  EXPECT_EQ(0, nRed);
  EXPECT_GT(nDark, 0);
  // C: 120 at the end of 08-09, 240 from 09-10, less the order lot from 11-12.
  const CQStockFlowObj* pC = v->Model().Rows()[static_cast<size_t>(v->GridRowIndex(c))].get();
  EXPECT_EQ(120, pC->stock[8]);
  EXPECT_EQ(240, pC->stock[10]);
  EXPECT_EQ(230, pC->stock[11]);
}

TEST_F(StockFlowViewTest, NarrowingByJobsAndItsClearing) {
  const CPoint pt = v->CalcRectFromRowCol(2, QVGANTT_FIRST_TIME_COL + 3, 2, QVGANTT_FIRST_TIME_COL + 3).CenterPoint();
  RightClick(pt);
  ASSERT_EQ(2u, v->m_host.menu.size());
  EXPECT_EQ("32839 タイムスケール変更", v->m_host.menu[0]);
  EXPECT_EQ("33160 絞込解除 (grey)", v->m_host.menu[1]);
  // The shell hands over the jobs of the resource Gantt's selected bars.
  CStringArray jobs;
  jobs.Add("J1");
  jobs.Add("JB");
  IQVJobNarrowing* pTarget = v;
  EXPECT_TRUE(pTarget->NarrowByJobs(jobs));
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  EXPECT_EQ(3u, v->GetRowCount()) << "B and C";
  EXPECT_EQ(0u, RowOf("A"));
  RightClick(pt);
  EXPECT_EQ("33160 絞込解除", v->m_host.menu[1]);
  v->m_host.nPick = 33160;
  RightClick(pt);
  EXPECT_FALSE(v->Model().IsNarrowed());
  EXPECT_EQ(4u, v->GetRowCount());
  // A refresh keeps a narrowing until it is cleared.
  pTarget->NarrowByJobs(jobs);
  v->Refresh(TRUE, TRUE);
  EXPECT_EQ(3u, v->GetRowCount());
  v->SendMessage(WM_COMMAND, 33160, 0);
  EXPECT_EQ(4u, v->GetRowCount());
}

TEST_F(StockFlowViewTest, TimeScaleMessageAndAFilterThatHidesEveryRow) {
  v->SendMessage(UM_TIMESCALE, 0, 0);
  EXPECT_EQ(std::string("在庫データ"), std::string(v->m_strScaleTitle));
  v->m_settings = [](CQStockFlowV& w) {
    FlowSettings(w);
    w.BucketSettings().strClmFind[0] = "Q%";
  };
  v->Refresh(TRUE, TRUE);
  EXPECT_EQ(1u, v->GetRowCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
  // The item name reads from the left, the defect rate (a number) from the right.
  v->m_settings = [](CQStockFlowV& w) {
    FlowSettings(w);
    w.BucketSettings().nClmnSel[1] = 2;
    w.BucketSettings().nClmnSel[2] = 3;
  };
  v->Refresh(TRUE, TRUE);
  const DWORD a = RowOf("A");
  ASSERT_NE(0u, a);
  EXPECT_EQ((DWORD)DT_LEFT, v->LookupStyleRowCol(a, 2).GetHorizontalAlignment());
  EXPECT_EQ((DWORD)DT_RIGHT, v->LookupStyleRowCol(a, 3).GetHorizontalAlignment());
}

// Printing over the print period, the next day 06:00-12:00, with columns far wider than a
// page: the printed time columns narrow as far as the shown columns need to fit the page; the
// end of printing gives the screen its period, widths and rows back.
TEST_F(StockFlowViewTest, PrintingFitsThePrintPeriodToThePageAndGivesTheScreenBack) {
  v->m_settings = [](CQStockFlowV& w) {
    FlowSettings(w);
    w.GanttScale().nTimeColWidth = 400;
  };
  v->Refresh(TRUE, TRUE);
  const int nWidth = v->GetColWidth(QVGANTT_FIRST_TIME_COL), nHeight = v->GetRowHeight(2);
  const QVGanttTime t0 = v->DisplayStart(), t1 = v->DisplayEnd();
  const DWORD nCols = v->GetColCount(), nRows = v->GetRowCount();
  v->BucketSettings().nPrintRange = 1;
  v->BucketSettings().nPrintRangeStartSel = 2;
  v->BucketSettings().tmPrintRangeStart = stockfx::At(2024, 5, 16, 6);
  v->BucketSettings().nPrintRangeEndSel = 2;
  v->BucketSettings().tmPrintRangeEnd = stockfx::At(2024, 5, 16, 12);
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  const std::string strPath = std::string(szDir) + "stockflow.emf";
  ASSERT_TRUE(v->PrintToMetaFile(strPath.c_str()));
  DeleteFileA(strPath.c_str());
  ASSERT_GT(v->m_nPageSeen, 0);
  EXPECT_GT(v->m_tEndSeen, t1) << "the printed period is the 16th";
  EXPECT_LT(v->m_nWidthSeen, nWidth);
  EXPECT_LE(v->m_nUsedSeen, v->m_nPageSeen) << "the columns fit the page";
  EXPECT_GE(v->m_nUsedSeen + v->m_nColsSeen, v->m_nPageSeen - 1) << "one pixel more a column would not";
  EXPECT_EQ(nWidth, v->GetColWidth(QVGANTT_FIRST_TIME_COL));
  EXPECT_EQ(nHeight, v->GetRowHeight(2));
  EXPECT_EQ(t0, v->DisplayStart());
  EXPECT_EQ(t1, v->DisplayEnd());
  EXPECT_EQ(nCols, v->GetColCount());
  EXPECT_EQ(nRows, v->GetRowCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->CheckInvariants());
}

// The shown period starts at 05:00: the file holds every bucket from 03:00-04:00 on; zero
// cells are empty fields; the item name with a comma is quoted; the folder of the chosen
// file is stored.
TEST_F(StockFlowViewTest, CsvFileByteForByte) {
  v->m_settings = [](CQStockFlowV& w) {
    FlowSettings(w);
    w.GanttScale().period.dspStart.tmAbs = stockfx::At(2024, 5, 15, 5);
    w.GanttScale().nUpUnit = QVGANTT_UP_HOUR;
    w.BucketSettings().nClmnSel[1] = 2;
  };
  v->Refresh(TRUE, TRUE);
  char szDir[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, szDir), 0u);
  const std::string strPath = std::string(szDir) + "stockflow_test.csv";
  v->m_host.strSavePath = strPath.c_str();
  v->SendMessage(WM_COMMAND, 33148, 0);
  const std::string strGolden = stockfx::ReadFileBytes(std::string(QV_VIEWS_GOLDEN) + "/stockflow.csv");
  const std::string strActual = stockfx::ReadFileBytes(strPath);
  EXPECT_FALSE(strGolden.empty());
  EXPECT_EQ(strGolden, strActual);
  if (strActual != strGolden)
    std::ofstream(std::string(QV_VIEWS_GOLDEN) + "/stockflow.csv.actual", std::ios::binary) << strActual;
  std::string strFolder = szDir;
  while (!strFolder.empty() && (strFolder.back() == '\\' || strFolder.back() == '/')) strFolder.pop_back();
  EXPECT_EQ(strFolder, v->m_written["GR_STOCKFCSVDNAME"]);
  EXPECT_EQ("stockflow_test.csv", v->m_written["GR_STOCKFCSVFNAME"]);
  // With the zero setting beginning with "1" the zero cells read 0.00.
  v->m_host.params["GR_STOCKFZERO"] = "1";
  v->SendMessage(WM_COMMAND, 33148, 0);
  EXPECT_NE(std::string::npos, stockfx::ReadFileBytes(strPath).find("B, ,0.00,0.00,0.00,5.00")) << stockfx::ReadFileBytes(strPath);
  DeleteFileA(strPath.c_str());
}
