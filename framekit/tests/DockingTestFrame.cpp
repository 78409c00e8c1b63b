// DockingTestFrame.cpp - the docking tests' frame and helpers.
#include "DockingTestFrame.h"

#include "SECDrawStyle.h"

// Builds a frame with a dock bar on each edge and runs messages and idle work by hand, as no
// message loop runs during a test. SetUp makes a new frame and registers it as the main window;
// TearDown destroys it and drains the queue. Docked only places a bar in a row, so tests call
// Layout before they rely on rectangles.
IMPLEMENT_DYNCREATE(CDockTestFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CCountingBar, SECControlBar)

BOOL CDockTestFrame::CreateTestFrame(int x, int y, int cx, int cy) {
  CRect rect(x, y, x + cx, y + cy);
  if (!Create(NULL, "Docking", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect)) return FALSE;
  static const struct {
    UINT nID;
    DWORD dwAlign;
  } s_edges[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
                 {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
                 {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
                 {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT}};
  for (const auto& edge : s_edges) {
    SECDockBar* pDock = new SECDockBar;
    pDock->m_bAutoDelete = TRUE;
    if (!pDock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | edge.dwAlign, edge.nID)) {
      delete pDock;
      return FALSE;
    }
  }
  // FloatControlBar makes its floating frames from this class.
  m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
  return TRUE;
}

void CDockTestFrame::RecalcLayout(BOOL bNotify) {
  CFrameWnd::RecalcLayout(bNotify);
  // The four dock bar ids are consecutive, from top to bottom. The null test is needed because a
  // layout can run before the dock bars exist.
  for (UINT nID = AFX_IDW_DOCKBAR_TOP; nID <= AFX_IDW_DOCKBAR_BOTTOM; nID++)
    if (SECDockBar* pDock = DockBar(nID)) pDock->FlushPendingRepaints();
}

void CCountingBar::OnExtendContextMenu(CMenu* pMenu) {
  m_nContextMenus++;
  m_strMenuItems.Empty();
  for (int i = 0; i < ::GetMenuItemCount(pMenu->m_hMenu); i++) {
    // Cleared for each item, so a separator adds an empty line and not the previous text.
    char sz[64] = {0};
    ::GetMenuStringA(pMenu->m_hMenu, (UINT)i, sz, sizeof(sz), MF_BYPOSITION);
    m_strMenuItems += sz;
    m_strMenuItems += "\n";
  }
  // The menu closes by itself as soon as it is tracked.
  ::SetTimer(NULL, 0, 10, [](HWND, UINT, UINT_PTR nID, DWORD) {
    ::KillTimer(NULL, nID);
    ::EndMenu();
  });
}

void PumpAll() {
  // Idle work can post new messages and messages can ask for more idle work, hence several rounds.
  for (int nRound = 0; nRound < 3; nRound++) {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      // Destroying the main window posts WM_QUIT; it is dropped so that later tests can still
      // pump.
      if (msg.message == WM_QUIT) continue;
      if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
    CWinApp* pApp = AfxGetApp();
    for (LONG lCount = 0; pApp != NULL && lCount < 10 && pApp->OnIdle(lCount); lCount++) {
    }
  }
}

CCountingBar* MakeBar(CFrameWnd* pFrame, UINT nID, LPCSTR lpszTitle, DWORD dwExStyle, DWORD dwStyle) {
  CCountingBar* pBar = new CCountingBar;
  pBar->m_bAutoDelete = TRUE;
  DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | dwStyle;
  if (!pBar->Create(pFrame, lpszTitle, dwBarStyle, dwExStyle, nID)) {
    delete pBar;
    return NULL;
  }
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}

CRect RectIn(CWnd* pWnd, CWnd* pParent) {
  CRect rect;
  pWnd->GetWindowRect(rect);
  pParent->ScreenToClient(rect);
  return rect;
}

void DockingFixture::SetUp() {
  SetDrawStyle(1);
  m_pFrame = new CDockTestFrame;
  ASSERT_TRUE(m_pFrame->CreateTestFrame(20, 20, 406, 500));
  AfxGetApp()->m_pMainWnd = m_pFrame;
  PumpAll();
}

void DockingFixture::TearDown() {
  if (::GetCapture() != NULL) ::ReleaseCapture();
  // The frame object deletes itself with its window, so there is no delete here.
  if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
  AfxGetApp()->m_pMainWnd = NULL;
  PumpAll();
  // The draw style is shared by all tests, and some change it.
  SetDrawStyle(1);
}

CCountingBar* DockingFixture::Docked(UINT nID, UINT nDockID, int nRow, int nPos, float fPct, DWORD dwExStyle,
                                     DWORD dwStyle) {
  CCountingBar* pBar = MakeBar(m_pFrame, nID, "Bar", dwExStyle, dwStyle);
  if (pBar == NULL) return NULL;
  pBar->m_fPctWidth = fPct;
  m_pFrame->DockBar(nDockID)->DockBarAtRowPos(pBar, nPos, nRow);
  return pBar;
}

void DockingFixture::Layout() {
  m_pFrame->RecalcLayout();
  PumpAll();
}
