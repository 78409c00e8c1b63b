// CMainFrame.cpp - the main window: construction and its command and message map.
#include "CMainFrame.h"

#include "QVHooks.h"

#include "CQMessageB.h"

#include "CQHint.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "CVELKApp.h"
#include "CQCBase.h"
#include "SECDrawStyle.h"

IMPLEMENT_DYNCREATE(CMainFrame, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, SECMDIFrameWnd)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNew)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND_RANGE(ID_QV_SCHEME_INFINITE, ID_QV_SCHEME_OPTIMISE, OnScheme)
  ON_COMMAND(ID_QV_SCHEME_MRP, OnSchemeMrp)
  ON_COMMAND(ID_QV_SCHEME_STOCK, OnSchemeStock)
  ON_UPDATE_COMMAND_UI_RANGE(ID_QV_SCHEME_INFINITE, ID_QV_SCHEME_OPTIMISE, OnUpdateScheme)
  ON_UPDATE_COMMAND_UI(ID_QV_SCHEME_MRP, OnUpdateScheme)
  ON_UPDATE_COMMAND_UI(ID_QV_SCHEME_STOCK, OnUpdateScheme)
  ON_COMMAND_RANGE(32784, 32815, OnViewKindRange)
  ON_COMMAND_RANGE(32863, 32865, OnViewKindRange)
  ON_COMMAND_RANGE(32891, 32892, OnViewKindRange)
  ON_COMMAND_RANGE(32895, 32896, OnViewKindRange)
  ON_COMMAND_RANGE(33077, 33077, OnViewKindRange)
  ON_COMMAND_RANGE(33079, 33079, OnViewKindRange)
  ON_COMMAND_RANGE(33083, 33083, OnViewKindRange)
  ON_COMMAND_RANGE(33152, 33152, OnViewKindRange)
  ON_COMMAND_RANGE(33156, 33156, OnViewKindRange)
  ON_COMMAND_RANGE(33162, 33162, OnViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(32784, 32815, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(32863, 32865, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(32891, 32892, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(32895, 32896, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33077, 33077, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33079, 33079, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33083, 33083, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33152, 33152, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33156, 33156, OnUpdateViewKindRange)
  ON_UPDATE_COMMAND_UI_RANGE(33162, 33162, OnUpdateViewKindRange)
  ON_COMMAND(ID_QV_PROCPARAM_VIEW, OnProcParamView)
  ON_UPDATE_COMMAND_UI(ID_QV_PROCPARAM_VIEW, OnUpdateProcParamView)
  ON_COMMAND(ID_QV_CLOSE_ALL_VIEWS, OnCloseAllViews)
  ON_UPDATE_COMMAND_UI(ID_QV_CLOSE_ALL_VIEWS, OnUpdateCloseAllViews)
  ON_COMMAND_RANGE(32914, 33045, OnJump)
  ON_COMMAND(ID_QV_CALENDAR_SHEET, OnCalendarSheet)
  ON_WM_CREATE()
  ON_COMMAND(ID_QV_PAGE_SETUP, OnPageSetup)
  ON_COMMAND(ID_QV_TIME_SCALE, OnTimeScale)
  ON_UPDATE_COMMAND_UI(ID_QV_TIME_SCALE, OnUpdateTimeScale)
  ON_COMMAND(ID_QV_EXTENSION_COMMAND, OnExtensionCommand)
  ON_UPDATE_COMMAND_UI(ID_QV_EXTENSION_COMMAND, OnUpdateExtensionCommand)
  ON_COMMAND(ID_QV_REMOVE_MASTERS, OnRemoveMasters)
  ON_UPDATE_COMMAND_UI(ID_QV_REMOVE_MASTERS, OnUpdateRemoveMasters)
  ON_COMMAND(ID_QV_TEMP_SAVE, OnTempSave)
  ON_COMMAND(ID_QV_TEMP_RESTORE, OnTempRestore)
  ON_COMMAND(ID_QV_CUSTOMIZE, OnCustomize)
  ON_COMMAND_EX_RANGE(59397, 59401, OnBarCheck)
  ON_UPDATE_COMMAND_UI_RANGE(59397, 59401, OnUpdateControlBarMenu)
  ON_COMMAND_RANGE(ID_QV_EXPORT_LINK, ID_QV_EXPORT_LINK, OnOtherPart)
  ON_COMMAND(ID_QV_HELP_SEARCH, OnHelpSearch)
  ON_COMMAND(ID_QV_HELP_START, OnHelpStart)
  ON_COMMAND(ID_QV_MESSAGE_BAR, OnMessageBar)
  ON_UPDATE_COMMAND_UI(ID_QV_MESSAGE_BAR, OnUpdateMessageBar)
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_MESSAGE(UM_EXECUTEREQUEST, OnExeCommond)
  ON_MESSAGE(UM_REARMREQUESTPOLL, OnRearmRequestPoll)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_bExtCommand(0),
      m_bExtContext(0),
      externalRun(0),
      externalRequest(0),
      previewMode(0),
      parameterPane(-1),
      timeScaleKind(0),
      noProcessParameters(0),
      activatedChild(NULL),
      autoReadTimer(0),
      autoUpdateTimer(0),
      autoUpdateInterval(0),
      requestPollTimer(0),
      requestsRun(0),
      m_pToolBarManager(NULL) {
  // The toolbar manager is the frame's from the start (the saved layout asks it for the bars
  // it recreates); it makes, owns and deletes every toolbar, so the frame holds no toolbar
  // objects of its own. The whole library draws in the gradient scheme.
  m_pToolBarManager = new SECToolBarManager(this, this);
  SetControlBarManager(m_pToolBarManager);
  SetDrawStyle(3);
  // Documents without a shell of their own reach the program's shell (F7).
  QVSetProgramShell(this);
}

CMainFrame::~CMainFrame() {
  QVReleasePanes();
  if (QVGetProgramShell() == this) QVSetProgramShell(NULL);
  delete messageBar;
  delete m_pToolBarManager;
}

// A second document would reopen the map files under the first one and repoint the
// application's data; the program has exactly one, so "new" is never offered.
void CMainFrame::OnUpdateFileNew(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CMainFrame::OnFileNew() {}

void CMainFrame::OnSchemeMrp() { OnScheme(ID_QV_SCHEME_MRP); }
void CMainFrame::OnSchemeStock() { OnScheme(ID_QV_SCHEME_STOCK); }

void CMainFrame::OnViewKindRange(UINT nID) {
  if (GetViewInf(nID)) OnViewKind(nID);
}

void CMainFrame::OnProcParamView() { OnViewKind(ID_QV_PROCPARAM_VIEW); }

// A view command is checked while its kind's frame exists and is visible. The parameter pane's
// toggle (32784) shows the pane's own state, which its owner reports.
void CMainFrame::OnUpdateViewKindRange(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID == ID_QV_PARAM_VIEW) {
    pCmdUI->SetCheck(QVHookPaneShown(QVPANE_PARAMS) ? 1 : 0);
    return;
  }
  const _viewkind* pKind = GetViewInf(static_cast<UINT>(pCmdUI->m_nID));
  if (pKind == NULL) return;
  CFrameWnd* pFrame = pKind->frame;
  pCmdUI->SetCheck(pFrame != NULL && pFrame->GetSafeHwnd() != NULL && pFrame->IsWindowVisible() ? 1 : 0);
}

// Without the process-parameter definitions the pane does not exist.
void CMainFrame::OnUpdateProcParamView(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!noProcessParameters);
  pCmdUI->SetCheck(!noProcessParameters && QVHookPaneShown(QVPANE_PROCESS_PARAMS) ? 1 : 0);
}

void CMainFrame::OnUpdateCloseAllViews(CCmdUI* pCmdUI) { pCmdUI->Enable(GetVisibleViewCount() != 0); }

HMENU CMainFrame::GetWindowMenuPopup(HMENU hMenuBar) {
  const int nItems = hMenuBar != NULL ? ::GetMenuItemCount(hMenuBar) : 0;
  for (int i = nItems - 1; i >= 0; --i) {
    HMENU hPopup = ::GetSubMenu(hMenuBar, i);
    if (hPopup != NULL && ::GetMenuState(hPopup, ID_QV_CLOSE_ALL_VIEWS, MF_BYCOMMAND) != static_cast<UINT>(-1))
      return hPopup;
  }
  return SECMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (SECMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                     ID_INDICATOR_SCRL};
  // The status bar is made before the toolbars enable docking: bars are laid out in the order
  // they were made, so it stays below the bottom dock bar and the message bar in it.
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5)) return -1;
  if (!CreateToolBars()) return -1;
  // The process parameters: without their definitions the pane does not exist.
  CVELKApp* pApp = QVGetApp();
  // The message bar with the day logs, docked at the bottom.
  if (pApp) {
    EnableDocking(CBRS_ALIGN_ANY);
    messageBar = new CQMessageB(pApp->log);
    if (messageBar->Create(this, "Message View", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0,
                           ID_QV_MESSAGE_BAR)) {
      messageBar->EnableDocking(CBRS_ALIGN_ANY);
      // The whole width of the bottom, 150 pixels high.
      DockControlBarEx(messageBar, AFX_IDW_DOCKBAR_BOTTOM, 0, 0, 1.0f, 150);
    } else {
      delete messageBar;
      messageBar = NULL;
    }
  }
  // The installation folder as App Paths gives it, with a separator when it has none.
  CString strFile = pApp ? pApp->installFolder : CString();
  if (!strFile.IsEmpty() && strFile.Right(1) != "\\" && strFile.Right(1) != "/") strFile += "\\";
  strFile += QVLoadText(IDS_QV_LANGUAGE_FOLDER) + "\\ParamProc7.qvd";
  if (GetFileAttributesA(strFile) == INVALID_FILE_ATTRIBUTES) {
    CString strText;
    strText.Format(QVLoadText(IDS_QV_NO_PROCESS_PARAMS), (LPCSTR)strFile);
    // The box names the program: a box without a title at every start tells nobody whose
    // message it is.
    AfxPromptMessageBox(AfxGetPromptOwner(), strText, pApp != NULL ? pApp->m_pszAppName : "", MB_OK);
    noProcessParameters = 1;
    if (pApp) pApp->noProcessParameters = 1;
  }
  // The panes that the program registered are made for this frame.
  QVPaneOf(QVPANE_PARAMS, this);
  if (!noProcessParameters) QVPaneOf(QVPANE_PROCESS_PARAMS, this);
  // The layout the user left: the frame's bars, then the toolbars' buttons and settings.
  LoadBarState("QvBar7");
  m_pToolBarManager->LoadState("QvBar7");
  return 0;
}
