// QVParamViewPane.cpp - the Parameter View as the shell's pane 32784: made with the main
// frame, docked at its left edge (see QVParamPane.h); it shows the parameters of the active
// view's kind.
#include "CParamWnd.h"
#include "QVParamPane.h"

namespace {

struct QVParamViewPaneTraits {
  typedef CParamWnd Wnd;
  static const UINT kDialog = IDD_QVP_PARAM_VIEW;
  static const int kDockRow = 1;
  static LPCSTR Title() { return "Parameter View"; }
  static BOOL Init(Wnd& wnd, const CString& strFolder) { return wnd.InitParamView(strFolder) == 0; }
  static int Close(Wnd& wnd) { return wnd.ConfirmClose(); }
  static void Show(Wnd& wnd, int nViewKind) { wnd.ShowViewParameters(nViewKind); }
};

}  // namespace

void QVRegisterParamView() { QVRegisterPane(QVPANE_PARAMS, &QVMakePane<CQParamPane<QVParamViewPaneTraits>>); }
