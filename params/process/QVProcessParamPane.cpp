// QVProcessParamPane.cpp - the Process Parameter View as the shell's pane 32770: made with the
// main frame when the process-parameter definitions exist, docked at its left edge beside the
// Parameter View (see QVParamPane.h).
#include "CProcessParamWnd.h"
#include "QVParamPane.h"

namespace {

struct QVProcessParamPaneTraits {
  typedef CProcessParamWnd Wnd;
  static const UINT kDialog = IDD_QVP_PROCESS_VIEW;
  static const int kDockRow = 2;
  static LPCSTR Title() { return "Process Parameter View"; }
  // The bar starts at its creation width; FALSE when the definition file is missing.
  static BOOL Init(Wnd& wnd, const CString& strFolder) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    wnd.SetWindowPos(NULL, 0, 0, Wnd::CREATE_WIDTH, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    return wnd.InitProcessParamView(strFolder) == 0;
  }
  static int Close(Wnd& wnd) { return wnd.CloseProcessParamView(); }
  static void Show(Wnd&, int /*nViewKind*/) {}
};

}  // namespace

void QVRegisterProcessParamView() {
  QVRegisterPane(QVPANE_PROCESS_PARAMS, &QVMakePane<CQParamPane<QVProcessParamPaneTraits>>);
}
