// DocTestSupport.cpp - the classes and helpers of the document and frame tests.
#include "DocTestSupport.h"

// Runs a small MDI application inside the test process and records what the framework calls on it.
// The fixture registers a template and loads the main frame. OpenNote then creates a document
// through that template, and the child frame puts a scroll view into its splitter. Document and
// view overrides count calls or keep the last arguments in fields that a test can read after
// pumping. The global application object is shared by the tests, so TearDown clears its main
// window and resets the document manager.
CDocTestApp theDocTestApp;

BEGIN_MESSAGE_MAP(CDocTestApp, CWinApp)
  ON_COMMAND(ID_APP_NOTE, OnAppNote)
END_MESSAGE_MAP()

namespace {
// The program's start-up that a real WinMain would do.
class CDocTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override { AfxWinInit(::GetModuleHandleA(NULL), NULL, (LPSTR) "", SW_SHOWNORMAL); }
};
// Registered during static initialization, so AfxWinInit runs once before the first test;
// googletest owns and deletes the object.
const ::testing::Environment* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CDocTestEnvironment);
}  // namespace

const char* const kDocTestRegistryKey = "QvAfxDocTests";

// Removes the key with its subkeys. The result is ignored, so a missing key does no harm; the path
// must end in the name held by kDocTestRegistryKey.
void DeleteDocTestKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QvAfxDocTests"); }

// ---- document and views ---------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
int CNoteDoc::s_nDeleted = 0;

BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
  ON_COMMAND(ID_DOC_NOTE, OnDocNote)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CNoteView, CScrollView)

BEGIN_MESSAGE_MAP(CNoteView, CScrollView)
  ON_COMMAND(ID_EDIT_NOTE, OnEditNote)
  ON_UPDATE_COMMAND_UI(ID_EDIT_NOTE, OnUpdateEditNote)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void CNoteView::OnInitialUpdate() {
  m_nInitialUpdates++;
  SetScrollSizes(MM_TEXT, CSize(2000, 3000));
  // The base call reaches OnUpdate with a zero hint, so m_nUpdates is raised here too.
  CScrollView::OnInitialUpdate();
}

void CNoteView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  m_nUpdates++;
  m_lLastHint = lHint;
  // Borrowed pointer: compare its address, as the hint may be gone after the call.
  m_pLastHint = pHint;
  m_pLastSender = pSender;
  CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CNoteView::OnDraw(CDC* pDC) { pDC->TextOut(10, 10, CString("メモ")); }

BOOL CNoteView::OnPreparePrinting(CPrintInfo* pInfo) {
  // Set before DoPreparePrinting, which copies the maximum into the print range.
  pInfo->SetMaxPage(2);
  return DoPreparePrinting(pInfo);
}

void CNoteView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  m_nPrintedPages++;
  // With 5 here and a maximum of 2, page 1 raises the maximum to 5, and PrintJob moves its end
  // page from 2 to 5. Zero leaves the count alone.
  if (m_nGrowToPages > pInfo->GetMaxPage()) pInfo->SetMaxPage(m_nGrowToPages);
  if (pInfo->m_bPreview) {
    m_bPreviewSeen = TRUE;
    m_bPreviewHadTwoDCs = pDC->m_hDC != pDC->m_hAttribDC && pDC->IsKindOf(RUNTIME_CLASS(CPreviewDC));
  }
  // A frame around the page, then its number.
  CRect rect = pInfo->m_rectDraw;
  rect.DeflateRect(10, 10);
  pDC->Rectangle(rect);
  CString strPage;
  strPage.Format("Page %u", pInfo->m_nCurPage);
  pDC->TextOut(rect.left + 20, rect.top + 20, strPage);
}

IMPLEMENT_DYNCREATE(CNoteForm, CFormView)

// ---- frames --------------------------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)

BOOL CNoteFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // The template has no view class: the frame names its own.
  CCreateContext context = *pContext;
  // Changed in a copy, so the caller's context keeps its empty view class.
  context.m_pNewViewClass = RUNTIME_CLASS(CNoteView);
  return m_wndSplitter.Create(this, 2, 1, CSize(10, 10), &context);
}

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3)) return -1;
  if (!m_wndBarOne.Create(this, IDD_NOTEBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, IDW_BAR_ONE))
    return -1;
  if (!m_wndBarTwo.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY, IDW_BAR_TWO)) return -1;
  static const UINT buttons[] = {ID_EDIT_NOTE, ID_SEPARATOR, ID_APP_NOTE};
  if (!m_wndBarTwo.SetButtons(buttons, 3)) return -1;
  m_wndBarOne.SetWindowText("一");
  m_wndBarTwo.SetWindowText("二");
  m_wndBarOne.EnableDocking(CBRS_ALIGN_ANY);
  m_wndBarTwo.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  // Docking comes last: the bars exist and both sides have enabled docking by then.
  DockControlBar(&m_wndBarOne, AFX_IDW_DOCKBAR_TOP);
  DockControlBar(&m_wndBarTwo, AFX_IDW_DOCKBAR_LEFT);
  return 0;
}

// ---- helpers --------------------------------------------------------------------------------------------------
void PumpPending() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    // Dropped here, since a quit left over from one test's window would otherwise reach a later
    // loop.
    if (msg.message == WM_QUIT) {
      // The quit of a closed main window is for the program's loop, not the tests.
      continue;
    }
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

void PumpIdle() {
  PumpPending();
  // Stops when OnIdle returns FALSE, or after 10 rounds so that endless idle work cannot hang a
  // test. The second pump handles messages posted by idle work.
  for (LONG lCount = 0; lCount < 10 && theDocTestApp.OnIdle(lCount); lCount++) {
  }
  PumpPending();
}

// ---- the MDI application fixture ------------------------------------------------------------------------------
void CMdiAppFixture::SetUp() {
  AfxResetDocManager();
  m_pTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame), NULL);
  AfxAddDocTemplate(m_pTemplate);
  m_pMainFrame = new CTestMainFrame;
  ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
  // A failed LoadFrame leaves SetUp before this assignment, though googletest still runs TearDown.
  theDocTestApp.m_pMainWnd = m_pMainFrame;
  m_pMainFrame->SetWindowPos(NULL, 20, 20, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
  m_pMainFrame->ShowWindow(SW_SHOW);
  m_pMainFrame->UpdateWindow();
  PumpIdle();
}

void CMdiAppFixture::TearDown() {
  if (theDocTestApp.m_pMainWnd != NULL) {
    // Nothing asks: every document is left unmodified first.
    for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != NULL;)
      m_pTemplate->GetNextDoc(pos)->SetModifiedFlag(FALSE);
    theDocTestApp.m_pMainWnd->DestroyWindow();
  }
  // Drains what the destruction posted before the document manager is reset.
  PumpPending();
  theDocTestApp.m_pMainWnd = NULL;
  AfxResetDocManager();
  PumpPending();
}

// A NULL path asks for a new, untitled document; a failed open comes back as NULL.
CNoteDoc* CMdiAppFixture::OpenNote() {
  CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
  PumpIdle();
  return static_cast<CNoteDoc*>(pDoc);
}

CNoteView* CMdiAppFixture::FirstView(CDocument* pDoc) {
  POSITION pos = pDoc->GetFirstViewPosition();
  return pos != NULL ? static_cast<CNoteView*>(pDoc->GetNextView(pos)) : nullptr;
}
