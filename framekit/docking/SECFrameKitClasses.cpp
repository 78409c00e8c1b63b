// SECFrameKitClasses.cpp - the frame library's table of creatable classes (SECStartup.h):
// the docking classes and the image classes, referenced here so that a statically linked
// program keeps them for the layouts and archives that create them by name.
#include "SECStartup.h"

#include "SECDialogBar.h"
#include "SECDockState.h"
#include "SECDrawStyle.h"
#include "SECImage.h"

using namespace talvoro::foundation;

// The frame library's creatable classes; the control, grid and chart libraries keep tables of
// their own (they build on this one).
CRuntimeClass* const SECFrameKitClasses[] = {
    RUNTIME_CLASS(SECControlBar),
    RUNTIME_CLASS(SECDialogBar),
    RUNTIME_CLASS(SECDockState),
    RUNTIME_CLASS(SECImage),
    RUNTIME_CLASS(SECDib),
    RUNTIME_CLASS(SECJpeg),
    NULL,
};

int SECFrameKitInit() {
  int n = 0;
  for (; SECFrameKitClasses[n] != NULL; ++n) AfxClassInit(SECFrameKitClasses[n]);
  GetAuxData();
  SECGetStartupValues();  // the start-up registrations come with it
  return n;
}
