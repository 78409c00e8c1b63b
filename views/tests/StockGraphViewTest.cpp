// The stock graph in a real window: a row per item with its stock curve, safety line and value
// scale compared with a golden picture, the blank item of an item without a master, the
// context menu of the time scale with the linked resource Gantt column handed to the shell,
// and printing that gives the screen back.
#include <gtest/gtest.h>

#include "CQHint.h"
#include "CQStockV.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "StockViewsFixture.h"


namespace {

class CGraphView : public stockfx::CStockTestView<CQStockV> {
  DECLARE_DYNCREATE(CGraphView)
};
IMPLEMENT_DYNCREATE(CGraphView, CQStockV)

void GraphSettings(CQStockV& v) {
  stockfx::HourlyDay(v);
  v.BucketSettings().nClmnSel[1] = 2;
  v.GanttScale().nRowHeight = 110;
  v.ViewSettings().crCurve[QVSC_STOCK] = RGB(0, 0, 255);
  v.ViewSettings().crSafety = RGB(0, 160, 0);
  v.ViewSettings().nTmscSprtTm = 0;
}

// A: stock 60 at 02:00, 20 at 05:00, 90 at 08:00, safety 40; Z: stock -30 at 04:00, no master.
void GraphPlan(stockfx::Plan& p) {
  p.Item("A", "Bolt", "", 40);
  p.Row("I", "T", "A", stockfx::At(2024, 5, 15, 2), 60, 60);
  p.Row("O", "T", "A", stockfx::At(2024, 5, 15, 5), -40, 20);
  p.Row("I", "T", "A", stockfx::At(2024, 5, 15, 8), 70, 90);
  p.Row("O", "T", "Z", stockfx::At(2024, 5, 15, 4), -30, -30);
}

class StockGraphViewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    GraphPlan(m_plan);
    v = stockfx::OpenStockView<CGraphView>(m_pFrame, m_doc, RUNTIME_CLASS(CGraphView), CRect(0, 0, 560, 300), m_plan,
                                           GraphSettings);
    ASSERT_NE(nullptr, v);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 1);
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  void RightClick(CPoint pt) {
    v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    v->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }

  stockfx::Plan m_plan;
  stockfx::CStockDoc m_doc;
  stockfx::CStockFrame* m_pFrame = NULL;
  CGraphView* v = NULL;
};

}  // namespace

TEST_F(StockGraphViewTest, RowsWithCurvesSafetyLinesAndScales) {
  ASSERT_TRUE(v->Model().CheckInvariants());
  ASSERT_TRUE(v->CheckInvariants());
  ASSERT_EQ(3u, v->GetRowCount()) << "the last row: two scale rows and a row per item";
  EXPECT_EQ(std::string("A"), std::string(v->GetValueRowCol(2, 1)));
  EXPECT_EQ(std::string("Bolt"), std::string(v->GetValueRowCol(2, 2)));
  EXPECT_EQ(std::string("Z"), std::string(v->GetValueRowCol(3, 1)));
  EXPECT_EQ(std::string(""), std::string(v->GetValueRowCol(3, 2))) << "the blank item has no name";
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/stockgraph_rows.bmp"), 8, 120));
  // The stock curve of A in blue and its safety line in green lie in A's row.
  const CRect rcRow = v->CalcRectFromRowCol(2, QVGANTT_FIRST_TIME_COL + 1, 2, QVGANTT_FIRST_TIME_COL + 8);
  int nBlue = 0, nGreen = 0;
  for (int y = rcRow.top; y < rcRow.bottom; ++y)
    for (int x = rcRow.left; x < rcRow.right; ++x) {
      const COLORREF c = img.ColorAt(x, y);
      if (c == RGB(0, 0, 255)) ++nBlue;
      if (c == RGB(0, 160, 0)) ++nGreen;
    }
  EXPECT_GT(nBlue, 20);
  EXPECT_GT(nGreen, 20);
}

TEST_F(StockGraphViewTest, TimeScaleMenuHandsTheColumnToTheResourceGantt) {
  const CRect rcScale = v->CalcRectFromRowCol(1, QVGANTT_FIRST_TIME_COL + 2, 1, QVGANTT_FIRST_TIME_COL + 2);
  RightClick(rcScale.CenterPoint());
  ASSERT_EQ(1u, v->m_host.menu.size());
  EXPECT_EQ("32839 タイムスケール変更", v->m_host.menu[0]);
  // A click on an item row shows no menu.
  v->m_host.menu.clear();
  RightClick(v->CalcRectFromRowCol(2, QVGANTT_FIRST_TIME_COL + 2, 2, QVGANTT_FIRST_TIME_COL + 2).CenterPoint());
  EXPECT_TRUE(v->m_host.menu.empty());
  v->m_host.params["GT_STKTMGRUSE"] = "1";
  v->m_host.nPick = 33081;
  RightClick(rcScale.CenterPoint());
  ASSERT_EQ(2u, v->m_host.menu.size());
  EXPECT_EQ("33081 資源ガントチャート連動", v->m_host.menu[1]);
  ASSERT_EQ(1u, m_pFrame->m_calls.size());
  EXPECT_EQ("column 32800 " + std::to_string(v->GetLeftCol()), m_pFrame->m_calls[0]);
  v->SendMessage(UM_TIMESCALE, 0, 0);
  EXPECT_EQ(std::string("在庫グラフ"), std::string(v->m_strScaleTitle));
}

TEST_F(StockGraphViewTest, PrintingGivesTheScreenBack) {
  v->m_settings = [](CQStockV& w) {
    GraphSettings(w);
    w.BucketSettings().nPrintRange = 1;
    w.BucketSettings().nPrintRangeStartSel = 2;
    w.BucketSettings().tmPrintRangeStart = stockfx::At(2024, 5, 15, 6);
    w.BucketSettings().nPrintRangeEndSel = 2;
    w.BucketSettings().tmPrintRangeEnd = stockfx::At(2024, 5, 15, 12);
  };
  v->Refresh(TRUE, TRUE);
  const int nWidth = v->GetColWidth(QVGANTT_FIRST_TIME_COL), nHeight = v->GetRowHeight(2);
  const DWORD nCols = v->GetColCount();
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  ASSERT_TRUE(v->PrintToMetaFile((std::string(szDir) + "stockgraph.emf").c_str()));
  EXPECT_EQ(nWidth, v->GetColWidth(QVGANTT_FIRST_TIME_COL));
  EXPECT_EQ(nHeight, v->GetRowHeight(2));
  EXPECT_EQ(nCols, v->GetColCount());
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->CheckInvariants());
}
