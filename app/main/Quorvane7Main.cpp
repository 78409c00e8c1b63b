// Quorvane7Main.cpp - the main program's application object. The framework's entry point
// (afx_winmain) runs its start-up, message loop and exit.
#include "CVELKApp.h"
#include "QVProgramParts.h"
#include "QVUnattended.h"
#include "GXFormulaClasses.h"
#include "GXGridClasses.h"
#include "SECCalendar.h"
#include "SECStartup.h"
#include "SRGraphLib.h"
#include "Velk7.h"

namespace {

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
