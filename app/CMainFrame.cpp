// CMainFrame.cpp - the main window: construction and its command and message map.
#include "CMainFrame.h"

#include "CQHint.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "CVELKApp.h"
#include "CQCBase.h"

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
  ON_COMMAND_RANGE(ID_QV_CUSTOMIZE, ID_QV_CUSTOMIZE, OnOtherPart)
  ON_COMMAND_RANGE(ID_QV_TEMP_SAVE, ID_QV_TEMP_RESTORE, OnOtherPart)
  ON_COMMAND_RANGE(ID_QV_EXPORT_LINK, ID_QV_EXPORT_LINK, OnOtherPart)
  ON_COMMAND_RANGE(ID_QV_HELP_SEARCH, ID_QV_HELP_SEARCH, OnOtherPart)
  ON_COMMAND_RANGE(ID_QV_HELP_START, ID_QV_HELP_START, OnOtherPart)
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
      requestsRun(0) {}

CMainFrame::~CMainFrame() {}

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

// Without the process-parameter definitions the pane does not exist.
void CMainFrame::OnUpdateProcParamView(CCmdUI* pCmdUI) { pCmdUI->Enable(!noProcessParameters); }

void CMainFrame::OnUpdateCloseAllViews(CCmdUI* pCmdUI) { pCmdUI->Enable(GetVisibleViewCount() != 0); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (SECMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  static const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                     ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5)) return -1;
  // The process parameters: without their definitions the pane does not exist.
  CVELKApp* pApp = QVGetApp();
  // The installation folder as App Paths gives it, with a separator when it has none.
  CString strFile = pApp ? pApp->installFolder : CString();
  if (!strFile.IsEmpty() && strFile.Right(1) != "\\" && strFile.Right(1) != "/") strFile += "\\";
  strFile += QVLoadText(IDS_QV_LANGUAGE_FOLDER) + "\\ParamProc7.qvd";
  if (GetFileAttributesA(strFile) == INVALID_FILE_ATTRIBUTES) {
    CString strText;
    strText.Format(QVLoadText(IDS_QV_NO_PROCESS_PARAMS), (LPCSTR)strFile);
    AfxPromptMessageBox(AfxGetPromptOwner(), strText, "", MB_OK);
    noProcessParameters = 1;
    if (pApp) pApp->noProcessParameters = 1;
  }
  return 0;
}
