// QVParamViewPane.cpp - the Parameter View as the shell's pane 32784: made with the main
// frame, docked at its left edge and registered for auto-hiding; shown and hidden by the pane
// toggle, reloaded after every read of the database, asked whether edits are pending.
#include <afxwin.h>

#include "CParamWnd.h"
#include "CQCBase.h"
#include "QVProgram.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "SECMDIFrameWnd.h"

namespace {

const DWORD kBarStyle = 0x40001424;
const DWORD kBarExStyle = 0x10F61;

class CQParamViewPane : public IQVPane {
public:
  explicit CQParamViewPane(CFrameWnd* pOwner) : m_pOwner(pOwner) {}
  ~CQParamViewPane() override {
    if (m_wnd.GetSafeHwnd() != NULL) m_wnd.DestroyWindow();
  }

  // Creation step of the main frame: FALSE (and no pane) when the bar, its panes or its grid
  // cannot be made.
  BOOL Create() {
    if (m_pOwner == NULL) return FALSE;
    const UINT nId = SECControlBar::FindUnusedBarID(m_pOwner, AFX_IDW_CONTROLBAR_FIRST + 32);
    if (nId == 0 || !m_wnd.Create(m_pOwner, IDD_QVP_PARAM_VIEW, kBarStyle, kBarExStyle, nId)) return FALSE;
    m_wnd.SetWindowText("Parameter View");
    CString strFolder = QVInstallFolder();
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
    strFolder += QVLoadText(IDS_QV_LANGUAGE_FOLDER);
    if (m_wnd.InitParamView(strFolder) != 0) return FALSE;
    m_wnd.EnableDocking(CBRS_ALIGN_ANY);
    if (SECMDIFrameWnd* pFrame = dynamic_cast<SECMDIFrameWnd*>(m_pOwner))
      pFrame->DockControlBarEx(&m_wnd, AFX_IDW_DOCKBAR_LEFT, 1, 1, 0.5f, CParamWnd::TITLE_WIDTH);
    m_wnd.AttachAutoHideBars();
    return TRUE;
  }

  BOOL Toggle(int nViewKind) override {
    if (m_wnd.IsWindowVisible()) {
      if (m_wnd.ConfirmClose() != 1) return FALSE;
      m_pOwner->ShowControlBar(&m_wnd, FALSE, FALSE);
      return TRUE;
    }
    m_wnd.ShowViewParameters(nViewKind);
    m_pOwner->ShowControlBar(&m_wnd, TRUE, FALSE);
    return TRUE;
  }
  BOOL IsShown() override { return m_wnd.GetSafeHwnd() != NULL && m_wnd.IsWindowVisible(); }
  BOOL Reload() override {
    m_wnd.ReloadParameters();
    return TRUE;
  }
  BOOL IsModified() override { return m_wnd.HasPendingEdits(); }

  CParamWnd m_wnd;

private:
  CFrameWnd* m_pOwner;
};

}  // namespace

void QVRegisterParamView() { QVRegisterPane(QVPANE_PARAMS, &QVMakePane<CQParamViewPane>); }
