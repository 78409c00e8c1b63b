// CMainFrame.cpp - the main window.
#include "CMainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, SECMDIFrameWnd)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNew)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_bExtCommand(0), m_bExtContext(0), externalRun(0), externalRequest(0) {}

// A second document would reopen the map files under the first one and repoint the
// application's data; the program has exactly one, so "new" is never offered.
void CMainFrame::OnUpdateFileNew(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CMainFrame::OnFileNew() {}
