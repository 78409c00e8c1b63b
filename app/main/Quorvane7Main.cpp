// Quorvane7Main.cpp - the main program's application object. The framework's entry point
// (afx_winmain) runs its start-up, message loop and exit.
#include "CMainFrame.h"
#include "CQCompositionF.h"
#include "CParamWnd.h"
#include "CProcessParamWnd.h"
#include "CQListViews.h"
#include "CQLotGanttV.h"
#include "CQResGanttV.h"
#include "CVELKApp.h"
#include "QVEvalViews.h"
#include "QVItemLoadViews.h"
#include "QVMasterForms.h"
#include "QVCalendarDialogs.h"
#include "CZPropertySeet.h"
#include "QVBoardDialogs.h"
#include "QVFormDialogs.h"
#include "QVRefactorCommands.h"
#include "QVStockViews.h"
#include "QVUnattended.h"
#include "GXFormulaClasses.h"
#include "GXGridClasses.h"
#include "SECCalendar.h"
#include "SECStartup.h"
#include "SRGraphLib.h"
#include "Velk7.h"

namespace {

// The parts of the program each folder brings: the views by view kind (the main window's
// table), the dialogs and panes opened on other folders' behalf (QVRegisterDialog,
// QVRegisterPane). A kind or id without an entry says "not available".
void QVRegisterProgramParts() {
  CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
  QVRegisterItemLoadViews(&CMainFrame::SetViewClass);
  QVRegisterListViews(&CMainFrame::SetViewClass);
  QVRegisterStockViews(&CMainFrame::SetViewClass);
  CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
  QVRegisterEvalViews(&CMainFrame::SetViewClass);
  QVRegisterMasterForms(&CMainFrame::SetViewClass);
  QVRegisterCompositionEditor(&CMainFrame::SetViewClass);
  QVRegisterCalendarDialogs();
  QVRegisterBoardDialogs();
  QVRegisterFormDialogs();
  QVRegisterParamView();
  QVRegisterProcessParamView();
  // The calendar sheet (main frame and board) and the individual shift-pattern dialog.
  QVRegisterCalendarSheet();
  // The forms' code changes and deletions with related records, and the main frame's
  // related-master removal (33209).
  QVRegisterRefactorCommands();
}

class CQuorvane7App : public CVELKApp {
public:
  BOOL InitInstance() override {
    // Each library's start-up registrations and creatable classes are linked in here.
    SECFrameKitInit();
    SECControlsInit();
    GXGridLibInit();
    GXFormulaLibInit();
    SRGraphLibInit();
    QVRegisterProgramParts();
    // An unattended run answers its prompts and records them (QV_PROMPT_LOG).
    QVInstallUnattendedPrompts();
    // The engine library is bound at load, so a missing or incomplete Velk7.dll shows at
    // start rather than at the first planning run.
    volatile auto pfnBind = &VelkNewIndex;
    (void)pfnBind;
    return CVELKApp::InitInstance();
  }
};

CQuorvane7App theApp;

}  // namespace
