// Printing the charts beside the resource Gantt on the planned sample factory: the lot Gantt,
// the resource load graph and the due-date graph, through the program's print cycle and the
// File menu's print preview. Each has five text columns of 150 pixels by default, wider than
// half a page: every page keeps at least half its width for the chart, and the pages run on
// through the chart's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQDelivEvalV.h"
#include "CQLotGanttV.h"
#include "CQResLoadV.h"
#include "QVEvalViews.h"
#include "QVItemLoadViews.h"
#include "ResGanttSampleFixture.h"
#include "SamplePrintFile.h"

namespace {

struct PrintedChart {
  const char* pszName;
  UINT nKind;
  const char* pszPreviewGolden;
};

const PrintedChart kPrintedCharts[] = {
    {"lot Gantt", CQLotGanttV::VIEW_KIND, "lotgantt_preview_two_pages.bmp"},
    {"load graph", CQResLoadV::VIEW_KIND, "resload_preview_two_pages.bmp"},
    {"due-date graph", CQDelivEvalV::VIEW_KIND, "deliveval_preview_two_pages.bmp"},
};

class GanttPrintOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    for (const PrintedChart& c : kPrintedCharts) CMainFrame::SetViewClass(c.nKind, NULL);
    ResGanttOnSample::TearDown();
  }
  bool StartPlanned() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) return false;
    if (!ShowFirstPlanWeek()) return false;
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
    QVRegisterItemLoadViews(&CMainFrame::SetViewClass);
    QVRegisterEvalViews(&CMainFrame::SetViewClass);
    return true;
  }
  // The kind's view, alone in the main window, in a child frame of the sample pictures' size.
  CQGridView* Open(UINT nKind) {
    if (m_pOpen != NULL) m_pOpen->DestroyWindow();
    m_pOpen = NULL;
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    CFrameWnd* pFrame = Frame()->OpenNewView(nKind, FALSE);
    if (pFrame == NULL) return NULL;
    auto* pView = dynamic_cast<CQGridView*>(pFrame->GetActiveView());
    if (pView == NULL) return NULL;
    m_pOpen = pFrame;
    pFrame->ShowWindow(SW_SHOWNORMAL);
    CRect rcFrame, rcClient;
    pFrame->GetWindowRect(rcFrame);
    pView->GetClientRect(rcClient);
    pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + kResGanttSampleWidth - rcClient.Width(),
                         rcFrame.Height() + kResGanttSampleHeight - rcClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
    pView->SetTopRow(2);
    return pView;
  }
  // What the screen shows of the columns: every width, the top-left cell.
  static std::vector<int> Columns(CQGridView* v) {
    std::vector<int> w{static_cast<int>(v->GetLeftCol()), static_cast<int>(v->GetTopRow())};
    for (DWORD c = 0; c <= v->GetColCount(); ++c) w.push_back(v->GetColWidth(c));
    return w;
  }
  CFrameWnd* m_pOpen = NULL;
};

}  // namespace

// The print cycle on the printer's pages: the row header and text columns take at most half of
// every page, narrowed in proportion; pages 1 and 2 each hold a different run of the chart's
// columns, at least a third of the page wide; the screen's columns come back afterwards.
TEST_F(GanttPrintOnSample, EveryPageShowsTheChartBesideNarrowedTextColumns) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  for (const PrintedChart& c : kPrintedCharts) {
    SCOPED_TRACE(c.pszName);
    CQGridView* v = Open(c.nKind);
    ASSERT_NE(nullptr, v);
    CDC dcPrinter;
    ASSERT_TRUE(AfxGetDocManager()->CreatePrinterDC(dcPrinter)) << "the prefix's file printer";
    const std::vector<int> screen = Columns(v);
    std::vector<int> texts;
    int nScreenText = v->GetColWidth(0);
    for (DWORD col = 1; col <= 5; ++col) {
      texts.push_back(v->GetColWidth(col));
      nScreenText += texts.back();
    }
    {
      CPrintInfo info;
      info.m_pPD->m_pd.hDC = dcPrinter.m_hDC;
      ASSERT_TRUE(v->OnPreparePrinting(&info));
      v->OnBeginPrinting(&dcPrinter, &info);
      const int nPage = v->m_rectPrint.Width();
      ASSERT_LT(nPage / 2, nScreenText) << "the screen's text columns are wider than half the page";
      const int nFrozen = v->CalcSumOfColWidths(0, v->GetFrozenCols());
      EXPECT_LE(nFrozen, nPage / 2) << "the row header and the text columns on a page of " << nPage;
      EXPECT_LT(nPage / 2 - 10, nFrozen) << "narrowed no more than to half the page";
      for (DWORD col = 1; col <= 5; ++col)
        EXPECT_EQ(texts[col - 1] != 0, v->GetColWidth(col) != 0) << "the same columns shown: " << col;
      const CDWordArray& bands = v->m_awPrintColBands;
      ASSERT_LE(3, bands.GetSize()) << "the chart runs across two pages at least";
      EXPECT_EQ(v->GetFrozenCols() + 1, bands[0]) << "page 1 starts at the chart's first column";
      for (INT_PTR b = 0; b < 2; ++b) {
        EXPECT_LT(bands[b], bands[b + 1]) << "page " << b + 1 << " shows chart columns";
        EXPECT_LE(nPage / 3, v->CalcSumOfColWidths(bands[b], bands[b + 1] - 1)) << "page " << b + 1;
      }
      v->OnEndPrinting(&dcPrinter, &info);
      info.m_pPD->m_pd.hDC = NULL;
    }
    EXPECT_EQ(screen, Columns(v)) << "the screen's columns as before the print";

    // The whole print: pages 1 and 2 print different labels of the chart's scale.
    QvMetaFilePrint print(v);
    ASSERT_TRUE(print.IsPrinted());
    const std::vector<std::vector<std::string>> pages = print.Texts();
    ASSERT_LE(2u, pages.size());
    EXPECT_NE(pages[0], pages[1]) << "pages 1 and 2 show different parts of the chart";
    EXPECT_EQ(screen, Columns(v)) << "the screen's columns as before the print";
  }
}

// The File menu's preview in two-page mode shows both pages with the chart beside the text
// columns; closing it gives the screen back.
TEST_F(GanttPrintOnSample, ThePreviewShowsTheChartOnPagesOneAndTwo) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  for (const PrintedChart& c : kPrintedCharts) {
    SCOPED_TRACE(c.pszName);
    CQGridView* v = Open(c.nKind);
    ASSERT_NE(nullptr, v);
    const std::vector<int> screen = Columns(v);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    CWnd* pPane = CWnd::FromHandlePermanent(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST));
    auto* pPreview = dynamic_cast<CPreviewView*>(pPane);
    ASSERT_NE(nullptr, pPreview) << "the preview in the main window";
    if (pPreview->GetPageCount() != 2) Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE, 0);
    ASSERT_EQ(2u, pPreview->GetPageCount());
    QvImage img;
    ASSERT_TRUE(QvDrawWindow(pPreview->m_hWnd, img, true));
    EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/" + c.pszPreviewGolden), 8, 300));
    {
      CPromptScript prompts(IDCANCEL);
      Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
      EXPECT_EQ(0, prompts.GetCount());
    }
    EXPECT_EQ(0, Frame()->previewMode);
    EXPECT_EQ(screen, Columns(v)) << "the screen's columns as before the preview";
  }
}
