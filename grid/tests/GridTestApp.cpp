// GridTestApp.cpp - the test program's application object: the profile tests and the long
// operations need one.
#include <afxwin.h>

namespace {
class CGridTestApp : public CWinApp {
public:
  CGridTestApp() : CWinApp("GridTests") {}
};
CGridTestApp theGridTestApp;
}  // namespace
