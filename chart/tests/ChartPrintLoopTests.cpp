// ChartPrintLoopTests.cpp - the embeddable chart view's own print loop: into an
// enhanced-metafile file page by page with the document's name, the main window disabled
// while the pages print and enabled afterwards (also when the job cannot start or is
// stopped), and the screen left as it was.
#include <afxext.h>

#include <string>
#include <vector>

#include "ChartDrawSupport.h"
#include "QvTestImage.h"
#include "SRGScrollView.h"
#include "SRGraphDisplay.h"
#include "WinPump.h"

namespace {

// Notes, for every page it prints, whether the main window was enabled meanwhile.
class CRecordingPrintView : public SREScrollView {
public:
  std::vector<bool> m_mainEnabled;
  HDC m_hGivenDC = NULL;  // handed to the print loop instead of a printer when set
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    if (m_hGivenDC != NULL) pInfo->m_pPD->m_pd.hDC = m_hGivenDC;
    return SREScrollView::OnPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    m_mainEnabled.push_back(::IsWindowEnabled(AfxGetMainWnd()->m_hWnd) != FALSE);
    SREScrollView::OnPrint(pDC, pInfo);
  }
};

// The application's main window with the view over a bar chart.
struct PrintFrame {
  PrintFrame() {
    SRGraphDisplay* d = new SRGraphDisplay;
    d->SetLogicalRect(5, 5, 95, 95);
    g.AddComponent(d);
    d->SetGraphKind(0x03, 0x02);
    for (int i = 0; i < 6; i++) g.SetValue(i, 0, 10.0 + 7 * i, 0);
    frame = new CFrameWnd;
    frame->Create(NULL, "chart print", WS_OVERLAPPEDWINDOW, CRect(20, 20, 440, 360));
    view = new CRecordingPrintView;
    view->SetGraph(&g);
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, AFX_IDW_PANE_FIRST, NULL);
    view->SendMessage(WM_INITIALUPDATE);
    pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
  }
  ~PrintFrame() {
    AfxGetApp()->m_pMainWnd = pOldMain;
    frame->DestroyWindow();
  }
  // What the screen shows where the frame is.
  QvImage Screen() {
    frame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CRect rc;
    frame->GetWindowRect(rc);
    HDC hScreen = ::GetDC(NULL);
    QvImage image;
    EXPECT_TRUE(QvCaptureDC(hScreen, rc.left, rc.top, rc.Width(), rc.Height(), image));
    ::ReleaseDC(NULL, hScreen);
    return image;
  }
  SRGraph g;
  CFrameWnd* frame;
  CRecordingPrintView* view;
  CWnd* pOldMain;
};

// The description of a metafile file: its zero-separated strings.
std::vector<std::string> MetaFileDescription(const std::string& path) {
  std::vector<std::string> parts;
  HENHMETAFILE h = ::GetEnhMetaFileA(path.c_str());
  if (h == NULL) return parts;
  UINT n = ::GetEnhMetaFileDescriptionA(h, 0, NULL);
  std::vector<char> buf(n + 1, '\0');
  if (n != 0 && n != GDI_ERROR) ::GetEnhMetaFileDescriptionA(h, n, buf.data());
  ::DeleteEnhMetaFile(h);
  for (size_t at = 0; at < n && buf[at] != '\0'; at += parts.back().size() + 1) parts.push_back(buf.data() + at);
  return parts;
}

// The pages a metafile holds: its page-marking comments.
int MetaFilePages(const std::string& path) {
  HENHMETAFILE h = ::GetEnhMetaFileA(path.c_str());
  if (h == NULL) return -1;
  UINT n = ::GetEnhMetaFileBits(h, 0, NULL);
  std::vector<BYTE> bits(n);
  ::GetEnhMetaFileBits(h, n, bits.data());
  ::DeleteEnhMetaFile(h);
  int nPages = 0;
  for (size_t at = 0; at + 8 <= bits.size();) {
    const DWORD* p = reinterpret_cast<const DWORD*>(bits.data() + at);
    if (p[1] < 8) break;
    if (p[0] == EMR_GDICOMMENT && p[1] >= 12 + sizeof(AFX_EMF_PAGE_COMMENT) &&
        memcmp(bits.data() + at + 12, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT)) == 0)
      nPages++;
    at += p[1];
  }
  return nPages;
}

}  // namespace

TEST(ChartPrintLoop, AMetafilePrintDisablesTheMainWindowOnlyWhileThePagesPrint) {
  PrintFrame f;
  // A fixed rectangle two pages wide prints as two pages.
  f.g.m_rcFixed = {0, 0, 1500, 700};
  f.g.m_nUseFixedRect = 1;
  const RECT rcBefore = f.g.m_rcFixed;
  const QvImage before = f.Screen();
  const std::string path = ChartTempPath("chart-print-loop.emf");
  ::DeleteFileA(path.c_str());
  ASSERT_TRUE(f.view->PrintChartToMetaFile(path.c_str()));
  ASSERT_FALSE(f.view->m_mainEnabled.empty());
  for (bool bEnabled : f.view->m_mainEnabled) EXPECT_FALSE(bEnabled);
  EXPECT_TRUE(f.frame->IsWindowEnabled());
  EXPECT_EQ(MetaFilePages(path), (int)f.view->m_mainEnabled.size());
  const std::vector<std::string> desc = MetaFileDescription(path);
  ASSERT_EQ(desc.size(), 2u);
  EXPECT_EQ(desc[1], "chart print");  // the parent window's text
  EXPECT_TRUE(::EqualRect(&rcBefore, &f.g.m_rcFixed));
  const QvImage after = f.Screen();
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_TRUE(after.pixels == before.pixels);
}

TEST(ChartPrintLoop, AViewWithoutParentPrintsAsNoNameDocument) {
  PrintFrame f;
  SRGraph g;
  SREScrollView* pView = new SREScrollView;
  pView->SetAutoDelete(TRUE);
  pView->SetGraph(&g);
  ASSERT_TRUE(pView->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 200, 150), NULL, 0));
  ASSERT_EQ(pView->GetParent(), nullptr);
  const std::string path = ChartTempPath("chart-print-noname.emf");
  ::DeleteFileA(path.c_str());
  ASSERT_TRUE(pView->PrintChartToMetaFile(path.c_str()));
  const std::vector<std::string> desc = MetaFileDescription(path);
  ASSERT_EQ(desc.size(), 2u);
  EXPECT_EQ(desc[1], "No name document");
  pView->DestroyWindow();
}

// The main window is enabled again however the print ends: a job the device refuses (a
// memory DC is no printer) tells the user, and a quit message waiting in the queue stops the
// pages after the first and stays queued for the application's loop.
TEST(ChartPrintLoop, TheMainWindowIsEnabledAgainWhenTheJobCannotStartOrIsStopped) {
  PrintFrame f;
  f.g.m_rcFixed = {0, 0, 1500, 700};
  f.g.m_nUseFixedRect = 1;
  std::vector<std::string> boxes;
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook(
      [](const AFX_PROMPT& prompt, void* pContext) -> int {
        static_cast<std::vector<std::string>*>(pContext)->push_back(prompt.lpszText);
        return IDOK;
      },
      &boxes, &pPrev);
  f.view->m_hGivenDC = ::CreateCompatibleDC(NULL);  // deleted with the print information
  f.view->PrintChart();
  f.view->m_hGivenDC = NULL;
  AfxSetPromptHook(pfnOld, pPrev);
  EXPECT_TRUE(f.frame->IsWindowEnabled());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::string(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_START_PRINT)));
  EXPECT_TRUE(f.view->m_mainEnabled.empty());

  // Stopped by the quit message after the first page.
  ::PostQuitMessage(3);
  const std::string path = ChartTempPath("chart-print-quit.emf");
  ::DeleteFileA(path.c_str());
  EXPECT_FALSE(f.view->PrintChartToMetaFile(path.c_str()));
  EXPECT_EQ(f.view->m_mainEnabled.size(), 1u);
  EXPECT_TRUE(f.frame->IsWindowEnabled());
  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}
