// ChartTestApp.cpp - the test program's application object (dialog templates, message boxes
// and frame windows need one).
#include <afxwin.h>

namespace {
class CChartTestApp : public CWinApp {
public:
  CChartTestApp() : CWinApp("ChartTests") {}
};
CChartTestApp theChartTestApp;
}  // namespace
