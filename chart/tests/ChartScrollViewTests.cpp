// ChartScrollViewTests.cpp - the scrolling chart view: its default page, tiling a fixed
// rectangle over printer pages and putting the chart back, the clipboard copy at the total
// scroll size and the BMP and JPEG exports at the client size, read back with the image
// classes; the embeddable view's component lookup.
#include <afxext.h>

#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SECImage.h"
#include "SRGScrollView.h"
#include "SRGraphDisplay.h"

namespace {

// A frame with an embeddable scroll view over a bar chart, smaller than the chart's page.
struct ScrollFrame {
  ScrollFrame() {
    SRGraphDisplay* d = new SRGraphDisplay;
    d->SetLogicalRect(5, 5, 95, 95);
    g.AddComponent(d);
    d->SetGraphKind(0x03, 0x02);
    for (int i = 0; i < 6; i++) g.SetValue(i, 0, 10.0 + 7 * i, 0);
    frame = new CFrameWnd;
    frame->Create(NULL, "chart scroll view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 340));
    view = new SREScrollView;
    view->SetGraph(&g);
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 300), frame,
                 AFX_IDW_PANE_FIRST, NULL);
    view->SendMessage(WM_INITIALUPDATE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
  }
  ~ScrollFrame() { frame->DestroyWindow(); }
  SIZE Client() {
    RECT rc;
    view->GetClientRect(&rc);
    return {rc.right, rc.bottom};
  }
  SRGraph g;
  CFrameWnd* frame;
  SREScrollView* view;
};

}  // namespace

TEST(ChartScrollView, InitialUpdateGivesAChartWithoutFixedRectangleA1024x768Page) {
  ScrollFrame f;
  EXPECT_EQ(1, f.g.m_nUseFixedRect);
  const RECT page = {0, 0, 1024, 768};
  EXPECT_TRUE(::EqualRect(&page, &f.g.m_rcFixed));
  EXPECT_EQ(CSize(1024, 768), f.view->GetTotalSize());
  f.g.m_rcFixed = {0, 0, 500, 200};  // a chart with its own rectangle keeps it as the page
  f.view->SendMessage(WM_INITIALUPDATE);
  EXPECT_EQ(CSize(500, 200), f.view->GetTotalSize());
}

TEST(ChartScrollView, FixedRectangleTilesOverPagesAndIsPutBack) {
  FakePrinter printer;
  const struct {
    RECT rc;
    UINT nPage;
    int nAcross, nDown;
    POINT org;
  } cases[] = {
      {{0, 0, 12000, 6600}, 2, 3, 1, {4800, 0}},  // 2.5 pages wide, one page high
      {{0, 0, 12000, 6600}, 3, 3, 1, {9600, 0}},
      {{0, 0, 4800, 6601}, 2, 1, 2, {0, 6600}},   // one unit past the page's foot
      {{0, 0, 9000, 13000}, 4, 2, 2, {4800, 6600}},
  };
  for (const auto& c : cases) {
    SREScrollView view;
    SRGraph g;
    view.SetGraph(&g);
    g.m_rcFixed = c.rc;
    g.m_nUseFixedRect = 1;
    g.m_nPlacement = 7;
    CPrintInfo info;
    view.OnBeginPrinting(printer.DC(), &info);
    EXPECT_EQ(c.nAcross, view.GetPageLayout().m_nPagesAcross);
    EXPECT_EQ(c.nDown, view.GetPageLayout().m_nPagesDown);
    EXPECT_EQ((UINT)(c.nAcross * c.nDown), info.GetMaxPage());
    info.m_nCurPage = c.nPage;
    view.OnPrepareDC(printer.DC(), &info);
    POINT org;
    ::GetWindowOrgEx(printer.DC()->m_hDC, &org);
    EXPECT_EQ(c.org.x, org.x) << c.nPage;
    EXPECT_EQ(c.org.y, org.y) << c.nPage;
    view.OnEndPrinting(printer.DC(), &info);
    EXPECT_EQ(7, g.m_nPlacement);  // layout off: the placement is untouched
    EXPECT_TRUE(::EqualRect(&c.rc, &g.m_rcFixed));
    EXPECT_EQ(1, g.m_nUseFixedRect);
  }
}

TEST(ChartScrollView, PageLayoutAppliesForOnePrintOnly) {
  FakePrinter printer;
  SREScrollView view;
  SRGraph g;
  view.SetGraph(&g);
  g.m_nPlacement = 5;
  SRGPageLayout& layout = view.GetPageLayout();
  layout.m_nUseLayout = 1;
  layout.m_nLayout = 11;  // upper half: a quarter inch short of the middle whatever the mode
  layout.m_nVAlign = 3;
  layout.m_dVMargin = 2.0;
  CPrintInfo info;
  view.OnBeginPrinting(printer.DC(), &info);
  const RECT half = {150, 1200, 4650, 3300 - 150};
  EXPECT_TRUE(::EqualRect(&half, &g.m_rcFixed));
  EXPECT_EQ(0x24, g.m_nPlacement);
  EXPECT_EQ(1u, info.GetMaxPage());
  view.OnEndPrinting(printer.DC(), &info);
  EXPECT_EQ(5, g.m_nPlacement);
  EXPECT_EQ(0, g.m_nUseFixedRect);
  EXPECT_TRUE(::IsRectEmpty(&g.m_rcFixed));
}

TEST(ChartScrollView, CopyTakesTheTotalSizeAndExportsTheClientSize) {
  ScrollFrame f;
  const SIZE client = f.Client();
  ASSERT_LT(client.cx, 1024);
  f.view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  ASSERT_TRUE(::OpenClipboard(NULL));
  HBITMAP hBitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
  ASSERT_TRUE(hBitmap != NULL);
  BITMAP bm;
  ::GetObjectA(hBitmap, sizeof(bm), &bm);
  HDC hMem = ::CreateCompatibleDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
  int nInk = 0;  // the bars are in the picture, not a blank page
  for (int y = 0; y < bm.bmHeight; y += 8)
    for (int x = 0; x < bm.bmWidth; x += 8) nInk += ::GetPixel(hMem, x, y) != RGB(255, 255, 255);
  ::SelectObject(hMem, hOld);
  ::DeleteDC(hMem);
  ::CloseClipboard();
  EXPECT_GT(nInk, 100);
  EXPECT_EQ(1024, bm.bmWidth);
  EXPECT_EQ(768, bm.bmHeight);
  const RECT page = {0, 0, 1024, 768};  // the chart's page is put back after the copy
  EXPECT_TRUE(::EqualRect(&page, &f.g.m_rcFixed));

  const std::string bmp = ChartTempPath("chart-scroll.bmp"), jpg = ChartTempPath("chart-scroll.jpg");
  ::DeleteFileA(bmp.c_str());
  ::DeleteFileA(jpg.c_str());
  ASSERT_TRUE(f.view->SaveAsBmp(bmp.c_str()));
  ASSERT_TRUE(f.view->SaveAsJpeg(jpg.c_str()));
  talvoro::foundation::SECDib dib;
  ASSERT_TRUE(dib.LoadImage(bmp.c_str()));
  EXPECT_EQ(client.cx, dib.GetWidth());
  EXPECT_EQ(client.cy, dib.GetHeight());
  talvoro::foundation::SECJpeg jpeg;
  ASSERT_TRUE(jpeg.LoadImage(jpg.c_str()));
  EXPECT_EQ(client.cx, jpeg.GetWidth());
  EXPECT_EQ(client.cy, jpeg.GetHeight());
  int nBoxes = 0;  // a save that cannot write is told and not taken for done
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook([](const AFX_PROMPT&, void* p) -> int { return ++*static_cast<int*>(p), IDOK; },
                                            &nBoxes, &pPrev);
  EXPECT_FALSE(f.view->SaveAsJpeg(ChartTempPath("no-such-folder\\chart.jpg").c_str()));
  AfxSetPromptHook(pfnOld, pPrev);
  EXPECT_EQ(1, nBoxes);
}

TEST(ChartScrollView, ComponentFromPointTakesTheLastComponentThere) {
  ScrollFrame f;
  SRGraphComponent* pBack = new SRGraphBackground;
  pBack->SetLogicalRect(0, 0, 100, 100);
  f.g.AddComponent(pBack);
  f.view->Invalidate();
  f.view->UpdateWindow();
  EXPECT_EQ(pBack, f.view->ComponentFromPoint(50, 50));
  EXPECT_EQ(NULL, f.view->ComponentFromPoint(-5, -5));
}
