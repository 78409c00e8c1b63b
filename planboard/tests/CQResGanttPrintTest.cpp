// Printing of the resource Gantt through the view's print cycle into a memory printer DC:
// fixed counts per page break the columns and rows where asked, fitting to pages down sizes
// the rows for the rows per page, wide text columns leave half of every page to the chart,
// every page names the upper scale's cell it starts in, the fitting never divides by zero (no
// pages down, no normal time column, no data row), and the screen shows the same layout when
// printing ends.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "GXData.h"
#include "GXProperties.h"
#include "QvGanttScreen.h"
#include "QvPrintPages.h"
#include "ResGanttTestView.h"

using namespace rgtest;

namespace {

class ResGanttPrintTest : public ResGanttWindowTest {
protected:
  // Ten resources working from 1 to 25 May (a column a day: 25), one job each;
  // R03 twice as high as the others; the upper scale in days (or months), the text columns
  // as the view sets them (or of the given width).
  void Open(bool bWorking = true, int nUpUnit = QVGANTT_UP_DAY, int nTextWidth = 0) {
    Create();
    v->GanttScale().nUpUnit = nUpUnit;
    if (nTextWidth > 0)
      for (QVGanttTextColumn& c : v->GanttScale().textCols) c.nWidth = nTextWidth;
    for (int i = 1; i <= 10; ++i) {
      char code[17];
      snprintf(code, sizeof code, "R%02d", i);
      v->Resource(code);
      if (bWorking) v->Working(code, At(2026, 5, 1, 0), At(2026, 5, 26, 0));
      v->Job((std::string("J") + code).c_str(), code, At(2026, 5, 1 + i, 8), At(2026, 5, 2 + i, 17));
    }
    v->GanttScale().bHideNonWork = bWorking ? 0 : 1;
    v->GanttScale().nLowUnit = QVGANTT_LOW_DAY;  // a column a day
    Show(At(2026, 5, 1, 0), At(2026, 5, 25, 12));
    v->SetRowHeight(4, 4, 2 * v->GetRowHeight(4), NULL, 0);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 3);
    ExpectBoardInvariants(*v, "the screen's layout");
    m_dc.CreateCompatibleDC(NULL);
    m_dc.m_bPrinting = TRUE;
    m_info.m_pPD->m_pd.hDC = m_dc.m_hDC;
  }
  void TearDown() override {
    m_info.m_pPD->m_pd.hDC = NULL;
    ResGanttWindowTest::TearDown();
  }
  QvGanttLayout Layout() { return QvGanttLayoutOf(v); }
  // Prepares and begins printing; the band starts the grid made.
  void Begin() { Begin(m_info); }
  void Begin(CPrintInfo& info) {
    ASSERT_TRUE(v->OnPreparePrinting(&info));
    ExpectBoardInvariants(*v, "the preparation");
    v->OnBeginPrinting(&m_dc, &info);
    ExpectBoardInvariants(*v, "the begin of printing");
  }
  // Prints every page and ends printing.
  void PrintAndEnd() { PrintAndEnd(m_info); }
  void PrintAndEnd(CPrintInfo& info) {
    for (UINT p = 1; p <= info.GetMaxPage(); ++p) {
      info.m_nCurPage = p;
      v->OnPrepareDC(&m_dc, &info);
      v->OnPrint(&m_dc, &info);
      ExpectBoardInvariants(*v, "a page");
    }
    v->OnEndPrinting(&m_dc, &info);
    ExpectBoardInvariants(*v, "the end of printing");
  }
  static std::vector<DWORD> Bands(const CDWordArray& a) {
    std::vector<DWORD> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
    return out;
  }
  CDC m_dc;
  CPrintInfo m_info;
};

}  // namespace

TEST_F(ResGanttPrintTest, FixedColumnsPerPageBreakAfterEveryTenAndTheEnd) {
  Open();
  ASSERT_EQ(25, v->TimeColumnCount());
  const QvGanttLayout screen = Layout();
  v->ViewSettings().nPrintPage = 2;
  v->ViewSettings().nPrintPageCols = 10;
  v->ViewSettings().nPrintPageRes = 4;
  Begin();
  // Time columns 1-10, 11-20 and 21-25 (grid columns 7 .. 31), rows by four.
  EXPECT_EQ((std::vector<DWORD>{7, 17, 27, 32}), Bands(v->m_awPrintColBands));
  EXPECT_EQ((std::vector<DWORD>{2, 6, 10, 12}), Bands(v->m_awPrintRowBands));
  EXPECT_EQ(9u, m_info.GetMaxPage());
  PrintAndEnd();
  EXPECT_TRUE(screen == Layout());
}

// Text columns wider than half the page are narrowed in proportion while printing, so that
// every page keeps half its width for the chart; every page starts its upper scale with the
// label of the month it starts in. Both are given back when printing ends.
TEST_F(ResGanttPrintTest, WideTextColumnsTakeHalfThePageAndEveryPageNamesItsMonth) {
  Open(true, QVGANTT_UP_MONTH, 400);
  const QvGanttLayout screen = Layout();
  const CString strMonth = v->GetValueRowCol(0, QVGANTT_FIRST_TIME_COL);
  ASSERT_FALSE(strMonth.IsEmpty());
  std::vector<int> texts;
  for (DWORD c = 1; c <= 5; ++c) texts.push_back(v->GetColWidth(c));
  v->ViewSettings().nPrintPage = 2;
  v->ViewSettings().nPrintPageCols = 10;
  v->ViewSettings().nPrintPageRes = 4;
  Begin();
  int nScreenText = 45;
  for (int w : texts) nScreenText += w;
  ASSERT_LT(v->m_rectPrint.Width() / 2, nScreenText) << "the text columns are wider than half the page";
  int nFrozen = 0;
  for (DWORD c = 0; c <= QVGANTT_FROZEN_COLS; ++c) nFrozen += v->GetColWidth(c);
  EXPECT_LE(nFrozen, v->m_rectPrint.Width() / 2);
  EXPECT_LT(v->m_rectPrint.Width() / 2 - 10, nFrozen) << "narrowed to half the page, not below";
  for (DWORD c = 1; c <= 5; ++c) EXPECT_EQ(texts[c - 1] != 0, v->GetColWidth(c) != 0) << "shown as before: " << c;
  ASSERT_EQ(31, v->TimeColumnCount()) << "the month of May";
  EXPECT_EQ((std::vector<DWORD>{7, 17, 27, 37, 38}), Bands(v->m_awPrintColBands));
  for (DWORD nPageCol : {7u, 17u, 27u, 37u}) {
    EXPECT_EQ(strMonth, v->GetValueRowCol(0, nPageCol)) << nPageCol;
    CGXRange covered;
    if (nPageCol == 37) continue;  // the last page's single column covers nothing
    ASSERT_NE(nullptr, v->GetCoveredCellsRowCol(0, nPageCol, covered)) << nPageCol;
    EXPECT_EQ(nPageCol, covered.left);
    EXPECT_EQ(nPageCol + 9, covered.right);
  }
  PrintAndEnd();
  EXPECT_TRUE(screen == Layout());
  CGXRange covered;
  ASSERT_NE(nullptr, v->GetCoveredCellsRowCol(0, 17, covered));
  EXPECT_EQ(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL), covered.left) << "the month is one cell again";
  EXPECT_EQ(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + 30), covered.right);
  CGXStyle own;
  EXPECT_FALSE(v->GetParam()->GetData()->GetStyleRowCol(0, 17, own, gxCopy, 0)) << "no label of its own left at a page start";
}

TEST_F(ResGanttPrintTest, PagesDownSizeTheRowsForTheRowsOfAPage) {
  Open();
  const QvGanttLayout screen = Layout();
  v->ViewSettings().nPrintPage = 1;
  v->ViewSettings().nPrintPageNumHor = 1;
  v->ViewSettings().nPrintPageNumVer = 3;
  Begin();
  // Ten data rows on three pages: four rows a page.
  const int nHeader = v->GetRowHeight(0) + v->GetRowHeight(1);
  const int nPage = v->m_rectPrint.Height();
  EXPECT_EQ((nPage - nHeader - 1) / 4, v->GetRowHeight(2));
  EXPECT_EQ(v->GetRowHeight(2), v->GetRowHeight(4));  // the high row too, while printing
  EXPECT_EQ((std::vector<DWORD>{2, 6, 10, 12}), Bands(v->m_awPrintRowBands));
  // One page across: every time column fits beside the text columns.
  EXPECT_EQ(2u, static_cast<unsigned>(v->m_awPrintColBands.GetSize()));
  PrintAndEnd();
  EXPECT_TRUE(screen == Layout());
}

TEST_F(ResGanttPrintTest, TheScreenIsGivenBackAfterEveryKindOfPrint) {
  const struct {
    int nPage, nHor, nVer, nCols, nRes, nRange;
  } cases[] = {
      {0, 1, 0, 7, 0, 0},   // no fitting, no period: nothing changes at all (the text
                            // columns fit in half the page)
      {1, 2, 0, 7, 0, 0},   // pages down 0 (the default): one page down
      {2, 1, 0, 0, 0, 0},   // no counts per page
      {0, 1, 0, 7, 0, 1},   // a print period
      {1, 3, 2, 7, 0, 1},
  };
  Open(true, QVGANTT_UP_DAY, 80);
  const QvGanttLayout screen = Layout();
  for (const auto& c : cases) {
    CPrintInfo info;
    info.m_pPD->m_pd.hDC = m_dc.m_hDC;
    v->ViewSettings().nPrintPage = c.nPage;
    v->ViewSettings().nPrintPageNumHor = c.nHor;
    v->ViewSettings().nPrintPageNumVer = c.nVer;
    v->ViewSettings().nPrintPageCols = c.nCols;
    v->ViewSettings().nPrintPageRes = c.nRes;
    v->ViewSettings().nPrintRange = c.nRange;
    v->ViewSettings().nPrintRangeStartSel = 2;
    v->ViewSettings().tmPrintRangeStart = At(2026, 5, 5, 6);
    v->ViewSettings().nPrintRangeEndSel = 1;
    v->ViewSettings().tmPrintRangeEnd = At(2026, 5, 12, 12);
    Begin(info);
    if (c.nRange == 1) {
      EXPECT_LT(v->TimeColumnCount(), screen.nCols) << c.nPage;  // the period is printed
    }
    if (c.nPage == 0 && c.nRange == 0) {
      EXPECT_TRUE(screen == Layout());
    }
    PrintAndEnd(info);
    info.m_pPD->m_pd.hDC = NULL;
    // The next print starts from the same screen.
    EXPECT_TRUE(screen == Layout()) << c.nPage << " " << c.nRange;
    EXPECT_EQ(0, v->GetParam()->GetProperties()->m_awPageLayout2.GetSize());
  }
}

// The framework's print loop into an enhanced metafile on the default printer's pages: one
// page comment per page, nine pages of ten days and four resources.
TEST_F(ResGanttPrintTest, ThePrintLoopPrintsEveryPageOfTheFixedCounts) {
  Open();
  const QvGanttLayout screen = Layout();
  v->ViewSettings().nPrintPage = 2;
  v->ViewSettings().nPrintPageCols = 10;
  v->ViewSettings().nPrintPageRes = 4;
  QvMetaFilePrint print(v);
  ASSERT_TRUE(print.IsPrinted());
  ExpectBoardInvariants(*v, "the print loop");
  const std::vector<DWORD> pages = print.PageNumbers();
  EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 4, 5, 6, 7, 8, 9}), pages);
  EXPECT_TRUE(screen == Layout());
}

TEST_F(ResGanttPrintTest, HugeCountsPerPageStayInRange) {
  Open();
  const QvGanttLayout screen = Layout();
  v->ViewSettings().nPrintPage = 2;
  v->ViewSettings().nPrintPageCols = INT_MAX;
  v->ViewSettings().nPrintPageRes = INT_MAX;
  Begin();
  EXPECT_EQ(2, v->GetRowHeight(2));  // the page height over more rows than there are
  EXPECT_EQ((std::vector<DWORD>{7, 32}), Bands(v->m_awPrintColBands));
  PrintAndEnd();
  EXPECT_TRUE(screen == Layout());
}

TEST_F(ResGanttPrintTest, FittingNeverDividesByZero) {
  // No working time: every time column is a narrow one, and no pages down are set.
  Open(false);
  const QvGanttLayout screen = Layout();
  v->ViewSettings().nPrintPage = 1;
  v->ViewSettings().nPrintPageNumHor = 0;
  v->ViewSettings().nPrintPageNumVer = 0;
  Begin();
  EXPECT_GE(v->GetRowHeight(2), 2);
  PrintAndEnd();
  EXPECT_TRUE(screen == Layout());

  const struct {
    int nPages, nWidth, nNormal, nNarrow, nWant;
  } widths[] = {
      {1, 1000, 10, 0, 100},  {2, 1000, 10, 0, 200}, {3, 1000, 10, 0, 250},  // 10 / 3 uneven: 1000 / 4
      {0, 1000, 10, 0, 100},  {1, 1000, 0, 25, 950}, {1, 1000, 0, 0, 1000},    // no normal column: 1
      {1, 1, 10, 0, 2},       {1, 1000, 5, 10, 196}, {INT_MAX, 1000, 10, 0, 1000},  // the width at most
  };
  for (const auto& w : widths)
    EXPECT_EQ(w.nWant, CQResGanttV::FitColumnWidth(w.nPages, w.nWidth, w.nNormal, w.nNarrow, NULL))
        << w.nPages << " " << w.nWidth << " " << w.nNormal << " " << w.nNarrow;
  const struct {
    int nPages, nPage, nHeader, nRows, nMax, nWant;
  } heights[] = {
      {3, 433, 32, 10, 1000, 100}, {0, 433, 32, 10, 1000, 40}, {1, 433, 32, 0, 1000, 400},
      {3, 433, 32, 10, 50, 50},    {3, 20, 32, 10, 1000, 2},   {INT_MAX, 433, 32, INT_MAX, 1000, 400},
  };
  for (const auto& h : heights)
    EXPECT_EQ(h.nWant, CQResGanttV::FitRowHeight(h.nPages, h.nPage, h.nHeader, h.nRows, h.nMax))
        << h.nPages << " " << h.nRows;
}
