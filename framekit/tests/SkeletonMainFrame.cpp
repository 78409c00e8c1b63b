// SkeletonMainFrame.cpp - the program's main frame as far as the library sees it.
#include "SkeletonMainFrame.h"

#include "DockingTestIds.h"
#include "SECAutoHideBar.h"
#include "SECDrawStyle.h"

IMPLEMENT_DYNCREATE(CSkeletonMainFrame, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(CSkeletonMainFrame, SECMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CSkeletonMainFrame::CSkeletonMainFrame() { SetDrawStyle(3); }

int CSkeletonMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (SECMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  EnableDocking(CBRS_ALIGN_TOP);
  EnableDocking(CBRS_ALIGN_LEFT);
  EnableDocking(CBRS_ALIGN_RIGHT);
  EnableDocking(CBRS_ALIGN_BOTTOM);

  m_pMessageBar = new SECControlBar;
  m_pMessageBar->m_bAutoDelete = TRUE;
  if (!m_pMessageBar->Create(this, "Messages", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_SIZE_DYNAMIC,
                             SKELETON_MESSAGEBAR_STYLE, ID_SKELETON_MESSAGEBAR)) {
    delete m_pMessageBar;
    m_pMessageBar = NULL;
    return -1;
  }
  m_pMessageBar->EnableDocking(CBRS_ALIGN_ANY);
  DockControlBarEx(m_pMessageBar, AFX_IDW_DOCKBAR_BOTTOM, 0, 0, 1.0f, 150);

  static const char* const kTitles[2] = {"Parameters", "Resources"};
  for (int i = 0; i < 2; i++) {
    SECDialogBar* pPane = new SECDialogBar;
    pPane->m_bAutoDelete = TRUE;
    if (!pPane->Create(this, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC, SKELETON_PANE_STYLE,
                       ID_SKELETON_PANE1 + i)) {
      delete pPane;
      return -1;
    }
    pPane->SetWindowText(kTitles[i]);
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBarEx(pPane, AFX_IDW_DOCKBAR_LEFT, i + 1, 1, 0.5f, 500);
    m_pPanes[i] = pPane;
  }
  for (SECControlBar* pBar : {m_pMessageBar, static_cast<SECControlBar*>(m_pPanes[0]),
                              static_cast<SECControlBar*>(m_pPanes[1])}) {
    pBar->m_bAutoHideAllowed = TRUE;
    pBar->AttachAutoHideBars();
  }
  LoadBarState("QvBar7");
  return 0;
}

void CSkeletonMainFrame::OnClose() {
  SaveBarState("QvBar7");
  SECMDIFrameWnd::OnClose();
}

SECMDIChildWnd* CSkeletonMainFrame::OpenChild() {
  CMDIChildWnd* pChild = CreateNewChild(RUNTIME_CLASS(SECMDIChildWnd), 0);
  return static_cast<SECMDIChildWnd*>(pChild);
}
