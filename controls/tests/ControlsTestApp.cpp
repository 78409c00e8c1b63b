// ControlsTestApp.cpp - the test program's application object (dialog templates and the
// main-window lookups need one).
#include <afxwin.h>

namespace {
class CControlsTestApp : public CWinApp {
public:
  CControlsTestApp() : CWinApp("ControlsTests") {}
};
CControlsTestApp theControlsTestApp;
}  // namespace
