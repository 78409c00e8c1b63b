// FrameTestSupport.cpp - the frame tests' windows, documents and fixture.
#include "FrameTestSupport.h"

#include "SECAutoHideBar.h"
#include "SECDrawStyle.h"

// Builds the windows the frame tests run against and takes them down again. SetUp creates the main
// frame, makes it the application's main window and enables docking on four sides; the helpers
// then add bars, MDI children or dockable frames to it. Those helpers pump messages before they
// return a finished window, so posted work is done when a test looks. The recording child's list
// is static and shared by its instances, so SetUp empties it.
IMPLEMENT_DYNCREATE(CFrameTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CFrameTestView, CView)
IMPLEMENT_DYNCREATE(CRecordingChild, SECMDIChildWnd)
IMPLEMENT_DYNCREATE(CTestMDIFrame, SECMDIFrameWnd)

std::vector<ScxSeen> CRecordingChild::s_seen;

LRESULT CRecordingChild::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SECGetSysCommandExMsg() && lParam != 0) {
    const nsSysCommandEx::ScxRequest* p = reinterpret_cast<const nsSysCommandEx::ScxRequest*>(lParam);
    // The low four bits are masked off, as for WM_SYSCOMMAND: 0xF012 is recorded as 0xF010.
    s_seen.push_back({(UINT)(wParam & 0xFFF0), p->nTargetState, p->nFlags, p->x, p->y});
  }
  return SECMDIChildWnd::DefWindowProc(message, wParam, lParam);
}

// The frame class given here is what makes the cast in OpenChild valid.
CTestDocTemplate::CTestDocTemplate()
    : SECMultiDocTemplate(0, RUNTIME_CLASS(CFrameTestDoc), RUNTIME_CLASS(CRecordingChild),
                          RUNTIME_CLASS(CFrameTestView)) {}

BOOL TwoMonitorsWorkArea(CPoint pt, CRect& rectWork) {
  static const CRect kWork[2] = {CRect(0, 0, 1280, 1000), CRect(1280, 0, 2560, 1000)};
  auto distance = [](const CRect& r, CPoint p) {
    // The right edge is exclusive, hence the + 1: x = 1280 is 1 away from the first monitor and 0
    // from the second.
    long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
  };
  rectWork = distance(kWork[0], pt) <= distance(kWork[1], pt) ? kWork[0] : kWork[1];
  return TRUE;
}

void MDIFrameFixture::SetUp() {
  SetDrawStyle(1);
  AfxResetDocManager();
  CRecordingChild::s_seen.clear();
  m_pTemplate = new CTestDocTemplate;
  if (WithTemplate()) AfxAddDocTemplate(m_pTemplate);
  m_pFrame = new CTestMDIFrame;
  ASSERT_TRUE(m_pFrame->Create(NULL, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 820, 620)));
  AfxGetApp()->m_pMainWnd = m_pFrame;
  for (DWORD dwSide : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM})
    m_pFrame->EnableDocking(dwSide);
  m_pFrame->RecalcLayout();
  PumpAll();
}

void MDIFrameFixture::TearDown() {
  // These hooks are globals, so one left set would reach the next test.
  g_pfnSECWorkArea = NULL;
  g_pfnSECIsCustomizing = NULL;
  if (::GetCapture() != NULL) ::ReleaseCapture();
  // A modified document could bring up the save prompt while the frame closes.
  if (m_pTemplate != NULL)
    for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != NULL;)
      m_pTemplate->GetNextDoc(pos)->SetModifiedFlag(FALSE);
  if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
  AfxGetApp()->m_pMainWnd = NULL;
  PumpAll();
  // A registered template belongs to the application's document manager; only an unregistered one
  // is deleted here.
  if (!WithTemplate()) delete m_pTemplate;
  AfxResetDocManager();
  PumpAll();
}

CCountingBar* MDIFrameFixture::DockedBar(UINT nID, DWORD dwExStyle) {
  CCountingBar* pBar = MakeBar(m_pFrame, nID, "Bar", dwExStyle);
  if (pBar != NULL) m_pFrame->DockControlBarEx(pBar, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, 120);
  m_pFrame->RecalcLayout();
  PumpAll();
  return pBar;
}

CRecordingChild* MDIFrameFixture::OpenChild() {
  if (!WithTemplate()) return NULL;
  CDocument* pDoc = m_pTemplate->OpenDocumentFile(NULL);
  PumpAll();
  if (pDoc == NULL) return NULL;
  POSITION pos = pDoc->GetFirstViewPosition();
  CView* pView = pos != NULL ? pDoc->GetNextView(pos) : NULL;
  return pView != NULL ? static_cast<CRecordingChild*>(pView->GetParentFrame()) : NULL;
}

SECDockableFrame* MDIFrameFixture::OpenDockable(UINT nBarID, UINT nDockBarID) {
  SECFrameBar* pBar = new SECFrameBar;
  // The bar deletes itself when its window is destroyed, so callers must not delete it.
  pBar->m_bAutoDelete = TRUE;
  if (!pBar->Create(m_pFrame, "Dockable", WS_CHILD | WS_VISIBLE | CBRS_TOP, 0, nBarID)) {
    delete pBar;
    return NULL;
  }
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  m_pFrame->DockControlBarEx(pBar, nDockBarID, 0, 0, 1.0f, 120);
  CDocument* pDoc = new CFrameTestDoc;
  // The document is added by hand, because OpenDocumentFile would put it in an MDI child.
  // TearDown's walk over the template finds it here too.
  m_pTemplate->AddDocument(pDoc);
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CFrameTestView);
  // The context tells the new frame which view class to create and which document to attach it to.
  context.m_pCurrentDoc = pDoc;
  SECDockableFrame* pFrame = new SECDockableFrame;
  if (!pFrame->Create(NULL, "Dockable", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), pBar, NULL, 0, &context))
    return NULL;
  pFrame->InitialUpdateFrame(pDoc, TRUE);
  m_pFrame->RecalcLayout();
  PumpAll();
  return pFrame;
}

CPoint MDIFrameFixture::InClient(CWnd* pChild) {
  CRect rect;
  pChild->GetWindowRect(rect);
  ::ScreenToClient(m_pFrame->m_hWndMDIClient, &rect.TopLeft());
  // TopLeft refers into rect, so the conversion above changed rect itself; right and bottom are
  // still screen coordinates.
  return rect.TopLeft();
}
