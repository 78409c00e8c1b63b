// VelkOptExport.cpp - the optimisation export: the optimisation dialog, run modally, owns the
// optimiser and runs it (VelkOptDialog.h).
#include "VelkOptDialog.h"
#include "VelkPlan.h"

int CVelkPlan::RunOptimizer() {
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
