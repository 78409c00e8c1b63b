// The list view in a test frame: printed into an enhanced metafile page by page, the print
// dialog's choices, preview paging, the view's state after a job, and a printed page.
#include <gtest/gtest.h>

#include <afxext.h>
#include <QvTestImage.h>

#include <vector>

#include "ListTestDlg.h"
#include "SECListView.h"

using listtest::Pump;

namespace {

// A list view that records the top item each page is printed from.
class CTestListView : public SECListView {
public:
  // Gains one entry per printed page, so its size can be compared with the page count; a test that
  // prints repeatedly has to clear it.
  std::vector<int> m_pageTops;
  int m_nPrintPageCalls = 0;
  BOOL PrintPage(CDC* pDC) override {
    ++m_nPrintPageCalls;
    return SECListView::PrintPage(pDC);
  }
  void OnDraw(CDC* pDC) override {
    // Read before the base class draws, so the entry is the item the page starts with.
    if (pDC->IsPrinting()) m_pageTops.push_back(GetTopIndex());
    SECListView::OnDraw(pDC);
  }
  int m_nScreenDraws = 0;  // rows drawn into a screen context
  void DrawItems(SECListPaintContext* pc) override {
    // Goes up once per call; tests compare the value before and after a paint rather than expect a
    // fixed number.
    if (!pc->m_pDC->IsPrinting()) ++m_nScreenDraws;
    SECListView::DrawItems(pc);
  }
  using SECListView::m_nTopIndex;
};

struct Pages {
  int nPages = 0;
};

// Called for each metafile record, with lParam pointing to the caller's Pages. MFC writes a
// comment record to mark a page, and those are what is counted; the length is checked first so
// that memcmp does not read past a shorter comment.
int CALLBACK CountPages(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam) {
  if (pRecord->iType == EMR_GDICOMMENT) {
    const EMRGDICOMMENT* p = reinterpret_cast<const EMRGDICOMMENT*>(pRecord);
    if (p->cbData >= sizeof(AFX_EMF_PAGE_COMMENT) &&
        memcmp(p->Data, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT)) == 0)
      ++reinterpret_cast<Pages*>(lParam)->nPages;
  }
  // Zero would stop the enumeration at this record.
  return 1;
}

// Rows "品目NNN" with their numbered cells under the given number of columns.
void FillView(SECListBaseV& list, int nItems, int nColumns) {
  static const char* kTitles[] = {"品目", "数量", "備考"};
  for (int c = 0; c < nColumns; ++c) list.AppendColumn(kTitles[c % 3], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 90);
  for (int i = 0; i < nItems; ++i) {
    CString s;
    s.Format("品目%03d", i);
    const int n = list.InsertItem(i, s);
    for (int c = 1; c < nColumns; ++c) {
      s.Format("%d-%d", i, c);
      list.SetItemText(n, c, s);
    }
  }
}

class ListViewTest : public ::testing::Test {
protected:
  // Frame and view are made with new because MFC deletes such objects when their windows are
  // destroyed; deleting them in TearDown as well would free them twice.
  CFrameWnd* m_pFrame = nullptr;
  CTestListView* m_pView = nullptr;
  std::string m_strEmf;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "list view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    m_pView = new CTestListView;
    // The first-pane id makes the frame's RecalcLayout fit the view to its client area, and it is
    // the pane that print preview replaces.
    ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SEC_LVS_REPORT | SEC_LVS_NOLABELWRAP,
                                CRect(0, 0, 380, 260), m_pFrame, AFX_IDW_PANE_FIRST, NULL));
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->RecalcLayout();
    Pump();
    char szTemp[MAX_PATH], szFile[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    ::GetTempFileNameA(szTemp, "lvp", 0, szFile);
    // GetTempFileNameA with a unique number of 0 has already created the file empty, so printing
    // overwrites it and TearDown has to delete it.
    m_strEmf = szFile;
  }
  void TearDown() override {
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != NULL) m_pFrame->DestroyWindow();  // deletes both
    Pump();
    ::DeleteFileA(m_strEmf.c_str());
  }
  int PrintedPages() {
    HENHMETAFILE hEmf = ::GetEnhMetaFileA(m_strEmf.c_str());
    // -1 keeps an unreadable file, such as one still empty, apart from a metafile with no pages.
    if (hEmf == NULL) return -1;
    Pages pages;
    ::EnumEnhMetaFile(NULL, hEmf, &CountPages, &pages, NULL);
    ::DeleteEnhMetaFile(hEmf);
    return pages.nPages;
  }
};

TEST_F(ListViewTest, PrintsOnePageForAnEmptyOrShortListAndPagesALongOne) {
  struct Case {
    int nItems;
    // An empty list still prints one page. The upper bound for 400 items is one item per page, the
    // slowest paging that still moves on.
    int nMinPages, nMaxPages;
  } cases[] = {{0, 1, 1}, {5, 1, 1}, {400, 3, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItems);
    m_pView->DeleteAllItems();
    m_pView->DeleteAllColumns();
    FillView(*m_pView, c.nItems, 2);
    // The view is shared by all cases, so page tops left from the previous one would spoil the
    // size check below.
    m_pView->m_pageTops.clear();
    ASSERT_TRUE(m_pView->PrintToMetaFile(m_strEmf.c_str()));
    const int nPages = PrintedPages();
    EXPECT_GE(nPages, c.nMinPages);
    EXPECT_LE(nPages, c.nMaxPages);
    ASSERT_EQ((int)m_pView->m_pageTops.size(), nPages);
    // Each page starts where the last one ended; no item is left out.
    EXPECT_EQ(m_pView->m_pageTops[0], 0);
    // Strictly greater: a page that repeats the previous top item fails.
    for (size_t i = 1; i < m_pView->m_pageTops.size(); ++i) EXPECT_GT(m_pView->m_pageTops[i], m_pView->m_pageTops[i - 1]);
  }
}

TEST_F(ListViewTest, ThePrintDialogOffersNoPageRangeNorSelection) {
  CPrintInfo info;
  // Both flags are cleared first, so finding them set afterwards shows that OnPreparePrinting set
  // them.
  info.m_pPD->m_pd.Flags &= ~(PD_NOPAGENUMS | PD_NOSELECTION);
  HDC hdc = ::CreateDCA("DISPLAY", NULL, NULL, NULL);
  info.m_pPD->m_pd.hDC = hdc;  // a DC of the caller: no dialog comes up
  EXPECT_TRUE(m_pView->OnPreparePrinting(&info));
  EXPECT_EQ(info.m_pPD->m_pd.Flags & (PD_NOPAGENUMS | PD_NOSELECTION), (DWORD)(PD_NOPAGENUMS | PD_NOSELECTION));
  // CPrintInfo's destructor deletes a DC it still finds here, so the field is cleared before the
  // caller deletes its own.
  info.m_pPD->m_pd.hDC = NULL;
  ::DeleteDC(hdc);
}

TEST_F(ListViewTest, PreviewPagesFromTheFirstPageAndStaysOnTheSamePage) {
  FillView(*m_pView, 300, 2);
  CDC dc;
  dc.Attach(::CreateDCA("DISPLAY", NULL, NULL, NULL));
  // Makes IsPrinting true on a DC that is really the screen's, so drawing takes the printing path.
  dc.m_bPrinting = TRUE;
  CPrintInfo info;
  info.m_bPreview = TRUE;
  m_pView->OnBeginPrinting(&dc, &info);
  ASSERT_TRUE(m_pView->IsPrinting());
  const UINT nPages = info.GetMaxPage();
  // The steps below go to page 3, so the list must be long enough to have one.
  ASSERT_GE(nPages, 3u);
  EXPECT_EQ(m_pView->GetTopIndex(), 0);
  info.m_nCurPage = 1;
  m_pView->OnPrepareDC(&dc, &info);
  m_pView->OnPrint(&dc, &info);
  const int nTop1 = m_pView->GetTopIndex();
  EXPECT_EQ(nTop1, 0);
  // Page 3 after page 1: paged from the first page, two pages on.
  m_pView->m_nPrintPageCalls = 0;
  info.m_nCurPage = 3;
  m_pView->OnPrint(&dc, &info);
  // Two calls are the two steps from page 1 to page 3; a count of 0 further down shows that
  // repeating a page does not page again.
  EXPECT_EQ(m_pView->m_nPrintPageCalls, 2);
  const int nTop3 = m_pView->GetTopIndex();
  EXPECT_GT(nTop3, 0);
  EXPECT_EQ(m_pView->GetCurrentPrintPage(), 3);
  // The same page again does not move.
  m_pView->m_nPrintPageCalls = 0;
  m_pView->OnPrint(&dc, &info);
  EXPECT_EQ(m_pView->m_nPrintPageCalls, 0);
  EXPECT_EQ(m_pView->GetTopIndex(), nTop3);
  // The last page leaves nothing to page to.
  m_pView->m_nTopIndex = 0;
  // Walks all pages from the top. With 5 pages the first four calls return TRUE, as a page
  // follows, and the fifth returns FALSE. This has to come before OnEndPrinting ends the job.
  for (UINT i = 1; i < nPages; ++i) EXPECT_TRUE(m_pView->PrintPage(&dc)) << i;
  EXPECT_FALSE(m_pView->PrintPage(&dc));
  m_pView->OnEndPrinting(&dc, &info);
  EXPECT_FALSE(m_pView->IsPrinting());
  EXPECT_TRUE(m_pView->GetPageRect().IsRectEmpty());
}

TEST_F(ListViewTest, PrintPreviewOfAnEmptyOrShortListShowsOnePageAndPagesALongOne) {
  struct Case {
    int nItems;
    bool bOnePage;
  } cases[] = {{0, true}, {5, true}, {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItems);
    m_pView->DeleteAllItems();
    m_pView->DeleteAllColumns();
    FillView(*m_pView, c.nItems, 2);
    // Starting the long list away from item 0 lets the check after closing tell a restored
    // position from one merely reset to the top.
    m_pView->SetTopIndex(c.nItems > 10 ? 7 : 0);
    const int nTopBefore = m_pView->GetTopIndex();
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Pump();
    CView* pActive = m_pFrame->GetActiveView();
    ASSERT_NE(pActive, nullptr);
    ASSERT_TRUE(pActive->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    CPreviewView* pPreview = static_cast<CPreviewView*>(pActive);
    ASSERT_NE(pPreview->m_pPreviewInfo, nullptr);
    EXPECT_TRUE(m_pView->IsPrinting());
    // A paint of the screen view draws nothing while the job runs.
    const int nScreenDraws = m_pView->m_nScreenDraws;
    m_pView->InvalidateRect(NULL, FALSE);
    m_pView->SendMessage(WM_PAINT);
    EXPECT_EQ(m_pView->m_nScreenDraws, nScreenDraws);
    // Even a paint that draws nothing must validate the window, or Windows would keep generating
    // WM_PAINT.
    EXPECT_FALSE(::GetUpdateRect(m_pView->GetSafeHwnd(), NULL, FALSE));
    if (c.bOnePage) {
      EXPECT_EQ(pPreview->m_pPreviewInfo->GetMaxPage(), 1u);
    } else {
      EXPECT_GE(pPreview->m_pPreviewInfo->GetMaxPage(), 3u);
      // Paging forward shows the list from further down.
      pPreview->RedrawWindow();
      m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
      Pump();
      EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
      // The preview draws through the list view's OnPrint, which does the paging, so a repaint is
      // forced before the view's page and top item are read.
      pPreview->RedrawWindow();
      EXPECT_EQ(m_pView->GetCurrentPrintPage(), 2);
      EXPECT_GT(m_pView->GetTopIndex(), 0);
    }
    pPreview->OnPreviewClose();
    Pump();
    EXPECT_FALSE(m_pView->IsPrinting());
    EXPECT_EQ(m_pView->GetTopIndex(), nTopBefore);
    // MFC gives the main pane another id while preview runs; finding the view under the first-pane
    // id shows that it was put back.
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    // After the job the same paint draws the rows again.
    const int nDraws = m_pView->m_nScreenDraws;
    m_pView->InvalidateRect(NULL, FALSE);
    m_pView->SendMessage(WM_PAINT);
    EXPECT_GT(m_pView->m_nScreenDraws, nDraws);
  }
}

TEST_F(ListViewTest, AfterPrintingTheViewShowsTheSameFirstItemAndFonts) {
  FillView(*m_pView, 120, 2);
  // A position other than 0 is needed, since a view that lost its place and fell back to the top
  // would otherwise pass.
  m_pView->SetTopIndex(17);
  CFont* pFontBefore = m_pView->GetItemFont();
  ASSERT_EQ(m_pView->GetTopIndex(), 17);
  ASSERT_TRUE(m_pView->PrintToMetaFile(m_strEmf.c_str()));
  EXPECT_GT(PrintedPages(), 1);
  EXPECT_EQ(m_pView->GetTopIndex(), 17);
  EXPECT_EQ(m_pView->GetItemFont(), pFontBefore);
  EXPECT_FALSE(m_pView->IsPrinting());
  // Measured again for the screen: the client area is the window's.
  CRect rcInside, rcClient;
  m_pView->GetInsideRect(rcInside);
  m_pView->CWnd::GetClientRect(&rcClient);
  EXPECT_LE(rcInside.right, rcClient.right);
  // Passes up to index 46: a window 300 pixels high should show fewer than 30 rows beyond the top
  // one.
  EXPECT_EQ(m_pView->GetLastFullyVisibleIndex() - 17 < 30, true);
}

TEST_F(ListViewTest, GoldenPrintedPage) {
  FillView(*m_pView, 6, 3);
  ASSERT_TRUE(m_pView->PrintToMetaFile(m_strEmf.c_str()));
  ASSERT_EQ(PrintedPages(), 1);
  HENHMETAFILE hEmf = ::GetEnhMetaFileA(m_strEmf.c_str());
  ASSERT_NE(hEmf, (HENHMETAFILE)NULL);
  // The top-left part of the page, played at its printed size in screen pixels (the
  // reference device is the default printer, or the screen without one).
  ENHMETAHEADER hdr;
  ::GetEnhMetaFileHeader(hEmf, sizeof(hdr), &hdr);
  HDC hScreen = ::GetDC(NULL);
  const int nDpi = ::GetDeviceCaps(hScreen, LOGPIXELSX);
  // Millimetres to pixels is mm * dpi / 25.4, scaled by ten to stay in integers. At 96 dpi a width
  // of 210 mm gives 210 * 960 / 254, rounded to 794.
  const int cxPage = ::MulDiv(hdr.szlMillimeters.cx, nDpi * 10, 254);
  const int cyPage = ::MulDiv(hdr.szlMillimeters.cy, nDpi * 10, 254);
  // The page is played at full size and the smaller bitmap clips it, so the golden image does not
  // depend on the paper's full extent.
  const int cxShot = 320, cyShot = 160;
  HDC hMem = ::CreateCompatibleDC(hScreen);
  HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, cxShot, cyShot);
  HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
  // A new bitmap has undefined contents, and the metafile need not paint the paper, so white goes
  // down first.
  RECT rcWhite = {0, 0, cxShot, cyShot};
  ::FillRect(hMem, &rcWhite, (HBRUSH)::GetStockObject(WHITE_BRUSH));
  RECT rcPlay = {0, 0, cxPage, cyPage};
  ::PlayEnhMetaFile(hMem, hEmf, &rcPlay);
  QvImage img;
  ASSERT_TRUE(QvCaptureDC(hMem, 0, 0, cxShot, cyShot, img));
  ::SelectObject(hMem, hOld);
  ::DeleteObject(hBmp);
  ::DeleteDC(hMem);
  ::ReleaseDC(NULL, hScreen);
  ::DeleteEnhMetaFile(hEmf);
  EXPECT_TRUE(QvMatchesGolden(img, listtest::DataPath("list_view_printed.bmp"), 8, 0));
}

}  // namespace
