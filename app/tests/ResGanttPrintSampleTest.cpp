// Printing the resource Gantt chart of the planned sample factory the way a planner prints it:
// the File menu's print commands on the active chart, the pages the program's print cycle
// makes (recorded into an enhanced metafile on the default printer's pages and played page by
// page onto a bitmap of the page's size at 96 dpi), the print preview in the main window, and
// the chart on the screen as it was after each of them.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ResGanttSampleFixture.h"
#include "CQResGanttV.h"
#include "QVParamAccess.h"
#include "QvTestImage.h"
#include "SamplePrintFile.h"

namespace {

class ResGanttPrintOnSample : public ResGanttOnSample {
protected:
  // The planned sample's chart on its first plan week, from 06:00 of the first day.
  CQResGanttV* OpenPlannedChart() {
    std::string dsn;
    if (!StartSample(dsn)) {
      ADD_FAILURE() << "the program started on the sample factory's database";
      return NULL;
    }
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) {
      ADD_FAILURE() << (LPCSTR)app_->requestMessage;
      return NULL;
    }
    if (!ShowFirstPlanWeek()) return NULL;
    CQResGanttV* v = OpenChart();
    if (v == NULL) return NULL;
    v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
    v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
    return v;
  }
  static std::string Golden(const char* pszName) {
    return QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/" + pszName);
  }
  // The menu's answer for a command: enabled or greyed (a command nobody handles is greyed).
  BOOL Enabled(UINT nID) {
    struct Probe : CCmdUI {
      BOOL bEnabled = TRUE;
      void Enable(BOOL b) override {
        bEnabled = b;
        m_bEnableChanged = TRUE;
      }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), TRUE);
    return probe.bEnabled;
  }
};

}  // namespace

// The default print (no fitting, no print period) of the sample's four text columns of 150
// pixels: every page keeps at least half its width for the chart, the chart's period runs on
// across the pages, and every page names the day it starts in.
TEST_F(ResGanttPrintOnSample, PagesKeepHalfTheirWidthForTheChartAndNameTheirDays) {
  CQResGanttV* v = OpenPlannedChart();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(0, v->ViewSettings().nPrintPage) << "no fitting by default";
  ASSERT_EQ(0, v->ViewSettings().nPrintRange);
  const QvGanttScreen screen = QvGanttScreenOf(v);
  int nText = 0;
  for (DWORD c = 1; c <= 5; ++c) nText += v->GetColWidth(c);
  ASSERT_EQ(600, nText) << "four text columns of 150";

  // The print cycle on the printer's pages, looked at between its begin and its end.
  CDC dcPrinter;
  ASSERT_TRUE(AfxGetDocManager()->CreatePrinterDC(dcPrinter)) << "the prefix's file printer";
  {
    CPrintInfo info;
    info.m_pPD->m_pd.hDC = dcPrinter.m_hDC;
    ASSERT_TRUE(v->OnPreparePrinting(&info));
    v->OnBeginPrinting(&dcPrinter, &info);
    const int nPage = v->m_rectPrint.Width();
    int nFrozen = 0;
    for (DWORD c = 0; c <= QVGANTT_FROZEN_COLS; ++c) nFrozen += v->GetColWidth(c);
    EXPECT_LE(nFrozen, nPage / 2) << "the row header and the text columns on a page of " << nPage;
    EXPECT_LT(nPage / 2 - 60, nFrozen) << "narrowed no more than to half the page";
    for (DWORD c = 2; c <= 4; ++c) EXPECT_EQ(v->GetColWidth(1), v->GetColWidth(c)) << "in proportion, column " << c;
    // Every page but the last holds at least half a page of the chart.
    const CDWordArray& bands = v->m_awPrintColBands;
    ASSERT_LE(3, bands.GetSize()) << "the week runs across pages";
    for (INT_PTR b = 0; b + 2 < bands.GetSize(); ++b)
      EXPECT_LE(nPage / 2 - 60, v->CalcSumOfColWidths(bands[b], bands[b + 1] - 1)) << "page band " << b;
    EXPECT_EQ(QVGANTT_FIRST_TIME_COL + v->TimeColumnCount(), static_cast<int>(bands[bands.GetSize() - 1]));
    v->OnEndPrinting(&dcPrinter, &info);
    info.m_pPD->m_pd.hDC = NULL;
  }
  EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the print";

  // The whole print through the program's print loop.
  QvMetaFilePrint print(v);
  ASSERT_TRUE(print.IsPrinted());
  const std::vector<std::vector<std::string>> texts = print.Texts();
  ASSERT_LE(3u, texts.size());
  for (size_t p = 0; p < texts.size(); ++p) {
    bool bDay = false, bTitle = false;
    for (const std::string& s : texts[p]) {
      bDay = bDay || ResGanttIsDayLabel(s);
      bTitle = bTitle || s == "資源ｺｰﾄﾞ";
    }
    EXPECT_TRUE(bDay) << "page " << p + 1 << " names its day";
    EXPECT_TRUE(bTitle) << "page " << p + 1 << " has the text columns";
  }
  EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the print";
  const QvImage page = print.Page(2);
  ASSERT_LT(0, page.width);
  EXPECT_TRUE(QvMatchesGolden(page, Golden("resgantt_print_default.bmp"), 8, 200));
}

// Fitting to one page across and one down puts the week with every resource on one page; the
// screen's column width, row heights and period come back afterwards.
TEST_F(ResGanttPrintOnSample, FittingToOnePageLaysTheWeekOnIt) {
  CQResGanttV* v = OpenPlannedChart();
  ASSERT_NE(nullptr, v);
  const QvGanttScreen screen = QvGanttScreenOf(v);
  v->ViewSettings().nPrintPage = 1;
  v->ViewSettings().nPrintPageNumHor = 1;
  v->ViewSettings().nPrintPageNumVer = 1;
  QvMetaFilePrint print(v);
  ASSERT_TRUE(print.IsPrinted());
  const std::vector<std::vector<std::string>> texts = print.Texts();
  ASSERT_EQ(1u, texts.size());
  // The day cells are narrow on the page: their labels are cut to what fits ("2027/01").
  int nDays = 0;
  for (const std::string& s : texts[0]) nDays += s.compare(0, 7, "2027/01") == 0 ? 1 : 0;
  EXPECT_EQ(5, nDays) << "the days of the shown period";
  EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the print";
  const QvImage page = print.Page(1);
  ASSERT_LT(0, page.width);
  EXPECT_TRUE(QvMatchesGolden(page, Golden("resgantt_print_fit1.bmp"), 8, 200));
}

// The preview from the File menu in two-page mode: both pages inside the preview, which lies
// inside the main window, with the grid's row lines drawn although the page is scaled down;
// closing it (by its own command or the main window's close box) gives the chart back as it
// was and keeps the program.
TEST_F(ResGanttPrintOnSample, ThePreviewShowsTwoPagesWithTheirRowLines) {
  CQResGanttV* v = OpenPlannedChart();
  ASSERT_NE(nullptr, v);
  const QvGanttScreen screen = QvGanttScreenOf(v);
  Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CWnd* pPane = CWnd::FromHandlePermanent(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST));
  auto* pPreview = dynamic_cast<CPreviewView*>(pPane);
  ASSERT_NE(nullptr, pPreview) << "the preview in the main window";
  if (pPreview->GetPageCount() != 2) Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE, 0);
  ASSERT_EQ(2u, pPreview->GetPageCount());
  CRect rcPreview, rcClient;
  pPreview->GetWindowRect(rcPreview);
  Frame()->GetClientRect(rcClient);
  Frame()->ClientToScreen(rcClient);
  CRect rcBoth;
  rcBoth.IntersectRect(rcPreview, rcClient);
  EXPECT_EQ(rcPreview, rcBoth) << "the preview inside the main window";
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(pPreview->m_hWnd, img, true));
  // Both pages inside the picture: white paper, left and right of the middle.
  const COLORREF crPaper = RGB(255, 255, 255);
  EXPECT_EQ(crPaper, img.ColorAt(img.width / 4, img.height / 2));
  EXPECT_EQ(crPaper, img.ColorAt(img.width * 3 / 4, img.height / 2));
  // Row lines: down the first page's first text column, a line between every two printed rows.
  int x = 0;
  for (int i = 0; i < img.width / 2 && x == 0; ++i)
    if (img.ColorAt(i, img.height / 2) == crPaper) x = i;
  ASSERT_LT(0, x) << "the first page's paper";
  const int nFirstTextX = x + (img.width / 2 - x) / 8;
  int nLines = 0;
  bool bInLine = false;
  for (int y = 0; y < img.height; ++y) {
    const COLORREF c = img.ColorAt(nFirstTextX, y);
    const bool bLine = c != crPaper && c != static_cast<COLORREF>(0x80FFFF) && GetRValue(c) < 200;
    if (bLine && !bInLine) ++nLines;
    bInLine = bLine;
  }
  EXPECT_LE(8, nLines) << "row lines down the text column at x " << nFirstTextX;
  EXPECT_TRUE(QvMatchesGolden(img, Golden("resgantt_preview_two_pages.bmp"), 8, 300));
  EXPECT_EQ(1, Frame()->previewMode);
  const struct {
    const char* pszHow;
    UINT nMessage;
    WPARAM wParam;
  } closes[] = {{"the preview's close", WM_COMMAND, AFX_ID_PREVIEW_CLOSE}, {"the close box", WM_CLOSE, 0}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.pszHow);
    if (c.nMessage == WM_CLOSE) {
      Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
      ASSERT_EQ(1, Frame()->previewMode);
    }
    CPromptScript prompts(IDCANCEL);
    Frame()->SendMessage(c.nMessage, c.wParam, 0);
    EXPECT_EQ(0, prompts.GetCount()) << "the program does not end";
    ASSERT_TRUE(::IsWindow(Frame()->m_hWnd));
    EXPECT_EQ(0, Frame()->previewMode);
    EXPECT_EQ(v, Frame()->GetViewInf(static_cast<UINT>(CQResGanttV::VIEW_KIND))->frame->GetActiveView());
    EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the preview";
  }
}

// The File menu carries print, print preview and the printer set-up after the page setup,
// each with its status-bar prompt; print and preview are greyed until a view can print and
// enabled with the chart active.
TEST_F(ResGanttPrintOnSample, TheFileMenuPrintsTheActiveChart) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  HMENU hFile = ::GetSubMenu(::GetMenu(Frame()->m_hWnd), 0);
  ASSERT_NE(nullptr, hFile);
  int nSetup = -1;
  for (int i = 0; i < ::GetMenuItemCount(hFile); ++i)
    if (::GetMenuItemID(hFile, i) == 32857) nSetup = i;
  ASSERT_LE(0, nSetup) << "the page setup";
  const UINT commands[3] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(commands[k], ::GetMenuItemID(hFile, nSetup + 1 + k)) << k;
    CString strPrompt;
    EXPECT_TRUE(strPrompt.LoadString(commands[k]) && strPrompt.Find('\n') > 0) << commands[k];
  }
  EXPECT_FALSE(Enabled(ID_FILE_PRINT)) << "no view to print";
  EXPECT_FALSE(Enabled(ID_FILE_PRINT_PREVIEW));
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  QVGanttSetClock(&ResGanttSampleClock);
  ASSERT_NE(nullptr, OpenChart());
  for (UINT nID : commands) EXPECT_TRUE(Enabled(nID)) << nID << " with the chart active";
}
