// VelkOptExport.cpp - the optimisation export: the optimisation dialog, run modally, owns the
// optimiser and runs it (VelkOptDialog.h); for an outside program's request, when nobody is
// at the screen, the optimiser runs without the dialog.
#include "VelkOptDialog.h"
#include "VelkPlan.h"

namespace {

// The run of an outside request: the settings as the dialog would start them, the end time
// as the run's own stop, no window. The optimiser still pumps the thread's queue between
// steps, so the host keeps painting and its timers keep running.
int VelkOptRunUnattended(_velkmheader* pMaster, _velkdheader* pPlan, const char* pszLogFile) {
  CVelkOpt opt(pMaster, pPlan);
  if (pszLogFile != NULL && *pszLogFile != '\0') opt.SetLogFileName(pszLogFile);
  opt.m_nRunMode = VELK_MODE_OPTIMISE;
  opt.m_nLogCategory = VELK_CAT_OPTIMISE;
  opt.m_nOperation = VELK_OP_ASSIGN;
  if (opt.m_nAnnealCycle < 1) opt.m_nAnnealCycle = 1;
  if (opt.m_nEndMinutes > 0) opt.m_dStopAfterSeconds = opt.m_nEndMinutes * 60.0;
  opt.m_bRunning = 1;
  opt.m_pDialog = NULL;
  return opt.Run() == -1 ? -1 : 0;
}

}  // namespace

int CVelkPlan::RunOptimizer() {
  const _velkcontrol* pControl = m_pMasterHeader != NULL ? m_pMasterHeader->pControl : NULL;
  if (pControl != NULL && pControl->cUnattended == 1)
    return VelkOptRunUnattended(m_pMasterHeader, m_pPlanHeader, GetLogFileName());
  // The host's main window: the library has no main window of its own, so the top-level
  // window of the thread that is active when the host calls (disabled while the dialog runs).
  HWND hHost = ::GetActiveWindow();
  if (hHost != NULL) hHost = ::GetAncestor(hHost, GA_ROOTOWNER);
  SimuDlg* pDlg = new SimuDlg(hHost != NULL ? CWnd::FromHandle(hHost) : NULL);
  pDlg->m_pMaster = m_pMasterHeader;
  pDlg->m_pPlan = m_pPlanHeader;
  pDlg->m_strLogFile = GetLogFileName();
  pDlg->DoModal();
  delete pDlg;
  return 0;
}
