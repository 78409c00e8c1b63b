// FrameKitTestApp.cpp - the test program's application object (template lookups need one).
#include <afxwin.h>

namespace {
class CFrameKitTestApp : public CWinApp {
public:
  CFrameKitTestApp() : CWinApp("FrameKitTests") {}
};
CFrameKitTestApp theFrameKitTestApp;
}  // namespace
