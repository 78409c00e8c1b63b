// PrintTests.cpp - the printing protocol: a view prints its two pages into an enhanced
// metafile, and print preview opens in the main frame, pages forward and closes.
#include "DocTestSupport.h"

#include <vector>

using Printing = CMdiAppFixture;

namespace {
struct MetaRecords {
  std::vector<DWORD> types;  // record types, in order
  std::vector<DWORD> pages;  // page numbers of the page comments
  std::vector<size_t> pageStarts;  // index in types of each page comment
};

int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam) {
  MetaRecords* p = reinterpret_cast<MetaRecords*>(lParam);
  if (pRecord->iType == EMR_GDICOMMENT) {
    const EMRGDICOMMENT* pComment = reinterpret_cast<const EMRGDICOMMENT*>(pRecord);
    if (pComment->cbData >= sizeof(AFX_EMF_PAGE_COMMENT) + sizeof(DWORD) &&
        memcmp(pComment->Data, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT)) == 0) {
      DWORD dwPage;
      memcpy(&dwPage, pComment->Data + sizeof(AFX_EMF_PAGE_COMMENT), sizeof(DWORD));
      p->pages.push_back(dwPage);
      p->pageStarts.push_back(p->types.size());
    }
  }
  p->types.push_back(pRecord->iType);
  return 1;
}

bool IsDrawing(DWORD iType) {
  switch (iType) {
    case EMR_RECTANGLE: case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: case EMR_LINETO: case EMR_POLYLINE16:
    case EMR_POLYGON16: case EMR_ELLIPSE: case EMR_BITBLT: case EMR_STRETCHDIBITS:
      return true;
    default:
      return false;
  }
}
}  // namespace

TEST_F(Printing, AViewPrintsItsTwoPagesIntoAnEnhancedMetafile) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView = FirstView(pDoc);
  ASSERT_NE(pView, nullptr);
  char szTemp[MAX_PATH], szFile[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szTemp);
  ::GetTempFileNameA(szTemp, "emf", 0, szFile);
  ASSERT_TRUE(pView->PrintToMetaFile(szFile));
  EXPECT_EQ(pView->m_nBeginPrinting, 1);
  EXPECT_EQ(pView->m_nEndPrinting, 1);
  EXPECT_EQ(pView->m_nPrintedPages, 2);
  HENHMETAFILE hEmf = ::GetEnhMetaFileA(szFile);
  ASSERT_NE(hEmf, (HENHMETAFILE)NULL);
  MetaRecords records;
  ::EnumEnhMetaFile(NULL, hEmf, &CollectRecord, &records, NULL);
  ::DeleteEnhMetaFile(hEmf);
  ::DeleteFileA(szFile);
  // Two pages, numbered, each starting with its comment and drawing its frame first.
  ASSERT_EQ(records.pages.size(), 2u);
  EXPECT_EQ(records.pages[0], 1u);
  EXPECT_EQ(records.pages[1], 2u);
  for (size_t nPage = 0; nPage < 2; nPage++) {
    size_t nEnd = nPage + 1 < records.pageStarts.size() ? records.pageStarts[nPage + 1] : records.types.size();
    std::vector<DWORD> drawing;
    for (size_t i = records.pageStarts[nPage]; i < nEnd; i++)
      if (IsDrawing(records.types[i])) drawing.push_back(records.types[i]);
    ASSERT_GE(drawing.size(), 2u) << nPage;
    EXPECT_EQ(drawing[0], (DWORD)EMR_RECTANGLE) << nPage;
    EXPECT_TRUE(drawing[1] == EMR_EXTTEXTOUTA || drawing[1] == EMR_EXTTEXTOUTW) << nPage;
  }
  // Nothing is drawn before the first page starts.
  for (size_t i = 0; i < records.pageStarts[0]; i++) EXPECT_FALSE(IsDrawing(records.types[i])) << i;
}

// A document that learns while printing that it has more pages is printed to its new end.
TEST_F(Printing, PagesFoundWhilePrintingArePrintedToo) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView = FirstView(pDoc);
  ASSERT_NE(pView, nullptr);
  pView->m_nGrowToPages = 4;
  char szTemp[MAX_PATH], szFile[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szTemp);
  ::GetTempFileNameA(szTemp, "emf", 0, szFile);
  ASSERT_TRUE(pView->PrintToMetaFile(szFile));
  EXPECT_EQ(pView->m_nPrintedPages, 4);
  HENHMETAFILE hEmf = ::GetEnhMetaFileA(szFile);
  ASSERT_NE(hEmf, (HENHMETAFILE)NULL);
  MetaRecords records;
  ::EnumEnhMetaFile(NULL, hEmf, &CollectRecord, &records, NULL);
  ::DeleteEnhMetaFile(hEmf);
  ::DeleteFileA(szFile);
  EXPECT_EQ(records.pages, (std::vector<DWORD>{1, 2, 3, 4}));
}

TEST_F(Printing, PrintPreviewOpensInTheMainFramePagesForwardAndCloses) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView = FirstView(pDoc);
  ASSERT_NE(pView, nullptr);
  HWND hWndClient = m_pMainFrame->m_hWndMDIClient;
  HMENU hMenuBefore = ::GetMenu(m_pMainFrame->m_hWnd);
  m_pMainFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  PumpIdle();
  // The preview view is the main frame's pane; what it covers is hidden.
  CView* pActive = m_pMainFrame->GetActiveView();
  ASSERT_NE(pActive, nullptr);
  ASSERT_TRUE(pActive->IsKindOf(RUNTIME_CLASS(CPreviewView)));
  CPreviewView* pPreview = static_cast<CPreviewView*>(pActive);
  EXPECT_EQ(pPreview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(::GetDlgCtrlID(hWndClient), AFX_IDW_PANE_SAVE);
  EXPECT_FALSE(::IsWindowVisible(hWndClient));
  EXPECT_FALSE(m_pMainFrame->m_wndStatusBar.IsWindowVisible());
  EXPECT_EQ(::GetMenu(m_pMainFrame->m_hWnd), (HMENU)NULL);
  EXPECT_NE(m_pMainFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
  EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
  EXPECT_EQ(pView->m_nBeginPrinting, 1);
  // The pages are drawn through a preview DC: printer questions, screen output.
  pPreview->RedrawWindow();
  EXPECT_TRUE(pView->m_bPreviewSeen);
  EXPECT_TRUE(pView->m_bPreviewHadTwoDCs);
  // Next page, and no page beyond the last (its command is disabled there).
  m_pMainFrame->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  PumpIdle();
  EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
  m_pMainFrame->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  PumpIdle();
  EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
  m_pMainFrame->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
  PumpIdle();
  EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
  // Closing the frame closes the preview only.
  m_pMainFrame->SendMessage(WM_CLOSE);
  PumpIdle();
  EXPECT_TRUE(::IsWindow(m_pMainFrame->m_hWnd));
  EXPECT_EQ(m_pMainFrame->GetActiveView(), nullptr);
  EXPECT_EQ(::GetDlgCtrlID(hWndClient), AFX_IDW_PANE_FIRST);
  EXPECT_TRUE(::IsWindowVisible(hWndClient));
  EXPECT_TRUE(m_pMainFrame->m_wndStatusBar.IsWindowVisible());
  EXPECT_EQ(::GetMenu(m_pMainFrame->m_hWnd), hMenuBefore);
  EXPECT_EQ(m_pMainFrame->GetControlBar(AFX_IDW_PREVIEW_BAR), nullptr);
  EXPECT_EQ(m_pMainFrame->m_lpfnCloseProc, nullptr);
  EXPECT_EQ(pView->m_nEndPrinting, 1);
  EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 1);
}
