// QVProcessParamPane.cpp - the Process Parameter View as the shell's pane 32770: made with the
// main frame when the process-parameter definitions exist, docked at its left edge beside the
// Parameter View and registered for auto-hiding; shown and hidden by the pane toggle,
// reloaded after every read of the database, asked whether edits are pending.
#include <afxwin.h>

#include "CProcessParamWnd.h"
#include "CQCBase.h"
#include "QVProgram.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "SECMDIFrameWnd.h"

namespace {

const DWORD kBarStyle = 0x40001424;
const DWORD kBarExStyle = 0x10F61;

class CQProcessParamPane : public IQVPane {
public:
  explicit CQProcessParamPane(CFrameWnd* pOwner) : m_pOwner(pOwner) {}
  ~CQProcessParamPane() override {
    if (m_wnd.GetSafeHwnd() != NULL) m_wnd.DestroyWindow();
  }

  // Creation step of the main frame: FALSE (and no pane) when the bar or its grid cannot be
  // made.
  BOOL Create() {
    if (m_pOwner == NULL) return FALSE;
    const UINT nId = SECControlBar::FindUnusedBarID(m_pOwner, AFX_IDW_CONTROLBAR_FIRST + 32);
    if (nId == 0 || !m_wnd.Create(m_pOwner, IDD_QVP_PROCESS_VIEW, kBarStyle, kBarExStyle, nId)) return FALSE;
    m_wnd.SetWindowText("Process Parameter View");
    CRect rc;
    m_wnd.GetWindowRect(&rc);
    m_wnd.SetWindowPos(NULL, 0, 0, CProcessParamWnd::CREATE_WIDTH, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CString strFolder = QVInstallFolder();
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
    strFolder += QVLoadText(IDS_QV_LANGUAGE_FOLDER);
    if (m_wnd.InitProcessParamView(strFolder) != 0) return FALSE;
    m_wnd.EnableDocking(CBRS_ALIGN_ANY);
    if (SECMDIFrameWnd* pFrame = dynamic_cast<SECMDIFrameWnd*>(m_pOwner))
      pFrame->DockControlBarEx(&m_wnd, AFX_IDW_DOCKBAR_LEFT, 2, 1, 0.5f, CProcessParamWnd::TITLE_WIDTH);
    m_wnd.AttachAutoHideBars();
    return TRUE;
  }

  BOOL Toggle(int /*nViewKind*/) override {
    if (m_wnd.IsWindowVisible()) {
      if (m_wnd.CloseProcessParamView() != 1) return FALSE;
      m_pOwner->ShowControlBar(&m_wnd, FALSE, FALSE);
      return TRUE;
    }
    m_pOwner->ShowControlBar(&m_wnd, TRUE, FALSE);
    return TRUE;
  }
  BOOL IsShown() override { return m_wnd.GetSafeHwnd() != NULL && m_wnd.IsWindowVisible(); }
  BOOL Reload() override {
    m_wnd.ReloadParameters();
    return TRUE;
  }
  BOOL IsModified() override { return m_wnd.HasPendingEdits(); }

  CProcessParamWnd m_wnd;

private:
  CFrameWnd* m_pOwner;
};

}  // namespace

void QVRegisterProcessParamView() { QVRegisterPane(QVPANE_PROCESS_PARAMS, &QVMakePane<CQProcessParamPane>); }
