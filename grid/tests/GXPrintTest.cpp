// Printing into a memory device context: pages as row bands times column bands in both page
// orders, page breaks, frozen rows repeated, one page for the visible selection, the preview's
// first page, and the header tokens ("$D" with a format, "$d" as "$D", a bad format empty).
#include <afxext.h>

#include <ctime>

#include "GXGridTestSupport.h"
#include "GXEdit.h"
#include "GXFloatCells.h"
#include "GXPools.h"
#include "GXPrint.h"
#include "GXProperties.h"

namespace gxprint {

class PrintTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterPrinting();
    GXRegisterEditControl();
    grid.reset(new CTestGrid);
    grid->Init(90, 4);
    // A memory DC has the screen's resolution: one grid pixel is one device pixel. The page is
    // the screen less the margins: 1280 - 2 x 96 wide, 1024 - 2 x 144 high.
    grid->SetColWidth(0, 0, 40, NULL, 0);
    grid->SetColWidth(1, 4, 400, NULL, 0);
    grid->SetRowHeight(0, 90, 20, NULL, 0);
    m_dc.CreateCompatibleDC(NULL);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  CGXProperties* Props() { return grid->GetParam()->GetProperties(); }
  // Begins printing and prints every page; records each page's first row and column.
  int PrintAll(CPrintInfo& info, std::vector<std::pair<DWORD, DWORD>>* pFirst = NULL) {
    grid->OnGridBeginPrinting(&m_dc, &info);
    const int nPages = (int)info.GetMaxPage();
    for (int p = 1; p <= nPages; ++p) {
      info.m_nCurPage = (UINT)p;
      grid->OnGridPrint(&m_dc, &info);
      if (pFirst != NULL) pFirst->push_back({grid->m_nPrintTopRow, grid->m_nPrintLeftCol});
    }
    grid->OnGridEndPrinting(&m_dc, &info);
    return nPages;
  }
  std::unique_ptr<CTestGrid> grid;
  CDC m_dc;
};

TEST_F(PrintTest, PagesRunAcrossOrDownTheBands) {
  ASSERT_NE(grid->GetFeature(gxFeaturePrint), nullptr);
  // 2 columns of 400 fit beside the header column (1088 - 40): column bands 1, 3; rows of 20
  // after the header row: 35 a page (736 - 20), row bands 1, 36, 71.
  for (BOOL bOrder : {FALSE, TRUE}) {
    Props()->m_bPageOrder = bOrder;
    CPrintInfo info;
    std::vector<std::pair<DWORD, DWORD>> first;
    EXPECT_EQ(PrintAll(info, &first), 6);
    ASSERT_EQ(first.size(), 6u);
    if (!bOrder) EXPECT_EQ(first[1], std::make_pair(1ul, 3ul));  // row band 1 of column band 2
    else EXPECT_EQ(first[1], std::make_pair(36ul, 1ul));          // row band 2 of column band 1
    EXPECT_EQ(first[5], std::make_pair(71ul, 3ul));
    EXPECT_FALSE(info.m_bContinuePrinting);  // the last page reached the last row and column
    EXPECT_NE(info.m_strPageDesc.Find(" / 6"), -1);
  }
}

TEST_F(PrintTest, EveryColumnPageBreakStartsABandAndFrozenRowsRepeat) {
  grid->SetColWidth(1, 4, 100, NULL, 0);  // all fit on one page width
  Props()->m_awPageLayout2.Add(2);
  Props()->m_awPageLayout2.Add(4);
  grid->GetParam()->m_nFrozenRows = 2;
  CPrintInfo info;
  std::vector<std::pair<DWORD, DWORD>> first;
  PrintAll(info, &first);
  ASSERT_EQ(grid->m_awPrintColBands.GetSize(), 0);  // emptied at the end
  // Column bands 1, 2, 4; row bands after the frozen rows: 3, 36, 69 (33 rows a page: the
  // frozen rows take their place on every page).
  ASSERT_EQ(first.size(), 9u);  // 3 column bands x 3 row bands
  EXPECT_EQ(first[0], std::make_pair(3ul, 1ul));
  EXPECT_EQ(first[1], std::make_pair(3ul, 2ul));
  EXPECT_EQ(first[2], std::make_pair(3ul, 4ul));
  EXPECT_EQ(first[3], std::make_pair(36ul, 1ul));
}

// The layout's spare width is left unused on every page: 24 columns of 80 beside the header
// column (1088 - 40 = 1048) are 13 and 11 a page; leaving 88 of each page, 12 and 12.
TEST_F(PrintTest, TheSpareWidthOfThePageLayoutIsLeftOnEveryPage) {
  grid.reset(new CTestGrid);
  grid->Init(10, 24);
  grid->SetColWidth(0, 0, 40, NULL, 0);
  grid->SetColWidth(1, 24, 80, NULL, 0);
  grid->SetRowHeight(0, 10, 20, NULL, 0);
  const struct {
    int nSpare;
    std::vector<DWORD> bands;
  } cases[] = {
      {0, {1, 14, 25}},
      {88, {1, 13, 25}},
      {-5, {1, 14, 25}},         // no spare
      {5000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSpare);
    Props()->m_nPageLayoutSpare = c.nSpare;
    CPrintInfo info;
    grid->OnGridBeginPrinting(&m_dc, &info);
    std::vector<DWORD> bands;
    for (INT_PTR i = 0; i < grid->m_awPrintColBands.GetSize(); ++i) bands.push_back(grid->m_awPrintColBands[i]);
    EXPECT_EQ(bands, c.bands);
    EXPECT_EQ(info.GetMaxPage(), c.bands.size() - 1);  // one row band
    grid->OnGridEndPrinting(&m_dc, &info);
  }
}

// Each page draws the frozen rows and columns and then its own band of cells.
class CBandRecordingGrid : public CTestGrid {
public:
  std::vector<DWORD> rows, cols;
  void OnDrawTopLeftBottomRight(DWORD r0, DWORD c0, DWORD r1, DWORD c1, CDC* pDC) override {
    rows.clear();
    cols.clear();
    for (DWORD i = r0; i <= r1; ++i) rows.push_back(GetRow(i));
    for (DWORD j = c0; j <= c1; ++j) cols.push_back(GetCol(j));
    CTestGrid::OnDrawTopLeftBottomRight(r0, c0, r1, c1, pDC);
  }
};

TEST_F(PrintTest, EveryPageDrawsTheFrozenCellsAndItsOwnBand) {
  CBandRecordingGrid g;
  g.Init(90, 4);
  g.SetColWidth(0, 0, 40, NULL, 0);
  g.SetColWidth(1, 4, 400, NULL, 0);
  g.SetRowHeight(0, 90, 20, NULL, 0);
  g.GetParam()->m_nFrozenRows = 2;
  g.GetParam()->m_nFrozenCols = 1;
  CPrintInfo info;
  g.OnGridBeginPrinting(&m_dc, &info);
  // Row bands 3, 36, 69; column bands 2, 3, 4 (one 400 column beside the frozen ones).
  ASSERT_EQ(g.m_awPrintRowBands.GetSize(), 4);
  ASSERT_EQ(g.m_awPrintColBands.GetSize(), 4);
  info.m_nCurPage = 5;  // row band 2, column band 2
  g.OnGridPrint(&m_dc, &info);
  std::vector<DWORD> wantRows = {0, 1, 2};
  for (DWORD r = 36; r <= 68; ++r) wantRows.push_back(r);
  EXPECT_EQ(g.rows, wantRows);
  EXPECT_EQ(g.cols, (std::vector<DWORD>{0, 1, 3}));
  g.OnGridEndPrinting(&m_dc, &info);
}

TEST_F(PrintTest, TheSelectionInModeZeroIsOnePageFromTheVisibleTopLeft) {
  grid->SetTopRow(50, 0);
  grid->SetLeftCol(2, 0);
  CPrintInfo info;
  info.m_pPD->m_pd.Flags |= PD_SELECTION;
  std::vector<std::pair<DWORD, DWORD>> first;
  EXPECT_EQ(PrintAll(info, &first), 1);
  EXPECT_EQ(first[0], std::make_pair(50ul, 2ul));
}

TEST_F(PrintTest, ThePreviewOpensOnThePageOfTheVisibleTopLeftCell) {
  grid->SetTopRow(40, 0);
  grid->SetLeftCol(3, 0);
  CPrintInfo info;
  info.m_bPreview = TRUE;
  grid->OnGridBeginPrinting(&m_dc, &info);
  EXPECT_EQ(info.m_nCurPage, 4u);  // row band 2, column band 2 of 2
  grid->OnGridEndPrinting(&m_dc, &info);
}

TEST_F(PrintTest, HeaderTokens) {
  CGXGridPrintImp imp;
  CGXProperties* p = Props();
  p->m_sTokenValues.SetSize(6);
  p->m_sTokenValues[2] = "3";
  p->m_sTokenValues[3] = "7";
  char year[8];
  const time_t now = ::time(NULL);
  strftime(year, sizeof(year), "%Y", localtime(&now));
  const struct {
    const char* pszIn;
    CString sOut;
  } cases[] = {
      {"$D{%Y}", year},
      {"$d{%Y}!", CString(year) + "!"},
      {"page $P/$n", "page 3/7"},
      {"$D{%Q}", ""},    // a conversion strftime does not know: empty, no abort
      {"$D{%", "%"},     // no closing brace: "%c" is used and the rest stays
      {"plain $ text", "plain $ text"},
  };
  for (const auto& c : cases) {
    CString s = imp.ParseHeaderFooterText(p, c.pszIn);
    if (CString(c.pszIn) == "$D{%") EXPECT_TRUE(s.Right(2) == "{%") << s;
    else EXPECT_STREQ(s, c.sOut) << c.pszIn;
  }
}

}  // namespace gxprint

namespace gxprint {

// The margins and the page header and footer go through the grid's own entries, so a
// program's grid can change them: a wider margin moves every page, and each printed page
// asks once for its header and footer.
class CMarginGrid : public CTestGrid {
public:
  void AdjustPrintRect(CDC* pDC, CPrintInfo* pInfo) override {
    CTestGrid::AdjustPrintRect(pDC, pInfo);
    pInfo->m_rectDraw.left += m_nExtraLeft;
  }
  void PrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) override {
    pages.push_back(pInfo->m_nCurPage);
    CTestGrid::PrintHeaderAndFooter(pDC, pInfo);
  }
  int m_nExtraLeft = 0;
  std::vector<UINT> pages;
};

TEST_F(PrintTest, MarginsAndHeaderFooterGoThroughTheGrid) {
  CMarginGrid margin;
  margin.Init(90, 4);
  margin.SetColWidth(0, 0, 40, NULL, 0);
  margin.SetColWidth(1, 4, 400, NULL, 0);
  margin.SetRowHeight(0, 90, 20, NULL, 0);
  CPrintInfo info;
  margin.OnGridBeginPrinting(&m_dc, &info);
  const CRect plain = info.m_rectDraw;
  EXPECT_EQ(plain.left, Props()->m_nLeftMargin);
  EXPECT_EQ(plain.top, Props()->m_nTopMargin);
  margin.OnGridEndPrinting(&m_dc, &info);
  margin.m_nExtraLeft = 50;
  CPrintInfo wide;
  margin.OnGridBeginPrinting(&m_dc, &wide);
  EXPECT_EQ(wide.m_rectDraw.left, plain.left + 50);
  const int nPages = (int)wide.GetMaxPage();
  for (int p = 1; p <= nPages; ++p) {
    wide.m_nCurPage = (UINT)p;
    margin.OnGridPrint(&m_dc, &wide);
  }
  margin.OnGridEndPrinting(&m_dc, &wide);
  ASSERT_EQ((int)margin.pages.size(), nPages);
  for (int p = 0; p < nPages; ++p) EXPECT_EQ(margin.pages[(size_t)p], (UINT)(p + 1));
}

// Printing evaluates floating text again at the printer's sizes in pools of its own, which
// live from the begin to the end of printing; the screen's pools are left alone.
TEST_F(PrintTest, PrintingKeepsItsOwnFloatingPoolsUntilTheEnd) {
  GXRegisterFloatCells();
  grid->EnableFloatCells();
  static_cast<CGXGridFloatCellsImp*>(grid->GetFeature(gxFeatureFloatCells))->SetFloatCellsMode(grid.get(), 1, FALSE);
  CGXGridParam* p = grid->GetParam();
  CGXSpanCellPool* pScreen = p->m_pFloatCellsPool;
  ASSERT_NE(pScreen, nullptr);
  CPrintInfo info;
  grid->OnGridBeginPrinting(&m_dc, &info);
  ASSERT_NE(p->m_pPrintFloatCellsPool, nullptr);
  ASSERT_NE(p->m_pDelayedPrintFloatCellsPool, nullptr);
  ASSERT_EQ(p->m_pDelayedPrintFloatCellsPool->GetCount(), 1);
  const CGXRange& pending = p->m_pDelayedPrintFloatCellsPool->GetAt(0)->m_range;
  EXPECT_EQ(pending.top, 1u);
  EXPECT_EQ(pending.bottom, 90u);
  info.m_nCurPage = 1;
  grid->OnGridPrint(&m_dc, &info);
  grid->OnGridEndPrinting(&m_dc, &info);
  EXPECT_EQ(p->m_pPrintFloatCellsPool, nullptr);
  EXPECT_EQ(p->m_pDelayedPrintFloatCellsPool, nullptr);
  EXPECT_EQ(p->m_pFloatCellsPool, pScreen);
}

TEST_F(PrintTest, APageDrawsItsFrameCellsAndFooter) {
  CBitmap bmp;
  HDC hScreen = ::GetDC(NULL);
  bmp.Attach(::CreateCompatibleBitmap(hScreen, 1280, 1024));
  ::ReleaseDC(NULL, hScreen);
  CBitmap* pOld = m_dc.SelectObject(&bmp);
  m_dc.PatBlt(0, 0, 1280, 1024, WHITENESS);
  grid->SetValueRange(CGXRange(1, 1, 1, 1), "cell text");
  CPrintInfo info;
  grid->OnGridBeginPrinting(&m_dc, &info);
  info.m_nCurPage = 1;
  grid->OnGridPrint(&m_dc, &info);
  grid->OnGridEndPrinting(&m_dc, &info);
  // Centred horizontally: 40 + 800 of 1088 leaves 124 each side of the margin of 96.
  const int x = 96 + 124, y = 144;
  EXPECT_EQ(m_dc.GetPixel(x - 1, y + 100) & 0xFFFFFF, 0u);  // the frame's left edge
  auto darkIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += (m_dc.GetPixel(xx, yy) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  };
  EXPECT_GT(darkIn(x + 41, y + 21, x + 200, y + 40), 10);  // the text of cell (1, 1)
  EXPECT_GT(darkIn(1280 - 96 - 120, 1024 - 144, 1280 - 96, 1024 - 30), 5);  // the footer's "1/6"
  m_dc.SelectObject(pOld);
}

// The frame lies just outside the printed cells; with grid lines on the right and bottom of
// cells it comes one pixel in, onto the cells' own last lines.
TEST_F(PrintTest, TheFrameFollowsTheSideTheGridLinesAreOn) {
  CBitmap bmp;
  HDC hScreen = ::GetDC(NULL);
  bmp.Attach(::CreateCompatibleBitmap(hScreen, 1280, 1024));
  ::ReleaseDC(NULL, hScreen);
  CBitmap* pOld = m_dc.SelectObject(&bmp);
  // Centred: 40 + 800 wide from x = 220; 20 + 35 x 20 high from y = 144.
  const int x = 96 + 124, y = 144, cx = 840, cy = 720;
  struct Case {
    int nGridLineStyle;
    BOOL bOuterPixel;  // the frame's second pixel lies one past the printed cells
  } cases[] = {{0, TRUE}, {1, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nGridLineStyle);
    m_dc.PatBlt(0, 0, 1280, 1024, WHITENESS);
    grid->GetParam()->m_nGridLineStyle = c.nGridLineStyle;
    CPrintInfo info;
    grid->OnGridBeginPrinting(&m_dc, &info);
    info.m_nCurPage = 1;
    grid->OnGridPrint(&m_dc, &info);
    grid->OnGridEndPrinting(&m_dc, &info);
    auto dark = [&](int px, int py) { return (m_dc.GetPixel(px, py) & 0xFFFFFF) != 0xFFFFFF; };
    EXPECT_TRUE(dark(x - 1, y + 100));      // left edge
    EXPECT_TRUE(dark(x + 100, y - 1));      // top edge
    EXPECT_TRUE(dark(x + cx, y + 100));  // right edge
    EXPECT_TRUE(dark(x + 100, y + cy));  // bottom edge
    EXPECT_EQ(dark(x + cx + 1, y + 100), c.bOuterPixel);
    EXPECT_EQ(dark(x + 100, y + cy + 1), c.bOuterPixel);
    EXPECT_FALSE(dark(x + cx + 2, y + 100));
    EXPECT_FALSE(dark(x + 100, y + cy + 2));
  }
  m_dc.SelectObject(pOld);
}

// Header lines are measured and drawn each in its own font: a 16-point line is taller than an
// 8-point one, lines add up per section, and a line without a font of its own is measured in
// the font the printing selected (the standard style's).
TEST_F(PrintTest, HeaderLinesUseTheirOwnFonts) {
  CGXGridPrintImp imp;
  CGXStyle standard;
  standard.SetFont(CGXFont().SetFaceName("Arial").SetSize(8));
  auto height = [&](std::initializer_list<double> sizes) {
    CGXData data;
    data.StoreRowCount(10);
    data.StoreColCount(3);
    DWORD r = 1;
    for (double d : sizes) {
      CGXStyle line;
      line.SetValue("X");
      if (d > 0) line.SetFont(CGXFont().SetSize(d));
      data.StoreStyleRowCol(r++, 2, &line, gxCopy, gxCellStyles);
    }
    return imp.CalcHeaderFooterHeight(Props(), &m_dc, data, &standard);
  };
  const int h8 = height({8}), h16 = height({16}), hPlain = height({0});
  EXPECT_GT(h16, h8 + 4);
  EXPECT_EQ(height({16, 8}), h16 + h8);
  EXPECT_EQ(hPlain, m_dc.GetTextExtent("X", 1).cy) << "a line without a font keeps the selected one";
  EXPECT_EQ(height({}), 0);
}

}  // namespace gxprint
